/*
 * A session's calibration and set-up are set through ReplaceOwned and deleted with the session.
 */
#include "IEOrientationJob.h"

#include "detail/IERecordsDetail.h"

CIEOrientationSession::~CIEOrientationSession() {
  delete m_pCalibration;
  delete m_pSetup;
}

void CIEOrientationSession::SetCameraCalibration(CIETSCameraCalibration* calibration) {
  IERecordsDetail::ReplaceOwned(m_pCalibration, calibration);
}

void CIEOrientationSession::SetTSSettingInformation(CIETSSettingInformation* information) {
  IERecordsDetail::ReplaceOwned(m_pSetup, information);
}

void CIEOrientationSession::AddOrientationPoint(CIEOrientationPoint* point) {
  // Null is not stored, so every listed point is non-null.
  if (point) m_points.Add(point);
}
