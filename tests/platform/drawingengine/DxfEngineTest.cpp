// The drawing engine read through the plug-in's callback: header units and text, layers, every
// entity it delivers with its object coordinate system, blocks, binary files, and drawings that
// are damaged or hostile.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "DrawingImportCallback.h"
#include "DrawingImporter.h"
#include "DxfColours.h"
#include "DxfDrawing.h"
#include "DxfGeometry.h"
#include "DxfTestSupport.h"
#include "DxfText.h"
#include "IEAutoCADUtils.h"
#include "QelAlloc.h"

using dxf_test::CDxf;
using dxf_test::Entities;
using dxf_test::Import;
using dxf_test::ImportInProcess;
using dxf_test::TImport;
using dxf_test::TJob;

namespace {

constexpr double kPi = 3.14159265358979323846;

// In the model x is north and y east: a drawing's (x, y) arrives as (y, x).
void ExpectAt(const CIEPosition3D& p, double drawingX, double drawingY, double z, double tolerance = 1e-9) {
  // Example: a drawing point (1, 2, 3) passes only when p.x is 2, p.y is 1 and p.z is 3; the
  // tolerance defaults to 1e-9 and is tightened to 1e-12 where unit factors are checked.
  EXPECT_NEAR(drawingY, p.x, tolerance);
  EXPECT_NEAR(drawingX, p.y, tolerance);
  EXPECT_NEAR(z, p.z, tolerance);
}

// Builds an AC1015 drawing with one POINT on layer 0, so the unit code is the only thing that
// differs between rows.
std::string PointDrawing(int units, double x = 1, double y = 2, double z = 3) {
  return Entities([&](CDxf& d) { d(0, "POINT")(8, "0").Point(10, x, y, z); }, "AC1015", units);
}

TEST(DxfEngine, HeaderUnitsAndTheJobsFeet) {
  // Each row pairs a header unit code with the job's distance units. The same code 2 gives 0.3048
  // for a job in feet and inches but 1200/3937 for a job in metres. Code 0 takes its size from the
  // job: 0.3048 for feet, 1 for metres.
  const struct {
    int insUnits;
    EDIST_UNITS job;
    double factor;  // metres of one drawing unit
  } rows[] = {
      {6, EDIST_UNITS::METERS, 1.0},
      {4, EDIST_UNITS::METERS, 0.001},
      {1, EDIST_UNITS::METERS, 0.0254},
      {2, EDIST_UNITS::IFEETINCHES, 0.3048},
      {2, EDIST_UNITS::METERS, 1200.0 / 3937.0},
      {21, EDIST_UNITS::METERS, 1200.0 / 3937.0},
      {22, EDIST_UNITS::METERS, 100.0 / 3937.0},
      {14, EDIST_UNITS::METERS, 0.1},
      {0, EDIST_UNITS::IFEET, 0.3048},
      {0, EDIST_UNITS::METERS, 1.0},
  };
  for (const auto& row : rows) {
    TJob job;
    job.jobUnits = row.job;
    TImport import = Import(PointDrawing(row.insUnits), job);
    ASSERT_EQ(IE_RESULT_OK, import.result) << row.insUnits;
    ASSERT_EQ(1, import.Count());
    // Each coordinate is scaled by the row's factor: with code 4 the point (1, 2, 3) must arrive
    // as 0.001, 0.002 and 0.003, within 1e-12.
    ExpectAt(import.PointStation(0), 1 * row.factor, 2 * row.factor, 3 * row.factor, 1e-12);
  }
  // Code 99 is in no row. The import still succeeds, leaves the coordinates unscaled and notes the
  // unknown code.
  TImport unknown = Import(PointDrawing(99));
  EXPECT_EQ(IE_RESULT_OK, unknown.result);
  // Warning is compared with the empty string, so the check passes only when it yields something
  // for the given text.
  EXPECT_NE("", unknown.Warning("unit code 99 is not known"));
  ExpectAt(unknown.PointStation(0), 1, 2, 3);
}

TEST(DxfEngine, TextByVersionCodePageAndEscapes) {
  // Each row gives a layer name as raw bytes under a version and code page, and the name expected
  // after decoding. Under AC1015 the bytes follow the code page. Under AC1021 the row with
  // ANSI_1251 is still read as a two-byte UTF-8 sequence, so there the code page does not apply.
  const struct {
    const char* version;
    const char* codePage;
    std::string raw;
    // Among the escapes, a high and a low \U+ surrogate join into one character, and \U+0001f600
    // is read from eight digits. A lone high surrogate becomes U+FFFD, and \U+0041BCDE yields A
    // followed by the letters BCDE. The well-formed sequence for U+FFFE is kept as it is.
    std::u16string name;
  } rows[] = {
      {"AC1015", "ANSI_1251", "\xcf\xf3\xed\xea\xf2", u"\u041f\u0443\u043d\u043a\u0442"},
      {"AC1015", nullptr,
       "Stra\xdf"
       "e",
       u"Stra\u00dfe"},
      {"AC1021", "ANSI_1251",
       "Stra\xc3\x9f"
       "e",
       u"Stra\u00dfe"},
      {"AC1032", "ANSI_1252", "A\\U+00E9B", u"A\u00e9B"},
      {"AC1015", "ANSI_1252", "\\M+18140x", u"\u3000x"},
      {"AC1018", "ANSI_1252", "caf\xe9\\U+20AC", u"caf\u00e9\u20ac"},
      {"AC1032", "ANSI_1252", "A\\U+D83D\\U+DE00B", u"A\U0001F600B"},
      {"AC1009", "ANSI_1252", "A\\U+0001f600B", u"A\U0001F600B"},
      {"AC1009", "ANSI_1252", "\\U+D83Dx\\U+0041BCDE", u"\uFFFDxABCDE"},
      // Bytes that are not UTF-8: one U+FFFD each, then the text goes on.
      {"AC1021", "ANSI_1252", "a\xF5\x80\x80z", u"a\uFFFD\uFFFD\uFFFDz"},
      {"AC1021", "ANSI_1252", "a\xED\xA0\x80z", u"a\uFFFD\uFFFD\uFFFDz"},
      {"AC1021", "ANSI_1252", "a\xE0\x80\xAFz", u"a\uFFFD\uFFFD\uFFFDz"},
      {"AC1021", "ANSI_1252", "a\xE2\x82z", u"a\uFFFD\uFFFDz"},
      {"AC1021", "ANSI_1252", "a\xEF\xBF\xBEz", u"a\uFFFEz"},
  };
  for (const auto& row : rows) {
    CDxf d;
    // The layer table and the entity both carry the raw bytes and go through the same decoding.
    // The one-layer count below shows that the entity finds the table's layer instead of adding a
    // second one.
    d.Header(row.version, row.codePage, 6).Tables({[&](CDxf& t) { t.Layer(row.raw, 1); }});
    d.Section("ENTITIES")(0, "POINT")(8, row.raw).Point(10, 0, 0, 0).EndSection().End();
    TImport import = Import(d.Ascii());
    ASSERT_EQ(IE_RESULT_OK, import.result);
    const CIELayer* layer = import.Layer(row.name.c_str());
    ASSERT_NE(nullptr, layer) << row.raw;
    EXPECT_EQ(1, import.data->GetIEDrawDictionary()->GetNumberOfLayers());
    EXPECT_EQ(layer, import.At(0)->GetLayer());
  }
  CDxf unknown;
  // This drawing is empty, yet the import must still note the code page it does not know.
  unknown.Header("AC1015", "ANSI_9999", 6).Section("ENTITIES").EndSection().End();
  EXPECT_NE("", Import(unknown.Ascii()).Warning("code page ANSI_9999 is not known"));
}

TEST(DxfEngine, FileNamesAsUtf8) {
  const struct {
    std::u16string name;
    std::string bytes;
  } rows[] = {
      {u"a/b.dxf", "a/b.dxf"},
      {u"\u00e9\u20ac", "\xC3\xA9\xE2\x82\xAC"},
      {u"\U0001F4CD.dxf", "\xF0\x9F\x93\x8D.dxf"},
      {u"a\xD83D.dxf", "a?.dxf"},  // a lone surrogate, as the platform's paths write it
      {u"a\xDCCD\xD83D", "a??"},
  };
  // Each lone surrogate, high or low, becomes one '?', while a valid pair becomes one four-byte
  // sequence. The cast hands the char16_t buffer to the function as the unsigned short array it
  // takes.
  for (const auto& row : rows)
    EXPECT_EQ(row.bytes, dxf::Utf16ToUtf8(reinterpret_cast<const unsigned short*>(row.name.c_str())));
}

TEST(DxfEngine, LayersWithColourLineTypeWeightAndVisibility) {
  CDxf d;
  // The rows expect colours with red in the lowest byte: colour 1 gives 0x0000FF, and the true
  // colour 0x102030 comes back as 0x302010. OFF, with the negative colour -3, gets the colour of 3
  // and, like FROZEN, is neither active nor plotted.
  d.Header("AC1015", "ANSI_1252", 6)
      .Tables({[](CDxf& t) { t.Layer("TOPO", 1, 0, "DASHED", 50); }, [](CDxf& t) { t.Layer("OFF", -3); },
               [](CDxf& t) { t.Layer("FROZEN", 5, 1); },
               [](CDxf& t) { t.Layer("TRUE", 7, 0, "Continuous", -3, 0x102030); }});
  // The first point names layer topo in lower case. The count of five layers below, the four from
  // the table plus NEW, shows that it resolves to TOPO. NEW is created on first use with colour 0
  // and no dash or width.
  d.Section("ENTITIES")(0, "POINT")(8, "topo").Point(10, 0, 0, 0)(0, "POINT")(8, "NEW").Point(10, 0, 0, 0);
  const TImport import = Import(d.EndSection().End().Ascii());
  ASSERT_EQ(IE_RESULT_OK, import.result);
  const struct {
    const char16_t* name;
    unsigned long colour;
    int dash;  // -1: not set
    int width;
    bool visible;
  } rows[] = {{u"TOPO", 0x0000FF, 1, 2, true},
              {u"OFF", 0x00FF00, -1, -1, false},
              {u"FROZEN", 0xFF0000, -1, -1, false},
              {u"TRUE", 0x302010, 0, -1, true},
              {u"NEW", 0x000000, -1, -1, true}};
  // Layer and At are used through a non-const reference, so the const import is cast here.
  TImport& i = const_cast<TImport&>(import);
  EXPECT_EQ(5, i.data->GetIEDrawDictionary()->GetNumberOfLayers());
  for (const auto& row : rows) {
    const CIELayer* layer = i.Layer(row.name);
    ASSERT_NE(nullptr, layer);
    EXPECT_EQ(row.visible, layer->IsActive());
    EXPECT_EQ(row.visible, layer->IsPlot());
    const auto* props =
        dynamic_cast<const CIEDrawLineProperties*>(layer->GetDrawProperties(IIEDrawProperties::DRAW_LINE));
    ASSERT_NE(nullptr, props);
    unsigned long colour = 0;
    EXPECT_TRUE(props->GetColor(colour));
    EXPECT_EQ(row.colour, colour);
    CIEDrawLineProperties::EDashStyleType dash{};
    // GetDashStyle and GetWidth report whether a value is set. DASHED maps to 1, Continuous to 0,
    // and weight 50 to width 2, while the weight -3 given for TRUE leaves the width unset.
    EXPECT_EQ(row.dash >= 0, props->GetDashStyle(dash));
    if (row.dash >= 0) {
      EXPECT_EQ(row.dash, dash);
    }
    int width = 0;
    EXPECT_EQ(row.width >= 0, props->GetWidth(width));
    if (row.width >= 0) {
      EXPECT_EQ(row.width, width);
    }
  }
  // The point on topo must carry the TOPO layer object itself.
  EXPECT_EQ(i.Layer(u"TOPO"), i.At(0)->GetLayer());
}

TEST(DxfEngine, EntitiesCarryTheirOwnColourLineTypeAndWeight) {
  TImport import = Import(Entities([](CDxf& d) {
    d(0, "LINE")(8, "0").Point(10, 0, 0, 0).Point(11, 1, 0, 0);
    d(0, "LINE")(8, "0")(62, 1).Point(10, 0, 0, 0).Point(11, 1, 0, 0);
    d(0, "LINE")(8, "0")(62, 1)(420, 0x102030).Point(10, 0, 0, 0).Point(11, 1, 0, 0);
    d(0, "LINE")(8, "0")(6, "dashed")(370, 50).Point(10, 0, 0, 0).Point(11, 1, 0, 0);
    d(0, "LINE")(8, "0")(62, 256)(6, "BYLAYER")(370, -1).Point(10, 0, 0, 0).Point(11, 1, 0, 0);
  }));
  ASSERT_EQ(IE_RESULT_OK, import.result);
  ASSERT_EQ(5, import.Count());
  const struct {
    long colour;  // -1: the layer's
    int dash;
    int width;
  } rows[] = {{-1, -1, -1}, {0x0000FF, -1, -1}, {0x302010, -1, -1}, {-1, 1, 2}, {-1, -1, -1}};
  for (int i = 0; i < 5; ++i) {
    const auto* props = dynamic_cast<const CIEDrawLineProperties*>(import.At(i)->GetDrawProperties());
    const auto& row = rows[i];
    if (row.colour == -1 && row.dash == -1 && row.width == -1) {
      EXPECT_EQ(nullptr, props) << i;
      continue;
    }
    ASSERT_NE(nullptr, props) << i;
    unsigned long colour = 0;
    EXPECT_EQ(row.colour != -1, props->GetColor(colour)) << i;
    if (row.colour != -1) {
      EXPECT_EQ(static_cast<unsigned long>(row.colour), colour) << i;
    }
    CIEDrawLineProperties::EDashStyleType dash{};
    EXPECT_EQ(row.dash != -1, props->GetDashStyle(dash)) << i;
    if (row.dash != -1) {
      EXPECT_EQ(row.dash, dash) << i;
    }
    int width = 0;
    EXPECT_EQ(row.width != -1, props->GetWidth(width)) << i;
    if (row.width != -1) {
      EXPECT_EQ(row.width, width) << i;
    }
  }
}

TEST(DxfEngine, HiddenLayersAreSkippedWhenTheImportOptionSaysSo) {
  CDxf d;
  d.Header("AC1015", nullptr, 6).Tables({[](CDxf& t) { t.Layer("OFF", -1); }});
  d.Section("ENTITIES")(0, "POINT")(8, "OFF").Point(10, 0, 0, 0)(0, "POINT")(8, "0").Point(10, 0, 0, 0);
  const std::string drawing = d.EndSection().End().Ascii();
  EXPECT_EQ(2, Import(drawing).Count());
  TJob job;
  // With importOption set, the point on layer OFF, which has a negative colour, is dropped and
  // counted in a warning; without it both points arrive.
  job.importOption = true;
  TImport skipping = Import(drawing, job);
  EXPECT_EQ(1, skipping.Count());
  EXPECT_NE("", skipping.Warning("1 entities on layers that are off or frozen skipped"));
}

TEST(DxfEngine, PointsLinesAndPolylinesWithBulges) {
  TImport import = Import(Entities([](CDxf& d) {
    d(0, "LINE")(8, "0").Point(10, 1, 2, 3).Point(11, 4, 5, 6);
    // This one is closed (70 = 1). Its elevation 38 = 7.5 becomes the z of every vertex, and the
    // bulge 1.0 of the first vertex is kept as given.
    d(0, "LWPOLYLINE")(8, "0")(90, 3)(70, 1)(38, 7.5)(10, 0.0)(20, 0.0)(42, 1.0)(10, 10.0)(20, 0.0)(10, 10.0)(
        20, 5.0);
    // The same under a negative extrusion: x turns round, and so do the arcs.
    d(0, "LWPOLYLINE")(8, "0")(90, 2)(70, 0)(10, 0.0)(20, 0.0)(42, 0.5)(10, 10.0)(20, 0.0)(210, 0.0)(
        220, 0.0)(230, -1.0);
    // In the old form the elevation comes from the z of the POLYLINE's own point, 2. The vertex
    // flagged 16 is left out, so only two of the three vertices arrive.
    d(0, "POLYLINE")(8, "0")(66, 1)(70, 0).Point(10, 0, 0, 2)(0, "VERTEX")(8, "0").Point(10, 1, 1, 0)(42,
                                                                                                      -0.25);
    d(0, "VERTEX")(8, "0").Point(10, 2, 1, 0)(0, "VERTEX")(8, "0")(70, 16).Point(10, 9, 9, 9)(0, "SEQEND");
    // Flags 9 make a closed polyline whose vertices keep their own z.
    d(0, "POLYLINE")(8, "0")(66, 1)(70, 9)(0, "VERTEX")(8, "0").Point(10, 1, 1, 1)(70, 32);
    d(0, "VERTEX")(8, "0").Point(10, 2, 2, 2)(70, 32)(0, "SEQEND");
  }));
  ASSERT_EQ(IE_RESULT_OK, import.result);
  // The LINE is delivered as a polyline too, hence five.
  ASSERT_EQ(5, import.Count(IE_POLYLINE));
  const CIEPolyLine& line = import.Line(0);
  EXPECT_FALSE(line.IsClosed());
  ExpectAt(line.GetStation(1), 4, 5, 6);

  const CIEPolyLine& lw = import.Line(1);
  EXPECT_TRUE(lw.IsClosed());
  ASSERT_EQ(3, lw.GetNumberOfStations());
  EXPECT_EQ(1.0, lw.GetStation(0).GetBulge());
  ExpectAt(lw.GetStation(2), 10, 5, 7.5);

  const CIEPolyLine& mirrored = import.Line(2);
  // Under extrusion (0, 0, -1) the vertex (10, 0) becomes (-10, 0), and the bulge 0.5 becomes -0.5
  // so that the arc keeps its shape once x is mirrored.
  ExpectAt(mirrored.GetStation(1), -10, 0, 0);
  EXPECT_EQ(-0.5, mirrored.GetStation(0).GetBulge());

  const CIEPolyLine& old = import.Line(3);
  ASSERT_EQ(2, old.GetNumberOfStations());
  ExpectAt(old.GetStation(0), 1, 1, 2);
  EXPECT_EQ(-0.25, old.GetStation(0).GetBulge());

  const CIEPolyLine& spatial = import.Line(4);
  EXPECT_TRUE(spatial.IsClosed());
  ExpectAt(spatial.GetStation(1), 2, 2, 2);
}

TEST(DxfEngine, ArcsAndCirclesInTheirObjectCoordinateSystem) {
  TImport import = Import(Entities([](CDxf& d) {
    d(0, "ARC")(8, "0").Point(10, 10, 0, 0)(40, 5.0)(50, 0.0)(51, 90.0);
    d(0, "ARC")(8, "0").Point(10, 10, 0, 0)(40, 5.0)(50, 0.0)(51, 90.0).Point(210, 0, 0, -1);
    d(0, "CIRCLE")(8, "0").Point(10, 1, 2, 3)(40, 2.0);
    d(0, "ARC")(8, "0").Point(10, 0, 0, 0)(40, 1.0)(50, 350.0)(51, 10.0);
  }));
  ASSERT_EQ(IE_RESULT_OK, import.result);
  ASSERT_EQ(4, import.Count(IE_ARC));
  const CIEArc& plain = import.Arc(0);
  ExpectAt(plain.GetStation(), 10, 0, 0);
  EXPECT_NEAR(0.0, plain.GetData(CIEArc::ARC_START_ANGLE), 1e-9);
  EXPECT_NEAR(90.0, plain.GetData(CIEArc::ARC_END_ANGLE), 1e-9);
  // Under (0, 0, -1) the centre mirrors to (-10, 0) and the arc runs from 90 to 180 degrees.
  const CIEArc& mirrored = import.Arc(1);
  ExpectAt(mirrored.GetStation(), -10, 0, 0);
  EXPECT_NEAR(90.0, mirrored.GetData(CIEArc::ARC_START_ANGLE), 1e-9);
  EXPECT_NEAR(180.0, mirrored.GetData(CIEArc::ARC_END_ANGLE), 1e-9);
  const CIEArc& circle = import.Arc(2);
  // A circle becomes an arc with its radius, running from 0 to 360 degrees.
  EXPECT_EQ(2.0, circle.GetData(CIEArc::ARC_RADIUS));
  EXPECT_EQ(0.0, circle.GetData(CIEArc::ARC_START_ANGLE));
  EXPECT_NEAR(360.0, circle.GetData(CIEArc::ARC_END_ANGLE), 1e-9);
  // An arc across 0 degrees keeps its angles as given, 350 to 10, rather than being normalised.
  EXPECT_NEAR(350.0, import.Arc(3).GetData(CIEArc::ARC_START_ANGLE), 1e-9);
  EXPECT_NEAR(10.0, import.Arc(3).GetData(CIEArc::ARC_END_ANGLE), 1e-9);
}

TEST(DxfEngine, TiltedArcsAndCurvesBecomePolylinesWithinTheChordTolerance) {
  // In delivery order: 0 is the tilted circle, 1 the half ellipse, 2 the degree-1 spline, 3 the
  // cubic, 4 and 5 the fit-point splines, and 6 the closed one.
  TImport import = Import(Entities([](CDxf& d) {
    d(0, "CIRCLE")(8, "0").Point(10, 0, 0, 0)(40, 10.0).Point(210, 1, 0, 0);
    // Centre (5, 5), major axis (4, 0), ratio 0.5 and parameters 0 to pi give the upper half, from
    // (9, 5) to (1, 5).
    d(0, "ELLIPSE")(8, "0").Point(10, 5, 5, 0).Point(11, 4, 0, 0)(40, 0.5)(41, 0.0)(42, kPi);
    // Degree 1 with knots 0, 0, 1, 1 and two control points is a straight segment from (0, 0) to
    // (3, 4).
    d(0, "SPLINE")(8, "0")(70, 8)(71, 1)(72, 4)(73, 2)(40, 0.0)(40, 0.0)(40, 1.0)(40, 1.0);
    d.Point(10, 0, 0, 0).Point(10, 3, 4, 0);
    // Degree 3 with knots 0, 0, 0, 0, 1, 1, 1, 1 and four control points is a single cubic Bezier.
    d(0, "SPLINE")(8, "0")(70, 8)(71, 3)(72, 8)(73, 4);
    for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0}) d(40, k);
    d.Point(10, 0, 0, 0).Point(10, 1, 2, 0).Point(10, 3, 2, 0).Point(10, 4, 0, 0);
    // Fit points only, on a circle of radius 10: a quarter with its end tangents and the second
    // point given twice, and a half in steps of 22.5 degrees whose end tangents are estimated.
    const double r = 10 * std::sqrt(0.5);
    d(0, "SPLINE")(8, "0")(70, 8)(71, 3)(74, 4).Point(12, 0, 1, 0).Point(13, -1, 0, 0);
    d.Point(11, 10, 0, 0).Point(11, r, r, 0).Point(11, r, r, 0).Point(11, 0, 10, 0);
    d(0, "SPLINE")(8, "0")(70, 8)(71, 3)(74, 9);
    for (int i = 0; i <= 8; ++i) d.Point(11, 10 * std::cos(i * kPi / 8), 10 * std::sin(i * kPi / 8), 0);
    // A closed one through four points of the circle: round all the way, also over the seam.
    d(0, "SPLINE")(8, "0")(70, 9)(71, 3)(74, 4);
    d.Point(11, 10, 0, 0).Point(11, 0, 10, 0).Point(11, -10, 0, 0).Point(11, 0, -10, 0);
  }));
  ASSERT_EQ(IE_RESULT_OK, import.result);
  ASSERT_EQ(7, import.Count(IE_POLYLINE));
  const CIEPolyLine& loop = import.Line(6);
  EXPECT_TRUE(loop.IsClosed());
  ASSERT_GT(loop.GetNumberOfStations(), 32);
  ExpectAt(loop.GetStation(0), 10, 0, 0);
  for (int i = 0; i < loop.GetNumberOfStations(); ++i) {
    const CIEStation& s = loop.GetStation(i);
    EXPECT_NEAR(10.0, std::hypot(s.x, s.y), 0.5) << i;
  }
  // The seam is smooth: the neighbours of the first vertex mirror each other.
  const CIEStation& after = loop.GetStation(1);
  const CIEStation& before = loop.GetStation(loop.GetNumberOfStations() - 1);
  // In model axes y is drawing x and x is drawing y. Equal y and opposite x mean the two
  // neighbours mirror each other across the drawing's x axis, on which the first vertex (10, 0)
  // lies.
  EXPECT_NEAR(after.y, before.y, 1e-6);
  EXPECT_NEAR(after.x, -before.x, 1e-6);
  // The curves through the fit points stay near the circle, not on the chords between them.
  for (int index : {4, 5}) {
    const CIEPolyLine& fitted = import.Line(index);
    ASSERT_GT(fitted.GetNumberOfStations(), 16);
    ExpectAt(fitted.GetStation(0), 10, 0, 0);
    int onFitPoints = 0;
    for (int i = 0; i < fitted.GetNumberOfStations(); ++i) {
      const CIEStation& s = fitted.GetStation(i);
      EXPECT_NEAR(10.0, std::hypot(s.x, s.y), 0.05) << index;
      // Counts stations that lie exactly on the circle with x equal to y, which is the 45 degree
      // fit point. A count of one means that point is delivered once, even in the spline where it
      // is given twice.
      onFitPoints += std::fabs(std::hypot(s.x, s.y) - 10.0) < 1e-9 && std::fabs(s.x - s.y) < 1e-9;
    }
    EXPECT_EQ(1, onFitPoints) << index;
  }
  // The circle stands in the world's YZ plane.
  const CIEPolyLine& tilted = import.Line(0);
  EXPECT_TRUE(tilted.IsClosed());
  EXPECT_GT(tilted.GetNumberOfStations(), 64);
  for (int i = 0; i < tilted.GetNumberOfStations(); ++i) {
    const CIEStation& s = tilted.GetStation(i);
    // The normal (1, 0, 0) puts the circle upright. The model y, which is the drawing x, stays 0,
    // and every station has x and z on radius 10.
    EXPECT_NEAR(0.0, s.y, 1e-9);
    EXPECT_NEAR(10.0, std::hypot(s.x, s.z), 1e-9);
  }
  const CIEPolyLine& half = import.Line(1);
  EXPECT_FALSE(half.IsClosed());
  ExpectAt(half.GetStation(0), 9, 5, 0);
  ExpectAt(half.GetStation(half.GetNumberOfStations() - 1), 1, 5, 0);
  for (int i = 1; i + 1 < half.GetNumberOfStations(); ++i) {
    const CIEStation& s = half.GetStation(i);
    // Interior stations must lie on the ellipse with semi-axis 4 along drawing x and 2 along
    // drawing y, above its centre line.
    EXPECT_NEAR(1.0, std::pow((s.y - 5) / 4, 2) + std::pow((s.x - 5) / 2, 2), 1e-9);
    EXPECT_GT(s.x, 5.0);
  }
  const CIEPolyLine& straight = import.Line(2);
  ASSERT_EQ(2, straight.GetNumberOfStations());
  ExpectAt(straight.GetStation(1), 3, 4, 0);
  // A cubic Bezier: its ends are the outer control points and its middle (2, 1.5).
  const CIEPolyLine& cubic = import.Line(3);
  ExpectAt(cubic.GetStation(0), 0, 0, 0);
  ExpectAt(cubic.GetStation(cubic.GetNumberOfStations() - 1), 4, 0, 0);
  bool middle = false;
  for (int i = 0; i < cubic.GetNumberOfStations(); ++i)
    middle = middle ||
             (std::fabs(cubic.GetStation(i).y - 2) < 1e-9 && std::fabs(cubic.GetStation(i).x - 1.5) < 1e-9);
  EXPECT_TRUE(middle);
}

