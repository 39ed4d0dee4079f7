#include "console/pages/view/hq_multi_monitor_view.h"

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
#include "console/frame/hq_empty_pane.h"
#include "console/frame/multi_pane_layout.h"
#include "console/frame/my_view_chart_pane.h"
#include "console/frame/pane_factory.h"
#include "console/pages/node/node_page_context.h"
#include "platform/message_box.h"

namespace {

constexpr int kHandtailGroupPage = 66;
constexpr UINT kStatusTextMessage = 2170;
constexpr UINT kPaneSavedMessage = 2054;
constexpr UINT kShowSetMessage = 2036;
// The page menu's commands and what they run.
constexpr UINT kMenuFullScreen = 110;
constexpr UINT kMenuMaximize = 111;
constexpr UINT kMenuEdit = 112;
constexpr UINT kMenuRemove = 113;
constexpr UINT kMenuLine = 120;
constexpr UINT kMenuArea = 121;
constexpr UINT kMenuBar = 122;
constexpr UINT kMenuFourth = 123;
constexpr unsigned kChartKindsMenuText = 33917;
constexpr UINT kKindLine = 328;
constexpr UINT kKindBar = 329;
constexpr UINT kKindArea = 330;
constexpr UINT kKindFourth = 331;
constexpr std::chrono::milliseconds kLoaderStopWait{2000};

template <class Store>
bool WithLease(Store store) {
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "ZQ_INI", GetDataHost().GetServerAddress()) != 1) return false;
    return store(lease.Key());
}

}  // namespace

IMPLEMENT_DYNAMIC(CHqMultiMonitorView, HqCenterMultiChildView)

BEGIN_MESSAGE_MAP(CHqMultiMonitorView, HqCenterMultiChildView)
ON_WM_DESTROY()
ON_WM_TIMER()
ON_MESSAGE(CHqMultiMonitorView::kShowViewMessage, OnShowView)
ON_MESSAGE(CHqMultiMonitorView::kViewSavedMessage, OnViewSaved)
ON_MESSAGE(CHqMultiMonitorView::kViewsChangedMessage, OnViewsChanged)
ON_MESSAGE(HqCenterMultiChildView::kPaneMovedMessage, OnPaneMoved)
ON_MESSAGE(HqCenterMultiChildView::kFullScreenEndedMessage, OnLeaveFullScreen)
ON_MESSAGE(CHqMultiMonitorView::kCommandMessage, OnPaneCommand)
ON_MESSAGE(WM_LBUTTONDOWN, OnPaneLButtonDown)
ON_MESSAGE(WM_RBUTTONDOWN, OnPaneRButtonDown)
ON_MESSAGE(WM_RBUTTONUP, OnPaneRButtonUp)
END_MESSAGE_MAP()

CHqMultiMonitorView::CHqMultiMonitorView() {
    m_hooks.notice = [](const std::string& text, const std::string& caption, int type) {
        return ShowNoticeBox(text, caption, type);
    };
    m_hooks.saveView = [](CHandtailorReport& view) {
        return WithLease([&](void*& key) { return SaveHandtailorReport(view, key); });
    };
    m_hooks.appendChart = [](CHandtailorReport& view, const CHandtaillor& chart) {
        return WithLease([&](void*& key) { return chart.AppendToKey(key, view.KeyPath()); });
    };
    m_hooks.saveChart = [](CHandtailorReport& view, const CHandtaillor& chart) {
        return WithLease([&](void*& key) { return chart.Save(key, view.KeyPath()); });
    };
    m_hooks.deleteChart = [](CHandtailorReport& view, const CHandtaillor& chart) {
        return WithLease([&](void*& key) { return DeleteChildChart(key, view.KeyPath(), chart); });
    };
    m_hooks.reloadSet = []() -> CHandtailorSet* {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        return app != nullptr ? app->GetDataDocument().GetHandtailorData(1) : nullptr;
    };
    m_hooks.status = [](const std::string& text) {
        if (HWND frame = GetViewWindow(kViewCodeMainFrame))
            ::SendMessage(frame, kStatusTextMessage, 0, reinterpret_cast<LPARAM>(text.c_str()));
    };
    m_hooks.trackMenu = [this](CCustomMenu& menu) {
        POINT at{};
        ::GetCursorPos(&at);
        // The menu's windows live on until it closes; the choice is posted back to the page.
        menu.TrackPopupMenu(0, at.x, at.y, this);
    };
}

