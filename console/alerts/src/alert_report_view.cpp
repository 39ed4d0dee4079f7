/*
 * Shows the alert send report in a sortable list, either for one rule or for a query condition. A
 * message brings the rule or condition; the view works out the time span, fetches the records,
 * lets the row reader filter them and appends what passes. Mode, rule and condition are kept, so
 * presets and refresh can load again. Rows are owned by the view while list items hold plain
 * pointers to them, so both must be cleared or removed together. Server, dialog and navigation
 * access goes through replaceable callbacks set in the constructor.
 */
#include "console/alerts/alert_report_view.h"

#include <cstdio>

#include "console/alerts/alert.h"
#include "console/alerts/alert_bar_menu.h"
#include "console/alerts/alert_collection_access.h"
#include "console/alerts/alert_service.h"
#include "console/alerts/event_tree_arguments.h"
#include "console/controls/hq_event_detail_dlg.h"
#include "console/controls/list_export.h"
#include "console/core/handed_text.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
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

constexpr DWORD kReportListStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | 0x40D;
constexpr int kReportTimePattern = 185;
constexpr int kReportRowCount = 33166;
constexpr int kReportProgress = 34313;
constexpr int kReportNothingSelected = 33925;
constexpr int kReportDeleteQuestion = 34556;
constexpr int kReportDeleteCaption = 188;
constexpr int kReportEmptyList = 34557;
constexpr int kReportExcelTitle = 33273;
constexpr int kReportSaved = 33265;
constexpr int kReportYesNo = 4;
constexpr int kReportAnswerNo = 7;
constexpr UINT kMsgProgress = 2209;
constexpr std::int64_t kDaySeconds = 86400;

struct ReportColumn {
    int text;
    int width;
};
// The order must match the cell indexes in AppendRow, where column 4 is the state image and column
// 6 the remark.
constexpr ReportColumn kReportColumns[] = {{32896, 130}, {34066, 130}, {33274, 150}, {33300, 100},
                                           {34919, 50},  {33930, 80},  {34433, 300}};

CHqDataDocoment* ReportDocument() {
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    return app ? &app->GetDataDocument() : nullptr;
}

std::string ReportPattern(const std::string& pattern, int value) {
    char text[512] = {};
    // The pattern is a loaded text and may use one int placeholder at most; longer results are cut
    // at 511 characters.
    std::snprintf(text, sizeof(text), pattern.c_str(), value);
    return text;
}

std::string ThreadText() {
    char text[32] = {};
    std::snprintf(text, sizeof(text), "%lu", static_cast<unsigned long>(GetCurrentThreadId()));
    return text;
}

// Midnight of the day of `time` (its own hours, minutes and seconds taken off), `days` before.
vorn::TimeFace DayStart(vorn::TimeFace time, int days) {
    // At 14:30:05 this is 52205 seconds, which leads back to 0:00; with days set to 3 another
    // 259200 seconds come off.
    const std::int64_t sinceMidnight =
        time.GetHour() * 3600 + time.GetMinute() * 60 + time.GetSecond();
    return vorn::TimeFace(time.GetTime() - sinceMidnight - days * kDaySeconds);
}

std::string RemarkLine(std::string remark) {
    // The search goes on from the inserted comma, so "a\r\nb" becomes "a,b" on a single list line.
    // Lone line feeds stay.
    for (std::size_t at = remark.find("\r\n"); at != std::string::npos;
         at = remark.find("\r\n", at))
        remark.replace(at, 2, ",");
    return remark;
}

}  // namespace

