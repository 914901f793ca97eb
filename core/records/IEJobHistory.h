// CIEJobHistory: a job's history as the field host logs it beside the job (an XML file of
// time-stamped tables): the tables as read, the job context records (job, units, back sight,
// occupation) in force over time, and one total-station record for every surveyed point,
// resection and stakeout, each referring to the context of its time. The reader works on the
// tokens of the project's XML tokenizer; what it reads is owned by the history.
#pragma once

#include "IEBackSightJobHistoryRecord.h"
#include "IECommonJobHistoryRecord.h"
#include "IEDefs.h"
#include "IEJobHistoryInterface.h"
#include "IEJobHistoryTable.h"
#include "IEJobHistoryUnits.h"
#include "IEJobWarnings.h"
#include "IEStation.h"
#include "IETSRawData.h"
#include "IETSRawFS.h"
#include "QelAlloc.h"
#include "WinTime.h"
#include "qel_templ.h"
#include "qel_text.h"

class CIECodesDataInterface;
class CIEDataDictionary;
class CIEXMLParser;

class CIEJobHistory {
 public:
  // The dictionary receives the code descriptions of surveyed points and stays the caller's;
  // without one, the history makes its own when the first code is read.
  explicit CIEJobHistory(CIEDataDictionary* dictionary);
  CIEJobHistory(const CIEJobHistory&) = delete;
  CIEJobHistory& operator=(const CIEJobHistory&) = delete;
  // Deletes every element and context record, then the dictionary it made itself.
  virtual ~CIEJobHistory();

  // The largest file read. A history grows with the job it logs (100,000 surveyed points take
  // about 55 MB), so it has a bound of its own beside the one of other XML documents; the bounds
  // of text, attributes and nesting are those of every XML document.
  static constexpr size_t kMaxFileBytes = 256u << 20;

  // Reads the job-history file at path and loads it. IE_RESULT_OK; IE_RESULT_NO_JOB_HISTORY when
  // the file cannot be opened; IE_RESULT_BAD_FILE when it is not a job history (no root element,
  // a table without Date, Type and Content in that order) or the last survey or resection table
  // comes before any point table; IE_RESULT_STOPPED when the host's stop flag ended the reading;
  // other results of the tokenizer as it gives them. On failure the elements and context records
  // are deleted and the tables read are kept. What is read but cannot be kept (a cut-off or
  // malformed end of the file, an unknown measurement kind, a survey or resection table before
  // any point table that a later one outlives, an incomplete stakeout) is named in
  // GetReadWarnings.
  EIEResult ParseAndLoadJHData(const CQelString& path);

  // Elements: fore sights, station records and stakeout records, by their data kind.
  int GetNumberOfJHElements() const { return m_elements.GetSize(); }
  const CIEJobHistoryInterface* GetJHElementAt(int index) const {
    return m_elements.IsValidIndex(index) ? m_elements[index] : nullptr;
  }
  // Appends and takes the element; null is ignored.
  void AddJHElement(CIEJobHistoryInterface* element);
  void DeleteJHElements();

  // Every table read, in file order.
  const qel_templ::CQelArray<TIEJobHistoryTable>& GetJHTables() const { return m_tables; }

  // Context records: getters give null outside the list, adding takes the record, deleting
  // deletes every record of the kind and forgets the current one.
  int GetNumberOfCommonJHRecords() const { return m_jobRecords.GetSize(); }
  const CIECommonJobHistoryRecord* GetCommonJHRecordAt(int index) const { return At(m_jobRecords, index); }
  void AddCommonJHRecord(CIECommonJobHistoryRecord* record);
  void DeleteCommonJHRecords();
  int GetNumberOfUnitsJHRecords() const { return m_unitsRecords.GetSize(); }
  const CIEJobHistoryUnits* GetUnitsJHRecordAt(int index) const { return At(m_unitsRecords, index); }
  void AddUnitsJHRecord(CIEJobHistoryUnits* record);
  void DeleteUnitsJHRecords();
  int GetNumberOfBackSightJHRecords() const { return m_backSightRecords.GetSize(); }
  const CIEBackSightJobHistoryRecord* GetBackSightJHRecordAt(int index) const {
    return At(m_backSightRecords, index);
  }
  void AddBackSightJHRecord(CIEBackSightJobHistoryRecord* record);
  void DeleteBackSightJHRecords();
  int GetNumberOfOccupationJHRecords() const { return m_occupationRecords.GetSize(); }
  const CIEStation* GetOccupationJHRecordAt(int index) const { return At(m_occupationRecords, index); }
  void AddOccupationJHRecord(CIEStation* record);
  void DeleteOccupationJHRecords();

