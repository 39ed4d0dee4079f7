// The logic map editor page: creation of the chart, sizing and the document extent, showing a
// map, the save question, hiding, the chart menu's items and the tool bar, the deleted and
// changed object notifications, and the message table.
#include "console/mapeditors/logic_form_view.h"

#include <algorithm>
#include <optional>

#include "console/controls/device_pop_wnd.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/frame/command_bar_registry.h"
#include "console/mapeditors/chart_event_sink.h"
#include "console/mapeditors/logic_topo_line.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/logic_dev_obj.h"
#include "console/maps/logic_map.h"
#include "console/maps/logic_map_tree.h"
#include "console/maps/map_font.h"
#include "console/maps/quota_value_text.h"
#include "console/maps/server_map_keys.h"
#include "console/maps/sub_tree_map_keys.h"
#include "console/pages/view/hq_mini_center_view.h"
#include "platform/control_factory.h"
#include "skin/controls/ds_menu_item.h"

namespace {

constexpr char kLogicChartClassId[] = "{F025BF4E-4081-4C02-86E6-6602AEE846F6}";
// The control sits below the page's title.
constexpr int kChartLeft = 1;
constexpr int kChartTop = 30;

}  // namespace

IMPLEMENT_DYNAMIC(CLogicFormView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(CLogicFormView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_TIMER()
ON_MESSAGE(CLogicFormView::kObjectDeletedMessage, OnObjectDeleted)
ON_MESSAGE(CLogicFormView::kObjectChangedMessage, OnObjectChanged)
ON_MESSAGE(CLogicFormView::kRefreshDoneMessage, OnRefreshDone)
ON_MESSAGE(CLogicFormView::kLineRefreshedMessage, OnLineRefreshed)
ON_MESSAGE(CLogicFormView::kQuotaRefreshedMessage, OnQuotaRefreshed)
ON_MESSAGE(CLogicFormView::kSubMapRefreshedMessage, OnSubMapRefreshed)
ON_MESSAGE(CLogicFormView::kQuotaAddedMessage, OnQuotaAdded)
ON_MESSAGE(CLogicFormView::kFindTextMessage, OnFindNext)
ON_MESSAGE(CLogicFormView::kMapCreatedMessage, OnMapCreated)
ON_MESSAGE(CLogicFormView::kRestoreZoomMessage, OnRestoreZoom)
END_MESSAGE_MAP()

CLogicFormView::CLogicFormView() = default;

// A page whose window was never created gets no OnDestroy, so the popup is closed here as well.
// The pointer is tested first because it may never have been made.
CLogicFormView::~CLogicFormView() {
    if (m_devicePopup) m_devicePopup->Close();
    m_devicePopup.reset();
    ClearCopyLists();
    ClearNodeAndLineMaps();
}

// Ownership passes to the caller, who sees the page only through its base type.
std::unique_ptr<CHqCenterChildView> CLogicFormView::Make() {
    return std::make_unique<CLogicFormView>();
}

// ---- Creation and size -----------------------------------------------------------------------

int CLogicFormView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    // Returning -1 makes the window creation fail, so a base class failure is handed on unchanged.
    if (CHqCenterChildView::OnCreate(lpCreateStruct) == -1) return -1;
    CLSID clsid{};
    // If the class id can't be read, no control is created and the page carries on without a
    // chart. The control starts with an empty rectangle and gets its real place in OnSize.
    if (ClsidFromString(kLogicChartClassId, &clsid))
        m_chart.CreateControl(clsid, "FlowChart", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this,
                              kChartId);
    // Each key handle this page leases is asked for with this address. Without an application
    // object it keeps its initial value.
    if (CHqBaseApp* app = CHqBaseApp::PeekInstance()) m_serverAddress = app->GetServerAddress();
    if (::IsWindow(m_chart.m_hWnd)) {
        m_chartDispatch = COleDispatchDriver(AfxGetControlDispatch(m_chart.m_hWnd));
        // The sink's callback holds a bare pointer to this page, so it must be disconnected before
        // the page goes; OnDestroy does that by connecting a null sink.
        m_sink = std::make_shared<CChartEventSink>(
            [this](DISPID event, std::span<const COleVariant> args, COleVariant* result) {
                OnChartEvent(event, args, result);
            });
        AfxConnectControlSink(m_chart.m_hWnd, m_sink);
        const COleDispatchDriver& chart = m_chartDispatch;
        ChartPut(chart, 40, COleVariant(0));
        const COleDispatchDriver behaviour = chart.Get(220);
        // The method is called only when the property doesn't read 1 yet.
        if (ChartLong(behaviour, 1) != 1) ChartCall(behaviour, 2, {COleVariant(1)});
        ChartPut(behaviour, 4, COleVariant::Bool(true));
        ChartPut(chart, 42, COleVariant(0));
        ChartCall(chart, 45, {});
        ChartPutFont(chart, CMapFont::Tahoma());
        ApplyChartBehaviour();
    }
    // Set last, because a size message arriving while the control is still being set up must find
    // it 0: OnSize then leaves the chart alone.
    m_created = 1;
    return 0;
}

// Runs at creation and again at the end of every LoadCurrentChart, so the page's settings hold
// whatever a loaded chart file left in the control.
void CLogicFormView::ApplyChartBehaviour() {
    const COleDispatchDriver& chart = m_chartDispatch;
    if (!chart.IsAttached()) return;
    ChartPut(chart, 40, COleVariant(0));
    ChartPut(chart, 34, COleVariant::Bool(true));
    ChartCall(chart.Get(220), 2, {COleVariant(1)});
    ChartPut(chart, 222, COleVariant::Bool(true));
    ChartPut(chart, 175, COleVariant(1));
    ChartPutIndexed(chart, 224, 1, COleVariant::Bool(false));
    ChartPut(chart, 7, COleVariant(1));
    ChartCall(chart, 46, {});
}

void CLogicFormView::OnSize(UINT nType, int cx, int cy) {
    CHqCenterChildView::OnSize(nType, cx, cy);
    if (!m_created || !::IsWindow(m_chart.m_hWnd)) return;
    // A page of 800 by 600 gives a chart of 798 by 569: one unit left, right and below, 30 above.
    // The maximum with 0 keeps a very small page from producing a negative size.
    m_chart.SetWindowPos(nullptr, kChartLeft, kChartTop, std::max(0, cx - 2 * kChartLeft),
                         std::max(0, cy - kChartTop - kChartLeft), SWP_NOZORDER | SWP_SHOWWINDOW);
    // The window size is one of the facts behind the extent, so it is worked out again after each
    // resize.
    UpdateChartExtent();
    if (InCompactFrame()) ChartCall(m_chartDispatch, 170, {});
}

void CLogicFormView::UpdateChartExtent() {
    const COleDispatchDriver& chart = m_chartDispatch;
    if (!chart.IsAttached()) return;
    const auto toDoc = [&chart](long width, long height) {
        const COleDispatchDriver size = ChartObject(
            chart, 111,
            {COleVariant(static_cast<int>(width)), COleVariant(static_cast<int>(height))});
        return std::pair<long, long>(ChartLong(size, 1), ChartLong(size, 2));
    };
    CRect window;
    GetWindowRect(&window);
    LogicExtentFacts facts;
    facts.hasRecord = m_pTopoFile != nullptr;
    std::tie(facts.windowWidth, facts.windowHeight) = toDoc(window.Width(), window.Height());
    if (m_pTopoFile != nullptr) {
        facts.recordWidth = m_pTopoFile->m_nWidth;
        facts.backScaleByBox = m_pTopoFile->m_nBackScaleByBox != 0;
        // Only the facts the rule will read are gathered: a record with a width needs its
        // converted size, one without needs the outermost box edges. The box walk is therefore
        // skipped for charts that have a size.
        if (facts.recordWidth != 0) {
            std::tie(facts.recordDocWidth, facts.recordDocHeight) =
                toDoc(m_pTopoFile->m_nWidth, m_pTopoFile->m_nHeight);
        } else {
            for (long i = ChartCount(chart, 15) - 1; i >= 0; --i) {
                const RECT bounds = ChartBounds(ChartItem(chart, 15, i), 26);
                facts.boxesRight = std::max<long>(facts.boxesRight, bounds.right);
                facts.boxesBottom = std::max<long>(facts.boxesBottom, bounds.bottom);
            }
        }
    }
    const std::optional<RECT> extent = LogicChartExtent(facts);
    // No value means the present extent stands, so the control isn't called at all.
    if (!extent) return;
    ChartCall(
        chart, 47,
        {COleVariant(static_cast<int>(extent->left)), COleVariant(static_cast<int>(extent->top)),
         COleVariant(static_cast<int>(extent->right)),
         COleVariant(static_cast<int>(extent->bottom))});
}

bool CLogicFormView::InCompactFrame() const {
    // A page without a parent gives a null cast and so counts as not compact.
    return dynamic_cast<HqMiniCenterView*>(GetParent()) != nullptr;
}

// ---- Showing a map ---------------------------------------------------------------------------

unsigned CLogicFormView::Ask(const std::string& text, int type) const {
    // A function set in m_ask answers in place of the notice box, and its result is used in the
    // same way.
    return m_ask ? m_ask(text, type) : ShowNoticeBox(text, "", type);
}

// m_logicTree, when set, replaces the global tree. The result is null when there is no tree.
CLogicTopoTree* CLogicFormView::LogicTree() const {
    if (m_logicTree) return m_logicTree();
    LogicMapTree* tree = GetLogicMapTree();
    return tree != nullptr ? &tree->root : nullptr;
}

// Goes through four stages: save what was shown, read the map from the server if needed, find or
// make its current chart record, then load the chart. A null map changes nothing, so the page
// keeps the one it has.
void CLogicFormView::ShowLogicMap(CLogicMap* map) {
    if (map == nullptr) return;
    // The question names the map it saves: the one shown so far.
    PromptSaveIfModified();
    m_mapName = map->m_strLabel;
    m_pMap = map;
    const bool chartRead = map->m_charts.count(map->m_nCurrentChart) != 0;
    // Each of the three is built on the one before it, so they must be released in the opposite
    // order. The declaration order gives the same sequence when the function is left early.
    std::optional<CKeyHandleLease> lease;
    std::optional<CServerMapKeys> server;
    std::optional<CSubTreeMapKeys> keys;
    const auto leaseKeys = [&] {
        keys.reset();
        server.reset();
        lease.reset();
        lease.emplace();
        // A failed lease leaves keys empty. The later steps test for that, so the map is still
        // shown with what is already in memory.
        if (AcquireKeyHandle(&*lease, "ZQSE", m_serverAddress) != 1) return;
        server.emplace(lease->Key());
        keys.emplace(*server, "ZQSE");
    };
    // A map already read, whose current chart record is in memory, needs no handle here.
    if (map->m_bStale || !chartRead) leaseKeys();
    // A map known only by its label is read afresh. Its records (lines, quotas, pictures,
    // static devices, chart records) come in one request where the server gives the sub-tree of
    // "<map>.prop", else key by key. An image cut off or never sent may have closed the
    // handle's connection: the key-by-key read then takes a handle afresh (the pool re-opens a
    // closed one at its next lease).
    if (map->m_bStale && keys && !keys->Fetch(map->m_strId + ".prop")) leaseKeys();
    if (map->m_bStale && keys) {
        // Its lists start empty.
        map->m_quotas.clear();
        map->m_lines.clear();
        map->m_staticDevs.clear();
        map->m_devImgs.clear();
        map->m_monitorIds.clear();
        map->m_charts.clear();
        // The stale mark goes only after a successful load, so a failed read is tried again the
        // next time the map is shown.
        if (map->Load(*keys, map->m_strId, false) == 1) map->m_bStale = 0;
    }
    // Looked up after the load, because the load path empties m_charts and fills it anew.
    // m_pTopoFile only points at the record; the map owns it.
    auto found = map->m_charts.find(map->m_nCurrentChart);
    m_pTopoFile = found != map->m_charts.end() ? found->second.get() : nullptr;
    if (m_pTopoFile == nullptr) {
        SetTitleText(map->m_strLabel.c_str());
        auto record = std::make_unique<CTopoFile>();
        record->m_nId = map->m_nCurrentChart;
        // For a map with id "Logic5" and chart 1 the key is "Logic5.prop.TopoFile.1".
        // SaveCurrentMap builds its key in the same form.
        record->m_strKey = map->m_strId + ".prop.TopoFile." + std::to_string(record->m_nId);
        if (keys) CLogicMap::LoadSettings(*keys, *record, record->m_strKey);
        // A record that could not be read keeps the number and key it was made with.
        record->m_nId = map->m_nCurrentChart;
        // The plain pointer is taken before the move. Moving the unique_ptr leaves the record at
        // its address, so the pointer stays valid.
        m_pTopoFile = record.get();
        map->m_charts[map->m_nCurrentChart] = std::move(record);
    }
    // The handle goes back to the pool before the chart is loaded (which leases its own).
    keys.reset();
    server.reset();
    lease.reset();
    // A pass begun on the chart shown so far is of no use to the new one.
    ++m_refreshPass;
    // The old nodes and lines must go before the new chart is bound, since both maps are keyed by
    // tags and another chart can use the same tags.
    ClearNodeAndLineMaps();
    ClearChartBoxes();
    LoadCurrentChart();
    ShowLogicToolBar();
    UpdateLogicMenu(kChartMenu);
}

void CLogicFormView::StartRefreshTimer() {
    if (!::IsWindow(m_hWnd)) return;
    // A running timer is stopped first, so the full interval starts again with the map now shown.
    if (m_timerOn) KillTimer(kRefreshTimerId);
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    const int seconds = app != nullptr ? app->m_nRefreshInterval : 120;
    // The interval is in seconds: 120 becomes 120000 milliseconds. An interval of 0 or below is
    // raised to one second, so the timer can't run without a pause.
    SetTimer(kRefreshTimerId, static_cast<UINT>(std::max(1, seconds)) * 1000);
    m_timerOn = 1;
}

// Returns 1 whatever the answer, so it can't hold the caller back from switching maps or hiding.
// The question uses m_mapName, which ShowLogicMap replaces only after this call.
int CLogicFormView::PromptSaveIfModified() {
    if (m_modified && m_pMap != nullptr) {
        const std::string text =
            FillLogicText(GetDataHost().LoadText(kTextSaveQuestion), {m_mapName});
        if (Ask(text, kAskOkCancel) == kAnswerOk) SaveCurrentMap();
    }
    m_modified = 0;
    return 1;
}

// The window is hidden, not destroyed, so the page keeps its map and chart for the next time it is
// shown.
void CLogicFormView::HideOnClose() {
    PromptSaveIfModified();
    ShowWindow(SW_HIDE);
}

void CLogicFormView::OnDestroy() {
    StopRefreshWorker();
    if (m_timerOn) KillTimer(kRefreshTimerId);
    m_timerOn = 0;
    // Cuts the link from the control back to this page while the control's window still exists.
    if (::IsWindow(m_chart.m_hWnd)) AfxConnectControlSink(m_chart.m_hWnd, nullptr);
    if (m_devicePopup) m_devicePopup->Close();
    CHqCenterChildView::OnDestroy();
}

// ---- The command bar -------------------------------------------------------------------------

void CLogicFormView::UpdateLogicMenu(const std::string& key) {
    // Another key leaves the items alone and only repaints the bars below.
    DSMenuItem* bar = key == kChartMenu ? FindCommandBar(kChartMenu) : nullptr;
    if (bar != nullptr && m_pTopoFile != nullptr) {
        LogicMenuFacts facts;
        facts.showStyle = m_pTopoFile->m_nShowStyle;
        facts.backScaleByBox = m_pTopoFile->m_nBackScaleByBox != 0;
        facts.showLineOrg = m_pTopoFile->m_nShowLineOrg != 0;
        facts.showLineType = m_pTopoFile->m_nShowLineType;
        facts.fullScreen = m_fullScreen != 0;
        CDataHost& host = GetDataHost();
        for (const LogicMenuChange& change : LogicMenuChanges(facts)) {
            // Parent 0 looks the command up on the bar itself. A parent or command that isn't on
            // the bar gives null, and the change is skipped.
            DSMenuItem* parent = change.parent != 0 ? FindDSMenuSubItem(bar, change.parent) : bar;
            DSMenuItem* item =
                parent != nullptr ? FindDSMenuSubItem(parent, change.command) : nullptr;
            if (item == nullptr) continue;
            item->nState = change.state;
            // The state has already been set at this point, so an entry without a caption still
            // shows or hides its item.
            if (change.captionText == 0) continue;
            const std::string caption = host.LoadText(change.captionText);
            skin::CopyWholeCharacters(item->szCaption, sizeof item->szCaption, caption.c_str());
            skin::CopyWholeCharacters(item->szTip, sizeof item->szTip, caption.c_str());
        }
    }
    const HWND bars = GetViewWindow(kCommandBarsView);
    if (bars != nullptr && ::IsWindow(bars) && ::IsWindowVisible(bars))
        ::InvalidateRect(bars, nullptr, TRUE);
}

void CLogicFormView::ShowLogicToolBar() {
    if (InCompactFrame()) return;
    const HWND bars = GetViewWindow(kCommandBarsView);
    if (bars == nullptr || !::IsWindow(bars) || !::IsWindowVisible(bars)) return;
    ToolBarData data;
    data.sourceCode = kToolSetCode;
    data.barKey = kChartMenu;
    // The data lives on this stack frame, so receivers must be finished with it when the call
    // returns.
    FireViewEvent(&data, kViewEventToolBar, m_hWnd, kToolBarSender);
}

// ---- Notifications ---------------------------------------------------------------------------

LRESULT CLogicFormView::OnObjectDeleted(WPARAM, LPARAM lParam) {
    const char* text = reinterpret_cast<const char*>(lParam);
    if (m_pMap == nullptr || text == nullptr) return 1;
    const std::string id(text);
    // The shown map itself is gone. Unsaved changes are dropped without a question, and the page
    // lets go of the map and its record so that later calls find null and return early.
    if (id == m_pMap->m_strId) {
        ++m_refreshPass;
        ClearNodeAndLineMaps();
        ClearChartBoxes();
        m_pTopoFile = nullptr;
        m_pMap = nullptr;
        m_modified = 0;
        return 1;
    }
    for (auto it = m_nodes.begin(); it != m_nodes.end(); ++it) {
        if (it->second->GetKey() != id) continue;
        // The box is looked up by the node's tag and deleted from the chart first, while the node
        // still supplies that tag.
        const COleDispatchDriver box = ChartObject(m_chartDispatch, 24, {COleVariant(it->first)});
        if (box.IsAttached()) ChartCall(m_chartDispatch, 58, {COleVariant(box.m_lpDispatch)});
        // Lines ending at the node lose it before it goes.
        for (auto& [tag, line] : m_lines) {
            if (line->m_pSource == it->second.get()) line->m_pSource = nullptr;
            if (line->m_pDestination == it->second.get()) line->m_pDestination = nullptr;
        }
        // The erase destroys the node and makes the iterator invalid, so the loop must end right
        // here.
        m_nodes.erase(it);
        break;
    }
    return 1;
}

LRESULT CLogicFormView::OnObjectChanged(WPARAM, LPARAM lParam) {
    auto* node = reinterpret_cast<TreeData*>(lParam);
    // A hidden page ignores the notice, as does one without a chart record.
    if (node == nullptr || !IsWindowVisible() || m_pTopoFile == nullptr) return 0;
    const std::string id = node->GetId().GetString();
    if (node->m_nType == TreeData::kKindDevice) {
        if (CLogicDevObj* device = FindNodeByLabel(id))
            device->Refresh(m_pTopoFile->m_nShowDeviceType, m_chartDispatch, m_pMap);
    } else if (node->m_nType == TreeData::kKindMonitor) {
        // The loop runs through all nodes without stopping at a match, because several quota boxes
        // can belong to the same monitor.
        for (auto& [tag, quota] : m_nodes) {
            if (quota->m_pQuota == nullptr || quota->m_pQuota->m_strMonitorId != id) continue;
            // The value text is worked out before the quota is bound to its box again, so the
            // binding finds the new text.
            FormatQuotaValueText(*quota->m_pQuota);
            quota->BindQuota(quota->m_pQuota, m_chartDispatch);
        }
    }
    return 0;
}
