// Photogrammetric orientation work: CIEStereoPair, the data of two images that form a pair;
// CIEOrientationSession, one set-up with its camera calibration, instrument set-up and orientation
// points; CIEOrientationJob, the sessions and stereo pairs of one job. Each owns its parts.
#pragma once

#include "IECameraCalibration.h"
#include "IEInterfaces.h"
#include "IERoadLists.h"
#include "IEScanningPoint.h"
#include "IETSSettingInformation.h"
#include "QelAlloc.h"
#include "qel_text.h"

class CIEStereoPair {
 public:
  enum ESPNameType : int { STEREO_NAME_1 = 0, STEREO_NAME_2, STEREO_NAME_3, STEREO_NAME_4 };

  CIEStereoPair() = default;
  CIEStereoPair(const CIEStereoPair&) = default;
  CIEStereoPair& operator=(const CIEStereoPair&) = default;
  virtual ~CIEStereoPair() = default;

  // An index of 4 or more is ignored on writing and reads empty.
  void SetDataName(ESPNameType index, const CQelString& text) { m_names.Set(index, text); }
  CQelString GetDataName(ESPNameType index) const { return m_names.Get(index); }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  CIEIndexedValues<CQelString, 4> m_names;
};

class CIEOrientationSession : public IIENameInterface {
 public:
  CIEOrientationSession() = default;
  CIEOrientationSession(const CIEOrientationSession&) = delete;
  CIEOrientationSession& operator=(const CIEOrientationSession&) = delete;
  // Deletes the calibration, the set-up information and every orientation point.
  ~CIEOrientationSession() override;

  void SetName(const CQelString& name) override { m_strName = name; }
  const CQelString& GetName() const override { return m_strName; }

  // Each takes the object (null allowed); the one held before is deleted.
  void SetCameraCalibration(CIETSCameraCalibration* calibration);
  const CIETSCameraCalibration* GetCameraCalibration() const { return m_pCalibration; }
  void SetTSSettingInformation(CIETSSettingInformation* information);
  const CIETSSettingInformation* GetTSSettingInformation() const { return m_pSetup; }
  // Appends and takes the point; null is ignored.
  void AddOrientationPoint(CIEOrientationPoint* point);
  int GetNumberOfOrientationPoints() const { return m_points.GetSize(); }
  const CIEOrientationPoint* GetOrientationPointAt(int index) const { return m_points.GetAt(index); }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  CIETSCameraCalibration* m_pCalibration = nullptr;
  CIETSSettingInformation* m_pSetup = nullptr;
  CIEOwnedList<CIEOrientationPoint> m_points;
  CQelString m_strName;
};

class CIEOrientationJob : public IIENameInterface {
 public:
  CIEOrientationJob() = default;
  CIEOrientationJob(const CIEOrientationJob&) = delete;
  CIEOrientationJob& operator=(const CIEOrientationJob&) = delete;
  // Deletes every session and stereo pair.
  ~CIEOrientationJob() override = default;

  void SetName(const CQelString& name) override { m_strName = name; }
  const CQelString& GetName() const override { return m_strName; }

  // Appending takes the object; null is ignored.
  void AddOrientationSession(CIEOrientationSession* session) {
    if (session) m_sessions.Add(session);
  }
  int GetNumberOfOrientationSessions() const { return m_sessions.GetSize(); }
  const CIEOrientationSession* GetOrientationSessionAt(int index) const { return m_sessions.GetAt(index); }
  void AddStereoPair(CIEStereoPair* pair) {
    if (pair) m_stereoPairs.Add(pair);
  }
  int GetNumberOfStereoPairs() const { return m_stereoPairs.GetSize(); }
  const CIEStereoPair* GetStereoPairAt(int index) const { return m_stereoPairs.GetAt(index); }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  CIEOwnedList<CIEOrientationSession> m_sessions;
  CIEOwnedList<CIEStereoPair> m_stereoPairs;
  CQelString m_strName;
};
