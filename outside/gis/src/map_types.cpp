#include "gis/map_types.h"

#include <algorithm>
#include <cmath>

namespace gis {

bool Extent::IsUsable() const {
    return std::isfinite(minX) && std::isfinite(minY) && std::isfinite(maxX) &&
           std::isfinite(maxY) && maxX > minX && maxY > minY;
}

Extent BoundsOf(const std::vector<MapPoint>& points) {
    if (points.empty()) return Extent{};
    Extent e{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const MapPoint& p : points) {
        e.minX = std::min(e.minX, p.x);
        e.minY = std::min(e.minY, p.y);
        e.maxX = std::max(e.maxX, p.x);
        e.maxY = std::max(e.maxY, p.y);
    }
    return e;
}

double Length::Pixels() const {
    if (!std::isfinite(value_) || value_ <= 0) return 0;
    const double inch = pixelsPerInch_ > 0 ? pixelsPerInch_ : 96;
    double pixels = value_;
    if (unit_ == kPoints) pixels = value_ * inch / 72.0;
    if (unit_ == kMillimetres) pixels = value_ * inch / 25.4;
    return std::min(pixels, 4096.0);
}

}  // namespace gis
