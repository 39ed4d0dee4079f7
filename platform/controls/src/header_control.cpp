// The header control: a row of items in display order, sized by dragging the dividers between
// them, reordered by dragging items (HDS_DRAGDROP), with images from an image list, reporting
// clicks and changes to its parent through WM_NOTIFY.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "control_util.h"
#include "platform/controls.h"
#include "platform/header_controls.h"
#include "platform/image_list.h"

namespace {

constexpr int kDividerSlop = 4;  // pixels on each side of a divider that grab it
constexpr int kImageGap = 6;     // between an item's image and its text

struct HeaderItem {
    std::string text;
    int width = 0;
    int fmt = HDF_LEFT | HDF_STRING;
    LPARAM lParam = 0;
    int image = -1;  // index in the image list (HDF_IMAGE)
};

struct Header {
    HWND hwnd = nullptr;
    std::vector<HeaderItem> items;
    std::vector<int> order;  // order[position] = item index
    HFONT font = nullptr;
    int tracking = -1;    // item whose divider is being dragged
    int trackOffset = 0;  // pointer x minus the divider at the press
    int trackStartWidth = 0;
    int trackWidth = 0;
    int pressed = -1;  // item pressed (as a button, or to be dragged)
    bool pressedInside = false;
    POINT pressPoint{0, 0};
    bool dragAsked = false;  // HDN_BEGINDRAG went out for this press
    int dragging = -1;       // item being dragged to another place (HDS_DRAGDROP)
    int dragX = 0;           // pointer x while dragging
    HIMAGELIST images = nullptr;
};

int PositionOf(const Header& h, int index) {
    for (size_t i = 0; i < h.order.size(); ++i)
        if (h.order[i] == index) return static_cast<int>(i);
    return -1;
}

RECT ItemRect(const Header& h, int index) {
    RECT client;
    GetClientRect(h.hwnd, &client);
    int x = 0;
    for (int idx : h.order) {
        if (idx == index) return RECT{x, 0, x + h.items[idx].width, client.bottom};
        x += h.items[idx].width;
    }
    return RECT{0, 0, 0, 0};
}

UINT HitTest(const Header& h, POINT pt, int* item) {
    RECT client;
    GetClientRect(h.hwnd, &client);
    *item = -1;
    UINT flags = 0;
    if (pt.y < client.top) flags |= HHT_ABOVE;
    if (pt.y >= client.bottom) flags |= HHT_BELOW;
    if (pt.x < client.left) flags |= HHT_TOLEFT;
    if (pt.x >= client.right) flags |= HHT_TORIGHT;
    if (flags) return flags;
    // Dividers first, the last one that grabs the point wins (a zero-width item's divider lies
    // over its neighbour's, and the later one is the one that can be widened).
    int x = 0;
    int divider = -1;
    for (int idx : h.order) {
        x += h.items[idx].width;
        if (pt.x >= x - kDividerSlop && pt.x < x + kDividerSlop) divider = idx;
    }
    if (divider >= 0) {
        *item = divider;
        return HHT_ONDIVIDER;
    }
    x = 0;
    for (int idx : h.order) {
        int w = h.items[idx].width;
        if (pt.x >= x && pt.x < x + w) {
            *item = idx;
            return HHT_ONHEADER;
        }
        x += w;
    }
    return HHT_NOWHERE;
}

LRESULT Notify(const Header& h, UINT code, int item, int button, HDITEMA* pitem) {
    NMHEADERA nm{};
    nm.hdr.hwndFrom = h.hwnd;
    nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(h.hwnd));
    nm.hdr.code = code;
    nm.iItem = item;
    nm.iButton = button;
    nm.pitem = pitem;
    HWND parent = GetParent(h.hwnd);
    if (!parent) return 0;
    return SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(nm.hdr.idFrom),
                       reinterpret_cast<LPARAM>(&nm));
}

void Redraw(const Header& h) { InvalidateRect(h.hwnd, nullptr, TRUE); }

