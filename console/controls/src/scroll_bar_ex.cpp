/*
 * Lays a skinned picture of a scroll bar over the real one of an edit control. Attach creates the
 * window beside the edit and calls SyncWithOwner, which reads the bar's state into m_info and
 * moves, shows or hides the overlay to match. Painting works from m_info and the client size:
 * Layout turns them into rectangles and Draw puts the skin images there. After the owner scrolls
 * or moves, SyncWithOwner has to run again, or the overlay shows old positions.
 */
#include "console/controls/scroll_bar_ex.h"

#include "console/frame/frame_skin_drawing.h"
#include "platform/common_controls.h"
#include "platform/dc.h"
#include "skin/render/ds_buffer_dc.h"

namespace {

// Skin image names for one direction; first is the up or left arrow, second the down or right one.
struct Keys {
    const char* back;
    const char* first;
    const char* second;
    const char* thumb;
    const char* grip;
};

constexpr Keys kVerticalKeys{"SCROLLBAR_V_BACK_NOR", "SCROLLBAR_UP_NOR", "SCROLLBAR_DOWN_NOR",
                             "SCROLLBAR_V_THUMB_NOR", "SCROLLBAR_V_THUMB_CENTER_NOR"};
constexpr Keys kHorizontalKeys{"SCROLLBAR_H_BACK_NOR", "SCROLLBAR_LEFT_NOR", "SCROLLBAR_RIGHT_NOR",
                               "SCROLLBAR_H_THUMB_NOR", "SCROLLBAR_H_THUMB_CENTER_NOR"};

}  // namespace

BEGIN_MESSAGE_MAP(CScrollBarEx, CStatic)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CScrollBarEx::CScrollBarEx() { m_info.cbSize = sizeof m_info; }

CScrollBarEx::~CScrollBarEx() {
    if (m_hWnd != nullptr) DestroyWindow();
}

// Takes thumb positions as Windows gives them, measured along the bar, which fits because the
// overlay is placed exactly on the bar. The horizontal branch is the vertical one with the axes
// swapped.
CScrollBarEx::Parts CScrollBarEx::Layout(int kind, int width, int height,
                                         const SCROLLBARINFO& bar) {
    Parts p;
    const int button = bar.dxyLineButton;
    if (kind == kVertical) {
        int arrow = ::GetSystemMetrics(SM_CYVSCROLL);
        // Too short for both arrows and a pixel between, the bar shares its length: height 20 with
        // arrows of 17 gives (20 - 1) / 2 = 9 each and leaves 2 pixels.
        if (height < 2 * arrow + 1) arrow = (height - 1) / 2;
        const int across = ::GetSystemMetrics(SM_CXVSCROLL);
        p.firstArrow = RECT{2, 0, across + 3, arrow};
        p.secondArrow = RECT{2, height - arrow, across + 3, height};
        p.painted = height >= kMinPainted;
        p.thumb = RECT{2, bar.xyThumbTop, button + 2, bar.xyThumbBottom};
        // A grip nine pixels long is centred on the thumb: 40 to 80 has its middle at 60 and a
        // grip from 56 to 65.
        const int middle = (bar.xyThumbTop + bar.xyThumbBottom) / 2;
        p.grip = RECT{4, middle - 4, button + 4, middle + 5};
    } else {
        int arrow = ::GetSystemMetrics(SM_CXHSCROLL);
        if (width < 2 * arrow + 1) arrow = (width - 1) / 2;
        const int across = ::GetSystemMetrics(SM_CYHSCROLL);
        p.firstArrow = RECT{0, 2, arrow, across + 2};
        p.secondArrow = RECT{width - arrow, 2, width, across + 2};
        p.painted = width >= kMinPainted;
        p.thumb = RECT{bar.xyThumbTop, 2, bar.xyThumbBottom, button + 2};
        const int middle = (bar.xyThumbTop + bar.xyThumbBottom) / 2;
        p.grip = RECT{middle - 4, 4, middle + 5, button + 4};
    }
    return p;
}

int CScrollBarEx::Attach(CWnd* edit, int kind) {
    if (edit == nullptr || edit->m_hWnd == nullptr || (kind != kVertical && kind != kHorizontal))
        return 0;
    m_pOwner = edit;
    m_nKind = kind;
    CWnd* parent = edit->GetParent();
    CRect rect;
    edit->GetWindowRect(&rect);
    if (parent != nullptr) parent->ScreenToClient(&rect);
    // Keeps the edit from painting over the overlay, its sibling above it.
    edit->ModifyStyle(0, WS_CLIPSIBLINGS);
    if (kind == kVertical)
        rect.left = rect.right - ::GetSystemMetrics(SM_CXVSCROLL);
    else
        rect.top = rect.bottom - ::GetSystemMetrics(SM_CYHSCROLL);
    if (!Create("", WS_CHILD | WS_VISIBLE | SS_GRAYFRAME, rect, parent, 0xFFFF)) return 0;
    SyncWithOwner();
    return 1;
}

void CScrollBarEx::SyncWithOwner() {
    if (m_hWnd == nullptr || m_pOwner == nullptr || !::IsWindow(m_pOwner->m_hWnd)) return;
    const HWND edit = m_pOwner->m_hWnd;
    ::SetWindowPos(edit, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    if (!::GetScrollBarInfo(edit, m_nKind == kVertical ? OBJID_VSCROLL : OBJID_HSCROLL, &info))
        return;
    m_info = info;
    // rgstate[0] is the state of the bar as a whole; a bar the edit does not show hides its
    // overlay too.
    if (info.rgstate[0] & STATE_SYSTEM_INVISIBLE) {
        ShowWindow(SW_HIDE);
        return;
    }
    CRect rect(info.rcScrollBar);
    if (CWnd* parent = GetParent()) parent->ScreenToClient(&rect);
    SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Invalidate(FALSE);
}

void CScrollBarEx::Draw(CDSBufferDC& buffer, int width, int height) {
    const Keys& keys = m_nKind == kVertical ? kVerticalKeys : kHorizontalKeys;
    const Parts parts = Layout(m_nKind, width, height, m_info);
    // Back to front: the track first, the grip last on top of the thumb.
    frame_skin::DrawImage(buffer, keys.back, RECT{0, 0, width, height});
    frame_skin::DrawImage(buffer, keys.first, parts.firstArrow);
    frame_skin::DrawImage(buffer, keys.second, parts.secondArrow);
    // A disabled bar has nothing to scroll, so it shows neither thumb nor grip.
    if (!(m_info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE)) {
        frame_skin::DrawImage(buffer, keys.thumb, parts.thumb);
        frame_skin::DrawImage(buffer, keys.grip, parts.grip);
    }
}

void CScrollBarEx::OnPaint() {
    CRect client;
    GetClientRect(&client);
    const Parts parts = Layout(m_nKind, client.Width(), client.Height(), m_info);
    // A bar too short for its parts keeps the edit's own look: the overlay paints nothing.
    m_buffer.PaintWindow(m_hWnd, [&](CDSBufferDC& buffer, int w, int h) {
        if (!parts.painted) return false;
        Draw(buffer, w, h);
        return true;
    });
}

BOOL CScrollBarEx::OnEraseBkgnd(CDC*) { return TRUE; }
