// GPS offsets: a point located from a GPS point by a measured offset (CIEGPSOffset), by azimuth
// and distance (CIEAzimuthDistanceGPSOffset) or relative to the line through two reference
// points (CIEPTLGPSOffset). The offset measurement is held as a total-station observation.
#pragma once

#include "IEGPSRawDataInterface.h"
#include "IETSRawData.h"
#include "QelAlloc.h"
#include "qel_text.h"

class CIEGPSOffset : public IIEGPSRawDataInterface {
 public:
  enum EOffsetType : int { OFFSET_AZIMUTH_DISTANCE = 0, OFFSET_POINT_TO_LINE = 1 };

  // Deletes the observation.
  ~CIEGPSOffset() override;

  EIEGPSRawDataType GetGPSRawDataType() const override { return GPS_RAW_OFFSET; }
  virtual EOffsetType GetOffsetType() const = 0;

  // Heights of the instrument and of the reflector.
  void SetHI(double value) { m_dHI = value; }
  double GetHI() const { return m_dHI; }
  void SetHR(double value) { m_dHR = value; }
  double GetHR() const { return m_dHR; }
  // The observation is copied into the record; null deletes the one held.
  void SetTSRawData(const CIETSRawData* data);
  const CIETSRawData* GetTSRawData() const { return m_pObservation; }

  QEL_DECLARE_SHARED_ALLOCATION()

 protected:
  CIEGPSOffset() = default;

  // The common GPS copy, both heights and a copy of the observation.
  void copyCommonData(CIEObject* target) const override;

 private:
  double m_dHI = 0.0;
  double m_dHR = 0.0;
  CIETSRawData* m_pObservation = nullptr;
};

class CIEAzimuthDistanceGPSOffset : public CIEGPSOffset {
 public:
  CIEAzimuthDistanceGPSOffset() = default;
  ~CIEAzimuthDistanceGPSOffset() override = default;

  EOffsetType GetOffsetType() const override { return OFFSET_AZIMUTH_DISTANCE; }
  CIEAzimuthDistanceGPSOffset* clone() const override;

  QEL_DECLARE_SHARED_ALLOCATION()
};

class CIEPTLGPSOffset : public CIEGPSOffset {
 public:
  CIEPTLGPSOffset() = default;
  ~CIEPTLGPSOffset() override = default;

  EOffsetType GetOffsetType() const override { return OFFSET_POINT_TO_LINE; }
  CIEPTLGPSOffset* clone() const override;

  // Names of the two points that define the line.
  virtual void SetRefPoint1(const CQelString& name) { m_strRefPoint1 = name; }
  virtual const CQelString& GetRefPoint1() const { return m_strRefPoint1; }
  virtual void SetRefPoint2(const CQelString& name) { m_strRefPoint2 = name; }
  virtual const CQelString& GetRefPoint2() const { return m_strRefPoint2; }

  QEL_DECLARE_SHARED_ALLOCATION()

 protected:
  // The offset copy, then both reference names.
  void copyCommonData(CIEObject* target) const override;

 private:
  CQelString m_strRefPoint1;
  CQelString m_strRefPoint2;
};
