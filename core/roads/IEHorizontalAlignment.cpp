/*
 * Appends a plan element to the owned list and refuses a null one.
 */
#include "IEHorizontalAlignment.h"

bool CIEHorizontalAlignment::AddSegment(IIEAlignmentObjInterface* segment) {
  if (!segment) return false;
  m_segments.Add(segment);
  return true;
}
