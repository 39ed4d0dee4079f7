// A few drawings compared with reference pictures kept beside the tests. Set
// TARVEX_UPDATE_REFERENCES=1 to rewrite the references after a deliberate change (and look at
// them before committing).
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "gfx_test_util.h"
#include "platform/gdi_surface.h"
#include "platform/image_codecs.h"
#include "testing/test_paths.h"

using tarvex::gfx::testing::Canvas;

namespace {

// References live in the source tree, while the picture drawn by a run goes to the build
// directory.
std::string ReferencePath(const std::string& name) {
    return tarvex_test::SourcePath("platform/gfx/tests/reference/") + name + ".png";
}

// Draws on a white canvas, saves it as PNG and reads both pictures back through the same loader,
// so that both sides have passed through the same encoding. It returns void because the ASSERT
// macros leave the function with a plain return.
void CompareWithReference(const std::string& name, int w, int h,
                          const std::function<void(HDC)>& draw) {
    Canvas c(w, h, 0xFFFFFFFF);
    draw(c.dc);
    std::string actual = tarvex_test::BuildPath("gfx-") + name + ".png";
    ASSERT_TRUE(tarvex::gfx::SaveDCPng(c.dc, actual));
    const char* update = std::getenv("TARVEX_UPDATE_REFERENCES");
    // Only the exact value 1 rewrites the reference. The comparison still runs afterwards, against
    // the file just written.
    if (update && std::strcmp(update, "1") == 0) {
        ASSERT_TRUE(tarvex::gfx::SaveDCPng(c.dc, ReferencePath(name)));
    }
    tarvex::DecodedImage ref, got;
    ASSERT_EQ(tarvex::LoadImageFile(ReferencePath(name), &ref), tarvex::ImageError::None) << name;
    ASSERT_EQ(tarvex::LoadImageFile(actual, &got), tarvex::ImageError::None);
    // The sizes must agree before the loop uses one index for both pixel arrays.
    ASSERT_EQ(ref.width, got.width);
    ASSERT_EQ(ref.height, got.height);
    // Counts pixels with a channel off by more than 24. Up to one in a hundred may be, 25 of the
    // 2560 pixels of a 64 by 40 picture, while a single channel off by more than 96 fails at once.
    int off = 0;
    for (size_t i = 0; i < ref.pixels.size(); ++i) {
        int worst = 0;
        // Shifts 0, 8 and 16 compare the three lower bytes; the top byte is ignored.
        for (int sh = 0; sh < 24; sh += 8)
            worst = std::max(worst, std::abs(int((ref.pixels[i] >> sh) & 0xFF) -
                                             int((got.pixels[i] >> sh) & 0xFF)));
        EXPECT_LE(worst, 96) << name << " pixel " << i % w << "," << i / w;
        off += worst > 24;
    }
    // Anti-aliased edges may move slightly between FreeType builds; shapes may not.
    EXPECT_LE(off, static_cast<int>(ref.pixels.size() / 100)) << name << ": see " << actual;
    std::remove(actual.c_str());
}

void Fill(HDC dc, int w, int h, COLORREF c) {
    HBRUSH b = CreateSolidBrush(c);
    RECT r{0, 0, w, h};
    FillRect(dc, &r, b);
    DeleteObject(b);
}

}  // namespace

TEST(ReferenceTest, SolidWideAndDottedLinesMatchTheReference) {
    CompareWithReference("lines", 64, 40, [](HDC dc) {
        Fill(dc, 64, 40, RGB(255, 255, 255));
        MoveToEx(dc, 2, 2, nullptr);
        LineTo(dc, 62, 2);
        // LineTo moves the current position to its end, so this line starts at (62, 2).
        LineTo(dc, 62, 38);
        MoveToEx(dc, 2, 6, nullptr);
        LineTo(dc, 40, 36);
        HPEN red = CreatePen(PS_SOLID, 3, RGB(220, 0, 0));
        HGDIOBJ old = SelectObject(dc, red);
        MoveToEx(dc, 10, 34, nullptr);
        LineTo(dc, 55, 10);
        // The old pen goes back first, because a pen must not be deleted while it is selected into
        // a DC.
        SelectObject(dc, old);
        DeleteObject(red);
        HPEN dot = CreatePen(PS_DOT, 1, RGB(0, 0, 200));
        old = SelectObject(dc, dot);
        // Leaves the gaps between the dots undrawn instead of filling them with the background
        // colour.
        SetBkMode(dc, TRANSPARENT);
        MoveToEx(dc, 2, 38, nullptr);
        LineTo(dc, 60, 38);
        SelectObject(dc, old);
        DeleteObject(dot);
    });
}

TEST(ReferenceTest, FilledRoundRectangle) {
    CompareWithReference("roundrect", 64, 48, [](HDC dc) {
        Fill(dc, 64, 48, RGB(255, 255, 255));
        HBRUSH fill = CreateSolidBrush(RGB(70, 130, 200));
        HPEN edge = CreatePen(PS_SOLID, 1, RGB(20, 40, 90));
        HGDIOBJ ob = SelectObject(dc, fill), op = SelectObject(dc, edge);
        // The last two arguments are the full width and height of the corner ellipse, so the
        // corners have a radius of 8.
        RoundRect(dc, 4, 4, 60, 44, 16, 16);
        // A stock object, so it is not deleted below; ob still holds the brush from before the
        // first selection.
        SelectObject(dc, GetStockObject(WHITE_BRUSH));
        Ellipse(dc, 20, 14, 44, 34);
        SelectObject(dc, ob);
        SelectObject(dc, op);
        DeleteObject(fill);
        DeleteObject(edge);
    });
}

TEST(ReferenceTest, LineOfText) {
    // The font configuration is set before the font is created, so that matching follows the file
    // kept with the tests.
    ASSERT_TRUE(
        tarvex::gfx::UseFontConfigFile(tarvex_test::SourcePath("platform/gfx/tests/fonts.conf")));
    CompareWithReference("text", 200, 24, [](HDC dc) {
        Fill(dc, 200, 24, RGB(255, 255, 255));
        // A negative height asks for the character height, without the internal leading, rather
        // than the cell height.
        HFONT f = CreateFont(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS,
                             "Tahoma");
        HGDIOBJ old = SelectObject(dc, f);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0));
        RECT r{4, 0, 196, 24};
        // Without DT_NOPREFIX the ampersand is not drawn but underlines the C after it. The length
        // -1 means the string ends at its null.
        DrawText(dc, "Tarvex &Console 监控中心 Ag", -1, &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        SelectObject(dc, old);
        DeleteObject(f);
    });
}
