#include "console/frame/menu_wnd.h"

#include <cstring>

#include "console/core/hq_base_app.h"
#include "console/frame/custom_menu.h"
#include "console/frame/custom_menu_layout.h"
#include "console/frame/frame_skin_drawing.h"
#include "platform/dc.h"
#include "skin/controls/ds_menu_item.h"
#include "skin/render/ds_buffer_dc.h"

namespace {

namespace layout = custom_menu_layout;

constexpr std::uint32_t kMenuBack = 0xFFFFFFFF;
constexpr std::uint32_t kIconColumnBack = 0xFFE9E9E9;
constexpr std::uint32_t kDisabledMenuText = 0xFFB4B4B4;
constexpr int kIconColumn = 30;
constexpr int kTextIndent = 36;
constexpr int kIconIndent = 8;
constexpr int kTextTop = 5;
constexpr UINT kMenuTextFormat = 4;  // DT_VCENTER's value, as the rows have always been drawn

bool WindowAlive(HWND hwnd) { return hwnd != nullptr && ::IsWindow(hwnd); }

HWND MainFrameWindow() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    CFrameWnd* frame = app != nullptr ? app->GetMainFrame() : nullptr;
    return frame != nullptr ? frame->GetSafeHwnd() : nullptr;
}

bool CursorInside(HWND hwnd) {
    if (!WindowAlive(hwnd)) return false;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    RECT r{};
    ::GetWindowRect(hwnd, &r);
    return ::PtInRect(&r, cursor) != FALSE;
}

}  // namespace

