// Digital-level raw data: CIEDLRawData, one levelling observation of three values;
// CIEDLRawDataSight, one sight of a levelling survey (a raw-data record); TIEDLRun, a levelling
// run, kept by name in the raw-data container. The codes and kinds are carried for the formats
// that set them; the library does not interpret them.
#pragma once

#include "IERawDataInterface.h"
#include "QelAlloc.h"
#include "WinTime.h"
#include "qel_text.h"

class CIEDesignPoint;

class CIEDLRawData {
 public:
  // 0 is the only value the library names; formats carry others.
  enum EIERawDataContents : int { DL_CONTENTS_DEFAULT = 0 };
  enum EIERawDataValues : int { DL_VALUE_1 = 0, DL_VALUE_2 = 1, DL_VALUE_3 = 2 };

  explicit CIEDLRawData(EIERawDataContents contents) : m_eContents(contents) {}
  CIEDLRawData(const CIEDLRawData&) = default;
  CIEDLRawData& operator=(const CIEDLRawData&) = default;
  virtual ~CIEDLRawData() = default;

  // An index outside 0..2 is ignored.
  virtual void SetDLRawData(EIERawDataValues index, double value) {
    if (IsValid(index)) m_dValues[index] = value;
  }
  // -1.0 for an index outside 0..2.
  virtual double GetDLRawData(EIERawDataValues index) const {
    return IsValid(index) ? m_dValues[index] : -1.0;
  }
  virtual void SetContentsType(EIERawDataContents contents) { m_eContents = contents; }
  virtual EIERawDataContents GetContentsType() const { return m_eContents; }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  static bool IsValid(int index) { return index >= DL_VALUE_1 && index <= DL_VALUE_3; }

  double m_dValues[3] = {0.0, 0.0, 0.0};
  EIERawDataContents m_eContents;
};

// Two strings and nothing else: plug-ins share the structure's layout, so it has no virtual
// table.
struct TIEDLRun {
  TIEDLRun() = default;
  TIEDLRun(const CQelString& name, const CQelString& text) : runName(name), runText(text) {}
  TIEDLRun(const TIEDLRun&) = default;
  TIEDLRun& operator=(const TIEDLRun&) = default;
  ~TIEDLRun() = default;

  // The run's key in the raw-data container.
  CQelString runName;
  CQelString runText;

  QEL_DECLARE_SHARED_ALLOCATION()
};

class CIEDLRawDataSight : public IIERawDataInterface {
 public:
  // 0 is the only value the library names; formats carry others.
  enum EIEDLRawDataType : int { DL_SIGHT_DEFAULT = 0 };

  explicit CIEDLRawDataSight(EIEDLRawDataType type) : m_eType(type) {}
  // Every field; the measured data as a new copy, the target point and the run as references.
  CIEDLRawDataSight(const CIEDLRawDataSight& other);
  CIEDLRawDataSight& operator=(const CIEDLRawDataSight& other);
  // Deletes the measured data.
  ~CIEDLRawDataSight() override;

  void SetName(const CQelString& name) override { m_strName = name; }
  const CQelString& GetName() const override { return m_strName; }
  ERawDataType GetRawDataType() const override { return RAW_DATA_DL; }
  void SetTime(const CTime& time) override { m_time = time; }
  const CTime& GetTime() const override { return m_time; }

  EIEDLRawDataType GetType() const { return m_eType; }
  // The observation is copied into the sight; null deletes the one held.
  void SeMeasData(const CIEDLRawData* data);
  const CIEDLRawData* GetMeasData() const { return m_pMeasured; }
  // A point of the dataset, referred to and not owned.
  void SetTargetPoint(CIEDesignPoint* point) { m_pTargetPoint = point; }
  CIEDesignPoint* GetTargetPoint() const { return m_pTargetPoint; }
  void SetVOffset(double value) { m_dVOffset = value; }
  double GetVOffset() const { return m_dVOffset; }
  void SetDistance(double value) { m_dDistance = value; }
  double GetDistance() const { return m_dDistance; }
  void SetHI(double value) { m_dHI = value; }
  double GetHI() const { return m_dHI; }
  void SetIElevation(double value) { m_dIElevation = value; }
  double GetIElevation() const { return m_dIElevation; }
  void SetBPName(const CQelString& name) { m_strBPName = name; }
  const CQelString& GetBPName() const { return m_strBPName; }
  // A run held by the same raw-data container, referred to and not owned.
  void SetDLRun(TIEDLRun* run) { m_pRun = run; }
  TIEDLRun* GetDLRun() const { return m_pRun; }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  CTime m_time;
  CQelString m_strName;
  CQelString m_strBPName;
  EIEDLRawDataType m_eType;
  double m_dVOffset = 0.0;
  double m_dDistance = 0.0;
  double m_dHI = 0.0;
  double m_dIElevation = 0.0;
  CIEDLRawData* m_pMeasured = nullptr;
  CIEDesignPoint* m_pTargetPoint = nullptr;
  TIEDLRun* m_pRun = nullptr;
};
