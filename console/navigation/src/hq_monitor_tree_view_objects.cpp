// The monitored-objects pane: the object messages its commands and other windows send it (delete,
// removed, edit, icons, test, disable and enable, paste, save the children's order, renamed).
// Lists arrive as std::list<TreeData*> from new and are freed here on every path; nodes stay the
// document's. Operation-log records are written once the server took the change.
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/resource_ini.h"
#include "console/core/tree_data.h"
#include "console/core/view_codes.h"
#include "console/data/comm_obj.h"
#include "console/navigation/hq_monitor_tree_view.h"
#include "console/navigation/topo_map_source.h"
#include "foundation/http/http_client.h"
#include "foundation/http/url_helpers.h"
#include "platform/window.h"

namespace {

using NodeList = std::list<TreeData*>;

// The tabs of the group page, the device page and the windows that follow removals.
constexpr int kGroupTabsOfPage[] = {94, 85, 86};
// The lists that follow additions and removals, and the topology view.
constexpr int kListsFollowingRemovals[] = {60, 61};
constexpr int kTopologyWindow = 109;
constexpr UINT kMsgGroupOpened = 2037;

// The operation-log code of a change to a node of `kind`: groups add 0, devices 10, monitors 20
// to the group's code.
int CodeForKind(int groupCode, int kind) {
    if (kind == TreeData::kKindDevice) return groupCode + 10;
    if (kind == TreeData::kKindMonitor) return groupCode + 20;
    return groupCode;
}

// The names from below the document root down to `node`, joined by "\".
std::string PathBelowRoot(const TreeData* node) {
    std::string path;
    for (const TreeData* at = node; at != nullptr && at->m_pParent != nullptr; at = at->m_pParent)
        path = path.empty() ? at->GetName().str() : at->GetName().str() + "\\" + path;
    return path;
}

// The text of `format` with its two "%s" replaced by `first` and `second` (never a format).
std::string FillTwo(const std::string& format, const std::string& first,
                    const std::string& second) {
    std::string text = format;
    for (const std::string* part : {&first, &second}) {
        const std::size_t at = text.find("%s");
        if (at == std::string::npos) break;
        text.replace(at, 2, *part);
    }
    return text;
}

// The topology view hears that a device moved (wParam the old node, lParam the new one).
constexpr UINT kMsgDeviceMoved = 2100;
constexpr int kLineUpdateTimeout = 10;

// The web port the pane's requests go to: the application's (its default before there is one).
int PaneWebPort() {
    constexpr int kDefaultPort = 8121;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? app->m_nWebPort : kDefaultPort;
}

std::string GetLineUpdate(const std::string& url) {
    vorn::HttpClient client;
    client.m_nTimeout = kLineUpdateTimeout;
    client.SetMaxBodySize(4096);
    if (client.Get(url.c_str()) != 1 || client.ReadResponse() != 1 || client.ReadBody() != 1)
        return {};
    int length = 0;
    const char* body = client.GetBody(&length);
    return body != nullptr && length > 0 ? std::string(body, static_cast<std::size_t>(length))
                                         : std::string();
}

bool IsErrorReply(const std::string& body) {
    static const char kError[] = "error";
    if (body.size() != sizeof kError - 1) return false;
    for (std::size_t i = 0; i < body.size(); ++i)
        if ((body[i] | 0x20) != kError[i]) return false;
    return true;
}

bool IsAncestorOrSelf(const TreeData* node, const TreeData* of) {
    for (const TreeData* at = of; at != nullptr; at = at->m_pParent)
        if (at == node) return true;
    return false;
}

}  // namespace

CDSTreeCtrl::Node* CHqMonitorTreeView::AppendNodeItem(TreeData* node) {
    TreeData* parent = node->m_pParent;
    CDSTreeCtrl::Node* parentItem = parent != nullptr ? FindItem(parent) : nullptr;
    // Under a parent not shown, or whose children are still to come, the item comes later.
    if (parentItem == nullptr || parent->m_nFillState.load() != 2 || FindItem(node) != nullptr)
        return nullptr;
    CDSTreeCtrl::Node* added = AddNodeItem(parentItem, nullptr, node);
    // A worse state below shows on the parent at once (a disabled child never raises it).
    const int state = node->m_nState.load();
    if (parent->m_nState.load() < state && state != TreeData::kStateGray) {
        parent->m_nState = state;
        RenewItemIcon(parent);
    }
    m_tree.Invalidate(FALSE);
    return added;
}

