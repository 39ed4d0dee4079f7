#include "console/frame/hq_tool_bar_view.h"

#include <algorithm>
#include <string>

#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/frame_skin_drawing.h"
#include "console/frame/frame_window_class.h"
#include "console/frame/tool_bar_routes.h"
#include "console/frame/tool_bar_rows.h"
#include "console/frame/tool_window_switch.h"
#include "platform/common_controls.h"
#include "platform/dc.h"
#include "skin/controls/ds_menu_item.h"
#include "skin/render/ds_buffer_dc.h"

using namespace toolbar_rows;

namespace {

constexpr std::uint32_t kToolBarWhite = 0xFFFFFFFF;
constexpr std::uint32_t kToolBarBlack = 0xFF000000;
constexpr std::uint32_t kDisabledText = 0xFFB4B4B4;
// The title button's place from the top-right corner.
constexpr int kTitleButtonRight = 30;
constexpr int kTitleButtonTop = 7;
constexpr int kTitleButtonWidth = 18;
constexpr int kTitleButtonHeight = 17;
// Row layout: the glyph of a group, the icon and the caption.
constexpr int kToolBarIconLeft = 17;
constexpr int kCaptionLeft = 42;
constexpr int kCaptionTop = 5;
constexpr RECT kGlyph{8, 6, 17, 15};
// A page step moves by the client height and the space above the first row.
constexpr int kPageExtra = kFirstRowTop;

const char* const kToolBarTitleButtonImages[] = {
    "TITLE_BUTTON_RIGHT_NOR", "TITLE_BUTTON_RIGHT_OVER", "TITLE_BUTTON_RIGHT_DOWN",
    "TITLE_BUTTON_RIGHT_NOR"};

}  // namespace

BEGIN_MESSAGE_MAP(CHqToolBarView, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_CONTEXTMENU()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_VSCROLL()
ON_WM_MOUSEHOVER()
ON_WM_MOUSELEAVE()
ON_MESSAGE(CHqToolBarView::kShowCommandBarMessage, OnShowCommandBar)
END_MESSAGE_MAP()

CHqToolBarView::CHqToolBarView() { skin::CopyWholeCharacters(m_szKey, kKeyCapacity, kInitialKey); }

CHqToolBarView::~CHqToolBarView() = default;

BOOL CHqToolBarView::PreCreateWindow(CREATESTRUCT& cs) {
    return CWnd::PreCreateWindow(cs) && PrepareFrameWindowClass(cs);
}

int CHqToolBarView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
    m_btnTitle.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, kTitleButtonWidth, kTitleButtonHeight),
                      this, kTitleButtonCommand);
    m_btnTitle.SetImageKeys(kToolBarTitleButtonImages, 4, FALSE);
    CRect client;
    GetClientRect(&client);
    m_wndScroll.Create(WS_CHILD | WS_VISIBLE | SBS_VERT | SBS_RIGHTALIGN, client, this,
                       kScrollBarId);
    return 0;
}

void CHqToolBarView::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    CRect client;
    GetClientRect(&client);
    if (m_btnTitle.m_hWnd != nullptr)
        m_btnTitle.SetWindowPos(nullptr, client.right - kTitleButtonRight,
                                client.top + kTitleButtonTop, 0, 0,
                                SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateScrollBar();
}

BOOL CHqToolBarView::OnEraseBkgnd(CDC*) { return TRUE; }

void CHqToolBarView::OnContextMenu(CWnd*, CPoint) { Default(); }

void CHqToolBarView::OnPaint() {
    m_buffer.PaintWindow(m_hWnd, [this](CDSBufferDC& buffer, int w, int h) { Draw(buffer, w, h); });
}

void CHqToolBarView::Draw(CDSBufferDC& buffer, int width, int height) {
    const RECT whole{0, 0, width, height};
    buffer.SetClipRect(&whole);
    buffer.FillRect(whole, frame_skin::Colour("MAINFRAME_BORDER", kToolBarBlack));
    buffer.FillRect(RECT{1, 1, width - 1, height - 1}, kToolBarWhite);
    buffer.m_clrBk = kToolBarWhite;
    HFONT oldFont = buffer.SelectFont(frame_skin::Font("FONT_SMALL"));

    // One pass down the rows; those above the window are walked, not drawn, and the walk ends at
    // the first row below it.
    const int right = width - 1;
    WalkRows(ShownBar(), kFirstRowTop + m_nScrollOffset, [&](const Row& row) {
        if (row.top >= height) return false;
        if (row.top + row.height > 0)
            DrawItem(buffer, row.item, RECT{kRowLeft, row.top, right, row.top + row.height});
        return true;
    });

    // The title strip goes over any row scrolled up under it.
    frame_skin::DrawImage(buffer, "COMMON_TITLE_BACK_NOR", RECT{0, 0, width, kTitleHeight});
    buffer.SelectFont(frame_skin::Font("FONT_TITLE"));
    buffer.m_clrText = frame_skin::Colour("MAINMENU_TEXT", kToolBarBlack);
    const std::string title = GetDataHost().LoadText(kTextTitle);
    const RECT titleRect{10, 9, width, kTitleHeight};
    buffer.DrawText(title.c_str(), -1, &titleRect, DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, FALSE);
    buffer.SelectFont(oldFont);
}

