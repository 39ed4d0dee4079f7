/*
 * Ties a window to the map drawn in it: base and added layers, the extent shown, and an off-screen
 * picture. Drawing, GetExtent and ClientToMap all go through SearchViewport, so they agree on one
 * mapping between pixels and map. New layers or a new extent reach the picture only when Redraw is
 * called, which renders and then asks the window to repaint.
 */
#include "gis/map_control.h"

#include <algorithm>

#include "gis/map_document.h"
#include "gis/map_renderer.h"
#include "platform/gdi_surface.h"
#include "platform/window.h"

namespace gis {

MapControl::MapControl() = default;

MapControl::~MapControl() { DropPicture(); }

bool MapControl::OpenDocument(const std::string& path, const std::string&) {
    MapDocument document;
    // A failed load empties the base layers but keeps the extent and the added layers.
    if (LoadMapDocument(path, &document) != MapDocumentError::None) {
        baseLayers_.clear();
        return false;
    }
    baseLayers_ = std::move(document.layers);
    extent_ = document.bounds;
    return true;
}

Extent MapControl::GetExtent() const { return SearchViewport().GetExtent(); }

void MapControl::PutExtent(const Extent& extent) {
    if (!extent.IsUsable()) return;
    const double size = std::max(extent.Width(), extent.Height());
    if (size < 1e-7 || size > 3600) return;
    extent_ = extent;
}

void MapControl::ClientToMap(int x, int y, double* mapX, double* mapY) const {
    const MapPoint p = SearchViewport().ClientToMap(x, y);
    if (mapX != nullptr) *mapX = p.x;
    if (mapY != nullptr) *mapY = p.y;
}

Viewport MapControl::SearchViewport() const { return Viewport(extent_, width_, height_); }

void MapControl::Redraw() {
    // Created on demand at the current client size; a resize drops the previous picture.
    if (picture_ == nullptr) {
        picture_ = tarvex::gfx::CreateDib32(width_, height_, &pictureBits_);
        if (picture_ == nullptr) return;
    }
    RenderMap(RenderTarget{pictureBits_, width_, height_, width_ * 4}, SearchViewport(), Layers(),
              elements_, &baseCache_);
    ++redraws_;
    if (window_ != nullptr && IsWindow(window_)) InvalidateRect(window_, nullptr, FALSE);
}

bool MapControl::AddLayer(std::shared_ptr<FeatureLayer> layer, int position) {
    if (layer == nullptr || position < 0) return false;
    if (std::find(boundLayers_.begin(), boundLayers_.end(), layer) != boundLayers_.end() ||
        std::find(baseLayers_.begin(), baseLayers_.end(), layer) != baseLayers_.end())
        return false;
    // The position counts among the added layers only and is cut to their number: 9 with two
    // present inserts at 2. Layers lists the base layers first, so they stay beneath.
    const auto at = std::min(static_cast<std::size_t>(position), boundLayers_.size());
    boundLayers_.insert(boundLayers_.begin() + static_cast<std::ptrdiff_t>(at), std::move(layer));
    return true;
}

std::vector<std::shared_ptr<FeatureLayer>> MapControl::Layers() const {
    std::vector<std::shared_ptr<FeatureLayer>> all = baseLayers_;
    all.insert(all.end(), boundLayers_.begin(), boundLayers_.end());
    return all;
}

std::shared_ptr<MapEvents> MapControl::EventSink() const {
    return closing_ ? nullptr : sink_.lock();
}

void MapControl::PrepareForDestroy() {
    closing_ = true;
    sink_.reset();
}

void MapControl::SetClientSize(int width, int height) {
    // A side of 0 becomes 1, so there is still a picture to create.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    DropPicture();
}

// pictureBits_ points into the bitmap, so it has to be cleared along with the handle.
void MapControl::DropPicture() {
    if (picture_ != nullptr) DeleteObject(picture_);
    picture_ = nullptr;
    pictureBits_ = nullptr;
}

}  // namespace gis
