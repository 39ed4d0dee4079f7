#include "console/pages/view/hq_handtailor_group_view.h"

#include <algorithm>

#include "console/core/handtailor.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu.h"
#include "console/navigation/hq_tarvex_left_view.h"
#include "console/pages/node/node_page_context.h"
#include "foundation/values/variable_data.h"
#include "platform/message_box.h"

namespace {

constexpr int kHandtailViewPage = 67;
constexpr unsigned kHandtailLabelHeader = 34186;
constexpr unsigned kHandtailRemarkHeader = 34433;
constexpr const char* kHandtailViewBar = "TOOL_HANDTAIL_VIEW";

LRESULT SendToUserViews(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND pane = GetViewWindow(kViewCodeUserViews);
    return pane != nullptr && ::IsWindow(pane) ? ::SendMessage(pane, message, wParam, lParam) : 0;
}

}  // namespace

IMPLEMENT_DYNAMIC(HqHandtailorGroupView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(HqHandtailorGroupView, CHqCenterChildView)
ON_WM_CREATE()
ON_MESSAGE(HqHandtailorGroupView::kShowViewsMessage, OnShowViews)
ON_MESSAGE(HqHandtailorGroupView::kViewsChangedMessage, OnViewsChanged)
ON_MESSAGE(HqHandtailorGroupView::kCommandMessage, OnViewCommand)
ON_NOTIFY(DSLN_LBUTTONDOWN, HqHandtailorGroupView::kListId, OnListLButtonDown)
ON_NOTIFY(NM_RCLICK, HqHandtailorGroupView::kListId, OnListRClick)
ON_NOTIFY(NM_DBLCLK, HqHandtailorGroupView::kListId, OnListDblClk)
END_MESSAGE_MAP()

HqHandtailorGroupView::HqHandtailorGroupView() {
    m_hooks.notice = [](const std::string& text, const std::string& caption, int type) {
        return ShowNoticeBox(text, caption, type);
    };
    m_hooks.removeView = [](CHandtailorReport& view) {
        CKeyHandleLease lease;
        if (AcquireKeyHandle(&lease, "ZQ_INI", GetDataHost().GetServerAddress()) != 1) return false;
        // The chart windows stay until the key is gone.
        auto windows = std::move(view.m_windows);
        view.m_windows.clear();
        if (view.Remove(lease.Key())) return true;
        view.m_windows = std::move(windows);
        return false;
    };
    m_hooks.reloadSet = []() -> CHandtailorSet* {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        return app != nullptr ? app->GetDataDocument().GetHandtailorData(1) : nullptr;
    };
    m_hooks.handToPane = [](CHandtailorSet* set) {
        if (auto* pane = dynamic_cast<HqTarvexLeftView*>(
                CWnd::FromHandlePermanent(GetViewWindow(kViewCodeUserViews))))
            pane->RefreshHandtailSet(set);
    };
    m_hooks.popupMenu = [this](const std::vector<std::pair<UINT, unsigned>>& rows) {
        if (m_pMenu) m_pMenu->DestroyMenuWindow();
        m_pMenu = std::make_unique<CCustomMenu>();
        if (!m_pMenu->Create()) return;
        for (const auto& [command, text] : rows)
            m_pMenu->AppendMenu(NodeText(static_cast<int>(text)).c_str(), CCustomMenu::kAppendItem,
                                static_cast<int>(command), nullptr);
        POINT at{};
        ::GetCursorPos(&at);
        m_pMenu->TrackPopupMenu(0, at.x, at.y, this);
    };
}

HqHandtailorGroupView::~HqHandtailorGroupView() {
    if (m_pMenu) m_pMenu->DestroyMenuWindow();
}

int HqHandtailorGroupView::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    if (!m_list.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | LVS_REPORT, CRect(0, 0, 100, 100),
                       this, kListId))
        return -1;
    m_list.InsertColumn(0, NodeText(kHandtailLabelHeader).c_str(), LVCFMT_LEFT, 150);
    m_list.InsertColumn(1, NodeText(kHandtailRemarkHeader).c_str(), LVCFMT_LEFT, 500);
    m_list.EnableColumnSort(0);
    m_list.EnableColumnSort(1);
    RecalcTitleLayout();
    return 0;
}

void HqHandtailorGroupView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    if (m_list.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    m_list.MoveWindow(1, kTitleHeight, client.Width() - 2, client.Height() - kTitleHeight - 1);
}

void HqHandtailorGroupView::EnableRowItems(bool enable) {
    static constexpr int kRowItems[] = {1, 2};
    EnableCommandBarItems(kBarKey, kRowItems, 2, enable ? TRUE : FALSE);
}

CHandtailorReport* HqHandtailorGroupView::ViewOfRow(int row) {
    if (row < 0 || row >= m_list.GetItemCount()) return nullptr;
    return reinterpret_cast<CHandtailorReport*>(m_list.GetItemData(row));
}

// ---- Messages ----

LRESULT HqHandtailorGroupView::OnShowViews(WPARAM, LPARAM lParam) {
    ShowViews(reinterpret_cast<CHandtailorSet*>(lParam));
    return 0;
}

void HqHandtailorGroupView::ShowViews(CHandtailorSet* set) {
    EnableRowItems(false);
    m_list.DeleteAllItems();
    m_pSet = set;
    m_pClicked = nullptr;
    if (m_pSet != nullptr)
        for (CHandtailorReport* view : m_pSet->m_views) {
            if (view == nullptr) continue;
            const int row = m_list.InsertItem(m_list.GetItemCount(), view->m_strLabel.c_str());
            m_list.SetItemText(row, 1, view->m_strRemark.c_str());
            m_list.SetCellSortValue(row, 0, vorn::VariableData(view->m_strLabel.c_str()));
            m_list.SetCellSortValue(row, 1, vorn::VariableData(view->m_strRemark.c_str()));
            m_list.SetItemData(row, reinterpret_cast<LPARAM>(view));
        }
    m_list.Redraw();
}

