/*
 * Runs a list whose row 0 is a title row: it stays at the top of the body while the others scroll,
 * is left out of sorting, and sorts the list when clicked. Column widths come from a child header
 * window, the cells from m_rows. Paint reads the columns once per frame and has DrawItem draw each
 * visible row into a back buffer. Mouse input goes through HitTest to selection, then
 * notifications, then a check box or an in-place editor. Owners may rebuild the rows or destroy
 * the window while handling a notification, so handlers stop on a false answer and look cells up
 * again.
 */
#include "skin/controls/ds_statistic_list.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/codepage.h"
#include "platform/collections.h"
#include "platform/common_controls.h"
#include "skin/controls/ds_sort_order.h"
#include "skin/controls/ds_statistic_header.h"
#include "skin/controls/ds_window_classes.h"
#include "skin/render/skin_image_draw.h"
#include "skin/resources/skin_colour.h"

IMPLEMENT_DYNAMIC(CDSStatisticList, CDSListBase)

BEGIN_MESSAGE_MAP(CDSStatisticList, CDSListBase)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_LBUTTONDOWN()
ON_WM_PAINT()
ON_WM_SYSCOLORCHANGE()
ON_WM_ERASEBKGND()
ON_WM_KEYDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEWHEEL()
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_MOUSEHOVER, OnMouseHover)
ON_WM_MOUSELEAVE()
ON_MESSAGE(WM_HSCROLL, OnHScroll)
ON_MESSAGE(WM_VSCROLL, OnVScroll)
ON_WM_SIZE()
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFFFFFFu, OnNeedText)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFFFFFFu, OnNeedText)
ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

// Both outputs start as null, so a lookup that writes nothing leaves info null, which
// DrawCellImage tests for.
void ImageOf(const char* key, std::uint32_t** pixels, skin::DSSkinImage** info) {
    *pixels = nullptr;
    *info = nullptr;
    skin::GetSkinImage(key, pixels, info);
}

// The position is a plain number dressed as a pointer, not an address. Callers pass row + 1,
// because row 0 would otherwise give the null position that means the end.
POSITION StatisticToPosition(int n) {
    return reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(static_cast<unsigned>(n)));
}

int StatisticFromPosition(POSITION p) {
    return static_cast<int>(reinterpret_cast<std::uintptr_t>(p));
}

}  // namespace

CDSStatisticList::CDSStatisticList() { LoadColours(); }

CDSStatisticList::~CDSStatisticList() {
    // An editor belongs to a row and column, so editors are closed while the rows still exist.
    CloseEditorsNow();
    FreeRows();
    if (m_pHeader != nullptr) {
        // The header window goes before the C++ object that handles its messages.
        if (m_pHeader->m_hWnd != nullptr) m_pHeader->DestroyWindow();
        delete m_pHeader;
    }
}

// Runs at construction and again on every system colour change, so a colour member changed
// elsewhere falls back to these values then.
void CDSStatisticList::LoadColours() {
    m_clrSelection = 0xFFCBDFEF;
    m_clrEvenRow = 0xFFFFFFFF;
    m_clrOddRow = 0xFFEEF4F8;
    m_clrDisabledText = 0xFFA0A0A0;
    std::uint32_t text = skin::SkinColour(skin::kMenuTextColour);
    m_clrText = m_clrSelectedText = text;
}

// ---- Creation ---------------------------------------------------------------------------------

BOOL CDSStatisticList::RegisterDSStatisticClass() {
    return skin::EnsureDSWindowClass(skin::kClassDSStatistic) ? TRUE : FALSE;
}

LRESULT CDSStatisticList::AdoptProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return skin::AdoptWindow<CDSStatisticList>(hwnd, message, wParam, lParam);
}

BOOL CDSStatisticList::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CWnd::PreCreateWindow(cs)) return FALSE;
    return UseSkinClass(cs, skin::kClassDSStatistic);
}

int CDSStatisticList::InitControl() {
    m_bInitialised = 1;
    return 1;
}

int CDSStatisticList::OnCreate(LPCREATESTRUCT cs) {
    // Returning -1 from here makes the creation of the window fail.
    if (CWnd::OnCreate(cs) == -1) return -1;
    if (!m_bInitialised && !InitControl()) return -1;
    ModifyStyle(0, WS_CLIPCHILDREN);
    CreateBars();
    CRect client;
    GetClientRect(&client);
    // The list owns this object until its destructor. The object can exist without a window, which
    // is why the methods that use it test m_hWnd or a column count above 0 as well as the pointer.
    m_pHeader = new CDSStatisticHeader;
    m_pHeader->Create(WS_CHILD | WS_VISIBLE | HDS_BUTTONS,
                      CRect(client.left, client.top, client.right, client.top + kHeaderHeight),
                      this, kHeaderId);
    return 0;
}

void CDSStatisticList::OnDestroy() {
    // Done while the window still exists, so LVN_DELETEALLITEMS can still reach the owner.
    DeleteAllItems();
    CDSControl::OnDestroy();
}

// ---- Columns ----------------------------------------------------------------------------------

CHeaderCtrl* CDSStatisticList::ColumnHeader() const {
    // Gives the header only while its window exists; a caller gets null both before creation and
    // after destruction.
    return m_pHeader != nullptr && m_pHeader->m_hWnd != nullptr ? m_pHeader : nullptr;
}

int CDSStatisticList::ColumnCountNow() const {
    // Uses the count the header caches instead of sending it a message, as this is asked for in
    // nearly every row and column operation.
    return m_pHeader != nullptr && m_pHeader->m_hWnd != nullptr ? m_pHeader->KeptItemCount() : 0;
}

int CDSStatisticList::GetColumnCount() const { return ColumnCountNow(); }

int CDSStatisticList::GetColumnWidth(int column) const {
    if (column < 0 || column >= GetColumnCount()) return 0;
    return ReadColumnWidth(column);
}

int CDSStatisticList::GetTotalColumnWidth() const { return TotalColumnWidth(); }

int CDSStatisticList::InsertColumnItem(int column, const LVCOLUMNA& record) {
    if (column < 0 || m_pHeader == nullptr || m_pHeader->m_hWnd == nullptr) return -1;
    InsertCellColumn(column);
    HDITEMA item = HeaderItemOf(record);
    item.mask |= HDI_FORMAT;
    // The sort flag makes the header's Paint keep 13 pixels free at the right of the caption
    // instead of 5. The arrow itself is drawn in the title row by DrawItem, from the cell's
    // m_nSortIndicator.
    item.fmt = ((record.mask & LVCF_FMT) ? record.fmt : 0) | HDF_SORTUP;
    const int index = m_pHeader->InsertItem(column, &item);
    RecalcLayout();
    return index;
}

