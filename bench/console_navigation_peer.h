// The Qt 5 widgets side of console_navigation_bench, kept apart so that neither Qt's headers nor
// the platform's meet in one translation unit: a QTreeView over a QStandardItemModel holding the
// nodes the monitor tree shows, on the offscreen platform. Every frame is the view painted whole
// into an image of its size; times are milliseconds of wall clock.
#pragma once

#include <string>
#include <vector>

namespace navigation_peer {

// Starts Qt on the offscreen platform (once per process); false when it cannot start. Stop ends
// it before the program's own exit.
bool Start();
void Stop();

// The texts of the tree, turned into Qt's strings before any timing: the root, its children (the
// top groups, the last being the big one) and the big group's devices.
class Names;
const Names* MakeNames(const std::string& root, const std::vector<std::string>& groups,
                       const std::vector<std::string>& bigGroupDevices);
void FreeNames(const Names* names);

struct Times {
    double fill = 0;  // root and groups made, each group with its loading child, root open, a frame
    double expand = 0;   // the big group's loading child replaced by its devices, opened, a frame
    double scroll = 0;   // one page down, then a frame (median of 9)
    double repaint = 0;  // the whole view painted again (median of 9)
};

// One pass in a fresh view of width x height, in the order the monitor tree is measured.
Times Measure(const Names& names, int width, int height);

}  // namespace navigation_peer
