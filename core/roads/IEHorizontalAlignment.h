// CIEHorizontalAlignment: the plan of a road, an ordered list of plan elements that it owns. The
// dataset also keeps horizontal alignments of their own as composite lines.
#pragma once

#include "IEAlignmentObjInterface.h"
#include "IEAlignmentPart.h"
#include "IERoadLists.h"
#include "QelAlloc.h"

class CIEHorizontalAlignment : public IIEAlignmentPart {
 public:
  CIEHorizontalAlignment() = default;
  // Deletes every segment.
  ~CIEHorizontalAlignment() override = default;

  EIEAlignmentPartType GetType() const override { return PART_HORIZONTAL; }
  // Appends and takes the element; false for null.
  bool AddSegment(IIEAlignmentObjInterface* segment);
  const IIEAlignmentObjInterface* GetSegmentAt(int index) const { return m_segments.GetAt(index); }
  int GetNumberOfSegments() const { return m_segments.GetSize(); }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  CIEOwnedList<IIEAlignmentObjInterface> m_segments;
};
