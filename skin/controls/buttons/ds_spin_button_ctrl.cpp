#include "skin/controls/ds_spin_button_ctrl.h"

#include <algorithm>

#include "platform/common_controls.h"
#include "skin/controls/ds_window_classes.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"
#include "skin/resources/skin_colour.h"

IMPLEMENT_DYNAMIC(CDSSpinButtonCtrl, CDSControl)

BEGIN_MESSAGE_MAP(CDSSpinButtonCtrl, CDSControl)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_TIMER()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_MOUSEHOVER, OnMouseHover)
ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

namespace {
const char* const kSpinVertical[8] = {
    "SPINBUTTON_UP_NOR",   "SPINBUTTON_UP_OVER",   "SPINBUTTON_UP_DOWN",   "SPINBUTTON_UP_DIS",
    "SPINBUTTON_DOWN_NOR", "SPINBUTTON_DOWN_OVER", "SPINBUTTON_DOWN_DOWN", "SPINBUTTON_DOWN_DIS"};
const char* const kSpinHorizontal[8] = {"SPINBUTTON_LEFT_NOR",   "SPINBUTTON_LEFT_OVER",
                                        "SPINBUTTON_LEFT_DOWN",  "SPINBUTTON_LEFT_DIS",
                                        "SPINBUTTON_RIGHT_NOR",  "SPINBUTTON_RIGHT_OVER",
                                        "SPINBUTTON_RIGHT_DOWN", "SPINBUTTON_RIGHT_DIS"};
bool SpinPtIn(const RECT& r, CPoint p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
}  // namespace

CDSSpinButtonCtrl::~CDSSpinButtonCtrl() = default;

bool CDSSpinButtonCtrl::Horizontal() const { return m_hWnd && (GetStyle() & UDS_HORZ); }

BOOL CDSSpinButtonCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    m_bCreatedByCreate = 1;
    RECT r{rect.left, rect.top, rect.left + 9, rect.top + 14};
    return CWnd::Create(skin::kClassDSSpinButtonCtrl, "", style, r, parent, id);
}

BOOL CDSSpinButtonCtrl::PreCreateWindow(CREATESTRUCT& cs) {
    return CWnd::PreCreateWindow(cs) && UseSkinClass(cs, skin::kClassDSSpinButtonCtrl);
}

int CDSSpinButtonCtrl::AttachControl(CWnd* source, int ownerValue) {
    if (!CanTakeOver(source)) return 0;
    HWND hwnd = source->m_hWnd;
    // Read what the standard up-down control knows while it still answers.
    HWND buddy = reinterpret_cast<HWND>(::SendMessage(hwnd, UDM_GETBUDDY, 0, 0));
    int low = 0, high = 0;
    ::SendMessage(hwnd, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low),
                  reinterpret_cast<LPARAM>(&high));
    int pos = static_cast<int>(::SendMessage(hwnd, UDM_GETPOS32, 0, 0));
    m_pBuddy = buddy ? CWnd::FromHandle(buddy) : nullptr;
    m_nMin = low;
    m_nMax = high;
    m_nPos = std::min(std::max(pos, m_nMin), m_nMax);
    return CDSControl::AttachControl(source, ownerValue);
}

void CDSSpinButtonCtrl::AdaptStyles() {
    if (m_hWnd == nullptr) return;
    SetClassLongPtr(m_hWnd, GCL_STYLE,
                    static_cast<LONG_PTR>(GetClassLongPtr(m_hWnd, GCL_STYLE) & ~CS_DBLCLKS));
    CDSControl::AdaptStyles();
}

int CDSSpinButtonCtrl::InitControl() {
    SetImageKeys(Horizontal() ? kSpinHorizontal : kSpinVertical, 8, FALSE);
    OnImagesChanged();
    m_bInitialised = 1;
    return 1;
}

