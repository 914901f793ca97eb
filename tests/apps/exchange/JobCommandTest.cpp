// The host's convert and info verbs end to end: the built program, a settings file whose formats
// are served by the test plug-ins, and the files and output that result.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "ExchangeRun.h"
#include "IECatalogue.h"
#include "IERounding.h"
#include "TestPluginGuids.h"
#include "WinGuid.h"
#include "core/catalogue/CatalogueTestSupport.h"

namespace {

using exchange_test::TRun;
using test_plugins::kGuidsA;

// Fixture for the convert and info verbs. It builds on FreshCatalogue and adds a temporary folder
// holding the settings file and an input file. Exchange then runs the built host in that folder,
// with the test plug-ins on its plug-in path.
class JobCommand : public FreshCatalogue {
 protected:
  // The base set-up runs first. After it, the settings are written, and then in.tsa, so every test
  // can use that file as INPUT and its extension can pick a format.
  void SetUp() override {
    FreshCatalogue::SetUp();
    WriteSettings();
    m_dir.Write("in.tsa", "any content: the test importer does not read it\n");
  }

  // A switched-on settings file whose formats the test library serves, one extension for each
  // behaviour of its exporter (several of them writing a file per dataset, when given a folder),
  // and two formats whose library is not installed: one of them for the extension of an installed
  // format.
  void WriteSettings() {
    // One row per format. Both TSX and TSA claim .tsa, but only TSA's library is installed, so
    // lookup by extension must choose between them. TSX and TSM both name the library nosuchplug.
    // severalFiles adds MULTIPLE_FILES_EXP, which the folder-output tests depend on.
    const struct {
      const char16_t* guid;
      const char16_t* title;
      const char16_t* extension;
      const char16_t* library;
      bool severalFiles;
    } rows[] = {{u"{C0000000-0000-4000-8000-000000000001}", u"TSX", u"tsa", u"nosuchplug", false},
                {kGuidsA[0], u"TSA", u"tsa", u"testpluga", true},
                {kGuidsA[1], u"TSN", u"tsn", u"testpluga", false},
                {kGuidsA[2], u"TSC", u"tsc", u"testpluga", true},
                {kGuidsA[4], u"TSP", u"tsp", u"testpluga", true},
                {kGuidsA[5], u"TSS", u"tss", u"testpluga", false},
                {kGuidsA[7], u"TS2", u"ts2", u"testpluga", true},
                {u"{C0000000-0000-4000-8000-000000000002}", u"TSM", u"tsm", u"nosuchplug", false}};
    // Each title becomes "Test " plus the row's title, for example "Test TSA". The error messages
    // checked below quote it in that form.
    qel_templ::CQelArray<CIEFormat*> formats;
    for (const auto& row : rows) {
      GUID guid{};
      // A malformed GUID string makes the assertion fail, and WriteSettings returns at this point.
      ASSERT_TRUE(GuidFromString(row.guid, guid));
      // POINTS is the only data type given to every format here. That is why a --types value
      // naming RAW_DATA, CODES or LINES draws a warning in
      // TypesThatTheFormatDoesNotCarryAreWarnedOf.
      formats.Add(new CIEFormat(guid, CQelString(u"Test ") + row.title,
                                CIECommonType::DIRECTION_IMPORT_EXPORT, row.library, row.library, row.title,
                                row.extension, u"Test (*.t)|", Bits(CIECommonType::REGULAR), 0, Bits(POINTS),
                                0, 0, row.severalFiles ? Bits(CIEFormat::MULTIPLE_FILES_EXP) : 0));
    }
    // The file name must match the one that Exchange passes after --settings.
    StoreSettingsInUse(m_dir, "formats.xml", formats);
  }

  // The caller's arguments come first and --settings with this fixture's file always comes last.
  // The prefix is shell text that follows the plug-in path variable, for extra environment or
  // commands.
  TRun Exchange(std::vector<std::string> args, const std::string& prefix = "") {
    args.push_back("--settings");
    args.push_back(m_dir.Path("formats.xml"));
    // The plug-in directory is quoted, so a path containing spaces still reaches the host as one
    // value.
    return exchange_test::Run(m_dir.Path(), args,
                              "EXCHCORE_PLUGIN_PATH=" + exchange_test::Quote(TEST_PLUGIN_DIR) + " " + prefix);
  }

