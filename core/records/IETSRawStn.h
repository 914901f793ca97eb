// CIETSRawStn: a station occupation with its codes, note and photo notes, the resections it was
// computed from with their results, and the job context of its time when it comes from a job
// history.
#pragma once

#include "IECodesDataInterface.h"
#include "IEJobHistoryInterface.h"
#include "IEPhotoNotes.h"
#include "IETSRawDataInterface.h"
#include "IETSRawResection.h"
#include "QelAlloc.h"
#include "qel_templ.h"
#include "qel_text.h"

class CIETSRawStn : public IIETSRawDataInterface,
                    public CIECodesDataInterface,
                    public CIEJobHistoryInterface {
 public:
  explicit CIETSRawStn(EIEJobHistoryDataType dataType) : CIEJobHistoryInterface(dataType) {}
  // Deletes the resections, the additional resection data and the photo notes.
  ~CIETSRawStn() override;

  EIETSRawDataType GetType() const override { return TS_RAW_STN; }
  IIETSRawDataInterface* clone() const override;
  void SetTime(const CTime& time) override { IIETSRawDataInterface::SetTime(time); }
  const CTime& GetTime() const override { return IIETSRawDataInterface::GetTime(); }

  // Appends and takes the resection; null is not added.
  void AddTSRawResection(CIETSRawResection* resection);
  int GetNumberOfTSRawResections() const { return m_resections.GetSize(); }
  const CIETSRawResection* GetTSRawResectionAt(int index) const {
    return m_resections.IsValidIndex(index) ? m_resections[index] : nullptr;
  }
  // The first resection of exactly that name, or null.
  const CIETSRawResection* FindTSRawResection(const CQelString& name) const;
  // Takes the data; those held before are deleted.
  void SetAdditionalResectionData(CIEAdditionalResectionData* data);
  const CIEAdditionalResectionData* GetAdditionalResectionData() const { return m_pAdditional; }
  // Takes the notes; those held before are deleted.
  void SetPhotoNotes(CIEPhotoNotes* notes);
  const CIEPhotoNotes* GetPhotoNotes() const { return m_pPhotoNotes; }
  void SetNote(const CQelString& note) { m_strNote = note; }
  const CQelString& GetNote() const { return m_strNote; }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  qel_templ::CQelArray<CIETSRawResection*> m_resections;
  CIEAdditionalResectionData* m_pAdditional = nullptr;
  CIEPhotoNotes* m_pPhotoNotes = nullptr;
  CQelString m_strNote;
};
