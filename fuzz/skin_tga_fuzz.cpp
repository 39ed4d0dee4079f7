// Feeds arbitrary bytes to the TGA codec: it must refuse them or give a block of its stated size.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "skin/image/image_library.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool loaded = [] {
        skin::LoadImageCodecs();
        return true;
    }();
    (void)loaded;
    std::vector<std::uint32_t> pixels;
    int w = -1, h = -1;
    int result = skin::DecodeTgaMemory(data, size, pixels, w, h);
    if (result == skin::kImageOk) {
        if (w <= 0 || h <= 0 || pixels.size() != static_cast<size_t>(w) * static_cast<size_t>(h))
            std::abort();
    } else if (!pixels.empty() || w != -1) {
        std::abort();
    }
    return 0;
}
