// A stakeout report as the field host writes it while staking out: CIEStakeoutReport holds the
// column titles and the rows (CIEStakeoutReportRecord), all as text the library does not
// interpret.
#pragma once

#include "QelAlloc.h"
#include "qel_templ.h"
#include "qel_text.h"

class CIEStakeoutReportRecord {
 public:
  CIEStakeoutReportRecord() = default;
  CIEStakeoutReportRecord(const CIEStakeoutReportRecord&) = default;
  CIEStakeoutReportRecord& operator=(const CIEStakeoutReportRecord&) = default;
  virtual ~CIEStakeoutReportRecord() = default;

  // A row may hold more or fewer cells than its report has titles.
  void AddField(const CQelString& text) { m_fields.Add(text); }
  int GetNumberOfFields() const { return m_fields.GetSize(); }
  // Empty for an index outside the row.
  CQelString GetFieldAt(int index) const {
    return m_fields.IsValidIndex(index) ? m_fields[index] : CQelString();
  }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  qel_templ::CQelArray<CQelString> m_fields;
};

class CIEStakeoutReport {
 public:
  // Carried for the formats that set it; 0 is the only value the library names.
  enum EStkReportType : int { STK_REPORT_DEFAULT = 0 };

  explicit CIEStakeoutReport(EStkReportType type) : m_eType(type) {}
  // A copy holds copies of the source's rows.
  CIEStakeoutReport(const CIEStakeoutReport& other);
  CIEStakeoutReport& operator=(const CIEStakeoutReport& other);
  // Deletes every row.
  virtual ~CIEStakeoutReport();

  EStkReportType GetReportType() const { return m_eType; }
  void AddHeaderField(const CQelString& title) { m_header.Add(title); }
  int GetNumberOfHeaderFields() const { return m_header.GetSize(); }
  // Empty for an index outside the titles.
  CQelString GetHeaderFieldAt(int index) const {
    return m_header.IsValidIndex(index) ? m_header[index] : CQelString();
  }
  // Appends and takes the row; null is ignored.
  void AddRecord(CIEStakeoutReportRecord* record);
  int GetNumberOfRecords() const { return m_records.GetSize(); }
  const CIEStakeoutReportRecord* GetRecordAt(int index) const {
    return m_records.IsValidIndex(index) ? m_records[index] : nullptr;
  }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  void DeleteRecords();
  void AppendCopiesOf(const CIEStakeoutReport& other);

  EStkReportType m_eType;
  qel_templ::CQelArray<CIEStakeoutReportRecord*> m_records;
  qel_templ::CQelArray<CQelString> m_header;
};
