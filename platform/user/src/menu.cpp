// Menu objects: the handle table, items and their flags, MENUITEMINFO, check and enable states,
// default items. Pop-ups and bars are laid out, drawn and tracked in menu_track.cpp and
// menu_bar.cpp.
#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "menu_internal.h"
#include "platform/last_error.h"

using namespace tarvex::user::detail;

namespace {

// Each MenuData sits behind a unique_ptr, so pointers to it survive growth of the map and stay
// valid until that menu is destroyed. Access goes through Lock, which the public functions take.
struct MenuTable {
    std::unordered_map<ULONG_PTR, std::unique_ptr<MenuData>> menus;
    // Handles are never reused, so a stale handle is refused rather than naming a newer menu.
    // They start above 16 bits so that the id a sub-menu item carries (the truncated handle)
    // never equals a command id.
    ULONG_PTR next = 0x30000;
};

MenuTable& Menus() {
    static MenuTable* t = new MenuTable;  // lives to the end of the process, like the windows
    return *t;
}

// The MF_ and MFS_ names share their values, so one mask serves both the flag calls and
// MENUITEMINFO.
constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT;
constexpr UINT kTypeBits = MFT_BITMAP | MFT_MENUBARBREAK | MFT_MENUBREAK | MFT_OWNERDRAW |
                           MFT_RADIOCHECK | MFT_SEPARATOR | MFT_RIGHTORDER | MFT_RIGHTJUSTIFY;

HMENU NewMenu(bool popup) {
    tarvex::user::detail::Lock lock;
    auto& t = Menus();
    auto m = std::make_unique<MenuData>();
    m->handle = reinterpret_cast<HMENU>(t.next);
    t.next += 4;
    m->popup = popup;
    // Copied out before the emplace call, since m is moved from there.
    HMENU h = m->handle;
    t.menus.emplace(reinterpret_cast<ULONG_PTR>(h), std::move(m));
    return h;
}

MenuData* NoMenu(DWORD code) {
    SetLastError(code);
    return nullptr;
}

// For handles passed in by the caller: an unknown one sets the last error. Internal lookups use
// FindMenu, which leaves it alone.
MenuData* Get(HMENU menu) {
    MenuData* m = FindMenu(menu);
    return m ? m : NoMenu(ERROR_INVALID_HANDLE);
}

// True when `menu` is `sub` or one of its sub-menus: attaching `sub` under `menu` would loop.
bool Contains(HMENU sub, HMENU menu, int depth = 0) {
    if (sub == menu) return true;
    MenuData* s = FindMenu(sub);
    // Nesting deeper than 64 levels counts as containing, so such a tree is refused and the
    // recursion ends. A sub-menu that no longer exists contains nothing.
    if (!s || depth > 64) return depth > 64;
    for (const auto& item : s->items)
        if (item.sub && Contains(item.sub, menu, depth + 1)) return true;
    return false;
}

// A sub-menu handle an item may take under `menu`: a live menu that does not contain `menu`.
bool SubAllowed(HMENU menu, HMENU sub) {
    if (!sub) return true;
    if (!FindMenu(sub) || Contains(sub, menu)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    return true;
}

// A null menu means not found. The pair is good only while the lock is held and the item list is
// unchanged, because inserting or erasing shifts the indexes.
struct Located {
    MenuData* menu = nullptr;
    size_t index = 0;
};

// Finds an item by command id, depth first through sub-menus.
Located FindByCommand(MenuData* m, UINT id, int depth = 0) {
    if (!m || depth > 64) return {};
    for (size_t i = 0; i < m->items.size(); ++i) {
        const auto& item = m->items[i];
        // The first match wins, and a sub-menu is searched before the items that follow it. If the
        // first item opens a sub-menu holding id 11 and the second item also has id 11, the one in
        // the sub-menu is returned.
        if (item.id == id && !(item.type & MFT_SEPARATOR)) return {m, i};
        if (item.sub) {
            Located inner = FindByCommand(FindMenu(item.sub), id, depth + 1);
            if (inner.menu) return inner;
        }
    }
    return {};
}

// Positions refer to this menu alone, whereas an id may be found in a nested sub-menu, so callers
// must work on the returned menu and not on the one they passed in. A null `m`, as Get returns on
// failure, passes through as not found.
Located Locate(MenuData* m, UINT item, bool byPosition) {
    if (!m) return {};
    if (byPosition) {
        if (item >= m->items.size()) return {};
        return {m, item};
    }
    return FindByCommand(m, item);
}

// An item built from the flags of AppendMenu, InsertMenu and ModifyMenu.
MenuItemData FromFlags(UINT flags, UINT_PTR id, LPCSTR text) {
    MenuItemData item;
    item.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT);
    item.type = flags & (MFT_MENUBARBREAK | MFT_MENUBREAK | MFT_RIGHTJUSTIFY);
    if (flags & MF_SEPARATOR) {
        // An owner-drawn separator stays owner-drawn: its owner measures and draws it.
        item.type |= MFT_SEPARATOR;
        if (flags & MF_OWNERDRAW) {
            item.type |= MFT_OWNERDRAW;
            item.data = reinterpret_cast<ULONG_PTR>(text);
        }
    } else if (flags & MF_BITMAP) {
        item.type |= MFT_BITMAP;
        item.bitmap = reinterpret_cast<HBITMAP>(const_cast<char*>(text));
    } else if (flags & MF_OWNERDRAW) {
        item.type |= MFT_OWNERDRAW;
        item.data = reinterpret_cast<ULONG_PTR>(text);
    } else if (text) {
        item.text = text;
    }
    if (flags & MF_POPUP) item.sub = reinterpret_cast<HMENU>(id);
    item.id = static_cast<UINT>(id);
    return item;
}

// MF_POPUP needs a live sub-menu handle.
bool PopupOk(UINT flags, UINT_PTR item) {
    if (!(flags & MF_POPUP) || FindMenu(reinterpret_cast<HMENU>(item))) return true;
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
}

// Clears the default flag on the other items but does not set it on `keep`. Passing the item count
// as `keep` clears it everywhere.
void KeepOneDefault(MenuData* m, size_t keep) {
    for (size_t i = 0; i < m->items.size(); ++i)
        if (i != keep) m->items[i].state &= ~MFS_DEFAULT;
}

void Changed(MenuData* m) {
    // A shown pop-up repaints; a bar waits for DrawMenuBar, as callers expect.
    if (m->popupWnd) {
        // The lookup may fail when the pop-up's window is already gone, and then there is nothing
        // to repaint.
        if (Window* w = Find(m->popupWnd)) InvalidateWhole(w, true);
    }
}

// Expects the lock to be held. By position, anything past the end appends; by command, the item
// goes in front of the one found, and an unknown id fails.
bool Insert(HMENU menu, UINT position, bool byPosition, MenuItemData item) {
    MenuData* m = Get(menu);
    if (!m) return false;
    if (!SubAllowed(menu, item.sub)) return false;
    if (byPosition) {
        size_t at = position >= m->items.size() ? m->items.size() : position;
        m->items.insert(m->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
        if (m->items[at].state & MFS_DEFAULT) KeepOneDefault(m, at);
        Changed(m);
        return true;
    }
    Located where = FindByCommand(m, position);
    if (!where.menu) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    // The check above covered `menu`, but the id may have been found deeper. If M holds S and S
    // holds command 10, inserting S before 10 passes the first check, as S does not contain M, yet
    // would put S inside itself.
    if (item.sub && Contains(item.sub, where.menu->handle)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    where.menu->items.insert(where.menu->items.begin() + static_cast<std::ptrdiff_t>(where.index),
                             std::move(item));
    // The new item took the index of the one found, so where.index now names the new item.
    if (where.menu->items[where.index].state & MFS_DEFAULT) KeepOneDefault(where.menu, where.index);
    Changed(where.menu);
    return true;
}

bool Remove(HMENU menu, UINT position, UINT flags, bool destroySub) {
    tarvex::user::detail::Lock lock;
    // MF_BYCOMMAND is zero, so a call without MF_BYPOSITION looks the item up by id.
    Located at = Locate(Get(menu), position, flags & MF_BYPOSITION);
    if (!at.menu) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    // Read before the erase, which destroys the item. The sub-menu is destroyed only once no item
    // in this menu refers to it through the erased entry.
    HMENU sub = at.menu->items[at.index].sub;
    at.menu->items.erase(at.menu->items.begin() + static_cast<std::ptrdiff_t>(at.index));
    Changed(at.menu);
    if (destroySub && sub) DestroyMenuLocked(sub);
    return true;
}

UINT StateFlags(const MenuItemData& item) {
    UINT flags = (item.type & (MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR | MF_MENUBARBREAK |
                               MF_MENUBREAK | MF_HELP)) |
                 (item.state & kStateBits);
    if (item.sub) {
        MenuData* s = FindMenu(item.sub);
        // The item count goes into bits 8 to 15, so a sub-menu of 3 items adds 0x0300, and the cap
        // of 255 keeps it within them. A count of 8 sets the same bit as MF_SEPARATOR, so callers
        // have to test MF_POPUP first.
        if (s)
            flags |= MF_POPUP | (static_cast<UINT>(std::min<size_t>(s->items.size(), 0xFF)) << 8);
    }
    return flags;
}

// Copies `text` the way the menu calls return strings: at most size-1 bytes and a NUL.
UINT CopyText(const std::string& text, LPSTR out, UINT size) {
    // Without a buffer the full length is returned, so a caller can ask how much room it needs and
    // add one for the NUL. The zero test also keeps size - 1 from wrapping round.
    if (!out || size == 0) return static_cast<UINT>(text.size());
    // "Open" with a size of 3 stores "Op" and a NUL and returns 2.
    UINT n = static_cast<UINT>(std::min<size_t>(text.size(), size - 1));
    std::memcpy(out, text.data(), n);
    out[n] = 0;
    return n;
}

bool InfoSizeOk(const MENUITEMINFO* info) {
    if (!info) return false;
    if (info->cbSize == sizeof(MENUITEMINFO)) return true;
    // The older record ends before hbmpItem.
    return info->cbSize == offsetof(MENUITEMINFO, hbmpItem) && !(info->fMask & MIIM_BITMAP);
}

// Changes the fields that the mask names and leaves the others. The one check that can fail comes
// first, so a false return leaves the item untouched.
bool ApplyInfo(MenuData* owner, MenuItemData& item, const MENUITEMINFO* info) {
    UINT mask = info->fMask;
    if (mask & MIIM_SUBMENU) {
        if (!SubAllowed(owner->handle, info->hSubMenu)) return false;
    }
    // MIIM_TYPE sets type and content together, and the type decides whether dwTypeData is read as
    // a bitmap handle or a string. MIIM_FTYPE and MIIM_STRING set the two separately. A null
    // string becomes an empty one.
    if (mask & MIIM_TYPE) {
        item.type = info->fType & kTypeBits;
        if (item.type & MFT_BITMAP) {
            item.bitmap = reinterpret_cast<HBITMAP>(info->dwTypeData);
        } else if (!(item.type & (MFT_SEPARATOR | MFT_OWNERDRAW))) {
            item.text = info->dwTypeData ? info->dwTypeData : "";
        }
    }
    if (mask & MIIM_FTYPE) item.type = (info->fType & kTypeBits) | (item.type & ~kTypeBits);
    if (mask & MIIM_STRING) item.text = info->dwTypeData ? info->dwTypeData : "";
    if (mask & MIIM_STATE) item.state = info->fState & kStateBits;
    if (mask & MIIM_ID) item.id = info->wID;
    if (mask & MIIM_SUBMENU) item.sub = info->hSubMenu;
    if (mask & MIIM_CHECKMARKS) {
        item.checkedBitmap = info->hbmpChecked;
        item.uncheckedBitmap = info->hbmpUnchecked;
    }
    if (mask & MIIM_DATA) item.data = info->dwItemData;
    if (mask & MIIM_BITMAP) item.bitmap = info->hbmpItem;
    return true;
}

}  // namespace

namespace tarvex::user::detail {

// The caller must hold the lock for as long as it uses the pointer. A null, unknown or destroyed
// handle gives null, and the last error is not changed.
MenuData* FindMenu(HMENU menu) {
    auto& t = Menus();
    auto it = t.menus.find(reinterpret_cast<ULONG_PTR>(menu));
    return it == t.menus.end() ? nullptr : it->second.get();
}

// Destroys the menu and everything below it, with the lock already held. Unknown handles are
// ignored, so an item may still name a sub-menu that was destroyed on its own.
void DestroyMenuLocked(HMENU menu) {
    auto& t = Menus();
    auto it = t.menus.find(reinterpret_cast<ULONG_PTR>(menu));
    if (it == t.menus.end()) return;
    std::unique_ptr<MenuData> m = std::move(it->second);
    // The entry leaves the table before the recursion, so a sub-menu named by two items is simply
    // not found the second time. The local unique_ptr keeps the item list alive during the loop.
    t.menus.erase(it);
    if (m->window) AttachWindowMenu(m->window, nullptr);
    for (const auto& item : m->items)
        if (item.sub) DestroyMenuLocked(item.sub);
}

// Text before the tab: "Open\tCtrl+O" gives "Open". Text without a tab is all label.
std::string ItemLabel(const std::string& text) {
    size_t tab = text.find('\t');
    return tab == std::string::npos ? text : text.substr(0, tab);
}

// Text after the first tab: "Open\tCtrl+O" gives "Ctrl+O", and text without a tab gives an empty
// string.
std::string ItemAccel(const std::string& text) {
    size_t tab = text.find('\t');
    return tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

// Compares `ch` with the letter after the first single '&', ignoring case. In "Cut && &Paste" the
// doubled '&' stands for a literal one and is skipped, so P matches. An '&' at the very end has no
// letter and is ignored.
bool MatchesMnemonic(const std::string& text, UINT ch) {
    std::string label = ItemLabel(text);
    for (size_t i = 0; i + 1 < label.size(); ++i) {
        if (label[i] != '&') continue;
        if (label[i + 1] == '&') {
            ++i;
            continue;
        }
        auto a = static_cast<unsigned char>(label[i + 1]);
        // Only the first mnemonic counts, so this returns either way. The bound limits matching to
        // ASCII and also keeps the argument of tolower within its valid range.
        return ch < 0x80 && std::tolower(a) == std::tolower(static_cast<int>(ch));
    }
    return false;
}

}  // namespace tarvex::user::detail

// Bars and pop-ups differ at creation only in the popup flag.
HMENU CreateMenu() { return NewMenu(false); }
HMENU CreatePopupMenu() { return NewMenu(true); }

BOOL DestroyMenu(HMENU menu) {
    HWND window = nullptr;
    {
        tarvex::user::detail::Lock lock;
        MenuData* m = Get(menu);
        if (!m) return FALSE;
        // Noted now because the MenuData is gone after the next call, while the window is updated
        // after the lock is released: SetWindowPos sends messages to the window's procedure.
        window = m->window;
        DestroyMenuLocked(menu);
    }
    // A window that loses its bar gets its client area back.
    if (window && IsWindow(window))
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return TRUE;
}

BOOL IsMenu(HMENU menu) {
    tarvex::user::detail::Lock lock;
    return FindMenu(menu) != nullptr;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR item, LPCSTR text) {
    tarvex::user::detail::Lock lock;
    // The largest position is past the end of any list, which Insert takes as append.
    return PopupOk(flags, item) && Insert(menu, 0xFFFFFFFF, true, FromFlags(flags, item, text));
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR item, LPCSTR text) {
    tarvex::user::detail::Lock lock;
    return PopupOk(flags, item) &&
           Insert(menu, position, flags & MF_BYPOSITION, FromFlags(flags, item, text));
}

// Builds the item afresh from the flags, so a check mark or default flag that is not passed again
// is lost.
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR item, LPCSTR text) {
    tarvex::user::detail::Lock lock;
    Located at = Locate(Get(menu), position, flags & MF_BYPOSITION);
    if (!at.menu) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    MenuItemData next = FromFlags(flags, item, text);
    if (!PopupOk(flags, item) || !SubAllowed(at.menu->handle, next.sub)) return FALSE;
    MenuItemData& old = at.menu->items[at.index];
    HMENU oldSub = old.sub;
    // The item keeps its place on screen, so its rectangle carries over to the new data.
    next.rect = old.rect;
    old = std::move(next);
    if (old.state & MFS_DEFAULT) KeepOneDefault(at.menu, at.index);
    Changed(at.menu);
    // Handing the same sub-menu back keeps it; replacing it with another, or with none, destroys
    // the old one.
    if (oldSub && oldSub != old.sub) DestroyMenuLocked(oldSub);
    return TRUE;
}

// The item's sub-menu stays alive, and the caller has to attach it elsewhere or destroy it.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
    return Remove(menu, position, flags, false);
}
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
    return Remove(menu, position, flags, true);
}

