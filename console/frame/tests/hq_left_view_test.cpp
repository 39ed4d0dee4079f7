// The left frame: its panes made from the pane table (registered constructors, the bare base for
// the others, a failing pane ending the rows after it), their places, view event 10 switching
// between them, the frame's own painting, and the pane's current tab written from outside.
#include "console/frame/hq_left_view.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "console/core/view_event_bus.h"
#include "console/frame/ds_container_wnd_manager.h"
#include "console/frame/frame_window_class.h"
#include "console/frame/hq_left_child_view.h"
#include "console/frame/left_pane_table.h"
#include "console/frame/tool_window_switch.h"
#include "left_frame_fixture.h"
#include "platform/bar_styles.h"
#include "platform/frame_wnd.h"
#include "platform/window.h"
#include "skin/bars/ds_container_wnd.h"
#include "skin/bars/ds_dock_bar.h"
#include "skin/bars/ds_mini_dock_frame_wnd.h"

namespace left_test {
namespace {

// What the probe panes saw, in order: "show 9", "build 9 visible", "reapply 9", ...
std::vector<std::string> g_journal;

// A pane that notes the left frame's calls and the reports pane's build message.
class ProbePane : public CHqLeftChildView {
public:
    explicit ProbePane(int code) : m_code(code) {}
    // Two tabs make index 1 a real tab, which the ShowLeftPaneTab test selects; the base class
    // answers 0.
    int GetTabCount() override { return 2; }
    // The note is written before the base runs. The base then calls the virtual SelectTab with the
    // current tab, so a reapply on tab 0 of pane 9 leaves "reapply 9" followed by "select 9 0".
    void ReapplyTab() override {
        g_journal.push_back("reapply " + std::to_string(m_code));
        CHqLeftChildView::ReapplyTab();
    }
    // Notes the request, not its outcome: the entry is made before the base decides whether the
    // tab may be selected.
    BOOL SelectTab(int index) override {
        g_journal.push_back("select " + std::to_string(m_code) + " " + std::to_string(index));
        return CHqLeftChildView::SelectTab(index);
    }

protected:
    // The visibility is read when the message arrives, so "build 9 visible" proves that the pane
    // was shown before the message was sent. IsWindowVisible also needs visible parents, so the
    // left frame itself must be showing.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kBuildReportTreesMessage)
            g_journal.push_back("build " + std::to_string(m_code) +
                                (IsWindowVisible() ? " visible" : " hidden"));
        return CHqLeftChildView::WindowProc(message, wParam, lParam);
    }
    // The code the probe was made for, used to tell the panes apart in the shared journal.
    int m_code;
};

// The pane table takes plain functions without arguments, so the code is fixed as a template
// argument: MakeProbe<7> and MakeProbe<9> are two functions with addresses of their own.
template <int Code>
std::unique_ptr<CHqLeftChildView> MakeProbe() {
    return std::make_unique<ProbePane>(Code);
}

// A pane whose window cannot be made.
class FailingPane : public CHqLeftChildView {
public:
    // FALSE here makes the window creation fail before a window exists, while the C++ object
    // itself is constructed normally.
    BOOL PreCreateWindow(CREATESTRUCT&) override { return FALSE; }
};
std::unique_ptr<CHqLeftChildView> MakeFailing() { return std::make_unique<FailingPane>(); }
// The other kind of failure: no object at all. ConstructLeftPane answers it with the bare base,
// whereas a pane that cannot make its window ends the row loop.
std::unique_ptr<CHqLeftChildView> MakeNothing() { return nullptr; }

class LeftViewTest : public LeftFrameTest {
protected:
    // The registered constructors and the journal are global and outlive a test, so the
    // constructors are saved and the journal is emptied before each one.
    void SetUp() override {
        LeftFrameTest::SetUp();
        for (const LeftPaneRow& row : kLeftPaneRows)
            saved_.push_back(GetLeftPaneConstructor(row.code));
        g_journal.clear();
    }
    void TearDown() override {
        // The frame goes first, so that its windows are destroyed before the base fixture is torn
        // down. Only then are the constructors put back, including null ones, which the registry
        // accepts as "nothing registered".
        view.reset();
        for (std::size_t i = 0; i < kLeftPaneRows.size(); ++i)
            RegisterLeftPane(kLeftPaneRows[i].code, saved_[i]);
        LeftFrameTest::TearDown();
    }
    // The left frame in the host, as the main frame makes it: hidden, then shown by its
    // container; entered on the bus under code 4.
    void MakeView(DWORD exStyle = 0) {
        view = std::make_unique<CHqLeftView>();
        // Created without WS_VISIBLE. Constructors must be registered before this call, because
        // the frame makes its panes while it is being created.
        ASSERT_TRUE(view->CreateEx(exStyle, nullptr, "Navigation", WS_CHILD, CRect(0, 0, 250, 600),
                                   &host, 1));
        RegisterViewWindow(kViewCodeLeftView, view->m_hWnd);
        view->ShowWindow(SW_SHOW);
        display->PumpUntilIdle();
    }
    // The codes of the panes visible now.
    std::vector<int> Visible() const {
        // Reads the real window state instead of the frame's current code, so a pane left visible
        // by mistake shows up as an extra entry. Slots without a pane are skipped.
        std::vector<int> codes;
        for (const LeftPaneRow& row : kLeftPaneRows) {
            CHqLeftChildView* pane = view->GetPane(row.row);
            if (pane != nullptr && pane->IsWindowVisible()) codes.push_back(row.code);
        }
        return codes;
    }

