/*
 * Stores a point's exterior orientation through ReplaceOwned; the destructor deletes it.
 */
#include "IEScanningPoint.h"

#include "detail/IERecordsDetail.h"

void CIEOrientationPoint::SetExternalOrientation(CIEExternalOrientation* orientation) {
  IERecordsDetail::ReplaceOwned(m_pExternalOrientation, orientation);
}
