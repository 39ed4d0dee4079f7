/*
 * Draws and runs a report-style list whose row 0 is a title row fixed under a separate header
 * window. Columns live in the header, while cells live in m_rows, kept in step when columns are
 * inserted or deleted. Row and column changes go through RecalcLayout, which shows the bars,
 * clamps the offsets and places the header; painting then renders to an off-screen buffer and
 * blits it. Input handlers map a point to a cell, change state, notify the owner synchronously,
 * and must check that the control survived before touching it again.
 */
#include "skin/controls/ds_statistic_list.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/codepage.h"
#include "platform/collections.h"
#include "platform/common_controls.h"
#include "skin/controls/ds_sort_order.h"
#include "skin/controls/ds_statistic_header.h"
#include "skin/controls/ds_window_classes.h"
#include "skin/render/skin_image_draw.h"

IMPLEMENT_DYNAMIC(CDSStatisticList, CDSControl)

BEGIN_MESSAGE_MAP(CDSStatisticList, CDSControl)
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
END_MESSAGE_MAP()

namespace {

// The high bit of GetKeyState tells whether the key is held as of the message being handled; the
// low bit is the toggle state and is masked off.
bool KeyDown(int vkey) { return (::GetKeyState(vkey) & 0x8000) != 0; }

// Both outputs start as null, so a caller can test info after a lookup that filled in nothing.
void ImageOf(const char* key, std::uint32_t** pixels, skin::DSSkinImage** info) {
    *pixels = nullptr;
    *info = nullptr;
    skin::GetSkinImage(key, pixels, info);
}

// Moves a child only when its rectangle changes: an unchanged one costs nothing.
void PlaceChild(CWnd& parent, CWnd& child, int x, int y, int w, int h) {
    // GetWindowRect answers in screen coordinates, so the rectangle is converted to the parent's
    // client area before it is compared with x and y.
    CRect now;
    child.GetWindowRect(&now);
    parent.ScreenToClient(&now);
    if (now.left == x && now.top == y && now.Width() == w && now.Height() == h) return;
    child.SetWindowPos(nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Tests the child's own WS_VISIBLE bit rather than IsWindowVisible, which would also answer false
// while a parent is hidden and so cause needless ShowWindow calls.
void ShowChild(CWnd& child, bool show) {
    if (((child.GetStyle() & WS_VISIBLE) != 0) != show) child.ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// Gives a bar its range, page and position; it repaints only when one of its parts moved.
void ApplyScrollInfo(CDSScrollBar& bar, const SCROLLINFO& info) {
    if (bar.m_nMin == info.nMin && bar.m_nMax == info.nMax &&
        bar.m_nPage == static_cast<int>(info.nPage) && bar.m_nPos == info.nPos)
        return;
    // The new values are first stored without painting, then the five part rectangles are compared
    // with those from before. A change too small to shift any part by a pixel therefore costs no
    // repaint.
    RECT before[5];
    for (int part = 0; part < 5; ++part) before[part] = bar.GetPartRect(part);
    bar.SetScrollInfo(info, FALSE);
    bool moved = false;
    for (int part = 0; part < 5; ++part) {
        const RECT after = bar.GetPartRect(part);
        moved = moved || !::EqualRect(&before[part], &after);
    }
    // The second call repeats the same values with the redraw flag on; a hidden bar keeps its
    // values and skips the paint.
    if (moved && (bar.GetStyle() & WS_VISIBLE)) bar.SetScrollInfo(info, TRUE);
}

// Callers pass the row number plus one, because a null POSITION means the end of the walk: row 0
// travels as 1 and row 4 as 5.
POSITION ToPosition(int n) {
    return reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(static_cast<unsigned>(n)));
}

int FromPosition(POSITION p) { return static_cast<int>(reinterpret_cast<std::uintptr_t>(p)); }

}  // namespace

CDSStatisticList::CDSStatisticList() { LoadColours(); }

// Rows and pixels are freed here, and the header, allocated in OnCreate, is owned by this object.
// Its window is destroyed before the object behind it is deleted, so no live window is left
// pointing at freed memory.
CDSStatisticList::~CDSStatisticList() {
    FreeRows();
    std::free(m_pPixels);
    if (m_pHeader != nullptr) {
        if (m_pHeader->m_hWnd != nullptr) m_pHeader->DestroyWindow();
        delete m_pHeader;
    }
}

// Sets fixed defaults, then lets the skin replace the text colour; opaque black stays if the
// lookup writes nothing. Cells that copied m_clrText when they were filled keep that copy when
// this runs again on a system colour change.
void CDSStatisticList::LoadColours() {
    m_clrSelection = 0xFFCBDFEF;
    m_clrEvenRow = 0xFFFFFFFF;
    m_clrOddRow = 0xFFEEF4F8;
    m_clrDisabledText = 0xFFA0A0A0;
    std::uint32_t text = 0xFF000000;
    skin::GetSkinColor("COLOR_MENU_TEXT", &text);
    m_clrText = m_clrSelectedText = text;
}

// ---- Creation ---------------------------------------------------------------------------------

BOOL CDSStatisticList::RegisterDSStatisticClass() {
    return skin::EnsureDSWindowClass(skin::kClassDSStatistic) ? TRUE : FALSE;
}

LRESULT CDSStatisticList::AdoptProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return skin::AdoptWindow<CDSStatisticList>(hwnd, message, wParam, lParam);
}

// The base class goes first and can refuse the creation; the skin's window class is then put into
// the same CREATESTRUCT.
BOOL CDSStatisticList::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CWnd::PreCreateWindow(cs)) return FALSE;
    return UseSkinClass(cs, skin::kClassDSStatistic);
}

int CDSStatisticList::InitControl() {
    m_bInitialised = 1;
    return 1;
}

// Builds the child windows in the order bars, then header. Returning -1 makes Windows abandon the
// creation. The bars start without WS_VISIBLE, since RecalcLayout decides later whether they are
// needed.
int CDSStatisticList::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    if (!m_bInitialised && !InitControl()) return -1;
    // Paint blits the whole client area, so without this style it would draw over the header and
    // the scroll bars.
    ModifyStyle(0, WS_CLIPCHILDREN);
    CRect client;
    GetClientRect(&client);
    m_vertBar.Create(WS_CHILD | SBS_VERT,
                     CRect(client.right - kBarThickness, client.top, client.right,
                           client.bottom - kBarThickness),
                     this, kVertBarId);
    m_horzBar.Create(WS_CHILD | SBS_HORZ,
                     CRect(client.left, client.bottom - kBarThickness, client.right - kBarThickness,
                           client.bottom),
                     this, kHorzBarId);
    m_pHeader = new CDSStatisticHeader;
    m_pHeader->Create(WS_CHILD | WS_VISIBLE | HDS_BUTTONS,
                      CRect(client.left, client.top, client.right, client.top + kHeaderHeight),
                      this, kHeaderId);
    return 0;
}

// The rows go while the window handle is still valid, so the owner still receives
// LVN_DELETEALLITEMS from this control before the base class tears down.
void CDSStatisticList::OnDestroy() {
    DeleteAllItems();
    CDSControl::OnDestroy();
}

// ---- Columns ----------------------------------------------------------------------------------

int CDSStatisticList::GetColumnCount() const {
    // Without a live header window the count is 0. BadCell then rejects every cell, which makes
    // the cell accessors harmless before creation and after the header is gone.
    if (m_pHeader == nullptr || m_pHeader->m_hWnd == nullptr) return 0;
    return m_pHeader->GetItemCount();
}

int CDSStatisticList::GetColumnWidth(int column) const {
    if (column < 0 || column >= GetColumnCount()) return 0;
    HDITEMA item{};
    item.mask = HDI_WIDTH;
    return m_pHeader->GetItem(column, &item) ? item.cxy : 0;
}

