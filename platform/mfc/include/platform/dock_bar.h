// CDockBar: one side of a frame where control bars dock, or the one dock bar inside a floating
// mini frame.
//
// Model. `m_arrBars` lists the docked bars in rows. Entry 0 is always null and every row ends
// with a null entry, so the list reads [null, a, b, null, c, null]: row 1 holds a and b, row 2
// holds c. An entry below AFX_DOCKBAR_PLACEHOLDER_LIMIT (0x10000) is a placeholder: the control
// id of a bar that was floated from that place. It keeps the place (ReDockControlBar puts the bar
// back there) and takes no room in the layout. Code that walks the list goes by index and reads
// the count again after anything that may insert or remove entries.
//
// Layout. The frame asks a dock bar for its size like any bar (WM_SIZEPARENT); the dock bar
// keeps the free rectangle it was offered in `m_rectLayout` and its CalcFixedLayout lays the
// rows out one after the other (rows across the frame side, bars along a row); a bar that starts
// at or beyond the end of its row opens a new row. While the frame only queries
// (`m_bLayoutQuery`) nothing moves. A floating dock bar runs the same layout and its mini frame
// takes the size it gives.
#pragma once

#include "platform/collections.h"
#include "platform/control_bar.h"

class CDockBar : public CControlBar {
    DECLARE_DYNAMIC(CDockBar)
public:
    explicit CDockBar(BOOL bFloating = FALSE);
    ~CDockBar() override;

    // Creates the dock bar as a visible child of the frame with a side's id (AFX_IDW_DOCKBAR_*)
    // and alignment (CBRS_ALIGN_* in dwStyle); its dock site is the frame.
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);

    BOOL m_bFloating;             // the dock bar of a mini frame
    CPtrArray m_arrBars;          // rows of bars, see above
    BOOL m_bLayoutQuery = FALSE;  // the running layout moves nothing
    CRect m_rectLayout;           // what the frame offered in the running layout

    // ---- The list ---------------------------------------------------------------------------
    // The real bar at nPos, or null for a separator or a placeholder.
    CControlBar* GetDockedControlBar(int nPos) const;
    // Bars docked (placeholders not counted), and the visible ones among them.
    int GetDockedCount() const;
    int GetDockedVisibleCount() const;
    // The index of the bar (or placeholder, when given its id) in the list, skipping
    // nPosExclude; -1 when absent.
    int FindBar(CControlBar* pBar, int nPosExclude = -1) const;

    // ---- Docking ----------------------------------------------------------------------------
    // Docks the bar here: without a rectangle it opens a new row at the end; with a rectangle
    // (in screen coordinates) it joins the row under the rectangle's midpoint at the place the
    // rectangle's leading edge gives, or opens a row there. The bar is re-parented to this dock
    // bar, its orientation bits follow this side, and a placeholder of the bar elsewhere in the
    // list goes.
    virtual void DockControlBar(CControlBar* pBar, LPCRECT lpRect = nullptr);
    // Puts a bar back where its placeholder is (at the rectangle when it has none).
    virtual void ReDockControlBar(CControlBar* pBar, LPCRECT lpRect = nullptr);
    // Takes the bar out of the list (except at nPosExclude); with nAddPlaceHolder 1 its place
    // becomes a placeholder with its id, with -1 any placeholder of it goes too. Returns TRUE
    // when it was there. A row left empty goes; a floating dock bar left without bars hides its
    // mini frame (destroys it when nothing is held any more).
    virtual BOOL RemoveControlBar(CControlBar* pBar, int nPosExclude = -1, int nAddPlaceHolder = 0);
    // Replaces every placeholder with id nID by the bar (after the bar was created again).
    void RemovePlaceHolder(CControlBar* pBar);

    // ---- Layout -----------------------------------------------------------------------------
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    BOOL IsDockBar() const override;
    // Visible when at least one bar is docked and visible.
    BOOL IsVisible() const override;
    void DoPaint(CDC* pDC) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

protected:
    // The index where a bar dragged to rect (screen) goes: in the row under the midpoint, before
    // the first bar whose leading edge lies beyond the rectangle's; a new row (a null entry
    // inserted) when no row lies under the midpoint.
    virtual int Insert(CControlBar* pBar, CRect rect, CPoint ptMid);

    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnNcPaint();
    void OnWindowPosChanging(WINDOWPOS* lpWndPos);

    DECLARE_MESSAGE_MAP()
};
