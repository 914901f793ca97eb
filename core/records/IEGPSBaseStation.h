// CIEGPSBaseStation: the reference receiver of a GPS survey: its antenna and its plane and
// Cartesian coordinates.
#pragma once

#include "IEGPSRawDataInterface.h"
#include "IEPositions.h"
#include "IEStation.h"
#include "QelAlloc.h"
#include "qel_text.h"

class CIEGPSBaseStation : public IIEGPSRawDataInterface {
 public:
  CIEGPSBaseStation() = default;
  // Deletes the plane station and the Cartesian coordinates.
  ~CIEGPSBaseStation() override;

  EIEGPSRawDataType GetGPSRawDataType() const override { return GPS_RAW_BASE_STATION; }
  CIEGPSBaseStation* clone() const override;

  void SetAntennaType(const CQelString& type) { m_strAntennaType = type; }
  const CQelString& GetAntennaType() const { return m_strAntennaType; }
  void SetAntennaHeight(double height) { m_dAntennaHeight = height; }
  double GetAntennaHeight() const { return m_dAntennaHeight; }
  // Each takes the object (null allowed); the one held before is deleted.
  void SetPlaneStation(CIEStation* station);
  const CIEStation* GetPlaneStation() const { return m_pPlaneStation; }
  void SetXYZCoords(CIEPosition3D* coords);
  const CIEPosition3D* GetXYZCoords() const { return m_pXYZ; }

  QEL_DECLARE_SHARED_ALLOCATION()

 protected:
  // The common GPS copy, the antenna and copies of both coordinate sets.
  void copyCommonData(CIEObject* target) const override;

 private:
  double m_dAntennaHeight = 0.0;
  CQelString m_strAntennaType;
  CIEStation* m_pPlaneStation = nullptr;
  CIEPosition3D* m_pXYZ = nullptr;
};
