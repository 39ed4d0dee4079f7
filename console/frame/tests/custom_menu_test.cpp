// The console's skinned pop-up menu on a headless screen: its size and place on the desktop, the
// hot row under the arrow keys, what a choice, Escape and a click outside post to the target and
// in which order, the sub-menu beside a pop-up row and the mouse capture passing between the two,
// the items it owns and the registry's it does not; and the frame's menu bar opening the menu
// tree's menus with it, in English and Chinese (screenshots).
#include "console/frame/custom_menu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "console/core/core_data_host.h"
#include "console/core/resource_ini.h"
#include "console/data/data_host.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu_bar_popup.h"
#include "console/frame/custom_menu_layout.h"
#include "console/frame/main_menu_tree.h"
#include "console/frame/menu_wnd.h"
#include "platform/bar_styles.h"
#include "platform/dc.h"
#include "platform/frame_wnd.h"
#include "platform/modules.h"
#include "skin/bars/ds_dock_bar.h"
#include "skin/bars/ds_menu_bar.h"
#include "skin/controls/ds_menu_item.h"
#include "skin/host/skin_host.h"
#include "skin_window_fixture.h"

namespace {

// What a menu's target heard, in order: "cmd <id>", "closed", "down x,y" (a click passed on).
class MenuTarget : public CWnd {
public:
    // Filled in the order the messages are dispatched, so a test can compare the whole sequence at
    // once; Heard() in the fixture empties it between steps.
    std::vector<std::string> heard;

protected:
    // Records the whole wParam as the id, without cutting it to its low word: the sample tree's
    // 123456 would otherwise be heard as 57920 (123456 - 65536). Returning TRUE ends the handling
    // here; the base class is not called.
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        heard.push_back("cmd " + std::to_string(static_cast<int>(wParam)));
        return TRUE;
    }
    LRESULT OnMenuClosed(WPARAM, LPARAM) {
        heard.push_back("closed");
        return 0;
    }
    void OnLButtonDown(UINT, CPoint point) {
        heard.push_back("down " + std::to_string(point.x) + "," + std::to_string(point.y));
    }
    DECLARE_MESSAGE_MAP()
};

// OnCommand is virtual and needs no entry, but the closed notice and the click reach their
// handlers through this map; without these entries the target would not hear them.
BEGIN_MESSAGE_MAP(MenuTarget, CWnd)
ON_MESSAGE(CCustomMenu::kMenuClosed, OnMenuClosed)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

struct MenuTreeDeleter {
    // Called on the root alone: the sub-items appended below it are not held or freed separately
    // by the tests.
    void operator()(DSMenuItem* item) const { FreeDSMenuItem(item); }
};
using OwnedTree = std::unique_ptr<DSMenuItem, MenuTreeDeleter>;

// Copy (7001)  Hidden (7002, hidden)  Paste (7003, disabled)  ---  Mode > [Grid (7004, checked),
// List (70005)]  Wide id (123456)
OwnedTree SampleTree() {
    // The arguments after the id are the kind (1 a pop-up, 16 a command, 256 a separator), the
    // state bits (0x10 hidden, 0x8 checked, 0x3 disabled), the caption, the tip and the icon name.
    // Indexes count hidden rows and separators: Copy 0, Hidden 1, Paste 2, separator 3, Mode 4,
    // Wide id 5.
    OwnedTree root(CreateDSMenuItem(0, 1, 0, "root", "root", nullptr));
    AppendDSMenuSubItem(root.get(), CreateDSMenuItem(7001, 16, 0, "Copy", "", "ICON_ADD"));
    AppendDSMenuSubItem(root.get(), CreateDSMenuItem(7002, 16, 0x10, "Hidden", "", nullptr));
    AppendDSMenuSubItem(root.get(), CreateDSMenuItem(7003, 16, 0x3, "Paste", "", nullptr));
    AppendDSMenuSubItem(root.get(), CreateDSMenuItem(0, 256, 0, "", "", nullptr));
    // The id 55 is there to be lost: the sub-menu test expects nCommandId to read 0 once this row
    // has been opened.
    DSMenuItem* mode = CreateDSMenuItem(55, 1, 0, "Mode", "", nullptr);
    AppendDSMenuSubItem(mode, CreateDSMenuItem(7004, 0x1010, 0x8, "Grid", "", nullptr));
    AppendDSMenuSubItem(mode, CreateDSMenuItem(70005, 16, 0, "List", "", nullptr));
    AppendDSMenuSubItem(root.get(), mode);
    // The id does not fit in 16 bits, so choosing this row shows that the full number reaches the
    // target.
    AppendDSMenuSubItem(root.get(), CreateDSMenuItem(123456, 16, 0, "Wide id", "", nullptr));
    return root;
}

// The visible rows of a root as captions.
std::vector<std::string> Captions(const DSMenuItem* root) {
    // The width of 100 given to the layout does not matter here, since only the items are read and
    // not their rectangles. A separator is told by its kind because its caption is empty.
    std::vector<std::string> rows;
    for (const auto& row : custom_menu_layout::Rows(root, 100))
        rows.emplace_back(row.item->nKind == 256 ? "---" : row.item->szCaption);
    return rows;
}

