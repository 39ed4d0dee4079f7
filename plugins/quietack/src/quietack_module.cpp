// libQuietAck.so: a passive monitor's confirmation from the console's menu. Its load makes the
// module's own pool of 50 web handles and data host; its unload frees them. The export shows
// no window of its own, only the outcome in a NoticeBox box.
#include <string>

#include "console/data/web_handle_pool.h"
#include "platform/modules.h"
#include "plugins/common/plugin_data_host.h"
#include "plugins/common/plugin_notice.h"
#include "quietack/passive_confirm.h"

namespace {

BOOL QuietAckEntry(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        tarvex::plugins::InstallPluginDataHost();
        InitWebHandlePool();
        return TRUE;
    }
    FreeWebHandlePool();
    tarvex::plugins::RemovePluginDataHost();
    return TRUE;
}

tarvex::ModuleEntryRegistration g_quietAckEntry(&QuietAckEntry, &g_quietAckEntry);

}  // namespace

extern "C" __attribute__((visibility("default"))) void QuietAck(const char* monitorKey,
                                                                const char* server, int webPort) {
    try {
        const std::string key = monitorKey ? monitorKey : "";
        const std::string address = server ? server : "";
        tarvex::plugins::GetPluginDataHost().SetLogin(address, webPort);
        const PassiveConfirmResult result = ConfirmPassiveMonitor(key, address, webPort);
        tarvex::plugins::ShowPluginNoticeOnce(PassiveConfirmMessage(result).c_str(), "", 0);
    } catch (...) {
    }
}
