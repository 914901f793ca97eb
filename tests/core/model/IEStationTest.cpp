/*
 * Tests the plain and named 2D and 3D positions, the station built on a 3D position, and the
 * offset station with its extra values and texts. They fix when a position counts as defined and
 * how 2D and 3D equality differ. They also fix which station members take part in equality, in
 * Copy, in copy construction and in reset, and how ShiftCoords moves both the coordinates and the
 * geoid height. Each test builds its own objects, so no test depends on another running first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "IEPositions.h"
#include "IEStation.h"
#include "support/TestSupport.h"

namespace {

TEST(IEPositionsTest, DefinedOnlyWithANonZeroCoordinate) {
  // A default position is undefined, while (0,-1) is defined: one non-zero coordinate is enough.
  EXPECT_FALSE(CIEPosition2D().IsDefined());
  EXPECT_FALSE(CIEPosition3D().IsDefined());
  EXPECT_FALSE(CIEStation().IsDefined());
  EXPECT_TRUE(CIEPosition2D(0.0, -1.0).IsDefined());
  EXPECT_TRUE(CIEPosition3D(0.0, 0.0, 0.1).IsDefined());
}

TEST(IEPositionsTest, TwoDComparesToFourDecimalsThreeDExactly) {
  // 1.00000 and 1.00004 match, but 1.00004 and 1.00006 differ although they are only 0.00002
  // apart. That fits rounding each coordinate to four decimals (1.0000 against 1.0001) rather than
  // a fixed tolerance.
  EXPECT_TRUE(CIEPosition2D(1.00000, 5.0) == CIEPosition2D(1.00004, 5.0));
  EXPECT_TRUE(CIEPosition2D(1.00004, 5.0) != CIEPosition2D(1.00006, 5.0));
  // The same 0.00004 gap makes 3D positions differ, so their comparison keeps full precision.
  EXPECT_TRUE(CIEPosition3D(1.00000, 5.0, 0.0) != CIEPosition3D(1.00004, 5.0, 0.0));
}

TEST(IEPositionsTest, NamedPositionCopiesAndComparesTheName) {
  CIENamedPosition2D a(u"CP1", 1.0, 2.0);
  CIENamedPosition2D b(a);
  EXPECT_TRUE(b == a);
  EXPECT_TRUE(b.GetName() == u"CP1");
  b.SetName(u"cp1");
  // The name comparison is case-sensitive, so "cp1" no longer matches "CP1".
  EXPECT_TRUE(b != a);
  CIENamedPosition2D c;
  c = a;
  EXPECT_TRUE(c == a);
  EXPECT_EQ(1.0, c.GetCoordinates()[0]);
  EXPECT_EQ(2.0, c.GetCoordinates()[1]);
}

TEST(IEStationTest, DefaultsAndHeight) {
  CIEStation s;
  EXPECT_EQ(CIEStation::STATION_DEFAULT, s.GetStationType());
  EXPECT_TRUE(s.IsHeightDefined());
  EXPECT_EQ(0.0, s.GetGeoidHeight());
  EXPECT_EQ(0.0, s.GetBulge());
  s.z = 12.5;
  EXPECT_EQ(12.5, s.GetHeight());
  // GetHeight reads z, 12.5, while the geoid height is 0, and reports the geoid height once it is
  // set to 3.
  s.SetGeoidHeight(3.0);
  EXPECT_EQ(3.0, s.GetHeight());
  EXPECT_EQ(CIEStation::STATION_ENTERED, CIEStation(CIEStation::STATION_ENTERED).GetStationType());
}

TEST(IEStationTest, ShiftCoordsMovesPositionAndGeoidHeight) {
  CIEStation s;
  s.SetPosition(CIEPosition3D(1, 2, 3));
  // With unit scales and no turn, the offset is simply added: (1,2,3)+(100,200,10)=(101,202,13).
  // The z offset 10 is also added to the geoid height 0.
  s.ShiftCoords(CIEPosition3D(100, 200, 10), 1, 1, 1, 0.0);
  EXPECT_EQ(CIEPosition3D(101, 202, 13), static_cast<const CIEPosition3D&>(s));
  EXPECT_EQ(10.0, s.GetGeoidHeight());

  // Scaled first, then moved, then turned counter-clockwise about the origin.
  CIEStation t;
  t.SetPosition(2, 0, 1, 4.0);
  // The expected values trace as follows: (2,0) scaled by 0.5 is (1,0), a quarter turn gives
  // (0,1), and adding (10,10) gives (10,11). z 1 scaled by 2 is 2, and geoid height 4 scaled by 2
  // is 8.
  t.ShiftCoords(CIEPosition3D(10, 10, 0), 0.5, 0.5, 2.0, M_PI / 2);
  EXPECT_NEAR(10.0, t.x, 1e-12);
  EXPECT_NEAR(11.0, t.y, 1e-12);
  EXPECT_EQ(2.0, t.z);
  EXPECT_EQ(8.0, t.GetGeoidHeight());
}

TEST(IEStationTest, ScaleFactorIsNeitherComparedNorCopied) {
  CIEStation a, b;
  a.SetScaleFactor(0.9996);
  b.SetScaleFactor(1.5);
  // Scale factors 0.9996 and 1.5 differ, yet the stations still compare equal.
  EXPECT_TRUE(a == b);
  a.SetName(u"P1");
  a.SetNotes(u"n");
  a.SetTimeStamps(u"t");
  a.SetBulge(0.5);
  a.SetHeightUndefined();
  a.SetStationType(CIEStation::STATION_ENTERED);
  a.SetPosition(1, 2, 3, 4);
  // Copy must carry every member equality checks except the position, since adding the position
  // alone makes b equal a. It keeps b's own scale factor 1.5.
  b.Copy(a);
  EXPECT_EQ(1.5, b.GetScaleFactor());
  EXPECT_FALSE(b == a);  // Copy leaves the position behind
  b.SetPosition(a);
  EXPECT_TRUE(b == a);
  // After both calls, b also reports a's undefined height and geoid height 4.
  EXPECT_FALSE(b.IsHeightDefined());
  EXPECT_EQ(4.0, b.GetGeoidHeight());
}

TEST(IEStationTest, EachDescriptiveMemberTakesPartInEquality) {
  const CIEStation base;
  // Each entry moves exactly one member away from its default. Each must make the station differ
  // from base, and a copy of the changed station must still compare equal. A member left out of
  // operator== or the copy constructor fails here.
  void (*changes[])(CIEStation&) = {
      [](CIEStation& s) { s.x = 1; },
      [](CIEStation& s) { s.SetNotes(u"n"); },
      [](CIEStation& s) { s.SetTimeStamps(u"t"); },
      [](CIEStation& s) { s.SetName(u"n"); },
      [](CIEStation& s) { s.SetStationType(static_cast<CIEStation::EStationType>(3)); },
      [](CIEStation& s) { s.SetHeightUndefined(); },
      [](CIEStation& s) { s.SetGeoidHeight(1); },
      [](CIEStation& s) { s.SetBulge(1); },
  };
  for (auto change : changes) {
    CIEStation s;
    change(s);
    EXPECT_TRUE(s != base);
    CIEStation copy(s);
    EXPECT_TRUE(copy == s);
  }
}

TEST(IEStationTest, NotesTimeStampsAndBulgeReturnToTheirDefaults) {
  CIEStation s;
  s.SetScaleFactor(2);
  s.SetNotes(u"N");
  s.SetTimeStamps(u"T");
  s.SetBulge(0.5);
  const CIEStation plain;
  // Copying a default station clears notes, time stamps and bulge but keeps this station's scale
  // factor 2.
  s.Copy(plain);
  EXPECT_TRUE(s == plain);
  EXPECT_TRUE(s.GetNotes().IsEmpty());
  EXPECT_TRUE(s.GetTimeStamps().IsEmpty());
  EXPECT_EQ(0.0, s.GetBulge());
  EXPECT_EQ(2.0, s.GetScaleFactor());
  // A copy starts from the neutral scale factor whatever the source's is.
  const CIEStation copy(s);
  EXPECT_EQ(1.0, copy.GetScaleFactor());
  EXPECT_TRUE(copy == s);
  s.SetNotes(u"N");
  // Setting notes back to an empty string restores equality with a station whose notes were never
  // set.
  s.SetNotes(CQelString());
  s.SetScaleFactor(1.0);
  EXPECT_TRUE(s == plain);
  EXPECT_EQ(1.0, s.GetScaleFactor());
}

TEST(IEStationTest, ResetKeepsPositionTypeAndScale) {
  CIEStation s(CIEStation::STATION_ENTERED);
  s.SetPosition(1, 2, 3, 4);
  s.SetName(u"A");
  s.SetNotes(u"N");
  s.SetBulge(1);
  s.SetHeightUndefined();
  s.SetScaleFactor(2);
  // The name must still read "A" after AssignToItself.
  AssignToItself(s);
  EXPECT_TRUE(s.GetName() == u"A");
  // reset clears name, notes, geoid height, bulge and the undefined-height flag, but keeps
  // position, station type and scale factor.
  s.reset();
  EXPECT_TRUE(s.GetName().IsEmpty());
  EXPECT_TRUE(s.GetNotes().IsEmpty());
  EXPECT_EQ(0.0, s.GetGeoidHeight());
  EXPECT_EQ(0.0, s.GetBulge());
  EXPECT_TRUE(s.IsHeightDefined());
  EXPECT_EQ(CIEPosition3D(1, 2, 3), static_cast<const CIEPosition3D&>(s));
  EXPECT_EQ(CIEStation::STATION_ENTERED, s.GetStationType());
  EXPECT_EQ(2.0, s.GetScaleFactor());
}

TEST(IEOffsetStationTest, CopyCarriesStationAndOffsets) {
  CIEOffsetStation a;
  a.SetName(u"S");
  a.SetPosition(1, 2, 3, 0);
  a.value1 = 1.5;
  a.text1 = u"x";
  a.value2 = 2.5;
  a.text2 = u"y";
  a.value3 = 3.5;
  a.vector3[2] = 7;
  a.values5[4] = 9;
  CIEOffsetStation b(a);
  CIEOffsetStation c;
  c = a;
  // Copy construction and assignment must both carry the station part and every offset value and
  // text.
  for (const CIEOffsetStation* s : {&b, &c}) {
    EXPECT_TRUE(*s == a);
    EXPECT_EQ(1.5, s->value1);
    EXPECT_TRUE(s->text1 == u"x");
    EXPECT_EQ(2.5, s->value2);
    EXPECT_TRUE(s->text2 == u"y");
    EXPECT_EQ(3.5, s->value3);
    EXPECT_EQ(7.0, s->vector3[2]);
    EXPECT_EQ(9.0, s->values5[4]);
  }
}

}  // namespace
