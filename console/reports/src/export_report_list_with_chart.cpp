#include "console/reports/export_report_list_with_chart.h"

#include "console/common/chart_calls.h"
#include "console/common/chart_picture_file.h"
#include "console/controls/chart_list_export.h"
#include "console/frame/t_chart.h"

void ExportReportListWithChart(const std::string& title, CDSListCtrl& list, CTChart* chart) {
    const ChartPictureFile picture;
    std::string path;
    if (!picture.Path().empty() && chart != nullptr && chart->m_hWnd != nullptr &&
        chart_calls::ExportPicture(*chart, picture.Path(), chart_calls::ChartPictureKind::Png))
        path = picture.Path();
    ExportChartListToExcel(title, list, path, true);
}
