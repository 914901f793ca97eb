// Export followed by import of a set named after its code: coordinates to the last bit in a metre job, vertex
// names and station types through the cross-link file, codes, attribute values, undefined heights, the
// coordinate system through the projection file, closed lines and rings; and two jobs on two threads at
// once.
#include <gtest/gtest.h>

#include <thread>

#include "CodePage.h"
#include "CoordinateSystemCatalog.h"
#include "CrossLink.h"
#include "IEData.h"
#include "IEDataset.h"
#include "IEDesignPoint.h"
#include "IEPolyLine.h"
#include "ShapeSchema.h"
#include "ShapeTestSupport.h"

using namespace shape_test;

namespace {

void Fill(CIEData& data) {
  data.AddDataset(new CIEDataset(u"rt"));
  TIEJobInfo info;
  info.SetDistUnits(EDIST_UNITS::METERS);
  data.SetJobInfo(info);
  CIECodeDescription* code = new CIECodeDescription(u"survey");
  const std::pair<const char16_t*, CIEAttrDescription::EAttributeType> attrs[] = {
      {u"Label", CIEAttrDescription::ATTR_STRING},  {u"Ok", CIEAttrDescription::ATTR_BOOL},
      {u"Count", CIEAttrDescription::ATTR_INTEGER}, {u"Width", CIEAttrDescription::ATTR_FLOAT},
      {u"Day", CIEAttrDescription::ATTR_DATE_TIME}, {u"Spare", CIEAttrDescription::ATTR_INTEGER}};
  for (const auto& a : attrs) {
    CIEAttrDescription* attr = new CIEAttrDescription(a.first);
    attr->SetType(a.second);
    attr->m_nFracLength = 6;
    code->AddAttrDescription(attr);
  }
  data.AddCodeToIEDataDictionary(code);
  CIEDataset* ds = data.GetCurDataset();
  for (int i = 0; i < 3; ++i) {
    CIEDesignPoint* p = new CIEDesignPoint;
    p->SetCoords(5432109.876543211 + i / 3.0, 654321.1234567891 - i / 7.0, 101.10000000000001 * i, 0.0);
    p->SetName(CQelString(u"Pt") + CQelString(std::to_string(i).c_str()));
    CIECodeValues* values = new CIECodeValues(code);
    // The last point's logical has no value.
    for (const char16_t* v :
         {u"Stra\u00dfe", i < 2 ? u"True" : u"", u"12345678901", u"0.125", u"2012-11-07", u""})
      values->AddAttr(v);
    p->AddCode(values);
    ds->Add(p);
  }
  CIEPolyLine* line = new CIEPolyLine;
  line->SetName(u"Fence");
  for (int i = 0; i < 4; ++i) {
    CIEStation s(static_cast<CIEStation::EStationType>(i == 2 ? 3 : 2));
    s.SetPosition(1000.1 * i + 0.1, 2000.2 / (i + 1), 10.0 + i, 0.0);
    s.SetName(CQelString(u"V") + CQelString(std::to_string(i).c_str()));
    if (i == 3) s.SetHeightUndefined();
    line->AddStation(s);
  }
  ds->Add(line);
  CIEArea* area = new CIEArea;
  for (int i = 0; i < 3; ++i) {
    CIEStation s(static_cast<CIEStation::EStationType>(2));
    s.SetPosition(i * 0.3, i * 0.7, 1.0 / 3.0, 0.0);
    s.SetName(CQelString(u"A") + CQelString(std::to_string(i).c_str()));
    area->AddStation(s);
  }
  ds->Add(area);
}

void ExpectSameStation(const CIEStation& a, const CIEStation& b) {
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.y, b.y);
  EXPECT_EQ(a.IsHeightDefined(), b.IsHeightDefined());
  if (a.IsHeightDefined() && b.IsHeightDefined()) {
    EXPECT_EQ(a.z, b.z);
  }
  EXPECT_EQ(a.GetName(), b.GetName());
}

