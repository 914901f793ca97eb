#include "JobCommands.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Console.h"
#include "CoordinateSystemCatalog.h"
#include "FileFuncs.h"
#include "FormatChoice.h"
#include "HostMessageBox.h"
#include "HostOptions.h"
#include "HostText.h"
#include "IECatalogue.h"
#include "IEFramework.h"
#include "IEModel.h"
#include "ModelReport.h"
#include "ResultText.h"
#include "WinMessage.h"
#include "WinThread.h"

namespace {

const char kConvertHelp[] =
    "Usage: exchange convert INPUT OUTPUT [--from FMT] [--to FMT] [--types LIST]\n"
    "                        [--input-units UNIT] [--job-units UNIT] [--overwrite] [--code-desc]\n"
    "                        [--same-thread] [--settings FILE] [-q|--quiet]\n"
    "\n"
    "Imports INPUT and exports what was read to OUTPUT, both through the format plug-ins.\n"
    "\n"
    "  --from FMT           format of INPUT: catalogue index, GUID (braces optional) or title\n"
    "                       (SHP, DBF, DWG, ...); by default the one format that imports INPUT's\n"
    "                       extension\n"
    "  --to FMT             format of OUTPUT, likewise among the formats that export; a format that\n"
    "                       writes several files (SHP: a set per dataset, DBF: a table per code)\n"
    "                       takes a folder as OUTPUT, made when missing\n"
    "  --types LIST         data types to exchange (POINTS,LINES,...); default: those of the input\n"
    "                       format; a type that a format does not carry is warned of\n"
    "  --input-units UNIT   INPUT's coordinates are in UNIT (METERS, USFEET, IFEET, ...), whatever its\n"
    "                       .prj says; by default the .prj's unit, else the job unit\n"
    "                       (--units is an older name of this option)\n"
    "  --job-units UNIT     the unit of the job, METERS by default: OUTPUT is written in it (its .prj\n"
    "                       names it), and INPUT is read in it when it has no .prj unit\n"
    "  --overwrite          overwrite existing output files without asking; without it, and without\n"
    "                       a terminal to ask on, an existing file is an error\n"
    "  --code-desc          write the code description where the format can\n"
    "  --same-thread        run the jobs on this thread instead of worker threads\n"
    "  --settings FILE      read the formats settings file FILE first (written when missing)\n"
    "  -q, --quiet          no progress display\n"
    "  -h, --help           show this help\n";

const char kInfoHelp[] =
    "Usage: exchange info INPUT [--from FMT] [--types LIST] [--input-units UNIT] [--job-units UNIT]\n"
    "                     [--settings FILE] [--json]\n"
    "\n"
    "Imports INPUT and describes what was read: datasets, objects per kind, codes with their\n"
    "attributes, layers, coordinate system and units. --json prints the whole model.\n"
    "\n"
    "  --from FMT           format of INPUT: catalogue index, GUID (braces optional) or title;\n"
    "                       by default by extension\n"
    "  --types LIST         data types to import; default: those of the format\n"
    "  --input-units UNIT   INPUT's coordinates are in UNIT, whatever its .prj says; by default the\n"
    "                       .prj's unit, else the job unit (--units is an older name)\n"
    "  --job-units UNIT     the unit of the job, in which distances are shown; default METERS\n"
    "  --settings FILE      read the formats settings file FILE first (written when missing)\n"
    "  --json               print the model as JSON\n"
    "  -h, --help           show this help\n";

// The options that read INPUT, shared by convert and info.
const std::vector<TOptionSpec> kImportOptions = {
    {"from", true},      {"types", true},    {"input-units", true}, {"units", true, 0, "input-units"},
    {"job-units", true}, {"settings", true}, {"help", false, 'h'}};

// The settings exchange exactly the data types that the format carries.
void SetDataTypesOf(const CIEFormat* format, TIESettings& settings) {
  settings.RemoveAllDataTypes();
  for (int type = 0; type < EIEDataType_COUNT; ++type)
    if (format->IsDataTypeSupported(static_cast<EIEDataType>(type)))
      settings.AddDataType(static_cast<EIEDataType>(type));
}

// Warns of the data types of --types that the format does not carry: the job looks for them in
// vain, and when it carries none of them the job has nothing to exchange.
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
  const char* job = exporting ? "written" : "read";
  if (someCarried)
    std::cerr << "warning: --types: " << DescribeFormat(format) << " does not carry " << missing << '\n';
  else
    std::cerr << "warning: --types " << missing << " selects nothing that " << DescribeFormat(format)
              << " carries; nothing will be " << job << '\n';
}

