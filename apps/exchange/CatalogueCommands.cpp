/*
 * Implements the formats and types verbs, which list the exchange-format catalogue or its data
 * types as tab-separated text or as a JSON array. Each verb parses its options into a CCommandLine
 * and turns the filter options into a TRequest. Only then does it open the catalogue through
 * OpenCatalogue, so a usage error is thrown before any settings file is read or written. Formats
 * are chosen by the catalogue's data-type query or by CompareCommonData, then optionally by
 * plug-in availability. Types come from GetDataTypes with the same request. Both verbs print their
 * help and return 0 at once on -h or --help.
 */
#include "CatalogueCommands.h"

#include <iostream>
#include <nlohmann/json.hpp>

#include "CommandLine.h"
#include "FormatChoice.h"
#include "HostOptions.h"
#include "HostText.h"
#include "IECatalogue.h"
#include "IERounding.h"
#include "PluginProbe.h"

namespace {

using Json = nlohmann::ordered_json;
using IEKeywords::EMaskKind;

// Matches every direction in CompareCommonData: used when no --direction is given.
constexpr auto kAnyDirection = static_cast<CIECommonType::EDataDirections>(3);

// Printed unchanged by RunFormatsCommand on -h or --help; the columns it describes are the ones
// the text branch of RunFormatsCommand writes.
const char kFormatsHelp[] =
    "Usage: exchange formats [--settings FILE] [--type TYPE] [--direction import|export|both]\n"
    "                        [--config LIST] [--modes LIST] [--installed] [--json]\n"
    "\n"
    "Lists the exchange formats of the catalogue in catalogue order, one per line: index, GUID,\n"
    "direction, installed, title and name, separated by tabs. The installed column says whether the\n"
    "plug-in libraries of the format can be loaded: \"installed\" for every direction the format\n"
    "has, \"installed:Import\" or \"installed:Export\" for one of its two, \"missing\" for none.\n"
    "An installed plug-in that reads other files than its row says adds a note as a seventh\n"
    "column (DWG: it reads DXF drawings only).\n"
    "\n"
    "  --settings FILE   read the formats settings file FILE first (written when missing; an\n"
    "                    outdated one is kept as FILE.bak; one that cannot be used is refused)\n"
    "  --type TYPE       only formats offered for the data type TYPE (POINTS, LINES, STAKE_REPORTS, ...)\n"
    "  --direction DIR   only formats that can import, export or do both\n"
    "  --config LIST     only formats offered in every configuration of LIST\n"
    "                    (comma-separated: REGULAR, ONBOARD, JAPAN, CONTRACTOR)\n"
    "  --modes LIST      using modes that are enabled (EXPORT_IN_JAPAN, ONBOARD_WITH_SCANNING);\n"
    "                    formats that require another mode are left out when filtering\n"
    "  --installed       only formats whose plug-in is installed (for --direction, when given)\n"
    "  --json            print a JSON array of objects instead of text lines\n"
    "  -h, --help        show this help\n";

// Printed unchanged by RunTypesCommand on -h or --help.
const char kTypesHelp[] =
    "Usage: exchange types [--settings FILE] [--direction import|export|both] [--config LIST]\n"
    "                      [--modes LIST] [--json]\n"
    "\n"
    "Lists the data types offered for the request, one per line: type id, keyword, direction and\n"
    "name, separated by tabs. Data types that require a using mode are listed only when --modes\n"
    "enables it.\n"
    "\n"
    "  --settings FILE   read the formats settings file FILE first (written when missing; an\n"
    "                    outdated one is kept as FILE.bak; one that cannot be used is refused)\n"
    "  --direction DIR   only data types that can be imported, exported or both\n"
    "  --config LIST     only data types offered in every configuration of LIST\n"
    "                    (comma-separated: REGULAR, ONBOARD, JAPAN, CONTRACTOR)\n"
    "  --modes LIST      using modes that are enabled (EXPORT_IN_JAPAN, ONBOARD_WITH_SCANNING)\n"
    "  --json            print a JSON array of objects instead of text lines\n"
    "  -h, --help        show this help\n";

// RunFormatsCommand copies this list and appends --type and --installed, so the types verb refuses
// those two as unknown options. Only --help has a short form, -h.
const std::vector<TOptionSpec> kFilterOptions = {{"settings", true}, {"direction", true},
                                                 {"config", true},   {"modes", true},
                                                 {"json", false},    {"help", false, 'h'}};

// The request of the filtering options.
struct TRequest {
  // Stays kAnyDirection without --direction; IsInstalledFor then reaches its default case, where
  // either plug-in is enough.
  CIECommonType::EDataDirections direction = kAnyDirection;
  // Bit mask built by ParseKeywordList from --config; 0 when the option is absent, and likewise
  // for usingModes from --modes.
  TIEMask configurations = 0;
  TIEMask usingModes = 0;
  // Without any of the three, the formats verb (when no --type is given) lists every catalogue
  // entry instead of asking CompareCommonData, so default request values never hide a format.
  bool filtered = false;  // one of --direction, --config, --modes was given
};

TRequest ParseRequest(const CCommandLine& line) {
  TRequest request;
  if (line.Has("direction")) {
    const std::string text = line.Value("direction");
    // The words are compared exactly, so "Import" is refused with a CUsageError like any other
    // text.
    if (text == "import")
      request.direction = CIECommonType::DIRECTION_IMPORT;
    else if (text == "export")
      request.direction = CIECommonType::DIRECTION_EXPORT;
    else if (text == "both")
      request.direction = CIECommonType::DIRECTION_IMPORT_EXPORT;
    else
      throw CUsageError("option '--direction' takes import, export or both, not '" + text + "'");
  }
  request.configurations = ParseKeywordList(line, "config", IEKeywords::MASK_CONFIGURATIONS);
  request.usingModes = ParseKeywordList(line, "modes", IEKeywords::MASK_USING_MODES);
  request.filtered = line.Has("direction") || line.Has("config") || line.Has("modes");
  return request;
}

// Reads the settings file first when one is given, so that it decides what the catalogue holds.
const CIEFormatsData& OpenCatalogue(const CCommandLine& line) {
  // The settings option is applied before GetIEFormatsData is asked, so the catalogue returned
  // reflects that file.
  ReadSettingsOption(line);
  return GetIEFormatsData();
}

// Each keyword index v of the kind whose IEUtils::ToFlag(v) flag is set in mask is added in index
// order, so the array follows keyword order; an empty mask gives an empty array.
Json KeywordArray(TIEMask mask, EMaskKind kind) {
  Json array = Json::array();
  for (int v = 0; v < IEKeywords::GetKeywordCount(kind); ++v)
    if (mask & IEUtils::ToFlag(v)) array.push_back(ToUtf8(IEKeywords::GetKeyword(kind, v)));
  return array;
}

std::string DirectionOf(const CIECommonType& entry) {
  return ToUtf8(IEKeywords::GetDirectionKeyword(entry.GetDataDirections()));
}

// The installed column of the text listing.
std::string InstalledText(const CIEFormat& format) {
  // in and out tell whether the import and the export plug-in can be loaded; the first test asks
  // whether that matches exactly the directions the format can go.
  const bool in = IsInstalled(format, false), out = IsInstalled(format, true);
  // Example: an import-only format with its import plug-in present has in == CanGo(false) and out
  // == CanGo(true) == false, giving "installed"; a format that matches with neither plug-in gives
  // "missing".
  if (in == CanGo(format, false) && out == CanGo(format, true)) return in || out ? "installed" : "missing";
  // Availability differs from the format's directions here: with no plug-in it is "missing",
  // otherwise the present one is named, e.g. a two-way format with only its export plug-in gives
  // "installed:Export".
  if (!in && !out) return "missing";
  return in ? "installed:Import" : "installed:Export";
}

// What a format's installed plug-in reads other than its row says; empty when nothing.
std::string NoteOf(const CIEFormat& format) {
  // Needs both the DWG check and a loadable import plug-in, so the DWG format without its import
  // plug-in gets no note.
  return ReadsDxfDrawingsOnly(format) && IsInstalled(format, false)
             ? "reads DXF drawings only (.dxf); a .dwg drawing is refused"
             : std::string();
}

// The note as the last column of the text listing, after a tab; nothing without one.
std::string NoteText(const CIEFormat& format) {
  const std::string note = NoteOf(format);
  // The tab comes only with a note, so rows without one keep six columns.
  return note.empty() ? note : "\t" + note;
}

// --installed: the format's plug-in is there for the requested direction, or for either when none
// was requested.
bool IsInstalledFor(const CIEFormat& format, CIECommonType::EDataDirections direction) {
  const bool in = IsInstalled(format, false), out = IsInstalled(format, true);
  switch (direction) {
    case CIECommonType::DIRECTION_IMPORT:
      return in;
    case CIECommonType::DIRECTION_EXPORT:
      return out;
    // --direction both needs both plug-ins, while import and export above each need only their
    // own.
    case CIECommonType::DIRECTION_IMPORT_EXPORT:
      return in && out;
    // Reached with kAnyDirection when --direction is absent: either plug-in is enough.
    default:
      return in || out;
  }
}

// Keys keep insertion order because Json is ordered_json, so the printed field order is the order
// of these assignments.
Json FormatToJson(int index, const CIEFormat& format) {
  Json object;
  object["index"] = index;
  object["guid"] = ToUtf8(format.GetGUIDAsString());
  object["name"] = ToUtf8(format.GetName());
  object["title"] = ToUtf8(format.GetTitle());
  object["direction"] = DirectionOf(format);
  object["importLibrary"] = ToUtf8(format.GetDLLName(false));
  object["exportLibrary"] = ToUtf8(format.GetDLLName(true));
  // Unlike InstalledText, the JSON reports each plug-in as a separate boolean, without comparing
  // them with the format's directions.
  object["installed"] = Json{{"import", IsInstalled(format, false)}, {"export", IsInstalled(format, true)}};
  const std::string note = NoteOf(format);
  // An empty note becomes JSON null rather than an empty string.
  object["note"] = note.empty() ? Json() : Json(note);
  object["extension"] = ToUtf8(format.GetExtension(false));
  object["filterExtension"] = ToUtf8(format.GetFilterExtension());
  // Each pair gives an output key and a mask kind; CollectMask gathers the format's flags of that
  // kind and KeywordArray names them.
  static const std::pair<const char*, EMaskKind> kMasks[] = {
      {"configurations", IEKeywords::MASK_CONFIGURATIONS}, {"usingModes", IEKeywords::MASK_USING_MODES},
      {"dataTypes", IEKeywords::MASK_DATA_TYPES},          {"distanceUnits", IEKeywords::MASK_DISTANCE_UNITS},
      {"angleUnits", IEKeywords::MASK_ANGLE_UNITS},        {"parameters", IEKeywords::MASK_PARAMETERS}};
  for (const auto& mask : kMasks)
    object[mask.first] = KeywordArray(IEKeywords::CollectMask(format, mask.second), mask.second);
  return object;
}

// Indented by two spaces; an empty result prints "[]".
void PrintJson(const Json& json) { std::cout << json.dump(2) << '\n'; }

}  // namespace

