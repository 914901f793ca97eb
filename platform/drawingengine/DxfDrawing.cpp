#include "DxfDrawing.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "DxfColours.h"

namespace dxf {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
// Between two questions whether to stop: entities, and vertices of one long polyline.
constexpr unsigned long kEntitiesPerCheck = 256;
constexpr size_t kVerticesPerCheck = 65536;

// Layer names compare without regard to case.
std::string Key(const std::string& raw) {
  std::string key = raw;
  for (char& c : key)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return key;
}

std::string Text(const TPair& pair) {
  const char* text = pair.text;
  size_t length = pair.length;
  while (length > 0 && (text[length - 1] == ' ' || text[length - 1] == '\t')) --length;
  return std::string(text, length);
}

double Radians(double degrees) { return degrees * kPi / 180.0; }

double Normalised(double angle) {
  double a = std::fmod(angle, kTwoPi);
  if (a < 0.0) a += kTwoPi;
  return a >= kTwoPi ? 0.0 : a;
}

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

// One entity as read: its common properties, the values the engine uses and, for entities with
// repeated groups, their vertices, fit points, knots and weights.
struct TEntity {
  explicit TEntity(IIEDrawingImportCallback* callback)
      : vertices(callback), fitPoints(callback), knots(callback), weights(callback) {}

