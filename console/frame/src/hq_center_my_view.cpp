#include "console/frame/hq_center_my_view.h"

#include "console/core/hq_base_app.h"
#include "console/core/my_view.h"
#include "console/core/notice_box.h"
#include "console/core/view_event_bus.h"
#include "console/core/window_list.h"
#include "console/data/data_host.h"
#include "console/frame/center_page_table.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu.h"
#include "console/frame/pane_factory.h"
#include "platform/codepage.h"
#include "platform/dialog_codes.h"
#include "platform/message_box.h"
#include "platform/window.h"

IMPLEMENT_DYNAMIC(HqCenterMyView, HqCenterMultiChildView)

BEGIN_MESSAGE_MAP(HqCenterMyView, HqCenterMultiChildView)
ON_WM_SIZE()
ON_MESSAGE(WM_KEYDOWN, OnPaneKeyDown)
ON_MESSAGE(WM_LBUTTONDOWN, OnLButtonDown)
ON_MESSAGE(WM_RBUTTONDOWN, OnRButtonDown)
ON_MESSAGE(WM_RBUTTONUP, OnRButtonUp)
ON_MESSAGE(HqCenterMyView::kShowViewMessage, OnShowView)
ON_MESSAGE(HqCenterMyView::kBindViewMessage, OnBindView)
ON_MESSAGE(HqCenterMyView::kSavedMessage, OnSaved)
ON_MESSAGE(HqCenterMultiChildView::kPaneMovedMessage, OnPaneMoved)
ON_MESSAGE(HqCenterMyView::kSkipMenuMessage, OnSkipMenu)
ON_MESSAGE(HqCenterMyView::kHideMessage, OnHide)
ON_MESSAGE(HqCenterMyView::kCommandMessage, OnPageCommand)
ON_MESSAGE(HqCenterMyView::kReloadMessage, OnReload)
END_MESSAGE_MAP()

namespace {

// Commands of the page.
constexpr int kEditCommand = 257;
constexpr int kFillCommand = 258;
constexpr int kClearCommand = 271;
constexpr int kSaveCommand = 301;
constexpr int kReloadCommand = 309;
constexpr int kFullScreenCommand = 333;
constexpr int kMaximizeCommand = 334;
constexpr int kChartPaneCommand = 593;
constexpr int kChartStyleCommands[] = {328, 330, 329, 331};

// TOOL_MYVIEW's fill, edit and delete items (before the chart-style pop-up is inserted).
constexpr int kFillPosition = 4;
constexpr int kEditPositions[] = {5, 6};

// Texts of the page menu.
constexpr int kFillMenuText = 34430;
constexpr int kCompactViewText = 33156;
constexpr int kChartPaneText = 33515;
constexpr int kEditText = 33158;
constexpr int kDeleteText = 33520;
constexpr int kExitFullScreenText = 34674;
constexpr int kFullScreenText = 32894;
constexpr int kRestoreText = 34429;
constexpr int kMaximizeText = 33270;

// Menu commands and the page commands they run.
constexpr struct {
    int menu;
    int page;
} kMenuCommands[] = {{110, 333}, {111, 334}, {112, 257}, {113, 271}, {120, 328},
                     {121, 330}, {122, 329}, {123, 331}, {258, 258}, {593, 593}};

std::unique_ptr<CHqCenterChildView> MakeMyViewPage() { return std::make_unique<HqCenterMyView>(); }

}  // namespace

HqCenterMyView::HqCenterMyView() = default;
HqCenterMyView::~HqCenterMyView() = default;

