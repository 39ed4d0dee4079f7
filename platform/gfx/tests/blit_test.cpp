/*
 * Checks GDI fills, blits, stretches, alpha blends and DIB transfers by reading back single pixels
 * from small in-memory surfaces. A test fills its surfaces with values that encode their own
 * position or have a known bit pattern, makes the GDI call, then compares the result with literal
 * values, with a formula worked out in the test, or with a second route to the same picture. Many
 * tests hand their body to a helper that runs it under both sets of row kernels and selects the
 * fast set again afterwards. Brushes and bitmaps are selected out of their DC before they are
 * deleted, since GDI objects must not be deleted while selected.
 */
#include <functional>
#include <vector>

#include "gfx_test_util.h"
#include "row_kernels.h"

using tarvex::gfx::testing::Canvas;
using tarvex::gfx::testing::MakeDib;

namespace {

// Describes uncompressed pixels. The sign of h carries the row order: a positive height means
// bottom-up rows, a negative one top-down rows, so Info(3, -4) is a 3x4 block whose first memory
// row is the top of the picture.
BITMAPINFO Info(int w, int h, int bpp = 32) {
    BITMAPINFO bi{};
    bi.bmiHeader = {
        sizeof(BITMAPINFOHEADER), w, h, 1, static_cast<WORD>(bpp), BI_RGB, 0, 0, 0, 0, 0};
    return bi;
}

// Runs body once with the fastest row kernels and once with the scalar ones.
template <class Body>
void WithBothKernelSets(Body body) {
    // A fatal ASSERT inside body returns from the body alone, so the loop still goes on to the
    // scalar pass.
    for (bool scalar : {false, true}) {
        SCOPED_TRACE(scalar ? "scalar row kernels" : "fastest row kernels");
        tarvex::gfx::UseScalarRowKernels(scalar);
        body();
    }
    // The kernel choice outlives this call, so the fast set has to be selected again or later
    // tests would run on the scalar rows.
    tarvex::gfx::UseScalarRowKernels(false);
}

}  // namespace

// S and D differ in all four bytes, so the table also pins down the top byte: the bitwise
// operations work on all 32 bits. SRCAND gives 0x8000F000 and SRCERASE gives 0x7F000F0F. A brush
// pixel has a zero top byte, which is why PATCOPY clears it, and WHITENESS is expected as
// 0x00FFFFFF, not as all ones.
TEST(BlitTest, RasterOperationsCombineSourceDestinationAndPattern) {
    WithBothKernelSets([] {
        const std::uint32_t S = 0xFF00FF0F, D = 0x80F0F0F0;
        const std::uint32_t P = 0x00336699;  // brush RGB(0x33,0x66,0x99) as a pixel: 0x00RRGGBB
        const struct {
            DWORD rop;
            std::uint32_t expected;
        } cases[] = {
            {SRCCOPY, S},       {SRCAND, S & D},         {SRCPAINT, S | D},  {SRCINVERT, S ^ D},
            {NOTSRCCOPY, ~S},   {DSTINVERT, ~D},         {PATCOPY, P},       {PATINVERT, P ^ D},
            {BLACKNESS, 0},     {WHITENESS, 0x00FFFFFF}, {SRCERASE, S & ~D}, {MERGEPAINT, ~S | D},
            {MERGECOPY, P & S}, {NOTSRCERASE, ~(S | D)},
        };
        Canvas src(1, 1, S);
        for (const auto& c : cases) {
            // A new destination for each operation, because the previous one has overwritten D.
            Canvas dst(1, 1, D);
            HBRUSH brush = CreateSolidBrush(RGB(0x33, 0x66, 0x99));
            HGDIOBJ old = SelectObject(dst.dc, brush);
            EXPECT_TRUE(BitBlt(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, c.rop)) << std::hex << c.rop;
            EXPECT_EQ(dst.At(0, 0), c.expected) << std::hex << c.rop;
            // The brush must leave the DC before it can be deleted.
            SelectObject(dst.dc, old);
            DeleteObject(brush);
        }
    });
}

