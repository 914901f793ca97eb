/*
 * Tests cross sections and cross-section sets. A section keeps a station, a turn flag, levels at
 * the centreline keyed by vertical-alignment object, and an ordered list of road-template pointers
 * it does not own. CopyData and the copy constructor transfer these fields. A set keeps its
 * sections in the order they were added. When built with the template map in use, a set records
 * the template names each section holds at the moment it is added.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "IECrossSectionSet.h"
#include "IERoadTemplate.h"
#include "IEVerticalAlignment.h"

namespace {

// The fixture owns templates A, B and C through unique_ptr; sections only hold their pointers.
class CrossSectionTest : public ::testing::Test {
 protected:
  CrossSectionTest() {
    for (const char16_t* name : {u"A", u"B", u"C"}) {
      m_templates.emplace_back(new CIERoadTemplate);
      m_templates.back()->SetName(name);
    }
  }
  CIERoadTemplate* T(int i) { return m_templates[i].get(); }
  std::vector<std::unique_ptr<CIERoadTemplate>> m_templates;
};

TEST_F(CrossSectionTest, TheConstructorsTemplateIsKeptEvenWhenNull) {
  // The constructor's template always occupies index 0, even when null, while
  // AddRoadTemplate(nullptr) adds nothing.
  CIECrossSection section(T(0));
  section.AddRoadTemplate(nullptr);
  EXPECT_EQ(1, section.GetNumberOfRoadTemplates());
  EXPECT_EQ(0.0, section.GetSta());
  EXPECT_TRUE(section.GetTurn());

  CIECrossSection empty(nullptr);
  EXPECT_EQ(1, empty.GetNumberOfRoadTemplates());
  EXPECT_EQ(nullptr, empty.GetRoadTemplateAt(0));
  // The empty name does not match the null entry, and removing it fails.
  EXPECT_EQ(nullptr, empty.FindRoadTemplate(u""));
  EXPECT_EQ(nullptr, empty.FindRoadTemplate(u"A"));
  EXPECT_FALSE(empty.RemoveRoadTemplate(u""));
}

TEST_F(CrossSectionTest, LevelsAreKeyedByTheVerticalAlignmentObject) {
  CIEVerticalAlignment v1, v2;
  v1.SetName(u"V");
  v2.SetName(u"V");
  CIECrossSection section(T(0));
  EXPECT_EQ(0.0, section.GetLevelAtCL(&v1));
  // A second set for the same key overwrites the first, and a null key is accepted like any other.
  section.SetLevelAtCL(12.5, &v1);
  section.SetLevelAtCL(13.0, &v1);
  section.SetLevelAtCL(4.0, nullptr);
  EXPECT_EQ(13.0, section.GetLevelAtCL(&v1));
  // v2 has the same name as v1 but is a different object, so it reads the unset level 0.0.
  EXPECT_EQ(0.0, section.GetLevelAtCL(&v2));
  EXPECT_EQ(4.0, section.GetLevelAtCL(nullptr));
}

TEST_F(CrossSectionTest, FindAndRemoveTakeTheFirstOfAName) {
  CIECrossSection section(nullptr);
  // The list becomes [null, A, B, A]. Find returns the first A. Each remove drops the first A
  // still left: first [null, B, A], then [null, B]. The template itself is never deleted.
  for (int i : {0, 1, 0}) section.AddRoadTemplate(T(i));
  EXPECT_EQ(4, section.GetNumberOfRoadTemplates());
  EXPECT_EQ(T(0), section.FindRoadTemplate(u"A"));
  EXPECT_EQ(nullptr, section.FindRoadTemplate(u"a"));
  EXPECT_TRUE(section.RemoveRoadTemplate(u"A"));
  EXPECT_EQ(T(1), section.GetRoadTemplateAt(1));
  EXPECT_TRUE(section.RemoveRoadTemplate(u"A"));
  EXPECT_FALSE(section.RemoveRoadTemplate(u"A"));
  ASSERT_EQ(2, section.GetNumberOfRoadTemplates());
  EXPECT_EQ(nullptr, section.GetRoadTemplateAt(0));
  EXPECT_EQ(T(1), section.GetRoadTemplateAt(1));
  EXPECT_EQ(u"A", T(0)->GetName());
}

TEST_F(CrossSectionTest, CopyDataDropsNullTemplatesAndCopiesTheRest) {
  CIEVerticalAlignment v;
  CIECrossSection source(T(0));
  source.AddRoadTemplate(T(2));
  source.SetSta(120.0);
  source.SetTurn(false);
  source.SetLevelAtCL(7.5, &v);
  CIECrossSection withNull(T(0));
  // Build [T1, null, T2] by copying a list that has a null in the middle.
  CIECrossSection middleNull(nullptr);
  middleNull.AddRoadTemplate(T(1));
  CIECrossSection target(T(1));
  target.SetLevelAtCL(1.0, nullptr);
  // CopyData replaces the station, turn flag, levels and templates. The target's earlier level at
  // the null key drops back to 0.0.
  target.CopyData(&source);
  EXPECT_EQ(120.0, target.GetSta());
  EXPECT_FALSE(target.GetTurn());
  EXPECT_EQ(7.5, target.GetLevelAtCL(&v));
  EXPECT_EQ(0.0, target.GetLevelAtCL(nullptr));
  ASSERT_EQ(2, target.GetNumberOfRoadTemplates());
  EXPECT_EQ(T(0), target.GetRoadTemplateAt(0));
  EXPECT_EQ(T(2), target.GetRoadTemplateAt(1));
  // The source list [null, B] is copied without its null, leaving only B.
  target.CopyData(&middleNull);
  ASSERT_EQ(1, target.GetNumberOfRoadTemplates());
  EXPECT_EQ(T(1), target.GetRoadTemplateAt(0));
  // A null source or the target itself leaves the target unchanged.
  target.CopyData(nullptr);
  target.CopyData(&target);
  EXPECT_EQ(1, target.GetNumberOfRoadTemplates());

  // Unlike CopyData, the copy constructor keeps the constructor slot and then the template added
  // after it.
  const CIECrossSection copy(source);
  EXPECT_EQ(2, copy.GetNumberOfRoadTemplates());
  EXPECT_EQ(7.5, copy.GetLevelAtCL(&v));
  EXPECT_FALSE(copy.GetTurn());
}

TEST_F(CrossSectionTest, SetKeepsTheOrderOfAdditionAndOwnsItsSections) {
  CIECrossSectionSet set;
  EXPECT_EQ(IIEAlignmentPart::PART_CROSS_SECTIONS, set.GetType());
  // A null section is rejected with false.
  EXPECT_FALSE(set.AddCrossSection(nullptr));
  EXPECT_EQ(0, set.GetNumberOfCrossSections());
  for (double station : {50.0, 20.0, 80.0}) {
    auto* section = new CIECrossSection(T(0));
    section->SetSta(station);
    EXPECT_TRUE(set.AddCrossSection(section));
  }
  // Sections stay in order of addition, not sorted by station.
  ASSERT_EQ(3, set.GetNumberOfCrossSections());
  EXPECT_EQ(50.0, set.GetCrossSectionAt(0)->GetSta());
  EXPECT_EQ(20.0, set.GetCrossSectionAt(1)->GetSta());
  EXPECT_EQ(80.0, set.GetCrossSectionAt(2)->GetSta());
  EXPECT_EQ(nullptr, set.GetCrossSectionAt(3));
}

TEST_F(CrossSectionTest, UsedTemplateNamesAreRecordedOnlyWithTheMapInUse) {
  const struct {
    bool mapUsed;
    bool usedA, usedB, usedC;
  } cases[] = {{true, true, true, false}, {false, false, false, false}};
  for (const auto& c : cases) {
    CIECrossSectionSet set(c.mapUsed);
    EXPECT_EQ(c.mapUsed, set.IsTemplateMapUsed());
    auto* first = new CIECrossSection(T(0));
    first->AddRoadTemplate(T(1));
    set.AddCrossSection(first);
    // A section whose only template is null contributes no name.
    set.AddCrossSection(new CIECrossSection(nullptr));
    set.AddCrossSection(new CIECrossSection(T(0)));
    // Added to a section after it joined the set: not recorded.
    set.GetCrossSectionAt(1)->AddRoadTemplate(T(2));
    EXPECT_EQ(c.usedA, set.IsTemplateUsed(u"A"));
    EXPECT_EQ(c.usedB, set.IsTemplateUsed(u"B"));
    EXPECT_EQ(c.usedC, set.IsTemplateUsed(u"C"));
  }
}

}  // namespace
