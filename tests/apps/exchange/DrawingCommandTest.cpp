// The host on the bundled sample drawing: what info reports of layers, arcs and surfaces, the hint
// for .dxf files, and convert to shapefiles with arcs as polylines, surfaces named as unwritten and
// a set per layer.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ExchangeRun.h"
#include "support/TestSupport.h"

namespace {

using exchange_test::TRun;

// Each test gets its own TempDir, passed to every run, so sets written by one test never meet
// another's.
class DrawingCommand : public testing::Test {
 protected:
  DrawingCommand() : m_strSample(std::string(EXCHCORE_SAMPLE_DIR) + "/site.dxf") {}
  TRun Run(const std::vector<std::string>& args) { return exchange_test::Run(m_dir.Path(), args); }
  // Runs info with --json --objects plus any extra arguments and expects success; parse throws on
  // text that is not JSON, which fails the test.
  nlohmann::json Json(const std::string& path, const std::vector<std::string>& more = {}) {
    std::vector<std::string> args = {"info", path, "--json", "--objects"};
    args.insert(args.end(), more.begin(), more.end());
    const TRun run = Run(args);
    EXPECT_EQ(0, run.exitCode) << run.err;
    return nlohmann::json::parse(run.out);
  }

  std::string m_strSample;
  TempDir m_dir;
};

TEST_F(DrawingCommand, InfoListsLayersArcsAndSurfaces) {
  // --from DWG is needed here, because a .dxf file is refused when only its extension names the
  // format, as the next test shows.
  const TRun run = Run({"info", m_strSample, "--from", "DWG"});
  ASSERT_EQ(0, run.exitCode) << run.err;
  for (const char* line :
       {"  BOUNDARY (colour #FF0000, visible)", "  OLD (colour #FFFF00, hidden)",
        "  NOTES (colour #000000, hidden)",
        "16 objects (IE_ARC 4, IE_DESIGN_POINT 8, IE_POLYLINE 3, IE_SURFACE 1 with 3 triangles)"})
    EXPECT_NE(std::string::npos, run.out.find(line)) << line << "\n" << run.out;
  // The skipped TEXT entity is reported on stderr while info still succeeds.
  EXPECT_NE(std::string::npos, run.err.find("1 TEXT entities skipped")) << run.err;

  const nlohmann::json json = Json(m_strSample, {"--from", "DWG"});
  // These indexes rely on the order in which info lists the sample's layers.
  EXPECT_EQ("#FF0000", json["layers"][1]["colour"]);
  EXPECT_EQ(false, json["layers"][6]["visible"]);
  const nlohmann::json& dataset = json["datasets"][0];
  ASSERT_EQ(1u, dataset["surfaces"].size());
  EXPECT_EQ(3, dataset["surfaces"][0]["triangles"]);
  EXPECT_EQ(3u, dataset["surfaces"][0]["corners"].size());
  // arc looks for the ROAD arc, whose first station is its centre (90, 40); bulge looks for any
  // station with a nonzero bulge.
  bool arc = false, bulge = false;
  for (const nlohmann::json& object : dataset["objects"]) {
    if (object["kind"] == "IE_ARC" && object["layer"] == "ROAD") {
      arc = true;
      EXPECT_EQ(10, object["arc"]["radius"]);
      EXPECT_EQ(0, object["arc"]["startAngle"]);
      EXPECT_EQ(180, object["arc"]["endAngle"]);
      EXPECT_EQ(40, object["stations"][0]["north"]);
      EXPECT_EQ(90, object["stations"][0]["east"]);
    }
    for (const nlohmann::json& station : object["stations"]) bulge = bulge || station["bulge"] != 0;
  }
  EXPECT_TRUE(arc);
  EXPECT_TRUE(bulge);
}

TEST_F(DrawingCommand, ADxfFileByItsExtensionIsPointedToTheDrawingFormat) {
  const TRun run = Run({"info", m_strSample});
  EXPECT_NE(0, run.exitCode);
  EXPECT_NE(std::string::npos, run.err.find("--from DWG reads DXF files")) << run.err;
}

TEST_F(DrawingCommand, ConvertWritesArcsAsPolylinesAndNamesTheSurfaces) {
  const TRun run = Run({"convert", m_strSample, m_dir.Path("shp"), "--from", "DWG", "--to", "SHP", "-q"});
  ASSERT_EQ(0, run.exitCode) << run.err;
  EXPECT_NE(std::string::npos, run.err.find("1 surface of 3 triangles not written: SHP holds no surfaces"))
      << run.err;
  // The dataset's polylines and arcs land in one set, named after the dataset with a _POLYLINES
  // suffix.
  const nlohmann::json lines = Json(m_dir.Path("shp/Import dataset_POLYLINES.shp"));
  const nlohmann::json& objects = lines["datasets"][0]["objects"];
  // Seven objects: the 4 arcs plus the 3 polylines that info counted in the drawing.
  ASSERT_EQ(7u, objects.size());
  // The half circle about (90, 40) of radius 10 within 1 cm.
  bool halfCircle = false;
  for (const nlohmann::json& object : objects) {
    const nlohmann::json& stations = object["stations"];
    // The arc from angle 0 starts at (90 + 10, 40) = (100, 40), and the 20-station minimum picks
    // the arc as approximated by many points.
    if (stations.size() < 20 || stations[0]["east"] != 100 || stations[0]["north"] != 40) continue;
    halfCircle = true;
    for (const nlohmann::json& s : stations) {
      EXPECT_NEAR(10.0, std::hypot(s["east"].get<double>() - 90, s["north"].get<double>() - 40), 1e-6);
      // Written arcs are chains of straight segments, with no bulge left.
      EXPECT_EQ(0, s["bulge"]);
    }
  }
  EXPECT_TRUE(halfCircle);
}

TEST_F(DrawingCommand, SplitByLayerWritesASetPerLayer) {
  const TRun run = Run({"convert", m_strSample, m_dir.Path("layers"), "--from", "DWG", "--to", "SHP",
                        "--split-by-layer", "-q"});
  ASSERT_EQ(0, run.exitCode) << run.err;
  // A layer's points go to their own set with a _POINTS suffix, as TREES_POINTS shows.
  for (const char* set : {"BOUNDARY.shp", "ROAD.shp", "SURVEY.shp", "OLD.shp", "TREES_POINTS.shp"})
    EXPECT_TRUE(m_dir.Exists(std::string("layers/") + set)) << set;
  EXPECT_EQ(3u, Json(m_dir.Path("layers/ROAD.shp"))["datasets"][0]["objects"].size());
}

TEST_F(DrawingCommand, TheChordToleranceIsMetresNotBelowZero) {
  // A negative value, non-numeric text and NaN are each refused with exit code 2 and a message
  // naming the option.
  for (const char* bad : {"-1", "abc", "nan"}) {
    const TRun run = Run(
        {"convert", m_strSample, m_dir.Path("x"), "--from", "DWG", "--to", "SHP", "--chord-tolerance", bad});
    EXPECT_EQ(2, run.exitCode) << bad;
    EXPECT_NE(std::string::npos, run.err.find("--chord-tolerance")) << run.err;
  }
}

}  // namespace
