/*
 * Runs a skinned list control: it stores the rows, lays them out under its own header and bars,
 * paints them through a back buffer and turns input into selection, editing, sorting and
 * notifications. Changes to rows and columns lead to Relayout, or mark the layout stale for
 * SettleLayout to catch up when geometry is read. Scrolling is kept as offsets of zero or below
 * that are added to row and column positions. Handlers that call the owner may find the window
 * destroyed afterwards, so they test the result or StillAlive before using members again.
 */
#include "skin/controls/ds_list_ctrl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/codepage.h"
#include "platform/collections.h"
#include "platform/dc.h"
#include "skin/controls/ds_lc_edit.h"
#include "skin/controls/ds_sort_order.h"
#include "skin/controls/ds_window_classes.h"
#include "skin/host/skin_host.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"

IMPLEMENT_DYNAMIC(CDSListCtrl, CDSListBase)

BEGIN_MESSAGE_MAP(CDSListCtrl, CDSListBase)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_PAINT()
ON_WM_SYSCOLORCHANGE()
ON_WM_ERASEBKGND()
ON_WM_KEYDOWN()
ON_WM_RBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEWHEEL()
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_MOUSEHOVER, OnMouseHover)
ON_WM_MOUSELEAVE()
ON_MESSAGE(WM_HSCROLL, OnHScroll)
ON_MESSAGE(WM_VSCROLL, OnVScroll)
ON_WM_SIZE()
ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, OnColumnClick)
ON_WM_TIMER()
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFFFFFFu, OnToolTipNeedText)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFFFFFFu, OnToolTipNeedText)
ON_WM_NCPAINT()
END_MESSAGE_MAP()

namespace {

constexpr const char* kListCtrlClassName = skin::kClassDSListCtrl;

// Looks up a skin image by key. When the lookup leaves info null, both sizes read as 0, so
// position sums still work.
struct SkinImage {
    std::uint32_t* pixels = nullptr;
    skin::DSSkinImage* info = nullptr;
    explicit SkinImage(const char* key) { skin::GetSkinImage(key, &pixels, &info); }
    int Width() const { return info ? info->width : 0; }
    int Height() const { return info ? info->height : 0; }
};

// GetKeyState sets the high bit while the key is down; the low bit is only the toggle state.
bool ListKeyDown(int vkey) { return (::GetKeyState(vkey) & 0x8000) != 0; }

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// The right and bottom edges are outside, so a point on the border of two neighbouring cells
// belongs to just one of them.
bool ListCtrlContains(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

CDSListCtrl::CDSListCtrl() { ResetColors(); }

// Editors are closed first, while the rows and the header they were opened over still exist. The
// header window is destroyed here explicitly, before the members go.
CDSListCtrl::~CDSListCtrl() {
    CloseEditorsNow();
    if (m_pHeader && m_pHeader->m_hWnd != nullptr) m_pHeader->DestroyWindow();
}

bool CDSListCtrl::RegisterDSListCtrlClass() {
    return skin::EnsureDSWindowClass(kListCtrlClassName);
}

BOOL CDSListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    if (!RegisterDSListCtrlClass()) return FALSE;
    m_bCreatedByCreate = 1;
    return CWnd::Create(kListCtrlClassName, "", style | WS_CLIPCHILDREN, rect, parent, id);
}

BOOL CDSListCtrl::PreCreateWindow(CREATESTRUCT& cs) {
    return CWnd::PreCreateWindow(cs) && UseSkinClass(cs, kListCtrlClassName);
}

LRESULT CDSListCtrl::AdoptProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return skin::AdoptWindow<CDSListCtrl>(hwnd, message, wParam, lParam);
}

// Sets the list's default colours. It also runs on a system colour change, so a value put into
// these members from elsewhere is replaced then.
void CDSListCtrl::ResetColors() {
    m_clrFace = OpaquePixelFromColorRef(GetSysColor(COLOR_BTNFACE));
    m_clrSelBack = 0xFFCBDFFF;
    m_clrEvenBack = 0xFFFFFFFF;
    m_clrOddBack = 0xFFEEF4F8;
    skin::GetSkinColor("COLOR_MENU_TEXT", &m_clrSelText);
    m_clrDisabledText = 0xFFA0A0A0;
    skin::GetSkinColor("COLOR_MENU_TEXT", &m_clrNormalText);
}

// Notifications go to the owner when one is set, otherwise to the parent.
CWnd* CDSListCtrl::GetNotifyWnd() {
    if (m_hWnd == nullptr) return nullptr;
    if (CWnd* owner = GetOwner()) return owner;
    return GetParent();
}

// True also when there is nobody to notify, so callers carry on. On false they return at once and
// leave the members alone.
bool CDSListCtrl::SendNotify(UINT code, int row, int column, POINT point) {
    CWnd* target = GetNotifyWnd();
    if (target == nullptr || target->m_hWnd == nullptr) return true;
    return SendListNotify(target->m_hWnd, code, row, column, point);
}

// Prefers the real parent window and falls back to the notify window. The list's handle is copied
// before the send, because the receiver may destroy the list and m_hWnd could then no longer be
// read for the test.
bool CDSListCtrl::SendToParent(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND self = m_hWnd;
    HWND target = ::GetParent(m_hWnd);
    if (target == nullptr) {
        CWnd* notify = GetNotifyWnd();
        target = notify ? notify->m_hWnd : nullptr;
    }
    if (target != nullptr) ::SendMessage(target, message, wParam, lParam);
    return StillAlive(self);
}

// ---- columns ------------------------------------------------------------------------------

CDSHeaderCtrl* CDSListCtrl::GetHeaderCtrl() {
    // Its place depends on the vertical bar.
    SettleLayout();
    return m_pHeader && m_pHeader->m_hWnd != nullptr ? m_pHeader.get() : nullptr;
}

// Unlike GetHeaderCtrl this does not settle the layout, so it can be const and be used where a
// layout pass is not wanted.
CHeaderCtrl* CDSListCtrl::ColumnHeader() const {
    return m_pHeader && m_pHeader->m_hWnd != nullptr ? m_pHeader.get() : nullptr;
}

int CDSListCtrl::ColumnCountNow() const {
    return m_pHeader && m_pHeader->m_hWnd != nullptr ? m_pHeader->KeptItemCount() : 0;
}

int CDSListCtrl::GetHeaderHeight() { return CDSHeaderCtrl::kHeight; }

int CDSListCtrl::GetColumnCount() { return ColumnCountNow(); }

// While Paint runs, the widths come from m_paintColumns, read once for that paint. The cache is
// empty at other times and the header is asked instead; ColumnFormat works the same way.
int CDSListCtrl::GetColumnWidth(int column) {
    if (column >= 0 && static_cast<std::size_t>(column) < m_paintColumns.size())
        return m_paintColumns[static_cast<std::size_t>(column)].width;
    return ReadColumnWidth(column);
}

int CDSListCtrl::GetColumnsWidth() {
    if (m_paintColumns.empty()) return std::max(0, TotalColumnWidth());
    // Summed in 64 bits and then clamped, so very wide columns cannot wrap into a negative total.
    long long sum = 0;
    for (const Column& c : m_paintColumns) sum += c.width;
    return static_cast<int>(std::clamp<long long>(sum, 0, INT32_MAX));
}

int CDSListCtrl::ColumnFormat(int column) {
    if (column >= 0 && static_cast<std::size_t>(column) < m_paintColumns.size())
        return m_paintColumns[static_cast<std::size_t>(column)].format;
    return ReadColumnFormat(column);
}

void CDSListCtrl::SetColumnWidth(int column, int width) {
    CDSHeaderCtrl* header = GetHeaderCtrl();
    if (header == nullptr || column < 0) return;
    HDITEM item{};
    item.mask = HDI_WIDTH;
    item.cxy = width;
    header->SetItem(column, &item);
}

