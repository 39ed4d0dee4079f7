#include "console/administration/hq_ts_display_ctrl.h"

#include <algorithm>
#include <tuple>

#include "console/controls/adopting_window_class.h"
#include "console/frame/frame_skin_drawing.h"
#include "skin/render/ds_buffer_dc.h"

namespace {

constexpr std::uint32_t kTileWhite = 0xFFFFFFFF;
constexpr std::uint32_t kTileLabel = 0xFF7DA2CE;

bool IsEmptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

bool CtrlHeld(UINT flags) { return (flags & MK_CONTROL) != 0; }

}  // namespace

HqTSDisplayCtrl::HqTSDisplayCtrl() = default;

HqTSDisplayCtrl::~HqTSDisplayCtrl() {
    if (m_hWnd != nullptr && !m_bAutoDelete) DestroyWindow();
}

bool HqTSDisplayCtrl::RegisterTSControlClass() {
    return controls::RegisterAdoptingClass(kClassName, &HqTSDisplayCtrl::ClassProc);
}

LRESULT HqTSDisplayCtrl::ClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return controls::AdoptWindow<HqTSDisplayCtrl>(hwnd, message, wParam, lParam);
}

BOOL HqTSDisplayCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    if (!RegisterTSControlClass()) return FALSE;
    return CreateEx(0, kClassName, "", style | WS_CLIPCHILDREN, rect, parent, id);
}

void HqTSDisplayCtrl::PostNcDestroy() {
    CWnd::PostNcDestroy();
    if (m_bAutoDelete) delete this;
}

int HqTSDisplayCtrl::AddItem(const RECT& rect, const std::string& label, const std::string& iconKey,
                             void* data) {
    auto item = std::make_unique<TSDisplayItem>();
    item->rect = rect;
    item->label = label;
    item->iconKey = iconKey;
    item->data = data;
    m_items.push_back(std::move(item));
    if (m_hWnd != nullptr) LayoutBars();
    return static_cast<int>(m_items.size()) - 1;
}

RECT HqTSDisplayCtrl::ShownRect(const TSDisplayItem& item) {
    return IsEmptyRect(item.rect) ? kDefaultRect : item.rect;
}

int HqTSDisplayCtrl::HitTest(POINT client) const {
    const POINT surface{client.x - m_nOffsetX, client.y - m_nOffsetY};
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (::PtInRect(&m_items[i]->rect, surface)) return static_cast<int>(i);
    return -1;
}

void HqTSDisplayCtrl::DeselectAll() {
    for (auto& item : m_items) item->selected = false;
}

void HqTSDisplayCtrl::SelectIndex(int index, bool ctrl) {
    const bool valid = index >= 0 && index < static_cast<int>(m_items.size());
    if (ctrl) {
        if (!valid) return;
        m_items[static_cast<std::size_t>(index)]->selected =
            !m_items[static_cast<std::size_t>(index)]->selected;
        ++m_nSelected;
        return;
    }
    DeselectAll();
    if (valid) m_items[static_cast<std::size_t>(index)]->selected = true;
    m_nSelected = 1;
}

LRESULT HqTSDisplayCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    switch (message) {
        case WM_CREATE:
            if (CWnd::WindowProc(message, wParam, lParam) == -1) return -1;
            return OnCreate();
        case WM_SIZE:
            CWnd::WindowProc(message, wParam, lParam);
            LayoutBars();
            return 0;
        case WM_PAINT:
            OnPaint();
            return 0;
        case WM_ERASEBKGND:
            return TRUE;
        case WM_LBUTTONDOWN:
            OnLButtonDown(static_cast<UINT>(wParam), point);
            return 0;
        case WM_LBUTTONUP:
            OnLButtonUp(point);
            return 0;
        case WM_MOUSEMOVE:
            OnMouseMove(point);
            return 0;
        case WM_RBUTTONDOWN:
            OnRButtonDown(static_cast<UINT>(wParam), point);
            return 0;
        case WM_RBUTTONUP:
            OnRButtonUp(point);
            return 0;
        case WM_HSCROLL:
            ScrollBy(false, LOWORD(wParam), static_cast<int>(HIWORD(wParam)));
            return 0;
        case WM_VSCROLL:
            ScrollBy(true, LOWORD(wParam), static_cast<int>(HIWORD(wParam)));
            return 0;
        case WM_MOUSEWHEEL:
            m_nOffsetY += static_cast<short>(HIWORD(wParam)) / 120 * 20;
            LayoutBars();
            RepaintNow();
            return 0;
        default:
            return CWnd::WindowProc(message, wParam, lParam);
    }
}

