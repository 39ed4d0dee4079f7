// The monitor tree's monitors of a device (2176): after a device was added its self-get
// properties are fetched and reported first when its type names any; then the operator chooses
// its monitors. The chosen ones are made from their plug-in's template and added on the server
// one by one; only an added monitor is logged, shown and tested. Those the operator unticked go
// through 2178. While the chooser runs the device's key list is held in the document, so a
// second configuration of the same device is refused (text 175).
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "arborstore/arborstore.h"
#include "console/common/request_dialogs.h"
#include "console/common/requests/add_passive_monitors_request.h"
#include "console/common/requests/check_output_request.h"
#include "console/common/requests/config_syslog_request.h"
#include "console/common/requests/edit_monitor_request.h"
#include "console/common/requests/monitor_config_request.h"
#include "console/common/requests/show_monitor_id_request.h"
#include "console/common/requests/show_passive_ids_request.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/resource_ini.h"
#include "console/core/template_monitors.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/entity_template_data.h"
#include "console/data/entity_tree.h"
#include "console/data/pair_data.h"
#include "console/navigation/hq_monitor_tree_view.h"
#include "platform/window.h"

namespace {

constexpr unsigned kTextConfigPending = 175;
constexpr unsigned kTextMonitorAdded = 33812;
constexpr unsigned kTextMonitorsNotShown = 34094;
constexpr unsigned kTextMonitorsNotSaved = 33967;
constexpr int kLogMonitorAdded = 31;
constexpr const char* kSyslogDevice = "Others\\PassiveDevice\\Syslog";
// Keys of the local object cache named by their whole dotted id.
constexpr int kDottedKeys = 40;
constexpr const char* kPassiveFedTypes[] = {"SyslogPassive", "SnmpTrapPassive", "VlanPassive",
                                            "VADari"};

// Holds the device's key list in the document while its monitors are chosen and made.
class PendingKeyList {
public:
    PendingKeyList(CHqDataDocoment& document, std::string key, std::list<std::string> ids)
        : m_document(document), m_strKey(std::move(key)) {
        m_document.SetKeyList(m_strKey, ids);
    }
    ~PendingKeyList() { m_document.RemoveKeyList(m_strKey); }
    PendingKeyList(const PendingKeyList&) = delete;
    PendingKeyList& operator=(const PendingKeyList&) = delete;

private:
    CHqDataDocoment& m_document;
    std::string m_strKey;
};

// The PluginData key of the local tree file, where the monitor types' templates are.
class PluginTemplates {
public:
    // A key that cannot be opened leaves the new monitors at their plain defaults.
    PluginTemplates() { ARB_OpenKey(GetDataHost().GetLocalTreeFile(), m_key, "PluginData", "", 8); }
    ~PluginTemplates() { ARB_CloseARBHandle(m_key); }
    PluginTemplates(const PluginTemplates&) = delete;
    PluginTemplates& operator=(const PluginTemplates&) = delete;
    void*& Key() { return m_key; }

private:
    void* m_key = reinterpret_cast<void*>(-1);
};

std::list<std::string> ChildIds(const TreeData* node) {
    std::list<TreeData*> children;
    TreeData::CopyChildren(const_cast<TreeData*>(node), children);
    std::list<std::string> ids;
    for (const TreeData* child : children) ids.push_back(child->GetId().str());
    return ids;
}

// The passive plug-ins whose monitors are added several at once.
bool IsPassiveGroup(const std::string& plugin) {
    return plugin == "MorePassive" || plugin == "MonitorPassive";
}

bool IsPassiveFed(const std::string& plugin) {
    for (const char* type : kPassiveFedTypes)
        if (plugin == type) return true;
    return false;
}

}  // namespace

LRESULT CHqMonitorTreeView::OnDeviceAdded(WPARAM wParam, LPARAM lParam) {
    auto* node = reinterpret_cast<TreeData*>(lParam);
    if (node == nullptr || PeekDocument() == nullptr) return 0;
    HWND self = m_hWnd;
    if (wParam == 0)
        AddMonitorsToDevice(node, 0);
    else
        FetchPropertiesThenMonitors(node);
    if (::IsWindow(self) && node->m_nType == TreeData::kKindDevice) SelectTreeData(node);
    return lParam;
}

