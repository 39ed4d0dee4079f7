// CDSListCtrl: the report list. Rows of cell records (one cell per column; the row's state word,
// item data and enabled flag in its first cell), columns kept only in the header window
// (CDSHeaderCtrl, asked with HDM_* whenever a column is needed), two CDSScrollBar children, and
// the whole control painted into one pixel buffer of its own. User actions go to the notify
// window (the owner when set, else the parent) as WM_NOTIFY with list-view codes, the point in
// screen coordinates; LVN_COLUMNCLICK comes back to the list itself as a reflected notification
// and sorts the column.
//
// Owners may rebuild or destroy the list inside any notification: after every send the list
// checks that it still exists and looks its rows and cells up again. The in-place edit field
// ends inside its own handlers; the list frees it once they have returned.
//
// Positions are pixels: the horizontal and vertical offsets are 0 or negative (the content moves
// left and up); owners of the bars read m_nPos, never the 16-bit word of the scroll message.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/collections.h"
#include "platform/list_view.h"
#include "skin/controls/ds_header_ctrl.h"
#include "skin/controls/ds_list_base.h"

class CDSLCEdit;
class CDSBufferDC;

// Private messages of the lists and their editors.
inline constexpr UINT DSLM_EDITEND = 1624;      // the edit field: keep the text
inline constexpr UINT DSLM_EDITCANCEL = 1625;   // the edit field: drop the edit
inline constexpr UINT DSLM_TEXTEDITED = 1636;   // to the parent: wParam row, lParam column
inline constexpr UINT DSLM_CHECKED = 1637;      // to the parent: a check box was toggled
inline constexpr UINT DSLM_COMBOTAKE = 1724;    // from the in-place drop-down: take the choice
inline constexpr UINT DSLM_COMBOCANCEL = 1725;  // from the in-place drop-down: no change

// Notification codes of the list beyond the list-view ones.
inline constexpr UINT DSLN_TOGGLE = 4;         // the fold box of column 0's header was clicked
inline constexpr UINT DSLN_LBUTTONUP = 6;      // end of every left-button-up handling
inline constexpr UINT DSLN_EXTERNALSORT = 15;  // a column sort requested from the owner
inline constexpr UINT DSLN_LBUTTONDOWN = 513;  // end of every left-button-down handling

// The record of DSLN_EXTERNALSORT.
struct NMDSLISTSORT {
    NMHDR hdr;
    int nDirection;  // 1 descending, -1 ascending
    std::vector<int> order;
    int nColumn;
    POINT ptOrigin;  // the list's client origin on the screen
};

class CDSListCtrl : public CDSListBase {
    DECLARE_DYNAMIC(CDSListCtrl)
public:
    static constexpr UINT kEditId = 99;

    CDSListCtrl();
    ~CDSListCtrl() override;

