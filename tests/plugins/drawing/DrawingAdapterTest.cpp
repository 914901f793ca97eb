// The drawing import adapter: the callback's operations, the memory watch, the units, and imports
// through fake engines that play a script of callback calls.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "DrawingImportCallback.h"
#include "DrawingImporter.h"
#include "IECatalogue.h"
#include "IEModel.h"
#include "LibraryFuncs.h"
#include "ProcessMemory.h"
#include "QelAlloc.h"
#include "support/TestSupport.h"

namespace {

// Format ids looked up by Format below; the importer test expects the first two to get an importer
// and the third to get none.
const char16_t kDwgFormatId[] = u"{E1EE3440-4E57-491c-B580-2CC94DFDCD82}";
const char16_t kMapExchangeFormatId[] = u"{E61D009F-1968-4b92-80C2-CF2559B7E614}";
const char16_t kShapeFormatId[] = u"{79241EB7-2DDB-4fbf-A677-8E0DB4DF8204}";

const CIEFormat* Format(const char16_t* id) {
  // The catalogue takes 16-bit characters, so the char16_t text is passed as unsigned short
  // without copying, as W does.
  return GetIEFormatsData().GetFormatById(reinterpret_cast<const unsigned short*>(id));
}

const unsigned short* W(const char16_t* text) { return reinterpret_cast<const unsigned short*>(text); }

// A job's data root with its settings, and the seams and stop flag put back afterwards.
class DrawingAdapter : public ::testing::Test {
 protected:
  // The stop flag is static and shared by every data root, so each test starts with it cleared.
  DrawingAdapter() : m_data(std::make_unique<CIEData>(Settings(EDIST_UNITS::ANY_UNITS))) {
    CIEData::m_bStopProcess = false;
  }
  ~DrawingAdapter() override {
    // Overrides set by FreeMemory or a test are reset to -1 so that later tests are not affected
    // by this test's memory figures.
    qel_mem_test::SetFreeMemoryOverride(-1);
    qel_mem_test::SetHeapFreeOverride(-1);
    CIEData::m_bStopProcess = false;
  }

  static TIESettings Settings(EDIST_UNITS override) {
    TIESettings settings;
    settings.AddDataType(POINTS);
    settings.AddDataType(LINES);
    settings.AddDataType(SURFACES);
    settings.m_eDistUnits = override;
    return settings;
  }
  void NewJob(EDIST_UNITS override, EDIST_UNITS jobUnits) {
    // Replaces the whole data root, so objects, layers and imported settings from an earlier row
    // are gone.
    m_data = std::make_unique<CIEData>(Settings(override));
    TIEJobInfo info;
    info.SetDistUnits(jobUnits);
    m_data->SetJobInfo(info);
  }
  // Free memory as the watch sees it: the system's figure and nothing free inside the heap.
  static void FreeMemory(long long bytes) {
    qel_mem_test::SetFreeMemoryOverride(bytes);
    // A heap figure of 0 keeps memory freed inside the allocator from adding to the system figure.
    qel_mem_test::SetHeapFreeOverride(0);
  }
  CIEDataset& Dataset() { return *m_data->GetCurDataset(); }
  int Objects() { return Dataset().GetNumberOfElements(-1, IIEStateInterface::STATE_ANY, false, false); }

