#include "frame_picture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/display.h"
#include "platform/image_codecs.h"
#include "testing/test_paths.h"

namespace frame_shots {

std::uint32_t Picture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0xFFFFFFFFu;
    return pixels[static_cast<std::size_t>(y) * width + x];
}

Picture Crop(const Picture& picture, const RECT& area) {
    Picture out;
    const int left = std::max(0, static_cast<int>(area.left));
    const int top = std::max(0, static_cast<int>(area.top));
    const int right = std::min(picture.width, static_cast<int>(area.right));
    const int bottom = std::min(picture.height, static_cast<int>(area.bottom));
    if (right <= left || bottom <= top) return out;
    out.width = right - left;
    out.height = bottom - top;
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
    std::uint32_t* to = out.pixels.data();
    for (int y = top; y < bottom; ++y, to += out.width)
        std::copy_n(picture.pixels.data() + static_cast<std::size_t>(y) * picture.width + left,
                    out.width, to);
    return out;
}

Picture Compose(tarvex::display::HeadlessDisplay& display) {
    Picture out;
    HBITMAP desktop = display.Compose();
    BITMAP info{};
    if (desktop == nullptr || ::GetObject(desktop, sizeof info, &info) == 0) return out;
    out.width = info.bmWidth;
    out.height = info.bmHeight;
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
    ::GetBitmapBits(desktop, static_cast<LONG>(out.pixels.size() * 4), out.pixels.data());
    std::uint32_t* p = out.pixels.data();
    for (std::size_t i = 0, n = out.pixels.size(); i < n; ++i) p[i] &= 0x00FFFFFFu;
    return out;
}

namespace {

tarvex::DecodedImage ToImage(const Picture& picture) {
    tarvex::DecodedImage image;
    image.width = picture.width;
    image.height = picture.height;
    // Plain pointers: at the sanitizer build's -O0 a push_back per pixel of a whole desktop
    // costs more than writing its PNG.
    image.pixels.resize(picture.pixels.size());
    const std::uint32_t* in = picture.pixels.data();
    std::uint32_t* out = image.pixels.data();
    for (std::size_t i = 0, n = picture.pixels.size(); i < n; ++i) out[i] = 0xFF000000u | in[i];
    return image;
}

Picture FromImage(const tarvex::DecodedImage& image) {
    Picture picture;
    picture.width = image.width;
    picture.height = image.height;
    picture.pixels.resize(image.pixels.size());
    const std::uint32_t* in = image.pixels.data();
    std::uint32_t* out = picture.pixels.data();
    for (std::size_t i = 0, n = image.pixels.size(); i < n; ++i) out[i] = in[i] & 0x00FFFFFFu;
    return picture;
}

}  // namespace

bool Keep(const Picture& picture, const std::string& name) {
    if (picture.empty()) return false;
    const std::string folder = tarvex_test::BuildPath("artefacts/console-frame");
    std::filesystem::create_directories(folder);
    return tarvex::SaveImageFile(folder + "/" + name + ".png", ToImage(picture)) ==
           tarvex::ImageError::None;
}

Picture Reference(const Picture& picture, const std::string& name) {
    return Reference(picture, "console/frame/tests/reference", name);
}

Picture Reference(const Picture& picture, const std::string& folder, const std::string& name) {
    const std::string path = tarvex_test::SourcePath(folder + "/" + name + ".png");
    if (std::getenv("TARVEX_UPDATE_REFERENCES") != nullptr && !picture.empty()) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        tarvex::SaveImageFile(path, ToImage(picture));
    }
    tarvex::DecodedImage image;
    if (tarvex::LoadImageFile(path, &image) != tarvex::ImageError::None) return Picture();
    return FromImage(image);
}

int Distance(std::uint32_t a, std::uint32_t b) {
    // Plain arithmetic: this runs per pixel of whole desktops, and the sanitizer build does not
    // inline std::max over a list.
    int d = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int c = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        const int size = c < 0 ? -c : c;
        if (size > d) d = size;
    }
    return d;
}

