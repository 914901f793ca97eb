// CIEAlignment: a road of a dataset. It points at up to one part of each type (the first given of
// that type) and lists every part given to it, never owning them: the parts belong to the data
// root's alignment-parts dictionary, so several roads can share one part. It also carries station
// data, corridor offsets and two lists of alignment-point records.
#pragma once

#include "IEAlignmentPart.h"
#include "IEInterfaces.h"
#include "QelAlloc.h"
#include "qel_templ.h"
#include "qel_text.h"

// One alignment-point record. The library stores and copies it for the plug-ins and the host,
// which agree on the meaning of its values.
struct TAlignPtInfo {
  // The mark of a number that is not defined.
  static constexpr double UNDEFINED = 999999.9;

  TAlignPtInfo() { InitStructMembers(); }
  TAlignPtInfo(const TAlignPtInfo&) = default;
  TAlignPtInfo& operator=(const TAlignPtInfo&) = default;
  ~TAlignPtInfo() = default;

  // Values 0 to 2, 4 and 5 undefined, value 3 0.0, the bytes zero, the texts empty.
  void InitStructMembers();

  double m_dValues[6];
  unsigned char m_bytes[16];
  CQelString m_strText1;
  CQelString m_strText2;

  QEL_DECLARE_SHARED_ALLOCATION()
};

class CIEAlignment : public IIEObjInterface, public IIEStateInterface, public IIENameInterface {
 public:
  CIEAlignment() = default;
  // Copies share the parts, which stay the dictionary's.
  CIEAlignment(const CIEAlignment&) = default;
  CIEAlignment& operator=(const CIEAlignment&) = default;
  // Releases the lists only; the parts are not deleted.
  ~CIEAlignment() override = default;

  EIEObjectsType GetType() const override { return IE_ALIGNMENT; }
  virtual void SetStaStart(double station) { m_dStaStart = station; }
  virtual double GetStaStart() const { return m_dStaStart; }
  virtual void SetLength(double length) { m_dLength = length; }
  virtual double GetLength() const { return m_dLength; }
  virtual void SetCorridorLeftOffset(double offset) { m_dCorridorLeftOffset = offset; }
  virtual double GetCorridorLeftOffset() const { return m_dCorridorLeftOffset; }
  virtual void SetCorridorRightOffset(double offset) { m_dCorridorRightOffset = offset; }
  virtual double GetCorridorRightOffset() const { return m_dCorridorRightOffset; }
  void SetStateType(ECurrentState state) override { m_eState = state; }
  ECurrentState GetStateType() const override { return m_eState; }
  void SetName(const CQelString& name) override { m_strName = name; }
  const CQelString& GetName() const override { return m_strName; }

  // Points at the part without taking it; null is ignored. The first part of each type fills
  // that type's slot; every part is appended to the parts list.
  void SetAlignmentPart(IIEAlignmentPart* part);
  // The part in the slot of that type, or null (also for a type outside 0 to 3).
  IIEAlignmentPart* GetAlignmentPart(IIEAlignmentPart::EIEAlignmentPartType type) const;
  int GetNumberOfAlignmentParts() const { return m_parts.GetSize(); }
  IIEAlignmentPart* GetAlignmentPartAt(int index) const {
    return m_parts.IsValidIndex(index) ? m_parts[index] : nullptr;
  }
  // True when the part is in the parts list; with withRoadStrings also when a road-string set of
  // the list uses a part of its type and name.
  bool IsAlignPartIncluded(const IIEAlignmentPart* part, bool withRoadStrings) const;

  // The interval is valid only when greater than 0: anything else is refused (false) and the old
  // value kept.
  bool SetStnInterval(double interval);
  // False, with interval untouched, while no valid interval is stored.
  bool GetStnInterval(double& interval) const;

  // Appends a copy to the machine-control records or to the point records.
  void AddAlignPtsInfo(const TAlignPtInfo& info, bool machineControl);
  // False for an index outside the list; otherwise copies the record out.
  bool GetAlignPtsInfoAt(int index, TAlignPtInfo& info) const;
  bool GetMCAlignPtsInfoAt(int index, TAlignPtInfo& info) const;
  int GetNumOfPtsRecords() const { return m_pointRecords.GetSize(); }
  int GetNumOfMCPtsRecords() const { return m_mcPointRecords.GetSize(); }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  IIEAlignmentPart* m_pParts[IIEAlignmentPart::PART_TYPES_COUNT] = {};
  double m_dStaStart = 0.0;
  double m_dLength = 0.0;
  double m_dStnInterval = 0.0;
  double m_dCorridorLeftOffset = 0.0;
  double m_dCorridorRightOffset = 0.0;
  CQelString m_strName;
  ECurrentState m_eState = STATE_ACTIVE;
  qel_templ::CQelArray<IIEAlignmentPart*> m_parts;
  qel_templ::CQelArray<TAlignPtInfo> m_pointRecords;
  qel_templ::CQelArray<TAlignPtInfo> m_mcPointRecords;
};
