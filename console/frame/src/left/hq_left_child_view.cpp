/*
 * Draws a left-hand pane, with a title strip, a body, a separator band and a stack of tab buttons
 * along the bottom, and turns mouse input into tab changes. Drawing, hit testing and the body's
 * size all rest on GetTabRect, so they stay in step when the tab count changes. The mouse handlers
 * update the current, hovered and pressed tab and then call RedrawNow, which repaints the whole
 * pane through DrawBackBuffer and DrawPane. The defaults here describe a pane without tabs.
 */
#include "console/frame/hq_left_child_view.h"

#include <cstdint>
#include <cstring>

#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/core/view_codes.h"
#include "console/frame/frame_skin_drawing.h"
#include "console/frame/frame_window_class.h"
#include "console/frame/tool_window_switch.h"
#include "platform/dc.h"
#include "platform/window.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"
#include "skin/resources/skin_colour.h"
#include "skin/resources/skin_store.h"

BEGIN_MESSAGE_MAP(CHqLeftChildView, CWnd)
ON_WM_PAINT()
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_MOUSEHOVER()
ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

namespace {

using skin::SkinColour;

// The collapse button's images: normal, hot, pressed, disabled.
constexpr const char* kTitleButtonImages[] = {"TITLE_BUTTON_LEFT_NOR", "TITLE_BUTTON_LEFT_OVER",
                                              "TITLE_BUTTON_LEFT_DOWN", "TITLE_BUTTON_LEFT_NOR"};

// Draws the image of `key` into the rectangle by its layout mode; with `release` the image's
// reference is given back right after.
void DrawLeftChildImage(CDSBufferDC* buffer, const char* key, const RECT& r, bool release = false) {
    // An image that can't be found is skipped, and then nothing is released either. The release
    // has to follow the drawing, which still reads the pixels.
    std::uint32_t* pixels = nullptr;
    skin::DSSkinImage* info = nullptr;
    if (!skin::GetSkinImage(key, &pixels, &info) || pixels == nullptr || info == nullptr) return;
    skin::DrawSkinImage(buffer, pixels, info, r.left, r.top, r.right, r.bottom);
    if (release) skin::ReleaseSkinImage(key);
}

void DrawLine(CDSBufferDC* buffer, const CString& text, RECT r, UINT format) {
    buffer->DrawText(text.GetString(), text.GetLength(), &r, format, FALSE);
}

}  // namespace

CHqLeftChildView::CHqLeftChildView() = default;

CHqLeftChildView::~CHqLeftChildView() = default;

BOOL CHqLeftChildView::PreCreateWindow(CREATESTRUCT& cs) {
    return CWnd::PreCreateWindow(cs) && PrepareFrameWindowClass(cs);
}

BOOL CHqLeftChildView::PreTranslateMessage(MSG* pMsg) {
    // The tooltip learns of mouse movement only through relayed messages. The handle test covers
    // messages that come before OnCreate has made it, or after its creation failed.
    if (m_toolTip.GetSafeHwnd() != nullptr) m_toolTip.RelayEvent(pMsg);
    return CWnd::PreTranslateMessage(pMsg);
}

BOOL CHqLeftChildView::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The command still goes on to the base class after the switch, and the base's answer is what
    // the caller gets.
    if (IsTitleButtonCommand(wParam)) SwitchToolWindows(kViewCodeLeftView, kViewCodeLeftMiniBar);
    return CWnd::OnCommand(wParam, lParam);
}

// ---- What a pane tells the base ------------------------------------------------------------

BOOL CHqLeftChildView::SelectTab(int index) { return IsTabEnabled(index) != 0; }

// With a count of 0, GetTabRect(0) starts one pixel above the client's bottom, so the body takes
// the room that tabs would use and the tab loops do nothing.
int CHqLeftChildView::GetTabCount() { return 0; }

CString CHqLeftChildView::GetTabTitle(int) { return CString(); }

const char* CHqLeftChildView::GetTabIcon(int) { return nullptr; }

// Selects the current tab again without changing it; CHqLeftView calls this when it brings the
// pane to the front.
void CHqLeftChildView::ReapplyTab() { SelectTab(m_nCurrentTab); }

BOOL CHqLeftChildView::IsTabEnabled(int) { return TRUE; }

// Draws at once on a client DC instead of invalidating, so a state change is on screen before the
// calling handler goes on.
BOOL CHqLeftChildView::RedrawNow() {
    CClientDC dc(this);
    DrawBackBuffer(&dc);
    return TRUE;
}

// ---- Geometry --------------------------------------------------------------------------------

