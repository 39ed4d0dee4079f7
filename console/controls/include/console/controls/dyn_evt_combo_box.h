// CDynEvtComboBox: the skinned combo box of a form row ("combobox", "dropbox") that tells a host
// when the operator enters it and when the choice changes. Entering it: the combo's own
// handling (CBN_SETFOCUS to the parent), then the focus message to the owner window, or to the
// third ancestor without one. A choice (the reflected CBN_SELCHANGE, which the parent still gets
// too) sends the owner the selection message, or 2187 with the alternate flag set; 1224 means
// nothing is sent. lParam is the combo object.
#pragma once

#include "console/controls/dyn_evt_focus.h"
#include "skin/controls/ds_combo_box.h"

class CDynEvtComboBox : public CDSComboBox {
public:
    static constexpr UINT kAlternateSelectionMessage = 2187;

    CDynEvtComboBox() = default;
    ~CDynEvtComboBox() override = default;

    UINT m_nFocusMessage = controls::kDynFocusMessage;
    UINT m_nSelectMessage = controls::kDynSilentMessage;
    CWnd* m_pOwner = nullptr;
    int m_bAlternateSelect = 0;

protected:
    void OnSetFocus(CWnd* oldWnd);
    BOOL OnSelChange();
    DECLARE_MESSAGE_MAP()
};