int HqTSDisplayCtrl::OnCreate() {
    ModifyStyle(0, WS_CLIPCHILDREN);
    CRect client;
    GetClientRect(&client);
    m_vScroll.Create(WS_CHILD | SBS_VERT,
                     CRect(client.right - kBar, client.top, client.right, client.bottom - kBar),
                     this, kVertBarId);
    m_hScroll.Create(WS_CHILD | SBS_HORZ,
                     CRect(client.left, client.bottom - kBar, client.right - kBar, client.bottom),
                     this, kHorzBarId);
    LayoutBars();
    return 0;
}

void HqTSDisplayCtrl::RepaintNow() {
    if (m_hWnd == nullptr) return;
    Invalidate(FALSE);
    UpdateWindow();
}

void HqTSDisplayCtrl::OnPaint() {
    m_buffer.PaintWindow(m_hWnd, [this](CDSBufferDC& dc, int w, int h) { Draw(dc, w, h); });
}

void HqTSDisplayCtrl::DrawItem(CDSBufferDC& dc, const TSDisplayItem& item) {
    RECT r = ShownRect(item);
    ::OffsetRect(&r, m_nOffsetX, m_nOffsetY);
    frame_skin::DrawImage(dc, item.selected ? "IMGLISTCTRL_DOWN" : "IMGLISTCTRL_OVER", r);
    if (!item.iconKey.empty())
        frame_skin::DrawImage(dc, item.iconKey.c_str(),
                              RECT{r.left + 5, r.top + 8, r.left + 30, r.top + 26});
    const std::uint32_t colour = dc.m_clrText;
    dc.m_clrText = kTileLabel;
    const RECT label{r.left + 30, r.top, r.right, r.top + 26};
    dc.DrawText(item.label.c_str(), static_cast<int>(item.label.size()), &label,
                DT_SINGLELINE | DT_VCENTER | DT_LEFT, FALSE);
    dc.m_clrText = colour;
}

void HqTSDisplayCtrl::Draw(CDSBufferDC& dc, int width, int height) {
    dc.FillRect(RECT{0, 0, width, height}, kTileWhite);
    for (const auto& item : m_items)
        if (!item->moving) DrawItem(dc, *item);
    for (const auto& item : m_items)
        if (item->moving) DrawItem(dc, *item);
    if (m_vScroll.m_hWnd != nullptr && m_hScroll.m_hWnd != nullptr && m_vScroll.IsWindowVisible() &&
        m_hScroll.IsWindowVisible())
        dc.FillRect(RECT{width - kBar, height - kBar, width, height}, kTileWhite);
}

void HqTSDisplayCtrl::Notify(UINT code, int item, POINT client) {
    NMTSDISPLAY note{};
    note.hdr.hwndFrom = m_hWnd;
    note.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(m_hWnd));
    note.hdr.code = code;
    note.item = item;
    note.pt = client;
    ::ClientToScreen(m_hWnd, &note.pt);
    HWND target = ::GetWindow(m_hWnd, GW_OWNER);
    if (target == nullptr) target = ::GetParent(m_hWnd);
    if (target != nullptr)
        ::SendMessage(target, WM_NOTIFY, note.hdr.idFrom, reinterpret_cast<LPARAM>(&note));
}

void HqTSDisplayCtrl::OnLButtonDown(UINT flags, POINT point) {
    SetFocus();
    SetCapture();
    const int hit = HitTest(point);
    if (hit < 0) {
        if (!CtrlHeld(flags)) {
            DeselectAll();
            m_nSelected = 0;
        }
    } else {
        m_nDrag = kPressed;
        m_ptLast = point;
        // A press on one of several selected tiles keeps the group for a drag.
        if (CtrlHeld(flags) || m_nSelected < 2) SelectIndex(hit, CtrlHeld(flags));
        m_nCurrent = hit;
    }
    RepaintNow();
}

