// CIEFindChainage: the result of locating one point against a road: seven values and the point's
// name. Setting the cut value marks the cut as used, so that a cut of 0.0 can be told from none.
#pragma once

#include "IERoadLists.h"
#include "QelAlloc.h"
#include "qel_text.h"

class CIEFindChainage {
 public:
  enum EFCDataType : int {
    FC_STATION = 0,
    FC_OFFSET = 1,
    FC_EASTING = 2,
    FC_NORTHING = 3,
    FC_LEVEL = 4,
    FC_CUT = 5,
    FC_DESIGN_LEVEL = 6
  };

  CIEFindChainage() = default;
  CIEFindChainage(const CIEFindChainage&) = default;
  CIEFindChainage& operator=(const CIEFindChainage&) = default;
  virtual ~CIEFindChainage() = default;

  // A type of 7 or more is ignored on writing and reads 0.0. Setting the cut marks it as used,
  // for good.
  virtual void SetData(EFCDataType type, double value);
  virtual double GetData(EFCDataType type) const { return m_data.Get(type); }
  virtual void SetPtName(CQelString name) { m_strPtName = name; }
  virtual CQelString GetPtName() const { return m_strPtName; }
  bool IsCutUsed() const { return m_bCutUsed; }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  CIEIndexedValues<double, 7> m_data;
  bool m_bCutUsed = false;
  CQelString m_strPtName;
};
