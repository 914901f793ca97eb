// The command-line host as users run it: the built program next to this test, its output and exit
// codes, compared with what the catalogue answers in this process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ExchangeRun.h"
#include "IEVersion.h"
#include "core/catalogue/CatalogueTestSupport.h"

namespace {

using C = CIECommonType;

using exchange_test::TRun;

// Fixture that runs the built program and derives every expected listing line from the catalogue
// loaded in this process. The tests compare the host's output with GetIEFormatsData() rather than
// with hand-written text, so a catalogue change moves both sides together.
class ExchangeCommand : public FreshCatalogue {
 protected:
  // Working folder of every run; the settings files and inputs the tests write are placed here.
  TempDir m_dir;

  // Runs the program with m_dir as its working folder; callers check the exit code, standard
  // output and standard error it returns.
  TRun Run(const std::vector<std::string>& args) { return exchange_test::Run(m_dir.Path(), args); }

  // Whether the plug-in library of that way lies beside the program, where the host finds it.
  static bool LibraryBesideProgram(const CIEFormat& format, bool exporting) {
    // A format is only looked for in a way that its directions offer. IMPORT_EXPORT allows both
    // ways; a single direction allows only its own. An export-only format asked about import
    // returns false without any file lookup.
    const auto direction = format.GetDataDirections();
    if (direction != C::DIRECTION_IMPORT_EXPORT &&
        direction != (exporting ? C::DIRECTION_EXPORT : C::DIRECTION_IMPORT))
      return false;
    // The catalogue's library name becomes lib<name>.so beside the program. An empty name means
    // the format has no library for that way, so the result is false.
    const std::string name = Std8(Std(format.GetDLLName(exporting)).c_str());
    return !name.empty() &&
           std::filesystem::exists(
               std::filesystem::path(exchange_test::ExchangePath()).replace_filename("lib" + name + ".so"));
  }

  // Fourth column of a listing line. A format whose every offered way has its library is
  // "installed"; a two-way format with one library is "installed:Import" or "installed:Export";
  // one with none is "missing". Example: IMPORT_EXPORT with only the import library gives in true,
  // out false, and a direction other than IMPORT, so "installed:Import".
  static std::string InstalledColumn(const CIEFormat& format) {
    const bool in = LibraryBesideProgram(format, false), out = LibraryBesideProgram(format, true);
    const auto direction = format.GetDataDirections();
    if (in && out) return "installed";
    if (in) return direction == C::DIRECTION_IMPORT ? "installed" : "installed:Import";
    if (out) return direction == C::DIRECTION_EXPORT ? "installed" : "installed:Export";
    return "missing";
  }

