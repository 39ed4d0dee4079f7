#include "console/controls/job_progress_dlg.h"

#include "platform/bar_styles.h"
#include "platform/frame_wnd.h"
#include "platform/status_bar.h"

BEGIN_MESSAGE_MAP(CJobProgressDlg, CDSDialog)
ON_MESSAGE(CJobProgressDlg::kProgressTextMessage, OnProgressText)
ON_MESSAGE(CJobProgressDlg::kProgressValueMessage, OnProgressValue)
ON_MESSAGE(CJobProgressDlg::kProgressStartMessage, OnProgressStart)
ON_MESSAGE(CJobProgressDlg::kProgressEndMessage, OnProgressEnd)
END_MESSAGE_MAP()

namespace {
// The bar's own style bit besides the standard ones (as the main frame's bar has it).
constexpr DWORD kJobBarStyle = 0x200;
constexpr UINT kJobBarIndicators[] = {0};
}  // namespace

CJobProgressDlg::CJobProgressDlg(UINT templateId, CWnd* parent) : CDSDialog(templateId, parent) {}

BOOL CJobProgressDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM | kJobBarStyle,
                               AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(kJobBarIndicators, 1))
        return -1;
    m_wndStatusBar.SendMessage(SB_SETMINHEIGHT, kBarMinHeight);
    CRect client;
    GetClientRect(&client);
    m_wndStatusBar.MoveWindow(0, client.Height() - kBarHeight, client.Width(), kBarHeight);
    return TRUE;
}

void CJobProgressDlg::ShowProgress(const char* text, int value) {
    if (text == nullptr || *text == '\0' || m_wndStatusBar.m_hWnd == nullptr) return;
    m_wndStatusBar.SetProgress(text, value);
}

LRESULT CJobProgressDlg::OnProgressText(WPARAM wParam, LPARAM lParam) {
    ShowProgress(reinterpret_cast<const char*>(wParam), static_cast<int>(lParam));
    return 0;
}

LRESULT CJobProgressDlg::OnProgressValue(WPARAM, LPARAM lParam) {
    ShowProgress(kProgressText, static_cast<int>(lParam));
    return 0;
}

LRESULT CJobProgressDlg::OnProgressStart(WPARAM, LPARAM) {
    ShowProgress(kProgressText, 1);
    return 0;
}

LRESULT CJobProgressDlg::OnProgressEnd(WPARAM, LPARAM) {
    ShowProgress(kProgressText, 100);
    return 0;
}

void CJobProgressDlg::OnOK() { ShowWindow(SW_HIDE); }

void CJobProgressDlg::OnCancel() { ShowWindow(SW_HIDE); }
