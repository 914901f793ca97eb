/*
 * Reads and writes cross-link files. The reader tells the version from the header and reads
 * records one after another until the end, a damaged record or the stop flag. It then builds three
 * sorted indexes that sum up the records of each place, and Find consults one or two of them. The
 * writer emits the version 2 header and "VS" records whose fields are little-endian, and the
 * unit-code functions turn the writer's height codes back into metres.
 */
#include "CrossLink.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "IEData.h"
#include "IEUtils.h"
#include "ShapeText.h"

namespace {

constexpr char kVersion1[] = "CrossLinkFile_Ver1.0";
constexpr char kVersion2[] = "CrossLinkFile_Ver2.0";
// A version 1 header is a fixed 46-byte block whose text, up to its first zero byte, must equal
// kVersion1; records follow right after it.
constexpr int kVersion1HeaderSize = 46;
constexpr int kNameBytes = 18;
// A "VS" payload: 18 name bytes, two 2-byte flags and two 8-byte coordinates make 38; an 8-byte
// height and a 4-byte unit code bring it to 50.
constexpr int kPayloadWithoutHeight = 38;
constexpr int kPayloadWithUnitCode = 50;
// An "NS" payload: 2 unused bytes, two 8-byte coordinates and a 4-byte unit code make 22.
constexpr int kNsPayloadWithUnitCode = 22;

// Codes of the job units that no listed code gives exactly: this base plus the unit's number.
constexpr int32_t kJobUnitCodes = 1000000;

// A table code and the metres of one unit of it.
struct TUnitFactor {
  int32_t code;
  double factor;
};

// Units that convert to metres by a factor, applied as value * 100000.0 * factor * 0.00001.
constexpr TUnitFactor kUnitFactors[] = {{9002, 0.3048},
                                        {9003, 0.304800609601219},
                                        {9004, 0.304812252984506},
                                        {9005, 0.3047972651151},
                                        {9006, 0.304799517990042},
                                        {9007, 0.201166194975966},
                                        {9008, 0.201167824943759},
                                        {9009, 0.201167651215526},
                                        {9010, 20.1167824943759},
                                        {9011, 20.1167651215526},
                                        {9012, 0.914398414616029},
                                        {9013, 0.941398553970127},
                                        {9014, 1.8288},
                                        {9030, 1852.0},
                                        {9031, 1.0000013597},
                                        {9032, 0.304799471538676},
                                        {9033, 20.1168402336805},
                                        {9034, 0.201168402336805},
                                        {9035, 1609.34721869444},
                                        {9036, 1000.0},
                                        {9093, 1609.344},
                                        {109001, 0.9144},
                                        {109002, 0.914401829},
                                        {109003, 20.1168},
                                        {109004, 0.201168},
                                        {109005, 0.1},
                                        {109006, 0.01},
                                        {109007, 0.001},
                                        {109008, 0.0254},
                                        {109009, 0.025400051},
                                        {109010, 5.0292},
                                        {109011, 5.029210058},
                                        {109012, 1853.248},
                                        {109013, 1853.184}};

// Fills value from the next sizeof(T) bytes; on a short read it returns false and leaves value
// untouched.
template <class T>
bool ReadValue(CBufferedFile& file, T& value) {
  unsigned char bytes[sizeof(T)];
  if (file.Read(bytes, 1, sizeof bytes) != sizeof bytes) return false;
  // Little-endian in the file, as on every machine the system runs on; assembled byte by byte
  // so that the order does not depend on the host.
  uint64_t raw = 0;
  // i runs from the last byte down to the first, so the last byte ends in the high bits: bytes 01
  // 02 for an int16_t give 0x0201.
  for (size_t i = sizeof(T); i-- > 0;) raw = (raw << 8) | bytes[i];
  // 8-byte types are copied bit for bit. Narrower integers go through the unsigned type of their
  // size so that the sign comes back from the bits, e.g. FF FF read as int16_t is -1. The else
  // branch is only built for integer types.
  if constexpr (sizeof(T) == 8) {
    std::memcpy(&value, &raw, 8);
  } else {
    typename std::make_unsigned<T>::type narrow = static_cast<typename std::make_unsigned<T>::type>(raw);
    std::memcpy(&value, &narrow, sizeof(T));
  }
  return true;
}

// The inverse of ReadValue: writes sizeof(T) bytes, low byte first, to out, which must have room
// for them.
template <class T>
void PutValue(unsigned char* out, T value) {
  uint64_t raw = 0;
  if constexpr (sizeof(T) == 8) {
    std::memcpy(&raw, &value, 8);
  } else {
    typename std::make_unsigned<T>::type narrow;
    std::memcpy(&narrow, &value, sizeof(T));
    raw = narrow;
  }
  for (size_t i = 0; i < sizeof(T); ++i) out[i] = static_cast<unsigned char>(raw >> (8 * i));
}

// Any finite number: a job in millimetres or smaller units writes coordinates far beyond a billion.
bool ReadBoundedDouble(CBufferedFile& file, double& value) {
  return ReadValue(file, value) && std::isfinite(value);
}

// Exactly three hex digits in either case, e.g. "026" gives 38 and "032" gives 50, at most 4095.
// Any other character gives false.
bool ReadHexLength(const char* digits, int& length) {
  length = 0;
  for (int i = 0; i < 3; ++i) {
    char c = digits[i];
    int v;
    if (c >= '0' && c <= '9')
      v = c - '0';
    else if (c >= 'a' && c <= 'f')
      v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      v = c - 'A' + 10;
    else
      return false;
    length = length * 16 + v;
  }
  return true;
}

// The name field: up to 18 bytes, ending at the first zero byte if there is one.
bool ReadName(CBufferedFile& file, CQelString& name) {
  char bytes[kNameBytes];
  if (file.Read(bytes, 1, kNameBytes) != static_cast<size_t>(kNameBytes)) return false;
  int n = 0;
  while (n < kNameBytes && bytes[n]) ++n;
  // Only the bytes before the first zero make the name; 18 bytes without a zero are all used.
  name = AnsiBytesToText(bytes, n);
  return true;
}

// The body that versions 1 and 2 share: name, flags and the two coordinates.
bool ReadStationHead(CBufferedFile& file, TCrossLinkRecord& record, int16_t& heightFlag) {
  CQelString name;
  int16_t typeFlag = 0;
  double x = 0.0, y = 0.0;
  // File order: 18 name bytes, the type flag, the height flag, then X and Y; a short read or a
  // non-finite coordinate fails the record.
  if (!ReadName(file, name) || !ReadValue(file, typeFlag) || !ReadValue(file, heightFlag)) return false;
  if (!ReadBoundedDouble(file, x) || !ReadBoundedDouble(file, y)) return false;
  record.station.SetName(name);
  // Type flag 1 gives station type 2 and anything else type 3. The writer puts 0 for type 3 and 1
  // for other types, so type 3 comes back as 3 and every other type as 2.
  record.station.SetStationType(static_cast<CIEStation::EStationType>(typeFlag == 1 ? 2 : 3));
  record.station.x = x;
  record.station.y = y;
  return true;
}

}  // namespace

