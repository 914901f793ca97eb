// The multi-file road bases through the loader and the test road plug-in: which files an import
// opens and what it files, the steps of an export and the files it writes, refused files and a
// stop between steps.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "IEData.h"
#include "IEDataset.h"
#include "IEFramework.h"
#include "IERoads.h"
#include "LibraryFuncs.h"
#include "LoaderTestSupport.h"
#include "TestPluginGuids.h"
#include "support/TestSupport.h"

namespace {

using loader_test::MakeFormat;
using loader_test::Wide;
using test_plugins::kRoadGuids;
using Part = IIEAlignmentPart;

// Road test files. The horizontal file starts at station 100 for "Main" and has a line and a
// curve. The vertical file, "Main profile", has two long sections and one vertical element. The
// cross-section file defines templates T1 and T2 and two sections, the second using both.
const char kHal[] = "HAL 100 Main\nLINE 0 0 100 0\nCURVE 100 0 150 50 50\n";
const char kVal[] = "VAL 0 Main profile\nLS 100 20.5\nLS 200 22\nVE 1 100 20.5\n";
const char kXs[] = "XS Main sections\nT T1 -3.5 -0.07 0 0 3.5 -0.07\nT T2 0 0 4 0.1\nS 100 T1\nS 150 T1 T2\n";

// The data types each format of the road library carries, as the catalogue gives them.
const EIEDataType kFormatTypes[test_plugins::ROAD_FORMATS] = {H_ALIGNMENTS, V_ALIGNMENTS, X_SECTIONS, ROADS,
                                                              ROADS};

// Settings that ask for a single data type, which selects what an import reads or an export
// writes.
TIESettings SettingsFor(EIEDataType type) {
  TIESettings settings;
  settings.AddDataType(type);
  return settings;
}

// Returns 0 when the data root has no parts dictionary yet.
int PartCount(const CIEData& data, Part::EIEAlignmentPartType type) {
  const CIEAlignmentPartsDictionary* parts = data.GetIEAlignmentPartsDictionary();
  return parts ? parts->GetNumberOfElements(type) : 0;
}

// Counts are in horizontal, vertical, cross-section order, the order every expected vector in this
// file uses.
std::vector<int> PartCounts(const CIEData& data) {
  return {PartCount(data, Part::PART_HORIZONTAL), PartCount(data, Part::PART_VERTICAL),
          PartCount(data, Part::PART_CROSS_SECTIONS)};
}

// Returns null unless there is a current dataset holding exactly one alignment in any state.
const CIEAlignment* OnlyRoad(const CIEData& data) {
  const CIEDataset* dataset = data.GetCurDataset();
  if (!dataset || dataset->GetNumberOfAlignments(IIEStateInterface::STATE_ANY) != 1) return nullptr;
  return dataset->GetAlignmentAt(0);
}

class RoadFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("EXCHCORE_PLUGIN_PATH", TEST_PLUGIN_DIR, 1);
    CIEData::m_bStopProcess = false;
    // Formats from ROAD_ROADS on are multi-file exports. All get an empty extension and carry the
    // data type the catalogue gives them.
    for (int i = 0; i < test_plugins::ROAD_FORMATS; ++i)
      m_formats[i] =
          MakeFormat(kRoadGuids[i], u"testroadplug",
                     i >= test_plugins::ROAD_ROADS ? IEUtils::ToFlag(CIEFormat::MULTIPLE_FILES_EXP) : 0, u"",
                     IEUtils::ToFlag(kFormatTypes[i]));
  }
  void TearDown() override { CIEData::m_bStopProcess = false; }

  // Runs an import of format on a data root of its own, asking for the format's data type.
  EIEResult Import(int format, const std::string& name, std::unique_ptr<CIEData>& data) {
    // A fresh data root per import, so parts and datasets never carry over between cases; it
    // replaces whatever the caller's pointer held.
    data = std::make_unique<CIEData>(SettingsFor(kFormatTypes[format]));
    return m_loader.ImportInTheSameThread(Wide(m_dir.Path(name)), m_formats[format].get(), data.get());
  }
  EIEResult Export(int format, CIEData& data, const std::string& folder = "out") {
    // The folder is created before the export, and the settings are replaced so the data root's
    // data type matches the format.
    m_dir.MakeFolder(folder);
    TIESettings settings = SettingsFor(kFormatTypes[format]);
    data.SetSettings(settings);
    return m_loader.ExportInTheSameThread(Wide(m_dir.Path(folder)), m_formats[format].get(), &data);
  }

  TempDir m_dir;
  CIEParsersLoader m_loader;
  std::unique_ptr<CIEFormat> m_formats[test_plugins::ROAD_FORMATS];
};