CHqMultiMonitorView::~CHqMultiMonitorView() { StopAllLoaders(); }

CMyViewChartPane* CHqMultiMonitorView::ChartPane(int paneId) const {
    return dynamic_cast<CMyViewChartPane*>(GetPaneWindow(paneId));
}

unsigned CHqMultiMonitorView::Ask(unsigned text, unsigned caption, int type) {
    return m_hooks.notice(NodeText(static_cast<int>(text)),
                          caption != 0 ? NodeText(static_cast<int>(caption)) : std::string(), type);
}

void CHqMultiMonitorView::OnDestroy() {
    KillTimer(kLoadTimer);
    m_nTimerPeriod = 0;
    StopAllLoaders();
    HqCenterMultiChildView::OnDestroy();
}

// ---- Panes, loaders, timer ----

void CHqMultiMonitorView::StopAllLoaders() {
    for (int id = 0; id < kMultiPaneMax; ++id)
        if (CMyViewChartPane* chart = ChartPane(id)) {
            chart->StopLoad();
            chart->SetLayout(nullptr);
        }
}

int CHqMultiMonitorView::RebuildPanes() {
    BuildPanes();
    return m_nPaneCount;
}

void CHqMultiMonitorView::BuildPanes() {
    // No pane goes while its loader runs, and none keeps pointing at a record.
    StopAllLoaders();
    for (int id = 0; id < kMultiPaneMax; ++id) SetPaneWindow(id, nullptr);
    m_nPaneCount = 0;
    m_bBuilt = false;
    if (m_pView != nullptr && m_hWnd != nullptr) {
        m_nLayoutType = 15;
        RECT area{};
        GetLayoutArea(&area);
        for (int id = 0; id < kMultiPaneMax; ++id) {
            std::unique_ptr<CWnd> pane = MakePane(PaneKind::kChartPane, this, id);
            if (auto* chart = dynamic_cast<CMyViewChartPane*>(pane.get())) {
                chart->SetPaneFlag(FALSE);
            } else {
                auto empty = std::make_unique<CHqEmptyPane>();
                pane = empty->CreatePane(this, id) ? std::move(empty) : nullptr;
            }
            if (pane != nullptr) {
                RECT rect{};
                CalcPaneRect(&rect, &area, 15, id);
                pane->MoveWindow(rect.left + 1, rect.top + 1, rect.right - rect.left - 2,
                                 rect.bottom - rect.top - 2, FALSE);
            }
            SetPaneWindow(id, std::move(pane));
        }
        std::array<int, kMultiPaneMax> order{};
        std::copy(m_pView->m_windowList.begin(), m_pView->m_windowList.end(), order.begin());
        SetPaneOrder(order);
        for (const auto& record : m_pView->m_windows) {
            const int number = record->WindowNum;
            if (number < 0 || number >= kMultiPaneMax) continue;
            if (CMyViewChartPane* chart = ChartPane(number)) {
                chart->SetLayout(record.get());
                chart->BuildChart();
            }
        }
        m_nLayoutType = m_pView->m_nWindowStyle;
        RecalcLayout(m_nLayoutType);
        m_bBuilt = true;
    }
    StartLoaders();
    RestartTimer();
    if (m_nSelectedPane >= 0) UpdateToolBar();
    Invalidate(FALSE);
}

int CHqMultiMonitorView::StartLoaders() {
    int started = 0;
    for (int position = 0; position < m_nPaneCount; ++position) {
        const int id = m_nPaneOrder[static_cast<std::size_t>(position)];
        CMyViewChartPane* chart = ChartPane(id);
        CWnd* pane = GetPaneWindow(id);
        if (chart == nullptr || pane == nullptr || pane->m_hWnd == nullptr ||
            !pane->IsWindowVisible() || chart->GetLayout() == nullptr)
            continue;
        if (chart->StartLoad()) ++started;
    }
    return started;
}

void CHqMultiMonitorView::RestartTimer() {
    if (m_hWnd != nullptr) KillTimer(kLoadTimer);
    m_nTimerPeriod = 0;
    if (m_pView == nullptr || m_pView->m_nInterval <= 0 || m_nPaneCount <= 0 || m_hWnd == nullptr)
        return;
    const long long period = static_cast<long long>(m_pView->m_nInterval) * 1000 / m_nPaneCount;
    m_nTimerPeriod = static_cast<UINT>(std::clamp<long long>(period, 1, INT_MAX));
    SetTimer(kLoadTimer, m_nTimerPeriod, nullptr);
}

