#include "console/netconfig/net_cnf_tree.h"

#include <memory>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/netconfig/net_label_record.h"
#include "console/netconfig/net_node.h"
#include "console/netconfig/node_document.h"
#include "console/reports/label_list_dlg.h"

BEGIN_MESSAGE_MAP(CNetCnfTree, CDSTreeCtrl)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_DESTROY()
ON_MESSAGE(CNetCnfTree::kMsgObjectAdded, OnObjectAddedMessage)
ON_MESSAGE(CNetCnfTree::kMsgDeleteNode, OnDeleteNodeMessage)
ON_MESSAGE(CNetCnfTree::kMsgAddNode, OnAddNodeMessage)
ON_MESSAGE(CNetCnfTree::kMsgEditNode, OnEditNodeMessage)
ON_MESSAGE(CNetCnfTree::kMsgBackupPlan, OnBackupPlanMessage)
ON_MESSAGE(CNetCnfTree::kMsgSetLabel, OnSetLabelMessage)
ON_MESSAGE(CNetCnfTree::kMsgLabelList, OnLabelListMessage)
END_MESSAGE_MAP()

namespace {

constexpr DWORD kItemShow = DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE;

CHqDataDocoment* AppDocument() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? &app->GetDataDocument() : nullptr;
}

bool KnowsObject(const std::string& id) {
    CCommObj* object = nullptr;
    CHqDataDocoment* document = AppDocument();
    return document != nullptr && document->FindCommObj(id, object) == 0;
}

}  // namespace

CNetCnfTree::CNetCnfTree() = default;

CNetCnfTree::~CNetCnfTree() {
    StopRefresh();
    // The base frees the items next: the nodes forget them first.
    ForgetItems(GetRootItem());
}

CNodeDocument* CNetCnfTree::GetNodeDocument() const {
    if (m_pNodes != nullptr) return m_pNodes;
    CHqDataDocoment* document = AppDocument();
    return document != nullptr ? document->GetDocumentSlot<CNodeDocument>() : nullptr;
}

CNetNode* CNetCnfTree::NodeOf(const Node* item) {
    return item != nullptr ? static_cast<CNetNode*>(item->pData) : nullptr;
}

int CNetCnfTree::PageCodeOf(const CNetNode* node) {
    if (node == nullptr) return 0;
    switch (node->m_nKind) {
        case CNetNode::kKindDevice:
            return kDevicePageCode;
        case CNetNode::kKindGroup:
        case CNetNode::kKindRoot:
            return kGroupPageCode;
        default:
            return 0;
    }
}

void CNetCnfTree::InitTree() {
    RegisterViewWindow(kTreeViewCode, m_hWnd);
    CNodeDocument* nodes = GetNodeDocument();
    CNetNode* root = nodes != nullptr ? nodes->GetRoot() : nullptr;
    if (root == nullptr) return;
    const std::string label = root->GetLabel();
    Node* item = InsertItem(label.c_str(), DSTI_TOPFIRST, nullptr, kItemShow, 0, label.c_str(),
                            root->GetIconName().c_str(), 0, 0, root);
    root->m_hTreeItem = item;
    SelectItem(item);
    SelectNodeInTree(root);
    InsertChildItems(root->CopyChildren());
    Expand(item, 2);
}

void CNetCnfTree::InsertChildItems(const std::vector<CNetNode*>& children) {
    for (CNetNode* child : children) {
        if (child->m_hTreeItem != nullptr) continue;
        InsertNodeItem(child);
        if (child->m_nKind != CNetNode::kKindVersion) AddPlaceholder(child);
    }
}

CDSTreeCtrl::Node* CNetCnfTree::InsertNodeItem(CNetNode* node, Node* after) {
    if (node == nullptr || node->m_pParent == nullptr || node->m_pParent->m_hTreeItem == nullptr)
        return nullptr;
    const std::string label = node->GetLabel();
    Node* item = InsertItem(label.c_str(), node->m_pParent->m_hTreeItem, after, kItemShow, 0,
                            label.c_str(), node->GetIconName().c_str(), 0, 0, node);
    node->m_hTreeItem = item;
    return item;
}

