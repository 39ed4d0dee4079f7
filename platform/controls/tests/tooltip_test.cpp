// The tooltip control on the headless display and the virtual clock: shown after the initial
// delay by relayed mouse messages, popped after the autopop delay, callback texts answered as
// TTN_NEEDTEXTA and TTN_NEEDTEXTW, word wrapping under a maximum width, tools and delays.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/controls.h"
#include "platform/display.h"
#include "platform/header_controls.h"
#include "test_parent.h"
#include "testing/window_clock.h"

namespace {

// Tests add tools to a tooltip control, feed it mouse messages and move a virtual clock, then
// check visibility, size, position and the notifications its owner received. The owner's procedure
// records every notification code in one static and picks its answer to text callbacks from
// another, and SetUp resets both. A tip shows only when its timer comes due, so the usual path is
// a relayed move into a tool, a wait of exactly the delay, and a check. The owner's corner is at
// screen (100, 100), so its client points become screen points by adding 100.
std::vector<UINT>& TipCodes() {
    static std::vector<UINT> codes;
    return codes;
}
// Chooses how the owner answers a text callback: in the structure's own buffer, through a pointer,
// or only when asked for wide text.
enum class CallbackMode { AnsiBuffer, AnsiPointer, Wide };
CallbackMode& Mode() {
    static CallbackMode mode = CallbackMode::AnsiBuffer;
    return mode;
}
// The é lies outside ASCII, so this text comes through correctly only if it is converted by code
// page.
const WCHAR kWideText[] = {u'W', u'i', u'd', u'e', u' ', 0x00E9, 0};  // "Wide é"

// Each code is recorded before it is answered, so the list also holds requests the owner leaves
// unanswered. In Wide mode TTN_NEEDTEXTA gets no text, and the control is expected to ask again
// with TTN_NEEDTEXTW.
LRESULT TipOwnerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NOTIFY) {
        auto* hdr = reinterpret_cast<NMHDR*>(lp);
        TipCodes().push_back(hdr->code);
        if (hdr->code == TTN_NEEDTEXTA) {
            auto* info = reinterpret_cast<NMTTDISPINFOA*>(lp);
            if (Mode() == CallbackMode::AnsiBuffer) {
                std::strcpy(info->szText, "From the buffer");
            } else if (Mode() == CallbackMode::AnsiPointer) {
                // Static because the control reads the text through this pointer after the
                // procedure has returned.
                static char text[] = "From a pointer";
                info->lpszText = text;
            }
        } else if (hdr->code == TTN_NEEDTEXTW && Mode() == CallbackMode::Wide) {
            auto* info = reinterpret_cast<NMTTDISPINFOW*>(lp);
            // The size covers the closing zero, so the copied text is terminated.
            std::memcpy(info->szText, kWideText, sizeof(kWideText));
        }
        return 0;
    }
    return DefWindowProc(hwnd, msg, wp, lp);
}

// The clock is declared before the display and so outlives it. TearDown destroys the tip and its
// owner while both still exist.
class TooltipTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tarvex::controls::EnsureControlsRegistered());
        TipCodes().clear();
        Mode() = CallbackMode::AnsiBuffer;
        owner_ = tarvex::controls::test_support::CreateTestParent(
            "TooltipTestOwner", TipOwnerProc, "owner", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300);
        ASSERT_NE(owner_, nullptr);
        tip_ = CreateWindowEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                              owner_, nullptr, nullptr, nullptr);
        ASSERT_NE(tip_, nullptr);
        // The delays are fixed here so that waits in the tests do not depend on the defaults: 400
        // ms to show, 3000 ms to pop, 100 ms when going from one tool to the next.
        SendMessage(tip_, TTM_SETDELAYTIME, TTDT_INITIAL, 400);
        SendMessage(tip_, TTM_SETDELAYTIME, TTDT_AUTOPOP, 3000);
        SendMessage(tip_, TTM_SETDELAYTIME, TTDT_RESHOW, 100);
        display_.MoveMouse(5, 5);
        display_.PumpUntilIdle();
    }
    void TearDown() override {
        DestroyWindow(tip_);
        DestroyWindow(owner_);
        display_.PumpUntilIdle();
    }
    // Fills in a tool of the owner window. The control knows a tool by the window and id together,
    // so a second structure with the same id reaches the same tool. Only the text pointer is
    // stored here: when adding it points to the tip's text, when querying to the buffer that
    // receives it.
    TOOLINFO Tool(UINT_PTR id, RECT rect, LPSTR text, UINT flags = 0) {
        TOOLINFO ti{};
        ti.cbSize = sizeof(ti);
        ti.uFlags = flags;
        ti.hwnd = owner_;
        ti.uId = id;
        ti.rect = rect;
        ti.lpszText = text;
        return ti;
    }
    // What the owner forwards: a mouse message at a client point of the owner.
    void Relay(UINT message, int x, int y) {
        display_.MoveMouse(100 + x, 100 + y);
        MSG msg{owner_,
                message,
                0,
                MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)),
                tarvex::user::Now(),
                {100 + x, 100 + y}};
        SendMessage(tip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
        display_.PumpUntilIdle();
    }
    // Timers that came due run only in the pump, so advancing the clock alone would not show or
    // hide a tip.
    void Wait(DWORD ms) {
        clock_.Advance(ms);
        display_.PumpUntilIdle();
    }
    SIZE TipSize() {
        RECT r{};
        GetWindowRect(tip_, &r);
        return SIZE{r.right - r.left, r.bottom - r.top};
    }

    tarvex_test::WindowClock clock_;
    tarvex::display::HeadlessDisplay display_;
    HWND owner_ = nullptr;
    HWND tip_ = nullptr;
};

