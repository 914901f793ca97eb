/*
 * Tests the road alignment model. Horizontal, vertical, cross-section and road-string parts share
 * one base that carries a type, state, start point, start station, length and name. Horizontal and
 * vertical alignments hold their segments and elements in order. A road alignment holds parts that
 * are owned by a parts dictionary: the first part of each type fills that type's slot, and every
 * part given is listed. The road also keeps a station interval and two lists of point records, and
 * its copies share the same part pointers.
 */
#include <gtest/gtest.h>

#include <memory>

#include "IEAlignment.h"
#include "IEAlignmentPartsDictionary.h"
#include "IECrossSectionSet.h"
#include "IEDesignPoint.h"
#include "IEHorizontalAlignment.h"
#include "IEIntersectionPoint.h"
#include "IERoadStringSet.h"
#include "IEVerticalAlignment.h"
#include "RoadTestSupport.h"

namespace {

// The array order gives types 0 to 3 as horizontal, vertical, cross sections and road strings.
// Every part starts active, empty, at station 0 and without a start point.
TEST(AlignmentPartTest, DefaultsAndTypes) {
  const std::unique_ptr<IIEAlignmentPart> parts[] = {
      std::make_unique<CIEHorizontalAlignment>(), std::make_unique<CIEVerticalAlignment>(),
      std::make_unique<CIECrossSectionSet>(), std::make_unique<CIERoadStringSet>()};
  for (int type = 0; type < 4; ++type) {
    IIEAlignmentPart& part = *parts[type];
    EXPECT_EQ(type, part.GetType());
    EXPECT_EQ(IIEStateInterface::STATE_ACTIVE, part.GetStateType());
    EXPECT_EQ(nullptr, part.GetStartPoint());
    EXPECT_EQ(0.0, part.GetStaStart());
    EXPECT_EQ(0.0, part.GetLength());
    EXPECT_TRUE(part.GetName().IsEmpty());
  }
  CIEDesignPoint start;
  IIEAlignmentPart& part = *parts[0];
  // The start point is a stack object that the part only refers to; the same address reads back.
  part.SetStartPoint(&start);
  part.SetStaStart(100.0);
  part.SetLength(25.5);
  part.SetName(u"H1");
  part.SetStateType(IIEStateInterface::STATE_INACTIVE);
  EXPECT_EQ(&start, part.GetStartPoint());
  EXPECT_EQ(100.0, part.GetStaStart());
  EXPECT_EQ(25.5, part.GetLength());
  EXPECT_EQ(u"H1", part.GetName());
  EXPECT_EQ(IIEStateInterface::STATE_INACTIVE, part.GetStateType());
}

TEST(HorizontalAlignmentTest, OwnsItsSegmentsInOrder) {
  CIEHorizontalAlignment hal;
  // A null segment is rejected with false and leaves the count at 0.
  EXPECT_FALSE(hal.AddSegment(nullptr));
  EXPECT_EQ(0, hal.GetNumberOfSegments());
  EXPECT_TRUE(hal.AddSegment(new CIELine2D));
  EXPECT_TRUE(hal.AddSegment(new CIEIntersectionPoint(true)));
  ASSERT_EQ(2, hal.GetNumberOfSegments());
  EXPECT_EQ(ALIGN_OBJ_LINE, hal.GetSegmentAt(0)->GetType());
  EXPECT_EQ(ALIGN_OBJ_IP, hal.GetSegmentAt(1)->GetType());
  // An index at the count or below zero returns nullptr.
  EXPECT_EQ(nullptr, hal.GetSegmentAt(2));
  EXPECT_EQ(nullptr, hal.GetSegmentAt(-1));
}

TEST(VerticalAlignmentTest, ListsAndLookupByExactStation) {
  CIEVerticalAlignment val;
  EXPECT_FALSE(val.AddVerticalElement(nullptr));
  EXPECT_EQ(0, val.GetNumberOfVerticalElements());
  auto* parabola = new CIEVerticalElement(CIEVerticalElement::VE_PARABOLA);
  EXPECT_TRUE(val.AddVerticalElement(parabola));
  // Unlike AddVerticalElement, AddLongSection stores nullptr, so index 0 is null and the count
  // reaches 4.
  val.AddLongSection(nullptr);
  // The stations become indices 1 to 3. FindLongSection(100.0) returns index 2, the first exact
  // match, and skips 100.0000001 at index 1. 100.00001 matches nothing.
  const double stations[] = {100.0000001, 100.0, 100.0};
  for (double station : stations) {
    auto* section = new CIELongSection(CIELongSection::LS_POINT);
    section->SetData(CIELongSection::LS_STATION, station);
    // The sections only refer to the parabola, which the vertical alignment holds.
    section->SetParabola(parabola);
    val.AddLongSection(section);
  }
  ASSERT_EQ(4, val.GetNumberOfLongSections());
  EXPECT_EQ(nullptr, val.GetLongSectionAt(0));
  EXPECT_EQ(nullptr, val.GetLongSectionAt(4));
  EXPECT_EQ(parabola, val.GetVerticalElementAt(0));
  EXPECT_EQ(nullptr, val.GetVerticalElementAt(1));
  EXPECT_EQ(val.GetLongSectionAt(2), val.FindLongSection(100.0));
  EXPECT_EQ(val.GetLongSectionAt(1), val.FindLongSection(100.0000001));
  EXPECT_EQ(nullptr, val.FindLongSection(100.00001));
}

TEST(AlignmentTest, Defaults) {
  const CIEAlignment road;
  EXPECT_EQ(IE_ALIGNMENT, road.GetType());
  EXPECT_EQ(IIEStateInterface::STATE_ACTIVE, road.GetStateType());
  // Types -1 and 4 are outside the four slots and return nullptr, just as the empty slots do.
  for (int type = -1; type <= 4; ++type)
    EXPECT_EQ(nullptr, road.GetAlignmentPart(IIEAlignmentPart::EIEAlignmentPartType(type)));
  double interval = -3.0;
  // With no interval set, GetStnInterval returns false and leaves the output at -3.0.
  EXPECT_FALSE(road.GetStnInterval(interval));
  EXPECT_EQ(-3.0, interval);
  EXPECT_EQ(0, road.GetNumOfPtsRecords());
  EXPECT_EQ(0, road.GetNumOfMCPtsRecords());
  EXPECT_EQ(0.0, road.GetCorridorLeftOffset());
  EXPECT_EQ(0.0, road.GetCorridorRightOffset());
}

TEST(AlignmentTest, FirstPartOfATypeFillsTheSlotAndEveryPartIsListed) {
  CIEAlignmentPartsDictionary parts;
  CIEHorizontalAlignment* h1 = Named<CIEHorizontalAlignment>(u"H1");
  CIEHorizontalAlignment* h2 = Named<CIEHorizontalAlignment>(u"H2");
  CIEVerticalAlignment* v1 = Named<CIEVerticalAlignment>(u"V1");
  parts.AddAlignmentPart(h1);
  parts.AddAlignmentPart(h2);
  parts.AddAlignmentPart(v1);
  CIEAlignment road;
  // nullptr is ignored, so three parts are listed.
  road.SetAlignmentPart(nullptr);
  road.SetAlignmentPart(h1);
  // H2 does not displace H1 from the horizontal slot, but it is still listed and counts as
  // included.
  road.SetAlignmentPart(h2);
  road.SetAlignmentPart(v1);
  EXPECT_EQ(h1, road.GetAlignmentPart(IIEAlignmentPart::PART_HORIZONTAL));
  EXPECT_EQ(v1, road.GetAlignmentPart(IIEAlignmentPart::PART_VERTICAL));
  EXPECT_EQ(nullptr, road.GetAlignmentPart(IIEAlignmentPart::PART_CROSS_SECTIONS));
  EXPECT_EQ(3, road.GetNumberOfAlignmentParts());
  EXPECT_TRUE(road.IsAlignPartIncluded(h1, false));
  EXPECT_TRUE(road.IsAlignPartIncluded(h2, false));
  EXPECT_FALSE(road.IsAlignPartIncluded(nullptr, true));
  // An alignment with no parts includes nothing, even with the second flag set.
  EXPECT_FALSE(CIEAlignment().IsAlignPartIncluded(h1, true));
}

TEST(AlignmentTest, PartsUsedThroughRoadStringsCountOnlyWhenAsked) {
  CIEAlignmentPartsDictionary parts;
  CIEHorizontalAlignment* used = Named<CIEHorizontalAlignment>(u"H9");
  CIEHorizontalAlignment* sameName = Named<CIEHorizontalAlignment>(u"H9");
  CIERoadStringSet* strings = Named<CIERoadStringSet>(u"S");
  auto* roadString = new CIERoadString;
  roadString->AddRoadStringPair(new TIERoadStringPair(used, nullptr));
  strings->AddRoadString(roadString);
  for (IIEAlignmentPart* part :
       {static_cast<IIEAlignmentPart*>(used), static_cast<IIEAlignmentPart*>(sameName),
        static_cast<IIEAlignmentPart*>(strings)})
    parts.AddAlignmentPart(part);
  CIEAlignment road;
  road.SetAlignmentPart(strings);
  // Without the second flag, a part reached only through a road string is not counted.
  EXPECT_FALSE(road.IsAlignPartIncluded(used, false));
  EXPECT_TRUE(road.IsAlignPartIncluded(used, true));
  // A different object with the same name H9 also counts through the road string, so this path
  // matches by name.
  EXPECT_TRUE(road.IsAlignPartIncluded(sameName, true));
}

TEST(AlignmentTest, StationIntervalMustBePositive) {
  CIEAlignment road;
  const struct {
    double value;
    bool accepted;
    double stored;
  } cases[] = {{0.0, false, 0.0},  {-5.0, false, 0.0},  {20.0, true, 20.0},
               {0.0, false, 20.0}, {-1.0, false, 20.0}, {0.5, true, 0.5}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.accepted, road.SetStnInterval(c.value)) << c.value;
    double interval = -1.0;
    EXPECT_EQ(c.stored > 0.0, road.GetStnInterval(interval));
    // When no positive interval is stored, the output keeps its -1.0.
    EXPECT_EQ(c.stored > 0.0 ? c.stored : -1.0, interval);
  }
}

