/*
 * Shows one stored view as a set of panes, each compact or chart, and lets the user fill, edit,
 * clear, arrange and save them. A message hands the page a view, RebuildPanes turns its window
 * records into panes, and a timer starts the chart loads again. Menu items and command messages
 * both end in RunCommand, which mostly works on the selected pane. The page holds a plain pointer
 * to the view and does not free it. The view owns the chart layouts and the panes borrow them, so
 * a pane must let go of a layout before the view erases it.
 */
#include "console/frame/hq_center_my_view.h"

#include <algorithm>
#include <climits>

#include "console/core/hq_base_app.h"
#include "console/core/my_view.h"
#include "console/core/notice_box.h"
#include "console/core/view_event_bus.h"
#include "console/core/window_list.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/frame/center_page_table.h"
#include "console/frame/command_bar_catalogue.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu.h"
#include "console/frame/my_view_chart_pane.h"
#include "console/frame/my_view_compact_pane.h"
#include "console/frame/pane_factory.h"
#include "platform/codepage.h"
#include "platform/dialog_codes.h"
#include "platform/message_box.h"
#include "platform/window.h"
#include "skin/controls/ds_menu_item.h"

IMPLEMENT_DYNAMIC(HqCenterMyView, HqCenterMultiChildView)

BEGIN_MESSAGE_MAP(HqCenterMyView, HqCenterMultiChildView)
ON_WM_SIZE()
ON_WM_TIMER()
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
ON_MESSAGE(HqCenterMyView::kStateChangeMessage, OnStateChange)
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
// The index in this list, not the command number, is the style sent to the chart pane: 329 stands
// third and sends 2.
constexpr int kChartStyleCommands[] = {328, 330, 329, 331};

// TOOL_MYVIEW's fill, edit and delete items (before the chart-style pop-up is inserted), and
// where the pop-up goes.
constexpr int kFillPosition = 4;
// Counted without the chart-style pop-up. While the pop-up sits at position 1 everything behind it
// moves on by one, so 5 and 6 become 6 and 7.
constexpr int kEditPositions[] = {5, 6};
constexpr int kChartPopupPosition = 1;

// A chart record of a view's windows.
constexpr std::int32_t kChartWindowType = 5;
// A Visio view, whose window refreshes on timer 2.
constexpr std::int32_t kVisioWindowType = 3;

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
constexpr int kChartStyleMenuText = 33917;
constexpr int kLineChartText = 33394;
constexpr int kAreaChartText = 33017;
constexpr int kBarChartText = 33016;

// Menu commands and the page commands they run.
constexpr struct {
    // Maps a menu id to a page command: the bar chart item 122 runs 329, which RunCommand turns
    // into style 2. Ids 258 and 593 are used unchanged in the menu.
    int menu;
    int page;
} kMenuCommands[] = {{110, 333}, {111, 334}, {112, 257}, {113, 271}, {120, 328},
                     {121, 330}, {122, 329}, {123, 331}, {258, 258}, {593, 593}};

std::unique_ptr<CHqCenterChildView> MakeMyViewPage() { return std::make_unique<HqCenterMyView>(); }

// Window numbers come from stored records, so they are checked before they are used as a pane
// slot.
bool IsPaneId(int id) { return id >= 0 && id < kMultiPaneMax; }

// Compares addresses only and never looks into the item, so it may be asked about a pop-up that
// was already released with its bar.
bool BarHolds(const DSMenuItem* bar, const DSMenuItem* item) {
    for (int i = 0; i < GetDSMenuSubItemCount(bar); ++i)
        if (GetDSMenuSubItem(bar, i) == item) return true;
    return false;
}

// Takes the view's records of window `number` out: the chart record (type 5) or the others.
void EraseWindows(HqMyView& view, int number, bool charts) {
    // With `charts` true only chart records of that number go, with false only the others. All
    // matches are removed, including duplicates.
    std::erase_if(view.m_windows, [&](const std::unique_ptr<MyViewWindow>& window) {
        return window->m_nWindowNum == number &&
               (window->m_nViewType == kChartWindowType) == charts;
    });
}

}  // namespace

HqCenterMyView::HqCenterMyView() = default;

