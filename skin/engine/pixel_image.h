// The engine's image record: a rectangle's top-left corner in an image (or, for the textured
// quadrilateral, the clip's top-left), the image's size (the width is the row pitch, in pixels)
// and its pixels, rows top first.
#pragma once

#include <cstdint>

namespace skin::engine {

struct PixelImage {
    int x;
    int y;
    int width;
    int height;
    std::uint32_t* pixels;
};

}  // namespace skin::engine
