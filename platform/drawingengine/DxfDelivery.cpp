/*
 * Turns read entities into engine objects through the import callback. Deliver and
 * DeliverPolylineEntity find each entity's layer, then reduce each kind to points, polylines with
 * bulges, arcs or triangles, which the context's matrix carries into world coordinates. An insert
 * builds an inner context and replays its block through a CEntityReader that calls back into
 * Deliver, so nesting recurses up to kMaxBlockDepth under one shared count of delivered values.
 * Layers and dash styles are cached by key, and two scratch buffers are reused between entities.
 * Once Stop records a result, Tick returns false and the longer loops end early.
 */
#include "DxfDelivery.h"

#include <algorithm>
#include <cmath>

#include "DxfColours.h"
#include "DxfEntityReader.h"
#include "DxfGroupCodes.h"

namespace dxf {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
// Between two questions whether to stop: entities, and vertices of one long polyline.
constexpr unsigned long kEntitiesPerCheck = 256;
constexpr size_t kVerticesPerCheck = 65536;

double Radians(double degrees) { return degrees * kPi / 180.0; }

// Reduces an angle to [0, 2 pi). The last check catches a tiny negative remainder, such as -1e-17,
// that rounds to exactly 2 pi once 2 pi is added; it gives 0 instead.
double Normalised(double angle) {
  double a = std::fmod(angle, kTwoPi);
  if (a < 0.0) a += kTwoPi;
  return a >= kTwoPi ? 0.0 : a;
}

// Radians by which a span may miss a full turn and still be one: writers round 2 pi (and 360
// degrees) to the digits they keep, and an arc that short is no arc.
constexpr double kFullTurnTolerance = 1e-9;

// The counter-clockwise sweep from start to end in (0, 2 pi]; a span within the tolerance of a
// whole number of turns, none included, is a full turn.
double SweepOf(double start, double end, bool& full) {
  // For example, start 350 degrees and end 10 degrees give end - start of -340 degrees, normalised
  // to 20 degrees, so the arc is not full. Equal angles give 0, which counts as full and returns 2
  // pi.
  const double sweep = Normalised(end - start);
  full = sweep < kFullTurnTolerance || sweep > kTwoPi - kFullTurnTolerance;
  return full ? kTwoPi : sweep;
}

}  // namespace

// An object made through the callback and not handed over yet: given back to the callback when
// an exception (memory running out) leaves before it is, so that nothing is lost unowned.
class CDxfDelivery::CPending {
 public:
  CPending(IIEDrawingImportCallback* callback, CIEObject* object) : m_pCallback(callback), m_pObject(object) {}
  CPending(const CPending&) = delete;
  CPending& operator=(const CPending&) = delete;
  // Runs on an early return as well as on an exception. An object already handed over is null
  // here, so only one that was never added goes back to the callback.
  ~CPending() {
    if (m_pObject) m_pCallback->ReleaseObject(m_pObject);
  }
  CIEObject* Get() const { return m_pObject; }
  CIEObject* Hand() {
    CIEObject* object = m_pObject;
    m_pObject = nullptr;
    return object;
  }

 private:
  IIEDrawingImportCallback* m_pCallback;
  CIEObject* m_pObject;
};

// GetImportOption is read once, and for the whole import it decides whether entities on off or
// frozen layers are dropped.
CDxfDelivery::CDxfDelivery(IIEDrawingImportCallback* callback, CDxfNotes& notes, CDxfText& text,
                           CDxfBlocks& blocks, const TLimits& limits)
    : m_pCallback(callback),
      m_notes(notes),
      m_text(text),
      m_blocks(blocks),
      m_limits(limits),
      m_bSkipHidden(callback->GetImportOption()),
      m_vertices(callback),
      m_points(callback) {}

// Asks the callback only on every 256th tick, such as 256 and 512. Once stopped, it returns false
// without counting.
bool CDxfDelivery::Tick() {
  if (m_bStop) return false;
  if (++m_nTicks % kEntitiesPerCheck == 0 && m_pCallback->IsCancelled()) Stop(kStopped);
  return !m_bStop;
}

// delivered counts from 1 within one polyline, so the callback is asked at vertex 65536, 131072
// and so on. The zero check keeps an empty count from asking.
bool CDxfDelivery::TickVertices(size_t delivered) {
  if (delivered % kVerticesPerCheck == 0 && delivered > 0 && m_pCallback->IsCancelled()) Stop(kStopped);
  return !m_bStop;
}

