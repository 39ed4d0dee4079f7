// The MDIClient class with DefFrameProc and DefMDIChildProc: creation of children, activation
// order, maximised state, destruction and renumbering, next/previous, tile and cascade.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/mdi.h"
#include "test_windows.h"

using namespace usertest;

namespace {

// Drives MDI client windows through messages and checks the resulting window tree, rectangles and
// message order. The fixture registers a frame class and a child class, creates the frame and then
// the client, and keeps the client in g_client so that the frame procedure can pass it to
// DefFrameProc. Both of those procedures append to the shared Log() before any other handling, so
// a test can compare the order of messages as well as the end state. Tests make children through
// the client, then read back the active child, styles, ids and positions in client coordinates.
// Child ids count up from kFirstChild.
constexpr UINT kFirstChild = 100;

// Null while the frame is being created, so the frame's first messages reach DefFrameProc without
// a client. A test that replaces the client must store the new one here, since NewChild, Active
// and FrameProc all read it.
HWND g_client = nullptr;

// DefFrameProc takes the client as an extra argument. That is how a WM_SIZE, WM_COMMAND or focus
// change at the frame gets through to the client.
LRESULT FrameProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Log().push_back({hwnd, msg, wp, lp});
    return DefFrameProc(hwnd, g_client, msg, wp, lp);
}

// A handler stored for this window can take over a message: it returns true and leaves the answer
// in r. Otherwise the message goes on to DefMDIChildProc. The lookup runs for each message, so a
// handler can be added or removed while the window lives.
LRESULT ChildProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Log().push_back({hwnd, msg, wp, lp});
    LRESULT r = 0;
    auto it = Handlers().find(hwnd);
    if (it != Handlers().end() && it->second && it->second(hwnd, msg, wp, lp, r)) return r;
    return DefMDIChildProc(hwnd, msg, wp, lp);
}

// Fields not set here stay zero through the empty braces. SetUp calls this before each test with
// the same two names, and the result of RegisterClass is not looked at; a missing class shows up
// later as a window that cannot be created.
void RegisterProc(const char* name, WNDPROC proc) {
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.hInstance = TestInstance();
    wc.lpszClassName = name;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    RegisterClass(&wc);
}