  std::unique_ptr<CIEData> m_data;
};

TEST_F(DrawingAdapter, MakeImporterServesTheTwoDrawingFormats) {
  void* library = nullptr;
  void* entry = nullptr;
  ASSERT_TRUE(GetLibraryFunction(library, entry, "MakeImporter", u"drawingplug"));
  auto make = reinterpret_cast<MakeImporterFunc>(entry);
  // Both drawing formats must yield an importer, which is deleted through its interface base
  // pointer.
  for (const char16_t* id : {kDwgFormatId, kMapExchangeFormatId}) {
    ASSERT_NE(nullptr, Format(id));
    CImporterImpl* importer = make(m_data.get(), u"plan.dxf", Format(id));
    EXPECT_NE(nullptr, importer);
    delete static_cast<IIEImporterInterface*>(importer);
  }
  // Formats the plug-in does not serve, and a null format, yield no importer.
  EXPECT_EQ(nullptr, make(m_data.get(), u"plan.dxf", Format(kShapeFormatId)));
  EXPECT_EQ(nullptr, make(m_data.get(), u"plan.dxf", nullptr));
  void* exporter = nullptr;
  // The plug-in library exports no exporter entry.
  EXPECT_FALSE(GetLibraryFunction(library, exporter, "MakeExporter", CQelString()));
  FreeLibraryFunction(library);
}

TEST_F(DrawingAdapter, UnitsFollowTheDrawingTheJobAndTheOverride) {
  const struct {
    EDIST_UNITS override, job, drawing, used, recorded;
  } rows[] = {
      {EDIST_UNITS::ANY_UNITS, EDIST_UNITS::IFEETINCHES, EDIST_UNITS::IFEET, EDIST_UNITS::IFEET,
       EDIST_UNITS::IFEET},
      {EDIST_UNITS::ANY_UNITS, EDIST_UNITS::IFEET, EDIST_UNITS::IFEET, EDIST_UNITS::IFEET,
       EDIST_UNITS::IFEET},
      {EDIST_UNITS::ANY_UNITS, EDIST_UNITS::METERS, EDIST_UNITS::IFEET, EDIST_UNITS::USFEET,
       EDIST_UNITS::USFEET},
      {EDIST_UNITS::ANY_UNITS, EDIST_UNITS::METERS, EDIST_UNITS::MILLIMETERS, EDIST_UNITS::MILLIMETERS,
       EDIST_UNITS::MILLIMETERS},
      {EDIST_UNITS::ANY_UNITS, EDIST_UNITS::USFEET, EDIST_UNITS::ANY_UNITS, EDIST_UNITS::USFEET,
       EDIST_UNITS::USFEET},
      // Drawings hold plain numbers: feet and inches of the job are read as feet.
      {EDIST_UNITS::ANY_UNITS, EDIST_UNITS::USFEETINCHES, EDIST_UNITS::ANY_UNITS, EDIST_UNITS::USFEET,
       EDIST_UNITS::USFEET},
      // The override wins and leaves the imported file's settings alone.
      {EDIST_UNITS::USFEET, EDIST_UNITS::METERS, EDIST_UNITS::MILLIMETERS, EDIST_UNITS::USFEET,
       EDIST_UNITS::ANY_UNITS},
  };
  // Each row gets a fresh job; for example, with a metric job and a drawing in international feet,
  // the third row expects US survey feet both in use and in the imported file's settings.
  for (const auto& row : rows) {
    NewJob(row.override, row.job);
    CDrawingImportCallback callback(m_data.get(), u"plan.dxf");
    callback.SetUnits(row.drawing);
    EXPECT_EQ(row.used, callback.GetUnits());
    EXPECT_EQ(row.recorded, Dataset().GetImportedFileSettings().GetDistUnits());
  }
}

TEST_F(DrawingAdapter, AUnitScaleHoldsUntilTheNextUnitsAndYieldsToTheOverride) {
  const struct {
    EDIST_UNITS override;
    double scale;
    // For example, a scale of 1/12 gives 1000/12 US survey feet, that is 1000/12 × 1200/3937 m; a
    // scale of -1 is expected to act as 1, and a metres override ignores both units and scale.
    double metres;  // of 1000 drawing units in US survey feet times the scale
  } rows[] = {
      {EDIST_UNITS::ANY_UNITS, 1.0 / 12.0, 1000.0 / 12.0 * 1200.0 / 3937.0},
      {EDIST_UNITS::ANY_UNITS, 5280.0, 1000.0 * 5280.0 * 1200.0 / 3937.0},
      {EDIST_UNITS::METERS, 5280.0, 1000.0},
      {EDIST_UNITS::ANY_UNITS, -1.0, 1000.0 * 1200.0 / 3937.0},
  };
  const double p[3] = {1000, 0, 0};
  for (const auto& row : rows) {
    NewJob(row.override, EDIST_UNITS::METERS);
    CDrawingImportCallback callback(m_data.get(), u"plan.dxf");
    callback.SetUnits(EDIST_UNITS::USFEET);
    callback.SetUnitScale(row.scale);
    std::unique_ptr<CIEObject> point(callback.CreatePoint(p, nullptr));
    // The station's y holds the first input value, since the first two values are exchanged.
    EXPECT_NEAR(row.metres, dynamic_cast<CIEDesignPoint&>(*point).GetStation().y, 1e-9 * row.metres) << row.scale;
    // Units given again start from a scale of 1.
    callback.SetUnits(EDIST_UNITS::METERS);
    point.reset(callback.CreatePoint(p, nullptr));
    EXPECT_EQ(1000.0, dynamic_cast<CIEDesignPoint&>(*point).GetStation().y);
  }
}

TEST_F(DrawingAdapter, PointsAndArcsComeInMetresWithTheFirstTwoValuesExchanged) {
  CDrawingImportCallback callback(m_data.get(), u"plan.dxf");
  callback.SetUnits(EDIST_UNITS::METERS);
  // In metres, (100, 200, 5) is expected to give a station x of 200, y of 100 and z of 5.
  const double p[3] = {100, 200, 5};
  CIEObject* point = callback.CreatePoint(p, W(u"P1"));
  ASSERT_NE(nullptr, point);
  callback.AddObject(point, nullptr);
  const CIEStation& station = static_cast<const CIEDesignPoint*>(point)->GetStation();
  EXPECT_EQ(200.0, station.x);
  EXPECT_EQ(100.0, station.y);
  EXPECT_EQ(5.0, station.z);
  EXPECT_EQ(CQelString(u"P1"), point->GetName());

  NewJob(EDIST_UNITS::ANY_UNITS, EDIST_UNITS::IFEET);
  CDrawingImportCallback feet(m_data.get(), u"plan.dxf");
  feet.SetUnits(EDIST_UNITS::IFEET);
  // With the arc's centre at p in international feet, radius 10 ft gives 3.048 m, and the centre's
  // exchanged values give x = 200 × 0.3048 = 60.96 and y = 100 × 0.3048 = 30.48; the angles in
  // radians come out in degrees, 0 and 90.
  std::unique_ptr<CIEObject> arc(feet.CreateArc(p, 10, 0, M_PI / 2, nullptr));
  ASSERT_NE(nullptr, arc);
  const auto& a = static_cast<const CIEArc&>(*arc);
  EXPECT_EQ(0.0, a.GetData(CIEArc::ARC_START_ANGLE));
  EXPECT_DOUBLE_EQ(90.0, a.GetData(CIEArc::ARC_END_ANGLE));
  EXPECT_DOUBLE_EQ(3.048, a.GetData(CIEArc::ARC_RADIUS));
  EXPECT_DOUBLE_EQ(60.96, a.GetStation().x);
  EXPECT_DOUBLE_EQ(30.48, a.GetStation().y);
}

TEST_F(DrawingAdapter, LineTypesAndLineProperties) {
  CDrawingImportCallback callback(m_data.get(), u"plan.dxf");
  const struct {
    uintptr_t code;
    int style;
  } codes[] = {{0, 0}, {1, 1}, {2, 3}, {7, -1}, {65535, -1}};
  // Small values are line type codes: 0, 1 and 2 map to styles 0, 1 and 3, while 7 and 65535 give
  // -1.
  for (const auto& row : codes) EXPECT_EQ(row.style, callback.LineTypeToDashStyle(row.code)) << row.code;
  struct {
    const unsigned short* name;
  } named[] = {{W(u"dashdotted")}, {W(u"FENCELINE")}, {nullptr}};
  EXPECT_EQ(3, callback.LineTypeToDashStyle(reinterpret_cast<uintptr_t>(&named[0])));
  EXPECT_EQ(1, callback.LineTypeToDashStyle(reinterpret_cast<uintptr_t>(&named[1])));
  EXPECT_EQ(1, callback.LineTypeToDashStyle(reinterpret_cast<uintptr_t>(&named[2])));

  // An argument of -1 leaves that property unset, so all three at -1 still give a properties
  // object, one that reports itself undefined.
  std::unique_ptr<IIEDrawProperties> none(callback.CreateLineProperties(-1, -1, -1));
  ASSERT_NE(nullptr, none);
  EXPECT_FALSE(none->IsDefined());
  // The arguments are the style, the colour and the width; style code 2 gives DASH_DOT, as in the
  // code table above.
  std::unique_ptr<IIEDrawProperties> all(callback.CreateLineProperties(2, 0x0000FF, 3));
  const auto& line = static_cast<const CIEDrawLineProperties&>(*all);
  unsigned long colour = 0;
  CIEDrawLineProperties::EDashStyleType style{};
  int width = 0;
  ASSERT_TRUE(line.GetColor(colour) && line.GetDashStyle(style) && line.GetWidth(width));
  EXPECT_EQ(0x0000FFu, colour);
  EXPECT_EQ(CIEDrawLineProperties::DASH_DOT, style);
  EXPECT_EQ(3, width);
}

TEST_F(DrawingAdapter, LayersObjectsAndVertices) {
  CDrawingImportCallback callback(m_data.get(), u"plan.dxf");
  callback.SetUnits(EDIST_UNITS::METERS);
  // A layer made with no properties and the flag true is expected to come back null.
  EXPECT_EQ(nullptr, callback.CreateLayer(W(u"EMPTY"), nullptr, true));
  // With the flag false the layer is neither active nor plotted, yet it still holds its line
  // properties and is registered in the draw dictionary.
  CIELayer* hidden = callback.CreateLayer(W(u"OLD"), callback.CreateLineProperties(-1, 255, -1), false);
  ASSERT_NE(nullptr, hidden);
  EXPECT_FALSE(hidden->IsActive());
  EXPECT_FALSE(hidden->IsPlot());
  EXPECT_NE(nullptr, hidden->GetDrawProperties(IIEDrawProperties::DRAW_LINE));
  EXPECT_EQ(hidden, m_data->GetIEDrawDictionary()->FindLayer(u"OLD"));

  CIEObject* line = callback.CreatePolyline(true, W(u"L1"));
  const double a[3] = {1, 2, 3}, b[3] = {4, 5, 6};
  callback.AddVertex(line, a);
  // The bulge belongs to the second vertex; the first vertex, added without one, keeps a bulge of
  // 0.
  callback.AddBulgeVertex(line, b, -0.5);
  callback.AddObjectWithProperties(line, hidden, callback.CreateLineProperties(-1, 0xFF00, -1));
  CIEObject* point = callback.CreatePoint(a, nullptr);
  // AddVertex ignores objects that are not polylines, and ignores null, without failing.
  callback.AddVertex(point, b);  // not a polyline: nothing happens
  callback.AddVertex(nullptr, b);
  // An object without a layer is kept rather than dropped.
  callback.AddObject(point, nullptr);
  // A null object given to AddObject adds nothing, so only the polyline and the point are counted.
  callback.AddObject(nullptr, hidden);

  ASSERT_EQ(2, Objects());
  const auto& kept = static_cast<const CIEPolyLine&>(*Dataset().GetObjectAt(0));
  EXPECT_TRUE(kept.IsClosed());
  EXPECT_EQ(hidden, kept.GetLayer());
  EXPECT_NE(nullptr, kept.GetDrawProperties());
  ASSERT_EQ(2, kept.GetNumberOfStations());
  EXPECT_EQ(0.0, kept.GetStation(0).GetBulge());
  EXPECT_EQ(-0.5, kept.GetStation(1).GetBulge());
  // The second vertex (4, 5, 6) is stored with the first two values exchanged, so x is 5.
  EXPECT_EQ(5.0, kept.GetStation(1).x);
  EXPECT_EQ(nullptr, Dataset().GetObjectAt(1)->GetLayer());

  callback.ReleaseObject(callback.CreatePoint(a, nullptr));
  callback.ReleaseProperties(callback.CreateLineProperties(1, 1, 1));
  callback.ReleaseObject(nullptr);
}

TEST_F(DrawingAdapter, TrianglesFormOneSurfaceNamedAfterTheFile) {
  // The surface name is the file's base name without its directory or extension, and it keeps the
  // space.
  CDrawingImportCallback callback(m_data.get(), u"/data/site plan.dxf");
  callback.SetUnits(EDIST_UNITS::METERS);
  const double first[9] = {0, 0, 1, 10, 0, 2, 0, 10, 3};
  const double second[9] = {10, 0, 2, 10, 10, 4, 0, 10, 3};
  EXPECT_TRUE(callback.AddTriangle(first));
  EXPECT_TRUE(callback.AddTriangle(second));
  ASSERT_EQ(1, Dataset().GetNumberOfSurfaces());
  const CIESurface& surface = *Dataset().GetSurfaceAt(0);
  EXPECT_EQ(CQelString(u"site plan"), surface.GetName());
  ASSERT_EQ(2, surface.GetNumberOfTriangles());
  // Vertices are not shared between triangles: each triangle adds three positions, so two
  // triangles give six.
  ASSERT_EQ(6, surface.GetNumberOfPositions());
  EXPECT_EQ(5, surface.GetTriangleAt(1)->GetPosition(CIETriangle::TRIANGLE_THIRD));
  // The sixth position is the second triangle's third vertex (0, 10, 3), with its first two values
  // exchanged.
  EXPECT_EQ(CIEPosition3D(10, 0, 3), surface.GetPositionAt(5));
}

TEST_F(DrawingAdapter, ImportOptionIsTheTenthByteOfTheSettingsBlock) {
  // Without a settings block the option is off.
  CDrawingImportCallback without(m_data.get(), u"plan.dxf");
  EXPECT_FALSE(without.GetImportOption());
  TIESettings settings = Settings(EDIST_UNITS::ANY_UNITS);
  settings.m_pBlock = new TIESettingsBlock();
  // The callback reads the option when it is constructed, so the settings are changed before the
  // second callback is made.
  settings.m_pBlock->m_bytes[9] = 1;
  m_data->SetSettings(settings);
  CDrawingImportCallback with(m_data.get(), u"plan.dxf");
  EXPECT_TRUE(with.GetImportOption());
}

TEST_F(DrawingAdapter, LowMemoryAsksTheEngineToStopAndLessMakesCreationFail) {
  const double p[3] = {0, 0, 0};
  // At 3 MiB free, creation still succeeds, but the first IsCancelled call reports the low memory
  // and turns on the abort.
  FreeMemory(3 << 20);
  CDrawingImportCallback low(m_data.get(), u"plan.dxf");
  low.Prepare();
  std::unique_ptr<CIEObject> made(low.CreatePoint(p, nullptr));
  EXPECT_NE(nullptr, made);
  EXPECT_FALSE(low.IsAborted());
  EXPECT_TRUE(low.IsCancelled());
  EXPECT_TRUE(low.IsAborted());

  // At 1 MiB free, every kind of creation returns null and the callback asks to stop.
  FreeMemory(1 << 20);
  CDrawingImportCallback none(m_data.get(), u"plan.dxf");
  none.Prepare();
  EXPECT_EQ(nullptr, none.CreatePoint(p, nullptr));
  EXPECT_EQ(nullptr, none.CreatePolyline(false, nullptr));
  EXPECT_EQ(nullptr, none.CreateLineProperties(-1, -1, -1));
  EXPECT_TRUE(none.IsCancelled());

  // The abort stays even when memory comes back.
  FreeMemory(1ll << 30);
  // kItemsPerCheck creations with plenty of memory reach the next check; creation works again, but
  // IsCancelled still reports true.
  for (int i = 0; i < CDrawingImportCallback::kItemsPerCheck; ++i)
    none.ReleaseObject(none.CreatePoint(p, nullptr));
  EXPECT_NE(nullptr, made.get());
  std::unique_ptr<CIEObject> again(none.CreatePoint(p, nullptr));
  EXPECT_NE(nullptr, again);
  EXPECT_TRUE(none.IsCancelled());
}

TEST_F(DrawingAdapter, TheProcesssOwnLimitsCountAsMuchAsTheMachinesFreeMemory) {
  const double p[3] = {0, 0, 0};
  // Plenty free on the machine, little left under the process's limits.
  qel_mem_test::SetFreeMemoryOverride(1ll << 34);
  qel_mem_test::SetHeapFreeOverride(0);
  // Only the process headroom is low here: 1 MiB under its limits against 16 GiB free on the
  // machine.
  qel_mem_test::SetProcessHeadroomOverride(1 << 20);
  CDrawingImportCallback callback(m_data.get(), u"plan.dxf");
  callback.Prepare();
  // The headroom override is lifted before the first creation, so the failure shows that the low
  // headroom was taken into account during Prepare.
  qel_mem_test::SetProcessHeadroomOverride(-1);
  EXPECT_EQ(nullptr, callback.CreatePoint(p, nullptr));
  EXPECT_TRUE(callback.IsCancelled());
  EXPECT_TRUE(callback.IsAborted());
}

TEST(ProcessHeadroom, TheLeastRoomUnderAnyLimit) {
  const struct {
    std::vector<MemoryFuncs::TMemoryLimit> limits;
    unsigned long long headroom;
  } rows[] = {
      {{}, ~0ull},
      {{{100, 30}}, 70},
      {{{100, 30}, {1000, 990}}, 10},
      {{{100, 130}, {1000, 0}}, 0},
  };
  for (const auto& row : rows)
    EXPECT_EQ(row.headroom, MemoryFuncs::HeadroomUnder(row.limits.data(), static_cast<int>(row.limits.size())));
}

TEST(ProcessHeadroom, ADataLimitOfTheProcessIsSeen) {
  struct rlimit saved;
  ASSERT_EQ(0, getrlimit(RLIMIT_DATA, &saved));
  const unsigned long long before = MemoryFuncs::GetProcessHeadroom();
  std::ifstream statm("/proc/self/statm");
  unsigned long long size = 0, resident = 0, shared = 0, text = 0, lib = 0, data = 0;
  // The sixth field of statm is the data size in pages; it is multiplied by the page size to give
  // bytes.
  ASSERT_TRUE(statm >> size >> resident >> shared >> text >> lib >> data);
  const unsigned long long room = 256ull << 20;
  const unsigned long long limit = data * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE)) + room;
  // Raising the soft limit above a lower hard limit would fail, so the test is skipped instead.
  if (saved.rlim_max != RLIM_INFINITY && saved.rlim_max < limit) GTEST_SKIP() << "the hard data limit is lower";
  struct rlimit lowered = saved;
  lowered.rlim_cur = limit;
  ASSERT_EQ(0, setrlimit(RLIMIT_DATA, &lowered));
  const unsigned long long headroom = MemoryFuncs::GetProcessHeadroom();
  // The saved limit is put back before any expectation, so a failing check cannot leave the
  // process with the lowered limit.
  setrlimit(RLIMIT_DATA, &saved);
  EXPECT_LE(headroom, room);
  // Data grows between the reading of statm and the measurement, so the headroom is only expected
  // to lie between half the added room and the full room.
  EXPECT_GT(headroom, room / 2);
  EXPECT_GE(before, headroom);
}

