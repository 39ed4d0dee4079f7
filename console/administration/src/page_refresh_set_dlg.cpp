#include "console/administration/page_refresh_set_dlg.h"

#include "console/administration/system_setting_values.h"
#include "console/core/notice_box.h"
#include "console/data/console_utilities.h"
#include "console/data/data_host.h"

BEGIN_MESSAGE_MAP(CPageRefreshSetDlg, CDSDialog)
ON_BN_CLICKED(CPageRefreshSetDlg::kRefreshBox, OnRefreshBoxClicked)
END_MESSAGE_MAP()

CPageRefreshSetDlg::CPageRefreshSetDlg(CWnd* parent) : CDSDialog(kTemplate, parent) {}

void CPageRefreshSetDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIntervalCombo, m_cbInterval);
}

BOOL CPageRefreshSetDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    if (m_strIniFile.empty()) m_strIniFile = GetModuleFolder() + "config.ini";
    const int seconds = ReadRefreshInterval(m_strIniFile);
    ::CheckDlgButton(m_hWnd, kRefreshBox, seconds != -1 ? BST_CHECKED : BST_UNCHECKED);
    for (const char* item : {"30", "60", "120"}) m_cbInterval.AddString(item);
    m_cbInterval.SetText(std::to_string(seconds).c_str());
    EnableInterval(seconds != -1);
    CenterWindow();
    return TRUE;
}

void CPageRefreshSetDlg::EnableInterval(bool on) {
    if (CWnd* label = GetDlgItem(kIntervalLabel)) label->EnableWindow(on);
    m_cbInterval.EnableWindow(on);
}

bool CPageRefreshSetDlg::Write(const std::string& value) {
    if (WriteRefreshInterval(m_strIniFile, value)) return true;
    const std::string text = GetDataHost().LoadText(kSaveFailedText);
    m_notice ? m_notice(text) : static_cast<void>(ShowNoticeBox(text));
    return false;
}

void CPageRefreshSetDlg::OnRefreshBoxClicked() {
    const bool on = ::IsDlgButtonChecked(m_hWnd, kRefreshBox) == BST_CHECKED;
    EnableInterval(on);
    if (on) {
        m_cbInterval.SetText("120");
        return;
    }
    Write("-1");
}

void CPageRefreshSetDlg::OnOK() {
    if (::IsDlgButtonChecked(m_hWnd, kRefreshBox) == BST_CHECKED) {
        const int chosen = m_cbInterval.GetCurSel();
        CString item;
        if (chosen >= 0) m_cbInterval.GetLBText(chosen, item);
        if (!Write(
                RefreshValueToStore(chosen, item.GetString(), m_cbInterval.GetText().GetString())))
            return;
    }
    CDSDialog::OnOK();
}
