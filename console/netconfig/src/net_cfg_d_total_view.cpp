#include "console/netconfig/net_cfg_d_total_view.h"

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/resource_ini.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/value_conversion.h"
#include "console/frame/frame_skin_drawing.h"
#include "console/netconfig/net_cnf_tree.h"
#include "console/netconfig/net_node.h"
#include "console/netconfig/net_version_record.h"
#include "console/netconfig/net_vir_detial_dlg.h"
#include "console/netconfig/network_cfg_view.h"
#include "console/netconfig/node_document.h"
#include "skin/render/ds_buffer_dc.h"

BEGIN_MESSAGE_MAP(CNetCfgDTotalView, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_MESSAGE(CNetCfgDTotalView::kMsgRefresh, OnRefresh)
ON_MESSAGE(CNetCfgDTotalView::kMsgRecordsReady, OnRecordsReady)
END_MESSAGE_MAP()

namespace {

constexpr DWORD kSummaryListStyle = 0x40D;
constexpr int kSummaryPaneCode = 13;
constexpr const char* kBackupIcon = "DOT_S_GREEN";

}  // namespace

CNetCfgDTotalView::CNetCfgDTotalView()
    : m_pData(std::make_unique<CNetMngReportData>(GetDataHost().GetServerAddress())) {}

CNetCfgDTotalView::~CNetCfgDTotalView() {
    m_worker.RequestStop();
    m_worker.Join();
}

void CNetCfgDTotalView::SetServer(const std::string& server) {
    m_worker.RequestStop();
    m_worker.Join();
    m_pData = std::make_unique<CNetMngReportData>(server);
}

CNodeDocument* CNetCfgDTotalView::Nodes() const {
    if (m_pNodes != nullptr) return m_pNodes;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? app->GetDataDocument().GetDocumentSlot<CNodeDocument>() : nullptr;
}

int CNetCfgDTotalView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
    CDSListCtrl::RegisterDSListCtrlClass();
    if (!m_list.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | kSummaryListStyle,
                       CRect(0, 0, 0, 0), this, kListId))
        return -1;
    for (int column = 0; column < 3; ++column) {
        m_list.InsertColumn(column, LoadText(kColumnTexts[column]).c_str(), LVCFMT_LEFT,
                            kColumnWidths[column]);
        m_list.EnableColumnSort(column);
    }
    return 0;
}

void CNetCfgDTotalView::OnDestroy() {
    // The loader may be sending: its message is answered until it has seen the guard cleared.
    m_worker.RequestStop();
    m_worker.Join();
    CWnd::OnDestroy();
}

void CNetCfgDTotalView::OnSize(UINT, int cx, int cy) {
    if (cx > 0 && cy > 0 && ::IsWindow(m_list.m_hWnd))
        m_list.MoveWindow(0, kPanelHeight, cx, std::max(0, cy - kPanelHeight), TRUE);
}

BOOL CNetCfgDTotalView::OnEraseBkgnd(CDC*) { return TRUE; }

void CNetCfgDTotalView::OnPaint() {
    m_buffer.PaintWindow(m_hWnd, [this](CDSBufferDC& buffer, int width, int) {
        buffer.FillRect(RECT{0, 0, width, kPanelHeight}, 0xFFFFFFFF);
        HFONT oldFont = buffer.SelectFont(frame_skin::Font("FONT_TEST"));
        buffer.m_clrText = frame_skin::Colour("MAINMENU_TEXT", 0xFF443428);
        buffer.m_nBkMode = 1;
        const int panelWidth = (width - 1) / 2 - 3;
        const RECT left{1, 1, 1 + panelWidth, kPanelHeight - 1};
        const RECT right{left.right + 5, 1, left.right + 5 + panelWidth, kPanelHeight - 1};
        for (const auto& [panel, rows] :
             {std::pair{left, &m_deviceRows}, std::pair{right, &m_loginRows}}) {
            frame_skin::DrawImage(buffer, "TOTAL_BACK", panel);
            const int w = panel.right - panel.left;
            const int labelRight = panel.left + w * 40 / 100;
            int top = panel.top + kRowTop;
            for (const SummaryRow& row : *rows) {
                const std::string label = LoadText(row.labelText);
                RECT labelRect{panel.left, top, labelRight, top + kRowHeight};
                buffer.DrawText(label.c_str(), -1, &labelRect,
                                DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, FALSE);
                RECT valueRect{labelRight + 6, top, panel.right, top + kRowHeight};
                buffer.DrawText(row.value.c_str(), -1, &valueRect,
                                DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, FALSE);
                top += kRowHeight;
            }
        }
        buffer.SelectFont(oldFont);
    });
}

LRESULT CNetCfgDTotalView::OnRefresh(WPARAM, LPARAM) {
    CNodeDocument* nodes = Nodes();
    CNetNode* node = nodes != nullptr ? nodes->GetCurrent() : nullptr;
    if (node == nullptr || node == m_pNode) return 0;
    m_pNode = node;
    Refresh();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return 0;
}

