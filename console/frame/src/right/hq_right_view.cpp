#include "console/frame/hq_right_view.h"

#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/frame/frame_skin_drawing.h"
#include "console/frame/frame_window_class.h"
#include "console/frame/hq_tool_bar_view.h"
#include "platform/dc.h"
#include "skin/render/ds_buffer_dc.h"

namespace {

// The tool-bar view sits 4 pixels below the top and clear of the right and bottom edges.
constexpr int kChildInset = 4;

}  // namespace

BEGIN_MESSAGE_MAP(CHqRightView, CDSChildWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CHqRightView::CHqRightView() = default;

CHqRightView::~CHqRightView() {
    if (m_pToolBarView != nullptr && m_pToolBarView->m_hWnd != nullptr)
        m_pToolBarView->DestroyWindow();
}

CHqToolBarView* CHqRightView::GetToolBarView() const {
    return m_pToolBarView != nullptr && m_pToolBarView->m_hWnd != nullptr ? m_pToolBarView.get()
                                                                          : nullptr;
}

void CHqRightView::GetDefaultWidthRange(bool english, int& minimum, int& maximum) {
    minimum = english ? 185 : 135;
    maximum = 200;
}

BOOL CHqRightView::PreCreateWindow(CREATESTRUCT& cs) {
    return CWnd::PreCreateWindow(cs) && PrepareFrameWindowClass(cs);
}

int CHqRightView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CDSChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    CRect client;
    GetClientRect(&client);
    m_pToolBarView = std::make_unique<CHqToolBarView>();
    DWORD style = WS_CHILD | WS_CLIPCHILDREN;
    if (kViewCodeToolBarView == m_nCurrentCode) style |= WS_VISIBLE;
    const std::string text = GetDataHost().LoadText(CHqToolBarView::kTextWindow);
    const CRect place(client.left, client.top + kChildInset, client.right - kChildInset,
                      client.bottom - kChildInset);
    if (m_pToolBarView->Create(nullptr, text.c_str(), style, place, this, 0))
        RegisterViewWindow(kViewCodeToolBarView, m_pToolBarView->m_hWnd);
    return 0;
}

void CHqRightView::OnSize(UINT type, int cx, int cy) {
    CDSChildWnd::OnSize(type, cx, cy);
    CHqToolBarView* view = GetToolBarView();
    if (view == nullptr) return;
    CRect client;
    GetClientRect(&client);
    view->SetWindowPos(nullptr, client.left, client.top + kChildInset, client.Width() - kChildInset,
                       client.Height() - 2 * kChildInset, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CHqRightView::OnEraseBkgnd(CDC*) { return TRUE; }

void CHqRightView::OnPaint() {
    m_buffer.PaintWindow(m_hWnd, [](CDSBufferDC& buffer, int width, int height) {
        buffer.FillRect(RECT{0, 0, width, height}, frame_skin::Colour(frame_skin::kMainFrameBack));
    });
}