// Returns the new index, or -1 for a negative column, a missing header or a refusal by the header.
int CDSListCtrl::InsertColumnItem(int column, const LVCOLUMNA& record) {
    CDSHeaderCtrl* header = GetHeaderCtrl();
    if (column < 0 || header == nullptr) return -1;
    // Cells go in before the header item. The column count is read from the header, so it does not
    // run ahead of the cells in a row while the insert is under way.
    InsertCellColumn(column);
    HDITEM item = HeaderItemOf(record);
    // A new column has no check-all state unless the record gives one (the header's own default
    // image is "none", -1).
    if (!(record.mask & LVCF_IMAGE)) {
        item.mask |= HDI_IMAGE;
        item.iImage = 0;
    }
    const int index = header->InsertItem(column, &item);
    if (index < 0) {
        // The header refused: take the new cells out again.
        for (DSListRow& row : m_rows) {
            // A column number past the end stands for the last cell: with column 9 and rows of 4
            // cells, the cell at index 3 is removed.
            const std::size_t at =
                std::min<std::size_t>(static_cast<std::size_t>(column), row.size() - 1);
            row.erase(row.begin() + static_cast<std::ptrdiff_t>(at));
        }
        return -1;
    }
    Relayout();
    return index;
}

int CDSListCtrl::InsertColumn(int column, const char* heading, int format, int width, int subItem) {
    return InsertColumnItem(column, ColumnRecord(heading, format, width, subItem));
}

BOOL CDSListCtrl::GetColumn(int column, LVCOLUMNA& record) {
    return ReadColumnRecord(column, record);
}

BOOL CDSListCtrl::SetColumn(int column, const LVCOLUMNA& record) {
    return WriteColumnRecord(column, record);
}

int CDSListCtrl::DeleteColumn(int column) {
    CDSHeaderCtrl* header = GetHeaderCtrl();
    if (header == nullptr) return -1;
    EraseCellColumn(column);
    m_sortable.erase(column);
    m_sortDirection.erase(column);
    return header->DeleteItem(column) ? 1 : 0;
}

// ---- rows and cells ---------------------------------------------------------------------------

DSListCell* CDSListCtrl::GetItemCell(int row, int column) { return CellAt(row, column); }

// Gives the full record for writing, and creates it if the cell had none. Code that only reads
// should go through CellAt and Attributes() or Check(), as IsCellMarked and GetCheck do, or a mere
// query would allocate a record for every cell it looks at.
DSListItemData* CDSListCtrl::GetCell(int row, int column) {
    DSListCell* cell = CellAt(row, column);
    return cell ? &cell->Data() : nullptr;
}

// Builds the whole row first and inserts it in one step. The mask decides about the text and
// lParam; colours and image index are written in any case. An index past the end appends: 10 in a
// list of 3 rows goes in at 3, which is also the value returned.
int CDSListCtrl::InsertItemRecord(const LVITEMA& record) {
    if (record.iItem < 0) return -1;
    const int columns = GetColumnCount();
    if (columns <= 0) return -1;
    std::uint32_t text, back;
    DefaultCellColours(text, back);
    DSListRow row = MakeListRow(columns, text, back, &m_arena);
    DSListCell& first = row[0];
    if (record.mask & LVIF_TEXT) first.SetText(record.pszText);
    if (record.mask & LVIF_PARAM) first.lParam = record.lParam;
    first.SetColours(m_clrNormalText, static_cast<std::uint32_t>(-1));
    first.SetImageIndex(record.iImage);
    // Only a nonzero value makes the full record, so a plain row keeps its compact first cell.
    if (record.lParam != 0) first.Data().m_pItemData = record.lParam;
    const int at = std::min(record.iItem, GetItemCount());
    m_rows.insert(m_rows.begin() + at, std::move(row));
    // The selection tracker holds row numbers, so it has to hear of each insert, erase and swap to
    // stay in step with m_rows.
    m_selection.Inserted(at);
    if (!SendNotify(LVN_INSERTITEM, record.iItem, 0, POINT{0, 0})) return at;
    // The layout is brought up to date once the fill is over or something reads it.
    if (m_bRelayoutOnInsert) MarkLayoutStale();
    return at;
}

int CDSListCtrl::InsertItem(int row, const char* text) {
    return InsertItemWithColor(row, text, m_clrEvenBack);
}

int CDSListCtrl::InsertItemWithColor(int row, const char* text, std::uint32_t colour) {
    LVITEMA record{};
    record.mask = LVIF_TEXT;
    record.iItem = row;
    record.pszText = const_cast<char*>(text ? text : "");
    if (InsertItemRecord(record) < 0) return -1;
    if (row >= GetItemCount()) return -1;
    if (DSListCell* first = CellAt(row, 0)) {
        // InsertItemRecord has just written its own colours and image index, so the ones for this
        // row can only be set after it.
        first->SetColours(m_clrNormalText, colour);
        first->SetImageIndex(-1);
    }
    return row;
}

// The mask covers the text and lParam only. Each call also sets the image index and puts the
// colours back to the defaults, so a caller that wants its own colours sets them afterwards.
BOOL CDSListCtrl::SetItem(const LVITEMA& record) {
    DSListCell* cell = GetItemCell(record.iItem, record.iSubItem);
    if (cell == nullptr) return FALSE;
    if (record.mask & LVIF_TEXT) cell->SetText(record.pszText);
    if (record.mask & LVIF_PARAM) cell->lParam = record.lParam;
    cell->SetImageIndex(record.iImage);
    cell->SetColours(m_clrNormalText, static_cast<std::uint32_t>(-1));
    return TRUE;
}

BOOL CDSListCtrl::SetItemMasked(int row, int column, UINT mask, const char* text, int image,
                                UINT state, UINT stateMask, LPARAM data) {
    LVITEMA record{};
    record.mask = mask;
    record.iItem = row;
    record.iSubItem = column;
    // The cast is only for the record's type: SetItem reads the text and copies it into the cell.
    // Null is stored as an empty text if the mask includes LVIF_TEXT.
    record.pszText = const_cast<char*>(text);
    record.iImage = image;
    record.state = state;
    record.stateMask = stateMask;
    record.lParam = data;
    return SetItem(record);
}

BOOL CDSListCtrl::SetItemMaskedIndent(int row, int column, UINT mask, const char* text, int image,
                                      UINT state, UINT stateMask, LPARAM data, int indent) {
    LVITEMA record{};
    record.mask = mask;
    record.iItem = row;
    record.iSubItem = column;
    record.pszText = const_cast<char*>(text);
    record.iImage = image;
    record.state = state;
    record.stateMask = stateMask;
    record.lParam = data;
    record.iIndent = indent;
    return SetItem(record);
}

BOOL CDSListCtrl::SetItemText(int row, int column, const char* text) {
    DSListCell* cell = GetItemCell(row, column);
    if (cell == nullptr) return FALSE;
    cell->SetText(text);
    return TRUE;
}

// Returns a copy, so the result outlives later changes to the cell. A missing cell reads as an
// empty text.
CString CDSListCtrl::GetItemText(int row, int column) {
    DSListCell* cell = GetItemCell(row, column);
    return CString(cell ? cell->Text() : "");
}

BOOL CDSListCtrl::DeleteItem(int row) {
    if (BadRow(row) || GetHeaderCtrl() == nullptr) return FALSE;
    m_rows.erase(m_rows.begin() + row);
    m_selection.Erased(row);
    // The anchor follows its row: with the anchor at 5, deleting row 2 moves it to 4, and deleting
    // row 5 itself sets it to -1, none.
    if (m_nAnchor == row)
        m_nAnchor = -1;
    else if (m_nAnchor > row)
        --m_nAnchor;
    // The row is already gone when the owner is told, so a count taken in the handler is the new
    // one. The deletion stands even if the handler ends the list, hence TRUE.
    if (!SendNotify(LVN_DELETEITEM, row, 0, POINT{0, 0})) return TRUE;
    Relayout();
    return TRUE;
}

// Rows are freed even without a window; only the notification and the layout need one.
BOOL CDSListCtrl::DeleteAllItems() {
    FreeRows();
    if (m_hWnd == nullptr) return TRUE;
    if (!SendNotify(LVN_DELETEALLITEMS, 0, 0, POINT{0, 0})) return TRUE;
    Relayout();
    return TRUE;
}

BOOL CDSListCtrl::SwapItems(int a, int b) {
    if (BadRow(a) || BadRow(b) || a == b) return FALSE;
    std::swap(m_rows[a], m_rows[b]);
    m_selection.Swapped(a, b);
    return TRUE;
}

BOOL CDSListCtrl::SetCellStyle(int row, int column, const DSListItemData& style) {
    DSListItemData* data = GetCell(row, column);
    if (data == nullptr) return FALSE;
    CopyCellStyleRecord(*data, style);
    return TRUE;
}

