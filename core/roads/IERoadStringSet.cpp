/*
 * Checks whether any pair of any road string refers to an alignment part, matching by the part's
 * type and name.
 */
#include "IERoadStringSet.h"

#include "IEHorizontalAlignment.h"
#include "IEVerticalAlignment.h"

bool CIERoadStringSet::IsAlignmentPartUsed(const IIEAlignmentPart* part) const {
  if (!part) return false;
  const EIEAlignmentPartType type = part->GetType();
  for (const CIERoadString* roadString : m_strings) {
    if (!roadString) continue;
    for (int i = 0; i < roadString->GetNumberOfRoadStringPairs(); ++i) {
      const TIERoadStringPair* pair = roadString->GetRoadStringPairAt(i);
      if (!pair) continue;
      // Only the side that matches the part's type is compared. A null alignment on that side is
      // skipped, and the first match returns.
      if (type == PART_HORIZONTAL && pair->m_pHorizontal && pair->m_pHorizontal->GetName() == part->GetName())
        return true;
      if (type == PART_VERTICAL && pair->m_pVertical && pair->m_pVertical->GetName() == part->GetName())
        return true;
    }
  }
  return false;
}
