// Input routing from scripted raw input: clicks, capture, double clicks by class style, hover and
// leave tracking on the virtual clock, focus and activation, wheel, the move and size loops, and
// the window scroll bars.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "platform/handles.h"
#include "test_windows.h"
#include "testing/window_clock.h"

using namespace usertest;
using tarvex::user::InputKind;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log().clear();
        Handlers().clear();
        DefaultHandler() = nullptr;
        RegisterTestClass("InputWindow");
        RegisterTestClass("InputDbl", CS_DBLCLKS);
        top_ = CreateWindowEx(0, "InputWindow", "top", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200,
                              nullptr, nullptr, TestInstance(), nullptr);
        Mouse(InputKind::MouseMove, 5, 5);  // start outside every window
        Pump();
        Log().clear();
    }
    void TearDown() override { DestroyAllWindows(); }
    HWND Child(const char* cls, int x, int y, int cx, int cy) {
        return CreateWindowEx(0, cls, "c", WS_CHILD | WS_VISIBLE, x, y, cx, cy, top_, nullptr,
                              TestInstance(), nullptr);
    }
    HWND top_ = nullptr;
};

TEST_F(InputTest, DoubleClicksOnlyForClassesThatAskForThem) {
    tarvex_test::WindowClock clock;
    HWND plain = Child("InputWindow", 0, 0, 100, 100);
    HWND dbl = Child("InputDbl", 150, 0, 100, 100);
    struct Case {
        const char* name;
        HWND target;
        int x;
        DWORD gap;
        std::vector<UINT> expected;
    };
    const Case cases[] = {
        {"plain class",
         plain,
         150,
         100,
         {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
        {"double-click class",
         dbl,
         300,
         100,
         {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
        {"too slow", dbl, 300, 600, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clock.Advance(5000);
        Log().clear();
        Click(c.x, 150);
        Pump();
        clock.Advance(c.gap);
        Click(c.x, 150);
        Pump();
        EXPECT_EQ(Messages(c.target, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK}), c.expected);
    }
    // Client coordinates in lParam.
    Log().clear();
    Click(110, 120);
    Pump();
    for (auto& e : Log())
        if (e.msg == WM_LBUTTONUP) {
            EXPECT_EQ(e.hwnd, plain);
            EXPECT_EQ(GET_X_LPARAM(e.lparam), 10);
            EXPECT_EQ(GET_Y_LPARAM(e.lparam), 20);
        }
}

TEST_F(InputTest, CaptureKeepsTheMouseAndReportsItsLoss) {
    HWND a = Child("InputWindow", 0, 0, 100, 100);
    HWND b = Child("InputWindow", 150, 0, 100, 100);
    Handlers()[a] = [](HWND h, UINT msg, WPARAM, LPARAM, LRESULT&) {
        if (msg == WM_LBUTTONDOWN) SetCapture(h);
        if (msg == WM_LBUTTONUP) ReleaseCapture();
        return false;
    };
    Mouse(InputKind::MouseMove, 110, 110);
    Mouse(InputKind::ButtonDown, 110, 110);
    Mouse(InputKind::MouseMove, 300, 110);  // over b, but a has the capture
    Mouse(InputKind::MouseMove, 700, 700);  // outside every window
    Mouse(InputKind::ButtonUp, 700, 700);
    Mouse(InputKind::MouseMove, 300, 110);
    Pump();
    EXPECT_EQ(Messages(a, {WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP, WM_CAPTURECHANGED}),
              (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_MOUSEMOVE,
                                 WM_LBUTTONUP, WM_CAPTURECHANGED}));
    EXPECT_EQ(Messages(b, {WM_MOUSEMOVE}).size(), 1u);  // only after the release
    for (auto& e : Log())
        if (e.hwnd == a && e.msg == WM_LBUTTONUP) {
            EXPECT_EQ(GET_X_LPARAM(e.lparam), 600);  // captured coordinates run outside the client
        }
    EXPECT_EQ(GetCapture(), nullptr);
    // Taking the capture away tells the old owner.
    SetCapture(a);
    Log().clear();
    SetCapture(b);
    ASSERT_EQ(Messages(a, {WM_CAPTURECHANGED}).size(), 1u);
    EXPECT_EQ(reinterpret_cast<HWND>(Log().front().lparam), b);
    ReleaseCapture();
}

TEST_F(InputTest, HoverAndLeaveFollowTheTrackingRequest) {
    tarvex_test::WindowClock clock;
    HWND a = Child("InputWindow", 0, 0, 100, 100);
    HWND b = Child("InputWindow", 150, 0, 100, 100);
    for (DWORD hoverTime : {1u, 400u}) {
        SCOPED_TRACE(hoverTime);
        Mouse(InputKind::MouseMove, 150, 150);
        Pump();
        TRACKMOUSEEVENT t{sizeof t, TME_HOVER | TME_LEAVE, a, hoverTime};
        ASSERT_TRUE(TrackMouseEvent(&t));
        Log().clear();
        clock.Advance(hoverTime - 1);
        Pump();
        EXPECT_TRUE(Messages(a, {WM_MOUSEHOVER}).empty());
        clock.Advance(1);
        Pump();
        EXPECT_EQ(Messages(a, {WM_MOUSEHOVER}).size(), 1u);
        clock.Advance(hoverTime * 3);
        Pump();
        EXPECT_EQ(Messages(a, {WM_MOUSEHOVER}).size(), 1u);  // hover is reported once per request
        Mouse(InputKind::MouseMove, 300, 150);               // into b
        Pump();
        EXPECT_EQ(Messages(a, {WM_MOUSELEAVE}).size(), 1u);
        Mouse(InputKind::MouseMove, 150, 150);
        Mouse(InputKind::MouseMove, 300, 150);
        Pump();
        EXPECT_EQ(Messages(a, {WM_MOUSELEAVE}).size(), 1u);  // no tracking, no more leaves
    }
    // Asking to track a window the mouse is not over answers with a leave at once.
    Log().clear();
    TRACKMOUSEEVENT t{sizeof t, TME_LEAVE, a, HOVER_DEFAULT};
    TrackMouseEvent(&t);
    Pump();
    EXPECT_EQ(Messages(a, {WM_MOUSELEAVE}).size(), 1u);
    (void)b;
}

TEST_F(InputTest, ClickActivatesUnlessTheWindowDeclines) {
    HWND other = CreateWindowEx(0, "InputWindow", "other", WS_POPUP | WS_VISIBLE, 500, 100, 100,
                                100, nullptr, nullptr, TestInstance(), nullptr);
    ASSERT_EQ(GetActiveWindow(), other);
    Log().clear();
    Click(150, 150);
    Pump();
    EXPECT_EQ(GetActiveWindow(), top_);
    EXPECT_EQ(Messages(nullptr, {WM_MOUSEACTIVATE, WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS,
                                 WM_SETFOCUS, WM_LBUTTONDOWN}),
              (std::vector<UINT>{WM_MOUSEACTIVATE, WM_NCACTIVATE, WM_ACTIVATE, WM_NCACTIVATE,
                                 WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS, WM_LBUTTONDOWN}));
    for (auto& e : Log())
        if (e.msg == WM_ACTIVATE && e.hwnd == top_) {
            EXPECT_EQ(LOWORD(e.wparam), WA_CLICKACTIVE);
        }
    for (auto& e : Log())
        if (e.msg == WM_SETFOCUS) {
            EXPECT_EQ(reinterpret_cast<HWND>(e.wparam), other);  // carries the other window
        }
    Handlers()[other] = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT& r) {
        if (msg != WM_MOUSEACTIVATE) return false;
        r = MA_NOACTIVATE;
        return true;
    };
    Log().clear();
    Click(550, 150);
    Pump();
    EXPECT_EQ(GetActiveWindow(), top_);
    EXPECT_EQ(Messages(other, {WM_LBUTTONDOWN}).size(), 1u);
}

// A disabled window takes no mouse input, and neither does anything inside it: while a modal box
// has disabled its owner's top-level window, no click or right-click reaches the controls under
// the box. A disabled child alone passes its clicks to the enabled window it lies in.
TEST_F(InputTest, ADisabledWindowAndEverythingInsideItTakeNoClicks) {
    HWND child = Child("InputWindow", 0, 0, 100, 100);
    HWND grandchild = CreateWindowEx(0, "InputWindow", "g", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50,
                                     child, nullptr, TestInstance(), nullptr);
    struct Case {
        const char* name;
        HWND disabled;
        int button;
        std::vector<UINT> top, child, grandchild;
    };
    const std::vector<UINT> none;
    const Case cases[] = {
        {"nothing disabled", nullptr, 0, none, none, {WM_LBUTTONDOWN, WM_LBUTTONUP}},
        {"top-level disabled, left", top_, 0, none, none, none},
        {"top-level disabled, right", top_, 1, none, none, none},
        {"its parent disabled", child, 1, {WM_LBUTTONDOWN, WM_LBUTTONUP}, none, none},
        {"the control itself disabled", grandchild, 0, none, {WM_LBUTTONDOWN, WM_LBUTTONUP}, none},
    };
    const std::vector<UINT> buttons{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.disabled) EnableWindow(c.disabled, FALSE);
        Log().clear();
        Mouse(InputKind::MouseMove, 130, 130);
        Mouse(InputKind::ButtonDown, 130, 130, c.button);
        Mouse(InputKind::ButtonUp, 130, 130, c.button);
        Pump();
        std::vector<UINT> expectedTop = c.top, expectedChild = c.child,
                          expectedGrand = c.grandchild;
        if (c.button == 1)
            for (auto* v : {&expectedTop, &expectedChild, &expectedGrand})
                for (UINT& m : *v) m = m == WM_LBUTTONDOWN ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        EXPECT_EQ(Messages(top_, buttons), expectedTop);
        EXPECT_EQ(Messages(child, buttons), expectedChild);
        EXPECT_EQ(Messages(grandchild, buttons), expectedGrand);
        if (c.disabled) EnableWindow(c.disabled, TRUE);
    }
}

// Each answer to WM_MOUSEACTIVATE of a window whose top-level window is inactive: whether the
// click activates it and whether the press is delivered (the release always is).
TEST_F(InputTest, MouseActivateAnswersDecideActivationAndDelivery) {
    struct Case {
        const char* name;
        LRESULT answer;
        bool activates, delivered;
    } cases[] = {
        {"activate", MA_ACTIVATE, true, true},
        {"activate and eat", MA_ACTIVATEANDEAT, true, false},
        {"no activate", MA_NOACTIVATE, false, true},
        {"no activate and eat", MA_NOACTIVATEANDEAT, false, false},
    };
    HWND child = Child("InputWindow", 50, 50, 100, 60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND other = CreateWindowEx(0, "InputWindow", "other", WS_POPUP | WS_VISIBLE, 500, 100, 100,
                                    100, nullptr, nullptr, TestInstance(), nullptr);
        ASSERT_EQ(GetActiveWindow(), other);
        // The child answers for its top-level window.
        Handlers()[child] = [&c](HWND, UINT msg, WPARAM, LPARAM, LRESULT& r) {
            if (msg != WM_MOUSEACTIVATE) return false;
            r = c.answer;
            return true;
        };
        Log().clear();
        Click(180, 180);
        Pump();
        EXPECT_EQ(GetActiveWindow() == top_, c.activates);
        EXPECT_EQ(Messages(child, {WM_LBUTTONDOWN}).size(), c.delivered ? 1u : 0u);
        EXPECT_EQ(Messages(child, {WM_LBUTTONUP}).size(), 1u);
        DestroyWindow(other);
    }
}

// A window shown (and so activated) under a mouse that has not moved since takes the first press
// and release over it: nothing waits for a move or eats the first click of a fresh box.
TEST_F(InputTest, TheFirstPressOnAFreshlyShownWindowIsDelivered) {
    Mouse(InputKind::MouseMove, 520, 160);
    Pump();
    HWND box = CreateWindowEx(0, "InputWindow", "box", WS_POPUP | WS_CAPTION, 480, 100, 200, 150,
                              top_, nullptr, TestInstance(), nullptr);
    HWND check = CreateWindowEx(0, "InputWindow", "check", WS_CHILD | WS_VISIBLE, 20, 30, 100, 30,
                                box, nullptr, TestInstance(), nullptr);
    ShowWindow(box, SW_SHOW);
    Pump();
    ASSERT_EQ(GetActiveWindow(), box);
    POINT at{520, 160};
    ScreenToClient(box, &at);
    ASSERT_EQ(ChildWindowFromPoint(box, at), check);
    Log().clear();
    Mouse(InputKind::ButtonDown, 520, 160);
    Mouse(InputKind::ButtonUp, 520, 160);
    Pump();
    EXPECT_EQ(Messages(check, {WM_MOUSEACTIVATE, WM_LBUTTONDOWN, WM_LBUTTONUP}),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

TEST_F(InputTest, WheelGoesToTheFocusWithDeltaAndScreenPosition) {
    HWND a = Child("InputWindow", 0, 0, 100, 100);
    SetFocus(a);
    Log().clear();
    for (auto [kind, delta] :
         {std::pair{InputKind::Wheel, -120}, std::pair{InputKind::HWheel, 240}}) {
        tarvex::user::InputEvent e;
        e.kind = kind;
        e.pt = {250, 250};
        e.delta = delta;
        tarvex::user::InjectInput(e);
    }
    Pump();
    std::vector<std::pair<UINT, int>> seen;
    for (auto& e : Log())
        if (e.hwnd == a && (e.msg == WM_MOUSEWHEEL || e.msg == WM_MOUSEHWHEEL)) {
            seen.push_back({e.msg, GET_WHEEL_DELTA_WPARAM(e.wparam)});
            EXPECT_EQ(GET_X_LPARAM(e.lparam), 250);
        }
    EXPECT_EQ(seen,
              (std::vector<std::pair<UINT, int>>{{WM_MOUSEWHEEL, -120}, {WM_MOUSEHWHEEL, 240}}));
}

TEST_F(InputTest, SetCursorAsksParentsFirstAndUsesTheClassCursor) {
    HWND a = Child("InputWindow", 0, 0, 100, 100);
    Mouse(InputKind::MouseMove, 120, 120);
    Pump();
    EXPECT_EQ(Messages(top_, {WM_SETCURSOR}).size(), 1u);  // asked by the child's default handling
    EXPECT_EQ(tarvex::user::StandardCursorId(GetCursor()), 32512);
    Handlers()[top_] = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT& r) {
        if (msg != WM_SETCURSOR) return false;
        SetCursor(LoadCursor(nullptr, IDC_HAND));
        r = TRUE;
        return true;
    };
    Mouse(InputKind::MouseMove, 121, 120);
    Pump();
    EXPECT_EQ(tarvex::user::StandardCursorId(GetCursor()), 32649);
    (void)a;
}

TEST_F(InputTest, CaptionDragMovesTheWindowThroughTheMoveLoop) {
    HWND framed = CreateWindowEx(0, "InputWindow", "framed", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400,
                                 300, 200, 150, nullptr, nullptr, TestInstance(), nullptr);
    Log().clear();
    // Everything is scripted before the loop runs, as a user's quick drag would be.
    Mouse(InputKind::MouseMove, 450, 310);
    Mouse(InputKind::ButtonDown, 450, 310);
    Mouse(InputKind::MouseMove, 460, 330);
    Mouse(InputKind::MouseMove, 480, 350);
    Mouse(InputKind::ButtonUp, 480, 350);
    Pump();
    RECT r;
    GetWindowRect(framed, &r);
    EXPECT_EQ(r, (RECT{430, 340, 630, 490}));
    EXPECT_EQ(
        Messages(framed, {WM_NCLBUTTONDOWN, WM_SYSCOMMAND, WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}),
        (std::vector<UINT>{WM_NCLBUTTONDOWN, WM_SYSCOMMAND, WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}));
    for (auto& e : Log())
        if (e.msg == WM_SYSCOMMAND) {
            EXPECT_EQ(e.wparam, SC_MOVE | HTCAPTION);
        }
    EXPECT_EQ(GetCapture(), nullptr);

    // The bottom-right corner sizes, within the minimum tracking size.
    Handlers()[framed] = [](HWND, UINT msg, WPARAM, LPARAM lp, LRESULT&) {
        if (msg == WM_GETMINMAXINFO) reinterpret_cast<MINMAXINFO*>(lp)->ptMinTrackSize = {150, 120};
        return false;
    };
    Mouse(InputKind::MouseMove, 628, 488);
    Mouse(InputKind::ButtonDown, 628, 488);
    Mouse(InputKind::MouseMove, 660, 500);
    Mouse(InputKind::ButtonUp, 660, 500);
    Pump();
    GetWindowRect(framed, &r);
    EXPECT_EQ(r, (RECT{430, 340, 662, 502}));
    Mouse(InputKind::MouseMove, 660, 500);
    Mouse(InputKind::ButtonDown, 660, 500);
    Mouse(InputKind::MouseMove, 460, 360);
    Mouse(InputKind::ButtonUp, 460, 360);
    Pump();
    GetWindowRect(framed, &r);
    EXPECT_EQ(r, (RECT{430, 340, 580, 460}));  // clamped to 150 x 120
}

// Every size change asks WM_GETMINMAXINFO with the whole record filled in, the maximised size and
// place included, so a window can tie its tracking limits to them.
TEST_F(InputTest, SizeLimitsAreAskedWithTheMaximisedSizeFilledIn) {
    HWND framed = CreateWindowEx(0, "InputWindow", "framed", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400,
                                 300, 200, 150, nullptr, nullptr, TestInstance(), nullptr);
    RECT work{};
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    const int f = GetSystemMetrics(SM_CXFRAME), caption = GetSystemMetrics(SM_CYCAPTION);
    const POINT wantSize{work.right - work.left + 2 * f, work.bottom - work.top + 2 * f + caption};
    const POINT wantPlace{work.left - f, work.top - f - caption};
    static std::vector<MINMAXINFO> asked;
    asked.clear();
    Handlers()[framed] = [](HWND, UINT msg, WPARAM, LPARAM lp, LRESULT&) {
        if (msg == WM_GETMINMAXINFO) asked.push_back(*reinterpret_cast<MINMAXINFO*>(lp));
        return false;
    };
    SetWindowPos(framed, nullptr, 0, 0, 260, 180, SWP_NOMOVE | SWP_NOZORDER);
    // A drag of the bottom-right corner.
    Mouse(InputKind::MouseMove, 400 + 258, 300 + 178);
    Mouse(InputKind::ButtonDown, 400 + 258, 300 + 178);
    Mouse(InputKind::MouseMove, 400 + 280, 300 + 190);
    Mouse(InputKind::ButtonUp, 400 + 280, 300 + 190);
    Pump();
    ASSERT_GE(asked.size(), 2u);
    for (const MINMAXINFO& mmi : asked) {
        EXPECT_EQ(mmi.ptMaxSize.x, wantSize.x);
        EXPECT_EQ(mmi.ptMaxSize.y, wantSize.y);
        EXPECT_EQ(mmi.ptMaxPosition.x, wantPlace.x);
        EXPECT_EQ(mmi.ptMaxPosition.y, wantPlace.y);
        EXPECT_EQ(mmi.ptMinTrackSize.x, GetSystemMetrics(SM_CXMINTRACK));
    }
    RECT r;
    GetWindowRect(framed, &r);
    EXPECT_EQ(r, (RECT{400, 300, 682, 492}));
}

TEST_F(InputTest, CloseButtonClosesTheWindow) {
    HWND framed = CreateWindowEx(0, "InputWindow", "framed", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400,
                                 300, 200, 150, nullptr, nullptr, TestInstance(), nullptr);
    RECT r;
    GetWindowRect(framed, &r);
    int x = r.right - GetSystemMetrics(SM_CXFRAME) - 8,
        y = r.top + GetSystemMetrics(SM_CYFRAME) + 8;
    EXPECT_EQ(SendMessage(framed, WM_NCHITTEST, 0, MAKELPARAM(x, y)), HTCLOSE);
    Click(x, y);
    Pump();
    EXPECT_FALSE(IsWindow(framed));
    EXPECT_EQ(Messages(framed, {WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}),
              (std::vector<UINT>{WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}));
}

TEST_F(InputTest, ScrollBarPartsSendTheirCodes) {
    tarvex_test::WindowClock clock;  // no auto-repeat however slowly the presses are handled
    HWND sw = CreateWindowEx(0, "InputWindow", "s", WS_POPUP | WS_VISIBLE | WS_VSCROLL, 400, 300,
                             200, 200, nullptr, nullptr, TestInstance(), nullptr);
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 99, 20, 0, 0};
    SetScrollInfo(sw, SB_VERT, &si, TRUE);
    ASSERT_TRUE(GetWindowLongPtr(sw, GWL_STYLE) & WS_VSCROLL);
    RECT cr;
    GetClientRect(sw, &cr);
    EXPECT_EQ(cr.right, 200 - GetSystemMetrics(SM_CXVSCROLL));
    int x = 400 + 200 - 8;
    std::vector<std::pair<int, int>> codes;
    Handlers()[sw] = [&](HWND, UINT msg, WPARAM wp, LPARAM, LRESULT&) {
        if (msg == WM_VSCROLL) codes.push_back({LOWORD(wp), HIWORD(wp)});
        return false;
    };
    Click(x, 300 + 190);  // down arrow
    Pump();
    Click(x, 300 + 150);  // page below the thumb
    Pump();
    EXPECT_EQ(codes,
              (std::vector<std::pair<int, int>>{
                  {SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}, {SB_PAGEDOWN, 0}, {SB_ENDSCROLL, 0}}));
    // Drag the thumb to the bottom: tracking positions, then the final position.
    codes.clear();
    Mouse(InputKind::MouseMove, x, 300 + 25);
    Mouse(InputKind::ButtonDown, x, 300 + 25);
    Mouse(InputKind::MouseMove, x, 300 + 400);
    Mouse(InputKind::ButtonUp, x, 300 + 400);
    Pump();
    ASSERT_EQ(codes.size(), 3u);
    EXPECT_EQ(codes[0], (std::pair<int, int>{SB_THUMBTRACK, 80}));
    EXPECT_EQ(codes[1], (std::pair<int, int>{SB_THUMBPOSITION, 80}));
    EXPECT_EQ(codes[2].first, SB_ENDSCROLL);
    EXPECT_EQ(GetScrollPos(sw, SB_VERT), 0);  // the application moves the position itself
    // Position is clamped to what the page allows; an unneeded bar hides.
    si.fMask = SIF_POS;
    si.nPos = 500;
    SetScrollInfo(sw, SB_VERT, &si, TRUE);
    EXPECT_EQ(GetScrollPos(sw, SB_VERT), 80);
    si.fMask = SIF_PAGE;
    si.nPage = 200;
    SetScrollInfo(sw, SB_VERT, &si, TRUE);
    EXPECT_FALSE(GetWindowLongPtr(sw, GWL_STYLE) & WS_VSCROLL);
    GetClientRect(sw, &cr);
    EXPECT_EQ(cr.right, 200);
}

}  // namespace

