// libObjIdPrompt.so: the OIDs of an SNMP device's model. Each load sets the skin up (as every
// plug-in with a dialog); the last unload releases it. The export reads the model id, makes the
// settings key OID when missing and runs the dialog.
#include <string>

#include "obj_id_prompt_dlg.h"
#include "platform/modules.h"
#include "platform/win_app.h"
#include "plugins/common/plugin_data_host.h"
#include "plugins/common/plugin_notice.h"
#include "plugins/common/plugin_startup.h"

namespace {

BOOL ObjIdPromptEntry(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        tarvex::plugins::StartPluginModule(module);
        return TRUE;
    }
    tarvex::plugins::ReleasePluginModule();
    return TRUE;
}

tarvex::ModuleEntryRegistration g_objIdPromptEntry(&ObjIdPromptEntry, &g_objIdPromptEntry);

}  // namespace

extern "C" __attribute__((visibility("default"))) int CreateImputDlg(const char* deviceKey,
                                                                     const char* server) {
    try {
        const std::string key = deviceKey ? deviceKey : "";
        const std::string address = server ? server : "";
        tarvex::plugins::GetPluginDataHost().SetLogin(address, 8121);
        std::string modelId;
        int status = ReadModelId(address, key, modelId);
        if (status == kObjIdOk) status = EnsureOidKey(address);
        if (status != kObjIdOk) {
            tarvex::plugins::ShowPluginNoticeOnce(ObjIdMessage(status).c_str(), "", 0);
            return 0;
        }
        CObjIdPromptDlg dialog(key, address, AfxGetMainWnd());
        dialog.DoModal();
        return 1;
    } catch (...) {
    }
    return 0;
}
