// CIETSRawMLM: a missing-line measurement between two points; the record's name is the first
// point's, the second name the other end's.
#pragma once

#include "IETSRawDataInterface.h"
#include "QelAlloc.h"
#include "qel_text.h"

class CIETSRawMLM : public IIETSRawDataInterface {
 public:
  CIETSRawMLM() = default;
  ~CIETSRawMLM() override = default;

  EIETSRawDataType GetType() const override { return TS_RAW_MLM; }
  IIETSRawDataInterface* clone() const override;

  void SetSecondName(const CQelString& name) { m_strSecondName = name; }
  const CQelString& GetSecondName() const { return m_strSecondName; }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  CQelString m_strSecondName;
};
