/*
 * Reports on an imported model in three forms: a JSON document, a text summary of several lines
 * and a summary of one line. Each first tallies the objects per kind and the extent of their
 * coordinates, per dataset and for all datasets, then walks the data root with the ForEach
 * helpers: the codes of the data dictionary, the layers of the draw dictionary, then the datasets.
 * When objects are asked for, a CObjectWriter writes each object with its stations, codes, typed
 * attribute values and photo notes, and each surface gets its positions and triangles. Roads,
 * records, localization and GPS quality come from their own helpers.
 */
#include "ModelReport.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "FormatChoice.h"
#include "HostText.h"
#include "IECatalogue.h"
#include "IEModel.h"
#include "JsonWriter.h"
#include "RecordsReport.h"
#include "ResultText.h"
#include "RoadReport.h"

namespace {

using CsInfo = qel_ie_cs_utils::CCoordinateSystemInfo;

// The order follows the values of EIEObjectsType, since KindIndex uses a kind's value as its index
// here; the last name is the fallback for unknown kinds.
const char* const kKindNames[] = {"IE_DESIGN_POINT", "IE_PTL_POINT", "IE_GPS_POINT", "IE_SHEET_POINT",
                                  "IE_POLYLINE",     "IE_AREA",      "IE_BREAKLINE", "IE_ARC",
                                  "IE_SURFACE",      "IE_ALIGNMENT", "IE_PARCEL",    "IE_UNKNOWN"};
constexpr int kKindCount = static_cast<int>(sizeof kKindNames / sizeof *kKindNames);
// With twelve names, kKindCount is 12 and kUnknownKind is 11.
constexpr int kUnknownKind = kKindCount - 1;

// The kind's place in kKindNames; kUnknownKind for a value outside the known kinds.
int KindIndex(EIEObjectsType kind) {
  const int i = static_cast<int>(kind);
  // A negative value, or one of 11 or more, maps to IE_UNKNOWN's place.
  return i >= 0 && i < kUnknownKind ? i : kUnknownKind;
}

const char* StateName(IIEStateInterface::ECurrentState state) {
  switch (state) {
    case IIEStateInterface::STATE_INACTIVE:
      return "STATE_INACTIVE";
    case IIEStateInterface::STATE_ACTIVE:
      return "STATE_ACTIVE";
    default:
      // Any other state, STATE_ANY among them, is reported as STATE_ANY.
      return "STATE_ANY";
  }
}

const char* CodeTypeName(CIECodeDescription::EIECodeType type) {
  switch (type) {
    case CIECodeDescription::CODE_POINT:
      return "CODE_POINT";
    case CIECodeDescription::CODE_LINE:
      return "CODE_LINE";
    case CIECodeDescription::CODE_AREA:
      return "CODE_AREA";
    default:
      return "CODE_UNDEFINED";
  }
}

const char* CsKindName(int kind) {
  switch (kind) {
    case CsInfo::GEOGRAPHIC:
      return "geographic";
    case CsInfo::PROJECTED:
      return "projected";
    default:
      return "none";
  }
}

std::string DistUnitsName(EDIST_UNITS units) {
  const char16_t* keyword = IEKeywords::GetKeyword(IEKeywords::MASK_DISTANCE_UNITS, static_cast<int>(units));
  // A unit without a keyword is written as its number in decimal.
  return keyword ? ToUtf8(CQelString(keyword)) : std::to_string(static_cast<int>(units));
}

// Calls visit for each station of the object, in order; objects without stations have none.
template <class F>
void ForEachStation(const CIEObject& object, F visit) {
  // The first cast that succeeds decides; an object of none of these types, such as an area or a
  // breakline unless it derives from one of them, visits nothing.
  if (const auto* point = dynamic_cast<const CIEDesignPoint*>(&object)) {
    visit(point->GetStation());
  } else if (const auto* line = dynamic_cast<const CIEPolyLine*>(&object)) {
    for (int i = 0; i < line->GetNumberOfStations(); ++i) visit(line->GetStation(i));
  } else if (const auto* sheet = dynamic_cast<const CIESheetPoint*>(&object)) {
    // A sheet point may hold an empty station slot, which is skipped.
    for (int i = 0; i < sheet->GetNumberOfStations(); ++i)
      if (const CIEOffsetStation* station = sheet->GetStation(i)) visit(*station);
  } else if (const auto* arc = dynamic_cast<const CIEArc*>(&object)) {
    visit(arc->GetStation());
  }
}

// Calls visit for each code description in the dictionary's order.
template <class F>
void ForEachCode(const CIEData& data, F visit) {
  const CIEDataDictionary* dictionary = data.GetIEDataDictionary();
  if (!dictionary) return;
  // Reset rewinds the dictionary's own cursor, so each walk starts at the first code.
  dictionary->Reset();
  while (const CIECodeDescription* code = dictionary->GetNextCodeDescription()) visit(*code);
}

template <class F>
void ForEachLayer(const CIEData& data, F visit) {
  const CIEDrawDictionary* layers = data.GetIEDrawDictionary();
  // Without a draw dictionary there are no layers; empty layer slots are skipped.
  for (int i = 0; layers && i < layers->GetNumberOfLayers(); ++i)
    if (const CIELayer* layer = layers->GetLayerAt(i)) visit(*layer);
}

// The colour a layer draws its lines in, "#RRGGBB"; empty when it sets none.
std::string LayerColour(const CIELayer& layer) {
  const IIEDrawProperties* props = layer.GetDrawProperties(IIEDrawProperties::DRAW_LINE);
  unsigned long colour = 0;
  if (!props || !props->GetColor(colour)) return std::string();
  char text[8];
  // The low byte is red, then green, then blue: 0x00336699 gives "#996633", seven characters and
  // the terminator in the eight-byte buffer.
  std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<unsigned>(colour & 0xFF),
                static_cast<unsigned>((colour >> 8) & 0xFF), static_cast<unsigned>((colour >> 16) & 0xFF));
  return text;
}

