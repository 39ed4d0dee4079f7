#include "console/notification/sms_lib_config_dlg.h"

#include <utility>

#include "console/notification/notification_page_host.h"
#include "console/notification/notification_page_table.h"

namespace {

constexpr int kLibraryEditIds[] = {CSmsLibConfigDlg::kLabel, CSmsLibConfigDlg::kDllName,
                                   CSmsLibConfigDlg::kName, CSmsLibConfigDlg::kParam};

}  // namespace

BEGIN_MESSAGE_MAP(CSmsLibConfigDlg, CDSDialog)
ON_BN_CLICKED(kDialogDetailsBox, OnDetails)
ON_EN_SETFOCUS(CSmsLibConfigDlg::kLabel, OnLabelFocus)
ON_EN_SETFOCUS(CSmsLibConfigDlg::kDllName, OnDllNameFocus)
ON_EN_SETFOCUS(CSmsLibConfigDlg::kName, OnNameFocus)
ON_EN_SETFOCUS(CSmsLibConfigDlg::kParam, OnParamFocus)
END_MESSAGE_MAP()

CSmsLibConfigDlg::CSmsLibConfigDlg(SmsLibraryForm& form, bool editMode, bool readOnly,
                                   std::string server, int webPort, CWnd* parent)
    : CDSDialog(kTemplate, parent),
      m_result(form),
      m_form(form),
      m_bEditMode(editMode),
      m_bReadOnly(readOnly),
      m_strServer(std::move(server)),
      m_nWebPort(webPort) {}

void CSmsLibConfigDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    for (int i = 0; i < 4; ++i) DDX_Control(pDX, kLibraryEditIds[i], m_edits[i]);
    DDX_Control(pDX, kHint, m_edHint);
}

BOOL CSmsLibConfigDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    m_sizes = KeepDialogDetailSizes(*this, kFullExtra, kCollapsedLess);
    NotificationPageHost& host = GetNotificationPageHost();
    if (!m_form.idText.empty() && !LoadSmsLibrary(m_strServer, m_nWebPort, m_form))
        host.ShowNotice(kTextSmsListFailed, 0, 0);
    SetDlgItemText(kLabel, m_form.label.c_str());
    SetDlgItemText(kDllName, m_form.dllName.c_str());
    SetDlgItemText(kName, m_form.name.c_str());
    SetDlgItemText(kParam, m_form.param.c_str());
    if (m_bReadOnly) GetDlgItem(IDOK)->EnableWindow(FALSE);
    SetDlgItemText(IDOK, host.Text(m_bEditMode ? 33158 : 34430).c_str());
    CenterWindow();
    return TRUE;
}

int CSmsLibConfigDlg::Accept(const SmsLibraryForm& values) {
    if (m_bReadOnly) return -1;
    const int refusal = CheckSmsLibraryForm(values);
    if (refusal != 0) return refusal;
    m_result = values;
    return 0;
}

void CSmsLibConfigDlg::OnOK() {
    std::string* texts[] = {&m_form.label, &m_form.dllName, &m_form.name, &m_form.param};
    for (int i = 0; i < 4; ++i) {
        CString text;
        GetDlgItemText(kLibraryEditIds[i], text);
        *texts[i] = text.GetString();
    }
    const int result = Accept(m_form);
    if (result > 0) GetNotificationPageHost().ShowNotice(result, 0, 0);
    if (result == 0) CDSDialog::OnOK();
}

void CSmsLibConfigDlg::OnDetails() { ToggleDialogDetails(*this, m_sizes); }

void CSmsLibConfigDlg::OnLabelFocus() {
    SetDlgItemText(kHint, GetNotificationPageHost().Text(32911).c_str());
}

void CSmsLibConfigDlg::OnDllNameFocus() {
    SetDlgItemText(kHint, GetNotificationPageHost().Text(kTextDllNameHint).c_str());
}

void CSmsLibConfigDlg::OnNameFocus() {
    SetDlgItemText(kHint, GetNotificationPageHost().Text(kTextNameHint).c_str());
}

void CSmsLibConfigDlg::OnParamFocus() {
    SetDlgItemText(kHint, GetNotificationPageHost().Text(138).c_str());
}
