#include "console/configuration/test_monitor_dlg.h"

#include <list>

#include "console/configuration/scale_child_rect.h"
#include "console/core/entity_icon_key.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/state_change_data.h"
#include "console/core/tree_data.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/console_utilities.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/data/value_text.h"
#include "rollup/rollup.h"

namespace {

// Windows that show one node and reload it when its monitors ran.
constexpr int kViewCodeMonitorDetail = 98;
constexpr int kViewCodeDevicePage = 87;
constexpr int kViewCodeGroupPage = 85;
constexpr UINT kReloadMonitorMessage = 2041;
constexpr UINT kReloadNodeMessage = 2182;

// The list's margins in the client area and its report style.
constexpr int kListSide = 10, kListTop = 35, kListBottom = 45;
constexpr DWORD kReportStyle = 0x0001;
constexpr int kStateColumnWidth = 50;

struct ResultColumn {
    int text;
    int width;
};
constexpr ResultColumn kResultColumns[] = {{kTextTestDevice, 150},
                                           {kTextTestMonitor, 100},
                                           {kTextTestState, kStateColumnWidth},
                                           {kTextTestValues, 600}};

// How each child follows the dialog's size.
struct ChildLayout {
    int id;
    unsigned flags;
};
constexpr ChildLayout kTestChildLayout[] = {
    {CTestMonitorDlg::kResultList, kScaleStretch},
    {IDOK, kScaleFollowBottom},
    {CTestMonitorDlg::kLabelTop, kScaleRightEdge},
    {CTestMonitorDlg::kStatusText, kScaleRightEdgeAtBottom},
    {CTestMonitorDlg::kLabelBottom, kScaleStretchWidth},
};

}  // namespace

BEGIN_MESSAGE_MAP(CTestMonitorDlg, CDSDialog)
ON_WM_TIMER()
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_WM_DESTROY()
ON_MESSAGE(CTestMonitorDlg::kAnswerMessage, OnTestAnswer)
ON_MESSAGE(CTestMonitorDlg::kEndMessage, OnTestEnd)
END_MESSAGE_MAP()

CTestMonitorDlg::CTestMonitorDlg(TestMonitorsRequest& request, CHqDataDocoment* document)
    : CDSDialog(kTemplate, nullptr), m_request(request), m_pDocument(document) {
    m_exchange.m_ids = request.ids;
    m_exchange.m_nForce = request.force;
}

CTestMonitorDlg::~CTestMonitorDlg() { m_exchange.Stop(); }

CHqDataDocoment& CTestMonitorDlg::Document() {
    if (m_pDocument == nullptr) m_pDocument = &CHqBaseApp::GetInstance()->GetDataDocument();
    return *m_pDocument;
}

int CTestMonitorDlg::TitleTextFor(std::size_t ids, int deviceMonitors) {
    if (ids == 1 && deviceMonitors > 1) return kTextTestOneMonitor;
    if (ids == 1 && deviceMonitors == 1) return kTextTestAllMonitors;
    if (ids > 1 && ids >= static_cast<std::size_t>(deviceMonitors)) return kTextTestAllMonitors;
    return 0;
}

BOOL CTestMonitorDlg::OnInitDialog() {
    if (!CDSDialog::OnInitDialog()) return FALSE;
    m_hPostTo.store(m_hWnd);
    CRect client;
    GetClientRect(&client);
    const CRect rect(client.left + kListSide, client.top + kListTop, client.right - kListSide,
                     client.bottom - kListBottom);
    CDataHost& host = GetDataHost();
    if (m_list.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | kReportStyle, rect,
                      this, kResultList)) {
        int column = 0;
        for (const ResultColumn& c : kResultColumns)
            m_list.InsertColumn(column++, host.LoadText(c.text).c_str(), LVCFMT_CENTER, c.width);
    }
    CHqDataDocoment& document = Document();
    m_exchange.SetClientGuid(document.GetClientGuid());
    m_exchange.SetClientLog(
        [&document](const std::string& line) { document.WriteClientLog(line); });
    if (m_exchange.StartTest(host.GetServerAddress()) == 1)
        m_exchange.StartReader(*this);
    else
        ShowNoticeBox(host.LoadText(kTextTestNotSent), std::string(), 0);
    if (m_exchange.ReaderRunning()) {
        SetStatus(host.LoadText(kTextTestRunning));
        SetTimer(kAnimationTimer, kAnimationMs, nullptr);
    }
    SetTitle();
    CenterWindow();
    GetClientRect(&m_reference);
    m_bLaidOut = true;
    return TRUE;
}

