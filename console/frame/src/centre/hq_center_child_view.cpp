#include "console/frame/hq_center_child_view.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "console/core/notice_box.h"
#include "console/data/data_host.h"
#include "console/frame/frame_skin_drawing.h"
#include "console/frame/frame_window_class.h"
#include "console/frame/hq_navigation_history.h"
#include "platform/header_controls.h"
#include "platform/window.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"
#include "skin/resources/skin_colour.h"
#include "skin/resources/skin_store.h"
#include "skin/resources/skin_text.h"

IMPLEMENT_DYNAMIC(CHqCenterChildView, CWnd)

BEGIN_MESSAGE_MAP(CHqCenterChildView, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_MOUSEHOVER()
ON_WM_MOUSELEAVE()
ON_MESSAGE(CHqCenterChildView::kEnableForwardMessage, OnEnableForward)
ON_MESSAGE(CHqCenterChildView::kEnableBackMessage, OnEnableBack)
ON_MESSAGE(CHqCenterChildView::kDisableBackMessage, OnDisableBack)
ON_MESSAGE(CHqCenterChildView::kDisableForwardMessage, OnDisableForward)
END_MESSAGE_MAP()

namespace {

using skin::SkinColour;

constexpr int kBackButtonSize = 23;
constexpr int kHistoryMenuWidth = 15;
constexpr int kHistoryMenuHeight = 17;

const char* const kBackImages[] = {"BTN_PRE_NOR", "BTN_PRE_OVER", "BTN_PRE_DOWN", "BTN_PRE_DIS"};
const char* const kForwardImages[] = {"BTN_NEXT_NOR", "BTN_NEXT_OVER", "BTN_NEXT_DOWN",
                                      "BTN_NEXT_DIS"};
// The history menu's button has no disabled look of its own.
const char* const kHistoryMenuImages[] = {"COMBOBOX_BUTTON_NOR", "COMBOBOX_BUTTON_OVER",
                                          "COMBOBOX_BUTTON_DOWN", "COMBOBOX_BUTTON_NOR"};

void DrawImage(CDSBufferDC& buffer, const char* key, int left, int top, int right, int bottom) {
    std::uint32_t* pixels = nullptr;
    skin::DSSkinImage* info = nullptr;
    if (!skin::GetSkinImage(key, &pixels, &info) || pixels == nullptr || info == nullptr) return;
    skin::DrawSkinImage(&buffer, pixels, info, left, top, right, bottom);
    skin::ReleaseSkinImage(key);
}

void DrawChildTabTitle(CDSBufferDC& buffer, const CString& title, const CRect& tab) {
    const RECT text{tab.left, 37, tab.right, CHqCenterChildView::kTabBandBottom};
    buffer.DrawText(title, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE, FALSE);
}

void MakeTitleButton(CDSButton& button, CWnd* parent, UINT id, int width, int height,
                     const char* const (&images)[4]) {
    button.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, width, height), parent, id);
    button.SetImageKeys(images, 4, FALSE);
}

}  // namespace

CHqCenterChildView::CHqCenterChildView() = default;

CHqCenterChildView::~CHqCenterChildView() {
    // The buttons are children of the page window: the window goes first, so they never outlive
    // their parent's object.
    if (m_hWnd != nullptr) DestroyWindow();
}

void CHqCenterChildView::SelectTab(int) {}

int CHqCenterChildView::GetTabCount() { return 0; }

CString CHqCenterChildView::GetTabTitle(int) { return CString(); }

const char* CHqCenterChildView::GetTabIcon(int) { return nullptr; }

void CHqCenterChildView::SetTitleText(const char* text) {
    // A title is cut before a character that would not fit whole; the rest of the array stays
    // zero, so the text is always terminated.
    const std::string kept = skin::CopyBounded(text != nullptr ? text : "", kTitleCapacity - 1);
    std::memset(m_szTitle, 0, sizeof m_szTitle);
    std::memcpy(m_szTitle, kept.data(), kept.size());
    RepaintNow();
}

void CHqCenterChildView::UpdateToolbarForTab() {}

void CHqCenterChildView::ReapplyTab() { SelectTab(m_tabs.Current()); }

BOOL CHqCenterChildView::HasHistoryButtons() { return FALSE; }

BOOL CHqCenterChildView::IsTabEnabled(int) { return TRUE; }

CString CHqCenterChildView::GetTitleText() const { return CString(m_szTitle); }

CRect CHqCenterChildView::GetTabRect(int index) {
    CRect client;
    GetClientRect(&client);
    int count = GetTabCount();
    if (count < 1) count = 1;
    const int width = (client.Width() - 2 * kTabMargin) / count;
    const int left = index * width + kTabMargin;
    return CRect(left, kTabTop, left + width, kTabBandBottom);
}

