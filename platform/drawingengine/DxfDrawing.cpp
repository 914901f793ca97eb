/*
 * Reads a DXF file in one pass. Read pulls group pairs from a CDxfReader, and Process routes each
 * pair by the section it is in. Header variables and LAYER records are read here; block pairs go
 * to the block store, and entity pairs go to a CEntityReader that exists only while the entities
 * section is open. Header values are held until the next TABLES, BLOCKS or ENTITIES section
 * starts, or the file ends, and are then applied once. A read failure, a cut-off file or a file
 * without sections stops the delivery, whose result Read returns; ImportDxf turns exceptions into
 * result codes.
 */
#include "DxfDrawing.h"

#include <new>

#include "DxfColours.h"
#include "DxfEntityReader.h"
#include "DxfGroupCodes.h"

namespace dxf {

// m_delivery is handed m_text and m_blocks, which the header declares before it and so are
// constructed first; keep that member order.
CDxfDrawing::CDxfDrawing(IIEDrawingImportCallback* callback, CDxfNotes& notes, const TLimits& limits)
    : m_pCallback(callback),
      m_notes(notes),
      m_blocks(callback, limits),
      m_delivery(callback, notes, m_text, m_blocks, limits) {}

CDxfDrawing::~CDxfDrawing() = default;

int32_t CDxfDrawing::Read(CByteSource& source) {
  CDxfReader reader(source);
  for (;;) {
    const CDxfReader::EStatus status = reader.Next();
    if (status == CDxfReader::FAILED) {
      // Destroying the entity reader without Finish drops the entity in hand and any open polyline
      // instead of delivering them.
      if (m_pEntities) m_pEntities.reset();
      m_notes.Say(reader.Error());
      // A file the reader recognised as DWG is reported as a bad format; any other read failure is
      // reported as an open failure.
      m_delivery.Stop(reader.IsDwg() ? DrawingEngineResult::kBadFormat : DrawingEngineResult::kOpenFailed);
      break;
    }
    if (status == CDxfReader::END) {
      if (m_eSection != NO_SECTION) {
        m_pEntities.reset();
        m_notes.Say("the file ends inside a section: it is cut short or damaged");
        m_delivery.Stop(DrawingEngineResult::kOpenFailed);
      } else if (!m_bAnySection) {
        m_notes.Say("no section of a drawing exchange file was found: not a DXF drawing");
        m_delivery.Stop(DrawingEngineResult::kBadFormat);
      }
      break;
    }
    Process(reader.Pair());
    if (m_delivery.Stopped()) break;
  }
  // If the header was the last section read, it is applied here, so the units still reach the
  // callback.
  if (!m_bHeaderApplied && !m_delivery.Stopped()) ApplyHeader();
  return m_delivery.Result();
}

int32_t ImportDxf(CByteSource& source, IIEDrawingImportCallback* callback, CDxfNotes& notes,
                  const TLimits& limits) {
  notes.Clear();
  try {
    // The drawing is built inside the try, so a bad_alloc thrown by its constructor is caught too.
    CDxfDrawing drawing(callback, notes, limits);
    return drawing.Read(source);
  } catch (const std::bad_alloc&) {
    // What was delivered before stays the model's.
    try {
      // Saying the note may itself need memory, so its own bad_alloc is swallowed and no exception
      // leaves the function.
      notes.Say("memory ran out: the import ends with what was read before");
    } catch (const std::bad_alloc&) {
    }
    return DrawingEngineResult::kOutOfMemory;
  } catch (...) {
    notes.Say("the engine failed on this file");
    return kFailed;
  }
}

void CDxfDrawing::Process(const TPair& pair) {
  // Outside a section only SECTION matters, except for header pairs after an early ENDSEC.
  if (m_eSection == NO_SECTION) {
    if (pair.code == group::kType && pair.Is("SECTION")) {
      m_eSection = OTHER_SECTION;
      // The next name pair names the section; any other pairs before it are ignored.
      m_bSectionName = true;
      m_bAnySection = true;
      m_bAfterHeader = false;
    } else if (m_bAfterHeader && !m_bHeaderApplied) {
      // A stray ENDSEC inside the header: what follows up to the next section is header still.
      if (pair.code == group::kVariable && !m_bHeaderResumed) {
        m_bHeaderResumed = true;
        m_notes.Say("the header section ends early: the header variables after its end were read too");
      }
      ProcessHeader(pair);
    }
    return;
  }
  if (m_bSectionName) {
    if (pair.code != group::kName) return;
    m_bSectionName = false;
    // An unknown section name leaves OTHER_SECTION, whose pairs are only ticked.
    if (pair.Is("HEADER")) {
      m_eSection = HEADER;
    } else if (pair.Is("TABLES") || pair.Is("BLOCKS") || pair.Is("ENTITIES")) {
      // Applying the header first sets text decoding and units before any layer, block or entity
      // is read.
      if (!m_bHeaderApplied) ApplyHeader();
      m_eSection = pair.Is("TABLES") ? TABLES : pair.Is("BLOCKS") ? BLOCKS : ENTITIES;
      if (m_eSection == ENTITIES) {
        TContext top;
        // At the top level, colour BYBLOCK resolves to ACI colour 7.
        top.byBlockColour = AciColour(7);
        m_pEntities = std::make_unique<CEntityReader>(m_delivery, top);
      }
    }
    return;
  }
  const bool end = pair.code == group::kType && pair.Is("ENDSEC");
  switch (m_eSection) {
    case HEADER:
      // The header takes effect when the next section starts, for a stray ENDSEC may come early.
      if (end)
        m_bAfterHeader = true;
      else
        ProcessHeader(pair);
      break;
    case TABLES:
      ProcessTables(pair);
      break;
    case BLOCKS:
      ProcessBlocks(pair);
      break;
    case ENTITIES:
      if (end) {
        // Finish completes the entity in hand, which may add a last vertex to an open polyline;
        // only then does FinishPolyline deliver a polyline that no SEQEND closed.
        m_pEntities->Finish();
        m_pEntities->FinishPolyline();
        m_pEntities.reset();
      } else {
        m_pEntities->Feed(pair);
      }
      break;
    default:
      if (pair.code == group::kType) m_delivery.Tick();
      break;
  }
  if (end) m_eSection = NO_SECTION;
}

void CDxfDrawing::ProcessHeader(const TPair& pair) {
  if (pair.code == group::kVariable) {
    // A variable name selects which variable the following value pairs belong to; values of
    // variables not listed here are ignored.
    m_strVariable = Text(pair);
  } else if (m_strVariable == "$ACADVER" && pair.code == group::header::kVersion) {
    m_strVersion = Text(pair);
  } else if (m_strVariable == "$DWGCODEPAGE" && pair.code == group::header::kCodePage) {
    m_strCodePage = Text(pair);
  } else if (m_strVariable == "$INSUNITS" && pair.code == group::header::kUnits) {
    // An unreadable unit code becomes -1 and is reported in ApplyHeader if FindDrawingUnits has no
    // mapping for it; without $INSUNITS the code stays 0.
    if (!pair.GetInteger(m_nInsUnits)) m_nInsUnits = -1;
  }
}

void CDxfDrawing::ApplyHeader() {
  if (m_bHeaderApplied) return;
  m_bHeaderApplied = true;
  if (!m_text.Configure(m_strVersion, m_strCodePage))
    m_notes.Say("the code page " + m_strCodePage + " is not known: its text is read as ANSI_1252");
  // Without a known mapping the drawing is unitless, and a scale is passed on only when it differs
  // from 1.
  EDIST_UNITS units = DrawingDistUnits::kAnyUnits;
  double scale = 1.0;
  if (const TDrawingUnitsMapping* mapping = FindDrawingUnits(m_nInsUnits)) {
    units = mapping->units;
    scale = mapping->scale;
  } else {
    m_notes.Say("the drawing's unit code " + std::to_string(m_nInsUnits) +
                " is not known: it is read as unitless");
  }
  m_pCallback->SetUnits(units);
  if (scale != 1.0) m_pCallback->SetUnitScale(scale);
}

void CDxfDrawing::ProcessTables(const TPair& pair) {
  if (pair.code == group::kType) {
    // Each type pair ends the layer record in hand, so the last record of the table is delivered
    // when ENDTAB arrives.
    if (m_bInLayer) FinishLayerEntry();
    if (!m_delivery.Tick()) return;
    m_bTableName = pair.Is("TABLE");
    if (pair.Is("ENDTAB")) m_strTable.clear();
    // Only LAYER records inside the LAYER table are read; clearing the table name at ENDTAB keeps
    // later records out.
    m_bInLayer = m_strTable == "LAYER" && pair.Is("LAYER");
    if (m_bInLayer) m_layerEntry = TLayerEntry();
    return;
  }
  if (m_bTableName) {
    if (pair.code == group::kName) {
      m_strTable = Key(Text(pair));
      m_bTableName = false;
    }
    return;
  }
  if (!m_bInLayer) return;
  long long value = 0;
  switch (pair.code) {
    case group::kName:
      m_layerEntry.name = Text(pair);
      break;
    case group::kLineType:
      m_layerEntry.lineType = Text(pair);
      break;
    case group::kColour:
      if (pair.GetInteger(value)) m_layerEntry.colour = value;
      break;
    case group::kFlags:
      if (pair.GetInteger(value)) m_layerEntry.flags = value;
      break;
    case group::kLineWeight:
      if (pair.GetInteger(value)) m_layerEntry.lineWeight = value;
      break;
    case group::kTrueColour:
      // Only the low 24 bits are kept: 0x1FF0000 becomes 0xFF0000.
      if (pair.GetInteger(value)) m_layerEntry.trueColour = value & 0xFFFFFF;
      break;
    default:
      break;
  }
}

void CDxfDrawing::FinishLayerEntry() {
  m_bInLayer = false;
  m_delivery.DeliverLayer(m_layerEntry);
}

void CDxfDrawing::ProcessBlocks(const TPair& pair) {
  if (pair.code == group::kType && !m_delivery.Tick()) return;
  // A failed block read is treated as memory running out.
  if (!m_blocks.Read(pair)) m_delivery.OutOfMemory();
  // What a block holds that the engine cannot deliver is counted here, once, however often the
  // block is inserted: as the entities of the entities section are.
  if (pair.code == group::kType && m_blocks.InBody()) {
    const std::string type = Key(Text(pair));
    if (KindOf(type) == EKind::OTHER) m_delivery.Skip(type);
  }
}

}  // namespace dxf
