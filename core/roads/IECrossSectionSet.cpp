/*
 * Names are recorded only while the map is in use and only on addition; templates added to a
 * section later are not seen.
 */
#include "IECrossSectionSet.h"

#include "IERoadTemplate.h"

bool CIECrossSectionSet::AddCrossSection(CIECrossSection* section) {
  if (!section) return false;
  m_sections.Add(section);
  if (!m_bTemplateMapUsed) return true;
  for (int i = 0; i < section->GetNumberOfRoadTemplates(); ++i)
    if (const CIERoadTemplate* roadTemplate = section->GetRoadTemplateAt(i))
      m_usedTemplateNames.SetAt(roadTemplate->GetName(), true);
  return true;
}
