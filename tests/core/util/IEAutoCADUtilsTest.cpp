/*
 * Checks the CAD helper: the colour palette both ways, line type names, line weights between
 * millimetres and pixels, object-coordinate-system conversion, name correction, and the CAD unit
 * codes for distance and angle. Colours are compared as packed integers built by Rgb. The unit
 * tests call set then get on one object, so when a code is refused, the expected result is
 * whatever the previous row left.
 */
#include <gtest/gtest.h>

#include "IEHelpers.h"
#include "support/TestSupport.h"

namespace {

// Red goes in the low byte, green in the next, blue in the third: Rgb(1, 2, 3) is 1 + 2·256 +
// 3·65536 = 197121.
unsigned long Rgb(int r, int g, int b) {
  return static_cast<unsigned long>(r) | static_cast<unsigned long>(g) << 8 |
         static_cast<unsigned long>(b) << 16;
}

}  // namespace

TEST(IEAutoCADUtils, PaletteFollowsTheColourIndex) {
  const CIEAutoCADUtils cad;
  struct Row {
    int index;
    int r, g, b;
  } rows[] = {
      {0, 0, 0, 0},         {1, 255, 0, 0},      {2, 255, 255, 0},     {3, 0, 255, 0},
      {4, 0, 255, 255},     {5, 0, 0, 255},      {6, 255, 0, 255},     {7, 0, 0, 0},
      {8, 128, 128, 128},   {9, 192, 192, 192},  {10, 255, 0, 0},      {11, 255, 127, 127},
      {12, 204, 0, 0},      {13, 204, 102, 102}, {14, 153, 0, 0},      {15, 153, 76, 76},
      {16, 127, 0, 0},      {17, 127, 63, 63},   {18, 76, 0, 0},       {19, 76, 38, 38},
      {20, 255, 63, 0},     {21, 255, 159, 127}, {23, 204, 127, 102},  {27, 127, 79, 63},
      {60, 191, 255, 0},    {90, 0, 255, 0},     {110, 0, 255, 127},   {111, 127, 255, 191},
      {130, 0, 255, 255},   {170, 0, 0, 255},    {210, 255, 0, 255},   {249, 76, 38, 47},
      {250, 51, 51, 51},    {251, 91, 91, 91},   {252, 132, 132, 132}, {253, 173, 173, 173},
      {254, 214, 214, 214}, {255, 0, 0, 0},      {256, 0, 0, 0},       {-1, 0, 0, 0},
  };
  // Indexes 256 and -1, outside the table, give black, as do 0, 7 and 255.
  for (const Row& row : rows)
    EXPECT_EQ(cad.Convert256ToRGB(row.index), Rgb(row.r, row.g, row.b)) << row.index;
}

TEST(IEAutoCADUtils, NearestIndexNeverGivesZero) {
  const CIEAutoCADUtils cad;
  EXPECT_EQ(cad.ConvertRGBTo256(Rgb(255, 0, 0)), 1);
  // Black gives 250 (51, 51, 51 above), not one of the indexes that hold black; white gives 254
  // (214, 214, 214).
  EXPECT_EQ(cad.ConvertRGBTo256(Rgb(0, 0, 0)), 250);
  EXPECT_EQ(cad.ConvertRGBTo256(Rgb(255, 255, 255)), 254);
  // A colour near red gives 1, not 10, which holds the same red.
  EXPECT_EQ(cad.ConvertRGBTo256(Rgb(250, 2, 3)), 1);
  // Every entry of the hue blocks is found again (each is unique there, and the first of equal
  // entries wins: 10 repeats 1).
  for (int index = 11; index < 250; ++index) {
    if (index % 10 == 0) continue;
    EXPECT_EQ(cad.ConvertRGBTo256(cad.Convert256ToRGB(index)), index);
  }
  EXPECT_EQ(cad.ConvertRGBTo256(cad.Convert256ToRGB(10)), 1);
}

