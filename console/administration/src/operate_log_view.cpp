#include "console/administration/operate_log_view.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "console/common/progress_sender.h"
#include "console/controls/hq_event_detail_dlg.h"
#include "console/controls/list_export.h"
#include "console/core/hq_base_app.h"
#include "console/core/notice_box.h"
#include "console/core/operate_log.h"
#include "console/core/user.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/data/log_view_query.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu.h"
#include "console/frame/main_frame_messages.h"
#include "datalane/datalane.h"
#include "foundation/http/http_client.h"
#include "platform/threads.h"

namespace {

constexpr DWORD kLogRowsStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | 0x40D;
struct LogColumn {
    int text;
    int width;
};
constexpr LogColumn kLogColumns[] = {{34686, 150}, {33391, 80},  {33517, 110},
                                     {33390, 180}, {33041, 120}, {33788, 120}};
constexpr int kLogRequestSeconds = 60;
constexpr int kDatalaneSeconds = 20;
constexpr UINT kListButtonUp = 6;

std::string LogPageText(unsigned id) { return GetDataHost().LoadText(static_cast<int>(id)); }

std::string FieldText(const LogFieldMap& fields, const char* name) {
    const auto it = fields.find(name);
    return it != fields.end() ? FormatVariableValue(it->second) : std::string();
}

std::int64_t FieldNumber(const LogFieldMap& fields, const char* name) {
    const std::string text = FieldText(fields, name);
    return text.empty() ? 0 : std::strtoll(text.c_str(), nullptr, 10);
}

// The record id travels in a time value (its seconds are the id); a plain number is read too.
std::int64_t FieldRecordId(const LogFieldMap& fields) {
    const auto it = fields.find("zqrid");
    if (it == fields.end()) return 0;
    vorn::TimeFace time;
    if (it->second.GetTimeFace(time)) return time.GetTime();
    return it->second.GetInt64();
}

std::string ThreadText() {
    return std::to_string(static_cast<unsigned long>(GetCurrentThreadId()));
}

}  // namespace

