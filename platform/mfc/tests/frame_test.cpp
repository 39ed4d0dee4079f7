// CFrameWnd and CView: bar layout (immediate, on WM_SIZE, delayed to idle time, never nested),
// panes from a creation context, command routing view -> frame -> application, accelerators,
// LoadFrame's resources, the message line, closing the main frame and self-deletion.
#include "platform/frame_wnd.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "data/frame_ids.h"
#include "platform/menu_object.h"
#include "platform/view.h"
#include "platform/win_app.h"

namespace {

bool operator_eq(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
std::string str(const RECT& r) {
    return "{" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + "}";
}
// The streamed part runs only on failure and evaluates both arguments again, so they should have
// no side effects. A RECT literal needs parentheses around it, because the commas in its braces
// would otherwise split the macro's arguments.
#define EXPECT_RECT(actual, expected) \
    EXPECT_TRUE(operator_eq(actual, expected)) << str(actual) << " != " << str(expected)

// The rectangle of a child in its parent's client coordinates.
RECT placed(const CWnd& w) {
    // A RECT is mapped as two POINTs, its corners, from the screen (the null window) to the
    // parent.
    RECT r{};
    ::GetWindowRect(w.m_hWnd, &r);
    ::MapWindowPoints(nullptr, ::GetParent(w.m_hWnd), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Shared by the view, frame and application handlers, so the entries show who handled a command
// and in what order. SetUp clears it; tests that send several commands also clear it between
// cases.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// A control bar stand-in: takes `size` pixels from one side of what is left.
class FakeBar : public CWnd {
public:
    enum Side { Top, Bottom, Left, Right };
    Side side = Top;
    int size = 0;
    int asked = 0;
    CFrameWnd* nested = nullptr;  // asks this frame for a layout from inside its own

    // Side and size are stored before the window exists, so a layout request finds them ready. The
    // bar starts as one pixel at the origin, which later checks use to see that it was not moved.
    BOOL Make(CWnd* parent, UINT id, Side s, int px) {
        side = s;
        size = px;
        return Create(nullptr, "bar", WS_VISIBLE, CRect(0, 0, 1, 1), parent, id);
    }

protected:
    // Takes a strip from the rectangle passed in and shrinks that rectangle for the next bar. A
    // top bar of 20 given {0,0,400,280} keeps {0,0,400,20}, leaves {0,20,400,280} and adds 20 to
    // sizeTotal.cy.
    LRESULT OnSizeParent(WPARAM, LPARAM lParam) {
        ++asked;
        // Asked before this bar has taken its strip, so an inner layout that really ran would come
        // back here again.
        if (nested != nullptr) nested->RecalcLayout();
        auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
        RECT mine = layout->rect;
        switch (side) {
            case Top:
                mine.bottom = mine.top + size;
                layout->rect.top += size;
                // The total grows apart from the rectangle: top and bottom bars add to the height,
                // left and right ones to the width. A query without stretching reports this total.
                layout->sizeTotal.cy += size;
                break;
            case Bottom:
                mine.top = mine.bottom - size;
                layout->rect.bottom -= size;
                layout->sizeTotal.cy += size;
                break;
            case Left:
                mine.right = mine.left + size;
                layout->rect.left += size;
                layout->sizeTotal.cx += size;
                break;
            case Right:
                mine.left = mine.right - size;
                layout->rect.right -= size;
                layout->sizeTotal.cx += size;
                break;
        }
        // The handle is null when the frame only asks for sizes, and then the bar does its sums
        // without moving. DeferWindowPos may return a different handle, so the result is stored
        // for the next bar to use.
        if (layout->hDWP != nullptr)
            layout->hDWP = ::DeferWindowPos(layout->hDWP, m_hWnd, nullptr, mine.left, mine.top,
                                            mine.right - mine.left, mine.bottom - mine.top,
                                            SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FakeBar, CWnd)
ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
END_MESSAGE_MAP()

// A frame that counts its layouts and its own end, and handles two commands.
class TestFrame : public CFrameWnd {
public:
    // Counts living objects. After a frame has deleted itself, this is the way to confirm it
    // without reading freed memory.
    static int alive;
    int layouts = 0;
    std::vector<std::pair<WPARAM, HICON>> icons;  // WM_SETICON as it arrives
    TestFrame() { ++alive; }
    ~TestFrame() override { --alive; }
    // Counts before the base class decides, so a nested request that the base turns away is
    // counted as well.
    void RecalcLayout(BOOL bNotify = TRUE) override {
        ++layouts;
        CFrameWnd::RecalcLayout(bNotify);
    }

protected:
    void OnFirst() { Log().push_back("frame first"); }
    void OnSecond() { Log().push_back("frame second"); }
    // Sets the check mark only and leaves the enabled state as it was.
    void OnUpdateSecond(CCmdUI* ui) { ui->SetCheck(1); }
    LRESULT OnSetIcon(WPARAM big, LPARAM icon) {
        icons.emplace_back(big, reinterpret_cast<HICON>(icon));
        // Passes the message on after recording it, so the window still gets its icon.
        return Default();
    }
    DECLARE_MESSAGE_MAP()
};
int TestFrame::alive = 0;

BEGIN_MESSAGE_MAP(TestFrame, CFrameWnd)
ON_COMMAND(ID_FRAME_FIRST, OnFirst)
ON_COMMAND(ID_FRAME_SECOND, OnSecond)
ON_UPDATE_COMMAND_UI(ID_FRAME_SECOND, OnUpdateSecond)
ON_MESSAGE(WM_SETICON, OnSetIcon)
END_MESSAGE_MAP()

// A view made by class from a creation context.
class TestView : public CView {
    // Gives the class run-time creation, which a creation context needs to make the view from
    // RUNTIME_CLASS alone.
    DECLARE_DYNCREATE(TestView)
public:
    static int alive;
    int initialUpdates = 0;
    int draws = 0;
    std::vector<std::string> activations;
    TestView() { ++alive; }
    ~TestView() override { --alive; }
    void OnDraw(CDC* dc) override {
        ++draws;
        RECT r{};
        GetClientRect(&r);
        dc->FillSolidRect(&r, RGB(10, 120, 200));
    }
    void OnInitialUpdate() override {
        ++initialUpdates;
        CView::OnInitialUpdate();
    }
    void OnActivateView(BOOL bActivate, CView* pActivate, CView* pDeactive) override {
        // Recorded before the base call, which still does the normal activation work.
        activations.push_back(bActivate ? "on" : "off");
        CView::OnActivateView(bActivate, pActivate, pDeactive);
    }

protected:
    void OnFirst() { Log().push_back("view first"); }
    // Disables the item in the interface only; a WM_COMMAND sent directly with this id still
    // reaches OnFirst.
    void OnUpdateFirst(CCmdUI* ui) { ui->Enable(FALSE); }
    DECLARE_MESSAGE_MAP()
};
int TestView::alive = 0;
IMPLEMENT_DYNCREATE(TestView, CView)

BEGIN_MESSAGE_MAP(TestView, CView)
ON_COMMAND(ID_FRAME_FIRST, OnFirst)
ON_UPDATE_COMMAND_UI(ID_FRAME_FIRST, OnUpdateFirst)
END_MESSAGE_MAP()

// Not a view: refused as a pane class.
class NotAView : public CWnd {
    // It can be created at run time just like TestView, so its refusal as a pane comes from its
    // type and not from a failed creation.
    DECLARE_DYNCREATE(NotAView)
};
IMPLEMENT_DYNCREATE(NotAView, CWnd)

class RoutingApp : public CWinApp {
public:
    // Constructing the object makes it the current application, so a local variable in a test is
    // enough to put it at the end of the command route.
    RoutingApp() : CWinApp("RoutingApp") {}

protected:
    void OnFirst() { Log().push_back("app first"); }
    void OnThird() { Log().push_back("app third"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RoutingApp, CWinApp)
ON_COMMAND(ID_FRAME_FIRST, OnFirst)
ON_COMMAND(ID_FRAME_THIRD, OnThird)
END_MESSAGE_MAP()

class FrameTest : public ::testing::Test {
protected:
    TestFrame* frame = nullptr;

    void SetUp() override {
        Log().clear();
        TestFrame::alive = 0;
        TestView::alive = 0;
    }
    void TearDown() override {
        // The counter is tested before m_hWnd is read: a frame that has already deleted itself
        // leaves this pointer dangling. The order of the conditions matters.
        if (frame != nullptr && TestFrame::alive > 0 && frame->m_hWnd != nullptr)
            frame->DestroyWindow();
        EXPECT_EQ(TestFrame::alive, 0) << "frames delete themselves";
        EXPECT_EQ(TestView::alive, 0) << "views delete themselves";
        MSG m;
        // Empties the queue, including a quit message left by a closed main frame, which would
        // otherwise end the loop of a later test.
        while (::PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        }
        // Frees the temporary CWnd objects made for bare handles during the test; no idle loop
        // runs here to do it.
        AfxDeleteTempMap();
    }

    TestFrame* MakeFrame(CCreateContext* context = nullptr, int width = 400, int height = 300) {
        // On the heap because the frame deletes itself when its window goes. The check is an
        // EXPECT because ASSERT cannot be used in a function that returns a value.
        auto* f = new TestFrame;
        EXPECT_TRUE(f->Create(nullptr, "Frame", WS_OVERLAPPEDWINDOW,
                              CRect(10, 10, 10 + width, 10 + height), nullptr, nullptr, 0,
                              context));
        return f;
    }
};

TEST_F(FrameTest, LayoutGivesBarsTheirSizesAndThePaneTheRest) {
    struct Case {
        const char* name;
        std::vector<std::pair<FakeBar::Side, int>> bars;
        RECT border;
        RECT pane;
    };
    frame = MakeFrame();
    RECT client{};
    frame->GetClientRect(&client);
    const int w = client.right, h = client.bottom;
    // The border comes off what the bars leave, not off the client area they start from: a top bar
    // of 20 and a border of 3 put the pane at 23. With two bars of 200 in a frame less than 400
    // high, the bottom edge would lie above the top, so it is held at 200 and the pane has no
    // height.
    const Case cases[] = {
        {"no bars: the pane fills the client area", {}, {0, 0, 0, 0}, {0, 0, w, h}},
        {"top and bottom",
         {{FakeBar::Top, 20}, {FakeBar::Bottom, 15}},
         {0, 0, 0, 0},
         {0, 20, w, h - 15}},
        {"all four sides",
         {{FakeBar::Top, 20}, {FakeBar::Left, 30}, {FakeBar::Right, 25}, {FakeBar::Bottom, 10}},
         {0, 0, 0, 0},
         {30, 20, w - 25, h - 10}},
        {"border kept free", {{FakeBar::Top, 20}}, {2, 3, 4, 5}, {2, 23, w - 4, h - 5}},
        {"bars larger than the frame",
         {{FakeBar::Top, 200}, {FakeBar::Bottom, 200}},
         {0, 0, 0, 0},
         {0, 200, w, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWnd pane;
        ASSERT_TRUE(
            pane.Create(nullptr, "pane", WS_VISIBLE, CRect(0, 0, 5, 5), frame, AFX_IDW_PANE_FIRST));
        std::vector<std::unique_ptr<FakeBar>> bars;
        // Ids rise in the order of creation, which is also the order the checks below expect the
        // bars to be asked in.
        UINT id = AFX_IDW_CONTROLBAR_FIRST;
        for (auto [side, size] : c.bars) {
            bars.push_back(std::make_unique<FakeBar>());
            ASSERT_TRUE(bars.back()->Make(frame, id++, side, size));
        }
        // A child that does not answer WM_SIZEPARENT takes nothing and is not moved.
        CWnd bystander;
        ASSERT_TRUE(bystander.Create(nullptr, "other", WS_VISIBLE, CRect(1, 2, 3, 4), frame, 77));
        // Set in every case, so the border of one case does not reach the next.
        frame->m_rectBorder = c.border;
        frame->RecalcLayout();
        EXPECT_RECT(placed(pane), c.pane);
        EXPECT_RECT(placed(bystander), (RECT{1, 2, 3, 4}));
        // The bars lie where they said, in order from the outside in.
        RECT rest = client;
        // Repeats the cutting independently of the frame. In the case with four sides the left bar
        // starts at 20, below the top one, and the bottom bar, asked last, spans only from 30 to w
        // - 25.
        for (const auto& bar : bars) {
            // Exactly one request, so creating the bars caused no layout by itself.
            EXPECT_EQ(bar->asked, 1);
            RECT r = placed(*bar);
            switch (bar->side) {
                case FakeBar::Top:
                    EXPECT_RECT(r, (RECT{rest.left, rest.top, rest.right, rest.top + bar->size}));
                    rest.top += bar->size;
                    break;
                case FakeBar::Bottom:
                    EXPECT_RECT(
                        r, (RECT{rest.left, rest.bottom - bar->size, rest.right, rest.bottom}));
                    rest.bottom -= bar->size;
                    break;
                case FakeBar::Left:
                    EXPECT_RECT(r, (RECT{rest.left, rest.top, rest.left + bar->size, rest.bottom}));
                    rest.left += bar->size;
                    break;
                case FakeBar::Right:
                    EXPECT_RECT(r,
                                (RECT{rest.right - bar->size, rest.top, rest.right, rest.bottom}));
                    rest.right -= bar->size;
                    break;
            }
        }
        // The windows go before the next case, which uses the same frame and must find it without
        // children.
        for (auto& bar : bars) bar->DestroyWindow();
        bystander.DestroyWindow();
        pane.DestroyWindow();
    }
}

TEST_F(FrameTest, QueryMovesNothingAndReportsWhatIsLeft) {
    frame = MakeFrame();
    RECT client{};
    frame->GetClientRect(&client);
    FakeBar top, left;
    ASSERT_TRUE(top.Make(frame, AFX_IDW_CONTROLBAR_FIRST, FakeBar::Top, 12));
    ASSERT_TRUE(left.Make(frame, AFX_IDW_CONTROLBAR_FIRST + 1, FakeBar::Left, 40));
    CWnd pane;
    ASSERT_TRUE(
        pane.Create(nullptr, "pane", WS_VISIBLE, CRect(0, 0, 5, 5), frame, AFX_IDW_PANE_FIRST));
    RECT rest{};
    // The id range covers every child, and with stretching on, its default, the answer is the
    // space left over: 40 from the left bar and 12 from the top one.
    frame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &rest);
    EXPECT_RECT(rest, (RECT{40, 12, client.right, client.bottom}));
    RECT taken{};
    // Without stretching the answer is the space taken, at the origin: the left bar's width by the
    // top bar's height.
    frame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &taken, nullptr, FALSE);
    EXPECT_RECT(taken, (RECT{0, 0, 40, 12}));
    EXPECT_RECT(placed(pane), (RECT{0, 0, 5, 5}));
    EXPECT_RECT(placed(top), (RECT{0, 0, 1, 1}));
    // Only the ids in the range are asked; the given client rectangle replaces the real one.
    frame->RepositionBars(AFX_IDW_CONTROLBAR_FIRST + 1, AFX_IDW_CONTROLBAR_FIRST + 1,
                          AFX_IDW_PANE_FIRST, CWnd::reposDefault, nullptr, CRect(0, 0, 100, 50));
    // The top bar's id is outside the range, so it takes nothing and the left bar starts at 0 and
    // uses the full height of 50.
    EXPECT_RECT(placed(left), (RECT{0, 0, 40, 50}));
    EXPECT_RECT(placed(pane), (RECT{40, 0, 100, 50}));
    EXPECT_RECT(placed(top), (RECT{0, 0, 1, 1}));
    top.DestroyWindow();
    left.DestroyWindow();
    pane.DestroyWindow();
}

TEST_F(FrameTest, SizingTheFrameLaysOutAtOnce) {
    frame = MakeFrame();
    FakeBar bottom;
    ASSERT_TRUE(bottom.Make(frame, AFX_IDW_STATUS_BAR, FakeBar::Bottom, 22));
    CWnd pane;
    ASSERT_TRUE(
        pane.Create(nullptr, "pane", WS_VISIBLE, CRect(0, 0, 5, 5), frame, AFX_IDW_PANE_FIRST));
    // WM_SIZE is sent during this call, so the new layout is in place when it returns and no
    // message loop is needed.
    frame->SetWindowPos(nullptr, 0, 0, 500, 420, SWP_NOMOVE | SWP_NOZORDER);
    RECT client{};
    frame->GetClientRect(&client);
    EXPECT_RECT(placed(pane), (RECT{0, 0, client.right, client.bottom - 22}));
    EXPECT_RECT(placed(bottom), (RECT{0, client.bottom - 22, client.right, client.bottom}));
    // Minimising does not lay out.
    int before = frame->layouts;
    frame->ShowWindow(SW_MINIMIZE);
    EXPECT_EQ(frame->layouts, before);
    bottom.DestroyWindow();
    pane.DestroyWindow();
}

TEST_F(FrameTest, DelayedLayoutRunsOnceAtIdleTimeAndOnlyWhenAsked) {
    frame = MakeFrame();
    FakeBar top;
    ASSERT_TRUE(top.Make(frame, AFX_IDW_CONTROLBAR_FIRST, FakeBar::Top, 10));
    // Stands for the thread's message loop: calling OnIdle by hand decides exactly when idle work
    // happens.
    CWinThread idle;
    int start = frame->layouts;
    idle.OnIdle(0);
    EXPECT_EQ(frame->layouts, start) << "nothing asked for a layout";

    frame->DelayRecalcLayout();
    frame->DelayRecalcLayout();
    EXPECT_EQ(frame->layouts, start) << "delayed, not immediate";
    // A request only sets a flag, which is why two of them cost one layout; the idle call carries
    // it out and clears it.
    EXPECT_TRUE(frame->m_nIdleFlags & CFrameWnd::idleLayout);
    idle.OnIdle(0);
    EXPECT_EQ(frame->layouts, start + 1) << "two requests, one layout";
    idle.OnIdle(0);
    EXPECT_EQ(frame->layouts, start + 1);

    // A child asking its frame through WM_RECALCPARENT is delayed the same way.
    top.SendMessage(WM_RECALCPARENT);
    ::SendMessage(frame->m_hWnd, WM_RECALCPARENT, 0, 0);
    EXPECT_EQ(frame->layouts, start + 1);
    idle.OnIdle(0);
    EXPECT_EQ(frame->layouts, start + 2);
    top.DestroyWindow();
}

TEST_F(FrameTest, LayoutIsNeverNested) {
    frame = MakeFrame();
    FakeBar top;
    ASSERT_TRUE(top.Make(frame, AFX_IDW_CONTROLBAR_FIRST, FakeBar::Top, 10));
    // Closes a circle: the layout asks the bar and the bar asks for a layout. Without the frame's
    // guard this would recurse until the stack ran out.
    top.nested = frame;
    frame->RecalcLayout();
    EXPECT_EQ(top.asked, 1) << "the inner request returned at once";
    EXPECT_FALSE(frame->m_bInRecalcLayout);
    frame->RecalcLayout();
    EXPECT_EQ(top.asked, 2) << "the guard is released afterwards";
    top.DestroyWindow();
}

TEST_F(FrameTest, ContextViewBecomesTheActivePaneAndGetsOneInitialUpdate) {
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(TestView);
    frame = MakeFrame(&context);
    ASSERT_NE(frame->m_hWnd, nullptr);
    CView* active = frame->GetActiveView();
    ASSERT_NE(active, nullptr);
    // The cast is unchecked; the IsKindOf test on the next line confirms the type before its own
    // fields are used.
    auto* view = static_cast<TestView*>(active);
    EXPECT_TRUE(view->IsKindOf(RUNTIME_CLASS(TestView)));
    EXPECT_EQ(view->GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST));
    EXPECT_EQ(view->GetParentFrame(), frame);
    EXPECT_EQ(view->GetTopLevelFrame(), frame);
    RECT client{};
    frame->GetClientRect(&client);
    EXPECT_RECT(placed(*view), client);

    // Passing no view still updates the views inside the frame, and the second argument makes the
    // frame visible, which painting needs.
    frame->InitialUpdateFrame(nullptr, TRUE);
    EXPECT_EQ(view->initialUpdates, 1);
    EXPECT_TRUE(frame->IsWindowVisible());
    ::UpdateWindow(frame->m_hWnd);
    EXPECT_GE(view->draws, 1) << "WM_PAINT reaches OnDraw";

    // Another view of the frame takes over as active view; each hears of it.
    CCreateContext second = context;
    auto* other = static_cast<TestView*>(frame->CreateView(&second, AFX_IDW_PANE_FIRST + 1));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(frame->GetActiveView(), view) << "a second view does not take over by itself";
    // Creating the frame already made this view active and logged it, so the list is cleared to
    // hold only the change tested next.
    view->activations.clear();
    frame->SetActiveView(other);
    EXPECT_EQ(frame->GetActiveView(), other);
    EXPECT_EQ(view->activations, std::vector<std::string>{"off"});
    EXPECT_EQ(other->activations, std::vector<std::string>{"on"});
    other->DestroyWindow();
    // The frame must forget a view that is gone, as commands are routed through this pointer.
    EXPECT_EQ(frame->GetActiveView(), nullptr) << "a destroyed view is not left active";
}

TEST_F(FrameTest, PaneClassThatIsNotAViewFailsTheCreationAndDeletesTheFrame) {
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(NotAView);
    // Kept out of the fixture's pointer, because a failed Create deletes the object. The counter
    // is read afterwards, not the frame.
    auto* f = new TestFrame;
    EXPECT_FALSE(f->Create(nullptr, "Frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100), nullptr,
                           nullptr, 0, &context));
    EXPECT_EQ(TestFrame::alive, 0);
}

TEST_F(FrameTest, CommandsGoToTheViewThenTheFrameThenTheApplication) {
    RoutingApp app;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(TestView);
    frame = MakeFrame(&context);
    struct Case {
        UINT id;
        const char* handledBy;  // null: nobody
    };
    // The handlers overlap on purpose: the first id is handled in three places, so its log entry
    // shows which one comes first and that the others are not called as well.
    const Case cases[] = {
        {ID_FRAME_FIRST, "view first"},  // view, frame and app all handle it
        {ID_FRAME_SECOND, "frame second"},
        {ID_FRAME_THIRD, "app third"},
        {ID_FRAME_NOBODY, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Log().clear();
        frame->SendMessage(WM_COMMAND, c.id, 0);
        if (c.handledBy == nullptr) {
            EXPECT_TRUE(Log().empty());
        } else {
            EXPECT_EQ(Log(), std::vector<std::string>{c.handledBy});
        }
    }
    // Without an active view the frame comes first.
    frame->SetActiveView(nullptr, FALSE);
    Log().clear();
    // The same id as in the first case now reaches the frame's own handler, though the view still
    // exists: being the active view puts it on the route, not being a child.
    frame->SendMessage(WM_COMMAND, ID_FRAME_FIRST, 0);
    EXPECT_EQ(Log(), std::vector<std::string>{"frame first"});
}

TEST_F(FrameTest, UpdateRequestsFollowTheSameRoute) {
    RoutingApp app;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(TestView);
    frame = MakeFrame(&context);
    struct Case {
        UINT id;
        BOOL enabled;
        int check;
    };
    const Case cases[] = {
        {ID_FRAME_FIRST, FALSE, 0},   // the view's update handler disables it
        {ID_FRAME_SECOND, TRUE, 1},   // the frame's checks it
        {ID_FRAME_THIRD, TRUE, 0},    // no update handler, the application has a command handler
        {ID_FRAME_NOBODY, FALSE, 0},  // no handler anywhere: disabled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A new object per case, so the enabled and checked state of one id does not carry over to
        // the next.
        CCmdUI ui;
        ui.m_nID = c.id;
        // The second argument asks for an item without a handler to be disabled. A command handler
        // is enough to keep it enabled, as the third id shows.
        ui.DoUpdate(frame, TRUE);
        EXPECT_EQ(ui.m_bEnabled, c.enabled);
        EXPECT_EQ(ui.m_nCheck, c.check);
    }
}

TEST_F(FrameTest, LoadFrameTakesTitleAcceleratorsMenuAndIconFromTheResources) {
    struct Case {
        UINT id;
        const char* title;
        bool accelerators;
        bool menu;
        bool icon;
    };
    const Case cases[] = {
        {IDR_FRAME_MAIN, "Monitor Console", true, true, true},
        {IDR_FRAME_CHILD, "Child Frame", true, true, false},
        {IDR_FRAME_BARE, "", false, false, false},  // nothing in the resources: still a frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto* f = new TestFrame;
        ASSERT_TRUE(f->LoadFrame(c.id, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
        CString text;
        f->GetWindowText(text);
        EXPECT_STREQ(text.GetString(), c.title);
        EXPECT_STREQ(f->GetTitle().GetString(), c.title);
        // The resource id is kept as the frame's help id, even when no resource was found under
        // it.
        EXPECT_EQ(f->m_nIDHelp, c.id);
        EXPECT_EQ(f->m_hAccelTable != nullptr, c.accelerators);
        HMENU bar = ::GetMenu(f->m_hWnd);
        EXPECT_EQ(bar != nullptr, c.menu);
        // For the bare id both handles are null, so the comparison holds there too.
        EXPECT_EQ(f->m_hMenuDefault, bar);
        if (c.icon) {
            // Asserted first, because the lines below index the list. The same icon arrives twice,
            // once as large and once as small.
            ASSERT_EQ(f->icons.size(), 2u);
            EXPECT_NE(f->icons[0].second, nullptr);
            EXPECT_EQ(f->icons[0].second, f->icons[1].second);
            EXPECT_EQ(f->icons[0].first, 1u) << "the large icon first";
        } else {
            EXPECT_TRUE(f->icons.empty());
        }
        EXPECT_TRUE(f->GetStyle() & FWS_ADDTOTITLE);
        f->SetTitle("Renamed");
        f->GetWindowText(text);
        EXPECT_STREQ(text.GetString(), "Renamed");
        f->DestroyWindow();
        // The frame has deleted itself by now, so f must not be used again, and each case starts
        // with a count of zero.
        EXPECT_EQ(TestFrame::alive, 0);
    }
}

TEST_F(FrameTest, FrameTranslatesItsAcceleratorsForItsWindows) {
    CWinThread thread;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(TestView);
    frame = new TestFrame;
    // LoadFrame rather than MakeFrame, because the accelerator table comes from the resources.
    ASSERT_TRUE(frame->LoadFrame(IDR_FRAME_MAIN, WS_OVERLAPPEDWINDOW, nullptr, &context));
    thread.m_pMainWnd = frame;
    CView* view = frame->GetActiveView();
    ASSERT_NE(view, nullptr);
    struct Case {
        const char* name;
        HWND target;
        UINT message;
        WPARAM key;
        bool eaten;
        std::vector<std::string> log;
    };
    // The focus window does not choose the handler. F6 in the frame also ends in the view's
    // handler, because the accelerator only produces a command, which then takes the usual route.
    // Only the key press counts; its release is not translated.
    const Case cases[] = {
        {"F6 in the view: the view's handler",
         view->m_hWnd,
         WM_KEYDOWN,
         VK_F1 + 5,
         true,
         {"view first"}},
        {"F6 in the frame", frame->m_hWnd, WM_KEYDOWN, VK_F1 + 5, true, {"view first"}},
        {"a key with no entry", view->m_hWnd, WM_KEYDOWN, VK_F1 + 7, false, {}},
        {"a key release", view->m_hWnd, WM_KEYUP, VK_F1 + 5, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log().clear();
        MSG msg{c.target, c.message, c.key, 0, 0, {0, 0}};
        // TRUE means the key was used up and must not be dispatched as ordinary input.
        EXPECT_EQ(thread.PreTranslateMessage(&msg) != FALSE, c.eaten);
        MSG m;
        while (::PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessage(&m);
        // Read after the queue is empty, so a command that was posted rather than sent would be in
        // the log too.
        EXPECT_EQ(Log(), c.log);
    }
    thread.m_pMainWnd = nullptr;
}

TEST_F(FrameTest, MessageLineTextsReachTheStatusBar) {
    frame = MakeFrame();
    // A plain window is enough: the frame finds its status bar by this child id and sets its
    // window text.
    CWnd status;
    ASSERT_TRUE(
        status.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 10, 10), frame, AFX_IDW_STATUS_BAR));
    struct Case {
        const char* name;
        UINT id;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"a command's text before its tip", ID_FRAME_FIRST, nullptr, "Runs the first command"},
        {"a text without a tip", ID_FRAME_SECOND, nullptr, "Second without a tip"},
        {"an id without a string", ID_FRAME_NOBODY, nullptr, ""},
        {"a plain text", 0, "Loading devices", "Loading devices"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.text != nullptr) {
            frame->SetMessageText(c.text);
        } else {
            frame->SetMessageText(c.id);
        }
        EXPECT_STREQ(frame->GetMessageText().GetString(), c.expected);
        // A plain text leaves the id at 0, while an id without a string is kept although its text
        // is empty.
        EXPECT_EQ(frame->GetMessageId(), c.id);
        CString shown;
        status.GetWindowText(shown);
        EXPECT_STREQ(shown.GetString(), c.expected);
    }
    // Puts the idle text back in place of the last message.
    frame->SendMessage(WM_POPMESSAGESTRING);
    EXPECT_STREQ(frame->GetMessageText().GetString(), "Ready");
    status.DestroyWindow();
}

TEST_F(FrameTest, MenusGoWithTheFrameAndAMissingMenuFailsTheCreation) {
    auto* f = new TestFrame;
    ASSERT_TRUE(f->LoadFrame(IDR_FRAME_MAIN));
    // The handle is copied out because the frame object no longer exists when it is checked after
    // DestroyWindow.
    HMENU bar = ::GetMenu(f->m_hWnd);
    ASSERT_TRUE(::IsMenu(bar));
    ::SetMenu(f->m_hWnd, nullptr);  // a frame may draw a menu bar of its own instead
    f->DestroyWindow();
    EXPECT_FALSE(::IsMenu(bar))
        << "the default menu is destroyed even when it is no longer the bar";

    auto* g = new TestFrame;
    // No menu exists under this id. Create then fails as a whole instead of making a frame without
    // one, and the object is deleted.
    EXPECT_FALSE(g->Create(nullptr, "x", WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, nullptr,
                           MAKEINTRESOURCE(IDR_FRAME_BARE)));
    EXPECT_EQ(TestFrame::alive, 0);
}

TEST_F(FrameTest, OpeningAMenuAsksTheUpdateHandlersOnTheCommandRoute) {
    RoutingApp app;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(TestView);
    frame = new TestFrame;
    ASSERT_TRUE(frame->LoadFrame(IDR_FRAME_MAIN, WS_OVERLAPPEDWINDOW, nullptr, &context));
    HMENU popup = ::GetSubMenu(::GetMenu(frame->m_hWnd), 0);
    ASSERT_NE(popup, nullptr);
    // Added at the end, position 6, to show that automatic disabling passes over system command
    // ids even though nobody handles them.
    ASSERT_TRUE(::AppendMenu(popup, MF_STRING, 0xF060, "Close"));  // a system command: left alone
    HMENU more = ::GetSubMenu(popup, 5);
    ASSERT_NE(more, nullptr);
    struct Item {
        const char* name;
        int position;
        bool grayed;
        bool checked;
    };
    const Item afterUpdate[] = {
        {"view's update handler disables", 0, true, false},
        {"frame's update handler checks", 1, false, true},
        {"application's command handler enables the grayed item", 3, false, false},
        {"no handler anywhere disables", 4, true, false},
        {"system command without handler stays", 6, false, false},
    };
    // Reads the items by position, counted from zero, and compares only the grayed and checked
    // bits.
    auto check = [&](const Item* items, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            SCOPED_TRACE(items[i].name);
            UINT state = ::GetMenuState(popup, static_cast<UINT>(items[i].position), MF_BYPOSITION);
            EXPECT_EQ((state & MF_GRAYED) != 0, items[i].grayed);
            EXPECT_EQ((state & MF_CHECKED) != 0, items[i].checked);
        }
    };
    // The system menu's pop-up is not the framework's: nothing changes.
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(0, TRUE));
    // The state before any update. The third command starts grayed, so finding it enabled later
    // shows that the update did it.
    const Item untouched[] = {
        {"first", 0, false, false}, {"third", 3, true, false}, {"nobody", 4, false, false}};
    check(untouched, std::size(untouched));

    // The high word of LPARAM says whether the pop-up is the system menu; with FALSE the frame
    // runs the update handlers.
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(0, FALSE));
    check(afterUpdate, std::size(afterUpdate));
    EXPECT_FALSE(::GetMenuState(more, ID_FRAME_FOURTH, MF_BYCOMMAND) & MF_GRAYED)
        << "sub-menus wait for their own turn";

    // Without automatic disabling an item nobody handles keeps its state.
    ::EnableMenuItem(popup, 4, MF_BYPOSITION | MF_ENABLED);
    // Item 4 was enabled again just above. Only from that state can the check tell being left
    // alone from being disabled.
    frame->m_bAutoMenuEnable = FALSE;
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(0, FALSE));
    EXPECT_FALSE(::GetMenuState(popup, 4, MF_BYPOSITION) & MF_GRAYED);
}

class ClosingApp : public CWinApp {
public:
    ClosingApp() : CWinApp("ClosingApp") {}
    int idles = 0;
    BOOL InitInstance() override {
        auto* f = new TestFrame;
        if (!f->LoadFrame(IDR_FRAME_MAIN)) return FALSE;
        // Set before the loop starts, as OnIdle posts to this window and its closing is what ends
        // the application.
        m_pMainWnd = f;
        f->ShowWindow(SW_SHOW);
        return TRUE;
    }
    BOOL OnIdle(LONG count) override {
        // Posts one close message, on the first idle call with count 0. Later idle calls fail the
        // test before m_pMainWnd is used, so the pointer is not followed once the frame is gone.
        // Posting lets the running loop handle the close.
        if (count == 0 && ++idles == 1) m_pMainWnd->PostMessage(WM_CLOSE);
        return CWinApp::OnIdle(count);
    }
};

TEST_F(FrameTest, ClosingTheMainFrameEndsTheApplicationLoop) {
    ClosingApp app;
    // Finds the application through the object constructed above, runs InitInstance and the loop,
    // and returns the exit code.
    EXPECT_EQ(AfxWinMain(0, nullptr), 0);
    EXPECT_EQ(app.m_pMainWnd, nullptr) << "no pointer to the deleted frame is left";
    EXPECT_EQ(TestFrame::alive, 0);
    EXPECT_GE(app.idles, 1);
}

TEST_F(FrameTest, DeletingAFrameThatIsTheMainWindowClearsThePointer) {
    RoutingApp app;
    frame = MakeFrame();
    app.m_pMainWnd = frame;
    delete frame;  // the window goes with the object; no quit is asked for
    // TearDown looks at this pointer, so it is cleared once the object has been deleted by hand.
    frame = nullptr;
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    MSG m;
    // Closing the main frame asks the loop to end, but deleting the object directly must not. The
    // filter looks for a quit message only and leaves the queue as it is.
    EXPECT_FALSE(::PeekMessage(&m, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

}  // namespace
