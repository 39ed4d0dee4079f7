#include "gis/map_renderer.h"

#include "thin_lines.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <thread>
#include <utility>

namespace gis {

namespace {

// Cairo keeps coordinates in 24.8 fixed point; points far off the target are pulled in so
// deep zooms draw what is on screen instead of wrapping around.
constexpr double kPixelLimit = 4.0e6;

void SetRgb(cairo_t* cr, std::uint32_t rgb) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                         (rgb & 0xFF) / 255.0);
}

// Rows of one band when the elements are drawn on several threads; a frame with fewer elements
// than kBandElements is drawn on one (the threads would cost more than they save).
constexpr int kBandRows = 32;
constexpr std::size_t kBandElements = 2000;
constexpr int kMostRenderThreads = 8;

// 0: as many threads as the machine has (up to kMostRenderThreads); else that many.
std::atomic<int> g_renderThreads{0};

// The threads a drawing of `height` rows may use: the setting, else the machine's (up to
// kMostRenderThreads), no more than there are bands of rows.
int RenderThreads(int height) {
    int threads = g_renderThreads.load();
    if (threads == 0)
        threads = std::min<int>(static_cast<int>(std::thread::hardware_concurrency()),
                                kMostRenderThreads);
    return std::clamp(threads, 1, std::max(1, (height + kBandRows - 1) / kBandRows));
}

// The threads the elements are drawn on: one for a few, unless the number is set.
int ElementThreads(std::size_t elements, int height) {
    return g_renderThreads.load() == 0 && elements < kBandElements ? 1 : RenderThreads(height);
}

// Where the drawing stands between cairo and direct writes to the pixels: cairo's pending work
// is flushed before pixels are written, and cairo told of them before it draws again.
class PixelAccess {
public:
    PixelAccess(cairo_surface_t* surface, const RenderTarget& target)
        : surface_(surface), target_(target) {}
    std::uint32_t* Pixels() {
        if (!direct_) {
            cairo_surface_flush(surface_);
            direct_ = true;
        }
        return target_.pixels;
    }
    void BeforeCairo() {
        if (direct_) {
            cairo_surface_mark_dirty(surface_);
            direct_ = false;
        }
    }
    const RenderTarget& Target() const { return target_; }

private:
    cairo_surface_t* surface_;
    const RenderTarget& target_;
    bool direct_ = false;
};

// Points closer than half a pixel to the last one drawn add nothing at this scale: the outline
// is drawn from the points that move the pen (the ring's last point always does).
constexpr double kPenStep = 0.5;

// The client points of a ring that move the pen, its first and last always among them.
void RingPoints(const Viewport& view, const std::vector<MapPoint>& ring,
                std::vector<MapPoint>& out) {
    out.clear();
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const double x = std::clamp(view.ClientX(ring[i].x), -kPixelLimit, kPixelLimit);
        const double y = std::clamp(view.ClientY(ring[i].y), -kPixelLimit, kPixelLimit);
        if (i == 0 || i + 1 == ring.size() || std::abs(x - out.back().x) >= kPenStep ||
            std::abs(y - out.back().y) >= kPenStep)
            out.push_back(MapPoint{x, y});
    }
}

// The visible areas of the layers in client pixels, worked out once for every band that draws
// them: each ring's pen points and the rows the area covers.
struct AreaShape {
    std::size_t layer = 0;
    std::uint32_t land = 0;
    std::vector<std::vector<MapPoint>> rings;
    double top = 0, bottom = 0;
};

