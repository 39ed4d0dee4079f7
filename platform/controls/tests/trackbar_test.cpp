// Trackbar: keys, thumb drags, page steps while the channel is held (on the virtual clock), the
// TB_* codes the parent receives, range and geometry messages.
#include <gtest/gtest.h>

#include <vector>

#include "button_test_parent.h"

using namespace buttonstest;

namespace {

class TrackbarTest : public ControlTest {
  protected:
    // 217 x 30: the channel runs from x 8 to 208, two pixels per position of 0..100.
    HWND Make() {
        HWND t = Child(TRACKBAR_CLASS, "", TBS_HORZ, 10, 10, 217, 30, 55);
        Notes().clear();
        return t;
    }
};

TEST_F(TrackbarTest, Keys) {
    HWND t = Make();
    SetFocus(t);
    struct Step {
        int key;
        int code;
        int pos;
    };
    const Step steps[] = {
        {VK_RIGHT, TB_LINEDOWN, 1}, {VK_END, TB_BOTTOM, 100}, {VK_NEXT, TB_PAGEDOWN, 100}, {VK_PRIOR, TB_PAGEUP, 80},
        {VK_LEFT, TB_LINEUP, 79},   {VK_UP, TB_LINEUP, 78},   {VK_HOME, TB_TOP, 0},        {VK_DOWN, TB_LINEDOWN, 1},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        Notes().clear();
        Key(steps[i].key);
        EXPECT_EQ(ScrollCodes(WM_HSCROLL), (std::vector<UINT>{static_cast<UINT>(steps[i].code), TB_ENDTRACK})) << "step " << i;
        EXPECT_EQ(SendMessage(t, TBM_GETPOS, 0, 0), steps[i].pos) << "step " << i;
    }
    for (const Note& n : NotesOf(WM_HSCROLL)) EXPECT_EQ(n.from, t);
    EXPECT_EQ(SendMessage(t, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
}

TEST_F(TrackbarTest, ThumbDrag) {
    HWND t = Make();
    SendMessage(t, TBM_SETPOS, TRUE, 20);  // thumb centre at x 48
    RECT th{};
    SendMessage(t, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&th));
    EXPECT_EQ(th.left, 43);
    EXPECT_EQ(th.right, 54);
    MoveTo(t, 48, 15);
    Press();
    MoveTo(t, 108, 15);
    EXPECT_EQ(SendMessage(t, TBM_GETPOS, 0, 0), 50);
    MoveTo(t, 400, 15);
    Release();
    auto notes = NotesOf(WM_HSCROLL);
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

TEST_F(TrackbarTest, HoldingTheChannelPagesUpToThePointer) {
    HWND t = Make();
    MoveTo(t, 200, 15);  // position 96
    Press();
    struct Step {
        DWORD advance;
        int pos;
        size_t pages;
    };
    const Step steps[] = {{0, 20, 1}, {399, 20, 1}, {1, 40, 2}, {100, 60, 3}, {100, 80, 4}, {100, 96, 5}, {100, 96, 5}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        Advance(steps[i].advance);
        EXPECT_EQ(SendMessage(t, TBM_GETPOS, 0, 0), steps[i].pos) << "step " << i;
        EXPECT_EQ(ScrollCodes(WM_HSCROLL), std::vector<UINT>(steps[i].pages, TB_PAGEDOWN)) << "step " << i;
    }
    Release();
    EXPECT_EQ(ScrollCodes(WM_HSCROLL).back(), static_cast<UINT>(TB_ENDTRACK));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(TrackbarTest, RangeSizesAndGeometry) {
    HWND t = Make();
    SendMessage(t, TBM_SETRANGE, TRUE, MAKELPARAM(10, 50));
    EXPECT_EQ(SendMessage(t, TBM_GETRANGEMIN, 0, 0), 10);
    EXPECT_EQ(SendMessage(t, TBM_GETRANGEMAX, 0, 0), 50);
    EXPECT_EQ(SendMessage(t, TBM_GETPOS, 0, 0), 10);
    SendMessage(t, TBM_SETPOS, TRUE, 70);
    EXPECT_EQ(SendMessage(t, TBM_GETPOS, 0, 0), 50);
    SendMessage(t, TBM_SETRANGEMAX, TRUE, 40);
    EXPECT_EQ(SendMessage(t, TBM_GETPOS, 0, 0), 40);
    SendMessage(t, TBM_SETRANGEMIN, TRUE, -20);
    EXPECT_EQ(SendMessage(t, TBM_GETRANGEMIN, 0, 0), -20);
    EXPECT_EQ(SendMessage(t, TBM_SETPAGESIZE, 0, 7), 20);
    EXPECT_EQ(SendMessage(t, TBM_SETLINESIZE, 0, 3), 1);
    SendMessage(t, TBM_SETTICFREQ, 10, 0);
    SetFocus(t);
    Key(VK_NEXT);
    Key(VK_PRIOR);
    Key(VK_LEFT);
    EXPECT_EQ(SendMessage(t, TBM_GETPOS, 0, 0), 30);  // 40 (capped) - 7 - 3
    RECT ch{};
    SendMessage(t, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&ch));
    EXPECT_EQ(ch.left, 8);
    EXPECT_EQ(ch.right, 209);
    EXPECT_EQ(ch.bottom - ch.top, 4);

    HWND v = Child(TRACKBAR_CLASS, "", TBS_VERT, 300, 10, 30, 217, 56);
    SetFocus(v);
    Notes().clear();
    Key(VK_DOWN);
    EXPECT_EQ(ScrollCodes(WM_VSCROLL), (std::vector<UINT>{TB_LINEDOWN, TB_ENDTRACK}));
    EXPECT_TRUE(ScrollCodes(WM_HSCROLL).empty());
}

}  // namespace