// Keeps only the first result, so an out-of-memory after a cancel still reports kStopped.
void CDxfDelivery::Stop(int32_t result) {
  if (!m_bStop) m_nResult = result;
  m_bStop = true;
}

void CDxfDelivery::Skip(const std::string& type) { m_notes.Count(type + " entities skipped"); }

void CDxfDelivery::Invalid() { m_notes.Count("entities with values that are not usable numbers skipped"); }

void CDxfDelivery::Coarse() {
  m_notes.Count("curves delivered coarser than " + std::to_string(kMaxCurveVertices) +
                " vertices allow for the chord tolerance of 0.001 drawing units");
}

// Returns a reference to one member that the next Decode overwrites. Callers hand its c_str() to
// the callback at once, before decoding anything else.
const std::u16string& CDxfDelivery::Decode(const std::string& raw) {
  m_text.Decode(raw.data(), raw.size(), m_decoded);
  return m_decoded;
}

void CDxfDelivery::DeliverLayer(const TLayerEntry& entry) {
  // The first entry under a key is the one kept.
  if (m_layers.count(Key(entry.name))) return;
  // Off layers carry a negative colour, frozen ones flag 1.
  const bool visible = entry.colour >= 0 && !(entry.flags & 1);
  // The absolute value keeps an off layer's colour: -5 gives index 5 on an invisible layer.
  // Indices above 256 are clamped to 256, which AciColour turns into 0.
  const long long index = entry.colour < 0 ? -entry.colour : entry.colour;
  const int colour = entry.trueColour >= 0 ? TrueColour(entry.trueColour)
                                           : AciColour(static_cast<int>(std::min(index, 256LL)));
  // -1 goes to the callback when the entry names no line type or has a negative weight.
  const int dash = entry.lineType.empty() ? -1 : DashOf(entry.lineType);
  const int width = entry.lineWeight >= 0 ? LineWeightPixels(entry.lineWeight) : -1;
  MakeLayer(entry.name, colour, dash, width, visible);
}

// Pointers into m_layers stay valid as the map grows, because unordered_map does not move its
// elements; contexts keep such pointers in layer0.
const TLayerInfo* CDxfDelivery::MakeLayer(const std::string& name, int colour, int dash, int width,
                                          bool visible) {
  IIEDrawProperties* props = m_pCallback->CreateLineProperties(dash, colour, width);
  CIELayer* layer = props ? m_pCallback->CreateLayer(
                                reinterpret_cast<const unsigned short*>(Decode(name).c_str()), props, visible)
                          : nullptr;
  // The properties are released here only when CreateLayer fails. A null return records out of
  // memory, and callers then skip the entity.
  if (!layer) {
    if (props) m_pCallback->ReleaseProperties(props);
    OutOfMemory();
    return nullptr;
  }
  TLayerInfo& info = m_layers[Key(name)];
  info.layer = layer;
  info.colour = colour;
  info.visible = visible;
  return &info;
}

int CDxfDelivery::DashOf(const std::string& lineType) {
  const std::string key = Key(lineType);
  // Each line type asks the callback once per import; later uses read the cached style, including
  // one found for an unknown name.
  const auto found = m_dashes.find(key);
  if (found != m_dashes.end()) return found->second;
  // The callback reads the name through an object whose first member points to it.
  struct {
    const unsigned short* name;
  } holder = {reinterpret_cast<const unsigned short*>(Decode(lineType).c_str())};
  // The holder and the decoded text it points to live only for this call.
  const int dash = m_pCallback->LineTypeToDashStyle(reinterpret_cast<uintptr_t>(&holder));
  m_dashes[key] = dash;
  return dash;
}

const TLayerInfo* CDxfDelivery::LayerOf(const std::string& name, const TContext& context) {
  // Inside a block, the exact name "0" takes the insert's layer before any key lookup. Outside
  // blocks, layer0 is null and "0" is looked up like any other name.
  if (context.layer0 && name == "0") return context.layer0;
  const auto found = m_layers.find(Key(name));
  if (found != m_layers.end()) return &found->second;
  // A layer the table does not list: drawn in the default colour, visible.
  return MakeLayer(name, AciColour(7), -1, -1, true);
}