void HqTSDisplayCtrl::OnMouseMove(POINT point) {
    const int dx = point.x - m_ptLast.x;
    const int dy = point.y - m_ptLast.y;
    if (m_nDrag == kPressed || m_nDrag == kMoving) {
        const bool starting = m_nDrag == kPressed;
        m_nDrag = kMoving;
        for (auto& item : m_items) {
            if (starting ? !item->selected : !item->moving) continue;
            if (IsEmptyRect(item->rect)) item->rect = kDefaultRect;
            ::OffsetRect(&item->rect, dx, dy);
            item->moving = true;
        }
    }
    m_ptLast = point;
    LayoutBars();
    RepaintNow();
}

void HqTSDisplayCtrl::OnLButtonUp(POINT point) {
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    m_nDrag = kReleased;
    for (auto& item : m_items) item->moving = false;
    HWND self = m_hWnd;
    if (m_nCurrent >= 0) Notify(kClickCode, m_nCurrent, point);
    if (::IsWindow(self)) RepaintNow();
}

void HqTSDisplayCtrl::OnRButtonDown(UINT flags, POINT point) {
    const int hit = HitTest(point);
    if (hit < 0) {
        if (!CtrlHeld(flags)) {
            DeselectAll();
            m_nSelected = 0;
        }
    } else {
        SelectIndex(hit, CtrlHeld(flags));
        m_nCurrent = hit;
    }
    RepaintNow();
}

void HqTSDisplayCtrl::OnRButtonUp(POINT point) {
    const int hit = HitTest(point);
    if (hit >= 0) Notify(kRightClickCode, hit, point);
}

void HqTSDisplayCtrl::LayoutBars() {
    if (m_hWnd == nullptr || m_vScroll.m_hWnd == nullptr || m_hScroll.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    RECT content = client;
    for (const auto& item : m_items) {
        const RECT r = ShownRect(*item);
        ::UnionRect(&content, &content, &r);
    }
    const int contentW = content.right - content.left;
    const int contentH = content.bottom - content.top;
    const bool horizontal = contentW > client.Width();
    const bool vertical = contentH > client.Height();
    m_hScroll.ShowWindow(SW_HIDE);
    m_vScroll.ShowWindow(SW_HIDE);
    if (horizontal && vertical) {
        m_hScroll.MoveWindow(client.left, client.bottom - kBar, client.Width() - kBar, kBar);
        m_vScroll.MoveWindow(client.right - kBar, client.top, kBar, client.Height() - kBar);
    } else if (horizontal) {
        m_hScroll.MoveWindow(client.left, client.bottom - kBar, client.Width(), kBar);
    } else if (vertical) {
        m_vScroll.MoveWindow(client.right - kBar, client.top, kBar, client.Height());
    }
    if (horizontal) m_hScroll.ShowWindow(SW_SHOW);
    if (vertical) m_vScroll.ShowWindow(SW_SHOW);
    const int visibleW = client.Width() - (vertical ? kBar : 0);
    const int visibleH = client.Height() - (horizontal ? kBar : 0);
    m_nOffsetX = std::clamp(m_nOffsetX, std::min(0, visibleW - contentW), 0);
    m_nOffsetY = std::clamp(m_nOffsetY, std::min(0, visibleH - contentH), 0);
    for (const auto& [bar, content_, visible, offset] :
         {std::tuple{&m_hScroll, contentW, visibleW, m_nOffsetX},
          std::tuple{&m_vScroll, contentH, visibleH, m_nOffsetY}}) {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMax = std::max(content_, visible);
        info.nPage = static_cast<UINT>(std::max(visible, 0));
        info.nPos = -offset;
        bar->SetScrollInfo(info, TRUE);
    }
}

void HqTSDisplayCtrl::ScrollBy(bool vertical, int code, int thumb) {
    CRect client;
    GetClientRect(&client);
    int& offset = vertical ? m_nOffsetY : m_nOffsetX;
    const int page = vertical ? client.Height() : client.Width();
    switch (code) {
        case SB_LINEUP:
            offset += kLine;
            break;
        case SB_LINEDOWN:
            offset -= kLine;
            break;
        case SB_PAGEUP:
            offset += page;
            break;
        case SB_PAGEDOWN:
            offset -= page;
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            offset = -thumb;
            break;
        default:
            return;
    }
    LayoutBars();
    RepaintNow();
}
