/*
 * Keeps the state and behaviour that grid-like lists share: rows of cells, a selection, two scroll
 * bars, a header, and in-place text and drop-down editors. Column widths and formats are read from
 * the header control each time, while cell text, colours and state live in m_rows. Insertions mark
 * the layout stale, and a single posted message or an earlier SettleLayout call then does the
 * layout once. Scroll offsets are 0 or negative and are clamped before the bars and the header are
 * placed from them. Calls that may run foreign handlers are followed by StillAlive checks and
 * fresh cell lookups, since rows, or the list itself, may be gone.
 */
#include "skin/controls/ds_list_base.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <string>

#include "platform/codepage.h"
#include "platform/common_controls.h"
#include "platform/gdi.h"
#include "platform/list_controls.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_lc_edit.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"

IMPLEMENT_DYNAMIC(CDSListBase, CDSControl)

namespace {

// Posted to itself when an insertion leaves the layout stale: the queue reaches it once the
// current burst of insertions is over.
UINT LayoutIdleMessage() {
    // The same string yields the same number throughout the session. The local static registers it
    // on first use, so the message-map variable below and later posts agree whichever runs first.
    static const UINT message = ::RegisterWindowMessage("DSListLayoutIdle");
    return message;
}

}  // namespace

// The message map needs the number as a variable of its own.
static UINT CDSListBase_LayoutIdleMessage = LayoutIdleMessage();

BEGIN_MESSAGE_MAP(CDSListBase, CDSControl)
ON_WM_NCLBUTTONDOWN()
ON_REGISTERED_MESSAGE(CDSListBase_LayoutIdleMessage, OnLayoutIdle)
ON_MESSAGE(1624, OnEditEnd)
ON_MESSAGE(1625, OnEditCancel)
ON_MESSAGE(1724, OnComboTake)
ON_MESSAGE(1725, OnComboCancel)
END_MESSAGE_MAP()