// Takes a snapshot of widths and formats by asking the header for each column. Paint keeps one
// such snapshot in m_paintColumns so that drawing many cells does not repeat these queries.
std::vector<CDSStatisticList::Column> CDSStatisticList::ReadColumns() const {
    std::vector<Column> columns;
    const int count = GetColumnCount();
    columns.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        HDITEMA item{};
        item.mask = HDI_WIDTH | HDI_FORMAT;
        // A column that cannot be read still gets an entry, with zero width, so that vector
        // indexes keep matching header indexes.
        if (!m_pHeader->GetItem(i, &item)) item.cxy = item.fmt = 0;
        columns.push_back(Column{item.cxy, item.fmt});
    }
    return columns;
}

int CDSStatisticList::GetTotalColumnWidth() const {
    int total = 0;
    for (const Column& c : ReadColumns()) total += c.width;
    return total;
}

namespace {

// The LVCF and HDI flags use different bit values, so the mask is translated flag by flag instead
// of copied. The left, right and centre formats have the same values in both sets, which lets fmt
// pass through as it is.
HDITEMA HeaderItemOf(const LVCOLUMNA& c) {
    HDITEMA item{};
    if (c.mask & LVCF_FMT) item.mask |= HDI_FORMAT;
    if (c.mask & LVCF_WIDTH) item.mask |= HDI_WIDTH;
    if (c.mask & LVCF_TEXT) item.mask |= HDI_TEXT;
    if (c.mask & LVCF_IMAGE) item.mask |= HDI_IMAGE;
    if (c.mask & LVCF_ORDER) item.mask |= HDI_ORDER;
    item.fmt = c.fmt;
    item.cxy = c.cx;
    item.pszText = c.pszText;
    item.cchTextMax = c.cchTextMax;
    item.iImage = c.iImage;
    item.iOrder = c.iOrder;
    return item;
}

}  // namespace

// Adds an empty cell to every existing row and a column to the header, keeping cell indexes equal
// to column indexes. Returns the header's index, or -1 for a negative column or when there is no
// header window.
int CDSStatisticList::InsertColumnItem(int column, const LVCOLUMNA& record) {
    if (column < 0 || m_pHeader == nullptr || m_pHeader->m_hWnd == nullptr) return -1;
    for (auto& row : m_rows) {
        // A position past the end of a row is cut back to an append: column 10 on a row of 3 cells
        // inserts at 3.
        const auto at = std::min<std::size_t>(static_cast<std::size_t>(column), row->size());
        row->insert(row->begin() + static_cast<std::ptrdiff_t>(at), std::make_unique<DSListCell>());
    }
    HDITEMA item = HeaderItemOf(record);
    // The format flag is forced on because HDF_SORTUP is added to every column, even when the
    // caller gave no format of its own.
    item.mask |= HDI_FORMAT;
    item.fmt = ((record.mask & LVCF_FMT) ? record.fmt : 0) | HDF_SORTUP;
    const int index = m_pHeader->InsertItem(column, &item);
    RecalcLayout();
    return index;
}

// Convenience form that packs its arguments into an LVCOLUMNA. A null text becomes an empty
// string, since strlen needs a valid pointer, and the length includes the terminator: "Name" gives
// 5.
int CDSStatisticList::InsertColumn(const char* text, int column, int format, int width) {
    LVCOLUMNA record{};
    record.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    record.fmt = format;
    record.cx = width;
    record.pszText = const_cast<char*>(text ? text : "");
    record.cchTextMax = static_cast<int>(std::strlen(record.pszText)) + 1;
    record.iSubItem = -1;
    return InsertColumnItem(column, record);
}

// Changes just the fields named in record.mask; the other header fields stay as they are, and the
// stored rows are not touched.
BOOL CDSStatisticList::SetColumn(int column, const LVCOLUMNA& record) {
    if (column < 0 || m_pHeader == nullptr || m_pHeader->m_hWnd == nullptr) return FALSE;
    HDITEMA item = HeaderItemOf(record);
    return static_cast<BOOL>(
        m_pHeader->SendMessage(HDM_SETITEMA, column, reinterpret_cast<LPARAM>(&item)));
}

// The caller's mask chooses what is read, and a text request needs pszText and cchTextMax set
// beforehand. Fields not requested return with the values the caller passed in, because they make
// the round trip through HeaderItemOf.
BOOL CDSStatisticList::GetColumn(int column, LVCOLUMNA& record) const {
    if (column < 0 || m_pHeader == nullptr || m_pHeader->m_hWnd == nullptr) return FALSE;
    HDITEMA item = HeaderItemOf(record);
    if (!m_pHeader->GetItem(column, &item)) return FALSE;
    record.fmt = item.fmt;
    record.cx = item.cxy;
    // The pointer is copied back because a header control may answer a text request by pointing at
    // its own text instead of filling the caller's buffer. Read the text through record.pszText,
    // not through the original buffer.
    record.pszText = item.pszText;
    record.cchTextMax = item.cchTextMax;
    record.iImage = item.iImage;
    record.iOrder = item.iOrder;
    return TRUE;
}

// Removes the matching cell from each row long enough to have one, then the header column, so
// later cells move down one index together with their columns.
int CDSStatisticList::DeleteColumn(int column) {
    if (column < 0 || m_pHeader == nullptr || m_pHeader->m_hWnd == nullptr) return 0;
    for (auto& row : m_rows)
        if (column < static_cast<int>(row->size()))
            row->erase(row->begin() + static_cast<std::ptrdiff_t>(column));
    const int answer = m_pHeader->DeleteItem(column);
    RecalcLayout();
    return answer;
}

