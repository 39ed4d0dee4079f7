#include "plugin_call_host.h"

#include "platform/dialog_manager.h"

namespace plugins_test {

BEGIN_MESSAGE_MAP(ConsoleWindowStandIn, CWnd)
ON_MESSAGE(0x81C, OnDefinitionSaved)
ON_MESSAGE(0x81D, OnDefinitionDeleted)
ON_MESSAGE(WM_ENTERIDLE, OnEnterIdle)
END_MESSAGE_MAP()

LRESULT ConsoleWindowStandIn::OnDefinitionSaved(WPARAM, LPARAM lParam) {
    notes.emplace_back(0x81C, lParam ? reinterpret_cast<const char*>(lParam) : "");
    return 0;
}

LRESULT ConsoleWindowStandIn::OnDefinitionDeleted(WPARAM, LPARAM lParam) {
    notes.emplace_back(0x81D, lParam ? reinterpret_cast<const char*>(lParam) : "");
    return 0;
}

LRESULT ConsoleWindowStandIn::OnEnterIdle(WPARAM reason, LPARAM dialog) {
    if (reason != MSGF_DIALOGBOX) return 0;
    ++idles;
    if (next < steps.size()) {
        steps[next++]();
        // A step that made no message of its own would leave the loop waiting: the next idle
        // comes after this one.
        ::PostMessage(m_hWnd, WM_NULL, 0, 0);
    } else {
        ::EndDialog(reinterpret_cast<HWND>(dialog), IDCANCEL);
    }
    return 0;
}

PluginCallHost::PluginCallHost() {
    window_.CreateEx(0, nullptr, "console", WS_POPUP | WS_VISIBLE, 0, 0, 4, 4, nullptr, nullptr);
}

PluginCallHost::~PluginCallHost() {
    if (window_.m_hWnd) window_.DestroyWindow();
}

template <class Fn>
int PluginCallHost::Call(const char* product, const char* exportName, std::vector<ScriptStep> steps,
                         Fn call) {
    window_.steps = std::move(steps);
    window_.next = 0;
    HMODULE module = LoadLibraryA(product);
    if (module == nullptr) return -1;
    FARPROC entry = GetProcAddress(module, exportName);
    int result = -1;
    if (entry != nullptr) result = call(entry);
    FreeLibrary(module);
    unloaded_ = GetModuleHandleA(product) == nullptr;
    return result;
}

int PluginCallHost::CallAddSqlDefine(const std::string& deviceKey, const std::string& server,
                                     int webPort, std::vector<ScriptStep> steps) {
    return CallAddExport("QueryWatch.dll", "AddSqlDefine", deviceKey, server, webPort,
                         std::move(steps));
}

int PluginCallHost::CallDelSqlDefine(const std::string& deviceKey, const std::string& server,
                                     int port, std::vector<ScriptStep> steps) {
    return CallDelExport("QueryWatch.dll", deviceKey, server, port, std::move(steps));
}

int PluginCallHost::CallAddExport(const char* product, const char* exportName,
                                  const std::string& deviceKey, const std::string& server,
                                  int webPort, std::vector<ScriptStep> steps) {
    using AddExportFn = int (*)(const char*, const char*, int, HWND);
    return Call(product, exportName, std::move(steps), [&](FARPROC entry) {
        return reinterpret_cast<AddExportFn>(entry)(deviceKey.c_str(), server.c_str(), webPort,
                                                    window_.m_hWnd);
    });
}

int PluginCallHost::CallDelExport(const char* product, const std::string& deviceKey,
                                  const std::string& server, int port,
                                  std::vector<ScriptStep> steps) {
    using DelSqlDefineFn = void (*)(const char*, const char*, int, HWND);
    return Call(product, "DelSqlDefine", std::move(steps), [&](FARPROC entry) {
        reinterpret_cast<DelSqlDefineFn>(entry)(deviceKey.c_str(), server.c_str(), port,
                                                window_.m_hWnd);
        return 0;
    });
}

}  // namespace plugins_test