  // Expected text line of the format at that index: index, GUID, direction keyword, installed
  // column, title and name, tab-separated, plus the note column that only the DWG row can carry.
  // Callers pass only indices the catalogue holds, since the pointer is dereferenced unchecked.
  static std::string FormatLine(int index) {
    const CIEFormat& format = *GetIEFormatsData().GetFormatByInd(static_cast<unsigned>(index));
    return std::to_string(index) + "\t" + Std8(Std(format.GetGUIDAsString()).c_str()) + "\t" +
           Std8(IEKeywords::GetDirectionKeyword(format.GetDataDirections())) + "\t" +
           InstalledColumn(format) + "\t" + Std8(Std(format.GetTitle()).c_str()) + "\t" +
           Std8(Std(format.GetName()).c_str()) + NoteColumn(format);
  }
  // The drawing plug-in reads drawing exchange files only, which its DWG row does not say.
  static std::string NoteColumn(const CIEFormat& format) {
    // The note is added only for the DWG title, and only when at least one of its libraries is
    // found; every other row ends at the name with no trailing tab.
    return Std8(Std(format.GetTitle()).c_str()) == "DWG" && InstalledColumn(format) != "missing"
               ? "\treads DXF drawings only (.dxf); a .dwg drawing is refused"
               : "";
  }
};

TEST_F(ExchangeCommand, FormatsListsTheCatalogue) {
  const TRun run = Run({"formats"});
  ASSERT_EQ(0, run.exitCode) << run.err;
  const auto lines = run.Lines();
  // One line per catalogue format; the JSON and settings tests check the same count of 111.
  ASSERT_EQ(111u, lines.size());
  // Two rows are pinned as literal text, independent of FormatLine, so a column mistake shared by
  // the host and FormatLine still fails. Row 0 lacks its plug-in; row 19 is the shapefile format,
  // which is installed.
  EXPECT_EQ(
      "0\t{35A07CA2-548D-43A6-8DCA-6282A6E20A3E}\tImportExport\tmissing\tText\tVarnel Text Custom (*.txt)",
      lines[0]);
  EXPECT_EQ("19\t{79241EB7-2DDB-4FBF-A677-8E0DB4DF8204}\tImportExport\tinstalled\tSHP\tESRI Shape (*.shp)",
            lines[19]);
  for (int i = 0; i < 111; ++i) EXPECT_EQ(FormatLine(i), lines[i]);
  // A plain listing writes nothing to standard error, not even warnings.
  EXPECT_EQ("", run.err);
}

TEST_F(ExchangeCommand, FormatsFilters) {
  // Stands for "no --direction given" when GetSupportedFormatsByDataType builds the expected set.
  const auto any = static_cast<C::EDataDirections>(3);
  const TIEMask regular = Bits(C::REGULAR);
  const struct {
    std::vector<std::string> args;
    int type;  // -1: no --type, filtered by CompareCommonData
    C::EDataDirections direction;
    // 0 where the case passes no --config or --modes.
    TIEMask configurations, modes;
  } cases[] = {
      {{"--type", "POINTS", "--direction", "export", "--config", "REGULAR"},
       POINTS,
       C::DIRECTION_EXPORT,
       regular,
       0},
      {{"--type=STAKE_REPORTS", "--direction=export", "--config=REGULAR"},
       STAKE_REPORTS,
       C::DIRECTION_EXPORT,
       regular,
       0},
      {{"--type", "POINTS"}, POINTS, any, 0, 0},
      {{"--type", "points", "--modes", "export_in_japan", "--config", "JAPAN,REGULAR"},
       POINTS,
       any,
       Bits(C::REGULAR, C::JAPAN),
       Bits(C::EXPORT_IN_JAPAN)},
      {{"--type", "ROAD_STRINGS"}, ROAD_STRINGS, any, 0, 0},
      {{"--type", "RAW_DATA", "--direction", "import"}, RAW_DATA, C::DIRECTION_IMPORT, 0, 0},
      {{"--direction", "both"}, -1, C::DIRECTION_IMPORT_EXPORT, 0, 0},
      {{"--config", "CONTRACTOR,ONBOARD"}, -1, any, Bits(C::CONTRACTOR, C::ONBOARD), 0},
      {{"--modes", "EXPORT_IN_JAPAN,ONBOARD_WITH_SCANNING"},
       -1,
       any,
       0,
       Bits(C::EXPORT_IN_JAPAN, C::ONBOARD_WITH_SCANNING)},
  };
  // Each case runs "formats" followed by its options, and compares the output with what the
  // catalogue answers for the same filter.
  for (const auto& c : cases) {
    std::vector<std::string> args = {"formats"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const TRun run = Run(args);
    ASSERT_EQ(0, run.exitCode) << run.err;
    std::vector<std::string> expected;
    // With a type, the expected rows come from GetSupportedFormatsByDataType in its order. Without
    // one, the catalogue is walked by index and filtered by CompareCommonData.
    if (c.type >= 0) {
      qel_templ::CQelArray<int> indices;
      GetIEFormatsData().GetSupportedFormatsByDataType(indices, static_cast<EIEDataType>(c.type), c.direction,
                                                       c.configurations, c.modes);
      for (int index : indices) expected.push_back(FormatLine(index));
    } else {
      // The declaration in the condition ends the loop at the first index for which GetFormatByInd
      // returns null.
      for (int i = 0; const CIEFormat* format = GetIEFormatsData().GetFormatByInd(i); ++i)
        if (format->CompareCommonData(c.direction, c.configurations, c.modes))
          expected.push_back(FormatLine(i));
    }
    // Vectors are compared, so the host must keep the catalogue's order as well as its selection.
    EXPECT_EQ(expected, run.Lines()) << testing::PrintToString(c.args);
  }
  // Absolute numbers pin the filters: 35 export formats for points under REGULAR. A change that
  // shifts both the host and the catalogue helpers is still noticed.
  EXPECT_EQ(
      35u,
      Run({"formats", "--type", "POINTS", "--direction", "export", "--config", "REGULAR"}).Lines().size());
  // Only the format at index 108 exports stake reports under REGULAR.
  EXPECT_EQ(
      std::vector<std::string>{FormatLine(108)},
      Run({"formats", "--type", "STAKE_REPORTS", "--direction", "export", "--config", "REGULAR"}).Lines());
}

TEST_F(ExchangeCommand, FormatsAsJson) {
  const TRun run = Run({"formats", "--type", "CODES", "--json"});
  ASSERT_EQ(0, run.exitCode) << run.err;
  const nlohmann::json json = nlohmann::json::parse(run.out);
  ASSERT_TRUE(json.is_array());
  const nlohmann::json* dbf = nullptr;
  // The DBF entry is found by its "index" member rather than its position, because --type CODES
  // leaves only part of the array.
  for (const auto& item : json)
    if (item["index"] == 73) dbf = &item;
  ASSERT_NE(nullptr, dbf);
  // Compared as sorted sets, so the order of members in the object does not matter. "note" must be
  // present even though it holds nothing for this row.
  const std::vector<std::string> keys = {
      "index",         "guid",          "name",       "title",           "direction",      "importLibrary",
      "exportLibrary", "installed",     "extension",  "filterExtension", "configurations", "usingModes",
      "dataTypes",     "distanceUnits", "angleUnits", "parameters",      "note"};
  std::vector<std::string> actualKeys;
  for (auto it = dbf->begin(); it != dbf->end(); ++it) actualKeys.push_back(it.key());
  std::sort(actualKeys.begin(), actualKeys.end());
  std::vector<std::string> sortedKeys = keys;
  std::sort(sortedKeys.begin(), sortedKeys.end());
  EXPECT_EQ(sortedKeys, actualKeys);
  EXPECT_EQ("{B4C2FC07-523D-4192-B518-585367AE93B5}", (*dbf)["guid"]);
  EXPECT_EQ("DBF (*.dbf)", (*dbf)["name"]);
  EXPECT_EQ("DBF", (*dbf)["title"]);
  EXPECT_EQ("ImportExport", (*dbf)["direction"]);
  EXPECT_EQ("shapeplug", (*dbf)["importLibrary"]);
  EXPECT_EQ("shapeplug", (*dbf)["exportLibrary"]);
  // "installed" is an object of two booleans, one per way, not the text column of the plain
  // listing.
  EXPECT_EQ((nlohmann::json{{"import", true}, {"export", true}}), (*dbf)["installed"]);
  EXPECT_EQ("dbf", (*dbf)["extension"]);
  // The filter string keeps its trailing '|' as the catalogue stores it.
  EXPECT_EQ("DBF Files (*.dbf)|", (*dbf)["filterExtension"]);
  EXPECT_EQ((std::vector<std::string>{"REGULAR", "ONBOARD", "CONTRACTOR"}), (*dbf)["configurations"]);
  EXPECT_TRUE((*dbf)["usingModes"].empty());
  EXPECT_EQ(std::vector<std::string>{"CODES"}, (*dbf)["dataTypes"]);
  EXPECT_TRUE((*dbf)["distanceUnits"].empty());
  EXPECT_TRUE((*dbf)["angleUnits"].empty());
  EXPECT_EQ((std::vector<std::string>{"MULTIPLE_FILES_EXP", "CODE_WITH_ATTRS_EXP"}), (*dbf)["parameters"]);

  // Unfiltered list: its size matches the text listing, and two entries are spot-checked for modes
  // and angle units.
  const nlohmann::json all = nlohmann::json::parse(Run({"formats", "--json"}).out);
  ASSERT_EQ(111u, all.size());
  EXPECT_EQ((std::vector<std::string>{"EXPORT_IN_JAPAN"}), all[23]["usingModes"]);
  EXPECT_EQ((std::vector<std::string>{"DECDEG"}), all[35]["angleUnits"]);
  // For every format, the installed flags agree with the same library lookup the text column uses.
  for (const auto& format : all) {
    const CIEFormat& expected = *GetIEFormatsData().GetFormatByInd(format["index"].get<unsigned>());
    EXPECT_EQ(LibraryBesideProgram(expected, false), format["installed"]["import"]) << format["name"];
    EXPECT_EQ(LibraryBesideProgram(expected, true), format["installed"]["export"]) << format["name"];
  }
}

TEST_F(ExchangeCommand, InstalledListsOnlyFormatsWhosePluginIsThere) {
  // The empty string stands for no --direction at all.
  for (const char* direction : {"", "import", "export", "both"}) {
    std::vector<std::string> args = {"formats", "--installed"};
    if (*direction) args.insert(args.end(), {"--direction", direction});
    const TRun run = Run(args);
    ASSERT_EQ(0, run.exitCode) << run.err;
    std::vector<std::string> expected;
    for (int i = 0; const CIEFormat* format = GetIEFormatsData().GetFormatByInd(i); ++i) {
      const bool in = LibraryBesideProgram(*format, false), out = LibraryBesideProgram(*format, true);
      const std::string way = direction;
      // Import keeps formats with an import library, export those with an export library, both
      // those with the two; no direction keeps any format with at least one.
      if (way == "import" ? in : way == "export" ? out : way == "both" ? in && out : in || out)
        expected.push_back(FormatLine(i));
    }
    EXPECT_EQ(expected, run.Lines()) << direction;
    // The shapefile and DBF formats of the project's own plug-in are always there.
    EXPECT_NE(std::string::npos, run.out.find("\tSHP\t")) << direction;
    EXPECT_NE(std::string::npos, run.out.find("\tDBF\t")) << direction;
    // --installed drops every row whose column would read "missing"; rows with one way found may
    // still appear.
    EXPECT_EQ(std::string::npos, run.out.find("\tmissing\t")) << direction;
  }
}

TEST_F(ExchangeCommand, Types) {
  TRun run = Run({"types", "--direction", "export", "--config", "JAPAN"});
  ASSERT_EQ(0, run.exitCode) << run.err;
  // Four types in this order, each as id, keyword, direction and name.
  EXPECT_EQ(
      (std::vector<std::string>{"0\tPOINTS\tImportExport\tPoints", "1\tCODES\tImportExport\tCode Library",
                                "18\tRAW_DATA\tImportExport\tRaw Data", "10\tSURFACES\tImportExport\tTINs"}),
      run.Lines());
  // Naming modes adds the types that need them: eight lines, with scanning data seventh.
  run = Run({"types", "--direction", "export", "--config", "JAPAN", "--modes",
             "EXPORT_IN_JAPAN,ONBOARD_WITH_SCANNING"});
  EXPECT_EQ(8u, run.Lines().size());
  EXPECT_EQ("15\tSCANNING_DATA\tExport\tScanning Data", run.Lines()[6]);
  // Without modes the types that require one are not offered.
  EXPECT_EQ(16u, Run({"types"}).Lines().size());

  // In JSON the scanning type is found by keyword, since its position depends on the filter.
  run = Run({"types", "--json", "--modes", "ONBOARD_WITH_SCANNING", "--direction", "export"});
  ASSERT_EQ(0, run.exitCode) << run.err;
  const nlohmann::json json = nlohmann::json::parse(run.out);
  ASSERT_FALSE(json.empty());
  const nlohmann::json* scanning = nullptr;
  for (const auto& item : json)
    if (item["keyword"] == "SCANNING_DATA") scanning = &item;
  ASSERT_NE(nullptr, scanning);
  // The entry has exactly six members: the five checked below and its keyword.
  EXPECT_EQ(6u, scanning->size());
  EXPECT_EQ(15, (*scanning)["id"]);
  EXPECT_EQ("Scanning Data", (*scanning)["name"]);
  EXPECT_EQ("Export", (*scanning)["direction"]);
  EXPECT_EQ((std::vector<std::string>{"REGULAR", "ONBOARD", "JAPAN"}), (*scanning)["configurations"]);
  EXPECT_EQ((std::vector<std::string>{"ONBOARD_WITH_SCANNING"}), (*scanning)["usingModes"]);
}

TEST_F(ExchangeCommand, SettingsFile) {
  // Missing: written with the defaults.
  TRun run = Run({"formats", "--settings", m_dir.Path("s.xml")});
  ASSERT_EQ(0, run.exitCode) << run.err;
  EXPECT_EQ(111u, run.Lines().size());
  ASSERT_TRUE(m_dir.Exists("s.xml"));

  // Switched on without its first format: the file decides.
  std::u16string text = ReadUtf16File(m_dir, "s.xml");
  SwitchOnWithoutFirstFormat(text);
  WriteUtf16File(m_dir, "s.xml", text);
  // The "--settings=PATH" spelling is accepted as well as the separate argument.
  run = Run({"formats", "--settings=" + m_dir.Path("s.xml"), "--type", "POINTS"});
  ASSERT_EQ(0, run.exitCode) << run.err;
  ASSERT_FALSE(run.Lines().empty());
  // Row 0 still has index 0 but the file's name for it, which shows the file and not the built-in
  // catalogue decides the listing.
  EXPECT_EQ(0u, run.Lines()[0].find("0\t{"));
  EXPECT_NE(std::string::npos, run.Lines()[0].find("Text Custom Report (*.txt)"));
  // The edited file leaves the type listing at its 16 lines.
  EXPECT_EQ(16u, Run({"types", "--settings", m_dir.Path("s.xml")}).Lines().size());

  // A folder that does not exist, or is a file: a usage error naming it, and nothing listed.
  m_dir.Write("file", "x");
  // A folder that does not exist and a path below a regular file give the same message, and
  // nothing is listed.
  for (const char* folder : {"missing", "file"}) {
    run = Run({"formats", "--settings", m_dir.Path(folder) + "/s.xml"});
    EXPECT_EQ(2, run.exitCode) << folder;
    EXPECT_EQ("", run.out) << folder;
    EXPECT_EQ("exchange formats: option '--settings': the folder " + m_dir.Path(folder) + " does not exist\n",
              run.err);
  }
}

// --settings replaces only a settings file of an older version, kept as FILE.bak first: any other
// file it names is refused as a usage error and left as it was, whatever the verb.
TEST_F(ExchangeCommand, SettingsFileThatIsNoOlderSettingsFileIsRefusedAndKept) {
  // Each file named by --settings that cannot be a settings file, with its content and the cause
  // the message must give.
  const struct {
    const char* name;
    std::string content;
    const char* cause;
  } refused[] = {
      {"notes.txt", "Survey notes, not XML\n", "is no formats settings file (no XML that can be read)"},
      {"site.dbf", std::string("\x03\x7d\x01\x01\0\0\0\0\x41\0\x0b\0", 12) + std::string(20, '\0') + "\r\x1a",
       "is no formats settings file (no XML that can be read)"},
      {"README.md", "# exchcore\n\n<b>bold</b>\n", "is no formats settings file (no XML that can be read)"},
      {"project.xml", "<?xml version=\"1.0\"?><project><name>x</name></project>",
       "is no formats settings file (its root element is not IEFormatsData)"},
      {"cut.xml", "<?xml version=\"1.0\"?><IEFormatsData version=\"1.6\" useDataFromFile=\"true\"><IEFormats>",
       "cannot be used"},
      {"empty.xml", "<IEFormatsData version=\"1.6\" useDataFromFile=\"true\"><IEFormats/></IEFormatsData>",
       "cannot be used"},
  };
  // Every refused file is tried with each of the four verbs; the option is checked before the verb
  // does its work.
  for (const auto& c : refused) {
    const std::string path = m_dir.Write(c.name, c.content);
    // Each argument list is copied so that adding --settings does not change the list being looped
    // over.
    for (std::vector<std::string> args : {std::vector<std::string>{"formats"}, {"types"},
                                          {"info", m_dir.Path("in.shp")},
                                          {"convert", m_dir.Path("in.shp"), m_dir.Path("out.shp")}}) {
      const std::string verb = args[0];
      args.insert(args.end(), {"--settings", path});
      const TRun run = Run(args);
      EXPECT_EQ(2, run.exitCode) << c.name << ' ' << verb;
      EXPECT_EQ("", run.out) << c.name << ' ' << verb;
      // The message starts with the verb and the option, so the user sees which one refused.
      EXPECT_EQ(0u, run.err.find("exchange " + verb + ": option '--settings': ")) << run.err;
      EXPECT_NE(std::string::npos, run.err.find(c.cause)) << run.err;
      EXPECT_NE(std::string::npos, run.err.find("; it was left as it is\n")) << run.err;
      // The whole message is one line.
      EXPECT_EQ(1, std::count(run.err.begin(), run.err.end(), '\n')) << run.err;
    }
    // After all four runs the file is unchanged and no .bak copy was made.
    EXPECT_EQ(c.content, m_dir.Read(c.name)) << c.name;
    EXPECT_FALSE(m_dir.Exists(std::string(c.name) + ".bak")) << c.name;
  }
  // A folder named like a settings file is refused as no regular file.
  m_dir.MakeFolder("folder.xml");
  TRun run = Run({"formats", "--settings", m_dir.Path("folder.xml")});
  EXPECT_EQ(2, run.exitCode);
  EXPECT_NE(std::string::npos, run.err.find("is no regular file")) << run.err;

  // A settings file of an older version is kept as FILE.bak and replaced by the defaults, once:
  // a FILE.bak that is there already is not replaced either.
  const std::string older =
      "<?xml version=\"1.0\"?><IEFormatsData version=\"1.5\" useDataFromFile=\"true\"><IEFormats/></IEFormatsData>";
  // A version 1.5 file counts as older: it is copied to old.xml.bak, replaced by the defaults, and
  // the listing is complete with one warning line.
  const std::string path = m_dir.Write("old.xml", older);
  run = Run({"formats", "--settings", path});
  EXPECT_EQ(0, run.exitCode) << run.err;
  EXPECT_EQ(111u, run.Lines().size());
  EXPECT_EQ("warning: the settings file " + path + " is of an older version: kept as " + path +
                ".bak and replaced by the current defaults\n",
            run.err);
  EXPECT_EQ(older, m_dir.Read("old.xml.bak"));
  EXPECT_NE(older, m_dir.Read("old.xml"));
  // The replaced file is now current, so a second run is silent.
  run = Run({"formats", "--settings", path});
  EXPECT_EQ(0, run.exitCode) << run.err;
  EXPECT_EQ("", run.err);

  // With old.xml.bak already there, writing an older file again is refused with exit code 2 and
  // old.xml is left untouched, so a backup is never overwritten.
  m_dir.Write("old.xml", older);
  run = Run({"formats", "--settings", path});
  EXPECT_EQ(2, run.exitCode);
  EXPECT_NE(std::string::npos, run.err.find("cannot be kept as " + path + ".bak, which exists")) << run.err;
  EXPECT_EQ(older, m_dir.Read("old.xml"));
}

TEST_F(ExchangeCommand, UsageErrors) {
  const struct {
    std::vector<std::string> args;
    // Some entries are a whole phrase, checking the suggestions offered for near misses as well as
    // the name.
    const char* named;  // what the one-line message must name
  } cases[] = {
      {{"formats", "--bogus"}, "--bogus"},
      {{"formats", "--type"}, "--type"},
      {{"formats", "--type", "SHAPES"}, "--type"},
      {{"formats", "--direction", "sideways"}, "--direction"},
      {{"formats", "--config", "REGULAR,,JAPAN"}, "--config"},
      {{"formats", "--config", "REGULAR,MARS"}, "--config"},
      {{"formats", "--modes", "FAST"}, "--modes"},
      {{"formats", "--json=yes"}, "--json"},
      {{"formats", "POINTS"}, "POINTS"},
      {{"types", "--type", "POINTS"}, "--type"},
      {{"types", "--settings"}, "--settings"},
      {{"convert"}, "convert"},
      {{}, "verb"},
      {{"formats", "--jsn"}, "unknown option '--jsn'; did you mean '--json'?"},
      {{"formats", "--dir", "export"}, "did you mean '--direction'?"},
      {{"formats", "-x"}, "unknown option '-x'"},
      {{"formats", "--type", "POINT"}, "does not know 'POINT'; did you mean 'POINTS' or 'POINT_LISTS'?"},
      {{"types", "--config", "REGULR"}, "did you mean 'REGULAR'?"},
      {{"fromats"}, "unknown verb 'fromats'; did you mean 'formats'?"},
      {{"help", "conver"}, "did you mean 'convert'?"},
  };
  // Every usage error exits with 2, writes nothing to standard output and gives exactly one line
  // on standard error.
  for (const auto& c : cases) {
    const TRun run = Run(c.args);
    EXPECT_EQ(2, run.exitCode) << testing::PrintToString(c.args);
    EXPECT_EQ("", run.out) << testing::PrintToString(c.args);
    EXPECT_NE(std::string::npos, run.err.find(c.named)) << run.err;
    EXPECT_EQ(1, std::count(run.err.begin(), run.err.end(), '\n')) << run.err;
  }
}

TEST_F(ExchangeCommand, Help) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--help"},
                                             {"-h"},
                                             {"help"},
                                             {"formats", "--help"},
                                             {"types", "-h"},
                                             {"formats", "--type", "POINTS", "--help"}}) {
    // Help wins over other options, including a valid --type, and always goes to standard output
    // with exit code 0.
    const TRun run = Run(args);
    EXPECT_EQ(0, run.exitCode) << testing::PrintToString(args);
    EXPECT_EQ(0u, run.out.find("Usage: exchange")) << run.out;
    EXPECT_EQ("", run.err);
  }
  // The help of "formats" names its own options, not only the general usage.
  EXPECT_NE(std::string::npos, Run({"formats", "--help"}).out.find("--direction"));
  // "help VERB" is the verb's own help.
  for (const char* verb : {"formats", "types", "convert", "info"}) {
    const TRun help = Run({"help", verb});
    EXPECT_EQ(0, help.exitCode) << verb;
    // "help VERB", "VERB --help" and "VERB -h" print the same text, which starts with that verb's
    // usage line.
    EXPECT_EQ(Run({verb, "--help"}).out, help.out) << verb;
    EXPECT_EQ(Run({verb, "-h"}).out, help.out) << verb;
    EXPECT_EQ(0u, help.out.find(std::string("Usage: exchange ") + verb)) << help.out;
  }
}

TEST_F(ExchangeCommand, VersionIsTheProjectVersion) {
  const TRun run = Run({"--version"});
  EXPECT_EQ(0, run.exitCode);
  // EXCHCORE_VERSION is a string literal joined with the two around it at compile time.
  EXPECT_EQ("exchange " EXCHCORE_VERSION "\n", run.out);
}

}  // namespace
