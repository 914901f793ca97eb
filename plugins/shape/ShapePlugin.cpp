// The plug-in's entry points: importers and exporters of its two formats, the shapefile sets and
// the DBF code-library tables. The DBF identifier is tested first.
#include "DbfCodesExporter.h"
#include "DbfCodesImporter.h"
#include "IEFormat.h"
#include "ShapeExporter.h"
#include "ShapeImporter.h"

// extern "C" keeps the factory names unmangled, and default visibility exports them from the
// shared object even when other symbols are hidden.
#define SHAPEPLUG_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

const char16_t kShapeFormatId[] = u"{79241EB7-2DDB-4fbf-A677-8E0DB4DF8204}";
const char16_t kDbfCodesFormatId[] = u"{B4C2FC07-523D-4192-B518-585367AE93B5}";

// Compares the format's identifier with one of the two braced identifiers above, passed as the
// 16-bit units IsIdEqual takes.
bool IsFormat(const CIEFormat* format, const char16_t* id) {
  return format->IsIdEqual(reinterpret_cast<const unsigned short*>(id));
}

}  // namespace

SHAPEPLUG_EXPORT CImporterImpl* MakeImporter(CIEData* data, const CQelString& fileName,
                                             const CIEFormat* format) {
  // A null format gives no importer rather than being dereferenced.
  if (!format) return nullptr;
  if (IsFormat(format, kDbfCodesFormatId)) return new CDbfCodesImporter(data, fileName, format);
  // Any identifier other than the two known ones gives null.
  if (!IsFormat(format, kShapeFormatId)) return nullptr;
  return new CShapeImporter(data, fileName, format);
}

SHAPEPLUG_EXPORT CExporterImpl* MakeExporter(CIEData* data, const CQelString& fileName,
                                             const CIEFormat* format) {
  // Same order and same null results as MakeImporter, so each format maps to a matching importer
  // and exporter.
  if (!format) return nullptr;
  if (IsFormat(format, kDbfCodesFormatId)) return new CDbfCodesExporter(data, fileName, format);
  if (!IsFormat(format, kShapeFormatId)) return nullptr;
  return new CShapeExporter(data, fileName, format);
}
