// The tab control: a row (or, with TCS_MULTILINE, rows) of tabs or buttons over a display area,
// one selected; selection changes by click or keys ask the parent first (TCN_SELCHANGING). Items
// with an image (TCIF_IMAGE) show it from the image list left of their text.
#include <algorithm>
#include <string>
#include <vector>
#include "control_util.h"
#include "platform/controls.h"
#include "platform/header_controls.h"
#include "platform/image_list.h"
#include "tab_control_state.h"

namespace tarvex::controls::tab_control {
namespace {

// The size of the item's image; false when it shows none.
bool ImageSize(const Tab& t, const TabItem& item, SIZE* size) {
    if (!t.images || item.image < 0 || item.image >= ImageList_GetImageCount(t.images))
        return false;
    int cx = 0, cy = 0;
    if (!ImageList_GetIconSize(t.images, &cx, &cy)) return false;
    *size = SIZE{cx, cy};
    return true;
}

}  // namespace

// Where an item's image and text go: the image and the text centred together in the item.
void ItemParts(const Tab& t, HDC dc, const TabItem& item, RECT* image, RECT* text) {
    SIZE is{0, 0}, ts{0, 0};
    bool hasImage = ImageSize(t, item, &is);
    GetTextExtentPoint32(dc, item.text.c_str(), static_cast<int>(item.text.size()), &ts);
    int total = ts.cx + (hasImage ? is.cx + (item.text.empty() ? 0 : kImageGap) : 0);
    int x = (item.rect.left + item.rect.right - total) / 2;
    *image = RECT{x, (item.rect.top + item.rect.bottom - is.cy) / 2, hasImage ? x + is.cx : x, 0};
    image->bottom = image->top + is.cy;
    if (!hasImage) *image = RECT{0, 0, 0, 0};
    *text = item.rect;
    text->left = hasImage ? image->right + kImageGap : x;
    text->right = text->left + ts.cx;
}

DWORD Style(const Tab& t) { return static_cast<DWORD>(GetWindowLong(t.hwnd, GWL_STYLE)); }

void Layout(Tab& t) {
    RECT client;
    GetClientRect(t.hwnd, &client);
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, t.font ? t.font : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    int imageCx = 0, imageCy = 0;
    if (t.images) ImageList_GetIconSize(t.images, &imageCx, &imageCy);
    t.rowHeight = t.itemSize.cy > 0 ? t.itemSize.cy
                                    : std::max<int>(tm.tmHeight, imageCy) + 2 * t.padding.cy + 1;
    DWORD style = Style(t);
    bool buttons = (style & TCS_BUTTONS) != 0;
    bool multiline = (style & TCS_MULTILINE) != 0;
    int gap = buttons ? kButtonSpacing : 0;
    int x = kMargin;
    int row = 0;
    for (TabItem& item : t.items) {
        int width;
        if (style & TCS_FIXEDWIDTH) {
            width = t.itemSize.cx > 0 ? t.itemSize.cx : kDefaultFixedWidth;
        } else {
            SIZE size{0, 0};
            GetTextExtentPoint32(dc, item.text.c_str(), static_cast<int>(item.text.size()), &size);
            width = size.cx + 2 * t.padding.cx;
            SIZE image{};
            if (ImageSize(t, item, &image)) width += image.cx + (item.text.empty() ? 0 : kImageGap);
            if (t.itemSize.cx > 0) width = std::max(width, t.itemSize.cx);
            width = std::max(width, t.minWidth);
        }
        if (multiline && x > kMargin && x + width > client.right - kMargin) {
            ++row;
            x = kMargin;
        }
        item.row = row;
        item.rect =
            RECT{x, kMargin + row * t.rowHeight, x + width, kMargin + (row + 1) * t.rowHeight};
        x += width + gap;
    }
    t.rows = t.items.empty() ? 0 : row + 1;
    // With several rows the row of the selected tab moves next to the display area (the
    // bottom row); the rows keep their cyclic order.
    if (t.rows > 1 && t.cursel >= 0 && t.cursel < static_cast<int>(t.items.size())) {
        int shift = t.rows - 1 - t.items[t.cursel].row;
        for (TabItem& item : t.items) {
            int position = (item.row + shift) % t.rows;
            item.rect.top = kMargin + position * t.rowHeight;
            item.rect.bottom = item.rect.top + t.rowHeight;
        }
    }
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
}

int TabAreaHeight(const Tab& t) { return kMargin + std::max(t.rows, 1) * t.rowHeight; }

namespace {

LRESULT Notify(const Tab& t, UINT code) {
    NMHDR nm{t.hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(t.hwnd)), code};
    HWND parent = GetParent(t.hwnd);
    return parent ? SendMessage(parent, WM_NOTIFY, nm.idFrom, reinterpret_cast<LPARAM>(&nm)) : 0;
}

}  // namespace

