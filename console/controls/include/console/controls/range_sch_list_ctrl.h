// CRangeSchListCtrl: a weekly time grid on the platform's report list view. Row r is a day,
// columns 1-48 its time slots; column 0 holds the day's name and has no mark. The owner adds the
// columns and the day rows itself and reads and writes the mark table directly.
//
// A press starts a rubber band (a focus rectangle, drawn and taken away by exclusive or) that
// follows the mouse; the release flips the mark of every cell of columns 1 and up that the band
// touches, edges included, so a click without moving flips the cell under it, and one exactly
// on a grid line the cells on both sides. The list's own selection never changes. Marked cells
// show light blue, others white (custom draw). The columns cannot be resized: the header's
// begin-track notification is refused.
//
// User-interface thread only.
#pragma once

#include "platform/geometry.h"
#include "platform/list_ctrl.h"
#include "platform/tool_tip_ctrl.h"

class CRangeSchListCtrl : public CListCtrl {
public:
    static constexpr int kDays = 7;
    static constexpr int kSlots = 48;
    static constexpr COLORREF kMarkedColour = RGB(203, 223, 255);
    static constexpr COLORREF kUnmarkedColour = RGB(255, 255, 255);

    CRangeSchListCtrl() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) override;

    // m_byMark[row][column - 1]: 1 marked, 0 not.
    BYTE m_byMark[kDays][kSlots] = {};

    bool IsDragging() const { return m_bDragging; }
    // Flips every cell the band touches (client coordinates, edges included); the bounding
    // rectangle of the flipped cells, empty when none flipped.
    CRect FlipCellsIn(const CRect& band);

protected:
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    DECLARE_MESSAGE_MAP()

private:
    // Draws (or, drawn again, takes away) the band between the start and the current point.
    void DrawBand();

    bool m_bDragging = false;
    CPoint m_ptStart;
    CPoint m_ptCurrent;
    CToolTipCtrl m_toolTip;
};