// A negative colour index counts by its absolute value. A true colour wins; index 0 takes the
// insert's colour; 1 to 255 use the palette; 256 and above give -1, which keeps the layer's
// colour. Line weight -2 takes the insert's width, and other negative weights give -1.
void CDxfDelivery::StyleOf(const TEntity& e, const TContext& context, int& colour, int& dash, int& width) {
  const long long index = e.colour < 0 ? -e.colour : e.colour;
  if (e.trueColour >= 0)
    colour = TrueColour(e.trueColour);
  else if (index == 0)
    colour = context.byBlockColour;
  else if (index < 256)
    colour = AciColour(static_cast<int>(index));
  else
    colour = -1;
  const std::string type = Key(e.lineType);
  dash = type.empty() || type == "BYLAYER" ? -1
         : type == "BYBLOCK"               ? context.byBlockDash
                                           : DashOf(e.lineType);
  width = e.lineWeight >= 0 ? LineWeightPixels(e.lineWeight) : e.lineWeight == -2 ? context.byBlockWidth : -1;
}

void CDxfDelivery::Deliver(const TEntity& e, const TContext& context) {
  if (e.invalid) {
    Invalid();
    return;
  }
  // A null layer means its creation ran out of memory, which is already recorded.
  const TLayerInfo* layer = LayerOf(e.layer, context);
  if (!layer) return;
  if (m_bSkipHidden && !layer->visible) {
    m_notes.Count("entities on layers that are off or frozen skipped");
    return;
  }
  const TMatrix& m = context.matrix;
  switch (e.kind) {
    case EKind::POINT:
      DeliverPoint(m.Apply(e.points[0]), *layer);
      break;
    case EKind::LINE: {
      const TVertex ends[2] = {{m.Apply(e.points[0]), 0.0}, {m.Apply(e.points[1]), 0.0}};
      DeliverPolyline(ends, 2, false, *layer, e, context);
      break;
    }
    case EKind::LWPOLYLINE:
      // LWPOLYLINE vertices are two-dimensional in the object coordinate system, and all take the
      // one elevation as z. Flag bit 1 closes the outline.
      DeliverBulged(m * TMatrix::Ocs(e.extrusion), e.vertices, e.Real(group::lwpolyline::kElevation, 0.0),
                    (e.Int(group::kFlags, 0) & 1) != 0, *layer, e, context);
      break;
    case EKind::ARC:
    case EKind::CIRCLE:
      DeliverArcEntity(e, context, *layer);
      break;
    case EKind::FACE3D: {
      const TPoint a = m.Apply(e.points[0]), b = m.Apply(e.points[1]), c = m.Apply(e.points[2]);
      DeliverTriangle(a, b, c);
      // A missing fourth corner is the third: then the face is one triangle.
      const TPoint d = e.hasPoint[3] ? m.Apply(e.points[3]) : c;
      // The second triangle is left out when the first one stopped the import, or when the face
      // has only three distinct corners.
      if (!m_bStop && (d.x != c.x || d.y != c.y || d.z != c.z)) DeliverTriangle(a, c, d);
      break;
    }
    case EKind::SOLID: {
      // Corners in the order 1, 2, 4, 3; a missing fourth corner is the third.
      const TMatrix ocs = m * TMatrix::Ocs(e.extrusion);
      const TPoint& p3 = e.hasPoint[3] ? e.points[3] : e.points[2];
      const bool triangle = p3.x == e.points[2].x && p3.y == e.points[2].y && p3.z == e.points[2].z;
      const TVertex corners[4] = {{ocs.Apply(e.points[0]), 0.0},
                                  {ocs.Apply(e.points[1]), 0.0},
                                  {ocs.Apply(triangle ? e.points[2] : p3), 0.0},
                                  {ocs.Apply(e.points[2]), 0.0}};
      // With three corners, slot three holds the third corner and only three are delivered, so no
      // duplicate corner is drawn. With four, the swapped order walks round the outline instead of
      // crossing it.
      DeliverPolyline(corners, triangle ? 3 : 4, true, *layer, e, context);
      break;
    }
    case EKind::ELLIPSE:
      DeliverEllipse(e, context, *layer);
      break;
    case EKind::SPLINE:
      DeliverSpline(e, context, *layer);
      break;
    case EKind::INSERT:
      DeliverInsert(e, context, *layer);
      break;
    default:
      break;
  }
}