// Every entry of the main list that holds an object; empty entries are passed over.
template <class F>
void ForEachObject(const CIEDataset& dataset, F visit) {
  // The count takes entries in any state; GetObjectAt can still return null for an entry, and
  // ForEachObject skips it.
  const int entries = dataset.GetNumberOfElements(-1, IIEStateInterface::STATE_ANY, false, false);
  for (int i = 0; i < entries; ++i)
    if (const CIEObject* object = dataset.GetObjectAt(i)) visit(*object);
}

template <class F>
void ForEachDataset(const CIEData& data, F visit) {
  for (int d = 0; d < data.GetNumberOfDatasets(); ++d)
    if (const CIEDataset* dataset = data.GetDatasetAt(d)) visit(*dataset);
}

// Objects per kind, and the extent of their stations: north is the model's x, east its y.
struct TTally {
  long long counts[kKindCount] = {};
  long long total = 0;
  long long triangles = 0;  // of the surfaces, which count as objects of kind IE_SURFACE
  struct TRange {
    // A range starts as min +infinity and max -infinity, so the first value sets both and IsSet
    // stays false until then.
    double min = std::numeric_limits<double>::infinity();
    double max = -std::numeric_limits<double>::infinity();
    void Add(double value) {
      min = std::min(min, value);
      max = std::max(max, value);
    }
    void Add(const TRange& other) {
      // Adding an unset range changes nothing, since its infinities neither lower min nor raise
      // max.
      min = std::min(min, other.min);
      max = std::max(max, other.max);
    }
    bool IsSet() const { return min <= max; }
  } north, east, height;

  void Add(const TTally& other) {
    for (int k = 0; k < kKindCount; ++k) counts[k] += other.counts[k];
    total += other.total;
    triangles += other.triangles;
    north.Add(other.north);
    east.Add(other.east);
    height.Add(other.height);
  }

  void Add(const CIEObject& object) {
    ++counts[KindIndex(object.GetType())];
    ++total;
    // An arc's station is its centre, so arcs get an extent of their own.
    if (const auto* arc = dynamic_cast<const CIEArc*>(&object)) return AddArc(*arc);
    ForEachStation(object, [this](const CIEStation& station) {
      north.Add(station.x);
      east.Add(station.y);
      // Only defined heights count, so height may stay unset while north and east are set.
      if (station.IsHeightDefined()) height.Add(station.z);
    });
  }

