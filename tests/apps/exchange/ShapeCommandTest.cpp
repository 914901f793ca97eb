// The host on shapefile sets as people run it: existing output, files the shapefile library cannot
// open, and the unit options, each checked on the built program with copies of the bundled sample.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ExchangeRun.h"
#include "support/TestSupport.h"

namespace {

using exchange_test::TRun;

class ShapeCommand : public testing::Test {
 protected:
  // Copies the bundled set of that kind (site_POINTS and so on) into the test's folder.
  std::string CopySample(const std::string& kind) {
    const std::string base = "site_" + kind;
    for (const char* extension : {".shp", ".shx", ".dbf", ".prj", ".cpg", ".clf"})
      std::filesystem::copy_file(std::string(EXCHCORE_SAMPLE_DIR) + "/" + base + extension,
                                 m_dir.Path(base + extension));
    return m_dir.Path(base + ".shp");
  }
  TRun Run(const std::vector<std::string>& args) { return exchange_test::Run(m_dir.Path(), args); }

  TempDir m_dir;
};

TEST_F(ShapeCommand, AnExistingOutputWithoutOverwriteIsAnErrorThatSaysWhatToDo) {
  const std::string input = CopySample("POINTS");
  const TRun first = Run({"convert", input, m_dir.Path("converted"), "--to", "SHP"});
  ASSERT_EQ(0, first.exitCode) << first.err;
  const std::string shp = m_dir.Path("converted/site.shp");
  const auto written = std::filesystem::last_write_time(shp);

  // No terminal to ask on: nothing is replaced, and the message says how to replace it.
  TRun run = Run({"convert", input, m_dir.Path("converted"), "--to", "SHP"});
  EXPECT_EQ(1, run.exitCode);
  EXPECT_EQ("error: " + shp + " exists; use --overwrite to replace it (IE_RESULT_NOTHING_DONE, -1)\n",
            run.err);
  EXPECT_EQ(written, std::filesystem::last_write_time(shp));

  run = Run({"convert", input, m_dir.Path("converted"), "--to", "SHP", "--overwrite"});
  EXPECT_EQ(0, run.exitCode) << run.err;
  EXPECT_EQ("", run.err);
}

TEST_F(ShapeCommand, AMissingIndexFileIsNamedWithoutTheLibrarysSettings) {
  const std::string input = CopySample("POINTS");
  std::filesystem::remove(m_dir.Path("site_POINTS.shx"));
  const TRun run = Run({"info", input});
  EXPECT_EQ(1, run.exitCode);
  EXPECT_EQ(std::string::npos, run.err.find("SHAPE_RESTORE_SHX")) << run.err;
  EXPECT_EQ(std::string::npos, run.err.find("config")) << run.err;
  EXPECT_NE(std::string::npos, run.err.find("the shape index " + m_dir.Path("site_POINTS") +
                                            ".shx is missing or cannot be opened"))
      << run.err;
}

// --input-units says what INPUT's coordinates are in, whatever the .prj says (--units is its
// older name); --job-units is the unit the output is written in.
TEST_F(ShapeCommand, InputUnitsOverrideTheProjectionFileAndJobUnitsWriteTheOutput) {
  const std::string input = CopySample("POINTS");
  const auto firstNorth = [&](const std::vector<std::string>& options) {
    std::vector<std::string> args = {"info", input, "--json"};
    args.insert(args.end(), options.begin(), options.end());
    const TRun run = Run(args);
    EXPECT_EQ(0, run.exitCode) << run.err;
    return nlohmann::json::parse(run.out)["datasets"][0]["objects"][0]["stations"][0]["x"].get<double>();
  };
  const double metres = firstNorth({});
  const double usFeet = 1200.0 / 3937.0;
  EXPECT_DOUBLE_EQ(metres * usFeet, firstNorth({"--input-units", "USFEET"}));
  EXPECT_DOUBLE_EQ(metres * usFeet, firstNorth({"--units", "USFEET"}));

  // Written in US feet, read back as US feet by the .prj written with it: the same metres.
  TRun run = Run({"convert", input, m_dir.Path("feet"), "--to", "SHP", "--job-units", "USFEET"});
  ASSERT_EQ(0, run.exitCode) << run.err;
  const std::string feet = m_dir.Path("feet/site.shp");
  run = Run({"info", feet, "--json", "--input-units", "METERS"});
  const double rawFeet = nlohmann::json::parse(run.out)["datasets"][0]["objects"][0]["stations"][0]["x"];
  EXPECT_NEAR(metres / usFeet, rawFeet, 1e-6);
}

}  // namespace
