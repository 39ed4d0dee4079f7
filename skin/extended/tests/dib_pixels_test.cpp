// Pixel utilities and image files: nearest resize, alpha helpers, bitmap files, image loading.
#include "skin/extended/dib_pixels.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "skin/extended/module_release.h"
#include "skin/image/image_library.h"

namespace dib_pixels_test {
namespace {

std::uint32_t Place(int x, int y) { return 0xFF000000u | x << 8 | y; }

std::vector<std::uint32_t> Placed(int w, int h) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out[static_cast<std::size_t>(y) * w + x] = Place(x, y);
    return out;
}

std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("dibpx_" + std::to_string(::getpid()) + "_" + name))
        .string();
}

TEST(DibPixelsTest, ResizeNearestPicksSourcePixelsByIntegerDivision) {
    auto source = Placed(4, 4);
    std::vector<std::uint32_t> target(4, 0);
    ASSERT_EQ(skin::ResizeNearest(target.data(), 2, 2, source.data(), 4, 4), 1);
    EXPECT_EQ(target,
              (std::vector<std::uint32_t>{Place(0, 0), Place(2, 0), Place(0, 2), Place(2, 2)}));
    std::vector<std::uint32_t> same(16, 0);
    ASSERT_EQ(skin::ResizeNearest(same.data(), 4, 4, source.data(), 4, 4), 1);
    EXPECT_EQ(same, source);
}

TEST(DibPixelsTest, ResizeNearestServesTargetsBeyondFullHd) {
    // 2500 x 1200 is past 1920 x 1080: the tables follow the request.
    const int sw = 100, sh = 10, tw = 2500, th = 1200;
    auto source = Placed(sw, sh);
    for (int round = 0; round < 2; ++round) {  // the second call reuses the tables
        std::vector<std::uint32_t> target(static_cast<std::size_t>(tw) * th + 1, 0xCAFEF00D);
        ASSERT_EQ(skin::ResizeNearest(target.data(), tw, th, source.data(), sw, sh), 1);
        for (int y = 0; y < th; ++y)
            for (int x = 0; x < tw; ++x)
                ASSERT_EQ(target[static_cast<std::size_t>(y) * tw + x],
                          Place(sw * x / tw, sh * y / th))
                    << x << ", " << y;
        EXPECT_EQ(target.back(), 0xCAFEF00Du);  // nothing past the block
    }
    skin::extended::ReleaseSkinModule();  // frees the kept tables
}

TEST(DibPixelsTest, ResizeNearestRefusesEmptyAndSinglePixelTargets) {
    auto source = Placed(4, 4);
    std::uint32_t target[4] = {7, 7, 7, 7};
    struct Case {
        int tw, th, sw, sh;
    };
    for (Case c : {Case{1, 1, 4, 4}, Case{0, 4, 4, 4}, Case{2, 2, 0, 4}, Case{2, 2, 4, 0},
                   Case{2, -2, 4, 4}}) {
        EXPECT_EQ(skin::ResizeNearest(target, c.tw, c.th, source.data(), c.sw, c.sh), 0);
        EXPECT_EQ(target[0], 7u);
    }
}

TEST(DibPixelsTest, AlphaHelpers) {
    std::vector<std::uint32_t> px = {0x80FF0000u, 0x00123456u, 0xFF123456u, 0x40808080u};
    auto flat = px;
    skin::FlattenAlpha(flat.data(), 2, 2);
    EXPECT_EQ(flat[0], 0xFF800000u);  // red 255 at alpha 128 -> 128
    EXPECT_EQ(flat[1], 0xFF000000u);
    EXPECT_EQ(flat[2], 0xFF123456u);
    EXPECT_EQ(flat[3], 0xFF202020u);  // 128 * 64 / 255 = 32
    auto alpha = px;
    skin::SetAlphaBytes(alpha.data(), 2, 2, 0x33);
    EXPECT_EQ(alpha,
              (std::vector<std::uint32_t>{0x33FF0000u, 0x33123456u, 0x33123456u, 0x33808080u}));
    skin::FlattenAlpha(nullptr, 2, 2);
    skin::FlattenAlpha(alpha.data(), 0, 2);
    EXPECT_EQ(alpha[0], 0x33FF0000u);
}

TEST(DibPixelsTest, FlipRowsSwapsRowsAroundTheMiddle) {
    for (int h : {1, 2, 3, 4}) {
        auto px = Placed(3, h);
        skin::FlipRows(px.data(), 3, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < 3; ++x) EXPECT_EQ(px[y * 3 + x], Place(x, h - 1 - y));
    }
}

TEST(DibPixelsTest, BitmapFilesRoundTripWithAndWithoutFlip) {
    const int w = 5, h = 3;
    auto px = Placed(w, h);
    const std::string path = TempPath("round.bmp");
    ASSERT_EQ(skin::WriteBitmapFile(path.c_str(), w, h, 32, px.data()), 1);
    EXPECT_EQ(std::filesystem::file_size(path), 54u + w * h * 4);
    std::vector<std::uint32_t> back(w * h, 0);
    ASSERT_EQ(skin::ReadBitmapFile(path.c_str(), w, h, back.data(), false), 1);
    EXPECT_EQ(back, px);
    ASSERT_EQ(skin::ReadBitmapFile(path.c_str(), w, h, back.data(), true), 1);
    auto flipped = px;
    skin::FlipRows(flipped.data(), w, h);
    EXPECT_EQ(back, flipped);
    std::filesystem::remove(path);
}