// GetWindowRect answers in screen coordinates. The RECT is then mapped as two points, left/top and
// right/bottom, which is why the count is 2. A child placed at 5,6 with size 100 by 80 comes back
// as {5, 6, 105, 86}.
RECT WindowRectInParent(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Left and top of a client rectangle are zero, so callers use right and bottom directly as width
// and height.
RECT ClientRectOf(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    return r;
}

class MdiClientTest : public ::testing::Test {
protected:
    HWND frame = nullptr;

    void SetUp() override {
        // The log and the handlers are shared by all tests in the program, so leftovers from an
        // earlier test have to go before the first window exists.
        Log().clear();
        Handlers().clear();
        DefaultHandler() = nullptr;
        // The MDIClient class must be registered before MakeClient can create a window of it.
        ASSERT_TRUE(tarvex::user::EnsureMDIClientRegistered());
        RegisterProc("MdiTestFrame", FrameProc);
        RegisterProc("MdiTestChild", ChildProc);
        frame = CreateWindowEx(0, "MdiTestFrame", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                               640, 480, nullptr, nullptr, TestInstance(), nullptr);
        ASSERT_NE(frame, nullptr);
        g_client = MakeClient(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN);
        ASSERT_NE(g_client, nullptr);
        // The client starts at 10 by 10, and the frame's own size messages came before g_client
        // was set. This extra WM_SIZE makes DefFrameProc fit the client to the frame; without it,
        // tests that measure the client would start from the small size.
        SendMessage(frame, WM_SIZE, SIZE_RESTORED, 0);
        // Drops the messages of the set-up so that a test sees just those it causes.
        Log().clear();
    }
    // The windows go first, while g_client still holds the client, because FrameProc keeps passing
    // it on during the destruction messages.
    void TearDown() override {
        DestroyAllWindows();
        g_client = nullptr;
    }

    // The create structure is a local variable. That is enough because CreateWindowEx sends the
    // creation messages before it returns. For a child window the menu argument is the control id,
    // here 1. The frame must already exist, as it is the parent.
    HWND MakeClient(DWORD style) {
        CLIENTCREATESTRUCT ccs{nullptr, kFirstChild};
        return CreateWindowEx(0, "MDIClient", nullptr, style, 0, 0, 10, 10, frame,
                              reinterpret_cast<HMENU>(1), nullptr, &ccs);
    }

    // Creates the child through WM_MDICREATE, so the client chooses the styles, id and default
    // place. The answer is the new window, or null when the client refuses. Passing 0 as the style
    // gives a hidden child, and leaving out the position and size leaves placement to the client.
    HWND NewChild(const char* title, DWORD style = WS_VISIBLE, int x = CW_USEDEFAULT,
                  int y = CW_USEDEFAULT, int cx = CW_USEDEFAULT, int cy = CW_USEDEFAULT,
                  LPARAM param = 0) {
        MDICREATESTRUCT mcs{"MdiTestChild", title, TestInstance(), x, y, cx, cy, style, param};
        return reinterpret_cast<HWND>(
            SendMessage(g_client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    }

    // The message returns the active child and, when given a pointer, also writes whether that
    // child is maximised. With the default null pointer just the window is asked for.
    HWND Active(BOOL* maximized = nullptr) {
        return reinterpret_cast<HWND>(
            SendMessage(g_client, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(maximized)));
    }
};

TEST_F(MdiClientTest, ClientWithoutCreateStructIsRefused) {
    HWND bad = CreateWindowEx(0, "MDIClient", nullptr, WS_CHILD, 0, 0, 10, 10, frame, nullptr,
                              nullptr, nullptr);
    EXPECT_EQ(bad, nullptr);
    MDICREATESTRUCT* none = nullptr;
    EXPECT_EQ(SendMessage(g_client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(none)), 0);
    // Everything but the class name is filled in, so the refusal comes from the null class.
    MDICREATESTRUCT noClass{nullptr, "x", TestInstance(), 0, 0, 10, 10, WS_VISIBLE, 0};
    EXPECT_EQ(SendMessage(g_client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&noClass)), 0);
    // The class is a registered one and the frame is a real window. What makes the call fail is
    // that the frame is not an MDI client.
    EXPECT_EQ(CreateMDIWindow("MdiTestChild", "x", 0, 0, 0, 10, 10, frame, TestInstance(), 0),
              nullptr)
        << "a parent that is not a client";
}

TEST_F(MdiClientTest, FrameSizeFillsTheFramesClientAreaWithTheClient) {
    // The new size reaches FrameProc as WM_SIZE, and DefFrameProc passes it on to the client. The
    // comparison covers the origin too, since the frame's client rectangle starts at 0,0.
    SetWindowPos(frame, nullptr, 0, 0, 500, 300, SWP_NOMOVE | SWP_NOZORDER);
    RECT frameClient = ClientRectOf(frame);
    EXPECT_EQ(WindowRectInParent(g_client), frameClient);
}

TEST_F(MdiClientTest, ChildrenGetMdiStylesIdsAndTheirCreateStruct) {
    // All bits of expectedSet must be on and all bits of expectedClear off. Style bits named in
    // neither are not checked.
    struct Case {
        const char* name;
        DWORD clientStyle;
        DWORD childStyle;
        DWORD expectedSet;
        DWORD expectedClear;
    };
    // WS_CAPTION is made of WS_BORDER and WS_DLGFRAME, so WS_CAPTION & ~WS_BORDER leaves
    // WS_DLGFRAME alone. The second row thus accepts the border the caller asked for and still
    // proves that no caption was added.
    const Case cases[] = {
        {"overlapped look added", 0, WS_VISIBLE,
         WS_CHILD | WS_CLIPSIBLINGS | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU, WS_POPUP},
        {"all child styles kept", MDIS_ALLCHILDSTYLES, WS_VISIBLE | WS_BORDER,
         WS_CHILD | WS_CLIPSIBLINGS | WS_BORDER, WS_CAPTION & ~WS_BORDER},
        {"popup bit dropped", MDIS_ALLCHILDSTYLES, WS_VISIBLE | WS_POPUP, WS_CHILD, WS_POPUP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // MDIS_ALLCHILDSTYLES belongs to the client and is given when it is created, so each case
        // needs a new client. It also restarts the numbering, which is why the child has the id
        // kFirstChild in every case.
        DestroyWindow(g_client);
        g_client = MakeClient(WS_CHILD | WS_VISIBLE | c.clientStyle);
        ASSERT_NE(g_client, nullptr);
        HWND child = NewChild("one", c.childStyle, 5, 6, 100, 80);
        ASSERT_NE(child, nullptr);
        DWORD style = static_cast<DWORD>(GetWindowLongPtr(child, GWL_STYLE));
        EXPECT_EQ(style & c.expectedSet, c.expectedSet);
        EXPECT_EQ(style & c.expectedClear, 0u);
        // The caller never passes this extended style; the client adds it.
        EXPECT_TRUE(GetWindowLongPtr(child, GWL_EXSTYLE) & WS_EX_MDICHILD);
        EXPECT_EQ(GetParent(child), g_client);
        EXPECT_EQ(GetDlgCtrlID(child), static_cast<int>(kFirstChild));
        EXPECT_EQ(WindowRectInParent(child), (RECT{5, 6, 105, 86}));
    }
}

// Carries the value from the window procedure back to the test body.
LPARAM g_createValue = 0;

// For an MDI child, lpCreateParams points to the MDICREATESTRUCT and not to the caller's value, so
// the value is one step further, in lParam. It has to be read during WM_CREATE. The message still
// goes to DefMDIChildProc so that creation carries on as usual.
LRESULT CaptureProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_CREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lp);
        g_createValue = static_cast<MDICREATESTRUCT*>(cs->lpCreateParams)->lParam;
    }
    return DefMDIChildProc(hwnd, msg, wp, lp);
}

