/*
 * Owns the datasets and dictionaries of one job and deletes them all on destruction. Dictionaries
 * are made on first request, and attaching one replaces the one held. The current dataset is an
 * index that the non-const getter repairs. The exported-file list is guarded by a mutex. Splitting
 * by codes makes one dataset per used code plus one for uncoded objects, moving objects out of a
 * source that is then deleted, or copying them and leaving the source as it was.
 */
#include "IEData.h"

#include "IEUtils.h"

// One flag for every instance; the import and export jobs read it to report a stop.
std::atomic<bool> CIEData::m_bStopProcess{false};

namespace {
// Takes value into holder, deleting what it held; null keeps what is held.
template <class T>
void Attach(T*& holder, T* value) {
  // Attaching the held pointer again would delete it and keep it dangling, so that case does
  // nothing, as does null.
  if (!value || value == holder) return;
  delete holder;
  holder = value;
}

template <class T>
T* GetOrCreate(T*& holder) {
  // Made on first request and owned by the holder from then on; the destructor deletes it.
  if (!holder) holder = new T();
  return holder;
}

// A new dataset for a split, with the source's extent.
CIEDataset* SplitTarget(const CQelString& name, const CIEDataset& source) {
  // Named after a code or the source, with the source's properties copied; the caller adds the
  // objects.
  auto* target = new CIEDataset(name, 0, false);
  if (!target) return nullptr;
  if (const CIEDatasetProperties* props = source.GetIEDatasetProperties())
    target->SetIEDatasetProperties(new CIEDatasetProperties(*props));
  return target;
}
}  // namespace

CIEData::CIEData(const TIESettings& settings) : m_settings(settings) {}

CIEData::~CIEData() {
  for (CIEDataset* dataset : m_datasets) delete dataset;
  delete m_pDataDictionary;
  delete m_pRoadTemplatesDictionary;
  delete m_pLocalization;
  delete m_pDrawDictionary;
  delete m_pAlignmentPartsDictionary;
}

void CIEData::AddDataset(CIEDataset* dataset) {
  if (dataset) m_datasets.Add(dataset);
}

const CIEDataset* CIEData::GetDatasetAt(int index) const {
  return m_datasets.IsValidIndex(index) ? m_datasets[index] : nullptr;
}

CIEDataset* CIEData::GetDatasetAt(int index) {
  return m_datasets.IsValidIndex(index) ? m_datasets[index] : nullptr;
}

int CIEData::GetNumberOfObjectsInAllDatasets() const {
  int total = 0;
  for (const CIEDataset* dataset : m_datasets)
    if (dataset) total += dataset->GetNumberOfElements(-1, IIEStateInterface::STATE_ANY, false, false);
  return total;
}

void CIEData::SetCurDataset(int index) {
  // An index outside the list leaves the current dataset unchanged.
  if (m_datasets.IsValidIndex(index)) m_nCurDataset = index;
}

// The const getter cannot repair a stale index, so it gives null when the index is out of range or
// the list is empty.
const CIEDataset* CIEData::GetCurDataset() const { return GetDatasetAt(m_nCurDataset); }

CIEDataset* CIEData::GetCurDataset() {
  // A stale index falls back to the first dataset; when there is no dataset at all, one is added
  // so that callers get one to fill.
  if (!m_datasets.IsValidIndex(m_nCurDataset)) {
    m_nCurDataset = 0;
    if (m_datasets.IsEmpty()) AddDataset(new CIEDataset(u"STOPGAP", 0, false));
  }
  return GetDatasetAt(m_nCurDataset);
}

void CIEData::AttachIEDataDictionary(CIEDataDictionary* dict) { Attach(m_pDataDictionary, dict); }

void CIEData::AttachIELayars(CIEDrawDictionary* dict) { Attach(m_pDrawDictionary, dict); }

CIEDataDictionary* CIEData::GetIEDataDictionary() { return GetOrCreate(m_pDataDictionary); }

CIEDrawDictionary* CIEData::GetIEDrawDictionary() { return GetOrCreate(m_pDrawDictionary); }

bool CIEData::AddCodeToIEDataDictionary(CIECodeDescription* desc) {
  if (!desc) return false;
  CIEDataDictionary* dict = GetIEDataDictionary();
  // Codes are keyed by name: a description whose name is already present is refused and not taken.
  if (!dict || dict->FindCodeDiscription(desc->GetName())) return false;
  dict->AddCodeDescription(desc);
  return true;
}

void CIEData::AttachIERoadTemplatesDictionary(CIERoadTemplatesDictionary* dict) {
  Attach(m_pRoadTemplatesDictionary, dict);
}

void CIEData::AttachIEAlignmentPartsDictionary(CIEAlignmentPartsDictionary* dict) {
  Attach(m_pAlignmentPartsDictionary, dict);
}

void CIEData::AttachIELocalization(CIELocalization* localization) { Attach(m_pLocalization, localization); }

CIEAlignmentPartsDictionary* CIEData::GetIEAlignmentPartsDictionary() {
  return GetOrCreate(m_pAlignmentPartsDictionary);
}

