/*
 * Extends the device settings dialog so that choosing a protocol fills in the port. OnInitDialog
 * makes the protocol combo report its selections to this dialog; OnProtocolChanged finds the field
 * behind the reporting combo, reads its value and hands the matching port to SetPortText. The
 * fetch-button and server-changed messages are answered with 0 and nothing else.
 */
#include "console/configuration/unix_device_dialog.h"

#include "console/controls/control_wnd.h"
#include "console/controls/dyn_evt_combo_box.h"

BEGIN_MESSAGE_MAP(CUnixDeviceDialog, CDeviceSetDlg)
ON_MESSAGE(CUnixDeviceDialog::kProtocolChangedMessage, OnProtocolChanged)
ON_MESSAGE(CDeviceSetDlg::kFetchButtonMessage, OnIgnoredNotice)
ON_MESSAGE(CDeviceSetDlg::kServerChangedMessage, OnIgnoredNotice)
END_MESSAGE_MAP()

CUnixDeviceDialog::CUnixDeviceDialog(EditDeviceRequest& request) : CDeviceSetDlg(request) {
    m_bOkEnabled = 0;
}

// Protocol "1" gives port "22"; an empty result tells OnProtocolChanged to leave the port text as
// it stands.
const char* CUnixDeviceDialog::PortOfProtocol(const std::string& protocol) {
    if (protocol == "1") return "22";
    if (protocol == "2") return "23";
    return "";
}

BOOL CUnixDeviceDialog::OnInitDialog() {
    const BOOL result = CDeviceSetDlg::OnInitDialog();
    // A failed opening (no template) has ended the dialog already.
    if (!Initialised()) return result;
    for (const auto& field : Fields()) {
        if (field->m_strSaveName != kProtocolField || field->m_strControlType != "combobox")
            continue;
        if (auto* combo = dynamic_cast<CDynEvtComboBox*>(field->GetControl())) {
            combo->m_pOwner = this;
            combo->m_nSelectMessage = kProtocolChangedMessage;
        }
    }
    if (!m_bReadOnly)
        if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(TRUE);
    return result;
}

LRESULT CUnixDeviceDialog::OnProtocolChanged(WPARAM, LPARAM lParam) {
    if (!Initialised() || lParam == 0) return 0;
    for (const auto& field : Fields()) {
        auto* combo = dynamic_cast<CDynEvtComboBox*>(field->GetControl());
        // The lParam is only compared with the addresses of the dialog's own combos, never
        // dereferenced, so a value that matches none changes nothing.
        if (combo == nullptr || reinterpret_cast<LPARAM>(combo) != lParam) continue;
        field->GetValue();
        const char* port = PortOfProtocol(field->m_strValue);
        if (*port != '\0') SetPortText(port);
    }
    return 0;
}

void CUnixDeviceDialog::SetPortText(const char* port) {
    for (const auto& field : Fields()) {
        if (field->m_strSaveName != kPortField) continue;
        field->GetValue();
        if (field->m_strControlType == "textbox" && field->GetControl() != nullptr)
            field->GetControl()->SetWindowText(port);
    }
}

LRESULT CUnixDeviceDialog::OnIgnoredNotice(WPARAM, LPARAM) { return 0; }
