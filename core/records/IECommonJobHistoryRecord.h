// CIECommonJobHistoryRecord: the job as a job history knows it at one time: the job, product,
// version and surveyor names with the temperature, pressure and instrument height then in force.
#pragma once

#include "QelAlloc.h"
#include "qel_text.h"

class CIECommonJobHistoryRecord {
 public:
  CIECommonJobHistoryRecord() = default;
  CIECommonJobHistoryRecord(const CIECommonJobHistoryRecord&) = default;
  CIECommonJobHistoryRecord& operator=(const CIECommonJobHistoryRecord&) = default;
  virtual ~CIECommonJobHistoryRecord() = default;

  void SetJobName(const CQelString& name) { m_strJobName = name; }
  const CQelString& GetJobName() const { return m_strJobName; }
  void SetApplicationName(const CQelString& name) { m_strApplicationName = name; }
  const CQelString& GetApplicationName() const { return m_strApplicationName; }
  void SetVersionName(const CQelString& name) { m_strVersionName = name; }
  const CQelString& GetVersionName() const { return m_strVersionName; }
  void SetSurveyorName(const CQelString& name) { m_strSurveyorName = name; }
  const CQelString& GetSurveyorName() const { return m_strSurveyorName; }
  // In the job's temperature, pressure and distance units.
  void SetTemperature(double value) { m_dTemperature = value; }
  double GetTemperature() const { return m_dTemperature; }
  void SetPressure(double value) { m_dPressure = value; }
  double GetPressure() const { return m_dPressure; }
  void SetInstrHeight(double value) { m_dInstrHeight = value; }
  double GetInstrHeight() const { return m_dInstrHeight; }

  // The names compare without regard to case, the numbers after rounding to 4 decimals: two
  // records that a person would call the same job are equal.
  bool operator==(const CIECommonJobHistoryRecord& other) const;
  bool operator!=(const CIECommonJobHistoryRecord& other) const { return !(*this == other); }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  CQelString m_strJobName;
  CQelString m_strApplicationName;
  CQelString m_strVersionName;
  CQelString m_strSurveyorName;
  double m_dTemperature = 0.0;
  double m_dPressure = 0.0;
  double m_dInstrHeight = 0.0;
};