int CDSStatisticList::InsertColumn(const char* text, int column, int format, int width) {
    return InsertColumnItem(column, ColumnRecord(text, format, width, -1));
}

BOOL CDSStatisticList::SetColumn(int column, const LVCOLUMNA& record) {
    return WriteColumnRecord(column, record);
}

BOOL CDSStatisticList::GetColumn(int column, LVCOLUMNA& record) const {
    return ReadColumnRecord(column, record);
}

int CDSStatisticList::DeleteColumn(int column) {
    if (column < 0 || m_pHeader == nullptr || m_pHeader->m_hWnd == nullptr) return 0;
    EraseCellColumn(column);
    const int answer = m_pHeader->DeleteItem(column);
    RecalcLayout();
    return answer;
}

int CDSStatisticList::GetHeaderImage(int column) const {
    // The column count is 0 without a header window, so this range test also guards the use of
    // m_pHeader below.
    if (column < 0 || column >= GetColumnCount()) return -1;
    HDITEMA item{};
    item.mask = HDI_IMAGE;
    return m_pHeader->GetItem(column, &item) ? item.iImage : -1;
}

void CDSStatisticList::SetHeaderImage(int column, int image) {
    if (column < 0 || column >= GetColumnCount()) return;
    HDITEMA item{};
    item.mask = HDI_IMAGE;
    item.iImage = image;
    m_pHeader->SetItem(column, &item);
}

// ---- Rows -------------------------------------------------------------------------------------

int CDSStatisticList::InsertRow(const LVITEMA& record) {
    // Shared by both InsertItem overloads; it stores the row but neither notifies nor touches the
    // layout. It needs at least one column, because the record is written into the row's first
    // cell.
    const int columns = GetColumnCount();
    if (record.iItem < 0 || columns <= 0) return -1;
    std::uint32_t text, back;
    DefaultCellColours(text, back);
    DSListRow row = MakeListRow(columns, text, back, &m_arena);
    DSListCell& first = row[0];
    if (record.mask & LVIF_TEXT) first.SetText(record.pszText);
    if (record.mask & LVIF_PARAM) first.lParam = record.lParam;
    // 0xFFFFFFFF as background stands for no colour of its own: DrawItem then uses the stripe
    // colour of the row. Opaque white therefore cannot be set as a cell's own background.
    first.SetColours(m_clrText, 0xFFFFFFFF);
    first.SetImageIndex(record.iImage);
    if (record.lParam != 0) first.Data().m_pItemData = record.lParam;
    // An index past the end appends: with 10 rows, 50 becomes 10.
    const int at = std::min(record.iItem, GetItemCount());
    m_rows.insert(m_rows.begin() + at, std::move(row));
    // The selection record and the anchor hold row numbers, so both shift to go on naming the same
    // rows.
    m_selection.Inserted(at);
    if (m_nAnchor >= at) ++m_nAnchor;
    return at;
}

int CDSStatisticList::InsertItem(const LVITEMA& item) {
    const int at = InsertRow(item);
    if (at < 0) return -1;
    HWND self = m_hWnd;
    if (!SendNotify(LVN_INSERTITEM, item.iItem, 0, CPoint(0, 0))) return at;
    // The layout is brought up to date once the fill is over or something reads it.
    if (Alive(self)) MarkLayoutStale();
    return at;
}

// Works like the other overload, but takes the text and the background of the first cell directly;
// a null text counts as empty.
int CDSStatisticList::InsertItem(const char* text, int row, std::uint32_t backColour) {
    LVITEMA record{};
    record.mask = LVIF_TEXT;
    record.iItem = row;
    record.pszText = const_cast<char*>(text ? text : "");
    const int at = InsertRow(record);
    if (at < 0) return -1;
    // Coloured before the owner hears of the row: it may rebuild the list in its handler.
    DSListCell& first = m_rows[static_cast<std::size_t>(at)][0];
    first.SetColours(m_clrText, backColour);
    // InsertRow passed on the zeroed record's image index, 0, so the first cell is set to -1 here.
    first.SetImageIndex(-1);
    HWND self = m_hWnd;
    if (SendNotify(LVN_INSERTITEM, row, 0, CPoint(0, 0)) && Alive(self)) MarkLayoutStale();
    return at;
}

BOOL CDSStatisticList::DeleteItem(int row) {
    // From here the row is removed, the selection record and anchor are renumbered, and only then
    // is the owner told, so a handler that queries the list finds it consistent. With the anchor
    // at 5, deleting row 3 moves it to 4, and deleting row 5 clears it to -1.
    if (row < 0 || row >= GetItemCount()) return FALSE;
    m_rows.erase(m_rows.begin() + row);
    m_selection.Erased(row);
    if (m_nAnchor == row)
        m_nAnchor = -1;
    else if (m_nAnchor > row)
        --m_nAnchor;
    // The handle is copied because the owner may destroy the window in its handler; the layout is
    // then left alone.
    HWND self = m_hWnd;
    if (SendNotify(LVN_DELETEITEM, row, 0, CPoint(0, 0)) && Alive(self)) RecalcLayout();
    return TRUE;
}

BOOL CDSStatisticList::DeleteAllItems() {
    // The rows are already gone when the owner hears of it. The answer is TRUE for an empty list
    // and for one without a window, too.
    FreeRows();
    HWND self = m_hWnd;
    if (SendNotify(LVN_DELETEALLITEMS, 0, 0, CPoint(0, 0)) && Alive(self)) RecalcLayout();
    return TRUE;
}

bool CDSStatisticList::BadCell(int row, int column) const { return CellAt(row, column) == nullptr; }

DSListCell* CDSStatisticList::GetCell(int row, int column) { return CellAt(row, column); }

// The pointer leads into the row storage. Do not keep it across an insertion, a deletion, a sort
// or a notification; look the cell up again instead.
DSListItemData* CDSStatisticList::GetCellData(int row, int column) {
    DSListCell* cell = CellAt(row, column);
    return cell ? &cell->Data() : nullptr;
}

// ---- Cells ------------------------------------------------------------------------------------

