/*
 * Files parts in a list per type, deletes them when the dictionary goes, and keeps a
 * name-to-places index for each type so that lookups avoid scanning. Parts whose GetName is
 * overridden are kept apart, because the dictionary cannot hear of their renames, and their names
 * are compared at each lookup. Renames reach Rename from IIEAlignmentPart::SetName through the
 * back pointer set here on filing.
 */
#include "IEAlignmentPartsDictionary.h"

#include "IEDesignPoint.h"

CIEAlignmentPartsDictionary::~CIEAlignmentPartsDictionary() {
  for (CIEOwnedList<IIEAlignmentPart>& list : m_parts) list.DeleteAll();
}

bool CIEAlignmentPartsDictionary::AddAlignmentPart(IIEAlignmentPart* part) {
  // Held twice, by this dictionary or by two, a part would be deleted twice.
  if (!part || !IsPartType(part->GetType()) || part->m_pDictionary) return false;
  const int type = part->GetType();
  CIEOwnedList<IIEAlignmentPart>& list = m_parts[type];
  // The back pointer and the place must be set before indexing, because the index stores
  // m_nDictionaryIndex. The place is the list length before Add, e.g. 0 for the first part of its
  // type.
  part->m_pDictionary = this;
  part->m_nDictionaryIndex = list.GetSize();
  list.Add(part);
  // Parts of the same name share one set of places, e.g. two parts of one name at places 0 and 2
  // give {0, 2}.
  if (KeepsOwnName(*part))
    m_ownNamed[type].Add(part->m_nDictionaryIndex);
  else if (CPlaces* places = m_names[type].Find(part->GetName()))
    places->insert(part->m_nDictionaryIndex);
  else
    m_names[type].SetAt(part->GetName(), CPlaces{part->m_nDictionaryIndex});
  return true;
}

void CIEAlignmentPartsDictionary::Rename(const IIEAlignmentPart& part, const CQelString& oldName,
                                         const CQelString& newName) {
  // Own-named parts are not in the name index, so there is nothing to move.
  if (KeepsOwnName(part)) return;
  CIEHashMapByName<CPlaces>& names = m_names[part.GetType()];
  if (CPlaces* places = names.Find(oldName)) {
    places->erase(part.m_nDictionaryIndex);
    // An emptied set is dropped so that a later Find on the old name gives null instead of an
    // empty set.
    if (places->empty()) names.RemoveKey(oldName);
  }
  if (CPlaces* places = names.Find(newName))
    places->insert(part.m_nDictionaryIndex);
  else
    names.SetAt(newName, CPlaces{part.m_nDictionaryIndex});
}

int CIEAlignmentPartsDictionary::GetNumberOfElements(IIEAlignmentPart::EIEAlignmentPartType type) const {
  return IsPartType(type) ? m_parts[type].GetSize() : -1;
}

const IIEAlignmentPart* CIEAlignmentPartsDictionary::GetAlignmentPartAt(
    IIEAlignmentPart::EIEAlignmentPartType type, int index) const {
  return IsPartType(type) ? m_parts[type].GetAt(index) : nullptr;
}

IIEAlignmentPart* CIEAlignmentPartsDictionary::GetAlignmentPartAt(IIEAlignmentPart::EIEAlignmentPartType type,
                                                                  int index) {
  return IsPartType(type) ? m_parts[type].GetAt(index) : nullptr;
}

int CIEAlignmentPartsDictionary::IndexOfName(IIEAlignmentPart::EIEAlignmentPartType type,
                                             const CQelString& name) const {
  if (!IsPartType(type)) return -1;
  const CPlaces* places = m_names[type].Find(name);
  // std::set is ordered, so begin gives the lowest place, which is the earliest part filed under
  // that name.
  const int indexed = places && !places->empty() ? *places->begin() : -1;
  // A part that keeps its own name and comes before the first indexed one is found instead.
  for (int index : m_ownNamed[type]) {
    // Places in m_ownNamed ascend because they are appended in filing order, so once past the
    // indexed place no earlier match can follow. E.g. with indexed 5 and own-named places 2 and 7,
    // place 2 is checked and place 7 stops the loop.
    if (indexed >= 0 && index > indexed) break;
    const IIEAlignmentPart* part = m_parts[type].GetAt(index);
    if (part && part->GetName() == name) return index;
  }
  return indexed;
}

const IIEAlignmentPart* CIEAlignmentPartsDictionary::FindAlignmentPart(
    IIEAlignmentPart::EIEAlignmentPartType type, const CQelString& name) const {
  // Both overloads share IndexOfName, so the const and non-const lookups find the same part.
  return GetAlignmentPartAt(type, IndexOfName(type, name));
}

IIEAlignmentPart* CIEAlignmentPartsDictionary::FindAlignmentPart(IIEAlignmentPart::EIEAlignmentPartType type,
                                                                 const CQelString& name) {
  return GetAlignmentPartAt(type, IndexOfName(type, name));
}

bool CIEAlignmentPartsDictionary::IsPointUsedAsStartPoint(const CQelString& name) const {
  for (int type : {IIEAlignmentPart::PART_HORIZONTAL, IIEAlignmentPart::PART_VERTICAL}) {
    for (const IIEAlignmentPart* part : m_parts[type]) {
      // Null entries are tolerated. Only the horizontal and vertical lists are searched.
      const CIEDesignPoint* start = part ? part->GetStartPoint() : nullptr;
      if (start && start->GetName() == name) return true;
    }
  }
  return false;
}
