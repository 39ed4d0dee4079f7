// The Qt 5 widgets side of console_events_bench, kept apart so that neither Qt's headers nor the
// platform's meet in one translation unit: a QTreeView over a QStandardItemModel holding what
// the events pane shows (a root, the alert groups with their folder icons, each group's rules
// with their ring icons), on the offscreen platform. Every frame is the view painted whole into
// an image of its size; times are milliseconds of wall clock.
#pragma once

#include <string>
#include <vector>

namespace events_peer {

// Starts Qt on the offscreen platform (once per process); false when it cannot start. Stop ends
// it before the program's own exit.
bool Start();
void Stop();

// A group as the pane lists it: its name and its rules' names and disabled flags.
struct Group {
    std::string name;
    std::vector<std::string> rules;
    std::vector<bool> disabled;
};
// The texts, turned into Qt's strings before any timing.
class Names;
const Names* MakeNames(const std::string& root, const std::vector<Group>& groups);
void FreeNames(const Names* names);

struct Times {
    double fill = 0;    // the root, every group and every rule made, the root open, a frame
    double scroll = 0;  // one page down, then a frame (median of 9)
    double expand = 0;  // a group opened and made current, then a frame (median of 9)
    double image = 0;   // a rule's icon changed and its group's folder set, a frame (median of 9)
};

// One pass in a fresh view of width x height, in the order the pane is measured.
Times Measure(const Names& names, int width, int height);

}  // namespace events_peer
