// Helpers of the tests that run jobs through the loader and the test plug-ins: a format served by
// a test library, and the paths of the job's files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "IEFormat.h"
#include "IERounding.h"
#include "WinGuid.h"

namespace loader_test {

// A format of the catalogue's shape whose GUID selects a behaviour of the test library.
inline std::unique_ptr<CIEFormat> MakeFormat(const char16_t* guidText, const char16_t* library,
                                             uint64_t parameters = 0, const char16_t* extension = u"tst",
                                             uint64_t dataTypes = IEUtils::ToFlag(POINTS)) {
  GUID guid{};
  EXPECT_TRUE(GuidFromString(guidText, guid));
  return std::unique_ptr<CIEFormat>(
      new CIEFormat(guid, CQelString(u"Test format"), CIECommonType::DIRECTION_IMPORT_EXPORT,
                    CQelString(library), CQelString(library), CQelString(u"TST"), CQelString(extension),
                    CQelString(u"TST Files (*.tst)|"), 1, 0, dataTypes, 0, 0, parameters));
}

inline CQelString Wide(const std::string& s) { return CQelString(s.c_str()); }

inline bool FileExists(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f) std::fclose(f);
  return f != nullptr;
}

}  // namespace loader_test