TEST(DxfEngine, FacesMeshesAndSolids) {
  TImport import = Import(Entities([](CDxf& d) {
    // A face with three corners makes one triangle, and one with four makes two.
    d(0, "3DFACE")(8, "0").Point(10, 0, 0, 1).Point(11, 1, 0, 2).Point(12, 1, 1, 3);
    d(0, "3DFACE")(8, "0").Point(10, 0, 0, 0).Point(11, 1, 0, 0).Point(12, 1, 1, 0).Point(13, 0, 1, 0);
    // A polyface mesh: a quad, a triangle with an invisible edge, and a face outside the mesh.
    d(0, "POLYLINE")(8, "0")(66, 1)(70, 64)(71, 4)(72, 3);
    for (int i = 0; i < 4; ++i) d(0, "VERTEX")(8, "0").Point(10, i % 2, i / 2, i)(70, 192);
    d(0, "VERTEX")(8, "0").Point(10, 0, 0, 0)(70, 128)(71, 1)(72, 2)(73, 4)(74, 3);
    // The negative 2 marks an invisible edge, but the triangle is still kept. The next face names
    // vertex 9 of a mesh that has 4 and is skipped.
    d(0, "VERTEX")(8, "0").Point(10, 0, 0, 0)(70, 128)(71, 1)(72, -2)(73, 4);
    d(0, "VERTEX")(8, "0").Point(10, 0, 0, 0)(70, 128)(71, 1)(72, 2)(73, 9);
    d(0, "SEQEND");
    // A polygon mesh of 3 by 3 vertices: four cells.
    d(0, "POLYLINE")(8, "0")(66, 1)(70, 16)(71, 3)(72, 3);
    for (int i = 0; i < 9; ++i) d(0, "VERTEX")(8, "0").Point(10, i / 3, i % 3, 0)(70, 64);
    d(0, "SEQEND");
    d(0, "SOLID")(8, "0").Point(10, 0, 0, 0).Point(11, 2, 0, 0).Point(12, 0, 1, 0).Point(13, 2, 1, 0);
  }));
  ASSERT_EQ(IE_RESULT_OK, import.result);
  ASSERT_EQ(1, import.Dataset().GetNumberOfSurfaces());
  const CIESurface& tin = *import.Dataset().GetSurfaceAt(0);
  // The count is 1 from the three-corner face, 2 from the four-corner one, 3 from the polyface
  // (two for the quad, one for the triangle) and 8 from the mesh, all in one surface.
  EXPECT_EQ(1 + 2 + 3 + 8, tin.GetNumberOfTriangles());
  // Positions are stored three per triangle, so index 2 is the third corner of the first face.
  ExpectAt(tin.GetPositionAt(2), 1, 1, 3);
  // The polyface quad (1, 2, 4, 3) as (1, 2, 4) and (1, 4, 3).
  ExpectAt(tin.GetPositionAt(3 * 3 + 2), 1, 1, 3);
  // Polyface vertex i lies at (i % 2, i / 2, i). Triangle 3 ends on vertex 4 at (1, 1, 3), and
  // triangle 4 ends on vertex 3 at (0, 1, 2).
  ExpectAt(tin.GetPositionAt(3 * 4 + 2), 0, 1, 2);
  EXPECT_NE("", import.Warning("1 polyface faces with vertex numbers outside the mesh skipped"));
  // A solid's corners go 1, 2, 4, 3.
  const CIEPolyLine& solid = import.Line(0);
  EXPECT_TRUE(solid.IsClosed());
  // The SOLID becomes a closed polyline, not triangles, and is the only polyline delivered here.
  ASSERT_EQ(4, solid.GetNumberOfStations());
  ExpectAt(solid.GetStation(2), 2, 1, 0);
  ExpectAt(solid.GetStation(3), 0, 1, 0);
}

