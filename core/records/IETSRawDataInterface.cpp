/*
 * Owns a record's measured and averaged observations and deletes them at destruction. CopyData
 * passes the common fields to another record through its setters, so each observation reaches the
 * target through SetTSRawData and SetAveragedTSRawData rather than being shared.
 */
#include "IETSRawDataInterface.h"

#include "detail/IERecordsDetail.h"

IIETSRawDataInterface::~IIETSRawDataInterface() {
  delete m_pMeasured;
  delete m_pAveraged;
}

void IIETSRawDataInterface::SetTSRawData(const CIETSRawData* data) {
  IERecordsDetail::AssignOwned(m_pMeasured, data);
}

void IIETSRawDataInterface::SetAveragedTSRawData(const CIETSRawData* data) {
  IERecordsDetail::AssignOwned(m_pAveraged, data);
}

void IIETSRawDataInterface::CopyData(IIETSRawDataInterface* target) const {
  if (!target || target == this) return;
  target->SetTargetHeight(m_dTargetHeight);
  target->SetTSRawData(m_pMeasured);
  target->SetAveragedTSRawData(m_pAveraged);
  target->SetNameSource(m_eNameSource);
  target->SetTime(m_time);
  target->SetName(m_strName);
}
