/*
 * Holds a sighting record's coordinate triple, copied in or created on first use, and extends the
 * common record copy with the note, the state and the triple.
 */
#include "IETSRawDataSightInterface.h"

#include "detail/IERecordsDetail.h"

CIETSRawDataSightInterface::~CIETSRawDataSightInterface() { delete m_pXYZ; }

void CIETSRawDataSightInterface::SetXYZ(const CIETSRawData* xyz) {
  IERecordsDetail::AssignOwned(m_pXYZ, xyz);
}

void CIETSRawDataSightInterface::SetXYZ(double x, double y, double z) {
  if (!m_pXYZ) m_pXYZ = new CIETSRawData(CIETSRawData::e_HVS);
  // When allocation gives null, the record keeps no triple and the three values are dropped.
  if (!m_pXYZ) return;
  m_pXYZ->SetTSRawData(CIETSRawData::RAW_VALUE_1, x);
  m_pXYZ->SetTSRawData(CIETSRawData::RAW_VALUE_2, y);
  m_pXYZ->SetTSRawData(CIETSRawData::RAW_VALUE_3, z);
}

void CIETSRawDataSightInterface::copyCommonData(CIETSRawDataSightInterface* target) const {
  if (!target || target == this) return;
  CopyData(target);
  target->SetNote(m_strNote);
  target->SetStateType(m_eState);
  target->SetXYZ(m_pXYZ);
}
