// IIEGPSRawDataInterface: the base of the GPS records. Each is at once a raw-data record, so that
// it stands in a dataset's raw-data list, and a design point of kind IE_GPS_POINT, so that it
// stands in the object list with codes, layer and draw properties. Its name is the point's.
#pragma once

#include "IEDesignPoint.h"
#include "IEPositions.h"
#include "IERawDataInterface.h"
#include "QelAlloc.h"
#include "WinTime.h"
#include "qel_text.h"

// The kind of a GPS record.
enum EIEGPSRawDataType : int { GPS_RAW_OFFSET = 0, GPS_RAW_BASE_STATION = 1, GPS_RAW_POSITION = 2 };

class IIEGPSRawDataInterface : public IIERawDataInterface, public CIEDesignPoint {
 public:
  ~IIEGPSRawDataInterface() override = default;

  void SetName(const CQelString& name) override { CIEDesignPoint::SetName(name); }
  const CQelString& GetName() const override { return CIEDesignPoint::GetName(); }
  ERawDataType GetRawDataType() const override { return RAW_DATA_GPS; }
  // The raw-data side's shift changes nothing; the object's shift (with an angle) moves the
  // point's own station.
  virtual void ShiftCoords(const CIEPosition3D& origin, double sx, double sy, double sz) {
    (void)origin, (void)sx, (void)sy, (void)sz;
  }
  using CIEDesignPoint::ShiftCoords;
  virtual EIEGPSRawDataType GetGPSRawDataType() const = 0;

  EIEObjectsType GetType() const override { return IE_GPS_POINT; }
  void SetTime(const CTime& time) override { m_time = time; }
  const CTime& GetTime() const override { return m_time; }

  QEL_DECLARE_SHARED_ALLOCATION()

 protected:
  IIEGPSRawDataInterface() = default;

  // The design point's copy (name, station, codes, layer, state and the rest), then the time.
  void copyCommonData(CIEObject* target) const override;

 private:
  CTime m_time;
};
