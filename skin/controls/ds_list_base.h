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
//
// Layout (the bars shown or hidden, their ranges, the offsets clamped, the header placed) is
// deferred while rows are inserted: an insertion only marks it stale, and it is brought up to
// date once, before anything reads it (painting, hit tests, rectangles, scrolling, the bars and
// offsets below) or when the thread's queue reaches the message the list posts to itself. Filling
// a list of n rows therefore costs one layout, not n; what any reader sees is what an immediate
// layout after every insertion would have shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/header_ctrl.h"
#include "platform/list_view.h"
#include "skin/controls/ds_control.h"
#include "skin/controls/ds_list_cell.h"
#include "skin/controls/ds_list_selection_rows.h"
#include "skin/controls/ds_scroll_bar.h"
#include "skin/render/ds_back_buffer.h"

class CDSBufferDC;
class CDSComboBox;
class CDSLCEdit;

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

    int GetHorzOffset() const {
        SettleLayout();
        return m_nHorzOffset;
    }
    int GetVertOffset() const {
        SettleLayout();
        return m_nVertOffset;
    }
    bool IsHorzBarShown() const {
        SettleLayout();
        return m_bHorzBarShown != 0;
    }
    bool IsVertBarShown() const {
        SettleLayout();
        return m_bVertBarShown != 0;
    }
    CDSScrollBar& HorzBar() {
        SettleLayout();
        return m_horzBar;
    }
    CDSScrollBar& VertBar() {
        SettleLayout();
        return m_vertBar;
    }
    // Whether an insertion left the layout to be brought up to date.
    bool IsLayoutStale() const { return m_bLayoutStale; }
    const std::uint32_t* GetPixels() const { return m_backBuffer.Pixels(); }
    // The in-place editors while they are open, else null.
    CDSLCEdit* GetEditField() const { return m_pEdit; }
    CDSComboBox* GetComboEditor() const { return m_pCombo; }

    // Timers of the in-place drop-down (50 ms after the combo's message, so that the combo is
    // never destroyed inside one of its own handlers): take the choice and close; close without
    // change; take the choice and stay open (started by owners).
    static constexpr UINT_PTR kTimerComboTake = 3;
    static constexpr UINT_PTR kTimerComboClose = 2;
    static constexpr UINT_PTR kTimerComboApply = 4;
    static constexpr UINT kEditFieldId = 99;
    static constexpr UINT kComboEditorId = 98;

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
    // Lays bars, ranges, offsets and header out now (the lists' Relayout / RecalcLayout).
    virtual void LayoutNow() = 0;

    // ---- deferred layout
    // Marks the layout stale and makes sure the idle message is on its way.
    void MarkLayoutStale();
    // Brings a stale layout up to date before it is read.
    void SettleLayout() const;
    // Every layout starts here: whatever was stale is now being brought up to date.
    void LayoutStarts() { m_bLayoutStale = false; }
    LRESULT OnLayoutIdle(WPARAM wParam, LPARAM lParam);

    // ---- columns (read from the header)
    // A column record as the header's item (mask, format, width, text, image, order).
    static HDITEM HeaderItemOf(const LVCOLUMNA& record);
    // The record of a column made by heading, format and width.
    static LVCOLUMNA ColumnRecord(const char* heading, int format, int width, int subItem);
    // The header's item `column` into the record (as far as its mask asks); FALSE without it.
    BOOL ReadColumnRecord(int column, LVCOLUMNA& record) const;
    BOOL WriteColumnRecord(int column, const LVCOLUMNA& record);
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
    // Every selected bit cleared; costs the rows selected since the last walk.
    void ClearSelection();
    // Row `row`'s state word now has the selected bit: called by whatever sets it.
    void NoteSelected(int row) { m_selection.Noted(row, GetItemCount()); }
    // The number of rows whose state word has the selected bit.
    int CountSelected();
    // Selects after a click on `row` with the keys held: Ctrl toggles, Shift takes the run from
    // the anchor. `keepSelected`: a plain click on a selected row changes nothing.
    void SelectOnClick(int row, bool keepSelected);
    // Rows whose cell in `column` is checked.
    int CountChecked(int column) const;
    // The colours a new cell takes: the system's window text and window colours as pixels.
    static void DefaultCellColours(std::uint32_t& text, std::uint32_t& back);

    // ---- owners
    // The two bars, made hidden along the client's right and bottom edges.
    void CreateBars();
    // The tool of the cell (row, column): id row x 1000 + column + 1 over the whole client area.
    INT_PTR CellTool(int row, int column, TOOLINFO* info) const;
    bool StillAlive(HWND self) const;
    // Sends a list-view notification to `target`; false when the list is gone after it.
    bool SendListNotify(HWND target, UINT code, int row, int column, POINT clientPoint);
    // Puts a cell's tip into a tool tip's text request (79 bytes at most).
    static void FillTipRequest(NMHDR* request, const std::string& tip);

    // ---- painting
    // Fills `whole` but for `rows`, the part the caller's row stripes paint over anyway: the bands
    // above and below them, then their left and right. All of `whole` when they miss it.
    static void FillAroundRows(CDSBufferDC& buffer, const RECT& whole, const RECT& rows,
                               std::uint32_t colour);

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

    // ---- in-place editors
    // At most one edit field and one drop-down are open; each remembers its cell, and the list
    // keeps the cell's text as it was when the editor opened (the saved text). Both are refused
    // for a missing or disabled cell and for a column 4 pixels wide or less.
    // The edit field over `rect` (the cell's rectangle already narrowed), aligned as `format`.
    void OpenTextEditor(int row, int column, const RECT& rect, int format);
    // The drop-down list over `rect` with the cell's options, its choice from the preselected
    // option, the cell text or the first item.
    void OpenComboEditor(int row, int column, const RECT& rect);
    // Ends the edit field (1624 keeps the typed text, the saved one when the field is empty; 1625
    // writes the saved text back); only while a field is open. A kept text is reported to the
    // parent with 1636 (row, column).
    void EndTextEdit(bool keep);
    // Hides and destroys the edit field; freed now unless one of its handlers is running.
    void DropEditField();
    // The drop-down's timers (above); true when `id` was one of them.
    bool OnComboTimer(UINT_PTR id);
    // Asks for the drop-down to close (timer 2) when one is open.
    void CloseComboSoon();
    // The start of a click in the list: the list takes the focus (an open edit field ends) and an
    // open drop-down is asked to close; false when the list is gone.
    bool TakeFocusForClick();
    // Closes both editors at once (the list goes away).
    void CloseEditorsNow();
    // Repaints after an editor changed a cell.
    virtual void RepaintCell(int row, int column) = 0;
    // Sends the end of a kept text edit to the parent (the owner without one); false when the
    // list is gone afterwards.
    virtual bool ReportTextEdited(int row, int column) = 0;
    // The editors' messages: 1624 and 1625 from the edit field, 1724 and 1725 from the drop-down;
    // a non-client click ends an open edit as 1624 does.
    LRESULT OnEditEnd(WPARAM wParam, LPARAM lParam);
    LRESULT OnEditCancel(WPARAM wParam, LPARAM lParam);
    LRESULT OnComboTake(WPARAM wParam, LPARAM lParam);
    LRESULT OnComboCancel(WPARAM wParam, LPARAM lParam);
    void OnNcLButtonDown(UINT hitTest, CPoint point);
    DECLARE_MESSAGE_MAP()

    // ---- cell drawing
    // The check box of a cell at the left of `r` (centred without text); r.left moves past it.
    // `roundUp`: the box's vertical centre rounds as the report list's does.
    static void DrawCheckBox(CDSBufferDC& buffer, const DSListCell& cell, RECT& r, bool roundUp);

    // The rows' cell blocks; declared before the rows, which must go first.
    DSListCellArena m_arena;
    std::vector<DSListRow> m_rows;
    CDSScrollBar m_horzBar;
    CDSScrollBar m_vertBar;
    int m_bHorzBarShown = 0;
    int m_bVertBarShown = 0;
    CDSBackBuffer m_backBuffer;  // the client area between paints
    int m_nHorzOffset = 0;
    int m_nVertOffset = 0;
    int m_nRowHeight = 20;
    int m_nAnchor = -1;
    // Where the selected rows are; kept by every call that moves rows or sets the selected bit.
    DSListSelectionRows m_selection;
    int m_bTracking = 0;
    int m_bModified = 0;
    bool m_bLayoutStale = false;
    bool m_bIdlePosted = false;

    CDSLCEdit* m_pEdit = nullptr;
    int m_nEditRow = -1, m_nEditColumn = -1;
    CDSComboBox* m_pCombo = nullptr;
    int m_nComboRow = -1, m_nComboColumn = -1;
    // The combo asked to keep its choice (1724): a close request arriving meanwhile (a click in
    // the list takes the focus from the combo first) then keeps the choice too.
    int m_bComboTakePending = 0;
    std::string m_strSavedText;
};
