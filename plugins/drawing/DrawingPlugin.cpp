// The plug-in's entry point: drawing importers for its two formats. It has no exporter.
#include "DrawingImporter.h"
#include "IEFormat.h"

#define DRAWINGPLUG_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

const char16_t* const kDrawingFormatIds[] = {u"{E1EE3440-4E57-491c-B580-2CC94DFDCD82}",
                                             u"{E61D009F-1968-4b92-80C2-CF2559B7E614}"};

}  // namespace

DRAWINGPLUG_EXPORT CImporterImpl* MakeImporter(CIEData* data, const CQelString& fileName,
                                               const CIEFormat* format) {
  if (!format) return nullptr;
  for (const char16_t* id : kDrawingFormatIds)
    if (format->IsIdEqual(reinterpret_cast<const unsigned short*>(id)))
      return new CDrawingImporter(data, fileName, format);
  return nullptr;
}
