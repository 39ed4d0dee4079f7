#include "console/frame/hq_center_multi_child_view.h"

#include <algorithm>

#include "console/frame/center_page_table.h"
#include "console/frame/full_screen_switch.h"
#include "console/frame/pane_factory.h"
#include "platform/dc.h"
#include "platform/window.h"

IMPLEMENT_DYNAMIC(HqCenterMultiChildView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(HqCenterMultiChildView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_PAINT()
ON_MESSAGE(WM_LBUTTONDOWN, OnLButtonDown)
ON_MESSAGE(WM_LBUTTONUP, OnLButtonUp)
ON_MESSAGE(WM_MOUSEMOVE, OnMouseMove)
ON_MESSAGE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
ON_MESSAGE(WM_RBUTTONDOWN, OnRButtonDown)
ON_MESSAGE(WM_RBUTTONUP, OnRButtonUp)
ON_MESSAGE(WM_KEYDOWN, OnKeyDown)
ON_MESSAGE(HqCenterMultiChildView::kFullScreenEndedMessage, OnFullScreenEnded)
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kMultiViewWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

bool IsMultiViewPaneId(int paneId) { return paneId >= 0 && paneId < kMultiPaneMax; }

void Shrink(RECT& rect) {
    rect.left += 1;
    rect.top += 1;
    rect.right -= 1;
    rect.bottom -= 1;
}

bool Contains(const RECT& rect, POINT p) {
    return p.x >= rect.left && p.x < rect.right && p.y >= rect.top && p.y < rect.bottom;
}

std::unique_ptr<CHqCenterChildView> MakeMultiPanePage() {
    return std::make_unique<HqCenterMultiChildView>();
}

}  // namespace

HqCenterMultiChildView::HqCenterMultiChildView() {
    for (int i = 0; i < kMultiPaneMax; ++i) m_nPaneOrder[static_cast<std::size_t>(i)] = i;
}

HqCenterMultiChildView::~HqCenterMultiChildView() = default;

int HqCenterMultiChildView::RebuildPanes() {
    for (int i = 0; i < m_nPaneCount; ++i) m_nPaneOrder[static_cast<std::size_t>(i)] = i;
    return m_nPaneCount;
}

void HqCenterMultiChildView::CreatePaneWindows() {
    for (int id = 0; id < kMultiPaneMax; ++id) {
        if (m_pPanes[static_cast<std::size_t>(id)] != nullptr) continue;
        m_pPanes[static_cast<std::size_t>(id)] = MakePane(PaneKind::kCompactView, this, id);
    }
}

bool HqCenterMultiChildView::SetPaneWindow(int paneId, std::unique_ptr<CWnd> window) {
    if (!IsMultiViewPaneId(paneId)) return false;
    auto& slot = m_pPanes[static_cast<std::size_t>(paneId)];
    if (slot != nullptr && slot->m_hWnd != nullptr) slot->DestroyWindow();
    slot = std::move(window);
    return true;
}

CWnd* HqCenterMultiChildView::GetPaneWindow(int paneId) const {
    return IsMultiViewPaneId(paneId) ? m_pPanes[static_cast<std::size_t>(paneId)].get() : nullptr;
}

void HqCenterMultiChildView::SetPaneOrder(const std::array<int, kMultiPaneMax>& order) {
    std::array<bool, kMultiPaneMax> seen{};
    bool permutation = true;
    for (int id : order) {
        if (!IsMultiViewPaneId(id) || seen[static_cast<std::size_t>(id)]) {
            permutation = false;
            break;
        }
        seen[static_cast<std::size_t>(id)] = true;
    }
    for (int i = 0; i < kMultiPaneMax; ++i)
        m_nPaneOrder[static_cast<std::size_t>(i)] =
            permutation ? order[static_cast<std::size_t>(i)] : i;
}

RECT* HqCenterMultiChildView::GetLayoutArea(RECT* rect) {
    GetClientRect(rect);
    if (!m_bFullScreen) rect->top += kTitleHeight;
    rect->left = 0;
    if (rect->bottom < rect->top) rect->bottom = rect->top;
    return rect;
}

void HqCenterMultiChildView::RecalcLayout(int layoutType) {
    if (m_hWnd == nullptr) return;
    RECT area{};
    GetLayoutArea(&area);
    if (m_nMode == kMaximized && m_nSelectedPane != -1) {
        RestoreLayout();
        return;
    }
    m_nSelectedPane = m_nPaneOrder[0];
    for (int i = 0; i < m_nPaneCount; ++i) {
        CWnd* pane = GetPaneWindow(m_nPaneOrder[static_cast<std::size_t>(i)]);
        if (pane != nullptr && pane->m_hWnd != nullptr) pane->ShowWindow(SW_HIDE);
    }
    m_nPaneCount = MultiPaneCount(layoutType);
    for (int i = 0; i < m_nPaneCount; ++i) {
        RECT rect{};
        CalcPaneRect(&rect, &area, layoutType, i);
        Shrink(rect);
        MovePane(m_nPaneOrder[static_cast<std::size_t>(i)], &rect);
    }
    Invalidate(TRUE);
}

void HqCenterMultiChildView::SetLayoutType(int layoutType) {
    m_nLayoutType = layoutType;
    if (m_hWnd != nullptr) RecalcLayout(layoutType);
}

int HqCenterMultiChildView::FindPane(int paneId) const {
    for (int i = 0; i < m_nPaneCount; ++i)
        if (m_nPaneOrder[static_cast<std::size_t>(i)] == paneId) return i;
    return -1;
}

int HqCenterMultiChildView::PaneAtCursor() {
    POINT cursor{};
    if (!::GetCursorPos(&cursor)) return -1;
    ScreenToClient(&cursor);
    RECT area{};
    GetLayoutArea(&area);
    for (int i = 0; i < m_nPaneCount; ++i) {
        RECT rect{};
        CalcPaneRect(&rect, &area, m_nLayoutType, i);
        if (Contains(rect, cursor)) return m_nPaneOrder[static_cast<std::size_t>(i)];
    }
    return -1;
}

BOOL HqCenterMultiChildView::IsPaneAtCursor(int paneId) {
    return paneId != -1 && PaneAtCursor() == paneId;
}

void HqCenterMultiChildView::MovePane(int paneId, const RECT* rect) {
    CWnd* pane = GetPaneWindow(paneId);
    if (pane == nullptr || pane->m_hWnd == nullptr) return;
    pane->MoveWindow(rect, TRUE);
    if (!pane->IsWindowVisible()) pane->ShowWindow(SW_SHOWNA);
}

void HqCenterMultiChildView::MaximizePane(int paneId) {
    RECT area{};
    GetLayoutArea(&area);
    for (int i = 0; i < m_nPaneCount; ++i) {
        const int id = m_nPaneOrder[static_cast<std::size_t>(i)];
        CWnd* pane = GetPaneWindow(id);
        if (pane == nullptr || pane->m_hWnd == nullptr) continue;
        if (id == paneId)
            pane->SetWindowPos(nullptr, area.left, area.top, area.right - area.left,
                               area.bottom - area.top, SWP_SHOWWINDOW | SWP_NOZORDER);
        else
            pane->ShowWindow(SW_HIDE);
    }
    m_nSelectedPane = paneId;
    m_nMode = m_bFullScreen ? kPaneFullScreen : kMaximized;
    Invalidate(TRUE);
}

void HqCenterMultiChildView::RestoreLayout() {
    if (!m_bFullScreen) {
        m_nMode = kLayout;
        RecalcLayout(m_nLayoutType);
        return;
    }
    RECT client{};
    GetClientRect(&client);
    client.left = 0;
    for (int i = 0; i < m_nPaneCount; ++i) {
        RECT rect{};
        CalcPaneRect(&rect, &client, m_nLayoutType, i);
        Shrink(rect);
        MovePane(m_nPaneOrder[static_cast<std::size_t>(i)], &rect);
    }
    m_nMode = kPageFullScreen;
    Invalidate(TRUE);
}

void HqCenterMultiChildView::ToggleMaximize(int paneId) {
    CFullScreenSwitch* frame = GetFullScreenSwitch();
    if (paneId != -1 && m_nMode != kPageFullScreen) {
        if (FindPane(paneId) == -1) return;
        if (m_nMode == kPaneFullScreen || m_bFullScreen) {
            m_bFullScreen = FALSE;
            if (frame != nullptr) frame->LeaveFullScreen();
            MaximizePane(paneId);
            return;
        }
        m_bFullScreen = TRUE;
        for (int i = 0; i < m_nPaneCount; ++i) {
            const int id = m_nPaneOrder[static_cast<std::size_t>(i)];
            CWnd* pane = GetPaneWindow(id);
            if (id != paneId && pane != nullptr && pane->m_hWnd != nullptr)
                pane->ShowWindow(SW_HIDE);
        }
        // Escape leaves through the selected pane, so the pane on the screen is the selected one.
        m_nSelectedPane = paneId;
        m_nMode = kPaneFullScreen;
        if (frame != nullptr)
            frame->EnterFullScreen(1, GetPaneWindow(paneId));
        else
            MaximizePane(paneId);  // no frame to take it: the pane fills the page
        return;
    }
    if (!m_bFullScreen) {
        m_bFullScreen = TRUE;
        m_nMode = kPageFullScreen;
        if (frame != nullptr)
            frame->EnterFullScreen(1, this);
        else
            RestoreLayout();  // no frame to take it: the layout fills the page
        return;
    }
    m_bFullScreen = FALSE;
    if (m_nMode == kPageFullScreen) m_nMode = kLayout;
    if (frame != nullptr)
        frame->LeaveFullScreen();
    else
        RecalcLayout(m_nLayoutType);
}

void HqCenterMultiChildView::SwapPanes(int targetId, int draggedId) {
    const int targetPos = FindPane(targetId);
    const int draggedPos = FindPane(draggedId);
    if (targetPos == -1 || draggedPos == -1 || targetPos == draggedPos) return;
    CWnd* target = GetPaneWindow(targetId);
    CWnd* dragged = GetPaneWindow(draggedId);
    if (target == nullptr || dragged == nullptr || target->m_hWnd == nullptr ||
        dragged->m_hWnd == nullptr)
        return;
    RECT targetRect{};
    RECT draggedRect{};
    target->GetWindowRect(&targetRect);
    ScreenToClient(&targetRect);
    dragged->GetWindowRect(&draggedRect);
    ScreenToClient(&draggedRect);
    m_nPaneOrder[static_cast<std::size_t>(targetPos)] = draggedId;
    m_nPaneOrder[static_cast<std::size_t>(draggedPos)] = targetId;
    dragged->MoveWindow(&targetRect, FALSE);
    dragged->SendMessage(kPaneMovedMessage, 0, 0);
    dragged->Invalidate(TRUE);
    target->MoveWindow(&draggedRect, FALSE);
    target->SendMessage(kPaneMovedMessage, 0, 0);
    target->Invalidate(TRUE);
    SendMessage(kPaneMovedMessage, static_cast<WPARAM>(draggedId), static_cast<LPARAM>(targetId));
}

void HqCenterMultiChildView::DrawSelectionFrame() {
    if (m_hWnd == nullptr) return;
    CClientDC dc(this);
    // The body below the tab band, or below the title strip on a page without tabs: the gaps
    // between panes all show white.
    RECT body{};
    GetBodyRect(&body, GetTabCount() > 0);
    dc.FillSolidRect(&body, kMultiViewWhite);
    RECT client{};
    GetClientRect(&client);
    const int position = m_nSelectedPane == -1 ? -1 : FindPane(m_nSelectedPane);
    if (position != -1 && (m_nMode == kLayout || m_nMode == kPageFullScreen)) {
        if (m_bFullScreen) dc.FillSolidRect(&client, kMultiViewWhite);
        RECT area{};
        GetLayoutArea(&area);
        RECT rect{};
        CalcPaneRect(&rect, &area, m_nLayoutType, position);
        dc.FillSolidRect(&rect, kBlack);
        Shrink(rect);
        dc.FillSolidRect(&rect, kMultiViewWhite);
    } else if (m_bFullScreen && m_nSelectedPane == -1) {
        dc.FillSolidRect(&client, kMultiViewWhite);
    }
}

int HqCenterMultiChildView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CHqCenterChildView::OnCreate(lpCreateStruct) == -1) return -1;
    CreatePaneWindows();
    return 0;
}

