#include "console/pages/node/hq_device_detail_view.h"

#include <chrono>

#include "console/common/app_nodes.h"
#include "console/common/interval_text.h"
#include "console/core/app_data_lock.h"
#include "console/core/entity_icon_key.h"
#include "console/core/hq_base_app.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/frame/custom_menu.h"
#include "console/pages/node/device_detail_bar_states.h"
#include "console/pages/node/node_page_context.h"
#include "console/pages/node/node_rights.h"
#include "datalane/datalane.h"
#include "foundation/values/variable_data.h"
#include "platform/dc.h"
#include "platform/list_view.h"
#include "skin/render/ds_buffer_dc.h"

IMPLEMENT_DYNAMIC(CHqDeviceDetailView, CWnd)

BEGIN_MESSAGE_MAP(CHqDeviceDetailView, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_TIMER()
ON_MESSAGE(CHqDeviceDetailView::kShowDeviceMessage, OnShowDevice)
ON_MESSAGE(CHqDeviceDetailView::kHideMessage, OnHide)
ON_MESSAGE(CHqDeviceDetailView::kStateChangedMessage, OnNodeStateChanged)
ON_MESSAGE(CHqDeviceDetailView::kRefreshRowsMessage, OnRefreshRows)
ON_MESSAGE(CHqDeviceDetailView::kNodeAddedMessage, OnNodeAdded)
ON_MESSAGE(CHqDeviceDetailView::kNodeRemovedMessage, OnNodeRemoved)
ON_MESSAGE(CHqDeviceDetailView::kNodeChangedMessage, OnNodeChanged)
ON_MESSAGE(CHqDeviceDetailView::kMonitorFetchedMessage, OnMonitorFetched)
ON_MESSAGE(CHqDeviceDetailView::kTemplatesLoadedMessage, OnTemplatesLoaded)
ON_NOTIFY(NM_CLICK, CHqDeviceDetailView::kListId, OnListClick)
ON_NOTIFY(NM_DBLCLK, CHqDeviceDetailView::kListId, OnListDblClk)
ON_NOTIFY(NM_RCLICK, CHqDeviceDetailView::kListId, OnListRClick)
END_MESSAGE_MAP()

namespace {

constexpr std::uint32_t kDetailPageBack = 0xFFFFFFFF;
// How long the template-wait thread waits between looks at its stop flag.
constexpr std::chrono::milliseconds kTemplateWaitStep{100};

CHqDataDocoment* DetailDocument() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? &app->GetDataDocument() : nullptr;
}

bool ChildrenLoaded(const TreeData& node) {
    return node.m_nFillState.load() == 2 || node.m_bLoaded.load() != 0;
}

bool IsUpdateTimeSet(const vorn::TimeFace& time) {
    return time != vorn::TimeFace(1990, 1, 1, 1, 1, 1);
}

}  // namespace

CHqDeviceDetailView::CHqDeviceDetailView() = default;

CHqDeviceDetailView::~CHqDeviceDetailView() {
    StopWorkers();
    if (m_hWnd != nullptr) DestroyWindow();
}

TreeData* CHqDeviceDetailView::GetLastLoadedDevice() const {
    std::lock_guard<std::mutex> lock(m_lastDeviceLock);
    return m_pLastDevice;
}

// ---- Creation, layout, painting -----------------------------------------------------------

int CHqDeviceDetailView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
    CDataHost& host = GetDataHost();
    if (!m_bottom.CreateEx(0, nullptr, host.LoadText(kBottomPaneTitle).c_str(),
                           WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, m_hWnd,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(kBottomPaneId))))
        return -1;
    RegisterViewWindow(kBottomPaneCode, m_bottom.m_hWnd);
    m_list.Create(WS_CHILD | WS_VISIBLE | kListStyle, CRect(0, 0, 0, 0), this, kListId);
    m_list.InsertColumn(kStateColumn, host.LoadText(kStateHeader).c_str(), LVCFMT_CENTER, 50);
    m_list.InsertColumn(kNameColumn, host.LoadText(kNameHeader).c_str(), LVCFMT_LEFT, 200);
    m_list.InsertColumn(kIntervalColumn, host.LoadText(kIntervalHeader).c_str(), LVCFMT_CENTER, 75);
    m_list.InsertColumn(kTypeColumn, host.LoadText(kTypeHeader).c_str(), LVCFMT_LEFT, 200);
    m_list.InsertColumn(kUpdateColumn, host.LoadText(kUpdateHeader).c_str(), LVCFMT_LEFT, 150);
    for (int column = kStateColumn; column <= kUpdateColumn; ++column)
        m_list.EnableColumnSort(column);
    m_splitter.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kSplitterId);
    return 0;
}

