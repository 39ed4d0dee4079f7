// The tree's mouse and its messages: lazy expansion on the expand button and on a double click,
// the page of a double-clicked node, the heap ids of 2177 and 2179, and the commands the pages
// and the menus send.
#include <algorithm>
#include <memory>
#include <string>

#include "console/netconfig/net_cnf_tree.h"
#include "console/netconfig/net_node.h"

void CNetCnfTree::ForgetItems(Node* first) {
    for (Node* item = first; item != nullptr; item = item->pNext) {
        if (CNetNode* node = NodeOf(item)) {
            node->m_hTreeItem = nullptr;
            node->m_hPlaceholderItem = nullptr;
        }
        ForgetItems(item->pChild);
    }
}

void CNetCnfTree::OnDestroy() {
    m_pLabelListDlg.reset();
    ForgetItems(GetRootItem());
    CDSTreeCtrl::OnDestroy();
}

void CNetCnfTree::OnLButtonDown(UINT flags, CPoint point) {
    int part = 0;
    Node* item = HitTest(m_ptOrigin.x, m_ptOrigin.y, &part, point.x, point.y);
    // A node whose children never had items gets them before the base opens its item.
    if (item != nullptr && part == 1 && (item->dwState & DSTIS_EXPANDED) == 0) {
        CNetNode* node = NodeOf(item);
        if (node != nullptr && node->m_nKind != CNetNode::kKindVersion &&
            node->m_nChildState.load() == CNetNode::kChildrenNotShown)
            ExpandNode(node);
    }
    CDSTreeCtrl::OnLButtonDown(flags, point);
}

void CNetCnfTree::OnLButtonDblClk(UINT flags, CPoint point) {
    Node* item = HitTest(m_ptOrigin.x, m_ptOrigin.y, nullptr, point.x, point.y);
    if (item != nullptr) {
        ExpandLazily(item);
        SelectItem(item);
    }
    HWND self = m_hWnd;
    CDSTreeCtrl::OnLButtonDblClk(flags, point);
    if (!::IsWindow(self)) return;
    // The base's notice may have changed the tree: the item is looked up again.
    item = HitTest(m_ptOrigin.x, m_ptOrigin.y, nullptr, point.x, point.y);
    OpenNodePage(item);
    Invalidate(FALSE);
}

LRESULT CNetCnfTree::OnObjectAddedMessage(WPARAM wParam, LPARAM) {
    std::unique_ptr<char[]> text(reinterpret_cast<char*>(wParam));
    if (text) OnObjectAdded(text.get());
    return 0;
}

LRESULT CNetCnfTree::OnDeleteNodeMessage(WPARAM wParam, LPARAM lParam) {
    std::unique_ptr<char[]> text(reinterpret_cast<char*>(wParam));
    if (text) OnDeleteNode(text.get(), lParam == 1);
    return 0;
}

LRESULT CNetCnfTree::OnAddNodeMessage(WPARAM wParam, LPARAM lParam) {
    auto* node = reinterpret_cast<CNetNode*>(wParam);
    if (lParam == 2)
        AddDevice(node);
    else if (lParam == 3)
        AddGroup(node);
    return 0;
}

LRESULT CNetCnfTree::OnEditNodeMessage(WPARAM wParam, LPARAM) {
    auto* node = reinterpret_cast<CNetNode*>(wParam);
    if (node == nullptr) return 0;
    if (node->m_nKind == CNetNode::kKindDevice)
        EditDevice(node);
    else if (node->m_nKind == CNetNode::kKindGroup || node->m_nKind == CNetNode::kKindRoot)
        EditGroup(node);
    return 0;
}

LRESULT CNetCnfTree::OnBackupPlanMessage(WPARAM wParam, LPARAM) {
    EditBackupJob(reinterpret_cast<CNetNode*>(wParam));
    return 0;
}

LRESULT CNetCnfTree::OnSetLabelMessage(WPARAM wParam, LPARAM) {
    SetLabel(reinterpret_cast<CNetNode*>(wParam));
    return 0;
}

LRESULT CNetCnfTree::OnLabelListMessage(WPARAM wParam, LPARAM) {
    ListLabels(reinterpret_cast<CNetNode*>(wParam));
    return 0;
}

bool CNetCnfTree::RunNodeCommand(UINT command, CNetNode* node) {
    switch (command) {
        case kEditCommand:
            SendMessage(kMsgEditNode, reinterpret_cast<WPARAM>(node), 0);
            return true;
        case kAddGroupCommand:
            AddGroup(node);
            return true;
        case kAddDeviceCommand:
            AddDevice(node);
            return true;
        case kBackupPlanCommand:
            EditBackupJob(node);
            return true;
        case kSetLabelCommand:
            SetLabel(node);
            return true;
        case kLabelListCommand:
            ListLabels(node);
            return true;
        case kRefreshCommand:
            RefreshNode(node);
            return true;
        case kDeleteCommand:
            break;
        default:
            return false;
    }
    if (node == nullptr) return true;
    const std::string id = node->m_strId;
    auto text = std::make_unique<char[]>(id.size() + 1);
    std::copy(id.begin(), id.end(), text.get());
    text[id.size()] = '\0';
    // The handler frees the text; a post that failed leaves it here.
    if (::PostMessage(m_hWnd, kMsgDeleteNode, reinterpret_cast<WPARAM>(text.get()), 0))
        text.release();
    return true;
}
