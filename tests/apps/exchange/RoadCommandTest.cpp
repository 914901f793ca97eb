// Roads through the built host: info shows a road read from its three files, convert writes it
// back as one file per part and keeps files the user did not let it replace.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ExchangeRun.h"
#include "IECatalogue.h"
#include "TestPluginGuids.h"
#include "WinGuid.h"
#include "core/catalogue/CatalogueTestSupport.h"

namespace {

using exchange_test::TRun;
using test_plugins::kRoadGuids;

const char kHal[] = "HAL 100 Main\nLINE 0 0 100 0\nCURVE 100 0 150 50 50\n";
const char kVal[] = "VAL 0 Main profile\nLS 100 20.5\nLS 200 22\nVE 1 100 20.5\n";
const char kXs[] = "XS Main sections\nT T1 -3.5 -0.07 0 0 3.5 -0.07\nT T2 0 0 4 0.1\nS 100 T1\nS 150 T1 T2\n";

class RoadCommand : public FreshCatalogue {
 protected:
  // The road library's formats as the catalogue has them: one per part, and the road in three
  // files, which writes into a folder.
  void SetUp() override {
    FreshCatalogue::SetUp();
    const struct {
      int format;
      const char16_t* title;
      const char16_t* extension;
      EIEDataType type;
    } rows[] = {{test_plugins::ROAD_HAL, u"TRH", u"thl", H_ALIGNMENTS},
                {test_plugins::ROAD_VAL, u"TRV", u"tvl", V_ALIGNMENTS},
                {test_plugins::ROAD_XSECT, u"TRX", u"txs", X_SECTIONS},
                {test_plugins::ROAD_ROADS, u"TRD", u"", ROADS}};
    qel_templ::CQelArray<CIEFormat*> formats;
    for (const auto& row : rows) {
      GUID guid{};
      ASSERT_TRUE(GuidFromString(kRoadGuids[row.format], guid));
      formats.Add(new CIEFormat(guid, CQelString(u"Test road ") + row.title,
                                CIECommonType::DIRECTION_IMPORT_EXPORT, u"testroadplug", u"testroadplug",
                                row.title, row.extension, u"Test road (*.t)|", Bits(CIECommonType::REGULAR),
                                0, Bits(row.type), 0, 0,
                                row.type == ROADS ? Bits(CIEFormat::MULTIPLE_FILES_EXP) : 0));
    }
    StoreSettingsInUse(m_dir, "formats.xml", formats);
    m_dir.Write("road.thl", kHal);
    m_dir.Write("road.tvl", kVal);
    m_dir.Write("road.txs", kXs);
  }

  TRun Exchange(std::vector<std::string> args) {
    args.push_back("--settings");
    args.push_back(m_dir.Path("formats.xml"));
    return exchange_test::Run(m_dir.Path(), args,
                              "EXCHCORE_PLUGIN_PATH=" + exchange_test::Quote(TEST_PLUGIN_DIR) + " ");
  }

