#include "JobCommands.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Console.h"
#include "CoordinateSystemCatalog.h"
#include "DrawingPreparation.h"
#include "FileFuncs.h"
#include "FormatChoice.h"
#include "HostMessageBox.h"
#include "HostOptions.h"
#include "HostText.h"
#include "IECatalogue.h"
#include "IEFramework.h"
#include "IEModel.h"
#include "IERoads.h"
#include "JobHost.h"
#include "JsonWriter.h"
#include "ModelReport.h"
#include "OutputFolders.h"
#include "PluginProbe.h"
#include "ResultText.h"
#include "ShapeSchema.h"
#include "TypeSelection.h"

namespace {

const char kConvertHelp[] =
    "Usage: exchange convert INPUT OUTPUT [--from FMT] [--to FMT] [--types LIST]\n"
    "                        [--input-units UNIT] [--job-units UNIT] [--overwrite] [--code-desc]\n"
    "                        [--chord-tolerance METRES] [--split-by-layer] [--same-thread]\n"
    "                        [--settings FILE] [-q|--quiet]\n"
    "\n"
    "Imports INPUT and exports what was read to OUTPUT, both through the format plug-ins.\n"
    "A format that writes several files (SHP: a set per dataset, DBF: a table per code, a format\n"
    "of road parts alone: a file per part, named after it) takes a folder as OUTPUT, made when\n"
    "missing; an OUTPUT with the format's extension (out.shp) is the one set, and data that forms\n"
    "several sets, or a set named otherwise, then stops the command before anything is written.\n"
    "A failed or stopped export removes the folders made for it.\n"
    "\n"
    "  --from FMT           format of INPUT: catalogue index, GUID (braces optional) or title\n"
    "                       (SHP, DBF, DWG, ...); by default the one format that imports INPUT's\n"
    "                       extension\n"
    "  --to FMT             format of OUTPUT, likewise among the formats that export; by default\n"
    "                       INPUT's format when OUTPUT ends with '/' or is a folder\n"
    "  --types LIST         data types to exchange (POINTS,LINES,AREAS,...); default: those of the\n"
    "                       input format; points, lines, areas and surfaces of other types are\n"
    "                       left out with a warning, and a type that a format does not carry is\n"
    "                       warned of\n"
    "  --input-units UNIT   INPUT's coordinates are in UNIT (m, mm, cm, km, ft, usft, in, mi, yd or a\n"
    "                       keyword: METERS, USFEET, IFEET, ...), whatever its .prj says; by default\n"
    "                       the .prj's unit, else the job unit\n"
    "                       (--units is an older name of this option)\n"
    "  --job-units UNIT     the unit OUTPUT is written in; by default the unit of INPUT's coordinate\n"
    "                       system, else METERS (a unit other than the system's writes no .prj);\n"
    "                       INPUT is read in it when it has no .prj unit\n"
    "  --overwrite          overwrite existing output files without asking; without it, and without\n"
    "                       a terminal to ask on, an existing file is an error\n"
    "  --code-desc          write a code description column where the format can, also when INPUT\n"
    "                       has none (the descriptions INPUT has are always written)\n"
    "  --chord-tolerance M  arcs and bulged segments are written as polylines that stray from them\n"
    "                       by at most M metres (default 0.01); 0 keeps them as they are, for an\n"
    "                       OUTPUT format that holds arcs (drawings); for one that cannot (SHP), 0\n"
    "                       is refused with the smallest tolerance that makes a difference\n"
    "  --split-by-layer     objects without a code take their layer's name as code, so that a\n"
    "                       format that writes a set per code writes one per layer\n"
    "  --same-thread        run the jobs on this thread instead of worker threads\n"
    "  --settings FILE      read the formats settings file FILE first (written when missing;\n"
    "                       an outdated one is kept as FILE.bak; one that cannot be used is refused)\n"
    "  -q, --quiet          no progress display\n"
    "  -h, --help           show this help\n";

const char kInfoHelp[] =
    "Usage: exchange info INPUT|FOLDER [--from FMT] [--types LIST] [--input-units UNIT]\n"
    "                     [--job-units UNIT] [--settings FILE] [--json [--objects]]\n"
    "\n"
    "Imports INPUT and summarises what was read: file, format, result, coordinate system, distance\n"
    "units, extent, objects per kind, codes with their attributes, layers, road templates and\n"
    "alignment parts, and datasets with their roads. For a FOLDER, each file set in it that an\n"
    "installed format reads is summarised on a line.\n"
    "\n"
    "  --from FMT           format of INPUT: catalogue index, GUID (braces optional) or title;\n"
    "                       by default by extension; in a FOLDER, the sets of this format\n"
    "  --types LIST         data types to import; default: those of the format; points, lines,\n"
    "                       areas and surfaces of other types are left out with a warning\n"
    "  --input-units UNIT   INPUT's coordinates are in UNIT, whatever its .prj says; by default the\n"
    "                       .prj's unit, else the job unit (--units is an older name)\n"
    "  --job-units UNIT     the unit of the job, in which distances are shown; default METERS\n"
    "  --settings FILE      read the formats settings file FILE first (written when missing;\n"
    "                       an outdated one is kept as FILE.bak; one that cannot be used is refused)\n"
    "  --json               print the summary as JSON\n"
    "  --objects            with --json: every object too, one per line (north, east, height,\n"
    "                       typed attribute values)\n"
    "  -h, --help           show this help\n";

// The options that read INPUT, shared by convert and info.
const std::vector<TOptionSpec> kImportOptions = {
    {"from", true},      {"types", true},    {"input-units", true}, {"units", true, 0, "input-units"},
    {"job-units", true}, {"settings", true}, {"help", false, 'h'}};

// Warns of the data types of --types that the format does not carry, by the catalogue: the job
// asks for them in vain, and when the format carries none of them it asks for nothing it has.
void WarnOfTypesNotCarried(TIEMask types, const CIEFormat& format, bool exporting) {
  std::string missing;
  bool someCarried = false;
  for (int type = 0; type < EIEDataType_COUNT; ++type) {
    if (!(types & IEUtils::ToFlag(type))) continue;
    if (format.IsDataTypeSupported(static_cast<EIEDataType>(type))) {
      someCarried = true;
    } else {
      missing += (missing.empty() ? "" : ",") +
                 ToUtf8(CQelString(IEKeywords::GetKeyword(IEKeywords::MASK_DATA_TYPES, type)));
    }
  }
  if (missing.empty()) return;
  const char* way = exporting ? "write" : "read";
  if (someCarried)
    std::cerr << "warning: --types: " << DescribeFormat(format) << " cannot " << way << ' ' << missing
              << '\n';
  else
    std::cerr << "warning: --types " << missing << " selects nothing that " << DescribeFormat(format)
              << " can " << way << '\n';
}

// --chord-tolerance in metres: a number not below 0.
double ChordToleranceOption(const CCommandLine& line) {
  if (!line.Has("chord-tolerance")) return kDefaultChordTolerance;
  const std::string text = line.Value("chord-tolerance");
  double metres = 0.0;
  const auto parsed = std::from_chars(text.data(), text.data() + text.size(), metres);
  if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size() || !(metres >= 0.0) ||
      !std::isfinite(metres))
    throw CUsageError("option '--chord-tolerance' takes metres, a number not below 0, not '" + text + "'");
  return metres;
}