TEST_F(DrawingAdapter, MemoryIsCheckedEveryFiveHundredTwelveItemsAndAfterAllocations) {
  const double p[3] = {0, 0, 0};
  CDrawingImportCallback callback(m_data.get(), u"plan.dxf");
  callback.Prepare();
  // Low memory is set after Prepare, so it is first noticed at the next periodic check and not at
  // Prepare.
  FreeMemory(1 << 20);
  for (int i = 1; i < CDrawingImportCallback::kItemsPerCheck; ++i) {
    CIEObject* point = callback.CreatePoint(p, nullptr);
    ASSERT_NE(nullptr, point) << i;
    callback.ReleaseObject(point);
  }
  // The first kItemsPerCheck - 1 creations succeed; creation number kItemsPerCheck runs the check
  // and fails.
  EXPECT_EQ(nullptr, callback.CreatePoint(p, nullptr));

  // Setting -1 clears the system figure override, so the second callback is prepared with real
  // memory.
  FreeMemory(-1);
  CDrawingImportCallback bytes(m_data.get(), u"plan.dxf");
  bytes.Prepare();
  FreeMemory(1 << 20);
  void* first = bytes.Allocate(60000);
  ASSERT_NE(nullptr, first);
  std::unique_ptr<CIEObject> before(bytes.CreatePoint(p, nullptr));
  EXPECT_NE(nullptr, before);
  // Past 100000 counted bytes the check runs: the block is still given, creation now fails.
  void* second = bytes.Allocate(60000);
  EXPECT_NE(nullptr, second);
  EXPECT_EQ(nullptr, bytes.CreatePoint(p, nullptr));
  bytes.Free(first);
  bytes.Free(second);
}

