// One-pixel lines against the rule they keep, computed here apart from the drawing: pixel i of a
// line from (x0, y0) lies i steps along its longer axis and (2 i minor + major) / (2 major)
// steps along the other, the end point left out, only what the clip and the surface hold drawn.
// Lines of every direction and slope, long ones crossing the clip, a clip of one rectangle and
// one of two, copied and xor-ed, runs of pixels cut by the clip, and a polyline of a chart's
// thousands of short segments.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "gfx_test_util.h"

namespace line_pixels_test {

using tarvex::gfx::testing::Canvas;

constexpr std::uint32_t kBack = 0x00203040;
constexpr COLORREF kInk = RGB(0x10, 0xA0, 0xF0);
constexpr std::uint32_t kInkPixel = 0x0010A0F0;

struct Segment {
    int x0, y0, x1, y1;
};

// The pixels the rule gives a segment, the end point left out.
std::vector<POINT> RulePixels(const Segment& s) {
    std::vector<POINT> out;
    const long long dx = std::llabs(static_cast<long long>(s.x1) - s.x0),
                    dy = std::llabs(static_cast<long long>(s.y1) - s.y0);
    const int sx = s.x0 < s.x1 ? 1 : -1, sy = s.y0 < s.y1 ? 1 : -1;
    const bool xMajor = dx >= dy;
    const long long major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
    for (long long i = 0; i < major; ++i) {
        const long long off = (2 * i * minor + major) / (2 * major);
        out.push_back({static_cast<LONG>(xMajor ? s.x0 + sx * i : s.x0 + sx * off),
                       static_cast<LONG>(xMajor ? s.y0 + sy * off : s.y0 + sy * i)});
    }
    return out;
}

bool Inside(const std::vector<RECT>& clip, int x, int y) {
    if (clip.empty()) return true;
    for (const RECT& r : clip)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    return false;
}

struct Case {
    std::string name;
    std::vector<Segment> segments;  // drawn as one polyline when they join, else one by one
    std::vector<RECT> clip;         // empty: no clip
    int rop = R2_COPYPEN;
};

std::vector<Case> Cases() {
    std::vector<Case> cases = {
        {"eight directions",
         {{50, 50, 90, 50},
          {50, 50, 10, 50},
          {50, 50, 50, 90},
          {50, 50, 50, 10},
          {50, 50, 90, 90},
          {50, 50, 10, 10},
          {50, 50, 90, 10},
          {50, 50, 10, 90}},
         {}},
        {"shallow and steep slopes",
         {{3, 7, 97, 18},
          {95, 80, 4, 61},
          {12, 2, 27, 96},
          {80, 97, 71, 3},
          {5, 40, 96, 41},
          {40, 5, 41, 96}},
         {}},
        {"beyond the surface",
         {{-300, -120, 400, 260}, {-50, 90, 150, 70}, {60, -500, 45, 900}},
         {}},
        {"one clip rectangle",
         {{0, 0, 99, 99}, {99, 0, 0, 99}, {-20, 50, 130, 55}, {50, -20, 45, 130}},
         {{20, 30, 70, 60}}},
        {"two clip rectangles",
         {{0, 0, 99, 99}, {99, 0, 0, 99}, {-20, 50, 130, 55}},
         {{10, 10, 40, 40}, {50, 45, 90, 95}}},
        {"xor", {{0, 10, 99, 33}, {7, 0, 30, 99}}, {{5, 5, 95, 95}}, R2_XORPEN},
        {"a point", {{30, 30, 30, 30}}, {}},
        // Runs of pixels that keep one offset across the line, written as one stretch: cut by
        // the clip's sides and the surface's inside a run, in both directions of each axis.
        {"upright and level runs cut by the clip",
         {{40, -30, 40, 140},
          {60, 130, 60, -10},
          {-25, 45, 125, 45},
          {120, 55, -8, 55},
          {15, 31, 15, 59},
          {19, 60, 71, 60}},
         {{20, 30, 70, 60}}},
        {"long runs of shallow and steep lines",
         {{-40, 20, 140, 23},
          {130, 77, -30, 74},
          {33, -50, 36, 150},
          {66, 140, 63, -40},
          {0, 0, 99, 1},
          {99, 98, 0, 99},
          {2, 0, 1, 99}},
         {{10, 10, 90, 90}}},
        {"runs at the surface's edges", {{0, 0, 99, 0}, {99, 0, 99, 99}, {99, 99, 0, 98}}, {}},
    };
    // A chart's outline: thousands of short segments up and down across 100 columns.
    Case chart{"a chart's outline", {}, {{2, 2, 98, 98}}};
    int y = 50;
    std::uint64_t state = 42;
    for (int i = 0; i < 3000; ++i) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        const int next = 1 + static_cast<int>((state >> 33) % 99);
        chart.segments.push_back({i / 30, y, (i + 1) / 30, next});
        y = next;
    }
    cases.push_back(chart);
    return cases;
}

TEST(LinePixelsTest, OnePixelLinesDrawTheirRuleWithinTheClip) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        Canvas canvas(100, 100, kBack);
        if (!c.clip.empty()) {
            HRGN region = CreateRectRgn(0, 0, 0, 0);
            for (const RECT& r : c.clip) {
                HRGN part = CreateRectRgnIndirect(&r);
                CombineRgn(region, region, part, RGN_OR);
                DeleteObject(part);
            }
            SelectClipRgn(canvas.dc, region);
            DeleteObject(region);
        }
        SetROP2(canvas.dc, c.rop);
        HPEN pen = CreatePen(PS_SOLID, 1, kInk);
        HGDIOBJ old = SelectObject(canvas.dc, pen);
        std::vector<std::uint32_t> expected(100 * 100, kBack);
        bool joined = c.segments.size() > 1;
        for (std::size_t i = 1; i < c.segments.size(); ++i)
            joined = joined && c.segments[i].x0 == c.segments[i - 1].x1 &&
                     c.segments[i].y0 == c.segments[i - 1].y1;
        if (joined) {
            std::vector<POINT> points{{c.segments[0].x0, c.segments[0].y0}};
            for (const Segment& s : c.segments) points.push_back({s.x1, s.y1});
            Polyline(canvas.dc, points.data(), static_cast<int>(points.size()));
        } else {
            for (const Segment& s : c.segments) {
                MoveToEx(canvas.dc, s.x0, s.y0, nullptr);
                LineTo(canvas.dc, s.x1, s.y1);
            }
        }
        for (const Segment& s : c.segments)
            for (const POINT& p : RulePixels(s)) {
                if (p.x < 0 || p.y < 0 || p.x >= 100 || p.y >= 100 || !Inside(c.clip, p.x, p.y))
                    continue;
                std::uint32_t& e = expected[static_cast<std::size_t>(p.y * 100 + p.x)];
                e = c.rop == R2_XORPEN ? e ^ kInkPixel : kInkPixel;
            }
        int wrong = 0;
        for (int py = 0; py < 100; ++py)
            for (int px = 0; px < 100; ++px)
                if (canvas.At(px, py) != expected[static_cast<std::size_t>(py * 100 + px)] &&
                    wrong++ < 5)
                    ADD_FAILURE() << "pixel " << px << "," << py << ": " << std::hex
                                  << canvas.At(px, py) << " instead of "
                                  << expected[static_cast<std::size_t>(py * 100 + px)];
        EXPECT_EQ(wrong, 0);
        SelectObject(canvas.dc, old);
        DeleteObject(pen);
    }
}

}  // namespace line_pixels_test
