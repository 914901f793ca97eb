/*
 * Copying and ownership for a levelling sight: the copy constructor and assignment copy every
 * value, give the sight its own copy of the measured observation and share the target point and
 * run pointers, and the destructor deletes only the observation.
 */
#include "IEDLRawData.h"

#include "detail/IERecordsDetail.h"

CIEDLRawDataSight::CIEDLRawDataSight(const CIEDLRawDataSight& other)
    : IIERawDataInterface(other),
      m_time(other.m_time),
      m_strName(other.m_strName),
      m_strBPName(other.m_strBPName),
      m_eType(other.m_eType),
      m_dVOffset(other.m_dVOffset),
      m_dDistance(other.m_dDistance),
      m_dHI(other.m_dHI),
      m_dIElevation(other.m_dIElevation),
      m_pMeasured(IERecordsDetail::CopyOf(other.m_pMeasured)),
      m_pTargetPoint(other.m_pTargetPoint),
      m_pRun(other.m_pRun) {}

CIEDLRawDataSight& CIEDLRawDataSight::operator=(const CIEDLRawDataSight& other) {
  // Returning early keeps the held observation from being replaced from itself.
  if (this == &other) return *this;
  m_time = other.m_time;
  m_strName = other.m_strName;
  m_strBPName = other.m_strBPName;
  m_eType = other.m_eType;
  m_dVOffset = other.m_dVOffset;
  m_dDistance = other.m_dDistance;
  m_dHI = other.m_dHI;
  m_dIElevation = other.m_dIElevation;
  IERecordsDetail::AssignOwned(m_pMeasured, other.m_pMeasured);
  m_pTargetPoint = other.m_pTargetPoint;
  m_pRun = other.m_pRun;
  return *this;
}

CIEDLRawDataSight::~CIEDLRawDataSight() { delete m_pMeasured; }

void CIEDLRawDataSight::SeMeasData(const CIEDLRawData* data) {
  IERecordsDetail::AssignOwned(m_pMeasured, data);
}
