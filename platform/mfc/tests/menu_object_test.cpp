// Menus built from resource scripts (LoadMenu, LoadMenuIndirect) and CMenu: ownership, the
// permanent and temporary handle maps, the message-map arguments of WM_INITMENUPOPUP, and
// tracking a CMenu for a CWnd.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_ids.h"
#include "platform/menu_object.h"
#include "platform/wnd.h"

namespace {

std::string Text(HMENU menu, UINT position) {
    char buf[64] = {};
    GetMenuString(menu, position, buf, sizeof buf, MF_BYPOSITION);
    return buf;
}

std::string_view StoredEditorMenu() {
    HRSRC res = FindResource(nullptr, MAKEINTRESOURCE(IDR_EDITOR), RT_MENU);
    if (!res) return {};
    HGLOBAL data = LoadResource(nullptr, res);
    return {static_cast<const char*>(LockResource(data)), SizeofResource(nullptr, res)};
}

TEST(LoadMenuTest, BuildsTheScriptsItemsFlagsAndSubMenus) {
    HMENU bar = LoadMenu(nullptr, MAKEINTRESOURCE(IDR_EDITOR));
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(GetMenuItemCount(bar), 3);
    struct Item {
        HMENU menu;
        UINT position;
        std::string text;
        UINT id;     // 0xFFFFFFFF for sub-menu items
        UINT state;  // GetMenuState without the sub-menu's item count
    };
    HMENU file = GetSubMenu(bar, 0);
    HMENU view = GetSubMenu(bar, 1);
    ASSERT_NE(file, nullptr);
    ASSERT_NE(view, nullptr);
    HMENU recent = GetSubMenu(file, 3);
    ASSERT_NE(recent, nullptr);
    const Item items[] = {
        {bar, 0, "&File", 0xFFFFFFFF, MF_POPUP},
        {bar, 1, "&View", 0xFFFFFFFF, MF_POPUP | MF_GRAYED},
        {bar, 2, "&Help", ID_MENU_HELP, MF_HELP},
        {file, 0, "&New\tCtrl+N", ID_MENU_NEW, 0},
        {file, 1, "&Open...", ID_MENU_OPEN, MF_CHECKED},
        {file, 2, "", 0, MF_SEPARATOR},
        {file, 3, "&Recent", 0xFFFFFFFF, MF_POPUP},
        {file, 4, "E&xit", ID_MENU_EXIT, MF_DISABLED},
        {recent, 0, "&1 alpha", ID_MENU_RECENT1, 0},
        {recent, 1, "&2 beta", ID_MENU_RECENT2, MF_GRAYED},
        {view, 0, "&Wide", ID_MENU_WIDE, MF_MENUBREAK},
    };
    for (const auto& it : items) {
        SCOPED_TRACE(it.text);
        EXPECT_EQ(Text(it.menu, it.position), it.text);
        EXPECT_EQ(GetMenuItemID(it.menu, static_cast<int>(it.position)), it.id);
        UINT state = GetMenuState(it.menu, it.position, MF_BYPOSITION);
        if (state & MF_POPUP) state &= ~0xFF00u;  // the sub-menu's item count
        EXPECT_EQ(state, it.state);
    }
    // A search by command goes through the sub-menus of the loaded bar.
    EXPECT_EQ(GetMenuState(bar, ID_MENU_RECENT2, MF_BYCOMMAND), MF_GRAYED);
    DestroyMenu(bar);
    EXPECT_FALSE(IsMenu(recent));
}

TEST(LoadMenuTest, MissingOrDamagedTemplatesGiveNoMenu) {
    EXPECT_EQ(LoadMenu(nullptr, MAKEINTRESOURCE(999)), nullptr);
    EXPECT_EQ(LoadMenu(nullptr, "NO_SUCH_MENU"), nullptr);
    EXPECT_EQ(LoadMenu(nullptr, nullptr), nullptr);
    std::string_view stored = StoredEditorMenu();
    ASSERT_FALSE(stored.empty());
    HMENU whole = LoadMenuIndirect(stored.data(), stored.size());
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(GetMenuItemCount(whole), 3);
    DestroyMenu(whole);
    // Every cut of the stored bytes, and a byte too many, is refused.
    for (size_t n = 0; n < stored.size(); ++n)
        EXPECT_EQ(LoadMenuIndirect(stored.data(), n), nullptr) << n;
    std::string longer(stored);
    longer.push_back('\0');
    EXPECT_EQ(LoadMenuIndirect(longer.data(), longer.size()), nullptr);
    EXPECT_EQ(LoadMenuIndirect(nullptr, 10), nullptr);
}

TEST(LoadMenuTest, DecodedTemplatesBuildToo) {
    tarvex::res::MenuTemplate t;
    tarvex::res::MenuItem popup;
    popup.flags = tarvex::res::kMenuPopup;
    popup.text = "&Tools";
    popup.children.push_back({0, 7, "&Options", {}});
    popup.children.push_back({tarvex::res::kMenuSeparator, 0, "", {}});
    t.items.push_back(popup);
    HMENU bar = LoadMenuIndirect(t);
    ASSERT_NE(bar, nullptr);
    HMENU tools = GetSubMenu(bar, 0);
    EXPECT_EQ(GetMenuItemCount(tools), 2);
    EXPECT_EQ(GetMenuItemID(tools, 0), 7u);
    EXPECT_EQ(GetMenuState(tools, 1, MF_BYPOSITION), MF_SEPARATOR);
    DestroyMenu(bar);
}

TEST(CMenuTest, OwnsWhatItCreatesOrLoadsAndNotWhatItOnlyWraps) {
    HMENU loaded;
    {
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(IDR_EDITOR));
        loaded = menu;
        EXPECT_FALSE(menu.LoadMenu(IDR_CONTEXT));  // already holds one
        EXPECT_FALSE(menu.CreatePopupMenu());
        EXPECT_EQ(CMenu::FromHandlePermanent(loaded), &menu);
        EXPECT_EQ(CMenu::FromHandle(loaded), &menu);
        EXPECT_EQ(menu.GetMenuItemCount(), 3u);
        CString text;
        EXPECT_EQ(menu.GetSubMenu(0)->GetMenuString(ID_MENU_NEW, text, MF_BYCOMMAND), 11);
        EXPECT_STREQ(text, "&New\tCtrl+N");
    }
    EXPECT_FALSE(IsMenu(loaded));  // destroyed with its object
    EXPECT_EQ(CMenu::FromHandlePermanent(loaded), nullptr);

