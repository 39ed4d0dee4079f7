// CFOColorPaletteWnd: the pop-up palette a drop-down colour button opens under itself. It holds
// the mouse while it is open: a click on a cell chooses that colour, a click on the "more
// colours" row asks for the colour dialog, a click elsewhere, Escape or the loss of the capture
// closes it with no choice. Every way it closes is reported once to its button through the
// `closed` callback (the chosen colour, or none); the window then hides itself. Owned by the
// button; user-interface thread.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/wnd.h"

class CFOColorPaletteWnd : public CWnd {
public:
    enum class Outcome { kNone, kColour, kMore };

    CFOColorPaletteWnd() = default;

    // Makes the (hidden) pop-up owned by `owner`.
    BOOL CreatePalette(CWnd* owner);
    // Shows the palette with its top-left corner at the screen point, marking `current`, with
    // the "more colours" row captioned `moreText` unless that is empty; takes the mouse.
    void Open(POINT screen, COLORREF current, const std::string& moreText);
    bool IsOpen() const { return m_bOpen; }
    // The cell the mouse is over (-1 for none).
    int HotCell() const { return m_nHot; }

    std::function<void(Outcome outcome, COLORREF colour)> closed;

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnCaptureChanged(CWnd* other);
    DECLARE_MESSAGE_MAP()

private:
    void Close(Outcome outcome, COLORREF colour);

    bool m_bOpen = false;
    bool m_bClosing = false;
    int m_nHot = -1;
    COLORREF m_current = 0;
    std::string m_strMore;
};