// Imports through the fake engines, which find their script in the "drawing".
class FakeEngineImport : public DrawingAdapter {
 protected:
  EIEResult Run(const std::string& script, const char16_t* engine = u"fakedrawingengine") {
    // The fake engine reads its script from the file it is asked to import.
    m_dir.Write("plan.dxf", script);
    // The plug-in search path points at the test engines only for the length of this call.
    EnvironmentScope plugins("EXCHCORE_PLUGIN_PATH", DRAWING_TEST_ENGINE_DIR);
    return CDrawingImporter::ImportWithEngine(m_data.get(), m_dir.WPath("plan.dxf"), engine);
  }
  TempDir m_dir;
};

TEST_F(FakeEngineImport, AMissingEngineOrEntryAddsNothing) {
  // An engine library that cannot be found, and one that lacks the entry point, both give
  // NO_ENGINE.
  EXPECT_EQ(IE_RESULT_NO_ENGINE, Run("point 1 2 3\n", u"nosuchdrawingengine"));
  EXPECT_EQ(IE_RESULT_NO_ENGINE, Run("point 1 2 3\n", u"fakenoentryengine"));
  EXPECT_EQ(0, Objects());
  EXPECT_EQ(0, m_data->GetIEDrawDictionary()->GetNumberOfLayers());
  // A null data root is rejected with FAILED before any engine is used.
  EXPECT_EQ(IE_RESULT_FAILED, CDrawingImporter::ImportWithEngine(nullptr, u"plan.dxf", u"fakedrawingengine"));
}

