// Image lists: adding with masks (bitmap or colour), icons, replacing, removing and copying
// images, and drawing them transparent, over a background, blended, as a mask and with alpha;
// stale handles and unusable bitmaps refused; drag images on the headless display.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/display.h"
#include "platform/gdi_surface.h"
#include "platform/icons.h"
#include "platform/image_list.h"
#include "test_parent.h"

namespace {

// Exercises the image list calls by drawing into small in-memory canvases of one known colour and
// reading single pixels back, so each expectation is an exact colour or a narrow range. The
// fixture destroys at the end of a test the lists registered with it; source bitmaps and canvases
// free themselves when they leave scope. Most tests add a strip, draw one image and compare pixels
// that were drawn, masked or outside the image. The drag test stands apart: it builds a display
// and a window first, then checks composed screen pixels while one drag goes through begin, enter,
// move, hide, leave and end.
constexpr std::uint32_t kBack = 0xFF102030;
constexpr std::uint32_t M = 0x00FF00FF;  // the mask colour of the tests (magenta)
// These are pixel values with red in the high byte, while a COLORREF has red in the low byte. R is
// therefore numerically RGB(0, 0, 255), and calls that take a COLORREF must use RGB(...) instead.
// Magenta reads the same in both orders.
constexpr std::uint32_t R = 0x00FF0000, G = 0x0000FF00, B = 0x000000FF, W = 0x00FFFFFF, K = 0;

HBITMAP Dib(int w, int h, std::uint32_t** bits) { return tarvex::gfx::CreateDib32(w, h, bits); }

// A bitmap owning its handle, filled from rows of pixels (0xAARRGGBB).
struct Bitmap {
    // Pixels go in row by row from the top, and 32-bit rows have no padding, so entry i lands at x
    // = i % w, y = i / w. The loop runs over px, so px must not hold more than w * h entries.
    Bitmap(int w, int h, const std::vector<std::uint32_t>& px) {
        std::uint32_t* bits = nullptr;
        handle = Dib(w, h, &bits);
        for (size_t i = 0; i < px.size(); ++i) bits[i] = px[i];
    }
    ~Bitmap() { DeleteObject(handle); }
    HBITMAP handle;
};

// A memory DC with its own 32-bit bitmap selected, prefilled with kBack so that any pixel a draw
// leaves alone still reads 0x102030.
struct Canvas {
    Canvas(int w, int h) : width(w) {
        dc = CreateCompatibleDC(nullptr);
        bitmap = Dib(w, h, &bits);
        old = SelectObject(dc, bitmap);
        for (int i = 0; i < w * h; ++i) bits[i] = kBack;
    }
    // The order matters: GDI does not delete a bitmap that is still selected into a DC, so the old
    // one goes back first.
    ~Canvas() {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    // Drops the top byte, so comparisons concern colour only and not whatever alpha a draw leaves
    // behind.
    std::uint32_t Rgb(int x, int y) const { return bits[y * width + x] & 0xFFFFFF; }
    int width;
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
    std::uint32_t* bits = nullptr;
};

// Two 2 x 2 images side by side: [red, magenta / magenta, red] and all green.
std::vector<std::uint32_t> TwoImages() { return {R, M, G, G, M, R, G, G}; }

class ImageListTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (HIMAGELIST l : made_) ImageList_Destroy(l);
    }
    HIMAGELIST Make(UINT flags, int cx = 2, int cy = 2) {
        HIMAGELIST l = ImageList_Create(cx, cy, flags, 0, 4);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_NE(l, nullptr);
        made_.push_back(l);
        return l;
    }
    std::vector<HIMAGELIST> made_;
};