void CHqMonitorTreeView::RefreshBranchIcons(TreeData* node) {
    if (node == nullptr) return;
    int changed = 0;
    std::list<TreeData*> changedNodes;
    Document().PropagateStateUp(node, &changed, changedNodes);
    HWND self = m_hWnd;
    for (TreeData* up : changedNodes) {
        RenewItemIcon(up);
        NotifyPagesOfChange(up);
        if (!::IsWindow(self)) return;
    }
    m_tree.Invalidate(FALSE);
}

LRESULT CHqMonitorTreeView::OnNodeAdded(WPARAM, LPARAM lParam) {
    auto* node = reinterpret_cast<TreeData*>(lParam);
    if (node == nullptr) return 0;
    TreeData::SetFlagRecursive(node);
    TreeData* parent = node->m_pParent;
    if (parent == nullptr) return 0;
    CDSTreeCtrl::Node* added = AppendNodeItem(node);
    const auto lNode = reinterpret_cast<LPARAM>(node);
    if (node->m_nType != TreeData::kKindMonitor)
        for (int tab : kGroupTabsOfPage) PostToView(tab, kNodeAddedMessage, 0, lNode);
    if (node->m_nType == TreeData::kKindMonitor || parent == Document().m_pCurrentNode)
        PostToView(kDevicePage, kNodeAddedMessage, 0, lNode);
    HWND self = m_hWnd;
    RefreshNodeIcons(parent);
    // The parent took the node's state above; its own ancestors follow it.
    if (parent->m_nState.load() != 0) RefreshBranchIcons(parent);
    if (!::IsWindow(self)) return reinterpret_cast<LRESULT>(added);
    for (int code : kListsFollowingRemovals) PostToView(code, kNodeAddedMessage, 1, lNode);
    PostToView(kTopologyWindow, kNodeAddedMessage, 0, lNode);
    m_tree.RecalcLayout();
    m_tree.Invalidate(FALSE);
    return reinterpret_cast<LRESULT>(added);
}

LRESULT CHqMonitorTreeView::OnDeleteObjects(WPARAM, LPARAM lParam) {
    std::unique_ptr<NodeList> list(reinterpret_cast<NodeList*>(lParam));
    if (!list) return 0;
    HWND self = m_hWnd;
    for (TreeData* node : *list) {
        // The root is never deleted: the list ends there.
        if (node == nullptr || node->m_nType == TreeData::kKindTopGroup) return 0;
        const std::string id = node->GetId().str();
        const std::string name = node->GetName().str();
        const std::string parent = node->m_pParent ? node->m_pParent->GetName().str() : "";
        const int kind = node->m_nType;
        const int refused = m_objectDeleter ? m_objectDeleter(id) : Document().DeleteCommObj(id);
        if (!::IsWindow(self)) return 0;
        if (refused != 0) return 0;
        std::string description = name;
        if (kind == TreeData::kKindDevice) description = FillTwo(LoadText(34467), parent, name);
        if (kind == TreeData::kKindMonitor) description = FillTwo(LoadText(34095), parent, name);
        WriteOperationLog(CodeForKind(13, kind), description);
        PostMessage(kNodeRemovedMessage, 0, reinterpret_cast<LPARAM>(node));
    }
    return 1;
}

void CHqMonitorTreeView::RemoveNodeItem(TreeData* node) {
    // A removed node is freed by the document: a later paste must not reach it.
    GetNodeClipboard().Forget(node);
    auto* current = static_cast<TreeData*>(Document().m_pCurrentNode);
    const auto lNode = reinterpret_cast<LPARAM>(node);
    if (current != nullptr && current->m_nType == TreeData::kKindDevice &&
        node->m_pParent == current)
        SendToView(kDevicePage, kNodeRemovedMessage, 0, lNode);
    else if (current != nullptr && current->m_nType >= TreeData::kKindGroup)
        for (int tab : kGroupTabsOfPage) SendToView(tab, kNodeRemovedMessage, 0, lNode);
    if (CDSTreeCtrl::Node* item = FindItem(node)) DeleteTreeItem(item);
}