BOOL CDSStatisticList::SetItem(const LVITEMA& record) {
    // Text and lParam are written only when the mask asks for them, while the image index and both
    // colours are written on every call. A colour given to the cell before is therefore replaced
    // by the default.
    DSListCell* cell = GetCell(record.iItem, record.iSubItem);
    if (cell == nullptr) return FALSE;
    if (record.mask & LVIF_TEXT) cell->SetText(record.pszText);
    if (record.mask & LVIF_PARAM) cell->lParam = record.lParam;
    cell->SetImageIndex(record.iImage);
    cell->SetColours(m_clrText, 0xFFFFFFFF);
    return TRUE;
}

// Goes through SetItem for column 0, so it also resets the colours and writes image index 0.
// SetCellText changes nothing but the text.
BOOL CDSStatisticList::SetItemText(int row, const char* text) {
    LVITEMA record{};
    record.mask = LVIF_TEXT;
    record.iItem = row;
    record.pszText = const_cast<char*>(text ? text : "");
    return SetItem(record);
}

BOOL CDSStatisticList::SetCellText(int row, int column, const char* text) {
    DSListCell* cell = GetCell(row, column);
    if (cell == nullptr) return FALSE;
    cell->SetText(text);
    return TRUE;
}

std::string CDSStatisticList::GetItemText(int row, int column) const {
    const DSListCell* cell = CellAt(row, column);
    return cell ? std::string(cell->Text()) : std::string();
}

// The key alone shows nothing: DrawItem draws the image only after ShowRowImage has set the flag,
// and only in a cell that has neither a bar nor a check box.
BOOL CDSStatisticList::SetRowImageKey(int row, const char* key) {
    DSListItemData* data = GetCellData(row, 0);
    if (data == nullptr) return FALSE;
    data->m_strImageKey = key ? key : "";
    return TRUE;
}

BOOL CDSStatisticList::ShowRowImage(int row) {
    DSListItemData* data = GetCellData(row, 0);
    if (data == nullptr) return FALSE;
    data->m_bImageShown = 1;
    return TRUE;
}

// Turns the cell into a bar at 0 percent without a caption, so SetCellPercent has to come after
// this call. DrawItem then draws the bar in place of check box, image and text.
BOOL CDSStatisticList::SetCellBar(int row, int column, std::uint32_t barColour) {
    DSListItemData* data = GetCellData(row, column);
    if (data == nullptr) return FALSE;
    data->m_bBar = 1;
    data->m_fBarPercent = 0.0f;
    data->m_clrBar = barColour;
    data->m_bBarText = 0;
    data->m_strBarText.clear();
    return TRUE;
}

// Stores the value as given and does not redraw. DrawCellBar leaves out the bar and the number
// when it is negative or not a number.
BOOL CDSStatisticList::SetCellPercent(int row, int column, float percent) {
    DSListItemData* data = GetCellData(row, column);
    if (data == nullptr) return FALSE;
    data->m_fBarPercent = percent;
    return TRUE;
}

// The value goes to the cell separately from its text; SortByColumn reads this one.
void CDSStatisticList::SetCellSortValue(int row, int column, const vorn::VariableData& value) {
    if (DSListCell* cell = CellAt(row, column)) cell->AddSortValue(value, &m_arena);
}

// A valid cell causes the whole list to be painted; a bad index does nothing.
void CDSStatisticList::RedrawCell(int row, int column) {
    if (GetCell(row, column) != nullptr) Redraw();
}

// ---- State and selection ----------------------------------------------------------------------

BOOL CDSStatisticList::SetItemState(int row, UINT state, UINT mask) {
    DSListCell* cell = GetCell(row, 0);
    if (cell == nullptr) return FALSE;
    // The result replaces the old state as a whole: passing LVIS_SELECTED as state and mask also
    // drops LVIS_FOCUSED from a row that had it.
    cell->state = state & mask;
    if (cell->state & LVIS_SELECTED) NoteSelected(row);
    return TRUE;
}

UINT CDSStatisticList::GetItemState(int row, UINT mask) const { return RowState(row) & mask; }

void CDSStatisticList::SelectRow(int row) {
    // Tested before the clearing, so a bad row leaves the present selection as it is. OnKeyDown
    // relies on this when it passes -1.
    if (BadCell(row, 0)) return;
    ClearSelection();
    m_rows[static_cast<std::size_t>(row)][0].state = LVIS_SELECTED | LVIS_FOCUSED;
    NoteSelected(row);
    Redraw();
}

POSITION CDSStatisticList::GetFirstSelectedItemPosition() const {
    // The position is the row number plus 1. With rows 2 and 5 selected this gives 3, and null
    // when nothing is selected.
    for (int i = 0; i < GetItemCount(); ++i)
        if (GetItemState(i, LVIS_SELECTED)) return StatisticToPosition(i + 1);
    return nullptr;
}

// Returns the row the position stands for and moves the position to the next selected row. With
// rows 2 and 5 selected, position 3 returns 2 and becomes 6; the next call returns 5 and leaves
// null, which ends the caller's loop.
int CDSStatisticList::GetNextSelectedItem(POSITION& position) const {
    const int current = StatisticFromPosition(position) - 1;
    position = nullptr;
    for (int i = current + 1; i < GetItemCount(); ++i)
        if (GetItemState(i, LVIS_SELECTED)) {
            position = StatisticToPosition(i + 1);
            break;
        }
    return current;
}

// The first cell decides for the whole row; a row that does not exist counts as disabled.
BOOL CDSStatisticList::IsRowEnabled(int row) const {
    const DSListCell* cell = CellAt(row, 0);
    return cell != nullptr && cell->Enabled();
}

LPARAM CDSStatisticList::GetRowData(int row) const {
    const DSListCell* cell = CellAt(row, 0);
    return cell ? cell->lParam : 0;
}

int CDSStatisticList::CountCheckedInColumn(int column) const { return CountChecked(column); }

// ---- Notifications ----------------------------------------------------------------------------

bool CDSStatisticList::SendNotify(UINT code, int row, int column, CPoint point) {
    // Without a window the answer is false, which callers take as the order to stop.
    if (m_hWnd == nullptr) return false;
    // The owner window when one is set, else the parent.
    HWND target = ::GetWindow(m_hWnd, GW_OWNER);
    if (target == nullptr) target = ::GetParent(m_hWnd);
    return SendListNotify(target, code, row, column, point);
}

// Tries the parent before the owner, the reverse of SendNotify. No target at all counts as
// success; otherwise the answer tells whether this window outlived the message.
bool CDSStatisticList::SendToParent(UINT message, int row, int column) {
    HWND target = ::GetParent(m_hWnd);
    if (target == nullptr) target = ::GetWindow(m_hWnd, GW_OWNER);
    if (target == nullptr) return true;
    // Copied beforehand, because the receiver may destroy this window during the call.
    HWND self = m_hWnd;
    ::SendMessage(target, message, static_cast<WPARAM>(row), static_cast<LPARAM>(column));
    return Alive(self);
}