void Redraw(const Tab& t) { InvalidateRect(t.hwnd, nullptr, TRUE); }

// A selection change the user asked for: the parent may refuse it.
bool Select(Tab& t, int index) {
    if (index < 0 || index >= static_cast<int>(t.items.size())) return false;
    if (index == t.cursel) {
        t.focus = index;
        return true;
    }
    HWND hwnd = t.hwnd;  // the parent may destroy the control (and `t`) while it is told
    if (Notify(t, TCN_SELCHANGING) != 0) return false;
    if (!IsWindow(hwnd) || index >= static_cast<int>(t.items.size())) return false;
    t.cursel = t.focus = index;
    Layout(t);
    Redraw(t);
    Notify(t, TCN_SELCHANGE);
    return true;
}

int HitTest(const Tab& t, POINT pt, UINT* flags) {
    for (size_t i = 0; i < t.items.size(); ++i) {
        if (PtInRect(&t.items[i].rect, pt)) {
            if (flags) {
                *flags = TCHT_ONITEM;
                SIZE is{};
                if (ImageSize(t, t.items[i], &is)) {
                    HDC dc = GetDC(nullptr);
                    HGDIOBJ old =
                        SelectObject(dc, t.font ? t.font : GetStockObject(DEFAULT_GUI_FONT));
                    RECT image, text;
                    ItemParts(t, dc, t.items[i], &image, &text);
                    SelectObject(dc, old);
                    ReleaseDC(nullptr, dc);
                    *flags = PtInRect(&image, pt) ? TCHT_ONITEMICON : TCHT_ONITEMLABEL;
                }
            }
            return static_cast<int>(i);
        }
    }
    if (flags) *flags = TCHT_NOWHERE;
    return -1;
}