void CHqDeviceDetailView::OnDestroy() {
    StopWorkers();
    if (m_bTimer) KillTimer(kRefreshTimer);
    m_bTimer = false;
    if (GetViewWindow(kBottomPaneCode) == m_bottom.m_hWnd)
        RegisterViewWindow(kBottomPaneCode, nullptr);
    CWnd::OnDestroy();
}

void CHqDeviceDetailView::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    LayoutPanes();
}

void CHqDeviceDetailView::LayoutPanes() {
    if (m_list.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    const int listHeight = 6 * client.Height() / 10;
    m_list.MoveWindow(0, 0, client.Width(), listHeight);
    m_splitter.MoveWindow(0, listHeight, client.Width(), 3);
    m_bottom.MoveWindow(0, listHeight + 3, client.Width(),
                        std::max(0, client.Height() - listHeight - 3));
}

void CHqDeviceDetailView::OnPaint() {
    m_buffer.PaintWindow(m_hWnd, [](CDSBufferDC& buffer, int width, int height) {
        buffer.FillRect(RECT{0, 0, width, height}, kDetailPageBack);
    });
}

BOOL CHqDeviceDetailView::OnEraseBkgnd(CDC*) { return TRUE; }

// ---- Rows ---------------------------------------------------------------------------------

bool CHqDeviceDetailView::TemplatesPending() const {
    CHqDataDocoment* document = DetailDocument();
    return document != nullptr && document->IsTemplateLoadRunning();
}

void CHqDeviceDetailView::WriteTypeCell(int row, TreeData* node, bool templatesPending) {
    CCommObj* object = FindNodeObject(node);
    if (object == nullptr) return;
    CDataHost& host = GetDataHost();
    const std::string text =
        templatesPending
            ? host.LoadText(kPendingText)
            : std::string(
                  object->GetPluginLabel(host.GetPluginLabelCache(), host.GetLocalTreeFile())
                      .GetString());
    m_list.SetItemText(row, kTypeColumn, text.c_str());
    m_list.SetCellSortValue(row, kTypeColumn, vorn::VariableData(text.c_str()));
}

int CHqDeviceDetailView::AppendMonitorRow(TreeData* node, bool templatesPending) {
    if (FindNodeObject(node) == nullptr) return -1;
    const int row = m_list.InsertItem(m_list.GetItemCount(), "");
    m_list.SetItemData(row, reinterpret_cast<LPARAM>(node));
    UpdateMonitorRow(node, row);
    WriteTypeCell(row, node, templatesPending);
    return row;
}

int CHqDeviceDetailView::RowOfNode(TreeData* node) {
    // The fetch thread reports the monitors in the order their rows were made: the row after the
    // one found last is looked at before the list is searched.
    const int next = m_nLastFoundRow + 1;
    if (next >= 0 && next < m_list.GetItemCount() &&
        m_list.GetItemData(next) == reinterpret_cast<LPARAM>(node))
        return m_nLastFoundRow = next;
    m_nLastFoundRow = m_list.FindItemByData(reinterpret_cast<LPARAM>(node));
    return m_nLastFoundRow;
}

void CHqDeviceDetailView::UpdateMonitorRow(TreeData* node, int row) {
    if (row < 0) row = RowOfNode(node);
    if (row < 0 || node == nullptr) return;
    CCommObj* object = FindNodeObject(node);
    if (object == nullptr) return;
    CHqDataDocoment& document = *DetailDocument();
    CDataHost& host = GetDataHost();
    const CString icon =
        GetEntityIconKey(document, host.GetServerAddress(), node, false, false, false);
    m_list.MarkCell(row, kStateColumn, TRUE);
    m_list.SetCellString(row, kStateColumn, icon.GetString());
    m_list.SetCellSortValue(row, kStateColumn, vorn::VariableData(node->m_nState.load()));
    const CString name = node->GetName();
    m_list.SetItemText(row, kNameColumn, name.GetString());
    m_list.SetCellSortValue(row, kNameColumn, vorn::VariableData(name.GetString()));
    const int seconds = object->GetFrequencySeconds();
    m_list.SetItemText(row, kIntervalColumn, FormatIntervalText(seconds).c_str());
    m_list.SetCellSortValue(row, kIntervalColumn, vorn::VariableData(seconds));
    const vorn::TimeFace updated = object->PartsView().m_lastCheck;
    const std::string when =
        IsUpdateTimeSet(updated) ? updated.FormatPattern(host.LoadText(kTimePattern)) : "";
    m_list.SetItemText(row, kUpdateColumn, when.c_str());
    vorn::VariableData sortTime;
    sortTime.SetTimeFace(updated);
    m_list.SetCellSortValue(row, kUpdateColumn, sortTime);
    // Repainted with the next paint: a load of many rows, or the fetch thread's report of each
    // monitor, paints the list once rather than once a row.
    m_list.Invalidate();
}

void CHqDeviceDetailView::LoadMonitorRows() {
    CHqDataDocoment* document = DetailDocument();
    TreeData* device = document != nullptr ? CurrentNode() : nullptr;
    if (device == nullptr) return;
    const bool pending = TemplatesPending();
    if (pending) {
        if (m_bTemplateWaitRunning.load()) return;
        StartTemplateWaitThread();
    }
    bool alreadyLoaded = false;
    {
        std::lock_guard<std::mutex> lock(m_lastDeviceLock);
        alreadyLoaded = m_pLastDevice == device;
        if (!alreadyLoaded) {
            m_pLastDevice = device;
            m_strLastDeviceId = device->GetId().GetString();
        }
    }
    if (!alreadyLoaded) {
        // The rows of another device wait for the fetch that is still running.
        if (m_bFetchRunning.load()) return;
        StartFetchThread(device);
    }
    m_list.DeleteAllItems();
    std::list<TreeData*> children;
    {
        CAppDataLock lock;
        TreeData::CopyChildren(device, children);
    }
    if (FindNodeObject(device) == nullptr) {
        m_list.Redraw();
        return;
    }
    if (alreadyLoaded) document->FetchNodeDynamicData(device);
    for (TreeData* child : children) AppendMonitorRow(child, pending);
    if (!ChildrenLoaded(*device)) {
        const int row = m_list.InsertItem(m_list.GetItemCount(), kLoadingRow);
        m_list.SetItemData(row, 0);
    }
    m_list.Redraw();
}

// ---- Workers ------------------------------------------------------------------------------

void CHqDeviceDetailView::StartFetchThread(TreeData* device) {
    if (m_fetchThread.joinable()) m_fetchThread.join();
    std::list<TreeData*> monitors;
    {
        CAppDataLock lock;
        TreeData::CopyChildren(device, monitors);
    }
    m_bFetchRunning = true;
    m_fetchThread = std::thread(&CHqDeviceDetailView::FetchThreadBody, this,
                                std::string(device->GetId().GetString()), std::move(monitors));
}

void CHqDeviceDetailView::FetchThreadBody(std::string deviceId, std::list<TreeData*> monitors) {
    const HWND page = m_hWnd;
    CHqDataDocoment* document = DetailDocument();
    if (document != nullptr && !m_bStopping.load()) document->FetchDynamicData(deviceId, FALSE);
    const CString server = GetDataHost().GetServerAddress().c_str();
    for (TreeData* monitor : monitors) {
        if (m_bStopping.load() || document == nullptr) break;
        CCommObj* object = FindNodeObject(monitor);
        if (object == nullptr) continue;
        std::string interval;
        if (!object->GetPropValueText("_distancetime", interval))
            object->LoadFromTree(server, monitor->GetId(), 0);
        // The operator may have moved on to another device meanwhile.
        std::string shown;
        {
            std::lock_guard<std::mutex> lock(m_lastDeviceLock);
            shown = m_strLastDeviceId;
        }
        if (FindEntityID(monitor->GetId().GetString()) != shown || m_bStopping.load()) break;
        ::PostMessage(page, kMonitorFetchedMessage, 0, reinterpret_cast<LPARAM>(monitor));
    }
    m_bFetchRunning = false;
}

void CHqDeviceDetailView::StartTemplateWaitThread() {
    if (m_templateWaitThread.joinable()) m_templateWaitThread.join();
    m_bTemplateWaitRunning = true;
    m_templateWaitThread = std::thread(&CHqDeviceDetailView::TemplateWaitBody, this);
}

void CHqDeviceDetailView::TemplateWaitBody() {
    const HWND page = m_hWnd;
    CHqDataDocoment* document = DetailDocument();
    bool loaded = false;
    while (document != nullptr && !m_bStopping.load())
        if ((loaded = document->WaitTemplatesLoaded(kTemplateWaitStep))) break;
    if (loaded && !m_bStopping.load()) ::PostMessage(page, kTemplatesLoadedMessage, 0, 0);
    m_bTemplateWaitRunning = false;
}

void CHqDeviceDetailView::StopWorkers() {
    m_bStopping = true;
    if (m_fetchThread.joinable()) m_fetchThread.join();
    if (m_templateWaitThread.joinable()) m_templateWaitThread.join();
}

// ---- Messages -----------------------------------------------------------------------------

bool CHqDeviceDetailView::IsChildOfCurrent(const TreeData* node) const {
    CHqDataDocoment* document = DetailDocument();
    return node != nullptr && document != nullptr && node->m_pParent != nullptr &&
           node->m_pParent == CurrentNode();
}

void CHqDeviceDetailView::PostToPanel() { PostToViewCode(kPanelCode, kShowMonitorMessage, 0, 0); }

LRESULT CHqDeviceDetailView::OnShowDevice(WPARAM, LPARAM) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    const int interval = app != nullptr ? app->m_nRefreshInterval : 120;
    SetTimer(kRefreshTimer, static_cast<UINT>(interval) * 1000u, nullptr);
    m_bTimer = true;
    UpdateMenuStates(kDeviceBarKey, CurrentNode());
    LoadMonitorRows();
    if (m_list.GetItemCount() > 0) {
        m_list.SelectItem(0);
        SelectMonitorRow(0);
    }
    return 1;
}