namespace {

TEST_F(InputTest, InputForAnotherThreadsWindowIsRoutedToThatThread) {
    HANDLE clicked = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    HANDLE ready = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    static DWORD seenOn;
    static HANDLE clickedEvent;
    clickedEvent = clicked;
    HWND other = nullptr;
    std::thread t([&] {
        WNDCLASS wc{};
        wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            if (m == WM_LBUTTONDOWN) {
                seenOn = GetCurrentThreadId();
                SetEvent(clickedEvent);
            }
            if (m == WM_USER) PostQuitMessage(0);
            return DefWindowProc(h, m, w, l);
        };
        wc.hInstance = reinterpret_cast<HINSTANCE>(0x7100);
        wc.lpszClassName = "OtherThreadWindow";
        RegisterClass(&wc);
        other = CreateWindowEx(0, "OtherThreadWindow", "", WS_POPUP | WS_VISIBLE, 600, 400, 100,
                               100, nullptr, nullptr, wc.hInstance, nullptr);
        SetEvent(ready);
        MSG m;
        while (GetMessage(&m, nullptr, 0, 0) > 0) DispatchMessage(&m);
        DestroyWindow(other);
    });
    ASSERT_EQ(WaitForSingleObject(ready, 10000), 0u);
    DWORD otherThread = GetWindowThreadProcessId(other, nullptr);
    Click(650, 450);  // nobody on this thread reads messages: the other thread routes it
    EXPECT_EQ(WaitForSingleObject(clicked, 10000), 0u);
    EXPECT_EQ(seenOn, otherThread);
    EXPECT_EQ(GetActiveWindow(), other);
    PostMessage(other, WM_USER, 0, 0);
    t.join();
    Pump();  // deliver what the activation change notified to this thread
    CloseHandle(clicked);
    CloseHandle(ready);
}

