// The monitored-objects pane: the messages through which the document's threads, the loader, the
// pages, the plug-ins and the HqU's notices keep it current.
#include <list>
#include <memory>
#include <mutex>
#include <string>

#include "console/common/request_dialogs.h"
#include "console/common/requests/test_monitors_request.h"
#include "console/core/error_task_servers.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/pending_notices.h"
#include "console/core/state_change_data.h"
#include "console/core/state_change_thread.h"
#include "console/core/template_checks.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/navigation/hq_monitor_tree_view.h"
#include "platform/window.h"
#include "rollup/rollup.h"

namespace {

// The pages told that a node changed.
constexpr UINT kMsgNodeChanged = 2182;
constexpr UINT kMsgPageRefresh = 2048;
constexpr UINT kMsgMonitorShown = 2041;
constexpr UINT kMsgStatesChanged = 2039;
constexpr int kDeviceTabs2048[] = {79, 80, 81, 82, 83};
constexpr int kDeviceTabs2182[] = {87, 88};
constexpr int kDeviceTab84 = 84;
constexpr int kGroupPageTabs[] = {94, 85, 86};
constexpr int kGroupStateTabs[] = {85, 86, 94};
constexpr int kOverviewPages[] = {61, 60, 109, 111, 69};
constexpr int kStatePages[] = {60, 61};

// The notices of the HqU about task servers.
constexpr const char* kNoticeNotifyFailed = "HqU:TASKSERVER:NOTIFYFAILED";
constexpr const char* kNoticeRemoved = "HqU:TASKSERVER:REMOVED";
constexpr const char* kNoticeNoFind = "HqU:TASKSERVER:NOFIND";
constexpr const char* kNoticeRegistered = "HqU:TASKSERVER:TSREG";
constexpr const char* kAllServers = "all";

constexpr int kShownDisabled = 5;

bool IsGroupNode(const TreeData* node) {
    return node != nullptr &&
           (node->m_nType == TreeData::kKindGroup || node->m_nType == TreeData::kKindTopGroup);
}

bool IsObjectDisabled(const CCommObj& object) {
    return object.m_nDisabled != 0 || object.m_nDeviceDisabled != 0;
}

int ShownState(CCommObj& object) {
    return ZqSrcDataToShowStat(std::atomic_ref<int>(object.m_nState).load(), 0);
}

}  // namespace

// ---- The pages that show a node ----------------------------------------------------------------

void CHqMonitorTreeView::NotifyPagesOfChange(TreeData* node) {
    if (node == nullptr) return;
    auto* current = static_cast<TreeData*>(Document().m_pCurrentNode);
    const auto lNode = reinterpret_cast<LPARAM>(node);
    const bool deviceShown = current != nullptr && current->m_nType == TreeData::kKindDevice;
    if (node->m_nType == TreeData::kKindMonitor) {
        const auto lCurrent = reinterpret_cast<LPARAM>(current);
        PostToView(kMonitorPage, kMsgMonitorShown, 0, lCurrent);
        if (node == current) PostToView(98, kMsgMonitorShown, 1, lCurrent);
        if (deviceShown) {
            for (int tab : kDeviceTabs2048) PostToView(tab, kMsgPageRefresh, 0, lNode);
            for (int tab : kDeviceTabs2182) PostToView(tab, kMsgNodeChanged, 0, lNode);
            PostToView(kDeviceTab84, kMsgPageRefresh, 0, lNode);
        }
    } else if (node->m_nType == TreeData::kKindDevice) {
        for (int tab : kGroupPageTabs) PostToView(tab, kMsgNodeChanged, 0, lNode);
        if (deviceShown) PostToView(kDevicePage, kMsgNodeChanged, 0, lNode);
    }
    for (int page : kOverviewPages) PostToView(page, kMsgNodeChanged, 0, lNode);
}

// ---- 2047: a state change ----------------------------------------------------------------------

LRESULT CHqMonitorTreeView::OnStateChange(WPARAM, LPARAM lParam) {
    // The record is this window's from here on, whatever happens below.
    std::unique_ptr<StateChangeData> record(reinterpret_cast<StateChangeData*>(lParam));
    if (!record) return -1;
    CHqDataDocoment& document = Document();
    // Before anything is opened nobody looks at states.
    if (document.m_pCurrentNode == nullptr) return 0;
    const std::string id = record->GetId();
    TreeData* node = nullptr;
    if (document.FindTreeData(id, node) != 0 || node == nullptr) return -1;
    CCommObj* object = nullptr;
    if (document.FindCommObj(id, object) != 0 || object == nullptr) return 0;
    // The sender has usually applied it already; applying it again changes nothing.
    if (record->m_nState >= 0) ApplyStateToObject(document, *record);
    CDSTreeCtrl::Node* item = FindItem(node);
    // A timed disable that ended: the node shows its object's plain name again.
    if (node->m_nState.load() == kShownDisabled && node->m_bTimedName.load() != 0 &&
        ShownState(*object) != kShownDisabled && object->GetPropText("zq_endtime").IsEmpty()) {
        TreeData::ResetName(node, object);
        if (item != nullptr) m_tree.SetItemText(item, node->GetName().GetString());
    }
    node->m_nState = ShownState(*object);
    int changed = 0;
    std::list<TreeData*> changedNodes;
    document.PropagateStateUp(node, &changed, changedNodes);
    UpdateIcon(node);
    for (TreeData* up : changedNodes) UpdateIcon(up);
    NotifyPagesOfChange(node);
    m_tree.Invalidate(FALSE);
    return 0;
}