BOOL CDSStatisticList::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr != nullptr && m_pHeader != nullptr && hdr->hwndFrom == m_pHeader->m_hWnd) {
        if (hdr->code == HDN_ITEMCLICKA) {
            auto* header = reinterpret_cast<NMHEADERA*>(hdr);
            HWND self = m_hWnd;
            // The column index travels in the row argument of the notification.
            if (!SendNotify(LVN_COLUMNCLICK, header->iItem, 0, CPoint(0, 0)) || !Alive(self))
                return TRUE;
        } else if (hdr->code == HDN_ITEMCHANGEDA) {
            // A changed header item can mean a new column width, which alters the total width and
            // with it the need for a horizontal bar.
            RecalcLayout();
            Redraw();
        }
    }
    return CDSControl::OnNotify(wParam, lParam, result);
}

// ---- Geometry ---------------------------------------------------------------------------------

RECT CDSStatisticList::GetBodyRect() const {
    // The bar flags read below are valid only once a layout marked stale by insertions has been
    // brought up to date.
    SettleLayout();
    CRect client;
    if (m_hWnd != nullptr) GetClientRect(&client);
    RECT body = client;
    body.top += kHeaderHeight;
    if (m_bHorzBarShown) body.bottom -= kBarThickness;
    if (m_bVertBarShown) body.right -= kBarThickness;
    // A client area smaller than the header and bars would give a reversed rectangle; it is folded
    // to an empty one.
    if (body.bottom < body.top) body.bottom = body.top;
    if (body.right < body.left) body.right = body.left;
    return body;
}

RECT CDSStatisticList::GetRowRect(int row) const {
    const RECT body = GetBodyRect();
    // While a frame is painted the widths come from the copy made for it, otherwise from the
    // header.
    const int width = m_paintColumns.empty() ? GetTotalColumnWidth() : [&] {
        int total = 0;
        for (const Column& c : m_paintColumns) total += c.width;
        return total;
    }();
    RECT r;
    r.left = body.left + m_nHorzOffset;
    r.right = r.left + width;
    // Row 0 ignores the vertical offset and stays in place. With the body at 24, rows 20 high and
    // an offset of -40, row 3 starts at 24 + 60 - 40 = 44. The horizontal offset moves every row,
    // the title included.
    r.top = row == 0 ? body.top : body.top + row * m_nRowHeight + m_nVertOffset;
    r.bottom = r.top + m_nRowHeight;
    return r;
}

RECT CDSStatisticList::GetCellRect(int row, int column) const {
    const RECT body = GetBodyRect();
    // The reference below binds either to this local copy or to the frame's columns, so painting
    // does not read the header again for each cell.
    const std::vector<Column> read = m_paintColumns.empty() ? ReadColumns() : std::vector<Column>();
    const std::vector<Column>& columns = m_paintColumns.empty() ? read : m_paintColumns;
    RECT r{0, 0, 0, 0};
    // A bad column gives an empty rectangle. The row is not checked, so the editor methods test
    // the cell themselves.
    if (column < 0 || column >= static_cast<int>(columns.size())) return r;
    int left = body.left + m_nHorzOffset;
    for (int i = 0; i < column; ++i) left += columns[static_cast<std::size_t>(i)].width;
    r.left = left;
    r.right = left + columns[static_cast<std::size_t>(column)].width;
    r.top = row == 0 ? body.top : body.top + row * m_nRowHeight + m_nVertOffset;
    r.bottom = r.top + m_nRowHeight;
    return r;
}

int CDSStatisticList::HitTest(LVHITTESTINFO* info) const {
    if (info == nullptr) return -1;
    // A miss leaves both indices at -1 and returns -1. The flags say LVHT_ONITEM either way, so
    // callers have to test the indices.
    info->iItem = -1;
    info->iSubItem = -1;
    info->flags = LVHT_ONITEM;
    const int rows = GetItemCount();
    if (rows == 0 || m_nRowHeight <= 0) return -1;
    const std::vector<Column> columns = ReadColumns();
    const RECT body = GetBodyRect();
    int total = 0;
    for (const Column& c : columns) total += c.width;
    const int left = body.left + m_nHorzOffset;
    const POINT p = info->pt;
    // The right edge is exclusive; a point beyond the last column hits no row at all.
    if (p.x < left || p.x >= left + total) return -1;
    // Row 0 is tried first and always lies at the body top; the data rows do not overlap each
    // other, so the one under the point follows from its y.
    int row = -1;
    if (p.y >= body.top && p.y < body.top + m_nRowHeight) {
        row = 0;
    } else {
        // The reverse of GetRowRect: with the body at 24, rows 20 high and an offset of -40, a
        // point at y = 50 gives 66, and 66 / 20 is row 3, which spans 44..64.
        const int y = p.y - body.top - m_nVertOffset;
        // Integer division rounds towards zero, so -5 / 20 would pass for slot 0 without this
        // test.
        if (y >= 0) {
            const int r = y / m_nRowHeight;
            // Slot 0 is where the title would lie if it scrolled, and no data row is there.
            if (r >= 1 && r < rows) row = r;
        }
    }
    if (row < 0) return -1;
    info->iItem = row;
    int x = left;
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const int w = columns[static_cast<std::size_t>(i)].width;
        // Half-open ranges give a point on a border to the right-hand column, and a column of
        // width 0 is never hit.
        if (p.x >= x && p.x < x + w) {
            info->iSubItem = i;
            break;
        }
        x += w;
    }
    return row;
}

// ---- Layout -----------------------------------------------------------------------------------

void CDSStatisticList::RecalcLayout() {
    LayoutStarts();
    if (m_hWnd == nullptr) return;
    CRect c;
    GetClientRect(&c);
    const int total = GetTotalColumnWidth();
    // Both needs are measured against the full client area, before a bar takes any room from it.
    LayoutBars(total > c.Width(), ContentHeight() > c.Height(), total);
}

void CDSStatisticList::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    RecalcLayout();
    Redraw();
}

// ---- Painting ---------------------------------------------------------------------------------

void CDSStatisticList::Redraw() {
    // Paints at once through a client DC instead of waiting for WM_PAINT. Nothing happens while
    // redrawing is switched off or the window is hidden.
    if (m_hWnd == nullptr || !m_bRedraw || !IsWindowVisible()) return;
    CClientDC dc(this);
    Paint(&dc);
}

