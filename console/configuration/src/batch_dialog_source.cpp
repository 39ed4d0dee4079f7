#include "console/configuration/batch_dialog_source.h"

#include "arborstore/arborstore.h"
#include "console/core/entity_icon_key.h"
#include "console/core/hq_base_app.h"
#include "console/core/tree_data.h"
#include "console/core/user.h"
#include "console/data/comm_obj.h"
#include "console/data/command_senders.h"
#include "console/data/console_helpers.h"
#include "console/data/data_host.h"

namespace {

// A key of the local tree file below PluginData, closed on every path.
struct LocalTypeKey {
    explicit LocalTypeKey(const std::string& path) {
        void*& file = GetDataHost().GetLocalTreeFile();
        ok = ARB_OpenKey(file, handle, "PluginData", "", 8) == 1 &&
             (path.empty() || ARB_ReopenSubKey(handle, path, 8) == 1);
    }
    ~LocalTypeKey() { ARB_CloseARBHandle(handle); }
    LocalTypeKey(const LocalTypeKey&) = delete;
    LocalTypeKey& operator=(const LocalTypeKey&) = delete;
    void* handle = reinterpret_cast<void*>(-1);
    bool ok = false;
};

bool LocalText(void*& key, const std::string& name, std::string& out) {
    vorn::VariableData value;
    if (ARB_GetKeyProperty(key, name, value) != 1) return false;
    out = value.GetString() != nullptr ? value.GetString() : "";
    return true;
}

std::string TypePath(const std::string& plugin, const std::string& path) {
    return path.empty() ? plugin : plugin + "\\" + path;
}

}  // namespace

BatchDialogSource BatchDialogSource::DocumentSource() {
    BatchDialogSource s;
    s.root = []() -> TreeData* {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        return app != nullptr ? app->GetDataDocument().GetRootNode() : nullptr;
    };
    s.find = [](const std::string& id) -> CCommObj* {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        CCommObj* object = nullptr;
        if (app == nullptr || app->GetDataDocument().FindCommObj(id, object) != 0) return nullptr;
        return object;
    };
    s.iconKey = [](TreeData* node) {
        return std::string(GetEntityIconKey(node, false, false, false).GetString());
    };
    s.canOperate = [](const std::string& id) {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        CUser* user = app != nullptr ? app->GetCurrentUser() : nullptr;
        return user != nullptr && user->CanOperateObject(id);
    };
    s.typesReadable = [] { return LocalTypeKey("").ok; };
    s.typeKnown = [](const std::string& plugin) { return LocalTypeKey(plugin).ok; };
    s.typeProperty = [](const std::string& plugin, const std::string& path, const std::string& name,
                        std::string& value) {
        LocalTypeKey key(TypePath(plugin, path));
        return key.ok && LocalText(key.handle, name, value);
    };
    s.typeOutputs = [](const std::string& plugin) {
        std::vector<std::pair<std::string, std::string>> out;
        LocalTypeKey key(TypePath(plugin, "Output"));
        std::list<std::string> names;
        if (!key.ok || ARB_SelectSubKeys(key.handle, names) != 1) return out;
        for (const std::string& name : names) {
            LocalTypeKey sub(TypePath(plugin, "Output\\" + name));
            std::string label;
            if (sub.ok && LocalText(sub.handle, "zqlabel", label)) out.emplace_back(name, label);
        }
        return out;
    };
    s.send = [](const char* verb, const std::vector<std::uint8_t>& payload, bool& connected) {
        CDataHost& host = GetDataHost();
        return SendBatchCommand(host.GetServerAddress(), host.GetWebPort(), verb, payload.data(),
                                static_cast<int>(payload.size()), connected);
    };
    s.push = [](const std::string& queue, const std::string& label,
                const std::list<std::string>& ids,
                const std::string& server) { PushQueueText(queue, label, ids, server); };
    s.server = [] { return GetDataHost().GetServerAddress(); };
    return s;
}

std::string BatchDialogSource::TypeText(const std::string& plugin, const std::string& path,
                                        const std::string& name) const {
    std::string value;
    if (!typeProperty || !typeProperty(plugin, path, name, value)) return std::string();
    return value;
}

std::string BatchDialogSource::PluginOf(const std::string& id) const {
    CCommObj* object = Find(id);
    std::string plugin;
    if (object == nullptr || !object->GetPluginName(plugin)) return std::string();
    return plugin;
}
