#include "console/alerts/hq_syslog_view.h"

#include "console/controls/hq_event_detail_dlg.h"
#include "console/controls/list_export.h"
#include "console/core/handed_text.h"
#include "console/core/hq_base_app.h"
#include "console/core/notice_box.h"
#include "console/core/text_format.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/data/record_reads.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu.h"
#include "console/frame/hq_main_frame.h"
#include "datalane/datalane.h"
#include "platform/file_dialog.h"
#include "platform/threads.h"

namespace alerts {

namespace {

constexpr DWORD kSyslogListStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | 0x40D;
constexpr int kSyslogRowCount = 33166;
constexpr int kSyslogProgress = 34313;
constexpr int kSyslogNothingSelected = 33925;
constexpr int kSyslogDeleteQuestion = 34556;
constexpr int kSyslogDeleteCaption = 33280;
constexpr int kSyslogDatabaseFailed = 34312;
constexpr int kSyslogEmptyList = 34557;
constexpr int kSyslogExportTitle = 34271;
constexpr int kSyslogFileName = 32941;
constexpr int kSyslogSaved = 33265;
constexpr int kSyslogTextFilter = 34799;
constexpr int kSyslogDeleteText = 33520;
constexpr int kSyslogYesNo = 4;
constexpr int kSyslogAnswerNo = 7;
// Asks before overwriting; a new file may be named.
constexpr DWORD kSyslogSaveFlags = 0x0002 | 0x0004;
constexpr UINT kSyslogProgressMessage = 2209;

struct SyslogColumn {
    int text;  // 0: the literal header
    const char* literal;
    int width;
};
constexpr SyslogColumn kSyslogColumns[] = {{33151, nullptr, 130},
                                           {0, "IP", 130},
                                           {33910, nullptr, 150},
                                           {0, "Facility", 100},
                                           {34305, nullptr, 100}};

}  // namespace

IMPLEMENT_DYNAMIC(HqSyslogView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(HqSyslogView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_MESSAGE(HqSyslogView::kShowMessage, OnShow)
ON_MESSAGE(HqSyslogView::kCommandMessage, OnBarCommand)
END_MESSAGE_MAP()

HqSyslogView::HqSyslogView()
    : m_load([](vorn::TimeFace begin, vorn::TimeFace end, Records& records) {
          LoadStateHistory(kTable, &records, GetDataHost().GetServerAddress(), begin, end, nullptr);
      }),
      m_openDatabase([this] {
          m_hDatabase = reinterpret_cast<void*>(-1);
          return OpenDB(GetDataHost().GetServerAddress(), "zqdb", "", "", m_hDatabase, 1) == 1;
      }),
      m_deleteRecord(
          [this](std::int64_t id) { return DeleteRecord(m_hDatabase, kTable, id, 2) == 1; }),
      m_closeDatabase([this] { CloseDBHandle(m_hDatabase); }),
      m_notice([](const std::string& text, const std::string& caption, int type) {
          return static_cast<int>(ShowNoticeBox(text, caption, type));
      }),
      m_status([](const std::string& text) {
          CHqBaseApp* app = CHqBaseApp::PeekInstance();
          if (app == nullptr) return;
          if (auto* frame = dynamic_cast<CHqMainFrame*>(app->GetMainFrame()))
              frame->SetStatusText(text.c_str());
      }),
      m_progress([](int value, const std::string& text) {
          if (HWND frame = GetViewWindow(kViewCodeMainFrame))
              ::SendMessage(frame, kSyslogProgressMessage,
                            reinterpret_cast<WPARAM>(NewHandedText(text, 256)), value);
      }),
      m_chooseTextFile([this](std::string& path) {
          CDataHost& host = GetDataHost();
          const std::string name = host.LoadText(kSyslogFileName);
          const std::string filter = host.LoadText(kSyslogTextFilter);
          CFileDialog dialog(FALSE, "TXT", name.c_str(), kSyslogSaveFlags, filter.c_str(), this);
          if (dialog.DoModal() != IDOK) return false;
          path = dialog.GetPathName().GetString();
          return true;
      }),
      m_exportExcel(
          [](const std::string& title, CDSListCtrl& list) { ExportListToExcel(title, list); }),
      m_showDetail([this](int row) {
          HqEventDetailDlg dialog(this);
          dialog.m_pList = &m_list;
          dialog.m_nRow = row;
          dialog.m_nRowCount = m_list.GetItemCount();
          dialog.m_nKind = 3;
          dialog.m_readRow = [](LPARAM data, int, EventDetailRow& out) {
              const auto* record = reinterpret_cast<const SyslogRow*>(data);
              if (record == nullptr) return false;
              out.time = record->time.text;
              out.facility = record->facility.text;
              out.sourceIp = record->address.text;
              out.level = record->level.text;
              out.content = record->content.text;
              return true;
          };
          dialog.DoModal();
      }),
      m_popupMenu([this](POINT at) {
          CCustomMenu menu;
          if (!menu.Create()) return;
          menu.AppendMenu(GetDataHost().LoadText(kSyslogDeleteText).c_str(), 0, kCmdDelete,
                          "ICON_DELETE");
          menu.TrackPopupMenu(0, at.x, at.y, this);
      }) {}

HqSyslogView::~HqSyslogView() {
    if (m_hWnd != nullptr) DestroyWindow();
}

std::unique_ptr<CHqCenterChildView> HqSyslogView::Make() {
    return std::make_unique<HqSyslogView>();
}

int HqSyslogView::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    CDataHost& host = GetDataHost();
    CDSListCtrl::RegisterDSListCtrlClass();
    if (!m_list.Create(kSyslogListStyle, CRect(0, 0, 400, 600), this, kListId)) return -1;
    int c = 0;
    for (const SyslogColumn& column : kSyslogColumns) {
        const std::string header = column.text != 0 ? host.LoadText(column.text) : column.literal;
        m_list.InsertColumn(c, header.c_str(), LVCFMT_LEFT, column.width);
        m_list.EnableColumnSort(c++);
    }
    return 0;
}

void HqSyslogView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    if (m_list.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    m_list.MoveWindow(1, kTitleHeight, client.Width() - 2, client.Height() - kTitleHeight - 1);
}

void HqSyslogView::OnSize(UINT type, int cx, int cy) {
    CHqCenterChildView::OnSize(type, cx, cy);
    RecalcTitleLayout();
}

SyslogRow* HqSyslogView::RowAt(int row) {
    return reinterpret_cast<SyslogRow*>(m_list.GetItemData(row));
}

void HqSyslogView::ClearRows() {
    if (m_list.m_hWnd != nullptr) m_list.DeleteAllItems();
    m_rows.clear();
}

void HqSyslogView::AppendRow(std::unique_ptr<SyslogRow> row) {
    const int index = m_list.InsertItem(m_list.GetItemCount(), row->time.text.c_str());
    if (index < 0) return;
    const SyslogRow::Field* cells[] = {&row->time, &row->address, &row->content, &row->facility,
                                       &row->level};
    for (int c = 0; c < 5; ++c) {
        if (c > 0) m_list.SetItemText(index, c, cells[c]->text.c_str());
        m_list.SetCellSortValue(index, c, cells[c]->value);
    }
    m_list.SetItemData(index, reinterpret_cast<LPARAM>(row.get()));
    m_rows.push_back(std::move(row));
}

void HqSyslogView::LoadSyslog(const EventQueryParam& query) {
    CDataHost& host = GetDataHost();
    const HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    const std::string thread = std::to_string(GetCurrentThreadId());
    m_progress(1, FormatText(host.LoadText(kSyslogProgress),
                             {static_cast<std::int64_t>(GetCurrentThreadId())}));
    ClearRows();
    Records records;
    {
        // No bound for this thread's Datalane calls during the read; other threads keep theirs.
        DatalaneThreadTimeout unbounded(-1);
        m_load(query.tmBegin, query.tmEnd, records);
    }
    m_progress(2, thread);
    SyslogFilter filter;
    filter.mode = m_nMode;
    filter.address = query.strFirst;
    filter.content = query.strSecond;
    const int count = static_cast<int>(records.size());
    const int step = (count - count % 100 + 100) / 100;
    int i = 0;
    for (const SyslogRecord& record : records) {
        ++i;
        if (i % step == 0) {
            const int percent = i / step;
            if (percent != 100 && percent != 1) m_progress(percent, thread);
        }
        if (auto row = ReadSyslogRecord(record, filter)) AppendRow(std::move(row));
    }
    m_progress(100, thread);
    m_status(FormatText(host.LoadText(kSyslogRowCount), {std::int64_t{m_list.GetItemCount()}}));
    m_list.Invalidate(FALSE);
    ::SetCursor(old);
}

LRESULT HqSyslogView::OnShow(WPARAM wParam, LPARAM lParam) {
    if (lParam == 0 || wParam > 1) return 0;
    m_nMode = static_cast<int>(wParam);
    // The sender's record lives on its stack only while this call runs.
    EventQueryParam query;
    CopyLogQuery(query, *reinterpret_cast<const EventQueryParam*>(lParam));
    LoadSyslog(query);
    return 0;
}

std::vector<int> HqSyslogView::SelectedIndexes() {
    std::vector<int> indexes;
    POSITION position = m_list.GetFirstSelectedItemPosition();
    while (position != nullptr) indexes.push_back(m_list.GetNextSelectedItem(position));
    return indexes;
}

int HqSyslogView::FirstSelected() {
    const std::vector<int> selected = SelectedIndexes();
    if (selected.empty() || selected[0] >= m_list.GetItemCount()) return -1;
    return selected[0];
}

void HqSyslogView::DeleteSelectedSyslog() {
    CDataHost& host = GetDataHost();
    if (FirstSelected() < 0) {
        m_notice(host.LoadText(kSyslogNothingSelected), std::string(), 0);
        return;
    }
    // No box to ask with (-1) is no answer: nothing is deleted unasked.
    const int answer = m_notice(host.LoadText(kSyslogDeleteQuestion),
                                host.LoadText(kSyslogDeleteCaption), kSyslogYesNo);
    if (answer == kSyslogAnswerNo || answer == -1) return;
    const std::vector<int> selected = SelectedIndexes();
    if (!m_openDatabase()) {
        m_notice(host.LoadText(kSyslogDatabaseFailed), std::string(), 0);
    } else {
        for (auto at = selected.rbegin(); at != selected.rend(); ++at) {
            SyslogRow* row = RowAt(*at);
            if (row == nullptr) continue;
            // A record the server kept keeps its row, so the list never shows less than is stored.
            if (!m_deleteRecord(row->recordId)) continue;
            m_list.DeleteItem(*at);
            std::erase_if(m_rows, [row](const auto& held) { return held.get() == row; });
        }
    }
    m_closeDatabase();
    m_list.Invalidate(FALSE);
}

int HqSyslogView::RunCommand(UINT command) {
    CDataHost& host = GetDataHost();
    switch (command) {
        case kCmdDelete:
            DeleteSelectedSyslog();
            break;
        case kCmdExcel:
            // The export takes every row, but only once one is selected.
            if (FirstSelected() < 0)
                m_notice(host.LoadText(kSyslogEmptyList), std::string(), 0);
            else
                m_exportExcel(host.LoadText(kSyslogExportTitle), m_list);
            break;
        case kCmdText: {
            std::string path;
            if (m_chooseTextFile(path) &&
                ExportListToText(host.LoadText(kSyslogExportTitle), path, &m_list))
                m_notice(host.LoadText(kSyslogSaved), std::string(), 0);
            break;
        }
        default:
            return 0;
    }
    return 1;
}

void HqSyslogView::UpdateToolbarForTab() {
    ToolBarData data;
    data.sourceCode = 6;
    data.barKey = kBarKey;
    FireViewEvent(&data, kViewEventToolBar, m_hWnd, 6);
}

LRESULT HqSyslogView::OnBarCommand(WPARAM wParam, LPARAM) {
    return RunCommand(static_cast<UINT>(wParam));
}

BOOL HqSyslogView::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == kCmdDelete) RunCommand(kCmdDelete);
    return CHqCenterChildView::OnCommand(wParam, lParam);
}

BOOL HqSyslogView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->hwndFrom == m_list.m_hWnd) {
        switch (header->code) {
            case NM_RCLICK:
                if (FirstSelected() >= 0) {
                    POINT at;
                    ::GetCursorPos(&at);
                    m_popupMenu(at);
                }
                break;
            case NM_DBLCLK:
                if (const int row = FirstSelected(); row >= 0) m_showDetail(row);
                break;
            default:
                break;
        }
    }
    return CHqCenterChildView::OnNotify(wParam, lParam, result);
}

}  // namespace alerts