TEST(DibPixelsTest, BitmapFilesThatDoNotMatchAreRefused) {
    const int w = 4, h = 4;
    auto px = Placed(w, h);
    const std::string good = TempPath("good.bmp");
    ASSERT_EQ(skin::WriteBitmapFile(good.c_str(), w, h, 32, px.data()), 1);
    std::string bytes;
    {
        std::ifstream in(good, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string deep = TempPath("deep24.bmp");
    std::vector<unsigned char> rgb(w * h * 3, 9);
    ASSERT_EQ(skin::WriteBitmapFile(deep.c_str(), w, h, 24, rgb.data()), 1);
    struct Case {
        const char* why;
        std::string content;
        int w, h;
        const char* path;
    };
    const Case cases[] = {
        {"24 bits per pixel", "", w, h, deep.c_str()},
        {"another width", bytes, 5, h, nullptr},
        {"another height", bytes, w, 3, nullptr},
        {"truncated pixels", bytes.substr(0, bytes.size() - 1), w, h, nullptr},
        {"headers only", bytes.substr(0, 54), w, h, nullptr},
        {"short header", bytes.substr(0, 20), w, h, nullptr},
        {"empty file", "", w, h, nullptr},
        {"not a bitmap", "XY" + bytes.substr(2), w, h, nullptr},
        {"missing file", "", w, h, "/nonexistent/x.bmp"},
    };
    const std::string probe = TempPath("probe.bmp");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const char* path = c.path;
        if (path == nullptr) {
            std::ofstream(probe, std::ios::binary) << c.content;
            path = probe.c_str();
        }
        std::vector<std::uint32_t> target(static_cast<std::size_t>(c.w) * c.h + 1, 0);
        EXPECT_EQ(skin::ReadBitmapFile(path, c.w, c.h, target.data(), false), 0);
        EXPECT_EQ(target.back(), 0u);
    }
    std::uint32_t one = 0;
    EXPECT_EQ(skin::ReadBitmapFile(good.c_str(), 0, 0, &one, false), 0);
    EXPECT_EQ(skin::WriteBitmapFile("/nonexistent/x.bmp", w, h, 32, px.data()), 0);
    EXPECT_EQ(skin::WriteBitmapFile(probe.c_str(), 0, h, 32, px.data()), 0);
    for (const std::string& p : {good, deep, probe}) std::filesystem::remove(p);
}

int g_waits = 0;
void CountWait(int ms) {
    EXPECT_EQ(ms, 50);
    ++g_waits;
}

TEST(DibPixelsTest, LoadImageFileReadsTgaFilesAndTriesThreeTimes) {
    testing::internal::CaptureStdout();
    skin::LoadImageCodecs();
    testing::internal::GetCapturedStdout();
    skin::SetImageFileWait(&CountWait);
    g_waits = 0;
    const std::string path = TempPath("picture.tga");
    auto px = Placed(6, 3);
    {
        skin::DSImageHandle out{};
        ASSERT_EQ(skin::OpenImageFile(&out, path.c_str(), skin::kImageWrite | skin::kCreateAlways),
                  skin::kImageOk);
        skin::DSImageWrite write{px.data(), 6, 3, 32, 0, 0, false};
        ASSERT_EQ(skin::EncodeImage(&out, &write), skin::kImageOk);
        skin::CloseImage(&out);
    }
    std::uint32_t* pixels = nullptr;
    int w = 0, h = 0;
    ASSERT_EQ(skin::LoadImageFile(path.c_str(), &pixels, &w, &h), 1);
    EXPECT_EQ(w, 6);
    EXPECT_EQ(h, 3);
    EXPECT_EQ(std::vector<std::uint32_t>(pixels, pixels + 18), px);
    std::free(pixels);
    EXPECT_EQ(g_waits, 0);

    // Past the pixel cap the size is refused, at once.
    skin::SetImageFilePixelCap(17);
    pixels = nullptr;
    EXPECT_EQ(skin::LoadImageFile(path.c_str(), &pixels, &w, &h), 0);
    EXPECT_EQ(pixels, nullptr);
    skin::SetImageFilePixelCap(0);
    EXPECT_EQ(skin::ImageFilePixelCap(), skin::kDefaultImageFilePixelCap);

    w = h = -1;
    EXPECT_EQ(skin::LoadImageFile("/nonexistent/picture.tga", &pixels, &w, &h), 0);
    EXPECT_EQ(g_waits, 3);
    EXPECT_EQ(w, -1);
    EXPECT_EQ(pixels, nullptr);
    skin::SetImageFileWait(nullptr);
    skin::UnloadImageCodecs();
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace dib_pixels_test
