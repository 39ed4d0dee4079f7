#include "console/pages/report/hq_report_list_view.h"

#include "console/common/real_report.h"
#include "console/common/real_report_collection.h"
#include "console/common/request_dialogs.h"
#include "console/common/requests/report_label_request.h"
#include "console/core/hq_base_app.h"
#include "console/core/notice_box.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu.h"
#include "console/pages/report/report_page_events.h"
#include "foundation/values/variable_data.h"
#include "platform/list_view.h"

IMPLEMENT_DYNAMIC(CHqReportListView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(CHqReportListView, CHqCenterChildView)
ON_WM_CREATE()
ON_MESSAGE(CHqReportListView::kSetReportsMessage, OnSetReportsMessage)
ON_MESSAGE(CHqReportListView::kReportChangedMessage, OnReportChangedMessage)
ON_NOTIFY(NM_CLICK, CHqReportListView::kListId, OnListClick)
ON_NOTIFY(NM_RCLICK, CHqReportListView::kListId, OnListRClick)
ON_NOTIFY(NM_DBLCLK, CHqReportListView::kListId, OnListDblClk)
END_MESSAGE_MAP()

namespace {

constexpr int kReportLabelHeader = 61272;
constexpr int kReportRemarkHeader = 61273;
constexpr int kReportNotStored = 32944;
constexpr int kReportNotSaved = 34477;
constexpr int kReportDeleteQuestion = 34836;
constexpr int kReportDeleteCaption = 199;

void SetReportCell(CDSListCtrl& list, int row, int column, const std::string& text) {
    list.SetItemText(row, column, text.c_str());
    list.SetCellSortValue(row, column, vorn::VariableData(text.c_str()));
}

}  // namespace

CHqReportListView::CHqReportListView(const ReportListKind& kind) : m_kind(kind) {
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

CHqReportListView::~CHqReportListView() = default;

int CHqReportListView::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    if (!m_list.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | kListStyle, CRect(0, 0, 100, 100),
                       this, kListId))
        return -1;
    CDataHost& host = GetDataHost();
    m_list.InsertColumn(kLabelColumn, host.LoadText(kReportLabelHeader).c_str(), LVCFMT_LEFT, 200);
    m_list.InsertColumn(kRemarkColumn, host.LoadText(kReportRemarkHeader).c_str(), LVCFMT_LEFT,
                        300);
    m_list.EnableColumnSort(kLabelColumn);
    m_list.EnableColumnSort(kRemarkColumn);
    RecalcTitleLayout();
    return 0;
}

void CHqReportListView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    if (m_list.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    m_list.MoveWindow(1, kTitleHeight, client.Width() - 2, client.Height() - kTitleHeight - 1);
}

CRealReport* CHqReportListView::ReportOfRow(int row) {
    if (row < 0 || row >= m_list.GetItemCount()) return nullptr;
    return reinterpret_cast<CRealReport*>(m_list.GetItemData(row));
}

int CHqReportListView::RowOfReport(int id) {
    for (int row = m_list.GetItemCount() - 1; row >= 0; --row)
        if (const CRealReport* report = ReportOfRow(row); report != nullptr && report->m_nId == id)
            return row;
    return -1;
}

// ---- Rows ---------------------------------------------------------------------------------

void CHqReportListView::AddReportRow(CRealReport* report) {
    if (report == nullptr) return;
    const int row = m_list.InsertItem(m_list.GetItemCount(), report->m_strLabel.c_str());
    SetReportRow(row, report);
    m_list.SetItemData(row, reinterpret_cast<LPARAM>(report));
}

void CHqReportListView::SetReportRow(int row, CRealReport* report) {
    if (report == nullptr) return;
    SetReportCell(m_list, row, kLabelColumn, report->m_strLabel);
    SetReportCell(m_list, row, kRemarkColumn, report->m_strRemark);
}

void CHqReportListView::OnSetReports(CRealReportCollection* reports) {
    if (reports == nullptr || m_list.GetItemCount() > 0) return;
    m_pReports = reports;
    for (auto& [number, report] : reports->m_reports) AddReportRow(report.get());
    UpdateCommandState(m_nSelectedRow);
    m_list.Redraw();
}

void CHqReportListView::OnReportChanged(UINT change, CRealReport* report) {
    if (report == nullptr) return;
    switch (change) {
        case kNewCommand:
            AddReportRow(report);
            break;
        case kEditCommand:
            if (const int row = RowOfReport(report->m_nId); row >= 0) SetReportRow(row, report);
            break;
        case kDeleteCommand:
            if (const int row = RowOfReport(report->m_nId); row >= 0) {
                m_list.DeleteItem(row);
                if (m_nSelectedRow >= m_list.GetItemCount()) m_nSelectedRow = -1;
            }
            break;
        default:
            break;
    }
    m_list.Redraw();
}

// ---- Commands -----------------------------------------------------------------------------

void CHqReportListView::UpdateCommandState(int row) {
    static constexpr int kAll[] = {0, 1, 2};
    static constexpr int kRowItems[] = {1, 2};
    if (!m_hooks.canUseReports()) {
        EnableCommandBarItems(m_kind.listBar, kAll, 3, FALSE);
    } else if (row < 0) {
        EnableCommandBarItems(m_kind.listBar, kAll, 1, TRUE);
        EnableCommandBarItems(m_kind.listBar, kRowItems, 2, FALSE);
    } else {
        EnableCommandBarItems(m_kind.listBar, kAll, 3, TRUE);
    }
}

