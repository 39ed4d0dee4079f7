// The polygon fill (rows of spans through an edge table and an active edge list) against a plain
// reference kept here: every row scans every edge and sorts its crossings. Both must give the
// same spans, row for row, under both fill modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "gdi_internal.h"

namespace {

using tarvex::gfx::PolygonRowSpans;
using tarvex::gfx::Span;
using Points = std::vector<std::pair<double, double>>;

// One filled row: the pixel row y and its spans as half-open pairs, so {0, 10} covers columns 0 to
// 9. Both fills are brought into this type so that they can be compared with ==.
struct Row {
    int y;
    std::vector<std::pair<int, int>> spans;
    bool operator==(const Row& o) const { return y == o.y && spans == o.spans; }
};

std::ostream& operator<<(std::ostream& o, const Row& r) {
    o << r.y << ":";
    for (auto [a, b] : r.spans) o << " [" << a << "," << b << ")";
    return o;
}

// The reference: for every row between the outline's extremes, every edge is tried against the
// row's centre line and the crossings sorted by (x, direction).
std::vector<Row> ReferenceRows(const Points& pts, const std::vector<int>& counts, int fillMode,
                               int lo, int hi) {
    std::vector<Row> out;
    if (pts.empty()) return out;
    double ymin = pts[0].second, ymax = pts[0].second;
    for (auto& p : pts) {
        ymin = std::min(ymin, p.second);
        ymax = std::max(ymax, p.second);
    }
    // Clamping happens while the value is still a double, because converting one beyond the range
    // of int, such as -3e9 from the huge cases, is undefined. The rows tried are top up to but not
    // including bottom.
    int top = static_cast<int>(
        std::clamp(std::floor(ymin), static_cast<double>(lo), static_cast<double>(hi)));
    int bottom = static_cast<int>(
        std::clamp(std::ceil(ymax) + 1, static_cast<double>(lo), static_cast<double>(hi)));
    struct Edge {
        double x0, y0, x1, y1;
        int dir;
    };
    std::vector<Edge> edges;
    size_t start = 0;
    for (int c : counts) {
        for (int i = 0; i < c; ++i) {
            auto p = pts[start + i];
            // The modulo joins the last point of each polygon to its first, and start keeps the
            // polygons apart in the shared point list. A count of 0 skips the loop, so there is no
            // division by zero.
            auto q = pts[start + (i + 1) % c];
            // A horizontal edge crosses no centre line and would divide by zero in the x formula
            // below. The others are stored with y0 < y1, and dir keeps which way the outline ran
            // for the winding count.
            if (p.second == q.second) continue;
            if (p.second < q.second)
                edges.push_back({p.first, p.second, q.first, q.second, 1});
            else
                edges.push_back({q.first, q.second, p.first, p.second, -1});
        }
        start += c;
    }
    std::vector<std::pair<double, int>> xs;
    for (int y = top; y < bottom; ++y) {
        double yc = y + 0.5;
        xs.clear();
        for (const Edge& e : edges) {
            // The upper end counts and the lower end does not, so a vertex lying on a centre line
            // is counted once for the two edges that pass through it. An edge from 0.5 to 3.5
            // crosses rows 0, 1 and 2 but not row 3, whose centre is 3.5.
            if (yc < e.y0 || yc >= e.y1) continue;
            xs.push_back({e.x0 + (yc - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0), e.dir});
        }
        std::sort(xs.begin(), xs.end());
        Row row{y, {}};
        // A pixel belongs to the span when its centre lies in [xa, xb). For the triangle (0,0),
        // (20,0), (0,20), row 0 has its centre at 0.5 and crossings at 0 and 19.5, which give
        // ceil(-0.5) = 0 and ceil(19) = 19, so columns 0 to 18 are filled. The limit of 2^30 keeps
        // the conversion to int in range.
        auto add = [&row](double xa, double xb) {
            constexpr double kLimit = 1 << 30;
            int x0 = static_cast<int>(std::clamp(std::ceil(xa - 0.5), -kLimit, kLimit));
            int x1 = static_cast<int>(std::clamp(std::ceil(xb - 0.5), -kLimit, kLimit));
            if (x0 >= x1) return;
            // Spans that touch or overlap become one, so [0,5) followed by [5,9) is kept as [0,9).
            // The crossings come sorted, so looking at the last span is enough.
            if (!row.spans.empty() && row.spans.back().second >= x0)
                row.spans.back().second = std::max(row.spans.back().second, x1);
            else
                row.spans.push_back({x0, x1});
        };
        // A span opens when the count leaves zero and closes when it returns to zero. In row 15 of
        // the overlapping squares the crossings 0, 10, 20 and 30 give counts of -1, -2, -1 and 0,
        // hence one span [0,30); the alternate mode pairs them into [0,10) and [20,30).
        if (fillMode == WINDING) {
            int winding = 0;
            double startX = 0;
            for (auto& [x, dir] : xs) {
                int before = winding;
                winding += dir;
                if (before == 0 && winding != 0)
                    startX = x;
                else if (before != 0 && winding == 0)
                    add(startX, x);
            }
        } else {
            // Written as i + 1 < size, because size() - 1 would wrap round for a row without
            // crossings.
            for (size_t i = 0; i + 1 < xs.size(); i += 2) add(xs[i].first, xs[i + 1].first);
        }
        // Rows without spans are left out, so the comparison also requires that the fill does not
        // report an empty row.
        if (!row.spans.empty()) out.push_back(std::move(row));
    }
    return out;
}

std::vector<Row> FilledRows(const Points& pts, const std::vector<int>& counts, int fillMode, int lo,
                            int hi) {
    std::vector<Row> out;
    PolygonRowSpans(pts, counts, fillMode, lo, hi, [&](int y, const std::vector<Span>& spans) {
        Row row{y, {}};
        for (const Span& s : spans) row.spans.push_back({s.x0, s.x1});
        out.push_back(std::move(row));
    });
    return out;
}

// Rows in order, each row's spans non-empty, left to right and apart, all within lo .. hi.
void ExpectWellFormed(const std::vector<Row>& rows, int lo, int hi) {
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_GE(rows[i].y, lo);
        EXPECT_LT(rows[i].y, hi);
        if (i > 0) {
            EXPECT_LT(rows[i - 1].y, rows[i].y);
        }
        EXPECT_FALSE(rows[i].spans.empty());
        for (size_t j = 0; j < rows[i].spans.size(); ++j) {
            EXPECT_LT(rows[i].spans[j].first, rows[i].spans[j].second) << rows[i];
            if (j > 0) {
                // Strictly less: two spans that merely touch fail here, since they should have
                // been joined.
                EXPECT_LT(rows[i].spans[j - 1].second, rows[i].spans[j].first) << rows[i];
            }
        }
    }
}

