/*
 * Builds menus from DSMenuItem trees, menu resources or existing handles, and gives converted
 * items a DSMenuItemData record whose address is stored as the item's data. MeasureItem and
 * DrawItem get that address back from the system and work from it; EntriesOf and GetItemRecord
 * first check that it belongs to this menu or a sub-menu it owns. A record must therefore live as
 * long as its item is in use. TrackPopup converts a menu that has no records yet and runs its own
 * message loop around a CDSMenuPopupWnd.
 */
#include "skin/extended/ds_menu.h"

#include <algorithm>
#include <cstring>

#include "platform/dc.h"
#include "platform/win_app.h"
#include "skin/controls/ds_menu_item.h"
#include "skin/extended/ds_menu_popup_wnd.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"
#include "skin/resources/skin_colour.h"
#include "skin/resources/skin_store.h"

IMPLEMENT_DYNAMIC(CDSMenu, CMenu)

namespace {

using skin::SkinColour;

constexpr int kItemHeight = 20;
constexpr int kSeparatorHeight = 10;
// DrawMenuItem's two insets of 16 use 32 of these 56 pixels; the other 24 leave a gap between the
// caption's left and right parts.
constexpr int kWidthBeyondText = 56;
constexpr int kTextInset = 16;
constexpr std::uint32_t kGreyText = 0xFF323232;
constexpr int kKindSeparator = 256;
constexpr int kKindCommand = 16;
constexpr int kKindSubMenu = 1;

void DrawImage(CDSBufferDC& dc, const char* key, int left, int top, int right, int bottom) {
    std::uint32_t* pixels = nullptr;
    skin::DSSkinImage* info = nullptr;
    skin::GetSkinImage(key, &pixels, &info);
    if (pixels && info) skin::DrawSkinImage(&dc, pixels, info, left, top, right, bottom);
}

// Reads by position because an item that opens a sub-menu need not have a command id. The buffer
// holds 255 characters and the terminator; a longer caption is cut.
CString MenuText(HMENU menu, UINT position) {
    char text[256] = {};
    ::GetMenuString(menu, position, text, sizeof text, MF_BYPOSITION);
    return CString(text);
}

}  // namespace

namespace skin::extended {

// `text` must not point into `left` or `right`, since both are emptied before it is read. "Open
// (O)  Ctrl+O" gives "Open (O)" and "Ctrl+O"; "Open" and ")x" go whole into `left`.
void SplitMenuCaption(const char* text, CString& left, CString& right) {
    left.Empty();
    right.Empty();
    if (!text) return;
    const char* close = std::strrchr(text, ')');
    if (!close || close == text) {
        left = text;
        return;
    }
    left = CString(text, static_cast<int>(close - text + 1));
    const char* rest = close + 1;
    while (*rest == ' ' || *rest == '\t') ++rest;
    right = rest;
}

void DrawMenuItemPixels(std::uint32_t* pixels, int w, int h, const DSMenuItemData* record,
                        int commandId, UINT state) {
    if (!pixels || w <= 0 || h <= 0) return;
    CDSBufferDC dc;
    dc.AttachBuffer(h, w, pixels);
    DrawMenuItem(dc, w, h, record, commandId, state);
    dc.Release();
}

// An id of 0 means a separator; any other value, -1 included, is drawn as a caption, and a null
// record gives the background alone. Grey wins over selected, for the text colour as for the
// background.
void DrawMenuItem(CDSBufferDC& dc, int w, int h, const DSMenuItemData* record, int commandId,
                  UINT state) {
    const std::uint32_t back = SkinColour("COLOR_DIALOG_BACK_A");
    dc.FillRectDevice(0, 0, w, h, back);
    dc.m_clrBk = back;
    HFONT old = dc.SelectFont(skin::GetSkinFontHandle("FONT_MENU"));
    const bool grey = state & ODS_GRAYED;
    dc.m_clrText = grey ? kGreyText : SkinColour("COLOR_MENU_TEXT");
    if (commandId != 0) {
        const char* backKey = grey                     ? "MENU_ITEM_NOR_BACK"
                              : (state & ODS_SELECTED) ? "LISTBOX_SELECTED_BACK"
                                                       : "MENU_ITEM_NOR_BACK";
        DrawImage(dc, backKey, 0, 0, w, h);
        const char* text = record ? static_cast<const char*>(record->strText) : "";
        if (*text) {
            dc.m_nBkMode = 1;
            RECT r{kTextInset, 0, w - kTextInset, h};
            CString left, right;
            SplitMenuCaption(text, left, right);
            const UINT line = DT_SINGLELINE | DT_VCENTER;
            dc.DrawText(left, left.GetLength(), &r, line | DT_LEFT, FALSE);
            if (!right.IsEmpty()) dc.DrawText(right, right.GetLength(), &r, line | DT_RIGHT, FALSE);
        }
    } else {
        DrawImage(dc, "MENU_ITEM_NOR_BACK", 0, 0, w, h);
        // A two-pixel line centred in the height: for h = 10 it covers rows 4 and 5.
        DrawImage(dc, "MENU_ITEM_SEP", 0, (h - 2) / 2, w, (h - 2) / 2 + 2);
    }
    dc.SelectFont(old);
}

}  // namespace skin::extended

