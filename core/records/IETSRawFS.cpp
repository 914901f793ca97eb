/*
 * Implements fore sights and side shots. A fore sight owns its second observation, result
 * coordinates and photo notes. CopyForeSight fills a new record with the sighting copy, codes, job
 * context and copies of those three parts, and both clone methods use it. A side shot adds two
 * image lists, indexed by kind, whose accessors check the kind first.
 */
#include "IETSRawFS.h"

#include "detail/IERecordsDetail.h"

CIETSRawFS::CIETSRawFS(EMeasType measType, EIEJobHistoryDataType dataType)
    : CIETSRawDataSightInterface(STATE_ACTIVE), CIEJobHistoryInterface(dataType), m_eMeasType(measType) {}

CIETSRawFS::~CIETSRawFS() {
  delete m_pSecondData;
  delete m_pResultCoords;
  delete m_pPhotoNotes;
}

void CIETSRawFS::SetSecondData(const CIETSRawData* data) {
  IERecordsDetail::AssignOwned(m_pSecondData, data);
}

void CIETSRawFS::SetResultCoords(CIEPosition3D* coords) {
  IERecordsDetail::ReplaceOwned(m_pResultCoords, coords);
}

void CIETSRawFS::SetPhotoNotes(CIEPhotoNotes* notes) { IERecordsDetail::ReplaceOwned(m_pPhotoNotes, notes); }

IIETSRawDataInterface* CIETSRawFS::clone() const {
  // The clone starts with JH_NONE; copyJHData inside CopyForeSight then gives it the source's job
  // context.
  auto* copy = new CIETSRawFS(m_eMeasType, JH_NONE);
  if (copy) CopyForeSight(copy);
  return copy;
}

void CIETSRawFS::CopyForeSight(CIETSRawFS* target) const {
  if (!target || target == this) return;
  CIETSRawDataSightInterface::copyCommonData(target);
  copyCodesData(target);
  copyJHData(target);
  target->SetSecondData(m_pSecondData);
  // SetResultCoords takes ownership, so the source's own object must not be passed here, or both
  // records would delete it; the same holds for the photo notes.
  target->SetResultCoords(IERecordsDetail::CopyOf(m_pResultCoords));
  target->SetPhotoNotes(IERecordsDetail::CopyOf(m_pPhotoNotes));
}

IIETSRawDataInterface* CIETSRawSS::clone() const {
  auto* copy = new CIETSRawSS(GetMeasType());
  if (copy) CopyForeSight(copy);
  return copy;
}

void CIETSRawSS::AddImage(EImageType kind, const CQelString& name) {
  // The kind indexes the two-element array directly, so the check keeps it within 0..1.
  if (IsValid(kind)) m_images[kind].Add(name);
}

CQelString CIETSRawSS::GetImageAt(EImageType kind, int index) const {
  if (!IsValid(kind) || !m_images[kind].IsValidIndex(index)) return CQelString();
  return m_images[kind][index];
}

void CIETSRawSS::RemoveAllImages(EImageType kind) {
  if (IsValid(kind)) m_images[kind].RemoveAll();
}
