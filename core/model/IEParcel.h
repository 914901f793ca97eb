// CIEParcel: a named land parcel that points to a horizontal alignment and a central design point,
// both held elsewhere in the dataset.
#pragma once

#include "IEInterfaces.h"
#include "QelAlloc.h"
#include "qel_text.h"

class CIEDesignPoint;
class CIEHorizontalAlignment;

class CIEParcel : public IIEObjInterface, public IIENameInterface {
 public:
  CIEParcel() = default;
  // Copies point to the same alignment and central point.
  CIEParcel(const CIEParcel&) = default;
  CIEParcel& operator=(const CIEParcel&) = default;
  // Deletes nothing it points to. Defined in exchcore, so that the virtual table lives there: a
  // plug-in that makes parcels may be unloaded while they live on.
  ~CIEParcel() override;

  EIEObjectsType GetType() const override { return IE_PARCEL; }
  // Null allowed.
  virtual void SetCentralPoint(const CIEDesignPoint* point) { m_pCentralPoint = point; }
  virtual const CIEDesignPoint* GetCentralPoint() const { return m_pCentralPoint; }

  void SetName(const CQelString& name) override { m_strName = name; }
  const CQelString& GetName() const override { return m_strName; }

  // Null is ignored: once set, a parcel keeps an alignment.
  void SetHAlignment(const CIEHorizontalAlignment* alignment) {
    if (alignment) m_pHAlignment = alignment;
  }
  const CIEHorizontalAlignment* GetHAlignment() const { return m_pHAlignment; }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  const CIEHorizontalAlignment* m_pHAlignment = nullptr;
  const CIEDesignPoint* m_pCentralPoint = nullptr;
  CQelString m_strName;
};
