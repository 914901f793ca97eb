// Import of shapefile sets made with shapelib: geometry kinds, heights and units, column types,
// photo-note columns, and damaged or inconsistent sets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

#include "CodePage.h"
#include "CoordinateSystemCatalog.h"
#include "IEData.h"
#include "IEDataset.h"
#include "IEDesignPoint.h"
#include "IEPolyLine.h"
#include "ShapeLibAccess.h"
#include "ShapeTestSupport.h"
#include "ShapeText.h"
#include "qel_formats.h"

using namespace shape_test;

namespace {

class ShapeImportTest : public ::testing::Test {
 protected:
  // Maps a bare name to a path inside this test's temporary directory; the fixtures add the .shp,
  // .shx and .dbf endings to it.
  std::string Base(const std::string& name) { return tmp.Path(name); }
  // Holds every file a test writes, so names can repeat across tests without clashing.
  TempDir tmp;
};

// A design point carries a single station, so index only matters for polylines and areas; any type
// other than IE_DESIGN_POINT is treated as a CIEPolyLine.
const CIEStation& StationOf(CIEObject* object, int index = 0) {
  if (object->GetType() == IE_DESIGN_POINT) return static_cast<CIEDesignPoint*>(object)->GetStation();
  return static_cast<CIEPolyLine*>(object)->GetStation(index);
}

// Copies the job's warnings in their stored order, narrowed so they can be compared with
// std::string lists.
std::vector<std::string> Warnings(CIEData& data) {
  std::vector<std::string> texts;
  for (int i = 0; i < data.GetJobWarnings().GetCount(); ++i)
    texts.push_back(Narrow(data.GetJobWarnings().GetText(i)));
  return texts;
}

TEST_F(ShapeImportTest, ShapeTypesGiveObjectsAndHeights) {
  {
    // The header type is POINTZ, yet the records below mix points, a line and a polygon, so the
    // import takes each record's own shape type.
    CFixture f(Base("mixed"), SHPT_POINTZ);
    f.AddField("NAME", FTString, 10, 0);
    // The trailing empty list gives no part starts, which points do not need.
    f.Add(SHPT_POINTZ, {10.0}, {20.0}, {3.5}, {"a"}, {});
    f.Add(SHPT_POINTM, {11.0}, {21.0}, {}, {"m"}, {});
    f.Add(SHPT_ARCZ, {0, 1, 2}, {0, 1, 2}, {1, 2, 3}, {"line"}, {0});
    // Four vertices whose last repeats the first become a closed area of three stations.
    f.Add(SHPT_POLYGON, {0, 0, 1, 0}, {0, 1, 0, 0}, {}, {"area"}, {0});
  }
  CJob job;
  ASSERT_EQ(IE_RESULT_OK, job.Import(Base("mixed.shp")));
  ASSERT_EQ(4, job.Count());
  const CIEStation& z = StationOf(job.At(0));
  EXPECT_EQ(IE_DESIGN_POINT, job.At(0)->GetType());
  // Axes are swapped on import, so shape X = 10 lands in the station's y and shape Y = 20 in its
  // x.
  EXPECT_DOUBLE_EQ(20.0, z.x);  // the station's x is the shape's Y
  EXPECT_DOUBLE_EQ(10.0, z.y);
  EXPECT_DOUBLE_EQ(3.5, z.z);
  // A POINTM record has no Z, so its station has no height.
  EXPECT_FALSE(StationOf(job.At(1)).IsHeightDefined());
  CIEPolyLine* line = static_cast<CIEPolyLine*>(job.At(2));
  EXPECT_EQ(IE_POLYLINE, line->GetType());
  ASSERT_EQ(3, line->GetNumberOfStations());
  EXPECT_DOUBLE_EQ(3.0, line->GetStation(2).z);
  CIEPolyLine* area = static_cast<CIEPolyLine*>(job.At(3));
  EXPECT_EQ(IE_AREA, area->GetType());
  EXPECT_EQ(3, area->GetNumberOfStations());
  EXPECT_TRUE(area->IsClosed());
  EXPECT_FALSE(area->GetStation(0).IsHeightDefined());
  // The code description is named after the file's base name "mixed". It is a point code, even
  // though the set also holds a line and an area.
  const CIECodeDescription* code = job.Data().GetIEDataDictionary()->FindCodeDiscription(u"mixed");
  ASSERT_NE(nullptr, code);
  EXPECT_EQ(CIECodeDescription::CODE_POINT, code->GetCodeType());
  EXPECT_EQ(0, job.Data().GetJobWarnings().GetCount());
}

// Parts of lines, rings of polygons and points of multipoints become objects of their own that
// carry the record's name, values and photo notes; what cannot be imported is counted. Each is
// named in a warning with its records.
TEST_F(ShapeImportTest, RecordsSplitOrSkippedWithWarnings) {
  // Used for the "single" record: one ring, closed, which gives four stations.
  const std::vector<double> square = {0, 0, 4, 4, 0};  // clockwise with y = {0, 4, 4, 0, 0}
  {
    CFixture f(Base("split"), SHPT_POLYGON);
    f.AddField("OBJNAME", FTString, 12, 0);
    f.AddField("KIND", FTString, 10, 0);
    f.AddField("IMAGECAP1", FTString, 20, 0);
    // Three points with heights give three design points. The second has shape Y = 5 and Z = 8,
    // which gives station x = 5 and z = 8.
    f.Add(SHPT_MULTIPOINTZ, {1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {"mp", "m", "a.jpg"});
    // Part starts {0, 2} split five vertices into parts of 2 and 3 vertices. The second part
    // starts at shape Y = 2.
    f.Add(SHPT_ARC, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, {}, {"road", "l", "b.jpg"}, {0, 2});
    f.Add(SHPT_NULL, {}, {}, {}, {"none", "n", ""});
    // Outer ring of five vertices (four stations once the repeated one is dropped) and a hole of
    // four vertices (three stations); both become areas and the hole is not cut out.
    f.Add(SHPT_POLYGON, {0, 0, 4, 4, 0, 1, 2, 2, 1}, {0, 4, 4, 0, 0, 1, 1, 2, 1}, {}, {"holed", "h", ""},
          {0, 5});
    // Two disjoint closed squares, each an area of four stations.
    f.Add(SHPT_POLYGON, {0, 0, 4, 4, 0, 10, 10, 14, 14, 10}, {0, 4, 4, 0, 0, 0, 4, 4, 0, 0}, {},
          {"islands", "i", ""}, {0, 5});
    f.Add(SHPT_MULTIPATCH, {0, 1, 2}, {0, 1, 0}, {0, 0, 0}, {"patch", "p", ""}, {0});
    f.Add(SHPT_NULL, {}, {}, {}, {"none2", "n", ""});
    f.Add(SHPT_POLYGON, square, {0, 4, 4, 0, 0}, {}, {"single", "s", ""}, {0});
    // The third list is passed as measures for this ARCM record; the import drops them and warns.
    f.Add(SHPT_ARCM, {0, 1}, {0, 1}, {0.5, 1.5}, {"measured", "m", ""}, {0});
    // A single POINTM at the origin still gives a point, and it raises no warning.
    f.Add(SHPT_POINTM, {0}, {0}, {0.0}, {"zero", "z", ""});
  }
  CJob job;
  const std::string file = Base("split.shp");
  ASSERT_EQ(IE_RESULT_OK, job.Import(file));
  struct TExpected {
    EIEObjectsType type;
    const char16_t* name;
    int stations;
  };
  const TExpected expected[] = {
      {IE_DESIGN_POINT, u"mp", 1}, {IE_DESIGN_POINT, u"mp", 1},   {IE_DESIGN_POINT, u"mp", 1},
      {IE_POLYLINE, u"road", 2},   {IE_POLYLINE, u"road", 3},     {IE_AREA, u"holed", 4},
      {IE_AREA, u"holed", 3},      {IE_AREA, u"islands", 4},      {IE_AREA, u"islands", 4},
      {IE_AREA, u"single", 4},     {IE_POLYLINE, u"measured", 2}, {IE_DESIGN_POINT, u"zero", 1},
  };
  // 3 points + 2 road parts + 2 holed rings + 2 islands + single + measured + zero = 12; the two
  // null shapes and the MultiPatch give nothing.
  ASSERT_EQ(12, job.Count());
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    CIEObject* object = job.At(i);
    EXPECT_EQ(expected[i].type, object->GetType());
    EXPECT_EQ(expected[i].name, object->GetName());
    if (expected[i].type != IE_DESIGN_POINT) {
      EXPECT_EQ(expected[i].stations, static_cast<CIEPolyLine*>(object)->GetNumberOfStations());
    }
    // OBJNAME goes to the name and IMAGECAP1 to photo notes, so KIND is the only attribute left on
    // each object's one code.
    ASSERT_EQ(1, object->GetNumberOfCodes());
    EXPECT_EQ(1, object->GetCode(0)->GetNumberOfAttrs());
  }
  EXPECT_DOUBLE_EQ(8.0, StationOf(job.At(1)).z);
  EXPECT_DOUBLE_EQ(5.0, StationOf(job.At(1)).x);
  EXPECT_EQ(u"m", job.At(2)->GetCode(0)->GetAttrAt(0));
  // Index 4 is the second part of "road"; it keeps the record's KIND value.
  EXPECT_EQ(u"l", job.At(4)->GetCode(0)->GetAttrAt(0));
  EXPECT_DOUBLE_EQ(2.0, StationOf(job.At(4), 0).x);
  // Objects 0 and 2 are points of "mp", and 3 and 4 are the parts of "road"; each of them got the
  // record's one photo caption.
  for (int i : {0, 2, 3, 4}) {
    ASSERT_NE(nullptr, job.At(i)->GetPhotoNotes()) << i;
    EXPECT_EQ(1, job.At(i)->GetPhotoNotes()->GetNumberOfPhotoNotes());
  }
  // The two parts do not share a photo-notes object: each part has its own.
  EXPECT_NE(job.At(3)->GetPhotoNotes(), job.At(4)->GetPhotoNotes());
  // Record numbers count from 1, and the null shapes of records 3 and 7 share one warning.
  EXPECT_EQ(
      (std::vector<std::string>{
          file + ": 1 multipoint record imported as separate points (record 1)",
          file + ": 1 multi-part line record imported as separate polylines (record 2)",
          file + ": 2 null shapes skipped (records 3, 7)",
          file + ": 1 polygon record with holes imported as separate areas (record 4); holes are not kept",
          file + ": 1 polygon record with several rings imported as separate areas (record 5)",
          file + ": 1 MultiPatch record skipped (record 6)",
          file + ": 1 record with measures (M) imported without them (record 9)",
      }),
      Warnings(job.Data()));
}

// A part of more than two vertices whose last repeats its first (with its height, when the record
// has heights) is a closed object without the repeated vertex; two equal vertices stay a line. A
// ring that does not repeat its first vertex, as older exports wrote them, is an area of all its
// vertices. Vertices keep the file's order either way.
TEST_F(ShapeImportTest, PartsThatEndWhereTheyBeginAreClosed) {
  const struct {
    const char* name;
    int type;
    std::vector<double> x, y, z;
    EIEObjectsType kind;
    bool closed;
    int stations;
  } cases[] = {
      {"closed line", SHPT_ARCZ, {0, 4, 4, 0}, {0, 0, 4, 0}, {1, 2, 3, 1}, IE_POLYLINE, true, 3},
      {"back at another height", SHPT_ARCZ, {0, 4, 4, 0}, {0, 0, 4, 0}, {1, 2, 3, 9}, IE_POLYLINE, false, 4},
      {"open line", SHPT_ARC, {0, 4, 4}, {0, 0, 4}, {}, IE_POLYLINE, false, 3},
      {"two equal vertices", SHPT_ARC, {2, 2}, {3, 3}, {}, IE_POLYLINE, false, 2},
      {"ring of two vertices", SHPT_POLYGON, {2, 5, 2}, {3, 3, 3}, {}, IE_AREA, true, 2},
      {"closed ring", SHPT_POLYGON, {0, 0, 4, 4, 0}, {0, 4, 4, 0, 0}, {}, IE_AREA, true, 4},
      {"counter-clockwise ring", SHPT_POLYGON, {0, 4, 4, 0, 0}, {0, 0, 4, 4, 0}, {}, IE_AREA, true, 4},
      {"unclosed ring", SHPT_POLYGONZ, {0, 0, 4, 4}, {0, 4, 4, 0}, {5, 5, 5, 5}, IE_AREA, true, 4},
  };
  {
    // The header type does not limit the records; every case below keeps its own shape type.
    CFixture f(Base("rings"), SHPT_ARCZ);
    f.AddField("OBJNAME", FTString, 30, 0);
    // The only column, OBJNAME, gives each object the case name, which SCOPED_TRACE then reports.
    for (const auto& c : cases) f.Add(c.type, c.x, c.y, c.z, {c.name});
  }
  CJob job;
  ASSERT_EQ(IE_RESULT_OK, job.Import(Base("rings.shp")));
  ASSERT_EQ(static_cast<int>(std::size(cases)), job.Count());
  for (int i = 0; i < job.Count(); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.name);
    const auto* line = static_cast<const CIEPolyLine*>(job.At(i));
    EXPECT_EQ(c.kind, line->GetType());
    EXPECT_EQ(c.closed, line->IsClosed());
    // The "closed line" case has vertices (0,0),(4,0),(4,4),(0,0) with heights 1,2,3,1, so the
    // last vertex is dropped and 3 stations remain. With a last height of 9 the line stays open at
    // 4.
    ASSERT_EQ(c.stations, line->GetNumberOfStations());
    for (int v = 0; v < c.stations; ++v) {
      // Vertices are compared in file order, so a counter-clockwise ring is neither reversed nor
      // rotated; x and y are swapped as on every import.
      EXPECT_EQ(c.x[v], line->GetStation(v).y);
      EXPECT_EQ(c.y[v], line->GetStation(v).x);
    }
  }
  EXPECT_EQ(0, job.Data().GetJobWarnings().GetCount());
}