// ---- 2056: the loader's progress ---------------------------------------------------------------

namespace {

// Groups first (the upper level before the lower), then devices, then monitors; within a kind
// by position among the siblings.
int CompareByKindAndIndex(void* a, void* b) {
    const auto* left = static_cast<const TreeData*>(a);
    const auto* right = static_cast<const TreeData*>(b);
    if (left == nullptr || right == nullptr) return left == nullptr ? 1 : -1;
    if (left->m_nType != right->m_nType) return right->m_nType - left->m_nType;
    return left->m_nIndex < right->m_nIndex ? -1 : (left->m_nIndex > right->m_nIndex ? 1 : 0);
}

}  // namespace

LRESULT CHqMonitorTreeView::OnNodeLoaded(WPARAM, LPARAM lParam) {
    WriteClientLog("in OnNodeLoaded");
    CHqDataDocoment& document = Document();
    const auto* object = reinterpret_cast<const CCommObj*>(lParam);
    TreeData* root = document.GetRootNode();
    const bool whole = object == nullptr || object->m_nType == TreeData::kKindTopGroup ||
                       (root != nullptr && object->m_strId.str() == root->GetId().str());
    if (!whole) {
        TreeData* node = nullptr;
        const std::string id = object->m_strId.str();
        if (document.FindTreeData(id, node) != 0 || node == nullptr) return 0;
        if (FindItem(node) == nullptr && FindItem(node->m_pParent) != nullptr) InsertNewNode(id);
        // The parent's children all in: its loading line goes.
        TreeData* parent = node->m_pParent;
        if (CDSTreeCtrl::Node* parentItem = FindItem(parent)) {
            std::list<TreeData*> children;
            TreeData::CopyChildren(parent, children);
            bool all = true;
            for (TreeData* child : children) all = all && FindItem(child) != nullptr;
            if (all) {
                parent->m_nFillState = 2;
                if (CDSTreeCtrl::Node* loading = FindLoadingChild(parentItem))
                    DeleteTreeItem(loading);
            }
        }
        return 0;
    }
    WriteClientLog("ready in InitTree");
    m_bTreeReady = true;
    if (m_nBuild == 0 || FindItem(root) == nullptr) BuildTree();
    if (root == nullptr || root->GetId().IsEmpty()) return 0;
    InitTree(root);
    CDSTreeCtrl::Node* item = FindItem(root);
    if (item == nullptr) return 0;
    RemoveLoadingChild(root);
    m_tree.SortChildItems(item, &CompareByKindAndIndex);
    root->m_nFillState = 2;
    item->dwState |= DSTIS_EXPANDED;
    m_tree.SelectItem(item);
    ResolveIcon(item);
    m_tree.RecalcLayout();
    m_tree.Invalidate(FALSE);
    return 0;
}

// ---- 2057: states computed again
// -----------------------------------------------------------------

int CHqMonitorTreeView::ComputeNodeState(TreeData* node) {
    if (node == nullptr) return 0;
    CHqDataDocoment& document = Document();
    CCommObj* object = nullptr;
    const bool found = document.FindCommObj(node->GetId().str(), object) == 0 && object != nullptr;
    if (node->m_nType == TreeData::kKindMonitor) {
        if (found) node->m_nState = ShownState(*object);
        return node->m_nState.load();
    }
    std::list<TreeData*> children;
    TreeData::CopyChildren(node, children);
    if (children.empty()) return node->m_nState.load();
    if (found && IsObjectDisabled(*object)) {
        node->m_nState = kShownDisabled;
        return kShownDisabled;
    }
    int highest = 0;
    for (TreeData* child : children) {
        const int state = ComputeNodeState(child);
        if (state != kShownDisabled && state > highest) highest = state;
    }
    if (highest != node->m_nState.load()) {
        node->m_nState = highest;
        // The root keeps its icon.
        if (node->GetId().str() != "1" && FindItem(node) != nullptr) {
            UpdateIcon(node);
            if (IsGroupNode(static_cast<TreeData*>(document.m_pCurrentNode)))
                for (int tab : kGroupStateTabs)
                    PostToView(tab, kMsgPageRefresh, 0, reinterpret_cast<LPARAM>(node));
            NotifyPagesOfChange(node);
        }
    }
    return highest;
}

LRESULT CHqMonitorTreeView::OnRefreshStates(WPARAM, LPARAM) {
    ComputeNodeState(Document().GetRootNode());
    m_tree.RecalcLayout();
    m_tree.Invalidate(FALSE);
    const auto current = reinterpret_cast<LPARAM>(Document().m_pCurrentNode);
    for (int page : kStatePages)
        PostToView(page, kMsgStatesChanged, static_cast<WPARAM>(-1), current);
    return 0;
}

