// Up-down: buddy integer text, alignment beside the buddy, wrapping, the default reversed range,
// UDN_DELTAPOS (and refusing it), SB_THUMBPOSITION / SB_ENDSCROLL, acceleration while held on the
// virtual clock, arrow keys handed over by the buddy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/control_test_parent.h"

using namespace control_test;

namespace {

// Clicks, holds and keys an up-down control paired with a static buddy, then compares its
// position, the buddy's text and the notes the parent logged. SetUp creates the buddy first
// because Make attaches it to the new control. A step runs in a fixed order: the parent is asked
// through UDN_DELTAPOS, then the position and text change, and scroll codes report the result.
// With UDS_SETBUDDYINT the buddy's text is also an input, since the control reads the number back
// from it.
class UpDownTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        buddy = Child(WC_STATIC, "", SS_LEFT, 10, 10, 80, 20, 40);
    }
    HWND Make(DWORD style) {
        HWND u = Child(UPDOWN_CLASS, "", style, 100, 10, 16, 20, 41);
        SendMessage(u, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0);
        // Pumps before clearing, so that late messages from creating and attaching the controls do
        // not end up in the log a test counts.
        display.PumpUntilIdle();
        Notes().clear();
        return u;
    }
    std::string BuddyText() {
        char buf[64] = {};
        GetWindowText(buddy, buf, sizeof buf);
        return buf;
    }
    // The control is 20 pixels high with one arrow above the other, so y 4 hits the upper arrow
    // and y 15 the lower one.
    void ClickUp(HWND u) { ClickAt(u, 8, 4); }
    void ClickDown(HWND u) { ClickAt(u, 8, 15); }

    HWND buddy = nullptr;
};

TEST_F(UpDownTest, BuddyIntegerTextWrapAndNotifications) {
    HWND u = Make(UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_WRAP);
    RECT br, ur;
    GetWindowRect(buddy, &br);
    GetWindowRect(u, &ur);
    // The buddy was 80 wide and the control is 16 wide, which leaves 64. The control then starts
    // exactly at the buddy's new right edge.
    EXPECT_EQ(br.right - br.left, 64);  // the buddy gave up the arrows' width
    EXPECT_EQ(ur.left, br.right);
    EXPECT_EQ(ur.bottom - ur.top, br.bottom - br.top);
    SendMessage(u, UDM_SETRANGE32, 0, 3);
    EXPECT_EQ(SendMessage(u, UDM_SETPOS32, 0, 2), 0);
    EXPECT_EQ(BuddyText(), "2");
    struct Step {
        bool up;
        int iPos, iDelta, pos;
        const char* text;
    };
    // iPos is the position before the step, and iDelta is the real distance moved. Wrapping up
    // from 3 therefore reports -3 and lands on 0, and wrapping down from 0 reports 3.
    const Step steps[] = {
        {true, 2, 1, 3, "3"},
        {true, 3, -3, 0, "0"},
        {false, 0, 3, 3, "3"},
        {false, 3, -1, 2, "2"},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        Notes().clear();
        if (steps[i].up)
            ClickUp(u);
        else
            ClickDown(u);
        // One click must give exactly three notes: the question, the new position and the end of
        // scrolling. The test stops here otherwise, since the lines below index them.
        ASSERT_EQ(Notes().size(), 3u) << "step " << i;
        EXPECT_EQ(Notes()[0].msg, WM_NOTIFY);
        EXPECT_EQ(Notes()[0].code, UDN_DELTAPOS);
        EXPECT_EQ(Notes()[0].from, u);
        EXPECT_EQ(Notes()[0].id, 41);
        EXPECT_EQ(Notes()[0].pos, steps[i].iPos) << "step " << i;
        EXPECT_EQ(Notes()[0].delta, steps[i].iDelta) << "step " << i;
        EXPECT_EQ(Notes()[1].msg, WM_VSCROLL);
        EXPECT_EQ(Notes()[1].code, static_cast<UINT>(SB_THUMBPOSITION));
        EXPECT_EQ(Notes()[1].pos, steps[i].pos) << "step " << i;
        EXPECT_EQ(Notes()[1].from, u);
        EXPECT_EQ(Notes()[2].code, static_cast<UINT>(SB_ENDSCROLL));
        EXPECT_EQ(BuddyText(), steps[i].text) << "step " << i;
        EXPECT_EQ(SendMessage(u, UDM_GETPOS32, 0, 0), steps[i].pos);
    }
}

