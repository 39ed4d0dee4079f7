#include "console/alerts/hq_log_list_view.h"

#include <string>
#include <vector>

#include <filesystem>
#include <optional>
#include <system_error>
#include "console/alerts/log_list_pages.h"

#include "console/controls/clipboard_text.h"
#include "console/controls/hq_time_choose_dlg.h"
#include "console/controls/returns_excel_export.h"
#include "console/controls/returns_text_export.h"
#include "console/core/handed_text.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/text_format.h"
#include "console/core/tree_data.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/console_utilities.h"
#include "console/data/passive_log_record.h"
#include "console/data/return.h"
#include "console/data/value_conversion.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu.h"
#include "console/frame/frame_window_class.h"
#include "console/frame/hq_main_frame.h"
#include "platform/file_dialog.h"
#include "platform/notify_codes.h"
#include "platform/threads.h"
#include "skin/controls/ds_menu_item.h"
#include "skin/render/ds_buffer_dc.h"

namespace alerts {

namespace {

constexpr DWORD kLogListStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | 0x40D;
constexpr int kLogProgressText = 34313;
constexpr int kLogStatusText = 34091;
constexpr int kLogNoRows = 33557;
constexpr int kLogExported = 33265;
constexpr int kLogTextFilter = 34799;
// Overwrite prompt and hidden read-only box: the file to write may be a new one.
constexpr DWORD kLogSaveFlags = 0x0002 | 0x0004;

CHqDataDocoment* LogDocument() {
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    return app ? &app->GetDataDocument() : nullptr;
}

std::vector<ReturnRecord> LogExportRecords(const RecordRows* rows) {
    return rows ? std::vector<ReturnRecord>(rows->begin(), rows->end())
                : std::vector<ReturnRecord>{};
}

std::int64_t LogThreadId() { return static_cast<std::int64_t>(GetCurrentThreadId()); }

}  // namespace

IMPLEMENT_DYNAMIC(CHqLogListView, CWnd)

BEGIN_MESSAGE_MAP(CHqLogListView, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_MESSAGE(CHqLogListView::kShowMessage, OnShowLog)
ON_MESSAGE(CHqLogListView::kSelectMessage, OnSelectLog)
ON_MESSAGE(CHqLogListView::kEmptyMessage, OnEmpty)
ON_MESSAGE(CHqLogListView::kReshowMessage, OnReshow)
ON_MESSAGE(CPageBarView::kMsgPageChanged, OnPageChanged)
ON_MESSAGE(CHqLogListView::kIgnoredMessage, OnIgnored)
ON_MESSAGE(CHqLogListView::kExportMessage, OnExportExcel)
END_MESSAGE_MAP()

CHqLogListView::CHqLogListView(const LogListKind& kind)
    : m_currentNode([] { return GetDataHost().GetCurrentNode(); }),
      m_record([]() -> CPassiveLogRecord* {
          CHqBaseApp* app = CHqBaseApp::GetInstance();
          return app ? app->GetDataDocument().GetPassiveLogRecord() : nullptr;
      }),
      m_status([](const std::string& text) {
          CHqBaseApp* app = CHqBaseApp::PeekInstance();
          if (app == nullptr) return;
          if (auto* frame = dynamic_cast<CHqMainFrame*>(app->GetMainFrame()))
              frame->SetStatusText(text.c_str());
      }),
      m_progress([](int value, const std::string& text) {
          if (HWND frame = GetViewWindow(kViewCodeMainFrame))
              ::SendMessage(frame, kMsgProgress, reinterpret_cast<WPARAM>(NewHandedText(text, 256)),
                            value);
      }),
      m_clipboard([this](const std::string& text) { return PutTextOnClipboard(m_hWnd, text); }),
      m_deviceAddress([](const DataNode& node) {
          CHqDataDocoment* document = LogDocument();
          CCommObj* object = nullptr;
          CString address;
          if (document == nullptr || document->FindCommObj(node.m_strId, object) != 0 ||
              object == nullptr ||
              !object->GetTargetAddress(GetDataHost().GetServerAddress().c_str(), address))
              return std::string();
          return std::string(address.GetString());
      }),
      m_deviceName([](const DataNode& node) {
          CHqDataDocoment* document = LogDocument();
          TreeData* data = nullptr;
          if (document == nullptr || document->FindTreeData(node.m_strId, data) != 0 ||
              data == nullptr)
              return std::string();
          return std::string(data->GetName().GetString());
      }),
      m_chooseTextFile([this](const std::string& name, std::string& path) {
          const std::string filter = GetDataHost().LoadText(kLogTextFilter);
          CFileDialog dialog(FALSE, "TXT", name.c_str(), kLogSaveFlags, filter.c_str(), this);
          if (dialog.DoModal() != IDOK) return false;
          path = dialog.GetPathName().GetString();
          return true;
      }),
      m_notice([](int, const std::string& text) { ShowNoticeBox(text, "", 0); }),
      m_chooseSpan([this](vorn::TimeFace& begin, vorn::TimeFace& end) {
          HqTimeChooseDlg dialog(this);
          dialog.m_tmBegin = CTime(begin.GetYear(), begin.GetMonth(), begin.GetDay(), 0, 0, 0);
          dialog.m_tmEnd = CTime(end.GetYear(), end.GetMonth(), end.GetDay(), 0, 0, 0);
          if (dialog.DoModal() != IDOK) return false;
          begin = vorn::TimeFace(dialog.m_tmBegin.GetTime());
          end = vorn::TimeFace(dialog.m_tmEnd.GetTime());
          return true;
      }),
      m_programFolder([] { return GetModuleFolder(); }),
      m_exportExcel([this](const std::vector<std::string>& pictures, const std::string& title) {
          if (m_pDefinitions == nullptr) return;
          ExportReturnsToExcel(pictures, LogExportRecords(m_pRecords), title, m_list,
                               *m_pDefinitions, false);
      }),
      m_popupMenu([this](POINT at, const std::vector<LogListMenuItem>& items) {
          // The menu object may go at once: its windows live until the menu closes.
          CCustomMenu menu;
          if (!menu.Create()) return;
          for (const LogListMenuItem& item : items)
              menu.AppendMenu(GetDataHost().LoadText(item.textId).c_str(), CCustomMenu::kAppendItem,
                              item.command, item.iconKey);
          menu.TrackPopupMenu(0, at.x, at.y, this);
      }),
      m_kind(&kind),
      m_filter(kind) {
    const vorn::TimeFace now = vorn::TimeFace::GetNowTime();
    m_begin = vorn::TimeFace(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
}

CHqLogListView::~CHqLogListView() {
    if (m_hWnd != nullptr) DestroyWindow();
}

BOOL CHqLogListView::PreCreateWindow(CREATESTRUCT& cs) {
    return CWnd::PreCreateWindow(cs) && PrepareFrameWindowClass(cs);
}

int CHqLogListView::OnCreate(LPCREATESTRUCT) {
    CDSListCtrl::RegisterDSListCtrlClass();
    if (!m_list.Create(kLogListStyle, CRect(0, 0, 0, 0), this, kListId)) return -1;
    if (!m_pageBar.Create(CRect(0, 0, 0, 0), this, kPageBarId)) return -1;
    return 0;
}

void CHqLogListView::OnSize(UINT, int cx, int cy) {
    if (cx > 0 && cy > 0) LayoutLogList();
}

void CHqLogListView::OnPaint() {
    m_buffer.PaintWindow(m_hWnd, [](CDSBufferDC& buffer, int w, int h) {
        buffer.FillRect(RECT{0, 0, w, h}, 0xFFFFFFu);
    });
}

BOOL CHqLogListView::OnEraseBkgnd(CDC*) { return TRUE; }

void CHqLogListView::LayoutLogList() {
    if (m_hWnd == nullptr || !IsWindowVisible() || m_list.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    if (RecordCount() > kLogRowsPerPage) {
        m_list.MoveWindow(0, 0, client.Width(), client.Height() - kLogPageBarHeight);
        m_pageBar.MoveWindow(0, client.Height() - kLogPageBarHeight, client.Width(),
                             kLogPageBarHeight);
        m_pageBar.ShowWindow(SW_SHOW);
        m_pageBar.LayoutButtons(true);
    } else {
        m_list.MoveWindow(0, 0, client.Width(), client.Height());
        m_pageBar.ShowWindow(SW_HIDE);
    }
}

bool CHqLogListView::IsDevice(const DataNode* node) const {
    return node != nullptr && node->m_nKind == kDeviceLevel;
}

bool CHqLogListView::SelectLog(bool selectMessage, WPARAM wParam, LPARAM lParam) {
    const int* kind = reinterpret_cast<const int*>(wParam);
    if (kind != nullptr && *kind == kSearchKind) {
        if (!selectMessage && lParam == 0) {
            LayoutLogList();
            return true;
        }
        m_bSearchMode = true;
        m_pSearchObject = reinterpret_cast<void*>(lParam);
    } else if (!IsDevice(m_currentNode())) {
        return false;
    }
    m_bForceReload = true;
    if (!selectMessage)
        LoadLogRecords(1);
    else if (m_kind->loadsOnSelect)
        LoadLogRecords(0);
    return true;
}

LRESULT CHqLogListView::OnShowLog(WPARAM wParam, LPARAM lParam) {
    if (!IsWindowVisible()) return 0;
    return SelectLog(false, wParam, lParam) ? 0 : 1;
}

LRESULT CHqLogListView::OnSelectLog(WPARAM wParam, LPARAM lParam) {
    return SelectLog(true, wParam, lParam) ? 0 : 1;
}

void CHqLogListView::LoadLogRecords(int reload) {
    if (!m_bSearchMode) {
        const DataNode* node = m_currentNode();
        if (!IsDevice(node)) return;
        if (node == m_pDevice && !m_bForceReload) return;
        m_pDevice = node;
    }
    CPassiveLogRecord* record = m_record();
    if (record == nullptr) return;
    CWaitCursor wait;
    if (m_bRestoreState) {
        std::intptr_t loaded = 0;
        int mode = 0;
        if (record->GetCurrentKey(loaded, mode) == 0) return;
        m_nRangeKind = mode;
    }
    m_list.DeleteAllItems();
    const bool keep =
        m_bRestoreState && record->m_pDefinitions != nullptr && !record->m_pDefinitions->empty();
    if (!keep)
        record->Refresh(m_nRangeKind, 0, 0, reload, m_kind->logKind,
                        m_bSearchMode ? m_pSearchObject : nullptr);
    m_pDefinitions = record->m_pDefinitions;
    m_pRecords = &record->m_rows;
    BuildLogColumns();
    m_bPageShown = true;
    m_pageBar.SetPageCount(LogPageCount(RecordCount()));
    m_pageBar.SetCurrentPage(1);
    m_pageBar.LayoutButtons(true);
    m_pageBar.Invalidate(FALSE);
    ShowLogPage(1);
}

void CHqLogListView::BuildLogColumns() {
    while (m_list.GetColumnCount() > 0) m_list.DeleteColumn(0);
    m_nColumns = 0;
    if (m_pDefinitions == nullptr) return;
    for (const CReturn* definition : *m_pDefinitions) {
        m_list.InsertColumn(m_nColumns, LogColumnHeader(*definition).c_str(), LVCFMT_CENTER,
                            kLogColumnWidth);
        m_list.EnableColumnSort(m_nColumns);
        ++m_nColumns;
    }
}

void CHqLogListView::ShowLogPage(int page) {
    if (!IsShowableLogPage(page, RecordCount())) return;
    CWaitCursor wait;
    m_list.DeleteAllItems();
    const std::string thread = std::to_string(LogThreadId());
    m_progress(1, FormatText(GetDataHost().LoadText(kLogProgressText), {LogThreadId()}));
    m_progress(10, thread);
    std::size_t shown = 0;
    if (m_pRecords != nullptr) {
        auto record = m_pRecords->begin();
        for (std::size_t skip = (page - 1) * kLogRowsPerPage;
             skip > 0 && record != m_pRecords->end(); --skip)
            ++record;
        std::size_t count = 0;
        for (; record != m_pRecords->end() && shown < kLogRowsPerPage; ++record) {
            if (auto value = LogProgressAt(++count)) m_progress(*value, thread);
            if (!m_filter.Matches(*record)) continue;
            const int row = m_list.InsertItem(m_list.GetItemCount(), "time");
            if (row < 0) continue;
            ++shown;
            if (m_pDefinitions == nullptr) continue;
            for (const CReturn* definition : *m_pDefinitions) {
                if (!definition->m_bFlag) continue;
                auto field = record->find(definition->m_strName.GetString());
                const vorn::VariableData value = LogCellValue(
                    *definition, field != record->end() ? field->second : vorn::VariableData());
                m_list.SetItemText(row, definition->m_nColumn1,
                                   VariableDataToString(value).c_str());
                m_list.SetCellSortValue(row, definition->m_nColumn1, value);
            }
        }
    }
    m_list.Relayout();
    m_list.Invalidate(FALSE);
    m_progress(100, thread);
    m_status(FormatText(GetDataHost().LoadText(kLogStatusText),
                        {static_cast<std::int64_t>(RecordCount()), static_cast<std::int64_t>(shown),
                         static_cast<std::int64_t>(LogPageCount(RecordCount()))}));
    LayoutLogList();
}

LRESULT CHqLogListView::OnPageChanged(WPARAM wParam, LPARAM) {
    const int page = static_cast<int>(wParam);
    if (page > 0) ShowLogPage(page);
    return 0;
}

LRESULT CHqLogListView::OnEmpty(WPARAM, LPARAM) {
    m_list.DeleteAllItems();
    m_list.Relayout();
    m_list.Invalidate(FALSE);
    m_pageBar.SetPageCount(1);
    m_pageBar.SetCurrentPage(1);
    m_pageBar.LayoutButtons(true);
    m_pageBar.Invalidate(FALSE);
    LayoutLogList();
    return 0;
}

LRESULT CHqLogListView::OnReshow(WPARAM, LPARAM) {
    if (!m_bSearchMode && m_pDevice != nullptr && m_pDevice != m_currentNode()) {
        m_list.DeleteAllItems();
        while (m_list.GetColumnCount() > 0) m_list.DeleteColumn(0);
        m_nColumns = 0;
        if (m_kind->restoresOnReshow) {
            m_bRestoreState = true;
            m_bForceReload = true;
            LoadLogRecords(0);
        }
    }
    m_bRestoreState = false;
    m_bForceReload = false;
    return 0;
}

LRESULT CHqLogListView::OnIgnored(WPARAM, LPARAM) { return 0; }

void CHqLogListView::CopySelectedRows() {
    std::vector<std::vector<std::string>> rows;
    POSITION position = m_list.GetFirstSelectedItemPosition();
    const int columns = m_list.GetColumnCount();
    while (position != nullptr) {
        const int row = m_list.GetNextSelectedItem(position);
        std::vector<std::string>& cells = rows.emplace_back();
        for (int c = 0; c < columns; ++c)
            cells.emplace_back(m_list.GetItemText(row, c).GetString());
    }
    const std::string text = LogRowsClipboardText(rows);
    if (!text.empty()) m_clipboard(text);
}

void CHqLogListView::RunCommand(UINT command) {
    switch (command) {
        case kCmdReload:
            m_bForceReload = true;
            break;
        case kCmdToday:
        case kCmdThreeDays:
        case kCmdWeek:
        case kCmdMonth:
            m_nRangeKind = command == kCmdToday ? 0 : static_cast<int>(command - kCmdThreeDays) + 1;
            m_bForceReload = true;
            break;
        case kCmdCopy:
            CopySelectedRows();
            m_bForceReload = false;
            break;
        case kCmdSpan:
            ChooseSpan();
            break;
        case kCmdFind:
            FindRecords();
            break;
        case kCmdExportText:
            ExportLogToText();
            m_bForceReload = false;
            break;
        case kCmdExportExcel:
            ExportLogToExcel();
            m_bForceReload = false;
            break;
        default:
            m_bForceReload = false;
            break;
    }
}

BOOL CHqLogListView::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (lParam != 0 || !IsWindowVisible()) return CWnd::OnCommand(wParam, lParam);
    RunCommand(LOWORD(wParam));
    if (m_kind->loadsAfterAnyCommand || m_bForceReload) LoadLogRecords(m_bForceReload ? 1 : 0);
    m_bForceReload = false;
    return TRUE;
}

bool CHqLogListView::HasSelectedRows() { return m_list.GetFirstSelectedItemPosition() != nullptr; }

void CHqLogListView::UpdateCopyItem() {
    DSMenuItem* menu = FindCommandBarItem(m_kind->commandBar, kBarMenuPosition);
    if (DSMenuItem* copy = FindDSMenuSubItem(menu, static_cast<int>(kCmdCopy))) {
        EnableCommandItem(copy, HasSelectedRows() ? 1 : 0);
        // Repaints the tool bar; no top-level item changes.
        EnableCommandBarItems(m_kind->commandBar, nullptr, 0, 1);
    }
}

BOOL CHqLogListView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->hwndFrom == m_list.m_hWnd) {
        switch (header->code) {
            case NM_CLICK:
            case DSLN_LBUTTONUP:
                UpdateCopyItem();
                break;
            case NM_RCLICK: {
                UpdateCopyItem();
                POINT at{};
                ::GetCursorPos(&at);
                m_popupMenu(at, LogListPopupItems(HasSelectedRows()));
                break;
            }
            default:
                break;
        }
    }
    return CWnd::OnNotify(wParam, lParam, result);
}

void CHqLogListView::FindRecords() {
    m_bForceReload = false;
    if (!m_runFind) return;
    if (!m_bSearchMode && m_pDevice != nullptr) {
        const std::string address = m_deviceAddress(*m_pDevice);
        if (!address.empty()) m_filter.ForField("src")->text = address;
    }
    if (!m_runFind(m_filter)) return;
    for (std::size_t i = 0; i < m_kind->filterCount; ++i) {
        std::string& text = m_filter.At(i)->text;
        const std::size_t first = text.find_first_not_of(" \t");
        const std::size_t last = text.find_last_not_of(" \t");
        text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    }
    m_bForceReload = true;
}

void CHqLogListView::ChooseSpan() {
    CPassiveLogRecord* record = m_record();
    if (record != nullptr) {
        m_begin = record->m_rangeBegin;
        m_end = record->m_rangeEnd;
    }
    m_nRangeKind = 4;
    m_bForceReload = true;
    vorn::TimeFace begin = m_begin, end = m_end;
    if (!m_chooseSpan(begin, end)) {
        m_bForceReload = false;
        return;
    }
    m_begin = begin;
    m_end = end;
    if (record != nullptr) record->SetTimeSpan(m_begin, m_end);
}

bool CHqLogListView::ExportObject(std::string& id, std::string& name) const {
    if (m_bSearchMode) {
        const auto* source = static_cast<const PassiveLogSource*>(m_pSearchObject);
        if (source == nullptr) return false;
        id = source->m_strTaskServerId.GetString();
        name = source->m_strName.GetString();
        return true;
    }
    if (m_pDevice == nullptr) return false;
    id = m_pDevice->m_strId;
    name = m_deviceName(*m_pDevice);
    return true;
}

void CHqLogListView::ExportLogToText() {
    std::string id, name;
    if (!ExportObject(id, name)) return;
    // A device at the top of the tree offers no export.
    if (!m_bSearchMode && m_pDevice->m_strParentId.empty()) return;
    std::string path;
    if (!m_chooseTextFile(LogTextExportName(name), path)) return;
    if (m_pDefinitions == nullptr) return;
    if (ExportReturnsToText(LogExportRecords(m_pRecords), name, path, false, *m_pDefinitions))
        m_notice(kLogExported, GetDataHost().LoadText(kLogExported));
}

LRESULT CHqLogListView::OnExportExcel(WPARAM, LPARAM) {
    if (m_kind->loadsBeforeExport) LoadLogRecords(0);
    ExportLogToExcel();
    return 0;
}

void CHqLogListView::ExportLogToExcel() {
    if (m_list.GetItemCount() == 0) {
        m_notice(kLogNoRows, GetDataHost().LoadText(kLogNoRows));
        return;
    }
    std::string id, name;
    if (!ExportObject(id, name)) return;
    namespace fs = std::filesystem;
    std::vector<std::string> pictures;
    std::optional<fs::path> folder;
    if (std::optional<std::string> component = LogExportPictureFolder(id))
        folder = fs::path(m_programFolder() + "tmp") / *component;
    std::error_code error;
    if (folder && fs::is_directory(*folder, error))
        for (const fs::directory_entry& entry : fs::directory_iterator(*folder, error))
            if (entry.is_regular_file(error)) pictures.push_back(entry.path().string());
    m_exportExcel(pictures, name);
    if (folder && fs::is_directory(*folder, error)) {
        for (const std::string& picture : pictures) fs::remove(picture, error);
        fs::remove(*folder, error);
    }
}

}  // namespace alerts
