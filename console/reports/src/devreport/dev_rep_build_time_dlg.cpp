/*
 * Asks for one day, starting the picker at the current time, or at what m_now returns if it is
 * set, and keeps the day chosen on OK in m_tmDate.
 */
#include "console/reports/devreport/dev_rep_build_time_dlg.h"

#include <ctime>

#include "console/reports/devreport/dev_report_build_rules.h"

CDevRepBuildTimeDlg::CDevRepBuildTimeDlg(CWnd* parent) : CDSDialog(kTemplate, parent) {}

void CDevRepBuildTimeDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kPicker, m_picker);
}

BOOL CDevRepBuildTimeDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    const std::int64_t now = m_now ? m_now() : static_cast<std::int64_t>(std::time(nullptr));
    m_picker.SetTime(CTime(now));
    CenterWindow();
    return TRUE;
}

void CDevRepBuildTimeDlg::OnOK() {
    CTime picked;
    // Without a valid date the dialog stays open and m_tmDate keeps its value.
    if (m_picker.GetTime(picked) != GDT_VALID) return;
    m_tmDate = dev_report_build::ChosenDay(picked.GetYear(), picked.GetMonth(), picked.GetDay());
    CDSDialog::OnOK();
}
