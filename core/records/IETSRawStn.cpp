/*
 * Implements the station record, which owns its resections, its additional resection data and its
 * photo notes, and deletes them all when destroyed. Its clone gives the new record its own copies:
 * each resection is copy-constructed, which clones that resection's shots.
 */
#include "IETSRawStn.h"

#include "detail/IERecordsDetail.h"

CIETSRawStn::~CIETSRawStn() {
  for (CIETSRawResection* resection : m_resections) delete resection;
  delete m_pAdditional;
  delete m_pPhotoNotes;
}

void CIETSRawStn::AddTSRawResection(CIETSRawResection* resection) {
  if (resection) m_resections.Add(resection);
}

const CIETSRawResection* CIETSRawStn::FindTSRawResection(const CQelString& name) const {
  for (const CIETSRawResection* resection : m_resections)
    if (resection->GetName() == name) return resection;
  return nullptr;
}

void CIETSRawStn::SetAdditionalResectionData(CIEAdditionalResectionData* data) {
  IERecordsDetail::ReplaceOwned(m_pAdditional, data);
}

void CIETSRawStn::SetPhotoNotes(CIEPhotoNotes* notes) { IERecordsDetail::ReplaceOwned(m_pPhotoNotes, notes); }

IIETSRawDataInterface* CIETSRawStn::clone() const {
  // The clone starts with JH_NONE; copyJHData then gives it the source's job context.
  auto* copy = new CIETSRawStn(JH_NONE);
  if (!copy) return nullptr;
  CopyData(copy);
  copyJHData(copy);
  copyCodesData(copy);
  copy->m_strNote = m_strNote;
  for (const CIETSRawResection* resection : m_resections)
    copy->AddTSRawResection(new CIETSRawResection(*resection));
  // Both setters take ownership, so copies are passed and never the source's own objects.
  copy->SetAdditionalResectionData(IERecordsDetail::CopyOf(m_pAdditional));
  copy->SetPhotoNotes(IERecordsDetail::CopyOf(m_pPhotoNotes));
  return copy;
}
