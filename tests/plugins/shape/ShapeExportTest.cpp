// Export of datasets to shapefile sets, read back with shapelib and through the importer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "CrossLink.h"
#include "IEArc.h"
#include "IEData.h"
#include "IEDataset.h"
#include "IEDesignPoint.h"
#include "IEGPSPosition.h"
#include "IEPolyLine.h"
#include "IESheetPoint.h"
#include "IIEMessageBox.h"
#include "ShapeExporter.h"
#include "ShapeTestSupport.h"
#include "ShapeText.h"
#include "qel_formats.h"

using namespace shape_test;

namespace {

class ShapeExportTest : public ::testing::Test {
 protected:
  // Every helper below adds to the current dataset, so that dataset must exist before any test
  // body runs.
  void SetUp() override { job.Data().AddDataset(new CIEDataset(u"out")); }

  // Points are stored at (x, y, z); the export writes a shape's X from the station's y, so
  // AddPoint(u"P100", 1.0, 2.0, 12.5) is read back as shape X 2.0 and Y 1.0. With withHeight
  // false, the station is read, its height is cleared and it is stored back. This is how a point
  // without a height is made.
  CIEDesignPoint* AddPoint(const char16_t* name, double x, double y, double z, bool withHeight = true) {
    CIEDesignPoint* point = new CIEDesignPoint;
    point->SetCoords(x, y, z, 0.0);
    point->SetName(name);
    if (!withHeight) {
      CIEStation s = point->GetStation();
      s.SetHeightUndefined();
      point->SetStation(s);
    }
    job.Data().GetCurDataset()->Add(point);
    return point;
  }
  // Takes the object already made, so a CIEArea can be passed as well as a CIEPolyLine. Vertex i
  // is (100+i, 200+i, 5+i), so every vertex has a height; with 3 vertices these are (100,200,5),
  // (101,201,6) and (102,202,7).
  CIEPolyLine* AddLine(CIEPolyLine* line, const char16_t* name, int vertices) {
    line->SetName(name);
    for (int i = 0; i < vertices; ++i) {
      CIEStation s;
      s.SetPosition(100.0 + i, 200.0 + i, 5.0 + i, 0.0);
      line->AddStation(s);
    }
    job.Data().GetCurDataset()->Add(line);
    return line;
  }
  // Every attribute gets 3 fraction digits, which is where float columns get their 3 decimals and
  // 7.25 is written as "7.250". The code is registered in the job's data dictionary, not on any
  // object.
  CIECodeDescription* AddCode(
      const char16_t* name,
      std::vector<std::pair<const char16_t*, CIEAttrDescription::EAttributeType>> attrs) {
    CIECodeDescription* code = new CIECodeDescription(name);
    for (auto& a : attrs) {
      CIEAttrDescription* attr = new CIEAttrDescription(a.first);
      attr->SetType(a.second);
      attr->m_nFracLength = 3;
      code->AddAttrDescription(attr);
    }
    job.Data().AddCodeToIEDataDictionary(code);
    return code;
  }
  // Values are matched to the code's attributes by position, so a call passes one value for each
  // attribute, in the order AddCode declared them.
  static void Carry(CIEObject* object, CIECodeDescription* code, std::vector<const char16_t*> values) {
    CIECodeValues* v = new CIECodeValues(code);
    for (const char16_t* value : values) v->AddAttr(value);
    object->AddCode(v);
  }
  // Returns column names in table order. The 12-byte buffer holds a dBASE name of up to 11
  // characters plus its terminator. If the table does not open, the failure is recorded and an
  // empty list is returned, so the caller's comparison fails as well.
  std::vector<std::string> FieldNames(const std::string& dbf) {
    std::vector<std::string> names;
    DBFHandle h = DBFOpen(dbf.c_str(), "rb");
    EXPECT_NE(nullptr, h);
    if (!h) return names;
    for (int i = 0; i < DBFGetFieldCount(h); ++i) {
      char name[12] = {};
      DBFGetFieldInfo(h, i, name, nullptr, nullptr);
      names.push_back(name);
    }
    DBFClose(h);
    return names;
  }
  // Warnings come back in the order the export raised them. Their record numbers count from 1,
  // while Field's record argument counts from 0.
  std::vector<std::string> Warnings() {
    std::vector<std::string> texts;
    for (int i = 0; i < job.Data().GetJobWarnings().GetCount(); ++i)
      texts.push_back(Narrow(job.Data().GetJobWarnings().GetText(i)));
    return texts;
  }
  // Opens and closes the table on every call, so values can be read one by one after the export
  // has closed its files.
  std::string Field(const std::string& dbf, int record, const char* field) {
    DBFHandle h = DBFOpen(dbf.c_str(), "rb");
    std::string value = DBFReadStringAttribute(h, record, DBFGetFieldIndex(h, field));
    DBFClose(h);
    return value;
  }

