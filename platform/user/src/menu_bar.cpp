// Menu bars: which window holds which bar, the bar's band in the non-client area (laid out in
// rows under the caption), its painting, and the default window procedure's menu keys and clicks.
#include <algorithm>
#include <unordered_map>

#include "menu_internal.h"

using namespace tarvex::user::detail;

namespace {

// Pairs with MenuData::window, the same link seen from the menu's side. The map is allocated once
// and not destroyed at exit, so windows torn down late can still look themselves up.
std::unordered_map<HWND, HMENU>& Bars() {
    static auto* bars = new std::unordered_map<HWND, HMENU>;
    return *bars;
}

constexpr int kBarItemPad = 6;  // left and right of a bar item's text

// Frame borders without scroll bars and client edges: where the band sits.
RECT FrameBorders(Window* w) {
    // NcBorders reports the caption height through this argument, and it is not used here.
    int caption = 0;
    return NcBorders(w->style & ~(WS_VSCROLL | WS_HSCROLL),
                     w->exStyle & ~(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE), caption);
}

// Accepts null, so callers can pass the result of Find straight in.
bool CanHoldBar(const Window* w) { return w && !(w->style & WS_CHILD); }

// Measures text with whatever font the caller has selected into `dc`. A label 30 pixels wide gives
// 30 + 2 * 6 = 42.
SIZE LabelSize(HDC dc, const MenuItemData& item) {
    if (item.type & MFT_SEPARATOR) return {8, 0};
    if ((item.type & MFT_BITMAP) && item.bitmap) {
        BITMAP bm{};
        // If the bitmap can't be read, the item is measured by its text instead. The 4 extra
        // pixels match the 2-pixel inset at which DrawMenuBarLocked draws the picture.
        if (GetObject(item.bitmap, sizeof bm, &bm)) return {bm.bmWidth + 4, bm.bmHeight};
    }
    RECT r{0, 0, 0, 0};
    std::string label = ItemLabel(item.text);
    DrawText(dc, label.c_str(), -1, &r, DT_SINGLELINE | DT_CALCRECT);
    return {r.right - r.left + 2 * kBarItemPad, r.bottom - r.top};
}

// Lays the bar's items out in rows from (left, top), `width` wide; returns the band height.
int LayoutBar(MenuData* m, int left, int top, int width) {
    // Rows have this fixed height; the heights LabelSize returns are not used. With width 200 and
    // items of 80, 80 and 60, the third would end at 220, so it wraps and the band is two rows
    // high.
    int rowHeight = GetSystemMetrics(SM_CYMENU);
    if (!m || m->items.empty()) return rowHeight;  // an empty bar still takes its row
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    int x = left, y = top;
    size_t rowStart = 0;
    // Reads `rowStart` by reference, so it must run before `rowStart` moves on to the next row.
    // With left 4, width 300 and a last item ending at 200, the shift is 104.
    auto justify = [&](size_t end) {
        // Items from a right-justified one to the row's end move to the right edge.
        for (size_t i = rowStart; i < end; ++i) {
            if (!(m->items[i].type & MFT_RIGHTJUSTIFY)) continue;
            int shift = left + width - m->items[end - 1].rect.right;
            // An overfull row gives a shift of zero or less and stays where it is.
            if (shift > 0)
                for (size_t k = i; k < end; ++k) OffsetRect(&m->items[k].rect, shift, 0);
            break;
        }
    };
    for (size_t i = 0; i < m->items.size(); ++i) {
        MenuItemData& item = m->items[i];
        SIZE s = LabelSize(dc, item);
        // The first item of a row never breaks, so a break flag on it adds no empty row and an
        // item wider than the bar gets a row of its own.
        bool breakHere = (item.type & (MFT_MENUBREAK | MFT_MENUBARBREAK)) && i > rowStart;
        if (i > rowStart && (breakHere || x + s.cx > left + width)) {
            justify(i);
            rowStart = i;
            x = left;
            y += rowHeight;
        }
        item.rect = {x, y, x + s.cx, y + rowHeight};
        x += s.cx;
    }
    // The loop closes a row only when the next one starts, so the last row is justified here.
    justify(m->items.size());
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return y + rowHeight - top;
}

HWND RootOf(HWND hwnd) {
    HWND root = GetAncestor(hwnd, GA_ROOT);
    return root ? root : hwnd;
}

// Alt pressed and released with no other key in between opens the bar.
thread_local bool altAlone = false;

}  // namespace