BOOL CDSListCtrl::MarkCell(int row, int column, BOOL mark) {
    DSListItemData* data = GetCell(row, column);
    if (data == nullptr) return FALSE;
    data->m_bImageShown = mark ? 1 : 0;
    return TRUE;
}

BOOL CDSListCtrl::IsCellMarked(int row, int column) {
    const DSListCell* cell = CellAt(row, column);
    return cell != nullptr && cell->Attributes().m_bImageShown != 0;
}

BOOL CDSListCtrl::SetCellString(int row, int column, const char* key) {
    DSListItemData* data = GetCell(row, column);
    if (data == nullptr) return FALSE;
    data->m_strImageKey = key ? key : "";
    return TRUE;
}

// Reads the image key of the row's first cell, the one SetCellString writes for column 0.
CString CDSListCtrl::GetRowString(int row) {
    const DSListCell* cell = CellAt(row, 0);
    return CString(cell ? cell->Attributes().m_strImageKey.c_str() : "");
}

int CDSListCtrl::SetCellTipText(int row, int column, const char* text) {
    DSListItemData* data = GetCell(row, column);
    if (data == nullptr) return 0;
    data->m_strTipText = text ? text : "";
    return 1;
}

// Turns the cell into a progress bar, starting from 0 percent each time. A colour of -1 picks the
// default bar colour. With barText set, DrawCellContent draws the caption, or the whole percentage
// when the caption is empty.
BOOL CDSListCtrl::SetCellBar(int row, int column, std::uint32_t colour, int barText,
                             const char* text) {
    DSListItemData* data = GetCell(row, column);
    if (data == nullptr) return FALSE;
    data->m_bBar = 1;
    data->m_fBarPercent = 0.0f;
    data->m_clrBar = colour == static_cast<std::uint32_t>(-1) ? 0xFF3FD1BB : colour;
    data->m_bBarText = barText;
    data->m_strBarText = text ? text : "";
    return TRUE;
}

// Any state other than -1 makes DrawCellContent draw a check box. UpdateCheckAll then brings the
// header's box in line with the column.
BOOL CDSListCtrl::SetCheck(int row, int column, int state) {
    DSListItemData* data = GetCell(row, column);
    if (data == nullptr) return FALSE;
    data->m_nCheck = state;
    UpdateCheckAll(column);
    return TRUE;
}

// Returns -1 both for a cell without a check box and for a missing cell.
int CDSListCtrl::GetCheck(int row, int column) {
    const DSListCell* cell = CellAt(row, column);
    return cell ? cell->Check() : -1;
}

void CDSListCtrl::SetCellSortValue(int row, int column, const vorn::VariableData& value) {
    // A sort value may sit in a block of m_arena and is given back there when the cell goes, so
    // the arena has to outlive the rows.
    if (DSListCell* cell = CellAt(row, column)) cell->SetSortValue(value, &m_arena);
}

// The header item's image index is the state of its check-all box: 0 means the column has none and
// is left alone, 1 not all checked, 2 all checked. With 3 rows, 3 checked cells give 2 and 2
// checked cells give 1.
void CDSListCtrl::UpdateCheckAll(int column) {
    CDSHeaderCtrl* header = GetHeaderCtrl();
    if (header == nullptr) return;
    HDITEM item{};
    item.mask = HDI_IMAGE;
    if (!header->GetItem(column, &item) || item.iImage == 0) return;
    const int checked = CountChecked(column);
    item.mask = HDI_IMAGE;
    item.iImage = checked == GetItemCount() ? 2 : 1;
    header->SetItem(column, &item);
}

BOOL CDSListCtrl::SetItemColor(int row, std::uint32_t colour) {
    DSListCell* cell = CellAt(row, 0);
    if (cell == nullptr) return FALSE;
    // A text colour of -1 makes DrawItem use the list's normal text colour.
    cell->SetColours(static_cast<std::uint32_t>(-1), colour);
    return TRUE;
}

UINT CDSListCtrl::GetItemState(int row, UINT mask) { return RowState(row) & mask; }

BOOL CDSListCtrl::SetItemState(int row, UINT state, UINT mask) {
    DSListCell* cell = GetItemCell(row, 0);
    if (cell == nullptr) return FALSE;
    // Bits outside the mask are cleared, as callers of this list have always seen.
    cell->state = state & mask;
    // A direct write of LVIS_SELECTED has to be followed by NoteSelected, as in SelectItem and
    // OnLButtonUp.
    if (cell->state & LVIS_SELECTED) NoteSelected(row);
    return TRUE;
}

BOOL CDSListCtrl::SetItemState(int row, const LVITEMA& record) {
    return SetItemState(row, record.state, record.stateMask);
}

// Makes this the only selected row. For a row that does not exist the old selection is still
// cleared and the result is FALSE.
BOOL CDSListCtrl::SelectItem(int row) {
    ClearSelection();
    const bool exists = GetItemCell(row, 0) != nullptr;
    if (exists) {
        GetItemCell(row, 0)->state = LVIS_SELECTED | LVIS_FOCUSED;
        NoteSelected(row);
    }
    if (m_hWnd != nullptr) {
        HWND self = m_hWnd;
        const int top = GetTopIndex();
        const int end = std::min(top + GetCountPerPage(), GetItemCount());
        // Scrolling goes through the list's own WM_VSCROLL handler, as if the bar had sent it. The
        // send can run other code, so the window is tested before the redraw.
        if (row < top)
            SendMessage(WM_VSCROLL, SB_LINEUP, reinterpret_cast<LPARAM>(m_vertBar.m_hWnd));
        else if (row >= end)
            SendMessage(WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(m_vertBar.m_hWnd));
        if (!StillAlive(self)) return exists;
        Redraw();
    }
    return exists ? TRUE : FALSE;
}

int CDSListCtrl::GetSelectedIndex() {
    for (int r = 0; r < GetItemCount(); ++r)
        if (GetItemState(r, LVIS_SELECTED)) return r;
    return -1;
}

// A position is the row number plus one, which keeps null free for "no row". With rows 2 and 5
// selected this returns 3; GetNextSelectedItem then returns 2 and leaves 6, and the next call
// returns 5 and leaves null.
POSITION CDSListCtrl::GetFirstSelectedItemPosition() {
    const int first = GetSelectedIndex();
    return reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(first + 1));
}

int CDSListCtrl::GetNextSelectedItem(POSITION& position) {
    const int row = static_cast<int>(reinterpret_cast<std::uintptr_t>(position)) - 1;
    int next = -1;
    for (int r = row + 1; r < GetItemCount(); ++r)
        if (GetItemState(r, LVIS_SELECTED)) {
            next = r;
            break;
        }
    position = reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(next + 1));
    return row;
}

int CDSListCtrl::GetSelectedCount() { return CountSelected(); }

LPARAM CDSListCtrl::GetItemData(int row) {
    DSListCell* cell = GetItemCell(row, 0);
    return cell ? cell->lParam : 0;
}

BOOL CDSListCtrl::SetItemData(int row, LPARAM data) {
    DSListCell* cell = GetItemCell(row, 0);
    if (cell == nullptr) return FALSE;
    cell->lParam = data;
    return TRUE;
}

// The first match wins when several rows carry the same value; -1 means none does.
int CDSListCtrl::FindItemByData(LPARAM data) {
    for (int r = 0; r < GetItemCount(); ++r)
        if (GetItemCell(r, 0) != nullptr && GetItemData(r) == data) return r;
    return -1;
}

BOOL CDSListCtrl::IsRowEnabled(int row) {
    const DSListCell* cell = CellAt(row, 0);
    return cell != nullptr && cell->Enabled();
}

// Returns 0 for a column that is not sortable or has not been clicked yet, -1 after a descending
// sort and 1 after an ascending one.
int CDSListCtrl::GetSortDirection(int column) const {
    auto it = m_sortDirection.find(column);
    return it == m_sortDirection.end() ? 0 : it->second;
}

// ---- geometry ---------------------------------------------------------------------------------

void CDSListCtrl::GetListRect(RECT& rect) {
    // The layout has to be settled first, because it decides which bars are shown and so how much
    // of the client area is left.
    SettleLayout();
    rect = RECT{0, 0, 0, 0};
    if (m_hWnd == nullptr) return;
    GetClientRect(&rect);
    if (m_bHorzBarShown) rect.bottom -= kBarThickness;
    if (m_bVertBarShown) rect.right -= kBarThickness;
    if (CDSHeaderCtrl* header = GetHeaderCtrl()) {
        // The height is taken from the header window itself, so the rows start right below it.
        RECT h;
        header->GetClientRect(&h);
        rect.top += Height(h);
    }
}

