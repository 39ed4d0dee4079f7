#include "console/netconfig/net_cfg_d_virsion_view.h"

#include <algorithm>
#include <mutex>

#include "console/controls/hq_time_choose_dlg.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/data/record_reads.h"
#include "console/frame/custom_menu.h"
#include "console/netconfig/net_config_menus.h"
#include "console/netconfig/net_node.h"
#include "console/netconfig/net_vir_detial_dlg.h"
#include "console/netconfig/node_document.h"
#include "console/netconfig/text_compare_dlg.h"
#include "datalane/datalane.h"
#include "platform/calendar.h"

BEGIN_MESSAGE_MAP(CNetCfgDVirsionView, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_MESSAGE(CNetCfgDVirsionView::kMsgRefresh, OnRefresh)
END_MESSAGE_MAP()

namespace {

constexpr DWORD kVersionListStyle = 9;
constexpr int kOkCancelQuestion = 1;
constexpr unsigned kAnswerOk = 1;

}  // namespace

// ---- The server work ----------------------------------------------------------------------

bool CNetCfgDVirsionView::VersionStore::FindLogServer(const std::string& monitorId,
                                                      std::string& server) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (app == nullptr) return false;
    CCommObj* monitor = nullptr;
    if (app->GetDataDocument().FindCommObj(monitorId, monitor) != 0 || monitor == nullptr)
        return false;
    // The stream's record of a monitor carries no log database server (a device's does): the
    // monitor's stored properties name it, fetched once here when the object has none yet.
    if (monitor->InRecordForm()) monitor->LoadProperties();
    CDataHost& host = GetDataHost();
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "ZQSE", host.GetServerAddress()) != 1) return false;
    std::lock_guard<std::recursive_mutex> lock(host.GetDataLock());
    server = monitor
                 ->GetLogDBServer(host.GetServerAddress().c_str(), host.GetDataSource(), false,
                                  lease.Key())
                 .GetString();
    return !server.empty();
}

void CNetCfgDVirsionView::VersionStore::ReadRecords(const std::string& server,
                                                    const std::string& table,
                                                    const vorn::TimeFace& begin,
                                                    const vorn::TimeFace& end, RecordRows& rows,
                                                    int seconds) {
    DatalaneThreadTimeout bound(seconds);
    LoadStateHistory(table, &rows, server, begin, end, nullptr);
}

bool CNetCfgDVirsionView::VersionStore::Open(const std::string& server, void*& handle) {
    if (OpenDB(server, "zqdb", "", "", handle, 1) == 1) return true;
    CloseDBHandle(handle);
    return false;
}

int CNetCfgDVirsionView::VersionStore::Delete(void*& handle, const std::string& table,
                                              std::int64_t seconds) {
    return DeleteRecord(handle, table, vorn::TimeFace(seconds), 2);
}

void CNetCfgDVirsionView::VersionStore::Close(void*& handle) { CloseDBHandle(handle); }

// ---- The view -----------------------------------------------------------------------------

CNetCfgDVirsionView::CNetCfgDVirsionView() : m_pStore(std::make_unique<VersionStore>()) {}

CNetCfgDVirsionView::~CNetCfgDVirsionView() = default;

const char* CNetCfgDVirsionView::StateImageKey(int state) {
    switch (state) {
        case 1:
            return "DOT_S_GREEN";
        case 4:
            return "DOT_S_RED";
        case 5:
            return "DOT_S_GRAY";
        default:
            return "";
    }
}

CNetNode* CNetCfgDVirsionView::Current() const {
    CNodeDocument* nodes = m_pNodes;
    if (nodes == nullptr) {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        nodes = app != nullptr ? app->GetDataDocument().GetDocumentSlot<CNodeDocument>() : nullptr;
    }
    return nodes != nullptr ? nodes->GetCurrent() : nullptr;
}

vorn::TimeFace CNetCfgDVirsionView::Now() const {
    return m_now ? m_now() : vorn::TimeFace::GetNowTime();
}

void CNetCfgDVirsionView::Tell(unsigned textId) {
    const std::string text = LoadText(textId);
    if (m_notice)
        m_notice(text);
    else
        ShowNoticeBox(text);
}

INT_PTR CNetCfgDVirsionView::RunDialog(CDialog& dialog) {
    return m_runDialog ? m_runDialog(dialog) : dialog.DoModal();
}

