// The host on shapefile sets as people run it: output named as a set, existing output, files the
// shapefile library cannot open, the unit options, a folder of sets and the typed attribute
// values of the JSON, each checked on the built program with copies of the bundled sample.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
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
  nlohmann::json Objects(const std::string& path) {
    const TRun run = Run({"info", path, "--json", "--objects"});
    EXPECT_EQ(0, run.exitCode) << run.err;
    return nlohmann::json::parse(run.out)["datasets"][0]["objects"];
  }

  TempDir m_dir;
};

TEST_F(ShapeCommand, AnOutputWithTheShapefileExtensionIsTheSetItself) {
  const std::string input = CopySample("POINTS");
  const TRun run = Run({"convert", input, m_dir.Path("copy.shp")});
  ASSERT_EQ(0, run.exitCode) << run.err;
  EXPECT_EQ("", run.err);
  EXPECT_TRUE(std::filesystem::is_regular_file(m_dir.Path("copy.shp")));
  for (const char* extension : {".shx", ".dbf", ".prj", ".clf", ".cpg"})
    EXPECT_TRUE(m_dir.Exists(std::string("copy") + extension)) << extension;
  // The same objects, apart from the code, which the reader names after the file, and the photos,
  // which now lie elsewhere.
  nlohmann::json before = Objects(input), after = Objects(m_dir.Path("copy.shp"));
  for (auto* objects : {&before, &after})
    for (auto& object : *objects) {
      object.erase("photoNotes");
      object["codes"][0].erase("code");
    }
  EXPECT_EQ(before, after);
}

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
    std::vector<std::string> args = {"info", input, "--json", "--objects"};
    args.insert(args.end(), options.begin(), options.end());
    const TRun run = Run(args);
    EXPECT_EQ(0, run.exitCode) << run.err;
    return nlohmann::json::parse(run.out)["datasets"][0]["objects"][0]["stations"][0]["north"].get<double>();
  };
  const double metres = firstNorth({});
  const double usFeet = 1200.0 / 3937.0;
  EXPECT_DOUBLE_EQ(metres * usFeet, firstNorth({"--input-units", "USFEET"}));
  EXPECT_DOUBLE_EQ(metres * usFeet, firstNorth({"--units", "USFEET"}));

  // Written in US feet, read back as US feet by the .prj written with it: the same metres.
  TRun run = Run({"convert", input, m_dir.Path("feet"), "--to", "SHP", "--job-units", "USFEET"});
  ASSERT_EQ(0, run.exitCode) << run.err;
  const std::string feet = m_dir.Path("feet/site.shp");
  run = Run({"info", feet, "--json", "--objects", "--input-units", "METERS"});
  const double rawFeet = nlohmann::json::parse(run.out)["datasets"][0]["objects"][0]["stations"][0]["north"];
  EXPECT_NEAR(metres / usFeet, rawFeet, 1e-6);
}