namespace {

void Key(Tab& t, WPARAM vkey) {
    NMTCKEYDOWN nm{};
    nm.hdr = NMHDR{t.hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(t.hwnd)), TCN_KEYDOWN};
    nm.wVKey = static_cast<WORD>(vkey);
    HWND self = t.hwnd;  // the parent may destroy the control (and `t`) while it is told
    HWND parent = GetParent(self);
    if (parent) SendMessage(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
    if (!IsWindow(self)) return;
    int count = static_cast<int>(t.items.size());
    if (count == 0) return;
    int from = t.focus >= 0 ? t.focus : std::max(t.cursel, 0);
    int to = from;
    switch (vkey) {
        case VK_LEFT:
        case VK_UP:
            to = std::max(from - 1, 0);
            break;
        case VK_RIGHT:
        case VK_DOWN:
            to = std::min(from + 1, count - 1);
            break;
        case VK_HOME:
            to = 0;
            break;
        case VK_END:
            to = count - 1;
            break;
        case VK_TAB:
            if (!(GetKeyState(VK_CONTROL) & 0x8000)) return;
            to = (GetKeyState(VK_SHIFT) & 0x8000) ? (from + count - 1) % count : (from + 1) % count;
            break;
        default:
            return;
    }
    if (to != from || t.cursel != to) Select(t, to);
}

LRESULT OnCreate(Tab* t) {
    Layout(*t);
    return 0;
}

LRESULT OnSetFont(Tab* t, WPARAM wp, LPARAM lp) {
    t->font = reinterpret_cast<HFONT>(wp);
    Layout(*t);
    if (LOWORD(static_cast<DWORD_PTR>(lp))) Redraw(*t);
    return 0;
}

// WM_SIZE and WM_STYLECHANGED: the tabs are laid out again.
LRESULT OnSize(Tab* t) {
    Layout(*t);
    Redraw(*t);
    return 0;
}

LRESULT OnLButtonDown(Tab* t, HWND hwnd, LPARAM lp) {
    POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    int index = HitTest(*t, pt, nullptr);
    if (!(Style(*t) & TCS_FOCUSNEVER)) SetFocus(hwnd);
    if (index >= 0) Select(*t, index);
    return 0;
}

LRESULT OnKeyDown(Tab* t, WPARAM wp) {
    Key(*t, wp);
    return 0;
}

// WM_SETFOCUS and WM_KILLFOCUS: the focus rectangle shows or goes.
LRESULT OnSetFocus(Tab* t) {
    Redraw(*t);
    return 0;
}

LRESULT TabProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT answer = 0;
    Tab* t = tarvex::controls::support::StateFor<Tab>(hwnd, msg, wp, lp, answer);
    if (!t) return answer;
    switch (msg) {
        case WM_CREATE:
            return OnCreate(t);
        case TCM_GETITEMCOUNT:
            return static_cast<LRESULT>(t->items.size());
        case TCM_INSERTITEMA:
            return OnInsertItem(t, wp, lp);
        case TCM_DELETEITEM:
            return OnDeleteItem(t, wp);
        case TCM_DELETEALLITEMS:
            return OnDeleteAllItems(t);
        case TCM_GETITEMA:
            return OnGetItem(t, wp, lp);
        case TCM_SETITEMA:
            return OnSetItem(t, wp, lp);
        case TCM_GETITEMRECT:
            return OnGetItemRect(t, wp, lp);
        case TCM_GETCURSEL:
            return t->cursel;
        case TCM_SETCURSEL:
            return OnSetCurSel(t, wp);
        case TCM_GETCURFOCUS:
            return t->focus;
        case TCM_SETCURFOCUS:
            return OnSetCurFocus(t, wp);
        case TCM_HITTEST:
            return OnHitTest(t, lp);
        case TCM_ADJUSTRECT:
            return OnAdjustRect(t, wp, lp);
        case TCM_SETITEMSIZE:
            return OnSetItemSize(t, lp);
        case TCM_SETPADDING:
            return OnSetPadding(t, lp);
        case TCM_GETROWCOUNT:
            return t->rows;
        case TCM_SETMINTABWIDTH:
            return OnSetMinTabWidth(t, lp);
        case TCM_SETIMAGELIST:
            return OnSetImageList(t, lp);
        case TCM_GETIMAGELIST:
            return reinterpret_cast<LRESULT>(t->images);
        case WM_SETFONT:
            return OnSetFont(t, wp, lp);
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(t->font);
        case WM_SIZE:
        case WM_STYLECHANGED:
            return OnSize(t);
        case WM_LBUTTONDOWN:
            return OnLButtonDown(t, hwnd, lp);
        case WM_KEYDOWN:
            return OnKeyDown(t, wp);
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            return OnSetFocus(t);
        case WM_PAINT:
            return OnPaint(t);
        case WM_ERASEBKGND:
            return 1;
        default:
            return DefWindowProc(hwnd, msg, wp, lp);
    }
}

bool RegisterTab() {
    return tarvex::controls::support::RegisterControlClass(WC_TABCONTROLA, TabProc,
                                                           CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
}

[[maybe_unused]] const bool kRegistered = tarvex::controls::AddClassRegistrar(RegisterTab);

}  // namespace
}  // namespace tarvex::controls::tab_control
