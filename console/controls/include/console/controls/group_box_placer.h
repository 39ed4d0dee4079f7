// CGroupBoxPlacer: the hidden child of a form's host through which a "groupbox" row of a
// property form takes its place below the rows that follow it. The row is made before them and
// takes no room in the stack, so on creation its frame and note lie under the next rows; the
// placer posts itself one message, which the host's message loop delivers after the host has
// made the rest of its rows (and before anything is painted, as posted messages come before
// WM_PAINT), and the field then moves its group box below them unless the host placed it
// itself (CControlWnd::PlaceAt). Made by the field (CControlWnd) that owns it, with the row's
// windows.
#pragma once

#include "platform/wnd.h"

class CControlWnd;

class CGroupBoxPlacer : public CWnd {
public:
    static constexpr UINT kPlaceMessage = WM_USER + 0x5F2;

    explicit CGroupBoxPlacer(CControlWnd& field) : m_field(field) {}
    // Creates the hidden window on `parent` and posts the placing message.
    BOOL CreateIn(CWnd* parent);

protected:
    LRESULT OnPlace(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CControlWnd& m_field;
};
