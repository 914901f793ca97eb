// CIEBreakline: a polyline that constrains a triangulated surface, tied to it by the surface's
// name. It lives in the dataset's main list like any line.
#pragma once

#include "IEPolyLine.h"
#include "QelAlloc.h"
#include "qel_text.h"

class CIEBreakline : public CIEPolyLine {
 public:
  explicit CIEBreakline(const CQelString& surfaceName) : CIEPolyLine(false), m_strSurfaceName(surfaceName) {}
  // Defined in exchcore, so that the virtual table lives there: a plug-in that makes breaklines
  // may be unloaded while they live on.
  ~CIEBreakline() override;

  EIEObjectsType GetType() const override { return IE_BREAKLINE; }
  // Same surface, common data, stations and name; the copy is open even when this line is closed.
  CIEObject* clone() const override;

  const CQelString& GetSurfaceName() const { return m_strSurfaceName; }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  CQelString m_strSurfaceName;
};