TEST(BlitTest, PatBltAndClippedBlitsTouchOnlyTheirArea) {
    WithBothKernelSets([] {
        Canvas c(8, 8, 0x11111111);
        // Right and bottom edges are exclusive, so the clip keeps x and y from 2 to 5, which is 4
        // x 4 = 16 pixels. (2, 2) is the first pixel inside and (6, 6) the first one outside on
        // the diagonal.
        IntersectClipRect(c.dc, 2, 2, 6, 6);
        EXPECT_TRUE(PatBlt(c.dc, 0, 0, 8, 8, DSTINVERT));
        EXPECT_EQ(c.Count(~0x11111111u), 16);
        EXPECT_EQ(c.At(2, 2), ~0x11111111u);
        EXPECT_EQ(c.At(6, 6), 0x11111111u);
        EXPECT_FALSE(PatBlt(c.dc, 0, 0, 1, 1, SRCCOPY));  // needs a source
    });
}

TEST(BlitTest, BottomUpDibSectionBlitsInPictureOrder) {
    std::uint32_t* bits;
    // The last argument selects bottom-up rows here. Each pixel then stores its memory row in
    // green and its column in blue, so a value read back tells where it came from.
    HBITMAP up = MakeDib(2, 3, &bits, false);
    // Bottom-up: memory row 0 is the bottom picture row.
    for (int r = 0; r < 3; ++r)
        for (int x = 0; x < 2; ++x) bits[r * 2 + x] = 0xFF000000u | (r << 8) | x;
    HDC src = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(src, up);
    Canvas dst(2, 3, 0);
    ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 2, 3, src, 0, 0, SRCCOPY));
    EXPECT_EQ(dst.At(0, 0), 0xFF000200u);  // top picture row = last memory row
    EXPECT_EQ(dst.At(1, 2), 0xFF000001u);
    // GetPixel has to apply the same row flip as the blit: picture row 0 is memory row 2, hence
    // green 2 and blue 1.
    EXPECT_EQ(GetPixel(src, 1, 0), RGB(0, 2, 1));
    SelectObject(src, old);
    DeleteDC(src);
    DeleteObject(up);
}

// The source y counts up from the bottom of the picture even when the block is stored top-down.
// The first block row shown is therefore 4 - sy - cy: for sy = 1 and cy = 2 that is row 1, and for
// sy = 0 and cy = 1 it is row 3.
TEST(BlitTest, SetDIBitsToDeviceCountsSourceRowsFromTheBottom) {
    // A 3x4 top-down block whose row r holds value r.
    std::vector<std::uint32_t> block(12);
    for (int r = 0; r < 4; ++r)
        for (int x = 0; x < 3; ++x) block[r * 3 + x] = 0xFF000000u | (r << 16) | x;
    BITMAPINFO bi = Info(3, -4);
    const struct {
        int sy, cy;
        int firstRow;  // block row shown at the top of the destination
    } cases[] = {{0, 4, 0}, {0, 1, 3}, {3, 1, 0}, {1, 2, 1}};
    for (const auto& c : cases) {
        Canvas dst(3, 4, 0);
        // The return value counts the scan lines handed over, which is 4 in each case, and not the
        // cy rows drawn.
        EXPECT_EQ(SetDIBitsToDevice(dst.dc, 0, 0, 3, c.cy, 0, c.sy, 0, 4, block.data(), &bi,
                                    DIB_RGB_COLORS),
                  4);
        for (int j = 0; j < c.cy; ++j)
            EXPECT_EQ(dst.At(1, j), 0xFF000001u | ((c.firstRow + j) << 16)) << c.sy << " " << j;
        // With all four rows drawn this checks the last one; otherwise it checks that the row just
        // below the drawn area still holds 0.
        EXPECT_EQ(dst.At(0, c.cy == 4 ? 3 : c.cy), c.cy == 4 ? 0xFF030000u : 0u);
    }
    // The same picture stored bottom-up gives the same result.
    std::vector<std::uint32_t> flipped(12);
    for (int r = 0; r < 4; ++r)
        for (int x = 0; x < 3; ++x) flipped[(3 - r) * 3 + x] = block[r * 3 + x];
    BITMAPINFO up = Info(3, 4);
    Canvas dst(3, 4, 0);
    SetDIBitsToDevice(dst.dc, 0, 0, 3, 2, 0, 1, 0, 4, flipped.data(), &up, DIB_RGB_COLORS);
    EXPECT_EQ(dst.At(2, 0), 0xFF010002u);
    // 7 bits per pixel is not a valid DIB depth, so the call must report 0 lines.
    BITMAPINFO bad = Info(3, 4, 7);
    EXPECT_EQ(
        SetDIBitsToDevice(dst.dc, 0, 0, 3, 2, 0, 0, 0, 4, flipped.data(), &bad, DIB_RGB_COLORS), 0);
}

