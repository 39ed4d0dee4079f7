// CMDIFrameWnd and CMDIChildWnd: the client as the frame's pane, child frames loaded into it,
// activation, maximise and restore, destruction through the client, the active child's commands
// and accelerators first, and every frame object deleting itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/frame_ids.h"
#include "platform/frame_wnd.h"
#include "platform/menu_object.h"
#include "platform/view.h"
#include "platform/win_app.h"

namespace {

// One log shared by frames, children and views, so that the order between them can be compared.
// Loading and activating children write to it too, so tests clear it just before the step they
// check.
std::vector<std::string>& MdiLog() {
    static std::vector<std::string> log;
    return log;
}

// Turns the window's screen rectangle into its parent's client coordinates, mapping both corners
// as two points. The result can then be compared directly with the parent's GetClientRect.
RECT placed(HWND w) {
    RECT r{};
    ::GetWindowRect(w, &r);
    ::MapWindowPoints(nullptr, ::GetParent(w), reinterpret_cast<POINT*>(&r), 2);
    return r;
}
bool same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Counts its live objects. Frames are made with new and delete themselves when their window goes,
// so the counter is how a test sees that without touching a pointer that may be gone.
class MainFrame : public CMDIFrameWnd {
public:
    static int alive;
    MainFrame() { ++alive; }
    ~MainFrame() override { --alive; }

protected:
    // ID_FRAME_FIRST is handled here and in ChildFrame, ID_FRAME_SECOND only here and
    // ID_FRAME_THIRD only in the child, so the log shows which one a command reached.
    void OnFirst() { MdiLog().push_back("main first"); }
    void OnSecond() { MdiLog().push_back("main second"); }
    DECLARE_MESSAGE_MAP()
};
int MainFrame::alive = 0;

BEGIN_MESSAGE_MAP(MainFrame, CMDIFrameWnd)
ON_COMMAND(ID_FRAME_FIRST, OnFirst)
ON_COMMAND(ID_FRAME_SECOND, OnSecond)
END_MESSAGE_MAP()

class ChildView : public CView {
    // The view is created from its runtime class by way of CCreateContext, which leaves no place
    // for constructor arguments. That is why its name is set afterwards.
    DECLARE_DYNCREATE(ChildView)
public:
    static int alive;
    ChildView() { ++alive; }
    ~ChildView() override { --alive; }
    void OnDraw(CDC*) override {}
    // Logs before calling the base class, and only then lets the normal activation go on.
    void OnActivateView(BOOL bActivate, CView* a, CView* d) override {
        MdiLog().push_back(std::string(name) + (bActivate ? " view on" : " view off"));
        CView::OnActivateView(bActivate, a, d);
    }
    const char* name = "?";
};
int ChildView::alive = 0;
IMPLEMENT_DYNCREATE(ChildView, CView)

class ChildFrame : public CMDIChildWnd {
public:
    static int alive;
    std::string name;
    explicit ChildFrame(std::string n) : name(std::move(n)) { ++alive; }
    ~ChildFrame() override { --alive; }

protected:
    void OnFirst() { MdiLog().push_back(name + " first"); }
    void OnThird() { MdiLog().push_back(name + " third"); }
    // Runs for the child losing the activation as well as for the one gaining it; comparing the
    // activated handle with its own window tells which. It logs first and then calls the base
    // handler, which passes the change on to the view, so the frame's entry comes before its
    // view's.
    LRESULT OnActivation(WPARAM deactivated, LPARAM activated) {
        MdiLog().push_back(
            name + (reinterpret_cast<HWND>(activated) == m_hWnd ? " activated" : " deactivated") +
            (reinterpret_cast<HWND>(deactivated) == nullptr ? " (none before)" : ""));
        return CMDIChildWnd::OnMDIActivateMessage(deactivated, activated);
    }
    DECLARE_MESSAGE_MAP()
};
int ChildFrame::alive = 0;

BEGIN_MESSAGE_MAP(ChildFrame, CMDIChildWnd)
ON_COMMAND(ID_FRAME_FIRST, OnFirst)
ON_COMMAND(ID_FRAME_THIRD, OnThird)
ON_MESSAGE(WM_MDIACTIVATE, OnActivation)
END_MESSAGE_MAP()

class MdiTest : public ::testing::Test {
protected:
    MainFrame* frame = nullptr;

