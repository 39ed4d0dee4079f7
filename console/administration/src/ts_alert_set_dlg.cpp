#include "console/administration/ts_alert_set_dlg.h"

#include <cstdlib>

#include "console/core/notice_box.h"
#include "console/data/data_host.h"
#include "console/data/web_handle.h"
#include "console/data/web_handle_pool.h"

BEGIN_MESSAGE_MAP(CTsAlertSetDlg, CDSDialog)
ON_BN_CLICKED(CTsAlertSetDlg::kSoundBox, OnSoundBoxClicked)
ON_BN_CLICKED(CTsAlertSetDlg::kEmailBox, OnEmailBoxClicked)
ON_BN_CLICKED(CTsAlertSetDlg::kSmsBox, OnSmsBoxClicked)
END_MESSAGE_MAP()

CTsAlertSetDlg::CTsAlertSetDlg(CWnd* parent) : CDSDialog(kTemplate, parent) {}

void CTsAlertSetDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kEmailCombo, m_cbEmail);
    DDX_Control(pDX, kSmsCombo, m_cbSms);
}

int CTsAlertSetDlg::LoadTsAlertProp(const std::string& server, int port) {
    if (!m_pProp) m_pProp = std::make_unique<TsAlertProp>();
    CWebHandleGuard handle(server, port);
    if (!handle) return 0;
    std::uint8_t* payload = nullptr;
    int length = 0;
    int result = handle.get()->SendCommandData("GetTsAlertProp", nullptr, 0, payload, length);
    if (result != kChannelOk) {
        std::free(payload);
        payload = nullptr;
        length = 0;
        result = handle.get()->SendCommandData("GetTsAlertProp", nullptr, 0, payload, length);
    }
    if (result == kChannelOk)
        result = payload == nullptr || length <= 0 ? 0 : ReadTsAlertProp(payload, length, *m_pProp);
    std::free(payload);
    return result;
}

int CTsAlertSetDlg::SaveTsAlertProp(const std::string& server, int port) {
    if (!m_pProp) return 0;
    const std::vector<std::uint8_t> body = PackTsAlertProp(*m_pProp);
    CWebHandleGuard handle(server, port);
    if (!handle) return 0;
    const int size = static_cast<int>(body.size());
    int result = handle.get()->SendCommand("SaveTsAlertProp", body.data(), size);
    if (result != kChannelOk)
        result = handle.get()->SendCommand("SaveTsAlertProp", body.data(), size);
    return result;
}

BOOL CTsAlertSetDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    if (!m_pProp) m_pProp = std::make_unique<TsAlertProp>();
    CDataHost& host = GetDataHost();
    m_bLoaded = LoadTsAlertProp(host.GetServerAddress(), host.GetWebPort()) == kTsAlertPropRead;
    if (!m_bLoaded) {
        // What a failed fetch left half read is not shown: the defaults are.
        *m_pProp = TsAlertProp();
    }
    const TsAlertProp& prop = *m_pProp;
    SetDlgItemText(kSoundAddressEdit, prop.soundAddress.c_str());
    SetDlgItemText(kSoundTextEdit, prop.soundText.c_str());
    ::CheckDlgButton(m_hWnd, kSoundBox, prop.soundEnabled ? BST_CHECKED : BST_UNCHECKED);
    EnablePair(kSoundBox, kSoundAddressEdit, kSoundTextEdit);
    SetDlgItemText(kEmailTextEdit, prop.emailText.c_str());
    ShowChoices(m_cbEmail, prop.emailChoices, prop.emailChoice, m_emailKeys);
    ::CheckDlgButton(m_hWnd, kEmailBox, prop.emailEnabled ? BST_CHECKED : BST_UNCHECKED);
    EnablePair(kEmailBox, kEmailCombo, kEmailTextEdit);
    SetDlgItemText(kSmsTextEdit, prop.smsText.c_str());
    ShowChoices(m_cbSms, prop.smsChoices, prop.smsChoice, m_smsKeys);
    ::CheckDlgButton(m_hWnd, kSmsBox, prop.smsEnabled ? BST_CHECKED : BST_UNCHECKED);
    EnablePair(kSmsBox, kSmsCombo, kSmsTextEdit);
    return TRUE;
}

void CTsAlertSetDlg::ShowChoices(CDSComboBox& combo,
                                 const std::map<std::int32_t, std::string>& choices,
                                 std::int32_t chosen, std::map<int, std::int32_t>& keys) {
    combo.ResetContent(FALSE);
    keys.clear();
    int index = 0;
    for (const auto& [key, text] : choices) {
        combo.AddString(text.c_str());
        keys[index++] = key;
    }
    // The shown text selects the first entry that reads the same; a key the server does not
    // list leaves the combo empty, nothing selected.
    auto entry = choices.find(chosen);
    if (entry != choices.end()) combo.SetText(entry->second.c_str());
}

void CTsAlertSetDlg::EnablePair(int box, int first, int second) {
    const BOOL on = ::IsDlgButtonChecked(m_hWnd, box) == BST_CHECKED;
    if (CWnd* control = GetDlgItem(first)) control->EnableWindow(on);
    if (CWnd* control = GetDlgItem(second)) control->EnableWindow(on);
}

void CTsAlertSetDlg::OnSoundBoxClicked() {
    EnablePair(kSoundBox, kSoundAddressEdit, kSoundTextEdit);
}

void CTsAlertSetDlg::OnEmailBoxClicked() { EnablePair(kEmailBox, kEmailCombo, kEmailTextEdit); }

void CTsAlertSetDlg::OnSmsBoxClicked() { EnablePair(kSmsBox, kSmsCombo, kSmsTextEdit); }

std::int32_t CTsAlertSetDlg::ChosenKey(const CDSComboBox& combo,
                                       const std::map<int, std::int32_t>& keys) {
    auto key = keys.find(combo.GetCurSel());
    return key == keys.end() ? 0 : key->second;
}

void CTsAlertSetDlg::Notice(const std::string& text) {
    m_notice ? m_notice(text) : static_cast<void>(ShowNoticeBox(text));
}

void CTsAlertSetDlg::OnOK() {
    if (!m_pProp || !m_bLoaded) {
        Notice(GetDataHost().LoadText(kNotLoadedText));
        return;
    }
    TsAlertProp& prop = *m_pProp;
    prop.soundEnabled = ::IsDlgButtonChecked(m_hWnd, kSoundBox) == BST_CHECKED;
    prop.emailEnabled = ::IsDlgButtonChecked(m_hWnd, kEmailBox) == BST_CHECKED;
    prop.smsEnabled = ::IsDlgButtonChecked(m_hWnd, kSmsBox) == BST_CHECKED;
    prop.emailChoice = ChosenKey(m_cbEmail, m_emailKeys);
    prop.smsChoice = ChosenKey(m_cbSms, m_smsKeys);
    CString text;
    GetDlgItemText(kSoundAddressEdit, text);
    prop.soundAddress = text.GetString();
    GetDlgItemText(kSoundTextEdit, text);
    prop.soundText = text.GetString();
    GetDlgItemText(kEmailTextEdit, text);
    prop.emailText = text.GetString();
    GetDlgItemText(kSmsTextEdit, text);
    prop.smsText = text.GetString();
    prop.emailChoices.clear();
    prop.smsChoices.clear();
    CDataHost& host = GetDataHost();
    if (SaveTsAlertProp(host.GetServerAddress(), host.GetWebPort()) != kChannelOk) {
        Notice(host.LoadText(kSaveFailedText));
        return;
    }
    CDSDialog::OnOK();
}
