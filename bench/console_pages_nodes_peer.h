// The Qt 5 widgets side of console_pages_nodes_bench, kept apart so that neither Qt's headers nor
// the platform's meet in one translation unit: a QListView in icon mode over a model of a
// group's devices (a 32-pixel state picture and the name each) and a QTreeView over rows of
// cells (a state picture and texts), both on the offscreen platform. Times are milliseconds of
// wall clock, each ending with a frame (the view painted whole into an image of its size).
#pragma once

namespace pages_nodes_peer {

bool Start();
void Stop();

struct ListFrames {
    double fill = -1;     // the model filled, the view made, shown and a frame
    double repaint = -1;  // median of frames of the whole view
    double scroll = -1;   // median of frames after one step down the scroll bar
    double tick = -1;     // median of every row's texts rewritten, then a frame
    double notices = -1;  // a thousand rows' pictures changed, events run after each hundred
};

// `items` icons at width x height.
ListFrames IconList(int items, int width, int height);
// `rows` rows of `columns` cells at width x height.
ListFrames Table(int rows, int columns, int width, int height);

}  // namespace pages_nodes_peer