TEST_F(TooltipTest, ShownAfterInitialDelayAndPoppedAfterAutopop) {
    char text[] = "Save the file";
    TOOLINFO ti = Tool(1, RECT{10, 10, 110, 40}, text);
    ASSERT_TRUE(SendMessage(tip_, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
    EXPECT_EQ(SendMessage(tip_, TTM_GETTOOLCOUNT, 0, 0), 1);
    EXPECT_EQ(SendMessage(tip_, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 400);
    EXPECT_EQ(SendMessage(tip_, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 3000);

    Relay(WM_MOUSEMOVE, 20, 20);
    // One millisecond short of the 400, then the last one: the pair checks that the tip comes
    // neither early nor late.
    Wait(399);
    EXPECT_FALSE(IsWindowVisible(tip_));
    Wait(1);
    ASSERT_TRUE(IsWindowVisible(tip_));
    EXPECT_EQ(TipCodes(), (std::vector<UINT>{TTN_SHOW}));
    EXPECT_EQ(GetActiveWindow(), owner_);  // showing the tip does not take the activation
    EXPECT_TRUE(GetWindowLong(tip_, GWL_EXSTYLE) & WS_EX_TOPMOST);
    RECT r{};
    GetWindowRect(tip_, &r);
    // The pointer is at client y 20, which is 120 on the screen.
    EXPECT_GE(r.top, 120);  // below the pointer
    EXPECT_GT(r.right - r.left, 20);

    Relay(WM_MOUSEMOVE, 25, 22);  // moving within the tool keeps it
    // No time passed in the relay, so 2999 and 1 add up to the 3000 ms since the tip was shown.
    Wait(2999);
    EXPECT_TRUE(IsWindowVisible(tip_));
    Wait(1);
    EXPECT_FALSE(IsWindowVisible(tip_));
    EXPECT_EQ(TipCodes(), (std::vector<UINT>{TTN_SHOW, TTN_POP}));

    Relay(WM_MOUSEMOVE, 30, 25);  // still the same tool: it stays away
    // Longer than the initial delay, so a control that started over on this move would show the
    // tip again.
    Wait(1000);
    EXPECT_FALSE(IsWindowVisible(tip_));
}

// Goes through the ways a tip disappears: leaving the tool, a mouse button, TTM_POP and
// deactivation. After the click the pointer leaves the tool and comes back, because a tip that was
// dismissed stays away while the mouse remains in the same tool.
TEST_F(TooltipTest, LeavingTheToolClicksAndPop) {
    char text[] = "Tip";
    TOOLINFO ti = Tool(1, RECT{10, 10, 110, 40}, text);
    SendMessage(tip_, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
    Relay(WM_MOUSEMOVE, 20, 20);
    Wait(400);
    ASSERT_TRUE(IsWindowVisible(tip_));
    Relay(WM_MOUSEMOVE, 200, 200);
    EXPECT_FALSE(IsWindowVisible(tip_));
    Relay(WM_MOUSEMOVE, 20, 20);
    Wait(400);
    ASSERT_TRUE(IsWindowVisible(tip_));
    Relay(WM_LBUTTONDOWN, 20, 20);
    EXPECT_FALSE(IsWindowVisible(tip_));
    Relay(WM_MOUSEMOVE, 200, 200);
    Relay(WM_MOUSEMOVE, 20, 20);
    Wait(400);
    ASSERT_TRUE(IsWindowVisible(tip_));
    SendMessage(tip_, TTM_POP, 0, 0);
    EXPECT_FALSE(IsWindowVisible(tip_));

    SendMessage(tip_, TTM_ACTIVATE, FALSE, 0);
    Relay(WM_MOUSEMOVE, 200, 200);
    Relay(WM_MOUSEMOVE, 20, 20);
    // Well past the initial delay, so it is the deactivation and not a running timer that keeps
    // the tip hidden.
    Wait(1000);
    EXPECT_FALSE(IsWindowVisible(tip_));
}

TEST_F(TooltipTest, CallbackTextAnsiAndWide) {
    TOOLINFO ti = Tool(5, RECT{0, 0, 50, 50}, LPSTR_TEXTCALLBACK);
    ASSERT_TRUE(SendMessage(tip_, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
    char buffer[80] = {};
    // The same id as the tool above, but with a real buffer for the text; the empty rectangle
    // plays no part in finding the tool.
    TOOLINFO query = Tool(5, RECT{}, buffer);
    // The return value is the length without the closing zero: "From the buffer" has 15
    // characters.
    EXPECT_EQ(SendMessage(tip_, TTM_GETTEXT, sizeof(buffer), reinterpret_cast<LPARAM>(&query)), 15);
    EXPECT_STREQ(buffer, "From the buffer");

    Mode() = CallbackMode::AnsiPointer;
    SendMessage(tip_, TTM_GETTEXT, sizeof(buffer), reinterpret_cast<LPARAM>(&query));
    EXPECT_STREQ(buffer, "From a pointer");

    Mode() = CallbackMode::Wide;
    TipCodes().clear();
    SendMessage(tip_, TTM_GETTEXT, sizeof(buffer), reinterpret_cast<LPARAM>(&query));
    // The ANSI request comes first, and the wide one follows because the first got no text.
    EXPECT_EQ(TipCodes(), (std::vector<UINT>{TTN_NEEDTEXTA, TTN_NEEDTEXTW}));
    char expected[32] = {};
    // The expected bytes are made with the same code page conversion, so the check holds whatever
    // the ANSI code page is.
    WideCharToMultiByte(CP_ACP, 0, kWideText, -1, expected, sizeof(expected), nullptr, nullptr);
    EXPECT_STREQ(buffer, expected);

    // The callback is asked when the tip shows.
    TipCodes().clear();
    Relay(WM_MOUSEMOVE, 10, 10);
    Wait(400);
    EXPECT_TRUE(IsWindowVisible(tip_));
    // The text is fetched before TTN_SHOW, since the tip's size depends on it.
    EXPECT_EQ(TipCodes(), (std::vector<UINT>{TTN_NEEDTEXTA, TTN_NEEDTEXTW, TTN_SHOW}));
}

// Shows the same text twice, first without a limit and then with 120 pixels, and compares the
// window sizes. The limit includes the tip's frame, as the whole window must stay within 120.
TEST_F(TooltipTest, MaximumWidthWrapsTheText) {
    char text[] = "alpha beta gamma delta epsilon zeta eta theta iota kappa";
    TOOLINFO ti = Tool(1, RECT{10, 10, 110, 40}, text);
    SendMessage(tip_, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
    EXPECT_EQ(SendMessage(tip_, TTM_GETMAXTIPWIDTH, 0, 0), -1);
    Relay(WM_MOUSEMOVE, 20, 20);
    Wait(400);
    ASSERT_TRUE(IsWindowVisible(tip_));
    SIZE wide = TipSize();

    // Returns the limit that was in force before; -1 stands for none.
    EXPECT_EQ(SendMessage(tip_, TTM_SETMAXTIPWIDTH, 0, 120), -1);
    EXPECT_EQ(SendMessage(tip_, TTM_GETMAXTIPWIDTH, 0, 0), 120);
    // Leaving and coming back makes the tip show anew, now laid out under the limit.
    Relay(WM_MOUSEMOVE, 200, 200);
    Relay(WM_MOUSEMOVE, 20, 20);
    Wait(400);
    ASSERT_TRUE(IsWindowVisible(tip_));
    SIZE narrow = TipSize();
    EXPECT_GT(wide.cx, 120);
    EXPECT_LE(narrow.cx, 120);
    // More than twice the height of the one-line tip, so the words really went onto further lines
    // and were not cut off.
    EXPECT_GT(narrow.cy, wide.cy * 2);
}

TEST_F(TooltipTest, ToolsAndUpdatedText) {
    char first[] = "First";
    char second[] = "Second";
    TOOLINFO a = Tool(1, RECT{0, 0, 100, 100}, first);
    TOOLINFO b = Tool(2, RECT{200, 0, 300, 100}, second, TTF_CENTERTIP);
    SendMessage(tip_, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&a));
    SendMessage(tip_, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&b));
    // The same window and id cannot be added twice: the call fails and the count stays at 2.
    EXPECT_FALSE(SendMessage(tip_, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&a)));  // already there
    EXPECT_EQ(SendMessage(tip_, TTM_GETTOOLCOUNT, 0, 0), 2);

    char buffer[80] = {};
    TOOLINFO query = Tool(2, RECT{}, buffer);
    ASSERT_TRUE(SendMessage(tip_, TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(&query)));
    EXPECT_STREQ(buffer, "Second");
    // The query was built with no flags and an empty rectangle, so these values come from the
    // control.
    EXPECT_EQ(query.uFlags, TTF_CENTERTIP);
    EXPECT_EQ(query.rect.left, 200);

    // Only the bottom edge changes, from 100 to 50. The position check below depends on it.
    b.rect = RECT{200, 0, 300, 50};
    SendMessage(tip_, TTM_NEWTOOLRECT, 0, reinterpret_cast<LPARAM>(&b));
    ASSERT_TRUE(SendMessage(tip_, TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(&query)));
    EXPECT_EQ(query.rect.bottom, 50);

    // Centred under the tool.
    Relay(WM_MOUSEMOVE, 250, 20);
    Wait(400);
    ASSERT_TRUE(IsWindowVisible(tip_));
    RECT r{};
    GetWindowRect(tip_, &r);
    // The tool's new bottom edge, 50 in the client area, is 150 on the screen.
    EXPECT_EQ(r.top, 150);
    // The tool runs from 200 to 300, so its middle is 250, or 350 on the screen. One pixel of play
    // allows for a tip of odd width.
    EXPECT_NEAR((r.left + r.right) / 2, 350, 1);

    // From one tool to the other while a tip shows: the reshow delay.
    Relay(WM_MOUSEMOVE, 50, 50);
    EXPECT_FALSE(IsWindowVisible(tip_));
    // A quarter of the initial delay of 400, so the tip is up in time only if the reshow delay was
    // used.
    Wait(100);
    EXPECT_TRUE(IsWindowVisible(tip_));
    SIZE before{r.right - r.left, 0};
    char longer[] = "A much longer first text";
    a.lpszText = longer;
    SendMessage(tip_, TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&a));
    // Read with no wait in between, so a tip that is already showing must resize as soon as its
    // text changes.
    GetWindowRect(tip_, &r);
    EXPECT_GT(r.right - r.left, before.cx);

    SendMessage(tip_, TTM_SETTIPBKCOLOR, RGB(1, 2, 3), 0);
    SendMessage(tip_, TTM_SETTIPTEXTCOLOR, RGB(200, 0, 0), 0);
    EXPECT_EQ(SendMessage(tip_, TTM_GETTIPBKCOLOR, 0, 0), static_cast<LRESULT>(RGB(1, 2, 3)));
    display_.PumpUntilIdle();
    GetWindowRect(tip_, &r);
    // Two pixels in from the corner lies inside the border and before the text, so the background
    // colour shows there.
    EXPECT_EQ(display_.ReadPixel(r.left + 2, r.top + 2), RGB(1, 2, 3));

    SendMessage(tip_, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&a));
    EXPECT_EQ(SendMessage(tip_, TTM_GETTOOLCOUNT, 0, 0), 1);
    // Deleting the tool whose tip is showing has to hide the tip too.
    EXPECT_FALSE(IsWindowVisible(tip_));
}

// Nothing is relayed here. With TTF_SUBCLASS the control watches the child's own mouse messages,
// and with TTF_IDISHWND the id is the child's handle and the whole window is the tool, so the
// rectangle stays empty.
TEST_F(TooltipTest, SubclassedWindowToolSeesTheMouseItself) {
    // Uses the window class that SetUp registered. The child covers 150 to 250 across and 150 to
    // 210 down on the screen, and the moves to 160, 170 and 180 fall inside it.
    HWND child = CreateWindowEx(0, "TooltipTestOwner", "child", WS_CHILD | WS_VISIBLE, 50, 50, 100,
                                60, owner_, nullptr, nullptr, nullptr);
    char text[] = "Child";
    TOOLINFO ti =
        Tool(reinterpret_cast<UINT_PTR>(child), RECT{}, text, TTF_IDISHWND | TTF_SUBCLASS);
    ASSERT_TRUE(SendMessage(tip_, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
    display_.MoveMouse(100 + 60, 100 + 60);
    display_.PumpUntilIdle();
    display_.MoveMouse(100 + 70, 100 + 70);
    display_.PumpUntilIdle();
    Wait(400);
    EXPECT_TRUE(IsWindowVisible(tip_));
    display_.MoveMouse(100 + 300, 100 + 250);  // onto the owner: the child's leave pops the tip
    display_.PumpUntilIdle();
    EXPECT_FALSE(IsWindowVisible(tip_));
    display_.MoveMouse(100 + 80, 100 + 80);  // back in: shown again after the initial delay
    display_.PumpUntilIdle();
    // The full 400 ms apply again: the tip was already gone before the pointer returned, so the
    // short reshow delay is not used.
    Wait(399);
    EXPECT_FALSE(IsWindowVisible(tip_));
    Wait(1);
    EXPECT_TRUE(IsWindowVisible(tip_));
    DestroyWindow(child);
    display_.PumpUntilIdle();
    // The tool outlives its window: destroying the child does not take it off the list.
    EXPECT_EQ(SendMessage(tip_, TTM_GETTOOLCOUNT, 0, 0), 1);
}

// A tracked tip is shown, moved and hidden by messages alone. Its position is in screen
// coordinates packed into lParam, and setting it beforehand does not show the tip.
TEST_F(TooltipTest, TrackingTipStaysAtTheGivenPoint) {
    char text[] = "Tracked";
    TOOLINFO ti = Tool(3, RECT{0, 0, 0, 0}, text, TTF_TRACK | TTF_ABSOLUTE);
    ASSERT_TRUE(SendMessage(tip_, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
    SendMessage(tip_, TTM_TRACKPOSITION, 0, MAKELPARAM(300, 200));
    EXPECT_FALSE(IsWindowVisible(tip_));
    SendMessage(tip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
    display_.PumpUntilIdle();
    ASSERT_TRUE(IsWindowVisible(tip_));
    RECT r{};
    GetWindowRect(tip_, &r);
    EXPECT_EQ(r.left, 300);
    EXPECT_EQ(r.top, 200);
    EXPECT_EQ(TipCodes(), (std::vector<UINT>{TTN_SHOW}));
    SendMessage(tip_, TTM_TRACKPOSITION, 0, MAKELPARAM(320, 240));
    GetWindowRect(tip_, &r);
    EXPECT_EQ(r.left, 320);
    EXPECT_EQ(r.top, 240);
    EXPECT_EQ(TipCodes(), (std::vector<UINT>{TTN_SHOW}));  // moving is no new showing
    // The mouse and the clock leave a tracked tip alone.
    Relay(WM_MOUSEMOVE, 250, 250);
    Relay(WM_LBUTTONDOWN, 250, 250);
    // More than three times the autopop delay of 3000 ms.
    Wait(10000);
    EXPECT_TRUE(IsWindowVisible(tip_));
    TOOLINFO current{};
    current.cbSize = sizeof(current);
    EXPECT_TRUE(SendMessage(tip_, TTM_GETCURRENTTOOL, 0, reinterpret_cast<LPARAM>(&current)));
    EXPECT_EQ(current.uId, 3u);
    // An absolute point is kept even off the screen's edge; without TTF_ABSOLUTE the tip stays on
    // it.
    SendMessage(tip_, TTM_TRACKPOSITION, 0, MAKELPARAM(1010, 760));
    GetWindowRect(tip_, &r);
    EXPECT_EQ(r.left, 1010);
    // Dropping TTF_ABSOLUTE lets the control move the tip. The same point now has to give a window
    // that fits the screen yet stays near the corner, with its left edge beyond 900.
    ti.uFlags = TTF_TRACK;
    SendMessage(tip_, TTM_SETTOOLINFO, 0, reinterpret_cast<LPARAM>(&ti));
    SendMessage(tip_, TTM_TRACKPOSITION, 0, MAKELPARAM(1010, 760));
    GetWindowRect(tip_, &r);
    EXPECT_LE(r.right, 1024);
    EXPECT_LE(r.bottom, 768);
    EXPECT_GT(r.left, 900);

    SendMessage(tip_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&ti));
    display_.PumpUntilIdle();
    EXPECT_FALSE(IsWindowVisible(tip_));
    EXPECT_EQ(TipCodes().back(), TTN_POP);
    // With no structure to fill, the call just answers whether there is a current tool.
    EXPECT_FALSE(SendMessage(tip_, TTM_GETCURRENTTOOL, 0, 0));

    // Only TTF_TRACK tools can be tracked; they never show for the mouse.
    char other[] = "Hover";
    TOOLINFO hover = Tool(4, RECT{10, 10, 110, 40}, other);
    SendMessage(tip_, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&hover));
    SendMessage(tip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&hover));
    EXPECT_FALSE(IsWindowVisible(tip_));
    // Its rectangle holds the point (250, 250) relayed next, so TTF_TRACK alone is what keeps its
    // tip from showing.
    TOOLINFO trackOver = Tool(5, RECT{200, 200, 300, 280}, text, TTF_TRACK);
    SendMessage(tip_, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&trackOver));
    Relay(WM_MOUSEMOVE, 250, 250);
    Wait(1000);
    EXPECT_FALSE(IsWindowVisible(tip_));
    // Inside the rectangle of the ordinary tool added above, which tracking could not show but the
    // mouse can.
    Relay(WM_MOUSEMOVE, 20, 20);  // after tracking, the mouse works again
    Wait(400);
    EXPECT_TRUE(IsWindowVisible(tip_));
}

// The table sets one delay at a time and reads back all three, to show which ones a call touches.
// The second half then runs the delays to the millisecond between two adjoining tools.
TEST_F(TooltipTest, DelayTimesRunOnTheVirtualClock) {
    struct Case {
        WPARAM which;
        int value;
        UINT initial, autopop, reshow;
    };
    // The defaults come from the double-click time: the initial delay equals it, autopop is ten
    // times and reshow a fifth of it.
    const UINT dbl = GetDoubleClickTime();
    // With TTDT_AUTOMATIC, 200 gives 200, 200 * 10 = 2000 and 200 / 5 = 40. A value of -1 restores
    // defaults: for all three delays with TTDT_AUTOMATIC, but with TTDT_INITIAL only for the
    // initial one, leaving 3000 and 100.
    const Case cases[] = {
        {TTDT_INITIAL, 250, 250, 3000, 100},
        {TTDT_AUTOPOP, 900, 400, 900, 100},
        {TTDT_RESHOW, 30, 400, 3000, 30},
        {TTDT_AUTOMATIC, 200, 200, 2000, 40},  // autopop ten times, reshow a fifth of the initial
        {TTDT_AUTOMATIC, -1, dbl, dbl * 10, dbl / 5},
        {TTDT_INITIAL, -1, dbl, 3000, 100},
    };
    for (const Case& c : cases) {
        // Each case starts from the same three values, so no row depends on the one before.
        SendMessage(tip_, TTM_SETDELAYTIME, TTDT_INITIAL, 400);
        SendMessage(tip_, TTM_SETDELAYTIME, TTDT_AUTOPOP, 3000);
        SendMessage(tip_, TTM_SETDELAYTIME, TTDT_RESHOW, 100);
        SendMessage(tip_, TTM_SETDELAYTIME, c.which,
                    MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(c.value)), 0));
        EXPECT_EQ(static_cast<UINT>(SendMessage(tip_, TTM_GETDELAYTIME, TTDT_INITIAL, 0)),
                  c.initial)
            << c.which;
        EXPECT_EQ(static_cast<UINT>(SendMessage(tip_, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0)),
                  c.autopop)
            << c.which;
        EXPECT_EQ(static_cast<UINT>(SendMessage(tip_, TTM_GETDELAYTIME, TTDT_RESHOW, 0)), c.reshow)
            << c.which;
    }
    // Moving from one tool to the next while a tip shows waits only the reshow delay.
    SendMessage(tip_, TTM_SETDELAYTIME, TTDT_INITIAL, 500);
    SendMessage(tip_, TTM_SETDELAYTIME, TTDT_AUTOPOP, 2000);
    SendMessage(tip_, TTM_SETDELAYTIME, TTDT_RESHOW, 60);
    char one[] = "One", two[] = "Two";
    // The tools meet at x = 60, so the move from 20 to 70 goes straight from the first to the
    // second.
    TOOLINFO a = Tool(1, RECT{10, 10, 60, 40}, one), b = Tool(2, RECT{60, 10, 110, 40}, two);
    SendMessage(tip_, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&a));
    SendMessage(tip_, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&b));
    Relay(WM_MOUSEMOVE, 20, 20);
    Wait(499);
    EXPECT_FALSE(IsWindowVisible(tip_));
    Wait(1);
    ASSERT_TRUE(IsWindowVisible(tip_));
    Relay(WM_MOUSEMOVE, 70, 20);
    EXPECT_FALSE(IsWindowVisible(tip_));
    Wait(59);
    EXPECT_FALSE(IsWindowVisible(tip_));
    Wait(1);
    ASSERT_TRUE(IsWindowVisible(tip_));
    TOOLINFO current{};
    current.cbSize = sizeof(current);
    ASSERT_TRUE(SendMessage(tip_, TTM_GETCURRENTTOOL, 0, reinterpret_cast<LPARAM>(&current)));
    EXPECT_EQ(current.uId, 2u);
    // The autopop time starts afresh with the second tip: 1999 and 1 ms count from its own
    // showing.
    Wait(1999);
    EXPECT_TRUE(IsWindowVisible(tip_));
    Wait(1);
    EXPECT_FALSE(IsWindowVisible(tip_));
}

