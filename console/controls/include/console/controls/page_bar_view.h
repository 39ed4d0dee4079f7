// CPageBarView: the thin bar under a paged record list: a previous button, a run of page-number
// buttons centred on the current page and a next button, drawn on the skin's "PAGE_BACK". A
// click on an enabled button changes the current page and posts kMsgPageChanged (wParam the new
// page, lParam 0) to the parent, also for the page already shown; the parent then loads that
// page. The bar never asks for data itself.
//
// The owner constructs the bar with its list, creates it as a plain child window, sets the page
// count and the current page whenever it loads a new result set, then calls LayoutButtons(true).
// The buttons' layout and mouse rules are CPageBarModel's. User-interface thread only.
#pragma once

#include "console/controls/page_bar_model.h"
#include "platform/wnd.h"
#include "skin/render/ds_back_buffer.h"

class CDSBufferDC;

class CPageBarView : public CWnd {
public:
    static constexpr UINT kMsgPageChanged = 2101;
    // Text ids of the two step buttons.
    static constexpr int kTextNext = 241;
    static constexpr int kTextPrevious = 242;

    CPageBarView();
    ~CPageBarView() override;

    // A visible child of `parent` at `rect`.
    BOOL Create(const RECT& rect, CWnd* parent, UINT id);

    void SetPageCount(int count) { m_model.SetPageCount(count); }
    void SetCurrentPage(int page) { m_model.SetCurrentPage(page); }
    int GetPageCount() const { return m_model.GetPageCount(); }
    int GetCurrentPage() const { return m_model.GetCurrentPage(); }
    // Rebuilds the buttons for the present client area (no repaint of its own).
    void LayoutButtons(bool force);
    // Gives `state` to the buttons of page `value` (CPageBarModel::SetButtonState); with
    // `repaint` the bar repaints at once.
    void SetButtonState(int value, int state, bool repaint);
    CPageBarModel& Model() { return m_model; }

    // Composes the bar into `buffer` (the client area, width x height).
    void Draw(CDSBufferDC& buffer, int width, int height);

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSize(UINT type, int cx, int cy);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void RepaintNow();
    CRect Client() const;

    CPageBarModel m_model;
    CDSBackBuffer m_buffer;
};
