// libMarkupWatch.so: its start-up at each load, its release at the last unload, and its two
// exports. As with QueryWatch, the console loads the library for one menu action, calls one
// export on its user-interface thread and frees it again.
#include <string>

#include "platform/modules.h"
#include "plugins/common/plugin_data_host.h"
#include "plugins/common/plugin_startup.h"
#include "sel_del_monitor_dialog.h"
#include "xml_config_dlg.h"

namespace {

BOOL MarkupWatchEntry(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        // A failed skin set-up keeps the load: the dialogs then run unskinned.
        tarvex::plugins::StartPluginModule(module);
        return TRUE;
    }
    tarvex::plugins::ReleasePluginModule();
    return TRUE;
}

tarvex::ModuleEntryRegistration g_markupWatchEntry(&MarkupWatchEntry, &g_markupWatchEntry);

std::string MarkupArgument(const char* text) { return text ? text : ""; }

}  // namespace

extern "C" __attribute__((visibility("default"))) int AddCustomXml(const char* deviceKey,
                                                                   const char* server, int webPort,
                                                                   HWND notify) {
    try {
        tarvex::plugins::GetPluginDataHost().SetLogin(MarkupArgument(server), webPort);
        markupwatch::CXmlConfigDlg dialog(MarkupArgument(deviceKey), MarkupArgument(server), notify,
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
        tarvex::plugins::GetPluginDataHost().SetLogin(MarkupArgument(server), port);
        CSelDelMonitorDialog dialog(MarkupArgument(deviceKey), MarkupArgument(server), notify,
                                    notify ? CWnd::FromHandle(notify) : nullptr);
        dialog.DoModal();
    } catch (...) {
    }
}
