// The Qt 5 widgets side of console_maps_lists_bench, apart so that Qt's headers and the
// platform's never meet in one translation unit. Times are milliseconds of wall clock, each
// ending with a frame (the view painted whole into an image of its size).
#pragma once

namespace maps_lists_peer {

bool Start();
void Stop();

// A QTreeView without children (uniform row heights) over a two-column QStandardItemModel of
// `rows` rows ("map <n>", a short second text), at width x height: the fill (the rows appended,
// a frame), a repaint and a page scrolled down (each a frame).
struct ListFrames {
    double fill = -1, repaint = -1, scroll = -1;
};
ListFrames TwoColumnList(int rows, int width, int height);

}  // namespace maps_lists_peer
