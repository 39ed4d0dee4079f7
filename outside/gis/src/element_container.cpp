/*
 * Keeps a map's markers and lines and finds those near a point or drawn in an extent, using a grid
 * to narrow the choice. Adding an element gives it an owner, a serial and a rank, and files it
 * under a cell size that suits its bounds. A search widens its area by the marker reach, gathers
 * candidates and tests each one exactly. ForEachToDraw reports from bottom to top, while the
 * searches that return lists put the topmost first. Searches are const yet write visit stamps and
 * a cached order, so two must not run at once on one container.
 */
#include "gis/element_container.h"

#include <algorithm>
#include <cmath>

namespace gis {

namespace {

constexpr double kCellSizes[] = {0.25, 1, 4, 16, 64, 256};
constexpr double kIndexLimit = 1e6;         // coordinates beyond are indexed at the limit
constexpr double kMarkerReachPixels = 128;  // half the largest marker picture drawn
// Makes cell numbers non-negative before they are packed. The largest magnitude is 1e6 / 0.25 =
// 4,000,000, far below 2^29, so a biased number fits in 30 bits.
constexpr std::int64_t kCellBias = std::int64_t{1} << 29;

double ClampCoordinate(double v) { return std::clamp(v, -kIndexLimit, kIndexLimit); }

std::int64_t CellIndex(double v, double size) {
    return static_cast<std::int64_t>(std::floor(ClampCoordinate(v) / size));
}

std::uint64_t CellKey(std::int64_t cx, std::int64_t cy) {
    return (static_cast<std::uint64_t>(cx + kCellBias) << 30) |
           static_cast<std::uint64_t>(cy + kCellBias);
}

std::int64_t CellX(std::uint64_t key) { return static_cast<std::int64_t>(key >> 30) - kCellBias; }
std::int64_t CellY(std::uint64_t key) {
    return static_cast<std::int64_t>(key & ((std::uint64_t{1} << 30) - 1)) - kCellBias;
}

// Projects p onto the line through a and b and clamps the position to the segment. Coincident end
// points give a len2 of 0, where t = 0 measures the distance to a instead of dividing by zero.
double SegmentDistance(MapPoint p, MapPoint a, MapPoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Each axis counts only the overshoot past the nearer side: for x from 2 to 5, p.x = 9 gives dx =
// 4, and p.x = 3 gives 0.
double RectDistance(MapPoint p, const Extent& r) {
    const double dx = std::max({r.minX - p.x, 0.0, p.x - r.maxX});
    const double dy = std::max({r.minY - p.y, 0.0, p.y - r.maxY});
    return std::hypot(dx, dy);
}

// Whether segment a-b has a point inside r (Liang-Barsky clipping).
bool SegmentTouches(MapPoint a, MapPoint b, const Extent& r) {
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - r.minX, r.maxX - a.x, a.y - r.minY, r.maxY - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p means the segment enters through this side and raises t0; a positive one
        // means it leaves and lowers t1. From (0,0) to (4,0) with x from 1 to 3, t0 becomes 0.25
        // and t1 0.75, so it touches. Equality passes, so grazing an edge counts.
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

bool LineNear(const LineElement& line, MapPoint p, double distance) {
    const auto& points = line.Geometry().Points();
    for (std::size_t i = 1; i < points.size(); ++i)
        if (SegmentDistance(p, points[i - 1], points[i]) <= distance) return true;
    return false;
}

bool LineInside(const LineElement& line, const Extent& area) {
    const auto& points = line.Geometry().Points();
    for (std::size_t i = 1; i < points.size(); ++i)
        if (SegmentTouches(points[i - 1], points[i], area)) return true;
    return false;
}

// Drawing order: lines, then markers; by rank, then by addition.
struct DrawingOrder {
    int group;
    int rank;
    std::uint64_t serial;
    auto operator<=>(const DrawingOrder&) const = default;
};

}  // namespace

ElementContainer::~ElementContainer() { Clear(); }

// Refuses an element that already has an owner, this container included. The grid stores plain
// pointers, which the shared_ptr kept in elements_ holds valid.
bool ElementContainer::AddElement(std::shared_ptr<Element> element, int rank) {
    if (element == nullptr || element->owner_ != nullptr) return false;
    element->owner_ = this;
    element->serial_ = nextSerial_++;
    element->rank_ = rank;
    Index(*element);
    elements_.emplace(element->serial_, std::move(element));
    drawOrderStale_ = true;
    return true;
}

bool ElementContainer::RemoveElement(const std::shared_ptr<Element>& element) {
    if (element == nullptr || element->owner_ != this) return false;
    Unindex(*element);
    element->owner_ = nullptr;
    elements_.erase(element->serial_);
    // drawOrder_ still holds the removed pointer; this flag makes ForEachToDraw rebuild the list
    // before walking it. indexedBounds_ is not shrunk, which can only make the whole-map shortcut
    // rarer.
    drawOrderStale_ = true;
    return true;
}

void ElementContainer::Clear() {
    // Callers may still hold these elements, so each is released here and can be added to a
    // container again.
    for (auto& [serial, element] : elements_) {
        element->owner_ = nullptr;
        element->level_ = -1;
        element->cells_.clear();
    }
    elements_.clear();
    for (auto& level : cells_) level.clear();
    drawOrder_.clear();
    drawOrderStale_ = true;
    anyIndexed_ = false;
}

void ElementContainer::Index(Element& element) {
    const std::optional<Extent> bounds = element.GeometryBounds();
    if (!bounds) return;
    // Markers are filed by their point alone, so searches have to widen by half a picture's longer
    // side. A 48 by 32 picture contributes 24 pixels.
    if (element.Kind() == kMarkerElementKind)
        if (const auto& symbol = static_cast<const MarkerElement&>(element).Symbol())
            markerReach_ =
                std::max(markerReach_,
                         std::min(std::max(symbol->Width().Pixels(), symbol->Height().Pixels()) / 2,
                                  kMarkerReachPixels));
    if (!anyIndexed_) {
        indexedBounds_ = *bounds;
        anyIndexed_ = true;
    } else {
        indexedBounds_.minX = std::min(indexedBounds_.minX, bounds->minX);
        indexedBounds_.minY = std::min(indexedBounds_.minY, bounds->minY);
        indexedBounds_.maxX = std::max(indexedBounds_.maxX, bounds->maxX);
        indexedBounds_.maxY = std::max(indexedBounds_.maxY, bounds->maxY);
    }
    // Takes the first cell size not smaller than the longer side, so a bound that fits spans at
    // most two cells per axis. A bound 3 wide goes to size 4; from x = 3 to 6 it covers cells 0
    // and 1.
    const double size = std::max(bounds->Width(), bounds->Height());
    int level = kLevels - 1;
    for (int l = 0; l < kLevels; ++l)
        if (size <= kCellSizes[l]) {
            level = l;
            break;
        }
    const double cell = kCellSizes[level];
    element.level_ = level;
    // A bound larger than the top cell (or clamped far out) may touch more than four cells:
    // those elements are rare and each still sits in every cell it touches.
    for (std::int64_t cx = CellIndex(bounds->minX, cell); cx <= CellIndex(bounds->maxX, cell); ++cx)
        for (std::int64_t cy = CellIndex(bounds->minY, cell); cy <= CellIndex(bounds->maxY, cell);
             ++cy) {
            const std::uint64_t key = CellKey(cx, cy);
            cells_[level][key].push_back(&element);
            element.cells_.push_back(key);
        }
}

// Works from the keys stored by Index, not from the current bounds, since the geometry may already
// have changed.
void ElementContainer::Unindex(Element& element) {
    if (element.level_ < 0) return;
    auto& level = cells_[element.level_];
    for (std::uint64_t key : element.cells_) {
        auto it = level.find(key);
        if (it == level.end()) continue;
        std::erase(it->second, &element);
        // Dropping emptied cells keeps level.size() the count of occupied cells, which Candidates
        // weighs against the area.
        if (it->second.empty()) level.erase(it);
    }
    element.cells_.clear();
    element.level_ = -1;
}

// Returns the elements whose cells meet the area, which can include some that are not real hits.
// An element filed in several cells is returned once, because its visit_ takes this search's stamp
// when it is first met.
std::vector<Element*> ElementContainer::Candidates(const Extent& area) const {
    std::vector<Element*> found;
    const std::uint64_t stamp = ++visit_;
    auto take = [&](const std::vector<Element*>& list) {
        for (Element* e : list)
            if (e->visit_ != stamp) {
                e->visit_ = stamp;
                found.push_back(e);
            }
    };
    for (int l = 0; l < kLevels; ++l) {
        const auto& level = cells_[l];
        if (level.empty()) continue;
        const double cell = kCellSizes[l];
        const std::int64_t x0 = CellIndex(area.minX, cell), x1 = CellIndex(area.maxX, cell);
        const std::int64_t y0 = CellIndex(area.minY, cell), y1 = CellIndex(area.maxY, cell);
        const double spanned =
            (static_cast<double>(x1 - x0) + 1) * (static_cast<double>(y1 - y0) + 1);
        // Walks whichever is fewer, the occupied cells or the cells spanned. At size 0.25 an area
        // from 0 to 100 on both axes spans 401 x 401 = 160801 cells, so with 500 occupied the 500
        // are walked.
        if (spanned > static_cast<double>(level.size())) {
            for (const auto& [key, list] : level) {
                const std::int64_t cx = CellX(key), cy = CellY(key);
                if (cx >= x0 && cx <= x1 && cy >= y0 && cy <= y1) take(list);
            }
        } else {
            for (std::int64_t cx = x0; cx <= x1; ++cx)
                for (std::int64_t cy = y0; cy <= y1; ++cy)
                    if (auto it = level.find(CellKey(cx, cy)); it != level.end()) take(it->second);
        }
    }
    return found;
}

// The picture's box in map units, centred on the point, with each side limited to 256 pixels. With
// a Scale() of 0.5, a 32-pixel width gives hw = 8. Without a symbol the box shrinks to the point
// itself.
std::optional<Extent> ElementContainer::MarkerArea(const MarkerElement& marker,
                                                   const Viewport& viewport) {
    if (!marker.Geometry()) return std::nullopt;
    double w = 0, h = 0;
    if (marker.Symbol() != nullptr) {
        w = std::min(marker.Symbol()->Width().Pixels(), 2 * kMarkerReachPixels);
        h = std::min(marker.Symbol()->Height().Pixels(), 2 * kMarkerReachPixels);
    }
    const MapPoint p = *marker.Geometry();
    const double hw = w / 2 * viewport.Scale(), hh = h / 2 * viewport.Scale();
    return Extent{p.x - hw, p.y - hh, p.x + hw, p.y + hh};
}

namespace {

DrawingOrder OrderOf(int kind, int rank, std::uint64_t serial) {
    return DrawingOrder{kind == kMarkerElementKind ? 1 : 0, rank, serial};
}

}  // namespace

ElementList ElementContainer::SearchWithinDistance(MapPoint point, double distance,
                                                   const Viewport& viewport) const {
    if (!std::isfinite(distance) || distance < 0 || !std::isfinite(point.x) ||
        !std::isfinite(point.y))
        return {};
    // The grid knows only marker points, so the search box grows by the marker reach; the tests
    // below use the plain distance.
    const double reach = distance + markerReach_ * viewport.Scale();
    const Extent area{point.x - reach, point.y - reach, point.x + reach, point.y + reach};
    std::vector<std::pair<DrawingOrder, Element*>> hits;
    for (Element* e : Candidates(area)) {
        bool hit = false;
        if (e->Kind() == kMarkerElementKind) {
            const auto marker = MarkerArea(static_cast<const MarkerElement&>(*e), viewport);
            hit = marker && RectDistance(point, *marker) <= distance;
        } else if (e->Kind() == kLineElementKind) {
            hit = LineNear(static_cast<const LineElement&>(*e), point, distance);
        }
        if (hit) hits.emplace_back(OrderOf(e->Kind(), e->rank_, e->serial_), e);
    }
    std::sort(hits.begin(), hits.end(),
              [](const auto& a, const auto& b) { return b.first < a.first; });
    ElementList out;
    out.reserve(hits.size());
    for (const auto& hit : hits) out.push_back(elements_.at(hit.second->serial_));
    return out;
}

bool ElementContainer::DrawnInside(const Element& e, const Extent& extent,
                                   const Viewport& viewport) {
    if (e.Kind() == kMarkerElementKind) {
        const auto marker = MarkerArea(static_cast<const MarkerElement&>(e), viewport);
        return marker && marker->Intersects(extent);
    }
    return e.Kind() == kLineElementKind && LineInside(static_cast<const LineElement&>(e), extent);
}

bool ElementContainer::IsDrawnInExtent(const Element& element, const Extent& extent,
                                       const Viewport& viewport) const {
    if (element.owner_ != this) return false;
    // Negated comparisons refuse a NaN side as well as a reversed one.
    if (!(extent.maxX >= extent.minX) || !(extent.maxY >= extent.minY)) return false;
    return DrawnInside(element, extent, viewport);
}

ElementList ElementContainer::SearchInExtent(const Extent& extent, const Viewport& viewport) const {
    std::vector<std::pair<DrawingOrder, Element*>> hits;
    ForEachToDraw(extent, viewport, [&](const Element& e) {
        hits.emplace_back(OrderOf(e.Kind(), e.rank_, e.serial_), const_cast<Element*>(&e));
    });
    ElementList out;
    out.reserve(hits.size());
    for (auto it = hits.rbegin(); it != hits.rend(); ++it)
        out.push_back(elements_.at(it->second->serial_));
    return out;
}

// The callback must not search or change this container: a nested search would overwrite the
// stamps that the walk below relies on.
void ElementContainer::ForEachToDraw(const Extent& extent, const Viewport& viewport,
                                     const std::function<void(const Element&)>& draw) const {
    if (!(extent.maxX >= extent.minX) || !(extent.maxY >= extent.minY)) return;
    const double reach = markerReach_ * viewport.Scale();
    const Extent area{extent.minX - reach, extent.minY - reach, extent.maxX + reach,
                      extent.maxY + reach};
    auto inside = [&](const Element* e) { return DrawnInside(*e, extent, viewport); };
    // An area holding every indexed element needs no index: the kept order is walked whole.
    const bool whole = anyIndexed_ && area.minX <= indexedBounds_.minX &&
                       area.minY <= indexedBounds_.minY && area.maxX >= indexedBounds_.maxX &&
                       area.maxY >= indexedBounds_.maxY;
    std::vector<Element*> candidates;
    if (!whole) candidates = Candidates(area);
    // From a quarter of the elements up, the kept order is filtered instead of sorting the
    // candidates. With 1000 elements, 250 candidates take this path.
    if (whole || candidates.size() * 4 >= elements_.size()) {
        // Most of the map: the candidates carry this search's stamp; walk the kept order.
        if (drawOrderStale_) {
            std::vector<std::pair<DrawingOrder, Element*>> all;
            all.reserve(elements_.size());
            for (const auto& [serial, e] : elements_)
                all.emplace_back(OrderOf(e->Kind(), e->rank_, e->serial_), e.get());
            std::sort(all.begin(), all.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
            drawOrder_.clear();
            drawOrder_.reserve(all.size());
            for (const auto& entry : all) drawOrder_.push_back(entry.second);
            drawOrderStale_ = false;
        }
        // Still the stamp of the Candidates call above. When whole is true no such call was made,
        // so the stamp is not consulted.
        const std::uint64_t stamp = visit_;
        for (Element* e : drawOrder_)
            if ((whole || e->visit_ == stamp) && inside(e)) draw(*e);
        return;
    }
    std::vector<std::pair<DrawingOrder, Element*>> hits;
    for (Element* e : candidates)
        if (inside(e)) hits.emplace_back(OrderOf(e->Kind(), e->rank_, e->serial_), e);
    std::sort(hits.begin(), hits.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& hit : hits) draw(*hit.second);
}

}  // namespace gis
