/*
 * Copies the design point's data, then the record time when the target is also a GPS record.
 */
#include "IEGPSRawDataInterface.h"

void IIEGPSRawDataInterface::copyCommonData(CIEObject* target) const {
  if (!target || target == this) return;
  CIEDesignPoint::copyCommonData(target);
  if (auto* gps = dynamic_cast<IIEGPSRawDataInterface*>(target)) gps->m_time = m_time;
}
