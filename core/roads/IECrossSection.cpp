/*
 * Keeps one cross section's template pointers and its levels per vertical alignment. Lookup and
 * removal by name share one linear search over the template list.
 */
#include "IECrossSection.h"

#include "IERoadTemplate.h"

// Unlike AddRoadTemplate this does not check for null, so the first entry can be null; the name
// searches skip it.
CIECrossSection::CIECrossSection(const CIERoadTemplate* roadTemplate) { m_templates.Add(roadTemplate); }

double CIECrossSection::GetLevelAtCL(const CIEVerticalAlignment* vertical) const {
  auto found = m_levels.find(vertical);
  // A missing key reads 0.0, the same as a stored level of 0.0.
  return found == m_levels.end() ? 0.0 : found->second;
}

void CIECrossSection::AddRoadTemplate(const CIERoadTemplate* roadTemplate) {
  if (roadTemplate) m_templates.Add(roadTemplate);
}

int CIECrossSection::IndexOfTemplate(const CQelString& name) const {
  for (int i = 0; i < m_templates.GetSize(); ++i)
    if (m_templates[i] && m_templates[i]->GetName() == name) return i;
  return -1;
}

const CIERoadTemplate* CIECrossSection::FindRoadTemplate(const CQelString& name) const {
  const int index = IndexOfTemplate(name);
  return index < 0 ? nullptr : m_templates[index];
}

bool CIECrossSection::RemoveRoadTemplate(const CQelString& name) {
  const int index = IndexOfTemplate(name);
  if (index < 0) return false;
  m_templates.RemoveAt(index);
  return true;
}

void CIECrossSection::CopyData(const CIECrossSection* other) {
  if (!other || other == this) return;
  m_levels = other->m_levels;
  SetSta(other->GetSta());
  // Templates are added again through AddRoadTemplate, which drops the other's null entries, so
  // the two lists can differ in length after copying.
  m_templates.RemoveAll();
  for (const CIERoadTemplate* roadTemplate : other->m_templates) AddRoadTemplate(roadTemplate);
  SetTurn(other->GetTurn());
}
