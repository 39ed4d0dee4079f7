// CDSEditEx: the multi-line skinned edit whose scroll bars are skinned: two scroll mirrors from
// the host (the vertical one first) are laid over the edit's own scroll bars as sibling windows
// and follow them on every paint of the edit. Without mirrors from the host the edit's own
// bars show.
//
// Ownership: the edit owns its mirrors; they go with it.
#pragma once

#include <memory>

#include "skin/controls/ds_edit.h"
#include "skin/host/skin_host.h"

class CDSEditEx : public CDSEdit {
    DECLARE_DYNAMIC(CDSEditEx)
public:
    CDSEditEx() = default;
    ~CDSEditEx() override;

    // The mirror over the vertical (kind 1) or horizontal (kind 0) bar; null when the host made
    // none or it could not be attached.
    skin::ScrollMirror* GetMirror(int kind) const {
        return (kind == 1 ? m_pVertical : m_pHorizontal).get();
    }

protected:
    void PreSubclassWindow() override;
    void OnSkinApplied() override;
    // Makes and attaches both mirrors once.
    void AttachMirrors();

    void OnPaint();
    DECLARE_MESSAGE_MAP()

    std::unique_ptr<skin::ScrollMirror> m_pVertical;
    std::unique_ptr<skin::ScrollMirror> m_pHorizontal;
    bool m_bMirrorsTried = false;
};