void CDxfDelivery::DeliverArcEntity(const TEntity& e, const TContext& context, const TLayerInfo& layer) {
  const double radius = e.Real(group::arc::kRadius, 0.0);
  // A zero radius is counted on its own, apart from invalid values.
  if (radius == 0.0) {
    m_notes.Count("zero-radius arcs and circles skipped");
    return;
  }
  // The negated comparison also rejects NaN and negative radii.
  if (!(radius > 0.0) || !std::isfinite(radius)) {
    Invalid();
    return;
  }
  bool full = e.kind == EKind::CIRCLE;
  double start = 0.0, sweep = kTwoPi;
  if (!full) {
    start = Radians(e.Real(group::arc::kStartAngle, 0.0));
    // Equal angles close the circle.
    sweep = SweepOf(start, Radians(e.Real(group::arc::kEndAngle, 0.0)), full);
  }
  const TMatrix m = context.matrix * TMatrix::Ocs(e.extrusion);
  const TPlaneMap map = PlaneMapOf(m);
  // When the transformation keeps circles circles in the world plane, the engine's own arc is used
  // with a scaled radius and rotated angles. Otherwise, points along the arc are transformed one
  // by one.
  if (map.similar) {
    const TPoint centre = m.Apply(e.points[0]);
    if (full) {
      DeliverArc(centre, radius * map.scale, 0.0, kTwoPi, layer, e, context);
      return;
    }
    // A mirrored plane turns the arc round: it runs counter-clockwise from the mirrored end.
    const double first = map.mirrored ? map.angle - (start + sweep) : map.angle + start;
    DeliverArc(centre, radius * map.scale, Normalised(first), Normalised(first + sweep), layer, e, context);
    return;
  }
  // Out of the world's plane or stretched: an arc no longer, but a polyline along it.
  bool coarse = false;
  // The larger transformed semi-axis sets the segment count, so the chord tolerance holds in world
  // units. When the vertex limit caps the count, coarse is set.
  const int segments = SegmentsFor(SemiMajor(m.ApplyVector({radius, 0, 0}), m.ApplyVector({0, radius, 0})),
                                   sweep, kChordTolerance, &coarse);
  if (coarse) Coarse();
  m_points.Clear();
  // A full turn leaves out its last point, which would repeat the first, and is delivered closed.
  // Eight segments then give eight points, while an open arc gives nine.
  const int last = full ? segments - 1 : segments;
  for (int i = 0; i <= last; ++i) {
    const double a = start + sweep * i / segments;
    if (!m_points.Push(
            {e.points[0].x + radius * std::cos(a), e.points[0].y + radius * std::sin(a), e.points[0].z})) {
      OutOfMemory();
      return;
    }
  }
  DeliverCurve(m, m_points, full, layer, e, context);
}

void CDxfDelivery::DeliverEllipse(const TEntity& e, const TContext& context, const TLayerInfo& layer) {
  const TPoint centre = e.points[0], major = e.points[1];
  const double ratio = e.Real(group::ellipse::kRatio, 1.0);
  const double normalLength = Length(e.extrusion);
  // The negated comparisons also reject NaN lengths and ratios.
  if (!(Length(major) > 0.0) || !(ratio > 0.0) || !std::isfinite(ratio) || !(normalLength > 0.0) ||
      !IsFinite(major) || !IsFinite(e.extrusion)) {
    Invalid();
    return;
  }
  // The minor axis is the unit normal crossed with the major axis, scaled by ratio. It is
  // therefore perpendicular to the major axis within the ellipse's plane.
  const TPoint minor = Cross(e.extrusion * (1.0 / normalLength), major) * ratio;
  const double start = e.Real(group::ellipse::kStartParameter, 0.0);
  // A missing end parameter gives 2 pi. With start 0 the sweep normalises to 0, so the ellipse is
  // full.
  const double end = e.Real(group::ellipse::kEndParameter, kTwoPi);
  if (!std::isfinite(end - start) || !std::isfinite(start)) {
    Invalid();
    return;
  }
  bool full = false;
  const double sweep = SweepOf(start, end, full);
  // Ellipse points are already in world coordinates, so only the context's matrix applies and no
  // Ocs matrix is used.
  const TMatrix& m = context.matrix;
  bool coarse = false;
  const int segments =
      SegmentsFor(SemiMajor(m.ApplyVector(major), m.ApplyVector(minor)), sweep, kChordTolerance, &coarse);
  if (coarse) Coarse();
  m_points.Clear();
  const int last = full ? segments - 1 : segments;
  for (int i = 0; i <= last; ++i) {
    const double t = start + sweep * i / segments;
    if (!m_points.Push(centre + major * std::cos(t) + minor * std::sin(t))) {
      OutOfMemory();
      return;
    }
  }
  DeliverCurve(m, m_points, full, layer, e, context);
}