// Every normal path returns 0; bad options leave as the CUsageError thrown by CCommandLine,
// ParseRequest or ParseKeyword.
int RunFormatsCommand(const std::vector<std::string>& args) {
  std::vector<TOptionSpec> specs = kFilterOptions;
  specs.push_back({"type", true});
  specs.push_back({"installed", false});
  const CCommandLine line(args, specs);
  if (line.Has("help")) {
    std::cout << kFormatsHelp;
    return 0;
  }
  const TRequest request = ParseRequest(line);
  // Stays -1 without --type, which selects the branch below that walks the whole catalogue.
  int type = -1;
  if (line.Has("type")) type = ParseKeyword("type", IEKeywords::MASK_DATA_TYPES, line.Value("type"));

  const CIEFormatsData& catalogue = OpenCatalogue(line);
  qel_templ::CQelArray<int> indices;
  // With --type the catalogue's own query chooses the formats, getting the request's direction and
  // masks even when they are the defaults.
  if (type >= 0) {
    catalogue.GetSupportedFormatsByDataType(indices, static_cast<EIEDataType>(type), request.direction,
                                            request.configurations, request.usingModes);
  } else {
    // The loop condition declares format and stops at the first index for which GetFormatByInd
    // returns null; without a filter every format up to there is kept.
    for (unsigned i = 0; const CIEFormat* format = catalogue.GetFormatByInd(i); ++i)
      if (!request.filtered ||
          format->CompareCommonData(request.direction, request.configurations, request.usingModes))
        indices.Add(static_cast<int>(i));
  }

  Json json = Json::array();
  for (int index : indices) {
    // Each index came from this catalogue, so the lookup is dereferenced without a null check.
    const CIEFormat& format = *catalogue.GetFormatByInd(static_cast<unsigned>(index));
    // --installed is applied after the catalogue filters and uses the requested direction; a
    // skipped format is left out of both output forms.
    if (line.Has("installed") && !IsInstalledFor(format, request.direction)) continue;
    // Text rows are printed as they are found, while JSON objects are collected and printed once
    // after the loop.
    if (line.Has("json"))
      json.push_back(FormatToJson(index, format));
    else
      std::cout << index << '\t' << ToUtf8(format.GetGUIDAsString()) << '\t' << DirectionOf(format) << '\t'
                << InstalledText(format) << '\t' << ToUtf8(format.GetTitle()) << '\t'
                << ToUtf8(format.GetName()) << NoteText(format) << '\n';
  }
  // Printed even when no format passed, giving "[]", whereas the text form prints nothing then.
  if (line.Has("json")) PrintJson(json);
  return 0;
}