// Reads the formats settings file, picks the format of INPUT, and fills the job settings and job
// info that the options ask for.
const CIEFormat* PrepareImport(const CCommandLine& line, const std::string& input, TIESettings& settings,
                               TIEJobInfo& jobInfo) {
  ReadSettingsOption(line);
  const CIEFormat* from = ChooseFormat("from", line.Value("from"), input, false);
  RequireInstalled(*from, input, false);
  if (line.Has("types")) {
    settings.m_nDataTypes = ParseKeywordList(line, "types", IEKeywords::MASK_DATA_TYPES);
    WarnOfTypesNotCarried(settings.m_nDataTypes, *from, false);
  } else {
    SetDataTypesOf(from, settings);
  }
  if (line.Has("input-units"))
    settings.m_eDistUnits = static_cast<EDIST_UNITS>(
        ParseKeyword("input-units", IEKeywords::MASK_DISTANCE_UNITS, line.Value("input-units")));
  jobInfo.SetDistUnits(line.Has("job-units")
                           ? static_cast<EDIST_UNITS>(ParseKeyword(
                                 "job-units", IEKeywords::MASK_DISTANCE_UNITS, line.Value("job-units")))
                           : EDIST_UNITS::METERS);
  settings.m_bFlags7[TIESettings::FLAG_WRITE_CODE_DESCRIPTION] = line.Has("code-desc");
  // Without the catalogue beside the program, projection files are neither read nor written.
  InstallCoordinateSystemCatalog(settings);
  return from;
}

// Runs the jobs of one verb through one loader and one data root, on worker threads announced by
// the completion messages, or on this thread.
class CJobHost {
 public:
  CJobHost(bool sameThread, bool progress)
      : m_bSameThread(sameThread), m_bProgress(progress), m_hWindow(CreateMessageWindow()) {
    CIEData::m_bStopProcess = false;
    qel_console::SetInterruptFlag(&CIEData::m_bStopProcess);
  }
  CJobHost(const CJobHost&) = delete;
  CJobHost& operator=(const CJobHost&) = delete;
  ~CJobHost() {
    qel_console::SetInterruptFlag(nullptr);
    DestroyMessageWindow(m_hWindow);
  }

  void Init(TIESettings settings, const TIEJobInfo& jobInfo) {
    settings.m_hNotifyWnd = m_hWindow;
    m_loader.InitIEData(settings);
    m_loader.GetIEData()->SetJobInfo(jobInfo);
  }
  const CIEData& Data() const { return *m_loader.GetIEData(); }
  // The export job exchanges what its format carries: a code-library format, for one, exports the
  // code library, not the imported datasets split by code.
  void UseDataTypesOf(const CIEFormat* format) {
    CIEData& data = *m_loader.GetIEData();
    TIESettings settings = data.GetSettings();
    SetDataTypesOf(format, settings);
    data.SetSettings(settings);
  }

  // Runs one job and prints what it warned of, whatever its result and even when quiet: a
  // warning names what was not kept as it was.
  EIEResult Run(bool exporting, const std::string& path, const CIEFormat* format) {
    const EIEResult result = RunJob(exporting, path, format);
    CIEJobWarnings& warnings = m_loader.GetIEData()->GetJobWarnings();
    for (int i = 0; i < warnings.GetCount(); ++i)
      std::cerr << "warning: " << ToUtf8(warnings.GetText(i)) << '\n';
    warnings.Clear();
    return result;
  }