int HqCenterMyView::RebuildPanes() {
    for (int id = 0; id < kMultiPaneMax; ++id) SetPaneWindow(id, nullptr);
    m_nPaneCount = 0;
    m_nLayoutType = 15;
    WindowSlots order = m_pView != nullptr ? m_pView->m_windowList : IdentityWindowSlots();
    KeepPaneOrder(order);  // a list that is no permutation of 0-24 names no pane
    SetPaneOrder(order);
    RECT area{};
    if (m_hWnd != nullptr) GetLayoutArea(&area);
    for (int id = 0; id < kMultiPaneMax; ++id) {
        std::unique_ptr<CWnd> pane = MakePane(PaneKind::kCompactView, this, id);
        if (pane != nullptr && m_hWnd != nullptr) {
            RECT rect{};
            CalcPaneRect(&rect, &area, 15, id);
            pane->MoveWindow(rect.left + 1, rect.top + 1, rect.right - rect.left - 2,
                             rect.bottom - rect.top - 2, FALSE);
        }
        SetPaneWindow(id, std::move(pane));
    }
    m_bBuilt = TRUE;
    m_nLayoutType = m_pView != nullptr ? m_pView->m_nWindowStyle : 15;
    RecalcLayout(m_nLayoutType);
    static constexpr int kItems[] = {kFillPosition, kEditPositions[0], kEditPositions[1]};
    EnableCommandBarItems(kToolBarKey, kItems, 3, 0);
    return m_nPaneCount;
}

void HqCenterMyView::HideOnClose() {
    if (m_bFullScreen) ToggleMaximize(-1);
    if (m_bChanged) {
        m_bChanged = FALSE;
        if (AskToSave()) RunCommand(kSaveCommand);
    }
    HqCenterMultiChildView::HideOnClose();
}

bool HqCenterMyView::AskToSave() {
    return ShowNoticeBox(GetDataHost().LoadText(kSaveQuestionText), std::string(), MB_YESNO) ==
           static_cast<unsigned>(IDYES);
}

int HqCenterMyView::StoreView(HqMyView& view) {
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    if (app == nullptr) return -1;
    return SaveMyView(view, app->GetServerAddress());
}

int HqCenterMyView::SaveView() {
    if (m_pView == nullptr) return -1;
    for (int i = 0; i < kMultiPaneMax; ++i)
        m_pView->m_windowList[static_cast<std::size_t>(i)] =
            m_nPaneOrder[static_cast<std::size_t>(i)];
    m_pView->m_nWindowStyle = m_nLayoutType;
    const int result = StoreView(*m_pView);
    m_bChanged = FALSE;
    return result;
}

std::string HqCenterMyView::PaneName(int paneId) const {
    CWnd* pane = GetPaneWindow(paneId);
    if (pane == nullptr || pane->m_hWnd == nullptr) return {};
    CString text;
    pane->GetWindowText(text);
    return std::string(text.GetString());
}

bool HqCenterMyView::IsPaneEmpty(int paneId) const { return PaneName(paneId).empty(); }

void HqCenterMyView::EnableToolBarItems(bool filled) {
    EnableCommandBarItems(kToolBarKey, kEditPositions, 2, filled ? 1 : 0);
    const int fill = kFillPosition;
    EnableCommandBarItems(kToolBarKey, &fill, 1, filled ? 0 : 1);
}

void HqCenterMyView::UpdateSelectionState() {
    CWnd* pane = GetPaneWindow(m_nSelectedPane);
    if (pane == nullptr || pane->m_hWnd == nullptr || !pane->IsWindowVisible()) return;
    if (m_strPageTitle.empty()) m_strPageTitle = GetTitleText().GetString();
    const std::string name = PaneName(m_nSelectedPane);
    EnableToolBarItems(!name.empty());
    SetTitleText((m_strPageTitle + "." + name).c_str());
}

