// make_geo_data: builds the exchange host's Geo folder from PROJ's EPSG database: the name
// dictionary of the shapefile plug-in, the host's coordinate-system catalogue and one ready-made
// projection file per system, holding the ESRI well-known text that PROJ gives for it.
//
//   make_geo_data FOLDER
//
// Every geographic 2-D and projected CRS of the EPSG authority is taken, current ones before
// deprecated ones and each group by code, unless PROJ cannot express it as ESRI text, its unit is
// not one that the shapefile plug-in reads (metre, US survey foot, international foot, degree), or
// a system taken before holds the same name, the same name in the file text or the same file.
// Names are compared without case, as the dictionary compares them.
#include <proj.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The units that the plug-in maps to a job unit, keyed as the dictionary keys them, with every
// name they carry in projection files (PROJ writes "US survey foot" where older files say
// "Foot_US"). The first name of each is the one a composed file gets.
struct TUnit {
  const char* key;
  const char* factor;
  std::vector<const char*> names;
};
const TUnit kUnits[] = {{"Meters", "1.0", {"Meter"}},
                        {"USFeet", "0.3048006096012192", {"Foot_US", "US survey foot"}},
                        {"IFeet", "0.3048", {"Foot"}},
                        {"Degrees", "1.0", {"Degree"}}};

// Projection types of the host's parameter lists and their names in projection files.
const char* const kProjectionTypes[][2] = {{"TMERC", "Transverse_Mercator"},
                                           {"LC", "Lambert_Conformal_Conic"},
                                           {"STER", "Stereographic"},
                                           {"DSTER", "Double_Stereographic"},
                                           {"NZMG", "New_Zealand_Map_Grid"}};

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The quoted name after the first "keyword[" at or after from; empty when there is none.
std::string QuotedAfter(const std::string& wkt, const char* keyword, size_t from = 0) {
  const std::string open = std::string(keyword) + "[\"";
  size_t start = wkt.find(open, from);
  if (start == std::string::npos) return std::string();
  start += open.size();
  size_t end = wkt.find('"', start);
  return end == std::string::npos ? std::string() : wkt.substr(start, end - start);
}

// The unit key of a unit name in a projection file; null for a unit the plug-in cannot read.
const char* UnitKey(const std::string& name) {
  for (const TUnit& unit : kUnits)
    for (const char* known : unit.names)
      if (Lower(name) == Lower(known)) return unit.key;
  return nullptr;
}

// Whether the text can stand in a line of the ini files: not empty, none of the characters that
// would end or split it, no start that makes a comment or a section, no placeholder of a numbered
// family.
bool FitsLine(const std::string& text, const char* forbidden) {
  return !text.empty() && text.find_first_of(std::string(forbidden) + "\r\n") == std::string::npos &&
         std::string("[#/;").find(text.front()) == std::string::npos &&
         text.find("##") == std::string::npos && text.find("$$") == std::string::npos;
}

// What one system contributes to the three outputs.
struct TSystem {
  std::string code;
  std::string name;
  bool projected = false;
  std::string wkt;
  std::string wktName;
  std::string datum;
  std::string wktDatum;
  std::string ellipsoid;
  std::string wktSpheroid;
  double semiMajorAxis = 0.0;
  double inverseFlattening = 0.0;
  std::string unitKey;
};

struct TCounts {
  int notEsri = 0;
  int unit = 0;
  int duplicate = 0;
  int badName = 0;
};

class CProj {
 public:
  // PROJ's own messages stay quiet: what it cannot express is counted instead.
  CProj() : m_ctx(proj_context_create()) { proj_log_level(m_ctx, PJ_LOG_NONE); }
  CProj(const CProj&) = delete;
  CProj& operator=(const CProj&) = delete;
  ~CProj() { proj_context_destroy(m_ctx); }
  PJ_CONTEXT* Context() const { return m_ctx; }

 private:
  PJ_CONTEXT* m_ctx;
};

// One PROJ object, destroyed with its scope.
class CObject {
 public:
  explicit CObject(PJ* object) : m_obj(object) {}
  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;
  ~CObject() { proj_destroy(m_obj); }
  PJ* Get() const { return m_obj; }
  std::string Name() const {
    const char* name = m_obj ? proj_get_name(m_obj) : nullptr;
    return name ? name : "";
  }

 private:
  PJ* m_obj;
};

// Counts a system left out for a cause; false, so that the caller can return it.
bool LeftOut(int& cause) {
  ++cause;
  return false;
}