// Applies the fields of `in` to item `index`, asking the parent first; false when refused.
bool SetItem(Header& h, int index, const HDITEMA& in, bool notify) {
    if (index < 0 || index >= static_cast<int>(h.items.size())) return false;
    HDITEMA copy = in;
    if (notify && Notify(h, HDN_ITEMCHANGING, index, 0, &copy) != 0) return false;
    HeaderItem& item = h.items[index];
    if (in.mask & HDI_WIDTH) item.width = std::max(0, in.cxy);
    if (in.mask & HDI_TEXT)
        item.text = in.pszText && in.pszText != LPSTR_TEXTCALLBACKA ? in.pszText : "";
    if (in.mask & HDI_FORMAT) item.fmt = in.fmt;
    if (in.mask & HDI_LPARAM) item.lParam = in.lParam;
    if (in.mask & HDI_IMAGE) item.image = in.iImage;
    if (in.mask & HDI_ORDER) {
        int pos = PositionOf(h, index);
        int to = std::clamp(in.iOrder, 0, static_cast<int>(h.order.size()) - 1);
        h.order.erase(h.order.begin() + pos);
        h.order.insert(h.order.begin() + to, index);
    }
    Redraw(h);
    if (notify) {
        copy = in;
        Notify(h, HDN_ITEMCHANGED, index, 0, &copy);
    }
    return true;
}

int FontHeight(const Header& h) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, h.font ? h.font : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return tm.tmHeight;
}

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

void EndTrack(Header& h, bool commit) {
    int idx = h.tracking;
    if (idx < 0) return;
    h.tracking = -1;
    HDITEMA item{};
    item.mask = HDI_WIDTH;
    item.cxy = h.trackWidth;
    bool fullDrag = (GetWindowLong(h.hwnd, GWL_STYLE) & HDS_FULLDRAG) != 0;
    if (commit) {
        Notify(h, HDN_ENDTRACK, idx, 0, &item);
        HDITEMA set{};
        set.mask = HDI_WIDTH;
        set.cxy = h.trackWidth;
        if (!SetItem(h, idx, set, true) && fullDrag) h.items[idx].width = h.trackStartWidth;
    } else if (fullDrag) {
        h.items[idx].width = h.trackStartWidth;
    }
    Redraw(h);
    if (GetCapture() == h.hwnd) ReleaseCapture();
}

void MoveTrack(Header& h, int x) {
    RECT r = ItemRect(h, h.tracking);
    int width = std::max(0, x - h.trackOffset - r.left);
    if (width == h.trackWidth) return;
    int idx = h.tracking;
    HDITEMA item{};
    item.mask = HDI_WIDTH;
    item.cxy = width;
    if (Notify(h, HDN_TRACK, idx, 0, &item) != 0) {
        EndTrack(h, true);
        return;
    }
    h.trackWidth = width;
    if (GetWindowLong(h.hwnd, GWL_STYLE) & HDS_FULLDRAG) {
        HDITEMA set{};
        set.mask = HDI_WIDTH;
        set.cxy = width;
        SetItem(h, idx, set, true);
    }
    Redraw(h);
}

// The pressed item starts moving with the pointer unless the parent refuses (HDN_BEGINDRAG
// answered TRUE: the press goes on as a plain press).
void BeginDrag(Header& h, int x) {
    int item = h.pressed;
    HWND hwnd = h.hwnd;  // the parent may destroy the header (and `h`) while it is told
    HDITEMA info{};
    info.mask = HDI_ORDER;
    info.iOrder = PositionOf(h, item);
    h.dragAsked = true;  // once per press
    if (Notify(h, HDN_BEGINDRAG, item, 0, &info) != 0) return;
    if (!IsWindow(hwnd) || h.pressed != item) return;
    h.pressed = -1;
    h.dragging = item;
    h.dragX = x;
    Redraw(h);
}

// Drops (or, with `commit` false, cancels) the dragged item: the parent hears the new position
// in HDN_ENDDRAG and may keep the old order by answering TRUE.
void EndDrag(Header& h, bool commit) {
    int item = h.dragging;
    if (item < 0) return;
    HWND hwnd = h.hwnd;  // the parent may destroy the header (and `h`) while it is told
    h.dragging = -1;
    if (GetCapture() == hwnd) ReleaseCapture();
    if (!IsWindow(hwnd)) return;
    if (commit) {
        HDITEMA info{};
        info.mask = HDI_ORDER;
        info.iOrder = DropPosition(h, h.dragX);
        LRESULT refused = Notify(h, HDN_ENDDRAG, item, 0, &info);
        if (!IsWindow(hwnd)) return;
        if (!refused && item < static_cast<int>(h.items.size())) {
            int from = PositionOf(h, item);
            int to = std::clamp(info.iOrder, 0, static_cast<int>(h.order.size()) - 1);
            h.order.erase(h.order.begin() + from);
            h.order.insert(h.order.begin() + to, item);
        }
    }
    Redraw(h);
}