// Fixture for the menu tests: Open() shows a menu for target_, Hover() and Key() drive it, and
// Heard() returns what the target received since it was last asked. Tests declare the item tree
// before the menu, so the menu is destroyed first and does not outlive items that it merely
// borrows.
class CustomMenuTest : public SkinWindowTest {
protected:
    void SetUp() override {
        SkinWindowTest::SetUp();
        // A borderless pop-up at the desktop's origin, so its client coordinates equal screen
        // coordinates: a click at screen (20, 30) is heard as "down 20,30". It covers 300 by 300
        // pixels, which leaves room to click on it beside a menu opened at (100, 50).
        ASSERT_TRUE(target_.CreateEx(0, nullptr, "target", WS_POPUP | WS_VISIBLE,
                                     CRect(0, 0, 300, 300), nullptr, 0));
    }
    void TearDown() override {
        // The reverse of SetUp: the window is destroyed while what the base fixture set up still
        // stands.
        target_.DestroyWindow();
        SkinWindowTest::TearDown();
    }
    std::vector<std::string> Heard() {
        // Notices may still be waiting in the queue, so it is drained before the list is read;
        // otherwise they would turn up in a later step's result.
        display->PumpUntilIdle();
        std::vector<std::string> heard = std::move(target_.heard);
        // A moved-from vector is valid but its content is unspecified, so it is cleared
        // explicitly. Tests also call Heard() just to drop the notices of a clean-up step.
        target_.heard.clear();
        return heard;
    }
    // Opens `menu` over `tree` at (x, y) for the target.
    void Open(CCustomMenu& menu, DSMenuItem* tree, int x = 100, int y = 100, UINT flags = 0) {
        // An ASSERT in a helper returns from the helper and not from the test, so some tests check
        // GetPopupWindow() again afterwards. The menu window is created first, then given its
        // items, then shown.
        ASSERT_TRUE(menu.Create());
        menu.SetMenuItem(tree);
        // Unlike the Win32 function of the same name this does not run a loop until the menu
        // closes. It returns with the menu open, which is what lets the tests send keys and mouse
        // moves afterwards.
        ASSERT_TRUE(menu.TrackPopupMenu(flags, x, y, &target_));
        display->PumpUntilIdle();
    }
    static CRect WindowRect(HWND hwnd) {
        CRect r;
        ::GetWindowRect(hwnd, &r);
        return r;
    }
    // Moves the mouse to the middle of the row of `menu` captioned `caption`.
    void Hover(CMenuWnd* wnd, const char* caption) {
        ASSERT_NE(wnd, nullptr);
        // The layout is used to find the item by caption; the position comes from the live window
        // through GetItemRect, in that window's client coordinates. The first exact match wins,
        // and a missing caption fails the test without ending it.
        for (const auto& row : custom_menu_layout::Rows(wnd->GetRoot(), 100))
            if (std::strcmp(row.item->szCaption, caption) == 0) {
                const CRect r = wnd->GetItemRect(row.item);
                MoveTo(wnd->m_hWnd, r.CenterPoint().x, r.CenterPoint().y);
                return;
            }
        ADD_FAILURE() << "no row " << caption;
    }
    void Shot(const std::string& name) {
        // Lets pending painting finish, so that the picture shows the state just tested.
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console/frame");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }
    void Key(int vk) {
        display->PressKey(vk);
        // The queue is drained after each key, so a series of keys is handled one by one and the
        // window state can be checked as soon as this returns.
        display->PumpUntilIdle();
    }

    MenuTarget target_;
};

TEST_F(CustomMenuTest, TheMenuIsAsHighAsItsRowsAndAsWideAsItsLongestText) {
    OwnedTree tree(CreateDSMenuItem(0, 1, 0, "root", "root", nullptr));
    for (const char* text : {"Open", "Properties", "Close"})
        AppendDSMenuSubItem(tree.get(), CreateDSMenuItem(1, 16, 0, text, "", nullptr));
    AppendDSMenuSubItem(tree.get(), CreateDSMenuItem(0, 256, 0, "", "", nullptr));
    AppendDSMenuSubItem(tree.get(), CreateDSMenuItem(0, 1, 0, "More", "", nullptr));
    AppendDSMenuSubItem(tree.get(),
                        CreateDSMenuItem(2, 16, 0x10, "Hidden and much longer", "", nullptr));
    CCustomMenu menu;
    Open(menu, tree.get());
    const HWND popup = menu.GetPopupWindow();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(::IsWindowVisible(popup));
    // The text is measured in the menu's own font: 13 pixels, the face of text 33629.
    HDC dc = ::GetDC(nullptr);
    // The expected width has to be measured with the same height, weight and face as the menu
    // uses, or the sum below would not match.
    HFONT font = ::CreateFont(13, 0, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS,
                              GetDataHost().LoadText(33629).c_str());
    // The previous font is kept so that it can be selected back before DeleteObject: a font must
    // not be deleted while a device context still has it selected.
    HGDIOBJ old = ::SelectObject(dc, font);
    SIZE text{};
    ::GetTextExtentPoint32(dc, "Properties", 10, &text);
    ::SelectObject(dc, old);
    ::DeleteObject(font);
    ::ReleaseDC(nullptr, dc);
    const CRect r = WindowRect(popup);
    EXPECT_EQ(r.TopLeft(), CPoint(100, 100));
    // Four shown rows of 23 pixels and one separator of 9 make 101. The hidden row adds no height.
    EXPECT_EQ(r.Height(), 3 * 23 + 9 + 23);
    // The longest shown text plus 70, plus 15 more because a row here opens a sub-menu, and not
    // less than 90: a text of 60 pixels would give 145. The hidden caption is longer than
    // "Properties" but must not widen the menu.
    EXPECT_EQ(r.Width(), std::max(90, static_cast<int>(text.cx) + 70 + 15));
    // The menu window inside: two pixels up, two narrower, three lower.
    const CRect inner = WindowRect(menu.GetMenuWnd()->m_hWnd);
    EXPECT_EQ(inner.Width(), r.Width() - 2);
    EXPECT_EQ(inner.Height(), r.Height() - 3);
    // The capture belongs to the menu window inside and not to the pop-up around it, so tests that
    // follow the capture compare with GetMenuWnd().
    EXPECT_EQ(::GetCapture(), menu.GetMenuWnd()->m_hWnd);
    // Cut to a rounded region, its frame in the frame colour.
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn copies into an existing region, which is why an empty one is created first, and
    // returns ERROR for a window that has none. The copy is relative to the window's corner, so
    // (0, 0) below is the window's own top-left pixel.
    EXPECT_NE(::GetWindowRgn(popup, region), ERROR) << "no window region";
    EXPECT_FALSE(::PtInRegion(region, 0, 0)) << "the corner is cut";
    EXPECT_TRUE(::PtInRegion(region, r.Width() / 2, 0));
    ::DeleteObject(region);
    EXPECT_EQ(display->ReadPixel(r.left + r.Width() / 2, r.top), RGB(123, 158, 189));
    Shot("custom_menu_rows");
    Key(VK_ESCAPE);
    EXPECT_EQ(menu.GetPopupWindow(), nullptr);
    // Escape gives a single notice and no command; a choice, in the tests below, gives the command
    // and two notices.
    EXPECT_EQ(Heard(), std::vector<std::string>{"closed"});
}

// "属性设置选项" has six characters in eighteen bytes of UTF-8, "Search all items" sixteen in
// sixteen: by characters the English text is the longest, and the menu is as wide as it measures
// (with the icon column; no pop-up row, so no arrow column), not as the Chinese one does.
TEST_F(CustomMenuTest, ChineseRowsCountCharactersNotBytes) {
    const char* const kChinese = "属性设置选项";
    const char* const kEnglish = "Search all items";
    OwnedTree tree(CreateDSMenuItem(0, 1, 0, "root", "root", nullptr));
    for (const char* text : {"打开", kChinese, kEnglish, "关闭"})
        AppendDSMenuSubItem(tree.get(), CreateDSMenuItem(1, 16, 0, text, "", nullptr));
    CCustomMenu menu;
    Open(menu, tree.get());
    const HWND popup = menu.GetPopupWindow();
    ASSERT_NE(popup, nullptr);
    HDC dc = ::GetDC(nullptr);
    HFONT font = ::CreateFont(13, 0, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS,
                              GetDataHost().LoadText(33629).c_str());
    HGDIOBJ old = ::SelectObject(dc, font);
    SIZE english{}, chinese{};
    ::GetTextExtentPoint32(dc, kEnglish, static_cast<int>(std::strlen(kEnglish)), &english);
    ::GetTextExtentPoint32(dc, kChinese, static_cast<int>(std::strlen(kChinese)), &chinese);
    ::SelectObject(dc, old);
    ::DeleteObject(font);
    ::ReleaseDC(nullptr, dc);
    // A guard for the width check below: if both texts measured the same, the result could not
    // tell which of them had set the width.
    ASSERT_NE(english.cx, chinese.cx);
    const CRect r = WindowRect(popup);
    // No 15 is added here, and the minimum of 90 matters only for a text narrower than 20 pixels.
    EXPECT_EQ(r.Width(), std::max(90, static_cast<int>(english.cx) + 70));
    EXPECT_EQ(r.Height(), 4 * 23);
    Hover(menu.GetMenuWnd(), kChinese);
    Shot("custom_menu_rows_zh");
    Key(VK_ESCAPE);
    EXPECT_EQ(menu.GetPopupWindow(), nullptr);
}

// The desktop is 800 by 600 and the sample tree is 101 pixels high (four rows of 23 and a
// separator of 9). From y = 590 it would end at 691, so it opens upwards with its bottom at 590;
// from y = 100 it ends at 201 and fits. From x = 790 even the minimum width of 90 would end at
// 880.
TEST_F(CustomMenuTest, NearTheScreensEdgesTheMenuOpensUpAndLeft) {
    struct Case {
        const char* name;
        int x, y;
        UINT flags;
        bool left;  // right edge at x (else flush with the screen's right edge, 800)
        bool up;    // bottom at y
    } cases[] = {
        {"room everywhere", 100, 100, 0, false, false},
        {"bottom-right corner", 790, 590, 0, true, true},
        {"flags 8 keep it flush right", 790, 590, 8, false, true},
        {"flags 2 change nothing", 790, 100, 2, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OwnedTree tree = SampleTree();
        CCustomMenu menu;
        Open(menu, tree.get(), c.x, c.y, c.flags);
        const CRect r = WindowRect(menu.GetPopupWindow());
        // Tells the case with room on the right, where the left edge is checked, from those at x =
        // 790, where the right edge is: at 790 itself, or at 800 when flags is 8.
        if (c.x < 700) {
            EXPECT_EQ(r.left, c.x);
        } else {
            EXPECT_EQ(r.right, c.left ? c.x : 800);
        }
        EXPECT_EQ(c.up ? r.bottom : r.top, c.y);
        Key(VK_ESCAPE);
        // Drops the notice from Escape, so the next case starts with an empty list.
        Heard();
    }
}

TEST_F(CustomMenuTest, ArrowKeysMoveTheHotRowAndEnterChoosesOnlyCommands) {
    struct Case {
        const char* name;
        // An empty string names the separator, whose caption is empty. The mouse is the way to
        // make it hot, since the arrows step over it.
        const char* hover;  // a row the mouse rests on first (null: none)
        // Traced on the sample tree: four times Down gives Copy, Hidden, Paste and then Mode, so
        // the hidden and disabled rows count as stops but the separator does not. Twice Up gives
        // Wide id, then Mode.
        std::vector<int> keys;
        const char* hot;  // the hot row's caption afterwards ("" a separator, null none)
        bool open;        // still open afterwards
        // A choice sends the command before the closed notices, so the target can act on the id
        // first. Enter on a disabled row, a separator or a pop-up row sends nothing at all.
        std::vector<std::string> heard;
    } cases[] = {
        {"Down with none hot takes the first row", nullptr, {VK_DOWN}, "Copy", true, {}},
        {"Up with none hot takes the last row", nullptr, {VK_UP}, "Wide id", true, {}},
        {"the arrows land on a hidden row", nullptr, {VK_DOWN, VK_DOWN}, "Hidden", true, {}},
        {"Down over a separator", nullptr, {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN}, "Mode", true, {}},
        {"Down on the last row keeps it", nullptr, {VK_UP, VK_DOWN}, "Wide id", true, {}},
        {"Enter on a disabled row", "Paste", {VK_RETURN}, "Paste", true, {}},
        {"Enter on a separator", "", {VK_RETURN}, "", true, {}},
        {"Enter on a pop-up row", nullptr, {VK_UP, VK_UP, VK_RETURN}, "Mode", true, {}},
        {"Enter on a command",
         nullptr,
         {VK_UP, VK_RETURN},
         nullptr,
         false,
         {"cmd 123456", "closed", "closed"}},
        {"Escape", nullptr, {VK_DOWN, VK_ESCAPE}, nullptr, false, {"closed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OwnedTree tree = SampleTree();
        CCustomMenu menu;
        Open(menu, tree.get());
        CMenuWnd* wnd = menu.GetMenuWnd();
        if (c.hover != nullptr) {
            // The height on the screen comes from the layout's own row rectangle, so this also
            // relies on the layout and the menu window agreeing on where the rows lie.
            for (const auto& row : custom_menu_layout::Rows(tree.get(), 100))
                if (std::strcmp(row.item->szCaption, c.hover) == 0)
                    MoveTo(wnd->m_hWnd, 50, row.rect.CenterPoint().y);
        }
        for (int vk : c.keys) Key(vk);
        EXPECT_EQ(menu.GetPopupWindow() != nullptr, c.open);
        // wnd was fetched before the keys were sent and may be used only while the menu is still
        // open, so the hot row is not compared for the cases that close it.
        if (c.open) {
            const DSMenuItem* hot = wnd->GetHotItem();
            if (c.hot == nullptr) {
                EXPECT_EQ(hot, nullptr);
            } else {
                ASSERT_NE(hot, nullptr);
                EXPECT_STREQ(hot->szCaption, c.hot);
            }
        }
        EXPECT_EQ(Heard(), c.heard);
        if (c.open) {
            // Closes what the case left open and drops its notice, so that neither a window nor a
            // "closed" carries over.
            Key(VK_ESCAPE);
            Heard();
        }
    }
}

TEST_F(CustomMenuTest, AClickOnARowChoosesItAndAClickOutsideGoesThroughAndCloses) {
    OwnedTree tree = SampleTree();
    {
        CCustomMenu menu;
        Open(menu, tree.get(), 100, 50);
        Hover(menu.GetMenuWnd(), "Copy");
        display->Press();
        display->Release();
        // The mouse gives the same sequence as Enter: the command first, then two closed notices.
        EXPECT_EQ(Heard(), (std::vector<std::string>{"cmd 7001", "closed", "closed"}));
        EXPECT_EQ(::GetCapture(), nullptr);
    }
    {
        CCustomMenu menu;
        Open(menu, tree.get(), 100, 50);
        // The menu begins at x = 100 and holds the capture, yet the press still reaches the
        // target, with the target's own coordinates and before the closed notice.
        display->Click(20, 30);  // on the target, outside the menu
        EXPECT_EQ(Heard(), (std::vector<std::string>{"down 20,30", "closed"}));
        EXPECT_EQ(menu.GetPopupWindow(), nullptr);
        // A disabled row does nothing.
        CCustomMenu again;
        Open(again, tree.get(), 100, 50);
        Hover(again.GetMenuWnd(), "Paste");
        display->Press();
        display->Release();
        // Neither a command nor a closed notice: a press on a disabled row is swallowed and the
        // menu stays open.
        EXPECT_EQ(Heard(), std::vector<std::string>{});
        EXPECT_NE(again.GetPopupWindow(), nullptr);
        Key(VK_ESCAPE);
        Heard();
    }
}

TEST_F(CustomMenuTest, ASubMenuOpensBesideItsRowAndTheCaptureFollowsTheMouse) {
    OwnedTree tree = SampleTree();
    // Index 4 counts the hidden row and the separator; by shown rows alone Mode would be at 3.
    DSMenuItem* mode = GetDSMenuSubItem(tree.get(), 4);
    CCustomMenu menu;
    Open(menu, tree.get(), 100, 50);
    CMenuWnd* top = menu.GetMenuWnd();
    // Resting the mouse on the row is enough to open the sub-menu; no press is made.
    Hover(top, "Mode");
    CCustomMenu* sub = top->GetSubMenu();
    ASSERT_NE(sub, nullptr);
    ASSERT_NE(sub->GetPopupWindow(), nullptr);
    EXPECT_EQ(mode->nCommandId, 0) << "the opened pop-up row carries no command";
    EXPECT_EQ(top->GetOpenItem(), mode);
    // 4 pixels right of the row, at its top.
    CRect row = top->GetItemRect(mode);
    // Converts both corners, because GetItemRect answers in client coordinates while the
    // sub-menu's window rectangle is in screen coordinates.
    top->ClientToScreen(&row);
    EXPECT_EQ(WindowRect(sub->GetPopupWindow()).TopLeft(), CPoint(row.right + 4, row.top));
    CMenuWnd* inner = sub->GetMenuWnd();
    EXPECT_EQ(::GetCapture(), inner->m_hWnd) << "a sub-menu takes the capture as it opens";
    Shot("custom_menu_sub_menu");
    // Within the parent the sub-menu hands the capture back; into the sub-menu it takes it.
    Hover(top, "Mode");
    EXPECT_EQ(::GetCapture(), top->m_hWnd);
    Hover(inner, "List");
    EXPECT_EQ(::GetCapture(), inner->m_hWnd);
    Hover(top, "Mode");
    EXPECT_EQ(::GetCapture(), top->m_hWnd);
    // The same object is expected and not merely some open sub-menu: returning to the row must not
    // close and reopen it.
    EXPECT_EQ(top->GetSubMenu(), sub) << "its own row keeps the sub-menu";
    // Onto a row that opens none: the sub-menu goes.
    Hover(top, "Copy");
    // From here on the test asks top for its sub-menu again, since the one behind sub and inner
    // has been closed.
    EXPECT_EQ(top->GetSubMenu(), nullptr);
    EXPECT_EQ(::GetCapture(), top->m_hWnd);
    // A choice in a sub-menu closes both menus.
    Hover(top, "Mode");
    ASSERT_NE(top->GetSubMenu(), nullptr);
    Hover(top->GetSubMenu()->GetMenuWnd(), "Grid");
    display->Press();
    display->Release();
    // The number of closed notices does not count the menus: a choice in a menu without an open
    // sub-menu gives two as well. The check mark on Grid does not keep it from being chosen.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"cmd 7004", "closed", "closed"}));
    EXPECT_EQ(menu.GetPopupWindow(), nullptr);
    // Looks for a window of this class on the whole desktop, so a sub-menu left behind would be
    // found too.
    EXPECT_EQ(display->FindByClass("CustomMenu"), nullptr);

    // The mouse leaving the sub-menu for neither menu takes the capture from both: the press
    // outside activates the window under it, the menus close on losing the focus, and the click
    // arrives where it was made.
    CCustomMenu second;
    Open(second, tree.get(), 100, 50);
    Hover(second.GetMenuWnd(), "Mode");
    ASSERT_NE(second.GetMenuWnd()->GetSubMenu(), nullptr);
    Hover(second.GetMenuWnd()->GetSubMenu()->GetMenuWnd(), "List");
    display->Click(20, 290);
    // The order is the opposite of the click outside a single menu, where the press comes first.
    // Here no menu holds the capture any more, so losing the focus closes them before the target
    // handles the press, and one notice covers both.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"closed", "down 20,290"}));
    EXPECT_EQ(display->FindByClass("CustomMenu"), nullptr);
}

TEST_F(CustomMenuTest, NearTheRightEdgeASubMenuOpensLeftOfItsParent) {
    OwnedTree tree = SampleTree();
    CCustomMenu menu;
    // Flags 8 puts the menu flush with the right edge of the screen, which leaves no room for a
    // sub-menu on that side.
    Open(menu, tree.get(), 790, 50, 8);
    CMenuWnd* top = menu.GetMenuWnd();
    Hover(top, "Mode");
    ASSERT_NE(top->GetSubMenu(), nullptr);
    // The gap of 2 is measured from the parent's inner menu window, not from the pop-up around it.
    const CRect parent = WindowRect(top->m_hWnd);
    EXPECT_EQ(WindowRect(top->GetSubMenu()->GetPopupWindow()).right, parent.left - 2);
    Key(VK_ESCAPE);
    Heard();
    // Takes down whatever Escape left open, before the tree goes.
    menu.DestroyMenuWindow();
}

TEST_F(CustomMenuTest, AppendedItemsAreFreedAtCloseUnlessHandedBack) {
    {
        // Closed with Escape: the appended tree goes with the menu (a leak would be reported).
        auto menu = std::make_unique<CCustomMenu>();
        ASSERT_TRUE(menu->Create());
        EXPECT_EQ(menu->AppendMenu("Open", CCustomMenu::kAppendItem, 11, "ICON_ADD"), 1);
        EXPECT_EQ(menu->AppendMenu("", CCustomMenu::kAppendSeparator, 0, nullptr), 1);
        // The id 99 is dropped for a pop-up row, as the check for 0 below shows.
        EXPECT_EQ(menu->AppendMenu("More", CCustomMenu::kAppendPopup, 99, nullptr), 1);
        // The first argument is the index of the parent row: 2 is "More", behind "Open" and the
        // separator. Index 7 does not exist, so the next call returns 0.
        EXPECT_EQ(menu->AppendSubMenuItem(2, 12, "Deeper"), 1);
        EXPECT_EQ(menu->AppendSubMenuItem(7, 13, "Nowhere"), 0);
        DSMenuItem* root = menu->GetMenuItem();
        ASSERT_NE(root, nullptr);
        EXPECT_STREQ(root->szCaption, "POPMENU");
        EXPECT_EQ(root->nKind, 1);
        EXPECT_EQ(GetDSMenuSubItem(root, 2)->nCommandId, 0);  // a pop-up carries no command
        // AppendMenu takes no tip of its own; the caption serves as the tip.
        EXPECT_STREQ(GetDSMenuSubItem(root, 0)->szTip, "Open");
        EXPECT_EQ(Captions(root), (std::vector<std::string>{"Open", "---", "More"}));
        ASSERT_TRUE(menu->TrackPopupMenu(0, 100, 100, &target_));
        menu.reset();  // the caller lets go at once: the menu lives on
        display->PumpUntilIdle();
        ASSERT_NE(display->FindByClass("CustomMenu"), nullptr);
        Key(VK_DOWN);
        Key(VK_RETURN);
        EXPECT_EQ(Heard(), (std::vector<std::string>{"cmd 11", "closed", "closed"}));
        EXPECT_EQ(display->FindByClass("CustomMenu"), nullptr);
    }
    {
        // Handed back: the caller frees the tree (a double free would be reported).
        CCustomMenu kept;
        ASSERT_TRUE(kept.Create());
        kept.AppendMenu("Keep", CCustomMenu::kAppendItem, 1, nullptr);
        // Two owners are named from here until ResetTrackState, which makes the menu give up the
        // tree. Without that call the tree would be freed at close and once more by mine.
        OwnedTree mine(kept.GetMenuItem());
        ASSERT_TRUE(kept.TrackPopupMenu(0, 100, 100, &target_));
        kept.ResetTrackState();
        Key(VK_DOWN);
        Key(VK_RETURN);
        // Read after the menu has closed, so it touches memory that must have outlived the menu.
        EXPECT_STREQ(GetDSMenuSubItem(mine.get(), 0)->szCaption, "Keep");
        Heard();
    }
    {
        // Never shown: the menu frees what it owns when it goes.
        CCustomMenu unused;
        ASSERT_TRUE(unused.Create());
        unused.AppendMenu("Nobody", CCustomMenu::kAppendItem, 1, nullptr);
    }
    {
        // Without a menu window nothing is appended.
        CCustomMenu none;
        EXPECT_EQ(none.AppendMenu("Copy", CCustomMenu::kAppendItem, 1, nullptr), 0);
        EXPECT_FALSE(none.TrackPopupMenu(0, 100, 100, &target_));
        EXPECT_EQ(Heard(), std::vector<std::string>{});
    }
}

TEST_F(CustomMenuTest, RadioMarksTakeOnlyTheFirstTwoRows) {
    CCustomMenu menu;
    ASSERT_TRUE(menu.Create());
    for (int i = 0; i < 5; ++i)
        menu.AppendMenu(("Row " + std::to_string(i)).c_str(), CCustomMenu::kAppendItem, i, nullptr);
    DSMenuItem* root = menu.GetMenuItem();
    // Rows 2 to 4 start out checked, so that a change to them by CheckRadioItem would show.
    for (int i = 0; i < 5; ++i) GetDSMenuSubItem(root, i)->nState = i >= 2 ? 0x8 : 0;
    // The cases build on each other, as they share one menu. Index 1 clears row 0 and checks row
    // 1; index 0 swaps them back; index 2 matches neither of the first two, so both are cleared,
    // and the rows from 2 on keep their marks. The call returns 1 in these three cases.
    struct Case {
        int index;
        std::vector<int> checked;  // the rows' check bits afterwards
    } cases[] = {{1, {0, 1, 1, 1, 1}}, {0, {1, 0, 1, 1, 1}}, {2, {0, 0, 1, 1, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(menu.CheckRadioItem(nullptr, c.index), 1);
        std::vector<int> checked;
        for (int i = 0; i < 5; ++i)
            checked.push_back((GetDSMenuSubItem(root, i)->nState & 8) ? 1 : 0);
        EXPECT_EQ(checked, c.checked);
    }
    CCustomMenu empty;
    EXPECT_EQ(empty.CheckRadioItem(nullptr, 0), 0);
}

TEST_F(CustomMenuTest, RegisteredBarsAreShownAndNeverFreed) {
    ASSERT_EQ(RegisterCommandBars(), 1);
    OwnedTree bar = SampleTree();
    // release() hands the tree to the registry, so bar no longer frees it.
    ASSERT_EQ(RegisterCommandBar("MENU_TEST_BAR", bar.release()), 1);
    // The second round is what proves the point: it can open and choose from the same tree only if
    // closing the first menu left it whole.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        CCustomMenu menu;
        ASSERT_TRUE(menu.Create());
        menu.LoadMenu("MENU_TEST_BAR");
        EXPECT_EQ(menu.GetMenuItem(), FindCommandBar("MENU_TEST_BAR"));
        ASSERT_TRUE(menu.TrackPopupMenu(0, 100, 100, &target_));
        Key(VK_DOWN);
        Key(VK_RETURN);
        EXPECT_EQ(Heard(), (std::vector<std::string>{"cmd 7001", "closed", "closed"}));
        // Still the registry's, whole (a use after free would be reported).
        ASSERT_NE(FindCommandBarItem("MENU_TEST_BAR", 0), nullptr);
        EXPECT_STREQ(FindCommandBarItem("MENU_TEST_BAR", 0)->szCaption, "Copy");
    }
    // Runs after the menus of both rounds are gone, so none of them still points into the
    // registry's trees.
    ReleaseCommandBars();
}

TEST_F(CustomMenuTest, AnUnknownBarOpensEmptyAndTheNextClickClosesItAndGoesThrough) {
    ASSERT_EQ(RegisterCommandBars(), 1);
    CCustomMenu unknown;
    ASSERT_TRUE(unknown.Create());
    // An unknown name is not reported by this call: the menu simply has no root, its rectangle is
    // empty, and it can still be shown and take the capture.
    unknown.LoadMenu("NO_SUCH_BAR");
    EXPECT_EQ(unknown.GetMenuItem(), nullptr);
    EXPECT_EQ(unknown.CalcMenuRect(0), CRect(0, 0, 0, 0));
    ASSERT_TRUE(unknown.TrackPopupMenu(0, 100, 100, &target_));
    display->PumpUntilIdle();
    EXPECT_EQ(::GetCapture(), unknown.GetMenuWnd()->m_hWnd);
    display->Click(40, 60);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"down 40,60", "closed"}));
    EXPECT_EQ(unknown.GetPopupWindow(), nullptr);
    ReleaseCommandBars();
}

TEST_F(CustomMenuTest, AMenuKeptForAWindowsLifetimeOpensAgain) {
    OwnedTree tree = SampleTree();
    CCustomMenu kept;
    ASSERT_TRUE(kept.CreateIfNeeded());
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Called in both states: in the first round the window already exists, later the choice
        // has destroyed it. The items are set again before each showing as well.
        ASSERT_TRUE(kept.CreateIfNeeded());
        kept.SetMenuItem(tree.get());
        ASSERT_TRUE(kept.TrackPopupMenu(0, 100, 100, &target_));
        Key(VK_DOWN);
        Key(VK_RETURN);
        EXPECT_EQ(Heard(), (std::vector<std::string>{"cmd 7001", "closed", "closed"}));
        EXPECT_EQ(kept.GetPopupWindow(), nullptr);
    }
    // Taken down while open: no notice.
    ASSERT_TRUE(kept.CreateIfNeeded());
    kept.SetMenuItem(tree.get());
    ASSERT_TRUE(kept.TrackPopupMenu(0, 100, 100, &target_));
    // Unlike Escape or a choice, taking the window down from the caller's side sends no closed
    // notice.
    kept.DestroyMenuWindow();
    EXPECT_EQ(Heard(), std::vector<std::string>{});
    EXPECT_EQ(display->FindByClass("CustomMenu"), nullptr);
}

// ---- The menu bar of the frame, over the frame's menu tree ----

// Texts of the menu tree from the test's text table.
CResourceIni* g_menuTexts = nullptr;
// Passed to BuildMenuTree as a plain function pointer, which cannot carry a table with it, so the
// table comes from the global. That must be set before a frame is created.
std::string TableText(unsigned id) { return CResourceIni::LoadText(g_menuTexts, id); }

// A frame that builds the menu tree, docks a menu bar over it and notes the commands it receives.
// The bar is given the root, and the frame frees it in its destructor.
class MenuBarFrame : public CFrameWnd {
public:
    CDSMenuBar bar;
    CDSDockBar dock;
    DSMenuItem* root = nullptr;
    DSMenuItem* help = nullptr;
    std::vector<int> commands;

