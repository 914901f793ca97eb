// The memory a process may still take under its own limits, which the machine's free memory does
// not show: the address-space and data limits of the process (ulimit -v, ulimit -d) and the memory
// limit of its control group (a container's limit).
#pragma once

namespace MemoryFuncs {

// A limit and what the process uses of it now, in bytes.
struct TMemoryLimit {
  unsigned long long limit = 0;
  unsigned long long used = 0;
};

// The least room left under the limits; the largest value when none is given.
unsigned long long HeadroomUnder(const TMemoryLimit* limits, int count);

// Bytes the process may still take under its address-space, data and control-group limits; the
// largest value when it has none.
unsigned long long GetProcessHeadroom();

}  // namespace MemoryFuncs

namespace qel_mem_test {
// Replace the process's headroom figure; a negative value restores the real one.
void SetProcessHeadroomOverride(long long bytes);
}  // namespace qel_mem_test
