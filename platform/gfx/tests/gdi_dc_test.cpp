/*
 * Checks the bookkeeping around drawing: which objects a DC holds, when deleted objects really go
 * away, saved states, origins, clipping and fresh bitmap memory. Handles are followed through
 * SelectObject, DeleteObject and GetObjectType, where type 0 means the handle is dead. A selected
 * object outlives its deletion until the DC lets go of it, so the order of deselecting and
 * deleting matters throughout. Surface DCs are tested on a bitmap made by MakeDib, whose pixels
 * are read directly through a pointer.
 */
#include <algorithm>
#include <cstdint>
#include <vector>

#include "gfx_test_util.h"
#include "platform/gdi_surface.h"

using tarvex::gfx::testing::Canvas;

TEST(DcTest, SelectObjectReturnsPreviousAndStockObjectsSurviveDeletion) {
    Canvas c(4, 4);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    HGDIOBJ old = SelectObject(c.dc, pen);
    // A new DC starts with the stock black pen, and SelectObject hands back whatever was selected
    // before.
    EXPECT_EQ(old, GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetCurrentObject(c.dc, OBJ_PEN), pen);
    EXPECT_EQ(SelectObject(c.dc, old), pen);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_EQ(GetObjectType(pen), 0u);
    EXPECT_FALSE(DeleteObject(pen));  // a stale handle is refused, not a crash
    // Deleting a stock object reports success but does nothing, so the handle must still be a
    // brush afterwards.
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(GetObjectType(GetStockObject(WHITE_BRUSH)), OBJ_BRUSH);
    // A value that was never a handle is refused, and the current selection isn't returned.
    EXPECT_EQ(SelectObject(c.dc, reinterpret_cast<HGDIOBJ>(0x1234)), nullptr);
}

TEST(DcTest, ObjectDeletedWhileSelectedStaysUsableUntilDeselected) {
    Canvas c(8, 1, 0);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(c.dc, pen);
    // Deletion succeeds at once but is only carried out when the pen is deselected, so the line
    // below still comes out red.
    EXPECT_TRUE(DeleteObject(pen));
    MoveToEx(c.dc, 0, 0, nullptr);
    LineTo(c.dc, 4, 0);
    EXPECT_EQ(c.At(3, 0), 0x00FF0000u);
    SelectObject(c.dc, old);
    EXPECT_EQ(GetObjectType(pen), 0u);
}