    ~MenuBarFrame() override { FreeDSMenuItem(root); }

protected:
    int OnCreate(LPCREATESTRUCT lpcs) {
        // The order matters: the base class first, then the dock bar that the menu bar will be
        // docked into, then the tree the menu bar shows. Returning -1 from a step makes the
        // creation of the window fail.
        if (CFrameWnd::OnCreate(lpcs) == -1) return -1;
        if (!dock.Create(this, 0x56000000 | CBRS_TOP, AFX_IDW_DOCKBAR_TOP)) return -1;
        if (BuildMenuTree(root, help, {true, true, false}, &TableText) != 1) return -1;
        CRect client;
        GetClientRect(&client);
        if (!bar.Create(this, root, CRect(client.left, client.top, client.right, client.top + 26),
                        0x50002802, 0x400))
            return -1;
        bar.EnableDocking(CBRS_ALIGN_TOP);
        DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
        RecalcLayout();
        return 0;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // Noted first and then passed on, so the frame's normal command handling still runs.
        commands.push_back(static_cast<int>(wParam));
        return CFrameWnd::OnCommand(wParam, lParam);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MenuBarFrame, CFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

class MenuBarTest : public CustomMenuTest {
protected:
    static void SetUpTestSuite() {
        SkinWindowTest::SetUpTestSuite();
        table_ = new CResourceIni;
        ASSERT_TRUE(table_->LoadTextModule()) << tarvex::last_load_error();
        g_menuTexts = table_;
    }
    static void TearDownTestSuite() {
        // Cleared before the table is deleted, so that TableText is not left with a dangling
        // pointer.
        g_menuTexts = nullptr;
        delete table_;
        table_ = nullptr;
        AfxSetResourceHandle(nullptr);
        SkinWindowTest::TearDownTestSuite();
    }
    void SetUp() override {
        CustomMenuTest::SetUp();
        // The thread locale and the skin host outlive a single test, so both are kept here and put
        // back in TearDown. The host has to be replaced there in any case, as coreHost_ dies with
        // the fixture.
        saved_ = GetThreadLocale();
        savedHost_ = &skin::Host();
        skin::SetSkinHost(&coreHost_);
        UseCustomMenuInMenuBar();
    }
    void TearDown() override {
        skin::SetSkinHost(savedHost_);
        SetThreadLocale(saved_);
        CustomMenuTest::TearDown();
    }
    static CCustomMenuBarPopup* PopupOf(MenuBarFrame& frame) {
        // Gives null both when no menu is open and when the bar's pop-up is of another class, so a
        // null check after it covers the two.
        return dynamic_cast<CCustomMenuBarPopup*>(frame.bar.GetPopup());
    }

    static CResourceIni* table_;
    LCID saved_ = 0;
    skin::SkinHost* savedHost_ = nullptr;
    CCoreSkinHost coreHost_;
};
CResourceIni* MenuBarTest::table_ = nullptr;

TEST_F(MenuBarTest, TheToolsMenuOpensFromTheBarWithoutCaptureAndSendsItsCommand) {
    struct Case {
        const char* language;
        int table;  // the text table's language: 1 English, 0 Chinese
        LCID locale;
    } cases[] = {{"en", 1, 1033}, {"zh", 0, 2052}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // The table's language and the locale are set before the frame is made, because the
        // captions are loaded while its OnCreate builds the tree.
        table_->m_pTable->SetLanguage(c.table);
        SetThreadLocale(c.locale);
        auto* frame = new MenuBarFrame;  // deletes itself when its window goes
        ASSERT_TRUE(frame->Create(nullptr, "Tarvex", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600)));
        display->PumpUntilIdle();
        ASSERT_EQ(frame->bar.GetItemCount(), kMainMenuCount);
        auto entryPoint = [&](int index) {
            const CRect r = frame->bar.GetItemRect(index);
            return ScreenPoint(frame->bar.m_hWnd, r.CenterPoint().x, r.CenterPoint().y);
        };
        const POINT tools = entryPoint(5);
        display->Click(tools.x, tools.y);
        display->PumpUntilIdle();
        CCustomMenuBarPopup* popup = PopupOf(*frame);
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->GetPopupWindow(), nullptr);
        EXPECT_EQ(::GetCapture(), nullptr) << "the bar's menus leave the mouse free";
        const std::vector<std::string> rows = Captions(popup->Menu().GetMenuItem());
        ASSERT_EQ(rows.size(), 8u);
        EXPECT_EQ(rows[0], "ping");
        EXPECT_EQ(rows[7], CResourceIni::LoadText(table_, 32940));
        // Hanging from the entry.
        CRect entry = frame->bar.GetItemRect(5);
        frame->bar.ClientToScreen(&entry);
        EXPECT_EQ(WindowRect(popup->GetPopupWindow()).TopLeft(), CPoint(entry.left, entry.bottom));
        Shot(std::string("menu_bar_tools_") + c.language);
        // Along the bar: the neighbour's menu replaces it.
        const POINT help = entryPoint(4);
        // The mouse is moved without a press. The pop-up is fetched again after each move, as the
        // earlier pointer belongs to the menu that was replaced.
        display->MoveMouse(help.x, help.y);
        display->PumpUntilIdle();
        ASSERT_NE(PopupOf(*frame), nullptr);
        EXPECT_EQ(frame->bar.GetOpenItem(), frame->bar.GetItem(4));
        EXPECT_EQ(PopupOf(*frame)->Menu().GetMenuItem(), frame->bar.GetItem(4));
        display->MoveMouse(tools.x, tools.y);
        display->PumpUntilIdle();
        ASSERT_NE(PopupOf(*frame), nullptr);
        ASSERT_EQ(PopupOf(*frame)->Menu().GetMenuItem(), frame->bar.GetItem(5));
        // The first row with the mouse.
        CMenuWnd* wnd = PopupOf(*frame)->Menu().GetMenuWnd();
        ASSERT_NE(wnd, nullptr);
        Hover(wnd, "ping");
        display->Press();
        display->Release();
        display->PumpUntilIdle();
        // One entry means the command arrived exactly once, and with nothing in the high word of
        // wParam.
        EXPECT_EQ(frame->commands, std::vector<int>{527});
        EXPECT_EQ(frame->bar.GetOpenItem(), nullptr);  // the bar heard the menu close
        EXPECT_EQ(display->FindByClass("CustomMenu"), nullptr);
        // This also deletes the frame, and its tree with it, so frame must not be used afterwards.
        // The pump then finishes what is queued before the next language starts.
        frame->DestroyWindow();
        display->PumpUntilIdle();
    }
}

}  // namespace
