// CHqReportListView: the list of the stored history report definitions of one kind, the shared
// body of the analysis report list (page 123) and the averaged report list (page 43). The
// operator creates, relabels and deletes reports and opens one on the kind's data page.
//
// Model. The reports tree (window 9) owns the collections and the reports; rows point at its
// reports (row data) and the page never frees one. A report the page creates is stored first
// and then handed to the tree with 2153, which takes it; one that fails to store is freed. A
// deletion is asked of the tree with 2152, one report at a time, and its row goes only when
// the tree answers that it deleted it. Adding, editing and deleting need the report right.
//
// User-interface thread only; every message to the tree but 2217 is sent.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "console/frame/hq_center_child_view.h"
#include "skin/controls/ds_list_ctrl.h"

class CCustomMenu;
class CRealReport;
class CRealReportCollection;
struct ReportLabelRequest;

// What tells the two pages apart.
struct ReportListKind {
    int pageCode;
    const char* mainKey;    // of the reports it creates
    const char* listBar;    // the list's command bar and pop-up menu
    const char* reportBar;  // shown when a report is opened
    int dataPageCode;       // where a report opens
};

// Where the page leaves itself; the defaults are the console's, tests replace them.
struct ReportListHooks {
    std::function<bool()> canUseReports;
    // The report-label dialog (ReportLabelRequest); IDOK to take its values.
    std::function<INT_PTR(ReportLabelRequest& request)> askLabel;
    // A question (OK / Cancel); true for OK.
    std::function<bool(const std::string& text, const std::string& caption)> askOk;
    std::function<void(const std::string& text)> notice;
    std::function<void(const char* barKey, POINT point)> popupMenu;
};

class CHqReportListView : public CHqCenterChildView {
    DECLARE_DYNAMIC(CHqReportListView)
public:
    static constexpr int kReportsTreeCode = 9;
    static constexpr UINT kListId = 900;
    static constexpr DWORD kListStyle = 0x409;
    static constexpr int kLabelColumn = 0;
    static constexpr int kRemarkColumn = 1;
    // Messages received: the tree's collection, and a change the tree made.
    static constexpr UINT kSetReportsMessage = 2149;
    static constexpr UINT kReportChangedMessage = 2151;
    // Messages sent: open on the data page, and to the tree: delete, added, rewritten, select.
    static constexpr UINT kOpenReportMessage = 2150;
    static constexpr UINT kDeleteReportMessage = 2152;
    static constexpr UINT kReportAddedMessage = 2153;
    static constexpr UINT kReportSavedMessage = 2154;
    static constexpr UINT kSelectReportMessage = 2217;
    // Commands (bar items 0, 1, 2).
    static constexpr UINT kNewCommand = 493;
    static constexpr UINT kEditCommand = 495;
    static constexpr UINT kDeleteCommand = 496;

    explicit CHqReportListView(const ReportListKind& kind);
    ~CHqReportListView() override;

    const ReportListKind& Kind() const { return m_kind; }
    // The report-label dialog's title.
    virtual std::string CaptionText() const = 0;
    ReportListHooks& Hooks() { return m_hooks; }
    CDSListCtrl& List() { return m_list; }
    int GetSelectedRow() const { return m_nSelectedRow; }
    CRealReportCollection* GetReports() const { return m_pReports; }
    CRealReport* ReportOfRow(int row);

    void UpdateCommandState(int row);
    void AddReportRow(CRealReport* report);
    void SetReportRow(int row, CRealReport* report);
    void OnSetReports(CRealReportCollection* reports);
    void OnReportChanged(UINT change, CRealReport* report);
    void NewReport();
    void EditReport();
    void DeleteReports();
    void RecalcTitleLayout() override;

protected:
    void PostNcDestroy() override {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    int OnCreate(LPCREATESTRUCT cs);
    LRESULT OnSetReportsMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnReportChangedMessage(WPARAM wParam, LPARAM lParam);
    void OnListClick(NMHDR* notify, LRESULT* result);
    void OnListRClick(NMHDR* notify, LRESULT* result);
    void OnListDblClk(NMHDR* notify, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    int RowOfReport(int id);
    void SelectClicked(NMHDR* notify);
    void ShowBar(const char* key);

    ReportListKind m_kind;
    ReportListHooks m_hooks;
    CDSListCtrl m_list;
    int m_nSelectedRow = -1;
    CRealReportCollection* m_pReports = nullptr;
    std::unique_ptr<CCustomMenu> m_pMenu;
};
