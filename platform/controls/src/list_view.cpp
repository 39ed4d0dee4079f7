// The report-mode list view: window procedure, layout under the header, scrolling.
#include <algorithm>

#include "control_util.h"
#include "list_view_state.h"
#include "platform/common_controls.h"
#include "platform/controls.h"
#include "platform/header_controls.h"

namespace tarvex::controls::list_view {

ListView::ListView()
    : back(GetSysColor(COLOR_WINDOW)), text(GetSysColor(COLOR_WINDOWTEXT)), textBack(CLR_NONE) {}

DWORD Style(const ListView& v) { return static_cast<DWORD>(GetWindowLong(v.hwnd, GWL_STYLE)); }

void Redraw(const ListView& v) { InvalidateRect(v.hwnd, nullptr, TRUE); }

RECT RowsArea(const ListView& v) {
    RECT client{};
    GetClientRect(v.hwnd, &client);
    client.top = std::min<LONG>(client.bottom, client.top + v.headerHeight);
    return client;
}

int RowsPerPage(const ListView& v) {
    const RECT area = RowsArea(v);
    return std::max(0, static_cast<int>(area.bottom - area.top) / std::max(1, v.rowHeight));
}

int TotalWidth(const ListView& v) {
    int width = 0;
    for (int i = 0; i < ColumnCount(v); ++i) {
        RECT r{};
        if (SendMessage(v.header, HDM_GETITEMRECT, static_cast<WPARAM>(i),
                        reinterpret_cast<LPARAM>(&r)))
            width = std::max<int>(width, r.right);
    }
    return width;
}

namespace {

void PlaceHeader(ListView& v) {
    RECT client{};
    GetClientRect(v.hwnd, &client);
    if (v.header == nullptr || (Style(v) & LVS_NOCOLUMNHEADER)) {
        v.headerHeight = 0;
        if (v.header != nullptr) ShowWindow(v.header, SW_HIDE);
        return;
    }
    RECT room = client;
    WINDOWPOS pos{};
    HDLAYOUT layout{&room, &pos};
    SendMessage(v.header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
    v.headerHeight = pos.cy;
    const int width = std::max<int>(client.right - client.left, TotalWidth(v)) + v.scrollX;
    SetWindowPos(v.header, nullptr, -v.scrollX, 0, width, pos.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void MeasureRows(ListView& v) {
    HDC dc = GetDC(v.hwnd);
    HGDIOBJ old = SelectObject(dc, v.font != nullptr ? v.font : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(v.hwnd, dc);
    int imageCx = 0, imageCy = 0;
    if (v.smallImages != nullptr) ImageList_GetIconSize(v.smallImages, &imageCx, &imageCy);
    v.rowHeight = std::max<int>(tm.tmHeight + 4, imageCy + 1);
}

void SetBars(ListView& v) {
    const RECT area = RowsArea(v);
    SCROLLINFO vert{sizeof(SCROLLINFO),
                    SIF_RANGE | SIF_PAGE | SIF_POS,
                    0,
                    std::max(0, static_cast<int>(v.rows.size()) - 1),
                    static_cast<UINT>(RowsPerPage(v)),
                    v.top,
                    0};
    SetScrollInfo(v.hwnd, SB_VERT, &vert, TRUE);
    SCROLLINFO horz{sizeof(SCROLLINFO),
                    SIF_RANGE | SIF_PAGE | SIF_POS,
                    0,
                    std::max(0, TotalWidth(v) - 1),
                    static_cast<UINT>(std::max<LONG>(0, area.right - area.left)),
                    v.scrollX,
                    0};
    SetScrollInfo(v.hwnd, SB_HORZ, &horz, TRUE);
}

// The top row and horizontal offset kept inside what there is to show.
void Clamp(ListView& v) {
    const RECT area = RowsArea(v);
    const int maxTop = std::max(0, static_cast<int>(v.rows.size()) - std::max(1, RowsPerPage(v)));
    v.top = std::clamp(v.top, 0, maxTop);
    const int maxX = std::max(0, TotalWidth(v) - static_cast<int>(area.right - area.left));
    v.scrollX = std::clamp(v.scrollX, 0, maxX);
}

LRESULT OnCreate(ListView* v) {
    const DWORD headerStyle = WS_CHILD | HDS_HORZ |
                              ((Style(*v) & LVS_NOSORTHEADER) ? 0u : HDS_BUTTONS) |
                              ((Style(*v) & LVS_NOCOLUMNHEADER) ? 0u : WS_VISIBLE);
    v->header = CreateWindowEx(0, WC_HEADER, "", headerStyle, 0, 0, 0, 0, v->hwnd, nullptr, nullptr,
                               nullptr);
    Layout(*v);
    return 0;
}

LRESULT OnScroll(ListView* v, bool vertical, WPARAM wp) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(v->hwnd, vertical ? SB_VERT : SB_HORZ, &info);
    const RECT area = RowsArea(*v);
    const int line = vertical ? 1 : 16;
    const int page =
        vertical ? std::max(1, RowsPerPage(*v)) : std::max<int>(1, area.right - area.left);
    int pos = vertical ? v->top : v->scrollX;
    switch (LOWORD(wp)) {
        case SB_LINEUP:
            pos -= line;
            break;
        case SB_LINEDOWN:
            pos += line;
            break;
        case SB_PAGEUP:
            pos -= page;
            break;
        case SB_PAGEDOWN:
            pos += page;
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            pos = info.nTrackPos;
            break;
        case SB_TOP:
            pos = 0;
            break;
        case SB_BOTTOM:
            pos = info.nMax;
            break;
        default:
            return 0;
    }
    if (vertical)
        ScrollTo(*v, pos, v->scrollX);
    else
        ScrollTo(*v, v->top, pos);
    return 0;
}

LRESULT OnMouseWheel(ListView* v, WPARAM wp) {
    const int notches = static_cast<short>(HIWORD(wp)) / WHEEL_DELTA;  // toward zero
    ScrollTo(*v, v->top - notches * kWheelRows, v->scrollX);
    return 0;
}

LRESULT OnSetFont(ListView* v, WPARAM wp, LPARAM lp) {
    v->font = reinterpret_cast<HFONT>(wp);
    if (v->header != nullptr) SendMessage(v->header, WM_SETFONT, wp, 0);
    Layout(*v);
    if (LOWORD(lp)) Redraw(*v);
    return 0;
}

LRESULT OnPaintMessage(ListView* v, UINT msg, WPARAM wp) {
    return tarvex::controls::support::PaintMessage(v->hwnd, msg, wp,
                                                   [v](HDC dc) { Paint(*v, dc); });
}

LRESULT OnFocusChange(ListView* v, bool gained) {
    v->hasFocus = gained;
    NMHDR hdr{v->hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(v->hwnd)),
              gained ? NM_SETFOCUS : NM_KILLFOCUS};
    const HWND self = v->hwnd;
    Notify(*v, hdr);
    if (IsWindow(self)) Redraw(*v);
    return 0;
}

LRESULT ListViewProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT answer = 0;
    ListView* v = tarvex::controls::support::StateFor<ListView>(hwnd, msg, wp, lp, answer);
    if (!v) return answer;
    if (msg >= LVM_FIRST && msg < LVM_FIRST + 0x100) return OnItemMessage(v, msg, wp, lp);
    switch (msg) {
        case WM_CREATE:
            return OnCreate(v);
        case WM_SIZE:
            Layout(*v);
            return 0;
        case WM_PAINT:
        case WM_PRINTCLIENT:
            return OnPaintMessage(v, msg, wp);
        case WM_ERASEBKGND:
            return 1;  // the paint fills the whole client
        case WM_SETFONT:
            return OnSetFont(v, wp, lp);
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(v->font);
        case WM_VSCROLL:
            return OnScroll(v, true, wp);
        case WM_HSCROLL:
            return OnScroll(v, false, wp);
        case WM_MOUSEWHEEL:
            return OnMouseWheel(v, wp);
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
            return OnMouseMessage(v, msg, wp, lp);
        case WM_KEYDOWN:
            return OnKeyDown(v, wp, lp);
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS;
        case WM_SETFOCUS:
            return OnFocusChange(v, true);
        case WM_KILLFOCUS:
            return OnFocusChange(v, false);
        case WM_NOTIFY:
            return OnHeaderNotify(v, wp, lp);
        default:
            return DefWindowProc(hwnd, msg, wp, lp);
    }
}

bool RegisterListView() {
    return tarvex::controls::support::RegisterControlClass(WC_LISTVIEWA, ListViewProc,
                                                           CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
}

[[maybe_unused]] const bool kListViewRegistered =
    tarvex::controls::AddClassRegistrar(RegisterListView);

}  // namespace

void Layout(ListView& v) {
    MeasureRows(v);
    PlaceHeader(v);
    Clamp(v);
    SetBars(v);
    PlaceHeader(v);  // the bars may have changed the client width
}

void ScrollTo(ListView& v, int top, int scrollX) {
    const int oldTop = v.top, oldX = v.scrollX;
    v.top = top;
    v.scrollX = scrollX;
    Clamp(v);
    if (v.top == oldTop && v.scrollX == oldX) return;
    SetBars(v);
    if (v.scrollX != oldX) PlaceHeader(v);
    Redraw(v);
}

void EnsureVisible(ListView& v, int row) {
    if (row < 0 || row >= static_cast<int>(v.rows.size())) return;
    const int page = std::max(1, RowsPerPage(v));
    if (row < v.top)
        ScrollTo(v, row, v.scrollX);
    else if (row >= v.top + page)
        ScrollTo(v, row - page + 1, v.scrollX);
}

}  // namespace tarvex::controls::list_view
