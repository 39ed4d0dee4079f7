// The elements of a map, kept in a spatial index so that drawing a part of the map and finding
// elements near a point touch only the elements there.
//
// Index: a grid of square cells on several levels (0.25, 1, 4, 16, 64 and 256 degrees a side).
// An element sits on the finest level whose cell is at least as large as its bounds, in the
// (at most four) cells its bounds touch. A search looks at the cells its area touches on each
// level, or walks a level's occupied cells when they are fewer. Markers are indexed by their
// point and found by the picture they show (at most 256 pixels a side), so searches widen
// their area by half the largest picture size at the viewport's scale before testing each
// candidate exactly. That size is taken when a marker is added or moved: a symbol made larger
// afterwards may be missed beyond the size it had.
//
// Order: lines are drawn before markers; within a kind by the value given when adding
// (ascending), then in order of addition. Search results come topmost first: markers before
// lines, each kind in the reverse of drawing order.
//
// One thread: the container is not locked.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "gis/elements.h"
#include "gis/viewport.h"

namespace gis {

class ElementContainer {
public:
    ElementContainer() = default;
    ~ElementContainer();
    ElementContainer(const ElementContainer&) = delete;
    ElementContainer& operator=(const ElementContainer&) = delete;

    // Adds an element with a drawing rank (lower first within its kind). False for a null
    // element or one already in a container.
    bool AddElement(std::shared_ptr<Element> element, int rank);
    // False when the element is not in this container.
    bool RemoveElement(const std::shared_ptr<Element>& element);
    void Clear();
    std::size_t Count() const { return elements_.size(); }
    // Whether `element` is one of this container's.
    bool Holds(const Element& element) const { return element.owner_ == this; }

    // Elements drawn within `distance` map units of `point` (a marker's picture, a line's
    // segments), topmost first. A negative or non-finite distance finds nothing.
    ElementList SearchWithinDistance(MapPoint point, double distance,
                                     const Viewport& viewport) const;
    // Elements drawn at least partly inside `extent`, topmost first.
    ElementList SearchInExtent(const Extent& extent, const Viewport& viewport) const;

    // True when `element` is one of this container's and drawn at least partly inside
    // `extent`: the test a search applies to each element it finds, for a host that keeps its
    // own elements by name and need not search the whole extent for one of them.
    bool IsDrawnInExtent(const Element& element, const Extent& extent,
                         const Viewport& viewport) const;

    // Calls `draw` for every element drawn inside `extent`, in drawing order.
    void ForEachToDraw(const Extent& extent, const Viewport& viewport,
                       const std::function<void(const Element&)>& draw) const;

    // The marker's picture rectangle on the map at `viewport`'s scale; nothing without a point.
    static std::optional<Extent> MarkerArea(const MarkerElement& marker, const Viewport& viewport);

private:
    friend class Element;
    static constexpr int kLevels = 6;
    static bool DrawnInside(const Element& element, const Extent& extent, const Viewport& viewport);
    void Index(Element& element);
    void Unindex(Element& element);
    std::vector<Element*> Candidates(const Extent& area) const;

    std::map<std::uint64_t, std::shared_ptr<Element>> elements_;  // by serial
    std::array<std::unordered_map<std::uint64_t, std::vector<Element*>>, kLevels> cells_;
    std::uint64_t nextSerial_ = 1;
    mutable std::uint64_t visit_ = 0;
    double markerReach_ = 0;  // pixels
    // Every element in drawing order, made again after an addition or removal: a drawing of most
    // of the map walks it instead of sorting what it finds.
    mutable std::vector<Element*> drawOrder_;
    mutable bool drawOrderStale_ = true;
    // Holds the bounds of every element indexed since the last Clear (it never shrinks): an area
    // that contains it has every indexed element among its candidates.
    Extent indexedBounds_;
    bool anyIndexed_ = false;
};

}  // namespace gis