TEST(BlitTest, ThirtyTwoBitRowsBlitWhereTheyLieAsTheConvertedFormsDo) {
    // 32-bit rows are read in place; 24-bit rows of the same picture go through the conversion.
    // Every band, either row order and partial sources must agree pixel for pixel.
    constexpr int W = 5, H = 6;
    // Gives each pixel of the picture its own value. The top byte stays 0 because 24-bit rows have
    // no room for it, while the final comparison covers all 32 bits.
    auto picture = [](int x, int row) {  // row counted from the top of the picture
        return static_cast<std::uint32_t>((row + 1) << 16 | (x + 1) << 8 | (row * W + x));
    };
    // start and lines describe the band of scan lines the caller supplies, counted from the
    // bottom; sx, sy, cx and cy choose the part to draw. The cases with start 4 or 5 supply just
    // the uppermost scan lines.
    const struct {
        bool topDown;
        UINT start, lines;
        int sx, sy, cx, cy;
    } cases[] = {
        {true, 0, 6, 0, 0, 5, 6},  {false, 0, 6, 0, 0, 5, 6}, {true, 0, 6, 1, 2, 3, 3},
        {false, 0, 6, 1, 2, 3, 3}, {true, 2, 3, 0, 2, 5, 3},  {false, 2, 3, 0, 2, 5, 3},
        {true, 4, 9, 0, 0, 5, 6},  {false, 5, 1, 2, 5, 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << (c.topDown ? "top-down" : "bottom-up") << " band " << c.start << "+"
                     << c.lines << " source " << c.sx << "," << c.sy << " " << c.cx << "x" << c.cy);
        // The band's rows as a caller stores them: scan line start + k from the bottom.
        const int lines = static_cast<int>(std::min<UINT>(c.lines, H - c.start));
        std::vector<std::uint32_t> wide(static_cast<size_t>(W) * lines);
        // DIB rows are padded to a multiple of four bytes. Five 24-bit pixels take 15 bytes, and
        // (120 + 31) / 32 * 4 gives 16.
        const int rowBytes24 = ((W * 24 + 31) / 32) * 4;
        std::vector<BYTE> narrow(static_cast<size_t>(rowBytes24) * lines);
        for (int k = 0; k < lines; ++k) {
            const int fromBottom = static_cast<int>(c.start) + k;
            const int memoryRow = c.topDown ? lines - 1 - k : k;
            for (int x = 0; x < W; ++x) {
                const std::uint32_t v = picture(x, H - 1 - fromBottom);
                wide[static_cast<size_t>(memoryRow) * W + x] = v;
                BYTE* p = &narrow[static_cast<size_t>(memoryRow) * rowBytes24 + x * 3];
                p[0] = v & 0xFF;
                p[1] = (v >> 8) & 0xFF;
                p[2] = (v >> 16) & 0xFF;
            }
        }
        // The headers give the height of the whole picture, not of the band; start and lines tell
        // which part of it the buffer holds.
        BITMAPINFO i32 = Info(W, c.topDown ? -H : H), i24 = Info(W, c.topDown ? -H : H, 24);
        Canvas direct(W, H, 0xEEEEEEEE), converted(W, H, 0xEEEEEEEE);
        const int a = SetDIBitsToDevice(direct.dc, 0, 0, c.cx, c.cy, c.sx, c.sy, c.start, c.lines,
                                        wide.data(), &i32, DIB_RGB_COLORS);
        const int b = SetDIBitsToDevice(converted.dc, 0, 0, c.cx, c.cy, c.sx, c.sy, c.start,
                                        c.lines, narrow.data(), &i24, DIB_RGB_COLORS);
        EXPECT_EQ(a, b);
        EXPECT_EQ(a, lines);
        // Without this, two calls that both drew nothing would agree and pass.
        EXPECT_NE(direct.Changed(0xEEEEEEEE), (RECT{0, 0, 0, 0}));
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                EXPECT_EQ(direct.At(x, y), converted.At(x, y)) << x << "," << y;
    }
}

