// The Qt 5 widgets side of console_controls_trees_bench, kept apart so that neither Qt's headers
// nor the platform's meet in one translation unit. A QTreeView over a QStandardItemModel on the
// offscreen platform; times are milliseconds of wall clock, each ending with a frame (the view
// painted whole into an image of its size).
#pragma once

namespace controls_trees_peer {

bool Start();
void Stop();

// A top item holding one item with a placeholder child; the time of the expand: the placeholder
// removed, `children` checkable rows with text and icon appended, the item expanded, a frame.
double ExpandChildren(int children, int width, int height);
// The time of a pop-up listing of `rows` rows ordered by state (3, 2, 1, 0, other, stable):
// the order taken, the rows (each with a placeholder child) appended under a top item, the
// view shown at 400 x 300, a frame.
double StateListing(int rows);

// The combo tree's shape: a root item over the top group, `groups` groups of `devices` devices
// of `monitors` monitors, every row checkable with text and icon, the view width x height.
struct Shape {
    int groups, devices, monitors, width, height;
};
// Times of the fill (the model made, the root and the top group expanded, the view shown, a
// frame) and the medians of five frames each: a page scrolled down, a group expanded, a group
// checked with its descendants (the view does not propagate check states: the peer sets them).
struct TreeFrames {
    double fill = -1, scroll = -1, expand = -1, check = -1;
};
TreeFrames ComboTree(const Shape& shape);

}  // namespace controls_trees_peer
