// Points of imaging total stations: CIEScanningPoint, a scanned point with its position and four
// data names; CIEOrientationPoint, a point used to orient an image, with its exterior
// orientation, time and two measurements.
#pragma once

#include "IECameraCalibration.h"
#include "IEInterfaces.h"
#include "IEPositions.h"
#include "IERoadLists.h"
#include "QelAlloc.h"
#include "WinTime.h"
#include "qel_text.h"

class CIEScanningPoint : public IIENameInterface {
 public:
  enum ESPNameType : int { SP_NAME_1 = 0, SP_NAME_2, SP_NAME_3, SP_NAME_4 };

  CIEScanningPoint() = default;
  CIEScanningPoint(const CIEScanningPoint&) = default;
  CIEScanningPoint& operator=(const CIEScanningPoint&) = default;
  ~CIEScanningPoint() override = default;

  void SetName(const CQelString& name) override { m_strName = name; }
  const CQelString& GetName() const override { return m_strName; }

  void SetPosition(const CIEPosition3D& position) { m_position = position; }
  void SetPosition(double x, double y, double z) { m_position = CIEPosition3D(x, y, z); }
  const CIEPosition3D& GetPosition() const { return m_position; }
  // An index of 4 or more is ignored.
  void SetDataName(ESPNameType index, const CQelString& text) { m_dataNames.Set(index, text); }
  // The first name for an index of 4 or more.
  const CQelString& GetDataName(ESPNameType index) const { return m_dataNames.GetOrFirst(index); }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  CIEPosition3D m_position;
  CIEIndexedValues<CQelString, 4> m_dataNames;
  CQelString m_strName;
};

class CIEOrientationPoint : public CIEScanningPoint {
 public:
  enum EOPMeasType : int { OP_MEAS_1 = 0, OP_MEAS_2 = 1 };

  CIEOrientationPoint() = default;
  CIEOrientationPoint(const CIEOrientationPoint&) = delete;
  CIEOrientationPoint& operator=(const CIEOrientationPoint&) = delete;
  // Deletes the exterior orientation.
  ~CIEOrientationPoint() override { delete m_pExternalOrientation; }

  // Takes the orientation (null allowed); the one held before is deleted.
  void SetExternalOrientation(CIEExternalOrientation* orientation);
  const CIEExternalOrientation* GetExternalOrientation() const { return m_pExternalOrientation; }
  void SetTime(const CTime& time) { m_time = time; }
  const CTime& GetTime() const { return m_time; }
  // An index of 2 or more is ignored on writing and reads 0.0.
  void SetMeas(EOPMeasType index, double value) { m_meas.Set(index, value); }
  double GetMeas(EOPMeasType index) const { return m_meas.Get(index); }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  CIEExternalOrientation* m_pExternalOrientation = nullptr;
  CTime m_time;
  CIEIndexedValues<double, 2> m_meas;
};