// Source and destination share memory, so the result depends on the copy order unless the source
// is read first. Both directions are tried because each one defeats a different simple row loop.
TEST(BlitTest, RowsInTheDestinationsOwnStorageAreReadBeforeTheyAreOverwritten) {
    // The caller hands the destination's own pixels, one row further down, as the source: every
    // row must come out as the row below it was before the blit.
    // Many rows, so that copying in order without a private copy would read rows already written.
    constexpr int W = 8, H = 12;
    Canvas c(W, H, 0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) c.At(x, y) = 0xFF000000u | (y << 8) | x;
    // One row fewer than the canvas, since the source starts at row 1 and must end with the
    // canvas's last row.
    BITMAPINFO bi = Info(W, -(H - 1));
    // The pixels move up by one row. A loop going from the bottom row to the top would read rows
    // it had just written and spread row 11 over the whole canvas.
    EXPECT_EQ(
        SetDIBitsToDevice(c.dc, 0, 0, W, H - 1, 0, 0, 0, H - 1, &c.At(0, 1), &bi, DIB_RGB_COLORS),
        H - 1);
    for (int y = 0; y < H - 1; ++y)
        for (int x = 0; x < W; ++x) EXPECT_EQ(c.At(x, y), 0xFF000000u | ((y + 1) << 8) | x);
    // Upwards too: rows shifted the other way.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) c.At(x, y) = 0xFF000000u | (y << 8) | x;
    // The pixels move down by one row from a freshly filled canvas. Here a loop from top to bottom
    // would be the wrong one: it would repeat row 0 all the way down.
    EXPECT_EQ(
        SetDIBitsToDevice(c.dc, 0, 1, W, H - 1, 0, 0, 0, H - 1, &c.At(0, 0), &bi, DIB_RGB_COLORS),
        H - 1);
    for (int y = 1; y < H; ++y)
        for (int x = 0; x < W; ++x) EXPECT_EQ(c.At(x, y), 0xFF000000u | ((y - 1) << 8) | x);
}

// The single source row 1, 2 is doubled in both directions, so columns 0 and 1 show 1 and columns
// 2 and 3 show 2 in both destination rows. Any 3 or 4 would mean that the source y was counted
// from the top.
TEST(BlitTest, StretchDIBitsStretchesTheBottomCountedSourceRectangle) {
    std::vector<std::uint32_t> block = {1, 2, 3, 4};  // 2x2 top-down: row 0 = 1,2; row 1 = 3,4
    BITMAPINFO bi = Info(2, -2);
    Canvas dst(4, 2, 0);
    // Source (0, 1, 2, 1) from the bottom is the top row.
    EXPECT_NE(
        StretchDIBits(dst.dc, 0, 0, 4, 2, 0, 1, 2, 1, block.data(), &bi, DIB_RGB_COLORS, SRCCOPY),
        0);
    EXPECT_EQ(dst.At(0, 0), 1u);
    EXPECT_EQ(dst.At(1, 1), 1u);
    EXPECT_EQ(dst.At(2, 0), 2u);
    EXPECT_EQ(dst.At(3, 1), 2u);
}

TEST(BlitTest, StretchBltNearestHalftoneAndMirror) {
    WithBothKernelSets([] {
        Canvas src(2, 1, 0);
        src.At(0, 0) = 0xFF000000;
        src.At(1, 0) = 0xFFC8C8C8;
        {
            // No stretch mode is set, so the default must repeat source pixels without mixing
            // them: columns 0 and 1 take the first pixel, 2 and 3 the second.
            Canvas dst(4, 1, 0);
            ASSERT_TRUE(StretchBlt(dst.dc, 0, 0, 4, 1, src.dc, 0, 0, 2, 1, SRCCOPY));
            EXPECT_EQ(dst.At(1, 0), 0xFF000000u);
            EXPECT_EQ(dst.At(2, 0), 0xFFC8C8C8u);
        }
        {
            Canvas dst(4, 1, 0);
            SetStretchBltMode(dst.dc, HALFTONE);
            ASSERT_TRUE(StretchBlt(dst.dc, 0, 0, 4, 1, src.dc, 0, 0, 2, 1, SRCCOPY));
            // Destination centres 0.5 .. 3.5 map to source 0.25 .. 1.75: ends clamp, middle mixes.
            EXPECT_EQ(dst.At(0, 0), 0xFF000000u);
            // Centre 1.5 maps to 0.75, which is 0.25 past the first source centre at 0.5. The grey
            // is 200 * 0.25 = 50 = 0x32, and the next column gets 200 * 0.75 = 150 = 0x96.
            EXPECT_EQ(dst.At(1, 0), 0xFF323232u);  // a quarter of the way
            EXPECT_EQ(dst.At(2, 0), 0xFF969696u);
            EXPECT_EQ(dst.At(3, 0), 0xFFC8C8C8u);
        }
        {
            Canvas dst(2, 1, 0);
            // A negative width draws leftwards from x = 2, so it covers columns 1 and 0 and swaps
            // the two pixels.
            ASSERT_TRUE(StretchBlt(dst.dc, 2, 0, -2, 1, src.dc, 0, 0, 2, 1, SRCCOPY));
            EXPECT_EQ(dst.At(0, 0), 0xFFC8C8C8u);
            EXPECT_EQ(dst.At(1, 0), 0xFF000000u);
        }
    });
}

