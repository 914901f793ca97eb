// A round trip through the host: each bundled sample set converted into a new folder and read
// back must describe the same model (coordinates to the last bit, names, codes, attribute values,
// coordinate system), apart from where its photos now lie and the orientation of an area the
// sample stores counter-clockwise; a set converted again comes back exactly. Closed shapes leave
// as rings, which GDAL, where installed, reads without complaint.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ExchangeRun.h"
#include "support/TestSupport.h"

namespace {

nlohmann::json Info(const TempDir& dir, const std::string& path) {
  const exchange_test::TRun run = exchange_test::Run(dir.Path(), {"info", path, "--json", "--objects"});
  EXPECT_EQ(0, run.exitCode) << run.err;
  nlohmann::json model = nlohmann::json::parse(run.out);
  // The file read is another one, by name.
  model.erase("file");
  return model;
}

// The photo file names differ by folder only; keep the file's own name.
void StripPhotoFolders(nlohmann::json& model) {
  for (auto& dataset : model["datasets"])
    for (auto& object : dataset["objects"])
      for (auto& note : object["photoNotes"]) {
        const std::string file = note["file"];
        note["file"] = file.substr(file.find_last_of("/\\") + 1);
      }
}

exchange_test::TRun Convert(const TempDir& dir, const std::string& input, const std::string& output) {
  return exchange_test::Run(dir.Path(), {"convert", input, output, "--to", "SHP", "--code-desc", "-q"});
}

TEST(ShapeRoundTrip, SampleSetsComeBackUnchanged) {
  for (const char* kind : {"POINTS", "POLYLINES", "POLYGONS"}) {
    SCOPED_TRACE(kind);
    TempDir dir;
    const std::string input = std::string(EXCHCORE_SAMPLE_DIR) + "/site_" + kind + ".shp";
    const exchange_test::TRun run = Convert(dir, input, dir.Path("converted"));
    ASSERT_EQ(0, run.exitCode) << run.err;
    nlohmann::json before = Info(dir, input);
    nlohmann::json after = Info(dir, dir.Path("converted/site.shp"));
    ASSERT_FALSE(before["datasets"][0]["objects"].empty());
    StripPhotoFolders(before);
    StripPhotoFolders(after);
    if (std::string(kind) == "POLYGONS") {
      // The sample's shed was written, as older exports wrote rings, unclosed and counter-clockwise:
      // it reads as a closed area and leaves clockwise, from the same first vertex.
      nlohmann::json& shed = before["datasets"][0]["objects"][0];
      EXPECT_EQ(true, shed["closed"]);
      nlohmann::json& stations = shed["stations"];
      ASSERT_EQ(4u, stations.size());
      std::reverse(stations.begin() + 1, stations.end());
    }
    EXPECT_EQ(before, after) << "\nbefore: " << before.dump(1) << "\nafter: " << after.dump(1);

    ASSERT_EQ(0, Convert(dir, dir.Path("converted/site.shp"), dir.Path("again")).exitCode);
    nlohmann::json again = Info(dir, dir.Path("again/site.shp"));
    StripPhotoFolders(again);
    EXPECT_EQ(after, again) << "\nafter: " << after.dump(1) << "\nagain: " << again.dump(1);
  }
}

// The vertices of the first record of a polyline or polygon shapefile: east, north.
std::vector<std::pair<double, double>> FirstRecordVertices(const std::string& shp) {
  const std::string bytes = exchange_test::Slurp(shp);
  std::vector<std::pair<double, double>> vertices;
  // File header 100 bytes, record header 8, shape type 4 and box 32: then parts and points.
  const size_t counts = 100 + 8 + 4 + 32;
  if (bytes.size() < counts + 8) return vertices;
  int32_t parts = 0, points = 0;
  std::memcpy(&parts, bytes.data() + counts, 4);
  std::memcpy(&points, bytes.data() + counts + 4, 4);
  const size_t first = counts + 8 + 4 * static_cast<size_t>(parts);
  if (points < 0 || bytes.size() < first + 16 * static_cast<size_t>(points)) return vertices;
  for (int32_t i = 0; i < points; ++i) {
    double xy[2];
    std::memcpy(xy, bytes.data() + first + 16 * static_cast<size_t>(i), sizeof xy);
    vertices.emplace_back(xy[0], xy[1]);
  }
  return vertices;
}

// A closed polyline of a drawing whose closing segment is a half circle: its shapefile line runs
// along the arc back to its first vertex, and reads back as a closed line of the vertices before.
TEST(ShapeRoundTrip, ClosedDrawingPolylineLeavesAsARing) {
  TempDir dir;
  const std::string dxf =
      dir.Write("closed.dxf",
                "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\n0\n90\n3\n70\n1\n"
                "10\n0\n20\n0\n10\n10\n20\n0\n10\n10\n20\n10\n42\n1\n0\nENDSEC\n0\nEOF\n");
  const exchange_test::TRun run =
      exchange_test::Run(dir.Path(), {"convert", dxf, dir.Path("closed.shp"), "--from", "DWG", "--to", "SHP", "-q"});
  ASSERT_EQ(0, run.exitCode) << run.err;
  const std::vector<std::pair<double, double>> vertices = FirstRecordVertices(dir.Path("closed.shp"));
  ASSERT_GT(vertices.size(), 5u);
  EXPECT_EQ(vertices.front(), vertices.back());
  // The closing half circle about (5, 5) from (10, 10) back to (0, 0).
  for (size_t i = 2; i < vertices.size(); ++i)
    EXPECT_NEAR(std::sqrt(50.0), std::hypot(vertices[i].first - 5, vertices[i].second - 5), 1e-9) << i;

  const nlohmann::json back = Info(dir, dir.Path("closed.shp"));
  const nlohmann::json& line = back["datasets"][0]["objects"][0];
  EXPECT_EQ("IE_POLYLINE", line["kind"]);
  EXPECT_EQ(true, line["closed"]);
  EXPECT_EQ(vertices.size() - 1, line["stations"].size());
}

// GDAL's reader warns of a ring that does not end where it begins; the rings of our export do.
TEST(ShapeRoundTrip, GdalFindsEveryRingClosed) {
  if (std::system("command -v ogrinfo >/dev/null 2>&1") != 0) GTEST_SKIP() << "ogrinfo is not installed";
  TempDir dir;
  const std::string input = std::string(EXCHCORE_SAMPLE_DIR) + "/site_POLYGONS.shp";
  ASSERT_EQ(0, Convert(dir, input, dir.Path("converted")).exitCode);
  for (const std::string& set : {input, dir.Path("converted/site.shp")}) {
    const std::string command = "ogrinfo -ro -al " + exchange_test::Quote(set) + " >" +
                                exchange_test::Quote(dir.Path("ogr")) + " 2>&1";
    ASSERT_EQ(0, std::system(command.c_str()));
    const std::string said = exchange_test::Slurp(dir.Path("ogr"));
    const bool warned = said.find("Non closed ring") != std::string::npos;
    // The bundled sample was written by the older rules, which left rings open.
    EXPECT_EQ(set == input, warned) << set << "\n" << said;
  }
}

}  // namespace
