// CDSMenu: a menu whose items are owner-drawn from the skin ("MENU_ITEM_NOR_BACK",
// "LISTBOX_SELECTED_BACK", "MENU_ITEM_SEP", "COLOR_MENU_TEXT", "FONT_MENU"). Each item carries a
// DSMenuItemData record that the menu owns. A menu is built from a tree of DSMenuItem entries,
// converted from a menu resource or from any menu, and may also be shown in the toolkit's own
// animated pop-up window (TrackPopup, ds_menu_popup_wnd.h) instead of a "#32768" window.
//
// Items: 20 pixels high (separators 10), as wide as their text plus 56. A caption with a closing
// parenthesis after its first character is drawn in two parts: up to and including the last ')'
// at the left, the rest (a shortcut) right-aligned. Only the grey and selected states show.
//
// Ownership: the records, the item pixel buffer and the sub-menus built by BuildFromItem belong
// to the menu and go with it (DeleteSubMenus frees those sub-menus earlier). The image list's
// handle is given up, never destroyed, when the menu goes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/cstring.h"
#include "platform/image_list_object.h"
#include "platform/menu_object.h"
#include "skin/render/ds_back_buffer.h"

struct DSMenuItem;

// The item data of a CDSMenu item.
struct DSMenuItemData {
    CString strText;
    int nIndex = -1;
    int nCommandId = 0;  // 0 separator, -1 opens a sub-menu, -2 a top-level item
    int nReserved1 = 0;
    CMenu* pSubMenu = nullptr;  // the object of the item's sub-menu, or null
    int nReserved2 = 0;
    CString strNormalKey;  // image keys of the pop-up window; empty: none
    CString strHoverKey;
    int nReserved3 = 0;
    int nReserved4 = 0;
};

class CDSMenu : public CMenu {
    DECLARE_DYNAMIC(CDSMenu)
public:
    CDSMenu();
    ~CDSMenu() override;

    // A pop-up menu of `item`'s sub-entries in order: 256 separators, 16 command items (state
    // flags, id, caption), anything else a sub-menu built the same way. 1; 0 when the menu
    // exists already or `item` is null.
    int BuildFromItem(const DSMenuItem* item);
    // Frees the sub-menus built for `item`'s entries of kind 1 (depth first).
    void DeleteSubMenus(const DSMenuItem* item);
    // A menu bar holding the top-level items of resource menu `id`: commands as plain text items,
    // pop-ups converted to owner-drawn ones (ConvertSubMenu). 1; 0 when the resource is missing.
    int LoadMenuBar(UINT id);
    // Fills the empty pop-up `target` with `source`'s items, owner-drawn, each with a new record
    // owned by this menu; sub-menus are converted into new pop-ups that the records name.
    void ConvertSubMenu(HMENU source, HMENU target);
    // Makes every item of `menu` (and, recursively, of its sub-menus) owner-drawn with a new
    // record: its text and id (-1 for a sub-menu item, -2 for any item when `topLevel`). Items
    // with an id above 0 take the running index. 1.
    int ConvertItems(HMENU menu, BOOL topLevel);
    int AttachMenu(HMENU menu);
    // Adds a 16 x 16 bitmap strip to the image list, black as the mask colour. 0.
    int AddImage(CBitmap* bitmap);

    // The record of an item, by position (byPosition) or by command id; null when none.
    DSMenuItemData* GetItemRecord(UINT item, BOOL byPosition);
    // The record's text into `out`; its length (0 without a record). MF_BYPOSITION in `flags`
    // picks by position.
    int GetMenuString(UINT item, CString& out, UINT flags);
    // The sub-menu object at `position`: the record's, else a temporary one (null when none).
    CMenu* GetSubMenuAt(int position);
    // Frees the item's record, then deletes the item.
    BOOL DeleteMenu(UINT item, UINT flags);
    // Frees every record, then destroys the menu.
    BOOL DestroyMenu();

    // Shows the menu in the toolkit's animated pop-up window at (x, y) (screen) for `owner`, and
    // returns when the window hides (an item chosen, a click elsewhere, the application left).
    // 1; 0 when the window cannot be made.
    int TrackPopup(int x, int y, CWnd* owner);

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override;

    // `menu`'s items that carry a record of this menu's tree (the menu or one of its
    // sub-menus), in item order, each with the sub-menu it opens (null for none).
    struct Entry {
        DSMenuItemData* data;
        HMENU subMenu;
    };
    std::vector<Entry> EntriesOf(HMENU menu) const;
    int RecordCount() const { return static_cast<int>(m_records.size()); }

    HWND m_hMenuWnd = nullptr;  // the "#32768" window showing the menu, when the hook names it
    CWnd* m_pOwner = nullptr;   // set by TrackPopup
    int m_nItemIndex = 0;
    int m_nReserved = 0;
    CImageList m_imageList;

private:
    DSMenuItemData* AddRecord(std::unique_ptr<DSMenuItemData> record);
    // A new owner-drawn pop-up converted from `source`, owned by this menu.
    CDSMenu* NewSubMenu(HMENU source);
    bool OwnsRecord(const DSMenuItemData* data) const;
    void FreeRecord(DSMenuItemData* record);
    void FreeRecords();

    std::vector<std::unique_ptr<DSMenuItemData>> m_records;
    std::vector<std::unique_ptr<CDSMenu>> m_subMenus;  // built or converted here
    CDSBackBuffer m_itemBuffer;                        // one item at a time, at that item's size
};

namespace skin::extended {
// Draws one menu item the way CDSMenu::DrawItem does, into a w x h pixel block: for tests and
// for the pop-up menus that draw items themselves. `state` takes ODS_GRAYED and ODS_SELECTED.
void DrawMenuItemPixels(std::uint32_t* pixels, int w, int h, const DSMenuItemData* record,
                        int commandId, UINT state);
// The same into a renderer attached to a w x h block (CDSMenu::DrawItem's back buffer).
void DrawMenuItem(CDSBufferDC& dc, int w, int h, const DSMenuItemData* record, int commandId,
                  UINT state);
// The caption split of the items: the left part (up to and including the last ')' when that
// lies past the first character) and the right-aligned rest, blanks before it dropped.
void SplitMenuCaption(const char* text, CString& left, CString& right);
}  // namespace skin::extended
