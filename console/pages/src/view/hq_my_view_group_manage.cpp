#include "console/pages/view/hq_my_view_group_manage.h"

#include <algorithm>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/my_view.h"
#include "console/core/notice_box.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu.h"
#include "console/navigation/hq_tarvex_left_view.h"
#include "console/pages/node/node_page_context.h"
#include "foundation/values/variable_data.h"
#include "platform/message_box.h"

namespace {

constexpr int kMyViewPageCode = 69;
constexpr unsigned kMyViewLabelHeader = 34186;
constexpr unsigned kMyViewRemarkHeader = 33390;
constexpr const char* kMyViewBar = "TOOL_MYVIEW";

LRESULT SendToUserViewsPane(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND pane = GetViewWindow(kViewCodeUserViews);
    return pane != nullptr && ::IsWindow(pane) ? ::SendMessage(pane, message, wParam, lParam) : 0;
}

LRESULT SendToMyViewPage(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND page = GetViewWindow(kMyViewPageCode);
    return page != nullptr && ::IsWindow(page) ? ::SendMessage(page, message, wParam, lParam) : 0;
}

}  // namespace

IMPLEMENT_DYNAMIC(HqMyViewGroupManage, CHqCenterChildView)

BEGIN_MESSAGE_MAP(HqMyViewGroupManage, CHqCenterChildView)
ON_WM_CREATE()
ON_MESSAGE(HqMyViewGroupManage::kShowMessage, OnShow)
ON_MESSAGE(HqMyViewGroupManage::kViewAddedMessage, OnViewAdded)
ON_MESSAGE(HqMyViewGroupManage::kViewChangedMessage, OnViewChanged)
ON_MESSAGE(HqMyViewGroupManage::kViewRemovedMessage, OnViewRemoved)
ON_MESSAGE(HqMyViewGroupManage::kViewsChangedMessage, OnViewsChanged)
ON_MESSAGE(HqMyViewGroupManage::kCommandMessage, OnViewCommand)
ON_NOTIFY(DSLN_LBUTTONDOWN, HqMyViewGroupManage::kListId, OnListLButtonDown)
ON_NOTIFY(NM_RCLICK, HqMyViewGroupManage::kListId, OnListRClick)
ON_NOTIFY(NM_DBLCLK, HqMyViewGroupManage::kListId, OnListDblClk)
END_MESSAGE_MAP()

HqMyViewGroupManage::HqMyViewGroupManage() {
    m_hooks.notice = [](const std::string& text, const std::string& caption, int type) {
        return ShowNoticeBox(text, caption, type);
    };
    m_hooks.deleteView = [](HqMyView& view) {
        return DeleteMyView(view, GetDataHost().GetServerAddress());
    };
    m_hooks.myViews = [](bool reload) -> MyViewList* {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        return app != nullptr ? app->GetDataDocument().GetMyViews(reload ? 1 : 0) : nullptr;
    };
    m_hooks.handToPane = [](MyViewList* list) {
        if (auto* pane = dynamic_cast<HqTarvexLeftView*>(
                CWnd::FromHandlePermanent(GetViewWindow(kViewCodeUserViews))))
            pane->RefreshMyViews(list);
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

HqMyViewGroupManage::~HqMyViewGroupManage() {
    if (m_pMenu) m_pMenu->DestroyMenuWindow();
}

int HqMyViewGroupManage::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    if (!m_list.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | LVS_REPORT, CRect(0, 0, 100, 100),
                       this, kListId))
        return -1;
    m_list.InsertColumn(0, NodeText(kMyViewLabelHeader).c_str(), LVCFMT_LEFT, 100);
    m_list.InsertColumn(1, NodeText(kMyViewRemarkHeader).c_str(), LVCFMT_LEFT, 500);
    m_list.EnableColumnSort(0);
    m_list.EnableColumnSort(1);
    RecalcTitleLayout();
    return 0;
}

void HqMyViewGroupManage::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    if (m_list.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    m_list.MoveWindow(1, kTitleHeight, client.Width() - 2, client.Height() - kTitleHeight - 1);
}