TEST_F(ShapeImportTest, CodeNameDropsTheKindSuffixes) {
  // Each fixture is closed at the end of its loop pass, before either import reads the files.
  for (const char* name : {"roads_POLYLINES", "roads_POINTS"}) {
    CFixture f(Base(name), SHPT_POINT);
    f.AddField("W", FTInteger, 5, 0);
    f.Add(SHPT_POINT, {1.0}, {2.0}, {}, {"7"}, {});
  }
  CJob job;
  EXPECT_EQ(IE_RESULT_OK, job.Import(Base("roads_POLYLINES.shp")));
  EXPECT_EQ(IE_RESULT_OK, job.Import(Base("roads_POINTS.shp")));
  // Both files drop their _POLYLINES or _POINTS suffix and map to the code "roads", so the
  // dictionary holds a single description.
  EXPECT_EQ(1, job.Data().GetIEDataDictionary()->GetSize());
  ASSERT_EQ(2, job.Count());
  EXPECT_EQ(0, job.At(1)->GetCodePos(u"roads"));
  // The second import reuses the description the first one created rather than adding another.
  EXPECT_EQ(job.At(0)->GetCode(0)->GetDescription(), job.At(1)->GetCode(0)->GetDescription());
}

TEST_F(ShapeImportTest, ColumnTypesGiveAttributeTexts) {
  struct TCase {
    const char* field;
    char type;
    int width, decimals;
    const char* text;
    const char16_t* expected;
    CIEAttrDescription::EAttributeType attrType;
  };
  // Notes on the cases: for L columns only "T" gave True here; "Y" gives False, and a blank or "?"
  // gives empty text. An 8-digit date is written with dashes, while a shorter one is taken as
  // read. A number column with decimals gives a float in six-decimal form, or in more when it has
  // more. Without decimals it is an integer, even past 32 bits.
  const TCase cases[] = {
      {"S", 'C', 10, 0, "  ab c ", u"ab c", CIEAttrDescription::ATTR_STRING},
      {"LT", 'L', 1, 0, "T", u"True", CIEAttrDescription::ATTR_BOOL},
      {"LF", 'L', 1, 0, "F", u"False", CIEAttrDescription::ATTR_BOOL},
      {"LY", 'L', 1, 0, "Y", u"False", CIEAttrDescription::ATTR_BOOL},
      {"LB", 'L', 1, 0, " ", u"", CIEAttrDescription::ATTR_BOOL},
      {"LQ", 'L', 1, 0, "?", u"", CIEAttrDescription::ATTR_BOOL},
      {"D8", 'D', 8, 0, "20121107", u"2012-11-07", CIEAttrDescription::ATTR_DATE_TIME},
      {"D4", 'D', 8, 0, "2012", u"2012", CIEAttrDescription::ATTR_DATE_TIME},
      {"N3", 'N', 10, 3, "1.5", u"1.500000", CIEAttrDescription::ATTR_FLOAT},
      {"N8", 'N', 12, 8, "1.12345678", u"1.12345678", CIEAttrDescription::ATTR_FLOAT},
      {"I", 'N', 9, 0, "-42", u"-42", CIEAttrDescription::ATTR_INTEGER},
      {"WIDE", 'N', 20, 0, "12345678901", u"12345678901", CIEAttrDescription::ATTR_INTEGER},
      {"F0", 'F', 10, 0, "17", u"17", CIEAttrDescription::ATTR_INTEGER},
      {"EMPTY", 'N', 10, 0, "", u"", CIEAttrDescription::ATTR_INTEGER},
  };
  {
    CFixture f(Base("types"), SHPT_POINT);
    std::vector<std::string> fields;
    for (const TCase& c : cases) {
      // The letter only picks a shapelib field type. 'N' and 'F' both become FTDouble, so the
      // decimals count alone decides between integer and float.
      DBFFieldType t = c.type == 'C'   ? FTString
                       : c.type == 'L' ? FTLogical
                       : c.type == 'D' ? FTDate
                                       : FTDouble;
      f.AddField(c.field, t, c.width, c.decimals);
      fields.push_back(c.text);
    }
    // One point whose values follow the column order, so values and cases share the index i below.
    f.Add(SHPT_POINT, {1.0}, {2.0}, {}, fields, {});
  }
  CJob job;
  ASSERT_EQ(IE_RESULT_OK, job.Import(Base("types.shp")));
  ASSERT_EQ(1, job.Count());
  const CIECodeValues* values = job.At(0)->GetCode(0);
  ASSERT_NE(nullptr, values);
  const CIECodeDescription* code = values->GetDescription();
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    SCOPED_TRACE(cases[i].field);
    EXPECT_EQ(cases[i].expected, values->GetAttrAt(static_cast<int>(i)));
    EXPECT_EQ(cases[i].attrType, code->GetAttrDescriptionAt(static_cast<int>(i))->GetType());
    // Attribute descriptions keep the column names in the column order.
    EXPECT_EQ(Wide(cases[i].field), code->GetAttrDescriptionAt(static_cast<int>(i))->m_strName);
  }
}

