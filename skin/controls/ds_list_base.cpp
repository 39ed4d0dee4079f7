#include "skin/controls/ds_list_base.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/codepage.h"
#include "platform/common_controls.h"
#include "platform/gdi.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"

IMPLEMENT_DYNAMIC(CDSListBase, CDSControl)

namespace {

bool KeyDown(int vkey) { return (::GetKeyState(vkey) & 0x8000) != 0; }

// Clamps an offset (0 or negative) so that content of `total` pixels leaves no gap in a view of
// `view` pixels.
int ClampOffset(long long offset, long long view, long long total) {
    if (view - offset > total) offset = view - total;
    if (offset > 0) offset = 0;
    return static_cast<int>(std::max<long long>(offset, INT_MIN));
}

// Moves a child only when its rectangle changes: an unchanged one costs nothing.
void PlaceChild(CWnd& parent, CWnd& child, int x, int y, int w, int h) {
    if (child.m_hWnd == nullptr) return;
    CRect now;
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
    RECT before[5];
    for (int part = 0; part < 5; ++part) before[part] = bar.GetPartRect(part);
    bar.SetScrollInfo(info, FALSE);
    bool moved = false;
    for (int part = 0; part < 5; ++part) {
        const RECT after = bar.GetPartRect(part);
        moved = moved || !::EqualRect(&before[part], &after);
    }
    if (moved && (bar.GetStyle() & WS_VISIBLE)) bar.SetScrollInfo(info, TRUE);
}

}  // namespace

CDSListBase::~CDSListBase() { std::free(m_pPixels); }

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
        if (!header->GetItem(i, &item)) item.cxy = item.fmt = 0;
        columns.push_back(Column{item.cxy, item.fmt});
    }
    return columns;
}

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
    long long total = 0;
    for (const Column& c : ReadColumns()) total += c.width;
    return static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX));
}

// ---- cells ------------------------------------------------------------------------------------

DSListCell* CDSListBase::CellAt(int row, int column) {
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
    for (DSListRow& row : m_rows) {
        const std::size_t at = std::min<std::size_t>(static_cast<std::size_t>(column), row.size());
        row.emplace(row.begin() + static_cast<std::ptrdiff_t>(at), text, back);
    }
}

void CDSListBase::EraseCellColumn(int column) {
    if (column < 0) return;
    for (DSListRow& row : m_rows)
        if (static_cast<std::size_t>(column) < row.size())
            row.erase(row.begin() + static_cast<std::ptrdiff_t>(column));
}

void CDSListBase::FreeRows() {
    // Taken out first: a cell's record may still be read while the rows go.
    std::vector<DSListRow> rows = std::move(m_rows);
    m_rows.clear();
    m_nAnchor = -1;
}

void CDSListBase::ApplyRowOrder(const std::vector<int>& order, int first) {
    if (first < 0 || static_cast<std::size_t>(first) + order.size() != m_rows.size()) return;
    std::vector<DSListRow> sorted;
    sorted.reserve(m_rows.size());
    for (int i = 0; i < first; ++i)
        sorted.push_back(std::move(m_rows[static_cast<std::size_t>(i)]));
    for (int index : order)
        sorted.push_back(std::move(m_rows[static_cast<std::size_t>(index + first)]));
    m_rows = std::move(sorted);
}

UINT CDSListBase::RowState(int row) const {
    const DSListCell* cell = CellAt(row, 0);
    return cell ? cell->state : 0;
}

void CDSListBase::ClearSelection() {
    for (DSListRow& row : m_rows)
        if (!row.empty()) row[0].state &= ~LVIS_SELECTED;
}

void CDSListBase::SelectOnClick(int row, bool keepSelected) {
    DSListCell* cell = CellAt(row, 0);
    if (cell == nullptr) return;
    const bool shift = KeyDown(VK_SHIFT), control = KeyDown(VK_CONTROL);
    if (!shift && !control) {
        if (keepSelected && (cell->state & LVIS_SELECTED)) return;
        ClearSelection();
        cell->state = LVIS_SELECTED | LVIS_FOCUSED;
        m_nAnchor = row;
    } else if (control && !shift) {
        if (cell->state & LVIS_SELECTED) {
            cell->state &= ~LVIS_SELECTED;
        } else {
            cell->state = LVIS_SELECTED | LVIS_FOCUSED;
            m_nAnchor = row;
        }
    } else if (shift && !BadRow(m_nAnchor)) {
        ClearSelection();
        const int from = std::min(m_nAnchor, row), to = std::max(m_nAnchor, row);
        for (int r = from; r <= to; ++r)
            if (DSListCell* c = CellAt(r, 0)) c->state = LVIS_SELECTED | LVIS_FOCUSED;
    }
}

int CDSListBase::CountChecked(int column) const {
    int checked = 0;
    for (int r = 0; r < GetItemCount(); ++r) {
        const DSListCell* cell = CellAt(r, column);
        if (cell != nullptr && cell->Check() == 1) ++checked;
    }
    return checked;
}

// ---- owners -----------------------------------------------------------------------------------

