// Projection files and the name dictionary: parsing, number text, dictionary loading with
// numbered families, reading with unit precedence and writing by copy or composition.
#include <gtest/gtest.h>

#include <filesystem>

#include "CoordinateSystemCatalog.h"
#include "CsDictionary.h"
#include "IEUtils.h"
#include "ProjectionFile.h"
#include "ShapeTestSupport.h"

using namespace shape_test;

namespace {

const char kDictionary[] =
    "# test dictionary\n"
    "[SPHEROIDS]\nWGS84 = WGS_1984\n"
    "[DATUMS]\nWGS84 = D_WGS_1984, a, b, False\nWGS84b = D_WGS_1984, a, b, True\nNAD83 = "
    "D_North_American_1983\n"
    "[PROJECTION_TYPE]\nTMERC = Transverse_Mercator\n"
    "[UNITS]\nMeters = Meter, 1.0\nUSFeet = Foot_US, 0.3048006096012192\n"
    "[PROJECTIONS]\nUTM Zone ##N = WGS_1984_UTM_Zone_##N, 60\nZone $$ ## = Z_$$_##, 12\n"
    "Broken ## = NoPlaceholder, 5\nTooMany ## = T_##, 61\n"
    "SPC83 Texas = NAD_1983_StatePlane_Texas__TPAD\nSPC83 Ohio = NAD_1983_StatePlane_Ohio\n"
    "WGS84 geographic = GCS_WGS_1984\n";

// A projected UTM system with five parameters and metres as its linear unit.
const char kProjected[] =
    "PROJCS[\"WGS_1984_UTM_Zone_33N\",GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\","
    "6378137.0,"
    "298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]],PROJECTION[\"Transverse_"
    "Mercator\"],"
    "PARAMETER[\"False_Easting\",500000.0],PARAMETER[\"False_Northing\",0.0],PARAMETER[\"Central_Meridian\","
    "15.0],"
    "PARAMETER[\"Scale_Factor\",0.9996],PARAMETER[\"Latitude_Of_Origin\",0.0],UNIT[\"METER\",1.0]]";

class ProjectionFileTest : public ::testing::Test {
 protected:
  // An ASSERT failing in SetUp stops the test before its body runs.
  void SetUp() override {
    tmp.Write("dictionary.ini", kDictionary);
    ASSERT_TRUE(dictionary.Load(Wide(tmp.Path("dictionary.ini"))));
  }
  // Writes the text to in.prj and reads it with the fixture's dictionary and test catalog.
  bool Read(const std::string& text, EDIST_UNITS& unit, int& kind, CQelString& datum,
            CQelString& projection) {
    tmp.Write("in.prj", text);
    return ReadProjectionFile(dictionary, &catalog, Wide(tmp.Path("in.prj")), unit, kind, datum, projection);
  }
  TempDir tmp;
  CCsDictionary dictionary;
  CTestCatalog catalog;
};

TEST_F(ProjectionFileTest, FormatWktNumber) {
  // The second argument bounds the digits after the point. Trailing zeros and a bare point are
  // dropped, e.g. -2.50 gives "-2.5" and 500000.0 gives "500000".
  const std::pair<double, const char*> cases[] = {{1.0, "1"}, {0.5, "0.5"},    {500000.0, "500000"},
                                                  {0.0, "0"}, {-2.50, "-2.5"}, {100.0, "100"}};
  for (const auto& c : cases) EXPECT_EQ(c.second, Narrow(FormatWktNumber(c.first, 6))) << c.first;
  // 24 digits expose the binary value's expansion instead of the shorter decimal written in the
  // source.
  EXPECT_EQ("0.017453292519943295474372", Narrow(FormatWktNumber(0.017453292519943295, 24)));
  EXPECT_EQ("100", Narrow(FormatWktNumber(100.0, 0)));
}

TEST_F(ProjectionFileTest, ParseWkt) {
  TWktCoordinateSystem cs;
  ASSERT_TRUE(ParseWkt(Wide(kProjected), cs));
  EXPECT_FALSE(cs.geographic);
  EXPECT_EQ(u"WGS_1984_UTM_Zone_33N", cs.csName);
  EXPECT_EQ(u"D_WGS_1984", cs.datumName);
  EXPECT_EQ(298.257223563, cs.spheroidNumbers[1]);
  EXPECT_EQ(5u, cs.parameters.size());
  EXPECT_EQ(u"METER", cs.linearUnitName);

  // Starting at GEOGCS leaves a purely geographic system, whose unit is the angular one.
  const std::string geographic = std::string(kProjected).substr(std::string(kProjected).find("GEOGCS"));
  ASSERT_TRUE(ParseWkt(Wide(geographic), cs));
  EXPECT_TRUE(cs.geographic);
  EXPECT_EQ(u"Geographic", cs.projectionName);
  EXPECT_EQ(u"Degree", cs.linearUnitName);
  // A PROJCS with an empty name around a geographic system still counts as geographic.
  ASSERT_TRUE(ParseWkt(Wide("PROJCS[\"\"," + geographic), cs));
  EXPECT_TRUE(cs.geographic);
  for (const char* bad :
       {"", "not wkt at all", "GEOGCS[\"G\",DATUM[\"D\",SPHEROID[\"S\",1]]", "PROJCS[\"P\",GEOGCS[\"G\"]"})
    EXPECT_FALSE(ParseWkt(Wide(bad), cs)) << bad;
}

TEST_F(ProjectionFileTest, DictionaryLoading) {
  // 60 UTM zones and 12 members of the second family; the broken ones are dropped.
  EXPECT_EQ(60 + 12 + 3, dictionary.GetCount(CCsDictionary::PROJECTIONS));
  EXPECT_EQ(u"WGS_1984_UTM_Zone_33N",
            dictionary.FindByKey(CCsDictionary::PROJECTIONS, u"utm zone 33n")->value);
  EXPECT_EQ(u"Zone 07 7", dictionary.FindByValue(CCsDictionary::PROJECTIONS, u"Z_07_7")->key);
  EXPECT_EQ(u"Meters", dictionary.FindByValue(CCsDictionary::UNITS, u"METER")->key);
  // Two datums share D_WGS_1984, and the later one, WGS84b, is returned. A datum value in other
  // case is not found, unlike the unit "METER" above.
  EXPECT_EQ(u"WGS84b", dictionary.FindByValue(CCsDictionary::DATUMS, u"D_WGS_1984")->key);
  EXPECT_EQ(nullptr, dictionary.FindByValue(CCsDictionary::DATUMS, u"d_wgs_1984"));

  // The units and projections entries lack their comma field and are expected to be dropped. The
  // datum without extra fields is kept.
  tmp.Write("short.ini",
            "[SPHEROIDS]\nA = B\n[DATUMS]\nX = Y\n[UNITS]\nMeters = Meter\n[PROJECTIONS]\nP = Q\n");
  CCsDictionary partial;
  ASSERT_TRUE(partial.Load(Wide(tmp.Path("short.ini"))));
  EXPECT_EQ(1, partial.GetCount(CCsDictionary::DATUMS));
  EXPECT_EQ(0, partial.GetCount(CCsDictionary::UNITS));
  EXPECT_EQ(0, partial.GetCount(CCsDictionary::PROJECTIONS));
  // A failed Load also empties the dictionary: the spheroid loaded before is gone.
  EXPECT_FALSE(partial.Load(Wide(tmp.Path("missing.ini"))));
  EXPECT_EQ(0, partial.GetCount(CCsDictionary::SPHEROIDS));
}

TEST_F(ProjectionFileTest, ReadProjectionFile) {
  EDIST_UNITS unit = EDIST_UNITS::USFEET;
  int kind = 0;
  CQelString datum, projection;
  catalog.acceptEmptyDatum = false;
  ASSERT_TRUE(Read(kProjected, unit, kind, datum, projection));
  EXPECT_EQ(EDIST_UNITS::METERS, unit);
  // The file's metre unit replaces the USFEET passed in. Kind 2 is a projected system and 1 a
  // geographic one.
  EXPECT_EQ(2, kind);
  EXPECT_EQ(u"WGS84b", datum);
  EXPECT_EQ(u"UTM Zone 33N", projection);

  // A geographic file, with a dictionary that knows its angular unit: the datum, and the host's
  // name of the system for its ready-made file.
  CCsDictionary withDegrees;
  // A second [UNITS] section gives the dictionary the file's angular unit, Degree.
  tmp.Write("degrees.ini", std::string(kDictionary) + "[UNITS]\nDegrees = Degree, 1.0\n");
  ASSERT_TRUE(withDegrees.Load(Wide(tmp.Path("degrees.ini"))));
  const std::string geographic = std::string(kProjected).substr(std::string(kProjected).find("GEOGCS"));
  std::string unnamed = geographic;
  // 12 is the length of "GCS_WGS_1984". Renamed, the system matches no entry, so the name comes
  // back empty while reading still succeeds.
  unnamed.replace(unnamed.find("GCS_WGS_1984"), 12, "GCS_Other");
  tmp.Write("geographic.prj", geographic);
  tmp.Write("unnamed.prj", unnamed);
  const std::string here = std::filesystem::current_path().string();
  const struct {
    std::string path;
    const char16_t* projection;
  } cases[] = {{tmp.Path("geographic.prj"), u"WGS84 geographic"},
               {"geographic.prj", u"WGS84 geographic"},  // a bare name, read from the working folder
               {tmp.Path("unnamed.prj"), u""}};
  // Makes tmp the working folder so the bare name resolves, restored at the end.
  std::filesystem::current_path(tmp.Path());
  for (const auto& c : cases) {
    kind = 0;
    datum.Empty();
    projection = u"?";
    EXPECT_TRUE(ReadProjectionFile(withDegrees, &catalog, Wide(c.path), unit, kind, datum, projection))
        << c.path;
    EXPECT_EQ(1, kind) << c.path;
    EXPECT_EQ(u"WGS84b", datum) << c.path;
    EXPECT_EQ(CQelString(c.projection), projection) << c.path;
  }
  std::filesystem::current_path(here);
}

TEST_F(ProjectionFileTest, ReadFailuresKeepTheUnitOnlyOnceRecognised) {
  std::string unknownDatum = kProjected;
  unknownDatum.replace(unknownDatum.find("D_WGS_1984"), 10, "D_Unknown");
  std::string feet = unknownDatum;
  feet.replace(feet.rfind("METER"), 5, "Foot_US");
  struct TCase {
    std::string text;
    bool acceptEmptyDatum;
    bool ok;
    EDIST_UNITS unit;
  };
  // A recognised unit is kept even when reading fails, as with the refused US-feet file. Garbage
  // and a geographic file without a known degree unit leave IFEET untouched.
  const TCase cases[] = {
      {unknownDatum, true, true, EDIST_UNITS::METERS},
      {feet, false, false, EDIST_UNITS::USFEET},
      {"garbage", true, false, EDIST_UNITS::IFEET},
      {std::string(kProjected).substr(std::string(kProjected).find("GEOGCS")), true, false,
       EDIST_UNITS::IFEET},
  };
  for (const TCase& c : cases) {
    EDIST_UNITS unit = EDIST_UNITS::IFEET;
    int kind = 0;
    CQelString datum, projection;
    catalog.acceptEmptyDatum = c.acceptEmptyDatum;
    EXPECT_EQ(c.ok, Read(c.text, unit, kind, datum, projection)) << c.text;
    EXPECT_EQ(c.unit, unit) << c.text;
  }
  EDIST_UNITS unit = EDIST_UNITS::IFEET;
  int kind = 0;
  CQelString datum, projection;
  // Without a catalog the file cannot be read.
  EXPECT_FALSE(
      ReadProjectionFile(dictionary, nullptr, Wide(tmp.Path("in.prj")), unit, kind, datum, projection));
}

TEST_F(ProjectionFileTest, WriteComposesOrCopies) {
  const std::string out = tmp.Path("out.prj");
  // A composed file for US feet. The 500000 m false easting becomes 1640416.67 ft, and the
  // geographic name is "GCS_" plus the datum's value.
  ASSERT_TRUE(WriteProjectionFile(dictionary, &catalog, true, u"WGS84", u"UTM Zone 33N", EDIST_UNITS::USFEET,
                                  Wide(out)));
  EXPECT_EQ(
      "PROJCS[\"UTM Zone 33N\",GEOGCS[\"GCS_D_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137,"
      "298.257223563000025]],PRIMEM[\"Greenwich\",0],UNIT[\"Degree\",0.017453292519943295474372]],"
      "PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"Central_Meridian\",15],PARAMETER[\"Scale_Factor\",0."
      "9996],"
      "PARAMETER[\"Latitude_Of_Origin\",0],PARAMETER[\"False_Easting\",1640416.6666666667442769],"
      "PARAMETER[\"False_Northing\",0],UNIT[\"Foot_US\",0.30480060960121918567]]",
      tmp.Read("out.prj"));
  EDIST_UNITS unit = EDIST_UNITS::METERS;
  int kind = 0;
  CQelString datum, projection;
  ASSERT_TRUE(ReadProjectionFile(dictionary, &catalog, Wide(out), unit, kind, datum, projection));
  EXPECT_EQ(EDIST_UNITS::USFEET, unit);
  EXPECT_EQ(u"UTM Zone 33N", projection);

  ASSERT_TRUE(
      WriteProjectionFile(dictionary, &catalog, false, u"WGS84", u"", EDIST_UNITS::METERS, Wide(out)));
  EXPECT_EQ(0u, tmp.Read("out.prj").find("GEOGCS[\"GCS_D_WGS_1984\""));
  // MILE has no dictionary unit, so writing fails before any file is made.
  EXPECT_FALSE(WriteProjectionFile(dictionary, &catalog, true, u"WGS84", u"UTM Zone 33N", EDIST_UNITS::MILE,
                                   Wide(tmp.Path("mile.prj"))));
  EXPECT_FALSE(Exists(tmp.Path("mile.prj")));

  // With the catalog folder set, known systems are copied from its ready-made files. For Ohio in
  // US feet the "(Feet)" file is chosen.
  catalog.folder = Wide(tmp.Path());
  tmp.Write("NAD 1983 StatePlane Texas_TPAD.prj", "texas");
  tmp.Write("NAD 1983 StatePlane Ohio (Feet).prj", "ohio feet");
  ASSERT_TRUE(WriteProjectionFile(dictionary, &catalog, true, u"NAD83", u"SPC83 Texas", EDIST_UNITS::METERS,
                                  Wide(out)));
  EXPECT_EQ("texas", tmp.Read("out.prj"));
  ASSERT_TRUE(WriteProjectionFile(dictionary, &catalog, true, u"NAD83", u"SPC83 Ohio", EDIST_UNITS::USFEET,
                                  Wide(out)));
  EXPECT_EQ("ohio feet", tmp.Read("out.prj"));
  // A geographic system with a ready-made file is copied too.
  tmp.Write("GCS WGS 1984.prj", "wgs84 geographic");
  ASSERT_TRUE(WriteProjectionFile(dictionary, &catalog, false, u"WGS84", u"WGS84 geographic",
                                  EDIST_UNITS::METERS, Wide(out)));
  EXPECT_EQ("wgs84 geographic", tmp.Read("out.prj"));
}

// The Geo folder made from PROJ: the ready-made file of every system of the dictionary (named
// after its file name with blanks for underscores) reads back as that system of the host's
// catalogue, which knows its EPSG code.
TEST(HostGeoDataTest, EveryReadyMadeFileReadsBackAsItsSystem) {
  // The catalog built from the Geo folder under the root directory.
  const CCoordinateSystemCatalog host(IEUtils::GetRootDir() + u"/Geo");
  ASSERT_TRUE(host.IsLoaded());
  const IIECoordinateSystemCatalog* catalog = &host;
  const CCsDictionary& dictionary = CCsDictionary::Get();
  ASSERT_GT(dictionary.GetCount(CCsDictionary::PROJECTIONS), 5000);
  int geographic = 0;
  for (int i = 0; i < dictionary.GetCount(CCsDictionary::PROJECTIONS); ++i) {
    const CCsDictionary::TEntry& entry = *dictionary.GetAt(CCsDictionary::PROJECTIONS, i);
    SCOPED_TRACE(Narrow(entry.key));
    int code = 0;
    // Each dictionary key must have an EPSG code in the catalog.
    ASSERT_TRUE(catalog->GetEpsgCode(entry.key, code));
    EDIST_UNITS systemUnit = EDIST_UNITS::ANY_UNITS;
    // GetLinearUnit succeeding marks a projected system. The others are counted as geographic.
    const bool projected = host.GetLinearUnit(entry.key, systemUnit);
    geographic += !projected;
    CQelString file = entry.value;
    // The ready-made file is named after the dictionary value with blanks for underscores.
    file.Replace('_', ' ');
    EDIST_UNITS unit = EDIST_UNITS::ANY_UNITS;
    int kind = 0;
    CQelString datum, projection;
    ASSERT_TRUE(ReadProjectionFile(catalog, catalog->GetProjectionFilesFolder() + u"/" + file + u".prj", unit,
                                   kind, datum, projection));
    EXPECT_EQ(projected ? 2 : 1, kind);
    if (projected) {
      EXPECT_EQ(systemUnit, unit);
    }
    EXPECT_EQ(entry.key, projection);
    EXPECT_TRUE(catalog->AcceptDatum(datum));
    if (projected) {
      EXPECT_TRUE(catalog->AcceptProjection(datum, entry.key));
    }
  }
  // Both kinds must be well represented: more than 500 geographic systems among the 5000 or more.
  EXPECT_GT(geographic, 500);
}

}  // namespace
