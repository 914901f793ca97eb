// CIETSRawData: one total-station observation: three values and the codes that say what they are
// (contents), how they were measured (method) and what kind of offset they describe.
#pragma once

#include "QelAlloc.h"

class CIETSRawData {
 public:
  // What the three values hold: e_HVS horizontal angle, vertical angle, slope distance; e_HVD
  // horizontal angle, vertical distance, horizontal distance; e_HV two angles; e_Offset three
  // offset values; e_NEU north, east, up; e_BRGAZ two angles and a vertical angle.
  enum EIERawDataContents : int { e_HVS = 0, e_HVD = 1, e_HV = 2, e_Offset = 3, e_NEU = 4, e_BRGAZ = 5 };
  enum EIERawDataValues : int { RAW_VALUE_1 = 0, RAW_VALUE_2 = 1, RAW_VALUE_3 = 2 };
  // Method and offset kind are carried for the formats that set them; 0 is the value of a new
  // observation.
  enum EIETSMethodType : int { METHOD_DEFAULT = 0 };
  enum EIETSOffsetType : int { OFFSET_DEFAULT = 0 };

  explicit CIETSRawData(EIERawDataContents contents) : m_eContents(contents) {}
  CIETSRawData(const CIETSRawData&) = default;
  CIETSRawData& operator=(const CIETSRawData&) = default;
  virtual ~CIETSRawData() = default;

  // An index outside 0..2 is ignored.
  virtual void SetTSRawData(EIERawDataValues index, double value) {
    if (IsValid(index)) m_dValues[index] = value;
  }
  // -1.0 for an index outside 0..2.
  virtual double GetTSRawData(EIERawDataValues index) const {
    return IsValid(index) ? m_dValues[index] : -1.0;
  }
  virtual void SetContentsType(EIERawDataContents contents) { m_eContents = contents; }
  virtual EIERawDataContents GetContentsType() const { return m_eContents; }
  virtual void SetMethodType(EIETSMethodType method) { m_eMethod = method; }
  virtual EIETSMethodType GetMethodType() const { return m_eMethod; }
  virtual void SetOffsetType(EIETSOffsetType offset) { m_eOffset = offset; }
  virtual EIETSOffsetType GetOffsetType() const { return m_eOffset; }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  static bool IsValid(int index) { return index >= RAW_VALUE_1 && index <= RAW_VALUE_3; }

  double m_dValues[3] = {0.0, 0.0, 0.0};
  EIERawDataContents m_eContents;
  EIETSMethodType m_eMethod = METHOD_DEFAULT;
  EIETSOffsetType m_eOffset = OFFSET_DEFAULT;
};
