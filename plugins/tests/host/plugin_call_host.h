// The console's side of a plug-in call, for tests: a top-level window that stands for the
// console's tree window (it owns the plug-in's dialogs, records the 0x81C and 0x81D texts it is
// sent, and runs the next script step whenever a modal loop it owns goes idle), and the call
// itself: load the plug-in by its product name, call the export through its exact prototype on
// this (the user-interface) thread, free the library afterwards.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/modules.h"
#include "platform/wnd.h"

namespace plugins_test {

using ScriptStep = std::function<void()>;

class ConsoleWindowStandIn : public CWnd {
public:
    std::vector<std::pair<UINT, std::string>> notes;  // (message, lParam text)
    std::vector<ScriptStep> steps;
    std::size_t next = 0;
    int idles = 0;
    // The first dialog that went idle in this call: the plug-in's own, ended as soon as the
    // script has run out. A box or dialog in front of it is given a second for the test's
    // answerers first (`pendingEnd`), then ended too.
    HWND front = nullptr;
    HWND pendingEnd = nullptr;
    // Called by a step whose moment has not come (a box still waiting for its answer): the step
    // runs again at a later idle, and nothing else runs before it.
    void RetryStep() { retryOf = running; }
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t running = kNone, retryOf = kNone;

protected:
    LRESULT OnDefinitionSaved(WPARAM wParam, LPARAM lParam);
    LRESULT OnDefinitionDeleted(WPARAM wParam, LPARAM lParam);
    LRESULT OnEnterIdle(WPARAM reason, LPARAM dialog);
    void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()
};

class PluginCallHost {
public:
    PluginCallHost();
    ~PluginCallHost();

    ConsoleWindowStandIn& Console() { return window_; }
    HWND ConsoleHandle() const { return window_.m_hWnd; }

    // AddSqlDefine of QueryWatch.dll: the steps run one per idle of the plug-in's modal loops
    // (a script that runs out ends the dialog in front with IDCANCEL: at once the plug-in's own,
    // a box in front of it after a second left to the test's answerers). -1 when the library or
    // the export cannot be had.
    int CallAddSqlDefine(const std::string& deviceKey, const std::string& server, int webPort,
                         std::vector<ScriptStep> steps);
    int CallDelSqlDefine(const std::string& deviceKey, const std::string& server, int port,
                         std::vector<ScriptStep> steps);
    // The same shapes of another definition plug-in ("MarkupWatch.dll", "AddCustomXml").
    int CallAddExport(const char* product, const char* exportName, const std::string& deviceKey,
                      const std::string& server, int webPort, std::vector<ScriptStep> steps);
    int CallDelExport(const char* product, const std::string& deviceKey, const std::string& server,
                      int port, std::vector<ScriptStep> steps);
    // Whether the last call found the module unloaded afterwards.
    bool UnloadedAfterCall() const { return unloaded_; }

private:
    template <class Fn>
    int Call(const char* product, const char* exportName, std::vector<ScriptStep> steps, Fn call);

    ConsoleWindowStandIn window_;
    bool unloaded_ = false;
};

}  // namespace plugins_test
