// CIERoadTemplate: a road's cross-section shape, an ordered list of break points (segments) that
// it owns, with the transformations road importers and exporters need: offsets made positive and
// ordered, the left side split off, a comparison that tolerates a missing centre-line point, and
// the centre-line height read and removed.
#pragma once

#include "IERoadLists.h"
#include "IETemplateSegment.h"
#include "QelAlloc.h"
#include "qel_text.h"

class CIERoadTemplate {
 public:
  // The template's own two values, stored for the plug-ins that agree on their meaning.
  enum ECSDataType : int { CS_FIRST_VALUE = 0, CS_SECOND_VALUE = 1 };

  CIERoadTemplate() = default;
  // A template owns its segments and is never copied.
  CIERoadTemplate(const CIERoadTemplate&) = delete;
  CIERoadTemplate& operator=(const CIERoadTemplate&) = delete;
  // Deletes its segments.
  virtual ~CIERoadTemplate() = default;

  virtual void SetName(const CQelString& name) { m_strName = name; }
  virtual const CQelString& GetName() const { return m_strName; }
  // An index above 1 is ignored on writing and reads 0.0.
  virtual void SetData(ECSDataType index, double value) { m_data.Set(index, value); }
  virtual double GetData(ECSDataType index) const { return m_data.Get(index); }

  // Appends and takes the segment; null is ignored.
  void AddSegment(CIETemplateSegment* segment);
  // Inserts and takes the segment before index (appends at index == count); ignored for null and
  // for an index below 0 or above the count.
  void InsertTemplateAt(int index, CIETemplateSegment* segment);
  const CIETemplateSegment* GetSegmentAt(int index) const { return m_segments.GetAt(index); }
  CIETemplateSegment* GetSegmentAt(int index) { return m_segments.GetAt(index); }
  int GetNumberOfSegments() const { return m_segments.GetSize(); }
  // Index of the first segment with exactly the same offset, height and name; -1 when none.
  int FindSegment(const CIETemplateSegment* segment) const;

  // Turns the negative offsets positive and moves each such segment to its place in ascending
  // order, so that a left side written outwards from the centre line reads like a right side.
  void MakeOffsetsPositiveAndOrdered();
  // Moves the segments left of the centre line (with a copy of a centre-line segment) into a new
  // template of the same name, which the caller owns; null when there is no left side.
  CIERoadTemplate* SeparateLeftPart();
  // Same name and segments (offsets and heights to 3 decimals, names where given). With tolerance
  // one segment more or less is allowed, and when this template is the shorter one and lacks the
  // other's first or last centre-line segment, a copy of it is added here first.
  bool IsEqual(const CIERoadTemplate* other, bool tolerant);
  // Height of the first segment within 0.1 of the centre line; 0.0 when there is none.
  double GetCLHeight() const;
  // Lowers every segment by height.
  void RemoveCLHeight(double height);

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  static double Offset(const CIETemplateSegment* segment) {
    return segment->GetData(CIETemplateSegment::TS_OFFSET);
  }
  // Where the segment at index, whose offset is now offset, belongs: the index of the last other
  // segment with a smaller offset, or -1 when there is none.
  int FindPlaceBefore(int index, double offset) const;

  CIEOwnedList<CIETemplateSegment> m_segments;
  CQelString m_strName;
  CIEIndexedValues<double, 2> m_data;
};
