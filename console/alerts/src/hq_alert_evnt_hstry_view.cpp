#include "console/alerts/hq_alert_evnt_hstry_view.h"

#include "console/alerts/alert_event_cells.h"
#include "console/alerts/alert_event_records.h"
#include "console/alerts/alert_event_requests.h"
#include "console/common/request_dialogs.h"
#include "console/data/data_host.h"
#include "console/frame/frame_window_class.h"
#include "datalane/datalane.h"

namespace alerts {

namespace {

constexpr DWORD kHistoryListStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | 0x9;
constexpr char kHistoryOperatorEqual = 2;

struct HistoryColumn {
    int text;
    int width;
    int format;
};
constexpr HistoryColumn kHistoryColumns[] = {{34919, 50, LVCFMT_LEFT},    {33275, 130, LVCFMT_LEFT},
                                             {33402, 180, LVCFMT_CENTER}, {34191, 100, LVCFMT_LEFT},
                                             {33274, 100, LVCFMT_LEFT},   {34190, 80, LVCFMT_LEFT},
                                             {34789, 200, LVCFMT_LEFT}};

}  // namespace

IMPLEMENT_DYNAMIC(HqAlertEvntHstryView, CWnd)

BEGIN_MESSAGE_MAP(HqAlertEvntHstryView, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_MESSAGE(HqAlertEvntHstryView::kLoadMessage, OnLoad)
END_MESSAGE_MAP()

HqAlertEvntHstryView::HqAlertEvntHstryView()
    : m_server([] { return GetDataHost().GetServerAddress(); }) {}

HqAlertEvntHstryView::~HqAlertEvntHstryView() {
    if (m_hWnd != nullptr) DestroyWindow();
}

BOOL HqAlertEvntHstryView::PreCreateWindow(CREATESTRUCT& cs) {
    return CWnd::PreCreateWindow(cs) && PrepareFrameWindowClass(cs);
}

int HqAlertEvntHstryView::OnCreate(LPCREATESTRUCT) {
    CDSListCtrl::RegisterDSListCtrlClass();
    if (!m_list.Create(kHistoryListStyle, CRect(0, 0, 0, 0), this, kListId)) return -1;
    int c = 0;
    for (const HistoryColumn& column : kHistoryColumns) {
        m_list.InsertColumn(c, GetDataHost().LoadText(column.text).c_str(), column.format,
                            column.width);
        m_list.EnableColumnSort(c++);
    }
    return 0;
}

void HqAlertEvntHstryView::OnSize(UINT, int cx, int cy) {
    if (m_list.m_hWnd != nullptr) m_list.MoveWindow(0, 0, cx, cy);
}

void HqAlertEvntHstryView::FreeRows() {
    if (m_list.m_hWnd != nullptr) m_list.DeleteAllItems();
    m_rows.clear();
}

void HqAlertEvntHstryView::LoadHistory(const std::string& monitorId) {
    FreeRows();
    void* db = nullptr;
    if (OpenDB(m_server(), kAlertEventDatabase, "", "", db, 1) == 1) {
        void* set = nullptr;
        const vorn::VariableData monitor(monitorId.c_str());
        if (SelectRecordByField(db, set, kHistoryAlertEventTable, "MonitorId",
                                kHistoryOperatorEqual, monitor, false) == 1) {
            void* cursor = nullptr;
            if (GetCursor(set, cursor) == 1) {
                AlertEventFields fields;
                std::int64_t id = 0;
                vorn::TimeFace time;
                while (CursorNext(cursor, fields, id, time) == 1) {
                    auto row = std::make_unique<AlertEventRow>();
                    ReadHistoryAlertEventRecord(id, fields, *row);
                    m_rows.push_back(std::move(row));
                    fields.clear();
                }
                CloseCRHandle(cursor);
            }
        }
        CloseRSHandle(set);
    }
    CloseDBHandle(db);
    const AlertUserNames none;
    for (const std::unique_ptr<AlertEventRow>& row : m_rows) {
        const int index = m_list.InsertItem(m_list.GetItemCount(), "");
        if (index < 0) continue;
        FillAlertEventCells(m_list, index, *row, row->m_tmClose,
                            m_pUserNames != nullptr ? *m_pUserNames : none);
        m_list.SetItemData(index, reinterpret_cast<LPARAM>(row.get()));
    }
    m_list.Invalidate(FALSE);
}

LRESULT HqAlertEvntHstryView::OnLoad(WPARAM, LPARAM lParam) {
    if (const auto* row = reinterpret_cast<const AlertEventRow*>(lParam))
        LoadHistory(row->m_strMonitorId);
    return 0;
}

int HqAlertEvntHstryView::FirstSelected() {
    POSITION position = m_list.GetFirstSelectedItemPosition();
    return position != nullptr ? m_list.GetNextSelectedItem(position) : -1;
}

BOOL HqAlertEvntHstryView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->hwndFrom == m_list.m_hWnd && header->code == NM_CLICK) {
        const int row = FirstSelected();
        if (row >= 0)
            if (CWnd* parent = GetParent())
                parent->SendMessage(kRowClickedMessage, 0, m_list.GetItemData(row));
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, result);
}

BOOL HqAlertEvntHstryView::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) != kCmdProcess) return CWnd::OnCommand(wParam, lParam);
    const int row = FirstSelected();
    if (row < 0) return TRUE;
    AlertEventConfirmRequest request;
    request.list = &m_list;
    request.row = row;
    CWnd* parent = GetParent();
    request.listOwner = parent ? parent->m_hWnd : nullptr;
    request.userNames = m_pUserNames;
    request.mode = kProcessMode;
    RunDialog(m_hWnd, request);
    return TRUE;
}

}  // namespace alerts