namespace {

// The high bit means the key is down; the low bit is the toggle state and is masked out.
// GetKeyState answers for the moment of the message being handled, not for the physical key now.
bool KeyDown(int vkey) { return (::GetKeyState(vkey) & 0x8000) != 0; }

// Clamps an offset (0 or negative) so that content of `total` pixels leaves no gap in a view of
// `view` pixels.
int ClampOffset(long long offset, long long view, long long total) {
    // With view 100, total 300 and offset -250, 350 exceeds 300, so the offset becomes -200 and
    // the last pixel meets the view's edge. Content shorter than the view gives a positive result
    // here, which the next line turns into 0; the order of the two tests matters.
    if (view - offset > total) offset = view - total;
    if (offset > 0) offset = 0;
    return static_cast<int>(std::max<long long>(offset, INT_MIN));
}

// Moves a child only when its rectangle changes: an unchanged one costs nothing.
void PlaceChild(CWnd& parent, CWnd& child, int x, int y, int w, int h) {
    if (child.m_hWnd == nullptr) return;
    CRect now;
    // SetWindowPos takes a child's position in parent client coordinates, so the screen rectangle
    // is converted before it is compared.
    child.GetWindowRect(&now);
    parent.ScreenToClient(&now);
    if (now.left == x && now.top == y && now.Width() == w && now.Height() == h) return;
    child.SetWindowPos(nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Gives a bar its range, page and position; it repaints only when one of its parts moved.
void ApplyScrollInfo(CDSScrollBar& bar, const SCROLLINFO& info) {
    if (bar.m_hWnd == nullptr) return;
    if (bar.m_nMin == info.nMin && bar.m_nMax == info.nMax &&
        bar.m_nPage == static_cast<int>(info.nPage) && bar.m_nPos == info.nPos)
        return;
    // The new values are first set without painting, and the five part rectangles are compared
    // before and after. A range that grows too little to shift a part by a pixel therefore causes
    // no paint.
    RECT before[5];
    for (int part = 0; part < 5; ++part) before[part] = bar.GetPartRect(part);
    bar.SetScrollInfo(info, FALSE);
    bool moved = false;
    for (int part = 0; part < 5; ++part) {
        const RECT after = bar.GetPartRect(part);
        moved = moved || !::EqualRect(&before[part], &after);
    }
    // The style bit is tested rather than real visibility, so a bar under a hidden parent still
    // counts as shown.
    if (moved && (bar.GetStyle() & WS_VISIBLE)) bar.SetScrollInfo(info, TRUE);
}

}  // namespace

// Open editors are held by raw pointers, so the list has to dispose of them itself. Whatever was
// typed or picked is dropped, not written to the cells.
CDSListBase::~CDSListBase() { CloseEditorsNow(); }

// ---- columns ----------------------------------------------------------------------------------

std::vector<CDSListBase::Column> CDSListBase::ReadColumns() const {
    std::vector<Column> columns;
    CHeaderCtrl* header = ColumnHeader();
    if (header == nullptr) return columns;
    const int count = ColumnCountNow();
    columns.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        HDITEM item{};
        item.mask = HDI_WIDTH | HDI_FORMAT;
        // A column that cannot be read still gets an entry with zero width and format, so that
        // indexes in the result keep matching header indexes.
        if (!header->GetItem(i, &item)) item.cxy = item.fmt = 0;
        columns.push_back(Column{item.cxy, item.fmt});
    }
    return columns;
}

// Translates the list-view column mask to the header's bits. All values are copied regardless, and
// the mask decides which of them count. The sub-item number has no header counterpart and is
// dropped. The text pointer is shared, not duplicated.
HDITEM CDSListBase::HeaderItemOf(const LVCOLUMNA& record) {
    HDITEM item{};
    if (record.mask & LVCF_FMT) item.mask |= HDI_FORMAT;
    if (record.mask & LVCF_WIDTH) item.mask |= HDI_WIDTH;
    if (record.mask & LVCF_TEXT) item.mask |= HDI_TEXT;
    if (record.mask & LVCF_IMAGE) item.mask |= HDI_IMAGE;
    if (record.mask & LVCF_ORDER) item.mask |= HDI_ORDER;
    item.fmt = record.fmt;
    item.cxy = record.cx;
    item.pszText = record.pszText;
    item.cchTextMax = record.cchTextMax;
    item.iImage = record.iImage;
    item.iOrder = record.iOrder;
    return item;
}

// The record points at the caller's heading, so the heading must outlive it. A null heading
// becomes an empty string. The text size includes the terminator: "Name" gives 5.
LVCOLUMNA CDSListBase::ColumnRecord(const char* heading, int format, int width, int subItem) {
    LVCOLUMNA record{};
    record.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    record.fmt = format;
    record.cx = width;
    record.pszText = const_cast<char*>(heading ? heading : "");
    record.cchTextMax = static_cast<int>(std::strlen(record.pszText)) + 1;
    record.iSubItem = subItem;
    return record;
}

// The caller's mask chooses what is fetched, and for text the caller supplies the buffer and its
// size in the record. Fields outside the mask make the round trip through the header item and come
// back as they were. On failure the record is left untouched.
BOOL CDSListBase::ReadColumnRecord(int column, LVCOLUMNA& record) const {
    CHeaderCtrl* header = ColumnHeader();
    if (column < 0 || header == nullptr) return FALSE;
    HDITEM item = HeaderItemOf(record);
    if (!header->GetItem(column, &item)) return FALSE;
    record.fmt = item.fmt;
    record.cx = item.cxy;
    record.pszText = item.pszText;
    record.cchTextMax = item.cchTextMax;
    record.iImage = item.iImage;
    record.iOrder = item.iOrder;
    return TRUE;
}

BOOL CDSListBase::WriteColumnRecord(int column, const LVCOLUMNA& record) {
    CHeaderCtrl* header = ColumnHeader();
    if (column < 0 || header == nullptr) return FALSE;
    HDITEM item = HeaderItemOf(record);
    return header->SetItem(column, &item);
}

// Gives 0 for a missing header, a negative index or a failed read, so callers cannot tell these
// from a column of zero width.
int CDSListBase::ReadColumnWidth(int column) const {
    CHeaderCtrl* header = ColumnHeader();
    if (header == nullptr || column < 0) return 0;
    HDITEM item{};
    item.mask = HDI_WIDTH;
    return header->GetItem(column, &item) ? item.cxy : 0;
}

int CDSListBase::ReadColumnFormat(int column) const {
    CHeaderCtrl* header = ColumnHeader();
    if (header == nullptr || column < 0) return 0;
    HDITEM item{};
    item.mask = HDI_FORMAT;
    return header->GetItem(column, &item) ? item.fmt : 0;
}

int CDSListBase::TotalColumnWidth() const {
    // Summed in 64 bits and then clamped, so that very wide columns cannot overflow the int
    // result.
    long long total = 0;
    for (const Column& c : ReadColumns()) total += c.width;
    return static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX));
}

// ---- cells ------------------------------------------------------------------------------------

