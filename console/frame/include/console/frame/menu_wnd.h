// CMenuWnd: the window inside a skinned pop-up menu's pop-up (control id 900, "CMenuWnd"). It
// draws the rows of its root item through a back buffer, follows the mouse and the arrow keys,
// opens the sub-menu of a pop-up row beside it and posts the chosen command to the target.
//
// Ownership: the CCustomMenu that made it holds the object while that menu lives; a top-level
// menu that lets it go while it shows leaves the object to its window, which deletes it when it
// goes. The sub-menu a window opened (a CCustomMenu) belongs to that window: it goes when another
// pop-up row opens, when the mouse moves onto a row that opens none, and when the window goes.
// Items the window owns (OwnsItems, a top-level window only) are freed when the menu closes.
//
// Closing: a choice, Escape, a click outside or the loss of the focus closes the menu; the target
// hears kMenuClosed (2074) for it. A sub-menu that closes has its opening menu's window close by
// the same message, once its own handler is done.
//
// User-interface thread only.
#pragma once

#include <memory>

#include "platform/wnd.h"
#include "skin/render/ds_back_buffer.h"

class CCustomMenu;
class CDSBufferDC;
struct DSMenuItem;

class CMenuWnd : public CWnd {
public:
    static constexpr UINT kControlId = 900;
    static constexpr UINT kMenuClosed = 0x81A;

    explicit CMenuWnd(CCustomMenu* owner);
    ~CMenuWnd() override;

    DSMenuItem* GetRoot() const { return m_pRoot; }
    DSMenuItem* GetHotItem() const { return m_pHotItem; }
    DSMenuItem* GetOpenItem() const { return m_pOpenItem; }
    // The sub-menu open beside this window, or null.
    CCustomMenu* GetSubMenu() const;
    bool GetOwnsItems() const { return m_bOwnsItems; }
    // The rectangle of a visible row in client coordinates; empty for none.
    CRect GetItemRect(const DSMenuItem* item) const;

    // Repaints at once through the window's own context.
    void Redraw();
    // Closes the menu this window belongs to; `newFocus` is the window the focus goes to.
    void CloseMenu(HWND newFocus);
    // Takes down the open sub-menu and this window (no closed notice, nothing freed).
    void CloseSubMenu();
    // See CCustomMenu::KeyLeavesMenu.
    bool KeyLeavesMenu(bool forward) const;

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnNcPaint();
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnKillFocus(CWnd* newWnd);
    LRESULT OnMenuClosedNotice(WPARAM, LPARAM);
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    friend class CCustomMenu;

    void DrawMenu(CDSBufferDC& buffer, int width, int height);
    void DrawItem(CDSBufferDC& buffer, const DSMenuItem* item, const CRect& rect);
    int ClientWidth() const;
    bool SubMenuShows() const;
    void OpenSubMenu(DSMenuItem* item, const CRect& rowRect);
    void DropSubMenu();
    void RaisePopup();
    void HandOverCapture(CPoint point);
    void PassClickOn(UINT message, UINT flags, CPoint point);
    void Choose(DSMenuItem* item);
    void FreeOwnedItems();
    bool IsOwnSubMenuPopup(HWND window) const;
    HWND Popup() const;

    HWND m_hParentPopup = nullptr;
    HWND m_hParentMenuWnd = nullptr;
    HWND m_hTarget = nullptr;
    DSMenuItem* m_pRoot = nullptr;
    DSMenuItem* m_pHotItem = nullptr;
    DSMenuItem* m_pOpenItem = nullptr;
    CDSBackBuffer m_buffer;
    bool m_bSubMenuWnd = false;
    bool m_bOwnsItems = false;
    bool m_bShowIcons = true;
    bool m_bNoCapture = false;
    std::unique_ptr<CCustomMenu> m_pSubMenu;
    CCustomMenu* m_pOwner;  // the menu holding this object; null once it let go
    bool m_bDeleting = false;
};
