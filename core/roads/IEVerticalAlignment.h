// CIEVerticalAlignment: the profile of a road, kept in two parallel forms: long sections (profile
// points) and vertical elements. It owns both.
#pragma once

#include "IEAlignmentPart.h"
#include "IELongSection.h"
#include "IERoadLists.h"
#include "IEVerticalElement.h"
#include "QelAlloc.h"

class CIEVerticalAlignment : public IIEAlignmentPart {
 public:
  CIEVerticalAlignment() = default;
  // Deletes every long section and every vertical element.
  ~CIEVerticalAlignment() override = default;

  EIEAlignmentPartType GetType() const override { return PART_VERTICAL; }
  // Appends and takes the long section; null is kept as an entry too, and reads back as null.
  void AddLongSection(CIELongSection* section);
  // Appends and takes the element; false for null.
  bool AddVerticalElement(CIEVerticalElement* element);
  const CIELongSection* GetLongSectionAt(int index) const { return m_longSections.GetAt(index); }
  int GetNumberOfLongSections() const { return m_longSections.GetSize(); }
  const CIEVerticalElement* GetVerticalElementAt(int index) const { return m_elements.GetAt(index); }
  int GetNumberOfVerticalElements() const { return m_elements.GetSize(); }
  // The first long section whose station (parameter 0) equals station exactly; null when none.
  const CIELongSection* FindLongSection(double station) const;

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  CIEOwnedList<CIELongSection> m_longSections;
  CIEOwnedList<CIEVerticalElement> m_elements;
};
