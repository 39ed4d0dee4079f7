#include "console/netconfig/net_job_set_view.h"

#include <algorithm>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu.h"
#include "console/netconfig/net_config_job_model.h"
#include "console/netconfig/net_job_set_dlg.h"
#include "foundation/values/variable_data.h"

namespace {

constexpr DWORD kJobRowsStyle =
    WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS;
constexpr int kJobColumnWidth = 100;
constexpr int kListTop = 30;

// The column title without its colons (either width).
std::string ColumnTitle(std::string text) {
    for (const char* colon : {":", "\xEF\xBC\x9A"}) {
        const std::string mark(colon);
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
            text.erase(at, mark.size());
    }
    return text;
}

void SetJobCell(CDSListCtrl& list, int row, int column, const std::string& text) {
    list.SetItemText(row, column, text.c_str());
    list.SetCellSortValue(row, column, vorn::VariableData(text.c_str()));
}

}  // namespace

IMPLEMENT_DYNAMIC(CNetJobSetView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(CNetJobSetView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_MESSAGE(CNetJobSetView::kRefreshMessage, OnRefreshMessage)
END_MESSAGE_MAP()

CNetJobSetView::CNetJobSetView() = default;

CNetJobSetView::~CNetJobSetView() {
    if (m_hWnd != nullptr) DestroyWindow();
}

std::unique_ptr<CHqCenterChildView> CNetJobSetView::Make() {
    return std::make_unique<CNetJobSetView>();
}

NetConfigJobModel* CNetJobSetView::Model() {
    if (m_model) return m_model();
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? CreateNetJobModel(app->GetDataDocument()) : nullptr;
}

bool CNetJobSetView::Lease(CKeyHandleLease& lease) {
    if (m_lease) return m_lease(lease);
    return AcquireKeyHandle(&lease, "ZQ_INI", GetDataHost().GetServerAddress()) == 1;
}

unsigned CNetJobSetView::Notice(const std::string& text, int type) {
    return m_notice ? m_notice(text, type) : ShowNoticeBox(text, std::string(), type);
}

int CNetJobSetView::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    CDSListCtrl::RegisterDSListCtrlClass();
    if (!m_list.Create(kJobRowsStyle, CRect(1, kListTop, 400, 300), this, kListId)) return -1;
    const std::string titles[] = {LoadText(kStateColumnText),    LoadText(kNameColumnText),
                                  LoadText(kJobStateColumnText), LoadText(kBeginColumnText),
                                  LoadText(kEndColumnText),      LoadText(kCommentsColumnText)};
    int column = 0;
    for (const std::string& title : titles) {
        m_list.InsertColumn(column, ColumnTitle(title).c_str(), LVCFMT_LEFT, kJobColumnWidth);
        m_list.EnableColumnSort(column++);
    }
    return 0;
}

void CNetJobSetView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    if (m_list.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    m_list.MoveWindow(1, kListTop, std::max(0, client.Width() - 2),
                      std::max(0, client.Height() - (kListTop + 1)));
}

void CNetJobSetView::OnSize(UINT type, int cx, int cy) {
    CHqCenterChildView::OnSize(type, cx, cy);
    RecalcTitleLayout();
}

std::string CNetJobSetView::JobStateText(int jobstate) {
    switch (jobstate) {
        case 1:
            return LoadText(kWaitingText);
        case 2:
            return LoadText(kRunningText);
        case 3:
            return LoadText(kFinishedText);
        default:
            return std::to_string(jobstate);
    }
}

int CNetJobSetView::ShowJobRow(NetConfigJob* job, int row) {
    if (job == nullptr) return -1;
    if (row < 0 || row >= m_list.GetItemCount()) {
        row = m_list.InsertItem(m_list.GetItemCount(), "");
        if (row < 0) return -1;
    }
    m_list.SetItemData(row, reinterpret_cast<LPARAM>(job));
    const bool enabled = job->enabled != 0;
    const std::string state = enabled ? LoadText(kEnabledText) : LoadText(kDisabledText);
    m_list.SetItemText(row, 0, state.c_str());
    m_list.SetCellString(row, 0, enabled ? "DOT_S_GREEN" : "DOT_S_GRAY");
    m_list.MarkCell(row, 0, TRUE);
    m_list.SetCellSortValue(row, 0, vorn::VariableData(enabled ? 1 : 0));
    SetJobCell(m_list, row, 1, job->label);
    SetJobCell(m_list, row, 2, JobStateText(job->jobstate));
    const std::string pattern = LoadText(kDayPatternText);
    SetJobCell(m_list, row, 3, job->begin_time.FormatPattern(pattern));
    SetJobCell(m_list, row, 4, job->end_time.FormatPattern(pattern));
    SetJobCell(m_list, row, 5, job->comments);
    return row;
}

NetConfigJob* CNetJobSetView::RowJob(int row) {
    if (row < 0 || row >= m_list.GetItemCount()) return nullptr;
    return reinterpret_cast<NetConfigJob*>(m_list.GetItemData(row));
}

std::vector<int> CNetJobSetView::SelectedRows() {
    std::vector<int> rows;
    POSITION position = m_list.GetFirstSelectedItemPosition();
    while (position != nullptr) rows.push_back(m_list.GetNextSelectedItem(position));
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool CNetJobSetView::HasSelectedRow() {
    POSITION position = m_list.GetFirstSelectedItemPosition();
    if (position == nullptr) return false;
    const int first = m_list.GetNextSelectedItem(position);
    return first >= 0 && first < m_list.GetItemCount();
}

std::uint32_t CNetJobSetView::HiddenMaskFor(const NetConfigJob* job) {
    if (job == nullptr) return kNoSelectionMask;
    return job->enabled != 0 ? kEnabledJobMask : kDisabledJobMask;
}

void CNetJobSetView::UpdateItemStates() {
    NetConfigJob* job = nullptr;
    POSITION position = m_list.GetFirstSelectedItemPosition();
    if (position != nullptr) job = RowJob(m_list.GetNextSelectedItem(position));
    SetCommandBarHiddenMask(kBarKey, HiddenMaskFor(job));
    ToolBarData data;
    data.sourceCode = kBarSourceCode;
    data.barKey = kBarKey;
    FireViewEvent(&data, kViewEventToolBar, m_hWnd, kPageCode);
}

void CNetJobSetView::UpdateToolbarForTab() {
    SetCommandBarHiddenMask(kBarKey, kNoSelectionMask);
    ToolBarData data;
    data.sourceCode = kBarSourceCode;
    data.barKey = kBarKey;
    FireViewEvent(&data, kViewEventToolBar, m_hWnd, kPageCode);
}

void CNetJobSetView::ShowPopupMenu() {
    POINT at{};
    ::GetCursorPos(&at);
    m_pMenu = std::make_unique<CCustomMenu>();
    if (!m_pMenu->Create()) return;
    m_pMenu->LoadMenu(kBarKey);
    m_pMenu->TrackPopupMenu(0, at.x, at.y, this);
}

void CNetJobSetView::ShowAllRows() {
    NetConfigJobModel* model = Model();
    if (model == nullptr) return;
    for (const auto& job : model->Jobs()) ShowJobRow(job.get(), -1);
}

LRESULT CNetJobSetView::OnRefreshMessage(WPARAM, LPARAM) {
    if (m_list.GetItemCount() > 0) return 0;
    NetConfigJobModel* model = Model();
    if (model == nullptr) return 0;
    CKeyHandleLease lease;
    if (!Lease(lease)) return 0;
    model->LoadAll(lease.Key(), GetDataHost().GetServerAddress());
    ShowAllRows();
    m_list.Invalidate(FALSE);
    return 0;
}

bool CNetJobSetView::RunJobDialog(NetConfigJob* edit, std::unique_ptr<NetConfigJob>& made) {
    if (m_jobDialog) return m_jobDialog(edit, made);
    CNetJobSetDlg dialog(this);
    dialog.m_pJob = edit;
    if (dialog.DoModal() != IDOK) return false;
    made = dialog.TakeNewJob();
    return true;
}

void CNetJobSetView::OnAddJob() {
    std::unique_ptr<NetConfigJob> made;
    if (!RunJobDialog(nullptr, made) || made == nullptr) return;
    NetConfigJobModel* model = Model();
    NetConfigJob* job = made.get();
    bool added = false;
    {
        CKeyHandleLease lease;
        added = model != nullptr && Lease(lease) && model->AddJob(made, lease.Key());
    }
    if (!added) {
        Notice(LoadText(kAddFailedText), 0);
        return;
    }
    ShowJobRow(job, -1);
    m_list.Invalidate(FALSE);
}

void CNetJobSetView::OnEditJob() {
    if (!HasSelectedRow()) return;
    const int row = SelectedRows().front();
    NetConfigJob* job = RowJob(row);
    if (job == nullptr) return;
    NetConfigJob copy = *job;
    // The dialog edits a copy: Cancel or a refused save leaves the job as the server has it.
    std::unique_ptr<NetConfigJob> unused;
    if (!RunJobDialog(&copy, unused)) return;
    NetConfigJobModel* model = Model();
    bool updated = false;
    {
        CKeyHandleLease lease;
        updated = model != nullptr && Lease(lease) && model->UpdateJob(copy, lease.Key());
    }
    if (!updated) {
        Notice(LoadText(kUpdateFailedText), 0);
        return;
    }
    *job = copy;
    ShowJobRow(job, row);
    m_list.Invalidate(FALSE);
}

void CNetJobSetView::OnDeleteJobs() {
    if (!HasSelectedRow()) return;
    if (Notice(LoadText(kDeleteQuestionText), 4) != kAnswerYes) return;
    NetConfigJobModel* model = Model();
    const std::vector<int> rows = SelectedRows();
    bool refused = false;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        NetConfigJob* job = RowJob(*it);
        if (job == nullptr) continue;
        bool deleted = false;
        {
            CKeyHandleLease lease;
            deleted = model != nullptr && Lease(lease) && model->DeleteJob(lease.Key(), job);
        }
        if (deleted)
            m_list.DeleteItem(*it);
        else
            refused = true;
        m_list.Invalidate(FALSE);
    }
    if (refused) Notice(LoadText(kDeleteFailedText), 0);
    UpdateItemStates();
}

void CNetJobSetView::SetEnabled(int wanted) {
    if (!HasSelectedRow()) return;
    NetConfigJobModel* model = Model();
    const std::vector<int> rows = SelectedRows();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        NetConfigJob* job = RowJob(*it);
        if (job == nullptr || job->enabled == wanted) continue;
        NetConfigJob copy = *job;
        copy.enabled = wanted;
        bool updated = false;
        {
            CKeyHandleLease lease;
            updated = model != nullptr && Lease(lease) && model->UpdateJob(copy, lease.Key());
        }
        if (!updated) continue;
        *job = copy;
        ShowJobRow(job, *it);
        m_list.Invalidate(FALSE);
    }
    UpdateItemStates();
}

