// The skinned scroll bar on the headless desktop: its parts for given ranges, pages and sizes,
// what presses, holds and drags report to the parent, and how it looks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/common_controls.h"
#include "platform/dialog.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_scroll_bar.h"
#include "skin_window_fixture.h"
#include "testing/window_clock.h"

namespace {

// A parent that records its bars' reports as "v|h code high-word" plus the bar's own m_nPos.
class BarParent : public CWnd {
public:
    std::vector<std::string> log;
    // Runs parallel to log: an entry is the bar's m_nPos at the moment of the report with the same
    // index, or -1 if the handle has no object.
    std::vector<int> positions;
    BOOL Make() {
        return CreateEx(0, nullptr, "bars", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20, 400,
                        300, nullptr, nullptr);
    }

protected:
    // The parent answers 0 and sets no position, so a bar in these tests moves itself and has
    // stored the new m_nPos before it reports. The handle in lParam identifies the bar; the static
    // cast relies on these messages coming from CDSScrollBar children.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_VSCROLL || message == WM_HSCROLL) {
            log.push_back(std::string(message == WM_VSCROLL ? "v " : "h ") +
                          std::to_string(LOWORD(wParam)) + " " + std::to_string(HIWORD(wParam)));
            auto* bar = static_cast<CDSScrollBar*>(
                CWnd::FromHandlePermanent(reinterpret_cast<HWND>(lParam)));
            positions.push_back(bar ? bar->m_nPos : -1);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

SCROLLINFO Info(int min, int max, int page, int pos) {
    return SCROLLINFO{sizeof(SCROLLINFO),
                      SIF_RANGE | SIF_PAGE | SIF_POS,
                      min,
                      max,
                      static_cast<UINT>(page),
                      pos,
                      0};
}

std::string Str(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

class ScrollBarTest : public SkinWindowTest {
protected:
    void SetUp() override {
        SkinWindowTest::SetUp();
        ASSERT_TRUE(parent.Make());
    }
    // The bars go before their parent. The spent ones are walked as well, since a failed ASSERT
    // leaves a test ahead of its own DestroyWindow.
    void TearDown() override {
        if (bar.m_hWnd) bar.DestroyWindow();
        for (auto& b : spent) b->DestroyWindow();
        parent.DestroyWindow();
        SkinWindowTest::TearDown();
    }
    // A visible vertical bar at (10, 10) of the given size.
    void MakeVertical(int w, int h, DWORD extra = 0) {
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT | extra,
                               CRect(10, 10, 10 + w, 10 + h), &parent, 5));
    }
    POINT Centre(int part) {
        RECT r = bar.GetPartRect(part);
        return ScreenPoint(bar, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // Time moves in steps of 10 ms, with the queue emptied after each. A timer that falls due
    // several times before its message is read yields one message, so a single long jump would
    // lose repeats.
    void Advance(int ms) {
        for (int t = 0; t < ms; t += 10) {
            clock.Advance(10);
            display->PumpUntilIdle();
        }
    }

    // A control object serves one window: each case of a table takes a new one.
    CDSScrollBar& Fresh() {
        // The vector holds pointers, so a reference handed out earlier stays valid when the vector
        // grows, and the objects live until the fixture is gone.
        spent.push_back(std::make_unique<CDSScrollBar>());
        return *spent.back();
    }

    tarvex_test::WindowClock clock;
    BarParent parent;
    CDSScrollBar bar;
    std::vector<std::unique_ptr<CDSScrollBar>> spent;
};

TEST_F(ScrollBarTest, PartsFollowRangePageAndPosition) {
    // The thumb's length is the free track divided by the ratio of range to page: 162 / 5 gives 32
    // pixels and leaves 130 to move in. The row with a range of 1000000 shows the smallest length,
    // 23, and a page of 0 or of the full range makes the thumb fill the track. The grip is 10
    // pixels high around the thumb's middle: for 84 to 116 that is 100, so 95 to 105.
    struct Case {
        const char* what;
        int w, h;
        int min, max, page, pos;
        const char* first;
        const char* second;
        const char* thumb;
        const char* grip;
    } cases[] = {
        // 15-pixel arrow images: free track 19..181, ratio 5, thumb 32 at 19 + 40/80 x 130.
        {"17x200", 17, 200, 0, 100, 20, 40, "2,2,15,17", "2,183,15,198", "2,84,15,116",
         "4,95,13,105"},
        {"page 0 fills the track", 17, 200, 0, 100, 0, 0, "2,2,15,17", "2,183,15,198",
         "2,19,15,181", "4,95,13,105"},
        {"page = range stays at the start", 17, 200, 0, 100, 100, 0, "2,2,15,17", "2,183,15,198",
         "2,19,15,181", "4,95,13,105"},
        {"long range: 23 pixels", 17, 200, 0, 1000000, 10, 0, "2,2,15,17", "2,183,15,198",
         "2,19,15,42", "4,25,13,35"},
        // The thumb is placed from the distance to the minimum.
        {"non-zero minimum", 17, 200, 1000, 1100, 20, 1040, "2,2,15,17", "2,183,15,198",
         "2,84,15,116", "4,95,13,105"},
        {"non-zero minimum at its start", 17, 200, -50, 50, 20, -50, "2,2,15,17", "2,183,15,198",
         "2,19,15,51", "4,30,13,40"},
        // Too short for the arrow images: each arrow half the height, the thumb over them.
        {"17x30", 17, 30, 0, 100, 20, 0, "2,2,15,15", "2,15,15,28", "2,17,15,40", "4,23,13,33"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDSScrollBar& b = Fresh();
        ASSERT_TRUE(b.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(10, 10, 10 + c.w, 10 + c.h),
                             &parent, 5));
        EXPECT_EQ(b.SetScrollInfo(Info(c.min, c.max, c.page, c.pos), TRUE), 1);
        EXPECT_EQ(Str(b.GetPartRect(CDSScrollBar::kFirstArrow)), c.first);
        EXPECT_EQ(Str(b.GetPartRect(CDSScrollBar::kSecondArrow)), c.second);
        EXPECT_EQ(Str(b.GetPartRect(CDSScrollBar::kThumb)), c.thumb);
        EXPECT_EQ(Str(b.GetGripRect()), c.grip);
        RECT thumb = b.GetPartRect(CDSScrollBar::kThumb);
        EXPECT_EQ(b.GetPartRect(CDSScrollBar::kTrackBefore).bottom, thumb.top);
        EXPECT_EQ(b.GetPartRect(CDSScrollBar::kTrackAfter).top, thumb.bottom);
        b.DestroyWindow();
    }
}

TEST_F(ScrollBarTest, HorizontalBarsLayTheirPartsAcross) {
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 27), &parent, 6));
    EXPECT_FALSE(bar.Vertical());
    // Position 80 is the last one for 0 to 100 with a page of 20, so the 32-pixel thumb touches
    // the track's end: 180 - 32 = 148.
    bar.SetScrollInfo(Info(0, 100, 20, 80), TRUE);
    // 16-pixel left and right images: arrows 18 long, free track 20..180.
    EXPECT_EQ(Str(bar.GetPartRect(CDSScrollBar::kFirstArrow)), "2,2,18,15");
    EXPECT_EQ(Str(bar.GetPartRect(CDSScrollBar::kSecondArrow)), "182,2,198,15");
    EXPECT_EQ(Str(bar.GetPartRect(CDSScrollBar::kThumb)), "148,2,180,15");
    EXPECT_EQ(Str(bar.GetPartRect(CDSScrollBar::kTrackBefore)), "18,2,150,15");
    EXPECT_EQ(Str(bar.GetGripRect()), "159,4,169,13");
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 8));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 8));
    // Code 0 is the line step to the left, and 79 is the position after that step from 80.
    EXPECT_EQ(parent.log, (std::vector<std::string>{"h 0 79"}));
}

