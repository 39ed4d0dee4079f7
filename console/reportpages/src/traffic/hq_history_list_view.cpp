#include "console/reportpages/traffic/hq_history_list_view.h"

#include "console/common/request_dialogs.h"
#include "console/common/requests/report_label_request.h"
#include "console/core/notice_box.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu.h"
#include "console/pages/report/report_page_events.h"
#include "console/reports/traffic/traffic_report.h"
#include "console/reports/traffic/traffic_report_collection.h"
#include "foundation/values/variable_data.h"
#include "platform/list_view.h"

IMPLEMENT_DYNAMIC(CHqHistoryListView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(CHqHistoryListView, CHqCenterChildView)
ON_WM_CREATE()
ON_MESSAGE(CHqHistoryListView::kShowListMessage, OnShowListMessage)
ON_MESSAGE(CHqHistoryListView::kRecordChangedMessage, OnRecordChangedMessage)
ON_NOTIFY(NM_CLICK, CHqHistoryListView::kListId, OnListClick)
ON_NOTIFY(NM_RCLICK, CHqHistoryListView::kListId, OnListRClick)
ON_NOTIFY(NM_DBLCLK, CHqHistoryListView::kListId, OnListDblClk)
END_MESSAGE_MAP()

namespace {

constexpr int kHistoryLabelHeader = 61272;
constexpr int kHistoryRemarkHeader = 61273;
constexpr int kHistoryNotStored = 32944;
constexpr int kHistoryNotSaved = 34477;
constexpr int kHistoryDeleteQuestion = 34836;
constexpr int kHistoryDeleteCaption = 199;

void SetHistoryCell(CDSListCtrl& list, int row, int column, const std::string& text) {
    list.SetItemText(row, column, text.c_str());
    list.SetCellSortValue(row, column, vorn::VariableData(text.c_str()));
}

}  // namespace

CHqHistoryListView::CHqHistoryListView() {
    m_hooks.canUseReports = [] { return LoggedInUserCanUseReports(); };
    m_hooks.askLabel = [this](ReportLabelRequest& request) { return RunDialog(m_hWnd, request); };
    m_hooks.askOk = [](const std::string& text, const std::string& caption) {
        return ShowNoticeBox(text, caption, 1) == 1;
    };
    m_hooks.notice = [](const std::string& text) { ShowNoticeBox(text); };
    m_hooks.popupMenu = [this](const char* key, POINT point) {
        PopupBarMenu(m_pMenu, this, key, point);
    };
}

CHqHistoryListView::~CHqHistoryListView() = default;

int CHqHistoryListView::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    if (!m_list.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | kListStyle, CRect(0, 0, 100, 100),
                       this, kListId))
        return -1;
    CDataHost& host = GetDataHost();
    m_list.InsertColumn(kLabelColumn, host.LoadText(kHistoryLabelHeader).c_str(), LVCFMT_LEFT, 200);
    m_list.InsertColumn(kRemarkColumn, host.LoadText(kHistoryRemarkHeader).c_str(), LVCFMT_LEFT,
                        300);
    m_list.EnableColumnSort(kLabelColumn);
    m_list.EnableColumnSort(kRemarkColumn);
    RecalcTitleLayout();
    return 0;
}

void CHqHistoryListView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    if (m_list.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    m_list.MoveWindow(1, kTitleHeight, client.Width() - 2, client.Height() - kTitleHeight - 1);
}

CTrafficReport* CHqHistoryListView::ReportOfRow(int row) {
    if (row < 0 || row >= m_list.GetItemCount()) return nullptr;
    return reinterpret_cast<CTrafficReport*>(m_list.GetItemData(row));
}

// The bottom-most row of the report with `id`.
int CHqHistoryListView::RowOfReport(int id) {
    for (int row = m_list.GetItemCount() - 1; row >= 0; --row)
        if (const CTrafficReport* report = ReportOfRow(row);
            report != nullptr && report->m_nId == id)
            return row;
    return -1;
}

// ---- Rows ---------------------------------------------------------------------------------

void CHqHistoryListView::AppendReportRow(CTrafficReport* report) {
    if (report == nullptr) return;
    const int row = m_list.InsertItem(m_list.GetItemCount(), report->m_strLabel.c_str());
    SetRowTexts(row, report);
    m_list.SetItemData(row, reinterpret_cast<LPARAM>(report));
}

