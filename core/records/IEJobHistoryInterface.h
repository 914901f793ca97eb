// CIEJobHistoryInterface: the mix-in of the total-station records that come from a job history:
// the kind of event a record came from and the job context in force when it was observed (job
// record, units, back sight and occupied station).
#pragma once

#include "IEBackSightJobHistoryRecord.h"
#include "IECommonJobHistoryRecord.h"
#include "IEJobHistoryUnits.h"
#include "IEStation.h"
#include "QelAlloc.h"
#include "WinTime.h"

// The job-history event a record came from; JH_NONE for records made otherwise (clones among
// them).
enum EIEJobHistoryDataType : int {
  JH_NONE = -1,
  JH_RESECTION = 0,
  JH_POINT_STAKEOUT = 1,
  JH_LINE_STAKEOUT = 2,
  JH_TS_SURVEY = 3
};

class CIEJobHistoryInterface {
 public:
  // Deletes only the context records this element received as its own copies (copyJHData, copy
  // construction); the records set by a job history stay the history's.
  virtual ~CIEJobHistoryInterface();

  // The element's time is the time of the record that carries the mix-in.
  virtual void SetTime(const CTime& time) = 0;
  virtual const CTime& GetTime() const = 0;
  // Gives target its own copy of every context record set here; a record not set here leaves
  // target's as it was. The data kind stays target's. A null target is ignored.
  virtual void copyJHData(CIEJobHistoryInterface* target) const;
  virtual EIEJobHistoryDataType GetJHDataType() const { return m_eDataType; }
  // The setters store a reference to a record that stays its owner's (the job history's).
  virtual const CIECommonJobHistoryRecord* GetCommonJHRecord() const { return m_pCommon; }
  virtual void SetCommonJHRecord(CIECommonJobHistoryRecord* record) {
    Hold(m_pCommon, record, kCommon, false);
  }
  virtual const CIEJobHistoryUnits* GetJHUnits() const { return m_pUnits; }
  virtual void SetJHUnits(CIEJobHistoryUnits* units) { Hold(m_pUnits, units, kUnits, false); }
  virtual const CIEBackSightJobHistoryRecord* GetJHBackSight() const { return m_pBackSight; }
  virtual void SetJHBackSight(CIEBackSightJobHistoryRecord* record) {
    Hold(m_pBackSight, record, kBackSight, false);
  }
  virtual const CIEStation* GetJHOccupation() const { return m_pOccupation; }
  virtual void SetJHOccupation(CIEStation* station) { Hold(m_pOccupation, station, kOccupation, false); }

  QEL_DECLARE_SHARED_ALLOCATION()

 protected:
  explicit CIEJobHistoryInterface(EIEJobHistoryDataType dataType) : m_eDataType(dataType) {}
  // The kind and the references; records the source owns are copied, so that no two elements
  // own one record.
  CIEJobHistoryInterface(const CIEJobHistoryInterface& other);
  CIEJobHistoryInterface& operator=(const CIEJobHistoryInterface&) = delete;

 private:
  enum : unsigned { kCommon = 1, kUnits = 2, kBackSight = 4, kOccupation = 8 };

  // Points slot at record; a record owned before is deleted unless it is the same one.
  template <class T>
  void Hold(T*& slot, T* record, unsigned bit, bool owned) {
    if (slot != record && (m_nOwned & bit)) delete slot;
    if (slot != record || owned) m_nOwned = owned ? (m_nOwned | bit) : (m_nOwned & ~bit);
    slot = record;
  }
  // A new copy of record (null for null).
  template <class T>
  static T* Copied(const T* record) {
    return record ? new T(*record) : nullptr;
  }

  EIEJobHistoryDataType m_eDataType;
  CIECommonJobHistoryRecord* m_pCommon = nullptr;
  CIEJobHistoryUnits* m_pUnits = nullptr;
  CIEBackSightJobHistoryRecord* m_pBackSight = nullptr;
  CIEStation* m_pOccupation = nullptr;
  // Bits of the references this element owns.
  unsigned m_nOwned = 0;
};