CDSMenu::CDSMenu() = default;

CDSMenu::~CDSMenu() {
    FreeRecords();
    m_imageList.Detach();
    // The children go before this menu's own handle: destroying a menu also destroys the pop-ups
    // attached to it, and each child's destructor would then act on a dead handle.
    m_subMenus.clear();
    CMenu::DestroyMenu();
}

// The returned address stays good while the vector grows, because the vector moves the unique_ptrs
// and not the records. That is what allows it to be stored as item data.
DSMenuItemData* CDSMenu::AddRecord(std::unique_ptr<DSMenuItemData> record) {
    m_records.push_back(std::move(record));
    return m_records.back().get();
}

void CDSMenu::FreeRecord(DSMenuItemData* record) {
    auto it = std::find_if(m_records.begin(), m_records.end(),
                           [record](const auto& r) { return r.get() == record; });
    if (it != m_records.end()) m_records.erase(it);
}

void CDSMenu::FreeRecords() { m_records.clear(); }

// Appends plain items without records, so TrackPopup finds m_records empty and converts the menu
// on its first showing. A null entry in the array adds no item.
int CDSMenu::BuildFromItem(const DSMenuItem* item) {
    if (!item || m_hMenu) return 0;
    if (!CreatePopupMenu()) return 0;
    const int count = vorn::PtrArrayGetCount(item->pSubItems);
    for (int i = 0; i < count; ++i) {
        const auto* sub = static_cast<const DSMenuItem*>(vorn::PtrArrayGet(item->pSubItems, i));
        if (!sub) continue;
        if (sub->nKind == kKindSeparator) {
            AppendMenu(MF_SEPARATOR);
        } else if (sub->nKind == kKindCommand) {
            AppendMenu(static_cast<UINT>(sub->nState) | MF_STRING,
                       static_cast<UINT_PTR>(static_cast<UINT>(sub->nCommandId)), sub->szCaption);
        } else {
            auto child = std::make_unique<CDSMenu>();
            // The child is filled before the append because its handle must exist by then, and it
            // is kept in m_subMenus because the item holds only the handle.
            child->BuildFromItem(sub);
            AppendMenu(static_cast<UINT>(sub->nState) | MF_POPUP,
                       reinterpret_cast<UINT_PTR>(child->m_hMenu), sub->szCaption);
            m_subMenus.push_back(std::move(child));
        }
    }
    return 1;
}

// The entry index also serves as the menu position, so the menu must still have one item per entry
// in the same order. Putting a grey text item where each sub-menu stood keeps the later positions
// valid.
void CDSMenu::DeleteSubMenus(const DSMenuItem* item) {
    if (!item || !item->pSubItems) return;
    const int count = vorn::PtrArrayGetCount(item->pSubItems);
    for (int i = 0; i < count; ++i) {
        const auto* sub = static_cast<const DSMenuItem*>(vorn::PtrArrayGet(item->pSubItems, i));
        if (!sub || sub->nKind != kKindSubMenu) continue;
        auto* object = dynamic_cast<CDSMenu*>(CMenu::FromHandlePermanent(::GetSubMenu(m_hMenu, i)));
        auto it = std::find_if(m_subMenus.begin(), m_subMenus.end(),
                               [object](const auto& m) { return m.get() == object; });
        if (!object || it == m_subMenus.end()) continue;
        object->DeleteSubMenus(sub);
        // The item keeps no dead handle: it is taken out with the menu it opened.
        ::RemoveMenu(m_hMenu, static_cast<UINT>(i), MF_BYPOSITION);
        ::InsertMenu(m_hMenu, static_cast<UINT>(i), MF_BYPOSITION | MF_STRING | MF_GRAYED, 0,
                     sub->szCaption);
        // RemoveMenu detached the pop-up without destroying it, so its handle is still alive for
        // the child's destructor to destroy.
        m_subMenus.erase(it);
    }
}