DSListCell* CDSListBase::CellAt(int row, int column) {
    // A column must exist in the header and also in this row. Rows may hold fewer cells than there
    // are columns, so callers have to expect null even for a valid column. The pointer lasts only
    // until the rows or their cells change.
    if (BadRow(row) || column < 0 || column >= ColumnCountNow()) return nullptr;
    DSListRow& cells = m_rows[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(column) < cells.size() ? &cells[column] : nullptr;
}

const DSListCell* CDSListBase::CellAt(int row, int column) const {
    return const_cast<CDSListBase*>(this)->CellAt(row, column);
}

void CDSListBase::DefaultCellColours(std::uint32_t& text, std::uint32_t& back) {
    text = OpaquePixelFromColorRef(GetSysColor(COLOR_WINDOWTEXT));
    back = OpaquePixelFromColorRef(GetSysColor(COLOR_WINDOW));
}

void CDSListBase::InsertCellColumn(int column) {
    std::uint32_t text, back;
    DefaultCellColours(text, back);
    // A row's first cell (its state word) may change.
    m_selection.Forget();
    for (DSListRow& row : m_rows) {
        // A short row gets the cell at its end: column 5 in a row of 2 cells lands at index 2. A
        // negative column turns into a huge unsigned value and so appends as well.
        const std::size_t at = std::min<std::size_t>(static_cast<std::size_t>(column), row.size());
        row.emplace(row.begin() + static_cast<std::ptrdiff_t>(at), text, back);
    }
}

// Rows too short to have the column are left as they are. Erasing column 0 makes the next cell the
// holder of the row's state, which is why the selection record is dropped first.
void CDSListBase::EraseCellColumn(int column) {
    if (column < 0) return;
    m_selection.Forget();
    for (DSListRow& row : m_rows)
        if (static_cast<std::size_t>(column) < row.size())
            row.erase(row.begin() + static_cast<std::ptrdiff_t>(column));
}

void CDSListBase::FreeRows() {
    // Taken out first: a cell's record may still be read while the rows go.
    std::vector<DSListRow> rows = std::move(m_rows);
    m_rows.clear();
    m_nAnchor = -1;
    m_selection.Reset();
    // Every block goes with the rows: none is kept for reuse on the way.
    m_arena.DiscardFreedBlocks();
    // Destroying the cells may lead to new rows being added to m_rows. The arena is released only
    // if that did not happen, since such rows would still be using its blocks.
    rows.clear();
    // No block is in use any more: the chunks go at once.
    if (m_rows.empty()) m_arena.Release();
}

// Reorders the rows from `first` to the end, where order[k] is the old position, relative to
// `first`, of the row that goes to place k. The order must cover exactly that tail. A wrong
// length, an index out of range or a duplicate leaves the table unchanged.
void CDSListBase::ApplyRowOrder(const std::vector<int>& order, int first) {
    if (first < 0 || static_cast<std::size_t>(first) + order.size() != m_rows.size()) return;
    // Only a permutation of 0 .. n-1 is applied.
    const std::size_t n = order.size();
    std::vector<bool> placed(n, false);
    for (int index : order) {
        if (index < 0 || static_cast<std::size_t>(index) >= n || placed[index]) return;
        placed[index] = true;
    }
    m_selection.Forget();
    // Row first + k takes row first + order[k], one cycle of the permutation at a time: rows are
    // moved in place, without a second table of every row.
    std::fill(placed.begin(), placed.end(), false);
    DSListRow* rows = m_rows.data() + first;
    for (std::size_t start = 0; start < n; ++start) {
        if (placed[start]) continue;
        // Taking {2, 0, 1} on rows A B C: A is held, place 0 takes C, place 2 takes B, and place 1
        // closes the cycle with the held A, giving C A B. A row already in its place is a cycle of
        // one, moved out and back.
        DSListRow held = std::move(rows[start]);
        std::size_t at = start;
        for (;;) {
            placed[at] = true;
            const auto from = static_cast<std::size_t>(order[at]);
            if (from == start) {
                rows[at] = std::move(held);
                break;
            }
            rows[at] = std::move(rows[from]);
            at = from;
        }
    }
}

// The state of a whole row is kept in its first cell; a bad row or one with no cells reads as 0.
UINT CDSListBase::RowState(int row) const {
    const DSListCell* cell = CellAt(row, 0);
    return cell ? cell->state : 0;
}

void CDSListBase::ClearSelection() {
    // When the selection record can name its rows, only those are visited. A false result means it
    // cannot, and every row is walked instead. Both ways clear just the selected bit, so the
    // focused bit stays.
    const bool followed = m_selection.ClearEach([this](int row) {
        if (DSListCell* cell = CellAt(row, 0)) cell->state &= ~LVIS_SELECTED;
    });
    if (followed) return;
    for (DSListRow& row : m_rows)
        if (!row.empty()) row[0].state &= ~LVIS_SELECTED;
    m_selection.Reset();
}

// Uses the selection record while it is known, checking it against the real cell states. Otherwise
// one full scan counts the rows and hands the list to the record, so that the next count can skip
// the scan.
int CDSListBase::CountSelected() {
    const auto selected = [this](int row) { return (RowState(row) & LVIS_SELECTED) != 0; };
    if (m_selection.Known())
        return static_cast<int>(m_selection.Settle(GetItemCount(), selected).size());
    std::vector<int> rows;
    for (int r = 0; r < GetItemCount(); ++r)
        if (selected(r)) rows.push_back(r);
    const int count = static_cast<int>(rows.size());
    m_selection.Adopt(std::move(rows), GetItemCount());
    return count;
}

// A plain click selects one row, Control toggles it, and Shift selects from the anchor to the row,
// also when Control is held. Shift without a valid anchor changes nothing.
void CDSListBase::SelectOnClick(int row, bool keepSelected) {
    DSListCell* cell = CellAt(row, 0);
    if (cell == nullptr) return;
    const bool shift = KeyDown(VK_SHIFT), control = KeyDown(VK_CONTROL);
    if (!shift && !control) {
        // With keepSelected, a click on a row that is already selected leaves a multiple selection
        // whole.
        if (keepSelected && (cell->state & LVIS_SELECTED)) return;
        ClearSelection();
        // The state is assigned, not merged, so other bits in the word are cleared.
        cell->state = LVIS_SELECTED | LVIS_FOCUSED;
        NoteSelected(row);
        m_nAnchor = row;
    } else if (control && !shift) {
        if (cell->state & LVIS_SELECTED) {
            cell->state &= ~LVIS_SELECTED;
        } else {
            cell->state = LVIS_SELECTED | LVIS_FOCUSED;
            NoteSelected(row);
            m_nAnchor = row;
        }
    } else if (shift && !BadRow(m_nAnchor)) {
        ClearSelection();
        // With the anchor at 7, a Shift click on 4 selects 4 to 7. The anchor does not move, so a
        // following Shift click on 9 selects 7 to 9.
        const int from = std::min(m_nAnchor, row), to = std::max(m_nAnchor, row);
        for (int r = from; r <= to; ++r)
            if (DSListCell* c = CellAt(r, 0)) {
                c->state = LVIS_SELECTED | LVIS_FOCUSED;
                NoteSelected(r);
            }
    }
}

int CDSListBase::CountChecked(int column) const {
    int checked = 0;
    for (int r = 0; r < GetItemCount(); ++r) {
        const DSListCell* cell = CellAt(r, column);
        // Only a check value of exactly 1 counts; cells missing from short rows are passed over.
        if (cell != nullptr && cell->Check() == 1) ++checked;
    }
    return checked;
}

// ---- owners -----------------------------------------------------------------------------------

void CDSListBase::CreateBars() {
    CRect client;
    GetClientRect(&client);
    // Both bars start hidden and stop short of the bottom right corner. LayoutBars later shows and
    // resizes them as the content needs.
    m_vertBar.Create(WS_CHILD | SBS_VERT,
                     CRect(client.right - kBarThickness, client.top, client.right,
                           client.bottom - kBarThickness),
                     this, kVertBarId);
    m_horzBar.Create(WS_CHILD | SBS_HORZ,
                     CRect(client.left, client.bottom - kBarThickness, client.right - kBarThickness,
                           client.bottom),
                     this, kHorzBarId);
}

INT_PTR CDSListBase::CellTool(int row, int column, TOOLINFO* info) const {
    // Row 2, column 3 gives 2004, and the added 1 keeps row 0, column 0 from giving 0. The tool's
    // rectangle is the whole client area, so it is the id that tells one cell from another.
    const INT_PTR id = static_cast<INT_PTR>(row) * 1000 + column + 1;
    if (info != nullptr) {
        info->hwnd = m_hWnd;
        info->uId = static_cast<UINT_PTR>(id);
        ::GetClientRect(m_hWnd, &info->rect);
        info->lpszText = LPSTR_TEXTCALLBACK;
    }
    return id;
}

// Callers copy m_hWnd before a call that may destroy the list, then pass the copy here, because
// the member cannot be relied on afterwards. IsWindow alone would not do: Windows can reuse a
// handle, so it must also still map to this very object.
bool CDSListBase::StillAlive(HWND self) const {
    return self != nullptr && ::IsWindow(self) && CWnd::FromHandlePermanent(self) == this;
}

// Sends synchronously, so the record can live on the stack. A false result means the list has no
// window or did not survive the handler, and the caller must then leave its members alone. A null
// target is no failure and returns true.
bool CDSListBase::SendListNotify(HWND target, UINT code, int row, int column, POINT clientPoint) {
    if (m_hWnd == nullptr) return false;
    if (target == nullptr) return true;
    HWND self = m_hWnd;
    NMLISTVIEW record{};
    record.hdr.hwndFrom = m_hWnd;
    record.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    record.hdr.code = code;
    record.iItem = row;
    record.iSubItem = column;
    // The point arrives in client coordinates and is sent in screen coordinates.
    record.ptAction = clientPoint;
    ::ClientToScreen(m_hWnd, &record.ptAction);
    ::SendMessage(target, WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record));
    return StillAlive(self);
}

