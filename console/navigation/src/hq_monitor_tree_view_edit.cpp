// The monitored-objects pane: the edit dialogs of its nodes (by request), disabling and enabling
// objects, and keeping items, display states and pages in step with them.
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "console/common/request_dialogs.h"
#include "console/common/requests/edit_device_request.h"
#include "console/common/requests/edit_group_request.h"
#include "console/common/requests/edit_monitor_request.h"
#include "console/common/requests/edit_passive_monitor_request.h"
#include "console/common/requests/edit_root_request.h"
#include "console/common/requests/test_monitors_request.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/resource_ini.h"
#include "console/core/state_change_data.h"
#include "console/core/tree_data.h"
#include "console/core/view_codes.h"
#include "console/data/comm_obj.h"
#include "console/data/console_helpers.h"
#include "console/data/console_utilities.h"
#include "console/navigation/hq_monitor_tree_view.h"
#include "platform/codepage.h"
#include "platform/window.h"
#include "rollup/rollup.h"

namespace {

// Operation-log codes.
constexpr int kLogRootRenamed = 2;
constexpr int kLogGroupEdited = 12;
constexpr int kLogDeviceEdited = 22;
constexpr int kLogMonitorEdited = 32;
// Texts.
constexpr unsigned kTextBeingEdited = 175;
constexpr unsigned kTextDeviceTitle = 32835;
constexpr unsigned kTextGroupSaveFailed = 33561;
constexpr unsigned kTextDeviceSaveFailed = 32880;
constexpr unsigned kTextMonitorSaveFailed = 32814;
constexpr unsigned kTextRootRenameFailed = 34238;
constexpr unsigned kTextMonitorEdited = 34095;
// The group page, told of the root's new name.
constexpr UINT kMsgGroupRefresh = 2048;
// The pane itself: a timed disable's window starts (2236).
constexpr UINT kMsgTimedDisable = 2236;

constexpr int kDisabledShown = 5;

const char* const kUnixServerTypes[] = {
    "Server\\UnixServer\\Linux RedHat", "Server\\UnixServer\\IBM AIX", "Server\\UnixServer\\HP UX",
    "Server\\UnixServer\\FreeBSD", "Server\\UnixServer\\Sun Solaris"};
constexpr const char* kSyslogDeviceType = "Others\\PassiveDevice\\Syslog";

bool CountsDisabled(const CCommObj& object) {
    return object.m_nDisabled != 0 || object.m_nDeviceDisabled != 0;
}

// The document's editing map holds `id` while this lives.
class EditLock {
public:
    EditLock(CHqDataDocoment& document, std::string id)
        : m_document(document), m_strId(std::move(id)) {
        m_document.SetEditingObject(m_strId, 0);
    }
    ~EditLock() { m_document.RemoveEditingObject(m_strId); }
    EditLock(const EditLock&) = delete;
    EditLock& operator=(const EditLock&) = delete;
    // The dialog now open is the entry's.
    void Held() { m_document.SetEditingObject(m_strId, 1); }

private:
    CHqDataDocoment& m_document;
    std::string m_strId;
};

bool BeingEdited(CHqDataDocoment& document, const std::string& id) {
    std::uint32_t value = 0;
    return document.FindEditingObject(id, value) != 0;
}

}  // namespace

// ---- The pane's seams ------------------------------------------------------------------------

void CHqMonitorTreeView::WriteOperationLog(int code, const std::string& description) {
    if (m_operationLog) {
        m_operationLog(code, description);
        return;
    }
    if (CHqBaseApp* app = CHqBaseApp::PeekInstance()) ::WriteOperateLog(*app, code, description);
}

int CHqMonitorTreeView::SaveObject(CCommObj* object) {
    if (m_objectSaver) return m_objectSaver(object);
    return Document().SaveCommObj(object);
}

std::string CHqMonitorTreeView::CutGroupName(const std::string& name) {
    if (name.size() <= 39) return name;
    std::size_t end = 0;
    while (end < name.size()) {
        const std::size_t next = end + tarvex::ansi_char_length(name, end);
        if (next > 35) break;
        end = next;
    }
    return name.substr(0, end) + "...";
}

