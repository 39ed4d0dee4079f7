// The framework's loading of modules: LoadLibrary and FreeLibrary (platform/modules.h, same
// names, same folders, same refusals) under the framework's one module lock, so that a thread
// loading a module never sees another thread's half-freed one, and with the framework's own
// state kept sound across an unload.
#pragma once

#include "platform/win_types.h"

// Loads (or counts one more use of) `name`; NULL with the loader's last error.
HINSTANCE AfxLoadLibrary(LPCSTR name);
// Drops one use of `module`. When that was its last use and the module was the framework's
// resource module (AfxSetResourceHandle), the resource module goes back to the program
// (AfxGetInstanceHandle): lookups never reach into an unloaded module. FALSE for an unknown or
// null handle.
BOOL AfxFreeLibrary(HINSTANCE module);
