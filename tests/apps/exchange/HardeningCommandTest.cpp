// The host under hostile input and signals: a settings file far too large, dataset names that no
// file can carry, a stop while a job runs, and a job that does not return.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ExchangeRun.h"
#include "IECatalogue.h"
#include "TestPluginGuids.h"
#include "WinGuid.h"
#include "XmlParser.h"
#include "core/catalogue/CatalogueTestSupport.h"
#include "support/TestSupport.h"

namespace {

using exchange_test::Quote;
using exchange_test::TRun;

class HardeningCommand : public FreshCatalogue {
 protected:
  // A settings file whose formats the test library serves: .tsa files as such, .tss files slowly
  // (four seconds unless stopped), .tsh files by jobs that hang for half a minute, ignoring stops.
  void WriteTestSettings() {
    const struct {
      const char16_t* guid;
      const char16_t* title;
    } rows[] = {{test_plugins::kGuidsA[0], u"tsa"},
                {test_plugins::kGuidsA[5], u"tss"},
                {test_plugins::kGuidsA[8], u"tsh"}};
    qel_templ::CQelArray<CIEFormat*> formats;
    for (const auto& row : rows) {
      GUID guid{};
      ASSERT_TRUE(GuidFromString(row.guid, guid));
      formats.Add(new CIEFormat(guid, CQelString(u"Test ") + row.title,
                                CIECommonType::DIRECTION_IMPORT_EXPORT, u"testpluga", u"testpluga", row.title,
                                row.title, u"Test (*.t)|", Bits(CIECommonType::REGULAR), 0, Bits(POINTS), 0,
                                0, 0));
    }
    StoreSettingsInUse(m_dir, "formats.xml", formats);
    for (const char* input : {"in.tsa", "in.tss", "in.tsh"}) m_dir.Write(input, "not read\n");
  }
  // Starts "exchange ARGS" with the test plug-ins in the background, sends it the signal once the
  // file begun exists (the job is running), and returns its exit code; a process that is still
  // there after a quarter of a minute is killed (137). timeout runs in the foreground: otherwise it
  // passes a signal on twice, to the program and to its group, which is Ctrl-C pressed twice.
  int RunAndSignal(const std::vector<std::string>& args, const std::string& begun, const char* signal) {
    std::string command = "EXCHCORE_PLUGIN_PATH=" + Quote(TEST_PLUGIN_DIR) +
                          " timeout --foreground -s KILL 15 " + Quote(exchange_test::ExchangePath());
    for (const std::string& arg : args) command += " " + Quote(arg);
    command += " --settings " + Quote(m_dir.Path("formats.xml")) + " >" + Quote(m_dir.Path("out")) + " 2>" +
               Quote(m_dir.Path("err")) + " </dev/null & pid=$!; for i in $(seq 200); do [ -e " +
               Quote(begun) + " ] && break; sleep 0.05; done; kill -" + signal +
               " $pid; wait $pid; echo $? >" + Quote(m_dir.Path("rc"));
    EXPECT_EQ(0, std::system(command.c_str()));
    return std::stoi(exchange_test::Slurp(m_dir.Path("rc")));
  }

  std::string CopySample(const std::string& kind, const std::string& name) {
    for (const char* extension : {".shp", ".shx", ".dbf", ".prj", ".cpg", ".clf"})
      std::filesystem::copy_file(std::string(EXCHCORE_SAMPLE_DIR) + "/site_" + kind + extension,
                                 m_dir.Path(name + extension));
    return m_dir.Path(name + ".shp");
  }
  TRun Run(const std::vector<std::string>& args, const std::string& prefix = "") {
    return exchange_test::Run(m_dir.Path(), args, prefix);
  }
  TempDir m_dir;
};

// A settings file beyond the bound of every XML document is refused before it is parsed, with a
// message, and is not replaced by the defaults.
TEST_F(HardeningCommand, ASettingsFileFarTooLargeIsRefusedAndKept) {
  const std::string content = "<x>" + std::string(CXmlParserBase::kMaxDocumentBytes, ' ') + "</x>";
  const std::string settings = m_dir.Write("settings.xml", content);
  const TRun run = Run({"info", CopySample("POINTS", "site"), "--settings", settings});
  EXPECT_EQ(1, run.exitCode);
  EXPECT_NE(std::string::npos, run.err.find("the settings file " + settings + " is larger than 16 MiB"))
      << run.err;
  EXPECT_EQ(content.size(), std::filesystem::file_size(settings));
}

// An import stopped with Ctrl-C keeps what it read, but is reported as stopped, not as done.
TEST_F(HardeningCommand, AStoppedImportIsReportedAsStopped) {
  WriteTestSettings();
  EXPECT_EQ(1, RunAndSignal({"info", m_dir.Path("in.tss")}, m_dir.Path("in.tss.started"), "INT"));
  EXPECT_NE(std::string::npos,
            exchange_test::Slurp(m_dir.Path("err"))
                .find("error: stopped reading " + m_dir.Path("in.tss") + " (IE_RESULT_STOPPED, -16)"))
      << exchange_test::Slurp(m_dir.Path("err"));
}

// SIGTERM ends the process within the grace period even when the job does not return, by the
// signal (exit code 143), and what the export wrote is removed first.
TEST_F(HardeningCommand, TerminationEndsAJobThatDoesNotReturn) {
  WriteTestSettings();
  const std::string output = m_dir.Path("out.tsh");
  const struct {
    std::vector<std::string> args;
    std::string begun;
  } cases[] = {{{"convert", m_dir.Path("in.tsa"), output}, output},
               {{"convert", m_dir.Path("in.tsa"), output, "--same-thread"}, output},
               {{"info", m_dir.Path("in.tsh")}, m_dir.Path("in.tsh.started")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    EXPECT_EQ(128 + 15, RunAndSignal(c.args, c.begun, "TERM"));
    EXPECT_FALSE(m_dir.Exists("out.tsh"));
  }
}

// A side file that is no regular file, such as a FIFO named like the projection file, is an
// error at once instead of a reader blocked for good.
TEST_F(HardeningCommand, ASideFileThatIsNoRegularFileIsAnError) {
  const std::string input = CopySample("POINTS", "c");
  std::filesystem::remove(m_dir.Path("c.prj"));
  ASSERT_EQ(0, mkfifo(m_dir.Path("c.prj").c_str(), 0600));
  const TRun run = Run({"info", input}, "timeout -s KILL 15 ");
  EXPECT_EQ(1, run.exitCode);
  EXPECT_NE(std::string::npos, run.err.find(m_dir.Path("c.prj") + " is not a regular file")) << run.err;
}

// A set whose name holds a character that no file name may hold gives a dataset that cannot be
// written: with nothing written that is a failure, and the message names the dataset and the
// character.
TEST_F(HardeningCommand, ADatasetNameNoFileCanCarryIsNamed) {
  const std::string input = CopySample("POINTS", "O'Neil");
  const TRun run = Run({"convert", input, m_dir.Path("converted"), "--to", "SHP"});
  EXPECT_EQ(1, run.exitCode);
  EXPECT_NE(std::string::npos, run.err.find("dataset \"O'Neil\" not exported: its name holds ', a character "
                                            "that file names cannot hold"))
      << run.err;
}

}  // namespace