LRESULT HqHandtailorGroupView::OnViewsChanged(WPARAM, LPARAM) {
    if (m_pSet != nullptr) Reload();
    return 0;
}

void HqHandtailorGroupView::Reload() {
    CHandtailorSet* set = m_hooks.reloadSet ? m_hooks.reloadSet() : nullptr;
    if (set == nullptr) return;
    if (m_hooks.handToPane) m_hooks.handToPane(set);
    ShowViews(set);
}

LRESULT HqHandtailorGroupView::OnViewCommand(WPARAM wParam, LPARAM lParam) {
    switch (static_cast<UINT>(wParam)) {
        case kReloadCommand:
            Reload();
            break;
        case kDeleteCommand:
            DeleteSelected();
            break;
        default:
            SendToUserViews(WM_COMMAND, wParam, lParam);
            break;
    }
    return 0;
}

BOOL HqHandtailorGroupView::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
        case kEditCommand:
            SendToUserViews(kCommandMessage, kEditCommand, reinterpret_cast<LPARAM>(m_pClicked));
            m_list.Redraw();
            break;
        case kAddCommand:
            SendToUserViews(kCommandMessage, kAddCommand, 0);
            m_list.Redraw();
            break;
        case kDeleteCommand:
            DeleteSelected();
            break;
        default:
            break;
    }
    return CHqCenterChildView::OnCommand(wParam, lParam);
}

void HqHandtailorGroupView::DeleteSelected() {
    if (m_hooks.notice(NodeText(kDeleteQuestion), std::string(), MB_YESNO) == kAnswerNo) return;
    std::vector<int> rows;
    POSITION position = m_list.GetFirstSelectedItemPosition();
    while (position != nullptr) rows.push_back(m_list.GetNextSelectedItem(position));
    std::sort(rows.begin(), rows.end());
    bool refused = false;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        CHandtailorReport* view = ViewOfRow(*row);
        if (view == nullptr || m_pSet == nullptr ||
            std::find(m_pSet->m_views.begin(), m_pSet->m_views.end(), view) ==
                m_pSet->m_views.end())
            continue;
        // The chart page and the pane let go of the view before its charts can go.
        if (HWND page = GetViewWindow(kHandtailViewPage))
            ::SendMessage(page, kShowViewMessage, 0, 0);
        SendToUserViews(HqTarvexLeftView::kSetCurrentHandtailMessage, 0, 0);
        if (!m_hooks.removeView || !m_hooks.removeView(*view)) {
            refused = true;
            continue;
        }
        SendToUserViews(kRemoveItemMessage, 0, reinterpret_cast<LPARAM>(view));
        m_list.DeleteItem(*row);
        if (m_pClicked == view) m_pClicked = nullptr;
        m_pSet->Retire(view);
    }
    m_list.Redraw();
    EnableRowItems(false);
    if (refused) m_hooks.notice(NodeText(kDeleteFailedText), std::string(), 0);
}

// ---- The list ----

void HqHandtailorGroupView::OnListLButtonDown(NMHDR*, LRESULT* result) {
    if (result != nullptr) *result = 0;
    CHandtailorReport* view = ViewOfRow(m_list.GetSelectedIndex());
    if (view == nullptr) {
        EnableRowItems(false);
        return;
    }
    m_pClicked = view;
    SendToUserViews(HqTarvexLeftView::kSetCurrentHandtailMessage, 0,
                    reinterpret_cast<LPARAM>(view));
    SendToUserViews(kSelectItemMessage, 0, reinterpret_cast<LPARAM>(view));
    EnableRowItems(true);
}

void HqHandtailorGroupView::OnListRClick(NMHDR*, LRESULT* result) {
    if (result != nullptr) *result = 0;
    CHandtailorReport* view = ViewOfRow(m_list.GetSelectedIndex());
    if (view == nullptr) {
        if (m_hooks.popupMenu) m_hooks.popupMenu({{kAddCommand, 34430}});
        return;
    }
    m_pClicked = view;
    SendToUserViews(kSelectItemMessage, 0, reinterpret_cast<LPARAM>(view));
    if (m_hooks.popupMenu) m_hooks.popupMenu({{kEditCommand, 33158}, {kDeleteCommand, 33520}});
}

void HqHandtailorGroupView::OnListDblClk(NMHDR* notify, LRESULT* result) {
    if (result != nullptr) *result = 0;
    const auto* record = reinterpret_cast<const NMLISTVIEW*>(notify);
    CHandtailorReport* view = ViewOfRow(record != nullptr ? record->iItem : -1);
    if (view == nullptr) return;
    m_pClicked = view;
    SendToUserViews(kSelectItemMessage, 0, reinterpret_cast<LPARAM>(view));
    ShowPageData page;
    page.sourceCode = kViewCodeUserViews;
    page.pageCode = kHandtailViewPage;
    page.title = view->m_strLabel.c_str();
    FireViewEvent(&page, kViewEventShowPage, m_hWnd, kViewCodeUserViews);
    if (HWND chart = GetViewWindow(kHandtailViewPage))
        ::SendMessage(chart, kShowViewMessage, 0, reinterpret_cast<LPARAM>(view));
    ToolBarData bar;
    bar.sourceCode = kHandtailViewPage;
    bar.barKey = kHandtailViewBar;
    FireViewEvent(&bar, kViewEventToolBar, m_hWnd, kViewCodeUserViews);
}
