/*
 * Manages a scanning session's owned parts. Four single parts go through ReplaceOwned and are
 * deleted with the session, while control points are stored by value in an array.
 */
#include "IEScanningSession.h"

#include "detail/IERecordsDetail.h"

CIEScanningSession::~CIEScanningSession() {
  delete m_pImageOrientation;
  delete m_pCalibration;
  delete m_pResults;
  delete m_pSetup;
}

void CIEScanningSession::SetImageOrientation(CIEImageOrientation* orientation) {
  IERecordsDetail::ReplaceOwned(m_pImageOrientation, orientation);
}

void CIEScanningSession::SetCameraCalibration(CIECameraCalibration* calibration) {
  IERecordsDetail::ReplaceOwned(m_pCalibration, calibration);
}

void CIEScanningSession::SetOrientationCalculationResults(CIEOrientationCalculationResults* results) {
  IERecordsDetail::ReplaceOwned(m_pResults, results);
}

void CIEScanningSession::SetTSSettingInformation(CIETSSettingInformation* information) {
  IERecordsDetail::ReplaceOwned(m_pSetup, information);
}

void CIEScanningSession::AddControlPoint(const CQelString& name, double x, double y, double z) {
  // Only name and position come from the arguments; the station type is always STATION_DEFAULT.
  CIEStation station(CIEStation::STATION_DEFAULT);
  station.SetName(name);
  station.SetPosition(CIEPosition3D(x, y, z));
  m_controlPoints.Add(station);
}

const CIEStation& CIEScanningSession::GetControlPointAt(int index) const {
  // ElementOrNone covers indices outside the list, so callers get a usable reference for any
  // index.
  return IERecordsDetail::ElementOrNone(m_controlPoints, index);
}
