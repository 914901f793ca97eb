// The engine's entry points: ImportDWGFile reads a drawing exchange file (DWG drawings are
// refused), GetDWGImportNotes tells afterwards what the import could not deliver.
#include <drawing/IIEDrawingImportCallback.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "DxfDrawing.h"
#include "DxfNotes.h"
#include "DxfReader.h"
#include "DxfText.h"

#define DRAWINGENGINE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The notes of the last import on each thread, read by GetDWGImportNotes right after it.
thread_local dxf::CDxfNotes t_notes;

int32_t OpenError(int error) {
  return error == EACCES || error == EPERM ? DrawingEngineResult::kAccessDenied
                                           : DrawingEngineResult::kFileNotFound;
}

}  // namespace

DRAWINGENGINE_EXPORT int32_t ImportDWGFile(const unsigned short* fileName,
                                           IIEDrawingImportCallback* callback) {
  t_notes.Clear();
  if (!fileName || !callback) return DrawingEngineResult::kFileNotFound;
  try {
    const std::string path = dxf::Utf16ToUtf8(fileName);
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return OpenError(errno);
    if (S_ISDIR(st.st_mode)) {
      t_notes.Say("a folder, not a drawing");
      return DrawingEngineResult::kAccessDenied;
    }
    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) return OpenError(errno);
    dxf::CFileSource source(file.get());
    return dxf::ImportDxf(source, callback, t_notes);
  } catch (const std::bad_alloc&) {
    // Not even the file name could be converted: nothing was read.
    return DrawingEngineResult::kOutOfMemory;
  } catch (...) {
    return dxf::kFailed;
  }
}

DRAWINGENGINE_EXPORT bool GetDWGImportNotes(int index, const char** text, long* count) {
  return t_notes.Get(index, text, count);
}
