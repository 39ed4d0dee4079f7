// The list box's geometry and scrolling: rows and columns, item rectangles, hit testing, the
// scroll bars and the integral height.
#include <algorithm>
#include <optional>

#include "list_box_state.h"
#include "platform/window.h"

namespace tarvex::controls::lists {
namespace {

int ColumnWidth(const ListBox* lb) {
    return lb->columnWidth > 0 ? lb->columnWidth : std::max(1, static_cast<int>(Client(lb).right));
}

int ColumnCount(const ListBox* lb) {
    return (Count(lb) + RowsPerColumn(lb) - 1) / RowsPerColumn(lb);
}

int MaxHOffset(ListBox* lb) {
    return std::max(0, lb->hExtent - static_cast<int>(Client(lb).right));
}

void SetHOffset(ListBox* lb, int offset) {
    offset = std::clamp(offset, 0, MaxHOffset(lb));
    if (offset == lb->hOffset) return;
    lb->hOffset = offset;
    UpdateScroll(lb);
    Invalidate(lb);
}

// Where a scroll request of bar `bar` moves a position: `line` or `page` from `pos`, to 0 or
// `last`, or to the thumb's track position times `unit`; nothing for other codes. (The
// horizontal codes share the vertical ones' values.)
std::optional<int> ScrollTarget(const ListBox* lb, int bar, int code, int pos, int line, int page,
                                int last, int unit = 1) {
    switch (code) {
        case SB_LINEUP:
            return pos - line;
        case SB_LINEDOWN:
            return pos + line;
        case SB_PAGEUP:
            return pos - page;
        case SB_PAGEDOWN:
            return pos + page;
        case SB_TOP:
            return 0;
        case SB_BOTTOM:
            return last;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            SCROLLINFO si{};
            si.cbSize = sizeof(si);
            si.fMask = SIF_TRACKPOS;
            GetScrollInfo(lb->hwnd, bar, &si);
            return si.nTrackPos * unit;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace

RECT Client(const ListBox* lb) {
    RECT rc;
    GetClientRect(lb->hwnd, &rc);
    return rc;
}

int HeightOf(const ListBox* lb, int i) {
    if (Variable(lb) && i >= 0 && i < Count(lb))
        return std::max(1, lb->items[static_cast<size_t>(i)].height);
    return std::max(1, lb->itemHeight);
}

// Multicolumn geometry: rows in a column, the column width, the columns that fit.
int RowsPerColumn(const ListBox* lb) {
    return std::max(1, static_cast<int>(Client(lb).bottom) / std::max(1, lb->itemHeight));
}

int VisibleColumns(const ListBox* lb) {
    return std::max(1, static_cast<int>(Client(lb).right) / ColumnWidth(lb));
}

// Items shown from the top (whole ones, at least one): the keyboard's page and the scroll page.
int VisibleRows(ListBox* lb) {
    if (MultiColumn(lb)) return RowsPerColumn(lb) * VisibleColumns(lb);
    int height = Client(lb).bottom;
    if (Variable(lb)) {
        int rows = 0, used = 0;
        for (int i = lb->top; i < Count(lb); ++i) {
            used += HeightOf(lb, i);
            if (used > height) break;
            ++rows;
        }
        if (lb->top + rows >= Count(lb))
            rows += std::max(0, height - used) / std::max(1, lb->itemHeight);
        return std::max(1, rows);
    }
    return std::max(1, height / std::max(1, lb->itemHeight));
}

int MaxTop(ListBox* lb) {
    if (MultiColumn(lb))
        return std::max(0, ColumnCount(lb) - VisibleColumns(lb)) * RowsPerColumn(lb);
    if (Variable(lb)) {
        int height = Client(lb).bottom, used = 0, first = Count(lb);
        while (first > 0 && used + HeightOf(lb, first - 1) <= height) used += HeightOf(lb, --first);
        return std::min(first, std::max(0, Count(lb) - 1));
    }
    return std::max(0, Count(lb) - VisibleRows(lb));
}

void UpdateScroll(ListBox* lb) {
    RECT client = Client(lb);
    if ((lb->style & WS_VSCROLL) && !MultiColumn(lb)) {
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        if (lb->style & LBS_DISABLENOSCROLL) si.fMask |= SIF_DISABLENOSCROLL;
        si.nMin = 0;
        si.nMax = std::max(0, Count(lb) - 1);
        si.nPage = static_cast<UINT>(VisibleRows(lb));
        if (Variable(lb) && MaxTop(lb) > 0) si.nPage = static_cast<UINT>(Count(lb) - MaxTop(lb));
        si.nPos = lb->top;
        SetScrollInfo(lb->hwnd, SB_VERT, &si, TRUE);
    }
    if (lb->style & WS_HSCROLL) {
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        if (lb->style & LBS_DISABLENOSCROLL) si.fMask |= SIF_DISABLENOSCROLL;
        si.nMin = 0;
        if (MultiColumn(lb)) {
            si.nMax = std::max(0, ColumnCount(lb) - 1);
            si.nPage = static_cast<UINT>(VisibleColumns(lb));
            si.nPos = lb->top / RowsPerColumn(lb);
        } else {
            si.nMax = std::max(0, lb->hExtent - 1);
            si.nPage = static_cast<UINT>(std::max<LONG>(0, client.right));
            si.nPos = lb->hOffset;
        }
        SetScrollInfo(lb->hwnd, SB_HORZ, &si, TRUE);
    }
}

void Invalidate(ListBox* lb) {
    if (lb->redraw) InvalidateRect(lb->hwnd, nullptr, TRUE);
}

void SetTop(ListBox* lb, int top) {
    top = std::clamp(top, 0, MaxTop(lb));
    if (MultiColumn(lb)) top -= top % RowsPerColumn(lb);
    if (top == lb->top) return;
    lb->top = top;
    UpdateScroll(lb);
    Invalidate(lb);
}

void EnsureVisible(ListBox* lb, int index) {
    if (index < 0) return;
    if (MultiColumn(lb)) {
        int rows = RowsPerColumn(lb), column = index / rows, first = lb->top / rows,
            shown = VisibleColumns(lb);
        if (column < first)
            SetTop(lb, column * rows);
        else if (column >= first + shown)
            SetTop(lb, (column - shown + 1) * rows);
        return;
    }
    if (index < lb->top) {
        SetTop(lb, index);
        return;
    }
    if (Variable(lb)) {
        int height = Client(lb).bottom, bottom = 0;
        for (int i = lb->top; i <= index && i < Count(lb); ++i) bottom += HeightOf(lb, i);
        int top = lb->top;
        while (bottom > height && top < index) bottom -= HeightOf(lb, top++);
        SetTop(lb, top);
        return;
    }
    int rows = VisibleRows(lb);
    if (index >= lb->top + rows) SetTop(lb, index - rows + 1);
}

void Changed(ListBox* lb) {
    lb->top = std::clamp(lb->top, 0, MaxTop(lb));
    if (MultiColumn(lb)) lb->top -= lb->top % RowsPerColumn(lb);
    lb->hOffset = std::clamp(lb->hOffset, 0, MaxHOffset(lb));
    UpdateScroll(lb);
    Invalidate(lb);
}

RECT ItemRect(ListBox* lb, int index) {
    RECT rc = Client(lb);
    if (MultiColumn(lb)) {
        int rows = RowsPerColumn(lb), width = ColumnWidth(lb);
        int column = index / rows - lb->top / rows, row = index % rows;
        rc.left = column * width;
        rc.right = rc.left + width;
        rc.top = row * lb->itemHeight;
        rc.bottom = rc.top + lb->itemHeight;
        return rc;
    }
    if (Variable(lb)) {
        int y = 0;
        if (index >= lb->top) {
            for (int i = lb->top; i < index; ++i) y += HeightOf(lb, i);
        } else {
            for (int i = index; i < lb->top; ++i) y -= HeightOf(lb, i);
        }
        rc.top = y;
    } else {
        rc.top = (index - lb->top) * lb->itemHeight;
    }
    rc.bottom = rc.top + HeightOf(lb, index);
    if (lb->style & WS_HSCROLL) {
        rc.right = std::max<LONG>(rc.right, lb->hExtent) - lb->hOffset;
        rc.left = -lb->hOffset;
    }
    return rc;
}

// The item row a client point falls on, before clamping to the items: below the last item it
// is Count() or more, above the first visible one less than `top`.
int RawItemAt(ListBox* lb, POINT pt) {
    if (MultiColumn(lb)) {
        int rows = RowsPerColumn(lb);
        int column = pt.x < 0 ? -1 : pt.x / ColumnWidth(lb);
        int row = std::clamp(pt.y < 0 ? 0 : pt.y / std::max(1, lb->itemHeight), 0, rows - 1);
        return lb->top + column * rows + row;
    }
    if (pt.y < 0) return lb->top - 1;
    if (Variable(lb)) {
        int y = 0, i = lb->top;
        for (; i < Count(lb); ++i) {
            y += HeightOf(lb, i);
            if (pt.y < y) return i;
        }
        return Count(lb);
    }
    return lb->top + pt.y / std::max(1, lb->itemHeight);
}

// The item under a client point, clamped to the existing items; -1 for an empty list.
int ItemAt(ListBox* lb, POINT pt, bool* outside) {
    RECT rc = Client(lb);
    int idx = RawItemAt(lb, pt);
    bool out = pt.y < 0 || pt.y >= rc.bottom || idx < 0 || idx >= Count(lb);
    if (MultiColumn(lb))
        out = out || pt.x < 0 || pt.x >= rc.right || pt.y >= RowsPerColumn(lb) * lb->itemHeight;
    if (outside) *outside = out;
    if (Count(lb) == 0) return -1;
    return std::clamp(idx, 0, Count(lb) - 1);
}

void ComputeItemHeight(ListBox* lb) {
    HDC dc = GetDC(lb->hwnd);
    HGDIOBJ old = lb->font ? SelectObject(dc, lb->font) : nullptr;
    TEXTMETRIC tm{};
    if (GetTextMetrics(dc, &tm)) {
        lb->itemHeight = std::max<int>(1, tm.tmHeight);
        lb->aveCharWidth = std::max<int>(1, tm.tmAveCharWidth);
    }
    if (old) SelectObject(dc, old);
    ReleaseDC(lb->hwnd, dc);
}

void ApplyIntegralHeight(ListBox* lb) {
    if ((lb->style & LBS_NOINTEGRALHEIGHT) || (lb->style & LBS_COMBOBOX) || Variable(lb)) return;
    RECT client, win;
    GetClientRect(lb->hwnd, &client);
    GetWindowRect(lb->hwnd, &win);
    int extra = client.bottom % std::max(1, lb->itemHeight);
    if (extra == 0 || client.bottom <= lb->itemHeight) return;
    SetWindowPos(lb->hwnd, nullptr, 0, 0, win.right - win.left, win.bottom - win.top - extra,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT OnVScroll(ListBox* lb, WPARAM wp) {
    int code = LOWORD(wp);
    if (auto top = ScrollTarget(lb, SB_VERT, code, lb->top, 1, VisibleRows(lb), MaxTop(lb)))
        SetTop(lb, *top);
    return 0;
}

LRESULT OnHScroll(ListBox* lb, WPARAM wp) {
    int code = LOWORD(wp);
    if (MultiColumn(lb)) {
        // Whole columns at a time.
        int rows = RowsPerColumn(lb), column = lb->top / rows;
        if (auto top = ScrollTarget(lb, SB_HORZ, code, column * rows, rows,
                                    VisibleColumns(lb) * rows, MaxTop(lb), rows))
            SetTop(lb, *top);
        return 0;
    }
    int page = std::max(1, static_cast<int>(Client(lb).right));
    if (auto offset =
            ScrollTarget(lb, SB_HORZ, code, lb->hOffset, lb->aveCharWidth, page, MaxHOffset(lb)))
        SetHOffset(lb, *offset);
    return 0;
}

}  // namespace tarvex::controls::lists
