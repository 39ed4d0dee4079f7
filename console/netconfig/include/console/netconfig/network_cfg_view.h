// CNetworkCfgView: the network-configuration pane (left pane 13): one tab whose body is the
// device tree (CNetCnfTree, control 900). Opening a node in the tree makes it the node
// document's current node and opens its page; a right click shows the node's menu (a device's
// rows and its remote tools, the group bar for a group or the root); state changes of nodes
// (message 2047, lParam the CNetNode*) recolour the node, tell its pages and carry the worst
// state up to the groups above it.
//
// Tab 1 (reached by SelectTab only) is the job list page (101): the tree hides.
//
// User-interface thread only; lives as long as the left frame.
#pragma once

#include <memory>

#include "console/frame/hq_left_child_view.h"
#include "console/netconfig/net_cnf_tree.h"

class CCustomMenu;
class CNetNode;
struct DSMenuItem;

class CNetworkCfgView : public CHqLeftChildView {
public:
    static constexpr UINT kTreeId = 900;
    static constexpr DWORD kTreeStyleBits = 0x103;
    static constexpr UINT kMsgNodeChanged = 2047;
    static constexpr UINT kMsgReload = 2029;
    static constexpr int kJobPageCode = 101;
    static constexpr unsigned kTabTitleText = 245;
    static constexpr unsigned kJobPageTitleText = 246;

    CNetworkCfgView();
    ~CNetworkCfgView() override;

    BOOL SelectTab(int index) override;
    int GetTabCount() override { return 1; }
    CString GetTabTitle(int index) override;
    const char* GetTabIcon(int index) override;
    void RecalcTitleLayout() override;

    CNetCnfTree& GetTree() { return m_tree; }
    // The menu a right click on the node shows; the caller owns it. Null for versions.
    static DSMenuItem* BuildNetConfigNodeMenu(CNetNode* node);
    // Tells the pages of the node's kind that it changed (2047 to 129-132 or 129-130).
    static void NotifyNetConfigPages(CNetNode* node);
    // Carries the node's state to its ancestors below the root (see the source).
    void PropagateNodeState(CNetNode* node);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnShowWindow(BOOL show, UINT status);
    LRESULT OnNodeChanged(WPARAM wParam, LPARAM lParam);
    void OnTreeOpen(NMHDR* pNotify, LRESULT* pResult);
    void OnTreeRightClick(NMHDR* pNotify, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    CNetCnfTree m_tree;
    std::unique_ptr<CCustomMenu> m_pMenu;
};
