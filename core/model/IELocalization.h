// CIELocalization: how GNSS positions relate to the job's local grid: the transformation's
// parameters, the control points they were computed from (CIELocalizationPoint: a GNSS
// measurement, its residuals and two usage flags) and the geoid applied. Computing the parameters
// is not the library's business; it stores and copies them and derives the horizontal rotation
// and scale.
#pragma once

#include "IEGPSPosition.h"
#include "IEInterfaces.h"
#include "IEPositions.h"
#include "QelAlloc.h"
#include "qel_templ.h"
#include "qel_text.h"

class CIELocalizationPoint {
 public:
  // No measurement, no residuals, both usage flags false.
  CIELocalizationPoint() = default;
  // The copy owns a clone of the measurement and a copy of the residuals. Assignment deletes the
  // measurement and residuals held, then copies in the same way.
  CIELocalizationPoint(const CIELocalizationPoint& other);
  CIELocalizationPoint& operator=(const CIELocalizationPoint& other);
  // Deletes the measurement and the residuals.
  virtual ~CIELocalizationPoint();

  // Each takes the object, which the point deletes with itself. The one held before is not
  // deleted: plug-ins move a measurement from one point to another by setting it on the other and
  // then null here, and whoever replaces one that should go deletes it.
  void SetRawData(CIEGPSPosition* rawData) { m_pRawData = rawData; }
  const CIEGPSPosition* GetRawData() const { return m_pRawData; }
  void SetResiduals(CIEPosition3D* residuals) { m_pResiduals = residuals; }
  const CIEPosition3D* GetResiduals() const { return m_pResiduals; }
  void SetUsage(bool first, bool second) {
    m_bUsage[0] = first;
    m_bUsage[1] = second;
  }
  void GetUsage(bool& first, bool& second) const {
    first = m_bUsage[0];
    second = m_bUsage[1];
  }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  CIEGPSPosition* m_pRawData = nullptr;
  CIEPosition3D* m_pResiduals = nullptr;
  bool m_bUsage[2] = {false, false};
};

class CIELocalization : public IIENameInterface {
 public:
  // Indices of the parameters; 2 and 3 are the scaled cosine and sine of the horizontal rotation.
  // The others belong to the formats that fill them.
  enum ELocalizationParam : int {
    LOC_PARAM_0 = 0,
    LOC_PARAM_1,
    LOC_PARAM_SCALED_COS,
    LOC_PARAM_SCALED_SIN,
    LOC_PARAM_4,
    LOC_PARAM_5,
    LOC_PARAM_6,
    LOC_PARAM_7,
    LOC_PARAM_8,
    LOC_PARAM_9,
    LOC_PARAM_10,
    LOC_PARAM_11,
    LOC_PARAM_12,
    LOC_PARAM_13
  };
  static constexpr int kParamCount = 14;

  // Every parameter 0.0, keep-scale-1 off, no points.
  CIELocalization() = default;
  // Copies hold copies of the source's points.
  CIELocalization(const CIELocalization& other);
  CIELocalization& operator=(const CIELocalization& other);
  // Deletes every point.
  ~CIELocalization() override;

  void SetName(const CQelString& name) override { m_strName = name; }
  const CQelString& GetName() const override { return m_strName; }
  // An index outside 0..13 is ignored on writing and reads 0.0.
  virtual void SetData(ELocalizationParam index, double value);
  virtual double GetData(ELocalizationParam index) const;

  void SetKeepScale1(bool keep) { m_bKeepScale1 = keep; }
  bool IsKeepScale1() const { return m_bKeepScale1; }
  // The rotation of the horizontal transformation in radians, in [0, 2 pi), and its scale (1.0
  // when the scale is kept at 1).
  void GetAngleAndScale(double& angle, double& scale) const;

  // Appends and takes the point; null is ignored.
  void AddPoint(CIELocalizationPoint* point);
  const CIELocalizationPoint* GetPointAt(int index) const {
    return m_points.IsValidIndex(index) ? m_points[index] : nullptr;
  }
  int GetNumberOfPoints() const { return m_points.GetSize(); }
  void SetGeoidName(const CQelString& name) { m_strGeoidName = name; }
  const CQelString& GetGeoidName() const { return m_strGeoidName; }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  void DeletePoints();
  void CopyFrom(const CIELocalization& other);

  double m_dParams[kParamCount] = {};
  bool m_bKeepScale1 = false;
  qel_templ::CQelArray<CIELocalizationPoint*> m_points;
  CQelString m_strGeoidName;
  CQelString m_strName;
};