LRESULT CHqDeviceDetailView::OnHide(WPARAM, LPARAM) {
    if (m_bTimer) KillTimer(kRefreshTimer);
    m_bTimer = false;
    return 0;
}

void CHqDeviceDetailView::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kRefreshTimer || !IsWindowVisible()) return;
    const int first = m_list.GetSelectedIndex();
    auto* remembered =
        first >= 0 ? reinterpret_cast<TreeData*>(m_list.GetItemData(first)) : nullptr;
    LoadMonitorRows();
    if (remembered == nullptr) return;
    CHqDataDocoment& document = *DetailDocument();
    SetCurrentMonitor(document, remembered);
    SetSelectedObject(document, remembered);
    PostToPanel();
}

LRESULT CHqDeviceDetailView::OnNodeStateChanged(WPARAM, LPARAM lParam) {
    auto* node = reinterpret_cast<TreeData*>(lParam);
    if (!IsChildOfCurrent(node)) return 0;
    UpdateMonitorRow(node, -1);
    UpdateMenuStates("", CurrentNode());
    return 0;
}

LRESULT CHqDeviceDetailView::OnRefreshRows(WPARAM, LPARAM) {
    CHqDataDocoment* document = DetailDocument();
    if (document == nullptr || FindNodeObject(CurrentNode()) == nullptr) return 0;
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        if (auto* node = reinterpret_cast<TreeData*>(m_list.GetItemData(row)))
            UpdateMonitorRow(node, row);
    m_list.Redraw();
    UpdateMenuStates("", CurrentNode());
    return 0;
}

