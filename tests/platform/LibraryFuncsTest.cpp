/*
 * Tests binding an exported entry in a shared library and releasing it. LibraryFileName turns a
 * Windows-style base name into a lib<name>.so file name. GetLibraryFunction searches for that file
 * along EXCHCORE_PLUGIN_PATH and beside the binary that holds FreeLibraryFunction, then resolves
 * the entry. The handle is in-out state: once it is nonnull it is reused, whatever name is passed.
 * FreeLibraryFunction releases the handle and sets it to null. On failure the handle and entry are
 * left null and a per-thread last error (ERROR_MOD_NOT_FOUND or ERROR_PROC_NOT_FOUND) tells why.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "LibraryFuncs.h"
#include "WinError.h"
#include "support/TestSupport.h"

#ifndef QEL_TEST_PLUGIN_DIR
#error "the build names the folder of the test library"
#endif

namespace {

// Sets EXCHCORE_PLUGIN_PATH for one test and restores the previous value afterwards.
class PluginPathScope : public EnvironmentScope {
 public:
  explicit PluginPathScope(const std::string& value) : EnvironmentScope("EXCHCORE_PLUGIN_PATH", value) {}
};

typedef int (*AnswerFn)();

// Casts an untyped entry to a function taking nothing and returning int, which is the shape of
// QelTestAnswer and QelTestOther.
int CallAnswer(void* entry) { return reinterpret_cast<AnswerFn>(entry)(); }

}  // namespace

// A trailing ".dll" is dropped in any letter case, while other extensions stay ("x.dat" gives
// "libx.dat.so"). An empty result means the name is refused: an empty base, a bare ".dll", or any
// name holding a slash or backslash.
TEST(LibraryFuncs, FileNameOfABaseName) {
  EXPECT_EQ(CQelStringA("libshapeplug.so"), LibraryFileName(u"shapeplug"));
  EXPECT_EQ(CQelStringA("libshapeplug.so"), LibraryFileName(u"shapeplug.dll"));
  EXPECT_EQ(CQelStringA("libshapeplug.so"), LibraryFileName(u"shapeplug.DLL"));
  EXPECT_EQ(CQelStringA("libshapeplug.so"), LibraryFileName(u"shapeplug.Dll"));
  EXPECT_EQ(CQelStringA("libx.dat.so"), LibraryFileName(u"x.dat"));
  EXPECT_EQ(CQelStringA(), LibraryFileName(u""));
  EXPECT_EQ(CQelStringA(), LibraryFileName(u".dll"));
  EXPECT_EQ(CQelStringA(), LibraryFileName(u"../evil"));
  EXPECT_EQ(CQelStringA(), LibraryFileName(u"dir\\evil.dll"));
}

TEST(LibraryFuncs, BindsByBaseNameThroughThePluginPath) {
  // The list begins with a missing folder and holds an empty element between the two colons, so
  // the lookup has to skip both before it reaches the plugin folder.
  PluginPathScope path(std::string("/nonexistent::") + QEL_TEST_PLUGIN_DIR);
  for (const char16_t* name : {u"qeltestplugin", u"qeltestplugin.dll", u"qeltestplugin.DLL"}) {
    SCOPED_TRACE(::testing::PrintToString(CQelString(name)));
    void* handle = nullptr;
    void* entry = nullptr;
    // The QelErrorCode<bool> result tests true on success and also carries true as its value.
    mandatory_error::QelErrorCode<bool> result = GetLibraryFunction(handle, entry, "QelTestAnswer", name);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result.GetValue());
    ASSERT_NE(nullptr, handle);
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ(42, CallAnswer(entry));

    // A bound handle is reused: the name no longer matters.
    void* held = handle;
    void* other = nullptr;
    // "unrelated" would never resolve by itself, so success here shows that the held handle was
    // used with no search. The entry name may also be given as a wide CQelString.
    EXPECT_TRUE(GetLibraryFunction(handle, other, CQelString(u"QelTestOther"), u"unrelated"));
    EXPECT_EQ(held, handle);
    EXPECT_EQ(7, CallAnswer(other));

    // A missing entry in a held library keeps the library.
    EXPECT_FALSE(GetLibraryFunction(handle, other, "NoSuchEntry", name));
    EXPECT_EQ(nullptr, other);
    EXPECT_EQ(held, handle);
    // ERROR_PROC_NOT_FOUND tells a missing entry apart from a missing library.
    EXPECT_EQ(ERROR_PROC_NOT_FOUND, GetLastError());

    // Freeing clears the handle, so the next spelling of the name starts unbound and must really
    // be searched for.
    FreeLibraryFunction(handle);
    EXPECT_EQ(nullptr, handle);
  }
}

TEST(LibraryFuncs, FailuresLeaveNothingBound) {
  PluginPathScope path(QEL_TEST_PLUGIN_DIR);
  void* handle = nullptr;
  // The entry starts nonnull so that the check below proves a failure writes null into it.
  void* entry = reinterpret_cast<void*>(1);
  EXPECT_FALSE(GetLibraryFunction(handle, entry, "QelTestAnswer", u"nosuchplugin"));
  EXPECT_EQ(nullptr, handle);
  EXPECT_EQ(nullptr, entry);
  EXPECT_EQ(ERROR_MOD_NOT_FOUND, GetLastError());

  // The entry is missing: the library bound for it is let go again.
  SetLastError(0);
  EXPECT_FALSE(GetLibraryFunction(handle, entry, "NoSuchEntry", u"qeltestplugin"));
  EXPECT_EQ(nullptr, handle);
  EXPECT_EQ(nullptr, entry);
  EXPECT_EQ(ERROR_PROC_NOT_FOUND, GetLastError());
  // Empty and null entry names fail too, and the handle stays null, so the library loaded for them
  // is let go.
  EXPECT_FALSE(GetLibraryFunction(handle, entry, "", u"qeltestplugin"));
  EXPECT_FALSE(GetLibraryFunction(handle, entry, static_cast<const char*>(nullptr), u"qeltestplugin"));
  EXPECT_EQ(nullptr, handle);

  // A file of the right name that is no library.
  TempDir dir;
  // A file with the right name that cannot be loaded is reported as ERROR_MOD_NOT_FOUND, the same
  // as a file that is absent.
  dir.Write("libbroken.so", "not an ELF file");
  PluginPathScope brokenPath(dir.Path());
  EXPECT_FALSE(GetLibraryFunction(handle, entry, "QelTestAnswer", u"broken"));
  EXPECT_EQ(ERROR_MOD_NOT_FOUND, GetLastError());
  EXPECT_EQ(nullptr, handle);

  // No search in the system's library folders: a system library is not found by base name.
  EXPECT_FALSE(GetLibraryFunction(handle, entry, "malloc", u"c"));

  FreeLibraryFunction(handle);  // nothing bound: harmless
  EXPECT_EQ(nullptr, handle);
}

// With an empty plugin path, the folder of the binary defining FreeLibraryFunction is still
// searched. dladdr finds that file, and the test library is copied beside it under a name made
// unique by the process id. The copy is removed before the assertions, so a failure does not leave
// it behind.
TEST(LibraryFuncs, SearchesTheFolderOfTheUtilityLibrary) {
  PluginPathScope path("");
  Dl_info info;
  ASSERT_NE(0, dladdr(reinterpret_cast<void*>(&FreeLibraryFunction), &info));
  std::filesystem::path folder = std::filesystem::canonical(info.dli_fname).parent_path();
  std::string base = "qeltestcopy" + std::to_string(getpid());
  std::filesystem::path copy = folder / ("lib" + base + ".so");
  std::filesystem::copy_file(std::filesystem::path(QEL_TEST_PLUGIN_DIR) / "libqeltestplugin.so", copy);
  void* handle = nullptr;
  void* entry = nullptr;
  bool ok = GetLibraryFunction(handle, entry, "QelTestAnswer", TempDir::Wide(base + ".dll"));
  std::filesystem::remove(copy);
  ASSERT_TRUE(ok);
  EXPECT_EQ(42, CallAnswer(entry));
  FreeLibraryFunction(handle);
}

// Jobs bind libraries on worker threads: each thread keeps its own last error.
TEST(LibraryFuncs, LastErrorBelongsToTheThread) {
  SetLastError(ERROR_MOD_NOT_FOUND);
  uint32_t seen = 99;
  // The new thread sees ERROR_SUCCESS, not the caller's code, and its own SetLastError does not
  // reach the caller.
  std::thread([&seen] {
    seen = GetLastError();
    SetLastError(ERROR_OUTOFMEMORY);
  }).join();
  EXPECT_EQ(ERROR_SUCCESS, seen);
  EXPECT_EQ(ERROR_MOD_NOT_FOUND, GetLastError());
}
