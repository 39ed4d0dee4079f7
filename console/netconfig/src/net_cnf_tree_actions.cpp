// The tree's actions on nodes: groups and devices added and edited through the configuration
// area's dialogs (opened by request), a new device's network-configuration monitor, and the
// labels of configurations.
#include <memory>

#include "arborstore/arborstore.h"
#include "console/common/request_dialogs.h"
#include "console/common/requests/add_device_request.h"
#include "console/common/requests/device_set_request.h"
#include "console/common/requests/edit_device_request.h"
#include "console/common/requests/edit_group_request.h"
#include "console/common/requests/group_add_request.h"
#include "console/common/requests/net_set_label_request.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/core/template_monitors.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/console_helpers.h"
#include "console/data/data_host.h"
#include "console/data/middle_queue.h"
#include "console/netconfig/net_cfg_job_dlg.h"
#include "console/netconfig/net_cnf_tree.h"
#include "console/netconfig/net_label_record.h"
#include "console/netconfig/net_node.h"
#include "console/netconfig/node_document.h"

namespace {

constexpr int kMonitorTreeCode = 6;
constexpr std::size_t kMaxPostedId = 2047;
constexpr const char* kNetConfigMonitorType = "NetDevConfMgr";

CHqDataDocoment* ActionDocument() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? &app->GetDataDocument() : nullptr;
}

CCommObj* ObjectOf(const std::string& id) {
    CHqDataDocoment* document = ActionDocument();
    CCommObj* object = nullptr;
    if (document == nullptr || document->FindCommObj(id, object) != 0) return nullptr;
    return object;
}

// A heap copy of an id for a posted message (the receiver frees it with delete[]).
char* PostedIdCopy(const std::string& id) {
    const std::string cut = id.substr(0, kMaxPostedId);
    char* copy = new char[cut.size() + 1];
    cut.copy(copy, cut.size());
    copy[cut.size()] = '\0';
    return copy;
}

void PostIdTo(HWND window, UINT message, const std::string& id, LPARAM lParam) {
    char* copy = PostedIdCopy(id);
    if (window == nullptr ||
        !::PostMessage(window, message, reinterpret_cast<WPARAM>(copy), lParam))
        delete[] copy;
}

class PluginDataKey {
public:
    PluginDataKey() { ARB_OpenKey(GetDataHost().GetLocalTreeFile(), m_key, "PluginData", "", 8); }
    ~PluginDataKey() { ARB_CloseARBHandle(m_key); }
    PluginDataKey(const PluginDataKey&) = delete;
    PluginDataKey& operator=(const PluginDataKey&) = delete;
    bool IsOpen() const { return m_key != nullptr && m_key != reinterpret_cast<void*>(-1); }
    void*& Key() { return m_key; }

private:
    void* m_key = reinterpret_cast<void*>(-1);
};

}  // namespace

unsigned CNetCnfTree::Notice(unsigned textId, int type) {
    const std::string text = LoadText(textId);
    return m_notice ? m_notice(text, std::string(), type)
                    : ShowNoticeBox(text, std::string(), type);
}

void CNetCnfTree::Log(int type, const std::string& description) {
    if (m_operationLog) {
        m_operationLog(type, description);
        return;
    }
    if (CHqBaseApp* app = CHqBaseApp::PeekInstance()) ::WriteOperateLog(*app, type, description);
}

int CNetCnfTree::AddObject(CCommObj& object, const std::string& parentId) {
    if (m_adder) return m_adder(object, parentId);
    CHqDataDocoment* document = ActionDocument();
    return document != nullptr ? document->AddMonitor(&object, parentId) : 1;
}

int CNetCnfTree::SaveObject(CCommObj& object) {
    if (m_saver) return m_saver(object);
    CHqDataDocoment* document = ActionDocument();
    return document != nullptr ? document->SaveCommObj(&object) : 1;
}

