#include "IERoadTemplatesDictionary.h"

namespace {
// Each value of the segments of every template, in segment order: one template at a time,
// starting from 0.0. toSequential turns values from the centre line into differences to the
// previous value; otherwise differences become running sums.
void ConvertValues(CIEOrderedMapByName<CIERoadTemplate*>& templates, CIETemplateSegment::ETSDataType index,
                   bool toSequential) {
  for (auto pos = templates.GetStartPosition(); pos;) {
    CIERoadTemplate* roadTemplate = templates.GetNextAssoc(pos);
    if (!roadTemplate) continue;
    double previous = 0.0;
    for (int i = 0; i < roadTemplate->GetNumberOfSegments(); ++i) {
      CIETemplateSegment* segment = roadTemplate->GetSegmentAt(i);
      if (!segment) continue;
      const double value = segment->GetData(index);
      if (toSequential) {
        segment->SetData(index, value - previous);
        previous = value;
      } else {
        previous += value;
        segment->SetData(index, previous);
      }
    }
  }
}
}  // namespace

CIERoadTemplatesDictionary::~CIERoadTemplatesDictionary() {
  for (auto pos = m_templates.GetStartPosition(); pos;) delete m_templates.GetNextAssoc(pos);
  for (CIERoadTemplate* replaced : m_replaced) delete replaced;
}

void CIERoadTemplatesDictionary::AddRoadTemplate(CIERoadTemplate* roadTemplate) {
  if (!roadTemplate) return;
  const CQelString& name = roadTemplate->GetName();
  // A template filed before is filed under its current name; one renamed since leaves its old
  // entry, so that the map never holds one object twice.
  auto filed = m_filedNames.find(roadTemplate);
  if (filed != m_filedNames.end()) {
    if (filed->second == name) return;
    m_templates.RemoveKey(filed->second);
    m_filedNames.erase(filed);
  }
  // A template replaced before and now given again is held by the map only.
  m_replaced.erase(roadTemplate);
  CIERoadTemplate* replaced = nullptr;
  if (m_templates.SetAt(name, roadTemplate, &replaced)) {
    m_filedNames.erase(replaced);
    m_replaced.insert(replaced);
  }
  m_filedNames.emplace(roadTemplate, name);
}

const CIERoadTemplate* CIERoadTemplatesDictionary::FindRoadTemplate(const CQelString& name) const {
  CIERoadTemplate* const* found = m_templates.Find(name);
  return found ? *found : nullptr;
}

CIERoadTemplate* CIERoadTemplatesDictionary::FindRoadTemplate(const CQelString& name) {
  CIERoadTemplate** found = m_templates.Find(name);
  return found ? *found : nullptr;
}

void CIERoadTemplatesDictionary::RemoveRoadTemplate(const CQelString& name) {
  CIERoadTemplate* removed = nullptr;
  if (!m_templates.RemoveKey(name, &removed)) return;
  m_filedNames.erase(removed);
  delete removed;
}

void CIERoadTemplatesDictionary::ConvertOffsetsCentralToSeq(bool offsets, bool heights) {
  if (!offsets && !heights) return;
  m_bCentralOffsetsUsed = false;
  if (offsets) ConvertValues(m_templates, CIETemplateSegment::TS_OFFSET, true);
  if (heights) ConvertValues(m_templates, CIETemplateSegment::TS_HEIGHT, true);
}

void CIERoadTemplatesDictionary::ConvertOffsetsSeqToCentral(bool offsets, bool heights) {
  if (!offsets && !heights) return;
  m_bCentralOffsetsUsed = true;
  if (offsets) ConvertValues(m_templates, CIETemplateSegment::TS_OFFSET, false);
  if (heights) ConvertValues(m_templates, CIETemplateSegment::TS_HEIGHT, false);
}