  // The temporary folder for this test. Files are checked with Exists and Read by names relative
  // to it.
  TempDir m_dir;
};

// The same convert runs twice: once in the default mode and once with --same-thread. Both runs
// must succeed silently and write the output.
TEST_F(JobCommand, ConvertRunsBothJobsOnWorkerThreadsOrThisThread) {
  for (const char* mode : {"", "--same-thread"}) {
    std::vector<std::string> args = {"convert", m_dir.Path("in.tsa"), m_dir.Path("out.tsa")};
    // The empty mode adds no argument, so the first pass uses the host's default threading.
    if (*mode) args.push_back(mode);
    const TRun run = Exchange(args);
    EXPECT_EQ(0, run.exitCode) << mode << run.err;
    EXPECT_EQ("", run.err) << mode;
    EXPECT_TRUE(m_dir.Exists("out.tsa")) << mode;
    // The output is removed so that the second pass cannot succeed on the file left by the first.
    std::filesystem::remove(m_dir.Path("out.tsa"));
  }
}

// Each failing job exits with 1, and stderr must be exactly one line that ends with the result's
// name and number.
TEST_F(JobCommand, FailedJobsNameTheirResult) {
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"convert", "IN", "OUT.tsc"}, "error: cannot create OUT.tsc (IE_RESULT_CANNOT_OPEN, -12)\n"},
      {{"convert", "IN", "OUT.tsn"},
       "error: the format's plug-in has no exporter for it (IE_RESULT_NO_PARSER, -13)\n"},
      {{"convert", "IN", "OUT.tsa", "--from", "TSN"},
       "error: the format's plug-in has no importer for it (IE_RESULT_NO_PARSER, -13)\n"},
      {{"info", "IN", "--from", "{A0000000-0000-4000-8000-000000000002}"},
       "error: the format's plug-in has no importer for it (IE_RESULT_NO_PARSER, -13)\n"},
  };
  // c is a copy, so rewriting the IN and OUT placeholders leaves the table unchanged.
  for (auto c : cases) {
    for (std::string& arg : c.args) {
      if (arg == "IN") arg = m_dir.Path("in.tsa");
      // rfind with position 0 is a prefix test. For example "OUT.tsc" becomes the path of
      // "out.tsc" inside the test folder.
      if (arg.rfind("OUT", 0) == 0) arg = m_dir.Path("out" + arg.substr(3));
    }
    std::string error = c.error;
    // The expected text gets the same rewrite, limited to the first "OUT". For example "cannot
    // create OUT.tsc" becomes "cannot create <dir>/out.tsc".
    const size_t out = error.find("OUT");
    if (out != std::string::npos) error.replace(out, 3, m_dir.Path("out"));
    const TRun run = Exchange(c.args);
    // c.args[2] only labels the failure. For the info case it is "--from".
    EXPECT_EQ(1, run.exitCode) << c.args[2];
    EXPECT_EQ(error, run.err) << c.args[2];
  }
}

// Usage errors exit with 2, and only a fragment of stderr is checked. a.tsa and b.tsa are never
// created in the folder. The '--units' case is reported under '--input-units', the name the alias
// stands for.
TEST_F(JobCommand, UsageErrorsNameTheProblem) {
  const struct {
    std::vector<std::string> args;
    std::string fragment;
  } cases[] = {
      {{"convert", "a.tsa"}, "needs INPUT and OUTPUT"},
      {{"convert", "a.unknown", "b.tsa"}, "use --from"},
      {{"convert", "a.tsa", "b.tsa", "--to", "99"}, "option '--to'"},
      {{"convert", "a.tsa", "b.tsa", "--types", "NOT_A_TYPE"}, "option '--types'"},
      {{"convert", "a.tsa", "b.tsa", "--units", "FURLONGS"}, "option '--input-units'"},
      {{"convert", "a.tsa", "b.tsa", "--job-units", "USFEAT"}, "did you mean 'USFEET'?"},
      {{"info", "a.tsa", "--bogus"}, "unknown option '--bogus'"},
      {{"info", "a.tsa", "--input-unit", "USFEET"}, "did you mean '--input-units'?"},
      {{"info", "a.tsa", "--from", "TSAA"}, "no format has the title 'TSAA'; did you mean 'TSA'?"},
      {{"info", "a.tsa", "--from", "A0000000-0000-4000-8000-00000000000F"}, "no format has the GUID"},
  };
  for (const auto& c : cases) {
    const TRun run = Exchange(c.args);
    EXPECT_EQ(2, run.exitCode) << c.fragment;
    EXPECT_NE(std::string::npos, run.err.find(c.fragment)) << run.err;
  }
}

