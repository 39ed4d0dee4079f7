// Standard monitors added from the map in one step: a ping, run-time, CPU or memory monitor for
// every SNMP device of the shown map (397-400, 554-557), or an interface-traffic monitor for both
// ends of every IP line (396, 553). Each new monitor is a sub-monitor of its device, stored on
// the server below it, kept by the document and announced to the monitor tree pane.
#include <cctype>
#include <cstdio>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "arborstore/arborstore.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/task_schedules.h"
#include "console/core/template_monitors.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/comm_obj_parts.h"
#include "console/data/console_utilities.h"
#include "console/data/data_host.h"
#include "console/data/entity_template_data.h"
#include "console/data/entity_tree_node.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "console/data/plugin_label_cache.h"
#include "console/data/prop_group.h"
#include "console/mapeditors/topo_form_view.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/ip_line.h"
#include "console/maps/topo_dev_obj.h"
#include "datalane/datalane.h"

namespace {

constexpr DISPID kMonitorChartBoxes = 15;
constexpr DISPID kMonitorBoxId = 11;
constexpr unsigned kTemplateMode = 8;
constexpr char kInterfacePlugin[] = "networkinterface";

// A key of the local tree file (the template cache), closed with its holder.
class LocalCacheKey {
public:
    explicit LocalCacheKey(const char* mainKey) {
        m_bOpen =
            ARB_OpenKey(GetDataHost().GetLocalTreeFile(), m_key, mainKey, "", kTemplateMode) == 1;
    }
    ~LocalCacheKey() {
        if (m_bOpen) ARB_CloseARBHandle(m_key);
    }
    LocalCacheKey(const LocalCacheKey&) = delete;
    LocalCacheKey& operator=(const LocalCacheKey&) = delete;
    bool IsOpen() const { return m_bOpen; }
    void*& Key() { return m_key; }

private:
    void* m_key = reinterpret_cast<void*>(-1);
    bool m_bOpen = false;
};

CCommObj* MonitoredObject(const std::string& id) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    CCommObj* object = nullptr;
    if (id.empty() || app == nullptr || app->GetDataDocument().FindCommObj(id, object) != 0)
        return nullptr;
    return object;
}

// Whether the document holds the monitor `id`, or one the server stored for it: the server
// numbers what it stores ("<id><n>", as "1.SD.4.SubMonitor.Ping_1" for the key text "Ping_").
bool MonitorExists(const std::string& id) {
    if (MonitoredObject(id) != nullptr) return true;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    TreeData* device = nullptr;
    if (app == nullptr || app->GetDataDocument().FindTreeData(GetParentId(id), device) != 0 ||
        device == nullptr)
        return false;
    std::list<TreeData*> children;
    TreeData::CopyChildren(device, children);
    for (const TreeData* child : children) {
        const std::string childId = child->GetId().str();
        if (childId.size() <= id.size() || childId.compare(0, id.size(), id) != 0) continue;
        bool digits = true;
        for (std::size_t i = id.size(); i < childId.size(); ++i)
            digits = digits && std::isdigit(static_cast<unsigned char>(childId[i])) != 0;
        if (digits) return true;
    }
    return false;
}

bool Listed(const std::vector<std::unique_ptr<CCommObj>>& made, const std::string& id) {
    for (const auto& object : made)
        if (object && object->m_strId.str() == id) return true;
    return false;
}

// The monitor type MakeSubMonitor builds from a group: the group's key text names the new id,
// its plug-in's template fills it, and the group's values are its given inputs.
MonitorTypeInfo TypeOfGroup(const PropGroup& group, const std::string& keyText) {
    MonitorTypeInfo type;
    type.m_strName = keyText;
    type.m_strPath = group.m_strName.str();
    type.m_strPlugin = group.m_strName.str();
    for (const CZqProp* item : group.m_items)
        if (item != nullptr && !item->m_strName.IsEmpty())
            type.m_inputs.push_back(
                GivenInput{item->m_strName.str(), item->m_strValue.str(), item->m_strValue.str()});
    return type;
}

}  // namespace

void CTopoFormView::OnAddPingMonitor() { AddTemplateMonitorToDevices(kPingTemplatePath); }
void CTopoFormView::OnAddRuntimeMonitor() { AddTemplateMonitorToDevices(kRuntimeTemplatePath); }
void CTopoFormView::OnAddCpuMonitor() { AddTemplateMonitorToDevices(kCpuTemplatePath); }
void CTopoFormView::OnAddMemoryMonitor() { AddTemplateMonitorToDevices(kMemoryTemplatePath); }
void CTopoFormView::OnAddInterfaceMonitors() { AddInterfaceMonitorsForLines(); }

int CTopoFormView::ReadMonitorSchedule() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (app == nullptr) return 0;
    LoadTaskSchedules(m_strServer);
    return app->GetDataDocument().GetDefaultScheduleId();
}