void CDSStatisticList::OnPaint() {
    CPaintDC dc(this);
    Paint(&dc);
}

// Paint fills every part of the client area itself, so the background needs no erasing.
BOOL CDSStatisticList::OnEraseBkgnd(CDC*) { return TRUE; }

void CDSStatisticList::OnSysColorChange() { LoadColours(); }

void CDSStatisticList::Paint(CDC* dc) {
    // Has to come before the drawing, since the bars and with them the body rectangle depend on
    // the layout.
    SettleLayout();
    CRect client;
    GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    if (dc == nullptr) return;
    m_backBuffer.Paint(dc->GetSafeHdc(), w, h, [&](CDSBufferDC& buffer, int, int) {
        // DrawItem and its helpers draw through this pointer. It is set only while this callback
        // runs, and DrawItem returns at once when it is null.
        m_pBuffer = &buffer;
        HFONT oldFont = buffer.SelectFont(skin::GetSkinFontHandle("FONT_LIST"));
        // One copy of the columns serves the entire frame, so GetRowRect and DrawItem work with
        // the same widths. It is cleared at the end, after which geometry calls read the header
        // again.
        m_paintColumns = ReadColumns();
        const RECT body = GetBodyRect();
        const int rows = GetItemCount();
        // The stripes below run from the body's top or above (the list is never scrolled before
        // its first row) to its bottom: the plain fill then goes round the body.
        const bool striped = m_nRowHeight > 0 && body.bottom > body.top && m_nVertOffset <= 0;
        FillAroundRows(buffer, RECT{0, 0, w, h}, striped ? body : RECT{0, 0, 0, 0}, m_clrEvenRow);
        if (m_nRowHeight > 0 && body.bottom > body.top) {
            // The first stripe and row may begin above the body; the clip keeps them off the
            // header and the scroll bars.
            buffer.SetClipRect(&body);
            // Stripes in row steps from the title's slot on, so the body below the last row goes on
            // with the row pattern.
            const int first = std::max(0, -m_nVertOffset / m_nRowHeight);
            // With an offset of -50 and rows 20 high the loop starts at stripe 2, whose top is 10
            // pixels above the body. It has no row limit and ends at the body's bottom, which
            // needs the positive row height tested above.
            for (int i = first;; ++i) {
                const int top = body.top + m_nVertOffset + i * m_nRowHeight;
                if (top >= body.bottom) break;
                const std::uint32_t colour =
                    i == 0 ? kTitleRowColour : (i % 2 == 0 ? m_clrEvenRow : m_clrOddRow);
                buffer.FillRect(RECT{body.left, top, body.right, top + m_nRowHeight}, colour);
            }
            DRAWITEMSTRUCT draw{};
            draw.CtlType = ODT_LISTVIEW;
            draw.CtlID = static_cast<UINT>(GetDlgCtrlID());
            draw.itemAction = ODA_DRAWENTIRE;
            draw.hwndItem = m_hWnd;
            // The target DC is only reported here; the drawing itself goes to the back buffer
            // through m_pBuffer.
            draw.hDC = dc->GetSafeHdc();
            auto drawRow = [&](int row) {
                draw.itemID = static_cast<UINT>(row);
                draw.itemState = GetItemState(row, 0xFFFFFFFFu);
                draw.rcItem = GetRowRect(row);
                DrawItem(&draw);
            };
            if (rows > 0) drawRow(0);
            // The - 1 leaves out a row that would start exactly on the bottom edge: a body 100
            // high without offset gives 99 / 20 = 4, and row 5 would start at 100.
            const int last =
                std::min(rows - 1, (body.bottom - body.top - m_nVertOffset - 1) / m_nRowHeight);
            // Starts at 1 at the earliest, as the title has just been drawn.
            for (int row = std::max(1, first); row <= last; ++row) drawRow(row);
            // The corner square below lies outside the body and would be clipped away.
            buffer.SetClipRect(nullptr);
            if (m_bHorzBarShown || m_bVertBarShown)
                buffer.FillRect(RECT{w - kBarThickness, h - kBarThickness, w, h}, 0xFFFFFFFF);
            // The title stays in the top slot over whatever row scrolled under it.
            if (m_nVertOffset != 0 && rows > 0) {
                buffer.SetClipRect(&body);
                drawRow(0);
                buffer.SetClipRect(nullptr);
            }
        }
        // Left filled, this copy would make later calls to GetCellRect and GetRowRect use the
        // widths of an old frame.
        m_paintColumns.clear();
        buffer.SelectFont(oldFont);
        m_pBuffer = nullptr;
    });
}

// With the focus elsewhere, the selection shows only under LVS_SHOWSELALWAYS and keeps the normal
// text colour. Without that style both references stay untouched, so the caller's cell colours
// remain.
void CDSStatisticList::GetSelectionColours(std::uint32_t& back, std::uint32_t& text) const {
    if (::GetFocus() == m_hWnd) {
        back = m_clrSelection;
        text = m_clrSelectedText;
    } else if (GetStyle() & LVS_SHOWSELALWAYS) {
        back = m_clrSelection;
        text = m_clrText;
    }
}

