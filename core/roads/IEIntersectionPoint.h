// CIEIntersectionPoint: a plan element given by the intersection of two tangents, with three
// parameters and, unless it is a simple point, the line, spirals and curve fitted at it, which it
// owns. A copy clones those elements, so that every element has exactly one owner.
#pragma once

#include "IEAlignmentObjInterface.h"
#include "IECurve.h"
#include "IELine2D.h"
#include "IESpiral.h"
#include "QelAlloc.h"

class CIEIntersectionPoint : public IIEAlignmentObjInterface {
 public:
  enum EIPDataType : int { IP_RADIUS = 0, IP_FIRST_SPIRAL_LENGTH = 1, IP_SECOND_SPIRAL_LENGTH = 2 };

  explicit CIEIntersectionPoint(bool simplePoint);
  CIEIntersectionPoint(const CIEIntersectionPoint& other);
  CIEIntersectionPoint& operator=(const CIEIntersectionPoint& other);
  // Deletes the segment, the spirals and the curve.
  ~CIEIntersectionPoint() override;

  EIEAlignmentObjType GetType() const override { return ALIGN_OBJ_IP; }
  const CIEPosition2D& GetStartPosition() const override { return m_position; }
  bool IsSimplePoint() const { return m_bSimplePoint; }

  void SetPosition(const CIEPosition2D& position) { m_position = position; }
  void SetPosition(double x, double y) { m_position = CIEPosition2D(x, y); }
  // An index of 3 or more is ignored on writing and reads 0.0.
  void SetData(EIPDataType index, double value) { m_data.Set(index, value); }
  double GetData(EIPDataType index) const { return m_data.Get(index); }

  // The setters take the element; one set before is deleted, unless it is the same object.
  void SetSegment(CIELine2D* segment) { Replace(m_pSegment, segment); }
  const CIELine2D* GetSegment() const { return m_pSegment; }
  void SetFirstSpiral(CIESpiral* spiral) { Replace(m_pFirstSpiral, spiral); }
  const CIESpiral* GetFirstSpiral() const { return m_pFirstSpiral; }
  void SetCurve(CIECurve* curve) { Replace(m_pCurve, curve); }
  const CIECurve* GetCurve() const { return m_pCurve; }
  void SetSecondSpiral(CIESpiral* spiral) { Replace(m_pSecondSpiral, spiral); }
  const CIESpiral* GetSecondSpiral() const { return m_pSecondSpiral; }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  template <class T>
  static void Replace(T*& held, T* value) {
    if (held == value) return;
    delete held;
    held = value;
  }
  // Deletes the held elements and takes clones of the other's.
  void CopyElements(const CIEIntersectionPoint& other);

  CIEPosition2D m_position;
  CIEIndexedValues<double, 3> m_data;
  CIELine2D* m_pSegment = nullptr;
  CIESpiral* m_pFirstSpiral = nullptr;
  CIECurve* m_pCurve = nullptr;
  CIESpiral* m_pSecondSpiral = nullptr;
  bool m_bSimplePoint;
};
