// CReportListVariant: what the report list variants (CLogListCtrl, CAppListCtrl, CFlowListCtrl,
// CHistoryListCtrl) share on the toolkit's CDSListCtrl: their paint frame and cell helpers. The
// base keeps rows, cells, columns, header, selection, sorting, hit testing and scrolling; a
// variant says which rows it paints (PaintRows) and how a row looks (DrawItem).
//
// The paint frame: the client composed in the list's back buffer (filled with row colour 1, or
// around the list area for a variant that stripes it, the text colour taken, "FONT_LIST" selected),
// the variant's rows, the white corner between two visible bars, one copy to the screen, then the
// drag band's focus rectangle and the header repainted at once. Only rows that reach into the list
// area are ever drawn. User-interface thread only.
#pragma once

#include <cstdint>

#include "console/controls/list_row_colors.h"
#include "skin/controls/ds_list_ctrl.h"

class CReportListVariant : public CDSListCtrl {
public:
    CReportListVariant();
    ~CReportListVariant() override;

    void Paint(CDC* dc) override;
    const ListRowColors& Colours() const { return m_colours; }

protected:
    // Paints the variant's rows into `buffer` (the list area is `body`).
    virtual void PaintRows(CDSBufferDC& buffer, const RECT& body) = 0;
    // True for a variant whose PaintRows begins with FillStripes: the frame then fills only what
    // lies around the list area, which the stripes cover whole.
    virtual bool StripesBody() const { return false; }
    // Fills one stripe per row slot of the list area, row colour 1 at the top.
    void FillStripes(CDSBufferDC& buffer, const RECT& body) const;
    // Draws row `row` through DrawItem (the base's draw record); during a paint, a row outside
    // the part of the client being composed is skipped (a list taller than its page, scrolled
    // whole by it, draws only the rows that show, however many it holds).
    void DrawRow(int row, HDC dc);
    // The rows of the list area: the top index and one past the last row that shows.
    int FirstShownRow();
    int EndShownRow();
    // A cell's text colour: its own unless it has none, the dim colour when it is disabled.
    std::uint32_t CellTextColour(const DSListCell& cell, bool ownColours) const;
    // The base's colours for a selected row: the selection back and text colours when the list
    // has the focus (or shows its selection always); `back` and `text` stay otherwise.
    void SelectionColours(std::uint32_t& back, std::uint32_t& text);
    // The cell's content (value or progress, check box, image, text) as the base draws it.
    void DrawContent(CDSBufferDC& buffer, const DSListCell& cell, RECT rect, int format,
                     std::uint32_t textColour);

    void OnSysColorChange();
    DECLARE_MESSAGE_MAP()

    ListRowColors m_colours;
    HDC m_hPaintDC = nullptr;

private:
    // The part of the client (client coordinates) the paint in progress composes; empty outside
    // a paint.
    RECT m_paintBox{};
    bool m_bPainting = false;
};
