// CHqHistoryListView: the centre page (125) that lists the stored traffic report definitions by
// label and remark, and lets the operator add a definition, edit its label and remark, delete
// definitions, and open one on the history traffic report page (126).
//
// Model. The reports tree (window 9) owns the traffic report collection and its reports; the
// page's rows point at them (row data) and the page never frees one. The tree hands the page its
// collection with 2124 (taken while the list is empty) and keeps the rows in step with 2129
// (354 added, 348 changed, 349 deleted; a deletion is sent before the report is freed). A
// report the page adds is stored first and then handed to the tree with 2126, which takes it;
// one that fails to store, or that no tree takes, is freed. A deletion is asked of the tree with
// 2127, one report at a time, and its row goes only when the tree answers that it deleted it.
// Adding, editing and deleting need the report right; an edit the server refuses keeps the
// old label and remark.
//
// User-interface thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "console/frame/hq_center_child_view.h"
#include "skin/controls/ds_list_ctrl.h"

class CCustomMenu;
class CTrafficReport;
class CTrafficReportCollection;
struct ReportLabelRequest;

// Where the page leaves itself; the defaults are the console's, tests replace them.
struct HistoryListHooks {
    std::function<bool()> canUseReports;
    // The report-label dialog (ReportLabelRequest); IDOK to take its values.
    std::function<INT_PTR(ReportLabelRequest& request)> askLabel;
    // A question (OK / Cancel); true for OK.
    std::function<bool(const std::string& text, const std::string& caption)> askOk;
    std::function<void(const std::string& text)> notice;
    std::function<void(const char* barKey, POINT point)> popupMenu;
};

class CHqHistoryListView : public CHqCenterChildView {
    DECLARE_DYNAMIC(CHqHistoryListView)
public:
    static constexpr int kPageCode = 125;
    static constexpr int kReportsTreeCode = 9;
    static constexpr int kTrafficPageCode = 126;
    static constexpr UINT kListId = 900;
    static constexpr DWORD kListStyle = 0x409;
    static constexpr int kLabelColumn = 0;
    static constexpr int kRemarkColumn = 1;
    static constexpr const char* kListBar = "TOOL_HISTORYFLOWLIST";
    static constexpr const char* kChartBar = "TOOL_HISTORYFLOW_TCHART";
    // Messages received: the tree's collection, and a change the tree made.
    static constexpr UINT kShowListMessage = 2124;
    static constexpr UINT kRecordChangedMessage = 2129;
    // Messages sent: open on the traffic page; to the tree: added, delete, changed, select.
    static constexpr UINT kOpenReportMessage = 2125;
    static constexpr UINT kReportAddedMessage = 2126;
    static constexpr UINT kDeleteReportMessage = 2127;
    static constexpr UINT kSelectReportMessage = 2217;
    // Commands (bar items 0, 1, 2), also the change codes of 2129.
    static constexpr UINT kAddCommand = 354;
    static constexpr UINT kEditCommand = 348;
    static constexpr UINT kDeleteCommand = 349;

    CHqHistoryListView();
    ~CHqHistoryListView() override;

    HistoryListHooks& Hooks() { return m_hooks; }
    CDSListCtrl& List() { return m_list; }
    int GetSelectedRow() const { return m_nSelectedRow; }
    CTrafficReportCollection* GetCollection() const { return m_pCollection; }
    CTrafficReport* ReportOfRow(int row);

    // The bar's items for `row` and the user's right.
    void UpdateToolBar(int row);
    void AppendReportRow(CTrafficReport* report);
    void SetRowTexts(int row, CTrafficReport* report);
    void OnShowList(CTrafficReportCollection* collection);
    void OnRecordChanged(UINT code, CTrafficReport* report);
    void AddReport();
    void EditReport();
    void DeleteReports();
    void RecalcTitleLayout() override;

protected:
    void PostNcDestroy() override {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    int OnCreate(LPCREATESTRUCT cs);
    LRESULT OnShowListMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnRecordChangedMessage(WPARAM wParam, LPARAM lParam);
    void OnListClick(NMHDR* notify, LRESULT* result);
    void OnListRClick(NMHDR* notify, LRESULT* result);
    void OnListDblClk(NMHDR* notify, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    int RowOfReport(int id);
    void DeleteRow(int row);
    void SelectClicked(NMHDR* notify);

    HistoryListHooks m_hooks;
    CDSListCtrl m_list;
    CTrafficReportCollection* m_pCollection = nullptr;
    int m_nSelectedRow = -1;
    std::unique_ptr<CCustomMenu> m_pMenu;
};