BOOL InsertMenuItem(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFO info) {
    if (!InfoSizeOk(info)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    tarvex::user::detail::Lock lock;
    MenuData* m = Get(menu);
    if (!m) return FALSE;
    MenuItemData fresh;
    // This check runs against `menu`; when the item is placed by command id, Insert repeats it for
    // the menu that really receives the item.
    if (!ApplyInfo(m, fresh, info)) return FALSE;
    return Insert(menu, item, byPosition, std::move(fresh));
}

BOOL GetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFO info) {
    if (!InfoSizeOk(info)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    tarvex::user::detail::Lock lock;
    Located at = Locate(Get(menu), item, byPosition);
    if (!at.menu) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const MenuItemData& it = at.menu->items[at.index];
    UINT mask = info->fMask;
    // MIIM_TYPE returns text only for plain text items, because for bitmaps dwTypeData carries the
    // handle instead. MIIM_STRING returns it whatever the type.
    bool textWanted =
        (mask & MIIM_STRING) ||
        ((mask & MIIM_TYPE) && !(it.type & (MFT_BITMAP | MFT_SEPARATOR | MFT_OWNERDRAW)));
    if (mask & (MIIM_TYPE | MIIM_FTYPE)) info->fType = it.type;
    if ((mask & MIIM_TYPE) && (it.type & MFT_BITMAP))
        info->dwTypeData = reinterpret_cast<LPSTR>(it.bitmap);
    // cch is the buffer size going in and the text length, without the NUL, coming out. With a
    // null dwTypeData it becomes the full length, so "Open" reports 4 and the second call needs a
    // cch of 5.
    if (textWanted) info->cch = CopyText(it.text, info->dwTypeData, info->cch);
    if (mask & MIIM_STATE) info->fState = it.state;
    if (mask & MIIM_ID) info->wID = it.id;
    // A sub-menu that was destroyed on its own is reported as none.
    if (mask & MIIM_SUBMENU) info->hSubMenu = FindMenu(it.sub) ? it.sub : nullptr;
    if (mask & MIIM_CHECKMARKS) {
        info->hbmpChecked = it.checkedBitmap;
        info->hbmpUnchecked = it.uncheckedBitmap;
    }
    if (mask & MIIM_DATA) info->dwItemData = it.data;
    if (mask & MIIM_BITMAP) info->hbmpItem = it.bitmap;
    return TRUE;
}

BOOL SetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFO info) {
    if (!InfoSizeOk(info)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    tarvex::user::detail::Lock lock;
    Located at = Locate(Get(menu), item, byPosition);
    if (!at.menu) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A sub-menu replaced through MIIM_SUBMENU stays alive: the caller owns it, as with RemoveMenu.
    MenuItemData& it = at.menu->items[at.index];
    // The changes go into a copy, so a refused sub-menu leaves the item exactly as it was.
    MenuItemData next = it;
    if (!ApplyInfo(at.menu, next, info)) return FALSE;
    it = std::move(next);
    if ((info->fMask & MIIM_STATE) && (it.state & MFS_DEFAULT)) KeepOneDefault(at.menu, at.index);
    Changed(at.menu);
    return TRUE;
}

// Returns -1 for an invalid handle, which tells it apart from an empty menu with 0 items.
int GetMenuItemCount(HMENU menu) {
    tarvex::user::detail::Lock lock;
    MenuData* m = Get(menu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
    tarvex::user::detail::Lock lock;
    MenuData* m = Get(menu);
    if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return 0xFFFFFFFF;
    const MenuItemData& it = m->items[static_cast<size_t>(position)];
    // An item that opens a sub-menu has no command id to report, so it gives the same value as a
    // bad position.
    if (it.sub) return 0xFFFFFFFF;
    return it.id;
}

HMENU GetSubMenu(HMENU menu, int position) {
    tarvex::user::detail::Lock lock;
    MenuData* m = Get(menu);
    if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return nullptr;
    HMENU sub = m->items[static_cast<size_t>(position)].sub;
    return FindMenu(sub) ? sub : nullptr;
}

int GetMenuString(HMENU menu, UINT item, LPSTR out, int maxCount, UINT flags) {
    tarvex::user::detail::Lock lock;
    Located at = Locate(Get(menu), item, flags & MF_BYPOSITION);
    // A negative count would turn into a huge unsigned size, so it is refused before the
    // conversion. A count of 0 returns the full length.
    if (!at.menu || maxCount < 0) return 0;
    return static_cast<int>(
        CopyText(at.menu->items[at.index].text, out, static_cast<UINT>(maxCount)));
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    tarvex::user::detail::Lock lock;
    Located at = Locate(Get(menu), item, flags & MF_BYPOSITION);
    if (!at.menu) return 0xFFFFFFFF;
    return StateFlags(at.menu->items[at.index]);
}

// Returns the previous state, MF_CHECKED or 0, or 0xFFFFFFFF when there is no such item.
// MF_UNCHECKED is zero, so leaving out MF_CHECKED clears the mark.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
    tarvex::user::detail::Lock lock;
    Located at = Locate(Get(menu), item, check & MF_BYPOSITION);
    if (!at.menu) return 0xFFFFFFFF;
    MenuItemData& it = at.menu->items[at.index];
    DWORD old = it.state & MF_CHECKED;
    it.state = (it.state & ~MF_CHECKED) | (check & MF_CHECKED);
    Changed(at.menu);
    return old;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable) {
    tarvex::user::detail::Lock lock;
    Located at = Locate(Get(menu), item, enable & MF_BYPOSITION);
    if (!at.menu) return -1;
    MenuItemData& it = at.menu->items[at.index];
    UINT old = it.state & (MF_GRAYED | MF_DISABLED);
    // Both bits are replaced together, so MF_ENABLED, which is zero, clears greyed and disabled
    // alike. The old pair is returned, and -1 means no such item.
    it.state = (it.state & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    Changed(at.menu);
    return static_cast<BOOL>(old);
}

// Checks one item of a group and clears the rest. By command, `first` may lie in a sub-menu, and
// `last` and `check` are then looked for in that same menu, from `first` onwards.
BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
    tarvex::user::detail::Lock lock;
    bool byPosition = flags & MF_BYPOSITION;
    MenuData* m = Get(menu);
    if (!m) return FALSE;
    size_t from, to, target;
    MenuData* in = m;
    if (byPosition) {
        from = first;
        to = last;
        target = check;
    } else {
        Located a = FindByCommand(m, first);
        if (!a.menu) return FALSE;
        in = a.menu;
        from = a.index;
        // The item count stands for not found. With ids 10, 11 and 12 at positions 2 to 4,
        // checking 11 gives from 2, to 4 and target 3.
        to = in->items.size();
        target = in->items.size();
        for (size_t i = from; i < in->items.size(); ++i) {
            // Tested before `last`, so that checking the last item of the group is seen before the
            // loop breaks.
            if (in->items[i].id == check && !in->items[i].sub) target = i;
            if (in->items[i].id == last && !in->items[i].sub) {
                to = i;
                break;
            }
        }
        if (to == in->items.size()) return FALSE;  // `last` is not after `first` in the same menu
    }
    // Nothing has been changed up to here, so a bad range or a target outside it leaves the menu
    // as it was. This also catches a `check` that was not found.
    if (from > to || to >= in->items.size() || target < from || target > to) return FALSE;
    for (size_t i = from; i <= to; ++i) {
        MenuItemData& it = in->items[i];
        if (it.type & MFT_SEPARATOR) continue;
        if (i == target) {
            it.state |= MFS_CHECKED;
            it.type |= MFT_RADIOCHECK;
        } else {
            it.state &= ~MFS_CHECKED;
        }
    }
    Changed(in);
    return TRUE;
}

BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition) {
    tarvex::user::detail::Lock lock;
    MenuData* m = Get(menu);
    if (!m) return FALSE;
    if (item == 0xFFFFFFFF) {
        // No item has this index, so the flag is cleared on all of them and the menu has no
        // default.
        KeepOneDefault(m, m->items.size());
        Changed(m);
        return TRUE;
    }
    size_t index = m->items.size();
    if (byPosition) {
        if (item < m->items.size()) index = item;
    } else {
        // Searches this menu alone, unlike the calls that go through Locate, so an id inside a
        // sub-menu is reported as an error.
        for (size_t i = 0; i < m->items.size(); ++i)
            if (m->items[i].id == item && !(m->items[i].type & MFT_SEPARATOR)) {
                index = i;
                break;
            }
    }
    if (index == m->items.size()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    m->items[index].state |= MFS_DEFAULT;
    KeepOneDefault(m, index);
    Changed(m);
    return TRUE;
}

// Returns 0xFFFFFFFF when no default is set, or when it is greyed or disabled and GMDI_USEDISABLED
// is not given.
UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT flags) {
    tarvex::user::detail::Lock lock;
    MenuData* m = Get(menu);
    for (int depth = 0; m && depth < 64; ++depth) {
        auto it = std::find_if(m->items.begin(), m->items.end(),
                               [](const MenuItemData& i) { return i.state & MFS_DEFAULT; });
        if (it == m->items.end()) return 0xFFFFFFFF;
        if ((it->state & (MF_GRAYED | MF_DISABLED)) && !(flags & GMDI_USEDISABLED))
            return 0xFFFFFFFF;
        if (it->sub && (flags & GMDI_GOINTOPOPUPS)) {
            MenuData* sub = FindMenu(it->sub);
            // Goes down only if the sub-menu has a default of its own; otherwise the item that
            // opens it is the answer. After going down, the returned position counts within the
            // inner menu.
            if (sub && std::any_of(sub->items.begin(), sub->items.end(),
                                   [](const MenuItemData& i) { return i.state & MFS_DEFAULT; })) {
                m = sub;
                continue;
            }
        }
        return byPosition ? static_cast<UINT>(it - m->items.begin()) : it->id;
    }
    return 0xFFFFFFFF;
}

BOOL HiliteMenuItem(HWND hwnd, HMENU menu, UINT item, UINT hilite) {
    {
        tarvex::user::detail::Lock lock;
        Located at = Locate(Get(menu), item, hilite & MF_BYPOSITION);
        if (!at.menu) return FALSE;
        MenuItemData& it = at.menu->items[at.index];
        it.state = (it.state & ~MF_HILITE) | (hilite & MF_HILITE);
        Changed(at.menu);
    }
    // Done after the lock is released, and only when `menu` is the window's own bar; pop-ups on
    // screen were already repainted by Changed.
    if (GetMenu(hwnd) == menu) DrawMenuBar(hwnd);
    return TRUE;
}