LRESULT OnInsertItem(Header* h, WPARAM wp, LPARAM lp) {
    auto* in = reinterpret_cast<const HDITEMA*>(lp);
    if (!in) return -1;
    int count = static_cast<int>(h->items.size());
    int index = std::clamp(static_cast<int>(wp), 0, count);
    HeaderItem item;
    if (in->mask & HDI_WIDTH) item.width = std::max(0, in->cxy);
    if ((in->mask & HDI_TEXT) && in->pszText && in->pszText != LPSTR_TEXTCALLBACKA)
        item.text = in->pszText;
    if (in->mask & HDI_FORMAT) item.fmt = in->fmt;
    if (in->mask & HDI_LPARAM) item.lParam = in->lParam;
    if (in->mask & HDI_IMAGE) item.image = in->iImage;
    for (int& idx : h->order)
        if (idx >= index) ++idx;
    int pos = (in->mask & HDI_ORDER) ? std::clamp(in->iOrder, 0, count) : std::min(index, count);
    h->items.insert(h->items.begin() + index, item);
    h->order.insert(h->order.begin() + pos, index);
    Redraw(*h);
    return index;
}

LRESULT OnDeleteItem(Header* h, WPARAM wp) {
    int index = static_cast<int>(wp);
    if (index < 0 || index >= static_cast<int>(h->items.size())) return FALSE;
    if (h->tracking >= 0) EndTrack(*h, false);
    h->pressed = -1;
    h->dragging = -1;
    h->items.erase(h->items.begin() + index);
    h->order.erase(h->order.begin() + PositionOf(*h, index));
    for (int& idx : h->order)
        if (idx > index) --idx;
    Redraw(*h);
    return TRUE;
}

LRESULT OnGetItem(Header* h, WPARAM wp, LPARAM lp) {
    int index = static_cast<int>(wp);
    auto* out = reinterpret_cast<HDITEMA*>(lp);
    if (!out || index < 0 || index >= static_cast<int>(h->items.size())) return FALSE;
    const HeaderItem& item = h->items[index];
    if (out->mask & HDI_WIDTH) out->cxy = item.width;
    if (out->mask & HDI_FORMAT) out->fmt = item.fmt;
    if (out->mask & HDI_LPARAM) out->lParam = item.lParam;
    if (out->mask & HDI_ORDER) out->iOrder = PositionOf(*h, index);
    if (out->mask & HDI_IMAGE) out->iImage = item.image;
    if ((out->mask & HDI_TEXT) && out->pszText && out->cchTextMax > 0) {
        size_t n = std::min(item.text.size(), static_cast<size_t>(out->cchTextMax - 1));
        item.text.copy(out->pszText, n);
        out->pszText[n] = '\0';
    }
    return TRUE;
}

LRESULT OnSetItem(Header* h, WPARAM wp, LPARAM lp) {
    return lp && SetItem(*h, static_cast<int>(wp), *reinterpret_cast<const HDITEMA*>(lp), true)
               ? TRUE
               : FALSE;
}

LRESULT OnLayout(Header* h, HWND hwnd, LPARAM lp) {
    auto* layout = reinterpret_cast<HDLAYOUT*>(lp);
    if (!layout || !layout->prc || !layout->pwpos) return FALSE;
    int height = (GetWindowLong(hwnd, GWL_STYLE) & HDS_HIDDEN) ? 0 : FontHeight(*h) + 6;
    RECT* rc = layout->prc;
    *layout->pwpos = WINDOWPOS{hwnd,
                               nullptr,
                               rc->left,
                               rc->top,
                               rc->right - rc->left,
                               height,
                               SWP_NOZORDER | SWP_NOACTIVATE};
    rc->top += height;
    return TRUE;
}

LRESULT OnHitTest(Header* h, LPARAM lp) {
    auto* info = reinterpret_cast<HDHITTESTINFO*>(lp);
    if (!info) return -1;
    info->flags = HitTest(*h, info->pt, &info->iItem);
    return info->iItem;
}

LRESULT OnGetItemRect(Header* h, WPARAM wp, LPARAM lp) {
    int index = static_cast<int>(wp);
    auto* out = reinterpret_cast<RECT*>(lp);
    if (!out || index < 0 || index >= static_cast<int>(h->items.size())) return FALSE;
    *out = ItemRect(*h, index);
    return TRUE;
}

