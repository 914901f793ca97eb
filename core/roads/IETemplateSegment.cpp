/*
 * Decides whether a segment sits on the centre line from its offset and height at three decimals.
 */
#include "IETemplateSegment.h"

#include "IERounding.h"

bool CIETemplateSegment::IsCentreLine() const {
  return IEUtils::CutValue(GetData(TS_OFFSET), 3) == 0.0 && IEUtils::CutValue(GetData(TS_HEIGHT), 3) == 0.0;
}