int RunTypesCommand(const std::vector<std::string>& args) {
  const CCommandLine line(args, kFilterOptions);
  if (line.Has("help")) {
    std::cout << kTypesHelp;
    return 0;
  }
  const TRequest request = ParseRequest(line);
  const CIEFormatsData& catalogue = OpenCatalogue(line);
  qel_templ::CQelArray<const CIEDataType*> types;
  // The catalogue chooses and orders the data types; this function only prints them.
  catalogue.GetDataTypes(types, request.direction, request.configurations, request.usingModes);

  Json json = Json::array();
  for (const CIEDataType* type : types) {
    const int id = type->GetTypeID();
    // The type id serves as the index among the data-type keywords.
    const std::string keyword = ToUtf8(IEKeywords::GetKeyword(IEKeywords::MASK_DATA_TYPES, id));
    if (line.Has("json")) {
      Json object;
      object["id"] = id;
      object["keyword"] = keyword;
      object["name"] = ToUtf8(type->GetName());
      object["direction"] = DirectionOf(*type);
      // A data type's object carries only its configurations and using modes, not the units and
      // parameters a format lists.
      object["configurations"] = KeywordArray(IEKeywords::CollectMask(*type, IEKeywords::MASK_CONFIGURATIONS),
                                              IEKeywords::MASK_CONFIGURATIONS);
      object["usingModes"] = KeywordArray(IEKeywords::CollectMask(*type, IEKeywords::MASK_USING_MODES),
                                          IEKeywords::MASK_USING_MODES);
      json.push_back(object);
    } else {
      // Text row: id, keyword, direction and name, separated by tabs.
      std::cout << id << '\t' << keyword << '\t' << DirectionOf(*type) << '\t' << ToUtf8(type->GetName())
                << '\n';
    }
  }
  if (line.Has("json")) PrintJson(json);
  return 0;
}
