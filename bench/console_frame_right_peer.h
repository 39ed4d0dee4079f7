// The Qt 5 side of console_frame_right_bench, apart from the platform's headers: a list widget of
// the tool-bar view's rows (group rows followed by their commands) on the offscreen platform.
// Every frame paints the list whole into an image of its size; times are milliseconds.
#pragma once

namespace console_frame_right_peer {

// Starts Qt on the offscreen platform (once per process); Stop ends it.
bool Start();
void Stop();

struct FrameTimes {
    double repaint = 0;  // the whole list painted (median)
    double scroll = 0;   // one step of its bar, then a frame (median)
};

// `groups` group rows, each followed by `rows` command rows, in a list of width x height,
// scrolled to the middle.
FrameTimes Measure(int groups, int rows, int width, int height);

}  // namespace console_frame_right_peer
