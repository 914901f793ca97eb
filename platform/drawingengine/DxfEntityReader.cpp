/*
 * Assembles entities from group pairs. Feed starts a fresh TEntity at each type pair after
 * completing the previous entity, and Collect files each value pair into the entity's points,
 * reals, integers or repeated vertex, fit-point, knot and weight buffers. Complete acts on the
 * kind: POLYLINE copies its header aside and opens a polyline, later VERTEX records add vertices
 * or faces to it, and the next other entity or SEQEND delivers it. Other kinds are delivered or
 * counted as skipped. A value that does not parse marks the entity invalid instead of ending the
 * read, and a buffer that cannot grow is reported as out of memory.
 */
#include "DxfEntityReader.h"

#include <algorithm>
#include <iterator>

namespace dxf {

// The search is linear and exact, so callers pass the type through Key first, as Start does; SOLID
// and TRACE share one kind.
EKind KindOf(const std::string& type) {
  static const struct {
    const char* name;
    EKind kind;
  } kinds[] = {{"POINT", EKind::POINT},       {"LINE", EKind::LINE},     {"LWPOLYLINE", EKind::LWPOLYLINE},
               {"POLYLINE", EKind::POLYLINE}, {"VERTEX", EKind::VERTEX}, {"SEQEND", EKind::SEQEND},
               {"ARC", EKind::ARC},           {"CIRCLE", EKind::CIRCLE}, {"3DFACE", EKind::FACE3D},
               {"SOLID", EKind::SOLID},       {"TRACE", EKind::SOLID},   {"ELLIPSE", EKind::ELLIPSE},
               {"SPLINE", EKind::SPLINE},     {"INSERT", EKind::INSERT}};
  for (const auto& k : kinds)
    if (type == k.name) return k.kind;
  return EKind::OTHER;
}

// One TEntity is reused for every entity, so each field is reset: layer "0", colour 256, true
// colour and line weight -1, extrusion along +Z.
void TEntity::Start(const TPair& pair) {
  type = Key(Text(pair));
  kind = KindOf(type);
  layer = "0";
  lineType.clear();
  name.clear();
  colour = 256;
  trueColour = -1;
  lineWeight = -1;
  extrusion = {0, 0, 1};
  for (TPoint& p : points) p = TPoint();
  std::fill(std::begin(hasPoint), std::end(hasPoint), false);
  std::fill(std::begin(reals), std::end(reals), 0.0);
  std::fill(std::begin(hasReal), std::end(hasReal), false);
  std::fill(std::begin(ints), std::end(ints), 0);
  std::fill(std::begin(hasInt), std::end(hasInt), false);
  invalid = false;
  vertices.Clear();
  fitPoints.Clear();
  knots.Clear();
  weights.Clear();
}

// All four entity and buffer members allocate through the delivery's callback.
CEntityReader::CEntityReader(CDxfDelivery& delivery, const TContext& context)
    : m_delivery(delivery),
      m_context(context),
      m_entity(delivery.Callback()),
      m_polyline(delivery.Callback()),
      m_vertices(delivery.Callback()),
      m_faces(delivery.Callback()) {}

// The previous entity is completed even if Tick then refuses the new one; m_bOpen then stays
// false, and the refused entity's pairs are dropped.
void CEntityReader::Feed(const TPair& pair) {
  if (pair.code == group::kType) {
    Finish();
    if (!m_delivery.Tick()) return;
    m_entity.Start(pair);
    m_bOpen = true;
    return;
  }
  // Pairs of kinds the engine does not deliver are not stored.
  if (m_bOpen && m_entity.kind != EKind::OTHER) Collect(pair);
}

void CEntityReader::Finish() {
  if (m_bOpen) {
    m_bOpen = false;
    Complete();
  }
}

void CEntityReader::FinishPolyline() {
  if (!m_bPolyline) return;
  m_bPolyline = false;
  m_delivery.DeliverPolylineEntity(m_polyline, m_vertices, m_faces, m_context);
}

void CEntityReader::Complete() {
  TEntity& e = m_entity;
  // Once the delivery has stopped, nothing more is delivered.
  if (m_delivery.Stopped()) return;
  if (m_bPolyline) {
    // While a polyline is open, a vertex joins it; any other entity first delivers the polyline,
    // so a polyline that lacks SEQEND is still delivered, and SEQEND only closes it.
    if (e.kind == EKind::VERTEX) {
      AddVertex();
      return;
    }
    FinishPolyline();
    if (e.kind == EKind::SEQEND) return;
  }
  if (e.kind == EKind::POLYLINE) {
    StartPolyline();
    return;
  }
  // Ends of attribute lists and stray vertices carry nothing.
  if (e.kind == EKind::SEQEND || e.kind == EKind::VERTEX) return;
  // Entities of a block were counted where the block is defined: each once, as in the file.
  if (e.kind == EKind::OTHER) {
    // At depth above 0 the entity is replayed from a block whose types were already counted.
    if (m_context.depth == 0) m_delivery.Skip(e.type);
    return;
  }
  // Paper space is a sheet layout, not part of the model.
  if (m_context.depth == 0 && e.Int(group::kPaperSpace, 0) == 1) {
    m_delivery.Notes().Count("paper-space entities skipped");
    return;
  }
  m_delivery.Deliver(e, m_context);
}

void CEntityReader::StartPolyline() {
  // A paper-space polyline is never opened, so its vertices later fall to the stray-vertex return
  // in Complete.
  if (m_context.depth == 0 && m_entity.Int(group::kPaperSpace, 0) == 1) {
    m_delivery.Notes().Count("paper-space entities skipped");
    return;
  }
  // The type is swapped rather than copied, because the next Start overwrites m_entity.type
  // anyway.
  std::swap(m_polyline.type, m_entity.type);
  m_polyline.kind = m_entity.kind;
  m_polyline.layer = m_entity.layer;
  m_polyline.lineType = m_entity.lineType;
  m_polyline.colour = m_entity.colour;
  m_polyline.trueColour = m_entity.trueColour;
  m_polyline.lineWeight = m_entity.lineWeight;
  m_polyline.extrusion = m_entity.extrusion;
  std::copy(std::begin(m_entity.points), std::end(m_entity.points), std::begin(m_polyline.points));
  std::copy(std::begin(m_entity.ints), std::end(m_entity.ints), std::begin(m_polyline.ints));
  std::copy(std::begin(m_entity.hasInt), std::end(m_entity.hasInt), std::begin(m_polyline.hasInt));
  m_polyline.invalid = m_entity.invalid;
  // The buffers are emptied so that a new polyline starts without the previous one's vertices and
  // faces.
  m_vertices.Clear();
  m_faces.Clear();
  m_bPolyline = true;
}

void CEntityReader::AddVertex() {
  const TEntity& v = m_entity;
  // One unreadable vertex marks the whole polyline invalid.
  if (v.invalid) m_polyline.invalid = true;
  const long long flags = v.Int(group::kFlags, 0);
  // Face records of polyface meshes: four vertex numbers, the fourth 0 for a triangle.
  if ((flags & 128) && !(flags & 64)) {
    int face[4];
    for (int i = 0; i < 4; ++i) {
      const long long index = v.Int(group::vertex::kFaceVertex + i, 0);
      // Vertex numbers are taken without their sign and capped at 2^30 so they fit an int: -5
      // gives 5.
      face[i] = index < 0 ? static_cast<int>(std::min(-index, 1LL << 30))
                          : static_cast<int>(std::min(index, 1LL << 30));
    }
    if (!m_faces.Append(face, 4)) m_delivery.OutOfMemory();
    return;
  }
  // Frame points of a spline-fit polyline are not on the line.
  if (flags & 16) return;
  TVertex vertex;
  vertex.p = v.points[0];
  // A missing bulge is 0, a straight segment.
  vertex.bulge = v.Real(group::vertex::kBulge, 0.0);
  if (!m_vertices.Push(vertex)) m_delivery.OutOfMemory();
}

void CEntityReader::Collect(const TPair& pair) {
  TEntity& e = m_entity;
  const int code = pair.code;
  // Each X pushes a new vertex, and the Y or bulge that follow fill the last one; a Y or bulge
  // before any X is dropped. X=1, Y=2, bulge=0.5, X=3, Y=4 give (1,2) with bulge 0.5 and (3,4)
  // with bulge 0.
  if (e.kind == EKind::LWPOLYLINE &&
      (code == group::lwpolyline::kVertexX || code == group::lwpolyline::kVertexY ||
       code == group::lwpolyline::kBulge)) {
    double value = 0.0;
    if (!pair.GetDouble(value)) {
      e.invalid = true;
      return;
    }
    if (code == group::lwpolyline::kVertexX) {
      TVertex vertex;
      vertex.p.x = value;
      if (!e.vertices.Push(vertex)) m_delivery.OutOfMemory();
    } else if (!e.vertices.Empty()) {
      (code == group::lwpolyline::kVertexY ? e.vertices.Back().p.y : e.vertices.Back().bulge) = value;
    }
    return;
  }
  // Spline coordinates repeat the same way: each X pushes a point, and the following Y and Z fill
  // it.
  if (e.kind == EKind::SPLINE && ((code >= group::spline::kControlX && code <= group::spline::kFitX) ||
                                  (code >= group::spline::kControlY && code <= group::spline::kFitY) ||
                                  (code >= group::spline::kControlZ && code <= group::spline::kFitZ) ||
                                  code == group::spline::kKnot || code == group::spline::kWeight)) {
    double value = 0.0;
    if (!pair.GetDouble(value)) {
      e.invalid = true;
      return;
    }
    bool pushed = true;
    if (code == group::spline::kKnot) {
      pushed = e.knots.Push(value);
    } else if (code == group::spline::kWeight) {
      pushed = e.weights.Push(value);
    } else if (group::PointOf(code) == group::PointOf(group::spline::kControlX)) {
      if (code == group::spline::kControlX)
        pushed = e.vertices.Push(TVertex{{value, 0, 0}, 0});
      else if (!e.vertices.Empty())
        (code == group::spline::kControlY ? e.vertices.Back().p.y : e.vertices.Back().p.z) = value;
    } else {
      if (code == group::spline::kFitX)
        pushed = e.fitPoints.Push(TPoint{value, 0, 0});
      else if (!e.fitPoints.Empty())
        (code == group::spline::kFitY ? e.fitPoints.Back().y : e.fitPoints.Back().z) = value;
    }
    if (!pushed) m_delivery.OutOfMemory();
    return;
  }
  switch (code) {
    case group::kName:
      e.name = Text(pair);
      return;
    case group::kLineType:
      e.lineType = Text(pair);
      return;
    case group::kLayer:
      e.layer = Text(pair);
      return;
    default:
      break;
  }
  // Only the first kPoints points of each axis are kept; higher point codes fall through as
  // neither point nor other value.
  const bool point = (code >= group::kX && code < group::kX + TEntity::kPoints) ||
                     (code >= group::kY && code < group::kY + TEntity::kPoints) ||
                     (code >= group::kZ && code < group::kZ + TEntity::kPoints);
  const bool extrusion =
      code == group::kExtrusionX || code == group::kExtrusionY || code == group::kExtrusionZ;
  const bool real = code >= group::kFirstReal && code <= group::kLastReal;
  const bool integer = (code >= group::kFirstInteger && code <= group::kLastInteger) ||
                       code == group::kTrueColour || code == group::kLineWeight;
  if (point || extrusion || real) {
    double value = 0.0;
    if (!pair.GetDouble(value)) {
      e.invalid = true;
      return;
    }
    if (point) {
      TPoint& p = e.points[group::PointOf(code)];
      (code < group::kY ? p.x : code < group::kZ ? p.y : p.z) = value;
      e.hasPoint[group::PointOf(code)] = true;
    } else if (extrusion) {
      (code == group::kExtrusionX   ? e.extrusion.x
       : code == group::kExtrusionY ? e.extrusion.y
                                    : e.extrusion.z) = value;
    } else {
      // Reals and integers are indexed from the first code of their range, and the has-flag is
      // what lets Real and Int return the fallback.
      e.reals[code - group::kFirstReal] = value;
      e.hasReal[code - group::kFirstReal] = true;
    }
  } else if (integer) {
    long long value = 0;
    if (!pair.GetInteger(value)) {
      e.invalid = true;
      return;
    }
    if (code == group::kTrueColour)
      e.trueColour = value & 0xFFFFFF;
    else if (code == group::kLineWeight)
      e.lineWeight = value;
    else if (code == group::kColour)
      e.colour = value;
    else {
      e.ints[code - group::kFirstInteger] = value;
      e.hasInt[code - group::kFirstInteger] = true;
    }
  }
}

}  // namespace dxf
