/*
 * Hosts the three tab windows of a centre view and keeps the command bar in step with the tab that
 * is shown. A fourth window, the extended panel, takes turns with the site report in tab 1:
 * m_pTab1 points at the one now in the tab and m_pSpare at the other, while the unique_ptr members
 * keep owning both. A tab is chosen through SelectTab, and the two message handlers exchange the
 * panels through ExchangePanels. Code that needs the window in tab 1 has to ask GetTabWindow,
 * because m_siteReport may be the spare one.
 */
#include "console/pages/node/hq_monitor_report_view.h"

#include <strings.h>

#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/frame/command_bar_registry.h"
#include "console/pages/node/command_bar_rights.h"
#include "console/pages/node/node_page_context.h"
#include "console/pages/node/node_rights.h"
#include "console/pages/node/tab_window_table.h"
#include "foundation/containers/ptr_array.h"
#include "skin/controls/ds_menu_item.h"

IMPLEMENT_DYNAMIC(CHqMonitorReportView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(CHqMonitorReportView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_MESSAGE(CHqMonitorReportView::kShowMonitorMessage, OnShowMonitor)
ON_MESSAGE(CHqMonitorReportView::kSwitchSiteReportMessage, OnSwitchSiteReport)
END_MESSAGE_MAP()

namespace {

constexpr int kSiteListOrderPosition = 10;

bool IsMonitorTab(int index) { return index >= 0 && index < CHqMonitorReportView::kTabCount; }

// IsWindowVisible also looks at the parent windows, so a panel inside a hidden view counts as not
// shown.
bool IsShown(const CWnd* window) {
    return window != nullptr && ::IsWindow(window->m_hWnd) && ::IsWindowVisible(window->m_hWnd);
}

// The site list's order sub-menu: its first two entries (copy and delete) are not offered.
void DisableSiteListOrderEntries() {
    DSMenuItem* order = FindCommandBarItem("TOOL_SITE_LIST", kSiteListOrderPosition);
    if (order == nullptr) return;
    for (int i = 0; i < 2; ++i)
        EnableCommandItem(static_cast<DSMenuItem*>(vorn::PtrArrayGet(order->pSubItems, i)), 0);
}

}  // namespace

bool IsNetworkTrafficMonitor(const TreeData* node) {
    CCommObj* object = FindNodeObject(node);
    if (object == nullptr) return false;
    // The plugin name is compared whole and without regard to case: "NETWORK" matches,
    // "NetworkCard" does not. A node without an object is no network monitor.
    const std::string plugin = NodeObjectProperty(*object, "zqpluginname");
    for (const char* name : {"networkinterface", "Network", "AgentLinuxNetworkCard"})
        if (strcasecmp(plugin.c_str(), name) == 0) return true;
    return false;
}

CHqMonitorReportView::CHqMonitorReportView() = default;
CHqMonitorReportView::~CHqMonitorReportView() = default;

int CHqMonitorReportView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CHqCenterChildView::OnCreate(lpCreateStruct) == -1) return -1;
    // The order here must agree with kTabCodes and with the cases of GetTabWindow, since index i
    // picks the code, the window id and the tab.
    std::unique_ptr<CWnd>* tabs[kTabCount] = {&m_overview, &m_siteReport, &m_siteList};
    for (int i = 0; i < kTabCount; ++i) {
        *tabs[i] = CreateTabWindow(*this, kTabCodes[static_cast<std::size_t>(i)],
                                   kTabWindowFirstId + static_cast<UINT>(i));
        if (*tabs[i] == nullptr) return -1;
    }
    // Has to be set before the GetTabWindow call below, which finds tab 1 through this pointer and
    // not through m_siteReport.
    m_pTab1 = m_siteReport.get();
    GetTabWindow(m_nCurrentTab)->ShowWindow(SW_SHOW);
    m_extended = CreateTabWindow(*this, kExtendedPanelCode, kExtendedPanelId);
    if (m_extended == nullptr) return -1;
    m_pSpare = m_extended.get();
    return 0;
}

void CHqMonitorReportView::OnDestroy() {
    DestroyTabWindow(m_overview.get(), kTabCodes[0]);
    DestroyTabWindow(m_siteReport.get(), kTabCodes[1]);
    DestroyTabWindow(m_siteList.get(), kTabCodes[2]);
    DestroyTabWindow(m_extended.get(), kExtendedPanelCode);
    // Both borrowed pointers are cleared, so that GetTabWindow(1) returns null and IsExtendedInTab
    // false once the windows are gone.
    m_pTab1 = m_pSpare = nullptr;
    CHqCenterChildView::OnDestroy();
}

CWnd* CHqMonitorReportView::GetTabWindow(int index) const {
    switch (index) {
        case 0:
            return m_overview.get();
        case 1:
            return m_pTab1;
        case 2:
            return m_siteList.get();
        default:
            return nullptr;
    }
}

