// CIEVerticalElement: one element of a road profile (a grade or a vertical curve), kept as its
// type and twelve parameters for the plug-ins that fill and read them.
#pragma once

#include "IERoadLists.h"
#include "QelAlloc.h"

class CIEVerticalElement {
 public:
  // Formats may store other values.
  enum EElementType : int { VE_GRADE = 0, VE_PARABOLA = 1, VE_ARC = 2 };
  enum EVEDataType : int {
    VE_START_STATION = 0,
    VE_START_LEVEL = 1,
    VE_END_STATION = 2,
    VE_END_LEVEL = 3,
    VE_LENGTH = 4,
    VE_START_GRADE = 5,
    VE_END_GRADE = 6,
    VE_RADIUS = 7,
    VE_K_VALUE = 8,
    VE_PVI_STATION = 9,
    VE_PVI_LEVEL = 10,
    VE_ASYMMETRY = 11
  };

  explicit CIEVerticalElement(EElementType type) : m_eType(type) {}
  CIEVerticalElement(const CIEVerticalElement&) = default;
  CIEVerticalElement& operator=(const CIEVerticalElement&) = default;
  virtual ~CIEVerticalElement() = default;

  // An index of 12 or more is ignored on writing and reads 0.0.
  void SetData(EVEDataType index, double value) { m_data.Set(index, value); }
  double GetData(EVEDataType index) const { return m_data.Get(index); }
  EElementType GetElementType() const { return m_eType; }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  EElementType m_eType;
  CIEIndexedValues<double, 12> m_data;
};