// in.tsm is written so that the file exists. The error must then come from the missing library,
// not from a missing input.
TEST_F(JobCommand, FormatsWhosePluginIsMissingAreNamedWithTheLibrary) {
  m_dir.Write("in.tsm", "x");
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"info", "in.tsm"}, "error: no plug-in installed for \"Test TSM\": library nosuchplug not found\n"},
      {{"info", "in.tsa", "--from", "TSX"},
       "error: no plug-in installed for \"Test TSX\": library nosuchplug not found; .tsa is read by the "
       "installed TSA (Test TSA)\n"},
      {{"convert", "in.tsa", "out.tsa", "--to", "TSX"},
       "error: no plug-in installed for \"Test TSX\": library nosuchplug not found; .tsa is written by the "
       "installed TSA (Test TSA)\n"},
  };
  for (auto c : cases) {
    // Index 0, the verb, is skipped. Only arguments with a dot are file names that need the
    // folder's path; "TSX" is left as it is.
    for (size_t i = 1; i < c.args.size(); ++i)
      if (c.args[i].find('.') != std::string::npos) c.args[i] = m_dir.Path(c.args[i]);
    const TRun run = Exchange(c.args);
    EXPECT_EQ(1, run.exitCode) << c.error;
    EXPECT_EQ(c.error, run.err);
    // A job refused for a missing plug-in prints nothing on stdout.
    EXPECT_EQ("", run.out);
  }
  // Nothing was written, not even for the export whose import could have run.
  EXPECT_FALSE(m_dir.Exists("out.tsa"));
  // By extension the installed format of the two for .tsa is taken.
  const TRun run = Exchange({"info", m_dir.Path("in.tsa")});
  // TSX is listed before TSA for .tsa, yet this info succeeds, because the extension resolves to
  // the installed format.
  EXPECT_EQ(0, run.exitCode) << run.err;
}

// A GUID is accepted in lower case with braces and in upper case without them. --units is accepted
// as an alias, and "--input-units=usfeet" is accepted in its '=' form with a lower-case value.
TEST_F(JobCommand, FormatGuidWithOrWithoutBracesAndUnitOptionNames) {
  for (const std::vector<std::string>& options :
       std::vector<std::vector<std::string>>{{"--from", "{a0000000-0000-4000-8000-000000000001}"},
                                             {"--from", "A0000000-0000-4000-8000-000000000001"},
                                             {"--units", "USFEET"},
                                             {"--input-units=usfeet", "--job-units", "IFEET"}}) {
    std::vector<std::string> args = {"info", m_dir.Path("in.tsa")};
    args.insert(args.end(), options.begin(), options.end());
    const TRun run = Exchange(args);
    EXPECT_EQ(0, run.exitCode) << options[0] << run.err;
    EXPECT_EQ("", run.err) << options[0];
  }
}

// The warning names the types in a different order from the one given: "RAW_DATA,CODES" is
// reported as "CODES,RAW_DATA".
TEST_F(JobCommand, TypesThatTheFormatDoesNotCarryAreWarnedOf) {
  const struct {
    std::vector<std::string> types;
    std::string warning;
  } cases[] = {
      {{"--types", "RAW_DATA,CODES"},
       "warning: --types CODES,RAW_DATA selects nothing that TSA (Test TSA) can read\n"},
      {{"--types", "POINTS,RAW_DATA"}, "warning: --types: TSA (Test TSA) cannot read RAW_DATA\n"},
      {{"--types", "POINTS"}, ""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"info", m_dir.Path("in.tsa")};
    args.insert(args.end(), c.types.begin(), c.types.end());
    const TRun run = Exchange(args);
    // Only the first line of stderr is compared. With no newline, find returns npos, npos+1 wraps
    // to 0, and substr gives "". That empty string is the expectation for the POINTS case.
    EXPECT_EQ(c.warning, run.err.substr(0, run.err.find('\n') + 1)) << c.types[1];
  }
  // convert names what the output format cannot write as well.
  const TRun run = Exchange({"convert", m_dir.Path("in.tsa"), m_dir.Path("out.tsa"), "--types", "LINES"});
  // On convert, the warning names what the output format can write, not what it can read.
  EXPECT_NE(std::string::npos,
            run.err.find("warning: --types LINES selects nothing that TSA (Test TSA) can write\n"))
      << run.err;
}

