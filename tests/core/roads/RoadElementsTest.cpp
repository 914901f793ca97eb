/*
 * Checks the stored state of plan elements (lines, curves, spirals), the intersection point and
 * the sub-elements it owns, vertical elements, long sections, and allocation through the shared
 * allocator. ExpectPlanStorage runs each plan element type through one sequence: default values,
 * writes to every valid position, an ignored out-of-range write, the indexed parameter checks of
 * ExpectIndexedData, the azimuth flag, and then copy construction and assignment. The ownership
 * tests make no explicit assertions about frees; they rely on sanitizer builds to report lost or
 * twice-deleted elements.
 */
#include <gtest/gtest.h>

#include <memory>

#include "IEIntersectionPoint.h"
#include "IELongSection.h"
#include "IEVerticalElement.h"
#include "QelAlloc.h"
#include "RoadTestSupport.h"
#include "support/TestSupport.h"

namespace {

// Positions and parameters of a line, curve or spiral: counts, defaults, bounds and copies.
template <class E, class EPosition, class EData>
void ExpectPlanStorage(int positions, int parameters, EIEAlignmentObjType type, const char* what) {
  // The same body runs for three element types, so each failure is labelled with what.
  SCOPED_TRACE(what);
  E element;
  EXPECT_EQ(type, element.GetType());
  EXPECT_FALSE(element.IsAzToPrevEl());
  // The loop runs to positions inclusive, so the out-of-range index must also read as the origin
  // before anything is written.
  for (int i = 0; i <= positions; ++i) EXPECT_EQ(CIEPosition2D(0, 0), element.GetPosition(EPosition(i)));
  // Each valid position gets a distinct value, e.g. position 1 gets (2, -2), so a mix-up between
  // slots shows.
  for (int i = 0; i < positions; ++i) element.SetPosition(EPosition(i), i + 1.0, -(i + 1.0));
  // Index positions is one past the last valid slot; this write, through the CIEPosition2D
  // overload, is expected to be ignored.
  element.SetPosition(EPosition(positions), CIEPosition2D(99, 99));
  for (int i = 0; i < positions; ++i)
    EXPECT_EQ(CIEPosition2D(i + 1.0, -(i + 1.0)), element.GetPosition(EPosition(i)));
  // Outside the range position 0 answers.
  EXPECT_EQ(CIEPosition2D(1, -1), element.GetPosition(EPosition(positions)));
  // The start position is position 0, here (1, -1).
  EXPECT_EQ(CIEPosition2D(1, -1), element.GetStartPosition());
  // Afterwards parameter i holds 10.0 + i, which the copies below are compared against.
  ExpectIndexedData<EData>(element, parameters, what);
  element.SetAzToPrevEl();
  EXPECT_TRUE(element.IsAzToPrevEl());

  // Copies take everything.
  E copy(element);
  // Only the last position and the last parameter are compared, since a copy that stopped short
  // would miss them.
  EXPECT_EQ(element.GetPosition(EPosition(positions - 1)), copy.GetPosition(EPosition(positions - 1)));
  EXPECT_EQ(element.GetData(EData(parameters - 1)), copy.GetData(EData(parameters - 1)));
  EXPECT_TRUE(copy.IsAzToPrevEl());
  // Default-constructed first, so the assignment below exercises operator= rather than the copy
  // constructor.
  E assigned;
  assigned = element;
  EXPECT_EQ(element.GetData(EData(0)), assigned.GetData(EData(0)));
  EXPECT_TRUE(assigned.IsAzToPrevEl());
}

TEST(PlanElementTest, StorageOfLinesCurvesAndSpirals) {
  // The two numbers are the counts of positions and parameters: 2 and 4 for a line, 4 and 7 for a
  // curve, 3 and 8 for a spiral.
  ExpectPlanStorage<CIELine2D, CIELine2D::ELinePositionType, CIELine2D::ELineDataType>(2, 4, ALIGN_OBJ_LINE,
                                                                                       "line");
  ExpectPlanStorage<CIECurve, CIECurve::ECurvePositionType, CIECurve::ECurveDataType>(4, 7, ALIGN_OBJ_CURVE,
                                                                                      "curve");
  ExpectPlanStorage<CIESpiral, CIESpiral::ESpiralPositionType, CIESpiral::ESpiralDataType>(
      3, 8, ALIGN_OBJ_SPIRAL, "spiral");
}

TEST(PlanElementTest, OnlyTheStartAzimuthMarksALineAzimuthDefined) {
  CIELine2D line;
  EXPECT_FALSE(line.IsStartAzimuthDefined());
  // Neither the length nor index 7, which lies outside a line's 4 parameters, defines the azimuth.
  line.SetData(CIELine2D::LINE_LENGTH, 1.2);
  EXPECT_FALSE(line.IsStartAzimuthDefined());
  line.SetData(CIELine2D::ELineDataType(7), 1.2);
  EXPECT_FALSE(line.IsStartAzimuthDefined());
  // A value of 0.0 still marks it defined, so the flag records the write, not a nonzero value.
  line.SetData(CIELine2D::LINE_START_AZIMUTH, 0.0);
  EXPECT_TRUE(line.IsStartAzimuthDefined());
  CIELine2D copy(line);
  EXPECT_TRUE(copy.IsStartAzimuthDefined());
}

TEST(PlanElementTest, CurvesAndSpiralsTurnClockwiseAndCopyTheirType) {
  CIECurve curve;
  EXPECT_TRUE(curve.IsTurnClockwised());
  EXPECT_EQ(CIECurve::CURVE_ARC_DEFINITION, curve.GetCurveType());
  curve.SetTurn(false);
  // The curve type is kept as given: 7 set here is 7 read back from the copy.
  curve.SetCurveType(CIECurve::ECurveType(7));
  const CIECurve curveCopy(curve);
  EXPECT_FALSE(curveCopy.IsTurnClockwised());
  EXPECT_EQ(7, curveCopy.GetCurveType());

  CIESpiral spiral;
  EXPECT_TRUE(spiral.IsTurnClockwised());
  EXPECT_EQ(CIESpiral::SPIRAL_CLOTHOID, spiral.GetSpiralType());
  spiral.SetTurn(false);
  spiral.SetSpiralType(CIESpiral::SPIRAL_REV_BLOSS);
  CIESpiral spiralCopy;
  spiralCopy = spiral;
  EXPECT_FALSE(spiralCopy.IsTurnClockwised());
  EXPECT_EQ(CIESpiral::SPIRAL_REV_BLOSS, spiralCopy.GetSpiralType());
}

TEST(PlanElementTest, SpiralTypeTexts) {
  const struct {
    int type;
    const char16_t* text;
  } cases[] = {{0, u"biquadratic"}, {1, u"bloss"},       {2, u"clothoid"},       {3, u"cosine"},
               {4, u"cubic"},       {5, u"sinusoid"},    {6, u"revBiquadratic"}, {7, u"revBloss"},
               {8, u"revCosine"},   {9, u"revSinusoid"}, {10, u"clothoid"},      {42, u"clothoid"},
               {-1, u"clothoid"}};
  // Types 10, 42 and -1 fall back to the text of type 2.
  for (const auto& c : cases) {
    CIESpiral spiral;
    spiral.SetSpiralType(CIESpiral::ESpiralType(c.type));
    EXPECT_EQ(CQelString(c.text), spiral.GetSpiralTypeAsString()) << c.type;
  }
}

TEST(IntersectionPointTest, StoresItsPositionValuesAndFlag) {
  // The constructor argument alone decides IsSimplePoint.
  CIEIntersectionPoint ip(true);
  EXPECT_TRUE(ip.IsSimplePoint());
  EXPECT_FALSE(CIEIntersectionPoint(false).IsSimplePoint());
  EXPECT_EQ(ALIGN_OBJ_IP, ip.GetType());
  ip.SetPosition(3.0, 4.0);
  EXPECT_EQ(CIEPosition2D(3, 4), ip.GetStartPosition());
  ip.SetPosition(CIEPosition2D(5, 6));
  EXPECT_EQ(CIEPosition2D(5, 6), ip.GetStartPosition());
  // After this, parameter i of the point holds 10.0 + i for its 3 parameters.
  ExpectIndexedData<CIEIntersectionPoint::EIPDataType>(ip, 3, "intersection point");
  // A new point holds no sub-elements.
  EXPECT_EQ(nullptr, ip.GetSegment());
  EXPECT_EQ(nullptr, ip.GetFirstSpiral());
  EXPECT_EQ(nullptr, ip.GetCurve());
  EXPECT_EQ(nullptr, ip.GetSecondSpiral());
}

// The sanitizer builds report any element the intersection point loses or deletes twice.
TEST(IntersectionPointTest, OwnsItsElementsAndCopiesCloneThem) {
  // Held in a unique_ptr so that reset() can destroy the original while the copy is still checked.
  auto ip = std::make_unique<CIEIntersectionPoint>(false);
  auto* segment = new CIELine2D;
  segment->SetData(CIELine2D::LINE_LENGTH, 12.0);
  auto* curve = new CIECurve;
  curve->SetData(CIECurve::CURVE_RADIUS, 250.0);
  ip->SetSegment(segment);
  ip->SetCurve(curve);
  // Each element passed in becomes the point's to delete.
  ip->SetFirstSpiral(new CIESpiral);
  ip->SetSecondSpiral(new CIESpiral);
  EXPECT_EQ(segment, ip->GetSegment());
  EXPECT_EQ(curve, ip->GetCurve());
  // Setting the same element again keeps it; another one replaces and frees it.
  ip->SetCurve(curve);
  EXPECT_EQ(curve, ip->GetCurve());
  ip->SetFirstSpiral(new CIESpiral);

  // The copy clones each sub-element: the pointers differ while the values match.
  CIEIntersectionPoint copy(*ip);
  ASSERT_NE(nullptr, copy.GetSegment());
  EXPECT_NE(segment, copy.GetSegment());
  EXPECT_EQ(12.0, copy.GetSegment()->GetData(CIELine2D::LINE_LENGTH));
  EXPECT_EQ(250.0, copy.GetCurve()->GetData(CIECurve::CURVE_RADIUS));
  // Destroying the original must leave the copy's clones readable.
  ip.reset();
  EXPECT_EQ(12.0, copy.GetSegment()->GetData(CIELine2D::LINE_LENGTH));

  // The curve added here must be released when the assignment replaces it with clones.
  CIEIntersectionPoint assigned(true);
  assigned.SetCurve(new CIECurve);
  // Assignment also carries the simple-point flag, turning true into false.
  assigned = copy;
  EXPECT_FALSE(assigned.IsSimplePoint());
  EXPECT_NE(copy.GetCurve(), assigned.GetCurve());
  EXPECT_EQ(250.0, assigned.GetCurve()->GetData(CIECurve::CURVE_RADIUS));
  // After assignment to itself the clone must still be there and readable.
  AssignToItself(assigned);
  EXPECT_EQ(250.0, assigned.GetCurve()->GetData(CIECurve::CURVE_RADIUS));
}

TEST(VerticalElementTest, TypeValuesAndCopies) {
  CIEVerticalElement element(CIEVerticalElement::VE_PARABOLA);
  EXPECT_EQ(CIEVerticalElement::VE_PARABOLA, element.GetElementType());
  // Twelve parameters; VE_ASYMMETRY ends up at 21.0, which is 10.0 plus its index 11.
  ExpectIndexedData<CIEVerticalElement::EVEDataType>(element, 12, "vertical element");
  const CIEVerticalElement copy(element);
  EXPECT_EQ(CIEVerticalElement::VE_PARABOLA, copy.GetElementType());
  EXPECT_EQ(21.0, copy.GetData(CIEVerticalElement::VE_ASYMMETRY));
}

TEST(LongSectionTest, PointsAtItsParabolaWithoutOwningIt) {
  CIEVerticalElement parabola(CIEVerticalElement::VE_PARABOLA);
  parabola.SetData(CIEVerticalElement::VE_LENGTH, 80.0);
  auto section = std::make_unique<CIELongSection>(CIELongSection::LS_PARABOLA);
  EXPECT_EQ(CIELongSection::LS_PARABOLA, section->GetLSType());
  EXPECT_EQ(nullptr, section->GetParabola());
  ExpectIndexedData<CIELongSection::ELSDataType>(*section, 5, "long section");
  section->SetParabola(&parabola);
  // The copy holds the same parabola pointer, not a clone.
  const CIELongSection copy(*section);
  EXPECT_EQ(&parabola, copy.GetParabola());
  // 14.0 is 10.0 plus index 4 of LS_ASYMMETRY.
  EXPECT_EQ(14.0, copy.GetData(CIELongSection::LS_ASYMMETRY));
  // The parabola lives on the stack, so the section must not delete it on destruction.
  section.reset();
  EXPECT_EQ(80.0, copy.GetParabola()->GetData(CIEVerticalElement::VE_LENGTH));
}

TEST(RoadAllocationTest, ElementsComeFromTheSharedAllocatorAndYieldNullWhenItFails) {
  // With the shared allocator set to fail, new is expected to yield nullptr rather than throw.
  qel_mem_test::FailAllocationAfter(1);
  CIELine2D* line = new CIELine2D;
  qel_mem_test::FailAllocationAfter(0);
  EXPECT_EQ(nullptr, line);
}

}  // namespace