namespace {

// Pixels of rows [top, bottom) and columns [left, right) of two pictures of one size that differ
// by more than `tolerance`; `first` gets the first of them, top row first. The bounds lie inside
// the pictures. Row by row over plain pointers, equal pixels skipped without measuring.
int CountDifferingWithin(const Picture& a, const Picture& b, int left, int top, int right,
                         int bottom, int tolerance, POINT* first) {
    int n = 0;
    for (int y = top; y < bottom; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * a.width;
        const std::uint32_t* pa = a.pixels.data() + row;
        const std::uint32_t* pb = b.pixels.data() + row;
        for (int x = left; x < right; ++x) {
            if ((pa[x] == pb[x] && tolerance >= 0) || Distance(pa[x], pb[x]) <= tolerance) continue;
            if (n++ == 0 && first != nullptr) *first = POINT{x, y};
        }
    }
    return n;
}

}  // namespace

int CountDiffering(const Picture& a, const Picture& b, int tolerance, POINT* first) {
    if (a.width != b.width || a.height != b.height)
        return std::max(a.width * a.height, b.width * b.height);
    return CountDifferingWithin(a, b, 0, 0, a.width, a.height, tolerance, first);
}

int CountDifferingIn(const Picture& a, const Picture& b, const RECT& area, int tolerance) {
    if (a.width != b.width || a.height != b.height)
        return (area.right - area.left) * (area.bottom - area.top);
    return CountDifferingWithin(
        a, b, std::max(0, static_cast<int>(area.left)), std::max(0, static_cast<int>(area.top)),
        std::min(a.width, static_cast<int>(area.right)),
        std::min(a.height, static_cast<int>(area.bottom)), tolerance, nullptr);
}

std::vector<int> RunsDown(const Picture& picture, int x, int top, int bottom, int tolerance) {
    std::vector<int> starts;
    std::uint32_t current = 0;
    for (int y = top; y < bottom; ++y) {
        const std::uint32_t p = picture.At(x, y);
        if (starts.empty() || Distance(p, current) > tolerance) {
            starts.push_back(y);
            current = p;
        }
    }
    return starts;
}

std::vector<int> RunsAcross(const Picture& picture, int y, int left, int right, int tolerance) {
    std::vector<int> starts;
    std::uint32_t current = 0;
    for (int x = left; x < right; ++x) {
        const std::uint32_t p = picture.At(x, y);
        if (starts.empty() || Distance(p, current) > tolerance) {
            starts.push_back(x);
            current = p;
        }
    }
    return starts;
}

double ShareOf(const Picture& picture, const RECT& area, std::uint32_t colour, int tolerance) {
    long long all = 0, same = 0;
    // Parts of the area outside the picture count as pixels of 0xFFFFFFFF, as At gives them.
    const bool outsideIsSame = Distance(0xFFFFFFFFu, colour) <= tolerance;
    for (int y = area.top; y < area.bottom; ++y) {
        const bool rowInside = y >= 0 && y < picture.height;
        const std::uint32_t* row =
            rowInside ? picture.pixels.data() + static_cast<std::size_t>(y) * picture.width
                      : nullptr;
        for (int x = area.left; x < area.right; ++x) {
            ++all;
            if (row != nullptr && x >= 0 && x < picture.width) {
                if (Distance(row[x], colour) <= tolerance) ++same;
            } else if (outsideIsSame) {
                ++same;
            }
        }
    }
    return all == 0 ? 0.0 : static_cast<double>(same) / static_cast<double>(all);
}

std::uint32_t MostFrequent(const Picture& picture, const RECT& area) {
    std::map<std::uint32_t, int> counts;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) ++counts[picture.At(x, y)];
    std::uint32_t best = 0;
    int most = -1;
    for (const auto& [colour, n] : counts)
        if (n > most) {
            best = colour;
            most = n;
        }
    return best;
}

std::string Hex(std::uint32_t colour) {
    char text[16];
    std::snprintf(text, sizeof text, "#%06X", colour & 0xFFFFFFu);
    return text;
}

}  // namespace frame_shots
