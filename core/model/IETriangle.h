// CIETriangle: one face of a triangulated surface, three indices into the surface's positions.
#pragma once

#include "QelAlloc.h"

class CIETriangle {
 public:
  enum EPositionNumber : int { TRIANGLE_FIRST = 0, TRIANGLE_SECOND = 1, TRIANGLE_THIRD = 2 };

  CIETriangle() = default;
  CIETriangle(const CIETriangle&) = default;
  CIETriangle& operator=(const CIETriangle&) = default;
  // Defined in exchcore, so that the virtual table lives there: a plug-in that makes triangles may
  // be unloaded while its triangles live on.
  virtual ~CIETriangle();

  // -1 while the corner is not set, and for a corner number outside 0..2.
  virtual int GetPosition(EPositionNumber corner) const { return IsValid(corner) ? m_nCorners[corner] : -1; }
  // A corner number outside 0..2 changes nothing.
  virtual void SetPosition(EPositionNumber corner, int index) {
    if (IsValid(corner)) m_nCorners[corner] = index;
  }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  static bool IsValid(EPositionNumber corner) { return corner >= TRIANGLE_FIRST && corner <= TRIANGLE_THIRD; }

  int m_nCorners[3] = {-1, -1, -1};
};
