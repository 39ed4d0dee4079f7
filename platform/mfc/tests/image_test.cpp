// CImage: pictures from resources and memory, refused data, the blits with source rectangles
// (pixel probes on a 32-bit destination picture) and saving by extension.
#include "platform/image.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "misc_ids.h"
#include "platform/gdi.h"
#include "platform/resources.h"

namespace {

// Checks pictures by reading single pixels back and comparing them with the named colours. A small
// grid with six different colours serves as the source in most tests, so a swapped row, column or
// offset shows up as a wrong colour. Blits go to a fresh grey Canvas, where probes inside the
// target rectangle prove what was copied and grey ones show what was left alone. The save test
// closes the loop by loading the written bytes again and running the same grid check on them.
constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255),
                   kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0), kYellow = RGB(255, 255, 0),
                   kGrey = RGB(128, 128, 128), kMagenta = RGB(255, 0, 255);

// The grid resource: red, green, blue over white, black, yellow.
void expect_grid(const CImage& image) {
    // A failed ASSERT returns from this helper only, which keeps the pixel loop off an empty or
    // wrongly sized picture; the calling test carries on.
    ASSERT_FALSE(image.IsNull());
    ASSERT_EQ(image.GetWidth(), 3);
    ASSERT_EQ(image.GetHeight(), 2);
    const COLORREF expected[2][3] = {{kRed, kGreen, kBlue}, {kWhite, kBlack, kYellow}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(image.GetPixel(x, y), expected[y][x]) << x << "," << y;
}

// A grey 8 x 6 destination picture.
struct Canvas {
    CImage picture;
    HDC dc = nullptr;
    Canvas() {
        picture.Create(8, 6, 32);
        // The device context stays open for the life of the canvas, so blits can use dc directly
        // while at() reads the picture.
        dc = picture.GetDC();
        // FillRect leaves out the right and bottom edges, so 8 and 6 cover exactly columns 0 to 7
        // and rows 0 to 5.
        RECT all{0, 0, 8, 6};
        HBRUSH grey = CreateSolidBrush(kGrey);
        FillRect(dc, &all, grey);
        DeleteObject(grey);
    }
    // The destructor body runs before members are destroyed, so the context is released while the
    // picture still exists.
    ~Canvas() { picture.ReleaseDC(); }
    COLORREF at(int x, int y) const { return picture.GetPixel(x, y); }
};

TEST(ImageTest, LoadsBitmapAndPictureResources) {
    CImage by_id;
    ASSERT_EQ(by_id.LoadFromResource(nullptr, IDB_MISC_GRID), S_OK);
    expect_grid(by_id);
    EXPECT_TRUE(by_id.IsDIBSection());
    EXPECT_FALSE(by_id.HasAlphaChannel());

    CImage by_name;
    ASSERT_EQ(by_name.LoadFromResource(AfxGetResourceHandle(), "MISC_GRID"), S_OK);
    expect_grid(by_name);

    CImage png;
    // The third argument names the resource type to search, where the calls above look for a
    // bitmap.
    ASSERT_EQ(png.LoadFromResource(nullptr, "MISC_DOT", "IMAGE"), S_OK);
    EXPECT_EQ(png.GetWidth(), 2);
    EXPECT_TRUE(png.HasAlphaChannel());
    EXPECT_EQ(png.GetPixel(0, 0), kMagenta);
}

TEST(ImageTest, RefusedDataLeavesNoPicture) {
    // Must outlive the table below, because the last lambda captures it by reference.
    const unsigned char garbage[] = {0x89, 'P', 'N', 'G', 0, 1, 2, 3};
    struct Case {
        const char* what;
        std::function<HRESULT(CImage&)> load;
    } cases[] = {
        {"missing bitmap id", [](CImage& i) { return i.LoadFromResource(nullptr, 4299u); }},
        {"missing name",
         [](CImage& i) { return i.LoadFromResource(nullptr, "NO_SUCH_PICTURE", "IMAGE"); }},
        {"not a picture",
         [](CImage& i) { return i.LoadFromResource(nullptr, "MISC_NOT_A_PICTURE", "IMAGE"); }},
        {"null name",
         [](CImage& i) { return i.LoadFromResource(nullptr, static_cast<LPCSTR>(nullptr)); }},
        {"no bytes", [](CImage& i) { return i.Load(nullptr, 0); }},
        {"damaged bytes", [&](CImage& i) { return i.Load(garbage, sizeof garbage); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CImage image;
        // Starting from a good picture makes the null check meaningful: an image that was empty
        // all along would pass it even if a failed load kept old contents.
        ASSERT_EQ(image.LoadFromResource(nullptr, IDB_MISC_GRID), S_OK);
        EXPECT_EQ(c.load(image), E_FAIL);
        EXPECT_TRUE(image.IsNull());  // the earlier picture is gone, nothing half-made
        EXPECT_FALSE(image.IsDIBSection());
        Canvas canvas;
        EXPECT_FALSE(image.BitBlt(canvas.dc, 0, 0, 1, 1, 0, 0));
        EXPECT_EQ(canvas.at(0, 0), kGrey);
    }
}

TEST(ImageTest, LoadsFromMemoryAndSavesByExtension) {
    CImage grid;
    ASSERT_EQ(grid.LoadFromResource(nullptr, IDB_MISC_GRID), S_OK);
    // The process id keeps test runs going on at the same time from overwriting each other's file.
    std::string path = "/tmp/tarvex-cimage-" + std::to_string(getpid()) + ".png";
    ASSERT_EQ(grid.Save(path.c_str()), S_OK);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::vector<unsigned char> bytes(4096);
    // The buffer is cut down to the count actually read, so Load later gets the file's bytes
    // without trailing zeros.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    // Removed before the checks on the contents, so a failure there leaves no file behind.
    std::remove(path.c_str());
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes[1], 'P');  // a PNG file by the extension

    CImage copy;
    ASSERT_EQ(copy.Load(bytes.data(), bytes.size()), S_OK);
    expect_grid(copy);
}

TEST(ImageTest, BlitsTakeTheSourceRectangle) {
    CImage grid;
    ASSERT_EQ(grid.LoadFromResource(nullptr, IDB_MISC_GRID), S_OK);
    {
        // The source's green cell stretched over 3 x 2 pixels at (2, 2).
        Canvas canvas;
        // Destination x, y, width and height come first, then the same four for the source. The
        // target spans columns 2 to 4 and rows 2 to 3, so (4, 3) is its last pixel and the grey
        // probes sit just outside.
        ASSERT_TRUE(grid.Draw(canvas.dc, 2, 2, 3, 2, 1, 0, 1, 1));
        EXPECT_EQ(canvas.at(2, 2), kGreen);
        EXPECT_EQ(canvas.at(4, 3), kGreen);
        EXPECT_EQ(canvas.at(1, 2), kGrey);
        EXPECT_EQ(canvas.at(5, 2), kGrey);
        EXPECT_EQ(canvas.at(2, 4), kGrey);
    }
    {
        Canvas canvas;
        // One size serves both sides here: 2 x 1 pixels from source (1, 1), which are the black
        // and yellow cells.
        ASSERT_TRUE(grid.BitBlt(canvas.dc, 0, 0, 2, 1, 1, 1));
        EXPECT_EQ(canvas.at(0, 0), kBlack);
        EXPECT_EQ(canvas.at(1, 0), kYellow);
        EXPECT_EQ(canvas.at(2, 0), kGrey);
    }
    {
        Canvas canvas;
        // Doubling both directions maps each source cell to a 2 x 2 block, so canvas (3, 1) comes
        // from source (1, 0) and (5, 3) from (2, 1).
        ASSERT_TRUE(grid.StretchBlt(canvas.dc, 0, 0, 6, 4, 0, 0, 3, 2));
        EXPECT_EQ(canvas.at(0, 0), kRed);
        EXPECT_EQ(canvas.at(5, 3), kYellow);
        EXPECT_EQ(canvas.at(3, 1), kGreen);
        EXPECT_EQ(canvas.at(6, 0), kGrey);
    }
    {
        // Red is the transparent colour: the grey stays under it.
        Canvas canvas;
        ASSERT_TRUE(grid.TransparentBlt(canvas.dc, 0, 0, 3, 1, 0, 0, 3, 1, kRed));
        EXPECT_EQ(canvas.at(0, 0), kGrey);
        EXPECT_EQ(canvas.at(1, 0), kGreen);
        EXPECT_EQ(canvas.at(2, 0), kBlue);
    }
    {
        CImage dot;
        ASSERT_EQ(dot.LoadFromResource(nullptr, "MISC_DOT", "IMAGE"), S_OK);
        Canvas canvas;
        // The two source pixels land on (1, 1) and (2, 1), one opaque and one transparent.
        ASSERT_TRUE(dot.AlphaBlend(canvas.dc, 1, 1, 2, 1, 0, 0, 2, 1));
        EXPECT_EQ(canvas.at(1, 1), kMagenta);
        EXPECT_EQ(canvas.at(2, 1), kGrey);  // the transparent pixel leaves the canvas
    }
}

}  // namespace