int CNetCfgDVirsionView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
    CDSListCtrl::RegisterDSListCtrlClass();
    if (!m_list.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | kVersionListStyle,
                       CRect(0, 0, 0, 0), this, kListId))
        return -1;
    for (int column = 0; column < 4; ++column) {
        m_list.InsertColumn(column, LoadText(kColumnTexts[column]).c_str(), LVCFMT_LEFT,
                            kColumnWidths[column]);
        m_list.EnableColumnSort(column);
    }
    return 0;
}

void CNetCfgDVirsionView::OnSize(UINT, int cx, int cy) {
    if (cx > 0 && cy > 0 && ::IsWindow(m_list.m_hWnd)) m_list.MoveWindow(0, 0, cx, cy, TRUE);
}

LRESULT CNetCfgDVirsionView::OnRefresh(WPARAM, LPARAM) {
    CNetNode* node = Current();
    if (node == m_pShown) return 0;
    m_pShown = node;
    m_end = Now();
    m_begin = m_end - vorn::TimeSegment(1, 0, 0, 0);
    ReloadVersions();
    return 0;
}

bool CNetCfgDVirsionView::ReloadVersions() {
    if (!LoadVersionRecords()) return false;
    ClearRows();
    FillVersionList();
    return true;
}

bool CNetCfgDVirsionView::LoadVersionRecords() {
    CNetNode* node = Current();
    if (node == nullptr) return false;
    const std::string monitorId = node->GetId() + kMonitorSuffix;
    std::string server;
    if (!m_pStore->FindLogServer(monitorId, server)) return false;
    m_strReadServer = server;
    m_strTable = monitorId;
    m_stored.clear();
    m_pStore->ReadRecords(server, monitorId, m_begin, m_end, m_stored, m_nReadSeconds);
    return true;
}

void CNetCfgDVirsionView::ClearRows() {
    if (::IsWindow(m_list.m_hWnd)) m_list.DeleteAllItems();
    m_records.clear();
}

void CNetCfgDVirsionView::FillVersionList() {
    const std::string pattern = LoadText(kTimePatternText);
    for (const RecordRow& row : m_stored) {
        auto record = std::make_unique<NetVersionRecord>();
        if (!NetVersionRecord::FromRow(row, *record)) continue;
        const int at = m_list.InsertItem(m_list.GetItemCount(), "");
        if (at < 0) break;
        const char* dot = StateImageKey(record->m_nState);
        m_list.MarkCell(at, 0, *dot != '\0');
        m_list.SetCellString(at, 0, dot);
        m_list.SetCellSortValue(at, 0,
                                vorn::VariableData(static_cast<std::int32_t>(record->m_nState)));
        m_list.SetItemText(at, 1, record->m_time.FormatPattern(pattern).c_str());
        m_list.SetItemText(at, 2, record->m_strContent.c_str());
        m_list.SetItemText(at, 3, record->m_strError.c_str());
        m_list.SetItemData(at, reinterpret_cast<LPARAM>(record.get()));
        m_records.push_back(std::move(record));
    }
    m_list.Redraw();
}

NetVersionRecord* CNetCfgDVirsionView::RowRecord(int row) {
    if (row < 0 || row >= m_list.GetItemCount()) return nullptr;
    return reinterpret_cast<NetVersionRecord*>(m_list.GetItemData(row));
}

std::vector<int> CNetCfgDVirsionView::SelectedRows() {
    std::vector<int> rows;
    POSITION position = m_list.GetFirstSelectedItemPosition();
    while (position != nullptr) rows.push_back(m_list.GetNextSelectedItem(position));
    return rows;
}

void CNetCfgDVirsionView::ShowVersionDetail() {
    const std::vector<int> rows = SelectedRows();
    if (rows.empty()) return;
    NetVersionRecord* record = RowRecord(rows.front());
    if (record == nullptr) return;
    CNetVirDetialDlg dialog(this);
    dialog.m_strImageKey = StateImageKey(record->m_nState);
    dialog.m_strCaption = m_list.GetItemText(rows.front(), 1).GetString();
    dialog.m_strDetail = record->m_nState == 1 ? record->m_strContent : record->m_strError;
    RunDialog(dialog);
}