// Fills the job settings and job info that the options ask for, for an import in the format.
void PrepareJob(const CCommandLine& line, const CIEFormat& from, TIESettings& settings, TIEJobInfo& jobInfo) {
  if (line.Has("types")) {
    settings.m_nDataTypes = ParseKeywordList(line, "types", IEKeywords::MASK_DATA_TYPES);
    WarnOfTypesNotCarried(settings.m_nDataTypes, from, false);
  } else {
    SetDataTypesOf(&from, settings);
  }
  if (line.Has("input-units")) settings.m_eDistUnits = ParseDistanceUnit("input-units", line.Value("input-units"));
  jobInfo.SetDistUnits(line.Has("job-units") ? ParseDistanceUnit("job-units", line.Value("job-units"))
                                             : EDIST_UNITS::METERS);
  settings.m_bFlags7[TIESettings::FLAG_WRITE_CODE_DESCRIPTION] = line.Has("code-desc");
  // Without the catalogue beside the program, projection files are neither read nor written.
  InstallCoordinateSystemCatalog(settings);
}

// The format of INPUT, after the formats settings file was read; its plug-in is installed.
const CIEFormat* ChooseInputFormat(const CCommandLine& line, const std::string& input) {
  const CIEFormat* from = ChooseFormat("from", line.Value("from"), input, false);
  RequireInstalled(*from, input, false);
  return from;
}

