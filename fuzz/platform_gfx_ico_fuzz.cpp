// Feeds arbitrary bytes to the icon reader: every image it returns must be consistent.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/image_codecs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<tarvex::DecodedImage> images;
    tarvex::ImageError e = tarvex::DecodeIco(data, size, &images);
    if (e != tarvex::ImageError::None && !images.empty()) std::abort();
    for (const auto& img : images)
        if (img.width <= 0 || img.height <= 0 ||
            img.pixels.size() != static_cast<size_t>(img.width) * static_cast<size_t>(img.height))
            std::abort();
    return 0;
}
