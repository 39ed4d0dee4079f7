// The small values of the map canvas: map points, extents, colours, lengths and line strings.
// Map coordinates are degrees: X is longitude (east positive), Y latitude (north positive), on
// a plate carree projection, so one degree is one map unit in either direction.
#pragma once

#include <cstdint>
#include <vector>

namespace gis {

struct MapPoint {
    double x = 0;
    double y = 0;
};

// A rectangle of the map. Width and height are never negative for a well-formed extent.
struct Extent {
    double minX = 0;
    double minY = 0;
    double maxX = 0;
    double maxY = 0;

    double Width() const { return maxX - minX; }
    double Height() const { return maxY - minY; }
    bool Contains(MapPoint p) const {
        return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY;
    }
    bool Intersects(const Extent& o) const {
        return o.minX <= maxX && o.maxX >= minX && o.minY <= maxY && o.maxY >= minY;
    }
    // Whether all four bounds are finite and the maximum is above the minimum on both axes.
    bool IsUsable() const;
};

// The smallest extent holding every point; an empty list gives an all-zero extent.
Extent BoundsOf(const std::vector<MapPoint>& points);

// A colour as the console stores it: 0x00BBGGRR.
class Color {
public:
    Color() = default;
    explicit Color(std::uint32_t rgb) : rgb_(rgb & 0xFFFFFFu) {}
    std::uint32_t Rgb() const { return rgb_; }
    void SetRgb(std::uint32_t rgb) { rgb_ = rgb & 0xFFFFFFu; }
    int Red() const { return static_cast<int>(rgb_ & 0xFF); }
    int Green() const { return static_cast<int>((rgb_ >> 8) & 0xFF); }
    int Blue() const { return static_cast<int>((rgb_ >> 16) & 0xFF); }

private:
    std::uint32_t rgb_ = 0;
};

// A screen length: a value in a unit, turned into pixels with the display's pixels per logical
// inch. Units: 0 points (1/72 inch), 1 pixels, 2 millimetres; any other unit counts as pixels.
class Length {
public:
    static constexpr int kPoints = 0;
    static constexpr int kPixels = 1;
    static constexpr int kMillimetres = 2;

    Length() = default;
    Length(int unit, int pixelsPerInch, double value)
        : unit_(unit), pixelsPerInch_(pixelsPerInch), value_(value) {}
    int Unit() const { return unit_; }
    int PixelsPerInch() const { return pixelsPerInch_; }
    double Value() const { return value_; }
    // The length in pixels, at least 0 and at most 4096 (a non-finite value gives 0).
    double Pixels() const;

private:
    int unit_ = kPixels;
    int pixelsPerInch_ = 96;
    double value_ = 0;
};

// A polyline geometry: points appended in order.
class LineString {
public:
    void Append(double x, double y) { points_.push_back(MapPoint{x, y}); }
    const std::vector<MapPoint>& Points() const { return points_; }
    std::size_t Count() const { return points_.size(); }

private:
    std::vector<MapPoint> points_;
};

}  // namespace gis