// "-" stands for standard input or output elsewhere; no format here reads or writes a stream.
void RefuseStream(const char* role, const std::string& path) {
  if (path == "-")
    throw CUsageError(std::string(role) + " '-' (standard input or output) is not supported: no format reads " +
                      "or writes a stream; give a file name");
}

// A missing INPUT is named on one line rather than passed to an import that can only fail. A
// road format may be given the base name that the files of a road share.
void RequireInputExists(const std::string& input) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (fs::exists(input, error)) return;
  const fs::path path(input);
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (it->path().stem() == path.filename()) return;
  throw CRunError(input + ": no such file or folder");
}

// One line on stderr for a failed job; true when the job succeeded.
bool Report(bool exporting, const std::string& file, EIEResult result) {
  if (result > 0) return true;
  std::cerr << "error: " << FailureText(exporting, file, result) << '\n';
  return false;
}

// Says which existing files an export did not replace: without a terminal to ask on nobody could
// agree, so each is an error; a file the user chose to keep is an error only when the export
// failed. The failed export's result goes on the first line; cause, when given, says why a
// failed export wrote nothing instead of its result. True when the export succeeded and
// nothing was kept without asking.
bool ReportExport(const std::string& output, EIEResult result, CKeptFiles& kept, const std::string& cause) {
  const bool succeeded = result > 0;
  bool errors = false;
  for (const CKeptFiles::TKept& file : kept.Take()) {
    if (file.asked && succeeded) continue;
    std::cerr << "error: " << file.file << " exists; "
              << (file.asked ? "kept as you answered" : "use --overwrite to replace it");
    if (!succeeded && !errors)
      std::cerr << " (" << ResultName(result) << ", " << static_cast<int>(result) << ")";
    std::cerr << '\n';
    errors = true;
  }
  if (!succeeded && !errors && !cause.empty())
    std::cerr << "error: " << cause << '\n';
  else if (!succeeded && !errors)
    Report(true, output, result);
  return succeeded && !errors;
}

}  // namespace

