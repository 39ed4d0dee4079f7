// Douglas-Peucker simplification of closed rings, for the base-map generator.
#pragma once

#include <vector>

#include "gis/map_types.h"

namespace gis_basemap {

// The ring (closed: its last point equals its first) with every point dropped that lies within
// `tolerance` degrees of the line kept past it; still closed. Fewer than four points left (a
// ring smaller than the tolerance) gives an empty ring.
std::vector<gis::MapPoint> SimplifyRing(const std::vector<gis::MapPoint>& ring, double tolerance);

}  // namespace gis_basemap
