// The element container: searches by distance and by extent against a plain scan of every
// element, the order of results and of drawing, removal and moved geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>

#include "gis/element_container.h"
#include "gis_test_maps.h"

namespace {

using gis_test::Line;
using gis_test::Marker;

// Keeps the order of the list, so comparing the result with a vector checks the order as well as
// the members.
std::vector<std::string> Names(const gis::ElementList& list) {
    std::vector<std::string> names;
    for (const auto& e : list) names.push_back(e->Name());
    return names;
}

// 0.01 degree a pixel: an 18-pixel marker covers 0.18 degrees.
const gis::Viewport kView(gis::Extent{100, 20, 110, 30}, 1000, 1000);

TEST(GisElementContainerTest, AMarkerComesBeforeALineAtTheSamePointAndTopmostFirst) {
    gis::ElementContainer c;
    ASSERT_TRUE(c.AddElement(Line("L1", {{100, 25}, {110, 25}}), 1000));
    ASSERT_TRUE(c.AddElement(Marker("M1", 105, 25), 10));
    ASSERT_TRUE(c.AddElement(Line("L2", {{105, 20}, {105, 30}}), 1000));
    ASSERT_TRUE(c.AddElement(Marker("M2", 105.05, 25), 10));
    struct Case {
        gis::MapPoint at;
        double distance;
        std::vector<std::string> want;
    };
    // M1 covers longitudes 104.91 to 105.09 and M2 104.96 to 105.14, so the first point lies in
    // both pictures and on both lines, and within each kind the later addition comes first. The
    // point at latitude 25.015 is 0.015 from L1: a distance of 0.02 reaches it and 0.01 does not.
    // A negative or NaN distance finds nothing.
    const Case cases[] = {
        {{105, 25}, 0.02, {"M2", "M1", "L2", "L1"}},
        // Inside M1's picture (half width 0.09) but outside M2's; on L1 only.
        {{104.92, 25}, 0.001, {"M1", "L1"}},
        {{107, 25.015}, 0.02, {"L1"}},
        {{107, 25.015}, 0.01, {}},
        {{108, 28}, 0.5, {}},
        {{105, 25}, -1, {}},
        {{105, 25}, std::nan(""), {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.at.x << "," << k.at.y << " d " << k.distance);
        EXPECT_EQ(Names(c.SearchWithinDistance(k.at, k.distance, kView)), k.want);
    }
}

TEST(GisElementContainerTest, DrawingGoesLinesThenMarkersByRankThenAddition) {
    gis::ElementContainer c;
    c.AddElement(Marker("M-late-low", 101, 21), 5);
    // Rank 2000 does not lift this line above even the marker of rank 5: rank sorts only within a
    // kind.
    c.AddElement(Line("L-high", {{100, 20}, {101, 21}}), 2000);
    c.AddElement(Marker("M-first", 102, 22), 10);
    c.AddElement(Line("L-low", {{100, 21}, {101, 22}}), 1000);
    c.AddElement(Marker("M-second", 103, 23), 10);
    std::vector<std::string> drawn;
    // Drawing visits the bottom element first, so the search result further down is exactly this
    // order reversed.
    c.ForEachToDraw(kView.GetExtent(), kView,
                    [&](const gis::Element& e) { drawn.push_back(e.Name()); });
    const std::vector<std::string> want = {"L-low", "L-high", "M-late-low", "M-first", "M-second"};
    EXPECT_EQ(drawn, want);
    // Markers before lines, each kind topmost first.
    EXPECT_EQ(Names(c.SearchInExtent(kView.GetExtent(), kView)),
              (std::vector<std::string>{"M-second", "M-first", "M-late-low", "L-high", "L-low"}));
}

TEST(GisElementContainerTest, RemovalAndMovedGeometryKeepTheIndexRight) {
    gis::ElementContainer c;
    auto marker = Marker("7", 101, 21);
    auto line = Line("8", {{101, 21}, {109, 29}});
    ASSERT_TRUE(c.AddElement(marker, 10));
    ASSERT_TRUE(c.AddElement(line, 1000));
    EXPECT_FALSE(c.AddElement(marker, 10));  // already in
    EXPECT_FALSE(c.AddElement(nullptr, 10));
    // The line starts at the marker's own point, so both are found until the marker moves.
    EXPECT_EQ(Names(c.SearchWithinDistance({101, 21}, 0.01, kView)),
              (std::vector<std::string>{"7", "8"}));

    // Moved far after adding: found at the new place only.
    ASSERT_TRUE(marker->SetGeometry({-70, -33}));
    // A refused position must leave the last good one in force; the search at (-70, -33) below
    // relies on that.
    EXPECT_FALSE(marker->SetGeometry({std::nan(""), 0}));
    EXPECT_EQ(Names(c.SearchWithinDistance({101, 21}, 0.01, kView)),
              (std::vector<std::string>{"8"}));
    EXPECT_EQ(Names(c.SearchWithinDistance({-70, -33}, 0.01, kView)),
              (std::vector<std::string>{"7"}));

    EXPECT_TRUE(c.RemoveElement(line));
    EXPECT_FALSE(c.RemoveElement(line));
    // The marker left in the container is far outside this view, so an empty result goes together
    // with a count of 1.
    EXPECT_TRUE(c.SearchInExtent(kView.GetExtent(), kView).empty());
    EXPECT_EQ(c.Count(), 1u);
    // A removed element may join another container.
    gis::ElementContainer other;
    EXPECT_TRUE(other.AddElement(line, 1000));
}

TEST(GisElementContainerTest, IndexedSearchesFindWhatAScanOfEveryElementFinds) {
    // A fixed seed makes the engine give the same sequence on each run, so a failure can be
    // repeated.
    std::mt19937 random(72);
    std::uniform_real_distribution<double> lon(70, 140), lat(10, 55), len(0, 1), big(0, 1);
    gis::ElementContainer c;
    std::vector<std::shared_ptr<gis::Element>> all;
    for (int i = 0; i < 3000; ++i) {
        std::shared_ptr<gis::Element> e;
        const std::string name = std::to_string(i);
        if (i % 2 == 0) {
            e = Marker(name, lon(random), lat(random));
        } else {
            // Mostly short links, some across the country, a few off the globe's usual range.
            const double x = lon(random), y = lat(random);
            // Odd multiples of 7 get a reach of up to 60 degrees, so the index also has to find
            // lines that span many times the size of a short link.
            const double reach = i % 7 == 0 ? 60 * big(random) : len(random);
            // Two segments with a bend: from (100, 30) with reach 2 the line goes to (102, 29) and
            // then straight up to (102, 32).
            e = Line(name, {{x, y}, {x + reach, y - reach / 2}, {x + reach, y + reach}});
        }
        c.AddElement(e, i % 2 == 0 ? 10 : 1000);
        all.push_back(e);
    }
    // Takes out 100 elements, both markers and lines, since multiples of 3 are even and odd by
    // turns.
    for (int i = 0; i < 300; i += 3) c.RemoveElement(all[static_cast<std::size_t>(i)]);
    std::set<std::size_t> removed;
    for (std::size_t i = 0; i < 300; i += 3) removed.insert(i);

    // Gives the expected answer by testing each remaining element directly, without asking the
    // container.
    auto scan = [&](auto&& hit) {
        std::set<std::string> names;
        for (std::size_t i = 0; i < all.size(); ++i)
            if (!removed.count(i) && hit(*all[i])) names.insert(all[i]->Name());
        return names;
    };
    // Sets drop the order on purpose; only membership is compared here, and the tests above check
    // the order.
    auto asSet = [](const gis::ElementList& list) {
        std::set<std::string> names;
        for (const auto& e : list) names.insert(e->Name());
        return names;
    };
    // The extent has the window's proportions, so the view's scale is this value. Markers keep
    // their size in pixels: 18 pixels cover 0.018 degrees at 0.001 but 9 degrees at 0.5, so the
    // same marker must be found from much farther away in a coarse view.
    for (double scale : {0.001, 0.05, 0.5}) {
        const gis::Viewport view(gis::Extent{100, 30, 100 + 1000 * scale, 30 + 800 * scale}, 1000,
                                 800);
        for (int q = 0; q < 40; ++q) {
            // The point is often outside the view, and the scan does not clip to it: the view only
            // sets the size of the markers.
            const gis::MapPoint p{lon(random), lat(random)};
            // Between 1 and 21 pixels, turned into degrees.
            const double d = scale * (1 + 20 * len(random));
            const auto want = scan([&](const gis::Element& e) {
                if (e.Kind() == gis::kMarkerElementKind) {
                    const auto area = gis::ElementContainer::MarkerArea(
                        static_cast<const gis::MarkerElement&>(e), view);
                    // The distance to the picture's box is zero inside it; a point 0.03 to the
                    // left and 0.04 below is 0.05 away.
                    const double dx = std::max({area->minX - p.x, 0.0, p.x - area->maxX});
                    const double dy = std::max({area->minY - p.y, 0.0, p.y - area->maxY});
                    return std::hypot(dx, dy) <= d;
                }
                const auto& pts = static_cast<const gis::LineElement&>(e).Geometry().Points();
                for (std::size_t k = 1; k < pts.size(); ++k) {
                    const double vx = pts[k].x - pts[k - 1].x, vy = pts[k].y - pts[k - 1].y;
                    // Projects the point onto the segment, and the clamp keeps the foot between
                    // its ends. For (0, 0) to (4, 0) and the point (6, 1), t is 24 / 16 = 1.5, cut
                    // to 1, so the distance is measured to (4, 0).
                    double t = ((p.x - pts[k - 1].x) * vx + (p.y - pts[k - 1].y) * vy) /
                               (vx * vx + vy * vy);
                    t = std::clamp(t, 0.0, 1.0);
                    if (std::hypot(p.x - pts[k - 1].x - t * vx, p.y - pts[k - 1].y - t * vy) <= d)
                        return true;
                }
                return false;
            });
            EXPECT_EQ(asSet(c.SearchWithinDistance(p, d, view)), want) << "scale " << scale;
            // The point is the box's lower left corner, and the size grows with d, from 0.3 x 0.2
            // degrees at the finest scale.
            const gis::Extent box{p.x, p.y, p.x + 300 * d, p.y + 200 * d};
            const auto inBox = scan([&](const gis::Element& e) {
                if (e.Kind() == gis::kMarkerElementKind)
                    return gis::ElementContainer::MarkerArea(
                               static_cast<const gis::MarkerElement&>(e), view)
                        ->Intersects(box);
                // A segment meets the box when an end lies inside or it crosses an edge.
                auto side = [](gis::MapPoint a, gis::MapPoint b, gis::MapPoint p) {
                    // The sign of the cross product tells the side: 1 when p is left of the way
                    // from a to b, -1 when right, 0 on the line.
                    const double v = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
                    return v > 0 ? 1 : v < 0 ? -1 : 0;
                };
                auto crosses = [&](gis::MapPoint a, gis::MapPoint b, gis::MapPoint c2,
                                   gis::MapPoint d2) {
                    // Each segment's ends must lie on different sides of the other; one test alone
                    // would also accept segments that miss each other. A zero product counts, so
                    // touching is a hit.
                    return side(a, b, c2) * side(a, b, d2) <= 0 &&
                           side(c2, d2, a) * side(c2, d2, b) <= 0;
                };
                const gis::MapPoint corners[4] = {{box.minX, box.minY},
                                                  {box.maxX, box.minY},
                                                  {box.maxX, box.maxY},
                                                  {box.minX, box.maxY}};
                const auto& pts = static_cast<const gis::LineElement&>(e).Geometry().Points();
                for (std::size_t k = 1; k < pts.size(); ++k) {
                    // A segment wholly inside the box crosses no edge, so its ends are tested
                    // first; the edge loop then catches one that passes through with both ends
                    // outside.
                    if (box.Contains(pts[k - 1]) || box.Contains(pts[k])) return true;
                    // The corners run round the box, and the remainder joins the last one back to
                    // the first for the fourth edge.
                    for (int edge = 0; edge < 4; ++edge)
                        if (crosses(pts[k - 1], pts[k], corners[edge], corners[(edge + 1) % 4]))
                            return true;
                }
                return false;
            });
            EXPECT_EQ(asSet(c.SearchInExtent(box, view)), inBox) << "scale " << scale;
        }
    }
}

}  // namespace