// Fields are read as shapelib's own string reader gives them: from the first non-blank up to a
// zero byte, trailing blanks dropped however many there are. Dates and logicals are taken as read.
TEST_F(ShapeImportTest, FieldBytesReadAsTheLibraryReadsThem) {
  struct TCase {
    DBFFieldType type;
    int width;
    std::string bytes;
    const char16_t* expected;
  };
  const TCase cases[] = {
      {FTString, 20, std::string("ab") + std::string(18, ' '), u"ab"},
      {FTString, 20, std::string(20, ' '), u""},
      {FTString, 20, std::string("ab\0cd", 5) + std::string(15, ' '), u"ab"},
      {FTString, 20, std::string("   \0zz", 6) + std::string(14, ' '), u""},
      {FTString, 20, std::string("abcdefghijk\0z", 13) + std::string(7, ' '), u"abcdefghijk"},
      {FTString, 20, "abcdefghijklmnopqrst", u"abcdefghijklmnopqrst"},
      {FTString, 20, std::string("a") + std::string(9, ' ') + "b" + std::string(9, ' '), u"a         b"},
      {FTDate, 8, "2012    ", u"2012"},
      {FTDate, 8, "  2012  ", u"2012"},
      {FTDate, 8, "20121107", u"2012-11-07"},
      {FTDate, 8, std::string(8, ' '), u""},
      {FTLogical, 1, " ", u""},
      {FTDouble, 12, "      -42   ", u"-42"},
      {FTDouble, 12, "  *12       ", u""},
      {FTDate, 8, "00000000", u""},
      {FTDate, 8, "0000000 ", u"0000000"},
  };
  const std::string base = Base("fields");
  {
    CFixture f(base, SHPT_POINT);
    int i = 0;
    // Columns are named F0, F1 and so on, with no decimals; the value "1" written next is only a
    // placeholder that the raw bytes replace.
    for (const TCase& c : cases) f.AddField(("F" + std::to_string(i++)).c_str(), c.type, c.width, 0);
    f.Add(SHPT_POINT, {1.0}, {2.0}, {}, std::vector<std::string>(std::size(cases), "1"), {});
  }
  {
    // The field bytes are put into the record as they are: the library's writers would align and
    // cut them.
    DBFHandle table = DBFOpen((base + ".dbf").c_str(), "r+b");
    ASSERT_NE(nullptr, table);
    // The whole raw record, nRecordLength bytes, is copied so that only the field ranges change
    // and the rest of the record, its leading flag byte included, stays as it was.
    std::string record(DBFReadTuple(table, 0), static_cast<size_t>(table->nRecordLength));
    for (size_t i = 0; i < std::size(cases); ++i)
      record.replace(static_cast<size_t>(table->panFieldOffset[i]), cases[i].bytes.size(), cases[i].bytes);
    ASSERT_TRUE(DBFWriteTuple(table, 0, &record[0]));
    DBFClose(table);
  }
  CJob job;
  ASSERT_EQ(IE_RESULT_OK, job.Import(base + ".shp"));
  ASSERT_EQ(1, job.Count());
  const CIECodeValues* values = job.At(0)->GetCode(0);
  ASSERT_NE(nullptr, values);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cases[i].expected, values->GetAttrAt(static_cast<int>(i)));
  }
}

