// Icons: drawing with alpha and with mask + XOR, stretching, the flags of DrawIconEx, copies
// of the bitmaps, stale handles, and icons made from icon-file image bytes (damaged ones refused).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gfx_test_util.h"
#include "platform/gdi_surface.h"
#include "platform/icons.h"
#include "platform/image_codecs.h"

using tarvex::gfx::testing::Canvas;
using tarvex::gfx::testing::MakeDib;

namespace {

constexpr std::uint32_t kIconBack = 0xFF102030;

// A 32-bit bitmap with the given pixels (0xAARRGGBB, top row first).
HBITMAP PixelBitmap(int w, int h, const std::vector<std::uint32_t>& pixels) {
    std::uint32_t* bits = nullptr;
    HBITMAP b = MakeDib(w, h, &bits);
    for (size_t i = 0; i < pixels.size(); ++i) bits[i] = pixels[i];
    return b;
}

// A mask bitmap: 1 (white) where `set` is true.
HBITMAP MaskBitmap(int w, int h, const std::vector<int>& set) {
    std::vector<std::uint32_t> px;
    for (int v : set) px.push_back(v ? 0x00FFFFFF : 0);
    return PixelBitmap(w, h, px);
}

HICON MakeIcon(int w, int h, const std::vector<std::uint32_t>& colour,
               const std::vector<int>& mask) {
    HBITMAP c = PixelBitmap(w, h, colour);
    HBITMAP m = MaskBitmap(w, h, mask);
    ICONINFO ii{TRUE, 0, 0, m, c};
    HICON icon = CreateIconIndirect(&ii);
    DeleteObject(c);
    DeleteObject(m);
    return icon;
}

std::uint32_t Rgb(std::uint32_t p) { return p & 0xFFFFFF; }

TEST(IconTest, AlphaIconBlendsOverTheDestination) {
    // Opaque red, half-transparent green, fully transparent blue.
    HICON icon = MakeIcon(3, 1, {0xFFFF0000, 0x8000FF00, 0x000000FF}, {0, 0, 0});
    ASSERT_NE(icon, nullptr);
    Canvas c(8, 4);
    ASSERT_TRUE(DrawIconEx(c.dc, 2, 1, icon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(Rgb(c.At(2, 1)), 0xFF0000u);
    // 0x80 of green over 0x102030: each channel moves about half-way.
    std::uint32_t mid = c.At(3, 1);
    EXPECT_NEAR(static_cast<int>((mid >> 16) & 0xFF), 0x10 / 2, 2);
    EXPECT_NEAR(static_cast<int>((mid >> 8) & 0xFF), (0x20 + 0xFF) / 2, 2);
    EXPECT_NEAR(static_cast<int>(mid & 0xFF), 0x30 / 2, 2);
    EXPECT_EQ(c.At(4, 1), kIconBack);
    // Nothing outside the icon's rectangle changed.
    EXPECT_EQ(c.Changed(kIconBack), (RECT{2, 1, 4, 2}));
    DestroyIcon(icon);
}

TEST(IconTest, MaskAndXorRulesAndDrawFlags) {
    // Pixels: (mask 0, red) shows red; (mask 1, black) keeps the destination; (mask 1, white)
    // inverts the destination; (mask 0, black) shows black.
    HICON icon = MakeIcon(4, 1, {0x00FF0000, 0, 0x00FFFFFF, 0}, {0, 1, 1, 0});
    ASSERT_NE(icon, nullptr);
    struct Case {
        UINT flags;
        std::uint32_t expected[4];
    };
    const Case cases[] = {
        {DI_NORMAL, {0xFF0000, 0x102030, 0xEFDFCF, 0x000000}},
        {DI_IMAGE, {0xFF0000, 0x000000, 0xFFFFFF, 0x000000}},
        {DI_MASK, {0x000000, 0xFFFFFF, 0xFFFFFF, 0x000000}},
    };
    for (const Case& k : cases) {
        Canvas c(4, 1);
        ASSERT_TRUE(DrawIconEx(c.dc, 0, 0, icon, 0, 0, 0, nullptr, k.flags)) << k.flags;
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(Rgb(c.At(x, 0)), k.expected[x]) << "flags " << k.flags << " pixel " << x;
    }
    Canvas c(4, 1);
    EXPECT_FALSE(DrawIconEx(c.dc, 0, 0, icon, 0, 0, 0, nullptr, 0));  // neither image nor mask
    EXPECT_EQ(c.Changed(kIconBack).right, 0);
    DestroyIcon(icon);
}

TEST(IconTest, OpaqueColourBitmapIsDrawnThroughItsMask) {
    // Every colour pixel has alpha 255 (a picture loaded without transparency): the mask decides.
    HICON icon = MakeIcon(2, 1, {0xFFFF0000, 0xFF00FF00}, {0, 1});
    ASSERT_NE(icon, nullptr);
    Canvas c(2, 1);
    ASSERT_TRUE(DrawIconEx(c.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(Rgb(c.At(0, 0)), 0xFF0000u);
    EXPECT_EQ(Rgb(c.At(1, 0)), 0x102030u ^ 0x00FF00u);  // masked: the colour is XORed, not painted
    DestroyIcon(icon);
}

TEST(IconTest, StretchesToTheGivenSizeAndDrawIconUsesTheSystemSize) {
    // 2 x 2 quadrants: red, green / blue, transparent.
    HICON icon = MakeIcon(2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0}, {0, 0, 0, 1});
    ASSERT_NE(icon, nullptr);
    Canvas c(40, 40);
    ASSERT_TRUE(DrawIconEx(c.dc, 0, 0, icon, 8, 6, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(Rgb(c.At(0, 0)), 0xFF0000u);
    EXPECT_EQ(Rgb(c.At(3, 2)), 0xFF0000u);
    EXPECT_EQ(Rgb(c.At(4, 0)), 0x00FF00u);
    EXPECT_EQ(Rgb(c.At(7, 2)), 0x00FF00u);
    EXPECT_EQ(Rgb(c.At(0, 3)), 0x0000FFu);
    EXPECT_EQ(c.At(7, 5), kIconBack);
    EXPECT_EQ(c.At(8, 0), kIconBack);
    EXPECT_EQ(c.At(0, 6), kIconBack);

    Canvas d(40, 40);
    ASSERT_TRUE(DrawIcon(d.dc, 4, 4, icon));
    EXPECT_EQ(Rgb(d.At(4, 4)), 0xFF0000u);
    EXPECT_EQ(Rgb(d.At(35, 4)), 0x00FF00u);
    EXPECT_EQ(Rgb(d.At(4, 35)), 0x0000FFu);
    EXPECT_EQ(d.At(35, 35), kIconBack);
    EXPECT_EQ(d.Changed(kIconBack), (RECT{4, 4, 36, 36}));

    Canvas e(40, 40);
    ASSERT_TRUE(DrawIconEx(e.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE));
    EXPECT_EQ(Rgb(e.At(31, 0)), 0x00FF00u);
    DestroyIcon(icon);
}

TEST(IconTest, DrawingFollowsTheViewportAndClip) {
    HICON icon =
        MakeIcon(4, 4, std::vector<std::uint32_t>(16, 0xFFFFFFFF), std::vector<int>(16, 0));
    Canvas c(20, 20);
    SetViewportOrgEx(c.dc, 5, 6, nullptr);
    IntersectClipRect(c.dc, 0, 0, 2, 10);
    ASSERT_TRUE(DrawIconEx(c.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(c.Changed(kIconBack), (RECT{5, 6, 7, 10}));
    DestroyIcon(icon);
}

TEST(IconTest, FlickerFreeDrawingComposesOverTheBrush) {
    HICON icon = MakeIcon(2, 1, {0xFFFF0000, 0}, {0, 1});
    Canvas c(4, 1);
    HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
    ASSERT_TRUE(DrawIconEx(c.dc, 0, 0, icon, 0, 0, 0, yellow, DI_NORMAL));
    EXPECT_EQ(Rgb(c.At(0, 0)), 0xFF0000u);
    EXPECT_EQ(Rgb(c.At(1, 0)), 0xFFFF00u);  // the brush, not the destination
    EXPECT_EQ(c.At(2, 0), kIconBack);
    // A size no screen shows cannot be composed off screen; drawn directly it is only clipped.
    EXPECT_FALSE(DrawIconEx(c.dc, 0, 0, icon, 100000, 100000, 0, yellow, DI_NORMAL));
    Canvas big(4, 1);
    EXPECT_TRUE(DrawIconEx(big.dc, 0, 0, icon, 100000, 100000, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(Rgb(big.At(3, 0)), 0xFF0000u);
    DeleteObject(yellow);
    DestroyIcon(icon);
}

TEST(IconTest, IconInfoHandsOutCopies) {
    HICON icon = MakeIcon(2, 1, {0x00112233, 0x00445566}, {0, 1});
    ICONINFO ii{};
    ASSERT_TRUE(GetIconInfo(icon, &ii));
    EXPECT_TRUE(ii.fIcon);
    ASSERT_NE(ii.hbmColor, nullptr);
    ASSERT_NE(ii.hbmMask, nullptr);
    auto colour = tarvex::gfx::LockBitmapPixels(ii.hbmColor);
    auto mask = tarvex::gfx::LockBitmapPixels(ii.hbmMask);
    ASSERT_EQ(colour.width, 2);
    EXPECT_EQ(Rgb(colour.pixels[0]), 0x112233u);
    EXPECT_EQ(Rgb(mask.pixels[0]), 0u);
    EXPECT_EQ(Rgb(mask.pixels[1]), 0xFFFFFFu);
    // Changing and deleting the copies leaves the icon as it was.
    colour.pixels[0] = 0x00FFFFFF;
    DeleteObject(ii.hbmColor);
    DeleteObject(ii.hbmMask);
    Canvas c(2, 1);
    ASSERT_TRUE(DrawIconEx(c.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(Rgb(c.At(0, 0)), 0x112233u);
    DestroyIcon(icon);
}

TEST(IconTest, MonochromeIconFromADoubleHeightMask) {
    // AND rows over XOR rows: pixel 0 black (AND 0, XOR 0), pixel 1 white (AND 0, XOR 1),
    // pixel 2 transparent (AND 1, XOR 0), pixel 3 inverted (AND 1, XOR 1).
    HBITMAP m = MaskBitmap(4, 2, {0, 0, 1, 1, 0, 1, 0, 1});
    ICONINFO ii{TRUE, 0, 0, m, nullptr};
    HICON icon = CreateIconIndirect(&ii);
    DeleteObject(m);
    ASSERT_NE(icon, nullptr);
    SIZE size{};
    ASSERT_TRUE(tarvex::gfx::GetIconSize(icon, &size));
    EXPECT_EQ(size.cx, 4);
    EXPECT_EQ(size.cy, 1);
    Canvas c(4, 1);
    ASSERT_TRUE(DrawIconEx(c.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(Rgb(c.At(0, 0)), 0x000000u);
    EXPECT_EQ(Rgb(c.At(1, 0)), 0xFFFFFFu);
    EXPECT_EQ(Rgb(c.At(2, 0)), 0x102030u);
    EXPECT_EQ(Rgb(c.At(3, 0)), 0xEFDFCFu);
    ICONINFO back{};
    ASSERT_TRUE(GetIconInfo(icon, &back));
    EXPECT_EQ(back.hbmColor, nullptr);
    BITMAP bm{};
    ASSERT_TRUE(GetObject(back.hbmMask, sizeof bm, &bm));
    EXPECT_EQ(bm.bmHeight, 2);
    DeleteObject(back.hbmMask);
    DestroyIcon(icon);
}

TEST(IconTest, BadArgumentsAndStaleHandlesAreRefused) {
    HBITMAP c = PixelBitmap(4, 4, std::vector<std::uint32_t>(16, 0));
    HBITMAP m3 = MaskBitmap(3, 3, std::vector<int>(9, 0));
    ICONINFO mismatched{TRUE, 0, 0, m3, c};
    EXPECT_EQ(CreateIconIndirect(&mismatched), nullptr);
    ICONINFO noMask{TRUE, 0, 0, nullptr, c};
    EXPECT_EQ(CreateIconIndirect(&noMask), nullptr);
    EXPECT_EQ(CreateIconIndirect(nullptr), nullptr);
    HBITMAP odd = MaskBitmap(3, 3, std::vector<int>(9, 0));
    ICONINFO oddMono{TRUE, 0, 0, odd, nullptr};
    EXPECT_EQ(CreateIconIndirect(&oddMono), nullptr);  // a monochrome mask must hold two halves
    DeleteObject(c);
    DeleteObject(m3);
    DeleteObject(odd);

    HICON icon = MakeIcon(2, 2, std::vector<std::uint32_t>(4, 0xFF00FF00), std::vector<int>(4, 0));
    HICON copy = CopyIcon(icon);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, icon);
    EXPECT_TRUE(DestroyIcon(icon));
    Canvas canvas(4, 4);
    ICONINFO ii{};
    EXPECT_FALSE(DestroyIcon(icon));
    EXPECT_FALSE(DrawIconEx(canvas.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_FALSE(GetIconInfo(icon, &ii));
    EXPECT_EQ(CopyIcon(icon), nullptr);
    EXPECT_FALSE(
        DrawIcon(canvas.dc, 0, 0, reinterpret_cast<HICON>(&canvas)));  // not an icon at all
    EXPECT_FALSE(DrawIconEx(nullptr, 0, 0, copy, 0, 0, 0, nullptr, DI_NORMAL));
    // The copy lives on.
    ASSERT_TRUE(DrawIconEx(canvas.dc, 0, 0, copy, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(Rgb(canvas.At(1, 1)), 0x00FF00u);
    EXPECT_TRUE(DestroyIcon(copy));
}

TEST(IconTest, SharedIconsSurviveDestroyIcon) {
    HICON icon = MakeIcon(1, 1, {0xFF000000}, {0});
    ASSERT_TRUE(tarvex::gfx::MarkIconShared(icon));
    EXPECT_FALSE(DestroyIcon(icon));
    EXPECT_TRUE(tarvex::gfx::IsIcon(icon));
}

// One icon-file image as a DIB: 32-bit without alpha (all alpha bytes zero), 2 x 2, with an AND
// mask making the bottom-right pixel transparent.
std::vector<BYTE> DibIconImage() {
    std::vector<BYTE> v;
    auto put32 = [&](std::uint32_t x) {
        for (int i = 0; i < 4; ++i) v.push_back(static_cast<BYTE>(x >> (8 * i)));
    };
    auto put16 = [&](std::uint32_t x) {
        v.push_back(static_cast<BYTE>(x));
        v.push_back(static_cast<BYTE>(x >> 8));
    };
    put32(40);
    put32(2);
    put32(4);  // both halves
    put16(1);
    put16(32);
    for (int i = 0; i < 6; ++i) put32(0);
    // XOR rows bottom first: blue, black / red, green.
    put32(0x000000FF);
    put32(0x00000000);
    put32(0x00FF0000);
    put32(0x0000FF00);
    // AND rows bottom first, 32 bits each: bottom row masks its second pixel.
    put32(0x00000040);
    put32(0x00000000);
    return v;
}

TEST(IconTest, IconFromDibImageBytes) {
    std::vector<BYTE> bytes = DibIconImage();
    HICON icon = CreateIconFromResourceEx(bytes.data(), static_cast<DWORD>(bytes.size()), TRUE,
                                          0x00030000, 0, 0, 0);
    ASSERT_NE(icon, nullptr);
    SIZE size{};
    ASSERT_TRUE(tarvex::gfx::GetIconSize(icon, &size));
    EXPECT_EQ(size.cx, 2);
    EXPECT_EQ(size.cy, 2);
    Canvas c(2, 2);
    ASSERT_TRUE(DrawIconEx(c.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(Rgb(c.At(0, 0)), 0xFF0000u);
    EXPECT_EQ(Rgb(c.At(1, 0)), 0x00FF00u);
    EXPECT_EQ(Rgb(c.At(0, 1)), 0x0000FFu);
    EXPECT_EQ(c.At(1, 1), kIconBack);
    DestroyIcon(icon);

    // Asked for another size, the icon is made at that size.
    icon = CreateIconFromResourceEx(bytes.data(), static_cast<DWORD>(bytes.size()), TRUE,
                                    0x00030000, 4, 4, 0);
    ASSERT_TRUE(tarvex::gfx::GetIconSize(icon, &size));
    EXPECT_EQ(size.cx, 4);
    DestroyIcon(icon);
    icon = CreateIconFromResourceEx(bytes.data(), static_cast<DWORD>(bytes.size()), TRUE,
                                    0x00030000, 0, 0, LR_DEFAULTSIZE);
    ASSERT_TRUE(tarvex::gfx::GetIconSize(icon, &size));
    EXPECT_EQ(size.cx, kSystemIconSize);
    DestroyIcon(icon);
}

TEST(IconTest, CursorFromPngImageBytesKeepsItsHotSpot) {
    tarvex::DecodedImage img;
    img.width = 3;
    img.height = 3;
    img.hasAlpha = true;
    img.pixels.assign(9, 0x00000000);
    img.pixels[4] = 0xFF00FF00;
    std::vector<std::uint8_t> png;
    ASSERT_EQ(tarvex::EncodeImage(img, tarvex::ImageFormat::Png, &png), tarvex::ImageError::None);
    std::vector<BYTE> bytes{1, 0, 2, 0};  // hot spot (1, 2)
    bytes.insert(bytes.end(), png.begin(), png.end());
    HICON cursor = CreateIconFromResourceEx(bytes.data(), static_cast<DWORD>(bytes.size()), FALSE,
                                            0x00030000, 0, 0, 0);
    ASSERT_NE(cursor, nullptr);
    ICONINFO ii{};
    ASSERT_TRUE(GetIconInfo(cursor, &ii));
    EXPECT_FALSE(ii.fIcon);
    EXPECT_EQ(ii.xHotspot, 1u);
    EXPECT_EQ(ii.yHotspot, 2u);
    DeleteObject(ii.hbmColor);
    DeleteObject(ii.hbmMask);
    Canvas c(3, 3);
    ASSERT_TRUE(DrawIconEx(c.dc, 0, 0, cursor, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(c.Changed(kIconBack), (RECT{1, 1, 2, 2}));
    EXPECT_TRUE(DestroyCursor(cursor));
}

TEST(IconTest, DamagedImageBytesAreRefused) {
    std::vector<BYTE> good = DibIconImage();
    // Every cut of the image short of its XOR pixels, and a few broken headers.
    for (size_t n = 0; n < 40 + 16; ++n)
        EXPECT_EQ(
            CreateIconFromResourceEx(good.data(), static_cast<DWORD>(n), TRUE, 0x00030000, 0, 0, 0),
            nullptr)
            << "cut at " << n;
    struct Patch {
        size_t at;
        BYTE value;
        const char* what;
    };
    const Patch patches[] = {
        {0, 12, "header size of an unknown kind"},
        {8, 3, "odd height (no room for a mask half)"},
        {14, 7, "bit depth 7"},
        {16, 9, "unknown compression"},
        {4, 0, "zero width"},
    };
    for (const Patch& p : patches) {
        std::vector<BYTE> bad = good;
        bad[p.at] = p.value;
        EXPECT_EQ(CreateIconFromResourceEx(bad.data(), static_cast<DWORD>(bad.size()), TRUE,
                                           0x00030000, 0, 0, 0),
                  nullptr)
            << p.what;
    }
    EXPECT_EQ(CreateIconFromResourceEx(nullptr, 100, TRUE, 0x00030000, 0, 0, 0), nullptr);
    BYTE twoBytes[2] = {1, 2};
    EXPECT_EQ(CreateIconFromResourceEx(twoBytes, 2, FALSE, 0x00030000, 0, 0, 0), nullptr);
    // A PNG cut in the middle.
    tarvex::DecodedImage img;
    img.width = img.height = 4;
    img.pixels.assign(16, 0xFF123456);
    std::vector<std::uint8_t> png;
    ASSERT_EQ(tarvex::EncodeImage(img, tarvex::ImageFormat::Png, &png), tarvex::ImageError::None);
    EXPECT_EQ(CreateIconFromResourceEx(png.data(), static_cast<DWORD>(png.size() / 2), TRUE,
                                       0x00030000, 0, 0, 0),
              nullptr);
    HICON whole =
        CreateIconFromResource(png.data(), static_cast<DWORD>(png.size()), TRUE, 0x00030000);
    EXPECT_NE(whole, nullptr);
    DestroyIcon(whole);
}

}  // namespace
