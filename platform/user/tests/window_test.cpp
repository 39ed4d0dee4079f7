// Windows and classes: message order of creation, showing, sizing and destruction; classes per
// module; longs and subclassing; relations, coordinates, properties.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <thread>

#include "test_windows.h"
#include "testing/window_clock.h"

using namespace usertest;

namespace {

// Checks how windows behave from creation to destruction, mostly by comparing the order of
// recorded messages with the expected one. The fixture clears the shared log and handlers and
// registers a class whose procedure records everything. A typical test creates its windows, clears
// the log, acts once, and then filters the log down to the messages it cares about, with this list
// doing so for creation. Other tests read rectangles, z-order, focus or return values directly,
// and three start a second thread or stop the clock to test ownership and time.
const std::vector<UINT> kLifeMessages = {
    WM_GETMINMAXINFO, WM_NCCREATE,   WM_NCCALCSIZE,        WM_CREATE,           WM_SIZE,
    WM_MOVE,          WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_ACTIVATEAPP,
    WM_NCACTIVATE,    WM_ACTIVATE,   WM_SETFOCUS,          WM_KILLFOCUS,        WM_PARENTNOTIFY,
    WM_DESTROY,       WM_NCDESTROY};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log().clear();
        Handlers().clear();
        // A default handler applies to windows of any test, so one left behind, such as the one
        // that fails WM_CREATE, would break the creation of later windows.
        DefaultHandler() = nullptr;
        RegisterTestClass("TestWindow");
    }
    void TearDown() override { DestroyAllWindows(); }
};

// One way of creating a window; `child` decides whether it gets a parent, and `expected` is the
// exact filtered sequence.
struct CreateCase {
    const char* name;
    DWORD style;
    bool child;
    std::vector<UINT> expected;
};

