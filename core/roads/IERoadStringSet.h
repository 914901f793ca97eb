// CIERoadStringSet: the road-string part of a road, the road strings it owns in the order they
// were added.
#pragma once

#include "IEAlignmentPart.h"
#include "IERoadLists.h"
#include "IERoadString.h"
#include "QelAlloc.h"

class CIERoadStringSet : public IIEAlignmentPart {
 public:
  CIERoadStringSet() = default;
  // Deletes every road string.
  ~CIERoadStringSet() override = default;

  EIEAlignmentPartType GetType() const override { return PART_ROAD_STRINGS; }
  // Appends and takes the road string; null is ignored.
  void AddRoadString(CIERoadString* roadString) {
    if (roadString) m_strings.Add(roadString);
  }
  const CIERoadString* GetRoadStringAt(int index) const { return m_strings.GetAt(index); }
  int GetNumberOfRoadStrings() const { return m_strings.GetSize(); }
  // True when a pair of a road string names a horizontal or vertical alignment of the part's
  // type and name. By name, not identity: another part object of that type and name counts too.
  bool IsAlignmentPartUsed(const IIEAlignmentPart* part) const;

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  CIEOwnedList<CIERoadString> m_strings;
};
