/*
 * Tells the owning dictionary of a rename while the old name is still stored.
 */
#include "IEAlignmentPart.h"

#include "IEAlignmentPartsDictionary.h"

void IIEAlignmentPart::SetName(const CQelString& name) {
  if (m_pDictionary && name != m_strName) m_pDictionary->Rename(*this, m_strName, name);
  m_strName = name;
}
