// The Qt 5 side of console_reports_bench's TopN report page figures, kept apart so that neither
// Qt's headers nor the platform's meet in one translation unit. Qt runs on its offscreen platform
// (qt_peer.h); every time ends with a frame (the widget painted whole into an image of its size);
// times are milliseconds of wall clock.
#pragma once

#include <string>
#include <vector>

namespace reports_peer {

bool Start();
void Stop();

struct TableTimes {
    double fill = 0;     // counts set, one item per cell, the first frame
    double repaint = 0;  // one whole repaint at the middle rows
    double wheel = 0;    // one wheel step (three lines) at the middle rows
    double thumb = 0;    // the bar's thumb dragged by a few rows at the middle
};

// A QTableWidget of width x height filled with the rows' texts under the headers, as Qt's
// documentation fills one (row and column counts first, then a QTableWidgetItem per cell), rows
// of 20 pixels selected whole. The frames are medians of nine.
TableTimes MeasureTable(const std::vector<std::vector<std::string>>& rows,
                        const std::vector<std::string>& headers, int width, int height);

// A QChartView of width x height holding one QBarSeries of one QBarSet of the values over a
// category axis numbered 1..n and a value axis, no legend, no animation: the median of nine
// whole repaints.
double BarsRepaint(const std::vector<double>& values, int width, int height);

}  // namespace reports_peer
