// Feeds arbitrary bytes to the BMP reader: it must answer an error or a consistent picture.
#include <cstdint>
#include <cstdlib>

#include "platform/image_codecs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tarvex::DecodedImage img;
    tarvex::ImageError e = tarvex::DecodeBmp(data, size, &img);
    if (e == tarvex::ImageError::None) {
        if (img.width <= 0 || img.height <= 0 ||
            img.pixels.size() != static_cast<size_t>(img.width) * static_cast<size_t>(img.height))
            std::abort();
    } else if (!img.pixels.empty()) {
        std::abort();
    }
    return 0;
}
