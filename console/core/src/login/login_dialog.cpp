#include "console/core/login_dialog.h"

#include <cstdlib>
#include "console/data/data_host.h"

#include "platform/resource_images.h"

namespace {

constexpr COLORREF kLabelBack = 0xFFDDF2FB;

std::string DialogTextOf(CWnd& control) {
    CString text;
    control.GetWindowText(text);
    return text.GetString();
}

}  // namespace

BEGIN_MESSAGE_MAP(CLoginDialog, CDSDialog)
ON_BN_CLICKED(4245, OnAdvancedSettings)
END_MESSAGE_MAP()

CLoginDialog::CLoginDialog(CUser& user, std::string iniFile, CWnd* parent)
    : CDSDialog(kTemplate, parent), m_strIniFile(std::move(iniFile)), m_user(user) {
    m_dwBackFlags = kBackImage;
    m_strBackImage = "LOGIN_BACK";
    m_runAdvanced = [](CAdPropertyDlg& dialog) { return dialog.DoModal(); };
}

CLoginDialog::~CLoginDialog() { delete m_pLink; }

void CLoginDialog::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 4008, m_edUser);
    DDX_Control(pDX, 4009, m_edPassword);
    DDX_Control(pDX, 4010, m_cbServer);
    DDX_Control(pDX, 4013, m_stLabels[0]);
    DDX_Control(pDX, 4014, m_stLabels[1]);
    DDX_Control(pDX, 4015, m_stLabels[2]);
    DDX_Control(pDX, 4113, m_chkCache);
    DDX_Control(pDX, 4206, m_chkRemember);
}

BOOL CLoginDialog::OnInitDialog() {
    CDSDialog::OnInitDialog();
    SetTitleText(GetDataHost().LoadText(kTextLoginTitle).c_str());
    for (CDSStatic& label : m_stLabels) label.m_clrBack = kLabelBack;
    m_chkCache.UseLoginImages();
    m_chkRemember.UseLoginImages();

    if (CWnd* placeholder = GetDlgItem(4245)) {
        CRect rect;
        placeholder->GetWindowRect(&rect);
        ScreenToClient(&rect);
        placeholder->ShowWindow(SW_HIDE);
        placeholder->SetDlgCtrlID(0);
        m_pLink = new CDSSysLinkCtrl;
        if (!m_pLink->Create(GetDataHost().LoadText(kTextAdvancedLink).c_str(), rect, 4245, this)) {
            delete m_pLink;
            m_pLink = nullptr;
        }
    }
    // The program's icon 128, from the program itself (the text module comes first in the
    // resource search, so the program's module is named).
    if (HICON icon = ::LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(128))) {
        SetIcon(icon, TRUE);
        SetIcon(icon, FALSE);
    }

    m_settings = ReadLoginDialogSettings(m_strIniFile);
    LoadLoginForm(m_strIniFile, m_settings, m_form);
    m_strWebPortText = std::to_string(m_form.webPort);
    ShowForm();
    return TRUE;
}

void CLoginDialog::ShowForm() {
    m_edUser.SetWindowText(m_form.user.c_str());
    m_edPassword.SetWindowText(m_form.password.c_str());
    while (m_cbServer.GetCount() > 0) m_cbServer.DeleteString(0);
    for (const std::string& server : m_form.servers) m_cbServer.AddString(server.c_str());
    m_cbServer.SetText(m_form.server.c_str());
    m_chkCache.SetCheck(m_form.useCache ? 1 : 0, FALSE);
    m_chkRemember.SetCheck(m_form.rememberPassword ? 1 : 0, FALSE);
}

void CLoginDialog::ReadForm() {
    m_form.user = DialogTextOf(m_edUser);
    m_form.password = DialogTextOf(m_edPassword);
    m_form.server = m_cbServer.GetText().GetString();
    m_form.useCache = m_chkCache.GetCheck() == 1 ? 1 : 0;
    m_form.rememberPassword = m_chkRemember.GetCheck() == 1 ? 1 : 0;
}

void CLoginDialog::OnAdvancedSettings() {
    CAdPropertyDlg dialog(this);
    dialog.m_nWebPort = m_form.webPort;
    dialog.m_nSingleServer = m_form.singleServer ? 1 : 0;
    dialog.m_nDataPort = std::atoi(m_form.dataPortText.c_str());
    dialog.m_nHqUPort = 8122;
    if (m_runAdvanced && m_runAdvanced(dialog) == IDOK) {
        m_form.webPort = dialog.m_nWebPort;
        m_form.singleServer = dialog.m_nSingleServer ? 1 : 0;
        m_form.dataPortText = std::to_string(dialog.m_nDataPort);
        m_form.hquPort = static_cast<unsigned short>(dialog.m_nHqUPort);
        m_form.advancedChanged = true;
    }
    m_strWebPortText = std::to_string(m_form.webPort);
}

void CLoginDialog::OnOK() {
    ReadForm();
    m_outcome = RunLoginSequence(m_form, m_strIniFile, m_settings, m_user, m_login, m_hooks);
    if (m_outcome == LoginOutcome::kPassed) {
        ShowForm();
        EndDialog(IDOK);
    } else if (m_outcome == LoginOutcome::kUpdaterStarted) {
        EndDialog(IDCANCEL);
    } else {
        ShowForm();
    }
}

void CLoginDialog::OnCancel() { EndDialog(IDCANCEL); }
