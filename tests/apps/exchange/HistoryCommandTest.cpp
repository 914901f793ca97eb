// "exchange history": a job-history file read by the command-line host, as text and as JSON, and
// what a missing or damaged file gives.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "ExchangeRun.h"
#include "support/TestSupport.h"

namespace {

std::string Table(const std::string& date, const std::string& type, const std::string& content) {
  return "<Table><Date>" + date + "</Date><Type>" + type + "</Type><Content>" + content +
         "</Content></Table>\n";
}

const std::string kHistory =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KelmoraJobHistory>\n" +
    Table("03/04/2011 10:20:30", "JobInfo",
          "<Job>Name=\"SITE\" Product=\"Field\" Version=\"2.1\" Author=\"Ann\"</Job>") +
    Table("03/04/2011 10:20:31", "JobUnits",
          "<U>Distance=\"US Feet\" Angles=\"Degrees\" Pressure=\"hPa\" Temperature=\"Celsius\"</U>") +
    Table("03/04/2011 10:21:00", "OccupationChanged",
          "<Station>Name=\"STN1\" X=\"1000\" Y=\"2000\" Z=\"100\"</Station>") +
    Table(
        "03/04/2011 10:21:30", "BackSightChanged",
        "<Station>Name=\"BS1\" X=\"1100\" Y=\"2000\" Z=\"101\"</Station><Params>BSAngleCalc=\"0\"</Params>") +
    Table("03/04/2011 10:22:00", "PointAdded",
          "<Station>Name=\"101\" X=\"1010.5\" Y=\"2020.25\" "
          "Z=\"99.5\"</Station><Codes><Code><Params>Name=\"TREE\" "
          "String=\"oak\"</Params><Attrib><Params>Name=\"HEIGHT\" "
          "Value=\"12\"</Params></Attrib></Code></Codes>") +
    Table("03/04/2011 10:22:01", "RawTSAdded",
          "<Type>ERawMeasShotTsSideShot</Type><Data>Shot=\"e_HVS\" X=\"45.3015\" Y=\"90.003\" Z=\"25.125\" "
          "RodHt=\"1.8\"</Data>") +
    Table("03/04/2011 10:30:00", "StakeoutAdded",
          "<StakeType>Point</StakeType><Params>Shot=\"e_HV\" X=\"10.3\" Y=\"90\" "
          "RodHt=\"1.5\"</Params><StakePts><Pt>"
          "PtAddInfo=\"Design\" Name=\"D7\" X=\"1\" Y=\"2\" Z=\"3\"</Pt><Pt>PtAddInfo=\"Stk\" Name=\"D7s\" "
          "X=\"1.01\" "
          "Y=\"2\" Z=\"3\"</Pt></StakePts>") +
    "</KelmoraJobHistory>\n";

TEST(HistoryCommand, PrintsTheJobTheUnitsAndOneLinePerElement) {
  TempDir dir;
  dir.Write("job.jhx", kHistory);
  const exchange_test::TRun run = exchange_test::Run(dir.Path(), {"history", dir.Path("job.jhx")});
  ASSERT_EQ(0, run.exitCode) << run.err;
  EXPECT_EQ("", run.err);
  EXPECT_NE(std::string::npos, run.out.find("job: SITE, product Field 2.1, surveyor Ann")) << run.out;
  EXPECT_NE(std::string::npos, run.out.find("units: distance USFEET, angles DDDMMSSS, pressure hPa"))
      << run.out;
  const std::vector<std::string> lines = run.Lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(
      "2011-03-04T10:22:01Z\tsurvey (direct)\t101\te_HVS 45.3015 90.003 25.125, rod "
      "1.8\tSTN1\tBS1\tTREE(HEIGHT=12)",
      lines[lines.size() - 2]);
  EXPECT_EQ("2011-03-04T10:30:00Z\tpoint stakeout\tD7\te_HV 10.3 90, rod 1.5, staked D7s\tSTN1\tBS1\t-",
            lines.back());
}

TEST(HistoryCommand, JsonGivesTheSameElements) {
  TempDir dir;
  dir.Write("job.jhx", kHistory);
  const exchange_test::TRun run = exchange_test::Run(dir.Path(), {"history", dir.Path("job.jhx"), "--json"});
  ASSERT_EQ(0, run.exitCode) << run.err;
  const nlohmann::json json = nlohmann::json::parse(run.out);
  EXPECT_EQ("IE_RESULT_OK", json["result"]);
  EXPECT_EQ(7, json["tables"]);
  ASSERT_EQ(1u, json["jobs"].size());
  EXPECT_EQ("Ann", json["jobs"][0]["surveyor"]);
  EXPECT_EQ("USFEET", json["units"][0]["distance"]);
  ASSERT_EQ(2u, json["elements"].size());
  const nlohmann::json& survey = json["elements"][0];
  EXPECT_EQ("101", survey["point"]);
  EXPECT_EQ("e_HVS", survey["observation"]["contents"]);
  EXPECT_EQ(45.3015, survey["observation"]["values"][0]);
  EXPECT_EQ(25.125, survey["observation"]["values"][2]);
  EXPECT_EQ(0, survey["units"]);
  EXPECT_EQ("STN1", survey["occupation"]["name"]);
  EXPECT_EQ(1000, survey["occupation"]["north"]);
  EXPECT_EQ("12", survey["codes"][0]["attributes"]["HEIGHT"]);
  EXPECT_EQ("oak", survey["codes"][0]["strings"][0]);
  const nlohmann::json& stakeout = json["elements"][1];
  EXPECT_EQ("point stakeout", stakeout["kind"]);
  EXPECT_EQ(2u, stakeout["observation"]["values"].size());
  EXPECT_EQ("D7s", stakeout["staked"]["name"]);
}

// A resection shows every shot with its known point, observation and the parts used, and the
// resection's results.
TEST(HistoryCommand, AResectionShowsItsShotsAndResults) {
  TempDir dir;
  dir.Write(
      "res.jhx",
      "<KelmoraJobHistory>" +
          Table("03/04/2011 10:21:00", "PointAdded",
                "<Station>Name=\"R1\" X=\"5\" Y=\"6\" Z=\"7\"</Station>") +
          Table("03/04/2011 10:22:00", "ResectionAdded",
                "<Elem>Name=\"K1\" X=\"1\" Y=\"2\" Z=\"3\" HA=\"10.3\" VA=\"90\" SD=\"20\" RHA=\"0.0001\" "
                "RSD=\"0.002\" RodHt=\"1.5\" Use=\"HVSD\"</Elem>"
                "<Elem>Name=\"K2\" HA=\"100\" VA=\"90\" SD=\"30\" Use=\"H---\"</Elem>"
                "<Params>GG=\"0.5\" SigN=\"0.01\" DimType=\"2D\" BSAngle=\"45.3\"</Params>") +
          "</KelmoraJobHistory>");
  exchange_test::TRun run = exchange_test::Run(dir.Path(), {"history", dir.Path("res.jhx")});
  ASSERT_EQ(0, run.exitCode) << run.err;
  EXPECT_EQ(
      "2011-03-04T10:22:00Z\tresection\tR1\t2 shots: K1 e_HVS 10.3 90 20, rod 1.5, uses HVSD; K2 e_HVS 100 "
      "90 "
      "30, rod 0, uses H---\tR1\t-\t-",
      run.Lines().back());
  run = exchange_test::Run(dir.Path(), {"history", dir.Path("res.jhx"), "--json"});
  ASSERT_EQ(0, run.exitCode) << run.err;
  const nlohmann::json element = nlohmann::json::parse(run.out)["elements"][0];
  ASSERT_EQ(2u, element["shots"].size());
  EXPECT_EQ("K1", element["shots"][0]["name"]);
  EXPECT_EQ(10.3, element["shots"][0]["observation"]["values"][0]);
  EXPECT_EQ(0.002, element["shots"][0]["residuals"]["values"][2]);
  EXPECT_EQ(3, element["shots"][0]["known"]["height"]);
  EXPECT_EQ("H---", element["shots"][1]["uses"]);
  EXPECT_EQ("2D", element["results"]["dimensions"]);
  EXPECT_EQ(45.3, element["results"]["backSightAngle"]);
  EXPECT_EQ(0.5, element["results"]["gg"]);
}

TEST(HistoryCommand, FilesThatCannotBeReadGiveTheCauseAndExitCodeOne) {
  TempDir dir;
  const struct {
    const char* file;
    std::string content;
    const char* message;
  } cases[] = {
      {"missing.jhx", "", "the file cannot be opened (IE_RESULT_NO_JOB_HISTORY, -15)"},
      {"other.jhx", "<Other/>", "no KelmoraJobHistory root element (IE_RESULT_BAD_FILE, -10)"},
      {"early.jhx",
       "<KelmoraJobHistory>" + Table("d", "RawTSAdded", "<Type>ERawMeasShotTsSideShot</Type>") +
           "</KelmoraJobHistory>",
       "table 1 (RawTSAdded) comes before any PointAdded table (IE_RESULT_BAD_FILE, -10)"},
  };
  for (const auto& c : cases) {
    if (!c.content.empty()) dir.Write(c.file, c.content);
    const exchange_test::TRun run = exchange_test::Run(dir.Path(), {"history", dir.Path(c.file)});
    EXPECT_EQ(1, run.exitCode) << c.file;
    EXPECT_NE(std::string::npos, run.err.find(c.message)) << run.err;
    EXPECT_EQ("", run.out) << c.file;
  }
  EXPECT_EQ(2, exchange_test::Run(dir.Path(), {"history"}).exitCode);
  EXPECT_EQ(2, exchange_test::Run(dir.Path(), {"history", "a", "b"}).exitCode);
}

TEST(HistoryCommand, ACutOffFileIsReadUpToTheCutWithAWarning) {
  TempDir dir;
  dir.Write("cut.jhx", kHistory.substr(0, kHistory.find("StakeoutAdded")));
  const exchange_test::TRun run = exchange_test::Run(dir.Path(), {"history", dir.Path("cut.jhx")});
  EXPECT_EQ(0, run.exitCode);
  EXPECT_NE(std::string::npos, run.err.find("warning: ")) << run.err;
  EXPECT_NE(std::string::npos, run.err.find("cut off or malformed at table 7")) << run.err;
  EXPECT_NE(std::string::npos, run.out.find("elements: 1 ")) << run.out;
}

}  // namespace
