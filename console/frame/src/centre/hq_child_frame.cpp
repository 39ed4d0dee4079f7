#include "console/frame/hq_child_frame.h"

#include <string>

#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "platform/bar_styles.h"
#include "platform/resources.h"
#include "platform/window.h"

IMPLEMENT_DYNCREATE(CHqChildFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CHqChildFrame, CMDIChildWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {

// The child frame's class: no cursor, background brush or icon of its own.
const char kChildFrameClassName[] = "TarvexCenterFrame";

bool RegisterChildFrameClass() {
    static const bool registered = [] {
        WNDCLASS existing{};
        if (GetClassInfo(AfxGetInstanceHandle(), kChildFrameClassName, &existing)) return true;
        WNDCLASS wc{};
        wc.lpfnWndProc = &AfxWndProc;
        wc.hInstance = AfxGetInstanceHandle();
        wc.lpszClassName = kChildFrameClassName;
        return RegisterClass(&wc) != 0;
    }();
    return registered;
}

}  // namespace

CHqChildFrame::CHqChildFrame() = default;

CHqChildFrame::~CHqChildFrame() = default;

BOOL CHqChildFrame::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CMDIChildWnd::PreCreateWindow(cs)) return FALSE;
    cs.dwExStyle &= ~kRemovedExStyles;
    cs.style &= ~static_cast<LONG>(kRemovedStyles);
    if (!RegisterChildFrameClass()) return FALSE;
    cs.lpszClass = kChildFrameClassName;
    return TRUE;
}

int CHqChildFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CMDIChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
    const std::string text = GetDataHost().LoadText(kCenterTextId);
    if (!m_wndCenterView.Create(nullptr, text.c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                CRect(0, 0, 0, 0), this, AFX_IDW_PANE_FIRST))
        return -1;
    RegisterViewWindow(kViewCodeCenterView, m_wndCenterView.m_hWnd);
    EnableDocking(CBRS_ALIGN_ANY);
    return 0;
}
