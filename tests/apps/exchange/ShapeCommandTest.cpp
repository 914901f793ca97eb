// The host on shapefile sets as people run it: output named as a set, existing output, files the
// shapefile library cannot open, the unit options, a folder of sets and the typed attribute
// values of the JSON, each checked on the built program with copies of the bundled sample.
#include <gtest/gtest.h>

#include <algorithm>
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

// An OUTPUT that would replace a file of INPUT's set, by its name, through "..", through a link or
// as a set of a folder, is refused before anything is touched: the set and the photo it names stay.
TEST_F(ShapeCommand, AnOutputOverTheInputSetIsRefusedBeforeAnythingIsTouched) {
  const std::string input = CopySample("POINTS");
  std::filesystem::create_directories(m_dir.Path("site_POINTS/notes"));
  m_dir.Write("site_POINTS/notes/P1.jpg", "photo");
  std::filesystem::create_symlink("site_POINTS.shp", m_dir.Path("link.shp"));
  std::filesystem::create_symlink("site_POINTS.dbf", m_dir.Path("table.dbf"));
  m_dir.MakeFolder("sub");
  const auto before = std::filesystem::last_write_time(input);
  const struct {
    std::vector<std::string> args;
    std::string replaced;
  } cases[] = {
      {{input, input}, "site_POINTS.shp"},
      {{input, m_dir.Path("sub/../site_POINTS.shp")}, "sub/../site_POINTS.shp"},
      {{input, m_dir.Path("link.shp")}, "link.shp"},
      {{input, m_dir.Path("table.shp")}, "table.dbf"},
      {{m_dir.Path("site_POINTS.dbf"), m_dir.Path("sub/..") + "/", "--from", "DBF", "--to", "DBF"},
       "sub/../site_POINTS.dbf"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"convert"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back("--overwrite");
    const TRun run = Run(args);
    EXPECT_EQ(2, run.exitCode) << c.replaced;
    EXPECT_EQ("", run.out);
    // Reading the table as a code library warns of its records first.
    const std::string error = "exchange convert: OUTPUT '" + c.args[1] + "' would replace " +
                              m_dir.Path(c.replaced) + ", a file of INPUT '" + c.args[0] + "'; give another OUTPUT\n";
    EXPECT_EQ(error, run.err.substr(run.err.size() - std::min(run.err.size(), error.size()))) << run.err;
    EXPECT_EQ("photo", m_dir.Read("site_POINTS/notes/P1.jpg")) << c.replaced;
    EXPECT_EQ(before, std::filesystem::last_write_time(input)) << c.replaced;
  }
  // The set's own folder is another matter: a set of another name is written beside it.
  const TRun run = Run({"convert", input, m_dir.Path(), "--to", "SHP"});
  EXPECT_EQ(0, run.exitCode) << run.err;
  EXPECT_TRUE(m_dir.Exists("site.shp"));
  EXPECT_EQ("photo", m_dir.Read("site_POINTS/notes/P1.jpg"));
}

// A set replaced with --overwrite is replaced whole: the photos of the old set that the new one
// does not name go with it, in a folder of sets as for an OUTPUT that is the set.
TEST_F(ShapeCommand, OverwritingASetReplacesItsPhotosToo) {
  const std::string input = CopySample("POINTS");
  std::filesystem::create_directories(m_dir.Path("site_POINTS/notes"));
  m_dir.Write("site_POINTS/notes/P1.jpg", "photo");
  const struct {
    std::vector<std::string> args;
    std::string photos;
  } cases[] = {
      {{m_dir.Path("folder"), "--to", "SHP"}, "folder/site/notes"},
      {{m_dir.Path("one.shp")}, "one/notes"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"convert", input};
    args.insert(args.end(), c.args.begin(), c.args.end());
    TRun run = Run(args);
    ASSERT_EQ(0, run.exitCode) << run.err;
    ASSERT_EQ("photo", m_dir.Read(c.photos + "/P1.jpg"));
    m_dir.Write(c.photos + "/OLD.jpg", "a photo of the set before");
    args.push_back("--overwrite");
    run = Run(args);
    EXPECT_EQ(0, run.exitCode) << run.err;
    EXPECT_EQ("", run.err);
    EXPECT_EQ("photo", m_dir.Read(c.photos + "/P1.jpg")) << c.photos;
    EXPECT_FALSE(m_dir.Exists(c.photos + "/OLD.jpg")) << c.photos;
  }
}

// What no format can read or write is named on one line, with nothing on stdout and nothing made:
// a missing INPUT (exit 1), a folder as the INPUT of convert, and '-' for a stream (usage errors).
TEST_F(ShapeCommand, InputsAndOutputsThatNoFormatTakesAreNamed) {
  const std::string input = CopySample("POINTS");
  m_dir.MakeFolder("sets");
  const std::string missing = m_dir.Path("nosuch.shp"), folder = m_dir.Path("sets");
  const struct {
    std::vector<std::string> args;
    int exitCode;
    std::string err;
  } cases[] = {
      {{"info", missing}, 1, "error: " + missing + ": no such file or folder\n"},
      {{"info", missing, "--json"}, 1, "error: " + missing + ": no such file or folder\n"},
      {{"convert", missing, m_dir.Path("out.shp")}, 1, "error: " + missing + ": no such file or folder\n"},
      {{"convert", folder, m_dir.Path("x"), "--to", "SHP"}, 2,
       "exchange convert: INPUT '" + folder + "' is a folder; convert reads one file or file set (a shapefile " +
           "set by its .shp); 'exchange info " + folder + "' lists the sets in it\n"},
      {{"convert", folder, m_dir.Path("x"), "--from", "SHP", "--to", "SHP"}, 2,
       "exchange convert: INPUT '" + folder + "' is a folder; convert reads one file or file set (a shapefile " +
           "set by its .shp); 'exchange info " + folder + "' lists the sets in it\n"},
      {{"convert", input, "-", "--to", "SHP"}, 2,
       "exchange convert: OUTPUT '-' (standard input or output) is not supported: no format reads or writes a "
       "stream; give a file name\n"},
      {{"convert", "-", m_dir.Path("out.shp")}, 2,
       "exchange convert: INPUT '-' (standard input or output) is not supported: no format reads or writes a "
       "stream; give a file name\n"},
      {{"info", "-"}, 2,
       "exchange info: INPUT '-' (standard input or output) is not supported: no format reads or writes a "
       "stream; give a file name\n"},
  };
  for (const auto& c : cases) {
    const TRun run = Run(c.args);
    EXPECT_EQ(c.exitCode, run.exitCode) << testing::PrintToString(c.args);
    EXPECT_EQ("", run.out) << testing::PrintToString(c.args);
    EXPECT_EQ(c.err, run.err);
  }
  EXPECT_FALSE(m_dir.Exists("-"));
  EXPECT_FALSE(m_dir.Exists("x"));
  EXPECT_FALSE(m_dir.Exists("out.shp"));
}

// An empty set (a header and no records, as GIS tools write one) is read as no objects and
// converted to an empty set, which reads back the same.
TEST_F(ShapeCommand, AnEmptySetConvertsToAnEmptySet) {
  // The 100-byte header of the .shp and the .shx: file code, length in 16-bit words, version,
  // point type and a zero extent.
  std::string header(100, '\0');
  const unsigned char start[] = {0, 0, 0x27, 0x0a};
  std::memcpy(&header[0], start, 4);
  header[27] = 50;
  header[28] = static_cast<char>(0xe8);
  header[29] = 0x03;
  header[32] = 1;
  m_dir.Write("empty.shp", header);
  m_dir.Write("empty.shx", header);
  // A dBASE III table with one text column and no records.
  std::string table(32, '\0');
  table[0] = 3;
  table[8] = 65;
  table[10] = 11;
  std::string column(32, '\0');
  std::memcpy(&column[0], "OBJNAME", 7);
  column[11] = 'C';
  column[16] = 10;
  m_dir.Write("empty.dbf", table + column + "\r\x1a");

  TRun run = Run({"convert", m_dir.Path("empty.shp"), m_dir.Path("e.shp")});
  EXPECT_EQ(0, run.exitCode) << run.err;
  EXPECT_EQ("", run.err);
  for (const char* extension : {".shp", ".shx", ".dbf"}) EXPECT_TRUE(m_dir.Exists(std::string("e") + extension));
  run = Run({"info", m_dir.Path("e.shp"), "--json"});
  ASSERT_EQ(0, run.exitCode) << run.err;
  const auto json = nlohmann::json::parse(run.out);
  EXPECT_EQ("IE_RESULT_OK", json["result"]);
  EXPECT_EQ(nlohmann::json::object(), json["counts"]);
}

// Every column of the input is kept: its code description too, with or without --code-desc.
TEST_F(ShapeCommand, ConvertKeepsTheInputsCodeDescription) {
  const std::string input = CopySample("POINTS");
  for (const char* option : {"", "--code-desc"}) {
    std::vector<std::string> args = {"convert", input, m_dir.Path("copy.shp"), "--overwrite"};
    if (*option) args.push_back(option);
    TRun run = Run(args);
    ASSERT_EQ(0, run.exitCode) << run.err;
    run = Run({"info", m_dir.Path("copy.shp"), "--json"});
    ASSERT_EQ(0, run.exitCode) << run.err;
    EXPECT_EQ("Site survey", nlohmann::json::parse(run.out)["codes"][0]["description"]) << option;
  }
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

// The unit options take the short forms people write, in any letter case, besides the keywords;
// a unit that is not known is answered with the units there are.
TEST_F(ShapeCommand, UnitOptionsTakeCommonShortForms) {
  const std::string input = CopySample("POINTS");
  const auto firstNorth = [&](const std::string& unit) {
    const TRun run = Run({"info", input, "--json", "--objects", "--input-units", unit, "--job-units", "METERS"});
    EXPECT_EQ(0, run.exitCode) << unit << ' ' << run.err;
    return nlohmann::json::parse(run.out)["datasets"][0]["objects"][0]["stations"][0]["north"].get<double>();
  };
  const double raw = firstNorth("METERS");
  const struct {
    const char* unit;
    double metres;
  } cases[] = {{"m", 1.0},      {"MM", 0.001},   {"cm", 0.01},           {"KM", 1000.0},
               {"ft", 0.3048},  {"usft", 1200.0 / 3937.0}, {"ftUS", 1200.0 / 3937.0}, {"in", 0.0254},
               {"mi", 1609.344}, {"yd", 0.9144},  {"ifeet", 0.3048}};
  for (const auto& c : cases) EXPECT_NEAR(raw * c.metres, firstNorth(c.unit), 1e-6 * raw * c.metres) << c.unit;

  const TRun run = Run({"info", input, "--input-units", "feet"});
  EXPECT_EQ(2, run.exitCode);
  EXPECT_EQ(0u, run.err.find("exchange info: option '--input-units' does not know 'feet'; did you mean 'IFEET'? "
                             "Units: m, mm, cm, km, ft, usft, ftUS, in, mi, yd, METERS, USFEET, IFEET, "))
      << run.err;
  EXPECT_EQ(1, std::count(run.err.begin(), run.err.end(), '\n')) << run.err;
}

// The summary gives coordinates in fixed notation to the millimetre: a round easting is no
// "5e+05".
TEST_F(ShapeCommand, InfoPrintsCoordinatesInFixedNotation) {
  m_dir.Write("round.dxf",
              "0\nSECTION\n2\nENTITIES\n0\nPOINT\n8\n0\n10\n500000\n20\n5400000\n30\n100\n"
              "0\nPOINT\n8\n0\n10\n500080\n20\n5400010.5\n30\n100\n0\nENDSEC\n0\nEOF\n");
  const struct {
    std::vector<std::string> args;
    std::string extent;
  } cases[] = {
      {{CopySample("POINTS")},
       "extent: north 5400010.125 .. 5400045.375, east 500020.250 .. 500060.500, height 99.875 .. 102.250"},
      {{m_dir.Path("round.dxf"), "--from", "DWG"},
       "extent: north 5400000.000 .. 5400010.500, east 500000.000 .. 500080.000, height 100.000 .. 100.000"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"info"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const TRun run = Run(args);
    EXPECT_EQ(0, run.exitCode) << run.err;
    EXPECT_NE(std::string::npos, run.out.find("\n" + c.extent + "\n")) << run.out;
  }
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
