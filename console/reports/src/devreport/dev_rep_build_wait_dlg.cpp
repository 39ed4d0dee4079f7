/*
 * Shows a waiting line with moving dots while a report is built. CreateFor makes the window once,
 * a timer started in OnInitDialog rewrites the line, and closing merely hides the window, so the
 * dots go on counting.
 */
#include "console/reports/devreport/dev_rep_build_wait_dlg.h"

#include "console/data/data_host.h"
#include "console/reports/devreport/dev_report_build_rules.h"
#include "platform/window.h"

BEGIN_MESSAGE_MAP(CDevRepBuildWaitDlg, CDSDialog)
ON_WM_TIMER()
ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

CDevRepBuildWaitDlg::CDevRepBuildWaitDlg() : CDSDialog(kTemplate, nullptr) {}

CDevRepBuildWaitDlg::~CDevRepBuildWaitDlg() {
    if (m_hWnd != nullptr) DestroyWindow();
}

BOOL CDevRepBuildWaitDlg::CreateFor(CWnd* page) {
    // An existing window is kept as it is, even if hidden; this call does not show it again.
    if (m_hWnd != nullptr) return TRUE;
    return Create(kTemplate, page);
}

BOOL CDevRepBuildWaitDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    SetTimer(kTickTimer, kTickMs, nullptr);
    return TRUE;
}

void CDevRepBuildWaitDlg::OnTimer(UINT_PTR id) {
    if (id != kTickTimer) return;
    const std::string text = dev_report_build::WaitText(
        GetDataHost().LoadText(static_cast<int>(kBuildingText)), m_nTick);
    SetDlgItemText(kWaitLine, text.c_str());
    ++m_nTick;
}

void CDevRepBuildWaitDlg::OnSysCommand(UINT id, LPARAM lParam) {
    // Windows uses the low four bits of a system command itself, so they are masked off before
    // comparing.
    if ((id & 0xFFF0) == SC_CLOSE) {
        ShowWindow(SW_HIDE);
        return;
    }
    CDSDialog::OnSysCommand(id, lParam);
}

void CDevRepBuildWaitDlg::OnOK() {
    ShowWindow(SW_HIDE);
    EndDialog(IDOK);
}