RECT CDSListCtrl::BodyRect() const {
    RECT body;
    // The cast is needed because reading the rectangle may first settle a stale layout, which
    // changes members.
    const_cast<CDSListCtrl*>(this)->GetListRect(body);
    return body;
}

int CDSListCtrl::GetTopIndex() {
    SettleLayout();
    // The vertical offset is zero or negative: at -45 with rows 20 high the division gives -2, so
    // row 2 is the top one, with 5 pixels of it scrolled out of view.
    return m_nRowHeight == 0 ? 0 : -(m_nVertOffset / m_nRowHeight);
}

int CDSListCtrl::GetCountPerPage() {
    if (m_nRowHeight == 0) return 0;
    RECT body;
    GetListRect(body);
    // Whole rows that fit plus one for a row cut off at an edge: a body of 95 with rows 20 high
    // gives 4 + 1 = 5. A row height of 0 has to return before this division.
    return Height(body) / m_nRowHeight + 1;
}

BOOL CDSListCtrl::GetItemRect(int row, RECT& rect) {
    if (BadRow(row)) return FALSE;
    RECT body;
    GetListRect(body);
    rect.left = body.left + m_nHorzOffset;
    rect.right = rect.left + GetColumnsWidth();
    // Computed in 64 bits, since row times height can pass the int range. The clamp to half that
    // range leaves room to add the row height for the bottom edge.
    const long long top = static_cast<long long>(body.top) + m_nVertOffset +
                          static_cast<long long>(row) * m_nRowHeight;
    rect.top = static_cast<LONG>(std::clamp<long long>(top, INT32_MIN / 2, INT32_MAX / 2));
    rect.bottom = rect.top + m_nRowHeight;
    return TRUE;
}

BOOL CDSListCtrl::GetSubItemRect(int row, int column, RECT& rect) {
    if (BadRow(row) || column < 0 || column >= GetColumnCount()) return FALSE;
    RECT body;
    GetListRect(body);
    // Inside a paint the cached columns are used; otherwise the header is read once here rather
    // than once for each column in the loop.
    const std::vector<Column> read = m_paintColumns.empty() ? ReadColumns() : std::vector<Column>();
    const std::vector<Column>& columns = m_paintColumns.empty() ? read : m_paintColumns;
    if (static_cast<std::size_t>(column) >= columns.size()) return FALSE;
    int left = body.left + m_nHorzOffset;
    for (int c = 0; c < column; ++c) left += columns[static_cast<std::size_t>(c)].width;
    RECT r;
    GetItemRect(row, r);
    rect = RECT{left, r.top, left + columns[static_cast<std::size_t>(column)].width, r.bottom};
    return TRUE;
}

// A miss is told by iItem being -1; flags is set the same way for a hit and a miss. The row is
// worked out by division, so the cost does not grow with the number of rows.
int CDSListCtrl::HitTest(LVHITTESTINFO& info) {
    info.iItem = -1;
    info.iSubItem = -1;
    info.flags = LVHT_ONITEM;
    if (m_nRowHeight <= 0 || m_rows.empty()) return info.iItem;
    // Row rectangles lie edge to edge from the first: the row follows from the point.
    RECT body;
    GetListRect(body);
    const std::vector<Column> columns = ReadColumns();
    long long total = 0;
    for (const Column& c : columns) total += c.width;
    // Distance from the top of row 0. With body top 24, offset -40 and rows 20 high, a point at y
    // 70 gives 86, and 86 / 20 is row 4, which spans 64 to 84 on screen.
    const long long y = static_cast<long long>(info.pt.y) - body.top - m_nVertOffset;
    const int left = body.left + m_nHorzOffset;
    const long long right =
        static_cast<long long>(left) + std::clamp<long long>(total, 0, INT32_MAX);
    if (y >= 0 && info.pt.x >= left && info.pt.x < right) {
        const long long row = y / m_nRowHeight;
        if (row < GetItemCount()) info.iItem = static_cast<int>(row);
    }
    if (info.iItem >= 0) {
        long long x = left;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const int width = columns[c].width;
            if (info.pt.x >= x && info.pt.x < x + width) {
                info.iSubItem = static_cast<int>(c);
                break;
            }
            x += width;
        }
    }
    return info.iItem;
}

// Without a window only the number is stored. Otherwise the list sends itself WM_WINDOWPOSCHANGED
// with its present size. As SWP_NOSIZE is not set, default handling follows with WM_SIZE, and
// OnSize lays out and repaints with the new height.
void CDSListCtrl::SetRowHeight(int height) {
    m_nRowHeight = height;
    if (m_hWnd == nullptr) return;
    CRect r;
    GetWindowRect(&r);
    WINDOWPOS pos{};
    pos.hwnd = m_hWnd;
    pos.cx = r.Width();
    pos.cy = r.Height();
    pos.flags = SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
    SendMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}

// ---- layout -----------------------------------------------------------------------------------

void CDSListCtrl::Relayout() {
    LayoutStarts();
    if (m_hWnd == nullptr) return;
    RECT body;
    GetListRect(body);
    CRect client;
    GetClientRect(&client);
    // The horizontal bar is needed when the columns are wider than the client area. The vertical
    // one is judged against the body, which already excludes the header, and the rows' total
    // height is taken in 64 bits so that a long list cannot overflow it.
    const int total = GetColumnsWidth();
    const bool needHorz = total > client.Width();
    const bool needVert = static_cast<long long>(GetItemCount()) * m_nRowHeight > Height(body);
    LayoutBars(needHorz, needVert, total);
}

// ---- painting ---------------------------------------------------------------------------------

void CDSListCtrl::Redraw() {
    if (m_hWnd == nullptr) return;
    CClientDC dc(this);
    Paint(&dc);
}

void CDSListCtrl::OnPaint() {
    CPaintDC dc(this);
    Paint(&dc);
}

// Reports the background as erased: Paint fills the area itself, and a separate erase would
// flicker.
BOOL CDSListCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CDSListCtrl::Paint(CDC* dc) {
    if (dc == nullptr || m_hWnd == nullptr) return;
    // Done before the buffer is painted, so that bars and header do not move halfway through the
    // drawing.
    SettleLayout();
    CRect client;
    GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    if (w <= 0 || h <= 0) return;
    dc->IntersectClipRect(&client);
    const bool painted =
        m_backBuffer.Paint(dc->GetSafeHdc(), w, h, [&](CDSBufferDC& buffer, int, int) {
            // The columns are read from the header once for the whole paint.
            m_paintColumns = ReadColumns();
            RECT body;
            GetListRect(body);
            const int top = GetTopIndex();
            const int perPage = GetCountPerPage();
            // The rows' stripes cover the body from the first row's top to the last one's
            // bottom: the plain fill goes round them, so each pixel is filled once.
            RECT stripes{0, 0, 0, 0};
            if (m_nRowHeight > 0 && perPage > 0) {
                // The part of the top row that is scrolled out. At offset -45 and row height 20 it
                // is 5, so the first stripe starts 5 pixels above the body.
                const int r = (-m_nVertOffset) % m_nRowHeight;
                const long long bottom = static_cast<long long>(body.top) - r +
                                         static_cast<long long>(perPage) * m_nRowHeight;
                stripes = RECT{body.left, body.top - r, body.right,
                               static_cast<LONG>(std::min<long long>(bottom, INT32_MAX))};
            }
            FillAroundRows(buffer, RECT{0, 0, w, h}, stripes, m_clrEvenBack);
            buffer.m_clrText = m_clrNormalText;
            buffer.m_nBkMode = 1;
            HFONT font = skin::GetSkinFontHandle("FONT_LIST");
            HFONT oldFont = font ? buffer.SelectFont(font) : nullptr;
            if (m_nRowHeight > 0) {
                const int r = (-m_nVertOffset) % m_nRowHeight;
                for (int c = 0; c < perPage; ++c) {
                    const int y = body.top + c * m_nRowHeight - r;
                    // The colour follows the row number and not the place on screen, so stripes
                    // move with their rows when scrolling. DrawItem uses the same even and odd
                    // rule.
                    buffer.FillRect(RECT{body.left, y, body.right, y + m_nRowHeight},
                                    (c + top) % 2 == 0 ? m_clrEvenBack : m_clrOddBack);
                }
            }
            // Only set while the rows are drawn. DrawItem returns at once when it is null, and
            // draws into this buffer rather than into the hDC of its argument.
            m_pBuffer = &buffer;
            const int end = std::min(top + perPage, GetItemCount());
            for (int i = top; i < end; ++i) {
                DRAWITEMSTRUCT item{};
                item.CtlType = ODT_LISTVIEW;
                item.itemID = static_cast<UINT>(i);
                item.itemState = GetItemState(i, ~0u);
                item.hDC = dc->GetSafeHdc();
                GetItemRect(i, item.rcItem);
                DrawItem(&item);
            }
            m_pBuffer = nullptr;
            // The cached columns must not outlive the paint, or later width queries and hit tests
            // would answer from old header data.
            m_paintColumns.clear();
            // Covers the bottom right corner square, which neither bar fills.
            if (m_bHorzBarShown || m_bVertBarShown)
                buffer.FillRect(RECT{w - kBarThickness, h - kBarThickness, w, h}, 0xFFFFFFFF);
            if (oldFont != nullptr) buffer.SelectFont(oldFont);
        });
    if (!painted) return;
    if (m_bDragging) {
        // The drag may run in any direction, so the corners are sorted to give a rectangle with
        // left and top first.
        RECT focus{
            std::min(m_ptDragStart.x, m_ptDragEnd.x), std::min(m_ptDragStart.y, m_ptDragEnd.y),
            std::max(m_ptDragStart.x, m_ptDragEnd.x), std::max(m_ptDragStart.y, m_ptDragEnd.y)};
        dc->DrawFocusRect(&focus);
    }
    // The header is a window of its own, and is repainted after the list's picture has been put on
    // screen.
    if (CDSHeaderCtrl* header = GetHeaderCtrl()) {
        header->Invalidate(TRUE);
        header->UpdateWindow();
    }
}

