// Trackbar: keys, thumb drags, page steps while the channel is held (on the virtual clock), the
// TB_* codes the parent receives, range and geometry messages.
#include <gtest/gtest.h>

#include <vector>

#include "testing/control_test_parent.h"

using namespace control_test;

namespace {

// Drives a real trackbar window through messages and simulated input, then checks three things:
// the values it answers, the scroll notes its parent logged, and the pixels it drew. Make gives
// the standard control at position 0 with an emptied log, while tests that need other styles or
// sizes call Child directly. Horizontal expectations rest on one mapping, x = 8 + 2 * position for
// a width of 217 and a range of 0..100, so changing the size or range means recomputing the
// numbers. The note log is shared by all controls under the parent and keeps growing until
// cleared, so a test clears it just before the input it wants to count.
class TrackbarTest : public ControlTest {
protected:
    // 217 x 30: the channel runs from x 8 to 208, two pixels per position of 0..100.
    HWND Make() {
        HWND t = Child(TRACKBAR_CLASS, "", TBS_HORZ, 10, 10, 217, 30, 55);
        // Cleared after creation, so that anything the parent logged while the control was being
        // made is not counted as a reaction to input.
        Notes().clear();
        return t;
    }
};

// Walks one control through the keys in sequence, so each expected position depends on the step
// before: 0, right 1, End 100, page down 100, page up 80, left 79, up 78, Home 0, down 1.
// Reordering the steps changes the numbers.
TEST_F(TrackbarTest, Keys) {
    HWND t = Make();
    SetFocus(t);
    struct Step {
        int key;
        int code;
        int pos;
    };
    // Page down at 100 cannot move the thumb, yet its code and TB_ENDTRACK are still expected: the
    // parent hears about the key, not about the change. The page of 20 is the default for the
    // range 0..100.
    const Step steps[] = {
        {VK_RIGHT, TB_LINEDOWN, 1}, {VK_END, TB_BOTTOM, 100},  {VK_NEXT, TB_PAGEDOWN, 100},
        {VK_PRIOR, TB_PAGEUP, 80},  {VK_LEFT, TB_LINEUP, 79},  {VK_UP, TB_LINEUP, 78},
        {VK_HOME, TB_TOP, 0},       {VK_DOWN, TB_LINEDOWN, 1},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        // Without this the codes of earlier keys would pile up and the two-element comparison
        // would fail from the second step on.
        Notes().clear();
        Key(steps[i].key);
        EXPECT_EQ(ScrollCodes(WM_HSCROLL),
                  (std::vector<UINT>{static_cast<UINT>(steps[i].code), TB_ENDTRACK}))
            << "step " << i;
        EXPECT_EQ(SendMessage(t, TBM_GETPOS, 0, 0), steps[i].pos) << "step " << i;
    }
    // The log was cleared at the start of each step, so these are the notes of the last key alone.
    for (const Note& n : NotesOf(WM_HSCROLL)) EXPECT_EQ(n.from, t);
    EXPECT_EQ(SendMessage(t, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
}

// Follows one drag from press to release. The expected log has four entries, so the press itself
// reports nothing, each move gives a TB_THUMBTRACK, and the release adds TB_THUMBPOSITION and
// TB_ENDTRACK.
TEST_F(TrackbarTest, ThumbDrag) {
    HWND t = Make();
    SendMessage(t, TBM_SETPOS, TRUE, 20);  // thumb centre at x 48
    RECT th{};
    SendMessage(t, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&th));
    // The thumb is 11 pixels wide around its centre at 48: 5 pixels to the left give 43, and the
    // exclusive right edge is 48 + 6 = 54.
    EXPECT_EQ(th.left, 43);
    EXPECT_EQ(th.right, 54);
    // Pressing exactly at the centre leaves no grab offset, so pointer x converts straight to a
    // position: (108 - 8) / 2 = 50.
    MoveTo(t, 48, 15);
    Press();
    MoveTo(t, 108, 15);
    EXPECT_EQ(SendMessage(t, TBM_GETPOS, 0, 0), 50);
    // x 400 lies outside the 217-pixel window. The drag still follows because the control holds
    // the capture, and the position stops at 100.
    MoveTo(t, 400, 15);
    Release();
    auto notes = NotesOf(WM_HSCROLL);
    // An assertion that ends the test, because the lines below index the vector up to 3.
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[0].code, static_cast<UINT>(TB_THUMBTRACK));
    EXPECT_EQ(notes[0].pos, 50);
    EXPECT_EQ(notes[1].code, static_cast<UINT>(TB_THUMBTRACK));
    EXPECT_EQ(notes[1].pos, 100);
    EXPECT_EQ(notes[2].code, static_cast<UINT>(TB_THUMBPOSITION));
    EXPECT_EQ(notes[2].pos, 100);
    EXPECT_EQ(notes[3].code, static_cast<UINT>(TB_ENDTRACK));
    EXPECT_EQ(SendMessage(t, TBM_GETPOS, 0, 0), 100);
}

// Checks the timing of auto-repeat and where it stops. The pointer is at (200 - 8) / 2 = 96, which
// is not a multiple of the page of 20, so the last page has to be cut short instead of
// overshooting to 100.
TEST_F(TrackbarTest, HoldingTheChannelPagesUpToThePointer) {
    HWND t = Make();
    MoveTo(t, 200, 15);  // position 96
    Press();
    struct Step {
        DWORD advance;
        int pos;
        size_t pages;
    };
    // The press pages once at once, the second page comes after 400 ms (399 is still too early),
    // and later ones every 100 ms. The fifth page goes from 80 to 96, and the next interval adds
    // neither movement nor a code.
    const Step steps[] = {{0, 20, 1},   {399, 20, 1}, {1, 40, 2},  {100, 60, 3},
                          {100, 80, 4}, {100, 96, 5}, {100, 96, 5}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        Advance(steps[i].advance);
        EXPECT_EQ(SendMessage(t, TBM_GETPOS, 0, 0), steps[i].pos) << "step " << i;
        // The log is not cleared inside this loop, so the expected vector holds all pages so far
        // and no TB_ENDTRACK while the button is down.
        EXPECT_EQ(ScrollCodes(WM_HSCROLL), std::vector<UINT>(steps[i].pages, TB_PAGEDOWN))
            << "step " << i;
    }
    Release();
    EXPECT_EQ(ScrollCodes(WM_HSCROLL).back(), static_cast<UINT>(TB_ENDTRACK));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(TrackbarTest, RangeSizesAndGeometry) {
    HWND t = Make();
    // TBM_SETRANGE packs the minimum in the low word and the maximum in the high word. The
    // position was 0, so the new minimum pulls it up to 10.
    SendMessage(t, TBM_SETRANGE, TRUE, MAKELPARAM(10, 50));
    EXPECT_EQ(SendMessage(t, TBM_GETRANGEMIN, 0, 0), 10);
    EXPECT_EQ(SendMessage(t, TBM_GETRANGEMAX, 0, 0), 50);
    EXPECT_EQ(SendMessage(t, TBM_GETPOS, 0, 0), 10);
    SendMessage(t, TBM_SETPOS, TRUE, 70);
    EXPECT_EQ(SendMessage(t, TBM_GETPOS, 0, 0), 50);
    SendMessage(t, TBM_SETRANGEMAX, TRUE, 40);
    EXPECT_EQ(SendMessage(t, TBM_GETPOS, 0, 0), 40);
    // The separate minimum and maximum messages carry a full value in lParam, so a negative bound
    // needs no packing into 16 bits.
    SendMessage(t, TBM_SETRANGEMIN, TRUE, -20);
    EXPECT_EQ(SendMessage(t, TBM_GETRANGEMIN, 0, 0), -20);
    // Both size messages return the previous value. The page is still 20 although the range has
    // changed since creation, so it does not follow these range messages.
    EXPECT_EQ(SendMessage(t, TBM_SETPAGESIZE, 0, 7), 20);
    EXPECT_EQ(SendMessage(t, TBM_SETLINESIZE, 0, 3), 1);
    SendMessage(t, TBM_SETTICFREQ, 10, 0);
    SetFocus(t);
    // Page down leaves the position at the maximum of 40, page up subtracts the new page of 7 to
    // give 33, and left subtracts the new line of 3 to give 30.
    Key(VK_NEXT);
    Key(VK_PRIOR);
    Key(VK_LEFT);
    EXPECT_EQ(SendMessage(t, TBM_GETPOS, 0, 0), 30);  // 40 (capped) - 7 - 3
    RECT ch{};
    SendMessage(t, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&ch));
    EXPECT_EQ(ch.left, 8);
    // The right edge is exclusive, so the pixel of the last position, 208, still belongs to the
    // channel.
    EXPECT_EQ(ch.right, 209);
    EXPECT_EQ(ch.bottom - ch.top, 4);

    // The orientation picks the message: a vertical control reports the same TB_* codes through
    // WM_VSCROLL, and nothing may arrive as WM_HSCROLL.
    HWND v = Child(TRACKBAR_CLASS, "", TBS_VERT, 300, 10, 30, 217, 56);
    SetFocus(v);
    Notes().clear();
    Key(VK_DOWN);
    EXPECT_EQ(ScrollCodes(WM_VSCROLL), (std::vector<UINT>{TB_LINEDOWN, TB_ENDTRACK}));
    EXPECT_TRUE(ScrollCodes(WM_HSCROLL).empty());
}

// Tick indexes and the TBM_GETPTICS array cover only the ticks between the two ends, while
// TBM_GETNUMTICS counts the ends as well. Ticks at 25, 50 and 75 therefore give a count of 5.
TEST_F(TrackbarTest, TickPositions) {
    struct Case {
        DWORD style;
        int freq;                // TBM_SETTICFREQ, 0 for none
        std::vector<int> added;  // TBM_SETTIC
        std::vector<int> ticks;  // TBM_GETPTICS
        int count;               // TBM_GETNUMTICS
    };
    // Added ticks merge with the automatic ones in ascending order: frequency 40 plus an added 10
    // gives 10, 40, 80. Adding 10 twice, or adding an end, succeeds but creates no new entry. With
    // TBS_NOTICKS the added tick can still be read back, yet the count is 0.
    const Case cases[] = {
        {TBS_AUTOTICKS, 25, {}, {25, 50, 75}, 5},
        {TBS_AUTOTICKS, 30, {}, {30, 60, 90}, 5},
        {TBS_AUTOTICKS, 100, {}, {}, 2},
        {TBS_AUTOTICKS, 40, {10}, {10, 40, 80}, 5},
        {0, 25, {}, {}, 2},  // the frequency needs TBS_AUTOTICKS
        {0, 0, {70, 10, 40, 10}, {10, 40, 70}, 5},
        {0, 0, {0, 100}, {}, 2},  // the ends are always there
        {TBS_NOTICKS, 0, {50}, {50}, 0},
    };
    for (const Case& c : cases) {
        HWND t = Child(TRACKBAR_CLASS, "", TBS_HORZ | c.style, 10, 10, 217, 30, 57);
        if (c.freq) SendMessage(t, TBM_SETTICFREQ, static_cast<WPARAM>(c.freq), 0);
        for (int a : c.added) EXPECT_EQ(SendMessage(t, TBM_SETTIC, 0, a), TRUE);
        EXPECT_EQ(SendMessage(t, TBM_GETNUMTICS, 0, 0), c.count) << c.style << " " << c.freq;
        std::vector<int> got;
        auto* tics = reinterpret_cast<const int*>(SendMessage(t, TBM_GETPTICS, 0, 0));
        // The pointer is null when there are no inner ticks, so it is tested before use. A null
        // where ticks were expected leaves got empty and fails the comparison below.
        for (size_t i = 0; i < c.ticks.size() && tics; ++i) got.push_back(tics[i]);
        EXPECT_EQ(got, c.ticks);
        for (size_t i = 0; i < c.ticks.size(); ++i) {
            EXPECT_EQ(SendMessage(t, TBM_GETTIC, i, 0), c.ticks[i]);
            EXPECT_EQ(SendMessage(t, TBM_GETTICPOS, i, 0),
                      8 + 2 * c.ticks[i]);  // two pixels a position
        }
        // One past the last inner tick is already out of range for both queries, even though the
        // end tick exists.
        EXPECT_EQ(SendMessage(t, TBM_GETTIC, c.ticks.size(), 0), -1);
        EXPECT_EQ(SendMessage(t, TBM_GETTICPOS, c.ticks.size(), 0), -1);
        DestroyWindow(t);
    }

    HWND t = Child(TRACKBAR_CLASS, "", TBS_HORZ | TBS_AUTOTICKS, 10, 10, 217, 30, 57);
    // Frequency 1 gives 99 inner ticks, and the two ends make 101.
    EXPECT_EQ(SendMessage(t, TBM_GETNUMTICS, 0, 0), 101);  // a tick every position by default
    EXPECT_EQ(SendMessage(t, TBM_SETTIC, 0, 101), FALSE);
    EXPECT_EQ(SendMessage(t, TBM_SETTIC, 0, -1), FALSE);
    SendMessage(t, TBM_SETTICFREQ, 10, 0);
    SendMessage(t, TBM_SETRANGE, TRUE, MAKELPARAM(0, 50));  // the automatic ticks follow the range
    // Inner ticks at 10, 20, 30 and 40 plus the two ends make 6. The channel still spans 200
    // pixels, now for 50 positions, which puts the first inner tick at 8 + 4 * 10.
    EXPECT_EQ(SendMessage(t, TBM_GETNUMTICS, 0, 0), 6);
    EXPECT_EQ(SendMessage(t, TBM_GETTICPOS, 0, 0), 8 + 40);  // four pixels a position now
    // Clearing also drops the automatic ticks. Only the two ends remain in the count, and with no
    // inner ticks the array pointer is null.
    SendMessage(t, TBM_CLEARTICS, TRUE, 0);
    EXPECT_EQ(SendMessage(t, TBM_GETNUMTICS, 0, 0), 2);
    EXPECT_EQ(SendMessage(t, TBM_GETPTICS, 0, 0), 0);
    // A huge range does not make a tick per position.
    SendMessage(t, TBM_SETRANGEMAX, TRUE, 2000000000);
    SendMessage(t, TBM_SETTICFREQ, 1, 0);
    // An upper bound instead of an exact count: the number of ticks must stay limited however many
    // positions the range has.
    EXPECT_LE(SendMessage(t, TBM_GETNUMTICS, 0, 0), 4098);
}

TEST_F(TrackbarTest, TickMarksDrawnOnTheChosenSides) {
    // 40 pixels high: the 21-pixel thumb spans y 9..29, marks start 3 pixels off it.
    struct Case {
        DWORD style;
        bool above, below;
    };
    const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    for (const Case& c : {Case{TBS_BOTTOM, false, true}, Case{TBS_TOP, true, false},
                          Case{TBS_BOTH, true, true}, Case{TBS_NOTICKS, false, false}}) {
        HWND t = Child(TRACKBAR_CLASS, "", TBS_HORZ | TBS_AUTOTICKS | c.style, 10, 10, 217, 40, 57);
        // Over 0..100 this leaves a single inner tick at 50, so x 108 must show ink and x 98 must
        // not. Both probe rows, y 32 and y 5, lie outside the thumb.
        SendMessage(t, TBM_SETTICFREQ, 50, 0);
        EXPECT_EQ(Pixel(t, 108, 32) == ink, c.below) << c.style;  // the middle tick, position 50
        EXPECT_EQ(Pixel(t, 108, 5) == ink, c.above) << c.style;
        EXPECT_NE(Pixel(t, 98, 32), ink) << c.style;  // no tick at position 45
        DestroyWindow(t);
    }
    // Without TBS_AUTOTICKS only the ends and added ticks are drawn.
    HWND t = Child(TRACKBAR_CLASS, "", TBS_HORZ, 10, 10, 217, 40, 57);
    SendMessage(t, TBM_SETTICFREQ, 50, 0);
    EXPECT_NE(Pixel(t, 108, 32), ink);
    // x 208 is position 100, the end tick, which is drawn without any request. The tick added at
    // 30 lands on x 8 + 2 * 30 = 68.
    EXPECT_EQ(Pixel(t, 208, 32), ink);
    SendMessage(t, TBM_SETTIC, 0, 30);
    EXPECT_EQ(Pixel(t, 68, 32), ink);
    // A vertical trackbar marks its right side, or the left with TBS_LEFT.
    HWND v = Child(TRACKBAR_CLASS, "", TBS_VERT | TBS_LEFT, 250, 10, 40, 217, 58);
    // Along a vertical control the same mapping applies to y, so y 208 is the tick at position
    // 100, while x 5 and x 32 probe the two sides of the thumb.
    EXPECT_EQ(Pixel(v, 5, 208), ink);
    EXPECT_NE(Pixel(v, 32, 208), ink);
}

// Probes a row in the middle of the channel. The thumb stays at position 0, near x 8, so it never
// covers the probed pixels.
TEST_F(TrackbarTest, SelectionRangeIsClampedAndDrawnInTheChannel) {
    HWND t =
        Child(TRACKBAR_CLASS, "", TBS_HORZ | TBS_ENABLESELRANGE | TBS_NOTICKS, 10, 10, 217, 40, 57);
    EXPECT_EQ(SendMessage(t, TBM_GETSELSTART, 0, 0), -1);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    RECT ch{};
    SendMessage(t, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&ch));
    int y = (ch.top + ch.bottom) / 2;
    EXPECT_NE(Pixel(t, 88, y), highlight);
    SendMessage(t, TBM_SETSEL, TRUE, MAKELPARAM(20, 60));
    EXPECT_EQ(SendMessage(t, TBM_GETSELSTART, 0, 0), 20);
    EXPECT_EQ(SendMessage(t, TBM_GETSELEND, 0, 0), 60);
    struct Probe {
        int x;
        bool inside;
    };
    // Both ends of the selection are inclusive: x 48 and x 128 are highlighted, while one position
    // further out, x 46 and x 130, is not.
    for (const Probe& p : {Probe{8 + 2 * 20, true}, Probe{88, true}, Probe{8 + 2 * 60, true},
                           Probe{8 + 2 * 19, false}, Probe{8 + 2 * 61, false}, Probe{168, false}})
        EXPECT_EQ(Pixel(t, p.x, y) == highlight, p.inside) << p.x;