void CDxfDelivery::DeliverSpline(const TEntity& e, const TContext& context, const TLayerInfo& layer) {
  const size_t count = e.vertices.Size();
  m_points.Clear();
  for (size_t i = 0; i < count; ++i)
    if (!m_points.Push(e.vertices[i].p)) return OutOfMemory();
  TSpline spline;
  // The degree is capped at 1000; whether it suits the control points is left to Valid.
  spline.degree = static_cast<int>(std::min(e.Int(group::spline::kDegree, 3), 1000LL));
  spline.control = m_points.Data();
  spline.count = count;
  // Weights are used only when there is exactly one per control point. Otherwise the spline is
  // unweighted.
  spline.weights = e.weights.Size() == count ? e.weights.Data() : nullptr;
  spline.knots = e.knots.Data();
  spline.knotCount = e.knots.Size();
  const bool closed = (e.Int(group::kFlags, 0) & 1) != 0;
  const TMatrix& m = context.matrix;
  // The tolerance is divided by the matrix scale so that chords meet kChordTolerance after
  // transforming; a scale of 10 makes the local tolerance a tenth.
  const double scale = m.Scale();
  CEngineBuffer<TPoint> curve(m_pCallback);
  bool coarse = false;
  if (spline.Valid()) {
    if (!AppendSpline(spline, scale > 0.0 ? kChordTolerance / scale : kChordTolerance, curve, coarse))
      return OutOfMemory();
  } else if (e.fitPoints.Size() >= 2) {
    // Without usable control points the curve is the smooth one through the fit points.
    for (size_t i = 0; i < e.fitPoints.Size(); ++i)
      if (!IsFinite(e.fitPoints[i])) return Invalid();
    CEngineBuffer<TPoint> fit(m_pCallback), control(m_pCallback);
    CEngineBuffer<double> knots(m_pCallback);
    if (!fit.Append(e.fitPoints.Data(), e.fitPoints.Size())) return OutOfMemory();
    const TPoint* startTangent = e.hasPoint[2] ? &e.points[2] : nullptr;
    const TPoint* endTangent = e.hasPoint[3] ? &e.points[3] : nullptr;
    TPoint seam;
    if (closed) {
      // A closed curve returns to its first point and passes it smoothly: without given tangents
      // both ends run along the line from the last point before the seam to the one after it.
      const TPoint first = fit[0];
      if (Length(fit.Back() - first) > 0.0 && !fit.Push(first)) return OutOfMemory();
      if (fit.Size() > 3) {
        // For example, a closed square A, B, C, D, with A pushed again at the end, gives a seam of
        // B - D. With three points or fewer, no seam tangent is set.
        seam = fit[1] - fit[fit.Size() - 2];
        if (!startTangent) startTangent = &seam;
        if (!endTangent) endTangent = &seam;
      }
    }
    if (!InterpolateFitPoints(fit.Data(), fit.Size(), startTangent, endTangent, control, knots))
      return OutOfMemory();
    // The interpolated curve is a cubic without weights. When even that is not valid, the fit
    // points themselves are delivered as a polyline.
    const TSpline fitted{3, control.Data(), nullptr, control.Size(), knots.Data(), knots.Size()};
    if (fitted.Valid()) {
      if (!AppendSpline(fitted, scale > 0.0 ? kChordTolerance / scale : kChordTolerance, curve, coarse))
        return OutOfMemory();
    } else if (!curve.Append(fit.Data(), fit.Size())) {
      return OutOfMemory();
    }
  } else {
    m_notes.Count("SPLINE entities without a usable definition skipped");
    return;
  }
  if (coarse) Coarse();
  // A closed curve ends where it starts: the closing vertex is the first one.
  if (closed && curve.Size() > 2) {
    const TPoint& a = curve[0];
    const TPoint& b = curve.Back();
    if (a.x == b.x && a.y == b.y && a.z == b.z) curve.PopBack();
  }
  m_points.Clear();
  if (!m_points.Append(curve.Data(), curve.Size())) return OutOfMemory();
  DeliverCurve(m, m_points, closed, layer, e, context);
}

void CDxfDelivery::DeliverCurve(const TMatrix& m, const CEngineBuffer<TPoint>& local, bool closed,
                                const TLayerInfo& layer, const TEntity& e, const TContext& context) {
  // local is often m_points, which is why the world vertices go into the separate m_vertices
  // buffer.
  m_vertices.Clear();
  for (size_t i = 0; i < local.Size(); ++i)
    if (!m_vertices.Push(TVertex{m.Apply(local[i]), 0.0})) return OutOfMemory();
  DeliverPolyline(m_vertices.Data(), m_vertices.Size(), closed, layer, e, context);
}