TEST_F(WindowTest, CreationSendsMessagesInPlatformOrder) {
    // The overlapped windows are asked for their size limits first; the children are not.
    // WS_VISIBLE adds the showing messages after those of creation, and for a top-level window the
    // activation falls between WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED.
    const CreateCase cases[] = {
        {"hidden overlapped",
         WS_OVERLAPPEDWINDOW,
         false,
         {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}},
        {"visible overlapped",
         WS_OVERLAPPEDWINDOW | WS_VISIBLE,
         false,
         {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW,
          WM_WINDOWPOSCHANGING, WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS,
          WM_WINDOWPOSCHANGED}},
        {"hidden child", WS_CHILD, true, {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}},
        {"visible child",
         WS_CHILD | WS_VISIBLE,
         true,
         {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW,
          WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND parent = nullptr;
        if (c.child)
            parent = CreateWindowEx(0, "TestWindow", "parent", WS_POPUP, 0, 0, 200, 200, nullptr,
                                    nullptr, TestInstance(), nullptr);
        // Drops the messages of the parent's own creation, so what it logs from here on is caused
        // by the child.
        Log().clear();
        HWND w = CreateWindowEx(0, "TestWindow", "w", c.style, 10, 10, 150, 100, parent, nullptr,
                                TestInstance(), nullptr);
        ASSERT_NE(w, nullptr);
        // The comparison is exact: a missing, repeated or misplaced message fails, while messages
        // outside the list are ignored.
        EXPECT_EQ(Messages(w, kLifeMessages), c.expected);
        if (c.child) {
            // Exactly one notification, for the creation; the child is still alive, so none for
            // its destruction can be in the log yet.
            EXPECT_EQ(Messages(parent, {WM_PARENTNOTIFY}), std::vector<UINT>{WM_PARENTNOTIFY});
        }
        // Destroying the parent takes the child with it, so one call cleans up either case.
        DestroyWindow(parent ? parent : w);
    }
}

TEST_F(WindowTest, CreateFailsWhenCreateReturnsMinusOneAndWindowIsGone) {
    // The handle is not known until CreateWindowEx returns, which is too late for a per-window
    // handler, so the default one is used.
    DefaultHandler() = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT& r) {
        // Other messages go on to DefWindowProc. WM_NCCREATE in particular needs its answer, or
        // creation would stop before WM_CREATE.
        if (msg != WM_CREATE) return false;
        r = -1;
        return true;
    };
    HWND w = CreateWindowEx(0, "TestWindow", "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                            TestInstance(), nullptr);
    EXPECT_EQ(w, nullptr);
    EXPECT_EQ(Messages(nullptr, {WM_CREATE, WM_DESTROY, WM_NCDESTROY}),
              (std::vector<UINT>{WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
    // The caller got no handle back, so it is taken from the first message logged.
    HWND created = Log().front().hwnd;
    EXPECT_FALSE(IsWindow(created));
}

TEST_F(WindowTest, DestroyGoesParentFirstAndNcDestroyLast) {
    HWND top = CreateWindowEx(0, "TestWindow", "top", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200,
                              nullptr, nullptr, TestInstance(), nullptr);
    HWND child = CreateWindowEx(0, "TestWindow", "child", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top,
                                nullptr, TestInstance(), nullptr);
    HWND grand = CreateWindowEx(0, "TestWindow", "grand", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20,
                                child, nullptr, TestInstance(), nullptr);
    // For a popup the parent argument names an owner: the window is not a child of `top`, yet it
    // is destroyed along with it.
    HWND owned = CreateWindowEx(0, "TestWindow", "owned", WS_POPUP, 0, 0, 20, 20, top, nullptr,
                                TestInstance(), nullptr);
    Log().clear();
    ASSERT_TRUE(DestroyWindow(top));
    std::vector<std::pair<HWND, UINT>> seq;
    for (auto& e : Log())
        if (e.msg == WM_DESTROY || e.msg == WM_NCDESTROY) seq.push_back({e.hwnd, e.msg});
    // WM_DESTROY runs down the tree and WM_NCDESTROY comes back up, so a parent handling
    // WM_DESTROY still finds its children alive, and is itself the last to be finished.
    std::vector<std::pair<HWND, UINT>> expected = {
        {owned, WM_DESTROY},   {owned, WM_NCDESTROY},  // owned windows go first
        {top, WM_DESTROY},     {child, WM_DESTROY},   {grand, WM_DESTROY},
        {grand, WM_NCDESTROY}, {child, WM_NCDESTROY}, {top, WM_NCDESTROY}};
    EXPECT_EQ(seq, expected);
    for (HWND h : {top, child, grand, owned}) EXPECT_FALSE(IsWindow(h));
}

TEST_F(WindowTest, PlacementChangesSendTheirMessages) {
    HWND top = CreateWindowEx(0, "TestWindow", "top", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300,
                              nullptr, nullptr, TestInstance(), nullptr);
    HWND w = CreateWindowEx(0, "TestWindow", "w", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, top,
                            nullptr, TestInstance(), nullptr);
    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<UINT> expected;
    };
    const std::vector<UINT> watch = {
        WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE};
    // The cases run in order on the same window and build on each other: "size only" keeps the
    // position (20, 20) set by "move only", and "hide again" is silent because the window is
    // already hidden. WM_NCCALCSIZE appears just where the size changes or a new frame is
    // requested.
    const Case cases[] = {
        {"move only",
         [&] { MoveWindow(w, 20, 20, 100, 100, TRUE); },
         {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE}},
        {"size only",
         [&] { MoveWindow(w, 20, 20, 120, 90, TRUE); },
         {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_SIZE}},
        {"move and size",
         [&] { MoveWindow(w, 5, 5, 60, 60, TRUE); },
         {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}},
        {"hide",
         [&] { ShowWindow(w, SW_HIDE); },
         {WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}},
        {"hide again", [&] { ShowWindow(w, SW_HIDE); }, {}},
        {"show",
         [&] { ShowWindow(w, SW_SHOW); },
         {WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}},
        {"frame changed",
         [&] {
             // The zeros are ignored because of the flags. SWP_FRAMECHANGED alone asks for the
             // frame to be calculated again, without a WM_SIZE or WM_MOVE.
             SetWindowPos(w, nullptr, 0, 0, 0, 0,
                          SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
         },
         {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log().clear();
        c.act();
        EXPECT_EQ(Messages(w, watch), c.expected);
    }
    RECT r;
    GetWindowRect(w, &r);
    // The last real placement was (5, 5) at 60 x 60, and hiding, showing and the frame change must
    // have left it alone. The parent is a frameless popup at the screen's origin, so client and
    // screen coordinates agree.
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.right - r.left, 60);
}

TEST_F(WindowTest, WindowPosChangingMayAdjustThePlacement) {
    HWND w = CreateWindowEx(0, "TestWindow", "w", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                            TestInstance(), nullptr);
    Handlers()[w] = [](HWND, UINT msg, WPARAM, LPARAM lp, LRESULT&) {
        // lp points at the very record that is about to be applied, so a change made here takes
        // effect. The handler still returns false to leave the default handling in place.
        if (msg == WM_WINDOWPOSCHANGING) reinterpret_cast<WINDOWPOS*>(lp)->cx = 77;
        return false;
    };
    SetWindowPos(w, nullptr, 0, 0, 200, 50, SWP_NOMOVE | SWP_NOZORDER);
    RECT r;
    GetWindowRect(w, &r);
    // 200 was asked for and the handler made it 77; the height of 50 passes through untouched.
    EXPECT_EQ(r.right - r.left, 77);
    EXPECT_EQ(r.bottom - r.top, 50);
}

TEST_F(WindowTest, DeferredPlacementsApplyTogether) {
    HWND top = CreateWindowEx(0, "TestWindow", "top", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr,
                              TestInstance(), nullptr);
    HWND a = CreateWindowEx(0, "TestWindow", "a", WS_CHILD, 0, 0, 10, 10, top, nullptr,
                            TestInstance(), nullptr);
    HWND b = CreateWindowEx(0, "TestWindow", "b", WS_CHILD, 0, 0, 10, 10, top, nullptr,
                            TestInstance(), nullptr);
    HDWP d = BeginDeferWindowPos(2);
    // The handle is taken anew from each call, since it may change as the list grows.
    d = DeferWindowPos(d, a, nullptr, 1, 2, 30, 40, SWP_NOZORDER);
    d = DeferWindowPos(d, b, nullptr, 5, 6, 70, 80, SWP_NOZORDER);
    RECT r;
    GetWindowRect(a, &r);
    EXPECT_EQ(r.left, 0);  // nothing moves before the end
    ASSERT_TRUE(EndDeferWindowPos(d));
    GetWindowRect(a, &r);
    // The calls give a size and the rectangle gives edges: 1 + 30 = 31 and 2 + 40 = 42. The parent
    // stands frameless at (0, 0), so its client coordinates are screen coordinates.
    EXPECT_EQ(r, (RECT{1, 2, 31, 42}));
    GetWindowRect(b, &r);
    EXPECT_EQ(r, (RECT{5, 6, 75, 86}));
    EXPECT_FALSE(EndDeferWindowPos(d));  // a used handle is refused
}

TEST_F(WindowTest, ClassesArePerModuleAndReRegisteringNeedsTheSameProcedure) {
    WNDCLASS wc{};
    wc.lpfnWndProc = RecordingProc;
    // No module is loaded at this address; the value just has to differ from the second one below
    // to keep the two sets of classes apart.
    wc.hInstance = reinterpret_cast<HINSTANCE>(0x1000);
    wc.lpszClassName = "ClassDSButton";
    ATOM a1 = RegisterClass(&wc);
    ASSERT_NE(a1, 0);
    EXPECT_EQ(RegisterClass(&wc), a1);  // the same module and procedure: fine
    WNDCLASS other = wc;
    other.lpfnWndProc = DefWindowProc;
    EXPECT_EQ(RegisterClass(&other), 0);  // the same name with another procedure: refused
    other.hInstance = reinterpret_cast<HINSTANCE>(0x2000);
    ATOM a2 = RegisterClass(&other);  // another module may have its own
    ASSERT_NE(a2, 0);
    EXPECT_NE(a1, a2);
    WNDCLASS got{};
    // Looked up in lower case, so the name matches whatever its case. Getting DefWindowProc back
    // shows that the second module's class was found and not the first one's.
    ASSERT_TRUE(GetClassInfo(reinterpret_cast<HINSTANCE>(0x2000), "classdsbutton", &got));
    EXPECT_EQ(got.lpfnWndProc, DefWindowProc);
    EXPECT_FALSE(RegisterClass(nullptr));
}

// The body shared by both subclass procedures. It adds its tag before calling the next procedure,
// so the string reads in the order in which the procedures ran. Just WM_USER carries a string
// pointer here; the lParam of other messages means something else and must not be touched.
LRESULT Layer(const char* tag, WNDPROC next, HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_USER) {
        auto* s = reinterpret_cast<std::string*>(l);
        s->append(tag);
    }
    return CallWindowProc(next, h, m, w, l);
}
// The procedure each subclass replaced. A window procedure is a plain function with no state of
// its own, so the next link has to be kept here, and it must be set before another message reaches
// the window.
WNDPROC g_prev1, g_prev2;
LRESULT Sub1(HWND h, UINT m, WPARAM w, LPARAM l) { return Layer("1", g_prev1, h, m, w, l); }
LRESULT Sub2(HWND h, UINT m, WPARAM w, LPARAM l) { return Layer("2", g_prev2, h, m, w, l); }

TEST_F(WindowTest, SubclassingChainsRunNewestFirst) {
    HWND w = CreateWindowEx(0, "TestWindow", "w", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                            TestInstance(), nullptr);
    g_prev1 = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Sub1)));
    g_prev2 = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Sub2)));
    // SetWindowLongPtr returns the procedure it replaces, so the first link leads to the class's
    // own procedure and the second to Sub1.
    EXPECT_EQ(g_prev1, RecordingProc);
    EXPECT_EQ(GetWindowLongPtr(w, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(Sub2));
    std::string trail;
    Log().clear();
    SendMessage(w, WM_USER, 0, reinterpret_cast<LPARAM>(&trail));
    // Sub2 was installed last and runs first, then passes the message to Sub1, which gives "2"
    // followed by "1".
    EXPECT_EQ(trail, "21");
    EXPECT_EQ(Messages(w, {WM_USER}).size(), 1u);  // the original procedure ran last
    // Unhooking restores the chain.
    SetWindowLongPtr(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_prev2));
    trail.clear();
    SendMessage(w, WM_USER, 0, reinterpret_cast<LPARAM>(&trail));
    // With Sub2 taken out, the window's procedure is Sub1 again, and its own link to RecordingProc
    // was not disturbed.
    EXPECT_EQ(trail, "1");
}