// A number column gives the value of its text: a whole number in plain decimal form, a number with
// decimals in fixed form with at least six of them. Text that already has that form, or lacks only
// zeros at its end, gives the same as any other text of the value.
TEST_F(ShapeImportTest, NumberColumnsGiveTheValueOfTheirText) {
  // Hand-picked texts with signs, leading zeros, exponents, values past 64 bits and lone signs or
  // dots. Texts that do not parse, such as "x", are included too.
  std::vector<std::string> texts = {"4.911",
                                    "-4.911",
                                    "4.9",
                                    "5",
                                    "5.",
                                    "0",
                                    "-0",
                                    "-0.000",
                                    "0.000",
                                    "012.5",
                                    "+1.5",
                                    "1.5e3",
                                    "123456789.345",
                                    "1234567890.3456",
                                    "12345678901.345",
                                    "4.9115",
                                    "4.911000",
                                    "  -3.25",
                                    "9.999",
                                    "337",
                                    "007",
                                    "1234567890123456789",
                                    "99999999999999999999",
                                    "4.7",
                                    "-",
                                    ".5",
                                    "x",
                                    "7.999999999999999",
                                    "8.000000000000001",
                                    "15.999999999999998",
                                    "0.100000000000000"};
  uint64_t seed = 987;
  for (int i = 0; i < 100; ++i) {
    // A fixed seed makes the 100 extra values the same on every run.
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    // seed >> 11 keeps 53 bits and the divisor is 2 to the 53rd, so the fraction lies in [0, 1).
    // The factor then ranges from 10^-3 to 10^9 as i % 13 runs 0..12, and the sign alternates.
    const double value = (i % 2 ? -1.0 : 1.0) * static_cast<double>(seed >> 11) / 9007199254740992.0 *
                         std::pow(10.0, i % 13 - 3);
    std::string text;
    // 0 to 4 decimals, so whole numbers and short fractions are both covered.
    qel_formats::DoubleToAscii(value, i % 5, text);
    texts.push_back(text);
    qel_formats::DoubleToAscii(value, 15, text);
    // Only texts that fit the 20-wide WHOLE and FRACTION columns are kept.
    if (text.size() <= 20) texts.push_back(text);
  }
  const std::string base = Base("numbers");
  {
    CFixture f(base, SHPT_POINT);
    f.AddField("WHOLE", FTDouble, 20, 0);
    f.AddField("FRACTION", FTDouble, 20, 3);
    f.AddField("FINE", FTDouble, 24, 15);
    // One record per text with placeholder values; every record is rewritten raw below.
    for (size_t i = 0; i < texts.size(); ++i) f.Add(SHPT_POINT, {1.0}, {2.0}, {}, {"1", "1", "1"}, {});
  }
  {
    DBFHandle table = DBFOpen((base + ".dbf").c_str(), "r+b");
    ASSERT_NE(nullptr, table);
    for (size_t r = 0; r < texts.size(); ++r) {
      // The record starts as all blanks, so the flag byte ahead of the first field is blank, as
      // shapelib writes live records.
      std::string record(static_cast<size_t>(table->nRecordLength), ' ');
      for (int c = 0; c < 3; ++c)
        record.replace(static_cast<size_t>(table->panFieldOffset[c]), texts[r].size(), texts[r]);
      ASSERT_TRUE(DBFWriteTuple(table, static_cast<int>(r), &record[0]));
    }
    DBFClose(table);
  }
  CJob job;
  ASSERT_EQ(IE_RESULT_OK, job.Import(base + ".shp"));
  ASSERT_EQ(static_cast<int>(texts.size()), job.Count());
  for (size_t r = 0; r < texts.size(); ++r) {
    SCOPED_TRACE(texts[r]);
    int64_t whole = 0;
    double value = 0.0;
    CQelString wholeText(u"0");
    // The expected whole value is the leading integer if there is one, otherwise the truncated
    // double, and "0" when neither parses.
    if (ParseLeadingInteger(texts[r].c_str(), whole))
      wholeText = CQelString(std::to_string(whole).c_str());
    else if (ParseLeadingDouble(texts[r].c_str(), value) && std::isfinite(value))
      wholeText = qel_formats::DoubleToString(std::trunc(value), 0);
    // Parsed again because the integer branch above skips the double parse, while both fraction
    // columns need the double.
    ParseLeadingDouble(texts[r].c_str(), value);
    const CIECodeValues* values = job.At(static_cast<int>(r))->GetCode(0);
    ASSERT_NE(nullptr, values);
    EXPECT_EQ(wholeText, values->GetAttrAt(0));
    // The column's own decimals do not matter here: FRACTION gives six decimals, and FINE gives
    // fifteen.
    EXPECT_EQ(qel_formats::DoubleToString(value, 6), values->GetAttrAt(1));
    EXPECT_EQ(qel_formats::DoubleToString(value, 15), values->GetAttrAt(2));
  }
}

