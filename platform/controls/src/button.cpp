// The "Button" class: push buttons, check boxes, three-state boxes, radio buttons (automatic
// ones keep their group exclusive), group boxes and owner-drawn buttons; BS_ICON and BS_BITMAP
// buttons show their BM_SETIMAGE image in place of the text.
#include <string>

#include "button_support.h"
#include "control_util.h"
#include "platform/common_controls.h"
#include "platform/controls.h"
#include "platform/icons.h"
#include "platform/window.h"

namespace tarvex::controls::button {
namespace {

using support::StyleOf;

struct ButtonState {
    WPARAM check = BST_UNCHECKED;
    bool pushed = false;
    bool focused = false;
    bool mouseTracking = false;  // the left button went down here; we hold the capture
    bool spaceDown = false;
    HFONT font = nullptr;
    HANDLE image = nullptr;
    WPARAM imageType = IMAGE_BITMAP;
};

DWORD TypeOf(HWND hwnd) { return StyleOf(hwnd) & BS_TYPEMASK; }

bool IsCheckType(DWORD type) {
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
           type == BS_AUTO3STATE || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

bool IsPushType(DWORD type) {
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_PUSHBOX;
}

std::string TextOf(HWND hwnd) {
    int n = GetWindowTextLength(hwnd);
    std::string s(static_cast<size_t>(n) + 1, '\0');
    GetWindowText(hwnd, s.data(), n + 1);
    s.resize(static_cast<size_t>(n));
    return s;
}

UINT ItemState(HWND hwnd, const ButtonState& s) {
    UINT state = 0;
    if (s.pushed) state |= ODS_SELECTED;
    if (s.focused) state |= ODS_FOCUS;
    if (!IsWindowEnabled(hwnd)) state |= ODS_DISABLED;
    if (s.check == BST_CHECKED) state |= ODS_CHECKED;
    return state;
}

void SendDrawItem(HWND hwnd, HDC dc, const ButtonState& s, UINT action) {
    HWND parent = GetParent(hwnd);
    if (!parent) return;
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    dis.itemAction = action;
    dis.itemState = ItemState(hwnd, s);
    dis.hwndItem = hwnd;
    dis.hDC = dc;
    GetClientRect(hwnd, &dis.rcItem);
    SendMessage(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

void DrawCheckMark(HDC dc, const RECT& box, COLORREF colour) {
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    int x = box.left + 3, y = box.top + 5;
    for (int i = 0; i < 3; ++i) {  // a check mark three pixels thick
        MoveToEx(dc, x, y + i, nullptr);
        LineTo(dc, x + 2, y + 2 + i);
        LineTo(dc, x + 7, y - 3 + i);
    }
    SelectObject(dc, old);
    DeleteObject(pen);
}

using support::DrawImageIn;
using support::ImageOfType;
using support::IsIconType;

// The size of the image a BS_ICON or BS_BITMAP button shows in place of its text; false when it
// shows none (no such style, no image, or an image of the other kind).
bool ImageSize(DWORD style, const ButtonState& s, SIZE* size) {
    if (style & BS_ICON) return support::ImageSizeOf(s.image, s.imageType, true, size);
    return (style & BS_BITMAP) && support::ImageSizeOf(s.image, s.imageType, false, size);
}

// Draws the image in `area`, placed by the BS_LEFT / BS_RIGHT / BS_CENTER and BS_TOP /
// BS_BOTTOM / BS_VCENTER bits (`defaultAlign` when no horizontal bit is set; vertically centred
// by default).
void DrawImage(HDC dc, const RECT& area, DWORD style, DWORD defaultAlign, const ButtonState& s,
               SIZE size) {
    DWORD h = style & BS_CENTER;
    if (!h) h = defaultAlign;
    int x = h == BS_LEFT    ? area.left
            : h == BS_RIGHT ? area.right - size.cx
                            : (area.left + area.right - size.cx) / 2;
    DWORD v = style & BS_VCENTER;
    int y = v == BS_TOP      ? area.top
            : v == BS_BOTTOM ? area.bottom - size.cy
                             : (area.top + area.bottom - size.cy) / 2;
    DrawImageIn(dc, s.image, s.imageType, size, RECT{x, y, x + size.cx, y + size.cy});
}

void Paint(HWND hwnd, HDC dc, ButtonState& s) {
    DWORD style = StyleOf(hwnd);
    DWORD type = style & BS_TYPEMASK;
    RECT rc;
    GetClientRect(hwnd, &rc);
    if (type == BS_OWNERDRAW) {
        SendDrawItem(hwnd, dc, s, ODA_DRAWENTIRE);
        return;
    }
    bool enabled = IsWindowEnabled(hwnd) != FALSE;
    HGDIOBJ oldFont = SelectObject(dc, support::FontFor(s.font));
    bool pushLike = IsPushType(type) || (IsCheckType(type) && (style & BS_PUSHLIKE));
    HBRUSH bg = support::ControlBrush(hwnd, dc, pushLike ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC);
    COLORREF textColour = enabled ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
    SetBkMode(dc, TRANSPARENT);
    std::string text = TextOf(hwnd);
    UINT hAlign = style & BS_CENTER;

    if (pushLike) {
        // A BS_PUSHLIKE check box or radio button looks pushed while checked.
        bool down = s.pushed || (!IsPushType(type) && s.check != BST_UNCHECKED);
        FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
        RECT r = rc;
        if (type == BS_DEFPUSHBUTTON) {
            FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
            InflateRect(&r, -1, -1);
        }
        if (s.pushed) {
            FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
        } else if (down) {
            DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
        } else {
            DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
        }
        RECT tr = rc;
        InflateRect(&tr, -4, -4);
        if (down) OffsetRect(&tr, 1, 1);
        SIZE imageSize{};
        if (ImageSize(style, s, &imageSize)) {
            DrawImage(dc, tr, style, BS_CENTER, s, imageSize);  // the image instead of the text
            text.clear();
        }
        UINT fmt = DT_VCENTER | (style & BS_MULTILINE ? DT_WORDBREAK : DT_SINGLELINE);
        fmt |= hAlign == BS_LEFT ? DT_LEFT : hAlign == BS_RIGHT ? DT_RIGHT : DT_CENTER;
        SetTextColor(dc, enabled ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT));
        DrawText(dc, text.c_str(), -1, &tr, fmt);
        if (s.focused) {
            RECT fr = rc;
            InflateRect(&fr, -4, -4);
            DrawFocusRect(dc, &fr);
        }
    } else if (type == BS_GROUPBOX) {
        // The inside belongs to the parent and to the controls framed; it is filled only where
        // the parent cannot paint it (a WS_CLIPCHILDREN parent).
        HWND parent = GetParent(hwnd);
        if (parent && (GetWindowLong(parent, GWL_STYLE) & WS_CLIPCHILDREN)) FillRect(dc, &rc, bg);
        SIZE ext{0, 0};
        GetTextExtentPoint32(dc, "M", 1, &ext);
        RECT frame = rc;
        frame.top += ext.cy / 2;
        DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
        if (!text.empty()) {
            SIZE te{0, 0};
            GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &te);
            RECT tr{8, 0, 8 + te.cx + 4, ext.cy};
            if (hAlign == BS_RIGHT) OffsetRect(&tr, rc.right - 16 - (tr.right - tr.left), 0);
            if (hAlign == BS_CENTER) OffsetRect(&tr, (rc.right - (tr.right - tr.left)) / 2 - 8, 0);
            FillRect(dc, &tr, bg);
            SetTextColor(dc, textColour);
            DrawText(dc, text.c_str(), -1, &tr, DT_SINGLELINE | DT_CENTER | DT_NOCLIP);
        }
    } else if (IsCheckType(type)) {
        FillRect(dc, &rc, bg);
        const int box = 13;
        bool leftText = (style & BS_LEFTTEXT) != 0;
        int top = (rc.bottom - box) / 2;
        RECT br{leftText ? rc.right - box : 0, top, leftText ? rc.right : box, top + box};
        bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
        COLORREF inside =
            (s.pushed || !enabled) ? GetSysColor(COLOR_BTNFACE) : GetSysColor(COLOR_WINDOW);
        if (radio) {
            HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
            HBRUSH fill = CreateSolidBrush(inside);
            HGDIOBJ op = SelectObject(dc, pen);
            HGDIOBJ ob = SelectObject(dc, fill);
            Ellipse(dc, br.left, br.top, br.right - 1, br.bottom - 1);
            if (s.check == BST_CHECKED) {
                HBRUSH dot =
                    CreateSolidBrush(GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
                HGDIOBJ od = SelectObject(dc, dot);
                SelectObject(dc, GetStockObject(NULL_PEN));
                Ellipse(dc, br.left + 4, br.top + 4, br.left + 9, br.top + 9);
                SelectObject(dc, od);
                DeleteObject(dot);
            }
            SelectObject(dc, op);
            SelectObject(dc, ob);
            DeleteObject(pen);
            DeleteObject(fill);
        } else {
            RECT inner = br;
            if (s.check == BST_INDETERMINATE) inside = GetSysColor(COLOR_BTNFACE);
            support::FillSolid(dc, inner, inside);
            DrawEdge(dc, &inner, EDGE_SUNKEN, BF_RECT);
            if (s.check == BST_CHECKED)
                DrawCheckMark(dc, br, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
            else if (s.check == BST_INDETERMINATE)
                DrawCheckMark(dc, br, GetSysColor(COLOR_BTNSHADOW));
        }
        RECT tr = rc;
        if (leftText)
            tr.right -= box + 4;
        else
            tr.left += box + 4;
        UINT fmt = DT_VCENTER | (style & BS_MULTILINE ? DT_WORDBREAK : DT_SINGLELINE);
        fmt |= hAlign == BS_CENTER ? DT_CENTER : hAlign == BS_RIGHT ? DT_RIGHT : DT_LEFT;
        SetTextColor(dc, textColour);
        SIZE imageSize{};
        if (ImageSize(style, s, &imageSize)) {
            DrawImage(dc, tr, style, BS_LEFT, s, imageSize);  // the image instead of the text
            text.clear();
        }
        RECT measured = tr;
        DrawText(dc, text.c_str(), -1, &tr, fmt);
        if (s.focused && !text.empty()) {
            DrawText(dc, text.c_str(), -1, &measured, fmt | DT_CALCRECT);
            RECT fr = measured;
            int h = measured.bottom - measured.top;
            fr.top = (rc.bottom - h) / 2 - 1;
            fr.bottom = fr.top + h + 2;
            fr.left -= 1;
            fr.right += 1;
            DrawFocusRect(dc, &fr);
        }
    } else {
        FillRect(dc, &rc, bg);
    }
    SelectObject(dc, oldFont);
}

void Redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

// A change of the pushed look; the parent of a BS_NOTIFY button hears of it (BN_HILITE /
// BN_UNHILITE, also known as BN_PUSHED / BN_UNPUSHED).
void SetPushed(HWND hwnd, ButtonState& s, bool pushed) {
    if (s.pushed == pushed) return;
    s.pushed = pushed;
    if (TypeOf(hwnd) == BS_OWNERDRAW) {
        HDC dc = GetDC(hwnd);
        SendDrawItem(hwnd, dc, s, ODA_SELECT);
        ReleaseDC(hwnd, dc);
    } else {
        Redraw(hwnd);
    }
    if (StyleOf(hwnd) & BS_NOTIFY) support::SendCommand(hwnd, pushed ? BN_HILITE : BN_UNHILITE);
}

// Unchecks the other automatic radio buttons of the group `hwnd` belongs to.
void UncheckGroup(HWND hwnd) {
    HWND parent = GetParent(hwnd);
    if (!parent) return;
    HWND first = hwnd;
    while (!(StyleOf(first) & WS_GROUP)) {
        HWND prev = GetWindow(first, GW_HWNDPREV);
        if (!prev) break;
        first = prev;
    }
    for (HWND w = first; w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (w != first && (StyleOf(w) & WS_GROUP)) break;
        if (w == hwnd) continue;
        char cls[16] = {};
        GetClassName(w, cls, sizeof cls);
        if (std::string(cls) != WC_BUTTON) continue;
        if ((StyleOf(w) & BS_TYPEMASK) != BS_AUTORADIOBUTTON) continue;
        SendMessage(w, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

// What a completed click does: automatic types change their check, then the parent hears.
void Clicked(HWND hwnd) {
    auto* s = support::StateOf<ButtonState>(hwnd);
    if (!s) return;
    switch (TypeOf(hwnd)) {
        case BS_AUTOCHECKBOX:
            SendMessage(hwnd, BM_SETCHECK, s->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED,
                        0);
            break;
        case BS_AUTO3STATE:
            SendMessage(hwnd, BM_SETCHECK, (s->check + 1) % 3, 0);
            break;
        case BS_AUTORADIOBUTTON:
            SendMessage(hwnd, BM_SETCHECK, BST_CHECKED, 0);
            UncheckGroup(hwnd);
            break;
        default:
            break;
    }
    support::SendCommand(hwnd, BN_CLICKED);
}

void EndMouseTracking(HWND hwnd, ButtonState& s) {
    s.mouseTracking = false;
    if (GetCapture() == hwnd) ReleaseCapture();
}

// Shows the focus change (an ODA_FOCUS item drawing for owner-drawn buttons, a repaint otherwise)
// and sends `code` to the parent when the button has BS_NOTIFY.
void ShowFocusChange(HWND hwnd, const ButtonState& s, DWORD type, UINT code) {
    if (type == BS_OWNERDRAW) {
        HDC dc = GetDC(hwnd);
        SendDrawItem(hwnd, dc, s, ODA_FOCUS);
        ReleaseDC(hwnd, dc);
    } else {
        Redraw(hwnd);
    }
    if (StyleOf(hwnd) & BS_NOTIFY) support::SendCommand(hwnd, code);
}

LRESULT OnGetDlgCode(HWND hwnd) {
    DWORD type = TypeOf(hwnd);
    switch (type) {
        case BS_PUSHBUTTON:
        case BS_PUSHBOX:
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_DEFPUSHBUTTON:
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case BS_GROUPBOX:
            return DLGC_STATIC;
        default:
            return DLGC_BUTTON;
    }
}

LRESULT OnNcHitTest(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    DWORD type = TypeOf(hwnd);
    // A group box frames other controls without covering them: clicks go through it.
    if (type == BS_GROUPBOX) return HTTRANSPARENT;
    return DefWindowProc(hwnd, msg, wp, lp);
}

// WM_PAINT, and WM_PRINTCLIENT into the DC in `wp`.
LRESULT OnPaint(ButtonState* s, HWND hwnd, UINT msg, WPARAM wp) {
    if (msg == WM_PRINTCLIENT) {
        Paint(hwnd, reinterpret_cast<HDC>(wp), *s);
        return 0;
    }
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    Paint(hwnd, dc, *s);
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT OnSetText(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT r = DefWindowProc(hwnd, msg, wp, lp);
    Redraw(hwnd);
    return r;
}

LRESULT OnSetFont(ButtonState* s, HWND hwnd, WPARAM wp, LPARAM lp) {
    s->font = reinterpret_cast<HFONT>(wp);
    if (LOWORD(lp)) Redraw(hwnd);
    return 0;
}

LRESULT OnEnable(HWND hwnd) {
    Redraw(hwnd);
    return 0;
}

LRESULT OnSetFocus(ButtonState* s, HWND hwnd) {
    DWORD type = TypeOf(hwnd);
    s->focused = true;
    ShowFocusChange(hwnd, *s, type, BN_SETFOCUS);
    return 0;
}

LRESULT OnKillFocus(ButtonState* s, HWND hwnd) {
    DWORD type = TypeOf(hwnd);
    s->focused = false;
    if (s->spaceDown) {
        s->spaceDown = false;
        SetPushed(hwnd, *s, false);
    }
    if (s->mouseTracking) {
        EndMouseTracking(hwnd, *s);
        SetPushed(hwnd, *s, false);
    }
    ShowFocusChange(hwnd, *s, type, BN_KILLFOCUS);
    return 0;
}

LRESULT OnLButtonDown(ButtonState* s, HWND hwnd) {
    DWORD type = TypeOf(hwnd);
    if (type == BS_GROUPBOX) return 0;
    SetCapture(hwnd);
    s->mouseTracking = true;
    if (GetFocus() != hwnd) SetFocus(hwnd);
    SetPushed(hwnd, *s, true);
    return 0;
}

// A double click on a plain push button or check box is another press.
LRESULT OnLButtonDblClk(ButtonState* s, HWND hwnd) {
    DWORD type = TypeOf(hwnd);
    if (type == BS_GROUPBOX) return 0;
    if ((StyleOf(hwnd) & BS_NOTIFY) || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON ||
        type == BS_OWNERDRAW) {
        support::SendCommand(hwnd, BN_DOUBLECLICKED);
        return 0;
    }
    return OnLButtonDown(s, hwnd);
}

LRESULT OnMouseMove(ButtonState* s, HWND hwnd, LPARAM lp) {
    if (s->mouseTracking) {
        RECT rc;
        GetClientRect(hwnd, &rc);
        POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        SetPushed(hwnd, *s, PtInRect(&rc, pt) != FALSE);
    }
    return 0;
}

LRESULT OnLButtonUp(ButtonState* s, HWND hwnd, LPARAM lp) {
    if (s->mouseTracking) {
        RECT rc;
        GetClientRect(hwnd, &rc);
        POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        bool inside = PtInRect(&rc, pt) != FALSE;
        EndMouseTracking(hwnd, *s);
        SetPushed(hwnd, *s, false);
        if (inside) Clicked(hwnd);
    }
    return 0;
}

LRESULT OnCaptureChanged(ButtonState* s, HWND hwnd, LPARAM lp) {
    if (s->mouseTracking && reinterpret_cast<HWND>(lp) != hwnd) {
        s->mouseTracking = false;
        SetPushed(hwnd, *s, false);
    }
    return 0;
}

LRESULT OnKeyDown(ButtonState* s, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    DWORD type = TypeOf(hwnd);
    if (wp == VK_SPACE && type != BS_GROUPBOX) {
        if (!s->spaceDown && !s->mouseTracking) {
            s->spaceDown = true;
            SetPushed(hwnd, *s, true);
        }
        return 0;
    }
    return DefWindowProc(hwnd, msg, wp, lp);
}

LRESULT OnKeyUp(ButtonState* s, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (wp == VK_SPACE && s->spaceDown) {
        s->spaceDown = false;
        SetPushed(hwnd, *s, false);
        Clicked(hwnd);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wp, lp);
}

LRESULT OnSetCheck(ButtonState* s, HWND hwnd, WPARAM wp) {
    DWORD type = TypeOf(hwnd);
    if (!IsCheckType(type)) return 0;
    WPARAM v = wp;
    if (v == BST_INDETERMINATE && type != BS_3STATE && type != BS_AUTO3STATE) v = BST_CHECKED;
    if (v > BST_INDETERMINATE) v = BST_CHECKED;
    if (s->check != v) {
        s->check = v;
        Redraw(hwnd);
    }
    if (type == BS_AUTORADIOBUTTON || type == BS_RADIOBUTTON) {
        // Only the checked radio button of a group is a tab stop, so Tab lands on it.
        DWORD st = StyleOf(hwnd);
        DWORD want = v == BST_CHECKED ? (st | WS_TABSTOP) : (st & ~WS_TABSTOP);
        if (want != st) SetWindowLongPtr(hwnd, GWL_STYLE, static_cast<LONG_PTR>(want));
    }
    return 0;
}

LRESULT OnGetState(ButtonState* s, HWND hwnd) {
    DWORD type = TypeOf(hwnd);
    LRESULT r = IsCheckType(type) ? static_cast<LRESULT>(s->check) : 0;
    if (s->pushed) r |= BST_PUSHED;
    if (s->focused) r |= BST_FOCUS;
    return r;
}

LRESULT OnSetState(ButtonState* s, HWND hwnd, WPARAM wp) {
    SetPushed(hwnd, *s, wp != 0);
    return 0;
}

LRESULT OnSetStyle(HWND hwnd, WPARAM wp, LPARAM lp) {
    DWORD st = StyleOf(hwnd);
    DWORD updated = (st & 0xFFFF0000u) | LOWORD(wp);
    SetWindowLongPtr(hwnd, GWL_STYLE, static_cast<LONG_PTR>(updated));
    if (LOWORD(lp)) Redraw(hwnd);
    return 0;
}

LRESULT OnClick(ButtonState* s, HWND hwnd) {
    DWORD type = TypeOf(hwnd);
    if (!IsWindowEnabled(hwnd) || type == BS_GROUPBOX) return 0;
    SetPushed(hwnd, *s, true);
    SetPushed(hwnd, *s, false);
    Clicked(hwnd);
    return 0;
}

LRESULT OnSetImage(ButtonState* s, HWND hwnd, WPARAM wp, LPARAM lp) {
    if (wp != IMAGE_BITMAP && !IsIconType(wp)) return 0;
    HANDLE old = s->image;
    s->image = reinterpret_cast<HANDLE>(lp);
    s->imageType = wp;
    Redraw(hwnd);
    return reinterpret_cast<LRESULT>(old);
}

LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT answer = 0;
    auto* s = support::StateFor<ButtonState>(hwnd, msg, wp, lp, answer);
    if (!s) return answer;
    switch (msg) {
        case WM_GETDLGCODE:
            return OnGetDlgCode(hwnd);
        case WM_NCHITTEST:
            return OnNcHitTest(hwnd, msg, wp, lp);
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
        case WM_PRINTCLIENT:
            return OnPaint(s, hwnd, msg, wp);
        case WM_SETTEXT:
            return OnSetText(hwnd, msg, wp, lp);
        case WM_SETFONT:
            return OnSetFont(s, hwnd, wp, lp);
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(s->font);
        case WM_ENABLE:
            return OnEnable(hwnd);
        case WM_SETFOCUS:
            return OnSetFocus(s, hwnd);
        case WM_KILLFOCUS:
            return OnKillFocus(s, hwnd);
        case WM_LBUTTONDBLCLK:
            return OnLButtonDblClk(s, hwnd);
        case WM_LBUTTONDOWN:
            return OnLButtonDown(s, hwnd);
        case WM_MOUSEMOVE:
            return OnMouseMove(s, hwnd, lp);
        case WM_LBUTTONUP:
            return OnLButtonUp(s, hwnd, lp);
        case WM_CAPTURECHANGED:
            return OnCaptureChanged(s, hwnd, lp);
        case WM_KEYDOWN:
            return OnKeyDown(s, hwnd, msg, wp, lp);
        case WM_KEYUP:
            return OnKeyUp(s, hwnd, msg, wp, lp);
        case BM_GETCHECK:
            return IsCheckType(TypeOf(hwnd)) ? static_cast<LRESULT>(s->check) : 0;
        case BM_SETCHECK:
            return OnSetCheck(s, hwnd, wp);
        case BM_GETSTATE:
            return OnGetState(s, hwnd);
        case BM_SETSTATE:
            return OnSetState(s, hwnd, wp);
        case BM_SETSTYLE:
            return OnSetStyle(hwnd, wp, lp);
        case BM_CLICK:
            return OnClick(s, hwnd);
        case BM_SETIMAGE:
            return OnSetImage(s, hwnd, wp, lp);
        case BM_GETIMAGE:
            return ImageOfType(s->image, s->imageType, wp);
        default:
            return DefWindowProc(hwnd, msg, wp, lp);
    }
}

bool RegisterButton() {
    return support::RegisterControlClass(WC_BUTTON, ButtonProc,
                                         CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
}

[[maybe_unused]] const bool registered = AddClassRegistrar(RegisterButton);

}  // namespace
}  // namespace tarvex::controls::button
