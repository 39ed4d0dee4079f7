// The header control: a row of items in display order, sized by dragging the dividers between
// them, reordered by dragging items (HDS_DRAGDROP), with images from an image list, reporting
// clicks and changes to its parent through WM_NOTIFY.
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
// The order vector lists item indices by display position, so a linear search turns an index into
// its position: with order {2, 0, 1}, item 0 is at position 1. An index that is not listed gives
// -1.
int PositionOf(const Header& h, int index) {
    for (size_t i = 0; i < h.order.size(); ++i)
        if (h.order[i] == index) return static_cast<int>(i);
    return -1;
}

// An item starts where the widths of those displayed before it end. With order {2, 0, 1} and
// widths 50, 60 and 30 for items 0, 1 and 2, item 1 spans 80 to 140. An index not in the order
// gives an empty rectangle.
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
    // Outside the client area the flags combine, so a point past a corner gets two of them, and
    // the item stays -1.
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
    // The ranges are half-open, so neighbours never share a pixel and a zero-width item can only
    // be reached through its divider.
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

// The call is synchronous, so `nm` and `pitem` may live on the caller's stack, and what the parent
// writes into `pitem` is there when it returns. Without a parent the answer is 0, which callers
// take as consent.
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

// Measures on a screen DC, with the default GUI font when none was set. The old font goes back
// before the DC is released.
int FontHeight(const Header& h) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, h.font ? h.font : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return tm.tmHeight;
}

void EndTrack(Header& h, bool commit) {
    int idx = h.tracking;
    if (idx < 0) return;
    // Cleared before anything is sent: releasing the capture below brings WM_CAPTURECHANGED, which
    // would otherwise cancel the drag a second time.
    h.tracking = -1;
    HDITEMA item{};
    item.mask = HDI_WIDTH;
    item.cxy = h.trackWidth;
    bool fullDrag = (GetWindowLong(h.hwnd, GWL_STYLE) & HDS_FULLDRAG) != 0;
    if (commit) {
        // The answer to HDN_ENDTRACK is ignored; the parent refuses a width through the
        // HDN_ITEMCHANGING that SetItem sends.
        Notify(h, HDN_ENDTRACK, idx, 0, &item);
        HDITEMA set{};
        set.mask = HDI_WIDTH;
        set.cxy = h.trackWidth;
        // With HDS_FULLDRAG the item has already been resized during the drag, so a refusal has to
        // put the starting width back. Without it the item still has its old width.
        if (!SetItem(h, idx, set, true) && fullDrag) h.items[idx].width = h.trackStartWidth;
    } else if (fullDrag) {
        h.items[idx].width = h.trackStartWidth;
    }
    Redraw(h);
    if (GetCapture() == h.hwnd) ReleaseCapture();
}

