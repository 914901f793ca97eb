/*
 * Clones a stakeout record: the common data, the job context and a copy of each of the four
 * stations.
 */
#include "IETSRawStakeout.h"

IIETSRawDataInterface* CIETSRawStakeout::clone() const {
  auto* copy = new CIETSRawStakeout(JH_NONE);
  if (!copy) return nullptr;
  CopyData(copy);
  copyJHData(copy);
  for (int i = STAKE_DESIGN; i <= STAKE_PTL_REF; ++i) copy->m_stations[i] = m_stations[i];
  return copy;
}