void CNetCnfTree::AddGroup(CNetNode* node) {
    CHqDataDocoment* document = ActionDocument();
    if (node == nullptr || document == nullptr) return;
    GroupAddRequest request;
    request.parentId = node->m_strId;
    HWND self = m_hWnd;
    if (RunDialog(self, request) != IDOK || !::IsWindow(self) || !request.group) return;
    CCommObj& group = *request.group;
    if (AddObject(group, node->m_strId) != 0) {
        Notice(kGroupAddFailedText);
        return;
    }
    const std::string id = group.m_strId.str();
    document->KeepCommObj(std::move(request.group));
    CNodeDocument* nodes = GetNodeDocument();
    CNetNode* added = nodes != nullptr ? nodes->FindNode(id) : nullptr;
    if (added == nullptr || !::IsWindow(self)) return;
    Log(kLogGroupAdded, added->GetLabel());
    if (added->m_hTreeItem == nullptr && node->m_hTreeItem != nullptr &&
        node->m_nChildState.load() == CNetNode::kChildrenShown) {
        if (InsertNodeItem(added) == nullptr) Notice(kNoItemText);
    } else if (node->m_nChildState.load() != CNetNode::kChildrenShown) {
        ExpandNode(node);
    }
    Invalidate(FALSE);
}

void CNetCnfTree::EditGroup(CNetNode* node) {
    if (node == nullptr) return;
    CCommObj* object = ObjectOf(node->m_strId);
    if (object == nullptr) return;
    EditGroupRequest request;
    request.object = object;
    request.id = node->m_strId;
    request.name = node->GetLabel();
    HWND self = m_hWnd;
    if (RunDialog(self, request) != IDOK || !::IsWindow(self)) return;
    // The log tells only of an edit the server took.
    if (SaveObject(*object) != 0) {
        Notice(kRemoveFailedText);
        return;
    }
    Log(kLogGroupEdited, node->GetLabel());
}

void CNetCnfTree::AddDevice(CNetNode* node) {
    CHqDataDocoment* document = ActionDocument();
    if (node == nullptr || document == nullptr) return;
    HWND self = m_hWnd;
    AddDeviceRequest chosen;
    if (RunDialog(self, chosen) != IDOK || !::IsWindow(self)) return;
    DeviceSetRequest request;
    request.parentId = node->m_strId;
    request.title = LoadText(kNewDeviceTitleText);
    request.templateName = chosen.templatePath;
    if (RunDialog(self, request) != IDOK || !::IsWindow(self) || !request.device) return;
    CCommObj& device = *request.device;
    if (AddObject(device, node->m_strId) != 0) return;
    const std::string id = device.m_strId.str();
    CCommObj* kept = document->KeepCommObj(std::move(request.device));
    TreeData* treeNode = nullptr;
    if (document->FindTreeData(id, treeNode) != 0 || treeNode == nullptr) return;
    Log(kLogDeviceAdded, treeNode->GetName().str());
    TreeData::SetFlagRecursive(treeNode);
    AddNetConfigMonitor(*kept);
    if (HWND tree = GetViewWindow(kMonitorTreeCode))
        ::SendMessage(tree, kMsgObjectAdded, 0, reinterpret_cast<LPARAM>(treeNode));
    if (::IsWindow(self)) PostIdTo(self, kMsgObjectAdded, id, 0);
}

int CNetCnfTree::AddNetConfigMonitor(CCommObj& device) {
    CHqDataDocoment* document = ActionDocument();
    if (document == nullptr) return 0;
    const std::string monitorId = device.m_strId.str() + CNodeDocument::kMonitorSuffix;
    // The id is fixed by the device: a device never gets a second one.
    if (ObjectOf(monitorId) != nullptr) return 0;
    PluginDataKey templates;
    if (!templates.IsOpen()) return 0;
    MonitorTypeInfo type;
    type.m_strName = kNetConfigMonitorType;
    type.m_strPath = kNetConfigMonitorType;
    type.m_strPlugin = kNetConfigMonitorType;
    std::unique_ptr<CCommObj> monitor(
        document->MakeSubMonitor(templates.Key(), device, type, document->GetDefaultScheduleId()));
    if (!monitor) return 0;
    monitor->m_strId = monitorId.c_str();
    monitor->SetProp("", "zqishide", false, PropertyValue("1"));
    if (AddObject(*monitor, device.m_strId.str()) != 0) {
        Notice(kMonitorNotSavedText);
        return 0;
    }
    CCommObj* kept = document->KeepCommObj(std::move(monitor));
    if (HWND tree = GetViewWindow(kMonitorTreeCode))
        ::PostMessage(tree, kMsgObjectAdded, 0, reinterpret_cast<LPARAM>(kept));
    return 1;
}