  void Start(const TPair& pair) {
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

// Puts the pairs of an entity section or a block together into entities and hands each complete
// one, and each polyline with its vertices, to the drawing for delivery.
class CEntityReader {
 public:
  CEntityReader(CDxfDrawing& drawing, const TContext& context)
      : m_drawing(drawing),
        m_context(context),
        m_entity(drawing.m_pCallback),
        m_polyline(drawing.m_pCallback),
        m_vertices(drawing.m_pCallback),
        m_faces(drawing.m_pCallback) {}

  void Feed(const TPair& pair) {
    if (pair.code == 0) {
      Finish();
      if (!m_drawing.Tick()) return;
      m_entity.Start(pair);
      m_bOpen = true;
      return;
    }
    if (m_bOpen && m_entity.kind != EKind::OTHER) Collect(pair);
  }

  // Delivers the entity in hand and a polyline still waiting for its end.
  void Finish() {
    if (m_bOpen) {
      m_bOpen = false;
      Complete();
    }
  }

  void FinishPolyline() {
    if (!m_bPolyline) return;
    m_bPolyline = false;
    m_drawing.DeliverPolylineEntity(m_polyline, m_vertices, m_faces, m_context);
  }

 private:
  void Complete() {
    TEntity& e = m_entity;
    if (m_drawing.m_bStop) return;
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
      m_drawing.Skip(e.type);
      return;
    }
    // Paper space is a sheet layout, not part of the model.
    if (m_context.depth == 0 && e.Int(67, 0) == 1) {
      m_drawing.m_notes.Count("paper-space entities skipped");
      return;
    }
    m_drawing.Deliver(e, m_context);
  }

  void StartPolyline() {
    if (m_context.depth == 0 && m_entity.Int(67, 0) == 1) {
      m_drawing.m_notes.Count("paper-space entities skipped");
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

  void AddVertex() {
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
      if (!m_faces.Append(face, 4)) m_drawing.OutOfMemory();
      return;
    }
    // Frame points of a spline-fit polyline are not on the line.
    if (flags & 16) return;
    TVertex vertex;
    vertex.p = v.points[0];
    vertex.bulge = v.Real(42, 0.0);
    if (!m_vertices.Push(vertex)) m_drawing.OutOfMemory();
  }

  void Collect(const TPair& pair) {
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
        if (!e.vertices.Push(vertex)) m_drawing.OutOfMemory();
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
      if (!pushed) m_drawing.OutOfMemory();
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

  CDxfDrawing& m_drawing;
  TContext m_context;
  TEntity m_entity;
  bool m_bOpen = false;
  TEntity m_polyline;
  bool m_bPolyline = false;
  CEngineBuffer<TVertex> m_vertices;
  CEngineBuffer<int> m_faces;
};

CDxfDrawing::CBlockPairs::CBlockPairs(const CEngineBuffer<char>& store, const TBlock& block)
    : m_pNext(store.Data() + block.offset), m_pEnd(store.Data() + block.offset + block.size) {}

// A stored pair: the code (int16), a kind byte (0 text, 1 number), then the text's length
// (uint32) and bytes, or the number as double and int64.
bool CDxfDrawing::CBlockPairs::Next(TPair& pair) {
  if (m_pNext >= m_pEnd) return false;
  int16_t code = 0;
  std::memcpy(&code, m_pNext, 2);
  const char kind = m_pNext[2];
  m_pNext += 3;
  pair.code = code;
  if (kind == 0) {
    uint32_t length = 0;
    std::memcpy(&length, m_pNext, 4);
    pair.binaryNumber = false;
    pair.text = m_pNext + 4;
    pair.length = length;
    m_pNext += 4 + length;
  } else {
    pair.binaryNumber = true;
    pair.text = "";
    pair.length = 0;
    std::memcpy(&pair.real, m_pNext, 8);
    std::memcpy(&pair.integer, m_pNext + 8, 8);
    m_pNext += 16;
  }
  return true;
}

CDxfDrawing::CDxfDrawing(IIEDrawingImportCallback* callback, CDxfNotes& notes, const TLimits& limits)
    : m_pCallback(callback),
      m_notes(notes),
      m_limits(limits),
      m_blockStore(callback),
      m_vertices(callback),
      m_points(callback) {}

CDxfDrawing::~CDxfDrawing() = default;

bool CDxfDrawing::Tick() {
  if (m_bStop) return false;
  if (++m_nTicks % kEntitiesPerCheck == 0 && m_pCallback->IsCancelled()) Stop(kStopped);
  return !m_bStop;
}

bool CDxfDrawing::TickVertices(size_t delivered) {
  if (delivered % kVerticesPerCheck == 0 && delivered > 0 && m_pCallback->IsCancelled()) Stop(kStopped);
  return !m_bStop;
}

void CDxfDrawing::Stop(int32_t result) {
  if (!m_bStop) m_nResult = result;
  m_bStop = true;
}

void CDxfDrawing::Skip(const std::string& type) { m_notes.Count(type + " entities skipped"); }

void CDxfDrawing::Invalid() { m_notes.Count("entities with values that are not usable numbers skipped"); }

const std::u16string& CDxfDrawing::Decode(const std::string& raw) {
  m_text.Decode(raw.data(), raw.size(), m_decoded);
  return m_decoded;
}

int32_t CDxfDrawing::Read(CByteSource& source) {
  m_bSkipHidden = m_pCallback->GetImportOption();
  CDxfReader reader(source);
  for (;;) {
    const CDxfReader::EStatus status = reader.Next();
    if (status == CDxfReader::FAILED) {
      if (m_pEntities) m_pEntities.reset();
      m_notes.Say(reader.Error());
      Stop(reader.IsDwg() ? DrawingEngineResult::kBadFormat : DrawingEngineResult::kOpenFailed);
      break;
    }
    if (status == CDxfReader::END) {
      if (m_eSection != NO_SECTION) {
        m_pEntities.reset();
        m_notes.Say("the file ends inside a section: it is cut short or damaged");
        Stop(DrawingEngineResult::kOpenFailed);
      } else if (!m_bAnySection) {
        m_notes.Say("no section of a drawing exchange file was found: not a DXF drawing");
        Stop(DrawingEngineResult::kBadFormat);
      }
      break;
    }
    Process(reader.Pair());
    if (m_bStop) break;
  }
  if (!m_bHeaderApplied && !m_bStop) ApplyHeader();
  return m_nResult;
}

int32_t ImportDxf(CByteSource& source, IIEDrawingImportCallback* callback, CDxfNotes& notes,
                  const TLimits& limits) {
  notes.Clear();
  try {
    CDxfDrawing drawing(callback, notes, limits);
    return drawing.Read(source);
  } catch (const std::bad_alloc&) {
    return DrawingEngineResult::kOutOfMemory;
  } catch (...) {
    notes.Say("the engine failed on this file");
    return kFailed;
  }
}

void CDxfDrawing::Process(const TPair& pair) {
  if (m_eSection == NO_SECTION) {
    if (pair.code == 0 && pair.Is("SECTION")) {
      m_eSection = OTHER_SECTION;
      m_bSectionName = true;
      m_bAnySection = true;
    }
    return;
  }
  if (m_bSectionName) {
    if (pair.code != 2) return;
    m_bSectionName = false;
    if (pair.Is("HEADER")) {
      m_eSection = HEADER;
    } else if (pair.Is("TABLES") || pair.Is("BLOCKS") || pair.Is("ENTITIES")) {
      if (!m_bHeaderApplied) ApplyHeader();
      m_eSection = pair.Is("TABLES") ? TABLES : pair.Is("BLOCKS") ? BLOCKS : ENTITIES;
      if (m_eSection == ENTITIES) {
        TContext top;
        top.matrix = TMatrix::Scaling(m_dUnitScale, m_dUnitScale, m_dUnitScale);
        top.byBlockColour = AciColour(7);
        m_pEntities = std::make_unique<CEntityReader>(*this, top);
      }
    }
    return;
  }
  const bool end = pair.code == 0 && pair.Is("ENDSEC");
  switch (m_eSection) {
    case HEADER:
      if (end)
        ApplyHeader();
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
        m_pEntities->Finish();
        m_pEntities->FinishPolyline();
        m_pEntities.reset();
      } else {
        m_pEntities->Feed(pair);
      }
      break;
    default:
      if (pair.code == 0) Tick();
      break;
  }
  if (end) m_eSection = NO_SECTION;
}

void CDxfDrawing::ProcessHeader(const TPair& pair) {
  if (pair.code == 9) {
    m_strVariable = Text(pair);
  } else if (m_strVariable == "$ACADVER" && pair.code == 1) {
    m_strVersion = Text(pair);
  } else if (m_strVariable == "$DWGCODEPAGE" && pair.code == 3) {
    m_strCodePage = Text(pair);
  } else if (m_strVariable == "$INSUNITS" && pair.code == 70) {
    if (!pair.GetInteger(m_nInsUnits)) m_nInsUnits = -1;
  }
}

void CDxfDrawing::ApplyHeader() {
  if (m_bHeaderApplied) return;
  m_bHeaderApplied = true;
  if (!m_text.Configure(m_strVersion, m_strCodePage))
    m_notes.Say("the code page " + m_strCodePage + " is not known: its text is read as ANSI_1252");
  EDIST_UNITS units = DrawingDistUnits::kAnyUnits;
  if (const TDrawingUnitsMapping* mapping = FindDrawingUnits(m_nInsUnits)) {
    units = mapping->units;
    m_dUnitScale = mapping->scale;
  } else {
    m_notes.Say("the drawing's unit code " + std::to_string(m_nInsUnits) +
                " is not known: it is read as unitless");
  }
  m_pCallback->SetUnits(units);
}

void CDxfDrawing::ProcessTables(const TPair& pair) {
  if (pair.code == 0) {
    if (m_bInLayer) FinishLayerEntry();
    if (!Tick()) return;
    m_bTableName = pair.Is("TABLE");
    if (pair.Is("ENDTAB")) m_strTable.clear();
    m_bInLayer = m_strTable == "LAYER" && pair.Is("LAYER");
    if (m_bInLayer) m_layerEntry = TLayerEntry();
    return;
  }
  if (m_bTableName) {
    if (pair.code == 2) {
      m_strTable = Key(Text(pair));
      m_bTableName = false;
    }
    return;
  }
  if (!m_bInLayer) return;
  long long value = 0;
  switch (pair.code) {
    case 2:
      m_layerEntry.name = Text(pair);
      break;
    case 6:
      m_layerEntry.lineType = Text(pair);
      break;
    case 62:
      if (pair.GetInteger(value)) m_layerEntry.colour = value;
      break;
    case 70:
      if (pair.GetInteger(value)) m_layerEntry.flags = value;
      break;
    case 370:
      if (pair.GetInteger(value)) m_layerEntry.lineWeight = value;
      break;
    case 420:
      if (pair.GetInteger(value)) m_layerEntry.trueColour = value & 0xFFFFFF;
      break;
    default:
      break;
  }
}

void CDxfDrawing::FinishLayerEntry() {
  m_bInLayer = false;
  const TLayerEntry& entry = m_layerEntry;
  if (m_layers.count(Key(entry.name))) return;
  // Off layers carry a negative colour, frozen ones flag 1.
  const bool visible = entry.colour >= 0 && !(entry.flags & 1);
  const long long index = entry.colour < 0 ? -entry.colour : entry.colour;
  const int colour = entry.trueColour >= 0 ? TrueColour(entry.trueColour)
                                           : AciColour(static_cast<int>(std::min(index, 256LL)));
  const int dash = entry.lineType.empty() ? -1 : DashOf(entry.lineType);
  const int width = entry.lineWeight >= 0 ? LineWeightPixels(entry.lineWeight) : -1;
  MakeLayer(entry.name, colour, dash, width, visible);
}

const TLayerInfo* CDxfDrawing::MakeLayer(const std::string& name, int colour, int dash, int width,
                                         bool visible) {
  IIEDrawProperties* props = m_pCallback->CreateLineProperties(dash, colour, width);
  CIELayer* layer = props ? m_pCallback->CreateLayer(
                                reinterpret_cast<const unsigned short*>(Decode(name).c_str()), props, visible)
                          : nullptr;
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

int CDxfDrawing::DashOf(const std::string& lineType) {
  const std::string key = Key(lineType);
  const auto found = m_dashes.find(key);
  if (found != m_dashes.end()) return found->second;
  // The callback reads the name through an object whose first member points to it.
  struct {
    const unsigned short* name;
  } holder = {reinterpret_cast<const unsigned short*>(Decode(lineType).c_str())};
  const int dash = m_pCallback->LineTypeToDashStyle(reinterpret_cast<uintptr_t>(&holder));
  m_dashes[key] = dash;
  return dash;
}

const TLayerInfo* CDxfDrawing::LayerOf(const std::string& name, const TContext& context) {
  if (context.layer0 && name == "0") return context.layer0;
  const auto found = m_layers.find(Key(name));
  if (found != m_layers.end()) return &found->second;
  // A layer the table does not list: drawn in the default colour, visible.
  return MakeLayer(name, AciColour(7), -1, -1, true);
}

void CDxfDrawing::StyleOf(const TEntity& e, const TContext& context, int& colour, int& dash, int& width) {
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

void CDxfDrawing::ProcessBlocks(const TPair& pair) {
  if (pair.code == 0) {
    if (!Tick()) return;
    if (pair.Is("ENDSEC")) {
      CloseBlock();
      return;
    }
    if (pair.Is("BLOCK")) {
      CloseBlock();
      m_block = TBlock();
      m_block.offset = m_blockStore.Size();
      m_eBlockState = BLOCK_HEADER;
      return;
    }
    if (pair.Is("ENDBLK")) {
      CloseBlock();
      m_eBlockState = BLOCK_END;
      return;
    }
    if (m_eBlockState == BLOCK_HEADER) m_eBlockState = BLOCK_BODY;
  }
  if (m_eBlockState == BLOCK_BODY) {
    if (!StorePair(pair)) OutOfMemory();
    return;
  }
  if (m_eBlockState != BLOCK_HEADER) return;
  double value = 0.0;
  switch (pair.code) {
    case 2:
      m_block.name = Key(Text(pair));
      break;
    case 10:
      if (pair.GetDouble(value)) m_block.base.x = value;
      break;
    case 20:
      if (pair.GetDouble(value)) m_block.base.y = value;
      break;
    case 30:
      if (pair.GetDouble(value)) m_block.base.z = value;
      break;
    default:
      break;
  }
}

void CDxfDrawing::CloseBlock() {
  if (m_eBlockState != BLOCK_HEADER && m_eBlockState != BLOCK_BODY) {
    m_eBlockState = BETWEEN_BLOCKS;
    return;
  }
  m_eBlockState = BETWEEN_BLOCKS;
  m_block.size = m_blockStore.Size() - m_block.offset;
  // The first definition of a name counts, as for layers.
  if (m_blockIndex.count(m_block.name)) return;
  m_blockIndex[m_block.name] = m_blocks.size();
  m_blocks.push_back(m_block);
}

bool CDxfDrawing::StorePair(const TPair& pair) {
  const int16_t code = static_cast<int16_t>(pair.code);
  char head[3];
  std::memcpy(head, &code, 2);
  head[2] = pair.binaryNumber ? 1 : 0;
  if (!m_blockStore.Append(head, 3)) return false;
  if (pair.binaryNumber) {
    char number[16];
    std::memcpy(number, &pair.real, 8);
    std::memcpy(number + 8, &pair.integer, 8);
    return m_blockStore.Append(number, 16);
  }
  const uint32_t length = static_cast<uint32_t>(pair.length);
  char size[4];
  std::memcpy(size, &length, 4);
  return m_blockStore.Append(size, 4) && m_blockStore.Append(pair.text, pair.length);
}

long long CDxfDrawing::WeightOf(TBlock& block) {
  if (block.weight >= 0) return block.weight;
  // A block that inserts itself adds nothing here; its insert is refused when it is met.
  if (block.visiting) return 0;
  block.visiting = true;
  long long weight = 0;
  CBlockPairs pairs(m_blockStore, block);
  TPair pair;
  bool insert = false;
  std::string name;
  long long rows = 1, columns = 1;
  const auto addInsert = [&] {
    const auto found = m_blockIndex.find(name);
    if (!insert || found == m_blockIndex.end()) return;
    // A copy of an empty block counts as one pair, as below.
    const long long inner = std::max(WeightOf(m_blocks[found->second]), 1LL);
    const long long copies = std::max(rows, 1LL) * std::max(columns, 1LL);
    weight +=
        copies > (m_limits.expandedPairs + 1 - weight) / inner ? m_limits.expandedPairs + 1 : copies * inner;
  };
  while (pairs.Next(pair) && weight <= m_limits.expandedPairs) {
    ++weight;
    if (pair.code == 0) {
      addInsert();
      insert = pair.Is("INSERT");
      name.clear();
      rows = columns = 1;
    } else if (insert && pair.code == 2) {
      name = Key(Text(pair));
    } else if (insert && (pair.code == 70 || pair.code == 71)) {
      long long value = 1;
      if (pair.GetInteger(value))
        (pair.code == 70 ? columns : rows) = std::min(value, m_limits.expandedPairs + 1);
    }
  }
  addInsert();
  block.visiting = false;
  block.weight = std::min(weight, m_limits.expandedPairs + 1);
  return block.weight;
}

void CDxfDrawing::Deliver(const TEntity& e, const TContext& context) {
  if (e.invalid) {
    Invalid();
    return;
  }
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
      DeliverBulged(m * TMatrix::Ocs(e.extrusion), e.vertices, e.Real(38, 0.0), (e.Int(70, 0) & 1) != 0,
                    *layer, e, context);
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

void CDxfDrawing::DeliverArcEntity(const TEntity& e, const TContext& context, const TLayerInfo& layer) {
  const double radius = e.Real(40, 0.0);
  if (!(radius > 0.0) || !std::isfinite(radius)) {
    Invalid();
    return;
  }
  bool full = e.kind == EKind::CIRCLE;
  double start = 0.0, sweep = kTwoPi;
  if (!full) {
    start = Radians(e.Real(50, 0.0));
    sweep = Normalised(Radians(e.Real(51, 0.0)) - start);
    // Equal angles close the circle.
    if (sweep == 0.0) full = true, sweep = kTwoPi;
  }
  const TMatrix m = context.matrix * TMatrix::Ocs(e.extrusion);
  const TPlaneMap map = PlaneMapOf(m);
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
  const int segments = SegmentsFor(radius * m.Scale(), sweep, kChordTolerance);
  m_points.Clear();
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

void CDxfDrawing::DeliverEllipse(const TEntity& e, const TContext& context, const TLayerInfo& layer) {
  const TPoint centre = e.points[0], major = e.points[1];
  const double ratio = e.Real(40, 1.0);
  const double normalLength = Length(e.extrusion);
  if (!(Length(major) > 0.0) || !(ratio > 0.0) || !std::isfinite(ratio) || !(normalLength > 0.0) ||
      !IsFinite(major) || !IsFinite(e.extrusion)) {
    Invalid();
    return;
  }
  const TPoint minor = Cross(e.extrusion * (1.0 / normalLength), major) * ratio;
  const double start = e.Real(41, 0.0);
  double sweep = e.Real(42, kTwoPi) - start;
  if (!std::isfinite(sweep) || !std::isfinite(start)) {
    Invalid();
    return;
  }
  sweep = Normalised(sweep);
  const bool full = sweep == 0.0;
  if (full) sweep = kTwoPi;
  const TMatrix& m = context.matrix;
  const double radius = std::max(Length(m.ApplyVector(major)), Length(m.ApplyVector(minor)));
  const int segments = SegmentsFor(radius, sweep, kChordTolerance);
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

void CDxfDrawing::DeliverSpline(const TEntity& e, const TContext& context, const TLayerInfo& layer) {
  const size_t count = e.vertices.Size();
  m_points.Clear();
  for (size_t i = 0; i < count; ++i)
    if (!m_points.Push(e.vertices[i].p)) return OutOfMemory();
  TSpline spline;
  spline.degree = static_cast<int>(std::min(e.Int(71, 3), 1000LL));
  spline.control = m_points.Data();
  spline.count = count;
  spline.weights = e.weights.Size() == count ? e.weights.Data() : nullptr;
  spline.knots = e.knots.Data();
  spline.knotCount = e.knots.Size();
  const bool closed = (e.Int(70, 0) & 1) != 0;
  const TMatrix& m = context.matrix;
  const double scale = m.Scale();
  CEngineBuffer<TPoint> curve(m_pCallback);
  if (spline.Valid()) {
    if (!AppendSpline(spline, scale > 0.0 ? kChordTolerance / scale : kChordTolerance, curve))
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
        seam = fit[1] - fit[fit.Size() - 2];
        if (!startTangent) startTangent = &seam;
        if (!endTangent) endTangent = &seam;
      }
    }
    if (!InterpolateFitPoints(fit.Data(), fit.Size(), startTangent, endTangent, control, knots))
      return OutOfMemory();
    const TSpline fitted{3, control.Data(), nullptr, control.Size(), knots.Data(), knots.Size()};
    if (fitted.Valid()) {
      if (!AppendSpline(fitted, scale > 0.0 ? kChordTolerance / scale : kChordTolerance, curve))
        return OutOfMemory();
    } else if (!curve.Append(fit.Data(), fit.Size())) {
      return OutOfMemory();
    }
  } else {
    m_notes.Count("SPLINE entities without a usable definition skipped");
    return;
  }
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

void CDxfDrawing::DeliverCurve(const TMatrix& m, const CEngineBuffer<TPoint>& local, bool closed,
                               const TLayerInfo& layer, const TEntity& e, const TContext& context) {
  m_vertices.Clear();
  for (size_t i = 0; i < local.Size(); ++i)
    if (!m_vertices.Push(TVertex{m.Apply(local[i]), 0.0})) return OutOfMemory();
  DeliverPolyline(m_vertices.Data(), m_vertices.Size(), closed, layer, e, context);
}

void CDxfDrawing::DeliverBulged(const TMatrix& m, const CEngineBuffer<TVertex>& vertices, double elevation,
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
    if (i == 0 && !m_points.Push(ocs(0))) return OutOfMemory();
    const bool last = i + 1 == n;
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

void CDxfDrawing::DeliverPolylineEntity(const TEntity& header, const CEngineBuffer<TVertex>& vertices,
                                        const CEngineBuffer<int>& faces, const TContext& context) {
  if (m_bStop) return;
  if (header.invalid) return Invalid();
  const TLayerInfo* layer = LayerOf(header.layer, context);
  if (!layer) return;
  if (m_bSkipHidden && !layer->visible) {
    m_notes.Count("entities on layers that are off or frozen skipped");
    return;
  }
  const long long flags = header.Int(70, 0);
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
    const long long rowsGiven = header.Int(71, 0), columns = header.Int(72, 0);
    if (columns < 2 || rowsGiven < 2) return Invalid();
    const long long rows = std::min(rowsGiven, static_cast<long long>(n) / columns);
    const bool closedM = flags & 1, closedN = flags & 32;
    const auto at = [&](long long r, long long c) {
      return m.Apply(vertices[static_cast<size_t>((r % rows) * columns + c % columns)].p);
    };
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

void CDxfDrawing::DeliverInsert(const TEntity& e, const TContext& context, const TLayerInfo& layer) {
  const auto found = m_blockIndex.find(Key(e.name));
  if (found == m_blockIndex.end()) {
    m_notes.Count("references to blocks that are not defined skipped");
    return;
  }
  TBlock& block = m_blocks[found->second];
  if (block.visiting) {
    m_notes.Count("block references skipped: the block inserts itself");
    return;
  }
  if (context.depth >= kMaxBlockDepth) {
    m_notes.Count("block references skipped: blocks nested deeper than " + std::to_string(kMaxBlockDepth));
    return;
  }
  const long long rows = std::max(e.Int(71, 1), 1LL), columns = std::max(e.Int(70, 1), 1LL);
  // Nested references are counted with the outermost one.
  if (context.depth == 0) {
    // A copy of an empty block counts as one pair: its placements take their turn all the same.
    const long long weight = std::max(WeightOf(block), 1LL);
    const long long left = m_limits.expandedPairs - m_nExpandedPairs;
    if (rows > left / weight || columns > left / weight / rows) {
      m_notes.Count("block references skipped: together they would repeat more than " +
                    std::to_string(m_limits.expandedPairs) + " values of their blocks");
      return;
    }
    m_nExpandedPairs += rows * columns * weight;
  }
  int colour = -1, dash = -1, width = -1;
  StyleOf(e, context, colour, dash, width);
  TContext inner;
  inner.layer0 = &layer;
  inner.byBlockColour = colour != -1 ? colour : layer.colour;
  inner.byBlockDash = dash;
  inner.byBlockWidth = width;
  inner.depth = context.depth + 1;
  const TMatrix placed = context.matrix * TMatrix::Ocs(e.extrusion) * TMatrix::Translation(e.points[0]) *
                         TMatrix::RotationZ(Radians(e.Real(50, 0.0)));
  const TMatrix scaled = TMatrix::Scaling(e.Real(41, 1.0), e.Real(42, 1.0), e.Real(43, 1.0)) *
                         TMatrix::Translation(block.base * -1.0);
  const double columnSpacing = e.Real(44, 0.0), rowSpacing = e.Real(45, 0.0);
  for (long long r = 0; r < rows && !m_bStop; ++r) {
    for (long long c = 0; c < columns && !m_bStop; ++c) {
      if (m_nExpandedValues >= m_limits.expandedValues) {
        m_notes.Count("block references cut short: blocks deliver at most " +
                      std::to_string(m_limits.expandedValues) + " points and vertices in all");
        return;
      }
      inner.matrix = placed * TMatrix::Translation({c * columnSpacing, r * rowSpacing, 0.0}) * scaled;
      if (!inner.matrix.IsFinite()) return Invalid();
      CEntityReader reader(*this, inner);
      block.visiting = true;
      ++m_nReplayDepth;
      CBlockPairs pairs(m_blockStore, block);
      TPair pair;
      while (!m_bStop && pairs.Next(pair)) reader.Feed(pair);
      reader.Finish();
      reader.FinishPolyline();
      --m_nReplayDepth;
      block.visiting = false;
    }
  }
}

void CDxfDrawing::DeliverPoint(const TPoint& p, const TLayerInfo& layer) {
  if (!IsFinite(p)) return Invalid();
  const double coordinates[3] = {p.x, p.y, p.z};
  CIEObject* point = m_pCallback->CreatePoint(coordinates, nullptr);
  if (!point) return OutOfMemory();
  CountExpanded(1);
  m_pCallback->AddObject(point, layer.layer);
}

void CDxfDrawing::DeliverPolyline(const TVertex* vertices, size_t count, bool closed, const TLayerInfo& layer,
                                  const TEntity& e, const TContext& context) {
  if (count == 0) return;
  for (size_t i = 0; i < count; ++i)
    if (!IsFinite(vertices[i].p) || !std::isfinite(vertices[i].bulge)) return Invalid();
  CIEObject* line = m_pCallback->CreatePolyline(closed, nullptr);
  if (!line) return OutOfMemory();
  CountExpanded(count);
  for (size_t i = 0; i < count; ++i) {
    const double p[3] = {vertices[i].p.x, vertices[i].p.y, vertices[i].p.z};
    if (vertices[i].bulge != 0.0)
      m_pCallback->AddBulgeVertex(line, p, vertices[i].bulge);
    else
      m_pCallback->AddVertex(line, p);
    if (!TickVertices(i + 1)) break;
  }
  AddWithStyle(line, layer, e, context);
}

void CDxfDrawing::DeliverArc(const TPoint& centre, double radius, double start, double end,
                             const TLayerInfo& layer, const TEntity& e, const TContext& context) {
  if (!IsFinite(centre) || !std::isfinite(radius)) return Invalid();
  const double c[3] = {centre.x, centre.y, centre.z};
  CIEObject* arc = m_pCallback->CreateArc(c, radius, start, end, nullptr);
  if (!arc) return OutOfMemory();
  CountExpanded(1);
  AddWithStyle(arc, layer, e, context);
}

void CDxfDrawing::AddWithStyle(CIEObject* object, const TLayerInfo& layer, const TEntity& e,
                               const TContext& context) {
  int colour = -1, dash = -1, width = -1;
  StyleOf(e, context, colour, dash, width);
  if (colour == -1 && dash == -1 && width == -1) {
    m_pCallback->AddObject(object, layer.layer);
    return;
  }
  IIEDrawProperties* props = m_pCallback->CreateLineProperties(dash, colour, width);
  if (!props) {
    m_pCallback->ReleaseObject(object);
    return OutOfMemory();
  }
  m_pCallback->AddObjectWithProperties(object, layer.layer, props);
}

void CDxfDrawing::DeliverTriangle(const TPoint& a, const TPoint& b, const TPoint& c) {
  if (!IsFinite(a) || !IsFinite(b) || !IsFinite(c)) return Invalid();
  const double corners[9] = {a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z};
  CountExpanded(3);
  if (!m_pCallback->AddTriangle(corners)) OutOfMemory();
}

}  // namespace dxf
