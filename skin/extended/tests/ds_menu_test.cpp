// The skinned owner-drawn menu: item sizes, the two-part captions, the look of each state, and
// the skin hook on the system's menu windows (border only, one subclass per window, undone when
// the window goes).
#include "skin/extended/ds_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "data/menu_bar_ids.h"
#include "extended_fixture.h"
#include "platform/menu.h"
#include "skin/controls/ds_menu_item.h"
#include "skin/extended/menu_window_skin.h"
#include "skin/resources/skin_store.h"

namespace {

using skin::extended::DrawMenuItemPixels;
using skin::extended::SplitMenuCaption;

int TextWidth(const char* text) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, skin::GetSkinFontHandle("FONT_MENU"));
    SIZE size{0, 0};
    GetTextExtentPoint32(dc, text, static_cast<int>(std::strlen(text)), &size);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return size.cx;
}

class MenuTest : public SkinWindowTest {};

TEST_F(MenuTest, CaptionsSplitAtTheLastClosingParenthesisPastTheFirstCharacter) {
    struct Case {
        const char* text;
        const char* left;
        const char* right;
    } cases[] = {
        {"Save(S)\tCtrl+S", "Save(S)", "Ctrl+S"},
        {"Save(S)  Ctrl+S", "Save(S)", "Ctrl+S"},
        {"Open(O)", "Open(O)", ""},
        {"A(B)C(D)E", "A(B)C(D)", "E"},
        {")Ctrl+X", ")Ctrl+X", ""},  // only at the first character: drawn whole
        {")", ")", ""},
        {"Exit", "Exit", ""},
        {"", "", ""},
        {"保存(S)\tCtrl+S", "保存(S)", "Ctrl+S"},
    };
    for (const Case& c : cases) {
        CString left, right;
        SplitMenuCaption(c.text, left, right);
        EXPECT_STREQ(left, c.left) << c.text;
        EXPECT_STREQ(right, c.right) << c.text;
    }
}

TEST_F(MenuTest, ItemsMeasureTwentyHighSeparatorsTenAndTextPlusFiftySix) {
    CDSMenu menu;
    struct Case {
        const char* text;
        UINT id;
        UINT height;
    } cases[] = {{"Save(S)\tCtrl+S", 102, 20}, {"", 0, 10}, {"打开(O)", 101, 20}};
    for (const Case& c : cases) {
        DSMenuItemData record;
        record.strText = c.text;
        record.nCommandId = static_cast<int>(c.id);
        MEASUREITEMSTRUCT mis{ODT_MENU, 0, c.id, 0, 0, reinterpret_cast<ULONG_PTR>(&record)};
        menu.MeasureItem(&mis);
        EXPECT_EQ(mis.itemHeight, c.height) << c.text;
        EXPECT_EQ(mis.itemWidth, static_cast<UINT>(TextWidth(c.text) + 56)) << c.text;
    }
}

// Columns holding text ink: pixels that differ from the item's background.
std::vector<int> InkColumns(const std::vector<std::uint32_t>& px, int w, int h,
                            std::uint32_t back) {
    std::vector<int> columns;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            if (px[static_cast<size_t>(y * w + x)] != back) {
                columns.push_back(x);
                break;
            }
    return columns;
}

TEST_F(MenuTest, ShortcutIsRightAlignedAndTheCaptionLeftAligned) {
    const int w = 220, h = 20;
    std::vector<std::uint32_t> px(static_cast<size_t>(w) * h);
    DSMenuItemData record;
    record.strText = "Save(S)\tCtrl+S";
    DrawMenuItemPixels(px.data(), w, h, &record, 102, 0);
    const std::uint32_t back = SkinImageCorner("MENU_ITEM_NOR_BACK");
    std::vector<int> ink = InkColumns(px, w, h, back);
    ASSERT_FALSE(ink.empty());
    const int left = TextWidth("Save(S)"), right = TextWidth("Ctrl+S");
    EXPECT_GE(ink.front(), 16);
    EXPECT_LE(ink.front(), 18);
    EXPECT_LE(ink.back(), w - 16 - 1);
    EXPECT_GE(ink.back(), w - 16 - 3);
    // Nothing between the caption and the shortcut.
    for (int x : ink) EXPECT_TRUE(x < 16 + left + 1 || x >= w - 16 - right - 1) << x;

    // A parenthesis only at the start: one left-aligned text, nothing at the right edge.
    record.strText = ")Ctrl+S";
    DrawMenuItemPixels(px.data(), w, h, &record, 102, 0);
    ink = InkColumns(px, w, h, back);
    ASSERT_FALSE(ink.empty());
    EXPECT_LE(ink.back(), 16 + TextWidth(")Ctrl+S"));
}

