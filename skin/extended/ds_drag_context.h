// CDSDragContext: the drag-and-drop gesture of a skinned control. StartDrag captures the mouse
// for the control and runs a message loop until the left button comes up (a drop), the gesture
// is cancelled (right button, Escape) or the capture goes elsewhere. At each mouse move the
// control's parent is asked (WM_NOTIFY) whether the place accepts the item, and the cursor shows
// the dragged picture with the skin's accept or refuse mark ("DSIMGTREE_ACCEPT",
// "DSIMGTREE_REFAUSE"). The context knows nothing of what is dragged: the caller's three values
// travel in every notification.
//
// Notifications to the parent (code, reply): DSDRAG_BEGIN; DSDRAG_MOVE (1 = accepted, anything
// else refused); DSDRAG_DROP; DSDRAG_END (its reply is EndDrag's result).
//
// Cursors: made lazily for a reply and kept while the reply stays the same; a picture without
// pixels or size makes none (the cursor then stays as it was). At the end the cursor from before
// the drag is put back before the drag cursor is destroyed.
#pragma once

#include <cstdint>

#include "platform/notify_codes.h"
#include "platform/window.h"

constexpr UINT DSDRAG_BEGIN = 1;
constexpr UINT DSDRAG_MOVE = 2;
constexpr UINT DSDRAG_DROP = 3;
constexpr UINT DSDRAG_END = 4;

// What the caller hands StartDrag: the picture (32-bit pixels, rows top to bottom) and its size,
// then three values of its own.
struct DSDragInfo {
    const std::uint32_t* pPixels = nullptr;
    int nWidth = 0;
    int nHeight = 0;
    int nValue1 = 0;
    int nValue2 = 0;
    int nValue3 = 0;
};

// The WM_NOTIFY record.
struct NMDSDRAG {
    NMHDR hdr;
    int nValue1;
    int nValue2;
    int nValue3;
};

class CDSDragContext {
public:
    explicit CDSDragContext(HWND owner);
    virtual ~CDSDragContext();
    CDSDragContext(const CDSDragContext&) = delete;
    CDSDragContext& operator=(const CDSDragContext&) = delete;

    // Starts a drag at (x, y) (screen) and tracks it: 1 after a drop, 0 otherwise.
    virtual int StartDrag(int x, int y, const DSDragInfo& info);
    virtual int Move(int x, int y);
    virtual LRESULT EndDrag();
    virtual int IsDragging() const { return m_bDragging; }
    virtual void OnKey(UINT key, int down);
    // A drawing hook for derived contexts; the base draws nothing. Its result is Move's.
    virtual int DrawFeedback();
    virtual int Track();

    LRESULT Notify(UINT code);
    // The cursor for a reply (made when the reply differs from the last one); null for an
    // empty picture.
    HCURSOR GetCursorForState(int state);
    void FlushPaint();
    void ReleaseDrag();

    POINT GetPoint() const { return m_point; }
    int GetCursorState() const { return m_nCursorState; }

private:
    HWND m_hOwner;
    int m_bDragging = 0;
    POINT m_point{0, 0};
    DSDragInfo m_info;
    HCURSOR m_hCursor = nullptr;
    int m_nCursorState = -1;
    HCURSOR m_hPreviousCursor = nullptr;  // shown before the drag, put back at its end
};