// The highest position is the maximum less the page, 110 - 20 = 90, and the lowest is 10. The
// return value is the argument even when it was clamped, 500 for a stored 90, so a caller has to
// read m_nPos for the real position.
TEST_F(ScrollBarTest, SetScrollPosClampsButAnswersItsArgument) {
    MakeVertical(17, 200);
    bar.SetScrollInfo(Info(10, 110, 20, 10), FALSE);
    struct Case {
        int given, kept;
    } cases[] = {{50, 50}, {500, 90}, {-7, 10}, {90, 90}, {91, 90}};
    for (const Case& c : cases) {
        EXPECT_EQ(bar.SetScrollPos(c.given, TRUE), c.given);
        EXPECT_EQ(bar.m_nPos, c.kept) << c.given;
    }
    // A page larger than the range: the upper bound wins.
    bar.SetScrollInfo(Info(10, 20, 50, 15), FALSE);
    // The given 15 ends at -30, below the minimum of 10, so with such a page m_nPos lies outside
    // the range.
    EXPECT_EQ(bar.m_nPos, 20 - 50);
    // The track position is stored and not used.
    SCROLLINFO track{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 77};
    // The mask names the track position alone, so the zeros for range, page and position do not
    // count.
    bar.SetScrollInfo(track, FALSE);
    EXPECT_EQ(bar.m_nPos, -30);
}

