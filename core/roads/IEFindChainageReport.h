// CIEFindChainageReport: the find-chainage results of one road, in the order they were added,
// which it owns.
#pragma once

#include "IEFindChainage.h"
#include "IERoadLists.h"
#include "QelAlloc.h"
#include "qel_text.h"

class CIEFindChainageReport {
 public:
  CIEFindChainageReport() = default;
  CIEFindChainageReport(const CIEFindChainageReport&) = delete;
  CIEFindChainageReport& operator=(const CIEFindChainageReport&) = delete;
  // Deletes every result.
  virtual ~CIEFindChainageReport() = default;

  // Appends and takes the result; null is kept as an entry too, and reads back as null.
  void AddFindChainage(CIEFindChainage* result) { m_results.Add(result); }
  const CIEFindChainage* GetFindChainageAt(int index) const { return m_results.GetAt(index); }
  int GetNumberOfFindChainages() const { return m_results.GetSize(); }
  void SetRoadName(const CQelString& name) { m_strRoadName = name; }
  const CQelString& GetRoadName() const { return m_strRoadName; }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  CIEOwnedList<CIEFindChainage> m_results;
  CQelString m_strRoadName;
};
