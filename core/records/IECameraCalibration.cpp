/*
 * Gives the indexed getters their out-of-range fallback through IERecordsDetail::ElementOrNone,
 * without changing the stored lists.
 */
#include "IECameraCalibration.h"

#include "detail/IERecordsDetail.h"

const CIENamedPosition2D& CIECameraCalibration::GetFiducialMarkAt(int index) const {
  return IERecordsDetail::ElementOrNone(m_fiducialMarks, index);
}

const CIEPosition2D& CIECameraCalibration::GetRadialDistortionValueAt(int index) const {
  return IERecordsDetail::ElementOrNone(m_radialDistortion, index);
}
