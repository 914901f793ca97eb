#include "IETSRawBackSights.h"

// Copies back-sight records. The full sighting copy carries the back-sight point reference, while
// each clone fills its new record through CopyForClone, so the clone refers to no point.
void CIETSRawBackSightBase::copyCommonData(CIETSRawDataSightInterface* target) const {
  if (!target || target == this) return;
  CIETSRawDataSightInterface::copyCommonData(target);
  // The target may be another sighting class; only a back sight has the point field, so any other
  // target keeps just the sighting copy.
  if (auto* backSight = dynamic_cast<CIETSRawBackSightBase*>(target)) backSight->m_pBSPoint = m_pBSPoint;
}

IIETSRawDataInterface* CIETSRawBKB::clone() const {
  auto* copy = new CIETSRawBKB();
  if (copy) CopyForClone(copy);
  return copy;
}

IIETSRawDataInterface* CIETSRawBS::clone() const {
  auto* copy = new CIETSRawBS();
  if (copy) CopyForClone(copy);
  return copy;
}
