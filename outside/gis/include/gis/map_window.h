// The map canvas's window class. A host creates it as a child (the map page: control id 900 at
// (0, 30) under its title strip), finds the canvas with MapControlOf and drives it through the
// typed interface of map_control.h. The window paints the canvas's last picture, keeps the
// canvas's client size, asks its host for a redraw when resized, and raises the canvas's mouse
// events with map coordinates. A press captures the mouse until its release, so a drag goes on
// over other windows.
#pragma once

#include "gis/map_control.h"
#include "platform/window.h"

namespace gis {

constexpr const char* kMapControlClassName = "TarvexGisMap";

// Registers the window class once per process; true when it is registered.
bool RegisterMapControlClass();

// A visible child canvas of `parent` at `rect` (parent client coordinates) with control id
// `id`; null when it cannot be made.
HWND CreateMapControl(HWND parent, const RECT& rect, int id);

// The canvas of a map window; null for any other window.
MapControl* MapControlOf(HWND window);

}  // namespace gis
