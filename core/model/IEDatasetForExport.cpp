// What a host does to a dataset before a format that lacks arcs writes it: arcs and bulged
// segments as vertices within a chord tolerance, the code flags noted again after codes were
// given to the objects, and the objects of kinds the job does not exchange left out.
#include <cmath>
#include <unordered_set>

#include "IEArc.h"
#include "IEDataset.h"
#include "IEDesignPoint.h"
#include "IEPolyLine.h"
#include "IEUtils.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kMaxSegmentsPerTurn = 1024;

// Segments for an arc of the radius and sweep (radians) whose chords stay within the tolerance.
int SegmentsFor(double radius, double sweep, double tolerance) {
  sweep = std::fabs(sweep);
  const double most = std::ceil(kMaxSegmentsPerTurn * std::fmin(sweep / (2 * kPi), 1.0));
  double segments = radius > tolerance ? std::ceil(sweep / (2.0 * std::acos(1.0 - tolerance / radius)))
                                       : std::ceil(sweep / (kPi / 2));
  if (!(segments >= 1.0)) segments = 1.0;
  if (segments > most) segments = std::fmax(most, 1.0);
  return static_cast<int>(segments);
}

// A vertex at the plane position (east, north) with the height; the model's x is north.
CIEStation Vertex(double east, double north, double height) {
  CIEStation station;
  station.SetPosition(north, east, height, 0.0);
  return station;
}

// The arc that p's bulge puts between p and q, in the plane (east, north); false for a straight
// segment.
struct TBulgeArc {
  double east = 0.0, north = 0.0, radius = 0.0, start = 0.0, sweep = 0.0;
};
bool BulgeArcOf(const CIEStation& p, const CIEStation& q, TBulgeArc& arc) {
  const double bulge = p.GetBulge();
  const double dx = q.y - p.y, dy = q.x - p.x;  // east and north of the chord
  const double d = std::hypot(dx, dy);
  if (bulge == 0.0 || d == 0.0 || !std::isfinite(bulge)) return false;
  arc.sweep = 4.0 * std::atan(bulge);
  arc.radius = d / (2.0 * std::fabs(std::sin(arc.sweep / 2.0)));
  const double h = d / 2.0 / std::tan(arc.sweep / 2.0);
  arc.east = (p.y + q.y) / 2.0 - dy / d * h;
  arc.north = (p.x + q.x) / 2.0 + dx / d * h;
  arc.start = std::atan2(p.x - arc.north, p.y - arc.east);
  return true;
}

// Vertices that the segment from p to q adds between them.
int ExtraVertices(const CIEStation& p, const CIEStation& q, double tolerance) {
  TBulgeArc arc;
  return BulgeArcOf(p, q, arc) ? SegmentsFor(arc.radius, arc.sweep, tolerance) - 1 : 0;
}

// Appends the vertices after p of the arc that p's bulge puts between p and q, q excluded.
void AppendArcVertices(const CIEStation& p, const CIEStation& q, double tolerance, CIEPolyLine& line) {
  TBulgeArc arc;
  if (!BulgeArcOf(p, q, arc)) return;
  const int segments = SegmentsFor(arc.radius, arc.sweep, tolerance);
  for (int i = 1; i < segments; ++i) {
    const double a = arc.start + arc.sweep * i / segments;
    line.AddStation(Vertex(arc.east + arc.radius * std::cos(a), arc.north + arc.radius * std::sin(a),
                           p.z + (q.z - p.z) * i / segments));
  }
}

bool HasBulges(const CIEPolyLine& line) {
  for (int i = 0; i < line.GetNumberOfStations(); ++i)
    if (line.GetStation(i).GetBulge() != 0.0) return true;
  return false;
}

}  // namespace

