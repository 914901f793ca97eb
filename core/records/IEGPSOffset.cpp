/*
 * Ownership and copying for GPS offsets, each owning one total-station observation that is deleted
 * with it. Both concrete kinds clone by building an empty object and filling it through
 * copyCommonData. That copy chains from the GPS base through the offset's heights and observation
 * and, for the point-to-line kind, on to the two reference names.
 */
#include "IEGPSOffset.h"

#include "detail/IERecordsDetail.h"

CIEGPSOffset::~CIEGPSOffset() { delete m_pObservation; }

void CIEGPSOffset::SetTSRawData(const CIETSRawData* data) {
  IERecordsDetail::AssignOwned(m_pObservation, data);
}

void CIEGPSOffset::copyCommonData(CIEObject* target) const {
  if (!target || target == this) return;
  IIEGPSRawDataInterface::copyCommonData(target);
  auto* offset = dynamic_cast<CIEGPSOffset*>(target);
  if (!offset) return;
  offset->m_dHI = m_dHI;
  offset->m_dHR = m_dHR;
  // The setter copies, so the target holds its own observation.
  offset->SetTSRawData(m_pObservation);
}

CIEAzimuthDistanceGPSOffset* CIEAzimuthDistanceGPSOffset::clone() const {
  auto* copy = new CIEAzimuthDistanceGPSOffset();
  if (copy) copyCommonData(copy);
  return copy;
}

CIEPTLGPSOffset* CIEPTLGPSOffset::clone() const {
  auto* copy = new CIEPTLGPSOffset();
  if (copy) copyCommonData(copy);
  return copy;
}

void CIEPTLGPSOffset::copyCommonData(CIEObject* target) const {
  if (!target || target == this) return;
  // The offset part is copied first; the names follow only when the target is a point-to-line
  // offset.
  CIEGPSOffset::copyCommonData(target);
  auto* ptl = dynamic_cast<CIEPTLGPSOffset*>(target);
  if (!ptl) return;
  ptl->m_strRefPoint1 = m_strRefPoint1;
  ptl->m_strRefPoint2 = m_strRefPoint2;
}