  TempDir tmp;
  CJob job;
};

// A set holding one kind of object keeps the given name. A job with several kinds gets one set per
// kind, named with a _POINTS, _POLYLINES or _POLYGONS suffix. No set is written under the bare
// name, and none for a kind without objects.
TEST_F(ShapeExportTest, FileNamesWithAndWithoutKindSuffix) {
  AddLine(new CIEPolyLine, u"L1", 2);
  ASSERT_EQ(IE_RESULT_OK, job.Export(tmp.Path("lines.shp")));
  for (const char* ext : {".shp", ".shx", ".dbf", ".clf", ".cpg"})
    EXPECT_TRUE(Exists(tmp.Path(std::string("lines") + ext))) << ext;

  // A second job is needed because the fixture's job already holds a line.
  CJob mixed;
  mixed.Data().AddDataset(new CIEDataset(u"m"));
  CIEDesignPoint* p = new CIEDesignPoint;
  mixed.Data().GetCurDataset()->Add(p);
  CIEArea* area = new CIEArea;
  area->AddStation(CIEStation());
  mixed.Data().GetCurDataset()->Add(area);
  ASSERT_EQ(IE_RESULT_OK, mixed.Export(tmp.Path("both.shp")));
  EXPECT_TRUE(Exists(tmp.Path("both_POINTS.shp")));
  EXPECT_TRUE(Exists(tmp.Path("both_POLYGONS.dbf")));
  EXPECT_FALSE(Exists(tmp.Path("both_POLYLINES.shp")));
  EXPECT_FALSE(Exists(tmp.Path("both.shp")));
}

// A dataset without objects is written as an empty point set; one whose objects no shape holds
// cannot be written.
TEST_F(ShapeExportTest, NoObjectsMakeAnEmptySetObjectsNoShapeHoldsCannotOpen) {
  // 100 bytes is the size of a shapefile's main header, so the empty point set holds a header and
  // no records.
  EXPECT_EQ(IE_RESULT_OK, job.Export(tmp.Path("empty.shp")));
  for (const char* ext : {".shp", ".shx", ".dbf"}) EXPECT_TRUE(Exists(tmp.Path(std::string("empty") + ext))) << ext;
  EXPECT_EQ(100u, std::filesystem::file_size(tmp.Path("empty.shp")));
  // Neither a sheet point nor an arc fits any shape type. With only such objects, nothing can be
  // written and no .shp is left.
  job.Data().GetCurDataset()->Add(new CIESheetPoint);
  job.Data().GetCurDataset()->Add(new CIEArc);
  EXPECT_EQ(IE_RESULT_CANNOT_OPEN, job.Export(tmp.Path("others.shp")));
  EXPECT_FALSE(Exists(tmp.Path("others.shp")));
}

// A kind is 3-D when one of its objects has a height at every vertex; the Z of an object without
// them is 0. A kind without any such object is written in 2-D.
TEST_F(ShapeExportTest, HeightsDecideShapeTypesAndVertexRecords) {
  AddPoint(u"P100", 1.0, 2.0, 12.5);
  // The 14-character name is longer than OBJNAME's least width of 10. The column widens to fit it,
  // so it is read back whole below.
  AddPoint(u"ABCDEFGHIJKLMN", 3.0, 4.0, 0.0, false);
  CIEPolyLine* line = AddLine(new CIEPolyLine, u"L", 3);
  // Clearing the height of the middle vertex leaves the line with heights at only some vertices.
  // The line is then written in 2-D with a warning, and because no other line has heights, the
  // whole polyline set is SHPT_ARC.
  CIEStation s = line->GetStation(1);
  s.SetHeightUndefined();
  line->ChangeStation(1, s);
  // This object is counted against z.shp, the name of the whole export, not against one kind's
  // set.
  job.Data().GetCurDataset()->Add(new CIESheetPoint);
  ASSERT_EQ(IE_RESULT_OK, job.Export(tmp.Path("z.shp")));
  EXPECT_EQ((std::vector<std::string>{
                tmp.Path("z_POLYLINES.shp") + ": 1 object with heights at only some vertices written without "
                                              "heights (record 1)",
                tmp.Path("z.shp") + ": 1 object that is no point, line or area skipped"}),
            Warnings());

  SHPHandle shp = SHPOpen(tmp.Path("z_POINTS").c_str(), "rb");
  SHPObject* first = SHPReadObject(shp, 0);
  SHPObject* second = SHPReadObject(shp, 1);
  // The first point has a height, so the kind is POINTZ, and the second point, which has none,
  // gets Z 0.
  EXPECT_EQ(SHPT_POINTZ, first->nSHPType);
  EXPECT_DOUBLE_EQ(2.0, first->padfX[0]);  // the shape's X is the station's y
  EXPECT_DOUBLE_EQ(1.0, first->padfY[0]);
  EXPECT_DOUBLE_EQ(12.5, first->padfZ[0]);
  EXPECT_DOUBLE_EQ(0.0, second->padfZ[0]);
  SHPDestroyObject(first);
  SHPDestroyObject(second);
  SHPClose(shp);
  shp = SHPOpen(tmp.Path("z_POLYLINES").c_str(), "rb");
  int type = 0;
  SHPGetInfo(shp, nullptr, &type, nullptr, nullptr);
  EXPECT_EQ(SHPT_ARC, type);
  SHPClose(shp);

  EXPECT_EQ("ABCDEFGHIJKLMN", Field(tmp.Path("z_POINTS.dbf"), 1, "OBJNAME"));
  // A 25-byte file header is followed by one record per point, of 55 and 43 bytes; the second
  // record therefore starts at 25 + 55 = 80. In the first record, the height lies 38 bytes after
  // the 5-byte record tag, and a 4-byte code follows 8 bytes later. Both are copied straight into
  // host-order variables.
  std::string clf = tmp.Read("z_POINTS.clf");
  ASSERT_EQ(25u + 55u + 43u, clf.size());
  EXPECT_EQ("FS014CrossLinkFile_Ver2.0VS032P100", clf.substr(0, 34));
  EXPECT_EQ("VS026", clf.substr(80, 5));
  int32_t code = -1;
  double height = 0.0;
  std::memcpy(&height, clf.data() + 25 + 5 + 38, 8);
  std::memcpy(&code, clf.data() + 25 + 5 + 46, 4);
  EXPECT_DOUBLE_EQ(12.5, height);
  EXPECT_EQ(0, code);
}

// AAA comes first in the dictionary but no object carries it. The columns therefore come from
// ROAD, the first code an object carries, and ZZZ's values on point B are left out with a warning.
TEST_F(ShapeExportTest, AttributeColumnsFromTheFirstUsedCode) {
  CIECodeDescription* unused = AddCode(u"AAA", {{u"X", CIEAttrDescription::ATTR_STRING}});
  static_cast<void>(unused);
  // These names show the column naming: "ROAD.WIDTH" becomes WIDTH and "#1 width" becomes 1_width.
  // 12345678901 is beyond the 32-bit range, yet the integer column keeps every digit.
  CIECodeDescription* road = AddCode(u"ROAD", {{u"ROAD.WIDTH", CIEAttrDescription::ATTR_FLOAT},
                                               {u"#1 width", CIEAttrDescription::ATTR_INTEGER},
                                               {u"Paved", CIEAttrDescription::ATTR_BOOL},
                                               {u"Built", CIEAttrDescription::ATTR_DATE_TIME},
                                               {u"Note", CIEAttrDescription::ATTR_STRING}});
  CIECodeDescription* other = AddCode(u"ZZZ", {{u"OTHER", CIEAttrDescription::ATTR_STRING}});
  // With FLAG_WRITE_CODE_DESCRIPTION set, this description fills a CODEDESC column placed right
  // after OBJNAME.
  road->SetDescCodeName(u"Road centre");
  Carry(AddPoint(u"A", 1, 2, 3), road, {u"7.25", u"12345678901", u"True", u"2012-11-07", u"text"});
  Carry(AddPoint(u"B", 1, 2, 3), other, {u"x"});
  Carry(AddPoint(u"C", 1, 2, 3), road, {u"", u"", u"", u"", u""});
  // The warnings checked below name only point B, so this null entry adds neither a record nor a
  // warning.
  job.Data().GetCurDataset()->Add(nullptr);
  TIESettings settings = job.Data().GetSettings();
  settings.m_bFlags7[TIESettings::FLAG_WRITE_CODE_DESCRIPTION] = true;
  job.Data().SetSettings(settings);
  ASSERT_EQ(IE_RESULT_OK, job.Export(tmp.Path("codes.shp")));
  const std::string dbf = tmp.Path("codes.dbf");
  EXPECT_EQ((std::vector<std::string>{"OBJNAME", "CODEDESC", "WIDTH", "1_width", "Paved", "Built", "Note"}),
            FieldNames(dbf));
  EXPECT_EQ("Road centre", Field(dbf, 0, "CODEDESC"));
  EXPECT_EQ(std::vector<std::string>{tmp.Path("codes.shp") +
                                     ": 1 object's codes other than the exported one not written (record 2)"},
            Warnings());
  EXPECT_EQ("7.250", Field(dbf, 0, "WIDTH"));
  EXPECT_EQ("12345678901", Field(dbf, 0, "1_width"));
  EXPECT_EQ("T", Field(dbf, 0, "Paved"));
  // A date is written in dBASE's YYYYMMDD form and a true value as T.
  EXPECT_EQ("20121107", Field(dbf, 0, "Built"));
  EXPECT_EQ("text", Field(dbf, 0, "Note"));
  // An object that does not carry the exported code.
  EXPECT_EQ("0.000", Field(dbf, 1, "WIDTH"));
  EXPECT_EQ("0", Field(dbf, 1, "1_width"));
  EXPECT_EQ("F", Field(dbf, 1, "Paved"));
  EXPECT_EQ("0", Field(dbf, 1, "Note"));
  // Values that are not there: empty fields, and dBASE's null mark for the logical.
  EXPECT_EQ("?", Field(dbf, 2, "Paved"));
  EXPECT_EQ("", Field(dbf, 2, "WIDTH"));
}

// A GPS-measured position is a design point to the exporter: it is written in the points set with
// its station, name and code like any other point.
TEST_F(ShapeExportTest, GpsPositionsAreWrittenAsPoints) {
  CIECodeDescription* code = AddCode(u"CTRL", {{u"Mark", CIEAttrDescription::ATTR_STRING}});
  // The solution type is set, but nothing written depends on it here; the position goes out like a
  // design point.
  auto* gps = new CIEGPSPosition;
  gps->SetName(u"G1");
  gps->SetCoords(10.0, 20.0, 30.5, 0.0);
  gps->SetSolutionType(CIEGPSPosition::PHASE_DIFF_FIXED);
  Carry(gps, code, {u"nail"});
  job.Data().GetCurDataset()->Add(gps);
  Carry(AddPoint(u"P2", 1.0, 2.0, 3.0), code, {u"peg"});
  ASSERT_EQ(IE_RESULT_OK, job.Export(tmp.Path("gps.shp")));
  // No warning means the GPS position was not counted among objects that no shape holds.
  EXPECT_TRUE(Warnings().empty());
  SHPHandle shp = SHPOpen(tmp.Path("gps").c_str(), "rb");
  ASSERT_NE(nullptr, shp);
  int count = 0, type = 0;
  SHPGetInfo(shp, &count, &type, nullptr, nullptr);
  // Only points are exported, so the set keeps the name gps.shp, and both records are in one
  // POINTZ file.
  EXPECT_EQ(2, count);
  EXPECT_EQ(SHPT_POINTZ, type);
  SHPObject* first = SHPReadObject(shp, 0);
  EXPECT_DOUBLE_EQ(20.0, first->padfX[0]);
  EXPECT_DOUBLE_EQ(10.0, first->padfY[0]);
  EXPECT_DOUBLE_EQ(30.5, first->padfZ[0]);
  SHPDestroyObject(first);
  SHPClose(shp);
  const std::string dbf = tmp.Path("gps.dbf");
  EXPECT_EQ("G1", Field(dbf, 0, "OBJNAME"));
  EXPECT_EQ("nail", Field(dbf, 0, "Mark"));
  EXPECT_EQ("peg", Field(dbf, 1, "Mark"));
}

// Every column of a kind's table is as wide as the kind's longest value needs, in bytes of the
// table's code page: text at least 1 (OBJNAME 10) and at most 254 bytes, numbers at least room for
// their decimals. Logical and date columns keep their fixed widths.
TEST_F(ShapeExportTest, ColumnsAreAsWideAsTheirValues) {
  CIECodeDescription* code = AddCode(u"SIZE", {{u"Text", CIEAttrDescription::ATTR_STRING},
                                               {u"Count", CIEAttrDescription::ATTR_INTEGER},
                                               {u"Wide", CIEAttrDescription::ATTR_INTEGER},
                                               {u"Depth", CIEAttrDescription::ATTR_FLOAT},
                                               {u"Unset", CIEAttrDescription::ATTR_FLOAT},
                                               {u"Ok", CIEAttrDescription::ATTR_BOOL},
                                               {u"Day", CIEAttrDescription::ATTR_DATE_TIME}});
  std::u16string euros(100, u'\u20ac');  // 300 bytes of UTF-8
  // Point widths in the table below follow from these values. "Straße" is 7 bytes in UTF-8, "-42"
  // is 3, "12345678901" is 11 and "-1234.500" is 9. The all-empty Unset column still needs 5 bytes
  // for "0.000".
  Carry(AddPoint(u"P1", 1, 2, 3), code, {u"ab", u"7", u"12345678901", u"7.25", u"", u"True", u"2012-11-07"});
  Carry(AddPoint(u"P2", 1, 2, 3), code, {u"Stra\u00dfe", u"-42", u"1", u"-1234.5", u"", u"", u""});
  // This 300-byte text is cut to 252 bytes, not 254, because a cut inside a 3-byte euro sign would
  // split it. The line's 18-character name widens OBJNAME to 18.
  Carry(AddLine(new CIEPolyLine, u"A rather long name", 2), code,
        {euros.c_str(), u"", u"", u"", u"", u"", u""});
  const std::u16string letters(300, u'a');  // one byte each
  // Text of one-byte letters is cut at exactly 254. An area goes through AddLine because that
  // helper takes the object ready made.
  Carry(AddLine(new CIEArea, u"A1", 3), code, {letters.c_str(), u"", u"", u"", u"", u"", u""});
  ASSERT_EQ(IE_RESULT_OK, job.Export(tmp.Path("size.shp")));
  struct TExpected {
    const char* column;
    int widths[3];  // points, lines, areas
    int decimals;
  };
  const TExpected expected[] = {{"OBJNAME", {10, 18, 10}, 0}, {"Text", {7, 252, 254}, 0},
                                {"Count", {3, 1, 1}, 0},      {"Wide", {11, 1, 1}, 0},
                                {"Depth", {9, 5, 5}, 3},      {"Unset", {5, 5, 5}, 3},
                                {"Ok", {1, 1, 1}, 0},         {"Day", {8, 8, 8}, 0}};
  // The order of the files here matches the order of widths in TExpected.
  const char* const kinds[] = {"size_POINTS.dbf", "size_POLYLINES.dbf", "size_POLYGONS.dbf"};
  for (int k = 0; k < 3; ++k) {
    DBFHandle table = DBFOpen(tmp.Path(kinds[k]).c_str(), "rb");
    ASSERT_NE(nullptr, table) << kinds[k];
    for (const TExpected& e : expected) {
      SCOPED_TRACE(std::string(kinds[k]) + " " + e.column);
      int width = 0, decimals = 0;
      // Decimals are 3 for float columns, from the fraction length AddCode gives, and 0 for every
      // other column.
      DBFGetFieldInfo(table, DBFGetFieldIndex(table, e.column), nullptr, &width, &decimals);
      EXPECT_EQ(e.widths[k], width);
      EXPECT_EQ(e.decimals, decimals);
    }
    DBFClose(table);
  }
  EXPECT_EQ(std::string(254, 'a'), Field(tmp.Path("size_POLYGONS.dbf"), 0, "Text"));
  EXPECT_EQ("-1234.500", Field(tmp.Path("size_POINTS.dbf"), 1, "Depth"));
  EXPECT_EQ("12345678901", Field(tmp.Path("size_POINTS.dbf"), 0, "Wide"));
  // Cut between characters: 84 euro signs of 3 bytes each.
  std::string cut;
  for (int i = 0; i < 84; ++i) cut += "\xe2\x82\xac";
  EXPECT_EQ(cut, Field(tmp.Path("size_POLYLINES.dbf"), 0, "Text"));
  // Each cut is reported against its own kind's set, as record 1, the only record in that set.
  EXPECT_EQ((std::vector<std::string>{
                tmp.Path("size_POLYLINES.shp") + ": 1 text longer than 254 bytes cut (record 1)",
                tmp.Path("size_POLYGONS.shp") + ": 1 text longer than 254 bytes cut (record 1)"}),
            Warnings());
}

// An integer column writes the whole value that its text starts with, in plain decimal form.
TEST_F(ShapeExportTest, IntegerColumnsWriteTheValueOfTheirText) {
  struct TCase {
    const char16_t* text;
    const char* written;
  };
  // The cases show the rules: leading zeros and a plus sign are dropped, a leading space is
  // skipped, and the text stops at the first non-digit. "4.7" gives 4 because it is cut, not
  // rounded, and text without digits gives 0. Values within 64 bits come out exactly, while the
  // 20-digit value beyond that range comes out as 10^20.
  const TCase cases[] = {{u"0", "0"},
                         {u"-0", "0"},
                         {u"007", "7"},
                         {u"+5", "5"},
                         {u" 5", "5"},
                         {u"12a", "12"},
                         {u"4.7", "4"},
                         {u"-123456789012345678", "-123456789012345678"},
                         {u"9223372036854775807", "9223372036854775807"},
                         {u"99999999999999999999", "100000000000000000000"},
                         {u"x", "0"}};
  CIECodeDescription* code = AddCode(u"INT", {{u"Count", CIEAttrDescription::ATTR_INTEGER}});
  for (const TCase& c : cases) Carry(AddPoint(u"P", 1, 2, 3), code, {c.text});
  ASSERT_EQ(IE_RESULT_OK, job.Export(tmp.Path("int.shp")));
  // Row i holds cases[i], because the points were added in the same order as the cases.
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cases[i].written, Field(tmp.Path("int.dbf"), static_cast<int>(i), "Count"));
  }
}

