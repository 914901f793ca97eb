/*
 * Reads a sectioned catalogue.ini of ellipsoids, datums and coordinate systems into hash maps
 * keyed by the 16-bit text of their names, and answers catalogue queries from them. The content
 * lives in a CStore shared through shared_ptr by an object and all its copies. std::call_once
 * loads it on the first query from any thread. Datum queries go from datum to ellipsoid name to
 * that ellipsoid's two numbers, and system queries go by system name.
 * InstallCoordinateSystemCatalog only checks that the file opens before handing a new catalogue to
 * the settings.
 */
#include "CoordinateSystemCatalog.h"

#include <mutex>

#include "BufferedFile.h"
#include "IESettings.h"
#include "IEUtils.h"
#include "SystemPath.h"
#include "TextFile.h"
#include "qel_formats.h"

namespace {

// The key copies the string's 16-bit units exactly, so lookups distinguish case and inner spacing;
// only the trimming done while loading evens them out.
std::u16string Key(const CQelString& text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.c_str()),
                        static_cast<size_t>(text.GetLength()));
}

CQelString Text(const std::u16string& key) {
  return CQelString(reinterpret_cast<const unsigned short*>(key.c_str()), static_cast<int>(key.size()));
}

// The first field of text up to a comma, trimmed; the rest after the comma stays in text.
CQelString NextField(CQelString& text) {
  // Without a comma the whole text is the field and text becomes empty, so any later call gives an
  // empty field.
  int comma = text.Find(',');
  CQelString field = comma < 0 ? text : text.Left(comma);
  text = comma < 0 ? CQelString() : text.Mid(comma + 1);
  field.Trim();
  return field;
}

// The whole text must be consumed: "6378137.0" parses, while "6378137 m" or an empty field fails.
bool ParseNumber(const CQelString& text, double& value) {
  const unsigned short* end = nullptr;
  value = qel_formats::WideToDouble(text, &end);
  return !text.IsEmpty() && end && !*end;
}

}  // namespace

struct CCoordinateSystemCatalog::TContent {
  struct TEllipsoid {
    double semiMajorAxis = 0.0;
    double inverseFlattening = 0.0;
  };
  struct TSystem {
    int code = 0;
    bool projected = false;
    EDIST_UNITS unit = EDIST_UNITS::METERS;
    std::u16string datum;
  };

  // Set as soon as the file opens, even if none of its lines parse.
  bool loaded = false;
  std::unordered_map<std::u16string, TEllipsoid> ellipsoids;
  std::unordered_map<std::u16string, std::u16string> datums;
  std::unordered_map<std::u16string, TSystem> systems;

  // Lines that do not parse are left out.
  void Load(const CQelString& path) {
    CTextFile file(16 * 1024);
    if (!file.OpenRead(path)) return;
    loaded = true;
    CQelString line, section;
    while (file.ReadLine(line)) {
      line.Trim();
      // Blank lines and lines starting with ';' are skipped.
      if (line.IsEmpty() || line[0] == ';') continue;
      if (line[0] == '[') {
        // The header's first and last characters are dropped, so "[DATUMS]" gives DATUMS; lines
        // before a known section, or in any other section, are ignored.
        section = line.Mid(1, line.GetLength() - 2);
        continue;
      }
      int equals = line.Find('=');
      // Lines without '=' are skipped.
      if (equals < 0) continue;
      CQelString name = line.Left(equals);
      name.Trim();
      CQelString rest = line.Mid(equals + 1);
      rest.Trim();
      if (section.Compare(u"ELLIPSOIDS") == 0) {
        TEllipsoid e;
        // An ellipsoid line needs two numbers, semi-major axis then inverse flattening; if either
        // fails to parse the line is dropped.
        if (ParseNumber(NextField(rest), e.semiMajorAxis) &&
            ParseNumber(NextField(rest), e.inverseFlattening))
          ellipsoids[Key(name)] = e;
      } else if (section.Compare(u"DATUMS") == 0) {
        // The datum maps to the whole rest of the line as its ellipsoid name, unchecked here;
        // GetDatumEllipsoid fails later when no such ellipsoid exists. A repeated name keeps its
        // last line.
        datums[Key(name)] = Key(rest);
      } else if (section.Compare(u"SYSTEMS") == 0) {
        AddSystem(name, rest);
      }
    }
  }

