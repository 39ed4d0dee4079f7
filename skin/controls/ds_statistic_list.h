// CDSStatisticList: the self-drawn grid of the statistic pages: a two-level column header
// (CDSStatisticHeader: group captions over pairs of columns), a title row of per-column captions
// with sort arrows, and data rows whose cells hold a text, a check box, a skin image or a
// percentage bar. It computes nothing itself: pages put counts, percentages and typed sort values
// into the cells.
//
// Model. Columns live only in the header (every width, caption and format is read from it); a
// row is a vector of cells, one per column; row 0 is the title row: painted in its own colour,
// never in the selection colour, pinned at the top of the body while the body is scrolled, never
// moved by a sort. Row attributes (state word, item data, enabled flag) are those of the row's
// first cell.
//
// Geometry. The header is 24 pixels high and moves sideways with the content; the bars are 17
// pixels thick (vertical id 100, horizontal id 101). Row 0 always lies at the body top; a data
// row r at body top + r x 20 + the vertical offset, so the title covers the top slot while the
// body is scrolled and wins hit tests there. Offsets are 0 or negative and are read from the
// bars' own positions (not the 16-bit word of their messages).
//
// Owners. Notifications go to the owner window when one is set, else to the parent. An owner
// may insert, delete or clear rows, or destroy the list, inside any handler: after every send the
// list looks its rows up anew and stops when its window is gone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/collections.h"
#include "platform/list_view.h"
#include "skin/controls/ds_list_base.h"
#include "skin/render/ds_buffer_dc.h"

class CDSStatisticHeader;

class CDSStatisticList : public CDSListBase {
    DECLARE_DYNAMIC(CDSStatisticList)
public:
    using Row = DSListRow;

    static constexpr int kHeaderHeight = 24;
    // Private messages to the parent (wParam row, lParam column).
    static constexpr UINT kMsgEditEnded = 1636;
    static constexpr UINT kMsgCheckToggled = 1637;
    // Fixed colours of the statistic rows.
    static constexpr std::uint32_t kTitleRowColour = 0x00DFECF2;
    static constexpr std::uint32_t kSeparatorColour = 0xFF73BBDE;

    CDSStatisticList();
    ~CDSStatisticList() override;

    // Registers "ClassDSStatistic" for the toolkit's module once; when it exists already, whether
    // its procedure is the list's.
    static BOOL RegisterDSStatisticClass();
    static LRESULT AdoptProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    int InitControl() override;
    void OnImagesChanged() override {}

    // ---- Columns (in the header) ----
    // Gives every row a default cell at `column`, then inserts the header item (its format gets
    // HDF_SORTUP); the header's new index, or -1.
    int InsertColumnItem(int column, const LVCOLUMNA& column_record);
    int InsertColumn(const char* text, int column, int format, int width);
    BOOL SetColumn(int column, const LVCOLUMNA& column_record);
    BOOL GetColumn(int column, LVCOLUMNA& column_record) const;
    // Frees the column's cell in every row, then removes the header item; the header's answer.
    int DeleteColumn(int column);
    int GetColumnCount() const;
    int GetColumnWidth(int column) const;
    int GetTotalColumnWidth() const;
    int GetHeaderImage(int column) const;
    void SetHeaderImage(int column, int image);
    // Settles a stale layout first: the header's place depends on the vertical bar.
    CDSStatisticHeader* GetHeaderCtrl() const {
        SettleLayout();
        return m_pHeader;
    }

    // ---- Rows ----
    // A row of default cells at iItem (appended past the end; the actual index back), filled
    // from the record's first cell; -1 for a negative index or a list without columns.
    int InsertItem(const LVITEMA& item);
    // The record form with text; the first cell gets the given back colour and image index -1.
    // Pages insert the title row this way as row 0.
    int InsertItem(const char* text, int row, std::uint32_t backColour);
    BOOL DeleteItem(int row);
    BOOL DeleteAllItems();
    DSListCell* GetCell(int row, int column);
    DSListItemData* GetCellData(int row, int column);

    // ---- Cells ----
    // Replaces by mask, then sets image index, normal text colour and back colour -1; 0 for a bad
    // cell.
    BOOL SetItem(const LVITEMA& item);
    BOOL SetItemText(int row, const char* text);
    // The cell text only: no notification, no repaint.
    BOOL SetCellText(int row, int column, const char* text);
    std::string GetItemText(int row, int column) const;
    BOOL SetRowImageKey(int row, const char* key);
    BOOL ShowRowImage(int row);
    BOOL SetCellBar(int row, int column, std::uint32_t barColour);
    BOOL SetCellPercent(int row, int column, float percent);
    // Appends a copy to the cell's values; the first value sorts.
    void SetCellSortValue(int row, int column, const vorn::VariableData& value);
    void RedrawCell(int row, int column);