TEST(AlignmentTest, PointRecordsGoToTheirListAndCopyOut) {
  TAlignPtInfo fresh;
  // A fresh record has these six default values, zeroed bytes and empty texts; InitStructMembers
  // restores the same state.
  const double expected[] = {999999.9, 999999.9, 999999.9, 0.0, 999999.9, 999999.9};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(expected[i], fresh.m_dValues[i]) << i;
  for (unsigned char byte : fresh.m_bytes) EXPECT_EQ(0, byte);
  EXPECT_TRUE(fresh.m_strText1.IsEmpty());

  CIEAlignment road;
  TAlignPtInfo info;
  info.m_dValues[0] = 12.5;
  info.m_bytes[15] = 7;
  info.m_strText2 = u"kerb";
  // true sends the record to the MC list, false to the plain list, so the plain list is still
  // empty here.
  road.AddAlignPtsInfo(info, true);
  TAlignPtInfo out;
  EXPECT_FALSE(road.GetAlignPtsInfoAt(0, out));
  ASSERT_TRUE(road.GetMCAlignPtsInfoAt(0, out));
  EXPECT_EQ(12.5, out.m_dValues[0]);
  EXPECT_EQ(7, out.m_bytes[15]);
  EXPECT_EQ(u"kerb", out.m_strText2);
  EXPECT_FALSE(road.GetMCAlignPtsInfoAt(1, out));
  EXPECT_FALSE(road.GetMCAlignPtsInfoAt(-1, out));
  road.AddAlignPtsInfo(fresh, false);
  EXPECT_EQ(1, road.GetNumOfPtsRecords());
  EXPECT_EQ(1, road.GetNumOfMCPtsRecords());
  out.InitStructMembers();
  EXPECT_EQ(0, out.m_bytes[15]);
  EXPECT_TRUE(out.m_strText2.IsEmpty());
}