IMPLEMENT_DYNAMIC(CAlertReportView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(CAlertReportView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_MESSAGE(CAlertReportView::kShowMessage, OnShow)
ON_MESSAGE(CAlertReportView::kCommandMessage, OnBarCommand)
END_MESSAGE_MAP()

CAlertReportView::CAlertReportView()
    : m_fetch([](vorn::TimeFace begin, vorn::TimeFace end, Records& records) {
          CDataHost& host = GetDataHost();
          return SelectLogViewRecords(&records, host.GetServerAddress(),
                                      std::to_string(host.GetWebPort()), "AlertReport", begin, end);
      }),
      m_serverTime([] {
          vorn::TimeFace now;
          // When the server's time cannot be had, the local clock sets the span instead.
          if (GetServerTime(GetDataHost().GetServerAddress(), now) != 1)
              now = vorn::TimeFace::GetNowTime();
          return now;
      }),
      m_collection([]() -> CAlertCollection* {
          CHqDataDocoment* document = ReportDocument();
          return document ? GetAlertCollection(*document) : nullptr;
      }),
      m_notice([](const std::string& text, const std::string& caption, int type) {
          return static_cast<int>(ShowNoticeBox(text, caption, type));
      }),
      m_status([](const std::string& text) {
          CHqBaseApp* app = CHqBaseApp::PeekInstance();
          // The status text is simply dropped when there is no application or its main frame is of
          // another class.
          if (app == nullptr) return;
          if (auto* frame = dynamic_cast<CHqMainFrame*>(app->GetMainFrame()))
              frame->SetStatusText(text.c_str());
      }),
      m_progress([](int percent, const std::string& text) {
          if (HWND frame = GetViewWindow(kViewCodeMainFrame))
              ::SendMessage(frame, kMsgProgress, reinterpret_cast<WPARAM>(NewHandedText(text, 256)),
                            percent);
      }),
      m_deleteRecord([](std::int64_t id) {
          std::string reply;
          if (!AskAlertService(GetDataHost().GetServerAddress(),
                               "/getAlertReportView.json?opt=1&mrid=" + std::to_string(id), reply,
                               60))
              return -1;
          return ReplyNumber(reply);
      }),
      m_chooseTextFile([this](std::string& path) {
          CDataHost& host = GetDataHost();
          const std::string name = host.LoadText(33706);
          const std::string filter = host.LoadText(34799);
          CFileDialog dialog(FALSE, "TXT", name.c_str(), 0x1006, filter.c_str(), this);
          // Cancelling returns false and leaves the path alone, so no export starts.
          if (dialog.DoModal() != IDOK) return false;
          path = dialog.GetPathName().GetString();
          return true;
      }),
      m_openNode([](TreeData* node) { OpenTreeObject(node); }) {}

CAlertReportView::~CAlertReportView() {
    // The window is destroyed here, while the list and rows still exist; members go only after
    // this body has run.
    if (m_hWnd != nullptr) DestroyWindow();
}

std::unique_ptr<CHqCenterChildView> CAlertReportView::Make() {
    return std::make_unique<CAlertReportView>();
}

int CAlertReportView::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    // The list's window class has to be registered before the list can be created.
    CDSListCtrl::RegisterDSListCtrlClass();
    if (!m_list.Create(kReportListStyle, CRect(0, 0, 400, 600), this, kListId)) return -1;
    int c = 0;
    for (const ReportColumn& column : kReportColumns) {
        m_list.InsertColumn(c, GetDataHost().LoadText(column.text).c_str(), LVCFMT_LEFT,
                            column.width);
        m_list.EnableColumnSort(c++);
    }
    return 0;
}

void CAlertReportView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    // Size messages can arrive while the view is still being created, before the list has a
    // window.
    if (m_list.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    m_list.MoveWindow(1, kTitleHeight, client.Width() - 2, client.Height() - kTitleHeight - 1);
}

void CAlertReportView::OnSize(UINT type, int cx, int cy) {
    CHqCenterChildView::OnSize(type, cx, cy);
    RecalcTitleLayout();
}

// Goes through the item data rather than m_rows by position, because sorting and deleting change
// the list's order.
AlertReportRow* CAlertReportView::RowAt(int row) {
    return reinterpret_cast<AlertReportRow*>(m_list.GetItemData(row));
}

void CAlertReportView::ClearRows() {
    // Items go first, since their data points into m_rows; freeing the rows first would leave the
    // list with dangling pointers.
    if (m_list.m_hWnd != nullptr) m_list.DeleteAllItems();
    m_rows.clear();
}

// Takes over the row. Each cell gets a display text and a separate sort value, so times and states
// sort by value and not by their text.
void CAlertReportView::AppendRow(std::unique_ptr<AlertReportRow> row) {
    const int index = m_list.InsertItem(m_list.GetItemCount(), row->alertLabel.c_str());
    // If the list refuses the item, the row is freed on return and never enters m_rows.
    if (index < 0) return;
    m_list.SetCellSortValue(index, 0, vorn::VariableData(row->alertLabel.c_str()));
    m_list.SetItemText(index, 1, row->sendTime.c_str());
    vorn::VariableData sent;
    sent.SetTimeFace(vorn::TimeFace(row->sendSeconds));
    m_list.SetCellSortValue(index, 1, sent);
    m_list.SetItemText(index, 2, row->deviceName.c_str());
    m_list.SetCellSortValue(index, 2, vorn::VariableData(row->deviceName.c_str()));
    m_list.SetItemText(index, 3, row->monitorName.c_str());
    m_list.SetCellSortValue(index, 3, vorn::VariableData(row->monitorName.c_str()));
    m_list.SetItemText(index, 4, "");
    // The cell text is replaced by an image name and the cell is marked; a state without an image
    // leaves it blank.
    if (const char* image = AlertReportStateImage(row->state)) {
        m_list.SetCellString(index, 4, image);
        m_list.MarkCell(index, 4, TRUE);
    }
    m_list.SetCellSortValue(index, 4, vorn::VariableData(static_cast<std::int64_t>(row->state)));
    m_list.SetItemText(index, 5, row->sendTypeText.c_str());
    m_list.SetCellSortValue(index, 5, vorn::VariableData(row->sendType));
    m_list.SetItemText(index, 6, RemarkLine(row->remark).c_str());
    // Sorting uses the remark as received, while the cell shows it with line breaks turned into
    // commas.
    m_list.SetCellSortValue(index, 6, vorn::VariableData(row->remark.c_str()));
    // The pointer stays good after the move below, because moving a unique_ptr does not move the
    // row itself.
    m_list.SetItemData(index, reinterpret_cast<LPARAM>(row.get()));
    m_rows.push_back(std::move(row));
}

void CAlertReportView::Load(int sendType, const std::list<std::string>& objects,
                            vorn::TimeFace begin, vorn::TimeFace end) {
    CDataHost& host = GetDataHost();
    // A condition with a send type but no objects cannot match, so the list is emptied and a count
    // of 0 shown without asking the server.
    if (objects.empty() && sendType != -1) {
        ClearRows();
        m_status(ReportPattern(host.LoadText(kReportRowCount), 0));
        return;
    }
    const HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    m_progress(
        1, ReportPattern(host.LoadText(kReportProgress), static_cast<int>(GetCurrentThreadId())));
    ClearRows();
    Records records;
    // A failed fetch is treated as an empty result, also if some records had already arrived.
    if (!m_fetch(begin, end, records)) records.clear();
    AlertReportFilter filter;
    filter.mode = m_nMode;
    filter.rule = m_pRule;
    filter.sendType = sendType;
    filter.objects = objects;
    // The collection and document are fetched for each load and not kept, so the names reflect
    // their current state.
    filter.collection = m_collection();
    filter.document = ReportDocument();
    filter.timePattern = host.LoadText(kReportTimePattern);
    const int count = static_cast<int>(records.size());
    // Keeps progress to at most about a hundred messages: 250 records give a step of 3. The values
    // 1 and 100 are skipped in the loop because they are sent before and after it.
    const int step = count / 100 + 1;
    int k = 0;
    for (const auto& record : records) {
        ++k;
        if (k % step == 0 && k / step != 1 && k / step != 100) m_progress(k / step, ThreadText());
        auto row = std::make_unique<AlertReportRow>();
        // A rejected row is freed at the end of the pass; an accepted one belongs to the view from
        // here on.
        if (ReadAlertReportRecord(record, filter, *row)) AppendRow(std::move(row));
    }
    m_progress(100, ThreadText());
    // Reports the rows in the list, not the records fetched, so filtered records are not counted.
    m_status(ReportPattern(host.LoadText(kReportRowCount), m_list.GetItemCount()));
    m_list.Invalidate(FALSE);
    ::SetCursor(old);
}

void CAlertReportView::ShowRule(const CAlert* rule) {
    m_nMode = 1;
    // Only the pointer is kept, and refresh and the presets use it again, so the rule must live as
    // long as the view shows it.
    m_pRule = rule;
    const vorn::TimeFace now = m_serverTime();
    // Covers today from midnight until now. The -1 and the empty object list mean no filter here,
    // since mode 1 selects by rule.
    Load(-1, {}, DayStart(now, 0), now);
    m_pCondition.reset();
}

void CAlertReportView::ShowCondition(const EventQueryParam& condition) {
    m_nMode = 0;
    // The condition is copied before loading, because the caller keeps ownership of its own and
    // may drop it after the call.
    auto copy = std::make_unique<EventQueryParam>();
    CopyLogQuery(*copy, condition);
    Load(copy->nSendType, copy->lstIds, copy->tmBegin, copy->tmEnd);
    m_pRule = nullptr;
    m_pCondition = std::move(copy);
}

LRESULT CAlertReportView::OnShow(WPARAM wParam, LPARAM lParam) {
    // The rules page hands the rule, the event tree its id.
    if (wParam != 0) {
        // An id that matches no rule leaves the present report as it is.
        if (const CAlert* rule = RuleOfIdArgument(m_collection(), wParam)) ShowRule(rule);
    } else if (lParam != 0)
        ShowCondition(*reinterpret_cast<const EventQueryParam*>(lParam));
    return 0;
}

void CAlertReportView::ApplyPreset(int days) {
    const vorn::TimeFace now = m_serverTime();
    const vorn::TimeFace begin = DayStart(now, days);
    // A rule keeps its rule; a condition keeps its objects and type filter with the new span.
    if (m_nMode == 0 && m_pCondition) {
        // The new span is stored in the kept condition, so a later refresh uses it too.
        m_pCondition->tmBegin = begin;
        m_pCondition->tmEnd = now;
        Load(m_pCondition->nSendType, m_pCondition->lstIds, begin, now);
    } else {
        Load(-1, {}, begin, now);
    }
}

// Returned in the order the list walks its selection, which DeleteSelected relies on when it goes
// backwards.
std::vector<int> CAlertReportView::SelectedIndexes() {
    std::vector<int> indexes;
    POSITION position = m_list.GetFirstSelectedItemPosition();
    while (position != nullptr) indexes.push_back(m_list.GetNextSelectedItem(position));
    return indexes;
}

void CAlertReportView::DeleteSelected() {
    CDataHost& host = GetDataHost();
    const std::vector<int> selected = SelectedIndexes();
    if (selected.empty()) {
        m_notice(host.LoadText(kReportNothingSelected), std::string(), 0);
        return;
    }
    if (m_notice(host.LoadText(kReportDeleteQuestion), host.LoadText(kReportDeleteCaption),
                 kReportYesNo) == kReportAnswerNo)
        return;
    // Runs from the last row to the first, so removing one does not shift the indexes still to
    // come. With rows 2 and 5 selected, removing 5 leaves 2 valid.
    for (auto at = selected.rbegin(); at != selected.rend(); ++at) {
        AlertReportRow* row = RowAt(*at);
        if (row == nullptr) continue;
        const int answer = m_deleteRecord(row->recordId);
        // A negative answer means the request failed, so the remaining rows are not tried. An
        // answer of 0 keeps this row and goes on to the next.
        if (answer < 0) break;
        if (answer > 0) {
            m_list.DeleteItem(*at);
            // The item is removed before its row is freed, so the list does not hold a pointer to
            // freed memory.
            std::erase_if(m_rows, [row](const auto& held) { return held.get() == row; });
        }
    }
    m_list.Invalidate(FALSE);
}

// Opens the dialog on the first selected row. The dialog gets the list and the row count, and the
// callback turns an item's data into the fields it shows.
void CAlertReportView::ShowDetail() {
    const std::vector<int> selected = SelectedIndexes();
    if (selected.empty()) return;
    HqEventDetailDlg dialog(this);
    dialog.m_pList = &m_list;
    dialog.m_nRow = selected[0];
    dialog.m_nRowCount = m_list.GetItemCount();
    dialog.m_nKind = 1;
    dialog.m_readRow = [](LPARAM data, int, EventDetailRow& out) {
        const auto* row = reinterpret_cast<const AlertReportRow*>(data);
        // False tells the dialog that the item has no row to read.
        if (row == nullptr) return false;
        out.time = row->sendTime;
        out.state = static_cast<int>(row->state);
        out.alertName = row->alertLabel;
        out.groupName = row->groupName;
        out.deviceName = row->deviceName;
        out.monitorName = row->monitorName;
        out.sendTypeText = row->sendTypeText;
        out.remark = row->remark;
        return true;
    };
    dialog.DoModal();
}

// Common end point for bar messages and window commands. Returns 1 for a command it knows and 0
// otherwise.
int CAlertReportView::RunCommand(UINT command) {
    CDataHost& host = GetDataHost();
    switch (command) {
        case kCmdDelete:
            DeleteSelected();
            break;
        case kCmdExcel:
            if (m_list.GetItemCount() == 0)
                m_notice(host.LoadText(kReportEmptyList), std::string(), 0);
            else
                ExportListToExcel(host.LoadText(kReportExcelTitle), m_list);
            break;
        case kCmdText: {
            std::string path;
            if (m_chooseTextFile(path) &&
                ExportListToText(host.LoadText(kReportExcelTitle), path, &m_list))
                m_notice(host.LoadText(kReportSaved), std::string(), 0);
            break;
        }
        // A rule report goes back to today's span even after a preset, while a condition keeps the
        // span last applied. With neither a rule mode nor a condition, nothing is loaded.
        case kCmdRefresh:
            if (m_nMode == 1)
                ShowRule(m_pRule);
            else if (m_pCondition) {
                // A separate copy, because ShowCondition replaces m_pCondition while its argument
                // is in use.
                const EventQueryParam kept = *m_pCondition;
                ShowCondition(kept);
            }
            break;
        case kCmdDetail:
            ShowDetail();
            break;
        case kCmdToday:
            // The number counts whole days before today, so 0 starts at today's midnight and 3 at
            // midnight three days ago.
            ApplyPreset(0);
            break;
        case kCmdThreeDays:
            ApplyPreset(3);
            break;
        case kCmdSevenDays:
            ApplyPreset(7);
            break;
        case kCmdThirtyDays:
            ApplyPreset(30);
            break;
        case kCmdOpenMonitor: {
            const std::vector<int> selected = SelectedIndexes();
            if (!selected.empty())
                if (AlertReportRow* row = RowAt(selected[0]); row != nullptr && row->node)
                    m_openNode(row->node);
            break;
        }
        default:
            return 0;
    }
    // Deleting or reloading can change the selection, so the bar is brought up to date after each
    // known command.
    UpdateCommandBar();
    return 1;
}

// Passes on the positions that do not suit the selection: 0 to 3 with no row, 0 and 1 with
// several, and none with exactly one.
void CAlertReportView::UpdateCommandBar() {
    const std::size_t selected = SelectedIndexes().size();
    std::vector<int> hidden;
    if (selected == 0)
        hidden = {0, 1, 2, 3};
    else if (selected > 1)
        hidden = {0, 1};
    CheckCommandBarItems(kBarKey, hidden.data(), static_cast<int>(hidden.size()), 0);
}

void CAlertReportView::UpdateToolbarForTab() {
    ToolBarData data;
    data.sourceCode = 6;
    data.barKey = kBarKey;
    // The event that announces this view's bar goes out before its items are adjusted to the
    // selection.
    FireViewEvent(&data, kViewEventToolBar, m_hWnd, 6);
    UpdateCommandBar();
}

LRESULT CAlertReportView::OnBarCommand(WPARAM wParam, LPARAM) {
    return RunCommand(static_cast<UINT>(wParam));
}

BOOL CAlertReportView::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The result is ignored and the base class gets the command as well, whether or not it was
    // handled here.
    RunCommand(LOWORD(wParam));
    return CHqCenterChildView::OnCommand(wParam, lParam);
}

BOOL CAlertReportView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // Only notifications from the report list are handled here; others, and codes not listed
    // below, go to the base class.
    if (header != nullptr && header->hwndFrom == m_list.m_hWnd) {
        switch (header->code) {
            case DSLN_LBUTTONUP:
            case LVN_ITEMCHANGED:
                UpdateCommandBar();
                return TRUE;
            case NM_RCLICK: {
                // The bar is updated before the menu opens, as both use the same bar key.
                UpdateCommandBar();
                PopupBarMenu(this, kBarKey, reinterpret_cast<const NMLISTVIEW*>(lParam)->ptAction);
                return TRUE;
            }
            case NM_DBLCLK:
                ShowDetail();
                return TRUE;
            default:
                break;
        }
    }
    return CHqCenterChildView::OnNotify(wParam, lParam, result);
}

}  // namespace alerts