void CDSListCtrl::DrawItem(DRAWITEMSTRUCT* draw) {
    if (draw == nullptr || m_pBuffer == nullptr) return;
    CDSBufferDC& buffer = *m_pBuffer;
    const int i = static_cast<int>(draw->itemID);
    const DSListRow* row = GetRow(i);
    if (row == nullptr) return;
    const std::uint32_t rowColour = i % 2 == 0 ? m_clrEvenBack : m_clrOddBack;
    const bool selected = (draw->itemState & LVIS_SELECTED) != 0;
    RECT rowRect = draw->rcItem;
    const std::vector<Column> read = m_paintColumns.empty() ? ReadColumns() : std::vector<Column>();
    const std::vector<Column>& widths = m_paintColumns.empty() ? read : m_paintColumns;
    // The smaller of the two counts, so that neither the widths nor the row's cells are read past
    // their end.
    const int columns =
        std::min<int>(static_cast<int>(widths.size()), static_cast<int>(row->size()));
    RECT body;
    GetListRect(body);
    // Each cell fills its own rectangle before anything is drawn in it: where the cells span the
    // whole row, the row's own fill would be painted over everywhere.
    bool cellsCoverRow =
        columns == static_cast<int>(widths.size()) && rowRect.left == body.left + m_nHorzOffset;
    long long spanned = 0;
    for (int c = 0; c < columns && cellsCoverRow; ++c) {
        cellsCoverRow = widths[static_cast<std::size_t>(c)].width >= 0;
        spanned += widths[static_cast<std::size_t>(c)].width;
    }
    if (!cellsCoverRow || spanned != Width(rowRect)) {
        if (!selected)
            buffer.FillRect(rowRect, rowColour);
        else if (!m_bCellSelection)
            buffer.FillRect(rowRect, m_clrSelBack);
    }
    const bool focused = ::GetFocus() == m_hWnd;
    const bool showAlways = (GetStyle() & LVS_SHOWSELALWAYS) != 0;
    int left = body.left + m_nHorzOffset;
    for (int c = 0; c < columns; ++c) {
        const DSListCell& cell = (*row)[static_cast<std::size_t>(c)];
        // -1 in a cell stands for the list's own text colour. A disabled cell gets the grey text
        // whatever its own colour is.
        std::uint32_t text = cell.TextColour() == static_cast<std::uint32_t>(-1)
                                 ? m_clrNormalText
                                 : cell.TextColour();
        if (!cell.Enabled()) text = m_clrDisabledText;
        const int width = widths[static_cast<std::size_t>(c)].width;
        RECT r{left, rowRect.top, left + width, rowRect.bottom};
        left += width;
        std::uint32_t back = rowColour;
        // A selected row shows the selection colour when the list has the focus, or without it
        // when the style has LVS_SHOWSELALWAYS. Otherwise the row keeps its stripe.
        if (selected) {
            bool selBack = false;
            if (focused) {
                selBack = true;
                text = m_clrSelText;
            } else if (showAlways) {
                selBack = true;
                text = m_clrNormalText;
            }
            // In cell selection mode only the cell under the last recorded press point gets the
            // selection colour; the other cells of the row keep the stripe.
            if (m_bCellSelection && selBack) selBack = ListCtrlContains(r, m_ptDragStart);
            if (selBack) back = m_clrSelBack;
        }
        buffer.FillRect(r, back);
        buffer.m_clrBk = back;
        DrawCellContent(buffer, cell, r, widths[static_cast<std::size_t>(c)].format, text);
    }
}

void CDSListCtrl::DrawCellContent(CDSBufferDC& buffer, const DSListCell& cell, RECT r, int format,
                                  std::uint32_t textColour) {
    const DSListItemData& data = cell.Attributes();
    const bool hasText = cell.HasText();
    // A bar takes the whole cell: no check box, image or ordinary text is drawn with it.
    if (data.m_bBar) {
        const float percent = data.m_fBarPercent;
        // Written as a negated comparison so that a NaN percentage is turned away as well as a
        // negative one.
        if (::IsRectEmpty(&r) || !(percent >= 0.0f)) return;
        r.left += 1;
        const long long whole = static_cast<long long>(std::trunc(percent));
        // A cell from x 0 to 103 at 50.7 percent: left becomes 1, the width 102, the fraction is
        // dropped, and 100 * 50 / 100 = 50 puts the right edge at 51. The bar is filled from 2 to
        // 51.
        const int right =
            r.left + static_cast<int>((static_cast<long long>(Width(r)) - 2) * whole / 100);
        buffer.FillRect(RECT{r.left + 1, r.top + 1, right, r.bottom - 1}, data.m_clrBar);
        char number[64];
        if (data.m_bBarText) {
            std::string caption = data.m_strBarText;
            if (caption.empty()) {
                std::snprintf(number, sizeof(number), "%lld%%", whole);
                caption = number;
            }
            RECT t{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
            buffer.m_clrText = m_clrSelText;
            buffer.DrawText(caption.c_str(), static_cast<int>(caption.size()), &t,
                            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, FALSE);
        } else {
            std::snprintf(number, sizeof(number), "%.2f", static_cast<double>(percent));
            RECT t{r.left + m_nTextMargin, r.top, r.right - m_nTextMargin, r.bottom};
            buffer.m_clrText = textColour;
            buffer.DrawText(number, static_cast<int>(std::strlen(number)), &t,
                            DT_VCENTER | DT_SINGLELINE, FALSE);
        }
        return;
    }
    // A check box goes before an image: a cell with a check state other than -1 does not draw its
    // image.
    if (data.m_nCheck != -1) {
        DrawCheckBox(buffer, cell, r, true);
    } else if (data.m_bImageShown) {
        if (!data.m_strImageKey.empty()) {
            SkinImage image(data.m_strImageKey.c_str());
            const int y = (r.top + r.bottom) / 2 - image.Height() / 2;
            // Next to text the image sits 10 pixels in; alone it is centred in the cell.
            const int x = hasText ? r.left + 10 : r.left + (Width(r) - image.Width()) / 2;
            skin::DrawSkinImage(&buffer, image.pixels, image.info, x, y, x + image.Width(),
                                y + image.Height());
            // The text moves past the image and its gaps. An image 16 wide is drawn from 10 to 26,
            // and the text area starts at 30, before the text margin.
            r.left += image.Width() + 10 + 4;
        } else {
            r.left += 4;
        }
    }
    if (!hasText || GetHeaderCtrl() == nullptr) return;
    std::string text = cell.Text();
    // Works on a copy: line feeds become spaces for the single-line drawing, and the cell keeps
    // its text as stored.
    std::replace(text.begin(), text.end(), '\n', ' ');
    // A cell shows its text as it stands: an ampersand is a character there, not a mnemonic.
    UINT flags = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    if (m_bEndEllipsis) flags |= DT_END_ELLIPSIS;
    // An alignment of 0 means left and adds no flag; any value other than 0 and centre is drawn
    // right-aligned.
    const int align = format & HDF_JUSTIFYMASK;
    if (align == HDF_CENTER)
        flags |= DT_CENTER;
    else if (align != 0)
        flags |= DT_RIGHT;
    buffer.m_clrText = textColour;
    RECT t{r.left + m_nTextMargin, r.top, r.right - m_nTextMargin, r.bottom};
    buffer.DrawText(text.c_str(), static_cast<int>(text.size()), &t, flags, FALSE);
}

void CDSListCtrl::RedrawCell(int row, int column) {
    if (GetItemCell(row, column) != nullptr) Redraw();
}

void CDSListCtrl::OnNcPaint() {
    if (!(GetStyle() & WS_BORDER)) return;
    CWindowDC dc(this);
    CRect r;
    GetWindowRect(&r);
    // A window DC has its origin at the window's own corner, so the screen rectangle is moved to
    // start at 0, 0.
    r.OffsetRect(-r.left, -r.top);
    const COLORREF frame = RGB(123, 158, 189);
    skin::DrawTwoColourFrame(frame, r, &dc, frame);
}

// ---- creation and life ------------------------------------------------------------------------

int CDSListCtrl::OnCreate(LPCREATESTRUCT cs) {
    if (CDSControl::OnCreate(cs) == -1) return -1;
    // Create already asks for this style; setting it here covers a window that came about another
    // way. It keeps the list's painting off the header and the bars.
    ModifyStyle(0, WS_CLIPCHILDREN);
    CreateBars();
    CRect client;
    GetClientRect(&client);
    m_pHeader = std::make_unique<CDSHeaderCtrl>();
    m_pHeader->Create(WS_CHILD | WS_VISIBLE | HDS_BUTTONS,
                      CRect(client.left, client.top, client.right, client.top + GetHeaderHeight()),
                      this, kHeaderId);
    return 0;
}

void CDSListCtrl::OnDestroy() {
    // Done while the window still exists, so the owner still gets LVN_DELETEALLITEMS.
    DeleteAllItems();
    CDSControl::OnDestroy();
}

void CDSListCtrl::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    Relayout();
    Redraw();
}

