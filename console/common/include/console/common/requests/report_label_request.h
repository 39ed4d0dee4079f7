// ReportLabelRequest: the label and remark of a report definition (CReportTplDlg, owned by the
// reports area): a new one or one being edited.
#pragma once

#include <string>

struct ReportLabelRequest {
    // In: the dialog's title and its mode, 0 new, 1 edit.
    std::string title;
    int mode = 0;
    // In and out: the label (required by the dialog) and the remark; changed only after IDOK.
    std::string label;
    std::string remark;
};
