// The fault report's pie charts, drawn off-screen with the console's chart control (hidden child
// windows of the owner) and saved as PNG pictures. Slices take their colours by position from a
// table of 18; slices past the 18th take the table again from its start.
#pragma once

#include <string>
#include <vector>

#include "platform/win_types.h"

namespace alerts {

// The colour of slice `index` (Windows RGB).
COLORREF FaultSliceColour(int index);

// Draws a pie of the slices (value i with label i) with the title at width x height and saves it
// as a PNG file at `path`. The report charts (`reportLook`) also hide the legend. False when
// the control could not be made or the picture not saved (the caller reports nothing).
bool RenderPieChartImage(const std::string& title, int width, int height,
                         const std::vector<std::string>& labels, const std::vector<double>& values,
                         const std::string& path, HWND parent, bool reportLook = true);

// The two-slice pie of an availability report: the faults' share of `total` (texts 33796 and
// 34578 label the slices) at 300 x 200. A total of 0 draws the whole pie as the rest. Always 1.
int BuildFaultChart(const std::string& title, double total, const std::string& path,
                    double faultCount, HWND parent);

}  // namespace alerts
