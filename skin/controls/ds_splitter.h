// CDSSplitter: a thin bar between two sibling panes. Dragging it with the left button moves it
// and resizes both panes in one deferred window update; neither pane becomes smaller than the
// bar's thickness. Style bit 0 set: the panes stand side by side and the bar is vertical; clear:
// the panes are stacked and the bar is horizontal.
//
// The owner creates the bar and the panes as children of one parent and then sets m_pFirst (left
// or upper pane), m_pSecond, and when needed m_nThickness and m_nTopOffset (the y at which the
// upper pane of stacked panes starts). The first pane starts at x = 0 (side by side) or at
// y = m_nTopOffset (stacked). Nothing is remembered between mouse moves: each move applies the
// pointer's distance from the bar's current place. The panes are not owned.
#pragma once

#include "skin/controls/ds_control.h"
#include "skin/render/ds_back_buffer.h"

class CDSSplitter : public CDSControl {
    DECLARE_DYNAMIC(CDSSplitter)
public:
    static constexpr DWORD kSideBySide = 0x1;

    CDSSplitter() = default;
    ~CDSSplitter() override;
    CDSSplitter(const CDSSplitter&) = delete;
    CDSSplitter& operator=(const CDSSplitter&) = delete;

    // The window of class "ClassDSSplitter" (registered on first use); FALSE when the class cannot
    // be registered or the window not made.
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    static LRESULT AdoptProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    int m_nThickness = 3;
    CWnd* m_pFirst = nullptr;
    CWnd* m_pSecond = nullptr;
    CDSBackBuffer m_buffer;
    int m_nTopOffset = 0;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    bool SideBySide() const;
    // Moves the bar by `distance` (pointer position in client coordinates along the drag axis).
    void Drag(int distance);

    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    DECLARE_MESSAGE_MAP()
};
