// CIETSRawDataSightInterface: the base of the sighting records (back sights, fore sights, side
// shots): a state, a note and the coordinates the source computed for the sighted point.
#pragma once

#include "IEInterfaces.h"
#include "IETSRawDataInterface.h"
#include "QelAlloc.h"
#include "qel_text.h"

class CIETSRawDataSightInterface : public IIETSRawDataInterface, public IIEStateInterface {
 public:
  // Deletes the coordinate triple.
  ~CIETSRawDataSightInterface() override;

  void SetNote(const CQelString& note) { m_strNote = note; }
  const CQelString& GetNote() const { return m_strNote; }
  void SetStateType(ECurrentState state) override { m_eState = state; }
  ECurrentState GetStateType() const override { return m_eState; }
  // The triple is copied into the record; null deletes the one held.
  void SetXYZ(const CIETSRawData* xyz);
  // Sets the three values in that order, making an e_HVS triple when there is none.
  void SetXYZ(double x, double y, double z);
  const CIETSRawData* GetXYZ() const { return m_pXYZ; }

  QEL_DECLARE_SHARED_ALLOCATION()

 protected:
  explicit CIETSRawDataSightInterface(ECurrentState state) : m_eState(state) {}

  // The common copy, then note, state and the coordinate triple.
  virtual void copyCommonData(CIETSRawDataSightInterface* target) const;

 private:
  ECurrentState m_eState;
  CQelString m_strNote;
  CIETSRawData* m_pXYZ = nullptr;
};
