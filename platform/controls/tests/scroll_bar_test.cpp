// ScrollBar control: the codes sent to the parent for arrows, page areas, the thumb and keys,
// auto-repeat on the virtual clock, positions clamped by range and page.
#include <gtest/gtest.h>

#include <vector>

#include "testing/control_test_parent.h"

using namespace control_test;

namespace {

// Operates scroll bar controls by mouse, keys and SBM_ messages and compares the notifications the
// parent received with the expected sequences. MakeVertical gives nearly every test the same bar
// with an empty record, and the numbers in the tests follow from its geometry. The parent does not
// move the position in answer to a notification, so the thumb stays put unless a test sends
// SBM_SETPOS or changes the range. Codes reads the vertical notifications alone; the horizontal
// bar is checked through WM_HSCROLL.
class ScrollBarTest : public ControlTest {
protected:
    // A vertical bar 17 x 200: arrows 17 long, a track of 166, range 0..100 with a page of 10
    // (a thumb 16 long; positions 0..91).
    HWND MakeVertical() {
        HWND sb = Child(WC_SCROLLBAR, "", SBS_VERT | WS_TABSTOP, 10, 10, 17, 200, 77);
        // The range 0..100 has 101 units, so the thumb is 166 * 10 / 101 = 16 long, and the last
        // position is 100 - 10 + 1 = 91, where the page ends at the maximum.
        SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 0, 0};
        SendMessage(sb, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&si));
        display.PumpUntilIdle();
        // Drops whatever the setup caused, so a test counts from its own first action.
        Notes().clear();
        return sb;
    }
    std::vector<UINT> Codes() const { return ScrollCodes(WM_VSCROLL); }
};

TEST_F(ScrollBarTest, ArrowRepeatsOnTheClock) {
    HWND sb = MakeVertical();
    MoveTo(sb, 8, 5);
    Press();
    struct Step {
        DWORD advance;
        size_t lineUps;
    };
    // The times add up: the press sends one code at once, the first repeat comes after 400 ms, and
    // the next ones every 50 ms, at 450 and 500.
    const Step steps[] = {{0, 1}, {399, 1}, {1, 2}, {49, 2}, {1, 3}, {50, 4}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        Advance(steps[i].advance);
        // Round brackets build a vector of that many SB_LINEUP; braces would make a list of two
        // elements.
        EXPECT_EQ(Codes(), std::vector<UINT>(steps[i].lineUps, SB_LINEUP)) << "step " << i;
    }
    MoveTo(sb, 8, 100);  // off the arrow: the repeat pauses
    // Long enough for four more repeats, none of which may come while the pointer is off the
    // arrow.
    Advance(200);
    EXPECT_EQ(Codes().size(), 4u);
    Release();
    EXPECT_EQ(Codes().back(), static_cast<UINT>(SB_ENDSCROLL));
    EXPECT_EQ(GetCapture(), nullptr);
    for (const Note& n : NotesOf(WM_VSCROLL)) EXPECT_EQ(n.from, sb);
    // The repeat must have stopped with the release: the total stays at four line codes and one
    // SB_ENDSCROLL.
    Advance(500);
    EXPECT_EQ(Codes().size(), 5u);
}

TEST_F(ScrollBarTest, PageAreasStopAtTheThumb) {
    HWND sb = MakeVertical();
    // The thumb has 166 - 16 = 150 pixels to travel, so position 50 puts it at 17 + 150 * 50 / 91
    // = 99.
    SendMessage(sb, SBM_SETPOS, 50, TRUE);  // thumb at 99..115
    ClickAt(sb, 8, 150);
    // The lower arrow starts at 200 - 17 = 183, so 150 is in the page area and 190 on the arrow.
    ClickAt(sb, 8, 190);
    EXPECT_EQ(Codes(), (std::vector<UINT>{SB_PAGEDOWN, SB_ENDSCROLL, SB_LINEDOWN, SB_ENDSCROLL}));
    Notes().clear();
    MoveTo(sb, 8, 90);
    Press();
    EXPECT_EQ(Codes(), std::vector<UINT>{SB_PAGEUP});
    SendMessage(sb, SBM_SETPOS, 40,
                TRUE);  // the application scrolled: the thumb (82..98) is under the pointer
    // These would be the first and second repeat. With the thumb under the pointer neither is
    // sent, yet the release still sends its SB_ENDSCROLL.
    Advance(400);
    Advance(50);
    EXPECT_EQ(Codes(), std::vector<UINT>{SB_PAGEUP});
    Release();
    EXPECT_EQ(Codes(), (std::vector<UINT>{SB_PAGEUP, SB_ENDSCROLL}));
}

