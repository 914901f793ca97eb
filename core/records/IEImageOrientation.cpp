/*
 * Index reads for image coordinates and computed points share one out-of-range rule through
 * ElementOrNone.
 */
#include "IEImageOrientation.h"

#include "detail/IERecordsDetail.h"

const CIENamedPosition2D& CIEImageOrientation::GetImageCoordAt(int index) const {
  return IERecordsDetail::ElementOrNone(m_imageCoords, index);
}

const CIENamedPosition2D& CIEOrientationCalculationResults::GetPointAt(int index) const {
  return IERecordsDetail::ElementOrNone(m_points, index);
}
