// Graphic elements drawn over the base map: a marker (a picture at a point) and a line (a
// polyline in a line symbol). Every element has a kind and a name; hosts name elements after
// their own items and find them again by that name.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gis/map_types.h"
#include "gis/symbols.h"

namespace gis {

class ElementContainer;

constexpr int kMarkerElementKind = 4352;
constexpr int kLineElementKind = 4608;

class Element {
public:
    virtual ~Element() = default;
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    virtual int Kind() const = 0;
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // The bounds of the geometry on the map; nothing for an element without one.
    virtual std::optional<Extent> GeometryBounds() const = 0;

protected:
    Element() = default;
    // Tells the container holding the element (if any) that its geometry moved.
    void GeometryChanged();

private:
    friend class ElementContainer;
    std::string name_;
    ElementContainer* owner_ = nullptr;
    std::uint64_t serial_ = 0;  // order of addition
    int rank_ = 0;              // the value it was added with
    int level_ = -1;            // the index level its cells are on; -1 not indexed
    std::vector<std::uint64_t> cells_;
    mutable std::uint64_t visit_ = 0;
};

class MarkerElement : public Element {
public:
    int Kind() const override { return kMarkerElementKind; }
    // False (nothing changes) for a null symbol.
    bool SetSymbol(std::shared_ptr<PictureMarkerSymbol> symbol);
    const std::shared_ptr<PictureMarkerSymbol>& Symbol() const { return symbol_; }
    // False (nothing changes) for a point that is not finite.
    bool SetGeometry(MapPoint point);
    const std::optional<MapPoint>& Geometry() const { return point_; }
    std::optional<Extent> GeometryBounds() const override;

private:
    std::shared_ptr<PictureMarkerSymbol> symbol_;
    std::optional<MapPoint> point_;
};

class LineElement : public Element {
public:
    int Kind() const override { return kLineElementKind; }
    bool SetSymbol(std::shared_ptr<SimpleLineSymbol> symbol);
    const std::shared_ptr<SimpleLineSymbol>& Symbol() const { return symbol_; }
    // False (nothing changes) for fewer than two points or a point that is not finite.
    bool SetGeometry(const LineString& line);
    const LineString& Geometry() const { return line_; }
    std::optional<Extent> GeometryBounds() const override;

private:
    std::shared_ptr<SimpleLineSymbol> symbol_;
    LineString line_;
};

using ElementList = std::vector<std::shared_ptr<Element>>;

}  // namespace gis
