// The Qt 5 widgets side of console_maps_devices_bench, apart so that Qt's headers and the
// platform's never meet in one translation unit. Times are milliseconds of wall clock, each
// ending with a frame (the table painted whole into an image of its size).
#pragma once

#include <string>
#include <vector>

namespace maps_devices_peer {

bool Start();
void Stop();

// A QTableWidget of `headers.size()` columns at width x height: the fill (the rows' texts set,
// a frame), a repaint and a page scrolled down (each a frame). `cells` holds the texts row by
// row, headers.size() of them per row.
struct TableFrames {
    double fill = -1, repaint = -1, scroll = -1;
};
TableFrames FillTable(const std::vector<std::string>& headers,
                      const std::vector<std::string>& cells, int width, int height);

}  // namespace maps_devices_peer