    // A window of class "ClassDSListCtrl" with `style` plus WS_CLIPCHILDREN.
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    static bool RegisterDSListCtrlClass();
    static LRESULT AdoptProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    // ---- own virtual operations, in slot order
    virtual void SetColumnWidth(int column, int width);
    virtual void GetListRect(RECT& rect);
    virtual int GetTopIndex();
    virtual int GetCountPerPage();
    virtual int SetCellTipText(int row, int column, const char* text);
    virtual CDSHeaderCtrl* GetHeaderCtrl();
    virtual int GetHeaderHeight();
    virtual void DrawItem(DRAWITEMSTRUCT* item);
    void Redraw() override;
    virtual void Paint(CDC* dc);
    virtual void Relayout();
    virtual BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);

    // ---- columns
    int InsertColumnItem(int column, const LVCOLUMNA& record);
    int InsertColumn(int column, const char* heading, int format = LVCFMT_LEFT, int width = -1,
                     int subItem = -1);
    BOOL GetColumn(int column, LVCOLUMNA& record);
    BOOL SetColumn(int column, const LVCOLUMNA& record);
    int DeleteColumn(int column);
    int GetColumnCount();
    int GetColumnWidth(int column);
    int GetColumnsWidth();

    // ---- rows and cells
    int InsertItemRecord(const LVITEMA& record);
    int InsertItem(int row, const char* text);
    int InsertItemWithColor(int row, const char* text, std::uint32_t colour);
    BOOL SetItem(const LVITEMA& record);
    BOOL SetItemMasked(int row, int column, UINT mask, const char* text, int image, UINT state,
                       UINT stateMask, LPARAM data);
    BOOL SetItemMaskedIndent(int row, int column, UINT mask, const char* text, int image,
                             UINT state, UINT stateMask, LPARAM data, int indent);
    BOOL SetItemText(int row, int column, const char* text);
    CString GetItemText(int row, int column);
    BOOL DeleteItem(int row);
    BOOL DeleteAllItems();
    BOOL SwapItems(int a, int b);
    DSListCell* GetItemCell(int row, int column);
    DSListItemData* GetCell(int row, int column);
    BOOL SetCellStyle(int row, int column, const DSListItemData& style);
    BOOL MarkCell(int row, int column, BOOL mark);
    BOOL IsCellMarked(int row, int column);
    BOOL SetCellString(int row, int column, const char* key);
    CString GetRowString(int row);
    BOOL SetCellBar(int row, int column, std::uint32_t colour, int barText, const char* text);
    BOOL SetCheck(int row, int column, int state);
    int GetCheck(int row, int column);
    void SetCellSortValue(int row, int column, const vorn::VariableData& value);
    BOOL SetItemColor(int row, std::uint32_t colour);
    UINT GetItemState(int row, UINT mask);
    BOOL SetItemState(int row, UINT state, UINT mask);
    BOOL SetItemState(int row, const LVITEMA& record);
    BOOL SelectItem(int row);
    int GetSelectedIndex();
    POSITION GetFirstSelectedItemPosition();
    int GetNextSelectedItem(POSITION& position);
    int GetSelectedCount();
    LPARAM GetItemData(int row);
    BOOL SetItemData(int row, LPARAM data);
    int FindItemByData(LPARAM data);
    BOOL IsRowEnabled(int row);

    // ---- geometry
    BOOL GetItemRect(int row, RECT& rect);
    BOOL GetSubItemRect(int row, int column, RECT& rect);
    int HitTest(LVHITTESTINFO& info);
    void SetRowHeight(int height);
    int GetRowHeight() const { return m_nRowHeight; }

    // ---- sorting
    void EnableColumnSort(int column);
    // Stable sort by item data; compare(a, b) < 0 puts a first.
    BOOL SortItems(int (*compare)(LPARAM, LPARAM));
    // Rows in the order the host's order record gives their item data.
    BOOL BubbleSortItems(const void* order);
    void SortByColumn(int column, BOOL descending);

    void ResetColors();
    CWnd* GetNotifyWnd();

    // ---- state for tests and derived lists
    int GetSortDirection(int column) const;
    int IsModified() const { return m_bModified; }

    // Set directly by owners.
    int m_nPinnedRow = -1;
    int m_bRelayoutOnInsert = 1;
    int m_bEndEllipsis = 1;
    int m_nTextMargin = 5;
    int m_bCellSelection = 0;
    int m_bExternalSort = 0;

    std::uint32_t m_clrFace = 0;
    std::uint32_t m_clrSelBack = 0xFFCBDFFF;
    std::uint32_t m_clrEvenBack = 0xFFFFFFFF;
    std::uint32_t m_clrOddBack = 0xFFEEF4F8;
    std::uint32_t m_clrSelText = 0xFF000000;
    std::uint32_t m_clrDisabledText = 0xFFA0A0A0;
    std::uint32_t m_clrNormalText = 0xFF000000;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void LayoutNow() override { Relayout(); }
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info) const override;

    CHeaderCtrl* ColumnHeader() const override;
    int ColumnCountNow() const override;
    int HeaderHeight() const override { return CDSHeaderCtrl::kHeight; }
    RECT BodyRect() const override;

    // Sends the notification; false when the list is gone afterwards.
    bool SendNotify(UINT code, int row, int column, POINT point);
    // Sends a private message to the parent (the notify window without one); false when the
    // list is gone afterwards.
    bool SendToParent(UINT message, WPARAM wParam, LPARAM lParam);
    void ClickSelect(int row);
    void UpdateCheckAll(int column);
    void RedrawCell(int row, int column);
    void FitColumn(int column);
    void BeginTextEdit(int row, int column);
    void BeginComboEdit(int row, int column);
    void RepaintCell(int row, int column) override;
    bool ReportTextEdited(int row, int column) override;
    void DrawCellContent(CDSBufferDC& buffer, const DSListCell& cell, RECT r, int format,
                         std::uint32_t textColour);
    int ColumnFormat(int column);
    void OnColumnClick(NMHDR* header, LRESULT* result);

    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    LRESULT OnMouseHover(WPARAM wParam, LPARAM lParam);
    void OnMouseLeave();
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSysColorChange();
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnNcPaint();
    LRESULT OnHScroll(WPARAM wParam, LPARAM lParam);
    LRESULT OnVScroll(WPARAM wParam, LPARAM lParam);
    void OnSize(UINT type, int cx, int cy);
    void OnTimer(UINT_PTR id);
    BOOL OnToolTipNeedText(UINT id, NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

    std::unique_ptr<CDSHeaderCtrl> m_pHeader;
    // The renderer of the paint in progress (DrawItem draws through it), else null.
    CDSBufferDC* m_pBuffer = nullptr;
    // The columns read from the header for the paint in progress, else empty.
    std::vector<Column> m_paintColumns;
    std::map<int, int> m_sortable;
    std::map<int, int> m_sortDirection;
    int m_bMouseDown = 0;
    POINT m_ptDragStart{0, 0};
    POINT m_ptDragEnd{0, 0};
    int m_bDragging = 0;
};