TEST(DcTest, BitmapSelectsIntoOneMemoryDcAtATime) {
    Canvas c(2, 2);
    HDC other = CreateCompatibleDC(nullptr);
    // The canvas already has this bitmap selected into its own DC, so a second DC is refused.
    EXPECT_EQ(SelectObject(other, c.bitmap), nullptr);
    HBITMAP b = CreateCompatibleBitmap(c.dc, 3, 5);
    HGDIOBJ prev = SelectObject(other, b);
    // A memory DC is born with a placeholder bitmap; it has to be put back before b can be deleted
    // for good.
    ASSERT_NE(prev, nullptr);
    BITMAP bm{};
    ASSERT_EQ(GetObject(b, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 3);
    EXPECT_EQ(bm.bmHeight, 5);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    // Three pixels of four bytes make a row of 12 bytes.
    EXPECT_EQ(bm.bmWidthBytes, 12);
    EXPECT_EQ(GetObjectType(other), OBJ_MEMDC);
    SelectObject(other, prev);
    DeleteObject(b);
    DeleteDC(other);
}

TEST(DcTest, DibSectionReportsItsPixelPointer) {
    Canvas c(5, 3);
    DIBSECTION ds{};
    ASSERT_EQ(GetObject(c.bitmap, sizeof ds, &ds), static_cast<int>(sizeof ds));
    EXPECT_EQ(ds.dsBm.bmBits, c.bits);
    // A negative height means the top row is stored first.
    EXPECT_EQ(ds.dsBmih.biHeight, -3);
    BITMAPINFO bad{};
    bad.bmiHeader = {sizeof(BITMAPINFOHEADER), 4, 4, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
    // Starts out non-null so the check below proves that a failed call clears the pointer. The
    // header asks for 8 bits per pixel, which is refused.
    void* bits = reinterpret_cast<void*>(1);
    EXPECT_EQ(CreateDIBSection(nullptr, &bad, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
}

TEST(DcTest, SaveAndRestoreBringBackObjectsColoursOriginAndClip) {
    Canvas c(10, 10);
    HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
    int first = SaveDC(c.dc);
    // SaveDC returns the depth of the saved stack: 1 for this call and 2 for the next.
    EXPECT_EQ(first, 1);
    SelectObject(c.dc, brush);
    SetTextColor(c.dc, RGB(1, 1, 1));
    SetViewportOrgEx(c.dc, 3, 4, nullptr);
    IntersectClipRect(c.dc, 0, 0, 2, 2);
    EXPECT_EQ(SaveDC(c.dc), 2);
    SetBkMode(c.dc, TRANSPARENT);
    // A negative number counts back from the newest state. This undoes only the background mode;
    // the text colour was set before the second save and so survives.
    EXPECT_TRUE(RestoreDC(c.dc, -1));
    EXPECT_EQ(GetBkMode(c.dc), OPAQUE);
    EXPECT_EQ(GetTextColor(c.dc), RGB(1, 1, 1));
    // A positive number names a saved level. Restoring level 1 brings back the DC as it was before
    // any change and empties the stack.
    EXPECT_TRUE(RestoreDC(c.dc, first));
    EXPECT_EQ(GetCurrentObject(c.dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetTextColor(c.dc), 0u);
    POINT org;
    GetViewportOrgEx(c.dc, &org);
    EXPECT_EQ(org.x, 0);
    RECT box;
    EXPECT_EQ(GetClipBox(c.dc, &box), SIMPLEREGION);
    EXPECT_EQ(box, (RECT{0, 0, 10, 10}));
    EXPECT_FALSE(RestoreDC(c.dc, 1));  // nothing saved any more
    // The brush is no longer held: deleting it frees it at once.
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_EQ(GetObjectType(brush), 0u);
}

TEST(DcTest, ViewportOriginMovesDrawingAndClipBoxIsLogical) {
    Canvas c(10, 10, 0);
    SetViewportOrgEx(c.dc, 2, 3, nullptr);
    RECT r{0, 0, 2, 2};
    FillRect(c.dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(c.Changed(0), (RECT{2, 3, 4, 5}));
    RECT box;
    GetClipBox(c.dc, &box);
    // Clip boxes are reported in logical units: device 0..10 less the origin (2, 3) gives -2..8
    // across and -3..7 down.
    EXPECT_EQ(box, (RECT{-2, -3, 8, 7}));
    OffsetViewportOrgEx(c.dc, 1, 1, nullptr);
    POINT p{0, 0};
    LPtoDP(c.dc, &p, 1);
    // The offset adds to the origin already set: (2, 3) + (1, 1) = (3, 4).
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, 4);
}

TEST(DcTest, SurfaceDcDrawsAtItsOriginInsideItsVisibleArea) {
    std::uint32_t* bits;
    HBITMAP surface = tarvex::gfx::testing::MakeDib(20, 20, &bits);
    RECT visible{5, 5, 15, 10};
    // The visible area is given in surface pixels, not relative to the origin: 10 x 5 pixels,
    // hence the 50 counted below.
    HDC dc = tarvex::gfx::CreateSurfaceDC(surface, POINT{5, 5}, &visible);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetObjectType(dc), OBJ_DC);
    POINT org{};
    EXPECT_TRUE(GetDCOrgEx(dc, &org));
    EXPECT_EQ(org.x, 5);
    EXPECT_EQ(org.y, 5);
    RECT all{-100, -100, 100, 100};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    int painted = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            bool in = x >= 5 && x < 15 && y >= 5 && y < 10;
            EXPECT_EQ(bits[y * 20 + x], in ? 0x00FFFFFFu : 0u) << x << "," << y;
            painted += in;
        }
    EXPECT_EQ(painted, 50);
    EXPECT_EQ(SetPixel(dc, 0, 0, RGB(255, 0, 0)), RGB(255, 0, 0));
    // Logical (0, 0) lands on surface pixel (5, 5), which is index 5 * 20 + 5 = 105.
    EXPECT_EQ(bits[5 * 20 + 5], 0x00FF0000u);
    HRGN wider = CreateRectRgn(0, 0, 20, 20);
    EXPECT_TRUE(tarvex::gfx::SetSurfaceDCArea(dc, POINT{0, 0}, wider));
    // With the larger area this corner is readable; outside the clip GetPixel would give
    // CLR_INVALID.
    EXPECT_EQ(GetPixel(dc, 19, 19), 0u);
    EXPECT_EQ(tarvex::gfx::GetSurfaceBitmap(dc), surface);
    DeleteObject(wider);
    // The surface stays alive while the DC holds it.
    EXPECT_TRUE(DeleteObject(surface));
    // The origin is (0, 0) by now, so the red pixel is read at (5, 5) instead of (0, 0).
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(255, 0, 0));
    DeleteDC(dc);
    EXPECT_EQ(GetObjectType(surface), 0u);
}

// Pixel stores of deleted bitmaps are handed to later bitmaps: they must come back cleared, at
// every size near the one deleted and whichever call made either bitmap.
TEST(DcTest, BitmapsMadeAfterOthersWereDeletedStartCleared) {
    const int sizes[][2] = {{256, 256}, {300, 200}, {256, 255}, {128, 256}, {512, 512}, {200, 120}};
    // The second round starts with whatever stores the first one left behind, so the first size is
    // also made after deletions.
    for (int round = 0; round < 2; ++round)
        for (const auto& size : sizes) {
            SCOPED_TRACE(::testing::Message() << size[0] << "x" << size[1] << " round " << round);
            BITMAPINFO bi{};
            bi.bmiHeader = {
                sizeof(BITMAPINFOHEADER), size[0], -size[1], 1, 32, BI_RGB, 0, 0, 0, 0, 0};
            void* bits = nullptr;
            HBITMAP dib = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
            ASSERT_NE(dib, nullptr);
            auto* p = static_cast<std::uint32_t*>(bits);
            const std::size_t n = static_cast<std::size_t>(size[0]) * size[1];
            EXPECT_EQ(std::count(p, p + n, 0u), static_cast<long>(n));
            // Dirties the store before it is given up, so a later bitmap that reuses it without
            // clearing shows up in the counts.
            std::fill(p, p + n, 0xFFFFFFFFu);
            DeleteObject(dib);
            HBITMAP compatible = CreateCompatibleBitmap(nullptr, size[0], size[1]);
            ASSERT_NE(compatible, nullptr);
            // Filled with a non-zero value, so pixels that GetBitmapBits fails to copy aren't
            // counted as cleared ones.
            std::vector<std::uint32_t> out(n, 0xDEADBEEF);
            ASSERT_EQ(GetBitmapBits(compatible, static_cast<LONG>(n * 4), out.data()),
                      static_cast<LONG>(n * 4));
            EXPECT_EQ(std::count(out.begin(), out.end(), 0u), static_cast<long>(n));
            HDC dc = CreateCompatibleDC(nullptr);
            // This bitmap has no pixel pointer here, so it is dirtied by drawing through a DC. It
            // must be deselected again before DeleteObject, or its store wouldn't be released at
            // that point.
            HGDIOBJ old = SelectObject(dc, compatible);
            RECT all{0, 0, size[0], size[1]};
            HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
            ::FillRect(dc, &all, white);
            SelectObject(dc, old);
            DeleteDC(dc);
            DeleteObject(compatible);
        }
}