int CDSStatisticList::GetHeaderImage(int column) const {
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

void CDSStatisticList::FreeRows() {
    m_rows.clear();
    m_nAnchor = -1;
}

// Creates a full row with one cell per header column and fills the first cell from the record. It
// neither notifies nor relayouts, which leaves both InsertItem forms free to finish the row first.
// Fails with -1 for a negative index or when there are no columns, since a row needs its cell 0 to
// hold state and data.
int CDSStatisticList::InsertRow(const LVITEMA& record) {
    const int columns = GetColumnCount();
    if (record.iItem < 0 || columns <= 0) return -1;
    auto row = std::make_unique<Row>();
    row->reserve(static_cast<std::size_t>(columns));
    for (int i = 0; i < columns; ++i) row->push_back(std::make_unique<DSListCell>());
    DSListCell& first = *(*row)[0];
    if (record.mask & LVIF_TEXT) first.SetText(record.pszText);
    if (record.mask & LVIF_IMAGE) first.item.iImage = record.iImage;
    if (record.mask & LVIF_PARAM) first.item.lParam = record.lParam;
    if (record.mask & LVIF_INDENT) first.item.iIndent = record.iIndent;
    first.data.m_clrText = m_clrText;
    // DrawItem reads this value as "no colour of its own", so the cell shows the stripe of its
    // row.
    first.data.m_clrBack = 0xFFFFFFFF;
    first.data.m_nImage = record.iImage;
    first.data.m_pItemData = record.lParam;
    // An index past the end becomes an append: inserting at 50 into a list of 3 rows lands at 3.
    const int at = std::min(record.iItem, GetItemCount());
    m_rows.insert(m_rows.begin() + at, std::move(row));
    // The anchor follows its row. With the anchor on row 4, an insert at 2 moves it to 5, while an
    // insert at 6 leaves it alone.
    if (m_nAnchor >= at) ++m_nAnchor;
    return at;
}

int CDSStatisticList::InsertItem(const LVITEMA& item) {
    const int at = InsertRow(item);
    if (at < 0) return -1;
    // The handle is saved before the notification because the owner's handler may destroy this
    // control. After that, only local values may be used until Alive has confirmed the window.
    HWND self = m_hWnd;
    if (!SendNotify(LVN_INSERTITEM, item.iItem, 0, CPoint(0, 0))) return at;
    if (Alive(self)) RecalcLayout();
    return at;
}

// Inserts a row with text and a background colour for its first cell. The returned index is where
// the row was put; a handler of the notification can change the list before the caller gets to use
// it.
int CDSStatisticList::InsertItem(const char* text, int row, std::uint32_t backColour) {
    LVITEMA record{};
    record.mask = LVIF_TEXT;
    record.iItem = row;
    record.pszText = const_cast<char*>(text ? text : "");
    const int at = InsertRow(record);
    if (at < 0) return -1;
    // Coloured before the owner hears of the row: it may rebuild the list in its handler.
    DSListItemData& first = (*m_rows[static_cast<std::size_t>(at)])[0]->data;
    first.m_clrText = m_clrText;
    first.m_clrBack = backColour;
    first.m_nImage = -1;
    HWND self = m_hWnd;
    if (SendNotify(LVN_INSERTITEM, row, 0, CPoint(0, 0)) && Alive(self)) RecalcLayout();
    return at;
}

// The row is already gone when LVN_DELETEITEM reaches the owner, so a handler that reads this
// index sees the row that moved up into its place.
BOOL CDSStatisticList::DeleteItem(int row) {
    if (row < 0 || row >= GetItemCount()) return FALSE;
    m_rows.erase(m_rows.begin() + row);
    // An anchor on the deleted row is dropped, and one further down moves up with its row:
    // deleting row 2 turns anchor 5 into 4.
    if (m_nAnchor == row)
        m_nAnchor = -1;
    else if (m_nAnchor > row)
        --m_nAnchor;
    HWND self = m_hWnd;
    if (SendNotify(LVN_DELETEITEM, row, 0, CPoint(0, 0)) && Alive(self)) RecalcLayout();
    return TRUE;
}

// Empties the list first and notifies afterwards, so the handler finds zero rows. The layout is
// skipped when the handler has destroyed the control.
BOOL CDSStatisticList::DeleteAllItems() {
    FreeRows();
    HWND self = m_hWnd;
    if (SendNotify(LVN_DELETEALLITEMS, 0, 0, CPoint(0, 0)) && Alive(self)) RecalcLayout();
    return TRUE;
}

// Returns null outside the range. The list keeps ownership, so the pointer must not be held across
// calls that remove rows or notify the owner.
CDSStatisticList::Row* CDSStatisticList::GetRow(int row) {
    if (row < 0 || row >= GetItemCount()) return nullptr;
    return m_rows[static_cast<std::size_t>(row)].get();
}

// Checks the column against the header and also against the row's own length, because the two are
// separate stores and indexing relies on the second.
bool CDSStatisticList::BadCell(int row, int column) const {
    if (row < 0 || row >= GetItemCount() || column < 0 || column >= GetColumnCount()) return true;
    return column >= static_cast<int>(m_rows[static_cast<std::size_t>(row)]->size());
}

// Cells sit behind their own pointers, so the result survives inserting other rows or columns, but
// not deleting its own row or column.
DSListCell* CDSStatisticList::GetCell(int row, int column) {
    if (BadCell(row, column)) return nullptr;
    return (*m_rows[static_cast<std::size_t>(row)])[static_cast<std::size_t>(column)].get();
}

DSListItemData* CDSStatisticList::GetCellData(int row, int column) {
    DSListCell* cell = GetCell(row, column);
    return cell ? &cell->data : nullptr;
}

// ---- Cells ------------------------------------------------------------------------------------

BOOL CDSStatisticList::SetItem(const LVITEMA& record) {
    DSListCell* cell = GetCell(record.iItem, record.iSubItem);
    if (cell == nullptr) return FALSE;
    if (record.mask & LVIF_TEXT) cell->SetText(record.pszText);
    if (record.mask & LVIF_IMAGE) cell->item.iImage = record.iImage;
    if (record.mask & LVIF_PARAM) cell->item.lParam = record.lParam;
    if (record.mask & LVIF_INDENT) cell->item.iIndent = record.iIndent;
    cell->data.m_nImage = record.iImage;
    cell->data.m_clrText = m_clrText;
    cell->data.m_clrBack = 0xFFFFFFFF;
    return TRUE;
}

// Writes column 0 through SetItem, so it resets that cell's colours as well.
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

// Returns a copy, so the result stays valid when the row is later changed or deleted; a bad cell
// gives an empty string.
std::string CDSStatisticList::GetItemText(int row, int column) const {
    if (BadCell(row, column)) return std::string();
    return (*m_rows[static_cast<std::size_t>(row)])[static_cast<std::size_t>(column)]->Text();
}

BOOL CDSStatisticList::SetRowImageKey(int row, const char* key) {
    DSListItemData* data = GetCellData(row, 0);
    if (data == nullptr) return FALSE;
    data->m_strImageKey = key ? key : "";
    return TRUE;
}

// The flag alone makes DrawItem set space aside: with no image key the text just moves 4 pixels to
// the right. A check box in the same cell takes precedence over the image.
BOOL CDSStatisticList::ShowRowImage(int row) {
    DSListItemData* data = GetCellData(row, 0);
    if (data == nullptr) return FALSE;
    data->m_bImageShown = 1;
    return TRUE;
}

// Turns the cell into a bar cell and resets the value to 0, so SetCellPercent has to come after
// this call. In a bar cell DrawItem draws the bar and its value in place of the cell's text, check
// box or image.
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

BOOL CDSStatisticList::SetCellPercent(int row, int column, float percent) {
    DSListItemData* data = GetCellData(row, column);
    if (data == nullptr) return FALSE;
    data->m_fBarPercent = percent;
    return TRUE;
}

// Values are appended, and SortByColumn takes the first one as the key of the cell.
void CDSStatisticList::SetCellSortValue(int row, int column, const vorn::VariableData& value) {
    if (DSListItemData* data = GetCellData(row, column)) data->m_values.push_back(value);
}

// Repaints the whole control once the cell is known to exist; there is no partial repaint.
void CDSStatisticList::RedrawCell(int row, int column) {
    if (GetCell(row, column) != nullptr) Redraw();
}

// ---- State and selection ----------------------------------------------------------------------

BOOL CDSStatisticList::SetItemState(int row, UINT state, UINT mask) {
    DSListCell* cell = GetCell(row, 0);
    if (cell == nullptr) return FALSE;
    cell->item.state = state & mask;
    return TRUE;
}

UINT CDSStatisticList::GetItemState(int row, UINT mask) const {
    if (BadCell(row, 0)) return 0;
    return (*m_rows[static_cast<std::size_t>(row)])[0]->item.state & mask;
}

// Makes this the single selected row and repaints without telling the owner; OnKeyDown sends
// LVN_ITEMCHANGED itself afterwards. A bad row leaves the old selection in place.
void CDSStatisticList::SelectRow(int row) {
    if (BadCell(row, 0)) return;
    for (auto& r : m_rows)
        if (!r->empty()) (*r)[0]->item.state &= ~LVIS_SELECTED;
    (*m_rows[static_cast<std::size_t>(row)])[0]->item.state = LVIS_SELECTED | LVIS_FOCUSED;
    Redraw();
}

POSITION CDSStatisticList::GetFirstSelectedItemPosition() const {
    for (int i = 0; i < GetItemCount(); ++i)
        if (GetItemState(i, LVIS_SELECTED)) return ToPosition(i + 1);
    return nullptr;
}

// Returns the row held in position and moves position to the next selected one, or to null at the
// end. With rows 2 and 5 selected, position starts at 3, the first call returns 2 and sets 6, and
// the second returns 5 and sets null.
int CDSStatisticList::GetNextSelectedItem(POSITION& position) const {
    const int current = FromPosition(position) - 1;
    position = nullptr;
    for (int i = current + 1; i < GetItemCount(); ++i)
        if (GetItemState(i, LVIS_SELECTED)) {
            position = ToPosition(i + 1);
            break;
        }
    return current;
}

// The enabled flag of the first cell stands for the whole row.
BOOL CDSStatisticList::IsRowEnabled(int row) const {
    if (BadCell(row, 0)) return FALSE;
    return (*m_rows[static_cast<std::size_t>(row)])[0]->data.m_bEnabled != 0;
}

LPARAM CDSStatisticList::GetRowData(int row) const {
    if (BadCell(row, 0)) return 0;
    return (*m_rows[static_cast<std::size_t>(row)])[0]->item.lParam;
}

int CDSStatisticList::CountCheckedInColumn(int column) const {
    int count = 0;
    for (int i = 0; i < GetItemCount(); ++i)
        if (!BadCell(i, column) &&
            (*m_rows[static_cast<std::size_t>(i)])[static_cast<std::size_t>(column)]
                    ->data.m_nCheck == 1)
            ++count;
    return count;
}

// ---- Notifications ----------------------------------------------------------------------------

bool CDSStatisticList::Alive(HWND self) const {
    return self != nullptr && ::IsWindow(self) && CWnd::FromHandlePermanent(self) == this;
}

// Sends WM_NOTIFY synchronously, so the owner's handler runs to its end inside this call and may
// rebuild or destroy the list. A false result means the control is gone and the caller must return
// at once; with nobody to notify it answers true.
bool CDSStatisticList::SendNotify(UINT code, int row, int column, CPoint point) {
    if (m_hWnd == nullptr) return false;
    // The owner window when one is set, else the parent.
    HWND target = ::GetWindow(m_hWnd, GW_OWNER);
    if (target == nullptr) target = ::GetParent(m_hWnd);
    if (target == nullptr) return true;
    NMLISTVIEW record{};
    record.hdr.hwndFrom = m_hWnd;
    record.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    record.hdr.code = code;
    record.iItem = row;
    record.iSubItem = column;
    POINT screen = point;
    ::ClientToScreen(m_hWnd, &screen);
    // ptAction is handed over in screen coordinates, although callers pass client ones.
    record.ptAction = screen;
    HWND self = m_hWnd;
    ::SendMessage(target, WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record));
    return Alive(self);
}