void CHqMultiMonitorView::OnTimer(UINT_PTR id) {
    if (id == kLoadTimer) StartLoaders();
}

// ---- The view ----

LRESULT CHqMultiMonitorView::OnShowView(WPARAM, LPARAM lParam) {
    auto* view = reinterpret_cast<CHandtailorReport*>(lParam);
    if (view == nullptr) {
        // The view is about to go: nothing of it may stay in the panes.
        m_bModified = false;
        m_pView = nullptr;
        BuildPanes();
        return 0;
    }
    if (m_bModified) {
        HideOnClose();
        ShowWindow(SW_SHOW);
    }
    m_pView = view;
    BuildPanes();
    return 0;
}

LRESULT CHqMultiMonitorView::OnViewSaved(WPARAM, LPARAM lParam) {
    auto* view = reinterpret_cast<CHandtailorReport*>(lParam);
    if (view == nullptr) return 0;
    m_pView = view;
    if (IsWindowVisible()) BuildPanes();
    return 0;
}

LRESULT CHqMultiMonitorView::OnViewsChanged(WPARAM, LPARAM) {
    if (m_pView == nullptr) return 0;
    CHandtailorSet* set = m_hooks.reloadSet ? m_hooks.reloadSet() : nullptr;
    const bool listed = set != nullptr && std::find(set->m_views.begin(), set->m_views.end(),
                                                    m_pView) != set->m_views.end();
    bool go = IsWindowVisible() != FALSE;
    if (m_bModified && go) go = Ask(kChangedElsewhereQuestion, 0, MB_YESNO) == kAnswerYes;
    if (!go) return 0;
    m_bModified = false;
    if (listed) {
        BuildPanes();
        return 0;
    }
    // The view was deleted elsewhere: back to the list of views.
    m_pView = nullptr;
    BuildPanes();
    ShowPageData page;
    page.sourceCode = kViewCodeUserViews;
    page.pageCode = kHandtailGroupPage;
    const std::string title = NodeText(static_cast<int>(kGroupTitle));
    page.title = title.c_str();
    FireViewEvent(&page, kViewEventShowPage, m_hWnd, kViewCodeUserViews);
    if (HWND group = GetViewWindow(kHandtailGroupPage))
        ::SendMessage(group, kShowSetMessage, 0, reinterpret_cast<LPARAM>(set));
    ToolBarData bar;
    bar.sourceCode = kPageCode;
    bar.barKey = "TOOL_HANDTAIL_GROUP";
    FireViewEvent(&bar, kViewEventToolBar, m_hWnd, kViewCodeUserViews);
    return 0;
}

bool CHqMultiMonitorView::Save() {
    if (m_pView == nullptr) return false;
    const int oldStyle = m_pView->m_nWindowStyle;
    const WindowSlots oldOrder = m_pView->m_windowList;
    m_pView->m_nWindowStyle = m_nLayoutType;
    std::copy(m_nPaneOrder.begin(), m_nPaneOrder.end(), m_pView->m_windowList.begin());
    const bool saved = m_bBuilt ? m_hooks.saveView(*m_pView)
                                : AddHandtailorReport(*m_pView, GetDataHost().GetServerAddress());
    if (!saved) {
        // The view keeps what the server holds; the page keeps its changes to save again.
        m_pView->m_nWindowStyle = oldStyle;
        m_pView->m_windowList = oldOrder;
        Ask(kSaveFailedText, 0, 0);
        return false;
    }
    m_bModified = false;
    if (HWND pane = GetViewWindow(kViewCodeUserViews))
        ::PostMessage(pane, kPaneSavedMessage, 0, reinterpret_cast<LPARAM>(m_pView));
    return true;
}

void CHqMultiMonitorView::HideOnClose() {
    if (m_bModified && m_pView != nullptr && Ask(kSaveQuestion, 0, MB_YESNO) != kAnswerNo) {
        Save();
    } else if (m_bModified) {
        m_bModified = false;
    }
    HqCenterMultiChildView::HideOnClose();
}

LRESULT CHqMultiMonitorView::OnPaneMoved(WPARAM, LPARAM) {
    m_bModified = true;
    return 0;
}

LRESULT CHqMultiMonitorView::OnLeaveFullScreen(WPARAM wParam, LPARAM lParam) {
    HqCenterMultiChildView::OnFullScreenEnded(wParam, lParam);
    RecalcLayout(m_nLayoutType);
    return 0;
}

