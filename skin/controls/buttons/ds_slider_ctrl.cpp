#include "skin/controls/ds_slider_ctrl.h"

#include <algorithm>
#include <cmath>

#include "platform/common_controls.h"
#include "skin/controls/ds_window_classes.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"
#include "skin/resources/skin_colour.h"

IMPLEMENT_DYNAMIC(CDSSliderCtrl, CDSControl)

BEGIN_MESSAGE_MAP(CDSSliderCtrl, CDSControl)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_MOUSELEAVE()
ON_MESSAGE(WM_MOUSEHOVER, OnMouseHover)
END_MESSAGE_MAP()

namespace {
const char* const kHorizontal[7] = {"SLIDERCTRL_H_BACK_NOR",   "SLIDERCTRL_H_BACK_OVER",
                                    "SLIDERCTRL_H_BACK_DOWN",  "SLIDERCTRL_H_THUMB_NOR",
                                    "SLIDERCTRL_H_THUMB_OVER", "SLIDERCTRL_H_THUMB_DOWN",
                                    "SLIDERCTRL_H_THUMB_DIS"};
const char* const kVertical[7] = {"SLIDERCTRL_H_BACK",      "SLIDERCTRL_H_BACK",
                                  "SLIDERCTRL_H_BACK",      "SCROLLBAR_V_THUMB_NOR",
                                  "SCROLLBAR_V_THUMB_OVER", "SCROLLBAR_V_THUMB_DOWN",
                                  "SCROLLBAR_V_THUMB_DIS"};
int RoundHalfAway(double v) {
    return static_cast<int>(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5));
}
bool SliderPtIn(const RECT& r, CPoint p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
}  // namespace

CDSSliderCtrl::~CDSSliderCtrl() = default;

bool CDSSliderCtrl::Vertical() const { return m_hWnd && (GetStyle() & 1); }

BOOL CDSSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    m_bCreatedByCreate = 1;
    return CWnd::Create(skin::kClassDSSliderCtrl, "", style, rect, parent, id);
}

BOOL CDSSliderCtrl::PreCreateWindow(CREATESTRUCT& cs) {
    return CWnd::PreCreateWindow(cs) && UseSkinClass(cs, skin::kClassDSSliderCtrl);
}

int CDSSliderCtrl::AttachControl(CWnd* source, int ownerValue) {
    if (!CanTakeOver(source)) return 0;
    HWND hwnd = source->m_hWnd;
    // Read the standard track bar while it still answers.
    m_dLineSize = static_cast<double>(::SendMessage(hwnd, TBM_GETLINESIZE, 0, 0));
    m_dPageSize = static_cast<double>(::SendMessage(hwnd, TBM_GETPAGESIZE, 0, 0));
    m_dMax = static_cast<double>(::SendMessage(hwnd, TBM_GETRANGEMAX, 0, 0));
    m_dMin = static_cast<double>(::SendMessage(hwnd, TBM_GETRANGEMIN, 0, 0));
    SetPos(static_cast<double>(::SendMessage(hwnd, TBM_GETPOS, 0, 0)));
    return CDSControl::AttachControl(source, ownerValue);
}

void CDSSliderCtrl::AdaptStyles() {
    if (m_hWnd == nullptr) return;
    Invalidate(TRUE);
    SetClassLongPtr(m_hWnd, GCL_STYLE,
                    static_cast<LONG_PTR>(GetClassLongPtr(m_hWnd, GCL_STYLE) & ~CS_DBLCLKS));
    DWORD style = GetStyle();
    DWORD low = (style & TBS_VERT) ? 1 : 0;
    ::SetWindowLongPtr(m_hWnd, GWL_STYLE,
                       static_cast<LONG_PTR>((style & ~0xFFFu & ~kPrivateStyles) | low));
}

int CDSSliderCtrl::InitControl() {
    SetImageKeys(Vertical() ? kVertical : kHorizontal, 7, FALSE);
    OnImagesChanged();
    m_bInitialised = 1;
    return 1;
}

void CDSSliderCtrl::OnImagesChanged() {
    if (m_hWnd == nullptr || GetImageCount() < 7) return;
    const bool vertical = Vertical();
    int extent = 0;
    for (int i = 0; i < 7; ++i)
        if (skin::DSSkinImage* image = GetImageAlt(i))
            extent = std::max(extent, vertical ? image->width : image->height);
    CRect window;
    GetWindowRect(&window);
    if ((vertical ? window.Width() : window.Height()) != extent)
        SetWindowPos(nullptr, 0, 0, vertical ? extent : window.Width(),
                     vertical ? window.Height() : extent,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect r;
    GetClientRect(&r);
    skin::DSSkinImage* channel = GetImageAlt(0);
    skin::DSSkinImage* thumb = GetImageAlt(3);
    int w0 = channel ? channel->width : 0, h0 = channel ? channel->height : 0;
    int w3 = thumb ? thumb->width : 0, h3 = thumb ? thumb->height : 0;
    m_rcThumbAtMin = RECT{r.left, r.top, r.left + w3, r.top + h3};
    if (vertical) {
        int left = r.left + (r.Width() - w0) / 2;
        m_rcChannel = RECT{left, r.top, left + w0, r.bottom};
    } else {
        int top = r.top + (r.Height() - h0) / 2;
        m_rcChannel = RECT{r.left, top, r.right, top + h0};
    }
    Invalidate(FALSE);
}

double CDSSliderCtrl::FreeLength() const {
    if (Vertical())
        return (m_rcChannel.bottom - m_rcChannel.top) -
               (m_rcThumbAtMin.bottom - m_rcThumbAtMin.top);
    return (m_rcChannel.right - m_rcChannel.left) - (m_rcThumbAtMin.right - m_rcThumbAtMin.left);
}

RECT CDSSliderCtrl::ThumbRect() const {
    RECT r = m_rcThumbAtMin;
    int offset =
        m_dMax == m_dMin ? 0 : RoundHalfAway(FreeLength() * (m_dPos - m_dMin) / (m_dMax - m_dMin));
    if (Vertical()) {
        r.top += offset;
        r.bottom += offset;
    } else {
        r.left += offset;
        r.right += offset;
    }
    return r;
}

void CDSSliderCtrl::SetPos(double pos) {
    if (pos < m_dMin) pos = m_dMin;
    if (pos > m_dMax) pos = m_dMax;
    m_dPos = pos;
    if (m_hWnd) Invalidate(TRUE);
}

LRESULT CDSSliderCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case TBM_GETPOS:
            return static_cast<LRESULT>(m_dPos);
        case TBM_GETRANGEMIN:
            return static_cast<LRESULT>(m_dMin);
        case TBM_GETRANGEMAX:
            return static_cast<LRESULT>(m_dMax);
        case TBM_SETPOS:
            SetPos(static_cast<double>(lParam));
            return 1;
        default:
            return CDSControl::WindowProc(message, wParam, lParam);
    }
}

