// CScrollBarEx: a static window laid exactly over one native scroll bar of a multi-line edit,
// painting skin images in its place, so a standard edit gets skinned bars without replacing its
// scrolling. A static without notification style is transparent to the mouse: clicks reach the
// edit's own bar underneath. The skinned edit CDSEditEx owns two (through the skin host's
// CreateScrollMirror, which RegisterControls() fills) and syncs them after each of its paints.
//
// Geometry follows the system's information on the edit's bar (GetScrollBarInfo): the overlay
// takes the bar's rectangle, its arrows are SM_CYVSCROLL (SM_CXHSCROLL) long, shorter on a bar
// too short for two, and the thumb sits where the system's thumb is. A bar shorter than 46 pixels
// is not painted. User-interface thread only.
#pragma once

#include "platform/static_ctrl.h"
#include "platform/window.h"
#include "skin/host/skin_host.h"
#include "skin/render/ds_back_buffer.h"

class CDSBufferDC;

class CScrollBarEx : public CStatic, public skin::ScrollMirror {
public:
    static constexpr int kHorizontal = 0;
    static constexpr int kVertical = 1;
    static constexpr int kMinPainted = 46;

    // The parts of an overlay `width` x `height` (client coordinates) for the system's bar
    // information; `painted` false when the bar is too short to paint.
    struct Parts {
        RECT firstArrow{};
        RECT secondArrow{};
        RECT thumb{};
        RECT grip{};
        bool painted = false;
    };
    static Parts Layout(int kind, int width, int height, const SCROLLBARINFO& bar);

    CScrollBarEx();
    ~CScrollBarEx() override;

    // skin::ScrollMirror: makes the overlay over `edit`'s bar (1 vertical, 0 horizontal) as a
    // sibling of the edit; 0 for no edit, another kind, or an overlay that cannot be made.
    int Attach(CWnd* edit, int kind) override;
    // Puts the edit under the overlay, moves the overlay onto the bar and repaints it; nothing
    // without a window or an owner.
    void SyncWithOwner() override;

    int GetKind() const { return m_nKind; }
    const SCROLLBARINFO& GetBarInfo() const { return m_info; }
    void Draw(CDSBufferDC& buffer, int width, int height);

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()

private:
    CWnd* m_pOwner = nullptr;
    int m_nKind = kVertical;
    SCROLLBARINFO m_info{};
    CDSBackBuffer m_buffer;
};