// ---- Commands ----

LRESULT CHqMultiMonitorView::OnPaneCommand(WPARAM wParam, LPARAM) {
    const UINT command = static_cast<UINT>(wParam);
    const int selected = m_nSelectedPane;
    if (command >= 1 && command <= 15) {
        SetLayoutType(static_cast<int>(command));
        StartLoaders();
        RestartTimer();
        m_bModified = true;
        return 0;
    }
    switch (command) {
        case kEditCommand:
            if (selected >= 0) EditChart(selected);
            break;
        case kAddCommand:
            if (selected >= 0) AddChart(selected);
            break;
        case kRemoveCommand:
            if (selected >= 0) RemoveChart(selected);
            break;
        case kSaveCommand:
            if (m_pView != nullptr && Save() && m_hooks.status)
                m_hooks.status(NodeText(static_cast<int>(kSavedText)));
            break;
        case kRefreshCommand:
            StartLoaders();
            RestartTimer();
            break;
        case kKindLine:
        case kKindArea:
        case kKindBar:
        case kKindFourth: {
            if (selected < 0) break;
            const int kind = command == kKindLine   ? 0
                             : command == kKindArea ? 1
                             : command == kKindBar  ? 2
                                                    : 3;
            CMyViewChartPane* chart = ChartPane(selected);
            if (chart != nullptr && chart->GetLayout() != nullptr)
                GetPaneWindow(selected)->SendMessage(kChartKindMessage, 0, kind);
            m_bModified = true;
            break;
        }
        case kFullScreenCommand:
            ToggleMaximize(m_nMode == kMaximized || m_nMode == kPaneFullScreen ? selected : -1);
            break;
        case kMaximizeCommand:
            if (selected >= 0 && FindPane(selected) >= 0) {
                if (m_nMode == kLayout || m_nMode == kPageFullScreen)
                    MaximizePane(selected);
                else
                    RestoreLayout();
                UpdateToolBar();
            }
            break;
        default:
            break;
    }
    return 0;
}

BOOL CHqMultiMonitorView::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT mapped = 0;
    switch (LOWORD(wParam)) {
        case kMenuFullScreen:
            mapped = kFullScreenCommand;
            break;
        case kMenuMaximize:
            mapped = kMaximizeCommand;
            break;
        case kMenuEdit:
            mapped = kEditCommand;
            break;
        case kMenuRemove:
            mapped = kRemoveCommand;
            break;
        case kMenuLine:
            mapped = kKindLine;
            break;
        case kMenuArea:
            mapped = kKindArea;
            break;
        case kMenuBar:
            mapped = kKindBar;
            break;
        case kMenuFourth:
            mapped = kKindFourth;
            break;
        default:
            break;
    }
    if (mapped != 0) OnPaneCommand(mapped, 0);
    return HqCenterMultiChildView::OnCommand(wParam, lParam);
}

void CHqMultiMonitorView::AddChart(int paneId) {
    CMyViewChartPane* chart = ChartPane(paneId);
    if (chart == nullptr || chart->GetLayout() != nullptr || m_pView == nullptr) return;
    CHandtaillor values;
    values.WindowNum = paneId;
    if (chart->SelectChart(this, paneId + 1, values) != IDOK) return;
    if (chart->GetLayout() != nullptr || values.MonitorID.empty() || values.Field.empty()) return;
    auto record = std::make_unique<CHandtaillor>(values);
    record->WindowNum = paneId;
    if (!m_hooks.appendChart(*m_pView, *record)) {
        Ask(kSaveFailedText, 0, 0);
        return;
    }
    chart->SetReloadMark();
    chart->SetLayout(record.get());
    m_pView->m_windows.push_back(std::move(record));
    chart->BuildChart();
    chart->StartLoad();
    UpdateToolBar();
}

void CHqMultiMonitorView::EditChart(int paneId) {
    CMyViewChartPane* chart = ChartPane(paneId);
    if (chart == nullptr || m_pView == nullptr) return;
    CHandtaillor* record = chart->GetLayout();
    if (record == nullptr) {
        AddChart(paneId);
        return;
    }
    CHandtaillor values = *record;
    if (chart->SelectChart(this, paneId + 1, values) != IDOK) return;
    const bool changedData = values.MonitorID != record->MonitorID || values.Field != record->Field;
    const CHandtaillor before = *record;
    *record = values;
    record->WindowNum = before.WindowNum;
    if (!record->MonitorID.empty() && !m_hooks.saveChart(*m_pView, *record)) {
        *record = before;
        Ask(kSaveFailedText, 0, 0);
        return;
    }
    if (changedData) chart->SetReloadMark();
    m_bModified = true;
    chart->BuildChart();
    chart->StartLoad();
}

