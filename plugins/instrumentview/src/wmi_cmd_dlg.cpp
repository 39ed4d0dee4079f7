#include "wmi_cmd_dlg.h"

#include <cstring>

#include "instrumentview_ids.h"
#include "platform/clipboard.h"
#include "plugins/common/plugin_notice.h"

BEGIN_MESSAGE_MAP(CWmiCmdDlg, CDSDialog)
ON_BN_CLICKED(IDC_WMI_COPY, OnCopyResult)
END_MESSAGE_MAP()

namespace {

// A box owned by the console's main window (nothing is shown without one).
void ShowWmiText(unsigned id) {
    CString text;
    text.LoadString(id);
    tarvex::plugins::ShowPluginNoticeOnce(text.GetString(), "", 0);
}

}  // namespace

CWmiCmdDlg::CWmiCmdDlg(const WmicRequest& device, const WmicLimits& limits, CWnd* parent)
    : CDSDialog(IDD_WMI_COMMAND, parent), m_device(device), m_limits(limits) {}

BOOL CWmiCmdDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    CString caption;
    GetWindowText(caption);
    SetTitleText(caption.GetString());
    return TRUE;
}

void CWmiCmdDlg::OnOK() {
    CString command;
    GetDlgItemText(IDC_WMI_COMMAND, command);
    m_strOutput.clear();
    SetDlgItemText(IDC_WMI_OUTPUT, "");
    WmicRequest request = m_device;
    request.command = command.GetString();
    if (PreparedWmicCommand(request.command).empty()) {
        ShowWmiText(IDS_WMI_EMPTY_COMMAND);
        return;
    }
    HCURSOR previous = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    const WmicOutcome outcome = RunWmicCommand(request, m_limits, m_strOutput);
    ::SetCursor(previous);
    SetDlgItemText(IDC_WMI_OUTPUT, m_strOutput.c_str());
    if (outcome == WmicOutcome::kUnmapped) ShowWmiText(IDS_WMI_UNMAPPED);
    if (outcome == WmicOutcome::kTimedOut) ShowWmiText(IDS_WMI_TIMED_OUT);
    if (outcome == WmicOutcome::kCapped) ShowWmiText(IDS_WMI_CAPPED);
}

void CWmiCmdDlg::OnCopyResult() {
    if (m_strOutput.empty() || !::OpenClipboard(m_hWnd)) return;
    ::EmptyClipboard();
    if (HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, m_strOutput.size() + 1)) {
        if (void* bytes = ::GlobalLock(block)) {
            std::memcpy(bytes, m_strOutput.c_str(), m_strOutput.size() + 1);
            ::GlobalUnlock(block);
            if (!::SetClipboardData(CF_TEXT, block)) ::GlobalFree(block);
        } else {
            ::GlobalFree(block);
        }
    }
    ::CloseClipboard();
}