    std::unique_ptr<CHqLeftView> view;
    // Parallel to kLeftPaneRows: saved_[i] is the constructor that row i had before the test.
    std::vector<LeftPaneConstructor> saved_;
};

TEST_F(LeftViewTest, CreationMakesEveryRowInOrderAndShowsOnlyTheMonitoredObjects) {
    // The client edge is passed in on purpose, so that the next check can show that the frame
    // removes it.
    MakeView(WS_EX_CLIENTEDGE);
    EXPECT_EQ(view->GetExStyle() & WS_EX_CLIENTEDGE, 0u);
    EXPECT_EQ(view->GetCurrentPaneCode(), 6);
    char name[64] = {};
    ASSERT_GT(::GetClassName(view->m_hWnd, name, sizeof name), 0);
    EXPECT_STREQ(name, kFrameWindowClassName);
    for (const LeftPaneRow& row : kLeftPaneRows) {
        SCOPED_TRACE(row.code);
        CHqLeftChildView* pane = view->GetPane(row.row);
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(view->GetPaneByCode(row.code), pane);
        EXPECT_EQ(GetViewWindow(row.code), pane->m_hWnd);
        EXPECT_EQ(FindLeftPane(row.code), pane);
        // The control ID is the row index, not the view code: the pane of code 11 has ID 4.
        EXPECT_EQ(pane->GetDlgCtrlID(), row.row);
        EXPECT_EQ(pane->GetParent(), view.get());
        CString text;
        pane->GetWindowText(text);
        EXPECT_EQ(std::string(text.GetString()), row.textId != 0 ? Text(row.textId) : "");
        EXPECT_EQ(pane->IsWindowVisible() != 0, row.code == 6);
        EXPECT_NE(pane->GetStyle() & WS_CLIPCHILDREN, 0u);
        // Every row is the bare base until its area registers its pane (the monitored objects'
        // too: the navigation area's).
        EXPECT_EQ(typeid(*pane), typeid(CHqLeftChildView));
        // The client area less 4 pixels at the left, top and bottom.
        CRect client, r;
        view->GetClientRect(&client);
        pane->GetWindowRect(&r);
        view->ScreenToClient(&r);
        // For the 250 by 600 frame this is (4, 4, 250, 596). The right side has no gap.
        EXPECT_EQ(r, CRect(4, 4, client.right, client.bottom - 4))
            << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
    EXPECT_FALSE(Text(33699).empty());
    // The seven rows have indexes 0 to 6, so 7 is the first one past the end. Code 10 falls in the
    // gap between 9 and 11.
    EXPECT_EQ(view->GetPane(7), nullptr);
    EXPECT_EQ(view->GetPaneByCode(10), nullptr);
}

TEST_F(LeftViewTest, EventTenShowsThePaneOfItsCodeAndOnlyThatOne) {
    RegisterLeftPane(9, &MakeProbe<9>);
    RegisterLeftPane(7, &MakeProbe<7>);
    MakeView();
    struct Step {
        int code;
        std::vector<int> visible;
        std::vector<std::string> journal;
    };
    // The steps depend on each other, starting from code 6. Going to 9 shows the pane, sends the
    // build message, then reapplies the tab, and does so again on the later return to 9. Code 7
    // gets no build message. Codes 6 and 13 are bare base panes here, which write nothing to the
    // journal.
    const Step steps[] = {
        {9, {9}, {"build 9 visible", "reapply 9", "select 9 0"}},
        {9, {9}, {}},  // already current: nothing at all
        {7, {7}, {"reapply 7", "select 7 0"}},
        {10, {}, {}},  // no pane has code 10
        {6, {6}, {}},
        {9, {9}, {"build 9 visible", "reapply 9", "select 9 0"}},
        {-1, {}, {}},
        {13, {13}, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.code);
        g_journal.clear();
        LeftPaneData data{3, step.code};
        // No messages are pumped between this call and the checks, so the whole switch must be
        // done by the time FireViewEvent returns.
        EXPECT_EQ(FireViewEvent(&data, kViewEventShowPane, nullptr, kViewCodeMainMenu), 1);
        // The code is taken over even when no pane has it: after 10 or -1 all panes are hidden and
        // the current code is still 10 or -1.
        EXPECT_EQ(view->GetCurrentPaneCode(), step.code);
        EXPECT_EQ(Visible(), step.visible);
        EXPECT_EQ(g_journal, step.journal);
        // The handler's own answer, for the code now current.
        EXPECT_EQ(
            view->SendMessage(CHqLeftView::kShowPaneMessage, 0, reinterpret_cast<LPARAM>(&data)),
            1);
    }
    EXPECT_EQ(view->SendMessage(CHqLeftView::kShowPaneMessage, 0, 0), 1) << "no record";
}

TEST_F(LeftViewTest, AFailedPaneEndsTheRowsAfterItAndTheFrameStillWorks) {
    // Code 8 is row 2, so rows 0 and 1 (codes 6 and 7) are already made, and rows 2 to 6 stay
    // empty.
    RegisterLeftPane(8, &MakeFailing);
    MakeView();
    ASSERT_TRUE(::IsWindow(view->m_hWnd));
    EXPECT_NE(view->GetPaneByCode(6), nullptr);
    EXPECT_NE(view->GetPaneByCode(7), nullptr);
    for (int code : {8, 9, 11, 12, 13}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(view->GetPaneByCode(code), nullptr);
        EXPECT_EQ(GetViewWindow(code), nullptr);
        EXPECT_EQ(FindLeftPane(code), nullptr);
    }
    // Empty slots are skipped by the switch and by the layout.
    LeftPaneData data{3, 9};
    FireViewEvent(&data, kViewEventShowPane, nullptr, kViewCodeMainMenu);
    // Code 9 has an empty slot here. The previous pane is hidden all the same, so nothing is
    // visible.
    EXPECT_EQ(Visible(), std::vector<int>{});
    data.paneCode = kViewCodeViewTree;
    FireViewEvent(&data, kViewEventShowPane, nullptr, kViewCodeMainMenu);
    EXPECT_EQ(Visible(), std::vector<int>{7});
    view->MoveWindow(0, 0, 300, 400);
    CRect r;
    view->GetPaneByCode(7)->GetWindowRect(&r);
    view->ScreenToClient(&r);
    // The new size is 300 by 400, so the bottom is 400 - 4 = 396. Nothing is pumped after
    // MoveWindow: the layout has to run within that call.
    EXPECT_EQ(r, CRect(4, 4, 300, 396));
}

TEST_F(LeftViewTest, RegistryRefusesCodesWithoutARowAndFallsBackToTheBase) {
    // A refused registration stores nothing, as the null constructor for code 10 shows. Code 4 is
    // refused too: it belongs to the left frame, not to one of its panes.
    EXPECT_FALSE(RegisterLeftPane(10, &MakeProbe<10>));
    EXPECT_FALSE(RegisterLeftPane(4, &MakeProbe<4>));
    EXPECT_EQ(GetLeftPaneConstructor(10), nullptr);
    // Rows follow the table, not the code arithmetic: since 10 is missing, 9 is row 3 and 11 is
    // row 4. A code without a row gives -1.
    const std::vector<std::pair<int, int>> rows = {{6, 0},  {7, 1},  {8, 2},   {9, 3}, {11, 4},
                                                   {12, 5}, {13, 6}, {10, -1}, {5, -1}};
    for (const auto& [code, row] : rows) EXPECT_EQ(FindLeftPaneRow(code), row) << code;
    EXPECT_TRUE(RegisterLeftPane(12, &MakeNothing));
    auto pane = ConstructLeftPane(12);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(typeid(*pane), typeid(CHqLeftChildView)) << "a constructor giving nothing";
    EXPECT_TRUE(RegisterLeftPane(12, &MakeProbe<12>));
    EXPECT_NE(dynamic_cast<ProbePane*>(ConstructLeftPane(12).get()), nullptr);
    // Registering null succeeds and withdraws the earlier constructor, so the code falls back to
    // the base again.
    EXPECT_TRUE(RegisterLeftPane(12, nullptr));
    EXPECT_EQ(typeid(*ConstructLeftPane(12)), typeid(CHqLeftChildView));
    EXPECT_EQ(GetLeftPaneConstructor(6), nullptr) << "no pane of its own in the frame";
    EXPECT_EQ(typeid(*ConstructLeftPane(6)), typeid(CHqLeftChildView));
}

TEST_F(LeftViewTest, OthersWriteTheCurrentTabOnlyIntoALeftPane) {
    RegisterLeftPane(11, &MakeProbe<11>);
    MakeView();
    CHqLeftChildView* settings = view->GetPaneByCode(11);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->GetCurrentTab(), 0);
    EXPECT_TRUE(ShowLeftPaneTab(11, 1));
    EXPECT_EQ(settings->GetCurrentTab(), 1);
    // The journal has not been cleared since SetUp, so this also shows that creating the frame
    // selects no tab on this pane, and that ShowLeftPaneTab goes straight to SelectTab without a
    // reapply.
    EXPECT_EQ(g_journal, std::vector<std::string>{"select 11 1"});
    // The pane is hidden at this point, as code 6 is current, yet its back buffer has already been
    // filled.
    EXPECT_FALSE(settings->GetBackBuffer().Empty()) << "drawn at once";
    settings->SetCurrentTab(0);
    EXPECT_EQ(settings->GetCurrentTab(), 0);
    // Code 4 is the left frame, a tool window; code 17 some other window; 10 nothing.
    g_journal.clear();
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, "Static", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    RegisterViewWindow(kViewCodeCenterView, other.m_hWnd);
    // Codes 4 and 17 do have windows on the bus, so finding a window is not enough: it must also
    // be a left pane.
    for (int code : {4, 17, 10, 3}) {
        EXPECT_FALSE(ShowLeftPaneTab(code, 2)) << code;
        EXPECT_EQ(FindLeftPane(code), nullptr) << code;
    }
    EXPECT_TRUE(g_journal.empty());
    EXPECT_EQ(view->GetCurrentPaneCode(), 6);
    other.DestroyWindow();
}

TEST_F(LeftViewTest, FramePaintsItsGapsInTheFrameBackground) {
    MakeView();
    const std::uint32_t back = SkinPixel("MAINFRAME_BACK");
    // The skin pixel has red in bits 16 to 23, while a COLORREF has it in the lowest byte, so the
    // channels are repacked: 0x112233 becomes 0x332211.
    const COLORREF want = RGB((back >> 16) & 0xFF, (back >> 8) & 0xFF, back & 0xFF);
    const POINT corner = ScreenPoint(view->m_hWnd, 1, 1);
    EXPECT_EQ(display->ReadPixel(corner.x, corner.y), want);
    // Row 598 lies in the gap below the pane, which ends at 596 in the 600-pixel frame, just as
    // point (1, 1) lies in the gap at the top left.
    const POINT bottom = ScreenPoint(view->m_hWnd, 100, 598);
    EXPECT_EQ(display->ReadPixel(bottom.x, bottom.y), want);
    EXPECT_EQ(view->SendMessage(WM_ERASEBKGND, 0, 0), TRUE);
}

TEST_F(LeftViewTest, DeletingTheFrameDeletesItsPanes) {
    RegisterLeftPane(7, &MakeProbe<7>);
    MakeView();
    // The handle is copied out because the pane object may no longer be used once the frame is
    // gone.
    const HWND pane = view->GetPaneByCode(7)->m_hWnd;
    ASSERT_TRUE(::IsWindow(pane));
    view.reset();
    EXPECT_FALSE(::IsWindow(pane));
    EXPECT_EQ(FindLeftPane(7), nullptr);
}

// A main frame reduced to its docking: the dock bars, the skinned floating frame and the
// container manager.
class DockFrame : public CMDIFrameWnd {
public:
    std::unique_ptr<CDSContainerWndManager> manager;

protected:
    int OnCreate(LPCREATESTRUCT lpcs) {
        // The base class must create its part first; returning -1, here or below, makes the
        // creation of the frame window fail.
        if (CMDIFrameWnd::OnCreate(lpcs) == -1) return -1;
        const struct {
            UINT id;
            DWORD style;
        } sides[] = {{AFX_IDW_DOCKBAR_TOP, CBRS_TOP},
                     {AFX_IDW_DOCKBAR_LEFT, CBRS_LEFT},
                     {AFX_IDW_DOCKBAR_RIGHT, CBRS_RIGHT},
                     {AFX_IDW_DOCKBAR_BOTTOM, CBRS_BOTTOM}};
        for (const auto& side : sides) {
            auto dock = std::make_unique<CDSDockBar>();
            // The ID matters: DockControlBar later looks up the dock bar by AFX_IDW_DOCKBAR_LEFT
            // among the frame's control bars.
            if (!dock->Create(this, 0x56000000 | side.style, side.id)) return -1;
            m_docks.push_back(std::move(dock));
        }
        // MFC creates the frame around a floating bar from this class. EnableDocking, which would
        // normally fill it in, is not called here.
        m_pFloatingFrameClass = RUNTIME_CLASS(CDSMiniDockFrameWnd);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
    std::vector<std::unique_ptr<CDSDockBar>> m_docks;
};

// OnCreate is not virtual, so this map entry is what brings WM_CREATE to it. Without it the frame
// would have no dock bars.
BEGIN_MESSAGE_MAP(DockFrame, CMDIFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

TEST_F(LeftViewTest, CollapseButtonSwapsTheLeftFrameForTheCollapsedBar) {
    // On the heap, and not deleted by the test, because an MFC frame window deletes itself when
    // its window is destroyed.
    auto* frame = new DockFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Tarvex", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                              CRect(0, 0, 800, 650)));
    frame->manager = std::make_unique<CDSContainerWndManager>(frame, nullptr);
    auto* left = new CHqLeftView;
    ASSERT_TRUE(left->Create(nullptr, "Navigation", WS_CHILD, CRect(0, 0, 250, 600), frame, 101));
    RegisterViewWindow(kViewCodeLeftView, left->m_hWnd);
    auto* bar = new CDSChildWnd;
    ASSERT_TRUE(bar->Create(nullptr, "Bar", WS_CHILD, CRect(0, 0, 50, 600), frame, 102));
    RegisterViewWindow(kViewCodeLeftMiniBar, bar->m_hWnd);
    CDSContainerWndManager& manager = *frame->manager;
    // The results 0 and 1 are the indexes for GetContainer, while ShowView takes the view's code,
    // 4 or 5.
    ASSERT_EQ(manager.AddView(-1, left, 4, 4, 0), 0);
    ASSERT_EQ(manager.AddView(-1, bar, 5, 5, 0), 1);
    frame->DockControlBar(manager.GetContainer(0), AFX_IDW_DOCKBAR_LEFT);
    frame->DockControlBar(manager.GetContainer(1), AFX_IDW_DOCKBAR_LEFT);
    manager.ShowView(5, FALSE);
    // Handles waiting messages, lays the docked bars out again, then handles the messages which
    // that layout caused, so that the checks see a settled state.
    auto settle = [&] {
        display->PumpUntilIdle();
        frame->RecalcLayout();
        display->PumpUntilIdle();
    };
    settle();
    ASSERT_TRUE(manager.GetContainer(0)->IsWindowVisible());
    ASSERT_FALSE(manager.GetContainer(1)->IsWindowVisible());

    CHqLeftChildView* pane = left->GetPaneByCode(6);
    ASSERT_NE(pane, nullptr);
    CRect button;
    // Screen coordinates, as the display's clicks need. They are read once and still hold for the
    // second click, because the first one moves nothing.
    pane->GetTitleButton().GetWindowRect(&button);
    // Before the main frame hands out its manager nobody swaps anything.
    display->Click(button.CenterPoint().x, button.CenterPoint().y);
    settle();
    EXPECT_TRUE(manager.GetContainer(0)->IsWindowVisible());
    EXPECT_FALSE(manager.GetContainer(1)->IsWindowVisible());

    // From here on the button has a manager to work through, so the same click now hides container
    // 0 and shows container 1.
    SetToolWindowManager(&manager);
    // A second click a little aside: two at one place would be a double click.
    display->Click(button.CenterPoint().x + 3, button.CenterPoint().y);
    settle();
    EXPECT_FALSE(manager.GetContainer(0)->IsWindowVisible());
    EXPECT_TRUE(manager.GetContainer(1)->IsWindowVisible());
    // The switch keeps a plain pointer to the manager, so it is cleared before the manager is
    // destroyed below.
    SetToolWindowManager(nullptr);

    // The manager is released while the frame still exists. DestroyWindow then also deletes the
    // frame object, so the pointer must not be used after it.
    frame->manager.reset();
    frame->DestroyWindow();
    display->PumpUntilIdle();
}

}  // namespace
}  // namespace left_test
