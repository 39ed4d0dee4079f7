// CComboEdit: the edit part a skinned combo box makes for itself. Enter in it commits the typed
// text to the combo (WM_SETTEXT without a text, which the combo reads back from the edit) and is
// swallowed; every other key takes the skinned edit's normal path.
#pragma once

#include "skin/controls/ds_edit.h"

class CComboEdit : public CDSEdit {
    DECLARE_DYNAMIC(CComboEdit)
public:
    CComboEdit() = default;
    ~CComboEdit() override;

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    DECLARE_MESSAGE_MAP()
};
