/*
 * Fills a station slot's name and position in place; an index outside 0 to 2 is ignored.
 */
#include "IETSSettingInformation.h"

void CIETSSettingInformation::SetCoords(ESIPointType index, const CQelString& name, double x, double y,
                                        double z) {
  if (!IsValid(index)) return;
  m_stations[index].SetName(name);
  m_stations[index].SetPosition(CIEPosition3D(x, y, z));
}
