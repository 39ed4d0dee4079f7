// Pixel blocks onto a device context: every output compared pixel by pixel, drawn once from a
// top-down block and once from its bottom-up twin (the same picture must come out).
#include "skin/extended/dib_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace dib_output_test {
namespace {

constexpr std::uint32_t kGround = 0xFF101010;

// A memory device context over a top-down 32-bit surface.
struct Canvas {
    Canvas(int w, int h) : width(w), height(h) {
        BITMAPINFO bi{};
        bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        bitmap = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        pixels = static_cast<std::uint32_t*>(bits);
        dc = CreateCompatibleDC(nullptr);
        old = SelectObject(dc, bitmap);
        std::fill(pixels, pixels + w * h, kGround);
    }
    ~Canvas() {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    std::uint32_t At(int x, int y) const { return pixels[y * width + x]; }
    std::vector<std::uint32_t> Copy() const {
        return std::vector<std::uint32_t>(pixels, pixels + width * height);
    }
    int width, height;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    std::uint32_t* pixels = nullptr;
};

// An image stored top row first, and the same image bottom row first.
struct Image {
    int width, height;
    std::vector<std::uint32_t> topDown, bottomUp;
    Image(int w, int h, const std::function<std::uint32_t(int, int)>& pixel)
        : width(w), height(h), topDown(w * h), bottomUp(w * h) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                topDown[y * w + x] = pixel(x, y);
                bottomUp[(h - 1 - y) * w + x] = pixel(x, y);
            }
    }
    std::uint32_t At(int x, int y) const { return topDown[y * width + x]; }
};

// Each pixel names its place: x in the green byte, y in the blue byte.
std::uint32_t Place(int x, int y) { return 0xFF000000u | x << 8 | y; }

// Draws `draw` from both row orders and checks every canvas pixel against `expected`
// (kGround where nothing may be drawn).
void ExpectBothOrders(int cw, int ch, const Image& image,
                      const std::function<void(HDC, const std::uint32_t*, bool)>& draw,
                      const std::function<std::uint32_t(int, int)>& expected) {
    for (bool topDown : {true, false}) {
        SCOPED_TRACE(topDown ? "top-down block" : "bottom-up block");
        Canvas canvas(cw, ch);
        draw(canvas.dc, topDown ? image.topDown.data() : image.bottomUp.data(), topDown);
        int wrong = 0;
        for (int y = 0; y < ch; ++y)
            for (int x = 0; x < cw; ++x)
                if (canvas.At(x, y) != expected(x, y) && ++wrong <= 5)
                    ADD_FAILURE() << "(" << x << ", " << y << "): " << std::hex << canvas.At(x, y)
                                  << " want " << expected(x, y);
        EXPECT_EQ(wrong, 0);
    }
}

constexpr std::uint32_t kA = 0xFFC00000, kM = 0xFF00C000, kC = 0xFF0000C0;

TEST(DibOutputTest, ModeZeroDrawsTheNaturalSizeCutToTheRectangle) {
    Image image(40, 20, Place);
    skin::DSSkinImage info{40, 20, 0, 0, 0, 0, 0};
    ExpectBothOrders(
        50, 40, image,
        [&](HDC dc, const std::uint32_t* px, bool td) {
            skin::DrawDibImage(dc, px, &info, 5, 5, 35, 35, td);
        },
        [&](int x, int y) {
            return x >= 5 && x < 35 && y >= 5 && y < 25 ? Place(x - 5, y - 5) : kGround;
        });
}

TEST(DibOutputTest, ModeOneStretchesTheWholeImage) {
    Image image(4, 4, [](int x, int y) { return x < 2 ? (y < 2 ? kA : kM) : (y < 2 ? kC : kA); });
    skin::DSSkinImage info{4, 4, 1, 0, 0, 0, 0};
    ExpectBothOrders(
        12, 12, image,
        [&](HDC dc, const std::uint32_t* px, bool td) {
            skin::DrawDibImageAt(dc, px, &info, 2, 2, 8, 8, td);
        },
        [&](int x, int y) {
            if (x < 2 || y < 2 || x >= 10 || y >= 10) return kGround;
            return image.At((x - 2) / 4 * 2, (y - 2) / 4 * 2);
        });
}