TEST_F(ImageListTest, MaskedImagesDrawTransparentOrOverTheBackground) {
    HIMAGELIST l = Make(ILC_COLOR24 | ILC_MASK);
    Bitmap strip(4, 2, TwoImages());
    // The strip is 4 wide and the list's images are 2 wide, so one call adds two images and
    // returns the index of the first.
    EXPECT_EQ(ImageList_AddMasked(l, strip.handle, RGB(255, 0, 255)), 0);
    EXPECT_EQ(ImageList_GetImageCount(l), 2);
    EXPECT_EQ(ImageList_GetBkColor(l), CLR_NONE);
    struct Case {
        COLORREF listBk;
        COLORREF bk;
        UINT style;
        std::uint32_t masked;  // what a mask-colour pixel shows
    };
    // CLR_DEFAULT falls back to the list's own background, an explicit colour overrides it, and
    // CLR_NONE or ILD_TRANSPARENT leaves the canvas visible. In the fourth row RGB(0, 0, 255) wins
    // over the list's yellow and reads back as pixel 0x0000FF.
    const Case cases[] = {
        {CLR_NONE, CLR_DEFAULT, ILD_NORMAL, 0x102030},
        {RGB(255, 255, 0), CLR_DEFAULT, ILD_NORMAL, 0xFFFF00},
        {RGB(255, 255, 0), CLR_DEFAULT, ILD_TRANSPARENT, 0x102030},
        {RGB(255, 255, 0), RGB(0, 0, 255), ILD_NORMAL, 0x0000FF},
        {RGB(255, 255, 0), CLR_NONE, ILD_NORMAL, 0x102030},
    };
    for (const Case& c : cases) {
        ImageList_SetBkColor(l, c.listBk);
        Canvas canvas(4, 4);
        // A width and height of 0 mean the whole image. Drawn at (1, 1), the 2 x 2 image covers
        // (1, 1) to (2, 2), so its masked pixel (1, 0) lands on (2, 1), while corners (0, 0) and
        // (3, 3) must stay untouched.
        ASSERT_TRUE(ImageList_DrawEx(l, 0, canvas.dc, 1, 1, 0, 0, c.bk, CLR_DEFAULT, c.style));
        EXPECT_EQ(canvas.Rgb(1, 1), R);
        EXPECT_EQ(canvas.Rgb(2, 2), R);
        EXPECT_EQ(canvas.Rgb(2, 1), c.masked) << "bk " << c.bk << " style " << c.style;
        EXPECT_EQ(canvas.Rgb(1, 2), c.masked);
        EXPECT_EQ(canvas.Rgb(0, 0), 0x102030u);
        EXPECT_EQ(canvas.Rgb(3, 3), 0x102030u);
    }
    // The caller's bitmap keeps its mask colour.
    EXPECT_EQ(tarvex::gfx::LockBitmapPixels(strip.handle).pixels[1] & 0xFFFFFF, M);
}

TEST_F(ImageListTest, MaskBitmapAndListsWithoutMasks) {
    Bitmap strip(4, 2, TwoImages());
    // White marks transparent pixels. Columns 0 and 1 belong to image 0 and mask its (1, 0);
    // columns 2 and 3 belong to image 1, where the white at strip position (2, 1) becomes (0, 1).
    Bitmap mask(4, 2, {K, W, K, K, K, K, W, K});
    HIMAGELIST masked = Make(ILC_COLOR24 | ILC_MASK);
    EXPECT_EQ(ImageList_Add(masked, strip.handle, mask.handle), 0);
    Canvas a(2, 2);
    ASSERT_TRUE(ImageList_Draw(masked, 0, a.dc, 0, 0, ILD_TRANSPARENT));
    EXPECT_EQ(a.Rgb(1, 0), 0x102030u);  // white in the mask
    EXPECT_EQ(a.Rgb(0, 1), M);          // the magenta pixel is not masked by this mask
    Canvas a1(2, 2);
    ASSERT_TRUE(ImageList_Draw(masked, 1, a1.dc, 0, 0, ILD_TRANSPARENT));
    EXPECT_EQ(a1.Rgb(0, 1), 0x102030u);
    EXPECT_EQ(a1.Rgb(1, 1), G);

    // Without ILC_MASK every pixel is drawn, whatever the style.
    HIMAGELIST plain = Make(ILC_COLOR24);
    // The mask colour is accepted but has no mask to go into, so magenta stays an ordinary pixel.
    EXPECT_EQ(ImageList_AddMasked(plain, strip.handle, RGB(255, 0, 255)), 0);
    Canvas b(2, 2);
    ASSERT_TRUE(ImageList_Draw(plain, 0, b.dc, 0, 0, ILD_TRANSPARENT));
    EXPECT_EQ(b.Rgb(1, 0), M);
}