// Codes 1 to 4 use the foot conversions, job codes use their unit's factor, and table codes use
// the table's factor. Any other code, 0 included, leaves the value as it is. E.g. 10 with code
// 109007: 10 * 100000 * 0.001 * 0.00001 = 0.01.
double UnitCodeToMeters(double value, int32_t code) {
  switch (code) {
    case 1:
      return IEUtils::USFeet2Meter(value);
    case 2:
      return IEUtils::IFeet2Meter(value);
    case 3:
      return IEUtils::FFFII2Meter(value, true);
    case 4:
      return IEUtils::FFFII2Meter(value, false);
    default:
      break;
  }
  if (code >= kJobUnitCodes && code < kJobUnitCodes + static_cast<int32_t>(EDIST_UNITS::ANY_UNITS))
    return IEUtils::ToMetersFactor(value, static_cast<EDIST_UNITS>(code - kJobUnitCodes));
  for (const TUnitFactor& unit : kUnitFactors)
    if (unit.code == code) return value * 100000.0 * unit.factor * 0.00001;
  return value;
}

// Metres and ANY_UNITS give 0, which converts back unchanged. The listed units take fixed codes of
// 1 to 4 or from the table, and other valid units take kJobUnitCodes plus their number.
// Out-of-range values give 0.
int32_t JobUnitsToUnitCode(EDIST_UNITS units) {
  switch (units) {
    case EDIST_UNITS::METERS:
    case EDIST_UNITS::ANY_UNITS:
      return 0;
    case EDIST_UNITS::USFEET:
      return 1;
    case EDIST_UNITS::IFEET:
      return 2;
    case EDIST_UNITS::USFEETINCHES:
      return 3;
    case EDIST_UNITS::IFEETINCHES:
      return 4;
    case EDIST_UNITS::MILE:
      return 9093;
    case EDIST_UNITS::INCHES:
      return 109008;
    case EDIST_UNITS::MILLIMETERS:
      return 109007;
    case EDIST_UNITS::CENTIMETERS:
      return 109006;
    case EDIST_UNITS::DECIMETERS:
      return 109005;
    case EDIST_UNITS::KILOMETERS:
      return 9036;
    case EDIST_UNITS::IYARDS:
      return 109001;
    case EDIST_UNITS::ICHAINS:
      return 109003;
    default:
      return static_cast<int32_t>(units) >= 0 && units < EDIST_UNITS::ANY_UNITS
                 ? kJobUnitCodes + static_cast<int32_t>(units)
                 : 0;
  }
}

