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
// A click on a node (a new selection, or the selected node again to show its page once more)
// records the visit in the main frame's history (page of its kind; a monitor titled
// "device: monitor"), makes it the document's current node and fires view event 1 for the page
// of the node's kind (18 a group, 19 a device, 20 a monitor) with the node's name.
//
// Loading: until the first build the tree holds one line, the loading text (33585) and the
// document's load progress in per cent, renewed every kLoadingTick while the objects arrive; the
// build replaces it, and a load that ends without one takes it away.
//
// Building: each item is made with the node's name only; its icon key is found the first time
// the item is drawn, and for the others in batches of kIconBatch while the thread is idle
// (kResolveIconsMessage, posted to itself), so a tree of 100k objects shows at once and every
// item has its key soon after. A state change or an opened branch finds the key of its items
// at once.
//
// Ownership: the tree's items point at the document's nodes, which live for the run; each node
// filled knows its item (m_pTreeItem, stamped with the pane's own mark) until the tree is built
// again or the pane goes: a node points only at a live item of the pane that filled it last.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include "console/frame/hq_left_child_view.h"
#include "console/navigation/monitor_tree_ctrl.h"

class CHqDataDocoment;
struct TreeData;

class CHqMonitorTreeView : public CHqLeftChildView {
public:
    static constexpr UINT kTreeId = 1001;
    // The title of the pane's one tab.
    static constexpr unsigned kTabTitleText = 33698;
    static constexpr const char* kTabIcon = "LEFTVIEW_TAB_MONITOR";

    static constexpr UINT kBuildTreeMessage = 2056;
    static constexpr UINT kSelectNodeMessage = 2060;
    static constexpr UINT kStateChangeMessage = 2047;
    static constexpr UINT kPageCommandMessage = 2045;
    static constexpr UINT kPendingNoticeMessage = 2257;
    // Posted to itself after a build: finds the icon keys of the next batch of items (wParam:
    // the build it belongs to; a later build makes it do nothing).
    static constexpr UINT kResolveIconsMessage = WM_APP + 0x2056;
    static constexpr std::size_t kIconBatch = 1000;
    // The loading line: its text, and the timer that renews its progress.
    static constexpr unsigned kLoadingText = 33585;
    static constexpr UINT_PTR kLoadingTimer = 0x4D4C;
    static constexpr UINT kLoadingTick = 250;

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
    // application's. Set before the tree is built (the loading line then follows this one).
    void UseDocument(CHqDataDocoment* document, std::string server);

    // The page a node of this kind opens (group page for groups and the root).
    static int PageOfKind(int kind);

    CDSTreeCtrl& GetTree() { return m_tree; }
    // The item showing `node`, null when the tree has none.
    CDSTreeCtrl::Node* FindItem(const TreeData* node) const;
    // How many items still wait for their icon key.
    std::size_t PendingIconCount() const;
    // The history title of a node: its name; a monitor's "device: monitor" when it has a parent.
    static CString HistoryTitle(const TreeData* node);
    // The loading line's item, null once the tree is built or the load ended without a tree.
    CDSTreeCtrl::Node* LoadingItem() const { return m_pLoadingItem; }
    // The loading line's text for a load progress in per cent.
    static std::string LoadingLine(int percent);

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    LRESULT OnBuildTree(WPARAM wParam, LPARAM lParam);
    LRESULT OnSelectNode(WPARAM wParam, LPARAM lParam);
    LRESULT OnStateChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnPendingNotice(WPARAM wParam, LPARAM lParam);
    LRESULT OnResolveIcons(WPARAM wParam, LPARAM lParam);
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    void OnTreeClick(NMHDR* pNotify, LRESULT* pResult);
    void OnTreeExpandClick(NMHDR* pNotify, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    // Adds `node`'s item at the end of `parent`'s items, pointing at the node and the node back
    // at it; null when the tree made none.
    CDSTreeCtrl::Node* AddItem(CDSTreeCtrl::Node* parent, TreeData* node, bool expanded);
    // Adds the items of `node`'s descendants below `item`, the node's own item.
    void AddChildren(CDSTreeCtrl::Node* item, TreeData* node);
    // Finds the icon key of `item` (pending or not) as it is shown now, expanded or not.
    void ResolveIcon(CDSTreeCtrl::Node* item);
    // The nodes of the tree's items forget them (those that still point at them).
    void ForgetItems();
    // The icon key of `node` as GetEntityIconKey gives it (small, alerts on).
    CString IconKeyOf(TreeData* node, bool expanded);
    // Renews the icon of `node`'s item (as it is shown expanded or not).
    void UpdateIcon(TreeData* node);
    // Records the item's node in the history, makes it the current node and fires view event 1
    // for the page of its kind.
    void OpenItemPage(CDSTreeCtrl::Node* item);
    CHqDataDocoment& Document();
    std::string Server();

    CHqDataDocoment* m_pDocument = nullptr;
    std::string m_strServer;
    CMonitorTreeCtrl m_tree;
    // This pane's mark in its items (nUser2), told apart from another pane's over the same nodes.
    const int m_nStamp;
    // Each build counts one up; a batch posted for an earlier build does nothing.
    WPARAM m_nBuild = 0;
    // Where the idle batches have got to in the tree's order (null when done). The pane is the
    // only one to delete the tree's items (DeleteAllItems at a build), so it stays valid.
    CDSTreeCtrl::Node* m_pNextIcon = nullptr;
    // The icon each entity template names, asked once per build.
    std::unordered_map<std::string, std::string> m_iconByTemplate;
    // The loading line shown before the first build (no node behind it).
    CDSTreeCtrl::Node* m_pLoadingItem = nullptr;
    int m_nLoadingShown = -1;

private:
    // The document shown, null while there is none yet (no application in a test).
    CHqDataDocoment* PeekDocument();
    // Shows the loading line when nothing was built yet and the document is still loading.
    void StartLoadingLine();
    // Renews the loading line from the document's progress, or takes it away when the load
    // ended without a build.
    void RenewLoadingLine();
    void EndLoadingLine();
};