void CDxfDelivery::DeliverBulged(const TMatrix& m, const CEngineBuffer<TVertex>& vertices, double elevation,
                                 bool closed, const TLayerInfo& layer, const TEntity& e,
                                 const TContext& context) {
  const size_t n = vertices.Size();
  for (size_t i = 0; i < n; ++i)
    if (!std::isfinite(vertices[i].bulge)) return Invalid();
  const auto ocs = [&vertices, elevation](size_t i) {
    return TPoint{vertices[i].p.x, vertices[i].p.y, elevation};
  };
  const TPlaneMap map = PlaneMapOf(m);
  m_vertices.Clear();
  // A similarity passes the bulges straight to the engine, so no arc is split into points here.
  if (map.similar) {
    // Bulges survive a similarity; a mirror turns their arcs the other way.
    for (size_t i = 0; i < n; ++i)
      if (!m_vertices.Push(TVertex{m.Apply(ocs(i)), map.mirrored ? -vertices[i].bulge : vertices[i].bulge}))
        return OutOfMemory();
    DeliverPolyline(m_vertices.Data(), n, closed, layer, e, context);
    return;
  }
  const double scale = m.Scale();
  const double tolerance = scale > 0.0 ? kChordTolerance / scale : kChordTolerance;
  m_points.Clear();
  for (size_t i = 0; i < n; ++i) {
    // The first vertex is pushed once. Each AppendBulgeArc adds the points after its start,
    // through its end.
    if (i == 0 && !m_points.Push(ocs(0))) return OutOfMemory();
    const bool last = i + 1 == n;
    // An open outline of three vertices gets the arcs 0 to 1 and 1 to 2. A closed one also gets 2
    // to 0, whose end is then dropped below.
    if (last && !closed) break;
    if (!AppendBulgeArc(ocs(i), ocs(last ? 0 : i + 1), vertices[i].bulge, tolerance, m_points))
      return OutOfMemory();
  }
  // The closing arc ends on the first vertex, which is there already.
  CEngineBuffer<TPoint>& points = m_points;
  size_t count = points.Size();
  if (closed && count > 1) --count;
  for (size_t i = 0; i < count; ++i)
    if (!m_vertices.Push(TVertex{m.Apply(points[i]), 0.0})) return OutOfMemory();
  DeliverPolyline(m_vertices.Data(), m_vertices.Size(), closed, layer, e, context);
}

