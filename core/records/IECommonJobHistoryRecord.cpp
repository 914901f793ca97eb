/*
 * Implements the record's equality. Names compare without regard to case, and temperature,
 * pressure and instrument height compare after IEUtils::CutValue to 4 decimals.
 */
#include "IECommonJobHistoryRecord.h"

#include "IERounding.h"

namespace {
// True only when both cut results match exactly, so values that differ past the fourth decimal can
// still count as equal.
bool SameRounded(double a, double b) { return IEUtils::CutValue(a, 4) == IEUtils::CutValue(b, 4); }
}  // namespace

bool CIECommonJobHistoryRecord::operator==(const CIECommonJobHistoryRecord& other) const {
  return m_strJobName.CompareNoCase(other.m_strJobName) == 0 &&
         m_strApplicationName.CompareNoCase(other.m_strApplicationName) == 0 &&
         m_strVersionName.CompareNoCase(other.m_strVersionName) == 0 &&
         m_strSurveyorName.CompareNoCase(other.m_strSurveyorName) == 0 &&
         SameRounded(m_dTemperature, other.m_dTemperature) && SameRounded(m_dPressure, other.m_dPressure) &&
         SameRounded(m_dInstrHeight, other.m_dInstrHeight);
}