void CHqHistoryListView::SetRowTexts(int row, CTrafficReport* report) {
    if (report == nullptr) return;
    SetHistoryCell(m_list, row, kLabelColumn, report->m_strLabel);
    SetHistoryCell(m_list, row, kRemarkColumn, report->m_strRemark);
}

// The selection follows its row: a row deleted above it moves it up, its own row clears it.
void CHqHistoryListView::DeleteRow(int row) {
    m_list.DeleteItem(row);
    if (row == m_nSelectedRow)
        m_nSelectedRow = -1;
    else if (row < m_nSelectedRow)
        --m_nSelectedRow;
}

void CHqHistoryListView::OnShowList(CTrafficReportCollection* collection) {
    if (m_list.GetItemCount() > 0) return;
    m_pCollection = collection;
    if (collection != nullptr)
        for (auto& [number, report] : collection->m_reports) AppendReportRow(report.get());
    UpdateToolBar(m_nSelectedRow);
    m_list.Redraw();
}

void CHqHistoryListView::OnRecordChanged(UINT code, CTrafficReport* report) {
    if (report == nullptr) return;
    switch (code) {
        case kAddCommand:
            AppendReportRow(report);
            break;
        case kEditCommand:
            if (const int row = RowOfReport(report->m_nId); row >= 0) SetRowTexts(row, report);
            break;
        case kDeleteCommand:
            if (const int row = RowOfReport(report->m_nId); row >= 0) DeleteRow(row);
            break;
        default:
            return;
    }
    m_list.Redraw();
}

// ---- Commands -----------------------------------------------------------------------------

void CHqHistoryListView::UpdateToolBar(int row) {
    static constexpr int kAll[] = {0, 1, 2};
    static constexpr int kRowItems[] = {1, 2};
    if (!m_hooks.canUseReports()) {
        EnableCommandBarItems(kListBar, kAll, 3, FALSE);
    } else if (row < 0) {
        EnableCommandBarItems(kListBar, kRowItems, 2, FALSE);
    } else {
        EnableCommandBarItems(kListBar, kAll, 3, TRUE);
    }
}

void CHqHistoryListView::AddReport() {
    if (!m_hooks.canUseReports()) return;
    CDataHost& host = GetDataHost();
    ReportLabelRequest request;
    request.mode = 0;
    if (m_hooks.askLabel(request) != IDOK) return;
    auto report = std::make_unique<CTrafficReport>();
    report->m_strLabel = request.label;
    report->m_strRemark = request.remark;
    if (!report->AddNew(host.GetServerAddress())) {
        m_hooks.notice(host.LoadText(kHistoryNotStored));
        return;
    }
    HWND self = m_hWnd;
    HWND tree = GetViewWindow(kReportsTreeCode);
    // The tree answers nonzero when it took the report. Without it nothing would own the
    // report: it is stored, and the next load lists it.
    if (tree == nullptr ||
        ::SendMessage(tree, kReportAddedMessage, 0, reinterpret_cast<LPARAM>(report.get())) == 0)
        return;
    CTrafficReport* added = report.release();
    if (!::IsWindow(self)) return;
    AppendReportRow(added);
    m_list.Redraw();
}

void CHqHistoryListView::EditReport() {
    CTrafficReport* report = ReportOfRow(m_nSelectedRow);
    if (!m_hooks.canUseReports() || report == nullptr) return;
    CDataHost& host = GetDataHost();
    ReportLabelRequest request;
    request.mode = 1;
    request.label = report->m_strLabel;
    request.remark = report->m_strRemark;
    if (m_hooks.askLabel(request) != IDOK) return;
    // A refused write leaves the report as the server keeps it.
    std::string oldLabel = std::exchange(report->m_strLabel, request.label);
    std::string oldRemark = std::exchange(report->m_strRemark, request.remark);
    if (!report->WriteProperties(host.GetServerAddress())) {
        report->m_strLabel = std::move(oldLabel);
        report->m_strRemark = std::move(oldRemark);
        m_hooks.notice(host.LoadText(kHistoryNotSaved));
        return;
    }
    if (HWND tree = GetViewWindow(kReportsTreeCode))
        ::PostMessage(tree, kRecordChangedMessage, 0, reinterpret_cast<LPARAM>(report));
    OnRecordChanged(kEditCommand, report);
}

