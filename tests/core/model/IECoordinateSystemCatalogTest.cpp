// The host's coordinate-system catalogue is an interface of outside objects: its operations must
// keep their places in the table of virtual operations, the host's own one among them.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "IIECoordinateSystemCatalog.h"

namespace {

// The place of a virtual operation as the Itanium C++ ABI (GCC, clang) records it in a pointer to
// member: one plus its byte offset in the table. The destructor there takes two places, where the
// operations' order counts it once.
template <typename F>
std::ptrdiff_t Slot(F operation) {
  static_assert(sizeof operation == 2 * sizeof(std::ptrdiff_t), "an Itanium ABI pointer to member");
  std::ptrdiff_t words[2];
  std::memcpy(words, &operation, sizeof words);
  return (words[0] - 1) / static_cast<std::ptrdiff_t>(sizeof(void*)) - 1;
}

TEST(IECoordinateSystemCatalogTest, OperationsKeepTheirSlots) {
  using Catalog = IIECoordinateSystemCatalog;
  EXPECT_EQ(1, Slot(&Catalog::clone));
  EXPECT_EQ(2, Slot(&Catalog::GetDatumEllipsoid));
  EXPECT_EQ(3, Slot(&Catalog::GetProjectionParameters));
  EXPECT_EQ(4, Slot(&Catalog::AcceptDatum));
  EXPECT_EQ(5, Slot(&Catalog::AcceptProjection));
  EXPECT_EQ(6, Slot(&Catalog::GetEpsgCode));
  EXPECT_EQ(7, Slot(&Catalog::GetProjectionFilesFolder));
}

}  // namespace
