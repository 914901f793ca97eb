/*
 * Reads and writes projection files, the one-line WKT text that names a coordinate system. Reading
 * takes the whole file, up to 64 KiB, as ANSI text. ParseWkt extracts the names and numbers with a
 * forward-only CWktScanner. The WKT names are then translated into host names through the UNITS,
 * DATUMS and PROJECTIONS sections of a CCsDictionary, and the catalog has to accept the result.
 * Writing first tries to copy a ready-made file from the catalog's folder. Failing that, it
 * composes the WKT from dictionary values and the catalog's ellipsoid and projection parameters,
 * with numbers shortened by FormatWktNumber. The overloads without a dictionary use the
 * process-wide one.
 */
#include "ProjectionFile.h"

#include <string>

#include "BufferedFile.h"
#include "CsDictionary.h"
#include "FileFuncs.h"
#include "IECoordinateSystemInfo.h"
#include "IEUtils.h"
#include "IIECoordinateSystemCatalog.h"
#include "ShapeText.h"
#include "qel_formats.h"

namespace {

// A projection file is one line; anything much longer is not one.
constexpr uint64_t kMaxFileSize = 64 * 1024;
// π/180, written as the angular unit factor of every composed geographic part.
constexpr double kDegreeFactor = 0.017453292519943295;

// The scan over the text: each element is looked for in what the previous one left.
class CWktScanner {
 public:
  // Only a reference to the text is kept, so the text must outlive the scanner, as it does inside
  // ParseWkt.
  explicit CWktScanner(const CQelString& text) : m_text(text) {}

  // keyword["value" ...: the text between the first two quotes of the rest. False when the
  // keyword does not occur in the rest or the value is empty.
  bool Quoted(const char16_t* keyword, CQelString& value) {
    value.Empty();
    if (m_text.Find(keyword, m_pos) < 0) return false;
    int open = m_text.Find('"', m_pos);
    if (open < 0) return false;
    int close = m_text.Find('"', open + 1);
    if (close < 0) return false;
    value = m_text.Mid(open + 1, close - open - 1);
    // The position moves past the closing quote, so the next element is sought after this one. In
    // PROJCS["A",GEOGCS["B", the first call gives A and the following call for GEOGCS gives B.
    m_pos = close + 1;
    return !value.IsEmpty();
  }

  // keyword["name",number]: the content between the first '[' of the rest and the next ']'.
  bool Bracketed(const char16_t* keyword, CQelString& name, double& number) {
    CQelString rest;
    // For PRIMEM["Greenwich",0.0] the name is Greenwich and the number 0.
    if (!Content(keyword, name, rest)) return false;
    number = Number(rest);
    return true;
  }

  bool Spheroid(CQelString& name, double& first, double& second) {
    CQelString rest;
    // SPHEROID["S",6378137.0,298.257223563] gives 6378137 as the first number and 298.257223563 as
    // the second: the rest is split at its first comma.
    if (!Content(u"SPHEROID", name, rest)) return false;
    int comma = rest.Find(',');
    if (comma < 0) return false;
    first = Number(rest.Left(comma));
    second = Number(rest.Mid(comma + 1));
    return true;
  }

  // Looks ahead without moving the position, so the PARAMETER loop can test before it consumes.
  bool Has(const char16_t* keyword) const { return m_text.Find(keyword, m_pos) >= 0; }

 private:
  // The content runs only to the next ']', so it never includes nested brackets. The name must be
  // quoted before the first comma of the content. The position moves past the ']' even when the
  // name then proves empty.
  bool Content(const char16_t* keyword, CQelString& name, CQelString& rest) {
    name.Empty();
    if (m_text.Find(keyword, m_pos) < 0) return false;
    int open = m_text.Find('[', m_pos);
    if (open < 0) return false;
    int close = m_text.Find(']', open + 1);
    if (close < 0) return false;
    CQelString content = m_text.Mid(open + 1, close - open - 1);
    m_pos = close + 1;
    int comma = content.Find(',');
    if (comma < 0) return false;
    CQelString first = content.Left(comma);
    int q1 = first.Find('"');
    int q2 = q1 < 0 ? -1 : first.Find('"', q1 + 1);
    if (q2 < 0) return false;
    name = first.Mid(q1 + 1, q2 - q1 - 1);
    rest = content.Mid(comma + 1);
    return !name.IsEmpty();
  }