// ---- Edit dialogs --------------------------------------------------------------------------

void CHqMonitorTreeView::EditGroup(CWnd* owner, TreeData* node, int viewOnly) {
    if (node == nullptr) return;
    CCommObj* object = nullptr;
    if (Document().FindCommObj(node->GetId().str(), object) != 0 || object == nullptr) return;
    EditGroupRequest request;
    request.object = object;
    request.viewOnly = viewOnly;
    request.id = node->GetId().str();
    request.name = CutGroupName(node->GetName().str());
    HWND ownerWindow = owner != nullptr ? owner->GetSafeHwnd() : m_hWnd;
    if (RunDialog(ownerWindow, request) != IDOK) return;
    if (SaveObject(object) != 0)
        ShowNotice(LoadText(kTextGroupSaveFailed));
    else
        WriteOperationLog(kLogGroupEdited, std::string(object->m_strName.c_str()));
    if (::IsWindow(ownerWindow))
        ::SendMessage(ownerWindow, kRefreshNodeMessage, 0, reinterpret_cast<LPARAM>(node));
}

void CHqMonitorTreeView::EditDevice(TreeData* node, int viewOnly, int followUp) {
    if (node == nullptr) return;
    CHqDataDocoment& document = Document();
    const std::string id = node->GetId().str();
    if (BeingEdited(document, id)) {
        ShowNotice(LoadText(kTextBeingEdited));
        return;
    }
    EditLock lock(document, id);
    HWND self = m_hWnd;
    CCommObj* object = nullptr;
    bool edited = false;
    if (document.FindCommObj(id, object) == 0 && object != nullptr) {
        // A device the console knows by its state alone is read whole first: its type names the
        // settings dialog's pages.
        if (object->m_props.View().count("zqdevicetype") == 0) object->LoadProperties();
        const std::string type = object->GetPropText("zqdevicetype").str();
        if (!type.empty()) {
            EditDeviceRequest request;
            request.object = object;
            request.viewOnly = viewOnly;
            request.title = LoadText(kTextDeviceTitle);
            for (const char* unixType : kUnixServerTypes) request.unixServer |= type == unixType;
            request.syslogFlag = type == kSyslogDeviceType ? 1 : 0;
            request.entityKey = id;
            request.templateName = type;
            lock.Held();
            edited = RunDialog(self, request) == IDOK;
            if (edited) {
                // Both device dialogs edit a device: one code, and a record only for a save
                // that went through.
                if (SaveObject(object) != 0)
                    ShowNotice(LoadText(kTextDeviceSaveFailed));
                else
                    WriteOperationLog(kLogDeviceEdited, std::string(object->m_strName.c_str()));
                if (::IsWindow(self))
                    ::SendMessage(self, kRefreshNodeMessage, 0, reinterpret_cast<LPARAM>(node));
            }
        }
    }
    if (edited && followUp != 0 && ::IsWindow(self))
        PostToView(kViewCodeMonitorTree, kEditDeviceMessage, 1, reinterpret_cast<LPARAM>(node));
    if (::IsWindow(self)) {
        m_tree.RecalcLayout();
        m_tree.Invalidate(FALSE);
    }
}

