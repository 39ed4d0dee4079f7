// The "Static" class: text (aligned, wrapped or not, with or without & prefixes), icons and
// bitmaps set by STM_SETICON / STM_SETIMAGE, filled and framed rectangles, etched lines;
// SS_NOTIFY reports clicks.
#include <string>

#include "button_support.h"
#include "control_util.h"
#include "platform/common_controls.h"
#include "platform/controls.h"
#include "platform/icons.h"
#include "platform/window.h"

namespace tarvex::controls::static_control {
namespace {

using support::StyleOf;

struct StaticState {
    HFONT font = nullptr;
    HANDLE image = nullptr;
    WPARAM imageType = IMAGE_BITMAP;
};

std::string TextOf(HWND hwnd) {
    int n = GetWindowTextLength(hwnd);
    std::string s(static_cast<size_t>(n) + 1, '\0');
    GetWindowText(hwnd, s.data(), n + 1);
    s.resize(static_cast<size_t>(n));
    return s;
}

void FrameSolid(HDC dc, const RECT& r, int colourIndex) {
    FrameRect(dc, &r, GetSysColorBrush(colourIndex));
}

using support::IsIconType;

// The size of the image the static shows; false when it has none it can draw.
bool ImageSize(const StaticState& s, DWORD type, SIZE* size) {
    if (type != SS_ICON && type != SS_BITMAP) return false;
    return support::ImageSizeOf(s.image, s.imageType, type == SS_ICON, size);
}

// SS_ICON and SS_BITMAP: the image at the top-left at its own size, centred with
// SS_CENTERIMAGE, or stretched over the whole control with SS_REALSIZECONTROL.
void PaintImage(HDC dc, const RECT& rc, DWORD style, const StaticState& s) {
    SIZE size{};
    if (!ImageSize(s, style & SS_TYPEMASK, &size)) return;
    RECT dst{0, 0, size.cx, size.cy};
    if (style & SS_REALSIZECONTROL) {
        dst = rc;
    } else if (style & SS_CENTERIMAGE) {
        OffsetRect(&dst, (rc.right - size.cx) / 2, (rc.bottom - size.cy) / 2);
    }
    support::DrawImageIn(dc, s.image, s.imageType, size, dst);
}

void Paint(HWND hwnd, HDC dc, StaticState& s) {
    DWORD style = StyleOf(hwnd);
    DWORD type = style & SS_TYPEMASK;
    RECT rc;
    GetClientRect(hwnd, &rc);
    switch (type) {
        case SS_BLACKRECT:
            FillRect(dc, &rc, GetSysColorBrush(COLOR_WINDOWFRAME));
            return;
        case SS_GRAYRECT:
            FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNSHADOW));
            return;
        case SS_WHITERECT:
            FillRect(dc, &rc, GetSysColorBrush(COLOR_WINDOW));
            return;
        case SS_BLACKFRAME:
            FrameSolid(dc, rc, COLOR_WINDOWFRAME);
            return;
        case SS_GRAYFRAME:
            FrameSolid(dc, rc, COLOR_BTNSHADOW);
            return;
        case SS_WHITEFRAME:
            FrameSolid(dc, rc, COLOR_WINDOW);
            return;
        case SS_ETCHEDHORZ: {
            RECT r{rc.left, rc.top, rc.right, rc.top + 2};
            DrawEdge(dc, &r, EDGE_ETCHED, BF_TOP | BF_BOTTOM);
            return;
        }
        case SS_ETCHEDVERT: {
            RECT r{rc.left, rc.top, rc.left + 2, rc.bottom};
            DrawEdge(dc, &r, EDGE_ETCHED, BF_LEFT | BF_RIGHT);
            return;
        }
        case SS_ETCHEDFRAME:
            DrawEdge(dc, &rc, EDGE_ETCHED, BF_RECT);
            return;
        case SS_OWNERDRAW: {
            HWND parent = GetParent(hwnd);
            if (!parent) return;
            DRAWITEMSTRUCT dis{};
            dis.CtlType = ODT_STATIC;
            dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
            dis.itemAction = ODA_DRAWENTIRE;
            dis.itemState = IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED;
            dis.hwndItem = hwnd;
            dis.hDC = dc;
            dis.rcItem = rc;
            SendMessage(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
            return;
        }
        default:
            break;
    }
    HBRUSH bg = support::ControlBrush(hwnd, dc, WM_CTLCOLORSTATIC);
    FillRect(dc, &rc, bg);
    if (type == SS_BITMAP || type == SS_ICON) {
        PaintImage(dc, rc, style, s);
        return;
    }
    if (type == SS_ENHMETAFILE) return;  // metafiles are not drawn
    std::string text = TextOf(hwnd);
    UINT fmt = 0;
    switch (type) {
        case SS_CENTER:
            fmt = DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS;
            break;
        case SS_RIGHT:
            fmt = DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS;
            break;
        case SS_SIMPLE:
            fmt = DT_LEFT | DT_SINGLELINE;
            break;
        case SS_LEFTNOWORDWRAP:
            fmt = DT_LEFT | DT_EXPANDTABS;
            break;
        default:
            fmt = DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS;
            break;
    }
    if (style & SS_NOPREFIX) fmt |= DT_NOPREFIX;
    if ((style & SS_CENTERIMAGE) && type <= SS_RIGHT)
        fmt = (fmt & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    switch (style & SS_ELLIPSISMASK) {
        case SS_ENDELLIPSIS:
            fmt |= DT_END_ELLIPSIS;
            break;
        case SS_PATHELLIPSIS:
            fmt |= DT_PATH_ELLIPSIS;
            break;
        case SS_WORDELLIPSIS:
            fmt |= DT_WORD_ELLIPSIS;
            break;
        default:
            break;
    }
    HGDIOBJ oldFont = SelectObject(dc, support::FontFor(s.font));
    SetBkMode(dc, TRANSPARENT);
    if (!IsWindowEnabled(hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    DrawText(dc, text.c_str(), -1, &rc, fmt);
    SelectObject(dc, oldFont);
}

LRESULT OnSetText(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT r = DefWindowProc(hwnd, msg, wp, lp);
    InvalidateRect(hwnd, nullptr, FALSE);
    return r;
}

LRESULT OnEnable(HWND hwnd, WPARAM wp) {
    InvalidateRect(hwnd, nullptr, FALSE);
    if (StyleOf(hwnd) & SS_NOTIFY) support::SendCommand(hwnd, wp ? STN_ENABLE : STN_DISABLE);
    return 0;
}

LRESULT OnSetFont(StaticState* s, HWND hwnd, WPARAM wp, LPARAM lp) {
    s->font = reinterpret_cast<HFONT>(wp);
    if (LOWORD(lp)) InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT OnLButtonDown(HWND hwnd) {
    if (StyleOf(hwnd) & SS_NOTIFY) support::SendCommand(hwnd, STN_CLICKED);
    return 0;
}

LRESULT OnLButtonDblClk(HWND hwnd) {
    if (StyleOf(hwnd) & SS_NOTIFY) support::SendCommand(hwnd, STN_DBLCLK);
    return 0;
}

// STM_SETIMAGE and STM_SETICON (an icon); answers the old image.
LRESULT OnSetImage(StaticState* s, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    DWORD type = StyleOf(hwnd) & SS_TYPEMASK;
    WPARAM imageType = msg == STM_SETICON ? IMAGE_ICON : wp;
    if (imageType != IMAGE_BITMAP && !IsIconType(imageType) && imageType != IMAGE_ENHMETAFILE)
        return 0;
    HANDLE old = s->image;
    s->imageType = imageType;
    s->image = reinterpret_cast<HANDLE>(msg == STM_SETICON ? static_cast<LPARAM>(wp) : lp);
    SIZE size{};
    // The control takes the image's size unless it centres or stretches it.
    if (ImageSize(*s, type, &size) && !(StyleOf(hwnd) & (SS_CENTERIMAGE | SS_REALSIZECONTROL)))
        SetWindowPos(hwnd, nullptr, 0, 0, size.cx, size.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(hwnd, nullptr, FALSE);
    return reinterpret_cast<LRESULT>(old);
}

LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT answer = 0;
    auto* s = support::StateFor<StaticState>(hwnd, msg, wp, lp, answer);
    if (!s) return answer;
    switch (msg) {
        case WM_NCHITTEST:
            return (StyleOf(hwnd) & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
        case WM_PRINTCLIENT:
            return support::PaintMessage(hwnd, msg, wp, [&](HDC dc) { Paint(hwnd, dc, *s); });
        case WM_SETTEXT:
            return OnSetText(hwnd, msg, wp, lp);
        case WM_ENABLE:
            return OnEnable(hwnd, wp);
        case WM_SETFONT:
            return OnSetFont(s, hwnd, wp, lp);
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(s->font);
        case WM_LBUTTONDOWN:
            return OnLButtonDown(hwnd);
        case WM_LBUTTONDBLCLK:
            return OnLButtonDblClk(hwnd);
        case STM_SETIMAGE:
        case STM_SETICON:
            return OnSetImage(s, hwnd, msg, wp, lp);
        case STM_GETIMAGE:
            return support::ImageOfType(s->image, s->imageType, wp);
        case STM_GETICON:
            return IsIconType(s->imageType) ? reinterpret_cast<LRESULT>(s->image) : 0;
        default:
            return DefWindowProc(hwnd, msg, wp, lp);
    }
}

bool RegisterStatic() {
    return support::RegisterControlClass(WC_STATIC, StaticProc,
                                         CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
}

[[maybe_unused]] const bool registered = AddClassRegistrar(RegisterStatic);

}  // namespace
}  // namespace tarvex::controls::static_control