namespace {

void MoveTrack(Header& h, int x) {
    RECT r = ItemRect(h, h.tracking);
    // trackOffset keeps the grabbed point under the pointer. For an item from 80 to 140 pressed at
    // 142 the offset is 2, so moving to 172 gives 172 - 2 - 80 = 90. Left of the item's start the
    // width stays 0.
    int width = std::max(0, x - h.trackOffset - r.left);
    // An unchanged width sends nothing, so the extra call on button release does not repeat
    // HDN_TRACK.
    if (width == h.trackWidth) return;
    int idx = h.tracking;
    HDITEMA item{};
    item.mask = HDI_WIDTH;
    item.cxy = width;
    // A nonzero answer ends the drag. trackWidth has not been updated yet, so EndTrack commits the
    // last width the parent let through, not this one.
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
    // While being told, the parent may also have ended the press, for instance by deleting an
    // item, which resets `pressed`; then no drag starts.
    if (!IsWindow(hwnd) || h.pressed != item) return;
    // A press becomes a drag, never both: the mouse handlers test tracking, dragging and pressed
    // in that order and act on the first that is set.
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
    // Cleared before the capture is released, so that the resulting WM_CAPTURECHANGED does not
    // come back here as a cancel.
    h.dragging = -1;
    if (GetCapture() == hwnd) ReleaseCapture();
    if (!IsWindow(hwnd)) return;
    if (commit) {
        HDITEMA info{};
        info.mask = HDI_ORDER;
        info.iOrder = DropPosition(h, h.dragX);
        LRESULT refused = Notify(h, HDN_ENDDRAG, item, 0, &info);
        if (!IsWindow(hwnd)) return;
        // The parent may have deleted items while it was told, so the index is checked again
        // before it is used.
        if (!refused && item < static_cast<int>(h.items.size())) {
            int from = PositionOf(h, item);
            // iOrder is read back after the notification, so a position the parent wrote there
            // counts. It refers to the order with the item already taken out: moving item 0 to 2
            // in {0, 1, 2, 3} gives {1, 2, 3} and then {1, 2, 0, 3}.
            int to = std::clamp(info.iOrder, 0, static_cast<int>(h.order.size()) - 1);
            h.order.erase(h.order.begin() + from);
            h.order.insert(h.order.begin() + to, item);
        }
    }
    Redraw(h);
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
    // During a resize the pointer may leave the divider, for example when the width is held at 0,
    // yet the sizing cursor stays.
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
        // The parent may have destroyed the header or removed items while answering, so both are
        // checked before the state is touched again.
        if (!IsWindow(hwnd) || item >= static_cast<int>(h->items.size())) return 0;
        // Measured after the notification, since the parent may have changed widths in it.
        RECT r = ItemRect(*h, item);
        h->tracking = item;
        // Negative when the press lands left of the edge, so the divider does not jump on the
        // first move.
        h->trackOffset = pt.x - r.right;
        h->trackStartWidth = h->trackWidth = h->items[item].width;
        SetCapture(hwnd);
        SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
    } else if (hit == HHT_ONHEADER &&
               (GetWindowLong(hwnd, GWL_STYLE) & (HDS_BUTTONS | HDS_DRAGDROP))) {
        // Only recorded here: whether the press becomes a click or a drag is settled by later
        // moves and the release. The capture keeps those coming when the pointer leaves the
        // header.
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
        // Only horizontal movement beyond the system's drag distance counts. After a refusal
        // dragAsked stays set, and further moves go to the plain press branch below.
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
        // Applies the release point first, as it may differ from the last move. If the parent
        // stops the drag in there, the EndTrack that follows finds nothing to do.
        MoveTrack(*h, pt.x);
        EndTrack(*h, true);
    } else if (h->dragging >= 0) {
        h->dragX = pt.x;
        EndDrag(*h, true);
    } else if (h->pressed >= 0) {
        int pressed = h->pressed;
        int item;
        bool inside = HitTest(*h, pt, &item) == HHT_ONHEADER && item == pressed;
        // Cleared before the capture is released, for OnCaptureChanged, and copied beforehand
        // because the click still needs the index.
        h->pressed = -1;
        if (GetCapture() == hwnd) ReleaseCapture();
        Redraw(*h);
        // The click goes out last, once the press is over and the capture released, and only if
        // the pointer is still on the pressed item.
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
    // Losing the capture to another window cancels whatever is in progress. The control's own
    // releases clear their state first and so find nothing to cancel here.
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
    // Escape gives up a resize or a reorder; a plain press is left alone.
    if (wp == VK_ESCAPE && h->tracking >= 0) EndTrack(*h, false);
    if (wp == VK_ESCAPE && h->dragging >= 0) EndDrag(*h, false);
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
        // Claims the background is erased, which leaves all drawing to WM_PAINT and avoids
        // flicker.
        case WM_ERASEBKGND:
            return 1;
        default:
            return DefWindowProc(hwnd, msg, wp, lp);
    }
}

// Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK. The two redraw styles repaint the
// whole header when its size changes.
bool RegisterHeader() {
    return tarvex::controls::support::RegisterControlClass(WC_HEADERA, HeaderProc,
                                                           CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
}

// Exists for its initialiser, which hands over the registration function during static
// initialisation; the value itself is not needed.
[[maybe_unused]] const bool kRegistered = tarvex::controls::AddClassRegistrar(RegisterHeader);

}  // namespace
}  // namespace tarvex::controls::header_control
