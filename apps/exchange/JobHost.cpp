/*
 * Runs the import and export jobs of one verb through a single parsers loader and its data root,
 * either on the calling thread or on a worker thread that announces its end with a registered
 * window message to a hidden message window. The constructor ties the console's interrupt flag to
 * the shared stop flag and its termination cleanup to the removal of partly written export files;
 * the destructor unties both. Init must come before any call that reaches the data root. Run marks
 * the export for the cleanup's sake, then prints and clears the job's warnings.
 */
#include "JobHost.h"

#include <chrono>
#include <cstdio>
#include <iostream>

#include "Console.h"
#include "CoordinateSystemCatalog.h"
#include "HostText.h"
#include "IECatalogue.h"
#include "IEModel.h"
#include "SystemPath.h"
#include "WinThread.h"

namespace {

// Set when the process ends as soon as its verb returns: a model of millions of objects then goes
// with the process instead of being freed object by object.
bool g_bProcessEndsAfterVerb = false;
// The loader, with its data root, that the ending process leaves to the system. Held here, so that
// leak checkers see it as still reachable.
CIEParsersLoader* g_pLoaderLeftAtExit = nullptr;

// A distance unit by its keyword, as the options name it.
CQelString UnitName(EDIST_UNITS unit) {
  // GetKeyword may return null for a unit without a keyword; "?" keeps the warning readable.
  const char16_t* keyword = IEKeywords::GetKeyword(IEKeywords::MASK_DISTANCE_UNITS, static_cast<int>(unit));
  return CQelString(keyword ? keyword : u"?");
}

}  // namespace

void SetDataTypesOf(const CIEFormat* format, TIESettings& settings) {
  // Cleared first, so that a type the earlier settings held but this format lacks does not stay.
  settings.RemoveAllDataTypes();
  for (int type = 0; type < EIEDataType_COUNT; ++type)
    if (format->IsDataTypeSupported(static_cast<EIEDataType>(type)))
      settings.AddDataType(static_cast<EIEDataType>(type));
}

// Only raises the flag; the host marked by LeaveModelAtExit releases the loader in its destructor.
void EndProcessAfterVerb() { g_bProcessEndsAfterVerb = true; }

CJobHost::CJobHost(bool sameThread, bool progress)
    : m_bSameThread(sameThread),
      m_bProgress(progress),
      m_hWindow(CreateMessageWindow()),
      m_pLoader(new CIEParsersLoader) {
  // The stop flag is static and shared, so a stop asked for under an earlier host would otherwise
  // carry over to this one's jobs.
  CIEData::m_bStopProcess = false;
  // The console calls back with this host as its context, so the destructor must unregister it
  // before the host goes.
  qel_console::SetTerminationCleanup(&CJobHost::RemoveUnfinishedExport, this);
  qel_console::SetInterruptFlag(&CIEData::m_bStopProcess);
}

CJobHost::~CJobHost() {
  // Unhooked first, so that the console thread can no longer reach a host that is being destroyed.
  qel_console::SetTerminationCleanup(nullptr, nullptr);
  qel_console::SetInterruptFlag(nullptr);
  DestroyMessageWindow(m_hWindow);
  // Every job has returned by now: the files they wrote are closed.
  if (m_bLeaveModel && g_bProcessEndsAfterVerb && !g_pLoaderLeftAtExit)
    g_pLoaderLeftAtExit = m_pLoader.release();
}

void CJobHost::Init(TIESettings settings, const TIEJobInfo& jobInfo) {
  // The settings are a copy, so the notify window is set without touching the caller's; the loader
  // is told this host's window, the one RunJob waits on.
  settings.m_hNotifyWnd = m_hWindow;
  m_pLoader->InitIEData(settings);
  m_pLoader->GetIEData()->SetJobInfo(jobInfo);
}

void CJobHost::UseDataTypesOf(const CIEFormat* format) {
  CIEData& data = *m_pLoader->GetIEData();
  TIESettings settings = data.GetSettings();
  SetDataTypesOf(format, settings);
  data.SetSettings(settings);
}