TEST_F(InputTest, InputKeepsItsOrderWhenAnotherThreadTakesItFirst) {
    // Another thread that reads its own queue takes the press first and asks this thread's
    // window for its hit test. While it waits for the answer this thread reads its queue (as a
    // window procedure that runs a loop would): the release must not overtake the press, or the
    // window sees the button go up before it went down and keeps a capture taken on the press.
    HANDLE ready = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    HWND other = nullptr;
    std::atomic<bool> ended{false};
    std::thread t([&] {
        WNDCLASS wc{};
        wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            if (m == WM_USER) PostQuitMessage(0);
            return DefWindowProc(h, m, w, l);
        };
        wc.hInstance = reinterpret_cast<HINSTANCE>(0x7200);
        wc.lpszClassName = "InputTakerWindow";
        RegisterClass(&wc);
        other = CreateWindowEx(0, "InputTakerWindow", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               wc.hInstance, nullptr);
        SetEvent(ready);
        MSG m;
        while (GetMessage(&m, nullptr, 0, 0) > 0) DispatchMessage(&m);
        DestroyWindow(other);
        ended = true;
    });
    // This thread answers what the other one asks until `done` holds (bounded).
    const auto serve = [](const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < until) {
            Pump();
            std::this_thread::yield();
        }
    };
    ASSERT_EQ(WaitForSingleObject(ready, 10000), 0u);
    bool pumped = false;
    Handlers()[top_] = [&](HWND h, UINT msg, WPARAM, LPARAM, LRESULT& result) {
        if (msg == WM_LBUTTONDOWN) SetCapture(h);
        if (msg == WM_LBUTTONUP && GetCapture() == h) ReleaseCapture();
        if (msg != WM_NCHITTEST || pumped || !InSendMessage()) return false;
        pumped = true;
        MSG m;
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
        result = HTCLIENT;
        return true;
    };
    Mouse(InputKind::ButtonDown, 150, 150);
    Mouse(InputKind::ButtonUp, 150, 150);
    // This thread reads nothing until the other thread's hit test is waiting for it.
    constexpr DWORD kSentWaiting = 0x0040;  // QS_SENDMESSAGE
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!(GetQueueStatus(kSentWaiting) & kSentWaiting) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_TRUE(GetQueueStatus(kSentWaiting) & kSentWaiting) << "the other thread took nothing";
    // The other thread may take the release too: it asks this thread for its hit test.
    serve([&] { return !Messages(top_, {WM_LBUTTONUP}).empty(); });
    EXPECT_TRUE(pumped);
    EXPECT_EQ(Messages(top_, {WM_LBUTTONDOWN, WM_LBUTTONUP}),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_EQ(GetCapture(), nullptr) << "the capture taken on the press is given back";
    PostMessage(other, WM_USER, 0, 0);
    serve([&] { return ended.load(); });
    t.join();
    Pump();
    CloseHandle(ready);
}