namespace {

bool EndsWithSeparator(const std::string& path) {
  return !path.empty() && (path.back() == '/' || path.back() == '\\');
}

bool IsExistingFolder(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

// True when path ends with the extension (".ext"), in any letter case.
bool HasExtension(const std::string& path, const CQelString& extension) {
  const CQelString name = FromUtf8(path);
  return !extension.IsEmpty() && name.GetLength() > extension.GetLength() &&
         name.Right(extension.GetLength()).CompareNoCase(extension) == 0;
}

// True when path ends with ".ext" of the format's extension, in any letter case.
bool HasExtensionOf(const std::string& path, const CIEFormat& format) {
  return HasExtension(path, format.GetExtension(true));
}

// The format of OUTPUT: --to, else the input's format for a folder, else by OUTPUT's extension.
const CIEFormat* ChooseOutputFormat(const CCommandLine& line, const std::string& output,
                                    const CIEFormat& from) {
  if (!line.Has("to") && (EndsWithSeparator(output) || IsExistingFolder(output))) {
    if (!CanGo(from, true))
      throw CUsageError(DescribeFormat(from) + " cannot export; name the format of the folder '" + output +
                        "' with --to");
    return &from;
  }
  return ChooseFormat("to", line.Value("to"), output, true);
}

// The format with its multi-file parameter taken away: its exporter writes the one file set that
// the job names, instead of one set per dataset or code in a folder.
std::unique_ptr<CIEFormat> AsOneSet(const CIEFormat& format) {
  using IEKeywords::CollectMask;
  return std::unique_ptr<CIEFormat>(new CIEFormat(
      format.GetGUID(), format.GetName(), format.GetDataDirections(), format.GetDLLName(true),
      format.GetDLLName(false), format.GetTitle(), format.GetExtension(false), format.GetFilterExtension(),
      CollectMask(format, IEKeywords::MASK_CONFIGURATIONS), CollectMask(format, IEKeywords::MASK_USING_MODES),
      CollectMask(format, IEKeywords::MASK_DATA_TYPES), CollectMask(format, IEKeywords::MASK_DISTANCE_UNITS),
      CollectMask(format, IEKeywords::MASK_ANGLE_UNITS),
      CollectMask(format, IEKeywords::MASK_PARAMETERS) & ~IEUtils::ToFlag(CIEFormat::MULTIPLE_FILES_EXP)));
}

// The file sets that an export in folder mode would write, by name: one per dataset once the
// datasets are split by codes (done here, as the export would), or one per code of a code
// library. With one dataset, that dataset becomes the current one.
std::vector<std::string> SplitIntoSets(CIEData& data, std::vector<std::string>& codes) {
  std::vector<std::string> sets;
  if (data.SplitDatasetsByCodes(true)) {
    int only = -1;
    for (int d = 0; d < data.GetNumberOfDatasets(); ++d) {
      const CIEDataset* dataset = data.GetDatasetAt(d);
      if (!dataset || dataset->GetNumberOfElements(-1, IIEStateInterface::STATE_ANY, false, false) == 0)
        continue;
      sets.push_back(ToUtf8(dataset->GetName()));
      only = d;
    }
    if (sets.size() == 1) data.SetCurDataset(only);
  } else if (data.GetSettings().HasDataType(CODES) && data.GetIEDataDictionary()) {
    const CIEDataDictionary& dictionary = *data.GetIEDataDictionary();
    dictionary.Reset();
    while (const CIECodeDescription* code = dictionary.GetNextCodeDescription()) {
      sets.push_back(ToUtf8(code->GetName()));
      codes.push_back(sets.back());
    }
  }
  return sets;
}

// Throws a usage error when an export in folder mode would write several files, named by names,
// where OUTPUT names one: what is a set of files (or one file) of the format.
void RequireOneName(const std::vector<std::string>& names, const std::string& output,
                    const std::string& what) {
  if (names.size() <= 1) return;
  std::string list;
  for (size_t i = 0; i < names.size() && i < 5; ++i) list += (i ? ", " : "") + names[i];
  if (names.size() > 5) list += ", ...";
  throw CUsageError("'" + output + "' names one " + what + ", but the data forms " +
                    std::to_string(names.size()) + " (" + list + "); give a folder as OUTPUT to write one " +
                    what + " each");
}

// Throws a usage error when the exporter, which names its file after what it holds (a code's
// table, a road part's file), would write the one file under another name than OUTPUT's.
void RequireNamedAsOutput(const std::string& name, const std::string& output, const std::string& file,
                          const std::string& holder) {
  const std::filesystem::path path(output);
  if (path.stem().string() == name) return;
  throw CUsageError("the format names each " + file + " after its " + holder + ": the " + holder + " '" +
                    name + "' is written as '" + (path.parent_path() / name).string() +
                    path.extension().string() + "'; give that name or a folder as OUTPUT");
}

// Checks, before anything is written, that the data forms the one file set that OUTPUT names.
// Throws a usage error naming the sets when it forms several, or when the one set is a code whose
// file the exporter names after the code and not after OUTPUT.
void RequireOneSet(CIEData& data, const std::string& output) {
  std::vector<std::string> codes;
  const std::vector<std::string> sets = SplitIntoSets(data, codes);
  RequireOneName(sets, output, "file set");
  if (codes.size() == 1) RequireNamedAsOutput(codes[0], output, "table", "code");
}

// True for a format that exchanges road parts alone (horizontal alignments, vertical alignments or
// cross sections) and whose catalogue entry lacks MULTIPLE_FILES_EXP: the rows of one part of the
// road formats kept in three files, whose exporter writes one file per part, named after it, into
// the folder it is given.
bool WritesRoadPartsIntoFolder(const CIEFormat& format) {
  if (format.IsParameterSupported(CIEFormat::MULTIPLE_FILES_EXP)) return false;
  bool parts = false;
  for (int type = 0; type < EIEDataType_COUNT; ++type) {
    if (!format.IsDataTypeSupported(static_cast<EIEDataType>(type))) continue;
    if (type != H_ALIGNMENTS && type != V_ALIGNMENTS && type != X_SECTIONS) return false;
    parts = true;
  }
  return parts;
}

// Checks, before anything is written, that an export of road parts alone writes the one file that
// OUTPUT names: the data holds at most one part of the type written, named as OUTPUT is.
void RequireOneRoadPart(const CIEData& data, const std::string& output) {
  const int type = IIEMultipleFilesRoadExporter::PartTypeWrittenAlone(data.GetSettings());
  const CIEAlignmentPartsDictionary* parts = data.GetIEAlignmentPartsDictionary();
  if (type < 0 || !parts) return;
  std::vector<std::string> names;
  const auto partType = static_cast<IIEAlignmentPart::EIEAlignmentPartType>(type);
  for (int i = 0; i < parts->GetNumberOfElements(partType); ++i)
    if (const IIEAlignmentPart* part = parts->GetAlignmentPartAt(partType, i))
      names.push_back(ToUtf8(part->GetName()));
  RequireOneName(names, output, "file");
  if (names.size() == 1) RequireNamedAsOutput(names[0], output, "file", "part");
}

namespace fs = std::filesystem;

// The files of INPUT's set, by their real paths: INPUT, the files beside it of its name with any
// extension, and the folder of that name, where a set keeps its photos.
std::set<fs::path> InputSetFiles(const std::string& input) {
  std::set<fs::path> files;
  std::error_code error;
  const fs::path path = fs::weakly_canonical(input, error);
  if (error) return files;
  files.insert(path);
  const fs::path stem = path.stem();
  for (fs::directory_iterator it(path.parent_path(), error), end; !error && it != end; it.increment(error)) {
    const fs::path& entry = it->path();
    std::error_code resolved;
    if (entry.filename() == stem || entry.stem() == stem) files.insert(fs::weakly_canonical(entry, resolved));
  }
  return files;
}

// The names of the file sets that an export into a folder may write: a set per dataset, or per
// code once the datasets are split by codes, or a table per code.
std::vector<std::string> PossibleSetNames(const CIEData& data) {
  std::vector<std::string> names;
  for (int d = 0; d < data.GetNumberOfDatasets(); ++d)
    if (const CIEDataset* dataset = data.GetDatasetAt(d)) names.push_back(ToUtf8(dataset->GetName()));
  if (const CIEDataDictionary* dictionary = data.GetIEDataDictionary()) {
    dictionary->Reset();
    while (const CIECodeDescription* code = dictionary->GetNextCodeDescription())
      names.push_back(ToUtf8(code->GetName()));
  }
  return names;
}

// The input's code descriptions are written where the output format can, like every other value
// that it holds; --code-desc asks for the column also when the input has none.
void KeepCodeDescriptions(CIEData& data) {
  const CIEDataDictionary* dictionary = data.GetIEDataDictionary();
  if (!dictionary) return;
  dictionary->Reset();
  while (const CIECodeDescription* code = dictionary->GetNextCodeDescription()) {
    if (code->GetDescCodeName().IsEmpty()) continue;
    TIESettings settings = data.GetSettings();
    settings.m_bFlags7[TIESettings::FLAG_WRITE_CODE_DESCRIPTION] = true;
    data.SetSettings(settings);
    return;
  }
}

// True when a dataset of the data holds an object.
bool HoldsObjects(const CIEData& data) {
  for (int d = 0; d < data.GetNumberOfDatasets(); ++d) {
    const CIEDataset* dataset = data.GetDatasetAt(d);
    if (dataset && dataset->GetNumberOfElements(-1, IIEStateInterface::STATE_ANY, false, false) > 0) return true;
  }
  return false;
}

// True when entry is a file that a set of the output format, named set, may replace: the set's
// photo folder, its file of the format's extension and, for a shapefile set, the other files the
// shapefile exporter writes.
// A file of another format that shares the set's name (plan.dxf beside plan.shp) is none of them.
bool IsFileOfOutputSet(const fs::path& entry, const std::string& set, const CIEFormat& format) {
  if (entry.filename() == set) return true;
  if (entry.stem() != set) return false;
  const std::string name = entry.filename().string();
  if (HasExtensionOf(name, format)) return true;
  if (format.GetExtension(true).CompareNoCase(u".shp") != 0) return false;
  for (const char16_t* extension : shape_schema::kSetFileExtensions)
    if (HasExtension(name, extension)) return true;
  return false;
}

// Refuses an export that would replace a file of INPUT's set, before anything is written: the
// export removes what it replaces, photos that the input still names among them. The sets are
// named in folder; links and ".." are followed.
void RefuseOutputOverInput(const std::string& input, const std::string& output, const std::string& folder,
                           const std::vector<std::string>& sets, const CIEFormat& format) {
  const std::set<fs::path> inputFiles = InputSetFiles(input);
  // INPUT itself, then its other files, then its photo folder, each in name order: the message
  // names the first.
  std::error_code error;
  const fs::path inputPath = fs::weakly_canonical(input, error);
  std::set<std::pair<int, fs::path>> replaced;
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), error), end;
       !error && it != end; it.increment(error)) {
    const fs::path& entry = it->path();
    bool named = false;
    for (const std::string& set : sets) named = named || IsFileOfOutputSet(entry, set, format);
    std::error_code resolved;
    const fs::path real = fs::weakly_canonical(entry, resolved);
    if (named && inputFiles.count(real))
      replaced.insert({real == inputPath ? 0 : it->is_directory(resolved) ? 2 : 1,
                       folder.empty() ? entry.filename() : entry});
  }
  if (!replaced.empty())
    throw CUsageError("OUTPUT '" + output + "' would replace " + replaced.begin()->second.string() + ", a file of INPUT '" +
                      input + "'; give another OUTPUT");
}

}  // namespace