void HqMyViewGroupManage::EnableRowItems(bool enable) {
    static constexpr int kRowItems[] = {1, 2};
    EnableCommandBarItems(kBarKey, kRowItems, 2, enable ? TRUE : FALSE);
}

HqMyView* HqMyViewGroupManage::ViewOfRow(int row) {
    if (row < 0 || row >= m_list.GetItemCount()) return nullptr;
    return reinterpret_cast<HqMyView*>(m_list.GetItemData(row));
}

int HqMyViewGroupManage::RowOf(const HqMyView* view) {
    if (view == nullptr) return -1;
    return m_list.FindItemByData(reinterpret_cast<LPARAM>(view));
}

// ---- Rows ----

void HqMyViewGroupManage::AppendRow(HqMyView* view) {
    const int row = m_list.InsertItem(m_list.GetItemCount(), view->m_strLabel.c_str());
    m_list.SetItemText(row, 1, view->m_strRemark.c_str());
    m_list.SetCellSortValue(row, 0, vorn::VariableData(view->m_strLabel.c_str()));
    m_list.SetCellSortValue(row, 1, vorn::VariableData(view->m_strRemark.c_str()));
    m_list.SetItemData(row, reinterpret_cast<LPARAM>(view));
}

void HqMyViewGroupManage::FillList() {
    m_list.DeleteAllItems();
    m_pClicked = nullptr;
    if (m_pList == nullptr && m_hooks.myViews) m_pList = m_hooks.myViews(false);
    if (m_pList != nullptr)
        for (HqMyView* view : m_pList->m_views)
            if (view != nullptr) AppendRow(view);
    m_list.Relayout();
    m_list.Redraw();
}

LRESULT HqMyViewGroupManage::OnShow(WPARAM, LPARAM) {
    EnableRowItems(false);
    if (!m_bFilled) {
        m_bFilled = true;
        FillList();
    }
    return 0;
}

LRESULT HqMyViewGroupManage::OnViewAdded(WPARAM, LPARAM lParam) {
    auto* view = reinterpret_cast<HqMyView*>(lParam);
    if (view == nullptr || RowOf(view) >= 0) return 0;
    AppendRow(view);
    m_list.Redraw();
    return 0;
}

LRESULT HqMyViewGroupManage::OnViewChanged(WPARAM, LPARAM lParam) {
    auto* view = reinterpret_cast<HqMyView*>(lParam);
    const int row = RowOf(view);
    if (row < 0) return 0;
    m_list.SetItemText(row, 0, view->m_strLabel.c_str());
    m_list.SetItemText(row, 1, view->m_strRemark.c_str());
    m_list.SetCellSortValue(row, 0, vorn::VariableData(view->m_strLabel.c_str()));
    m_list.SetCellSortValue(row, 1, vorn::VariableData(view->m_strRemark.c_str()));
    m_list.Redraw();
    return 0;
}

LRESULT HqMyViewGroupManage::OnViewRemoved(WPARAM, LPARAM lParam) {
    auto* view = reinterpret_cast<HqMyView*>(lParam);
    const int row = RowOf(view);
    if (row < 0) return 0;
    m_list.DeleteItem(row);
    if (m_pClicked == view) m_pClicked = nullptr;
    m_list.Redraw();
    return 0;
}

LRESULT HqMyViewGroupManage::OnViewsChanged(WPARAM, LPARAM) {
    if (m_pList != nullptr) Reload();
    return 0;
}

void HqMyViewGroupManage::Reload() {
    MyViewList* list = m_hooks.myViews ? m_hooks.myViews(true) : nullptr;
    if (list == nullptr) return;
    m_pList = list;
    if (m_hooks.handToPane) m_hooks.handToPane(list);
    FillList();
}

LRESULT HqMyViewGroupManage::OnViewCommand(WPARAM wParam, LPARAM lParam) {
    switch (static_cast<UINT>(wParam)) {
        case kReloadCommand:
            if (m_pList != nullptr) Reload();
            break;
        case kDeleteCommand:
            DeleteSelected();
            break;
        default:
            SendToUserViewsPane(kCommandMessage, wParam, lParam);
            break;
    }
    return 1;
}