TEST_F(InputTest, LosingTheInputToAnotherProgramDeactivatesTheProcess) {
    HWND second = CreateWindowEx(0, "InputWindow", "second", WS_POPUP, 500, 100, 100, 100, nullptr,
                                 nullptr, TestInstance(), nullptr);
    HWND child = Child("InputWindow", 10, 10, 50, 50);
    SetActiveWindow(top_);
    SetFocus(child);
    Pump();
    Log().clear();
    tarvex::user::InputEvent away;
    away.kind = InputKind::Deactivate;
    tarvex::user::InjectInput(away);
    Pump();
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(Messages(top_, {WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP}),
              (std::vector<UINT>{WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP}));
    EXPECT_EQ(Messages(child, {WM_KILLFOCUS}), std::vector<UINT>{WM_KILLFOCUS});
    // Every top-level window of the process hears that it is no longer active.
    for (HWND top : {top_, second}) {
        SCOPED_TRACE(top == top_ ? "active window" : "other window");
        int deactivated = 0;
        for (const Entry& e : Log())
            if (e.hwnd == top && e.msg == WM_ACTIVATEAPP && e.wparam == FALSE) ++deactivated;
        EXPECT_EQ(deactivated, 1);
    }
    // Without an active window there is nothing more to tell.
    Log().clear();
    tarvex::user::InjectInput(away);
    Pump();
    EXPECT_TRUE(Messages(nullptr, {WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE}).empty());
    // A click brings activation back as usual.
    Click(150, 150);
    Pump();
    EXPECT_EQ(GetActiveWindow(), top_);
}