void CDxfDelivery::DeliverPolylineEntity(const TEntity& header, const CEngineBuffer<TVertex>& vertices,
                                         const CEngineBuffer<int>& faces, const TContext& context) {
  // This entry point checks for a stop itself.
  if (m_bStop) return;
  if (header.invalid) return Invalid();
  const TLayerInfo* layer = LayerOf(header.layer, context);
  if (!layer) return;
  if (m_bSkipHidden && !layer->visible) {
    m_notes.Count("entities on layers that are off or frozen skipped");
    return;
  }
  const long long flags = header.Int(group::kFlags, 0);
  const TMatrix& m = context.matrix;
  const size_t n = vertices.Size();
  if (flags & 64) {
    // A polyface mesh: faces of three or four vertices, numbered from 1.
    for (size_t f = 0; f + 4 <= faces.Size() && !m_bStop; f += 4) {
      TPoint corners[4];
      int used = 0;
      bool inside = true;
      for (int i = 0; i < 4; ++i) {
        const int index = faces[f + i];
        if (index == 0) continue;
        if (static_cast<size_t>(index) > n)
          inside = false;
        else
          corners[used++] = m.Apply(vertices[static_cast<size_t>(index) - 1].p);
      }
      if (!inside || used < 3) {
        m_notes.Count("polyface faces with vertex numbers outside the mesh skipped");
        continue;
      }
      DeliverTriangle(corners[0], corners[1], corners[2]);
      if (used == 4 && !m_bStop) DeliverTriangle(corners[0], corners[2], corners[3]);
    }
    return;
  }
  if (flags & 16) {
    // A polygon mesh of M rows of N vertices, each cell two triangles; closed directions wrap.
    const long long rowsGiven = header.Int(group::polyline::kMeshM, 0);
    const long long columns = header.Int(group::polyline::kMeshN, 0);
    if (columns < 2 || rowsGiven < 2) return Invalid();
    // Rows are clipped to the vertices present: M 5, N 4 and 12 vertices give 3 rows. With fewer
    // than N vertices, rows is 0 and no cell is visited, so the modulo in at never divides by
    // zero.
    const long long rows = std::min(rowsGiven, static_cast<long long>(n) / columns);
    const bool closedM = flags & 1, closedN = flags & 32;
    const auto at = [&](long long r, long long c) {
      return m.Apply(vertices[static_cast<size_t>((r % rows) * columns + c % columns)].p);
    };
    // A closed direction adds one more row or column of cells, which wraps through the modulo.
    // With 3 open rows, r runs over 0 and 1; with 3 closed rows it also takes 2, joining row 2
    // back to row 0.
    for (long long r = 0; r + (closedM ? 0 : 1) < rows && !m_bStop; ++r)
      for (long long c = 0; c + (closedN ? 0 : 1) < columns && !m_bStop; ++c) {
        const TPoint a = at(r, c), b = at(r, c + 1), d = at(r + 1, c + 1), e = at(r + 1, c);
        DeliverTriangle(a, b, d);
        if (!m_bStop) DeliverTriangle(a, d, e);
      }
    return;
  }
  if (flags & 8) {
    // A 3-D polyline: world coordinates, straight segments.
    m_vertices.Clear();
    for (size_t i = 0; i < n; ++i)
      if (!m_vertices.Push(TVertex{m.Apply(vertices[i].p), 0.0})) return OutOfMemory();
    DeliverPolyline(m_vertices.Data(), n, (flags & 1) != 0, *layer, header, context);
    return;
  }
  // A 2-D polyline: in its object coordinate system at the elevation of its own point.
  DeliverBulged(m * TMatrix::Ocs(header.extrusion), vertices, header.points[0].z, (flags & 1) != 0, *layer,
                header, context);
}

void CDxfDelivery::DeliverInsert(const TEntity& e, const TContext& context, const TLayerInfo& layer) {
  TBlock* found = m_blocks.Find(Key(e.name));
  if (!found) {
    m_notes.Count("references to blocks that are not defined skipped");
    return;
  }
  TBlock& block = *found;
  // A block already marked as visiting is not entered again, which keeps a block from recursing
  // into itself.
  if (block.visiting) {
    m_notes.Count("block references skipped: the block inserts itself");
    return;
  }
  if (context.depth >= kMaxBlockDepth) {
    m_notes.Count("block references skipped: blocks nested deeper than " + std::to_string(kMaxBlockDepth));
    return;
  }
  const long long rows = std::max(e.Int(group::insert::kRows, 1), 1LL);
  const long long columns = std::max(e.Int(group::insert::kColumns, 1), 1LL);
  // Nested references are counted with the outermost one.
  if (context.depth == 0 && !m_blocks.Reserve(block, rows, columns)) {
    m_notes.Count("block references skipped: together they would repeat more than " +
                  std::to_string(m_limits.expandedPairs) + " values of their blocks");
    return;
  }
  int colour = -1, dash = -1, width = -1;
  StyleOf(e, context, colour, dash, width);
  TContext inner;
  inner.layer0 = &layer;
  // When the insert has no colour of its own, such as index 256, its block inherits the colour of
  // the insert's layer.
  inner.byBlockColour = colour != -1 ? colour : layer.colour;
  inner.byBlockDash = dash;
  inner.byBlockWidth = width;
  inner.depth = context.depth + 1;
  // A block point first loses the base point and is scaled. It is then offset by its cell,
  // rotated, moved to the insertion point and carried through the Ocs and outer matrices. Cell
  // spacing is therefore rotated but not scaled: column 2 with spacing 5 adds 10 in x before the
  // rotation.
  const TMatrix placed = context.matrix * TMatrix::Ocs(e.extrusion) * TMatrix::Translation(e.points[0]) *
                         TMatrix::RotationZ(Radians(e.Real(group::insert::kRotation, 0.0)));
  const TMatrix scaled =
      TMatrix::Scaling(e.Real(group::insert::kXScale, 1.0), e.Real(group::insert::kYScale, 1.0),
                       e.Real(group::insert::kZScale, 1.0)) *
      TMatrix::Translation(block.base * -1.0);
  const double columnSpacing = e.Real(group::insert::kColumnSpacing, 0.0);
  const double rowSpacing = e.Real(group::insert::kRowSpacing, 0.0);
  for (long long r = 0; r < rows && !m_bStop; ++r) {
    for (long long c = 0; c < columns && !m_bStop; ++c) {
      // m_nExpandedValues never resets, so the limit covers every block reference of the import,
      // nested ones included. It is checked before each repetition.
      if (m_nExpandedValues >= m_limits.expandedValues) {
        m_notes.Count("block references cut short: blocks deliver at most " +
                      std::to_string(m_limits.expandedValues) + " points and vertices in all");
        return;
      }
      inner.matrix = placed * TMatrix::Translation({c * columnSpacing, r * rowSpacing, 0.0}) * scaled;
      // A non-finite matrix, such as one from overflowing scales, abandons the rest of this
      // insert.
      if (!inner.matrix.IsFinite()) return Invalid();
      CEntityReader reader(*this, inner);
      // The raised replay depth makes CountExpanded count everything this replay delivers.
      ++m_nReplayDepth;
      m_blocks.Replay(block, reader);
      --m_nReplayDepth;
    }
  }
}