  static double Number(CQelString text) {
    // Trimmed so that spaces around a number, as after a comma, do not come before it.
    text.Trim();
    double value = 0.0;
    ParseLeadingDouble(text, value);
    return value;
  }

  const CQelString& m_text;
  int m_pos = 0;
};

bool ParseGeographicPart(CWktScanner& scan, TWktCoordinateSystem& cs) {
  // Each element is taken after the previous one, so the UNIT found here is the angular unit that
  // follows PRIMEM. If any element is missing, the whole geographic part fails.
  return scan.Quoted(u"DATUM", cs.datumName) &&
         scan.Spheroid(cs.spheroidName, cs.spheroidNumbers[0], cs.spheroidNumbers[1]) &&
         scan.Bracketed(u"PRIMEM", cs.primeMeridianName, cs.primeMeridian) &&
         scan.Bracketed(u"UNIT", cs.angularUnitName, cs.angularUnitFactor);
}

bool ReadWholeFile(const CQelString& path, std::string& bytes) {
  CBufferedFile file;
  if (!file.Open(qel_path::ToSystemPath(path).c_str(), "rb", 16 * 1024)) return false;
  char buffer[4096];
  size_t n;
  // Read in 4 KiB pieces. Once more than 64 KiB has been gathered the file is refused, and an
  // empty file is refused as well.
  while ((n = file.Read(buffer, 1, sizeof buffer)) > 0) {
    bytes.append(buffer, n);
    if (bytes.size() > kMaxFileSize) return false;
  }
  return !bytes.empty();
}

EDIST_UNITS UnitOfKey(const CQelString& key) {
  // Keys are compared ignoring case. Any key other than the two feet units counts as meters.
  if (key.CompareNoCase(u"USFeet") == 0) return EDIST_UNITS::USFEET;
  if (key.CompareNoCase(u"IFeet") == 0) return EDIST_UNITS::IFEET;
  return EDIST_UNITS::METERS;
}

// Names of the parameters of a projection type, in the order the host gives their values.
const char16_t* ParameterName(const CQelString& typeCode, int index) {
  static const char16_t* const kTmerc[] = {u"Central_Meridian", u"Scale_Factor", u"Latitude_Of_Origin",
                                           u"False_Easting", u"False_Northing"};
  static const char16_t* const kStereo[] = {u"Latitude_Of_Origin", u"Longitude_Of_Origin", u"Scale_Factor",
                                            u"False_Easting", u"False_Northing"};
  static const char16_t* const kLambert[] = {u"Standard_Parallel_1", u"Standard_Parallel_2",
                                             u"Longitude_Of_Origin", u"Latitude_Of_Origin",
                                             u"False_Easting",       u"False_Northing"};
  static const char16_t* const kNzmg[] = {u"Latitude_Of_Origin", u"Longitude_Of_Origin", u"False_Easting",
                                          u"False_Northing"};
  struct TNames {
    const char16_t* code;
    const char16_t* const* names;
    int count;
  };
  // Type codes are compared with case, so "tmerc" has no names. STER and DSTER share one list.
  // ("LC", 2) gives Longitude_Of_Origin, while ("LC", 6) or an unknown type gives null.
  static const TNames kTypes[] = {{u"TMERC", kTmerc, 5},
                                  {u"STER", kStereo, 5},
                                  {u"DSTER", kStereo, 5},
                                  {u"LC", kLambert, 6},
                                  {u"NZMG", kNzmg, 4}};
  for (const TNames& type : kTypes)
    if (typeCode.Compare(type.code) == 0)
      return index >= 0 && index < type.count ? type.names[index] : nullptr;
  return nullptr;
}

bool CopyReadyMadeFile(const CCsDictionary& dictionary, const IIECoordinateSystemCatalog& catalog,
                       const CQelString& projection, EDIST_UNITS unit, const CQelString& path) {
  const CCsDictionary::TEntry* entry = dictionary.FindByKey(CCsDictionary::PROJECTIONS, projection);
  if (!entry) return false;
  CQelString name = entry->value;
  // The file name is the PROJECTIONS value with underscores turned into spaces. A value with
  // "__TPAD", such as A__TPAD, first becomes "A  TPAD" and is then set back to A_TPAD. Otherwise
  // an SPC83 system in US feet gets " (Feet)" appended.
  name.Replace('_', ' ');
  if (name.Find(u"  TPAD") >= 0)
    name.Replace(u"  TPAD", u"_TPAD");
  else if (projection.Find(u"SPC83") >= 0 && unit == EDIST_UNITS::USFEET)
    name += u" (Feet)";
  CQelString folder = catalog.GetProjectionFilesFolder();
  // With no folder configured, nothing is copied and the caller composes the file instead.
  if (folder.IsEmpty()) return false;
  return FileFuncsEx::CopyFromTo(folder + CQelString(u"/") + name + CQelString(u".prj"), path, 1);
}

}  // namespace