TEST_F(InputTest, FocusComingBackFromAnotherProgramReactivatesTheProcess) {
    HWND second = CreateWindowEx(0, "InputWindow", "second", WS_POPUP | WS_VISIBLE, 500, 100, 100,
                                 100, nullptr, nullptr, TestInstance(), nullptr);
    HWND hidden = CreateWindowEx(0, "InputWindow", "hidden", WS_POPUP, 500, 300, 100, 100, nullptr,
                                 nullptr, TestInstance(), nullptr);
    HWND child = Child("InputWindow", 10, 10, 50, 50);
    auto send = [](InputKind kind, HWND hwnd) {
        tarvex::user::InputEvent e;
        e.kind = kind;
        e.hwnd = hwnd;
        tarvex::user::InjectInput(e);
        Pump();
    };
    SetActiveWindow(top_);
    Pump();
    send(InputKind::Deactivate, nullptr);
    ASSERT_EQ(GetActiveWindow(), nullptr);

    // The focus comes back to a child of the first window: its top-level window activates, every
    // top-level window hears the process is active again, and the focus follows the activation.
    Log().clear();
    send(InputKind::Activate, child);
    EXPECT_EQ(GetActiveWindow(), top_);
    EXPECT_EQ(GetFocus(), top_);
    for (HWND top : {top_, second, hidden}) {
        int activated = 0;
        for (const Entry& e : Log())
            if (e.hwnd == top && e.msg == WM_ACTIVATEAPP && e.wparam == TRUE) ++activated;
        EXPECT_EQ(activated, 1) << (top == top_ ? "activated window" : "other window");
    }

    // With a window of ours active, a focus event changes nothing.
    Log().clear();
    send(InputKind::Activate, second);
    EXPECT_EQ(GetActiveWindow(), top_);
    EXPECT_TRUE(Messages(nullptr, {WM_ACTIVATEAPP, WM_ACTIVATE}).empty());

    // A hidden, a disabled or a destroyed window takes no activation.
    struct Case {
        const char* name;
        HWND hwnd;
    };
    EnableWindow(second, FALSE);
    HWND gone = CreateWindowEx(0, "InputWindow", "gone", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10,
                               nullptr, nullptr, TestInstance(), nullptr);
    DestroyWindow(gone);
    for (const Case& c : {Case{"hidden", hidden}, Case{"disabled", second}, Case{"gone", gone},
                          Case{"none", nullptr}}) {
        SCOPED_TRACE(c.name);
        SetActiveWindow(top_);
        send(InputKind::Deactivate, nullptr);
        send(InputKind::Activate, c.hwnd);
        EXPECT_EQ(GetActiveWindow(), nullptr);
    }
    DestroyWindow(hidden);
    DestroyWindow(second);
}

