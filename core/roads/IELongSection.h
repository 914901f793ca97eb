// CIELongSection: one profile point of a vertical alignment: its type, five parameters (the first
// is its station) and the vertical curve that belongs to it, which it only points at.
#pragma once

#include "IERoadLists.h"
#include "IEVerticalElement.h"
#include "QelAlloc.h"

class CIELongSection {
 public:
  // Formats may store other values.
  enum ELSType : int { LS_POINT = 0, LS_PARABOLA = 1, LS_ARC = 2 };
  enum ELSDataType : int {
    LS_STATION = 0,
    LS_LEVEL = 1,
    LS_CURVE_LENGTH = 2,
    LS_RADIUS = 3,
    LS_ASYMMETRY = 4
  };

  explicit CIELongSection(ELSType type) : m_eType(type) {}
  // A copy points at the same parabola.
  CIELongSection(const CIELongSection&) = default;
  CIELongSection& operator=(const CIELongSection&) = default;
  // The parabola belongs to whoever holds it and is left alone.
  virtual ~CIELongSection() = default;

  // An index of 5 or more is ignored on writing and reads 0.0.
  void SetData(ELSDataType index, double value) { m_data.Set(index, value); }
  double GetData(ELSDataType index) const { return m_data.Get(index); }
  // Stores the pointer without taking ownership.
  void SetParabola(CIEVerticalElement* parabola) { m_pParabola = parabola; }
  const CIEVerticalElement* GetParabola() const { return m_pParabola; }
  ELSType GetLSType() const { return m_eType; }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  ELSType m_eType;
  CIEIndexedValues<double, 5> m_data;
  CIEVerticalElement* m_pParabola = nullptr;
};