TEST_F(ShapeCommand, InfoOnAFolderSummarisesEachSet) {
  for (const char* kind : {"POINTS", "POLYLINES", "POLYGONS"}) CopySample(kind);
  m_dir.Write("notes.txt", "not a set");
  TRun run = Run({"info", m_dir.Path()});
  EXPECT_EQ(0, run.exitCode) << run.err;
  const auto lines = run.Lines();
  ASSERT_EQ(4u, lines.size()) << run.out;
  EXPECT_EQ(m_dir.Path() + ": 3 sets", lines[0]);
  EXPECT_EQ(0u, lines[1].find("  site_POINTS.shp: SHP, 3 objects (IE_DESIGN_POINT 3), codes: site"))
      << lines[1];
  EXPECT_EQ(0u, lines[2].find("  site_POLYGONS.shp: SHP, 1 objects (IE_AREA 1)")) << lines[2];
  EXPECT_EQ(0u, lines[3].find("  site_POLYLINES.shp: SHP, 1 objects (IE_POLYLINE 1)")) << lines[3];

  run = Run({"info", m_dir.Path(), "--json"});
  ASSERT_EQ(0, run.exitCode) << run.err;
  const auto json = nlohmann::json::parse(run.out);
  EXPECT_EQ(m_dir.Path(), json["folder"]);
  ASSERT_EQ(3u, json["sets"].size());
  EXPECT_EQ(m_dir.Path("site_POLYLINES.shp"), json["sets"][2]["file"]);
  EXPECT_EQ((nlohmann::json{{"IE_POLYLINE", 1}}), json["sets"][2]["counts"]);

  // --from chooses which files are sets: here the tables, read as code libraries.
  run = Run({"info", m_dir.Path(), "--from", "DBF"});
  EXPECT_EQ(0, run.exitCode) << run.err;
  ASSERT_EQ(4u, run.Lines().size()) << run.out;
  EXPECT_EQ(0u, run.Lines()[1].find("  site_POINTS.dbf: DBF, 0 objects, codes: site_POINTS")) << run.out;

  // A set that cannot be read is named, and the others are still described.
  std::filesystem::remove(m_dir.Path("site_POLYGONS.shx"));
  run = Run({"info", m_dir.Path()});
  EXPECT_EQ(1, run.exitCode);
  ASSERT_EQ(4u, run.Lines().size()) << run.out;
  EXPECT_EQ(0u, run.Lines()[2].find("  site_POLYGONS.shp: SHP, error: ")) << run.out;
  EXPECT_NE(std::string::npos, run.err.find("error: " + m_dir.Path("site_POLYGONS.shp"))) << run.err;
}

// Writes text, padded with blanks, into one field of one record of a dBASE table, found by the
// column's name in the header.
void SetField(const std::string& table, int record, const char* column, const std::string& text = "") {
  std::fstream file(table, std::ios::in | std::ios::out | std::ios::binary);
  unsigned char header[32];
  file.read(reinterpret_cast<char*>(header), sizeof header);
  const int headerSize = header[8] | header[9] << 8, recordSize = header[10] | header[11] << 8;
  int offset = 1;  // the deletion mark
  for (int field = 0; 32 + 32 * field < headerSize - 1; ++field) {
    unsigned char descriptor[32];
    file.seekg(32 + 32 * field);
    file.read(reinterpret_cast<char*>(descriptor), sizeof descriptor);
    if (std::strncmp(reinterpret_cast<char*>(descriptor), column, 11) == 0) {
      file.seekp(headerSize + record * recordSize + offset);
      file << (text + std::string(descriptor[16], ' ')).substr(0, descriptor[16]);
      return;
    }
    offset += descriptor[16];
  }
  ADD_FAILURE() << "no column " << column;
}

TEST_F(ShapeCommand, ObjectAttributesAreTypedAndKeyedByName) {
  const std::string input = CopySample("POINTS");
  for (const char* column : {"Depth", "Checked", "Kind"}) SetField(m_dir.Path("site_POINTS.dbf"), 1, column);
  // Text that JSON must escape, and text beyond ASCII.
  SetField(m_dir.Path("site_POINTS.dbf"), 2, "Kind", "\"Stra\xC3\x9F\xC3\xA9\"\\\t/x");
  const nlohmann::json objects = Objects(input);
  ASSERT_EQ(3u, objects.size());
  EXPECT_EQ(nlohmann::json::parse(R"({"Kind": "Manhole", "Checked": true, "Count": 3, "Depth": 1.25,
                                      "Surveyed": "2012-11-07", "Parcel": 12345678901})"),
            objects[0]["codes"][0]["attributes"]);
  // No value is null, whatever the type.
  const auto& blank = objects[1]["codes"][0]["attributes"];
  EXPECT_TRUE(blank["Depth"].is_null()) << blank;
  EXPECT_TRUE(blank["Checked"].is_null()) << blank;
  EXPECT_TRUE(blank["Kind"].is_null()) << blank;
  EXPECT_EQ(3, blank["Count"]);
  EXPECT_EQ("\"Stra\xC3\x9F\xC3\xA9\"\\\t/x", objects[2]["codes"][0]["attributes"]["Kind"]);
  // The station says which axis is which: the model's x is the northing.
  const auto& station = objects[0]["stations"][0];
  EXPECT_EQ(5400010.125, station["north"]);
  EXPECT_EQ(500020.25, station["east"]);
  EXPECT_EQ(101.5, station["height"]);
}

}  // namespace
