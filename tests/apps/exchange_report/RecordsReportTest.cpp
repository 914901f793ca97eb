// What "exchange info" shows of field records: GPS quality, raw data, stakeout reports and the
// localization, as JSON and as text.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "IEData.h"
#include "IERecords.h"
#include "JsonWriter.h"
#include "RecordsReport.h"
#include "support/TestSupport.h"

namespace {

// A dataset with a GPS position in its objects and its raw data, a fore sight, a level sight and
// a stakeout report.
class RecordsReportTest : public ::testing::Test {
 protected:
  // Adds the position to the dataset's objects and keeps a pointer to it, so that tests can pass
  // the same object to the writers after SetUp. The variances feed the expected accuracies: hrms
  // is sqrt(4 + 9) = sqrt(13) and vrms is sqrt(16) = 4.
  void SetUp() override {
    position = new CIEGPSPosition;
    position->SetName(u"G1");
    position->SetCoords(10.0, 20.0, 30.0, 0.0);
    position->SetTime(CTime(1299234030));
    TGPSCoordCovMatrix cv;
    cv.variance1 = 4.0;
    cv.variance2 = 9.0;
    cv.variance3 = 16.0;
    position->SetCV_NEU(cv);
    position->SetSolutionType(CIEGPSPosition::PHASE_DIFF_FIXED);
    position->SetNumberOfGpsSats(9);
    dataset->Add(position);

    // The raw data gets a clone of the position, so the position appears both in the objects and
    // in the raw data, as the first of its 3 records.
    auto* raw = new CIERawData;
    raw->AddRawData(position->clone());
    auto* fs = new CIETSRawFS(CIETSRawFS::MEAS_DIRECT, JH_NONE);
    fs->SetName(u"P1");
    // Sixty seconds after the position's time, so this fore sight's time is the end of the raw
    // data's span while the GPS clone gives its start.
    fs->SetTime(CTime(1299234090));
    CIETSRawData observation(CIETSRawData::e_HVS);
    // The test reads this value back at index 2 of the observation's values.
    observation.SetTSRawData(CIETSRawData::RAW_VALUE_3, 25.5);
    fs->SetTSRawData(&observation);
    raw->AddRawData(fs);
    // The level sight carries no time, so it changes the raw data's counts but not its start or
    // end.
    raw->AddRawData(new CIEDLRawDataSight(CIEDLRawDataSight::DL_SIGHT_DEFAULT));
    dataset->SetRawData(raw);

    auto* report = new CIEStakeoutReport(CIEStakeoutReport::STK_REPORT_DEFAULT);
    report->AddHeaderField(u"Point");
    report->AddHeaderField(u"dN");
    auto* row = new CIEStakeoutReportRecord;
    row->AddField(u"S1");
    row->AddField(u"0.012");
    report->AddRecord(row);
    dataset->AddStakeoutReport(report);
  }

  // Opens an object before calling write, so each writer adds members to it. The inner scope ends
  // the writer before the stream's text is parsed.
  nlohmann::json Json(const std::function<void(CJsonWriter&)>& write) {
    std::ostringstream out;
    {
      CJsonWriter json(out);
      json.BeginObject();
      write(json);
      json.EndObject();
      json.Finish();
    }
    return nlohmann::json::parse(out.str());
  }