// Records and indexes are cleared first, so a failed open leaves the reader empty. For "dir/a.shp"
// the names tried are "dir/a.clf", then "dir/a.idx".
bool CCrossLinkReader::Read(const CQelString& importFileName) {
  m_records.clear();
  for (std::vector<TPlace>& index : m_index) index.clear();
  CQelString name = importFileName;
  int dot = name.ReverseFind('.');
  if (dot >= 0) name = name.Left(dot);
  name += u".clf";
  CBufferedFile file;
  if (!file.Open(qel_path::ToSystemPath(name).c_str(), "rb")) {
    name = name.Left(name.GetLength() - 4) + CQelString(u".idx");
    if (!file.Open(qel_path::ToSystemPath(name).c_str(), "rb")) return false;
  }
  // The length comes from seeking to the end. A Tell of UINT64_MAX counts as failure, and the file
  // is rewound before reading.
  if (!file.Seek(0, CBufferedFile::SEEK_FROM_END)) return false;
  uint64_t length = file.Tell();
  if (length == UINT64_MAX || !file.Seek(0, CBufferedFile::SEEK_FROM_BEGIN)) return false;
  ReadFrom(file, length);
  return !m_records.empty();
}

namespace {

// Orders places by x, then y, then z with exact comparisons. Two places are the same when neither
// comes before the other.
bool PlaceBefore(double ax, double ay, double az, double bx, double by, double bz) {
  if (ax != bx) return ax < bx;
  if (ay != by) return ay < by;
  return az < bz;
}

}  // namespace

void CCrossLinkReader::ReadFrom(CBufferedFile& file, uint64_t length) {
  ReadRecords(file, length);
  // The indexes are built only after every record is in, because they hold record positions and
  // Lookup needs them sorted.
  for (int which = 0; which < INDEX_COUNT; ++which) BuildIndex(static_cast<EIndex>(which));
}

void CCrossLinkReader::BuildIndex(EIndex which) {
  std::vector<TPlace>& places = m_index[which];
  places.clear();
  for (size_t i = 0; i < m_records.size(); ++i) {
    const TCrossLinkRecord& record = *m_records[i];
    // INDEX_ALL takes every record with z as 0, INDEX_ANY_HEIGHT only those without a unit code,
    // and INDEX_HEIGHT only those with one, keyed by their height too.
    if ((which == INDEX_ANY_HEIGHT && record.hasUnitCode) || (which == INDEX_HEIGHT && !record.hasUnitCode))
      continue;
    const int index = static_cast<int>(i);
    const bool named = !record.station.GetName().IsEmpty();
    // Each entry starts with its record's position in firstNamed or lastUnnamed, depending on
    // whether the record has a name, and -1 in the other.
    places.push_back({record.station.x, record.station.y, which == INDEX_HEIGHT ? record.station.z : 0.0,
                      named ? index : -1, named ? -1 : index});
  }
  // Records of one place stay in file order, and are then summed up into one entry.
  std::stable_sort(places.begin(), places.end(), [](const TPlace& a, const TPlace& b) {
    return PlaceBefore(a.x, a.y, a.z, b.x, b.y, b.z);
  });
  std::vector<TPlace> summed;
  for (const TPlace& place : places) {
    // Being sorted, a place starts a new entry as soon as the last entry comes before it;
    // otherwise it is the same place and is merged.
    if (summed.empty() ||
        PlaceBefore(summed.back().x, summed.back().y, summed.back().z, place.x, place.y, place.z)) {
      summed.push_back(place);
      continue;
    }
    TPlace& into = summed.back();
    // The stable order keeps firstNamed at the earliest named record, while lastUnnamed is
    // overwritten by later ones. E.g. records 0 unnamed, 1 named, 2 unnamed and 3 named at one
    // place give firstNamed 1 and lastUnnamed 2.
    if (into.firstNamed < 0) into.firstNamed = place.firstNamed;
    if (place.lastUnnamed >= 0) into.lastUnnamed = place.lastUnnamed;
  }
  places.swap(summed);
}