// --types selects what info shows and convert writes, whichever plug-in read the data: the
// points, lines and areas of the types it does not name are left out, each kind named on a
// warning line with its count.
TEST(JobCommandTypes, TypesSelectWhatIsReadAndWritten) {
  // There is no fixture and no plug-in path here, so the host uses its own plug-ins on sample
  // files. Worked counts for the drawing: LINES keeps 4 arcs and 3 polylines, which is 7 objects.
  // Everything together is 7 + 8 points + 1 surface = 16 objects.
  TempDir dir;
  const std::string drawing = std::string(EXCHCORE_SAMPLE_DIR) + "/site.dxf";
  const std::string points = std::string(EXCHCORE_SAMPLE_DIR) + "/site_POINTS.shp";
  const struct {
    std::vector<std::string> args;
    std::string counts;
    std::vector<std::string> warnings;
  } cases[] = {
      {{"info", drawing, "--from", "DWG", "--types", "LINES"},
       "7 objects (IE_ARC 4, IE_POLYLINE 3)\n",
       {": 8 points left out: --types does not select POINTS",
        ": 1 surface left out: --types does not select SURFACES"}},
      {{"info", drawing, "--from", "DWG", "--types", "POINTS,AREAS,SURFACES"},
       "9 objects (IE_DESIGN_POINT 8, IE_SURFACE 1 with 3 triangles)\n",
       {": 7 lines left out: --types does not select LINES"}},
      {{"info", drawing, "--from", "DWG", "--types", "POINTS,LINES,AREAS,SURFACES"},
       "16 objects (IE_ARC 4, IE_DESIGN_POINT 8, IE_POLYLINE 3, IE_SURFACE 1 with 3 triangles)",
       {}},
      {{"info", points, "--types", "POINTS"}, "3 objects (IE_DESIGN_POINT 3)\n", {}},
      {{"info", points, "--types", "AREAS"},
       "0 objects",
       {": 3 points left out: --types does not select POINTS"}},
  };
  for (const auto& c : cases) {
    // The trace names the input and the last argument, which is the --types value, for the cases'
    // failures.
    SCOPED_TRACE(c.args[1] + " " + c.args.back());
    const TRun run = exchange_test::Run(dir.Path(), c.args);
    EXPECT_EQ(0, run.exitCode) << run.err;
    EXPECT_NE(std::string::npos, run.out.find(c.counts)) << run.out;
    size_t leftOut = 0;
    // Each search restarts one character after the last match, so every "left out" is counted
    // once. A warning that is not listed would make the count too high.
    for (size_t at = run.err.find("left out"); at != std::string::npos; at = run.err.find("left out", at + 1))
      ++leftOut;
    EXPECT_EQ(c.warnings.size(), leftOut) << run.err;
    for (const std::string& warning : c.warnings)
      EXPECT_NE(std::string::npos, run.err.find("warning: " + c.args[1] + warning + "\n")) << run.err;
  }

  // The export writes only what was selected: the drawing's lines, without a set of its points.
  const TRun run = exchange_test::Run(dir.Path(), {"convert", drawing, dir.Path("lines"), "--from", "DWG",
                                                   "--to", "SHP", "--types", "LINES", "-q"});
  ASSERT_EQ(0, run.exitCode) << run.err;
  EXPECT_NE(std::string::npos,
            run.err.find("warning: " + drawing + ": 8 points left out: --types does not select POINTS\n"))
      << run.err;
  // Only the lines set is written, inside the folder, under the dataset name.
  EXPECT_TRUE(dir.Exists("lines/Import dataset.shp"));
  EXPECT_FALSE(dir.Exists("lines/Import dataset_POINTS.shp"));
}

