// The drawing engine on what real drawings get wrong: spans that miss a full turn by rounding,
// header variables after a stray end of the header, units the model has only a multiple of,
// arcs of radius 0, memory running out inside an import, and curves followed within the stated
// chord tolerance.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>
#include <new>
#include <string>

#include "DrawingImportCallback.h"
#include "DrawingImporter.h"
#include "DxfDrawing.h"
#include "DxfGeometry.h"
#include "DxfTestSupport.h"
#include "LibraryFuncs.h"

using dxf_test::CDxf;
using dxf_test::Entities;
using dxf_test::Import;
using dxf_test::ImportInProcess;
using dxf_test::TImport;
using dxf_test::TJob;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Spans a hair above or below a full turn, or from 1 to 1 + 2 pi + 1e-11, must give one closed
// polyline of more than 50 stations. An elliptic arc of 1e-4 stays open with at least two. The arc
// extruded along x also becomes a polyline.
TEST(DxfEngineCurves, SpansWithinRoundingOfAFullTurnAreFullTurns) {
  const struct {
    const char* what;
    std::function<void(CDxf&)> entity;
    bool full;
  } rows[] = {
      {"ellipse to 2 pi rounded up",
       [](CDxf& d) { d(0, "ELLIPSE")(8, "0").Point(10, 0, 0, 0).Point(11, 4, 0, 0)(40, 0.5)(41, 0.0)(42, "6.28318530718"); },
       true},
      {"ellipse to 2 pi rounded down",
       [](CDxf& d) { d(0, "ELLIPSE")(8, "0").Point(10, 0, 0, 0).Point(11, 4, 0, 0)(40, 0.5)(41, 0.0)(42, "6.2831853071"); },
       true},
      {"elliptic arc from 1 round to 1",
       [](CDxf& d) {
         d(0, "ELLIPSE")(8, "0").Point(10, 0, 0, 0).Point(11, 4, 0, 0)(40, 0.5)(41, 1.0)(42, 1.0 + 2 * kPi + 1e-11);
       },
       true},
      {"tilted arc to 360 rounded up",
       [](CDxf& d) {
         d(0, "ARC")(8, "0").Point(10, 0, 0, 0)(40, 2.0)(50, 0.0)(51, "360.0000000001").Point(210, 1, 0, 0);
       },
       true},
      {"a short elliptic arc stays short",
       [](CDxf& d) { d(0, "ELLIPSE")(8, "0").Point(10, 0, 0, 0).Point(11, 4, 0, 0)(40, 0.5)(41, 0.0)(42, 1e-4); },
       false},
  };
  for (const auto& row : rows) {
    TImport import = Import(Entities(row.entity));
    ASSERT_EQ(IE_RESULT_OK, import.result) << row.what;
    ASSERT_EQ(1, import.Count(IE_POLYLINE)) << row.what;
    const CIEPolyLine& line = import.Line(0);
    EXPECT_EQ(row.full, line.IsClosed()) << row.what;
    EXPECT_GT(line.GetNumberOfStations(), row.full ? 50 : 1) << row.what;
  }
  // Arcs in the plane stay arcs: a full turn runs from 0 to 360 degrees.
  for (const char* end : {"360.0000000001", "29.99999999999"}) {
    TImport import = Import(Entities([&](CDxf& d) {
      // The first character picks the start: 0 degrees for the end just above 360, and 30 degrees
      // for the end just below 30, a hair short of a full turn. Both must give an arc from 0 to
      // 360.
      d(0, "ARC")(8, "0").Point(10, 0, 0, 0)(40, 2.0)(50, std::string(end)[0] == '3' ? 0.0 : 30.0)(51, end);
    }));
    ASSERT_EQ(1, import.Count(IE_ARC)) << end;
    EXPECT_EQ(0.0, import.Arc(0).GetData(CIEArc::ARC_START_ANGLE)) << end;
    EXPECT_NEAR(360.0, import.Arc(0).GetData(CIEArc::ARC_END_ANGLE), 1e-9) << end;
  }
}

