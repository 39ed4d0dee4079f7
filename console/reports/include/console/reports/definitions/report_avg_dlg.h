// CReportAvgDlg (template 4131), opened by ReportAverageRequest: a curve's average (edit 4131),
// minimum (4132) and maximum (4133), each shown "%f". Nothing is read back; OK and Cancel close.
#pragma once

#include <string>

#include "console/common/requests/report_average_request.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_edit.h"

class CReportAvgDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4131;
    static constexpr int kAverage = 4131;
    static constexpr int kMinimum = 4132;
    static constexpr int kMaximum = 4133;

    explicit CReportAvgDlg(const ReportAverageRequest& request);

    BOOL OnInitDialog() override;

    // The text an edit shows for a value ("%f").
    static std::string ValueText(double value);

    double m_dMin = 0.0;
    double m_dMax = 0.0;
    double m_dAvg = 0.0;
    CDSEdit m_edAverage;
    CDSEdit m_edMinimum;
    CDSEdit m_edMaximum;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