LRESULT CHqDeviceDetailView::OnNodeAdded(WPARAM, LPARAM lParam) {
    auto* node = reinterpret_cast<TreeData*>(lParam);
    if (!IsChildOfCurrent(node) || FindNodeObject(node) == nullptr ||
        FindNodeObject(node->m_pParent) == nullptr)
        return 0;
    DetailDocument()->FetchNodeDynamicData(node);
    // The placeholder row stays the last.
    AppendMonitorRow(node, TemplatesPending());
    m_list.Redraw();
    return 1;
}

LRESULT CHqDeviceDetailView::OnNodeRemoved(WPARAM, LPARAM lParam) {
    auto* node = reinterpret_cast<TreeData*>(lParam);
    if (!IsChildOfCurrent(node)) return 0;
    const int row = m_list.FindItemByData(reinterpret_cast<LPARAM>(node));
    if (row >= 0) m_list.DeleteItem(row);
    m_list.Redraw();
    return 1;
}

LRESULT CHqDeviceDetailView::OnNodeChanged(WPARAM, LPARAM lParam) {
    auto* node = reinterpret_cast<TreeData*>(lParam);
    if (!IsChildOfCurrent(node)) return 0;
    UpdateMonitorRow(node, -1);
    PostToPanel();
    UpdateMenuStates("", CurrentNode());
    return 1;
}