// A block with a point, an arc and a line on layer "0" in BYBLOCK colour, and one on its own layer.
CDxf& Blocks(CDxf& d) {
  // MARK has base point (1, 1, 0), which its contents are placed relative to.
  d.Section("BLOCKS").Block("MARK", 1, 1, 0);
  d(0, "POINT")(8, "0").Point(10, 2, 1, 0);
  d(0, "ARC")(8, "0").Point(10, 1, 1, 0)(40, 1.0)(50, 0.0)(51, 90.0);
  d(0, "LINE")(8, "0")(62, 0).Point(10, 1, 1, 0).Point(11, 1, 2, 0);
  d(0, "POINT")(8, "OWN").Point(10, 1, 1, 0);
  // NEST holds MARK placed at (10, 0). SELF refers to 'self', which is its own name in another
  // case.
  d.EndBlock().Block("NEST")(0, "INSERT")(8, "0")(2, "MARK").Point(10, 10, 0, 0).EndBlock();
  d.Block("SELF")(0, "POINT")(8, "0").Point(10, 0, 0, 0)(0, "INSERT")(8, "0")(2, "self").Point(10, 1, 0, 0);
  return d.EndBlock().EndSection();
}

TEST(DxfEngine, InsertsPlaceScaleRotateMirrorAndNest) {
  CDxf d;
  d.Header("AC1015", nullptr, 6).Tables({[](CDxf& t) { t.Layer("PLACE", 3); }});
  Blocks(d).Section("ENTITIES");
  d(0, "INSERT")(8, "PLACE")(62, 1)(2, "MARK").Point(10, 100, 200, 0)(41, 2.0)(42, 2.0)(43, 2.0)(50, 90.0);
  // The name 'mark' finds MARK despite the case, and the x scale -1 mirrors it.
  d(0, "INSERT")(8, "PLACE")(2, "mark").Point(10, 0, 0, 0)(41, -1.0);
  d(0, "INSERT")(8, "PLACE")(2, "NEST").Point(10, 0, 0, 5);
  TImport import = Import(d.EndSection().End().Ascii());
  ASSERT_EQ(IE_RESULT_OK, import.result);
  // Three inserts of four entities each: MARK directly, MARK mirrored, and MARK through NEST.
  ASSERT_EQ(12, import.Count());
  const CIELayer* place = import.Layer(u"PLACE");
  // Rotated by 90 degrees and doubled about the base point (1, 1): (2, 1) goes to (100, 202).
  ExpectAt(import.PointStation(0), 100, 202, 0);
  EXPECT_EQ(place, import.At(0)->GetLayer());
  const CIEArc& turned = import.Arc(1);
  ExpectAt(turned.GetStation(), 100, 200, 0);
  // The arc's centre is the base point, so it lands on the insert point. Radius 1 doubles to 2,
  // and 0 to 90 degrees turns to 90 to 180.
  EXPECT_EQ(2.0, turned.GetData(CIEArc::ARC_RADIUS));
  EXPECT_NEAR(90.0, turned.GetData(CIEArc::ARC_START_ANGLE), 1e-9);
  EXPECT_NEAR(180.0, turned.GetData(CIEArc::ARC_END_ANGLE), 1e-9);
  // BYBLOCK takes the insert's red, the insert's own layer colour otherwise stays with the layer.
  unsigned long colour = 0;
  ASSERT_NE(nullptr, import.At(2)->GetDrawProperties());
  EXPECT_TRUE(import.At(2)->GetDrawProperties()->GetColor(colour));
  EXPECT_EQ(0x0000FFu, colour);
  // The arc on layer 0 takes the insert's layer. It is not BYBLOCK, so it gets no properties of
  // its own even though the insert is red.
  EXPECT_EQ(nullptr, import.At(1)->GetDrawProperties());
  EXPECT_EQ(import.Layer(u"OWN"), import.At(3)->GetLayer());
  // Mirrored in x: the arc turns the other way, from 90 to 180 degrees about (-0, 0).
  ExpectAt(import.PointStation(4), -1, 0, 0);
  const CIEArc& mirrored = import.Arc(5);
  ExpectAt(mirrored.GetStation(), 0, 0, 0);
  EXPECT_NEAR(90.0, mirrored.GetData(CIEArc::ARC_START_ANGLE), 1e-9);
  EXPECT_NEAR(180.0, mirrored.GetData(CIEArc::ARC_END_ANGLE), 1e-9);
  // Nested: MARK at (10, 0) inside NEST at (0, 0, 5); BYBLOCK inside takes the layer's green.
  ExpectAt(import.PointStation(8), 11, 0, 5);
  // Entities on layer 0 pass through both levels to the layer of the outermost insert, PLACE.
  EXPECT_EQ(place, import.At(8)->GetLayer());
  ASSERT_NE(nullptr, import.At(10)->GetDrawProperties());
  EXPECT_TRUE(import.At(10)->GetDrawProperties()->GetColor(colour));
  EXPECT_EQ(0x00FF00u, colour);
}

