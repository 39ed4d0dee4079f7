// TChartSetRequest: two numbers of a chart under a caption, edited by the operator
// (CTChartSetDlg, owned by the reports area; the site report page opens it with its value
// axis's two ends).
#pragma once

#include <string>

struct TChartSetRequest {
    // In: the caption (spaces at both ends are not shown).
    std::string caption;
    // In and out: the two numbers; changed only after IDOK.
    double first = 0.0;
    double second = 0.0;
};