int CNetCnfTree::CountChildren(CNetNode* node) {
    if (m_counter) return m_counter(node->m_strId, node->m_nKind);
    CHqDataDocoment* document = AppDocument();
    return document != nullptr ? document->GetNetConfigValue(node->m_strId, node->m_nKind) : 0;
}

void CNetCnfTree::AddPlaceholder(CNetNode* node) {
    if (node == nullptr || node->m_hPlaceholderItem != nullptr || node->m_hTreeItem == nullptr)
        return;
    const int count = CountChildren(node);
    if (count == 0) return;
    node->m_nExpectedChildren = count;
    node->m_hPlaceholderItem = InsertItem(kLoadingText, node->m_hTreeItem, nullptr, DSTIS_SHOW_TEXT,
                                          0, kLoadingText, "", 0, 0, nullptr);
}

void CNetCnfTree::ExpandNode(CNetNode* node) {
    if (node == nullptr) return;
    if (node->m_nKind == CNetNode::kKindRoot) {
        // The root is shown expanded from the start; objects the load files after the tree was
        // made get their items when they are asked for (or announced by 2177).
        if (node->m_hTreeItem != nullptr) InsertChildItems(node->CopyChildren());
        return;
    }
    if (node->m_hTreeItem == nullptr) {
        if (node->m_pParent == nullptr) return;
        ExpandNode(node->m_pParent);
        if (node->m_hTreeItem == nullptr) return;
    }
    if (!KnowsObject(node->m_strId)) return;
    if (node->m_hPlaceholderItem != nullptr) {
        DeleteItem(node->m_hPlaceholderItem);
        node->m_hPlaceholderItem = nullptr;
    }
    const std::vector<CNetNode*> children = node->CopyChildren();
    InsertChildItems(children);
    if (node->m_nVersionsLoaded.load() != 0) {
        node->m_nChildState.store(CNetNode::kChildrenShown);
    } else if (static_cast<int>(children.size()) < node->m_nExpectedChildren) {
        if (node->m_hPlaceholderItem == nullptr)
            node->m_hPlaceholderItem = InsertItem(kMoreLoadingText, node->m_hTreeItem, nullptr,
                                                  DSTIS_SHOW_TEXT, 0, "", "", 0, 0, nullptr);
        node->m_nChildState.store(CNetNode::kChildrenPending);
    } else {
        node->m_nChildState.store(CNetNode::kChildrenShown);
    }
}

void CNetCnfTree::OpenNodePage(Node* item) {
    CNetNode* node = NodeOf(item);
    if (node == nullptr) return;
    const int page = PageCodeOf(node);
    const std::string label = node->GetLabel();
    ShowPageData data;
    data.sourceCode = 11;
    data.pageCode = page;
    data.title = label.c_str();
    FireViewEvent(&data, kViewEventShowPage, m_hWnd, 6);
    if (page == 0) return;
    if (HWND target = GetViewWindow(page)) ::PostMessage(target, kMsgOpenPage, 0, 0);
}

void CNetCnfTree::ShowRootChildren() {
    CNodeDocument* nodes = GetNodeDocument();
    CNetNode* root = nodes != nullptr ? nodes->GetRoot() : nullptr;
    if (root == nullptr || root->m_hTreeItem == nullptr) return;
    ExpandNode(root);
    Expand(root->m_hTreeItem, 2);
    RecalcLayout();
    Invalidate(FALSE);
}

CDSTreeCtrl::Node* CNetCnfTree::FindItemByNode(CNetNode* node, Node* from) {
    if (node == nullptr) return nullptr;
    for (Node* item = from != nullptr ? from->pChild : GetRootItem(); item != nullptr;
         item = item->pNext) {
        if (item->pData == node) return item;
        if (Node* found = FindItemByNode(node, item)) return found;
    }
    return nullptr;
}

