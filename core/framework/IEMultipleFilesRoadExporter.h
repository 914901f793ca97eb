// IIEMultipleFilesRoadExporter: base of the exporters of road formats that keep one road in three
// files of one base name. Each step writes one road of the current dataset (or one part of the
// alignment-parts dictionary when parts are exported alone) through the format's three writers,
// into files named after the road inside the export folder.
#pragma once

#include <cstdio>

#include "IEAlignmentPart.h"
#include "IEExporterImpl.h"
#include "QelAlloc.h"
#include "qel_text.h"

class CIEAlignmentPartsDictionary;
class CIECrossSectionSet;
class CIEDataset;
class CIEHorizontalAlignment;
class CIEVerticalAlignment;
struct TIESettings;

class IIEMultipleFilesRoadExporter : public CExporterImpl {
 public:
  // With ROADS asked for, the alignments of the current dataset (every state) plus one; otherwise
  // the parts of the first asked-for type among horizontal, vertical and cross sections plus one.
  int GetNumberOfSteps() override;
  // Writes the road or part of the next step and closes what its writers opened; false once
  // there is nothing left, or when the step wrote nothing, which ends the export.
  bool SingleStep() override;

  // Each writer writes one part (opening its output with OpenHALFile, OpenVALFile or
  // OpenXSectFile); true on success. ExportXSect gets the vertical alignment of the same road, or
  // null when cross sections are exported alone.
  virtual bool ExportHAL(IIEAlignmentPart* part) = 0;
  virtual bool ExportVAL(IIEAlignmentPart* part) = 0;
  virtual bool ExportXSect(IIEAlignmentPart* crossSections, IIEAlignmentPart* vertical) = 0;

  // The type of the parts that an export of parts alone writes, one file each named after the
  // part: the first of horizontal alignments, vertical alignments and cross sections that the
  // settings ask for; -1 when they ask for roads or for none of the three.
  static int PartTypeWrittenAlone(const TIESettings& settings);

  QEL_DECLARE_SHARED_ALLOCATION()

 protected:
  // The step counter starts at -1: the first step opens the files of the first road itself.
  IIEMultipleFilesRoadExporter(CIEData* data, const CQelString& fileName, const CIEFormat* format);
  // The outputs cannot be shared between two exporters.
  IIEMultipleFilesRoadExporter(const IIEMultipleFilesRoadExporter&) = delete;
  IIEMultipleFilesRoadExporter& operator=(const IIEMultipleFilesRoadExporter&) = delete;
  // Closes what is still open.
  ~IIEMultipleFilesRoadExporter() override;

  // Open the part's output in the export folder, named after the road being written (or the
  // part itself when parts are exported alone), with the extension given. A part without content
  // (no segment, no long section, no cross section) opens nothing: the answer is then whether the
  // output is open already. When the file cannot be opened, the stored result becomes
  // IE_RESULT_CANNOT_OPEN; a name that cannot be a file name opens nothing and makes it
  // IE_RESULT_INVALID_NAMES. Each case is named in the job warnings.
  bool OpenHALFile(const CIEHorizontalAlignment* part, const CQelString& extension);
  bool OpenVALFile(const CIEVerticalAlignment* part, const CQelString& extension);
  bool OpenXSectFile(const CIECrossSectionSet* part, const CQelString& extension);
  // Creates or truncates the file when it does not exist or the settings' message box agrees to
  // replace it, and registers it as exported. A handle open before is closed first. True when
  // the handle is set.
  bool OpenFile(const CQelString& path, FILE*& handle);
  void CloseFiles();
  // Writes every part of the current dataset's alignment at index: true when a writer succeeded,
  // or when there is no alignment there.
  bool ExportAlignment(int index);

  FILE* m_pVALFile = nullptr;
  FILE* m_pHALFile = nullptr;
  FILE* m_pXSectFile = nullptr;
  // The name of the road being written; empty while parts are exported alone.
  CQelString m_strAlignmentName;

 private:
  const CIEDataset* CurrentDataset() const;
  // The data root's dictionary, or null when it has none (an export creates none).
  CIEAlignmentPartsDictionary* Parts() const;
  bool OpenPartFile(const IIEAlignmentPart& part, const CQelString& extension, FILE*& handle);
  // Calls the writer of one part (of a road, or alone) and names a part that was not written.
  bool WriteRoadPart(IIEAlignmentPart* part, IIEAlignmentPart* vertical);
  // Closes the stream; a failure to write what it still buffered makes the export fail.
  void CloseOutput(FILE*& handle);
  void Warn(const CQelString& text);

  // Whether the last file OpenFile was asked for exists and was not to be replaced.
  bool m_bKept = false;
};