// The null marks are told from the field as read, without asking the library to read it again:
// both must agree for every kind of column.
TEST_F(ShapeImportTest, NullMarksAsTheLibraryTellsThem) {
  // 'I' is added natively, since DBFAddField offers no such type.
  const char types[] = {'N', 'F', 'D', 'L', 'C', 'I'};
  const char* const fields[] = {"        ", "********", "  *12   ", "12*     ", "00000000", "0000000 ",
                                " 0000000", "?       ", "  ?     ", "0       ", "T       ", "x"};
  const std::string path = Base("nulls.dbf");
  // Only a table is made: null marks are a property of the .dbf alone.
  DBFHandle table = DBFCreate(path.c_str());
  ASSERT_NE(nullptr, table);
  for (char type : types)
    ASSERT_GE(DBFAddNativeFieldType(table, (std::string("F") + type).c_str(), type, 8, 0), 0);
  for (size_t r = 0; r < std::size(fields); ++r) {
    std::string record(static_cast<size_t>(table->nRecordLength), ' ');
    for (size_t c = 0; c < std::size(types); ++c)
      record.replace(static_cast<size_t>(table->panFieldOffset[c]), std::strlen(fields[r]), fields[r]);
    ASSERT_TRUE(DBFWriteTuple(table, static_cast<int>(r), &record[0]));
  }
  for (size_t r = 0; r < std::size(fields); ++r) {
    for (size_t c = 0; c < std::size(types); ++c) {
      SCOPED_TRACE(std::string(1, types[c]) + " '" + fields[r] + "'");
      const int row = static_cast<int>(r), column = static_cast<int>(c);
      // The text is read back through the still-open handle; the comparison below uses exactly
      // what the library returned.
      const char* text = DBFReadStringAttribute(table, row, column);
      ASSERT_NE(nullptr, text);
      // The library's own null test and shape_lib::IsNullField must agree on the same column type
      // and text.
      EXPECT_EQ(DBFIsAttributeNULL(table, row, column) != 0,
                shape_lib::IsNullField(types[c], text, std::strlen(text)));
    }
  }
  DBFClose(table);
}

