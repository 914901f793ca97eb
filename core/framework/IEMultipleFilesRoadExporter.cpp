#include "IEMultipleFilesRoadExporter.h"

#include "IEAlignment.h"
#include "IEAlignmentPartsDictionary.h"
#include "IECrossSectionSet.h"
#include "IEData.h"
#include "IEDataset.h"
#include "IEHorizontalAlignment.h"
#include "IEUtils.h"
#include "IEVerticalAlignment.h"
#include "SystemPath.h"

namespace {

// The part types that are exported alone, in the order a job that asks for several falls
// through them.
const struct {
  EIEDataType dataType;
  IIEAlignmentPart::EIEAlignmentPartType partType;
} kPartTypes[] = {{H_ALIGNMENTS, IIEAlignmentPart::PART_HORIZONTAL},
                  {V_ALIGNMENTS, IIEAlignmentPart::PART_VERTICAL},
                  {X_SECTIONS, IIEAlignmentPart::PART_CROSS_SECTIONS}};

const char16_t* PartKind(const IIEAlignmentPart& part) {
  switch (part.GetType()) {
    case IIEAlignmentPart::PART_HORIZONTAL:
      return u"horizontal alignment";
    case IIEAlignmentPart::PART_VERTICAL:
      return u"vertical alignment";
    case IIEAlignmentPart::PART_CROSS_SECTIONS:
      return u"cross sections";
    default:
      return u"road strings";
  }
}

// A name that can stand as a file name inside the export folder: not empty, and with no folder
// separator or other character a file name cannot hold, so that no file lands outside the folder.
bool IsFileName(const CQelString& name) { return !name.IsEmpty() && IEUtils::IsValidFileName(name); }

}  // namespace

IIEMultipleFilesRoadExporter::IIEMultipleFilesRoadExporter(CIEData* data, const CQelString& fileName,
                                                           const CIEFormat* format)
    : CExporterImpl(data, fileName, format) {
  m_nCurrentStep = -1;
}

IIEMultipleFilesRoadExporter::~IIEMultipleFilesRoadExporter() { CloseFiles(); }

const CIEDataset* IIEMultipleFilesRoadExporter::CurrentDataset() const {
  return m_pData ? static_cast<const CIEData*>(m_pData)->GetCurDataset() : nullptr;
}

CIEAlignmentPartsDictionary* IIEMultipleFilesRoadExporter::Parts() const {
  if (!m_pData || !static_cast<const CIEData*>(m_pData)->GetIEAlignmentPartsDictionary()) return nullptr;
  return m_pData->GetIEAlignmentPartsDictionary();
}

int IIEMultipleFilesRoadExporter::PartTypeWrittenAlone(const TIESettings& settings) {
  if (settings.HasDataType(ROADS)) return -1;
  for (const auto& type : kPartTypes)
    if (settings.HasDataType(type.dataType)) return type.partType;
  return -1;
}

int IIEMultipleFilesRoadExporter::GetNumberOfSteps() {
  if (!m_pData) return 1;
  const TIESettings& settings = m_pData->GetSettings();
  if (settings.HasDataType(ROADS)) {
    const CIEDataset* dataset = CurrentDataset();
    return (dataset ? dataset->GetNumberOfAlignments(IIEStateInterface::STATE_ANY) : 0) + 1;
  }
  const int partType = PartTypeWrittenAlone(settings);
  const CIEAlignmentPartsDictionary* parts = Parts();
  if (partType < 0) return 1;
  return (parts ? parts->GetNumberOfElements(static_cast<IIEAlignmentPart::EIEAlignmentPartType>(partType))
                : 0) +
         1;
}

