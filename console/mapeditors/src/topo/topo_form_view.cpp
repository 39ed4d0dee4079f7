// The topology editor page: creation of the chart, sizing and the document area, switching to
// another map, the save questions, the preview window, hiding and the message table.
#include "console/mapeditors/topo_form_view.h"

#include <algorithm>
#include <string>

#include "console/controls/device_pop_wnd.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/mapeditors/chart_event_sink.h"
#include "console/mapeditors/topo_line_find_dlg.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/server_map_keys.h"
#include "console/maps/topo_dev_obj.h"
#include "console/maps/topo_map_store.h"
#include "console/maps/topo_tree.h"
#include "console/maps/topoly.h"
#include "console/pages/view/hq_mini_center_view.h"
#include "platform/control_factory.h"
#include "platform/ole_font.h"

namespace {

constexpr char kLineKey[] = "line";
constexpr char kFlowChartClassId[] = "{F025BF4E-4081-4C02-86E6-6602AEE846F6}";
// The chart font: Tahoma 6.5 points (a currency size), normal weight, character set 1.
constexpr char16_t kChartFontFace[] = u"Tahoma";
constexpr long long kChartFontSize = 65000;
constexpr SHORT kChartFontWeight = 400;
constexpr SHORT kChartFontCharset = 1;
// The preview sits this far inside the screen's right and bottom edges.
constexpr int kPreviewRightInset = 5;
constexpr int kPreviewBottomInset = 10;

// "%s" of a text pattern filled once with `value` ("%%" kept as one "%").
std::string FormatWithLabel(const std::string& pattern, const std::string& value) {
    std::string out;
    bool filled = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size()) {
            if (pattern[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (pattern[i + 1] == 's') {
                if (!filled) out += value;
                filled = true;
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

}  // namespace

IMPLEMENT_DYNAMIC(CTopoFormView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(CTopoFormView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_SHOWWINDOW()
ON_WM_DESTROY()
ON_WM_TIMER()
ON_MESSAGE(CTopoFormView::kDiscoveryEndedMessage, OnDiscoveryFinished)
ON_MESSAGE(CTopoFormView::kDeviceDiscoveredMessage, OnDeviceDiscovered)
ON_MESSAGE(CTopoFormView::kDeviceIdChangedMessage, OnDeviceIdChanged)
ON_COMMAND(CTopoFormView::kCmdDiscover, OnDiscover)
ON_MESSAGE(CTopoFormView::kFindTextMessage, OnFindNextNode)
ON_MESSAGE(CTopoFormView::kKeyDeletedMessage, OnKeyDeleted)
ON_MESSAGE(CTopoFormView::kTreeDataChangedMessage, OnTreeDataChanged)
ON_MESSAGE(CTopoFormView::kObjectChangedMessage, OnObjectChanged)
ON_MESSAGE(CTopoFormView::kUpdateLineMessage, OnUpdateLineArrow)
ON_MESSAGE(CTopoFormView::kUpdateSubTopoMessage, OnUpdateSubTopoBox)
ON_COMMAND(CTopoFormView::kCmdAddLine, OnAddLine)
ON_COMMAND(CTopoFormView::kCmdAddLineToo, OnAddLine)
ON_COMMAND(CTopoFormView::kCmdEditLine, OnEditLine)
ON_COMMAND(CTopoFormView::kCmdShowTraffic, OnShowTraffic)
ON_COMMAND(CTopoFormView::kCmdShowTrafficAll, OnShowTrafficAll)
ON_COMMAND(CTopoFormView::kCmdShowStateAll, OnShowStateAll)
ON_COMMAND(CTopoFormView::kCmdShowState, OnShowState)
ON_COMMAND(CTopoFormView::kCmdInterfaceTable, OnInterfaceTable)
ON_COMMAND(CTopoFormView::kCmdForwardingTable, OnForwardingTable)
ON_COMMAND(CTopoFormView::kCmdArpTable, OnArpTable)
ON_COMMAND(CTopoFormView::kCmdConnectedHosts, OnConnectedHosts)
ON_COMMAND(CTopoFormView::kCmdNodeStatePopup, OnNodeStatePopup)
ON_COMMAND(CTopoFormView::kCmdShowPanel, OnShowPanel)
ON_COMMAND(CTopoFormView::kCmdRelatePanel, OnRelatePanel)
ON_COMMAND(CTopoFormView::kCmdPing, OnPing)
ON_COMMAND(CTopoFormView::kCmdTelnet, OnTelnet)
ON_COMMAND(CTopoFormView::kCmdSsh, OnSsh)
ON_COMMAND(CTopoFormView::kCmdTraceRoute, OnTraceRoute)
ON_COMMAND(CTopoFormView::kCmdRemoteDesktop, OnRemoteDesktop)
ON_COMMAND(CTopoFormView::kCmdOpenWebPage, OnOpenWebPage)
ON_COMMAND(CTopoFormView::kCmdSetKeyDevice, OnSetKeyDevice)
ON_COMMAND(CTopoFormView::kCmdAddInterfaceMonitors, OnAddInterfaceMonitors)
ON_COMMAND(CTopoFormView::kCmdAddInterfaceMonitorsToo, OnAddInterfaceMonitors)
ON_COMMAND(CTopoFormView::kCmdAddPingMonitor, OnAddPingMonitor)
ON_COMMAND(CTopoFormView::kCmdAddPingMonitorToo, OnAddPingMonitor)
ON_COMMAND(CTopoFormView::kCmdAddRuntimeMonitor, OnAddRuntimeMonitor)
ON_COMMAND(CTopoFormView::kCmdAddRuntimeMonitorToo, OnAddRuntimeMonitor)
ON_COMMAND(CTopoFormView::kCmdAddCpuMonitor, OnAddCpuMonitor)
ON_COMMAND(CTopoFormView::kCmdAddCpuMonitorToo, OnAddCpuMonitor)
ON_COMMAND(CTopoFormView::kCmdAddMemoryMonitor, OnAddMemoryMonitor)
ON_COMMAND(CTopoFormView::kCmdAddMemoryMonitorToo, OnAddMemoryMonitor)
ON_MESSAGE(CNnmRequestWorker::kReplyArrived, OnNnmReplyArrived)
ON_MESSAGE(CNnmRequestWorker::kReplyTimeout, OnNnmReplyTimeout)
ON_COMMAND(CTopoFormView::kCmdFindLine, OnFindLine)
ON_COMMAND(CTopoFormView::kCmdNodeProperties, OnNodeProperties)
ON_COMMAND(CTopoFormView::kCmdDeleteNodes, OnDeleteNodes)
ON_COMMAND(CTopoFormView::kCmdOpenChildMap, OnOpenChildMap)
ON_COMMAND(CTopoFormView::kCmdSelectRelated, OnSelectRelated)
ON_COMMAND(CTopoFormView::kCmdChooseMap, OnChildMapConfig)
ON_COMMAND(CTopoFormView::kCmdChooseMapToo, OnChildMapConfig)
ON_COMMAND(CTopoFormView::kCmdAddDevices, OnAddDevices)
ON_COMMAND(CTopoFormView::kCmdAddDevicesToo, OnAddDevices)
ON_COMMAND(CTopoFormView::kCmdNewChildMap, OnNewChildMap)
ON_MESSAGE(CTopoFormView::kChildMapAddedMessage, OnChildMapCreated)
ON_COMMAND(CTopoFormView::kCmdAddStaticDevice, OnAddStaticDevice)
ON_COMMAND(CTopoFormView::kCmdAddContainer, OnAddContainer)
ON_COMMAND(CTopoFormView::kCmdDeleteContainer, OnDeleteContainer)
ON_COMMAND(CTopoFormView::kCmdContainerTake, OnContainerTakeSelection)
ON_COMMAND(CTopoFormView::kCmdContainerRelease, OnContainerReleaseAll)
ON_COMMAND(CTopoFormView::kCmdAddLogicLine, OnAddLogicLine)
ON_COMMAND(CTopoFormView::kCmdBoxFont, OnBoxFont)
ON_COMMAND(CTopoFormView::kCmdLineFont, OnLineFont)
ON_COMMAND(CTopoFormView::kCmdBackgroundColour, OnBackgroundColour)
ON_COMMAND(CTopoFormView::kCmdSelectDeviceImages, OnSelectDeviceImages)
ON_COMMAND(CTopoFormView::kCmdResetDeviceImages, OnResetDeviceImages)
ON_COMMAND(CTopoFormView::kCmdShowStyle1, OnSetShowStyle1)
ON_COMMAND(CTopoFormView::kCmdShowStyle2, OnSetShowStyle2)
ON_COMMAND(CTopoFormView::kCmdParentMap, OnGoToParentMap)
ON_COMMAND(CTopoFormView::kCmdSetLineWidth, OnSetLineWidth)
ON_COMMAND(CTopoFormView::kCmdSetSelectedLineWidth, OnSetSelectedLineWidth)
ON_COMMAND(CTopoFormView::kCmdSetSelectedLineWidthToo, OnSetSelectedLineWidth)
ON_COMMAND(CTopoFormView::kCmdViewLineWidthRule, OnViewLineWidthRule)
ON_COMMAND(CTopoFormView::kCmdViewLineWidthRuleToo, OnViewLineWidthRule)
ON_COMMAND(CTopoFormView::kCmdLineDashed, OnLineStyleDashed)
ON_COMMAND(CTopoFormView::kCmdLineSolid, OnLineStyleSolid)
ON_COMMAND(CTopoFormView::kCmdLineDotted, OnLineStyleDotted)
ON_COMMAND(CTopoFormView::kCmdReverseLine, OnReverseLine)
ON_COMMAND(CTopoFormView::kCmdReverseIncoming, OnReverseIncomingLines)
ON_COMMAND(CTopoFormView::kCmdReverseOutgoing, OnReverseOutgoingLines)
ON_COMMAND(CTopoFormView::kCmdDeleteLine, OnDeleteLine)
ON_COMMAND(CTopoFormView::kCmdLineWidthByTraffic, OnLineWidthByTraffic)
ON_COMMAND(CTopoFormView::kCmdLineWidthFixed, OnLineWidthFixed)
ON_COMMAND(CTopoFormView::kCmdToggleLineInfo, OnToggleLineInfo)
ON_COMMAND(CTopoFormView::kCmdFullScreen, OnFullScreen)
ON_COMMAND(CTopoFormView::kCmdFullScreenToo, OnFullScreen)
ON_COMMAND(CTopoFormView::kCmdLoadBackground, OnLoadBackground)
ON_COMMAND(CTopoFormView::kCmdLoadBackgroundToo, OnLoadBackground)
ON_COMMAND(CTopoFormView::kCmdClearBackground, OnClearBackground)
ON_COMMAND(CTopoFormView::kCmdClearBackgroundToo, OnClearBackground)
ON_COMMAND(CTopoFormView::kCmdToggleBackScale, OnToggleBackScale)
ON_COMMAND(CTopoFormView::kCmdToggleBackScaleToo, OnToggleBackScale)
ON_COMMAND(CTopoFormView::kCmdLabelName, OnLabelModeName)
ON_COMMAND(CTopoFormView::kCmdLabelNameToo, OnLabelModeName)
ON_COMMAND(CTopoFormView::kCmdLabelAddress, OnLabelModeAddress)
ON_COMMAND(CTopoFormView::kCmdLabelAddressToo, OnLabelModeAddress)
ON_COMMAND(CTopoFormView::kCmdLabelBoth, OnLabelModeBoth)
ON_COMMAND(CTopoFormView::kCmdLabelBothToo, OnLabelModeBoth)
ON_COMMAND(CTopoFormView::kCmdLabelType, OnLabelModeType)
ON_COMMAND(CTopoFormView::kCmdLabelTypeToo, OnLabelModeType)
ON_COMMAND(CTopoFormView::kCmdLabelNone, OnLabelModeNone)
ON_COMMAND(CTopoFormView::kCmdLabelNoneToo, OnLabelModeNone)
ON_COMMAND(CTopoFormView::kCmdLineDirection, OnToggleLineDirection)
ON_COMMAND(CTopoFormView::kCmdLineDirectionToo, OnToggleLineDirection)
ON_COMMAND(CTopoFormView::kCmdSave, OnSave)
ON_COMMAND(CTopoFormView::kCmdSaveToo, OnSave)
ON_COMMAND(CTopoFormView::kCmdExportPicture, OnExportPicture)
ON_COMMAND(CTopoFormView::kCmdExportPictureToo, OnExportPicture)
ON_COMMAND(CTopoFormView::kCmdZoomIn, OnZoomIn)
ON_COMMAND(CTopoFormView::kCmdZoomInToo, OnZoomIn)
ON_COMMAND(CTopoFormView::kCmdZoomOut, OnZoomOut)
ON_COMMAND(CTopoFormView::kCmdZoomOutToo, OnZoomOut)
ON_COMMAND(CTopoFormView::kCmdSpringLayout, OnSpringLayout)
ON_COMMAND(CTopoFormView::kCmdSpringLayoutToo, OnSpringLayout)
ON_COMMAND(CTopoFormView::kCmdLayeredLayout, OnLayeredLayout)
ON_COMMAND(CTopoFormView::kCmdLayeredLayoutToo, OnLayeredLayout)
ON_COMMAND(CTopoFormView::kCmdChartFont, OnChartFont)
ON_COMMAND(CTopoFormView::kCmdChartFontToo, OnChartFont)
ON_MESSAGE(CTopoFormView::kRestoreZoomMessage, OnRestoreZoom)
ON_MESSAGE(2177, OnIgnoredNotice)
ON_MESSAGE(2179, OnIgnoredNotice)
END_MESSAGE_MAP()

CTopoFormView::CTopoFormView() : m_preview(this) {}

CTopoFormView::~CTopoFormView() {
    if (m_pDevicePop) m_pDevicePop->Close();
    m_pDevicePop.reset();
    m_pLineFindDlg.reset();
    FreeChartLines();
    m_ipLines.RemoveAll();
    FreeHubList(m_hubs);
    m_pClickedNode = nullptr;
    m_nodes.clear();
    m_nodeKeys.clear();
}

std::unique_ptr<CHqCenterChildView> CTopoFormView::Make() {
    return std::make_unique<CTopoFormView>();
}

// ---- Creation and size -----------------------------------------------------------------------

int CTopoFormView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CHqCenterChildView::OnCreate(lpCreateStruct) == -1) return -1;
    CLSID clsid{};
    if (ClsidFromString(kFlowChartClassId, &clsid))
        m_chart.CreateControl(clsid, "FlowChart", WS_CHILD | WS_VISIBLE, CRect(0, 100, 0, 100),
                              this, kChartId);
    if (CHqBaseApp* app = CHqBaseApp::PeekInstance()) m_strServer = app->GetServerAddress();
    if (::IsWindow(m_chart.m_hWnd)) {
        m_chartDispatch = COleDispatchDriver(AfxGetControlDispatch(m_chart.m_hWnd));
        m_sink = std::make_shared<CChartEventSink>(
            [this](DISPID event, std::span<const COleVariant> args, COleVariant* result) {
                OnChartEvent(event, args, result);
            });
        AfxConnectControlSink(m_chart.m_hWnd, m_sink);
        const COleDispatchDriver& chart = m_chartDispatch;
        ChartPut(chart, 40, COleVariant(0));
        COleDispatchDriver behaviour = chart.Get(220);
        if (ChartLong(behaviour, 1) != 1) ChartCall(behaviour, 2, {COleVariant(1)});
        ChartPut(behaviour, 4, COleVariant::Bool(true));
        ChartPut(chart, 42, COleVariant(0));
        ChartCall(chart, 45, {});
        std::u16string face(kChartFontFace);
        FONTDESC desc{sizeof(FONTDESC),  face.data(), {},    kChartFontWeight,
                      kChartFontCharset, FALSE,       FALSE, FALSE};
        desc.cySize.int64 = kChartFontSize;
        std::shared_ptr<IDispatch> font;
        if (OleCreateFontIndirect(&desc, &font) == S_OK) ChartPut(chart, -512, COleVariant(font));
        ApplyChartDefaults();
    }
    LoadKeyDevices();
    m_bCreated = 1;
    return 0;
}

void CTopoFormView::ApplyChartDefaults() {
    const COleDispatchDriver& chart = m_chartDispatch;
    if (!chart.IsAttached()) return;
    // The settings are the view's own, not the operator's edits.
    const SelfEdit own(*this);
    ChartPut(chart, 40, COleVariant(0));
    ChartPut(chart, 222, COleVariant::Bool(true));
    ChartCall(chart.Get(220), 2, {COleVariant(1)});
    ChartPut(chart, 175, COleVariant(1));
    ChartPutIndexed(chart, 224, 1, COleVariant::Bool(false));
    ChartPut(chart, 7, COleVariant(1));
    ChartCall(chart, 46, {});
    ChartPut(chart, 30, COleVariant(100));
}

void CTopoFormView::OnSize(UINT nType, int cx, int cy) {
    CHqCenterChildView::OnSize(nType, cx, cy);
    if (!m_bCreated || !::IsWindow(m_chart.m_hWnd)) return;
    m_chart.SetWindowPos(nullptr, 0, kTitleHeight, cx, std::max(0, cy - kTitleHeight),
                         SWP_NOZORDER | SWP_SHOWWINDOW);
    UpdateDocExtents();
    if (InCompactFrame()) {
        const COleDispatchDriver rect = m_chartDispatch.Get(140);
        ChartCall(m_chartDispatch, 204,
                  {COleVariant(static_cast<int>(ChartLong(rect, 1))),
                   COleVariant(static_cast<int>(ChartLong(rect, 2))),
                   COleVariant(static_cast<int>(ChartLong(rect, 3))),
                   COleVariant(static_cast<int>(ChartLong(rect, 4)))});
    }
}

void CTopoFormView::UpdateDocExtents() {
    const COleDispatchDriver& chart = m_chartDispatch;
    if (!chart.IsAttached() || !::IsWindow(m_chart.m_hWnd)) return;
    const SelfEdit own(*this);
    CRect client;
    m_chart.GetClientRect(&client);
    const COleDispatchDriver view =
        ChartObject(chart, 111, {COleVariant(client.Width()), COleVariant(client.Height())});
    long width = ChartLong(view, 1);
    long height = ChartLong(view, 2);
    long right = 0;
    long bottom = 0;
    const long count = ChartCount(chart, 15);
    for (long i = 0; i < count; ++i) {
        const RECT bounds = ChartBounds(ChartItem(chart, 15, i), 26);
        right = std::max<long>(right, bounds.right);
        bottom = std::max<long>(bottom, bounds.bottom);
    }
    width = std::max(width, right + kExtentMargin);
    height = std::max(height, bottom + kExtentMargin);
    if (m_pTopoly == nullptr || m_pTopoly->m_bBackScaleByBox == 0)
        ChartCall(chart, 47,
                  {COleVariant(0), COleVariant(0), COleVariant(static_cast<int>(width)),
                   COleVariant(static_cast<int>(height))});
}

bool CTopoFormView::InCompactFrame() const {
    return dynamic_cast<HqMiniCenterView*>(GetParent()) != nullptr;
}

// ---- Showing a map ---------------------------------------------------------------------------

CTopoTree* CTopoFormView::TopoTree() const {
    if (m_topoTree) return m_topoTree();
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? GetDocumentTopoTree(app->GetDataDocument()) : nullptr;
}

unsigned CTopoFormView::Ask(const std::string& text, int type) const {
    return m_ask ? m_ask(text, type) : ShowNoticeBox(text, "", type);
}

std::string CTopoFormView::SaveQuestion() const {
    return FormatWithLabel(GetDataHost().LoadText(kTextSaveQuestion), m_pTopoly->m_strLabel);
}

bool CTopoFormView::AnswerSaves(unsigned answer, unsigned affirmative) {
    return answer == affirmative || answer == kAnswerNoBox;
}

void CTopoFormView::ShowTopology(CTopoly* map) {
    if (m_ipLines.m_lines.empty()) {
        CKeyHandleLease lease;
        if (AcquireKeyHandle(&lease, "NNM", m_strServer) == 1) {
            CServerMapKeys keys(lease.Key());
            LoadIpLines(m_ipLines, keys, kLineKey);
        }
    }
    if (map == nullptr) return;
    SetTitleText(map->m_strLabel.c_str());
    if (m_bModified && m_pTopoly != nullptr) {
        if (AnswerSaves(Ask(SaveQuestion(), 4), kAnswerYes)) SaveTopology();
        m_bModified = 0;
    }
    m_pTopoly = map;
    SetWindowText(map->m_strLabel.c_str());
    if (!map->m_bLoaded) {
        CTopoTree* node = CTopoTree::FindNode(TopoTree(), map->m_strId);
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        CKeyHandleLease lease;
        if (node != nullptr && app != nullptr &&
            AcquireKeyHandle(&lease, "NNM", m_strServer) == 1) {
            CServerMapKeys keys(lease.Key());
            CTopoTree::LoadWithCache(keys, node, app->GetDataDocument());
        }
    }
    {
        CKeyHandleLease lease;
        m_lineWidthRule.m_nKind = LineWidthRule::kNone;
        if (AcquireKeyHandle(&lease, "NNM", m_strServer) == 1) {
            CServerMapKeys keys(lease.Key());
            m_lineWidthRule.Load(keys, map->m_strId);
        }
    }
    FreeNodes();
    FreeChartLines();
    RemoveAllBoxes();
    // The boxes are gone, and with them every child map placed: the next load places them again.
    m_subTopoKeys.clear();
    ShowPreview();
    LoadChart();
    StartRefreshTimer();
    if (InCompactFrame()) return;
    FireChartMenuEvent();
}

void CTopoFormView::FireChartMenuEvent() {
    ToolBarData data;
    data.sourceCode = kToolSetCode;
    data.barKey = kChartBar;
    FireViewEvent(&data, kViewEventToolBar, m_hWnd, kToolBarSender);
}

void CTopoFormView::StartRefreshTimer() {
    if (!::IsWindow(m_hWnd)) return;
    if (m_nTimerId != 0) KillTimer(m_nTimerId);
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    const int seconds = app != nullptr ? app->m_nRefreshInterval : 120;
    m_nTimerId = SetTimer(kRefreshTimerId, static_cast<UINT>(std::max(1, seconds)) * 1000);
}

void CTopoFormView::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kRefreshTimerId) {
        CHqCenterChildView::OnTimer(nIDEvent);
        return;
    }
    // The timer runs while the page is hidden too; its ticks then do nothing.
    RefreshTick();
}

int CTopoFormView::AskSaveChanges() {
    if (m_bModified && m_pTopoly != nullptr) {
        if (AnswerSaves(Ask(SaveQuestion(), 1), kAnswerOk)) SaveTopology();
    }
    m_bModified = 0;
    return 1;
}

void CTopoFormView::ShowPreview() {
    if (!::IsWindow(m_hWnd)) return;
    if (::IsWindow(m_preview.m_hWnd)) {
        if (!m_preview.IsWindowVisible()) m_preview.ShowWindow(SW_SHOW);
        return;
    }
    if (!m_preview.Create(CPreviewDlg::kTemplate, this)) return;
    CRect rect;
    m_preview.GetWindowRect(&rect);
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    m_preview.SetWindowPos(nullptr, screenWidth - kPreviewRightInset - rect.Width(),
                           screenHeight - kPreviewBottomInset - rect.Height(), 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER);
    m_preview.ShowWindow(SW_SHOW);
    if (::IsWindow(m_chart.m_hWnd)) m_preview.Attach(m_chart.m_hWnd);
}

void CTopoFormView::HideOnClose() {
    AskSaveChanges();
    ShowWindow(SW_HIDE);
    if (::IsWindow(m_preview.m_hWnd)) m_preview.ShowWindow(SW_HIDE);
}

void CTopoFormView::OnShowWindow(BOOL bShow, UINT nStatus) {
    CHqCenterChildView::OnShowWindow(bShow, nStatus);
    if (m_pTopoly == nullptr) return;
    if (!bShow) {
        const HWND tree = GetViewWindow(kViewTreeCode);
        if (tree != nullptr && ::IsWindow(tree))
            ::SendMessage(tree, kPageHiddenMessage, reinterpret_cast<WPARAM>(m_pTopoly), 1);
    } else if (!InCompactFrame()) {
        FireChartMenuEvent();
    }
}

void CTopoFormView::OnDestroy() {
    AskSaveChanges();
    if (m_nTimerId != 0) KillTimer(m_nTimerId);
    m_nTimerId = 0;
    if (::IsWindow(m_chart.m_hWnd)) AfxConnectControlSink(m_chart.m_hWnd, nullptr);
    // The link list goes with the view: it shows the view's lines.
    m_pLineFindDlg.reset();
    CHqCenterChildView::OnDestroy();
    if (::IsWindow(m_preview.m_hWnd)) m_preview.DestroyWindow();
}

LRESULT CTopoFormView::OnDiscoveryFinished(WPARAM, LPARAM) {
    m_ipLines.RemoveAll();
    if (IsWindowVisible() && m_pTopoly != nullptr) ShowTopology(m_pTopoly);
    return 1;
}

LRESULT CTopoFormView::OnIgnoredNotice(WPARAM, LPARAM) { return 0; }

// ---- CUnsavedTopology ------------------------------------------------------------------------

bool CTopoFormView::HasUnsavedChanges() const { return m_bModified != 0 && m_pTopoly != nullptr; }

bool CTopoFormView::GetCurrentTopology(std::string& name) const {
    if (m_pTopoly == nullptr) return false;
    name = m_pTopoly->m_strLabel;
    return true;
}

void CTopoFormView::FreeChartLines() {
    FreeTopoLineList(m_chartLines);
    FreeTopoLineList(m_mapLineObjects);
}
