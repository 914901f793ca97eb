// CIELine2D: a straight plan element between two positions. Setting its start azimuth marks the
// azimuth as defined, so that writers can tell a given azimuth from one left at 0.
#pragma once

#include "IEAlignmentObjInterface.h"
#include "QelAlloc.h"

struct CIELine2DTypes {
  enum ELinePositionType : int { LINE_START_POINT = 0, LINE_END_POINT = 1 };
  enum ELineDataType : int {
    LINE_START_AZIMUTH = 0,
    LINE_LENGTH = 1,
    LINE_START_STATION = 2,
    LINE_END_AZIMUTH = 3
  };
};

class CIELine2D : public CIEPlanElement<CIELine2DTypes, CIELine2DTypes::ELinePositionType, 2,
                                        CIELine2DTypes::ELineDataType, 4> {
 public:
  CIELine2D() = default;
  CIELine2D(const CIELine2D&) = default;
  CIELine2D& operator=(const CIELine2D&) = default;
  ~CIELine2D() override = default;

  EIEAlignmentObjType GetType() const override { return ALIGN_OBJ_LINE; }
  // Setting index 0, the start azimuth, also marks the start azimuth as defined.
  void SetData(ELineDataType index, double value);
  bool IsStartAzimuthDefined() const { return m_bStartAzimuthDefined; }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  bool m_bStartAzimuthDefined = false;
};
