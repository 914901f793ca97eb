/*
 * Keeps the raw records in one array in insertion order, the digital-level runs in a name-keyed
 * map and the antenna settings in one pointer, and the destructor deletes them all. FindRawData
 * walks the array newest first. AddVAToBKBRecords pairs each record with the one after it.
 * GetRawTime folds the times into one span per record kind and then merges the spans.
 */
#include "IERawData.h"

#include <climits>

#include "IETSRawDataSightInterface.h"
#include "IETSRawStn.h"
#include "IEUtilsNumeric.h"
#include "detail/IERecordsDetail.h"
#include "qel_formats.h"

namespace {

typedef IIERawDataInterface::ERawDataType ERawDataType;

// True when the record kind and the query kind are each wanted or RAW_DATA_ANY. With wanted GPS,
// an ANY record matches a GPS query and a GPS record matches an ANY query, but a TS record never
// matches.
bool MatchesKind(ERawDataType record, ERawDataType query, ERawDataType wanted) {
  return (record == wanted || record == IIERawDataInterface::RAW_DATA_ANY) &&
         (query == wanted || query == IIERawDataInterface::RAW_DATA_ANY);
}

// An active fore sight or side shot.
bool IsActiveShot(const IIERawDataInterface& record) {
  // dynamic_cast gives null for records without the sight interface, so those never count as
  // active shots.
  const auto* sight = dynamic_cast<const CIETSRawDataSightInterface*>(&record);
  return sight && (sight->GetType() == TS_RAW_FS || sight->GetType() == TS_RAW_SS) &&
         sight->GetStateType() == IIEStateInterface::STATE_ACTIVE;
}

// The record as a total-station record of class TS, or null.
template <class TS, class Record>
TS* AsTS(Record* record) {
  // The kind is checked before the cast, so only total-station records are cast; a null record
  // gives null.
  return record && record->GetRawDataType() == IIERawDataInterface::RAW_DATA_TS ? dynamic_cast<TS*>(record)
                                                                                : nullptr;
}

// First and latest time of one kind of record, compared as unsigned seconds.
struct TTimeSpan {
  unsigned long long first = 0;
  unsigned long long latest = 0;

  void Add(const CTime& time) {
    const auto t = static_cast<unsigned long long>(time.GetTime());
    // 0 means unset, so the first time added sets first. first is therefore the earliest-added
    // time, not the smallest: adding 200 then 100 gives first 200 and latest 200.
    if (first == 0) first = t;
    if (t > latest) latest = t;
  }
};

}  // namespace

CIERawData::~CIERawData() {
  for (IIERawDataInterface* record : m_records) delete record;
  delete m_pAntennaSettings;
  for (auto pos = m_runs.GetStartPosition(); pos;) delete m_runs.GetNextAssoc(pos);
}

void CIERawData::AddRawData(IIERawDataInterface* record) {
  if (record) m_records.Add(record);
}

IIERawDataInterface* CIERawData::FindRawData(IIERawDataInterface::ERawDataType kind, const CQelString& name,
                                             bool onlyActive, bool lastOnly) const {
  // Newest first, so the latest of several records with one name wins.
  for (int i = m_records.GetSize() - 1; i >= 0; --i) {
    IIERawDataInterface* record = m_records[i];
    if (record && record->GetName() == name) {
      const ERawDataType type = record->GetRawDataType();
      if (MatchesKind(type, kind, IIERawDataInterface::RAW_DATA_GPS) ||
          MatchesKind(type, kind, IIERawDataInterface::RAW_DATA_DL))
        return record;
      // The total-station match alone honours onlyActive.
      if (type == IIERawDataInterface::RAW_DATA_TS &&
          (kind == IIERawDataInterface::RAW_DATA_TS || kind == IIERawDataInterface::RAW_DATA_ANY) &&
          (!onlyActive || IsActiveShot(*record)))
        return record;
    }
    // This stops after the last record whether or not its name matched.
    if (lastOnly) break;
  }
  return nullptr;
}

