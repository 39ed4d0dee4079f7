// The list view's painting: the background, the visible rows cell by cell with the parent's
// custom-draw colours (rows, then cells), the selection, images and grid lines.
#include <algorithm>

#include "control_util.h"
#include "list_view_state.h"
#include "platform/common_controls.h"

namespace tarvex::controls::list_view {

namespace {

COLORREF OrDefault(COLORREF colour, COLORREF fallback) {
    return colour == CLR_NONE || colour == CLR_DEFAULT ? fallback : colour;
}

// The same structure serves all stages of one paint, so fields keep their values unless set again,
// and whatever the parent writes into the colours or the item state is read back from it.
LRESULT AskParent(const ListView& v, NMLVCUSTOMDRAW& draw, DWORD stage) {
    draw.nmcd.hdr.code = NM_CUSTOMDRAW;
    draw.nmcd.dwDrawStage = stage;
    return Notify(v, draw.nmcd.hdr);
}

UINT JustifyOf(int fmt) {
    switch (fmt & LVCFMT_JUSTIFYMASK) {
        case LVCFMT_RIGHT:
            return DT_RIGHT;
        case LVCFMT_CENTER:
            return DT_CENTER;
        default:
            return DT_LEFT;
    }
}

void DrawCell(const ListView& v, HDC dc, int row, int column, COLORREF text, COLORREF back) {
    RECT bounds{}, image{}, label{};
    if (!CellParts(v, row, column, &bounds, &image, &label)) return;
    const int subItem = v.columns[column].subItem;
    const Cell* cell = CellOf(v, row, subItem);
    // CLR_NONE leaves the list's background showing through.
    if (back != CLR_NONE) {
        // Column 0's background starts at its label, as the selection does.
        RECT fill = subItem == 0 ? label : bounds;
        HBRUSH brush = CreateSolidBrush(back);
        FillRect(dc, &fill, brush);
        DeleteObject(brush);
    }
    if (cell == nullptr) return;
    // CellParts gives the image a width only when a small image list exists, so this test also
    // covers `v.smallImages` being null.
    if (cell->image >= 0 && image.right > image.left) {
        // The icon is centred in the row: 16 high in a row of 20, it starts 2 below the top.
        int cx = 0, cy = 0;
        ImageList_GetIconSize(v.smallImages, &cx, &cy);
        ImageList_Draw(v.smallImages, cell->image, dc, image.left,
                       image.top + (v.rowHeight - cy) / 2, ILD_TRANSPARENT);
    }
    RECT textRect = label;
    InflateRect(&textRect, -kCellPadding / 2, 0);
    // Cells other than sub-item 0's get the full padding on the left; on the right all keep half
    // of it.
    if (subItem != 0) textRect.left = std::max(textRect.left, label.left + kCellPadding);
    SetTextColor(dc, text);
    SetBkMode(dc, TRANSPARENT);
    // DT_NOPREFIX prints an ampersand as it is instead of underlining the next letter, and
    // DT_VCENTER works only together with DT_SINGLELINE.
    DrawText(dc, cell->text.c_str(), static_cast<int>(cell->text.size()), &textRect,
             JustifyOf(v.columns[column].fmt) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX |
                 DT_END_ELLIPSIS);
}

void DrawGridLines(const ListView& v, HDC dc, const RECT& area) {
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNFACE));
    HGDIOBJ old = SelectObject(dc, pen);
    const int right = std::min<int>(area.right, TotalWidth(v) - v.scrollX);
    // Lines under every row the area can hold, rows or not, as a grid shows.
    for (int y = area.top + v.rowHeight - 1; y < area.bottom; y += v.rowHeight) {
        // With the area at 20 and rows 16 high the lines fall at 35, 51, 67, the last pixel line
        // of each row.
        MoveToEx(dc, area.left, y, nullptr);
        LineTo(dc, right, y);
    }
    for (int i = 0; i < ColumnCount(v); ++i) {
        RECT col{};
        if (!ColumnRect(v, i, &col)) continue;
        MoveToEx(dc, col.right - 1, area.top, nullptr);
        LineTo(dc, col.right - 1, area.bottom);
    }
    // A pen must not be deleted while it is selected into the DC, so the old one goes back first.
    SelectObject(dc, old);
    DeleteObject(pen);
}

}  // namespace