// Posts the row and column as wParam and lParam of a private message, looking for the parent
// before the owner, and follows the same rule as SendNotify: on false, touch nothing more.
bool CDSStatisticList::SendToParent(UINT message, int row, int column) {
    HWND target = ::GetParent(m_hWnd);
    if (target == nullptr) target = ::GetWindow(m_hWnd, GW_OWNER);
    if (target == nullptr) return true;
    HWND self = m_hWnd;
    ::SendMessage(target, message, static_cast<WPARAM>(row), static_cast<LPARAM>(column));
    return Alive(self);
}

// Watches the header child. A click on it is passed on to the owner as LVN_COLUMNCLICK, and a
// changed item, such as a new width, relayouts and repaints the list.
BOOL CDSStatisticList::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr != nullptr && m_pHeader != nullptr && hdr->hwndFrom == m_pHeader->m_hWnd) {
        if (hdr->code == HDN_ITEMCLICKA) {
            auto* header = reinterpret_cast<NMHEADERA*>(hdr);
            HWND self = m_hWnd;
            // TRUE ends the handling here, because calling the base class would use a control that
            // no longer exists.
            if (!SendNotify(LVN_COLUMNCLICK, header->iItem, 0, CPoint(0, 0)) || !Alive(self))
                return TRUE;
        } else if (hdr->code == HDN_ITEMCHANGEDA) {
            RecalcLayout();
            Redraw();
        }
    }
    return CDSControl::OnNotify(wParam, lParam, result);
}

// ---- Geometry ---------------------------------------------------------------------------------

RECT CDSStatisticList::GetBodyRect() const {
    CRect client;
    if (m_hWnd != nullptr) GetClientRect(&client);
    RECT body = client;
    body.top += kHeaderHeight;
    if (m_bHorzShown) body.bottom -= kBarThickness;
    if (m_bVertShown) body.right -= kBarThickness;
    if (body.bottom < body.top) body.bottom = body.top;
    if (body.right < body.left) body.right = body.left;
    return body;
}

RECT CDSStatisticList::GetRowRect(int row) const {
    const RECT body = GetBodyRect();
    const int width = m_paintColumns.empty() ? GetTotalColumnWidth() : [&] {
        int total = 0;
        for (const Column& c : m_paintColumns) total += c.width;
        return total;
    }();
    RECT r;
    r.left = body.left + m_nHorzOffset;
    r.right = r.left + width;
    // Row 0 ignores the vertical offset and stays under the header. With rows 20 high and an
    // offset of -50, row 3 starts at 60 - 50 = 10 below the body top, partly behind the title.
    r.top = row == 0 ? body.top : body.top + row * m_nRowHeight + m_nVertOffset;
    r.bottom = r.top + m_nRowHeight;
    return r;
}

// Uses the paint snapshot while one exists and otherwise reads the header. A column outside the
// range gives a zero rectangle.
RECT CDSStatisticList::GetCellRect(int row, int column) const {
    const RECT body = GetBodyRect();
    const std::vector<Column> read = m_paintColumns.empty() ? ReadColumns() : std::vector<Column>();
    const std::vector<Column>& columns = m_paintColumns.empty() ? read : m_paintColumns;
    RECT r{0, 0, 0, 0};
    if (column < 0 || column >= static_cast<int>(columns.size())) return r;
    int left = body.left + m_nHorzOffset;
    for (int i = 0; i < column; ++i) left += columns[static_cast<std::size_t>(i)].width;
    r.left = left;
    r.right = left + columns[static_cast<std::size_t>(column)].width;
    r.top = row == 0 ? body.top : body.top + row * m_nRowHeight + m_nVertOffset;
    r.bottom = r.top + m_nRowHeight;
    return r;
}

// Fills in row and column and returns the row, or -1 on a miss. Widths are read fresh from the
// header, because the paint snapshot exists just while painting.
int CDSStatisticList::HitTest(LVHITTESTINFO* info) const {
    if (info == nullptr) return -1;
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
    if (p.x < left || p.x >= left + total) return -1;
    // Row 0 is tried first and always lies at the body top; the data rows do not overlap each
    // other, so the one under the point follows from its y.
    int row = -1;
    if (p.y >= body.top && p.y < body.top + m_nRowHeight) {
        row = 0;
    } else {
        // Undoes the scroll to get a position in the content. With rows 20 high, an offset of -50
        // and a point 30 below the body top, y is 80 and the row is 4.
        const int y = p.y - body.top - m_nVertOffset;
        if (y >= 0) {
            const int r = y / m_nRowHeight;
            // A result of 0 is refused here, since the title is hit through its fixed slot above
            // and not at the place it would have scrolled to.
            if (r >= 1 && r < rows) row = r;
        }
    }
    if (row < 0) return -1;
    info->iItem = row;
    int x = left;
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const int w = columns[static_cast<std::size_t>(i)].width;
        if (p.x >= x && p.x < x + w) {
            info->iSubItem = i;
            break;
        }
        x += w;
    }
    return row;
}

// ---- Layout -----------------------------------------------------------------------------------

void CDSStatisticList::ClampOffsets() {
    const RECT body = GetBodyRect();
    const int bodyWidth = body.right - body.left, bodyHeight = body.bottom - body.top;
    const int total = GetTotalColumnWidth();
    m_nHorzOffset = total > bodyWidth ? std::clamp(m_nHorzOffset, bodyWidth - total, 0) : 0;
    const int content = ContentHeight();
    m_nVertOffset = content > bodyHeight ? std::clamp(m_nVertOffset, bodyHeight - content, 0) : 0;
}