bool HqCenterMyView::RunCommand(int command) {
    if (command >= 1 && command <= kMultiPaneLayoutCount) {
        m_nLayoutType = command;
        RecalcLayout(command);
        m_bChanged = TRUE;
        return true;
    }
    for (int style : kChartStyleCommands)
        if (command == style) {
            // Only chart panes take a style; none is offered yet, so only the mark changes.
            if (m_nSelectedPane != -1) m_bChanged = TRUE;
            return true;
        }
    CWnd* pane = GetPaneWindow(m_nSelectedPane);
    const bool hasPane = m_nSelectedPane != -1 && pane != nullptr && pane->m_hWnd != nullptr;
    switch (command) {
        case kEditCommand:
        case kFillCommand:
            if (hasPane && pane->SendMessage(kEditPaneMessage, 0, 0) == 1) EnableToolBarItems(true);
            return true;
        case kClearCommand:
            if (hasPane && pane->SendMessage(kPaneClearMessage, 0, 0) == 1) {
                m_bChanged = TRUE;
                UpdateSelectionState();
            }
            return true;
        case kSaveCommand:
            SaveView();
            return true;
        case kReloadCommand:
            ReloadView();
            return true;
        case kFullScreenCommand:
            ToggleMaximize((m_nMode == kMaximized || m_nMode == kPaneFullScreen) ? m_nSelectedPane
                                                                                 : -1);
            return true;
        case kMaximizeCommand:
            if (m_nSelectedPane == -1 || FindPane(m_nSelectedPane) == -1) return true;
            if (m_nMode == kLayout || m_nMode == kPageFullScreen)
                MaximizePane(m_nSelectedPane);
            else
                RestoreLayout();
            return true;
        case kChartPaneCommand:
            // No chart pane is offered by this program yet.
            return true;
        default:
            return false;
    }
}

MyViewList* HqCenterMyView::ReloadMyViews() {
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    return app != nullptr ? app->GetDataDocument().GetMyViews(1) : nullptr;
}

void HqCenterMyView::ReloadView() {
    if (m_pView == nullptr) return;
    const bool visible = IsWindowVisible() != FALSE;
    const int number = m_pView->m_nNumber;
    MyViewList* list = ReloadMyViews();
    HqMyView* found = nullptr;
    if (list != nullptr && FindMyViewByNumber(*list, number, found) && found == m_pView &&
        visible) {
        RebuildPanes();
        return;
    }
    m_pView = nullptr;
    if (HWND groups = GetViewWindow(kGroupListCode))
        ::PostMessage(groups, kCommandMessage, static_cast<WPARAM>(kReloadCommand), 0);
    if (!visible) return;
    static constexpr int kShowPageEvent = 1;
    static constexpr int kToolBarEvent = 9;
    static constexpr int kTreeSenderCode = 12;
    static constexpr int kTreeWindowCode = 6;
    const std::string title = tarvex::from_utf8("我的视图");
    ShowPageData page;
    page.sourceCode = kTreeSenderCode;
    page.pageCode = kGroupListCode;
    page.title = title.c_str();
    FireViewEvent(&page, kShowPageEvent, m_hWnd, kTreeWindowCode);
    ToolBarData bar;
    bar.sourceCode = 67;
    bar.barKey = "TOOL_MYVIEW_GROUP";
    FireViewEvent(&bar, kToolBarEvent, m_hWnd, kTreeWindowCode);
}

LRESULT HqCenterMyView::OnReload(WPARAM, LPARAM) {
    if (m_pView != nullptr) RunCommand(kReloadCommand);
    return 0;
}

void HqCenterMyView::OnSize(UINT nType, int cx, int cy) {
    if (m_bBuilt)
        HqCenterMultiChildView::OnSize(nType, cx, cy);
    else
        CHqCenterChildView::OnSize(nType, cx, cy);
}

LRESULT HqCenterMyView::OnShowView(WPARAM, LPARAM lParam) {
    if (m_bChanged) {
        HideOnClose();
        ShowWindow(SW_SHOW);
    }
    m_pView = reinterpret_cast<HqMyView*>(lParam);
    if (m_pView == nullptr) return 0;
    RebuildPanes();
    return 0;
}

LRESULT HqCenterMyView::OnBindView(WPARAM, LPARAM lParam) {
    m_pView = reinterpret_cast<HqMyView*>(lParam);
    if (m_pView != nullptr) RebuildPanes();
    return 0;
}

