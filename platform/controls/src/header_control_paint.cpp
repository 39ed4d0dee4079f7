// Painting the header: each item's text, image and sort mark, pressed items, and the item being
// dragged with the place it would drop.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>
#include "control_util.h"
#include "header_control_state.h"
#include "platform/controls.h"
#include "platform/header_controls.h"
#include "platform/image_list.h"

namespace tarvex::controls::header_control {
namespace {

// The item's image (HDF_IMAGE with an image list), vertically centred at the left of the text
// area, or at its right with HDF_BITMAP_ON_RIGHT; the text area shrinks by what it takes.
void DrawItemImage(const Header& h, HDC dc, const HeaderItem& item, RECT* text) {
    if (!(item.fmt & HDF_IMAGE) || !h.images || item.image < 0 ||
        item.image >= ImageList_GetImageCount(h.images))
        return;
    int cx = 0, cy = 0;
    ImageList_GetIconSize(h.images, &cx, &cy);
    if (text->right - text->left < cx) return;
    int y = (text->top + text->bottom - cy) / 2;
    if (item.fmt & HDF_BITMAP_ON_RIGHT) {
        ImageList_Draw(h.images, item.image, dc, text->right - cx, y, ILD_TRANSPARENT);
        text->right -= cx + kImageGap;
    } else {
        ImageList_Draw(h.images, item.image, dc, text->left, y, ILD_TRANSPARENT);
        text->left += cx + kImageGap;
    }
}

}  // namespace

// The position (in display order) an item dragged to pointer x would take.
int DropPosition(const Header& h, int x) {
    int left = 0;
    for (size_t pos = 0; pos < h.order.size(); ++pos) {
        int right = left + h.items[h.order[pos]].width;
        if (x < right) return static_cast<int>(pos);
        left = right;
    }
    return static_cast<int>(h.order.size()) - 1;
}

namespace {

// While an item is dragged: a marker at the left edge of the place it would take and the item's
// outline following the pointer.
void PaintDrag(const Header& h, HDC dc, const RECT& client) {
    int to = DropPosition(h, h.dragX);
    RECT target = ItemRect(h, h.order[to]);
    int from = PositionOf(h, h.dragging);
    int markX = to > from ? target.right : target.left;
    RECT mark{markX - 1, client.top, markX + 1, client.bottom};
    FillRect(dc, &mark, GetSysColorBrush(COLOR_HIGHLIGHT));
    RECT ghost = ItemRect(h, h.dragging);
    OffsetRect(&ghost, h.dragX - h.pressPoint.x, 0);
    InflateRect(&ghost, -1, -1);
    DrawFocusRect(dc, &ghost);
}

// A small triangle at the right end of `text` (pointing up for an upward mark); returns the
// width it takes from the text.
int DrawSortMark(HDC dc, const RECT& text, bool up) {
    constexpr int kSize = 8;
    if (text.right - text.left < kSize + 4) return 0;
    int x = text.right - kSize;
    int cy = (text.top + text.bottom) / 2;
    HBRUSH brush = GetSysColorBrush(COLOR_BTNSHADOW);
    for (int row = 0; row < kSize / 2; ++row) {
        int half = up ? row : kSize / 2 - 1 - row;
        RECT line{x + kSize / 2 - 1 - half, cy - kSize / 4 + row, x + kSize / 2 + 1 + half,
                  cy - kSize / 4 + row + 1};
        FillRect(dc, &line, brush);
    }
    return kSize + 4;
}

// Paints the items in display order (owner-drawn ones by the parent), then the drag and track
// marks. Stops when the parent destroyed the header while drawing an item.
void PaintItems(Header& h, HDC dc) {
    RECT client;
    GetClientRect(h.hwnd, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    HGDIOBJ oldFont = SelectObject(dc, h.font ? h.font : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DWORD style = static_cast<DWORD>(GetWindowLong(h.hwnd, GWL_STYLE));
    bool buttons = (style & HDS_BUTTONS) != 0;
    HWND hwnd = h.hwnd;
    const std::vector<int> order = h.order;  // the parent may change the items while drawing
    for (int idx : order) {
        if (idx < 0 || idx >= static_cast<int>(h.items.size())) continue;
        RECT r = ItemRect(h, idx);
        if (r.right <= r.left) continue;
        bool down = buttons && h.pressed == idx && h.pressedInside;
        if (style & HDS_FLAT) {
            RECT sep{r.right - 1, r.top + 2, r.right, r.bottom - 2};
            FillRect(dc, &sep, GetSysColorBrush(COLOR_BTNSHADOW));
            if (down) DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
        } else {
            DrawEdge(dc, &r, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        }
        if (h.items[idx].fmt & HDF_OWNERDRAW) {
            HWND parent = GetParent(hwnd);
            if (!parent) continue;
            DRAWITEMSTRUCT dis{};
            dis.CtlType = ODT_HEADER;
            dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
            dis.itemID = static_cast<UINT>(idx);
            dis.itemAction = ODA_DRAWENTIRE;
            dis.itemState = down ? ODS_SELECTED : 0;
            dis.hwndItem = hwnd;
            dis.hDC = dc;
            dis.rcItem = r;
            dis.itemData = static_cast<ULONG_PTR>(h.items[idx].lParam);
            int saved = SaveDC(dc);
            SendMessage(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
            RestoreDC(dc, saved);
            // A parent that destroyed the header while drawing leaves nothing to paint on.
            if (tarvex::controls::support::StateOf<Header>(hwnd) != &h) {
                SelectObject(dc, oldFont);
                return;
            }
            continue;
        }
        const HeaderItem& item = h.items[idx];
        RECT text = r;
        InflateRect(&text, -6, 0);
        if (down) OffsetRect(&text, 1, 1);
        DrawItemImage(h, dc, item, &text);
        if (item.fmt & (HDF_SORTUP | HDF_SORTDOWN))
            text.right -= DrawSortMark(dc, text, (item.fmt & HDF_SORTUP) != 0);
        if (item.fmt & HDF_STRING) {
            UINT align = (item.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT    ? DT_RIGHT
                         : (item.fmt & HDF_JUSTIFYMASK) == HDF_CENTER ? DT_CENTER
                                                                      : DT_LEFT;
            DrawText(dc, item.text.c_str(), -1, &text,
                     align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        }
    }
    if (h.dragging >= 0) PaintDrag(h, dc, client);
    if (h.tracking >= 0 && !(GetWindowLong(h.hwnd, GWL_STYLE) & HDS_FULLDRAG)) {
        // Without full drag the item keeps its width until the release; a line shows where the
        // divider would go.
        RECT r = ItemRect(h, h.tracking);
        RECT line{r.left + h.trackWidth - 1, client.top, r.left + h.trackWidth + 1, client.bottom};
        InvertRect(dc, &line);
    }
    SelectObject(dc, oldFont);
}

void Paint(Header& h) {
    HWND hwnd = h.hwnd;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    PaintItems(h, dc);
    EndPaint(hwnd, &ps);
}

}  // namespace

LRESULT OnPaint(Header* h) {
    Paint(*h);
    return 0;
}

}  // namespace tarvex::controls::header_control