// Works out the height of one line from a one-line tip and predicts the others as frame plus lines
// times line height, so no font size is written into the test.
TEST_F(TooltipTest, MultiLineTipsUnderAMaximumWidth) {
    struct Case {
        const char* text;
        int maxWidth;
        int lines;
    };
    const Case cases[] = {
        {"one line", -1, 1},
        {"first\nsecond", -1, 1},  // without a maximum width a tip keeps to one line
        {"first\nsecond", 300, 2},
        {"first\r\nsecond\r\nthird", 300, 3},
        {"a\n\nb", 300, 3},
        {"short", 300, 1},
    };
    char probe[] = "x";
    TOOLINFO ti = Tool(1, RECT{10, 10, 110, 40}, probe);
    SendMessage(tip_, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
    // Asks for the size the tip would have without showing it. The reply packs the width into the
    // low word and the height into the high word.
    auto bubble = [&] {
        LRESULT packed = SendMessage(tip_, TTM_GETBUBBLESIZE, 0, reinterpret_cast<LPARAM>(&ti));
        return SIZE{LOWORD(packed), HIWORD(packed)};
    };
    SIZE single = bubble();
    RECT margin{};
    SendMessage(tip_, TTM_GETMARGIN, 0, reinterpret_cast<LPARAM>(&margin));
    // What a tip's height holds besides text: the margins above and below, plus 2 pixels for the
    // border.
    int frame = margin.top + margin.bottom + 2;
    int lineHeight = single.cy - frame;
    ASSERT_GT(lineHeight, 5);
    for (const Case& c : cases) {
        SendMessage(tip_, TTM_SETMAXTIPWIDTH, 0, c.maxWidth);
        // A fresh copy, because the tool structure takes a pointer to writable characters.
        std::string text = c.text;
        ti.lpszText = text.data();
        SendMessage(tip_, TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&ti));
        SIZE size = bubble();
        EXPECT_EQ(size.cy, frame + c.lines * lineHeight) << c.text << " " << c.maxWidth;
        if (c.maxWidth > 0) {
            EXPECT_LE(size.cx, c.maxWidth) << c.text;
        }
    }
    // The shown tip has the bubble's size.
    Relay(WM_MOUSEMOVE, 20, 20);
    Wait(400);
    ASSERT_TRUE(IsWindowVisible(tip_));
    SIZE shown = TipSize();
    SIZE expected = bubble();
    EXPECT_EQ(shown.cx, expected.cx);
    EXPECT_EQ(shown.cy, expected.cy);

    // Margins add to the size; bad margins are refused.
    RECT wider{10, 6, 12, 8};
    SendMessage(tip_, TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&wider));
    RECT back{};
    SendMessage(tip_, TTM_GETMARGIN, 0, reinterpret_cast<LPARAM>(&back));
    EXPECT_EQ(back.left, 10);
    EXPECT_EQ(back.bottom, 8);
    SIZE padded = bubble();
    // The new margins replace the old ones, so the tip grows by the difference: 22 less the old
    // left and right across, 14 less the old top and bottom down.
    EXPECT_EQ(padded.cx - expected.cx, (10 + 12) - (margin.left + margin.right));
    EXPECT_EQ(padded.cy - expected.cy, (6 + 8) - (margin.top + margin.bottom));
    RECT bad{-1, 0, 0, 0};
    SendMessage(tip_, TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&bad));
    SendMessage(tip_, TTM_GETMARGIN, 0, reinterpret_cast<LPARAM>(&back));
    // The refused call must leave the earlier margins in force.
    EXPECT_EQ(back.left, 10);
}

