/*
 * Fills the alignment's two owned lists and looks up a long section by its station.
 */
#include "IEVerticalAlignment.h"

void CIEVerticalAlignment::AddLongSection(CIELongSection* section) { m_longSections.Add(section); }

bool CIEVerticalAlignment::AddVerticalElement(CIEVerticalElement* element) {
  if (!element) return false;
  m_elements.Add(element);
  return true;
}

const CIELongSection* CIEVerticalAlignment::FindLongSection(double station) const {
  // Null entries, which AddLongSection keeps, are skipped; stations compare exactly, with no
  // tolerance.
  for (const CIELongSection* section : m_longSections)
    if (section && section->GetData(CIELongSection::LS_STATION) == station) return section;
  return nullptr;
}