TEST(DxfEngine, MinsertRowsAndColumnsAndHostileReferences) {
  CDxf d;
  d.Header("AC1015", nullptr, 6);
  Blocks(d).Section("ENTITIES");
  // Three columns (70) and two rows (71), spaced 10 across and 100 up, with the whole array turned
  // 90 degrees along with the insert.
  d(0, "INSERT")(8, "0")(2, "MARK").Point(10, 0, 0, 0)(70, 3)(71, 2)(44, 10.0)(45, 100.0)(50, 90.0);
  d(0, "INSERT")(8, "0")(2, "SELF").Point(10, 0, 0, 0);
  d(0, "INSERT")(8, "0")(2, "NONE").Point(10, 0, 0, 0);
  // 100000 by 100000 copies exceed the limit, so the whole reference is dropped.
  d(0, "INSERT")(8, "0")(2, "MARK").Point(10, 0, 0, 0)(70, 100000)(71, 100000);
  TImport import = Import(d.EndSection().End().Ascii());
  ASSERT_EQ(IE_RESULT_OK, import.result);
  // Six copies of four objects, and the point of SELF once.
  ASSERT_EQ(6 * 4 + 1, import.Count());
  // The array turns with the insert: column 2 of row 1 lies at (-100, 20).
  ExpectAt(import.PointStation(5 * 4), -100 + 0, 20 + 1, 0);
  // SELF's own point is delivered once, while its reference to itself is skipped.
  EXPECT_NE("", import.Warning("1 block references skipped: the block inserts itself"));
  EXPECT_NE("", import.Warning("1 references to blocks that are not defined skipped"));
  EXPECT_NE("", import.Warning("1 block references skipped: together they would repeat more than"));
  // An empty block repeated ten billion times, directly and from inside another block, ends at
  // once.
  CDxf empty;
  empty.Header("AC1015", nullptr, 6).Section("BLOCKS").Block("EMPTY").EndBlock().Block("HOLLOW");
  empty(0, "INSERT")(8, "0")(2, "EMPTY").Point(10, 0, 0, 0)(70, 100000)(71, 100000);
  empty.EndBlock().EndSection().Section("ENTITIES");
  empty(0, "INSERT")(8, "0")(2, "EMPTY").Point(10, 0, 0, 0)(70, 100000)(71, 100000);
  empty(0, "INSERT")(8, "0")(2, "HOLLOW").Point(10, 0, 0, 0);
  empty(0, "POINT")(8, "0").Point(10, 0, 0, 0);
  TImport hollow = Import(empty.EndSection().End().Ascii());
  ASSERT_EQ(IE_RESULT_OK, hollow.result);
  EXPECT_EQ(1, hollow.Count());
  // Both huge references to EMPTY, the direct one and the one inside HOLLOW, are counted even
  // though EMPTY delivers nothing.
  EXPECT_NE("", hollow.Warning("2 block references skipped: together they would repeat more than"));
}

