// CEntityReader: puts the group pairs of the entities section, or of a block that an insert
// replays, together into entities, and hands each complete one, and each polyline with its
// vertices, to the delivery.
#pragma once

#include <string>

#include "DxfDelivery.h"
#include "DxfGeometry.h"
#include "DxfGroupCodes.h"
#include "DxfReader.h"
#include "EngineBuffer.h"

namespace dxf {

// The entity types the engine delivers; OTHER for every other type.
enum class EKind {
  POINT,
  LINE,
  LWPOLYLINE,
  POLYLINE,
  VERTEX,
  SEQEND,
  ARC,
  CIRCLE,
  FACE3D,
  SOLID,
  ELLIPSE,
  SPLINE,
  INSERT,
  OTHER
};

// The kind of an entity type, given as its key.
EKind KindOf(const std::string& type);

// One entity as read: its common properties, the values the engine uses and, for entities with
// repeated groups, their vertices, fit points, knots and weights.
struct TEntity {
  // The points kept: points[n] holds the n-th point of the entity.
  static constexpr int kPoints = 4;

  explicit TEntity(IIEDrawingImportCallback* callback)
      : vertices(callback), fitPoints(callback), knots(callback), weights(callback) {}

  // Starts the entity whose type the pair names: every value back to its default.
  void Start(const TPair& pair);

  // The value of a real or integer group of the entity, or the fallback when it holds none.
  double Real(int code, double fallback) const {
    return hasReal[code - group::kFirstReal] ? reals[code - group::kFirstReal] : fallback;
  }
  long long Int(int code, long long fallback) const {
    return hasInt[code - group::kFirstInteger] ? ints[code - group::kFirstInteger] : fallback;
  }

  std::string type;
  EKind kind = EKind::OTHER;
  std::string layer, lineType, name;
  long long colour = 256, trueColour = -1, lineWeight = -1;
  TPoint extrusion;
  TPoint points[kPoints];
  bool hasPoint[kPoints] = {};
  double reals[group::kLastReal - group::kFirstReal + 1] = {};
  bool hasReal[group::kLastReal - group::kFirstReal + 1] = {};
  long long ints[group::kLastInteger - group::kFirstInteger + 1] = {};
  bool hasInt[group::kLastInteger - group::kFirstInteger + 1] = {};
  bool invalid = false;
  CEngineBuffer<TVertex> vertices;
  CEngineBuffer<TPoint> fitPoints;
  CEngineBuffer<double> knots;
  CEngineBuffer<double> weights;
};

class CEntityReader {
 public:
  CEntityReader(CDxfDelivery& delivery, const TContext& context);
  CEntityReader(const CEntityReader&) = delete;
  CEntityReader& operator=(const CEntityReader&) = delete;
  ~CEntityReader() = default;

  void Feed(const TPair& pair);
  // Delivers the entity in hand and a polyline still waiting for its end.
  void Finish();
  void FinishPolyline();
  bool Stopped() const { return m_delivery.Stopped(); }

 private:
  void Complete();
  void StartPolyline();
  void AddVertex();
  void Collect(const TPair& pair);

  CDxfDelivery& m_delivery;
  TContext m_context;
  TEntity m_entity;
  bool m_bOpen = false;
  TEntity m_polyline;
  bool m_bPolyline = false;
  CEngineBuffer<TVertex> m_vertices;
  CEngineBuffer<int> m_faces;
};

}  // namespace dxf