LRESULT CHqMonitorTreeView::OnNodeRemoved(WPARAM, LPARAM lParam) {
    auto* node = reinterpret_cast<TreeData*>(lParam);
    CHqDataDocoment& document = Document();
    if (node == nullptr || node == document.GetRootNode()) {
        WriteClientLog("UI Del Item failed , error id is " +
                       std::to_string(node == nullptr ? 0 : 1));
        return 1;
    }
    HWND self = m_hWnd;
    RemoveNodeItem(node);
    if (!::IsWindow(self)) return 1;
    if (node->m_pParent != nullptr) {
        RefreshNodeIcons(node->m_pParent);
        RefreshBranchIcons(node);
        if (!::IsWindow(self)) return 1;
    }
    auto* current = static_cast<TreeData*>(document.m_pCurrentNode);
    const auto lNode = reinterpret_cast<LPARAM>(node);
    if (current != nullptr && current->m_nType <= TreeData::kKindDevice)
        PostToView(kDevicePage, kNodeRemovedMessage, 0, lNode);
    if (node->m_nType == TreeData::kKindDevice) PostToView(94, kNodeRemovedMessage, 0, lNode);
    if (node->m_nType >= TreeData::kKindGroup)
        for (int tab : kGroupTabsOfPage) PostToView(tab, kNodeRemovedMessage, 0, lNode);
    // The node shown, or one above it, went: the root's page comes.
    if (current != nullptr && IsAncestorOrSelf(node, current)) {
        TreeData* root = document.GetRootNode();
        if (CDSTreeCtrl::Node* rootItem = FindItem(root)) m_tree.SelectItem(rootItem);
        document.m_pCurrentNode = root;
        ShowPage(kGroupPage, root->GetName().str());
        PostToView(kGroupPage, kMsgGroupOpened, 0, reinterpret_cast<LPARAM>(root));
    }
    for (int code : kListsFollowingRemovals) SendToView(code, kNodeRemovedMessage, 1, lNode);
    SendToView(kTopologyWindow, kNodeRemovedMessage, 0, lNode);
    if (::IsWindow(self)) {
        m_tree.RecalcLayout();
        m_tree.Invalidate(FALSE);
    }
    return 1;
}

LRESULT CHqMonitorTreeView::OnEditObject(WPARAM wParam, LPARAM lParam) {
    auto* node = reinterpret_cast<TreeData*>(lParam);
    if (node == nullptr) return 0;
    const int viewOnly = static_cast<int>(wParam);
    // The editors write their own record once the server took the change.
    switch (node->m_nType) {
        case TreeData::kKindMonitor:
            EditMonitor(this, node, viewOnly, 0);
            break;
        case TreeData::kKindDevice:
            EditDevice(node, viewOnly, 0);
            break;
        case TreeData::kKindGroup:
            EditGroup(this, node, viewOnly);
            break;
        case TreeData::kKindTopGroup:
            EditRoot(node, viewOnly);
            break;
        default:
            break;
    }
    return lParam;
}

LRESULT CHqMonitorTreeView::OnRefreshNodeIcons(WPARAM, LPARAM lParam) {
    if (auto* node = reinterpret_cast<TreeData*>(lParam)) RefreshNodeIcons(node);
    return 1;
}

LRESULT CHqMonitorTreeView::OnTestMonitors(WPARAM wParam, LPARAM lParam) {
    std::unique_ptr<NodeList> list(reinterpret_cast<NodeList*>(lParam));
    if (!list) return 0;
    CHqDataDocoment& document = Document();
    // A disabled device refuses the test of its monitors, silently.
    for (TreeData* node : *list) {
        if (node == nullptr || node->m_pParent == nullptr ||
            node->m_pParent->m_nType != TreeData::kKindDevice)
            continue;
        CCommObj* device = nullptr;
        if (document.FindCommObj(node->m_pParent->GetId().str(), device) == 0 &&
            device != nullptr && (device->m_nDisabled != 0 || device->m_nDeviceDisabled != 0))
            return 0;
        break;
    }
    if (wParam == 0 || list->size() == 1)
        TestMonitors(std::vector<TreeData*>(list->begin(), list->end()), static_cast<int>(wParam));
    return 1;
}

LRESULT CHqMonitorTreeView::OnSetDisabled(WPARAM wParam, LPARAM lParam) {
    auto* node = reinterpret_cast<TreeData*>(lParam);
    if (node == nullptr || node->m_nType < TreeData::kKindMonitor ||
        node->m_nType > TreeData::kKindGroup)
        return 0;
    const bool disable = wParam != 0;
    const std::string path = PathBelowRoot(node);
    HWND self = m_hWnd;
    if (!SetObjectDisabled(node, disable) || !::IsWindow(self)) return 0;
    WriteOperationLog(CodeForKind(disable ? 14 : 15, node->m_nType), path);
    RefreshNodeIcons(node);
    m_tree.Invalidate(FALSE);
    return lParam;
}

