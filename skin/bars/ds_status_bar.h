// CDSStatusBar: the main frame's skinned status bar. It paints everything itself into one pixel
// block: the status text at the left, the progress pane (only in the repaint a progress report
// asks for), a clickable label cycling through a map of texts, a right-hand text, and the icon
// panes at the right end with their counts.
//
// Icon panes post their command id to the parent when clicked and lose their count; the label
// sends the parent 0x3FF with the text its map holds for it. The label stays hidden until the
// owner's timer 5 fires once; each tick shows the next entry of the map (kept by its text, so
// changes to the map keep the cycle's place). The parent may destroy nothing inside these sends:
// the bar lives as long as its frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/status_bar.h"
#include "skin/bars/ds_status_bar_parts.h"
#include "skin/render/ds_back_buffer.h"

class CDSBufferDC;

class CDSStatusBar : public CStatusBar {
    DECLARE_DYNAMIC(CDSStatusBar)
public:
    static constexpr UINT kLabelMessage = 0x3FF;
    static constexpr UINT_PTR kLabelTimer = 5;
    static constexpr unsigned kLabelFaceText = 33629;
    enum LabelState { kLabelHidden = 1, kLabelShown = 2, kLabelHot = 3, kLabelPressed = 4 };
    enum PaneState { kPaneNormal = 1, kPaneHot = 2, kPanePressed = 3 };

    struct DSStatusPane {
        CString strIconKey;
        CString strCount;
        CString strName;
        UINT nCommandId = 0;
        int nState = kPaneNormal;
    };

    CDSStatusBar();
    ~CDSStatusBar() override;

    // Appends a pane in the normal state; its index.
    int AddPane(UINT nCommandId, LPCSTR lpszIconKey, LPCSTR lpszName, LPCSTR lpszCount);
    // Sets the count of every pane with the command id and repaints at once (`bRepaintNow`
    // FALSE: at the next paint, so that a burst of changes paints once): the index of the last
    // pane visited (the pane count - 1), or -1 (nothing changed) when no pane has the id.
    int SetPaneText(UINT nCommandId, LPCSTR lpszText, BOOL bRepaintNow = TRUE);
    int GetPaneCount() const { return static_cast<int>(m_iconPanes.size()); }
    const DSStatusPane* GetPane(int index) const;
    void SetText(LPCSTR lpszText);
    // Shows the progress pane in the repaint this call makes (and only there).
    void SetProgress(LPCSTR lpszText, int nPercent);
    // The same for one of several tasks: only the most recent task moves the pane.
    void SetProgressData(LPCSTR lpszText, LPCSTR lpszOwner, int nPercent);
    void Paint(CDC* pDC);
    // Paints the background, `lpszText` in `rect` (single line, vertically centred, plus
    // `nFormat`) and the panes, and shows the result at once.
    void PaintTicker(LPCSTR lpszText, const RECT& rect, UINT nFormat);
    // The width in pixels of `lpszText` in the font PaintTicker draws with (0 for null).
    int GetTickerTextWidth(LPCSTR lpszText) const;
    // Every pane back to normal with no count (the one under the cursor hot); repaints at once.
    void ClearPaneCounts();
    // The label's texts (label -> text sent when clicked); not owned, may be null.
    void SetLabelMap(CMapStringToString* pMap);
    void SetRightText(LPCSTR lpszText);

    CString GetText() const { return m_strText; }
    CString GetLabelText() const { return m_strLabel; }
    int GetLabelState() const { return m_nLabelState; }
    CRect GetLabelRect() const { return m_rcLabel; }
    int GetProgressPercent() const { return m_nPercent; }
    int GetProgressWidth() const { return m_nProgressWidth; }

protected:
    void DoPaint(CDC* pDC) override;
    void RepaintNow();
    // The whole bar, composed into its back buffer: background, progress, texts, label, panes.
    void DrawBar(CDSBufferDC& buffer, int width, int height);
    void PaintBackground(CDSBufferDC& buffer, const CRect& client);
    void PaintPanes(CDSBufferDC& buffer, const CRect& client);
    int PaneAt(CPoint point) const;
    HFONT HotLabelFont();

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

    int m_nLabelState = kLabelHidden;
    CString m_strLabel;
    CRect m_rcLabel;
    CMapStringToString* m_pLabelMap = nullptr;
    CDSBackBuffer m_pixels;
    CString m_strText;
    int m_nProgressWidth = 400;
    int m_bShowProgress = 0;
    int m_nPercent = 0;
    CString m_strRightText;
    skin::bars::ProgressOwners m_owners;
    std::vector<std::unique_ptr<DSStatusPane>> m_iconPanes;
    HFONT m_hHotFont = nullptr;
};
