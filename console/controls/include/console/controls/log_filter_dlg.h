// CLogFilterDlg: what the SNMP-trap and syslog filters share: a few edits, each read into a
// text, and check boxes, each set from and read into a one-byte flag, listed by the dialog in
// its own order; the source edit and its pattern box are disabled when the owning page shows the
// log of one device (m_bSourceEditable 0; the page puts that device's address in the source).
// The owner fills the members, runs the dialog and on IDOK reads them back; Cancel leaves them.
#pragma once

#include <vector>

#include "platform/cstring.h"
#include "skin/controls/ds_dialog.h"

class CLogFilterDlg : public CDSDialog {
public:
    static constexpr int kSourceEdit = 21109;
    static constexpr int kSourcePatternCheck = 21111;

    BOOL OnInitDialog() override;

    CString m_strSource;
    BYTE m_bSourceEditable = 1;

protected:
    struct EditField {
        int id;
        CString* text;
    };
    struct CheckField {
        int id;
        BYTE* flag;
    };
    CLogFilterDlg(UINT templateId, CWnd* parent);
    // The dialog's edits and check boxes, in the order of its members.
    virtual std::vector<EditField> Edits() = 0;
    virtual std::vector<CheckField> Checks() = 0;
    void OnOK() override;
};
