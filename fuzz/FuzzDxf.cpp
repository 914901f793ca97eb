// Fuzz target: the drawing engine's reader on a drawing in memory, delivering through the drawing
// plug-in's callback into a data root, as an import does.
#include <cstddef>
#include <cstdint>

#include "DrawingImportCallback.h"
#include "DrawingImporter.h"
#include "DxfDrawing.h"
#include "DxfReader.h"
#include "IEData.h"
#include "IESettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TIESettings settings;
  settings.AddDataType(POINTS);
  settings.AddDataType(LINES);
  settings.AddDataType(SURFACES);
  CIEData root(settings);
  CDrawingImportCallback callback(&root, CQelString(u"fuzz.dxf"));
  callback.Prepare();
  dxf::CMemorySource source(reinterpret_cast<const char*>(data), size);
  dxf::CDxfNotes notes;
  CDrawingImporter::FinalResult(callback, dxf::ImportDxf(source, &callback, notes));
  return 0;
}
