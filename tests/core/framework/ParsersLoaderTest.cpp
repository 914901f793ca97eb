/*
 * Tests CIEParsersLoader running import and export jobs through test plug-in libraries found on
 * EXCHCORE_PLUGIN_PATH. In those libraries, each format's GUID selects a behaviour. The fixture
 * gives the loader its own data root for points and a temporary folder. The tests check result
 * codes and which library's importer last ran. They also check that a stopped export removes the
 * files it wrote, that worker threads post completion messages, and that multi-file export skips
 * datasets whose names cannot be file names. The static CIEData::m_bStopProcess is shared by every
 * job, so it is cleared around each test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "IEData.h"
#include "IEDataset.h"
#include "IEDesignPoint.h"
#include "IEFormat.h"
#include "IEParsersLoader.h"
#include "IESettings.h"
#include "LoaderTestSupport.h"
#include "TestPluginGuids.h"
#include "WinGuid.h"
#include "WinMessage.h"
#include "WinThread.h"
#include "support/TestSupport.h"

namespace {

using loader_test::FileExists;
using loader_test::MakeFormat;
using loader_test::Wide;
using test_plugins::kGuidsA;
using test_plugins::kGuidsB;

// Indices into kGuidsA and kGuidsB; the order must match the GUID tables of the test libraries, or
// a case selects the wrong behaviour.
enum { OK, NULL_OBJECT, CANNOT_OPEN, STORED_ERROR, STOPS_ITSELF, SLOW, STOPS_PAST_FIRST };

class ParsersLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The overwrite flag 1 makes the loader search the test plug-in folder even if the variable is
    // already set.
    setenv("EXCHCORE_PLUGIN_PATH", TEST_PLUGIN_DIR, 1);
    // The stop flag is static; a test that sets it, such as StopFromHostEndsWorkerExport, would
    // otherwise stop the next test's jobs.
    CIEData::m_bStopProcess = false;
    TIESettings settings;
    settings.AddDataType(POINTS);
    // Without InitIEData the loader has no data root, and jobs given a null data pointer get
    // IE_RESULT_NO_PARSER (see NoDataRootGivesNoParser).
    loader.InitIEData(settings);
    dir = tmp.Path();
  }
  void TearDown() override { CIEData::m_bStopProcess = false; }
  // Name of the point the last import added: tells which library's importer ran.
  CQelString LastImportedName() {
    // The test importers add a point named after their library ("from A", "from B"). Reading the
    // last element of the current dataset, in any state, shows which importer ran; with no
    // elements the name is empty.
    CIEDataset* ds = loader.GetIEData()->GetCurDataset();
    int n = ds->GetNumberOfElements(-1, IIEStateInterface::STATE_ANY, false, false);
    return n ? ds->GetObjectAt(n - 1)->GetName() : CQelString();
  }

  TempDir tmp;
  CIEParsersLoader loader;
  std::string dir;
};

// An import with a null data pointer uses the loader's root and files the result in a new dataset
// named "Import dataset".
TEST_F(ParsersLoaderTest, ImportCreatesImportDatasetAndRuns) {
  auto fa = MakeFormat(kGuidsA[OK], u"testpluga");
  EXPECT_EQ(IE_RESULT_OK, loader.ImportInTheSameThread(u"in.tst", fa.get(), nullptr));
  ASSERT_EQ(1, loader.GetIEData()->GetNumberOfDatasets());
  EXPECT_EQ(u"Import dataset", loader.GetIEData()->GetDatasetAt(0)->GetName());
  EXPECT_EQ(u"from A", LastImportedName());
}

// A library that cannot be loaded and a null format both fail LoadImporter. A library whose
// factory returns no object gives the same IE_RESULT_NO_PARSER as a missing one, for import and
// for export. Starting a thread without a parser gives no thread.
TEST_F(ParsersLoaderTest, MissingLibraryEntryOrObject) {
  auto missing = MakeFormat(kGuidsA[OK], u"nosuchplugin");
  EXPECT_FALSE(loader.LoadImporter(missing.get()));
  EXPECT_FALSE(loader.LoadImporter(nullptr));
  EXPECT_EQ(IE_RESULT_NO_PARSER, loader.ImportInTheSameThread(u"in.tst", missing.get(), nullptr));
  EXPECT_EQ(nullptr, loader.StartExportInSeparateThread(u"out.tst", missing.get(), nullptr));
  auto nullObject = MakeFormat(kGuidsA[NULL_OBJECT], u"testpluga");
  EXPECT_EQ(IE_RESULT_NO_PARSER, loader.ImportInTheSameThread(u"in.tst", nullObject.get(), nullptr));
  EXPECT_EQ(IE_RESULT_NO_PARSER,
            loader.ExportInTheSameThread(Wide(dir + "/x.tst"), nullObject.get(), nullptr));
}

// Each case gets a fresh format for its behaviour and writes to the same path; a stored error from
// the exporter comes back as IE_RESULT_BAD_FILE.
TEST_F(ParsersLoaderTest, ExportResults) {
  struct Case {
    int behaviour;
    EIEResult expected;
  } cases[] = {{OK, IE_RESULT_OK}, {CANNOT_OPEN, IE_RESULT_CANNOT_OPEN}, {STORED_ERROR, IE_RESULT_BAD_FILE}};
  for (const Case& c : cases) {
    auto f = MakeFormat(kGuidsA[c.behaviour], u"testpluga");
    EXPECT_EQ(c.expected, loader.ExportInTheSameThread(Wide(dir + "/out.tst"), f.get(), nullptr))
        << c.behaviour;
  }
}

TEST_F(ParsersLoaderTest, StopEndsExportAndRemovesRegisteredFiles) {
  auto f = MakeFormat(kGuidsA[STOPS_ITSELF], u"testpluga");
  std::string path = dir + "/stopped.tst";
  EXPECT_EQ(IE_RESULT_STOPPED, loader.ExportInTheSameThread(Wide(path), f.get(), nullptr));
  // The exporter registered its file and then stopped, so the loader must have deleted it.
  EXPECT_FALSE(FileExists(path));
}

// Library names are given with and without ".dll". Switching formats between libraries must rebind
// the importer, so the point added each time comes from the library of the format just used.
TEST_F(ParsersLoaderTest, RebindingNeverUsesAStaleEntry) {
  auto fa = MakeFormat(kGuidsA[OK], u"testpluga");
  auto fb = MakeFormat(kGuidsB[OK], u"testplugb.dll");
  EXPECT_EQ(IE_RESULT_OK, loader.ImportInTheSameThread(u"in.tst", fa.get(), nullptr));
  EXPECT_EQ(u"from A", LastImportedName());
  EXPECT_EQ(IE_RESULT_OK, loader.ExportInTheSameThread(Wide(dir + "/b.tst"), fb.get(), nullptr));
  EXPECT_EQ(IE_RESULT_OK, loader.ImportInTheSameThread(u"in.tst", fb.get(), nullptr));
  EXPECT_EQ(u"from B", LastImportedName());
  EXPECT_EQ(IE_RESULT_OK, loader.ImportInTheSameThread(u"in.tst", fa.get(), nullptr));
  EXPECT_EQ(u"from A", LastImportedName());
}

// A loader never given InitIEData has no data root, so both the same-thread and the worker-thread
// start refuse the job.
TEST_F(ParsersLoaderTest, NoDataRootGivesNoParser) {
  CIEParsersLoader empty;
  auto fa = MakeFormat(kGuidsA[OK], u"testpluga");
  EXPECT_EQ(IE_RESULT_NO_PARSER, empty.ImportInTheSameThread(u"in.tst", fa.get(), nullptr));
  EXPECT_EQ(nullptr, empty.StartImportInSeparateThread(u"in.tst", fa.get(), nullptr));
}

// Waits for a completion message on the window and returns its result.
long WaitResult(HWND window, unsigned message) {
  // Skips other messages and gives up after 10000 ms without one, returning 0.
  MSG msg;
  while (WaitForMessage(window, &msg, 10000)) {
    if (msg.message == message) return static_cast<long>(msg.lParam);
  }
  return 0;
}

TEST_F(ParsersLoaderTest, WorkerThreadPostsResultToNotifyWindowOrBroadcasts) {
  // These registered message ids are the ones the loader posts when a worker job ends, with the
  // result in lParam.
  unsigned importDone = RegisterWindowMessage(u"IMPORT_DATA_FINISHED");
  unsigned exportDone = RegisterWindowMessage(u"EXPORT_DATA_FINISHED");
  HWND mine = CreateMessageWindow();
  HWND other = CreateMessageWindow();

  // No notify window: broadcast, so both windows hear of the null importer.
  auto nullObject = MakeFormat(kGuidsA[NULL_OBJECT], u"testpluga");
  // The caller owns the thread object the loader returns.
  std::unique_ptr<CWinThread> t(loader.StartImportInSeparateThread(u"in.tst", nullObject.get(), nullptr));
  ASSERT_TRUE(t);
  EXPECT_EQ(IE_RESULT_NO_PARSER, WaitResult(mine, importDone));
  EXPECT_EQ(IE_RESULT_NO_PARSER, WaitResult(other, importDone));
  // The worker's exit code carries the same result as the posted message.
  ASSERT_TRUE(t->Wait());
  unsigned code = 0;
  ASSERT_TRUE(t->GetExitCodeThread(&code));
  EXPECT_EQ(IE_RESULT_NO_PARSER, static_cast<int>(code));

  // With a notify window only that window hears.
  TIESettings settings = loader.GetIEData()->GetSettings();
  // Setting m_hNotifyWnd in the data root's settings makes the loader post only to that window
  // instead of broadcasting.
  settings.m_hNotifyWnd = mine;
  loader.GetIEData()->SetSettings(settings);
  auto ok = MakeFormat(kGuidsA[OK], u"testpluga");
  t.reset(loader.StartExportInSeparateThread(Wide(dir + "/t.tst"), ok.get(), nullptr));
  ASSERT_TRUE(t);
  EXPECT_EQ(IE_RESULT_OK, WaitResult(mine, exportDone));
  t->Wait();
  MSG msg;
  // A short 50 ms wait on the other window must see nothing, proving the message was not
  // broadcast.
  EXPECT_FALSE(WaitForMessage(other, &msg, 50));
  DestroyMessageWindow(mine);
  DestroyMessageWindow(other);
}

TEST_F(ParsersLoaderTest, StopFromHostEndsWorkerExport) {
  unsigned exportDone = RegisterWindowMessage(u"EXPORT_DATA_FINISHED");
  HWND window = CreateMessageWindow();
  auto slow = MakeFormat(kGuidsA[SLOW], u"testpluga");
  std::string path = dir + "/slow.tst";
  std::unique_ptr<CWinThread> t(loader.StartExportInSeparateThread(Wide(path), slow.get(), nullptr));
  ASSERT_TRUE(t);
  // The flag is set while the slow export is still running. The job must end with
  // IE_RESULT_STOPPED and delete its file.
  CIEData::m_bStopProcess = true;
  EXPECT_EQ(IE_RESULT_STOPPED, WaitResult(window, exportDone));
  t->Wait();
  EXPECT_FALSE(FileExists(path));
  DestroyMessageWindow(window);
}

class MultiFileTest : public ParsersLoaderTest {
 protected:
  // Three datasets of uncoded points; the middle one has a name no file can carry.
  void AddDatasets() {
    // '|' cannot appear in a file name, so this dataset cannot be exported under its own name.
    const char16_t* names[] = {u"first", u"bad|name", u"third"};
    for (const char16_t* name : names) {
      CIEDataset* ds = new CIEDataset(CQelString(name), 0, false);
      CIEDesignPoint* p = new CIEDesignPoint;
      p->SetName(u"P1");
      ds->Add(p);
      loader.GetIEData()->AddDataset(ds);
    }
  }
};

// With MULTIPLE_FILES_EXP the path is a folder, and each dataset goes to folder/name.tst. Skipping
// one dataset gives IE_RESULT_INVALID_NAMES, and only the two written files are recorded.
TEST_F(MultiFileTest, InvalidDatasetNameIsSkippedAndReported) {
  AddDatasets();
  auto f = MakeFormat(kGuidsA[OK], u"testpluga", IEUtils::ToFlag(CIEFormat::MULTIPLE_FILES_EXP));
  EXPECT_EQ(IE_RESULT_INVALID_NAMES, loader.ExportInTheSameThread(Wide(dir), f.get(), nullptr));
  EXPECT_TRUE(FileExists(dir + "/first.tst"));
  EXPECT_TRUE(FileExists(dir + "/third.tst"));
  EXPECT_EQ(2, loader.GetIEData()->GetExportedFileNames().GetSize());
}

// Each dataset skipped for its name is named in a warning with the character in the way; when no
// dataset could be written the export did nothing.
TEST_F(MultiFileTest, UnfitNamesAreNamedAndNothingWrittenIsNoSuccess) {
  auto f = MakeFormat(kGuidsA[OK], u"testpluga", IEUtils::ToFlag(CIEFormat::MULTIPLE_FILES_EXP));
  // An apostrophe and a colon both make a name unfit. Since neither dataset can be written, the
  // result is IE_RESULT_NOTHING_DONE rather than IE_RESULT_INVALID_NAMES.
  for (const char16_t* name : {u"O'Neil", u"a:b"}) {
    CIEDataset* ds = new CIEDataset(CQelString(name), 0, false);
    ds->Add(new CIEDesignPoint);
    loader.GetIEData()->AddDataset(ds);
  }
  CIEJobWarnings& warnings = loader.GetIEData()->GetJobWarnings();
  EXPECT_EQ(IE_RESULT_NOTHING_DONE, loader.ExportInTheSameThread(Wide(dir), f.get(), nullptr));
  ASSERT_EQ(2, warnings.GetCount());
  // The warning starts with the export folder as its file, then names the dataset and the
  // offending character.
  EXPECT_EQ(Wide(dir) +
                u": dataset \"O'Neil\" not exported: its name holds ', a character that file names "
                u"cannot hold",
            warnings.GetText(0));
  EXPECT_NE(-1, warnings.GetText(1).Find(u"\"a:b\" not exported: its name holds :,"));
  // The second export still sees the two unfit datasets plus "bad|name", giving three warnings.
  // "first" and "third" are written, so the result is IE_RESULT_INVALID_NAMES.
  warnings.Clear();
  AddDatasets();
  EXPECT_EQ(IE_RESULT_INVALID_NAMES, loader.ExportInTheSameThread(Wide(dir), f.get(), nullptr));
  EXPECT_EQ(3, warnings.GetCount());
}

// The exporter stops itself on the first dataset, so neither fit dataset may leave a file behind.
TEST_F(MultiFileTest, StopDuringFirstDatasetLeavesNoFiles) {
  AddDatasets();
  auto f = MakeFormat(kGuidsA[STOPS_ITSELF], u"testpluga", IEUtils::ToFlag(CIEFormat::MULTIPLE_FILES_EXP));
  EXPECT_EQ(IE_RESULT_STOPPED, loader.ExportInTheSameThread(Wide(dir), f.get(), nullptr));
  EXPECT_FALSE(FileExists(dir + "/first.tst"));
  EXPECT_FALSE(FileExists(dir + "/third.tst"));
}

// A stop after the first dataset was written still ends the loop and removes what this export
// wrote, a replaced file among them; files of an earlier export of the same data stay.
TEST_F(MultiFileTest, StopAfterAWrittenDatasetRemovesWhatThisExportWrote) {
  auto single = MakeFormat(kGuidsA[OK], u"testpluga");
  // A separate single-file export into the same folder, whose file must survive the later stop.
  ASSERT_EQ(IE_RESULT_OK, loader.ExportInTheSameThread(Wide(dir + "/earlier.tst"), single.get(), nullptr));
  AddDatasets();
  // third.tst exists before the multi-file export starts, yet the test expects it gone after the
  // stop.
  tmp.Write("third.tst", "old");
  auto f =
      MakeFormat(kGuidsA[STOPS_PAST_FIRST], u"testpluga", IEUtils::ToFlag(CIEFormat::MULTIPLE_FILES_EXP));
  EXPECT_EQ(IE_RESULT_STOPPED, loader.ExportInTheSameThread(Wide(dir), f.get(), nullptr));
  EXPECT_FALSE(FileExists(dir + "/first.tst"));
  EXPECT_FALSE(FileExists(dir + "/third.tst"));
  EXPECT_TRUE(FileExists(dir + "/earlier.tst"));
}

}  // namespace