TEST(DibOutputTest, ModeTwoPutsTheRightCapOverTheMiddlesEnd) {
    // Caps of 5 on a 20-wide image; with two margins the middle runs to the right edge.
    Image image(20, 10, [](int x, int) { return x < 5 ? kA : x < 15 ? kM : kC; });
    struct Case {
        int m3, width;
    };
    for (Case c : {Case{0, 60}, Case{5, 60}, Case{0, 11}}) {
        SCOPED_TRACE("m3 " + std::to_string(c.m3) + " width " + std::to_string(c.width));
        skin::DSSkinImage info{20, 10, 2, 5, 5, c.m3, 0};
        ExpectBothOrders(
            70, 14, image,
            [&](HDC dc, const std::uint32_t* px, bool td) {
                skin::DrawDibImage(dc, px, &info, 3, 2, 3 + c.width, 12, td);
            },
            [&](int x, int y) {
                if (y < 2 || y >= 12 || x < 3 || x >= 3 + c.width) return kGround;
                int dx = x - 3;
                if (dx < 5) return kA;
                if (dx >= c.width - 5) return kC;
                return kM;
            });
    }
}

TEST(DibOutputTest, ModeThreeStacksCapsAroundAStretchedMiddle) {
    // Top cap 4 rows (margin 1), bottom cap 6 rows (margin 2).
    Image image(10, 20, [](int, int y) { return y < 4 ? kA : y < 14 ? kM : kC; });
    skin::DSSkinImage info{10, 20, 3, 4, 6, 0, 0};
    ExpectBothOrders(
        16, 60, image,
        [&](HDC dc, const std::uint32_t* px, bool td) {
            skin::DrawDibImage(dc, px, &info, 2, 5, 14, 55, td);
        },
        [&](int x, int y) {
            if (x < 2 || x >= 12 || y < 5 || y >= 55) return kGround;  // width min(10, 12)
            return y < 9 ? kA : y < 49 ? kM : kC;
        });
}

TEST(DibOutputTest, OtherModesDrawNothing) {
    Image image(4, 4, Place);
    for (int mode : {4, 5, 6, 7, 8, -1}) {
        skin::DSSkinImage info{4, 4, mode, 1, 1, 1, 1};
        ExpectBothOrders(
            8, 8, image,
            [&](HDC dc, const std::uint32_t* px, bool td) {
                skin::DrawDibImage(dc, px, &info, 0, 0, 8, 8, td);
            },
            [](int, int) { return kGround; });
    }
}

TEST(DibOutputTest, HorizontalThreePartRepeatsTheMiddleBetweenItsCaps) {
    Image image(20, 10, [](int x, int y) { return (x < 5 ? kA : x < 15 ? kM : kC) + y; });
    ExpectBothOrders(
        70, 10, image,
        [&](HDC dc, const std::uint32_t* px, bool td) {
            skin::DrawDibThreePart(dc, px, 20, 10, 5, 5, 0, 0, 63, 10, false, td, 0, false);
        },
        [&](int x, int y) {
            if (x >= 63) return kGround;
            return (x < 5 ? kA : x < 58 ? kM : kC) + y;
        });
}

TEST(DibOutputTest, VerticalThreePartRepeatsTheMiddleDownwards) {
    // Rows: 3 top cap, 4 middle (two tones), 2 bottom cap.
    Image image(6, 9, [](int x, int y) {
        return (y < 3 ? kA : y < 7 ? kM + (y - 3) : kC) + (x << 16);
    });
    ExpectBothOrders(
        6, 20, image,
        [&](HDC dc, const std::uint32_t* px, bool td) {
            skin::DrawDibThreePart(dc, px, 6, 9, 3, 2, 0, 0, 6, 20, true, td, 0, false);
        },
        [&](int x, int y) {
            // The middle's pieces start at the top, under the top cap drawn after them.
            std::uint32_t c = y < 3 ? kA : y >= 18 ? kC : kM + y % 4;
            return c + (x << 16);
        });
}

TEST(DibOutputTest, TilesRepeatTheBlockAcrossAndDown) {
    Image image(7, 5, Place);
    ExpectBothOrders(
        20, 5, image,
        [&](HDC dc, const std::uint32_t* px, bool td) {
            skin::TileDib(dc, px, 7, 5, 0, 0, 20, false, td);
        },
        [&](int x, int y) { return Place(x % 7, y); });
    ExpectBothOrders(
        7, 13, image,
        [&](HDC dc, const std::uint32_t* px, bool td) {
            skin::TileDib(dc, px, 7, 5, 0, 0, 13, true, td);
        },
        // Every block is drawn from scan line 0, so the last, partial one shows the image's
        // bottom rows.
        [&](int x, int y) { return Place(x, y < 10 ? y % 5 : 2 + (y - 10)); });
}