// The sanitizer builds catch an alignment that frees a part or a copy that loses one.
TEST(AlignmentTest, CopiesShareThePartsAndNoAlignmentFreesThem) {
  CIEAlignmentPartsDictionary parts;
  CIEHorizontalAlignment* h = Named<CIEHorizontalAlignment>(u"H");
  parts.AddAlignmentPart(h);
  auto road = std::make_unique<CIEAlignment>();
  road->SetName(u"R");
  road->SetAlignmentPart(h);
  road->SetStnInterval(10.0);
  road->AddAlignPtsInfo(TAlignPtInfo(), false);
  road->SetCorridorLeftOffset(-4.0);
  // Copy construction and assignment both take the name, the part pointers, the interval, the
  // point records and the offsets.
  CIEAlignment copy(*road);
  CIEAlignment assigned;
  assigned = *road;
  // Once the source is gone, both copies still return h, and the dictionary still holds H.
  road.reset();
  for (const CIEAlignment* r : {&copy, &assigned}) {
    EXPECT_EQ(u"R", r->GetName());
    EXPECT_EQ(h, r->GetAlignmentPart(IIEAlignmentPart::PART_HORIZONTAL));
    EXPECT_TRUE(r->IsAlignPartIncluded(h, false));
    double interval = 0.0;
    EXPECT_TRUE(r->GetStnInterval(interval));
    EXPECT_EQ(1, r->GetNumOfPtsRecords());
    EXPECT_EQ(-4.0, r->GetCorridorLeftOffset());
  }
  EXPECT_EQ(u"H", parts.GetAlignmentPartAt(IIEAlignmentPart::PART_HORIZONTAL, 0)->GetName());
}

}  // namespace
