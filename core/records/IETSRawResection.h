// The records of a resection: CIETSRawResShot, one shot to a known point with its residuals;
// CIETSRawResection, a named group of shots; CIEAdditionalResectionData, the results of a
// resection that its station record carries.
#pragma once

#include "IEInterfaces.h"
#include "IEPositions.h"
#include "IETSRawDataInterface.h"
#include "QelAlloc.h"
#include "qel_templ.h"
#include "qel_text.h"

// The name is the sighted known point, the measured data the observation and the target height
// the rod height.
class CIETSRawResShot : public IIETSRawDataInterface {
 public:
  // Which parts of the observation the resection used; the keyword of each is given.
  enum EUsedData : int {
    USED_HVSD = 0,  // "HVSD"
    USED_H = 1,     // "H---"
    USED_V = 2,     // "-V--"
    USED_SD = 3,    // "--SD"
    USED_HV = 4,    // "HV--"
    USED_H_SD = 5,  // "H-SD"
    USED_V_SD = 6,  // "-VSD"
    USED_NONE = 7   // "----"
  };

  CIETSRawResShot() = default;
  // Deletes the residuals and the coordinates.
  ~CIETSRawResShot() override;

  EIETSRawDataType GetType() const override { return TS_RAW_RES_SHOT; }
  IIETSRawDataInterface* clone() const override;

  // Takes the residuals of the three observed values; those held before are deleted.
  void SetTSRawDataResidials(CIETSRawData* residuals);
  const CIETSRawData* GetTSRawDataResidials() const { return m_pResiduals; }
  // Takes the known point's coordinates; those held before are deleted.
  void SetCoords(CIEPosition3D* coords);
  const CIEPosition3D* GetCoords() const { return m_pCoords; }
  void SetUsedData(EUsedData used) { m_eUsedData = used; }
  EUsedData GetUsedData() const { return m_eUsedData; }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  CIETSRawData* m_pResiduals = nullptr;
  CIEPosition3D* m_pCoords = nullptr;
  EUsedData m_eUsedData = USED_HVSD;
};

class CIETSRawResection : public IIENameInterface {
 public:
  CIETSRawResection() = default;
  // The name and a clone of every shot.
  CIETSRawResection(const CIETSRawResection& other);
  // Replaces the name and the shots by the source's name and clones of its shots.
  CIETSRawResection& operator=(const CIETSRawResection& other);
  // Deletes every shot.
  ~CIETSRawResection() override;

  void SetName(const CQelString& name) override { m_strName = name; }
  const CQelString& GetName() const override { return m_strName; }

  // Appends and takes the shot; null is not added. A nameless shot takes the resection's name,
  // and a nameless resection the shot's.
  void AddTSResShot(CIETSRawResShot* shot);
  int GetNumberOfTSResShots() const { return m_shots.GetSize(); }
  const CIETSRawResShot* GetTSResShotAt(int index) const {
    return m_shots.IsValidIndex(index) ? m_shots[index] : nullptr;
  }
  CIETSRawResShot* GetTSResShotAt(int index) {
    return m_shots.IsValidIndex(index) ? m_shots[index] : nullptr;
  }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  void DeleteShots();
  void AppendClonesOf(const CIETSRawResection& other);

  qel_templ::CQelArray<CIETSRawResShot*> m_shots;
  CQelString m_strName;
};

class CIEAdditionalResectionData {
 public:
  CIEAdditionalResectionData() = default;
  CIEAdditionalResectionData(const CIEAdditionalResectionData&) = default;
  CIEAdditionalResectionData& operator=(const CIEAdditionalResectionData&) = default;
  virtual ~CIEAdditionalResectionData() = default;

  // 0 one-dimensional, 1 two-dimensional, 2 three-dimensional, 3 other.
  int dimType = 1;
  // Back-sight angle, decimal degrees.
  double bsAngle = 0.0;
  // Standard deviations of the resected station: x north, y east, z up.
  CIEPosition3D sigmas;
  // The "GG" factor reported with the resection.
  double gg = 1.0;
  // Standard deviation of the back-sight angle, decimal degrees.
  double sigBS = 0.0;

  QEL_DECLARE_SHARED_ALLOCATION()
};