BOOL HqMyViewGroupManage::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
        case kEditCommand:
            SendToUserViewsPane(kCommandMessage, kEditCommand,
                                reinterpret_cast<LPARAM>(m_pClicked));
            m_list.Redraw();
            break;
        case kAddCommand:
            SendToUserViewsPane(kCommandMessage, kAddCommand, 0);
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

void HqMyViewGroupManage::DeleteSelected() {
    if (m_hooks.notice(NodeText(kDeleteQuestion), std::string(), MB_YESNO) == kAnswerNo) return;
    std::vector<int> rows;
    POSITION position = m_list.GetFirstSelectedItemPosition();
    while (position != nullptr) rows.push_back(m_list.GetNextSelectedItem(position));
    if (m_pList == nullptr) return;
    std::sort(rows.begin(), rows.end());
    bool refused = false;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        HqMyView* view = ViewOfRow(*row);
        auto& views = m_pList->m_views;
        if (view == nullptr || std::find(views.begin(), views.end(), view) == views.end()) continue;
        if (!m_hooks.deleteView || !m_hooks.deleteView(*view)) {
            refused = true;
            continue;
        }
        // The my-view page forgets its changes, then the view; the pane drops its item.
        SendToMyViewPage(kForgetChangesMessage, 0, 0);
        SendToMyViewPage(kShowMessage, 0, 0);
        SendToUserViewsPane(kRemoveItemMessage, 1, reinterpret_cast<LPARAM>(view));
        m_list.DeleteItem(*row);
        if (m_pClicked == view) m_pClicked = nullptr;
        m_pList->Retire(view);
    }
    m_list.Redraw();
    EnableRowItems(false);
    if (refused) m_hooks.notice(NodeText(kDeleteFailedText), std::string(), 0);
}

// ---- The list ----

void HqMyViewGroupManage::OnListLButtonDown(NMHDR*, LRESULT* result) {
    if (result != nullptr) *result = 0;
    HqMyView* view = ViewOfRow(m_list.GetSelectedIndex());
    if (view == nullptr) {
        EnableRowItems(false);
        return;
    }
    m_pClicked = view;
    EnableRowItems(true);
    SendToUserViewsPane(kSelectItemMessage, 0, reinterpret_cast<LPARAM>(view));
}

void HqMyViewGroupManage::OnListRClick(NMHDR*, LRESULT* result) {
    if (result != nullptr) *result = 0;
    HqMyView* view = ViewOfRow(m_list.GetSelectedIndex());
    if (view == nullptr) {
        if (m_hooks.popupMenu) m_hooks.popupMenu({{kAddCommand, 34430}});
        return;
    }
    m_pClicked = view;
    SendToUserViewsPane(kSelectItemMessage, 0, reinterpret_cast<LPARAM>(view));
    if (m_hooks.popupMenu) m_hooks.popupMenu({{kEditCommand, 33158}, {kDeleteCommand, 33520}});
}

void HqMyViewGroupManage::OnListDblClk(NMHDR* notify, LRESULT* result) {
    if (result != nullptr) *result = 0;
    const auto* record = reinterpret_cast<const NMLISTVIEW*>(notify);
    HqMyView* view = ViewOfRow(record != nullptr ? record->iItem : -1);
    if (view == nullptr) return;
    m_pClicked = view;
    ShowPageData page;
    page.sourceCode = kViewCodeUserViews;
    page.pageCode = kMyViewPageCode;
    page.title = view->m_strLabel.c_str();
    FireViewEvent(&page, kViewEventShowPage, m_hWnd, kViewCodeUserViews);
    SendToMyViewPage(kShowMessage, 0, reinterpret_cast<LPARAM>(view));
    SendToUserViewsPane(kSelectItemMessage, 0, reinterpret_cast<LPARAM>(view));
    ToolBarData bar;
    bar.sourceCode = 67;
    bar.barKey = kMyViewBar;
    FireViewEvent(&bar, kViewEventToolBar, m_hWnd, kViewCodeUserViews);
}