std::vector<AreaShape> VisibleAreas(const Viewport& view,
                                    const std::vector<std::shared_ptr<FeatureLayer>>& layers) {
    const Extent& visible = view.GetExtent();
    std::vector<AreaShape> areas;
    for (std::size_t l = 0; l < layers.size(); ++l) {
        const auto& layer = layers[l];
        if (!layer->Bounds() || !layer->Bounds()->Intersects(visible)) continue;
        std::size_t index = 0;
        for (const Feature& f : layer->Features()) {
            const std::uint32_t land = kLandColors[index++ % std::size(kLandColors)];
            if (!f.bounds.Intersects(visible)) continue;
            AreaShape area{l, land, {}, kPixelLimit, -kPixelLimit};
            for (const auto& ring : f.rings) {
                area.rings.emplace_back();
                RingPoints(view, ring, area.rings.back());
                for (const MapPoint& p : area.rings.back()) {
                    area.top = std::min(area.top, p.y);
                    area.bottom = std::max(area.bottom, p.y);
                }
            }
            areas.push_back(std::move(area));
        }
    }
    return areas;
}

// The ring with the points dropped that lie, with both their neighbours, beyond y = low or
// beyond y = high on the same side: the edge joining what is left there stays on that side, so
// between the lines the ring covers what it covered, and every edge that reaches in between
// keeps its own end points (a cut at the lines would move them by cairo's rounding). Empty when
// the whole ring lies beyond one line.
void ThinRingOutsideRows(const std::vector<MapPoint>& ring, double low, double high,
                         std::vector<MapPoint>& out) {
    out.clear();
    const std::size_t n = ring.size();
    auto side = [&](std::size_t i) { return ring[i].y < low ? -1 : ring[i].y > high ? 1 : 0; };
    bool allBeyond = true;
    for (std::size_t i = 0; i < n && allBeyond; ++i) allBeyond = side(i) != 0 && side(i) == side(0);
    if (allBeyond) return;
    for (std::size_t i = 0; i < n; ++i) {
        const int here = side(i);
        if (here != 0 && side((i + n - 1) % n) == here && side((i + 1) % n) == here) continue;
        out.push_back(ring[i]);
    }
}

