// IIEAlignmentObjInterface: the common interface of the plan elements of a horizontal alignment
// (lines, curves, spirals, intersection points), and CIEPlanElement, the storage that lines,
// curves and spirals share: a fixed number of 2-D positions and of numeric parameters.
#pragma once

#include "IEPositions.h"
#include "IERoadLists.h"
#include "QelAlloc.h"

enum EIEAlignmentObjType : int {
  ALIGN_OBJ_LINE = 0,    // CIELine2D
  ALIGN_OBJ_CURVE = 1,   // CIECurve
  ALIGN_OBJ_SPIRAL = 2,  // CIESpiral
  ALIGN_OBJ_IP = 3       // CIEIntersectionPoint
};

class IIEAlignmentObjInterface {
 public:
  virtual EIEAlignmentObjType GetType() const = 0;
  virtual const CIEPosition2D& GetStartPosition() const = 0;
  virtual ~IIEAlignmentObjInterface() = default;

  QEL_DECLARE_SHARED_ALLOCATION()

 protected:
  IIEAlignmentObjInterface() = default;
  IIEAlignmentObjInterface(const IIEAlignmentObjInterface&) = default;
  IIEAlignmentObjInterface& operator=(const IIEAlignmentObjInterface&) = default;
};

// TTypes declares the element's index enumerations EPositionType and EDataType (under the names
// the element gives them), so that they are reachable as members of the element class. The
// library only stores the values; the plug-ins that fill and read them agree on their meaning.
template <class TTypes, class EPosition, int NPositions, class EData, int NData>
class CIEPlanElement : public IIEAlignmentObjInterface, public TTypes {
 public:
  // An index at or beyond the number of positions is ignored.
  void SetPosition(EPosition index, const CIEPosition2D& position) { m_positions.Set(index, position); }
  void SetPosition(EPosition index, double x, double y) { m_positions.Set(index, CIEPosition2D(x, y)); }
  // Position 0 for an index at or beyond the number of positions.
  const CIEPosition2D& GetPosition(EPosition index) const { return m_positions.GetOrFirst(index); }
  // An index at or beyond the number of parameters is ignored on writing and reads 0.0.
  void SetData(EData index, double value) { m_data.Set(index, value); }
  double GetData(EData index) const { return m_data.Get(index); }
  // There is no way back: an element once tied to its predecessor's azimuth stays tied.
  void SetAzToPrevEl() { m_bAzToPrevEl = true; }
  bool IsAzToPrevEl() const { return m_bAzToPrevEl; }

  const CIEPosition2D& GetStartPosition() const override { return m_positions.GetOrFirst(0); }

 protected:
  CIEPlanElement() = default;
  CIEPlanElement(const CIEPlanElement&) = default;
  CIEPlanElement& operator=(const CIEPlanElement&) = default;
  ~CIEPlanElement() override = default;

 private:
  CIEIndexedValues<CIEPosition2D, NPositions> m_positions;
  CIEIndexedValues<double, NData> m_data;
  bool m_bAzToPrevEl = false;
};