TEST(DxfEngine, WhatBlockReferencesDeliverIsBounded) {
  CDxf d;
  d.Header("AC1015", nullptr, 6)
      .Section("BLOCKS")
      .Block("RING")(0, "CIRCLE")(8, "0")
      .Point(10, 0, 0, 0)(40, 1.0);
  d.EndBlock().EndSection().Section("ENTITIES");
  // Stretched, each circle becomes a polyline of many vertices.
  d(0, "INSERT")(8, "0")(2, "RING").Point(10, 0, 0, 0)(41, 2.0)(70, 10)(71, 10)(44, 5.0)(45, 5.0);
  // The limit of 500 expanded values stops the array partway. Fewer than 100 polylines arrive, but
  // each one delivered keeps more than 16 vertices.
  dxf::TLimits limits;
  limits.expandedValues = 500;
  TImport import = ImportInProcess(d.EndSection().End().Ascii(), TJob(), limits);
  ASSERT_EQ(IE_RESULT_OK, import.result);
  EXPECT_GT(import.Count(IE_POLYLINE), 0);
  EXPECT_LT(import.Count(IE_POLYLINE), 100);
  EXPECT_GT(import.Line(0).GetNumberOfStations(), 16);
  EXPECT_NE("",
            import.Warning("1 block references cut short: blocks deliver at most 500 points and vertices"));
}