void CNetCfgDTotalView::Refresh() {
    if (m_pNode == nullptr) return;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    CCommObj* device = nullptr;
    if (app == nullptr || app->GetDataDocument().FindCommObj(m_pNode->GetId(), device) != 0 ||
        device == nullptr)
        return;
    m_loginRows = BuildLoginRows(*device);
    m_deviceRows = BuildDevicePropertyRows(*device);
    Invalidate(FALSE);
    StartLoader();
}

void CNetCfgDTotalView::StartLoader() {
    // One loader per view: a running one is stopped and joined before the next starts.
    m_worker.RequestStop();
    m_worker.Join();
    m_worker.ResetStop();
    const std::string id = m_pNode->GetId();
    CNetMngReportData* data = m_pData.get();
    m_worker.Start(m_hWnd, [data, id](CDialogWorker& worker) {
        data->LoadRecords(id);
        if (worker.StopRequested()) return;
        worker.Send(kMsgRecordsReady, 0, 0);
    });
}

LRESULT CNetCfgDTotalView::OnRecordsReady(WPARAM, LPARAM) {
    if (!IsWindowVisible()) return 0;
    RebuildList();
    return 1;
}

void CNetCfgDTotalView::RebuildList() {
    m_list.DeleteAllItems();
    m_records.clear();
    for (const NetLogRecord& record : m_pData->ResultRecords()) {
        const int row = m_list.InsertItem(0, "");
        if (row < 0) continue;
        auto summary = std::make_unique<SummaryRowRecord>();
        for (const auto& [name, value] : record) {
            if (name == "Config") {
                summary->m_strConfig = ExtractConfigText(value, m_nConfigLimit);
                m_list.SetItemText(row, 2, summary->m_strConfig.c_str());
            } else if (name == "CreateTime") {
                vorn::TimeFace time;
                if (value.GetTimeFace(time)) summary->m_createTime = time;
                m_list.SetItemText(row, 1, VariableDataToString(value).c_str());
            } else if (name == "CurState") {
                summary->m_nState = VariableDataToInt(value);
                m_list.MarkCell(row, 0, TRUE);
                m_list.SetCellString(row, 0, kBackupIcon);
            } else if (name == "MonitorId") {
                summary->m_strMonitorId = VariableDataToString(value);
            } else if (name == "zqrid") {
                summary->m_nRecordId = VariableDataToInt64(value);
            }
        }
        m_list.SetItemData(row, reinterpret_cast<LPARAM>(summary.get()));
        m_records.push_back(std::move(summary));
    }
    m_list.Redraw();
}

SummaryRowRecord* CNetCfgDTotalView::RowRecord(int row) {
    if (row < 0 || row >= m_list.GetItemCount()) return nullptr;
    return reinterpret_cast<SummaryRowRecord*>(m_list.GetItemData(row));
}

void CNetCfgDTotalView::ShowBackup() {
    POSITION position = m_list.GetFirstSelectedItemPosition();
    if (position == nullptr) return;
    const int row = m_list.GetNextSelectedItem(position);
    SummaryRowRecord* record = RowRecord(row);
    if (record == nullptr) return;
    CNetVirDetialDlg dialog(this);
    dialog.m_strImageKey = kBackupIcon;
    dialog.m_strDetail = NetVersionRecord::WithCrLf(record->m_strConfig);
    dialog.m_strCaption = m_list.GetItemText(row, 1).GetString();
    if (m_runDialog)
        m_runDialog(dialog);
    else
        dialog.DoModal();
}

void CNetCfgDTotalView::PostToTree(UINT message) {
    if (m_pNode == nullptr) return;
    auto* pane =
        dynamic_cast<CNetworkCfgView*>(CWnd::FromHandlePermanent(GetViewWindow(kSummaryPaneCode)));
    if (pane != nullptr && ::IsWindow(pane->GetTree().m_hWnd))
        ::PostMessage(pane->GetTree().m_hWnd, message, reinterpret_cast<WPARAM>(m_pNode), 0);
}

BOOL CNetCfgDTotalView::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
        case kReloadCommand:
            Refresh();
            return TRUE;
        case kEditCommand:
            PostToTree(CNetCnfTree::kMsgEditNode);
            return TRUE;
        case kBackupPlanCommand:
            PostToTree(CNetCnfTree::kMsgBackupPlan);
            return TRUE;
        case kSetLabelCommand:
            PostToTree(CNetCnfTree::kMsgSetLabel);
            return TRUE;
        case kLabelListCommand:
            PostToTree(CNetCnfTree::kMsgLabelList);
            return TRUE;
        case kRefreshConfigCommand:
            return TRUE;
        default:
            return CWnd::OnCommand(wParam, lParam);
    }
}

BOOL CNetCfgDTotalView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == kListId && header->code == NM_DBLCLK) {
        ShowBackup();
        if (pResult != nullptr) *pResult = 0;
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}
