/*
 * Tests text on the GDI layer: font creation, measuring, DrawText layout and the pixels that
 * drawing leaves. A global test environment pins the font configuration before the tests run,
 * since expected widths and face matches depend on it. A typical test makes a canvas, selects a
 * font through a scope object, measures a string, draws it and compares the changed area with the
 * measurement, so most expectations follow from the font's own metrics instead of fixed pixel
 * values. The process code page is shared state, which one test switches and then restores.
 */
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <thread>

#include "gfx_test_util.h"
#include "platform/codepage.h"
#include "platform/gdi_surface.h"
#include "testing/test_paths.h"

using tarvex::gfx::testing::Canvas;

namespace {

class PinnedFonts : public ::testing::Environment {
public:
    // A fatal failure here makes GoogleTest skip the tests themselves, so none of them runs
    // against whatever fonts the machine happens to have.
    void SetUp() override {
        ASSERT_TRUE(tarvex::gfx::UseFontConfigFile(
            tarvex_test::SourcePath("platform/gfx/tests/fonts.conf")));
    }
};
// Registration happens during static initialisation, ahead of RUN_ALL_TESTS. GoogleTest takes
// ownership of the environment and deletes it, so this pointer must not be deleted.
const auto* const kPinned = ::testing::AddGlobalTestEnvironment(new PinnedFonts);

// Keeps a new font selected in a device context for the length of a scope. Declare it after the
// canvas that owns the context: locals are destroyed in reverse order, so the font is deselected
// while the context still exists. A negative height asks for an em size, a positive one for a cell
// height, and escapement is in tenths of a degree.
struct FontScope {
    FontScope(HDC dc, int height, const char* face = "Tahoma", int escapement = 0,
              int weight = FW_NORMAL, BOOL underline = FALSE)
        : dc(dc) {
        font =
            CreateFont(height, 0, escapement, 0, weight, FALSE, underline, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, face);
        old = SelectObject(dc, font);
    }
    ~FontScope() {
        // The old font goes back first because GDI does not expect a font to be deleted while a
        // context still has it selected.
        SelectObject(dc, old);
        DeleteObject(font);
    }
    HDC dc;
    HFONT font;
    HGDIOBJ old;
};

// Measures with whatever font is selected in dc. The length passed is in bytes, so a multibyte
// string is decoded through the current process code page.
SIZE Extent(HDC dc, const char* s) {
    SIZE sz{};
    GetTextExtentPoint32(dc, s, static_cast<int>(std::strlen(s)), &sz);
    return sz;
}

}  // namespace

TEST(TextTest, HeightFollowsPlatformSemantics) {
    Canvas c(4, 4);
    // In each row exactly one of cell and em is set. Height 16 must give tmHeight 16, while height
    // -13 must give tmHeight minus internal leading of 13, which leaves the full cell free to be
    // taller.
    const struct {
        int height;
        int cell;  // expected tmHeight, or 0 to check the em instead
        int em;
    } cases[] = {{-12, 0, 12}, {-13, 0, 13}, {-20, 0, 20}, {16, 16, 0}, {12, 12, 0}, {25, 25, 0}};
    for (const auto& k : cases) {
        FontScope f(c.dc, k.height);
        TEXTMETRIC tm{};
        ASSERT_TRUE(GetTextMetrics(c.dc, &tm));
        if (k.cell) {
            EXPECT_EQ(tm.tmHeight, k.cell) << k.height;
        }
        if (k.em) {
            EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, k.em) << k.height;
        }
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
        EXPECT_GT(tm.tmAveCharWidth, 0);
        // The measured height is that of the font cell, so it does not depend on which letters the
        // string has.
        EXPECT_EQ(Extent(c.dc, "Ag").cy, tm.tmHeight);
    }
    FontScope bold(c.dc, -13, "Tahoma", 0, FW_BOLD);
    TEXTMETRIC tm{};
    GetTextMetrics(c.dc, &tm);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
    char face[LF_FACESIZE];
    EXPECT_GT(GetTextFace(c.dc, sizeof face, face), 0);
    // The face reported is the name that was asked for, even though the next test expects Tahoma
    // to measure the same as DejaVu Sans.
    EXPECT_STREQ(face, "Tahoma");
}

