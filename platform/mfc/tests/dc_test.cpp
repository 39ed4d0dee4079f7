/*
 * Checks the device-context and GDI wrappers by drawing into small memory bitmaps and a popup
 * window, then reading pixels, handles and object types back. The memory tests select a bitmap
 * before drawing, because a fresh memory DC holds only a 1 by 1 monochrome one, and select the old
 * one back before the wrappers go out of scope. FromHandle hands out temporary wrappers, so the
 * fixture empties that map after each test.
 */
#include "platform/dc.h"

#include <gtest/gtest.h>

#include "platform/wnd.h"

namespace {

class DcTest : public ::testing::Test {
protected:
    void TearDown() override { AfxDeleteTempMap(); }
};

TEST_F(DcTest, MemoryDcDrawsWithSelectedObjects) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(20, 10, 1, 32, nullptr));
    CBitmap* old_bitmap = dc.SelectObject(&bitmap);
    ASSERT_NE(old_bitmap, nullptr);
    EXPECT_EQ(dc.GetCurrentBitmap()->m_hObject, bitmap.m_hObject);

    dc.FillSolidRect(0, 0, 20, 10, RGB(255, 255, 255));
    dc.FillSolidRect(CRect(2, 2, 6, 6), RGB(200, 10, 20));
    // FillSolidRect leaves its colour behind as the DC's background colour, which later drawing on
    // the same DC picks up.
    EXPECT_EQ(dc.GetBkColor(), RGB(200, 10, 20));
    EXPECT_EQ(dc.GetPixel(3, 3), RGB(200, 10, 20));
    // Rectangles leave out their right and bottom edges: the one from 2 to 6 fills pixels 2 to 5,
    // so (6, 6) keeps the white.
    EXPECT_EQ(dc.GetPixel(6, 6), RGB(255, 255, 255));

    CPen pen(PS_SOLID, 1, RGB(0, 0, 255));
    CPen* old_pen = dc.SelectObject(&pen);
    dc.MoveTo(0, 8);
    dc.LineTo(10, 8);
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(10, 8));
    EXPECT_EQ(dc.GetPixel(5, 8), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(10, 8), RGB(255, 255, 255));  // the end point is not drawn

    CBrush brush(RGB(0, 128, 0));
    CRect box(12, 1, 18, 5);
    dc.FillRect(&box, &brush);
    EXPECT_EQ(dc.GetPixel(15, 3), RGB(0, 128, 0));
    dc.Draw3dRect(CRect(0, 0, 20, 10), RGB(1, 1, 1), RGB(2, 2, 2));
    // The first colour goes to the top and left edges, the second to the right and bottom, here x
    // 19 and y 9.
    EXPECT_EQ(dc.GetPixel(0, 5), RGB(1, 1, 1));
    EXPECT_EQ(dc.GetPixel(19, 5), RGB(2, 2, 2));
    EXPECT_EQ(dc.GetPixel(5, 9), RGB(2, 2, 2));

    // Selection hands back the previous object; the temporary wrapper is one per handle.
    EXPECT_EQ(dc.SelectObject(old_pen), CPen::FromHandle(static_cast<HPEN>(pen.m_hObject)));
    dc.SelectObject(old_bitmap);
}

TEST_F(DcTest, ClippingAndViewportOrigin) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(10, 10, 1, 32, nullptr));
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 10, 10, RGB(0, 0, 0));
    CRgn region;
    ASSERT_TRUE(region.CreateRectRgn(0, 0, 5, 10));
    dc.SelectClipRgn(&region);
    dc.FillSolidRect(0, 0, 10, 10, RGB(9, 9, 9));
    CRect clip;
    dc.GetClipBox(&clip);
    EXPECT_EQ(clip, CRect(0, 0, 5, 10));
    // The clip is lifted before reading, because GetPixel outside the clip region yields
    // CLR_INVALID rather than the pixel at (7, 2).
    dc.SelectClipRgn(nullptr);
    EXPECT_EQ(dc.GetPixel(2, 2), RGB(9, 9, 9));
    EXPECT_EQ(dc.GetPixel(7, 2), RGB(0, 0, 0));
    dc.SetViewportOrg(3, 0);
    dc.SetPixel(0, 0, RGB(5, 6, 7));
    // Logical x 0 was drawn at device x 3; with the origin back at 0, the (3, 0) read next is a
    // device position.
    dc.SetViewportOrg(0, 0);
    EXPECT_EQ(dc.GetPixel(3, 0), RGB(5, 6, 7));
    dc.SelectObject(old);

    CRgn a, b, both;
    a.CreateRectRgn(0, 0, 4, 4);
    b.CreateRectRgn(2, 2, 6, 6);
    // CombineRgn needs a destination that already exists, hence this empty region. The overlap of
    // 0 to 4 and 2 to 6 is 2 to 4.
    both.CreateRectRgn(0, 0, 0, 0);
    both.CombineRgn(&a, &b, RGN_AND);
    CRect box;
    both.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(2, 2, 4, 4));
    EXPECT_TRUE(both.PtInRegion(3, 3));
    EXPECT_FALSE(both.PtInRegion(1, 1));
}

TEST_F(DcTest, WrappersOwnWhatTheyCreate) {
    HBRUSH handle;
    {
        CBrush brush(RGB(1, 2, 3));
        handle = static_cast<HBRUSH>(brush.m_hObject);
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(GetObjectType(handle), OBJ_BRUSH);
    }
    EXPECT_EQ(GetObjectType(handle), 0u);  // deleted with its wrapper

    HBRUSH kept = CreateSolidBrush(RGB(4, 5, 6));
    {
        CBrush brush;
        ASSERT_TRUE(brush.Attach(kept));
        EXPECT_EQ(brush.Detach(), kept);
    }
    EXPECT_EQ(GetObjectType(kept), OBJ_BRUSH);  // detached: still alive
    CBrush* temp = CBrush::FromHandle(kept);
    EXPECT_EQ(temp->m_hObject, kept);
    AfxDeleteTempMap();
    EXPECT_EQ(GetObjectType(kept), OBJ_BRUSH);  // temporary wrappers never delete
    DeleteObject(kept);
}

class Painter : public CWnd {
public:
    COLORREF painted = 0;
    int erase_calls = 0;

protected:
    BOOL OnEraseBkgnd(CDC* dc) {
        ++erase_calls;
        CRect r;
        GetClientRect(&r);
        dc->FillSolidRect(&r, RGB(10, 20, 30));
        return TRUE;
    }
    void OnPaint() {
        // Constructing the paint DC begins painting, which sends the erase message first, so the
        // pixel set next lands on top of the background.
        CPaintDC dc(this);
        dc.SetPixel(1, 1, RGB(250, 0, 0));
        painted = dc.GetPixel(1, 1);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Painter, CWnd)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
END_MESSAGE_MAP()

TEST_F(DcTest, PaintAndClientDcsOfAWindow) {
    Painter w;
    ASSERT_TRUE(
        w.CreateEx(0, nullptr, "paint", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, nullptr, nullptr));
    // UpdateWindow delivers the paint message directly, so the results can be read without a
    // message loop.
    w.UpdateWindow();
    EXPECT_EQ(w.erase_calls, 1);
    EXPECT_EQ(w.painted, RGB(250, 0, 0));
    {
        CClientDC dc(&w);
        ASSERT_NE(dc.m_hDC, nullptr);
        EXPECT_EQ(dc.GetPixel(5, 5), RGB(10, 20, 30));
        EXPECT_EQ(dc.GetPixel(1, 1), RGB(250, 0, 0));
    }
    w.DestroyWindow();
}

}  // namespace
