/*
 * Checks how CIEData holds its datasets, dictionaries, settings, job info and exported file names,
 * and how it splits datasets by code. GetCurDataset on a non-const object makes a "STOPGAP"
 * dataset on demand, while the const overloads only report what already exists. The split gives
 * each described code its own dataset, ordered by code name, and places a copy of every object
 * carrying that code in it. The source keeps its uncoded objects and every holding that is not an
 * element. The fixture builds one source with four points covering each mix of two codes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "IEModel.h"
#include "IERecords.h"
#include "IERoads.h"

namespace {

// Settings with POINTS, a data type that lets the split run; settings with only CODES make it
// refuse.
TIESettings PointSettings() {
  TIESettings s;
  s.AddDataType(POINTS);
  return s;
}

// Each code description given gets its own new CIECodeValues on the point.
CIEDesignPoint* Point(const char16_t* name, std::vector<CIECodeDescription*> codes = {}) {
  auto* p = new CIEDesignPoint();
  p->SetName(name);
  for (CIECodeDescription* c : codes) p->AddCode(new CIECodeValues(c));
  return p;
}

// Kind -1 with any state and no group flags counts every element, and the names come back in
// dataset order.
std::vector<CQelString> Names(const CIEDataset* ds) {
  std::vector<CQelString> names;
  for (int i = 0; i < ds->GetNumberOfElements(-1, IIEStateInterface::STATE_ANY, false, false); ++i)
    names.push_back(ds->GetObjectAt(i)->GetName());
  return names;
}

TEST(IEDataTest, CurrentDatasetAndStopgap) {
  CIEData data{TIESettings()};
  const CIEData& constData = data;
  // The const overload reports the missing current dataset without making one; only the non-const
  // call below creates the stopgap and adds it.
  EXPECT_EQ(nullptr, constData.GetCurDataset());
  EXPECT_EQ(0, data.GetNumberOfDatasets());
  CIEDataset* stopgap = data.GetCurDataset();
  ASSERT_NE(nullptr, stopgap);
  EXPECT_TRUE(stopgap->GetName() == u"STOPGAP");
  EXPECT_EQ(1, data.GetNumberOfDatasets());
  EXPECT_EQ(stopgap, data.GetCurDataset());

  data.AddDataset(new CIEDataset(u"SECOND"));
  // Index 2 yields null whether this null is stored or ignored.
  data.AddDataset(nullptr);
  data.SetCurDataset(1);
  EXPECT_EQ(1, data.GetCurDatasetID());
  // Ids 5 and -1 are out of range and leave the current id at 1.
  data.SetCurDataset(5);
  data.SetCurDataset(-1);
  EXPECT_EQ(1, data.GetCurDatasetID());
  EXPECT_TRUE(data.GetCurDataset()->GetName() == u"SECOND");
  EXPECT_EQ(nullptr, data.GetDatasetAt(2));
  EXPECT_EQ(nullptr, data.GetDatasetAt(-1));

  stopgap->Add(Point(u"1"));
  data.GetDatasetAt(1)->Add(Point(u"2"));
  data.GetDatasetAt(1)->Add(nullptr);
  // The null object added above is not counted, so the two datasets give 1 + 1 = 2.
  EXPECT_EQ(2, data.GetNumberOfObjectsInAllDatasets());
}

TEST(IEDataTest, DictionariesAttachCreateAndAdd) {
  CIEData data{TIESettings()};
  const CIEData& constData = data;
  EXPECT_EQ(nullptr, constData.GetIEDataDictionary());
  EXPECT_EQ(nullptr, constData.GetIEDrawDictionary());
  CIEDrawDictionary* layers = data.GetIEDrawDictionary();
  ASSERT_NE(nullptr, layers);
  // Attaching null keeps the layer dictionary that was made on demand.
  data.AttachIELayars(nullptr);
  EXPECT_EQ(layers, data.GetIEDrawDictionary());
  auto* replacement = new CIEDrawDictionary();
  data.AttachIELayars(replacement);
  // Attaching the dictionary already held a second time keeps it in place.
  data.AttachIELayars(replacement);
  EXPECT_EQ(replacement, constData.GetIEDrawDictionary());

  EXPECT_FALSE(data.AddCodeToIEDataDictionary(nullptr));
  auto* tree = new CIECodeDescription(u"TREE");
  EXPECT_TRUE(data.AddCodeToIEDataDictionary(tree));
  CIECodeDescription duplicate(u"TREE");
  // A second description with a name already present is refused even though it is a different
  // object, and the dictionary keeps the first one.
  EXPECT_FALSE(data.AddCodeToIEDataDictionary(&duplicate));
  EXPECT_EQ(1, data.GetIEDataDictionary()->GetSize());
  EXPECT_EQ(tree, data.GetIEDataDictionary()->FindCodeDiscription(u"TREE"));
  // Null leaves the dictionary as it is, while a new dictionary replaces it and starts empty.
  data.AttachIEDataDictionary(nullptr);
  EXPECT_EQ(1, constData.GetIEDataDictionary()->GetSize());
  data.AttachIEDataDictionary(new CIEDataDictionary());
  EXPECT_EQ(0, constData.GetIEDataDictionary()->GetSize());
}

TEST(IEDataTest, SettingsJobInfoCoordinateSystemAndExportedNames) {
  TIESettings settings = PointSettings();
  settings.m_eDistUnits = EDIST_UNITS::USFEET;
  CIEData data(settings);
  EXPECT_EQ(EDIST_UNITS::USFEET, data.GetSettings().m_eDistUnits);
  // The job info keeps its own units, which are ANY_UNITS until set, apart from the settings'
  // USFEET.
  EXPECT_EQ(EDIST_UNITS::ANY_UNITS, data.GetJobInfo().GetDistUnits());
  EXPECT_EQ(qel_ie_cs_utils::CCoordinateSystemInfo::NOT_SET, data.GetCoordinateSystem().m_nKind);
  qel_ie_cs_utils::CCoordinateSystemInfo cs;
  cs.m_nKind = qel_ie_cs_utils::CCoordinateSystemInfo::PROJECTED;
  cs.m_strDatumName = u"WGS84";
  data.SetCoordinateSystem(cs);
  EXPECT_TRUE(data.GetCoordinateSystem().m_strDatumName == u"WGS84");
  TIEJobInfo info;
  info.SetDistUnits(EDIST_UNITS::METERS);
  data.SetJobInfo(info);
  EXPECT_EQ(EDIST_UNITS::METERS, data.GetJobInfo().GetDistUnits());
  // SetSettings replaces the whole settings, so the POINTS type given at construction is gone.
  data.SetSettings(TIESettings());
  EXPECT_FALSE(data.GetSettings().HasDataType(POINTS));

  data.AddFileNameToExported(u"/tmp/a.shp");
  data.AddFileNameToExported(u"/tmp/b.shp");
  // A path already listed is not added again, and the first-added order stays, so b.shp is at
  // index 1.
  data.AddFileNameToExported(u"/tmp/a.shp");
  ASSERT_EQ(2, data.GetExportedFileNames().GetSize());
  EXPECT_TRUE(data.GetExportedFileNames()[1] == u"/tmp/b.shp");
  EXPECT_FALSE(CIEData::m_bStopProcess);
}

class IESplitTest : public ::testing::Test {
 protected:
  // The source's extent is set to (1, 2, 3) so the test can check that the split datasets copy the
  // source's properties.
  IESplitTest() : data(PointSettings()) {
    // B is added first: the split follows name order, not the order of adding.
    b = new CIECodeDescription(u"B");
    a = new CIECodeDescription(u"A");
    data.AddCodeToIEDataDictionary(b);
    data.AddCodeToIEDataDictionary(a);
    source = new CIEDataset(u"SRC");
    source->UpdateMinMax(CIEPosition3D(1, 2, 3));
    source->Add(Point(u"pa", {a}));
    source->Add(Point(u"pb", {b}));
    source->Add(Point(u"pab", {a, b}));
    source->Add(Point(u"none"));
    data.AddDataset(source);
  }
  CIEData data;
  CIECodeDescription* a;
  CIECodeDescription* b;
  CIEDataset* source;
};

TEST_F(IESplitTest, OneDatasetPerCodeThenTheUncodedObjects) {
  // pab appears in both A and B; A comes first because the order follows the code names; SRC keeps
  // only the uncoded point.
  EXPECT_TRUE(data.SplitDatasetsByCodes(true));
  ASSERT_EQ(3, data.GetNumberOfDatasets());
  const std::vector<CQelString> names[] = {{u"pa", u"pab"}, {u"pb", u"pab"}, {u"none"}};
  const char16_t* datasetNames[] = {u"A", u"B", u"SRC"};
  for (int i = 0; i < 3; ++i) {
    const CIEDataset* ds = data.GetDatasetAt(i);
    EXPECT_TRUE(ds->GetName() == datasetNames[i]);
    EXPECT_EQ(names[i], Names(ds));
    ASSERT_NE(nullptr, ds->GetIEDatasetProperties());
    EXPECT_EQ(CIEPosition3D(1, 2, 3), ds->GetIEDatasetProperties()->GetBorder(CIEDatasetProperties::MAX));
  }
  // Each clone carries only the code it was split by.
  const CIEObject* abInB = data.GetDatasetAt(1)->GetObjectAt(1);
  ASSERT_EQ(1, abInB->GetNumberOfCodes());
  EXPECT_EQ(b, abInB->GetCode(0)->GetDescription());
  EXPECT_EQ(0, data.GetDatasetAt(2)->GetObjectAt(0)->GetNumberOfCodes());
}

TEST_F(IESplitTest, NothingHappensWithoutPermissionOrFittingDataTypes) {
  // Without permission the call does nothing and reports false.
  EXPECT_FALSE(data.SplitDatasetsByCodes(false));
  TIESettings codesOnly;
  codesOnly.AddDataType(CODES);
  data.SetSettings(codesOnly);
  // With CODES as the only data type the split is refused and the source stays at index 0
  // untouched; a CIEData with no datasets also returns false.
  EXPECT_FALSE(data.SplitDatasetsByCodes(true));
  EXPECT_EQ(1, data.GetNumberOfDatasets());
  EXPECT_EQ(source, data.GetDatasetAt(0));
  CIEData empty(PointSettings());
  EXPECT_FALSE(empty.SplitDatasetsByCodes(true));
}

TEST_F(IESplitTest, DatasetsWithoutCodesOrEntriesStay) {
  auto* uncoded = new CIEDataset(u"PLAIN");
  uncoded->Add(Point(u"x"));
  data.AddDataset(uncoded);
  data.AddDataset(new CIEDataset(u"EMPTY"));
  TIESettings lines;
  lines.AddDataType(POINT_LISTS);
  data.SetSettings(lines);
  // POINT_LISTS also permits the split. PLAIN, which has no codes, and EMPTY, which has no
  // entries, stay where they were, and the new A and B datasets come after them, ahead of the
  // reduced SRC.
  EXPECT_TRUE(data.SplitDatasetsByCodes(true));
  std::vector<CQelString> names;
  for (int i = 0; i < data.GetNumberOfDatasets(); ++i) names.push_back(data.GetDatasetAt(i)->GetName());
  EXPECT_EQ((std::vector<CQelString>{u"PLAIN", u"EMPTY", u"A", u"B", u"SRC"}), names);
}

// A split source takes its roads, surfaces, parcels and field records to the dataset of its uncoded objects,
// one made for them when it has none; the sanitizer builds catch any of them freed with the source.
TEST_F(IESplitTest, HoldingsBesideTheObjectsGoWithTheUncodedObjects) {
  // Runs once with an uncoded point in the source and once without one, to cover both the dataset
  // that already exists and the one made on demand.
  for (bool uncodedObjects : {true, false}) {
    SCOPED_TRACE(uncodedObjects);
    CIEData root(PointSettings());
    auto* code = new CIECodeDescription(u"A");
    root.AddCodeToIEDataDictionary(code);
    auto* ds = new CIEDataset(u"SRC");
    ds->Add(Point(u"pa", {code}));
    if (uncodedObjects) ds->Add(Point(u"none"));
    auto* road = new CIEAlignment;
    road->SetName(u"R1");
    ds->Add(road);
    ds->Add(new CIEHorizontalAlignment);
    ds->Add(new CIESurface);
    ds->Add(new CIEParcel);
    ds->AddSurveyXSection(new CIESurveyXSection);
    ds->AddFindChainageReport(new CIEFindChainageReport);
    auto* rawData = new CIERawData;
    ds->SetRawData(rawData);
    ds->AddScanningSession(new CIEScanningSession);
    auto* history = new CIEJobHistory(nullptr);
    ds->SetJobHistory(history);
    ds->AddOrientationJob(new CIEOrientationJob);
    ds->AddStakeoutReport(new CIEStakeoutReport(CIEStakeoutReport::STK_REPORT_DEFAULT));
    root.AddDataset(ds);
    ASSERT_TRUE(root.SplitDatasetsByCodes(true));
    ASSERT_EQ(2, root.GetNumberOfDatasets());
    EXPECT_EQ(0, root.GetDatasetAt(0)->GetNumberOfAlignments(IIEStateInterface::STATE_ANY));
    const CIEDataset* kept = root.GetDatasetAt(1);
    EXPECT_EQ(u"SRC", kept->GetName());
    // Only the uncoded point counts as an element here; the alignment and the other holdings are
    // counted by their own getters.
    EXPECT_EQ(uncodedObjects ? 1 : 0,
              kept->GetNumberOfElements(-1, IIEStateInterface::STATE_ANY, false, false));
    EXPECT_EQ(road, kept->FindAlignment(u"R1"));
    // The horizontal alignment added through Add shows up as a composite line.
    EXPECT_EQ(1, kept->GetNumberOfCompositeLines());
    EXPECT_EQ(1, kept->GetNumberOfSurfaces());
    EXPECT_EQ(1, kept->GetNumberOfParcels());
    EXPECT_EQ(1, kept->GetNumberOfSurveyXSections());
    EXPECT_EQ(1, kept->GetNumberOfFindChainageReports());
    EXPECT_EQ(rawData, kept->GetRawData());
    EXPECT_EQ(1, kept->GetNumberOfScanningSessions());
    EXPECT_EQ(history, kept->GetJobHistory());
    EXPECT_EQ(1, kept->GetNumberOfOrientationJobs());
    EXPECT_EQ(1, kept->GetNumberOfStakeoutReports());
  }
}

TEST_F(IESplitTest, UndescribedCodesAreLeftOut) {
  CIECodeDescription loose(u"LOOSE");
  source->Add(Point(u"pl", {&loose}));
  // Splitting one dataset directly adds the datasets after the source and leaves the source with
  // all five objects. pl, whose code the dictionary lacks, goes into no code dataset and not into
  // the uncoded one either.
  data.SplitDatasetByCodes(source);
  ASSERT_EQ(4, data.GetNumberOfDatasets());
  EXPECT_EQ((std::vector<CQelString>{u"none"}), Names(data.GetDatasetAt(3)));
  EXPECT_EQ(5, source->GetNumberOfElements(-1, IIEStateInterface::STATE_ANY, false, false));
}

// The split hands the source's objects on: a source with a name index, and objects that share
// a name, leave nothing behind that is freed twice or still indexed.
TEST(IESplitIndexTest, ObjectsOfAnIndexedSourceMoveOnce) {
  CIEData data(PointSettings());
  auto* a = new CIECodeDescription(u"A");
  data.AddCodeToIEDataDictionary(a);
  auto* source = new CIEDataset(u"SRC", 0, true);
  source->Add(Point(u"p", {a}));
  source->Add(Point(u"q"));
  source->Add(Point(u"p", {a}));
  data.AddDataset(source);
  EXPECT_TRUE(data.SplitDatasetsByCodes(true));
  ASSERT_EQ(2, data.GetNumberOfDatasets());
  // Both points named p go into A in their original order, even with the source's name index in
  // use.
  EXPECT_EQ((std::vector<CQelString>{u"p", u"p"}), Names(data.GetDatasetAt(0)));
  EXPECT_EQ((std::vector<CQelString>{u"q"}), Names(data.GetDatasetAt(1)));
  // The second p's copy still points at description a.
  EXPECT_EQ(a, data.GetDatasetAt(0)->GetObjectAt(1)->GetCode(0)->GetDescription());
}

TEST(IEDatasetNamesTest, MaxNumericObjectName) {
  CIEDataset ds(u"D");
  // Three names here are numeric, and one of them does not fit in an int.
  const char16_t* names[] = {u"12", u"7", u"A1", u"", u"99999999999999999999"};
  for (const char16_t* n : names) ds.Add(Point(n));
  auto* line = new CIEPolyLine();
  line->SetName(u"500");
  ds.Add(line);
  int counter = 1;
  const TIEMask points = IEUtils::ToFlag(IE_DESIGN_POINT);
  // The name beyond int range gives 2147483647. The counter, which starts at 1, ends at 3.
  EXPECT_EQ(2147483647, ds.GetMaxNumericObjectName(points, counter));
  EXPECT_EQ(3, counter);
  counter = 0;
  // With the polyline mask, only "500" is considered and the counter stays 0; no arcs exist, so
  // the arc mask gives 0.
  EXPECT_EQ(500, ds.GetMaxNumericObjectName(IEUtils::ToFlag(IE_POLYLINE), counter));
  EXPECT_EQ(0, counter);
  EXPECT_EQ(0, ds.GetMaxNumericObjectName(IEUtils::ToFlag(IE_ARC), counter));
}

}  // namespace
