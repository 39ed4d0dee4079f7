// Menus from resource templates (LoadMenu, LoadMenuIndirect) and CMenu: ownership of a menu
// handle, the permanent map of bound objects, the temporary objects of FromHandle, and the
// owner-draw dispatch to bound objects.
#include "platform/menu_object.h"

#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/wnd.h"

IMPLEMENT_DYNAMIC(CMenu, CObject)

namespace {

constexpr WORD kKnownFlags = tarvex::res::kMenuGrayed | tarvex::res::kMenuDisabled |
                             tarvex::res::kMenuChecked | tarvex::res::kMenuBarBreak |
                             tarvex::res::kMenuBreak | tarvex::res::kMenuHelp;

// Appends `items` to `menu`; false (with everything built so far left to the caller to
// destroy) when the system refuses an item.
bool Build(HMENU menu, const std::vector<tarvex::res::MenuItem>& items, int depth) {
    if (depth > 32) return false;
    for (const auto& item : items) {
        UINT flags = item.flags & kKnownFlags;
        if (item.flags & tarvex::res::kMenuPopup) {
            HMENU sub = CreatePopupMenu();
            if (!sub) return false;
            // Attach first: a failure later destroys the sub-menu with its parent.
            if (!AppendMenu(menu, flags | MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(sub),
                            item.text.c_str())) {
                DestroyMenu(sub);
                return false;
            }
            if (!Build(sub, item.children, depth + 1)) return false;
        } else if (item.flags & tarvex::res::kMenuSeparator) {
            if (!AppendMenu(menu, MF_SEPARATOR, 0, nullptr)) return false;
        } else {
            if (!AppendMenu(menu, flags | MF_STRING, item.id, item.text.c_str())) return false;
        }
    }
    return true;
}

std::mutex& MenuMapLock() {
    static std::mutex m;
    return m;
}
std::unordered_map<HMENU, CMenu*>& PermanentMenus() {
    static auto* m = new std::unordered_map<HMENU, CMenu*>();
    return *m;
}
thread_local std::unordered_map<HMENU, std::unique_ptr<CMenu>> t_temporaryMenus;

bool Bind(HMENU menu, CMenu* object) {
    std::lock_guard<std::mutex> lock(MenuMapLock());
    return PermanentMenus().emplace(menu, object).second;
}

void Unbind(HMENU menu, CMenu* object) {
    std::lock_guard<std::mutex> lock(MenuMapLock());
    auto it = PermanentMenus().find(menu);
    if (it != PermanentMenus().end() && it->second == object) PermanentMenus().erase(it);
}

}  // namespace

HMENU LoadMenuIndirect(const tarvex::res::MenuTemplate& menuTemplate) {
    HMENU menu = CreateMenu();
    if (!menu) return nullptr;
    if (!Build(menu, menuTemplate.items, 0)) {
        DestroyMenu(menu);
        return nullptr;
    }
    return menu;
}

HMENU LoadMenuIndirect(const void* data, std::size_t size) {
    tarvex::res::MenuTemplate t;
    if (!data || !tarvex::res::decode_menu(data, size, t)) return nullptr;
    return LoadMenuIndirect(t);
}

HMENU LoadMenu(HINSTANCE module, LPCSTR name) {
    tarvex::res::MenuTemplate t;
    if (!name || !tarvex::res::load_menu(module, name, t)) return nullptr;
    return LoadMenuIndirect(t);
}

// ---- CMenu --------------------------------------------------------------------------------------

CMenu::~CMenu() { DestroyMenu(); }

CMenu* CMenu::FromHandlePermanent(HMENU menu) {
    if (!menu) return nullptr;
    std::lock_guard<std::mutex> lock(MenuMapLock());
    auto it = PermanentMenus().find(menu);
    return it == PermanentMenus().end() ? nullptr : it->second;
}

