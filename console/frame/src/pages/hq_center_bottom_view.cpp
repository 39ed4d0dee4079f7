#include "console/frame/hq_center_bottom_view.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "console/data/data_host.h"
#include "console/frame/frame_skin_drawing.h"
#include "platform/header_controls.h"
#include "platform/window.h"
#include "skin/render/ds_buffer_dc.h"

IMPLEMENT_DYNAMIC(CHqCenterBottomView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(CHqCenterBottomView, CHqCenterChildView)
ON_WM_CREATE()
ON_MESSAGE(CHqCenterChildView::kEnableForwardMessage, OnHistoryMessage)
ON_MESSAGE(CHqCenterChildView::kEnableBackMessage, OnHistoryMessage)
ON_MESSAGE(CHqCenterChildView::kDisableBackMessage, OnHistoryMessage)
ON_MESSAGE(CHqCenterChildView::kDisableForwardMessage, OnHistoryMessage)
END_MESSAGE_MAP()

namespace {

constexpr int kTabLeft = 10;
constexpr int kTitleTopFromBottom = 15;

void DrawTabTitle(CDSBufferDC& buffer, const CString& title, int x, int height) {
    const RECT text{x, height - kTitleTopFromBottom, x + CHqCenterBottomView::kBottomTabWidth,
                    height};
    buffer.DrawText(title, -1, &text, DT_CENTER | DT_VCENTER, FALSE);
}

}  // namespace

CHqCenterBottomView::CHqCenterBottomView() = default;

CHqCenterBottomView::~CHqCenterBottomView() {
    if (m_hWnd != nullptr) DestroyWindow();
}

RECT* CHqCenterBottomView::GetUpperRect(RECT* rect) {
    GetClientRect(rect);
    rect->left += 1;
    rect->top += 1;
    rect->right -= 1;
    rect->bottom -= kTabStripHeight + 1;
    return rect;
}

CRect CHqCenterBottomView::GetBottomTabRect(int index) {
    CRect client;
    GetClientRect(&client);
    const int left = index * kBottomTabWidth + kTabLeft;
    return CRect(left, client.bottom - kTabStripHeight, left + kBottomTabWidth, client.bottom);
}

int CHqCenterBottomView::BottomTabFromPoint(CPoint point) {
    const int count = GetTabCount();
    for (int i = 0; i < count; ++i)
        if (GetBottomTabRect(i).PtInRect(point)) return i;
    return -1;
}

void CHqCenterBottomView::RecalcTitleLayout() {}

void CHqCenterBottomView::DrawTitle(CDSBufferDC* buffer, int width, int height) {
    buffer->FillRect(RECT{0, 0, width, height}, frame_skin::Colour(frame_skin::kMainFrameBorder));

    const std::uint32_t oldBack = buffer->m_clrBk;
    const std::uint32_t oldText = buffer->m_clrText;
    buffer->m_clrBk = frame_skin::Colour("COLOR_FRAME_BACK_A", oldBack);
    HFONT oldFont = buffer->SelectFont(frame_skin::Font("FONT_TITLE"));
    buffer->m_clrText = frame_skin::Colour("MAINMENU_TEXT", oldText);

    const int strip = height - kTabStripHeight;
    frame_skin::DrawImage(*buffer, "COMMON_TITLE_BACK_NOR", RECT{0, strip, width, height});
    const int count = GetTabCount();
    if (count >= 2) {
        frame_skin::DrawImage(*buffer, "CENTERVIEW_PAGE_BACK",
                              RECT{0, strip, count * kBottomTabWidth, height});
        const int current = m_bottomTabs.Current(), hover = m_bottomTabs.Hover();
        for (int i = 0; i < count; ++i) {
            if (i == current || i == hover) continue;
            DrawTabTitle(*buffer, GetTabTitle(i), i * kBottomTabWidth + kTabLeft, height);
        }
        if (hover >= 0 && hover != current) {
            const int x = hover * kBottomTabWidth + kTabLeft;
            frame_skin::DrawImage(*buffer, "CENTERVIEW_PAGE_OVER",
                                  RECT{x, height - 6, x + kBottomTabWidth, height - 1});
            DrawTabTitle(*buffer, GetTabTitle(hover), x, height);
        }
        if (current >= 0) {
            const int x = current * kBottomTabWidth + kTabLeft;
            frame_skin::DrawImage(*buffer, "CENTERVIEW_REVERSE_DOWN",
                                  RECT{x, strip, x + kBottomTabWidth, height});
            DrawTabTitle(*buffer, GetTabTitle(current), x, height);
        }
    }

    buffer->SelectFont(oldFont);
    buffer->m_clrText = oldText;
    buffer->m_clrBk = oldBack;
}

void CHqCenterBottomView::DrawBackBuffer(CDC* dc) {
    if (dc == nullptr) return;
    m_bottomBuffer.PaintClient(m_hWnd, dc->GetSafeHdc(), [this](CDSBufferDC& buffer, int w, int h) {
        DrawTitle(&buffer, w, h);
    });
}

BOOL CHqCenterBottomView::OnCommand(WPARAM wParam, LPARAM lParam) {
    return CWnd::OnCommand(wParam, lParam);
}

int CHqCenterBottomView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    return CWnd::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

LRESULT CHqCenterBottomView::OnHistoryMessage(WPARAM, LPARAM) { return Default(); }

INT_PTR CHqCenterBottomView::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
    auto* self = const_cast<CHqCenterBottomView*>(this);
    const int tab = self->BottomTabFromPoint(point);
    if (tab < 0 || self->IsTabEnabled(tab)) return -1;
    if (pTI != nullptr) {
        const std::string tip = GetDataHost().LoadText(kDisabledTabTipText);
        pTI->hwnd = m_hWnd;
        pTI->uId = static_cast<UINT_PTR>(tab) + 1;
        pTI->rect = self->GetBottomTabRect(tab);
        // The framework frees the text.
        pTI->lpszText = static_cast<LPSTR>(std::malloc(tip.size() + 1));
        if (pTI->lpszText != nullptr) std::memcpy(pTI->lpszText, tip.c_str(), tip.size() + 1);
    }
    return static_cast<INT_PTR>(tab) + 1;
}
