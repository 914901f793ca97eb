// Handle types of the platform that interfaces pass through without looking inside: a window
// handle for dialogs and notifications, the generic handle of searches and waitable objects, and
// the handle of a loaded module.
#pragma once

typedef void* HWND;
typedef void* HANDLE;
typedef void* HINSTANCE;
