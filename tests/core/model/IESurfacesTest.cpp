// Triangulated surfaces, breaklines and parcels, and the dataset's holdings of them.
#include <gtest/gtest.h>

#include <memory>

#include "IEBreakline.h"
#include "IECodeValues.h"
#include "IEDataset.h"
#include "IEDesignPoint.h"
#include "IEHorizontalAlignment.h"
#include "IEParcel.h"
#include "IESurface.h"
#include "support/TestSupport.h"

namespace {

// Returns a newly allocated triangle whose three corners hold the given position indices. Callers
// hand it straight to AddTriangle or a surface and never delete it themselves, so the surface is
// relied on to release it.
CIETriangle* Triangle(int a, int b, int c) {
  auto* t = new CIETriangle;
  t->SetPosition(CIETriangle::TRIANGLE_FIRST, a);
  t->SetPosition(CIETriangle::TRIANGLE_SECOND, b);
  t->SetPosition(CIETriangle::TRIANGLE_THIRD, c);
  return t;
}

TEST(IESurfaceTest, TriangleCornersStartUnset) {
  CIETriangle t;
  // All three corners start at -1 until an index is set.
  for (int corner = 0; corner < 3; ++corner)
    EXPECT_EQ(-1, t.GetPosition(static_cast<CIETriangle::EPositionNumber>(corner)));
  t.SetPosition(CIETriangle::TRIANGLE_SECOND, 7);
  // Index 3 is past the three corners: the write is dropped and the read returns -1, as for an
  // unset corner.
  t.SetPosition(static_cast<CIETriangle::EPositionNumber>(3), 9);
  EXPECT_EQ(7, t.GetPosition(CIETriangle::TRIANGLE_SECOND));
  EXPECT_EQ(-1, t.GetPosition(static_cast<CIETriangle::EPositionNumber>(3)));
  CIETriangle copy(t);
  EXPECT_EQ(7, copy.GetPosition(CIETriangle::TRIANGLE_SECOND));
}

TEST(IESurfaceTest, PositionsAndTriangles) {
  CIESurface s;
  EXPECT_TRUE(s.GetName().IsEmpty());
  // Growing the list fills the new slots with the origin.
  s.SetNumberOfPositions(3);
  ASSERT_EQ(3, s.GetNumberOfPositions());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(CIEPosition3D(0, 0, 0), s.GetPositionAt(i));
  s.SetPositionAt(0, CIEPosition3D(1, 2, 3));
  // Shrinking to one keeps the leading position that was set.
  s.SetNumberOfPositions(1);
  ASSERT_EQ(1, s.GetNumberOfPositions());
  EXPECT_EQ(CIEPosition3D(1, 2, 3), s.GetPositionAt(0));

  // Outside the list: a lone origin, and writes change nothing stored.
  s.GetPositionAt(5).x = 99;
  // An out-of-range read returns an origin that the write above does not change for later reads.
  // The write at -1 is dropped, so the count stays 1.
  s.SetPositionAt(-1, CIEPosition3D(4, 4, 4));
  EXPECT_EQ(CIEPosition3D(0, 0, 0), s.GetPositionAt(5));
  EXPECT_EQ(CIEPosition3D(0, 0, 0), static_cast<const CIESurface&>(s).GetPositionAt(-1));
  EXPECT_EQ(1, s.GetNumberOfPositions());

  s.AddPosition(CIEPosition3D(5, 6, 7));
  // Triangle (0,1,1) refers to positions 0 and 1, both present after AddPosition. The null
  // triangle is ignored, leaving one.
  s.AddTriangle(Triangle(0, 1, 1));
  s.AddTriangle(nullptr);
  EXPECT_EQ(1, s.GetNumberOfTriangles());
  EXPECT_EQ(1, s.GetTriangleAt(0)->GetPosition(CIETriangle::TRIANGLE_THIRD));
  // An index equal to the count, or a negative one, gives nullptr.
  EXPECT_EQ(nullptr, s.GetTriangleAt(s.GetNumberOfTriangles()));
  EXPECT_EQ(nullptr, s.GetTriangleAt(-1));
}

TEST(IESurfaceTest, CopiesOwnTheirTriangles) {
  auto original = std::make_unique<CIESurface>();
  original->SetName(u"TIN");
  original->AddPosition(CIEPosition3D(1, 1, 1));
  original->AddTriangle(Triangle(0, 0, 0));
  CIESurface copy(*original);
  CIESurface assigned;
  // The triangle assigned already holds is replaced, not kept alongside, since only one remains
  // after the assignment.
  assigned.AddTriangle(Triangle(5, 5, 5));
  assigned = *original;
  // Deleting the original before the checks shows that copy and assigned hold their own name,
  // positions and triangles.
  original.reset();
  for (const CIESurface* s : {&copy, &assigned}) {
    EXPECT_EQ(CQelString(u"TIN"), s->GetName());
    ASSERT_EQ(1, s->GetNumberOfTriangles());
    EXPECT_EQ(0, s->GetTriangleAt(0)->GetPosition(CIETriangle::TRIANGLE_FIRST));
    EXPECT_EQ(CIEPosition3D(1, 1, 1), s->GetPositionAt(0));
  }
}

TEST(IEBreaklineTest, CloneKeepsSurfaceStationsCodesAndNameButIsOpen) {
  // The constructor argument becomes the surface name, kept apart from the line's own name set
  // below.
  CIEBreakline line(u"GROUND");
  EXPECT_EQ(IE_BREAKLINE, line.GetType());
  EXPECT_EQ(CIEObject::GROUP_LINE, line.GetGroupType());
  EXPECT_FALSE(line.IsUsingPoints());
  CIEStation a;
  a.SetPosition(CIEPosition3D(1, 2, 3));
  CIEStation b;
  b.SetPosition(CIEPosition3D(4, 5, 6));
  line.AddStation(a);
  line.AddStation(b);
  line.SetName(u"BL1");
  CIECodeDescription edge(u"EDGE");
  // The code value is built from edge, a local that outlives both the line and its clone here.
  line.AddCode(new CIECodeValues(&edge));
  line.SetCloseStatus(true);

  std::unique_ptr<CIEObject> copy(line.clone());
  ASSERT_NE(nullptr, copy);
  ASSERT_EQ(IE_BREAKLINE, copy->GetType());
  const auto& clone = static_cast<const CIEBreakline&>(*copy);
  EXPECT_EQ(CQelString(u"GROUND"), clone.GetSurfaceName());
  EXPECT_EQ(CQelString(u"BL1"), clone.GetName());
  ASSERT_EQ(2, clone.GetNumberOfStations());
  EXPECT_EQ(CIEPosition3D(4, 5, 6), static_cast<const CIEPosition3D&>(clone.GetStation(1)));
  ASSERT_EQ(1, clone.GetNumberOfCodes());
  EXPECT_NE(nullptr, clone.FindCode(u"EDGE", false));
  // The clone keeps surface name, name, both stations and the code, but comes back open although
  // the source was closed.
  EXPECT_FALSE(clone.IsClosed());
}

TEST(IEParcelTest, PointsToAlignmentAndCentralPoint) {
  CIEHorizontalAlignment h;
  CIEDesignPoint centre;
  CIEParcel parcel;
  EXPECT_EQ(IE_PARCEL, parcel.GetType());
  EXPECT_EQ(nullptr, parcel.GetHAlignment());
  EXPECT_EQ(nullptr, parcel.GetCentralPoint());
  parcel.SetHAlignment(&h);
  // A null alignment is ignored and the previous one stays. A null central point, set below, does
  // clear the point.
  parcel.SetHAlignment(nullptr);
  EXPECT_EQ(&h, parcel.GetHAlignment());
  parcel.SetCentralPoint(&centre);
  parcel.SetName(u"LOT 4");
  // The copy points to the same alignment and central point objects and keeps them after the
  // source's central point is cleared.
  CIEParcel copy(parcel);
  parcel.SetCentralPoint(nullptr);
  EXPECT_EQ(nullptr, parcel.GetCentralPoint());
  EXPECT_EQ(&h, copy.GetHAlignment());
  EXPECT_EQ(&centre, copy.GetCentralPoint());
  EXPECT_EQ(CQelString(u"LOT 4"), copy.GetName());
}

TEST(IEDatasetSurfacesTest, SurfacesAndParcelsAreCountedFoundAndOwned) {
  // The alignment outlives the dataset: parcels only point to it.
  CIEHorizontalAlignment road;
  road.SetName(u"MAIN");
  CIEDataset ds(u"site");
  // The null surface and null parcel are dropped, so the counts below cover only the two of each
  // that were allocated.
  ds.Add(static_cast<CIESurface*>(nullptr));
  ds.Add(static_cast<CIEParcel*>(nullptr));
  auto* tin = new CIESurface;
  tin->AddTriangle(Triangle(0, 1, 2));
  ds.Add(tin);
  ds.Add(new CIESurface);
  ds.Add(new CIEParcel);
  auto* lot = new CIEParcel;
  lot->SetHAlignment(&road);
  ds.Add(lot);
  ds.Add(new CIEBreakline(u"TIN"));

  EXPECT_EQ(2, ds.GetNumberOfSurfaces());
  EXPECT_EQ(tin, ds.GetSurfaceAt(0));
  EXPECT_EQ(nullptr, ds.GetSurfaceAt(2));
  EXPECT_EQ(2, ds.GetNumberOfParcels());
  EXPECT_EQ(nullptr, ds.GetParcelAt(2));
  // The expected counts are 2 for surfaces under STATE_ACTIVE and 2 for parcels under
  // STATE_INACTIVE. The single breakline shows up under STATE_ANY.
  EXPECT_EQ(2, ds.GetNumberOfElements(IE_SURFACE, IIEStateInterface::STATE_ACTIVE, false, false));
  EXPECT_EQ(2, ds.GetNumberOfElements(IE_PARCEL, IIEStateInterface::STATE_INACTIVE, false, false));
  EXPECT_EQ(1, ds.GetNumberOfElements(IE_BREAKLINE, IIEStateInterface::STATE_ANY, false, false));
  EXPECT_EQ(1, ds.GetNumberOfElements(-1, IIEStateInterface::STATE_ANY, false, true));
  // The lookup matches each parcel's alignment name exactly, so "main" finds nothing. The parcel
  // added earlier without an alignment does not stop the search reaching lot.
  EXPECT_EQ(lot, ds.FindParcelByHAlignmentName(u"MAIN"));
  EXPECT_EQ(nullptr, ds.FindParcelByHAlignmentName(u"main"));
  EXPECT_EQ(nullptr, ds.FindParcelByHAlignmentName(CQelString()));
}

}  // namespace
