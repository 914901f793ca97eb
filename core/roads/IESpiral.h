// CIESpiral: a transition plan element, kept as three positions and eight parameters with its
// spiral type and its direction of turn.
#pragma once

#include "IEAlignmentObjInterface.h"
#include "QelAlloc.h"
#include "qel_text.h"

struct CIESpiralTypes {
  enum ESpiralPositionType : int { SPIRAL_START_POINT = 0, SPIRAL_END_POINT = 1, SPIRAL_PI_POINT = 2 };
  enum ESpiralDataType : int {
    SPIRAL_START_AZIMUTH = 0,
    SPIRAL_LENGTH = 1,
    SPIRAL_START_RADIUS = 2,
    SPIRAL_END_RADIUS = 3,
    SPIRAL_PARAMETER = 4,
    SPIRAL_END_AZIMUTH = 5,
    SPIRAL_START_STATION = 6,
    SPIRAL_DELTA = 7
  };
  enum ESpiralType : int {
    SPIRAL_BIQUADRATIC = 0,
    SPIRAL_BLOSS = 1,
    SPIRAL_CLOTHOID = 2,
    SPIRAL_COSINE = 3,
    SPIRAL_CUBIC = 4,
    SPIRAL_SINUSOID = 5,
    SPIRAL_REV_BIQUADRATIC = 6,
    SPIRAL_REV_BLOSS = 7,
    SPIRAL_REV_COSINE = 8,
    SPIRAL_REV_SINUSOID = 9
  };
};

class CIESpiral : public CIEPlanElement<CIESpiralTypes, CIESpiralTypes::ESpiralPositionType, 3,
                                        CIESpiralTypes::ESpiralDataType, 8> {
 public:
  CIESpiral() = default;
  CIESpiral(const CIESpiral&) = default;
  CIESpiral& operator=(const CIESpiral&) = default;
  ~CIESpiral() override = default;

  EIEAlignmentObjType GetType() const override { return ALIGN_OBJ_SPIRAL; }
  void SetSpiralType(ESpiralType type) { m_eSpiralType = type; }
  ESpiralType GetSpiralType() const { return m_eSpiralType; }
  // "clothoid", "revBloss" and so on; a value outside the enumeration reads "clothoid".
  CQelString GetSpiralTypeAsString() const;
  void SetTurn(bool clockwise) { m_bTurnClockwise = clockwise; }
  bool IsTurnClockwised() const { return m_bTurnClockwise; }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  // A spiral that says nothing of its kind is a clothoid, as its text already reads.
  ESpiralType m_eSpiralType = SPIRAL_CLOTHOID;
  bool m_bTurnClockwise = true;
};