void CHqMonitorTreeView::FetchPropertiesThenMonitors(TreeData* node) {
    CCommObj* device = nullptr;
    if (Document().FindCommObj(node->GetId().str(), device) != 0 || device == nullptr) return;
    std::list<PairData> pairs;
    CCommObj::RunSelfGetProperty(GetDataHost().GetLocalTreeFile(), *device, pairs);
    if (pairs.empty()) {
        AddMonitorsToDevice(node, 1);
        return;
    }
    // The report of what the type's plug-ins learn of the new device comes first; the monitors
    // follow only when the operator closes it with OK.
    // The fetched properties land under the device's key of the local object cache: it is made
    // there first when the cache holds the objects.
    CHqDataDocoment& document = Document();
    if (document.m_hGroupCache != reinterpret_cast<void*>(-1)) {
        void* key = reinterpret_cast<void*>(-1);
        if (ARB_OpenKey(document.m_hGroupCache, key, "ZQSE", "", kDottedKeys) == 1)
            CreateEntityTemplateKey(key, node->GetId().str(), kDottedKeys);
        if (key != reinterpret_cast<void*>(-1)) ARB_CloseARBHandle(key);
    }
    CheckOutputRequest report;
    report.deviceId = node->GetId().str();
    for (const PairData& pair : pairs)
        report.requests.emplace_back(pair.m_strFirst, pair.m_strSecond);
    report.showOk = true;
    HWND self = m_hWnd;
    const INT_PTR result = RunDialog(self, report);
    if (!::IsWindow(self)) return;
    if (result == IDOK && report.operatorOk == 1 && report.openDeviceSettings)
        // Its settings first; a saved edit reads the properties again and goes on from there.
        EditDevice(node, 0, 1);
    else if (result == IDOK && report.operatorOk == 1)
        AddMonitorsToDevice(node, 1);
    else
        node->m_nFillState = 2;
}

void CHqMonitorTreeView::AddMonitorsToDevice(TreeData* node, int healthMode) {
    if (node == nullptr || node->m_nType != TreeData::kKindDevice) return;
    CHqDataDocoment& document = Document();
    const std::string deviceId = node->GetId().str();
    std::list<std::string> pending;
    if (document.GetKeyList(deviceId, pending)) {
        ShowNotice(LoadText(kTextConfigPending));
        return;
    }
    CCommObj* device = nullptr;
    if (document.FindCommObj(deviceId, device) != 0 || device == nullptr) return;
    std::string type = device->GetPropText("zqdevicetype").str();
    // The chooser offers the instances of the type's groups from the device's data tree: a
    // device whose data was never fetched (a tree without a node) is read from the server first.
    if (type != kSyslogDevice && device->PartsView().m_deviceData.View().m_children.empty()) {
        device->LoadFromTree(GetDataHost().GetServerAddress().c_str(), deviceId.c_str(),
                             device->m_nDeviceDisabled);
        type = device->GetPropText("zqdevicetype").str();
    }
    HWND self = m_hWnd;
    PendingKeyList held(document, deviceId, ChildIds(node));

    MonitorBatch batch;
    std::vector<std::string> removals;
    if (type != kSyslogDevice) {
        MonitorConfigRequest chooser;
        chooser.device = device;
        chooser.deviceId = deviceId;
        chooser.deviceType = type;
        chooser.healthMode = healthMode;
        if (RunDialog(self, chooser) != IDOK || !::IsWindow(self)) return;
        for (const MonitorConfigChoice& gone : chooser.toRemove)
            removals.push_back(MakeSubMonitorId(deviceId, gone.keyText));
        if (chooser.multiMode != 0) {
            PluginTemplates templates;
            const int schedule = document.GetDefaultScheduleId();
            for (const MonitorConfigChoice& choice : chooser.toAdd) {
                MonitorTypeInfo info;
                info.m_strName = choice.type;
                info.m_strPath = choice.type;
                info.m_strPlugin = choice.type;
                for (const auto& [name, value] : choice.values)
                    info.m_inputs.push_back(GivenInput{name, value, value});
                std::unique_ptr<CCommObj> made(
                    document.MakeSubMonitor(templates.Key(), *device, info, schedule));
                // An instance of a group is told apart by its key text.
                if (!choice.keyText.empty())
                    made->m_strId = MakeSubMonitorId(deviceId, choice.keyText).c_str();
                batch.made.push_back(std::move(made));
            }
        } else if (IsPassiveGroup(chooser.chosenType)) {
            // Passive monitors made several at once; their ids are listed afterwards.
            AddPassiveMonitorsRequest passive;
            passive.plugin = chooser.chosenType;
            passive.parentName = node->GetName().str();
            passive.device = device;
            const INT_PTR result = RunDialog(self, passive);
            if (result != IDOK || !::IsWindow(self)) return;
            batch.made = std::move(passive.monitors);
            batch.shown = MonitorBatch::kPassiveIds;
        } else if (!chooser.chosenType.empty()) {
            // One type chosen alone: its parameter dialog makes the monitor.
            EditMonitorRequest parameters;
            parameters.plugin = chooser.chosenType;
            parameters.parentName = node->GetName().str();
            parameters.device = device;
            parameters.passive = IsPassiveFed(chooser.chosenType);
            const INT_PTR result = RunDialog(self, parameters);
            std::unique_ptr<CCommObj> created(parameters.created);
            if (result != IDOK || !::IsWindow(self)) return;
            if (created) batch.made.push_back(std::move(created));
            batch.shown = MonitorBatch::kMonitorId;
        }
    } else {
        ConfigSyslogRequest syslog;
        syslog.deviceId = deviceId;
        for (const std::string& id : ChildIds(node)) syslog.monitorIds.push_back(id);
        if (RunDialog(self, syslog) != IDOK || !::IsWindow(self)) return;
        batch.made = std::move(syslog.newMonitors);
        removals = std::move(syslog.removals);
    }
    if (!removals.empty()) {
        auto* list = new std::list<TreeData*>;
        for (const std::string& id : removals) {
            TreeData* gone = nullptr;
            if (document.FindTreeData(id, gone) == 0 && gone != nullptr && gone->m_pParent == node)
                list->push_back(gone);
        }
        if (list->empty()) {
            delete list;
        } else {
            ::SendMessage(self, kDeleteObjectsMessage, 0, reinterpret_cast<LPARAM>(list));
            if (!::IsWindow(self)) return;
        }
    }
    AddMadeMonitors(node, *device, batch);
}