TEST_F(ShapeImportTest, NameDescriptionAndPhotoColumns) {
  {
    CFixture f(tmp.Path("site"), SHPT_POINT);
    for (const char* name : {"OBJNAME", "CODEDESC", "IMAGECAP1", "AZMVAL1", "IMAGECAP2", "TILTXVAL2", "H"})
      f.AddField(name, name[0] == 'A' || name[0] == 'T' ? FTDouble : FTString, 40, name[0] == 'A' ? 2 : 0);
    // The second caption is empty, so TILTXVAL2 = 9 belongs to no photo and is ignored. H is the
    // only column left as an attribute.
    f.Add(SHPT_POINT, {1.0}, {2.0}, {}, {"P1", "first", "\\Disk\\P1.jpg", "45", "", "9", "x"}, {});
    // An empty IMAGECAP1 gives no photo note, even with AZMVAL1 set.
    f.Add(SHPT_POINT, {3.0}, {4.0}, {}, {"P2", "last", "", "12", "", "", "y"}, {});
  }
  CJob job;
  ASSERT_EQ(IE_RESULT_OK, job.Import(tmp.Path("site.shp")));
  ASSERT_EQ(2, job.Count());
  EXPECT_EQ(u"P1", job.At(0)->GetName());
  const CIEPhotoNotes* notes = job.At(0)->GetPhotoNotes();
  ASSERT_NE(nullptr, notes);
  ASSERT_EQ(1, notes->GetNumberOfPhotoNotes());
  // Only the caption's file name is kept, placed under a Notes folder beside the set.
  EXPECT_EQ(Wide(tmp.Path("site/Notes/P1.jpg")), notes->GetPhotoNote(0)->GetFileName());
  EXPECT_DOUBLE_EQ(45.0, notes->GetPhotoNote(0)->GetData(CIEPhotoNote::PHOTO_AZIMUTH));
  // The first photo's tilt comes from TILTXVAL1, which does not exist, so it stays 0.
  EXPECT_DOUBLE_EQ(0.0, notes->GetPhotoNote(0)->GetData(CIEPhotoNote::PHOTO_TILT_X));
  EXPECT_EQ(nullptr, job.At(1)->GetPhotoNotes());
  const CIECodeDescription* code = job.Data().GetIEDataDictionary()->FindCodeDiscription(u"site");
  ASSERT_EQ(1, code->GetSize());
  // Both records give a CODEDESC; the code keeps the value of the last record read.
  EXPECT_EQ(u"last", code->GetDescCodeName());
  EXPECT_EQ(u"x", job.At(0)->GetCode(0)->GetAttrAt(0));
}

