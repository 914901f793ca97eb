// The job context records of a job history and how an element refers to them.
#include <gtest/gtest.h>

#include <memory>

#include "IERecords.h"
#include "support/TestSupport.h"

namespace {

// A job record whose name and temperature vary by case, with all other fields fixed, so only those
// two decide equality.
CIECommonJobHistoryRecord Job(const char16_t* name, double temperature) {
  CIECommonJobHistoryRecord job;
  job.SetJobName(name);
  job.SetApplicationName(u"Field");
  job.SetVersionName(u"2.1");
  job.SetSurveyorName(u"Ann");
  job.SetTemperature(temperature);
  job.SetPressure(1013.25);
  job.SetInstrHeight(1.5);
  return job;
}

// Names compare without case. Numbers compare to four decimals: 20.00004 rounds to 20.0000 and
// equals 20.0, while 20.00006 rounds to 20.0001 and does not.
TEST(JobHistoryRecordsTest, JobRecordsCompareNamesWithoutCaseAndNumbersToFourDecimals) {
  const struct {
    const char16_t* name;
    double temperature;
    bool equal;
  } cases[] = {
      {u"SITE-A", 20.0, true},      {u"site-a", 20.0, true},     {u"Site-A", 20.00004, true},
      {u"Site-A", 20.00006, false}, {u"Site-A", 20.0001, false}, {u"Site-B", 20.0, false},
  };
  const CIECommonJobHistoryRecord reference = Job(u"Site-A", 20.0);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.temperature);
    EXPECT_EQ(c.equal, reference == Job(c.name, c.temperature));
    // != must be the exact negation of == for every case.
    EXPECT_EQ(!c.equal, reference != Job(c.name, c.temperature));
  }
}

// A default-built units record, with nothing read from a file.
TEST(JobHistoryRecordsTest, UnitsDefaultToMetresDecimalDegreesMillimetresOfMercuryAndCelsius) {
  const CIEJobHistoryUnits units;
  EXPECT_EQ(EDIST_UNITS::METERS, units.GetDistanceUnits());
  EXPECT_EQ(EANGLE_UNITS::DECDEG, units.GetAngleUnits());
  EXPECT_EQ(PRESSURE_MMHG, units.GetPressureUnits());
  EXPECT_EQ(TEMPERATURE_CELSIUS, units.GetTemperatureUnits());
}

TEST(JobHistoryRecordsTest, BackSightCopiesKeepTheStationPosition) {
  CIEStation station;
  station.SetName(u"BS1");
  station.SetPosition(CIEPosition3D(100.0, 200.0, 10.0));
  CIEBackSightJobHistoryRecord record;
  record.SetBSStation(station);
  record.SetBSAngleCalc(45.5);
  record.SetBSAngleMeas(45.25);
  // The copy must hold the station's name and position, not just its angles.
  const CIEBackSightJobHistoryRecord copy(record);
  EXPECT_EQ(station, copy.GetBSStation());
  EXPECT_DOUBLE_EQ(45.5, copy.GetBSAngleCalc());
  EXPECT_DOUBLE_EQ(45.25, copy.GetBSAngleMeas());
}

// An element points at records owned elsewhere. copyJHData gives the target its own copy of the
// records the source has set.
TEST(JobHistoryRecordsTest, ElementsReferToTheHistorysRecordsAndOwnWhatTheyWereCopied) {
  CIECommonJobHistoryRecord job = Job(u"J", 1.0);
  CIEJobHistoryUnits units;
  units.SetDistanceUnits(EDIST_UNITS::USFEET);
  CIEStation occupation;
  occupation.SetName(u"OCC");

  auto source = std::make_unique<CIETSRawFS>(CIETSRawFS::MEAS_DIRECT, JH_TS_SURVEY);
  source->SetJHUnits(&units);
  EXPECT_EQ(&units, source->GetJHUnits());
  EXPECT_EQ(JH_TS_SURVEY, source->GetJHDataType());

  CIETSRawStakeout target(JH_LINE_STAKEOUT);
  target.SetCommonJHRecord(&job);
  target.SetJHOccupation(&occupation);
  // Only the units are set in the source, so only the units reach the target. Copying into null is
  // ignored.
  source->copyJHData(&target);
  source->copyJHData(nullptr);
  // Only the units were set in the source: the target keeps its own references for the rest.
  EXPECT_EQ(&job, target.GetCommonJHRecord());
  EXPECT_EQ(&occupation, target.GetJHOccupation());
  EXPECT_EQ(nullptr, target.GetJHBackSight());
  ASSERT_NE(nullptr, target.GetJHUnits());
  // The target gets its own copy of the units, with the same content but not the source's pointer.
  EXPECT_NE(&units, target.GetJHUnits());
  EXPECT_EQ(EDIST_UNITS::USFEET, target.GetJHUnits()->GetDistanceUnits());
  EXPECT_EQ(JH_LINE_STAKEOUT, target.GetJHDataType());
  // The copy is the target's own: it outlives the source, and a second copy replaces it.
  source.reset();
  EXPECT_EQ(EDIST_UNITS::USFEET, target.GetJHUnits()->GetDistanceUnits());
  CIETSRawFS other(CIETSRawFS::MEAS_DIRECT, JH_TS_SURVEY);
  other.SetJHUnits(&units);
  // A second copy replaces the target's earlier copy. Setting a pointer afterwards makes the
  // target refer to that record again.
  other.copyJHData(&target);
  target.SetJHUnits(&units);
  EXPECT_EQ(&units, target.GetJHUnits());
}

TEST(JobHistoryRecordsTest, TablesCopyEveryToken) {
  TIEJobHistoryTable table;
  table.date = u"03/04/2011 10:20:30";
  table.type = u"PointAdded";
  table.tags.Add(TIEJobHistoryXMLTag(u"Station", u"", u"Name=\"1\""));
  table.tags.Add(TIEJobHistoryXMLTag(u"/Station", u"", u"Name=\"1\""));
  TIEJobHistoryTable copy;
  copy = table;
  // Clearing the original after assignment shows that the copy holds its own tokens, not shared
  // ones.
  table.tags.RemoveAll();
  ASSERT_EQ(2, copy.tags.GetSize());
  EXPECT_EQ(u"/Station", copy.tags[1].tagName);
  EXPECT_EQ(u"Name=\"1\"", copy.tags[0].text);
  EXPECT_EQ(u"PointAdded", copy.type);
  // A default token has an empty name, attributes and text.
  const TIEJobHistoryXMLTag empty;
  EXPECT_TRUE(empty.tagName.IsEmpty() && empty.attributes.IsEmpty() && empty.text.IsEmpty());
}

}  // namespace