int CHqCenterChildView::TabFromPoint(CPoint point) {
    const int count = GetTabCount();
    for (int i = 0; i < count; ++i)
        if (GetTabRect(i).PtInRect(point)) return i;
    return -1;
}

RECT* CHqCenterChildView::GetBodyRect(RECT* rect, BOOL withTabs) {
    GetClientRect(rect);
    rect->left += 1;
    rect->right -= 1;
    rect->bottom -= 1;
    rect->top += withTabs ? kTabBandBottom : kTitleHeight;
    return rect;
}

void CHqCenterChildView::HideOnClose() { ShowWindow(SW_HIDE); }

void CHqCenterChildView::RecalcTitleLayout() {
    if (m_btnBack.m_hWnd == nullptr) return;
    if (HasHistoryButtons()) {
        CRect client;
        GetClientRect(&client);
        const UINT keep = SWP_NOSIZE | SWP_NOZORDER;
        m_btnForward.SetWindowPos(nullptr, client.right - 35, client.top + 3, 0, 0, keep);
        m_btnBack.SetWindowPos(nullptr, client.right - 65, client.top + 3, 0, 0, keep);
        const UINT now = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;
        m_btnForward.RedrawWindow(nullptr, nullptr, now);
        m_btnBack.RedrawWindow(nullptr, nullptr, now);
        m_btnBack.ShowWindow(SW_SHOW);
        m_btnForward.ShowWindow(SW_SHOW);
        m_btnHistoryMenu.ShowWindow(SW_HIDE);
    } else {
        m_btnBack.ShowWindow(SW_HIDE);
        m_btnHistoryMenu.ShowWindow(SW_HIDE);
        m_btnForward.ShowWindow(SW_HIDE);
    }
}

void CHqCenterChildView::DrawTitle(CDSBufferDC* buffer, int width, int height) {
    buffer->FillRect(RECT{0, 0, width, height}, SkinColour(frame_skin::kMainFrameBorder));
    buffer->FillRect(RECT{1, 1, width - 1, height - 1}, SkinColour(frame_skin::kPaneFace));

    const std::uint32_t oldBack = buffer->m_clrBk;
    const std::uint32_t oldText = buffer->m_clrText;
    buffer->m_clrBk = SkinColour("COLOR_FRAME_BACK_A", oldBack);
    HFONT oldFont = buffer->SelectFont(skin::GetSkinFontHandle("FONT_TITLE"));
    const std::uint32_t text = SkinColour("MAINMENU_TEXT", oldText);
    buffer->m_clrText = text;

    DrawImage(*buffer, "COMMON_TITLE_BACK_NOR", 0, 0, width, kTitleHeight);
    const RECT titleRect{10, 9, width, kTitleHeight};
    buffer->DrawText(m_szTitle, -1, &titleRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE, FALSE);

    const int count = GetTabCount();
    if (count >= 1) {
        const std::uint32_t disabled = SkinColour("COLOR_TEXT_DISABLE", text);
        auto drawTitle = [&](int i, const CRect& tab) {
            buffer->m_clrText = IsTabEnabled(i) ? text : disabled;
            DrawChildTabTitle(*buffer, GetTabTitle(i), tab);
        };
        DrawImage(*buffer, "CENTERVIEW_PAGE_BACK", 0, kTitleHeight, width, kTabBandBottom);
        const int current = m_tabs.Current(), hover = m_tabs.Hover();
        for (int i = 0; i < count; ++i) {
            if (i == current || i == hover) continue;
            drawTitle(i, GetTabRect(i));
        }
        if (hover >= 0 && hover != current) {
            const CRect tab = GetTabRect(hover);
            DrawImage(*buffer, "CENTERVIEW_PAGE_OVER", tab.left, 48, tab.right, 53);
            drawTitle(hover, tab);
        }
        if (current >= 0) {
            const CRect tab = GetTabRect(current);
            DrawImage(*buffer, "CENTERVIEW_PAGE_DOWN", tab.left, kTabTop, tab.right,
                      kTabBandBottom);
            drawTitle(current, tab);
        }
    }

    buffer->SelectFont(oldFont);
    buffer->m_clrText = oldText;
    buffer->m_clrBk = oldBack;
}

void CHqCenterChildView::DrawBackBuffer(CDC* dc) {
    if (dc == nullptr) return;
    m_backBuffer.PaintClient(m_hWnd, dc->GetSafeHdc(), [this](CDSBufferDC& buffer, int w, int h) {
        DrawTitle(&buffer, w, h);
    });
}

void CHqCenterChildView::RepaintNow() {
    if (m_hWnd == nullptr) return;
    CClientDC dc(this);
    DrawBackBuffer(&dc);
}

