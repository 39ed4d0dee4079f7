#include "console/alerts/hq_event_log_view.h"

#include "console/alerts/alert_bar_menu.h"
#include "console/alerts/alert_service.h"
#include "console/controls/hq_event_detail_dlg.h"
#include "console/controls/list_export.h"
#include "console/core/handed_text.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/text_format.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/log_view_query.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/hq_main_frame.h"
#include "console/frame/hq_navigation_history.h"
#include "datalane/datalane.h"
#include "platform/file_dialog.h"
#include "platform/threads.h"

namespace alerts {

namespace {

constexpr DWORD kEventListStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | 0x40D;
constexpr int kEventTimePattern = 185;
constexpr int kEventRowCount = 34552;
constexpr int kEventNormal = 33516;
constexpr int kEventWarning = 33280;
constexpr int kEventError = 33653;
constexpr int kEventProgress = 34313;
constexpr int kEventNothingSelected = 33925;
constexpr int kEventDeleteQuestion = 34556;
constexpr int kEventDeleteCaption = 188;
constexpr int kEventEmptyList = 34557;
constexpr int kEventExportTitle = 34553;
constexpr int kEventSaved = 33265;
constexpr int kEventTextFilter = 34799;
constexpr int kEventYesNo = 4;
constexpr int kEventAnswerNo = 7;
// Asks before overwriting; a new file may be named.
constexpr DWORD kEventSaveFlags = 0x0002 | 0x0004;
constexpr UINT kEventProgressMessage = 2209;

struct EventColumn {
    int text;
    int width;
};
constexpr EventColumn kEventColumns[] = {
    {34305, 130}, {33916, 130}, {33274, 150}, {34191, 250}, {33026, 50}};

CHqDataDocoment* EventDocument() {
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    return app ? &app->GetDataDocument() : nullptr;
}

std::string EventThreadText() { return std::to_string(GetCurrentThreadId()); }

}  // namespace

IMPLEMENT_DYNAMIC(CHqEventLogView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(CHqEventLogView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_MESSAGE(CHqEventLogView::kShowMessage, OnShow)
ON_MESSAGE(CHqEventLogView::kCommandMessage, OnBarCommand)
END_MESSAGE_MAP()

CHqEventLogView::CHqEventLogView()
    : m_fetch([](vorn::TimeFace begin, vorn::TimeFace end, Records& records) {
          CDataHost& host = GetDataHost();
          return SelectLogViewRecords(&records, host.GetServerAddress(),
                                      std::to_string(host.GetWebPort()), "EventLog", begin, end);
      }),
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
              ::SendMessage(frame, kEventProgressMessage,
                            reinterpret_cast<WPARAM>(NewHandedText(text, 256)), value);
      }),
      m_deleteRecord([](std::int64_t id) {
          std::string reply;
          if (!AskAlertService(GetDataHost().GetServerAddress(),
                               "/getEventLogView.json?opt=1&mrid=" + std::to_string(id), reply, 60))
              return -1;
          return ReplyNumber(reply);
      }),
      m_chooseTextFile([this](std::string& path) {
          CDataHost& host = GetDataHost();
          const std::string name = host.LoadText(kEventExportTitle);
          const std::string filter = host.LoadText(kEventTextFilter);
          CFileDialog dialog(FALSE, "TXT", name.c_str(), kEventSaveFlags, filter.c_str(), this);
          if (dialog.DoModal() != IDOK) return false;
          path = dialog.GetPathName().GetString();
          return true;
      }),
      m_exportExcel(
          [](const std::string& title, CDSListCtrl& list) { ExportListToExcel(title, list); }),
      m_openNode([](TreeData* node) { OpenTreeObject(node); }),
      m_pluginLabel([](CCommObj& monitor) {
          CDataHost& host = GetDataHost();
          return std::string(
              monitor.GetPluginLabel(host.GetPluginLabelCache(), host.GetLocalTreeFile()).str());
      }),
      m_showDetail([this](int row) {
          HqEventDetailDlg dialog(this);
          dialog.m_pList = &m_list;
          dialog.m_nRow = row;
          dialog.m_nRowCount = m_list.GetItemCount();
          dialog.m_nKind = 2;
          dialog.m_readRow = [](LPARAM data, int, EventDetailRow& out) {
              const auto* info = reinterpret_cast<const CEventInfo*>(data);
              if (info == nullptr) return false;
              out.time = info->m_strEventTime;
              out.monitorName = info->m_strMonitorDisplayName;
              out.deviceName = info->m_strDeviceName;
              out.state = info->m_nLevelIndex;
              out.typeLabel = info->m_strEventType;
              out.remark = info->m_strRemark;
              return true;
          };
          dialog.DoModal();
      }) {}

CHqEventLogView::~CHqEventLogView() {
    if (m_hWnd != nullptr) DestroyWindow();
}

std::unique_ptr<CHqCenterChildView> CHqEventLogView::Make() {
    return std::make_unique<CHqEventLogView>();
}

int CHqEventLogView::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    CDataHost& host = GetDataHost();
    SetTitleText(host.LoadText(kTitleText).c_str());
    CDSListCtrl::RegisterDSListCtrlClass();
    if (!m_list.Create(kEventListStyle, CRect(0, 0, 400, 600), this, kListId)) return -1;
    int c = 0;
    for (const EventColumn& column : kEventColumns) {
        m_list.InsertColumn(c, host.LoadText(column.text).c_str(), LVCFMT_LEFT, column.width);
        m_list.EnableColumnSort(c++);
    }
    return 0;
}

