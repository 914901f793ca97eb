/*
 * Copies and destroys an intersection point so that each fitted element has exactly one owner.
 * Copy construction and assignment clone the other's line, spirals and curve through CloneOf, and
 * the destructor deletes the ones held.
 */
#include "IEIntersectionPoint.h"

namespace {
// A clone of the element, or null when there is none (or no memory for it).
template <class T>
T* CloneOf(const T* element) {
  return element ? new T(*element) : nullptr;
}
}  // namespace

CIEIntersectionPoint::CIEIntersectionPoint(bool simplePoint) : m_bSimplePoint(simplePoint) {}

CIEIntersectionPoint::CIEIntersectionPoint(const CIEIntersectionPoint& other)
    : IIEAlignmentObjInterface(other),
      m_position(other.m_position),
      m_data(other.m_data),
      m_bSimplePoint(other.m_bSimplePoint) {
  // The element pointers have just been set to null by their member initialisers, so the setters
  // delete nothing here.
  CopyElements(other);
}

CIEIntersectionPoint& CIEIntersectionPoint::operator=(const CIEIntersectionPoint& other) {
  if (this == &other) return *this;
  m_position = other.m_position;
  m_data = other.m_data;
  m_bSimplePoint = other.m_bSimplePoint;
  CopyElements(other);
  return *this;
}

CIEIntersectionPoint::~CIEIntersectionPoint() {
  delete m_pSegment;
  delete m_pFirstSpiral;
  delete m_pCurve;
  delete m_pSecondSpiral;
}

void CIEIntersectionPoint::CopyElements(const CIEIntersectionPoint& other) {
  // Each setter deletes the held element before taking the clone, so assignment does not leak, and
  // a null element in other clears the slot.
  SetSegment(CloneOf(other.m_pSegment));
  SetFirstSpiral(CloneOf(other.m_pFirstSpiral));
  SetCurve(CloneOf(other.m_pCurve));
  SetSecondSpiral(CloneOf(other.m_pSecondSpiral));
}
