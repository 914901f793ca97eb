/*
 * Ownership, copying and solution-type texts for a GPS position. The position owns four coordinate
 * sets and a base station: each setter replaces the one held, the destructor deletes all five, and
 * copyCommonData gives a target its own copy of each. The two text conversions share one table of
 * named solution types, read in order.
 */
#include "IEGPSPosition.h"

#include "detail/IERecordsDetail.h"

namespace {

// Each named solution type with its text. Both conversions below walk this table, so a value or
// text missing from it falls to USER_INPUT.
const struct {
  CIEGPSPosition::ESolutionType type;
  const char16_t* text;
} kSolutionTexts[] = {
    {CIEGPSPosition::NO_SOLUTION, u"NO_SOLUTION"},
    {CIEGPSPosition::STANDALONE, u"STANDALONE"},
    {CIEGPSPosition::CODE_DIFF, u"CODE_DIFF"},
    {CIEGPSPosition::PHASE_DIFF_FLOAT, u"PHASE_DIFF_FLOAT"},
    {CIEGPSPosition::PHASE_DIFF_FIXED, u"PHASE_DIFF_FIXED"},
    {CIEGPSPosition::SWING_FIXED, u"SWING_FIXED"},
    {CIEGPSPosition::PHASE_DIFF_FLOAT_PZGPS, u"PHASE_DIFF_FLOAT_PZGPS"},
    {CIEGPSPosition::PHASE_DIFF_FIXED_PZGPS, u"PHASE_DIFF_FIXED_PZGPS"},
    {CIEGPSPosition::USER_INPUT, u"USER_INPUT"},
};

}  // namespace

CIEGPSPosition::~CIEGPSPosition() {
  delete m_pPlaneStation;
  delete m_pXYZ;
  delete m_pWA;
  delete m_pDXYZ;
  delete m_pBaseStation;
}

void CIEGPSPosition::SetPlaneStation(CIEStation* station) {
  IERecordsDetail::ReplaceOwned(m_pPlaneStation, station);
}

void CIEGPSPosition::SetXYZCoords(CIEPosition3D* coords) { IERecordsDetail::ReplaceOwned(m_pXYZ, coords); }

void CIEGPSPosition::SetWACoords(CIEPosition3D* coords) { IERecordsDetail::ReplaceOwned(m_pWA, coords); }

void CIEGPSPosition::SetDXYZ(CIEPosition3D* coords) { IERecordsDetail::ReplaceOwned(m_pDXYZ, coords); }

void CIEGPSPosition::SetBaseStation(CIEGPSBaseStation* base) {
  IERecordsDetail::ReplaceOwned(m_pBaseStation, base);
}

CQelString CIEGPSPosition::GetSolutionTypeAsString() const {
  for (const auto& entry : kSolutionTexts)
    if (entry.type == m_eSolutionType) return entry.text;
  // Reached for any value not in the table, for example 5, which has no name.
  return u"USER_INPUT";
}

CIEGPSPosition::ESolutionType CIEGPSPosition::SolutionTypeFromText(const CQelString& text) {
  for (const auto& entry : kSolutionTexts)
    if (text == entry.text) return entry.type;
  // For example "FIXED" or an empty text gives USER_INPUT.
  return USER_INPUT;
}

CIEGPSPosition* CIEGPSPosition::clone() const {
  auto* copy = new CIEGPSPosition();
  // The empty position is filled through the virtual copy, so every level of the hierarchy copies
  // its own part.
  if (copy) copyCommonData(copy);
  return copy;
}

void CIEGPSPosition::copyCommonData(CIEObject* target) const {
  if (!target || target == this) return;
  IIEGPSRawDataInterface::copyCommonData(target);
  auto* position = dynamic_cast<CIEGPSPosition*>(target);
  if (!position) return;
  // The raw-data type is copied too, so an importer's mark survives the clone.
  position->m_eRawDataType = m_eRawDataType;
  position->m_cv = m_cv;
  position->m_cvNEU = m_cvNEU;
  position->m_dop = m_dop;
  position->m_eSolutionType = m_eSolutionType;
  position->m_nGlonassSats = m_nGlonassSats;
  position->m_nGpsSats = m_nGpsSats;
  position->m_dAntennaHeight = m_dAntennaHeight;
  position->m_strAntennaType = m_strAntennaType;
  position->m_nEpochs = m_nEpochs;
  position->m_nObsDuration = m_nObsDuration;
  // Each copy is taken over by the target's setter, which deletes whatever the target held before.
  position->SetPlaneStation(IERecordsDetail::CopyOf(m_pPlaneStation));
  position->SetXYZCoords(IERecordsDetail::CopyOf(m_pXYZ));
  position->SetWACoords(IERecordsDetail::CopyOf(m_pWA));
  // The base station is cloned through its own copy chain, so the target owns a separate base.
  position->SetBaseStation(m_pBaseStation ? m_pBaseStation->clone() : nullptr);
  position->SetDXYZ(IERecordsDetail::CopyOf(m_pDXYZ));
}