    HMENU raw = CreatePopupMenu();
    {
        CMenu menu;
        ASSERT_TRUE(menu.Attach(raw));
        CMenu other;
        EXPECT_FALSE(other.Attach(raw));  // one object per handle
        EXPECT_EQ(menu.Detach(), raw);
        EXPECT_EQ(CMenu::FromHandlePermanent(raw), nullptr);
    }
    EXPECT_TRUE(IsMenu(raw));  // detached: not destroyed

    CMenu stale;
    DestroyMenu(raw);
    EXPECT_FALSE(stale.Attach(raw));
    EXPECT_FALSE(stale.Attach(nullptr));
    EXPECT_EQ(CMenu::FromHandle(raw), nullptr);
    EXPECT_EQ(stale.GetMenuItemCount(), 0xFFFFFFFFu);
    EXPECT_FALSE(stale.AppendMenu(MF_STRING, 1, "x"));
    EXPECT_FALSE(stale.DestroyMenu());
}

TEST(CMenuTest, TemporaryObjectsLiveUntilTheTempMapIsCleared) {
    CMenu bar;
    ASSERT_TRUE(bar.LoadMenu(MAKEINTRESOURCE(IDR_EDITOR)));
    CMenu* file = bar.GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetSafeHmenu(), GetSubMenu(bar, 0));
    EXPECT_EQ(CMenu::FromHandlePermanent(*file), nullptr);  // not bound
    EXPECT_EQ(bar.GetSubMenu(0), file);                     // the same temporary object
    EXPECT_EQ(bar.GetSubMenu(2), nullptr);                  // Help has no sub-menu
    EXPECT_TRUE(file->EnableMenuItem(ID_MENU_EXIT, MF_BYCOMMAND | MF_ENABLED) == MF_DISABLED);
    HMENU handle = *file;
    AfxDeleteTempMap();           // the idle clean-up of the thread
    EXPECT_TRUE(IsMenu(handle));  // a temporary object never destroys its menu
    EXPECT_EQ(GetMenuState(handle, ID_MENU_EXIT, MF_BYCOMMAND), 0u);
}

