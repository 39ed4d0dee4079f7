/*
 * Holds the geometry and symbol of markers and lines and keeps the owning container's grid in
 * step. An accepted SetGeometry ends in GeometryChanged, which files the element anew; a refused
 * one returns before the stored geometry is touched.
 */
#include "gis/elements.h"

#include <cmath>

#include "gis/element_container.h"

namespace gis {

void Element::GeometryChanged() {
    if (owner_ == nullptr) return;
    // Unindex has to come first: it uses and clears the stored cell keys, to which Index then
    // appends. Rank and serial stay, so the drawing order remains valid.
    owner_->Unindex(*this);
    owner_->Index(*this);
}

bool MarkerElement::SetSymbol(std::shared_ptr<PictureMarkerSymbol> symbol) {
    if (symbol == nullptr) return false;
    symbol_ = std::move(symbol);
    return true;
}

bool MarkerElement::SetGeometry(MapPoint point) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return false;
    point_ = point;
    GeometryChanged();
    return true;
}

std::optional<Extent> MarkerElement::GeometryBounds() const {
    if (!point_) return std::nullopt;
    return Extent{point_->x, point_->y, point_->x, point_->y};
}

bool LineElement::SetSymbol(std::shared_ptr<SimpleLineSymbol> symbol) {
    if (symbol == nullptr) return false;
    symbol_ = std::move(symbol);
    return true;
}

bool LineElement::SetGeometry(const LineString& line) {
    if (line.Count() < 2) return false;
    for (const MapPoint& p : line.Points())
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    line_ = line;
    GeometryChanged();
    return true;
}

std::optional<Extent> LineElement::GeometryBounds() const {
    if (line_.Count() < 2) return std::nullopt;
    return BoundsOf(line_.Points());
}

}  // namespace gis