TEST_F(UpDownTest, ClampsWithoutWrapAndParentMayRefuse) {
    HWND u = Make(UDS_SETBUDDYINT);
    // The 16-bit message takes the upper limit in the low word and the lower limit in the high
    // word, the reverse of the argument order of UDM_SETRANGE32.
    SendMessage(u, UDM_SETRANGE, 0, MAKELPARAM(5, 0));  // upper 5, lower 0
    EXPECT_EQ(SendMessage(u, UDM_GETRANGE, 0, 0), MAKELONG(5, 0));
    SendMessage(u, UDM_SETPOS, 0, MAKELPARAM(5, 0));
    ClickUp(u);  // at the upper end: nothing to ask
    EXPECT_TRUE(NotesOf(WM_NOTIFY).empty());
    EXPECT_EQ(LOWORD(SendMessage(u, UDM_GETPOS, 0, 0)), 5);
    // A nonzero answer to UDN_DELTAPOS refuses the step, so the position and the text must both
    // stay at 5.
    DeltaPosAnswer() = 1;
    ClickDown(u);
    // The log still covers both clicks. A count of 1 means that only the refused click asked the
    // parent.
    EXPECT_EQ(NotesOf(WM_NOTIFY).size(), 1u);
    EXPECT_EQ(SendMessage(u, UDM_GETPOS32, 0, 0), 5);
    EXPECT_EQ(BuddyText(), "5");
    // Neither click moved the position, so SB_THUMBPOSITION must be absent and only the end of
    // scrolling is reported.
    for (const Note& n : NotesOf(WM_VSCROLL)) EXPECT_EQ(n.code, static_cast<UINT>(SB_ENDSCROLL));
    DeltaPosAnswer() = 0;
    ClickDown(u);
    EXPECT_EQ(BuddyText(), "4");
}

// With a lower limit of 100 and an upper limit of 0, the down arrow moves towards 100 and so adds.
// Two clicks down and one up give 0, 1, 2, 1.
TEST_F(UpDownTest, DefaultRangeRunsDownwards) {
    HWND u = Make(0);
    int lo = 0, hi = 0;
    SendMessage(u, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
    EXPECT_EQ(lo, 100);
    EXPECT_EQ(hi, 0);
    ClickDown(u);
    ClickDown(u);
    ClickUp(u);
    EXPECT_EQ(SendMessage(u, UDM_GETPOS32, 0, 0), 1);
    auto notes = NotesOf(WM_NOTIFY);
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].delta, 1);
    EXPECT_EQ(notes[2].delta, -1);
    EXPECT_EQ(BuddyText(), "");  // without UDS_SETBUDDYINT the buddy keeps its text
}

TEST_F(UpDownTest, BuddyTextThousandsAndReading) {
    HWND u = Make(UDS_SETBUDDYINT);
    SendMessage(u, UDM_SETRANGE32, 0, 100000);
    SendMessage(u, UDM_SETPOS32, 0, 12345);
    EXPECT_EQ(BuddyText(), "12,345");
    SetWindowText(buddy, "77");
    // Starts as TRUE so that the FALSE expected below proves the control wrote to it.
    BOOL error = TRUE;
    EXPECT_EQ(SendMessage(u, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error)), 77);
    EXPECT_FALSE(error);
    SetWindowText(buddy, "seven");
    // Text that is not a number sets the error flag, and the last good value, 77, is returned. The
    // 16-bit UDM_GETPOS signals the same error through a nonzero high word.
    EXPECT_EQ(SendMessage(u, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error)), 77);
    EXPECT_TRUE(error);
    EXPECT_NE(HIWORD(SendMessage(u, UDM_GETPOS, 0, 0)), 0);
    SetWindowText(buddy, "1,000");
    // The step starts from the buddy's text, not from the stored 77, and the thousands separator
    // is accepted when reading: 1,000 becomes 1,001.
    ClickUp(u);
    EXPECT_EQ(BuddyText(), "1,001");
    HWND plain = Child(UPDOWN_CLASS, "", UDS_SETBUDDYINT | UDS_NOTHOUSANDS, 200, 10, 16, 20, 42);
    HWND other = Child(WC_STATIC, "", SS_LEFT, 200, 40, 80, 20, 43);
    EXPECT_EQ(SendMessage(plain, UDM_SETBUDDY, reinterpret_cast<WPARAM>(other), 0), 0);
    EXPECT_EQ(SendMessage(plain, UDM_GETBUDDY, 0, 0), reinterpret_cast<LRESULT>(other));
    SendMessage(plain, UDM_SETRANGE32, 0, 100000);
    SendMessage(plain, UDM_SETPOS32, 0, 54321);
    char buf[32] = {};
    GetWindowText(other, buf, sizeof buf);
    EXPECT_STREQ(buf, "54321");
}