// The resource menu serves as a template: its items are copied into new menus, so `source` can be
// destroyed at the end. Command items on the bar get no record, and GetItemRecord returns null for
// them.
int CDSMenu::LoadMenuBar(UINT id) {
    if (m_hMenu) return 0;
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(id), RT_MENU);
    HMENU source = ::LoadMenu(module, MAKEINTRESOURCE(id));
    if (!source) return 0;
    if (!CreateMenu()) {
        ::DestroyMenu(source);
        return 0;
    }
    const int count = ::GetMenuItemCount(source);
    for (int i = 0; i < count; ++i) {
        const UINT state = ::GetMenuState(source, static_cast<UINT>(i), MF_BYPOSITION);
        if (state & MF_SEPARATOR) {
            AppendMenu(MF_SEPARATOR);
            continue;
        }
        CString text = MenuText(source, static_cast<UINT>(i));
        HMENU sub = ::GetSubMenu(source, i);
        if (!sub) {
            AppendMenu(MF_STRING, ::GetMenuItemID(source, i), text);
            continue;
        }
        CDSMenu* child = NewSubMenu(sub);
        if (!child) continue;
        HMENU popup = child->m_hMenu;
        auto record = std::make_unique<DSMenuItemData>();
        record->strText = text;
        record->nIndex = -1;
        record->nCommandId = static_cast<int>(::GetMenuItemID(source, i));
        record->pSubMenu = child;
        DSMenuItemData* data = AddRecord(std::move(record));
        ::InsertMenu(m_hMenu, static_cast<UINT>(i), MF_BYPOSITION | MF_POPUP | MF_STRING,
                     reinterpret_cast<UINT_PTR>(popup), text);
        MENUITEMINFO info{};
        info.cbSize = sizeof info;
        // Only the data field is set. The bar item keeps its text and is not owner-drawn; the
        // record is there for GetItemRecord and GetSubMenuAt.
        info.fMask = MIIM_DATA;
        info.dwItemData = reinterpret_cast<ULONG_PTR>(data);
        ::SetMenuItemInfo(m_hMenu, static_cast<UINT>(i), TRUE, &info);
    }
    ::DestroyMenu(source);
    return 1;
}

// Since ConvertSubMenu runs on the child, deeper pop-ups are added to the child's own m_subMenus,
// and ownership follows the shape of the menu. Null when no pop-up could be created.
CDSMenu* CDSMenu::NewSubMenu(HMENU source) {
    auto child = std::make_unique<CDSMenu>();
    if (!child->CreatePopupMenu()) return nullptr;
    // The child owns the records of its items: its own DrawItem and the pop-up window read them.
    child->ConvertSubMenu(source, child->m_hMenu);
    m_subMenus.push_back(std::move(child));
    return m_subMenus.back().get();
}

void CDSMenu::ConvertSubMenu(HMENU source, HMENU target) {
    const int count = ::GetMenuItemCount(source);
    for (int i = 0; i < count; ++i) {
        const UINT state = ::GetMenuState(source, static_cast<UINT>(i), MF_BYPOSITION);
        auto record = std::make_unique<DSMenuItemData>();
        HMENU sub = ::GetSubMenu(source, i);
        UINT flags = MF_OWNERDRAW;
        // Stays 0 for a separator; MeasureItem and DrawMenuItem recognise separators by that id.
        UINT_PTR idOrMenu = 0;
        if (state & MF_SEPARATOR) {
            record->nCommandId = 0;
            flags |= MF_SEPARATOR;
        } else if (sub) {
            record->strText = MenuText(source, static_cast<UINT>(i));
            record->nCommandId = -1;
            CDSMenu* child = NewSubMenu(sub);
            if (!child) continue;
            record->pSubMenu = child;
            flags |= MF_POPUP | (state & (MF_GRAYED | MF_DISABLED));
            idOrMenu = reinterpret_cast<UINT_PTR>(child->m_hMenu);
        } else {
            const UINT id = ::GetMenuItemID(source, i);
            char text[256] = {};
            ::GetMenuString(source, id, text, sizeof text, MF_BYCOMMAND);
            record->strText = text;
            record->nCommandId = static_cast<int>(id);
            flags |= state & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
            idOrMenu = id;
        }
        // With MF_OWNERDRAW the last argument of AppendMenu is not text but a value the system
        // hands back as itemData, here the record's address.
        DSMenuItemData* data = AddRecord(std::move(record));
        ::AppendMenu(target, flags, idOrMenu, reinterpret_cast<LPCSTR>(data));
    }
}