LRESULT OnOrderToIndex(Header* h, WPARAM wp) {
    int pos = static_cast<int>(wp);
    return pos >= 0 && pos < static_cast<int>(h->order.size()) ? h->order[pos] : pos;
}

LRESULT OnGetOrderArray(Header* h, WPARAM wp, LPARAM lp) {
    auto* out = reinterpret_cast<int*>(lp);
    if (!out || wp < h->order.size()) return FALSE;
    std::copy(h->order.begin(), h->order.end(), out);
    return TRUE;
}

LRESULT OnSetOrderArray(Header* h, WPARAM wp, LPARAM lp) {
    auto* in = reinterpret_cast<const int*>(lp);
    if (!in || wp != h->order.size()) return FALSE;
    std::vector<int> order(in, in + wp);
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 0; i < sorted.size(); ++i)
        if (sorted[i] != static_cast<int>(i)) return FALSE;
    h->order = order;
    Redraw(*h);
    return TRUE;
}

LRESULT OnSetImageList(Header* h, WPARAM wp, LPARAM lp) {
    if (wp != HDSIL_NORMAL) return 0;
    HIMAGELIST old = h->images;
    h->images = reinterpret_cast<HIMAGELIST>(lp);
    Redraw(*h);
    return reinterpret_cast<LRESULT>(old);
}

LRESULT OnSetFont(Header* h, WPARAM wp, LPARAM lp) {
    h->font = reinterpret_cast<HFONT>(wp);
    if (LOWORD(lp)) Redraw(*h);
    return 0;
}

LRESULT OnSetCursor(Header* h, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    POINT pt;
    GetCursorPos(&pt);
    ScreenToClient(hwnd, &pt);
    int item;
    if (h->tracking >= 0 || HitTest(*h, pt, &item) == HHT_ONDIVIDER) {
        SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
        return TRUE;
    }
    return DefWindowProc(hwnd, msg, wp, lp);
}

LRESULT OnLButtonDown(Header* h, HWND hwnd, LPARAM lp) {
    POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    int item;
    UINT hit = HitTest(*h, pt, &item);
    if (hit == HHT_ONDIVIDER) {
        HDITEMA info{};
        info.mask = HDI_WIDTH;
        info.cxy = h->items[item].width;
        if (Notify(*h, HDN_BEGINTRACK, item, 0, &info) != 0) return 0;
        if (!IsWindow(hwnd) || item >= static_cast<int>(h->items.size())) return 0;
        RECT r = ItemRect(*h, item);
        h->tracking = item;
        h->trackOffset = pt.x - r.right;
        h->trackStartWidth = h->trackWidth = h->items[item].width;
        SetCapture(hwnd);
        SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
    } else if (hit == HHT_ONHEADER &&
               (GetWindowLong(hwnd, GWL_STYLE) & (HDS_BUTTONS | HDS_DRAGDROP))) {
        h->pressed = item;
        h->pressedInside = true;
        h->pressPoint = pt;
        h->dragAsked = false;
        SetCapture(hwnd);
        Redraw(*h);
    }
    return 0;
}

LRESULT OnMouseMove(Header* h, HWND hwnd, LPARAM lp) {
    POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    if (h->tracking >= 0) {
        MoveTrack(*h, pt.x);
    } else if (h->dragging >= 0) {
        h->dragX = pt.x;
        Redraw(*h);
    } else if (h->pressed >= 0 && !h->dragAsked &&
               (GetWindowLong(hwnd, GWL_STYLE) & HDS_DRAGDROP) &&
               std::abs(pt.x - h->pressPoint.x) > GetSystemMetrics(SM_CXDRAG)) {
        BeginDrag(*h, pt.x);
    } else if (h->pressed >= 0) {
        int item;
        bool inside = HitTest(*h, pt, &item) == HHT_ONHEADER && item == h->pressed;
        if (inside != h->pressedInside) {
            h->pressedInside = inside;
            Redraw(*h);
        }
    }
    return 0;
}