TEST_F(InputTest, KeyStatesFollowRetrievedAndInjectedInput) {
    SetFocus(top_);
    auto key = [](InputKind k, int vk) {
        tarvex::user::InputEvent e;
        e.kind = k;
        e.vkey = vk;
        tarvex::user::InjectInput(e);
    };
    key(InputKind::KeyDown, VK_CONTROL);
    EXPECT_TRUE(GetAsyncKeyState(VK_CONTROL) & 0x8000);  // at once
    EXPECT_FALSE(GetKeyState(VK_CONTROL) & 0x8000);      // only once the message is read
    Pump();
    EXPECT_TRUE(GetKeyState(VK_CONTROL) & 0x8000);
    key(InputKind::KeyDown, VK_CAPITAL);
    key(InputKind::KeyUp, VK_CAPITAL);
    key(InputKind::KeyUp, VK_CONTROL);
    Pump();
    EXPECT_FALSE(GetKeyState(VK_CONTROL) & 0x8000);
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);  // toggled
    key(InputKind::KeyDown, VK_CAPITAL);
    key(InputKind::KeyUp, VK_CAPITAL);
    Pump();
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);  // and back
    // Ctrl makes control characters; key messages carry the previous state and transition.
    Log().clear();
    key(InputKind::KeyDown, VK_CONTROL);
    key(InputKind::KeyDown, 'C');
    key(InputKind::KeyDown, 'C');
    key(InputKind::KeyUp, 'C');
    key(InputKind::KeyUp, VK_CONTROL);
    Pump();
    std::vector<LPARAM> flags;
    for (auto& e : Log()) {
        if (e.msg == WM_CHAR) {
            EXPECT_EQ(e.wparam, 3u);
        }
        if ((e.msg == WM_KEYDOWN || e.msg == WM_KEYUP) && e.wparam == 'C')
            flags.push_back(e.lparam >> 30);
    }
    EXPECT_EQ(flags, (std::vector<LPARAM>{0, 1, 3}));
}