void CNetCnfTree::ExpandLazily(Node* item) {
    if (item == nullptr) return;
    CNetNode* node = NodeOf(item);
    if (node != nullptr && node->m_nKind == CNetNode::kKindRoot) {
        // The root stays expanded: opening it again shows what the load filed since.
        ShowRootChildren();
        return;
    }
    if ((item->dwState & DSTIS_EXPANDED) != 0) return;
    if (node != nullptr && node->m_nKind != CNetNode::kKindVersion &&
        node->m_nChildState.load() == CNetNode::kChildrenNotShown)
        ExpandNode(node);
    Expand(item, 2);
    RecalcLayout();
}

void CNetCnfTree::SelectNodeInTree(CNetNode* node) {
    if (node == nullptr) return;
    Node* item = GetRootItem() != nullptr && GetRootItem()->pData == node ? GetRootItem()
                                                                          : FindItemByNode(node);
    if (item == nullptr) return;
    ExpandLazily(item);
    m_pClickItem = item;
    SelectItem(item);
    HWND self = m_hWnd;
    NotifyParent(DSTN_DBLCLK, 0, 0);
    if (!::IsWindow(self)) return;
    OpenNodePage(item);
    Invalidate(FALSE);
}

void CNetCnfTree::NotifyDetailList(UINT message, CNetNode* node) {
    if (HWND list = GetViewWindow(kDetailListCode))
        ::SendMessage(list, message, reinterpret_cast<WPARAM>(node), 0);
}

void CNetCnfTree::OnObjectAdded(const std::string& id) {
    CNodeDocument* nodes = GetNodeDocument();
    CNetNode* node = nodes != nullptr ? nodes->FindNode(id) : nullptr;
    if (node == nullptr || node->m_pParent == nullptr) return;
    if (node->m_pParent->m_nChildState.load() == CNetNode::kChildrenShown) {
        if (node->m_hTreeItem == nullptr) {
            InsertNodeItem(node);
            if (node->m_nKind != CNetNode::kKindVersion) AddPlaceholder(node);
        }
    } else {
        ExpandNode(node->m_pParent);
    }
    Invalidate(FALSE);
    NotifyDetailList(kMsgObjectAdded, node);
}

void CNetCnfTree::OnDeleteNode(const std::string& id, bool withoutAsking) {
    CNodeDocument* nodes = GetNodeDocument();
    CNetNode* node = nodes != nullptr ? nodes->FindNode(id) : nullptr;
    if (node == nullptr) return;
    if (!withoutAsking) {
        const std::string text = LoadText(kRemoveQuestionText);
        const std::string caption = LoadText(kRemoveCaptionText);
        const unsigned answer =
            m_notice ? m_notice(text, caption, 1) : ShowNoticeBox(text, caption, 1);
        if (answer != 1) return;
    }
    HWND self = m_hWnd;
    // The document decides first: a refused removal keeps the item the operator still sees.
    const int result = nodes->RemoveNode(id, withoutAsking);
    if (!::IsWindow(self)) return;
    const bool refused = result != 1 && (node->m_nKind == CNetNode::kKindDevice ||
                                         node->m_nKind == CNetNode::kKindVersion);
    if (refused) {
        const std::string text = LoadText(kRemoveFailedText);
        if (m_notice)
            m_notice(text, std::string(), 0);
        else
            ShowNoticeBox(text, std::string(), 0);
        return;
    }
    if (node->m_hTreeItem != nullptr) {
        Node* parentItem = node->m_hTreeItem->pParent;
        DeleteItem(node->m_hTreeItem);
        node->m_hTreeItem = nullptr;
        node->m_hPlaceholderItem = nullptr;
        if (parentItem != nullptr && (parentItem->dwState & DSTIS_EXPANDED) != 0 &&
            parentItem->pChild == nullptr)
            Expand(parentItem, 1);
    }
    Invalidate(FALSE);
    NotifyDetailList(kMsgDeleteNode, node);
}