// in.ts2 gives data with two codes, alpha and beta. That forms two sets, so a single file name is
// refused unless the input is in.tsa.
TEST_F(JobCommand, OutputNamesOneFileSetOrAFolderOfThem) {
  m_dir.Write("in.ts2", "x");
  const struct {
    std::vector<std::string> args;
    int exitCode;
    std::vector<std::string> written;  // files, and folders ending with '/'
    std::string error;                 // a part of the one line on stderr
  } cases[] = {
      // A name with the format's extension is the one set, not a folder.
      {{"one.tsa"}, 0, {"one.tsa"}, ""},
      // Data of two codes forms two sets: nothing is written and the sets are named.
      {{"two.tsa"},
       2,
       {},
       "two.tsa' names one file set, but the data forms 2 (alpha, beta); give a folder as OUTPUT"},
      {{"two", "--to", "TSA"}, 0, {"two/", "two/alpha.tsa", "two/beta.tsa"}, ""},
      // A folder without --to is written in the input's format.
      {{"dir/"}, 0, {"dir/", "dir/alpha.ts2", "dir/beta.ts2"}, ""},
      {{"there"}, 0, {"there/", "there/alpha.ts2", "there/beta.ts2"}, ""},
      {{"sub/", "--to", "TSN"}, 2, {}, "TSN (Test TSN) writes one file; give OUTPUT a file name"},
  };
  for (const auto& c : cases) {
    // A fresh folder for each case, so the listing holds only that case's output. "there" exists
    // before the run to stand for an existing folder.
    TempDir out;
    std::filesystem::create_directory(out.Path("there"));
    // Only the "one.tsa" case reads in.tsa, whose data forms one set. Every other case reads
    // in.ts2.
    std::vector<std::string> args = {"convert", m_dir.Path(c.args[0] == "one.tsa" ? "in.tsa" : "in.ts2"),
                                     out.Path(c.args[0])};
    args.insert(args.end(), c.args.begin() + 1, c.args.end());
    const TRun run = Exchange(args);
    EXPECT_EQ(c.exitCode, run.exitCode) << c.args[0] << run.err;
    if (c.error.empty())
      EXPECT_EQ("", run.err) << c.args[0];
    else
      EXPECT_NE(std::string::npos, run.err.find(c.error)) << run.err;
    std::vector<std::string> written;
    for (auto it = std::filesystem::recursive_directory_iterator(out.Path());
         it != std::filesystem::recursive_directory_iterator(); ++it) {
      const std::string name = std::filesystem::relative(it->path(), out.Path()).string();
      // "there" is left out because the test made it. Folders get a trailing '/' to match the
      // expected lists.
      if (name != "there") written.push_back(name + (it->is_directory() ? "/" : ""));
    }
    // The directory iteration order is unspecified, so the listing is sorted before it is
    // compared.
    std::sort(written.begin(), written.end());
    std::vector<std::string> expected = c.written;
    // This drops "there/", which is the first entry in that case's list, because the listing above
    // filters it out.
    if (c.args[0] == "there") expected.erase(expected.begin());
    EXPECT_EQ(expected, written) << c.args[0];
  }
}

// The host must remove any folder it created for an export that fails or stops. A folder that
// already existed, "kept", must stay. TSC fails to create its file and TSP reports being stopped.
TEST_F(JobCommand, AFailedOrStoppedExportLeavesNoFolderTheHostMade) {
  m_dir.MakeFolder("kept");
  const struct {
    std::string output, to;
    std::string error;
  } cases[] = {
      {"new/a/b", "TSC", "nothing was written"},
      {"newer/out.tsc", "TSC", "cannot create"},
      {"stopped", "TSP", "stopped"},
      {"kept", "TSC", "nothing was written"},
  };
  for (const auto& c : cases) {
    const TRun run = Exchange({"convert", m_dir.Path("in.tsa"), m_dir.Path(c.output), "--to", c.to});
    EXPECT_EQ(1, run.exitCode) << c.output;
    EXPECT_NE(std::string::npos, run.err.find("error: " + c.error)) << run.err;
  }
  // Only the top folder of each made path is checked; "new" covers "new/a/b".
  for (const char* made : {"new", "newer", "stopped"}) EXPECT_FALSE(m_dir.Exists(made)) << made;
  EXPECT_TRUE(m_dir.Exists("kept"));
}