int CIERawData::GetMaxNumericRawDataName() const {
  int largest = 0;
  for (const IIERawDataInterface* record : m_records) {
    if (!record || !IEUtils::IsValidInteger(record->GetName())) continue;
    const long value = qel_formats::WideToLong(record->GetName());
    // A value above INT_MAX counts as INT_MAX; negative values never pass the starting 0.
    if (value > largest) largest = value > INT_MAX ? INT_MAX : static_cast<int>(value);
  }
  return largest;
}

void CIERawData::AddVAToBKBRecords() {
  // i + 1 < size leaves the final record unpaired; with 0 or 1 records the loop does not run.
  for (int i = 0; i + 1 < m_records.GetSize(); ++i) {
    auto* bkb = AsTS<IIETSRawDataInterface>(m_records[i]);
    const auto* bs = AsTS<const IIETSRawDataInterface>(m_records[i + 1]);
    if (!bkb || !bs || bkb->GetType() != TS_RAW_BKB || bs->GetType() != TS_RAW_BS) continue;
    if (!bkb->GetTSRawData() || !bs->GetTSRawData()) continue;
    // In a copy of the bearing data, RAW_VALUE_3 takes the back sight's RAW_VALUE_2, and every
    // other value stays the bearing's.
    CIETSRawData fixed(*bkb->GetTSRawData());
    fixed.SetTSRawData(CIETSRawData::RAW_VALUE_3,
                       bs->GetTSRawData()->GetTSRawData(CIETSRawData::RAW_VALUE_2));
    bkb->SetTSRawData(&fixed);
  }
}

bool CIERawData::GetRawTime(CTime& start, CTime& end) const {
  TTimeSpan spans[3];
  for (const IIERawDataInterface* record : m_records) {
    if (!record) continue;
    const int kind = record->GetRawDataType();
    // RAW_DATA_ANY (4) and any other kind outside TS..DL is skipped, which also keeps the index
    // inside spans[3].
    if (kind < IIERawDataInterface::RAW_DATA_TS || kind > IIERawDataInterface::RAW_DATA_DL) continue;
    spans[kind].Add(record->GetTime());
    const auto* station = AsTS<const CIETSRawStn>(record);
    if (!station) continue;
    for (int r = 0; r < station->GetNumberOfTSRawResections(); ++r) {
      const CIETSRawResection* resection = station->GetTSRawResectionAt(r);
      // Resection shots count as total-station times.
      for (int s = 0; s < resection->GetNumberOfTSResShots(); ++s)
        spans[IIERawDataInterface::RAW_DATA_TS].Add(resection->GetTSResShotAt(s)->GetTime());
    }
  }
  unsigned long long first = 0, latest = 0;
  for (const TTimeSpan& span : spans) {
    // A span whose first is 0 stays out of the minimum. TS first 300, GPS first 0 and DL first 150
    // give 150.
    if (span.first != 0 && (first == 0 || span.first < first)) first = span.first;
    if (span.latest > latest) latest = span.latest;
  }
  start = CTime(static_cast<time_t>(first));
  end = CTime(static_cast<time_t>(latest));
  // start and end are assigned even on false, then from 0.
  return first != 0;
}

void CIERawData::SetAntennaSettings(TGPSAntennaSettings* settings) {
  IERecordsDetail::ReplaceOwned(m_pAntennaSettings, settings);
}

void CIERawData::AddDLRun(TIEDLRun* run) {
  if (!run) return;
  TIEDLRun* replaced = nullptr;
  // When SetAt hands back a run held under that name, it is deleted unless it is the very run just
  // stored.
  if (m_runs.SetAt(run->runName, run, &replaced) && replaced != run) delete replaced;
}

TIEDLRun* CIERawData::FindDLRun(const CQelString& name) const {
  // Find yields a pointer to the stored value, or null when the name is absent.
  TIEDLRun* const* run = m_runs.Find(name);
  return run ? *run : nullptr;
}
