// IIEAlignmentPart: the base of the four parts a road is made of (horizontal and vertical
// alignments, cross-section sets, road-string sets). Parts are owned by the data root's
// alignment-parts dictionary alone; alignments and road strings only point at them, so a part is
// never copied.
#pragma once

#include "IEInterfaces.h"
#include "QelAlloc.h"
#include "qel_text.h"

class CIEAlignmentPartsDictionary;
class CIEDesignPoint;

class IIEAlignmentPart : public IIEStateInterface, public IIENameInterface {
 public:
  enum EIEAlignmentPartType : int {
    PART_HORIZONTAL = 0,      // CIEHorizontalAlignment
    PART_VERTICAL = 1,        // CIEVerticalAlignment
    PART_CROSS_SECTIONS = 2,  // CIECrossSectionSet
    PART_ROAD_STRINGS = 3     // CIERoadStringSet
  };
  static constexpr int PART_TYPES_COUNT = 4;

  IIEAlignmentPart(const IIEAlignmentPart&) = delete;
  IIEAlignmentPart& operator=(const IIEAlignmentPart&) = delete;
  ~IIEAlignmentPart() override = default;

  void SetStateType(ECurrentState state) override { m_eState = state; }
  ECurrentState GetStateType() const override { return m_eState; }
  virtual EIEAlignmentPartType GetType() const = 0;
  // The point the part starts at; stored, not owned.
  virtual void SetStartPoint(CIEDesignPoint* point) { m_pStartPoint = point; }
  virtual const CIEDesignPoint* GetStartPoint() const { return m_pStartPoint; }
  virtual void SetStaStart(double station) { m_dStaStart = station; }
  virtual double GetStaStart() const { return m_dStaStart; }
  virtual void SetLength(double length) { m_dLength = length; }
  virtual double GetLength() const { return m_dLength; }
  // A part filed in a dictionary tells it of its new name, which the dictionary looks parts up by;
  // a derived class that replaces SetName calls this one.
  void SetName(const CQelString& name) override;
  const CQelString& GetName() const override { return m_strName; }

  QEL_DECLARE_SHARED_ALLOCATION()

 protected:
  IIEAlignmentPart() = default;

 private:
  friend class CIEAlignmentPartsDictionary;

  CIEDesignPoint* m_pStartPoint = nullptr;
  double m_dStaStart = 0.0;
  double m_dLength = 0.0;
  CQelString m_strName;
  ECurrentState m_eState = STATE_ACTIVE;
  // The dictionary that owns the part and its place in that dictionary's list of its type; null
  // and -1 until it is filed.
  CIEAlignmentPartsDictionary* m_pDictionary = nullptr;
  int m_nDictionaryIndex = -1;
};