void CDSSpinButtonCtrl::OnImagesChanged() {
    if (m_hWnd == nullptr || GetImageCount() < 8) return;
    int W = 0, H = 0;
    for (int i = 0; i < 8; ++i)
        if (skin::DSSkinImage* image = GetImageAlt(i)) {
            W = std::max(W, image->width);
            H = std::max(H, image->height);
        }
    const bool horizontal = Horizontal();
    int cw = horizontal ? 2 * W : W, ch = horizontal ? H : 2 * H;
    CRect client;
    GetClientRect(&client);
    if (client.Width() != cw || client.Height() != ch)
        SetWindowPos(nullptr, 0, 0, cw, ch, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    skin::DSSkinImage* first = GetImageAlt(0);
    int w0 = first ? first->width : W, h0 = first ? first->height : H;
    m_rcArrow[0] = RECT{0, 0, w0, h0};
    m_rcArrow[1] = horizontal ? RECT{w0, 0, 2 * w0, h0} : RECT{0, h0, w0, 2 * h0};
}

int CDSSpinButtonCtrl::ArrowAt(CPoint point) const {
    for (int i = 0; i < 2; ++i)
        if (SpinPtIn(m_rcArrow[i], point)) return i;
    return -1;
}

void CDSSpinButtonCtrl::Step(int arrow) {
    const int delta = arrow == 0 ? -1 : 1;
    HWND buddy = m_pBuddy ? m_pBuddy->m_hWnd : nullptr;
    if (buddy) {
        NMUPDOWN notify{};
        notify.hdr.hwndFrom = m_hWnd;
        notify.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
        notify.hdr.code = UDN_DELTAPOS;
        notify.iPos = m_nPos;
        notify.iDelta = delta;
        ::SendMessage(buddy, WM_NOTIFY, notify.hdr.idFrom, reinterpret_cast<LPARAM>(&notify));
    }
    m_nPos = std::min(std::max(m_nPos + delta, m_nMin), m_nMax);
    if (buddy)
        ::SendMessage(buddy, Horizontal() ? WM_HSCROLL : WM_VSCROLL,
                      MAKEWPARAM(arrow == 0 ? SB_LINEUP : SB_LINEDOWN, m_nPos),
                      reinterpret_cast<LPARAM>(m_hWnd));
}

void CDSSpinButtonCtrl::StopTimers() {
    if (m_nDelayTimer) KillTimer(kDelayTimer);
    if (m_nRepeatTimer) KillTimer(kRepeatTimer);
    m_nDelayTimer = m_nRepeatTimer = 0;
}

void CDSSpinButtonCtrl::RepaintNow() {
    if (m_hWnd == nullptr) return;
    HDC dc = ::GetDC(m_hWnd);
    Paint(dc);
    ::ReleaseDC(m_hWnd, dc);
}

void CDSSpinButtonCtrl::Paint(HDC dc) {
    CRect client;
    GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    if (GetImageCount() < 8) return;
    m_buffer.Paint(dc, w, h, [&](CDSBufferDC& buffer, int, int) {
        std::uint32_t back = skin::SkinColour(skin::kDialogBackColour);
        buffer.FillRect(RECT{0, 0, w, h}, back);
        for (int arrow = 0; arrow < 2; ++arrow) {
            int index = 4 * arrow + std::clamp(m_nArrowState[arrow], 0, 3);
            const RECT& r = m_rcArrow[arrow];
            skin::DrawSkinImage(&buffer, GetImage(index), GetImageAlt(index), r.left, r.top,
                                r.right, r.bottom);
        }
    });
}

void CDSSpinButtonCtrl::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    Paint(dc);
    ::EndPaint(m_hWnd, &ps);
}

void CDSSpinButtonCtrl::OnLButtonDown(UINT, CPoint point) {
    if (::GetCapture() != m_hWnd) ::SetCapture(m_hWnd);
    int arrow = ArrowAt(point);
    if (arrow < 0) {
        RepaintNow();
        Default();
        return;
    }
    m_nArrowState[arrow] = 2;
    m_nHotArrow = arrow;
    HWND self = m_hWnd;
    Step(arrow);
    if (!::IsWindow(self)) return;
    StopTimers();
    m_nDelayTimer = SetTimer(kDelayTimer, 500);
    RepaintNow();
    Default();
}

void CDSSpinButtonCtrl::OnTimer(UINT_PTR id) {
    if (id == kDelayTimer) {
        m_nRepeatTimer = SetTimer(kRepeatTimer, 50);
        KillTimer(kDelayTimer);
        m_nDelayTimer = 0;
    } else if (id == kRepeatTimer && m_nHotArrow >= 0) {
        Step(m_nHotArrow);
    }
    Default();
}

void CDSSpinButtonCtrl::OnLButtonUp(UINT, CPoint point) {
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    for (int i = 0; i < 2; ++i) m_nArrowState[i] = SpinPtIn(m_rcArrow[i], point) ? 1 : 0;
    RepaintNow();
    StopTimers();
    if (m_pBuddy && m_pBuddy->m_hWnd)
        ::SendMessage(m_pBuddy->m_hWnd, Horizontal() ? WM_HSCROLL : WM_VSCROLL,
                      MAKEWPARAM(SB_ENDSCROLL, m_nPos), reinterpret_cast<LPARAM>(m_hWnd));
    Default();
}

void CDSSpinButtonCtrl::OnMouseMove(UINT, CPoint point) {
    int arrow = ArrowAt(point);
    if (arrow >= 0 && arrow != m_nHotArrow) {
        m_nArrowState[0] = m_nArrowState[1] = 0;
        m_nArrowState[arrow] = 1;
        m_nHotArrow = arrow;
        RepaintNow();
    } else if (arrow < 0) {
        m_nArrowState[0] = m_nArrowState[1] = 0;
        if (m_nHotArrow >= 0) {
            m_nHotArrow = -1;
            RepaintNow();
        }
    }
    if (!m_bTracking) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_HOVER, m_hWnd, 1};
        m_bTracking = TrackMouseEvent(&track) ? 1 : 0;
    }
    Default();
}

LRESULT CDSSpinButtonCtrl::OnMouseHover(WPARAM, LPARAM) {
    if (m_nHotArrow >= 0) m_nArrowState[m_nHotArrow] = 1;
    RepaintNow();
    return 0;
}

void CDSSpinButtonCtrl::OnMouseLeave() {
    m_bTracking = 0;
    // While the mouse is held the spin keeps its hot arrow: leaving does not stop a repeat.
    if (::GetCapture() == m_hWnd) return;
    m_nArrowState[0] = m_nArrowState[1] = 0;
    m_nHotArrow = -1;
    RepaintNow();
}

LRESULT CDSSpinButtonCtrl::AdoptProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return skin::AdoptWindow<CDSSpinButtonCtrl>(hwnd, message, wParam, lParam);
}
