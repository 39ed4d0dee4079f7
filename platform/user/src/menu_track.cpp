// Pop-up menus on the screen and the modal tracking loop behind TrackPopupMenu and the menu bar:
// layout (owner-drawn items measured by their owner), the "#32768" pop-up windows and their
// painting, mouse and keyboard navigation, and the owner's notifications.
#include <algorithm>
#include <atomic>

#include "menu_internal.h"
#include "platform/last_error.h"

using namespace tarvex::user::detail;

namespace {

constexpr int kBorder = 3;        // raised edge and a pixel of margin around the items
constexpr int kCheckColumn = 18;  // check marks and radio marks
constexpr int kArrowColumn = 16;  // the sub-menu arrow
constexpr int kAccelGap = 16;     // between a label and its accelerator text
constexpr int kSeparatorHeight = 8;

// ---- Layout -------------------------------------------------------------------------------

struct Snapshot {
    std::vector<MenuItemData> items;
    HWND owner = nullptr;
    bool ok = false;
};

Snapshot Take(HMENU menu) {
    Lock lock;
    Snapshot s;
    if (MenuData* m = FindMenu(menu)) {
        s.items = m->items;
        s.owner = m->owner;
        s.ok = true;
    }
    return s;
}

HFONT MenuFont(bool bold) {
    if (!bold) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    // Created on first use and shared from then on, so callers must not delete it.
    static HFONT boldFont = [] {
        LOGFONT lf{};
        GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
        lf.lfWeight = FW_BOLD;
        return CreateFontIndirect(&lf);
    }();
    return boldFont ? boldFont : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

SIZE TextSize(HDC dc, const std::string& text, bool bold) {
    HGDIOBJ old = SelectObject(dc, MenuFont(bold));
    RECT r{0, 0, 0, 0};
    // An empty text is measured as a space to get a real line height, while its width is reported
    // as 0. LayoutPopup depends on that 0 to leave out the accelerator gap.
    DrawText(dc, text.empty() ? " " : text.c_str(), -1, &r, DT_SINGLELINE | DT_CALCRECT);
    SelectObject(dc, old);
    return {text.empty() ? 0 : r.right - r.left, r.bottom - r.top};
}

// Lays a pop-up out (lock released: owner-drawn items are measured by the owner). Items go down
// in columns; MFT_MENUBREAK and MFT_MENUBARBREAK start a new column.
SIZE LayoutPopup(HMENU menu, HWND owner) {
    // Works in three steps on a snapshot: owner-drawn items are measured by message, the others by
    // text or bitmap, then columns are turned into rectangles. Only the end result is written back
    // under the lock.
    Snapshot s = Take(menu);
    if (!s.ok) return {0, 0};
    std::vector<SIZE> sizes(s.items.size());
    for (size_t i = 0; i < s.items.size(); ++i) {
        const MenuItemData& item = s.items[i];
        if (!(item.type & MFT_OWNERDRAW)) continue;
        MEASUREITEMSTRUCT mis{ODT_MENU, 0, item.id, 0, 0, item.data};
        if (owner) SendMessage(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
        // An owner that doesn't answer leaves width and height at 0, and the height is raised to
        // 1. The upper limit keeps absurd answers from overflowing the sums below.
        sizes[i] = {static_cast<LONG>(std::min<UINT>(mis.itemWidth, 4000)),
                    static_cast<LONG>(std::clamp<UINT>(mis.itemHeight, 1, 4000))};
    }
    HDC dc = GetDC(nullptr);
    int minHeight = GetSystemMetrics(SM_CYMENU) - 1;
    // Items from `first` up to but not including `end`, with the widest label, accelerator and
    // owner-drawn item among them and their total height.
    struct Column {
        size_t first, end;
        int label = 0, accel = 0, owner = 0, height = 0;
    };
    std::vector<Column> columns;
    for (size_t i = 0; i < s.items.size(); ++i) {
        MenuItemData& item = s.items[i];
        // The first item opens a column anyway, so a break flag on it doesn't leave an empty one
        // in front.
        if (columns.empty() || (item.type & (MFT_MENUBREAK | MFT_MENUBARBREAK)))
            columns.push_back(Column{i, i});
        Column& c = columns.back();
        c.end = i + 1;
        int h;
        if (item.type & MFT_OWNERDRAW) {
            c.owner = std::max<int>(c.owner, sizes[i].cx);
            h = sizes[i].cy;
        } else if (item.type & MFT_SEPARATOR) {
            h = kSeparatorHeight;
        } else if ((item.type & MFT_BITMAP) && item.bitmap) {
            BITMAP bm{};
            GetObject(item.bitmap, sizeof bm, &bm);
            c.label = std::max<int>(c.label, bm.bmWidth);
            // The 2 extra pixels leave one above and one below, as PaintPopup draws the picture at
            // top + 1.
            h = std::max<int>(bm.bmHeight + 2, minHeight);
        } else {
            bool bold = item.state & MFS_DEFAULT;
            SIZE label = TextSize(dc, ItemLabel(item.text), bold);
            SIZE accel = TextSize(dc, ItemAccel(item.text), bold);
            c.label = std::max<int>(c.label, label.cx);
            c.accel = std::max<int>(c.accel, accel.cx);
            h = std::max<int>(label.cy + 4, minHeight);
        }
        // From here on `sizes` holds the final height of each item, owner-drawn or not, and the
        // placing loop reads it.
        sizes[i].cy = h;
        c.height += h;
    }
    ReleaseDC(nullptr, dc);
    int x = kBorder, height = 0;
    for (Column& c : columns) {
        // A label of 60 and an accelerator of 40 give 18 + 60 + 16 + 40 + 16 = 150; without the
        // accelerator it is 94.
        int width = kCheckColumn + c.label + (c.accel ? kAccelGap + c.accel : 0) + kArrowColumn;
        // An owner-drawn width counts as the whole column, with no check or arrow columns added.
        width = std::max(width, c.owner);
        int y = kBorder;
        for (size_t i = c.first; i < c.end; ++i) {
            s.items[i].rect = {x, y, x + width, y + sizes[i].cy};
            y += sizes[i].cy;
        }
        height = std::max(height, c.height);
        // Neighbouring columns are 2 * 3 = 6 pixels apart, and nothing follows the last one.
        x += width + (&c == &columns.back() ? 0 : 2 * kBorder);
    }
    // One column of 150 holding five items of 19 gives 156 by 101: `x` already includes the left
    // border, while `height` includes neither.
    SIZE size{x + kBorder, height + 2 * kBorder};
    if (columns.empty()) size = {2 * kBorder + kCheckColumn + kArrowColumn, 2 * kBorder};
    Lock lock;
    MenuData* m = FindMenu(menu);
    // The owner may have destroyed the menu while it was measuring.
    if (!m) return {0, 0};
    // Items added or removed meanwhile (by a measuring owner) keep what they had.
    for (size_t i = 0; i < m->items.size() && i < s.items.size(); ++i)
        m->items[i].rect = s.items[i].rect;
    // OnSizeWindow reads this when the pop-up gets MN_SIZEWINDOW.
    m->size = size;
    return size;
}

// ---- Painting -----------------------------------------------------------------------------

void DrawCheck(HDC dc, RECT col, bool radio, COLORREF colour) {
    int cx = (col.left + col.right) / 2, cy = (col.top + col.bottom) / 2;
    HBRUSH brush = CreateSolidBrush(colour);
    if (radio) {
        HGDIOBJ oldBrush = SelectObject(dc, brush);
        HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
        Ellipse(dc, cx - 3, cy - 3, cx + 4, cy + 4);
        // Pen and brush go back before the brush is deleted, since an object still selected into a
        // DC must not be deleted.
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
    } else {
        // A tick: down three pixels, up four, two pixels thick.
        for (int i = 0; i < 7; ++i) {
            // With cy = 10 the tops of the seven strokes are 9, 10, 11, 11, 10, 9 and 8.
            int y = i < 3 ? cy - 1 + i : cy + 1 - (i - 3);
            RECT dot{cx - 3 + i, y, cx - 2 + i, y + 3};
            FillRect(dc, &dot, brush);
        }
    }
    DeleteObject(brush);
}

void DrawSubArrow(HDC dc, RECT r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    int x = r.right - kArrowColumn / 2 - 2, cy = (r.top + r.bottom) / 2;
    // Four one-pixel columns of heights 7, 5, 3 and 1 form a triangle pointing right.
    for (int i = 0; i < 4; ++i) {
        RECT line{x + i, cy - 3 + i, x + i + 1, cy + 4 - i};
        FillRect(dc, &line, brush);
    }
    DeleteObject(brush);
}

// Fills the client area (window coordinates) and draws the items.
void PaintPopup(HDC dc, RECT client, HMENU menu) {
    // Painting uses a copy because owner-drawn items send WM_DRAWITEM, which must not happen under
    // the lock.
    Snapshot s = Take(menu);
    // Comes before the check, so a window whose menu is gone still shows a plain background.
    FillRect(dc, &client, GetSysColorBrush(COLOR_MENU));
    if (!s.ok) return;
    SetBkMode(dc, TRANSPARENT);
    for (const MenuItemData& item : s.items) {
        RECT r = item.rect;
        bool hot = item.state & MFS_HILITE;
        bool grayed = item.state & MF_GRAYED;
        bool checked = item.state & MFS_CHECKED;
        if (item.type & MFT_OWNERDRAW) {
            UINT state = (hot ? ODS_SELECTED : 0) | (grayed ? ODS_GRAYED : 0) |
                         ((item.state & MF_DISABLED) ? ODS_DISABLED : 0) |
                         (checked ? ODS_CHECKED : 0) |
                         ((item.state & MFS_DEFAULT) ? ODS_DEFAULT : 0);
            // For menus the item's window field carries the menu handle. The owner paints
            // everything inside the rectangle; no check mark, highlight or arrow is added here.
            DRAWITEMSTRUCT dis{
                ODT_MENU, 0, item.id,  ODA_DRAWENTIRE, state, reinterpret_cast<HWND>(menu),
                dc,       r, item.data};
            if (s.owner) SendMessage(s.owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
            continue;
        }
        if (item.type & MFT_SEPARATOR) {
            RECT line{r.left + 1, (r.top + r.bottom) / 2 - 1, r.right - 1,
                      (r.top + r.bottom) / 2 + 1};
            DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
            continue;
        }
        if (hot) FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
        COLORREF ink = GetSysColor(grayed ? COLOR_GRAYTEXT
                                   : hot  ? COLOR_HIGHLIGHTTEXT
                                          : COLOR_MENUTEXT);
        RECT check{r.left, r.top, r.left + kCheckColumn, r.bottom};
        // An unchecked item can have a picture of its own as well. The built-in mark is drawn only
        // for a checked item without a bitmap.
        HBITMAP mark = checked ? item.checkedBitmap : item.uncheckedBitmap;
        if (mark) {
            BITMAP bm{};
            GetObject(mark, sizeof bm, &bm);
            HDC mem = CreateCompatibleDC(dc);
            HGDIOBJ prev = SelectObject(mem, mark);
            BitBlt(dc, check.left + (kCheckColumn - bm.bmWidth) / 2,
                   check.top + (check.bottom - check.top - bm.bmHeight) / 2, bm.bmWidth,
                   bm.bmHeight, mem, 0, 0, SRCCOPY);
            SelectObject(mem, prev);
            DeleteDC(mem);
        } else if (checked) {
            DrawCheck(dc, check, item.type & MFT_RADIOCHECK, ink);
        }
        if ((item.type & MFT_BITMAP) && item.bitmap) {
            BITMAP bm{};
            GetObject(item.bitmap, sizeof bm, &bm);
            HDC mem = CreateCompatibleDC(dc);
            HGDIOBJ prev = SelectObject(mem, item.bitmap);
            BitBlt(dc, r.left + kCheckColumn, r.top + 1, bm.bmWidth, bm.bmHeight, mem, 0, 0,
                   SRCCOPY);
            SelectObject(mem, prev);
            DeleteDC(mem);
        } else {
            // Must be the font LayoutPopup measured with, or bold default items would not fit
            // their column.
            HGDIOBJ oldFont = SelectObject(dc, MenuFont(item.state & MFS_DEFAULT));
            SetTextColor(dc, ink);
            // Label and accelerator share this rectangle, one at each end. In a column of 150 it
            // is 116 wide, just room for 60 + 16 + 40.
            RECT text{r.left + kCheckColumn, r.top, r.right - kArrowColumn, r.bottom};
            std::string label = ItemLabel(item.text), accel = ItemAccel(item.text);
            DrawText(dc, label.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
            if (!accel.empty())
                DrawText(dc, accel.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
            SelectObject(dc, oldFont);
        }
        if (item.sub) DrawSubArrow(dc, r, ink);
    }
}

// ---- The "#32768" window ---------------------------------------------------------------
// The window keeps its menu in its extra bytes (GWLP_USERDATA stays free for whoever subclasses
// it), has a raised border of kBorder pixels in its non-client area, and paints only through
// WM_PRINT on a window DC: the frame on WM_NCPAINT, the items on WM_PAINT. A subclassing
// procedure sees every picture of the window pass by there.

constexpr int kMenuSlot = 0;  // the HMENU, in the extra bytes

HMENU MenuOf(HWND hwnd) { return reinterpret_cast<HMENU>(GetWindowLongPtr(hwnd, kMenuSlot)); }

// The menu handle arrives as the last argument of CreateWindowEx in OpenLevel. It is stored at
// creation so that later messages can find it through MenuOf.
LRESULT OnNcCreate(HWND hwnd, WPARAM wparam, LPARAM lparam) {
    if (const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lparam))
        SetWindowLongPtr(hwnd, kMenuSlot, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    return DefWindowProc(hwnd, WM_NCCREATE, wparam, lparam);
}

LRESULT OnNcCalcSize(LPARAM lparam) {
    RECT* r = reinterpret_cast<RECT*>(lparam);  // rgrc[0] is first in both forms
    if (!r) return 0;
    InflateRect(r, -kBorder, -kBorder);
    // A window too small for its borders gets an empty client area instead of an inverted one:
    // from 0 to 4 shrinks to 3 and 1, and the right edge becomes 3.
    if (r->right < r->left) r->right = r->left;
    if (r->bottom < r->top) r->bottom = r->top;
    return 0;
}

// Sizes the window to its menu's laid-out size (the size the tracker measured it at).
LRESULT OnSizeWindow(HWND hwnd) {
    SIZE size{0, 0};
    {
        Lock lock;
        // Copies the size out, so the lock is free again before SetWindowPos sends messages.
        if (MenuData* m = FindMenu(MenuOf(hwnd))) size = m->size;
    }
    // With no laid-out menu the window keeps its size and the answer is 0.
    if (size.cx <= 0 || size.cy <= 0) return 0;
    SetWindowPos(hwnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return MAKELRESULT(static_cast<WORD>(size.cx), static_cast<WORD>(size.cy));
}

void PrintThroughWindowDC(HWND hwnd, LPARAM parts) {
    HDC dc = GetWindowDC(hwnd);
    if (!dc) return;
    SendMessage(hwnd, WM_PRINT, reinterpret_cast<WPARAM>(dc), parts);
    ReleaseDC(hwnd, dc);
}

LRESULT OnNcPaint(HWND hwnd) {
    PrintThroughWindowDC(hwnd, PRF_NONCLIENT);
    return 0;
}

LRESULT OnPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    // Begin and end only mark the window as painted, without which WM_PAINT would keep coming. The
    // drawing itself follows on a window DC.
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    PrintThroughWindowDC(hwnd, PRF_CLIENT);
    return 0;
}

// `dc` has its origin at the window's top-left corner. Item rectangles count from there too.
LRESULT OnPrint(HWND hwnd, HDC dc, LPARAM parts) {
    if (!dc) return 0;
    RECT wr, client;
    GetWindowRect(hwnd, &wr);
    GetClientRect(hwnd, &client);
    // Client corners are taken to screen coordinates and then made relative to the window. `wr` is
    // moved to the origin last, because the line for `client` still needs its old position.
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    OffsetRect(&client, -wr.left, -wr.top);
    OffsetRect(&wr, -wr.left, -wr.top);
    int saved = SaveDC(dc);
    if (parts & PRF_NONCLIENT) {
        // Keeps the fill and the edge off the client area, so painting the frame doesn't wipe out
        // the items.
        ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
        FillRect(dc, &wr, GetSysColorBrush(COLOR_MENU));
        RECT edge = wr;
        DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
        // Lifts the exclusion before the client part is drawn. Restoring uses up the saved state,
        // so a new one is saved for the final RestoreDC.
        RestoreDC(dc, saved);
        saved = SaveDC(dc);
    }
    if (parts & PRF_CLIENT) {
        IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
        PaintPopup(dc, client, MenuOf(hwnd));
    }
    RestoreDC(dc, saved);
    return 0;
}

LRESULT PopupProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
        case WM_NCCREATE:
            return OnNcCreate(hwnd, wparam, lparam);
        case WM_NCCALCSIZE:
            return OnNcCalcSize(lparam);
        case WM_NCPAINT:
            return OnNcPaint(hwnd);
        case WM_PAINT:
            return OnPaint(hwnd);
        case WM_PRINT:
            return OnPrint(hwnd, reinterpret_cast<HDC>(wparam), lparam);
        case WM_ERASEBKGND:
            // Claims the background is erased, as PaintPopup fills it anyway; a separate erase
            // would flicker.
            return 1;
        case WM_MOUSEACTIVATE:
            // Clicking a menu must not take the activation away from the owner's window.
            return MA_NOACTIVATE;
        case MN_GETHMENU:
            return reinterpret_cast<LRESULT>(MenuOf(hwnd));
        case MN_SIZEWINDOW:
            return OnSizeWindow(hwnd);
        default:
            return DefWindowProc(hwnd, msg, wparam, lparam);
    }
}

bool RegisterPopupClass() {
    // The static runs the registration once, and later calls return the first result.
    static const bool registered = [] {
        WNDCLASS wc{};
        wc.style = CS_GLOBALCLASS | CS_SAVEBITS;
        wc.lpfnWndProc = PopupProc;
        // Room for the menu handle at kMenuSlot.
        wc.cbWndExtra = sizeof(LONG_PTR);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = tarvex::user::kPopupMenuClass;
        return RegisterClass(&wc) != 0;
    }();
    return registered;
}

// ---- Tracking -----------------------------------------------------------------------------

struct Level {
    HMENU menu = nullptr;
    HWND wnd = nullptr;
    int hot = -1;
};

// State of one modal menu session. It lives on the stack of TrackPopup or TrackMenuBar, and Track
// lists its address only while the loop runs. In `levels` each entry is the sub-menu of the one
// before, so the last is the deepest.
struct Tracker {
    HWND owner = nullptr;
    UINT flags = 0;
    bool notify = true;
    bool popupMode = true;
    HMENU bar = nullptr;  // bar mode: the window's bar and its highlighted item
    int barHot = -1;
    std::vector<Level> levels;
    // Atomic because EndMenu may set it from another thread; the loop sees it on its next check.
    std::atomic<bool> end{false};
    // Kept apart from the id because an item with id 0 can be chosen too.
    bool chosen = false;
    UINT chosenId = 0;
    DWORD thread = 0;
    HWND capture = nullptr;
    // Points into the caller's parameters, which outlive the modal loop.
    const RECT* exclude = nullptr;
    bool vertical = false;
};

std::vector<Tracker*>& Trackers() {  // under the window manager's lock
    static auto* list = new std::vector<Tracker*>;
    return *list;
}

// Copies the item, so no lock or pointer is held afterwards. An index of -1 or one past the end
// simply fails, which lets callers pass "nothing highlighted" unchecked.
bool ItemAt(HMENU menu, int index, MenuItemData& out) {
    Lock lock;
    MenuData* m = FindMenu(menu);
    if (!m || index < 0 || static_cast<size_t>(index) >= m->items.size()) return false;
    out = m->items[static_cast<size_t>(index)];
    return true;
}

int CountOf(HMENU menu) {
    Lock lock;
    MenuData* m = FindMenu(menu);
    return m ? static_cast<int>(m->items.size()) : 0;
}

bool Disabled(const MenuItemData& item) { return item.state & (MF_GRAYED | MF_DISABLED); }
bool HasSub(const MenuItemData& item) {
    // A sub-menu that has been destroyed no longer counts, so its item then behaves like a plain
    // one.
    Lock lock;
    return item.sub && FindMenu(item.sub) && !(item.type & MFT_SEPARATOR);
}

UINT SelectFlags(const MenuItemData& item, bool mouse) {
    // Menu type and state bits don't overlap, so both fit in one flag word. The item being
    // reported is the highlighted one, hence MF_HILITE.
    UINT f = (item.type & (MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR)) |
             (item.state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)) | MF_HILITE;
    if (HasSub(item)) f |= MF_POPUP;
    if (mouse) f |= MF_MOUSESELECT;
    return f;
}

void SetHilite(HMENU menu, int index, bool on) {
    Lock lock;
    MenuData* m = FindMenu(menu);
    if (!m || index < 0 || static_cast<size_t>(index) >= m->items.size()) return;
    auto& st = m->items[static_cast<size_t>(index)].state;
    st = on ? (st | MFS_HILITE) : (st & ~MFS_HILITE);
    // Repaints a pop-up. A bar has no pop-up window, so SetBarHot redraws it itself.
    if (Window* w = Find(m->popupWnd)) InvalidateWhole(w, true);
}

void Select(Tracker& t, HMENU menu, int index, bool mouse) {
    MenuItemData item;
    if (!t.notify || index < 0 || !ItemAt(menu, index, item)) return;
    // An item with a sub-menu is reported by position and other items by id, as WM_MENUSELECT
    // requires.
    UINT which = HasSub(item) ? static_cast<UINT>(index) : item.id;
    SendMessage(t.owner, WM_MENUSELECT,
                MAKEWPARAM(static_cast<WORD>(which), static_cast<WORD>(SelectFlags(item, mouse))),
                reinterpret_cast<LPARAM>(menu));
}

void SetHot(Tracker& t, size_t level, int index, bool mouse) {
    if (level >= t.levels.size()) return;
    Level& l = t.levels[level];
    // Mouse moves within one item stop here, without a repaint or another message to the owner.
    if (l.hot == index) return;
    SetHilite(l.menu, l.hot, false);
    l.hot = index;
    SetHilite(l.menu, index, true);
    Select(t, l.menu, index, mouse);
}

// The bar's counterpart of SetHot. Index -1 clears the highlight and sends nothing, since Select
// ignores it.
void SetBarHot(Tracker& t, int index, bool mouse) {
    if (!t.bar || t.barHot == index) return;
    SetHilite(t.bar, t.barHot, false);
    t.barHot = index;
    SetHilite(t.bar, index, true);
    DrawMenuBar(t.owner);
    Select(t, t.bar, index, mouse);
}

void CloseLevels(Tracker& t, size_t keep) {
    // Closes from the deepest level up until `keep` levels are left; 0 closes all of them.
    while (t.levels.size() > keep) {
        Level l = t.levels.back();
        // The level leaves the list before any message is sent, so code that runs in between
        // doesn't find a half-closed one.
        t.levels.pop_back();
        SetHilite(l.menu, l.hot, false);
        {
            Lock lock;
            if (MenuData* m = FindMenu(l.menu)) {
                // Cleared before the window is destroyed, so lookups through the menu don't reach
                // a dying window.
                m->popupWnd = nullptr;
                m->owner = nullptr;
            }
        }
        if (l.wnd) DestroyWindow(l.wnd);
        if (t.notify) SendMessage(t.owner, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(l.menu), 0);
    }
}

int Step(HMENU menu, int from, int direction) {
    int n = CountOf(menu);
    if (n <= 0) return -1;
    int i = from;
    // At most one full round, so a menu of nothing but separators gives -1. Disabled items are not
    // skipped.
    for (int k = 0; k < n; ++k) {
        // From -1 it starts at the first or the last item, depending on direction. With four
        // items, 3 goes on to (3 + 1 + 4) % 4 = 0, and 0 goes back to 3.
        i = i < 0 ? (direction > 0 ? 0 : n - 1) : (i + direction + n) % n;
        MenuItemData item;
        if (ItemAt(menu, i, item) && !(item.type & MFT_SEPARATOR)) return i;
    }
    return -1;
}

// Where a pop-up of `size` goes: anchored at `at` by the alignment flags, kept on the screen,
// flipped to the other side of the anchor when it does not fit, and off `exclude`.
POINT PlaceTopPopup(const Tracker& t, POINT at, SIZE size) {
    SIZE screen = tarvex::user::ScreenSize();
    int x = at.x, y = at.y;
    if (t.flags & TPM_CENTERALIGN)
        x -= size.cx / 2;
    else if (t.flags & TPM_RIGHTALIGN)
        x -= size.cx;
    if (t.flags & TPM_VCENTERALIGN)
        y -= size.cy / 2;
    else if (t.flags & TPM_BOTTOMALIGN)
        y -= size.cy;
    // With a screen of 800, a pop-up 100 wide at 750 would end at 850, so it flips to 650. A flip
    // that would leave the screen on the left is not made, and the clamp below pulls the pop-up
    // in.
    if (x + size.cx > screen.cx && x - size.cx >= 0 &&
        !(t.flags & (TPM_CENTERALIGN | TPM_RIGHTALIGN)))
        x -= size.cx;
    if (y + size.cy > screen.cy && y - size.cy >= 0 &&
        !(t.flags & (TPM_VCENTERALIGN | TPM_BOTTOMALIGN)))
        y -= size.cy;
    if (t.exclude) {
        RECT mine{x, y, x + size.cx, y + size.cy}, overlap;
        const RECT& ex = *t.exclude;
        // Moves only when the two really overlap: below or above with TPM_VERTICAL, otherwise to
        // the right or left.
        if (IntersectRect(&overlap, &mine, &ex)) {
            if (t.vertical)
                y = ex.bottom + size.cy <= screen.cy ? ex.bottom : ex.top - size.cy;
            else
                x = ex.right + size.cx <= screen.cx ? ex.right : ex.left - size.cx;
        }
    }
    // The inner max keeps the upper bound from falling below the lower, which std::clamp does not
    // allow. A pop-up larger than the screen starts at 0.
    x = std::clamp<int>(x, 0, std::max<int>(0, screen.cx - size.cx));
    y = std::clamp<int>(y, 0, std::max<int>(0, screen.cy - size.cy));
    return {x, y};
}

// Opens `menu` as a new level, anchored to `anchor` (screen): below it for a bar item, beside it
// for a pop-up item, at its top-left corner for the first pop-up.
bool OpenLevel(Tracker& t, HMENU menu, int parentIndex, RECT anchor,
               int kind /*0 top, 1 bar, 2 cascade*/, bool selectFirst) {
    // Sent first because owners often fill or change the menu here. The checks on the menu and its
    // item count come after it for that reason.
    if (t.notify)
        SendMessage(t.owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu),
                    MAKELPARAM(static_cast<WORD>(std::max(parentIndex, 0)), 0));
    if (!IsMenu(menu) || CountOf(menu) == 0) return false;
    {
        Lock lock;
        // Stored on the menu so that painting knows whom to send WM_DRAWITEM.
        if (MenuData* m = FindMenu(menu)) m->owner = t.owner;
    }
    SIZE size = LayoutPopup(menu, t.owner);
    SIZE screen = tarvex::user::ScreenSize();
    POINT at;
    if (kind == 0) {
        at = PlaceTopPopup(t, {anchor.left, anchor.top}, size);
    } else if (kind == 1) {
        at = {anchor.left, anchor.bottom};
        // Above the bar only if the pop-up fits there; otherwise the clamp moves it up over the
        // bar.
        if (at.y + size.cy > screen.cy && anchor.top - size.cy >= 0) at.y = anchor.top - size.cy;
    } else {
        // Moving up by the border puts the first item, which lies kBorder inside the pop-up, level
        // with its parent item. The overlap to the left covers the parent's edge.
        at = {anchor.right - kBorder, anchor.top - kBorder};
        if (at.x + size.cx > screen.cx) at.x = anchor.left - size.cx + kBorder;
        if (at.y + size.cy > screen.cy) at.y = screen.cy - size.cy;
    }
    at.x = std::clamp<int>(at.x, 0, std::max<int>(0, screen.cx - size.cx));
    at.y = std::clamp<int>(at.y, 0, std::max<int>(0, screen.cy - size.cy));
    HWND wnd = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
                              tarvex::user::kPopupMenuClass, "", WS_POPUP | WS_CLIPSIBLINGS, at.x,
                              at.y, size.cx, size.cy, t.owner, nullptr, nullptr, menu);
    if (!wnd) return false;
    {
        Lock lock;
        // Set before the window is shown, as item rectangles and highlight repaints are found
        // through it.
        if (MenuData* m = FindMenu(menu)) m->popupWnd = wnd;
    }
    SendMessage(wnd, MN_SIZEWINDOW, 0, 0);
    // Has to come before SetHot below, which looks the level up by its index.
    t.levels.push_back(Level{menu, wnd, -1});
    SetWindowPos(wnd, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    UpdateWindow(wnd);
    if (selectFirst) SetHot(t, t.levels.size() - 1, Step(menu, -1, 1), false);
    return true;
}

RECT ScreenItemRect(HMENU menu, int index, HWND barWindow) {
    // Stays an empty rectangle at the origin if the item has no position. Pop-up items are asked
    // for with a null `barWindow`.
    RECT r{};
    GetMenuItemRect(barWindow, menu, static_cast<UINT>(index), &r);
    return r;
}

// Opens the sub-menu of item `index` of level `level` (the bar when `level` is -1).
bool OpenSub(Tracker& t, int level, int index, bool selectFirst) {
    HMENU parent = level < 0 ? t.bar : t.levels[static_cast<size_t>(level)].menu;
    MenuItemData item;
    if (!ItemAt(parent, index, item) || !HasSub(item) || Disabled(item)) return false;
    // Keeps the parent and everything above it: for the bar, -1 + 1 = 0 closes all pop-ups, so a
    // sibling's sub-menu is gone before the new one opens.
    CloseLevels(t, static_cast<size_t>(level + 1));
    RECT anchor = ScreenItemRect(parent, index, level < 0 ? t.owner : nullptr);
    return OpenLevel(t, item.sub, index, anchor, level < 0 ? 1 : 2, selectFirst);
}

void Choose(Tracker& t, int level, int index, bool keyboard) {
    HMENU menu = level < 0 ? t.bar : t.levels[static_cast<size_t>(level)].menu;
    MenuItemData item;
    if (!ItemAt(menu, index, item) || (item.type & MFT_SEPARATOR)) return;
    if (HasSub(item)) {
        // A mouse release on an item whose sub-menu is already showing leaves it open. The
        // keyboard opens it again with its first item highlighted.
        if (static_cast<int>(t.levels.size()) == level + 1 || keyboard)
            OpenSub(t, level, index, keyboard);
        return;
    }
    if (Disabled(item)) return;  // greyed and disabled items cannot be chosen
    t.chosen = true;
    t.chosenId = item.id;
    // Only records the choice. Track sends the command once the menus are off the screen.
    t.end = true;
}

struct Hit {
    int level = -2;  // -2 nothing, -1 the bar, else a level
    int index = -1;
};

Hit HitTest(const Tracker& t, POINT pt) {
    // Deepest first, because a sub-menu overlaps the edge of its parent and lies on top.
    for (int l = static_cast<int>(t.levels.size()) - 1; l >= 0; --l) {
        RECT wr;
        if (!GetWindowRect(t.levels[static_cast<size_t>(l)].wnd, &wr) || !PtInRect(&wr, pt))
            continue;
        // The index can be -1 over the border. The level is still reported, so whatever lies under
        // the pop-up isn't hit.
        return {l, MenuItemFromPoint(nullptr, t.levels[static_cast<size_t>(l)].menu, pt)};
    }
    if (t.bar) {
        int i = MenuItemFromPoint(t.owner, t.bar, pt);
        if (i >= 0) return {-1, i};
    }
    return {};
}

void MouseMove(Tracker& t, POINT pt) {
    Hit h = HitTest(t, pt);
    if (h.level >= 0) {
        // On the border the highlight stays as it was.
        if (h.index < 0) return;
        auto l = static_cast<size_t>(h.level);
        MenuItemData item;
        ItemAt(t.levels[l].menu, h.index, item);
        if (item.type & MFT_SEPARATOR) return;
        // Going back to the item whose sub-menu is open keeps that sub-menu; any other item closes
        // it.
        if (t.levels.size() > l + 1 && t.levels[l].hot != h.index) CloseLevels(t, l + 1);
        SetHot(t, l, h.index, true);
        if (t.levels.size() == l + 1 && HasSub(item) && !Disabled(item))
            OpenSub(t, h.level, h.index, false);
    } else if (h.level == -1) {
        if (h.index == t.barHot) return;
        MenuItemData item;
        if (!ItemAt(t.bar, h.index, item) || (item.type & MFT_SEPARATOR)) return;
        // Must be read before CloseLevels empties the list. Once one menu is down, moving along
        // the bar opens the next without a click; otherwise only the highlight follows.
        bool open = !t.levels.empty();
        CloseLevels(t, 0);
        SetBarHot(t, h.index, true);
        if (open) OpenSub(t, -1, h.index, false);
    } else if (!t.levels.empty()) {
        // Off every menu: the deepest highlight goes, unless its sub-menu is open.
        SetHot(t, t.levels.size() - 1, -1, true);
    }
}

void ButtonDown(Tracker& t, POINT pt) {
    Hit h = HitTest(t, pt);
    // A press inside a pop-up does nothing yet, because items are chosen on release.
    if (h.level >= 0) return;
    if (h.level == -1) {
        if (!t.levels.empty() && t.barHot == h.index) {
            t.end = true;  // a second click on the open item closes the menu
            return;
        }
        CloseLevels(t, 0);
        SetBarHot(t, h.index, true);
        OpenSub(t, -1, h.index, false);
        return;
    }
    t.end = true;  // a click outside dismisses the menu
}

void ButtonUp(Tracker& t, POINT pt, bool right) {
    // In a pop-up the right button chooses only with TPM_RIGHTBUTTON; menus opened from the bar
    // accept both buttons.
    if (right && !(t.flags & TPM_RIGHTBUTTON) && t.popupMode) return;
    Hit h = HitTest(t, pt);
    // Releasing over the bar is ignored, so the click that opened a menu doesn't act a second
    // time.
    if (h.level < 0 || h.index < 0) return;
    Choose(t, h.level, h.index, false);
}

// A mnemonic in the deepest menu (the bar when no pop-up is open).
void Mnemonic(Tracker& t, UINT ch) {
    int level = t.levels.empty() ? -1 : static_cast<int>(t.levels.size()) - 1;
    HMENU menu = level < 0 ? t.bar : t.levels.back().menu;
    if (!menu) return;
    int n = CountOf(menu);
    std::vector<int> matches;
    for (int i = 0; i < n; ++i) {
        MenuItemData item;
        // Owner-drawn and bitmap items have no visible letter to match. The owner can handle them
        // through WM_MENUCHAR below.
        if (ItemAt(menu, i, item) && !(item.type & (MFT_SEPARATOR | MFT_OWNERDRAW | MFT_BITMAP)) &&
            MatchesMnemonic(item.text, ch))
            matches.push_back(i);
    }
    int current = level < 0 ? t.barHot : t.levels.back().hot;
    // Carries out a single match: on the bar it opens the sub-menu, in a pop-up it chooses the
    // item or opens its sub-menu.
    auto act = [&](int index) {
        if (level < 0) {
            SetBarHot(t, index, false);
            OpenSub(t, -1, index, true);
        } else {
            SetHot(t, static_cast<size_t>(level), index, false);
            Choose(t, level, index, true);
        }
    };
    if (matches.size() == 1) {
        act(matches[0]);
        return;
    }
    if (matches.size() > 1) {
        // Several items share the letter: the highlight moves to the next of them.
        auto next = std::upper_bound(matches.begin(), matches.end(), current);
        // `matches` was filled in rising order, as upper_bound needs. With matches 1, 4 and 6, a
        // highlight on 4 moves to 6, and one on 6 wraps to 1.
        int index = next == matches.end() ? matches.front() : *next;
        if (level < 0)
            SetBarHot(t, index, false);
        else
            SetHot(t, static_cast<size_t>(level), index, false);
        return;
    }
    if (!t.notify) return;
    // No item matched, so the owner decides. Its answer holds the action in the high word and the
    // item's position in the low word.
    LRESULT r =
        SendMessage(t.owner, WM_MENUCHAR,
                    MAKEWPARAM(static_cast<WORD>(ch), static_cast<WORD>(level < 0 ? 0 : MF_POPUP)),
                    reinterpret_cast<LPARAM>(menu));
    UINT how = HIWORD(static_cast<DWORD_PTR>(r));
    int index = LOWORD(static_cast<DWORD_PTR>(r));
    // MNC_EXECUTE acts as if the letter had matched, while MNC_SELECT only moves the highlight.
    // Positions past the end are ignored.
    if (how == MNC_CLOSE)
        t.end = true;
    else if (how == MNC_EXECUTE && index < n)
        act(index);
    else if (how == MNC_SELECT && index < n) {
        if (level < 0)
            SetBarHot(t, index, false);
        else
            SetHot(t, static_cast<size_t>(level), index, false);
    }
}

void TrackKey(Tracker& t, WPARAM vk) {
    if (vk == VK_MENU || vk == kVkF10) {
        t.end = true;
        return;
    }
    if (t.levels.empty()) {  // bar mode, only the bar highlighted
        if (!t.bar) {
            t.end = true;
            return;
        }
        switch (vk) {
            case VK_LEFT:
                SetBarHot(t, Step(t.bar, t.barHot, -1), false);
                break;
            case VK_RIGHT:
                SetBarHot(t, Step(t.bar, t.barHot, 1), false);
                break;
            case VK_DOWN:
            case VK_UP:
            case VK_RETURN:
                // Enter on a bar item that opens nothing chooses the item itself; the arrow keys
                // only try to open it.
                if (t.barHot >= 0 && !OpenSub(t, -1, t.barHot, true) && vk == VK_RETURN)
                    Choose(t, -1, t.barHot, true);
                break;
            case VK_ESCAPE:
                t.end = true;
                break;
            default:
                break;
        }
        return;
    }
    size_t deepest = t.levels.size() - 1;
    // This reference dies as soon as a level is opened or closed, because `levels` changes. The
    // branches below must not touch `d` after OpenSub, CloseLevels or Choose.
    Level& d = t.levels[deepest];
    switch (vk) {
        case VK_UP:
            SetHot(t, deepest, Step(d.menu, d.hot, -1), false);
            break;
        case VK_DOWN:
            SetHot(t, deepest, Step(d.menu, d.hot, 1), false);
            break;
        // Opens the sub-menu if the item has a usable one. Otherwise a bar moves on to its next
        // menu, and a free pop-up ignores the key.
        case VK_RIGHT: {
            MenuItemData item;
            if (d.hot >= 0 && ItemAt(d.menu, d.hot, item) && HasSub(item) && !Disabled(item)) {
                OpenSub(t, static_cast<int>(deepest), d.hot, true);
            } else if (t.bar) {
                int next = Step(t.bar, t.barHot, 1);
                CloseLevels(t, 0);
                SetBarHot(t, next, false);
                OpenSub(t, -1, next, true);
            }
            break;
        }
        // Closes one cascaded level. In the first pop-up of a bar it goes to the previous bar item
        // instead.
        case VK_LEFT:
            if (t.levels.size() > 1) {
                CloseLevels(t, t.levels.size() - 1);
            } else if (t.bar) {
                int prev = Step(t.bar, t.barHot, -1);
                CloseLevels(t, 0);
                SetBarHot(t, prev, false);
                OpenSub(t, -1, prev, true);
            }
            break;
        case VK_RETURN:
            if (d.hot >= 0) Choose(t, static_cast<int>(deepest), d.hot, true);
            break;
        case VK_ESCAPE:
            // With a bar, closing the last pop-up leaves the bar item highlighted, and another
            // Escape ends the mode. A pop-up without a bar ends at once.
            if (t.levels.size() > 1 || t.bar)
                CloseLevels(t, t.levels.size() - 1);
            else
                t.end = true;
            break;
        default:
            break;
    }
}

bool IsMouse(UINT msg) {
    return (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) ||
           (msg >= WM_NCMOUSEMOVE && msg <= WM_NCMBUTTONDBLCLK);
}

bool IsNavigationKey(WPARAM vk) {
    return vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN || vk == VK_RETURN ||
           vk == VK_ESCAPE || vk == VK_MENU || vk == kVkF10;
}

// Mouse and key messages are consumed here and don't reach the windows they were meant for.
// Positions come from `m.pt`, which is in screen coordinates whichever window got the message.
void Dispatch(Tracker& t, MSG& m) {
    if (IsMouse(m.message)) {
        switch (m.message) {
            case WM_MOUSEMOVE:
            case WM_NCMOUSEMOVE:
                MouseMove(t, m.pt);
                break;
            case WM_LBUTTONDOWN:
            case WM_RBUTTONDOWN:
            case WM_MBUTTONDOWN:
            // Double clicks count as presses, or every second quick click would be lost.
            case WM_LBUTTONDBLCLK:
            case WM_RBUTTONDBLCLK:
            case WM_NCLBUTTONDOWN:
            case WM_NCRBUTTONDOWN:
            case WM_NCMBUTTONDOWN:
            case WM_NCLBUTTONDBLCLK:
            case WM_NCRBUTTONDBLCLK:
                ButtonDown(t, m.pt);
                break;
            case WM_LBUTTONUP:
            case WM_NCLBUTTONUP:
                ButtonUp(t, m.pt, false);
                break;
            case WM_RBUTTONUP:
            case WM_NCRBUTTONUP:
                ButtonUp(t, m.pt, true);
                break;
            default:
                break;  // wheel, middle and extra buttons do nothing in a menu
        }
        return;
    }
    switch (m.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (IsNavigationKey(m.wParam))
                TrackKey(t, m.wParam);
            else
                TranslateMessage(&m);  // letters come back as characters: mnemonics
            return;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            return;
        case WM_CHAR:
        case WM_SYSCHAR:
            // Enter and Escape also arrive as characters below the space; they were already
            // handled as keys.
            if (m.wParam >= ' ') Mnemonic(t, static_cast<UINT>(m.wParam));
            return;
        default:
            // Paints, timers and other messages go on as usual, so the program stays alive behind
            // the menu.
            TranslateMessage(&m);
            DispatchMessage(&m);
    }
}

// Runs the loop once the first menu is on the screen (or the bar highlighted); returns the
// chosen id or 0.
// False once the loop has nothing left to track: the owner, the capture or the menu went away.
bool StillTracking(const Tracker& t) {
    if (t.end || !IsWindow(t.owner) || GetCapture() != t.capture) return false;
    // A bar may have no pop-up open and still be tracked, but a pop-up menu is over once its last
    // level closes.
    if (t.bar) return IsMenu(t.bar);
    return !t.levels.empty() && IsMenu(t.levels.front().menu);
}

UINT Run(Tracker& t) {
    while (StillTracking(t)) {
        MSG m;
        // Peeks instead of blocking, so the owner gets WM_ENTERIDLE when the queue runs empty,
        // before the loop sleeps.
        if (!PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (t.notify) {
                HWND shown = t.levels.empty() ? nullptr : t.levels.back().wnd;
                SendMessage(t.owner, WM_ENTERIDLE, MSGF_MENU, reinterpret_cast<LPARAM>(shown));
            }
            // The idle handler may have ended the menu or destroyed what it shows.
            if (StillTracking(t) && tarvex::user::QueueIdle()) WaitMessage();
            continue;
        }
        if (m.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(m.wParam));  // the program's own loop still sees it
            break;
        }
        Dispatch(t, m);
    }
    // If the loop ended by Escape, a click outside or EndMenu, nothing was chosen and the result
    // is 0.
    return t.chosen ? t.chosenId : 0;
}

// Sets up a tracker, runs the loop and tears it all down in the documented order.
template <typename Start>
UINT Track(Tracker& t, HMENU topMenu, Start start) {
    {
        // Checking for another tracker and adding this one happen under one lock, so EndMenu sees
        // a complete list.
        Lock lock;
        for (Tracker* other : Trackers())
            if (other->thread == t.thread) {
                SetLastError(ERROR_INVALID_PARAMETER);  // one menu at a time on a thread
                return 0;
            }
        Trackers().push_back(&t);
    }
    RegisterPopupClass();
    if (t.notify) SendMessage(t.owner, WM_ENTERMENULOOP, t.popupMode, 0);
    // StillTracking compares the capture with this window, so the menu closes when anything else
    // takes the mouse.
    t.capture = t.owner;
    SetCapture(t.owner);
    if (t.notify) SendMessage(t.owner, WM_INITMENU, reinterpret_cast<WPARAM>(topMenu), 0);
    // Opens the first pop-up or highlights the bar. If nothing opened, Run ends on its first check
    // and the teardown below still runs.
    start();
    UINT id = Run(t);
    // Flags of 0xFFFF with a null menu tell the owner that the menu is closed.
    if (t.notify) SendMessage(t.owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    CloseLevels(t, 0);
    if (t.bar) {
        SetHilite(t.bar, t.barHot, false);
        // The owner may have been destroyed inside the loop, so it is checked before it is used
        // again.
        if (IsWindow(t.owner)) DrawMenuBar(t.owner);
    }
    // Released only if it is still ours; whoever took the capture in the meantime keeps it.
    if (GetCapture() == t.capture) ReleaseCapture();
    if (t.notify && IsWindow(t.owner)) SendMessage(t.owner, WM_EXITMENULOOP, t.popupMode, 0);
    {
        Lock lock;
        // The tracker is on its caller's stack, so it has to leave the list before returning.
        std::erase(Trackers(), &t);
    }
    // Posted rather than sent, so the command is handled after the session has ended and may open
    // a menu of its own. An id of 0 sends no command.
    if (id && t.notify && !(t.flags & TPM_RETURNCMD) && IsWindow(t.owner))
        PostMessage(t.owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
    return id;
}

BOOL TrackPopup(HMENU menu, UINT flags, int x, int y, HWND owner, const RECT* exclude) {
    if (!IsMenu(menu) || !IsWindow(owner)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (GetWindowThreadProcessId(owner, nullptr) != CurrentThread()) {
        SetLastError(ERROR_INVALID_PARAMETER);  // the owner's thread runs the loop
        return FALSE;
    }
    if (CountOf(menu) == 0) return FALSE;
    Tracker t;
    t.owner = owner;
    t.flags = flags;
    t.notify = !(flags & TPM_NONOTIFY);
    t.thread = CurrentThread();
    t.exclude = exclude;
    t.vertical = flags & TPM_VERTICAL;
    bool started = false;
    // The anchor is an empty rectangle at the given point. `started` stays false when Track
    // refuses because the thread already shows a menu.
    UINT id = Track(t, menu, [&] { started = OpenLevel(t, menu, 0, RECT{x, y, x, y}, 0, false); });
    // Here the return value is the chosen id, and 0 covers both failure and a cancelled menu.
    // Without the flag it only says whether the menu was shown.
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(id);
    return started ? TRUE : FALSE;
}

}  // namespace

namespace tarvex::user::detail {

void TrackMenuBar(HWND hwnd, POINT pt, UINT key) {
    HMENU bar = GetMenu(hwnd);
    if (!bar || CountOf(bar) == 0) return;
    Tracker t;
    t.owner = hwnd;
    // Makes the enter and exit loop messages report a bar, and lets the right button choose. The
    // flags stay 0, so a choice is posted as WM_COMMAND.
    t.popupMode = false;
    t.bar = bar;
    t.thread = CurrentThread();
    Track(t, bar, [&] {
        if (key == 0) {
            // Searched again from the screen point, since WM_INITMENU was sent just before and the
            // owner may have changed the bar.
            int i = MenuItemFromPoint(hwnd, bar, pt);
            if (i < 0) {
                t.end = true;
                return;
            }
            SetBarHot(t, i, true);
            OpenSub(t, -1, i, false);
        } else if (key == 0xFFFF) {
            // Only highlights the first item that isn't a separator; its menu opens on an arrow
            // key, Enter or a letter.
            SetBarHot(t, Step(bar, -1, 1), false);
        } else {
            Mnemonic(t, key);
            if (t.levels.empty() && !t.chosen) t.end = true;  // no item has that letter
        }
    });
}

}  // namespace tarvex::user::detail

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
    return TrackPopup(menu, flags, x, y, owner, nullptr);
}

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS params) {
    // A structure of another size is refused, since its exclusion rectangle could not be read
    // reliably.
    if (params && params->cbSize != sizeof(TPMPARAMS)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TrackPopup(menu, flags, x, y, owner, params ? &params->rcExclude : nullptr);
}

BOOL EndMenu() {
    DWORD thread = 0;
    {
        Lock lock;
        auto& list = Trackers();
        if (list.empty()) return FALSE;
        // Prefers the menu of the calling thread and falls back to the oldest one on the list.
        Tracker* pick = list.front();
        for (Tracker* t : list)
            if (t->thread == CurrentThread()) pick = t;
        // Done under the lock, because Track removes the tracker under the same lock and it can't
        // vanish here. The thread id is copied for use after the release.
        pick->end = true;
        thread = pick->thread;
    }
    // A loop asleep in WaitMessage would not notice the flag until some other message arrived.
    PostThreadMessage(thread, WM_NULL, 0, 0);  // wakes the loop if it waits
    return TRUE;
}

namespace tarvex::user {

// Null when the handle is stale or the menu is not on the screen.
HWND PopupMenuWindow(HMENU menu) {
    detail::Lock lock;
    MenuData* m = FindMenu(menu);
    return m ? m->popupWnd : nullptr;
}

// True while any thread tracks a menu, including a bar with only an item highlighted.
bool MenuTracking() {
    detail::Lock lock;
    return !Trackers().empty();
}

}  // namespace tarvex::user
