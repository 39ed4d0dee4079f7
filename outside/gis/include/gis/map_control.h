// The map canvas: a base map document, layers bound from data sources, graphic elements over
// them, the visible extent, and the picture of the last redraw. Hosts drive it through this
// typed interface; the window class of map_window.h shows it and turns mouse input into map
// events. One thread (the window's); nothing is locked.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gis/element_container.h"
#include "gis/feature_layer.h"
#include "gis/map_renderer.h"
#include "gis/map_types.h"
#include "gis/viewport.h"
#include "platform/gdi.h"

namespace gis {

// What the canvas tells its host, on the window's thread. Mouse events carry the button
// (1 left, 2 right, 4 middle; for moves, those held), the shift keys (1 Shift, 2 Ctrl, 4 Alt),
// the client point and the map point under it.
class MapEvents {
public:
    virtual ~MapEvents() = default;
    virtual void OnMouseDown(int button, int shift, int x, int y, double mapX, double mapY) = 0;
    virtual void OnMouseMove(int button, int shift, int x, int y, double mapX, double mapY) = 0;
    virtual void OnMouseUp(int button, int shift, int x, int y, double mapX, double mapY) = 0;
    virtual void OnDoubleClick(int button, int shift, int x, int y, double mapX, double mapY) = 0;
    // `delta` in wheel units (120 a notch, positive away from the user).
    virtual void OnMouseWheel(int button, int shift, int delta, int x, int y, double mapX,
                              double mapY) = 0;
    // The canvas's picture is stale (its window was resized): the host redraws, having placed
    // what it wants on the map first. The canvas asks; it does not redraw by itself.
    virtual void OnRedrawRequest(bool resized) = 0;
};

class MapControl {
public:
    MapControl();
    ~MapControl();
    MapControl(const MapControl&) = delete;
    MapControl& operator=(const MapControl&) = delete;

    // Opens a map document (map_document.h) as the base map and shows its bounding box. The
    // password is for documents that have one; ours have none and any text is accepted. A
    // document that is missing or cannot be read leaves the map without a base map, the
    // extent as it was, and answers false.
    bool OpenDocument(const std::string& path, const std::string& password = "");

    // The extent shown: the extent last put, widened to the window's shape.
    Extent GetExtent() const;
    // Shows `extent`. One that is not usable, narrower than 1e-7 or wider than 3600 degrees is
    // ignored.
    void PutExtent(const Extent& extent);
    // The map point at the centre of client pixel (x, y).
    void ClientToMap(int x, int y, double* mapX, double* mapY) const;
    // The viewport searches take (the extent shown at the window's size).
    Viewport SearchViewport() const;

    // Draws the map afresh into the canvas's picture and repaints the window. The base map is
    // drawn again only when the extent shown, the size or the layers changed.
    void Redraw();
    // How many times the map was drawn since the canvas was made.
    std::uint64_t RedrawCount() const { return redraws_; }

    ElementContainer& Elements() { return elements_; }
    const ElementContainer& Elements() const { return elements_; }

    // Inserts a layer among the bound layers at `position` (0 first, drawn just after the base
    // map; past the end appends). False for a null layer, a negative position or a layer
    // already on the map.
    bool AddLayer(std::shared_ptr<FeatureLayer> layer, int position);
    // The base map's layers, then the bound layers, in drawing order.
    std::vector<std::shared_ptr<FeatureLayer>> Layers() const;

    // Events go to `sink` (null: none). The canvas holds the sink weakly: the host owns it.
    void SetEventSink(std::weak_ptr<MapEvents> sink) { sink_ = std::move(sink); }
    std::shared_ptr<MapEvents> EventSink() const;
    // The host is about to destroy the canvas: no event is raised any more.
    void PrepareForDestroy();

    // Host side: the window's client size (a new size drops the picture until the next redraw),
    // the window to repaint after a redraw, the picture (null before the first redraw).
    void SetClientSize(int width, int height);
    int ClientWidth() const { return width_; }
    int ClientHeight() const { return height_; }
    void SetWindow(HWND window) { window_ = window; }
    HBITMAP Picture() const { return picture_; }

private:
    void DropPicture();

    std::vector<std::shared_ptr<FeatureLayer>> baseLayers_;
    std::vector<std::shared_ptr<FeatureLayer>> boundLayers_;
    ElementContainer elements_;
    Extent extent_{-180, -90, 180, 90};
    int width_ = 1;
    int height_ = 1;
    HWND window_ = nullptr;
    HBITMAP picture_ = nullptr;
    std::uint32_t* pictureBits_ = nullptr;
    BaseMapCache baseCache_;
    std::weak_ptr<MapEvents> sink_;
    std::uint64_t redraws_ = 0;
    bool closing_ = false;
};

}  // namespace gis