bool CIEData::AddIERoadTemplateToDictionary(CIERoadTemplate* roadTemplate) {
  if (!roadTemplate) return false;
  if (!m_pRoadTemplatesDictionary) m_pRoadTemplatesDictionary = new CIERoadTemplatesDictionary(false, false);
  // A template whose name is already held is refused and not taken.
  if (!m_pRoadTemplatesDictionary || m_pRoadTemplatesDictionary->FindRoadTemplate(roadTemplate->GetName()))
    return false;
  m_pRoadTemplatesDictionary->AddRoadTemplate(roadTemplate);
  return true;
}

bool CIEData::AddIEAlignmentPartToDictionary(IIEAlignmentPart* part) {
  if (!part) return false;
  CIEAlignmentPartsDictionary* dict = GetIEAlignmentPartsDictionary();
  // A part of the same type and name already held is refused; otherwise the dictionary's own add
  // decides.
  if (!dict || dict->FindAlignmentPart(part->GetType(), part->GetName())) return false;
  return dict->AddAlignmentPart(part);
}

void CIEData::AddFileNameToExported(const CQelString& name) {
  std::lock_guard<std::mutex> guard(m_exportedLock);
  // Read and written only under the lock; a name already listed is kept once.
  if (!IEUtils::IsStringInStringArray(m_exportedFileNames, name)) m_exportedFileNames.Add(name);
}

void CIEData::ClearExportedFileNames() {
  std::lock_guard<std::mutex> guard(m_exportedLock);
  m_exportedFileNames.RemoveAll();
}

qel_templ::CQelArray<CQelString> CIEData::CopyExportedFileNames() const {
  std::lock_guard<std::mutex> guard(m_exportedLock);
  // Returned by value, so the caller gets a copy taken under the lock.
  return m_exportedFileNames;
}

bool CIEData::SplitDatasetsByCodes(bool allowed) {
  // Nothing is split unless allowed, there is a dataset and the settings ask for points, lines,
  // areas or point lists; false means the datasets are as they were.
  if (!allowed || m_datasets.IsEmpty()) return false;
  if (!m_settings.HasDataType(POINTS) && !m_settings.HasDataType(LINES) && !m_settings.HasDataType(AREAS) &&
      !m_settings.HasDataType(POINT_LISTS))
    return false;
  // The loop walks a copy because splitting appends new datasets to m_datasets and removes the
  // sources from it.
  const qel_templ::CQelArray<CIEDataset*> sources(m_datasets);
  for (CIEDataset* dataset : sources) {
    if (!dataset || !dataset->IsCodesExist() ||
        dataset->GetNumberOfElements(-1, IIEStateInterface::STATE_ANY, false, false) == 0)
      continue;
    // Passing the source as consumed moves its objects out; the result, when there is one, holds
    // the uncoded objects.
    CIEDataset* uncoded = SplitDataset(*dataset, dataset);
    if (dataset->HasHoldingsBesideObjects()) {
      // Holdings other than objects need a dataset under the source's name; one is made here when
      // there were no uncoded objects.
      if (!uncoded && (uncoded = SplitTarget(dataset->GetName(), *dataset)) != nullptr) AddDataset(uncoded);
      // Without memory for a dataset to take them, the source stays in the list with them.
      if (!uncoded) continue;
      dataset->MoveHoldingsBesideObjectsTo(*uncoded);
    }
    // The source leaves the list by pointer and is then deleted, its contents moved elsewhere.
    for (int i = 0; i < m_datasets.GetSize(); ++i) {
      if (m_datasets[i] == dataset) {
        m_datasets.RemoveAt(i);
        break;
      }
    }
    delete dataset;
  }
  return true;
}

void CIEData::SplitDatasetByCodes(const CIEDataset* dataset) {
  if (dataset) SplitDataset(*dataset, nullptr);
}

CIEDataset* CIEData::SplitDataset(const CIEDataset& dataset, CIEDataset* consumed) {
  if (CIEDataDictionary* dict = m_pDataDictionary) {
    dict->Reset();
    while (const CIECodeDescription* desc = dict->GetNextCodeDescription()) {
      // Only codes the dataset uses get a dataset. Example: codes A and B used in "Survey" give
      // datasets "A" and "B", plus "Survey" again for uncoded objects.
      if (!dataset.IsCodeDefinitionUsed(desc)) continue;
      CIEDataset* target = SplitTarget(desc->GetName(), dataset);
      if (!target) continue;
      // The dictionary holds each name once: an object with one code is wanted by this pass alone.
      if (consumed)
        consumed->MoveIEObjectsWithTheCodeToTheNewDataset(target, desc->GetName());
      else
        dataset.CopyIEObjectsWithTheCodeToTheNewDataset(target, desc->GetName());
      AddDataset(target);
    }
  }
  // Null when there are no uncoded objects; SplitDatasetsByCodes then makes its own dataset for
  // the other holdings.
  if (!dataset.IsObjectWithoutCodes()) return nullptr;
  CIEDataset* target = SplitTarget(dataset.GetName(), dataset);
  if (!target) return nullptr;
  if (consumed) {
    consumed->MoveIEObjectsWithoutCodesToTheNewDataset(target);
  } else {
    // The copying path clones each object that has no codes; the source keeps all of its objects.
    const int entries = dataset.GetNumberOfElements(-1, IIEStateInterface::STATE_ANY, false, false);
    for (int i = 0; i < entries; ++i) {
      const CIEObject* object = dataset.GetObjectAt(i);
      if (object && object->GetNumberOfCodes() == 0) target->Add(object->clone());
    }
  }
  AddDataset(target);
  return target;
}
