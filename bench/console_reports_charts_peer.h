// The Qt 5 Charts side of console_reports_charts_bench, kept apart so that neither Qt's headers
// nor the platform's meet in one translation unit. Qt runs on its offscreen platform (qt_peer.h);
// the page is a widget of 25 QChartViews in a 5 x 5 grid, and a frame is that widget rendered
// whole into an image of its size, kept from frame to frame as a window keeps its back buffer.
// Times are milliseconds of wall clock.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace charts_peer {

// One chart's series: times in seconds since 1970 (ascending), values, its header and colour
// (0x00BBGGRR, as the console stores it).
struct Series {
    std::vector<double> times;
    std::vector<double> values;
    std::string title;
    unsigned colour = 0;
};

class ChartsPage {
public:
    ChartsPage();
    ~ChartsPage();
    ChartsPage(const ChartsPage&) = delete;
    ChartsPage& operator=(const ChartsPage&) = delete;

    // Makes the page of `width` x `height` with one chart view per series (a QLineSeries over a
    // date-time axis and a value axis, titled, no legend), shown, each series still empty.
    void Make(const std::vector<Series>& series, int width, int height);
    // Every series handed its points (the window of `shift` minutes later than the data's
    // start: the points dropped from the front and as many taken on at the end, as a reload of
    // the sliding window hands a chart its points), its axes set, then a frame.
    double Draw(int shift);
    // A frame of the whole page.
    double Frame();
    // The size of the first chart view (for the log).
    std::pair<int, int> ChartSize() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Ends Qt's application object (before the program's own exit).
void Stop();

}  // namespace charts_peer