// Scrolls the header by moving its window left and widening it by the same amount. In a client 300
// wide with no vertical bar and an offset of -40, it sits at x = -40 with width 340, so its right
// edge stays at 300.
void CDSStatisticList::PlaceHeader() {
    if (m_pHeader == nullptr || m_pHeader->m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    const int x = client.left + m_nHorzOffset;
    const int right = client.right - (m_bVertShown ? kBarThickness : 0);
    PlaceChild(*this, *m_pHeader, x, client.top, std::max(0, right - x), kHeaderHeight);
}

// Call this after anything that changes rows, columns or size. It does nothing until both bars
// exist, and it does not repaint the rows, which is left to the caller.
void CDSStatisticList::RecalcLayout() {
    if (m_hWnd == nullptr || m_horzBar.m_hWnd == nullptr || m_vertBar.m_hWnd == nullptr) return;
    CRect c;
    GetClientRect(&c);
    const bool horz = GetTotalColumnWidth() > c.Width();
    const bool vert = ContentHeight() > c.Height();
    // Rows come and go one at a time while a page fills the list: what did not change is left
    // alone, so that a row costs no window moves and no bar paints.
    PlaceChild(*this, m_horzBar, c.left, c.bottom - kBarThickness,
               std::max(0, c.Width() - (vert ? kBarThickness : 0)), kBarThickness);
    PlaceChild(*this, m_vertBar, c.right - kBarThickness, c.top, kBarThickness,
               std::max(0, c.Height() - (horz ? kBarThickness : 0)));
    // Both flags must be set before UpdateScrollInfo and PlaceHeader, because the body rectangle
    // and the header width are worked out from them.
    m_bHorzShown = horz ? 1 : 0;
    m_bVertShown = vert ? 1 : 0;
    ShowChild(m_horzBar, horz);
    ShowChild(m_vertBar, vert);
    UpdateScrollInfo();
    if (horz) m_horzBar.UpdateWindow();
    if (vert) m_vertBar.UpdateWindow();
    // The header comes last, since UpdateScrollInfo may have clamped the horizontal offset that
    // its position depends on.
    PlaceHeader();
}

// Clamps the offsets, then hands them to the bars with the sign reversed. For 500 pixels of
// columns, a body of 300 and an offset of -120, the horizontal bar gets range 0 to 500, page 300
// and position 120. The larger of content and body is used so that the range is not smaller than
// the page.
void CDSStatisticList::UpdateScrollInfo() {
    if (m_horzBar.m_hWnd == nullptr || m_vertBar.m_hWnd == nullptr) return;
    ClampOffsets();
    const RECT body = GetBodyRect();
    const int bodyWidth = body.right - body.left, bodyHeight = body.bottom - body.top;
    SCROLLINFO h{sizeof(SCROLLINFO),
                 SIF_RANGE | SIF_PAGE | SIF_POS,
                 0,
                 std::max(GetTotalColumnWidth(), bodyWidth),
                 static_cast<UINT>(bodyWidth),
                 -m_nHorzOffset,
                 0};
    ApplyScrollInfo(m_horzBar, h);
    SCROLLINFO v{sizeof(SCROLLINFO),
                 SIF_RANGE | SIF_PAGE | SIF_POS,
                 0,
                 std::max(ContentHeight(), bodyHeight),
                 static_cast<UINT>(bodyHeight),
                 -m_nVertOffset,
                 0};
    ApplyScrollInfo(m_vertBar, v);
}

void CDSStatisticList::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    RecalcLayout();
    Redraw();
}

// ---- Painting ---------------------------------------------------------------------------------

void CDSStatisticList::Redraw() {
    if (m_hWnd == nullptr || !m_bRedraw || !IsWindowVisible()) return;
    CClientDC dc(this);
    Paint(&dc);
}

void CDSStatisticList::OnPaint() {
    CPaintDC dc(this);
    Paint(&dc);
}

// Reports the background as erased because Paint covers the whole client area itself; erasing
// first would show as flicker.
BOOL CDSStatisticList::OnEraseBkgnd(CDC*) { return TRUE; }

void CDSStatisticList::OnSysColorChange() { LoadColours(); }

// Renders the frame into m_pPixels and copies it to the DC in one blit. The pixel buffer is kept
// between calls and replaced when the client size changes. If allocation fails the frame is
// skipped and the next call tries again.
void CDSStatisticList::Paint(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    if (w <= 0 || h <= 0 || dc == nullptr) return;
    if (m_pPixels == nullptr || m_cxPixels != w || m_cyPixels != h) {
        std::free(m_pPixels);
        // The cast to size_t comes first so that the multiplication is done in that type and not
        // in int; each pixel takes 4 bytes.
        m_pPixels = static_cast<std::uint32_t*>(std::calloc(static_cast<std::size_t>(w) * h, 4));
        m_cxPixels = m_pPixels ? w : 0;
        m_cyPixels = m_pPixels ? h : 0;
        if (m_pPixels == nullptr) return;
    }
    m_buffer.AttachBuffer(h, w, m_pPixels);
    m_buffer.FillRect(RECT{0, 0, w, h}, m_clrEvenRow);
    HFONT oldFont = m_buffer.SelectFont(skin::GetSkinFontHandle("FONT_LIST"));
    // From here until the clear near the end, the row and cell geometry and DrawItem share this
    // one reading of the header. Left in place, it would give them stale widths after a column was
    // resized.
    m_paintColumns = ReadColumns();
    const RECT body = GetBodyRect();
    const int rows = GetItemCount();
    if (m_nRowHeight > 0 && body.bottom > body.top) {
        m_buffer.SetClipRect(&body);
        // Stripes in row steps from the title's slot on, so the body below the last row goes on
        // with the row pattern.
        const int first = std::max(0, -m_nVertOffset / m_nRowHeight);
        // Starts at the first stripe that reaches into the body. With rows 20 high and an offset
        // of -50 that is stripe 2, whose top lies 10 above the body. The loop ends at the body
        // bottom, which it reaches because the row height was checked to be positive.
        for (int i = first;; ++i) {
            const int top = body.top + m_nVertOffset + i * m_nRowHeight;
            if (top >= body.bottom) break;
            const std::uint32_t colour =
                i == 0 ? kTitleRowColour : (i % 2 == 0 ? m_clrEvenRow : m_clrOddRow);
            m_buffer.FillRect(RECT{body.left, top, body.right, top + m_nRowHeight}, colour);
        }
        DRAWITEMSTRUCT draw{};
        draw.CtlType = ODT_LISTVIEW;
        draw.CtlID = static_cast<UINT>(GetDlgCtrlID());
        draw.itemAction = ODA_DRAWENTIRE;
        draw.hwndItem = m_hWnd;
        // The window's DC goes into the record, but DrawItem draws into m_buffer.
        draw.hDC = dc->GetSafeHdc();
        auto drawRow = [&](int row) {
            draw.itemID = static_cast<UINT>(row);
            draw.itemState = GetItemState(row, 0xFFFFFFFFu);
            draw.rcItem = GetRowRect(row);
            DrawItem(&draw);
        };
        if (rows > 0) drawRow(0);
        // The last row that shows at least one pixel. For a body 100 high, rows 20 high and an
        // offset of -50 this is (100 + 50 - 1) / 20 = 7; row 7 starts at 90 and row 8 would start
        // at 100, just outside.
        const int last =
            std::min(rows - 1, (body.bottom - body.top - m_nVertOffset - 1) / m_nRowHeight);
        for (int row = std::max(1, first); row <= last; ++row) drawRow(row);
        m_buffer.SetClipRect(nullptr);
        // With the clip removed, this fills the bottom right corner square, which lies outside the
        // body when a bar is shown and is not covered by the stripes.
        if (m_bHorzShown || m_bVertShown)
            m_buffer.FillRect(RECT{w - kBarThickness, h - kBarThickness, w, h}, 0xFFFFFFFF);
        // The title stays in the top slot over whatever row scrolled under it.
        if (m_nVertOffset != 0 && rows > 0) {
            m_buffer.SetClipRect(&body);
            drawRow(0);
            m_buffer.SetClipRect(nullptr);
        }
    }
    m_paintColumns.clear();
    // The previous font goes back while the buffer is still attached. Release then lets go of the
    // pixels, which this object still owns and blits next.
    m_buffer.SelectFont(oldFont);
    m_buffer.Release();
    skin::SkinBlitDib(w, h, dc->GetSafeHdc(), 0, 0, w, h, m_pPixels, 0, 0);
}

// With the focus elsewhere and LVS_SHOWSELALWAYS not set, both arguments are left as they were, so
// the cell keeps the colours the caller had worked out.
void CDSStatisticList::GetSelectionColours(std::uint32_t& back, std::uint32_t& text) const {
    if (::GetFocus() == m_hWnd) {
        back = m_clrSelection;
        text = m_clrSelectedText;
    } else if (GetStyle() & LVS_SHOWSELALWAYS) {
        back = m_clrSelection;
        text = m_clrText;
    }
}

