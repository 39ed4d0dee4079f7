#include "console/pages/node/hq_monitor_object_view.h"

#include "console/core/base_app_helpers.h"
#include "console/core/hq_base_app.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/pages/node/command_bar_rights.h"
#include "console/pages/node/node_page_context.h"
#include "console/pages/node/tab_window_table.h"

IMPLEMENT_DYNAMIC(CHqMonitorObjectView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(CHqMonitorObjectView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_MESSAGE(CHqMonitorObjectView::kShowDeviceMessage, OnShowDevice)
ON_MESSAGE(CHqMonitorObjectView::kSelectTabRequestMessage, OnSelectTabRequest)
ON_MESSAGE(CHqMonitorObjectView::kLeaveDeviceMessage, OnLeaveDevice)
ON_MESSAGE(CHqMonitorObjectView::kNodeAddedMessage, OnNodeAdded)
ON_MESSAGE(CHqMonitorObjectView::kNodeRemovedMessage, OnNodeRemoved)
ON_MESSAGE(CHqMonitorObjectView::kNodeChangedMessage, OnNodeChanged)
ON_MESSAGE(CHqMonitorObjectView::kNodeNameChangedMessage, OnNodeNameChanged)
END_MESSAGE_MAP()

namespace {

constexpr int kTotalKind = 0;
constexpr int kDetailKind = 1;
constexpr int kStatisticsKind = 2;
constexpr int kNetConfigKind = 4;
constexpr int kSnmpTrapKind = 5;
constexpr int kSyslogKind = 6;

bool IsKind(int kind) { return kind >= 0 && kind < CDeviceTabList::kKindCount; }

// The device page's own rules for its total and detail bars: edit, configure, add (cut, copy),
// allow and forbid, and on the detail bar delete and test, by the object rights.
BarRightsTable TotalBarRights(const char* key) {
    return {key,
            false,
            0,
            294,
            {kEditCaptionText, {0, 2, 4, 6, 7, 8}, {}},
            {kViewCaptionText, {0}, {2, 4, 6, 7, 8}},
            {0, {}, {0, 2, 4, 6, 7, 8}}};
}

const BarRightsTable& DetailBarRights() {
    // Without any right the test item keeps its state.
    static const BarRightsTable table{"TOOL_MONITOR_OBJECT",
                                      false,
                                      0,
                                      294,
                                      {kEditCaptionText, {0, 2, 4, 5, 7, 8, 10, 11, 13}, {}},
                                      {kViewCaptionText, {0}, {2, 4, 5, 7, 8, 10, 11}},
                                      {0, {}, {0, 2, 4, 5, 7, 8, 10, 11}}};
    return table;
}

std::string DeviceTypeOf(CCommObj& object) { return NodeObjectProperty(object, "zqdevicetype"); }

}  // namespace

CHqMonitorObjectView::CHqMonitorObjectView() {
    m_tabs.SetCurrent(1);
    m_isConfigManaged = [](const std::string& deviceType) {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        return app != nullptr && IsConfigManagedType(app->GetServerAddress(), deviceType) != 0;
    };
}

CHqMonitorObjectView::~CHqMonitorObjectView() = default;

int CHqMonitorObjectView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CHqCenterChildView::OnCreate(lpCreateStruct) == -1) return -1;
    m_list.SetWan(IsWanMode());
    // The first panel stands as the kind-0 window; in WAN mode it is made but never shown.
    const UINT firstId = kTabWindowFirstId;
    m_panels[0] = CreateTabWindow(*this, kTotalPanelCodes[0], firstId);
    if (m_panels[0] == nullptr) return -1;
    m_pTotalPanel = m_panels[0].get();
    const int shift = m_list.IsWan() ? 1 : 0;
    for (int kind = 1; kind < CDeviceTabList::kKindCount; ++kind) {
        m_kindWindows[static_cast<std::size_t>(kind)] =
            CreateTabWindow(*this, kKindCodes[static_cast<std::size_t>(kind)],
                            firstId + static_cast<UINT>(kind - shift));
        if (m_kindWindows[static_cast<std::size_t>(kind)] == nullptr) return -1;
    }
    // The other five panels; a panel that cannot be made is left out.
    for (std::size_t i = 1; i < m_panels.size(); ++i)
        m_panels[i] = CreateTabWindow(*this, kTotalPanelCodes[i], firstId);
    ShowCurrentKindWindow();
    return 0;
}

