// GPS records: raw-data records that are design points of kind IE_GPS_POINT as well.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "IEDataset.h"
#include "IELayer.h"
#include "IERecords.h"
#include "support/TestSupport.h"

namespace {

TEST(GPSRawDataTest, ANewPositionIsAGpsPointWithUnknownCounts) {
  const CIEGPSPosition position;
  EXPECT_EQ(IIERawDataInterface::RAW_DATA_GPS, position.GetRawDataType());
  EXPECT_EQ(GPS_RAW_POSITION, position.GetGPSRawDataType());
  EXPECT_EQ(IE_GPS_POINT, position.GetType());
  EXPECT_EQ(CIEObject::GROUP_POINT, position.GetGroupType());
  // Unknown satellite counts and observation duration are -1 rather than 0, whereas the epoch
  // count starts at 0.
  EXPECT_EQ(-1, position.GetNumberOfGlonassSats());
  EXPECT_EQ(-1, position.GetNumberOfGpsSats());
  EXPECT_EQ(-1, position.GetObsDuration());
  EXPECT_EQ(0, position.GetNumOfEpochs());
  EXPECT_EQ(CIEGPSPosition::NO_SOLUTION, position.GetSolutionType());
  EXPECT_EQ(nullptr, position.GetBaseStation());
}

TEST(GPSRawDataTest, SolutionTypesReadAndWriteTheirExactNames) {
  const struct {
    const char16_t* text;
    int type;
  } cases[] = {{u"PHASE_DIFF_FIXED", 4}, {u"phase_diff_fixed", 133},
               {u"SWING_FIXED", 6},      {u"PHASE_DIFF_FLOAT_PZGPS", 131},
               {u"USER_INPUT", 133},     {u"", 133},
               {u"NO_SOLUTION", 0}};
  // The text lookup is exact and case-sensitive. "phase_diff_fixed", unknown text and an empty
  // string all give 133, the same value as "USER_INPUT".
  for (const auto& c : cases) EXPECT_EQ(c.type, CIEGPSPosition::SolutionTypeFromText(c.text)) << c.type;
  CIEGPSPosition position;
  // Each listed type must come back unchanged through its own text.
  for (int type : {0, 1, 2, 3, 4, 6, 131, 132, 133}) {
    position.SetSolutionType(static_cast<CIEGPSPosition::ESolutionType>(type));
    EXPECT_EQ(type, CIEGPSPosition::SolutionTypeFromText(position.GetSolutionTypeAsString()));
  }
  // Type 5 has no name of its own: its text is "USER_INPUT", which maps back to 133, not 5.
  position.SetSolutionType(static_cast<CIEGPSPosition::ESolutionType>(5));
  EXPECT_EQ(u"USER_INPUT", position.GetSolutionTypeAsString());
}

TEST(GPSRawDataTest, PrecisionFiguresUseTheAbsoluteVariances) {
  TGPSCoordCovMatrix cv;
  cv.variance1 = 4.0;
  cv.variance2 = 9.0;
  cv.variance3 = -16.0;
  // HRMS is sqrt(|4|+|9|)=sqrt(13), VRMS is sqrt(|-16|)=4, and RMS is sqrt(4+9+16)=sqrt(29), so a
  // negative variance counts by its magnitude.
  EXPECT_DOUBLE_EQ(std::sqrt(13.0), cv.GetHRMS());
  EXPECT_DOUBLE_EQ(4.0, cv.GetVRMS());
  EXPECT_DOUBLE_EQ(std::sqrt(29.0), cv.GetRMS());
}

TEST(GPSRawDataTest, AClonedPositionOwnsCopiesOfItsCoordinatesAndBase) {
  CIELayer layer;
  layer.SetName(u"GNSS");
  CIECodeDescription desc(u"CP");
  auto source = std::make_unique<CIEGPSPosition>();
  source->SetName(u"G1");
  source->SetCoords(10.0, 20.0, 30.0, 0.0);
  source->SetLayer(&layer);
  source->AddCode(new CIECodeValues(&desc));
  source->SetTime(CTime(1400000000));
  source->SetRawDataType(IIERawDataInterface::RAW_DATA_ANY);
  TGPSCoordCovMatrix cv;
  cv.covariance2 = 0.5;
  source->SetCV(cv);
  TGPSDOP dop;
  dop.dop3 = 2.5;
  source->SetDOP(dop);
  source->SetSolutionType(CIEGPSPosition::PHASE_DIFF_FIXED);
  source->SetNumberOfGpsSats(9);
  source->SetNumOfEpochs(5);
  source->SetAntennaType(u"ANT-1");
  // The plane station and the three coordinate sets are newly allocated and never deleted by the
  // test, so the position is relied on to release them.
  source->SetPlaneStation(new CIEStation);
  source->SetXYZCoords(new CIEPosition3D(1.0, 2.0, 3.0));
  source->SetWACoords(new CIEPosition3D(4.0, 5.0, 6.0));
  source->SetDXYZ(new CIEPosition3D(7.0, 8.0, 9.0));
  auto* base = new CIEGPSBaseStation;
  base->SetName(u"BASE");
  base->SetAntennaHeight(1.7);
  base->SetPlaneStation(new CIEStation);
  base->SetXYZCoords(new CIEPosition3D(-1.0, -2.0, -3.0));
  // The base station brings its own plane station and XYZ coordinates, which the clone must copy
  // as well.
  source->SetBaseStation(base);

  std::unique_ptr<CIEObject> cloned(source->clone());
  auto* copy = dynamic_cast<CIEGPSPosition*>(cloned.get());
  ASSERT_NE(nullptr, copy);
  // Each owned part must be a distinct object in the clone, so deleting source below leaves the
  // copy whole.
  EXPECT_NE(source->GetBaseStation(), copy->GetBaseStation());
  EXPECT_NE(source->GetBaseStation()->GetPlaneStation(), copy->GetBaseStation()->GetPlaneStation());
  EXPECT_NE(source->GetBaseStation()->GetXYZCoords(), copy->GetBaseStation()->GetXYZCoords());
  EXPECT_NE(source->GetXYZCoords(), copy->GetXYZCoords());
  source.reset();

  EXPECT_EQ(u"G1", copy->GetName());
  EXPECT_EQ(CIEPosition3D(10.0, 20.0, 30.0), static_cast<const CIEPosition3D&>(copy->GetStation()));
  // The layer is not copied: the clone points to the same layer object.
  EXPECT_EQ(&layer, copy->GetLayer());
  EXPECT_EQ(1, copy->GetNumberOfCodes());
  EXPECT_EQ(CTime(1400000000), copy->GetTime());
  EXPECT_EQ(IIERawDataInterface::RAW_DATA_ANY, copy->GetRawDataType());
  EXPECT_DOUBLE_EQ(0.5, copy->GetCV().covariance2);
  EXPECT_DOUBLE_EQ(2.5, copy->GetDOP().dop3);
  EXPECT_EQ(CIEGPSPosition::PHASE_DIFF_FIXED, copy->GetSolutionType());
  EXPECT_EQ(9, copy->GetNumberOfGpsSats());
  // The Glonass count was never set and keeps its -1.
  EXPECT_EQ(-1, copy->GetNumberOfGlonassSats());
  EXPECT_EQ(5, copy->GetNumOfEpochs());
  EXPECT_EQ(u"ANT-1", copy->GetAntennaType());
  EXPECT_NE(nullptr, copy->GetPlaneStation());
  EXPECT_EQ(CIEPosition3D(4.0, 5.0, 6.0), *copy->GetWACoords());
  EXPECT_EQ(CIEPosition3D(7.0, 8.0, 9.0), *copy->GetDXYZ());
  EXPECT_EQ(u"BASE", copy->GetBaseStation()->GetName());
  EXPECT_DOUBLE_EQ(1.7, copy->GetBaseStation()->GetAntennaHeight());
  EXPECT_EQ(CIEPosition3D(-1.0, -2.0, -3.0), *copy->GetBaseStation()->GetXYZCoords());
  EXPECT_EQ(GPS_RAW_BASE_STATION, copy->GetBaseStation()->GetGPSRawDataType());
}

TEST(GPSRawDataTest, OffsetsCopyTheirObservationAndReferenceNames) {
  CIEPTLGPSOffset offset;
  EXPECT_EQ(GPS_RAW_OFFSET, offset.GetGPSRawDataType());
  // A point-to-line offset reports OFFSET_POINT_TO_LINE from construction, just as the
  // azimuth-distance clone below reports OFFSET_AZIMUTH_DISTANCE.
  EXPECT_EQ(CIEGPSOffset::OFFSET_POINT_TO_LINE, offset.GetOffsetType());
  offset.SetRefPoint1(u"L1");
  offset.SetRefPoint2(u"L2");
  offset.SetHI(1.5);
  offset.SetHR(2.0);
  CIETSRawData obs(CIETSRawData::e_HVS);
  obs.SetTSRawData(CIETSRawData::RAW_VALUE_3, 12.0);
  offset.SetTSRawData(&obs);
  std::unique_ptr<CIEPTLGPSOffset> copy(offset.clone());
  EXPECT_EQ(u"L1", copy->GetRefPoint1());
  EXPECT_EQ(u"L2", copy->GetRefPoint2());
  EXPECT_DOUBLE_EQ(1.5, copy->GetHI());
  EXPECT_DOUBLE_EQ(2.0, copy->GetHR());
  ASSERT_NE(nullptr, copy->GetTSRawData());
  // The clone holds its own observation object carrying the same value, 12.
  EXPECT_NE(offset.GetTSRawData(), copy->GetTSRawData());
  EXPECT_DOUBLE_EQ(12.0, copy->GetTSRawData()->GetTSRawData(CIETSRawData::RAW_VALUE_3));
  offset.SetTSRawData(nullptr);
  EXPECT_EQ(nullptr, offset.GetTSRawData());

  CIEAzimuthDistanceGPSOffset azimuth;
  azimuth.SetHI(0.5);
  std::unique_ptr<CIEAzimuthDistanceGPSOffset> azimuthCopy(azimuth.clone());
  EXPECT_EQ(CIEGPSOffset::OFFSET_AZIMUTH_DISTANCE, azimuthCopy->GetOffsetType());
  EXPECT_DOUBLE_EQ(0.5, azimuthCopy->GetHI());
}

TEST(GPSRawDataTest, NamesAndShiftsActOnThePointsOwnStation) {
  CIEGPSBaseStation base;
  IIERawDataInterface& raw = base;
  // A name set through the raw-data interface lands on the point's own station.
  raw.SetName(u"B1");
  EXPECT_EQ(u"B1", base.GetStation().GetName());
  base.SetCoords(1.0, 2.0, 3.0, 0.0);
  IIEGPSRawDataInterface& gps = base;
  // The three-scale ShiftCoords of the GPS interface leaves the station where it was. The
  // five-argument CIEObject version below moves it by the offset: (1,2,3)+(10,10,10)=(11,12,13).
  gps.ShiftCoords(CIEPosition3D(10.0, 10.0, 10.0), 2.0, 2.0, 2.0);
  EXPECT_EQ(CIEPosition3D(1.0, 2.0, 3.0), static_cast<const CIEPosition3D&>(base.GetStation()));
  CIEObject& object = base;
  object.ShiftCoords(CIEPosition3D(10.0, 10.0, 10.0), 1.0, 1.0, 1.0, 0.0);
  EXPECT_EQ(CIEPosition3D(11.0, 12.0, 13.0), static_cast<const CIEPosition3D&>(base.GetStation()));

  // A second plane station replaces the first, which is released (checked by the sanitizers).
  base.SetPlaneStation(new CIEStation);
  auto* second = new CIEStation;
  base.SetPlaneStation(second);
  EXPECT_EQ(second, base.GetPlaneStation());
}

TEST(GPSRawDataTest, APositionStandsInADatasetAndItsRawDataAtOnce) {
  CIEDataset dataset(u"gps");
  auto* position = new CIEGPSPosition;
  position->SetName(u"G7");
  dataset.Add(position);
  // The one position is found by name under IE_GPS_POINT. It is counted both by that type and by
  // the type -1 count with the third argument true.
  EXPECT_EQ(position, dataset.FindObject(u"G7", IE_GPS_POINT));
  EXPECT_EQ(1, dataset.GetNumberOfElements(IE_GPS_POINT, IIEStateInterface::STATE_ANY, false, false));
  EXPECT_EQ(1, dataset.GetNumberOfElements(-1, IIEStateInterface::STATE_ANY, true, false));
}

TEST(GPSRawDataTest, AntennaSettingsAndDopsCopyEveryValue) {
  TGPSAntennaSettings settings;
  settings.antennaText2 = u"x";
  TGPSAntennaSettings copy;
  // Assignment and copy construction must carry every field, though only antennaText2 and dop1 are
  // checked here.
  copy = settings;
  EXPECT_EQ(u"x", copy.antennaText2);
  TGPSDOP dop;
  dop.dop1 = 1.1;
  EXPECT_DOUBLE_EQ(1.1, TGPSDOP(dop).dop1);
}

}  // namespace
