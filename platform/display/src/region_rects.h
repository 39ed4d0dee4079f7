// The rectangles of a region (its own coordinates), as GetRegionData lists them. Both displays
// show a window through its window region with these.
#pragma once

#include <vector>

#include "platform/gdi.h"

namespace tarvex::display {

// Empty for an empty region, a null one or one that cannot be read.
std::vector<RECT> RegionRects(HRGN region);

}  // namespace tarvex::display