void CHqLeftChildView::GetTabRect(int index, RECT* rect) {
    CRect client;
    GetClientRect(&client);
    rect->left = client.left;
    rect->right = client.right;
    // Tabs are stacked upwards from the bottom edge. With 3 tabs, a client bottom of 400 and a tab
    // height of 30, tab 0 spans 309 to 339 and tab 2 spans 369 to 399. Neighbours share an edge
    // value, but PtInRect leaves out the bottom edge, so a point belongs to one tab at most.
    rect->top = (index - GetTabCount()) * kTabHeight + client.bottom - 1;
    rect->bottom = rect->top + kTabHeight;
}

int CHqLeftChildView::TabFromPoint(POINT point) {
    const int count = GetTabCount();
    for (int i = 0; i < count; ++i) {
        RECT r;
        GetTabRect(i, &r);
        if (::PtInRect(&r, point)) return i;
    }
    return -1;
}

// The body lies between the title strip and the separator band, one pixel in from each side to
// leave the border visible. The rectangle passed in is filled and handed back, so calls can be
// nested.
RECT* CHqLeftChildView::GetBodyRect(RECT* rect) {
    CRect client;
    GetClientRect(&client);
    RECT first;
    GetTabRect(0, &first);
    rect->left = client.left + 1;
    rect->top = client.top + kTitleHeight;
    rect->right = client.right - 1;
    rect->bottom = first.top - kSeparatorHeight;
    return rect;
}

