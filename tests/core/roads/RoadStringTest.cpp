/*
 * Checks road strings, the road string set, and the dictionary that files alignment parts by type
 * and name. A road string owns its pairs but only borrows the horizontal and vertical alignments
 * they point at. The set reports a part as used when a pair holds a part of the same type and
 * name. The dictionary keeps one list per type in order of addition and refuses null, duplicate
 * and foreign parts. It finds parts by the name they have at lookup time; CSelfNamedPart keeps its
 * name apart from the base class, which checks that lookups ask GetName rather than rely on the
 * name filed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "IEAlignmentPartsDictionary.h"
#include "IECrossSectionSet.h"
#include "IEData.h"
#include "IEDesignPoint.h"
#include "IEHorizontalAlignment.h"
#include "IERoadStringSet.h"
#include "IEVerticalAlignment.h"
#include "RoadTestSupport.h"

namespace {

using Part = IIEAlignmentPart;

TEST(RoadStringTest, OwnsItsPairsNotTheirAlignments) {
  CIEHorizontalAlignment h;
  CIEVerticalAlignment v;
  // Held in a unique_ptr so that reset() destroys the string while h and v are still in scope.
  auto roadString = std::make_unique<CIERoadString>();
  EXPECT_EQ(0.0, roadString->GetStaStart());
  roadString->SetName(u"kerb");
  roadString->SetStaStart(10.0);
  roadString->SetLength(90.0);
  // A null pair is dropped: the count stays 0.
  roadString->AddRoadStringPair(nullptr);
  EXPECT_EQ(0, roadString->GetNumberOfRoadStringPairs());
  roadString->AddRoadStringPair(new TIERoadStringPair(&h, &v));
  // A pair may hold a null horizontal alignment and is still kept.
  roadString->AddRoadStringPair(new TIERoadStringPair(nullptr, &v));
  ASSERT_EQ(2, roadString->GetNumberOfRoadStringPairs());
  EXPECT_EQ(&h, roadString->GetRoadStringPairAt(0)->m_pHorizontal);
  EXPECT_EQ(nullptr, roadString->GetRoadStringPairAt(1)->m_pHorizontal);
  // An index past the end gives nullptr.
  EXPECT_EQ(nullptr, roadString->GetRoadStringPairAt(2));
  EXPECT_EQ(u"kerb", roadString->GetName());
  EXPECT_EQ(90.0, roadString->GetLength());
  roadString.reset();
  // h is still usable after the string is gone, so the pairs did not delete their alignments.
  h.SetName(u"still alive");
}

TEST(RoadStringTest, SetReportsPartsUsedByTypeAndName) {
  CIERoadStringSet set;
  EXPECT_EQ(IIEAlignmentPart::PART_ROAD_STRINGS, set.GetType());
  // A null road string is not stored.
  set.AddRoadString(nullptr);
  EXPECT_EQ(0, set.GetNumberOfRoadStrings());
  CIEHorizontalAlignment h1;
  h1.SetName(u"H1");
  auto* roadString = new CIERoadString;
  roadString->AddRoadStringPair(new TIERoadStringPair(&h1, nullptr));
  set.AddRoadString(roadString);
  EXPECT_EQ(roadString, set.GetRoadStringAt(0));
  EXPECT_EQ(nullptr, set.GetRoadStringAt(1));

  // otherH1 is a different object with the same type and name; the set answers by type and name,
  // not by identity.
  const std::unique_ptr<IIEAlignmentPart> otherH1(Named<CIEHorizontalAlignment>(u"H1"));
  // Same name but vertical type, so not used; xH1 below fails the same way as a cross-section set.
  const std::unique_ptr<IIEAlignmentPart> vH1(Named<CIEVerticalAlignment>(u"H1"));
  const std::unique_ptr<IIEAlignmentPart> h2(Named<CIEHorizontalAlignment>(u"H2"));
  const std::unique_ptr<IIEAlignmentPart> xH1(Named<CIECrossSectionSet>(u"H1"));
  const struct {
    const IIEAlignmentPart* part;
    bool used;
  } cases[] = {{&h1, true},       {otherH1.get(), true}, {vH1.get(), false},
               {h2.get(), false}, {xH1.get(), false},    {nullptr, false}};
  // A null part is never reported as used.
  for (const auto& c : cases) EXPECT_EQ(c.used, set.IsAlignmentPartUsed(c.part));
}

TEST(AlignmentPartsDictionaryTest, ListsPerTypeInOrderOfAddition) {
  CIEAlignmentPartsDictionary dict;
  EXPECT_EQ(0, dict.GetNumberOfElements(IIEAlignmentPart::PART_CROSS_SECTIONS));
  // Types outside the range, 4 and -1, give -1 rather than 0.
  EXPECT_EQ(-1, dict.GetNumberOfElements(IIEAlignmentPart::EIEAlignmentPartType(4)));
  EXPECT_EQ(-1, dict.GetNumberOfElements(IIEAlignmentPart::EIEAlignmentPartType(-1)));
  EXPECT_FALSE(dict.AddAlignmentPart(nullptr));
  // Two distinct objects with the same name are both accepted.
  CIEHorizontalAlignment* first = Named<CIEHorizontalAlignment>(u"H1");
  CIEHorizontalAlignment* second = Named<CIEHorizontalAlignment>(u"H1");
  EXPECT_TRUE(dict.AddAlignmentPart(first));
  EXPECT_TRUE(dict.AddAlignmentPart(second));
  // Held once only, so that it is deleted once.
  EXPECT_FALSE(dict.AddAlignmentPart(first));
  // The dictionary becomes the owner of each part it accepts, so the Named results are not deleted
  // here.
  EXPECT_TRUE(dict.AddAlignmentPart(Named<CIERoadStringSet>(u"S")));
  EXPECT_EQ(2, dict.GetNumberOfElements(IIEAlignmentPart::PART_HORIZONTAL));
  EXPECT_EQ(1, dict.GetNumberOfElements(IIEAlignmentPart::PART_ROAD_STRINGS));
  // Of two parts named H1 the first added is found.
  EXPECT_EQ(first, dict.FindAlignmentPart(IIEAlignmentPart::PART_HORIZONTAL, u"H1"));
  EXPECT_EQ(nullptr, dict.FindAlignmentPart(IIEAlignmentPart::PART_VERTICAL, u"H1"));
  // An unknown type finds nothing rather than failing.
  EXPECT_EQ(nullptr, dict.FindAlignmentPart(IIEAlignmentPart::EIEAlignmentPartType(9), u"H1"));
  EXPECT_EQ(second, dict.GetAlignmentPartAt(IIEAlignmentPart::PART_HORIZONTAL, 1));
  EXPECT_EQ(nullptr, dict.GetAlignmentPartAt(IIEAlignmentPart::PART_HORIZONTAL, 2));
  // The const overloads give the same answers.
  const CIEAlignmentPartsDictionary& constDict = dict;
  EXPECT_EQ(first, constDict.FindAlignmentPart(IIEAlignmentPart::PART_HORIZONTAL, u"H1"));
  EXPECT_EQ(nullptr, constDict.GetAlignmentPartAt(IIEAlignmentPart::EIEAlignmentPartType(5), 0));
}

// A part that keeps its name itself and does not report a new one.
class CSelfNamedPart : public CIEHorizontalAlignment {
 public:
  // The name is kept only in m_strOwnName; the base class name is left as it was.
  void SetName(const CQelString& name) override { m_strOwnName = name; }
  const CQelString& GetName() const override { return m_strOwnName; }

 private:
  CQelString m_strOwnName;
};

TEST(AlignmentPartsDictionaryTest, PartsAreFoundByTheNameTheyHaveNow) {
  CIEAlignmentPartsDictionary dict;
  CIEHorizontalAlignment* first = Named<CIEHorizontalAlignment>(u"H1");
  CIEHorizontalAlignment* second = Named<CIEHorizontalAlignment>(u"H1");
  dict.AddAlignmentPart(first);
  dict.AddAlignmentPart(second);
  // first is renamed after being filed; a lookup under the old name now reaches second.
  first->SetName(u"H2");
  EXPECT_EQ(second, dict.FindAlignmentPart(Part::PART_HORIZONTAL, u"H1"));
  EXPECT_EQ(first, dict.FindAlignmentPart(Part::PART_HORIZONTAL, u"H2"));
  second->SetName(u"H2");
  // Once both carry H2, nothing answers to H1.
  EXPECT_EQ(nullptr, dict.FindAlignmentPart(Part::PART_HORIZONTAL, u"H1"));
  // Of two parts of a name the first added is found, whichever took the name first.
  EXPECT_EQ(first, dict.FindAlignmentPart(Part::PART_HORIZONTAL, u"H2"));
  first->SetName(u"H3");
  EXPECT_EQ(second, dict.FindAlignmentPart(Part::PART_HORIZONTAL, u"H2"));

  // Filed while named S1, then renamed through its own SetName only.
  auto* selfNamed = new CSelfNamedPart;
  selfNamed->SetName(u"S1");
  dict.AddAlignmentPart(selfNamed);
  selfNamed->SetName(u"H3");
  // first carries H3 as well and was added earlier, so it wins over selfNamed.
  EXPECT_EQ(first, dict.FindAlignmentPart(Part::PART_HORIZONTAL, u"H3"));
  // S1 no longer answers, since GetName now gives H3.
  EXPECT_EQ(nullptr, dict.FindAlignmentPart(Part::PART_HORIZONTAL, u"S1"));

  // A part another dictionary holds is not taken: it would be deleted twice.
  CIEAlignmentPartsDictionary other;
  // second is already held by dict.
  EXPECT_FALSE(other.AddAlignmentPart(second));
  EXPECT_EQ(0, other.GetNumberOfElements(Part::PART_HORIZONTAL));
}

// Parts of a class that keeps its name itself are found by the name GetName gives now, also a
// name the dictionary never heard of, in order of addition among the other parts; the data root
// then refuses a second part of that name.
TEST(AlignmentPartsDictionaryTest, SelfNamedPartsAreFoundByTheNameGetNameGives) {
  // Parts are added through the data root, which checks each name against the parts already filed.
  CIEData data{TIESettings()};
  CIEAlignmentPartsDictionary& dict = *data.GetIEAlignmentPartsDictionary();
  // Parts 1, 3 and 4 are CSelfNamedPart; the others are plain horizontal alignments.
  IIEAlignmentPart* parts[] = {Named<CIEHorizontalAlignment>(u"A"), new CSelfNamedPart,
                               Named<CIEHorizontalAlignment>(u"B"), new CSelfNamedPart, new CSelfNamedPart};
  const char16_t* const filedAs[] = {u"A", u"S1", u"B", u"S2", u"S3"};
  // After renaming, A is shared by parts 0 and 3, and B by parts 1 and 2; only part 4 has Z.
  const char16_t* const renamedTo[] = {u"A", u"B", u"B", u"A", u"Z"};
  for (int i = 0; i < 5; ++i) {
    parts[i]->SetName(filedAs[i]);
    EXPECT_TRUE(data.AddIEAlignmentPartToDictionary(parts[i])) << i;
  }
  for (int i = 0; i < 5; ++i) parts[i]->SetName(renamedTo[i]);
  const struct {
    const char16_t* name;
    int found;  // index into parts, -1 for none
  } cases[] = {
      {u"A", 0},    // the indexed part comes before the self-named one
      {u"B", 1},    // the self-named part comes before the indexed one
      {u"Z", 4},    // a name only a self-named part has, never filed under it
      {u"S1", -1},  // names given up
      {u"S3", -1}, {u"C", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.found < 0 ? nullptr : parts[c.found], dict.FindAlignmentPart(Part::PART_HORIZONTAL, c.name))
        << "case " << (&c - cases);
    // No vertical part was added, so each name misses under PART_VERTICAL.
    EXPECT_EQ(nullptr, dict.FindAlignmentPart(Part::PART_VERTICAL, c.name));
  }
  // Z is taken by part 4, so the root refuses this part and it stays owned by the unique_ptr.
  std::unique_ptr<IIEAlignmentPart> second(Named<CIEHorizontalAlignment>(u"Z"));
  EXPECT_FALSE(data.AddIEAlignmentPartToDictionary(second.get()));
  // The count stays 5 after the refusal.
  EXPECT_EQ(5, dict.GetNumberOfElements(Part::PART_HORIZONTAL));
}

TEST(AlignmentPartsDictionaryTest, StartPointsOfHorizontalAndVerticalPartsOnly) {
  // The points live on the stack; the parts only point at them.
  CIEDesignPoint p1, p2;
  p1.SetName(u"P1");
  p2.SetName(u"P2");
  const struct {
    IIEAlignmentPart* part;
    bool p1Used;
  } cases[] = {{Named<CIECrossSectionSet>(u"X"), false},
               {Named<CIERoadStringSet>(u"S"), false},
               {Named<CIEVerticalAlignment>(u"V"), true},
               {Named<CIEHorizontalAlignment>(u"H"), true}};
  // Each case uses a fresh dictionary, which becomes the owner of c.part.
  for (const auto& c : cases) {
    CIEAlignmentPartsDictionary dict;
    c.part->SetStartPoint(&p1);
    dict.AddAlignmentPart(c.part);
    // Only vertical and horizontal parts report their start point.
    EXPECT_EQ(c.p1Used, dict.IsPointUsedAsStartPoint(u"P1")) << c.part->GetType();
    EXPECT_FALSE(dict.IsPointUsedAsStartPoint(u"P2"));
  }
  CIEAlignmentPartsDictionary dict;
  dict.AddAlignmentPart(Named<CIEVerticalAlignment>(u"without start"));
  // A part without a start point does not match an empty point name.
  EXPECT_FALSE(dict.IsPointUsedAsStartPoint(u""));
}

}  // namespace