TEST_F(TooltipTest, HitTestEnumerationAndPopUp) {
    char one[] = "One", two[] = "Two";
    TOOLINFO a = Tool(1, RECT{10, 10, 60, 40}, one), b = Tool(2, RECT{100, 100, 200, 150}, two);
    SendMessage(tip_, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&a));
    SendMessage(tip_, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&b));

    struct Hit {
        POINT pt;
        BOOL found;
        UINT_PTR id;
    };
    // The last point is the bottom right corner of the first tool. It finds nothing because the
    // right and bottom edges are not part of the rectangle.
    for (const Hit& h : {Hit{{20, 20}, TRUE, 1}, Hit{{150, 120}, TRUE, 2}, Hit{{80, 80}, FALSE, 0},
                         Hit{{60, 40}, FALSE, 0}}) {
        char buffer[80] = {};
        TTHITTESTINFO hit{};
        hit.hwnd = owner_;
        hit.pt = h.pt;
        hit.ti.cbSize = sizeof(TOOLINFO);
        hit.ti.lpszText = buffer;
        EXPECT_EQ(SendMessage(tip_, TTM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), h.found)
            << h.pt.x;
        if (h.found) {
            EXPECT_EQ(hit.ti.uId, h.id);
            EXPECT_EQ(hit.ti.hwnd, owner_);
            EXPECT_STREQ(buffer, h.id == 1 ? "One" : "Two");
        }
    }
    TTHITTESTINFO elsewhere{};
    // The point lies in the first tool, but the tools belong to the owner. Another window must
    // find nothing, and neither must a null structure.
    elsewhere.hwnd = tip_;
    elsewhere.pt = POINT{20, 20};
    EXPECT_FALSE(SendMessage(tip_, TTM_HITTEST, 0, reinterpret_cast<LPARAM>(&elsewhere)));
    EXPECT_FALSE(SendMessage(tip_, TTM_HITTEST, 0, 0));

    std::vector<UINT_PTR> ids;
    TOOLINFO info{};
    info.cbSize = sizeof(info);
    // Tools come back in the order they were added. The loop ends at index 2, where the control
    // answers FALSE.
    for (WPARAM i = 0; SendMessage(tip_, TTM_ENUMTOOLS, i, reinterpret_cast<LPARAM>(&info)); ++i) {
        ids.push_back(info.uId);
        EXPECT_EQ(info.rect.left, i == 0 ? 10 : 100);
    }
    EXPECT_EQ(ids, (std::vector<UINT_PTR>{1, 2}));
    EXPECT_FALSE(SendMessage(tip_, TTM_ENUMTOOLS, 0, 0));

    // TTM_POPUP shows the tip of the tool under the pointer at once, without the delay.
    EXPECT_FALSE(SendMessage(tip_, TTM_GETCURRENTTOOL, 0, 0));
    // The client point (150, 120) of the owner, inside the second tool. Nothing is relayed, so no
    // delay is running when TTM_POPUP comes.
    display_.MoveMouse(100 + 150, 100 + 120);
    display_.PumpUntilIdle();
    SendMessage(tip_, TTM_POPUP, 0, 0);
    ASSERT_TRUE(IsWindowVisible(tip_));
    EXPECT_TRUE(SendMessage(tip_, TTM_GETCURRENTTOOL, 0, 0));
    ASSERT_TRUE(SendMessage(tip_, TTM_GETCURRENTTOOL, 0, reinterpret_cast<LPARAM>(&info)));
    EXPECT_EQ(info.uId, 2u);
    display_.MoveMouse(100 + 300, 100 + 250);  // over no tool: nothing to pop up
    display_.PumpUntilIdle();
    // The move was not relayed, so the tip has to be taken down by hand before trying TTM_POPUP
    // over empty ground.
    SendMessage(tip_, TTM_POP, 0, 0);
    SendMessage(tip_, TTM_POPUP, 0, 0);
    EXPECT_FALSE(IsWindowVisible(tip_));
    EXPECT_FALSE(SendMessage(tip_, TTM_GETCURRENTTOOL, 0, 0));
}

