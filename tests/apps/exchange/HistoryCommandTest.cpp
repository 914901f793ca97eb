// "exchange history": a job-history file read by the command-line host, as text and as JSON, and
// what a missing or damaged file gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ExchangeRun.h"
#include "support/TestSupport.h"

namespace {

// Builds one history table, ending with a newline. The content goes in unescaped, so callers pass
// markup and entity references exactly as they are to appear in the file.
std::string Table(const std::string& date, const std::string& type, const std::string& content) {
  return "<Table><Date>" + date + "</Date><Type>" + type + "</Type><Content>" + content +
         "</Content></Table>\n";
}

// Eight tables. The job, units, occupation and back-sight tables give the context; PointAdded
// gives point 101, which the following RawTSAdded survey is tied to. That survey and the two
// stakeouts become the three elements.
const std::string kHistory =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KelmoraJobHistory>\n" +
    Table("03/04/2011 10:20:30", "JobInfo",
          "<Job>Name=\"SITE\" Product=\"Field\" Version=\"2.1\" Author=\"Ann\"</Job>") +
    Table("03/04/2011 10:20:31", "JobUnits",
          "<U>Distance=\"US Feet\" Angles=\"Degrees\" Pressure=\"hPa\" Temperature=\"Celsius\"</U>") +
    Table("03/04/2011 10:21:00", "OccupationChanged",
          "<Station>Name=\"STN1\" X=\"1000\" Y=\"2000\" Z=\"100\"</Station>") +
    Table("03/04/2011 10:21:30", "BackSightChanged",
          "<Station>Name=\"BS1\" X=\"1100\" Y=\"2000\" Z=\"101\"</Station>"
          "<Params>BSAngleCalc=\"0.001\" BSAngleMeas=\"0.0015\"</Params>") +
    Table("03/04/2011 10:22:00", "PointAdded",
          "<Station>Name=\"101\" X=\"1010.5\" Y=\"2020.25\" "
          "Z=\"99.5\"</Station><Codes><Code><Params>Name=\"TREE\" "
          "String=\"oak\" Ctrl1=\"ST\"</Params><Attrib><Params>Name=\"HEIGHT\" "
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
    Table("03/04/2011 10:40:00", "StakeoutAdded",
          "<StakeType>Line</StakeType><Params>Shot=\"e_HVS\" X=\"20\" Y=\"90\" Z=\"5\" RodHt=\"1.5\"</Params>"
          "<StakePts><Pt>PtAddInfo=\"Design\" Name=\"L1\" X=\"10\" Y=\"20\" Z=\"30\"</Pt>"
          "<Pt>PtAddInfo=\"End\" Name=\"L2\" X=\"11\" Y=\"21\" Z=\"31\"</Pt>"
          "<Pt>PtAddInfo=\"Stk\" Name=\"L1s\" X=\"10.5\" Y=\"20\" Z=\"30\"</Pt></StakePts>"
          "<Ptl>X=\"10.4\" Y=\"20.1\" Z=\"30\"</Ptl>") +
    "</KelmoraJobHistory>\n";

// The text shows every record with its coordinates, angles and codes: the surveyed point where
// it lies, the back sight with its two angles, codes with their strings and control codes, and a
// line stakeout's end point and point-to-line reference.
TEST(HistoryCommand, PrintsTheRecordsAndOneLinePerElement) {
  TempDir dir;
  dir.Write("job.jhx", kHistory);
  const exchange_test::TRun run = exchange_test::Run(dir.Path(), {"history", dir.Path("job.jhx")});
  ASSERT_EQ(0, run.exitCode) << run.err;
  EXPECT_EQ("", run.err);
  const std::vector<std::string> lines = run.Lines();
  ASSERT_EQ(11u, lines.size()) << run.out;
  // The JobInfo table gives no temperature, pressure or instrument height, so each is printed as
  // 0.
  EXPECT_EQ("job: SITE, product Field 2.1, surveyor Ann, temperature 0, pressure 0, instrument height 0",
            lines[3]);
  // "US Feet" and "Degrees" are shown as the keywords USFEET and DDDMMSSS; pressure and
  // temperature keep the file's text.
  EXPECT_EQ("units: distance USFEET, angles DDDMMSSS, pressure hPa, temperature Celsius", lines[4]);
  EXPECT_EQ("occupation: STN1 (1000, 2000, 100)", lines[5]);
  const std::string backSight = "BS1 (1100, 2000, 101), calculated 0.001, measured 0.0015";
  EXPECT_EQ("back sight: " + backSight, lines[6]);
  EXPECT_EQ(
      "elements: 3 (time, kind, point (north, east, height), observation, occupation, back sight, codes)",
      lines[7]);
  // Each element line ends with the occupation and back sight current when it was recorded, then
  // its codes, or "-" when it has none.
  const std::string context = "\tSTN1 (1000, 2000, 100)\t" + backSight + "\t";
  // The file's date 03/04/2011 is read month first and printed as 2011-03-04T…Z. The survey takes
  // its point from the preceding PointAdded table.
  EXPECT_EQ(
      "2011-03-04T10:22:01Z\tsurvey (direct)\t101 (1010.5, 2020.25, 99.5)\te_HVS 45.3015 90.003 25.125, rod "
      "1.8" +
          context + "TREE \"oak\" ctrl1=ST (HEIGHT=12)",
      lines[8]);
  // A point stakeout's position is the design point D7; the staked point D7s is appended to the
  // observation field.
  EXPECT_EQ(
      "2011-03-04T10:30:00Z\tpoint stakeout\tD7 (1, 2, 3)\te_HV 10.3 90, rod 1.5, staked D7s (1.01, 2, 3)" +
          context + "-",
      lines[9]);
  // A line stakeout adds the line end L2 from the "End" point and the point-to-line reference from
  // the Ptl element.
  EXPECT_EQ(
      "2011-03-04T10:40:00Z\tline stakeout\tL1 (10, 20, 30)\te_HVS 20 90 5, rod 1.5, staked L1s (10.5, 20, "
      "30), "
      "line end L2 (11, 21, 31), reference (10.4, 20.1, 30)" +
          context + "-",
      lines[10]);
}

TEST(HistoryCommand, JsonGivesEveryValueRead) {
  TempDir dir;
  dir.Write("job.jhx", kHistory);
  const exchange_test::TRun run = exchange_test::Run(dir.Path(), {"history", dir.Path("job.jhx"), "--json"});
  ASSERT_EQ(0, run.exitCode) << run.err;
  const nlohmann::json json = nlohmann::json::parse(run.out);
  EXPECT_EQ("IE_RESULT_OK", json["result"]);
  // "tables" counts every table read, eight here, not only the three that became elements.
  EXPECT_EQ(8, json["tables"]);
  ASSERT_EQ(1u, json["jobs"].size());
  EXPECT_EQ("Ann", json["jobs"][0]["surveyor"]);
  EXPECT_EQ("USFEET", json["units"][0]["distance"]);
  // The back sight is built once and compared both at top level and inside the survey element.
  const nlohmann::json backSight = {
      {"name", "BS1"},          {"north", 1100}, {"east", 2000}, {"height", 101}, {"calculatedAngle", 0.001},
      {"measuredAngle", 0.0015}};
  EXPECT_EQ(nlohmann::json::array({backSight}), json["backSights"]);
  EXPECT_EQ(nlohmann::json::parse(R"([{"name": "STN1", "north": 1000, "east": 2000, "height": 100}])"),
            json["occupations"]);
  ASSERT_EQ(3u, json["elements"].size());
  const nlohmann::json& survey = json["elements"][0];
  EXPECT_EQ("101", survey["point"]);
  EXPECT_EQ(nlohmann::json::parse(R"({"north": 1010.5, "east": 2020.25, "height": 99.5})"),
            survey["position"]);
  EXPECT_EQ("e_HVS", survey["observation"]["contents"]);
  // Observation values stay numbers, not text.
  EXPECT_EQ(45.3015, survey["observation"]["values"][0]);
  EXPECT_EQ(25.125, survey["observation"]["values"][2]);
  EXPECT_EQ(0, survey["units"]);
  EXPECT_EQ("STN1", survey["occupation"]["name"]);
  EXPECT_EQ(1000, survey["occupation"]["north"]);
  EXPECT_EQ(backSight, survey["backSight"]);
  const nlohmann::json& code = survey["codes"][0];
  EXPECT_EQ("12", code["attributes"]["HEIGHT"]);
  EXPECT_EQ("oak", code["strings"][0]);
  EXPECT_EQ("ST", code["control1"]);
  // A control code the file does not give is an empty string, not null.
  EXPECT_EQ("", code["control2"]);
  const nlohmann::json& stakeout = json["elements"][1];
  EXPECT_EQ("point stakeout", stakeout["kind"]);
  // The e_HV shot gives X and Y only, so the point stakeout has two observation values.
  EXPECT_EQ(2u, stakeout["observation"]["values"].size());
  EXPECT_EQ("D7s", stakeout["staked"]["name"]);
  EXPECT_EQ(1, stakeout["position"]["north"]);
  // Members that only a line stakeout has are null for a point stakeout, not left out.
  EXPECT_TRUE(stakeout["lineEnd"].is_null());
  EXPECT_TRUE(stakeout["reference"].is_null());
  const nlohmann::json& line = json["elements"][2];
  EXPECT_EQ("line stakeout", line["kind"]);
  EXPECT_EQ(nlohmann::json::parse(R"({"name": "L2", "north": 11, "east": 21, "height": 31})"),
            line["lineEnd"]);
  EXPECT_EQ(nlohmann::json::parse(R"({"north": 10.4, "east": 20.1, "height": 30})"), line["reference"]);
  EXPECT_EQ("L1", line["design"]["name"]);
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
  // The resection is the last line of the text output.
  exchange_test::TRun run = exchange_test::Run(dir.Path(), {"history", dir.Path("res.jhx")});
  ASSERT_EQ(0, run.exitCode) << run.err;
  // K2 gives no coordinates, rod height or residuals, so each is shown as 0; the residual 0.0001
  // prints as 1e-04. Position and occupation are both R1 from the PointAdded table; there is no
  // back sight and no code, hence the two "-".
  EXPECT_EQ(
      "2011-03-04T10:22:00Z\tresection\tR1 (5, 6, 7)\t2 shots: K1 (1, 2, 3) e_HVS 10.3 90 20, rod 1.5, "
      "residuals "
      "1e-04 0 0.002, uses HVSD; K2 (0, 0, 0) e_HVS 100 90 30, rod 0, residuals 0 0 0, uses H---; results "
      "2D, "
      "back-sight angle 45.3, sigma north 0.01 east 0 up 0 back sight 0, GG 0.5\tR1 (5, 6, 7)\t-\t-",
      run.Lines().back());
  run = exchange_test::Run(dir.Path(), {"history", dir.Path("res.jhx"), "--json"});
  ASSERT_EQ(0, run.exitCode) << run.err;
  const nlohmann::json element = nlohmann::json::parse(run.out)["elements"][0];
  // Each Elem becomes one shot with its name, observation, residuals, known point and uses.
  ASSERT_EQ(2u, element["shots"].size());
  EXPECT_EQ("K1", element["shots"][0]["name"]);
  EXPECT_EQ(10.3, element["shots"][0]["observation"]["values"][0]);
  EXPECT_EQ(0.002, element["shots"][0]["residuals"]["values"][2]);
  EXPECT_EQ(3, element["shots"][0]["known"]["height"]);
  EXPECT_EQ("H---", element["shots"][1]["uses"]);
  EXPECT_EQ("2D", element["results"]["dimensions"]);
  EXPECT_EQ(45.3, element["results"]["backSightAngle"]);
  EXPECT_EQ(0.5, element["results"]["gg"]);
  EXPECT_EQ(7, element["position"]["height"]);
}

// Names and texts with tabs, line breaks and other control characters are escaped in the text, so
// that each element keeps one line of seven fields; JSON escapes them itself.
TEST(HistoryCommand, TabsAndLineBreaksInNamesAreEscapedInText) {
  // Each name as the XML text spells it, and the escaped form the text output must show for it.
  const struct {
    const char* inFile;  // as XML writes it
    const char* shown;
  } cases[] = {
      {"a&#9;b", "a\\tb"},       {"a&#10;b", "a\\nb"},         {"a&#13;b", "a\\rb"},
      {"a\\b", "a\\\\b"},        {"a&#x2028;b", "a\\u2028b"},  {"a&#x85;b", "a\\u0085b"},
      {"a&#x7F;b", "a\\u007Fb"}, {"plain name", "plain name"},
  };
  // Each case adds a point whose station name and code string both hold the case's text, followed
  // by a survey so that the point becomes an element.
  std::string tables;
  for (const auto& c : cases)
    tables += Table("03/04/2011 10:22:00", "PointAdded",
                    std::string("<Station>Name=\"") + c.inFile +
                        "\" X=\"1\" Y=\"2\" Z=\"3\"</Station>"
                        "<Codes><Code><Params>Name=\"C\" String=\"" +
                        c.inFile + "\"</Params></Code></Codes>") +
              Table("03/04/2011 10:22:01", "RawTSAdded",
                    "<Type>ERawMeasShotTsSideShot</Type><Data>Shot=\"e_HVS\"</Data>");
  TempDir dir;
  // The job name holds a tab as well, to check the job line's escaping.
  dir.Write("names.jhx", "<KelmoraJobHistory>" +
                             Table("03/04/2011 10:20:30", "JobInfo", "<Job>Name=\"SITE&#9;2\"</Job>") +
                             tables + "</KelmoraJobHistory>");
  const exchange_test::TRun run = exchange_test::Run(dir.Path(), {"history", dir.Path("names.jhx")});
  ASSERT_EQ(0, run.exitCode) << run.err;
  const std::vector<std::string> lines = run.Lines();
  const size_t count = sizeof cases / sizeof cases[0];
  ASSERT_EQ(5 + count, lines.size()) << run.out;
  EXPECT_EQ(0u, lines[3].find("job: SITE\\t2, ")) << lines[3];
  for (size_t i = 0; i < count; ++i) {
    const std::string& line = lines[5 + i];
    // Six tabs mean seven fields: no escaped character may add a field or split the line.
    EXPECT_EQ(6, std::count(line.begin(), line.end(), '\t')) << line;
    EXPECT_NE(std::string::npos, line.find(std::string("\t") + cases[i].shown + " (1, 2, 3)\t")) << line;
    EXPECT_NE(std::string::npos, line.find(std::string("\tC \"") + cases[i].shown + "\"")) << line;
  }
  const exchange_test::TRun json =
      exchange_test::Run(dir.Path(), {"history", dir.Path("names.jhx"), "--json"});
  ASSERT_EQ(0, json.exitCode) << json.err;
  // JSON carries the raw tab, since its own escaping handles it.
  EXPECT_EQ("a\tb", nlohmann::json::parse(json.out)["elements"][0]["point"]);
}

// A survey or resection before any point table is skipped and named when a later one is read.
TEST(HistoryCommand, ASurveyBeforeAnyPointIsNamedInAWarning) {
  // The same survey table is placed both before and after the PointAdded table.
  const std::string survey = Table("03/04/2011 10:22:01", "RawTSAdded",
                                   "<Type>ERawMeasShotTsSideShot</Type><Data>Shot=\"e_HVS\"</Data>");
  TempDir dir;
  dir.Write("early.jhx", "<KelmoraJobHistory>" + survey +
                             Table("03/04/2011 10:22:00", "PointAdded", "<Station>Name=\"P1\"</Station>") +
                             survey + "</KelmoraJobHistory>");
  const exchange_test::TRun run = exchange_test::Run(dir.Path(), {"history", dir.Path("early.jhx")});
  ASSERT_EQ(0, run.exitCode) << run.err;
  // The earlier survey is skipped and named by its record number. Only the later one becomes an
  // element, and the exit code stays 0.
  EXPECT_EQ("warning: " + dir.Path("early.jhx") +
                ": 1 survey record before any PointAdded table skipped (record 1)\n",
            run.err);
  EXPECT_NE(std::string::npos, run.out.find("elements: 1 ")) << run.out;
}

// Files that cannot be read exit with 1, write nothing to standard output and give the cause with
// its result code.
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
    // missing.jhx is never written, since its content is empty.
    if (!c.content.empty()) dir.Write(c.file, c.content);
    const exchange_test::TRun run = exchange_test::Run(dir.Path(), {"history", dir.Path(c.file)});
    EXPECT_EQ(1, run.exitCode) << c.file;
    EXPECT_NE(std::string::npos, run.err.find(c.message)) << run.err;
    EXPECT_EQ("", run.out) << c.file;
  }
  // No path, or two paths, is a usage error with exit code 2 rather than a read failure.
  EXPECT_EQ(2, exchange_test::Run(dir.Path(), {"history"}).exitCode);
  EXPECT_EQ(2, exchange_test::Run(dir.Path(), {"history", "a", "b"}).exitCode);
}

TEST(HistoryCommand, ACutOffFileIsReadUpToTheCutWithAWarning) {
  TempDir dir;
  // The file is cut at the first "StakeoutAdded", inside table 7. The first six tables are still
  // read, leaving only the survey element, with exit code 0 and a warning naming the table.
  dir.Write("cut.jhx", kHistory.substr(0, kHistory.find("StakeoutAdded")));
  const exchange_test::TRun run = exchange_test::Run(dir.Path(), {"history", dir.Path("cut.jhx")});
  EXPECT_EQ(0, run.exitCode);
  EXPECT_NE(std::string::npos, run.err.find("warning: ")) << run.err;
  EXPECT_NE(std::string::npos, run.err.find("cut off or malformed at table 7")) << run.err;
  EXPECT_NE(std::string::npos, run.out.find("elements: 1 ")) << run.out;
}

}  // namespace