TEST(ShapeRoundTripTest, MetreJobKeepsEverything) {
  TempDir tmp;
  TIESettings settings = CJob::DefaultSettings();
  ASSERT_TRUE(InstallCoordinateSystemCatalog(settings));
  CJob out(settings);
  Fill(out.Data());
  qel_ie_cs_utils::CCoordinateSystemInfo cs;
  cs.m_nKind = 2;
  cs.m_strDatumName = u"World Geodetic System 1984";
  cs.m_strProjectionName = u"WGS 84 / UTM zone 33N";
  out.Data().SetCoordinateSystem(cs);
  ASSERT_EQ(IE_RESULT_OK, out.Export(tmp.Path("survey.shp")));
  ASSERT_TRUE(Exists(tmp.Path("survey_POINTS.prj")));

  CJob in(settings);
  for (const char* kind : {"survey_POINTS.shp", "survey_POLYLINES.shp", "survey_POLYGONS.shp"})
    ASSERT_EQ(IE_RESULT_OK, in.Import(tmp.Path(kind)));
  ASSERT_EQ(5, in.Count());
  EXPECT_EQ(2, in.Data().GetCoordinateSystem().m_nKind);
  EXPECT_EQ(u"World Geodetic System 1984", in.Data().GetCoordinateSystem().m_strDatumName);
  EXPECT_EQ(u"WGS 84 / UTM zone 33N", in.Data().GetCoordinateSystem().m_strProjectionName);
  for (int i = 0; i < 3; ++i) {
    auto* a = static_cast<CIEDesignPoint*>(out.At(i));
    auto* b = static_cast<CIEDesignPoint*>(in.At(i));
    ExpectSameStation(a->GetStation(), b->GetStation());
    const CIECodeValues* va = a->GetCode(0);
    const CIECodeValues* vb = b->GetCode(0);
    ASSERT_NE(nullptr, vb);
    EXPECT_EQ(u"survey", vb->GetDescription()->GetName());
    EXPECT_EQ(u"Stra\u00dfe", vb->GetAttrAt(0));
    EXPECT_EQ(va->GetAttrAt(1), vb->GetAttrAt(1));
    EXPECT_EQ(va->GetAttrAt(2), vb->GetAttrAt(2));
    EXPECT_EQ(u"0.125000", vb->GetAttrAt(3));
    EXPECT_EQ(va->GetAttrAt(4), vb->GetAttrAt(4));
    EXPECT_EQ(u"", vb->GetAttrAt(5));
  }
  for (int o = 3; o < 5; ++o) {
    auto* a = static_cast<CIEPolyLine*>(out.At(o));
    auto* b = static_cast<CIEPolyLine*>(in.At(o));
    ASSERT_EQ(a->GetType(), b->GetType());
    ASSERT_EQ(a->GetNumberOfStations(), b->GetNumberOfStations());
    for (int i = 0; i < a->GetNumberOfStations(); ++i) {
      SCOPED_TRACE(o * 10 + i);
      const CIEStation& sa = a->GetStation(i);
      const CIEStation& sb = b->GetStation(i);
      EXPECT_EQ(sa.x, sb.x);
      EXPECT_EQ(sa.y, sb.y);
      EXPECT_EQ(sa.GetName(), sb.GetName());
      EXPECT_EQ(sa.GetStationType() == 3 ? 3 : 2, sb.GetStationType());
      // The fence has a vertex without height: its record keeps no heights at all.
      if (o == 3) {
        EXPECT_FALSE(sb.IsHeightDefined());
      } else {
        EXPECT_EQ(sa.z, sb.z);
      }
    }
  }
}

// Vertex names, station types and heights come back in a job of every distance unit: the
// cross-link file keeps each height as the shapefile's Z, in the job's unit.
TEST(ShapeRoundTripTest, VertexNamesAndHeightsInEveryUnit) {
  TempDir tmp;
  for (int u = 0; u < static_cast<int>(EDIST_UNITS::ANY_UNITS); ++u) {
    SCOPED_TRACE(u);
    TIEJobInfo info;
    info.SetDistUnits(static_cast<EDIST_UNITS>(u));
    const std::string file = tmp.Path("unit" + std::to_string(u) + ".shp");
    CJob out;
    out.Data().AddDataset(new CIEDataset(u"units"));
    out.Data().SetJobInfo(info);
    CIEPolyLine* line = new CIEPolyLine;
    for (int i = 0; i < 2; ++i) {
      CIEStation s(static_cast<CIEStation::EStationType>(2 + i));
      s.SetPosition(5432109.875 + i, 654321.125 - i, 101.25 + i, 0.0);
      s.SetName(CQelString(u"V") + CQelString(std::to_string(i).c_str()));
      line->AddStation(s);
    }
    out.Data().GetCurDataset()->Add(line);
    ASSERT_EQ(IE_RESULT_OK, out.Export(file));
    CJob in;
    in.Data().SetJobInfo(info);
    ASSERT_EQ(IE_RESULT_OK, in.Import(file));
    ASSERT_EQ(1, in.Count());
    auto* back = static_cast<CIEPolyLine*>(in.At(0));
    ASSERT_EQ(2, back->GetNumberOfStations());
    // Feet, inches and eighths keep about an eighth of an inch.
    const bool eighths =
        u == static_cast<int>(EDIST_UNITS::USFEETINCHES) || u == static_cast<int>(EDIST_UNITS::IFEETINCHES);
    for (int i = 0; i < 2; ++i) {
      const CIEStation& a = line->GetStation(i);
      const CIEStation& b = back->GetStation(i);
      EXPECT_EQ(a.GetName(), b.GetName());
      EXPECT_EQ(a.GetStationType(), b.GetStationType());
      EXPECT_NEAR(a.x, b.x, eighths ? 0.005 : 1e-6);
      EXPECT_NEAR(a.z, b.z, eighths ? 0.005 : 1e-9);
    }
  }
}

