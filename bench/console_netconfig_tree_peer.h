// The Qt 5 widgets side of console_netconfig_tree_bench, kept apart so that neither Qt's headers
// nor the platform's meet in one translation unit: a QTreeView over a QStandardItemModel holding
// the nodes the network-configuration tree shows, on the offscreen platform. Every frame is the
// view painted whole into an image of its size; times are milliseconds of wall clock.
#pragma once

#include <string>
#include <vector>

namespace netconfig_peer {

// Starts Qt on the offscreen platform (once per process); false when it cannot start. Stop ends
// it before the program's own exit.
bool Start();
void Stop();

// The texts of the tree, turned into Qt's strings before any timing: the root, its groups (the
// last being the big one), the devices of each small group and the big group's devices.
class Names;
const Names* MakeNames(const std::string& root, const std::vector<std::string>& groups,
                       const std::vector<std::string>& groupDevices,
                       const std::vector<std::string>& bigGroupDevices);
void FreeNames(const Names* names);

struct Times {
    double add = 0;      // every node made and filed under its parent in the model, no view yet
    double fill = 0;     // the model shown in a fresh view, the root opened, a frame
    double expand = 0;   // the big group opened and scrolled to, a frame
    double changes = 0;  // every device's icon changed once, a frame
};

// One pass in a fresh model and view of width x height, in the order ours is measured.
Times Measure(const Names& names, int width, int height);

}  // namespace netconfig_peer