    SendMessage(t, TBM_SETSELEND, TRUE, 150);
    EXPECT_EQ(SendMessage(t, TBM_GETSELEND, 0, 0), 100);
    SendMessage(t, TBM_SETSELSTART, TRUE, -30);
    EXPECT_EQ(SendMessage(t, TBM_GETSELSTART, 0, 0), 0);
    // x 168 is position 80. It was outside 20..60 before and is inside now that the selection has
    // been clamped to 0..100.
    EXPECT_EQ(Pixel(t, 168, y), highlight);
    SendMessage(t, TBM_SETRANGEMAX, TRUE, 50);  // a shrinking range takes the selection along
    EXPECT_EQ(SendMessage(t, TBM_GETSELEND, 0, 0), 50);
    SendMessage(t, TBM_CLEARSEL, TRUE, 0);
    EXPECT_EQ(SendMessage(t, TBM_GETSELSTART, 0, 0), -1);
    EXPECT_EQ(SendMessage(t, TBM_GETSELEND, 0, 0), -1);
    // With the range now 0..50, x 88 stands for position 20. That was inside the selection 0..50,
    // so the missing highlight shows that clearing also repainted.
    EXPECT_NE(Pixel(t, 88, y), highlight);

    // Without TBS_ENABLESELRANGE the range is kept but not shown.
    HWND plain = Child(TRACKBAR_CLASS, "", TBS_HORZ | TBS_NOTICKS, 10, 60, 217, 40, 58);
    SendMessage(plain, TBM_SETSEL, TRUE, MAKELPARAM(20, 60));
    EXPECT_EQ(SendMessage(plain, TBM_GETSELEND, 0, 0), 60);
    SendMessage(plain, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&ch));
    EXPECT_NE(Pixel(plain, 88, (ch.top + ch.bottom) / 2), highlight);
}

