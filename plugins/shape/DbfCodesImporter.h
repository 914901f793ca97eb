// CDbfCodesImporter: reads the structure of one dBASE table as one code, named after the file,
// whose attributes are the table's columns; the code becomes the job's whole code library.
#pragma once

#include "IEDefs.h"
#include "IEImporterImpl.h"
#include "QelAlloc.h"
#include "qel_text.h"

class CDbfCodesImporter : public CImporterImpl {
 public:
  CDbfCodesImporter(CIEData* data, const CQelString& fileName, const CIEFormat* format);
  CDbfCodesImporter(const CDbfCodesImporter&) = delete;
  CDbfCodesImporter& operator=(const CDbfCodesImporter&) = delete;
  ~CDbfCodesImporter() override = default;

  EIEResult Import() const override;

  QEL_DECLARE_SHARED_ALLOCATION()
};