// The rows from `rowBegin` up to `rowEnd` of the sea and the areas: fills in layer order by
// cairo, clipped to the rows, then borders straight into the pixels, the first layer's (the
// country's outline) last and thicker. Every pixel gets the value a drawing of all rows at once
// gives it.
void DrawBaseRows(const RenderTarget& target, const std::vector<AreaShape>& areas,
                  std::size_t layerCount, int rowBegin, int rowEnd) {
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(target.pixels), CAIRO_FORMAT_ARGB32, target.width,
        target.height, target.stride);
    cairo_t* cr = cairo_create(surface);
    cairo_rectangle(cr, 0, rowBegin, target.width, rowEnd - rowBegin);
    cairo_clip(cr);
    SetRgb(cr, kSeaColor);
    cairo_paint(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // Every area's edge lies under a border drawn after it: the fills need no fine antialiasing.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_FAST);
    auto inRows = [&](const AreaShape& area, double reach) {
        return area.bottom + reach >= rowBegin && area.top - reach < rowEnd;
    };
    // Rings are thinned beyond the rows (a pixel beyond them either way) before cairo gets them,
    // so a band does not pay for the parts of a large area the others draw.
    std::vector<MapPoint> cut;
    for (const AreaShape& area : areas) {
        if (!inRows(area, 2)) continue;
        for (const auto& points : area.rings) {
            const bool whole = area.top >= rowBegin - 1 && area.bottom <= rowEnd + 1;
            if (!whole) ThinRingOutsideRows(points, rowBegin - 1.0, rowEnd + 1.0, cut);
            const std::vector<MapPoint>& ring = whole ? points : cut;
            if (ring.empty()) continue;
            cairo_move_to(cr, ring[0].x, ring[0].y);
            for (std::size_t k = 1; k < ring.size(); ++k) cairo_line_to(cr, ring[k].x, ring[k].y);
            cairo_close_path(cr);
        }
        SetRgb(cr, area.land);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    // cairo's fills are done before the borders are written.
    for (std::size_t l = layerCount; l-- > 0;) {
        const std::uint32_t rgb = l == 0 ? kOutlineColor : kBorderColor;
        const double width = l == 0 ? 1.4 : 0.8;
        for (const AreaShape& area : areas) {
            if (area.layer != l || !inRows(area, width + 2)) continue;
            for (const auto& points : area.rings)
                for (std::size_t k = 1; k <= points.size(); ++k) {
                    const MapPoint& a = points[k - 1];
                    const MapPoint& b = points[k % points.size()];
                    BlendThinLine(target, a.x, a.y, b.x, b.y, width, rgb, rowBegin, rowEnd);
                }
        }
    }
}

struct LineLook {
    std::uint32_t rgb = 0;
    double width = 1;
    int style = 0;
    bool operator==(const LineLook&) const = default;
};

LineLook LookOf(const LineElement& line) {
    LineLook look;
    if (const auto& symbol = line.Symbol()) {
        // 0x00BBGGRR to 0x00RRGGBB.
        const Color& c = symbol->GetColor();
        look.rgb = (static_cast<std::uint32_t>(c.Red()) << 16) |
                   (static_cast<std::uint32_t>(c.Green()) << 8) |
                   static_cast<std::uint32_t>(c.Blue());
        look.width = std::max(symbol->Width().Pixels(), 0.5);
        look.style = symbol->Style();
    }
    return look;
}

void StrokeLines(cairo_t* cr, const LineLook& look) {
    SetRgb(cr, look.rgb);
    cairo_set_line_width(cr, look.width);
    const double w = look.width;
    const double dash[] = {4 * w, 2 * w}, dot[] = {w, 2 * w}, dashDot[] = {4 * w, 2 * w, w, 2 * w};
    switch (look.style) {
        case 1:
            cairo_set_dash(cr, dash, 2, 0);
            break;
        case 2:
            cairo_set_dash(cr, dot, 2, 0);
            break;
        case 3:
            cairo_set_dash(cr, dashDot, 4, 0);
            break;
        default:
            cairo_set_dash(cr, nullptr, 0, 0);
            break;
    }
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

// Solid lines up to kThinLineMaxWidth wide are drawn straight into the pixels.
bool IsThin(const LineLook& look) {
    return (look.style < 1 || look.style > 3) && look.width <= kThinLineMaxWidth;
}

// `d` * (255 - a) / 255 rounded as the straight "over" does, added to `s`, for two 8-bit channels
// held 16 bits apart (0x00XX00YY): exact for every value, saturating at 255 as the channels do
// one by one.
inline std::uint32_t OverLanes(std::uint32_t s, std::uint32_t d, std::uint32_t keep) {
    const std::uint32_t t = d * keep + 0x007F007Fu;
    const std::uint32_t q = ((t + 0x00010001u + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    const std::uint32_t v = s + q;
    return (v | (((v & 0x01000100u) >> 8) * 0xFFu)) & 0x00FF00FFu;
}

inline std::uint32_t Over(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    const std::uint32_t keep = 255 - a;
    return OverLanes(s & 0x00FF00FFu, d & 0x00FF00FFu, keep) |
           (OverLanes((s >> 8) & 0x00FF00FFu, (d >> 8) & 0x00FF00FFu, keep) << 8);
}

// A picture at its own size on whole pixels: composited straight into the target (premultiplied
// "over"), which costs a small part of a cairo paint for an 18 x 18 picture. Only the rows from
// `rowBegin` up to `rowEnd` are written.
void BlitPicture(const RenderTarget& t, const Image& image, int left, int top, int rowBegin = 0,
                 int rowEnd = std::numeric_limits<int>::max()) {
    const int x0 = std::max(left, 0), y0 = std::max({top, 0, rowBegin});
    const int x1 = std::min(left + image.Width(), t.width),
              y1 = std::min({top + image.Height(), t.height, rowEnd});
    if (x0 >= x1 || y0 >= y1) return;
    std::uint32_t* pixels = t.pixels;
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * t.stride);
        const std::uint32_t* from = image.Row(y - top);
        const Image::RowSpan& span = image.Span(y - top);
        // Clear ends are skipped, the opaque middle copied, the rest blended.
        const int from0 = std::max(x0, left + span.first), to0 = std::min(x1, left + span.last);
        const int solid0 = std::clamp(left + span.opaqueFirst, from0, std::max(from0, to0));
        const int solid1 = std::clamp(left + span.opaqueLast, solid0, std::max(solid0, to0));
        for (int x = from0; x < solid0; ++x) row[x] = Over(from[x - left], row[x]);
        if (solid1 > solid0)
            std::memcpy(row + solid0, from + (solid0 - left),
                        static_cast<std::size_t>(solid1 - solid0) * 4);
        for (int x = solid1; x < to0; ++x) row[x] = Over(from[x - left], row[x]);
    }
}

// The top-left pixel of a marker's picture when it is drawn at its own size on whole pixels
// (straight into the pixels), else nothing (cairo scales it, or draws a dot without a picture).
std::optional<std::pair<int, int>> DirectMarkerCorner(const Viewport& view,
                                                      const MarkerElement& marker,
                                                      const Image** image) {
    const auto& symbol = marker.Symbol();
    *image = symbol != nullptr ? symbol->GetImage().get() : nullptr;
    if (*image == nullptr || (*image)->Surface() == nullptr) return std::nullopt;
    const MapPoint p = *marker.Geometry();
    const double w = symbol->Width().Pixels(), h = symbol->Height().Pixels();
    if (!(w > 0) || !(h > 0)) return std::nullopt;
    const double left = std::round(view.ClientX(p.x) - w / 2),
                 top = std::round(view.ClientY(p.y) - h / 2);
    if (std::abs(w - (*image)->Width()) < 1e-9 && std::abs(h - (*image)->Height()) < 1e-9 &&
        std::abs(left) < kPixelLimit && std::abs(top) < kPixelLimit)
        return std::make_pair(static_cast<int>(left), static_cast<int>(top));
    return std::nullopt;
}

void DrawMarker(cairo_t* cr, PixelAccess& access, const Viewport& view,
                const MarkerElement& marker) {
    const Image* image = nullptr;
    if (const auto corner = DirectMarkerCorner(view, marker, &image)) {
        access.Pixels();
        BlitPicture(access.Target(), *image, corner->first, corner->second);
        return;
    }
    const MapPoint p = *marker.Geometry();
    const double cx = view.ClientX(p.x), cy = view.ClientY(p.y);
    const auto& symbol = marker.Symbol();
    if (image == nullptr || image->Surface() == nullptr) {
        // A point without a picture still shows where it is.
        access.BeforeCairo();
        cairo_arc(cr, cx, cy, 3, 0, 2 * M_PI);
        SetRgb(cr, 0x606060);
        cairo_fill(cr);
        return;
    }
    const double w = symbol->Width().Pixels(), h = symbol->Height().Pixels();
    if (w <= 0 || h <= 0) return;
    const double left = std::round(cx - w / 2), top = std::round(cy - h / 2);
    access.BeforeCairo();
    cairo_save(cr);
    cairo_translate(cr, left, top);
    cairo_scale(cr, w / image->Width(), h / image->Height());
    cairo_set_source_surface(cr, image->Surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_rectangle(cr, 0, 0, image->Width(), image->Height());
    cairo_fill(cr);
    cairo_restore(cr);
}

// Draws the sea and the polygon layers onto the target, in bands of rows on threads of their own
// when the machine has them.
void DrawBase(const RenderTarget& target, const Viewport& viewport,
              const std::vector<std::shared_ptr<FeatureLayer>>& layers) {
    const std::vector<AreaShape> areas = VisibleAreas(viewport, layers);
    const int bands = RenderThreads(target.height);
    const int rows = (target.height + bands - 1) / bands;
    std::vector<std::thread> helpers;
    for (int band = 1; band < bands; ++band)
        helpers.emplace_back([&, band] {
            DrawBaseRows(target, areas, layers.size(), band * rows,
                         std::min(target.height, (band + 1) * rows));
        });
    DrawBaseRows(target, areas, layers.size(), 0, std::min(target.height, rows));
    for (std::thread& helper : helpers) helper.join();
}

// How many whole pixels the cached base map moved to show `viewport` at the same scale: the
// view's pixel (x, y) is the cache's (x + dx, y + dy). False when the scale differs, the move
// is not whole pixels, or nothing of the cache stays on screen.
bool CacheShift(const BaseMapCache& cache, const Viewport& viewport, int* dx, int* dy) {
    const double scale = viewport.Scale();
    if (cache.scale <= 0 || std::abs(cache.scale - scale) > scale * 1e-12) return false;
    const Extent& e = viewport.GetExtent();
    const double x = (e.minX - cache.extent.minX) / scale, y = (cache.extent.maxY - e.maxY) / scale;
    if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x - std::round(x)) > 1e-3 ||
        std::abs(y - std::round(y)) > 1e-3 || std::abs(x) >= cache.width ||
        std::abs(y) >= cache.height)
        return false;
    *dx = static_cast<int>(std::round(x));
    *dy = static_cast<int>(std::round(y));
    return true;
}

// Moves the cached picture by (dx, dy) and draws the strips it uncovers, each as a small map of
// its own at the same scale.
void ShiftCache(BaseMapCache& cache, const Viewport& viewport, int dx, int dy,
                const std::vector<std::shared_ptr<FeatureLayer>>& layers) {
    const int w = cache.width, h = cache.height;
    std::vector<std::uint32_t> moved(cache.pixels.size(), 0);
    const int x0 = std::max(0, -dx), x1 = std::min(w, w - dx);
    for (int y = std::max(0, -dy); y < std::min(h, h - dy); ++y)
        std::memcpy(&moved[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                           static_cast<std::size_t>(x0)],
                    &cache.pixels[static_cast<std::size_t>(y + dy) * static_cast<std::size_t>(w) +
                                  static_cast<std::size_t>(x0 + dx)],
                    static_cast<std::size_t>(x1 - x0) * 4);
    cache.pixels.swap(moved);
    const Extent& e = viewport.GetExtent();
    const double scale = viewport.Scale();
    auto strip = [&](int left, int top, int width, int height) {
        if (width <= 0 || height <= 0) return;
        const Extent part{e.minX + left * scale, e.maxY - (top + height) * scale,
                          e.minX + (left + width) * scale, e.maxY - top * scale};
        DrawBase(RenderTarget{cache.pixels.data() +
                                  static_cast<std::size_t>(top) * static_cast<std::size_t>(w) +
                                  static_cast<std::size_t>(left),
                              width, height, w * 4},
                 Viewport(part, width, height), layers);
    };
    if (dx > 0) strip(w - dx, 0, dx, h);
    if (dx < 0) strip(0, 0, -dx, h);
    if (dy > 0) strip(x0, h - dy, x1 - x0, dy);
    if (dy < 0) strip(x0, 0, x1 - x0, -dy);
}

// Copies a picture of `height` rows; a whole screen's worth on up to four threads (the copy is
// bound by the memory's speed, which a few threads fill).
void CopyRows(std::uint32_t* to, int toStride, const std::uint32_t* from, int fromStride, int width,
              int height) {
    auto copy = [=](int begin, int end) {
        for (int y = begin; y < end; ++y)
            std::memcpy(
                reinterpret_cast<unsigned char*>(to) + static_cast<std::ptrdiff_t>(y) * toStride,
                reinterpret_cast<const unsigned char*>(from) +
                    static_cast<std::ptrdiff_t>(y) * fromStride,
                static_cast<std::size_t>(width) * 4);
    };
    const int parts = static_cast<std::int64_t>(width) * height >= 512 * 1024
                          ? std::min(RenderThreads(height), 4)
                          : 1;
    const int rows = (height + parts - 1) / parts;
    std::vector<std::thread> helpers;
    for (int part = 1; part < parts; ++part)
        helpers.emplace_back(copy, part * rows, std::min(height, (part + 1) * rows));
    copy(0, std::min(height, rows));
    for (std::thread& helper : helpers) helper.join();
}

// Elements drawn on one thread, in order, with cairo where the direct writes cannot.
void DrawElements(const RenderTarget& target, const Viewport& viewport,
                  const std::vector<const Element*>& visible) {
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(target.pixels), CAIRO_FORMAT_ARGB32, target.width,
        target.height, target.stride);
    cairo_t* cr = cairo_create(surface);
    PixelAccess access(surface, target);

    access.BeforeCairo();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    // Lines of one look that follow each other go into one path and one stroke.
    bool pending = false;
    LineLook current;
    for (const Element* element : visible) {
        const Element& e = *element;
        if (e.Kind() == kLineElementKind) {
            const auto& line = static_cast<const LineElement&>(e);
            const LineLook look = LookOf(line);
            const auto& points = line.Geometry().Points();
            auto clientX = [&](std::size_t k) {
                return std::clamp(viewport.ClientX(points[k].x), -kPixelLimit, kPixelLimit);
            };
            auto clientY = [&](std::size_t k) {
                return std::clamp(viewport.ClientY(points[k].y), -kPixelLimit, kPixelLimit);
            };
            if (IsThin(look)) {
                if (pending) {
                    access.BeforeCairo();
                    StrokeLines(cr, current);
                    pending = false;
                }
                access.Pixels();
                for (std::size_t k = 1; k < points.size(); ++k)
                    BlendThinLine(target, clientX(k - 1), clientY(k - 1), clientX(k), clientY(k),
                                  look.width, look.rgb);
                continue;
            }
            access.BeforeCairo();
            if (pending && !(look == current)) StrokeLines(cr, current);
            current = look;
            pending = true;
            for (std::size_t k = 0; k < points.size(); ++k) {
                if (k == 0)
                    cairo_move_to(cr, clientX(k), clientY(k));
                else
                    cairo_line_to(cr, clientX(k), clientY(k));
            }
            continue;
        }
        if (pending) {
            access.BeforeCairo();
            StrokeLines(cr, current);
            pending = false;
        }
        DrawMarker(cr, access, viewport, static_cast<const MarkerElement&>(e));
    }
    access.BeforeCairo();
    if (pending) StrokeLines(cr, current);

    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
}