TEST_F(MdiClientTest, CreateStructReachesTheChildWithTheCallersValue) {
    RegisterProc("MdiCaptureChild", &CaptureProc);
    // Reset first, so that a value left from before cannot satisfy the check below.
    g_createValue = 0;
    MDICREATESTRUCT mcs{"MdiCaptureChild", "c", TestInstance(), 0, 0, 50, 50, WS_VISIBLE, 0x7788};
    HWND child = reinterpret_cast<HWND>(
        SendMessage(g_client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(g_createValue, 0x7788);
    EXPECT_EQ(Active(), child);
}

TEST_F(MdiClientTest, DefaultPlacementCascadesAndTakesThreeQuartersOfTheClient) {
    RECT area = ClientRectOf(g_client);
    // One cascade step is the height of a caption plus a frame edge, used both across and down.
    int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    HWND a = NewChild("a");
    HWND b = NewChild("b");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The division drops fractions: a client of 601 by 400 gives children of 450 by 300.
    int cx = area.right * 3 / 4, cy = area.bottom * 3 / 4;
    EXPECT_EQ(WindowRectInParent(a), (RECT{0, 0, cx, cy}));
    EXPECT_EQ(WindowRectInParent(b), (RECT{step, step, step + cx, step + cy}));
}

TEST_F(MdiClientTest, ActivationDeactivatesTheOldChildFirst) {
    HWND a = NewChild("a");
    EXPECT_EQ(Active(), a);
    // The messages from creating and activating a are not part of the expected order.
    Log().clear();
    HWND b = NewChild("b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Active(), b);
    std::vector<std::pair<HWND, UINT>> seen;
    for (const Entry& e : Log()) {
        if (e.msg == WM_MDIACTIVATE || e.msg == WM_NCACTIVATE) {
            seen.emplace_back(e.hwnd, e.msg);
            // Both children get the same pair of handles: wparam is the child losing activation,
            // lparam the one gaining it.
            if (e.msg == WM_MDIACTIVATE) {
                EXPECT_EQ(reinterpret_cast<HWND>(e.wparam), a);
                EXPECT_EQ(reinterpret_cast<HWND>(e.lparam), b);
            } else {
                // The flag is 1 for the child being activated and 0 for the other, so b must get 1
                // and a must get 0.
                EXPECT_EQ(e.wparam, static_cast<WPARAM>(e.hwnd == b));
            }
        }
    }
    // The old child hears both messages before the new one hears either, and for each child the
    // caption change comes before WM_MDIACTIVATE.
    std::vector<std::pair<HWND, UINT>> expected = {
        {a, WM_NCACTIVATE}, {a, WM_MDIACTIVATE}, {b, WM_NCACTIVATE}, {b, WM_MDIACTIVATE}};
    EXPECT_EQ(seen, expected);

    // Activating the active child again sends nothing; a window that is not a child is refused.
    Log().clear();
    SendMessage(g_client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(b), 0);
    SendMessage(g_client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(frame), 0);
    EXPECT_TRUE(Messages(nullptr, {WM_MDIACTIVATE}).empty());
    EXPECT_EQ(Active(), b);

    SendMessage(g_client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(a), 0);
    EXPECT_EQ(Active(), a);
    // GW_CHILD answers the first child in z-order, which is the topmost one.
    EXPECT_EQ(GetWindow(g_client, GW_CHILD), a) << "the active child comes to the top";
}

TEST_F(MdiClientTest, HiddenChildIsNotActivatedUntilAsked) {
    HWND a = NewChild("a");
    // Style 0 leaves out WS_VISIBLE. The child is created all the same, but a stays active.
    HWND hidden = NewChild("h", 0);
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(IsWindowVisible(hidden));
    EXPECT_EQ(Active(), a);
}

TEST_F(MdiClientTest, MaximisedChildCoversTheClientAndTheStateMovesWithActivation) {
    // Fixed places are used so that the restored rectangles can be worked out: b at 30,30 with
    // size 200 by 150 must return to {30, 30, 230, 180}.
    HWND a = NewChild("a", WS_VISIBLE, 10, 10, 200, 150);
    HWND b = NewChild("b", WS_VISIBLE, 30, 30, 200, 150);
    SendMessage(g_client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(b), 0);
    BOOL maximized = FALSE;
    EXPECT_EQ(Active(&maximized), b);
    EXPECT_TRUE(maximized);
    EXPECT_TRUE(IsZoomed(b));
    // The client area of the child is the client's whole client area; its frame lies outside.
    RECT clientArea = ClientRectOf(g_client);
    RECT childClient{};
    GetClientRect(b, &childClient);
    MapWindowPoints(b, g_client, reinterpret_cast<POINT*>(&childClient), 2);
    EXPECT_EQ(childClient, clientArea);

    // Activating the other child restores b and maximises a.
    SendMessage(g_client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(a), 0);
    EXPECT_TRUE(IsZoomed(a));
    EXPECT_FALSE(IsZoomed(b));
    EXPECT_EQ(WindowRectInParent(b), (RECT{30, 30, 230, 180}));

    // A new child arrives maximised while the active one is.
    HWND c = NewChild("c", WS_VISIBLE, 50, 50, 150, 100);
    // The place given to c is kept as its normal rectangle even though it arrives maximised; the
    // restore below brings it back as {50, 50, 200, 150}.
    EXPECT_TRUE(IsZoomed(c));
    EXPECT_FALSE(IsZoomed(a));

    // Restoring gives the normal place back and ends the maximised state.
    SendMessage(g_client, WM_MDIRESTORE, reinterpret_cast<WPARAM>(c), 0);
    EXPECT_FALSE(IsZoomed(c));
    EXPECT_EQ(WindowRectInParent(c), (RECT{50, 50, 200, 150}));
    // The variable still holds TRUE from the first query, so the FALSE checked next must have been
    // written by this call.
    EXPECT_EQ(Active(&maximized), c);
    EXPECT_FALSE(maximized);
}

TEST_F(MdiClientTest, MaximisedChildFollowsTheClientsSize) {
    HWND a = NewChild("a", WS_VISIBLE | WS_MAXIMIZE);
    ASSERT_TRUE(IsZoomed(a));
    // The size travels from the frame to the client and from there to the maximised child.
    SetWindowPos(frame, nullptr, 0, 0, 420, 330, SWP_NOMOVE | SWP_NOZORDER);
    RECT childClient{};
    GetClientRect(a, &childClient);
    RECT area = ClientRectOf(g_client);
    EXPECT_EQ(childClient.right, area.right);
    EXPECT_EQ(childClient.bottom, area.bottom);
}

TEST_F(MdiClientTest, DestroyingActivatesTheNextChildAndRenumbers) {
    HWND a = NewChild("a");
    HWND b = NewChild("b");
    HWND c = NewChild("c");
    // Ids follow the order of creation: a has 100, b 101 and c 102.
    EXPECT_EQ(GetDlgCtrlID(c), static_cast<int>(kFirstChild + 2));
    // Maximised first, so the destruction below can show that the state passes to b.
    SendMessage(g_client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(c), 0);

    SendMessage(g_client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(c), 0);
    EXPECT_FALSE(IsWindow(c));
    BOOL maximized = FALSE;
    EXPECT_EQ(Active(&maximized), b) << "the next child in z-order";
    EXPECT_TRUE(maximized) << "the maximised state carries over";

    // Destroyed directly instead of through the client: still forgotten, ids close the gap.
    DestroyWindow(a);
    // With a gone, b moves from id 101 to 100.
    EXPECT_EQ(GetDlgCtrlID(b), static_cast<int>(kFirstChild));
    EXPECT_EQ(Active(), b);

    // Closing a child through its default procedure destroys it.
    SendMessage(b, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(b));
    // With no children left, the client answers null for the active child.
    EXPECT_EQ(Active(), nullptr);

    // A window that is not a child is not destroyed.
    HWND other = CreateWindowEx(0, "MdiTestChild", "x", WS_CHILD, 0, 0, 5, 5, frame, nullptr,
                                TestInstance(), nullptr);
    // The window has the same class as the real children, but its parent is the frame, so the
    // client must leave it alone.
    SendMessage(g_client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(other), 0);
    EXPECT_TRUE(IsWindow(other));
}

TEST_F(MdiClientTest, NextAndPreviousCycleThroughTheChildren) {
    HWND a = NewChild("a");
    HWND b = NewChild("b");
    HWND c = NewChild("c");
    ASSERT_EQ(Active(), c);  // z-order c, b, a
    std::vector<HWND> order;
    for (int i = 0; i < 4; ++i) {
        SendMessage(g_client, WM_MDINEXT, 0, 0);
        order.push_back(Active());
    }
    // The child being left goes to the bottom: c, b, a becomes b, a, c, then a, c, b, then c, b,
    // a. If it moved just behind the new top child, the second step would return to c and a would
    // never be reached.
    EXPECT_EQ(order, (std::vector<HWND>{b, a, c, b}));
    // A non-zero lParam asks for the previous child. The z-order is now b, a, c, so that is c.
    SendMessage(g_client, WM_MDINEXT, 0, 1);
    EXPECT_EQ(Active(), c) << "previous: the bottom child";
    // SC_NEXTWINDOW from a child's system menu does the same as WM_MDINEXT.
    SendMessage(c, WM_SYSCOMMAND, SC_NEXTWINDOW, 0);
    EXPECT_NE(Active(), c);
}

TEST_F(MdiClientTest, WindowMenuCommandsActivateThroughTheFrame) {
    HWND a = NewChild("a");
    NewChild("b");
    // A menu command carries the child's id with lParam 0; DefFrameProc turns kFirstChild into
    // activation of the first child.
    SendMessage(frame, WM_COMMAND, kFirstChild, 0);
    EXPECT_EQ(Active(), a);
    // An id beyond the children and an id from a control change nothing.
    SendMessage(frame, WM_COMMAND, kFirstChild + 5, 0);
    // The id belongs to b, but the non-zero lParam marks the message as coming from a control. If
    // just the id were looked at, b would become active.
    SendMessage(frame, WM_COMMAND, kFirstChild + 1, reinterpret_cast<LPARAM>(a));
    EXPECT_EQ(Active(), a);
}

TEST_F(MdiClientTest, TileAndCascadeArrangeTheVisibleChildren) {
    SetWindowPos(frame, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    RECT area = ClientRectOf(g_client);
    int w = area.right, h = area.bottom;
    EXPECT_FALSE(SendMessage(g_client, WM_MDITILE, MDITILE_VERTICAL, 0)) << "nothing to arrange";
    HWND a = NewChild("a");
    HWND b = NewChild("b");
    // A small place of its own, {1, 2, 4, 6}, makes any move or resize of the hidden child
    // visible.
    HWND hidden = NewChild("h", 0, 1, 2, 3, 4);
    struct Case {
        const char* name;
        UINT message;
        UINT flags;
        RECT top;     // b, the top child
        RECT second;  // a
    };
    int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    // A cascaded child is one step smaller than the client but at least half of it. With a step of
    // 30 and a width of 600 it is 570 wide, so the second child, placed at 30, ends exactly at the
    // edge.
    int ccx = std::max(w - step, w / 2), ccy = std::max(h - step, h / 2);
    const Case cases[] = {
        {"vertical tile: side by side",
         WM_MDITILE,
         MDITILE_VERTICAL,
         {0, 0, w / 2, h},
         {w / 2, 0, w, h}},
        {"horizontal tile: stacked",
         WM_MDITILE,
         MDITILE_HORIZONTAL,
         {0, 0, w, h / 2},
         {0, h / 2, w, h}},
        {"cascade: top child last",
         WM_MDICASCADE,
         0,
         {step, step, step + ccx, step + ccy},
         {0, 0, ccx, ccy}},
    };
    // The cases run one after another on the same children, so each arrangement has to replace the
    // one before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(SendMessage(g_client, c.message, c.flags, 0));
        EXPECT_EQ(WindowRectInParent(b), c.top);
        EXPECT_EQ(WindowRectInParent(a), c.second);
        EXPECT_EQ(WindowRectInParent(hidden), (RECT{1, 2, 4, 6})) << "hidden children stay";
    }
    // A maximised child is restored before tiling.
    SendMessage(g_client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(b), 0);
    EXPECT_TRUE(SendMessage(g_client, WM_MDITILE, MDITILE_VERTICAL, 0));
    EXPECT_FALSE(IsZoomed(b));
}

TEST_F(MdiClientTest, TileGridLeavesNoGapForOddCounts) {
    NewChild("a");
    NewChild("b");
    NewChild("c");
    ASSERT_TRUE(SendMessage(g_client, WM_MDITILE, MDITILE_VERTICAL, 0));
    RECT area = ClientRectOf(g_client);
    // Two columns: the first holds two children, the last column one child of full height.
    long covered = 0;
    for (HWND h = GetWindow(g_client, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        RECT r = WindowRectInParent(h);
        covered += static_cast<long>(r.right - r.left) * (r.bottom - r.top);
    }
    // In a client of 600 by 400 the first column holds two children of 300 by 200 and the second
    // one of 300 by 400: 60000 + 60000 + 120000 = 240000, the whole area.
    EXPECT_EQ(covered, static_cast<long>(area.right) * area.bottom);
}

TEST_F(MdiClientTest, ClickIntoTheInactiveFrameActivatesTheChildUnderTheMouse) {
    // a spans 0 to 200 and b 300 to 500, so the centre of a belongs to a alone. The other window
    // starts at 700,500, outside the 640 by 480 frame, and does not cover it.
    HWND a = NewChild("a", WS_VISIBLE, 0, 0, 200, 200);
    HWND b = NewChild("b", WS_VISIBLE, 300, 0, 200, 200);
    HWND other = CreateWindowEx(0, "MdiTestChild", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 700,
                                500, 200, 150, nullptr, nullptr, TestInstance(), nullptr);
    Pump();
    // Checks the starting point: another top-level window is active, while b is still the client's
    // active child. The single click then has to change both.
    ASSERT_EQ(GetActiveWindow(), other);
    ASSERT_EQ(Active(), b);
    RECT r{};
    GetWindowRect(a, &r);
    Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    Pump();
    EXPECT_EQ(GetActiveWindow(), frame);
    EXPECT_EQ(Active(), a);
    EXPECT_EQ(GetFocus(), a) << "the frame's focus goes through the client to the active child";
}

}  // namespace