void CTestMonitorDlg::SetTitle() {
    if (m_request.ids.empty()) return;
    CHqDataDocoment& document = Document();
    TreeData* node = document.LookupTreeData(m_request.ids.front().c_str());
    if (node == nullptr) return;
    TreeData* device = document.LookupTreeData(GetParentId(m_request.ids.front()).c_str());
    if (device == nullptr) return;
    std::list<TreeData*> children;
    TreeData::CopyChildren(device, children);
    int monitors = 0;
    for (TreeData* child : children)
        if (child != nullptr && child->m_nType == TreeData::kKindMonitor) ++monitors;
    const int text = TitleTextFor(m_request.ids.size(), monitors);
    if (text == 0) return;
    CDataHost& host = GetDataHost();
    const std::string title = text == kTextTestOneMonitor ? host.LoadText(kTextTestOneMonitor)
                                                          : host.LoadText(kTextTestAllMonitors);
    SetWindowText(title.c_str());
    SetTitleText(title.c_str());  // the skin's caption bar
}

bool CTestMonitorDlg::PostAnswer(char* id) {
    const HWND to = m_hPostTo.load();
    return to != nullptr && ::PostMessage(to, kAnswerMessage, 0, reinterpret_cast<LPARAM>(id));
}

void CTestMonitorDlg::PostEnd(bool done) {
    const HWND to = m_hPostTo.load();
    if (to != nullptr) ::PostMessage(to, kEndMessage, done ? 1 : 0, 0);
}

LRESULT CTestMonitorDlg::OnTestAnswer(WPARAM, LPARAM lParam) {
    std::unique_ptr<char[]> id(reinterpret_cast<char*>(lParam));
    if (id != nullptr) AddRow(id.get());
    return 0;
}

LRESULT CTestMonitorDlg::OnTestEnd(WPARAM wParam, LPARAM) {
    m_bDone = wParam != 0;
    EndExchange();
    SetStatus(GetDataHost().LoadText(m_bDone ? kTextTestDone : kTextTestNoAnswer));
    return 0;
}

void CTestMonitorDlg::EndExchange() {
    KillTimer(kAnimationTimer);
    m_exchange.Stop();
    m_bEnded = true;
}

void CTestMonitorDlg::OnTimer(UINT_PTR id) {
    if (id != kAnimationTimer) return;
    ++m_nTicks;
    SetStatus(GetDataHost().LoadText(kTextTestRunning) + std::string(m_nTicks % 6, '.'));
}

void CTestMonitorDlg::SetStatus(const std::string& text) {
    CWnd* status = GetDlgItem(kStatusText);
    if (status == nullptr) return;
    status->SetWindowText(text.c_str());
    CRect rect;
    status->GetWindowRect(&rect);
    ScreenToClient(&rect);
    InvalidateRect(&rect);
}

std::string CTestMonitorDlg::StatusText() {
    CWnd* status = GetDlgItem(kStatusText);
    if (status == nullptr) return {};
    CString text;
    status->GetWindowText(text);
    return text.GetString();
}