// Draws one row into m_buffer, which has to be attached, as it is during Paint. For each column it
// picks the colours, fills the cell, then adds content and separator.
void CDSStatisticList::DrawItem(LPDRAWITEMSTRUCT draw) {
    if (draw == nullptr || !m_buffer.IsAttached()) return;
    const int row = static_cast<int>(draw->itemID);
    Row* cells = GetRow(row);
    if (cells == nullptr) return;
    const RECT item = draw->rcItem;
    const RECT body = GetBodyRect();
    const std::uint32_t rowColour =
        row == 0 ? kTitleRowColour : (row % 2 == 0 ? m_clrEvenRow : m_clrOddRow);
    // The title is drawn without selection colours even if its state says it is selected.
    const bool selected = row != 0 && (draw->itemState & LVIS_SELECTED) != 0;
    if (selected)
        m_buffer.FillRect(RECT{item.left, item.top, body.right, item.bottom}, m_clrSelection);
    else
        m_buffer.FillRect(item, rowColour);
    const std::vector<Column> read = m_paintColumns.empty() ? ReadColumns() : std::vector<Column>();
    const std::vector<Column>& columns = m_paintColumns.empty() ? read : m_paintColumns;
    const int count = static_cast<int>(columns.size());
    int x = item.left;
    for (int column = 0; column < count; ++column) {
        const Column& c = columns[static_cast<std::size_t>(column)];
        // One pixel is left free on either side. A column at x = 100 with width 80 fills 101 to
        // 179, its separator is drawn at 179, and the next column starts at 180.
        RECT r{x + 1, item.top, x + c.width - 1, item.bottom};
        x += c.width;
        // Columns scrolled entirely out of the body to the left or right are skipped.
        if (r.right < body.left || r.left > body.right) continue;
        const DSListCell* cell = column < static_cast<int>(cells->size())
                                     ? (*cells)[static_cast<std::size_t>(column)].get()
                                     : nullptr;
        std::uint32_t text = m_clrText, back = rowColour;
        if (cell != nullptr) {
            // 0xFFFFFFFF marks a colour as not set. A white background given with this value
            // therefore does not hide the stripe of an odd row. The disabled colour comes last and
            // overrides the cell's own text colour.
            if (cell->data.m_clrText != 0xFFFFFFFFu) text = cell->data.m_clrText;
            if (cell->data.m_clrBack != 0xFFFFFFFFu) back = cell->data.m_clrBack;
            if (cell->data.m_bEnabled == 0) text = m_clrDisabledText;
        }
        // Selection is applied after the cell's own colours, so it replaces them whenever it is
        // shown.
        if (selected) GetSelectionColours(back, text);
        m_buffer.FillRect(r, back);
        if (cell == nullptr) continue;
        if (cell->data.m_bBar) {
            DrawCellBar(*cell, r);
        } else {
            RECT content = r;
            if (cell->data.m_nCheck != -1)
                DrawCellCheck(*cell, content);
            else if (cell->data.m_bImageShown)
                DrawCellImage(*cell, content);
            DrawCellText(*cell, content, row, column, c.format, text);
        }
        if (column != count - 1) {
            m_buffer.m_clrPen = kSeparatorColour;
            m_buffer.m_nPenWidth = 1;
            m_buffer.MoveTo(POINT{r.right, r.top});
            m_buffer.LineTo(r.right, r.bottom);
        }
        if (row == 0 && cell->data.m_nSortIndicator != 0) {
            // An indicator of 1 draws the upward arrow, and other nonzero values the downward one.
            // The arrow takes the strip from 10 to 2 pixels before the right edge, drawn over the
            // caption.
            const char* key = cell->data.m_nSortIndicator == 1 ? "SORT_UP" : "SORT_DOWN";
            std::uint32_t* pixels;
            skin::DSSkinImage* info;
            ImageOf(key, &pixels, &info);
            skin::DrawSkinImage(&m_buffer, pixels, info, r.right - 10, r.top + 6, r.right - 2,
                                r.bottom - 6);
        }
    }
}

// Draws one line of text, aligned by the column's format. The rectangle is a copy, already
// narrowed by the check box or image drawn before it, and text without any room left after the
// margins is skipped.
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
    r.left += m_nTextMargin;
    r.right -= m_nTextMargin;
    if (r.right <= r.left) return;
    m_buffer.m_clrText = colour;
    m_buffer.m_nBkMode = 1;
    m_buffer.DrawText(text, -1, &r, flags, FALSE);
}

// Draws the box at the left when text follows and centred when the cell has none. The rectangle is
// taken by reference, and its left edge moves past the box so that the text starts after it; if
// the skin has no such image, the text keeps the full width.
void CDSStatisticList::DrawCellCheck(const DSListCell& cell, RECT& r) {
    std::uint32_t* pixels;
    skin::DSSkinImage* info;
    ImageOf(cell.data.m_nCheck == 1 ? "CHECKBOX_CHECKED_NOR" : "CHECKBOX_UNCHECKED_NOR", &pixels,
            &info);
    if (info == nullptr) return;
    const bool hasText = *cell.Text() != '\0';
    const int x = hasText ? r.left + 3 : r.left + (r.right - r.left - info->width) / 2;
    const int y = r.top + (r.bottom - r.top - info->height) / 2;
    skin::DrawSkinImage(&m_buffer, pixels, info, x, y, x + info->width, y + info->height);
    r.left += info->width + 3;
}

// Works like the check box but with a wider indent: the picture starts 10 pixels in, and the text
// area moves by the picture's width plus 14.
void CDSStatisticList::DrawCellImage(const DSListCell& cell, RECT& r) {
    if (cell.data.m_strImageKey.empty()) {
        r.left += 4;
        return;
    }
    std::uint32_t* pixels;
    skin::DSSkinImage* info;
    ImageOf(cell.data.m_strImageKey.c_str(), &pixels, &info);
    if (info == nullptr) return;
    const bool hasText = *cell.Text() != '\0';
    const int x = hasText ? r.left + 10 : r.left + (r.right - r.left - info->width) / 2 + 10;
    const int y = r.top + (r.bottom - r.top - info->height) / 2;
    skin::DrawSkinImage(&m_buffer, pixels, info, x, y, x + info->width, y + info->height);
    r.left += info->width + 14;
}

void CDSStatisticList::DrawCellBar(const DSListCell& cell, RECT r) {
    const float percent = cell.data.m_fBarPercent;
    if (!(percent >= 0.0f)) return;  // negative or not a number: no bar, no value
    r.left += 1;
    const int width = r.right - r.left - 2;
    // The fraction is cut off before scaling, so at width 200 a value of 45.7 fills 200 * 45 / 100
    // = 90, while the text still shows 45.70. The product is formed in long long so that a large
    // value does not overflow int.
    const long long filled =
        static_cast<long long>(width) * static_cast<long long>(std::trunc(percent)) / 100;
    m_buffer.FillRect(RECT{r.left + 1, r.top + 1, r.left + static_cast<int>(filled), r.bottom - 1},
                      cell.data.m_clrBar);
    // The large buffer leaves room for a wide float printed with %.2f, and snprintf bounds the
    // write in any case.
    char value[64];
    UINT flags = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
    const char* shown = value;
    if (cell.data.m_bBarText) {
        // A caption, or the value, centred over the bar.
        flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
        if (!cell.data.m_strBarText.empty())
            shown = cell.data.m_strBarText.c_str();
        else
            std::snprintf(value, sizeof value, "%.2f%%", static_cast<double>(percent));
    } else {
        std::snprintf(value, sizeof value, "%.2f", static_cast<double>(percent));
    }
    if (*shown == '\0') return;
    RECT t{r.left + m_nTextMargin, r.top, r.right - m_nTextMargin, r.bottom};
    const std::uint32_t colour =
        cell.data.m_clrText != 0xFFFFFFFFu ? cell.data.m_clrText : m_clrText;
    m_buffer.m_clrText = colour;
    m_buffer.m_nBkMode = 1;
    m_buffer.DrawText(shown, -1, &t, flags, FALSE);
}

