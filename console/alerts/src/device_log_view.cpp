#include "console/alerts/device_log_view.h"

#include "console/alerts/alert_collection_access.h"
#include "console/alerts/log_span.h"
#include "console/controls/hq_event_detail_dlg.h"
#include "console/controls/list_export.h"
#include "console/controls/safe_file_name.h"
#include "console/core/handed_text.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/text_format.h"
#include "console/core/tree_data.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/frame/frame_window_class.h"
#include "platform/file_dialog.h"
#include "platform/threads.h"
#include "skin/render/ds_buffer_dc.h"

namespace alerts {

namespace {

constexpr DWORD kDeviceListStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | 0x40D;
constexpr std::uint32_t kDeviceFill = 0xFFFFFFFF;
constexpr int kDeviceKind = 2;
constexpr int kDeviceTimePattern = 185;
constexpr int kDeviceReading = 34313;
constexpr int kDeviceRead = 34699;
constexpr int kDeviceEmptyText = 34557;
constexpr int kDeviceTextFilter = 34799;
constexpr UINT kDeviceProgressMessage = 2209;
// Asks before overwriting; a new file may be named.
constexpr DWORD kDeviceSaveFlags = 0x0002 | 0x0004;
constexpr int kDeviceSpanDays[] = {0, 2, 6, 29};
constexpr int kDeviceAlertUnknown = 33544;
constexpr int kDeviceEventUnknown = 33055;
constexpr int kDeviceLevelNormal = 33516;
constexpr int kDeviceLevelWarning = 33280;
constexpr int kDeviceLevelError = 33653;

}  // namespace

const DeviceLogKind kDeviceAlertLog = {"AlertReport",
                                       91,
                                       1,
                                       {{34066, 150, LVCFMT_CENTER},
                                        {61287, 100, LVCFMT_CENTER},
                                        {33300, 200, LVCFMT_CENTER},
                                        {34919, 75, LVCFMT_CENTER},
                                        {34615, 200, LVCFMT_CENTER},
                                        {34433, 300, LVCFMT_CENTER}},
                                       34506,
                                       33949,
                                       0,
                                       &ReadDeviceAlertRecord};
const DeviceLogKind kDeviceEventLog = {"EventLog",
                                       92,
                                       2,
                                       {{33322, 150, LVCFMT_CENTER},
                                        {34919, 75, LVCFMT_CENTER},
                                        {34305, 100, LVCFMT_CENTER},
                                        {34191, 300, LVCFMT_LEFT},
                                        {33514, 100, LVCFMT_LEFT},
                                        {33390, 300, LVCFMT_LEFT}},
                                       34557,
                                       34821,
                                       1,
                                       &ReadDeviceEventRecord};

IMPLEMENT_DYNAMIC(CDeviceLogView, CWnd)

BEGIN_MESSAGE_MAP(CDeviceLogView, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_MESSAGE(CDeviceLogView::kShowMessage, OnShowNode)
END_MESSAGE_MAP()

CDeviceLogView::CDeviceLogView(const DeviceLogKind& kind)
    : m_currentNode([] { return GetDataHost().GetCurrentNode(); }),
      m_now([] { return LogNow(); }),
      m_read([](const std::string& table, vorn::TimeFace begin, vorn::TimeFace end,
                RecordRows& rows) { ReadLogSpan(table, begin, end, rows); }),
      m_collection([]() -> CAlertCollection* {
          CHqBaseApp* app = CHqBaseApp::GetInstance();
          return app ? GetAlertCollection(app->GetDataDocument()) : nullptr;
      }),
      m_progress([](int value, const std::string& text) {
          if (HWND frame = GetViewWindow(kViewCodeMainFrame))
              ::SendMessage(frame, kDeviceProgressMessage,
                            reinterpret_cast<WPARAM>(NewHandedText(text, 256)), value);
      }),
      m_notice([](const std::string& text, const std::string& caption, int type) {
          return static_cast<int>(ShowNoticeBox(text, caption, type));
      }),
      m_chooseTextFile([this](const std::string& name, std::string& path) {
          const std::string filter = GetDataHost().LoadText(kDeviceTextFilter);
          CFileDialog dialog(FALSE, "TXT", name.c_str(), kDeviceSaveFlags, filter.c_str(), this);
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
          dialog.m_nKind = m_kind.detailMode;
          dialog.m_readRow = [](LPARAM data, int kind, EventDetailRow& out) {
              if (data == 0) return false;
              if (kind == 1) {
                  const auto* info = reinterpret_cast<const CAlertLogInfo*>(data);
                  out.time = info->m_strSendTime;
                  out.state = static_cast<int>(info->m_nStateIndex);
                  out.alertName = info->m_strAlertName;
                  out.groupName = info->m_strGroupName;
                  out.deviceName = info->m_strDeviceName;
                  out.monitorName = info->m_strMonitorName;
                  out.sendTypeText = info->m_strSendType;
                  out.remark = info->m_strRemark;
              } else {
                  const auto* info = reinterpret_cast<const CEventInfo*>(data);
                  out.time = info->m_strEventTime;
                  out.state = info->m_nLevelIndex;
                  out.monitorName = info->m_strMonitorDisplayName;
                  out.deviceName = info->m_strDeviceName;
                  out.typeLabel = info->m_strEventType;
                  out.remark = info->m_strRemark;
              }
              return true;
          };
          dialog.DoModal();
      }),
      m_pluginLabel([](CCommObj& monitor) {
          CDataHost& host = GetDataHost();
          return std::string(
              monitor.GetPluginLabel(host.GetPluginLabelCache(), host.GetLocalTreeFile()).str());
      }),
      m_kind(kind) {}

CDeviceLogView::~CDeviceLogView() {
    if (m_hWnd != nullptr) DestroyWindow();
}

BOOL CDeviceLogView::PreCreateWindow(CREATESTRUCT& cs) {
    return CWnd::PreCreateWindow(cs) && PrepareFrameWindowClass(cs);
}

int CDeviceLogView::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    CDSListCtrl::RegisterDSListCtrlClass();
    if (!m_list.Create(kDeviceListStyle, CRect(0, 0, 0, 0), this, kListId)) return -1;
    int c = 0;
    for (const DeviceLogColumn& column : m_kind.columns) {
        const std::string header = GetDataHost().LoadText(column.text);
        m_list.InsertColumn(c, header.c_str(), column.format, column.width);
        m_list.EnableColumnSort(c++);
    }
    return 0;
}

void CDeviceLogView::OnSize(UINT, int cx, int cy) {
    if (cx > 0 && cy > 0 && m_list.m_hWnd != nullptr) m_list.MoveWindow(0, 0, cx, cy);
}

void CDeviceLogView::OnPaint() {
    m_buffer.PaintWindow(m_hWnd, [](CDSBufferDC& buffer, int, int) { buffer.Clear(kDeviceFill); });
}

BOOL CDeviceLogView::OnEraseBkgnd(CDC*) { return TRUE; }

DeviceLogRow* CDeviceLogView::RowAt(int row) {
    const LPARAM data = m_list.GetItemData(row);
    for (const auto& held : m_rows)
        if (reinterpret_cast<LPARAM>(held->alert
                                         ? static_cast<const void*>(held->alert.get())
                                         : static_cast<const void*>(held->event.get())) == data)
            return held.get();
    return nullptr;
}

void CDeviceLogView::ClearRows() {
    if (m_list.m_hWnd != nullptr) m_list.DeleteAllItems();
    m_rows.clear();
}

std::string CDeviceLogView::DeviceName(const DataNode& node) {
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    TreeData* tree = nullptr;
    if (app != nullptr && app->GetDataDocument().FindTreeData(node.m_strId, tree) == 0 &&
        tree != nullptr)
        return static_cast<const char*>(tree->GetName());
    return node.m_strId;
}

void CDeviceLogView::Reload() {
    CDataHost& host = GetDataHost();
    m_progress(1, FormatText(host.LoadText(kDeviceReading),
                             {static_cast<std::int64_t>(GetCurrentThreadId())}));
    ClearRows();
    const HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    const DataNode* node = m_currentNode();
    if (node == nullptr || node->m_nKind != kDeviceKind) {
        ::SetCursor(old);
        return;
    }
    const vorn::TimeFace now = m_now();
    RecordRows records;
    m_read(m_kind.table, LogDayStart(now, kDeviceSpanDays[m_nSpan]), now, records);
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    DeviceLogScope scope;
    scope.deviceId = node->m_strId;
    scope.deviceName = DeviceName(*node);
    scope.document = app ? &app->GetDataDocument() : nullptr;
    scope.collection = m_kind.read == &ReadDeviceAlertRecord ? m_collection() : nullptr;
    scope.timePattern = host.LoadText(kDeviceTimePattern);
    scope.texts = {{kDeviceAlertUnknown, host.LoadText(kDeviceAlertUnknown)},
                   {kDeviceEventUnknown, host.LoadText(kDeviceEventUnknown)},
                   {kDeviceLevelNormal, host.LoadText(kDeviceLevelNormal)},
                   {kDeviceLevelWarning, host.LoadText(kDeviceLevelWarning)},
                   {kDeviceLevelError, host.LoadText(kDeviceLevelError)}};
    scope.pluginLabel = m_pluginLabel;
    const std::string thread = std::to_string(GetCurrentThreadId());
    const int count = static_cast<int>(records.size());
    const int step = count / 10 > 1 ? count / 10 : 1;
    int handled = 0;
    for (const RecordRow& record : records) {
        ++handled;
        if (handled % step == 0 && handled / step != 100) m_progress(handled / step, thread);
        std::unique_ptr<DeviceLogRow> row = m_kind.read(record, scope);
        if (row == nullptr) continue;
        const int index = m_list.InsertItem(m_list.GetItemCount(), row->cells[0].text.c_str());
        if (index < 0) continue;
        for (std::size_t c = 0; c < row->cells.size(); ++c) {
            const DeviceLogCell& cell = row->cells[c];
            const int column = static_cast<int>(c);
            if (c > 0) m_list.SetItemText(index, column, cell.text.c_str());
            m_list.SetCellSortValue(index, column, cell.sort);
            if (cell.image != nullptr) {
                m_list.SetCellString(index, column, cell.image);
                m_list.MarkCell(index, column, TRUE);
            }
        }
        const void* detail = row->alert ? static_cast<const void*>(row->alert.get())
                                        : static_cast<const void*>(row->event.get());
        m_list.SetItemData(index, reinterpret_cast<LPARAM>(detail));
        m_rows.push_back(std::move(row));
    }
    m_progress(100, FormatText(host.LoadText(kDeviceRead),
                               {static_cast<std::int64_t>(GetCurrentThreadId())}));
    ::SetCursor(old);
    m_list.Invalidate(FALSE);
}

LRESULT CDeviceLogView::OnShowNode(WPARAM, LPARAM) {
    if (m_currentNode() == nullptr) return m_kind.shownResult == 0 ? 1 : 0;
    m_nSpan = 0;
    Reload();
    return m_kind.shownResult;
}

void CDeviceLogView::ExportText() {
    CDataHost& host = GetDataHost();
    if (m_list.GetItemCount() == 0) {
        m_notice(host.LoadText(kDeviceEmptyText), std::string(), 0);
        return;
    }
    const DataNode* node = m_currentNode();
    const std::string name = MakeSafeFileName(node ? DeviceName(*node) : std::string()) + ".txt";
    std::string path;
    if (m_chooseTextFile(name, path)) ExportListToText(name, path, &m_list);
}

void CDeviceLogView::ExportExcel() {
    CDataHost& host = GetDataHost();
    if (m_list.GetItemCount() == 0) {
        m_notice(host.LoadText(m_kind.emptyExcelText), std::string(), 0);  // 34506 or 34557
        return;
    }
    const DataNode* node = m_currentNode();
    m_exportExcel((node ? DeviceName(*node) : std::string()) + host.LoadText(m_kind.excelTitleText),
                  m_list);
}

BOOL CDeviceLogView::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (lParam == 0) {
        const UINT command = LOWORD(wParam);
        if (static_cast<int>(command) == m_nSpan) return TRUE;
        if (command <= 3) {
            m_nSpan = static_cast<int>(command);
            Reload();
        } else if (command == kCmdRefresh) {
            Reload();
        } else if (command == kCmdText) {
            if (IsWindowVisible()) ExportText();
        } else if (command == kCmdExcel) {
            if (IsWindowVisible()) ExportExcel();
        }
    }
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CDeviceLogView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->hwndFrom == m_list.m_hWnd && header->code == NM_DBLCLK) {
        POSITION position = m_list.GetFirstSelectedItemPosition();
        if (position != nullptr) m_showDetail(m_list.GetNextSelectedItem(position));
    }
    return CWnd::OnNotify(wParam, lParam, result);
}

}  // namespace alerts