bool IIEMultipleFilesRoadExporter::SingleStep() {
  const int step = ++m_nCurrentStep;
  if (!m_pData) return false;
  const TIESettings& settings = m_pData->GetSettings();
  bool writing = false;
  bool written = false;
  const CIEDataset* dataset = CurrentDataset();
  if (settings.HasDataType(ROADS) && dataset &&
      step < dataset->GetNumberOfAlignments(IIEStateInterface::STATE_ANY)) {
    writing = true;
    written = ExportAlignment(step);
  } else if (CIEAlignmentPartsDictionary* parts = Parts()) {
    for (const auto& type : kPartTypes) {
      if (!settings.HasDataType(type.dataType) || step >= parts->GetNumberOfElements(type.partType)) continue;
      writing = true;
      IIEAlignmentPart* part = parts->GetAlignmentPartAt(type.partType, step);
      written = !part || WriteRoadPart(part, nullptr);
      break;
    }
  }
  CloseFiles();
  if (writing && !written) {
    // The step ends the export, so what it did not write, and what follows, is missing: that is
    // no success, whatever the writers stored.
    if (m_eResult > 0) m_eResult = IE_RESULT_FAILED;
    const int more = GetNumberOfSteps() - 2 - step;
    if (more > 0) {
      CQelString text;
      text.Format(u"the export ended there: %d more not written", more);
      Warn(text);
    }
  }
  return writing && written;
}

bool IIEMultipleFilesRoadExporter::ExportAlignment(int index) {
  const CIEDataset* dataset = CurrentDataset();
  const CIEAlignment* road = dataset ? dataset->GetAlignmentAt(index) : nullptr;
  if (!road) return true;
  m_strAlignmentName = road->GetName();
  // A road whose name cannot be a file name is skipped, as the multi-file export skips such a
  // dataset, and the export goes on with the next one.
  if (!m_strAlignmentName.IsEmpty() && !IsFileName(m_strAlignmentName)) {
    if (m_eResult == IE_RESULT_OK) m_eResult = IE_RESULT_INVALID_NAMES;
    Warn(CQelString(u"road '") + m_strAlignmentName + u"' not written: the name cannot be a file name");
    return true;
  }
  IIEAlignmentPart* horizontal = road->GetAlignmentPart(IIEAlignmentPart::PART_HORIZONTAL);
  IIEAlignmentPart* vertical = road->GetAlignmentPart(IIEAlignmentPart::PART_VERTICAL);
  IIEAlignmentPart* crossSections = road->GetAlignmentPart(IIEAlignmentPart::PART_CROSS_SECTIONS);
  if (!horizontal && !vertical && !crossSections) {
    Warn(CQelString(u"road '") + m_strAlignmentName +
         u"' not written: it has no horizontal or vertical alignment and no cross sections");
    return false;
  }
  // Every part is written whatever the writers before it answered.
  bool written = false;
  if (horizontal && WriteRoadPart(horizontal, nullptr)) written = true;
  if (vertical && WriteRoadPart(vertical, nullptr)) written = true;
  if (crossSections && WriteRoadPart(crossSections, vertical)) written = true;
  return written;
}

bool IIEMultipleFilesRoadExporter::WriteRoadPart(IIEAlignmentPart* part, IIEAlignmentPart* vertical) {
  CIEJobWarnings& warnings = m_pData->GetJobWarnings();
  const int warned = warnings.GetCount();
  bool written = false;
  FILE* const* output = nullptr;
  switch (part->GetType()) {
    case IIEAlignmentPart::PART_HORIZONTAL:
      written = ExportHAL(part);
      output = &m_pHALFile;
      break;
    case IIEAlignmentPart::PART_VERTICAL:
      written = ExportVAL(part);
      output = &m_pVALFile;
      break;
    case IIEAlignmentPart::PART_CROSS_SECTIONS:
      written = ExportXSect(part, vertical);
      output = &m_pXSectFile;
      break;
    default:
      return false;
  }
  if (written) return true;
  const bool opened = *output != nullptr;
  // A writer that failed with its output open failed to write: that is an error of the export,
  // also when other parts of the road were written.
  if (opened && m_eResult > 0) m_eResult = IE_RESULT_FAILED;
  // Opening the output names its own failures; anything else is named here.
  if (warnings.GetCount() == warned) {
    CQelString text(PartKind(*part));
    text += CQelString(u" '") + part->GetName() + u"'";
    if (!m_strAlignmentName.IsEmpty()) text += CQelString(u" of road '") + m_strAlignmentName + u"'";
    Warn(text +
         (opened ? u" not written: writing it failed" : u" not written: it holds nothing the format writes"));
  }
  return false;
}