// ---- Sorting ----------------------------------------------------------------------------------

void CDSStatisticList::SortByColumn(int column, bool descending) {
    const int n = GetItemCount();
    if (column < 0 || column >= GetColumnCount() || n < 3) return;
    // Row 0 stays: the passes run over rows 1 .. n-1 only.
    std::vector<vorn::VariableData> keys;
    keys.reserve(static_cast<std::size_t>(n - 1));
    for (int i = 1; i < n; ++i) {
        const DSListItemData* data = GetCellData(i, column);
        // A cell without a sort value still contributes a default key, so that key i keeps
        // standing for row i + 1.
        keys.push_back(data != nullptr && !data->m_values.empty() ? data->m_values.front()
                                                                  : vorn::VariableData());
    }
    const std::vector<int> order = DSColumnSortOrder(keys, descending);
    std::vector<std::unique_ptr<Row>> sorted;
    sorted.reserve(m_rows.size());
    sorted.push_back(std::move(m_rows[0]));
    // Each index refers to keys, which start at row 1, hence the + 1: index 0 takes row 1. The
    // order must name every data row exactly once, because a row taken twice would be empty the
    // second time and a row left out would be lost.
    for (int index : order)
        sorted.push_back(std::move(m_rows[static_cast<std::size_t>(index) + 1]));
    m_rows = std::move(sorted);
    Redraw();
    if (m_pHeader != nullptr && m_pHeader->m_hWnd != nullptr)
        m_pHeader->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---- Mouse ------------------------------------------------------------------------------------

void CDSStatisticList::SelectOnClick(int row) {
    if (row < 0 || row >= GetItemCount()) return;
    const bool shift = KeyDown(VK_SHIFT), ctrl = KeyDown(VK_CONTROL);
    auto state = [&](int i) -> UINT& {
        return (*m_rows[static_cast<std::size_t>(i)])[0]->item.state;
    };
    if (!shift && !ctrl) {
        for (int i = 0; i < GetItemCount(); ++i) state(i) &= ~LVIS_SELECTED;
        state(row) = LVIS_SELECTED | LVIS_FOCUSED;
        m_nAnchor = row;
    } else if (ctrl && !shift) {
        // Switching a row off with ctrl leaves the anchor where it was; switching one on makes it
        // the new anchor.
        if (state(row) & LVIS_SELECTED) {
            state(row) &= ~LVIS_SELECTED;
        } else {
            state(row) = LVIS_SELECTED | LVIS_FOCUSED;
            m_nAnchor = row;
        }
    } else if (m_nAnchor >= 0 && m_nAnchor < GetItemCount()) {
        for (int i = 0; i < GetItemCount(); ++i) state(i) &= ~LVIS_SELECTED;
        const int from = std::min(m_nAnchor, row), to = std::max(m_nAnchor, row);
        for (int i = from; i <= to; ++i) state(i) = LVIS_SELECTED | LVIS_FOCUSED;
    }
}

void CDSStatisticList::UpdateHeaderImage(int column) {
    const int image = GetHeaderImage(column);
    // Columns whose header has no image, or image 0, are left alone. For the others the image
    // becomes 2 when the number of checked cells equals the number of rows, and 1 otherwise.
    if (image == 0 || image == -1) return;
    SetHeaderImage(column, CountCheckedInColumn(column) == GetItemCount() ? 2 : 1);
}

// Order matters here: take the focus, sort if the title was hit, select, notify, and toggle the
// check box last. Every step that can run the owner's code is followed by a check that the control
// still exists.
void CDSStatisticList::OnLButtonDown(UINT, CPoint point) {
    HWND self = m_hWnd;
    SetFocus();
    // Changing the focus sends messages to other windows, whose handlers may destroy this one.
    if (!Alive(self)) return;
    LVHITTESTINFO hit{};
    hit.pt = point;
    HitTest(&hit);
    const int row = hit.iItem, column = hit.iSubItem;
    if (row < 0) {
        // A click beside the rows keeps the selection, but the repaint is still wanted because
        // selection colours depend on the focus just taken.
        Redraw();
        Default();
        return;
    }
    if (row == 0 && column >= 0) {
        // The title row sorts: down first, then up, and so on.
        if (DSListItemData* title = GetCellData(0, column)) {
            // An indicator of 0 or 1 leads to a descending sort and is stored as -1; the next
            // click finds -1, sorts ascending and stores 1. The other titles are cleared so that
            // one arrow shows at a time.
            const bool descending = title->m_nSortIndicator != -1;
            title->m_nSortIndicator = descending ? -1 : 1;
            for (int c = 0; c < GetColumnCount(); ++c)
                if (c != column)
                    if (DSListItemData* other = GetCellData(0, c)) other->m_nSortIndicator = 0;
            SortByColumn(column, descending);
        }
    }
    const DSListItemData* first = GetCellData(row, 0);
    // A disabled row is neither selected nor reported, and the click is not passed to the default
    // handler.
    if (first == nullptr || first->m_bEnabled == 0) return;
    if (column >= 0) {
        SelectOnClick(row);
        if (!SendNotify(LVN_ITEMCHANGED, row, column, point)) return;
        if (!SendNotify(NM_CLICK, row, column, point)) return;
        // The owner may have rebuilt the rows in its handlers: the cell is looked up again.
        if (DSListItemData* cell = GetCellData(row, column)) {
            // Other values, such as the -1 for which DrawItem draws no box, mean the cell cannot
            // be toggled.
            if (cell->m_nCheck == 0 || cell->m_nCheck == 1) {
                cell->m_nCheck = cell->m_nCheck == 1 ? 0 : 1;
                cell->m_bChanged = 1;
                m_bModified = 1;
                Redraw();
                // The parent hears of the toggle after the new state is stored and painted, so a
                // handler can read the cell directly.
                if (!SendToParent(kMsgCheckToggled, row, column)) return;
                UpdateHeaderImage(column);
            }
        }
    }
    Redraw();
    Default();
}

void CDSStatisticList::OnLButtonDblClk(UINT, CPoint point) {
    HWND self = m_hWnd;
    SetFocus();
    if (!Alive(self)) return;
    LVHITTESTINFO hit{};
    hit.pt = point;
    HitTest(&hit);
    const int row = hit.iItem, column = hit.iSubItem;
    // A double click on the title does nothing, as sorting belongs to the single click.
    if (row == 0) return;
    if (row > 0) {
        if (!IsRowEnabled(row)) return;
        if (column >= 0) {
            SelectOnClick(row);
            if (!SendNotify(LVN_ITEMCHANGED, row, column, point)) return;
            if (!SendNotify(NM_DBLCLK, row, column, point)) return;
        }
    }
    Redraw();
    Default();
}

// Selects the row as a left click does, then reports NM_RCLICK. A click beside the rows is
// reported too, with row -1; the title row and disabled rows stay silent.
void CDSStatisticList::OnRButtonDown(UINT, CPoint point) {
    LVHITTESTINFO hit{};
    hit.pt = point;
    HitTest(&hit);
    const int row = hit.iItem, column = hit.iSubItem;
    if (row == 0) return;
    if (row > 0) {
        if (!IsRowEnabled(row)) return;
        if (column >= 0) {
            SelectOnClick(row);
            if (!SendNotify(LVN_ITEMCHANGED, row, column, point)) return;
        }
    }
    Redraw();
    if (!SendNotify(NM_RCLICK, row, 0, point)) return;
    Default();
}

BOOL CDSStatisticList::OnMouseWheel(UINT, short delta, CPoint) {
    // One wheel step is 120, so a delta of 240 moves by two rows. Turning away from the user is
    // positive and raises the offset towards 0, the top of the list; the clamp stops it there.
    m_nVertOffset += m_nRowHeight * (delta / 120);
    ClampOffsets();
    m_vertBar.SetScrollPos(-m_nVertOffset, TRUE);
    Redraw();
    return TRUE;
}

void CDSStatisticList::OnMouseMove(UINT, CPoint) {
    if (!m_bTracking) {
        // Asks Windows for leave and hover messages. The request ends when the mouse leaves, so
        // OnMouseLeave clears the flag and the next move asks again.
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_HOVER, m_hWnd, 1};
        if (TrackMouseEvent(&track)) m_bTracking = 1;
    }
    Default();
}