TEST_F(WindowTest, LongsTextAndProperties) {
    WNDCLASS wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.hInstance = TestInstance();
    wc.lpszClassName = "Extra";
    // Room for two 8-byte values, at offsets 0 and 8, so the offset 8 used below is the last that
    // fits.
    wc.cbWndExtra = 16;
    RegisterClass(&wc);
    HWND w = CreateWindowEx(WS_EX_TOOLWINDOW, "Extra", "Title", WS_POPUP, 0, 0, 10, 10, nullptr,
                            nullptr, TestInstance(), nullptr);
    ASSERT_NE(w, nullptr);
    // Returns the value stored before, which is 0 because the extra bytes start out cleared.
    EXPECT_EQ(SetWindowLongPtr(w, 8, 1234), 0);
    EXPECT_EQ(GetWindowLongPtr(w, 8), 1234);
    EXPECT_EQ(GetWindowLongPtr(w, 64), 0);  // outside the extra bytes: refused, not read
    SetWindowLongPtr(w, GWLP_USERDATA, 99);
    EXPECT_EQ(GetWindowLongPtr(w, GWLP_USERDATA), 99);
    EXPECT_TRUE(GetWindowLongPtr(w, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    char buf[4];
    // The size counts the terminator: four bytes hold three characters and the closing zero, and
    // the count returned leaves the zero out.
    EXPECT_EQ(GetWindowText(w, buf, sizeof buf), 3);
    EXPECT_STREQ(buf, "Tit");  // truncated and terminated
    SetWindowText(w, "Another");
    EXPECT_EQ(GetWindowTextLength(w), 7);
    int value = 5;
    EXPECT_TRUE(SetProp(w, "Key", &value));
    // The property is the pointer itself, not a copy of the integer, so the same address comes
    // back.
    EXPECT_EQ(GetProp(w, "Key"), &value);
    EXPECT_EQ(RemoveProp(w, "Key"), &value);
    EXPECT_EQ(GetProp(w, "Key"), nullptr);
    char cls[32];
    GetClassName(w, cls, sizeof cls);
    EXPECT_STREQ(cls, "Extra");
    // Stale handles fail cleanly.
    DestroyWindow(w);
    // The handle now names no window, and each call must answer with its failure value.
    EXPECT_EQ(GetWindowLongPtr(w, GWL_STYLE), 0);
    EXPECT_FALSE(SetProp(w, "Key", &value));
    EXPECT_EQ(GetWindowText(w, buf, sizeof buf), 0);
}

TEST_F(WindowTest, RelationsZOrderAndCoordinates) {
    HWND top = CreateWindowEx(0, "TestWindow", "top", WS_OVERLAPPED | WS_CAPTION | WS_BORDER, 100,
                              50, 300, 200, nullptr, nullptr, TestInstance(), nullptr);
    // For a child the menu argument carries its identifier, which GetDlgItem and GetDlgCtrlID use
    // below.
    HWND a = CreateWindowEx(0, "TestWindow", "a", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, top,
                            reinterpret_cast<HMENU>(7), TestInstance(), nullptr);
    HWND b = CreateWindowEx(0, "TestWindow", "b", WS_CHILD | WS_VISIBLE, 30, 30, 50, 50, top,
                            reinterpret_cast<HMENU>(8), TestInstance(), nullptr);
    EXPECT_EQ(GetWindow(top, GW_CHILD), a);  // creation order is z-order, first on top
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    EXPECT_EQ(GetDlgItem(top, 8), b);
    EXPECT_EQ(GetDlgCtrlID(a), 7);
    EXPECT_EQ(GetParent(a), top);
    EXPECT_TRUE(IsChild(top, b));
    RECT wr, cr;
    GetWindowRect(top, &wr);
    GetClientRect(top, &cr);
    int caption = GetSystemMetrics(SM_CYCAPTION), frame = GetSystemMetrics(SM_CXDLGFRAME);
    // The window's width less one frame on each side; the height loses the caption as well.
    EXPECT_EQ(cr.right, 300 - 2 * frame);
    EXPECT_EQ(cr.bottom, 200 - 2 * frame - caption);
    RECT adj{0, 0, cr.right, cr.bottom};
    // The way back: from the client size, the same style has to give the outer 300 x 200 again.
    AdjustWindowRectEx(&adj, WS_OVERLAPPED | WS_CAPTION | WS_BORDER, FALSE, 0);
    EXPECT_EQ(adj.right - adj.left, 300);
    EXPECT_EQ(adj.bottom - adj.top, 200);
    POINT p{0, 0};
    ClientToScreen(a, &p);
    // The window's left edge, then its frame, then the child's offset in the client area; going
    // down, the caption comes in too.
    EXPECT_EQ(p.x, 100 + frame + 10);
    EXPECT_EQ(p.y, 50 + frame + caption + 10);
    POINT q{0, 0};
    MapWindowPoints(a, b, &q, 1);
    // Both children lie in the same client area, a at 10 and b at 30, so a's origin is at -20 as
    // seen from b.
    EXPECT_EQ(q.x, 10 - 30);
    // Overlap: a is above b.
    POINT inBoth{40, 40};
    // a covers 10 to 60 and b covers 30 to 80 in both directions, so (40, 40) lies in both and
    // z-order decides.
    EXPECT_EQ(ChildWindowFromPoint(top, inBoth), a);
    SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(ChildWindowFromPoint(top, inBoth), b);
    // The top window was created hidden, and WindowFromPoint passes over hidden windows, although
    // ChildWindowFromPoint above did not need it shown.
    ShowWindow(top, SW_SHOWNA);
    POINT screen = inBoth;
    ClientToScreen(top, &screen);
    EXPECT_EQ(WindowFromPoint(screen), b);
    EnableWindow(b, FALSE);
    EXPECT_EQ(WindowFromPoint(screen),
              a);  // a disabled window lets the point through to the one below
    EXPECT_EQ(ChildWindowFromPointEx(top, inBoth, CWP_SKIPDISABLED), a);
    // Re-parenting keeps the screen position.
    HWND other = CreateWindowEx(0, "TestWindow", "o", WS_POPUP, 0, 0, 400, 400, nullptr, nullptr,
                                TestInstance(), nullptr);
    RECT before;
    GetWindowRect(a, &before);
    // The return value is the former parent.
    EXPECT_EQ(SetParent(a, other), top);
    RECT after;
    GetWindowRect(a, &after);
    // These are screen rectangles. The new parent's client area starts elsewhere, so the child's
    // position within its parent had to change for them to stay equal.
    EXPECT_EQ(before, after);
    EXPECT_EQ(GetParent(a), other);
    // `other` has just become the parent of a, so putting it under a would close a loop.
    EXPECT_EQ(SetParent(other, a), nullptr);  // no cycles
}

TEST_F(WindowTest, ChildIdsKeepAllTheirBitsWhereOnlyTheCommandWordIsCut) {
    HWND top = CreateWindowEx(0, "TestWindow", "top", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr,
                              TestInstance(), nullptr);
    HWND wide = CreateWindowEx(0, "TestWindow", "wide", WS_CHILD, 0, 0, 20, 20, top,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(100000)),
                               TestInstance(), nullptr);
    // 100000 does not fit in 16 bits, so an identifier stored as a WORD would fail here.
    EXPECT_EQ(GetDlgCtrlID(wide), 100000);
    EXPECT_EQ(GetDlgItem(top, 100000), wide);
    EXPECT_EQ(GetDlgItem(top, 100000 & 0xFFFF), nullptr) << "no child has the cut id";
    // A notification carries the id in its low word only.
    const WPARAM command = MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(wide)), 0);
    // The low word of 100000 is 100000 - 65536 = 34464, so a handler that compares it with the
    // full identifier finds no match.
    EXPECT_EQ(LOWORD(command), 34464);
    DestroyWindow(top);
}

