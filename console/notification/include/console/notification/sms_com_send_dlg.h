// CSmsComSendDlg: one SMS modem's values (template 4028): label, serial port, line settings,
// country code and description. It edits a copy of the form it is given and writes it back only
// on an OK whose checks pass. Read-only (a modem the user may not manage): the values show and
// OK is disabled. A modem is tested from its page. The dialog opens collapsed; the details box
// (4024) grows it to show the hint box (4002).
#pragma once

#include <span>
#include <string>

#include "console/configuration/toggle_dialog_details.h"
#include "console/notification/sms_modem_form.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_edit.h"

class CSmsComSendDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4028;
    static constexpr int kLabel = 4010, kPort = 4036, kBitsPerSecond = 4037, kDataBits = 4038,
                         kParity = 4039, kStopBits = 4040, kCode = 4042, kDescription = 4019,
                         kHint = 4002, kHidden = 4020;
    static constexpr int kTextAddTitle = 33964;
    static constexpr int kTextEditTitle = 33429;
    // The window sizes the details box switches between, from the client area at the start.
    static constexpr int kFullExtra = 20, kCollapsedLess = 55;

    CSmsComSendDlg(SmsModemForm& form, std::string title, bool readOnly, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    // What OK does with the values, apart from the windows: 0, the refusal's text id (the form
    // unchanged), or -1 when read-only.
    int Accept(const SmsModemForm& values);
    const DialogDetailSizes& DetailSizes() const { return m_sizes; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnDetails();
    void OnLabelFocus();
    void OnPortFocus();
    void OnDescriptionFocus();
    DECLARE_MESSAGE_MAP()

private:
    void Fill(CDSComboBox& combo, std::span<const char* const> items, const std::string& shown);
    std::string Shown(CDSComboBox& combo);

    SmsModemForm& m_result;
    SmsModemForm m_form;
    std::string m_strTitle;
    bool m_bReadOnly;
    CDSEdit m_edLabel;
    CDSEdit m_edDescription;
    CDSEdit m_edHint;
    CDSComboBox m_combos[6];
    DialogDetailSizes m_sizes;
};