void Paint(ListView& v, HDC dc) {
    const HWND self = v.hwnd;
    RECT client{};
    GetClientRect(self, &client);
    HBRUSH backBrush = CreateSolidBrush(v.back);
    // The whole client area is filled first, because cells with CLR_NONE paint no background of
    // their own.
    FillRect(dc, &client, backBrush);
    DeleteObject(backBrush);
    const RECT area = RowsArea(v);
    HGDIOBJ oldFont =
        SelectObject(dc, v.font != nullptr ? v.font : GetStockObject(DEFAULT_GUI_FONT));
    // Saved after the font is selected, so RestoreDC undoes the clipping and the text colours, and
    // the old font is put back separately.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);

    NMLVCUSTOMDRAW draw{};
    draw.nmcd.hdc = dc;
    draw.nmcd.rc = client;
    const LRESULT pre = AskParent(v, draw, CDDS_PREPAINT);
    // The parent may destroy the list while it handles any custom-draw stage, so the window is
    // tested before `v` is used again.
    if (!IsWindow(self)) return;
    const bool perRow = (pre & CDRF_NOTIFYITEMDRAW) != 0;
    const bool fullRow = (v.exStyle & LVS_EX_FULLROWSELECT) != 0;
    // Without the focus the selection is hidden unless LVS_SHOWSELALWAYS is set, and then it is
    // drawn in the button colours.
    const bool showSelection = v.hasFocus || (Style(v) & LVS_SHOWSELALWAYS);
    const COLORREF selBack = GetSysColor(v.hasFocus ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
    const COLORREF selText = GetSysColor(v.hasFocus ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    const int count = static_cast<int>(v.rows.size());
    // One row beyond the page is included for the one cut off at the bottom: top 5 and a page of
    // 10 paint rows 5 to 15. In an empty list `last` is -1 and the loop does not run.
    const int last = std::min(count - 1, v.top + RowsPerPage(v));
    for (int row = v.top; row <= last; ++row) {
        // `r` is used only up to the first question to the parent, whose handler may change the
        // rows and leave the reference dangling.
        const Row& r = v.rows[row];
        COLORREF text = v.text;
        COLORREF back = v.textBack;
        UINT itemState = 0;
        if (r.state & LVIS_SELECTED) itemState |= CDIS_SELECTED;
        if (row == v.focus && v.hasFocus) itemState |= CDIS_FOCUS;
        bool perCell = false;
        LRESULT rowAnswer = CDRF_DODEFAULT;
        if (perRow) {
            draw.nmcd.rc = RowRect(v, row);
            draw.nmcd.dwItemSpec = static_cast<DWORD_PTR>(row);
            draw.nmcd.uItemState = itemState;
            draw.nmcd.lItemlParam = r.lParam;
            draw.iSubItem = 0;
            draw.clrText = text;
            draw.clrTextBk = back;
            rowAnswer = AskParent(v, draw, CDDS_ITEMPREPAINT);
            if (!IsWindow(self) || row >= static_cast<int>(v.rows.size())) return;
            // A skipped row gets no cell stages and no post-paint stage either.
            if (rowAnswer & CDRF_SKIPDEFAULT) continue;
            text = draw.clrText;
            back = draw.clrTextBk;
            // The parent may have cleared CDIS_SELECTED, and the row is then drawn in its own
            // colours although it is selected.
            itemState = draw.nmcd.uItemState;
            perCell = (rowAnswer & CDRF_NOTIFYSUBITEMDRAW) != 0;
        }
        for (int column = 0; column < ColumnCount(v); ++column) {
            COLORREF cellText = text, cellBack = back;
            if (perCell) {
                RECT bounds{}, image{}, label{};
                CellParts(v, row, column, &bounds, &image, &label);
                draw.nmcd.rc = bounds;
                draw.nmcd.uItemState = itemState;
                draw.iSubItem = v.columns[column].subItem;
                // Each cell starts again from the row's colours; otherwise those the parent chose
                // for one cell would carry over to the next.
                draw.clrText = text;
                draw.clrTextBk = back;
                const LRESULT cellAnswer = AskParent(v, draw, CDDS_ITEMPREPAINT | CDDS_SUBITEM);
                if (!IsWindow(self) || row >= static_cast<int>(v.rows.size())) return;
                if (cellAnswer & CDRF_SKIPDEFAULT) continue;
                cellText = draw.clrText;
                cellBack = draw.clrTextBk;
            }
            // The selection colours override those the parent gave. Without LVS_EX_FULLROWSELECT
            // only sub-item 0 shows them.
            const bool selected = (itemState & CDIS_SELECTED) && showSelection &&
                                  (fullRow || v.columns[column].subItem == 0);
            if (selected) {
                cellText = selText;
                cellBack = selBack;
            }
            DrawCell(v, dc, row, column, OrDefault(cellText, v.text), cellBack);
        }
        if (perRow && (rowAnswer & CDRF_NOTIFYPOSTPAINT)) {
            draw.nmcd.rc = RowRect(v, row);
            AskParent(v, draw, CDDS_ITEMPOSTPAINT);
            if (!IsWindow(self)) return;
        }
    }
    // Drawn after the rows, whose fills would cover the lines, and before the clipping to the
    // rows' area is lifted.
    if (v.exStyle & LVS_EX_GRIDLINES) DrawGridLines(v, dc, area);
    RestoreDC(dc, saved);
    SelectObject(dc, oldFont);
    // The final stage runs with the clipping gone, so the parent can draw over the entire client
    // area.
    if (pre & CDRF_NOTIFYPOSTPAINT) {
        draw.nmcd.rc = client;
        AskParent(v, draw, CDDS_POSTPAINT);
    }
}

}  // namespace tarvex::controls::list_view
