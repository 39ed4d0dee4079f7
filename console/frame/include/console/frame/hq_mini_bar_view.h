// CHqMiniBarView: what the two collapsed side bars (CHqLeftMiniView, CHqRightMiniView) are alike.
// A window of the frame's class without a client edge, painted whole through its back buffer by
// the bar's Draw (which starts from mini_bar::DrawPanel), with its title button (command 200,
// 18 x 17) kept near its top right corner through every resize. Erasing paints nothing and the
// context menu gets the default handling. The bar's own class gives the button's four images and
// draws its content; what the button does is the bar's (OnCommand).
//
// User-interface thread only.
#pragma once

#include "skin/bars/ds_child_wnd.h"
#include "skin/controls/ds_button.h"
#include "skin/render/ds_back_buffer.h"

class CDSBufferDC;

class CHqMiniBarView : public CDSChildWnd {
public:
    // The title button's images: normal, under the mouse, pressed, disabled (kept, not copied).
    explicit CHqMiniBarView(const char* const (&titleButtonImages)[4]);
    ~CHqMiniBarView() override;

    // Composes the whole client area into `buffer` (width x height pixels).
    virtual void Draw(CDSBufferDC& buffer, int width, int height) = 0;
    CDSButton& GetTitleButton() { return m_btnTitle; }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnContextMenu(CWnd* wnd, CPoint point);
    DECLARE_MESSAGE_MAP()

    CDSBackBuffer m_buffer;
    CDSButton m_btnTitle;

private:
    const char* const* m_titleButtonImages;
};