 private:
  EIEResult RunJob(bool exporting, const std::string& path, const CIEFormat* format) {
    const CQelString file = FromUtf8(path);
    const char* what = exporting ? "exporting" : "importing";
    if (m_bSameThread) {
      if (m_bProgress) std::cerr << what << ' ' << path << "...\n";
      return exporting ? m_loader.ExportInTheSameThread(file, format, nullptr)
                       : m_loader.ImportInTheSameThread(file, format, nullptr);
    }
    const unsigned done =
        RegisterWindowMessage(exporting ? u"EXPORT_DATA_FINISHED" : u"IMPORT_DATA_FINISHED");
    std::unique_ptr<CWinThread> thread(exporting
                                           ? m_loader.StartExportInSeparateThread(file, format, nullptr)
                                           : m_loader.StartImportInSeparateThread(file, format, nullptr));
    if (!thread) return IE_RESULT_NO_PARSER;
    const auto start = std::chrono::steady_clock::now();
    EIEResult result = IE_RESULT_FAILED;
    for (;;) {
      MSG msg;
      if (WaitForMessage(m_hWindow, &msg, 100)) {
        if (msg.message != done) continue;
        result = static_cast<EIEResult>(msg.lParam);
        break;
      }
      if (m_bProgress) {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::fprintf(stderr, "\r%s %s ... %.1f s%s", what, path.c_str(), seconds,
                     CIEData::m_bStopProcess ? " (stopping)" : "");
        std::fflush(stderr);
      }
    }
    thread->Wait();
    if (m_bProgress) std::fprintf(stderr, "\r\033[K");
    return result;
  }

  bool m_bSameThread;
  bool m_bProgress;
  HWND m_hWindow;
  CIEParsersLoader m_loader;
};

// One line on stderr for a failed job; true when the job succeeded.
bool Report(bool exporting, const std::string& file, EIEResult result) {
  if (result > 0) return true;
  std::cerr << "error: " << FailureText(exporting, file, result) << '\n';
  return false;
}

// Says which existing files an export did not replace: without a terminal to ask on nobody could
// agree, so each is an error; a file the user chose to keep is an error only when the export
// failed. The failed export's result goes on the first line. True when the export succeeded and
// nothing was kept without asking.
bool ReportExport(const std::string& output, EIEResult result, CKeptFiles& kept) {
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
  if (!succeeded && !errors) Report(true, output, result);
  return succeeded && !errors;
}

}  // namespace

int RunConvertCommand(const std::vector<std::string>& args) {
  std::vector<TOptionSpec> specs = kImportOptions;
  specs.insert(specs.end(), {{"to", true},
                             {"overwrite", false},
                             {"code-desc", false},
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
  TIESettings settings;
  TIEJobInfo jobInfo;
  const CIEFormat* from = PrepareImport(line, input, settings, jobInfo);
  const CIEFormat* to = ChooseFormat("to", line.Value("to"), output, true);
  RequireInstalled(*to, output, true);
  if (line.Has("types")) WarnOfTypesNotCarried(settings.m_nDataTypes, *to, true);
  const auto kept = std::make_shared<CKeptFiles>();
  settings.m_pMessageBox = new CHostMessageBox(line.Has("overwrite"), kept);

  CJobHost host(line.Has("same-thread"), !line.Has("quiet") && qel_console::IsTerminal(2));
  host.Init(settings, jobInfo);
  if (!Report(false, input, host.Run(false, input, from))) return 1;
  if (!line.Has("types")) host.UseDataTypesOf(to);
  if (to->IsParameterSupported(CIEFormat::MULTIPLE_FILES_EXP) && !FileFuncs::CreateDir(FromUtf8(output))) {
    std::cerr << "error: cannot make the output folder " << output << '\n';
    return 1;
  }
  return ReportExport(output, host.Run(true, output, to), *kept) ? 0 : 1;
}

int RunInfoCommand(const std::vector<std::string>& args) {
  std::vector<TOptionSpec> specs = kImportOptions;
  specs.push_back({"json", false});
  const CCommandLine line(args, specs, 1);
  if (line.Has("help")) {
    std::cout << kInfoHelp;
    return 0;
  }
  if (line.Positional().size() != 1) throw CUsageError("needs INPUT");
  const std::string& input = line.Positional()[0];
  TIESettings settings;
  TIEJobInfo jobInfo;
  const CIEFormat* from = PrepareImport(line, input, settings, jobInfo);

  CJobHost host(false, false);
  host.Init(settings, jobInfo);
  const EIEResult result = host.Run(false, input, from);
  if (line.Has("json"))
    std::cout << ModelToJson(host.Data(), result).dump(2) << '\n';
  else
    PrintSummary(std::cout, host.Data(), result);
  return Report(false, input, result) ? 0 : 1;
}
