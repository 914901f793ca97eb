/*
 * Edits the owned segment list of a cross-section template: insertion, lookup, reordering of
 * negative offsets, splitting off the left side, tolerant comparison and centre-line height
 * handling. Segments are read through their offset and height values. SameRounded and
 * SegmentsMatch compare these cut to 3 decimals, while FindSegment compares them exactly.
 * SeparateLeftPart hands the left segments to a new template, and IsEqual may add a segment to
 * this one.
 */
#include "IERoadTemplate.h"

#include <cmath>
#include <cstdlib>

#include "IERounding.h"

namespace {
// Both values go through CutValue with 3 decimals, so differences finer than that are not counted.
bool SameRounded(double a, double b) { return IEUtils::CutValue(a, 3) == IEUtils::CutValue(b, 3); }

// Segments agree when both are missing, or when their offsets and heights agree to 3 decimals and
// their names agree wherever one of them has a name.
bool SegmentsMatch(const CIETemplateSegment* a, const CIETemplateSegment* b) {
  // Null on both sides matches; null on only one side does not.
  if (!a || !b) return !a && !b;
  if (!SameRounded(a->GetData(CIETemplateSegment::TS_OFFSET), b->GetData(CIETemplateSegment::TS_OFFSET)) ||
      !SameRounded(a->GetData(CIETemplateSegment::TS_HEIGHT), b->GetData(CIETemplateSegment::TS_HEIGHT)))
    return false;
  // Two unnamed segments match. A named segment against an unnamed one fails the equality below.
  if (a->GetName().IsEmpty() && b->GetName().IsEmpty()) return true;
  return a->GetName() == b->GetName();
}

bool IsCentreLine(const CIETemplateSegment* segment) { return segment && segment->IsCentreLine(); }
}  // namespace

void CIERoadTemplate::AddSegment(CIETemplateSegment* segment) {
  if (segment) m_segments.Add(segment);
}

void CIERoadTemplate::InsertTemplateAt(int index, CIETemplateSegment* segment) {
  // A rejected segment is not taken, so the caller still owns it.
  if (!segment || index < 0 || index > m_segments.GetSize()) return;
  m_segments.InsertAt(index, segment);
}

int CIERoadTemplate::FindSegment(const CIETemplateSegment* segment) const {
  if (!segment) return -1;
  for (int i = 0; i < m_segments.GetSize(); ++i) {
    const CIETemplateSegment* held = m_segments.GetAt(i);
    // Comparison is exact here, unlike SegmentsMatch, and null entries are skipped.
    if (held && Offset(held) == Offset(segment) &&
        held->GetData(CIETemplateSegment::TS_HEIGHT) == segment->GetData(CIETemplateSegment::TS_HEIGHT) &&
        held->GetName() == segment->GetName())
      return i;
  }
  return -1;
}

int CIERoadTemplate::FindPlaceBefore(int index, double offset) const {
  // Scans from the end, so the last qualifying index wins. For example, offsets 1, 3, 5, 2 with
  // index 3 and offset 2 give 0.
  for (int j = m_segments.GetSize() - 1; j >= 0; --j) {
    const CIETemplateSegment* other = m_segments.GetAt(j);
    if (j != index && other && Offset(other) < offset) return j;
  }
  return -1;
}

void CIERoadTemplate::MakeOffsetsPositiveAndOrdered() {
  for (int i = m_segments.GetSize() - 1; i >= 0; --i) {
    CIETemplateSegment* segment = m_segments.GetAt(i);
    // Null entries and non-negative offsets stay where they are.
    if (!segment || Offset(segment) >= 0.0) continue;
    const double offset = std::fabs(Offset(segment));
    segment->SetData(CIETemplateSegment::TS_OFFSET, offset);
    const int before = FindPlaceBefore(i, offset);
    // When no other offset is smaller, the segment keeps its index.
    if (before < 0) continue;
    // For example, offsets 1, 5, -3 at i=2 become 3, before is 0, and the segment is inserted at
    // 1, giving 1, 3, 5. Offsets -7, 2, 5 at i=0 become 7, before is 2, and the segment is
    // inserted at 2 after the detach, giving 2, 5, 7.
    m_segments.Detach(i);
    // Taking the segment out moved every later one down by one.
    m_segments.InsertAt(before < i ? before + 1 : before, segment);
  }
}

