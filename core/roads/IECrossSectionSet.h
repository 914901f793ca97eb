// CIECrossSectionSet: the cross-section part of a road, the sections in the order they were added
// (not sorted by station), which it owns. With the template map in use it also records the names
// of the templates its sections used when they were added.
#pragma once

#include "IEAlignmentPart.h"
#include "IECrossSection.h"
#include "IEHashMapByName.h"
#include "IERoadLists.h"
#include "QelAlloc.h"
#include "qel_text.h"

class CIECrossSectionSet : public IIEAlignmentPart {
 public:
  explicit CIECrossSectionSet(bool templateMapUsed = false) : m_bTemplateMapUsed(templateMapUsed) {}
  // Deletes every cross section.
  ~CIECrossSectionSet() override = default;

  EIEAlignmentPartType GetType() const override { return PART_CROSS_SECTIONS; }
  // Appends and takes the section; false for null. With the template map in use the names of the
  // section's templates are recorded as they are now.
  bool AddCrossSection(CIECrossSection* section);
  const CIECrossSection* GetCrossSectionAt(int index) const { return m_sections.GetAt(index); }
  CIECrossSection* GetCrossSectionAt(int index) { return m_sections.GetAt(index); }
  int GetNumberOfCrossSections() const { return m_sections.GetSize(); }
  bool IsTemplateMapUsed() const { return m_bTemplateMapUsed; }
  // True when a section added while the map was in use had a template of that name.
  bool IsTemplateUsed(CQelString name) const { return m_usedTemplateNames.Find(name) != nullptr; }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  CIEOwnedList<CIECrossSection> m_sections;
  CIEHashMapByName<bool> m_usedTemplateNames;
  bool m_bTemplateMapUsed;
};
