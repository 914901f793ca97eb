// CDbfCodesExporter: writes the job's code library as dBASE tables, one per code and named after
// it, whose columns are the code's attributes and whose one record holds placeholder values.
#pragma once

#include <vector>

#include "IEExporterImpl.h"
#include "QelAlloc.h"
#include "ShapeMessages.h"
#include "qel_text.h"

class CIECodeDescription;

class CDbfCodesExporter : public CExporterImpl {
 public:
  CDbfCodesExporter(CIEData* data, const CQelString& fileName, const CIEFormat* format);
  CDbfCodesExporter(const CDbfCodesExporter&) = delete;
  CDbfCodesExporter& operator=(const CDbfCodesExporter&) = delete;
  ~CDbfCodesExporter() override = default;

  int GetNumberOfSteps() override { return 1; }
  // Writes every table in one step.
  bool SingleStep() override;

  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  // TABLE_FAILED: the table could not be made; TABLE_WRITE_FAILED: made, but not written whole.
  enum EOutcome {
    TABLE_WRITTEN,
    TABLE_DECLINED,
    TABLE_FAILED,
    TABLE_WRITE_FAILED,
    TABLE_SKIPPED_NAME,
    TABLE_SKIPPED_COLUMNS
  };
  EOutcome WriteTable(const CIECodeDescription& code, CShapeMessages& messages);

  // The files this export made: an export that fails removes them all.
  std::vector<CQelString> m_created;
};