// Points and lines without heights go to 2-D files and come back without heights.
TEST(ShapeRoundTripTest, TwoDimensionalDataStaysTwoDimensional) {
  TempDir tmp;
  CJob out;
  out.Data().AddDataset(new CIEDataset(u"flat"));
  CIEDesignPoint* point = new CIEDesignPoint;
  point->SetCoords(10.0, 20.0, 0.0, 0.0);
  CIEStation station = point->GetStation();
  station.SetHeightUndefined();
  point->SetStation(station);
  out.Data().GetCurDataset()->Add(point);
  CIEPolyLine* line = new CIEPolyLine;
  for (int i = 0; i < 2; ++i) line->AddStation(station);
  out.Data().GetCurDataset()->Add(line);
  ASSERT_EQ(IE_RESULT_OK, out.Export(tmp.Path("flat.shp")));
  for (const char* kind : {"flat_POINTS", "flat_POLYLINES"}) {
    SHPHandle shp = SHPOpen(tmp.Path(kind).c_str(), "rb");
    ASSERT_NE(nullptr, shp);
    int type = 0;
    SHPGetInfo(shp, nullptr, &type, nullptr, nullptr);
    SHPClose(shp);
    EXPECT_TRUE(type == SHPT_POINT || type == SHPT_ARC) << kind << ' ' << type;
  }
  CJob in;
  ASSERT_EQ(IE_RESULT_OK, in.Import(tmp.Path("flat_POINTS.shp")));
  ASSERT_EQ(IE_RESULT_OK, in.Import(tmp.Path("flat_POLYLINES.shp")));
  ASSERT_EQ(2, in.Count());
  EXPECT_FALSE(static_cast<CIEDesignPoint*>(in.At(0))->GetStation().IsHeightDefined());
  EXPECT_FALSE(static_cast<CIEPolyLine*>(in.At(1))->GetStation(1).IsHeightDefined());
}