  // The dictionary the codes of surveyed points went into (the caller's or the history's own);
  // null when there is none yet.
  const CIEDataDictionary* GetDataDictionary() const { return m_pDictionary; }
  // What the last ParseAndLoadJHData read but could not keep, one entry per cause.
  const CIEJobWarnings& GetReadWarnings() const { return m_warnings; }
  // Why the last ParseAndLoadJHData failed, in words ("table 3 has no Date where it begins");
  // empty after success.
  const CQelString& GetReadFailure() const { return m_strFailure; }

  // The reading steps. ParseJHDataToTables splits the parser's tokens into tables (appended to
  // those held); the loaders turn one table into context records or elements.
  EIEResult ParseJHDataToTables(CIEXMLParser* parser);
  void LoadJobInfo(const TIEJobHistoryTable& table);
  void LoadJobUnits(const TIEJobHistoryTable& table);
  void LoadInstrumentParams(const TIEJobHistoryTable& table);
  void LoadBackSightInfo(const TIEJobHistoryTable& table);
  void LoadOccupationInfo(const TIEJobHistoryTable& table);
  // pointIndex: the table of the resected point; IE_RESULT_BAD_FILE when it names none.
  EIEResult LoadResection(const TIEJobHistoryTable& table, int pointIndex);
  void LoadStakeout(const TIEJobHistoryTable& table);
  void LoadStakeoutData(const TIEJobHistoryTable& table, EIEJobHistoryDataType kind);
  // pointIndex: the table of the surveyed point; IE_RESULT_BAD_FILE when it names none.
  EIEResult LoadTSSurvey(const TIEJobHistoryTable& table, int pointIndex);
  void LoadSurveyPoint(const TIEJobHistoryTable& surveyTable, const TIEJobHistoryTable& pointTable,
                       CIETSRawFS::EMeasType kind);
  // The observation of a "Data" or "Params" token; the caller owns it. Null when memory runs out.
  CIETSRawData* LoadTSRawRecord(const TIEJobHistoryXMLTag& tag) const;
  // The codes of a point table into codes (null fills nothing), their descriptions into the
  // dictionary.
  void LoadCodes(const TIEJobHistoryTable& table, CIECodesDataInterface* codes);

  // Keyword converters of the file format: -1 for an unknown contents or measurement keyword;
  // the unit converters give the default unit of the file format for an unknown word.
  int ConvertShotType(const CQelString& text) const;
  int ConvertMeasType(const CQelString& text) const;
  EANGLE_UNITS AngleUnitsFromStringToEnum(const CQelString& text) const;
  EDIST_UNITS DistanceUnitsFromStringToEnum(const CQelString& text) const;
  EPRESSURE_UNITS PressureUnitsFromStringToEnum(const CQelString& text) const;
  ETEMPERATURE_UNITS TemperatureUnitsFromStringToEnum(const CQelString& text) const;
  // A table's date ("MM/DD/YYYY hh:mm:ss", universal time) as a time; 0 when the text does not
  // scan in that form.
  CTime GetLocalTimeFromString(const CQelString& date) const;

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  template <class T>
  static const T* At(const qel_templ::CQelArray<T*>& list, int index) {
    return list.IsValidIndex(index) ? list[index] : nullptr;
  }
  // Gives element the current context records and appends it.
  void AttachContextAndAdd(CIEJobHistoryInterface* element);
  // Deletes every element and context record.
  void DeleteLoadedData();
  // The 1-based number of a table of this history, 0 for another table.
  long TableNumber(const TIEJobHistoryTable& table) const;
  // Keeps the cause of a failure for GetReadFailure and returns result.
  EIEResult Fail(EIEResult result, const CQelString& cause);
  // The failure of a survey or resection table without a point table before it.
  EIEResult NoPointBefore(const TIEJobHistoryTable& table);
  CIEDataDictionary& Dictionary();

  qel_templ::CQelArray<CIEJobHistoryInterface*> m_elements;
  qel_templ::CQelArray<TIEJobHistoryTable> m_tables;
  qel_templ::CQelArray<CIECommonJobHistoryRecord*> m_jobRecords;
  CIECommonJobHistoryRecord* m_pCurrentJob = nullptr;
  qel_templ::CQelArray<CIEJobHistoryUnits*> m_unitsRecords;
  CIEJobHistoryUnits* m_pCurrentUnits = nullptr;
  qel_templ::CQelArray<CIEBackSightJobHistoryRecord*> m_backSightRecords;
  CIEBackSightJobHistoryRecord* m_pCurrentBackSight = nullptr;
  qel_templ::CQelArray<CIEStation*> m_occupationRecords;
  CIEStation* m_pCurrentOccupation = nullptr;
  CIEDataDictionary* m_pDictionary;
  bool m_bOwnsDictionary = false;
  // The file being read, for the warnings.
  CQelString m_strFile;
  CQelString m_strFailure;
  CIEJobWarnings m_warnings;
};