int RunConvertCommand(const std::vector<std::string>& args) {
  std::vector<TOptionSpec> specs = kImportOptions;
  specs.insert(specs.end(), {{"to", true},
                             {"overwrite", false},
                             {"code-desc", false},
                             {"chord-tolerance", true},
                             {"split-by-layer", false},
                             {"same-thread", false},
                             {"quiet", false, 'q'}});
  const CCommandLine line(args, specs, 2);
  if (line.Has("help")) {
    std::cout << kConvertHelp;
    return 0;
  }
  if (line.Positional().size() != 2) throw CUsageError("needs INPUT and OUTPUT");
  const std::string& input = line.Positional()[0];
  const std::string& output = line.Positional()[1];
  RefuseStream("INPUT", input);
  RefuseStream("OUTPUT", output);
  ReadSettingsOption(line);
  if (IsExistingFolder(input))
    throw CUsageError("INPUT '" + input + "' is a folder; convert reads one file or file set (a shapefile set " +
                      "by its .shp); 'exchange info " + input + "' lists the sets in it");
  const CIEFormat* from = ChooseInputFormat(line, input);
  const CIEFormat* to = ChooseOutputFormat(line, output, *from);
  RequireInstalled(*to, output, true);
  // A format that writes several files takes a folder, unless OUTPUT names one file set of it. So
  // does a format of road parts alone, whose exporter takes OUTPUT as the folder it writes into.
  const bool roadParts = WritesRoadPartsIntoFolder(*to);
  const bool severalFiles = to->IsParameterSupported(CIEFormat::MULTIPLE_FILES_EXP) || roadParts;
  const bool intoFolder =
      EndsWithSeparator(output) || IsExistingFolder(output) || (severalFiles && !HasExtensionOf(output, *to));
  if (intoFolder && !severalFiles)
    throw CUsageError(DescribeFormat(*to) + " writes one file; give OUTPUT a file name, not the folder '" +
                      output + "'");
  const double chordTolerance = ChordToleranceOption(line);
  TIESettings settings;
  TIEJobInfo jobInfo;
  PrepareJob(line, *from, settings, jobInfo);
  if (line.Has("types")) WarnOfTypesNotCarried(settings.m_nDataTypes, *to, true);
  RequireInputExists(input);
  const auto kept = std::make_shared<CKeptFiles>();
  settings.m_pMessageBox = new CHostMessageBox(line.Has("overwrite"), kept);

  CJobHost host(line.Has("same-thread"), !line.Has("quiet") && qel_console::IsTerminal(2));
  host.LeaveModelAtExit();
  host.Init(settings, jobInfo);
  if (!Report(false, input, host.Run(false, input, from))) return 1;
  if (line.Has("types")) LeaveOutUnselectedTypes(host.Data(), settings.m_nDataTypes, input);
  // Curves kept for an output without them would be lost: the smallest useful tolerance depends
  // on the largest curve read.
  if (chordTolerance == 0.0 && !HoldsCurves(*to))
    throw CUsageError("option '--chord-tolerance 0' keeps arcs and bulged segments as they are, but " +
                      DescribeFormat(*to) + " cannot hold them; " + SmallestUsefulTolerance(host.Data()));
  FlattenCurves(host.Data(), chordTolerance);
  if (line.Has("split-by-layer")) CodesFromLayers(host.Data());
  WarnOfUnwrittenSurfaces(host.Data(), *to, input);
  if (!line.Has("types")) host.UseDataTypesOf(to);
  KeepCodeDescriptions(host.Data());
  host.MatchJobUnitToCoordinateSystem(line.Has("job-units"), output);
  std::unique_ptr<CIEFormat> oneSet;
  if (severalFiles && !intoFolder && roadParts) {
    RequireOneRoadPart(host.Data(), output);
  } else if (severalFiles && !intoFolder) {
    RequireOneSet(host.Data(), output);
    oneSet = AsOneSet(*to);
  }
  const std::string folder = intoFolder ? output : std::filesystem::path(output).parent_path().string();
  RefuseOutputOverInput(input, output, folder,
                        intoFolder ? PossibleSetNames(host.Data())
                                   : std::vector<std::string>{fs::path(output).stem().string()},
                        *to);
  COutputFolders folders;
  if (!folder.empty() && !folders.Make(folder)) {
    std::cerr << "error: cannot make the output folder " << folder << '\n';
    return 1;
  }
  // The one file of road parts is written by naming the folder it goes into.
  const std::string target = roadParts && !intoFolder ? (folder.empty() ? "." : folder) : output;
  const EIEResult result = host.Run(true, target, oneSet ? oneSet.get() : to);
  if (result <= 0) folders.RemoveAfterFailure();
  // An exporter that finds nothing to write cannot open its output: that is the input's cause.
  std::string cause;
  if ((result == IE_RESULT_NOTHING_DONE || result == IE_RESULT_CANNOT_OPEN) && !HoldsObjects(host.Data()))
    cause = input + " holds no objects, and " + DescribeFormat(*to) + " writes no empty output; nothing was written";
  return ReportExport(output, result, *kept, cause) ? 0 : 1;
}