// A column with decimals writes the value its text starts with, rounded to the decimals: also
// text that already has the column's form, as imports make it, and text with more decimals.
TEST_F(ShapeExportTest, DecimalColumnsWriteTheRoundedValueOfTheirText) {
  std::vector<CQelString> texts;
  for (const char16_t* text : {u"4.911000",
                               u"4.911500",
                               u"-0.000000",
                               u"-0.000400",
                               u"0.000000",
                               u"0.5",
                               u"-1.000000",
                               u"-12.345",
                               u"012.345000",
                               u"+1.500000",
                               u"1.2345e3",
                               u"1.9995",
                               u"2.0005000",
                               u"999999999999.999000",
                               u"9999999999999.999000",
                               u"x",
                               u"7.999999999999999",
                               u"8.000000000000001",
                               u"15.999999999999998",
                               u"0.100000000000000",
                               u"123456.123456789012345"})
    texts.emplace_back(text);
  // Values of many sizes as an import writes them, with six decimals and with fifteen.
  uint64_t seed = 12345;
  // A 64-bit linear congruential step whose wrap-around is well defined for unsigned types.
  // Shifting away 11 bits leaves 53, and dividing by 2^53 gives a mantissa in [0, 1). The sign
  // alternates, and the scale runs from 10^-4 to 10^12 as i % 17 goes from 0 to 16.
  for (int i = 0; i < 200; ++i) {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    const double mantissa = static_cast<double>(seed >> 11) / 9007199254740992.0;
    const double value = (i % 2 ? -1.0 : 1.0) * mantissa * std::pow(10.0, i % 17 - 4);
    texts.push_back(qel_formats::DoubleToString(value, 6));
    texts.push_back(qel_formats::DoubleToString(value, 15));
    // The third text is already rounded to the Depth column's 3 decimals and padded to 6, like
    // text an import would leave.
    texts.push_back(qel_formats::DoubleToString(std::round(value * 1000.0) / 1000.0, 6));
  }
  CIECodeDescription* code = AddCode(
      u"DEC", {{u"Depth", CIEAttrDescription::ATTR_FLOAT}, {u"Fine", CIEAttrDescription::ATTR_FLOAT}});
  // Fine gets 15 decimals, so each text is checked at two precisions; every point puts the same
  // text in both columns.
  code->GetAttrDescriptionAt(1)->m_nFracLength = 15;
  for (const CQelString& text : texts) {
    const auto* value = reinterpret_cast<const char16_t*>(text.c_str());
    Carry(AddPoint(u"P", 1, 2, 3), code, {value, value});
  }
  ASSERT_EQ(IE_RESULT_OK, job.Export(tmp.Path("dec.shp")));
  DBFHandle table = DBFOpen(tmp.Path("dec.dbf").c_str(), "rb");
  ASSERT_NE(nullptr, table);
  for (size_t i = 0; i < texts.size(); ++i) {
    double value = 0.0;
    ParseLeadingDouble(texts[i], value);
    for (int decimals : {3, 15}) {
      std::string expected;
      // The expected text comes from the same parsing and formatting helpers with a width of 39.
      // The test thus checks that the export agrees with them for each text, not against literal
      // strings.
      FormatFieldNumber(value, decimals, 39, expected);
      EXPECT_EQ(expected, DBFReadStringAttribute(table, static_cast<int>(i),
                                                 DBFGetFieldIndex(table, decimals == 3 ? "Depth" : "Fine")))
          << i;
    }
  }
  DBFClose(table);
}

