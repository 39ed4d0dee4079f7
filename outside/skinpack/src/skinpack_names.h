// The packed images of the module: resource name (the quoted path of BufferConfig) and the id
// of its "ZIP" resource. The table is written by the build-time image generator.
#pragma once

#include <cstddef>
#include <span>

namespace skinpack {

struct PackedImage {
    const char* name;
    int id;
};

std::span<const PackedImage> PackedImages();

}  // namespace skinpack
