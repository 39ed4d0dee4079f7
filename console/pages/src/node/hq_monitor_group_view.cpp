#include "console/pages/node/hq_monitor_group_view.h"

#include "console/common/node_clipboard.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/frame/command_bar_registry.h"
#include "console/pages/node/command_bar_rights.h"
#include "console/pages/node/node_page_context.h"
#include "console/pages/node/node_rights.h"
#include "console/pages/node/node_tab_toolbar.h"
#include "console/pages/node/tab_window_table.h"

IMPLEMENT_DYNAMIC(CHqMonitorGroupView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(CHqMonitorGroupView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_MESSAGE(CHqMonitorGroupView::kShowGroupMessage, OnShowGroup)
ON_MESSAGE(CHqMonitorGroupView::kLeaveGroupMessage, OnLeaveGroup)
ON_MESSAGE(CHqMonitorGroupView::kNodeUpdatedMessage, OnNodeUpdated)
END_MESSAGE_MAP()

namespace {

constexpr int kPastePosition = 5;

bool IsGroupTab(int index) { return index >= 0 && index < CHqMonitorGroupView::kTabCount; }

}  // namespace

CHqMonitorGroupView::CHqMonitorGroupView() = default;
CHqMonitorGroupView::~CHqMonitorGroupView() = default;

int CHqMonitorGroupView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CHqCenterChildView::OnCreate(lpCreateStruct) == -1) return -1;
    for (int i = 0; i < kTabCount; ++i) {
        m_tabWindows[static_cast<std::size_t>(i)] =
            CreateTabWindow(*this, kTabCodes[static_cast<std::size_t>(i)],
                            kTabWindowFirstId + static_cast<UINT>(i));
        if (m_tabWindows[static_cast<std::size_t>(i)] == nullptr) return -1;
    }
    m_tabWindows[static_cast<std::size_t>(m_nCurrentTab)]->ShowWindow(SW_SHOW);
    return 0;
}

void CHqMonitorGroupView::OnDestroy() {
    for (int i = 0; i < kTabCount; ++i)
        DestroyTabWindow(m_tabWindows[static_cast<std::size_t>(i)].get(),
                         kTabCodes[static_cast<std::size_t>(i)]);
    CHqCenterChildView::OnDestroy();
}

bool CHqMonitorGroupView::IsTabLoaded(int index) const {
    return IsGroupTab(index) && m_loaded[static_cast<std::size_t>(index)];
}

CWnd* CHqMonitorGroupView::GetTabWindow(int index) const {
    return IsGroupTab(index) ? m_tabWindows[static_cast<std::size_t>(index)].get() : nullptr;
}

CString CHqMonitorGroupView::GetTabTitle(int index) {
    if (!IsGroupTab(index)) return CString();
    return CString(NodeText(kTabTitles[static_cast<std::size_t>(index)]).c_str());
}

void CHqMonitorGroupView::LoadTab(int index) {
    CWnd* tab = GetTabWindow(index);
    if (tab != nullptr && ::IsWindow(tab->m_hWnd))
        tab->PostMessage(kShowGroupMessage, 0, reinterpret_cast<LPARAM>(CurrentNode()));
    m_loaded[static_cast<std::size_t>(index)] = true;
}

void CHqMonitorGroupView::SelectTab(int index) {
    if (!IsGroupTab(index)) return;
    m_nCurrentTab = index;
    m_tabs.SetCurrent(index);
    // The strip marks the tab also when it was chosen from outside it (a click repaints itself).
    Invalidate(FALSE);
    for (int i = 0; i < kTabCount; ++i)
        if (CWnd* tab = GetTabWindow(i); tab != nullptr && ::IsWindow(tab->m_hWnd))
            tab->ShowWindow(i == index ? SW_SHOW : SW_HIDE);
    if (!IsTabLoaded(index)) LoadTab(index);
    UpdateToolbarForTab();
}

void CHqMonitorGroupView::UpdateToolbarForTab() {
    switch (m_nCurrentTab) {
        case 0: {
            TreeData* node = CurrentNode();
            if (node == nullptr) return;
            const bool group = node->m_nType == TreeData::kKindGroup;
            const char* key = group ? "TOOL_MONITOR_GROUP" : "TOOL_SE";
            SetEditItem(key, 0, group ? 282 : 280,
                        CanOperateGroup(node->GetId().str()) ? kEditCaptionText : kViewCaptionText);
            ApplyCommandBarRights(key, node);
            EnableCommandBarItem(key, kPastePosition, GetNodeClipboard().IsEmpty() ? 0 : 1);
            ShowCommandBar(m_hWnd, key);
            break;
        }
        case 1:
            if (auto* detail = dynamic_cast<CNodeTabToolbar*>(GetTabWindow(1)))
                detail->UpdateTabToolbar();
            break;
        case 2:
            ShowCommandBar(m_hWnd, "TOOL_STATISTIC_VIEW");
            break;
        default:
            break;
    }
}

void CHqMonitorGroupView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    for (const std::unique_ptr<CWnd>& tab : m_tabWindows) FitToTabbedBody(this, tab.get());
}

LRESULT CHqMonitorGroupView::OnShowGroup(WPARAM, LPARAM) {
    m_loaded.fill(false);
    LoadTab(m_nCurrentTab);
    return 0;
}

LRESULT CHqMonitorGroupView::OnLeaveGroup(WPARAM, LPARAM) { return 0; }

LRESULT CHqMonitorGroupView::OnNodeUpdated(WPARAM, LPARAM lParam) {
    auto* node = reinterpret_cast<TreeData*>(lParam);
    if (node == nullptr || node != CurrentNode()) return 1;
    SetTitleText(node->GetName().str().c_str());
    return 0;
}