  // An arc reaches as far as its ends and the quarter points of its circle that it passes, not
  // its centre.
  void AddArc(const CIEArc& arc) {
    const CIEStation& centre = arc.GetStation();
    const double radius = arc.GetData(CIEArc::ARC_RADIUS);
    const double start = arc.GetData(CIEArc::ARC_START_ANGLE);
    // Angles run counter-clockwise from east; equal angles, or a whole turn, make a circle.
    double sweep = std::fmod(arc.GetData(CIEArc::ARC_END_ANGLE) - start, 360.0);
    if (sweep <= 0.0) sweep += 360.0;
    const auto at = [&](double degrees) {
      const double radians = degrees * M_PI / 180.0;
      // With angles counter-clockwise from east, the cosine goes east and the sine north.
      east.Add(centre.y + radius * std::cos(radians));
      north.Add(centre.x + radius * std::sin(radians));
    };
    at(start);
    at(start + sweep);
    // The first multiple of 90 at or past the start, then each further one inside the sweep.
    // Example: start 350, sweep 20: ceil(350 / 90) * 90 = 360 is below 370 and is added, 450 is
    // not.
    for (double quarter = std::ceil(start / 90.0) * 90.0; quarter < start + sweep; quarter += 90.0) at(quarter);
    // An arc contributes only its centre's height.
    if (centre.IsHeightDefined()) height.Add(centre.z);
  }
};

TTally TallyOf(const CIEDataset& dataset) {
  TTally tally;
  ForEachObject(dataset, [&tally](const CIEObject& object) { tally.Add(object); });
  // Surfaces are held apart from the main list: each counts as one IE_SURFACE object, and its
  // positions, always with height, widen the extent.
  for (int s = 0; s < dataset.GetNumberOfSurfaces(); ++s) {
    const CIESurface& surface = *dataset.GetSurfaceAt(s);
    ++tally.counts[IE_SURFACE];
    ++tally.total;
    tally.triangles += surface.GetNumberOfTriangles();
    for (int p = 0; p < surface.GetNumberOfPositions(); ++p) {
      const CIEPosition3D& position = surface.GetPositionAt(p);
      tally.north.Add(position.x);
      tally.east.Add(position.y);
      tally.height.Add(position.z);
    }
  }
  return tally;
}

// The tally of each dataset, in the order of ForEachDataset, and of all of them.
struct TTallies {
  std::vector<TTally> datasets;
  TTally all;
};

TTallies TallyOf(const CIEData& data) {
  TTallies tallies;
  ForEachDataset(data, [&tallies](const CIEDataset& dataset) {
    tallies.datasets.push_back(TallyOf(dataset));
    // The totals are summed as each dataset is tallied, so the overall tally matches the
    // per-dataset ones.
    tallies.all.Add(tallies.datasets.back());
  });
  return tallies;
}

// "12 objects (IE_AREA 2, IE_DESIGN_POINT 10)": kinds in the order of their names.
std::string CountsText(const TTally& tally) {
  std::vector<std::pair<std::string, long long>> kinds;
  for (int k = 0; k < kKindCount; ++k)
    if (tally.counts[k] > 0) kinds.emplace_back(kKindNames[k], tally.counts[k]);
  // Sorted by name, so IE_AREA comes before IE_DESIGN_POINT whatever the enum order.
  std::sort(kinds.begin(), kinds.end());
  std::string text = std::to_string(tally.total) + " objects";
  for (size_t i = 0; i < kinds.size(); ++i) {
    text += (i == 0 ? " (" : ", ") + kinds[i].first + " " + std::to_string(kinds[i].second);
    // The surfaces' entry carries their triangles: "IE_SURFACE 2 with 500 triangles".
    if (kinds[i].first == kKindNames[IE_SURFACE])
      text += " with " + std::to_string(tally.triangles) + " triangles";
  }
  // With no objects the text is just "0 objects", without parentheses.
  return text + (kinds.empty() ? "" : ")");
}