TEST_F(FakeEngineImport, EngineCodesMapToJobResultsAndDeliveriesStay) {
  const struct {
    const char* code;
    EIEResult result;
  } rows[] = {{"0", IE_RESULT_OK},
              {"80070002", IE_RESULT_CANNOT_OPEN},
              {"80070005", IE_RESULT_CANNOT_OPEN},
              {"8007000E", IE_RESULT_OUT_OF_MEMORY},
              {"8007006E", IE_RESULT_BAD_FILE},
              {"80070646", IE_RESULT_BAD_FILE},
              {"80004005", IE_RESULT_FAILED},
              {"1", IE_RESULT_FAILED}};
  int expected = 0;
  for (const auto& row : rows) {
    // Every script delivers a layer and a point before returning its code, so even failing codes
    // leave their deliveries in the data root.
    EXPECT_EQ(row.result, Run(std::string("layer TOPO 1 255\npoint 1 2 3\nreturn ") + row.code + "\n"))
        << row.code;
    // The data root is kept across runs, so the object count grows by one each time, reaching 8.
    EXPECT_EQ(++expected, Objects());
  }
  // Each of the eight runs adds its own TOPO layer, so same-named layers from separate imports are
  // not merged into one.
  EXPECT_EQ(8, m_data->GetIEDrawDictionary()->GetNumberOfLayers());
}