void CTopoFormView::AddTemplateMonitorToDevices(const std::string& templatePath) {
    const int schedule = ReadMonitorSchedule();
    std::vector<std::unique_ptr<CCommObj>> made;
    {
        LocalCacheKey templates("EntityTemplate");
        LocalCacheKey plugins("PluginData");
        if (templates.IsOpen() && plugins.IsOpen()) {
            for (long i = ChartCount(m_chartDispatch, kMonitorChartBoxes) - 1; i >= 0; --i) {
                const int boxId = static_cast<int>(
                    ChartLong(ChartItem(m_chartDispatch, kMonitorChartBoxes, i), kMonitorBoxId));
                if (boxId < 0) continue;
                CTopoDevObj* node = FindNodeByBoxId(boxId);
                if (node == nullptr || node->m_pDevice == nullptr) continue;
                CCommObj* device = MonitoredObject(node->GetKey());
                std::string snmpType;
                if (device == nullptr || !device->GetPropValueText("_snmpdevicetype", snmpType))
                    continue;
                AddSubMonitorForDevice(*device, made, templatePath, schedule, templates.Key(),
                                       plugins.Key());
            }
        }
    }
    ReportAddedMonitors(made);
}

std::unique_ptr<PropGroup> CTopoFormView::LoadTemplatePropGroup(CCommObj& device,
                                                                const std::string& templatePath,
                                                                void*& templateKey) {
    std::string type;
    if (!device.GetDeviceTypeString(type) || type.empty()) return nullptr;
    if (ARB_ReopenSubKey(templateKey, templatePath, kTemplateMode) != 1) return nullptr;
    std::string plugin;
    if (!ReadTreePropertyString("zqpluginname", plugin, templateKey)) return nullptr;
    int kind = 0;
    if (ReadTreePropertyInt("zqtype", templateKey, kind) && kind != 0) return nullptr;
    auto group = std::make_unique<PropGroup>();
    group->m_strName = plugin.c_str();
    group->m_nIndex = 0;
    group->m_strSummary = GetTreePropertyString("zqlabel", "", templateKey).c_str();
    group->m_strKeyName = MakePropGroupKey(*group);
    return group;
}

void CTopoFormView::AddSubMonitorForDevice(CCommObj& device,
                                           std::vector<std::unique_ptr<CCommObj>>& made,
                                           const std::string& templatePath, int schedule,
                                           void*& templateKey, void*& pluginKey) {
    std::unique_ptr<PropGroup> group = LoadTemplatePropGroup(device, templatePath, templateKey);
    if (!group || group->m_strKeyName.IsEmpty()) return;
    const std::string keyText = group->m_strKeyName.str();
    const std::string id = MakeSubMonitorId(device.m_strId.str(), keyText);
    // A device shown in two boxes gets its monitor once.
    if (MonitorExists(id) || Listed(made, id)) return;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (app == nullptr) return;
    made.emplace_back(app->GetDataDocument().MakeSubMonitor(
        pluginKey, device, TypeOfGroup(*group, keyText), schedule));
}

std::vector<std::string> CTopoFormView::InterfaceTemplatePaths(const std::string& deviceType) {
    std::vector<std::string> paths;
    std::string path = deviceType;
    while (!path.empty()) {
        paths.push_back(path);
        // Two levels up, each cut only while a backslash stands after the first character.
        int cuts = 0;
        for (; cuts < 2; ++cuts) {
            const std::size_t at = path.rfind('\\');
            if (at == std::string::npos || at == 0) break;
            path.resize(at);
        }
        if (cuts < 2) break;
    }
    return paths;
}

void CTopoFormView::LoadInterfaceTemplate(CCommObj& device, void*& templateKey,
                                          InterfaceTemplateCaches& caches) {
    std::string type;
    if (!device.GetDeviceTypeString(type) || type.empty()) return;
    if (caches.templates.find(type) == caches.templates.end()) {
        auto data = std::make_unique<EntityTemplateData>();
        LoadEntityTemplate(GetDataHost().GetLocalTreeFile(), *data, type,
                           "Property\\SelfGetProperty");
        caches.templates.emplace(type, std::move(data));
    }
    if (caches.groups.find(type) != caches.groups.end()) return;
    std::unique_ptr<PropGroup> group;
    for (const std::string& path : InterfaceTemplatePaths(type)) {
        if (ReopenSubKey(templateKey, path + "\\MonitorEx\\Interfaces", kTemplateMode) != 1)
            continue;
        PropertyList properties;
        if (SelectKeyPropertys(templateKey, properties) != 1) break;
        const CString label =
            CPluginLabelCache::GetPluginLabel(GetDataHost().GetPluginLabelCache(), kInterfacePlugin,
                                              GetDataHost().GetLocalTreeFile());
        group.reset(LoadPropGroup(properties, kInterfacePlugin, 1, label));
        break;
    }
    caches.groups.emplace(type, std::move(group));
}

