// Coordinate systems through the host: the projection file of an EPSG system, read from a set named
// by a bare file name, is shown with its EPSG code and written back as PROJ's ESRI text; one that
// is not recognised is named in a warning; a job unit other than the system's writes no file
// that would claim the system's unit.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "ExchangeRun.h"
#include "support/TestSupport.h"

namespace {

using exchange_test::TRun;

// The ESRI text that PROJ gives for each system (and so what GDAL writes).
const char kWgs84[] =
    "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],PRIMEM["
    "\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";
const char kUtm33N[] =
    "PROJCS[\"WGS_1984_UTM_Zone_33N\",GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\","
    "6378137.0,298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]],PROJECTION["
    "\"Transverse_Mercator\"],PARAMETER[\"False_Easting\",500000.0],PARAMETER[\"False_Northing\",0.0],"
    "PARAMETER[\"Central_Meridian\",15.0],PARAMETER[\"Scale_Factor\",0.9996],PARAMETER[\"Latitude_Of_"
    "Origin\","
    "0.0],UNIT[\"Meter\",1.0]]";
const char kBritishNationalGrid[] =
    "PROJCS[\"British_National_Grid\",GEOGCS[\"GCS_OSGB_1936\",DATUM[\"D_OSGB_1936\",SPHEROID[\"Airy_1830\","
    "6377563.396,299.3249646]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]],PROJECTION["
    "\"Transverse_Mercator\"],PARAMETER[\"False_Easting\",400000.0],PARAMETER[\"False_Northing\",-100000.0],"
    "PARAMETER[\"Central_Meridian\",-2.0],PARAMETER[\"Scale_Factor\",0.9996012717],PARAMETER[\"Latitude_Of_"
    "Origin\",49.0],UNIT[\"Meter\",1.0]]";
const char kWebMercator[] =
    "PROJCS[\"WGS_1984_Web_Mercator_Auxiliary_Sphere\",GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID["
    "\"WGS_1984\",6378137.0,298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]],"
    "PROJECTION[\"Mercator_Auxiliary_Sphere\"],PARAMETER[\"False_Easting\",0.0],PARAMETER[\"False_Northing\","
    "0.0],PARAMETER[\"Central_Meridian\",0.0],PARAMETER[\"Standard_Parallel_1\",0.0],PARAMETER[\"Auxiliary_"
    "Sphere_Type\",0.0],UNIT[\"Meter\",1.0]]";
const char kCaliforniaIIIFeet[] =
    "PROJCS[\"NAD_1983_StatePlane_California_III_FIPS_0403_Feet\",GEOGCS[\"GCS_North_American_1983\",DATUM["
    "\"D_North_American_1983\",SPHEROID[\"GRS_1980\",6378137.0,298.257222101]],PRIMEM[\"Greenwich\",0.0],"
    "UNIT["
    "\"Degree\",0.0174532925199433]],PROJECTION[\"Lambert_Conformal_Conic\"],PARAMETER[\"False_Easting\","
    "6561666.667],PARAMETER[\"False_Northing\",1640416.667],PARAMETER[\"Central_Meridian\",-120.5],PARAMETER["
    "\"Standard_Parallel_1\",38.4333333333333],PARAMETER[\"Standard_Parallel_2\",37.0666666666667],PARAMETER["
    "\"Latitude_Of_Origin\",36.5],UNIT[\"US survey foot\",0.304800609601219]]";

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

// Runs exchange inside the folder, so that "pts.shp" names a set there by a bare file name.
TRun RunIn(const TempDir& dir, const std::vector<std::string>& args) {
  return exchange_test::Run(dir.Path(), args, "cd " + exchange_test::Quote(dir.Path()) + " && ");
}

// The bundled point set as "pts" with the projection file given.
void MakeSet(const TempDir& dir, const std::string& prj) {
  for (const char* ext : {".shp", ".shx", ".dbf", ".cpg", ".clf"})
    std::filesystem::copy_file(std::string(EXCHCORE_SAMPLE_DIR) + "/site_POINTS" + ext,
                               dir.Path(std::string("pts") + ext));
  dir.Write("pts.prj", prj);
}

nlohmann::json Info(const TempDir& dir, const std::string& path) {
  const TRun run = RunIn(dir, {"info", path, "--json", "--objects"});
  EXPECT_EQ(0, run.exitCode) << run.err;
  return nlohmann::json::parse(run.out, nullptr, false);
}

// The points' coordinates in metres: those read back from a converted set must be the same (the
// unit conversions on the way may move the last bit).
void ExpectSameCoordinates(const nlohmann::json& before, const nlohmann::json& after) {
  const auto& a = before["datasets"][0]["objects"];
  const auto& b = after["datasets"][0]["objects"];
  ASSERT_EQ(a.size(), b.size());
  ASSERT_FALSE(a.empty());
  for (size_t i = 0; i < a.size(); ++i)
    for (const char* axis : {"north", "east", "height"}) {
      const double expected = a[i]["stations"][0][axis];
      EXPECT_NEAR(expected, b[i]["stations"][0][axis].get<double>(), 1e-12 * std::abs(expected)) << i << axis;
    }
}

TEST(CoordinateSystemCommand, EpsgSystemsAreShownAndWrittenBackAsProjGivesThem) {
  const struct {
    int code;
    const char* kind;
    const char* datum;
    const char* name;
    std::string prj;
    const char* written;
  } cases[] = {
      {4326, "geographic", "World Geodetic System 1984", "WGS 84", kWgs84, kWgs84},
      {32633, "projected", "World Geodetic System 1984", "WGS 84 / UTM zone 33N", kUtm33N, kUtm33N},
      {27700, "projected", "Ordnance Survey of Great Britain 1936", "OSGB36 / British National Grid",
       kBritishNationalGrid, kBritishNationalGrid},
      {3857, "projected", "World Geodetic System 1984", "WGS 84 / Pseudo-Mercator", kWebMercator,
       kWebMercator},
      {2227, "projected", "North American Datum 1983", "NAD83 / California zone 3 (ftUS)", kCaliforniaIIIFeet,
       kCaliforniaIIIFeet},
      // The unit name that other programs write for the US survey foot.
      {2227, "projected", "North American Datum 1983", "NAD83 / California zone 3 (ftUS)",
       Replaced(kCaliforniaIIIFeet, "US survey foot", "Foot_US"), kCaliforniaIIIFeet},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    TempDir dir;
    MakeSet(dir, c.prj);
    const nlohmann::json before = Info(dir, "pts.shp");
    const nlohmann::json& cs = before["coordinateSystem"];
    EXPECT_EQ(c.kind, cs["kind"]);
    EXPECT_EQ(c.datum, cs["datum"]);
    EXPECT_EQ(c.name, cs["projection"]);
    EXPECT_EQ(c.code, cs["epsg"]);
    const TRun summary = RunIn(dir, {"info", "pts.shp"});
    EXPECT_NE(std::string::npos, summary.out.find("EPSG " + std::to_string(c.code) + "\n")) << summary.out;

    const TRun convert = RunIn(dir, {"convert", "pts.shp", "converted", "--to", "SHP"});
    ASSERT_EQ(0, convert.exitCode) << convert.err;
    EXPECT_EQ("", convert.err);
    EXPECT_EQ(c.written, dir.Read("converted/pts.prj"));
    // The coordinates come back in the system's unit, whatever it is.
    const nlohmann::json after = Info(dir, "converted/pts.shp");
    EXPECT_EQ(cs, after["coordinateSystem"]);
    ExpectSameCoordinates(before, after);
  }
}

TEST(CoordinateSystemCommand, UnknownSystemIsNamedInAWarning) {
  TempDir dir;
  MakeSet(dir, Replaced(kUtm33N, "D_WGS_1984", "D_Nowhere"));
  const TRun info = RunIn(dir, {"info", "pts.shp"});
  EXPECT_EQ(0, info.exitCode);
  EXPECT_NE(std::string::npos, info.out.find("coordinate system: none\n")) << info.out;
  EXPECT_EQ("warning: pts.prj: coordinate system not recognised and not kept; coordinates read in METERS\n",
            info.err);
  const TRun convert = RunIn(dir, {"convert", "pts.shp", "converted", "--to", "SHP", "--quiet"});
  EXPECT_EQ(0, convert.exitCode);
  EXPECT_NE(std::string::npos, convert.err.find("warning: pts.prj: coordinate system not recognised"));
  EXPECT_FALSE(dir.Exists("converted/pts.prj"));
}

TEST(CoordinateSystemCommand, ChosenJobUnitOtherThanTheSystemsWritesNoProjectionFile) {
  TempDir dir;
  MakeSet(dir, kCaliforniaIIIFeet);
  const TRun metres = RunIn(dir, {"convert", "pts.shp", "metres", "--to", "SHP", "--job-units", "METERS"});
  EXPECT_EQ(0, metres.exitCode);
  EXPECT_EQ(
      "warning: metres: coordinate system 'NAD83 / California zone 3 (ftUS)' not written: its unit is "
      "USFEET, "
      "the job's METERS\n",
      metres.err);
  EXPECT_TRUE(dir.Exists("metres/pts.shp"));
  EXPECT_FALSE(dir.Exists("metres/pts.prj"));
  const TRun feet = RunIn(dir, {"convert", "pts.shp", "feet", "--to", "SHP", "--job-units", "USFEET"});
  EXPECT_EQ(0, feet.exitCode);
  EXPECT_EQ("", feet.err);
  EXPECT_EQ(kCaliforniaIIIFeet, dir.Read("feet/pts.prj"));
}

}  // namespace