TEST_F(RoadFilesTest, ARoadIsReadFromTheThreeFilesOfTheImportFilesBaseName) {
  m_dir.MakeFolder("a.b");
  // The same three files go at the top and inside a folder whose name contains a dot.
  for (const std::string base : {"road", "a.b/road"}) {
    m_dir.Write(base + ".thl", kHal);
    m_dir.Write(base + ".tvl", kVal);
    m_dir.Write(base + ".txs", kXs);
  }
  // Any of the three names, or the base name alone, stands for the road; a dot in a folder name
  // starts no extension.
  for (const std::string name : {"road.thl", "road.txs", "road", "a.b/road"}) {
    SCOPED_TRACE(name);
    std::unique_ptr<CIEData> data;
    // For "a.b/road" the base name must stay "a.b/road"; it must not be cut at the dot of the
    // folder.
    ASSERT_EQ(IE_RESULT_OK, Import(test_plugins::ROAD_ROADS, name, data));
    ASSERT_EQ(1, data->GetNumberOfDatasets());
    EXPECT_EQ(u"Import dataset", data->GetDatasetAt(0)->GetName());
    const CIEAlignment* road = OnlyRoad(*data);
    ASSERT_NE(nullptr, road);
    EXPECT_EQ(u"Main", road->GetName());
    EXPECT_EQ(100.0, road->GetStaStart());
    // Each part is filed once in the dictionary, even though the road also refers to it.
    EXPECT_EQ((std::vector<int>{1, 1, 1}), PartCounts(*data));
    const auto* h =
        dynamic_cast<const CIEHorizontalAlignment*>(road->GetAlignmentPart(Part::PART_HORIZONTAL));
    const auto* v = dynamic_cast<const CIEVerticalAlignment*>(road->GetAlignmentPart(Part::PART_VERTICAL));
    const auto* x =
        dynamic_cast<const CIECrossSectionSet*>(road->GetAlignmentPart(Part::PART_CROSS_SECTIONS));
    ASSERT_TRUE(h && v && x);
    EXPECT_EQ(2, h->GetNumberOfSegments());
    EXPECT_EQ(ALIGN_OBJ_CURVE, h->GetSegmentAt(1)->GetType());
    EXPECT_EQ(u"Main profile", v->GetName());
    EXPECT_EQ(2, v->GetNumberOfLongSections());
    EXPECT_EQ(1, v->GetNumberOfVerticalElements());
    EXPECT_EQ(2, x->GetNumberOfCrossSections());
    EXPECT_TRUE(x->IsTemplateUsed(u"T2"));
    EXPECT_EQ(2, data->GetIERoadTemplatesDictionary()->GetNumberOfRoadTemplates());
    // The section's template must be the dictionary's T1 object itself, so the road shares
    // templates rather than copying them.
    EXPECT_EQ(data->GetIERoadTemplatesDictionary()->FindRoadTemplate(u"T1"),
              x->GetCrossSectionAt(1)->GetRoadTemplateAt(0));
  }
}

