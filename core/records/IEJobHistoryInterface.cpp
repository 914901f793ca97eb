/*
 * Ownership of the job-history context: every reference goes through Hold, whose bits in m_nOwned
 * mark the records this element deletes. Borrowed records are only pointed at.
 */
#include "IEJobHistoryInterface.h"

CIEJobHistoryInterface::~CIEJobHistoryInterface() {
  // Setting a slot to null as not owned deletes its record only where its bit is set. A borrowed
  // or null slot is left alone.
  Hold(m_pCommon, static_cast<CIECommonJobHistoryRecord*>(nullptr), kCommon, false);
  Hold(m_pUnits, static_cast<CIEJobHistoryUnits*>(nullptr), kUnits, false);
  Hold(m_pBackSight, static_cast<CIEBackSightJobHistoryRecord*>(nullptr), kBackSight, false);
  Hold(m_pOccupation, static_cast<CIEStation*>(nullptr), kOccupation, false);
}

CIEJobHistoryInterface::CIEJobHistoryInterface(const CIEJobHistoryInterface& other)
    : m_eDataType(other.m_eDataType),
      m_pCommon(other.m_pCommon),
      m_pUnits(other.m_pUnits),
      m_pBackSight(other.m_pBackSight),
      m_pOccupation(other.m_pOccupation) {
  // m_nOwned starts at 0 here, so Hold does not delete the source's record that the slot was just
  // copied from. It points the slot at a new copy and sets the bit.
  if (other.m_nOwned & kCommon) Hold(m_pCommon, Copied(other.m_pCommon), kCommon, true);
  if (other.m_nOwned & kUnits) Hold(m_pUnits, Copied(other.m_pUnits), kUnits, true);
  if (other.m_nOwned & kBackSight) Hold(m_pBackSight, Copied(other.m_pBackSight), kBackSight, true);
  if (other.m_nOwned & kOccupation) Hold(m_pOccupation, Copied(other.m_pOccupation), kOccupation, true);
}

void CIEJobHistoryInterface::copyJHData(CIEJobHistoryInterface* target) const {
  if (!target || target == this) return;
  // Hold deletes a copy that target owned before in that slot.
  if (m_pCommon) target->Hold(target->m_pCommon, Copied(m_pCommon), kCommon, true);
  if (m_pUnits) target->Hold(target->m_pUnits, Copied(m_pUnits), kUnits, true);
  if (m_pBackSight) target->Hold(target->m_pBackSight, Copied(m_pBackSight), kBackSight, true);
  if (m_pOccupation) target->Hold(target->m_pOccupation, Copied(m_pOccupation), kOccupation, true);
}
