#include "ProcessMemory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <limits>
#include <new>
#include <string>

namespace {

std::atomic<long long> g_headroomOverride{-1};

constexpr unsigned long long kNoLimit = std::numeric_limits<unsigned long long>::max();
// Control groups write a limit this large (or "max") for none.
constexpr unsigned long long kUnlimitedGroup = 1ull << 62;

// The first number of a file; false when it is missing or holds none ("max").
bool ReadNumber(const std::string& path, unsigned long long& value) {
  std::ifstream in(path);
  std::string text;
  if (!(in >> text)) return false;
  try {
    size_t used = 0;
    value = std::stoull(text, &used);
    return used == text.size();
  } catch (...) {
    return false;
  }
}

// The virtual size and the data size of the process (data and stack) from /proc/self/statm.
bool ReadProcessSizes(unsigned long long& virtualBytes, unsigned long long& dataBytes) {
  std::ifstream in("/proc/self/statm");
  unsigned long long size = 0, resident = 0, shared = 0, text = 0, lib = 0, data = 0;
  if (!(in >> size >> resident >> shared >> text >> lib >> data)) return false;
  const long page = sysconf(_SC_PAGESIZE);
  const unsigned long long pageBytes = page > 0 ? static_cast<unsigned long long>(page) : 4096;
  virtualBytes = size * pageBytes;
  dataBytes = data * pageBytes;
  return true;
}

void AddResourceLimit(int resource, unsigned long long used, MemoryFuncs::TMemoryLimit* limits, int& count) {
  struct rlimit limit;
  if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return;
  limits[count++] = {static_cast<unsigned long long>(limit.rlim_cur), used};
}

// The tightest memory limit of the process's control group and of the groups above it, for the
// unified hierarchy (memory.max) and for the memory controller of the older one.
void AddGroupLimit(MemoryFuncs::TMemoryLimit* limits, int& count) {
  std::ifstream in("/proc/self/cgroup");
  MemoryFuncs::TMemoryLimit tightest;
  bool found = false;
  for (std::string line; std::getline(in, line);) {
    const size_t first = line.find(':'), second = line.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    const std::string controllers = line.substr(first + 1, second - first - 1);
    std::string path = line.substr(second + 1);
    std::string root, limitFile, usageFile;
    if (controllers.empty()) {
      root = "/sys/fs/cgroup", limitFile = "/memory.max", usageFile = "/memory.current";
    } else if (("," + controllers + ",").find(",memory,") != std::string::npos) {
      root = "/sys/fs/cgroup/memory", limitFile = "/memory.limit_in_bytes", usageFile = "/memory.usage_in_bytes";
    } else {
      continue;
    }
    // The group's own folder and those above it, up to the root of the hierarchy as mounted.
    for (;;) {
      const std::string folder = root + (path == "/" ? "" : path);
      MemoryFuncs::TMemoryLimit group;
      if (ReadNumber(folder + limitFile, group.limit) && group.limit < kUnlimitedGroup &&
          ReadNumber(folder + usageFile, group.used) &&
          (!found || MemoryFuncs::HeadroomUnder(&group, 1) < MemoryFuncs::HeadroomUnder(&tightest, 1))) {
        tightest = group;
        found = true;
      }
      if (path.empty() || path == "/") break;
      const size_t slash = path.find_last_of('/');
      path = slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
    }
  }
  if (found) limits[count++] = tightest;
}

}  // namespace

namespace MemoryFuncs {

unsigned long long HeadroomUnder(const TMemoryLimit* limits, int count) {
  unsigned long long headroom = kNoLimit;
  for (int i = 0; i < count; ++i) {
    const unsigned long long left = limits[i].used < limits[i].limit ? limits[i].limit - limits[i].used : 0;
    if (left < headroom) headroom = left;
  }
  return headroom;
}

unsigned long long GetProcessHeadroom() {
  const long long over = g_headroomOverride.load();
  if (over >= 0) return static_cast<unsigned long long>(over);
  try {
    TMemoryLimit limits[3];
    int count = 0;
    unsigned long long virtualBytes = 0, dataBytes = 0;
    if (ReadProcessSizes(virtualBytes, dataBytes)) {
      AddResourceLimit(RLIMIT_AS, virtualBytes, limits, count);
      AddResourceLimit(RLIMIT_DATA, dataBytes, limits, count);
    }
    AddGroupLimit(limits, count);
    return HeadroomUnder(limits, count);
  } catch (const std::bad_alloc&) {
    // Not even the few bytes to read the limits: there is no room left.
    return 0;
  }
}

}  // namespace MemoryFuncs

namespace qel_mem_test {
void SetProcessHeadroomOverride(long long bytes) { g_headroomOverride.store(bytes < 0 ? -1 : bytes); }
}  // namespace qel_mem_test
