// CIEJobHistoryUnits: the distance, angle, pressure and temperature units of a job at one time of
// its history; the distances, heights and coordinates of its records are in these units.
#pragma once

#include "IEDefs.h"
#include "QelAlloc.h"

class CIEJobHistoryUnits {
 public:
  CIEJobHistoryUnits() = default;
  CIEJobHistoryUnits(const CIEJobHistoryUnits&) = default;
  CIEJobHistoryUnits& operator=(const CIEJobHistoryUnits&) = default;
  virtual ~CIEJobHistoryUnits() = default;

  void SetDistanceUnits(EDIST_UNITS units) { m_eDistanceUnits = units; }
  EDIST_UNITS GetDistanceUnits() const { return m_eDistanceUnits; }
  void SetAngleUnits(EANGLE_UNITS units) { m_eAngleUnits = units; }
  EANGLE_UNITS GetAngleUnits() const { return m_eAngleUnits; }
  void SetPressureUnits(EPRESSURE_UNITS units) { m_ePressureUnits = units; }
  EPRESSURE_UNITS GetPressureUnits() const { return m_ePressureUnits; }
  void SetTemperatureUnits(ETEMPERATURE_UNITS units) { m_eTemperatureUnits = units; }
  ETEMPERATURE_UNITS GetTemperatureUnits() const { return m_eTemperatureUnits; }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  EDIST_UNITS m_eDistanceUnits = EDIST_UNITS::METERS;
  EANGLE_UNITS m_eAngleUnits = EANGLE_UNITS::DECDEG;
  EPRESSURE_UNITS m_ePressureUnits = PRESSURE_MMHG;
  ETEMPERATURE_UNITS m_eTemperatureUnits = TEMPERATURE_CELSIUS;
};
