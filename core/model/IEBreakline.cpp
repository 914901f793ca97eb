/*
 * Defines the breakline's destructor and a clone that keeps the surface name.
 */
#include "IEBreakline.h"

CIEBreakline::~CIEBreakline() = default;

CIEObject* CIEBreakline::clone() const { return FillClone(new CIEBreakline(m_strSurfaceName)); }