void CHqMonitorObjectView::OnDestroy() {
    for (int kind = 1; kind < CDeviceTabList::kKindCount; ++kind)
        DestroyTabWindow(m_kindWindows[static_cast<std::size_t>(kind)].get(),
                         kKindCodes[static_cast<std::size_t>(kind)]);
    for (std::size_t i = 0; i < m_panels.size(); ++i)
        DestroyTabWindow(m_panels[i].get(), kTotalPanelCodes[i]);
    m_pTotalPanel = nullptr;
    CHqCenterChildView::OnDestroy();
}

int CHqMonitorObjectView::GetVisibleTabCount() { return m_list.GetVisibleTabCount(); }
int CHqMonitorObjectView::GetWindowCount() { return m_list.GetWindowCount(); }
int CHqMonitorObjectView::TabAt(int position) { return m_list.TabAt(position); }
int CHqMonitorObjectView::FindTab(int kind) { return m_list.FindTab(kind); }
int CHqMonitorObjectView::ShowTab(int kind) { return m_list.ShowTab(kind); }
BOOL CHqMonitorObjectView::HasTab(int kind) { return m_list.HasTab(kind) ? TRUE : FALSE; }

int CHqMonitorObjectView::HideTab(int kind) {
    int keptStrip = -1;
    const int position = m_list.HideTab(kind, &keptStrip);
    if (keptStrip >= 0) m_tabs.SetCurrent(keptStrip);
    return position;
}

int CHqMonitorObjectView::GetTabCount() { return GetVisibleTabCount(); }

CString CHqMonitorObjectView::GetTabTitle(int index) {
    const int position = index + (m_list.IsWan() ? 1 : 0);
    int kind = m_list.TabAt(position);
    if (kind == CDeviceTabList::kNoKind) kind = position;
    if (!IsKind(kind)) return CString();
    return CString(NodeText(kKindTitles[static_cast<std::size_t>(kind)]).c_str());
}

bool CHqMonitorObjectView::IsKindLoaded(int kind) const {
    return IsKind(kind) && m_loaded[static_cast<std::size_t>(kind)];
}

CWnd* CHqMonitorObjectView::GetKindWindow(int kind) const {
    if (kind == kTotalKind) return m_pTotalPanel;
    return IsKind(kind) ? m_kindWindows[static_cast<std::size_t>(kind)].get() : nullptr;
}

CWnd* CHqMonitorObjectView::GetPanelWindow(int code) const {
    for (std::size_t i = 0; i < m_panels.size(); ++i)
        if (kTotalPanelCodes[i] == code) return m_panels[i].get();
    return nullptr;
}

void CHqMonitorObjectView::SetTotalPanel(int code) {
    if (CWnd* panel = GetPanelWindow(code)) m_pTotalPanel = panel;
}

const char* CHqMonitorObjectView::GetTotalReportBar(const std::string& deviceType) const {
    return deviceType == kPcSubnetType ? "TOOL_TOTAL_REPORT_PC" : "TOOL_TOTAL_REPORT";
}

TreeData* CHqMonitorObjectView::CurrentDevice(CCommObj** object) const {
    TreeData* node = CurrentNode();
    if (node == nullptr || node->m_nType != TreeData::kKindDevice) return nullptr;
    CCommObj* found = FindNodeObject(node);
    if (found == nullptr) return nullptr;
    if (object != nullptr) *object = found;
    return node;
}

