#include "console/data/plugin_add_hooks.h"

#include <cstdint>
#include <cstdio>
#include <list>
#include <map>
#include <mutex>

#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "datalane/datalane.h"
#include "platform/modules.h"

namespace {
std::recursive_mutex g_hookLock;

// One PluginData handle per server: a single handle would read a second server's hooks from
// the first server's tree.
std::map<std::string, void*>& PluginDataHandles() {
    static auto* handles = new std::map<std::string, void*>;
    return *handles;
}

// Points `handle` at main\path, opening it when -1 and reopening it after a lost connection.
bool ReachKey(void*& handle, const std::string& server, const char* main, const std::string& path) {
    if (handle == reinterpret_cast<void*>(-1)) {
        if (OpenKey(server, main, path, handle, 8) == 1) return true;
        CloseCTHandle(handle);
        handle = reinterpret_cast<void*>(-1);
        return false;
    }
    int rc = ReopenSubKey(handle, path, 8);
    if (rc == 107) {
        CloseCTHandle(handle);
        handle = reinterpret_cast<void*>(-1);
        if (OpenKey(server, main, path, handle, 8) == 1) return true;
        CloseCTHandle(handle);
        handle = reinterpret_cast<void*>(-1);
        return false;
    }
    return rc == 1;
}

void ReadHookPair(void*& handle, const char* dllProperty, const char* functionProperty,
                  CString& dll, CString& function) {
    vorn::VariableData value;
    int rc = GetKeyProperty(handle, dllProperty, value);
    if (rc != 1) {
        std::printf("When run GetAfterAddedDll function, GetKeyProperty %s failed: %d\n",
                    dllProperty, rc);
        return;
    }
    dll = value.GetString();
    std::printf("strDll: %s\n", dll.GetString());
    rc = GetKeyProperty(handle, functionProperty, value);
    if (rc != 1) {
        std::printf("When run GetAfterAddedDll function, GetKeyProperty %s failed: %d\n",
                    functionProperty, rc);
        return;
    }
    function = value.GetString();
    std::printf("strFunc: %s\n", function.GetString());
}

void ReadPluginHook(const char* dllProperty, const char* functionProperty, CString& dll,
                    CString& function, const CString& plugin, const CString& server) {
    std::lock_guard<std::recursive_mutex> lock(g_hookLock);
    auto [it, added] = PluginDataHandles().emplace(server.GetString(), reinterpret_cast<void*>(-1));
    if (!ReachKey(it->second, server.GetString(), "PluginData", plugin.GetString())) return;
    ReadHookPair(it->second, dllProperty, functionProperty, dll, function);
}

std::int64_t Address(const CCommObj* object) {
    return static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(object));
}
}  // namespace

bool IsBareLibraryName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find("..") == std::string::npos;
}

void GetAfterAddedDll(CString& dll, CString& function, const CString& plugin,
                      const CString& server) {
    ReadPluginHook("afterAdd", "funcNameAfterAdd", dll, function, plugin, server);
}

void GetPluginAddObjHook(CString& dll, CString& function, const CString& plugin,
                         const CString& server) {
    ReadPluginHook("afterAddobj", "funcNameAfterAddobj", dll, function, plugin, server);
}

void GetAfterSavedDll(CString& dll, CString& function, const CString& plugin,
                      const CString& server) {
    ReadPluginHook("afterSave", "funcNameAfterSave", dll, function, plugin, server);
}

namespace {
void ReadDeviceHook(CCommObj& object, const char* dllProperty, const char* functionProperty,
                    CString& dll, CString& function, const CString& deviceType,
                    const CString& server) {
    std::lock_guard<std::recursive_mutex> lock(g_hookLock);
    if (!ReachKey(object.Parts().m_hTemplateKey, server.GetString(), "EntityTemplate",
                  deviceType.GetString()))
        return;
    ReadHookPair(object.Parts().m_hTemplateKey, dllProperty, functionProperty, dll, function);
}

// Loads a hook library by its bare name through the platform loader, hands the function to
// `call` and frees the library; failures go to standard output under the caller's name.
template <typename Call>
void CallLibraryHook(const char* caller, const CString& dll, const CString& function, Call call) {
    // A name from the server never becomes a path.
    if (!IsBareLibraryName(dll.GetString())) {
        std::printf("When run %s function, LoadLibrary %s refused\n", caller, dll.GetString());
        return;
    }
    HMODULE module = LoadLibraryA(dll);
    if (module == nullptr) {
        std::printf("When run %s function, LoadLibrary %s failed\n", caller, dll.GetString());
        return;
    }
    FARPROC address = GetProcAddress(module, function);
    if (address == nullptr) {
        std::printf("When run %s function, GetProcAddress  %s failed\n", caller,
                    function.GetString());
        FreeLibrary(module);
        return;
    }
    call(address);
    FreeLibrary(module);
}
}  // namespace