TEST(IEAutoCADUtils, LineTypesBothWays) {
  struct Row {
    CIEDrawLineProperties::EDashStyleType style;
    const char16_t* name;
  } rows[] = {
      {CIEDrawLineProperties::DASH_SOLID, u"Continuous"},
      {CIEDrawLineProperties::DASH_DASH, u"DASHED"},
      {CIEDrawLineProperties::DASH_DOT, u"DOTTED"},
      {CIEDrawLineProperties::DASH_DASH_DOT, u"DASHDOTTED"},
      {CIEDrawLineProperties::DASH_DASH_DOT_DOT, u"DASHDOTDOTTED"},
  };
  for (const Row& row : rows) {
    // Each row must hold in both directions.
    EXPECT_EQ(CIEAutoCADUtils::ConvertPredefinedStylesToCADStyles(row.style), CQelString(row.name));
    EXPECT_EQ(CIEAutoCADUtils::ConvertCustomLineTypeToPredefined(CQelString(row.name)), row.style);
  }
  // A style outside the five gives Continuous.
  EXPECT_EQ(CIEAutoCADUtils::ConvertPredefinedStylesToCADStyles(
                static_cast<CIEDrawLineProperties::EDashStyleType>(9)),
            CQelString(u"Continuous"));
  // Continuous is matched without regard to case; names not recognised, such as dashdot or an
  // empty name, give DASH_DASH.
  EXPECT_EQ(CIEAutoCADUtils::ConvertCustomLineTypeToPredefined(CQelString(u"continuous")),
            CIEDrawLineProperties::DASH_SOLID);
  EXPECT_EQ(CIEAutoCADUtils::ConvertCustomLineTypeToPredefined(CQelString(u"dashdot")),
            CIEDrawLineProperties::DASH_DASH);
  EXPECT_EQ(CIEAutoCADUtils::ConvertCustomLineTypeToPredefined(CQelString()),
            CIEDrawLineProperties::DASH_DASH);
}

TEST(IEAutoCADUtils, LineWeights) {
  const struct {
    double weight;
    int pixels;
  } toPixels[] = {{-5, 1}, {0, 1}, {30, 1}, {30.01, 2}, {60, 2}, {90, 3}, {106, 4}, {106.5, 5}, {211, 5}};
  // Weights up to 30 give 1 pixel and the result stops at 5 (211 gives 5); the steps fall between
  // 30 and 30.01 and between 106 and 106.5.
  for (const auto& row : toPixels)
    EXPECT_EQ(CIEAutoCADUtils::ConvertLineWeightFromMMtoPixels(nullptr, row.weight), row.pixels)
        << row.weight;
  const struct {
    int pixels;
    int weight;
  } toWeight[] = {{-3, 30}, {0, 30}, {1, 30}, {2, 60}, {3, 90}, {4, 106}, {5, 140}, {6, 200}, {40, 200}};
  // Pixel counts of 1 or less give 30, and 6 or more give 200.
  for (const auto& row : toWeight)
    EXPECT_EQ(CIEAutoCADUtils::ConvertLineWeightFromPixelsToMM(row.pixels), row.weight) << row.pixels;
}

TEST(IEAutoCADUtils, ObjectCoordinateSystems) {
  const struct {
    double n[3];
    double expected[3];  // of the point (1, 2, 3)
  } rows[] = {
      {{0, 0, 1}, {1, 2, 3}},
      // A mirrored system: x and z turn round, y stays.
      {{0, 0, -1}, {-1, 2, -3}},
      // The normal is not normalised: its length scales z.
      {{0, 0, 2}, {1, 2, 6}},
      {{1, 0, 0}, {3, 1, 2}},
  };
  for (const auto& row : rows) {
    double x = 0, y = 0, z = 0;
    // The point (1, 2, 3) goes in; for the normal (1, 0, 0) it comes out as (3, 1, 2).
    CIEAutoCADUtils::ConvertCPInOCSToWCS(1, 2, 3, row.n[0], row.n[1], row.n[2], x, y, z);
    EXPECT_NEAR(x, row.expected[0], 1e-12);
    EXPECT_NEAR(y, row.expected[1], 1e-12);
    EXPECT_NEAR(z, row.expected[2], 1e-12);
  }
  double x = 0, y = 0, z = 0;
  // With a zero normal the outputs read 0, the values they started with, so this checks only that
  // nothing else is written.
  CIEAutoCADUtils::ConvertCPInOCSToWCS(1, 2, 3, 0, 0, 0, x, y, z);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y, 0.0);
  EXPECT_EQ(z, 0.0);
}

TEST(IEAutoCADUtils, CorrectNames) {
  using C = CIEAutoCADUtils;
  // The default correction turns spaces and dots into underscores.
  EXPECT_EQ(C::CreateCorrectCADName(CQelString(u"a b.c")), CQelString(u"a_b_c"));
  // A symbol name with false is returned unchanged, and so is an empty one.
  EXPECT_EQ(C::CreateCorrectCADName(C::CAD_SYMBOL_NAME, CQelString(u"a b.c"), false), CQelString(u"a b.c"));
  EXPECT_EQ(C::CreateCorrectCADName(C::CAD_SYMBOL_NAME, CQelString(), false), CQelString());
  EXPECT_EQ(C::CreateCorrectCADName(CQelString()), CQelString(u"0"));
  // Each bracket, symbol, tab and backquote becomes one underscore, so the length stays 16.
  EXPECT_EQ(C::CreateCorrectCADName(CQelString(u"x!@#(y)[z]{w}\t`~")), CQelString(u"x____y__z__w____"));
  // A file name keeps its dot but loses the colon and the space.
  EXPECT_EQ(C::CreateCorrectCADName(C::CAD_FILE_NAME, CQelString(u"a.b:c d"), true), CQelString(u"a.b_c_d"));
  EXPECT_EQ(C::CreateCorrectCADName(static_cast<C::IEObjectTypeWithName>(2), CQelString(u"a b"), true),
            CQelString(u"a b"));
  // Letters outside ASCII are kept.
  EXPECT_EQ(C::CreateCorrectCADName(CQelString(u"Straße")), CQelString(u"Straße"));
}