bool CDSListBase::StillAlive(HWND self) const {
    return self != nullptr && ::IsWindow(self) && CWnd::FromHandlePermanent(self) == this;
}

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
    record.ptAction = clientPoint;
    ::ClientToScreen(m_hWnd, &record.ptAction);
    ::SendMessage(target, WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record));
    return StillAlive(self);
}

void CDSListBase::FillTipRequest(NMHDR* request, const std::string& tip) {
    // Cut at a whole character of the process code page.
    std::size_t cut = 0;
    while (cut < tip.size()) {
        const auto step = static_cast<std::size_t>(std::max(1, tarvex::ansi_char_length(tip, cut)));
        if (cut + step > 79) break;
        cut += step;
    }
    const std::string shown = tip.substr(0, cut);
    if (request->code == TTN_NEEDTEXTA) {
        auto* a = reinterpret_cast<NMTTDISPINFOA*>(request);
        std::memcpy(a->szText, shown.c_str(), shown.size() + 1);
        a->lpszText = a->szText;
    } else if (request->code == TTN_NEEDTEXTW) {
        auto* wide = reinterpret_cast<NMTTDISPINFOW*>(request);
        const std::u16string text = tarvex::to_utf16(shown);
        const std::size_t n = std::min<std::size_t>(text.size(), 79);
        for (std::size_t i = 0; i < n; ++i) wide->szText[i] = static_cast<WCHAR>(text[i]);
        wide->szText[n] = 0;
        wide->lpszText = wide->szText;
    }
}

// ---- scrolling and layout ---------------------------------------------------------------------

void CDSListBase::ClampOffsets() { ClampOffsetsTo(TotalColumnWidth()); }

void CDSListBase::ClampOffsetsTo(int totalWidth) {
    const RECT body = BodyRect();
    m_nHorzOffset = ClampOffset(m_nHorzOffset, body.right - body.left, totalWidth);
    m_nVertOffset = ClampOffset(m_nVertOffset, body.bottom - body.top, ContentHeight());
}

void CDSListBase::ScrollVertically(UINT code) {
    const RECT body = BodyRect();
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
    PlaceHeader();
    RedrawHeaderNow();
    Redraw();
}

void CDSListBase::ScrollByWheel(short delta) {
    const long long moved = static_cast<long long>(m_nVertOffset) +
                            static_cast<long long>(m_nRowHeight) * (delta / 120);
    m_nVertOffset = static_cast<int>(std::clamp<long long>(moved, INT_MIN, INT_MAX));
    ClampOffsets();
    m_vertBar.SetScrollPos(-m_nVertOffset, TRUE);
    Redraw();
}

void CDSListBase::RedrawHeaderNow() {
    if (CHeaderCtrl* header = ColumnHeader())
        header->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CDSListBase::UpdateScrollInfo() { UpdateScrollInfoFor(TotalColumnWidth()); }

void CDSListBase::UpdateScrollInfoFor(int totalWidth) {
    if (m_horzBar.m_hWnd == nullptr || m_vertBar.m_hWnd == nullptr) return;
    ClampOffsetsTo(totalWidth);
    const RECT body = BodyRect();
    const int width = std::max(0, static_cast<int>(body.right - body.left));
    const int height = std::max(0, static_cast<int>(body.bottom - body.top));
    const int content = static_cast<int>(std::min<long long>(ContentHeight(), INT_MAX));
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
    PlaceHeader();
}

void CDSListBase::PlaceHeader() {
    CHeaderCtrl* header = ColumnHeader();
    if (header == nullptr) return;
    CRect client;
    GetClientRect(&client);
    const int left = client.left + m_nHorzOffset;
    const int right = client.right - (m_bVertBarShown ? kBarThickness : 0);
    PlaceChild(*this, *header, left, client.top, std::max(0, right - left), HeaderHeight());
}

std::uint32_t* CDSListBase::PixelsFor(int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    if (m_pPixels == nullptr || m_cxPixels != w || m_cyPixels != h) {
        auto* block = static_cast<std::uint32_t*>(std::calloc(static_cast<std::size_t>(w) * h, 4));
        if (block == nullptr) return nullptr;
        std::free(m_pPixels);
        m_pPixels = block;
        m_cxPixels = w;
        m_cyPixels = h;
    }
    return m_pPixels;
}

// ---- cell drawing -----------------------------------------------------------------------------

void CDSListBase::DrawCheckBox(CDSBufferDC& buffer, const DSListCell& cell, RECT& r, bool roundUp) {
    std::uint32_t* pixels = nullptr;
    skin::DSSkinImage* info = nullptr;
    skin::GetSkinImage(cell.Check() == 1 ? "CHECKBOX_CHECKED_NOR" : "CHECKBOX_UNCHECKED_NOR",
                       &pixels, &info);
    const int w = info ? info->width : 0, h = info ? info->height : 0;
    if (info == nullptr && !roundUp) return;
    const int y = roundUp ? (r.top + r.bottom) / 2 - h / 2 : r.top + (r.bottom - r.top - h) / 2;
    const int x = cell.HasText() ? r.left + 3 : r.left + (r.right - r.left - w) / 2;
    skin::DrawSkinImage(&buffer, pixels, info, x, y, x + w, y + h);
    r.left += w + 3;
}