CMenu* CMenu::FromHandle(HMENU menu) {
    if (!menu || !::IsMenu(menu)) return nullptr;
    if (CMenu* bound = FromHandlePermanent(menu)) return bound;
    auto& slot = t_temporaryMenus[menu];
    if (!slot) {
        slot = std::make_unique<CMenu>();
        slot->m_hMenu = menu;  // not bound: a temporary object never destroys the menu
    }
    return slot.get();
}

void CMenu::DeleteTempMap() {
    for (auto& [handle, object] : t_temporaryMenus) object->m_hMenu = nullptr;
    t_temporaryMenus.clear();
}

BOOL CMenu::Attach(HMENU menu) {
    if (m_hMenu || !menu || !::IsMenu(menu)) return FALSE;
    if (!Bind(menu, this)) return FALSE;
    m_hMenu = menu;
    return TRUE;
}

HMENU CMenu::Detach() {
    HMENU menu = m_hMenu;
    if (menu) Unbind(menu, this);
    m_hMenu = nullptr;
    return menu;
}

BOOL CMenu::CreateMenu() {
    if (m_hMenu) return FALSE;
    HMENU menu = ::CreateMenu();
    if (Attach(menu)) return TRUE;
    ::DestroyMenu(menu);
    return FALSE;
}

BOOL CMenu::CreatePopupMenu() {
    if (m_hMenu) return FALSE;
    HMENU menu = ::CreatePopupMenu();
    if (Attach(menu)) return TRUE;
    ::DestroyMenu(menu);
    return FALSE;
}

BOOL CMenu::LoadMenu(LPCSTR name) {
    if (m_hMenu) return FALSE;
    HMENU menu = ::LoadMenu(AfxFindResourceHandle(name, RT_MENU), name);
    if (!menu) return FALSE;
    if (Attach(menu)) return TRUE;
    ::DestroyMenu(menu);
    return FALSE;
}

BOOL CMenu::LoadMenuIndirect(const void* data, std::size_t size) {
    if (m_hMenu) return FALSE;
    HMENU menu = ::LoadMenuIndirect(data, size);
    if (!menu) return FALSE;
    if (Attach(menu)) return TRUE;
    ::DestroyMenu(menu);
    return FALSE;
}

