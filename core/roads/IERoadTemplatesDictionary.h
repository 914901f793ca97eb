// CIERoadTemplatesDictionary: the road templates of a job by name, in name order, and the
// conversion of all of them between offsets from the centre line (central) and offsets from the
// previous segment (sequential). It owns its templates.
#pragma once

#include <map>
#include <set>

#include "IEOrderedMapByName.h"
#include "IERoadTemplate.h"
#include "QelAlloc.h"
#include "qel_templ.h"
#include "qel_text.h"

class CIERoadTemplatesDictionary {
 public:
  CIERoadTemplatesDictionary(bool centralOffsetsUsed, bool absHeightsUsed)
      : m_bCentralOffsetsUsed(centralOffsetsUsed), m_bAbsHeightsUsed(absHeightsUsed) {}
  CIERoadTemplatesDictionary(const CIERoadTemplatesDictionary&) = delete;
  CIERoadTemplatesDictionary& operator=(const CIERoadTemplatesDictionary&) = delete;
  // Deletes every template, also those replaced under their name.
  virtual ~CIERoadTemplatesDictionary();

  bool AreCentralOffsetsUsed() const { return m_bCentralOffsetsUsed; }
  bool AreAbsHeightsUsed() const { return m_bAbsHeightsUsed; }

  // Stores and takes the template under its current name; null is ignored. A template held under
  // that name before leaves the map but stays alive until the dictionary is destroyed, since
  // cross sections may still point at it.
  void AddRoadTemplate(CIERoadTemplate* roadTemplate);
  const CIERoadTemplate* FindRoadTemplate(const CQelString& name) const;
  CIERoadTemplate* FindRoadTemplate(const CQelString& name);
  // Removes the template of that name from the map and deletes it.
  void RemoveRoadTemplate(const CQelString& name);
  int GetNumberOfRoadTemplates() const { return m_templates.GetCount(); }

  // Iteration in name order: null when the dictionary is empty and after the last template.
  qel_templ::QelTemplPosition GetStartPosition() const { return m_templates.GetStartPosition(); }
  const CIERoadTemplate* GetNextRoadTemplate(qel_templ::QelTemplPosition& pos) const {
    return m_templates.GetNextAssoc(pos);
  }
  CIERoadTemplate* GetNextRoadTemplate(qel_templ::QelTemplPosition& pos) {
    return m_templates.GetNextAssoc(pos);
  }

  // Both do nothing when both flags are false; neither changes the absolute-heights flag.
  void ConvertOffsetsCentralToSeq(bool offsets, bool heights);
  void ConvertOffsetsSeqToCentral(bool offsets, bool heights);

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  CIEOrderedMapByName<CIERoadTemplate*> m_templates;
  bool m_bCentralOffsetsUsed;
  bool m_bAbsHeightsUsed;
  // The name each template of the map is filed under, which differs from its name once it is
  // renamed: filing one again finds its old entry without walking the map.
  std::map<const CIERoadTemplate*, CQelString> m_filedNames;
  // Templates replaced under their name, kept for the cross sections that point at them.
  std::set<CIERoadTemplate*> m_replaced;
};