// Uses the width of one string as a fingerprint of the font behind a face name: equal widths stand
// for the same font, a different width for another one.
TEST(TextTest, ProductFacesMapToInstalledFonts) {
    Canvas c(4, 4);
    int dejavu;
    {
        FontScope f(c.dc, -13, "DejaVu Sans");
        dejavu = Extent(c.dc, "Hello, world").cx;
    }
    for (const char* face : {"Tahoma", "MS Shell Dlg", "Arial", "Segoe UI"}) {
        FontScope f(c.dc, -13, face);
        EXPECT_EQ(Extent(c.dc, "Hello, world").cx, dejavu) << face;
    }
    {
        FontScope f(c.dc, -13, "IMPACT");
        EXPECT_NE(Extent(c.dc, "Hello, world").cx, dejavu);
    }
    // Chinese text is drawn from the Chinese face, whatever face was asked for.
    for (const char* face : {"宋体", "Tahoma"}) {
        FontScope f(c.dc, -12, face);
        SIZE sz = Extent(c.dc, "监控");
        // Two full-width characters at an em of 12 should take about 24 pixels, and the bounds
        // allow 4 either way.
        EXPECT_GE(sz.cx, 20) << face;
        EXPECT_LE(sz.cx, 28) << face;
    }
}

// Bold asks for more ink than regular, also where the characters come from the Chinese fallback
// face (which the pinned set has in regular only): Latin and Chinese alike.
TEST(TextTest, BoldTextCarriesMoreInkThanRegularInEveryFace) {
    const auto ink = [](const char* face, int weight, const char* text) {
        Canvas c(200, 40, 0);
        FontScope f(c.dc, -16, face, 0, weight);
        SetTextColor(c.dc, RGB(255, 255, 255));
        SetBkMode(c.dc, TRANSPARENT);
        TextOut(c.dc, 2, 4, text, static_cast<int>(std::strlen(text)));
        long sum = 0;
        // White text on a zeroed canvas makes the low byte, which is blue, a measure of coverage.
        // Summing it counts partly covered edge pixels in proportion.
        for (int i = 0; i < 200 * 40; ++i) sum += c.bits[i] & 0xFF;
        return sum;
    };
    for (const char* face : {"Tahoma", "宋体", "Arial"}) {
        for (const char* text : {"Web console", "控制台监控中心"}) {
            SCOPED_TRACE(std::string(face) + ": " + text);
            const long regular = ink(face, FW_NORMAL, text);
            const long bold = ink(face, FW_BOLD, text);
            EXPECT_GT(regular, 0);
            // Bold must add more than an eighth: a regular sum of 8000 needs a bold sum above
            // 9000. This keeps a tiny rendering difference from passing as bold.
            EXPECT_GT(bold, regular + regular / 8);
        }
    }
}

TEST(TextTest, TextIsDecodedThroughTheProcessCodePage) {
    Canvas c(4, 4);
    FontScope f(c.dc, -12, "宋体");
    SIZE utf8 = Extent(c.dc, "监控中心");
    // The code page belongs to the whole process, so the old one is kept and set again below
    // before the widths are compared. The checks in between are non-fatal, so a failure there
    // still reaches the restore.
    const UINT previous = tarvex::ansi_code_page();
    ASSERT_TRUE(tarvex::set_ansi_code_page(936));
    std::string gbk = tarvex::from_utf8("监控中心");
    EXPECT_EQ(gbk.size(), 8u);
    SIZE fromGbk = Extent(c.dc, gbk.c_str());
    int fit = 0;
    int dx[8];
    SIZE ex{};
    // Half the width of four equal characters fits two of them, and fit counts bytes, hence 4. The
    // dx array has one entry per byte: both bytes of a character share one extent, and entries
    // beyond fit are expected to be filled too, as dx[7] shows.
    EXPECT_TRUE(GetTextExtentExPoint(c.dc, gbk.c_str(), 8, utf8.cx / 2, &fit, dx, &ex));
    tarvex::set_ansi_code_page(previous);
    EXPECT_EQ(fromGbk.cx, utf8.cx);
    EXPECT_EQ(fit, 4);  // two characters of two bytes each
    EXPECT_EQ(dx[7], utf8.cx);
    EXPECT_EQ(dx[0], dx[1]);
}