HqCenterMyView::~HqCenterMyView() {
    // The pop-up is the bar's while it sits in it; a bar released before the page freed it.
    if (m_pChartPopup == nullptr) return;
    // A pop-up that is not inserted still belongs to the page and is freed directly; an inserted
    // one has to be taken out of the bar first, or the bar would keep a dangling item.
    if (m_bPopupInserted) {
        DSMenuItem* bar = FindCommandBar(kToolBarKey);
        if (bar == nullptr || !BarHolds(bar, m_pChartPopup)) return;
        RemoveDSMenuSubItem(bar, m_pChartPopup);
    }
    FreeDSMenuItem(m_pChartPopup);
}

// Gives null for an empty slot as well as for a pane of another kind. The rest of the page uses
// this and ChartPane to tell the kinds apart.
CMyViewCompactPane* HqCenterMyView::CompactPane(int paneId) const {
    return dynamic_cast<CMyViewCompactPane*>(GetPaneWindow(paneId));
}

CMyViewChartPane* HqCenterMyView::ChartPane(int paneId) const {
    return dynamic_cast<CMyViewChartPane*>(GetPaneWindow(paneId));
}

RECT HqCenterMyView::PaneWindowRect(int paneId) {
    RECT area{};
    RECT rect{};
    if (m_hWnd == nullptr) return rect;
    GetLayoutArea(&area);
    int position = FindPane(paneId);
    // A pane missing from the order is measured as if it stood first, so the caller still gets a
    // usable rectangle.
    if (position == -1) position = 0;
    CalcPaneRect(&rect, &area, m_nLayoutType, position);
    // Leaves a margin of one on each side: a cell from 100 to 300 becomes 101 to 299. RebuildPanes
    // applies the same margin through its "- 2" on width and height.
    return RECT{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
}

std::unique_ptr<CWnd> HqCenterMyView::NewChartPane(int paneId) {
    std::unique_ptr<CWnd> pane = MakePane(PaneKind::kChartPane, this, paneId);
    auto* chart = dynamic_cast<CMyViewChartPane*>(pane.get());
    // The cast of a null or differently typed pane is null, and whatever was made is released on
    // return.
    if (chart == nullptr) return nullptr;
    chart->SetPaneFlag(TRUE);
    if (m_hWnd != nullptr && pane->m_hWnd != nullptr) {
        const RECT rect = PaneWindowRect(paneId);
        pane->MoveWindow(&rect, FALSE);
    }
    return pane;
}

// Drops all panes, makes a compact pane for every slot, then applies the view's records on top.
// Without a view the page is left with empty compact panes in the default order.
int HqCenterMyView::RebuildPanes() {
    // The old panes go first, while the layouts they borrow from the view are still there.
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
    SetPaneOrder(order);
    if (m_pView != nullptr)
        for (const auto& window : m_pView->m_windows) {
            const int number = window->m_nWindowNum;
            if (!IsPaneId(number)) continue;  // names no pane of the page
            if (window->m_nViewType != kChartWindowType) {
                // Once a chart has taken the slot, CompactPane gives null, so a later compact
                // record of the same number is ignored.
                if (CMyViewCompactPane* compact = CompactPane(number)) compact->SetContent(*window);
                continue;
            }
            std::unique_ptr<CWnd> pane = NewChartPane(number);
            if (pane == nullptr) continue;  // no chart pane offered: the slot stays empty
            // Taken before the move below. The slot then owns the pane, and this pointer stays
            // valid because the object itself does not move.
            auto* chart = dynamic_cast<CMyViewChartPane*>(pane.get());
            SetPaneWindow(number, std::move(pane));
            const auto layout = m_pView->m_charts.find(number);
            // A chart record without a stored layout still gets its pane, but with a null layout,
            // which IsPaneEmpty reports as empty.
            chart->SetLayout(layout != m_pView->m_charts.end() ? layout->second.get() : nullptr);
            chart->BuildChart();
        }
    // From here on OnSize lets the multi-pane base arrange the panes; before this there are none
    // to arrange.
    m_bBuilt = TRUE;
    // The panes were made and placed under layout 15; only now does the view's own layout take
    // over and move them.
    m_nLayoutType = m_pView != nullptr ? m_pView->m_nWindowStyle : 15;
    RecalcLayout(m_nLayoutType);
    int positions[2];
    EditPositions(positions);
    const int items[] = {FillPosition(), positions[0], positions[1]};
    // All three items start disabled; UpdateSelectionState turns on the ones that fit once a pane
    // is looked at.
    EnableCommandBarItems(kToolBarKey, items, 3, 0);
    return m_nPaneCount;
}

int HqCenterMyView::FillPosition() const { return kFillPosition + (m_bPopupInserted ? 1 : 0); }

void HqCenterMyView::EditPositions(int (&positions)[2]) const {
    for (int i = 0; i < 2; ++i) positions[i] = kEditPositions[i] + (m_bPopupInserted ? 1 : 0);
}

void HqCenterMyView::StartTimers() {
    if (m_pView == nullptr || m_hWnd == nullptr) return;
    // An interval under a second would refresh without pause; one past the timer's range is
    // held at the longest period it takes.
    const int seconds = m_pView->m_nInterval;
    // Stops the page's timer, so that a view without an interval does not go on with the period of
    // the view shown before it.
    if (seconds < 1) {
        KillTimer(kRefreshTimer);
        return;
    }
    // The cap comes before the multiplication, so the product cannot overflow: 5 gives 5000, and
    // anything above 2147483 gives 2147483000.
    const UINT period = static_cast<UINT>(std::min(seconds, INT_MAX / 1000)) * 1000U;
    SetTimer(kRefreshTimer, period, nullptr);
    for (const auto& window : m_pView->m_windows) {
        if (window->m_nViewType != kVisioWindowType) continue;
        CMyViewCompactPane* compact = CompactPane(window->m_nWindowNum);
        if (compact == nullptr) continue;
        // This timer is set on the content window, not on the page, so its ticks go to that window
        // and OnTimer here does not see them.
        if (HWND view = compact->GetContentWindow())
            ::SetTimer(view, kViewRefreshTimer, period, nullptr);
    }
}

// Starts a load in each visible chart pane that has a layout and returns how many did start. A
// hidden page starts none, which also covers timer ticks while another page is in front.
int HqCenterMyView::RefreshChartPanes() {
    if (m_pView == nullptr || m_hWnd == nullptr || !IsWindowVisible()) return 0;
    int started = 0;
    for (const auto& [number, layout] : m_pView->m_charts) {
        CMyViewChartPane* chart = ChartPane(number);
        CWnd* pane = GetPaneWindow(number);
        // The chart test must stay first: it proves that the slot holds a window, so `pane` may be
        // used in the tests behind it.
        if (chart == nullptr || pane->m_hWnd == nullptr || !pane->IsWindowVisible() ||
            chart->GetLayout() == nullptr)
            continue;
        if (chart->StartLoad()) ++started;
    }
    return started;
}

void HqCenterMyView::ShowStatusText(const std::string& text) {
    // Sent and not posted, because the text belongs to the caller and need only live until this
    // call returns.
    if (HWND frame = GetViewWindow(kViewCodeMainFrame))
        ::SendMessage(frame, kStatusTextMessage, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void HqCenterMyView::HideOnClose() {
    // Full screen is left before the question is asked and the page hidden.
    if (m_bFullScreen) ToggleMaximize(-1);
    if (m_bChanged) {
        // Cleared before the question, so a "no" drops the mark as well and the next hide does not
        // ask again.
        m_bChanged = FALSE;
        if (AskToSave()) RunCommand(kSaveCommand);
    }
    HqCenterMultiChildView::HideOnClose();
}

bool HqCenterMyView::AskToSave() {
    return AskYesNo(GetDataHost().LoadText(kSaveQuestionText), std::string());
}

bool HqCenterMyView::AskYesNo(const std::string& text, const std::string& caption) {
    // Any answer other than Yes, such as closing the box, counts as no.
    return ShowNoticeBox(text, caption, MB_YESNO) == static_cast<unsigned>(IDYES);
}

bool HqCenterMyView::StoreChartLayout(const CHandtaillor& layout, bool append) {
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    if (app == nullptr || m_pView == nullptr) return false;
    CKeyHandleLease lease;
    // The lease has to stay alive while the layout is written, since the key used below comes from
    // it.
    if (AcquireKeyHandle(&lease, "ZQ_INI", app->GetServerAddress()) != 1) return false;
    const std::string viewKey = m_pView->KeyPath();
    // Append and Save write under the same view key; ChooseChart appends a layout, while EditChart
    // saves over one that exists.
    return append ? layout.AppendToKey(lease.Key(), viewKey) : layout.Save(lease.Key(), viewKey);
}

int HqCenterMyView::StoreView(HqMyView& view) {
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    if (app == nullptr) return -1;
    return SaveMyView(view, app->GetServerAddress());
}

int HqCenterMyView::SaveView() {
    if (m_pView == nullptr) return -1;
    // The pane order and layout live in the page while the user works, and are copied into the
    // view only here. Storing the view by another way, as ChooseChart does, writes the order it
    // had before.
    for (int i = 0; i < kMultiPaneMax; ++i)
        m_pView->m_windowList[static_cast<std::size_t>(i)] =
            m_nPaneOrder[static_cast<std::size_t>(i)];
    m_pView->m_nWindowStyle = m_nLayoutType;
    const int result = StoreView(*m_pView);
    ShowStatusText(result == -1 ? GetDataHost().LoadText(kSaveFailedText)
                                : GetDataHost().LoadText(kSavedText));
    m_bChanged = FALSE;
    return result;
}

std::string HqCenterMyView::PaneName(int paneId) const {
    // The chart kind is tried first and ends the search: a chart without a layout has an empty
    // name, not its window text.
    if (CMyViewChartPane* chart = ChartPane(paneId)) {
        const CHandtaillor* layout = chart->GetLayout();
        return layout != nullptr ? layout->ShowLabel : std::string();
    }
    if (CMyViewCompactPane* compact = CompactPane(paneId)) return compact->GetPaneName();
    // A pane of neither kind names itself by its window text.
    CWnd* pane = GetPaneWindow(paneId);
    if (pane == nullptr || pane->m_hWnd == nullptr) return {};
    CString text;
    pane->GetWindowText(text);
    return std::string(text.GetString());
}

// A chart pane is empty without a layout, a compact one without content, and any other pane when
// it has no name.
bool HqCenterMyView::IsPaneEmpty(int paneId) const {
    if (CMyViewChartPane* chart = ChartPane(paneId)) return chart->GetLayout() == nullptr;
    if (CMyViewCompactPane* compact = CompactPane(paneId)) return compact->GetContent() == nullptr;
    return PaneName(paneId).empty();
}

// Fill and edit/delete are opposites: a filled pane enables edit and delete, an empty one only
// fill. Positions are worked out afresh because the pop-up may have moved them, so it must be
// inserted or removed before this runs.
void HqCenterMyView::EnableToolBarItems(bool filled) {
    int positions[2];
    EditPositions(positions);
    EnableCommandBarItems(kToolBarKey, positions, 2, filled ? 1 : 0);
    const int fill = FillPosition();
    EnableCommandBarItems(kToolBarKey, &fill, 1, filled ? 0 : 1);
}

void HqCenterMyView::InsertChartPopup() {
    if (m_bPopupInserted) return;
    // The pop-up is built once and kept between uses, so selecting chart after chart does not
    // build new ones.
    if (m_pChartPopup == nullptr) m_pChartPopup = BuildChartTypeMenu();
    DSMenuItem* bar = FindCommandBar(kToolBarKey);
    if (m_pChartPopup == nullptr || bar == nullptr) return;
    // The flag is set only when the insertion worked. Otherwise the page remains the owner and
    // tries again at the next selection.
    if (InsertDSMenuSubItem(bar, m_pChartPopup, kChartPopupPosition) >= 0) m_bPopupInserted = TRUE;
}

void HqCenterMyView::RemoveChartPopup() {
    if (!m_bPopupInserted) return;
    DSMenuItem* bar = FindCommandBar(kToolBarKey);
    // A pop-up taken out alive is kept for the next insertion. When the bar no longer holds it,
    // the pointer is dropped without freeing, and InsertChartPopup builds another.
    if (bar != nullptr && BarHolds(bar, m_pChartPopup))
        RemoveDSMenuSubItem(bar, m_pChartPopup);
    else
        m_pChartPopup = nullptr;  // released with the bar it sat in
    m_bPopupInserted = FALSE;
}

void HqCenterMyView::UpdateSelectionState() {
    CWnd* pane = GetPaneWindow(m_nSelectedPane);
    if (pane == nullptr || pane->m_hWnd == nullptr || !pane->IsWindowVisible()) return;
    // The page's own title is caught once, before a pane name is added. Taking it afresh each time
    // would pile the names up, as in "Page.CPU.Disk" instead of "Page.Disk".
    if (m_strPageTitle.empty()) m_strPageTitle = GetTitleText().GetString();
    // Comes before EnableToolBarItems, as the pop-up shifts the positions of the items to be
    // enabled.
    if (ChartPane(m_nSelectedPane) != nullptr)
        InsertChartPopup();
    else
        RemoveChartPopup();
    const std::string name = PaneName(m_nSelectedPane);
    EnableToolBarItems(!IsPaneEmpty(m_nSelectedPane));
    SetTitleText((m_strPageTitle + "." + name).c_str());
}

// Returns whether the number is one of the page's commands, not whether it had an effect: a
// command with nothing selected still gives true.
bool HqCenterMyView::RunCommand(int command) {
    // The low numbers are layouts and are tested first, so kMultiPaneLayoutCount must stay below
    // 257 or it would swallow the edit command.
    if (command >= 1 && command <= kMultiPaneLayoutCount) {
        m_nLayoutType = command;
        RecalcLayout(command);
        m_bChanged = TRUE;
        return true;
    }
    for (int style = 0; style < 4; ++style)
        if (command == kChartStyleCommands[style]) {
            if (m_nSelectedPane == -1) return true;
            // Only a chart pane with a layout takes the style; the mark is set either way.
            CMyViewChartPane* chart = ChartPane(m_nSelectedPane);
            if (chart != nullptr && chart->GetLayout() != nullptr)
                GetPaneWindow(m_nSelectedPane)
                    ->SendMessage(CMyViewChartPane::kChartStyleMessage, 0, style);
            m_bChanged = TRUE;
            return true;
        }
    switch (command) {
        case kEditCommand:
            // Only an answer of 1 means the pane now has content; after a cancelled dialog the
            // tool bar stays as it was.
            if (EditSelectedPane() == 1) EnableToolBarItems(true);
            return true;
        case kFillCommand:
            if (FillSelectedPane() == 1) EnableToolBarItems(true);
            return true;
        case kClearCommand:
            if (ClearSelectedPane() == 1) {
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
            // With a maximized pane the full screen applies to that pane; in the other modes -1
            // stands for the whole page.
            ToggleMaximize((m_nMode == kMaximized || m_nMode == kPaneFullScreen) ? m_nSelectedPane
                                                                                 : -1);
            return true;
        case kMaximizeCommand:
            if (m_nSelectedPane == -1 || FindPane(m_nSelectedPane) == -1) return true;
            // The same command goes both ways: from the normal layout or a full-screen page it
            // maximizes the selected pane, from a maximized pane it restores the layout.
            if (m_nMode == kLayout || m_nMode == kPageFullScreen)
                MaximizePane(m_nSelectedPane);
            else
                RestoreLayout();
            return true;
        case kChartPaneCommand:
            MakeChartPane();
            return true;
        default:
            return false;
    }
}

int HqCenterMyView::EditSelectedPane() {
    CWnd* pane = GetPaneWindow(m_nSelectedPane);
    if (m_nSelectedPane == -1 || pane == nullptr || pane->m_hWnd == nullptr) return 0;
    if (CMyViewChartPane* chart = ChartPane(m_nSelectedPane))
        return EditChart(m_nSelectedPane, *chart);
    // A pane that is not a chart does its own editing; the result is reduced to 1 for done and 0
    // for everything else.
    return pane->SendMessage(kEditPaneMessage, 0, 0) == 1 ? 1 : 0;
}

// Fills the selected pane with compact content. A compact pane is just asked to edit itself, while
// a chart pane is replaced by a new compact one.
int HqCenterMyView::FillSelectedPane() {
    const int id = m_nSelectedPane;
    CWnd* old = GetPaneWindow(id);
    if (id == -1 || old == nullptr || old->m_hWnd == nullptr) return 0;
    if (ChartPane(id) == nullptr) return old->SendMessage(kEditPaneMessage, 0, 0) == 1 ? 1 : 0;
    std::unique_ptr<CWnd> pane = MakePane(PaneKind::kCompactView, this, id);
    if (pane == nullptr || pane->m_hWnd == nullptr) return 0;
    const RECT rect = PaneWindowRect(id);
    pane->MoveWindow(&rect, FALSE);
    // The new pane is edited before it enters the slot, so a cancelled dialog throws away only the
    // new pane and the chart stays untouched.
    if (pane->SendMessage(kEditPaneMessage, 0, 0) != 1) {
        pane->DestroyWindow();
        return 0;
    }
    // The chart the compact pane replaces leaves the view with it, so the view never holds two
    // records of one pane.
    if (m_pView != nullptr) {
        ChartPane(id)->SetLayout(nullptr);
        EraseWindows(*m_pView, id, true);
        m_pView->m_charts.erase(id);
    }
    SetPaneWindow(id, std::move(pane));
    // A pane made here was not part of the last layout pass, so it is shown explicitly.
    GetPaneWindow(id)->ShowWindow(SW_SHOW);
    return 1;
}

// Empties the selected pane and returns 1 only if it did. RunCommand relies on that to set the
// changed mark and refresh the tool bar.
int HqCenterMyView::ClearSelectedPane() {
    CWnd* pane = GetPaneWindow(m_nSelectedPane);
    if (m_nSelectedPane == -1 || pane == nullptr || pane->m_hWnd == nullptr) return 0;
    if (CMyViewChartPane* chart = ChartPane(m_nSelectedPane))
        return ClearChart(m_nSelectedPane, *chart);
    return pane->SendMessage(kPaneClearMessage, 0, 0) == 1 ? 1 : 0;
}

int HqCenterMyView::MakeChartPane() {
    const int id = m_nSelectedPane;
    CWnd* old = GetPaneWindow(id);
    if (id == -1 || m_pView == nullptr || old == nullptr || old->m_hWnd == nullptr ||
        !IsPaneKindOffered(PaneKind::kChartPane))
        return 0;
    // A pane that is already a chart is not replaced; only its chart is chosen again.
    if (CMyViewChartPane* chart = ChartPane(id)) return ChooseChart(id, *chart);
    // The question comes before anything is chosen or stored: a "no" leaves the pane and the
    // view as they were.
    if (!IsPaneEmpty(id) && !AskYesNo(GetDataHost().LoadText(kReplacePaneText), std::string()))
        return 0;
    std::unique_ptr<CWnd> pane = NewChartPane(id);
    if (pane == nullptr || pane->m_hWnd == nullptr) return 0;
    // The chart is chosen while the new pane is still outside the slot, so backing out leaves the
    // old pane in place.
    if (ChooseChart(id, *dynamic_cast<CMyViewChartPane*>(pane.get())) != 1) {
        pane->DestroyWindow();
        return 0;
    }
    // The last use of `old`, because giving the slot to the new pane below replaces it. The old
    // records are erased so the pane is left with its chart record alone.
    old->SendMessage(kPaneClearMessage, 0, 0);
    EraseWindows(*m_pView, id, false);
    SetPaneWindow(id, std::move(pane));
    ChartPane(id)->ShowChart();
    return 1;
}

// Lets the user choose a chart and makes a layout for a pane that has none. The view and the
// layout are stored at once, without waiting for the save command.
int HqCenterMyView::ChooseChart(int paneId, CMyViewChartPane& pane) {
    if (m_pView == nullptr) return 0;
    CHandtaillor values;
    values.WindowNum = paneId;
    if (pane.SelectChart(this, paneId + 1, values) != IDOK) return 0;
    CHandtaillor* layout = pane.GetLayout();
    // A layout is made only when both a monitor and a field were chosen; with either one empty the
    // pane stays without a layout.
    if (layout == nullptr && !values.MonitorID.empty() && !values.Field.empty()) {
        pane.SetReloadMark();
        auto made = std::make_unique<CHandtaillor>(values);
        made->WindowNum = paneId;
        // The address is taken before the move into the map. The map then owns the layout and the
        // pane only borrows it.
        layout = made.get();
        m_pView->m_charts[paneId] = std::move(made);
        pane.SetLayout(layout);
    }
    if (layout != nullptr && !layout->MonitorID.empty()) {
        // A pane keeps one chart record however often its chart is chosen again.
        const bool listed = std::any_of(
            m_pView->m_windows.begin(), m_pView->m_windows.end(), [&](const auto& window) {
                return window->m_nWindowNum == paneId && window->m_nViewType == kChartWindowType;
            });
        if (!listed) {
            auto window = std::make_unique<MyViewWindow>();
            window->m_nViewType = kChartWindowType;
            window->m_nWindowNum = paneId;
            m_pView->m_windows.push_back(std::move(window));
        }
        StoreView(*m_pView);
        // Saving the view has written the layout's key already, so this append fails (16);
        // its answer is not looked at.
        StoreChartLayout(*layout, true);
    }
    // Build, show and load follow in this order so that the data arrives at a chart that exists.
    pane.BuildChart();
    pane.ShowChart();
    pane.StartLoad();
    return 1;
}

int HqCenterMyView::EditChart(int paneId, CMyViewChartPane& pane) {
    CHandtaillor* layout = pane.GetLayout();
    if (layout == nullptr) return ChooseChart(paneId, pane);
    // The dialog works on a copy, so cancelling it leaves the live layout as it was.
    CHandtaillor values = *layout;
    if (pane.SelectChart(this, paneId + 1, values) != IDOK) return 0;
    // Another monitor or field means other data, which is what the mark announces; a change of
    // label or the like does not set it.
    if (values.MonitorID != layout->MonitorID || values.Field != layout->Field)
        pane.SetReloadMark();
    // The copy overwrites the layout in place, which keeps the pane's pointer and the view's
    // ownership valid. The window number is put back because it ties the layout to its pane.
    const std::int32_t number = layout->WindowNum;
    *layout = values;
    layout->WindowNum = number;
    m_bChanged = TRUE;
    if (!layout->MonitorID.empty()) StoreChartLayout(*layout, false);
    pane.BuildChart();
    pane.StartLoad();
    return 1;
}

// Asks before removing a chart that has a layout, then takes its record and layout out of the view
// and stores the view. A "no" returns 0 before anything is stopped or erased.
int HqCenterMyView::ClearChart(int paneId, CMyViewChartPane& pane) {
    pane.SetPaneFlag(TRUE);
    CHandtaillor* layout = pane.GetLayout();
    if (layout != nullptr && !AskYesNo(GetDataHost().LoadText(kDeleteChartText),
                                       GetDataHost().LoadText(kDeleteChartCaption)))
        return 0;
    // Loading stops before the layout is released further down, so that no load is started on a
    // layout about to go.
    pane.StopLoad();
    if (layout != nullptr && !layout->MonitorID.empty()) {
        if (m_pView == nullptr) return 0;
        // The pane's chart record; a record of another kind for the pane only when it has none.
        auto& windows = m_pView->m_windows;
        // Chart records are preferred. With a compact and a chart record for pane 3, for example,
        // only the chart record is erased, wherever it stands in the list.
        auto record = std::find_if(windows.begin(), windows.end(), [&](const auto& window) {
            return window->m_nWindowNum == paneId && window->m_nViewType == kChartWindowType;
        });
        if (record == windows.end())
            record = std::find_if(windows.begin(), windows.end(), [&](const auto& window) {
                return window->m_nWindowNum == paneId;
            });
        if (record == windows.end()) return 0;
        windows.erase(record);
        // The pane lets go of the layout before the view frees it.
        pane.SetLayout(nullptr);
        // The map entry is erased only if it is the very layout the pane showed; this is where the
        // layout is freed, so `layout` must not be followed after it.
        const auto owned = m_pView->m_charts.find(paneId);
        if (owned != m_pView->m_charts.end() && owned->second.get() == layout)
            m_pView->m_charts.erase(owned);
        StoreView(*m_pView);
    }
    pane.DestroyChart();
    return 1;
}

MyViewList* HqCenterMyView::ReloadMyViews() {
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    return app != nullptr ? app->GetDataDocument().GetMyViews(1) : nullptr;
}

// Loads the list of views again. If the same view object is still in it and the page is visible,
// the panes are rebuilt; otherwise the page gives the view up.
void HqCenterMyView::ReloadView() {
    if (m_pView == nullptr) return;
    const bool visible = IsWindowVisible() != FALSE;
    // The number is read before the list is loaded again; after that the old pointer is only
    // compared until the view is found.
    const int number = m_pView->m_nNumber;
    MyViewList* list = ReloadMyViews();
    HqMyView* found = nullptr;
    if (list != nullptr && FindMyViewByNumber(*list, number, found) && found == m_pView &&
        visible) {
        RebuildPanes();
        RefreshChartPanes();
        return;
    }
    // With no view set, saving, reloading and the timers' work return early until another view is
    // handed over.
    m_pView = nullptr;
    // Posted, so the group window handles the reload after this handler has finished.
    if (HWND groups = GetViewWindow(kViewCodeMyViewGroups))
        ::PostMessage(groups, kCommandMessage, static_cast<WPARAM>(kReloadCommand), 0);
    // A hidden page only drops its view; switching to the group page is for the user who is
    // looking at this one.
    if (!visible) return;
    const std::string title = tarvex::from_utf8("我的视图");
    ShowPageData page;
    page.sourceCode = kViewCodeUserViews;
    page.pageCode = kViewCodeMyViewGroups;
    page.title = title.c_str();
    FireViewEvent(&page, kViewEventShowPage, m_hWnd, kViewCodeMonitorTree);
    ToolBarData bar;
    bar.sourceCode = 67;
    bar.barKey = "TOOL_MYVIEW_GROUP";
    FireViewEvent(&bar, kViewEventToolBar, m_hWnd, kViewCodeMonitorTree);
}

LRESULT HqCenterMyView::OnReload(WPARAM, LPARAM) {
    if (m_pView != nullptr) RunCommand(kReloadCommand);
    return 0;
}

void HqCenterMyView::OnTimer(UINT_PTR nIDEvent) {
    // The base still gets every tick, including those of timers that are not the page's own.
    if (nIDEvent == kRefreshTimer && IsWindowVisible()) RefreshChartPanes();
    HqCenterMultiChildView::OnTimer(nIDEvent);
}

LRESULT HqCenterMyView::OnStateChange(WPARAM, LPARAM lParam) {
    auto* node = reinterpret_cast<TreeData*>(lParam);
    if (node == nullptr || m_pView == nullptr || !IsWindowVisible()) return 0;
    for (const auto& window : m_pView->m_windows) {
        // Chart panes are left out: they are refreshed by loading data, while compact panes take
        // the changed node directly.
        if (window->m_nViewType == kChartWindowType) continue;
        if (CMyViewCompactPane* compact = CompactPane(window->m_nWindowNum))
            compact->ForwardStateChange(node);
    }
    return 0;
}

void HqCenterMyView::OnSize(UINT nType, int cx, int cy) {
    if (m_bBuilt)
        HqCenterMultiChildView::OnSize(nType, cx, cy);
    else
        CHqCenterChildView::OnSize(nType, cx, cy);
}

LRESULT HqCenterMyView::OnShowView(WPARAM, LPARAM lParam) {
    // Unsaved changes are offered for saving while m_pView still names the old view; after the
    // assignment below they would go into the new one. HideOnClose also hides the page, hence the
    // show after it.
    if (m_bChanged) {
        HideOnClose();
        ShowWindow(SW_SHOW);
    }
    m_pView = reinterpret_cast<HqMyView*>(lParam);
    if (m_pView == nullptr) return 0;
    RebuildPanes();
    // Loads start at once for a visible page instead of waiting out the first timer period.
    if (IsWindowVisible()) RefreshChartPanes();
    StartTimers();
    return 0;
}

// Gives the page a view and builds its panes, but starts neither chart loads nor the refresh
// timer; OnShowView does those.
LRESULT HqCenterMyView::OnBindView(WPARAM, LPARAM lParam) {
    m_pView = reinterpret_cast<HqMyView*>(lParam);
    if (m_pView != nullptr) RebuildPanes();
    return 0;
}

LRESULT HqCenterMyView::OnSaved(WPARAM, LPARAM) {
    // Only the visible page with a view takes the notice; a hidden one keeps its changed mark.
    if (m_pView != nullptr && IsWindowVisible()) m_bChanged = FALSE;
    return 0;
}

LRESULT HqCenterMyView::OnPaneMoved(WPARAM, LPARAM) {
    // Moving panes changes the order that SaveView stores, so it counts as an unsaved change.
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
    // The base handles the press first, and the title and tool bar are then brought in line with
    // the selection it leaves.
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
        // The flag holds for one click only, so it is cleared here and the next right click gets
        // the page's menu again.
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
        if (ChartPane(m_nSelectedPane) != nullptr) {
            // The position of the pop-up just being added: edit is 0, delete is 1. An item
            // inserted before it would mean changing this number, or the styles would land in the
            // wrong entry.
            const int popup = 2;
            menu.AppendMenu(GetDataHost().LoadText(kChartStyleMenuText).c_str(),
                            CCustomMenu::kAppendPopup, 0, "");
            menu.AppendSubMenuItem(popup, 120, GetDataHost().LoadText(kLineChartText).c_str());
            menu.AppendSubMenuItem(popup, 121, GetDataHost().LoadText(kAreaChartText).c_str());
            menu.AppendSubMenuItem(popup, 122, GetDataHost().LoadText(kBarChartText).c_str());
        }
    }
    menu.AppendMenu("", CCustomMenu::kAppendSeparator, 0, "");
    menu.AppendMenu((m_bFullScreen ? GetDataHost().LoadText(kExitFullScreenText)
                                   : GetDataHost().LoadText(kFullScreenText))
                        .c_str(),
                    CCustomMenu::kAppendItem, 110, "");
    // The label follows the same modes RunCommand tests for the maximize command, so the text
    // names what the click will do.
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
            // The base sees the command as well, whether or not it was found in the table.
            RunCommand(command.page);
            break;
        }
    return HqCenterMultiChildView::OnCommand(wParam, lParam);
}

// Until this has run, the page table has no constructor for this view code, so it must come before
// the page is first asked for.
bool RegisterMyViewPage() { return RegisterCenterPageConstructor(kViewCodeMyView, MakeMyViewPage); }