// The test importer's single point is "from A" at north 1, east 2 and height 3.
TEST_F(JobCommand, InfoPrintsTheImportedModel) {
  TRun run = Exchange({"info", m_dir.Path("in.tsa"), "--json", "--objects"});
  ASSERT_EQ(0, run.exitCode) << run.err;
  const auto json = nlohmann::json::parse(run.out);
  EXPECT_EQ("IE_RESULT_OK", json["result"]);
  EXPECT_EQ(20, json["resultCode"]);
  EXPECT_EQ("METERS", json["distanceUnits"]);
  ASSERT_EQ(1u, json["datasets"].size());
  EXPECT_EQ("Import dataset", json["datasets"][0]["name"]);
  const auto& point = json["datasets"][0]["objects"][0];
  EXPECT_EQ("IE_DESIGN_POINT", point["kind"]);
  EXPECT_EQ("from A", point["name"]);
  EXPECT_EQ(1.0, point["stations"][0]["north"]);
  EXPECT_EQ(2.0, point["stations"][0]["east"]);
  EXPECT_EQ(3.0, point["stations"][0]["height"]);
  EXPECT_TRUE(point["codes"].empty());

  // Without --objects the summary: counts per kind and the extent, no objects.
  m_dir.Write("in.ts2", "x");
  // Without --objects, the JSON gives only the summary: file, format, counts, extent and codes.
  run = Exchange({"info", m_dir.Path("in.ts2"), "--json"});
  ASSERT_EQ(0, run.exitCode) << run.err;
  const auto summary = nlohmann::json::parse(run.out);
  EXPECT_EQ(m_dir.Path("in.ts2"), summary["file"]);
  EXPECT_EQ("TS2", summary["format"]["title"]);
  EXPECT_EQ((nlohmann::json{{"IE_DESIGN_POINT", 2}}), summary["counts"]);
  EXPECT_EQ((nlohmann::json{{"min", 1.0}, {"max", 1.0}}), summary["extent"]["north"]);
  // The TS2 data has two points, and the second one has no height, yet the height extent is 3 to
  // 3. An undefined height stays out of the extent.
  EXPECT_EQ((nlohmann::json{{"min", 3.0}, {"max", 3.0}}), summary["extent"]["height"]);
  EXPECT_EQ(2u, summary["codes"].size());
  EXPECT_FALSE(summary["datasets"][0].contains("objects"));
  // With a single dataset, its counts equal the totals.
  EXPECT_EQ(summary["counts"], summary["datasets"][0]["counts"]);

  // An undefined height is null; each code of an object is named.
  run = Exchange({"info", m_dir.Path("in.ts2"), "--json", "--objects"});
  const auto second = nlohmann::json::parse(run.out)["datasets"][0]["objects"][1];
  EXPECT_EQ("second", second["name"]);
  EXPECT_TRUE(second["stations"][0]["height"].is_null());
  EXPECT_EQ("beta", second["codes"][0]["code"]);
  EXPECT_EQ(nlohmann::json::object(), second["codes"][0]["attributes"]);

  run = Exchange({"info", m_dir.Path("in.ts2"), "--objects"});
  // --objects without --json is a usage error and exits with 2.
  EXPECT_EQ(2, run.exitCode);
  EXPECT_NE(std::string::npos, run.err.find("option '--objects' goes with '--json'")) << run.err;

  // The unit value is accepted in lower case and printed in upper case.
  run = Exchange({"info", m_dir.Path("in.tsa"), "--job-units", "usfeet"});
  ASSERT_EQ(0, run.exitCode) << run.err;
  EXPECT_NE(std::string::npos, run.out.find("distance units: USFEET")) << run.out;
  EXPECT_NE(std::string::npos, run.out.find("Import dataset: 1 objects (IE_DESIGN_POINT 1)")) << run.out;
}

// The host runs in the background under the shell, gets SIGINT after half a second, and its exit
// status goes to the rc file. Stderr goes to the err file. The command needs a POSIX shell that
// accepts a fractional sleep.
TEST_F(JobCommand, CtrlCStopsTheExportAndRemovesItsFiles) {
  // The exporter of .tss files takes four seconds; the host is interrupted after half a second.
  const std::string out = m_dir.Path("slow.tss");
  const std::string command = "EXCHCORE_PLUGIN_PATH=" + exchange_test::Quote(TEST_PLUGIN_DIR) + " " +
                              exchange_test::Quote(exchange_test::ExchangePath()) + " convert " +
                              exchange_test::Quote(m_dir.Path("in.tsa")) + " " + exchange_test::Quote(out) +
                              " --settings " + exchange_test::Quote(m_dir.Path("formats.xml")) + " 2>" +
                              exchange_test::Quote(m_dir.Path("err")) +
                              " & pid=$!; sleep 0.5; kill -INT $pid; " + "wait $pid; echo $? >" +
                              exchange_test::Quote(m_dir.Path("rc"));
  // std::system reports the status of the last shell command, echo, so it is 0 even when the host
  // fails. The host's own code is read from rc.
  ASSERT_EQ(0, std::system(command.c_str()));
  EXPECT_EQ(1, std::stoi(exchange_test::Slurp(m_dir.Path("rc"))));
  EXPECT_EQ("error: stopped; what was written to " + out + " is removed (IE_RESULT_STOPPED, -16)\n",
            exchange_test::Slurp(m_dir.Path("err")));
  EXPECT_FALSE(m_dir.Exists("slow.tss"));
}

}  // namespace
