/*
 * Manages resection shots and the group that owns them. A shot owns its residuals and coordinates
 * and clones them along with the common data. The group deletes its shots and copies by cloning
 * each one, and it fills its name and its shots' names from each other as shots arrive.
 */
#include "IETSRawResection.h"

#include "detail/IERecordsDetail.h"

CIETSRawResShot::~CIETSRawResShot() {
  delete m_pResiduals;
  delete m_pCoords;
}

void CIETSRawResShot::SetTSRawDataResidials(CIETSRawData* residuals) {
  IERecordsDetail::ReplaceOwned(m_pResiduals, residuals);
}

void CIETSRawResShot::SetCoords(CIEPosition3D* coords) { IERecordsDetail::ReplaceOwned(m_pCoords, coords); }

IIETSRawDataInterface* CIETSRawResShot::clone() const {
  auto* copy = new CIETSRawResShot();
  if (!copy) return nullptr;
  CopyData(copy);
  copy->SetTSRawDataResidials(IERecordsDetail::CopyOf(m_pResiduals));
  copy->SetCoords(IERecordsDetail::CopyOf(m_pCoords));
  copy->m_eUsedData = m_eUsedData;
  return copy;
}

CIETSRawResection::CIETSRawResection(const CIETSRawResection& other)
    : IIENameInterface(), m_strName(other.m_strName) {
  AppendClonesOf(other);
}

CIETSRawResection& CIETSRawResection::operator=(const CIETSRawResection& other) {
  if (this == &other) return *this;
  DeleteShots();
  m_strName = other.m_strName;
  AppendClonesOf(other);
  return *this;
}

CIETSRawResection::~CIETSRawResection() { DeleteShots(); }

void CIETSRawResection::AddTSResShot(CIETSRawResShot* shot) {
  if (!shot) return;
  // Example: a group named "R1" given a nameless shot names the shot "R1", and a nameless group
  // given shot "P7" becomes "P7". When both are named, neither changes, even if the names differ.
  if (shot->GetName().IsEmpty() && !m_strName.IsEmpty())
    shot->SetName(m_strName);
  else if (!shot->GetName().IsEmpty() && m_strName.IsEmpty())
    m_strName = shot->GetName();
  m_shots.Add(shot);
}

void CIETSRawResection::DeleteShots() {
  for (CIETSRawResShot* shot : m_shots) delete shot;
  m_shots.RemoveAll();
}

void CIETSRawResection::AppendClonesOf(const CIETSRawResection& other) {
  // A shot's clone is a new CIETSRawResShot, so the cast holds; a null clone is skipped, so the
  // copy can hold fewer shots than the source.
  for (const CIETSRawResShot* shot : other.m_shots)
    if (auto* copy = static_cast<CIETSRawResShot*>(shot->clone())) m_shots.Add(copy);
}
