/*
 * Tests the allocator's test hooks. qel_mem_test can make the Nth allocation from now fail once,
 * and can override both the free-memory figure and the heap's free figure. The fixture's
 * destructor switches all three off, with 0 for the failure count and -1 for the overrides, so no
 * setting carries over into the next test. The tests call dlmalloc, dlrealloc and dlfree directly,
 * and also class new, which here gives null on failure instead of throwing.
 */
#include <gtest/gtest.h>

#include "QelAlloc.h"
#include "TextFile.h"

namespace {
// Puts the seams back whatever the test did.
class AllocSeams : public ::testing::Test {
 protected:
  ~AllocSeams() override {
    qel_mem_test::FailAllocationAfter(0);
    qel_mem_test::SetFreeMemoryOverride(-1);
    qel_mem_test::SetHeapFreeOverride(-1);
  }
};
}  // namespace

TEST_F(AllocSeams, TheNthAllocationFailsOnce) {
  // The count includes dlrealloc(nullptr, ...). So a and b succeed, c, the third allocation,
  // fails, and d succeeds again because the failure fires only once.
  qel_mem_test::FailAllocationAfter(3);
  void* a = dlmalloc(16);
  void* b = dlrealloc(nullptr, 16);
  void* c = dlmalloc(16);
  void* d = dlmalloc(16);
  EXPECT_NE(nullptr, a);
  EXPECT_NE(nullptr, b);
  EXPECT_EQ(nullptr, c);
  EXPECT_NE(nullptr, d);
  dlfree(a);
  dlfree(b);
  dlfree(d);
  dlfree(nullptr);

  void* keep = dlmalloc(8);
  ASSERT_NE(nullptr, keep);
  qel_mem_test::FailAllocationAfter(1);
  EXPECT_EQ(nullptr, dlrealloc(keep, 1 << 20));  // the old block stays valid
  // Writing the last of the 8 bytes shows the block is still usable after the failed growth.
  static_cast<char*>(keep)[7] = 1;
  dlfree(keep);
}

TEST_F(AllocSeams, ClassAllocationGivesNullInsteadOfThrowing) {
  qel_mem_test::FailAllocationAfter(1);
  // With a count of 1 the object's own allocation fails, so new yields null; the next new
  // succeeds.
  CTextFile* f = new CTextFile(64);
  EXPECT_EQ(nullptr, f);
  f = new CTextFile(64);
  ASSERT_NE(nullptr, f);
  delete f;
  CTextFile* many = new CTextFile[3];
  ASSERT_NE(nullptr, many);
  delete[] many;
}

TEST_F(AllocSeams, FreeMemoryFigure) {
  qel_mem_test::SetFreeMemoryOverride(12345);
  EXPECT_EQ(12345u, MemoryFuncs::GetFreeSliderMemory());
  // 0 is a real override value; only -1 switches the override off.
  qel_mem_test::SetFreeMemoryOverride(0);
  EXPECT_EQ(0u, MemoryFuncs::GetFreeSliderMemory());
  qel_mem_test::SetFreeMemoryOverride(-1);
  EXPECT_GT(MemoryFuncs::GetFreeSliderMemory(), 0u);
}

TEST_F(AllocSeams, HeapFiguresAreConsistent) {
  unsigned maxSystem = 0, system = 0, inUse = 0;
  // The figures are the peak system size, the current system size and the bytes in use, and they
  // must keep inUse <= system <= maxSystem.
  dlmalloc_stats2(&maxSystem, &system, &inUse);
  EXPECT_LE(inUse, system);
  EXPECT_LE(system, maxSystem);
  void* big = dlmalloc(4 << 20);
  ASSERT_NE(nullptr, big);
  unsigned maxAfter = 0, systemAfter = 0, inUseAfter = 0;
  dlmalloc_stats2(&maxAfter, &systemAfter, &inUseAfter);
  dlfree(big);
  // A 4 MiB block cannot lower the peak, which only ever grows.
  EXPECT_GE(maxAfter, maxSystem);
  EXPECT_LE(inUseAfter, systemAfter);
  EXPECT_LE(systemAfter, maxAfter);
  dlmalloc_stats2(nullptr, nullptr, nullptr);  // every figure is optional
}

TEST_F(AllocSeams, HeapFreeFigure) {
  // The heap-free override is what shows as system minus inUse.
  qel_mem_test::SetHeapFreeOverride(1000);
  unsigned maxSystem = 0, system = 0, inUse = 0;
  dlmalloc_stats2(&maxSystem, &system, &inUse);
  EXPECT_EQ(1000u, system - inUse);
  EXPECT_LE(system, maxSystem);
}
