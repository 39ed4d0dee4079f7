// The monitored-objects pane: building the tree from the document's nodes, children loaded when
// an item is opened, and the items the loader and other windows deliver later.
#include <cstdio>
#include <list>
#include <string>

#include "console/core/error_task_servers.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/frame/hq_navigation_history.h"
#include "console/navigation/hq_monitor_tree_view.h"
#include "platform/window.h"
#include "rollup/rollup.h"

namespace {

// The group page's tabs, told of each child the whole-tree delivery adds.
constexpr UINT kMsgNodeAdded = 2177;
constexpr int kGroupTabs[] = {94, 85, 86};
// Told of a node the loader delivers later: the group page's tabs, the monitor view and the
// all-device state page, the topology page.
constexpr UINT kMsgNewNode = 2162;
constexpr int kMonitorViewPage = 61, kAllDeviceStatePage = 60, kTopologyPage = 109;

}  // namespace

bool CHqMonitorTreeView::ChildrenFetched(const TreeData* node) {
    if (m_bTreeReady || node->m_bLoaded.load() != 0) return true;
    CHqDataDocoment* document = PeekDocument();
    return document != nullptr && document->m_bObjectsLoaded.load() != 0;
}

bool CHqMonitorTreeView::ChildrenNotLoaded(const TreeData* node) {
    return node != nullptr && node->m_nFillState.load() != 2;
}

void CHqMonitorTreeView::MarkNoTaskServer(CDSTreeCtrl::Node* item, TreeData* node, bool missing) {
    if (item == nullptr || node == nullptr) return;
    const std::string name = node->GetName().str();
    const bool root = node->m_pParent == nullptr;
    const std::string text =
        !missing ? name : (root ? NoTaskServerRootLabel(name) : NoTaskServerDeviceLabel(name));
    m_tree.SetItemText(item, text.c_str());
    m_tree.SetItemTipText(item, text.c_str());
    item->bMarked = missing ? TRUE : FALSE;
    item->crMarked = missing ? kNoTaskServerColour : kPlainColour;
}

CDSTreeCtrl::Node* CHqMonitorTreeView::AddNodeItem(CDSTreeCtrl::Node* parent,
                                                   CDSTreeCtrl::Node* after, TreeData* node) {
    const std::string id = node->GetId().str();
    const std::string name = node->GetName().str();
    CDSTreeCtrl::Node* item = nullptr;
    if (node->m_nType == TreeData::kKindMonitor) {
        CCommObj* object = nullptr;
        if (Document().FindCommObj(id, object) == 0 && object != nullptr)
            node->m_nState = ZqSrcDataToShowStat(std::atomic_ref<int>(object->m_nState).load(), 0);
        item = m_tree.InsertDeviceItem(node, "", parent, after, name.c_str(), name.c_str(),
                                       CDeviceTreeCtrl::kNoButton, CMonitorTreeCtrl::kIconPending,
                                       m_nStamp);
    } else if (node->m_nType == TreeData::kKindDevice && IsNameInServerSets(id)) {
        // Its monitors stopped: marked, and no button until its monitors are in.
        item = m_tree.InsertDeviceItem(node, "", parent, after, name.c_str(), name.c_str(),
                                       CDeviceTreeCtrl::kNoMark, CMonitorTreeCtrl::kIconPending,
                                       m_nStamp);
        MarkNoTaskServer(item, node, true);
    } else {
        item = m_tree.InsertDeviceItem(node, "", parent, after, name.c_str(), name.c_str(),
                                       CDeviceTreeCtrl::kShowsButton,
                                       CMonitorTreeCtrl::kIconPending, m_nStamp);
    }
    if (item == nullptr) return nullptr;
    node->m_pTreeItem = item;
    node->m_nFillState = 0;
    return item;
}

void CHqMonitorTreeView::RemoveLoadingChild(TreeData* node) {
    CDSTreeCtrl::Node* item = FindItem(node);
    if (CDSTreeCtrl::Node* loading = FindLoadingChild(item)) DeleteTreeItem(loading);
}