// Compares a tip without TTS_ALWAYSTIP to the fixture's tip, which has it, first with the owner
// active and then with another window active.
TEST_F(TooltipTest, TipsWaitForAnActiveOwnerUnlessAlwaysTip) {
    HWND strict = CreateWindowEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP, 0, 0, 0, 0, owner_, nullptr,
                                 nullptr, nullptr);
    ASSERT_NE(strict, nullptr);
    SendMessage(strict, TTM_SETDELAYTIME, TTDT_INITIAL, 100);
    char text[] = "Strict";
    TOOLINFO ti = Tool(1, RECT{10, 10, 110, 40}, text);
    SendMessage(strict, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
    // Both controls take a tool with the same window and id, as each keeps its own list.
    SendMessage(tip_, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
    // Relays a move away from the tool and then one onto it, so that the hover counts as a new
    // entry. It takes the tip as a parameter, since Relay sends only to the fixture's own. The
    // wait of 400 ms covers both initial delays, 100 and 400.
    auto hover = [&](HWND tip) {
        MSG away{owner_, WM_MOUSEMOVE, 0, MAKELPARAM(300, 250), tarvex::user::Now(), {400, 350}};
        SendMessage(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&away));
        display_.MoveMouse(120, 120);
        MSG over{owner_, WM_MOUSEMOVE, 0, MAKELPARAM(20, 20), tarvex::user::Now(), {120, 120}};
        SendMessage(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&over));
        Wait(400);
    };
    ASSERT_EQ(GetActiveWindow(), owner_);
    hover(strict);
    EXPECT_TRUE(IsWindowVisible(strict));
    // Takes the tip down so that a leftover window cannot pass for a new showing later.
    SendMessage(strict, TTM_POP, 0, 0);

    HWND other = tarvex::controls::test_support::CreateTestParent(
        "TooltipTestOther", DefWindowProc, "other", WS_POPUP | WS_VISIBLE, 600, 100, 100, 100);
    SetActiveWindow(other);
    display_.PumpUntilIdle();
    // If the activation had not moved, the checks below would say nothing about an inactive owner.
    ASSERT_NE(GetActiveWindow(), owner_);
    hover(strict);
    EXPECT_FALSE(IsWindowVisible(strict));
    hover(tip_);  // TTS_ALWAYSTIP
    EXPECT_TRUE(IsWindowVisible(tip_));
    DestroyWindow(strict);
    DestroyWindow(other);
}

