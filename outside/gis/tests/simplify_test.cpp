// Douglas-Peucker on closed rings: points near the kept line go, points beyond stay, the ring
// stays closed, rings smaller than the tolerance vanish.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "simplify.h"

namespace {

using gis::MapPoint;

TEST(GisSimplifyRingTest, DropsPointsWithinTheToleranceAndKeepsTheRingClosed) {
    struct Case {
        const char* name;
        std::vector<MapPoint> ring;
        double tolerance;
        std::size_t want;  // points kept, the closing one included
    };
    // A square with a bump of 0.003 on its bottom edge and one of 0.02 on its top edge.
    const std::vector<MapPoint> bumpy = {{0, 0},      {0.5, 0.003}, {1, 0}, {1, 1},
                                         {0.5, 1.02}, {0, 1},       {0, 0}};
    const Case cases[] = {
        {"both bumps kept at zero tolerance", bumpy, 0, 7},
        {"the small bump goes", bumpy, 0.005, 6},
        {"both bumps go", bumpy, 0.05, 5},
        {"a ring smaller than the tolerance vanishes",
         {{0, 0}, {0.001, 0}, {0.001, 0.001}, {0, 0}},
         0.005,
         0},
        {"fewer than four points", {{0, 0}, {1, 0}, {0, 0}}, 0, 0},
        {"an open ring is closed", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0.005, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto out = gis_basemap::SimplifyRing(c.ring, c.tolerance);
        ASSERT_EQ(out.size(), c.want);
        if (out.empty()) continue;
        EXPECT_EQ(out.front().x, out.back().x);
        EXPECT_EQ(out.front().y, out.back().y);
        // Every point kept is one of the ring's own.
        for (const MapPoint& p : out) {
            bool own = false;
            for (const MapPoint& q : c.ring) own = own || (p.x == q.x && p.y == q.y);
            EXPECT_TRUE(own);
        }
    }
}

TEST(GisSimplifyRingTest, ALongWigglyRingStaysWithinTheToleranceOfTheOriginal) {
    // A circle of 20000 points with a ripple of 0.001: at 0.005 few points are left, and every
    // original point is within the tolerance of the simplified outline.
    std::vector<MapPoint> ring;
    for (int i = 0; i < 20000; ++i) {
        const double a = 2 * M_PI * i / 20000, r = 1 + 0.001 * std::sin(a * 500);
        ring.push_back({r * std::cos(a), r * std::sin(a)});
    }
    ring.push_back(ring.front());
    const auto out = gis_basemap::SimplifyRing(ring, 0.005);
    ASSERT_GE(out.size(), 4u);
    EXPECT_LT(out.size(), 200u);
    for (const MapPoint& p : ring) {
        double best = 1e9;
        for (std::size_t k = 1; k < out.size(); ++k) {
            const double dx = out[k].x - out[k - 1].x, dy = out[k].y - out[k - 1].y;
            double t =
                ((p.x - out[k - 1].x) * dx + (p.y - out[k - 1].y) * dy) / (dx * dx + dy * dy);
            t = std::clamp(t, 0.0, 1.0);
            best = std::min(best,
                            std::hypot(p.x - out[k - 1].x - t * dx, p.y - out[k - 1].y - t * dy));
        }
        ASSERT_LE(best, 0.005 + 1e-12);
    }
}

}  // namespace