const CCrossLinkReader::TPlace* CCrossLinkReader::Lookup(EIndex which, double x, double y, double z) const {
  const std::vector<TPlace>& places = m_index[which];
  // lower_bound gives the first entry not before the key. It matches only when the key is not
  // before it either, that is, when all three coordinates are equal.
  const auto found = std::lower_bound(
      places.begin(), places.end(), TPlace{x, y, z, -1, -1},
      [](const TPlace& a, const TPlace& b) { return PlaceBefore(a.x, a.y, a.z, b.x, b.y, b.z); });
  if (found == places.end() || PlaceBefore(x, y, z, found->x, found->y, found->z)) return nullptr;
  return &*found;
}

void CCrossLinkReader::ReadRecords(CBufferedFile& file, uint64_t length) {
  // One byte more than is read, so the text always ends in a zero; strnlen stops at the first zero
  // or at the bytes actually read.
  char head[kVersion1HeaderSize + 1] = {};
  size_t got = file.Read(head, 1, kVersion1HeaderSize);
  size_t textLength = strnlen(head, got);
  std::string text(head, textLength);
  bool version1 = text == kVersion1;
  uint64_t start = kVersion1HeaderSize;
  // A version 2 header is "FS", three hex digits of header payload and text holding kVersion2.
  // Records start at 5 plus that payload: the writer's "FS014…" gives 5 + 20 = 25.
  if (!version1) {
    int headerPayload = 0;
    if (text.size() <= 2 || text.compare(0, 2, "FS") != 0 || text.find(kVersion2) == std::string::npos ||
        text.size() < 5 || !ReadHexLength(text.c_str() + 2, headerPayload))
      return;
    start = 5 + static_cast<uint64_t>(headerPayload);
  }
  if (!file.Seek(start, CBufferedFile::SEEK_FROM_BEGIN)) return;
  for (;;) {
    // The stop flag is checked before each record, and records read so far are kept.
    if (CIEData::m_bStopProcess.load()) return;
    uint64_t pos = file.Tell();
    if (pos == UINT64_MAX || pos >= length) return;
    auto record = std::make_unique<TCrossLinkRecord>();
    bool skipped = false;
    bool ok = version1 ? ReadVersion1Record(file, *record) : ReadVersion2Record(file, *record, skipped);
    // A short or damaged record ends reading but keeps the earlier records.
    if (!ok) return;
    if (!skipped) m_records.push_back(std::move(record));
  }
}

bool CCrossLinkReader::ReadVersion1Record(CBufferedFile& file, TCrossLinkRecord& record) {
  int16_t heightFlag = 0;
  double z = 0.0;
  // Version 1 always stores a height after the head, 46 bytes per record in all; the height is
  // read even when the flag says there is none, and dropped then.
  if (!ReadStationHead(file, record, heightFlag) || !ReadBoundedDouble(file, z)) return false;
  if (heightFlag == 1)
    record.station.z = z;
  else
    record.heightDefined = false;
  return true;
}

bool CCrossLinkReader::ReadVersion2Record(CBufferedFile& file, TCrossLinkRecord& record, bool& skipped) {
  char head[5];
  int payload = 0;
  // Every version 2 record starts with two kind letters and three hex digits giving the length of
  // what follows.
  if (file.Read(head, 1, 5) != 5 || !ReadHexLength(head + 2, payload)) return false;
  if (head[0] == 'N' && head[1] == 'S') {
    char unused[2];
    double x = 0.0, y = 0.0;
    // An "NS" record has no name, flags or height, so it indexes as unnamed.
    if (file.Read(unused, 1, 2) != 2 || !ReadBoundedDouble(file, x) || !ReadBoundedDouble(file, y))
      return false;
    record.station.x = x;
    record.station.y = y;
    // The unit code is read only when the payload is 22, and hasUnitCode stays false even then, so
    // this record never enters INDEX_HEIGHT.
    if (payload == kNsPayloadWithUnitCode && !ReadValue(file, record.unitCode)) return false;
    return true;
  }
  if (head[0] == 'V' && head[1] == 'S') {
    int16_t heightFlag = 0;
    if (!ReadStationHead(file, record, heightFlag)) return false;
    if (heightFlag == 1) {
      double z = 0.0;
      if (!ReadBoundedDouble(file, z)) return false;
      record.station.z = z;
    } else {
      record.heightDefined = false;
    }
    // Only a payload of 50 carries a unit code and puts the record into the height index; the
    // writer uses 50 exactly when it writes a height.
    if (payload == kPayloadWithUnitCode) {
      if (!ReadValue(file, record.unitCode)) return false;
      record.hasUnitCode = true;
    }
    return true;
  }
  // A record of a kind this reader does not know is passed over whole, by its length.
  skipped = true;
  // The payload counts the bytes after the 5-byte head, so the seek lands on the next record.
  return file.Seek(static_cast<uint64_t>(payload), CBufferedFile::SEEK_FROM_CURRENT);
}

