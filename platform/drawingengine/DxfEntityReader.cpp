#include "DxfEntityReader.h"

#include <algorithm>
#include <iterator>

namespace dxf {

namespace {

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

}  // namespace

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

CEntityReader::CEntityReader(CDxfDelivery& delivery, const TContext& context)
    : m_delivery(delivery),
      m_context(context),
      m_entity(delivery.Callback()),
      m_polyline(delivery.Callback()),
      m_vertices(delivery.Callback()),
      m_faces(delivery.Callback()) {}

void CEntityReader::Feed(const TPair& pair) {
  if (pair.code == 0) {
    Finish();
    if (!m_delivery.Tick()) return;
    m_entity.Start(pair);
    m_bOpen = true;
    return;
  }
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
  if (m_delivery.Stopped()) return;
  if (m_bPolyline) {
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
  if (e.kind == EKind::OTHER) {
    m_delivery.Skip(e.type);
    return;
  }
  // Paper space is a sheet layout, not part of the model.
  if (m_context.depth == 0 && e.Int(67, 0) == 1) {
    m_delivery.Notes().Count("paper-space entities skipped");
    return;
  }
  m_delivery.Deliver(e, m_context);
}

void CEntityReader::StartPolyline() {
  if (m_context.depth == 0 && m_entity.Int(67, 0) == 1) {
    m_delivery.Notes().Count("paper-space entities skipped");
    return;
  }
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
  m_vertices.Clear();
  m_faces.Clear();
  m_bPolyline = true;
}

void CEntityReader::AddVertex() {
  const TEntity& v = m_entity;
  if (v.invalid) m_polyline.invalid = true;
  const long long flags = v.Int(70, 0);
  // Face records of polyface meshes: four vertex numbers, the fourth 0 for a triangle.
  if ((flags & 128) && !(flags & 64)) {
    int face[4];
    for (int i = 0; i < 4; ++i) {
      const long long index = v.Int(71 + i, 0);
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
  vertex.bulge = v.Real(42, 0.0);
  if (!m_vertices.Push(vertex)) m_delivery.OutOfMemory();
}

void CEntityReader::Collect(const TPair& pair) {
  TEntity& e = m_entity;
  const int code = pair.code;
  if (e.kind == EKind::LWPOLYLINE && (code == 10 || code == 20 || code == 42)) {
    double value = 0.0;
    if (!pair.GetDouble(value)) {
      e.invalid = true;
      return;
    }
    if (code == 10) {
      TVertex vertex;
      vertex.p.x = value;
      if (!e.vertices.Push(vertex)) m_delivery.OutOfMemory();
    } else if (!e.vertices.Empty()) {
      (code == 20 ? e.vertices.Back().p.y : e.vertices.Back().bulge) = value;
    }
    return;
  }
  if (e.kind == EKind::SPLINE && ((code >= 10 && code <= 11) || (code >= 20 && code <= 21) ||
                                  (code >= 30 && code <= 31) || code == 40 || code == 41)) {
    double value = 0.0;
    if (!pair.GetDouble(value)) {
      e.invalid = true;
      return;
    }
    bool pushed = true;
    if (code == 40) {
      pushed = e.knots.Push(value);
    } else if (code == 41) {
      pushed = e.weights.Push(value);
    } else if (code % 10 == 0) {
      if (code == 10)
        pushed = e.vertices.Push(TVertex{{value, 0, 0}, 0});
      else if (!e.vertices.Empty())
        (code == 20 ? e.vertices.Back().p.y : e.vertices.Back().p.z) = value;
    } else {
      if (code == 11)
        pushed = e.fitPoints.Push(TPoint{value, 0, 0});
      else if (!e.fitPoints.Empty())
        (code == 21 ? e.fitPoints.Back().y : e.fitPoints.Back().z) = value;
    }
    if (!pushed) m_delivery.OutOfMemory();
    return;
  }
  switch (code) {
    case 2:
      e.name = Text(pair);
      return;
    case 6:
      e.lineType = Text(pair);
      return;
    case 8:
      e.layer = Text(pair);
      return;
    default:
      break;
  }
  const bool point = (code >= 10 && code <= 13) || (code >= 20 && code <= 23) || (code >= 30 && code <= 33);
  const bool extrusion = code == 210 || code == 220 || code == 230;
  const bool real = code >= 38 && code <= 59;
  const bool integer = (code >= 60 && code <= 79) || code == 420 || code == 370;
  if (point || extrusion || real) {
    double value = 0.0;
    if (!pair.GetDouble(value)) {
      e.invalid = true;
      return;
    }
    if (point) {
      TPoint& p = e.points[code % 10];
      (code < 20 ? p.x : code < 30 ? p.y : p.z) = value;
      e.hasPoint[code % 10] = true;
    } else if (extrusion) {
      (code == 210 ? e.extrusion.x : code == 220 ? e.extrusion.y : e.extrusion.z) = value;
    } else {
      e.reals[code - 38] = value;
      e.hasReal[code - 38] = true;
    }
  } else if (integer) {
    long long value = 0;
    if (!pair.GetInteger(value)) {
      e.invalid = true;
      return;
    }
    if (code == 420)
      e.trueColour = value & 0xFFFFFF;
    else if (code == 370)
      e.lineWeight = value;
    else if (code == 62)
      e.colour = value;
    else {
      e.ints[code - 60] = value;
      e.hasInt[code - 60] = true;
    }
  }
}

}  // namespace dxf