    // ---- State and selection ----
    BOOL SetItemState(int row, UINT state, UINT mask);
    UINT GetItemState(int row, UINT mask) const;
    void SelectRow(int row);
    POSITION GetFirstSelectedItemPosition() const;
    // position - 1, and the position moves on to the next selected row (0 when none).
    int GetNextSelectedItem(POSITION& position) const;
    BOOL IsRowEnabled(int row) const;
    LPARAM GetRowData(int row) const;
    // Rows, the title row included, whose cell in `column` is checked.
    int CountCheckedInColumn(int column) const;
    // Paints at once when the window is visible and redraw is on.
    void Redraw() override;
    void SetRedraw(BOOL redraw) { m_bRedraw = redraw ? 1 : 0; }

    // ---- Geometry ----
    RECT GetBodyRect() const;
    RECT GetRowRect(int row) const;
    RECT GetCellRect(int row, int column) const;
    // The row under a client point (-1 for none); info's row, column and LVHT_ONITEM.
    int HitTest(LVHITTESTINFO* info) const;

    // ---- Sorting ----
    // Sorts rows 1 .. n-1 by their first value in `column` (nothing for a bad column or fewer
    // than three rows), then repaints list and header.
    void SortByColumn(int column, bool descending);

    // ---- Layout and painting ----
    void RecalcLayout();
    using CDSListBase::UpdateScrollInfo;
    virtual void Paint(CDC* dc);
    // Draws one row into the list's pixel buffer during Paint.
    virtual void DrawItem(LPDRAWITEMSTRUCT draw);
    virtual BOOL OnToolTipText(UINT id, NMHDR* hdr, LRESULT* result);

    int IsModified() const { return m_bModified; }
    void SetModified(int modified) { m_bModified = modified; }
    int GetAnchor() const { return m_nAnchor; }

protected:
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info) const override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    CHeaderCtrl* ColumnHeader() const override;
    int ColumnCountNow() const override;
    int HeaderHeight() const override { return kHeaderHeight; }
    RECT BodyRect() const override { return GetBodyRect(); }
    void LayoutNow() override { RecalcLayout(); }

    bool BadCell(int row, int column) const;
    // Inserts a built row without telling anyone; the actual index.
    int InsertRow(const LVITEMA& item);
    // Sends a list-view notification to the notify window; false when the list is gone after it.
    bool SendNotify(UINT code, int row, int column, CPoint point);
    bool SendToParent(UINT message, int row, int column);
    bool Alive(HWND self) const { return StillAlive(self); }
    void UpdateHeaderImage(int column);
    // The first enabled row from `from` stepping by `step`, -1 when none.
    int FindEnabled(int from, int step) const;
    void GetSelectionColours(std::uint32_t& back, std::uint32_t& text) const;
    void DrawCellText(const DSListCell& cell, RECT r, int row, int column, int format,
                      std::uint32_t colour);
    void DrawCellImage(const DSListCell& cell, RECT& r);
    void DrawCellBar(const DSListCell& cell, RECT r);
    void LoadColours();
    // The in-place editors over a cell (refused for a bad or disabled cell or a column 4 pixels
    // wide or less).
    void BeginTextEdit(int row, int column);
    void BeginComboEdit(int row, int column);
    void RepaintCell(int row, int column) override;
    bool ReportTextEdited(int row, int column) override;

    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnPaint();
    void OnSysColorChange();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    LRESULT OnMouseHover(WPARAM wParam, LPARAM lParam);
    void OnMouseLeave();
    LRESULT OnHScroll(WPARAM wParam, LPARAM lParam);
    LRESULT OnVScroll(WPARAM wParam, LPARAM lParam);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnNeedText(UINT id, NMHDR* hdr, LRESULT* result);
    void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

    CDSStatisticHeader* m_pHeader = nullptr;
    CDSBufferDC* m_pBuffer = nullptr;  // the renderer of the paint under way
    int m_nTextMargin = 5;
    int m_bEndEllipsis = 1;
    int m_bRedraw = 1;
    // Columns read from the header for the paint in progress.
    std::vector<Column> m_paintColumns;

    std::uint32_t m_clrSelection = 0xFFCBDFEF;
    std::uint32_t m_clrEvenRow = 0xFFFFFFFF;
    std::uint32_t m_clrOddRow = 0xFFEEF4F8;
    std::uint32_t m_clrDisabledText = 0xFFA0A0A0;
    std::uint32_t m_clrText = 0xFF000000;
    std::uint32_t m_clrSelectedText = 0xFF000000;
};