int CIEDataset::FlattenCurves(double chordTolerance) {
  int changed = 0;
  for (int index = 0; index < m_objects.GetSize(); ++index) {
    CIEObject* object = m_objects[index];
    if (!object) continue;
    CIEPolyLine* line = nullptr;
    if (object->GetType() == IE_ARC) {
      const auto* arc = static_cast<const CIEArc*>(object);
      const CIEStation& centre = arc->GetStation();
      const double radius = arc->GetData(CIEArc::ARC_RADIUS);
      const double start = arc->GetData(CIEArc::ARC_START_ANGLE);
      double sweep = std::fmod(arc->GetData(CIEArc::ARC_END_ANGLE) - start, 360.0);
      if (sweep <= 0.0) sweep += 360.0;
      // Equal angles, or a whole turn between them, make a full circle.
      const bool full = sweep >= 360.0;
      line = new CIEPolyLine(false);
      if (!line) continue;
      object->copyCommonData(line);
      line->SetName(object->GetName());
      const int segments = SegmentsFor(radius, sweep * kPi / 180.0, chordTolerance);
      line->ReserveStations(segments + 1);
      for (int i = 0; i <= (full ? segments - 1 : segments); ++i) {
        const double a = (start + sweep * i / segments) * kPi / 180.0;
        line->AddStation(Vertex(centre.y + radius * std::cos(a), centre.x + radius * std::sin(a), centre.z));
      }
      line->SetCloseStatus(full);
    } else if ((object->GetType() == IE_POLYLINE || object->GetType() == IE_AREA) &&
               HasBulges(*static_cast<const CIEPolyLine*>(object))) {
      const auto* bulged = static_cast<const CIEPolyLine*>(object);
      line = object->GetType() == IE_AREA ? new CIEArea(false) : new CIEPolyLine(false);
      if (!line) continue;
      object->copyCommonData(line);
      line->SetName(object->GetName());
      line->SetCloseStatus(bulged->IsClosed());
      const int n = bulged->GetNumberOfStations();
      int vertices = n;
      for (int i = 0; i < n; ++i)
        if (i + 1 < n || bulged->IsClosed())
          vertices += ExtraVertices(bulged->GetStation(i), bulged->GetStation((i + 1) % n), chordTolerance);
      line->ReserveStations(vertices);
      for (int i = 0; i < n; ++i) {
        CIEStation vertex = bulged->GetStation(i);
        vertex.SetBulge(0.0);
        line->AddStation(vertex);
        if (i + 1 < n || bulged->IsClosed())
          AppendArcVertices(bulged->GetStation(i), bulged->GetStation((i + 1) % n), chordTolerance, *line);
      }
    } else {
      continue;
    }
    if (m_pNameIndex) {
      CIEObject* const* found = m_pNameIndex->Find(object->GetName());
      if (found && *found == object) m_pNameIndex->SetAt(object->GetName(), line);
    }
    m_objects[index] = line;
    delete object;
    ++changed;
  }
  return changed;
}

void CIEDataset::UpdateCodeFlags() {
  m_bCodesExist = m_bObjectWithoutCodes = false;
  for (const CIEObject* object : m_objects) {
    if (!object) continue;
    if (object->GetNumberOfCodes() > 0)
      m_bCodesExist = true;
    else
      m_bObjectWithoutCodes = true;
  }
}

int CIEDataset::DeleteObjectsOfKinds(TIEMask kinds) {
  const auto ofKinds = [kinds](const CIEObject* object) {
    return object && (kinds & IEUtils::ToFlag(object->GetType()));
  };
  std::unordered_set<const CIEObject*> referred;
  for (const CIEObject* object : m_objects) {
    const auto* line = dynamic_cast<const CIEPolyLine*>(object);
    if (!line || ofKinds(line) || !line->IsUsingPoints()) continue;
    for (int i = 0; i < line->GetNumberOfPoints(); ++i) referred.insert(line->GetPoint(i));
  }
  for (const CIEObjectList* list : m_objectLists)
    for (int i = 0; i < list->GetNumberOfObjects(); ++i) referred.insert(list->GetObjectW(i));
  for (auto pos = m_pointsArrays.GetStartPosition(); pos;)
    if (const CIEDesignPointsArray* points = m_pointsArrays.GetNextAssoc(pos))
      for (const CIEDesignPoint* point : *points) referred.insert(point);
  // The list is closed up in one pass: a million points left out cost no more than reading them.
  int kept = 0;
  const int count = m_objects.GetSize();
  for (int i = 0; i < count; ++i) {
    CIEObject* object = m_objects[i];
    if (ofKinds(object) && referred.count(object) == 0)
      delete object;
    else
      m_objects[kept++] = object;
  }
  int deleted = count - kept;
  if (kinds & IEUtils::ToFlag(IE_SURFACE)) {
    deleted += m_surfaces.GetSize();
    m_surfaces.DeleteAll();
  }
  if (kept == count) return deleted;
  m_objects.SetSize(kept);
  if (m_pNameIndex) {
    // As Add indexes them: the last object of a name is the one found by it.
    m_pNameIndex->RemoveAll();
    for (CIEObject* object : m_objects)
      if (object && IsIndexed(object)) m_pNameIndex->SetAt(object->GetName(), object);
  }
  UpdateCodeFlags();
  return deleted;
}
