#include "console/frame/custom_menu.h"

#include <cstring>

#include "console/core/hq_base_app.h"
#include "console/data/data_host.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu_layout.h"
#include "console/frame/menu_popup_window.h"
#include "console/frame/menu_wnd.h"
#include "platform/dc.h"
#include "skin/controls/ds_menu_item.h"

namespace {

constexpr unsigned kMenuFaceText = 33629;

HWND MenuOwnerWindow() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    CFrameWnd* frame = app != nullptr ? app->GetMainFrame() : nullptr;
    return frame != nullptr && ::IsWindow(frame->m_hWnd) ? frame->m_hWnd : nullptr;
}

bool Alive(HWND hwnd) { return hwnd != nullptr && ::IsWindow(hwnd); }

}  // namespace

CCustomMenu::CCustomMenu() = default;

CCustomMenu::~CCustomMenu() {
    if (!m_bSubMenu && Alive(m_hPopup) && ::IsWindowVisible(m_hPopup) && m_pMenuWnd != nullptr &&
        Alive(m_pMenuWnd->m_hWnd)) {
        // Shown: the menu lives on until it closes; its window deletes the object then.
        m_pMenuWnd->m_pOwner = nullptr;
        m_pMenuWnd = nullptr;
        return;
    }
    // A sub-menu, or a menu that never showed (or closed already): its windows go with it.
    if (Alive(m_hPopup)) ::DestroyWindow(m_hPopup);
    delete m_pMenuWnd;
}

bool CCustomMenu::MakePopupWindow() {
    RegisterMenuClass(m_strClassName.c_str());
    m_hPopup = ::CreateWindowEx(WS_EX_STATICEDGE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST,
                                m_strClassName.c_str(), "", WS_POPUP | WS_BORDER, 0, 0, 0, 0,
                                MenuOwnerWindow(), nullptr, AfxGetInstanceHandle(), nullptr);
    return m_hPopup != nullptr;
}

bool CCustomMenu::MakeMenuWindow() {
    if (m_pMenuWnd == nullptr || !Alive(m_hPopup)) return false;
    return m_pMenuWnd->CreateEx(0, nullptr, "CMenuWnd", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                CRect(0, 0, 0, 0), CWnd::FromHandle(m_hPopup),
                                CMenuWnd::kControlId) != FALSE;
}

BOOL CCustomMenu::Create() {
    if (Alive(m_hPopup)) ::DestroyWindow(m_hPopup);
    m_hPopup = nullptr;
    MakePopupWindow();
    delete m_pMenuWnd;
    m_pMenuWnd = new CMenuWnd(this);
    MakeMenuWindow();
    return m_hPopup != nullptr;
}

BOOL CCustomMenu::CreateIfNeeded() {
    if (Alive(m_hPopup)) return TRUE;
    if (m_pMenuWnd == nullptr) return Create();
    if (!MakePopupWindow()) return FALSE;
    if (!Alive(m_pMenuWnd->m_hWnd)) MakeMenuWindow();
    m_pMenuWnd->m_pOpenItem = nullptr;
    return TRUE;
}

void CCustomMenu::LoadMenu(const char* key) {
    if (m_pMenuWnd == nullptr || !Alive(m_pMenuWnd->m_hWnd)) return;
    m_pMenuWnd->FreeOwnedItems();
    m_pMenuWnd->m_pRoot = key != nullptr ? FindCommandBar(key) : nullptr;
    m_pMenuWnd->m_pHotItem = nullptr;
}

void CCustomMenu::SetMenuItem(DSMenuItem* root, bool owned) {
    if (m_pMenuWnd == nullptr) {
        if (owned) FreeDSMenuItem(root);
        return;
    }
    if (root != m_pMenuWnd->m_pRoot) m_pMenuWnd->FreeOwnedItems();
    m_pMenuWnd->m_pRoot = root;
    m_pMenuWnd->m_pHotItem = nullptr;
    m_pMenuWnd->m_bOwnsItems = owned;
}

DSMenuItem* CCustomMenu::GetMenuItem() const {
    return m_pMenuWnd != nullptr ? m_pMenuWnd->m_pRoot : nullptr;
}

int CCustomMenu::AppendMenu(const char* text, UINT flags, int commandId, const char* iconKey) {
    if (m_pMenuWnd == nullptr || !Alive(m_pMenuWnd->m_hWnd)) return 0;
    CMenuWnd& wnd = *m_pMenuWnd;
    wnd.m_bOwnsItems = true;
    if (wnd.m_pRoot == nullptr) {
        wnd.m_pRoot =
            CreateDSMenuItem(0, custom_menu_layout::kKindPopup, 0, "POPMENU", "POPMENU", nullptr);
        if (wnd.m_pRoot == nullptr) return 0;
    }
    DSMenuItem* item = nullptr;
    if (flags & kAppendSeparator)
        item = CreateDSMenuItem(0, custom_menu_layout::kKindSeparator, 0, text, text, nullptr);
    else if (flags & kAppendPopup)
        item = CreateDSMenuItem(0, custom_menu_layout::kKindPopup, 0, text, text, iconKey);
    else
        item =
            CreateDSMenuItem(commandId, custom_menu_layout::kKindCommand, 0, text, text, iconKey);
    if (item == nullptr) return 0;
    if (AppendDSMenuSubItem(wnd.m_pRoot, item) < 0) {
        FreeDSMenuItem(item);
        return 0;
    }
    return 1;
}

