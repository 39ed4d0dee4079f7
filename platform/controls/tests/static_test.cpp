// Static: SS_NOTIFY clicks (and none without it, the click going through to the parent),
// WM_CTLCOLORSTATIC colours, rectangles and frames, etched lines, bitmaps by STM_SETIMAGE.
#include <gtest/gtest.h>

#include "button_test_parent.h"

using namespace buttonstest;

namespace {

class StaticTest : public ControlTest {};

TEST_F(StaticTest, NotifyStyleReportsClicks) {
    HWND quiet = Child(WC_STATIC, "quiet", SS_LEFT, 10, 10, 100, 20, 11);
    HWND loud = Child(WC_STATIC, "loud", SS_LEFT | SS_NOTIFY, 10, 40, 100, 20, 12);
    ClickAt(quiet, 5, 5);
    ClickAt(loud, 5, 5);
    EXPECT_TRUE(CommandCodes(11).empty());
    EXPECT_EQ(CommandCodes(12), std::vector<UINT>{STN_CLICKED});
    ClickAt(loud, 5, 5);
    EXPECT_EQ(CommandCodes(12), (std::vector<UINT>{STN_CLICKED, STN_DBLCLK}));
    EXPECT_EQ(SendMessage(loud, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
    EXPECT_EQ(NotesOf(WM_COMMAND).back().from, loud);
}

HBRUSH g_red = nullptr;
LRESULT RedStaticParent(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_CTLCOLORSTATIC) return reinterpret_cast<LRESULT>(g_red);
    return ParentProc(hwnd, msg, wp, lp);
}

TEST_F(StaticTest, ParentColoursTextBackground) {
    HWND s = Child(WC_STATIC, "", SS_LEFT, 10, 10, 50, 20, 13);
    EXPECT_EQ(Pixel(s, 25, 10), GetSysColor(COLOR_BTNFACE));
    g_red = CreateSolidBrush(RGB(255, 0, 0));
    SetWindowLongPtr(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RedStaticParent));
    InvalidateRect(s, nullptr, TRUE);
    EXPECT_EQ(Pixel(s, 25, 10), RGB(255, 0, 0));
    SetWindowLongPtr(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ParentProc));
    DeleteObject(g_red);
}

TEST_F(StaticTest, RectanglesFramesAndEtchedLines) {
    struct Case {
        DWORD style;
        POINT inside;
        COLORREF insideColour;
        POINT edge;
        COLORREF edgeColour;
    };
    const Case cases[] = {
        {SS_BLACKRECT, {10, 10}, GetSysColor(COLOR_WINDOWFRAME), {0, 0}, GetSysColor(COLOR_WINDOWFRAME)},
        {SS_GRAYRECT, {10, 10}, GetSysColor(COLOR_BTNSHADOW), {0, 0}, GetSysColor(COLOR_BTNSHADOW)},
        {SS_WHITERECT, {10, 10}, GetSysColor(COLOR_WINDOW), {0, 0}, GetSysColor(COLOR_WINDOW)},
        {SS_BLACKFRAME, {10, 10}, GetSysColor(COLOR_BTNFACE), {0, 5}, GetSysColor(COLOR_WINDOWFRAME)},
        {SS_WHITEFRAME, {10, 10}, GetSysColor(COLOR_BTNFACE), {0, 5}, GetSysColor(COLOR_WINDOW)},
        {SS_ETCHEDHORZ, {10, 10}, GetSysColor(COLOR_BTNFACE), {10, 0}, GetSysColor(COLOR_BTNSHADOW)},
    };
    int id = 20;
    for (const Case& c : cases) {
        HWND s = Child(WC_STATIC, "", c.style, 10, 10, 40, 20, id++);
        EXPECT_EQ(Pixel(s, c.inside.x, c.inside.y), c.insideColour) << "style " << c.style;
        EXPECT_EQ(Pixel(s, c.edge.x, c.edge.y), c.edgeColour) << "style " << c.style;
        DestroyWindow(s);
        display.PumpUntilIdle();
    }
}

TEST_F(StaticTest, BitmapImage) {
    HWND s = Child(WC_STATIC, "", SS_BITMAP, 10, 10, 100, 100, 30);
    HBITMAP bmp = SolidBitmap(8, 6, RGB(0, 200, 0));
    EXPECT_EQ(SendMessage(s, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bmp)), 0);
    EXPECT_EQ(SendMessage(s, STM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(bmp));
    EXPECT_EQ(SendMessage(s, STM_GETIMAGE, IMAGE_ICON, 0), 0);
    RECT rc;
    GetClientRect(s, &rc);
    EXPECT_EQ(rc.right, 8);   // the control takes the bitmap's size
    EXPECT_EQ(rc.bottom, 6);
    EXPECT_EQ(Pixel(s, 4, 3), RGB(0, 200, 0));
    DestroyWindow(s);
    DeleteObject(bmp);
}

}  // namespace