void CDSStatisticList::DrawItem(LPDRAWITEMSTRUCT draw) {
    // Without a buffer there is nothing to draw into: this works only while Paint is running.
    if (draw == nullptr || m_pBuffer == nullptr) return;
    const int row = static_cast<int>(draw->itemID);
    const DSListRow* cells = GetRow(row);
    if (cells == nullptr) return;
    const RECT item = draw->rcItem;
    const RECT body = GetBodyRect();
    const std::uint32_t rowColour =
        row == 0 ? kTitleRowColour : (row % 2 == 0 ? m_clrEvenRow : m_clrOddRow);
    // The title row is never drawn as selected, although its state may carry the flag.
    const bool selected = row != 0 && (draw->itemState & LVIS_SELECTED) != 0;
    // A selected row is filled to the right edge of the body, past the last column; any other row
    // is filled only as wide as its columns.
    if (selected)
        m_pBuffer->FillRect(RECT{item.left, item.top, body.right, item.bottom}, m_clrSelection);
    else
        m_pBuffer->FillRect(item, rowColour);
    const std::vector<Column> read = m_paintColumns.empty() ? ReadColumns() : std::vector<Column>();
    const std::vector<Column>& columns = m_paintColumns.empty() ? read : m_paintColumns;
    const int count = static_cast<int>(columns.size());
    int x = item.left;
    for (int column = 0; column < count; ++column) {
        const Column& c = columns[static_cast<std::size_t>(column)];
        // One pixel is left free on each side, where the row fill shows and the separator is
        // drawn. A column from 100 to 180 paints 101..179, with its separator at 179.
        RECT r{x + 1, item.top, x + c.width - 1, item.bottom};
        // Advanced before the test for hidden cells, so that skipping one does not misplace the
        // next.
        x += c.width;
        if (r.right < body.left || r.left > body.right) continue;
        // A row may have fewer cells than the header has columns; the missing ones get a
        // background only.
        const DSListCell* cell = column < static_cast<int>(cells->size())
                                     ? &(*cells)[static_cast<std::size_t>(column)]
                                     : nullptr;
        // Later choices win: the default comes first, then the cell's own colours, then the grey
        // text of a disabled cell, and last the selection.
        std::uint32_t text = m_clrText, back = rowColour;
        if (cell != nullptr) {
            if (cell->TextColour() != 0xFFFFFFFFu) text = cell->TextColour();
            if (cell->BackColour() != 0xFFFFFFFFu) back = cell->BackColour();
            if (!cell->Enabled()) text = m_clrDisabledText;
        }
        if (selected) GetSelectionColours(back, text);
        m_pBuffer->FillRect(r, back);
        if (cell == nullptr) continue;
        const DSListItemData& data = cell->Attributes();
        // A bar takes the whole cell. Otherwise a check box has precedence over an image, and the
        // text follows in the content rectangle.
        if (data.m_bBar) {
            DrawCellBar(*cell, r);
        } else {
            RECT content = r;
            if (data.m_nCheck != -1)
                DrawCheckBox(*m_pBuffer, *cell, content, false);
            else if (data.m_bImageShown)
                DrawCellImage(*cell, content);
            DrawCellText(*cell, content, row, column, c.format, text);
        }
        // The last column has no separator at its right.
        if (column != count - 1) {
            m_pBuffer->m_clrPen = kSeparatorColour;
            m_pBuffer->m_nPenWidth = 1;
            m_pBuffer->MoveTo(POINT{r.right, r.top});
            m_pBuffer->LineTo(r.right, r.bottom);
        }
        // The arrow is 8 pixels wide and ends 2 pixels before the cell's right edge. Indicator 1
        // shows SORT_UP, any other value except 0 shows SORT_DOWN.
        if (row == 0 && data.m_nSortIndicator != 0) {
            const char* key = data.m_nSortIndicator == 1 ? "SORT_UP" : "SORT_DOWN";
            std::uint32_t* pixels;
            skin::DSSkinImage* info;
            ImageOf(key, &pixels, &info);
            skin::DrawSkinImage(m_pBuffer, pixels, info, r.right - 10, r.top + 6, r.right - 2,
                                r.bottom - 6);
        }
    }
}

void CDSStatisticList::DrawCellText(const DSListCell& cell, RECT r, int row, int column, int format,
                                    std::uint32_t colour) {
    const char* text = cell.Text();
    if (*text == '\0') return;
    UINT flags = DT_VCENTER | DT_SINGLELINE | (m_bEndEllipsis ? DT_END_ELLIPSIS : 0);
    switch (format & HDF_JUSTIFYMASK) {
        case HDF_RIGHT:
            flags |= DT_RIGHT;
            break;
        case HDF_CENTER:
            // Centred captions over right-aligned figures; the first column's names centred too.
            flags |= (row == 0 || column == 0) ? DT_CENTER : DT_RIGHT;
            break;
        default:
            flags |= DT_LEFT;
            break;
    }
    // The margin is taken from both sides, and a cell too narrow for it shows no text.
    r.left += m_nTextMargin;
    r.right -= m_nTextMargin;
    if (r.right <= r.left) return;
    m_pBuffer->m_clrText = colour;
    m_pBuffer->m_nBkMode = 1;
    m_pBuffer->DrawText(text, -1, &r, flags, FALSE);
}

// Moves the left edge of the rectangle past the image, so the text drawn afterwards starts beside
// it.
void CDSStatisticList::DrawCellImage(const DSListCell& cell, RECT& r) {
    const std::string& key = cell.Attributes().m_strImageKey;
    if (key.empty()) {
        // A cell flagged for an image but without a key still indents its text a little.
        r.left += 4;
        return;
    }
    std::uint32_t* pixels;
    skin::DSSkinImage* info;
    ImageOf(key.c_str(), &pixels, &info);
    if (info == nullptr) return;
    const bool hasText = cell.HasText();
    // Beside text the image starts 10 pixels in; alone it is centred and then shifted right by 10.
    const int x = hasText ? r.left + 10 : r.left + (r.right - r.left - info->width) / 2 + 10;
    const int y = r.top + (r.bottom - r.top - info->height) / 2;
    skin::DrawSkinImage(m_pBuffer, pixels, info, x, y, x + info->width, y + info->height);
    // Of the 14 extra pixels, 10 lie before the image and 4 after it. With the left edge at 101
    // and an image 16 wide, the image covers 111..127 and the text area starts at 131.
    r.left += info->width + 14;
}

void CDSStatisticList::DrawCellBar(const DSListCell& cell, RECT r) {
    const DSListItemData& data = cell.Attributes();
    const float percent = data.m_fBarPercent;
    if (!(percent >= 0.0f)) return;  // negative or not a number: no bar, no value
    r.left += 1;
    const int width = r.right - r.left - 2;
    // Only the whole part of the percentage counts for the length: 50.9 on a width of 97 gives 97
    // * 50 / 100 = 48 pixels. The product is formed in 64 bits so that a large percentage does not
    // overflow an int.
    const long long filled =
        static_cast<long long>(width) * static_cast<long long>(std::trunc(percent)) / 100;
    m_pBuffer->FillRect(
        RECT{r.left + 1, r.top + 1, r.left + static_cast<int>(filled), r.bottom - 1},
        data.m_clrBar);
    char value[64];
    UINT flags = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
    const char* shown = value;
    if (data.m_bBarText) {
        // A caption, or the value, centred over the bar.
        flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
        if (!data.m_strBarText.empty())
            shown = data.m_strBarText.c_str();
        else
            std::snprintf(value, sizeof value, "%.2f%%", static_cast<double>(percent));
    } else {
        // Without the caption flag the number stands at the right and has no percent sign, so 50.9
        // reads 50.90.
        std::snprintf(value, sizeof value, "%.2f", static_cast<double>(percent));
    }
    if (*shown == '\0') return;
    RECT t{r.left + m_nTextMargin, r.top, r.right - m_nTextMargin, r.bottom};
    const std::uint32_t colour = cell.TextColour() != 0xFFFFFFFFu ? cell.TextColour() : m_clrText;
    m_pBuffer->m_clrText = colour;
    m_pBuffer->m_nBkMode = 1;
    m_pBuffer->DrawText(shown, -1, &t, flags, FALSE);
}

