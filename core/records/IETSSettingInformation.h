// CIETSSettingInformation: the set-up of an imaging total station as three stations whose
// meaning belongs to the imaging formats.
#pragma once

#include "IEStation.h"
#include "QelAlloc.h"
#include "qel_text.h"

class CIETSSettingInformation {
 public:
  enum ESIPointType : int { SI_POINT_1 = 0, SI_POINT_2 = 1, SI_POINT_3 = 2 };

  CIETSSettingInformation() = default;
  CIETSSettingInformation(const CIETSSettingInformation&) = default;
  CIETSSettingInformation& operator=(const CIETSSettingInformation&) = default;
  virtual ~CIETSSettingInformation() = default;

  // Both ignore an index of 3 or more. The first copies the station into the slot, the second
  // sets the slot's name and position.
  void SetCoords(ESIPointType index, const CIEStation& station) {
    if (IsValid(index)) m_stations[index] = station;
  }
  void SetCoords(ESIPointType index, const CQelString& name, double x, double y, double z);
  // The first station for an index of 3 or more.
  const CIEStation& GetCoords(ESIPointType index) const { return m_stations[IsValid(index) ? index : 0]; }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  static bool IsValid(int index) { return index >= SI_POINT_1 && index <= SI_POINT_3; }

  CIEStation m_stations[3];
};
