// IIETSRawDataInterface: the base of every total-station record: the observed name and time, the
// target height, the measured and the averaged observation, and how the name came about.
#pragma once

#include "IERawDataInterface.h"
#include "IETSRawData.h"
#include "QelAlloc.h"
#include "WinTime.h"
#include "qel_text.h"

// The kind of a total-station record.
enum EIETSRawDataType : int {
  TS_RAW_BKB = 0,       // back sight by bearing
  TS_RAW_BS = 1,        // back sight
  TS_RAW_FS = 2,        // fore sight
  TS_RAW_SS = 3,        // side shot
  TS_RAW_MLM = 4,       // missing-line measurement
  TS_RAW_RES_SHOT = 5,  // shot of a resection
  TS_RAW_STN = 6,       // station occupation
  TS_RAW_STAKEOUT = 7   // stakeout record
};

class IIETSRawDataInterface : public IIERawDataInterface {
 public:
  // Carried for the formats that set it; 0 is the value of a new record and the only one that
  // counts as an observed name when the next raw point is looked for.
  enum ENameSource : int { NAME_SOURCE_DEFAULT = 0 };

  // Deletes the measured and the averaged observation.
  ~IIETSRawDataInterface() override;

  void SetName(const CQelString& name) override { m_strName = name; }
  const CQelString& GetName() const override { return m_strName; }
  ERawDataType GetRawDataType() const override { return RAW_DATA_TS; }
  virtual EIETSRawDataType GetType() const = 0;
  // A new record of the same class; the caller owns it. Null when memory runs out.
  virtual IIETSRawDataInterface* clone() const = 0;
  virtual void SetTargetHeight(double height) { m_dTargetHeight = height; }
  virtual double GetTargetHeight() const { return m_dTargetHeight; }
  // The observation is copied into the record; null deletes the one held.
  virtual void SetTSRawData(const CIETSRawData* data);
  virtual const CIETSRawData* GetTSRawData() const { return m_pMeasured; }
  virtual void SetAveragedTSRawData(const CIETSRawData* data);
  virtual const CIETSRawData* GetAveragedTSRawData() const { return m_pAveraged; }
  virtual void SetNameSource(ENameSource source) { m_eNameSource = source; }
  virtual ENameSource GetNameSource() const { return m_eNameSource; }

  void SetTime(const CTime& time) override { m_time = time; }
  const CTime& GetTime() const override { return m_time; }

  QEL_DECLARE_SHARED_ALLOCATION()

 protected:
  IIETSRawDataInterface() = default;
  // Records own their observations: they are duplicated with clone only.
  IIETSRawDataInterface(const IIETSRawDataInterface&) = delete;
  IIETSRawDataInterface& operator=(const IIETSRawDataInterface&) = delete;

  // Target height, copies of both observations, name source, time and name into target.
  void CopyData(IIETSRawDataInterface* target) const;

 private:
  double m_dTargetHeight = 0.0;
  CIETSRawData* m_pMeasured = nullptr;
  CIETSRawData* m_pAveraged = nullptr;
  ENameSource m_eNameSource = NAME_SOURCE_DEFAULT;
  CTime m_time;
  CQelString m_strName;
};