TEST(DxfEngine, SkippedEntitiesAreCountedAndPaperSpaceLeftOut) {
  TImport import = Import(Entities([](CDxf& d) {
    // The second TEXT has no point, yet it is still counted among the two skipped TEXT entities.
    d(0, "TEXT")(8, "0").Point(10, 0, 0, 0)(1, "hello")(0, "TEXT")(8, "0")(1, "again");
    d(0, "MTEXT")(8, "0")(1, "x")(0, "HATCH")(8, "0")(0, "DIMENSION")(8, "0")(2, "*D1");
    // Group 67 = 1 places the first point in paper space, so only the second point is delivered.
    d(0, "POINT")(8, "0")(67, 1).Point(10, 0, 0, 0)(0, "POINT")(8, "0").Point(10, 0, 0, 0);
  }));
  ASSERT_EQ(IE_RESULT_OK, import.result);
  EXPECT_EQ(1, import.Count());
  for (const char* note : {"2 TEXT entities skipped", "1 MTEXT entities skipped", "1 HATCH entities skipped",
                           "1 DIMENSION entities skipped", "1 paper-space entities skipped"})
    EXPECT_NE("", import.Warning(note)) << note;
}

TEST(DxfEngine, BinaryFilesReadLikeTheirText) {
  CDxf d;
  // Unit code 4 against the default job gives the factor 0.001, so 1.5 arrives as 0.0015.
  d.Header("AC1015", "ANSI_1252", 4).Tables({[](CDxf& t) { t.Layer("TOPO", 1, 0, "DASHED", 50); }});
  Blocks(d).Section("ENTITIES");
  d(0, "LWPOLYLINE")(8, "TOPO")(90, 2)(70, 1)(10, 1.5)(20, 2.5)(42, 0.25)(10, 3.0)(20, 4.0);
  d(0, "INSERT")(8, "0")(2, "MARK").Point(10, 5, 5, 0)(70, 2)(44, 3.0);
  d(0, "3DFACE")(8, "0").Point(10, 0, 0, 1).Point(11, 1, 0, 2).Point(12, 1, 1, 3);
  d.EndSection().End();
  const TImport text = Import(d.Ascii());
  ASSERT_EQ(IE_RESULT_OK, text.result);
  // Binary forms with two-byte and with one-byte group codes must give the same entity types, in
  // the same order, as the text form.
  for (bool twoByteCodes : {true, false}) {
    TImport binary = Import(d.Binary(twoByteCodes));
    ASSERT_EQ(IE_RESULT_OK, binary.result) << twoByteCodes;
    TImport& t = const_cast<TImport&>(text);
    ASSERT_EQ(t.Count(), binary.Count());
    for (int i = 0; i < t.Count(); ++i) EXPECT_EQ(t.At(i)->GetType(), binary.At(i)->GetType());
    ExpectAt(binary.Line(0).GetStation(0), 0.0015, 0.0025, 0);
    EXPECT_EQ(0.25, binary.Line(0).GetStation(0).GetBulge());
    EXPECT_EQ(1, binary.Dataset().GetSurfaceAt(0)->GetNumberOfTriangles());
  }
}

