// CLoginCheckCtrl: the login dialog's check boxes. A skinned button that paints itself from
// twelve state images: unticked, ticked and indeterminate, each normal, hover, pressed and
// disabled (a disabled box always shows its disabled image). With the login images the text
// starts 20 pixels from the left.
#pragma once

#include "skin/controls/ds_button.h"

class CLoginCheckCtrl : public CDSButton {
    DECLARE_DYNAMIC(CLoginCheckCtrl)
public:
    CLoginCheckCtrl() = default;
    ~CLoginCheckCtrl() override = default;

    // The login check-box images, all twelve.
    void UseLoginImages();
    // The image drawn now: 4 x check state + mouse state (3 when disabled).
    int ImageIndex();
    // Shows the box in a mouse state (0 normal, 1 hover, 2 pressed) until the mouse changes it.
    void SetMouseState(int state);

    void Paint(HDC dc) override;

private:
    bool m_bLoginImages = false;
};
