// CIESurveyXSection: a surveyed cross-section record: three values and the code description it
// was surveyed with, which belongs to the code library and is only pointed at.
#pragma once

#include "IERoadLists.h"
#include "QelAlloc.h"

class CIECodeDescription;

class CIESurveyXSection {
 public:
  enum ESXSDataType : int { SXS_STATION = 0, SXS_OFFSET = 1, SXS_LEVEL = 2 };

  CIESurveyXSection() = default;
  CIESurveyXSection(const CIESurveyXSection&) = default;
  CIESurveyXSection& operator=(const CIESurveyXSection&) = default;
  // The code description is left alone.
  virtual ~CIESurveyXSection() = default;

  // An index of 3 or more is ignored on writing and reads 0.0.
  virtual void SetData(ESXSDataType index, double value) { m_data.Set(index, value); }
  virtual double GetData(ESXSDataType index) const { return m_data.Get(index); }
  void SetCodeDescription(CIECodeDescription* description) { m_pCodeDescription = description; }
  CIECodeDescription* GetCodeDescription() const { return m_pCodeDescription; }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  CIEIndexedValues<double, 3> m_data;
  CIECodeDescription* m_pCodeDescription = nullptr;
};