// Fills the system from PROJ; false (with the cause counted) when it cannot be used.
bool Describe(PJ_CONTEXT* ctx, const PROJ_CRS_INFO& info, TSystem& system, TCounts& counts) {
  system.code = info.code;
  system.name = info.name;
  system.projected = info.type == PJ_TYPE_PROJECTED_CRS;
  CObject crs(proj_create_from_database(ctx, "EPSG", info.code, PJ_CATEGORY_CRS, 0, nullptr));
  const char* const options[] = {"MULTILINE=NO", nullptr};
  const char* wkt = crs.Get() ? proj_as_wkt(ctx, crs.Get(), PJ_WKT1_ESRI, options) : nullptr;
  CObject datum(crs.Get() ? proj_crs_get_datum_forced(ctx, crs.Get()) : nullptr);
  CObject ellipsoid(crs.Get() ? proj_get_ellipsoid(ctx, crs.Get()) : nullptr);
  double semiMinor = 0.0;
  int computed = 0;
  if (!wkt || !datum.Get() || !ellipsoid.Get() ||
      !proj_ellipsoid_get_parameters(ctx, ellipsoid.Get(), &system.semiMajorAxis, &semiMinor, &computed,
                                     &system.inverseFlattening))
    return LeftOut(counts.notEsri);
  system.wkt = wkt;
  system.wktName = QuotedAfter(system.wkt, system.projected ? "PROJCS" : "GEOGCS");
  system.wktDatum = QuotedAfter(system.wkt, "DATUM");
  system.wktSpheroid = QuotedAfter(system.wkt, "SPHEROID");
  system.datum = datum.Name();
  system.ellipsoid = ellipsoid.Name();

  // A projected system's unit is its last one and must be a length; a geographic system's is its
  // angular unit.
  const char* unitKey = UnitKey(QuotedAfter(system.wkt, "UNIT", system.wkt.rfind("UNIT[")));
  const bool angular = unitKey && std::string(unitKey) == "Degrees";
  if (!unitKey || angular == system.projected) return LeftOut(counts.unit);
  system.unitKey = unitKey;

  // Names become keys (before an '=') and values (split at commas) of the ini files. The plug-in
  // finds a ready-made file under the file's name with blanks for underscores, except for names
  // that its rules for a few state-plane files would change: none of those may occur.
  for (const std::string* key : {&system.name, &system.datum, &system.ellipsoid})
    if (!FitsLine(*key, "=")) return LeftOut(counts.badName);
  for (const std::string* value : {&system.wktName, &system.wktDatum, &system.wktSpheroid})
    if (!FitsLine(*value, ",\\")) return LeftOut(counts.badName);
  if (system.wktName.find("__TPAD") != std::string::npos || system.name.find("SPC83") != std::string::npos)
    return LeftOut(counts.badName);
  return true;
}

// The file name under which the plug-in looks for a system's ready-made file: the name in the
// file text with blanks for underscores. A '/' in it makes a subfolder, as the plug-in's path does.
std::string ReadyMadeName(const std::string& wktName) {
  std::string name = wktName;
  std::replace(name.begin(), name.end(), '_', ' ');
  return name;
}

std::string Number(double x) {
  std::ostringstream text;
  text.imbue(std::locale::classic());
  text.precision(17);
  text << x;
  return text.str();
}

