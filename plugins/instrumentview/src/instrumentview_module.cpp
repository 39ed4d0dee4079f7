// libInstrumentView.so: WMI commands against a device. Its application object starts the
// skin with the load: when that fails the load fails. The last unload releases it.
#include <string>

#include "instrumentview/wmi_device.h"
#include "platform/modules.h"
#include "platform/paths.h"
#include "platform/win_app.h"
#include "plugins/common/plugin_data_host.h"
#include "plugins/common/plugin_startup.h"
#include "wmi_cmd_dlg.h"

namespace {

BOOL InstrumentViewEntry(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        return tarvex::plugins::StartPluginModule(module) ? TRUE : FALSE;
    tarvex::plugins::ReleasePluginModule();
    return TRUE;
}

tarvex::ModuleEntryRegistration g_instrumentViewEntry(&InstrumentViewEntry, &g_instrumentViewEntry);

}  // namespace

extern "C" __attribute__((visibility("default"))) int ViewMonitor(const char* deviceKey,
                                                                  const char* server) {
    try {
        const std::string address = server ? server : "";
        tarvex::plugins::GetPluginDataHost().SetLogin(address, 8121);
        WmicRequest device;
        if (ReadWmiDevice(address, deviceKey ? deviceKey : "", device) != WmiDeviceRead::kReady)
            return 1;
        const WmicLimits limits =
            ReadWmicLimits(tarvex::join_path(tarvex::program_folder(), "config.ini"));
        CWmiCmdDlg dialog(device, limits, AfxGetMainWnd());
        dialog.DoModal();
    } catch (...) {
    }
    return 1;
}