TEST_F(ScrollBarTest, PositionsPastSixteenBitsLiveInThePositionField) {
    MakeVertical(17, 200);
    bar.SetScrollInfo(Info(0, 200000, 1000, 150000), TRUE);
    display->PumpUntilIdle();
    POINT down = Centre(CDSScrollBar::kSecondArrow);
    display->Click(down.x, down.y);
    display->PumpUntilIdle();
    // The message word wraps; the field owners read does not.
    ASSERT_EQ(parent.log.size(), 1u);
    // 150001 is 2 x 65536 + 18929, so the word carries 18929.
    EXPECT_EQ(parent.log[0], "v 1 " + std::to_string(150001 & 0xFFFF));
    EXPECT_EQ(parent.positions[0], 150001);
    EXPECT_EQ(bar.m_nPos, 150001);
    // At the end of the range the thumb touches the track's end.
    bar.SetScrollPos(199000, TRUE);
    // 199000 is the maximum of 200000 less the page of 1000, and 181 is where the free track ends.
    EXPECT_EQ(bar.GetPartRect(CDSScrollBar::kThumb).bottom, 181);
}

TEST_F(ScrollBarTest, HeldArrowsRepeatAfterHalfASecondAndFollowTheCursor) {
    MakeVertical(17, 200);
    bar.SetScrollInfo(Info(0, 1000, 10, 500), TRUE);
    POINT down = Centre(CDSScrollBar::kSecondArrow);
    display->MoveMouse(down.x, down.y);
    display->PumpUntilIdle();
    display->Press();
    display->PumpUntilIdle();
    // The press itself makes the first step, before any timer has run.
    EXPECT_EQ(bar.m_nPos, 501);
    EXPECT_EQ(bar.GetPartState(CDSScrollBar::kSecondArrow), 2);
    Advance(490);
    EXPECT_EQ(bar.m_nPos, 501);  // still inside the delay
    // With the 490 ms before, this makes 1000: 500 of delay and then ten repeats 50 ms apart, 501
    // + 10 = 511.
    Advance(510);                // the delay, then ten repeats
    EXPECT_EQ(bar.m_nPos, 511);
    // Sliding onto the other arrow while holding reverses the direction.
    POINT up = Centre(CDSScrollBar::kFirstArrow);
    display->MoveMouse(up.x, up.y);
    display->PumpUntilIdle();
    // Four repeats of 50 ms the other way, 511 - 4 = 507; changing arrows does not start the
    // half-second delay again.
    Advance(200);
    EXPECT_EQ(bar.m_nPos, 507);
    display->Release();
    display->PumpUntilIdle();
    const int released = bar.m_nPos;
    Advance(500);
    EXPECT_EQ(bar.m_nPos, released);  // no timer outlives the press
    // State 2 is the pressed look; 1 is the look under the cursor, which still rests on this
    // arrow.
    EXPECT_EQ(bar.GetPartState(CDSScrollBar::kFirstArrow), 1);
    // The log holds the line codes 0 and 1 and nothing else, so the release adds no closing
    // report.
    for (const std::string& entry : parent.log)
        EXPECT_TRUE(entry.rfind("v 0 ", 0) == 0 || entry.rfind("v 1 ", 0) == 0) << entry;
}

// Position 50 puts the thumb at about 96 to 119, still above y 120. Position 60 puts it at about
// 111 to 134, under the cursor, and the paging stops there although the button stays down and the
// range goes on to 90.
TEST_F(ScrollBarTest, HeldTrackPagesUntilTheThumbReachesTheCursor) {
    MakeVertical(17, 200);
    bar.SetScrollInfo(Info(0, 100, 10, 0), TRUE);
    // Thumb 23 pixels (ratio 10) moving 139 pixels over 90 positions; hold the track at y 120.
    POINT target = ScreenPoint(bar, 8, 120);
    display->MoveMouse(target.x, target.y);
    display->PumpUntilIdle();
    display->Press();
    display->PumpUntilIdle();
    EXPECT_EQ(bar.m_nPos, 10);
    Advance(2000);
    display->Release();
    display->PumpUntilIdle();
    RECT thumb = bar.GetPartRect(CDSScrollBar::kThumb);
    // Stopped as soon as the thumb came under the cursor, short of the end.
    EXPECT_LE(thumb.top, 120);
    EXPECT_GT(thumb.bottom, 120);
    EXPECT_EQ(bar.m_nPos, 60);
    for (const std::string& entry : parent.log) EXPECT_EQ(entry.substr(0, 4), "v 3 ");
    // A report stands for one page of 10 positions, so reaching 60 takes six of them, the first
    // from the press itself.
    EXPECT_EQ(static_cast<int>(parent.log.size()), bar.m_nPos / 10);
}