bool ParseWkt(const CQelString& text, TWktCoordinateSystem& cs) {
  // Reset first, so a failed parse leaves nothing from an earlier call.
  cs = TWktCoordinateSystem();
  CWktScanner scan(text);
  if (scan.Quoted(u"PROJCS", cs.csName)) {
    if (!scan.Quoted(u"GEOGCS", cs.geogcsName) || !ParseGeographicPart(scan, cs) ||
        !scan.Quoted(u"PROJECTION", cs.projectionName))
      return false;
    // Parameters are collected while any PARAMETER lies ahead. The UNIT after them is the linear
    // unit.
    while (scan.Has(u"PARAMETER")) {
      std::pair<CQelString, double> parameter;
      if (!scan.Bracketed(u"PARAMETER", parameter.first, parameter.second)) return false;
      cs.parameters.push_back(parameter);
    }
    return scan.Bracketed(u"UNIT", cs.linearUnitName, cs.linearUnitFactor);
  }
  // No projected system (or one without a name): the geographic one, from where the scan stands.
  if (!scan.Quoted(u"GEOGCS", cs.geogcsName) || !ParseGeographicPart(scan, cs)) return false;
  cs.geographic = true;
  // A geographic system goes by its GEOGCS name and uses its angular unit as its linear unit, with
  // factor 1.
  cs.csName = cs.geogcsName;
  cs.projectionName = u"Geographic";
  cs.linearUnitName = cs.angularUnitName;
  cs.linearUnitFactor = 1.0;
  return true;
}

CQelString FormatWktNumber(double x, int d) {
  CQelString text = qel_formats::DoubleToString(x, d);
  // Without decimals there is no fraction to trim: "100" stays "100".
  if (d <= 0) return text;
  int length = text.GetLength();
  // Trailing zeros, then a bare point, are dropped, keeping at least one character: 0.500000
  // becomes 0.5, and 2.000000 becomes 2.
  while (length > 1) {
    unsigned short last = text[length - 1];
    if (last == '0') {
      --length;
    } else {
      if (last == '.') --length;
      break;
    }
  }
  return text.Left(length);
}

bool ReadProjectionFile(const IIECoordinateSystemCatalog* catalog, const CQelString& path, EDIST_UNITS& unit,
                        int& kind, CQelString& datum, CQelString& projection) {
  // Uses the process-wide dictionary, which is loaded on the first call.
  return ReadProjectionFile(CCsDictionary::Get(), catalog, path, unit, kind, datum, projection);
}