BEGIN_MESSAGE_MAP(CMenuWnd, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_NCPAINT()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_KEYDOWN()
ON_WM_KILLFOCUS()
ON_MESSAGE(CMenuWnd::kMenuClosed, OnMenuClosedNotice)
END_MESSAGE_MAP()

CMenuWnd::CMenuWnd(CCustomMenu* owner) : m_pOwner(owner) {}

CMenuWnd::~CMenuWnd() {
    m_pSubMenu.reset();
    if (m_hWnd != nullptr) {
        m_bDeleting = true;  // PostNcDestroy must not delete the object being deleted
        DestroyWindow();
    }
    FreeOwnedItems();
}

CCustomMenu* CMenuWnd::GetSubMenu() const { return m_pSubMenu.get(); }

HWND CMenuWnd::Popup() const { return m_hWnd != nullptr ? ::GetParent(m_hWnd) : nullptr; }

int CMenuWnd::ClientWidth() const {
    CRect client;
    if (m_hWnd != nullptr) GetClientRect(&client);
    return client.Width();
}

CRect CMenuWnd::GetItemRect(const DSMenuItem* item) const {
    for (const layout::Row& row : layout::Rows(m_pRoot, ClientWidth()))
        if (row.item == item) return row.rect;
    return CRect(0, 0, 0, 0);
}

bool CMenuWnd::SubMenuShows() const {
    return m_pSubMenu != nullptr && m_pSubMenu->GetPopupWindow() != nullptr;
}

bool CMenuWnd::IsOwnSubMenuPopup(HWND window) const {
    for (const CMenuWnd* at = this; at != nullptr && at->m_pSubMenu != nullptr;
         at = at->m_pSubMenu->GetMenuWnd())
        if (at->m_pSubMenu->GetPopupWindow() == window) return true;
    return false;
}

void CMenuWnd::FreeOwnedItems() {
    // A sub-menu's root belongs to the tree of the menu that opened it.
    if (m_bOwnsItems && !m_bSubMenuWnd) {
        FreeDSMenuItem(m_pRoot);
        m_pRoot = nullptr;
    }
    m_bOwnsItems = false;
    m_pHotItem = nullptr;
    m_pOpenItem = nullptr;
}

// ---- Painting ---------------------------------------------------------------------------------

void CMenuWnd::DrawItem(CDSBufferDC& buffer, const DSMenuItem* item, const CRect& rect) {
    buffer.FillRect(RECT{rect.left, rect.top, rect.left + kIconColumn, rect.bottom},
                    kIconColumnBack);
    if (item->nKind == layout::kKindSeparator) {
        const int y = rect.top + (rect.Height() - 1) / 2;
        frame_skin::DrawImage(buffer, "TOOLBARVIEW_ITEM_SEP",
                              RECT{rect.left + kIconColumn, y, rect.right, y + 1});
        return;
    }
    const bool hot = item == m_pHotItem;
    if (hot) frame_skin::DrawImage(buffer, "TOOLBARVIEW_ITEM_BACK_OVER", rect);
    const bool popup = item->nKind == layout::kKindPopup;
    if (!popup) {
        const char* icon = nullptr;
        if (item->nState & layout::kStateChecked)
            icon = "ICON_CHECKMARK";
        else if (item->szIconKey[0] != '\0' && m_bShowIcons)
            icon = item->szIconKey;
        if (icon != nullptr) {
            const SIZE size = frame_skin::ImageSize(icon);
            frame_skin::DrawImageAt(buffer, icon, rect.left + kIconIndent,
                                    rect.top + (rect.Height() - size.cy) / 2);
        }
    }
    buffer.m_clrText = (item->nState & layout::kStateDisabled)
                           ? kDisabledMenuText
                           : frame_skin::Colour(frame_skin::kMainMenuText);
    const int left = popup || m_bShowIcons ? rect.left + kTextIndent : rect.left;
    const RECT text{left, rect.top + kTextTop, rect.right, rect.bottom};
    buffer.DrawText(item->szCaption, static_cast<int>(std::strlen(item->szCaption)), &text,
                    kMenuTextFormat, FALSE);
    if (popup)
        frame_skin::DrawImage(buffer, hot ? "COMMON_FOLD_OVER" : "COMMON_FOLD_NOR",
                              RECT{rect.right - 15, rect.top + 6, rect.right, rect.top + 15});
}

void CMenuWnd::DrawMenu(CDSBufferDC& buffer, int width, int height) {
    buffer.FillRect(RECT{0, 0, width, height}, kMenuBack);
    const HFONT oldFont = buffer.SelectFont(frame_skin::Font("FONT_SMALL"));
    buffer.m_nBkMode = 1;
    for (const layout::Row& row : layout::Rows(m_pRoot, width))
        DrawItem(buffer, row.item, row.rect);
    buffer.SelectFont(oldFont);
}

void CMenuWnd::Redraw() {
    if (m_hWnd == nullptr) return;
    m_buffer.RepaintNow(m_hWnd,
                        [this](CDSBufferDC& buffer, int w, int h) { DrawMenu(buffer, w, h); });
}

void CMenuWnd::OnPaint() {
    m_buffer.PaintWindow(m_hWnd,
                         [this](CDSBufferDC& buffer, int w, int h) { DrawMenu(buffer, w, h); });
}

BOOL CMenuWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CMenuWnd::OnNcPaint() {}

// ---- Sub-menus --------------------------------------------------------------------------------

void CMenuWnd::RaisePopup() {
    if (HWND popup = Popup())
        ::SetWindowPos(popup, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CMenuWnd::DropSubMenu() { m_pSubMenu.reset(); }

void CMenuWnd::OpenSubMenu(DSMenuItem* item, const CRect& rowRect) {
    m_pSubMenu.reset();
    auto sub = std::make_unique<CCustomMenu>();
    sub->m_bSubMenu = true;
    sub->Create();
    CMenuWnd* wnd = sub->GetMenuWnd();
    if (wnd == nullptr || wnd->m_hWnd == nullptr) return;
    sub->m_nNoCapture = m_bNoCapture ? 1 : 0;
    wnd->m_bNoCapture = m_bNoCapture;
    item->nCommandId = 0;
    wnd->m_pRoot = item;
    wnd->m_bSubMenuWnd = true;
    wnd->m_bOwnsItems = m_bOwnsItems;
    wnd->m_hParentPopup = Popup();
    wnd->m_hParentMenuWnd = m_hWnd;
    CRect r = rowRect;
    r.OffsetRect(r.Width() + 4, 0);
    ClientToScreen(&r);
    m_pSubMenu = std::move(sub);
    m_pSubMenu->TrackPopupMenu(0, r.left, r.top, CWnd::FromHandle(m_hTarget));
}

void CMenuWnd::CloseSubMenu() {
    m_pSubMenu.reset();
    m_pOpenItem = nullptr;
    if (m_hWnd != nullptr) DestroyWindow();
}

bool CMenuWnd::KeyLeavesMenu(bool forward) const {
    if (!forward) return !SubMenuShows();
    const CMenuWnd* deepest = this;
    while (deepest->SubMenuShows() && deepest->m_pSubMenu->GetMenuWnd() != nullptr)
        deepest = deepest->m_pSubMenu->GetMenuWnd();
    const DSMenuItem* hot = deepest->m_pHotItem;
    return hot == nullptr || hot->nKind != layout::kKindPopup ||
           (hot->nState & layout::kStateDisabled) != 0;
}

// ---- Mouse ------------------------------------------------------------------------------------

void CMenuWnd::HandOverCapture(CPoint point) {
    CPoint screen = point;
    ClientToScreen(&screen);
    CRect own;
    GetWindowRect(&own);
    if (m_bSubMenuWnd) {
        if (own.PtInRect(screen)) {
            if (::GetCapture() != m_hWnd && !m_bNoCapture) SetCapture();
            return;
        }
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
        RECT parent{};
        if (!m_bNoCapture && WindowAlive(m_hParentPopup) && WindowAlive(m_hParentMenuWnd) &&
            ::GetWindowRect(m_hParentPopup, &parent) && ::PtInRect(&parent, screen))
            ::SetCapture(m_hParentMenuWnd);
        return;
    }
    if (own.PtInRect(screen) || !SubMenuShows() || m_bNoCapture) return;
    CMenuWnd* sub = m_pSubMenu->GetMenuWnd();
    CRect subRect;
    if (sub == nullptr || sub->m_hWnd == nullptr) return;
    sub->GetWindowRect(&subRect);
    if (subRect.PtInRect(screen)) ::SetCapture(sub->m_hWnd);
}

void CMenuWnd::OnMouseMove(UINT, CPoint point) {
    const HWND self = m_hWnd;
    CRect rowRect;
    DSMenuItem* hit = layout::HitRow(m_pRoot, ClientWidth(), point, &rowRect);
    m_pHotItem = hit;
    if (hit != nullptr && hit->nKind == layout::kKindPopup) {
        if (!SubMenuShows()) {
            m_pOpenItem = hit;
            OpenSubMenu(hit, rowRect);
        } else if (m_pOpenItem != hit) {
            DropSubMenu();
            RaisePopup();
            m_pOpenItem = hit;
            OpenSubMenu(hit, rowRect);
        }
    } else if (hit != nullptr && SubMenuShows()) {
        DropSubMenu();
        m_pOpenItem = nullptr;
        RaisePopup();
        if (!m_bSubMenuWnd && !m_bNoCapture) SetCapture();
    }
    if (!WindowAlive(self)) return;
    Redraw();
    HandOverCapture(point);
}

void CMenuWnd::Choose(DSMenuItem* item) {
    if (!layout::CanChoose(item) || !WindowAlive(m_hTarget)) return;
    const HWND target = m_hTarget;
    ::PostMessage(target, WM_COMMAND, static_cast<WPARAM>(static_cast<unsigned>(item->nCommandId)),
                  0);
    ::PostMessage(target, kMenuClosed, 0, 0);
    CloseMenu(MainFrameWindow());
}

void CMenuWnd::OnLButtonUp(UINT, CPoint point) {
    Choose(layout::HitRow(m_pRoot, ClientWidth(), point, nullptr));
}

void CMenuWnd::PassClickOn(UINT message, UINT flags, CPoint point) {
    CPoint screen = point;
    ClientToScreen(&screen);
    CRect own;
    GetWindowRect(&own);
    if (own.PtInRect(screen)) return;
    const HWND self = m_hWnd;
    ::ReleaseCapture();
    if (HWND under = ::WindowFromPoint(screen); under != nullptr) {
        POINT local = screen;
        ::ScreenToClient(under, &local);
        ::SendMessage(under, message, flags, MAKELPARAM(local.x, local.y));
    }
    if (WindowAlive(self)) CloseMenu(MainFrameWindow());
}

void CMenuWnd::OnLButtonDown(UINT flags, CPoint point) {
    PassClickOn(WM_LBUTTONDOWN, flags, point);
}

void CMenuWnd::OnRButtonDown(UINT flags, CPoint point) {
    PassClickOn(WM_RBUTTONDOWN, flags, point);
}

// ---- Keys and closing -------------------------------------------------------------------------

void CMenuWnd::OnKeyDown(UINT key, UINT, UINT) {
    switch (key) {
        case VK_RETURN:
            Choose(m_pHotItem);
            break;
        case VK_ESCAPE:
            CloseMenu(MainFrameWindow());
            break;
        case VK_DOWN:
        case VK_UP:
            m_pHotItem = layout::NextRow(m_pRoot, m_pHotItem, key == VK_DOWN);
            Redraw();
            break;
        default:
            break;
    }
}

void CMenuWnd::OnKillFocus(CWnd* newWnd) {
    CloseMenu(newWnd != nullptr ? newWnd->m_hWnd : nullptr);
}

void CMenuWnd::CloseMenu(HWND newFocus) {
    if (m_hWnd == nullptr) return;
    const HWND self = m_hWnd;
    const HWND popup = Popup();
    const HWND target = m_hTarget;
    if (m_bSubMenuWnd) {
        // The focus going to the opening menu or to a deeper sub-menu of this one keeps it.
        if (newFocus != nullptr && (newFocus == m_hParentPopup || IsOwnSubMenuPopup(newFocus)))
            return;
        const HWND parentMenu = m_hParentMenuWnd;
        m_pOpenItem = nullptr;
        m_pSubMenu.reset();
        if (::GetCapture() == self) ::ReleaseCapture();
        if (WindowAlive(popup)) ::DestroyWindow(popup);  // this window goes with it
        if (WindowAlive(target)) ::PostMessage(target, kMenuClosed, 0, 0);
        // The opening menu closes once this handler is done: it owns this window's object.
        if (WindowAlive(parentMenu)) ::PostMessage(parentMenu, kMenuClosed, 0, 0);
        return;
    }
    if (SubMenuShows() && (CursorInside(target) || CursorInside(self))) return;
    // A click in the open sub-menu activates its pop-up: the choice is being made there.
    if (newFocus != nullptr &&
        (IsOwnSubMenuPopup(newFocus) || IsOwnSubMenuPopup(::GetAncestor(newFocus, GA_ROOT))))
        return;
    m_pSubMenu.reset();
    m_pOpenItem = nullptr;
    FreeOwnedItems();
    if (WindowAlive(target)) ::PostMessage(target, kMenuClosed, 0, 0);
    if (::GetCapture() == self) ::ReleaseCapture();
    if (WindowAlive(popup)) ::DestroyWindow(popup);  // may delete this object
}

LRESULT CMenuWnd::OnMenuClosedNotice(WPARAM, LPARAM) {
    // A sub-menu closed: the whole menu goes.
    const HWND self = m_hWnd;
    const HWND popup = Popup();
    if (!m_bSubMenuWnd) {
        m_pSubMenu.reset();
        FreeOwnedItems();
    }
    if (::GetCapture() == self) ::ReleaseCapture();
    if (WindowAlive(popup)) ::DestroyWindow(popup);
    return 0;
}

void CMenuWnd::PostNcDestroy() {
    if (m_pOwner == nullptr && !m_bDeleting) delete this;
}