// One element as the bands draw it: its rows, and what it draws with.
struct BandItem {
    int rowMin = 0, rowMax = -1;   // the rows it may touch
    const Image* image = nullptr;  // a marker's picture, at (left, top)
    int left = 0, top = 0;
    std::size_t firstPoint = 0, points = 0;  // a line's client points in the shared list
    LineLook look;
};

struct BandItems {
    std::vector<BandItem> items;
    std::vector<MapPoint> clientPoints;
};

// Adds the element as the bands draw it; false (nothing added) when it is not drawn straight
// into the pixels (a dashed or wide line, a scaled picture, a point without one).
bool AddBandItem(const Element& e, const Viewport& viewport, BandItems& out) {
    BandItem item;
    if (e.Kind() == kLineElementKind) {
        const auto& line = static_cast<const LineElement&>(e);
        item.look = LookOf(line);
        if (!IsThin(item.look)) return false;
        item.firstPoint = out.clientPoints.size();
        double low = kPixelLimit, high = -kPixelLimit;
        for (const MapPoint& p : line.Geometry().Points()) {
            const double x = std::clamp(viewport.ClientX(p.x), -kPixelLimit, kPixelLimit);
            const double y = std::clamp(viewport.ClientY(p.y), -kPixelLimit, kPixelLimit);
            out.clientPoints.push_back(MapPoint{x, y});
            low = std::min(low, y);
            high = std::max(high, y);
        }
        item.points = out.clientPoints.size() - item.firstPoint;
        // The band's thickness and its softened square ends reach past the points.
        const double reach = item.look.width + 2;
        item.rowMin = static_cast<int>(std::floor(low - reach));
        item.rowMax = static_cast<int>(std::floor(high + reach));
    } else {
        if (e.Kind() != kMarkerElementKind) return false;
        const auto corner =
            DirectMarkerCorner(viewport, static_cast<const MarkerElement&>(e), &item.image);
        if (!corner) return false;
        item.left = corner->first;
        item.top = corner->second;
        item.rowMin = item.top;
        item.rowMax = item.top + item.image->Height() - 1;
    }
    out.items.push_back(item);
    return true;
}