IMPLEMENT_DYNAMIC(COperateLogView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(COperateLogView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_MESSAGE(EventQueryParam::kQueryMessage, OnQuery)
ON_MESSAGE(COperateLogView::kCommandMessage, OnCommandMessage)
END_MESSAGE_MAP()

COperateLogView::COperateLogView()
    : m_fetch([](std::list<LogFieldMap>& rows, vorn::TimeFace first, vorn::TimeFace last) {
          CDataHost& host = GetDataHost();
          return SelectLogViewRecords(&rows, host.GetServerAddress(),
                                      std::to_string(host.GetWebPort()), "OperateLog", first, last);
      }),
      m_deleteRecord([](const COperateLogRecord& record) {
          CDataHost& host = GetDataHost();
          vorn::HttpClient client;
          client.m_nTimeout = kLogRequestSeconds;
          const std::string url =
              "http://" + host.GetServerAddress() + ":" + std::to_string(host.GetWebPort()) +
              "/getOperateLogView.json?opt=1&mrid=" + std::to_string(record.m_nRecordId) +
              "&time=" + std::to_string(record.m_time.GetTime());
          if (client.Get(url.c_str()) != 1 || client.ReadResponse() != 1 || client.ReadBody() != 1)
              return -1;
          int length = 0;
          const char* body = client.GetBody(&length);
          return ReadDeleteAnswer(body != nullptr && length > 0
                                      ? std::string(body, static_cast<std::size_t>(length))
                                      : std::string());
      }),
      m_notice([](const std::string& text, const std::string& caption, int type) {
          return static_cast<int>(ShowNoticeBox(text, caption, type));
      }),
      m_mayDelete([] {
          CHqBaseApp* app = CHqBaseApp::PeekInstance();
          const CUser* user = app != nullptr ? app->GetCurrentUser() : nullptr;
          return user != nullptr && user->CanViewOperateLog();
      }),
      m_showDetail([](COperateLogView& page, int row) {
          HqEventDetailDlg dialog(&page);
          dialog.m_pList = &page.List();
          dialog.m_nRow = row;
          dialog.m_nRowCount = page.List().GetItemCount();
          dialog.m_nKind = 4;
          dialog.DoModal();
      }),
      m_frame([] { return GetViewWindow(kViewCodeMainFrame); }) {}

COperateLogView::~COperateLogView() {
    if (m_hWnd != nullptr) DestroyWindow();
}

std::unique_ptr<CHqCenterChildView> COperateLogView::Make() {
    return std::make_unique<COperateLogView>();
}

std::unique_ptr<COperateLogRecord> COperateLogView::MakeRecord(const LogFieldMap& fields) {
    auto record = std::make_unique<COperateLogRecord>();
    record->m_nRecordId = FieldRecordId(fields);
    if (auto it = fields.find("CreatTime"); it != fields.end()) {
        vorn::TimeFace time;
        if (it->second.GetTimeFace(time)) record->m_time = time;
    }
    record->m_nUserId = static_cast<std::int32_t>(FieldNumber(fields, "UserId"));
    record->m_strUserName = FieldText(fields, "UserName");
    record->m_nOperateType = static_cast<std::int32_t>(FieldNumber(fields, "OperateType"));
    record->m_strDescription = FieldText(fields, "Description");
    record->m_strPcName = FieldText(fields, "LoginPCName");
    record->m_strPcAddress = FieldText(fields, "LoginPCIp");
    std::string remark = FieldText(fields, "Remark");
    for (std::size_t at = remark.find("\r\n"); at != std::string::npos;
         at = remark.find("\r\n", at))
        remark.replace(at, 2, ",");
    record->m_strRemark = remark;
    return record;
}

int COperateLogView::ReadDeleteAnswer(const std::string& body) {
    std::size_t at = 0;
    while (at < body.size() && std::isspace(static_cast<unsigned char>(body[at]))) ++at;
    return std::atol(body.c_str() + at) > 0 ? 1 : 0;
}

int COperateLogView::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    CDSListCtrl::RegisterDSListCtrlClass();
    if (!m_list.Create(kLogRowsStyle, CRect(0, 0, 400, 600), this, kListId)) return -1;
    int c = 0;
    for (const LogColumn& column : kLogColumns) {
        m_list.InsertColumn(c, LogPageText(column.text).c_str(), LVCFMT_LEFT, column.width);
        m_list.EnableColumnSort(c++);
    }
    return 0;
}

void COperateLogView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    if (m_list.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    m_list.MoveWindow(1, 30, std::max(0, client.Width() - 2), std::max(0, client.Height() - 31));
    m_list.ShowWindow(SW_SHOW);
}

void COperateLogView::OnSize(UINT type, int cx, int cy) {
    CHqCenterChildView::OnSize(type, cx, cy);
    RecalcTitleLayout();
}

void COperateLogView::Progress(const std::string& text, int value) {
    if (HWND frame = m_frame ? m_frame() : nullptr) SendProgress(frame, text, value);
}

void COperateLogView::Status(const std::string& text) {
    if (HWND frame = m_frame ? m_frame() : nullptr)
        ::SendMessage(frame, CMainFrameMessages::kMsgStatusText, 0,
                      reinterpret_cast<LPARAM>(text.c_str()));
}

LRESULT COperateLogView::OnQuery(WPARAM, LPARAM lParam) {
    if (const auto* query = reinterpret_cast<const EventQueryParam*>(lParam)) Load(*query);
    return 0;
}

void COperateLogView::Load(const EventQueryParam& query) {
    auto copy = std::make_unique<EventQueryParam>();
    CopyLogQuery(*copy, query);
    {
        CWaitCursor wait;
        Fetch(copy->tmBegin, copy->tmEnd);
        Fill();
    }
    m_list.Relayout();
    m_list.Invalidate(FALSE);
    m_pQuery = std::move(copy);
}

void COperateLogView::Fetch(vorn::TimeFace first, vorn::TimeFace last) {
    Progress(FormatProgressText(LogPageText(kFetchingText), GetCurrentThreadId()), 1);
    m_list.DeleteAllItems();
    m_records.clear();
    std::list<LogFieldMap> rows;
    if (m_fetch) m_fetch(rows, first, last);
    SetTimeout(kDatalaneSeconds);
    Progress(ThreadText(), 2);
    const std::size_t step = std::max<std::size_t>(rows.size() / 100 + 1, 1);
    std::size_t n = 0;
    for (const LogFieldMap& fields : rows) {
        ++n;
        if (n % step == 0) {
            const int value = static_cast<int>(n / step);
            if (value != 1 && value != 100) Progress(ThreadText(), value);
        }
        m_records.push_back(MakeRecord(fields));
    }
    Progress(ThreadText(), 100);
    Status(LogPageText(kFetchedText));
}

void COperateLogView::Fill() {
    Progress(FormatProgressText(LogPageText(kFillingText), GetCurrentThreadId()), 1);
    const std::string pattern = LogPageText(kTimePatternText);
    const std::size_t total = m_records.size();
    const std::size_t tenth = std::max<std::size_t>(total / 10, 1);
    int reported = 0;
    for (std::size_t i = 0; i < total; ++i) {
        COperateLogRecord& record = *m_records[i];
        const int row =
            m_list.InsertItem(m_list.GetItemCount(), record.m_time.FormatPattern(pattern).c_str());
        if (row < 0) continue;
        vorn::VariableData when;
        when.SetTimeFace(record.m_time);
        m_list.SetCellSortValue(row, 0, when);
        const std::string type = GetOperateTypeText(record.m_nOperateType);
        const std::string cells[] = {record.m_strUserName, type, record.m_strDescription,
                                     record.m_strPcName, record.m_strPcAddress};
        for (int c = 1; c <= 5; ++c) {
            m_list.SetItemText(row, c, cells[c - 1].c_str());
            m_list.SetCellSortValue(row, c, vorn::VariableData(cells[c - 1].c_str()));
        }
        m_list.SetCellSortValue(row, 2, vorn::VariableData(record.m_nOperateType));
        m_list.SetItemData(row, reinterpret_cast<LPARAM>(static_cast<COperateAction*>(&record)));
        if ((i + 1) % tenth == 0 && reported < 90) {
            reported += 10;
            Progress(ThreadText(), reported);
        }
    }
    Progress(ThreadText(), 100);
    Status(FormatProgressText(LogPageText(kRowsText), m_list.GetItemCount()));
}

int COperateLogView::SelectedRow() {
    POSITION position = m_list.GetFirstSelectedItemPosition();
    const int row = position != nullptr ? m_list.GetNextSelectedItem(position) : -1;
    return row >= 0 && row < m_list.GetItemCount() ? row : -1;
}

void COperateLogView::DeleteSelected() {
    if (SelectedRow() < 0) {
        m_notice(LogPageText(kNothingSelectedText), std::string(), 0);
        return;
    }
    if (!m_mayDelete || !m_mayDelete()) {
        m_notice(LogPageText(kNoRightText), std::string(), 0);
        return;
    }
    if (m_notice(LogPageText(kDeleteQuestion), LogPageText(kDeleteCaption), 4) != kYes) return;
    std::vector<int> rows;
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        if (m_list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) rows.push_back(row);
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        auto* action = reinterpret_cast<COperateAction*>(m_list.GetItemData(*it));
        auto* record = static_cast<COperateLogRecord*>(action);
        if (record == nullptr) continue;
        const int answer = m_deleteRecord ? m_deleteRecord(*record) : -1;
        if (answer < 0) break;  // not sent or not answered: the rest stays
        if (answer > 0) m_list.DeleteItem(*it);
    }
    m_list.Invalidate(FALSE);
}