LRESULT CHqDeviceDetailView::OnMonitorFetched(WPARAM, LPARAM lParam) {
    auto* node = reinterpret_cast<TreeData*>(lParam);
    TreeData* device = GetLastLoadedDevice();
    if (node == nullptr || device == nullptr || node->m_pParent == nullptr ||
        node->m_pParent->GetId() != device->GetId())
        return 0;
    UpdateMonitorRow(node, -1);
    return 0;
}

LRESULT CHqDeviceDetailView::OnTemplatesLoaded(WPARAM, LPARAM) {
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        if (auto* node = reinterpret_cast<TreeData*>(m_list.GetItemData(row)))
            WriteTypeCell(row, node, false);
    m_list.Redraw();
    return 0;
}

// ---- Picking ------------------------------------------------------------------------------

void CHqDeviceDetailView::SelectMonitorRow(int row) {
    if (!IsWindowVisible()) return;
    auto* node = row >= 0 ? reinterpret_cast<TreeData*>(m_list.GetItemData(row)) : nullptr;
    if (node == nullptr) return;
    CHqDataDocoment& document = *DetailDocument();
    SetCurrentMonitor(document, node);
    SetSelectedObject(document, node);
    PostToPanel();
    const std::string device = node->m_pParent != nullptr ? node->m_pParent->GetId().str() : "";
    const bool operate = CanOperateObject(device);
    ApplyBarStatePlan(kMonitorBarKey, PlanPickedMonitorBar(operate, CanViewObject(device),
                                                           operate && IsExtraMonitor(node)));
    ShowCommandBar(m_hWnd, kMonitorBarKey);
    UpdateMenuStates(kMonitorBarKey, node);
}

void CHqDeviceDetailView::OnListClick(NMHDR* pNotify, LRESULT* pResult) {
    if (pResult != nullptr) *pResult = 0;
    const auto* record = reinterpret_cast<const NMLISTVIEW*>(pNotify);
    if (record != nullptr && record->iItem >= 0) {
        SelectMonitorRow(record->iItem);
        return;
    }
    CHqDataDocoment& document = *DetailDocument();
    SetCurrentMonitor(document, nullptr);
    SetSelectedObject(document, nullptr);
    PostToPanel();
    ShowCommandBar(m_hWnd, kDeviceBarKey);
    UpdateMenuStates(kDeviceBarKey, CurrentNode());
}

void CHqDeviceDetailView::OnListDblClk(NMHDR* pNotify, LRESULT* pResult) {
    if (pResult != nullptr) *pResult = 0;
    const auto* record = reinterpret_cast<const NMLISTVIEW*>(pNotify);
    if (record == nullptr || record->iItem < 0) return;
    auto* node = reinterpret_cast<TreeData*>(m_list.GetItemData(record->iItem));
    if (node == nullptr || node->m_nType != TreeData::kKindMonitor) return;
    const HWND self = m_hWnd;
    SendToViewCode(kMonitorPageCode, kShowFirstTabMessage, 0, 0);
    if (!::IsWindow(self)) return;
    PostToViewCode(kMonitorTreeCode, kSelectNodeMessage, 0, reinterpret_cast<LPARAM>(node));
}
