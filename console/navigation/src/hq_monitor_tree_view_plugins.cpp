// The monitored-objects pane: the items that monitor plug-ins and device types add to its
// context menus, running a chosen one (2202, 2203), and the SNMP configuration command (10000).
#include <string>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/resource_ini.h"
#include "console/core/tree_data.h"
#include "console/core/user.h"
#include "console/data/comm_obj.h"
#include "console/navigation/hq_monitor_tree_view.h"
#include "console/navigation/plugin_library_call.h"
#include "platform/collections.h"
#include "platform/window.h"

namespace {

constexpr unsigned kTextItemIncomplete = 33966;
constexpr unsigned kTextLibraryMissing = 33438;
constexpr unsigned kTextExportMissing = 33560;
constexpr int kItemGreyed = 3;

// The exports an added item names: a monitor plug-in's and a device type's.
using PluginItemFn = void (*)(const char* key, const char* server, int webPort);
using TemplateItemFn = void (*)(const char* key, const char* server, int webPort, HWND pane);
// VarbindWatch's SNMP configuration: node name, device type, server, user id, "name=value" list.
using SnmpConfigFn = void (*)(const char*, const char*, const char*, const char*, CStringList*);

// The device settings the SNMP configuration gets, in this order.
constexpr const char* kSnmpSettings[] = {
    "_task_id",      "_port",       "_community",      "_snmp_version", "_interface_index",
    "_over_time",    "_bandwidth",  "_target_ip",      "securityModel", "securityName",
    "securityLevel", "contextName", "contextEngineID", "authProtocol",  "authPassword",
    "privPassword",  "privProtocol"};

// The web port the items get: the application's (its default before there is one).
int WebPort() {
    constexpr int kDefaultWebPort = 8121;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? app->m_nWebPort : kDefaultWebPort;
}

}  // namespace

void CHqMonitorTreeView::AppendPluginMenuItems(DynamicMenuMap& map, DSMenuItem* parent,
                                               TreeData* node) {
    map.clear();
    if (node == nullptr || node->m_nType != TreeData::kKindMonitor) return;
    CHqDataDocoment& document = Document();
    // No plug-in items while the start-up loader is still copying the templates.
    if (document.IsTemplateLoadRunning()) return;
    CCommObj* object = nullptr;
    if (document.FindCommObj(node->GetId().str(), object) != 0 || object == nullptr) return;
    std::string plugin;
    if (!object->GetPluginName(plugin) || plugin.empty()) return;
    std::vector<DynamicMenuEntry> items;
    if (!ReadDynamicMenuItems(document.m_hTemplateCache, kPluginMenuSource, plugin, items)) return;
    AppendDynamicMenuRows(parent, items, kFirstPluginMenuId, 0, map);
}

void CHqMonitorTreeView::AppendTemplateMenuItems(DynamicMenuMap& map, DSMenuItem* parent,
                                                 TreeData* node) {
    map.clear();
    if (node == nullptr || node->m_nType != TreeData::kKindDevice) return;
    CHqDataDocoment& document = Document();
    const std::string id = node->GetId().str();
    CCommObj* object = nullptr;
    if (document.FindCommObj(id, object) != 0 || object == nullptr) return;
    std::string type;
    if (!object->GetDeviceTypeString(type) || type.empty()) return;
    std::vector<DynamicMenuEntry> items;
    if (!ReadDynamicMenuItems(document.m_hTemplateCache, kTemplateMenuSource, type, items)) return;
    const CUser* user = m_pUser;
    if (user == nullptr) {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        user = app != nullptr ? app->GetCurrentUser() : nullptr;
    }
    const bool mayOperate = user != nullptr && user->CanOperateObject(id);
    AppendDynamicMenuRows(parent, items, kFirstTemplateMenuId, mayOperate ? 0 : kItemGreyed, map);
}

