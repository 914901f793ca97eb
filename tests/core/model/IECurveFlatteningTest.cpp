// Arcs and bulged segments of a dataset turned into vertices within a chord tolerance.
#include <gtest/gtest.h>

#include <cmath>

#include "IEArc.h"
#include "IECodeDescription.h"
#include "IEDataset.h"
#include "IELayer.h"
#include "IEPolyLine.h"
#include "support/TestSupport.h"

namespace {

// A station at the plane position (east, north): the model's x is north.
CIEStation At(double east, double north, double bulge = 0.0, double height = 0.0) {
  // Setting the fourth position argument to zero and the bulge separately keeps each station a
  // plain vertex unless a bulge is given.
  CIEStation s;
  s.SetPosition(north, east, height, 0.0);
  s.SetBulge(bulge);
  return s;
}

// Gives the arc centre a height of 7, so the test can check that the flattened vertices take over
// the centre's height; angles are in degrees, counted from east toward north, so 90 degrees lands
// due north of the centre.
CIEArc* Arc(double east, double north, double radius, double start, double end) {
  auto* arc = new CIEArc();
  arc->SetStation(At(east, north, 0.0, 7.0));
  arc->SetData(CIEArc::ARC_RADIUS, radius);
  arc->SetData(CIEArc::ARC_START_ANGLE, start);
  arc->SetData(CIEArc::ARC_END_ANGLE, end);
  return arc;
}

// Every vertex lies on the circle, and no chord strays from it farther than the tolerance.
void ExpectAlongCircle(const CIEPolyLine& line, double east, double north, double radius, double tolerance) {
  // The gap between the circle and the midpoint of a chord, radius minus the midpoint's distance,
  // is the chord's sagitta; the extra 1e-12 absorbs rounding. A closed line wraps its last vertex
  // back to the first through the modulo, while an open line stops there.
  const int n = line.GetNumberOfStations();
  for (int i = 0; i < n; ++i) {
    const CIEStation& a = line.GetStation(i);
    EXPECT_NEAR(radius, std::hypot(a.y - east, a.x - north), 1e-9);
    if (i + 1 == n && !line.IsClosed()) break;
    const CIEStation& b = line.GetStation((i + 1) % n);
    const double midEast = (a.y + b.y) / 2 - east, midNorth = (a.x + b.x) / 2 - north;
    EXPECT_LE(radius - std::hypot(midEast, midNorth), tolerance + 1e-12);
  }
}

TEST(IECurveFlattening, ArcsBecomePolylinesThatKeepTheirData) {
  CIELayer layer;
  CIECodeDescription kerb(u"KERB");
  CIEDataset ds(u"plan", 0, true);
  CIEArc* quarter = Arc(100, 200, 10, 0, 90);
  quarter->SetName(u"A1");
  quarter->SetLayer(&layer);
  quarter->AddCode(new CIECodeValues(&kerb));
  ds.Add(quarter);
  // A sweep from 0 to 360 is expected to become a closed circle.
  ds.Add(Arc(0, 0, 5, 0, 360));
  // Equal start and end angles are also expected to give a full closed circle, not a single point.
  ds.Add(Arc(0, 0, 5, 45, 45));
  ds.Add(Arc(0, 0, 1000, 350, 10));

  // The return value counts the converted arcs, and each polyline takes its arc's place, so index
  // 0 is still A1.
  EXPECT_EQ(4, ds.FlattenCurves(0.01));
  ASSERT_EQ(4, ds.GetNumberOfElements(IE_POLYLINE, IIEStateInterface::STATE_ANY, false, false));
  const auto& line = static_cast<const CIEPolyLine&>(*ds.GetObjectAt(0));
  EXPECT_EQ(CQelString(u"A1"), line.GetName());
  EXPECT_EQ(&layer, line.GetLayer());
  EXPECT_NE(nullptr, line.FindCode(u"KERB", false));
  EXPECT_EQ(&line, ds.FindObject(u"A1", -1));
  EXPECT_FALSE(line.IsClosed());
  ExpectAlongCircle(line, 100, 200, 10, 0.01);
  // The quarter arc ends at 90 degrees, due north: 200 + 10 = 210 in x, which is north.
  EXPECT_NEAR(210.0, line.GetStation(line.GetNumberOfStations() - 1).x, 1e-9);
  EXPECT_NEAR(7.0, line.GetStation(1).z, 1e-12);
  for (int i : {1, 2}) {
    const auto& circle = static_cast<const CIEPolyLine&>(*ds.GetObjectAt(i));
    EXPECT_TRUE(circle.IsClosed());
    ExpectAlongCircle(circle, 0, 0, 5, 0.01);
  }
  // The arc from 350 to 10 degrees runs through 0 degrees and is capped at 1024 segments a turn.
  const auto& wide = static_cast<const CIEPolyLine&>(*ds.GetObjectAt(3));
  // 20 degrees of a 1024-segment turn is 1024 * 20 / 360 = 56 segments in integer division, plus 2
  // for the end vertices and rounding.
  EXPECT_LE(wide.GetNumberOfStations(), 1024 * 20 / 360 + 2);
  // The middle vertex of the sweep from 350 to 10 sits at 0 degrees, due east of the origin at
  // east = 1000.
  EXPECT_NEAR(1000.0, wide.GetStation(wide.GetNumberOfStations() / 2).y, 1e-6);
}

TEST(IECurveFlattening, BulgedSegmentsGetVerticesAlongTheirArcs) {
  CIEDataset ds(u"plan");
  // A counter-clockwise half circle from (0, 0) to (10, 0) passes south of the chord.
  auto* open = new CIEPolyLine();
  open->AddStation(At(0, 0, 1.0, 0.0));
  // The end height of 4 against the start height of 0 is expected to reach about 2 halfway along
  // the arc.
  open->AddStation(At(10, 0, 0.0, 4.0));
  open->AddStation(At(10, 10));
  ds.Add(open);
  auto* closed = new CIEArea();
  closed->AddStation(At(0, 0));
  // On an area, the bulge of the last station shapes the segment that closes back to the first
  // station.
  closed->AddStation(At(10, 0, -1.0));
  ds.Add(closed);
  auto* straight = new CIEPolyLine();
  straight->AddStation(At(0, 0));
  straight->AddStation(At(1, 1));
  ds.Add(straight);

  // Only the two objects with a bulge are counted; the straight line stays the very same object.
  EXPECT_EQ(2, ds.FlattenCurves(0.001));
  const auto& line = static_cast<const CIEPolyLine&>(*ds.GetObjectAt(0));
  const int n = line.GetNumberOfStations();
  ASSERT_GT(n, 3);
  for (int i = 0; i < n; ++i) EXPECT_EQ(0.0, line.GetStation(i).GetBulge());
  // Stations 0 to n-2 lie on the half circle and n-1 is the straight segment's end, so (n-2)/2 is
  // the arc's middle, 5 south of the chord.
  EXPECT_NEAR(-5.0, line.GetStation((n - 2) / 2).x, 1e-3);
  EXPECT_NEAR(2.0, line.GetStation((n - 2) / 2).z, 0.1);
  EXPECT_EQ(10.0, line.GetStation(n - 1).x);
  for (int i = 0; i + 1 < n; ++i)
    EXPECT_NEAR(5.0, std::hypot(line.GetStation(i).y - 5, line.GetStation(i).x), 1e-9);
  // The closing segment of the area runs clockwise from (10, 0) back to the start, south again.
  const auto& area = static_cast<const CIEPolyLine&>(*ds.GetObjectAt(1));
  EXPECT_EQ(IE_AREA, area.GetType());
  EXPECT_TRUE(area.IsClosed());
  EXPECT_NEAR(-5.0, area.GetStation(1 + (area.GetNumberOfStations() - 2) / 2).x, 1e-3);
  EXPECT_EQ(straight, ds.GetObjectAt(2));
}

}  // namespace

namespace {

TEST(IECurveFlattening, CodeFlagsAreNotedAgainAfterCodesWereGiven) {
  CIECodeDescription road(u"ROAD");
  CIEDataset ds(u"plan");
  auto* line = new CIEPolyLine();
  ds.Add(line);
  EXPECT_FALSE(ds.IsCodesExist());
  line->AddCode(new CIECodeValues(&road));
  // UpdateCodeFlags recomputes the dataset's flags from its objects' codes as they stand now.
  ds.UpdateCodeFlags();
  EXPECT_TRUE(ds.IsCodesExist());
  EXPECT_FALSE(ds.IsObjectWithoutCodes());
}

}  // namespace