// A drawing whose header holds a stray ENDSEC before $INSUNITS 4 (millimetres).
std::string StrayHeaderEnd() {
  CDxf d;
  d.Section("HEADER")(9, "$ACADVER")(1, "AC1015").EndSection();
  // $INSUNITS follows the stray ENDSEC written above and then gets an ENDSEC of its own.
  d(9, "$INSUNITS")(70, 4).EndSection();
  d.Section("ENTITIES")(0, "POINT")(8, "0").Point(10, 1000, 2000, 0).EndSection().End();
  return d.Ascii();
}

// The point at 1000, 2000 in millimetres lands at x 2.0, y 1.0, scaled to metres with the
// drawing's y as the station's x. This proves the units after the stray end were read, and a
// warning names the early end.
TEST(DxfEngineHeader, VariablesAfterAStrayEndOfTheHeaderAreRead) {
  TImport import = Import(StrayHeaderEnd());
  ASSERT_EQ(IE_RESULT_OK, import.result);
  const CIEStation& p = import.PointStation(0);
  EXPECT_NEAR(2.0, p.x, 1e-12);
  EXPECT_NEAR(1.0, p.y, 1e-12);
  EXPECT_NE("", import.Warning("the header section ends early"));
  EXPECT_EQ(EDIST_UNITS::MILLIMETERS, import.Dataset().GetImportedFileSettings().GetDistUnits());
  // A header that ends once says nothing.
  EXPECT_EQ("", Import(Entities([](CDxf& d) { d(0, "POINT")(8, "0").Point(10, 1, 2, 3); }, "AC1015", 4))
                    .Warning("header section"));
}

// Each row pairs an $INSUNITS code with an override and the metres one drawing unit must become.
// An override other than ANY_UNITS replaces the code's factor, so METERS gives 1.0 whatever the
// code.
TEST(DxfEngineUnits, AnOverrideReplacesUnitsTheModelHasOnlyAMultipleOf) {
  const struct {
    int insUnits;
    EDIST_UNITS override;
    double factor;  // metres of one drawing unit
  } rows[] = {
      {22, EDIST_UNITS::ANY_UNITS, 100.0 / 3937.0},
      {24, EDIST_UNITS::ANY_UNITS, 5280.0 * 1200.0 / 3937.0},
      {22, EDIST_UNITS::METERS, 1.0},
      {24, EDIST_UNITS::METERS, 1.0},
      {24, EDIST_UNITS::IFEET, 0.3048},
      {4, EDIST_UNITS::METERS, 1.0},
  };
  for (const auto& row : rows) {
    TJob job;
    job.overrideUnits = row.override;
    TImport import = Import(Entities([](CDxf& d) { d(0, "POINT")(8, "0").Point(10, 0, 1000, 0); }, "AC1015",
                                     row.insUnits),
                            job);
    ASSERT_EQ(IE_RESULT_OK, import.result);
    // The point lies at drawing y 1000, which the station reports as x, so the expectation is 1000
    // times the factor, with a tolerance relative to it.
    EXPECT_NEAR(1000.0 * row.factor, import.PointStation(0).x, 1e-9 * row.factor * 1000)
        << row.insUnits << " " << static_cast<int>(row.override);
  }
}

// Only the circle of radius 1 is imported, as an arc. The zero-radius arc and circle share one
// counted warning, while the negative radius falls under the unusable numbers.
TEST(DxfEngineArcs, ZeroRadiusArcsHaveACauseOfTheirOwn) {
  TImport import = Import(Entities([](CDxf& d) {
    d(0, "ARC")(8, "0").Point(10, 1, 1, 0)(40, 0.0)(50, 0.0)(51, 90.0);
    d(0, "CIRCLE")(8, "0").Point(10, 1, 1, 0)(40, 0.0);
    d(0, "CIRCLE")(8, "0").Point(10, 1, 1, 0)(40, -1.0);
    d(0, "CIRCLE")(8, "0").Point(10, 1, 1, 0)(40, 1.0);
  }));
  ASSERT_EQ(IE_RESULT_OK, import.result);
  EXPECT_EQ(1, import.Count(IE_ARC));
  EXPECT_NE("", import.Warning("2 zero-radius arcs and circles skipped"));
  EXPECT_NE("", import.Warning("1 entities with values that are not usable numbers skipped"));
}