// ---- 2058, 2060: a node shown from outside
// -------------------------------------------------------

LRESULT CHqMonitorTreeView::OnShowTreeData(WPARAM, LPARAM lParam) {
    SelectTreeData(reinterpret_cast<TreeData*>(lParam));
    OnSelectNode();
    return 1;
}

LRESULT CHqMonitorTreeView::OnSelectTreeData(WPARAM wParam, LPARAM) {
    if (m_nShownView != 0) return 1;
    auto* node = reinterpret_cast<TreeData*>(wParam);
    if (node == nullptr) return 0;
    SelectTreeData(node);
    return 1;
}

// ---- 2076, 2077: template changes a plug-in reports ------------------------------------------

LRESULT CHqMonitorTreeView::OnPrepareTemplate(WPARAM, LPARAM lParam) {
    const auto* name = reinterpret_cast<const char*>(lParam);
    if (name == nullptr) return 0;
    return CTemplateChecks(Document()).PrepareNewMonitorTemplate(name);
}

LRESULT CHqMonitorTreeView::OnDeleteTemplate(WPARAM, LPARAM lParam) {
    const auto* name = reinterpret_cast<const char*>(lParam);
    if (name == nullptr) return 0;
    return CTemplateChecks(Document()).DeleteLocalTemplate(name);
}

// ---- 2118: a failure text ----------------------------------------------------------------------

LRESULT CHqMonitorTreeView::OnShowNotice(WPARAM, LPARAM lParam) {
    std::unique_ptr<char[]> text(reinterpret_cast<char*>(lParam));
    if (m_hProgressWindow != nullptr && ::IsWindow(m_hProgressWindow))
        ::SendMessage(m_hProgressWindow, WM_COMMAND, 1, 0);
    m_hProgressWindow = nullptr;
    if (text) ShowNotice(text.get());
    return 0;
}

// ---- 2148: a monitor made elsewhere ------------------------------------------------------------

LRESULT CHqMonitorTreeView::OnMonitorCreated(WPARAM, LPARAM lParam) {
    const auto* object = reinterpret_cast<const CCommObj*>(lParam);
    if (object == nullptr) return 0;
    const std::string id = object->m_strId.str();
    TreeData* node = nullptr;
    if (Document().FindTreeData(id, node) == 0 && node != nullptr && node->m_pParent != nullptr) {
        if (CDSTreeCtrl::Node* parent = FindItem(node->m_pParent)) InsertNodeItem(parent, id);
    }
    HWND self = m_hWnd;
    TestMonitorsRequest test;
    test.ids.push_back(id);
    RunDialog(self, test);
    return 0;
}

// ---- 2229: a node's text and icon --------------------------------------------------------------

LRESULT CHqMonitorTreeView::OnRefreshNodeText(WPARAM, LPARAM lParam) {
    const auto* node = reinterpret_cast<const TreeData*>(lParam);
    if (node != nullptr) RefreshNodeDisplay(node->GetId().str());
    return 0;
}

// ---- 2257: the HqU's notices about task servers ---------------------------------------------

void CHqMonitorTreeView::ApplyTaskServerNotice(const PendingNotice& notice) {
    const std::string label = notice.m_strLabel.str();
    const std::string server = notice.m_strServer.str();
    CHqDataDocoment& document = Document();
    auto markDevices = [&](bool missing) {
        auto& sets = GetErrorDeviceSets();
        auto set = sets.find(server);
        if (set == sets.end()) return;
        for (const std::string& id : set->second) {
            TreeData* node = nullptr;
            if (document.FindTreeData(id, node) != 0 || node == nullptr) continue;
            MarkNoTaskServer(FindItem(node), node, missing);
        }
    };
    TreeData* root = document.GetRootNode();
    if (label == kNoticeNotifyFailed || label == kNoticeRemoved) {
        FetchErrorTaskServerDevices(server);
        markDevices(true);
    } else if (label == kNoticeNoFind) {
        MarkNoTaskServer(FindItem(root), root, true);
    } else if (label == kNoticeRegistered) {
        MarkNoTaskServer(FindItem(root), root, false);
        markDevices(false);
        auto& sets = GetErrorDeviceSets();
        sets.erase(server);
        sets.erase(kAllServers);
    }
}

LRESULT CHqMonitorTreeView::OnTaskServerNotice(WPARAM, LPARAM lParam) {
    auto* notice = reinterpret_cast<PendingNotice*>(lParam);
    if (notice == nullptr) return 0;
    if (!::IsWindow(m_hWnd)) {
        delete notice;
        return 0;
    }
    InitPendingNotices();
    std::lock_guard<std::recursive_mutex> lock(GetPendingNoticeLock());
    // The list takes it; a notice pending already is freed there and changes nothing.
    if (!AddPendingNotice(notice)) return 0;
    ApplyTaskServerNotice(*notice);
    if (notice->m_strLabel.str() == kNoticeRegistered) {
        // The server is back: its notices go, this one with them.
        RemovePendingNotices(notice);
        delete notice;
    }
    m_tree.RecalcLayout();
    m_tree.Invalidate(FALSE);
    return 1;
}