void CHqMonitorObjectView::ShowCurrentKindWindow() {
    const int current = m_list.Current();
    for (int kind = 1; kind < CDeviceTabList::kKindCount; ++kind)
        if (CWnd* window = GetKindWindow(kind); window != nullptr && ::IsWindow(window->m_hWnd))
            window->ShowWindow(kind == current ? SW_SHOW : SW_HIDE);
    for (const std::unique_ptr<CWnd>& panel : m_panels)
        if (panel != nullptr && ::IsWindow(panel->m_hWnd))
            panel->ShowWindow(current == kTotalKind && panel.get() == m_pTotalPanel ? SW_SHOW
                                                                                    : SW_HIDE);
}

void CHqMonitorObjectView::ShowTotalPanel(const std::string& deviceType, bool send) {
    SetTotalPanel(TotalPanelCodeFor(deviceType));
    for (const std::unique_ptr<CWnd>& panel : m_panels)
        if (panel != nullptr && ::IsWindow(panel->m_hWnd)) panel->ShowWindow(SW_HIDE);
    if (m_pTotalPanel == nullptr || !::IsWindow(m_pTotalPanel->m_hWnd)) return;
    HWND self = m_hWnd;
    HWND panel = m_pTotalPanel->m_hWnd;
    if (send) ::SendMessage(panel, kShowDeviceMessage, 0, 0);
    if (::IsWindow(self) && ::IsWindow(panel)) ::ShowWindow(panel, SW_SHOW);
}

LRESULT CHqMonitorObjectView::OnShowDevice(WPARAM, LPARAM) {
    CCommObj* object = nullptr;
    TreeData* device = CurrentDevice(&object);
    if (device == nullptr) return 0;
    const std::string type = DeviceTypeOf(*object);
    if (m_isConfigManaged && m_isConfigManaged(type))
        ShowTab(kNetConfigKind);
    else
        HideTab(kNetConfigKind);
    const std::string forwarded = NodeObjectProperty(*object, "zqTranspondMessage");
    if (forwarded.find("SnmpTrap") != std::string::npos)
        ShowTab(kSnmpTrapKind);
    else
        HideTab(kSnmpTrapKind);
    if (forwarded.find("Syslog") != std::string::npos)
        ShowTab(kSyslogKind);
    else
        HideTab(kSyslogKind);
    // A WAN page has no total tab: its current kind is never 0.
    if (m_list.IsWan() && m_list.Current() == kTotalKind) m_list.SetCurrent(kDetailKind);
    ShowCurrentKindWindow();
    m_loaded.fill(false);
    UpdateToolbarForTab();
    const int current = m_list.Current();
    HWND self = m_hWnd;
    if (current == kTotalKind) {
        ShowTotalPanel(type, true);
        if (!::IsWindow(self)) return 0;
    } else if (CWnd* window = GetKindWindow(current); window != nullptr) {
        window->PostMessage(kShowDeviceMessage, 0, reinterpret_cast<LPARAM>(device));
    }
    m_loaded[static_cast<std::size_t>(current)] = true;
    if (current == kTotalKind && m_pTotalPanel != nullptr && ::IsWindow(m_pTotalPanel->m_hWnd))
        m_pTotalPanel->ShowWindow(SW_SHOW);
    RecalcTitleLayout();
    Invalidate(FALSE);
    return 0;
}

void CHqMonitorObjectView::SelectTab(int index) {
    const int kind = m_list.KindAtStrip(index);
    if (!IsKind(kind)) return;
    m_list.SetCurrent(kind);
    m_tabs.SetCurrent(index);
    // The strip marks the tab also when it was chosen from outside it (a click repaints itself).
    Invalidate(FALSE);
    ShowCurrentKindWindow();
    CCommObj* object = nullptr;
    if (CurrentDevice(&object) != nullptr) {
        UpdateToolbarForTab();
        const bool loaded = IsKindLoaded(kind);
        HWND self = m_hWnd;
        if (kind == kTotalKind) {
            ShowTotalPanel(DeviceTypeOf(*object), !loaded);
            if (!::IsWindow(self)) return;
        } else if (CWnd* window = GetKindWindow(kind); window != nullptr) {
            // The two logs read again every time they are chosen.
            if (!loaded || kind == kSnmpTrapKind || kind == kSyslogKind)
                window->PostMessage(kShowDeviceMessage, 0, 0);
        }
    }
    m_loaded[static_cast<std::size_t>(kind)] = true;
    RecalcTitleLayout();
}