LRESULT OnLButtonUp(Header* h, HWND hwnd, LPARAM lp) {
    POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    if (h->tracking >= 0) {
        MoveTrack(*h, pt.x);
        EndTrack(*h, true);
    } else if (h->dragging >= 0) {
        h->dragX = pt.x;
        EndDrag(*h, true);
    } else if (h->pressed >= 0) {
        int pressed = h->pressed;
        int item;
        bool inside = HitTest(*h, pt, &item) == HHT_ONHEADER && item == pressed;
        h->pressed = -1;
        if (GetCapture() == hwnd) ReleaseCapture();
        Redraw(*h);
        if (inside && (GetWindowLong(hwnd, GWL_STYLE) & HDS_BUTTONS))
            Notify(*h, HDN_ITEMCLICK, pressed, 0, nullptr);
    }
    return 0;
}

LRESULT OnLButtonDblClk(Header* h, LPARAM lp) {
    POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    int item;
    UINT hit = HitTest(*h, pt, &item);
    if (hit == HHT_ONDIVIDER) {
        Notify(*h, HDN_DIVIDERDBLCLICK, item, 0, nullptr);
    } else if (hit == HHT_ONHEADER) {
        Notify(*h, HDN_ITEMDBLCLICKA, item, 0, nullptr);
    }
    return 0;
}

LRESULT OnCaptureChanged(Header* h, HWND hwnd, LPARAM lp) {
    if (reinterpret_cast<HWND>(lp) != hwnd) {
        if (h->tracking >= 0) EndTrack(*h, false);
        if (h->dragging >= 0) EndDrag(*h, false);
        if (h->pressed >= 0) {
            h->pressed = -1;
            Redraw(*h);
        }
    }
    return 0;
}

LRESULT OnKeyDown(Header* h, WPARAM wp) {
    if (wp == VK_ESCAPE && h->tracking >= 0) EndTrack(*h, false);
    if (wp == VK_ESCAPE && h->dragging >= 0) EndDrag(*h, false);
    return 0;
}

LRESULT OnPaint(Header* h) {
    Paint(*h);
    return 0;
}

LRESULT HeaderProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT answer = 0;
    Header* h = tarvex::controls::support::StateFor<Header>(hwnd, msg, wp, lp, answer);
    if (!h) return answer;
    switch (msg) {
        case HDM_GETITEMCOUNT:
            return static_cast<LRESULT>(h->items.size());
        case HDM_INSERTITEMA:
            return OnInsertItem(h, wp, lp);
        case HDM_DELETEITEM:
            return OnDeleteItem(h, wp);
        case HDM_GETITEMA:
            return OnGetItem(h, wp, lp);
        case HDM_SETITEMA:
            return OnSetItem(h, wp, lp);
        case HDM_LAYOUT:
            return OnLayout(h, hwnd, lp);
        case HDM_HITTEST:
            return OnHitTest(h, lp);
        case HDM_GETITEMRECT:
            return OnGetItemRect(h, wp, lp);
        case HDM_ORDERTOINDEX:
            return OnOrderToIndex(h, wp);
        case HDM_GETORDERARRAY:
            return OnGetOrderArray(h, wp, lp);
        case HDM_SETORDERARRAY:
            return OnSetOrderArray(h, wp, lp);
        case HDM_SETIMAGELIST:
            return OnSetImageList(h, wp, lp);
        case HDM_GETIMAGELIST:
            return wp == HDSIL_NORMAL ? reinterpret_cast<LRESULT>(h->images) : 0;
        case WM_SETFONT:
            return OnSetFont(h, wp, lp);
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(h->font);
        case WM_SETCURSOR:
            return OnSetCursor(h, hwnd, msg, wp, lp);
        case WM_LBUTTONDOWN:
            return OnLButtonDown(h, hwnd, lp);
        case WM_MOUSEMOVE:
            return OnMouseMove(h, hwnd, lp);
        case WM_LBUTTONUP:
            return OnLButtonUp(h, hwnd, lp);
        case WM_LBUTTONDBLCLK:
            return OnLButtonDblClk(h, lp);
        case WM_CAPTURECHANGED:
            return OnCaptureChanged(h, hwnd, lp);
        case WM_KEYDOWN:
            return OnKeyDown(h, wp);
        case WM_PAINT:
            return OnPaint(h);
        case WM_ERASEBKGND:
            return 1;
        default:
            return DefWindowProc(hwnd, msg, wp, lp);
    }
}

bool RegisterHeader() {
    return tarvex::controls::support::RegisterControlClass(WC_HEADERA, HeaderProc,
                                                           CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
}

[[maybe_unused]] const bool kRegistered = tarvex::controls::AddClassRegistrar(RegisterHeader);

}  // namespace