CIERoadTemplate* CIERoadTemplate::SeparateLeftPart() {
  CIERoadTemplate* left = nullptr;
  // i advances only when the entry stays, because a detached entry pulls the next one into slot i.
  for (int i = 0; i < m_segments.GetSize();) {
    CIETemplateSegment* segment = m_segments.GetAt(i);
    const bool leftOf = segment && Offset(segment) < 0.0;
    // Null entries and entries right of the centre line stay in this template.
    if (!leftOf && !(segment && Offset(segment) == 0.0)) {
      ++i;
      continue;
    }
    // Nothing has moved yet when the left part is made, so running out of memory here changes nothing.
    if (!left && !(left = new CIERoadTemplate)) return nullptr;
    if (leftOf) {
      left->AddSegment(m_segments.Detach(i));
    } else {
      // A centre-line segment is copied rather than moved, so both sides keep one.
      left->AddSegment(segment->clone());
      ++i;
    }
  }
  if (!left) return nullptr;
  // A left part that holds only the centre-line copy is no left side, so it is deleted and null is
  // returned.
  if (left->GetNumberOfSegments() == 1 && Offset(left->GetSegmentAt(0)) == 0.0) {
    delete left;
    return nullptr;
  }
  left->SetName(m_strName);
  // When only a centre-line segment remains here, for example because every other segment lay left
  // of it, this template is emptied.
  if (m_segments.GetSize() == 1 && m_segments.GetAt(0) && Offset(m_segments.GetAt(0)) == 0.0)
    m_segments.DeleteAll();
  return left;
}

bool CIERoadTemplate::IsEqual(const CIERoadTemplate* other, bool tolerant) {
  // Names must match exactly in both modes.
  if (!other || m_strName != other->GetName()) return false;
  const int n = GetNumberOfSegments();
  const int m = other->GetNumberOfSegments();
  if (!tolerant && n != m) return false;
  if (tolerant) {
    // Tolerance allows the counts to differ by at most one, such as 4 against 5.
    if (std::abs(n - m) > 1) return false;
    if (n < m) {
      const CIETemplateSegment* otherFirst = other->GetSegmentAt(0);
      const CIETemplateSegment* otherLast = other->GetSegmentAt(m - 1);
      // The other's first centre-line segment is tried before its last, and only one copy is
      // added.
      if (IsCentreLine(otherFirst) && !IsCentreLine(GetSegmentAt(0)))
        InsertTemplateAt(0, otherFirst->clone());
      else if (IsCentreLine(otherLast) && !IsCentreLine(GetSegmentAt(n - 1)))
        AddSegment(otherLast->clone());
    }
  }
  // The loop runs over the other's count m. When this template is still shorter, GetSegmentAt
  // returns null past its end and that pair fails. When this one is longer by one, its last
  // segment is not compared.
  for (int i = 0; i < m; ++i)
    if (!SegmentsMatch(GetSegmentAt(i), other->GetSegmentAt(i))) return false;
  return true;
}

// Segments are tested in order. An offset cut to 3 decimals counts when it lies strictly within
// 0.1 of zero: -0.05 counts, 0.1 does not.
double CIERoadTemplate::GetCLHeight() const {
  for (const CIETemplateSegment* segment : m_segments)
    if (segment && std::fabs(IEUtils::CutValue(Offset(segment), 3)) < 0.1)
      return segment->GetData(CIETemplateSegment::TS_HEIGHT);
  return 0.0;
}

// Every non-null height drops by height, so 12.5 with height 2.0 becomes 10.5.
void CIERoadTemplate::RemoveCLHeight(double height) {
  for (CIETemplateSegment* segment : m_segments)
    if (segment)
      segment->SetData(CIETemplateSegment::TS_HEIGHT,
                       segment->GetData(CIETemplateSegment::TS_HEIGHT) - height);
}
