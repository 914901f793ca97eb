/*
 * Resets alignment-point records and implements a road's part slots, part lookups, station
 * interval and the two record lists. Parts are only pointed at: each type's slot keeps the first
 * part given of that type, while the list keeps every part, duplicates included. Reads from both
 * record lists go through one bounds-checked copy helper.
 */
#include "IEAlignment.h"

#include <cstring>

#include "IERoadStringSet.h"

void TAlignPtInfo::InitStructMembers() {
  for (double& value : m_dValues) value = UNDEFINED;
  m_dValues[3] = 0.0;
  std::memset(m_bytes, 0, sizeof(m_bytes));
  m_strText1.Empty();
  m_strText2.Empty();
}

namespace {
bool IsPartType(int type) { return type >= 0 && type < IIEAlignmentPart::PART_TYPES_COUNT; }

// On a bad index info is left untouched, so callers must check the result before using it.
bool CopyRecordAt(const qel_templ::CQelArray<TAlignPtInfo>& records, int index, TAlignPtInfo& info) {
  if (!records.IsValidIndex(index)) return false;
  info = records[index];
  return true;
}
}  // namespace

void CIEAlignment::SetAlignmentPart(IIEAlignmentPart* part) {
  if (!part) return;
  const int type = part->GetType();
  // A later part of the same type never replaces the slot's first, so GetAlignmentPart keeps
  // returning the first one. A part of a type outside 0 to 3 gets no slot but is still listed.
  if (IsPartType(type) && !m_pParts[type]) m_pParts[type] = part;
  m_parts.Add(part);
}

IIEAlignmentPart* CIEAlignment::GetAlignmentPart(IIEAlignmentPart::EIEAlignmentPartType type) const {
  return IsPartType(type) ? m_pParts[type] : nullptr;
}

bool CIEAlignment::IsAlignPartIncluded(const IIEAlignmentPart* part, bool withRoadStrings) const {
  if (!part) return false;
  // This pass compares pointers, not names, so another part object of the same name does not count
  // here.
  for (const IIEAlignmentPart* held : m_parts)
    if (held == part) return true;
  if (!withRoadStrings) return false;
  // This pass runs only after the direct check failed. Parts that are not road-string sets give
  // null from dynamic_cast and are skipped.
  for (const IIEAlignmentPart* held : m_parts) {
    const auto* strings = dynamic_cast<const CIERoadStringSet*>(held);
    if (strings && strings->IsAlignmentPartUsed(part)) return true;
  }
  return false;
}

bool CIEAlignment::SetStnInterval(double interval) {
  // The negated form also refuses NaN, which fails every comparison, along with 0 and negative
  // values.
  if (!(interval > 0.0)) return false;
  m_dStnInterval = interval;
  return true;
}

bool CIEAlignment::GetStnInterval(double& interval) const {
  // The stored default of 0.0 reads as unset, so a new alignment reports no interval until a valid
  // one is set.
  if (!(m_dStnInterval > 0.0)) return false;
  interval = m_dStnInterval;
  return true;
}

void CIEAlignment::AddAlignPtsInfo(const TAlignPtInfo& info, bool machineControl) {
  (machineControl ? m_mcPointRecords : m_pointRecords).Add(info);
}

bool CIEAlignment::GetAlignPtsInfoAt(int index, TAlignPtInfo& info) const {
  return CopyRecordAt(m_pointRecords, index, info);
}

bool CIEAlignment::GetMCAlignPtsInfoAt(int index, TAlignPtInfo& info) const {
  return CopyRecordAt(m_mcPointRecords, index, info);
}