void CHqMonitorTreeView::EditMonitor(CWnd* owner, TreeData* node, int viewOnly, int modeValue) {
    if (node == nullptr) return;
    CHqDataDocoment& document = Document();
    const std::string id = node->GetId().str();
    if (BeingEdited(document, id)) {
        ShowNotice(LoadText(kTextBeingEdited));
        return;
    }
    EditLock lock(document, id);
    CCommObj* monitor = nullptr;
    CCommObj* device = nullptr;
    if (document.FindCommObj(id, monitor) != 0 || monitor == nullptr) return;
    // A monitor the console knows by its state alone (its record, and the check time the
    // state poll stores) is read whole first: every read monitor names its plug-in, which
    // names the dialog, and the dialog shows every property.
    if (monitor->m_props.View().count("zqpluginname") == 0) monitor->LoadProperties();
    if (document.FindCommObj(GetParentId(id), device) != 0 || device == nullptr) return;
    std::string plugin;
    monitor->GetPluginName(plugin);
    if (plugin.empty()) return;
    const std::string parentName = node->m_pParent != nullptr
                                       ? node->m_pParent->GetName().str()
                                       : std::string(device->m_strName.c_str());
    HWND ownerWindow = owner != nullptr ? owner->GetSafeHwnd() : m_hWnd;
    INT_PTR result = IDCANCEL;
    if (plugin != "MonitorPassive" && plugin != "MorePassive") {
        EditMonitorRequest request;
        request.modeValue = modeValue;
        request.viewOnly = viewOnly;
        request.plugin = plugin;
        request.parentName = parentName;
        request.monitor = monitor;
        request.device = device;
        for (const char* passive : {"SyslogPassive", "SnmpTrapPassive", "VlanPassive", "VADari"})
            request.passive |= plugin == passive;
        lock.Held();
        result = RunDialog(ownerWindow, request);
    } else {
        // Its form is named by its own properties; without them there is nothing to show.
        const std::string name = monitor->GetPropText("zqname").str();
        const std::string help = monitor->GetPropText("zqhelp").str();
        if (name.empty() || help.empty()) return;
        EditPassiveMonitorRequest request;
        request.plugin = plugin;
        request.parentName = parentName;
        request.monitor = monitor;
        request.device = device;
        request.zqname = name;
        request.zqhelp = help;
        request.viewOnly = viewOnly;
        lock.Held();
        result = RunDialog(ownerWindow, request);
    }
    if (result != IDOK) return;
    if (SaveObject(monitor) != 0) {
        ShowNotice(LoadText(kTextMonitorSaveFailed));
    } else {
        CString text;
        text.Format(LoadText(kTextMonitorEdited).c_str(), parentName.c_str(),
                    monitor->m_strName.c_str());
        WriteOperationLog(kLogMonitorEdited, text.str());
    }
    if (::IsWindow(ownerWindow))
        ::SendMessage(ownerWindow, kRefreshNodeMessage, 0, reinterpret_cast<LPARAM>(node));
}

void CHqMonitorTreeView::EditRoot(TreeData* node, int viewOnly) {
    if (node == nullptr) return;
    EditRootRequest request;
    request.viewOnly = viewOnly;
    request.name = node->GetName().str();
    HWND self = m_hWnd;
    if (RunDialog(self, request) != IDOK || !::IsWindow(self)) return;
    const std::string id = node->GetId().str();
    bool written = false;
    if (m_labelWriter) {
        written = m_labelWriter(id, request.newName);
    } else {
        written = SetObjectLabel(id, request.newName, std::string(), Server());
    }
    if (!written) {
        ShowNotice(LoadText(kTextRootRenameFailed));
        return;
    }
    node->SetName(CountedText(request.newName));
    CCommObj* object = nullptr;
    if (Document().FindCommObj(id, object) == 0 && object != nullptr)
        object->m_strName = request.newName.c_str();
    WriteOperationLog(kLogRootRenamed, request.newName);
    if (CDSTreeCtrl::Node* item = FindItem(node)) {
        m_tree.SetItemText(item, request.newName.c_str());
        m_tree.SetItemTipText(item, request.newName.c_str());
    }
    m_tree.RecalcLayout();
    m_tree.Invalidate(FALSE);
    if (node == Document().GetRootNode())
        PostToView(kGroupPage, kMsgGroupRefresh, 0, reinterpret_cast<LPARAM>(node));
}

void CHqMonitorTreeView::TestMonitors(const std::vector<TreeData*>& monitors, int mode) {
    if (monitors.empty()) return;
    TestMonitorsRequest request;
    request.force = mode;
    for (TreeData* monitor : monitors)
        if (monitor != nullptr) request.ids.push_back(monitor->GetId().str());
    RunDialog(m_hWnd, request);
}

