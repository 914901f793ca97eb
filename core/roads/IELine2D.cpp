/*
 * Records that a start azimuth was given whenever index 0 is set.
 */
#include "IELine2D.h"

void CIELine2D::SetData(ELineDataType index, double value) {
  CIEPlanElement::SetData(index, value);
  if (index == LINE_START_AZIMUTH) m_bStartAzimuthDefined = true;
}