// A key or button released while no window takes it (nothing has the focus, nothing is active,
// nothing lies under the mouse) is up afterwards: the next window to read the keys finds no
// Ctrl held and types plain characters.
TEST_F(InputTest, KeysAndButtonsReleasedWithNoWindowToTakeThemAreUp) {
    auto key = [](InputKind k, int vk) {
        tarvex::user::InputEvent e;
        e.kind = k;
        e.vkey = vk;
        tarvex::user::InjectInput(e);
    };
    SetFocus(top_);
    key(InputKind::KeyDown, VK_LCONTROL);
    Mouse(InputKind::MouseMove, 150, 150);
    Mouse(InputKind::ButtonDown, 150, 150);
    Pump();
    ASSERT_TRUE(GetKeyState(VK_CONTROL) & 0x8000);
    ASSERT_TRUE(GetKeyState(VK_LBUTTON) & 0x8000);
    DestroyWindow(top_);
    top_ = nullptr;
    ASSERT_EQ(GetFocus(), nullptr);
    ASSERT_EQ(GetActiveWindow(), nullptr);
    key(InputKind::KeyUp, VK_LCONTROL);
    Mouse(InputKind::ButtonUp, 150, 150);
    Pump();
    EXPECT_FALSE(GetKeyState(VK_CONTROL) & 0x8000);
    EXPECT_FALSE(GetKeyState(VK_LCONTROL) & 0x8000);
    EXPECT_FALSE(GetKeyState(VK_LBUTTON) & 0x8000);

    HWND next = CreateWindowEx(0, "InputWindow", "next", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200,
                               nullptr, nullptr, TestInstance(), nullptr);
    SetFocus(next);
    Log().clear();
    key(InputKind::KeyDown, 'C');
    key(InputKind::KeyUp, 'C');
    Pump();
    bool plain = false;
    for (auto& e : Log())
        if (e.msg == WM_CHAR) plain = e.wparam == 'c';
    EXPECT_TRUE(plain) << "a released Ctrl makes no control character";
}

