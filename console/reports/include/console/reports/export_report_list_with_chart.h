// ExportReportListWithChart: a report page's list with its chart's picture above it, into a new
// workbook (console/controls/chart_list_export.h): the chart is saved as a PNG in the operator's
// private folder for the export and removed afterwards. A chart that is not created, or a folder
// that cannot be had, exports the list alone.
#pragma once

#include <string>

class CDSListCtrl;
class CTChart;

void ExportReportListWithChart(const std::string& title, CDSListCtrl& list, CTChart* chart);