LRESULT CHqMonitorObjectView::OnSelectTabRequest(WPARAM, LPARAM lParam) {
    // The heap int is the page's on every path.
    std::unique_ptr<int> request(reinterpret_cast<int*>(lParam));
    CCommObj* object = nullptr;
    if (request == nullptr || CurrentDevice(&object) == nullptr) return 0;
    int position = *request;
    if (position == 1 && DeviceTypeOf(*object) == kPcSubnetType) position = 0;
    m_tabs.SetCurrent(position);
    SelectTab(position);
    Invalidate(FALSE);
    return 1;
}

void CHqMonitorObjectView::UpdateToolbarForTab() {
    const int current = m_list.Current();
    if (!IsKind(current)) return;
    CCommObj* object = nullptr;
    TreeData* device = CurrentDevice(&object);
    const char* bar = kKindBars[static_cast<std::size_t>(current)];
    if (current == kTotalKind) {
        bar = GetTotalReportBar(object != nullptr ? DeviceTypeOf(*object) : std::string());
        if (device != nullptr) ApplyBarRightsTable(TotalBarRights(bar), device->GetId().str());
    } else if (current == kDetailKind && device != nullptr) {
        ApplyBarRightsTable(DetailBarRights(), device->GetId().str());
    }
    ShowCommandBar(m_hWnd, bar);
}

void CHqMonitorObjectView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    for (const std::unique_ptr<CWnd>& window : m_kindWindows) FitToTabbedBody(this, window.get());
    for (const std::unique_ptr<CWnd>& panel : m_panels) FitToTabbedBody(this, panel.get());
}

LRESULT CHqMonitorObjectView::OnLeaveDevice(WPARAM, LPARAM) {
    for (int code : {81, 87, 88}) PostToViewCode(code, kLeaveDeviceMessage, 0, 0);
    return 1;
}

void CHqMonitorObjectView::ForwardMonitorNotice(UINT message, WPARAM wParam, LPARAM lParam) {
    auto* node = reinterpret_cast<TreeData*>(lParam);
    TreeData* device = CurrentNode();
    if (node == nullptr || device == nullptr || node->m_pParent != device) return;
    if (message == kNodeChangedMessage) {
        if (IsKindLoaded(kDetailKind))
            PostToViewCode(kKindCodes[kDetailKind], message, wParam, lParam);
        return;
    }
    // The total panels hear of monitors only where the page has a total tab.
    if (!m_list.IsWan() && IsKindLoaded(kTotalKind))
        for (int code : {79, 80, 81, 82, 83}) PostToViewCode(code, message, wParam, lParam);
    if (IsKindLoaded(kDetailKind)) PostToViewCode(kKindCodes[kDetailKind], message, wParam, lParam);
    if (IsKindLoaded(kStatisticsKind))
        PostToViewCode(kKindCodes[kStatisticsKind], message, wParam, lParam);
}

LRESULT CHqMonitorObjectView::OnNodeAdded(WPARAM wParam, LPARAM lParam) {
    ForwardMonitorNotice(kNodeAddedMessage, wParam, lParam);
    return 0;
}

LRESULT CHqMonitorObjectView::OnNodeRemoved(WPARAM wParam, LPARAM lParam) {
    ForwardMonitorNotice(kNodeRemovedMessage, wParam, lParam);
    return 0;
}

LRESULT CHqMonitorObjectView::OnNodeChanged(WPARAM wParam, LPARAM lParam) {
    ForwardMonitorNotice(kNodeChangedMessage, wParam, lParam);
    return 0;
}

LRESULT CHqMonitorObjectView::OnNodeNameChanged(WPARAM, LPARAM lParam) {
    auto* node = reinterpret_cast<TreeData*>(lParam);
    if (node != nullptr && node == CurrentNode()) SetTitleText(node->GetName().str().c_str());
    return 0;
}
