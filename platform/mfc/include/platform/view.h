// CView: the pane of a frame. It paints through OnDraw, hears OnInitialUpdate when the frame is
// first shown and OnActivateView when it becomes (or stops being) the frame's active view, and
// receives the frame's commands first. Views are made by class from a CCreateContext
// (DECLARE_DYNCREATE) and, like frames, delete themselves when their window goes.
#pragma once

#include "platform/dc.h"
#include "platform/frame_wnd.h"

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView() = default;
    ~CView() override;

    // Always null: there are no documents.
    CDocument* GetDocument() const { return nullptr; }

    // Creates the view as a child pane (WS_CHILD is added); the context's frame is where it
    // lives. The view becomes the frame's active view when the frame has none.
    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, void* pContext = nullptr) override;

    // Called by the frame's InitialUpdateFrame (WM_INITIALUPDATE). The default repaints.
    virtual void OnInitialUpdate();
    // Paints the view; called from WM_PAINT with the paint DC.
    virtual void OnDraw(CDC* pDC) = 0;
    // bActivate: this view (pActivateView) became the frame's active view, else pDeactiveView
    // (this one) stopped being it. The default takes the focus when the frame is active.
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnPaint();
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    LRESULT OnInitialUpdateMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
