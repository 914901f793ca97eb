/*
 * Keeps the process's resource handle in one atomic, so threads may read and set it.
 */
#include "WinResource.h"

#include <atomic>

namespace {
std::atomic<HINSTANCE> g_resourceHandle{nullptr};
}

HINSTANCE AfxGetResourceHandle() { return g_resourceHandle.load(); }

void AfxSetResourceHandle(HINSTANCE module) { g_resourceHandle.store(module); }