// Shifting 1 2 3 4 5 right by one must give 1 1 2 3 4. A plain left-to-right copy would read
// pixels it had already written and fill the row with 1, which the check of the last pixel
// catches.
TEST(BlitTest, OverlappingCopyWithinOneSurfaceScrolls) {
    WithBothKernelSets([] {
        Canvas c(5, 1, 0);
        for (int x = 0; x < 5; ++x) c.At(x, 0) = x + 1;
        BitBlt(c.dc, 1, 0, 4, 1, c.dc, 0, 0, SRCCOPY);
        EXPECT_EQ(c.At(0, 0), 1u);
        EXPECT_EQ(c.At(1, 0), 1u);
        EXPECT_EQ(c.At(4, 0), 4u);
    });
}

// Format 0 ignores the source's alpha and weights both sides by the constant. With 128, blue
// becomes 255 * 128 / 255 = 0x80 and red 255 * 127 / 255 = 0x7F. With AC_SRC_ALPHA the source
// colours already contain their alpha, so they are added as they are and only the destination is
// scaled. The top byte is blended like a colour channel.
TEST(BlitTest, AlphaBlendArithmetic) {
    WithBothKernelSets([] {
        const struct {
            std::uint32_t src, dst;
            BYTE constant, format;
            std::uint32_t expected;
        } cases[] = {
            {0xFF0000FF, 0xFFFF0000, 255, 0, 0xFF0000FF},
            {0xFF0000FF, 0xFFFF0000, 0, 0, 0xFFFF0000},
            {0xFF0000FF, 0xFFFF0000, 128, 0, 0xFF7F0080},
            // premultiplied half-transparent blue over red: 0x80 blue + red * (1 - 0.5)
            {0x80000080, 0xFFFF0000, 255, AC_SRC_ALPHA, 0xFF7F0080},
            {0x00000000, 0xFF123456, 255, AC_SRC_ALPHA, 0xFF123456},
            {0xFF102030, 0x00000000, 255, AC_SRC_ALPHA, 0xFF102030},
            // constant alpha scales a premultiplied source too
            {0xFF0000FF, 0xFF000000, 128, AC_SRC_ALPHA, 0xFF000080},
        };
        for (const auto& c : cases) {
            Canvas s(1, 1, c.src), d(1, 1, c.dst);
            BLENDFUNCTION bf{AC_SRC_OVER, 0, c.constant, c.format};
            ASSERT_TRUE(AlphaBlend(d.dc, 0, 0, 1, 1, s.dc, 0, 0, 1, 1, bf));
            EXPECT_EQ(d.At(0, 0), c.expected)
                << std::hex << c.src << " over " << c.dst << " k " << int(c.constant);
        }
        Canvas s(2, 2), d(2, 2);
        BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, 0};
        // A 2x2 source rectangle starting at (1, 1) ends at (3, 3), beyond the 2x2 bitmap. The
        // call must fail rather than trim the rectangle.
        EXPECT_FALSE(
            AlphaBlend(d.dc, 0, 0, 2, 2, s.dc, 1, 1, 2, 2, bf));  // source outside its bitmap
    });
}