// Block TAG holds an ATTDEF, a TEXT and a POINT and is inserted three times, each with one ATTRIB.
// Points come out per insert, three of them, while the notes count what the file holds: one
// ATTDEF, one TEXT and three ATTRIBs.
TEST(DxfEngineNotes, WhatBlocksHoldIsCountedOnceAsInTheFile) {
  CDxf d;
  d.Header("AC1015", nullptr, 6).Section("BLOCKS").Block("TAG");
  d(0, "ATTDEF")(8, "0").Point(10, 0, 0, 0)(2, "NO")(1, "")(0, "TEXT")(8, "0")(1, "x");
  d(0, "POINT")(8, "0").Point(10, 0, 0, 0);
  d.EndBlock().EndSection().Section("ENTITIES");
  for (int i = 0; i < 3; ++i) {
    d(0, "INSERT")(8, "0")(66, 1)(2, "TAG").Point(10, i, 0, 0);
    d(0, "ATTRIB")(8, "0").Point(10, i, 0, 0)(2, "NO")(1, std::to_string(i))(0, "SEQEND")(8, "0");
  }
  d.EndSection().End();
  TImport import = Import(d.Ascii());
  ASSERT_EQ(IE_RESULT_OK, import.result);
  EXPECT_EQ(3, import.Count(IE_DESIGN_POINT));
  for (const char* note : {"1 ATTDEF entities skipped", "3 ATTRIB entities skipped", "1 TEXT entities skipped"})
    EXPECT_NE("", import.Warning(note)) << note;
}

// The plug-in's callback, except that the model runs out of memory at the n-th vertex: it throws,
// as the model does when an allocation fails.
class CFailingCallback : public CDrawingImportCallback {
 public:
  // m_nLeft is the number of vertices allowed before the throw.
  CFailingCallback(CIEData* data, int vertices) : CDrawingImportCallback(data, u"plan.dxf"), m_nLeft(vertices) {}
  void AddBulgeVertex(CIEObject* polyline, const double* point, double bulge) override {
    // With 1 left, the first vertex brings it to 0 and passes; the second brings it to -1 and
    // throws.
    if (--m_nLeft < 0) throw std::bad_alloc();
    CDrawingImportCallback::AddBulgeVertex(polyline, point, bulge);
  }
  // Plain vertices go through AddBulgeVertex with bulge 0, so both kinds count against one limit.
  void AddVertex(CIEObject* polyline, const double* point) override { AddBulgeVertex(polyline, point, 0.0); }

 private:
  int m_nLeft;
};

// Three points, then a line whose second vertex cannot be added, then a point.
std::string LineAmidPoints() {
  return Entities([](CDxf& d) {
    for (int i = 0; i < 3; ++i) d(0, "POINT")(8, "0").Point(10, i, 0, 0);
    d(0, "LINE")(8, "0").Point(10, 0, 0, 0).Point(11, 1, 1, 0);
    d(0, "POINT")(8, "0").Point(10, 9, 9, 0);
  });
}

// With one vertex allowed, the LINE's second vertex throws. The result is kOutOfMemory, and the
// dataset holds three elements, the points delivered before the line.
TEST(DxfEngineMemory, MemoryRunningOutEndsTheImportWithWhatWasDelivered) {
  const std::string drawing = LineAmidPoints();
  // In this process, through the reader.
  {
    CIEData data{TIESettings()};
    CFailingCallback callback(&data, 1);
    dxf::CMemorySource source(drawing.data(), drawing.size());
    dxf::CDxfNotes notes;
    EXPECT_EQ(DrawingEngineResult::kOutOfMemory, dxf::ImportDxf(source, &callback, notes));
    EXPECT_EQ(3, data.GetCurDataset()->GetNumberOfElements(-1, IIEStateInterface::STATE_ANY, false, false));
    const char* text = nullptr;
    ASSERT_TRUE(notes.Get(0, &text, nullptr));
    EXPECT_STREQ("memory ran out: the import ends with what was read before", text);
  }
  // Through the engine library's entry, as the plug-in calls it.
  TempDir dir;
  dir.Write("plan.dxf", drawing);
  // The same drawing and limit go through the library's exported ImportDWGFile, found by name and
  // cast to ImportDWGFileFunc, and must give the same result and count.
  void* engine = LoadLibrary(u"drawingengine");
  ASSERT_NE(nullptr, engine);
  void* entry = nullptr;
  ASSERT_TRUE(GetLibraryFunction(engine, entry, "ImportDWGFile", CQelString()));
  CIEData data{TIESettings()};
  CFailingCallback callback(&data, 1);
  EXPECT_EQ(DrawingEngineResult::kOutOfMemory,
            reinterpret_cast<ImportDWGFileFunc>(entry)(dir.WPath("plan.dxf").c_str(), &callback));
  EXPECT_EQ(3, data.GetCurDataset()->GetNumberOfElements(-1, IIEStateInterface::STATE_ANY, false, false));
  FreeLibraryFunction(engine);
}

