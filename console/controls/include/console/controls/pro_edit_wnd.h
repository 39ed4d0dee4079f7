// CProEditWnd: one row of the entity property editor: the key the value is stored under, the
// label shown before it, the value when the dialog opened, and the row's windows (a static for a
// non-empty label and the edit), which the row owns. A hidden row gets no windows; a read-only
// row's edit cannot be typed in. Rows are made with both flags clear.
#pragma once

#include <memory>

#include "platform/cstring.h"
#include "skin/controls/ds_edit.h"
#include "skin/controls/ds_static.h"

class CProEditWnd {
public:
    CProEditWnd() = default;
    CProEditWnd(const CString& name, const CString& label, const CString& value) {
        SetTexts(name, label, value);
    }

    // Sets the three texts and clears both flags.
    void SetTexts(const CString& name, const CString& label, const CString& value);
    // The edit's text; empty while the row has no edit window.
    CString GetEditText() const;

    CString m_strName;
    int m_bHidden = 0;
    int m_bReadOnly = 0;
    CString m_strLabel;
    std::unique_ptr<CDSStatic> m_pLabel;
    std::unique_ptr<CDSEdit> m_pEdit;
    CString m_strValue;
};