// Draws the elements in bands of rows on `threads` threads: each pixel is written only by its
// band's thread, in the elements' order, so the picture is the one DrawElements makes.
void DrawElementsInBands(const RenderTarget& target, const BandItems& all, int threads) {
    const std::vector<BandItem>& items = all.items;
    const std::vector<MapPoint>& clientPoints = all.clientPoints;
    const int bandRows = kBandRows;
    const int bands = (target.height + bandRows - 1) / bandRows;
    std::atomic<int> next{0};
    auto work = [&] {
        for (int band = next++; band < bands; band = next++) {
            const int rowBegin = band * bandRows,
                      rowEnd = std::min(target.height, rowBegin + bandRows);
            for (const BandItem& item : items) {
                if (item.rowMax < rowBegin || item.rowMin >= rowEnd) continue;
                if (item.image != nullptr) {
                    BlitPicture(target, *item.image, item.left, item.top, rowBegin, rowEnd);
                    continue;
                }
                for (std::size_t k = 1; k < item.points; ++k) {
                    const MapPoint& a = clientPoints[item.firstPoint + k - 1];
                    const MapPoint& b = clientPoints[item.firstPoint + k];
                    BlendThinLine(target, a.x, a.y, b.x, b.y, item.look.width, item.look.rgb,
                                  rowBegin, rowEnd);
                }
            }
        }
    };
    std::vector<std::thread> helpers;
    helpers.reserve(static_cast<std::size_t>(threads - 1));
    for (int t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers) helper.join();
}

}  // namespace

