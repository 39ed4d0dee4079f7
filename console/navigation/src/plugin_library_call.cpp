#include "console/navigation/plugin_library_call.h"

#include "console/core/resource_ini.h"
#include "platform/afx_library.h"
#include "platform/resources.h"

PluginCallResult CallPluginLibrary(const std::string& library, const std::string& function,
                                   bool asResourceModule,
                                   const std::function<void(FARPROC)>& call) {
    if (!IsBareLibraryName(library)) return PluginCallResult::kRefusedName;
    HINSTANCE module = AfxLoadLibrary(library.c_str());
    if (module == nullptr) return PluginCallResult::kNotLoaded;
    HINSTANCE saved = nullptr;
    if (asResourceModule) {
        saved = AfxGetResourceHandle();
        AfxSetResourceHandle(module);
    }
    FARPROC entry = function.empty() ? nullptr : ::GetProcAddress(module, function.c_str());
    if (entry != nullptr && call) call(entry);
    ResetResourceHandle();
    if (asResourceModule) AfxSetResourceHandle(saved);
    AfxFreeLibrary(module);
    return entry != nullptr ? PluginCallResult::kCalled : PluginCallResult::kNoExport;
}