void CDSListBase::FillAroundRows(CDSBufferDC& buffer, const RECT& whole, const RECT& rows,
                                 std::uint32_t colour) {
    // The row area is cut to the whole area first. If nothing is left of it, one fill covers
    // everything.
    const RECT inner{std::max(rows.left, whole.left), std::max(rows.top, whole.top),
                     std::min(rows.right, whole.right), std::min(rows.bottom, whole.bottom)};
    if (inner.left >= inner.right || inner.top >= inner.bottom) {
        buffer.FillRect(whole, colour);
        return;
    }
    // The side bands span only the height of the rows, so no pixel is filled twice. For a whole of
    // 100 by 100 with rows at (0, 20, 90, 100), the top band is 100 by 20, the right one 10 by 80,
    // and the two empty ones are skipped.
    const RECT bands[] = {{whole.left, whole.top, whole.right, inner.top},
                          {whole.left, inner.bottom, whole.right, whole.bottom},
                          {whole.left, inner.top, inner.left, inner.bottom},
                          {inner.right, inner.top, whole.right, inner.bottom}};
    for (const RECT& band : bands)
        if (band.left < band.right && band.top < band.bottom) buffer.FillRect(band, colour);
}

void CDSListBase::FillTipRequest(NMHDR* request, const std::string& tip) {
    // Cut at a whole character of the process code page.
    std::size_t cut = 0;
    while (cut < tip.size()) {
        // A step of at least 1 keeps the loop moving even when the character length comes back as
        // 0 or less.
        const auto step = static_cast<std::size_t>(std::max(1, tarvex::ansi_char_length(tip, cut)));
        // The tool tip record's own buffer holds 80 characters, which leaves 79 for text and one
        // for the terminator.
        if (cut + step > 79) break;
        cut += step;
    }
    const std::string shown = tip.substr(0, cut);
    if (request->code == TTN_NEEDTEXTA) {
        auto* a = reinterpret_cast<NMTTDISPINFOA*>(request);
        std::memcpy(a->szText, shown.c_str(), shown.size() + 1);
        a->lpszText = a->szText;
    } else if (request->code == TTN_NEEDTEXTW) {
        // The whole tip converted, then cut to 79 units without splitting a surrogate pair.
        auto* wide = reinterpret_cast<NMTTDISPINFOW*>(request);
        const std::u16string text = tarvex::to_utf16(tip);
        std::size_t n = std::min<std::size_t>(text.size(), 79);
        if (n < text.size() && n > 0 && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
        for (std::size_t i = 0; i < n; ++i) wide->szText[i] = static_cast<WCHAR>(text[i]);
        wide->szText[n] = 0;
        wide->lpszText = wide->szText;
    }
}

// ---- scrolling and layout ---------------------------------------------------------------------

void CDSListBase::ClampOffsets() { ClampOffsetsTo(TotalColumnWidth()); }

// Takes the total width from the caller so that a layout pass that already knows it need not ask
// the header about each column again.
void CDSListBase::ClampOffsetsTo(int totalWidth) {
    const RECT body = BodyRect();
    m_nHorzOffset = ClampOffset(m_nHorzOffset, body.right - body.left, totalWidth);
    m_nVertOffset = ClampOffset(m_nVertOffset, body.bottom - body.top, ContentHeight());
}

void CDSListBase::ScrollVertically(UINT code) {
    const RECT body = BodyRect();
    // Offsets run opposite to bar positions: an offset of -40 is position 40. Scrolling up
    // therefore adds and scrolling down subtracts. The sum is made in 64 bits so that it cannot
    // wrap before it is clamped.
    long long offset = m_nVertOffset;
    switch (code) {
        case SB_LINEUP:
            offset += m_nRowHeight;
            break;
        case SB_LINEDOWN:
            offset -= m_nRowHeight;
            break;
        case SB_PAGEUP:
            offset += body.bottom - body.top;
            break;
        case SB_PAGEDOWN:
            offset -= body.bottom - body.top;
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            // The bar's own position: the message word cannot carry positions past 65,535.
            offset = -static_cast<long long>(m_vertBar.m_nPos);
            break;
        default:
            break;
    }
    m_nVertOffset = static_cast<int>(std::clamp<long long>(offset, INT_MIN, INT_MAX));
    ClampOffsets();
    m_vertBar.SetScrollPos(-m_nVertOffset, TRUE);
    Redraw();
}

void CDSListBase::ScrollHorizontally(UINT code) {
    const RECT body = BodyRect();
    long long offset = m_nHorzOffset;
    switch (code) {
        case SB_LINELEFT:
            // A horizontal line step is one pixel, whereas a vertical one is a full row.
            offset += 1;
            break;
        case SB_LINERIGHT:
            offset -= 1;
            break;
        case SB_PAGELEFT:
            offset += body.right - body.left;
            break;
        case SB_PAGERIGHT:
            offset -= body.right - body.left;
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            offset = -static_cast<long long>(m_horzBar.m_nPos);
            break;
        default:
            break;
    }
    m_nHorzOffset = static_cast<int>(std::clamp<long long>(offset, INT_MIN, INT_MAX));
    ClampOffsets();
    m_horzBar.SetScrollPos(-m_nHorzOffset, TRUE);
    // The header follows the clamped offset, so it has to be placed after ClampOffsets. It is
    // repainted at once to stay in step with the cells.
    PlaceHeader();
    RedrawHeaderNow();
    Redraw();
}

void CDSListBase::ScrollByWheel(short delta) {
    const long long moved = static_cast<long long>(m_nVertOffset) +
                            static_cast<long long>(m_nRowHeight) * (delta / 120);
    // Wheel movement counts in units of 120 per notch, and the division drops any remainder. With
    // rows of 20 pixels, a delta of 240 moves an offset of -100 to -60, and a delta of 60 moves
    // nothing.
    m_nVertOffset = static_cast<int>(std::clamp<long long>(moved, INT_MIN, INT_MAX));
    ClampOffsets();
    m_vertBar.SetScrollPos(-m_nVertOffset, TRUE);
    Redraw();
}

void CDSListBase::MarkLayoutStale() {
    if (m_hWnd == nullptr) return;
    m_bLayoutStale = true;
    // One message at most is under way: a thousand insertions in a row post a single one, and the
    // layout runs once for all of them.
    if (!m_bIdlePosted) {
        m_bIdlePosted = true;
        PostMessage(LayoutIdleMessage(), 0, 0);
    }
}

void CDSListBase::SettleLayout() const {
    if (!m_bLayoutStale) return;
    auto* self = const_cast<CDSListBase*>(this);
    // Cleared before the layout runs, so that a nested call returns at once instead of recursing,
    // and a change made during the layout can mark it stale again. The cast lets const readers
    // bring the layout up to date before they answer.
    self->m_bLayoutStale = false;
    if (m_hWnd != nullptr) self->LayoutNow();
}

LRESULT CDSListBase::OnLayoutIdle(WPARAM, LPARAM) {
    // Cleared first, so that staleness arising during the layout can post a new message. If
    // someone settled the layout earlier, the call below finds nothing to do.
    m_bIdlePosted = false;
    SettleLayout();
    return 0;
}

void CDSListBase::RedrawHeaderNow() {
    if (CHeaderCtrl* header = ColumnHeader())
        header->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CDSListBase::UpdateScrollInfo() { UpdateScrollInfoFor(TotalColumnWidth()); }

void CDSListBase::UpdateScrollInfoFor(int totalWidth) {
    if (m_horzBar.m_hWnd == nullptr || m_vertBar.m_hWnd == nullptr) return;
    // The offsets are clamped before they are published as bar positions, otherwise a bar could
    // show a place the content no longer has.
    ClampOffsetsTo(totalWidth);
    const RECT body = BodyRect();
    const int width = std::max(0, static_cast<int>(body.right - body.left));
    const int height = std::max(0, static_cast<int>(body.bottom - body.top));
    const int content = static_cast<int>(std::min<long long>(ContentHeight(), INT_MAX));
    // With a total of 500, a view of 200 and an offset of -120, the bar gets range 0 to 500, page
    // 200 and position 120. Content narrower than the view is raised to the view's width, so the
    // page fills the range.
    ApplyScrollInfo(m_horzBar, SCROLLINFO{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0,
                                          std::max(totalWidth, width), static_cast<UINT>(width),
                                          -m_nHorzOffset, 0});
    ApplyScrollInfo(m_vertBar, SCROLLINFO{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0,
                                          std::max(content, height), static_cast<UINT>(height),
                                          -m_nVertOffset, 0});
}

void CDSListBase::LayoutBars(bool needHorz, bool needVert, int totalWidth) {
    if (m_hWnd == nullptr || m_horzBar.m_hWnd == nullptr || m_vertBar.m_hWnd == nullptr) return;
    CRect c;
    GetClientRect(&c);
    // Rows come and go one at a time while an owner fills the list: what did not change is left
    // alone, so that a row costs no window moves and no bar paints.
    PlaceChild(*this, m_horzBar, c.left, c.bottom - kBarThickness,
               std::max(0, c.Width() - (needVert ? kBarThickness : 0)), kBarThickness);
    PlaceChild(*this, m_vertBar, c.right - kBarThickness, c.top, kBarThickness,
               std::max(0, c.Height() - (needHorz ? kBarThickness : 0)));
    // Set before the steps below, because PlaceHeader reads the vertical flag to find its right
    // edge.
    m_bHorzBarShown = needHorz ? 1 : 0;
    m_bVertBarShown = needVert ? 1 : 0;
    auto show = [](CDSScrollBar& bar, bool shown) {
        if (((bar.GetStyle() & WS_VISIBLE) != 0) != shown)
            bar.ShowWindow(shown ? SW_SHOW : SW_HIDE);
    };
    show(m_horzBar, needHorz);
    show(m_vertBar, needVert);
    UpdateScrollInfoFor(totalWidth);
    if (needHorz) m_horzBar.UpdateWindow();
    if (needVert) m_vertBar.UpdateWindow();
    // Comes last: UpdateScrollInfoFor may have changed the horizontal offset that the header's
    // position is taken from.
    PlaceHeader();
}

void CDSListBase::PlaceHeader() {
    CHeaderCtrl* header = ColumnHeader();
    if (header == nullptr) return;
    CRect client;
    GetClientRect(&client);
    const int left = client.left + m_nHorzOffset;
    const int right = client.right - (m_bVertBarShown ? kBarThickness : 0);
    // The header starts left of the client area by the scrolled distance and is widened by the
    // same amount, so its right edge stays put. Scrolled by 40 in a client 300 wide without a
    // vertical bar, it sits at -40 with width 340.
    PlaceChild(*this, *header, left, client.top, std::max(0, right - left), HeaderHeight());
}

// ---- in-place editors ------------------------------------------------------------------------

void CDSListBase::OpenTextEditor(int row, int column, const RECT& rect, int format) {
    // Does nothing for a missing or disabled cell, for a column of 4 pixels or less, or while
    // another text field is open; that one must be ended first.
    DSListCell* cell = CellAt(row, column);
    if (cell == nullptr || !cell->Enabled() || ReadColumnWidth(column) <= 4) return;
    if (m_pEdit != nullptr) return;
    DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL;
    const int align = format & HDF_JUSTIFYMASK;
    if (align == HDF_RIGHT) style |= ES_RIGHT;
    if (align == HDF_CENTER || align == 3) style |= ES_CENTER;
    // Kept for two uses when editing ends: it is the text restored on cancel, and the one the new
    // text is compared with to detect a change.
    m_strSavedText = cell->Text();
    const bool readOnly = cell->Attributes().m_bReadOnly != 0;
    auto* edit = new CDSLCEdit;
    if (!edit->Create(m_strSavedText.c_str(), style, rect, this, kEditFieldId)) {
        edit->ReleaseWhenIdle();
        return;
    }
    if (readOnly) edit->SendMessage(EM_SETREADONLY, TRUE, 0);
    if (HFONT font = skin::GetSkinFontHandle("FONT_LIST"))
        edit->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    m_pEdit = edit;
    m_nEditRow = row;
    m_nEditColumn = column;
    // The focus moves last, so that any handler it sets off already finds the field and its cell
    // on record.
    edit->SetFocus();
}

void CDSListBase::DropEditField() {
    CDSLCEdit* edit = m_pEdit;
    // Forgotten before its window is destroyed: losing the focus on the way can call EndTextEdit
    // again, which then finds no field and returns.
    m_pEdit = nullptr;
    if (edit == nullptr) return;
    // The field is usually inside one of its own handlers (Enter, Escape, losing the focus): its
    // window goes now, the object once those handlers have returned.
    if (edit->m_hWnd != nullptr) edit->DestroyWindow();
    edit->ReleaseWhenIdle();
}

// Closes the field and writes either the typed text or the saved one to the cell. An empty field
// counts as no entry, so the old text stays and no change is marked. The text and the cell's
// position are read out before the field goes.
void CDSListBase::EndTextEdit(bool keep) {
    // One key can bring both an end message and a lost focus while the field goes: the second
    // finds no field.
    if (m_pEdit == nullptr) return;
    HWND self = m_hWnd;
    const int row = m_nEditRow, column = m_nEditColumn;
    std::string text = m_strSavedText;
    if (keep) {
        CString typed;
        m_pEdit->GetWindowText(typed);
        if (!typed.IsEmpty()) text = static_cast<const char*>(typed);
    }
    DropEditField();
    if (!StillAlive(self)) return;
    // The rows may have changed under the field: the cell is looked up again.
    if (DSListCell* cell = CellAt(row, column)) {
        cell->SetText(text.c_str());
        if (keep && text != m_strSavedText) {
            cell->Data().m_bChanged = 1;
            m_bModified = 1;
        }
    }
    RepaintCell(row, column);
    // ReportTextEdited comes after the cell is updated and repainted, and is skipped on cancel. It
    // is called for a kept edit even if the text did not change.
    if (keep && StillAlive(self)) ReportTextEdited(row, column);
}

void CDSListBase::OpenComboEditor(int row, int column, const RECT& rect) {
    DSListCell* cell = CellAt(row, column);
    if (cell == nullptr || !cell->Enabled() || ReadColumnWidth(column) <= 4) return;
    // A drop-down still open on another cell goes first, with its pending close.
    if (m_pCombo != nullptr) {
        // Timers left from the old drop-down would otherwise fire on the new one and close it.
        KillTimer(kTimerComboClose);
        KillTimer(kTimerComboTake);
        m_bComboTakePending = 0;
        CDSComboBox* old = m_pCombo;
        m_pCombo = nullptr;
        if (old->m_hWnd != nullptr) old->DestroyWindow();
        delete old;
        cell = CellAt(row, column);
        if (cell == nullptr) return;
    }
    HWND self = m_hWnd;
    // Owned by the smart pointer until everything is set up, so each early return below also
    // deletes the object.
    auto combo = std::make_unique<CDSComboBox>();
    if (!combo->Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | CBS_DROPDOWNLIST, rect, this,
                       kComboEditorId))
        return;
    if (!StillAlive(self)) return;
    cell = CellAt(row, column);
    if (cell == nullptr) {
        combo->DestroyWindow();
        return;
    }
    // Copied first: adding items may reach the parent, which may change the rows.
    DSListItemData& data = cell->Data();
    const std::vector<std::string> options = data.m_options;
    const int dropWidth = data.m_nDropWidth;
    // Empty options are left out, so combo indexes count the remaining entries only.
    for (const std::string& option : options)
        if (!option.empty()) combo->AddString(option.c_str());
    combo->m_nDropWidth = dropWidth;
    combo->PositionDropDown();
    if (!StillAlive(self)) return;
    cell = CellAt(row, column);
    if (cell == nullptr || combo->m_hWnd == nullptr) {
        if (combo->m_hWnd != nullptr) combo->DestroyWindow();
        return;
    }
    DSListItemData& record = cell->Data();
    const int count = combo->GetCount();
    // A preselected index is used once: its text goes into the cell and the index is reset to -1,
    // so a later opening starts from the cell's own text.
    if (count > 0 && record.m_nPreselected >= 0 && record.m_nPreselected < count) {
        CString preselected;
        combo->GetLBText(record.m_nPreselected, preselected);
        cell->SetText(preselected);
        record.m_nPreselected = -1;
    }
    // Text that matches an entry selects that entry, and unmatched text falls back to the first.
    // An empty cell takes the first entry as its text straight away. With no entries nothing is
    // selected.
    int choice = -1;
    if (cell->HasText()) {
        choice = combo->FindStringExact(-1, cell->Text());
        if (choice < 0 && count > 0) choice = 0;
    } else if (count > 0) {
        choice = 0;
        CString first;
        combo->GetLBText(0, first);
        cell->SetText(first);
    }
    if (choice >= 0) combo->SetCurSel(choice);
    CString chosen;
    if (choice >= 0) combo->GetLBText(choice, chosen);
    // This is the entry selected at opening; OnComboTimer compares the final choice with it to
    // decide whether the cell changed.
    m_strSavedText = static_cast<const char*>(chosen);
    // From here the raw member owns the combo, and whoever closes it must delete it.
    m_pCombo = combo.release();
    m_nComboRow = row;
    m_nComboColumn = column;
    m_bComboTakePending = 0;
    m_pCombo->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

LRESULT CDSListBase::OnEditEnd(WPARAM, LPARAM) {
    EndTextEdit(true);
    return 0;
}

LRESULT CDSListBase::OnEditCancel(WPARAM, LPARAM) {
    EndTextEdit(false);
    return 0;
}

LRESULT CDSListBase::OnComboTake(WPARAM, LPARAM) {
    // The flag records a pending "keep" during the 50 ms wait. The wait also lets the handler
    // behind this message return before the combo is deleted.
    if (m_pCombo != nullptr) m_bComboTakePending = 1;
    SetTimer(kTimerComboTake, 50, nullptr);
    return 0;
}

LRESULT CDSListBase::OnComboCancel(WPARAM, LPARAM) {
    SetTimer(kTimerComboClose, 50, nullptr);
    return 0;
}

void CDSListBase::OnNcLButtonDown(UINT, CPoint) {
    HWND self = m_hWnd;
    // The edit is ended here explicitly and its text kept. That may reach the owner and destroy
    // the list, hence the check before the default handling.
    if (m_pEdit != nullptr) EndTextEdit(true);
    if (StillAlive(self)) Default();
}

bool CDSListBase::TakeFocusForClick() {
    HWND self = m_hWnd;
    // Moving the focus can run handlers that end an edit or destroy the list. False tells the
    // caller to stop handling the click.
    SetFocus();
    if (!StillAlive(self)) return false;
    CloseComboSoon();
    return true;
}

void CDSListBase::CloseComboSoon() {
    if (m_pCombo != nullptr && m_hWnd != nullptr) SetTimer(kTimerComboClose, 50, nullptr);
}

// Returns true for any of the three combo timers, even if the combo is already gone. Take and
// close both dispose of the combo; apply writes the current choice to the cell and leaves the
// combo open.
bool CDSListBase::OnComboTimer(UINT_PTR id) {
    if (id != kTimerComboTake && id != kTimerComboClose && id != kTimerComboApply) return false;
    if (id != kTimerComboApply) KillTimer(id);
    if (id == kTimerComboTake) m_bComboTakePending = 0;
    if (m_pCombo == nullptr) return true;
    HWND self = m_hWnd;
    const int row = m_nComboRow, column = m_nComboColumn;
    // A close asked for while the combo's own "keep" was still pending keeps the choice: the
    // click that asked for it took the focus from the combo first.
    const bool take = id != kTimerComboClose || m_bComboTakePending;
    if (take) {
        const int choice = m_pCombo->GetCurSel();
        if (choice >= 0) {
            CString text;
            m_pCombo->GetLBText(choice, text);
            if (DSListCell* cell = CellAt(row, column)) {
                cell->SetText(text);
                if (std::string(static_cast<const char*>(text)) != m_strSavedText) {
                    cell->Data().m_bChanged = 1;
                    m_bModified = 1;
                }
            }
        }
    }
    if (id != kTimerComboApply) {
        // Whichever timer comes first stops the other, so it cannot fire on a combo opened
        // afterwards.
        KillTimer(kTimerComboTake);
        KillTimer(kTimerComboClose);
        m_bComboTakePending = 0;
        CDSComboBox* combo = m_pCombo;
        // The member is cleared before the window goes, so handlers run by its destruction see no
        // open combo.
        m_pCombo = nullptr;
        if (combo->m_hWnd != nullptr) combo->DestroyWindow();
        delete combo;
    }
    if (StillAlive(self)) RepaintCell(row, column);
    return true;
}

void CDSListBase::CloseEditorsNow() {
    if (m_pEdit != nullptr) {
        CDSLCEdit* edit = m_pEdit;
        // The same order as in a normal close: forget the pointer, destroy the window, then let
        // the object go. The text field is released when idle because one of its handlers may
        // still be running, while the combo is deleted directly.
        m_pEdit = nullptr;
        if (edit->m_hWnd != nullptr) edit->DestroyWindow();
        edit->ReleaseWhenIdle();
    }
    if (m_pCombo != nullptr) {
        CDSComboBox* combo = m_pCombo;
        m_pCombo = nullptr;
        if (combo->m_hWnd != nullptr) combo->DestroyWindow();
        delete combo;
    }
}

// ---- cell drawing -----------------------------------------------------------------------------

void CDSListBase::DrawCheckBox(CDSBufferDC& buffer, const DSListCell& cell, RECT& r, bool roundUp) {
    std::uint32_t* pixels = nullptr;
    skin::DSSkinImage* info = nullptr;
    skin::GetSkinImage(cell.Check() == 1 ? "CHECKBOX_CHECKED_NOR" : "CHECKBOX_UNCHECKED_NOR",
                       &pixels, &info);
    const int w = info ? info->width : 0, h = info ? info->height : 0;
    // Without an image the two modes differ: roundUp goes on with a size of 0 and still moves the
    // left edge by 3, the other leaves the rectangle as it was.
    if (info == nullptr && !roundUp) return;
    // The two formulas can differ by a pixel. For a cell from 0 to 20 and an image 13 high,
    // roundUp gives 10 - 6 = 4 and the other gives 7 / 2 = 3.
    const int y = roundUp ? (r.top + r.bottom) / 2 - h / 2 : r.top + (r.bottom - r.top - h) / 2;
    const int x = cell.HasText() ? r.left + 3 : r.left + (r.right - r.left - w) / 2;
    skin::DrawSkinImage(&buffer, pixels, info, x, y, x + w, y + h);
    // The caller's rectangle is narrowed so that text drawn next starts right where the image
    // ends, since with text the image begins 3 pixels in.
    r.left += w + 3;
}
