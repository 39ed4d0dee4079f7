// The Qt 5 widgets side of console_views_pages_bench, apart so that Qt's headers and the
// platform's never meet in one translation unit. Times are milliseconds of wall clock, each
// ending with a frame (the view painted whole into an image of its size).
#pragma once

namespace views_pages_peer {

bool Start();
void Stop();

// A QListView in icon mode over a QStandardItemModel of `devices` labelled icons in the order
// of their states (3, 2, 1, 0, the rest; stable), at width x height: the fill (the order taken,
// the rows appended, a frame), a repaint (a frame), and a tick (one row in a hundred given a new
// icon, a frame).
struct IconFrames {
    double fill = -1, repaint = -1, tick = -1;
};
IconFrames IconGrid(int devices, int width, int height);

// A QTreeView over groups of devices of monitors (`devices` devices of `monitors` monitors in
// groups of 10 devices), each device a row with its monitors as children: the build (the model
// made, the groups expanded, a frame), a paint and a page scrolled down (each a frame).
struct TreeFrames {
    double build = -1, paint = -1, scroll = -1;
};
TreeFrames GroupedTree(int devices, int monitors, int width, int height);

}  // namespace views_pages_peer
