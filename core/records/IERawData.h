// CIERawData: the raw observations of a dataset: total-station, GPS and digital-level records in
// the order they were added, the digital-level runs by name and the GPS antenna settings. It owns
// all of them, and answers the searches and fix-ups that depend on the records' order.
#pragma once

#include "IEDLRawData.h"
#include "IEGPSTypes.h"
#include "IEOrderedMapByName.h"
#include "IERawDataInterface.h"
#include "QelAlloc.h"
#include "WinTime.h"
#include "qel_templ.h"
#include "qel_text.h"

class CIERawData {
 public:
  CIERawData() = default;
  CIERawData(const CIERawData&) = delete;
  CIERawData& operator=(const CIERawData&) = delete;
  // Deletes every record, the antenna settings and every run.
  virtual ~CIERawData();

  // Appends and takes the record; null is ignored.
  void AddRawData(IIERawDataInterface* record);
  int GetNumberOfRawData() const { return m_records.GetSize(); }
  const IIERawDataInterface* GetRawDataAt(int index) const {
    return m_records.IsValidIndex(index) ? m_records[index] : nullptr;
  }
  IIERawDataInterface* GetRawDataAt(int index) {
    return m_records.IsValidIndex(index) ? m_records[index] : nullptr;
  }

  // The newest record of exactly that name whose kind matches kind (RAW_DATA_ANY: every kind; a
  // record of kind RAW_DATA_ANY matches GPS and digital-level queries). onlyActive limits
  // total-station matches to active fore sights and side shots; lastOnly looks at the last record
  // alone.
  IIERawDataInterface* FindRawData(IIERawDataInterface::ERawDataType kind, const CQelString& name,
                                   bool onlyActive, bool lastOnly) const;
  // The largest record name that is an integer, at least 0.
  int GetMaxNumericRawDataName() const;
  // A back sight by bearing followed by a back sight gets the back sight's vertical angle as
  // its third value: the bearing alone carries none.
  void AddVAToBKBRecords();
  // The earliest first time among total-station, GPS and digital-level records and the latest
  // time of all (station records count the times of their resection shots); false when no record
  // has a time.
  bool GetRawTime(CTime& start, CTime& end) const;

  // Takes the settings (null allowed); those held before are deleted.
  void SetAntennaSettings(TGPSAntennaSettings* settings);
  const TGPSAntennaSettings* GetAntennaSettings() const { return m_pAntennaSettings; }

  // Stores and takes the run under its name; a run held under that name before is deleted, and
  // null is ignored.
  void AddDLRun(TIEDLRun* run);
  TIEDLRun* FindDLRun(const CQelString& name) const;
  int GetNumberOfDLRuns() const { return m_runs.GetCount(); }
  // Iteration in name order; the position is null when there is none and after the last.
  qel_templ::QelTemplPosition GetStartPositionOfDLRuns() const { return m_runs.GetStartPosition(); }
  const TIEDLRun* GetNextDLRun(qel_templ::QelTemplPosition& pos) const { return m_runs.GetNextAssoc(pos); }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  CIEOrderedMapByName<TIEDLRun*> m_runs;
  qel_templ::CQelArray<IIERawDataInterface*> m_records;
  TGPSAntennaSettings* m_pAntennaSettings = nullptr;
};