void CHqHistoryListView::DeleteReports() {
    if (!m_hooks.canUseReports()) return;
    CDataHost& host = GetDataHost();
    if (!m_hooks.askOk(host.LoadText(kHistoryDeleteQuestion), host.LoadText(kHistoryDeleteCaption)))
        return;
    HWND self = m_hWnd;
    HWND tree = GetViewWindow(kReportsTreeCode);
    for (int row = m_list.GetItemCount() - 1; row >= 0 && tree != nullptr; --row) {
        if (row >= m_list.GetItemCount()) continue;
        if ((m_list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) == 0) continue;
        CTrafficReport* report = ReportOfRow(row);
        if (report == nullptr) continue;
        // The tree answers nonzero once it deleted (and freed) the report: only then the row
        // goes; a refused delete keeps it.
        const LRESULT deleted =
            ::SendMessage(tree, kDeleteReportMessage, 0, reinterpret_cast<LPARAM>(report));
        if (!::IsWindow(self)) return;
        if (deleted != 0 && row < m_list.GetItemCount() && ReportOfRow(row) == report)
            m_list.DeleteItem(row);
    }
    m_nSelectedRow = -1;
    UpdateToolBar(-1);
    m_list.Redraw();
}

BOOL CHqHistoryListView::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == 0) {
        switch (LOWORD(wParam)) {
            case kAddCommand:
                AddReport();
                break;
            case kEditCommand:
                EditReport();
                break;
            case kDeleteCommand:
                DeleteReports();
                break;
            default:
                break;
        }
    }
    return CHqCenterChildView::OnCommand(wParam, lParam);
}

// ---- Messages and clicks ------------------------------------------------------------------

LRESULT CHqHistoryListView::OnShowListMessage(WPARAM, LPARAM lParam) {
    OnShowList(reinterpret_cast<CTrafficReportCollection*>(lParam));
    return 0;
}

LRESULT CHqHistoryListView::OnRecordChangedMessage(WPARAM wParam, LPARAM lParam) {
    OnRecordChanged(static_cast<UINT>(wParam), reinterpret_cast<CTrafficReport*>(lParam));
    return 0;
}

void CHqHistoryListView::SelectClicked(NMHDR* notify) {
    const auto* record = reinterpret_cast<const NMLISTVIEW*>(notify);
    m_nSelectedRow =
        record != nullptr && record->iItem < m_list.GetItemCount() ? record->iItem : -1;
    UpdateToolBar(m_nSelectedRow);
}

void CHqHistoryListView::OnListClick(NMHDR* notify, LRESULT* result) {
    if (result != nullptr) *result = 0;
    SelectClicked(notify);
    ShowReportsBar(m_hWnd, kListBar);
}

void CHqHistoryListView::OnListRClick(NMHDR* notify, LRESULT* result) {
    if (result != nullptr) *result = 0;
    SelectClicked(notify);
    POINT point{};
    ::GetCursorPos(&point);
    m_hooks.popupMenu(kListBar, point);
}

void CHqHistoryListView::OnListDblClk(NMHDR* notify, LRESULT* result) {
    if (result != nullptr) *result = 0;
    const auto* record = reinterpret_cast<const NMLISTVIEW*>(notify);
    m_nSelectedRow =
        record != nullptr && record->iItem < m_list.GetItemCount() ? record->iItem : -1;
    CTrafficReport* report = ReportOfRow(m_nSelectedRow);
    if (report == nullptr) return;
    HWND self = m_hWnd;
    ShowReportsBar(m_hWnd, kChartBar);
    if (!::IsWindow(self)) return;
    ShowReportsPage(m_hWnd, kTrafficPageCode, report->m_strLabel);
    if (!::IsWindow(self)) return;
    if (HWND traffic = GetViewWindow(kTrafficPageCode))
        ::PostMessage(traffic, kOpenReportMessage, 0, reinterpret_cast<LPARAM>(report));
    if (HWND tree = GetViewWindow(kReportsTreeCode))
        ::PostMessage(tree, kSelectReportMessage, 0, reinterpret_cast<LPARAM>(report));
}
