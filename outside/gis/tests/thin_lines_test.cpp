// Thin lines drawn straight into pixels against cairo stroking the same band (butt ends) on the
// same pixels: the same ink in all, and close to it pixel by pixel.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "thin_lines.h"

namespace {

constexpr int kSide = 64;

// Ink (0..1) of every pixel of a white picture with a black line drawn on it.
std::vector<double> Ink(const std::vector<std::uint32_t>& pixels) {
    std::vector<double> ink;
    for (std::uint32_t p : pixels) ink.push_back(1 - (p & 0xFF) / 255.0);
    return ink;
}

std::vector<double> Ours(double x0, double y0, double x1, double y1, double width) {
    std::vector<std::uint32_t> pixels(kSide * kSide, 0xFFFFFFFFu);
    gis::BlendThinLine(gis::RenderTarget{pixels.data(), kSide, kSide, kSide * 4}, x0, y0, x1, y1,
                       width, 0x000000);
    return Ink(pixels);
}

std::vector<double> Cairos(double x0, double y0, double x1, double y1, double width) {
    std::vector<std::uint32_t> pixels(kSide * kSide, 0xFFFFFFFFu);
    cairo_surface_t* s =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                            CAIRO_FORMAT_ARGB32, kSide, kSide, kSide * 4);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    cairo_surface_destroy(s);
    return Ink(pixels);
}

TEST(GisThinLinesTest, BandsCarryTheInkCairoGivesThemPixelByPixel) {
    struct Case {
        const char* name;
        double x0, y0, x1, y1, width;
    };
    const Case cases[] = {
        {"level", 5, 20.5, 55, 20.5, 2},
        {"level between rows", 5, 20, 55, 20, 2},
        {"upright, backwards", 30.3, 60, 30.3, 4, 2},
        {"diagonal", 4, 4, 58, 58, 2},
        {"shallow", 2, 10.2, 61, 31.7, 0.8},
        {"steep", 40.6, 2, 25.1, 61, 1.4},
        {"wide", 8, 50, 56, 12, 4},
        {"fractional ends", 10.25, 30.6, 40.75, 35.1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> ours = Ours(c.x0, c.y0, c.x1, c.y1, c.width);
        const std::vector<double> theirs = Cairos(c.x0, c.y0, c.x1, c.y1, c.width);
        double inkOurs = 0, inkTheirs = 0, worst = 0, spread = 0;
        for (std::size_t i = 0; i < ours.size(); ++i) {
            inkOurs += ours[i];
            inkTheirs += theirs[i];
            worst = std::max(worst, std::abs(ours[i] - theirs[i]));
            spread += std::abs(ours[i] - theirs[i]);
        }
        const double area = c.width * std::hypot(c.x1 - c.x0, c.y1 - c.y0);
        EXPECT_NEAR(inkOurs, area, area * 0.03);
        EXPECT_NEAR(inkOurs, inkTheirs, inkTheirs * 0.03);
        EXPECT_LT(worst, 0.4);
        EXPECT_LT(spread, area * 0.2);  // most of the ink where cairo puts it
    }
}

TEST(GisThinLinesTest, BandsAreCutAtTheEdgesAndBadOnesDrawNothing) {
    // Far beyond the picture on both sides: only the part inside is drawn, in bounded time.
    const std::vector<double> cut = Ours(-4e6, 32, 4e6, 32, 2);
    double ink = 0;
    for (double v : cut) ink += v;
    EXPECT_NEAR(ink, 2.0 * kSide, 1);
    // Wholly above, below, left or right of the picture: nothing drawn, nothing touched beyond.
    for (const auto& outside :
         {Ours(-50, -30, 120, -20, 2), Ours(-50, 90, 120, 100, 2), Ours(-30, -50, -20, 120, 2),
          Ours(90, -50, 100, 120, 2), Ours(-4e6, -4e6 + 3, 4e6, -4e6, 4)}) {
        double sum = 0;
        for (double v : outside) sum += v;
        EXPECT_EQ(sum, 0);
    }
    for (const auto& bad : {Ours(NAN, 1, 10, 10, 2), Ours(1, 1, 10, 10, 0), Ours(1, 1, 10, 10, 9),
                            Ours(5, 5, 5, 5, 2), Ours(1, 1, INFINITY, 10, 2)}) {
        double sum = 0;
        for (double v : bad) sum += v;
        EXPECT_EQ(sum, 0);
    }
}

}  // namespace
