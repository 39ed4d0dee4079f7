// The Qt 5 widgets side of console_alerts_pages_bench, kept apart so that neither Qt's headers
// nor the platform's meet in one translation unit: a QTableWidget holding the texts the
// alert-event list shows, on the offscreen platform. Every frame is the table painted whole into
// an image of its size; times are milliseconds of wall clock.
#pragma once

#include <string>
#include <vector>

namespace alert_pages_peer {

// Starts Qt on the offscreen platform (once per process); false when it cannot start. Stop ends
// it before the program's own exit.
bool Start();
void Stop();

// The cells of the list, row by row, turned into Qt's strings before any timing.
class Cells;
const Cells* MakeCells(const std::vector<std::vector<std::string>>& rows,
                       const std::vector<std::string>& headers);
void FreeCells(const Cells* cells);

struct Times {
    double fill = 0;   // the columns, every row and cell made, then a frame
    double frame = 0;  // one line scrolled at the middle, then a frame (median of 9)
};

// One pass in a fresh table of width x height.
Times Measure(const Cells& cells, int width, int height);

}  // namespace alert_pages_peer