// Changes the menu in place, unlike ConvertSubMenu, which fills a new one. The recursion runs on
// this same object, so the records of all levels end up in this menu's m_records. A second
// conversion adds new records while the old ones stay in the list until FreeRecords.
int CDSMenu::ConvertItems(HMENU menu, BOOL topLevel) {
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFO info{};
        char text[256] = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = sizeof text;
        if (!::GetMenuItemInfo(menu, static_cast<UINT>(i), TRUE, &info)) continue;
        auto record = std::make_unique<DSMenuItemData>();
        record->strText = text;
        record->nCommandId = topLevel ? -2 : info.hSubMenu ? -1 : static_cast<int>(info.wID);
        if (info.fType & MFT_SEPARATOR) record->nCommandId = topLevel ? -2 : 0;
        // Command items are numbered across levels and calls in the order visited: id 101, a
        // separator and id 102 take 0, none and 1. The others keep -1.
        if (static_cast<int>(info.wID) > 0 && !info.hSubMenu && !(info.fType & MFT_SEPARATOR))
            record->nIndex = m_nItemIndex++;
        if (info.hSubMenu) {
            // Null for a pop-up without a lasting object; a temporary CMenu must not be stored, as
            // the framework deletes it later.
            record->pSubMenu = CMenu::FromHandlePermanent(info.hSubMenu);
            ConvertItems(info.hSubMenu, FALSE);
        }
        DSMenuItemData* data = AddRecord(std::move(record));
        MENUITEMINFO set{};
        set.cbSize = sizeof set;
        set.fMask = MIIM_FTYPE | MIIM_DATA;
        set.fType = (info.fType & ~MFT_STRING) | MFT_OWNERDRAW;
        set.dwItemData = reinterpret_cast<ULONG_PTR>(data);
        ::SetMenuItemInfo(menu, static_cast<UINT>(i), TRUE, &set);
    }
    return 1;
}

int CDSMenu::AttachMenu(HMENU menu) {
    Attach(menu);
    return 1;
}

int CDSMenu::AddImage(CBitmap* bitmap) {
    if (!m_imageList.m_hImageList) m_imageList.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 0);
    if (bitmap) m_imageList.Add(bitmap, RGB(0, 0, 0));
    return 0;
}

// Compares addresses and never reads through `data`, so item data of any origin, null included,
// can be passed.
bool CDSMenu::OwnsRecord(const DSMenuItemData* data) const {
    for (const auto& r : m_records)
        if (r.get() == data) return true;
    for (const auto& m : m_subMenus)
        if (m->OwnsRecord(data)) return true;
    return false;
}

// Items without a record are left out, so an index into the result is not a menu position: if the
// second of three items has none, the third has index 1. `menu` may be a sub-menu, since
// OwnsRecord searches the whole tree.
std::vector<CDSMenu::Entry> CDSMenu::EntriesOf(HMENU menu) const {
    std::vector<Entry> out;
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFO info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_DATA | MIIM_SUBMENU;
        if (!::GetMenuItemInfo(menu, static_cast<UINT>(i), TRUE, &info)) continue;
        auto* data = reinterpret_cast<DSMenuItemData*>(info.dwItemData);
        if (data && OwnsRecord(data)) out.push_back({data, info.hSubMenu});
    }
    return out;
}

DSMenuItemData* CDSMenu::GetItemRecord(UINT item, BOOL byPosition) {
    MENUITEMINFO info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_DATA | MIIM_FTYPE;
    // By command id the system also searches sub-menus, so the record may belong to a child.
    if (!m_hMenu || !::GetMenuItemInfo(m_hMenu, item, byPosition, &info)) return nullptr;
    auto* data = reinterpret_cast<DSMenuItemData*>(info.dwItemData);
    // Only records of this menu count: other item data is the caller's own.
    return OwnsRecord(data) ? data : nullptr;
}

int CDSMenu::GetMenuString(UINT item, CString& out, UINT flags) {
    DSMenuItemData* record = GetItemRecord(item, (flags & MF_BYPOSITION) ? TRUE : FALSE);
    if (!record) return 0;
    out = record->strText;
    return record->strText.GetLength();
}