// A repeatable source of numbers: the same seed gives the same shapes on every run, so a failing
// case can be run again. The unsigned multiplication wraps modulo 2^64 by definition.
struct Generator {
    std::uint64_t state;
    double Next() {  // 0 .. 1
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The upper 53 bits fit a double exactly, so the result can be 0 but stays below 1.
        return static_cast<double>(state >> 11) / static_cast<double>(1ull << 53);
    }
};

// An area chart's outline: `n` points across `width` pixels at heights of noise (or a smooth
// wave), closed along the baseline.
Points ChartArea(int n, int width, int height, bool noisy, std::uint64_t seed) {
    Generator g{seed};
    Points pts;
    for (int i = 0; i < n; ++i) {
        // With 5000 points over 800 pixels the step is 0.16, so after rounding about six points
        // share a column and many edges are vertical.
        const double x = 10 + static_cast<double>(width) * i / n;
        const double v = noisy ? g.Next() : 0.5 + 0.45 * std::sin(i * 0.01);
        // Rows grow downwards: with a height of 200, a value of 1 lands on row 10 and a value of 0
        // on the baseline at 210.
        pts.push_back({std::round(x), std::round(10 + height * (1 - v))});
    }
    // The corner under the last point comes before the one under the first, so the baseline runs
    // back to the left. Both lines read existing points, so n must be at least 1.
    pts.push_back({pts.back().first, 10.0 + height});
    pts.push_back({pts.front().first, 10.0 + height});
    return pts;
}