void CHqToolBarView::DrawItem(CDSBufferDC& buffer, const DSMenuItem* item, const RECT& row) {
    if (IsSeparator(item)) {
        const int middle = row.top + (row.bottom - row.top - 1) / 2;
        frame_skin::DrawImage(buffer, "TOOLBARVIEW_ITEM_SEP",
                              RECT{row.left, middle, row.right, middle + 1});
        return;
    }
    const bool command = IsCommand(item);
    if (!command && !IsPopup(item)) return;  // other kinds keep an empty row
    const bool disabled = IsDisabled(item);
    const bool hovered = item == m_pHovered;
    std::uint32_t text = frame_skin::Colour("MAINMENU_TEXT", kToolBarBlack);
    if (command) {
        const bool radioSelected = (item->nState & kStateSelected) != 0 && item->nValue != 0;
        if (!disabled && radioSelected)
            frame_skin::DrawImage(buffer, "TOOLBARVIEW_ITEM_BACK_SEL", row);
        else if (!disabled && hovered)
            frame_skin::DrawImage(buffer, "TOOLBARVIEW_ITEM_BACK_OVER", row);
        if (radioSelected) text = kToolBarBlack;
    } else if (item == m_pPressed) {
        frame_skin::DrawImage(buffer, "TOOLBARVIEW_ITEM_BACK_SEL", row);
    } else if (hovered) {
        frame_skin::DrawImage(buffer, "TOOLBARVIEW_ITEM_BACK_OVER", row);
    }
    if (disabled) text = kDisabledText;
    if (item->szIconKey[0] != '\0') {
        const SIZE icon = frame_skin::ImageSize(item->szIconKey);
        frame_skin::DrawImageAt(buffer, item->szIconKey, row.left + kToolBarIconLeft,
                                row.top + (row.bottom - row.top - icon.cy) / 2);
    }
    buffer.m_clrText = text;
    const RECT caption{row.left + kCaptionLeft, row.top + kCaptionTop, row.right, row.bottom};
    buffer.DrawText(item->szCaption, -1, &caption, DT_VCENTER | DT_SINGLELINE, FALSE);
    if (command) return;
    const char* glyph = IsOpenGroup(item) ? (hovered ? "COMMON_EXPAND_OVER" : "COMMON_EXPAND_NOR")
                                          : (hovered ? "COMMON_FOLD_OVER" : "COMMON_FOLD_NOR");
    frame_skin::DrawImage(buffer, glyph,
                          RECT{row.left + kGlyph.left, row.top + kGlyph.top,
                               row.left + kGlyph.right, row.top + kGlyph.bottom});
}

DSMenuItem* CHqToolBarView::ShownBar() const { return FindCommandBar(m_szKey); }

DSMenuItem* CHqToolBarView::HitTest(CPoint point) const {
    CRect client;
    GetClientRect(&client);
    return HitTestRows(ShownBar(), m_nScrollOffset, client.right, point);
}

int CHqToolBarView::MeasureContent() const { return kFirstRowTop + MeasureRows(ShownBar()); }