// Buddies touch the trackbar's ends and are centred across it. wParam TRUE means the left or top
// buddy, FALSE the right or bottom one, and TBM_SETBUDDY returns the buddy it replaces, 0 if there
// was none.
TEST_F(TrackbarTest, BuddiesSitAtTheEnds) {
    HWND t = Child(TRACKBAR_CLASS, "", TBS_HORZ, 60, 20, 200, 30, 57);
    HWND left = Child("Static", "0", 0, 0, 0, 30, 16, 70);
    HWND right = Child("Static", "100", 0, 0, 0, 40, 20, 71);
    EXPECT_EQ(SendMessage(t, TBM_SETBUDDY, TRUE, reinterpret_cast<LPARAM>(left)), 0);
    EXPECT_EQ(SendMessage(t, TBM_SETBUDDY, FALSE, reinterpret_cast<LPARAM>(right)), 0);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(t, TBM_GETBUDDY, TRUE, 0)), left);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(t, TBM_GETBUDDY, FALSE, 0)), right);
    auto placed = [&](HWND w) {
        RECT r;
        GetWindowRect(w, &r);
        // GetWindowRect answers in screen coordinates, while the expected numbers are in the
        // parent's. The RECT is converted as two points.
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
        return r;
    };
    RECT l = placed(left), r = placed(right);
    EXPECT_EQ(l.right, 60);
    EXPECT_EQ(l.top, 20 + (30 - 16) / 2);
    EXPECT_EQ(r.left, 260);
    EXPECT_EQ(r.top, 20 + (30 - 20) / 2);
    SetWindowPos(t, nullptr, 100, 50, 150, 40, SWP_NOZORDER);  // they follow the trackbar
    l = placed(left);
    r = placed(right);
    EXPECT_EQ(l.right, 100);
    EXPECT_EQ(l.top, 50 + (40 - 16) / 2);
    EXPECT_EQ(r.left, 250);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(t, TBM_SETBUDDY, TRUE, 0)),
              left);  // the old buddy comes back
    EXPECT_EQ(SendMessage(t, TBM_GETBUDDY, TRUE, 0), 0);

    HWND v = Child(TRACKBAR_CLASS, "", TBS_VERT, 300, 60, 30, 150, 58);
    SendMessage(v, TBM_SETBUDDY, TRUE, reinterpret_cast<LPARAM>(left));
    // This window is still the right buddy of the first trackbar as well. The first one is not
    // moved again, so the placement by the vertical one stands.
    SendMessage(v, TBM_SETBUDDY, FALSE, reinterpret_cast<LPARAM>(right));
    l = placed(left);
    r = placed(right);
    EXPECT_EQ(l.bottom, 60);
    EXPECT_EQ(l.left, 300 + (30 - 30) / 2);
    EXPECT_EQ(r.top, 210);
    // A buddy wider than the trackbar sticks out evenly on both sides: 300 + (30 - 40) / 2 = 295.
    EXPECT_EQ(r.left, 300 + (30 - 40) / 2);
    DestroyWindow(right);  // a destroyed buddy is simply no longer placed
    SetWindowPos(v, nullptr, 310, 60, 30, 150, SWP_NOZORDER);
    EXPECT_EQ(placed(left).left, 310);
}

