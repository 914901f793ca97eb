/*
 * Binds shared libraries by base name. LibraryFileName turns the name into a file name,
 * SearchFolders lists the folders in order, and BindLibrary tries the file in each folder with
 * dlopen, keeping the platform error code of the last failure for SetLastError. GetLibraryFunction
 * binds only when given an empty handle, looks up the entry, and unloads a library it bound itself
 * when the entry is missing. The folder of this library, found through dladdr, also locates the
 * installed data folder.
 */
#include "LibraryFuncs.h"

#include <dlfcn.h>
#include <limits.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "CodePage.h"
#include "ExeDir.h"
#include "SystemPath.h"
#include "WinError.h"

namespace {

std::string FolderOf(const std::string& file) {
  size_t slash = file.rfind('/');
  // A name without '/' gives an empty folder; "/a/b.so" gives "/a".
  return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

// The folder of libqelutils.so, found through the address of one of its own functions.
std::string LibraryFolder() {
  Dl_info info;
  // dladdr on a function of this file reports the shared object holding it; realpath then resolves
  // links, so the folder is where the file really lies.
  if (dladdr(reinterpret_cast<void*>(&FolderOf), &info) == 0 || !info.dli_fname) return std::string();
  char resolved[PATH_MAX];
  if (!realpath(info.dli_fname, resolved)) return std::string();
  return FolderOf(resolved);
}

// The folders searched, in order, without empty entries.
std::vector<std::string> SearchFolders() {
  std::vector<std::string> folders;
  if (const char* env = std::getenv("EXCHCORE_PLUGIN_PATH")) {
    std::string all(env);
    size_t start = 0;
    // <= lets the part after the last colon be taken. "a::b:" yields "a" and "b"; the empty parts
    // between and after colons are skipped.
    while (start <= all.size()) {
      size_t colon = all.find(':', start);
      if (colon == std::string::npos) colon = all.size();
      if (colon > start) folders.push_back(all.substr(start, colon - start));
      start = colon + 1;
    }
  }
  const std::string library = LibraryFolder();
  if (!library.empty()) {
    folders.push_back(library);
    // The literal macro joins "/" at compile time.
    folders.push_back(library + "/" EXCHCORE_PLUGINS_FROM_LIB);
  }
  const std::string exe = qel_path::ToSystemPath(GetExeDir());
  if (!exe.empty()) folders.push_back(exe);
  return folders;
}

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Maps a failed dlopen to the platform's error numbers: out of memory or not loadable.
uint32_t LoadErrorCode(const char* message) {
  // Only the text of the dlerror message tells memory shortage apart; any other failure counts as
  // not found.
  if (message && (std::strstr(message, "Cannot allocate memory") || std::strstr(message, "out of memory")))
    return ERROR_NOT_ENOUGH_MEMORY;
  return ERROR_MOD_NOT_FOUND;
}

void* BindLibrary(const CQelString& baseName) {
  CQelStringA file = LibraryFileName(baseName);
  if (file.IsEmpty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  // Stays "not found" when no folder holds the file; otherwise it holds the reason of the last
  // dlopen that failed.
  uint32_t error = ERROR_MOD_NOT_FOUND;
  for (const std::string& folder : SearchFolders()) {
    std::string candidate = folder + "/" + static_cast<const char*>(file);
    // Missing files are skipped so that the error reflects a file that exists but would not load.
    if (!IsRegularFile(candidate)) continue;
    // Clears any earlier message, so the one read after a failed dlopen belongs to this attempt.
    dlerror();
    if (void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
    error = LoadErrorCode(dlerror());
  }
  SetLastError(error);
  return nullptr;
}

}  // namespace

CQelStringA LibraryFileName(const CQelString& libraryBaseName) {
  CQelString name(libraryBaseName);
  // A ".dll" ending is dropped in any case: "shape.DLL" becomes "shape", then "libshape.so".
  if (name.GetLength() >= 4 && name.Right(4).CompareNoCase(u".dll") == 0)
    name = name.Left(name.GetLength() - 4);
  // A separator would let the name reach outside the search folders, so it is refused.
  if (name.IsEmpty() || name.FindOneOf(u"/\\") >= 0) return CQelStringA();
  std::string file = "lib" + qel_path::ToSystemPath(name) + ".so";
  return CQelStringA(file.c_str(), static_cast<int>(file.size()));
}

void* LoadLibrary(const CQelString& libraryBaseName) { return BindLibrary(libraryBaseName); }

mandatory_error::QelErrorCode<bool> GetLibraryFunction(void*& handle, void*& entry, const char* entryName,
                                                       const CQelString& libraryBaseName) {
  entry = nullptr;
  bool boundHere = false;
  // A handle already given is used as it is, and libraryBaseName is ignored.
  if (!handle) {
    handle = BindLibrary(libraryBaseName);
    if (!handle) return false;
    boundHere = true;
  }
  // A null or empty entry name leaves entry null, which ends in ERROR_PROC_NOT_FOUND.
  if (entryName && *entryName) {
    dlerror();
    entry = dlsym(handle, entryName);
  }
  if (entry) return true;
  SetLastError(ERROR_PROC_NOT_FOUND);
  // Only a library bound by this call is closed; a handle the caller passed in stays loaded.
  if (boundHere) {
    dlclose(handle);
    handle = nullptr;
  }
  return false;
}

mandatory_error::QelErrorCode<bool> GetLibraryFunction(void*& handle, void*& entry,
                                                       const CQelString& entryName,
                                                       const CQelString& libraryBaseName) {
  std::string name;
  // The UTF-16 name becomes UTF-8 bytes, the form dlsym looks up.
  qel_cp::Utf16ToEncoding("UTF-8", entryName, static_cast<size_t>(entryName.GetLength()), name);
  return GetLibraryFunction(handle, entry, name.c_str(), libraryBaseName);
}

void FreeLibraryFunction(void*& handle) {
  // The handle is cleared, so a second call does nothing.
  if (handle) dlclose(handle);
  handle = nullptr;
}

CQelString GetInstalledDataDir() {
  const std::string library = LibraryFolder();
  if (library.empty()) return CQelString();
  char resolved[PATH_MAX];
  const std::string data = library + "/" EXCHCORE_DATA_FROM_LIB;
  // realpath fails when the data folder does not exist, so an uninstalled tree gives an empty
  // path.
  if (!realpath(data.c_str(), resolved)) return CQelString();
  const std::u16string wide = qel_path::FromSystemPath(resolved);
  return CQelString(reinterpret_cast<const unsigned short*>(wide.c_str()), static_cast<int>(wide.size()));
}
