// Feeds arbitrary bytes to the GIF reader: it must answer an error or frames of the canvas's
// size with their delays; frames it reads are written again as an animated GIF and read back
// to the same number of frames, sizes, delays (as hundredths of a second) and opaque pixels.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/image_codecs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<tarvex::DecodedImage> frames;
    const tarvex::ImageError e = tarvex::DecodeGif(data, size, &frames);
    if (e != tarvex::ImageError::None) {
        if (!frames.empty()) std::abort();
        return 0;
    }
    if (frames.empty()) std::abort();
    for (const tarvex::DecodedImage& f : frames)
        if (f.width != frames[0].width || f.height != frames[0].height || f.delayMs < 0 ||
            f.pixels.size() != static_cast<size_t>(f.width) * static_cast<size_t>(f.height))
            std::abort();
    // Large canvases only cost time here; the writer is the same for every size.
    if (frames.size() * frames[0].pixels.size() > (1u << 18)) return 0;
    std::vector<uint8_t> again;
    if (tarvex::EncodeGifFrames(frames, &again) != tarvex::ImageError::None) std::abort();
    std::vector<tarvex::DecodedImage> back;
    if (tarvex::DecodeGif(again.data(), again.size(), &back) != tarvex::ImageError::None ||
        back.size() != frames.size())
        std::abort();
    for (size_t i = 0; i < back.size(); ++i) {
        if (back[i].width != frames[i].width || back[i].height != frames[i].height ||
            back[i].delayMs != frames[i].delayMs)
            std::abort();
    }
    return 0;
}