TEST(IEAutoCADUtils, DistanceUnitCodes) {
  CIEAutoCADUtils cad;
  // A new object starts in metres.
  EXPECT_EQ(cad.GetDistUnits(), EDIST_UNITS::METERS);
  const struct {
    int code;
    EDIST_UNITS units;
  } rows[] = {
      {1, EDIST_UNITS::INCHES},      {3, EDIST_UNITS::MILE},        {4, EDIST_UNITS::MILLIMETERS},
      {5, EDIST_UNITS::CENTIMETERS}, {6, EDIST_UNITS::METERS},      {7, EDIST_UNITS::KILOMETERS},
      {8, EDIST_UNITS::MICROINCHES}, {9, EDIST_UNITS::MILS},        {10, EDIST_UNITS::IYARDS},
      {11, EDIST_UNITS::ANGSTROMS},  {14, EDIST_UNITS::DECIMETERS}, {20, EDIST_UNITS::PARSECS},
      {21, EDIST_UNITS::USYARDS},
  };
  for (const auto& row : rows) {
    cad.SetAutoCADDistUnits(row.code, EDIST_UNITS::METERS);
    EXPECT_EQ(cad.GetDistUnits(), row.units) << row.code;
    EXPECT_EQ(cad.GetAutoCADDistUnits(), row.code);
  }
  // Code 2 depends on the second argument: IFEETINCHES gives IFEET, and METERS gives USFEET.
  cad.SetAutoCADDistUnits(2, EDIST_UNITS::IFEETINCHES);
  EXPECT_EQ(cad.GetDistUnits(), EDIST_UNITS::IFEET);
  EXPECT_EQ(cad.GetAutoCADDistUnits(), 2);
  cad.SetAutoCADDistUnits(2, EDIST_UNITS::METERS);
  EXPECT_EQ(cad.GetDistUnits(), EDIST_UNITS::USFEET);
  EXPECT_EQ(cad.GetAutoCADDistUnits(), 2);
  // Code 0 takes the second argument as it is, and the code then reads back as 2.
  cad.SetAutoCADDistUnits(0, EDIST_UNITS::USFEETINCHES);
  EXPECT_EQ(cad.GetDistUnits(), EDIST_UNITS::USFEETINCHES);
  EXPECT_EQ(cad.GetAutoCADDistUnits(), 2);
  // Codes 22 and -1 are ignored, leaving USFEETINCHES from before.
  cad.SetAutoCADDistUnits(22, EDIST_UNITS::METERS);
  cad.SetAutoCADDistUnits(-1, EDIST_UNITS::METERS);
  EXPECT_EQ(cad.GetDistUnits(), EDIST_UNITS::USFEETINCHES);
  // Units without a CAD code of their own report 6, the metres code.
  for (EDIST_UNITS units : {EDIST_UNITS::USCHAINS, EDIST_UNITS::ICHAINS, EDIST_UNITS::ANY_UNITS}) {
    cad.SetDistUnits(units);
    EXPECT_EQ(cad.GetAutoCADDistUnits(), 6);
  }
}

TEST(IEAutoCADUtils, AngleUnitCodes) {
  CIEAutoCADUtils cad;
  const struct {
    int code;
    EANGLE_UNITS units;
  } rows[] = {{0, EANGLE_UNITS::DECDEG},
              {1, EANGLE_UNITS::DDDMMSSS},
              {2, EANGLE_UNITS::GRADS_GONS},
              {3, EANGLE_UNITS::RADIANS}};
  for (const auto& row : rows) {
    cad.SetAutoCADAngleUnits(row.code);
    EXPECT_EQ(cad.GetAngleUnits(), row.units);
    EXPECT_EQ(cad.GetAutoCADAngleUnits(), row.code);
  }
  // Code 4 is ignored, so RADIANS from the last row stays.
  cad.SetAutoCADAngleUnits(4);
  EXPECT_EQ(cad.GetAngleUnits(), EANGLE_UNITS::RADIANS);
  // MILS is not kept: the units become DECDEG.
  cad.SetAngleUnits(EANGLE_UNITS::MILS);
  EXPECT_EQ(cad.GetAngleUnits(), EANGLE_UNITS::DECDEG);

  // The copy keeps the angle units and gives the same palette colours.
  CIEAutoCADUtils copy(cad);
  EXPECT_EQ(copy.GetAngleUnits(), EANGLE_UNITS::DECDEG);
  EXPECT_EQ(copy.Convert256ToRGB(111), cad.Convert256ToRGB(111));
}