void CHqReportListView::NewReport() {
    if (!m_hooks.canUseReports()) return;
    CDataHost& host = GetDataHost();
    ReportLabelRequest request;
    request.title = CaptionText();
    request.mode = 0;
    if (m_hooks.askLabel(request) != IDOK) return;
    auto report = std::make_unique<CRealReport>(m_kind.mainKey);
    report->m_strLabel = request.label;
    report->m_strRemark = request.remark;
    if (!report->AddNew(host.GetServerAddress())) {
        m_hooks.notice(host.LoadText(kReportNotStored));
        return;
    }
    HWND tree = GetViewWindow(kReportsTreeCode);
    // Without the tree nothing would own the report: it is stored, and the next load lists it.
    if (tree == nullptr) return;
    CRealReport* stored = report.release();
    ::SendMessage(tree, kReportAddedMessage, 0, reinterpret_cast<LPARAM>(stored));
    AddReportRow(stored);
    m_list.Redraw();
}

void CHqReportListView::EditReport() {
    CRealReport* report = ReportOfRow(m_nSelectedRow);
    if (!m_hooks.canUseReports() || report == nullptr) return;
    CDataHost& host = GetDataHost();
    ReportLabelRequest request;
    request.title = CaptionText();
    request.mode = 1;
    request.label = report->m_strLabel;
    request.remark = report->m_strRemark;
    if (m_hooks.askLabel(request) != IDOK) return;
    // The new texts stay in memory even when the server refuses them.
    report->m_strLabel = request.label;
    report->m_strRemark = request.remark;
    if (!report->Save(host.GetServerAddress())) {
        m_hooks.notice(host.LoadText(kReportNotSaved));
        return;
    }
    SetReportRow(m_nSelectedRow, report);
    m_list.Redraw();
    if (HWND tree = GetViewWindow(kReportsTreeCode))
        ::SendMessage(tree, kReportSavedMessage, 0, reinterpret_cast<LPARAM>(report));
}

void CHqReportListView::DeleteReports() {
    if (!m_hooks.canUseReports()) return;
    CDataHost& host = GetDataHost();
    if (!m_hooks.askOk(host.LoadText(kReportDeleteQuestion), host.LoadText(kReportDeleteCaption)))
        return;
    HWND tree = GetViewWindow(kReportsTreeCode);
    for (int row = m_list.GetItemCount() - 1; row >= 0; --row) {
        if (row >= m_list.GetItemCount()) continue;
        if ((m_list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) == 0) continue;
        CRealReport* report = ReportOfRow(row);
        if (report == nullptr || tree == nullptr) continue;
        // The tree answers nonzero once the report is deleted (and freed): only then the row goes.
        if (::SendMessage(tree, kDeleteReportMessage, 0, reinterpret_cast<LPARAM>(report)) != 0 &&
            row < m_list.GetItemCount() && ReportOfRow(row) == report)
            m_list.DeleteItem(row);
    }
    m_nSelectedRow = -1;
    UpdateCommandState(-1);
    m_list.Redraw();
}

BOOL CHqReportListView::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == 0) {
        switch (LOWORD(wParam)) {
            case kNewCommand:
                NewReport();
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

LRESULT CHqReportListView::OnSetReportsMessage(WPARAM, LPARAM lParam) {
    OnSetReports(reinterpret_cast<CRealReportCollection*>(lParam));
    return 0;
}

LRESULT CHqReportListView::OnReportChangedMessage(WPARAM wParam, LPARAM lParam) {
    OnReportChanged(static_cast<UINT>(wParam), reinterpret_cast<CRealReport*>(lParam));
    return 0;
}

void CHqReportListView::SelectClicked(NMHDR* notify) {
    const auto* record = reinterpret_cast<const NMLISTVIEW*>(notify);
    m_nSelectedRow =
        record != nullptr && record->iItem < m_list.GetItemCount() ? record->iItem : -1;
    UpdateCommandState(m_nSelectedRow);
}

void CHqReportListView::ShowBar(const char* key) { ShowReportsBar(m_hWnd, key); }

void CHqReportListView::OnListClick(NMHDR* notify, LRESULT* result) {
    if (result != nullptr) *result = 0;
    SelectClicked(notify);
    ShowBar(m_kind.listBar);
}

void CHqReportListView::OnListRClick(NMHDR* notify, LRESULT* result) {
    if (result != nullptr) *result = 0;
    SelectClicked(notify);
    POINT point{};
    ::GetCursorPos(&point);
    m_hooks.popupMenu(m_kind.listBar, point);
}

void CHqReportListView::OnListDblClk(NMHDR* notify, LRESULT* result) {
    if (result != nullptr) *result = 0;
    const auto* record = reinterpret_cast<const NMLISTVIEW*>(notify);
    m_nSelectedRow =
        record != nullptr && record->iItem < m_list.GetItemCount() ? record->iItem : -1;
    CRealReport* report = ReportOfRow(m_nSelectedRow);
    if (report == nullptr) return;
    ShowBar(m_kind.reportBar);
    ShowReportsPage(m_hWnd, m_kind.dataPageCode, report->m_strLabel);
    if (HWND data = GetViewWindow(m_kind.dataPageCode))
        ::SendMessage(data, kOpenReportMessage, 0, reinterpret_cast<LPARAM>(report));
    if (HWND tree = GetViewWindow(kReportsTreeCode))
        ::PostMessage(tree, kSelectReportMessage, 0, reinterpret_cast<LPARAM>(report));
}