// The length is measured across the channel, so on a horizontal control it is the thumb's height.
// A length of 12 in a 40-pixel window is centred at y 14.
TEST_F(TrackbarTest, FixedThumbLength) {
    HWND fixed = Child(TRACKBAR_CLASS, "", TBS_HORZ | TBS_FIXEDLENGTH, 10, 10, 217, 40, 57);
    EXPECT_EQ(SendMessage(fixed, TBM_GETTHUMBLENGTH, 0, 0), 21);
    SendMessage(fixed, TBM_SETTHUMBLENGTH, 12, 0);
    EXPECT_EQ(SendMessage(fixed, TBM_GETTHUMBLENGTH, 0, 0), 12);
    RECT th{};
    SendMessage(fixed, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&th));
    EXPECT_EQ(th.bottom - th.top, 12);
    EXPECT_EQ(th.top, (40 - 12) / 2);
    SendMessage(fixed, TBM_SETTHUMBLENGTH, 0, 0);  // refused
    // The cast turns -4 into a huge unsigned WPARAM. Like zero, it must leave the length at 12.
    SendMessage(fixed, TBM_SETTHUMBLENGTH, static_cast<WPARAM>(-4), 0);
    EXPECT_EQ(SendMessage(fixed, TBM_GETTHUMBLENGTH, 0, 0), 12);

    HWND free = Child(TRACKBAR_CLASS, "", TBS_HORZ, 10, 60, 217, 40, 58);
    SendMessage(free, TBM_SETTHUMBLENGTH, 12, 0);  // only with TBS_FIXEDLENGTH
    EXPECT_EQ(SendMessage(free, TBM_GETTHUMBLENGTH, 0, 0), 21);
}