int CNetCnfTree::EditDevice(CNetNode* node) {
    if (node == nullptr) return 0;
    CCommObj* object = ObjectOf(node->m_strId);
    if (object == nullptr) return 0;
    std::string type;
    if (!object->GetDeviceTypeString(type) || type.empty()) return 1;
    const bool wasManaged = object->IsNetConfigEnabled();
    EditDeviceRequest request;
    request.object = object;
    request.title = LoadText(kEditDeviceTitleText);
    request.entityKey = node->m_strId;
    request.templateName = type;
    HWND self = m_hWnd;
    if (RunDialog(self, request) != IDOK || !::IsWindow(self)) return 1;
    // The log tells only of an edit the server took.
    if (SaveObject(*object) != 0) {
        Notice(kDeviceSaveFailedText);
        return 1;
    }
    Log(kLogDeviceEdited, node->GetLabel());
    // Switched off in its settings: the node goes without a question (the save is done).
    if (wasManaged && !object->IsNetConfigEnabled())
        PostIdTo(self, kMsgDeleteNode, node->m_strId, 1);
    if (HWND list = GetViewWindow(kDetailListCode))
        ::SendMessage(list, kMsgDeviceEdited, reinterpret_cast<WPARAM>(node), 0);
    return 1;
}

std::string CNetCnfTree::LabelPath(const CNetNode* node) {
    std::string path;
    for (const CNetNode* at = node; at != nullptr; at = at->m_pParent)
        path.insert(0, at->GetLabel() + "\\");
    return path;
}

void CNetCnfTree::SetLabel(CNetNode* node) {
    if (node == nullptr) return;
    NetSetLabelRequest request;
    request.path = LabelPath(node);
    HWND self = m_hWnd;
    if (RunDialog(self, request) != 1 || !::IsWindow(self)) return;
    bool stored = false;
    if (m_labelStore) {
        stored = m_labelStore(node->m_strId, request.label, request.comment);
    } else {
        CDataHost& host = GetDataHost();
        stored = StoreLabel(host.GetServerAddress(), host.GetWebPort(), node->m_strId,
                            request.label, request.comment);
    }
    if (!::IsWindow(self)) return;
    if (!stored) {
        Notice(kLabelFailedText);
        return;
    }
    const std::string done = LoadText(kLabelStoredText);
    if (CHqBaseApp* app = CHqBaseApp::PeekInstance(); app != nullptr && app->GetMainFrame())
        ::SendMessage(app->GetMainFrame()->m_hWnd, 2170, 0, reinterpret_cast<LPARAM>(done.c_str()));
}

void CNetCnfTree::EditBackupJob(CNetNode* node) {
    if (node == nullptr || node->m_nKind != CNetNode::kKindDevice) return;
    const std::string monitorId = node->m_strId + CNodeDocument::kMonitorSuffix;
    CCommObj* monitor = ObjectOf(monitorId);
    if (monitor == nullptr) return;
    HWND self = m_hWnd;
    INT_PTR result = IDCANCEL;
    if (m_backupPlan) {
        result = m_backupPlan(self, *monitor);
    } else {
        CNetCfgJobDlg dialog(CWnd::FromHandle(self));
        dialog.m_pMonitor = monitor;
        result = dialog.DoModal();
    }
    if (result != IDOK) return;
    const std::string queue = MakeConfigTrackName(monitorId);
    if (m_monitorNotice) {
        m_monitorNotice(queue, "MONITOR:UPDATE", monitorId);
        return;
    }
    PushMiddleQueueText(queue.c_str(), "MONITOR:UPDATE", monitorId.c_str(),
                        GetDataHost().GetServerAddress().c_str());
}
