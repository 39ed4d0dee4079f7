// CDSStatisticHeader: the column header of the statistic list, always 24 pixels high and drawn
// from the skin. Items 1 and 2, 3 and 4, 5 and 6, 7 and 8 are pairs shown under one merged
// caption (a state name over its count and percentage columns); dragging the divider after a
// pair shares the new pair width equally between its two items.
//
// The header keeps the columns: the list asks it for their widths, captions and formats.
#pragma once

#include <cstdint>

#include "platform/dc.h"
#include "platform/header_ctrl.h"
#include "skin/render/ds_back_buffer.h"

class CDSStatisticHeader : public CHeaderCtrl {
    DECLARE_DYNAMIC(CDSStatisticHeader)
public:
    // The number of items, kept up to date from the header's own insert and delete messages so
    // that the list can read it on every cell lookup without a message.
    int KeptItemCount() const { return m_nKeptItemCount; }

    static constexpr int kHeight = 24;

    CDSStatisticHeader() = default;
    ~CDSStatisticHeader() override;

    // Invalidates the whole header.
    virtual void Refresh();
    // Draws the header into `dc` (its client area).
    virtual void Paint(CDC* dc);

    // The item's rectangle, widened over its pair partner for items 1 to 8: to the right for
    // 1, 3, 5, 7, to the left for 2, 4, 6, 8. Empty for a missing item.
    RECT GetSpanRect(int item) const;

protected:
    void PreSubclassWindow() override;

    LRESULT OnLayout(WPARAM wParam, LPARAM lParam);
    LRESULT OnInsertItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeleteItem(WPARAM wParam, LPARAM lParam);
    void OnPaint();
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnBeginTrack(NMHDR* hdr, LRESULT* result);
    void OnEndTrack(NMHDR* hdr, LRESULT* result);
    void OnItemChanging(NMHDR* hdr, LRESULT* result);
    DECLARE_MESSAGE_MAP()

    CDSBackBuffer m_buffer;
    // Left edge of the pair whose divider is being dragged.
    int m_nPairLeft = 0;
    // After a pair was sized at the end of a drag, the header's own width change of that item
    // (its tracked width) is refused once, so that the pair keeps its shared width.
    int m_nKeepWidthItem = -1;
    int m_nKeepWidth = 0;
    int m_nKeptItemCount = 0;
};
