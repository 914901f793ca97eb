/*
 * Gives a stakeout report value semantics over the rows it owns. Copy construction and assignment
 * put a newly allocated copy of each source row into the target, while assignment and destruction
 * first delete the rows held through DeleteRecords.
 */
#include "IEStakeoutReport.h"

CIEStakeoutReport::CIEStakeoutReport(const CIEStakeoutReport& other)
    : m_eType(other.m_eType), m_header(other.m_header) {
  AppendCopiesOf(other);
}

CIEStakeoutReport& CIEStakeoutReport::operator=(const CIEStakeoutReport& other) {
  if (this == &other) return *this;
  // The old rows go first; otherwise the copies would be appended after them and the old rows
  // would never be deleted.
  DeleteRecords();
  m_eType = other.m_eType;
  m_header = other.m_header;
  AppendCopiesOf(other);
  return *this;
}

CIEStakeoutReport::~CIEStakeoutReport() { DeleteRecords(); }

void CIEStakeoutReport::AddRecord(CIEStakeoutReportRecord* record) {
  if (record) m_records.Add(record);
}

void CIEStakeoutReport::DeleteRecords() {
  for (CIEStakeoutReportRecord* record : m_records) delete record;
  m_records.RemoveAll();
}

void CIEStakeoutReport::AppendCopiesOf(const CIEStakeoutReport& other) {
  for (const CIEStakeoutReportRecord* record : other.m_records)
    if (auto* copy = new CIEStakeoutReportRecord(*record)) m_records.Add(copy);
}