void CDxfDelivery::DeliverPoint(const TPoint& p, const TLayerInfo& layer) {
  if (!IsFinite(p)) return Invalid();
  const double coordinates[3] = {p.x, p.y, p.z};
  CIEObject* point = m_pCallback->CreatePoint(coordinates, nullptr);
  if (!point) return OutOfMemory();
  CountExpanded(1);
  m_pCallback->AddObject(point, layer.layer);
}

void CDxfDelivery::DeliverPolyline(const TVertex* vertices, size_t count, bool closed,
                                   const TLayerInfo& layer, const TEntity& e, const TContext& context) {
  // An empty polyline is neither made nor counted.
  if (count == 0) return;
  // Every vertex is checked before anything is created, so an invalid one leaves no partial object
  // behind.
  for (size_t i = 0; i < count; ++i)
    if (!IsFinite(vertices[i].p) || !std::isfinite(vertices[i].bulge)) return Invalid();
  CPending line(m_pCallback, m_pCallback->CreatePolyline(closed, nullptr));
  if (!line.Get()) return OutOfMemory();
  CountExpanded(count);
  for (size_t i = 0; i < count; ++i) {
    const double p[3] = {vertices[i].p.x, vertices[i].p.y, vertices[i].p.z};
    if (vertices[i].bulge != 0.0)
      m_pCallback->AddBulgeVertex(line.Get(), p, vertices[i].bulge);
    else
      m_pCallback->AddVertex(line.Get(), p);
    // A stop partway ends the vertex loop, but the polyline built so far is still handed over.
    if (!TickVertices(i + 1)) break;
  }
  AddWithStyle(line, layer, e, context);
}

void CDxfDelivery::DeliverArc(const TPoint& centre, double radius, double start, double end,
                              const TLayerInfo& layer, const TEntity& e, const TContext& context) {
  if (!IsFinite(centre) || !std::isfinite(radius)) return Invalid();
  const double c[3] = {centre.x, centre.y, centre.z};
  CPending arc(m_pCallback, m_pCallback->CreateArc(c, radius, start, end, nullptr));
  if (!arc.Get()) return OutOfMemory();
  CountExpanded(1);
  AddWithStyle(arc, layer, e, context);
}

void CDxfDelivery::AddWithStyle(CPending& object, const TLayerInfo& layer, const TEntity& e,
                                const TContext& context) {
  int colour = -1, dash = -1, width = -1;
  StyleOf(e, context, colour, dash, width);
  // With no style of its own, the object draws with its layer's properties.
  if (colour == -1 && dash == -1 && width == -1) {
    m_pCallback->AddObject(object.Hand(), layer.layer);
    return;
  }
  IIEDrawProperties* props = m_pCallback->CreateLineProperties(dash, colour, width);
  // When the properties cannot be made, the object stays in CPending and goes back to the callback
  // as it leaves scope.
  if (!props) return OutOfMemory();
  m_pCallback->AddObjectWithProperties(object.Hand(), layer.layer, props);
}

void CDxfDelivery::DeliverTriangle(const TPoint& a, const TPoint& b, const TPoint& c) {
  if (!IsFinite(a) || !IsFinite(b) || !IsFinite(c)) return Invalid();
  const double corners[9] = {a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z};
  CountExpanded(3);
  // A triangle takes no layer or style. A false return from AddTriangle is treated as out of
  // memory.
  if (!m_pCallback->AddTriangle(corners)) OutOfMemory();
}

}  // namespace dxf
