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
    double build = 0;     // the tree filled (groups expanded), then the first frame
    double buildCpu = 0;  // the same in processor time of the calling thread
    double repaint = 0;   // the whole window invalidated and painted (median)
    double scroll = 0;    // the tree scrolled by one step of its bar, then a frame (median)
    double resize = 0;    // the window 16 pixels narrower or wider, then a frame (median)
};

// `groups` groups of `devices` devices each, every group expanded, in a window of
// width x height.
FrameTimes Measure(int groups, int devices, int width, int height);

}  // namespace console_frame_peer
