// CHqDetailReportView: the group page's detail tab (window code 85): one row per sub-group and
// device of the current group (state picture, name, what lies below, type), and under it the
// information panel (window code 102) describing the selected row or the group. The operator
// works on the rows with the same commands as on the icon list; the bar of the selected row is
// published when the group page shows this tab (CNodeTabToolbar).
//
// Model. Rows point at the document's tree nodes (item data); every change is asked of the
// monitor tree (window code 6) by message and comes back as its notices (2177, 2179, 2048, 2182,
// 2059). Timer 1 rewrites the rows every refresh interval while the page is visible.
//
// User-interface thread only; the page starts no thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/pages/node/group_node_commands.h"
#include "console/pages/node/hq_info_view.h"
#include "console/pages/node/node_tab_toolbar.h"
#include "platform/wnd.h"
#include "skin/controls/ds_list_ctrl.h"
#include "skin/controls/ds_splitter.h"
#include "skin/render/ds_back_buffer.h"

class CCustomMenu;
class HqFindDlg;
struct DSMenuItem;
struct TreeData;

// Where the page asks the operator: defaults show the console's notice box; tests script them.
struct DetailReportHooks {
    std::function<bool(const std::string& text, const std::string& caption)> askYesNo;
    std::function<void(const std::string& text)> notice;
    // The refresh interval in seconds (the user's setting).
    std::function<int()> refreshSeconds;
};

class CHqDetailReportView : public CWnd, public CNodeTabToolbar {
public:
    static constexpr int kWindowCode = 85;
    static constexpr int kPanelCode = 102;
    static constexpr UINT kPanelId = 200;
    static constexpr UINT kListId = 201;
    static constexpr UINT kSplitterId = 202;
    static constexpr DWORD kListStyle = 0x40D;
    static constexpr UINT_PTR kRefreshTimer = 1;
    // Columns.
    static constexpr int kStateColumn = 0;
    static constexpr int kNameColumn = 1;
    static constexpr int kSummaryColumn = 2;
    static constexpr int kTypeColumn = 3;
    // Messages the page handles.
    static constexpr UINT kShowGroup = 2037;
    static constexpr UINT kNodeStateChanged = 2048;
    static constexpr UINT kRefreshRows = 2059;
    static constexpr UINT kSelectNode = 2075;
    static constexpr UINT kNodeAdded = 2177;
    static constexpr UINT kNodeRemoved = 2179;
    static constexpr UINT kNodeChanged = 2182;

    CHqDetailReportView();
    ~CHqDetailReportView() override;

    // A hidden child of `parent` (WS_CHILD | WS_CLIPCHILDREN, an empty rectangle).
    BOOL Create(CWnd* parent, UINT id);

    DetailReportHooks& Hooks() { return m_hooks; }
    CDSListCtrl& List() { return m_list; }
    CHqInfoView& Panel() { return m_panel; }
    // The nodes of the rows in row order.
    std::vector<TreeData*> RowNodes();

    // What column 2 shows for `node`: group counts (text 33982: groups, devices, monitors, red,
    // yellow, green, disabled), device counts (34108: monitors and the four states), 32951 or
    // 32950 while a group's or device's subtree is not loaded, empty for other kinds.
    static std::string FormatGroupSummary(const TreeData* node);
    // The type column: a device's type label, text 33214 for a group, else empty.
    static std::string TypeText(const TreeData* node);

    void OnShowGroup();
    void LoadGroupRows();
    // Publishes the bar of the selected row (CNodeTabToolbar).
    void UpdateTabToolbar() override;
    // The bar for row `row` (-1: the group's) with the selection's mixed answer.
    void ShowRowCommandBar(int row, bool mixed);

protected:
    void PostNcDestroy() override {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnTimer(UINT_PTR id);
    LRESULT OnShowGroupMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeStateChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnRefreshRows(WPARAM wParam, LPARAM lParam);
    LRESULT OnSelectNode(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeAdded(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeRemoved(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeChanged(WPARAM wParam, LPARAM lParam);
    void OnListClick(NMHDR* notify, LRESULT* result);
    void OnListDblClk(NMHDR* notify, LRESULT* result);
    void OnListRClick(NMHDR* notify, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void LayoutPanes();
    void FillRow(int row, TreeData* node, bool sortValues);
    int AppendRow(TreeData* node);
    int RowOf(const TreeData* node);
    // Row 0 becomes the only selected row.
    void SelectFirstRow();
    std::vector<TreeData*> Selection();
    bool IsMixedSelection();
    const char* GroupBarKey();
    void ShowBar(const char* key);
    void PostToPanel();
    GroupNodeCommandSeams CommandSeams();
    bool Ask(const std::string& text, int caption);
    void Notice(const std::string& text);
    TreeData* SelectedRowNode();
    void Paste();
    void Find();
    void PostProperties(TreeData* node, bool operate, bool view);
    void SortCustom();
    void Refresh();

    DetailReportHooks m_hooks;
    CHqInfoView m_panel;
    CDSListCtrl m_list;
    CDSSplitter m_splitter;
    CDSBackBuffer m_buffer;
    TreeData* m_pMenuNode = nullptr;
    TreeData* m_pLastChanged = nullptr;
    DSMenuItem* m_pDeviceMenu = nullptr;
    std::unique_ptr<CCustomMenu> m_pMenu;
    std::unique_ptr<HqFindDlg> m_pFindDlg;
    bool m_bTimer = false;
};
