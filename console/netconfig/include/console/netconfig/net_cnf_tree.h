// CNetCnfTree: the skinned tree of the network-configuration pane (control 900 of
// CNetworkCfgView): the root, the groups, the managed devices and, below each device, its
// labelled configuration versions, all CNetNode of the node document.
//
// Items carry their node as data (the placeholders "Loading" and "Loading..." carry none); a
// node keeps its item (m_hTreeItem) and its placeholder (m_hPlaceholderItem). The tree is filled
// once at creation (the root and its children); a node's children get items when it is first
// expanded (lazy expansion), and new objects through message 2177.
//
// Messages (wParam a heap id text the sender allocated with new[], freed here):
//   2177  the object of the id was added: its item appears (or its parent expands)
//   2179  remove the node of the id (lParam 1: do not ask first)
// After either, the same message goes to the detail list (view code 130) with the node as
// wParam.
//
// Removing: the node document removes the node first; only when it took the removal does the
// item go (a device whose switch-off the server refused keeps its item, with a message).
//
// User-interface thread only; lives as long as its pane.
#pragma once

#include <functional>
#include <string>

#include "skin/controls/ds_tree_ctrl.h"

class CNetNode;
class CNodeDocument;

class CNetCnfTree : public CDSTreeCtrl {
public:
    static constexpr int kTreeViewCode = 116;
    static constexpr UINT kMsgOpenPage = 2037;
    static constexpr UINT kMsgObjectAdded = 2177;
    static constexpr UINT kMsgDeleteNode = 2179;
    static constexpr UINT kMsgDeviceEdited = 2182;
    static constexpr int kGroupPageCode = 99;
    static constexpr int kDevicePageCode = 100;
    static constexpr int kDetailListCode = 130;
    static constexpr const char* kLoadingText = "Loading";
    static constexpr const char* kMoreLoadingText = "Loading...";
    // The removal question and its caption, and the refusal of a removal.
    static constexpr unsigned kRemoveQuestionText = 33392;
    static constexpr unsigned kRemoveCaptionText = 33520;
    static constexpr unsigned kRemoveFailedText = 33561;

    // The node's count of configuration children as the tree's placeholders judge it: a device's
    // configuration files on the server, another node's children (GetNetConfigValue).
    using ChildCounter = std::function<int(const std::string& id, int kind)>;
    // A message box: (text, caption, type) -> the answer (1 OK, 2 Cancel, 6 Yes, 7 No).
    using NoticeShower =
        std::function<unsigned(const std::string& text, const std::string& caption, int type)>;

    CNetCnfTree();
    ~CNetCnfTree() override;

    // The node document shown; the application's unless set.
    void SetNodeDocument(CNodeDocument* nodes) { m_pNodes = nodes; }
    CNodeDocument* GetNodeDocument() const;
    void SetChildCounter(ChildCounter counter) { m_counter = std::move(counter); }
    void SetNoticeShower(NoticeShower shower) { m_notice = std::move(shower); }

    // Registers the tree at view code 116 and shows the root with its children, expanded and
    // selected (which opens its page).
    void InitTree();
    // Items for every child of `node`, each with its placeholder (but versions).
    void InsertChildItems(CNetNode* node);
    // The node's item under its parent's item, after `after` (null: at the end).
    Node* InsertNodeItem(CNetNode* node, Node* after = nullptr);
    // A "Loading" item under the node when it has configuration children to show.
    void AddPlaceholder(CNetNode* node);
    // Gives the node's children items (its parents first when it has none itself) and sets its
    // child state; never for the root.
    void ExpandNode(CNetNode* node);
    // The page of the item's node: 100 for a device, 99 for a group or the root, none for others.
    void OpenNodePage(Node* item);
    static int PageCodeOf(const CNetNode* node);
    // Expands, selects and opens the node's item.
    void SelectNodeInTree(CNetNode* node);
    // The item whose data is `node`, depth first from `from` (the top level when null).
    Node* FindItemByNode(CNetNode* node, Node* from = nullptr);
    static CNetNode* NodeOf(const Node* item);

    // The commands the tree carries out on the selected item's node (271: its removal, asked
    // first, by a posted 2179); false for a command it does not take.
    bool RunNodeCommand(UINT command, CNetNode* node);
    static constexpr UINT kDeleteCommand = 271;

    void OnObjectAdded(const std::string& id);
    void OnDeleteNode(const std::string& id, bool withoutAsking);

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    // The items go with the window: the nodes forget theirs.
    void OnDestroy();
    LRESULT OnObjectAddedMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeleteNodeMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Expands the item of a collapsed node, loading its children first when they never were.
    void ExpandLazily(Node* item);
    int CountChildren(CNetNode* node);
    void NotifyDetailList(UINT message, CNetNode* node);
    static void ForgetItems(Node* first);

    CNodeDocument* m_pNodes = nullptr;
    ChildCounter m_counter;
    NoticeShower m_notice;
};
