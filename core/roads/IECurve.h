// CIECurve: a circular plan element, kept as four positions and seven parameters with its curve
// type and its direction of turn.
#pragma once

#include "IEAlignmentObjInterface.h"
#include "QelAlloc.h"

struct CIECurveTypes {
  enum ECurvePositionType : int {
    CURVE_START_POINT = 0,
    CURVE_END_POINT = 1,
    CURVE_CENTER_POINT = 2,
    CURVE_PI_POINT = 3
  };
  enum ECurveDataType : int {
    CURVE_START_AZIMUTH = 0,
    CURVE_RADIUS = 1,
    CURVE_LENGTH = 2,
    CURVE_DELTA = 3,
    CURVE_END_AZIMUTH = 4,
    CURVE_START_STATION = 5,
    CURVE_CHORD = 6
  };
  // How the curve's values were defined; formats may store other values.
  enum ECurveType : int { CURVE_ARC_DEFINITION = 0, CURVE_CHORD_DEFINITION = 1 };
};

class CIECurve : public CIEPlanElement<CIECurveTypes, CIECurveTypes::ECurvePositionType, 4,
                                       CIECurveTypes::ECurveDataType, 7> {
 public:
  CIECurve() = default;
  CIECurve(const CIECurve&) = default;
  CIECurve& operator=(const CIECurve&) = default;
  ~CIECurve() override = default;

  EIEAlignmentObjType GetType() const override { return ALIGN_OBJ_CURVE; }
  void SetCurveType(ECurveType type) { m_eCurveType = type; }
  ECurveType GetCurveType() const { return m_eCurveType; }
  void SetTurn(bool clockwise) { m_bTurnClockwise = clockwise; }
  bool IsTurnClockwised() const { return m_bTurnClockwise; }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  ECurveType m_eCurveType = CURVE_ARC_DEFINITION;
  bool m_bTurnClockwise = true;
};