TEST_F(FakeEngineImport, TheStopFlagStopsTheEngine) {
  CIEData::m_bStopProcess = true;
  // The first point is delivered before the script's stop step checks the flag, so exactly one
  // object is kept and the second is never added.
  EXPECT_EQ(IE_RESULT_STOPPED, Run("point 1 2 3\nstop\npoint 4 5 6\n"));
  EXPECT_EQ(1, Objects());
}

TEST_F(FakeEngineImport, LowMemoryStopsTheEngineWithOutOfMemory) {
  FreeMemory(3 << 20);
  // A stop caused by low memory is reported as OUT_OF_MEMORY rather than STOPPED; the ten points
  // delivered before it are kept.
  EXPECT_EQ(IE_RESULT_OUT_OF_MEMORY, Run("points 10\nstop\npoints 10\n"));
  EXPECT_EQ(10, Objects());
}

TEST_F(FakeEngineImport, EngineNotesBecomeJobWarnings) {
  EXPECT_EQ(IE_RESULT_OK, Run("notes\npoint 1 2 3\n"));
  const CIEJobWarnings& warnings = m_data->GetJobWarnings();
  ASSERT_EQ(2, warnings.GetCount());
  const CQelString file = m_dir.WPath("plan.dxf");
  // Each engine note becomes a job warning prefixed with the imported file's path and ": ", and a
  // count is put in front of its text.
  EXPECT_EQ(file + u": 3 fake entities skipped", warnings.GetText(0));
  EXPECT_EQ(file + u": the fake refuses nothing", warnings.GetText(1));
  m_data->GetJobWarnings().Clear();
  // After the warnings are cleared, a script without notes adds none.
  EXPECT_EQ(IE_RESULT_OK, Run("point 1 2 3\n"));
  EXPECT_EQ(0, m_data->GetJobWarnings().GetCount());
}

}  // namespace