BOOL CMenu::DestroyMenu() {
    // A temporary object only forgets the handle: the menu belongs to someone else.
    bool owned = m_hMenu && FromHandlePermanent(m_hMenu) == this;
    HMENU menu = Detach();
    return owned ? ::DestroyMenu(menu) : FALSE;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idNewItem, LPCSTR newItem) {
    return ::AppendMenu(m_hMenu, flags, idNewItem, newItem);
}
BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR idNewItem, LPCSTR newItem) {
    return ::InsertMenu(m_hMenu, position, flags, idNewItem, newItem);
}
BOOL CMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR idNewItem, LPCSTR newItem) {
    return ::ModifyMenu(m_hMenu, position, flags, idNewItem, newItem);
}
BOOL CMenu::RemoveMenu(UINT position, UINT flags) { return ::RemoveMenu(m_hMenu, position, flags); }
BOOL CMenu::DeleteMenu(UINT position, UINT flags) { return ::DeleteMenu(m_hMenu, position, flags); }
BOOL CMenu::InsertMenuItem(UINT item, LPMENUITEMINFO info, BOOL byPosition) {
    return ::InsertMenuItem(m_hMenu, item, byPosition, info);
}
BOOL CMenu::GetMenuItemInfo(UINT item, LPMENUITEMINFO info, BOOL byPosition) {
    return ::GetMenuItemInfo(m_hMenu, item, byPosition, info);
}
BOOL CMenu::SetMenuItemInfo(UINT item, LPMENUITEMINFO info, BOOL byPosition) {
    return ::SetMenuItemInfo(m_hMenu, item, byPosition, info);
}
UINT CMenu::GetMenuItemCount() const { return static_cast<UINT>(::GetMenuItemCount(m_hMenu)); }
UINT CMenu::GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
UINT CMenu::GetMenuState(UINT id, UINT flags) const { return ::GetMenuState(m_hMenu, id, flags); }
int CMenu::GetMenuString(UINT item, LPSTR out, int maxCount, UINT flags) const {
    return ::GetMenuString(m_hMenu, item, out, maxCount, flags);
}
int CMenu::GetMenuString(UINT item, CString& out, UINT flags) const {
    int length = ::GetMenuString(m_hMenu, item, nullptr, 0, flags);
    if (length <= 0) {
        out.Empty();
        return 0;
    }
    std::string text(static_cast<size_t>(length) + 1, '\0');
    int n = ::GetMenuString(m_hMenu, item, text.data(), length + 1, flags);
    text.resize(static_cast<size_t>(n));
    out = text.c_str();
    return n;
}
CMenu* CMenu::GetSubMenu(int position) const { return FromHandle(::GetSubMenu(m_hMenu, position)); }
UINT CMenu::CheckMenuItem(UINT id, UINT check) { return ::CheckMenuItem(m_hMenu, id, check); }
UINT CMenu::EnableMenuItem(UINT id, UINT enable) {
    return static_cast<UINT>(::EnableMenuItem(m_hMenu, id, enable));
}
BOOL CMenu::CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags) {
    return ::CheckMenuRadioItem(m_hMenu, first, last, item, flags);
}
BOOL CMenu::SetDefaultItem(UINT item, BOOL byPosition) {
    return ::SetMenuDefaultItem(m_hMenu, item, byPosition);
}
UINT CMenu::GetDefaultItem(UINT gmdiFlags, BOOL byPosition) {
    return ::GetMenuDefaultItem(m_hMenu, byPosition, gmdiFlags);
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* wnd, const RECT* rect) {
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, wnd ? wnd->GetSafeHwnd() : nullptr, rect);
}
BOOL CMenu::TrackPopupMenuEx(UINT flags, int x, int y, CWnd* wnd, LPTPMPARAMS params) {
    return ::TrackPopupMenuEx(m_hMenu, flags, x, y, wnd ? wnd->GetSafeHwnd() : nullptr, params);
}

void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}
void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}

BOOL AfxDispatchMenuDrawItem(LPDRAWITEMSTRUCT drawItem) {
    if (!drawItem || drawItem->CtlType != ODT_MENU) return FALSE;
    CMenu* menu = CMenu::FromHandlePermanent(reinterpret_cast<HMENU>(drawItem->hwndItem));
    if (!menu) return FALSE;
    menu->DrawItem(drawItem);
    return TRUE;
}

BOOL AfxDispatchMenuMeasureItem(LPMEASUREITEMSTRUCT measureItem) {
    if (!measureItem || measureItem->CtlType != ODT_MENU) return FALSE;
    std::vector<CMenu*> bound;
    {
        std::lock_guard<std::mutex> lock(MenuMapLock());
        for (auto& [handle, object] : PermanentMenus()) bound.push_back(object);
    }
    for (CMenu* menu : bound) {
        int count = ::GetMenuItemCount(menu->m_hMenu);
        for (int i = 0; i < count; ++i) {
            MENUITEMINFO mii{};
            mii.cbSize = sizeof mii;
            mii.fMask = MIIM_ID | MIIM_FTYPE | MIIM_DATA;
            if (!::GetMenuItemInfo(menu->m_hMenu, static_cast<UINT>(i), TRUE, &mii)) continue;
            if ((mii.fType & MFT_OWNERDRAW) && mii.wID == measureItem->itemID &&
                mii.dwItemData == measureItem->itemData) {
                menu->MeasureItem(measureItem);
                return TRUE;
            }
        }
    }
    return FALSE;
}

// ---- The window's menu bar ----------------------------------------------------------------------

CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }

BOOL CWnd::SetMenu(CMenu* menu) { return ::SetMenu(m_hWnd, menu ? menu->GetSafeHmenu() : nullptr); }

void CWnd::DrawMenuBar() { ::DrawMenuBar(m_hWnd); }