LRESULT HqCenterMyView::OnSaved(WPARAM, LPARAM) {
    if (m_pView != nullptr && IsWindowVisible()) m_bChanged = FALSE;
    return 0;
}

LRESULT HqCenterMyView::OnPaneMoved(WPARAM, LPARAM) {
    m_bChanged = TRUE;
    return 0;
}

LRESULT HqCenterMyView::OnSkipMenu(WPARAM, LPARAM) {
    m_bSkipMenu = TRUE;
    return 0;
}

LRESULT HqCenterMyView::OnHide(WPARAM, LPARAM) {
    HideOnClose();
    return 0;
}

LRESULT HqCenterMyView::OnPageCommand(WPARAM wParam, LPARAM) {
    RunCommand(static_cast<int>(wParam));
    return 0;
}

LRESULT HqCenterMyView::OnLButtonDown(WPARAM wParam, LPARAM lParam) {
    if (m_nSelectedPane != -1) UpdateSelectionState();
    return HqCenterMultiChildView::OnLButtonDown(wParam, lParam);
}

LRESULT HqCenterMyView::OnRButtonDown(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = HqCenterMultiChildView::OnRButtonDown(wParam, lParam);
    if (m_nSelectedPane != -1) UpdateSelectionState();
    return result;
}

LRESULT HqCenterMyView::OnRButtonUp(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = HqCenterMultiChildView::OnRButtonUp(wParam, lParam);
    CCustomMenu menu;
    if (BuildPaneMenu(menu)) {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        TrackPaneMenu(menu, cursor);
    }
    return result;
}

bool HqCenterMyView::BuildPaneMenu(CCustomMenu& menu) {
    // Nothing when no pane is selected or the pane showed its own menu for this click.
    if (m_nSelectedPane == -1 || m_bSkipMenu) {
        m_bSkipMenu = FALSE;
        return false;
    }
    if (!menu.Create()) return false;
    if (IsPaneEmpty(m_nSelectedPane)) {
        menu.AppendMenu(GetDataHost().LoadText(kFillMenuText).c_str(), CCustomMenu::kAppendPopup, 0,
                        "");
        menu.AppendSubMenuItem(0, kFillCommand, GetDataHost().LoadText(kCompactViewText).c_str());
        if (IsPaneKindOffered(PaneKind::kChartPane))
            menu.AppendSubMenuItem(0, kChartPaneCommand,
                                   GetDataHost().LoadText(kChartPaneText).c_str());
    } else {
        menu.AppendMenu(GetDataHost().LoadText(kEditText).c_str(), CCustomMenu::kAppendItem, 112,
                        "");
        menu.AppendMenu(GetDataHost().LoadText(kDeleteText).c_str(), CCustomMenu::kAppendItem, 113,
                        "");
    }
    menu.AppendMenu("", CCustomMenu::kAppendSeparator, 0, "");
    menu.AppendMenu((m_bFullScreen ? GetDataHost().LoadText(kExitFullScreenText)
                                   : GetDataHost().LoadText(kFullScreenText))
                        .c_str(),
                    CCustomMenu::kAppendItem, 110, "");
    const bool maximized = m_nMode == kMaximized || m_nMode == kPaneFullScreen;
    menu.AppendMenu(
        (maximized ? GetDataHost().LoadText(kRestoreText) : GetDataHost().LoadText(kMaximizeText))
            .c_str(),
        CCustomMenu::kAppendItem, 111, "");
    return true;
}

void HqCenterMyView::TrackPaneMenu(CCustomMenu& menu, POINT screenPoint) {
    menu.TrackPopupMenu(2, screenPoint.x, screenPoint.y, this);
}

BOOL HqCenterMyView::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    for (const auto& command : kMenuCommands)
        if (command.menu == id) {
            RunCommand(command.page);
            break;
        }
    return HqCenterMultiChildView::OnCommand(wParam, lParam);
}

bool RegisterMyViewPage() {
    return RegisterCenterPageConstructor(HqCenterMyView::kPageCode, MakeMyViewPage);
}
