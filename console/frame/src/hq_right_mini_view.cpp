#include "console/frame/hq_right_mini_view.h"

#include <string>

#include "console/data/data_host.h"
#include "console/frame/frame_skin_drawing.h"
#include "console/frame/frame_window_class.h"
#include "console/frame/mini_bar_drawing.h"
#include "console/frame/tool_window_switch.h"
#include "platform/dc.h"
#include "skin/render/ds_buffer_dc.h"

namespace {

const char* const kTitleButtonImages[] = {"TITLE_BUTTON_LEFT_NOR", "TITLE_BUTTON_LEFT_OVER",
                                          "TITLE_BUTTON_LEFT_DOWN", "TITLE_BUTTON_LEFT_NOR"};
// The title's box: wider than the bar, so what does not fit is cut at its right edge.
constexpr RECT kTitleRect{10, 58, 200, 200};

}  // namespace

BEGIN_MESSAGE_MAP(CHqRightMiniView, CDSChildWnd)
ON_WM_PAINT()
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

CHqRightMiniView::CHqRightMiniView() = default;
CHqRightMiniView::~CHqRightMiniView() = default;

BOOL CHqRightMiniView::PreCreateWindow(CREATESTRUCT& cs) {
    return CWnd::PreCreateWindow(cs) && PrepareFrameWindowClass(cs);
}

int CHqRightMiniView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CDSChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    m_btnTitle.Create("", WS_CHILD | WS_VISIBLE,
                      CRect(0, 0, mini_bar::kTitleButtonWidth, mini_bar::kTitleButtonHeight), this,
                      kTitleButtonCommand);
    m_btnTitle.SetImageKeys(kTitleButtonImages, 4, FALSE);
    return 0;
}

void CHqRightMiniView::OnSize(UINT type, int cx, int cy) {
    CDSChildWnd::OnSize(type, cx, cy);
    mini_bar::PlaceTitleButton(*this, m_btnTitle);
}

BOOL CHqRightMiniView::OnEraseBkgnd(CDC*) { return TRUE; }

void CHqRightMiniView::OnContextMenu(CWnd*, CPoint) { Default(); }

void CHqRightMiniView::OnPaint() {
    CPaintDC dc(this);
    if (!m_buffer.EnsureClient(m_hWnd)) return;
    CDSBufferDC buffer;
    buffer.AttachBuffer(m_buffer.Height(), m_buffer.Width(), m_buffer.Pixels());
    Draw(buffer, m_buffer.Width(), m_buffer.Height());
    buffer.Release();
    m_buffer.CopyTo(dc.GetSafeHdc());
}

void CHqRightMiniView::Draw(CDSBufferDC& buffer, int width, int height) {
    mini_bar::DrawPanel(buffer, width, height);
    HFONT oldFont = buffer.SelectFont(frame_skin::Font("FONT_TITLE"));
    buffer.m_clrText = frame_skin::Colour("MAINMENU_TEXT", 0xFF000000);
    const std::string title = GetDataHost().LoadText(kTextTitle);
    buffer.DrawText(title.c_str(), -1, &kTitleRect, 0, FALSE);
    buffer.SelectFont(oldFont);
}

BOOL CHqRightMiniView::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (IsTitleButtonCommand(wParam))
        SwitchToolWindows(kToolWindowRightMiniView, kToolWindowRightView);
    return CDSChildWnd::OnCommand(wParam, lParam);
}