// ---- Sorting ----------------------------------------------------------------------------------

void CDSStatisticList::SortByColumn(int column, bool descending) {
    const int n = GetItemCount();
    // With fewer than three rows there is at most one row below the title, so nothing can change
    // places.
    if (column < 0 || column >= GetColumnCount() || n < 3) return;
    // Row 0 stays: the passes run over rows 1 .. n-1 only.
    std::vector<vorn::VariableData> keys;
    keys.reserve(static_cast<std::size_t>(n - 1));
    for (int i = 1; i < n; ++i) {
        const DSListCell* cell = CellAt(i, column);
        // A missing cell takes part as an empty value, so every row keeps its key and the indices
        // stay aligned.
        keys.push_back(cell != nullptr ? cell->SortValue() : vorn::VariableData());
    }
    // Key 0 belongs to row 1, and the second argument carries that shift.
    ApplyRowOrder(DSColumnSortOrder(keys, descending), 1);
    Redraw();
    if (m_pHeader != nullptr && m_pHeader->m_hWnd != nullptr)
        m_pHeader->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---- Mouse ------------------------------------------------------------------------------------

void CDSStatisticList::UpdateHeaderImage(int column) {
    const int image = GetHeaderImage(column);
    // Columns whose header image is 0 or -1 are left alone; the others show 2 when the checked
    // count equals the number of rows, and 1 otherwise.
    if (image == 0 || image == -1) return;
    SetHeaderImage(column, CountCheckedInColumn(column) == GetItemCount() ? 2 : 1);
}

void CDSStatisticList::OnLButtonDown(UINT, CPoint point) {
    HWND self = m_hWnd;
    // A false answer ends the click here, before any row is looked at or the owner is told.
    if (!TakeFocusForClick()) return;
    LVHITTESTINFO hit{};
    hit.pt = point;
    HitTest(&hit);
    const int row = hit.iItem, column = hit.iSubItem;
    // A click beside the rows leaves the selection as it is.
    if (row < 0) {
        Redraw();
        Default();
        return;
    }
    if (row == 0 && column >= 0) {
        // The title row sorts: down first, then up, and so on.
        if (DSListItemData* title = GetCellData(0, column)) {
            // Every value except -1 leads to descending, so repeated clicks run 0, -1, 1, -1.
            const bool descending = title->m_nSortIndicator != -1;
            title->m_nSortIndicator = descending ? -1 : 1;
            // Only one column shows an arrow, so the indicators of the others are reset.
            for (int c = 0; c < GetColumnCount(); ++c)
                if (c != column)
                    if (DSListItemData* other = GetCellData(0, c)) other->m_nSortIndicator = 0;
            SortByColumn(column, descending);
        }
    }
    // A click on the title goes on through the steps below as well. The cell is looked up after
    // the sort, not before it.
    const DSListItemData* first = GetCellData(row, 0);
    if (first == nullptr || first->m_bEnabled == 0) return;
    if (column >= 0) {
        SelectOnClick(row, false);
        // The owner hears of the selection first and of the click second; a false answer ends the
        // handling before members are touched again.
        if (!SendNotify(LVN_ITEMCHANGED, row, column, point)) return;
        if (!SendNotify(NM_CLICK, row, column, point)) return;
        // The owner may have rebuilt the rows in its handlers: the cell is looked up again.
        if (DSListItemData* cell = GetCellData(row, column)) {
            // Only 0 and 1 are toggled; -1 marks a cell without a check box.
            if (cell->m_nCheck == 0 || cell->m_nCheck == 1) {
                cell->m_nCheck = cell->m_nCheck == 1 ? 0 : 1;
                cell->m_bChanged = 1;
                m_bModified = 1;
                Redraw();
                // The new check state is stored and painted before the parent hears of it, so a
                // handler reads the current value.
                if (!SendToParent(kMsgCheckToggled, row, column)) return;
                UpdateHeaderImage(column);
            } else if (cell->m_bEditAsCombo || cell->m_bEditAsText) {
                // Read now, because the cell may no longer exist after Default().
                const bool combo = cell->m_bEditAsCombo != 0;
                // Default handling comes before the editor opens, and the return below keeps it
                // from running a second time.
                Default();
                if (!Alive(self)) return;
                Redraw();
                if (combo)
                    BeginComboEdit(row, column);
                else
                    BeginTextEdit(row, column);
                return;
            }
        }
    }
    Redraw();
    Default();
}

void CDSStatisticList::OnLButtonDblClk(UINT, CPoint point) {
    if (!TakeFocusForClick()) return;
    LVHITTESTINFO hit{};
    hit.pt = point;
    HitTest(&hit);
    const int row = hit.iItem, column = hit.iSubItem;
    // The title row ignores double clicks: no selection, no notification, no sorting.
    if (row == 0) return;
    if (row > 0) {
        if (!IsRowEnabled(row)) return;
        if (column >= 0) {
            SelectOnClick(row, false);
            if (!SendNotify(LVN_ITEMCHANGED, row, column, point)) return;
            // A double click reports but changes no check box and opens no editor; that is left to
            // OnLButtonDown and the owner.
            if (!SendNotify(NM_DBLCLK, row, column, point)) return;
        }
    }
    Redraw();
    Default();
}

void CDSStatisticList::OnRButtonDown(UINT, CPoint point) {
    LVHITTESTINFO hit{};
    hit.pt = point;
    HitTest(&hit);
    const int row = hit.iItem, column = hit.iSubItem;
    // The title row has no right-click handling, and neither has a disabled row.
    if (row == 0) return;
    if (row > 0) {
        if (!IsRowEnabled(row)) return;
        if (column >= 0) {
            SelectOnClick(row, false);
            if (!SendNotify(LVN_ITEMCHANGED, row, column, point)) return;
        }
    }
    Redraw();
    // Also sent for a click beside the rows, with row -1; the column is reported as 0 in every
    // case.
    if (!SendNotify(NM_RCLICK, row, 0, point)) return;
    Default();
}

BOOL CDSStatisticList::OnMouseWheel(UINT, short delta, CPoint) {
    ScrollByWheel(delta);
    return TRUE;
}

void CDSStatisticList::OnMouseMove(UINT, CPoint) {
    // Windows ends tracking once it has sent WM_MOUSELEAVE. OnMouseLeave clears the flag, so the
    // next move asks for it again; the flag is set only when the request succeeds.
    if (!m_bTracking) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_HOVER, m_hWnd, 1};
        if (TrackMouseEvent(&track)) m_bTracking = 1;
    }
    Default();
}

