/*
 * Turns picture files into premultiplied pixels that cairo can draw, noting for each row where its
 * visible and opaque pixels lie. Load converts the decoded pixels and moves them into an Image,
 * whose surface then works on that same memory.
 */
#include "gis/symbols.h"

#include <cairo.h>

#include "platform/image_codecs.h"

namespace gis {

Image::Image(int width, int height, std::vector<std::uint32_t> premultiplied)
    : width_(width), height_(height), pixels_(std::move(premultiplied)) {
    // A size that does not match the pixel count leaves a 0 x 0 image, and no spans or surface are
    // made.
    if (width_ <= 0 || height_ <= 0 ||
        pixels_.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {
        width_ = height_ = 0;
        pixels_.clear();
        return;
    }
    spans_.resize(static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y) {
        const std::uint32_t* row = Row(y);
        RowSpan& span = spans_[static_cast<std::size_t>(y)];
        // Alphas 0, 255, 255, 128, 0 give first 1 and last 4, with opaque pixels from 1 up to 3. A
        // wholly clear row ends with both at the width, an empty span.
        int first = 0, last = width_;
        while (first < last && (row[first] >> 24) == 0) ++first;
        while (last > first && (row[last - 1] >> 24) == 0) --last;
        span.first = first;
        span.last = last;
        // The longest run of opaque pixels.
        for (int x = first; x < last;) {
            if ((row[x] >> 24) != 0xFF) {
                ++x;
                continue;
            }
            int end = x;
            while (end < last && (row[end] >> 24) == 0xFF) ++end;
            // Strictly longer, so the first of two equal runs is kept.
            if (end - x > span.opaqueLast - span.opaqueFirst) {
                span.opaqueFirst = x;
                span.opaqueLast = end;
            }
            x = end;
        }
    }
    // Cairo does not copy the data, so pixels_ must not be resized or freed while the surface is
    // in use.
    surface_ =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels_.data()),
                                            CAIRO_FORMAT_ARGB32, width_, height_, width_ * 4);
}

Image::~Image() {
    if (surface_ != nullptr) cairo_surface_destroy(surface_);
}

std::uint32_t Image::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return 0;
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

std::shared_ptr<Image> ImageFactory::Load(const std::string& path, int) const {
    tarvex::DecodedImage decoded;
    if (tarvex::LoadImageFile(path, &decoded) != tarvex::ImageError::None || decoded.width <= 0 ||
        decoded.height <= 0)
        return nullptr;
    std::vector<std::uint32_t> pixels(decoded.pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint32_t p = decoded.pixels[i];
        const std::uint32_t a = p >> 24;
        // Adding 127 rounds to the nearest value: 201 at alpha 128 becomes 101, where plain
        // division would give 100.
        auto scale = [a](std::uint32_t c) { return (c * a + 127) / 255; };
        pixels[i] = (a << 24) | (scale((p >> 16) & 0xFF) << 16) | (scale((p >> 8) & 0xFF) << 8) |
                    scale(p & 0xFF);
    }
    return std::make_shared<Image>(decoded.width, decoded.height, std::move(pixels));
}

}  // namespace gis
