// Draws the fault report's seven images into a folder at build time: the banner (1.jpg), the
// separator (dot.jpg), the picture shown instead of charts when a report has no fault
// (nosum.png) and the four state marks (green2, yellow2, red and org .png).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/image_codecs.h"

namespace {

using tarvex::DecodedImage;

std::uint32_t Argb(int a, int r, int g, int b) {
    return (static_cast<std::uint32_t>(a) << 24) | (static_cast<std::uint32_t>(r) << 16) |
           (static_cast<std::uint32_t>(g) << 8) | static_cast<std::uint32_t>(b);
}

DecodedImage Blank(int width, int height, std::uint32_t colour) {
    DecodedImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width) * height, colour);
    return image;
}

// A top-to-bottom gradient banner, wide enough for a full-screen page.
DecodedImage Banner() {
    DecodedImage image = Blank(1280, 48, 0);
    for (int y = 0; y < image.height; ++y) {
        const double t = y / 47.0;
        const std::uint32_t c =
            Argb(255, static_cast<int>(62 - 24 * t), static_cast<int>(110 - 36 * t),
                 static_cast<int>(160 - 40 * t));
        for (int x = 0; x < image.width; ++x) image.pixels[y * image.width + x] = c;
    }
    return image;
}

// A dotted line: one grey dot every four pixels.
DecodedImage Dots() {
    DecodedImage image = Blank(4, 3, Argb(255, 238, 242, 247));
    image.pixels[1 * 4 + 1] = Argb(255, 130, 154, 177);
    return image;
}

// A disc of `colour` with a darker rim and a small highlight, antialiased on transparency.
DecodedImage Disc(int size, int r, int g, int b) {
    DecodedImage image = Blank(size, size, 0);
    image.hasAlpha = true;
    const double centre = (size - 1) / 2.0;
    const double radius = size / 2.0 - 0.5;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double d = std::hypot(x - centre, y - centre);
            const double cover = std::fmin(1.0, std::fmax(0.0, radius - d + 0.5));
            if (cover <= 0.0) continue;
            double shade = d > radius - 1.5 ? 0.7 : 1.0;
            if (std::hypot(x - centre + size / 5.0, y - centre + size / 5.0) < size / 6.0)
                shade = 1.35;
            auto channel = [shade](int v) { return static_cast<int>(std::fmin(255.0, v * shade)); };
            image.pixels[y * size + x] =
                Argb(static_cast<int>(cover * 255), channel(r), channel(g), channel(b));
        }
    }
    return image;
}

// The empty pie: a pale disc with a grey ring on white, as large as a report chart.
DecodedImage NoSum() {
    DecodedImage image = Blank(261, 240, Argb(255, 255, 255, 255));
    const double cx = 130, cy = 124, radius = 80;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const double d = std::hypot(x - cx, y - cy);
            if (d <= radius - 3)
                image.pixels[y * image.width + x] = Argb(255, 232, 236, 241);
            else if (d <= radius)
                image.pixels[y * image.width + x] = Argb(255, 159, 179, 200);
        }
    }
    // A dash across the middle: nothing to show.
    for (int y = 121; y < 127; ++y)
        for (int x = 100; x < 161; ++x)
            image.pixels[y * image.width + x] = Argb(255, 159, 179, 200);
    return image;
}

bool Save(const std::string& folder, const char* name, const DecodedImage& image) {
    const std::string path = folder + "/" + name;
    if (tarvex::SaveImageFile(path, image) != tarvex::ImageError::None) {
        std::fprintf(stderr, "fault-report-images: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fault-report-images <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    const bool ok = Save(folder, "1.jpg", Banner()) && Save(folder, "dot.jpg", Dots()) &&
                    Save(folder, "nosum.png", NoSum()) &&
                    Save(folder, "green2.png", Disc(14, 46, 170, 80)) &&
                    Save(folder, "yellow2.png", Disc(14, 230, 190, 30)) &&
                    Save(folder, "red.png", Disc(14, 210, 40, 40)) &&
                    Save(folder, "org.png", Disc(14, 240, 140, 30));
    return ok ? 0 : 1;
}