void COperateLogView::ExportToExcel() {
    if (m_list.GetItemCount() == 0)
        m_notice(LogPageText(kEmptyListText), std::string(), 0);
    else
        ExportListToExcel(LogPageText(kTitleText), m_list);
}

void COperateLogView::ExportToText() {
    const std::string title = LogPageText(kTitleText);
    ExportToChosenTextFile(title, [this, &title](const std::string& path) {
        return ExportListToText(title, path, &m_list);
    });
}

void COperateLogView::ShowDetail() {
    const int row = SelectedRow();
    if (row >= 0 && m_showDetail) m_showDetail(*this, row);
}

void COperateLogView::UpdateBar() {
    static constexpr int kNoRow[] = {0, 1, 2, 3};
    static constexpr int kOneRow[] = {1};
    static constexpr int kRows[] = {0, 1};
    const int selected = m_list.GetSelectedCount();
    if (selected <= 0)
        HideCommandBarItems(kBarKey, kNoRow, 4, 0);
    else if (selected == 1)
        HideCommandBarItems(kBarKey, kOneRow, 1, 0);
    else
        HideCommandBarItems(kBarKey, kRows, 2, 0);
}

bool COperateLogView::Command(UINT id) {
    switch (id) {
        case kCmdDelete:
            DeleteSelected();
            return true;
        case kCmdExcel:
            ExportToExcel();
            return true;
        case kCmdText:
            ExportToText();
            return true;
        case kCmdRefresh:
            if (m_pQuery != nullptr) {
                const EventQueryParam kept = *m_pQuery;
                Load(kept);
            }
            return true;
        case kCmdDetail:
            ShowDetail();
            return true;
        case kCmdNothing:
            return true;
        default:
            return false;
    }
}

LRESULT COperateLogView::OnCommandMessage(WPARAM wParam, LPARAM) {
    Command(static_cast<UINT>(wParam));
    return 0;
}

BOOL COperateLogView::OnCommand(WPARAM wParam, LPARAM lParam) {
    Command(LOWORD(wParam));
    return CHqCenterChildView::OnCommand(wParam, lParam);
}

BOOL COperateLogView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == kListId) {
        if (header->code == kListButtonUp) {
            UpdateBar();
        } else if (header->code == NM_RCLICK) {
            UpdateBar();
            POINT at{};
            ::GetCursorPos(&at);
            CCustomMenu menu;
            if (menu.Create()) {
                menu.LoadMenu(kBarKey);
                menu.TrackPopupMenu(2, at.x, at.y, this);
            }
        } else if (header->code == NM_DBLCLK) {
            ShowDetail();
        }
    }
    return CHqCenterChildView::OnNotify(wParam, lParam, result);
}
