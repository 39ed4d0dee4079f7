// Draws the front panel's port-state pictures into a folder: "greenp.gif", "yellowp.gif" and
// "redp.gif", each a port socket in the state's colour whose light blinks (a bright and a dim
// frame; the red one faster). Run at build time: port-pictures <folder>.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/image_codecs.h"

namespace {

constexpr int kWidth = 16;
constexpr int kHeight = 16;

struct Rgb {
    int r, g, b;
};

std::uint32_t Pack(Rgb c) {
    return 0xFF000000u | (static_cast<std::uint32_t>(std::clamp(c.r, 0, 255)) << 16) |
           (static_cast<std::uint32_t>(std::clamp(c.g, 0, 255)) << 8) |
           static_cast<std::uint32_t>(std::clamp(c.b, 0, 255));
}

Rgb Scale(Rgb c, double f) {
    return {static_cast<int>(c.r * f), static_cast<int>(c.g * f), static_cast<int>(c.b * f)};
}

// One frame: a dark grey socket frame with the latch notch at the top, its opening filled with
// the state colour at `light` (1 bright, below 1 dimmer), a highlight in the upper left.
tarvex::DecodedImage Frame(Rgb colour, double light, int delayMs) {
    tarvex::DecodedImage img;
    img.width = kWidth;
    img.height = kHeight;
    img.delayMs = delayMs;
    img.pixels.assign(static_cast<std::size_t>(kWidth) * kHeight, 0);  // transparent
    const Rgb rim{64, 64, 64};
    const Rgb lit = Scale(colour, light);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            bool corner = (x == 0 || x == kWidth - 1) && (y == 0 || y == kHeight - 1);
            if (corner) continue;
            bool inside = x >= 2 && x < kWidth - 2 && y >= 2 && y < kHeight - 2;
            bool notch = y >= 2 && y < 5 && (x < 5 || x >= kWidth - 5);
            Rgb c = rim;
            if (inside && !notch) {
                double dx = x - 5.5, dy = y - 6.5;
                double glow = std::max(0.0, 1.0 - std::sqrt(dx * dx + dy * dy) / 6.0);
                c = {lit.r + static_cast<int>((255 - lit.r) * glow * 0.45 * light),
                     lit.g + static_cast<int>((255 - lit.g) * glow * 0.45 * light),
                     lit.b + static_cast<int>((255 - lit.b) * glow * 0.45 * light)};
            }
            img.pixels[static_cast<std::size_t>(y) * kWidth + x] = Pack(c);
        }
    return img;
}

struct Picture {
    const char* file;
    Rgb colour;
    int brightMs, dimMs;
};

// The colours of the panel's port boxes.
constexpr Picture kPictures[] = {
    {"greenp.gif", {70, 176, 53}, 800, 400},
    {"yellowp.gif", {242, 206, 61}, 500, 500},
    {"redp.gif", {215, 45, 41}, 300, 300},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: port-pictures <folder>\n");
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(argv[1], ec);
    for (const Picture& p : kPictures) {
        std::vector<tarvex::DecodedImage> frames{Frame(p.colour, 1.0, p.brightMs),
                                                 Frame(p.colour, 0.55, p.dimMs)};
        std::string path = (std::filesystem::path(argv[1]) / p.file).string();
        tarvex::ImageError e = tarvex::SaveGifFrames(path, frames);
        if (e != tarvex::ImageError::None) {
            std::fprintf(stderr, "port-pictures: %s: %s\n", path.c_str(),
                         tarvex::ImageErrorText(e));
            return 1;
        }
    }
    return 0;
}