void WriteCounts(CJsonWriter& json, const TTally& tally) {
  json.BeginObject(true);
  // Kinds with no objects are left out; here they come in enum order, not sorted.
  for (int k = 0; k < kKindCount; ++k)
    if (tally.counts[k] > 0) json.Key(kKindNames[k]).Integer(tally.counts[k]);
  json.EndObject();
}

void WriteRange(CJsonWriter& json, const char* name, const TTally::TRange& range) {
  json.Key(name);
  // A range with no values is written as null rather than as infinities.
  if (!range.IsSet()) {
    json.Null();
    return;
  }
  json.BeginObject(true);
  json.Key("min").Number(range.min);
  json.Key("max").Number(range.max);
  json.EndObject();
}

// Coordinates to the millimetre (a thousandth of a foot in feet), never with an exponent.
std::string RangeText(const TTally::TRange& range) {
  // Three decimals: 1234.5 becomes "1234.500".
  constexpr int kDecimals = 3;
  return FixedText(range.min, kDecimals) + " .. " + FixedText(range.max, kDecimals);
}

bool EqualsNoCase(const char* text, size_t size, const char* word) {
  // Lengths must match first, so "ye" does not match "yes"; the text is lowered before comparing,
  // so the words must be lower case.
  if (std::strlen(word) != size) return false;
  for (size_t i = 0; i < size; ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
  return true;
}

void WriteStation(CJsonWriter& json, const CIEStation& station) {
  json.BeginObject();
  json.Key("name").String(station.GetName());
  // The station type is written as its number.
  json.Key("type").Integer(static_cast<int>(station.GetStationType()));
  json.Key("north").Number(station.x);
  json.Key("east").Number(station.y);
  json.Key("height");
  if (station.IsHeightDefined())
    json.Number(station.z);
  else
    json.Null();
  json.Key("geoidHeight").Number(station.GetGeoidHeight());
  json.Key("bulge").Number(station.GetBulge());
  json.EndObject();
}

// Writes objects one after the other, keeping what one object needed converted for the next:
// the attribute names of the last code, and the memory of the value text.
class CObjectWriter {
 public:
  // The writer holds its JSON writer by reference, so it must not outlive it.
  explicit CObjectWriter(CJsonWriter& json) : m_json(json) {}
  CObjectWriter(const CObjectWriter&) = delete;
  CObjectWriter& operator=(const CObjectWriter&) = delete;
  ~CObjectWriter() = default;

  void Write(const CIEObject& object);

 private:
  void WriteCode(const CIECodeValues& code);
  void WriteAttributeValue(const CIEAttrDescription* attr, const CQelString& value);
  // The names of the code's first count attributes; "#n" for one the description lacks.
  const std::vector<std::string>& AttributeNames(const CIECodeDescription* desc, int count);

  CJsonWriter& m_json;
  std::string m_text;
  const CIECodeDescription* m_pNamesOf = nullptr;
  std::vector<std::string> m_names;
};

void CObjectWriter::Write(const CIEObject& object) {
  const auto* line = dynamic_cast<const CIEPolyLine*>(&object);
  m_json.BeginObject(true);
  // Unknown kinds are written as IE_UNKNOWN, through KindIndex.
  m_json.Key("kind").String(kKindNames[KindIndex(object.GetType())]);
  m_json.Key("name").String(object.GetName());
  m_json.Key("state").String(StateName(object.GetStateType()));
  // Only polylines can be closed; every other object reports false.
  m_json.Key("closed").Bool(line ? line->IsClosed() : false);
  m_json.Key("layer");
  if (object.GetLayer())
    m_json.String(object.GetLayer()->GetName());
  else
    m_json.Null();
  m_json.Key("stations");
  // Open makes each container inside the inline object inline too, so the whole object, stations
  // and codes included, stays on one line.
  m_json.BeginArray();
  ForEachStation(object, [this](const CIEStation& station) { WriteStation(m_json, station); });
  m_json.EndArray();
  if (const auto* arc = dynamic_cast<const CIEArc*>(&object)) {
    // The centre is the station; angles in decimal degrees, counter-clockwise from east.
    m_json.Key("arc");
    m_json.BeginObject(true);
    m_json.Key("radius").Number(arc->GetData(CIEArc::ARC_RADIUS));
    m_json.Key("startAngle").Number(arc->GetData(CIEArc::ARC_START_ANGLE));
    m_json.Key("endAngle").Number(arc->GetData(CIEArc::ARC_END_ANGLE));
    m_json.EndObject();
  }
  m_json.Key("codes");
  m_json.BeginArray();
  for (int i = 0; i < object.GetNumberOfCodes(); ++i)
    if (const CIECodeValues* code = object.GetCode(i)) WriteCode(*code);
  m_json.EndArray();
  m_json.Key("photoNotes");
  m_json.BeginArray();
  const CIEPhotoNotes* notes = object.GetPhotoNotes();
  for (int i = 0; notes && i < notes->GetNumberOfPhotoNotes(); ++i) {
    const CIEPhotoNote* note = notes->GetPhotoNote(i);
    if (!note) continue;
    m_json.BeginObject();
    m_json.Key("file").String(note->GetFileName());
    m_json.Key("azimuth").Number(note->GetData(CIEPhotoNote::PHOTO_AZIMUTH));
    m_json.Key("tiltX").Number(note->GetData(CIEPhotoNote::PHOTO_TILT_X));
    m_json.Key("tiltY").Number(note->GetData(CIEPhotoNote::PHOTO_TILT_Y));
    m_json.EndObject();
  }
  m_json.EndArray();
  // GPS quality is written by its own helper, inside the object before it closes.
  WriteGpsQuality(m_json, object);
  m_json.EndObject();
}

void CObjectWriter::WriteCode(const CIECodeValues& code) {
  const CIECodeDescription* desc = code.GetDescription();
  m_json.BeginObject();
  m_json.Key("code");
  // A code without a description is written with an empty name.
  if (desc)
    m_json.String(desc->GetName());
  else
    m_json.String("");
  m_json.Key("attributes");
  m_json.BeginObject();
  const std::vector<std::string>& names = AttributeNames(desc, code.GetNumberOfAttrs());
  for (int a = 0; a < code.GetNumberOfAttrs(); ++a) {
    // AttributeNames was asked for exactly this count, so each index has a name.
    m_json.Key(names[static_cast<size_t>(a)]);
    WriteAttributeValue(desc ? desc->GetAttrDescriptionAt(a) : nullptr, code.GetAttrAt(a));
  }
  m_json.EndObject();
  m_json.EndObject();
}

const std::vector<std::string>& CObjectWriter::AttributeNames(const CIECodeDescription* desc, int count) {
  // The cached names are reused while the description is the same and the list is long enough:
  // after a code with five attributes, one of the same description with three uses the first
  // three. A longer count or another description rebuilds the list.
  if (desc == m_pNamesOf && static_cast<size_t>(count) <= m_names.size()) return m_names;
  m_pNamesOf = desc;
  m_names.clear();
  for (int a = 0; a < count; ++a) {
    const CIEAttrDescription* attr = desc ? desc->GetAttrDescriptionAt(a) : nullptr;
    // A missing description is named by its one-based place: the third attribute becomes "#3".
    m_names.push_back(attr ? ToUtf8(attr->m_strName) : "#" + std::to_string(a + 1));
  }
  return m_names;
}

// An attribute value with the type of its description: numbers as numbers, logicals as booleans,
// no value as null. A value that does not read as its type stays text, so that nothing is lost.
void CObjectWriter::WriteAttributeValue(const CIEAttrDescription* attr, const CQelString& value) {
  // m_text keeps its memory from value to value.
  ToUtf8(value, m_text);
  const size_t first = m_text.find_first_not_of(" \t");
  // An empty value, or one of only spaces and tabs, is null whatever its type.
  if (first == std::string::npos) {
    m_json.Null();
    return;
  }
  const char* begin = m_text.data() + first;
  // Spaces and tabs are trimmed at both ends for parsing only; a value that stays text is written
  // untrimmed.
  const char* end = m_text.data() + m_text.find_last_not_of(" \t") + 1;
  const size_t size = static_cast<size_t>(end - begin);
  // Without a description the value is text.
  switch (attr ? attr->GetType() : CIEAttrDescription::ATTR_STRING) {
    case CIEAttrDescription::ATTR_INTEGER: {
      int64_t whole = 0;
      const auto parsed = std::from_chars(begin, end, whole);
      // An integer must be read whole; "12.5" falls through and is written as the number 12.5.
      if (parsed.ec == std::errc() && parsed.ptr == end) return m_json.Integer(whole);
      [[fallthrough]];
    }
    case CIEAttrDescription::ATTR_FLOAT: {
      double number = 0.0;
      const auto parsed = std::from_chars(begin, end, number);
      if (parsed.ec == std::errc() && parsed.ptr == end) return m_json.Number(number);
      break;
    }
    case CIEAttrDescription::ATTR_BOOL:
      // Case is ignored, so "Y" is true; any other word, such as "2", stays text.
      for (const char* yes : {"true", "t", "yes", "y", "1"})
        if (EqualsNoCase(begin, size, yes)) return m_json.Bool(true);
      for (const char* no : {"false", "f", "no", "n", "0"})
        if (EqualsNoCase(begin, size, no)) return m_json.Bool(false);
      break;
    default:
      break;
  }
  m_json.String(m_text);
}

// The dataset's surfaces with their sizes; with objects, their positions (north, east, height) and
// triangles (three indices into the positions) too.
void WriteSurfaces(CJsonWriter& json, const CIEDataset& dataset, bool objects) {
  json.Key("surfaces");
  json.BeginArray();
  for (int s = 0; s < dataset.GetNumberOfSurfaces(); ++s) {
    const CIESurface& surface = *dataset.GetSurfaceAt(s);
    // Without objects each surface is one line; with them it spans lines, each point and triangle
    // on one line of its own.
    json.BeginObject(!objects);
    json.Key("name").String(surface.GetName());
    json.Key("positions").Integer(surface.GetNumberOfPositions());
    json.Key("triangles").Integer(surface.GetNumberOfTriangles());
    if (objects) {
      json.Key("points");
      json.BeginArray();
      for (int p = 0; p < surface.GetNumberOfPositions(); ++p) {
        const CIEPosition3D& position = surface.GetPositionAt(p);
        json.BeginArray(true);
        json.Number(position.x);
        json.Number(position.y);
        json.Number(position.z);
        json.EndArray();
      }
      json.EndArray();
      json.Key("corners");
      json.BeginArray();
      for (int t = 0; t < surface.GetNumberOfTriangles(); ++t) {
        const CIETriangle& triangle = *surface.GetTriangleAt(t);
        json.BeginArray(true);
        for (int c = 0; c < 3; ++c)
          json.Integer(triangle.GetPosition(static_cast<CIETriangle::EPositionNumber>(c)));
        json.EndArray();
      }
      json.EndArray();
    }
    json.EndObject();
  }
  json.EndArray();
}

// The EPSG code of the data root's coordinate system as the host's catalogue knows it; 0 when
// there is none.
int EpsgCodeOf(const CIEData& data) {
  const CsInfo& cs = data.GetCoordinateSystem();
  const IIECoordinateSystemCatalog* catalog = data.GetSettings().m_pCoordSystemCatalog;
  int code = 0;
  // Only geographic and projected systems are looked up; a system the catalogue does not know
  // gives 0 too.
  if ((cs.m_nKind != CsInfo::GEOGRAPHIC && cs.m_nKind != CsInfo::PROJECTED) || !catalog ||
      !catalog->GetEpsgCode(cs.m_strProjectionName, code))
    return 0;
  return code;
}

std::string CoordinateSystemText(const CIEData& data) {
  const CsInfo& cs = data.GetCoordinateSystem();
  // Kinds other than geographic and projected print as "none", without datum or projection.
  if (cs.m_nKind != CsInfo::GEOGRAPHIC && cs.m_nKind != CsInfo::PROJECTED) return "none";
  const int epsg = EpsgCodeOf(data);
  // The EPSG part is added only when the catalogue knows a code.
  return std::string(CsKindName(cs.m_nKind)) + ", datum '" + ToUtf8(cs.m_strDatumName) + "', projection '" +
         ToUtf8(cs.m_strProjectionName) + "'" + (epsg ? ", EPSG " + std::to_string(epsg) : std::string());
}

}  // namespace

