// CDSControlBar: the sizable, dockable bar of the skin. It keeps one size per orientation
// (docked at the top or bottom, at the left or right, floating), shares a dock row's length
// with the other sizable bars of the row, lets the user drag a 4-pixel sizing edge, and paints
// its non-client area from the skin. Docking itself is the framework's: the bar lives in a
// CDSDockBar of its frame or floats in a CDSMiniDockFrameWnd.
//
// Docked state comes from `m_nDockBarID`, the control id of the parent window, refreshed on
// every position change: one of the four side ids means docked, anything else floating.
//
// An edge drag owns the mouse capture until the button is released, the right button is
// pressed or the capture goes elsewhere. Without live resizing an outline is inverted on the
// dock site while dragging and inverted again (erased) before every change, so the screen is
// left bit for bit as it was.
#pragma once

#include <vector>

#include "platform/control_bar.h"
#include "skin/bars/ds_bar_layout.h"
#include "skin/render/ds_back_buffer.h"

class CDSBufferDC;

class CDSControlBar : public CControlBar {
    DECLARE_DYNAMIC(CDSControlBar)
public:
    CDSControlBar();
    ~CDSControlBar() override;

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    // A window of class "ClassDSControlBar" with an empty rectangle; the bar style keeps the
    // CBRS_ALL bits of `dwStyle`, the window the rest plus WS_CLIPCHILDREN.
    virtual BOOL Create(LPCSTR lpszTitle, CWnd* pParentWnd, UINT nID, DWORD dwStyle,
                        DWORD dwSizingStyle);
    virtual DWORD GetSizingStyle() const;
    virtual void SetSizingStyle(DWORD dwSizingStyle);
    // The three sizes in the application profile, section "<name>-DSCBar-<id>". Loaded values
    // are kept within 0..32767 and clamped to the limits the sizing style asks for.
    virtual void LoadState(LPCSTR lpszProfileName);
    virtual void SaveState(LPCSTR lpszProfileName);
    // Moves the first child window over the whole client area.
    virtual void FitChildToClient();
    virtual void PaintEdges(CDSBufferDC* pDC, const CRect& rcWindow);
    virtual void PaintGripper(CDSBufferDC* pDC, const CRect& rcWindow);
    virtual void StartTracking(UINT nHitTest, CPoint point);
    virtual void StopTracking();
    virtual void OnTrackUpdateSize(CPoint point);
    virtual void OnTrackInvertTracker();
    virtual void NcCalcClient(LPRECT pRc, UINT nDockBarID);
    virtual void CalcEdges(UINT nDockBarID);
    virtual void AlignControlBars();
    // Whether the bar keeps its length along its row whatever the row has to share (a container
    // folded to its strip): the row's other bars give and take around it.
    virtual BOOL HoldsRowLength() const { return FALSE; }

    // Allowed sides; the drag context is a CDSDockContext, the owner the parent when none.
    void EnableDocking(DWORD dwDockStyle) override;
    BOOL IsFloating() const;
    BOOL IsHorzDocked() const;
    BOOL IsVertDocked() const;
    BOOL IsSideTracking() const;
    // An edge rectangle in screen coordinates (see skin::bars::GetEdgeRect).
    BOOL GetEdgeRect(const CRect& rcWnd, UINT nHitTest, CRect& rcEdge) const;
    // This bar's index in its dock bar's list and its row's first and last index; all -1 when
    // the bar is not in the list (its row is empty then).
    void GetRowInfo(int& nFirst, int& nLast, int& nThis) const;
    // The row's real, visible skinned bars in order, and this bar's place among them (-1).
    void GetRowSizingBars(std::vector<CDSControlBar*>& bars, int* nThis = nullptr) const;
    // Shares `nLengthTotal` between the sizable bars of this bar's row; FALSE when the row was
    // split before this bar.
    BOOL NegotiateSpace(int nLengthTotal, BOOL bHorz);

    // The size of the orientation the bar has now (docked horizontally or vertically, or
    // floating).
    CSize& CurrentSize();

    DWORD m_dwSizingStyle = 0;
    CSize m_szHorz{100, 86};
    CSize m_szVert{66, 100};
    CSize m_szFloat{200, 200};
    CSize m_szMinHorz{33, 32}, m_szMinVert{33, 32}, m_szMinFloat{37, 32};
    CSize m_szMaxHorz{200, 200}, m_szMaxVert{200, 200}, m_szMaxFloat{200, 200};
    UINT m_htEdge = 0;
    int m_nTrackPosMin = 0, m_nTrackPosMax = 0;
    int m_nTrackPosOld = 0;
    int m_nTrackEdgeOfs = 0;
    BOOL m_bTracking = FALSE;
    BOOL m_bDragShowContent = FALSE;
    BOOL m_bKeepSize = FALSE;
    BOOL m_bParentSizing = FALSE;
    UINT m_nDockBarID = 0;
    int m_cxEdge = 4;
    CDSBackBuffer m_ncPixels;  // the non-client area

    // Registers "ClassDSControlBar" in the module when it is not; its result is not used.
    static BOOL RegisterControlBarClass();

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSettingChange(UINT uFlags, LPCSTR lpszSection);
    void OnWindowPosChanging(WINDOWPOS* lpWndPos);
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnNcPaint();
    LRESULT OnNcHitTest(CPoint point);
    void OnNcLButtonDown(UINT nHitTest, CPoint point);
    void OnNcMouseMove(UINT nHitTest, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnCaptureChanged(CWnd* pWnd);
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    void OnClose();
    DECLARE_MESSAGE_MAP()

    // The tracked coordinate of a screen point.
    int TrackCoordinate(CPoint point) const;
    // The client length the dock bar offers this bar's row.
    int AvailableRowLength(BOOL bHorz) const;
    // The row's lengths and minimums as the drag arithmetic sees them.
    std::vector<skin::bars::TrackLength> TrackLengths(
        const std::vector<CDSControlBar*>& bars) const;

    friend class DSDockRowModel;
};