bool WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file.flush());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_geo_data FOLDER\n");
    return 2;
  }
  const fs::path folder = argv[1];
  const fs::path prjFolder = folder / "prj";
  std::error_code error;
  fs::remove_all(prjFolder, error);
  fs::create_directories(prjFolder, error);
  if (error) {
    std::fprintf(stderr, "make_geo_data: cannot make %s: %s\n", prjFolder.c_str(), error.message().c_str());
    return 1;
  }

  CProj proj;
  PJ_CONTEXT* ctx = proj.Context();
  const PJ_TYPE types[] = {PJ_TYPE_GEOGRAPHIC_2D_CRS, PJ_TYPE_PROJECTED_CRS};
  PROJ_CRS_LIST_PARAMETERS* params = proj_get_crs_list_parameters_create();
  params->types = types;
  params->typesCount = 2;
  params->allow_deprecated = 1;
  int count = 0;
  PROJ_CRS_INFO** list = proj_get_crs_info_list_from_database(ctx, "EPSG", params, &count);
  proj_get_crs_list_parameters_destroy(params);
  if (!list || count == 0) {
    std::fprintf(stderr, "make_geo_data: PROJ's database lists no EPSG systems\n");
    proj_crs_info_list_destroy(list);
    return 1;
  }
  std::vector<const PROJ_CRS_INFO*> infos(list, list + count);
  std::stable_sort(infos.begin(), infos.end(), [](const PROJ_CRS_INFO* a, const PROJ_CRS_INFO* b) {
    if (a->deprecated != b->deprecated) return a->deprecated < b->deprecated;
    return std::atol(a->code) < std::atol(b->code);
  });

  TCounts counts;
  std::set<std::string> names, wktNames, fileNames;
  std::vector<TSystem> systems;
  // Each file datum name stands for one host datum (the first met); each ellipsoid has one name
  // in files.
  std::map<std::string, std::string> datumOfWktDatum;
  std::vector<std::pair<std::string, std::string>> datums, spheroids;
  std::map<std::string, std::pair<double, double>> ellipsoids;
  std::map<std::string, std::string> ellipsoidOfDatum;
  for (const PROJ_CRS_INFO* info : infos) {
    TSystem system;
    if (!Describe(ctx, *info, system, counts)) continue;
    const std::string fileName = Lower(ReadyMadeName(system.wktName));
    if (names.count(Lower(system.name)) || wktNames.count(Lower(system.wktName)) ||
        fileNames.count(fileName)) {
      ++counts.duplicate;
      continue;
    }
    auto known = datumOfWktDatum.find(system.wktDatum);
    if (known == datumOfWktDatum.end()) {
      // A datum name already standing for another file datum name: the system keeps to its own.
      bool taken = false;
      for (const auto& d : datums) taken = taken || Lower(d.first) == Lower(system.datum);
      if (taken) {
        ++counts.duplicate;
        continue;
      }
      known = datumOfWktDatum.emplace(system.wktDatum, system.datum).first;
      datums.emplace_back(system.datum, system.wktDatum);
      ellipsoidOfDatum[system.datum] = system.ellipsoid;
      if (!ellipsoids.count(system.ellipsoid)) {
        ellipsoids[system.ellipsoid] = {system.semiMajorAxis, system.inverseFlattening};
        spheroids.emplace_back(system.ellipsoid, system.wktSpheroid);
      }
    }
    system.datum = known->second;
    names.insert(Lower(system.name));
    wktNames.insert(Lower(system.wktName));
    fileNames.insert(fileName);
    systems.push_back(system);
  }
  proj_crs_info_list_destroy(list);

  const PJ_INFO release = proj_info();
  int projected = 0;
  for (const TSystem& system : systems) {
    const fs::path path = prjFolder / (ReadyMadeName(system.wktName) + ".prj");
    fs::create_directories(path.parent_path(), error);
    if (error || !WriteFile(path, system.wkt)) {
      std::fprintf(stderr, "make_geo_data: cannot write %s\n", path.c_str());
      return 1;
    }
    projected += system.projected;
  }

  std::ostringstream summary;
  summary << systems.size() << " systems (" << systems.size() - projected << " geographic, " << projected
          << " projected) of EPSG from PROJ " << release.version << "; left out: " << counts.notEsri
          << " without ESRI text or ellipsoid, " << counts.unit << " in other units, " << counts.duplicate
          << " with a name taken, " << counts.badName << " with names that the files cannot hold";

  std::ostringstream dictionary;
  dictionary << "; Name dictionary between the exchange host's coordinate systems and the names of\n"
                "; projection files, made by make_geo_data from PROJ's EPSG database: keys are EPSG\n"
                "; names, values the names of PROJ's ESRI text.\n; "
             << summary.str() << "\n\n[SPHEROIDS]\n";
  for (const auto& s : spheroids) dictionary << s.first << " = " << s.second << '\n';
  dictionary << "\n[DATUMS]\n";
  for (const auto& d : datums) dictionary << d.first << " = " << d.second << '\n';
  dictionary << "\n[PROJECTION_TYPE]\n";
  for (const auto& type : kProjectionTypes) dictionary << type[0] << " = " << type[1] << '\n';
  dictionary << "\n[UNITS]\n";
  for (const TUnit& unit : kUnits)
    for (const char* name : unit.names)
      dictionary << unit.key << " = " << name << ", " << unit.factor << '\n';
  dictionary << "\n; Geographic systems too: their files' GEOGCS names.\n[PROJECTIONS]\n";
  for (const TSystem& system : systems) dictionary << system.name << " = " << system.wktName << '\n';

  std::ostringstream catalogue;
  catalogue
      << "; Coordinate systems of the exchange host, made by make_geo_data from PROJ's EPSG\n"
         "; database.\n; ELLIPSOIDS: name = semi-major axis in metres, inverse flattening (0 for a sphere)\n"
         "; DATUMS: name = ellipsoid\n"
         "; SYSTEMS: name = EPSG code, GEOGRAPHIC or PROJECTED, unit (Meters, USFeet, IFeet,\n"
         ";   Degrees), datum\n\n[ELLIPSOIDS]\n";
  for (const auto& e : ellipsoids)
    catalogue << e.first << " = " << Number(e.second.first) << ", " << Number(e.second.second) << '\n';
  catalogue << "\n[DATUMS]\n";
  for (const auto& d : datums) catalogue << d.first << " = " << ellipsoidOfDatum[d.first] << '\n';
  catalogue << "\n[SYSTEMS]\n";
  for (const TSystem& system : systems)
    catalogue << system.name << " = " << system.code << ", "
              << (system.projected ? "PROJECTED" : "GEOGRAPHIC") << ", " << system.unitKey << ", "
              << system.datum << '\n';

  if (!WriteFile(folder / "dictionary.ini", dictionary.str()) ||
      !WriteFile(folder / "catalogue.ini", catalogue.str())) {
    std::fprintf(stderr, "make_geo_data: cannot write into %s\n", folder.c_str());
    return 1;
  }
  std::printf("make_geo_data: %s\n", summary.str().c_str());
  return 0;
}
