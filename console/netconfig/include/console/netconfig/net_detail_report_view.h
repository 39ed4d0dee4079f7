// CNETDetailReportView: the detail list of the network-configuration group page (tab window
// 130): the children of the opened group or root (sub-groups and managed devices) with their
// state icon, name and type, above a splitter and an information panel.
//
// Reload (2037, command 309) rebuilds the rows from the node document's current node (a group
// or the root; any other node keeps the rows), a "Loading" row last while the node's children
// are not all known. The tree's notices change single rows: 2177 adds, 2182 replaces in place,
// 2179 removes (wParam the CNetNode*); 2047 (lParam the node) gives its rows the node's icon.
//
// The group and device menus' commands act on the first selected row's node, else on the
// current node, and go to the tree of the pane (view code 13): 257 -> 2104, 296 -> 2102 with 2,
// 271 -> 2179 with a heap id, 614 -> 2107, 615 -> 2108; all are ignored while the view is
// hidden. A click shows the node's bar and its object in the panel, a double click opens it in
// the tree, a right click shows its menu. User-interface thread only.
#pragma once

#include <memory>

#include "console/pages/node/hq_info_view.h"
#include "platform/wnd.h"
#include "skin/controls/ds_list_ctrl.h"
#include "skin/controls/ds_splitter.h"

class CCustomMenu;
class CNetNode;
class CNodeDocument;

class CNETDetailReportView : public CWnd {
public:
    static constexpr int kViewCode = 130;
    static constexpr UINT kPanelId = 200;
    static constexpr UINT kListId = 201;
    static constexpr UINT kSplitterId = 202;
    static constexpr int kPanelCode = 102;
    static constexpr DWORD kListStyle = 0x40D;
    static constexpr UINT kMsgReload = 2037;
    static constexpr UINT kMsgNodeAdded = 2177;
    static constexpr UINT kMsgNodeRemoved = 2179;
    static constexpr UINT kMsgNodeChanged = 2182;
    static constexpr UINT kMsgNodeState = 2047;
    static constexpr UINT kReloadCommand = 309;
    static constexpr unsigned kColumnTexts[4] = {34255, 34186, 33517, 33329};
    static constexpr int kColumnWidths[4] = {50, 200, 200, 400};
    static constexpr unsigned kPanelTitleText = 34558;
    static constexpr unsigned kGroupTypeText = 33214;
    static constexpr const char* kLoadingText = "Loading";

    CNETDetailReportView();
    ~CNETDetailReportView() override;

    void SetNodeDocument(CNodeDocument* nodes) { m_pNodes = nodes; }

    void Reload();
    // A row for the node at `row` (-1: at the end); none when the document has no object of it.
    int ShowNodeRow(CNetNode* node, int row);
    int RowOf(const CNetNode* node);
    // The node the commands act on.
    CNetNode* CommandNode();
    CDSListCtrl& List() { return m_list; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnReload(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeAdded(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeRemoved(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeState(WPARAM wParam, LPARAM lParam);
    void OnRowClick(int row);
    void OnRowDoubleClick(int row);
    void OnRowRightClick(int row);
    DECLARE_MESSAGE_MAP()

private:
    CNodeDocument* Nodes() const;
    CNetNode* RowNode(int row);

    CNodeDocument* m_pNodes = nullptr;
    CDSListCtrl m_list;
    CDSSplitter m_splitter;
    CHqInfoView m_panel;
    std::unique_ptr<CCustomMenu> m_pMenu;
};
