#include "console/notification/sms_com_send_dlg.h"

#include <utility>

#include "console/notification/notification_page_host.h"

namespace {

constexpr int kModemComboIds[] = {CSmsComSendDlg::kPort,     CSmsComSendDlg::kBitsPerSecond,
                                  CSmsComSendDlg::kDataBits, CSmsComSendDlg::kParity,
                                  CSmsComSendDlg::kStopBits, CSmsComSendDlg::kCode};

}  // namespace

BEGIN_MESSAGE_MAP(CSmsComSendDlg, CDSDialog)
ON_BN_CLICKED(kDialogDetailsBox, OnDetails)
ON_EN_SETFOCUS(CSmsComSendDlg::kLabel, OnLabelFocus)
ON_CBN_SETFOCUS(CSmsComSendDlg::kPort, OnPortFocus)
ON_EN_SETFOCUS(CSmsComSendDlg::kDescription, OnDescriptionFocus)
END_MESSAGE_MAP()

CSmsComSendDlg::CSmsComSendDlg(SmsModemForm& form, std::string title, bool readOnly, CWnd* parent)
    : CDSDialog(kTemplate, parent),
      m_result(form),
      m_form(form),
      m_strTitle(std::move(title)),
      m_bReadOnly(readOnly) {}

void CSmsComSendDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kLabel, m_edLabel);
    DDX_Control(pDX, kDescription, m_edDescription);
    DDX_Control(pDX, kHint, m_edHint);
    for (int i = 0; i < 6; ++i) DDX_Control(pDX, kModemComboIds[i], m_combos[i]);
}

void CSmsComSendDlg::Fill(CDSComboBox& combo, std::span<const char* const> items,
                          const std::string& shown) {
    int selected = -1;
    for (const char* item : items) {
        const int row = combo.AddString(item);
        if (shown == item) selected = row;
    }
    if (selected >= 0)
        combo.SetCurSel(selected);
    else
        combo.SetWindowText(shown.c_str());
}

std::string CSmsComSendDlg::Shown(CDSComboBox& combo) {
    const int row = combo.GetCurSel();
    CString text;
    if (row >= 0)
        combo.GetLBText(row, text);
    else
        combo.GetWindowText(text);
    return text.GetString();
}

BOOL CSmsComSendDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    m_sizes = KeepDialogDetailSizes(*this, kFullExtra, kCollapsedLess);
    SetDlgItemText(kLabel, m_form.label.c_str());
    SetDlgItemText(kDescription, m_form.description.c_str());
    Fill(m_combos[0], ModemPorts(), m_form.name);
    Fill(m_combos[1], ModemBitsPerSecond(), m_form.bitsPerSecond);
    Fill(m_combos[2], ModemDataBits(), m_form.dataBits);
    Fill(m_combos[3], ModemParities(), m_form.parity);
    Fill(m_combos[4], ModemStopBits(), m_form.stopBits);
    Fill(m_combos[5], ModemCodes(), m_form.code);
    if (CWnd* button = GetDlgItem(kHidden)) button->ShowWindow(SW_HIDE);
    NotificationPageHost& host = GetNotificationPageHost();
    if (!m_strTitle.empty()) SetTitleText(m_strTitle.c_str());
    const bool adding = m_strTitle == host.Text(kTextAddTitle);
    SetDlgItemText(IDOK, host.Text(adding ? 34430 : 33158).c_str());
    if (m_bReadOnly) GetDlgItem(IDOK)->EnableWindow(FALSE);
    CenterWindow();
    return TRUE;
}

int CSmsComSendDlg::Accept(const SmsModemForm& values) {
    if (m_bReadOnly) return -1;
    const int refusal = CheckSmsModemForm(values);
    if (refusal != 0) return refusal;
    m_result = values;
    return 0;
}

void CSmsComSendDlg::OnOK() {
    CString label, description;
    GetDlgItemText(kLabel, label);
    GetDlgItemText(kDescription, description);
    m_form.label = label.GetString();
    m_form.description = description.GetString();
    m_form.name = Shown(m_combos[0]);
    m_form.bitsPerSecond = Shown(m_combos[1]);
    m_form.dataBits = Shown(m_combos[2]);
    m_form.parity = Shown(m_combos[3]);
    m_form.stopBits = Shown(m_combos[4]);
    m_form.code = Shown(m_combos[5]);
    const int result = Accept(m_form);
    if (result > 0) GetNotificationPageHost().ShowNotice(result, 0, 0);
    if (result == 0) CDSDialog::OnOK();
}

void CSmsComSendDlg::OnDetails() { ToggleDialogDetails(*this, m_sizes); }

void CSmsComSendDlg::OnLabelFocus() {
    SetDlgItemText(kHint, GetNotificationPageHost().Text(32911).c_str());
}

void CSmsComSendDlg::OnPortFocus() {
    SetDlgItemText(kHint, GetNotificationPageHost().Text(137).c_str());
}

void CSmsComSendDlg::OnDescriptionFocus() {
    SetDlgItemText(kHint, GetNotificationPageHost().Text(138).c_str());
}