void CHqMonitorTreeView::BuildTree() {
    CHqDataDocoment& document = Document();
    ForgetItems();
    m_iconByTemplate.clear();
    ++m_nBuild;
    EndLoadingLine();
    m_tree.DeleteAllItems();
    m_pContextNode = nullptr;
    TreeData* root = document.GetRootNode();
    if (root == nullptr || root->GetId().IsEmpty()) return;
    root->m_nState = 1;
    const std::string id = root->GetId().str();
    const std::string name = root->GetName().str();
    const bool missing = IsNameInServerSets(id);
    CDSTreeCtrl::Node* item =
        m_tree.InsertDeviceItem(root, "", nullptr, nullptr, name.c_str(), name.c_str(),
                                missing ? CDeviceTreeCtrl::kNoMark : CDeviceTreeCtrl::kShowsButton,
                                CMonitorTreeCtrl::kIconPending, m_nStamp);
    if (item == nullptr) return;
    if (missing) MarkNoTaskServer(item, root, true);
    root->m_pTreeItem = item;
    root->m_nFillState = 0;
    m_tree.SelectItem(item);
    document.m_pCurrentNode = root;
    LoadChildren(root);
    if (item->pChild != nullptr) item->dwState |= DSTIS_EXPANDED;
    m_tree.RecalcLayout();
    m_tree.Invalidate(FALSE);
    m_pNextIcon = m_tree.GetRootItem();
    if (m_pNextIcon != nullptr) PostMessage(kResolveIconsMessage, m_nBuild, 0);
}

void CHqMonitorTreeView::LoadChildren(TreeData* node) {
    if (node == nullptr) return;
    CDSTreeCtrl::Node* item = FindItem(node);
    if (item == nullptr && node->m_pParent != nullptr) {
        LoadChildren(node->m_pParent);
        item = FindItem(node);
    }
    // No ancestor shows it (the tree is not built, or the chain is still loading): nothing to
    // hang its children on.
    if (item == nullptr) return;
    CCommObj* object = nullptr;
    if (Document().FindCommObj(node->GetId().str(), object) != 0 || object == nullptr) return;
    if (!ChildrenFetched(node)) {
        if (FindLoadingChild(item) == nullptr) {
            CDSTreeCtrl::Node* loading =
                m_tree.InsertDeviceItem(nullptr, "", item, nullptr, kLoadingChild, kLoadingChild,
                                        CDeviceTreeCtrl::kNoButton);
            if (loading != nullptr) loading->nUser2 = m_nStamp;
        }
        node->m_nFillState = 1;
        return;
    }
    node->m_nFillState = 2;
    RemoveLoadingChild(node);
    std::list<TreeData*> children;
    TreeData::CopyChildren(node, children);
    for (TreeData* child : children)
        if (FindItem(child) == nullptr) AddNodeItem(item, nullptr, child);
}

void CHqMonitorTreeView::InitTree(TreeData* node) {
    if (node == nullptr) {
        WriteClientLog("InitTree, pRoot == NULL");
        return;
    }
    CDSTreeCtrl::Node* item = FindItem(node);
    if (item == nullptr) {
        const std::string name = node->GetName().str();
        item = m_tree.InsertDeviceItem(node, "", nullptr, nullptr, name.c_str(), name.c_str(),
                                       CDeviceTreeCtrl::kShowsButton,
                                       CMonitorTreeCtrl::kIconPending, m_nStamp);
        if (item == nullptr) return;
        node->m_pTreeItem = item;
    }
    std::list<TreeData*> children;
    TreeData::CopyChildren(node, children);
    char line[64];
    std::snprintf(line, sizeof line, "InitTree,lstChildren.size() == %d",
                  static_cast<int>(children.size()));
    WriteClientLog(line);
    for (TreeData* child : children) {
        // Already in, by its id: a second delivery adds nothing.
        const std::string id = child->GetId().str();
        bool shown = false;
        for (CDSTreeCtrl::Node* at = item->pChild; at != nullptr && !shown; at = at->pNext) {
            const auto* there = static_cast<const TreeData*>(at->pData);
            shown = there != nullptr && there->GetId().str() == id;
        }
        if (shown) {
            WriteClientLog("find added,so continue");
            continue;
        }
        if (AddNodeItem(item, nullptr, child) == nullptr) continue;
        for (int tab : kGroupTabs)
            PostToView(tab, kMsgNodeAdded, 0, reinterpret_cast<LPARAM>(child));
    }
}

