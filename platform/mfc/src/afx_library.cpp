#include "platform/afx_library.h"

#include <mutex>

#include "platform/modules.h"
#include "platform/resources.h"

namespace {

// Recursive: a module's entry function may load or free other modules through the framework.
std::recursive_mutex& ModuleLock() {
    static auto* lock = new std::recursive_mutex;
    return *lock;
}

bool StillLoaded(HINSTANCE module) {
    char path[8];
    return GetModuleFileNameA(module, path, sizeof path) != 0;
}

}  // namespace

HINSTANCE AfxLoadLibrary(LPCSTR name) {
    std::lock_guard<std::recursive_mutex> lock(ModuleLock());
    return LoadLibraryA(name);
}

BOOL AfxFreeLibrary(HINSTANCE module) {
    if (!module) return FALSE;
    std::lock_guard<std::recursive_mutex> lock(ModuleLock());
    bool wasResources = AfxGetResourceHandle() == module;
    if (!FreeLibrary(module)) return FALSE;
    if (wasResources && !StillLoaded(module)) AfxSetResourceHandle(AfxGetInstanceHandle());
    return TRUE;
}
