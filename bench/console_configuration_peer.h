// The Qt 5 widgets side of console_configuration_bench, kept apart so that neither Qt's headers
// nor the platform's meet in one translation unit: a QTreeWidget of checkable items on the
// offscreen platform, times in milliseconds of wall clock, each ending with a frame (the widget
// painted whole into an image of its size).
#pragma once

namespace configuration_peer {

bool Start();
void Stop();

// The picker's tree: a root item over `groups` groups of `devices` devices of `monitors`
// monitors, every item checkable with text and icon, the widget width x height.
struct Shape {
    int groups, devices, monitors, width, height;
};
// The fill (the items made, the root expanded, the widget shown, a frame) and the medians of
// five frames each, the groups expanded: a page scrolled down, the root ticked and cleared in turn
// (the parents are auto-tristate, so Qt carries the state to every item below).
struct PickerFrames {
    double fill = -1, scroll = -1, tick = -1;
};
PickerFrames CheckTree(const Shape& shape);

}  // namespace configuration_peer