CDSTreeCtrl::Node* CHqMonitorTreeView::InsertNewNode(const std::string& id) {
    TreeData* node = nullptr;
    if (Document().FindTreeData(id, node) != 0 || node == nullptr) return nullptr;
    if (FindItem(node) != nullptr) return nullptr;
    TreeData* parent = node->m_pParent;
    CDSTreeCtrl::Node* parentItem = FindItem(parent);
    if (parentItem == nullptr) return nullptr;
    // Among the siblings in the document's order: after the nearest one before it that shows.
    std::list<TreeData*> siblings;
    TreeData::CopyChildren(parent, siblings);
    CDSTreeCtrl::Node* after = DSTI_FIRST;
    for (TreeData* sibling : siblings) {
        if (sibling == node) break;
        if (CDSTreeCtrl::Node* shown = FindItem(sibling)) after = shown;
    }
    CDSTreeCtrl::Node* item = AddNodeItem(parentItem, after, node);
    if (item == nullptr) return nullptr;
    node->m_nFillState = 1;
    TreeData::SetFlagRecursive(node);
    const auto lParam = reinterpret_cast<LPARAM>(node);
    if (parent == Document().m_pCurrentNode)
        for (int tab : kGroupTabs) PostToView(tab, kMsgNewNode, 0, lParam);
    PostToView(kMonitorViewPage, kMsgDeviceChanged, 1, lParam);
    PostToView(kAllDeviceStatePage, kMsgDeviceChanged, 1, lParam);
    PostToView(kTopologyPage, kMsgNewNode, 1, lParam);
    m_tree.RecalcLayout();
    m_tree.Invalidate(FALSE);
    return item;
}

CDSTreeCtrl::Node* CHqMonitorTreeView::InsertNodeItem(CDSTreeCtrl::Node* parent,
                                                      const std::string& id) {
    TreeData* node = nullptr;
    if (Document().FindTreeData(id, node) != 0 || node == nullptr) return nullptr;
    if (CDSTreeCtrl::Node* shown = FindItem(node)) return shown;
    RemoveLoadingChild(static_cast<TreeData*>(parent != nullptr ? parent->pData : nullptr));
    CDSTreeCtrl::Node* item = AddNodeItem(parent, nullptr, node);
    m_tree.RecalcLayout();
    m_tree.Invalidate(FALSE);
    return item;
}

void CHqMonitorTreeView::ExpandToItem(CDSTreeCtrl::Node* item) {
    if (item == nullptr) return;
    for (CDSTreeCtrl::Node* up = item->pParent; up != nullptr; up = up->pParent) {
        if ((up->dwState & DSTIS_EXPANDED) != 0) continue;
        up->dwState |= DSTIS_EXPANDED;
        ResolveIcon(up);
    }
}

CDSTreeCtrl::Node* CHqMonitorTreeView::SelectTreeData(TreeData* node) {
    CDSTreeCtrl::Node* before = m_tree.GetSelectedItem();
    if (m_nShownView != 0) SelectTab(0);
    if (node == nullptr) return before;
    CDSTreeCtrl::Node* item = FindItem(node);
    if (item == nullptr) {
        // Not shown yet: its parent's children come in (and the parent's own, up the chain).
        TreeData* parent = node->m_pParent;
        if (parent != nullptr && parent->m_nFillState.load() == 0) LoadChildren(parent);
        item = FindItem(node);
        if (item == nullptr) return before;
    }
    ExpandToItem(item);
    m_tree.RecalcLayout();
    m_tree.SelectItem(item);
    m_tree.Invalidate(FALSE);
    return before;
}