const TCrossLinkRecord* CCrossLinkReader::Find(double x, double y, double z, bool hasZ) const {
  // Records hold no NaN: a NaN position matches nothing.
  if (std::isnan(x) || std::isnan(y)) return nullptr;
  // Without Z every record of the place matches; with Z those without a unit code and those whose
  // height is Z.
  const TPlace* places[2] = {Lookup(hasZ ? INDEX_ANY_HEIGHT : INDEX_ALL, x, y, 0.0),
                             hasZ && !std::isnan(z) ? Lookup(INDEX_HEIGHT, x, y, z) : nullptr};
  // Where both lookups match, the earlier named record and the later unnamed one win. E.g.
  // firstNamed 4 and 2 give 2.
  int named = -1, unnamed = -1;
  for (const TPlace* place : places) {
    if (!place) continue;
    if (place->firstNamed >= 0 && (named < 0 || place->firstNamed < named)) named = place->firstNamed;
    unnamed = std::max(unnamed, place->lastUnnamed);
  }
  // A named record is preferred over any unnamed one.
  const int found = named >= 0 ? named : unnamed;
  return found >= 0 ? m_records[static_cast<size_t>(found)].get() : nullptr;
}

const TCrossLinkRecord* CCrossLinkReader::GetAt(int index) const {
  // Indexes outside 0 to GetCount() - 1 give null.
  return index >= 0 && index < GetCount() ? m_records[static_cast<size_t>(index)].get() : nullptr;
}

bool CCrossLinkWriter::Create(const CQelString& path) {
  // With "wbx" the open fails if the file already exists; writes go through a 64 KB buffer.
  if (!m_file.Open(qel_path::ToSystemPath(path).c_str(), "wbx", 64 * 1024)) return false;
  // "014" is hex for 20, the length of "CrossLinkFile_Ver2.0"; the trailing zero is not written.
  static const char kHeader[] = "FS014CrossLinkFile_Ver2.0";
  return m_file.Write(kHeader, 1, sizeof kHeader - 1) == sizeof kHeader - 1;
}

bool CCrossLinkWriter::WriteStation(const CIEStation& station, double shapeX, double shapeY, bool withHeight,
                                    double shapeZ, EDIST_UNITS jobUnits) {
  if (!m_file.IsOpen()) return false;
  // Sized for the longer record and zero-filled, so the name bytes after the text are zeros.
  unsigned char record[5 + kPayloadWithUnitCode] = {};
  const int payload = withHeight ? kPayloadWithUnitCode : kPayloadWithoutHeight;
  static const char kHexDigits[] = "0123456789abcdef";
  record[0] = 'V';
  record[1] = 'S';
  // The payload is written as three lowercase hex digits, most significant first: 50 gives "032"
  // and 38 gives "026".
  for (int i = 0; i < 3; ++i)
    record[2 + i] = static_cast<unsigned char>(kHexDigits[(payload >> (8 - 4 * i)) & 15]);
  unsigned char* body = record + 5;
  // Whole characters only: a name is cut before a character that would not fit in 18 bytes.
  TextToAnsi(station.GetName(), reinterpret_cast<char*>(body), kNameBytes);
  PutValue<int16_t>(body + 18, station.GetStationType() == 3 ? 0 : 1);
  PutValue<int16_t>(body + 20, withHeight ? 1 : 0);
  PutValue(body + 22, shapeX);
  PutValue(body + 30, shapeY);
  if (withHeight) {
    PutValue(body + 38, shapeZ);
    // The unit code fills bytes 46 to 49 and ends the 50-byte payload.
    PutValue(body + 46, JobUnitsToUnitCode(jobUnits));
  }
  // 43 bytes without height, 55 with it.
  const size_t bytes = static_cast<size_t>(5 + payload);
  return m_file.Write(record, 1, bytes) == bytes;
}

bool CCrossLinkWriter::Close() { return m_file.Close(); }