TEST(DxfEngine, DwgDrawingsAndFilesThatAreNoDrawingsAreRefused) {
  const struct {
    std::string bytes;
    EIEResult result;
    const char* warning;
  } rows[] = {
      {std::string("AC1018\0\0\0\0\0\0", 12) + "binary", IE_RESULT_BAD_FILE, "a DWG drawing"},
      {"", IE_RESULT_BAD_FILE, "the file is empty"},
      {"hello\nworld\n", IE_RESULT_BAD_FILE, "line 1: a group code was expected, not 'hello'"},
      {"999\nonly a comment\n", IE_RESULT_BAD_FILE, "no section"},
      {"0\nSECTION\n2\nENTITIES\n0\nPOINT\n10\n", IE_RESULT_BAD_FILE,
       "line 7: the file ends after a group code"},
  };
  for (const auto& row : rows) {
    TImport import = Import(row.bytes);
    EXPECT_EQ(row.result, import.result) << row.warning;
    EXPECT_NE("", import.Warning(row.warning)) << row.warning;
    EXPECT_EQ(0, import.Count());
  }
  // A file that does not exist and the directory itself both fail to open.
  TempDir dir;
  TImport missing;
  missing.data = std::make_unique<CIEData>(TIESettings());
  EXPECT_EQ(IE_RESULT_CANNOT_OPEN,
            CDrawingImporter::ImportWithEngine(missing.data.get(), dir.WPath("none.dxf"), u"drawingengine"));
  EXPECT_EQ(IE_RESULT_CANNOT_OPEN,
            CDrawingImporter::ImportWithEngine(missing.data.get(), dir.WPath(), u"drawingengine"));
}

TEST(DxfEngine, ADamagedFileKeepsWhatCameBeforeAndACutOneNeverBreaks) {
  const std::string good = Entities([](CDxf& d) {
    for (int i = 0; i < 5; ++i) d(0, "POINT")(8, "0").Point(10, i, i, 0);
    d(0, "LWPOLYLINE")(8, "0")(90, 2)(10, 0.0)(20, 0.0)(42, 0.5)(10, 1.0)(20, 1.0);
  });
  // The five points are kept, then the LWPOLYLINE is cut after group 10 with value 0, followed by
  // '@@', which is no group code. The import fails, but what came before it stays.
  TImport damaged = ImportInProcess(good.substr(0, good.find("LWPOLYLINE")) + "LWPOLYLINE\n10\n0\n@@\nx\n");
  EXPECT_EQ(IE_RESULT_BAD_FILE, damaged.result);
  EXPECT_EQ(5, damaged.Count());
  // Every prefix of the drawing, down to the empty one, must end as bad or as good and deliver at
  // most the six entities of the whole.
  for (size_t cut = 0; cut < good.size(); ++cut) {
    TImport part = ImportInProcess(good.substr(0, cut));
    EXPECT_TRUE(part.result == IE_RESULT_BAD_FILE || part.result == IE_RESULT_OK) << cut;
    EXPECT_LE(part.Count(), 6) << cut;
  }
  CDxf d;
  d.Header("AC1015", nullptr, 6);
  Blocks(d).Section("ENTITIES")(0, "INSERT")(8, "0")(2, "MARK").Point(10, 0, 0, 0).EndSection().End();
  const std::string binary = d.Binary();
  // The same holds for every prefix of the binary form, which also holds a block insert.
  for (size_t cut = 0; cut < binary.size(); ++cut) {
    TImport part = ImportInProcess(binary.substr(0, cut));
    EXPECT_TRUE(part.result == IE_RESULT_BAD_FILE || part.result == IE_RESULT_OK) << cut;
  }
}

TEST(DxfEngine, NumbersThatAreNoNumbersAndLongLines) {
  const std::string longName(5000, 'L');
  TImport import = Import(Entities([&](CDxf& d) {
    // nan, 1e999 (beyond the range of a double) and 1.5.3 make their entities unusable. Each is
    // skipped and counted.
    d(0, "POINT")(8, "0")(10, "nan")(20, 0.0)(30, 0.0);
    d(0, "LINE")(8, "0")(10, "1e999")(20, 0.0)(11, 1.0)(21, 1.0);
    d(0, "POINT")(8, "0")(10, "1.5.3");
    // Spaces around a value, a plus sign, an exponent and a leading dot are all accepted, giving
    // (1.5, -20, 0.5).
    d(0, "POINT")(8, longName)(10, " +1.5 ")(20, "-2e1")(30, ".5");
  }));
  ASSERT_EQ(IE_RESULT_OK, import.result);
  ASSERT_EQ(1, import.Count());
  ExpectAt(import.PointStation(0), 1.5, -20, 0.5);
  // The 5000-character layer name is kept whole.
  EXPECT_EQ(CQelString(std::u16string(5000, u'L').c_str()), import.At(0)->GetLayer()->GetName());
  EXPECT_NE("", import.Warning("3 entities with values that are not usable numbers skipped"));
}

TEST(DxfEngine, NumbersDoNotFollowTheProcessLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // setlocale may overwrite the string it returned on the next call, so the previous name is
  // copied before switching.
  const std::string restore = previous ? previous : "C";
  // The German locale writes a comma as the decimal separator. Without it installed, the check is
  // skipped.
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale";
  TImport import = Import(PointDrawing(6, 1.25, 2.5, 0.75));
  // The locale is restored before any ASSERT can return early and leave it set for later checks.
  std::setlocale(LC_NUMERIC, restore.c_str());
  ASSERT_EQ(1, import.Count());
  ExpectAt(import.PointStation(0), 1.25, 2.5, 0.75);
}

