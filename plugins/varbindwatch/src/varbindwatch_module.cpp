// libVarbindWatch.so: its start-up at each load, its release at the last unload, its two
// exports on a device and the foundation's two digests. The console loads the library for one
// menu action, calls one export on its user-interface thread and frees it again; the port
// argument is never read (the console's one call shape passes an int there), and the window
// argument is pointer-sized.
#include <cstdint>
#include <list>
#include <string>

#include "console/data/value_conversion.h"
#include "datalane/datalane.h"
#include "foundation/containers/md5.h"
#include "hubclient/hubclient.h"
#include "monitor_config_dlg.h"
#include "platform/message_box.h"
#include "platform/modules.h"
#include "platform/win_app.h"
#include "plugins/common/plugin_data_host.h"
#include "plugins/common/plugin_notice.h"
#include "plugins/common/plugin_startup.h"
#include "snmp_plug_dialog.h"
#include "varbindwatch_ids.h"

namespace {

BOOL VarbindWatchEntry(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        // A failed skin set-up keeps the load: the dialogs then run unskinned.
        tarvex::plugins::StartPluginModule(module);
        return TRUE;
    }
    tarvex::plugins::ReleasePluginModule();
    return TRUE;
}

tarvex::ModuleEntryRegistration g_varbindWatchEntry(&VarbindWatchEntry, &g_varbindWatchEntry);

std::string VarbindArgument(const char* text) { return text ? text : ""; }

void VarbindNote(UINT id) {
    CString text;
    text.LoadString(id);
    tarvex::plugins::ShowPluginNoticeOnce(text.GetString(), "", 0);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void VarbindWatch(const char* deviceKey,
                                                                    const char* server,
                                                                    const char* /*port*/,
                                                                    std::intptr_t window) {
    try {
        const std::string key = VarbindArgument(deviceKey), address = VarbindArgument(server);
        tarvex::plugins::GetPluginDataHost().SetLogin(address, 8121);
        void* device = reinterpret_cast<void*>(-1);
        if (OpenKey(address, "ZQSE", key, device, 40) != 1) {
            CloseCTHandle(device);
            VarbindNote(IDS_VW_OPEN_FAILED);
            return;
        }
        std::list<std::pair<std::string, vorn::VariableData>> properties;
        if (SelectKeyPropertys(device, properties) != 1) {
            CloseCTHandle(device);
            VarbindNote(IDS_VW_PROPERTY_FAILED);
            return;
        }
        CloseCTHandle(device);
        varbindwatch::CSnmpPlugDialog dialog(AfxGetMainWnd());
        // Values as stored: protected ones stay enciphered.
        for (const auto& [name, value] : properties) {
            const std::string text = VariableDataToString(value);
            dialog.m_deviceProperties.push_back(name + "=" + text);
            if (name == "zqdevicetype") dialog.m_strDeviceType = text;
        }
        std::string taskServer;
        if (QueryWhereDevInTS(address.c_str(), key.c_str(), taskServer) != 0) {
            // The standard box, not NoticeBox.
            AfxMessageBox(IDS_VW_NO_TASK_SERVER, MB_OK);
            return;
        }
        dialog.m_strServer = address;
        dialog.m_strTaskServer = taskServer;
        dialog.m_hNotify = reinterpret_cast<HWND>(window);
        dialog.DoModal();
    } catch (...) {
    }
}

extern "C" __attribute__((visibility("default"))) void DynSnmpConf(const char* deviceKey,
                                                                   const char* server,
                                                                   const char* /*port*/,
                                                                   std::intptr_t window) {
    try {
        const std::string key = VarbindArgument(deviceKey), address = VarbindArgument(server);
        tarvex::plugins::GetPluginDataHost().SetLogin(address, 8121);
        std::string taskServer;
        // Without a task server the list has no test to offer: nothing is shown.
        if (QueryWhereDevInTS(address.c_str(), key.c_str(), taskServer) != 0) return;
        varbindwatch::CMonitorConfigDlg dialog(AfxGetMainWnd());
        dialog.m_strServer = address;
        dialog.m_strDeviceKey = key;
        dialog.m_hNotify = reinterpret_cast<HWND>(window);
        dialog.m_strTaskServer = taskServer;
        dialog.DoModal();
    } catch (...) {
    }
}

extern "C" __attribute__((visibility("default"))) bool sdigest(std::string text,
                                                               std::string* output) {
    return vorn::StringDigest(std::move(text), output);
}

extern "C" __attribute__((visibility("default"))) bool fdigest(std::string path,
                                                               std::string* output, bool binary) {
    return vorn::FileDigest(std::move(path), output, binary);
}