TEST_F(ShapeExportTest, MakeDbfFieldNameCleansNames) {
  const std::pair<const char16_t*, const char16_t*> cases[] = {{u"#1 width", u"1_width"},
                                                               {u"!! a.b", u"a_b"},
                                                               {u"plain", u"plain"},
                                                               {u"()", u""},
                                                               {u"a=b+c", u"a_b_c"}};
  // Leading characters that are not letters or digits are dropped, and each inner run of them
  // becomes one underscore. A name made only of such characters becomes empty.
  for (const auto& c : cases) EXPECT_EQ(c.second, MakeDbfFieldName(c.first));
}

// Returns the same answer to every question it is asked.
class CAnswer : public IIEMessageBox {
 public:
  explicit CAnswer(int answer) : m_answer(answer) {}
  // A copy keeps the answer, so every copy of the settings gives the same reply.
  IIEMessageBox* Duplicate() const override { return new CAnswer(m_answer); }
  int AskQuestion(HWND, const CQelString&) override { return m_answer; }
  // Instances are allocated with dlmalloc and released with dlfree, keeping each allocation and
  // its release in one allocator.
  static void* operator new(std::size_t n) noexcept { return dlmalloc(n); }
  static void operator delete(void* p) noexcept { dlfree(p); }

 private:
  int m_answer;
};