// TBS_DOWNISLEFT swaps only the up and down keys, and only on a horizontal control. Each case
// starts at 50 with a line of 1, so 51 or 49 shows the direction, and the code must agree with it.
TEST_F(TrackbarTest, UpAndDownFollowDownIsLeft) {
    struct Case {
        DWORD style;
        int key;
        int pos;
        UINT code;
    };
    const Case cases[] = {
        {TBS_HORZ, VK_DOWN, 51, TB_LINEDOWN},
        {TBS_HORZ, VK_UP, 49, TB_LINEUP},
        {TBS_HORZ | TBS_DOWNISLEFT, VK_DOWN, 49, TB_LINEUP},
        {TBS_HORZ | TBS_DOWNISLEFT, VK_UP, 51, TB_LINEDOWN},
        {TBS_HORZ | TBS_DOWNISLEFT, VK_RIGHT, 51, TB_LINEDOWN},
        {TBS_HORZ | TBS_DOWNISLEFT, VK_LEFT, 49, TB_LINEUP},
        {TBS_VERT | TBS_DOWNISLEFT, VK_DOWN, 51, TB_LINEDOWN},  // vertical: down is down
        {TBS_HORZ | TBS_REVERSED, VK_RIGHT, 51, TB_LINEDOWN},   // only a label
    };
    for (const Case& c : cases) {
        HWND t = Child(TRACKBAR_CLASS, "", c.style, 10, 10, 217, 30, 57);
        SendMessage(t, TBM_SETPOS, TRUE, 50);
        SetFocus(t);
        // Messages still queued from creation and focus are delivered before the log is cleared,
        // so that the first code found below comes from the key.
        display.PumpUntilIdle();
        Notes().clear();
        Key(c.key);
        EXPECT_EQ(SendMessage(t, TBM_GETPOS, 0, 0), c.pos) << c.style << " " << c.key;
        std::vector<UINT> codes = ScrollCodes((c.style & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL);
        // Ends the test on an empty list, because front() on an empty vector is undefined.
        ASSERT_FALSE(codes.empty());
        EXPECT_EQ(codes.front(), c.code);
        DestroyWindow(t);
    }
}

}  // namespace