void CDSSliderCtrl::Notify() {
    HWND parent = ::GetParent(m_hWnd);
    if (parent)
        ::SendMessage(parent, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<int>(m_dPos)),
                      reinterpret_cast<LPARAM>(m_hWnd));
}

void CDSSliderCtrl::RepaintNow() {
    if (m_hWnd == nullptr) return;
    HDC dc = ::GetDC(m_hWnd);
    Paint(dc);
    ::ReleaseDC(m_hWnd, dc);
}

void CDSSliderCtrl::Paint(HDC dc) {
    CRect client;
    GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    if (GetImageCount() < 7) return;
    m_buffer.Paint(dc, w, h, [&](CDSBufferDC& buffer, int, int) {
        if (GetStyle() & kTransparentStyle) {
            skin::CaptureParentBackground(this, buffer.GetPixels());
        } else {
            std::uint32_t back = skin::SkinColour(skin::kDialogBackColour);
            buffer.FillRect(RECT{0, 0, w, h}, back);
        }
        int look = m_bDragging ? 2 : m_bHot ? 1 : 0;
        skin::DrawSkinImage(&buffer, GetImage(look), GetImageAlt(look), m_rcChannel.left,
                            m_rcChannel.top, m_rcChannel.right, m_rcChannel.bottom);
        RECT t = ThumbRect();
        skin::DrawSkinImage(&buffer, GetImage(3 + look), GetImageAlt(3 + look), t.left, t.top,
                            t.right, t.bottom);
    });
}

void CDSSliderCtrl::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    Paint(dc);
    ::EndPaint(m_hWnd, &ps);
}

void CDSSliderCtrl::OnLButtonDown(UINT, CPoint point) {
    if (::GetCapture() != m_hWnd) ::SetCapture(m_hWnd);
    const bool vertical = Vertical();
    bool start = SliderPtIn(ThumbRect(), point);
    if (!start && SliderPtIn(m_rcChannel, point)) {
        double free = FreeLength();
        if (free > 0) {
            double thumb = vertical ? m_rcThumbAtMin.bottom - m_rcThumbAtMin.top
                                    : m_rcThumbAtMin.right - m_rcThumbAtMin.left;
            double p = vertical ? point.y : point.x;
            double pos = m_dMin + (m_dMax - m_dMin) / free * (p - thumb / 2);
            if (pos != m_dPos) {
                SetPos(pos);
                RepaintNow();
                Notify();
            }
        }
        start = true;
    }
    if (start) {
        m_dDragStartPos = m_dPos;
        m_ptDragStart = point;
        m_bDragging = 1;
    }
    RepaintNow();
    Default();
}

void CDSSliderCtrl::OnMouseMove(UINT, CPoint point) {
    if (m_bDragging) {
        double free = FreeLength();
        if (free > 0) {
            double moved = Vertical() ? point.y - m_ptDragStart.y : point.x - m_ptDragStart.x;
            double pos = m_dDragStartPos + (m_dMax - m_dMin) / free * moved;
            if (pos != m_dPos) {
                SetPos(pos);
                RepaintNow();
                Notify();
            }
        }
    } else if (!m_bHot) {
        m_bHot = 1;
        RepaintNow();
    }
    if (!m_bTracking) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_HOVER, m_hWnd, 1};
        m_bTracking = TrackMouseEvent(&track) ? 1 : 0;
    }
    Default();
}

void CDSSliderCtrl::OnLButtonUp(UINT, CPoint) {
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    m_bDragging = 0;
    RepaintNow();
    Default();
}

void CDSSliderCtrl::OnMouseLeave() {
    m_bTracking = 0;
    if (m_bDragging) return;  // a drag holds the mouse; its end repaints
    m_bHot = 0;
    RepaintNow();
}

LRESULT CDSSliderCtrl::OnMouseHover(WPARAM, LPARAM) { return 0; }

LRESULT CDSSliderCtrl::AdoptProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return skin::AdoptWindow<CDSSliderCtrl>(hwnd, message, wParam, lParam);
}
