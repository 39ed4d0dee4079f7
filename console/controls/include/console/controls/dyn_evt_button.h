// CDynEvtButton: the skinned button of the forms (the plug-in fetch button of a "combobox" row,
// the OK button of the combo trees) that reports to an owner window: entering it sends the
// focus message (1224: nothing), releasing the left button over it posts 2112 (lParam the button
// object). Its own BN_CLICKED is kept from the parent, so an owner never acts on one click
// twice. Without an owner it is a plain skinned button.
#pragma once

#include "console/controls/dyn_evt_focus.h"
#include "skin/controls/ds_button.h"

class CDynEvtButton : public CDSButton {
public:
    static constexpr UINT kClickMessage = 2112;

    CDynEvtButton() = default;
    explicit CDynEvtButton(CWnd* owner) : m_pOwner(owner) {}
    ~CDynEvtButton() override = default;

    CWnd* m_pOwner = nullptr;
    UINT m_nFocusMessage = controls::kDynFocusMessage;

protected:
    void OnSetFocus(CWnd* oldWnd);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnClicked();
    DECLARE_MESSAGE_MAP()
};
