/*
 * Runs one drawing import through an engine library loaded by name. The library's import entry is
 * called with a CDrawingImportCallback that builds the model. The engine's notes then go to the
 * job warnings and the library is freed. Every return after a successful load frees the library
 * first, including the out-of-memory return taken when std::bad_alloc escapes. FinalResult puts
 * the callback's cancel state ahead of the engine's code, which MapEngineResult translates.
 */
#include "DrawingImporter.h"

#include <new>

#include "DrawingImportCallback.h"
#include "IEData.h"
#include "LibraryFuncs.h"
#include "WinError.h"

namespace {

const char16_t kEngineLibrary[] = u"drawingengine.dll";
const char kImportEntry[] = "ImportDWGFile";
const char kNotesEntry[] = "GetDWGImportNotes";

// Hands what the engine could not deliver to the job's warnings; engines without the notes entry
// report nothing.
void CopyEngineNotes(void*& library, CIEData* data, const CQelString& fileName) {
  void* entry = nullptr;
  if (!GetLibraryFunction(library, entry, kNotesEntry, CQelString())) return;
  auto notes = reinterpret_cast<GetDWGImportNotesFunc>(entry);
  const char* text = nullptr;
  long count = 0;
  // Indexes are asked in order from 0 until the entry returns false; a null text is passed over,
  // and a positive count is put in front, so count 3 with text "x" gives "3 x".
  for (int i = 0; notes(i, &text, &count); ++i) {
    if (!text) continue;
    CQelString line;
    if (count > 0) line.Format(u"%ld ", count);
    line += CQelString(text);
    data->GetJobWarnings().Add(fileName, line);
  }
}

}  // namespace

EIEResult CDrawingImporter::Import() const {
  return ImportWithEngine(m_pData, m_strFileName, kEngineLibrary);
}

EIEResult CDrawingImporter::ImportWithEngine(CIEData* data, const CQelString& fileName,
                                             const CQelString& engine) {
  if (!data) return IE_RESULT_FAILED;
  void* library = LoadLibrary(engine);
  // A load that fails for lack of memory reports out of memory; any other load failure reports
  // that there is no engine.
  if (!library) {
    const uint32_t error = GetLastError();
    return error == ERROR_NOT_ENOUGH_MEMORY || error == ERROR_OUTOFMEMORY ? IE_RESULT_OUT_OF_MEMORY
                                                                          : IE_RESULT_NO_ENGINE;
  }
  void* entry = nullptr;
  if (!GetLibraryFunction(library, entry, kImportEntry, engine)) {
    FreeLibraryFunction(library);
    return IE_RESULT_NO_ENGINE;
  }
  CDrawingImportCallback callback(data, fileName);
  try {
    // Prepare runs before the engine call so that the abort flag and the byte count start cleared
    // for this import.
    callback.Prepare();
    const int32_t code = reinterpret_cast<ImportDWGFileFunc>(entry)(fileName.c_str(), &callback);
    // Notes are copied while the library is still loaded, because the notes entry lives in it.
    CopyEngineNotes(library, data, fileName);
    FreeLibraryFunction(library);
    return FinalResult(callback, code);
  } catch (const std::bad_alloc&) {
    // What the engine delivered stays in the model.
    FreeLibraryFunction(library);
    return IE_RESULT_OUT_OF_MEMORY;
  }
}

EIEResult CDrawingImporter::FinalResult(CDrawingImportCallback& callback, int32_t code) {
  // Once the callback reports a cancel, the engine's code is ignored: an abort reads as out of
  // memory, any other cancel as a stop.
  if (callback.IsCancelled()) return callback.IsAborted() ? IE_RESULT_OUT_OF_MEMORY : IE_RESULT_STOPPED;
  return MapEngineResult(code);
}

EIEResult CDrawingImporter::MapEngineResult(int32_t code) {
  // Codes not listed here map to failed.
  switch (code) {
    case DrawingEngineResult::kOk:
      return IE_RESULT_OK;
    case DrawingEngineResult::kFileNotFound:
    case DrawingEngineResult::kAccessDenied:
      return IE_RESULT_CANNOT_OPEN;
    case DrawingEngineResult::kOutOfMemory:
      return IE_RESULT_OUT_OF_MEMORY;
    case DrawingEngineResult::kOpenFailed:
    case DrawingEngineResult::kBadFormat:
      return IE_RESULT_BAD_FILE;
    default:
      return IE_RESULT_FAILED;
  }
}