namespace {

// What a 2202 or 2203 asks to run, found from its node and item key.
struct MenuItemRun {
    enum { kNothing, kIncomplete, kReady } state = kNothing;
    std::string objectKey;
    DynamicMenuCall call;
};

// The node must be of `kind` with an object the document knows (else nothing, silently); the
// item's library and export are read below the object's plug-in (monitors) or device type.
MenuItemRun FindMenuItemRun(CHqDataDocoment& document, WPARAM wParam, const std::string& key,
                            int kind, const DynamicMenuSource& source) {
    MenuItemRun run;
    auto* node = reinterpret_cast<TreeData*>(wParam);
    if (node == nullptr || node->m_nType != kind) return run;
    CCommObj* object = nullptr;
    if (document.FindCommObj(node->GetId().str(), object) != 0 || object == nullptr) return run;
    std::string owner;
    if (kind == TreeData::kKindMonitor)
        object->GetPluginName(owner);
    else
        object->GetDeviceTypeString(owner);
    run.call = ReadDynamicMenuCall(document.m_hTemplateCache, source, owner, key);
    run.objectKey = object->m_strId.str();
    run.state = run.call.library.empty() || run.call.function.empty() ? MenuItemRun::kIncomplete
                                                                      : MenuItemRun::kReady;
    return run;
}

}  // namespace

LRESULT CHqMonitorTreeView::OnRunPluginMenuItem(WPARAM wParam, LPARAM lParam) {
    std::string key;
    if (!TakeMenuItemKey(lParam, key)) return 0;
    const MenuItemRun run =
        FindMenuItemRun(Document(), wParam, key, TreeData::kKindMonitor, kPluginMenuSource);
    if (run.state == MenuItemRun::kIncomplete) ShowNotice(LoadText(kTextItemIncomplete));
    if (run.state != MenuItemRun::kReady) return 0;
    const std::string server = Server();
    const int port = WebPort();
    HWND pane = m_hWnd;
    const PluginCallResult result =
        CallPluginLibrary(run.call.library, run.call.function, false, [&](FARPROC entry) {
            reinterpret_cast<PluginItemFn>(entry)(run.objectKey.c_str(), server.c_str(), port);
        });
    // The plug-in's dialogs ran inside the call: the pane may be gone.
    if (!::IsWindow(pane)) return 0;
    switch (result) {
        case PluginCallResult::kRefusedName:
        case PluginCallResult::kNotLoaded:
            ShowNotice(LoadText(kTextLibraryMissing));
            break;
        case PluginCallResult::kNoExport:
            ShowNotice(LoadText(kTextExportMissing));
            break;
        case PluginCallResult::kCalled:
            break;
    }
    return 0;
}

LRESULT CHqMonitorTreeView::OnRunTemplateMenuItem(WPARAM wParam, LPARAM lParam) {
    std::string key;
    if (!TakeMenuItemKey(lParam, key)) return 0;
    const MenuItemRun run =
        FindMenuItemRun(Document(), wParam, key, TreeData::kKindDevice, kTemplateMenuSource);
    if (run.state == MenuItemRun::kIncomplete) ShowNotice(LoadText(kTextItemIncomplete));
    if (run.state != MenuItemRun::kReady) return 0;
    const std::string server = Server();
    const int port = WebPort();
    HWND pane = m_hWnd;
    const PluginCallResult result =
        CallPluginLibrary(run.call.library, run.call.function, true, [&](FARPROC entry) {
            reinterpret_cast<TemplateItemFn>(entry)(run.objectKey.c_str(), server.c_str(), port,
                                                    pane);
        });
    if (!::IsWindow(pane)) return 0;
    // A missing export is not the operator's business here: the library goes silently.
    if (result == PluginCallResult::kRefusedName || result == PluginCallResult::kNotLoaded)
        ShowNotice(LoadText(kTextLibraryMissing));
    return 0;
}

void CHqMonitorTreeView::ConfigureSnmpDevice() {
    TreeData* node = m_pContextNode;
    if (node == nullptr || node->m_nType != TreeData::kKindDevice) return;
    CCommObj* object = nullptr;
    if (Document().FindCommObj(node->GetId().str(), object) != 0 || object == nullptr) return;
    const std::string type = object->GetDeviceType().str();
    CStringList settings;
    for (const char* name : kSnmpSettings) {
        CString source;
        PropertyValue value;
        if (object->GetProp(name, source, value))
            settings.AddTail(CString((std::string(name) + "=" + value.m_strValue).c_str()));
    }
    const std::string title = node->GetName().str();
    const std::string server = Server();
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    const std::string user = app != nullptr ? app->GetUserId() : std::string();
    CallPluginLibrary("VarbindWatch.dll", "DynSnmpConfig", true, [&](FARPROC entry) {
        reinterpret_cast<SnmpConfigFn>(entry)(title.c_str(), type.c_str(), server.c_str(),
                                              user.c_str(), &settings);
    });
}