void CDSListCtrl::OnSysColorChange() {
    CWnd::OnSysColorChange();
    ResetColors();
}

// ---- notifications from the header -------------------------------------------------------------

BOOL CDSListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    CDSHeaderCtrl* own = GetHeaderCtrl();
    if (header != nullptr && own != nullptr && header->hwndFrom == own->m_hWnd) {
        auto* record = reinterpret_cast<NMHEADERA*>(lParam);
        HWND self = m_hWnd;
        if (header->code == HDN_DIVIDERDBLCLICKA) {
            FitColumn(record->iItem);
        } else if (header->code == HDN_ITEMCLICKA) {
            if (!SendNotify(LVN_COLUMNCLICK, record->iItem, 0, POINT{0, 0})) return TRUE;
        } else if (header->code == HDN_ITEMCHANGEDA) {
            Relayout();
            Redraw();
        }
        if (!StillAlive(self)) return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, result);
}

// Finds the text with the most characters and measures only that one, which saves a font
// measurement for every row. Characters are counted rather than bytes, so a two-byte character
// counts once.
void CDSListCtrl::FitColumn(int column) {
    if (column < 0 || column >= GetColumnCount()) return;
    std::string longest;
    std::size_t longestCharacters = 0;
    for (int r = 0; r < GetItemCount(); ++r) {
        DSListCell* cell = GetItemCell(r, column);
        if (cell == nullptr) continue;
        const std::string text = cell->Text();
        std::size_t characters = 0;
        for (std::size_t pos = 0; pos < text.size();
             pos += static_cast<std::size_t>(tarvex::ansi_char_length(text, pos)))
            ++characters;
        if (characters > longestCharacters) {
            longestCharacters = characters;
            longest = text;
        }
    }
    int width = 10;
    if (!longest.empty() && m_hWnd != nullptr) {
        // Measuring needs a buffer with the list font selected but draws nothing, so a single
        // pixel is enough.
        std::uint32_t scratch[1] = {0};
        CDSBufferDC measure;
        measure.AttachBuffer(1, 1, scratch);
        if (HFONT font = skin::GetSkinFontHandle("FONT_LIST")) measure.SelectFont(font);
        const SIZE size = measure.GetTextExtent(longest.c_str(), static_cast<int>(longest.size()));
        measure.Release();
        width = size.cx > 0 ? size.cx : 10;
    }
    // Only the first row decides whether room for an image is added. A longest text 80 wide gives
    // 90 without an image and 120 with one; a column with no text starts from 10.
    if (const DSListCell* first = CellAt(0, column);
        first != nullptr && first->Attributes().m_bImageShown)
        width += 30;
    SetColumnWidth(column, width + 10);
    Redraw();
}

// ---- sorting ----------------------------------------------------------------------------------

void CDSListCtrl::EnableColumnSort(int column) {
    if (column < 0 || column >= GetColumnCount()) return;
    m_sortable[column] = 1;
    // Direction 0 means not sorted yet, so the first click on the header sorts descending.
    m_sortDirection[column] = 0;
}

void CDSListCtrl::SortByColumn(int column, BOOL descending) {
    if (column < 0 || column >= GetColumnCount()) return;
    // The keys are copied out once before sorting. SortValue reads them without turning compact
    // cells into full records, and a missing cell counts as an empty value.
    std::vector<vorn::VariableData> keys;
    keys.reserve(m_rows.size());
    for (int r = 0; r < GetItemCount(); ++r) {
        const DSListCell* cell = CellAt(r, column);
        keys.push_back(cell != nullptr ? cell->SortValue() : vorn::VariableData());
    }
    ApplyRowOrder(DSColumnSortOrder(keys, descending != FALSE), 0);
    Relayout();
    Redraw();
}

BOOL CDSListCtrl::SortItems(int (*compare)(LPARAM, LPARAM)) {
    if (m_rows.empty() || compare == nullptr) return FALSE;
    std::vector<int> order(m_rows.size());
    std::vector<LPARAM> data(m_rows.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = static_cast<int>(i);
        data[i] = GetItemData(static_cast<int>(i));
    }
    // The order lists old row numbers in their new sequence: data 30, 10, 20 gives 1, 2, 0. The
    // sort is stable, so rows that compare equal keep their order.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return compare(data[a], data[b]) < 0; });
    ApplyRowOrder(order, 0);
    Relayout();
    Redraw();
    return TRUE;
}

BOOL CDSListCtrl::BubbleSortItems(const void* order) {
    const int n = GetItemCount();
    // Each row's place in the order record, looked up once.
    std::vector<int> places(static_cast<std::size_t>(n));
    bool everyRowPlaced = order != nullptr;
    for (int r = 0; r < n; ++r) {
        const LPARAM data = GetItemData(r);
        // -1 marks a row without a place: its data is 0, there is no order record, or the lookup
        // gave a negative answer.
        places[r] = data != 0 && order != nullptr ? skin::Host().OrderPosition(data, order) : -1;
        if (places[r] < 0) everyRowPlaced = false;
    }
    std::vector<int> sorted;
    if (everyRowPlaced) {
        // Neighbours change places whenever the first is not earlier: the ascending column sort
        // of the places.
        std::vector<vorn::VariableData> keys;
        keys.reserve(places.size());
        for (int place : places) keys.emplace_back(place);
        sorted = DSColumnSortOrder(keys, false);
    } else {
        sorted = DSBubbleSortPasses(n, [&](int first, int second) {
            // False as soon as one of the two rows has no place, so such a row is never reported
            // as being out of order.
            return places[first] >= 0 && places[second] >= 0 &&
                   skin::CompareOrderPlaces(places[first], places[second]) > 0;
        });
    }
    ApplyRowOrder(sorted, 0);
    Relayout();
    Redraw();
    return TRUE;
}