void GetDeviceAddHook(CCommObj& object, CString& dll, CString& function, const CString& deviceType,
                      const CString& server, bool before) {
    if (before)
        ReadDeviceHook(object, "beforeAddObj", "funcNamebeforeAddobj", dll, function, deviceType,
                       server);
    else
        ReadDeviceHook(object, "afterAddobj", "funcNameAfterAddobj", dll, function, deviceType,
                       server);
}

void GetDeviceSaveHook(CCommObj& object, CString& dll, CString& function, const CString& deviceType,
                       const CString& server) {
    ReadDeviceHook(object, "afterSaveobj", "funcNameAfterSaveobj", dll, function, deviceType,
                   server);
}

void RunAfterAddedDll(const std::string& newId, const std::string& plugin,
                      const std::string& server) {
    CString dll, function;
    GetAfterAddedDll(dll, function, plugin.c_str(), server.c_str());
    if (dll.IsEmpty() || function.IsEmpty()) return;
    CallLibraryHook("RunAfterAddedDll", dll, function, [&](FARPROC address) {
        using AfterAdd = int (*)(const char*, const char*);
        reinterpret_cast<AfterAdd>(address)(server.c_str(), newId.c_str());
    });
}

void RunAfterSavedDll(const std::string& hookText, const std::string& plugin, const std::string& id,
                      const std::string& server) {
    CString dll, function;
    GetAfterSavedDll(dll, function, plugin.c_str(), server.c_str());
    if (dll.IsEmpty() || function.IsEmpty()) return;
    CallLibraryHook("RunAfterSavedDll", dll, function, [&](FARPROC address) {
        using AfterSave = int (*)(const char*, const char*, const char*);
        reinterpret_cast<AfterSave>(address)(hookText.c_str(), plugin.c_str(), id.c_str());
    });
}

void RunPluginAddObjHook(const std::string& /*newId*/, const std::string& plugin,
                         const std::string& server, CCommObj* object, int extra) {
    CString dll, function;
    GetPluginAddObjHook(dll, function, plugin.c_str(), server.c_str());
    if (dll.IsEmpty() || function.IsEmpty()) return;
    std::list<vorn::VariableData> values{vorn::VariableData(server.c_str()),
                                         vorn::VariableData(Address(object)),
                                         vorn::VariableData(extra)};
    GetDataHost().CallPreloadedFunction(dll.GetString(), function.GetString(), values);
}

void RunDeviceBeforeAddHook(CCommObj& object, const CString& server) {
    CString dll, function;
    GetDeviceAddHook(object, dll, function, object.GetDeviceType(), server, true);
    if (dll.IsEmpty() || function.IsEmpty()) return;
    std::list<vorn::VariableData> values{vorn::VariableData(Address(&object))};
    GetDataHost().CallPreloadedFunction(dll.GetString(), function.GetString(), values);
}

void RunDeviceAfterAddHook(const std::string& server, CCommObj& object) {
    CString dll, function;
    GetDeviceAddHook(object, dll, function, object.GetDeviceType(), server.c_str(), false);
    if (dll.IsEmpty() || function.IsEmpty()) return;
    std::list<vorn::VariableData> values{vorn::VariableData(server.c_str()),
                                         vorn::VariableData(Address(&object)),
                                         vorn::VariableData(1)};
    GetDataHost().CallPreloadedFunction(dll.GetString(), function.GetString(), values);
}

void RunDeviceAfterSaveHook(const std::string& server, const std::string& hookText,
                            CCommObj& object) {
    CString dll, function;
    GetDeviceSaveHook(object, dll, function, object.GetDeviceType(), server.c_str());
    if (dll.IsEmpty() || function.IsEmpty()) return;
    std::list<vorn::VariableData> values{vorn::VariableData(hookText.c_str()),
                                         vorn::VariableData(Address(&object))};
    GetDataHost().CallPreloadedFunction(dll.GetString(), function.GetString(), values);
}

void CloseAddHookHandles() {
    std::lock_guard<std::recursive_mutex> lock(g_hookLock);
    for (auto& [server, handle] : PluginDataHandles()) CloseCTHandle(handle);
    PluginDataHandles().clear();
}
