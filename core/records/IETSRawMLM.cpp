/*
 * Clones a missing-line record: the common record copy plus the second name.
 */
#include "IETSRawMLM.h"

IIETSRawDataInterface* CIETSRawMLM::clone() const {
  auto* copy = new CIETSRawMLM();
  if (!copy) return nullptr;
  CopyData(copy);
  copy->m_strSecondName = m_strSecondName;
  return copy;
}