TEST_F(InputTest, CaretIsDrawnInvertedAndHiddenWhilePainting) {
    HWND w = Child("InputWindow", 0, 0, 100, 100);
    Pump();
    HDC dc = GetWindowDC(top_);
    COLORREF before = GetPixel(dc, 11, 11);
    ASSERT_TRUE(CreateCaret(w, nullptr, 2, 10));
    SetCaretPos(10, 10);
    EXPECT_EQ(GetPixel(dc, 11, 11), before);  // created hidden
    ShowCaret(w);
    EXPECT_EQ(GetPixel(dc, 11, 11), (~before) & 0xFFFFFF);
    POINT p;
    GetCaretPos(&p);
    EXPECT_EQ(p.x, 10);
    PAINTSTRUCT ps;
    InvalidateRect(w, nullptr, FALSE);
    BeginPaint(w, &ps);
    EXPECT_EQ(GetPixel(dc, 11, 11), before);
    EndPaint(w, &ps);
    EXPECT_EQ(GetPixel(dc, 11, 11), (~before) & 0xFFFFFF);
    DestroyCaret();
    EXPECT_EQ(GetPixel(dc, 11, 11), before);
    EXPECT_FALSE(ShowCaret(w));
    ReleaseDC(top_, dc);
}

}  // namespace

namespace {

TEST_F(InputTest, HoldingAScrollArrowRepeatsOnTheClock) {
    tarvex_test::WindowClock clock;
    HWND sw = CreateWindowEx(0, "InputWindow", "s", WS_POPUP | WS_VISIBLE | WS_VSCROLL, 400, 300,
                             200, 200, nullptr, nullptr, TestInstance(), nullptr);
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 99, 20, 0, 0};
    SetScrollInfo(sw, SB_VERT, &si, TRUE);
    HANDLE step = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    std::vector<int> codes;
    Handlers()[sw] = [&](HWND, UINT msg, WPARAM wp, LPARAM, LRESULT&) {
        if (msg == WM_VSCROLL) {
            codes.push_back(LOWORD(wp));
            SetEvent(step);
        }
        return false;
    };
    int x = 400 + 200 - 8, y = 300 + 190;
    // Another thread plays the user: it waits for each scroll before letting time pass.
    std::thread user([&] {
        if (WaitForSingleObject(step, 10000) != 0) return;  // the press
        clock.Advance(399);
        clock.Advance(1);  // the pause is over: one repeat
        if (WaitForSingleObject(step, 10000) != 0) return;
        clock.Advance(50);  // and then quickly
        if (WaitForSingleObject(step, 10000) != 0) return;
        Mouse(InputKind::ButtonUp, x, y);
    });
    Mouse(InputKind::MouseMove, x, y);
    Mouse(InputKind::ButtonDown, x, y);
    Pump();  // runs the scroll loop until the release
    user.join();
    Pump();
    EXPECT_EQ(codes, (std::vector<int>{SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_ENDSCROLL}));
    CloseHandle(step);
}

}  // namespace