void CHqEventLogView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    if (m_list.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    m_list.MoveWindow(1, kTitleHeight, client.Width() - 2, client.Height() - kTitleHeight - 1);
    m_list.ShowWindow(SW_SHOW);
}

void CHqEventLogView::OnSize(UINT type, int cx, int cy) {
    CHqCenterChildView::OnSize(type, cx, cy);
    RecalcTitleLayout();
}

EventLogRow* CHqEventLogView::RowAt(int row) {
    const auto* info = reinterpret_cast<const CEventInfo*>(m_list.GetItemData(row));
    for (const auto& held : m_rows)
        if (&held->info == info) return held.get();
    return nullptr;
}

void CHqEventLogView::ClearRows() {
    if (m_list.m_hWnd != nullptr) m_list.DeleteAllItems();
    m_rows.clear();
}

void CHqEventLogView::AppendRow(std::unique_ptr<EventLogRow> row) {
    const CEventInfo& info = row->info;
    const int index = m_list.InsertItem(m_list.GetItemCount(), "");
    if (index < 0) return;
    m_list.SetItemText(index, 3, info.m_strMonitorName.c_str());
    m_list.SetCellSortValue(index, 3, vorn::VariableData(info.m_strMonitorName.c_str()));
    if (row->node != nullptr && row->node->m_pParent != nullptr) {
        m_list.SetItemText(index, 2, info.m_strDeviceName.c_str());
        m_list.SetCellSortValue(index, 2, vorn::VariableData(info.m_strDeviceName.c_str()));
    }
    if (row->hasTime) {
        m_list.SetItemText(index, 1, info.m_strEventTime.c_str());
        m_list.SetCellSortValue(index, 1, row->timeValue);
    }
    if (row->hasLevel) {
        m_list.SetItemText(index, 0, info.m_strLevelText.c_str());
        m_list.SetCellString(index, 0, row->icon);
        m_list.MarkCell(index, 0, TRUE);
        m_list.SetCellSortValue(index, 0, row->levelValue);
    }
    if (row->hasType) {
        m_list.SetItemText(index, 4, info.m_strEventType.c_str());
        m_list.SetCellSortValue(index, 4, vorn::VariableData(info.m_strEventType.c_str()));
    }
    m_list.SetItemData(index, reinterpret_cast<LPARAM>(&row->info));
    m_rows.push_back(std::move(row));
}

void CHqEventLogView::LoadEvents(const EventQueryParam& query) {
    CDataHost& host = GetDataHost();
    ClearRows();
    if (query.lstIds.empty()) {
        m_status(FormatText(host.LoadText(kEventRowCount), {std::int64_t{0}}));
        return;
    }
    const HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    const std::string thread = EventThreadText();
    m_progress(1, FormatText(host.LoadText(kEventProgress),
                             {static_cast<std::int64_t>(GetCurrentThreadId())}));
    m_progress(2, thread);
    Records records;
    {
        // No bound for this thread's Datalane calls during the fetch; other threads keep theirs.
        DatalaneThreadTimeout unbounded(-1);
        if (!m_fetch(query.tmBegin, query.tmEnd, records)) records.clear();
    }
    EventLogScope scope;
    scope.document = EventDocument();
    scope.objects = query.lstIds;
    scope.timePattern = host.LoadText(kEventTimePattern);
    scope.levelTexts = {{kEventNormal, host.LoadText(kEventNormal)},
                        {kEventWarning, host.LoadText(kEventWarning)},
                        {kEventError, host.LoadText(kEventError)}};
    scope.pluginLabel = m_pluginLabel;
    const int count = static_cast<int>(records.size());
    const int step = (count - count % 100 + 100) / 100;
    int i = 0;
    for (const EventLogRecord& record : records) {
        ++i;
        if (i % step == 0 || i == 1) {
            const int percent = i / step;
            if (percent != 0 && percent != 100) m_progress(percent, thread);
        }
        if (auto row = ReadEventLogRecord(record, scope)) AppendRow(std::move(row));
    }
    m_progress(100, thread);
    m_status(FormatText(host.LoadText(kEventRowCount), {std::int64_t{m_list.GetItemCount()}}));
    m_list.Invalidate(FALSE);
    ::SetCursor(old);
}

LRESULT CHqEventLogView::OnShow(WPARAM, LPARAM lParam) {
    if (lParam == 0) return 0;
    // The sender's record lives on its stack only while this call runs.
    auto copy = std::make_unique<EventQueryParam>();
    CopyLogQuery(*copy, *reinterpret_cast<const EventQueryParam*>(lParam));
    m_pQuery = std::move(copy);
    LoadEvents(*m_pQuery);
    return 0;
}