TEST(BlitTest, TransparentBltSkipsTheKeyColour) {
    WithBothKernelSets([] {
        Canvas s(2, 1, 0), d(2, 1, 0xAAAAAAAA);
        s.At(0, 0) = 0xFFFF00FF;  // magenta key (alpha ignored)
        s.At(1, 0) = 0xFF00FF00;
        ASSERT_TRUE(TransparentBlt(d.dc, 0, 0, 2, 1, s.dc, 0, 0, 2, 1, RGB(255, 0, 255)));
        // The keyed pixel leaves the destination untouched, top byte included, while the other
        // source pixel is copied whole.
        EXPECT_EQ(d.At(0, 0), 0xAAAAAAAAu);
        EXPECT_EQ(d.At(1, 0), 0xFF00FF00u);
    });
}

TEST(BlitTest, GetDIBitsAndCreateDIBitmapRoundTrip) {
    Canvas c(3, 2, 0);
    // Pixel i holds red 3i, green 2i and blue i, so one byte is enough to tell both the pixel and
    // the channel.
    for (int i = 0; i < 6; ++i) c.bits[i] = 0xFF000000u | (i * 0x030201);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    // With no buffer and a zero biBitCount, GetDIBits just fills in the header, which the later
    // calls reuse.
    EXPECT_EQ(GetDIBits(c.dc, c.bitmap, 0, 2, nullptr, &bi, DIB_RGB_COLORS), 2);
    EXPECT_EQ(bi.bmiHeader.biWidth, 3);
    EXPECT_EQ(bi.bmiHeader.biBitCount, 32);
    std::vector<std::uint32_t> out(6);
    ASSERT_EQ(GetDIBits(c.dc, c.bitmap, 0, 2, out.data(), &bi, DIB_RGB_COLORS), 2);
    EXPECT_EQ(out[0], c.bits[3]);  // bottom-up: first row out is the bottom row
    bi.bmiHeader.biBitCount = 24;
    // The negative height asks for top-down rows this time. Three 24-bit pixels take 9 bytes,
    // padded to 12 per row, which gives the buffer size and the offset of row 1 below.
    bi.bmiHeader.biHeight = -2;
    std::vector<BYTE> rgb(12 * 2);
    ASSERT_EQ(GetDIBits(c.dc, c.bitmap, 0, 2, rgb.data(), &bi, DIB_RGB_COLORS), 2);
    EXPECT_EQ(rgb[3], 0x01);       // pixel 1 blue
    EXPECT_EQ(rgb[12 + 2], 0x09);  // row 1 (top-down), pixel 0 red = 3 * 3
    HBITMAP copy = CreateDIBitmap(c.dc, &bi.bmiHeader, CBM_INIT, rgb.data(), &bi, DIB_RGB_COLORS);
    ASSERT_NE(copy, nullptr);
    HDC m = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(m, copy);
    // Pixel (2, 1) is i = 1 * 3 + 2 = 5, hence red 15, green 10 and blue 5 after the trip through
    // 24 bits and back.
    EXPECT_EQ(GetPixel(m, 2, 1), RGB(15, 10, 5));
    SelectObject(m, old);
    DeleteDC(m);
    DeleteObject(copy);
}

TEST(BlitTest, WideAlphaBlendRowsMatchThePerPixelFormula) {
    WithBothKernelSets([] {
        const int n = 67;  // vector blocks and a tail
        Canvas s(n, 1, 0), d(n, 1, 0);
        std::uint32_t seed = 12345;
        // A fixed seed makes the pixels the same in each run and for both kernel sets. The callers
        // below use the high byte of the value.
        auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
        std::vector<std::uint32_t> expected(n);
        for (int i = 0; i < n; ++i) {
            std::uint32_t a = next() >> 24;
            if (i % 7 == 0) a = 255;
            // This comes after the opaque rule, so it wins where both apply. Pixel 0 ends up with
            // alpha 0 and, through the rule for 13, white colour: its colour must still be added
            // to the destination, so alpha 0 alone is no reason to skip a pixel.
            if (i % 11 == 0) a = 0;
            std::uint32_t px = a << 24;
            for (int sh = 0; sh < 24; sh += 8) px |= ((next() >> 24) * a / 255) << sh;
            if (i % 13 == 0) px = (a << 24) | 0x00FFFFFF;  // not premultiplied: sums saturate
            s.At(i, 0) = px;
            d.At(i, 0) = next();
            std::uint32_t out = 0;
            for (int sh = 0; sh < 32; sh += 8) {
                std::uint32_t dc = (d.At(i, 0) >> sh) & 0xFF, sc = (px >> sh) & 0xFF;
                std::uint32_t v = dc * (255 - a);
                // Divides by 255 with rounding and without a division. For dc = 255 and a = 128, v
                // is 32385; adding 128 gives 32513, adding 32513 >> 8 = 127 gives 32640, and the
                // last shift yields 127.
                v = (v + 128 + ((v + 128) >> 8)) >> 8;
                out |= std::min<std::uint32_t>(255, sc + v) << sh;
            }
            expected[i] = out;
        }
        BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        // The expected values had to be computed before this call, because it overwrites the
        // destination they are based on.
        ASSERT_TRUE(AlphaBlend(d.dc, 0, 0, n, 1, s.dc, 0, 0, n, 1, bf));
        for (int i = 0; i < n; ++i) EXPECT_EQ(d.At(i, 0), expected[i]) << i;
    });
}

