// Painting: update regions, only the invalid part repainted, erase and non-client painting,
// immediate drawing through GetDC, clipping of children and siblings, private DCs.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/gdi_surface.h"
#include "test_windows.h"

using namespace usertest;

namespace {

// Tests painting by looking at the pixels that end up in a window. A test chooses a colour in
// g_fill, invalidates, moves or hides something, then pumps messages and reads back which pixels
// took the new colour and which kept the old one. The fixture's shared message handler reads
// g_fill when WM_PAINT arrives, so the colour must be set before the call that triggers the
// painting. g_fill outlives the fixture, and a test that changes it sets it to red again at its
// end, since the next one expects its top window to start red.
COLORREF g_fill = RGB(255, 0, 0);

// Each test starts with a frameless 200 x 200 window at the screen origin that is already painted,
// so an update region or WM_PAINT seen later comes from what the test itself did.
class PaintTest : public ::testing::Test {
protected:
    // The classes and the handler are set up before the window is created, because the Pump at the
    // end must already deliver the first WM_PAINT to that handler.
    void SetUp() override {
        Log().clear();
        Handlers().clear();
        RegisterTestClass("PaintWindow", 0, GetSysColorBrush(COLOR_WINDOW));
        RegisterTestClass("OwnDcWindow", CS_OWNDC);
        // Every window paints its whole client area in g_fill; clipping decides what changes.
        DefaultHandler() = [](HWND h, UINT msg, WPARAM, LPARAM, LRESULT& r) {
            if (msg != WM_PAINT) return false;
            PAINTSTRUCT ps;
            // BeginPaint validates the update region as well as clipping to it. A handler that
            // left it out would be given WM_PAINT again on every turn of the message loop.
            HDC dc = BeginPaint(h, &ps);
            RECT all;
            GetClientRect(h, &all);
            HBRUSH b = CreateSolidBrush(g_fill);
            FillRect(dc, &all, b);
            DeleteObject(b);
            EndPaint(h, &ps);
            r = 0;
            return true;
        };
        top_ = CreateWindowEx(0, "PaintWindow", "top", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200,
                              nullptr, nullptr, TestInstance(), nullptr);
        Pump();
    }
    void TearDown() override {
        // The handler goes first, so messages sent while the windows are being destroyed no longer
        // reach the painting lambda.
        DefaultHandler() = nullptr;
        DestroyAllWindows();
    }
    // The colour of a client pixel of `hwnd`, read back through a window DC.
    COLORREF Pixel(HWND hwnd, int x, int y) {
        // The tests read their children's pixels through the parent's window DC, even when the
        // parent has WS_CLIPCHILDREN, so they rely on this DC not being clipped to exclude
        // children.
        HDC dc = GetWindowDC(hwnd);  // the frameless windows here: window and client coincide
        COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(hwnd, dc);
        return c;
    }
    // A child of the top window at (10, 10), 120 x 120, that keeps its own children out of its
    // painting, and `*inner`, a child filling it.
    HWND MakeHolder(HWND* inner) {
        // The inner window covers the holder completely and the holder never paints under it, so
        // what shows at (50, 50) of the top window is the inner window's pixel (40, 40). Only a
        // paint of the inner window itself can change it.
        HWND holder = CreateWindowEx(0, "PaintWindow", "holder",
                                     WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 10,
                                     10, 120, 120, top_, nullptr, TestInstance(), nullptr);
        *inner = CreateWindowEx(0, "PaintWindow", "inner", WS_CHILD | WS_VISIBLE, 0, 0, 120, 120,
                                holder, nullptr, TestInstance(), nullptr);
        return holder;
    }
    HWND top_ = nullptr;
};

TEST_F(PaintTest, OnlyTheInvalidPartIsRepainted) {
    EXPECT_EQ(Pixel(top_, 100, 100), RGB(255, 0, 0));
    g_fill = RGB(0, 0, 255);
    // Right and bottom are exclusive: (49, 39) is the last pixel repainted and (50, 20) already
    // lies outside.
    RECT part{10, 10, 50, 40};
    InvalidateRect(top_, &part, TRUE);
    RECT upd;
    // FALSE asks for the rectangle without erasing. With TRUE the background would be erased here,
    // and WM_ERASEBKGND would be missing from the messages checked below.
    EXPECT_TRUE(GetUpdateRect(top_, &upd, FALSE));
    EXPECT_EQ(upd, part);
    Log().clear();
    Pump();
    // WM_PAINT comes first in the log because the erase message is sent from inside BeginPaint,
    // while WM_PAINT is already being handled.
    EXPECT_EQ(Messages(top_, {WM_PAINT, WM_ERASEBKGND}),
              (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
    EXPECT_EQ(Pixel(top_, 20, 20), RGB(0, 0, 255));
    EXPECT_EQ(Pixel(top_, 49, 39), RGB(0, 0, 255));
    EXPECT_EQ(Pixel(top_, 50, 20), RGB(255, 0, 0));
    EXPECT_EQ(Pixel(top_, 100, 100), RGB(255, 0, 0));
    EXPECT_FALSE(GetUpdateRect(top_, &upd, FALSE));
    // Validated parts are not painted; nothing invalid, no WM_PAINT.
    InvalidateRect(top_, nullptr, FALSE);
    // Takes back the whole invalidation before any message is fetched, so the pump finds no reason
    // to make a WM_PAINT.
    ValidateRect(top_, nullptr);
    Log().clear();
    Pump();
    EXPECT_TRUE(Messages(top_, {WM_PAINT}).empty());
    g_fill = RGB(255, 0, 0);
}

TEST_F(PaintTest, UpdateWindowPaintsAtOnceParentBeforeChildren) {
    // The new child is not pumped, so its first paint is still due. The UpdateWindow call below
    // has to deliver both paints without the message loop.
    HWND child = CreateWindowEx(0, "PaintWindow", "c", WS_CHILD | WS_VISIBLE, 20, 20, 50, 50, top_,
                                nullptr, TestInstance(), nullptr);
    InvalidateRect(top_, nullptr, TRUE);
    Log().clear();
    UpdateWindow(top_);
    std::vector<HWND> painted;
    for (auto& e : Log())
        if (e.msg == WM_PAINT) painted.push_back(e.hwnd);
    // The order matters because this parent does not clip its children: painted last, it would
    // cover them.
    EXPECT_EQ(painted, (std::vector<HWND>{top_, child}));
}

TEST_F(PaintTest, ClippingOfChildrenAndSiblingsFollowsTheClipStyles) {
    const struct {
        bool clipChildren;  // the parent's WS_CLIPCHILDREN
        bool clipSiblings;  // the children's WS_CLIPSIBLINGS
    } cases[] = {{true, true}, {false, false}, {true, false}, {false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "clip children " << c.clipChildren << ", siblings " << c.clipSiblings);
        DWORD topStyle = static_cast<DWORD>(GetWindowLong(top_, GWL_STYLE));
        SetWindowLong(top_, GWL_STYLE,
                      static_cast<LONG>(c.clipChildren ? topStyle | WS_CLIPCHILDREN
                                                       : topStyle & ~WS_CLIPCHILDREN));
        DWORD childStyle = WS_CHILD | WS_VISIBLE | (c.clipSiblings ? WS_CLIPSIBLINGS : 0);
        g_fill = RGB(255, 0, 0);
        // a covers 20 to 79 and b covers 50 to 109 in both directions, so (60, 60) lies in the
        // overlap, (100, 100) in b alone, (30, 30) in a alone and (10, 10) in neither.
        HWND a = CreateWindowEx(0, "PaintWindow", "a", childStyle, 20, 20, 60, 60, top_, nullptr,
                                TestInstance(), nullptr);
        HWND b = CreateWindowEx(0, "PaintWindow", "b", childStyle, 50, 50, 60, 60, top_, nullptr,
                                TestInstance(), nullptr);
        Pump();
        g_fill = RGB(0, 255, 0);
        // Only b is invalidated. Any green inside the overlap was therefore drawn by b and not by
        // a repaint of a.
        InvalidateRect(b, nullptr, TRUE);
        Pump();
        // b lies below a: with WS_CLIPSIBLINGS the overlap stays a's, without it b draws over it.
        EXPECT_EQ(Pixel(top_, 100, 100), RGB(0, 255, 0));
        EXPECT_EQ(Pixel(top_, 60, 60), c.clipSiblings ? RGB(255, 0, 0) : RGB(0, 255, 0));
        g_fill = RGB(0, 0, 255);
        InvalidateRect(top_, nullptr, TRUE);
        // Without WS_CLIPCHILDREN, invalidating the parent marks the children too. Validating them
        // leaves the parent as the only painter, so the blue at (30, 30) can only be its own.
        ValidateRect(a, nullptr);
        ValidateRect(b, nullptr);
        Pump();
        // With WS_CLIPCHILDREN the parent's painting leaves its children alone; without it the
        // parent paints under them too.
        EXPECT_EQ(Pixel(top_, 10, 10), RGB(0, 0, 255));
        // The red is still there from a's first paint at the start of this case.
        EXPECT_EQ(Pixel(top_, 30, 30), c.clipChildren ? RGB(255, 0, 0) : RGB(0, 0, 255));
        // Invalidated as a whole, the parent paints first and its children over it.
        g_fill = RGB(9, 9, 9);
        // RDW_ALLCHILDREN invalidates the children even when the parent clips them, so the same
        // result holds for all four style combinations.
        RedrawWindow(top_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        Pump();
        EXPECT_EQ(Pixel(top_, 30, 30), RGB(9, 9, 9));
        EXPECT_EQ(Pixel(top_, 100, 100), RGB(9, 9, 9));
        DestroyWindow(a);
        DestroyWindow(b);
        // The next case reads the style again as its starting point, so the original must be back
        // by then. The Pump after it uses up the repaints caused by destroying the children.
        SetWindowLong(top_, GWL_STYLE, static_cast<LONG>(topStyle));
        Pump();
    }
    g_fill = RGB(255, 0, 0);
}

// Siblings above a clipping window cut away exactly what they cover: one meeting it in a single
// corner pixel keeps that pixel, one beside it or far off takes nothing.
TEST_F(PaintTest, SiblingsAboveClipOnlyWhereTheyMeetTheWindow) {
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    g_fill = RGB(255, 0, 0);
    // Each sibling is 60 pixels square. The first ends at column and row 79, the second begins at
    // column 140, the third at row 111, and the fourth is well clear of b.
    const struct { int x, y; } above[] = {{20, 20}, {140, 50}, {50, 111}, {150, 150}};
    std::vector<HWND> siblings;
    for (const auto& a : above)
        siblings.push_back(CreateWindowEx(0, "PaintWindow", "above", style, a.x, a.y, 60, 60, top_,
                                          nullptr, TestInstance(), nullptr));
    // b covers columns 79 to 139 and rows 79 to 110, since 79 + 61 = 140 and 79 + 32 = 111 are
    // exclusive ends. It shares one pixel with the first sibling and only touches the edges of the
    // second and third. Treating an end as inclusive would cost it a whole column or row. Created
    // last among the children, it lies below them.
    HWND b = CreateWindowEx(0, "PaintWindow", "b", style, 79, 79, 61, 32, top_, nullptr,
                            TestInstance(), nullptr);
    Pump();
    g_fill = RGB(0, 255, 0);
    InvalidateRect(b, nullptr, TRUE);
    Pump();
    EXPECT_EQ(Pixel(top_, 79, 79), RGB(255, 0, 0)) << "the corner the first covers";
    EXPECT_EQ(Pixel(top_, 80, 79), RGB(0, 255, 0));
    EXPECT_EQ(Pixel(top_, 79, 80), RGB(0, 255, 0));
    EXPECT_EQ(Pixel(top_, 139, 79), RGB(0, 255, 0)) << "beside the second";
    EXPECT_EQ(Pixel(top_, 139, 110), RGB(0, 255, 0)) << "above the third";
    for (HWND h : siblings) DestroyWindow(h);
    DestroyWindow(b);
    Pump();
    g_fill = RGB(255, 0, 0);
}

// A parent whose painting is not kept off its children paints over everything below it: each
// window there paints again after it, however deep, even under a child that clips its own
// children. RDW_ALLCHILDREN reaches every depth whatever the styles.
TEST_F(PaintTest, RedrawingAParentRepaintsEveryWindowItPaintsOver) {
    const struct {
        const char* name;
        bool clipChildren;  // the parent's WS_CLIPCHILDREN
        std::function<void(HWND)> redraw;
    } cases[] = {
        {"invalidated", false, [](HWND h) { InvalidateRect(h, nullptr, TRUE); }},
        {"redrawn with its frame", false,
         [](HWND h) {
             // RDW_UPDATENOW paints before RedrawWindow returns. The plain InvalidateRect case
             // instead waits for the Pump that follows the call.
             RedrawWindow(h, nullptr, nullptr,
                          RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
         }},
        {"redrawn with all children", false,
         [](HWND h) {
             RedrawWindow(h, nullptr, nullptr,
                          RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
         }},
        {"clipping, redrawn with all children", true,
         [](HWND h) {
             RedrawWindow(h, nullptr, nullptr,
                          RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
         }},
    };
    const LONG topStyle = GetWindowLong(top_, GWL_STYLE);
    // The parent paints itself white, as a frame's background does.
    Handlers()[top_] = [](HWND h, UINT msg, WPARAM, LPARAM, LRESULT& r) {
        if (msg != WM_PAINT) return false;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        RECT all;
        GetClientRect(h, &all);
        // White differs from both fill colours, so a pixel tells who painted it last: white is the
        // parent, red is a child that did not paint again, green is a child that did.
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        EndPaint(h, &ps);
        r = 0;
        return true;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetWindowLong(top_, GWL_STYLE,
                      c.clipChildren ? topStyle | static_cast<LONG>(WS_CLIPCHILDREN)
                                     : topStyle & ~static_cast<LONG>(WS_CLIPCHILDREN));
        g_fill = RGB(255, 0, 0);
        HWND inner = nullptr;
        HWND holder = MakeHolder(&inner);
        Pump();
        // Checks the starting point: the innermost window shows red, so green later on can only be
        // a new paint.
        ASSERT_EQ(Pixel(top_, 50, 50), RGB(255, 0, 0));
        g_fill = RGB(0, 255, 0);
        c.redraw(top_);
        Pump();
        EXPECT_EQ(Pixel(top_, 5, 5), RGB(255, 255, 255));
        EXPECT_EQ(Pixel(top_, 50, 50), RGB(0, 255, 0)) << "the innermost window painted last";
        // Destroying the holder would destroy the inner window with it, so the inner one goes
        // first while its handle is still valid.
        DestroyWindow(inner);
        DestroyWindow(holder);
        Pump();
    }
    Handlers().erase(top_);
    SetWindowLong(top_, GWL_STYLE, topStyle);
    g_fill = RGB(255, 0, 0);
}

TEST_F(PaintTest, GetDcDrawsImmediatelyOutsidePaint) {
    HDC dc = GetDC(top_);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(WindowFromDC(dc), top_);
    SetPixel(dc, 5, 5, RGB(1, 2, 3));
    EXPECT_EQ(ReleaseDC(top_, dc), 1);
    EXPECT_EQ(ReleaseDC(top_, dc), 0);  // a released DC is gone
    EXPECT_EQ(Pixel(top_, 5, 5), RGB(1, 2, 3));
    // Nothing was left to paint after SetUp, so a WM_PAINT in the log from here on could only have
    // been caused by SetPixel.
    Log().clear();
    Pump();
    EXPECT_TRUE(Messages(top_, {WM_PAINT}).empty());  // drawing does not invalidate
}

TEST_F(PaintTest, ScreenDcMeasures) {
    HDC dc = GetDC(nullptr);
    ASSERT_NE(dc, nullptr);
    // 96 is the logical DPI of an unscaled display.
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint32(dc, "Hello", 5, &size));
    // The exact width depends on the font, so only a positive one is asked for.
    EXPECT_GT(size.cx, 0);
    EXPECT_EQ(ReleaseDC(nullptr, dc), 1);
}

TEST_F(PaintTest, ScrollWindowMovesPixelsAndInvalidatesWhatItUncovers) {
    HDC dc = GetDC(top_);
    // Each row carries its own number as its red value, which stays below 256, so after the scroll
    // a pixel names the row it came from.
    for (int y = 0; y < 200; ++y) {
        RECT row{0, y, 200, y + 1};
        HBRUSH b = CreateSolidBrush(RGB(y, 0, 0));
        FillRect(dc, &row, b);
        DeleteObject(b);
    }
    ReleaseDC(top_, dc);
    // Empties the update region, so what is found after the scroll was put there by the scroll
    // alone.
    ValidateRect(top_, nullptr);
    // With no scroll or clip rectangle the whole client area moves up by 10. Row 0 then shows the
    // old row 10, row 100 the old row 110, and rows 190 to 199 have no source left, so they become
    // the update region.
    ASSERT_TRUE(ScrollWindow(top_, 0, -10, nullptr, nullptr));
    EXPECT_EQ(Pixel(top_, 50, 0), RGB(10, 0, 0));
    EXPECT_EQ(Pixel(top_, 50, 100), RGB(110, 0, 0));
    // GetUpdateRgn fills a region that already exists, so an empty one is made first.
    HRGN upd = CreateRectRgn(0, 0, 0, 0);
    ASSERT_EQ(GetUpdateRgn(top_, upd, FALSE), SIMPLEREGION);
    RECT box;
    GetRgnBox(upd, &box);
    EXPECT_EQ(box, (RECT{0, 190, 200, 200}));
    DeleteObject(upd);
}

TEST_F(PaintTest, PrivateDcKeepsItsState) {
    HWND w = CreateWindowEx(0, "OwnDcWindow", "own", WS_POPUP | WS_VISIBLE, 300, 0, 50, 50, nullptr,
                            nullptr, TestInstance(), nullptr);
    HDC a = GetDC(w);
    // A DC from the common cache would come back with its default text colour after release. A
    // CS_OWNDC window keeps one DC for its lifetime, with everything set in it.
    SetTextColor(a, RGB(9, 8, 7));
    ReleaseDC(w, a);
    HDC b = GetDC(w);
    EXPECT_EQ(a, b);
    EXPECT_EQ(GetTextColor(b), RGB(9, 8, 7));
    ReleaseDC(w, b);
}

TEST_F(PaintTest, ResizeInvalidatesOnlyNewAreaUnlessTheClassRedraws) {
    RegisterTestClass("RedrawWindow", CS_HREDRAW | CS_VREDRAW);
    struct Case {
        const char* cls;
        bool oldPartInvalid;
    };
    const Case cases[] = {{"PaintWindow", false}, {"RedrawWindow", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cls);
        HWND w = CreateWindowEx(0, c.cls, "r", WS_POPUP | WS_VISIBLE, 300, 300, 100, 100, nullptr,
                                nullptr, TestInstance(), nullptr);
        // Uses up the paint due from creation, so the region read below comes from the resize
        // alone.
        Pump();
        // The window grows from 100 x 100 to 150 x 120. (50, 50) lies in the old part, (120, 50)
        // in the strip added on the right and (50, 110) in the one added below. The position
        // arguments are ignored because of SWP_NOMOVE.
        SetWindowPos(w, nullptr, 0, 0, 150, 120, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        HRGN upd = CreateRectRgn(0, 0, 0, 0);
        ASSERT_NE(GetUpdateRgn(w, upd, FALSE), NULLREGION);
        EXPECT_EQ(PtInRegion(upd, 50, 50) != 0, c.oldPartInvalid);
        EXPECT_TRUE(PtInRegion(upd, 120, 50));
        EXPECT_TRUE(PtInRegion(upd, 50, 110));
        DeleteObject(upd);
        DestroyWindow(w);
    }
}

TEST_F(PaintTest, FrameIsPaintedBeforeTheClient) {
    HWND framed =
        CreateWindowEx(WS_EX_CLIENTEDGE, "PaintWindow", "f", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300,
                       0, 150, 100, nullptr, nullptr, TestInstance(), nullptr);
    Log().clear();
    Pump();
    // BeginPaint sends WM_NCPAINT and then WM_ERASEBKGND while the window handles WM_PAINT, so the
    // frame is drawn before the handler fills the client area, although WM_PAINT is logged first.
    EXPECT_EQ(Messages(framed, {WM_NCPAINT, WM_ERASEBKGND, WM_PAINT}),
              (std::vector<UINT>{WM_PAINT, WM_NCPAINT, WM_ERASEBKGND}));
    // The caption is drawn in the active caption colour.
    HDC dc = GetWindowDC(framed);
    // Three pixels below the top sizing border lies inside the caption bar.
    EXPECT_EQ(GetPixel(dc, 60, GetSystemMetrics(SM_CYFRAME) + 3), GetSysColor(COLOR_ACTIVECAPTION));
    ReleaseDC(framed, dc);
}

TEST_F(PaintTest, AChildMovingAwayUncoversTheSiblingUnderIt) {
    // The parent paints around its children only: the sibling alone can fill the place.
    const LONG topStyle = GetWindowLong(top_, GWL_STYLE);
    SetWindowLong(top_, GWL_STYLE, topStyle | static_cast<LONG>(WS_CLIPCHILDREN));
    g_fill = RGB(255, 0, 0);
    HWND below = CreateWindowEx(0, "PaintWindow", "below", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                                10, 10, 120, 120, top_, nullptr, TestInstance(), nullptr);
    HWND over = CreateWindowEx(0, "PaintWindow", "over", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                               40, 40, 30, 30, top_, nullptr, TestInstance(), nullptr);
    // A new child goes below the siblings already there, so without this call the larger window
    // would lie over the smaller one.
    SetWindowPos(below, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Pump();
    g_fill = RGB(0, 0, 255);
    InvalidateRect(over, nullptr, TRUE);
    Pump();
    EXPECT_EQ(Pixel(top_, 50, 50), RGB(0, 0, 255));
    // Moved off and hidden: the sibling repaints the place it left.
    g_fill = RGB(0, 255, 0);
    // Clears (50, 50), which lay inside the window at 40 to 69. The parent clips its children, so
    // green there shows that the sibling was invalidated and painted.
    SetWindowPos(over, nullptr, 140, 140, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Pump();
    EXPECT_EQ(Pixel(top_, 50, 50), RGB(0, 255, 0));
    // Moves the window back over the sibling so that hiding it can be tested in the same way.
    // SWP_NOZORDER keeps it on top.
    SetWindowPos(over, nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Pump();
    g_fill = RGB(9, 9, 9);
    ShowWindow(over, SW_HIDE);
    Pump();
    EXPECT_EQ(Pixel(top_, 50, 50), RGB(9, 9, 9));
    DestroyWindow(over);
    DestroyWindow(below);
    SetWindowLong(top_, GWL_STYLE, topStyle);
    g_fill = RGB(255, 0, 0);
}

TEST_F(PaintTest, WhatAWindowUncoversIsRepaintedAtEveryDepthBelowIt) {
    // Under the leaving window lies a sibling that keeps its children out of its own painting:
    // only its child can fill the place again, so the child must be invalidated too.
    const LONG topStyle = GetWindowLong(top_, GWL_STYLE);
    SetWindowLong(top_, GWL_STYLE, topStyle | static_cast<LONG>(WS_CLIPCHILDREN));
    // The new parent is a separate top-level window away from the top window, so a window moved
    // into it leaves its old place altogether.
    HWND elsewhere = CreateWindowEx(0, "PaintWindow", "elsewhere", WS_POPUP | WS_VISIBLE, 400, 400,
                                    50, 50, nullptr, nullptr, TestInstance(), nullptr);
    struct Case {
        const char* name;
        std::function<void(HWND)> leave;
    } cases[] = {
        {"moved away",
         [](HWND w) { SetWindowPos(w, nullptr, 150, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }},
        {"hidden", [](HWND w) { ShowWindow(w, SW_HIDE); }},
        {"destroyed", [](HWND w) { DestroyWindow(w); }},
        {"given another parent", [elsewhere](HWND w) { SetParent(w, elsewhere); }},
        {"visible bit cleared",
         [](HWND w) {
             // Clears the style bit directly, without ShowWindow, and the place must still be
             // repainted.
             SetWindowLong(w, GWL_STYLE,
                           GetWindowLong(w, GWL_STYLE) & ~static_cast<LONG>(WS_VISIBLE));
         }},
        {"cut to a small region", [](HWND w) { SetWindowRgn(w, CreateRectRgn(0, 0, 5, 5), TRUE); }},
    };
    for (const Case& c : cases) {
        g_fill = RGB(255, 0, 0);
        HWND inner = nullptr;
        HWND holder = MakeHolder(&inner);
        HWND over = CreateWindowEx(0, "PaintWindow", "over", WS_CHILD | WS_VISIBLE, 40, 40, 30, 30,
                                   top_, nullptr, TestInstance(), nullptr);
        SetWindowPos(holder, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        Pump();
        g_fill = RGB(0, 0, 255);
        // Painting only the upper window gives it a colour that nothing below it has, so the check
        // that follows proves it covers (50, 50) before it leaves.
        InvalidateRect(over, nullptr, TRUE);
        Pump();
        ASSERT_EQ(Pixel(top_, 50, 50), RGB(0, 0, 255)) << c.name;
        g_fill = RGB(0, 255, 0);
        // Each way of leaving uncovers (50, 50). In the last case the window keeps only the 5 x 5
        // region at its corner, 40 to 44 in the parent, and the system owns that region once
        // SetWindowRgn has taken it.
        c.leave(over);
        Pump();
        EXPECT_EQ(Pixel(top_, 50, 50), RGB(0, 255, 0)) << c.name;
        // In the case that destroys the window the handle is already dead. In the others it is
        // still there, possibly under another parent, and must go before the next case.
        if (IsWindow(over)) DestroyWindow(over);
        DestroyWindow(inner);
        DestroyWindow(holder);
        Pump();
    }
    // The reparenting lambda holds this handle, so the window has to last until the loop is done.
    DestroyWindow(elsewhere);
    SetWindowLong(top_, GWL_STYLE, topStyle);
    g_fill = RGB(255, 0, 0);
}

TEST_F(PaintTest, ScrollBarRedrawLeavesAFrameTheWindowDrawsItself) {
    // A bordered window that draws its own frame in one colour.
    HWND w = CreateWindowEx(0, "PaintWindow", "own frame",
                            WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, 10, 10, 100, 100, top_,
                            nullptr, TestInstance(), nullptr);
    Handlers()[w] = [](HWND h, UINT msg, WPARAM, LPARAM, LRESULT& r) {
        if (msg != WM_NCPAINT) return false;
        // A wParam of 1 stands for the whole frame rather than a region. The default drawing goes
        // first so that the coloured frame ends up on top of the standard border.
        DefWindowProc(h, msg, 1, 0);  // the scroll bar
        HDC dc = GetWindowDC(h);
        RECT all;
        GetWindowRect(h, &all);
        // GetWindowRect gives screen coordinates, while a window DC has its origin at the window's
        // corner, so the rectangle is moved to (0, 0).
        OffsetRect(&all, -all.left, -all.top);
        HBRUSH b = CreateSolidBrush(RGB(0, 200, 0));
        FrameRect(dc, &all, b);
        DeleteObject(b);
        ReleaseDC(h, dc);
        r = 0;
        return true;
    };
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 100, 10, 0, 0};
    SetScrollInfo(w, SB_VERT, &info, TRUE);
    // RDW_FRAME has no effect without RDW_INVALIDATE. Together they cause the WM_NCPAINT in which
    // the handler draws its frame.
    RedrawWindow(w, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    Pump();
    HDC dc = GetWindowDC(w);
    EXPECT_EQ(GetPixel(dc, 0, 50), RGB(0, 200, 0));
    ReleaseDC(w, dc);
    // Moving the thumb repaints the bar only.
    info.fMask = SIF_POS;
    // Only the position changes. With range 0 to 100 and page 10 the highest position is 100 - 10
    // + 1 = 91, so 40 is not clamped and the thumb really moves.
    info.nPos = 40;
    // The pixels are read without a Pump in between, so they show what this call itself draws.
    SetScrollInfo(w, SB_VERT, &info, TRUE);
    dc = GetWindowDC(w);
    EXPECT_EQ(GetPixel(dc, 0, 50), RGB(0, 200, 0));
    // Column 99 is the window's last, next to the vertical scroll bar, where a redraw reaching
    // beyond the bar would show first.
    EXPECT_EQ(GetPixel(dc, 99, 50), RGB(0, 200, 0));
    ReleaseDC(w, dc);
    Handlers().erase(w);
    DestroyWindow(w);
}

}  // namespace

namespace {

TEST_F(PaintTest, LockedWindowDrawsOnlyThroughLockWindowUpdateDcs) {
    HWND other = CreateWindowEx(0, "PaintWindow", "other", WS_POPUP | WS_VISIBLE, 300, 0, 50, 50,
                                nullptr, nullptr, TestInstance(), nullptr);
    Pump();
    ASSERT_TRUE(LockWindowUpdate(top_));
    EXPECT_FALSE(LockWindowUpdate(other)) << "one window at a time";
    struct Case {
        const char* name;
        HWND hwnd;
        DWORD flags;
        bool shows;
    };
    const Case cases[] = {
        {"locked window", top_, DCX_CACHE, false},
        {"locked window, window DC", top_, DCX_WINDOW | DCX_CACHE, false},
        {"locked window asking past the lock", top_, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE,
         true},
        {"another window", other, DCX_CACHE, true},
    };
    // Reads through a DC that may draw: what the window holds.
    auto held = [](HWND hwnd) {
        // DCX_LOCKWINDOWUPDATE lets the reader see the window even while it is locked. An ordinary
        // DC would be held back just like the ones under test.
        HDC reader = GetDCEx(hwnd, nullptr, DCX_WINDOW | DCX_LOCKWINDOWUPDATE);
        COLORREF c = GetPixel(reader, 20, 20);
        ReleaseDC(hwnd, reader);
        return c;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const COLORREF before = held(c.hwnd);
        // The mark has to differ from the pixel already there, otherwise a drawing that was held
        // back would look the same as one that went through.
        const COLORREF mark = before == RGB(9, 8, 7) ? RGB(7, 8, 9) : RGB(9, 8, 7);
        HDC dc = GetDCEx(c.hwnd, nullptr, c.flags);
        ASSERT_NE(dc, nullptr);
        SetPixel(dc, 20, 20, mark);
        ReleaseDC(c.hwnd, dc);
        EXPECT_EQ(held(c.hwnd), c.shows ? mark : before);
    }
    // Unlocking repaints what was held back; a second unlock has nothing to undo.
    ValidateRect(top_, nullptr);
    EXPECT_TRUE(LockWindowUpdate(nullptr));
    RECT upd;
    // The window was validated just before the unlock, so this update region can only come from
    // the unlock.
    EXPECT_TRUE(GetUpdateRect(top_, &upd, FALSE));
    EXPECT_FALSE(LockWindowUpdate(nullptr));
    // With the first lock gone, the window refused earlier can now be locked. The lock is shared
    // by all windows, so it is released again at the end.
    EXPECT_TRUE(LockWindowUpdate(other));
    EXPECT_TRUE(LockWindowUpdate(nullptr));
}

TEST_F(PaintTest, ScreenDcDrawsAnOverlayThatInvertingTwiceClears) {
    HDC dc = GetDC(nullptr);
    ASSERT_NE(dc, nullptr);
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    HGDIOBJ old = SelectObject(dc, white);
    // PATINVERT combines brush and target with XOR. White turns the empty overlay's pixels white,
    // and the same call again turns them back to zero.
    EXPECT_TRUE(PatBlt(dc, 10, 20, 30, 4, PATINVERT));
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    HBITMAP overlay = tarvex::user::ScreenOverlay();
    ASSERT_NE(overlay, nullptr);
    auto count = [overlay] {
        // The pixels are locked anew for each count, so the second count sees what was drawn after
        // the first.
        auto view = tarvex::gfx::LockBitmapPixels(overlay);
        int n = 0;
        for (int y = 0; y < view.height; ++y) {
            auto* row = reinterpret_cast<const unsigned*>(
                reinterpret_cast<const unsigned char*>(view.pixels) + y * view.stride);
            // The mask drops the top byte, so only the colour decides whether a pixel counts as
            // drawn.
            for (int x = 0; x < view.width; ++x) n += (row[x] & 0x00FFFFFF) != 0;
        }
        return n;
    };
    EXPECT_EQ(count(), 30 * 4);
    // This time the DC is asked for through the desktop window and past any update lock. It must
    // reach the same overlay, or the first rectangle would stay.
    dc = GetDCEx(GetDesktopWindow(), nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    old = SelectObject(dc, white);
    PatBlt(dc, 10, 20, 30, 4, PATINVERT);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(white);
    EXPECT_EQ(count(), 0);
}

// Records what the window system tells a display.
class RecordingPresenter : public tarvex::user::Presenter {
public:
    // Reports are kept in order and with repeats, since the test below looks at which window was
    // reported first.
    void WindowChanged(HWND topLevel) override { changed.push_back(topLevel); }
    void WindowDestroyed(HWND) override {}
    void ScreenOverlayChanged() override { ++overlay; }
    std::vector<HWND> changed;
    int overlay = 0;
};

TEST_F(PaintTest, HeldDcsAreShownWhenTheThreadWaitsAndReleasedOnesAtOnce) {
    RecordingPresenter presenter;
    tarvex::user::SetPresenter(&presenter);
    // A failed ASSERT leaves the test early, so a destructor unsets the presenter. Declared after
    // the presenter, it runs first, and the window system never keeps a pointer to a destroyed
    // object.
    struct Unset {
        ~Unset() { tarvex::user::SetPresenter(nullptr); }
    } unset;
    HWND child = CreateWindowEx(0, "PaintWindow", "child", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50,
                                top_, nullptr, TestInstance(), nullptr);
    Pump();
    // Forgets the reports caused by creating and painting the child, so the list shows only what
    // the held DCs cause.
    presenter.changed.clear();
    // A drag loop keeps the screen DC and a window DC while it runs.
    HDC screen = GetDCEx(nullptr, nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    HDC window = GetDCEx(child, nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(window, nullptr);
    PatBlt(screen, 0, 0, 20, 20, DSTINVERT);
    PatBlt(window, 0, 0, 20, 20, DSTINVERT);
    // Drawing into a DC that is still held is not reported yet.
    EXPECT_EQ(presenter.overlay, 0);
    EXPECT_TRUE(presenter.changed.empty());
    // The thread waits for its next input: what it drew is shown first.
    EXPECT_FALSE(tarvex::user::WaitForMessages(1));
    EXPECT_GE(presenter.overlay, 1);
    ASSERT_FALSE(presenter.changed.empty());
    EXPECT_EQ(presenter.changed.front(), top_) << "the top-level window of the held DC";
    // An explicit flush does the same; released DCs are not flushed again.
    const int before = presenter.overlay;
    GdiFlush();
    EXPECT_EQ(presenter.overlay, before + 1);
    ReleaseDC(child, window);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(presenter.overlay, before + 2) << "releasing the screen DC shows the overlay";
    presenter.changed.clear();
    // With both DCs released, the flush has nothing left to report.
    GdiFlush();
    EXPECT_EQ(presenter.overlay, before + 2);
    EXPECT_TRUE(presenter.changed.empty());
    // Drawing inside WM_PAINT is not flushed from the outside.
    PAINTSTRUCT ps;
    InvalidateRect(child, nullptr, FALSE);
    // This DC is held as well, and drawing is under way until EndPaint, so the flush must not show
    // the half-painted window.
    BeginPaint(child, &ps);
    GdiFlush();
    EXPECT_TRUE(presenter.changed.empty());
    EndPaint(child, &ps);
}

TEST_F(PaintTest, DragFullWindowsIsASettingWindowsHearOf) {
    // Starts as TRUE so that reading FALSE proves the call wrote the value.
    BOOL full = TRUE;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &full, 0));
    EXPECT_FALSE(full) << "outlines by default";
    Log().clear();
    // SPIF_SENDCHANGE is what makes the system send WM_SETTINGCHANGE to the top-level windows.
    ASSERT_TRUE(SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, TRUE, nullptr, SPIF_SENDCHANGE));
    ASSERT_TRUE(SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &full, 0));
    EXPECT_TRUE(full);
    EXPECT_EQ(Messages(top_, {WM_SETTINGCHANGE}).size(), 1u);
    // Puts the default back, because the setting belongs to the system and not to the fixture.
    // Without the flag the message count stays at one.
    SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, FALSE, nullptr, 0);
    EXPECT_EQ(Messages(top_, {WM_SETTINGCHANGE}).size(), 1u) << "no change sent without asking";
    EXPECT_FALSE(SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, nullptr, 0));
}

}  // namespace