CMenu* CDSMenu::GetSubMenuAt(int position) {
    HMENU sub = ::GetSubMenu(m_hMenu, position);
    if (!sub) return nullptr;
    DSMenuItemData* record = GetItemRecord(static_cast<UINT>(position), TRUE);
    if (record && record->pSubMenu) return record->pSubMenu;
    return CMenu::FromHandle(sub);
}

BOOL CDSMenu::DeleteMenu(UINT item, UINT flags) {
    if (DSMenuItemData* record = GetItemRecord(item, (flags & MF_BYPOSITION) ? TRUE : FALSE))
        FreeRecord(record);
    return CMenu::DeleteMenu(item, flags);
}

BOOL CDSMenu::DestroyMenu() {
    FreeRecords();
    return CMenu::DestroyMenu();
}

namespace {

// A button press on any window but the pop-up: the pop-up closes and the press is not passed
// on, as with the system's menus.
bool IsPressElsewhere(const MSG& msg, HWND popup) {
    switch (msg.message) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
        case WM_NCMBUTTONDOWN:
            return msg.hwnd != popup;
        default:
            return false;
    }
}

}  // namespace

int CDSMenu::TrackPopup(int x, int y, CWnd* owner) {
    if (!m_hMenu) return 0;
    // A menu never converted (built from items, or plain) gets its records now.
    if (m_records.empty()) ConvertItems(m_hMenu, FALSE);
    m_pOwner = owner;
    // One of 17, 33, 49, 65 and 81: a random 7 gives 7 % 5 = 2 and so 49.
    const int layout = static_cast<int>(skin::extended::NextMenuStyleRandom() % 5) * 16 + 17;
    CDSMenuPopupWnd wnd;
    const RECT rect{x, y, x + 400, y + 400};
    if (!wnd.Create(WS_POPUP | WS_CLIPSIBLINGS, rect, owner, 0, layout)) return 0;
    wnd.SetMenu(this);
    // Kept apart from `wnd`, as a dispatched message may destroy the window; IsWindow then still
    // has a handle to test.
    const HWND popup = wnd.m_hWnd;
    wnd.PopUp();
    MSG msg;
    while (wnd.IsPoppedUp() && ::IsWindow(popup)) {
        // On WM_QUIT the message is posted again, because this loop has taken it from the queue
        // and the application's own loop needs it to end.
        if (!::GetMessage(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (IsPressElsewhere(msg, popup)) {
            wnd.ClosePopUp(FALSE);
            break;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    if (::IsWindow(popup)) wnd.DestroyWindow();
    // 1 means the pop-up was shown, not that something was chosen; a choice reaches the owner as a
    // posted WM_COMMAND.
    return 1;
}

void CDSMenu::MeasureItem(LPMEASUREITEMSTRUCT measureItem) {
    if (!measureItem) return;
    const auto* record = reinterpret_cast<const DSMenuItemData*>(measureItem->itemData);
    CWnd* main = AfxGetMainWnd();
    HWND window = main ? main->m_hWnd : nullptr;
    HDC dc = ::GetDC(window);
    HGDIOBJ old = ::SelectObject(dc, skin::GetSkinFontHandle("FONT_MENU"));
    SIZE size{0, 0};
    if (record && !record->strText.IsEmpty())
        ::GetTextExtentPoint32(dc, record->strText, record->strText.GetLength(), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(window, dc);
    // A caption 90 pixels wide gives 146; an item without text gives 56.
    measureItem->itemWidth = static_cast<UINT>(size.cx + kWidthBeyondText);
    measureItem->itemHeight = measureItem->itemID == 0 ? kSeparatorHeight : kItemHeight;
}

void CDSMenu::DrawItem(LPDRAWITEMSTRUCT drawItem) {
    if (!drawItem) return;
    const RECT& rc = drawItem->rcItem;
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    const auto* record = reinterpret_cast<const DSMenuItemData*>(drawItem->itemData);
    const int id = static_cast<int>(drawItem->itemID);
    const UINT state = drawItem->itemState;
    // The item is drawn from (0, 0) at its own size; its place in the menu enters only through the
    // last two arguments.
    m_itemBuffer.Paint(
        drawItem->hDC, w, h,
        [&](CDSBufferDC& dc, int width, int height) {
            skin::extended::DrawMenuItem(dc, width, height, record, id, state);
        },
        rc.left, rc.top);
}
