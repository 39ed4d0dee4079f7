// libJournalFetch.so: an agent's log of a monitor (JournalFetch, JournalFetchUnix) and the agent
// switches of its input page (reset, AgentLogFilter). Each load sets the skin up (as every
// plug-in with a dialog); the last unload releases it. The console calls an export on its
// user-interface thread and frees the library afterwards: the viewer's worker is joined before
// the export returns.
#include <string>

#include "console/data/middle_queue.h"
#include "journalfetch/agent_log_device.h"
#include "journalfetch/monitor_switch.h"
#include "journalfetch_ids.h"
#include "platform/message_box.h"
#include "platform/modules.h"
#include "platform/win_app.h"
#include "plugins/common/plugin_data_host.h"
#include "plugins/common/plugin_notice.h"
#include "plugins/common/plugin_startup.h"
#include "show_text_dialog.h"

namespace {

BOOL JournalFetchEntry(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        tarvex::plugins::StartPluginModule(module);
        return TRUE;
    }
    // The switches' announcements keep their queues open: they close with the module.
    CloseMiddleQueueHandles();
    tarvex::plugins::ReleasePluginModule();
    return TRUE;
}

tarvex::ModuleEntryRegistration g_journalFetchEntry(&JournalFetchEntry, &g_journalFetchEntry);

std::string Given(const char* text) { return text ? text : ""; }

void ShowAgentLog(const char* monitorKey, const char* server, bool unixHost) {
    const std::string address = Given(server);
    tarvex::plugins::GetPluginDataHost().SetLogin(address, 8121);
    AgentLogRequest request;
    switch (ReadAgentLogDevice(address, Given(monitorKey), unixHost, request)) {
        case AgentDeviceRead::kReady:
            break;
        case AgentDeviceRead::kNoKey:
            AfxMessageBox(kAgentOpenKeyError, MB_OK);
            return;
        case AgentDeviceRead::kNoPort:
            AfxMessageBox(kAgentPropertyError, MB_OK);
            return;
        case AgentDeviceRead::kNoProperty:
            tarvex::plugins::ShowPluginNoticeOnce(kAgentPropertyError, "", 0);
            return;
    }
    CShowTextDialog dialog(request, AfxGetMainWnd());
    dialog.DoModal();
}

void FlipSwitch(const char* monitorKey, const char* server, const char* property) {
    const std::string address = Given(server);
    tarvex::plugins::GetPluginDataHost().SetLogin(address, 8121);
    int status = 0;
    const SwitchOutcome outcome = FlipMonitorSwitch(address, Given(monitorKey), property, status);
    if (outcome != SwitchOutcome::kWritten) {
        AfxMessageBox(SwitchFailureText(outcome, status).c_str(), MB_OK);
        return;
    }
    CString text;
    text.LoadString(IDS_SWITCH_WRITTEN);
    tarvex::plugins::ShowPluginNoticeOnce(text.GetString(), "", 0);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void JournalFetch(const char* monitorKey,
                                                                    const char* server) {
    try {
        ShowAgentLog(monitorKey, server, false);
    } catch (...) {
    }
}

extern "C" __attribute__((visibility("default"))) void JournalFetchUnix(const char* monitorKey,
                                                                        const char* server) {
    try {
        ShowAgentLog(monitorKey, server, true);
    } catch (...) {
    }
}

// The port is part of the console's call and not needed.
extern "C" __attribute__((visibility("default"))) void reset(const char* monitorKey,
                                                             const char* server, int) {
    try {
        FlipSwitch(monitorKey, server, "_reset");
    } catch (...) {
    }
}

extern "C" __attribute__((visibility("default"))) void AgentLogFilter(const char* monitorKey,
                                                                      const char* server, int) {
    try {
        FlipSwitch(monitorKey, server, "_taskstyle");
    } catch (...) {
    }
}
