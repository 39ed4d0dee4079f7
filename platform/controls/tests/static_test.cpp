// Static: SS_NOTIFY clicks (and none without it, the click going through to the parent),
// WM_CTLCOLORSTATIC colours, rectangles and frames, etched lines, icons and bitmaps by
// STM_SETICON / STM_SETIMAGE at their size, centred or stretched.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/icons.h"
#include "testing/control_test_parent.h"

using namespace control_test;

namespace {

// Creates static controls in different styles on the shared test parent and checks them by the
// notifications they send, the pixels they show and the size they take. Sample points are relative
// to the control, and several sit right at the border between two colours, so a shift of one pixel
// fails the test. The icons and bitmaps belong to the tests: a control hands back the handle it
// was given, and the tests destroy the control before the image.
class StaticTest : public ControlTest {};

TEST_F(StaticTest, NotifyStyleReportsClicks) {
    HWND quiet = Child(WC_STATIC, "quiet", SS_LEFT, 10, 10, 100, 20, 11);
    HWND loud = Child(WC_STATIC, "loud", SS_LEFT | SS_NOTIFY, 10, 40, 100, 20, 12);
    ClickAt(quiet, 5, 5);
    ClickAt(loud, 5, 5);
    EXPECT_TRUE(CommandCodes(11).empty());
    EXPECT_EQ(CommandCodes(12), std::vector<UINT>{STN_CLICKED});
    // A second click on the same spot is reported as a double click, in place of another
    // STN_CLICKED.
    ClickAt(loud, 5, 5);
    EXPECT_EQ(CommandCodes(12), (std::vector<UINT>{STN_CLICKED, STN_DBLCLK}));
    // DLGC_STATIC tells the dialog keyboard handling that this is a static control, with or
    // without SS_NOTIFY.
    EXPECT_EQ(SendMessage(loud, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
    EXPECT_EQ(NotesOf(WM_COMMAND).back().from, loud);
}

// Global because the window procedure below cannot be given it; it has to hold a brush for as long
// as that procedure is installed.
HBRUSH g_red = nullptr;
// Replaces one answer of the normal parent and passes the rest on, so the parent goes on
// recording.
LRESULT RedStaticParent(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_CTLCOLORSTATIC) return reinterpret_cast<LRESULT>(g_red);
    return ParentProc(hwnd, msg, wp, lp);
}

TEST_F(StaticTest, ParentColoursTextBackground) {
    HWND s = Child(WC_STATIC, "", SS_LEFT, 10, 10, 50, 20, 13);
    // The control has no text, so its middle shows plain background.
    EXPECT_EQ(Pixel(s, 25, 10), GetSysColor(COLOR_BTNFACE));
    g_red = CreateSolidBrush(RGB(255, 0, 0));
    SetWindowLongPtr(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RedStaticParent));
    // Exchanging the parent's procedure repaints nothing by itself; the control asks for its
    // colours again when it is next painted.
    InvalidateRect(s, nullptr, TRUE);
    EXPECT_EQ(Pixel(s, 25, 10), RGB(255, 0, 0));
    // The normal procedure goes back before the brush is deleted, so that no later paint is handed
    // a dead handle.
    SetWindowLongPtr(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ParentProc));
    DeleteObject(g_red);
}

TEST_F(StaticTest, RectanglesFramesAndEtchedLines) {
    // A filled rectangle has the same colour at both points. A frame or an etched line shows it at
    // the edge and leaves the button face inside.
    struct Case {
        DWORD style;
        POINT inside;
        COLORREF insideColour;
        POINT edge;
        COLORREF edgeColour;
    };
    const Case cases[] = {
        {SS_BLACKRECT,
         {10, 10},
         GetSysColor(COLOR_WINDOWFRAME),
         {0, 0},
         GetSysColor(COLOR_WINDOWFRAME)},
        {SS_GRAYRECT, {10, 10}, GetSysColor(COLOR_BTNSHADOW), {0, 0}, GetSysColor(COLOR_BTNSHADOW)},
        {SS_WHITERECT, {10, 10}, GetSysColor(COLOR_WINDOW), {0, 0}, GetSysColor(COLOR_WINDOW)},
        {SS_BLACKFRAME,
         {10, 10},
         GetSysColor(COLOR_BTNFACE),
         {0, 5},
         GetSysColor(COLOR_WINDOWFRAME)},
        {SS_WHITEFRAME, {10, 10}, GetSysColor(COLOR_BTNFACE), {0, 5}, GetSysColor(COLOR_WINDOW)},
        {SS_ETCHEDHORZ,
         {10, 10},
         GetSysColor(COLOR_BTNFACE),
         {10, 0},
         GetSysColor(COLOR_BTNSHADOW)},
    };
    int id = 20;
    for (const Case& c : cases) {
        HWND s = Child(WC_STATIC, "", c.style, 10, 10, 40, 20, id++);
        EXPECT_EQ(Pixel(s, c.inside.x, c.inside.y), c.insideColour) << "style " << c.style;
        EXPECT_EQ(Pixel(s, c.edge.x, c.edge.y), c.edgeColour) << "style " << c.style;
        // The next control takes the same place, so this one has to be gone before its pixels are
        // read.
        DestroyWindow(s);
        display.PumpUntilIdle();
    }
}