namespace {

// One file set of a folder that info describes, with the format that reads it.
struct TFolderSet {
  std::string path;
  const CIEFormat* format;
};

// The file sets of a folder in name order: the files whose extension an installed format reads
// (--from's format only, when given). Files of one name with several extensions are one set,
// read by the format that comes first in the catalogue: a shapefile's table is not a set of its
// own.
std::vector<TFolderSet> SetsInFolder(const std::string& folder, const CIEFormat* only) {
  std::map<std::string, std::pair<unsigned, TFolderSet>> byName;  // name without extension
  const CIEFormatsData& catalogue = GetIEFormatsData();
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    const std::string path = it->path().string();
    for (unsigned i = 0; const CIEFormat* format = catalogue.GetFormatByInd(i); ++i) {
      // The drawing format asked for by name reads the folder's drawing exchange files too.
      const bool read = HasExtensionOf(path, *format) ||
                        (format == only && ReadsDxfDrawingsOnly(*format) && HasExtension(path, u".dxf"));
      if ((only && format != only) || !read || !IsInstalled(*format, false)) continue;
      const std::string name = it->path().stem().string();
      const auto known = byName.find(name);
      if (known == byName.end() || i < known->second.first) byName[name] = {i, TFolderSet{path, format}};
      break;
    }
  }
  std::vector<TFolderSet> sets;
  for (const auto& entry : byName) sets.push_back(entry.second.second);
  return sets;
}

