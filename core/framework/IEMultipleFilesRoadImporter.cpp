#include "IEMultipleFilesRoadImporter.h"

#include "FileFuncs.h"
#include "IEAlignment.h"
#include "IEAlignmentPartsDictionary.h"
#include "IEData.h"
#include "IEDataset.h"

const IIEMultipleFilesRoadImporter::TRoadFile IIEMultipleFilesRoadImporter::kRoadFiles[3] = {
    {H_ALIGNMENTS, &IIEMultipleFilesRoadImporter::m_HALFile, &IIEMultipleFilesRoadImporter::GetHALExtension,
     &IIEMultipleFilesRoadImporter::ReadHAL},
    {V_ALIGNMENTS, &IIEMultipleFilesRoadImporter::m_VALFile, &IIEMultipleFilesRoadImporter::GetVALExtension,
     &IIEMultipleFilesRoadImporter::ReadVAL},
    {X_SECTIONS, &IIEMultipleFilesRoadImporter::m_XSectFile, &IIEMultipleFilesRoadImporter::GetXSectExtension,
     &IIEMultipleFilesRoadImporter::ReadXSect}};

IIEMultipleFilesRoadImporter::IIEMultipleFilesRoadImporter(CIEData* data, const CQelString& fileName,
                                                           const CIEFormat* format)
    : CImporterImpl(data, fileName, format) {}

IIEMultipleFilesRoadImporter::~IIEMultipleFilesRoadImporter() = default;

EIEResult IIEMultipleFilesRoadImporter::Import() const {
  // The job operation is const in the interface, but reading moves the importer's files; every
  // importer is a heap object created by its entry point, never a const one.
  auto* self = const_cast<IIEMultipleFilesRoadImporter*>(this);
  if (!m_pData) return IE_RESULT_FAILED;
  if (!self->OpenFiles()) return IE_RESULT_CANNOT_OPEN;
  const EIEResult result = self->ReadFile();
  self->CloseFiles();
  return CIEData::m_bStopProcess.load() ? IE_RESULT_STOPPED : result;
}

bool IIEMultipleFilesRoadImporter::OpenFiles() {
  const TIESettings& settings = m_pData->GetSettings();
  const bool road = settings.HasDataType(ROADS);
  // Only a dot in the last component starts an extension: "a.b/road" has none.
  const CQelString base = FileFuncs::ExtractPathNameWithoutExtFromPathName(m_strFileName);
  bool opened = false;
  for (const TRoadFile& roadFile : kRoadFiles) {
    if (!road && !settings.HasDataType(roadFile.type)) continue;
    const CQelString path = road ? base + (this->*roadFile.extension)() : m_strFileName;
    if ((this->*roadFile.file).Open(path, CFile::modeRead | CFile::shareDenyWrite)) opened = true;
  }
  return opened;
}

EIEResult IIEMultipleFilesRoadImporter::ReadFile() {
  CIEAlignmentPartsDictionary* parts = m_pData->GetIEAlignmentPartsDictionary();
  if (!parts) return IE_RESULT_OUT_OF_MEMORY;
  const TIESettings& settings = m_pData->GetSettings();
  const bool asRoad = settings.HasDataType(ROADS);
  CIEAlignment* road = nullptr;
  bool ok = true;
  for (const TRoadFile& roadFile : kRoadFiles) {
    if (!asRoad && !settings.HasDataType(roadFile.type)) continue;
    if (!ok) break;
    // Each reader starts from null, so that a part one reader made is never filed twice.
    IIEAlignmentPart* part = nullptr;
    ok = (this->*roadFile.read)(part);
    if (!ok) {
      delete part;
      break;
    }
    // A part the dictionary does not take (of no known type, or one it holds already) is not the
    // importer's to delete nor the road's to use.
    if (!part || !parts->AddAlignmentPart(part) || !asRoad) continue;
    if (!road) {
      road = new CIEAlignment;
      if (!road) return IE_RESULT_OUT_OF_MEMORY;
      road->SetName(part->GetName());
      if (roadFile.type == H_ALIGNMENTS) road->SetStaStart(part->GetStaStart());
    }
    road->SetAlignmentPart(part);
  }
  if (!ok) {
    delete road;
    return IE_RESULT_BAD_FILE;
  }
  if (road) {
    CIEDataset* dataset = m_pData->GetCurDataset();
    if (!dataset) {
      delete road;
      return IE_RESULT_OUT_OF_MEMORY;
    }
    dataset->Add(road);
  }
  return IE_RESULT_OK;
}

void IIEMultipleFilesRoadImporter::CloseFiles() {
  m_HALFile.Close();
  m_VALFile.Close();
  m_XSectFile.Close();
}
