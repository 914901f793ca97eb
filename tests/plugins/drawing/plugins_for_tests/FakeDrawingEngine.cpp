// A drawing engine for the adapter's tests: the "drawing" is a script of callback calls, one per
// line. Built a second time without its import entry (FAKE_NO_IMPORT_ENTRY).
#include <drawing/IIEDrawingImportCallback.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Exported with C linkage and default visibility, so the adapter can find each entry point by its
// plain name even when the rest of the library is hidden.
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Set by the script's "notes" command and cleared at the start of each ImportDWGFile call. It is
// the only thing that makes GetDWGImportNotes answer. Being per thread, imports on other threads
// cannot set or clear it.
thread_local bool t_notes = false;

#ifndef FAKE_NO_IMPORT_ENTRY
// Turns each byte into one char16_t code unit, so only plain ASCII names reach the callback
// unchanged.
std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// The pointer lives only as long as text. At the CreateLayer call the temporary from Wide ends
// with that full expression.
const unsigned short* Name(const std::u16string& text) {
  return reinterpret_cast<const unsigned short*>(text.c_str());
}

// Reads whitespace-separated commands until the script ends. An unknown word is skipped, and its
// arguments are then read as commands. Missing arguments end the script, except after "units". The
// result stays kOk unless an allocation fails or "return" sets it.
int32_t Run(FILE* script, IIEDrawingImportCallback* callback) {
  CIELayer* layer = nullptr;
  std::vector<void*> blocks;
  int32_t result = DrawingEngineResult::kOk;
  char command[64];
  // %63s keeps each word inside the 64-byte buffer; a longer word is read as several commands.
  while (std::fscanf(script, "%63s", command) == 1) {
    const std::string what = command;
    if (what == "units") {
      int units = 0;
      if (std::fscanf(script, "%d", &units) == 1) callback->SetUnits(static_cast<EDIST_UNITS>(units));
    } else if (what == "layer") {
      char name[64];
      int visible = 1, colour = -1;
      // All three fields are required. The defaults only matter if fscanf stops early, and then
      // the loop breaks anyway.
      if (std::fscanf(script, "%63s %d %d", name, &visible, &colour) != 3) break;
      IIEDrawProperties* props = callback->CreateLineProperties(-1, colour, -1);
      layer = callback->CreateLayer(Name(Wide(name)), props, visible != 0);
      // Properties are released here only when no layer was made; otherwise they go with the layer
      // to the callback.
      if (!layer) callback->ReleaseProperties(props);
    } else if (what == "point") {
      double p[3];
      if (std::fscanf(script, "%lf %lf %lf", &p[0], &p[1], &p[2]) != 3) break;
      // Points go to the most recent layer, or to a null layer before any "layer" command.
      if (CIEObject* point = callback->CreatePoint(p, nullptr)) callback->AddObject(point, layer);
    } else if (what == "points") {
      int count = 0;
      if (std::fscanf(script, "%d", &count) != 1) break;
      // "points 3" asks for points at (0,0,0), (1,1,0) and (2,2,0). The first refusal stops this
      // command, but the script goes on.
      for (int i = 0; i < count; ++i) {
        const double p[3] = {double(i), double(i), 0.0};
        CIEObject* point = callback->CreatePoint(p, nullptr);
        if (!point) break;
        callback->AddObject(point, layer);
      }
    } else if (what == "stop") {
      // A no-op unless the callback reports cancellation, so a test can check cancellation at a
      // chosen point.
      if (callback->IsCancelled()) break;
    } else if (what == "alloc") {
      unsigned long bytes = 0;
      if (std::fscanf(script, "%lu", &bytes) != 1) break;
      void* block = callback->Allocate(bytes);
      // On failure the rest of the script is skipped. Blocks already held are still freed below.
      if (!block) {
        result = DrawingEngineResult::kOutOfMemory;
        break;
      }
      blocks.push_back(block);
    } else if (what == "notes") {
      t_notes = true;
    } else if (what == "return") {
      char code[32];
      // The code is read as hexadecimal, e.g. "return ff" gives 255. The script ends here whether
      // or not a code follows.
      if (std::fscanf(script, "%31s", code) == 1)
        result = static_cast<int32_t>(std::strtoul(code, nullptr, 16));
      break;
    }
  }
  // Freed in allocation order, after every way out of the loop.
  for (void* block : blocks) callback->Free(block);
  return result;
}
#endif

}  // namespace

#ifndef FAKE_NO_IMPORT_ENTRY
FAKE_EXPORT int32_t ImportDWGFile(const unsigned short* fileName, IIEDrawingImportCallback* callback) {
  std::string path;
  // Each UTF-16 unit is cut to one char, so only ASCII paths open the right file.
  for (const unsigned short* c = fileName; *c; ++c) path += static_cast<char>(*c);
  FILE* script = std::fopen(path.c_str(), "r");
  // Without a script the callback is never used.
  if (!script) return DrawingEngineResult::kFileNotFound;
  // Cleared before running so notes from an earlier import on this thread do not leak into this
  // one.
  t_notes = false;
  const int32_t result = Run(script, callback);
  std::fclose(script);
  return result;
}
#endif

// Built in both variants. Only indexes 0 and 1 exist. They fill text and count only after a
// "notes" command in this thread's last import; otherwise the function returns false and leaves
// the outputs untouched.
FAKE_EXPORT bool GetDWGImportNotes(int index, const char** text, long* count) {
  static const struct {
    const char* text;
    long count;
  } notes[] = {{"fake entities skipped", 3}, {"the fake refuses nothing", 0}};
  if (!t_notes || index < 0 || index >= 2) return false;
  *text = notes[index].text;
  *count = notes[index].count;
  return true;
}
