// The main frame as the console makes it: its creation's log lines in order, its bars and tray
// icon, the default layout of the tool windows, the layout file restored instead, the tool-window
// factory's codes, the creation's failure paths, and the texts it offers to the pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "console/core/hq_base_app.h"
#include "console/core/view_event_bus.h"
#include "console/frame/ds_container_wnd_manager.h"
#include "console/frame/hq_center_view.h"
#include "console/frame/hq_left_child_view.h"
#include "console/frame/hq_main_frame.h"
#include "console/frame/hq_main_menu_view.h"
#include "console/frame/hq_navigation_history.h"
#include "console/frame/left_pane_table.h"
#include "console/frame/main_menu_pages.h"
#include "console/frame/tool_window_switch.h"
#include "container_layout_writer.h"
#include "main_frame_fixture.h"
#include "platform/bar_styles.h"
#include "platform/menu.h"
#include "platform/notify_icon.h"
#include "skin/bars/ds_container_wnd.h"
#include "skin/bars/ds_menu_bar.h"
#include "skin/controls/ds_menu_item.h"

namespace main_frame_test {
namespace {

// Where a window lies in the frame's client area.
CRect InClient(const CWnd& frame, HWND window) {
    // The rectangle is fetched in screen coordinates and mapped as two points, its top-left and
    // bottom-right corners, into the frame's client area. The result can be compared directly with
    // the frame's client rectangle.
    CRect r;
    ::GetWindowRect(window, &r);
    ::MapWindowPoints(nullptr, frame.m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The dock bar holding a container, by its control id.
UINT DockSideOf(const CDSContainerWnd* container) {
    // A null container or one without a parent gives 0, which matches none of the dock bar ids, so
    // a lost container shows up as a failed comparison and not as a crash.
    CWnd* parent = container != nullptr ? container->GetParent() : nullptr;
    return parent != nullptr ? static_cast<UINT>(parent->GetDlgCtrlID()) : 0;
}

// The default layout has five containers but only four "end create" lines, so the log is not one
// line per tool window. The comparisons are exact, in order and count.
const std::vector<std::string> kDefaultCreationLines = {
    "begin mainfram create",     "begin create view manage",      "end create HqWND_MAINMENUVIEW",
    "end create HqWND_LEFTVIEW", "end create HqWND_LEFTMINIVIEW", "end create HqWND_RIGHTVIEW",
    "end mainfram create"};

TEST_F(MainFrameTest, CreationWritesItsStepsInOrderAndBuildsTheDefaultLayout) {
    // Has to exist before Start, because the frame makes its tool windows while it is being
    // created.
    ToolWindowStandIns standIns;
    CHqMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr) << stderr_;
    EXPECT_EQ(CreationLines(), kDefaultCreationLines);
    EXPECT_EQ(CHqBaseApp::PeekInstance()->GetMainFrame(), frame);
    // Other parts find windows through this registry of view codes, so the frame must be entered
    // there under its own code.
    EXPECT_EQ(GetViewWindow(kViewCodeMainFrame), frame->m_hWnd);
    EXPECT_TRUE(frame->GetStyle() & WS_MAXIMIZEBOX);
    EXPECT_EQ(::GetMenu(frame->m_hWnd), nullptr) << "the skinned menu bar replaces the system's";

    // Five containers, one per code, on their sides; the collapsed bars hidden at start.
    CDSContainerWndManager* manager = frame->GetContainerManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->GetContainerCount(), 5);
    // The rows are in the order in which the manager holds its containers, so the index serves for
    // both. Two containers each share the left and right sides: the full pane is shown and its
    // collapsed bar is hidden.
    const struct {
        int code;
        UINT side;
        bool shown;
        DWORD flags;
    } expected[] = {{3, AFX_IDW_DOCKBAR_TOP, true, 0x23000},
                    {4, AFX_IDW_DOCKBAR_LEFT, true, 0x23010},
                    {5, AFX_IDW_DOCKBAR_LEFT, false, 0x23000},
                    {14, AFX_IDW_DOCKBAR_RIGHT, true, 0x23010},
                    {15, AFX_IDW_DOCKBAR_RIGHT, false, 0x23000}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(expected[i].code);
        const CDSContainerWnd* container = manager->GetContainer(i);
        ASSERT_NE(container, nullptr);
        ASSERT_EQ(container->GetViewCount(), 1);
        EXPECT_EQ(container->GetRecord(0)->nViewId, expected[i].code);
        // The control id is derived from the view code: code 3 gives 6063 and code 15 gives 6075.
        EXPECT_EQ(container->GetDlgCtrlID(), expected[i].code + 6060);
        EXPECT_EQ(DockSideOf(container), expected[i].side);
        EXPECT_EQ(::IsWindowVisible(container->m_hWnd) != FALSE, expected[i].shown);
        // The registry has to name the view inside the container, not the container's own window.
        EXPECT_EQ(GetViewWindow(expected[i].code), container->GetRecord(0)->pView->m_hWnd);
    }

    // The bars: menu bar 26 pixels at the top, status bar at least 25 at the bottom.
    display_->PumpUntilIdle();
    // Measured only after the message queue has run dry, so that the bars have reached their final
    // places.
    CRect client;
    frame->GetClientRect(&client);
    ASSERT_NE(frame->GetMenuBar(), nullptr);
    const CRect menu = InClient(*frame, frame->GetMenuBar()->m_hWnd);
    EXPECT_EQ(menu.Height(), CHqMainFrame::kMenuBarHeight);
    EXPECT_EQ(menu.top, 0);
    const CRect status = InClient(*frame, frame->GetStatusBar().m_hWnd);
    EXPECT_EQ(status.bottom, client.bottom);
    EXPECT_GE(status.Height(), CHqMainFrame::kStatusBarMinHeight);
    // The strip below the menu bar, 43 pixels high; the left frame at least 250 wide.
    const CRect strip = InClient(*frame, GetViewWindow(kViewCodeMainMenu));
    EXPECT_EQ(strip.Height(), 43);
    EXPECT_GE(strip.top, menu.bottom);
    // Container 1 is the row with code 4, the left frame. The width is that of the container, not
    // of the view inside it.
    const CDSContainerWnd* left = manager->GetContainer(1);
    EXPECT_GE(InClient(*frame, left->m_hWnd).Width(), 250);

    // The two notice buttons with their icons and texts, counts empty (painted "(0)").
    CDSStatusBar& bar = frame->GetStatusBar();
    // Pane order and command ids run opposite ways: pane 0 sends 599 and pane 1 sends 598.
    ASSERT_EQ(bar.GetPaneCount(), 2);
    EXPECT_EQ(bar.GetPane(0)->nCommandId, 599u);
    EXPECT_STREQ(bar.GetPane(0)->strIconKey, "ICON_RING_BLUE");
    EXPECT_STREQ(bar.GetPane(0)->strName, "Alerts");
    EXPECT_STREQ(bar.GetPane(0)->strCount, "");
    EXPECT_EQ(bar.GetPane(1)->nCommandId, 598u);
    EXPECT_STREQ(bar.GetPane(1)->strIconKey, "INFO_EVENT");
    EXPECT_STREQ(bar.GetPane(1)->strName, "Events");

    // The tray icon: tip, callback, picture of the program's icon.
    tarvex::user::NotifyIcon icon;
    // Looked up by window and icon id together, the pair by which the system identifies a tray
    // icon.
    ASSERT_TRUE(tarvex::user::FindNotifyIcon(frame->m_hWnd, CHqMainFrame::kTrayIconId, &icon));
    EXPECT_EQ(icon.tip, "Tarvex monitoring console");
    EXPECT_TRUE(icon.hasMessage);
    EXPECT_EQ(icon.callbackMessage, CHqMainFrame::kTrayCallbackMessage);
    EXPECT_NE(icon.icon, nullptr);
    EXPECT_NE(frame->GetDefaultMenu(), nullptr) << "menu resource 128";
    Screenshot("main_frame_default_layout");
}

TEST_F(MainFrameTest, TheConsolesToolWindowsComeUpAndCodesWithoutAClassAreLeftOut) {
    CHqMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr) << stderr_;
    EXPECT_EQ(CreationLines(), kDefaultCreationLines) << "every code logged, made or not";
    CDSContainerWndManager* manager = frame->GetContainerManager();
    // Collects the code of each container's first view, which is compared below with the registry.
    std::vector<int> made;
    for (int i = 0; i < manager->GetContainerCount(); ++i)
        made.push_back(manager->GetContainer(i)->GetRecord(0)->nViewId);
    // The strip, the left frame and the right side have their classes; the collapsed left bar
    // comes with its area.
    for (int code : {3, 4, 5, 14, 15}) {
        // Checked in both directions: a code has a registered window exactly when a container
        // holds it. A window registered without a container fails just as a container without a
        // registered window does.
        const bool has = std::find(made.begin(), made.end(), code) != made.end();
        EXPECT_EQ(GetViewWindow(code) != nullptr, has) << code;
    }
    for (int code : {3, 4, 14, 15})
        EXPECT_NE(std::find(made.begin(), made.end(), code), made.end()) << code;
    // The strip got its six items; the right pane its English width range.
    auto* strip =
        dynamic_cast<CHqMainMenuView*>(CWnd::FromHandlePermanent(GetViewWindow(kViewCodeMainMenu)));
    // The lookup returns only objects permanently attached to a handle, never a temporary wrapper,
    // so the cast tests the real class. Null means the window is missing or of another class.
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->GetItemCount(), 6);
    EXPECT_EQ(strip->GetSelectedIndex(), 0);
    auto* right =
        dynamic_cast<CDSChildWnd*>(CWnd::FromHandlePermanent(GetViewWindow(kViewCodeRightView)));
    ASSERT_NE(right, nullptr);
    int lo = 0, hi = 0;
    right->GetWidthRange(lo, hi);
    // A narrow range: the right pane can be sized by only 15 pixels, from 185 to 200.
    EXPECT_EQ(lo, 185);
    EXPECT_EQ(hi, 200);
    // The collapsed right bar starts hidden.
    EXPECT_FALSE(::IsWindowVisible(GetViewWindow(kViewCodeRightMiniBar)));
    EXPECT_TRUE(::IsWindowVisible(GetViewWindow(kViewCodeRightView)));
    Screenshot("main_frame_console_tool_windows");
}