TEST_F(ShapeExportTest, DeclinedOverwriteSkipsTheKind) {
  AddPoint(u"P", 1, 2, 3);
  AddLine(new CIEPolyLine, u"L", 2);
  // Only the point set has an old file in the way, so only the points kind is asked about.
  tmp.Write("keep_POINTS.shp", "old");
  TIESettings settings = job.Data().GetSettings();
  // With this answer, the existing keep_POINTS.shp is left as it was, while the line set is still
  // written and the export as a whole returns OK.
  settings.m_pMessageBox = new CAnswer(7);
  job.Data().SetSettings(settings);
  ASSERT_EQ(IE_RESULT_OK, job.Export(tmp.Path("keep.shp")));
  EXPECT_EQ("old", tmp.Read("keep_POINTS.shp"));
  EXPECT_TRUE(Exists(tmp.Path("keep_POLYLINES.shp")));
}

// The photo columns number up to the largest count of photos on any object, here three on A. An
// azimuth column is added only for the position that has an azimuth, giving AZMVAL2.
TEST_F(ShapeExportTest, PhotoColumnsAndCopies) {
  tmp.Write("img1.jpg", "one");
  tmp.Write("img2.jpg", "two");
  CIEDesignPoint* a = AddPoint(u"A", 1, 2, 3);
  CIEDesignPoint* b = AddPoint(u"B", 1, 2, 3);
  CIEPhotoNotes* three = new CIEPhotoNotes;
  for (const char* file : {"img1.jpg", "img2.jpg", "missing.jpg"}) {
    CIEPhotoNote* note = new CIEPhotoNote;
    note->SetFileName(Wide(tmp.Path(file)));
    three->AddPhotoNote(note);
  }
  // The note is changed after it has been added, through the pointer the notes object returns.
  CIEPhotoNote* second = const_cast<CIEPhotoNote*>(three->GetPhotoNote(1));
  second->SetData(CIEPhotoNote::PHOTO_AZIMUTH, 123.7);
  a->SetPhotoNotes(three);
  CIEPhotoNotes* one = new CIEPhotoNotes;
  CIEPhotoNote* note = new CIEPhotoNote;
  note->SetFileName(Wide(tmp.Path("img2.jpg")));
  one->AddPhotoNote(note);
  b->SetPhotoNotes(one);
  ASSERT_EQ(IE_RESULT_OK, job.Export(tmp.Path("ph.shp")));
  const std::string dbf = tmp.Path("ph.dbf");
  EXPECT_EQ((std::vector<std::string>{"OBJNAME", "IMAGECAP1", "IMAGECAP2", "AZMVAL2", "IMAGECAP3"}),
            FieldNames(dbf));
  // The table holds the photo's source path, while the file itself is copied into the set's notes
  // folder.
  EXPECT_EQ(tmp.Path("img2.jpg"), Field(dbf, 0, "IMAGECAP2"));
  EXPECT_EQ("", Field(dbf, 1, "IMAGECAP2"));
  EXPECT_EQ("", Field(dbf, 1, "IMAGECAP3"));
  // img2.jpg is used by both points, yet one copy is made, holding its contents.
  EXPECT_EQ("two", tmp.Read("ph/notes/img2.jpg"));
  EXPECT_EQ("one", tmp.Read("ph/notes/img1.jpg"));

  // Reading the set back gives A all three photos, including the missing one. Only the first two
  // refer to files that exist, and the azimuth returns on the second.
  CJob back;
  ASSERT_EQ(IE_RESULT_OK, back.Import(tmp.Path("ph.shp")));
  const CIEPhotoNotes* read = back.At(0)->GetPhotoNotes();
  ASSERT_EQ(3, read->GetNumberOfPhotoNotes());
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(Exists(Narrow(read->GetPhotoNote(i)->GetFileName()))) << i;
  EXPECT_DOUBLE_EQ(123.7, read->GetPhotoNote(1)->GetData(CIEPhotoNote::PHOTO_AZIMUTH));
}

}  // namespace