  // The fixture owns the dataset and everything added to it during SetUp.
  std::unique_ptr<CIEDataset> dataset = std::make_unique<CIEDataset>(u"field");
  CIEGPSPosition* position = nullptr;
};

TEST_F(RecordsReportTest, GpsPointsShowTheirQuality) {
  const nlohmann::json json = Json([this](CJsonWriter& w) { WriteGpsQuality(w, *position); });
  const nlohmann::json& gps = json["gps"];
  EXPECT_EQ("GPS_RAW_POSITION", gps["kind"]);
  EXPECT_EQ("2011-03-04T10:20:30Z", gps["time"]);
  EXPECT_EQ("PHASE_DIFF_FIXED", gps["solution"]);
  EXPECT_DOUBLE_EQ(std::sqrt(13.0), gps["hrms"].get<double>());
  EXPECT_EQ(4, gps["vrms"]);
  EXPECT_EQ(9, gps["gpsSatellites"]);
  EXPECT_TRUE(gps["glonassSatellites"].is_null());
  EXPECT_TRUE(gps["observationDuration"].is_null());
  EXPECT_TRUE(gps["baseStation"].is_null());

  // A design point has no GPS quality, so the writer adds no "gps" member for it.
  CIEDesignPoint point;
  EXPECT_FALSE(Json([&point](CJsonWriter& w) { WriteGpsQuality(w, point); }).contains("gps"));
}

TEST_F(RecordsReportTest, DatasetsShowTheirRawDataAndStakeoutReports) {
  // With false, the raw data gives only counts and time span. With true, it also lists each
  // record, and stakeout reports give their rows.
  const nlohmann::json summary = Json([this](CJsonWriter& w) { WriteDatasetRecords(w, *dataset, false); });
  const nlohmann::json& raw = summary["rawData"];
  EXPECT_EQ(3, raw["records"]);
  EXPECT_EQ(1, raw["totalStation"]);
  EXPECT_EQ(1, raw["gps"]);
  EXPECT_EQ(1, raw["level"]);
  EXPECT_EQ("2011-03-04T10:20:30Z", raw["start"]);
  EXPECT_EQ("2011-03-04T10:21:30Z", raw["end"]);
  EXPECT_FALSE(raw.contains("list"));
  EXPECT_EQ(1, summary["stakeoutReports"][0]["rows"]);
  EXPECT_EQ("dN", summary["stakeoutReports"][0]["header"][1]);
  EXPECT_FALSE(summary.contains("jobHistory"));
  EXPECT_FALSE(summary.contains("scanningSessions"));

  const nlohmann::json objects = Json([this](CJsonWriter& w) { WriteDatasetRecords(w, *dataset, true); });
  const nlohmann::json& list = objects["rawData"]["list"];
  ASSERT_EQ(3u, list.size());
  EXPECT_EQ("GPS_RAW_POSITION", list[0]["kind"]);
  EXPECT_EQ(10, list[0]["north"]);
  EXPECT_EQ("TS_RAW_FS", list[1]["kind"]);
  EXPECT_EQ(25.5, list[1]["observation"]["values"][2]);
  EXPECT_EQ("DL_SIGHT", list[2]["kind"]);
  EXPECT_EQ("0.012", objects["stakeoutReports"][0]["records"][0][1]);

  std::ostringstream text;
  PrintDatasetRecords(text, *dataset);
  // The text form repeats the counts and span that the JSON summary gives.
  EXPECT_NE(std::string::npos, text.str().find("raw data: 3 records (total station 1, GPS 1, level 1) from "
                                               "2011-03-04T10:20:30Z to 2011-03-04T10:21:30Z"))
      << text.str();
  EXPECT_NE(std::string::npos, text.str().find("stakeout reports: 1")) << text.str();
}

TEST_F(RecordsReportTest, TheLocalizationIsShownWhenTheJobHasOne) {
  // The localization member is written only once a localization is attached.
  CIEData data{TIESettings()};
  EXPECT_FALSE(Json([&data](CJsonWriter& w) { WriteLocalization(w, data); }).contains("localization"));
  auto* localization = new CIELocalization;
  localization->SetName(u"Site");
  // The rotation and scale come from these two parameters: atan2(2, 0) is 90 degrees and sqrt(0² +
  // 2²) is 2.
  localization->SetData(CIELocalization::LOC_PARAM_SCALED_COS, 0.0);
  localization->SetData(CIELocalization::LOC_PARAM_SCALED_SIN, 2.0);
  auto* point = new CIELocalizationPoint;
  point->SetRawData(position->clone());
  // The first usage flag is true, and the JSON shows it as usage[0].
  point->SetUsage(true, false);
  localization->AddPoint(point);
  data.AttachIELocalization(localization);
  const nlohmann::json json = Json([&data](CJsonWriter& w) { WriteLocalization(w, data); });
  EXPECT_EQ("Site", json["localization"]["name"]);
  EXPECT_DOUBLE_EQ(90.0, json["localization"]["rotation"].get<double>());
  EXPECT_EQ(2, json["localization"]["scale"]);
  EXPECT_EQ(14u, json["localization"]["parameters"].size());
  EXPECT_EQ("G1", json["localization"]["points"][0]["name"]);
  EXPECT_EQ(true, json["localization"]["points"][0]["usage"][0]);
  std::ostringstream text;
  PrintLocalization(text, data);
  EXPECT_EQ("localization: Site, 1 points, rotation 90 degrees, scale 2\n", text.str());
}

}  // namespace
