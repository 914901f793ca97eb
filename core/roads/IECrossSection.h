// CIECrossSection: the road at one station: the road templates that apply there (pointers into
// the road-templates dictionary, not owned), the level of the centre line for each vertical
// alignment it is used with (keyed by the alignment object, not its name) and a turn flag.
#pragma once

#include <map>

#include "QelAlloc.h"
#include "qel_templ.h"
#include "qel_text.h"

class CIERoadTemplate;
class CIEVerticalAlignment;

class CIECrossSection {
 public:
  // The template list starts with roadTemplate, even when it is null.
  explicit CIECrossSection(const CIERoadTemplate* roadTemplate);
  // Copies share the templates, which stay the dictionary's.
  CIECrossSection(const CIECrossSection&) = default;
  CIECrossSection& operator=(const CIECrossSection&) = default;
  // Releases the list and the map only.
  virtual ~CIECrossSection() = default;

  virtual void SetSta(double station) { m_dStation = station; }
  virtual double GetSta() const { return m_dStation; }
  // Stores the level for that vertical alignment (null is a key like any other), replacing the
  // value stored for the same object before.
  virtual void SetLevelAtCL(double level, const CIEVerticalAlignment* vertical) {
    m_levels[vertical] = level;
  }
  // 0.0 when no level is stored for that object.
  virtual double GetLevelAtCL(const CIEVerticalAlignment* vertical) const;
  virtual void SetTurn(bool turn) { m_bTurn = turn; }
  virtual bool GetTurn() const { return m_bTurn; }

  // Appends the pointer (no check for duplicates); null is ignored.
  void AddRoadTemplate(const CIERoadTemplate* roadTemplate);
  const CIERoadTemplate* GetRoadTemplateAt(int index) const {
    return m_templates.IsValidIndex(index) ? m_templates[index] : nullptr;
  }
  int GetNumberOfRoadTemplates() const { return m_templates.GetSize(); }
  // The first non-null template of that name, or null.
  const CIERoadTemplate* FindRoadTemplate(const CQelString& name) const;
  // Takes the first non-null template of that name out of the list (it is not deleted); false
  // when there is none.
  bool RemoveRoadTemplate(const CQelString& name);
  // Takes over the other's levels, station, non-null templates and turn flag; null is ignored.
  void CopyData(const CIECrossSection* other);

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  int IndexOfTemplate(const CQelString& name) const;

  qel_templ::CQelArray<const CIERoadTemplate*> m_templates;
  std::map<const CIEVerticalAlignment*, double> m_levels;
  double m_dStation = 0.0;
  bool m_bTurn = true;
};