TEST_F(MainFrameTest, TheChildFrameCarriesTheCentreFrameThatEventOneReaches) {
    CHqMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr) << stderr_;
    CMDIChildWnd* child = frame->GetChildFrame();
    ASSERT_NE(child, nullptr);
    // The direct parent is the MDI client window, so the frame is two steps up.
    EXPECT_EQ(child->GetParent()->GetParent(), frame) << "a child of the frame's MDI client";
    EXPECT_TRUE(child->IsZoomed());
    CHqCenterView* centre = frame->GetCenterView();
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(GetViewWindow(kViewCodeCenterView), centre->m_hWnd);
    EXPECT_EQ(::GetMenu(frame->m_hWnd), nullptr);
    // The centre fills the space the bars leave.
    CRect client;
    ::GetClientRect(centre->m_hWnd, &client);
    // Rough lower bounds, enough to show that the centre takes the remaining space without tying
    // the test to exact bar sizes.
    EXPECT_GT(client.Width(), 600);
    EXPECT_GT(client.Height(), 400);
    // Event 1 from the frame (code 1) reaches the centre frame (code 17), not only codes < 17.
    for (int page : {19, 20, 18}) {
        // The data lives on the stack for one turn of the loop, and the result is checked straight
        // after the call without pumping. The event therefore has to be delivered synchronously.
        // The pages are not in rising order, and each differs from the one before.
        ShowPageData data;
        data.sourceCode = kViewCodeMainFrame;
        data.pageCode = page;
        data.title = "Device";
        FireViewEvent(&data, kViewEventShowPage, frame->m_hWnd, kViewCodeMainFrame);
        EXPECT_EQ(centre->GetCurrentCode(), page);
    }
    // The history is the process's while the frame lives.
    EXPECT_EQ(GetNavigationHistory(), &frame->GetNavigationHistory());
    frame->SetQuietClose(TRUE);
    frame->SendMessage(WM_CLOSE);
    display_->PumpUntilIdle();
    // The history is a member of the frame, so the process-wide pointer must be cleared with it or
    // it would dangle.
    EXPECT_EQ(GetNavigationHistory(), nullptr);
    EXPECT_EQ(GetToolWindowManager(), nullptr);
    // The frame has been closed here, so the fixture must not reach it through its own pointers at
    // teardown.
    frame_ = nullptr;
    frameWnd_ = nullptr;
    // Takes out the quit messages that closing the main window may leave in the thread's queue;
    // one left there would end the next message loop early.
    MSG msg;
    while (::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

TEST_F(MainFrameTest, ToolWindowFactoryMakesTheTableCodesOnlyWithTheirLimits) {
    ToolWindowStandIns standIns;
    CHqMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr) << stderr_;
    // Start has already made tool windows, so the count at the end is taken as a difference from
    // this value.
    const int made = StandInToolWindow::made;
    // Equal lower and upper limits fix a size: the strip is always 43 high and the collapsed bars
    // 50 wide. 0xFFFF serves as an upper limit that no real window reaches. The refused codes
    // include -1 and 1024, just outside the registry's range of 0 to 1023.
    const struct {
        int code;
        bool makes;
        const char* text;
        int wMin, wMax, hMin, hMax;
    } cases[] = {
        {3, true, "Main menu", 30, 0xFFFF, 43, 43},
        {4, true, "Navigation", 250, 700, 30, 0xFFFF},
        {5, true, "Navigation bar", 50, 50, 30, 0xFFFF},
        {14, true, "Tools", 185, 200, 30, 0xFFFF},
        {15, true, "Tools bar", 50, 50, 30, 0xFFFF},
        {2, false, nullptr, 0, 0, 0, 0},
        {7, false, nullptr, 0, 0, 0, 0},
        {0, false, nullptr, 0, 0, 0, 0},
        {17, false, nullptr, 0, 0, 0, 0},
        {-1, false, nullptr, 0, 0, 0, 0},
        {1024, false, nullptr, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Start registered windows for some of these codes. Clearing the entry first means that a
        // window found afterwards was entered by this call.
        RegisterViewWindow(c.code, nullptr);
        const int before = StandInToolWindow::made;
        CDSChildWnd* view = frame->CreateToolWindow(c.code, CRect(5, 6, 105, 206));
        if (!c.makes) {
            EXPECT_EQ(view, nullptr);
            EXPECT_EQ(StandInToolWindow::made, before) << "nothing constructed";
            // Only codes within the registry's range are looked up after a refusal.
            if (c.code >= 0 && c.code < 1024) {
                EXPECT_EQ(GetViewWindow(c.code), nullptr);
            }
            continue;
        }
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(GetViewWindow(c.code), view->m_hWnd);
        EXPECT_EQ(view->GetParent(), frame);
        EXPECT_EQ(view->GetDlgCtrlID(), 0);
        EXPECT_FALSE(::IsWindowVisible(view->m_hWnd)) << "made hidden";
        // Masked to three bits: the child and clipping bits must be set and the visible bit must
        // not.
        EXPECT_EQ(view->GetStyle() & (WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE),
                  DWORD(WS_CHILD | WS_CLIPCHILDREN));
        CString text;
        view->GetWindowText(text);
        EXPECT_STREQ(text, c.text);
        char cls[64] = {};
        ::GetClassName(view->m_hWnd, cls, sizeof cls);
        EXPECT_STREQ(cls, "TarvexFrameView");
        int lo = 0, hi = 0;
        view->GetWidthRange(lo, hi);
        EXPECT_EQ(lo, c.wMin);
        EXPECT_EQ(hi, c.wMax);
        view->GetHeightRange(lo, hi);
        EXPECT_EQ(lo, c.hMin);
        EXPECT_EQ(hi, c.hMax);
        // The rectangle given to the factory is in the frame's client coordinates, so it must come
        // back unchanged after the mapping.
        CRect r = InClient(*frame, view->m_hWnd);
        EXPECT_EQ(r, CRect(5, 6, 105, 206));
        // The caller owns what it got.
        RegisterViewWindow(c.code, nullptr);
        view->DestroyWindow();
        delete view;
    }
    // One window for each of the five codes that are made, and none for the refused ones.
    EXPECT_EQ(StandInToolWindow::made - made, 5);
}

TEST_F(MainFrameTest, EachCreationFailureFailsTheLoadAndLeavesNothingBehind) {
    ToolWindowStandIns standIns;
    const struct {
        CHqMainFrame::CreateFault fault;
        const char* name;
        bool containers;  // the failing step comes after the containers
    } cases[] = {
        {CHqMainFrame::CreateFault::kStatusBar, "status bar", false},
        {CHqMainFrame::CreateFault::kIndicators, "indicators", false},
        {CHqMainFrame::CreateFault::kMenuBar, "menu bar", false},
        {CHqMainFrame::CreateFault::kChildFrame, "child frame", false},
    };
    // The first, complete start brings up the application object that the later frames need. Its
    // frame is then destroyed, so each case begins with no main frame registered.
    ScriptedMainFrame* first = StartScripted();
    ASSERT_NE(first, nullptr);
    first->SetQuietClose(TRUE);
    first->DestroyWindow();
    display_->PumpUntilIdle();
    CHqBaseApp& app = *CHqBaseApp::PeekInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log goes on growing through all cases, so each one counts from where it stood
        // before.
        const std::size_t linesBefore = CreationLines().size();
        const int live = StandInToolWindow::liveCount;
        // Allocated with new and not deleted here, because a failed load already deletes it; a
        // delete after LoadFrame would free it twice.
        auto* frame = new CHqMainFrame(app);
        // Set before LoadFrame, since the step that is to fail runs inside that call.
        frame->SetCreateFault(c.fault);
        // A failed load deletes the frame object (LeakSanitizer checks nothing stays).
        EXPECT_FALSE(
            frame->LoadFrame(CHqMainFrame::kResourceId, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
        display_->PumpUntilIdle();
        // The frame's registry entry, the tray icon and the tool windows must all be undone,
        // although the failure comes partway through creation.
        EXPECT_EQ(GetViewWindow(kViewCodeMainFrame), nullptr);
        EXPECT_TRUE(tarvex::user::NotifyIcons().empty());
        EXPECT_EQ(StandInToolWindow::liveCount, live);
        const std::vector<std::string> lines = CreationLines();
        // Each fault strikes before the "begin create view manage" line, so a failed creation adds
        // one line and no closing one.
        ASSERT_EQ(lines.size(), linesBefore + 1) << "only the first line";
        EXPECT_EQ(lines.back(), "begin mainfram create");
    }
    frame_ = nullptr;
    frameWnd_ = nullptr;
}

TEST_F(MainFrameTest, LayoutFileRestoresInsteadOfTheDefaultAndAnUnknownFirstViewFallsBack) {
    using namespace layout_test;
    ToolWindowStandIns standIns;
    // In the first case codes 4 and 14 share a container, and 5 and 15 are absent because the file
    // alone decides the layout. In the second, code 7 has no window class, so its container cannot
    // be restored; code 3, already read from the file, must not appear again when the default
    // layout is built.
    struct Case {
        const char* name;
        LayoutFile file;
        std::vector<std::vector<int>> codes;  // per container, its views' codes
        bool defaultLines;
    } cases[] = {
        {"two containers, the left frame floating",
         {{Container({View(3)}, {0, 0, 800, 43}),
           Container({View(4), View(14, {0, 0, 200, 300}, 1)}, {300, 200, 560, 700}, 1)}},
         {{3}, {4, 14}},
         false},
        {"unknown first view: default layout, no code twice",
         {{Container({View(3)}), Container({View(7), View(4)})}},
         {{3}, {4}, {5}, {14}, {15}},
         true},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteIni("[Client]\nlanguage=1\nwritelog=1\n");
        // The creation lines are compared as a whole list, so lines from the previous case have to
        // go first.
        std::filesystem::remove_all(program_ / "log");
        std::filesystem::create_directories(program_ / "log");
        {
            // Binary mode keeps the bytes as written, and the inner block closes the file before
            // Start reads it.
            std::ofstream par(program_ / "Container.par", std::ios::binary);
            par << WriteLayout(c.file);
        }
        // Removed so that a backup found after the start must come from this run.
        std::filesystem::remove(program_ / "Container.bak");
        CHqMainFrame* frame = Start();
        ASSERT_NE(frame, nullptr) << stderr_;
        CDSContainerWndManager* manager = frame->GetContainerManager();
        ASSERT_EQ(manager->GetContainerCount(), static_cast<int>(c.codes.size()));
        for (std::size_t i = 0; i < c.codes.size(); ++i) {
            const CDSContainerWnd* container = manager->GetContainer(static_cast<int>(i));
            std::vector<int> codes;
            for (int v = 0; v < container->GetViewCount(); ++v)
                codes.push_back(container->GetRecord(v)->nViewId);
            EXPECT_EQ(codes, c.codes[i]) << "container " << i;
        }
        const std::vector<std::string> lines = CreationLines();
        // Tests both outcomes at once: the default lines must appear when the layout falls back
        // and must not appear when the file is restored.
        EXPECT_EQ(lines == kDefaultCreationLines, c.defaultLines);
        if (!c.defaultLines) {
            EXPECT_EQ(lines,
                      (std::vector<std::string>{"begin mainfram create", "begin create view manage",
                                                "end mainfram create"}));
            // Kept as the backup and emptied.
            EXPECT_EQ(std::filesystem::file_size(program_ / "Container.par"), 0u);
            EXPECT_TRUE(std::filesystem::exists(program_ / "Container.bak"));
            Screenshot("main_frame_restored_layout");
        }
        // The next case starts a new console.
        StopConsole();
        // Stopping the console must destroy the tool windows of either layout; one left over would
        // also distort the next case.
        EXPECT_EQ(StandInToolWindow::liveCount, 0);
    }
}

TEST_F(MainFrameTest, TheRestoreOpensThePageAndTabTheOperatorLeft) {
    // pageInfo holds the strip item after M and the tab after L. Text that cannot be read gives
    // item 0 and tab 0. A WinRect with all four edges opens a normal window, while one with only
    // two edges opens maximised, as MaxSizeFrame does.
    const struct {
        const char* pageInfo;
        const char* winRect;
        int item, tab;
        bool zoomed;
    } cases[] = {
        {"M:2;L:1", "MaxSizeFrame", 2, 1, true},
        {"M:0;L:0", "l:100,t:80,r:1100,b:760", 0, 0, false},
        {"garbage", "l:1,t:2", 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pageInfo);
        WriteIni(std::string("[Client]\nlanguage=1\nwritelog=1\n[Page]\npageInfo=") + c.pageInfo +
                 "\nWinRect=" + c.winRect + "\n");
        CHqMainFrame* frame = Start();
        ASSERT_NE(frame, nullptr) << stderr_;
        auto* strip = dynamic_cast<CHqMainMenuView*>(
            CWnd::FromHandlePermanent(GetViewWindow(kViewCodeMainMenu)));
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->GetSelectedIndex(), c.item);
        // The pane is found through the strip item's target code, so the check follows the same
        // link between item and pane that the strip uses.
        auto* pane = dynamic_cast<CHqLeftChildView*>(
            CWnd::FromHandlePermanent(GetViewWindow(MainMenuTargetCode(c.item))));
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(pane->GetCurrentTab(), c.tab);
        EXPECT_EQ(frame->IsZoomed() != FALSE, c.zoomed);
        // What the close would write back.
        EXPECT_EQ(frame->GetPageInfo(),
                  std::string("M:") + std::to_string(c.item) + ";L:" + std::to_string(c.tab));
        StopConsole();
    }
}

// The views pane as its area makes it: eight tabs, the logic maps and topologies (2, 3) refused.
class RefusingViewsPane : public CHqLeftChildView {
public:
    int GetTabCount() override { return 8; }
    BOOL IsTabEnabled(int index) override { return index != 2 && index != 3; }
    // Answers only whether the tab is accepted and stores nothing, so the number that
    // GetCurrentTab reports is kept outside this override.
    BOOL SelectTab(int index) override { return IsTabEnabled(index); }
};

// With the views and user views panes registered, the page left on one of their strip items
// comes back on it; a tab the pane refuses comes back as its first tab.
TEST_F(MainFrameTest, TheRestoreOpensTheViewsPanesItemsAndNoRefusedTab) {
    // Registered before Start, because the strip's items are made during creation; with both panes
    // present it has eight items instead of six.
    RegisterLeftPane(kViewCodeViewTree, []() -> std::unique_ptr<CHqLeftChildView> {
        return std::make_unique<RefusingViewsPane>();
    });
    RegisterLeftPane(kViewCodeUserViews, []() -> std::unique_ptr<CHqLeftChildView> {
        return std::make_unique<CHqLeftChildView>();
    });
    // Tabs 2 and 3 of item 6 fall back to 0, while tab 3 of item 2 is kept. The refusal therefore
    // depends on the pane asked and not on the tab number.
    const struct {
        const char* pageInfo;
        int item, tab, pane;
    } cases[] = {
        {"M:6;L:1", 6, 1, kViewCodeViewTree},  {"M:6;L:3", 6, 0, kViewCodeViewTree},
        {"M:6;L:2", 6, 0, kViewCodeViewTree},  {"M:7;L:1", 7, 1, kViewCodeUserViews},
        {"M:2;L:3", 2, 3, kViewCodeEventTree},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pageInfo);
        WriteIni(std::string("[Client]\nlanguage=1\nwritelog=1\n[Page]\npageInfo=") + c.pageInfo +
                 "\nWinRect=MaxSizeFrame\n");
        CHqMainFrame* frame = Start();
        ASSERT_NE(frame, nullptr) << stderr_;
        auto* strip = dynamic_cast<CHqMainMenuView*>(
            CWnd::FromHandlePermanent(GetViewWindow(kViewCodeMainMenu)));
        ASSERT_NE(strip, nullptr);
        // Items 6 and 7 exist only with the two extra panes, so a strip of six would make the rows
        // for them meaningless.
        ASSERT_EQ(strip->GetItemCount(), 8);
        EXPECT_EQ(strip->GetSelectedIndex(), c.item);
        auto* pane =
            dynamic_cast<CHqLeftChildView*>(CWnd::FromHandlePermanent(GetViewWindow(c.pane)));
        ASSERT_NE(pane, nullptr);
        EXPECT_TRUE(pane->IsWindowVisible());
        EXPECT_EQ(pane->GetCurrentTab(), c.tab);
        // After a refusal the page info carries the tab actually opened, so "M:6;L:3" becomes
        // "M:6;L:0".
        EXPECT_EQ(frame->GetPageInfo(),
                  std::string("M:") + std::to_string(c.item) + ";L:" + std::to_string(c.tab));
        StopConsole();
    }
    // The pane table outlives this test, so both entries are taken out again. Otherwise the test
    // that expects six strip items would find eight when it runs later in the same process.
    RegisterLeftPane(kViewCodeViewTree, nullptr);
    RegisterLeftPane(kViewCodeUserViews, nullptr);
}

