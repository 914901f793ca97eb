// IIEMultipleFilesRoadImporter: base of the importers of road formats that keep one road in three
// files of one base name (horizontal alignment, vertical alignment, cross sections). It opens the
// files, calls the format's three readers in a fixed order, files the parts in the data root's
// alignment-parts dictionary and, for a road, adds the alignment that ties them together.
#pragma once

#include "IEAlignmentPart.h"
#include "IEDefs.h"
#include "IEImporterImpl.h"
#include "QelAlloc.h"
#include "WinFile.h"
#include "qel_text.h"

class IIEMultipleFilesRoadImporter : public CImporterImpl {
 public:
  // IE_RESULT_CANNOT_OPEN when none of the asked-for files opens; IE_RESULT_STOPPED when the stop
  // flag is set once the files are read; otherwise the result of ReadFile.
  EIEResult Import() const override;

  // The extensions, with their dot, of the three files of a road.
  virtual CQelString GetHALExtension() const = 0;
  virtual CQelString GetVALExtension() const = 0;
  virtual CQelString GetXSectExtension() const = 0;
  // Each reader reads its file, which is closed when it could not be opened, and sets part to a
  // new part of its kind (a CIEHorizontalAlignment, CIEVerticalAlignment or CIECrossSectionSet)
  // or leaves it null. False when the file cannot be read; a part set all the same is deleted.
  virtual bool ReadHAL(IIEAlignmentPart*& part) = 0;
  virtual bool ReadVAL(IIEAlignmentPart*& part) = 0;
  virtual bool ReadXSect(IIEAlignmentPart*& part) = 0;

  QEL_DECLARE_SHARED_ALLOCATION()

 protected:
  IIEMultipleFilesRoadImporter(CIEData* data, const CQelString& fileName, const CIEFormat* format);
  // The files cannot be shared between two importers.
  IIEMultipleFilesRoadImporter(const IIEMultipleFilesRoadImporter&) = delete;
  IIEMultipleFilesRoadImporter& operator=(const IIEMultipleFilesRoadImporter&) = delete;
  ~IIEMultipleFilesRoadImporter() override;

  // Opens the file of each asked-for type: for a road the import file's base name with the type's
  // extension, for a single type the import file itself. True when at least one opened.
  bool OpenFiles();
  // Calls the readers of the asked-for types in the order horizontal, vertical, cross sections,
  // each only while the ones before succeeded; files every part in the alignment-parts dictionary
  // and, for a road, adds an alignment holding them to the current dataset.
  // IE_RESULT_BAD_FILE when a reader failed (the parts filed before stay, no road is added).
  EIEResult ReadFile();
  void CloseFiles();

  CFile m_HALFile;
  CFile m_VALFile;
  CFile m_XSectFile;

 private:
  // One of the three files of a road, in the order they are opened and read.
  struct TRoadFile {
    EIEDataType type;
    CFile IIEMultipleFilesRoadImporter::*file;
    CQelString (IIEMultipleFilesRoadImporter::*extension)() const;
    bool (IIEMultipleFilesRoadImporter::*read)(IIEAlignmentPart*&);
  };
  static const TRoadFile kRoadFiles[3];
};
