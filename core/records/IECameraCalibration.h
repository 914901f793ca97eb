// Camera records of imaging total stations: CIECameraCalibration, a camera's calibration;
// CIEExternalOrientation, the exterior orientation of an image or a camera (three position and
// three angle values); CIETSCameraCalibration, the calibration of an instrument's camera with its
// mounting. The meaning of each indexed value belongs to the imaging formats.
#pragma once

#include "IEInterfaces.h"
#include "IEPositions.h"
#include "IERoadLists.h"
#include "QelAlloc.h"
#include "qel_templ.h"
#include "qel_text.h"

class CIECameraCalibration : public IIENameInterface {
 public:
  enum ECCPositionType : int { CC_POSITION_1 = 0, CC_POSITION_2 = 1 };

  CIECameraCalibration() = default;
  CIECameraCalibration(const CIECameraCalibration&) = default;
  CIECameraCalibration& operator=(const CIECameraCalibration&) = default;
  ~CIECameraCalibration() override = default;

  void SetName(const CQelString& name) override { m_strName = name; }
  const CQelString& GetName() const override { return m_strName; }

  void SetFocalLength(double length) { m_dFocalLength = length; }
  double GetFocalLength() const { return m_dFocalLength; }
  // A model code set by the importer.
  void SetDistortionModel(int model) { m_nDistortionModel = model; }
  int GetDistortionModel() const { return m_nDistortionModel; }
  void AddDistortionParam(double value) { m_distortionParams.Add(value); }
  int GetNumberOfDistortionParams() const { return m_distortionParams.GetSize(); }
  // 0.0 for an index outside the list.
  double GetDistortionParamAt(int index) const {
    return m_distortionParams.IsValidIndex(index) ? m_distortionParams[index] : 0.0;
  }
  void AddFiducialMark(const CIENamedPosition2D& mark) { m_fiducialMarks.Add(mark); }
  void AddFiducialMark(const CQelString& name, double x, double y) {
    AddFiducialMark(CIENamedPosition2D(name, x, y));
  }
  int GetNumberOfFiducialMarks() const { return m_fiducialMarks.GetSize(); }
  // For an index outside the list, a mark without name at 0, 0.
  const CIENamedPosition2D& GetFiducialMarkAt(int index) const;
  void AddRadialDistortionValue(const CIEPosition2D& value) { m_radialDistortion.Add(value); }
  void AddRadialDistortionValue(double x, double y) { AddRadialDistortionValue(CIEPosition2D(x, y)); }
  int GetNumberOfRadialDistortionValues() const { return m_radialDistortion.GetSize(); }
  // For an index outside the list, 0, 0.
  const CIEPosition2D& GetRadialDistortionValueAt(int index) const;
  // An index of 2 or more is ignored.
  void SetCoords(ECCPositionType index, const CIEPosition2D& coords) { m_coords.Set(index, coords); }
  void SetCoords(ECCPositionType index, double x, double y) { SetCoords(index, CIEPosition2D(x, y)); }
  // The first position for an index of 2 or more.
  const CIEPosition2D& GetCoords(ECCPositionType index) const { return m_coords.GetOrFirst(index); }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  double m_dFocalLength = 0.0;
  int m_nDistortionModel = 0;
  qel_templ::CQelArray<double> m_distortionParams;
  qel_templ::CQelArray<CIENamedPosition2D> m_fiducialMarks;
  qel_templ::CQelArray<CIEPosition2D> m_radialDistortion;
  CIEIndexedValues<CIEPosition2D, 2> m_coords;
  CQelString m_strName;
};

class CIEExternalOrientation {
 public:
  enum EExtOriValueType : int { EO_VALUE_1 = 0, EO_VALUE_2, EO_VALUE_3, EO_VALUE_4, EO_VALUE_5, EO_VALUE_6 };

  CIEExternalOrientation() = default;
  CIEExternalOrientation(const CIEExternalOrientation&) = default;
  CIEExternalOrientation& operator=(const CIEExternalOrientation&) = default;
  virtual ~CIEExternalOrientation() = default;

  // An index of 6 or more is ignored on writing and reads 0.0.
  void SetExtOriParam(EExtOriValueType index, double value) { m_values.Set(index, value); }
  double GetExtOriParam(EExtOriValueType index) const { return m_values.Get(index); }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  CIEIndexedValues<double, 6> m_values;
};

class CIETSCameraCalibration : public CIECameraCalibration, public CIEExternalOrientation {
 public:
  enum ECCValueType : int { TSCC_VALUE_1 = 0, TSCC_VALUE_2, TSCC_VALUE_3, TSCC_VALUE_4 };

  CIETSCameraCalibration() = default;
  CIETSCameraCalibration(const CIETSCameraCalibration&) = default;
  CIETSCameraCalibration& operator=(const CIETSCameraCalibration&) = default;
  ~CIETSCameraCalibration() override = default;

  // An index of 4 or more is ignored on writing and reads 0.0.
  void SetTSCameraParam(ECCValueType index, double value) { m_values.Set(index, value); }
  double GetTSCameraParam(ECCValueType index) const { return m_values.Get(index); }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  CIEIndexedValues<double, 4> m_values;
};
