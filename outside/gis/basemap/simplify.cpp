/*
 * Thins a closed ring while keeping its shape within a tolerance. SimplifyRing fixes the start and
 * the point farthest from it, hands the two halves to MarkKept, and then collects the marked
 * points in their old order. Both halves write to one keep list.
 */
#include "simplify.h"

#include <cmath>
#include <utility>

namespace gis_basemap {

namespace {

double DistanceToSegment(gis::MapPoint p, gis::MapPoint a, gis::MapPoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    // a and b coincide, so there is no length to divide by.
    if (len2 == 0) return std::hypot(p.x - a.x, p.y - a.y);
    double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2;
    // Beyond an end of the segment the nearest point is that end: t = 1.4 becomes 1.
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Marks the points of [first, last] to keep (the ends are kept by the caller); no recursion, so
// rings of any length are safe.
void MarkKept(const std::vector<gis::MapPoint>& pts, std::size_t first, std::size_t last,
              double tolerance, std::vector<bool>& keep) {
    std::vector<std::pair<std::size_t, std::size_t>> spans{{first, last}};
    while (!spans.empty()) {
        const auto [a, b] = spans.back();
        spans.pop_back();
        if (b <= a + 1) continue;
        double worst = -1;
        std::size_t at = a;
        for (std::size_t i = a + 1; i < b; ++i) {
            const double d = DistanceToSegment(pts[i], pts[a], pts[b]);
            if (d > worst) {
                worst = d;
                at = i;
            }
        }
        // Strictly greater, so a tolerance of 0 still drops points exactly on the line.
        if (worst > tolerance) {
            keep[at] = true;
            spans.emplace_back(a, at);
            spans.emplace_back(at, b);
        }
    }
}

}  // namespace

std::vector<gis::MapPoint> SimplifyRing(const std::vector<gis::MapPoint>& ring, double tolerance) {
    if (ring.size() < 4) return {};
    std::vector<gis::MapPoint> pts = ring;
    if (pts.front().x != pts.back().x || pts.front().y != pts.back().y) pts.push_back(pts.front());
    // A closed ring's ends coincide: split it at the point farthest from its start.
    const std::size_t last = pts.size() - 1;
    std::size_t far = 0;
    // Starts at -1 so that far becomes at least 1 even if all points coincide.
    double farthest = -1;
    for (std::size_t i = 1; i < last; ++i) {
        const double d = std::hypot(pts[i].x - pts[0].x, pts[i].y - pts[0].y);
        if (d > farthest) {
            farthest = d;
            far = i;
        }
    }
    if (far == 0) return {};
    std::vector<bool> keep(pts.size(), false);
    keep[0] = keep[far] = keep[last] = true;
    MarkKept(pts, 0, far, tolerance, keep);
    MarkKept(pts, far, last, tolerance, keep);
    std::vector<gis::MapPoint> out;
    for (std::size_t i = 0; i < pts.size(); ++i)
        if (keep[i]) out.push_back(pts[i]);
    // A closed triangle has four points; fewer enclose no area.
    if (out.size() < 4) return {};
    return out;
}

}  // namespace gis_basemap
