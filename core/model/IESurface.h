// CIESurface: a triangulated surface (TIN) of a dataset: a list of positions and the triangles
// that join them by index. It owns its triangles; the indices are not checked against the list.
#pragma once

#include "IEInterfaces.h"
#include "IEPositions.h"
#include "IETriangle.h"
#include "QelAlloc.h"
#include "qel_templ.h"
#include "qel_text.h"

class CIESurface : public IIENameInterface {
 public:
  CIESurface() = default;
  // Deep copies: every triangle is copied, so that each surface deletes only its own.
  CIESurface(const CIESurface& other);
  CIESurface& operator=(const CIESurface& other);
  // Deletes every triangle.
  ~CIESurface() override;

  void SetName(const CQelString& name) override { m_strName = name; }
  const CQelString& GetName() const override { return m_strName; }

  // Appended and owned; null is ignored.
  void AddTriangle(CIETriangle* triangle);
  const CIETriangle* GetTriangleAt(int index) const {
    return m_triangles.IsValidIndex(index) ? m_triangles[index] : nullptr;
  }
  CIETriangle* GetTriangleAt(int index) {
    return m_triangles.IsValidIndex(index) ? m_triangles[index] : nullptr;
  }
  int GetNumberOfTriangles() const { return m_triangles.GetSize(); }

  void AddPosition(const CIEPosition3D& position) { m_positions.Add(position); }
  // The stored position. An index outside the list gives a position at the origin that belongs
  // to no list (writes to it are lost).
  const CIEPosition3D& GetPositionAt(int index) const;
  CIEPosition3D& GetPositionAt(int index);
  // An index outside the list changes nothing.
  void SetPositionAt(int index, const CIEPosition3D& position);
  int GetNumberOfPositions() const { return m_positions.GetSize(); }
  // Exactly count positions: new ones at the origin, surplus ones dropped.
  void SetNumberOfPositions(int count);
  // Makes room for so many positions and triangles in all, for importers that know their size.
  void Reserve(int positions, int triangles);

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  void DeleteTriangles();

  qel_templ::CQelArray<CIETriangle*> m_triangles;
  qel_templ::CQelArray<CIEPosition3D> m_positions;
  CQelString m_strName;
  CIEPosition3D m_outside;
};
