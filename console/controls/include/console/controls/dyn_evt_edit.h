// CDynEvtEdit: the skinned edit of a form row ("textbox", "MultiEdit", "passwordtextbox" ...)
// that tells a host when the operator enters it: after the edit's own focus handling (which
// marks it focused for the skin's drawing) the focus message goes to the owner window, or to the
// third ancestor without one (dyn_evt_focus.h).
#pragma once

#include "console/controls/dyn_evt_focus.h"
#include "skin/controls/ds_edit.h"

class CDynEvtEdit : public CDSEdit {
public:
    CDynEvtEdit() = default;
    ~CDynEvtEdit() override = default;

    CWnd* m_pOwner = nullptr;
    // 1224 sends nothing.
    UINT m_nFocusMessage = controls::kDynFocusMessage;

protected:
    void OnSetFocus(CWnd* oldWnd);
    DECLARE_MESSAGE_MAP()
};