// Hears WM_INITMENUPOPUP as a message-map handler would: with the pop-up as a CMenu object.
class MenuHost : public CWnd {
public:
    std::vector<std::pair<HMENU, UINT>> popups;
    bool wasTemporary = false;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_INITMENUPOPUP) {
            CMenu* popup = CMenu::FromHandle(reinterpret_cast<HMENU>(wParam));
            popups.emplace_back(popup->GetSafeHmenu(), LOWORD(lParam));
            wasTemporary = CMenu::FromHandlePermanent(*popup) == nullptr;
            popup->EnableMenuItem(ID_MENU_CUT, MF_BYCOMMAND | MF_GRAYED);  // the handler decides
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(CMenuTest, TrackedForAWindowWithTheMessageMapSeeingThePopup) {
    MenuHost host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300,
                              200, nullptr, nullptr));
    CMenu context;
    ASSERT_TRUE(context.LoadMenu(IDR_CONTEXT));
    CMenu* popup = context.GetSubMenu(0);
    // Scripted before the loop starts: Down (Cut, greyed by the handler), Down (Paste), Enter.
    for (int vk : {VK_DOWN, VK_DOWN, VK_RETURN}) {
        for (auto kind : {tarvex::user::InputKind::KeyDown, tarvex::user::InputKind::KeyUp}) {
            tarvex::user::InputEvent e;
            e.kind = kind;
            e.vkey = vk;
            tarvex::user::InjectInput(e);
        }
    }
    UINT chosen =
        static_cast<UINT>(popup->TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTALIGN, 100, 100, &host));
    EXPECT_EQ(chosen, static_cast<UINT>(ID_MENU_PASTE));
    ASSERT_EQ(host.popups.size(), 1u);
    EXPECT_EQ(host.popups[0].first, popup->GetSafeHmenu());
    EXPECT_EQ(host.popups[0].second, 0u);
    EXPECT_TRUE(host.wasTemporary);

    // The window's menu bar through CWnd.
    CMenu bar;
    ASSERT_TRUE(bar.LoadMenu(IDR_EDITOR));
    CRect before;
    host.GetClientRect(&before);
    ASSERT_TRUE(host.SetMenu(&bar));
    EXPECT_EQ(host.GetMenu(), &bar);
    CRect after;
    host.GetClientRect(&after);
    EXPECT_EQ(before.Height() - after.Height(), GetSystemMetrics(SM_CYMENU));
    host.DrawMenuBar();
    ASSERT_TRUE(host.SetMenu(nullptr));
    EXPECT_EQ(host.GetMenu(), nullptr);
    host.DestroyWindow();
    AfxDeleteTempMap();
}

// Owner-drawn items reach the bound CMenu object through the dispatch helpers.
class SwatchMenu : public CMenu {
public:
    std::vector<UINT> drawn;
    std::vector<LONG> heights;
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override {
        mis->itemWidth = 60;
        mis->itemHeight = 24;
    }
    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        drawn.push_back(dis->itemID);
        heights.push_back(dis->rcItem.bottom - dis->rcItem.top);
    }
};

TEST(CMenuTest, OwnerDrawnItemsGoToTheBoundObject) {
    SwatchMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_OWNERDRAW, 9, reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(0x77)));
    MEASUREITEMSTRUCT mis{ODT_MENU, 0, 9, 0, 0, 0x77};
    EXPECT_TRUE(AfxDispatchMenuMeasureItem(&mis));
    EXPECT_EQ(mis.itemHeight, 24u);
    MEASUREITEMSTRUCT other{ODT_MENU, 0, 9, 0, 0, 0x78};  // no such item
    EXPECT_FALSE(AfxDispatchMenuMeasureItem(&other));
    MEASUREITEMSTRUCT button{ODT_BUTTON, 0, 9, 0, 0, 0x77};
    EXPECT_FALSE(AfxDispatchMenuMeasureItem(&button));
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_MENU;
    dis.itemID = 9;
    dis.hwndItem = reinterpret_cast<HWND>(menu.GetSafeHmenu());
    EXPECT_TRUE(AfxDispatchMenuDrawItem(&dis));
    EXPECT_EQ(menu.drawn, (std::vector<UINT>{9}));
    HMENU unbound = CreatePopupMenu();
    dis.hwndItem = reinterpret_cast<HWND>(unbound);
    EXPECT_FALSE(AfxDispatchMenuDrawItem(&dis));
    DestroyMenu(unbound);
    EXPECT_FALSE(AfxDispatchMenuDrawItem(nullptr));
}

// A window whose map takes the owner-draw requests without handling menus itself: CWnd's default
// handlers pass the menu's items on to the bound object.
class OwnerDrawHost : public CWnd {
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(OwnerDrawHost, CWnd)
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

TEST(CMenuTest, TrackedOwnerDrawnItemsReachTheObjectThroughTheWindow) {
    OwnerDrawHost host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300,
                              200, nullptr, nullptr));
    SwatchMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_OWNERDRAW, 9, reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(0x77)));
    menu.AppendMenu(MF_STRING, 10, "plain");
    for (int vk : {VK_DOWN, VK_RETURN}) {
        for (auto kind : {tarvex::user::InputKind::KeyDown, tarvex::user::InputKind::KeyUp}) {
            tarvex::user::InputEvent e;
            e.kind = kind;
            e.vkey = vk;
            tarvex::user::InjectInput(e);
        }
    }
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 100, 100, &host), 9);
    ASSERT_FALSE(menu.drawn.empty());
    EXPECT_EQ(menu.drawn.front(), 9u);
    EXPECT_EQ(menu.heights.front(), 24);  // as the object measured it
    host.DestroyWindow();
}

}  // namespace