LRESULT CHqMonitorTreeView::OnPasteObject(WPARAM wParam, LPARAM lParam) {
    auto* source = reinterpret_cast<TreeData*>(wParam);
    auto* target = reinterpret_cast<TreeData*>(lParam);
    if (source == nullptr || target == nullptr) return 0;
    HWND self = m_hWnd;
    TreeData* pasted =
        m_devicePaster ? m_devicePaster(source, target) : Document().PasteDevice(source, target);
    if (pasted == nullptr || !::IsWindow(self)) return 0;
    const auto lPasted = reinterpret_cast<LPARAM>(pasted);
    SendMessage(kNodeAddedMessage, 0, lPasted);
    std::list<TreeData*> children;
    TreeData::CopyChildren(pasted, children);
    for (TreeData* child : children)
        SendMessage(kNodeAddedMessage, 0, reinterpret_cast<LPARAM>(child));
    // A move: the topology lines follow the new object, then the source goes.
    if (GetNodeClipboard().IsCut() != 0 && ::IsWindow(self)) {
        // The topology maps' boxes of the source stand for the new object, saved to the server.
        RekeyTopoMapObjects(Document(), Server(), {{source->GetId().str(), pasted->GetId().str()}});
        if (!::IsWindow(self)) return lPasted;
        SendToView(kTopologyWindow, kMsgDeviceMoved, reinterpret_cast<WPARAM>(source), lPasted);
        const std::string url =
            LineUpdateUrl(Server(), PaneWebPort(), pasted->GetId().str(), source->GetId().str());
        const std::string reply = m_lineUpdater ? m_lineUpdater(url) : GetLineUpdate(url);
        if (!::IsWindow(self)) return lPasted;
        if (IsErrorReply(reply)) WriteClientLog("TopoLine Update Failed!");
        SendMessage(kDeleteObjectsMessage, 0, reinterpret_cast<LPARAM>(new NodeList{source}));
    }
    return lPasted;
}

LRESULT CHqMonitorTreeView::OnNodeRenamed(WPARAM, LPARAM lParam) {
    auto* node = reinterpret_cast<TreeData*>(lParam);
    if (node == nullptr) return 0;
    if (CDSTreeCtrl::Node* item = FindItem(node)) {
        const std::string name = node->GetName().str();
        m_tree.SetItemText(item, name.c_str());
        m_tree.RecalcLayout();
        m_tree.Invalidate(FALSE);
    }
    if (node == Document().m_pCurrentNode) {
        if (node->m_nType == TreeData::kKindDevice)
            PostToView(kDevicePage, kNodeRenamedMessage, 0, lParam);
        else if (node->m_nType == TreeData::kKindMonitor)
            PostToView(kMonitorPage, kNodeRenamedMessage, 0, lParam);
    }
    return 0;
}

std::string CHqMonitorTreeView::LineUpdateUrl(const std::string& server, int webPort,
                                              const std::string& newId, const std::string& oldId) {
    return "http://" + server + ":" + std::to_string(webPort) + "/updateLine.dyn?desid=" +
           vorn::UrlEncode(newId.c_str(), vorn::kUrlKeepUnreserved, true) +
           "&idlist=" + vorn::UrlEncode(oldId.c_str(), vorn::kUrlKeepUnreserved, true);
}

LRESULT CHqMonitorTreeView::OnResaveChildren(WPARAM, LPARAM lParam) {
    auto* node = reinterpret_cast<TreeData*>(lParam);
    CDSTreeCtrl::Node* item = node != nullptr ? FindItem(node) : nullptr;
    if (item == nullptr) return lParam;
    CWaitCursor wait;
    HWND self = m_hWnd;
    // Each child keeps the place the sort gave it: its position is its order index, which its
    // save writes. A child the console holds only as the stream's record is loaded first: saved
    // from the record alone it would lose every stored property (such a save is refused).
    int position = 0;
    std::vector<TreeData*> children;
    for (CDSTreeCtrl::Node* child = item->pChild; child != nullptr; child = child->pNext)
        if (auto* childNode = static_cast<TreeData*>(child->pData)) children.push_back(childNode);
    for (TreeData* child : children) {
        ++position;
        CCommObj* object = nullptr;
        if (Document().FindCommObj(child->GetId().str(), object) != 0 || object == nullptr)
            continue;
        if (object->InRecordForm() &&
            object->LoadFromTree(CString(Server().c_str()), CString(child->GetId().str().c_str()),
                                 object->m_nDeviceDisabled) != 1)
            continue;
        child->m_nIndex = position;
        object->m_nIndex = position;
        object->SetProp("", "zqindex", true, PropertyValue(std::to_string(position)));
        SaveObject(object);
        if (!::IsWindow(self)) break;
    }
    return lParam;
}