bool IIEMultipleFilesRoadExporter::OpenHALFile(const CIEHorizontalAlignment* part,
                                               const CQelString& extension) {
  if (!part || part->GetNumberOfSegments() == 0) return m_pHALFile != nullptr;
  return OpenPartFile(*part, extension, m_pHALFile);
}

bool IIEMultipleFilesRoadExporter::OpenVALFile(const CIEVerticalAlignment* part,
                                               const CQelString& extension) {
  // Vertical elements alone are not written: the files carry the profile as long sections.
  if (!part || part->GetNumberOfLongSections() == 0) return m_pVALFile != nullptr;
  return OpenPartFile(*part, extension, m_pVALFile);
}

bool IIEMultipleFilesRoadExporter::OpenXSectFile(const CIECrossSectionSet* part,
                                                 const CQelString& extension) {
  if (!part || part->GetNumberOfCrossSections() == 0) return m_pXSectFile != nullptr;
  return OpenPartFile(*part, extension, m_pXSectFile);
}

bool IIEMultipleFilesRoadExporter::OpenPartFile(const IIEAlignmentPart& part, const CQelString& extension,
                                                FILE*& handle) {
  const CQelString& name = m_strAlignmentName.IsEmpty() ? part.GetName() : m_strAlignmentName;
  if (!IsFileName(name)) {
    CloseOutput(handle);
    if (m_eResult == IE_RESULT_OK) m_eResult = IE_RESULT_INVALID_NAMES;
    Warn(CQelString(PartKind(part)) + u" '" + part.GetName() + u"' not written: '" + name +
         u"' cannot be a file name");
    return false;
  }
  const CQelString path = IEUtils::CreateFileName(m_strFileName, name, true) + extension;
  if (!OpenFile(path, handle)) {
    m_eResult = IE_RESULT_CANNOT_OPEN;
    Warn(CQelString(PartKind(part)) + u" '" + part.GetName() + u"' not written: '" + path +
         (m_bKept ? u"' exists and was kept" : u"' cannot be created"));
  }
  return handle != nullptr;
}

bool IIEMultipleFilesRoadExporter::OpenFile(const CQelString& path, FILE*& handle) {
  CloseOutput(handle);
  const TIESettings& settings = m_pData->GetSettings();
  m_bKept = !IEUtils::IsExportFileWithSameName(path, settings.m_pMessageBox, settings.m_hNotifyWnd);
  if (m_bKept) return false;
  const std::string systemPath = qel_path::ToSystemPath(path);
  if (systemPath.empty()) return false;
  handle = std::fopen(systemPath.c_str(), "wb+");
  if (handle) m_pData->AddFileNameToExported(path);
  return handle != nullptr;
}

void IIEMultipleFilesRoadExporter::CloseFiles() {
  CloseOutput(m_pHALFile);
  CloseOutput(m_pVALFile);
  CloseOutput(m_pXSectFile);
}

void IIEMultipleFilesRoadExporter::CloseOutput(FILE*& handle) {
  if (!handle) return;
  // Closing writes what the stream still buffers: a failure here loses the end of the file.
  if (std::fclose(handle) != 0 && m_pData) {
    if (m_eResult > 0) m_eResult = IE_RESULT_FAILED;
    Warn(u"a file of the export could not be completed");
  }
  handle = nullptr;
}

void IIEMultipleFilesRoadExporter::Warn(const CQelString& text) {
  m_pData->GetJobWarnings().Add(m_strFileName, text);
}
