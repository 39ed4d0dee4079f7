// CControlBar: the base of every bar a frame lays out along its sides (status bar, dock bars and
// the bars docked in them), and the bar-style and layout-mode values the docking calls share.
//
// A bar is a child window with a bar style (`m_dwStyle`, the CBRS_* bits below, kept apart
// from the window style) that answers WM_SIZEPARENT: it takes its strip of the frame's free
// rectangle by its alignment and the size CalcDynamicLayout gives. Docking bars live in one of
// the frame's dock bars (CDockBar) or, floated, in a mini frame's floating dock bar; the frame
// that docks them is the dock site (`m_pDockSite`). A bar in a dialog or any other window that
// is not a frame has no dock site and never docks.
//
// Showing and hiding may be delayed (DelayShow): the bar keeps the wish in `m_nStateFlags` and
// the next layout of its frame applies it (RecalcDelayShow), so a burst of changes lays out once.
//
// Commands and notifications from the bar's children that the bar's own map does not take go to
// the bar's owner (SetOwner; the parent when none is set): a command chosen in a bar reaches the
// frame even while the bar floats in a mini frame.
#pragma once

#include "platform/bar_styles.h"
#include "platform/frame_wnd.h"
#include "platform/wnd.h"

class CDC;
class CDockBar;
class CDockContext;

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar();
    ~CControlBar() override;

    // ---- Styles -----------------------------------------------------------------------------
    DWORD GetBarStyle() const { return m_dwStyle; }
    // Stores the bar style (CBRS_ALL bits) and calls OnBarStyleChange when it changed.
    void SetBarStyle(DWORD dwStyle);
    // Border widths in pixels, used where the bar has CBRS_BORDER_* bits; -1 keeps a value.
    void SetBorders(int cxLeft = 0, int cyTop = 0, int cxRight = 0, int cyBottom = 0);
    CRect GetBorders() const;

    // ---- Docking ----------------------------------------------------------------------------
    // The sides the bar may dock at (CBRS_ALIGN_* bits, with CBRS_FLOAT_MULTI); 0 ends docking.
    // The first call with sides makes the bar's drag context (a CDockContext; a derived bar
    // may make its own kind first). The bar must have a dock site.
    virtual void EnableDocking(DWORD dwDockStyle);
    // The frame that docks the bar (null in a dialog).
    CFrameWnd* GetDockingFrame() const;
    // TRUE while the bar lives in a floating dock bar.
    BOOL IsFloating() const;
    // TRUE for CDockBar.
    virtual BOOL IsDockBar() const;
    // Window visible, or shown with a pending delayed show, and no pending delayed hide.
    virtual BOOL IsVisible() const;
    // Shows or hides at the next layout of the frame; undone by a call the other way.
    virtual void DelayShow(BOOL bShow);
    // Applies a pending delayed show or hide (through lpLayout->hDWP when it is set; nothing
    // while the layout is only a query, hDWP null). Returns the window style the bar will have.
    virtual DWORD RecalcDelayShow(AFX_SIZEPARENTPARAMS* lpLayout);
    // The number of items of a bar that has them (status panes); 0 here.
    int GetCount() const { return m_nCount; }

    // ---- Layout -----------------------------------------------------------------------------
    // The size docked: the borders, plus 32767 along the stretched direction when bStretch.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    // The size for a length and a mode (LM_*). The default is CalcFixedLayout with
    // LM_STRETCH and LM_HORZ of the mode.
    virtual CSize CalcDynamicLayout(int nLength, DWORD dwMode);
    // Shrinks a window-sized rectangle to the part inside the borders (and the gripper).
    virtual void CalcInsideRect(CRect& rect, BOOL bHorz) const;

    // ---- Painting and updating --------------------------------------------------------------
    // Paints the bar (WM_PAINT). The default draws the borders.
    virtual void DoPaint(CDC* pDC);
    // Draws the border lines of the CBRS_BORDER_* sides and shrinks rect by them.
    virtual void DrawBorders(CDC* pDC, CRect& rect);
    virtual void DrawGripper(CDC* pDC, const CRect& rect);
    // Called at idle time (WM_IDLEUPDATECMDUI) with the frame that routes commands; a bar with
    // items brings their state up to date. Nothing here.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler);
    // Called by SetBarStyle after the style changed.
    virtual void OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle);

    // ---- State ------------------------------------------------------------------------------
    enum StateFlags {
        delayHide = 0x1,  // hide at the next layout
        delayShow = 0x2,  // show at the next layout
        tempHide = 0x4,   // hidden for a while (a frame in preview)
        statusSet = 0x8,  // the status bar shows a menu prompt
    };
    UINT m_nStateFlags = 0;
    DWORD m_dwStyle = 0;                     // CBRS_* bits
    DWORD m_dwDockStyle = 0;                 // allowed sides (EnableDocking)
    CFrameWnd* m_pDockSite = nullptr;        // the frame that docks the bar; null in a dialog
    CDockBar* m_pDockBar = nullptr;          // the dock bar the bar lives in; null when in none
    CDockContext* m_pDockContext = nullptr;  // drag context, owned; made by EnableDocking
    BOOL m_bAutoDelete = FALSE;              // delete the object after its window's end
    int m_cxLeftBorder = 6;
    int m_cxRightBorder = 6;
    int m_cyTopBorder = 2;
    int m_cyBottomBorder = 2;
    int m_cxDefaultGap = 2;
    UINT m_nMRUWidth = 32767;  // most recently used floating width of a dynamic bar
    int m_nCount = 0;          // items of a derived bar
    void* m_pData = nullptr;   // items of a derived bar (its own layout)

    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void PostNcDestroy() override;

    // The bar's share of the frame (WM_SIZEPARENT): its strip by alignment, sized through
    // CalcDynamicLayout(-1, ...), after RecalcDelayShow.
    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUIMessage(WPARAM wParam, LPARAM lParam);
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnWindowPosChanging(WINDOWPOS* lpWndPos);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnCancelMode();

    DECLARE_MESSAGE_MAP()
};

namespace tarvex::mfc {

// Moves a window to rect (parent client coordinates) through the layout's deferred positioning
// when it has one, else at once; nothing when it is there already.
void reposition_window(AFX_SIZEPARENTPARAMS* layout, HWND hwnd, const RECT& rect);

// The process's halftone brush (every other pixel white, the rest black; 8 x 8): PATINVERT with
// it draws a drag outline that a second PATINVERT erases exactly. Not to be deleted.
HBRUSH halftone_brush();

}  // namespace tarvex::mfc