LRESULT CDSStatisticList::OnMouseHover(WPARAM, LPARAM) { return 0; }

void CDSStatisticList::OnMouseLeave() { m_bTracking = 0; }

LRESULT CDSStatisticList::OnHScroll(WPARAM wParam, LPARAM lParam) {
    // lParam names the bar that sent the message; messages of other scroll bars only go on to the
    // default handling.
    if (reinterpret_cast<HWND>(lParam) == m_horzBar.m_hWnd) ScrollHorizontally(LOWORD(wParam));
    return DefWindowProc(WM_HSCROLL, wParam, lParam);
}

LRESULT CDSStatisticList::OnVScroll(WPARAM wParam, LPARAM lParam) {
    if (reinterpret_cast<HWND>(lParam) == m_vertBar.m_hWnd) ScrollVertically(LOWORD(wParam));
    return DefWindowProc(WM_VSCROLL, wParam, lParam);
}

// ---- Keys -------------------------------------------------------------------------------------

int CDSStatisticList::FindEnabled(int from, int step) const {
    // Walks from the given row in the given direction, which must not be 0. A start outside the
    // list gives -1 at once, so callers may pass a row one past either end.
    for (int i = from; i >= 0 && i < GetItemCount(); i += step)
        if (IsRowEnabled(i)) return i;
    return -1;
}

void CDSStatisticList::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    // The page keys move by a single row, like the arrows.
    const bool up = key == VK_UP || key == VK_PRIOR;
    const bool down = key == VK_DOWN || key == VK_NEXT;
    const int rows = GetItemCount();
    if ((up || down) && rows > 0) {
        // The first selected row is the starting point, -1 if there is none.
        int b = -1;
        for (int i = 0; i < rows; ++i)
            if (GetItemState(i, LVIS_SELECTED)) {
                b = i;
                break;
            }
        const int step = up ? -1 : 1;
        // Clamped to the list: without a selection both directions lead to row 0, and at the last
        // row the down key stays there.
        const int candidate = std::clamp(b + step, 0, rows - 1);
        if (IsRowEnabled(candidate)) {
            b = candidate;
        } else {
            // On in the key's direction, then back from the candidate the other way.
            int found = FindEnabled(candidate + step, step);
            // With row 2 selected and rows 3 to 5 at the end disabled, the down key finds nothing
            // ahead, turns back and lands on row 2 again. If no row is enabled, b keeps its old
            // value.
            if (found < 0) found = FindEnabled(candidate - step, -step);
            if (found >= 0) b = found;
        }
        HWND self = m_hWnd;
        // LVN_KEYDOWN carries the new row before it is selected; LVN_ITEMCHANGED follows once it
        // is.
        if (!SendNotify(LVN_KEYDOWN, b, 0, CPoint(0, 0)) || !Alive(self)) return;
        SelectRow(b);
        if (!SendNotify(LVN_ITEMCHANGED, b, 0, CPoint(0, 0))) return;
    }
    CWnd::OnKeyDown(key, repeat, flags);
}

// ---- In-place editors ----------------------------------------------------------------------

void CDSStatisticList::BeginTextEdit(int row, int column) {
    const RECT cell = GetCellRect(row, column);
    if (CellAt(row, column) == nullptr) return;
    CRect client;
    GetClientRect(&client);
    const int left = cell.left + 1;
    // Covers the same area as the painted cell, 101..179 for a cell from 100 to 180, but ends at
    // the client edge when the column runs beyond it.
    const int right = std::min<int>(left + (cell.right - cell.left) - 2, client.right);
    OpenTextEditor(row, column, RECT{left, cell.top, right, cell.bottom}, ReadColumnFormat(column));
}

void CDSStatisticList::BeginComboEdit(int row, int column) {
    const RECT cell = GetCellRect(row, column);
    if (CellAt(row, column) == nullptr) return;
    OpenComboEditor(row, column, RECT{cell.left + 1, cell.top, cell.right - 1, cell.bottom});
}

void CDSStatisticList::RepaintCell(int, int) { Redraw(); }

bool CDSStatisticList::ReportTextEdited(int row, int column) {
    // False tells the caller that the window did not survive the message.
    return SendToParent(kMsgEditEnded, row, column);
}

void CDSStatisticList::OnTimer(UINT_PTR id) {
    HWND self = m_hWnd;
    // The combo timer may lead to the window's destruction, after which Default() must not run.
    if (OnComboTimer(id) && !Alive(self)) return;
    Default();
}

// ---- Tool tips --------------------------------------------------------------------------------

INT_PTR CDSStatisticList::OnToolHitTest(CPoint point, TOOLINFO* info) const {
    LVHITTESTINFO hit{};
    hit.pt = point;
    // -1 tells the tool tip code that there is nothing under the point.
    if (HitTest(&hit) < 0 || hit.iSubItem < 0) return -1;
    return CellTool(hit.iItem, hit.iSubItem, info);
}

BOOL CDSStatisticList::OnNeedText(UINT id, NMHDR* hdr, LRESULT* result) {
    return OnToolTipText(id, hdr, result);
}

BOOL CDSStatisticList::OnToolTipText(UINT, NMHDR* hdr, LRESULT* result) {
    if (result != nullptr) *result = 0;
    if (hdr == nullptr || hdr->idFrom == 0) return TRUE;
    POINT cursor{0, 0};
    // The request does not say which cell it is for, so the cell is found again from the screen
    // position of the message being handled.
    if (const MSG* message = GetCurrentMessage()) cursor = message->pt;
    ::ScreenToClient(m_hWnd, &cursor);
    LVHITTESTINFO hit{};
    hit.pt = cursor;
    HitTest(&hit);
    const DSListCell* cell = CellAt(hit.iItem, hit.iSubItem);
    // The answer is TRUE without a text as well, so the request counts as handled and goes no
    // further.
    if (cell == nullptr || cell->Attributes().m_strTipText.empty()) return TRUE;
    FillTipRequest(hdr, cell->Attributes().m_strTipText);
    return TRUE;
}
