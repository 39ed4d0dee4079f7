// CDSListBase: what the report list (CDSListCtrl) and the statistic list (CDSStatisticList) have
// in common: the cell store (rows of DSListCell, a row's state word and item data in its first
// cell), the two CDSScrollBar children and the pixel offsets they drive, the pixel block each
// list paints into, the selection rules of a click, and the way both report to their owner.
//
// Columns stay in the list's header window: widths, captions and formats are asked of it when
// needed. Only the number of columns is read without a message, from the count the header keeps
// as its items come and go (KeptItemCount), since every cell lookup needs it.
//
// Offsets are pixels, 0 or negative (the content moves left and up), and come from the bars'
// m_nPos, never from the 16-bit word of a scroll message, so a list taller or wider than 65,535
// pixels still scrolls to its end.
//
// Owners may rebuild or destroy a list inside any notification: after every send the list checks
// that its window still belongs to it (StillAlive) and looks rows and cells up again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/header_ctrl.h"
#include "platform/list_view.h"
#include "skin/controls/ds_control.h"
#include "skin/controls/ds_list_cell.h"
#include "skin/controls/ds_scroll_bar.h"

class CDSBufferDC;

class CDSListBase : public CDSControl {
    DECLARE_DYNAMIC(CDSListBase)
public:
    static constexpr UINT kVertBarId = 100;
    static constexpr UINT kHorzBarId = 101;
    static constexpr UINT kHeaderId = 102;
    static constexpr int kBarThickness = 17;

    CDSListBase() = default;
    ~CDSListBase() override;

    int GetItemCount() const { return static_cast<int>(m_rows.size()); }
    DSListRow* GetRow(int row) { return BadRow(row) ? nullptr : &m_rows[row]; }

    int GetHorzOffset() const { return m_nHorzOffset; }
    int GetVertOffset() const { return m_nVertOffset; }
    bool IsHorzBarShown() const { return m_bHorzBarShown != 0; }
    bool IsVertBarShown() const { return m_bVertBarShown != 0; }
    CDSScrollBar& HorzBar() { return m_horzBar; }
    CDSScrollBar& VertBar() { return m_vertBar; }
    std::uint32_t* GetPixels() const { return m_pPixels; }

protected:
    struct Column {
        int width;
        int format;
    };

    // The header window holding the columns; null while there is none.
    virtual CHeaderCtrl* ColumnHeader() const = 0;
    // The header's kept item count (0 without a header).
    virtual int ColumnCountNow() const = 0;
    virtual int HeaderHeight() const = 0;
    // The client area less header and shown bars.
    virtual RECT BodyRect() const = 0;
    // The list's content height in pixels.
    virtual long long ContentHeight() const {
        return static_cast<long long>(GetItemCount()) * m_nRowHeight;
    }
    // Paints the whole list now (when it may).
    virtual void Redraw() = 0;

    // ---- columns (read from the header)
    std::vector<Column> ReadColumns() const;
    int ReadColumnWidth(int column) const;
    int ReadColumnFormat(int column) const;
    int TotalColumnWidth() const;

    // ---- cells
    bool BadRow(int row) const { return row < 0 || row >= GetItemCount(); }
    // The cell, or null outside the rows or the header's columns.
    DSListCell* CellAt(int row, int column);
    const DSListCell* CellAt(int row, int column) const;
    // A default cell at `column` (or at the row's end) in every row; false when the header
    // refused the column afterwards and the cells were taken out again.
    void InsertCellColumn(int column);
    void EraseCellColumn(int column);
    // Every row freed at once; the anchor forgotten.
    void FreeRows();
    // Rows first .. n-1 take the order `order` gives (indices counted from `first`).
    void ApplyRowOrder(const std::vector<int>& order, int first);
    UINT RowState(int row) const;
    void ClearSelection();
    // Selects after a click on `row` with the keys held: Ctrl toggles, Shift takes the run from
    // the anchor. `keepSelected`: a plain click on a selected row changes nothing.
    void SelectOnClick(int row, bool keepSelected);
    // Rows whose cell in `column` is checked.
    int CountChecked(int column) const;
    // The colours a new cell takes: the system's window text and window colours as pixels.
    static void DefaultCellColours(std::uint32_t& text, std::uint32_t& back);

    // ---- owners
    bool StillAlive(HWND self) const;
    // Sends a list-view notification to `target`; false when the list is gone after it.
    bool SendListNotify(HWND target, UINT code, int row, int column, POINT clientPoint);
    // Puts a cell's tip into a tool tip's text request (79 bytes at most).
    static void FillTipRequest(NMHDR* request, const std::string& tip);

    // ---- scrolling and layout
    // Scrolls by a bar's request (line, page, thumb from the bar's own position), clamps, moves
    // the bar, and repaints. The horizontal form moves the header along.
    void ScrollVertically(UINT code);
    void ScrollHorizontally(UINT code);
    // Scrolls by wheel notches of one row each.
    void ScrollByWheel(short delta);
    void ClampOffsets();
    // The same with the columns' total width read already.
    void ClampOffsetsTo(int totalWidth);
    // Places and shows the bars for the needs given, updates their ranges (the columns measuring
    // `totalWidth` together) and places the header.
    void LayoutBars(bool needHorz, bool needVert, int totalWidth);
    void UpdateScrollInfo();
    void UpdateScrollInfoFor(int totalWidth);
    void PlaceHeader();
    void RedrawHeaderNow();
    // The pixel block of the client size; null when it cannot be had.
    std::uint32_t* PixelsFor(int w, int h);

    // ---- cell drawing
    // The check box of a cell at the left of `r` (centred without text); r.left moves past it.
    // `roundUp`: the box's vertical centre rounds as the report list's does.
    static void DrawCheckBox(CDSBufferDC& buffer, const DSListCell& cell, RECT& r, bool roundUp);

    std::vector<DSListRow> m_rows;
    CDSScrollBar m_horzBar;
    CDSScrollBar m_vertBar;
    int m_bHorzBarShown = 0;
    int m_bVertBarShown = 0;
    std::uint32_t* m_pPixels = nullptr;
    int m_cxPixels = 0, m_cyPixels = 0;
    int m_nHorzOffset = 0;
    int m_nVertOffset = 0;
    int m_nRowHeight = 20;
    int m_nAnchor = -1;
    int m_bTracking = 0;
    int m_bModified = 0;
};