// Imports one file and describes it; returns the import's result.
// The last file of the verb may leave its model to the ending process.
EIEResult Describe(const CCommandLine& line, const std::string& input, const CIEFormat& from,
                   const std::function<void(const TReportSource&)>& describe, bool last) {
  TIESettings settings;
  TIEJobInfo jobInfo;
  PrepareJob(line, from, settings, jobInfo);
  CJobHost host(false, false);
  if (last) host.LeaveModelAtExit();
  host.Init(settings, jobInfo);
  const EIEResult result = host.Run(false, input, &from);
  if (result > 0 && line.Has("types")) LeaveOutUnselectedTypes(host.Data(), settings.m_nDataTypes, input);
  describe(TReportSource{input, from, host.Data(), result});
  return result;
}

// info on a folder: the sets in it, each summarised on a line, or the JSON summary of each.
int DescribeFolder(const CCommandLine& line, const std::string& folder) {
  const CIEFormat* only = nullptr;
  if (line.Has("from")) only = ChooseFormat("from", line.Value("from"), folder, false);
  const std::vector<TFolderSet> sets = SetsInFolder(folder, only);
  const bool json = line.Has("json");
  std::unique_ptr<CJsonWriter> writer;
  if (json) {
    writer.reset(new CJsonWriter(std::cout));
    writer->BeginObject();
    writer->Key("folder").String(folder);
    writer->Key("sets");
    writer->BeginArray();
  } else {
    std::cout << folder << ": " << sets.size() << (sets.size() == 1 ? " set" : " sets") << '\n';
  }
  bool failed = false;
  for (const TFolderSet& set : sets) {
    const EIEResult result = Describe(
        line, set.path, *set.format,
        [&](const TReportSource& source) {
          if (json)
            WriteJsonReport(*writer, source, line.Has("objects"));
          else
            std::cout << "  " << std::filesystem::path(set.path).filename().string() << ": "
                      << OneLineSummary(source) << '\n';
        },
        false);
    if (!Report(false, set.path, result)) failed = true;
    // Ctrl-C stops the listing, not only the import that ran.
    if (CIEData::m_bStopProcess) break;
  }
  if (json) {
    writer->EndArray();
    writer->EndObject();
    writer->Finish();
  }
  return failed ? 1 : 0;
}

}  // namespace

int RunInfoCommand(const std::vector<std::string>& args) {
  std::vector<TOptionSpec> specs = kImportOptions;
  specs.push_back({"json", false});
  specs.push_back({"objects", false});
  const CCommandLine line(args, specs, 1);
  if (line.Has("help")) {
    std::cout << kInfoHelp;
    return 0;
  }
  if (line.Positional().size() != 1) throw CUsageError("needs INPUT");
  if (line.Has("objects") && !line.Has("json")) throw CUsageError("option '--objects' goes with '--json'");
  const std::string& input = line.Positional()[0];
  RefuseStream("INPUT", input);
  ReadSettingsOption(line);
  if (IsExistingFolder(input)) return DescribeFolder(line, input);
  const CIEFormat* from = ChooseInputFormat(line, input);
  RequireInputExists(input);
  const EIEResult result = Describe(
      line, input, *from,
      [&line](const TReportSource& source) {
        if (line.Has("json")) {
          CJsonWriter json(std::cout);
          WriteJsonReport(json, source, line.Has("objects"));
          json.Finish();
        } else {
          PrintSummary(std::cout, source);
        }
      },
      true);
  return Report(false, input, result) ? 0 : 1;
}