void CTestMonitorDlg::AddRow(const std::string& id) {
    CHqDataDocoment& document = Document();
    CCommObj* monitor = nullptr;
    if (document.FindCommObj(id, monitor) != 0 || monitor == nullptr) {
        document.WriteClientLog("Test dialog, addmonitor failed, no find monitor id: " + id +
                                "\r\n");
        return;
    }
    TreeData* node = nullptr;
    if (document.FindTreeData(id, node) != 0 || node == nullptr) return;
    const int previous = node->m_nState.load();
    document.FetchObjectDynamicData(monitor);
    const int shown = ZqSrcDataToShowStat(monitor->m_nState, 0);
    node->m_nState.store(shown);
    if (shown != previous) {
        if (HWND tree = GetViewWindow(kViewCodeMonitorTree)) {
            auto* record = new StateChangeData;
            record->SetId(id);
            record->m_nState = shown;
            if (!::PostMessage(tree, kStateChangeMessage, 0, reinterpret_cast<LPARAM>(record)))
                delete record;
        }
    }
    if (const DataNode* current = GetDataHost().GetCurrentNode()) {
        TreeData* shownNode = document.LookupTreeData(current->m_strId.c_str());
        const LPARAM at = reinterpret_cast<LPARAM>(shownNode);
        if (current->m_strId == id) {
            if (HWND detail = GetViewWindow(kViewCodeMonitorDetail))
                ::PostMessage(detail, kReloadMonitorMessage, 1, at);
        } else if (current->m_nKind == TreeData::kKindDevice) {
            if (HWND page = GetViewWindow(kViewCodeDevicePage))
                ::PostMessage(page, kReloadNodeMessage, 0, at);
        } else if (current->m_nKind == TreeData::kKindGroup) {
            if (HWND page = GetViewWindow(kViewCodeGroupPage))
                ::PostMessage(page, kReloadNodeMessage, 0, at);
        }
    }
    CCommObj* device = nullptr;
    const std::string deviceId = GetParentId(id);
    document.FindCommObj(deviceId, device);
    const int row = m_list.InsertItem(m_list.GetItemCount(),
                                      device != nullptr ? device->GetId().GetString() : "");
    if (row < 0) return;
    m_list.SetItemText(row, 1, monitor->GetId().GetString());
    m_list.SetItemText(row, 2, "");
    DSListItemData icon;
    icon.m_bImageShown = 1;
    icon.m_strImageKey =
        GetEntityIconKey(document, GetDataHost().GetServerAddress(), node, false, false, false)
            .GetString();
    m_list.SetCellStyle(row, 2, icon);
    m_list.SetItemText(row, 3, LatestValues(*monitor, previous).GetString());
    ++m_request.answers;
    m_list.Redraw();
    Invalidate();
}

CString CTestMonitorDlg::LatestValues(CCommObj& monitor, int previousState) {
    CDataHost& host = GetDataHost();
    CHqDataDocoment& document = Document();
    CString values;
    const std::string id = monitor.m_strId.str();
    if (monitor.GetMonitorWayFromTree(host.GetLocalTreeFile()) == 1) {
        FormatMonitorValues(host.GetPluginLabelCache(), host.GetLocalTreeFile(), monitor, values,
                            CString(host.GetServerAddress().c_str()), true);
        if (values.IsEmpty() && previousState == 0)
            document.WriteClientLog("no description, nstate is 0");
        return values;
    }
    const std::string deviceId = GetParentId(id);
    CCommObj* device = nullptr;
    if (document.FindCommObj(deviceId, device) != 0 || device == nullptr) {
        document.WriteClientLog("Test dialog, addmonitor failed, no find device id: " + deviceId +
                                "\r\n");
        return values;
    }
    CKeyHandleLease lease;
    CString logServer;
    if (AcquireKeyHandle(&lease, "ZQSE", host.GetServerAddress()) == 1)
        logServer = device->GetLogDBServer(CString(host.GetServerAddress().c_str()),
                                           host.GetDataSource(), false, lease.Key());
    if (logServer.IsEmpty()) {
        document.WriteClientLog(
            "Test dialog, GetDeviceLogServer failed, no find logserver, pdeviceId: " + deviceId +
            "\r\n");
        return values;
    }
    FormatMonitorValues(host.GetPluginLabelCache(), host.GetLocalTreeFile(), monitor, values,
                        logServer, true);
    return values;
}

void CTestMonitorDlg::OnSize(UINT type, int cx, int cy) {
    CDSDialog::OnSize(type, cx, cy);
    if (!m_bLaidOut || cx <= 0 || cy <= 0) return;
    for (const ChildLayout& child : kTestChildLayout)
        ReLayChild(*this, child.id, m_reference, cx, cy, child.flags);
    GetClientRect(&m_reference);
}

void CTestMonitorDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    info->ptMinTrackSize.x = kMinWidth;
    info->ptMinTrackSize.y = kMinHeight;
}

void CTestMonitorDlg::OnOK() {
    EndExchange();
    CDSDialog::OnOK();
}

void CTestMonitorDlg::OnCancel() {
    EndExchange();
    CDSDialog::OnCancel();
}

void CTestMonitorDlg::OnDestroy() {
    EndExchange();
    m_hPostTo.store(nullptr);
    // Answers posted before the reader ended and not yet taken: their copies are freed here.
    MSG message;
    while (::PeekMessage(&message, m_hWnd, kAnswerMessage, kAnswerMessage, PM_REMOVE))
        delete[] reinterpret_cast<char*>(message.lParam);
    CDSDialog::OnDestroy();
}
