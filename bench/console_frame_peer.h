// The Qt 5 widgets side of console_frame_bench, kept apart so that neither Qt's headers nor the
// platform's meet in one translation unit: a main window with two docks (a tree of the monitored
// nodes on the left, a list of tool entries on the right) and a central page, on the offscreen
// platform. Every frame is the whole window painted into an image of its size; times are
// milliseconds of wall clock.
#pragma once

namespace console_frame_peer {

// Starts Qt on the offscreen platform (once per process); false when it cannot start. Stop ends
// it before the program's own exit.
bool Start();
void Stop();

struct FrameTimes {
    double repaint = 0;  // the whole window invalidated and painted (median)
    double scroll = 0;   // the tree scrolled by one step of its bar, then a frame (median)
    double resize = 0;   // the window 16 pixels narrower or wider, then a frame (median)
};

// `groups` groups of `devices` devices each, every group expanded, in a window of
// width x height: repaint, scroll and resize.
FrameTimes Measure(int groups, int devices, int width, int height);

struct BuildTime {
    double ms = 0;     // wall clock
    double cpuMs = 0;  // processor time of the calling thread
};

// The names of a document of `groups` groups of `devices` devices ("Group g", "Device g.d"),
// made before any timing, as ours finds them in its document.
class Names;
const Names* MakeNames(int groups, int devices);
void FreeNames(const Names* names);

// One build of the tree in a fresh window of width x height: every item made from the ready
// names, every group expanded, then the first frame (the timed region, as ours times it).
BuildTime MeasureBuild(const Names& names, int width, int height);

}  // namespace console_frame_peer
