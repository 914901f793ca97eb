// The field records a dataset holds, the raw-point queries over them, and the data root's
// localization.
#include <gtest/gtest.h>

#include <memory>

#include "IEData.h"
#include "IEDataset.h"
#include "IEDesignPoint.h"
#include "IERecords.h"
#include "support/TestSupport.h"

namespace {

// Allocates a Record from the given constructor arguments and names it. The caller gets the raw
// pointer, and each use in this file hands it straight to a dataset, raw data or other container.
template <class Record, class... Args>
Record* Named(const char16_t* name, Args... args) {
  auto* record = new Record(args...);
  record->SetName(name);
  return record;
}

// Builds a direct-measurement foresight. The name source comes in as an int: the default 0 makes
// an observed name, and passing 1 makes a shot that GetNextRawPointName passes over.
CIETSRawFS* Shot(const char16_t* name, int nameSource = 0) {
  auto* fs = Named<CIETSRawFS>(name, CIETSRawFS::MEAS_DIRECT, JH_NONE);
  fs->SetNameSource(static_cast<IIETSRawDataInterface::ENameSource>(nameSource));
  return fs;
}

// Builds a design point whose station carries the given name and type. The tests later read the
// name back through the point after the local station has gone.
CIEDesignPoint* Point(const char16_t* name, CIEStation::EStationType type) {
  auto* point = new CIEDesignPoint;
  CIEStation station(type);
  station.SetName(name);
  point->SetStation(station);
  return point;
}

// The test never deletes raw or the second CIERawData. It therefore relies on the dataset keeping
// a pointer that is set again and disposing of what it replaces.
TEST(FieldRecordHoldingsTest, RawDataIsReplacedUnlessItIsTheSame) {
  CIEDataset dataset(u"raw");
  EXPECT_EQ(nullptr, dataset.GetRawData());
  auto* raw = new CIERawData;
  raw->AddRawData(Shot(u"1"));
  dataset.SetRawData(raw);
  // Setting the pointer already held must leave it intact. The count is still 1 afterwards.
  dataset.SetRawData(raw);
  EXPECT_EQ(raw, dataset.GetRawData());
  EXPECT_EQ(1, dataset.GetRawData()->GetNumberOfRawData());
  dataset.SetRawData(new CIERawData);
  EXPECT_EQ(0, dataset.GetRawData()->GetNumberOfRawData());
  dataset.SetRawData(nullptr);
  EXPECT_EQ(nullptr, dataset.GetRawData());
}

// Without raw data the call returns false. With raw data made only of CIEDLRawDataSight records it
// returns true but finds no point, so next keeps its old text in both cases.
TEST(FieldRecordHoldingsTest, NextRawPointNameWithoutRawDataOrWithOnlyLevelSightsLeavesTheOutput) {
  CIEDataset dataset(u"raw");
  CQelString next = u"unchanged";
  EXPECT_FALSE(dataset.GetNextRawPointName(u"1", 0, next));
  EXPECT_EQ(u"unchanged", next);
  auto* raw = new CIERawData;
  raw->AddRawData(Named<CIEDLRawDataSight>(u"1", CIEDLRawDataSight::DL_SIGHT_DEFAULT));
  raw->AddRawData(Named<CIEDLRawDataSight>(u"2", CIEDLRawDataSight::DL_SIGHT_DEFAULT));
  dataset.SetRawData(raw);
  EXPECT_TRUE(dataset.GetNextRawPointName(u"1", 0, next));
  EXPECT_EQ(u"unchanged", next);
}

// Stations, backsights, otherwise-named shots and RAW_DATA_ANY records are never returned. Only
// indexes 1, 4 and 6 (names 1, 3 and G4) can come back as the next point.
TEST(FieldRecordHoldingsTest, NextRawPointNameIsTheNextObservedPointAfterTheName) {
  CIEDataset dataset(u"raw");
  auto* raw = new CIERawData;
  raw->AddRawData(Named<CIETSRawStn>(u"STN", JH_NONE));  // 0
  raw->AddRawData(Shot(u"1"));                           // 1
  raw->AddRawData(Named<CIETSRawBS>(u"BS"));             // 2
  raw->AddRawData(Shot(u"2", 1));                        // 3: named otherwise, not an observed name
  raw->AddRawData(Named<CIETSRawSS>(u"3", CIETSRawFS::MEAS_DIRECT));  // 4
  auto* any = Named<CIEGPSPosition>(u"ANY");
  any->SetRawDataType(IIERawDataInterface::RAW_DATA_ANY);
  raw->AddRawData(any);                           // 5: neither GPS nor TS, skipped
  raw->AddRawData(Named<CIEGPSPosition>(u"G4"));  // 6
  dataset.SetRawData(raw);

  // An empty name returns the first observed point at or after start, and a negative start behaves
  // like 0. From "" at 5, the ANY record is skipped and G4 at index 6 is returned. "1" searched
  // from 2 lies before the start, so it gives "". ANY gives "" even though G4 follows, because it
  // is not matched as a point name. STN and BS can be searched from, but they are never returned
  // themselves.
  const struct {
    const char16_t* name;
    int start;
    const char16_t* next;
  } cases[] = {
      {u"", 0, u"1"},  {u"", -5, u"1"}, {u"1", 0, u"3"},   {u"3", 0, u"G4"}, {u"ANY", 0, u""},
      {u"G4", 0, u""}, {u"1", 2, u""},  {u"STN", 0, u"1"}, {u"BS", 0, u"3"}, {u"", 5, u"G4"},
  };
  for (const auto& c : cases) {
    // next starts non-empty, so each case shows the call overwrites it, including with an empty
    // string.
    CQelString next = u"old";
    EXPECT_TRUE(dataset.GetNextRawPointName(c.name, c.start, next));
    EXPECT_EQ(CQelString(c.next), next) << testing::PrintToString(CQelString(c.name)) << " from " << c.start;
  }
}

// From raw point 1 the range starts after the default point named 1 and ends at the point named 2.
// Only STATION_ENTERED points inside it are kept. E0 lies before the start. The null, D1 and the
// GPS position G are skipped, and so is the entered point that repeats the name 1. That leaves E1
// and E2.
TEST(FieldRecordHoldingsTest, EnteredPointsAreCollectedUpToTheNextRawPoint) {
  CIEDataset dataset(u"raw");
  dataset.Add(Point(u"E0", CIEStation::STATION_ENTERED));
  dataset.Add(Point(u"1", CIEStation::STATION_DEFAULT));
  dataset.Add(Point(u"E1", CIEStation::STATION_ENTERED));
  dataset.Add(static_cast<CIEObject*>(nullptr));
  dataset.Add(Point(u"D1", CIEStation::STATION_DEFAULT));
  auto* gpsEntered = new CIEGPSPosition;
  gpsEntered->SetName(u"G");
  dataset.Add(gpsEntered);
  dataset.Add(Point(u"1", CIEStation::STATION_ENTERED));
  dataset.Add(Point(u"E2", CIEStation::STATION_ENTERED));
  dataset.Add(Point(u"2", CIEStation::STATION_DEFAULT));
  dataset.Add(Point(u"E3", CIEStation::STATION_ENTERED));
  auto* raw = new CIERawData;
  raw->AddRawData(Shot(u"1"));
  raw->AddRawData(Shot(u"2"));
  dataset.SetRawData(raw);

  CIEDesignPointsArray points;
  // The output array is not cleared first. This null is still element 0 afterwards, and the found
  // points are appended after it.
  points.Add(nullptr);
  dataset.GetDesignPointsEnteredFromTheRawPointTillTheNextOne(u"1", 0, points);
  ASSERT_EQ(3, points.GetSize());
  EXPECT_EQ(nullptr, points[0]);
  EXPECT_EQ(u"E1", points[1]->GetName());
  EXPECT_EQ(u"E2", points[2]->GetName());

  // Without a next raw point the range runs to the end of the list.
  CIEDesignPointsArray fromTwo;
  dataset.GetDesignPointsEnteredFromTheRawPointTillTheNextOne(u"2", 0, fromTwo);
  ASSERT_EQ(1, fromTwo.GetSize());
  EXPECT_EQ(u"E3", fromTwo[0]->GetName());
  CIEDesignPointsArray none;
  // "X" is neither a raw point nor a design point, so nothing is collected.
  dataset.GetDesignPointsEnteredFromTheRawPointTillTheNextOne(u"X", 0, none);
  EXPECT_EQ(0, none.GetSize());
}

// Only the immediately following raw point, 2, bounds the range. No design point carries that
// name, so the range from 1 runs to the end of the list. It passes the default point 3 and picks
// up both E1 and E3.
TEST(FieldRecordHoldingsTest, ANextRawPointWithoutAnObjectLetsTheRangeRunOn) {
  CIEDataset dataset(u"raw");
  dataset.Add(Point(u"1", CIEStation::STATION_DEFAULT));
  dataset.Add(Point(u"E1", CIEStation::STATION_ENTERED));
  dataset.Add(Point(u"3", CIEStation::STATION_DEFAULT));
  dataset.Add(Point(u"E3", CIEStation::STATION_ENTERED));
  auto* raw = new CIERawData;
  raw->AddRawData(Shot(u"1"));
  raw->AddRawData(Shot(u"2"));
  raw->AddRawData(Shot(u"3"));
  dataset.SetRawData(raw);
  CIEDesignPointsArray points;
  dataset.GetDesignPointsEnteredFromTheRawPointTillTheNextOne(u"1", 0, points);
  ASSERT_EQ(2, points.GetSize());
  EXPECT_EQ(u"E3", points[1]->GetName());
}

// Null additions are dropped, so all three counts stay 0. Indexes past the end and negative
// indexes give null. The nested point, session and record are left to their containers to free.
TEST(FieldRecordHoldingsTest, ImagingAndStakeoutRecordsAreAppendedAndOwned) {
  CIEDataset dataset(u"records");
  dataset.AddScanningSession(nullptr);
  dataset.AddOrientationJob(nullptr);
  dataset.AddStakeoutReport(nullptr);
  EXPECT_EQ(0, dataset.GetNumberOfScanningSessions());
  EXPECT_EQ(0, dataset.GetNumberOfOrientationJobs());
  EXPECT_EQ(0, dataset.GetNumberOfStakeoutReports());
  auto* session = Named<CIEScanningSession>(u"S");
  session->AddScanningPoint(new CIEScanningPoint);
  dataset.AddScanningSession(session);
  auto* job = Named<CIEOrientationJob>(u"J");
  job->AddOrientationSession(new CIEOrientationSession);
  dataset.AddOrientationJob(job);
  auto* report = new CIEStakeoutReport(CIEStakeoutReport::STK_REPORT_DEFAULT);
  report->AddRecord(new CIEStakeoutReportRecord);
  dataset.AddStakeoutReport(report);
  EXPECT_EQ(session, dataset.GetScanningSessionAt(0));
  EXPECT_EQ(job, dataset.GetOrientationJobAt(0));
  EXPECT_EQ(report, dataset.GetStakeoutReportAt(0));
  EXPECT_EQ(nullptr, dataset.GetScanningSessionAt(1));
  EXPECT_EQ(nullptr, dataset.GetOrientationJobAt(1));
  EXPECT_EQ(nullptr, dataset.GetStakeoutReportAt(-1));
}

// Attaching null leaves the held localization in place, and attaching the held pointer again keeps
// it. A different pointer replaces it. The test deletes neither localization, so the root owns
// them.
TEST(FieldRecordHoldingsTest, TheDataRootOwnsOneLocalization) {
  CIEData data{TIESettings()};
  const CIEData& constData = data;
  EXPECT_EQ(nullptr, constData.GetIELocalization());
  auto* first = new CIELocalization;
  first->AddPoint(new CIELocalizationPoint);
  data.AttachIELocalization(first);
  data.AttachIELocalization(nullptr);
  data.AttachIELocalization(first);
  EXPECT_EQ(first, data.GetIELocalization());
  auto* second = new CIELocalization;
  data.AttachIELocalization(second);
  EXPECT_EQ(second, constData.GetIELocalization());
}

}  // namespace
