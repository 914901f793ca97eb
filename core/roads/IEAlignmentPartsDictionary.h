// CIEAlignmentPartsDictionary: the one owner of every alignment part of a job, kept in one list
// per part type in the order of addition. Alignments and road strings only point at the parts, so
// those pointers are valid as long as the dictionary lives. Each list is indexed by name (parts
// report a new name to their dictionary), so that filing and finding parts stays linear in their
// number; parts of a plug-in's class that keeps its own name are compared by GetName at every
// search.
#pragma once

#include <set>

#include "IEAlignmentPart.h"
#include "IEHashMapByName.h"
#include "IERoadLists.h"
#include "QelAlloc.h"
#include "qel_templ.h"
#include "qel_text.h"

class CIEAlignmentPartsDictionary {
 public:
  CIEAlignmentPartsDictionary() = default;
  CIEAlignmentPartsDictionary(const CIEAlignmentPartsDictionary&) = delete;
  CIEAlignmentPartsDictionary& operator=(const CIEAlignmentPartsDictionary&) = delete;
  // Deletes every part, list by list in type order.
  virtual ~CIEAlignmentPartsDictionary();

  // Appends and takes the part in the list of its type; names need not be unique. Null, a part of
  // a type outside 0 to 3 and a part that a dictionary holds already are not taken (false).
  bool AddAlignmentPart(IIEAlignmentPart* part);
  // The length of that list; -1 for a type outside 0 to 3.
  int GetNumberOfElements(IIEAlignmentPart::EIEAlignmentPartType type) const;
  const IIEAlignmentPart* GetAlignmentPartAt(IIEAlignmentPart::EIEAlignmentPartType type, int index) const;
  IIEAlignmentPart* GetAlignmentPartAt(IIEAlignmentPart::EIEAlignmentPartType type, int index);
  // The first part of that list with exactly that name, or null.
  const IIEAlignmentPart* FindAlignmentPart(IIEAlignmentPart::EIEAlignmentPartType type,
                                            const CQelString& name) const;
  IIEAlignmentPart* FindAlignmentPart(IIEAlignmentPart::EIEAlignmentPartType type, const CQelString& name);
  // True when a horizontal or vertical part starts at a point of that name.
  bool IsPointUsedAsStartPoint(const CQelString& name) const;

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  friend class IIEAlignmentPart;
  // The places, in a list, of the parts of one name.
  typedef std::set<int> CPlaces;

  static bool IsPartType(int type) { return type >= 0 && type < IIEAlignmentPart::PART_TYPES_COUNT; }
  // True for a part of a class whose GetName gives a name of its own rather than the one the
  // base keeps: it may be renamed without the dictionary hearing of it.
  static bool KeepsOwnName(const IIEAlignmentPart& part) { return &part.GetName() != &part.m_strName; }
  int IndexOfName(IIEAlignmentPart::EIEAlignmentPartType type, const CQelString& name) const;
  // Moves the part's place in the name index from its old name to its new one.
  void Rename(const IIEAlignmentPart& part, const CQelString& oldName, const CQelString& newName);

  CIEOwnedList<IIEAlignmentPart> m_parts[IIEAlignmentPart::PART_TYPES_COUNT];
  // The places of the parts whose names the base keeps, by name.
  CIEHashMapByName<CPlaces> m_names[IIEAlignmentPart::PART_TYPES_COUNT];
  // The places of the parts that keep their names themselves, in order: their names are asked
  // for at every search.
  qel_templ::CQelArray<int> m_ownNamed[IIEAlignmentPart::PART_TYPES_COUNT];
};
