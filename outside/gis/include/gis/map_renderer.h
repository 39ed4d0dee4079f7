// Drawing a map with cairo onto 32-bit pixels (0xAARRGGBB, premultiplied, as the platform's
// bitmaps hold them): the background, the polygon layers (fills in layer order, then borders
// in reverse order so the first layer's outline lies on top), then the lines, then the markers.
// Outlines skip the points that move the pen less than half a pixel; pictures at their own size
// and solid lines up to 8 pixels wide are drawn straight into the pixels, the rest by cairo.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gis/element_container.h"
#include "gis/feature_layer.h"
#include "gis/viewport.h"

namespace gis {

struct RenderTarget {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;  // bytes between rows
};

// Colours of the base map, 0x00RRGGBB.
constexpr std::uint32_t kSeaColor = 0xD6E6F5;
constexpr std::uint32_t kOutlineColor = 0x6E6E6E;
constexpr std::uint32_t kBorderColor = 0xA0A0A0;
constexpr std::uint32_t kLandColors[] = {0xF4F0E4, 0xEEF2E2, 0xF2EAE2, 0xEAEEF0, 0xF5EEEC};

// The base map (sea and polygon layers) as last drawn, so that a redraw over an unchanged
// extent, size and set of layers only copies it before drawing the elements, and one moved by
// whole pixels at the same scale (a drag) moves it and draws only the strips it uncovers.
struct BaseMapCache {
    std::vector<std::uint32_t> pixels;
    int width = 0;
    int height = 0;
    Extent extent;
    double scale = 0;                   // map units a pixel
    std::vector<std::uint64_t> layers;  // the layers' revisions
};

// Draws the map. With a cache, the base map comes from it when it still matches and is kept in
// it otherwise. When every visible element is drawn straight into the pixels and there are
// thousands of them, they are drawn in bands of rows on several threads, joined before the call
// returns; the elements must not change meanwhile (they change on the caller's thread only).
void RenderMap(const RenderTarget& target, const Viewport& viewport,
               const std::vector<std::shared_ptr<FeatureLayer>>& layers,
               const ElementContainer& elements, BaseMapCache* cache = nullptr);

// How many threads RenderMap draws elements on: 0 (the default) as many as the machine has, up
// to eight, once there are thousands of elements; 1 on the caller's thread only; n up to n for
// any number of elements (tests compare the pictures).
void SetRenderThreads(int threads);

}  // namespace gis
