#include "skin/controls/ds_splitter.h"

#include "skin/controls/ds_window_classes.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"
#include "skin/resources/skin_colour.h"

IMPLEMENT_DYNAMIC(CDSSplitter, CDSControl)

BEGIN_MESSAGE_MAP(CDSSplitter, CDSControl)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CDSSplitter::~CDSSplitter() = default;

BOOL CDSSplitter::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    if (!skin::EnsureDSWindowClass(skin::kClassDSSplitter)) return FALSE;
    m_bCreatedByCreate = 1;
    return CWnd::Create(skin::kClassDSSplitter, "", style, rect, parent, id);
}

BOOL CDSSplitter::PreCreateWindow(CREATESTRUCT& cs) {
    return CWnd::PreCreateWindow(cs) && UseSkinClass(cs, skin::kClassDSSplitter);
}

bool CDSSplitter::SideBySide() const { return m_hWnd && (GetStyle() & kSideBySide); }

void CDSSplitter::Drag(int distance) {
    CRect first, second;
    m_pFirst->GetWindowRect(&first);
    m_pSecond->GetWindowRect(&second);
    const int t = m_nThickness;
    const bool across = SideBySide();
    const int size1 = across ? first.Width() : first.Height();
    const int size2 = across ? second.Width() : second.Height();
    int d = distance;
    // Neither pane below the thickness; the second limit wins when both bind.
    if (size1 + d < t) d = t - size1;
    if (size2 - d < t) d = size2 - t;
    HDWP defer = ::BeginDeferWindowPos(3);
    if (across) {
        defer = ::DeferWindowPos(defer, m_pFirst->m_hWnd, nullptr, 0, 0, size1 + d, first.Height(),
                                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        defer = ::DeferWindowPos(defer, m_hWnd, nullptr, size1 + d, 0, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        defer = ::DeferWindowPos(defer, m_pSecond->m_hWnd, nullptr, size1 + d + t, 0, size2 - d,
                                 second.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        const int y = m_nTopOffset + size1 + d;
        defer = ::DeferWindowPos(defer, m_pFirst->m_hWnd, nullptr, 0, 0, first.Width(), size1 + d,
                                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        defer = ::DeferWindowPos(defer, m_hWnd, nullptr, 0, y, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        defer = ::DeferWindowPos(defer, m_pSecond->m_hWnd, nullptr, 0, y + t, second.Width(),
                                 size2 - d, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (defer != nullptr) ::EndDeferWindowPos(defer);
}

void CDSSplitter::OnPaint() {
    m_buffer.PaintWindow(m_hWnd, [](CDSBufferDC& buffer, int w, int h) {
        std::uint32_t back = skin::SkinColour(skin::kDialogBackColour);
        buffer.FillRect(RECT{0, 0, w, h}, back);
    });
}

void CDSSplitter::OnLButtonDown(UINT, CPoint) {
    if (::GetCapture() != m_hWnd) SetCapture();
    Default();
}

void CDSSplitter::OnLButtonUp(UINT, CPoint) {
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    Default();
}

void CDSSplitter::OnMouseMove(UINT flags, CPoint point) {
    // A bar without both panes only takes and gives back the capture.
    if (m_pFirst != nullptr && m_pSecond != nullptr && m_pFirst->m_hWnd != nullptr &&
        m_pSecond->m_hWnd != nullptr && (flags & MK_LBUTTON) && ::GetCapture() == m_hWnd)
        Drag(SideBySide() ? point.x : point.y);
    Default();
}

BOOL CDSSplitter::OnSetCursor(CWnd*, UINT, UINT) {
    ::SetCursor(::LoadCursor(nullptr, SideBySide() ? IDC_SIZEWE : IDC_SIZENS));
    return TRUE;
}

LRESULT CDSSplitter::AdoptProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return skin::AdoptWindow<CDSSplitter>(hwnd, message, wParam, lParam);
}
