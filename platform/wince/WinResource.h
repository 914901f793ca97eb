// The framework's current resource handle: the module in which dialogs look up their templates,
// strings and pictures. One value for the whole process, null until someone sets it.
#pragma once

#include "WinTypes.h"

HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE module);
