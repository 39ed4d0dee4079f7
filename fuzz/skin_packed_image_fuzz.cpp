// Feeds arbitrary bytes to the packed-image path (a ZIP whose first member is a TGA), as a skin
// resource would reach it.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "skin/image/image_library.h"
#include "skin/resources/skin_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool loaded = [] {
        skin::LoadImageCodecs();
        return true;
    }();
    (void)loaded;
    std::vector<std::uint32_t> pixels;
    int w = 0, h = 0;
    if (skin::DecodePackedImage(data, size, pixels, w, h) &&
        (w <= 0 || h <= 0 || pixels.size() != static_cast<size_t>(w) * static_cast<size_t>(h)))
        std::abort();
    return 0;
}