TEST_F(ShapeImportTest, UnitPrecedenceAndGeographicCoordinates) {
  {
    CFixture f(Base("feet"), SHPT_POINTZ);
    f.AddField("A", FTInteger, 3, 0);
    f.Add(SHPT_POINTZ, {1000.0}, {2000.0}, {10.0}, {"1"}, {});
  }
  const std::string projected =
      "PROJCS[\"WGS_1984_UTM_Zone_33N\",GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\","
      "6378137,298.257223563]],"
      "PRIMEM[\"Greenwich\",0],UNIT[\"Degree\",0.0174532925199433]],PROJECTION[\"Transverse_Mercator\"],"
      "PARAMETER[\"False_Easting\",500000],UNIT[\"Meter\",1]]";
  const std::string geographic =
      "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137,298.257223563]],"
      "PRIMEM[\"Greenwich\",0],UNIT[\"Degree\",0.0174532925199433]]";
  struct TCase {
    EDIST_UNITS setting;
    EDIST_UNITS jobUnits;
    const std::string* prj;
    double factor;   // applied to X and Y
    double zFactor;  // applied to Z
  };
  // US survey foot in metres; 0.3048 below is the international foot.
  const double usFoot = 1200.0 / 3937.0;
  // Reading the rows: with no .prj the job's units scale everything. A projected .prj in metres
  // outweighs the job's units but not an explicit setting. A geographic .prj keeps X and Y in
  // degrees, and only Z follows the setting.
  const TCase cases[] = {
      {EDIST_UNITS::ANY_UNITS, EDIST_UNITS::USFEET, nullptr, usFoot, usFoot},
      {EDIST_UNITS::ANY_UNITS, EDIST_UNITS::USFEET, &projected, 1.0, 1.0},
      {EDIST_UNITS::IFEET, EDIST_UNITS::METERS, &projected, 0.3048, 0.3048},
      {EDIST_UNITS::ANY_UNITS, EDIST_UNITS::USFEET, &geographic, 1.0, 1.0},
      {EDIST_UNITS::IFEET, EDIST_UNITS::METERS, &geographic, 1.0, 0.3048},
  };
  for (const TCase& c : cases) {
    // Each case starts without a .prj, since a case with none must not see one a previous case
    // left.
    std::remove(Base("feet.prj").c_str());
    if (c.prj) tmp.Write("feet.prj", *c.prj);
    TIESettings settings = CJob::DefaultSettings();
    settings.m_eDistUnits = c.setting;
    // The catalog is installed with this case's settings before the job that uses it is created.
    ASSERT_TRUE(InstallCoordinateSystemCatalog(settings));
    CJob job(settings);
    TIEJobInfo info;
    info.SetDistUnits(c.jobUnits);
    job.Data().SetJobInfo(info);
    ASSERT_EQ(IE_RESULT_OK, job.Import(Base("feet.shp")));
    const CIEStation& s = StationOf(job.At(0));
    EXPECT_NEAR(2000.0 * c.factor, s.x, 1e-9);
    EXPECT_NEAR(1000.0 * c.factor, s.y, 1e-9);
    EXPECT_NEAR(10.0 * c.zFactor, s.z, 1e-9);
    if (c.prj == &geographic) {
      // The geographic .prj gives coordinate-system kind 1 and the projected one kind 2. The
      // projected one is shown under the catalog's names rather than the names in the .prj.
      EXPECT_EQ(1, job.Data().GetCoordinateSystem().m_nKind);
    }
    if (c.prj == &projected) {
      EXPECT_EQ(2, job.Data().GetCoordinateSystem().m_nKind);
      EXPECT_EQ(u"WGS 84 / UTM zone 33N", job.Data().GetCoordinateSystem().m_strProjectionName);
      EXPECT_EQ(u"World Geodetic System 1984", job.Data().GetCoordinateSystem().m_strDatumName);
    }
  }
}

