// CEntityReader: puts the group pairs of the entities section, or of a block that an insert
// replays, together into entities, and hands each complete one, and each polyline with its
// vertices, to the delivery.
#pragma once

#include <string>

#include "DxfDelivery.h"
#include "DxfGeometry.h"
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

// One entity as read: its common properties, the values the engine uses and, for entities with
// repeated groups, their vertices, fit points, knots and weights.
struct TEntity {
  explicit TEntity(IIEDrawingImportCallback* callback)
      : vertices(callback), fitPoints(callback), knots(callback), weights(callback) {}

  // Starts the entity whose type the pair names: every value back to its default.
  void Start(const TPair& pair);

  double Real(int code, double fallback) const { return hasReal[code - 38] ? reals[code - 38] : fallback; }
  long long Int(int code, long long fallback) const { return hasInt[code - 60] ? ints[code - 60] : fallback; }

  std::string type;
  EKind kind = EKind::OTHER;
  std::string layer, lineType, name;
  long long colour = 256, trueColour = -1, lineWeight = -1;
  TPoint extrusion;
  TPoint points[4];
  bool hasPoint[4] = {};
  double reals[22] = {};  // groups 38 to 59
  bool hasReal[22] = {};
  long long ints[20] = {};  // groups 60 to 79
  bool hasInt[20] = {};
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