void CHqMultiMonitorView::RemoveChart(int paneId) {
    CMyViewChartPane* chart = ChartPane(paneId);
    if (chart == nullptr || chart->GetLayout() == nullptr || m_pView == nullptr) return;
    if (Ask(kRemoveQuestion, kRemoveCaption, MB_YESNO) == kAnswerNo) return;
    CHandtaillor* record = chart->GetLayout();
    chart->StopLoad();
    if (!record->MonitorID.empty()) {
        if (!m_hooks.deleteChart(*m_pView, *record)) {
            Ask(kRemoveFailedText, 0, 0);
            chart->StartLoad();
            return;
        }
        chart->SetLayout(nullptr);
        auto& windows = m_pView->m_windows;
        windows.remove_if([record](const auto& window) { return window.get() == record; });
        m_bModified = true;
    } else {
        chart->SetLayout(nullptr);
    }
    chart->DestroyChart();
    UpdateToolBar();
}

void CHqMultiMonitorView::UpdateToolBar() {
    CMyViewChartPane* chart = ChartPane(m_nSelectedPane);
    const bool hasChart = chart != nullptr && chart->GetLayout() != nullptr;
    static constexpr int kChartItems[] = {1, 8, 9};
    static constexpr int kAddItem[] = {7};
    EnableCommandBarItems(kBarKey, kChartItems, 3, hasChart ? TRUE : FALSE);
    EnableCommandBarItems(kBarKey, kAddItem, 1, hasChart ? FALSE : TRUE);
}

// ---- The mouse ----

LRESULT CHqMultiMonitorView::OnPaneLButtonDown(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = HqCenterMultiChildView::OnLButtonDown(wParam, lParam);
    if (m_nSelectedPane >= 0) UpdateToolBar();
    return result;
}

LRESULT CHqMultiMonitorView::OnPaneRButtonDown(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = HqCenterMultiChildView::OnRButtonDown(wParam, lParam);
    if (m_nSelectedPane >= 0) UpdateToolBar();
    return result;
}

LRESULT CHqMultiMonitorView::OnPaneRButtonUp(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = HqCenterMultiChildView::OnRButtonUp(wParam, lParam);
    if (m_nSelectedPane < 0 || !m_hooks.trackMenu) return result;
    CCustomMenu menu;
    if (BuildPaneMenu(menu)) m_hooks.trackMenu(menu);
    return result;
}

bool CHqMultiMonitorView::BuildPaneMenu(CCustomMenu& menu) {
    if (m_nSelectedPane < 0 || !menu.CreateIfNeeded()) return false;
    const auto text = [](unsigned id) { return NodeText(static_cast<int>(id)); };
    const auto command = [&](UINT id, unsigned textId) {
        menu.AppendMenu(text(textId).c_str(), CCustomMenu::kAppendItem, static_cast<int>(id),
                        nullptr);
    };
    const auto separator = [&] { menu.AppendMenu("", CCustomMenu::kAppendSeparator, 0, nullptr); };
    CMyViewChartPane* chart = ChartPane(m_nSelectedPane);
    if (chart != nullptr && chart->GetLayout() != nullptr) {
        command(kMenuEdit, 33158);
        command(kMenuRemove, 33520);
        separator();
        // The kinds' sub-menu is the root's fourth row.
        constexpr int kKindsRow = 3;
        menu.AppendMenu(text(kChartKindsMenuText).c_str(), CCustomMenu::kAppendPopup, 0, nullptr);
        for (const auto& [id, textId] : {std::pair<UINT, unsigned>{kMenuLine, 33394},
                                         {kMenuArea, 33017},
                                         {kMenuBar, 33016},
                                         {kMenuFourth, 157}})
            menu.AppendSubMenuItem(kKindsRow, static_cast<int>(id), text(textId).c_str());
    } else {
        command(kMenuEdit, 34430);
    }
    separator();
    command(kMenuFullScreen, m_bFullScreen ? 34674u : 32894u);
    command(kMenuMaximize, m_nMode == kMaximized || m_nMode == kPaneFullScreen ? 34429u : 33270u);
    return true;
}