TEST_F(UpDownTest, HoldingAcceleratesOnTheClock) {
    HWND u = Make(UDS_SETBUDDYINT);
    SendMessage(u, UDM_SETRANGE32, 0, 1000);
    // Each entry is a number of seconds held and the increment used from then on: 1 at first, 5
    // after two seconds.
    UDACCEL accel[] = {{0, 1}, {2, 5}};
    EXPECT_TRUE(SendMessage(u, UDM_SETACCEL, 2, reinterpret_cast<LPARAM>(accel)));
    UDACCEL got[3] = {};
    EXPECT_EQ(SendMessage(u, UDM_GETACCEL, 3, reinterpret_cast<LPARAM>(got)), 2);
    EXPECT_EQ(got[1].nInc, 5u);
    MoveTo(u, 8, 4);
    Press();
    struct Step {
        DWORD advance;
        int pos;
    };
    // The press steps at once, the first repeat comes after 400 ms and the next 100 ms later. The
    // 1500 ms jump reaches exactly 2000 ms and gives a single step of 5, from 3 to 8, not one for
    // every interval passed. The next 100 ms adds 5 more.
    const Step steps[] = {{0, 1}, {399, 1}, {1, 2}, {100, 3}, {1500, 8}, {100, 13}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        Advance(steps[i].advance);
        EXPECT_EQ(SendMessage(u, UDM_GETPOS32, 0, 0), steps[i].pos) << "step " << i;
    }
    Release();
    // Time passing after the release must not move the position, which shows that the repeat has
    // stopped.
    Advance(500);
    EXPECT_EQ(SendMessage(u, UDM_GETPOS32, 0, 0), 13);
    EXPECT_EQ(BuddyText(), "13");
    EXPECT_EQ(ScrollCodes(WM_VSCROLL).back(), static_cast<UINT>(SB_ENDSCROLL));
}

TEST_F(UpDownTest, ArrowKeysThroughTheBuddy) {
    HWND u = Make(UDS_SETBUDDYINT | UDS_ARROWKEYS);
    SendMessage(u, UDM_SETRANGE32, 0, 10);
    // The keys go to the buddy, not to the up-down control. UDS_ARROWKEYS makes the control act on
    // them: 1, 2, 1, 2, with a position code and an end code for each key.
    SetFocus(buddy);
    const int keys[] = {VK_UP, VK_UP, VK_DOWN, VK_UP};
    for (int k : keys) Key(k);
    EXPECT_EQ(SendMessage(u, UDM_GETPOS32, 0, 0), 2);
    EXPECT_EQ(BuddyText(), "2");
    EXPECT_EQ(ScrollCodes(WM_VSCROLL),
              (std::vector<UINT>{SB_THUMBPOSITION, SB_ENDSCROLL, SB_THUMBPOSITION, SB_ENDSCROLL,
                                 SB_THUMBPOSITION, SB_ENDSCROLL, SB_THUMBPOSITION, SB_ENDSCROLL}));
    DestroyWindow(u);  // the buddy gets its own window procedure back
    display.PumpUntilIdle();
    // Focus is still on the buddy. With the control gone the key must change nothing.
    Key(VK_UP);
    EXPECT_EQ(BuddyText(), "2");
}

}  // namespace
