#include "console/frame/hq_mini_bar_view.h"

#include "console/frame/frame_window_class.h"
#include "console/frame/mini_bar_drawing.h"
#include "console/frame/tool_window_switch.h"
#include "platform/dc.h"
#include "skin/render/ds_buffer_dc.h"

BEGIN_MESSAGE_MAP(CHqMiniBarView, CDSChildWnd)
ON_WM_PAINT()
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

CHqMiniBarView::CHqMiniBarView(const char* const (&titleButtonImages)[4])
    : m_titleButtonImages(titleButtonImages) {}

CHqMiniBarView::~CHqMiniBarView() = default;

BOOL CHqMiniBarView::PreCreateWindow(CREATESTRUCT& cs) {
    return CWnd::PreCreateWindow(cs) && PrepareFrameWindowClass(cs);
}

int CHqMiniBarView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CDSChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    m_btnTitle.Create("", WS_CHILD | WS_VISIBLE,
                      CRect(0, 0, mini_bar::kTitleButtonWidth, mini_bar::kTitleButtonHeight), this,
                      kTitleButtonCommand);
    m_btnTitle.SetImageKeys(m_titleButtonImages, 4, FALSE);
    return 0;
}

void CHqMiniBarView::OnSize(UINT type, int cx, int cy) {
    CDSChildWnd::OnSize(type, cx, cy);
    mini_bar::PlaceTitleButton(*this, m_btnTitle);
}

void CHqMiniBarView::OnPaint() {
    m_buffer.PaintWindow(m_hWnd, [this](CDSBufferDC& buffer, int w, int h) { Draw(buffer, w, h); });
}

BOOL CHqMiniBarView::OnEraseBkgnd(CDC*) { return TRUE; }

void CHqMiniBarView::OnContextMenu(CWnd*, CPoint) { Default(); }
