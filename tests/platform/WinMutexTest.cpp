/*
 * Exercises the named-mutex emulation, which keeps one file per name in the folder named by
 * XDG_RUNTIME_DIR, here a temporary one. A second CreateMutex on a held name still returns a
 * handle but sets ERROR_ALREADY_EXISTS; once the first handle closes, the name is free again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "WinError.h"
#include "WinMutex.h"
#include "support/TestSupport.h"

namespace {

TEST(WinMutexTest, ASecondHolderIsToldThatTheMutexExistsUntilTheFirstCloses) {
  TempDir dir;
  EnvironmentScope scope("XDG_RUNTIME_DIR", dir.Path());
  const CQelString name(u"Instance marker ");

  HANDLE first = CreateMutex(nullptr, false, name);
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(ERROR_SUCCESS, GetLastError());
  EXPECT_TRUE(std::filesystem::exists(dir.Path("Instance marker ")));

  HANDLE second = CreateMutex(nullptr, false, name);
  EXPECT_NE(nullptr, second);
  EXPECT_EQ(ERROR_ALREADY_EXISTS, GetLastError());
  CloseMutex(second);

  CloseMutex(first);
  HANDLE third = CreateMutex(nullptr, false, name);
  EXPECT_EQ(ERROR_SUCCESS, GetLastError());
  CloseMutex(third);
}

// Names that leave the folder or are empty give null. A symbolic link already at the name is
// refused with ERROR_ACCESS_DENIED, and the file it points to is not created.
TEST(WinMutexTest, NamesThatLeaveTheFolderAndPlantedLinksAreRefused) {
  TempDir dir;
  EnvironmentScope scope("XDG_RUNTIME_DIR", dir.Path());
  EXPECT_EQ(nullptr, CreateMutex(nullptr, false, CQelString(u"../escape")));
  EXPECT_EQ(ERROR_INVALID_NAME, GetLastError());
  EXPECT_EQ(nullptr, CreateMutex(nullptr, false, CQelString(u"")));

  std::filesystem::create_symlink(dir.Path("elsewhere"), dir.Path("linked"));
  EXPECT_EQ(nullptr, CreateMutex(nullptr, false, CQelString(u"linked")));
  EXPECT_EQ(ERROR_ACCESS_DENIED, GetLastError());
  EXPECT_FALSE(std::filesystem::exists(dir.Path("elsewhere")));
}

}  // namespace