void CHqToolBarView::UpdateScrollBar() {
    if (m_wndScroll.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    const int clientHeight = client.Height();
    m_wndScroll.SetWindowPos(nullptr, client.right - CDSScrollBar::kThickness,
                             client.top + kTitleHeight, CDSScrollBar::kThickness,
                             std::max(0, clientHeight - kTitleHeight),
                             SWP_NOZORDER | SWP_NOACTIVATE);
    const int content = MeasureContent();
    const int maximum = std::max(content, clientHeight);
    // A list that shrank or a window that grew never leaves rows out of reach above the top.
    m_nScrollOffset = std::clamp(m_nScrollOffset, -(maximum - clientHeight), 0);
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    info.nMin = 0;
    info.nMax = maximum;
    info.nPage = static_cast<UINT>(std::max(clientHeight, 0));
    info.nPos = -m_nScrollOffset;
    info.nTrackPos = 0;
    m_wndScroll.SetScrollInfo(info, TRUE);
    m_bScrollShown = content > clientHeight ? TRUE : FALSE;
    m_wndScroll.ShowWindow(m_bScrollShown ? SW_SHOW : SW_HIDE);
}

void CHqToolBarView::AdjustScrollForCollapse(const DSMenuItem* group) {
    m_nScrollOffset += DirectChildRowsHeight(group);
    if (m_nScrollOffset >= 0) m_nScrollOffset = 0;
}

void CHqToolBarView::Repaint() {
    if (m_hWnd != nullptr) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CHqToolBarView::OnLButtonDown(UINT, CPoint point) {
    DSMenuItem* bar = ShownBar();
    DSMenuItem* hit = bar != nullptr ? HitTest(point) : nullptr;
    if (hit != nullptr) {
        if (hit != m_pLastClicked) {
            ClearRadioGroupSelection(bar, hit);
            hit->nState |= kStateSelected;
            m_pLastClicked = hit;
        }
        m_bPressed = TRUE;
        m_pPressed = hit;
        UpdateScrollBar();
        Repaint();
    }
    Default();
}

void CHqToolBarView::OnLButtonUp(UINT, CPoint point) {
    DSMenuItem* bar = ShownBar();
    if (m_bPressed && bar != nullptr && m_pPressed != nullptr && HitTest(point) == m_pPressed) {
        const int commandId = m_pPressed->nCommandId;
        // The route is chosen by the key shown at the click, whatever the target does meanwhile.
        char key[kKeyCapacity];
        skin::CopyWholeCharacters(key, kKeyCapacity, m_szKey);
        RouteToolBarCommand(key, commandId);
        // The page that took the command may have changed its bar, or announced another one:
        // only an item still in the bar shown now is toggled.
        DSMenuItem* shown = ShownBar();
        if (ContainsItem(shown, m_pPressed) && IsPopup(m_pPressed)) {
            auto* group = const_cast<DSMenuItem*>(m_pPressed);
            if ((group->nState & kStateOpen) != 0) {
                AdjustScrollForCollapse(group);
                group->nState &= ~kStateOpen;
            } else {
                group->nState |= kStateOpen;
            }
        }
    }
    m_pPressed = nullptr;
    m_bPressed = FALSE;
    m_bTracking = FALSE;
    UpdateScrollBar();
    Repaint();
    Default();
}

void CHqToolBarView::OnMouseMove(UINT, CPoint point) {
    if (!m_bPressed) {
        const DSMenuItem* hit = HitTest(point);
        if (hit != m_pHovered) {
            m_pHovered = hit;
            UpdateScrollBar();
            Repaint();
        }
    }
    if (!m_bTracking) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_HOVER, m_hWnd, 1};
        m_bTracking = TrackMouseEvent(&track) ? TRUE : FALSE;
    }
    Default();
}

void CHqToolBarView::OnMouseHover(UINT, CPoint) {}

void CHqToolBarView::OnMouseLeave() {
    m_bTracking = FALSE;
    m_pHovered = nullptr;
    UpdateScrollBar();
    Repaint();
}

void CHqToolBarView::OnVScroll(UINT code, UINT, CScrollBar*) {
    CRect client;
    GetClientRect(&client);
    switch (code) {
        case SB_LINEUP:
            m_nScrollOffset += kRowHeight;
            break;
        case SB_LINEDOWN:
            m_nScrollOffset -= kRowHeight;
            break;
        case SB_PAGEUP:
            m_nScrollOffset += client.Height() + kPageExtra;
            break;
        case SB_PAGEDOWN:
            m_nScrollOffset -= client.Height() + kPageExtra;
            break;
        // The bar's own position: the message's 16-bit word cannot carry a long list's.
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            m_nScrollOffset = -m_wndScroll.m_nPos;
            break;
        default:
            return;
    }
    const int range = std::max(m_wndScroll.m_nMax - m_wndScroll.m_nPage, 0);
    m_nScrollOffset = std::clamp(m_nScrollOffset, -range, 0);
    m_wndScroll.SetScrollPos(-m_nScrollOffset, TRUE);
    UpdateScrollBar();
    Repaint();
}

LRESULT CHqToolBarView::OnShowCommandBar(WPARAM, LPARAM lParam) {
    const auto* data = reinterpret_cast<const ToolBarData*>(lParam);
    if (data == nullptr || data->barKey == nullptr) return 1;
    if (CompareMbcs(data->barKey, m_szKey) == 0) return 1;
    skin::CopyWholeCharacters(m_szKey, kKeyCapacity, data->barKey);
    if (m_szKey[0] == '\0') {
        ShowToolWindow(kToolWindowRightView, FALSE);
        ShowToolWindow(kToolWindowRightMiniView, TRUE);
    } else {
        ShowToolWindow(kToolWindowRightView, TRUE);
        ShowToolWindow(kToolWindowRightMiniView, FALSE);
    }
    m_nScrollOffset = 0;
    UpdateScrollBar();
    Repaint();
    return 1;
}

BOOL CHqToolBarView::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (IsTitleButtonCommand(wParam)) {
        ShowToolWindow(kToolWindowRightView, FALSE);
        ShowToolWindow(kToolWindowRightMiniView, TRUE);
    }
    return CWnd::OnCommand(wParam, lParam);
}
