// libQueryWatch.so: its start-up at each load, its release at the last unload, and its two
// exports. The console loads the library for one menu action, calls one export on its
// user-interface thread and frees it again.
#include <string>

#include "monitor_config_dlg.h"
#include "platform/modules.h"
#include "plugins/common/plugin_data_host.h"
#include "plugins/common/plugin_startup.h"
#include "sel_del_monitor_dialog.h"

namespace {

BOOL QueryWatchEntry(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        // A failed skin set-up keeps the load: the dialogs then run unskinned.
        tarvex::plugins::StartPluginModule(module);
        return TRUE;
    }
    tarvex::plugins::ReleasePluginModule();
    return TRUE;
}

tarvex::ModuleEntryRegistration g_queryWatchEntry(&QueryWatchEntry, &g_queryWatchEntry);

std::string ArgumentText(const char* text) { return text ? text : ""; }

}  // namespace

extern "C" __attribute__((visibility("default"))) int AddSqlDefine(const char* deviceKey,
                                                                   const char* server, int webPort,
                                                                   HWND notify) {
    try {
        tarvex::plugins::GetPluginDataHost().SetLogin(ArgumentText(server), webPort);
        // The console's window owns the dialog.
        CMonitorConfigDlg dialog(ArgumentText(deviceKey), ArgumentText(server), notify,
                                 notify ? CWnd::FromHandle(notify) : nullptr);
        dialog.m_nWebPort = webPort;
        dialog.DoModal();
    } catch (...) {
    }
    return 1;
}

extern "C" __attribute__((visibility("default"))) void DelSqlDefine(const char* deviceKey,
                                                                    const char* server, int port,
                                                                    HWND notify) {
    try {
        tarvex::plugins::GetPluginDataHost().SetLogin(ArgumentText(server), port);
        CSelDelMonitorDialog dialog(ArgumentText(deviceKey), ArgumentText(server), notify,
                                    notify ? CWnd::FromHandle(notify) : nullptr);
        dialog.DoModal();
    } catch (...) {
    }
}
