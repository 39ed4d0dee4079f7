// CMenu: the framework's owner of a menu handle (platform/menu.h), and menus built from resource
// menu templates.
//
// An object owns the menu it created, loaded or attached and destroys it with itself (or with
// DestroyMenu); Detach hands the handle back without destroying it. The permanent map binds a
// handle to at most one object. FromHandle gives the bound object of a handle or, for a handle
// no object holds, a temporary object of the calling thread that never destroys the menu;
// temporary objects are deleted by DeleteTempMap (AfxDeleteTempMap, the thread's idle time).
#pragma once

#include <cstddef>

#include "platform/cstring.h"
#include "platform/menu.h"
#include "platform/object.h"
#include "platform/resources.h"

class CWnd;

// A menu built from the resource menu template `name` (a string or MAKEINTRESOURCE id) of
// `module` (null: the resource search order). The top level is a menu bar; pop-ups become
// sub-menus. Null when the resource is missing or malformed.
HMENU LoadMenu(HINSTANCE module, LPCSTR name);
// A menu built from a template in its stored form (`size` bytes), or from a decoded template.
// Null for malformed bytes.
HMENU LoadMenuIndirect(const void* data, std::size_t size);
HMENU LoadMenuIndirect(const tarvex::res::MenuTemplate& menuTemplate);

class CMenu : public CObject {
    DECLARE_DYNAMIC(CMenu)
public:
    HMENU m_hMenu = nullptr;

    CMenu() = default;
    ~CMenu() override;  // destroys the menu it holds
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    operator HMENU() const { return m_hMenu; }  // NOLINT: implicit as in the original
    HMENU GetSafeHmenu() const { return m_hMenu; }
    BOOL operator==(const CMenu& other) const { return m_hMenu == other.m_hMenu; }
    BOOL operator!=(const CMenu& other) const { return m_hMenu != other.m_hMenu; }

    // ---- Binding ----------------------------------------------------------------------------
    static CMenu* FromHandle(HMENU menu);           // null for a null or dead handle
    static CMenu* FromHandlePermanent(HMENU menu);  // the bound object, or null
    // Deletes the calling thread's temporary objects.
    static void DeleteTempMap();
    // FALSE when the object already holds a menu, or the handle is dead or bound elsewhere.
    BOOL Attach(HMENU menu);
    HMENU Detach();

    // ---- Creation (FALSE when the object already holds a menu) -------------------------------
    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL LoadMenu(LPCSTR name);  // from AfxFindResourceHandle(name, RT_MENU)
    BOOL LoadMenu(UINT id) { return LoadMenu(MAKEINTRESOURCE(id)); }
    BOOL LoadMenuIndirect(const void* data, std::size_t size);
    BOOL DestroyMenu();

    // ---- Items ------------------------------------------------------------------------------
    BOOL AppendMenu(UINT flags, UINT_PTR idNewItem = 0, LPCSTR newItem = nullptr);
    BOOL InsertMenu(UINT position, UINT flags, UINT_PTR idNewItem = 0, LPCSTR newItem = nullptr);
    BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR idNewItem = 0, LPCSTR newItem = nullptr);
    BOOL RemoveMenu(UINT position, UINT flags);
    BOOL DeleteMenu(UINT position, UINT flags);
    BOOL InsertMenuItem(UINT item, LPMENUITEMINFO info, BOOL byPosition = FALSE);
    BOOL GetMenuItemInfo(UINT item, LPMENUITEMINFO info, BOOL byPosition = FALSE);
    BOOL SetMenuItemInfo(UINT item, LPMENUITEMINFO info, BOOL byPosition = FALSE);
    UINT GetMenuItemCount() const;  // 0xFFFFFFFF without a menu
    UINT GetMenuItemID(int position) const;
    UINT GetMenuState(UINT id, UINT flags) const;
    int GetMenuString(UINT item, LPSTR out, int maxCount, UINT flags) const;
    int GetMenuString(UINT item, CString& out, UINT flags) const;
    // The sub-menu at `position` (FromHandle: temporary unless an object holds it), or null.
    CMenu* GetSubMenu(int position) const;
    UINT CheckMenuItem(UINT id, UINT check);
    UINT EnableMenuItem(UINT id, UINT enable);
    BOOL CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags);
    BOOL SetDefaultItem(UINT item, BOOL byPosition = FALSE);
    UINT GetDefaultItem(UINT gmdiFlags, BOOL byPosition = FALSE);

    // ---- Tracking ---------------------------------------------------------------------------
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* wnd, const RECT* rect = nullptr);
    BOOL TrackPopupMenuEx(UINT flags, int x, int y, CWnd* wnd, LPTPMPARAMS params);

    // ---- Owner-drawn items ------------------------------------------------------------------
    // Called for this menu's MFT_OWNERDRAW items (see AfxDispatchMenuDrawItem). The defaults
    // draw nothing and leave the size as the system measured it.
    virtual void DrawItem(LPDRAWITEMSTRUCT drawItem);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT measureItem);
};

// WM_DRAWITEM / WM_MEASUREITEM of ODT_MENU items, for a window's OnDrawItem/OnMeasureItem: hands
// the record to the CMenu object bound to the item's menu. TRUE when an object took it.
// MEASUREITEMSTRUCT names no menu: the bound menus are searched for an owner-drawn item with the
// record's id and data.
BOOL AfxDispatchMenuDrawItem(LPDRAWITEMSTRUCT drawItem);
BOOL AfxDispatchMenuMeasureItem(LPMEASUREITEMSTRUCT measureItem);