namespace tarvex::user::detail {

// Returns the recorded handle unchecked; MenuBarHeight and MenuBarBand pass it through FindMenu
// before using it.
HMENU WindowMenu(HWND hwnd) {
    auto it = Bars().find(hwnd);
    return it == Bars().end() ? nullptr : it->second;
}

// Keeps the map and MenuData::window in step: the old link is cut on both sides before the new one
// is made. A null or stale `menu` therefore just leaves the window without a bar.
void AttachWindowMenu(HWND hwnd, HMENU menu) {
    auto& bars = Bars();
    auto it = bars.find(hwnd);
    if (it != bars.end()) {
        if (MenuData* old = FindMenu(it->second)) old->window = nullptr;
        bars.erase(it);
    }
    MenuData* m = FindMenu(menu);
    if (!m) return;
    if (m->window && m->window != hwnd) bars.erase(m->window);  // one bar shows on one window
    m->window = hwnd;
    bars[hwnd] = menu;
}

void DestroyWindowMenu(HWND hwnd) {
    HMENU menu = WindowMenu(hwnd);
    if (!menu) return;
    // Detached first, so neither the map nor the window refers to the menu while it is destroyed.
    AttachWindowMenu(hwnd, nullptr);
    DestroyMenuLocked(menu);
}

int MenuBarHeight(Window* w, int windowWidth) {
    if (!CanHoldBar(w)) return 0;
    MenuData* m = FindMenu(WindowMenu(w->handle));
    if (!m) return 0;
    RECT b = FrameBorders(w);
    // The width is a parameter, so the height can be asked for a size the window does not have
    // yet. A window narrower than its borders is laid out at width 0, which puts each item on its
    // own row.
    return LayoutBar(m, b.left, b.top, std::max<int>(0, windowWidth - b.left - b.right));
}

RECT MenuBarBand(Window* w) {
    if (!CanHoldBar(w)) return {};
    MenuData* m = FindMenu(WindowMenu(w->handle));
    if (!m) return {};
    RECT b = FrameBorders(w);
    int width = w->rect.right - w->rect.left;
    int height = LayoutBar(m, b.left, b.top, std::max<int>(0, width - b.left - b.right));
    // The band never reaches into the client area, whatever the frame says.
    int clientTop = w->client.top - w->rect.top;
    // With the band starting at 22, a height of 19 and the client area at 30, the bottom is
    // min(41, 30) = 30. A client area above the band's top gives an empty band.
    int bottom = std::min<int>(b.top + height, std::max<int>(b.top, clientTop));
    return {b.left, b.top, width - b.right, bottom};
}

void DrawMenuBarLocked(HDC dc, Window* w) {
    // Also refreshes the item rectangles used below. A band that isn't empty means the menu was
    // found, so `m` needs no null check.
    RECT band = MenuBarBand(w);
    if (IsRectEmpty(&band)) return;
    MenuData* m = FindMenu(WindowMenu(w->handle));
    FillRect(dc, &band, GetSysColorBrush(COLOR_MENU));
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    HRGN clip = CreateRectRgnIndirect(&band);
    // Cuts off rows that run past a shortened band, and keeps the clipping the caller already set.
    // The region is copied, so it can be deleted at once.
    ExtSelectClipRgn(dc, clip, RGN_AND);
    DeleteObject(clip);
    for (const MenuItemData& item : m->items) {
        if (item.type & MFT_SEPARATOR) continue;
        RECT r = item.rect;
        bool hot = item.state & MFS_HILITE;
        bool grayed = item.state & MF_GRAYED;
        if (hot) FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
        if ((item.type & MFT_BITMAP) && item.bitmap) {
            HDC mem = CreateCompatibleDC(dc);
            HGDIOBJ prev = SelectObject(mem, item.bitmap);
            BITMAP bm{};
            GetObject(item.bitmap, sizeof bm, &bm);
            BitBlt(dc, r.left + 2, r.top + (r.bottom - r.top - bm.bmHeight) / 2, bm.bmWidth,
                   bm.bmHeight, mem, 0, 0, SRCCOPY);
            // The bitmap has to leave the memory DC before that DC is deleted.
            SelectObject(mem, prev);
            DeleteDC(mem);
            continue;
        }
        // Grey wins over the highlight colour, so a disabled item still looks disabled while
        // highlighted.
        SetTextColor(dc, GetSysColor(grayed ? COLOR_GRAYTEXT
                                     : hot  ? COLOR_HIGHLIGHTTEXT
                                            : COLOR_MENUTEXT));
        std::string label = ItemLabel(item.text);
        DrawText(dc, label.c_str(), -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    }
    SelectObject(dc, oldFont);
}

bool MenuDefWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, LRESULT& result) {
    // Handled messages return 0 unless a case below sets something else.
    result = 0;
    switch (msg) {
        case WM_NCLBUTTONDOWN:
            if (wparam != HTMENU) return false;
            // A click while Alt is down means that releasing Alt must not open the bar.
            altAlone = false;
            // Goes through WM_SYSCOMMAND rather than calling TrackMenuBar, so the window's own
            // procedure sees the command first.
            SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU + HTMENU, lparam);
            return true;
        case WM_SYSCOMMAND: {
            // The low four bits carry extra data: 0xF095, which is SC_MOUSEMENU + HTMENU, becomes
            // 0xF090 again.
            UINT cmd = static_cast<UINT>(wparam & 0xFFF0);
            if (cmd == SC_MOUSEMENU) {
                TrackMenuBar(hwnd, {GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}, 0);
                return true;
            }
            if (cmd != SC_KEYMENU) return false;
            // Only the root window holds the bar, so a child passes the command up and returns the
            // root's result.
            HWND root = RootOf(hwnd);
            if (root != hwnd) {
                result = SendMessage(root, WM_SYSCOMMAND, wparam, lparam);
                return true;
            }
            UINT key = static_cast<UINT>(lparam & 0xFFFF);
            if (key == ' ') return true;  // the window menu: not kept
            // TrackMenuBar takes key 0 as a mouse click, so a plain Alt or F10 is passed as
            // 0xFFFF.
            if (GetMenu(hwnd)) TrackMenuBar(hwnd, {0, 0}, key ? key : 0xFFFF);
            return true;
        }
        case WM_SYSKEYDOWN:
            if (wparam == VK_MENU) {
                // Bit 30 is set when the key was already down. Ignoring repeats keeps a held Alt
                // from arming the flag again after another key has cleared it.
                if (!(lparam & (1L << 30))) altAlone = true;
                return true;
            }
            altAlone = false;
            if (wparam == kVkF10) {
                if (GetKeyState(VK_SHIFT) < 0) {
                    // An lparam of -1 marks a context menu asked for by keyboard, with no mouse
                    // position.
                    SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), -1);
                } else {
                    SendMessage(RootOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
                }
                return true;
            }
            return false;
        case WM_SYSKEYUP:
            if (wparam == VK_MENU && altAlone && AltPressedAlone()) {
                altAlone = false;
                SendMessage(RootOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
                return true;
            }
            return false;
        case WM_SYSCHAR:
            altAlone = false;
            if (wparam == VK_RETURN || wparam == VK_ESCAPE || wparam < ' ') return false;
            // The character travels in lparam and ends up as the `key` of TrackMenuBar, which
            // looks for its mnemonic.
            SendMessage(RootOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wparam));
            return true;
        case WM_KEYDOWN:
            altAlone = false;
            return false;
        case WM_KEYUP:
            if (wparam == VK_MENU && altAlone &&
                AltPressedAlone()) {  // Alt released when nothing else has the focus
                altAlone = false;
                SendMessage(RootOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
                return true;
            }
            if (wparam != VK_APPS) return false;
            SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), -1);
            return true;
        case WM_RBUTTONUP: {
            POINT pt{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
            ClientToScreen(hwnd, &pt);
            // The casts keep negative screen coordinates intact: -5 is sent as 0xFFFB, and
            // GET_X_LPARAM reads it back as -5.
            SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd),
                        MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
            return true;
        }
        case WM_NCRBUTTONUP:
            if (wparam == HTCAPTION || wparam == HTSYSMENU) return false;
            SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), lparam);
            return true;
        // The style is tested first because GetParent returns the owner for a pop-up window, and
        // an owner must not get this message.
        case WM_CONTEXTMENU: {
            // Unhandled, it goes to the parent.
            HWND parent =
                (GetWindowLongPtr(hwnd, GWL_STYLE) & WS_CHILD) ? GetParent(hwnd) : nullptr;
            if (parent) result = SendMessage(parent, WM_CONTEXTMENU, wparam, lparam);
            return true;
        }
        case WM_MENUCHAR:
            // Mnemonic reads the action from the high word, and MNC_IGNORE matches none of its
            // cases, so the menu stays as it is.
            result = MAKELRESULT(0, MNC_IGNORE);
            return true;
        default:
            return false;
    }
}

}  // namespace tarvex::user::detail