void CHqCenterChildView::ShowDisabledTabNotice() {
    ShowNoticeBox(GetDataHost().LoadText(kDisabledTabNoticeText), std::string(), 0);
}

INT_PTR CHqCenterChildView::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
    auto* self = const_cast<CHqCenterChildView*>(this);
    const int tab = self->TabFromPoint(point);
    if (tab < 0 || self->IsTabEnabled(tab)) return -1;
    if (pTI != nullptr) {
        const std::string tip = GetDataHost().LoadText(kDisabledTabTipText);
        const CRect rect = self->GetTabRect(tab);
        pTI->hwnd = m_hWnd;
        pTI->uId = static_cast<UINT_PTR>(tab) + 1;
        pTI->rect = rect;
        // The framework frees the text.
        pTI->lpszText = static_cast<LPSTR>(std::malloc(tip.size() + 1));
        if (pTI->lpszText != nullptr) std::memcpy(pTI->lpszText, tip.c_str(), tip.size() + 1);
    }
    return static_cast<INT_PTR>(tab) + 1;
}

BOOL CHqCenterChildView::PreCreateWindow(CREATESTRUCT& cs) {
    return CWnd::PreCreateWindow(cs) && PrepareFrameWindowClass(cs);
}

int CHqCenterChildView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
    MakeTitleButton(m_btnBack, this, kBackId, kBackButtonSize, kBackButtonSize, kBackImages);
    MakeTitleButton(m_btnForward, this, kForwardId, kBackButtonSize, kBackButtonSize,
                    kForwardImages);
    MakeTitleButton(m_btnHistoryMenu, this, kHistoryMenuId, kHistoryMenuWidth, kHistoryMenuHeight,
                    kHistoryMenuImages);
    m_btnBack.EnableWindow(FALSE);
    m_btnForward.EnableWindow(FALSE);
    EnableToolTips(TRUE);
    return 0;
}

void CHqCenterChildView::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    RecalcTitleLayout();
}

void CHqCenterChildView::OnPaint() {
    CPaintDC dc(this);
    DrawBackBuffer(&dc);
}

BOOL CHqCenterChildView::OnEraseBkgnd(CDC*) { return TRUE; }

void CHqCenterChildView::OnLButtonDown(UINT nFlags, CPoint point) {
    MouseTabs().Press(point);
    CWnd::OnLButtonDown(nFlags, point);
}

void CHqCenterChildView::OnLButtonUp(UINT nFlags, CPoint point) {
    MouseTabs().Release(point);
    CWnd::OnLButtonUp(nFlags, point);
}

void CHqCenterChildView::OnMouseMove(UINT nFlags, CPoint point) {
    MouseTabs().Move(point);
    CWnd::OnMouseMove(nFlags, point);
}

void CHqCenterChildView::OnMouseHover(UINT, CPoint) {}

void CHqCenterChildView::OnMouseLeave() { MouseTabs().Leave(); }

LRESULT CHqCenterChildView::OnEnableForward(WPARAM, LPARAM) {
    m_btnForward.EnableWindow(TRUE);
    return 0;
}

LRESULT CHqCenterChildView::OnEnableBack(WPARAM, LPARAM) {
    m_btnBack.EnableWindow(TRUE);
    return 0;
}

LRESULT CHqCenterChildView::OnDisableBack(WPARAM, LPARAM) {
    m_btnBack.EnableWindow(FALSE);
    return 0;
}

LRESULT CHqCenterChildView::OnDisableForward(WPARAM, LPARAM) {
    m_btnForward.EnableWindow(FALSE);
    return 0;
}

BOOL CHqCenterChildView::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The title buttons go to the main frame's history, while there is one.
    CHqNavigationHistory* history = GetNavigationHistory();
    if (HIWORD(wParam) == 0 && history != nullptr) {
        switch (LOWORD(wParam)) {
            case kBackId:
                history->GoBack();
                break;
            case kForwardId:
                history->GoForward();
                break;
            case kHistoryMenuId: {
                CRect button;
                m_btnHistoryMenu.GetWindowRect(&button);
                history->ShowHistoryMenu(button.left, button.bottom + 2);
                break;
            }
            default:
                break;
        }
    }
    return CWnd::OnCommand(wParam, lParam);
}

void FitToPageBody(CHqCenterChildView* page, CWnd* child) {
    if (page == nullptr || child == nullptr || !::IsWindow(child->m_hWnd)) return;
    RECT body{};
    page->GetBodyRect(&body, FALSE);
    child->SetWindowPos(nullptr, body.left, body.top, body.right - body.left,
                        body.bottom - body.top, SWP_NOZORDER);
}