bool ReadProjectionFile(const CCsDictionary& dictionary, const IIECoordinateSystemCatalog* catalog,
                        const CQelString& path, EDIST_UNITS& unit, int& kind, CQelString& datum,
                        CQelString& projection) {
  if (!catalog) return false;
  // A bare file name is a file of the working folder like any other.
  if (path.Find(u".prj") < 0) return false;
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) return false;
  TWktCoordinateSystem cs;
  // The file's bytes are decoded as ANSI text before parsing.
  if (!ParseWkt(AnsiBytesToText(bytes.data(), static_cast<int>(bytes.size())), cs)) return false;

  // The unit is found by the WKT unit name among the UNITS values. A geographic file therefore
  // reads only when UNITS holds a value for its angular unit name.
  const CCsDictionary::TEntry* unitEntry = dictionary.FindByValue(CCsDictionary::UNITS, cs.linearUnitName);
  if (!unitEntry) return false;
  unit = UnitOfKey(unitEntry->key);
  if (cs.datumName.IsEmpty()) return false;

  CQelString hostDatum;
  // The WKT datum name is looked up among DATUMS values, with the alias fallback of FindByValue. A
  // projected system with an unknown datum continues with an empty host datum, while a geographic
  // one fails.
  if (const CCsDictionary::TEntry* datumEntry = dictionary.FindByValue(CCsDictionary::DATUMS, cs.datumName)) {
    hostDatum = datumEntry->key;
    if (!catalog->AcceptDatum(hostDatum)) return false;
  } else if (cs.geographic) {
    return false;
  }
  if (cs.geographic) {
    // The host's name of the geographic system, when it has one, picks its ready-made file on
    // writing: a file composed from the datum alone could not name the system as files do.
    const CCsDictionary::TEntry* systemEntry = dictionary.FindByValue(CCsDictionary::PROJECTIONS, cs.csName);
    kind = qel_ie_cs_utils::CCoordinateSystemInfo::GEOGRAPHIC;
    datum = hostDatum;
    projection = systemEntry ? systemEntry->key : CQelString();
    return true;
  }
  if (cs.csName.IsEmpty()) return false;
  const CCsDictionary::TEntry* projectionEntry =
      dictionary.FindByValue(CCsDictionary::PROJECTIONS, cs.csName);
  // A projected name without a dictionary entry is passed on as the file spells it, and the
  // catalog decides whether it is known.
  CQelString hostProjection = projectionEntry ? projectionEntry->key : cs.csName;
  if (!catalog->AcceptProjection(hostDatum, hostProjection)) return false;
  kind = qel_ie_cs_utils::CCoordinateSystemInfo::PROJECTED;
  datum = hostDatum;
  projection = hostProjection;
  return true;
}

bool WriteProjectionFile(const IIECoordinateSystemCatalog* catalog, bool projected, const CQelString& datum,
                         const CQelString& projection, EDIST_UNITS unit, const CQelString& path) {
  return WriteProjectionFile(CCsDictionary::Get(), catalog, projected, datum, projection, unit, path);
}