Points Random(int n, double scale, bool whole, std::uint64_t seed) {
    Generator g{seed};
    Points pts;
    for (int i = 0; i < n; ++i) {
        // Coordinates run from a quarter of the scale below zero to three quarters above, -25 to
        // 75 for a scale of 100, so negative rows and columns are covered too.
        double x = (g.Next() - 0.25) * scale, y = (g.Next() - 0.25) * scale;
        if (whole) x = std::round(x), y = std::round(y);
        pts.push_back({x, y});
    }
    return pts;
}

// One outline to fill, with the rows limited to lo up to but not including hi. The counts must add
// up to the number of points, as they cut the list into polygons.
struct Case {
    std::string name;
    Points pts;
    std::vector<int> counts;  // empty: one polygon of all the points
    int lo = tarvex::gfx::kMinRow, hi = tarvex::gfx::kMaxRow;
};

// Several cases expect no rows at all: the outline from 4.6 to 4.9 misses the centre at 4.5, and
// flat or repeated points leave only horizontal edges. The two squares with a hole differ in the
// turn of the inner one: with the same turn the hole is filled under WINDING, turned back it stays
// open in both modes.
std::vector<Case> Cases() {
    std::vector<Case> cases = {
        {"triangle", {{0, 0}, {20, 0}, {0, 20}}, {}},
        {"fractional triangle", {{0.3, 0.7}, {19.6, 2.2}, {4.5, 17.5}}, {}},
        {"star crossing itself", {{10, 0}, {16, 20}, {0, 7}, {20, 7}, {4, 20}}, {}},
        {"rectangle: horizontal edges", {{2, 3}, {12, 3}, {12, 9}, {2, 9}}, {}},
        {"staircase of horizontal edges",
         {{0, 0}, {4, 0}, {4, 2}, {8, 2}, {8, 4}, {12, 4}, {12, 8}, {0, 8}},
         {}},
        {"bow tie", {{0, 0}, {20, 20}, {20, 0}, {0, 20}}, {}},
        {"square with a hole, same turn",
         {{0, 0}, {30, 0}, {30, 30}, {0, 30}, {10, 10}, {20, 10}, {20, 20}, {10, 20}},
         {4, 4}},
        {"square with a hole, turned back",
         {{0, 0}, {30, 0}, {30, 30}, {0, 30}, {10, 10}, {10, 20}, {20, 20}, {20, 10}},
         {4, 4}},
        {"overlapping squares",
         {{0, 0}, {20, 0}, {20, 20}, {0, 20}, {10, 10}, {30, 10}, {30, 30}, {10, 30}},
         {4, 4}},
        {"edges sharing x",
         {{5, 0}, {5, 10}, {5, 20}, {0, 20}, {0, 0}, {5, 0}, {10, 0}, {10, 20}},
         {}},
        {"spike of one column",
         {{0, 10}, {5, 10}, {5, 0}, {5, 10}, {10, 10}, {10, 12}, {0, 12}},
         {}},
        {"zero area: a line", {{0, 0}, {10, 10}}, {}},
        {"zero area: points on a line", {{0, 0}, {5, 5}, {10, 10}, {5, 5}}, {}},
        {"one point repeated", {{3, 3}, {3, 3}, {3, 3}}, {}},
        {"flat: all on one row", {{0, 4}, {10, 4}, {20, 4}}, {}},
        {"thinner than a row", {{0, 4.6}, {10, 4.6}, {10, 4.9}, {0, 4.9}}, {}},
        {"edges ending on centre lines", {{0, 0.5}, {10, 0.5}, {10, 3.5}, {0, 3.5}}, {}},
        {"huge coordinates", {{-4e9, -3e9}, {5e9, -1e9}, {2e9, 6e9}, {-1e9, 2e5}}, {}},
        {"huge and fractional", {{-1e12 + 0.25, 3.5}, {1e12, 7.25}, {0.5, 1e12}}, {}},
        {"beyond the pixel limit", {{-3e9, 0}, {3e9, 0}, {3e9, 40}, {-3e9, 40}}, {}},
        {"clipped above and below", {{0, -50}, {40, -10}, {30, 90}, {-5, 60}}, {}, 0, 40},
        {"clipped to one row", {{0, 0}, {40, 0}, {40, 40}, {0, 40}}, {}, 17, 18},
        {"entirely outside the rows", {{0, 0}, {40, 0}, {40, 40}, {0, 40}}, {}, 100, 200},
        {"rows far apart",
         {{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 30000}, {10, 30000}, {10, 30005}, {0, 30005}},
         {4, 4}},
        {"noisy chart area", ChartArea(5000, 800, 200, true, 7), {}},
        {"smooth chart area", ChartArea(5000, 800, 200, false, 7), {}},
        {"noisy chart area clipped", ChartArea(2000, 300, 200, true, 11), {}, 60, 160},
        {"random polygon, whole", Random(200, 100, true, 3), {}},
        {"random polygon, fractional", Random(200, 100, false, 5), {}},
        {"random polygons, many edges", Random(3000, 400, false, 9), {1000, 1500, 500}},
    };
    for (Case& c : cases)
        if (c.counts.empty()) c.counts = {static_cast<int>(c.pts.size())};
    return cases;
}

