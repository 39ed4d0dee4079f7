/*
 * Unpacks a region into its rectangles by asking GetRegionData first for the size and then for the
 * data.
 */
#include "region_rects.h"

#include <algorithm>

namespace tarvex::display {

std::vector<RECT> RegionRects(HRGN region) {
    std::vector<RECT> out;
    if (region == nullptr) return out;
    DWORD size = GetRegionData(region, 0, nullptr);
    if (size < sizeof(RGNDATAHEADER)) return out;
    std::vector<unsigned char> data(size);
    if (!GetRegionData(region, size, data.data())) return out;
    RGNDATAHEADER header;
    // Header and rectangles are copied out as bytes, so the buffer is not read through a pointer
    // of another type or alignment.
    std::copy_n(data.data(), sizeof header, reinterpret_cast<unsigned char*>(&header));
    for (DWORD i = 0; i < header.nCount; ++i) {
        RECT r;
        size_t at = sizeof(RGNDATAHEADER) + i * sizeof(RECT);
        if (at + sizeof(RECT) > data.size()) break;
        std::copy_n(data.data() + at, sizeof r, reinterpret_cast<unsigned char*>(&r));
        out.push_back(r);
    }
    return out;
}

}  // namespace tarvex::display