void CDSListCtrl::OnColumnClick(NMHDR* header, LRESULT* result) {
    if (result != nullptr) *result = 0;
    if (header == nullptr || header->code != LVN_COLUMNCLICK) return;
    // The list's own click notification carries the column in iItem, where OnNotify put it.
    const int column = reinterpret_cast<NMLISTVIEW*>(header)->iItem;
    if (column < 0 || column >= GetColumnCount()) return;
    CDSHeaderCtrl* own = GetHeaderCtrl();
    // A click on the toggle box in the first header item flips it and tells the owner; it does not
    // sort.
    if (column == 0 && own != nullptr && own->HitToggleBox()) {
        own->SetToggleState(own->GetToggleState() == 0 ? 1 : 0);
        SendNotify(DSLN_TOGGLE, 0, 0, POINT{0, 0});
        return;
    }
    auto sortable = m_sortable.find(column);
    auto direction = m_sortDirection.find(column);
    if (sortable == m_sortable.end() || sortable->second == 0 || direction == m_sortDirection.end())
        return;
    // The directions alternate: 0 leads to -1 (descending, mark 1), then 1 (ascending, mark 2),
    // then -1 again.
    const bool ascending = direction->second == -1;
    direction->second = ascending ? 1 : -1;
    const int mark = ascending ? 2 : 1;
    if (m_bExternalSort) {
        HWND self = m_hWnd;
        CWnd* target = GetNotifyWnd();
        if (target != nullptr && target->m_hWnd != nullptr) {
            // With external sorting the owner orders the rows. nDirection has the opposite sign of
            // the stored direction: 1 for descending, -1 for ascending. ptOrigin starts at 0, 0
            // and so becomes the screen position of the client area's corner.
            NMDSLISTSORT record{};
            record.hdr.hwndFrom = m_hWnd;
            record.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
            record.hdr.code = DSLN_EXTERNALSORT;
            record.nDirection = ascending ? -1 : 1;
            record.nColumn = column;
            ::ClientToScreen(m_hWnd, &record.ptOrigin);
            ::SendMessage(target->m_hWnd, WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()),
                          reinterpret_cast<LPARAM>(&record));
            if (!StillAlive(self)) return;
        }
    } else {
        SortByColumn(column, ascending ? FALSE : TRUE);
    }
    // Fetched again instead of reusing the earlier pointer, because sorting or the owner's handler
    // has run since.
    if (CDSHeaderCtrl* after = GetHeaderCtrl()) after->SetSortMark(column, mark);
}

// ---- mouse ------------------------------------------------------------------------------------

void CDSListCtrl::ClickSelect(int row) {
    if (BadRow(row)) {
        ClearSelection();
        return;
    }
    // A plain click on a selected row keeps the selection as it is.
    SelectOnClick(row, true);
}

void CDSListCtrl::OnLButtonDown(UINT, CPoint point) {
    HWND self = m_hWnd;
    if (!TakeFocusForClick()) return;
    m_bMouseDown = 1;
    // Kept as the start of a possible drag, and also as the point that tells DrawItem which cell
    // to highlight in cell selection mode.
    m_ptDragStart = point;
    LVHITTESTINFO hit{};
    hit.pt = point;
    HitTest(hit);
    int row = hit.iItem, column = hit.iSubItem;
    if (row < 0) {
        if (!BadRow(m_nAnchor)) {
            if (DSListCell* anchor = GetItemCell(m_nAnchor, 0)) anchor->state = LVIS_FOCUSED;
            ClearSelection();
            if (!SendNotify(LVN_ITEMCHANGED, -1, -1, point)) return;
            if (!SendNotify(NM_CLICK, -1, -1, point)) return;
        }
    } else {
        if (!IsRowEnabled(row) || GetColumnCount() == 0) return;
        if (column >= 0) {
            // While a row is pinned, clicks cannot move the selection: one on another row selects
            // the pinned row again, and no notification is sent.
            if (m_nPinnedRow != -1) {
                if (row != m_nPinnedRow) SelectItem(m_nPinnedRow);
                return;
            }
            ClickSelect(row);
            if (!SendNotify(LVN_ITEMCHANGED, row, column, point)) return;
            if (!SendNotify(NM_CLICK, row, column, point)) return;
            // The owner may have rebuilt the rows: the cell is looked up again.
            DSListItemData* cell = GetCell(row, column);
            if (cell == nullptr) return;
            // A cell with a check box toggles it, and any nonzero state becomes 0. The cell is
            // changed and redrawn before the parent is told; its pointer is not used after that,
            // as the parent may change the rows.
            if (cell->m_nCheck >= 0) {
                cell->m_bChanged = 1;
                cell->m_nCheck = cell->m_nCheck == 0 ? 1 : 0;
                m_bModified = 1;
                RedrawCell(row, column);
                if (!SendToParent(DSLM_CHECKED, static_cast<WPARAM>(row), column)) return;
                UpdateCheckAll(column);
            } else if (cell->m_bEditAsCombo) {
                // The default click handling runs before the editor opens, and the early return
                // keeps it from running again afterwards.
                Default();
                if (!StillAlive(self)) return;
                Redraw();
                BeginComboEdit(row, column);
                return;
            } else if (cell->m_bEditAsText) {
                Default();
                if (!StillAlive(self)) return;
                Redraw();
                BeginTextEdit(row, column);
                // Clears the pressed state once the editor is open; left set, the next mouse move
                // over the list would start a drag.
                if (StillAlive(self)) m_bMouseDown = 0;
                return;
            }
        }
    }
    Redraw();
    if (!SendNotify(DSLN_LBUTTONDOWN, row, column, point)) return;
    Default();
}

void CDSListCtrl::OnMouseMove(UINT, CPoint point) {
    // Any move after a press counts as a drag. The mouse is captured so that moves and the release
    // still arrive when the pointer leaves the list.
    if (m_bMouseDown) {
        m_bDragging = 1;
        m_ptDragEnd = point;
        if (::GetCapture() != m_hWnd) ::SetCapture(m_hWnd);
        Redraw();
    }
    if (!m_bTracking) {
        // A tracking request ends when the leave message comes, so OnMouseLeave clears the flag
        // and the next move asks again.
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_HOVER, m_hWnd, 1};
        if (TrackMouseEvent(&track)) m_bTracking = 1;
    }
}

LRESULT CDSListCtrl::OnMouseHover(WPARAM, LPARAM) { return 0; }

void CDSListCtrl::OnMouseLeave() { m_bTracking = 0; }

void CDSListCtrl::OnLButtonUp(UINT, CPoint point) {
    HWND self = m_hWnd;
    SetFocus();
    if (!StillAlive(self)) return;
    m_bMouseDown = 0;
    bool dragResult = false;
    if (m_bDragging) {
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
        RECT drag{
            std::min(m_ptDragStart.x, m_ptDragEnd.x), std::min(m_ptDragStart.y, m_ptDragEnd.y),
            std::max(m_ptDragStart.x, m_ptDragEnd.x), std::max(m_ptDragStart.y, m_ptDragEnd.y)};
        // Taken before any row is changed: it decides for all touched rows whether a selected one
        // is switched off.
        const int before = GetSelectedCount();
        std::vector<int> touched;
        for (int r = 0; r < GetItemCount(); ++r) {
            RECT row, common;
            GetItemRect(r, row);
            // Rows lie in order from top to bottom, so the first one below the drag ends the
            // search.
            if (row.top > drag.bottom) break;
            // A drag without width or height is an empty rectangle and meets no row, so it ends up
            // being handled as a click below.
            if (::IntersectRect(&common, &row, &drag)) touched.push_back(r);
        }
        for (int r : touched) {
            DSListCell* cell = GetItemCell(r, 0);
            if (cell == nullptr) continue;
            // Only when several rows were selected does the drag switch selected rows off. A drag
            // from row 3 to row 6 starts with row 3 selected by the press: the count is 1, so row
            // 3 stays selected and rows 4 to 6 join it.
            if ((cell->state & LVIS_SELECTED) && before > 1)
                cell->state &= ~LVIS_SELECTED;
            else {
                cell->state |= LVIS_SELECTED;
                NoteSelected(r);
            }
        }
        dragResult = !touched.empty();
        m_bDragging = 0;
    }
    // The press left a multiple selection alone so that it could be dragged over. Releasing
    // without a drag and without Ctrl now clears it and selects only the row under the pointer.
    if (!dragResult && GetSelectedCount() > 1 && !ListKeyDown(VK_CONTROL)) {
        LVHITTESTINFO hit{};
        hit.pt = point;
        HitTest(hit);
        ClickSelect(-1);
        ClickSelect(hit.iItem);
    }
    Redraw();
    if (!SendNotify(DSLN_LBUTTONUP, 0, 0, point)) return;
    Default();
}

