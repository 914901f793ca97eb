/*
 * Ownership and copying for the GPS base station, which owns its plane station and Cartesian
 * coordinates: each setter replaces the one held and the destructor deletes both. clone builds an
 * empty station and fills it through copyCommonData, which runs the GPS base copy first and then
 * gives the target its own copies of both coordinate sets.
 */
#include "IEGPSBaseStation.h"

#include "detail/IERecordsDetail.h"

CIEGPSBaseStation::~CIEGPSBaseStation() {
  delete m_pPlaneStation;
  delete m_pXYZ;
}

void CIEGPSBaseStation::SetPlaneStation(CIEStation* station) {
  IERecordsDetail::ReplaceOwned(m_pPlaneStation, station);
}

void CIEGPSBaseStation::SetXYZCoords(CIEPosition3D* coords) { IERecordsDetail::ReplaceOwned(m_pXYZ, coords); }

CIEGPSBaseStation* CIEGPSBaseStation::clone() const {
  auto* copy = new CIEGPSBaseStation();
  if (copy) copyCommonData(copy);
  return copy;
}

void CIEGPSBaseStation::copyCommonData(CIEObject* target) const {
  if (!target || target == this) return;
  IIEGPSRawDataInterface::copyCommonData(target);
  // A target of another GPS kind gets only the common part.
  auto* base = dynamic_cast<CIEGPSBaseStation*>(target);
  if (!base) return;
  base->m_dAntennaHeight = m_dAntennaHeight;
  base->m_strAntennaType = m_strAntennaType;
  base->SetPlaneStation(IERecordsDetail::CopyOf(m_pPlaneStation));
  base->SetXYZCoords(IERecordsDetail::CopyOf(m_pXYZ));
}
