/*
 * Fits a requested extent into a pixel window at one scale for both axes, keeping its centre, and
 * maps pixel centres back to map points.
 */
#include "gis/viewport.h"

#include <algorithm>
#include <cmath>

namespace gis {

Viewport::Viewport(const Extent& requested, int width, int height)
    : extent_(requested), width_(width), height_(height) {
    if (!extent_.IsUsable() || width_ < 1 || height_ < 1) {
        extent_ = Extent{-180, -90, 180, 90};
        width_ = std::max(width_, 1);
        height_ = std::max(height_, 1);
    }
    // The larger scale shows the whole request: 10 x 10 degrees in 1000 x 500 pixels gives 0.02,
    // and the extent widens to 20 x 10.
    scale_ = std::max(extent_.Width() / width_, extent_.Height() / height_);
    if (!std::isfinite(scale_) || scale_ <= 0) scale_ = 1;
    const double cx = (extent_.minX + extent_.maxX) / 2, cy = (extent_.minY + extent_.maxY) / 2;
    const double halfW = scale_ * width_ / 2, halfH = scale_ * height_ / 2;
    extent_ = Extent{cx - halfW, cy - halfH, cx + halfW, cy + halfH};
}

MapPoint Viewport::ClientToMap(int x, int y) const {
    return MapPoint{extent_.minX + (x + 0.5) * scale_, extent_.maxY - (y + 0.5) * scale_};
}

}  // namespace gis
