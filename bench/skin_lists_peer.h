// The Qt 5 widgets side of skin_lists_bench, kept apart so that neither Qt's headers nor the
// platform's meet in one translation unit. Every call works on the offscreen platform and
// renders into an image of the widget's size; times are milliseconds of wall clock.
#pragma once

#include <string>
#include <vector>

namespace skin_lists_peer {

// A figure taken with the view scrolled to its top, its middle and its end.
struct PlaceTimes {
    double top = 0, middle = 0, end = 0;
};

// Starts Qt on the offscreen platform (once per process); false when it cannot start. Stop
// ends it before the program's own exit.
bool Start();
void Stop();

// One table of rows x columns of texts (cell (r, c) = text(r, c)) in a QTableWidget of
// width x height, timed phase by phase.
struct TableTimes {
    double fill = 0;            // rows and cells inserted, then the first frame
    double frameTop = 0;        // a repaint at the top
    double frameMiddle = 0;     // scrolled to the middle and repainted
    double frameEnd = 0;        // scrolled to the end and repainted
    double sortDescending = 0;  // sorted on column 1, then repainted
    double sortAscending = 0;
    double deleteAll = 0;  // every row removed, then repainted
    PlaceTimes lineStep;   // one line of the vertical bar, then repainted
    PlaceTimes toggle;     // a click moving the row selection between two rows, then repainted
};
using CellText = std::string (*)(int row, int column);
TableTimes MeasureTable(int rows, int columns, int width, int height, CellText text);

// A tree of groups x children, every group expanded, in a QTreeWidget of width x height, and
// a group of branchChildren that is collapsed and expanded again.
struct TreeTimes {
    double build = 0;  // every item added expanded, then the first frame
    double frameTop = 0;
    double frameMiddle = 0;
    double frameEnd = 0;
    double collapse = 0;  // the large branch collapsed, then repainted
    double expand = 0;    // and expanded again, then repainted
    double hitTest = 0;   // one item look-up under the mouse (mean of many)
    PlaceTimes lineStep;  // one line of the vertical bar, then repainted
    PlaceTimes toggle;    // the group at the view's middle collapsed or expanded, then repainted
};
TreeTimes MeasureTree(int groups, int children, int branchChildren, int width, int height);

// count items of an icon and a label (label(i)) in a QListView in icon mode of width x height,
// cells on a grid of cellWidth x cellHeight, a click toggling an item's selection as in the
// skinned thumbnail list.
struct IconListTimes {
    double fill = 0;  // items added, then the first frame
    PlaceTimes frame;
    PlaceTimes lineStep;  // one line of the vertical bar, then repainted
    PlaceTimes toggle;    // a click on an item at the view's middle, then repainted
};
using ItemText = std::string (*)(int item);
IconListTimes MeasureIconList(int count, int width, int height, int cellWidth, int cellHeight,
                              ItemText label);

// A combo box of count items: filled, its list opened, one filter keystroke in its edit.
struct ComboTimes {
    double fill = 0;
    double open = 0;    // the drop-down shown and painted
    double filter = 0;  // one more character typed: the filtered list shown and painted
};
ComboTimes MeasureCombo(int count, int width, int height);
// Resident growth in MB from an empty window to the combo of count items filled and opened, in
// a child process of its own; call before Start. Negative when the child failed.
double MeasureComboMemory(int count, int width, int height);

}  // namespace skin_lists_peer
