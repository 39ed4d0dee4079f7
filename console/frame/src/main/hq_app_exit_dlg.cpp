#include "console/frame/hq_app_exit_dlg.h"

#include <utility>

#include "console/data/console_utilities.h"
#include "console/data/data_host.h"
#include "platform/profile.h"

namespace {

constexpr const char* kSaveWindowSection = "Client";
constexpr const char* kSaveWindowKey = "SvWnd";

}  // namespace

BEGIN_MESSAGE_MAP(HqAppExitDlg, CDSDialog)
ON_COMMAND(IDOK, OnExit)
ON_COMMAND(IDCANCEL, OnStay)
END_MESSAGE_MAP()

HqAppExitDlg::HqAppExitDlg(CWnd* parent, std::string iniFile)
    : CDSDialog(kTemplate, parent), m_strIniFile(std::move(iniFile)) {
    if (m_strIniFile.empty()) m_strIniFile = GetModuleFolder() + "config.ini";
}

void HqAppExitDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIconButton, m_btnIcon);
    DDX_Check(pDX, kSaveWindowCheck, m_bSaveWindow);
}

int HqAppExitDlg::ReadSaveWindowOption(const std::string& iniFile) {
    return GetPrivateProfileIntA(kSaveWindowSection, kSaveWindowKey, 0, iniFile.c_str()) == 1 ? 1
                                                                                              : 0;
}

void HqAppExitDlg::WriteSaveWindowOption(const std::string& iniFile, bool keep) {
    WritePrivateProfileStringA(kSaveWindowSection, kSaveWindowKey, keep ? "1" : "0",
                               iniFile.c_str());
}

BOOL HqAppExitDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    CenterWindow();  // over the main frame (the skin's layout gives the size only)
    const char* const images[4] = {kIconImage, kIconImage, kIconImage, kIconImage};
    m_btnIcon.m_bDrawText = 0;
    m_btnIcon.SetImageKeys(images, 4, TRUE);
    SetTitleText(GetDataHost().LoadText(kTextExitTitle).c_str());
    m_bSaveWindow = ReadSaveWindowOption(m_strIniFile);
    UpdateData(FALSE);
    return TRUE;
}

void HqAppExitDlg::OnExit() {
    if (!UpdateData(TRUE)) return;
    WriteSaveWindowOption(m_strIniFile, m_bSaveWindow != 0);
    m_bExit = 1;
    CDSDialog::OnOK();
}

void HqAppExitDlg::OnStay() {
    m_bExit = 0;
    CDSDialog::OnOK();
}