TEST(DibOutputTest, TiledUpKeepsTheBottomRowsAndRepeatsTheRestUpwards) {
    // Ten rows, split at 4: the four bottom rows (image rows 6-9) sit at the bottom, the six
    // above them (rows 0-5) repeat upwards, the topmost copy cut at the top.
    Image image(6, 10, Place);
    const int rowOf[20] = {2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    ExpectBothOrders(
        6, 20, image,
        [&](HDC dc, const std::uint32_t* px, bool td) {
            skin::DrawDibTiledUp(dc, px, 6, 10, 4, 0, 0, 6, 20, true, td, true);
        },
        [&](int x, int y) { return Place(x, rowOf[y]); });
    ExpectBothOrders(
        6, 20, image,
        [&](HDC dc, const std::uint32_t* px, bool td) {
            skin::DrawDibTiledUp(dc, px, 6, 10, 4, 0, 0, 6, 20, true, td, false);
        },
        [](int, int) { return kGround; });
}

TEST(DibOutputTest, TileHorizontallyStretchesWholeCopiesThenTheFirstColumns) {
    Image image(8, 4, Place);
    Canvas canvas(12, 6);
    const RECT src{2, 1, 5, 3};  // 3 x 2
    ASSERT_EQ(
        skin::TileDibHorizontally(canvas.dc, RECT{0, 0, 10, 4}, image.topDown.data(), 8, 4, src),
        1);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 12; ++x) {
            std::uint32_t want =
                x < 10 && y < 4 ? Place(2 + (x < 9 ? x % 3 : 0), 1 + y / 2) : kGround;
            ASSERT_EQ(canvas.At(x, y), want) << x << ", " << y;
        }
    struct Refused {
        RECT src;
        const char* why;
    };
    for (const Refused& r :
         {Refused{{2, 1, 2, 3}, "zero width"}, Refused{{2, 1, 5, 1}, "no rows"},
          Refused{{6, 0, 9, 2}, "past the right"}, Refused{{-1, 0, 2, 2}, "left of the image"}}) {
        SCOPED_TRACE(r.why);
        EXPECT_EQ(skin::TileDibHorizontally(canvas.dc, RECT{0, 0, 10, 4}, image.topDown.data(), 8,
                                            4, r.src),
                  0);
    }
    EXPECT_EQ(
        skin::TileDibHorizontally(nullptr, RECT{0, 0, 10, 4}, image.topDown.data(), 8, 4, src), 0);
}

TEST(DibOutputTest, SourceRowsCountFromTheBottomInEitherOrder) {
    Image image(9, 7, Place);
    // Source rows count from the bottom: (2, 1) of size 6 x 4 is image rows 2 to 5.
    Canvas c(6, 4), d(6, 4);
    skin::BlitDibRectToRect(c.dc, 0, 0, 6, 4, 2, 1, image.bottomUp.data(), 9, 7, false);
    skin::BlitDib(d.dc, 0, 0, 6, 4, image.topDown.data(), 9, 7, 2, 1, true);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            EXPECT_EQ(c.At(x, y), Place(2 + x, 2 + y));
            EXPECT_EQ(d.At(x, y), Place(2 + x, 2 + y));
        }
}

TEST(DibOutputTest, BitmapsMadeFromBottomUpPixelsReadBackTheSame) {
    Image image(5, 3, Place);
    Canvas canvas(1, 1);
    HBITMAP bitmap = skin::CreateDibBitmap(canvas.dc, image.bottomUp.data(), 5, 3);
    ASSERT_NE(bitmap, nullptr);
    std::vector<std::uint32_t> back(15, 0);
    ASSERT_EQ(skin::ReadBitmapPixels(canvas.dc, bitmap, 5, 3, back.data()), 1);
    EXPECT_EQ(back, image.bottomUp);
    DeleteObject(bitmap);
    EXPECT_EQ(skin::CreateDibBitmap(canvas.dc, nullptr, 5, 3), nullptr);
}

}  // namespace
}  // namespace dib_output_test