TEST_F(RoadFilesTest, MissingAndBadFilesOfARoad) {
  // Null file texts mean the file is absent; road is the expected road name, or null when no road
  // may be added.
  const struct {
    const char* hal;
    const char* val;
    const char* xs;
    EIEResult result;
    const char16_t* road;  // null: no road is added
    double staStart;
    std::vector<int> parts;
  } cases[] = {
      {nullptr, nullptr, nullptr, IE_RESULT_CANNOT_OPEN, nullptr, 0, {0, 0, 0}},
      // The horizontal reader is called on its closed file first; the road takes the vertical
      // part's name and starts at 0.
      {nullptr, "VAL 40 V1\nLS 0 1\n", nullptr, IE_RESULT_OK, u"V1", 0.0, {0, 1, 0}},
      {kHal, nullptr, kXs, IE_RESULT_OK, u"Main", 100.0, {1, 0, 1}},
      // A failed vertical reader: the cross sections are not read, the horizontal part stays.
      {kHal, "VAL 0\n", kXs, IE_RESULT_BAD_FILE, nullptr, 0, {1, 0, 0}},
      {"LINE 0 0 1 1\n", kVal, kXs, IE_RESULT_BAD_FILE, nullptr, 0, {0, 0, 0}},
      {kHal, kVal, "XS X\nS 10 NOTEMPLATE\n", IE_RESULT_BAD_FILE, nullptr, 0, {1, 1, 0}},
  };
  for (const auto& c : cases) {
    // The trace reads, for example, "-V- 0": which of the three files exist, then the expected
    // result.
    SCOPED_TRACE(testing::Message() << (c.hal ? "H" : "-") << (c.val ? "V" : "-") << (c.xs ? "X" : "-") << ' '
                                    << c.result);
    const std::pair<const char*, const char*> files[] = {{"r.thl", c.hal}, {"r.tvl", c.val}, {"r.txs", c.xs}};
    for (const auto& file : files) {
      // Removing first clears a file left by the previous case; removing a file that does not
      // exist simply fails.
      std::remove(m_dir.Path(file.first).c_str());
      if (file.second) m_dir.Write(file.first, file.second);
    }
    std::unique_ptr<CIEData> data;
    // The import always names r.thl, even in cases where that file is absent.
    EXPECT_EQ(c.result, Import(test_plugins::ROAD_ROADS, "r.thl", data));
    // Parts read before a failing reader stay in the dictionary, as the {1, 0, 0} and {1, 1, 0}
    // cases show.
    EXPECT_EQ(c.parts, PartCounts(*data));
    const CIEAlignment* road = OnlyRoad(*data);
    // A null road in the case means the dataset must hold no alignment at all.
    if (!c.road) {
      EXPECT_EQ(0, data->GetCurDataset()->GetNumberOfAlignments(IIEStateInterface::STATE_ANY));
      continue;
    }
    ASSERT_NE(nullptr, road);
    EXPECT_EQ(c.road, road->GetName());
    EXPECT_EQ(c.staStart, road->GetStaStart());
  }
}

