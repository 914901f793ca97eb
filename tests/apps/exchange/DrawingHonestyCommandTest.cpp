// The host on drawings where it used to say less than it did: a chord tolerance of 0 for an output
// without arcs, the extent of arcs, the file a surface warning names, the drawings of a folder
// that --from DWG reads, and what the DWG row of the formats listing reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ExchangeRun.h"
#include "support/DxfWriter.h"
#include "support/TestSupport.h"

namespace {

using exchange_test::TRun;

class DrawingHonesty : public testing::Test {
 protected:
  DrawingHonesty() : m_strSample(std::string(EXCHCORE_SAMPLE_DIR) + "/site.dxf") {}
  TRun Run(const std::vector<std::string>& args) { return exchange_test::Run(m_dir.Path(), args); }

  std::string m_strSample;
  TempDir m_dir;
};

TEST_F(DrawingHonesty, AChordToleranceOfZeroIsRefusedForAnOutputWithoutArcs) {
  const TRun run = Run(
      {"convert", m_strSample, m_dir.Path("shp"), "--from", "DWG", "--to", "SHP", "--chord-tolerance", "0", "-q"});
  EXPECT_EQ(2, run.exitCode) << run.err;
  EXPECT_NE(std::string::npos, run.err.find("cannot hold them")) << run.err;
  // The largest curve of the sample is the bulged segment of radius 20 m: 20 (1 - cos(pi / 1024)).
  EXPECT_NE(std::string::npos, run.err.find("the smallest useful tolerance is 9.41e-05 m")) << run.err;
  EXPECT_FALSE(m_dir.Exists("shp/Import dataset_POLYLINES.shp"));
  // A tolerance above 0 converts.
  EXPECT_EQ(0, Run({"convert", m_strSample, m_dir.Path("shp"), "--from", "DWG", "--to", "SHP", "--chord-tolerance",
                    "0.0001", "-q"})
                   .exitCode);
}

TEST_F(DrawingHonesty, TheExtentCountsArcsByWhereTheyRun) {
  dxf_writer::CDxf d;
  d.Header("AC1015", nullptr, 6).Section("ENTITIES");
  // A lower half circle about (10, 10) of radius 10: east 0 to 20, north 0 to 10.
  d(0, "ARC")(8, "0").Point(10, 10, 10, 0)(40, 10.0)(50, 180.0)(51, 360.0);
  d.EndSection().End();
  m_dir.Write("arc.dxf", d.Ascii());
  const TRun run = Run({"info", m_dir.Path("arc.dxf"), "--from", "DWG", "--json"});
  ASSERT_EQ(0, run.exitCode) << run.err;
  const nlohmann::json extent = nlohmann::json::parse(run.out)["extent"];
  EXPECT_NEAR(0.0, extent["east"]["min"].get<double>(), 1e-9);
  EXPECT_NEAR(20.0, extent["east"]["max"].get<double>(), 1e-9);
  EXPECT_NEAR(0.0, extent["north"]["min"].get<double>(), 1e-9);
  EXPECT_NEAR(10.0, extent["north"]["max"].get<double>(), 1e-9);
}

TEST_F(DrawingHonesty, TheSurfaceWarningNamesTheInputFile) {
  const TRun run = Run({"convert", m_strSample, m_dir.Path("shp"), "--from", "DWG", "--to", "SHP", "-q"});
  ASSERT_EQ(0, run.exitCode) << run.err;
  EXPECT_NE(std::string::npos, run.err.find("site.dxf: 1 surface of 3 triangles not written")) << run.err;
}

TEST_F(DrawingHonesty, AFolderListsTheDrawingsThatDwgReads) {
  std::filesystem::create_directory(m_dir.Path("plans"));
  std::filesystem::copy_file(m_strSample, m_dir.Path("plans/site.dxf"));
  m_dir.Write("plans/notes.txt", "not a drawing\n");
  const TRun run = Run({"info", m_dir.Path("plans"), "--from", "DWG"});
  EXPECT_EQ(0, run.exitCode) << run.err;
  EXPECT_NE(std::string::npos, run.out.find("1 set")) << run.out;
  EXPECT_NE(std::string::npos, run.out.find("  site.dxf: ")) << run.out;
}

TEST_F(DrawingHonesty, TheFormatsListingSaysTheDwgRowReadsDxfOnly) {
  const TRun text = Run({"formats", "--installed"});
  ASSERT_EQ(0, text.exitCode) << text.err;
  bool dwg = false;
  for (const std::string& line : text.Lines()) {
    if (line.find("\tDWG\t") == std::string::npos) continue;
    dwg = true;
    EXPECT_NE(std::string::npos, line.find("\treads DXF drawings only")) << line;
  }
  EXPECT_TRUE(dwg) << text.out;
  const TRun json = Run({"formats", "--installed", "--json"});
  ASSERT_EQ(0, json.exitCode) << json.err;
  for (const nlohmann::json& format : nlohmann::json::parse(json.out)) {
    if (format["title"] == "DWG")
      EXPECT_NE(std::string::npos, format["note"].get<std::string>().find("DXF drawings only"));
    else
      EXPECT_TRUE(format["note"].is_null()) << format["title"];
  }
}

}  // namespace