// ---- Disabling and enabling ----------------------------------------------------------------

void CHqMonitorTreeView::RenewItemIcon(TreeData* node) {
    if (CDSTreeCtrl::Node* item = FindItem(node)) ResolveIcon(item);
}

bool CHqMonitorTreeView::SetObjectDisabled(TreeData* node, bool disable) {
    if (node == nullptr) return false;
    CCommObj* object = nullptr;
    if (Document().FindCommObj(node->GetId().str(), object) != 0 || object == nullptr) return false;
    PropertyValue previous;
    CString source;
    const bool hadValue = object->GetProp("zqdisable", source, previous);
    const bool wasDisabled = CountsDisabled(*object);
    const int previousFlag = object->m_nDisabled;
    object->m_nDisabled = disable ? 1 : 0;
    object->SetProp("", "zqdisable", true, PropertyValue(disable ? "1" : "0"));
    if (SaveObject(object) != 0) {
        // The server did not take it: the object stays as the server has it.
        object->m_nDisabled = previousFlag;
        object->SetProp("", "zqdisable", true, hadValue ? previous : PropertyValue("0"));
        const unsigned text = node->m_nType == TreeData::kKindMonitor  ? kTextMonitorSaveFailed
                              : node->m_nType == TreeData::kKindDevice ? kTextDeviceSaveFailed
                                                                       : kTextGroupSaveFailed;
        ShowNotice(LoadText(text));
        return false;
    }
    if (CountsDisabled(*object) != wasDisabled) UpdateDisabledState(node);
    // A disable for a time that was pending: the node shows the object again, and the pane
    // hears that the window changed.
    if (hadValue && previous.m_strText == "time") {
        TreeData::ResetName(node, object);
        PostToView(kViewCodeMonitorTree, kMsgTimedDisable, 0, reinterpret_cast<LPARAM>(node));
    }
    return true;
}

void CHqMonitorTreeView::UpdateDisabledState(TreeData* node) {
    if (node == nullptr) return;
    CCommObj* object = nullptr;
    if (Document().FindCommObj(node->GetId().str(), object) != 0 || object == nullptr) return;
    const bool disabled = CountsDisabled(*object);
    if (disabled) {
        object->m_nState = kDisabledShown;
        node->m_nState = ZqSrcDataToShowStat(kDisabledShown, 0);
    } else if (node->m_nState.load() == kDisabledShown) {
        object->m_nState = 0;
        node->m_nState = ZqSrcDataToShowStat(0, 0);
    }
    RenewItemIcon(node);
    PropagateOwnerDisabled(node, disabled);
    NotifyPagesOfChange(node);
    m_tree.RecalcLayout();
    m_tree.Invalidate(FALSE);
}

void CHqMonitorTreeView::PropagateOwnerDisabled(TreeData* node, bool disabled) {
    if (node == nullptr) return;
    std::list<TreeData*> children;
    TreeData::CopyChildren(node, children);
    for (TreeData* child : children) {
        CCommObj* object = nullptr;
        if (Document().FindCommObj(child->GetId().str(), object) != 0 || object == nullptr)
            continue;
        const bool before = CountsDisabled(*object);
        object->m_nDeviceDisabled = disabled ? 1 : 0;
        const bool after = CountsDisabled(*object);
        if (before != after) {
            const int state = after ? kDisabledShown : 0;
            object->m_nState = state;
            child->m_nState = ZqSrcDataToShowStat(state, 0);
            if (FindItem(child) != nullptr) {
                RenewItemIcon(child);
                NotifyPagesOfChange(child);
            }
        }
        if (child->m_nType != TreeData::kKindMonitor)
            PropagateOwnerDisabled(child, object->m_nDisabled != 0 || disabled);
    }
}

// ---- Icons and display ------------------------------------------------------------------------

