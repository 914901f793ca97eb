/*
 * Decides whether a format's plug-in can run in one direction. The format's direction must allow
 * it, the format must name a library for that direction, and binding that library must find
 * MakeImporter or MakeExporter. ProbeEntry caches the binding result by library and direction.
 * IsInstalled and WhyNotInstalled therefore share one probe and see the same platform error.
 */
#include "PluginProbe.h"

#include <map>
#include <utility>

#include "HostText.h"
#include "IECatalogue.h"
#include "LibraryFuncs.h"
#include "WinError.h"

namespace {

// The platform's error of binding the library and looking up the entry; ERROR_SUCCESS when both
// worked. The library is let go again: the loader binds it for the job.
uint32_t ProbeEntry(const CQelString& library, bool exporting) {
  // Keyed by the library name as UTF-16 plus the direction; entries stay for the rest of the
  // process.
  static std::map<std::pair<std::u16string, bool>, uint32_t> known;
  const std::u16string key(reinterpret_cast<const char16_t*>(library.c_str()),
                           static_cast<size_t>(library.GetLength()));
  const auto found = known.find({key, exporting});
  if (found != known.end()) return found->second;
  void* handle = nullptr;
  void* entry = nullptr;
  const bool bound = GetLibraryFunction(handle, entry, exporting ? "MakeExporter" : "MakeImporter", library);
  // A bound library that lacks the entry also fails and stores the platform's last error, which
  // WhyNotInstalled turns into a reason.
  const uint32_t error = bound && entry ? ERROR_SUCCESS : GetLastError();
  FreeLibraryFunction(handle);
  known[{key, exporting}] = error;
  return error;
}

}  // namespace

bool CanGo(const CIEFormat& format, bool exporting) {
  const auto direction = format.GetDataDirections();
  return direction == CIECommonType::DIRECTION_IMPORT_EXPORT ||
         direction == (exporting ? CIECommonType::DIRECTION_EXPORT : CIECommonType::DIRECTION_IMPORT);
}

bool IsInstalled(const CIEFormat& format, bool exporting) {
  if (!CanGo(format, exporting)) return false;
  const CQelString library = format.GetDLLName(exporting);
  return !library.IsEmpty() && ProbeEntry(library, exporting) == ERROR_SUCCESS;
}

std::string WhyNotInstalled(const CIEFormat& format, bool exporting) {
  const char* way = exporting ? "export" : "import";
  if (!CanGo(format, exporting)) return std::string("the format cannot ") + way;
  const CQelString library = format.GetDLLName(exporting);
  if (library.IsEmpty()) return std::string("the catalogue names no ") + way + " library";
  const std::string name = ToUtf8(library);
  // Any error other than the three handled here, including a file that cannot be found, reads as
  // "not found".
  switch (ProbeEntry(library, exporting)) {
    case ERROR_SUCCESS:
      return "library " + name + " is installed";
    case ERROR_PROC_NOT_FOUND:
      return "library " + name + " has no " + (exporting ? "MakeExporter" : "MakeImporter") + " entry";
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return "not enough memory to load library " + name;
    default:
      return "library " + name + " not found";
  }
}
