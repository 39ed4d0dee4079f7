// CDSScrollBar: the scroll bar of the skinned lists, trees and drop-downs: two arrows, a track and
// a thumb with a centre grip, all drawn from skin images, 17 pixels thick whatever its images
// measure. It keeps its own range, page and position; owners read `m_nPos` directly (the 16-bit
// word of the scroll message cannot carry positions past 65,535) and move it with SetScrollPos.
// Every change the user makes is painted, then reported to the parent as WM_VSCROLL or
// WM_HSCROLL (SB_LINEUP/DOWN, SB_PAGEUP/DOWN, SB_THUMBTRACK); there is no end-of-scroll report.
// Arrow and page presses repeat every 50 ms after 500 ms, on the part under the cursor.
#pragma once

#include "skin/controls/ds_control.h"

class CDSScrollBar : public CDSControl {
    DECLARE_DYNAMIC(CDSScrollBar)
public:
    // Part indexes of m_rcPart and m_nPartState.
    enum Part { kFirstArrow = 0, kTrackBefore = 1, kThumb = 2, kTrackAfter = 3, kSecondArrow = 4 };
    static constexpr UINT_PTR kDelayTimer = 100;
    static constexpr UINT_PTR kRepeatTimer = 101;
    static constexpr int kThickness = 17;
    static constexpr int kMinThumb = 23;

    CDSScrollBar() = default;
    ~CDSScrollBar() override;

    // A window of class "ClassDSScrollBar" with no title; SBS_VERT in `style` makes it vertical.
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Refuses (0) a window that already has a framework object.
    int AttachControl(CWnd* source, int ownerValue) override;
    // For a taken-over standard bar: its range, page and position become this bar's, the class
    // loses double clicks and the style keeps only the orientation and alignment bits.
    void AdaptStyles() override;
    int InitControl() override;
    // Back to 17 pixels thick (moved to the old far edge when right or bottom aligned), then new
    // parts.
    void OnImagesChanged() override;

    // Applies the members `info.fMask` selects, recomputes the parts and paints at once when
    // `redraw`. Always 1.
    int SetScrollInfo(const SCROLLINFO& info, BOOL redraw);
    // Clamps `position` to [m_nMin, m_nMax - m_nPage] (the upper bound wins when they cross) and
    // returns the argument as given.
    int SetScrollPos(int position, BOOL redraw);

    bool Vertical() const;
    RECT GetPartRect(int part) const { return m_rcPart[part]; }
    int GetPartState(int part) const { return m_nPartState[part]; }
    RECT GetGripRect() const { return m_rcGrip; }
    int GetHoverPart() const { return m_nHoverPart; }

    static LRESULT AdoptProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    int m_nMin = 0, m_nMax = 0;
    int m_nPage = 0;
    int m_nPos = 0;
    int m_nTrackPos = 0;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void RecalcParts();
    void RecalcThumb();
    int PartAt(CPoint point, const int* order) const;
    // The free track: from 2 past the first arrow to 2 before the second.
    int TrackStart() const;
    int TrackEnd() const;
    int ThumbLength() const;
    // Sends the scroll code to the parent; false when the bar was destroyed meanwhile.
    bool Notify(int code);
    // One line or page step of `part` and its report; false when the bar is gone.
    bool Step(int part);
    void StopTimers();
    // Repaints at once unless the bar is hidden or its last paint drew the same parts in the
    // same states: owners update their ranges far more often than the bar's look changes.
    void RepaintIfChanged();
    bool DrawClient(CDSBufferDC& buffer, int w, int h) override;

    void OnLButtonDown(UINT flags, CPoint point);
    void OnTimer(UINT_PTR id);
    void OnMouseMove(UINT flags, CPoint point);
    LRESULT OnMouseHover(WPARAM wParam, LPARAM lParam);
    void OnMouseLeave();
    void OnLButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

    RECT m_rcPart[5] = {};
    RECT m_rcGrip{};
    int m_nPartState[5] = {0, 0, 0, 0, 0};
    int m_nHoverPart = -1;
    int m_bTrackingMouse = 0;
    int m_bDragging = 0;
    POINT m_ptDragStart{0, 0};
    int m_nDragStartPos = 0;
    UINT_PTR m_nDelayTimer = 0;
    UINT_PTR m_nRepeatTimer = 0;
    // What the last paint drew.
    struct Look {
        RECT parts[5];
        RECT grip;
        int states[5];
        int width, height;
        bool operator==(const Look& other) const;
    };
    Look CurrentLook() const;
    Look m_painted{};
    bool m_bPainted = false;
};