void HqCenterMultiChildView::OnDestroy() {
    for (auto& pane : m_pPanes) {
        if (pane != nullptr && pane->m_hWnd != nullptr) pane->DestroyWindow();
        pane.reset();
    }
    CWnd::OnDestroy();
}

void HqCenterMultiChildView::OnSize(UINT nType, int cx, int cy) {
    CHqCenterChildView::OnSize(nType, cx, cy);
    if ((!m_bFullScreen && m_nMode != kMaximized) || (m_bFullScreen && m_nMode == kPageFullScreen))
        RecalcLayout(m_nLayoutType);
    if (m_nMode == kMaximized && !m_bFullScreen) {
        CWnd* pane = GetPaneWindow(m_nSelectedPane);
        if (pane != nullptr && pane->m_hWnd != nullptr)
            pane->SetWindowPos(nullptr, 0, kTitleHeight, cx, cy - kTitleHeight,
                               SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void HqCenterMultiChildView::OnPaint() {
    CHqCenterChildView::OnPaint();
    DrawSelectionFrame();
}

LRESULT HqCenterMultiChildView::OnLButtonDown(WPARAM wParam, LPARAM) {
    m_bButtonDown = true;
    if (m_nMode == kMaximized || m_nMode == kPaneFullScreen) return 0;
    const int paneId = static_cast<int>(wParam);
    m_nSelectedPane = IsPaneAtCursor(paneId) ? paneId : -1;
    Invalidate(TRUE);
    return 0;
}

LRESULT HqCenterMultiChildView::OnMouseMove(WPARAM, LPARAM) {
    if (m_bButtonDown) m_bMoved = true;
    return 0;
}

LRESULT HqCenterMultiChildView::OnLButtonUp(WPARAM, LPARAM) {
    if (m_bButtonDown && m_bMoved) {
        const int target = PaneAtCursor();
        if (target != -1 && target != m_nSelectedPane && m_nSelectedPane != -1 &&
            (m_nMode == kLayout || m_nMode == kPageFullScreen))
            SwapPanes(target, m_nSelectedPane);
    }
    m_bButtonDown = false;
    m_bMoved = false;
    return 0;
}

LRESULT HqCenterMultiChildView::OnLButtonDblClk(WPARAM wParam, LPARAM) {
    const int paneId = static_cast<int>(wParam);
    if (m_nMode == kMaximized || m_nMode == kPaneFullScreen) {
        RestoreLayout();
    } else if (IsPaneAtCursor(paneId)) {
        m_nSelectedPane = paneId;
        MaximizePane(paneId);
    }
    return Default();
}

LRESULT HqCenterMultiChildView::OnRButtonDown(WPARAM wParam, LPARAM) {
    if (m_nMode == kMaximized || m_nMode == kPaneFullScreen) return 0;
    const int paneId = static_cast<int>(wParam);
    m_nSelectedPane = IsPaneAtCursor(paneId) ? paneId : -1;
    DrawSelectionFrame();
    return 0;
}

LRESULT HqCenterMultiChildView::OnRButtonUp(WPARAM wParam, LPARAM) {
    if (m_nMode != kMaximized && m_nMode != kPaneFullScreen) {
        const int paneId = static_cast<int>(wParam);
        m_nSelectedPane = IsPaneAtCursor(paneId) ? paneId : -1;
    }
    return Default();
}

LRESULT HqCenterMultiChildView::OnKeyDown(WPARAM wParam, LPARAM) {
    if (wParam == static_cast<WPARAM>(VK_ESCAPE) && m_bFullScreen) ToggleMaximize(m_nSelectedPane);
    return Default();
}

LRESULT HqCenterMultiChildView::OnPaneKeyDown(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = OnKeyDown(wParam, lParam);
    if (wParam == static_cast<WPARAM>(VK_DELETE) && m_nSelectedPane != -1) {
        CWnd* pane = GetPaneWindow(m_nSelectedPane);
        if (pane != nullptr && pane->m_hWnd != nullptr) pane->SendMessage(kPaneClearMessage, 0, 0);
    }
    return result;
}

LRESULT HqCenterMultiChildView::OnFullScreenEnded(WPARAM, LPARAM) {
    m_bFullScreen = FALSE;
    RecalcLayout(m_nLayoutType);
    return 0;
}

int RegisterMultiPanePages() {
    int registered = 0;
    for (int code : {69})
        if (GetCenterPageConstructor(code) == nullptr &&
            RegisterCenterPageConstructor(code, MakeMultiPanePage))
            ++registered;
    return registered;
}