TEST_F(MenuTest, StatesPickTheirBackgroundAndTextColour) {
    const int w = 120, h = 20;
    std::vector<std::uint32_t> px(static_cast<size_t>(w) * h);
    struct Case {
        const char* name;
        int id;
        UINT state;
        const char* back;
        std::uint32_t ink;  // the darkest text pixel
    } cases[] = {
        {"normal", 101, 0, "MENU_ITEM_NOR_BACK", SkinColour("COLOR_MENU_TEXT")},
        {"selected", 101, ODS_SELECTED, "LISTBOX_SELECTED_BACK", SkinColour("COLOR_MENU_TEXT")},
        {"grey", 101, ODS_GRAYED, "MENU_ITEM_NOR_BACK", 0xFF323232},
        {"grey and selected", 101, ODS_GRAYED | ODS_SELECTED, "MENU_ITEM_NOR_BACK", 0xFF323232},
    };
    DSMenuItemData record;
    record.strText = "Open(O)";
    for (const Case& c : cases) {
        DrawMenuItemPixels(px.data(), w, h, &record, c.id, c.state);
        EXPECT_TRUE(Near(px[static_cast<size_t>(w - 2)], SkinImageCorner(c.back))) << c.name;
        bool found = false;
        for (std::uint32_t p : px) found |= p == c.ink;
        EXPECT_TRUE(found) << c.name << ": no pixel in the text colour";
    }
}