void CDSListCtrl::OnLButtonDblClk(UINT, CPoint point) {
    if (!TakeFocusForClick()) return;
    LVHITTESTINFO hit{};
    hit.pt = point;
    HitTest(hit);
    if (hit.iItem >= 0 && (!IsRowEnabled(hit.iItem) || GetColumnCount() == 0)) return;
    if (hit.iItem >= 0 && hit.iSubItem >= 0) {
        if (m_nPinnedRow != -1) {
            if (hit.iItem != m_nPinnedRow) SelectItem(m_nPinnedRow);
            return;
        }
        ClickSelect(hit.iItem);
        if (!SendNotify(LVN_ITEMCHANGED, hit.iItem, hit.iSubItem, point)) return;
        if (!SendNotify(NM_DBLCLK, hit.iItem, hit.iSubItem, point)) return;
    }
    Redraw();
    Default();
}

void CDSListCtrl::OnRButtonUp(UINT, CPoint point) {
    HWND self = m_hWnd;
    // Makes DrawItem highlight the cell that was right-clicked.
    if (m_bCellSelection) m_ptDragStart = point;
    LVHITTESTINFO hit{};
    hit.pt = point;
    HitTest(hit);
    if (hit.iItem >= 0) {
        if (!IsRowEnabled(hit.iItem) || GetColumnCount() == 0) return;
        if (hit.iSubItem >= 0) {
            ClickSelect(hit.iItem);
            if (!SendNotify(LVN_ITEMCHANGED, hit.iItem, hit.iSubItem, point)) return;
        }
    } else {
        ClearSelection();
    }
    Redraw();
    // Sent for a click on empty space too, with row -1, so the owner can react to both.
    if (!SendNotify(NM_RCLICK, hit.iItem, 0, point)) return;
    if (StillAlive(self)) Default();
}

BOOL CDSListCtrl::OnMouseWheel(UINT, short delta, CPoint) {
    HWND self = m_hWnd;
    ScrollByWheel(delta);
    if (StillAlive(self)) Default();
    return TRUE;
}

// ---- scrolling --------------------------------------------------------------------------------

LRESULT CDSListCtrl::OnHScroll(WPARAM wParam, LPARAM lParam) {
    // The low word is the scroll action; the high word can hold a thumb position and has to be cut
    // off.
    ScrollHorizontally(LOWORD(wParam));
    return DefWindowProc(WM_HSCROLL, wParam, lParam);
}

LRESULT CDSListCtrl::OnVScroll(WPARAM wParam, LPARAM lParam) {
    ScrollVertically(LOWORD(wParam));
    return DefWindowProc(WM_VSCROLL, wParam, lParam);
}

// ---- keyboard ---------------------------------------------------------------------------------

void CDSListCtrl::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    HWND self = m_hWnd;
    if (key == VK_PRIOR || key == VK_NEXT) {
        SendMessage(WM_VSCROLL, key == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN,
                    reinterpret_cast<LPARAM>(m_vertBar.m_hWnd));
    } else if ((key == VK_UP || key == VK_DOWN) && !m_rows.empty()) {
        const int n = GetItemCount();
        const bool up = key == VK_UP;
        const int before = GetSelectedIndex();
        // With nothing selected before is -1, and both keys lead to row 0. The clamp holds the
        // first and last row at the ends.
        const int candidate = std::clamp(up ? before - 1 : before + 1, 0, n - 1);
        // -2 means not found yet; -1 is already taken by an empty selection.
        int result = -2;
        if (IsRowEnabled(candidate)) {
            result = candidate;
        } else if (up) {
            // Disabled rows are skipped in the direction of the key, and if none is left there the
            // search turns back. With 5 rows, row 2 selected and rows 3 and 4 disabled, Down finds
            // nothing below, searches up from row 4 and stays on row 2.
            for (int r = candidate - 1; r >= 0 && result == -2; --r)
                if (IsRowEnabled(r)) result = r;
            for (int r = 1; r < n && result == -2; ++r)
                if (IsRowEnabled(r)) result = r;
        } else {
            for (int r = candidate + 1; r < n && result == -2; ++r)
                if (IsRowEnabled(r)) result = r;
            for (int r = n - 1; r >= 0 && result == -2; --r)
                if (IsRowEnabled(r)) result = r;
        }
        if (result == -2) result = before;
        // The owner hears of the key before the selection moves, with the row it is about to move
        // to.
        if (!SendNotify(LVN_KEYDOWN, result, 0, POINT{0, 0})) return;
        SelectItem(result);
        if (!StillAlive(self)) return;
        if (!SendNotify(LVN_ITEMCHANGED, result, 0, POINT{0, 0})) return;
    }
    if (StillAlive(self)) CWnd::OnKeyDown(key, repeat, flags);
}

// ---- in-place editing -------------------------------------------------------------------------

void CDSListCtrl::BeginTextEdit(int row, int column) {
    if (BadRow(row) || column < 0 || column >= GetColumnCount()) return;
    const int width = GetColumnWidth(column);
    RECT rowRect;
    GetItemRect(row, rowRect);
    int left = rowRect.left + 1;
    for (int c = 0; c < column; ++c) left += GetColumnWidth(c);
    CRect client;
    GetClientRect(&client);
    // One pixel is left free on each side, and the editor stops at the edge of the client area.
    // For widths 100 and 80 without scrolling, column 1 is edited from 101 to 179.
    const int right = std::min<int>(left + width - 2, client.right);
    OpenTextEditor(row, column, CRect(left, rowRect.top, right, rowRect.bottom),
                   ColumnFormat(column));
}

void CDSListCtrl::BeginComboEdit(int row, int column) {
    RECT cell;
    // Also turns away a row or column out of range, so no separate test is needed.
    if (!GetSubItemRect(row, column, cell)) return;
    OpenComboEditor(row, column, RECT{cell.left + 1, cell.top, cell.right - 1, cell.bottom});
}

void CDSListCtrl::RepaintCell(int, int) { Redraw(); }

bool CDSListCtrl::ReportTextEdited(int row, int column) {
    return SendToParent(DSLM_TEXTEDITED, static_cast<WPARAM>(row), column);
}

void CDSListCtrl::OnTimer(UINT_PTR id) {
    HWND self = m_hWnd;
    switch (id) {
        case 1:
            // Runs once: the first tick stops the timer and lifts the lock on window updates.
            KillTimer(1);
            ::LockWindowUpdate(nullptr);
            break;
        default:
            if (!OnComboTimer(id)) break;
            // The combo timer can end the window, and Default() must not run on it then.
            if (!::IsWindow(self)) return;
            break;
    }
    Default();
}

// ---- tool tips --------------------------------------------------------------------------------

BOOL CDSListCtrl::OnToolTipNeedText(UINT id, NMHDR* header, LRESULT* result) {
    return OnToolTipText(id, header, result);
}

BOOL CDSListCtrl::OnToolTipText(UINT, NMHDR* header, LRESULT* result) {
    if (header == nullptr || header->idFrom == 0) return TRUE;
    if (result != nullptr) *result = 0;
    POINT p;
    const DWORD position = ::GetMessagePos();
    // The position comes packed as two 16-bit screen coordinates. The cast to short keeps the
    // sign, which matters on a monitor left of or above the main one.
    p.x = static_cast<short>(LOWORD(position));
    p.y = static_cast<short>(HIWORD(position));
    ScreenToClient(&p);
    LVHITTESTINFO hit{};
    hit.pt = p;
    HitTest(hit);
    const DSListCell* cell = CellAt(hit.iItem, hit.iSubItem);
    if (cell == nullptr || cell->Attributes().m_strTipText.empty()) return FALSE;
    FillTipRequest(header, cell->Attributes().m_strTipText);
    return FALSE;
}

INT_PTR CDSListCtrl::OnToolHitTest(CPoint point, TOOLINFO* info) const {
    // HitTest is not const because it may settle the layout, hence the cast. -1 is the framework's
    // answer for no tool at this point.
    auto* self = const_cast<CDSListCtrl*>(this);
    LVHITTESTINFO hit{};
    hit.pt = point;
    self->HitTest(hit);
    if (hit.iItem < 0) return -1;
    return CellTool(hit.iItem, hit.iSubItem, info);
}
