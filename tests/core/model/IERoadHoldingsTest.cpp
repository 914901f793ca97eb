// The road holdings of the dataset and the data root.
#include <gtest/gtest.h>

#include <memory>

#include "IEData.h"
#include "IEDataset.h"
#include "IEDesignPoint.h"
#include "IERoads.h"
#include "core/roads/RoadTestSupport.h"

namespace {

// Builds an alignment with a name, a state and at most one part. A null part is passed to
// SetAlignmentPart as well.
CIEAlignment* Road(const char16_t* name, IIEStateInterface::ECurrentState state,
                   IIEAlignmentPart* part = nullptr) {
  auto* road = new CIEAlignment;
  road->SetName(name);
  road->SetStateType(state);
  road->SetAlignmentPart(part);
  return road;
}

// Two parts share the name H7 but differ in kind. Roads are matched by name and by the kind asked
// for.
TEST(DatasetRoadsTest, AlignmentsAreCountedByStateAndFoundByNameOrPart) {
  CIEAlignmentPartsDictionary parts;
  auto* h = Named<CIEHorizontalAlignment>(u"H7");
  auto* v = Named<CIEVerticalAlignment>(u"H7");
  parts.AddAlignmentPart(h);
  parts.AddAlignmentPart(v);
  CIEDataset ds(u"roads");
  ds.Add(Road(u"A1", IIEStateInterface::STATE_INACTIVE, v));
  // The null entry still takes a slot. STATE_ANY counts 4 although only three roads exist, and
  // GetAlignmentAt(1) gives null.
  ds.Add(static_cast<CIEAlignment*>(nullptr));
  ds.Add(Road(u"A2", IIEStateInterface::STATE_ACTIVE, h));
  ds.Add(Road(u"A2", IIEStateInterface::STATE_ACTIVE));
  ds.Add(new CIEDesignPoint);

  EXPECT_EQ(4, ds.GetNumberOfAlignments(IIEStateInterface::STATE_ANY));
  EXPECT_EQ(2, ds.GetNumberOfAlignments(IIEStateInterface::STATE_ACTIVE));
  EXPECT_EQ(1, ds.GetNumberOfAlignments(IIEStateInterface::STATE_INACTIVE));
  // Through GetNumberOfElements with STATE_ACTIVE, alignments still count 4, so the state argument
  // does not narrow them here. Type -1 counts only the one design point.
  EXPECT_EQ(4, ds.GetNumberOfElements(IE_ALIGNMENT, IIEStateInterface::STATE_ACTIVE, false, false));
  EXPECT_EQ(1, ds.GetNumberOfElements(-1, IIEStateInterface::STATE_ANY, false, false));
  EXPECT_EQ(nullptr, ds.GetAlignmentAt(1));
  EXPECT_EQ(nullptr, ds.GetAlignmentAt(4));
  // The match is case-sensitive and returns the first of the two roads named A2, the one at index
  // 2.
  EXPECT_EQ(ds.GetAlignmentAt(2), ds.FindAlignment(u"A2"));
  EXPECT_EQ(nullptr, ds.FindAlignment(u"a2"));
  // The horizontal H7 belongs to the road at 2 and the vertical H7 to the road at 0. No road has a
  // cross-section part, so that search gives null.
  EXPECT_EQ(ds.GetAlignmentAt(2), ds.FindAlignmentByPartName(u"H7", IIEAlignmentPart::PART_HORIZONTAL));
  EXPECT_EQ(ds.GetAlignmentAt(0), ds.FindAlignmentByPartName(u"H7", IIEAlignmentPart::PART_VERTICAL));
  EXPECT_EQ(nullptr, ds.FindAlignmentByPartName(u"H7", IIEAlignmentPart::PART_CROSS_SECTIONS));
  const CIEDataset& constDs = ds;
  EXPECT_EQ(constDs.GetAlignmentAt(2), constDs.FindAlignment(u"A2"));
}

// A horizontal alignment added straight to the dataset counts as a composite line. Null survey
// sections and reports are dropped, and the rest are left to the dataset to free.
TEST(DatasetRoadsTest, CompositeLinesAndSurveyRecordsAreOwned) {
  CIEDataset ds(u"roads");
  ds.Add(Named<CIEHorizontalAlignment>(u"C1"));
  EXPECT_EQ(1, ds.GetNumberOfCompositeLines());
  EXPECT_EQ(u"C1", ds.GetCompositeLineAt(0)->GetName());
  EXPECT_EQ(nullptr, ds.GetCompositeLineAt(1));
  ds.AddSurveyXSection(nullptr);
  ds.AddFindChainageReport(nullptr);
  EXPECT_EQ(0, ds.GetNumberOfSurveyXSections());
  EXPECT_EQ(0, ds.GetNumberOfFindChainageReports());
  ds.AddSurveyXSection(new CIESurveyXSection);
  auto* report = new CIEFindChainageReport;
  report->AddFindChainage(new CIEFindChainage);
  ds.AddFindChainageReport(report);
  EXPECT_EQ(1, ds.GetNumberOfSurveyXSections());
  EXPECT_EQ(report, ds.GetFindChainageReportAt(0));
  EXPECT_EQ(nullptr, ds.GetSurveyXSectionAt(1));
}

// The const getter returns null while no parts dictionary exists. The non-const one creates it on
// its first call, and the templates getter creates nothing.
TEST(DataRootRoadsTest, AttachingDictionariesReplacesAndFreesTheOldOne) {
  CIEData data{TIESettings()};
  const CIEData& constData = data;
  EXPECT_EQ(nullptr, constData.GetIEAlignmentPartsDictionary());
  EXPECT_EQ(nullptr, data.GetIERoadTemplatesDictionary());
  CIEAlignmentPartsDictionary* created = data.GetIEAlignmentPartsDictionary();
  ASSERT_NE(nullptr, created);
  EXPECT_EQ(created, constData.GetIEAlignmentPartsDictionary());

  // Null and the pointer already held both leave the dictionary as it is. A new pointer replaces
  // it.
  data.AttachIEAlignmentPartsDictionary(nullptr);
  data.AttachIEAlignmentPartsDictionary(created);
  EXPECT_EQ(created, data.GetIEAlignmentPartsDictionary());
  auto* parts = new CIEAlignmentPartsDictionary;
  data.AttachIEAlignmentPartsDictionary(parts);
  EXPECT_EQ(parts, data.GetIEAlignmentPartsDictionary());

  auto* templates = new CIERoadTemplatesDictionary(true, true);
  data.AttachIERoadTemplatesDictionary(templates);
  data.AttachIERoadTemplatesDictionary(templates);
  data.AttachIERoadTemplatesDictionary(nullptr);
  EXPECT_EQ(templates, constData.GetIERoadTemplatesDictionary());
  // The replacement was built with both flags false, and the getter reflects that.
  data.AttachIERoadTemplatesDictionary(new CIERoadTemplatesDictionary(false, false));
  EXPECT_FALSE(data.GetIERoadTemplatesDictionary()->AreCentralOffsetsUsed());
}

// The first template creates the templates dictionary with both flags off. A second template with
// the same name is refused and stays the caller's, hence the unique_ptr. Alignment parts are
// refused only when both type and name match, so a vertical P is accepted beside a horizontal P.
TEST(DataRootRoadsTest, AddingToTheDictionariesRefusesEqualEntries) {
  CIEData data{TIESettings()};
  EXPECT_FALSE(data.AddIERoadTemplateToDictionary(nullptr));
  EXPECT_EQ(nullptr, data.GetIERoadTemplatesDictionary());
  EXPECT_TRUE(data.AddIERoadTemplateToDictionary(Named<CIERoadTemplate>(u"T")));
  ASSERT_NE(nullptr, data.GetIERoadTemplatesDictionary());
  EXPECT_FALSE(data.GetIERoadTemplatesDictionary()->AreCentralOffsetsUsed());
  EXPECT_FALSE(data.GetIERoadTemplatesDictionary()->AreAbsHeightsUsed());
  std::unique_ptr<CIERoadTemplate> same(Named<CIERoadTemplate>(u"T"));
  EXPECT_FALSE(data.AddIERoadTemplateToDictionary(same.get()));
  EXPECT_NE(same.get(), data.GetIERoadTemplatesDictionary()->FindRoadTemplate(u"T"));
  EXPECT_EQ(1, data.GetIERoadTemplatesDictionary()->GetNumberOfRoadTemplates());

  EXPECT_FALSE(data.AddIEAlignmentPartToDictionary(nullptr));
  EXPECT_TRUE(data.AddIEAlignmentPartToDictionary(Named<CIEHorizontalAlignment>(u"P")));
  std::unique_ptr<IIEAlignmentPart> sameTypeAndName(Named<CIEHorizontalAlignment>(u"P"));
  EXPECT_FALSE(data.AddIEAlignmentPartToDictionary(sameTypeAndName.get()));
  EXPECT_TRUE(data.AddIEAlignmentPartToDictionary(Named<CIEVerticalAlignment>(u"P")));
  EXPECT_EQ(1, data.GetIEAlignmentPartsDictionary()->GetNumberOfElements(IIEAlignmentPart::PART_HORIZONTAL));
  EXPECT_EQ(1, data.GetIEAlignmentPartsDictionary()->GetNumberOfElements(IIEAlignmentPart::PART_VERTICAL));
}

// A whole road model torn down with the root: the sanitizer builds report any part, template or
// section freed twice or not at all.
TEST(DataRootRoadsTest, ARootWithSharedPartsIsTornDownOnce) {
  auto data = std::make_unique<CIEData>(TIESettings());
  auto* roadTemplate = Named<CIERoadTemplate>(u"T");
  data->AddIERoadTemplateToDictionary(roadTemplate);
  auto* h = Named<CIEHorizontalAlignment>(u"H");
  h->AddSegment(new CIELine2D);
  auto* v = Named<CIEVerticalAlignment>(u"V");
  auto* x = Named<CIECrossSectionSet>(u"X");
  // The section refers to the template and, through SetLevelAtCL, to v. Both of those are also
  // held by the dictionary.
  auto* section = new CIECrossSection(roadTemplate);
  section->SetLevelAtCL(5.0, v);
  x->AddCrossSection(section);
  for (IIEAlignmentPart* part : {static_cast<IIEAlignmentPart*>(h), static_cast<IIEAlignmentPart*>(v),
                                 static_cast<IIEAlignmentPart*>(x)})
    data->AddIEAlignmentPartToDictionary(part);
  CIEDataset* ds = data->GetCurDataset();
  for (const char16_t* name : {u"R1", u"R2"}) {
    // Each road is given h, v and x, so the two roads and the dictionary all refer to the same
    // three parts.
    auto* road = Road(name, IIEStateInterface::STATE_ACTIVE, h);
    road->SetAlignmentPart(v);
    road->SetAlignmentPart(x);
    ds->Add(road);
  }
  EXPECT_EQ(2, ds->GetNumberOfAlignments(IIEStateInterface::STATE_ANY));
  // Resetting here runs the whole teardown inside the test body.
  data.reset();
}

}  // namespace