// A part format reads exactly the file given, whatever its extension. It files the part in the
// dictionary and creates no dataset.
TEST_F(RoadFilesTest, APartAloneIsReadFromTheFileGivenAndFiledWithoutARoad) {
  m_dir.Write("plan.dat", kHal);
  m_dir.Write("profile.dat", kVal);
  m_dir.Write("sections.dat", kXs);
  const struct {
    int format;
    const char* file;
    EIEResult result;
    std::vector<int> parts;
  } cases[] = {{test_plugins::ROAD_HAL, "plan.dat", IE_RESULT_OK, {1, 0, 0}},
               {test_plugins::ROAD_VAL, "profile.dat", IE_RESULT_OK, {0, 1, 0}},
               {test_plugins::ROAD_XSECT, "sections.dat", IE_RESULT_OK, {0, 0, 1}},
               {test_plugins::ROAD_HAL, "missing.thl", IE_RESULT_CANNOT_OPEN, {0, 0, 0}},
               {test_plugins::ROAD_VAL, "plan.dat", IE_RESULT_BAD_FILE, {0, 0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::unique_ptr<CIEData> data;
    EXPECT_EQ(c.result, Import(c.format, c.file, data));
    EXPECT_EQ(c.parts, PartCounts(*data));
    EXPECT_EQ(0, data->GetNumberOfDatasets());
  }
}

TEST_F(RoadFilesTest, AStopIsSeenOnceTheFilesAreRead) {
  m_dir.Write("r.thl", kHal);
  m_dir.Write("r.tvl", kVal);
  std::unique_ptr<CIEData> data;
  // There is no r.txs, yet the result is IE_RESULT_STOPPED rather than a missing-file result.
  EXPECT_EQ(IE_RESULT_STOPPED, Import(test_plugins::ROAD_STOPS, "r.thl", data));
  // The readers after the horizontal one still ran, and what was read is kept.
  EXPECT_EQ((std::vector<int>{1, 1, 0}), PartCounts(*data));
  EXPECT_NE(nullptr, OnlyRoad(*data));
}

// A data root with shared parts: templates T1 and T2; parts H7, V1, X1, a profile of vertical
// elements only and an empty plan; roads A1 (H7, V1, X1), A2 (H7) and A3 (H7 and the elements).
class RoadExportTest : public RoadFilesTest {
 protected:
  void SetUp() override {
    RoadFilesTest::SetUp();
    m_data = std::make_unique<CIEData>(SettingsFor(ROADS));
    // T1 has one segment with offset 3.5, which the read-back in the first export test expects to
    // find again.
    auto* t1 = new CIERoadTemplate;
    t1->SetName(u"T1");
    auto* segment = new CIETemplateSegment;
    segment->SetData(CIETemplateSegment::TS_OFFSET, 3.5);
    t1->AddSegment(segment);
    m_data->AddIERoadTemplateToDictionary(t1);
    m_h7 = AddPart(new CIEHorizontalAlignment, u"H7");
    m_h7->SetStaStart(100.0);
    m_h7->AddSegment(new CIELine2D);
    m_v1 = AddPart(new CIEVerticalAlignment, u"V1");
    // A point long section at level 12.5, later read back from A1.tvl.
    auto* point = new CIELongSection(CIELongSection::LS_POINT);
    point->SetData(CIELongSection::LS_LEVEL, 12.5);
    m_v1->AddLongSection(point);
    m_x1 = AddPart(new CIECrossSectionSet, u"X1");
    // A section at station 120 on template T1, later read back from A1.txs.
    auto* section = new CIECrossSection(t1);
    section->SetSta(120.0);
    m_x1->AddCrossSection(section);
    m_elementsOnly = AddPart(new CIEVerticalAlignment, u"Velements");
    // A profile with only a vertical element, which the files cannot carry, so A3 gets no .tvl.
    m_elementsOnly->AddVerticalElement(new CIEVerticalElement(CIEVerticalElement::VE_GRADE));
    // A plan with no segments that no road uses; it matters only to the part-alone exports.
    AddPart(new CIEHorizontalAlignment, u"Hempty");
    AddRoad(u"A1", {m_h7, m_v1, m_x1});
    AddRoad(u"A2", {m_h7});
    AddRoad(u"A3", {m_h7, m_elementsOnly});
  }
  template <class T>
  T* AddPart(T* part, const char16_t* name) {
    part->SetName(name);
    m_data->AddIEAlignmentPartToDictionary(part);
    return part;
  }
  // Each part is set on the road, and the road is added to the current dataset of m_data.
  CIEAlignment* AddRoad(const char16_t* name, std::vector<Part*> parts) {
    auto* road = new CIEAlignment;
    road->SetName(name);
    for (Part* part : parts) road->SetAlignmentPart(part);
    m_data->GetCurDataset()->Add(road);
    return road;
  }
  std::vector<std::string> Warnings() const {
    std::vector<std::string> texts;
    const CIEJobWarnings& warnings = m_data->GetJobWarnings();
    for (int i = 0; i < warnings.GetCount(); ++i) {
      const CQelString text = warnings.GetText(i);
      // Narrows each warning through CQelStringA so it can be searched with std::string.
      texts.push_back(CQelStringA(static_cast<const unsigned short*>(text), text.GetLength()).c_str());
    }
    return texts;
  }
  // True if any warning contains the fragment anywhere in its text.
  bool HasWarning(const std::string& fragment) const {
    for (const std::string& text : Warnings())
      if (text.find(fragment) != std::string::npos) return true;
    return false;
  }

  std::unique_ptr<CIEData> m_data;
  CIEHorizontalAlignment* m_h7 = nullptr;
  CIEVerticalAlignment* m_v1 = nullptr;
  CIECrossSectionSet* m_x1 = nullptr;
  CIEVerticalAlignment* m_elementsOnly = nullptr;
};

TEST_F(RoadExportTest, EachRoadIsWrittenAsOneFilePerPartNamedAfterIt) {
  // A1 yields three files and A2 and A3 one each, five in all, matching the exported-name count.
  EXPECT_EQ(IE_RESULT_OK, Export(test_plugins::ROAD_ROADS, *m_data));
  for (const char* file : {"A1.thl", "A1.tvl", "A1.txs", "A2.thl", "A3.thl"})
    EXPECT_TRUE(m_dir.Exists("out/" + std::string(file))) << file;
  // Vertical elements alone are nothing the files carry.
  EXPECT_FALSE(m_dir.Exists("out/A3.tvl"));
  EXPECT_TRUE(HasWarning("vertical alignment 'Velements' of road 'A3' not written")) << Warnings().size();
  EXPECT_EQ("HAL 100 H7\nLINE 0 0 0 0\n", m_dir.Read("out/A2.thl"));
  EXPECT_EQ(5, m_data->GetExportedFileNames().GetSize());

  // What was written reads back as the road it came from.
  std::unique_ptr<CIEData> back;
  // Reading back through A1.thl finds A1.tvl and A1.txs by base name; the road takes the
  // horizontal part's name, H7.
  ASSERT_EQ(IE_RESULT_OK, Import(test_plugins::ROAD_ROADS, "out/A1.thl", back));
  const CIEAlignment* road = OnlyRoad(*back);
  ASSERT_NE(nullptr, road);
  EXPECT_EQ(u"H7", road->GetName());
  const auto* v = static_cast<const CIEVerticalAlignment*>(road->GetAlignmentPart(Part::PART_VERTICAL));
  ASSERT_NE(nullptr, v);
  EXPECT_EQ(12.5, v->GetLongSectionAt(0)->GetData(CIELongSection::LS_LEVEL));
  const auto* x = static_cast<const CIECrossSectionSet*>(road->GetAlignmentPart(Part::PART_CROSS_SECTIONS));
  ASSERT_NE(nullptr, x);
  EXPECT_EQ(120.0, x->GetCrossSectionAt(0)->GetSta());
  EXPECT_EQ(3.5, x->GetCrossSectionAt(0)->GetRoadTemplateAt(0)->GetSegmentAt(0)->GetData(
                     CIETemplateSegment::TS_OFFSET));
}

// Each format writes into its own folder, and counting the folder's entries proves nothing else
// was written. An empty part, Hempty or Velements, ends the export with IE_RESULT_FAILED; X1 alone
// gives IE_RESULT_OK.
TEST_F(RoadExportTest, PartsAloneAreWrittenUnderTheirOwnNames) {
  const struct {
    int format;
    std::vector<std::string> files;
    EIEResult result;
  } cases[] = {
      // The empty plan writes nothing, which ends the export: that is no success.
      {test_plugins::ROAD_HAL, {"H7.thl"}, IE_RESULT_FAILED},
      {test_plugins::ROAD_VAL, {"V1.tvl"}, IE_RESULT_FAILED},
      {test_plugins::ROAD_XSECT, {"X1.txs"}, IE_RESULT_OK},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    const std::string folder = "parts" + std::to_string(c.format);
    EXPECT_EQ(c.result, Export(c.format, *m_data, folder));
    for (const std::string& file : c.files) EXPECT_TRUE(m_dir.Exists(folder + "/" + file)) << file;
    // The number of entries in the folder must equal the number of expected files.
    EXPECT_EQ(c.files.size(),
              static_cast<size_t>(std::distance(std::filesystem::directory_iterator(m_dir.Path(folder)),
                                                std::filesystem::directory_iterator())));
  }
  EXPECT_TRUE(HasWarning("horizontal alignment 'Hempty' not written: it holds nothing the format writes"));
}

TEST_F(RoadExportTest, StepsFollowTheRoadsOrTheParts) {
  void* library = nullptr;
  void* entry = nullptr;
  // The exporter factory is taken straight from the road library, bypassing the loader, so its
  // steps can be counted.
  ASSERT_TRUE(GetLibraryFunction(library, entry, "MakeExporter", CQelString(u"testroadplug")).GetValue());
  // Each case's count is one more than the roads or parts of its type: 3 roads, 2 plans, 2
  // profiles, 1 section set.
  const auto make = reinterpret_cast<MakeExporterFunc>(entry);
  const struct {
    EIEDataType type;
    int format;
    int steps;
  } cases[] = {{ROADS, test_plugins::ROAD_ROADS, 4},
               {H_ALIGNMENTS, test_plugins::ROAD_HAL, 3},
               {V_ALIGNMENTS, test_plugins::ROAD_VAL, 3},
               {X_SECTIONS, test_plugins::ROAD_XSECT, 2}};
  m_dir.MakeFolder("out");
  for (const auto& c : cases) {
    // The data type in the settings decides whether the steps follow the roads or the parts.
    m_data->SetSettings(SettingsFor(c.type));
    std::unique_ptr<IIEExporterInterface> exporter(
        make(m_data.get(), Wide(m_dir.Path("out")), m_formats[c.format].get()));
    ASSERT_NE(nullptr, exporter);
    EXPECT_EQ(c.steps, static_cast<CExporterImpl*>(exporter.get())->GetNumberOfSteps()) << c.type;
  }
  // Without roads one step, which ends the export at once.
  CIEData empty(SettingsFor(ROADS));
  std::unique_ptr<IIEExporterInterface> exporter(
      make(&empty, Wide(m_dir.Path("out")), m_formats[test_plugins::ROAD_ROADS].get()));
  auto* steps = static_cast<CExporterImpl*>(exporter.get());
  EXPECT_EQ(1, steps->GetNumberOfSteps());
  // SingleStep returns false when no step is left; the lone step ends the export with
  // IE_RESULT_OK.
  EXPECT_FALSE(steps->SingleStep());
  EXPECT_EQ(IE_RESULT_OK, steps->GetIEResult());
  // The exporter is destroyed before the library is freed, because its code lives in that library.
  exporter.reset();
  FreeLibraryFunction(library);
}

TEST_F(RoadExportTest, AFileTheUserKeepsIsNotWrittenAndTheExportCannotOpen) {
  m_dir.MakeFolder("out");
  m_dir.Write("out/A1.tvl", "kept");
  QuestionRecorder question;
  // The recorder answers IDNO to the overwrite question. Only A1.tvl already exists, so exactly
  // one question is expected.
  question.answer = IDNO;
  EXPECT_EQ(IE_RESULT_CANNOT_OPEN, Export(test_plugins::ROAD_ROADS, *m_data));
  EXPECT_EQ(1, question.calls);
  EXPECT_EQ("kept", m_dir.Read("out/A1.tvl"));
  // The other parts of the road and the roads after it are written all the same.
  for (const char* file : {"A1.thl", "A1.txs", "A2.thl", "A3.thl"})
    EXPECT_TRUE(m_dir.Exists("out/" + std::string(file)));
  EXPECT_TRUE(HasWarning("vertical alignment 'V1' not written"));
}

TEST_F(RoadExportTest, AStopBetweenStepsEndsTheExportAndRemovesItsFiles) {
  // The stop comes between steps, and every file the export had written must be removed.
  EXPECT_EQ(IE_RESULT_STOPPED, Export(test_plugins::ROAD_STOPS, *m_data));
  for (const char* file : {"A1.thl", "A1.tvl", "A1.txs", "A2.thl"})
    EXPECT_FALSE(m_dir.Exists("out/" + std::string(file)));
}

TEST_F(RoadExportTest, RoadsThatCannotBeWritten) {
  // A road named like a path is skipped and the export goes on; a road with nothing to write
  // ends it, and the road after it is missing, so the export fails.
  auto* strings = new CIERoadStringSet;
  strings->SetName(u"S");
  m_data->AddIEAlignmentPartToDictionary(strings);
  const struct {
    const char16_t* name;
    Part* part;
    EIEResult result;
    const char* warning;
  } cases[] = {{u"../escape", m_h7, IE_RESULT_INVALID_NAMES, "road '../escape' not written"},
               {u"Strings", strings, IE_RESULT_FAILED, "road 'Strings' not written"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    auto data = std::make_unique<CIEData>(SettingsFor(ROADS));
    // A fresh data root is swapped in so the fixture's roads take no part; swapping back at the
    // end restores m_data.
    std::swap(data, m_data);
    AddRoad(c.name, {c.part});
    AddRoad(u"After", {m_h7});
    // Each case uses a folder named after its expected result code.
    const std::string folder = "out" + std::to_string(c.result);
    EXPECT_EQ(c.result, Export(test_plugins::ROAD_ROADS, *m_data, folder));
    EXPECT_TRUE(HasWarning(c.warning));
    // After.thl exists only when the export went on past the skipped road; a road with nothing to
    // write ends the export first.
    EXPECT_EQ(c.result == IE_RESULT_INVALID_NAMES, m_dir.Exists(folder + "/After.thl"));
    // The path-like name must not produce a file outside the export folder.
    EXPECT_FALSE(m_dir.Exists("escape.thl"));
    std::swap(data, m_data);
  }
}

}  // namespace
