/*
 * Implements the surface's ownership of its triangles and its bounded access to positions.
 * Assignment deletes the target's triangles and makes a new one for each source triangle, while
 * positions are copied by value.
 */
#include "IESurface.h"

CIETriangle::~CIETriangle() = default;

// The member arrays start empty, so the delete step of the assignment finds nothing here.
CIESurface::CIESurface(const CIESurface& other) : IIENameInterface() { *this = other; }

CIESurface& CIESurface::operator=(const CIESurface& other) {
  if (this == &other) return *this;
  DeleteTriangles();
  m_triangles.Reserve(other.m_triangles.GetSize());
  for (const CIETriangle* triangle : other.m_triangles)
    if (CIETriangle* copy = new CIETriangle(*triangle)) m_triangles.Add(copy);
  m_positions = other.m_positions;
  m_strName = other.m_strName;
  return *this;
}

CIESurface::~CIESurface() { DeleteTriangles(); }

void CIESurface::DeleteTriangles() {
  for (CIETriangle* triangle : m_triangles) delete triangle;
  m_triangles.RemoveAll();
}

void CIESurface::AddTriangle(CIETriangle* triangle) {
  if (triangle) m_triangles.Add(triangle);
}

const CIEPosition3D& CIESurface::GetPositionAt(int index) const {
  static const CIEPosition3D outside;
  return m_positions.IsValidIndex(index) ? m_positions[index] : outside;
}

CIEPosition3D& CIESurface::GetPositionAt(int index) {
  if (m_positions.IsValidIndex(index)) return m_positions[index];
  // Reset on each such call, so a value written through one out-of-range reference is gone by the
  // next.
  m_outside = CIEPosition3D();
  return m_outside;
}

void CIESurface::SetPositionAt(int index, const CIEPosition3D& position) {
  if (m_positions.IsValidIndex(index)) m_positions[index] = position;
}

// A negative count empties the list.
void CIESurface::SetNumberOfPositions(int count) { m_positions.SetSize(count < 0 ? 0 : count); }

void CIESurface::Reserve(int positions, int triangles) {
  m_positions.Reserve(positions);
  m_triangles.Reserve(triangles);
}
