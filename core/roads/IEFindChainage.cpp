/*
 * Stores the value and flags the cut whenever FC_CUT is written.
 */
#include "IEFindChainage.h"

void CIEFindChainage::SetData(EFCDataType type, double value) {
  m_data.Set(type, value);
  if (type == FC_CUT) m_bCutUsed = true;
}
