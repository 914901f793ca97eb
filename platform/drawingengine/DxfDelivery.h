// CDxfDelivery: hands what the readers put together to the import callback: layers with their
// colours, line types and widths, and entities as points, polylines, arcs and triangles placed by
// the context they were read in. It asks the callback regularly whether to stop, keeps the
// import's result and counts in the notes what it cannot deliver.
#pragma once

#include <drawing/IIEDrawingImportCallback.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "DxfBlocks.h"
#include "DxfGeometry.h"
#include "DxfNotes.h"
#include "DxfText.h"
#include "EngineBuffer.h"

namespace dxf {

struct TEntity;

// A layer as delivered: the model's layer and what entities on it inherit.
struct TLayerInfo {
  CIELayer* layer = nullptr;
  int colour = 0;
  bool visible = true;
};

// A layer entry of the tables section as read.
struct TLayerEntry {
  std::string name, lineType;
  long long colour = 7, flags = 0, lineWeight = -3, trueColour = -1;
};

// What the entities of a block inherit from the insert that places them.
struct TContext {
  TMatrix matrix;
  const TLayerInfo* layer0 = nullptr;  // the layer of entities on layer "0"; null outside blocks
  int byBlockColour = -1;
  int byBlockDash = -1;
  int byBlockWidth = -1;
  int depth = 0;
};

// The result codes of an import that the callback asked to stop, and of one that failed otherwise.
constexpr int32_t kStopped = static_cast<int32_t>(0x80004004u);
constexpr int32_t kFailed = static_cast<int32_t>(0x80004005u);

class CDxfDelivery {
 public:
  // Names are decoded as the text says; inserts replay the blocks.
  CDxfDelivery(IIEDrawingImportCallback* callback, CDxfNotes& notes, CDxfText& text, CDxfBlocks& blocks,
               const TLimits& limits);
  CDxfDelivery(const CDxfDelivery&) = delete;
  CDxfDelivery& operator=(const CDxfDelivery&) = delete;
  ~CDxfDelivery() = default;

  IIEDrawingImportCallback* Callback() const { return m_pCallback; }
  CDxfNotes& Notes() { return m_notes; }

  // Counts an entity or table entry and asks the callback now and then whether to stop; false
  // once the import stops.
  bool Tick();
  bool Stopped() const { return m_bStop; }
  // 0 or an error code of the callback interface.
  int32_t Result() const { return m_nResult; }
  // The first result given counts.
  void Stop(int32_t result);
  void OutOfMemory() { Stop(DrawingEngineResult::kOutOfMemory); }
  void Skip(const std::string& type);

  // A layer of the tables section; a later entry of the same name is passed over.
  void DeliverLayer(const TLayerEntry& entry);
  // One complete entity read in the context.
  void Deliver(const TEntity& e, const TContext& context);
  void DeliverPolylineEntity(const TEntity& header, const CEngineBuffer<TVertex>& vertices,
                             const CEngineBuffer<int>& faces, const TContext& context);

 private:
  void DeliverInsert(const TEntity& e, const TContext& context, const TLayerInfo& layer);
  void DeliverArcEntity(const TEntity& e, const TContext& context, const TLayerInfo& layer);
  void DeliverEllipse(const TEntity& e, const TContext& context, const TLayerInfo& layer);
  void DeliverSpline(const TEntity& e, const TContext& context, const TLayerInfo& layer);
  // A polyline in an object coordinate system at an elevation, with bulges; delivered with its
  // bulges when the transformation keeps arcs arcs, else along its arcs.
  void DeliverBulged(const TMatrix& m, const CEngineBuffer<TVertex>& vertices, double elevation, bool closed,
                     const TLayerInfo& layer, const TEntity& e, const TContext& context);
  // The world points of a curve, delivered as a polyline.
  void DeliverCurve(const TMatrix& m, const CEngineBuffer<TPoint>& local, bool closed,
                    const TLayerInfo& layer, const TEntity& e, const TContext& context);

  void DeliverPoint(const TPoint& p, const TLayerInfo& layer);
  void DeliverPolyline(const TVertex* vertices, size_t count, bool closed, const TLayerInfo& layer,
                       const TEntity& e, const TContext& context);
  void DeliverArc(const TPoint& centre, double radius, double start, double end, const TLayerInfo& layer,
                  const TEntity& e, const TContext& context);
  void DeliverTriangle(const TPoint& a, const TPoint& b, const TPoint& c);
  class CPending;
  // Hands the object over on the layer, with properties of its own when the entity has a style.
  void AddWithStyle(CPending& object, const TLayerInfo& layer, const TEntity& e, const TContext& context);

  // The layer an entity lands on: its own, or the insert's for layer "0" inside a block.
  const TLayerInfo* LayerOf(const std::string& name, const TContext& context);
  const TLayerInfo* MakeLayer(const std::string& name, int colour, int dash, int width, bool visible);
  int DashOf(const std::string& lineType);
  void StyleOf(const TEntity& e, const TContext& context, int& colour, int& dash, int& width);
  const std::u16string& Decode(const std::string& raw);

  bool TickVertices(size_t delivered);
  // Counts what a block reference delivers; nothing outside blocks.
  void CountExpanded(size_t values) {
    if (m_nReplayDepth > 0) m_nExpandedValues += static_cast<long long>(values);
  }
  void Invalid();
  // Counts a curve whose vertex limit kept it from the chord tolerance.
  void Coarse();

  IIEDrawingImportCallback* m_pCallback;
  CDxfNotes& m_notes;
  CDxfText& m_text;
  CDxfBlocks& m_blocks;
  TLimits m_limits;
  bool m_bStop = false;
  int32_t m_nResult = DrawingEngineResult::kOk;
  unsigned long m_nTicks = 0;
  bool m_bSkipHidden;

  // Block references being replayed, and what they delivered so far.
  int m_nReplayDepth = 0;
  long long m_nExpandedValues = 0;

  std::unordered_map<std::string, TLayerInfo> m_layers;
  std::unordered_map<std::string, int> m_dashes;
  std::u16string m_decoded;
  // Scratch buffers, reused from entity to entity.
  CEngineBuffer<TVertex> m_vertices;
  CEngineBuffer<TPoint> m_points;
};

}  // namespace dxf
