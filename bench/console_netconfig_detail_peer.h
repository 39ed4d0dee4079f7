// The Qt 5 widgets side of console_netconfig_detail_bench, kept apart so that neither Qt's
// headers nor the platform's meet in one translation unit: a QTreeView without branches (a list
// of four columns) over a QStandardItemModel holding the rows the detail list shows, on the
// offscreen platform. A frame is the view painted whole into an image of its size; times are
// milliseconds of wall clock.
#pragma once

#include <string>
#include <vector>

namespace netconfig_detail_peer {

bool Start();
void Stop();

// The rows' texts, turned into Qt's strings before any timing.
class Rows;
const Rows* MakeRows(const std::vector<std::string>& names, const std::vector<std::string>& types,
                     const std::vector<std::string>& notes);
void FreeRows(const Rows* rows);

struct Times {
    double fill = 0;     // every row made and shown in a fresh view, a frame
    double repaint = 0;  // one more frame of the shown rows (median of `frames`)
};

Times Measure(const Rows& rows, int width, int height, int frames);

}  // namespace netconfig_detail_peer
