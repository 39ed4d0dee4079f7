#include "console/alerts/hq_latest_log_panel.h"

#include "console/alerts/alert.h"
#include "console/alerts/alert_collection.h"
#include "console/alerts/alert_collection_access.h"
#include "console/alerts/log_span.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/data/data_host.h"
#include "console/data/value_conversion.h"
#include "console/frame/frame_window_class.h"
#include "console/frame/hq_main_frame.h"
#include "skin/render/ds_buffer_dc.h"

namespace alerts {

namespace {

constexpr DWORD kPanelListStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | 0x40D;
constexpr std::uint32_t kPanelFill = 0xFFFFFFFF;
constexpr int kPanelMonitorKind = 1;
constexpr int kPanelStateNormal = 34193;
constexpr int kPanelStateWarning = 33279;
constexpr int kPanelStateNoData = 33144;

const vorn::VariableData* PanelField(const RecordRow& record, const char* name) {
    const auto found = record.find(name);
    return found == record.end() ? nullptr : &found->second;
}

std::string PanelText(const RecordRow& record, const char* name) {
    const vorn::VariableData* value = PanelField(record, name);
    return value != nullptr ? VariableDataToString(*value) : std::string();
}

std::string PanelStateText(CDataHost& host, int text) {
    switch (text) {
        case kPanelStateNormal:
            return host.LoadText(kPanelStateNormal);
        case kPanelStateWarning:
            return host.LoadText(kPanelStateWarning);
        case kPanelStateNoData:
            return host.LoadText(kPanelStateNoData);
        default:
            return std::string();
    }
}

}  // namespace

const LatestPanelKind kLatestAlertPanel = {
    "AlertReport",
    "SendTime",
    "Rollup",
    {{34066, 150}, {32896, 100}, {34919, 75}, {34615, 200}, {34362, 300}},
    2,
    4,
    true};
const LatestPanelKind kLatestEventPanel = {
    "EventLog", "CreatTime", "EventLevel", {{33322, 150}, {34305, 75}, {33390, 688}}, 1, 2, false};

void LatestPanelState(std::int64_t state, int& text, const char*& image) {
    switch (state) {
        case 1:
            text = kPanelStateNormal;
            image = "DOT_S_GREEN";
            return;
        case 2:
            text = kPanelStateWarning;
            image = "DOT_S_YELLOW";
            return;
        case 3:
            text = 0;
            image = "DOT_S_PERP";
            return;
        case 4:
            text = 0;
            image = "SUN_S_RED";
            return;
        default:
            text = kPanelStateNoData;
            image = "DOT_S_WHITE";
            return;
    }
}

std::vector<LatestPanelRow> LatestPanelRows(const LatestPanelKind& kind, const RecordRows& records,
                                            const std::string& monitorId, CHqDataDocoment* document,
                                            const CAlertCollection* collection) {
    std::vector<LatestPanelRow> rows;
    if (document == nullptr) return rows;
    CDataHost& host = GetDataHost();
    for (const RecordRow& record : records) {
        const vorn::VariableData* monitor = PanelField(record, "MonitorId");
        if (monitor == nullptr || VariableDataToString(*monitor) != monitorId) continue;
        CCommObj* object = nullptr;
        if (document->FindCommObj(monitorId, object) != 0) continue;
        LatestPanelRow row;
        row.cells.resize(kind.columns.size());
        row.cells[0] = PanelText(record, kind.timeField);
        if (kind.alertColumns) {
            if (const vorn::VariableData* alert = PanelField(record, "AlertId"))
                if (collection != nullptr)
                    if (const CAlert* rule = collection->FindAlert(VariableDataToInt(*alert)))
                        row.cells[1] = rule->Label;
            if (const vorn::VariableData* sendType = PanelField(record, "SendType"))
                row.cells[3] = CHqMainFrame::GetCodeText(VariableDataToInt(*sendType));
        }
        int text = 0;
        const vorn::VariableData* state = PanelField(record, kind.stateField);
        LatestPanelState(state != nullptr ? VariableDataToInt64(*state) : 0, text, row.image);
        row.cells[kind.stateColumn] = PanelStateText(host, text);
        row.cells[kind.remarkColumn] = PanelText(record, "Remark");
        rows.push_back(std::move(row));
    }
    return rows;
}

IMPLEMENT_DYNAMIC(CHqLatestLogPanel, CWnd)

BEGIN_MESSAGE_MAP(CHqLatestLogPanel, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_MESSAGE(CHqLatestLogPanel::kReloadMessage, OnReload)
END_MESSAGE_MAP()

CHqLatestLogPanel::CHqLatestLogPanel(const LatestPanelKind& kind)
    : m_currentNode([] { return GetDataHost().GetCurrentNode(); }),
      m_now([] { return LogNow(); }),
      m_read([](const std::string& table, vorn::TimeFace begin, vorn::TimeFace end,
                RecordRows& rows) { ReadLogSpan(table, begin, end, rows); }),
      m_collection([]() -> CAlertCollection* {
          CHqBaseApp* app = CHqBaseApp::GetInstance();
          return app ? GetAlertCollection(app->GetDataDocument()) : nullptr;
      }),
      m_kind(kind) {}

BOOL CHqLatestLogPanel::PreCreateWindow(CREATESTRUCT& cs) {
    return CWnd::PreCreateWindow(cs) && PrepareFrameWindowClass(cs);
}

CHqLatestLogPanel::~CHqLatestLogPanel() {
    if (m_hWnd != nullptr) DestroyWindow();
}

int CHqLatestLogPanel::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    CDSListCtrl::RegisterDSListCtrlClass();
    if (!m_list.Create(kPanelListStyle, CRect(0, 0, 0, 0), this, kListId)) return -1;
    int c = 0;
    for (const LatestPanelColumn& column : m_kind.columns) {
        const std::string header = GetDataHost().LoadText(column.text);
        m_list.InsertColumn(c++, header.c_str(), LVCFMT_CENTER, column.width);
    }
    return 0;
}

void CHqLatestLogPanel::OnSize(UINT, int cx, int cy) {
    if (cx > 0 && cy > 0 && m_list.m_hWnd != nullptr) m_list.MoveWindow(0, 0, cx, cy);
}

void CHqLatestLogPanel::OnPaint() {
    m_buffer.PaintWindow(m_hWnd, [](CDSBufferDC& buffer, int, int) { buffer.Clear(kPanelFill); });
}

BOOL CHqLatestLogPanel::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT CHqLatestLogPanel::OnReload(WPARAM, LPARAM) {
    Reload();
    return 1;
}

void CHqLatestLogPanel::Reload() {
    m_list.DeleteAllItems();
    const DataNode* node = m_currentNode();
    if (node == nullptr || node->m_nKind != kPanelMonitorKind) return;
    const vorn::TimeFace now = m_now();
    RecordRows records;
    m_read(m_kind.table, LogDayStart(now, 0), now, records);
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    const std::vector<LatestPanelRow> rows =
        LatestPanelRows(m_kind, records, node->m_strId, app ? &app->GetDataDocument() : nullptr,
                        m_kind.alertColumns ? m_collection() : nullptr);
    for (const LatestPanelRow& row : rows) {
        const int index = m_list.InsertItem(m_list.GetItemCount(), row.cells[0].c_str());
        if (index < 0) continue;
        for (std::size_t c = 1; c < row.cells.size(); ++c)
            m_list.SetItemText(index, static_cast<int>(c), row.cells[c].c_str());
        m_list.SetCellString(index, m_kind.stateColumn, row.image);
        m_list.MarkCell(index, m_kind.stateColumn, TRUE);
    }
    m_list.Invalidate(FALSE);
}

}  // namespace alerts