void CHqMonitorTreeView::RefreshNodeIcons(TreeData* node) {
    if (node != nullptr) {
        RenewItemIcon(node);
        std::list<TreeData*> children;
        TreeData::CopyChildren(node, children);
        for (TreeData* child : children) RenewItemIcon(child);
        // The state of a device with monitors comes from its first one.
        std::string key = node->GetId().str();
        if (node->m_nType == TreeData::kKindDevice && !children.empty())
            key = children.front()->GetId().str();
        // The record carries no state of its own: the handler reads the object's.
        auto record = std::make_unique<StateChangeData>();
        record->SetId(key.c_str());
        if (::PostMessage(m_hWnd, kStateChangeMessage, 0, reinterpret_cast<LPARAM>(record.get())))
            record.release();
    }
    m_tree.Invalidate(FALSE);
}

int CHqMonitorTreeView::RefreshNodeDisplay(const std::string& id) {
    CHqDataDocoment& document = Document();
    TreeData* node = nullptr;
    CCommObj* object = nullptr;
    if (document.FindTreeData(id, node) != 0 || node == nullptr) return 0;
    if (document.FindCommObj(id, object) != 0 || object == nullptr) return 0;
    if (node->m_nType == TreeData::kKindMonitor)
        node->m_nState = ZqSrcDataToShowStat(std::atomic_ref<int>(object->m_nState).load(), 0);
    if (CDSTreeCtrl::Node* item = FindItem(node)) {
        m_tree.SetItemText(item, node->GetName().GetString());
        m_tree.SetItemTipText(item, node->GetName().GetString());
        ResolveIcon(item);
    }
    const auto* current = static_cast<const TreeData*>(document.m_pCurrentNode);
    if (current != nullptr &&
        (current->m_nType == TreeData::kKindGroup || current->m_nType == TreeData::kKindTopGroup))
        for (int page : {kGroupPage, 94, 85})
            PostToView(page, kMsgGroupRefresh, 0, reinterpret_cast<LPARAM>(node));
    NotifyPagesOfChange(node);
    m_tree.RecalcLayout();
    m_tree.Invalidate(FALSE);
    return 1;
}

LRESULT CHqMonitorTreeView::OnRefreshNode(WPARAM, LPARAM lParam) {
    const auto* node = reinterpret_cast<const TreeData*>(lParam);
    return node != nullptr ? RefreshNodeDisplay(node->GetId().str()) : 0;
}

LRESULT CHqMonitorTreeView::OnObjectChanged(WPARAM, LPARAM lParam) {
    auto* object = reinterpret_cast<CCommObj*>(lParam);
    if (object == nullptr) return 0;
    CHqDataDocoment& document = Document();
    TreeData* node = nullptr;
    if (document.FindTreeData(object->m_strId.str(), node) != 0 || node == nullptr) return 0;
    if (node->m_nType == TreeData::kKindMonitor)
        node->m_nState = ZqSrcDataToShowStat(std::atomic_ref<int>(object->m_nState).load(), 0);
    if (CDSTreeCtrl::Node* item = FindItem(node)) {
        m_tree.SetItemText(item, node->GetName().GetString());
        bool changed = false;
        if (object->m_nDisabled != 0 && node->m_nState.load() != kDisabledShown) {
            node->m_nState = kDisabledShown;
            changed = true;
        } else if (object->m_nDisabled == 0 && node->m_nState.load() == kDisabledShown) {
            node->m_nState = 0;
            changed = true;
        }
        ResolveIcon(item);
        if (changed) UpdateDisabledState(node);
    }
    const auto* current = static_cast<const TreeData*>(document.m_pCurrentNode);
    const auto lNode = reinterpret_cast<LPARAM>(node);
    if (current != nullptr && current->m_nType == TreeData::kKindMonitor) {
        SendToView(kDevicePage, 2182, 0, lNode);
    } else if (current != nullptr && (current->m_nType == TreeData::kKindGroup ||
                                      current->m_nType == TreeData::kKindTopGroup)) {
        for (int page : {kGroupPage, 94, 85}) SendToView(page, kMsgGroupRefresh, 0, lNode);
    }
    NotifyPagesOfChange(node);
    m_tree.RecalcLayout();
    m_tree.Invalidate(FALSE);
    return 1;
}
