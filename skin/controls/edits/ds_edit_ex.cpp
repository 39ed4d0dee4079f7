#include "skin/controls/ds_edit_ex.h"

IMPLEMENT_DYNAMIC(CDSEditEx, CDSEdit)

BEGIN_MESSAGE_MAP(CDSEditEx, CDSEdit)
ON_WM_PAINT()
END_MESSAGE_MAP()

CDSEditEx::~CDSEditEx() {
    m_pVertical.reset();
    m_pHorizontal.reset();
}

void CDSEditEx::PreSubclassWindow() {
    CDSEdit::PreSubclassWindow();
    AttachMirrors();
}

void CDSEditEx::OnSkinApplied() { AttachMirrors(); }

void CDSEditEx::AttachMirrors() {
    if (m_bMirrorsTried || m_hWnd == nullptr) return;
    m_bMirrorsTried = true;
    struct Bar {
        std::unique_ptr<skin::ScrollMirror>& mirror;
        int kind;
    } bars[] = {{m_pVertical, 1}, {m_pHorizontal, 0}};
    for (Bar& bar : bars) {
        bar.mirror.reset(skin::Host().CreateScrollMirror());
        if (bar.mirror && !bar.mirror->Attach(this, bar.kind)) bar.mirror.reset();
    }
}

void CDSEditEx::OnPaint() {
    // The bars follow the edit's scroll bars first: what a bar uncovers on moving becomes part of
    // the update region that the edit's own painting then covers.
    for (auto* mirror : {m_pVertical.get(), m_pHorizontal.get()})
        if (mirror != nullptr) mirror->SyncWithOwner();
    Default();
}