// The largest distance of the curve, sampled densely, from the polyline through its vertices, in
// the curve's order.
double Stray(const std::function<dxf::TPoint(double)>& curve, double from, double to,
             const dxf::CEngineBuffer<dxf::TPoint>& line) {
  const auto toSegment = [](const dxf::TPoint& p, const dxf::TPoint& a, const dxf::TPoint& b) {
    const dxf::TPoint ab = b - a;
    const double length2 = dxf::Dot(ab, ab);
    // The projection is clamped to 0..1, so points past an end measure to that end, and a
    // zero-length segment measures to a.
    const double t = length2 > 0 ? std::fmax(0.0, std::fmin(1.0, dxf::Dot(p - a, ab) / length2)) : 0.0;
    return dxf::Length(p - (a + ab * t));
  };
  const int samples = 40000;
  size_t segment = 0;
  double worst = 0.0;
  for (int i = 0; i <= samples; ++i) {
    const dxf::TPoint p = curve(from + (to - from) * i / samples);
    double best = 1e300;
    size_t at = segment;
    for (size_t s = segment; s + 1 < line.Size() && s < segment + 64; ++s) {
      const double d = toSegment(p, line[s], line[s + 1]);
      if (d < best) best = d, at = s;
    }
    segment = at;
    worst = std::fmax(worst, best);
  }
  return worst;
}

class DxfEngineFlattening : public testing::Test {
 protected:
  // m_data is declared before m_callback, so it is built first and the callback can take its
  // address.
  DxfEngineFlattening() : m_data(TIESettings()), m_callback(&m_data, u"plan.dxf") {}
  CIEData m_data;
  CDrawingImportCallback m_callback;
};

// Rows run from a 4 by 2 ellipse and a circle to a 2000 by 2 one. SegmentsFor's count alone, with
// vertices at equal parameter steps, must keep every deviation within kChordTolerance.
TEST_F(DxfEngineFlattening, EllipsesStayWithinTheChordToleranceAtAnyEccentricityAndSize) {
  const struct {
    double a, ratio;
  } rows[] = {{4, 0.5}, {100, 0.01}, {300, 0.02}, {320, 1.0}, {2000, 0.001}};
  for (const auto& row : rows) {
    const dxf::TPoint major{row.a, 0, 0}, minor{0, row.a * row.ratio, 0};
    const int segments = dxf::SegmentsFor(dxf::SemiMajor(major, minor), 2 * kPi, dxf::kChordTolerance);
    dxf::CEngineBuffer<dxf::TPoint> line(&m_callback);
    for (int i = 0; i <= segments; ++i) {
      const double t = 2 * kPi * i / segments;
      ASSERT_TRUE(line.Push(major * std::cos(t) + minor * std::sin(t)));
    }
    const auto curve = [&](double t) { return major * std::cos(t) + minor * std::sin(t); };
    EXPECT_LE(Stray(curve, 0, 2 * kPi, line), dxf::kChordTolerance) << row.a << " " << row.ratio;
  }
}