void CNetJobSetView::OnEnableJobs() { SetEnabled(1); }

void CNetJobSetView::OnDisableJobs() { SetEnabled(0); }

void CNetJobSetView::OnRebuildRows() {
    m_list.DeleteAllItems();
    ShowAllRows();
    m_list.Invalidate(FALSE);
}

BOOL CNetJobSetView::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
        case kCmdAdd:
            OnAddJob();
            return TRUE;
        case kCmdEdit:
            OnEditJob();
            return TRUE;
        case kCmdDelete:
            OnDeleteJobs();
            return TRUE;
        case kCmdEnable:
            OnEnableJobs();
            return TRUE;
        case kCmdDisable:
            OnDisableJobs();
            return TRUE;
        case kCmdRebuild:
            OnRebuildRows();
            return TRUE;
        default:
            return CHqCenterChildView::OnCommand(wParam, lParam);
    }
}

BOOL CNetJobSetView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header == nullptr || header->idFrom != kListId)
        return CHqCenterChildView::OnNotify(wParam, lParam, result);
    HWND self = m_hWnd;
    switch (header->code) {
        case NM_CLICK:
            UpdateItemStates();
            break;
        case NM_RCLICK:
            UpdateItemStates();
            if (::IsWindow(self)) ShowPopupMenu();
            break;
        case NM_DBLCLK:
            OnEditJob();
            break;
        default:
            return CHqCenterChildView::OnNotify(wParam, lParam, result);
    }
    if (result != nullptr) *result = 0;
    return TRUE;
}