// The distance from the press is scaled by positions over free pixels: 65 x 80 / 130 = 40. Moving
// 400 pixels runs past the end and stops at 80. Code 5 is sent while tracking, and the release
// adds no other code.
TEST_F(ScrollBarTest, DraggingTheThumbTracksWithoutTimers) {
    MakeVertical(17, 200);
    bar.SetScrollInfo(Info(0, 100, 20, 0), TRUE);
    // Free movement 130 pixels for 80 positions.
    POINT grab = Centre(CDSScrollBar::kThumb);
    display->MoveMouse(grab.x, grab.y);
    display->Press();
    display->MoveMouse(grab.x, grab.y + 65);
    display->PumpUntilIdle();
    EXPECT_EQ(bar.m_nPos, 40);
    EXPECT_EQ(bar.GetPartState(CDSScrollBar::kThumb), 2);
    display->MoveMouse(grab.x, grab.y + 400);
    display->PumpUntilIdle();
    EXPECT_EQ(bar.m_nPos, 80);
    // A second passes with the button held: a repeating line or page step would show up in the log
    // as a code other than 5.
    Advance(1000);
    display->Release();
    display->PumpUntilIdle();
    ASSERT_FALSE(parent.log.empty());
    for (const std::string& entry : parent.log) EXPECT_EQ(entry.substr(0, 4), "v 5 ");
    EXPECT_EQ(parent.log.back(), "v 5 80");
    // A thumb filling the whole track (page 0) does not move when dragged.
    bar.SetScrollInfo(Info(0, 100, 0, 30), TRUE);
    // Taken again, because the thumb now fills the track and its middle has moved. It has no free
    // pixels to travel, so the position must stay at 30.
    grab = Centre(CDSScrollBar::kThumb);
    display->MoveMouse(grab.x, grab.y);
    display->Press();
    display->MoveMouse(grab.x, grab.y + 30);
    display->Release();
    display->PumpUntilIdle();
    EXPECT_EQ(bar.m_nPos, 30);
}

TEST_F(ScrollBarTest, BarsAreSeventeenPixelsThickAndAlignedBarsMoveToTheFarEdge) {
    struct Case {
        DWORD style;
        RECT created;
        // The thickness becomes 17 whatever was asked for, and the length stays. Without alignment
        // the near edge is kept; right or bottom alignment keeps the far edge, 200 - 17 = 183 and
        // 100 - 17 = 83. With both left and right alignment set, the left one wins.
        RECT expected;  // in the parent
    } cases[] = {
        {SBS_VERT, {10, 10, 30, 110}, {10, 10, 27, 110}},
        {SBS_VERT | SBS_RIGHTALIGN, {0, 10, 200, 110}, {183, 10, 200, 110}},
        {SBS_VERT | SBS_RIGHTALIGN | SBS_LEFTALIGN, {0, 10, 200, 110}, {0, 10, 17, 110}},
        {SBS_HORZ, {10, 10, 110, 40}, {10, 10, 110, 27}},
        {SBS_HORZ | SBS_BOTTOMALIGN, {10, 0, 110, 100}, {10, 83, 110, 100}},
    };
    for (const Case& c : cases) {
        CDSScrollBar& b = Fresh();
        ASSERT_TRUE(b.Create(WS_CHILD | WS_VISIBLE | c.style, c.created, &parent, 9));
        CRect r;
        b.GetWindowRect(&r);
        parent.ScreenToClient(&r);
        EXPECT_EQ(Str(r), Str(c.expected)) << c.style;
        b.DestroyWindow();
    }
}