// SemiMajor must match, never undershoot and stay within 1e-6 of the longest u cos t + v sin t
// found in 100000 samples. For (3,0,0) and (3,1,0) that exceeds both axes, 3 and about 3.16; two
// equal axes (2,0,0) give 2 times the square root of 2.
TEST_F(DxfEngineFlattening, TheLargestStretchOfAxesAndTransformationsIsExact) {
  // Sheared axes stretch a circle farther than either axis is long.
  const struct {
    dxf::TPoint u, v;
  } axes[] = {{{3, 0, 0}, {0, 1, 0}}, {{3, 0, 0}, {3, 1, 0}}, {{1, 2, 3}, {-2, 0.5, 1}}, {{2, 0, 0}, {2, 0, 0}}};
  for (const auto& row : axes) {
    double largest = 0;
    for (int i = 0; i < 100000; ++i) {
      const double t = 2 * kPi * i / 100000;
      largest = std::fmax(largest, dxf::Length(row.u * std::cos(t) + row.v * std::sin(t)));
    }
    EXPECT_GE(dxf::SemiMajor(row.u, row.v), largest);
    EXPECT_NEAR(largest, dxf::SemiMajor(row.u, row.v), 1e-6 * largest);
  }
  const dxf::TMatrix matrices[] = {
      dxf::TMatrix::Scaling(2, 2, 2),
      dxf::TMatrix::RotationZ(0.3) * dxf::TMatrix::Scaling(3, 1, 1) * dxf::TMatrix::RotationZ(0.7),
      dxf::TMatrix::Ocs({1, 2, 3}) * dxf::TMatrix::Scaling(1, 5, 0.5) * dxf::TMatrix::RotationZ(1.1),
  };
  // Scale must be the largest stretch of a unit vector over a grid of 400 by 201 directions; the
  // coarser grid explains the looser 1e-3 margin, and uniform scaling by 2 gives 2.
  for (const dxf::TMatrix& m : matrices) {
    double largest = 0;
    for (int i = 0; i < 400; ++i)
      for (int j = 0; j <= 200; ++j) {
        const double theta = kPi * j / 200, phi = 2 * kPi * i / 400;
        const dxf::TPoint direction{std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi),
                                    std::cos(theta)};
        largest = std::fmax(largest, dxf::Length(m.ApplyVector(direction)));
      }
    EXPECT_GE(m.Scale(), largest);
    EXPECT_NEAR(largest, m.Scale(), 1e-3 * largest);
  }
}

// Each spline is checked over its valid range, knots[degree] to knots[count]. For the quadratic
// that is knots[2] = 0 to knots[3] = 1, and for the degree-7 piece knots[7] = 0 to knots[8] = 1.
TEST_F(DxfEngineFlattening, SplinesStayWithinTheChordTolerance) {
  // A quadratic arc of a circle with a heavy middle weight, a wavy cubic, and a single Bezier
  // piece of high degree over a long span.
  struct TCase {
    const char* what;
    int degree;
    std::vector<dxf::TPoint> control;
    std::vector<double> weights, knots;
  };
  const TCase cases[] = {
      {"heavy weight", 2, {{0, 0, 0}, {50, 50, 0}, {100, 0, 0}}, {1, 40, 1}, {0, 0, 0, 1, 1, 1}},
      {"wavy cubic",
       3,
       {{0, 0, 0}, {10, 40, 0}, {20, -40, 0}, {30, 40, 0}, {40, -40, 0}, {50, 0, 5}},
       {},
       {0, 0, 0, 0, 0.3, 0.6, 1, 1, 1, 1}},
      {"high degree",
       7,
       {{0, 0, 0}, {100, 300, 0}, {200, -300, 0}, {300, 300, 0}, {400, -300, 0}, {500, 300, 0}, {600, -300, 0},
        {700, 0, 0}},
       {},
       {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1}},
  };
  for (const TCase& c : cases) {
    dxf::TSpline spline;
    spline.degree = c.degree;
    spline.control = c.control.data();
    spline.count = c.control.size();
    // Without weights, null is passed rather than an empty array.
    spline.weights = c.weights.empty() ? nullptr : c.weights.data();
    spline.knots = c.knots.data();
    spline.knotCount = c.knots.size();
    ASSERT_TRUE(spline.Valid()) << c.what;
    dxf::CEngineBuffer<dxf::TPoint> line(&m_callback);
    bool coarse = false;
    ASSERT_TRUE(dxf::AppendSpline(spline, dxf::kChordTolerance, line, coarse)) << c.what;
    // The flag must stay false here, and Stray then measures the real deviation against the same
    // tolerance.
    EXPECT_FALSE(coarse) << c.what;
    const auto curve = [&](double u) { return spline.At(u); };
    EXPECT_LE(Stray(curve, c.knots[c.degree], c.knots[c.control.size()], line), dxf::kChordTolerance)
        << c.what << ", " << line.Size() << " vertices";
  }
}

}  // namespace