// A table is read in the code page it declares. One that declares none is read in the process code
// page, except that text which is not UTF-8 under the default UTF-8 is read as Windows-1252 and
// named in a warning.
TEST_F(ShapeImportTest, TablesAreReadInTheirCodePage) {
  // 037 reads even 7-bit bytes as other characters: plain ASCII text is decoded there as well.
  const struct {
    // 557 writes a zero into the .dbf header's language-driver byte (offset 29 in dBASE files), so
    // the table declares no code page in either place.
    const char* codePage;  // the .cpg; null: none, and no language byte either
    const char* process;   // the process code page; null: the default UTF-8
    const char* bytes;
    const char16_t* text;
    bool warned;
  } cases[] = {
      {"1252", nullptr,
       "Stra\xdf"
       "e",
       u"Stra\u00dfe", false},
      {"037", nullptr, "ab", u"/\u00c2", false},
      {"1252", nullptr, "plain", u"plain", false},
      {nullptr, nullptr,
       "Stra\xdf"
       "e",
       u"Stra\u00dfe", true},
      {nullptr, nullptr,
       "Stra\xc3\x9f"
       "e",
       u"Stra\u00dfe", false},
      {nullptr, "CP437",
       "Stra\xe1"
       "e",
       u"Stra\u00dfe", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    {
      CFixture f(Base("cp"), SHPT_POINT);
      f.AddField("S", FTString, 10, 0);
      f.Add(SHPT_POINT, {1.0}, {2.0}, {}, {c.bytes}, {});
    }
    if (c.codePage) {
      tmp.Write("cp.cpg", c.codePage);
    } else {
      std::remove(Base("cp.cpg").c_str());
      std::fstream(Base("cp.dbf"), std::ios::in | std::ios::out | std::ios::binary).seekp(29).put('\0');
    }
    // The process code page is reset right after the import and before any check, so a failing
    // expectation cannot leave it changed for later cases.
    ASSERT_TRUE(qel_cp::SetAnsiCodePage(c.process));
    CJob job;
    const EIEResult result = job.Import(Base("cp.shp"));
    ASSERT_TRUE(qel_cp::SetAnsiCodePage(nullptr));
    ASSERT_EQ(IE_RESULT_OK, result);
    EXPECT_EQ(CQelString(c.text), job.At(0)->GetCode(0)->GetAttrAt(0));
    const std::vector<std::string> warned = {
        Base("cp.shp") + ": the table declares no code page and its text is not UTF-8: read as Windows-1252"};
    // Only the no-code-page case with bytes that are not UTF-8 warns; valid UTF-8 under the
    // default is read without a warning.
    EXPECT_EQ(c.warned ? warned : std::vector<std::string>(), Warnings(job.Data()));
  }
}

// Sets that cannot be used give an error result and no objects, never a crash or a read outside
// what the files hold.
TEST_F(ShapeImportTest, BadSetsGiveBadFile) {
  // Two lines per set, so damage can hit the first record, the second record or the record count.
  auto makeGood = [this](const std::string& name) {
    CFixture f(Base(name), SHPT_ARC);
    f.AddField("A", FTString, 5, 0);
    f.Add(SHPT_ARC, {0, 1, 2}, {0, 1, 2}, {}, {"a"}, {0});
    f.Add(SHPT_ARC, {5, 6}, {5, 6}, {}, {"b"}, {0});
  };
  // Opened for reading and writing so only the given bytes change and the file keeps its length.
  auto patch = [this](const std::string& file, long offset, const std::string& bytes) {
    std::fstream io(Base(file), std::ios::in | std::ios::out | std::ios::binary);
    io.seekp(offset);
    io.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  };
  auto truncate = [this](const std::string& file, size_t size) {
    std::string content = tmp.Read(file);
    tmp.Write(file, content.substr(0, size));
  };
  struct TCase {
    const char* name;
    std::function<void(const std::string&)> damage;
  };
  // Each case damages its own set, named after the case, so the cases cannot affect one another.
  const TCase cases[] = {
      {"missing_dbf", [&](const std::string& n) { std::remove(Base(n + ".dbf").c_str()); }},
      {"missing_shx", [&](const std::string& n) { std::remove(Base(n + ".shx").c_str()); }},
      {"empty_shp", [&](const std::string& n) { tmp.Write(n + ".shp", ""); }},
      {"truncated_shp", [&](const std::string& n) { truncate(n + ".shp", 150); }},
      {"count_mismatch",
       [&](const std::string& n) {
         // A one-record table is swapped in for the two-record geometry, so the record counts
         // disagree.
         CFixture f(Base("other"), SHPT_ARC);
         f.AddField("A", FTString, 5, 0);
         f.Add(SHPT_ARC, {0, 1}, {0, 1}, {}, {"a"}, {0});
         // Closed explicitly so the table is on disk before it is renamed over the good one.
         f.Close();
         std::rename(Base("other.dbf").c_str(), Base(n + ".dbf").c_str());
       }},
      {"shx_past_end",
       [&](const std::string& n) { patch(n + ".shx", 108, std::string("\x00\x10\x00\x00", 4)); }},
      {"more_parts_than_vertices",
       [&](const std::string& n) { patch(n + ".shp", 100 + 8 + 36, std::string("\x09\x00\x00\x00", 4)); }},
      {"second_record_damaged",
       [&](const std::string& n) { patch(n + ".shp", 204 + 8 + 36, std::string("\x09\x00\x00\x00", 4)); }},
      {"broken_dbf_header", [&](const std::string& n) { patch(n + ".dbf", 8, std::string("\x05\x00", 2)); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    makeGood(c.name);
    c.damage(c.name);
    CJob job;
    // Bad after damage: no object and no code description survive.
    EXPECT_EQ(IE_RESULT_BAD_FILE, job.Import(Base(std::string(c.name) + ".shp")));
    EXPECT_EQ(0, job.Count());
    EXPECT_EQ(0, job.Data().GetIEDataDictionary()->GetSize());
  }
}

TEST_F(ShapeImportTest, StopFlagKeepsWhatWasRead) {
  {
    CFixture f(Base("stop"), SHPT_POINT);
    f.AddField("A", FTString, 5, 0);
    f.Add(SHPT_POINT, {1.0}, {2.0}, {}, {"a"}, {});
  }
  CJob job;
  // The flag is static and shared by every CIEData, so it is cleared again right after the import
  // to keep it from stopping later tests.
  CIEData::m_bStopProcess = true;
  EXPECT_EQ(IE_RESULT_OK, job.Import(Base("stop.shp")));
  CIEData::m_bStopProcess = false;
  // Stopping is not an error: the result is OK, and the import stops before the single record is
  // read.
  EXPECT_EQ(0, job.Count());
}

// The DBF identifier gives the code-library importer and exporter, any other identifier no object.
TEST_F(ShapeImportTest, EntryPointsServeTheirTwoFormatsOnly) {
  auto dbf = MakeFormat(kDbfFormatId);
  auto other = MakeFormat(u"{00000000-0000-0000-0000-000000000001}");
  CIEParsersLoader loader;
  TIESettings settings = CJob::DefaultSettings();
  loader.InitIEData(settings);
  // x.dbf is never written in this test, so the DBF importer is found but fails on the file.
  EXPECT_EQ(IE_RESULT_BAD_FILE, loader.ImportInTheSameThread(Wide(Base("x.dbf")), dbf.get(), nullptr));
  // The export gives NOTHING_DONE with the empty data set up by InitIEData.
  EXPECT_EQ(IE_RESULT_NOTHING_DONE, loader.ExportInTheSameThread(Wide(Base("x.dbf")), dbf.get(), nullptr));
  // An unknown identifier finds no parser in either direction, whatever the file.
  EXPECT_EQ(IE_RESULT_NO_PARSER, loader.ImportInTheSameThread(Wide(Base("x.shp")), other.get(), nullptr));
  EXPECT_EQ(IE_RESULT_NO_PARSER, loader.ExportInTheSameThread(Wide(Base("x.shp")), other.get(), nullptr));
}

}  // namespace