void CNetCfgDVirsionView::DeleteSelectedVersions() {
    const std::string question = LoadText(kDeleteQuestionText);
    const std::string caption = LoadText(kDeleteCaptionText);
    const unsigned answer = m_ask ? m_ask(question, caption, kOkCancelQuestion)
                                  : ShowNoticeBox(question, caption, kOkCancelQuestion);
    if (answer != kAnswerOk) return;
    const std::vector<int> rows = SelectedRows();
    if (rows.empty()) return;
    void* handle = reinterpret_cast<void*>(-1);
    // The records were read from the monitor's log database server: they go there too.
    if (m_strReadServer.empty() || !m_pStore->Open(m_strReadServer, handle)) {
        Tell(kDeleteFailedText);
        return;
    }
    bool refused = false;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        NetVersionRecord* record = RowRecord(*row);
        if (record == nullptr) continue;
        if (m_pStore->Delete(handle, m_strTable, record->m_nSeconds) != 1) {
            refused = true;
            continue;
        }
        m_list.DeleteItem(*row);
        m_records.erase(std::remove_if(m_records.begin(), m_records.end(),
                                       [record](const auto& r) { return r.get() == record; }),
                        m_records.end());
    }
    m_pStore->Close(handle);
    m_list.Redraw();
    if (refused) Tell(kDeleteFailedText);
}

void CNetCfgDVirsionView::CompareSelectedVersions() {
    const std::vector<int> rows = SelectedRows();
    NetVersionRecord* first = rows.size() == 2 ? RowRecord(rows[0]) : nullptr;
    NetVersionRecord* second = rows.size() == 2 ? RowRecord(rows[1]) : nullptr;
    if (first == nullptr || second == nullptr) {
        Tell(kSelectTwoText);
        return;
    }
    CTextCompareDlg dialog(this);
    dialog.SetCompareTexts(first->m_strContent, second->m_strContent);
    RunDialog(dialog);
}

void CNetCfgDVirsionView::ShowLastDays(int days) {
    m_end = Now();
    m_begin = m_end - vorn::TimeSegment(days, 0, 0, 0);
    ReloadVersions();
}

void CNetCfgDVirsionView::ChooseRange() {
    vorn::TimeFace begin = m_begin, end = m_end;
    bool chosen = false;
    if (m_chooseRange) {
        chosen = m_chooseRange(begin, end);
    } else {
        HqTimeChooseDlg dialog(this);
        dialog.m_tmBegin = CTime(static_cast<__time64_t>(m_begin.GetTime()));
        dialog.m_tmEnd = CTime(static_cast<__time64_t>(m_end.GetTime()));
        chosen = RunDialog(dialog) == IDOK;
        if (chosen) {
            begin = vorn::TimeFace(static_cast<std::int64_t>(dialog.m_tmBegin.GetTime()));
            end = vorn::TimeFace(static_cast<std::int64_t>(dialog.m_tmEnd.GetTime()));
        }
    }
    if (!chosen) return;
    m_begin = begin;
    m_end = end;
    ReloadVersions();
}

BOOL CNetCfgDVirsionView::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (lParam != 0) return CWnd::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
        case kShowCommand:
            ShowVersionDetail();
            return TRUE;
        case kDeleteCommand:
            DeleteSelectedVersions();
            return TRUE;
        case kReloadCommand:
            ReloadVersions();
            return TRUE;
        case kLastDayCommand:
            ShowLastDays(1);
            return TRUE;
        case kLastThreeDaysCommand:
            ShowLastDays(3);
            return TRUE;
        case kLastWeekCommand:
            ShowLastDays(7);
            return TRUE;
        case kLastMonthCommand:
            ShowLastDays(31);
            return TRUE;
        case kChooseRangeCommand:
            ChooseRange();
            return TRUE;
        case kCompareCommand:
            CompareSelectedVersions();
            return TRUE;
        default:
            return CWnd::OnCommand(wParam, lParam);
    }
}

BOOL CNetCfgDVirsionView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == kListId) {
        if (header->code == NM_DBLCLK) {
            ShowVersionDetail();
            if (pResult != nullptr) *pResult = 0;
            return TRUE;
        }
        if (header->code == NM_RCLICK) {
            POINT point{};
            ::GetCursorPos(&point);
            m_pMenu = std::make_unique<CCustomMenu>();
            if (m_pMenu->Create()) {
                m_pMenu->LoadMenu(kVersionMenuKey);
                m_pMenu->TrackPopupMenu(0, point.x, point.y, this);
            }
            if (pResult != nullptr) *pResult = 0;
            return TRUE;
        }
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}