  TempDir m_dir;
};

TEST_F(RoadCommand, InfoShowsTheRoadWithItsPartsAndTemplates) {
  TRun run = Exchange({"info", m_dir.Path("road.thl"), "--from", "TRD", "--json"});
  ASSERT_EQ(0, run.exitCode) << run.err;
  const auto json = nlohmann::json::parse(run.out);
  ASSERT_EQ(2u, json["roadTemplates"].size());
  EXPECT_EQ("T1", json["roadTemplates"][0]["name"]);
  EXPECT_EQ(3, json["roadTemplates"][0]["segments"]);
  EXPECT_EQ(3u, json["alignmentParts"].size());
  const auto& road = json["datasets"][0]["roads"][0];
  EXPECT_EQ("Main", road["name"]);
  EXPECT_EQ(100.0, road["staStart"]);
  const auto& parts = road["parts"];
  ASSERT_EQ(3u, parts.size());
  EXPECT_EQ("PART_HORIZONTAL", parts[0]["type"]);
  EXPECT_EQ(2, parts[0]["elements"]);
  EXPECT_EQ("Main profile", parts[1]["name"]);
  EXPECT_EQ(2, parts[1]["longSections"]);
  EXPECT_EQ(1, parts[1]["verticalElements"]);
  EXPECT_EQ("PART_CROSS_SECTIONS", parts[2]["type"]);
  EXPECT_EQ(2, parts[2]["crossSections"]);
  EXPECT_EQ((nlohmann::json{"T1", "T2"}), parts[2]["templates"]);

  run = Exchange({"info", m_dir.Path("road.thl"), "--from", "TRD"});
  ASSERT_EQ(0, run.exitCode) << run.err;
  for (const char* line :
       {"road templates: 2\n  T1 (3 segments)\n", "alignment parts: 3\n  horizontal 'Main' (2 elements)\n",
        "  Import dataset: 0 objects\n    road Main: horizontal 'Main' (2 elements), vertical 'Main profile' "
        "(2 long sections, 1 vertical elements), cross sections 'Main sections' (2 cross sections)\n"})
    EXPECT_NE(std::string::npos, run.out.find(line)) << line << run.out;

  // A plan read alone is a part without a road.
  run = Exchange({"info", m_dir.Path("road.thl")});
  ASSERT_EQ(0, run.exitCode) << run.err;
  EXPECT_NE(std::string::npos, run.out.find("alignment parts: 1\n  horizontal 'Main' (2 elements)\n"))
      << run.out;
  EXPECT_EQ(std::string::npos, run.out.find("road Main")) << run.out;
}

TEST_F(RoadCommand, ConvertWritesOneFilePerPartAndKeepsFilesItMayNotReplace) {
  const std::vector<std::string> convert = {
      "convert", m_dir.Path("road.thl"), m_dir.Path("roads"), "--from", "TRD", "--to", "TRD"};
  TRun run = Exchange(convert);
  ASSERT_EQ(0, run.exitCode) << run.err;
  EXPECT_EQ("", run.err);
  EXPECT_EQ(kHal, m_dir.Read("roads/Main.thl"));
  EXPECT_EQ(kVal, m_dir.Read("roads/Main.tvl"));
  EXPECT_EQ(kXs, m_dir.Read("roads/Main.txs"));

  // Without --overwrite and without a terminal to ask on, nothing is replaced.
  m_dir.Write("roads/Main.tvl", "kept");
  run = Exchange(convert);
  EXPECT_EQ(1, run.exitCode);
  EXPECT_NE(std::string::npos, run.err.find("vertical alignment 'Main profile' not written")) << run.err;
  EXPECT_NE(std::string::npos, run.err.find("roads/Main.tvl exists; use --overwrite to replace it"))
      << run.err;
  EXPECT_NE(std::string::npos, run.err.find("IE_RESULT_CANNOT_OPEN, -12")) << run.err;
  EXPECT_EQ("kept", m_dir.Read("roads/Main.tvl"));

  std::vector<std::string> overwrite = convert;
  overwrite.push_back("--overwrite");
  run = Exchange(overwrite);
  EXPECT_EQ(0, run.exitCode) << run.err;
  EXPECT_EQ(kVal, m_dir.Read("roads/Main.tvl"));
}

// A format of one road part alone writes one file per part, named after the part, into the folder
// it is given; an OUTPUT with the format's extension is that one file when the part has its name.
TEST_F(RoadCommand, APartAloneIsWrittenIntoAFolderOrAsTheFileNamedAfterIt) {
  const struct {
    const char* from;
    const char* to;
    const char* output;
    const char* written;  // the file written, relative to the test folder
    const char* content;
  } cases[] = {
      {"TRH", "TRH", "plans", "plans/Main.thl", kHal},
      {"TRH", "TRH", "plans2/", "plans2/Main.thl", kHal},
      {"TRD", "TRV", "profiles", "profiles/Main profile.tvl", kVal},
      {"TRD", "TRX", "sections/", "sections/Main sections.txs", kXs},
      {"TRH", "TRH", "one/Main.thl", "one/Main.thl", kHal},
      {"TRH", "", "two/Main.thl", "two/Main.thl", kHal},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"convert", m_dir.Path("road.thl"), m_dir.Path(c.output), "--from",
                                     c.from};
    if (*c.to) args.insert(args.end(), {"--to", c.to});
    const TRun run = Exchange(args);
    EXPECT_EQ(0, run.exitCode) << c.output << ": " << run.err;
    EXPECT_EQ("", run.err) << c.output;
    EXPECT_EQ(c.content, m_dir.Read(c.written)) << c.output;
  }

  // A file name alone is the file in the current folder.
  const TRun here = exchange_test::Run(
      m_dir.Path(), {"convert", "road.thl", "Main.thl", "--settings", m_dir.Path("formats.xml")},
      "cd " + exchange_test::Quote(m_dir.Path()) +
          " && EXCHCORE_PLUGIN_PATH=" + exchange_test::Quote(TEST_PLUGIN_DIR) + " ");
  EXPECT_EQ(0, here.exitCode) << here.err;
  EXPECT_EQ(kHal, m_dir.Read("Main.thl"));

  // The exporter names the file after the part, so another name is refused before anything is
  // written.
  const TRun run = Exchange({"convert", m_dir.Path("road.thl"), m_dir.Path("other/plan.thl")});
  EXPECT_EQ(2, run.exitCode);
  EXPECT_NE(std::string::npos,
            run.err.find("the format names each file after its part: the part 'Main' is written as '" +
                         m_dir.Path("other/Main.thl") + "'; give that name or a folder as OUTPUT"))
      << run.err;
  EXPECT_FALSE(m_dir.Exists("other"));
}

TEST_F(RoadCommand, ABadFileIsNamedByItsResult) {
  m_dir.Write("road.tvl", "VAL not-a-number Main\n");
  const TRun run = Exchange({"info", m_dir.Path("road.thl"), "--from", "TRD"});
  EXPECT_EQ(1, run.exitCode);
  EXPECT_NE(std::string::npos, run.err.find("(IE_RESULT_BAD_FILE, -10)\n")) << run.err;
}

}  // namespace