TEST_F(StaticTest, BitmapImage) {
    HWND s = Child(WC_STATIC, "", SS_BITMAP, 10, 10, 100, 100, 30);
    HBITMAP bmp = SolidBitmap(8, 6, RGB(0, 200, 0));
    // The answer is the previous image, and there was none.
    EXPECT_EQ(SendMessage(s, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bmp)), 0);
    EXPECT_EQ(SendMessage(s, STM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(bmp));
    // Asking for a kind of image the control does not hold gives 0, not the handle of the other
    // kind.
    EXPECT_EQ(SendMessage(s, STM_GETIMAGE, IMAGE_ICON, 0), 0);
    RECT rc;
    GetClientRect(s, &rc);
    EXPECT_EQ(rc.right, 8);  // the control takes the bitmap's size
    EXPECT_EQ(rc.bottom, 6);
    EXPECT_EQ(Pixel(s, 4, 3), RGB(0, 200, 0));
    // The control goes first, as it may still draw with the bitmap while it exists.
    DestroyWindow(s);
    DeleteObject(bmp);
}

// A w x h icon whose left half is green (0, 200, 0) and right half transparent.
HICON GreenHalfIcon(int w, int h) {
    // Pixels left at zero have zero alpha and are the transparent half. The cast comes before the
    // multiplication so that the size is computed in size_t.
    std::vector<std::uint32_t> px(static_cast<size_t>(w) * h, 0);
    // Fills columns 0 to w / 2 - 1: a width of 10 gives green in 0..4 and transparency in 5..9.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w / 2; ++x) px[static_cast<size_t>(y) * w + x] = 0xFF00C800;
    return tarvex::gfx::CreateIconFromPixels(w, h, px.data());
}

TEST_F(StaticTest, IconImageTakesItsSize) {
    HICON icon = GreenHalfIcon(10, 8);
    HICON other = GreenHalfIcon(4, 4);
    HWND s = Child(WC_STATIC, "", SS_ICON, 10, 10, 100, 100, 31);
    EXPECT_EQ(SendMessage(s, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0), 0);
    EXPECT_EQ(SendMessage(s, STM_GETICON, 0, 0), reinterpret_cast<LRESULT>(icon));
    EXPECT_EQ(SendMessage(s, STM_GETIMAGE, IMAGE_ICON, 0), reinterpret_cast<LRESULT>(icon));
    EXPECT_EQ(SendMessage(s, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
    RECT rc;
    GetClientRect(s, &rc);
    EXPECT_EQ(rc.right, 10);
    EXPECT_EQ(rc.bottom, 8);
    EXPECT_EQ(Pixel(s, 1, 1), RGB(0, 200, 0));
    // The last green column in the last row, which shows that the icon is drawn in full and at its
    // own size.
    EXPECT_EQ(Pixel(s, 4, 7), RGB(0, 200, 0));
    EXPECT_EQ(Pixel(s, 7, 4), GetSysColor(COLOR_BTNFACE));  // transparent: the background shows
    // Setting another image hands back the previous one.
    EXPECT_EQ(SendMessage(s, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(other)),
              reinterpret_cast<LRESULT>(icon));
    GetClientRect(s, &rc);
    EXPECT_EQ(rc.right, 4);
    // An unknown type answers 0 and must leave the present image alone; the next line finds
    // `other` still in place.
    EXPECT_EQ(SendMessage(s, STM_SETIMAGE, 9, reinterpret_cast<LPARAM>(icon)),
              0);  // no such image type
    EXPECT_EQ(SendMessage(s, STM_GETICON, 0, 0), reinterpret_cast<LRESULT>(other));
    DestroyWindow(s);
    DestroyIcon(icon);
    DestroyIcon(other);
}

TEST_F(StaticTest, CentredAndStretchedImages) {
    HICON icon = GreenHalfIcon(10, 8);
    HBITMAP bmp = SolidBitmap(4, 4, RGB(0, 0, 200));
    struct Case {
        DWORD style;
        POINT green;       // a pixel the image covers
        POINT background;  // a pixel it leaves to the background
    };
    // Centred, the 10 wide icon starts at (40 - 10) / 2 = 15, so green covers x 15..19 and 14 is
    // just outside. Stretched, each icon pixel becomes 4 x 4, so green covers 0..19 and
    // transparency starts at 20; row 28 would be empty if the 8 rows were not stretched.
    const Case cases[] = {
        {SS_ICON | SS_CENTERIMAGE, {17, 15}, {22, 15}},  // icon at (15, 11)
        {SS_ICON | SS_CENTERIMAGE, {15, 18}, {14, 15}},
        {SS_ICON | SS_REALSIZECONTROL, {5, 28}, {25, 5}},  // stretched over 40 x 32
        {SS_ICON | SS_REALSIZECONTROL, {19, 0}, {20, 31}},
    };
    int id = 40;
    for (const Case& c : cases) {
        HWND s = Child(WC_STATIC, "", c.style, 10, 10, 40, 32, id++);
        SendMessage(s, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
        RECT rc;
        GetClientRect(s, &rc);
        // Without these two styles an icon makes the control shrink to its own size, as the icon
        // test above shows.
        EXPECT_EQ(rc.right, 40) << "style " << c.style;  // the control keeps its size
        EXPECT_EQ(Pixel(s, c.green.x, c.green.y), RGB(0, 200, 0)) << "style " << c.style;
        EXPECT_EQ(Pixel(s, c.background.x, c.background.y), GetSysColor(COLOR_BTNFACE))
            << "style " << c.style;
        DestroyWindow(s);
        display.PumpUntilIdle();
    }
    HWND s = Child(WC_STATIC, "", SS_BITMAP | SS_REALSIZECONTROL, 10, 10, 20, 20, 50);
    SendMessage(s, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bmp));
    // The bitmap is 4 x 4, so a point this near the far corner of the 20 x 20 control is blue only
    // when the image is stretched.
    EXPECT_EQ(Pixel(s, 18, 18), RGB(0, 0, 200));
    EXPECT_EQ(Pixel(s, 1, 1), RGB(0, 0, 200));
    DestroyWindow(s);
    DeleteObject(bmp);
    DestroyIcon(icon);
}

}  // namespace
