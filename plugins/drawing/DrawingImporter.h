// CDrawingImporter: imports a drawing through the outside drawing engine, which calls back into
// a CDrawingImportCallback for everything it reads.
#pragma once

#include "IEImporterImpl.h"
#include "QelAlloc.h"

class CDrawingImportCallback;

class CDrawingImporter : public CImporterImpl {
 public:
  CDrawingImporter(CIEData* data, const CQelString& fileName, const CIEFormat* format)
      : CImporterImpl(data, fileName, format) {}
  ~CDrawingImporter() override = default;

  EIEResult Import() const override;

  // The import through the engine library of that base name; Import uses "drawingengine.dll".
  static EIEResult ImportWithEngine(CIEData* data, const CQelString& fileName, const CQelString& engine);
  // The job result of an engine's result code.
  static EIEResult MapEngineResult(int32_t code);
  // The job result once the engine returned: a stop or low memory first, else the code's.
  static EIEResult FinalResult(CDrawingImportCallback& callback, int32_t code);

  QEL_DECLARE_SHARED_ALLOCATION()
};