// With one clip rectangle, fills and unstretched blits take a shorter path; with any other clip
// the general one. Both must leave the same pixels.
TEST(BlitTest, OneRectangleClipGivesTheGeneralPathsPixels) {
    const int w = 24, h = 20;
    // Fills a canvas with repeatable premultiplied pixels: colours are scaled by alpha, so none
    // exceeds it, and values with a high byte divisible by 3 are made opaque.
    auto content = [](Canvas& c, std::uint32_t seed) {
        for (int i = 0; i < c.width * c.height; ++i) {
            seed = seed * 1103515245u + 12345u;
            std::uint32_t a = (seed >> 24) % 3 == 0 ? 255 : (seed >> 16) & 0xFF;
            std::uint32_t v = seed ^ (seed >> 13);
            std::uint32_t px = a << 24;
            for (int sh = 0; sh < 24; sh += 8) px |= (((v >> sh) & 0xFF) * a / 255) << sh;
            c.bits[i] = px;
        }
    };
    // Several cases reach outside the source or the clip on purpose, so that both paths have to
    // trim their rectangles. Only agreement between the two is tested, not the values themselves.
    const struct {
        const char* name;
        std::function<void(HDC dst, HDC src)> draw;
    } cases[] = {
        {"copy", [](HDC d, HDC s) { BitBlt(d, 1, 2, 15, 12, s, 3, 1, SRCCOPY); }},
        {"copy past the source", [](HDC d, HDC s) { BitBlt(d, 0, 0, 20, 16, s, 8, 9, SRCCOPY); }},
        {"copy from before the source",
         [](HDC d, HDC s) { BitBlt(d, 2, 2, 10, 10, s, -3, -2, SRCCOPY); }},
        {"pattern copy", [](HDC d, HDC) { PatBlt(d, -2, 3, 30, 9, PATCOPY); }},
        {"blackness", [](HDC d, HDC) { PatBlt(d, 4, 4, 9, 30, BLACKNESS); }},
        {"whiteness", [](HDC d, HDC) { PatBlt(d, 4, 4, 9, 3, WHITENESS); }},
        {"fill rect",
         [](HDC d, HDC) {
             // Covers column 16 but stops at row 14, as the bottom edge is exclusive, and so stays
             // clear of the excluded pixel.
             RECT r{-1, 1, 17, 15};
             HBRUSH b = CreateSolidBrush(RGB(1, 2, 3));
             FillRect(d, &r, b);
             DeleteObject(b);
         }},
        {"premultiplied over",
         [](HDC d, HDC s) {
             BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
             AlphaBlend(d, 1, 1, 13, 11, s, 2, 3, 13, 11, bf);
         }},
        {"premultiplied over, constant alpha",
         [](HDC d, HDC s) {
             BLENDFUNCTION bf{AC_SRC_OVER, 0, 99, AC_SRC_ALPHA};
             AlphaBlend(d, 1, 1, 13, 11, s, 2, 3, 13, 11, bf);
         }},
        {"constant alpha",
         [](HDC d, HDC s) {
             BLENDFUNCTION bf{AC_SRC_OVER, 0, 160, 0};
             AlphaBlend(d, 0, 3, 16, 9, s, 0, 0, 16, 9, bf);
         }},
    };
    WithBothKernelSets([&] {
        for (const auto& c : cases) {
            Canvas src(w, h), simple(w, h), general(w, h);
            content(src, 1);
            // Both destinations start from the same seed, so any later difference comes from the
            // drawing.
            content(simple, 2);
            content(general, 2);
            HBRUSH brush = CreateSolidBrush(RGB(0x33, 0x66, 0x99));
            HGDIOBJ old1 = SelectObject(simple.dc, brush), old2 = SelectObject(general.dc, brush);
            // The same visible pixels; one corner the drawing never reaches makes the second
            // clip more than one rectangle.
            IntersectClipRect(simple.dc, 0, 0, 17, 16);
            IntersectClipRect(general.dc, 0, 0, 17, 16);
            // Cutting pixel (16, 15) out of the 17x16 clip leaves an L-shaped region, which no
            // single rectangle can describe.
            ExcludeClipRect(general.dc, 16, 15, 17, 16);
            c.draw(simple.dc, src.dc);
            c.draw(general.dc, src.dc);
            SelectObject(simple.dc, old1);
            SelectObject(general.dc, old2);
            DeleteObject(brush);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // The one pixel where the two clips differ, so it may not be compared.
                    if (x == 16 && y == 15) continue;
                    ASSERT_EQ(simple.At(x, y), general.At(x, y))
                        << c.name << " at " << x << "," << y;
                }
        }
    });
}

