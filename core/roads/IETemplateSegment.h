// CIETemplateSegment: one break point of a road template: its offset from the centre line
// (negative to the left) and its height, with an optional name.
#pragma once

#include "IERoadLists.h"
#include "QelAlloc.h"
#include "qel_text.h"

class CIETemplateSegment {
 public:
  enum ETSDataType : int { TS_OFFSET = 0, TS_HEIGHT = 1 };

  CIETemplateSegment() = default;
  CIETemplateSegment(const CIETemplateSegment&) = default;
  CIETemplateSegment& operator=(const CIETemplateSegment&) = default;
  virtual ~CIETemplateSegment() = default;

  virtual void SetName(const CQelString& name) { m_strName = name; }
  virtual const CQelString& GetName() const { return m_strName; }
  // An index above 1 is ignored on writing and reads 0.0.
  virtual void SetData(ETSDataType index, double value) { m_data.Set(index, value); }
  virtual double GetData(ETSDataType index) const { return m_data.Get(index); }
  // A new segment with the same values and name; null when there is no memory for it.
  CIETemplateSegment* clone() const { return new CIETemplateSegment(*this); }
  // Offset and height both 0 when rounded to 3 decimals: the segment on the centre line.
  bool IsCentreLine() const;

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  CQelString m_strName;
  CIEIndexedValues<double, 2> m_data;
};
