#include "IEAlignmentPartsDictionary.h"

#include "IEDesignPoint.h"

CIEAlignmentPartsDictionary::~CIEAlignmentPartsDictionary() {
  for (CIEOwnedList<IIEAlignmentPart>& list : m_parts) list.DeleteAll();
}

bool CIEAlignmentPartsDictionary::AddAlignmentPart(IIEAlignmentPart* part) {
  if (!part || !IsPartType(part->GetType())) return false;
  // Held twice, a part would be deleted twice. A part's type never changes, so only its own list
  // can hold it already.
  CIEOwnedList<IIEAlignmentPart>& list = m_parts[part->GetType()];
  if (list.Contains(part)) return false;
  list.Add(part);
  return true;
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
  for (int i = 0; i < m_parts[type].GetSize(); ++i) {
    const IIEAlignmentPart* part = m_parts[type].GetAt(i);
    if (part && part->GetName() == name) return i;
  }
  return -1;
}

const IIEAlignmentPart* CIEAlignmentPartsDictionary::FindAlignmentPart(
    IIEAlignmentPart::EIEAlignmentPartType type, const CQelString& name) const {
  return GetAlignmentPartAt(type, IndexOfName(type, name));
}

IIEAlignmentPart* CIEAlignmentPartsDictionary::FindAlignmentPart(IIEAlignmentPart::EIEAlignmentPartType type,
                                                                 const CQelString& name) {
  return GetAlignmentPartAt(type, IndexOfName(type, name));
}

bool CIEAlignmentPartsDictionary::IsPointUsedAsStartPoint(const CQelString& name) const {
  for (int type : {IIEAlignmentPart::PART_HORIZONTAL, IIEAlignmentPart::PART_VERTICAL}) {
    for (const IIEAlignmentPart* part : m_parts[type]) {
      const CIEDesignPoint* start = part ? part->GetStartPoint() : nullptr;
      if (start && start->GetName() == name) return true;
    }
  }
  return false;
}