void WriteJsonReport(CJsonWriter& json, const TReportSource& source, bool objects) {
  const CIEData& data = source.data;
  const CsInfo& cs = data.GetCoordinateSystem();
  // Tallied before anything is written, so the extent and counts can precede the datasets; the
  // per-dataset tallies are then taken by index in the same walk order.
  const TTallies tallies = TallyOf(data);
  const TTally& tally = tallies.all;
  json.BeginObject();
  json.Key("file").String(source.file);
  json.Key("format");
  json.BeginObject(true);
  json.Key("title").String(source.format.GetTitle());
  json.Key("name").String(source.format.GetName());
  json.Key("guid").String(source.format.GetGUIDAsString());
  json.EndObject();
  json.Key("result").String(ResultName(source.result));
  json.Key("resultCode").Integer(static_cast<int>(source.result));
  json.Key("coordinateSystem");
  json.BeginObject(true);
  json.Key("kind").String(CsKindName(cs.m_nKind));
  json.Key("datum").String(cs.m_strDatumName);
  json.Key("projection").String(cs.m_strProjectionName);
  json.Key("epsg");
  // 0, no code known, is written as null.
  if (const int epsg = EpsgCodeOf(data))
    json.Integer(epsg);
  else
    json.Null();
  json.EndObject();
  json.Key("distanceUnits").String(DistUnitsName(data.GetJobInfo().GetDistUnits()));
  json.Key("extent");
  json.BeginObject(true);
  WriteRange(json, "north", tally.north);
  WriteRange(json, "east", tally.east);
  WriteRange(json, "height", tally.height);
  json.EndObject();
  json.Key("counts");
  WriteCounts(json, tally);
  json.Key("codes");
  json.BeginArray();
  ForEachCode(data, [&json](const CIECodeDescription& code) {
    json.BeginObject();
    json.Key("name").String(code.GetName());
    json.Key("type").String(CodeTypeName(code.GetCodeType()));
    json.Key("description").String(code.GetDescCodeName());
    json.Key("attributes");
    json.BeginArray();
    for (int i = 0; i < code.GetSize(); ++i) {
      const CIEAttrDescription* attr = code.GetAttrDescriptionAt(i);
      if (!attr) continue;
      json.BeginObject(true);
      json.Key("name").String(attr->m_strName);
      json.Key("type").String(attr->GetTypeAsString());
      json.Key("fraction").Integer(attr->GetMaxFracLength());
      json.EndObject();
    }
    json.EndArray();
    json.EndObject();
  });
  json.EndArray();
  json.Key("layers");
  json.BeginArray();
  ForEachLayer(data, [&json](const CIELayer& layer) {
    json.BeginObject(true);
    json.Key("name").String(layer.GetName());
    json.Key("active").Bool(layer.IsActive());
    json.Key("plot").Bool(layer.IsPlot());
    json.Key("visible").Bool(layer.IsActive());
    json.Key("colour");
    const std::string colour = LayerColour(layer);
    if (colour.empty())
      json.Null();
    else
      json.String(colour);
    json.EndObject();
  });
  json.EndArray();
  WriteRoadDictionaries(json, data);
  WriteLocalization(json, data);
  json.Key("datasets");
  json.BeginArray();
  // One object writer serves every dataset, so its cached attribute names carry across datasets.
  CObjectWriter writer(json);
  size_t index = 0;
  ForEachDataset(data, [&](const CIEDataset& dataset) {
    json.BeginObject();
    json.Key("name").String(dataset.GetName());
    json.Key("counts");
    // The index advances in the order TallyOf filled the list, skipping the same empty dataset
    // slots.
    WriteCounts(json, tallies.datasets[index++]);
    WriteDatasetRoads(json, dataset);
    WriteDatasetRecords(json, dataset, objects);
    WriteSurfaces(json, dataset, objects);
    if (objects) {
      json.Key("objects");
      json.BeginArray();
      ForEachObject(dataset, [&writer](const CIEObject& object) { writer.Write(object); });
      json.EndArray();
    }
    json.EndObject();
  });
  json.EndArray();
  json.EndObject();
}