TEST(TextTest, DrawTextMeasuresLayouts) {
    Canvas c(4, 4);
    FontScope f(c.dc, -13);
    TEXTMETRIC tm{};
    GetTextMetrics(c.dc, &tm);
    const int H = tm.tmHeight;
    const int wHello = Extent(c.dc, "Hello").cx, wWorld = Extent(c.dc, "world").cx,
              wHelloWorld = Extent(c.dc, "Hello world").cx, wAB = Extent(c.dc, "A&B").cx,
              wSave = Extent(c.dc, "Save").cx;
    // Expected sizes are built from measured pieces. A rectangle one pixel narrower than "Hello
    // world" forces a break at the space, and the space then counts towards neither line, so the
    // wider word sets the width. A trailing newline adds an empty line, which gives 3 lines for
    // two words, and an empty string gives height 0.
    const struct {
        const char* text;
        UINT format;
        int width;  // layout width of the rectangle
        int expectRight, expectLines;
    } cases[] = {
        {"Hello world", DT_SINGLELINE, 500, wHelloWorld, 1},
        {"Hello world", DT_WORDBREAK, 500, wHelloWorld, 1},
        {"Hello world", DT_WORDBREAK, wHelloWorld - 1, std::max(wHello, wWorld), 2},
        {"Hello\nworld", 0, 500, std::max(wHello, wWorld), 2},
        {"Hello\r\nworld\n", 0, 500, std::max(wHello, wWorld), 3},
        {"Hello\nworld", DT_SINGLELINE, 500, Extent(c.dc, "Helloworld").cx, 1},
        {"&Save", 0, 500, wSave, 1},
        {"A&&B", 0, 500, wAB, 1},
        {"A&&B", DT_NOPREFIX, 500, Extent(c.dc, "A&&B").cx, 1},
        {"&Save", DT_NOPREFIX, 500, Extent(c.dc, "&Save").cx, 1},
        // A word longer than the line stays whole unless the text is an edit control's.
        {"Helloworld", DT_WORDBREAK, wHello, Extent(c.dc, "Helloworld").cx, 1},
        {"", 0, 500, 0, 0},
    };
    for (const auto& k : cases) {
        // The rectangle starts with no height and away from the origin, so the checks can tell
        // that DT_CALCRECT moves only the right and bottom edges.
        RECT r{10, 20, 10 + k.width, 20};
        int h = DrawText(c.dc, k.text, -1, &r, k.format | DT_CALCRECT);
        EXPECT_EQ(h, k.expectLines * H) << k.text << " " << k.format;
        EXPECT_EQ(r.right - r.left, k.expectRight) << k.text << " " << k.format;
        EXPECT_EQ(r.bottom - r.top, k.expectLines * H) << k.text << " " << k.format;
        EXPECT_EQ(r.left, 10);
        EXPECT_EQ(r.top, 20);
    }
    // An edit control breaks an overlong word between characters.
    RECT r{0, 0, wHello, 0};
    int h = DrawText(c.dc, "Helloworld", -1, &r, DT_WORDBREAK | DT_EDITCONTROL | DT_CALCRECT);
    // The number of lines depends on where the glyph widths allow a break, so only a whole number
    // of lines, two or more, is required.
    EXPECT_EQ(h % H, 0);
    EXPECT_GE(h, 2 * H);
    EXPECT_LE(r.right, wHello);
    EXPECT_EQ(r.bottom, h);
    // Tabs expand to stops of eight average character widths.
    RECT t{0, 0, 500, 0};
    DrawText(c.dc, "a\tb", -1, &t, DT_EXPANDTABS | DT_CALCRECT);
    // The "a" is narrower than one tab stop, so "b" starts exactly at the first stop.
    EXPECT_EQ(t.right, 8 * tm.tmAveCharWidth + Extent(c.dc, "b").cx);
}