    // The counters are static and would carry over from an earlier test, so they are reset before
    // the frame is made. The frame must be on the heap, because it deletes itself when its window
    // is destroyed.
    void SetUp() override {
        MdiLog().clear();
        MainFrame::alive = ChildFrame::alive = ChildView::alive = 0;
        frame = new MainFrame;
        ASSERT_TRUE(frame->LoadFrame(IDR_FRAME_MAIN, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
        frame->SetWindowPos(nullptr, 0, 0, 640, 480, SWP_NOZORDER);
        frame->ShowWindow(SW_SHOW);
    }
    void TearDown() override {
        // A test may already have closed the frame, which leaves this pointer dangling, so the
        // live count is asked and not the pointer.
        if (MainFrame::alive > 0) frame->DestroyWindow();
        EXPECT_EQ(MainFrame::alive, 0);
        EXPECT_EQ(ChildFrame::alive, 0) << "child frames go with the frame and delete themselves";
        EXPECT_EQ(ChildView::alive, 0);
        MSG m;
        // Removes messages still queued, so that they do not reach the next test.
        while (::PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        }
        AfxDeleteTempMap();
    }

    // Loads a child frame with a ChildView into the main frame. Returns null if loading fails; the
    // child has then deleted itself and must not be deleted again.
    ChildFrame* Child(const char* name,
                      DWORD style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                      HACCEL table = nullptr) {
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(ChildView);
        auto* child = new ChildFrame(name);
        // Has to be set before LoadFrame, which keeps a table that is already there and otherwise
        // takes the child's own from its resource id.
        child->m_hAccelTable = table;
        if (!child->LoadFrame(IDR_FRAME_CHILD, style, frame, &context)) return nullptr;
        // Named before InitialUpdateFrame, so that what the view logs from then on carries the
        // name and not "?".
        if (auto* view = static_cast<ChildView*>(child->GetActiveView())) view->name = name;
        child->InitialUpdateFrame(nullptr, TRUE);
        return child;
    }
};

TEST_F(MdiTest, ClientIsTheFramesPane) {
    ASSERT_NE(frame->m_hWndMDIClient, nullptr);
    char cls[32] = {};
    ::GetClassName(frame->m_hWndMDIClient, cls, sizeof cls);
    EXPECT_STREQ(cls, "MDIClient");
    EXPECT_EQ(::GetDlgCtrlID(frame->m_hWndMDIClient), static_cast<int>(AFX_IDW_PANE_FIRST));
    // A bar at the bottom: the client takes the rest, also after sizing.
    CWnd bar;
    // Has the id of a status bar but is a plain CWnd, so the layout reserves no room for it and
    // the client still fills the whole frame.
    ASSERT_TRUE(
        bar.Create(nullptr, "bar", WS_VISIBLE, CRect(0, 0, 1, 1), frame, AFX_IDW_STATUS_BAR));
    frame->SetWindowPos(nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER);
    RECT client{};
    frame->GetClientRect(&client);
    EXPECT_TRUE(same(placed(frame->m_hWndMDIClient), client))
        << "the plain window is no bar and takes nothing";
    bar.DestroyWindow();
    EXPECT_EQ(frame->MDIGetActive(), nullptr);
    // With no child open the frame answers itself; once a child is active it answers that child.
    EXPECT_EQ(frame->GetActiveFrame(), frame);
}

TEST_F(MdiTest, ChildFrameLoadsIntoTheClientWithItsView) {
    ChildFrame* child = Child("one");
    ASSERT_NE(child, nullptr);
    // The window parent is the MDI client, yet GetParentFrame answers the main frame, so the two
    // must not be taken for the same thing.
    EXPECT_EQ(::GetParent(child->m_hWnd), frame->m_hWndMDIClient);
    EXPECT_EQ(child->GetMDIFrame(), frame);
    EXPECT_EQ(child->GetParentFrame(), frame);
    EXPECT_EQ(child->GetTopLevelFrame(), frame);
    EXPECT_TRUE(child->GetExStyle() & WS_EX_MDICHILD);
    CString title;
    child->GetWindowText(title);
    EXPECT_STREQ(title.GetString(), "Child Frame");
    EXPECT_EQ(frame->MDIGetActive(), child);
    EXPECT_EQ(frame->GetActiveFrame(), child);
    CView* view = child->GetActiveView();
    ASSERT_NE(view, nullptr);
    RECT client{};
    child->GetClientRect(&client);
    EXPECT_TRUE(same(placed(view->m_hWnd), client)) << "the view fills the child frame";
    EXPECT_EQ(view->GetParentFrame(), child);
    EXPECT_EQ(view->GetTopLevelFrame(), frame);
    EXPECT_NE(child->m_hAccelTable, nullptr) << "the child's own table from its resource id";
}

TEST_F(MdiTest, ChildFrameWithoutAnMdiFrameIsRefusedAndDeleted) {
    auto* orphan = new ChildFrame("orphan");
    CFrameWnd* plain = new CFrameWnd;
    ASSERT_TRUE(plain->Create(nullptr, "plain"));
    // The parent is a frame but not an MDI frame, so loading fails and the child object deletes
    // itself. The pointer may not be used after this line; only the counter is read.
    EXPECT_FALSE(orphan->LoadFrame(IDR_FRAME_CHILD, WS_CHILD | WS_VISIBLE, plain));
    EXPECT_EQ(ChildFrame::alive, 0);
    // Destroying the window also deletes the heap-made frame, so there is no delete.
    plain->DestroyWindow();
    auto* lost = new ChildFrame("lost");
    EXPECT_FALSE(lost->Create(nullptr, "lost"));  // no main window that is an MDI frame
    EXPECT_EQ(ChildFrame::alive, 0);
}

TEST_F(MdiTest, ActivationTellsBothChildrenAndTheirViews) {
    ChildFrame* one = Child("one");
    ChildFrame* two = Child("two");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(frame->MDIGetActive(), two);
    MdiLog().clear();
    frame->MDIActivate(one);
    EXPECT_EQ(frame->MDIGetActive(), one);
    // The old child and its view are told first, then the new child and its view. No "(none
    // before)" appears, because another child was active.
    std::vector<std::string> expected = {"two deactivated", "two view off", "one activated",
                                         "one view on"};
    EXPECT_EQ(MdiLog(), expected);
    MdiLog().clear();
    // With two children, next can only mean the other one.
    frame->MDINext();
    EXPECT_EQ(frame->MDIGetActive(), two);
    // The window menu's child ids activate through the frame.
    frame->SendMessage(WM_COMMAND, AFX_IDM_FIRST_MDICHILD, 0);
    EXPECT_EQ(frame->MDIGetActive(), one);
}

TEST_F(MdiTest, MaximiseAndRestore) {
    ChildFrame* one = Child("one");
    ASSERT_NE(one, nullptr);
    // Taken before maximising, so that the restored rectangle can be compared with it later.
    RECT normal = placed(one->m_hWnd);
    one->MDIMaximize();
    BOOL maximized = FALSE;
    EXPECT_EQ(frame->MDIGetActive(&maximized), one);
    EXPECT_TRUE(maximized);
    EXPECT_TRUE(one->IsZoomed());
    RECT clientArea{}, childClient{};
    ::GetClientRect(frame->m_hWndMDIClient, &clientArea);
    one->GetClientRect(&childClient);
    EXPECT_EQ(childClient.right, clientArea.right);
    EXPECT_EQ(childClient.bottom, clientArea.bottom);
    // Maximising resizes the child, and the view has to follow to fill the new client area.
    CView* view = one->GetActiveView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(same(placed(view->m_hWnd), childClient))
        << "the child lays its view out on WM_SIZE";

    // A second child arrives maximised; the first is restored.
    ChildFrame* two = Child("two");
    ASSERT_NE(two, nullptr);
    EXPECT_TRUE(two->IsZoomed());
    EXPECT_FALSE(one->IsZoomed());
    EXPECT_TRUE(same(placed(one->m_hWnd), normal));
    // Restores by way of the frame. No child is maximised afterwards, so the third child's state
    // below can only come from its own WS_MAXIMIZE style and is not inherited.
    frame->MDIRestore(two);
    EXPECT_FALSE(two->IsZoomed());
    frame->MDIGetActive(&maximized);
    EXPECT_FALSE(maximized);
    // Shown maximised from the start, as a program with a single child shows it.
    ChildFrame* three = Child("three", WS_CHILD | WS_VISIBLE | WS_MAXIMIZE);
    ASSERT_NE(three, nullptr);
    EXPECT_TRUE(three->IsZoomed());
}

TEST_F(MdiTest, DestroyingAChildGoesThroughTheClient) {
    ChildFrame* one = Child("one");
    ChildFrame* two = Child("two");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(ChildFrame::alive, 2);
    // The child object and its view are deleted before this returns, so "two" is dangling from
    // here on. The same goes for "three" after WM_CLOSE and "one" after DestroyWindow: all three
    // ways have to leave the counters and the active child right.
    two->MDIDestroy();
    EXPECT_EQ(ChildFrame::alive, 1);
    EXPECT_EQ(ChildView::alive, 1);
    EXPECT_EQ(frame->MDIGetActive(), one) << "the client activates the next child";
    ChildFrame* three = Child("three");
    ASSERT_NE(three, nullptr);
    three->SendMessage(WM_CLOSE);  // a frame's close destroys it through the client
    EXPECT_EQ(ChildFrame::alive, 1);
    EXPECT_EQ(frame->MDIGetActive(), one);
    one->DestroyWindow();
    EXPECT_EQ(ChildFrame::alive, 0);
    EXPECT_EQ(frame->MDIGetActive(), nullptr);
}

TEST_F(MdiTest, TheActiveChildsCommandsComeFirst) {
    ChildFrame* one = Child("one");
    ChildFrame* two = Child("two");
    ASSERT_NE(two, nullptr);
    // One row per command: the child to activate, the id to send, and the single log entry
    // expected, or null if nobody handles it.
    struct Case {
        CMDIChildWnd* active;
        UINT id;
        const char* handledBy;
    };
    const Case cases[] = {
        {two, ID_FRAME_FIRST, "two first"},  // child and frame handle it: the child wins
        {two, ID_FRAME_SECOND, "main second"}, {two, ID_FRAME_THIRD, "two third"},
        {one, ID_FRAME_THIRD, "one third"},  // the route follows the activation
        {one, ID_FRAME_NOBODY, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handledBy ? c.handledBy : "nobody");
        // Activating may write to the log itself, so the log is cleared after it and before the
        // command is sent.
        frame->MDIActivate(c.active);
        MdiLog().clear();
        frame->SendMessage(WM_COMMAND, c.id, 0);
        if (c.handledBy == nullptr) {
            EXPECT_TRUE(MdiLog().empty());
        } else {
            EXPECT_EQ(MdiLog(), std::vector<std::string>{c.handledBy});
        }
    }
}

TEST_F(MdiTest, AcceleratorsOfTheActiveChildAndTheFrameAreTranslatedByTheFrame) {
    ChildFrame* one = Child("one");
    ASSERT_NE(one, nullptr);
    // A local thread object stands for the running program: its PreTranslateMessage offers the key
    // to the windows from the message's target up to the main window, here the frame.
    CWinThread thread;
    thread.m_pMainWnd = frame;
    CView* view = one->GetActiveView();
    ASSERT_NE(view, nullptr);
    struct Case {
        WPARAM key;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {VK_F1 + 6, {"one third"}},  // F7: the child's table
        {VK_F1 + 5, {"one first"}},  // F6: the frame's table, routed to the child first
        {VK_F1 + 8, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        MdiLog().clear();
        // Built by hand and aimed at the child's view, as if the view had the focus; no key is
        // really pressed.
        MSG msg{view->m_hWnd, WM_KEYDOWN, c.key, 0, 0, {0, 0}};
        // The key must count as translated exactly when a command is expected in the log. The
        // third case is in neither table, so it has to come back as not handled.
        EXPECT_EQ(thread.PreTranslateMessage(&msg) != FALSE, !c.log.empty());
        EXPECT_EQ(MdiLog(), c.log);
    }
    // A child given the frame's table before loading keeps it instead of its own (and does not
    // destroy it: the frame still uses it after the child is gone).
    ChildFrame* shared = Child("shared", WS_CHILD | WS_VISIBLE, frame->m_hAccelTable);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->m_hAccelTable, frame->m_hAccelTable);
    MdiLog().clear();
    // F7 is only in the child's own table. This child uses the frame's table instead, so the key
    // that worked for "one" is not translated here.
    MSG f7{shared->GetActiveView()->m_hWnd, WM_KEYDOWN, VK_F1 + 6, 0, 0, {0, 0}};
    EXPECT_FALSE(thread.PreTranslateMessage(&f7));
    shared->MDIDestroy();
    // Sent after the sharing child is gone: F6 still works only if the frame's table was not
    // destroyed along with that child.
    MSG f6{view->m_hWnd, WM_KEYDOWN, VK_F1 + 5, 0, 0, {0, 0}};
    EXPECT_TRUE(thread.PreTranslateMessage(&f6));
    // The frame outlives this local thread object, so the link is dropped before the thread goes
    // out of scope.
    thread.m_pMainWnd = nullptr;
}

TEST_F(MdiTest, MenuUpdatesAskTheActiveChildFirst) {
    HMENU popup = ::CreatePopupMenu();
    ASSERT_TRUE(::AppendMenu(popup, MF_STRING, ID_FRAME_THIRD, "Third"));
    // Sends what opening the popup would send, as menu 0 and not the system menu, then reads
    // whether the item is left enabled. The item is updated afresh on each call, so the answer
    // follows the child that is active at that moment.
    auto update = [&] {
        frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(0, FALSE));
        return (::GetMenuState(popup, 0, MF_BYPOSITION) & MF_GRAYED) == 0;
    };
    EXPECT_FALSE(update()) << "only child frames handle it: disabled without one";
    ChildFrame* one = Child("one");
    ASSERT_NE(one, nullptr);
    EXPECT_NE(one->m_hMenuShared, nullptr) << "the child's menu from its resource id";
    EXPECT_TRUE(update());
    one->MDIDestroy();
    EXPECT_FALSE(update());
    ::DestroyMenu(popup);
}

TEST_F(MdiTest, ClosingTheFrameDeletesEveryFrameAndView) {
    ASSERT_NE(Child("one"), nullptr);
    ASSERT_NE(Child("two"), nullptr);
    EXPECT_EQ(ChildFrame::alive, 2);
    // SendMessage returns after the close is done, so the counters can be read at once. The frame
    // pointer is dangling now, and TearDown skips it because the live count is 0.
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(MainFrame::alive, 0);
    EXPECT_EQ(ChildFrame::alive, 0);
    EXPECT_EQ(ChildView::alive, 0);
}

}  // namespace