void PrintSummary(std::ostream& out, const TReportSource& source) {
  const CIEData& data = source.data;
  out << "file: " << source.file << '\n';
  out << "format: " << DescribeFormat(source.format) << '\n';
  out << "result: " << ResultName(source.result) << " (" << static_cast<int>(source.result) << ")\n";
  out << "distance units: " << DistUnitsName(data.GetJobInfo().GetDistUnits()) << '\n';
  out << "coordinate system: " << CoordinateSystemText(data) << '\n';
  const TTallies tallies = TallyOf(data);
  const TTally& tally = tallies.all;
  // North and east are set together, so checking north covers both; height is printed only when
  // some height was defined.
  if (tally.north.IsSet())
    out << "extent: north " << RangeText(tally.north) << ", east " << RangeText(tally.east)
        << (tally.height.IsSet() ? ", height " + RangeText(tally.height) : std::string()) << '\n';

  const CIEDataDictionary* dictionary = data.GetIEDataDictionary();
  // The count comes from the dictionary's size; without a dictionary it is 0 and no codes are
  // listed.
  out << "codes: " << (dictionary ? dictionary->GetSize() : 0) << '\n';
  ForEachCode(data, [&out](const CIECodeDescription& code) {
    out << "  " << ToUtf8(code.GetName()) << " (" << CodeTypeName(code.GetCodeType()) << ")";
    for (int i = 0; i < code.GetSize(); ++i)
      if (const CIEAttrDescription* attr = code.GetAttrDescriptionAt(i))
        out << (i ? ", " : ": ") << ToUtf8(attr->m_strName) << " " << ToUtf8(attr->GetTypeAsString());
    out << '\n';
  });
  const CIEDrawDictionary* layers = data.GetIEDrawDictionary();
  out << "layers: " << (layers ? layers->GetNumberOfLayers() : 0) << '\n';
  ForEachLayer(data, [&out](const CIELayer& layer) {
    const std::string colour = LayerColour(layer);
    // The text calls a layer visible when it is active.
    out << "  " << ToUtf8(layer.GetName()) << " (" << (colour.empty() ? "no colour" : "colour " + colour)
        << ", " << (layer.IsActive() ? "visible" : "hidden") << ")\n";
  });
  PrintRoadDictionaries(out, data);
  PrintLocalization(out, data);

  out << "datasets: " << data.GetNumberOfDatasets() << '\n';
  size_t index = 0;
  ForEachDataset(data, [&](const CIEDataset& dataset) {
    // Each dataset's line uses the tally taken for it, in the same walk order.
    out << "  " << ToUtf8(dataset.GetName()) << ": " << CountsText(tallies.datasets[index++]) << '\n';
    PrintDatasetRoads(out, dataset);
    PrintDatasetRecords(out, dataset);
  });
}

std::string OneLineSummary(const TReportSource& source) {
  std::string line = ToUtf8(source.format.GetTitle()) + ", ";
  // A result of 0 or less ends the line with the failure text instead of counts.
  if (source.result <= 0) return line + "error: " + FailureText(false, source.file, source.result);
  line += CountsText(TallyOf(source.data).all);
  std::string codes;
  ForEachCode(source.data, [&codes](const CIECodeDescription& code) {
    // Code names are joined with ", " in dictionary order.
    codes += (codes.empty() ? "" : ", ") + ToUtf8(code.GetName());
  });
  if (!codes.empty()) line += ", codes: " + codes;
  // The coordinate system always comes last, "none" when there is none.
  return line + ", coordinate system: " + CoordinateSystemText(source.data);
}