// An owner-drawn request paints the item through the menu's back buffer at the item's place, the
// same pixels DrawMenuItemPixels gives, and nothing around it; a smaller and then a larger item
// after it come out whole as well.
TEST_F(MenuTest, DrawItemPutsTheItemAtItsPlaceAndNothingElse) {
    const int targetW = 260, targetH = 40;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = targetW;
    info.bmiHeader.biHeight = -targetH;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    void* raw = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &raw, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    auto* bits = static_cast<std::uint32_t*>(raw);
    const std::uint32_t mark = 0x00123456;

    CDSMenu menu;
    DSMenuItemData record;
    struct Case {
        const char* text;
        UINT id;
        UINT state;
        RECT rc;
    } cases[] = {
        {"Save(S)\tCtrl+S", 102, 0, {10, 5, 230, 25}},
        {"Open(O)", 101, ODS_SELECTED, {30, 12, 150, 32}},
        {"", 0, 0, {0, 0, 250, 10}},
        {"打开(O)", 101, ODS_GRAYED, {5, 18, 255, 38}},
    };
    for (const Case& c : cases) {
        GdiFlush();
        std::fill_n(bits, targetW * targetH, mark);
        record.strText = c.text;
        record.nCommandId = static_cast<int>(c.id);
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_MENU;
        dis.itemID = c.id;
        dis.itemState = c.state;
        dis.hDC = memory;
        dis.rcItem = c.rc;
        dis.itemData = reinterpret_cast<ULONG_PTR>(&record);
        menu.DrawItem(&dis);
        GdiFlush();

        const int w = c.rc.right - c.rc.left, h = c.rc.bottom - c.rc.top;
        std::vector<std::uint32_t> expected(static_cast<size_t>(w) * h);
        DrawMenuItemPixels(expected.data(), w, h, &record, static_cast<int>(c.id), c.state);
        int wrong = 0, outside = 0;
        for (int y = 0; y < targetH; ++y) {
            for (int x = 0; x < targetW; ++x) {
                const std::uint32_t got = bits[y * targetW + x] & 0xFFFFFFu;
                const bool inItem =
                    x >= c.rc.left && x < c.rc.right && y >= c.rc.top && y < c.rc.bottom;
                if (!inItem) {
                    outside += got != mark;
                } else {
                    const std::uint32_t want =
                        expected[static_cast<size_t>((y - c.rc.top) * w + (x - c.rc.left))];
                    wrong += got != (want & 0xFFFFFFu);
                }
            }
        }
        EXPECT_EQ(wrong, 0) << c.text;
        EXPECT_EQ(outside, 0) << c.text;
    }
    SelectObject(memory, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

TEST_F(MenuTest, SeparatorDrawsItsLineAcrossTheMiddle) {
    const int w = 60, h = 10;
    std::vector<std::uint32_t> px(static_cast<size_t>(w) * h);
    DrawMenuItemPixels(px.data(), w, h, nullptr, 0, 0);
    const std::uint32_t back = SkinImageCorner("MENU_ITEM_NOR_BACK");
    std::uint32_t* line = nullptr;
    skin::DSSkinImage* info = nullptr;
    skin::GetSkinImage("MENU_ITEM_SEP", &line, &info);
    ASSERT_NE(line, nullptr);
    const int top = (h - 2) / 2;
    for (int y = 0; y < h; ++y) {
        const std::uint32_t want = y == top ? line[0] : y == top + 1 ? line[info->width] : back;
        EXPECT_TRUE(Near(px[static_cast<size_t>(y * w + 30)], want)) << y;
    }
}

TEST_F(MenuTest, BuiltFromItemRecordsFollowTheKinds) {
    DSMenuItem* root = CreateDSMenuItem(0, 1, 0, "root", nullptr, nullptr);
    DSMenuItem* recent = CreateDSMenuItem(0, 1, 0, "Recent", nullptr, nullptr);
    AppendDSMenuSubItem(recent, CreateDSMenuItem(201, 16, 0, "One", nullptr, nullptr));
    AppendDSMenuSubItem(root, CreateDSMenuItem(101, 16, 0, "Open(O)", nullptr, nullptr));
    AppendDSMenuSubItem(root, CreateDSMenuItem(0, 256, 0, "", nullptr, nullptr));
    AppendDSMenuSubItem(root, CreateDSMenuItem(102, 16, MF_GRAYED, "Save(S)", nullptr, nullptr));
    AppendDSMenuSubItem(root, recent);
    CDSMenu menu;
    ASSERT_EQ(menu.BuildFromItem(root), 1);
    EXPECT_EQ(menu.BuildFromItem(root), 0);  // once
    ASSERT_EQ(menu.GetMenuItemCount(), 4u);
    EXPECT_EQ(menu.GetMenuItemID(0), 101u);
    EXPECT_TRUE(menu.GetMenuState(1, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_TRUE(menu.GetMenuState(102, MF_BYCOMMAND) & MF_GRAYED);
    CMenu* sub = menu.GetSubMenu(3);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->GetMenuItemID(0), 201u);
    EXPECT_NE(dynamic_cast<CDSMenu*>(CMenu::FromHandlePermanent(sub->m_hMenu)), nullptr);

    ASSERT_EQ(menu.ConvertItems(menu.m_hMenu, FALSE), 1);
    DSMenuItemData* open = menu.GetItemRecord(101, FALSE);
    ASSERT_NE(open, nullptr);
    EXPECT_STREQ(open->strText, "Open(O)");
    EXPECT_EQ(open->nIndex, 0);
    EXPECT_EQ(menu.GetItemRecord(1, TRUE)->nCommandId, 0);
    EXPECT_EQ(menu.GetItemRecord(3, TRUE)->nCommandId, -1);
    CString text;
    EXPECT_EQ(menu.GetMenuString(2, text, MF_BYPOSITION), 7);
    EXPECT_STREQ(text, "Save(S)");
    EXPECT_EQ(menu.GetItemRecord(999, FALSE), nullptr);
    EXPECT_TRUE(menu.DeleteMenu(101, MF_BYCOMMAND));
    EXPECT_EQ(menu.GetMenuItemCount(), 3u);
    menu.DeleteSubMenus(root);
    FreeDSMenuItem(root);
}

UINT ItemType(HMENU menu, UINT position) {
    MENUITEMINFO info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE;
    ::GetMenuItemInfo(menu, position, TRUE, &info);
    return info.fType;
}

// A menu bar from a resource: the top-level items keep the system's drawing, pop-ups carry a
// record naming their converted sub-menu, and everything below is owner-drawn with a record each.
TEST_F(MenuTest, LoadedMenuBarConvertsEveryPopUpBelowTheTopLevel) {
    CDSMenu bar;
    ASSERT_EQ(bar.LoadMenuBar(IDR_TEST_MENU_BAR), 1);
    EXPECT_EQ(bar.LoadMenuBar(IDR_TEST_MENU_BAR), 0);  // the menu exists already
    ASSERT_EQ(bar.GetMenuItemCount(), 4u);

    // Top level: File, separator, Refresh, Help, none owner-drawn.
    for (UINT i = 0; i < 4; ++i) EXPECT_FALSE(ItemType(bar.m_hMenu, i) & MFT_OWNERDRAW) << i;
    EXPECT_TRUE(bar.GetMenuState(1, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_EQ(bar.GetMenuItemID(2), static_cast<UINT>(ID_BAR_REFRESH));
    CString text;
    bar.CMenu::GetMenuString(2, text, MF_BYPOSITION);
    EXPECT_STREQ(text, "Re&fresh");

    DSMenuItemData* file = bar.GetItemRecord(0, TRUE);
    ASSERT_NE(file, nullptr);
    EXPECT_STREQ(file->strText, "&File");
    EXPECT_EQ(file->nIndex, -1);
    EXPECT_EQ(file->nCommandId, -1);
    auto* fileMenu = dynamic_cast<CDSMenu*>(file->pSubMenu);
    ASSERT_NE(fileMenu, nullptr);
    EXPECT_EQ(fileMenu->m_hMenu, ::GetSubMenu(bar.m_hMenu, 0));
    DSMenuItemData* help = bar.GetItemRecord(3, TRUE);
    ASSERT_NE(help, nullptr);
    EXPECT_STREQ(help->strText, "&Help");
    EXPECT_EQ(bar.GetItemRecord(2, TRUE), nullptr);  // a plain command has no record

    // File: New, separator, Recent >, Close, all owner-drawn with their records.
    ASSERT_EQ(fileMenu->GetMenuItemCount(), 4u);
    for (UINT i = 0; i < 4; ++i) EXPECT_TRUE(ItemType(fileMenu->m_hMenu, i) & MFT_OWNERDRAW) << i;
    EXPECT_TRUE(ItemType(fileMenu->m_hMenu, 1) & MFT_SEPARATOR);
    EXPECT_STREQ(fileMenu->GetItemRecord(ID_BAR_NEW, FALSE)->strText, "&New\tCtrl+N");
    EXPECT_EQ(fileMenu->GetItemRecord(ID_BAR_NEW, FALSE)->nCommandId, ID_BAR_NEW);
    EXPECT_EQ(fileMenu->GetItemRecord(1, TRUE)->nCommandId, 0);
    DSMenuItemData* recent = fileMenu->GetItemRecord(2, TRUE);
    EXPECT_EQ(recent->nCommandId, -1);
    EXPECT_STREQ(recent->strText, "&Recent");
    auto* recentMenu = dynamic_cast<CDSMenu*>(recent->pSubMenu);
    ASSERT_NE(recentMenu, nullptr);
    EXPECT_EQ(recentMenu->m_hMenu, ::GetSubMenu(fileMenu->m_hMenu, 2));
    ASSERT_EQ(recentMenu->GetMenuItemCount(), 2u);
    EXPECT_EQ(recentMenu->GetItemRecord(ID_BAR_RECENT1, FALSE)->nCommandId, ID_BAR_RECENT1);
    EXPECT_TRUE(recentMenu->GetMenuState(ID_BAR_RECENT2, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(recentMenu->GetMenuState(ID_BAR_RECENT1, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_STREQ(fileMenu->GetItemRecord(ID_BAR_CLOSE, FALSE)->strText, "&Close");
}

TEST_F(MenuTest, LoadingAMenuBarThatIsNotThereGivesNothing) {
    CDSMenu bar;
    EXPECT_EQ(bar.LoadMenuBar(IDR_TEST_MENU_BAR + 50), 0);
    EXPECT_EQ(bar.m_hMenu, nullptr);
    // The menu can still load a bar that exists afterwards.
    EXPECT_EQ(bar.LoadMenuBar(IDR_TEST_MENU_BAR), 1);
}

// ---- The hook on the system's menu windows -------------------------------------------------

class MenuOwner : public CWnd {
public:
    std::function<void()> onIdle;
    BOOL Make() {
        return CreateEx(0, nullptr, "menu owner", WS_POPUP | WS_VISIBLE | WS_CAPTION, 30, 30, 500,
                        400, nullptr, nullptr);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (DispatchMenuOwnerDraw(message, lParam)) return TRUE;
        if (message == WM_ENTERIDLE && onIdle) {
            auto step = std::move(onIdle);
            onIdle = nullptr;
            step();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class MenuWindowSkinTest : public SkinWindowTest {
protected:
    void SetUp() override {
        SkinWindowTest::SetUp();
        ASSERT_TRUE(owner.Make());
        ASSERT_EQ(skin::extended::EnableMenuWindowSkin(1), 1);
    }
    void TearDown() override {
        skin::extended::EnableMenuWindowSkin(0);
        owner.DestroyWindow();
        SkinWindowTest::TearDown();
    }
    // Open(O) / --- / Save(S) Ctrl+S, converted to skinned items.
    void Build(CDSMenu& menu, bool chinese) {
        ASSERT_TRUE(menu.CreatePopupMenu());
        menu.AppendMenu(MF_STRING, 101, chinese ? "打开(O)" : "Open(O)");
        menu.AppendMenu(MF_SEPARATOR);
        menu.AppendMenu(MF_STRING, 102, chinese ? "保存(S)\tCtrl+S" : "Save(S)\tCtrl+S");
        menu.AppendMenu(MF_STRING | MF_GRAYED, 103, chinese ? "关闭(C)" : "Close(C)");
        ASSERT_EQ(menu.ConvertItems(menu.m_hMenu, FALSE), 1);
    }

    MenuOwner owner;
};

TEST_F(MenuWindowSkinTest, BorderTakesTheSkinAndTheItemsKeepTheirOwnPicture) {
    for (bool chinese : {false, true}) {
        SCOPED_TRACE(chinese ? "Chinese" : "English");
        CDSMenu menu;
        Build(menu, chinese);
        HWND popup = nullptr;
        RECT window{}, item0{}, separator{};
        int subclassed = 0;
        bool previousIsOurs = true;
        COLORREF corner = 0, edge = 0, inside = 0;
        owner.onIdle = [&] {
            popup = tarvex::user::PopupMenuWindow(menu.m_hMenu);
            subclassed = skin::extended::LiveMenuWindowSkinRecords();
            if (auto* record = skin::extended::MenuWindowSkinRecordOf(popup))
                previousIsOurs = record->pfnPrevious == &skin::extended::MenuWindowSkinProc;
            GetWindowRect(popup, &window);
            GetMenuItemRect(nullptr, menu.m_hMenu, 0, &item0);
            GetMenuItemRect(nullptr, menu.m_hMenu, 1, &separator);
            display->PumpUntilIdle();
            corner = display->ReadPixel(window.left, window.top);
            edge = display->ReadPixel(window.left + 1, (window.top + window.bottom) / 2);
            inside = display->ReadPixel(item0.right - 3, item0.top);
            Screenshot(chinese ? "menu_skinned_zh" : "menu_skinned");
            EndMenu();
        };
        menu.TrackPopupMenu(TPM_LEFTALIGN, 100, 100, &owner);
        display->PumpUntilIdle();
        ASSERT_NE(popup, nullptr);
        // Subclassed once although it was seen at creation and at sizing.
        EXPECT_EQ(subclassed, 1);
        EXPECT_FALSE(previousIsOurs);
        EXPECT_EQ(menu.m_hMenuWnd, popup);
        EXPECT_EQ(item0.bottom - item0.top, 20);
        EXPECT_EQ(separator.bottom - separator.top, 10);
        // The skin shows on the border only; the items keep their own background.
        std::uint32_t* pixels = nullptr;
        skin::DSSkinImage* info = nullptr;
        skin::GetSkinImage("LISTBOX_BACK", &pixels, &info);
        ASSERT_NE(pixels, nullptr);
        EXPECT_TRUE(Near(Word(corner), pixels[0]));
        EXPECT_TRUE(
            Near(Word(edge), pixels[static_cast<size_t>(info->height / 2 * info->width + 1)]));
        EXPECT_TRUE(Near(Word(inside), SkinImageCorner("MENU_ITEM_NOR_BACK")));
        // The window went with the loop: its record went with it.
        EXPECT_FALSE(IsWindow(popup));
        EXPECT_EQ(skin::extended::LiveMenuWindowSkinRecords(), 0);
    }
}

TEST_F(MenuWindowSkinTest, WithoutTheHookMenuWindowsKeepTheSystemBorder) {
    skin::extended::EnableMenuWindowSkin(0);
    CDSMenu menu;
    Build(menu, false);
    COLORREF corner = 0;
    HWND popup = nullptr;
    owner.onIdle = [&] {
        popup = tarvex::user::PopupMenuWindow(menu.m_hMenu);
        RECT window;
        GetWindowRect(popup, &window);
        display->PumpUntilIdle();
        corner = display->ReadPixel(window.left + 1, window.top + 1);
        EndMenu();
    };
    menu.TrackPopupMenu(TPM_LEFTALIGN, 100, 100, &owner);
    EXPECT_EQ(skin::extended::MenuWindowSkinRecordOf(popup), nullptr);
    std::uint32_t* pixels = nullptr;
    skin::DSSkinImage* info = nullptr;
    skin::GetSkinImage("LISTBOX_BACK", &pixels, &info);
    EXPECT_FALSE(Near(Word(corner), pixels[static_cast<size_t>(info->width + 1)]));
}

}  // namespace
