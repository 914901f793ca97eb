// Stakeout reports, photogrammetric orientation and scanning sessions: stored values, fixed
// slots that ignore indices outside them, and ownership of the parts.
#include <gtest/gtest.h>

#include <memory>

#include "IERecords.h"
#include "support/TestSupport.h"

namespace {

TEST(StakeoutReportTest, RowsKeepTheirOwnCellCountsAndCopiesOwnTheirRows) {
  // Report type 2 is stored as given and survives both copy and assignment.
  CIEStakeoutReport report(static_cast<CIEStakeoutReport::EStkReportType>(2));
  for (const char16_t* title : {u"Point", u"dN", u"dE"}) report.AddHeaderField(title);
  EXPECT_EQ(3, report.GetNumberOfHeaderFields());
  EXPECT_EQ(0, report.GetNumberOfRecords());
  // Index 3 is one past the three headers and reads as an empty string.
  EXPECT_EQ(u"", report.GetHeaderFieldAt(3));
  EXPECT_EQ(u"dE", report.GetHeaderFieldAt(2));
  auto* row = new CIEStakeoutReportRecord;
  row->AddField(u"P1");
  row->AddField(u"");
  row->AddField(u"0.012");
  // A row may hold more fields than there are headers, and its four fields, the empty one
  // included, are kept as they are.
  row->AddField(u"extra");
  report.AddRecord(row);
  // The null record is dropped, so the report holds two rows.
  report.AddRecord(nullptr);
  auto* shortRow = new CIEStakeoutReportRecord;
  shortRow->AddField(u"P2");
  report.AddRecord(shortRow);

  // The copy is made on the heap and deleted before the checks, so assigned must hold rows of its
  // own. Its first row is a new object, not row.
  auto copy = std::make_unique<CIEStakeoutReport>(report);
  CIEStakeoutReport assigned(CIEStakeoutReport::STK_REPORT_DEFAULT);
  assigned = *copy;
  copy.reset();
  EXPECT_EQ(2, assigned.GetReportType());
  ASSERT_EQ(2, assigned.GetNumberOfRecords());
  EXPECT_NE(row, assigned.GetRecordAt(0));
  EXPECT_EQ(4, assigned.GetRecordAt(0)->GetNumberOfFields());
  EXPECT_EQ(u"", assigned.GetRecordAt(0)->GetFieldAt(1));
  EXPECT_EQ(u"extra", assigned.GetRecordAt(0)->GetFieldAt(3));
  // Reading past a row's last field gives an empty string, as it does for headers.
  EXPECT_EQ(u"", assigned.GetRecordAt(0)->GetFieldAt(4));
  EXPECT_EQ(1, assigned.GetRecordAt(1)->GetNumberOfFields());
  EXPECT_EQ(nullptr, assigned.GetRecordAt(2));
  EXPECT_EQ(u"Point", assigned.GetHeaderFieldAt(0));
}

TEST(OrientationTest, FixedSlotsIgnoreIndicesOutsideThemAndListsAnswerPastTheirEnd) {
  CIECameraCalibration calibration;
  calibration.SetCoords(CIECameraCalibration::CC_POSITION_1, 1.0, 2.0);
  // Index 2 is outside the position slots, so the write is dropped and the read returns the
  // CC_POSITION_1 value (1,2). The unset CC_POSITION_2 reads as a default position.
  calibration.SetCoords(static_cast<CIECameraCalibration::ECCPositionType>(2), 9.0, 9.0);
  EXPECT_EQ(CIEPosition2D(1.0, 2.0),
            calibration.GetCoords(static_cast<CIECameraCalibration::ECCPositionType>(2)));
  EXPECT_EQ(CIEPosition2D(), calibration.GetCoords(CIECameraCalibration::CC_POSITION_2));
  calibration.AddDistortionParam(0.5);
  EXPECT_DOUBLE_EQ(0.5, calibration.GetDistortionParamAt(0));
  // The growing lists answer past their end with 0, an empty-named mark or a default position
  // rather than failing.
  EXPECT_DOUBLE_EQ(0.0, calibration.GetDistortionParamAt(1));
  calibration.AddFiducialMark(u"F1", 3.0, 4.0);
  calibration.AddRadialDistortionValue(0.1, 0.2);
  EXPECT_EQ(u"F1", calibration.GetFiducialMarkAt(0).GetName());
  EXPECT_EQ(u"", calibration.GetFiducialMarkAt(1).GetName());
  EXPECT_EQ(CIEPosition2D(0.1, 0.2), calibration.GetRadialDistortionValueAt(0));

  CIETSCameraCalibration tsCalibration;
  tsCalibration.SetTSCameraParam(CIETSCameraCalibration::TSCC_VALUE_4, 4.0);
  // Index 4 for the camera values and index 6 for the external orientation lie outside their
  // slots. Those writes are dropped, and the copy still reads 4 and 6.
  tsCalibration.SetTSCameraParam(static_cast<CIETSCameraCalibration::ECCValueType>(4), 5.0);
  tsCalibration.SetExtOriParam(CIEExternalOrientation::EO_VALUE_6, 6.0);
  tsCalibration.SetExtOriParam(static_cast<CIEExternalOrientation::EExtOriValueType>(6), 7.0);
  tsCalibration.SetFocalLength(35.0);
  const CIETSCameraCalibration tsCopy(tsCalibration);
  EXPECT_DOUBLE_EQ(4.0, tsCopy.GetTSCameraParam(CIETSCameraCalibration::TSCC_VALUE_4));
  EXPECT_DOUBLE_EQ(6.0, tsCopy.GetExtOriParam(CIEExternalOrientation::EO_VALUE_6));
  EXPECT_DOUBLE_EQ(35.0, tsCopy.GetFocalLength());
  EXPECT_DOUBLE_EQ(0.0, tsCopy.GetExtOriParam(CIEExternalOrientation::EO_VALUE_1));

  CIEImageOrientation image;
  int width = -1, height = -1;
  // GetImageSize writes through its references, so a new object overwrites the -1 starting values
  // with 0.
  image.GetImageSize(width, height);
  EXPECT_EQ(0, width);
  EXPECT_EQ(0, height);
  EXPECT_EQ(0, image.GetNumberOfImageCoords());
  image.SetImageSize(640, 480);
  image.AddImageCoord(u"C", 10.0, 20.0);
  image.GetImageSize(width, height);
  EXPECT_EQ(480, height);
  EXPECT_EQ(CIENamedPosition2D(u"C", 10.0, 20.0), image.GetImageCoordAt(0));

  CIEOrientationCalculationResults results;
  results.SetParams(CIEOrientationCalculationResults::OCR_POSITION_1, 1.0, 1.0);
  results.SetParams(static_cast<CIEOrientationCalculationResults::EOCRPositionType>(2), 2.0, 2.0);
  // As with the camera slots, the write at index 2 is dropped and the read at index 3 returns the
  // OCR_POSITION_1 value.
  EXPECT_EQ(CIEPosition2D(1.0, 1.0),
            results.GetParams(static_cast<CIEOrientationCalculationResults::EOCRPositionType>(3)));
  results.AddPoint(u"R", 1.0, 2.0);
  EXPECT_EQ(1, results.GetNumberOfPoints());
  EXPECT_EQ(u"", results.GetPointAt(5).GetName());

  CIETSSettingInformation setup;
  setup.SetCoords(CIETSSettingInformation::SI_POINT_3, u"S3", 1.0, 2.0, 3.0);
  // Index 3 is outside the setting points, so "lost" is never stored, and the read at 3 returns
  // the SI_POINT_1 station named "S1".
  setup.SetCoords(static_cast<CIETSSettingInformation::ESIPointType>(3), u"lost", 0.0, 0.0, 0.0);
  CIEStation first;
  first.SetName(u"S1");
  setup.SetCoords(CIETSSettingInformation::SI_POINT_1, first);
  EXPECT_EQ(u"S3", setup.GetCoords(CIETSSettingInformation::SI_POINT_3).GetName());
  EXPECT_EQ(CIEPosition3D(1.0, 2.0, 3.0),
            static_cast<const CIEPosition3D&>(setup.GetCoords(CIETSSettingInformation::SI_POINT_3)));
  EXPECT_EQ(u"S1", setup.GetCoords(static_cast<CIETSSettingInformation::ESIPointType>(3)).GetName());

  CIEOrientationPoint point;
  point.SetDataName(CIEScanningPoint::SP_NAME_1, u"img1");
  // Data names and measurements follow the same pattern. Name index 4 and measurement index 2 are
  // dropped, and the out-of-range name read returns the SP_NAME_1 value.
  point.SetDataName(static_cast<CIEScanningPoint::ESPNameType>(4), u"lost");
  EXPECT_EQ(u"img1", point.GetDataName(static_cast<CIEScanningPoint::ESPNameType>(4)));
  point.SetMeas(CIEOrientationPoint::OP_MEAS_2, 2.5);
  point.SetMeas(static_cast<CIEOrientationPoint::EOPMeasType>(2), 9.0);
  EXPECT_DOUBLE_EQ(2.5, point.GetMeas(CIEOrientationPoint::OP_MEAS_2));
  point.SetExternalOrientation(new CIEExternalOrientation);
  // The second external orientation replaces the first, which the point is relied on to release.
  point.SetExternalOrientation(new CIEExternalOrientation);
  EXPECT_NE(nullptr, point.GetExternalOrientation());

  CIEStereoPair pair;
  pair.SetDataName(CIEStereoPair::STEREO_NAME_4, u"right");
  // The stereo pair also drops its index 4 write, leaving STEREO_NAME_4 as set.
  pair.SetDataName(static_cast<CIEStereoPair::ESPNameType>(4), u"lost");
  EXPECT_EQ(u"right", pair.GetDataName(CIEStereoPair::STEREO_NAME_4));
}

TEST(OrientationTest, JobsAndSessionsOwnTheirParts) {
  // The session, its calibrations, its setting information and its point are allocated and never
  // deleted by the test. The job takes the session, and the session takes its parts.
  auto* session = new CIEOrientationSession;
  session->SetName(u"S");
  session->SetCameraCalibration(new CIETSCameraCalibration);
  auto* second = new CIETSCameraCalibration;
  session->SetCameraCalibration(second);
  EXPECT_EQ(second, session->GetCameraCalibration());
  session->SetTSSettingInformation(new CIETSSettingInformation);
  auto* point = new CIEOrientationPoint;
  point->SetExternalOrientation(new CIEExternalOrientation);
  session->AddOrientationPoint(point);
  // The null orientation point is dropped, so the count stays 1 and index 1 answers nullptr.
  session->AddOrientationPoint(nullptr);
  EXPECT_EQ(1, session->GetNumberOfOrientationPoints());
  EXPECT_EQ(point, session->GetOrientationPointAt(0));
  EXPECT_EQ(nullptr, session->GetOrientationPointAt(1));
  CIEOrientationJob job;
  job.AddOrientationSession(session);
  job.AddStereoPair(new CIEStereoPair);
  EXPECT_EQ(1, job.GetNumberOfOrientationSessions());
  EXPECT_EQ(1, job.GetNumberOfStereoPairs());
  EXPECT_EQ(session, job.GetOrientationSessionAt(0));
  EXPECT_EQ(nullptr, job.GetStereoPairAt(1));
}

TEST(ScanningSessionTest, ANewSessionIsEmptyAndPartsAreReplacedAndReleased) {
  CIEScanningSession session;
  EXPECT_EQ(nullptr, session.GetImageOrientation());
  EXPECT_EQ(nullptr, session.GetCameraCalibration());
  EXPECT_EQ(nullptr, session.GetOrientationCalculationResults());
  EXPECT_EQ(nullptr, session.GetTSSettingInformation());
  EXPECT_EQ(0, session.GetNumberOfControlPoints());
  EXPECT_EQ(0, session.GetNumberOfScanningPoints());
  EXPECT_EQ(nullptr, session.GetScanningPointAt(0));

  // The name-and-coordinates form builds a control station of default type from its arguments.
  session.AddControlPoint(u"CP1", 1.0, 2.0, 3.0);
  CIEStation station;
  station.SetName(u"CP2");
  session.AddControlPoint(station);
  ASSERT_EQ(2, session.GetNumberOfControlPoints());
  EXPECT_EQ(u"CP1", session.GetControlPointAt(0).GetName());
  EXPECT_EQ(CIEPosition3D(1.0, 2.0, 3.0), static_cast<const CIEPosition3D&>(session.GetControlPointAt(0)));
  EXPECT_EQ(CIEStation::STATION_DEFAULT, session.GetControlPointAt(0).GetStationType());
  // Past the two control points, the read gives a station with an empty name.
  EXPECT_EQ(u"", session.GetControlPointAt(2).GetName());

  session.SetCameraCalibration(new CIECameraCalibration);
  auto* calibration = new CIETSCameraCalibration;
  // The camera calibration slot accepts both the plain and the TS calibration, and the second
  // replaces the first.
  session.SetCameraCalibration(calibration);
  EXPECT_EQ(calibration, session.GetCameraCalibration());
  session.SetImageOrientation(new CIEImageOrientation);
  session.SetOrientationCalculationResults(new CIEOrientationCalculationResults);
  session.SetTSSettingInformation(new CIETSSettingInformation);
  auto* scanned = new CIEScanningPoint;
  scanned->SetPosition(5.0, 6.0, 7.0);
  session.AddScanningPoint(scanned);
  // An orientation point is accepted into the scanning-point list and counted along with the plain
  // scanning point.
  session.AddScanningPoint(new CIEOrientationPoint);
  EXPECT_EQ(2, session.GetNumberOfScanningPoints());
  EXPECT_EQ(CIEPosition3D(5.0, 6.0, 7.0), session.GetScanningPointAt(0)->GetPosition());
}

}  // namespace