TEST_F(ScrollBarTest, ThumbDrag) {
    HWND sb = MakeVertical();
    MoveTo(sb, 8, 20);  // on the thumb (17..33)
    Press();
    EXPECT_TRUE(Codes().empty());
    MoveTo(sb, 8, 95);
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    SendMessage(sb, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&si));
    // The pointer went down 75 of the 150 pixels of travel: 75 * 91 / 150 = 45.5, rounded to 46.
    // The 3 pixels between the thumb's top and the grip do not count.
    EXPECT_EQ(si.nTrackPos, 46);
    EXPECT_EQ(si.nPos, 0);  // the application moves the position itself
    MoveTo(sb, 8, 500);     // past the end: the last position
    Release();
    auto notes = NotesOf(WM_VSCROLL);
    // One SB_THUMBTRACK for each move, then the final position and the end of the scroll, both
    // sent by the release.
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[0].code, static_cast<UINT>(SB_THUMBTRACK));
    EXPECT_EQ(notes[0].pos, 46);
    EXPECT_EQ(notes[1].code, static_cast<UINT>(SB_THUMBTRACK));
    EXPECT_EQ(notes[1].pos, 91);
    EXPECT_EQ(notes[2].code, static_cast<UINT>(SB_THUMBPOSITION));
    EXPECT_EQ(notes[2].pos, 91);
    EXPECT_EQ(notes[3].code, static_cast<UINT>(SB_ENDSCROLL));
}

TEST_F(ScrollBarTest, KeysAndHorizontalBars) {
    HWND sb = MakeVertical();
    SetFocus(sb);
    const int keys[] = {VK_DOWN, VK_UP, VK_NEXT, VK_PRIOR, VK_HOME, VK_END};
    for (int k : keys) Key(k);
    // A key press counts as a whole scroll, so every code is followed by its own SB_ENDSCROLL.
    EXPECT_EQ(Codes(), (std::vector<UINT>{SB_LINEDOWN, SB_ENDSCROLL, SB_LINEUP, SB_ENDSCROLL,
                                          SB_PAGEDOWN, SB_ENDSCROLL, SB_PAGEUP, SB_ENDSCROLL,
                                          SB_TOP, SB_ENDSCROLL, SB_BOTTOM, SB_ENDSCROLL}));
    HWND h = Child(WC_SCROLLBAR, "", SBS_HORZ, 10, 250, 200, 17, 78);
    Notes().clear();
    // x = 195 is on the right arrow, which starts at 183.
    ClickAt(h, 195, 8);
    auto notes = NotesOf(WM_HSCROLL);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].code, static_cast<UINT>(SB_LINERIGHT));
    EXPECT_EQ(notes[0].from, h);
    // SB_LINERIGHT and SB_LINEDOWN have the same value, so it is the message that tells the
    // directions apart.
    EXPECT_TRUE(NotesOf(WM_VSCROLL).empty());
}

TEST_F(ScrollBarTest, RangeAndPositionMessages) {
    HWND sb = MakeVertical();
    // `result` is what the message answers, the position before it; `pos` is the position
    // afterwards. Each row therefore starts from the `pos` of the row above.
    struct Step {
        UINT msg;
        WPARAM wp;
        LPARAM lp;
        LRESULT result;
        int pos;
    };
    // The page of 10 limits the position in every range: 0..40 allows up to 40 - 10 + 1 = 31, so
    // 60 becomes 31, and 10..20 allows up to 11. The -4 arrives as a huge unsigned value and must
    // still be read as negative, giving 0 and not 91.
    const Step steps[] = {
        {SBM_SETPOS, 30, TRUE, 0, 30},
        {SBM_SETPOS, 200, TRUE, 30, 91},
        {SBM_SETPOS, static_cast<WPARAM>(-4), TRUE, 91, 0},
        {SBM_SETPOS, 60, FALSE, 0, 60},
        {SBM_SETRANGE, 0, 40, 60, 31},
        {SBM_SETRANGE, 10, 20, 31, 11},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_EQ(SendMessage(sb, steps[i].msg, steps[i].wp, steps[i].lp), steps[i].result)
            << "step " << i;
        EXPECT_EQ(SendMessage(sb, SBM_GETPOS, 0, 0), steps[i].pos) << "step " << i;
    }
    int lo = 0, hi = 0;
    SendMessage(sb, SBM_GETRANGE, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
    EXPECT_EQ(lo, 10);
    EXPECT_EQ(hi, 20);
    SCROLLINFO si{sizeof si, SIF_PAGE, 0, 0, 0, 0, 0};
    SendMessage(sb, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&si));
    EXPECT_EQ(si.nPage, 10u);
    // Changes made by messages are not reported to the parent; the notifications are for the
    // user's actions.
    EXPECT_TRUE(Codes().empty());
}

}  // namespace