void RenderMap(const RenderTarget& target, const Viewport& viewport,
               const std::vector<std::shared_ptr<FeatureLayer>>& layers,
               const ElementContainer& elements, BaseMapCache* cache) {
    if (target.pixels == nullptr || target.width <= 0 || target.height <= 0 ||
        target.stride < target.width * 4)
        return;
    std::vector<std::uint64_t> layerKeys;
    for (const auto& layer : layers) layerKeys.push_back(layer->Revision());
    const bool sameBase = cache != nullptr && cache->width == target.width &&
                          cache->height == target.height && cache->layers == layerKeys;
    int dx = 0, dy = 0;
    if (sameBase && CacheShift(*cache, viewport, &dx, &dy)) {
        if (dx != 0 || dy != 0) ShiftCache(*cache, viewport, dx, dy, layers);
        cache->extent = viewport.GetExtent();
        CopyRows(target.pixels, target.stride, cache->pixels.data(), target.width * 4, target.width,
                 target.height);
    } else {
        DrawBase(target, viewport, layers);
        if (cache != nullptr) {
            cache->pixels.resize(static_cast<std::size_t>(target.width) *
                                 static_cast<std::size_t>(target.height));
            CopyRows(cache->pixels.data(), target.width * 4, target.pixels, target.stride,
                     target.width, target.height);
            cache->width = target.width;
            cache->height = target.height;
            cache->extent = viewport.GetExtent();
            cache->scale = viewport.Scale();
            cache->layers = std::move(layerKeys);
        }
    }
    // Kept between drawings of this thread, so a frame does not map fresh pages for them.
    thread_local std::vector<const Element*> visible;
    thread_local BandItems band;
    visible.clear();
    band.items.clear();
    band.clientPoints.clear();
    bool direct = true;
    elements.ForEachToDraw(viewport.GetExtent(), viewport, [&](const Element& e) {
        visible.push_back(&e);
        if (direct) direct = AddBandItem(e, viewport, band);
    });
    const int threads = ElementThreads(visible.size(), target.height);
    if (direct && threads > 1)
        DrawElementsInBands(target, band, threads);
    else
        DrawElements(target, viewport, visible);
}

void SetRenderThreads(int threads) { g_renderThreads.store(std::max(threads, 0)); }

}  // namespace gis
