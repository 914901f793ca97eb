// CDxfDrawing: reads one drawing exchange file in a single pass and delivers through the import
// callback what the survey model holds: layers, points, lines and polylines with bulges, arcs,
// triangles of surfaces, curves as polylines and the contents of inserted blocks. Only the block
// definitions are kept in memory; everything else is delivered as it is read. What it cannot
// deliver it counts in the notes.
#pragma once

#include <drawing/IIEDrawingImportCallback.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "DxfGeometry.h"
#include "DxfNotes.h"
#include "DxfReader.h"
#include "DxfText.h"
#include "EngineBuffer.h"

namespace dxf {

class CEntityReader;
struct TEntity;

// A layer as delivered: the model's layer and what entities on it inherit.
struct TLayerInfo {
  CIELayer* layer = nullptr;
  int colour = 0;
  bool visible = true;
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

// The engine's limits against drawings that would never end.
constexpr int kMaxBlockDepth = 32;
// Group pairs that the block references of one drawing may replay in all, and the points, vertices
// and triangle corners they may deliver: a small file must not fill the memory.
struct TLimits {
  long long expandedPairs = 4000000;
  long long expandedValues = 4000000;
};
// The result codes of an import that the callback asked to stop, and of one that failed otherwise.
constexpr int32_t kStopped = static_cast<int32_t>(0x80004004u);
constexpr int32_t kFailed = static_cast<int32_t>(0x80004005u);

// Reads a drawing from the source; no exception leaves it. The notes are cleared first.
int32_t ImportDxf(CByteSource& source, IIEDrawingImportCallback* callback, CDxfNotes& notes,
                  const TLimits& limits = TLimits());

class CDxfDrawing {
 public:
  CDxfDrawing(IIEDrawingImportCallback* callback, CDxfNotes& notes, const TLimits& limits);
  CDxfDrawing(const CDxfDrawing&) = delete;
  CDxfDrawing& operator=(const CDxfDrawing&) = delete;
  ~CDxfDrawing();

  // Reads the whole drawing; 0 or an error code of the callback interface.
  int32_t Read(CByteSource& source);

 private:
  friend class CEntityReader;

  enum ESection { NO_SECTION, HEADER, TABLES, BLOCKS, ENTITIES, OTHER_SECTION };

  struct TBlock {
    std::string name;
    TPoint base;
    size_t offset = 0;
    size_t size = 0;
    long long weight = -1;  // pairs replayed by one insert, nested blocks included; -1 not yet known
    bool visiting = false;
  };

  // Walks the pairs of a stored block.
  class CBlockPairs {
   public:
    CBlockPairs(const CEngineBuffer<char>& store, const TBlock& block);
    bool Next(TPair& pair);

   private:
    const char* m_pNext;
    const char* m_pEnd;
  };

  void Process(const TPair& pair);
  void ProcessHeader(const TPair& pair);
  void ApplyHeader();
  void ProcessTables(const TPair& pair);
  void FinishLayerEntry();
  void ProcessBlocks(const TPair& pair);
  void CloseBlock();
  bool StorePair(const TPair& pair);

  // Delivery of one complete entity read in the context.
  void Deliver(const TEntity& e, const TContext& context);
  void DeliverPolylineEntity(const TEntity& header, const CEngineBuffer<TVertex>& vertices,
                             const CEngineBuffer<int>& faces, const TContext& context);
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
  void AddWithStyle(CIEObject* object, const TLayerInfo& layer, const TEntity& e, const TContext& context);

  // The layer an entity lands on: its own, or the insert's for layer "0" inside a block.
  const TLayerInfo* LayerOf(const std::string& name, const TContext& context);
  const TLayerInfo* MakeLayer(const std::string& name, int colour, int dash, int width, bool visible);
  int DashOf(const std::string& lineType);
  void StyleOf(const TEntity& e, const TContext& context, int& colour, int& dash, int& width);
  long long WeightOf(TBlock& block);
  const std::u16string& Decode(const std::string& raw);

  bool Tick();
  bool TickVertices(size_t delivered);
  void Stop(int32_t result);
  void OutOfMemory() { Stop(DrawingEngineResult::kOutOfMemory); }
  void Skip(const std::string& type);
  // Counts what a block reference delivers; nothing outside blocks.
  void CountExpanded(size_t values) {
    if (m_nReplayDepth > 0) m_nExpandedValues += static_cast<long long>(values);
  }
  void Invalid();

  IIEDrawingImportCallback* m_pCallback;
  CDxfNotes& m_notes;
  TLimits m_limits;
  CDxfText m_text;
  bool m_bStop = false;
  int32_t m_nResult = DrawingEngineResult::kOk;
  unsigned long m_nTicks = 0;
  bool m_bSkipHidden = false;

  ESection m_eSection = NO_SECTION;
  bool m_bSectionName = false;
  bool m_bAnySection = false;
  std::string m_strVariable;
  std::string m_strVersion;
  std::string m_strCodePage;
  long long m_nInsUnits = 0;
  bool m_bHeaderApplied = false;
  double m_dUnitScale = 1.0;

  std::string m_strTable;
  bool m_bInLayer = false;
  bool m_bTableName = false;
  struct TLayerEntry {
    std::string name, lineType;
    long long colour = 7, flags = 0, lineWeight = -3, trueColour = -1;
  } m_layerEntry;

  enum EBlockState { BETWEEN_BLOCKS, BLOCK_HEADER, BLOCK_BODY, BLOCK_END };
  EBlockState m_eBlockState = BETWEEN_BLOCKS;
  TBlock m_block;
  CEngineBuffer<char> m_blockStore;
  std::vector<TBlock> m_blocks;
  std::unordered_map<std::string, size_t> m_blockIndex;
  long long m_nExpandedPairs = 0;
  // Block references being replayed, and what they delivered so far.
  int m_nReplayDepth = 0;
  long long m_nExpandedValues = 0;

  std::unordered_map<std::string, TLayerInfo> m_layers;
  std::unordered_map<std::string, int> m_dashes;
  std::u16string m_decoded;
  std::unique_ptr<CEntityReader> m_pEntities;
  // Scratch buffers of the delivery, reused from entity to entity.
  CEngineBuffer<TVertex> m_vertices;
  CEngineBuffer<TPoint> m_points;
};

}  // namespace dxf
