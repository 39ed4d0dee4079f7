// The Qt 5 widgets side of console_pages_overview_bench, kept apart so that neither Qt's headers
// nor the platform's meet in one translation unit: the overview's shape in widgets, a scroll area
// over twelve labelled read-only fields, a table of the threshold rows and two tree views (alerts
// and events) shown at their full heights, on the offscreen platform. Times are milliseconds of
// wall clock, each ending with a frame (the scroll area painted whole into an image of its size).
#pragma once

namespace pages_overview_peer {

bool Start();
void Stop();

struct OverviewFrames {
    double fill = -1;     // the widgets made and filled, shown, a frame
    double repaint = -1;  // median of frames of the whole page
    double scroll = -1;   // median of frames after one 48-pixel step down
};
// The page at width x height with `rows` alert rows and as many event rows.
OverviewFrames Overview(int rows, int width, int height);

}  // namespace pages_overview_peer