void CHqLeftChildView::RecalcTitleLayout() {
    // The button may be absent because its creation in OnCreate failed; a resize must still work
    // then.
    if (m_btnTitle.GetSafeHwnd() == nullptr) return;
    CRect client;
    GetClientRect(&client);
    // The button keeps its distance from the right edge. The two zeros are ignored because of
    // SWP_NOSIZE.
    m_btnTitle.SetWindowPos(nullptr, client.right - kTitleButtonRight, client.top + kTitleButtonTop,
                            0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_btnTitle.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

// The body is in the pane's client coordinates, so the child has to be a direct child window of
// the pane to land in the right place.
void FitToPaneBody(CHqLeftChildView* pane, CWnd* child) {
    if (pane == nullptr || child == nullptr || !::IsWindow(child->GetSafeHwnd())) return;
    RECT body;
    pane->GetBodyRect(&body);
    child->SetWindowPos(nullptr, body.left, body.top, body.right - body.left,
                        body.bottom - body.top, SWP_NOZORDER);
}

// ---- Drawing ---------------------------------------------------------------------------------

void CHqLeftChildView::DrawBackBuffer(CDC* dc) {
    RECT client{};
    if (m_hWnd == nullptr || !::GetClientRect(m_hWnd, &client)) return;
    auto draw = [this](CDSBufferDC& buffer, int w, int h) { DrawPane(&buffer, w, h); };
    // Without a DC the buffer is only composed at the client's size; with one, the same drawing
    // goes to the window.
    if (dc == nullptr)
        m_buffer.Compose(client.right, client.bottom, draw);
    else
        m_buffer.PaintClient(m_hWnd, dc->GetSafeHdc(), draw);
}

// Leaves its font and text colour selected in the buffer; DrawPane puts back the earlier ones once
// the last button is drawn.
void CHqLeftChildView::DrawTabButton(CDSBufferDC* buffer, int index, const char* image,
                                     const RECT& rect) {
    DrawLeftChildImage(buffer, image, rect);
    HFONT font = skin::GetSkinFontHandle("FONT_LEFT_B");
    if (font != nullptr) buffer->SelectFont(font);
    buffer->m_clrText = SkinColour("MAINMENU_TEXT", buffer->m_clrText);
    RECT text = rect;
    // The icon ends 40 pixels from the left edge, so text starting at 50 leaves a gap of 10. A tab
    // without an icon keeps the same indent.
    text.left += 50;
    text.top += 9;
    DrawLine(buffer, GetTabTitle(index), text, DT_VCENTER);
    const char* icon = GetTabIcon(index);
    if (icon != nullptr && icon[0] != '\0')
        DrawLeftChildImage(
            buffer, icon, RECT{rect.left + 6, rect.top + 3, rect.left + 40, rect.bottom - 2}, true);
}

// Paints from back to front: background, title, separator, plain tabs, hovered tab, current tab,
// pressed tab. The last three are one pixel taller and overlap what lies below them, so the order
// decides which edge is seen.
void CHqLeftChildView::DrawPane(CDSBufferDC* buffer, int width, int height) {
    buffer->FillRect(0, 0, width, height, SkinColour(frame_skin::kMainFrameBorder));
    // Filling one pixel further in leaves the first colour showing as a thin border.
    buffer->FillRect(1, 1, width - 1, height - 1, SkinColour(frame_skin::kPaneFace));
    buffer->m_clrBk = SkinColour("COLOR_FRAME_BACK_A", buffer->m_clrBk);
    HFONT previousFont = nullptr;
    if (HFONT font = skin::GetSkinFontHandle("FONT_LEFT")) previousFont = buffer->SelectFont(font);
    const std::uint32_t previousText = buffer->m_clrText;
    buffer->m_clrText = SkinColour("MAINMENU_TEXT", previousText);

    DrawLeftChildImage(buffer, "COMMON_TITLE_BACK_NOR", RECT{0, 0, width, kTitleHeight});
    DrawLine(buffer, GetTabTitle(m_nCurrentTab), RECT{2, 9, width, kTitleHeight}, DT_VCENTER);

    RECT first;
    GetTabRect(0, &first);
    const RECT band{0, first.top - kSeparatorHeight, width, first.top};
    DrawLeftChildImage(buffer, "LEFTVIEW_SEP_BACK", band);
    {
        std::uint32_t* pixels = nullptr;
        skin::DSSkinImage* dot = nullptr;
        if (skin::GetSkinImage("LEFTVIEW_SEP_DOT", &pixels, &dot) && pixels != nullptr &&
            dot != nullptr) {
            // Centres the dot in the band, then moves it down one pixel. A width of 200 and a dot
            // 20 wide give x = 90.
            const int x = (width - dot->width) / 2;
            const int y = band.top + (kSeparatorHeight - dot->height) / 2 + 1;
            skin::DrawSkinImage(buffer, pixels, dot, x, y, x + dot->width, y + dot->height);
        }
    }

    const int count = GetTabCount();
    for (int i = 0; i < count; ++i) {
        // These two are drawn after the loop, with other images and on top of their neighbours.
        if (i == m_nCurrentTab || i == m_nHoverTab) continue;
        RECT r;
        GetTabRect(i, &r);
        DrawTabButton(buffer, i,
                      IsTabEnabled(i) ? "COMMON_TITLE_BACK_NOR" : "COMMON_TITLE_DISABLE_NOR", r);
    }
    if (m_nHoverTab != -1 && m_nHoverTab != m_nCurrentTab) {
        RECT r;
        GetTabRect(m_nHoverTab, &r);
        // The extra pixel covers the top edge of the tab below; for the last tab it reaches the
        // client's bottom edge, as 399 becomes 400 in a client 400 high.
        ++r.bottom;
        DrawTabButton(
            buffer, m_nHoverTab,
            IsTabEnabled(m_nHoverTab) ? "COMMON_TITLE_BACK_OVER" : "COMMON_TITLE_DISABLE_OVER", r);
    }
    // A current tab past the pane's tabs has no button (a pane without tabs draws none).
    if (m_nCurrentTab >= 0 && m_nCurrentTab < count) {
        const BOOL enabled = IsTabEnabled(m_nCurrentTab);
        const char* image;
        // A current tab under the mouse uses the same images as a pressed one, while a disabled
        // current tab away from the mouse borrows the hover image.
        if (m_nCurrentTab != m_nHoverTab)
            image = enabled ? "COMMON_TITLE_BACK_SEL" : "COMMON_TITLE_DISABLE_OVER";
        else
            image = enabled ? "COMMON_TITLE_BACK_DOWN" : "COMMON_TITLE_DISABLE_DOWN";
        RECT r;
        GetTabRect(m_nCurrentTab, &r);
        ++r.bottom;
        DrawTabButton(buffer, m_nCurrentTab, image, r);
    }
    // Drawn last because the pressed tab is often the hovered one too, and its pressed image has
    // to cover the hover image.
    if (m_nPressedTab != -1 && m_nPressedTab != m_nCurrentTab && m_bPressed) {
        RECT r;
        GetTabRect(m_nPressedTab, &r);
        ++r.bottom;
        DrawTabButton(
            buffer, m_nPressedTab,
            IsTabEnabled(m_nPressedTab) ? "COMMON_TITLE_BACK_DOWN" : "COMMON_TITLE_DISABLE_DOWN",
            r);
    }

    buffer->SelectFont(previousFont);
    buffer->m_clrText = previousText;
}

// ---- Messages --------------------------------------------------------------------------------

int CHqLeftChildView::OnCreate(LPCREATESTRUCT) {
    // Returning -1 makes Windows give up creating the window, so the button and tooltip are not
    // attempted.
    if (Default() == -1) return -1;
    // Position 0,0 is provisional; RecalcTitleLayout moves the button when the pane is sized.
    if (m_btnTitle.Create("", WS_CHILD | WS_VISIBLE,
                          CRect(0, 0, kTitleButtonWidth, kTitleButtonHeight), this, kTitleButtonId))
        m_btnTitle.SetImageKeys(kTitleButtonImages, 4, FALSE);
    if (m_toolTip.Create(this)) {
        // A maximum width also lets the tip wrap over several lines. The single tool covers the
        // whole pane and starts with an empty text, which shows no tip until OnMouseMove sets one.
        m_toolTip.SetMaxTipWidth(300);
        m_toolTip.AddTool(this, "");
    }
    return 0;
}

void CHqLeftChildView::OnPaint() {
    CPaintDC dc(this);
    DrawBackBuffer(&dc);
}

void CHqLeftChildView::OnSize(UINT, int, int) {
    Default();
    RecalcTitleLayout();
}

// Claiming the background as erased avoids flicker; DrawPane fills the whole client area anyway.
BOOL CHqLeftChildView::OnEraseBkgnd(CDC*) { return TRUE; }

void CHqLeftChildView::OnLButtonDown(UINT, CPoint point) {
    // Capture makes the button-up arrive even when the mouse is released outside the pane, so the
    // pressed state gets cleared.
    if (::GetCapture() != m_hWnd) SetCapture();
    const int count = GetTabCount();
    for (int i = 0; i < count; ++i) {
        RECT r;
        GetTabRect(i, &r);
        // Disabled tabs can be pressed too; they are turned down on release, where the notice is
        // shown.
        if (::PtInRect(&r, point)) {
            m_bPressed = TRUE;
            m_nPressedTab = i;
            break;
        }
    }
    RedrawNow();
    Default();
}

void CHqLeftChildView::OnLButtonUp(UINT, CPoint point) {
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    if (m_bPressed && m_nPressedTab != m_nCurrentTab) {
        RECT r;
        GetTabRect(m_nPressedTab, &r);
        // The change happens only if the mouse is released over the tab it was pressed on, so
        // sliding off cancels it.
        if (::PtInRect(&r, point)) {
            if (IsTabEnabled(m_nPressedTab)) {
                // Set before SelectTab, so code running inside that call already sees the new tab
                // as current.
                m_nCurrentTab = m_nPressedTab;
                SelectTab(m_nCurrentTab);
            } else {
                ShowNoticeBox(LoadText(kDisabledTabText), std::string(), 0);
            }
        }
    }
    m_nPressedTab = -1;
    m_bPressed = FALSE;
    // Makes the next mouse move ask for leave tracking again.
    m_bTracking = FALSE;
    // The pane may be gone once the box or the section's choice returns.
    if (!::IsWindow(m_hWnd)) return;
    RedrawNow();
    Default();
}

void CHqLeftChildView::OnMouseMove(UINT, CPoint point) {
    // The hovered tab stays as it is while a tab is held down.
    if (!m_bPressed) {
        const int tab = TabFromPoint(point);
        if (tab != -1 && tab != m_nHoverTab) {
            m_nHoverTab = tab;
            // Only a disabled tab has a tip; moving to an enabled one empties the text.
            const std::string tip = IsTabEnabled(tab) ? std::string() : LoadText(kDisabledTabTip);
            if (m_toolTip.GetSafeHwnd() != nullptr) m_toolTip.UpdateTipText(tip.c_str(), this);
            RedrawNow();
        } else if (tab == -1 && m_nHoverTab != -1) {
            m_nHoverTab = -1;
            RedrawNow();
        }
    }
    // Windows ends leave tracking once it has reported the leave, so it must be requested again
    // each time the mouse comes back. The flag holds the call's result, which means a failed
    // request is repeated on the next move.
    if (!m_bTracking) {
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof(track);
        track.dwFlags = TME_LEAVE | TME_HOVER;
        track.hwndTrack = m_hWnd;
        track.dwHoverTime = 1;
        m_bTracking = ::TrackMouseEvent(&track);
    }
    Default();
}

void CHqLeftChildView::OnMouseHover(UINT, CPoint) {}

// No further mouse move arrives once the mouse is outside, so the highlight has to be removed
// here.
void CHqLeftChildView::OnMouseLeave() {
    m_bTracking = FALSE;
    m_nHoverTab = -1;
    RedrawNow();
}
