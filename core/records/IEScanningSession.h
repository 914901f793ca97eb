// CIEScanningSession: one set-up of an imaging total station that scanned points from an image:
// the image and its orientation, the camera calibration, the instrument set-up, the control
// points, the orientation results and the scanned points. It owns its parts.
#pragma once

#include "IECameraCalibration.h"
#include "IEImageOrientation.h"
#include "IEInterfaces.h"
#include "IERoadLists.h"
#include "IEScanningPoint.h"
#include "IEStation.h"
#include "IETSSettingInformation.h"
#include "QelAlloc.h"
#include "qel_templ.h"
#include "qel_text.h"

class CIEScanningSession : public IIENameInterface {
 public:
  CIEScanningSession() = default;
  CIEScanningSession(const CIEScanningSession&) = delete;
  CIEScanningSession& operator=(const CIEScanningSession&) = delete;
  // Deletes the image orientation, calibration, results, set-up and every scanned point.
  ~CIEScanningSession() override;

  void SetName(const CQelString& name) override { m_strName = name; }
  const CQelString& GetName() const override { return m_strName; }

  // Each takes the part (null allowed); the one held before is deleted.
  void SetImageOrientation(CIEImageOrientation* orientation);
  const CIEImageOrientation* GetImageOrientation() const { return m_pImageOrientation; }
  void SetCameraCalibration(CIECameraCalibration* calibration);
  const CIECameraCalibration* GetCameraCalibration() const { return m_pCalibration; }
  void SetOrientationCalculationResults(CIEOrientationCalculationResults* results);
  const CIEOrientationCalculationResults* GetOrientationCalculationResults() const { return m_pResults; }
  void SetTSSettingInformation(CIETSSettingInformation* information);
  const CIETSSettingInformation* GetTSSettingInformation() const { return m_pSetup; }

  void AddControlPoint(const CIEStation& station) { m_controlPoints.Add(station); }
  // A station of type 0 with that name and position.
  void AddControlPoint(const CQelString& name, double x, double y, double z);
  int GetNumberOfControlPoints() const { return m_controlPoints.GetSize(); }
  // For an index outside the list, a station without name at 0, 0, 0.
  const CIEStation& GetControlPointAt(int index) const;

  // Appends and takes the point; null is ignored.
  void AddScanningPoint(CIEScanningPoint* point) {
    if (point) m_scanningPoints.Add(point);
  }
  int GetNumberOfScanningPoints() const { return m_scanningPoints.GetSize(); }
  const CIEScanningPoint* GetScanningPointAt(int index) const { return m_scanningPoints.GetAt(index); }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  CIEImageOrientation* m_pImageOrientation = nullptr;
  qel_templ::CQelArray<CIEStation> m_controlPoints;
  CIEOrientationCalculationResults* m_pResults = nullptr;
  CIECameraCalibration* m_pCalibration = nullptr;
  CIETSSettingInformation* m_pSetup = nullptr;
  CIEOwnedList<CIEScanningPoint> m_scanningPoints;
  CQelString m_strName;
};