TEST(PolygonFillTest, RowsEqualTheReferenceUnderBothFillModes) {
    for (const Case& c : Cases())
        for (int mode : {ALTERNATE, WINDING}) {
            SCOPED_TRACE(c.name + (mode == WINDING ? " (winding)" : " (alternate)"));
            const std::vector<Row> expected = ReferenceRows(c.pts, c.counts, mode, c.lo, c.hi);
            const std::vector<Row> got = FilledRows(c.pts, c.counts, mode, c.lo, c.hi);
            EXPECT_EQ(got, expected);
            // Equality alone would let through a flaw that the fill and the reference share.
            ExpectWellFormed(got, c.lo, c.hi);
        }
}

// ReferenceRows cannot supply the expected rows here: a NaN height passes its crossing test,
// because every comparison is false, and would put NaN into the sort. The rows are spelled out
// instead.
TEST(PolygonFillTest, PointsThatAreNotNumbersLeaveTheirEdgesOut) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // A square whose outline detours through a point of no place: its two edges there are left
    // out, the square's sides stay.
    for (auto odd : {std::pair{kNaN, kNaN}, std::pair{5.0, kNaN}, std::pair{kInf, 5.0},
                     std::pair{-kInf, kInf}}) {
        // The odd point lies between the two bottom corners, so losing its edges leaves the sides
        // at x = 0 and x = 10, which alone bound rows 0 to 9.
        const Points pts{{0, 0}, {10, 0}, {10, 10}, odd, {0, 10}};
        for (int mode : {ALTERNATE, WINDING}) {
            const auto rows = FilledRows(pts, {5}, mode, -100, 100);
            // An ASSERT, since the loop below indexes ten rows.
            ASSERT_EQ(rows.size(), 10u);
            for (int y = 0; y < 10; ++y) EXPECT_EQ(rows[y], (Row{y, {{0, 10}}}));
        }
    }
    // Each of the three edges has an end with a NaN in it, so nothing is left to fill.
    EXPECT_TRUE(FilledRows({{kNaN, kNaN}, {kNaN, 1}, {2, kNaN}}, {3}, WINDING, -10, 10).empty());
}

}  // namespace