LRESULT CDSStatisticList::OnMouseHover(WPARAM, LPARAM) { return 0; }

void CDSStatisticList::OnMouseLeave() { m_bTracking = 0; }

// Moves the horizontal offset for messages from the list's own bar. Scrolling right makes the
// offset more negative. The clamped result is written back to the bar, so a step past the end
// snaps back to the limit.
LRESULT CDSStatisticList::OnHScroll(WPARAM wParam, LPARAM lParam) {
    if (reinterpret_cast<HWND>(lParam) == m_horzBar.m_hWnd) {
        const RECT body = GetBodyRect();
        switch (LOWORD(wParam)) {
            case SB_LINELEFT:
                m_nHorzOffset += 1;
                break;
            case SB_LINERIGHT:
                m_nHorzOffset -= 1;
                break;
            case SB_PAGELEFT:
                m_nHorzOffset += body.right - body.left;
                break;
            case SB_PAGERIGHT:
                m_nHorzOffset -= body.right - body.left;
                break;
            case SB_THUMBPOSITION:
            case SB_THUMBTRACK:
                // The bar's own position: the message word loses positions past 65,535.
                m_nHorzOffset = -m_horzBar.m_nPos;
                break;
            default:
                break;
        }
        ClampOffsets();
        m_horzBar.SetScrollPos(-m_nHorzOffset, TRUE);
        // The header is a window of its own and has to follow the offset, otherwise its captions
        // would no longer stand over their columns.
        PlaceHeader();
        if (m_pHeader != nullptr && m_pHeader->m_hWnd != nullptr)
            m_pHeader->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        Redraw();
    }
    return DefWindowProc(WM_HSCROLL, wParam, lParam);
}

// Vertical counterpart of OnHScroll: a line step is one row and a page step is the height of the
// body. The header stays where it is.
LRESULT CDSStatisticList::OnVScroll(WPARAM wParam, LPARAM lParam) {
    if (reinterpret_cast<HWND>(lParam) == m_vertBar.m_hWnd) {
        const RECT body = GetBodyRect();
        switch (LOWORD(wParam)) {
            case SB_LINEUP:
                m_nVertOffset += m_nRowHeight;
                break;
            case SB_LINEDOWN:
                m_nVertOffset -= m_nRowHeight;
                break;
            case SB_PAGEUP:
                m_nVertOffset += body.bottom - body.top;
                break;
            case SB_PAGEDOWN:
                m_nVertOffset -= body.bottom - body.top;
                break;
            case SB_THUMBPOSITION:
            case SB_THUMBTRACK:
                m_nVertOffset = -m_vertBar.m_nPos;
                break;
            default:
                break;
        }
        ClampOffsets();
        m_vertBar.SetScrollPos(-m_nVertOffset, TRUE);
        Redraw();
    }
    return DefWindowProc(WM_VSCROLL, wParam, lParam);
}

// ---- Keys -------------------------------------------------------------------------------------

int CDSStatisticList::FindEnabled(int from, int step) const {
    for (int i = from; i >= 0 && i < GetItemCount(); i += step)
        if (IsRowEnabled(i)) return i;
    return -1;
}

// Moves the selection by one row from the first selected one; the page keys move by one row as
// well. The owner receives LVN_KEYDOWN with the new row before it is selected, then
// LVN_ITEMCHANGED after it.
void CDSStatisticList::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    const bool up = key == VK_UP || key == VK_PRIOR;
    const bool down = key == VK_DOWN || key == VK_NEXT;
    const int rows = GetItemCount();
    if ((up || down) && rows > 0) {
        int b = -1;
        for (int i = 0; i < rows; ++i)
            if (GetItemState(i, LVIS_SELECTED)) {
                b = i;
                break;
            }
        const int step = up ? -1 : 1;
        // With nothing selected b is -1, so down gives 0 and up, clamped from -2, gives 0 as well.
        // At either end the candidate stays on the last valid row.
        const int candidate = std::clamp(b + step, 0, rows - 1);
        if (IsRowEnabled(candidate)) {
            b = candidate;
        } else {
            // On in the key's direction, then back from the candidate the other way.
            int found = FindEnabled(candidate + step, step);
            if (found < 0) found = FindEnabled(candidate - step, -step);
            if (found >= 0) b = found;
        }
        HWND self = m_hWnd;
        if (!SendNotify(LVN_KEYDOWN, b, 0, CPoint(0, 0)) || !Alive(self)) return;
        // The handler may have removed rows in the meantime; SelectRow checks the index again and
        // ignores one that no longer exists.
        SelectRow(b);
        if (!SendNotify(LVN_ITEMCHANGED, b, 0, CPoint(0, 0))) return;
    }
    CWnd::OnKeyDown(key, repeat, flags);
}

// ---- Tool tips --------------------------------------------------------------------------------

INT_PTR CDSStatisticList::OnToolHitTest(CPoint point, TOOLINFO* info) const {
    LVHITTESTINFO hit{};
    hit.pt = point;
    if (HitTest(&hit) < 0 || hit.iSubItem < 0) return -1;
    // Gives each cell its own id so that the tip changes when the mouse moves to another cell: row
    // 3, column 2 gives 3003. The + 1 keeps the first cell away from 0, which OnToolTipText
    // ignores. Ids stay distinct for up to 1000 columns.
    const INT_PTR id = static_cast<INT_PTR>(hit.iItem) * 1000 + hit.iSubItem + 1;
    if (info != nullptr) {
        info->hwnd = m_hWnd;
        info->uId = static_cast<UINT_PTR>(id);
        GetClientRect(&info->rect);
        // The text is not supplied here; the tip control asks for it later through TTN_NEEDTEXT,
        // which ends up in OnToolTipText.
        info->lpszText = LPSTR_TEXTCALLBACK;
    }
    return id;
}

BOOL CDSStatisticList::OnNeedText(UINT id, NMHDR* hdr, LRESULT* result) {
    return OnToolTipText(id, hdr, result);
}

// Supplies the tip for the cell under the mouse, found from the position rather than from the id.
// Without a tip text the record is left unchanged, and TRUE marks the request as handled.
BOOL CDSStatisticList::OnToolTipText(UINT, NMHDR* hdr, LRESULT* result) {
    if (result != nullptr) *result = 0;
    if (hdr == nullptr || hdr->idFrom == 0) return TRUE;
    POINT cursor{0, 0};
    // MSG::pt holds the cursor position in screen coordinates at the time the message was posted,
    // so it is converted before the hit test.
    if (const MSG* message = GetCurrentMessage()) cursor = message->pt;
    ::ScreenToClient(m_hWnd, &cursor);
    LVHITTESTINFO hit{};
    hit.pt = cursor;
    HitTest(&hit);
    const DSListItemData* data = GetCellData(hit.iItem, hit.iSubItem);
    if (data == nullptr || data->m_strTipText.empty()) return TRUE;
    const std::string& tip = data->m_strTipText;
    if (hdr->code == TTN_NEEDTEXTA) {
        auto* a = reinterpret_cast<NMTTDISPINFOA*>(hdr);
        // szText holds 80 characters, so at most 79 are copied; strncpy adds no terminator when it
        // cuts the text, which is why the last one is set by hand.
        std::strncpy(a->szText, tip.c_str(), 79);
        a->szText[79] = '\0';
        a->lpszText = a->szText;
    } else if (hdr->code == TTN_NEEDTEXTW) {
        auto* wide = reinterpret_cast<NMTTDISPINFOW*>(hdr);
        const int n = ::MultiByteToWideChar(CP_ACP, 0, tip.c_str(), -1, wide->szText, 80);
        // The converted length includes the terminator: "abc" gives 4. The index is capped at 79,
        // the last slot of the array.
        wide->szText[n > 0 ? std::min(n, 79) : 0] = 0;
        wide->lpszText = wide->szText;
    }
    return TRUE;
}