std::vector<int> CHqEventLogView::SelectedIndexes() {
    std::vector<int> indexes;
    POSITION position = m_list.GetFirstSelectedItemPosition();
    while (position != nullptr) indexes.push_back(m_list.GetNextSelectedItem(position));
    return indexes;
}

void CHqEventLogView::DeleteSelectedEvents() {
    CDataHost& host = GetDataHost();
    const std::vector<int> selected = SelectedIndexes();
    if (selected.empty() || selected[0] >= m_list.GetItemCount()) {
        m_notice(host.LoadText(kEventNothingSelected), std::string(), 0);
        return;
    }
    // No box to ask with (-1) is no answer: nothing is deleted unasked.
    const int answer = m_notice(host.LoadText(kEventDeleteQuestion),
                                host.LoadText(kEventDeleteCaption), kEventYesNo);
    if (answer == kEventAnswerNo || answer == -1) return;
    for (auto at = selected.rbegin(); at != selected.rend(); ++at) {
        EventLogRow* row = RowAt(*at);
        if (row == nullptr) continue;
        const int reply = m_deleteRecord(row->info.m_nRecordId);
        if (reply < 0) break;
        if (reply > 0) {
            m_list.DeleteItem(*at);
            std::erase_if(m_rows, [row](const auto& held) { return held.get() == row; });
        }
    }
    m_list.Invalidate(FALSE);
}

void CHqEventLogView::ShowDetail() {
    const std::vector<int> selected = SelectedIndexes();
    if (selected.empty() || selected[0] >= m_list.GetItemCount()) return;
    m_showDetail(selected[0]);
}

void CHqEventLogView::ExportText() {
    CDataHost& host = GetDataHost();
    std::string path;
    if (m_chooseTextFile(path) && ExportListToText(host.LoadText(kEventExportTitle), path, &m_list))
        m_notice(host.LoadText(kEventSaved), std::string(), 0);
}

int CHqEventLogView::RunCommand(UINT command) {
    CDataHost& host = GetDataHost();
    switch (command) {
        case kCmdDelete:
            DeleteSelectedEvents();
            break;
        case kCmdExcel:
            if (m_list.GetItemCount() == 0)
                m_notice(host.LoadText(kEventEmptyList), std::string(), 0);
            else
                m_exportExcel(host.LoadText(kEventExportTitle), m_list);
            break;
        case kCmdText:
            ExportText();
            break;
        case kCmdRefresh:
            if (m_pQuery) LoadEvents(*m_pQuery);
            break;
        case kCmdDetail:
            ShowDetail();
            break;
        case kCmdLocate: {
            const std::vector<int> selected = SelectedIndexes();
            if (selected.empty()) break;
            EventLogRow* row = RowAt(selected[0]);
            CHqDataDocoment* document = EventDocument();
            TreeData* node = nullptr;
            if (row != nullptr && document != nullptr &&
                document->FindTreeData(row->info.m_strMonitorId, node) == 0 && node != nullptr)
                m_openNode(node);
            break;
        }
        default:
            return 0;
    }
    UpdateCommandBar();
    return 1;
}

std::vector<int> CHqEventLogView::HiddenBarItems() {
    const std::size_t selected = SelectedIndexes().size();
    if (selected == 0) return {0, 1, 2, 3};
    if (selected > 1) return {0, 1};
    return {};
}

void CHqEventLogView::UpdateCommandBar() {
    const std::vector<int> hidden = HiddenBarItems();
    CheckCommandBarItems(kBarKey, hidden.data(), static_cast<int>(hidden.size()), 0);
}

void CHqEventLogView::UpdateToolbarForTab() {
    ToolBarData data;
    data.sourceCode = 6;
    data.barKey = kBarKey;
    FireViewEvent(&data, kViewEventToolBar, m_hWnd, 6);
    UpdateCommandBar();
}

LRESULT CHqEventLogView::OnBarCommand(WPARAM wParam, LPARAM) {
    return RunCommand(static_cast<UINT>(wParam));
}

BOOL CHqEventLogView::OnCommand(WPARAM wParam, LPARAM lParam) {
    RunCommand(LOWORD(wParam));
    return CHqCenterChildView::OnCommand(wParam, lParam);
}

BOOL CHqEventLogView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->hwndFrom == m_list.m_hWnd) {
        switch (header->code) {
            case DSLN_LBUTTONUP:
                UpdateCommandBar();
                break;
            case NM_RCLICK:
                UpdateCommandBar();
                PopupBarMenu(this, kBarKey, reinterpret_cast<const NMLISTVIEW*>(lParam)->ptAction);
                break;
            case NM_DBLCLK:
                ShowDetail();
                break;
            default:
                break;
        }
    }
    return CHqCenterChildView::OnNotify(wParam, lParam, result);
}

}  // namespace alerts