int CCustomMenu::AppendSubMenuItem(int index, int commandId, const char* text) {
    if (m_pMenuWnd == nullptr || !Alive(m_pMenuWnd->m_hWnd) || m_pMenuWnd->m_pRoot == nullptr)
        return 0;
    DSMenuItem* row = GetDSMenuSubItem(m_pMenuWnd->m_pRoot, index);
    if (row == nullptr) return 0;
    DSMenuItem* item =
        CreateDSMenuItem(commandId, custom_menu_layout::kKindCommand, 0, text, text, nullptr);
    if (item == nullptr) return 0;
    if (AppendDSMenuSubItem(row, item) < 0) {
        FreeDSMenuItem(item);
        return 0;
    }
    return 1;
}

int CCustomMenu::CheckRadioItem(DSMenuItem* item, int index) {
    DSMenuItem* list = item != nullptr ? item : GetMenuItem();
    if (list == nullptr) return 0;
    bool changed = false;
    for (int i = 0; i < 2; ++i) {
        DSMenuItem* row = GetDSMenuSubItem(list, i);
        if (row == nullptr) continue;
        if (i == index)
            row->nState |= custom_menu_layout::kStateChecked;
        else
            row->nState &= ~custom_menu_layout::kStateChecked;
        changed = true;
    }
    return changed ? 1 : 0;
}

void CCustomMenu::SetShowIcons(bool on) {
    m_nShowIcons = on ? 1 : 0;
    if (m_pMenuWnd != nullptr) m_pMenuWnd->m_bShowIcons = on;
}

CRect CCustomMenu::CalcMenuRect(UINT flags) {
    const DSMenuItem* root = GetMenuItem();
    if (root == nullptr) return CRect(0, 0, 0, 0);
    const custom_menu_layout::Measure measure = custom_menu_layout::MeasureRows(root);
    SIZE extent{0, 0};
    const HWND measuring = m_pMenuWnd->m_hWnd;
    if (HDC dc = ::GetDC(measuring)) {
        const std::string face = GetDataHost().LoadText(kMenuFaceText);
        HFONT font =
            ::CreateFont(13, 0, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, face.c_str());
        HGDIOBJ old = ::SelectObject(dc, font);
        ::GetTextExtentPoint32(dc, measure.longestText,
                               static_cast<int>(std::strlen(measure.longestText)), &extent);
        ::SelectObject(dc, old);
        ::DeleteObject(font);
        ::ReleaseDC(measuring, dc);
    }
    const int width = custom_menu_layout::MenuWidth(extent.cx, m_nShowIcons != 0, measure.hasPopup);
    const CRect desktop(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    int parentLeft = 0;
    if (m_bSubMenu && Alive(m_pMenuWnd->m_hParentMenuWnd)) {
        RECT parent{};
        ::GetWindowRect(m_pMenuWnd->m_hParentMenuWnd, &parent);
        parentLeft = parent.left;
    }
    m_rcMenu = custom_menu_layout::PlaceMenu(m_nPointX, m_nPointY, width, measure.height, desktop,
                                             flags, m_bSubMenu, parentLeft);
    return m_rcMenu;
}

BOOL CCustomMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* target) {
    if (!Alive(m_hPopup) || m_pMenuWnd == nullptr || !Alive(m_pMenuWnd->m_hWnd)) return FALSE;
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    m_nPointX = x;
    m_nPointY = y;
    CWnd* receiver = target != nullptr ? target : AfxGetMainWnd();
    CMenuWnd& wnd = *m_pMenuWnd;
    wnd.m_hTarget = receiver != nullptr ? receiver->GetSafeHwnd() : nullptr;
    wnd.m_bShowIcons = m_nShowIcons != 0;
    const CRect r = CalcMenuRect(flags);
    ::SetWindowPos(wnd.m_hWnd, nullptr, 0, -2, r.Width() - 2, r.Height() - 3,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    wnd.m_bNoCapture = m_nNoCapture != 0;
    const HWND after = m_bSubMenu && Alive(wnd.m_hParentPopup) ? wnd.m_hParentPopup : HWND_TOP;
    const HWND self = wnd.m_hWnd;
    ::SetWindowPos(m_hPopup, after, r.left, r.top, r.Width(), r.Height(), SWP_SHOWWINDOW);
    if (!Alive(self)) return FALSE;
    if (m_nNoCapture == 0) ::SetCapture(self);
    return TRUE;
}

void CCustomMenu::ResetTrackState() {
    if (m_pMenuWnd == nullptr) return;
    m_pMenuWnd->m_bOwnsItems = false;
    if (CCustomMenu* sub = m_pMenuWnd->GetSubMenu(); sub != nullptr && sub->m_pMenuWnd != nullptr)
        sub->m_pMenuWnd->m_bOwnsItems = false;
}

void CCustomMenu::DestroyMenuWindow() {
    if (!m_bSubMenu && m_pMenuWnd != nullptr) m_pMenuWnd->CloseSubMenu();
    if (Alive(m_hPopup)) ::DestroyWindow(m_hPopup);
    m_hPopup = nullptr;
}

HWND CCustomMenu::GetPopupWindow() const { return Alive(m_hPopup) ? m_hPopup : nullptr; }

bool CCustomMenu::KeyLeavesMenu(bool forward) const {
    if (!Alive(m_hPopup) || !::IsWindowVisible(m_hPopup) || m_pMenuWnd == nullptr) return true;
    return m_pMenuWnd->KeyLeavesMenu(forward);
}
