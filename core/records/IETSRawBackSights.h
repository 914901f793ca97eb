// The back-sight records: CIETSRawBKB (back sight by bearing) and CIETSRawBS (back sight), and
// their base, which holds the back-sight point: a point of the dataset, referred to, not owned.
#pragma once

#include "IETSRawDataSightInterface.h"
#include "QelAlloc.h"

class CIEDesignPoint;

class CIETSRawBackSightBase : public CIETSRawDataSightInterface {
 public:
  ~CIETSRawBackSightBase() override = default;

  void SetBSPoint(const CIEDesignPoint* point) { m_pBSPoint = point; }
  const CIEDesignPoint* GetBSPoint() const { return m_pBSPoint; }

  QEL_DECLARE_SHARED_ALLOCATION()

 protected:
  CIETSRawBackSightBase() : CIETSRawDataSightInterface(STATE_ACTIVE) {}

  // The sighting copy, then the reference to the back-sight point (not the point).
  void copyCommonData(CIETSRawDataSightInterface* target) const override;
  // A clone's copy: the sighting copy alone, so that a clone refers to no point; a clone may
  // outlive the dataset whose point the source refers to.
  void CopyForClone(CIETSRawBackSightBase* target) const {
    CIETSRawDataSightInterface::copyCommonData(target);
  }

 private:
  const CIEDesignPoint* m_pBSPoint = nullptr;
};

// Back sight by bearing.
class CIETSRawBKB : public CIETSRawBackSightBase {
 public:
  CIETSRawBKB() = default;
  ~CIETSRawBKB() override = default;

  EIETSRawDataType GetType() const override { return TS_RAW_BKB; }
  IIETSRawDataInterface* clone() const override;

  QEL_DECLARE_SHARED_ALLOCATION()
};

// Back sight.
class CIETSRawBS : public CIETSRawBackSightBase {
 public:
  CIETSRawBS() = default;
  ~CIETSRawBS() override = default;

  EIETSRawDataType GetType() const override { return TS_RAW_BS; }
  IIETSRawDataInterface* clone() const override;

  QEL_DECLARE_SHARED_ALLOCATION()
};
