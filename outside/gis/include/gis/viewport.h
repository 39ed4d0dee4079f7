// What the canvas shows: an extent fitted to a client area of whole pixels. The extent asked
// for is widened on one axis to the area's shape around its centre, so a map unit is as long
// on screen across as up (plate carree keeps degrees square). This is the object searches take:
// markers are found by the picture they show, whose size in map units depends on the scale.
#pragma once

#include "gis/map_types.h"

namespace gis {

class Viewport {
public:
    // `requested` must be usable (Extent::IsUsable) and the size at least 1 x 1; otherwise the
    // whole world on a 1 x 1 area stands in.
    Viewport(const Extent& requested, int width, int height);
    Viewport() : Viewport(Extent{-180, -90, 180, 90}, 1, 1) {}

    const Extent& GetExtent() const { return extent_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Map units per pixel, the same across and up.
    double Scale() const { return scale_; }

    // The map point at the centre of client pixel (x, y); any x, y (outside the area too).
    MapPoint ClientToMap(int x, int y) const;
    // The client position of a map point, in fractional pixels (pixel x spans [x, x + 1)).
    double ClientX(double mapX) const { return (mapX - extent_.minX) / scale_; }
    double ClientY(double mapY) const { return (extent_.maxY - mapY) / scale_; }

private:
    Extent extent_;
    int width_;
    int height_;
    double scale_;
};

}  // namespace gis
