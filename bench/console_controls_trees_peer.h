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

}  // namespace controls_trees_peer