TEST_F(ImageListTest, BlendAndMaskStyles) {
    HIMAGELIST l = Make(ILC_COLOR24 | ILC_MASK);
    Bitmap strip(4, 2, TwoImages());
    ASSERT_EQ(ImageList_AddMasked(l, strip.handle, RGB(255, 0, 255)), 0);
    std::uint32_t hl = GetSysColor(COLOR_HIGHLIGHT);
    // Turns a COLORREF into pixel order by swapping red and blue: 0x00D77800 becomes 0x0078D7.
    std::uint32_t hlPixel = ((hl & 0xFF) << 16) | (hl & 0xFF00) | ((hl >> 16) & 0xFF);
    // Mixes each channel separately and truncates. mix(R, B, 64) gives red 255 * 192 / 256 = 191
    // and blue 255 * 64 / 256 = 63, so 0xBF003F. The cases compare exactly, so the list must round
    // the same way.
    auto mix = [](std::uint32_t a, std::uint32_t b, int wb) {  // wb of 256 from b
        std::uint32_t out = 0;
        for (int sh = 0; sh < 24; sh += 8)
            out |= ((((a >> sh) & 0xFF) * (256 - wb) + ((b >> sh) & 0xFF) * wb) / 256) << sh;
        return out;
    };
    struct Case {
        UINT style;
        COLORREF fg;
        std::uint32_t image;   // what a red pixel shows
        std::uint32_t masked;  // what a masked pixel shows
    };
    // CLR_DEFAULT as foreground means the system highlight colour. Blending touches image pixels
    // only; masked ones keep the canvas. ILD_MASK draws the mask itself: black for image pixels,
    // white for masked ones.
    const Case cases[] = {
        {ILD_TRANSPARENT | ILD_BLEND50, CLR_DEFAULT, mix(R, hlPixel, 128), 0x102030},
        {ILD_TRANSPARENT | ILD_BLEND25, RGB(0, 0, 255), mix(R, B, 64), 0x102030},
        {ILD_TRANSPARENT | ILD_SELECTED, RGB(0, 255, 0), mix(R, G, 128), 0x102030},
        {ILD_MASK, CLR_DEFAULT, 0x000000, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        Canvas canvas(2, 2);
        ASSERT_TRUE(ImageList_DrawEx(l, 0, canvas.dc, 0, 0, 0, 0, CLR_NONE, c.fg, c.style));
        EXPECT_EQ(canvas.Rgb(0, 0), c.image) << "style " << c.style;
        EXPECT_EQ(canvas.Rgb(1, 0), c.masked) << "style " << c.style;
    }
    // Blending with CLR_NONE lets the destination show through the image.
    Canvas see(2, 2);
    ASSERT_TRUE(ImageList_DrawEx(l, 0, see.dc, 0, 0, 0, 0, CLR_NONE, CLR_NONE,
                                 ILD_TRANSPARENT | ILD_BLEND50));
    std::uint32_t p = see.Rgb(0, 0);
    // Half red over the canvas gives (255 + 16) / 2 = 135 for red and 48 / 2 = 24 for blue; the
    // tolerance of 2 allows for rounding.
    EXPECT_NEAR(static_cast<int>(p >> 16), (0xFF + 0x10) / 2, 2);
    EXPECT_NEAR(static_cast<int>(p & 0xFF), 0x30 / 2, 2);
}

TEST_F(ImageListTest, AlphaImagesBlendAndPartialDraws) {
    HIMAGELIST l = Make(ILC_COLOR32 | ILC_MASK);
    // Opaque red, half-transparent blue, fully transparent, opaque green. The colours are not
    // premultiplied: blue stays 0xFF at alpha 0x80. No mask bitmap is passed, so transparency
    // comes from alpha alone.
    Bitmap strip(2, 2, {0xFFFF0000, 0x800000FF, 0x00000000, 0xFF00FF00});
    ASSERT_EQ(ImageList_Add(l, strip.handle, nullptr), 0);
    Canvas c(4, 4);
    ASSERT_TRUE(ImageList_Draw(l, 0, c.dc, 0, 0, ILD_NORMAL));
    EXPECT_EQ(c.Rgb(0, 0), R);
    EXPECT_NEAR(static_cast<int>(c.Rgb(1, 0) & 0xFF), (0xFF + 0x30) / 2, 2);
    EXPECT_EQ(c.Rgb(0, 1), 0x102030u);
    EXPECT_EQ(c.Rgb(1, 1), G);
    // DrawEx with a size draws only that top-left part.
    Canvas d(4, 4);
    // One column by two rows, drawn at (1, 1), reaches only (1, 1) and (1, 2). A full draw would
    // have put green at (2, 2).
    ASSERT_TRUE(ImageList_DrawEx(l, 0, d.dc, 1, 1, 1, 2, CLR_NONE, CLR_NONE, ILD_NORMAL));
    EXPECT_EQ(d.Rgb(1, 1), R);
    EXPECT_EQ(d.Rgb(2, 1), 0x102030u);
    EXPECT_EQ(d.Rgb(2, 2), 0x102030u);
}

TEST_F(ImageListTest, IconsReplaceRemoveCopyAndCount) {
    HIMAGELIST l = Make(ILC_COLOR32 | ILC_MASK, 4, 4);
    // A 2 x 2 icon (red, transparent / blue, green) stretched to the list's 4 x 4.
    std::uint32_t px[4] = {0xFFFF0000, 0, 0xFF0000FF, 0xFF00FF00};
    HICON icon = tarvex::gfx::CreateIconFromPixels(2, 2, px);
    ASSERT_EQ(ImageList_AddIcon(l, icon), 0);
    ASSERT_EQ(ImageList_AddIcon(l, icon), 1);
    Bitmap green(4, 4, std::vector<std::uint32_t>(16, G));
    Bitmap blue(4, 4, std::vector<std::uint32_t>(16, B));
    ASSERT_EQ(ImageList_Add(l, green.handle, nullptr), 2);
    EXPECT_EQ(ImageList_GetImageCount(l), 3);
    // Returns the four corners: top left, top right, bottom left, bottom right. Stretching doubles
    // each icon pixel to a 2 x 2 block, so the corners show all four source pixels. It draws from
    // the list on each call and so sees its current state.
    auto centre = [&](int index) {
        Canvas c(4, 4);
        EXPECT_TRUE(ImageList_Draw(l, index, c.dc, 0, 0, ILD_TRANSPARENT));
        return std::vector<std::uint32_t>{c.Rgb(0, 0), c.Rgb(3, 0), c.Rgb(0, 3), c.Rgb(3, 3)};
    };
    EXPECT_EQ(centre(0), (std::vector<std::uint32_t>{R, 0x102030, B, G}));
    // Replace by a bitmap and by an icon; bad indexes refused.
    ASSERT_TRUE(ImageList_Replace(l, 1, blue.handle, nullptr));
    EXPECT_EQ(centre(1), (std::vector<std::uint32_t>{B, B, B, B}));
    EXPECT_EQ(ImageList_ReplaceIcon(l, 2, icon), 2);
    EXPECT_EQ(centre(2), centre(0));
    // Index 3 equals the count, one past the last image.
    EXPECT_EQ(ImageList_ReplaceIcon(l, 3, icon), -1);
    EXPECT_FALSE(ImageList_Replace(l, 5, blue.handle, nullptr));
    // Swap and copy within the list.
    ASSERT_TRUE(ImageList_Copy(l, 0, l, 1, ILCF_SWAP));
    EXPECT_EQ(centre(0)[0], B);
    EXPECT_EQ(centre(1)[0], R);
    // The destination comes first: image 0 is copied over image 2, giving blue, icon, blue. The
    // source stays and the count does not change, which is why removing image 0 below leaves two
    // images with the icon in front.
    ASSERT_TRUE(ImageList_Copy(l, 2, l, 0, ILCF_MOVE));
    EXPECT_EQ(centre(2)[0], B);
    HIMAGELIST other = Make(ILC_COLOR32 | ILC_MASK, 4, 4);
    EXPECT_FALSE(ImageList_Copy(other, 0, l, 0, ILCF_MOVE));
    // Remove one (the rest move up), then all.
    ASSERT_TRUE(ImageList_Remove(l, 0));
    EXPECT_EQ(ImageList_GetImageCount(l), 2);
    EXPECT_EQ(centre(0)[0], R);
    EXPECT_FALSE(ImageList_Remove(l, 2));
    ASSERT_TRUE(ImageList_Remove(l, -1));
    EXPECT_EQ(ImageList_GetImageCount(l), 0);
    // The count grows with transparent images and shrinks from the end.
    ASSERT_TRUE(ImageList_SetImageCount(l, 3));
    // The added images are fully transparent, so all four corners show the canvas.
    EXPECT_EQ(centre(2), (std::vector<std::uint32_t>(4, 0x102030)));
    ASSERT_TRUE(ImageList_SetImageCount(l, 1));
    EXPECT_EQ(ImageList_GetImageCount(l), 1);
    // A new size drops every image.
    ASSERT_TRUE(ImageList_SetIconSize(l, 8, 6));
    int cx = 0, cy = 0;
    ASSERT_TRUE(ImageList_GetIconSize(l, &cx, &cy));
    EXPECT_EQ(cx, 8);
    EXPECT_EQ(cy, 6);
    EXPECT_EQ(ImageList_GetImageCount(l), 0);
    DestroyIcon(icon);
}

TEST_F(ImageListTest, ImageInfoIconsAndDuplicates) {
    HIMAGELIST l = Make(ILC_COLOR24 | ILC_MASK);
    Bitmap strip(4, 2, TwoImages());
    ASSERT_EQ(ImageList_AddMasked(l, strip.handle, RGB(255, 0, 255)), 0);
    IMAGEINFO info{};
    ASSERT_TRUE(ImageList_GetImageInfo(l, 1, &info));
    // Images lie side by side in one sheet, so image 1 of width 2 spans 2 to 4, and its first
    // pixel is pixels[2] of the sheet.
    EXPECT_EQ(info.rcImage.left, 2);
    EXPECT_EQ(info.rcImage.right, 4);
    auto image = tarvex::gfx::LockBitmapPixels(info.hbmImage);
    auto mask = tarvex::gfx::LockBitmapPixels(info.hbmMask);
    ASSERT_EQ(image.width, 4);
    EXPECT_EQ(image.pixels[2] & 0xFFFFFF, G);
    EXPECT_EQ(mask.pixels[1] & 0xFFFFFF, W);
    EXPECT_EQ(mask.pixels[0] & 0xFFFFFF, K);
    EXPECT_FALSE(ImageList_GetImageInfo(l, 2, &info));

    HICON icon = ImageList_GetIcon(l, 0, ILD_NORMAL);
    ASSERT_NE(icon, nullptr);
    Canvas c(2, 2);
    // With zero sizes and no DI_DEFAULTSIZE the icon is drawn at its own size, here 2 x 2.
    ASSERT_TRUE(DrawIconEx(c.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(c.Rgb(0, 0), R);
    EXPECT_EQ(c.Rgb(1, 0), 0x102030u);
    DestroyIcon(icon);

    HIMAGELIST copy = ImageList_Duplicate(l);
    ASSERT_NE(copy, nullptr);
    // Not created through Make, so it has to be registered by hand for TearDown to destroy it.
    made_.push_back(copy);
    // Emptying the original first proves that the duplicate has its own pixels.
    ASSERT_TRUE(ImageList_Remove(l, -1));
    EXPECT_EQ(ImageList_GetImageCount(copy), 2);
    Canvas d(2, 2);
    ASSERT_TRUE(ImageList_Draw(copy, 1, d.dc, 0, 0, ILD_NORMAL));
    EXPECT_EQ(d.Rgb(0, 0), G);
}

TEST_F(ImageListTest, BadHandlesSizesAndBitmapsAreRefused) {
    EXPECT_EQ(ImageList_Create(0, 16, ILC_COLOR24, 0, 1), nullptr);
    EXPECT_EQ(ImageList_Create(16, -1, ILC_COLOR24, 0, 1), nullptr);
    EXPECT_EQ(ImageList_Create(4096, 16, ILC_COLOR24, 0, 1), nullptr);
    EXPECT_EQ(ImageList_Create(16, 16, ILC_COLOR24, -1, 1), nullptr);
    HIMAGELIST roomy =
        ImageList_Create(1024, 1024, ILC_COLOR32, 100000, 1);  // the initial count only reserves
    ASSERT_NE(roomy, nullptr);
    // 100000 images of 1024 x 1024 at 4 bytes a pixel would need about 419 GB. The refusal must
    // leave the count at 0.
    EXPECT_FALSE(ImageList_SetImageCount(roomy, 100000));  // but the images themselves must fit
    EXPECT_EQ(ImageList_GetImageCount(roomy), 0);
    ImageList_Destroy(roomy);

    HIMAGELIST l = Make(ILC_COLOR24 | ILC_MASK, 4, 4);
    // Each bitmap misses one requirement of a 4 x 4 list: narrow has no full column of 4, shallow
    // lacks a row, and smallMask covers one of the two images in good.
    Bitmap narrow(3, 4, std::vector<std::uint32_t>(12, R));
    Bitmap shallow(8, 3, std::vector<std::uint32_t>(24, R));
    Bitmap good(8, 4, std::vector<std::uint32_t>(32, R));
    Bitmap smallMask(4, 4, std::vector<std::uint32_t>(16, K));
    EXPECT_EQ(ImageList_Add(l, narrow.handle, nullptr), -1);
    EXPECT_EQ(ImageList_Add(l, shallow.handle, nullptr), -1);
    EXPECT_EQ(ImageList_Add(l, good.handle, smallMask.handle), -1);
    EXPECT_EQ(ImageList_Add(l, nullptr, nullptr), -1);
    EXPECT_EQ(ImageList_AddIcon(l, reinterpret_cast<HICON>(good.handle)), -1);  // not an icon
    EXPECT_EQ(ImageList_GetImageCount(l), 0);
    Canvas c(4, 4);
    EXPECT_FALSE(ImageList_Draw(l, 0, c.dc, 0, 0, ILD_NORMAL));
    // The list now holds images, so the refusals that follow come from the negative index, the
    // negative width and the null DC, not from an empty list.
    EXPECT_EQ(ImageList_Add(l, good.handle, nullptr), 0);
    EXPECT_FALSE(ImageList_Draw(l, -1, c.dc, 0, 0, ILD_NORMAL));
    EXPECT_FALSE(ImageList_DrawEx(l, 0, c.dc, 0, 0, -1, 0, CLR_NONE, CLR_NONE, ILD_NORMAL));
    EXPECT_FALSE(ImageList_Draw(l, 0, nullptr, 0, 0, ILD_NORMAL));

    // Created directly, because this test destroys the list itself. Every later call on the stale
    // handle must report its own failure value: FALSE, -1, 0 or null.
    HIMAGELIST gone = ImageList_Create(4, 4, ILC_COLOR24, 0, 1);
    ASSERT_TRUE(ImageList_Destroy(gone));
    EXPECT_FALSE(ImageList_Destroy(gone));
    EXPECT_EQ(ImageList_Add(gone, good.handle, nullptr), -1);
    EXPECT_EQ(ImageList_GetImageCount(gone), 0);
    EXPECT_FALSE(ImageList_Draw(gone, 0, c.dc, 0, 0, ILD_NORMAL));
    EXPECT_EQ(ImageList_Duplicate(gone), nullptr);
    EXPECT_EQ(ImageList_GetIcon(gone, 0, 0), nullptr);
    int cx = 0, cy = 0;
    EXPECT_FALSE(ImageList_GetIconSize(gone, &cx, &cy));
    // None of the refused draws may have touched the canvas.
    EXPECT_EQ(c.Rgb(0, 0), 0x102030u);
}

TEST(ImageListDragTest, DragImageFollowsThePointerAboveTheWindows) {
    tarvex::display::HeadlessDisplay display{400, 300};
    // A popup without a frame, so its origin (50, 40) is a screen position and window coordinates
    // map to the screen by adding it.
    HWND lock = tarvex::controls::test_support::CreateTestParent(
        "DragTestWindow", DefWindowProc, "lock", WS_POPUP | WS_VISIBLE, 50, 40, 200, 150, nullptr,
        GetSysColorBrush(COLOR_WINDOW));
    ASSERT_NE(lock, nullptr);
    display.PumpUntilIdle();
    const COLORREF white = GetSysColor(COLOR_WINDOW);
    // Pumps and composes before each read, so that pending paints and a moved drag image are
    // already on the screen being sampled.
    auto pixel = [&](int x, int y) {
        display.PumpUntilIdle();
        display.Compose();
        return display.ComposedPixel(x, y);
    };
    // A 2 x 2 image: red left column, masked right column.
    HIMAGELIST l = ImageList_Create(2, 2, ILC_COLOR24 | ILC_MASK, 1, 1);
    Bitmap strip(2, 2, {R, M, R, M});
    ASSERT_EQ(ImageList_AddMasked(l, strip.handle, RGB(255, 0, 255)), 0);

    EXPECT_FALSE(ImageList_DragEnter(lock, 0, 0));  // no drag yet
    // Index 3 is outside a list of one image, and the failed call leaves no drag behind, so the
    // next one can start.
    EXPECT_FALSE(ImageList_BeginDrag(l, 3, 0, 0));
    ASSERT_TRUE(ImageList_BeginDrag(l, 0, 1, 1));
    ImageList_Destroy(l);                            // the drag keeps its own copy
    ASSERT_TRUE(ImageList_DragEnter(lock, 20, 30));  // hot spot at (70, 70): the image at (69, 69)
    EXPECT_EQ(pixel(69, 69), RGB(255, 0, 0));
    EXPECT_EQ(pixel(69, 70), RGB(255, 0, 0));
    EXPECT_EQ(pixel(70, 69), white);                  // masked: the window below shows
    EXPECT_EQ(WindowFromPoint(POINT{69, 69}), lock);  // the mouse goes through

    // The window origin plus the point less the hot spot gives x = 50 + 60 - 1 = 109 and y = 40 +
    // 30 - 1 = 69. The old place must show the window again.
    ASSERT_TRUE(ImageList_DragMove(60, 30));
    EXPECT_EQ(pixel(109, 69), RGB(255, 0, 0));
    EXPECT_EQ(pixel(69, 69), white);
    POINT pos{}, hot{};
    ASSERT_NE(ImageList_GetDragImage(&pos, &hot), nullptr);
    // The position comes back as passed to DragMove, relative to the window and without the hot
    // spot taken off.
    EXPECT_EQ(pos.x, 60);
    EXPECT_EQ(hot.y, 1);

    // Hiding keeps the drag and its position, so showing it again puts the image back at the same
    // place.
    ASSERT_TRUE(ImageList_DragShowNolock(FALSE));
    EXPECT_EQ(pixel(109, 69), white);
    ASSERT_TRUE(ImageList_DragShowNolock(TRUE));
    EXPECT_EQ(pixel(109, 69), RGB(255, 0, 0));
    ASSERT_TRUE(ImageList_DragLeave(lock));
    EXPECT_EQ(pixel(109, 69), white);
    EXPECT_FALSE(ImageList_DragShowNolock(TRUE));  // shown again only after DragEnter

    ImageList_EndDrag();
    // Both out pointers may be null; the null result shows that the drag has ended.
    EXPECT_EQ(ImageList_GetDragImage(nullptr, nullptr), nullptr);
    EXPECT_FALSE(ImageList_DragMove(10, 10));
    DestroyWindow(lock);
    // Lets the messages left by the window's destruction run while the display still exists.
    display.PumpUntilIdle();
}

}  // namespace
