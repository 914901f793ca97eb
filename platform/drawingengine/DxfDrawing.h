// CDxfDrawing: reads one drawing exchange file in a single pass and delivers through the import
// callback what the survey model holds: layers, points, lines and polylines with bulges, arcs,
// triangles of surfaces, curves as polylines and the contents of inserted blocks. It reads the
// header and the layer table itself, keeps the block definitions and hands the entities to an
// entity reader; everything but the blocks is delivered as it is read. What it cannot deliver it
// counts in the notes.
#pragma once

#include <drawing/IIEDrawingImportCallback.h>

#include <cstdint>
#include <memory>
#include <string>

#include "DxfBlocks.h"
#include "DxfDelivery.h"
#include "DxfNotes.h"
#include "DxfReader.h"
#include "DxfText.h"

namespace dxf {

class CEntityReader;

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
  enum ESection { NO_SECTION, HEADER, TABLES, BLOCKS, ENTITIES, OTHER_SECTION };

  void Process(const TPair& pair);
  void ProcessHeader(const TPair& pair);
  void ApplyHeader();
  void ProcessTables(const TPair& pair);
  void FinishLayerEntry();
  void ProcessBlocks(const TPair& pair);

  IIEDrawingImportCallback* m_pCallback;
  CDxfNotes& m_notes;
  CDxfText m_text;
  CDxfBlocks m_blocks;
  CDxfDelivery m_delivery;

  ESection m_eSection = NO_SECTION;
  bool m_bSectionName = false;
  bool m_bAnySection = false;
  std::string m_strVariable;
  std::string m_strVersion;
  std::string m_strCodePage;
  long long m_nInsUnits = 0;
  bool m_bHeaderApplied = false;
  // The header section has ended, and no section started since.
  bool m_bAfterHeader = false;
  bool m_bHeaderResumed = false;

  std::string m_strTable;
  bool m_bInLayer = false;
  bool m_bTableName = false;
  TLayerEntry m_layerEntry;

  std::unique_ptr<CEntityReader> m_pEntities;
};

}  // namespace dxf
