// Symbols elements are drawn with: pictures loaded from files, the picture marker symbol of a
// point and the simple line symbol of a line.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gis/map_types.h"

struct _cairo_surface;

namespace gis {

// A picture in memory, ready to draw (premultiplied 0xAARRGGBB pixels, top row first).
class Image {
public:
    Image(int width, int height, std::vector<std::uint32_t> premultiplied);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The pixel at (x, y) as 0xAARRGGBB, premultiplied; 0 outside the picture.
    std::uint32_t Pixel(int x, int y) const;
    // Row y (0 <= y < Height()) of Width() pixels.
    const std::uint32_t* Row(int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    // Where row y shows anything: its pixels [first, last) hold every one that is not clear,
    // and [opaqueFirst, opaqueLast) within them are all opaque (empty when no such run).
    struct RowSpan {
        int first = 0, last = 0, opaqueFirst = 0, opaqueLast = 0;
    };
    const RowSpan& Span(int y) const { return spans_[static_cast<std::size_t>(y)]; }
    _cairo_surface* Surface() const { return surface_; }

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
    std::vector<RowSpan> spans_;
    _cairo_surface* surface_ = nullptr;
};

// Loads picture files (PNG, BMP, JPEG, GIF, TGA: whatever the platform decodes).
class ImageFactory {
public:
    // The picture of `path`, null when the file is missing or cannot be decoded. `flags` is
    // accepted for the callers that pass one; every picture loads the same way.
    std::shared_ptr<Image> Load(const std::string& path, int flags = 0) const;
};

// A point's look: a picture centred on the point, drawn at the width and height given.
class PictureMarkerSymbol {
public:
    void SetImage(std::shared_ptr<Image> image) { image_ = std::move(image); }
    const std::shared_ptr<Image>& GetImage() const { return image_; }
    void SetWidth(const Length& width) { width_ = width; }
    void SetHeight(const Length& height) { height_ = height; }
    const Length& Width() const { return width_; }
    const Length& Height() const { return height_; }

private:
    std::shared_ptr<Image> image_;
    Length width_{Length::kPixels, 96, 16};
    Length height_{Length::kPixels, 96, 16};
};

// A line's look: colour, style (0 solid, 1 dash, 2 dot, 3 dash-dot; others solid) and width.
class SimpleLineSymbol {
public:
    void SetColor(const Color& color) { color_ = color; }
    const Color& GetColor() const { return color_; }
    void SetStyle(int style) { style_ = style; }
    int Style() const { return style_; }
    void SetWidth(const Length& width) { width_ = width; }
    const Length& Width() const { return width_; }

private:
    Color color_;
    int style_ = 0;
    Length width_{Length::kPixels, 96, 1};
};

}  // namespace gis
