// What the Qt 5 widgets peers of the benchmarks (console_frame_peer.cpp,
// console_frame_right_peer.cpp, skin_lists_peer.cpp) share: Qt started once per process on the
// offscreen platform, a frame as the widget painted whole into an image of its size, and the
// median time of repeated work each followed by a frame. Include it only where Qt's headers are
// (never beside the platform's); times are milliseconds of wall clock.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

class QWidget;

namespace qt_peer {

using Clock = std::chrono::steady_clock;

inline double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Starts Qt's application object on the offscreen platform, `program` being its name (once per
// process: later calls change nothing); false when it cannot start. Stop ends it before the
// program's own exit.
bool Start(const char* program);
void Stop();

// Lays out what changed and paints `widget` whole into an image of its size.
void Frame(QWidget& widget);

// The median time of `times` runs of work(i), each followed by a frame of `widget`.
template <class Work>
double MedianFrame(QWidget& widget, int times, Work work) {
    std::vector<double> ms;
    for (int i = 0; i < times; ++i) {
        const auto start = Clock::now();
        work(i);
        Frame(widget);
        ms.push_back(MillisecondsSince(start));
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

}  // namespace qt_peer