void CJobHost::MatchJobUnitToCoordinateSystem(bool unitChosen, const std::string& output) {
  CIEData& data = *m_pLoader->GetIEData();
  const auto* catalog =
      dynamic_cast<const CCoordinateSystemCatalog*>(data.GetSettings().m_pCoordSystemCatalog);
  const CQelString system = data.GetCoordinateSystem().m_strProjectionName;
  // Overwritten by GetLinearUnit when the catalogue knows the system's unit.
  EDIST_UNITS unit = EDIST_UNITS::METERS;
  TIEJobInfo info = data.GetJobInfo();
  // Nothing changes when there is no catalogue, the system's unit is unknown, or the units already
  // agree. Example: the system is in feet and the job in metres; without a chosen unit the job
  // switches to feet, and with one the system is dropped.
  if (!catalog || !catalog->GetLinearUnit(system, unit) || info.GetDistUnits() == unit) return;
  if (!unitChosen) {
    info.SetDistUnits(unit);
    data.SetJobInfo(info);
    return;
  }
  // An empty coordinate system replaces the one read, so the export writes no projection file.
  data.SetCoordinateSystem(qel_ie_cs_utils::CCoordinateSystemInfo());
  data.GetJobWarnings().Add(FromUtf8(output), CQelString(u"coordinate system '") + system +
                                                  u"' not written: its unit is " + UnitName(unit) +
                                                  u", the job's " + UnitName(info.GetDistUnits()));
}

EIEResult CJobHost::Run(bool exporting, const std::string& path, const CIEFormat* format) {
  // Set only while the job runs, so a termination cleanup deletes files only during an export;
  // atomic because the console thread reads it.
  m_bExporting = exporting;
  EIEResult result = RunJob(exporting, path, format);
  m_bExporting = false;
  // An importer that is stopped keeps what it has read and reports success: what it read is
  // only part of the file.
  if (!exporting && result > 0 && CIEData::m_bStopProcess.load()) result = IE_RESULT_STOPPED;
  CIEJobWarnings& warnings = m_pLoader->GetIEData()->GetJobWarnings();
  for (int i = 0; i < warnings.GetCount(); ++i)
    std::cerr << "warning: " << ToUtf8(warnings.GetText(i)) << '\n';
  // Cleared so that the next job on this host does not print them again.
  warnings.Clear();
  return result;
}

void CJobHost::RemoveUnfinishedExport(void* context) {
  const CJobHost* host = static_cast<const CJobHost*>(context);
  if (!host->m_bExporting.load()) return;
  const qel_templ::CQelArray<CQelString> files = host->m_pLoader->GetIEData()->CopyExportedFileNames();
  // The file list is copied, so the loop does not depend on the export's own list while it may
  // still be changing.
  for (const CQelString& file : files) std::remove(qel_path::ToSystemPath(file).c_str());
}

EIEResult CJobHost::RunJob(bool exporting, const std::string& path, const CIEFormat* format) {
  const CQelString file = FromUtf8(path);
  const char* what = exporting ? "exporting" : "importing";
  // On the calling thread there is no message loop, so progress is only a starting line.
  if (m_bSameThread) {
    if (m_bProgress) std::cerr << what << ' ' << path << "...\n";
    return exporting ? m_pLoader->ExportInTheSameThread(file, format, nullptr)
                     : m_pLoader->ImportInTheSameThread(file, format, nullptr);
  }
  const unsigned done =
      RegisterWindowMessage(exporting ? u"EXPORT_DATA_FINISHED" : u"IMPORT_DATA_FINISHED");
  std::unique_ptr<CWinThread> thread(exporting
                                         ? m_pLoader->StartExportInSeparateThread(file, format, nullptr)
                                         : m_pLoader->StartImportInSeparateThread(file, format, nullptr));
  // A job that cannot be started is reported as having no parser.
  if (!thread) return IE_RESULT_NO_PARSER;
  const auto start = std::chrono::steady_clock::now();
  EIEResult result = IE_RESULT_FAILED;
  for (;;) {
    MSG msg;
    // A 100 ms wait lets the elapsed time refresh about ten times a second; messages other than
    // the completion message are ignored.
    if (WaitForMessage(m_hWindow, &msg, 100)) {
      if (msg.message != done) continue;
      // The worker passes the job's result in the message's lParam.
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
  // Waits for the thread to end before its object is destroyed at return.
  thread->Wait();
  // Returns to the line start and erases the progress line.
  if (m_bProgress) std::fprintf(stderr, "\r\033[K");
  return result;
}