bool WriteProjectionFile(const CCsDictionary& dictionary, const IIECoordinateSystemCatalog* catalog,
                         bool projected, const CQelString& datum, const CQelString& projection,
                         EDIST_UNITS unit, const CQelString& path) {
  if (!catalog) return false;
  // A ready-made copy takes precedence, so the composing below runs only when no PROJECTIONS
  // entry, folder or copy succeeds.
  if (CopyReadyMadeFile(dictionary, *catalog, projection, unit, path)) return true;

  const char16_t* unitKey = unit == EDIST_UNITS::METERS   ? u"Meters"
                            : unit == EDIST_UNITS::USFEET ? u"USFeet"
                            : unit == EDIST_UNITS::IFEET  ? u"IFeet"
                                                          : nullptr;
  // Any unit other than meters or the two feet units cannot be written.
  if (!unitKey) return false;
  const CCsDictionary::TEntry* unitEntry = dictionary.FindByKey(CCsDictionary::UNITS, unitKey);
  if (!unitEntry) return false;
  double unitFactor = 0.0;
  // The factor is the first extra value of the UNITS entry. It stays 0.0 when the entry has none.
  if (!unitEntry->extras.empty()) ParseLeadingDouble(unitEntry->extras[0], unitFactor);

  CQelString wktProjection;
  std::vector<std::pair<CQelString, double>> parameters;
  if (projected) {
    TProjectionParameters params;
    if (!catalog->GetProjectionParameters(projection, params)) return false;
    const CCsDictionary::TEntry* typeEntry =
        dictionary.FindByKey(CCsDictionary::PROJECTION_TYPE, params.typeCode);
    if (!typeEntry) return false;
    wktProjection = typeEntry->value;
    // The count is capped at MAX_PARAMETERS so the parameter arrays are never read past their end.
    int count = params.count < TProjectionParameters::MAX_PARAMETERS ? params.count
                                                                     : TProjectionParameters::MAX_PARAMETERS;
    for (int i = 0; i < count; ++i) {
      const char16_t* name = ParameterName(params.typeCode, i);
      if (!name) continue;
      // Linear parameters, such as false easting, are converted from meters into the file's unit.
      // Angular ones are written unchanged.
      double value = params.linear[i] ? IEUtils::FromMetersFactor(params.values[i], unit) : params.values[i];
      parameters.emplace_back(CQelString(name), value);
    }
  }

  const CCsDictionary::TEntry* datumEntry = dictionary.FindByKey(CCsDictionary::DATUMS, datum);
  if (!datumEntry) return false;
  CQelString ellipsoid;
  double number1 = 0.0, number2 = 0.0;
  // The ellipsoid name and both numbers come from the catalog. The name must then have a SPHEROIDS
  // entry for the WKT name.
  if (!catalog->GetDatumEllipsoid(datum, ellipsoid, number1, number2)) return false;
  const CCsDictionary::TEntry* spheroidEntry = dictionary.FindByKey(CCsDictionary::SPHEROIDS, ellipsoid);
  if (!spheroidEntry) return false;

  // Both the GCS name and the datum are the datum's WKT value, the prime meridian is always
  // Greenwich at 0, and the angular unit is always Degree.
  CQelString geographic = CQelString(u"GEOGCS[\"GCS_") + datumEntry->value + CQelString(u"\",DATUM[\"") +
                          datumEntry->value + CQelString(u"\",SPHEROID[\"") + spheroidEntry->value +
                          CQelString(u"\",") + FormatWktNumber(number1, 16) + CQelString(u",") +
                          FormatWktNumber(number2, 16) + CQelString(u"]],PRIMEM[\"Greenwich\",") +
                          FormatWktNumber(0.0, 6) + CQelString(u"],UNIT[\"Degree\",") +
                          FormatWktNumber(kDegreeFactor, 24) + CQelString(u"]]");
  CQelString text;
  if (!projected) {
    text = geographic;
  } else {
    // The PROJCS name is the host's projection name as given, not a dictionary value.
    text = CQelString(u"PROJCS[\"") + projection + CQelString(u"\",") + geographic +
           CQelString(u",PROJECTION[\"") + wktProjection + CQelString(u"\"],");
    for (const auto& parameter : parameters)
      text += CQelString(u"PARAMETER[\"") + parameter.first + CQelString(u"\",") +
              FormatWktNumber(parameter.second, 16) + CQelString(u"],");
    text += CQelString(u"UNIT[\"") + unitEntry->value + CQelString(u"\",") + FormatWktNumber(unitFactor, 20) +
            CQelString(u"]]");
  }

  std::string bytes;
  IEUtils::TStringA ansi;
  // The text is written as ANSI bytes, the same encoding that reading decodes.
  ansi.Add(text);
  CBufferedFile file;
  if (!file.Open(qel_path::ToSystemPath(path).c_str(), "wb", 16 * 1024)) return false;
  size_t n = static_cast<size_t>(ansi.length());
  // The file is closed even after a short write, and the result is false when either the write or
  // the close fails.
  bool ok = file.Write(ansi.data(), 1, n) == n;
  return file.Close() && ok;
}