// A drawing with one entity whose value line is as long as asked, made as it is read.
class CLongLineSource : public dxf::CByteSource {
 public:
  CLongLineSource(std::string head, size_t fill, std::string tail)
      : m_head(std::move(head)), m_nFill(fill), m_tail(std::move(tail)) {}
  // Fills the buffer from one position across the head, the fill and the tail in turn, so the long
  // value is never held whole. It returns fewer than size bytes only at the end, and 0 once
  // everything is read.
  size_t Read(char* buffer, size_t size) override {
    size_t n = 0;
    while (n < size) {
      if (m_nPos < m_head.size()) {
        buffer[n++] = m_head[m_nPos++];
      } else if (m_nPos < m_head.size() + m_nFill) {
        // The fill is written in runs as large as both the buffer space left and the fill left
        // allow.
        const size_t run = std::min(size - n, m_head.size() + m_nFill - m_nPos);
        std::memset(buffer + n, 'A', run);
        n += run;
        m_nPos += run;
      } else if (m_nPos < m_head.size() + m_nFill + m_tail.size()) {
        // The tail index is the position less the lengths of the head and the fill.
        buffer[n++] = m_tail[m_nPos++ - m_head.size() - m_nFill];
      } else {
        break;
      }
    }
    return n;
  }

 private:
  std::string m_head;
  size_t m_nFill;
  std::string m_tail;
  // Offset of the next byte across head, fill and tail together.
  size_t m_nPos = 0;
};

TEST(DxfEngine, AHundredMegabyteLineIsReadPastInBoundedMemory) {
  // The long value is the point's layer name (group 8): 100 MiB of 'A', followed by the
  // coordinates.
  CLongLineSource source("0\nSECTION\n2\nENTITIES\n0\nPOINT\n8\n", size_t{100} << 20,
                         "\n10\n1\n20\n2\n30\n3\n0\nENDSEC\n0\nEOF\n");
  TImport import;
  import.data = std::make_unique<CIEData>(TIESettings());
  // The source is read straight through the engine and the callback, without the Import helper.
  CDrawingImportCallback callback(import.data.get(), u"long.dxf");
  dxf::CDxfNotes notes;
  EXPECT_EQ(0, dxf::ImportDxf(source, &callback, notes));
  ASSERT_EQ(1, import.Count());
  // The name is cut to 65536 characters, and the coordinates after it are still read.
  EXPECT_EQ(65536, import.At(0)->GetLayer()->GetName().GetLength());
}

TEST(DxfEngine, ALongPolylineIsDeliveredWhole) {
  const int vertices = 200000;
  std::string drawing = "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\n0\n";
  // No vertex count (90) is given, and all 200000 vertices must arrive.
  for (int i = 0; i < vertices; ++i) drawing += "10\n" + std::to_string(i) + "\n20\n1\n";
  drawing += "0\nENDSEC\n0\nEOF\n";
  TImport import = ImportInProcess(drawing);
  ASSERT_EQ(IE_RESULT_OK, import.result);
  ASSERT_EQ(vertices, import.Line(0).GetNumberOfStations());
  // The last vertex is (199999, 1) in drawing order.
  ExpectAt(import.Line(0).GetStation(vertices - 1), vertices - 1, 1, 0);
}

// Many points, so that the engine asks whether to stop.
std::string ManyPoints() {
  return Entities([](CDxf& d) {
    for (int i = 0; i < 2000; ++i) d(0, "POINT")(8, "0").Point(10, i, 0, 0);
  });
}

TEST(DxfEngine, StopAndLowMemoryEndTheImportWithWhatCameBefore) {
  // m_bStopProcess is static and shared, so it is cleared right after the import to keep later
  // imports from stopping.
  CIEData::m_bStopProcess = true;
  TImport stopped = Import(ManyPoints());
  CIEData::m_bStopProcess = false;
  EXPECT_EQ(IE_RESULT_STOPPED, stopped.result);
  EXPECT_LT(stopped.Count(), 2000);

  // 3 MiB of free memory and no free heap make the engine end the import partway. -1 removes both
  // overrides afterwards.
  qel_mem_test::SetFreeMemoryOverride(3 << 20);
  qel_mem_test::SetHeapFreeOverride(0);
  TImport low = Import(ManyPoints());
  qel_mem_test::SetFreeMemoryOverride(-1);
  qel_mem_test::SetHeapFreeOverride(-1);
  EXPECT_EQ(IE_RESULT_OUT_OF_MEMORY, low.result);
  // Some points arrive before the memory check ends the import.
  EXPECT_GT(low.Count(), 0);
  EXPECT_LT(low.Count(), 2000);
}

TEST(DxfEngine, TheEnginesConventionsAreThoseOfTheCore) {
  const CIEAutoCADUtils cad;
  for (int index = -1; index <= 256; ++index)
    EXPECT_EQ(cad.Convert256ToRGB(index), static_cast<unsigned long>(dxf::AciColour(index))) << index;
  // The weights include a negative one and neighbouring pairs such as 30 and 31 or 106 and 107, so
  // a difference at either side of a step shows.
  for (double weight : {-3.0, 0.0, 30.0, 31.0, 60.0, 90.0, 100.0, 106.0, 107.0, 211.0})
    EXPECT_EQ(CIEAutoCADUtils::ConvertLineWeightFromMMtoPixels(nullptr, weight),
              dxf::LineWeightPixels(static_cast<long long>(weight)));
  // The normals include ones not of unit length, one lying in the XY plane and one close to the Z
  // axis.
  const dxf::TPoint normals[] = {{0, 0, 1}, {0, 0, -1}, {0.01, 0.01, 1},
                                 {1, 2, 3}, {0, 0, 2},  {-0.6, 0.8, 0}};
  for (const dxf::TPoint& n : normals) {
    double x = 0, y = 0, z = 0;
    CIEAutoCADUtils::ConvertCPInOCSToWCS(1.5, -2, 3, n.x, n.y, n.z, x, y, z);
    // The engine's OCS matrix applied to (1.5, -2, 3) must agree with the core conversion to
    // 1e-12.
    const dxf::TPoint w = dxf::TMatrix::Ocs(n).Apply({1.5, -2, 3});
    EXPECT_NEAR(x, w.x, 1e-12);
    EXPECT_NEAR(y, w.y, 1e-12);
    EXPECT_NEAR(z, w.z, 1e-12);
  }
}

}  // namespace

namespace {

TEST(DxfEngine, TheBundledSampleIsItsGeneratorsAndReadsWhole) {
  // EXCHCORE_TEST_DATA must name the data directory, and the sample is read as raw bytes.
  const char* data = std::getenv("EXCHCORE_TEST_DATA");
  ASSERT_NE(nullptr, data);
  std::ifstream in(std::string(data) + "/sample/site.dxf", std::ios::binary);
  const std::string sample((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The sample on disk must match, byte for byte, what the generator writes now. The message names
  // the command that rewrites it.
  EXPECT_EQ(dxf_writer::SampleDrawing().Ascii(), sample) << "run make_drawing_sample data/sample";
  TImport import = Import(sample);
  ASSERT_EQ(IE_RESULT_OK, import.result);
  // The counts of layers, of entities by type and of surface triangles, together with the two skip
  // notes, fix what the sample holds.
  EXPECT_EQ(8, import.data->GetIEDrawDictionary()->GetNumberOfLayers());
  EXPECT_EQ(3, import.Count(IE_POLYLINE));
  EXPECT_EQ(4, import.Count(IE_ARC));
  EXPECT_EQ(8, import.Count(IE_DESIGN_POINT));
  EXPECT_EQ(3, import.Dataset().GetSurfaceAt(0)->GetNumberOfTriangles());
  EXPECT_NE("", import.Warning("1 TEXT entities skipped"));
  EXPECT_NE("", import.Warning("1 paper-space entities skipped"));
}

}  // namespace