// Operations over whole rows of a surface run as one long row; they must equal the same
// operations done one row at a time.
TEST(BlitTest, WholeSurfaceOperationsEqualRowByRowOnes) {
    // The drawing lambdas below use w without capturing it, which compiles only while w is a const
    // initialised with a constant. An odd width of 13 also keeps row ends from lining up with
    // even-sized blocks of pixels when all 91 run as one row.
    const int w = 13, h = 7;
    const struct {
        const char* name;
        std::function<void(HDC dst, HDC src, int top, int rows)> draw;
    } cases[] = {
        {"copy", [](HDC d, HDC s, int t, int n) { BitBlt(d, 0, t, w, n, s, 0, t, SRCCOPY); }},
        {"pattern copy", [](HDC d, HDC, int t, int n) { PatBlt(d, 0, t, w, n, PATCOPY); }},
        {"fill rect",
         [](HDC d, HDC, int t, int n) {
             RECT r{0, t, w, t + n};
             HBRUSH b = CreateSolidBrush(RGB(9, 8, 7));
             FillRect(d, &r, b);
             DeleteObject(b);
         }},
        {"premultiplied over",
         [](HDC d, HDC s, int t, int n) {
             BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
             AlphaBlend(d, 0, t, w, n, s, 0, t, w, n, bf);
         }},
        {"constant alpha",
         [](HDC d, HDC s, int t, int n) {
             BLENDFUNCTION bf{AC_SRC_OVER, 0, 77, 0};
             AlphaBlend(d, 0, t, w, n, s, 0, t, w, n, bf);
         }},
    };
    WithBothKernelSets([&] {
        for (const auto& c : cases) {
            Canvas src(w, h), whole(w, h), rows(w, h);
            for (int i = 0; i < w * h; ++i) {
                // The product is masked before the OR, so each colour stays at or below 0x7F and
                // under the alpha of 0x80, as premultiplied pixels require. Pixel 1 becomes
                // 0x80030507.
                src.bits[i] = 0x80000000u | (i * 0x01030507u & 0x007F7F7Fu);
                whole.bits[i] = rows.bits[i] = 0xFF000000u | (i * 0x00050301u);
            }
            HBRUSH brush = CreateSolidBrush(RGB(0x33, 0x66, 0x99));
            HGDIOBJ old1 = SelectObject(whole.dc, brush), old2 = SelectObject(rows.dc, brush);
            c.draw(whole.dc, src.dc, 0, h);
            // The same operation cut into h calls of one row each, with source and destination
            // rows moving together.
            for (int y = 0; y < h; ++y) c.draw(rows.dc, src.dc, y, 1);
            SelectObject(whole.dc, old1);
            SelectObject(rows.dc, old2);
            DeleteObject(brush);
            for (int i = 0; i < w * h; ++i)
                ASSERT_EQ(whole.bits[i], rows.bits[i]) << c.name << " " << i;
        }
    });
}
