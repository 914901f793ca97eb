// CIEGPSPosition: a GPS-measured position: its coordinates (plane, Cartesian, a further triple
// and the baseline from the base), its covariances and dilution of precision, the solution and
// satellites, the antenna and the base station it was measured from, which it owns.
#pragma once

#include "IEGPSBaseStation.h"
#include "IEGPSRawDataInterface.h"
#include "IEGPSTypes.h"
#include "IEPositions.h"
#include "IEStation.h"
#include "QelAlloc.h"
#include "qel_text.h"

class CIEGPSPosition : public IIEGPSRawDataInterface {
 public:
  // The text of each value is its name; 131 and 132 are 128 plus the float and fixed phase
  // solutions of the PZGPS technique. 5 has no name.
  enum ESolutionType : int {
    NO_SOLUTION = 0,
    STANDALONE = 1,
    CODE_DIFF = 2,
    PHASE_DIFF_FLOAT = 3,
    PHASE_DIFF_FIXED = 4,
    SWING_FIXED = 6,
    PHASE_DIFF_FLOAT_PZGPS = 131,
    PHASE_DIFF_FIXED_PZGPS = 132,
    USER_INPUT = 133
  };

  CIEGPSPosition() = default;
  // Deletes the coordinate sets and the base station.
  ~CIEGPSPosition() override;

  // RAW_DATA_GPS unless an importer marked the position as another kind for the raw-data
  // searches.
  ERawDataType GetRawDataType() const override { return m_eRawDataType; }
  void SetRawDataType(ERawDataType type) { m_eRawDataType = type; }
  EIEGPSRawDataType GetGPSRawDataType() const override { return GPS_RAW_POSITION; }
  CIEGPSPosition* clone() const override;

  void SetCV(const TGPSCoordCovMatrix& cv) { m_cv = cv; }
  TGPSCoordCovMatrix GetCV() const { return m_cv; }
  void SetCV_NEU(const TGPSCoordCovMatrix& cv) { m_cvNEU = cv; }
  TGPSCoordCovMatrix GetCV_NEU() const { return m_cvNEU; }
  void SetDOP(const TGPSDOP& dop) { m_dop = dop; }
  TGPSDOP GetDOP() const { return m_dop; }
  void SetSolutionType(ESolutionType type) { m_eSolutionType = type; }
  ESolutionType GetSolutionType() const { return m_eSolutionType; }
  // -1 for a count or duration that is not known.
  void SetNumberOfGlonassSats(int count) { m_nGlonassSats = count; }
  int GetNumberOfGlonassSats() const { return m_nGlonassSats; }
  void SetNumberOfGpsSats(int count) { m_nGpsSats = count; }
  int GetNumberOfGpsSats() const { return m_nGpsSats; }
  void SetObsDuration(int duration) { m_nObsDuration = duration; }
  int GetObsDuration() const { return m_nObsDuration; }
  void SetNumOfEpochs(int count) { m_nEpochs = count; }
  int GetNumOfEpochs() const { return m_nEpochs; }
  void SetAntennaHeight(double height) { m_dAntennaHeight = height; }
  double GetAntennaHeight() const { return m_dAntennaHeight; }
  void SetAntennaType(const CQelString& type) { m_strAntennaType = type; }
  const CQelString& GetAntennaType() const { return m_strAntennaType; }

  // Each takes the object (null allowed); the one held before is deleted.
  void SetPlaneStation(CIEStation* station);
  const CIEStation* GetPlaneStation() const { return m_pPlaneStation; }
  void SetXYZCoords(CIEPosition3D* coords);
  const CIEPosition3D* GetXYZCoords() const { return m_pXYZ; }
  void SetWACoords(CIEPosition3D* coords);
  const CIEPosition3D* GetWACoords() const { return m_pWA; }
  // The coordinate differences from the base station.
  void SetDXYZ(CIEPosition3D* coords);
  const CIEPosition3D* GetDXYZ() const { return m_pDXYZ; }
  void SetBaseStation(CIEGPSBaseStation* base);
  const CIEGPSBaseStation* GetBaseStation() const { return m_pBaseStation; }

  // The name of the solution type; "USER_INPUT" for a value without one.
  CQelString GetSolutionTypeAsString() const;
  // The value whose name is exactly text; USER_INPUT for any other text.
  static ESolutionType SolutionTypeFromText(const CQelString& text);

  QEL_DECLARE_SHARED_ALLOCATION()

 protected:
  // The common GPS copy, every value and new copies of the coordinate sets and the base station.
  void copyCommonData(CIEObject* target) const override;

 private:
  ERawDataType m_eRawDataType = RAW_DATA_GPS;
  TGPSCoordCovMatrix m_cv;
  TGPSCoordCovMatrix m_cvNEU;
  TGPSDOP m_dop;
  CIEStation* m_pPlaneStation = nullptr;
  CIEPosition3D* m_pXYZ = nullptr;
  CIEPosition3D* m_pWA = nullptr;
  CIEPosition3D* m_pDXYZ = nullptr;
  ESolutionType m_eSolutionType = NO_SOLUTION;
  int m_nGlonassSats = -1;
  int m_nGpsSats = -1;
  int m_nObsDuration = -1;
  int m_nEpochs = 0;
  double m_dAntennaHeight = 0.0;
  CQelString m_strAntennaType;
  CIEGPSBaseStation* m_pBaseStation = nullptr;
};
