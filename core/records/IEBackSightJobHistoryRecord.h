// CIEBackSightJobHistoryRecord: the back sight in force at one time of a job's history: the
// back-sight station with the calculated and the measured back-sight angle (decimal degrees).
#pragma once

#include "IEStation.h"
#include "QelAlloc.h"

class CIEBackSightJobHistoryRecord {
 public:
  CIEBackSightJobHistoryRecord() = default;
  // The whole station is copied, its position included.
  CIEBackSightJobHistoryRecord(const CIEBackSightJobHistoryRecord&) = default;
  CIEBackSightJobHistoryRecord& operator=(const CIEBackSightJobHistoryRecord&) = default;
  virtual ~CIEBackSightJobHistoryRecord() = default;

  void SetBSStation(const CIEStation& station) { m_station = station; }
  const CIEStation& GetBSStation() const { return m_station; }
  void SetBSAngleCalc(double degrees) { m_dAngleCalc = degrees; }
  double GetBSAngleCalc() const { return m_dAngleCalc; }
  void SetBSAngleMeas(double degrees) { m_dAngleMeas = degrees; }
  double GetBSAngleMeas() const { return m_dAngleMeas; }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  CIEStation m_station;
  double m_dAngleCalc = 0.0;
  double m_dAngleMeas = 0.0;
};
