// CIERoadString: a named line along a road, given by a station range and an ordered list of
// pairs, each naming one horizontal and one vertical alignment. It owns the pairs, not the
// alignments they point at.
#pragma once

#include "IERoadLists.h"
#include "QelAlloc.h"
#include "qel_text.h"

class CIEHorizontalAlignment;
class CIEVerticalAlignment;

struct TIERoadStringPair {
  TIERoadStringPair(const CIEHorizontalAlignment* horizontal, const CIEVerticalAlignment* vertical)
      : m_pHorizontal(horizontal), m_pVertical(vertical) {}
  TIERoadStringPair(const TIERoadStringPair&) = default;
  TIERoadStringPair& operator=(const TIERoadStringPair&) = default;
  ~TIERoadStringPair() = default;

  // Either may be null; neither is owned.
  const CIEHorizontalAlignment* m_pHorizontal;
  const CIEVerticalAlignment* m_pVertical;

  QEL_DECLARE_SHARED_ALLOCATION()
};

class CIERoadString {
 public:
  CIERoadString() = default;
  CIERoadString(const CIERoadString&) = delete;
  CIERoadString& operator=(const CIERoadString&) = delete;
  // Frees every pair; the alignments are untouched.
  virtual ~CIERoadString() = default;

  virtual void SetName(const CQelString& name) { m_strName = name; }
  virtual const CQelString& GetName() const { return m_strName; }
  virtual void SetStaStart(double station) { m_dStaStart = station; }
  virtual double GetStaStart() const { return m_dStaStart; }
  virtual void SetLength(double length) { m_dLength = length; }
  virtual double GetLength() const { return m_dLength; }

  // Appends and takes the pair; null is ignored.
  void AddRoadStringPair(TIERoadStringPair* pair) {
    if (pair) m_pairs.Add(pair);
  }
  const TIERoadStringPair* GetRoadStringPairAt(int index) const { return m_pairs.GetAt(index); }
  int GetNumberOfRoadStringPairs() const { return m_pairs.GetSize(); }

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  CIEOwnedList<TIERoadStringPair> m_pairs;
  double m_dStaStart = 0.0;
  double m_dLength = 0.0;
  CQelString m_strName;
};