bool CHqMonitorReportView::IsExtendedInTab() const {
    // Without the null test two null pointers would compare equal and report the extended panel as
    // being in the tab.
    return m_pTab1 != nullptr && m_pTab1 == m_extended.get();
}

CString CHqMonitorReportView::GetTabTitle(int index) {
    if (!IsMonitorTab(index)) return CString();
    return CString(NodeText(kTabTitles[static_cast<std::size_t>(index)]).c_str());
}

void CHqMonitorReportView::SelectTab(int index) {
    if (!IsMonitorTab(index)) return;
    m_nCurrentTab = index;
    m_tabs.SetCurrent(index);
    // The strip marks the tab also when it was chosen from outside it (a click repaints itself).
    Invalidate(FALSE);
    for (int i = 0; i < kTabCount; ++i) {
        CWnd* tab = GetTabWindow(i);
        if (tab == nullptr || !::IsWindow(tab->m_hWnd)) continue;
        if (i == index) {
            tab->ShowWindow(SW_SHOW);
            // Posted, so the tab handles it once the message loop runs again, after the command
            // bar has been set below.
            tab->PostMessage(kTabShownMessage, 0, 0);
        } else {
            tab->ShowWindow(SW_HIDE);
        }
    }
    // The loop reaches only the panel now in tab 1, so the spare one is hidden separately when
    // another tab is chosen.
    if (index != 1 && m_pSpare != nullptr && ::IsWindow(m_pSpare->m_hWnd))
        m_pSpare->ShowWindow(SW_HIDE);
    UpdateToolbarForTab();
}

const char* CHqMonitorReportView::PlainSiteReportBar() const {
    return IsNetworkTrafficMonitor(CurrentNode()) ? "TOOL_SITEREPORTNETWORK" : "TOOL_SITE_REPORT";
}

void CHqMonitorReportView::UpdateToolbarForTab() {
    switch (m_nCurrentTab) {
        case 0: {
            TreeData* node = CurrentNode();
            // The right changes only the caption: without a node, or without the right to operate
            // its object, the item carries the view text instead of the edit text.
            const bool operate = node != nullptr && CanOperateObject(node->GetId().str());
            SetEditItem("TOOL_OVERVIEW_MENU", 0, 257,
                        operate ? kEditCaptionText : kViewCaptionText);
            ShowCommandBar(m_hWnd, "TOOL_OVERVIEW_MENU");
            break;
        }
        case 1:
            ShowCommandBar(m_hWnd, IsExtendedInTab() ? "TOOL_SITE_REPORTEX" : PlainSiteReportBar());
            break;
        case 2:
            ShowCommandBar(m_hWnd, "TOOL_SITE_LIST");
            DisableSiteListOrderEntries();
            break;
        default:
            break;
    }
}

void CHqMonitorReportView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    // Hidden windows are fitted too, because neither SelectTab nor ExchangePanels lays out the
    // window it brings up.
    for (CWnd* window : {m_overview.get(), m_siteReport.get(), m_siteList.get(), m_extended.get()})
        FitToTabbedBody(this, window);
}

// Works as a toggle: it hides the panel in the tab, swaps the two roles, then shows the other
// panel and tells it to show the monitor. A second call brings the first panel back.
void CHqMonitorReportView::ExchangePanels() {
    if (m_pTab1 != nullptr && ::IsWindow(m_pTab1->m_hWnd)) m_pTab1->ShowWindow(SW_HIDE);
    std::swap(m_pTab1, m_pSpare);
    if (m_pTab1 == nullptr || !::IsWindow(m_pTab1->m_hWnd)) return;
    m_pTab1->ShowWindow(SW_SHOW);
    m_pTab1->PostMessage(kShowMonitorMessage, 0, 0);
}

LRESULT CHqMonitorReportView::OnShowMonitor(WPARAM, LPARAM) {
    // Only an extended panel that is visible in tab 1 gives way to the plain report; in other
    // states the message changes nothing.
    if (!IsExtendedInTab() || !IsShown(m_pTab1)) return 0;
    ExchangePanels();
    ShowCommandBar(m_hWnd, PlainSiteReportBar());
    return 0;
}

LRESULT CHqMonitorReportView::OnSwitchSiteReport(WPARAM, LPARAM lParam) {
    // lParam holds either one of the two exchange requests or a plain tab index. The exchange
    // requests are tested first; a value that is neither only causes a repaint.
    const auto request = static_cast<int>(lParam);
    int tab = request;
    if (request == kToExtendedReport || request == kToPlainReport) {
        tab = 1;
        ExchangePanels();
        ShowCommandBar(m_hWnd,
                       request == kToExtendedReport ? "TOOL_SITE_REPORTEX" : PlainSiteReportBar());
        m_nCurrentTab = tab;
        m_tabs.SetCurrent(tab);
    } else if (IsMonitorTab(tab)) {
        SelectTab(tab);
    }
    Invalidate(FALSE);
    return 1;
}