void CHqMonitorTreeView::AddMadeMonitors(TreeData* node, CCommObj& device, MonitorBatch& batch) {
    if (batch.made.empty()) return;
    CHqDataDocoment& document = Document();
    const std::string deviceId = node->GetId().str();
    HWND self = m_hWnd;
    auto list = std::make_unique<std::list<TreeData*>>();
    int refused = 0;
    int unseen = 0;
    std::string firstId;
    std::vector<CCommObj*> addedObjects;
    for (std::unique_ptr<CCommObj>& made : batch.made) {
        if (!made) continue;
        // The server takes it first; then the document keeps it and the log tells of it.
        if ((m_monitorAdder ? m_monitorAdder(made.get(), deviceId)
                            : document.AddMonitor(made.get(), deviceId)) != 0) {
            ++refused;
            continue;
        }
        CCommObj* added = document.KeepCommObj(std::move(made));
        if (firstId.empty()) firstId = added->m_strId.str();
        addedObjects.push_back(added);
        CString text;
        text.Format(LoadText(kTextMonitorAdded).c_str(), device.m_strName.c_str(),
                    added->m_strName.c_str());
        WriteOperationLog(kLogMonitorAdded, text.str());
        TreeData* monitor = nullptr;
        if (document.FindTreeData(added->m_strId.str(), monitor) != 0 || monitor == nullptr) {
            ++unseen;
            continue;
        }
        ::SendMessage(self, kNodeAddedMessage, 0, reinterpret_cast<LPARAM>(monitor));
        if (!::IsWindow(self)) return;
        list->push_back(monitor);
    }
    if (refused > 0) ShowNotice(LoadText(kTextMonitorsNotSaved));
    if (unseen > 0) {
        CString text;
        text.Format(LoadText(kTextMonitorsNotShown).c_str(), unseen);
        ShowNotice(text.str());
    }
    if (!::IsWindow(self)) return;
    if (batch.shown == MonitorBatch::kMonitorId) {
        if (!firstId.empty()) {
            ShowMonitorIdRequest shown;
            shown.text = firstId;
            RunDialog(self, shown);
        }
    } else if (batch.shown == MonitorBatch::kPassiveIds) {
        if (!addedObjects.empty()) {
            ShowPassiveIdsRequest shown;
            shown.monitors = addedObjects;
            RunDialog(self, shown);
        }
    } else if (!list->empty()) {
        ::SendMessage(self, kTestMonitorsMessage, 0, reinterpret_cast<LPARAM>(list.release()));
    }
    if (::IsWindow(self)) RefreshNodeIcons(node);
}
