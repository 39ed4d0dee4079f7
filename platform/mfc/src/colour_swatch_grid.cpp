#include "colour_swatch_grid.h"

#include <algorithm>

#include "mfc_internal.h"
#include "platform/color_choice.h"
#include "platform/dc.h"
#include "platform/dialog_codes.h"

namespace {

// Room around the swatches for their sunken edges and the selection mark.
constexpr int kGridMargin = 4;

LPCSTR SwatchGridClass() {
    static const LPCSTR name = tarvex::mfc::register_framework_class(
        "TarvexColourGrid", 0, reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_BTNFACE + 1)));
    return name;
}

void FrameTwice(HDC dc, RECT rect, HBRUSH brush) {
    ::FrameRect(dc, &rect, brush);
    ::InflateRect(&rect, -1, -1);
    ::FrameRect(dc, &rect, brush);
}

}  // namespace

BEGIN_MESSAGE_MAP(CColourSwatchGrid, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_KEYDOWN()
ON_WM_GETDLGCODE()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

BOOL CColourSwatchGrid::CreateGrid(CWnd* parent, UINT id, const RECT& rect, const COLORREF* colours,
                                   int count, int columns, SIZE cell, SIZE pitch) {
    m_colours = colours;
    m_count = count;
    m_columns = columns > 0 ? columns : 1;
    m_cell = cell;
    m_pitch = pitch;
    return CreateEx(0, SwatchGridClass(), "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, parent, id);
}

RECT CColourSwatchGrid::SwatchRect(int index) const {
    RECT r;
    r.left = kGridMargin + (index % m_columns) * m_pitch.cx;
    r.top = kGridMargin + (index / m_columns) * m_pitch.cy;
    r.right = r.left + m_cell.cx;
    r.bottom = r.top + m_cell.cy;
    return r;
}

void CColourSwatchGrid::Select(int index) {
    m_selected = index >= 0 && index < m_count ? index : -1;
    if (m_hWnd != nullptr) Invalidate(FALSE);
}

void CColourSwatchGrid::Pick(int index) {
    Select(index);
    if (m_selected < 0) return;
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), kSwatchPicked),
                            reinterpret_cast<LPARAM>(m_hWnd));
}

void CColourSwatchGrid::OnPaint() {
    CPaintDC paint(this);
    HDC dc = paint.m_hDC;
    RECT client{};
    GetClientRect(&client);
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
    const bool focused = ::GetFocus() == m_hWnd;
    for (int i = 0; i < m_count; ++i) {
        const RECT swatch = SwatchRect(i);
        HBRUSH brush = ::CreateSolidBrush(m_colours[i]);
        ::FillRect(dc, &swatch, brush);
        ::DeleteObject(brush);
        RECT edge = swatch;
        ::InflateRect(&edge, 2, 2);
        ::DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
    }
    // The selected swatch is framed, in the highlight colour while the grid has the focus;
    // a focused grid without a selection shows where the arrows start.
    if (m_selected >= 0) {
        RECT mark = SwatchRect(m_selected);
        ::InflateRect(&mark, 4, 4);
        FrameTwice(dc, mark,
                   focused ? ::GetSysColorBrush(COLOR_HIGHLIGHT)
                           : static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    } else if (focused && m_count > 0) {
        RECT mark = SwatchRect(0);
        ::InflateRect(&mark, 4, 4);
        ::DrawFocusRect(dc, &mark);
    }
}

void CColourSwatchGrid::OnLButtonDown(UINT, CPoint point) {
    if (::GetFocus() != m_hWnd) SetFocus();
    const int rows = (m_count + m_columns - 1) / m_columns;
    const int index = tarvex::color_choice::SwatchAt({kGridMargin, kGridMargin}, m_columns, rows,
                                                     m_cell, m_pitch, point);
    if (index >= 0 && index < m_count) Pick(index);
}

void CColourSwatchGrid::OnKeyDown(UINT key, UINT, UINT) {
    if (m_count <= 0) return;
    const int rows = (m_count + m_columns - 1) / m_columns;
    int at = m_selected;
    if (at < 0) {
        at = 0;
    } else {
        int column = at % m_columns;
        int row = at / m_columns;
        switch (key) {
            case VK_LEFT:
                if (column > 0) --column;
                break;
            case VK_RIGHT:
                if (column + 1 < m_columns) ++column;
                break;
            case VK_UP:
                if (row > 0) --row;
                break;
            case VK_DOWN:
                if (row + 1 < rows) ++row;
                break;
            case VK_HOME:
                column = row = 0;
                break;
            case VK_END:
                column = (m_count - 1) % m_columns;
                row = (m_count - 1) / m_columns;
                break;
            default:
                return;
        }
        at = std::min(row * m_columns + column, m_count - 1);
    }
    if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN || key == VK_HOME ||
        key == VK_END)
        Pick(at);
}

UINT CColourSwatchGrid::OnGetDlgCode() { return DLGC_WANTARROWS; }

void CColourSwatchGrid::OnSetFocus(CWnd*) { Invalidate(FALSE); }

void CColourSwatchGrid::OnKillFocus(CWnd*) { Invalidate(FALSE); }
