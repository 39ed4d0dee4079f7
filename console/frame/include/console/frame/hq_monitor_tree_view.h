// CHqMonitorTreeView: the monitored-objects pane (pane code 6), in its first form: one tab that
// shows the data document's tree of groups, devices and monitors in a CDSTreeCtrl.
//
// Messages (all on the user-interface thread):
//   2056  lParam = the root object: (re)builds the tree from the document's nodes, each item
//         with the node's name and its icon key (GetEntityIconKey); the top level is expanded
//   2060  wParam = a TreeData node: selects that node's item (its branch opened); 1 when the
//         node has an item, else 0
//   2047  lParam = a StateChangeData (the pane owns it): the object takes the record's state,
//         the node and the ancestors whose rolled-up state changed get their new icons; the
//         record is freed exactly once, whatever it holds
//   2045  answered with 1
//   2257  lParam = a PendingNotice: handed to the pending-notice list (AddPendingNotice, which
//         frees a notice it has already)
// A click on a node (a new selection, or the selected node again to show its page once more) makes
// it the document's current node and fires view event 1 for the page of the node's kind (18 a
// group, 19 a device, 20 a monitor) with the node's name.
//
// Ownership: the tree's items point at the document's nodes, which live for the run; each node
// filled knows its item (m_pTreeItem) until the tree is built again.
#pragma once

#include <string>
#include <unordered_map>

#include "console/frame/hq_left_child_view.h"
#include "skin/controls/ds_tree_ctrl.h"

class CHqDataDocoment;
struct TreeData;

class CHqMonitorTreeView : public CHqLeftChildView {
public:
    static constexpr int kPaneCode = 6;
    static constexpr UINT kTreeId = 1001;
    // The title of the pane's one tab.
    static constexpr unsigned kTabTitleText = 33698;
    static constexpr const char* kTabIcon = "LEFTVIEW_TAB_MONITOR";

    static constexpr UINT kBuildTreeMessage = 2056;
    static constexpr UINT kSelectNodeMessage = 2060;
    static constexpr UINT kStateChangeMessage = 2047;
    static constexpr UINT kPageCommandMessage = 2045;
    static constexpr UINT kPendingNoticeMessage = 2257;

    // The centre pages of the node kinds.
    static constexpr int kGroupPage = 18;
    static constexpr int kDevicePage = 19;
    static constexpr int kMonitorPage = 20;

    CHqMonitorTreeView();
    ~CHqMonitorTreeView() override;

    BOOL SelectTab(int index) override;
    int GetTabCount() override;
    CString GetTabTitle(int index) override;
    const char* GetTabIcon(int index) override;
    void RecalcTitleLayout() override;

    // The document the pane shows and the server its templates are read from; without one the
    // application's. Set before the tree is built.
    void UseDocument(CHqDataDocoment* document, std::string server);

    // The page a node of this kind opens (group page for groups and the root).
    static int PageOfKind(int kind);

    CDSTreeCtrl& GetTree() { return m_tree; }
    // The item showing `node`, null when the tree has none.
    CDSTreeCtrl::Node* FindItem(const TreeData* node) const;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    LRESULT OnBuildTree(WPARAM wParam, LPARAM lParam);
    LRESULT OnSelectNode(WPARAM wParam, LPARAM lParam);
    LRESULT OnStateChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnPendingNotice(WPARAM wParam, LPARAM lParam);
    void OnTreeClick(NMHDR* pNotify, LRESULT* pResult);
    void OnTreeExpandClick(NMHDR* pNotify, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    // Adds `node`'s item below `parent` and its descendants below it.
    void AddNode(CDSTreeCtrl::Node* parent, TreeData* node, bool expanded);
    // The icon key of `node` as GetEntityIconKey gives it (small, alerts on).
    CString IconKeyOf(TreeData* node, bool expanded);
    // Renews the icon of `node`'s item (as it is shown expanded or not).
    void UpdateIcon(TreeData* node);
    // Fires view event 1 for the page of the item's node and makes it the current node.
    void OpenItemPage(CDSTreeCtrl::Node* item);
    CHqDataDocoment& Document();
    std::string Server();

    CHqDataDocoment* m_pDocument = nullptr;
    std::string m_strServer;
    CDSTreeCtrl m_tree;
    std::unordered_map<const TreeData*, CDSTreeCtrl::Node*> m_items;
    // The icon each entity template names, asked once per build.
    std::unordered_map<std::string, std::string> m_iconByTemplate;
};