TEST_F(MainFrameTest, CodeTextsAndTimeSpansUseTheirTexts) {
    ASSERT_NE(Start(), nullptr) << stderr_;
    // Codes below 0 or above 4 give an empty text, not a null pointer or a placeholder.
    const struct {
        int code;
        const char* text;
    } codes[] = {{0, "E-mail"},    {1, "SMS"}, {2, "Sound"}, {3, "Script"},
                 {4, "SNMP trap"}, {5, ""},    {-1, ""}};
    for (const auto& c : codes) EXPECT_EQ(CHqMainFrame::GetCodeText(c.code), c.text) << c.code;
    // Seconds are cut, not rounded: 59 gives 0 minutes and 3599 gives 59. A larger unit appears
    // only when it is not zero, but the units below it are then always written: 90000 = 86400 +
    // 3600 gives 1 day, 1 hour and 0 minutes, and 86400 still names 0 hours. A negative span
    // counts as zero, and the unit words stay plural for 1.
    const struct {
        std::int64_t seconds;
        const char* text;
    } spans[] = {
        {59, "0 minutes"},
        {90000, "1 days 1 hours 0 minutes"},
        {3660, "1 hours 1 minutes"},
        {0, "0 minutes"},
        {3599, "59 minutes"},
        {3600, "1 hours 0 minutes"},
        {86400, "1 days 0 hours 0 minutes"},
        {86399, "23 hours 59 minutes"},
        {-5, "0 minutes"},
    };
    for (const auto& s : spans)
        EXPECT_EQ(CHqMainFrame::FormatTimeSpan(s.seconds), s.text) << s.seconds;
}

}  // namespace
}  // namespace main_frame_test