TEST(TextTest, DrawTextPlacesSingleLinesAndMnemonics) {
    Canvas c(200, 40, 0);
    FontScope f(c.dc, -13);
    SetTextColor(c.dc, RGB(255, 255, 255));
    SetBkMode(c.dc, TRANSPARENT);
    TEXTMETRIC tm{};
    GetTextMetrics(c.dc, &tm);
    RECT r{0, 0, 200, 40};
    int ret = DrawText(c.dc, "Mid", -1, &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    int top = (40 - tm.tmHeight) / 2;
    // The return value is the distance from the top of the rectangle to the bottom of the text,
    // not the text height. With a height of 16 the top is 12 and the result 28.
    EXPECT_EQ(ret, top + tm.tmHeight);
    RECT ink = c.Changed(0);
    EXPECT_GE(ink.top, top);
    EXPECT_LE(ink.bottom, top + tm.tmHeight);
    int w = Extent(c.dc, "Mid").cx;
    // The extra pixel on both sides allows for ink that reaches slightly past the measured
    // advance.
    EXPECT_GE(ink.left, (200 - w) / 2 - 1);
    EXPECT_LE(ink.right, (200 - w) / 2 + w + 1);
    // A mnemonic underline sits under its character only.
    Canvas m(100, 30, 0);
    FontScope fm(m.dc, -13);
    SetTextColor(m.dc, RGB(255, 255, 255));
    SetBkMode(m.dc, TRANSPARENT);
    RECT mr{0, 0, 100, 30};
    DrawText(m.dc, "&__", -1, &mr, DT_SINGLELINE);
    Canvas plain(100, 30, 0);
    FontScope fp(plain.dc, -13);
    SetTextColor(plain.dc, RGB(255, 255, 255));
    SetBkMode(plain.dc, TRANSPARENT);
    DrawText(plain.dc, "__", -1, &mr, DT_SINGLELINE);
    DrawText(plain.dc, "&__", -1, &mr, DT_SINGLELINE | DT_HIDEPREFIX);
    int extra = 0;
    for (int i = 0; i < 100 * 30; ++i) extra += m.bits[i] != plain.bits[i];
    EXPECT_GT(extra, 0);  // the underline under the first '_' (a row below the glyph)
}

TEST(TextTest, EndEllipsisKeepsTheLineInsideItsRectangle) {
    Canvas c(300, 20, 0);
    FontScope f(c.dc, -13);
    SetTextColor(c.dc, RGB(255, 255, 255));
    SetBkMode(c.dc, TRANSPARENT);
    const char* text = "A rather long device name that cannot fit";
    RECT r{0, 0, 80, 20};
    // DT_CALCRECT overwrites the rectangle it is given, so it gets a copy and r keeps its width of
    // 80 for the drawing below.
    RECT calc = r;
    DrawText(c.dc, text, -1, &calc, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
    EXPECT_LE(calc.right, 80);
    // Cutting must not drop more than needed: the room left over has to stay within about the
    // width of one "W", a wide letter.
    EXPECT_GT(calc.right, 80 - Extent(c.dc, "W").cx - 1);
    // DT_NOCLIP matters here. With clipping on, ink would stop at 80 even if the text had not been
    // shortened.
    DrawText(c.dc, text, -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP);
    EXPECT_LE(c.Changed(0).right, 80);
    RECT p{0, 0, 120, 20};
    DrawText(c.dc, "C:\\Program Files\\Tarvex\\bin\\config.ini", -1, &p,
             DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_CALCRECT);
    EXPECT_LE(p.right, 120);
    // The lower bound shows that the file name survives whole, with the ellipsis taking the place
    // of folders before it.
    EXPECT_GE(p.right, Extent(c.dc, "...\\config.ini").cx);
}

// Draws the same text on a black canvas and on random pixels. Where the black canvas stays 0 the
// text has no coverage, so the random pixel there must be unchanged in all 32 bits, including the
// top byte. The fixed seed makes a failure repeatable.
TEST(TextTest, DrawingTextLeavesEveryOtherPixelBitExact) {
    const int W = 160, H = 40;
    Canvas mask(W, H, 0);
    Canvas noisy(W, H, 0);
    std::mt19937 rng(7);
    for (int i = 0; i < W * H; ++i) noisy.bits[i] = rng();
    std::vector<std::uint32_t> before(noisy.bits, noisy.bits + W * H);
    for (Canvas* c : {&mask, &noisy}) {
        FontScope f(c->dc, -15, "Tahoma", 0, FW_NORMAL, TRUE);
        SetTextColor(c->dc, RGB(255, 255, 255));
        SetBkMode(c->dc, TRANSPARENT);
        TextOut(c->dc, 4, 4, "Quick fox & 监控", static_cast<int>(std::strlen("Quick fox & 监控")));
        RECT r{4, 20, 150, 40};
        DrawText(c->dc, "Second &line", -1, &r, DT_LEFT);
    }
    int inked = 0;
    for (int i = 0; i < W * H; ++i) {
        if (mask.bits[i] == 0) {
            EXPECT_EQ(noisy.bits[i], before[i]) << i % W << "," << i / W;
        } else {
            ++inked;
        }
    }
    // Without this the test would also pass if nothing were drawn.
    EXPECT_GT(inked, 100);
}

TEST(TextTest, OpaqueTextFillsExactlyItsCell) {
    Canvas c(100, 30, 0xFF000000);
    FontScope f(c.dc, -13);
    SetBkMode(c.dc, OPAQUE);
    SetBkColor(c.dc, RGB(0, 0, 255));
    SetTextColor(c.dc, RGB(255, 255, 255));
    TextOut(c.dc, 10, 5, "Cell", 4);
    SIZE sz = Extent(c.dc, "Cell");
    EXPECT_EQ(c.Changed(0xFF000000), (RECT{10, 5, 10 + sz.cx, 5 + sz.cy}));
    // The corner of the cell holds background only. Its top byte changes from 0xFF to 0, so
    // background fill writes the whole word.
    EXPECT_EQ(c.At(10, 5), 0x000000FFu);
    // ETO_CLIPPED keeps text inside its rectangle.
    Canvas d(100, 30, 0);
    FontScope g(d.dc, -13);
    SetBkMode(d.dc, TRANSPARENT);
    SetTextColor(d.dc, RGB(255, 255, 255));
    RECT clip{0, 0, 15, 30};
    ExtTextOut(d.dc, 5, 5, ETO_CLIPPED, &clip, "Clipped", 7, nullptr);
    EXPECT_LE(d.Changed(0).right, 15);
    EXPECT_GT(d.Count(0), 0);
}

TEST(TextTest, RotatedTextTurnsAboutItsReferencePoint) {
    for (int esc = 0; esc < 3600; esc += 450) {
        Canvas c(200, 200, 0);
        FontScope f(c.dc, -16, "Tahoma", esc);
        SetTextColor(c.dc, RGB(255, 255, 255));
        SetBkMode(c.dc, TRANSPARENT);
        SIZE sz = Extent(c.dc, "Rotated");
        TextOut(c.dc, 100, 100, "Rotated", 7);
        RECT ink = c.Changed(0);
        ASSERT_LT(ink.left, ink.right) << esc;
        // Escapement turns counterclockwise while y grows downwards, hence the minus in dy. The
        // vector (dx, dy) runs along the text and (nx, ny) from its top to its bottom. At 900 they
        // are (0, -1) and (1, 0), so the expected centre lies half the height right of the
        // reference point and half the length above it.
        double a = esc / 10.0 * 3.14159265358979 / 180.0;
        double dx = std::cos(a), dy = -std::sin(a), nx = std::sin(a), ny = std::cos(a);
        double cx = 100 + dx * sz.cx / 2 + nx * sz.cy / 2,
               cy = 100 + dy * sz.cx / 2 + ny * sz.cy / 2;
        double inkX = (ink.left + ink.right) / 2.0, inkY = (ink.top + ink.bottom) / 2.0;
        // The tolerance is wide because the ink rarely fills the cell evenly, so its centre
        // differs from that of the cell.
        EXPECT_NEAR(inkX, cx, sz.cy * 0.6 + 2) << esc;
        EXPECT_NEAR(inkY, cy, sz.cy * 0.6 + 2) << esc;
        // The ink spans the text's length along its direction.
        double span = std::abs(dx) * (ink.right - ink.left) + std::abs(dy) * (ink.bottom - ink.top);
        // At 45 degrees a thin line of length L has a box of about 0.7 L by 0.7 L, and weighting
        // both sides by 0.7 gives L again, so one threshold serves all eight angles.
        EXPECT_GT(span, sz.cx * 0.7) << esc;
    }
}

TEST(TextTest, TextAlignmentMovesTheReferencePoint) {
    const struct {
        UINT align;
        int dxFactor2;  // ink box left = x - width * dxFactor2 / 2 (roughly)
        int vertical;   // 0 top, 1 baseline, 2 bottom
    } cases[] = {{TA_LEFT | TA_TOP, 0, 0},
                 {TA_CENTER | TA_TOP, 1, 0},
                 {TA_RIGHT | TA_TOP, 2, 0},
                 {TA_LEFT | TA_BASELINE, 0, 1},
                 {TA_LEFT | TA_BOTTOM, 0, 2}};
    for (const auto& k : cases) {
        Canvas c(200, 80, 0);
        FontScope f(c.dc, -16);
        SetTextColor(c.dc, RGB(255, 255, 255));
        // An opaque background makes the changed area the whole cell, which can be compared
        // exactly; ink alone would give a looser box.
        SetBkMode(c.dc, OPAQUE);
        SetBkColor(c.dc, RGB(0, 0, 255));
        TEXTMETRIC tm{};
        GetTextMetrics(c.dc, &tm);
        SIZE sz = Extent(c.dc, "Align");
        // SetTextAlign returns the previous setting, so 0 confirms that a new canvas starts at
        // left and top.
        EXPECT_EQ(SetTextAlign(c.dc, k.align), 0u);
        TextOut(c.dc, 100, 40, "Align", 5);
        RECT cell = c.Changed(0);
        // The reference y of 40 is the top, baseline or bottom of the cell, so the top lies 0,
        // tmAscent or tmHeight above it.
        int top = k.vertical == 0 ? 40 : k.vertical == 1 ? 40 - tm.tmAscent : 40 - tm.tmHeight;
        EXPECT_EQ(cell, (RECT{100 - sz.cx * k.dxFactor2 / 2, top,
                              100 - sz.cx * k.dxFactor2 / 2 + sz.cx, top + sz.cy}))
            << k.align;
    }
    // With TA_UPDATECP text starts at the current position and moves it.
    Canvas c(200, 30, 0);
    FontScope f(c.dc, -13);
    SetTextAlign(c.dc, TA_UPDATECP);
    MoveToEx(c.dc, 10, 5, nullptr);
    // The coordinates 0, 0 are ignored in this mode; the text starts at 10, 5.
    TextOut(c.dc, 0, 0, "ab", 2);
    POINT p;
    GetCurrentPositionEx(c.dc, &p);
    EXPECT_EQ(p.x, 10 + Extent(c.dc, "ab").cx);
    EXPECT_EQ(c.Changed(0).left, 10);
}

TEST(TextTest, WidthScalesCharactersAcross) {
    Canvas c(4, 4);
    int natural;
    TEXTMETRIC tm{};
    {
        FontScope f(c.dc, -13);
        natural = Extent(c.dc, "Wide characters").cx;
        GetTextMetrics(c.dc, &tm);
    }
    HFONT wide = CreateFont(-13, tm.tmAveCharWidth * 2, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                            DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
    HGDIOBJ old = SelectObject(c.dc, wide);
    int doubled = Extent(c.dc, "Wide characters").cx;
    TEXTMETRIC wtm{};
    GetTextMetrics(c.dc, &wtm);
    SelectObject(c.dc, old);
    DeleteObject(wide);
    // The width asked for is twice the rounded average, so the scale is close to two.
    EXPECT_NEAR(doubled, 2 * natural, natural / 4);
    EXPECT_EQ(wtm.tmAveCharWidth, tm.tmAveCharWidth * 2);
    EXPECT_EQ(wtm.tmHeight, tm.tmHeight);
}

TEST(TextTest, DrawTextAlignsLinesInTheirRectangle) {
    const struct {
        UINT format;
        bool right, centre, bottom, middle;
    } cases[] = {
        {DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, true, false, true, false},
        {DT_SINGLELINE | DT_CENTER | DT_VCENTER, false, true, false, true},
        {DT_SINGLELINE | DT_LEFT | DT_TOP, false, false, false, false},
        {DT_RIGHT | DT_VCENTER, true, false, false,
         false},  // several lines ignore vertical centring
    };
    for (const auto& k : cases) {
        Canvas c(200, 60, 0);
        FontScope f(c.dc, -13);
        SetTextColor(c.dc, RGB(255, 255, 255));
        SetBkMode(c.dc, OPAQUE);
        SetBkColor(c.dc, RGB(0, 0, 255));
        TEXTMETRIC tm{};
        GetTextMetrics(c.dc, &tm);
        int w = Extent(c.dc, "Cell").cx;
        RECT r{10, 5, 190, 55};
        int h = DrawText(c.dc, "Cell", -1, &r, k.format);
        RECT cell = c.Changed(0);
        // In a rectangle 180 by 50 from (10, 5), a cell 25 by 16 starts at x 165 when
        // right-aligned and 87 when centred, and at y 39 at the bottom and 22 in the middle.
        int left = k.right ? 190 - w : k.centre ? 10 + (180 - w) / 2 : 10;
        int top = k.bottom ? 55 - tm.tmHeight : k.middle ? 5 + (50 - tm.tmHeight) / 2 : 5;
        EXPECT_EQ(cell, (RECT{left, top, left + w, top + tm.tmHeight})) << k.format;
        EXPECT_EQ(h, top - 5 + tm.tmHeight) << k.format;
    }
}

// Two threads draw on their own canvases with one shared font handle, and both must end with the
// pixels of a run made alone beforehand.
TEST(TextTest, TwoThreadsDrawWithOneFont) {
    HFONT shared = CreateFont(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                              0, 0, "Segoe UI");
    auto paint = [shared](std::vector<std::uint32_t>* out, int rounds) {
        Canvas c(160, 20, 0);
        HGDIOBJ old = SelectObject(c.dc, shared);
        SetTextColor(c.dc, RGB(255, 255, 255));
        SetBkMode(c.dc, TRANSPARENT);
        for (int i = 0; i < rounds; ++i) {
            RECT r{0, 0, 160, 20};
            // Clearing in each round leaves only the last text in the buffer, so the result does
            // not depend on earlier rounds.
            FillRect(c.dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            char text[32];
            std::snprintf(text, sizeof text, "Row %d ÄÖ 监控", i % 10);
            DrawText(c.dc, text, -1, &r, DT_SINGLELINE | DT_VCENTER);
        }
        SelectObject(c.dc, old);
        out->assign(c.bits, c.bits + 160 * 20);
    };
    std::vector<std::uint32_t> alone, a, b;
    paint(&alone, 100);  // last text drawn: "Row 9"
    std::thread t1(paint, &a, 100), t2(paint, &b, 100);
    t1.join();
    t2.join();
    EXPECT_EQ(a, alone);
    EXPECT_EQ(b, alone);
    // The font may go only now: both threads have finished and have selected their old fonts back.
    DeleteObject(shared);
}
