#include "plugin_call_host.h"

#include "platform/dialog_manager.h"

namespace plugins_test {

BEGIN_MESSAGE_MAP(ConsoleWindowStandIn, CWnd)
ON_MESSAGE(0x81C, OnDefinitionSaved)
ON_MESSAGE(0x81D, OnDefinitionDeleted)
ON_MESSAGE(WM_ENTERIDLE, OnEnterIdle)
ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {
constexpr UINT_PTR kEndTimer = 1;
}  // namespace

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
    HWND idle = reinterpret_cast<HWND>(dialog);
    if (front == nullptr || !::IsWindow(front)) front = idle;
    if (next < steps.size()) {
        // Steps also run at the idles of loops a step opened, so each knows its own index.
        const std::size_t index = next++, outer = running;
        running = index;
        steps[index]();
        running = outer;
        if (retryOf == index) {
            // Tried again after the loop's next message (a timer's tick at the latest); posting
            // one here would keep the queue from ever going empty, and the timers from firing.
            retryOf = kNone;
            next = index;
            return 0;
        }
        // A step that made no message of its own would leave the loop waiting: the next idle
        // comes after this one.
        ::PostMessage(m_hWnd, WM_NULL, 0, 0);
    } else if (idle == front) {
        ::EndDialog(idle, IDCANCEL);
    } else if (pendingEnd == nullptr) {
        // Cancelled at once, a box would be gone before its answerer's first tick.
        pendingEnd = idle;
        ::SetTimer(m_hWnd, kEndTimer, 1000, nullptr);
    }
    return 0;
}

void ConsoleWindowStandIn::OnTimer(UINT_PTR id) {
    if (id != kEndTimer) return;
    ::KillTimer(m_hWnd, kEndTimer);
    if (pendingEnd != nullptr && ::IsWindow(pendingEnd) && ::IsWindowVisible(pendingEnd))
        ::EndDialog(pendingEnd, IDCANCEL);
    else
        ::PostMessage(m_hWnd, WM_NULL, 0,
                      0);  // answered meanwhile: whatever is in front idles again
    pendingEnd = nullptr;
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
    window_.front = window_.pendingEnd = nullptr;
    window_.running = window_.retryOf = ConsoleWindowStandIn::kNone;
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