  // "code, GEOGRAPHIC|PROJECTED, unit key, datum"; the datum is the rest of the line.
  void AddSystem(const CQelString& name, CQelString rest) {
    TSystem system;
    const CQelString code = NextField(rest);
    const CQelString kind = NextField(rest);
    const CQelString unit = NextField(rest);
    rest.Trim();
    const unsigned short* end = nullptr;
    system.code = static_cast<int>(qel_formats::WideToLong(code, &end));
    // Example: "1234, PROJECTED, USFeet, D" gives code 1234, projected, US feet and datum D. A
    // code with trailing characters, or a line without a datum, is dropped, so no stored system
    // has an empty datum.
    if (code.IsEmpty() || !end || *end || rest.IsEmpty()) return;
    // Any kind other than PROJECTED, a misspelt one included, is stored as not projected.
    system.projected = kind.Compare(u"PROJECTED") == 0;
    // Any unit key other than these two keeps the default of metres.
    if (unit.Compare(u"USFeet") == 0)
      system.unit = EDIST_UNITS::USFEET;
    else if (unit.Compare(u"IFeet") == 0)
      system.unit = EDIST_UNITS::IFEET;
    system.datum = Key(rest);
    systems[Key(name)] = system;
  }
};

// The content and where it comes from, read once whichever copy asks first and whichever thread
// it asks on.
class CCoordinateSystemCatalog::CStore {
 public:
  explicit CStore(const CQelString& folder) : m_strFolder(folder) {}
  const TContent& Get() {
    // The lambda runs once per store; later callers, on any thread, wait for it and then share the
    // result.
    std::call_once(m_once, [this] { m_content.Load(m_strFolder + CQelString(u"/catalogue.ini")); });
    return m_content;
  }
  const CQelString& Folder() const { return m_strFolder; }

 private:
  const CQelString m_strFolder;
  std::once_flag m_once;
  TContent m_content;
};

CCoordinateSystemCatalog::CCoordinateSystemCatalog(const CQelString& geoFolder)
    : m_pStore(std::make_shared<CStore>(geoFolder)) {}

const CCoordinateSystemCatalog::TContent& CCoordinateSystemCatalog::Content() const {
  return m_pStore->Get();
}

// The copy shares the store, so a clone never reads the file again.
IIECoordinateSystemCatalog* CCoordinateSystemCatalog::clone() const {
  return new CCoordinateSystemCatalog(*this);
}

// Both links must exist, the datum and then its ellipsoid; the outputs are written only on
// success.
bool CCoordinateSystemCatalog::GetDatumEllipsoid(const CQelString& datum, CQelString& ellipsoid,
                                                 double& number1, double& number2) const {
  const TContent& content = Content();
  auto d = content.datums.find(Key(datum));
  if (d == content.datums.end()) return false;
  auto e = content.ellipsoids.find(d->second);
  if (e == content.ellipsoids.end()) return false;
  ellipsoid = Text(d->second);
  number1 = e->second.semiMajorAxis;
  number2 = e->second.inverseFlattening;
  return true;
}

bool CCoordinateSystemCatalog::GetProjectionParameters(const CQelString&, TProjectionParameters&) const {
  return false;
}

bool CCoordinateSystemCatalog::AcceptDatum(const CQelString& datum) const {
  return Content().datums.count(Key(datum)) != 0;
}

bool CCoordinateSystemCatalog::AcceptProjection(const CQelString& datum, const CQelString& projection) const {
  const TContent& content = Content();
  auto s = content.systems.find(Key(projection));
  // An empty datum never matches, since AddSystem drops systems without one.
  return s != content.systems.end() && s->second.projected && s->second.datum == Key(datum);
}

bool CCoordinateSystemCatalog::GetEpsgCode(const CQelString& projection, int& code) const {
  const TContent& content = Content();
  auto s = content.systems.find(Key(projection));
  if (s == content.systems.end()) return false;
  code = s->second.code;
  return true;
}

CQelString CCoordinateSystemCatalog::GetProjectionFilesFolder() const {
  return m_pStore->Folder() + CQelString(u"/prj");
}

bool CCoordinateSystemCatalog::GetLinearUnit(const CQelString& projection, EDIST_UNITS& unit) const {
  const TContent& content = Content();
  auto s = content.systems.find(Key(projection));
  // Geographic systems have no linear unit and return false like unknown names.
  if (s == content.systems.end() || !s->second.projected) return false;
  unit = s->second.unit;
  return true;
}

// Asking this loads the file if no query has done so yet.
bool CCoordinateSystemCatalog::IsLoaded() const { return Content().loaded; }

bool InstallCoordinateSystemCatalog(TIESettings& settings) {
  const CQelString geo = IEUtils::GetRootDir() + CQelString(u"/Geo");
  // Only whether the file can be opened: reading it waits for the first question.
  CBufferedFile probe;
  // Only checks that the file opens; the catalogue reads it at its first query.
  if (!probe.Open(qel_path::ToSystemPath(geo + CQelString(u"/catalogue.ini")).c_str(), "rb", 16))
    return false;
  CCoordinateSystemCatalog* catalog = new CCoordinateSystemCatalog(geo);
  // The class's operator new is noexcept and returns dlmalloc's result, so the new-expression can
  // yield null.
  if (!catalog) return false;
  // The previous catalogue is deleted only once the new one exists, so on failure the settings
  // keep theirs.
  delete settings.m_pCoordSystemCatalog;
  settings.m_pCoordSystemCatalog = catalog;
  return true;
}