BOOL SetMenu(HWND hwnd, HMENU menu) {
    {
        Lock lock;
        Window* w = Find(hwnd);
        if (!w || (w->style & WS_CHILD)) return FALSE;
        // Null removes the bar, while a stale handle fails before anything has changed.
        if (menu && !FindMenu(menu)) return FALSE;
        AttachWindowMenu(hwnd, menu);
    }
    // Runs after the lock is released, since it sends messages to window procedures.
    // SWP_FRAMECHANGED makes the client area be computed again with or without the bar.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return TRUE;
}

HMENU GetMenu(HWND hwnd) {
    Lock lock;
    Window* w = Find(hwnd);
    if (!CanHoldBar(w)) return nullptr;
    return WindowMenu(hwnd);
}

BOOL DrawMenuBar(HWND hwnd) {
    bool reframe;
    HWND top;
    {
        Lock lock;
        Window* w = Find(hwnd);
        if (!CanHoldBar(w) || !WindowMenu(hwnd)) return FALSE;
        int caption = 0;
        // Unlike FrameBorders this keeps client edges and scroll bars in, because the result is
        // compared with the real client top.
        RECT b = NcBorders(w->style, w->exStyle, caption);
        int expectedTop = b.top + MenuBarHeight(w, w->rect.right - w->rect.left);
        // Changed items may need more or fewer rows. With borders of 22 and rows of 19, growing
        // from one row to two moves the expected top from 41 to 60, so the frame is recomputed
        // instead of just repainted.
        reframe = (w->client.top - w->rect.top) != expectedTop;
        // The handle is copied because the Window pointer may not be used once the lock is gone.
        top = Top(w)->handle;
    }
    if (reframe)
        return SetWindowPos(
            hwnd, nullptr, 0, 0, 0, 0,
            SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    PaintNonClient(hwnd);
    NotifyPresenter(top);
    return TRUE;
}

BOOL GetMenuItemRect(HWND hwnd, HMENU menu, UINT position, LPRECT rect) {
    if (!rect) return FALSE;
    Lock lock;
    MenuData* m = FindMenu(menu);
    if (!m || position >= m->items.size()) return FALSE;
    Window* w = Find(hwnd);
    // When `menu` is not this window's bar, `hwnd` is ignored and the pop-up showing the menu is
    // used; HitTest relies on this and passes null.
    if (w && WindowMenu(hwnd) == menu) {
        MenuBarBand(w);  // lays the items out
        RECT wr = ScreenRect(w);
        *rect = m->items[position].rect;
        OffsetRect(rect, wr.left, wr.top);
        return TRUE;
    }
    Window* p = Find(m->popupWnd);
    if (!p) return FALSE;
    RECT pr = ScreenRect(p);
    *rect = m->items[position].rect;
    OffsetRect(rect, pr.left, pr.top);
    return TRUE;
}

int MenuItemFromPoint(HWND hwnd, HMENU menu, POINT screen) {
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        RECT r;
        // PtInRect leaves out the right and bottom edges, so a point on the border between two
        // items belongs to one of them. Separators can be returned too, and callers filter them.
        if (GetMenuItemRect(hwnd, menu, static_cast<UINT>(i), &r) && PtInRect(&r, screen)) return i;
    }
    return -1;
}