void CTopoFormView::AddInterfaceMonitorsForLines() {
    const int schedule = ReadMonitorSchedule();
    InterfaceTemplateCaches caches;
    {
        CKeyHandleLease lease;
        if (AcquireKeyHandle(&lease, "EntityTemplate", m_strServer) == 1) {
            for (const auto& line : m_ipLines.m_lines)
                for (const std::string* end : {&line->m_strSrcId, &line->m_strDestId})
                    if (CCommObj* device = MonitoredObject(*end))
                        LoadInterfaceTemplate(*device, lease.Key(), caches);
        }
    }
    std::vector<std::unique_ptr<CCommObj>> made;
    {
        LocalCacheKey plugins("PluginData");
        if (!plugins.IsOpen()) return;
        for (const auto& line : m_ipLines.m_lines) {
            if (CCommObj* device = MonitoredObject(line->m_strSrcId))
                AddInterfaceMonitor(line->m_nSrcIf, *device, caches, schedule, made, plugins.Key());
            if (CCommObj* device = MonitoredObject(line->m_strDestId))
                AddInterfaceMonitor(line->m_nDestIf, *device, caches, schedule, made,
                                    plugins.Key());
        }
    }
    ReportAddedMonitors(made);
}

void CTopoFormView::AddInterfaceMonitor(int interfaceIndex, CCommObj& device,
                                        InterfaceTemplateCaches& caches, int schedule,
                                        std::vector<std::unique_ptr<CCommObj>>& made,
                                        void*& pluginKey) {
    std::string type;
    if (!device.GetDeviceTypeString(type)) return;
    const auto cachedTemplate = caches.templates.find(type);
    const auto cachedGroup = caches.groups.find(type);
    if (cachedTemplate == caches.templates.end() || cachedGroup == caches.groups.end() ||
        !cachedGroup->second)
        return;
    PropGroup group;
    PropGroup::CopyTo(*cachedGroup->second, group);
    // Until filled, an item's value is the reference of what it stores: the key text is made
    // of the values those references find at the interface's node.
    for (CZqProp* item : group.m_items)
        if (item->m_strValue.IsEmpty()) item->m_strValue = item->m_strSaveRef;
    if (device.PartsView().m_deviceData.View().m_children.empty()) device.GetDeviceProperty();
    char index[16];
    std::snprintf(index, sizeof index, "%d", interfaceIndex);
    EntityTreeNode* node = EntityTreeNode::FindNode(*device.Parts().m_deviceData,
                                                    group.m_strPropName.str(), "Name", index);
    if (node == nullptr) return;
    const std::string keyText = FormatPropGroupText(*node, group).str();
    const std::string id = MakeSubMonitorId(device.m_strId.str(), keyText);
    if (MonitorExists(id) || Listed(made, id)) return;
    FillPropGroupValues(*node, group);
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (app == nullptr) return;
    made.emplace_back(app->GetDataDocument().MakeSubMonitor(pluginKey, device,
                                                            TypeOfGroup(group, keyText), schedule));
}

void CTopoFormView::ReportAddedMonitors(std::vector<std::unique_ptr<CCommObj>>& made) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (made.empty() || app == nullptr) {
        MonitorNotice(kTextNoMonitorAdded);
        return;
    }
    CHqDataDocoment& document = app->GetDataDocument();
    const HWND pane = GetViewWindow(kMonitorTreeCode);
    auto nodes = std::make_unique<std::list<TreeData*>>();
    for (std::unique_ptr<CCommObj>& monitor : made) {
        if (!monitor) {
            MonitorNotice(kTextMonitorNotAdded);
            continue;
        }
        const std::string parentId = GetParentId(monitor->m_strId.str());
        TreeData* parent = nullptr;
        if (document.FindTreeData(parentId, parent) != 0 || parent == nullptr ||
            document.AddMonitorLocked(monitor.get(), parentId) != 0) {
            MonitorNotice(kTextMonitorNotAdded);
            continue;
        }
        // The server numbers the monitor it stores: its id is the one it gave.
        const std::string id = document.KeepCommObj(std::move(monitor))->m_strId.str();
        TreeData* node = nullptr;
        if (document.FindTreeData(id, node) != 0 || node == nullptr) {
            MonitorNotice(kTextMonitorNotAdded);
            continue;
        }
        if (pane != nullptr)
            ::PostMessage(pane, kMonitorAddedMessage, 0, reinterpret_cast<LPARAM>(node));
        nodes->push_back(node);
    }
    // The list goes to the pane, which frees it; without a pane it stays here.
    if (!nodes->empty() && pane != nullptr &&
        ::PostMessage(pane, kMonitorsAddedMessage, 0, reinterpret_cast<LPARAM>(nodes.get())))
        nodes.release();
}

void CTopoFormView::MonitorNotice(unsigned text) {
    const std::string shown = GetDataHost().LoadText(static_cast<int>(text));
    if (m_notice)
        m_notice(shown);
    else
        ShowNoticeBox(shown, std::string(), 0);
}
