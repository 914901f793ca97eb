// The job host of the verbs that run exchange jobs: runs the jobs of one verb through one parsers
// loader and one data root, on worker threads announced by their completion messages, or on the
// calling thread.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "IEData.h"
#include "IEParsersLoader.h"
#include "WinMessage.h"

class CJobHost {
 public:
  CJobHost(bool sameThread, bool progress);
  CJobHost(const CJobHost&) = delete;
  CJobHost& operator=(const CJobHost&) = delete;
  ~CJobHost();

  // The verb's last job host: when the process ends after the verb, the model is not freed.
  void LeaveModelAtExit() { m_bLeaveModel = true; }

  void Init(TIESettings settings, const TIEJobInfo& jobInfo);
  const CIEData& Data() const { return *m_pLoader->GetIEData(); }
  CIEData& Data() { return *m_pLoader->GetIEData(); }
  // The export job exchanges what its format carries: a code-library format, for one, exports the
  // code library, not the imported datasets split by code.
  void UseDataTypesOf(const CIEFormat* format);

  // The export writes coordinates in the job's unit under the projection file of the system that
  // was read, and that file states a unit of its own. Without a unit of the user's choice the job
  // takes the system's; a chosen unit that differs leaves the system out of the export, with a
  // warning, so that no projection file claims a unit that its coordinates are not in.
  void MatchJobUnitToCoordinateSystem(bool unitChosen, const std::string& output);

  // Runs one job and prints what it warned of, whatever its result and even when quiet: a
  // warning names what was not kept as it was.
  EIEResult Run(bool exporting, const std::string& path, const CIEFormat* format);

 private:
  // The process ends while a job does not return (SIGTERM, or Ctrl-C twice): what an export wrote
  // goes first, as for a stopped export. Runs on the console's own thread.
  static void RemoveUnfinishedExport(void* context);

  EIEResult RunJob(bool exporting, const std::string& path, const CIEFormat* format);

  bool m_bSameThread;
  bool m_bProgress;
  HWND m_hWindow;
  std::atomic<bool> m_bExporting{false};
  bool m_bLeaveModel = false;
  std::unique_ptr<CIEParsersLoader> m_pLoader;
};

// The settings exchange exactly the data types that the format carries.
void SetDataTypesOf(const CIEFormat* format, TIESettings& settings);

// Called by the program before it runs its one verb: the verb's last model is then left to the
// ending process rather than freed, once every job has returned and its files are closed.
void EndProcessAfterVerb();
