#include "console/reports/definitions/report_avg_dlg.h"

#include <cstdio>

CReportAvgDlg::CReportAvgDlg(const ReportAverageRequest& request)
    : CDSDialog(kTemplate, nullptr),
      m_dMin(request.minimum),
      m_dMax(request.maximum),
      m_dAvg(request.average) {}

std::string CReportAvgDlg::ValueText(double value) {
    // "%f" of a double can take 300 digits and more; the buffer is sized by the call itself.
    const int size = std::snprintf(nullptr, 0, "%f", value);
    std::string text(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    if (size > 0) std::snprintf(text.data(), text.size() + 1, "%f", value);
    return text;
}

void CReportAvgDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kAverage, m_edAverage);
    DDX_Control(pDX, kMinimum, m_edMinimum);
    DDX_Control(pDX, kMaximum, m_edMaximum);
}

BOOL CReportAvgDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    m_edAverage.SetWindowText(ValueText(m_dAvg).c_str());
    m_edMaximum.SetWindowText(ValueText(m_dMax).c_str());
    m_edMinimum.SetWindowText(ValueText(m_dMin).c_str());
    CenterWindow();
    return TRUE;
}