// Measures one text in two controls that differ in TTS_NOPREFIX. No tip is shown: the bubble's
// width alone tells whether the '&' takes up room.
TEST_F(TooltipTest, PrefixCharactersShowOnlyWithNoPrefix) {
    HWND literal =
        CreateWindowEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0,
                       0, owner_, nullptr, nullptr, nullptr);
    ASSERT_NE(literal, nullptr);
    struct Row {
        const char* text;
        bool wider;  // the literal tip is wider: it shows the '&' the other takes as a prefix
    };
    // "&&" is one '&' with prefixes, two without.
    for (const Row& r : {Row{"Save &As", true}, Row{"&&", true}, Row{"Plain", false}}) {
        std::string text = r.text;
        TOOLINFO ti = Tool(1, RECT{0, 0, 10, 10}, text.data());
        SendMessage(tip_, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
        SendMessage(literal, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
        int prefixed =
            LOWORD(SendMessage(tip_, TTM_GETBUBBLESIZE, 0, reinterpret_cast<LPARAM>(&ti)));
        int shown =
            LOWORD(SendMessage(literal, TTM_GETBUBBLESIZE, 0, reinterpret_cast<LPARAM>(&ti)));
        // Without this, two failed measurements of 0 would count as equal in the "Plain" row.
        ASSERT_GT(prefixed, 0);
        if (r.wider) {
            EXPECT_GT(shown, prefixed) << r.text;
        } else {
            EXPECT_EQ(shown, prefixed) << r.text;
        }
        // Every row uses id 1, and adding an id that is still present is refused, so the tool has
        // to go before the next text can be measured.
        SendMessage(tip_, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
        SendMessage(literal, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
    }
    DestroyWindow(literal);
}

}  // namespace