TEST_F(WindowTest, EnableWindowSendsEnableAndReportsPreviousState) {
    HWND w = CreateWindowEx(0, "TestWindow", "w", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                            TestInstance(), nullptr);
    Log().clear();
    // The return value tells whether the window was disabled before the call, not whether the call
    // worked: false for the enabled window, true once it is disabled, then false again.
    EXPECT_FALSE(EnableWindow(w, FALSE));
    EXPECT_TRUE(EnableWindow(w, TRUE));
    EXPECT_FALSE(EnableWindow(w, TRUE));  // no change, no message
    std::vector<std::pair<UINT, WPARAM>> seen;
    for (auto& e : Log())
        if (e.msg == WM_ENABLE) seen.push_back({e.msg, e.wparam});
    // wParam holds the new state. Three calls leave two entries, as the last one changed nothing.
    EXPECT_EQ(seen, (std::vector<std::pair<UINT, WPARAM>>{{WM_ENABLE, FALSE}, {WM_ENABLE, TRUE}}));
}

TEST_F(WindowTest, TopMostWindowsStayAbove) {
    HWND normal = CreateWindowEx(0, "TestWindow", "n", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100,
                                 nullptr, nullptr, TestInstance(), nullptr);
    HWND topmost = CreateWindowEx(WS_EX_TOPMOST, "TestWindow", "t", WS_POPUP | WS_VISIBLE, 0, 0,
                                  100, 100, nullptr, nullptr, TestInstance(), nullptr);
    HWND later = CreateWindowEx(0, "TestWindow", "l", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100,
                                nullptr, nullptr, TestInstance(), nullptr);
    // `later` was created after the topmost window, and still comes out below it.
    EXPECT_EQ(WindowFromPoint({50, 50}), topmost);
    // HWND_TOP raises an ordinary window to the top of the ordinary ones, which is still under
    // every topmost window.
    SetWindowPos(later, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(WindowFromPoint({50, 50}), topmost);
    SetWindowPos(topmost, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    SetWindowPos(topmost, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // At the bottom of the order, the formerly topmost window no longer hides `later`, which was
    // the last to be raised.
    EXPECT_EQ(WindowFromPoint({50, 50}), later);
    (void)normal;
}

TEST_F(WindowTest, CallWndProcHookSeesSentMessages) {
    // Static because the hook is a plain function pointer, so its lambda cannot capture locals.
    // That is also why the list is cleared before use: it would keep its contents if the test were
    // repeated in one run.
    static std::vector<UINT> seen;
    seen.clear();
    HWND w = CreateWindowEx(0, "TestWindow", "w", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                            TestInstance(), nullptr);
    static HHOOK hook;
    hook = SetWindowsHookEx(
        WH_CALLWNDPROC,
        [](int code, WPARAM wp, LPARAM lp) -> LRESULT {
            auto* cwp = reinterpret_cast<CWPSTRUCT*>(lp);
            // Leaves out the system's own messages, whose number and order this test does not fix.
            if (cwp->message >= WM_USER) seen.push_back(cwp->message);
            return CallNextHookEx(hook, code, wp, lp);
        },
        nullptr, 0);
    ASSERT_NE(hook, nullptr);
    SendMessage(w, WM_USER + 5, 0, 0);
    PostMessage(w, WM_USER + 6, 0, 0);  // posted messages are not sent: no hook call
    Pump();
    UnhookWindowsHookEx(hook);
    SendMessage(w, WM_USER + 7, 0, 0);
    // Of the three messages, the second was posted and the third was sent after the hook had been
    // removed.
    EXPECT_EQ(seen, std::vector<UINT>{WM_USER + 5});
}

TEST_F(WindowTest, RegisteredMessagesAreStableAndCaseInsensitive) {
    UINT a = RegisterWindowMessage("TarvexPing");
    // Registered messages get numbers from 0xC000 up, clear of the system's messages and of those
    // based on WM_USER and WM_APP.
    EXPECT_GE(a, 0xC000u);
    EXPECT_EQ(RegisterWindowMessage("tarvexping"), a);
    EXPECT_NE(RegisterWindowMessage("Other"), a);
    EXPECT_EQ(RegisterWindowMessage(""), 0u);
}

}  // namespace

namespace {

TEST_F(WindowTest, SystemCommandsMinimiseMaximiseAndRestore) {
    HWND w = CreateWindowEx(0, "TestWindow", "w", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 40, 300,
                            200, nullptr, nullptr, TestInstance(), nullptr);
    RECT normal;
    GetWindowRect(w, &normal);
    Log().clear();
    // No handler is set, so the command reaches DefWindowProc, which carries it out just as it
    // would for a click on the caption button.
    SendMessage(w, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_TRUE(IsZoomed(w));
    RECT r, work;
    GetWindowRect(w, &r);
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    RECT client;
    GetClientRect(w, &client);
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    EXPECT_EQ(origin.x, work.left);  // the frame is outside the work area, the client fills it
    EXPECT_EQ(client.right, work.right - work.left);
    // Messages returns the numbers alone, and here the wParam matters as well, so the log is
    // searched directly.
    bool sawMaximized = false;
    for (auto& e : Log())
        if (e.msg == WM_SIZE && e.wparam == SIZE_MAXIMIZED) sawMaximized = true;
    EXPECT_TRUE(sawMaximized);
    SendMessage(w, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsZoomed(w));
    GetWindowRect(w, &r);
    // Maximising must not overwrite the normal rectangle, or there would be nothing to come back
    // to.
    EXPECT_EQ(r, normal);
    SendMessage(w, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(IsIconic(w));
    // A minimised window gives up activation, even when it was the active one.
    EXPECT_NE(GetActiveWindow(), w);
    WINDOWPLACEMENT wp{};
    GetWindowPlacement(w, &wp);
    EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWMINIMIZED));
    // While minimised, the window still reports the rectangle from before it was maximised, and
    // the restore below returns to it.
    EXPECT_EQ(wp.rcNormalPosition, normal);
    ShowWindow(w, SW_RESTORE);
    GetWindowRect(w, &r);
    EXPECT_EQ(r, normal);
}

TEST_F(WindowTest, ActivationMovesBetweenTopLevelWindowsInOrder) {
    HWND a = CreateWindowEx(0, "TestWindow", "a", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                            nullptr, TestInstance(), nullptr);
    HWND b = CreateWindowEx(0, "TestWindow", "b", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                            TestInstance(), nullptr);
    // The cases start from a being active with the focus, which it got by being created visible; b
    // starts hidden.
    ASSERT_EQ(GetActiveWindow(), a);
    ASSERT_EQ(GetFocus(), a);
    const std::vector<UINT> watch = {WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS};
    struct Case {
        const char* name;
        std::function<void()> act;
        HWND active;
        std::vector<std::pair<HWND, UINT>> expected;
    };
    // Each case starts from where the one before ended. The window losing activation hears of it
    // first, then the one gaining it, and the focus moves after both. Showing a without activation
    // sends none of these messages, and neither does activating a window that is already active.
    const Case cases[] = {
        {"show b",
         [&] { ShowWindow(b, SW_SHOW); },
         b,
         {{a, WM_NCACTIVATE},
          {a, WM_ACTIVATE},
          {b, WM_NCACTIVATE},
          {b, WM_ACTIVATE},
          {a, WM_KILLFOCUS},
          {b, WM_SETFOCUS}}},
        {"show without activation", [&] { ShowWindow(a, SW_SHOWNA); }, b, {}},
        {"hide b",
         [&] { ShowWindow(b, SW_HIDE); },
         a,
         {{b, WM_NCACTIVATE},
          {b, WM_ACTIVATE},
          {a, WM_NCACTIVATE},
          {a, WM_ACTIVATE},
          {b, WM_KILLFOCUS},
          {a, WM_SETFOCUS}}},
        {"activate a again", [&] { SetActiveWindow(a); }, a, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log().clear();
        c.act();
        // Pairs of window and message, because the order across both windows is what counts;
        // filtering one window at a time would lose it.
        std::vector<std::pair<HWND, UINT>> seen;
        for (auto& e : Log())
            for (UINT m : watch)
                if (e.msg == m) seen.push_back({e.hwnd, e.msg});
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(GetActiveWindow(), c.active);
    }
    // WM_ACTIVATE names the other window.
    Log().clear();
    SetActiveWindow(b);
    for (auto& e : Log()) {
        if (e.msg == WM_ACTIVATE && e.hwnd == b) {
            EXPECT_EQ(reinterpret_cast<HWND>(e.lparam), a);
        }
        if (e.msg == WM_ACTIVATE && e.hwnd == a) {
            EXPECT_EQ(reinterpret_cast<HWND>(e.lparam), b);
        }
    }
}

TEST_F(WindowTest, ExceptionsStopAtTheWindowProcedure) {
    HWND w = CreateWindowEx(0, "TestWindow", "w", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                            TestInstance(), nullptr);
    Handlers()[w] = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT&) -> bool {
        if (msg == WM_USER) throw std::runtime_error("handler failed");
        return false;
    };
    // RecordingProc does not catch the exception, so it has to be stopped between the procedure
    // and this call. The sender gets 0 as if the message had gone unhandled, and the window lives
    // on.
    EXPECT_EQ(SendMessage(w, WM_USER, 0, 0), 0);
    EXPECT_TRUE(IsWindow(w));
}

TEST_F(WindowTest, OnlyTheOwningThreadDestroysAWindow) {
    HWND w = CreateWindowEx(0, "TestWindow", "w", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                            TestInstance(), nullptr);
    // Starts as TRUE, so the check below passes just when the other thread's call really returned
    // failure.
    BOOL result = TRUE;
    std::thread t([&] { result = DestroyWindow(w); });
    // The join comes before the result is read, so the two threads do not touch it at once.
    t.join();
    EXPECT_FALSE(result);
    EXPECT_TRUE(IsWindow(w));
    EXPECT_TRUE(DestroyWindow(w));
    // A second destruction finds a handle that is no longer valid, and fails.
    EXPECT_FALSE(DestroyWindow(w));
}

}  // namespace

namespace {

TEST_F(WindowTest, ActivationBringsTheWindowAndItsOwnedWindowsToTheTop) {
    HWND a = CreateWindowEx(0, "TestWindow", "a", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                            nullptr, TestInstance(), nullptr);
    // A popup given a as its parent argument is owned by a, which ties its place in the z-order to
    // a's.
    HWND tool = CreateWindowEx(WS_EX_TOOLWINDOW, "TestWindow", "tool", WS_POPUP | WS_VISIBLE, 0, 0,
                               30, 30, a, nullptr, TestInstance(), nullptr);
    HWND b = CreateWindowEx(0, "TestWindow", "b", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                            nullptr, TestInstance(), nullptr);
    // b was created last and covers both a and its tool window.
    EXPECT_EQ(WindowFromPoint({10, 10}), b);
    SetActiveWindow(a);
    EXPECT_EQ(WindowFromPoint({10, 10}), tool);  // the owned window stays above its owner
    // The tool window is 30 x 30, so this point misses it and shows that a itself has also come
    // above b.
    EXPECT_EQ(WindowFromPoint({50, 50}), a);
}

TEST_F(WindowTest, QuitDuringAModalLoopReachesTheProgramLoop) {
    HWND w = CreateWindowEx(0, "TestWindow", "w", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 200,
                            150, nullptr, nullptr, TestInstance(), nullptr);
    // Posted before the move begins, so the modal loop meets it straight away; without it, that
    // loop would wait for mouse input that no one sends.
    PostQuitMessage(3);
    // The move loop ends on the quit; the quit is not lost.
    SendMessage(w, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, MAKELPARAM(150, 110));
    MSG m;
    // GetMessage returns FALSE for WM_QUIT alone, and wParam then holds the exit code given above.
    EXPECT_EQ(GetMessage(&m, nullptr, 0, 0), FALSE);
    EXPECT_EQ(m.wParam, 3u);
    // The move loop must give back the mouse on this way out too, or later input would still go to
    // the window.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(WindowTest, MessageTimeAndPositionComeFromTheRetrievedMessage) {
    // Puts the time under the test's control, starting at 5000, so the exact value can be checked.
    tarvex_test::WindowClock clock(5000);
    HWND w = CreateWindowEx(0, "TestWindow", "w", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                            nullptr, TestInstance(), nullptr);
    tarvex::user::InputEvent e;
    e.kind = tarvex::user::InputKind::MouseMove;
    e.pt = {30, 40};
    tarvex::user::InjectInput(e);
    // Time passes between the injection and the retrieval, which shows which of the two the
    // message's time follows.
    clock.Advance(25);
    MSG m;
    // The filter takes the mouse move and leaves other waiting messages, such as those from
    // showing the window, in the queue.
    ASSERT_TRUE(PeekMessage(&m, w, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
    // 5000 + 25: the time at which the message was retrieved, not the 5000 at which it was
    // injected.
    EXPECT_EQ(GetMessageTime(), 5025u);
    DWORD pos = GetMessagePos();
    EXPECT_EQ(GET_X_LPARAM(pos), 30);
    EXPECT_EQ(GET_Y_LPARAM(pos), 40);
}

}  // namespace

namespace {

TEST_F(WindowTest, WindowsOfAThreadThatEndsGoWithIt) {
    // Written by the other thread and read after the join, so no lock is needed.
    HWND top = nullptr, child = nullptr;
    HWND mine = CreateWindowEx(0, "TestWindow", "mine", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100,
                               nullptr, nullptr, TestInstance(), nullptr);
    std::thread t([&] {
        top = CreateWindowEx(0, "TestWindow", "t", WS_POPUP | WS_VISIBLE, 200, 0, 100, 100, nullptr,
                             nullptr, TestInstance(), nullptr);
        // A child of another thread's window; no parent notification, which would wait for us.
        child = CreateWindowEx(WS_EX_NOPARENTNOTIFY, "TestWindow", "c", WS_CHILD | WS_VISIBLE, 0, 0,
                               10, 10, mine, nullptr, TestInstance(), nullptr);
        // Leaves a timer running when the thread ends, so the cleanup has a window with a live
        // timer to deal with.
        SetTimer(top, 1, 100, nullptr);
    });
    t.join();
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_TRUE(IsWindow(mine));
    // The child must also be unlinked from its surviving parent, whose list would otherwise hold a
    // dead window.
    EXPECT_EQ(GetWindow(mine, GW_CHILD), nullptr);
    // The point lies in the vanished window, which covered 200 to 300 across, and outside `mine`,
    // which ends at 100.
    EXPECT_EQ(WindowFromPoint({250, 50}), nullptr);
    // Sending to the dead window returns 0 at once; waiting for its thread to answer would hang
    // the test.
    EXPECT_EQ(SendMessage(top, WM_USER, 0, 0), 0);
}

}  // namespace