TEST_F(ScrollBarTest, DialogsTakeStandardBarsOverWithTheirValues) {
    tarvex::res::DialogTemplate t;
    t.style = WS_POPUP | WS_VISIBLE;
    t.cx = 120;
    t.cy = 120;
    tarvex::res::DialogItem native;
    native.class_name = "ScrollBar";
    native.style = WS_CHILD | WS_VISIBLE | SBS_VERT;
    native.id = 40;
    native.x = 10, native.y = 10, native.cx = 10, native.cy = 80;
    tarvex::res::DialogItem named = native;
    named.class_name = "ClassDSScrollBar";
    named.id = 41;
    named.x = 40;
    t.items = {native, named};

    class Prepared : public CDSDialog {
    public:
        Prepared() : CDSDialog(4260) {}
        BOOL OnInitDialog() override {
            SCROLLINFO info = Info(5, 300, 25, 120);
            // The values are set while item 40 is still the standard control, before the base
            // class takes the bar over. In the other order the test would not show that they are
            // carried across.
            GetDlgItem(40)->SendMessage(SBM_SETSCROLLINFO, FALSE, reinterpret_cast<LPARAM>(&info));
            return CDSDialog::OnInitDialog();
        }
    } dialog;
    ASSERT_TRUE(dialog.CreateIndirect(t));
    auto* taken =
        dynamic_cast<CDSScrollBar*>(CWnd::FromHandlePermanent(dialog.GetDlgItem(40)->m_hWnd));
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->m_nMin, 5);
    EXPECT_EQ(taken->m_nMax, 300);
    EXPECT_EQ(taken->m_nPage, 25);
    EXPECT_EQ(taken->m_nPos, 120);
    EXPECT_TRUE(taken->Vertical());
    EXPECT_EQ(taken->GetImageCount(), 19);
    EXPECT_STREQ(taken->GetImageKey(10), "SCROLLBAR_UP_DOWN");
    // Without CS_DBLCLKS a quick second press arrives as another button-down message rather than
    // as a double click, so fast clicks on an arrow keep stepping.
    EXPECT_EQ(::GetClassLongPtr(taken->m_hWnd, GCL_STYLE) & CS_DBLCLKS, 0);
    CRect r;
    taken->GetClientRect(&r);
    EXPECT_EQ(r.Width(), 17);
    // A template naming the toolkit's class gets its object on the first message.
    auto* adopted =
        dynamic_cast<CDSScrollBar*>(CWnd::FromHandlePermanent(dialog.GetDlgItem(41)->m_hWnd));
    ASSERT_NE(adopted, nullptr);
    EXPECT_EQ(adopted->GetOwnerValue(), 1);
    dialog.DestroyWindow();
}

TEST_F(ScrollBarTest, HoverAndPressChangePixelsScreenshot) {
    MakeVertical(17, 200);
    bar.SetScrollInfo(Info(0, 100, 20, 40), TRUE);
    CDSScrollBar across;
    ASSERT_TRUE(across.Create(WS_CHILD | WS_VISIBLE, CRect(40, 10, 240, 27), &parent, 6));
    across.SetScrollInfo(Info(0, 100, 30, 70), TRUE);
    display->PumpUntilIdle();
    // The pixel is read from the screen, so painting has to be finished: the queue is emptied
    // before a colour is compared.
    auto pixel = [&](CWnd& w, int x, int y) {
        POINT p = ScreenPoint(w, x, y);
        return display->ReadPixel(p.x, p.y);
    };
    // Flat colours of the back, the arrow and the thumb (GDI order: red lowest).
    const COLORREF back = RGB(0xF0, 0xF2, 0xF4);
    EXPECT_EQ(pixel(bar, 0, 100), back);
    EXPECT_EQ(pixel(bar, 8, 50), back);  // track above the thumb
    EXPECT_EQ(pixel(bar, 3, 3), RGB(0xE4, 0xE8, 0xEC));
    // The thumb starts at y 84 and its grip at 95, so y 86 hits the plain face of the thumb.
    EXPECT_EQ(pixel(bar, 4, 86), RGB(0xD0, 0xD8, 0xE0));
    EXPECT_EQ(pixel(across, 100, 0), back);
    Screenshot("scroll_bar_normal");
    MoveTo(bar, 3, 3);
    EXPECT_EQ(bar.GetHoverPart(), CDSScrollBar::kFirstArrow);
    EXPECT_EQ(pixel(bar, 3, 3), RGB(0xD6, 0xE6, 0xF6));
    MoveTo(bar, 4, 86);
    // Moving on to the thumb must give the arrow its normal colour back, not just light up the new
    // part.
    EXPECT_EQ(pixel(bar, 3, 3), RGB(0xE4, 0xE8, 0xEC));
    EXPECT_EQ(pixel(bar, 4, 86), RGB(0xC4, 0xD6, 0xE8));
    display->Press();
    display->PumpUntilIdle();
    EXPECT_EQ(pixel(bar, 4, 86), RGB(0xB0, 0xC8, 0xE0));
    Screenshot("scroll_bar_thumb_pressed");
    display->Release();
    display->PumpUntilIdle();
    // Leaving the bar drops every look.
    MoveTo(parent, 300, 250);
    EXPECT_EQ(bar.GetHoverPart(), -1);
    EXPECT_EQ(pixel(bar, 4, 86), RGB(0xD0, 0xD8, 0xE0));
    across.DestroyWindow();
}

}  // namespace