// Closed lines and areas leave as rings that end where they begin, areas clockwise (a ring stored
// counter-clockwise is reversed from its first vertex, as the format reads one the other way as a
// hole), with one cross-link record a vertex in the file's order and none for the repeated one.
// They come back closed, with their vertices in the file's order: the round trip adds no vertex and
// keeps the closed flag, and leaves every area clockwise.
TEST(ShapeRoundTripTest, ClosedLinesAndRingsEndWhereTheyBegin) {
  // North and east of four corners of a square: in the plane of east and north, the first order
  // runs clockwise, the second counter-clockwise.
  const std::vector<std::pair<double, double>> clockwise = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const std::vector<std::pair<double, double>> counterClockwise = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
  const std::vector<std::pair<double, double>> twoCorners = {{0, 0}, {10, 0}};
  const struct {
    const char* name;
    bool area;
    bool closed;
    const std::vector<std::pair<double, double>>& corners;
    std::vector<int> fileOrder;
  } cases[] = {
      {"open line", false, false, counterClockwise, {0, 1, 2, 3}},
      {"closed line", false, true, counterClockwise, {0, 1, 2, 3, 0}},
      {"closed line of two vertices", false, true, twoCorners, {0, 1, 0}},
      {"clockwise area", true, true, clockwise, {0, 1, 2, 3, 0}},
      {"counter-clockwise area", true, true, counterClockwise, {0, 3, 2, 1, 0}},
  };
  TempDir tmp;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string base = tmp.Path(c.name);
    CJob out;
    out.Data().AddDataset(new CIEDataset(u"rings"));
    CIEPolyLine* line = c.area ? new CIEArea : new CIEPolyLine;
    line->SetCloseStatus(c.closed);
    for (size_t i = 0; i < c.corners.size(); ++i) {
      CIEStation s(static_cast<CIEStation::EStationType>(i == 1 ? 3 : 2));
      s.SetPosition(5400000.0 + c.corners[i].first, 500000.0 + c.corners[i].second, 100.0 + i, 0.0);
      s.SetName(CQelString(u"V") + CQelString(std::to_string(i).c_str()));
      line->AddStation(s);
    }
    out.Data().GetCurDataset()->Add(line);
    ASSERT_EQ(IE_RESULT_OK, out.Export(base + ".shp"));

    SHPHandle shp = SHPOpen(base.c_str(), "rb");
    ASSERT_NE(nullptr, shp);
    SHPObject* shape = SHPReadObject(shp, 0);
    ASSERT_NE(nullptr, shape);
    ASSERT_EQ(static_cast<int>(c.fileOrder.size()), shape->nVertices);
    for (size_t k = 0; k < c.fileOrder.size(); ++k) {
      const CIEStation& s = line->GetStation(c.fileOrder[k]);
      EXPECT_EQ(s.y, shape->padfX[k]);
      EXPECT_EQ(s.x, shape->padfY[k]);
      EXPECT_EQ(s.z, shape->padfZ[k]);
    }
    if (c.area) {
      EXPECT_GT(0.0, shape_schema::TwiceSignedArea(shape->padfX, shape->padfY, shape->nVertices));
    }
    SHPDestroyObject(shape);
    SHPClose(shp);
    CCrossLinkReader links;
    ASSERT_TRUE(links.Read(Wide(base + ".shp")));
    ASSERT_EQ(line->GetNumberOfStations(), links.GetCount());
    for (int k = 0; k < links.GetCount(); ++k)
      EXPECT_EQ(line->GetStation(c.fileOrder[k]).GetName(), links.GetAt(k)->station.GetName());

    CJob in;
    ASSERT_EQ(IE_RESULT_OK, in.Import(base + ".shp"));
    ASSERT_EQ(1, in.Count());
    const auto* back = static_cast<const CIEPolyLine*>(in.At(0));
    EXPECT_EQ(line->GetType(), back->GetType());
    EXPECT_EQ(c.closed, back->IsClosed());
    ASSERT_EQ(line->GetNumberOfStations(), back->GetNumberOfStations());
    for (int k = 0; k < back->GetNumberOfStations(); ++k) {
      const CIEStation& s = line->GetStation(c.fileOrder[k]);
      ExpectSameStation(s, back->GetStation(k));
      EXPECT_EQ(s.GetStationType(), back->GetStation(k).GetStationType());
    }
  }
}

TEST(ShapeRoundTripTest, ProcessCodePageIsRecordedAndRead) {
  ASSERT_TRUE(qel_cp::SetAnsiCodePage("CP1252"));
  TempDir tmp;
  {
    CJob out;
    Fill(out.Data());
    ASSERT_EQ(IE_RESULT_OK, out.Export(tmp.Path("cp.shp")));
  }
  EXPECT_EQ("1252", tmp.Read("cp_POINTS.cpg"));
  ASSERT_TRUE(qel_cp::SetAnsiCodePage(nullptr));
  CJob in;
  ASSERT_EQ(IE_RESULT_OK, in.Import(tmp.Path("cp_POINTS.shp")));
  EXPECT_EQ(u"Stra\u00dfe", in.At(0)->GetCode(0)->GetAttrAt(0));
}

// Two jobs on two worker threads use the shapefile library at the same time.
TEST(ShapeRoundTripTest, WorkerThreadsRunJobsAtOnce) {
  TempDir tmp;
  {
    CJob out;
    Fill(out.Data());
    ASSERT_EQ(IE_RESULT_OK, out.Export(tmp.Path("t.shp")));
  }
  EIEResult results[2] = {IE_RESULT_FAILED, IE_RESULT_FAILED};
  std::thread threads[2];
  for (int t = 0; t < 2; ++t) {
    threads[t] = std::thread([&, t] {
      CJob job;
      CJob out;
      Fill(out.Data());
      EIEResult exported = out.Export(tmp.Path("w" + std::to_string(t) + ".shp"));
      results[t] = exported == IE_RESULT_OK ? job.Import(tmp.Path("t_POLYLINES.shp")) : exported;
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(IE_RESULT_OK, results[0]);
  EXPECT_EQ(IE_RESULT_OK, results[1]);
}

}  // namespace
