// The console's pop-up menu over DSMenuItem trees, shown through the platform's pop-up menu: the
// rows it shows (hidden rows left out, disabled greyed, checked marked, pop-ups opening their
// items), what a choice and a dismissal post to the target and in which order, the items it owns
// and the registry's it does not; and the frame's menu bar opening the menu tree's menus with it,
// in English and Chinese (screenshots).
//
// The menu loop blocks, so each test hands it a script: one step per tick of a timer of a helper
// window; a watchdog ends a loop that a broken script would leave running.
#include "console/frame/custom_menu.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "console/core/core_data_host.h"
#include "console/core/resource_ini.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu_bar_popup.h"
#include "console/frame/main_menu_tree.h"
#include "platform/bar_styles.h"
#include "platform/frame_wnd.h"
#include "platform/menu.h"
#include "platform/modules.h"
#include "platform/threads.h"
#include "skin/bars/ds_dock_bar.h"
#include "skin/bars/ds_menu_bar.h"
#include "skin/controls/ds_menu_item.h"
#include "skin/host/skin_host.h"
#include "skin_window_fixture.h"

namespace {

class MenuWatchdog {
public:
    MenuWatchdog()
        : thread_([this] {
              std::unique_lock<std::mutex> lock(mu_);
              if (!cv_.wait_for(lock, std::chrono::seconds(20), [this] { return done_; })) {
                  fired_ = true;
                  EndMenu();
              }
          }) {}
    ~MenuWatchdog() {
        {
            std::lock_guard<std::mutex> lock(mu_);
            done_ = true;
        }
        cv_.notify_all();
        thread_.join();
        if (fired_) ADD_FAILURE() << "the menu loop did not end by itself";
    }

private:
    std::mutex mu_;
    std::condition_variable cv_;
    bool done_ = false;
    bool fired_ = false;
    std::thread thread_;
};

// What a menu's target heard, in order: "cmd <id>" or "closed".
class MenuTarget : public CWnd {
public:
    std::vector<std::string> heard;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        heard.push_back("cmd " + std::to_string(static_cast<int>(wParam)));
        return TRUE;
    }
    LRESULT OnMenuClosed(WPARAM, LPARAM) {
        heard.push_back("closed");
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MenuTarget, CWnd)
ON_MESSAGE(CCustomMenu::kMenuClosed, OnMenuClosed)
END_MESSAGE_MAP()

// Runs one step of its script per timer tick; timer ticks reach it inside the menu loop. A tick
// that comes while a step runs (a step that pumps, as a screenshot does) is passed over: a step
// run there would inject its keys into that pump, which hands them to the window with the focus
// instead of to the menu loop, and they would be lost to the menu.
class ScriptWindow : public CWnd {
public:
    static constexpr UINT_PTR kTimer = 31;
    std::vector<std::function<void()>> steps;
    std::size_t next = 0;
    bool running = false;

    void Run(std::vector<std::function<void()>> script) {
        steps = std::move(script);
        next = 0;
        SetTimer(kTimer, 5, nullptr);
    }

protected:
    void OnTimer(UINT_PTR id) {
        if (id != kTimer || running) return;
        if (next < steps.size()) {
            running = true;
            steps[next++]();
            running = false;
        } else {
            KillTimer(kTimer);
        }
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ScriptWindow, CWnd)
ON_WM_TIMER()
END_MESSAGE_MAP()

struct MenuTreeDeleter {
    void operator()(DSMenuItem* item) const { FreeDSMenuItem(item); }
};
using OwnedTree = std::unique_ptr<DSMenuItem, MenuTreeDeleter>;

// One row of the platform menu as text: its string, "(grey)", "(checked)", "[n items]".
std::string RowOf(HMENU menu, int position) {
    char text[128] = {};
    GetMenuString(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    const UINT state = GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION);
    std::string out = text;
    if (state & MF_SEPARATOR) return "---";
    if (state & MF_GRAYED) out += " (grey)";
    if (state & MF_CHECKED) out += " (checked)";
    if (HMENU sub = GetSubMenu(menu, position))
        out += " [" + std::to_string(GetMenuItemCount(sub)) + " items]";
    return out;
}

std::vector<std::string> RowsOf(HMENU menu) {
    std::vector<std::string> rows;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) rows.push_back(RowOf(menu, i));
    return rows;
}

class CustomMenuTest : public SkinWindowTest {
protected:
    void SetUp() override {
        SkinWindowTest::SetUp();
        ASSERT_TRUE(target_.CreateEx(0, nullptr, "target", WS_POPUP | WS_VISIBLE,
                                     CRect(0, 0, 200, 100), nullptr, 0));
        ASSERT_TRUE(
            script_.CreateEx(0, nullptr, "script", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    }
    void TearDown() override {
        script_.DestroyWindow();
        target_.DestroyWindow();
        SkinWindowTest::TearDown();
    }
    // Opens `menu` at (100, 100) with `script` running inside the loop; what the target heard.
    std::vector<std::string> Track(CCustomMenu& menu, std::vector<std::function<void()>> script,
                                   BOOL* shown = nullptr) {
        target_.heard.clear();
        script_.Run(std::move(script));
        BOOL result;
        {
            MenuWatchdog guard;
            result = menu.TrackPopupMenu(0, 100, 100, &target_);
        }
        if (shown != nullptr) *shown = result;
        script_.KillTimer(ScriptWindow::kTimer);
        display->PumpUntilIdle();
        return target_.heard;
    }
    // Rows of the open menu (a script step).
    std::function<void()> ReadRows(CCustomMenu& menu, std::vector<std::string>& rows) {
        return [&menu, &rows] {
            HWND popup = menu.GetPopupWindow();
            ASSERT_NE(popup, nullptr);
            rows = RowsOf(reinterpret_cast<HMENU>(::SendMessage(popup, MN_GETHMENU, 0, 0)));
        };
    }
    std::function<void()> Key(int vk) {
        return [this, vk] { display->PressKey(vk); };
    }

    MenuTarget target_;
    ScriptWindow script_;
};

// Copy (7001)  hidden (7002)  Paste (7003, disabled)  ---  Mode > [Grid (7004, checked),
// List (70005)]  Wide id (123456)
OwnedTree SampleTree() {
    OwnedTree root(CreateDSMenuItem(0, 1, 0, "root", "root", nullptr));
    AppendDSMenuSubItem(root.get(), CreateDSMenuItem(7001, 16, 0, "Copy", "", "ICON_ADD"));
    AppendDSMenuSubItem(root.get(), CreateDSMenuItem(7002, 16, 0x10, "Hidden", "", nullptr));
    AppendDSMenuSubItem(root.get(), CreateDSMenuItem(7003, 16, 0x3, "Paste", "", nullptr));
    AppendDSMenuSubItem(root.get(), CreateDSMenuItem(0, 256, 0, "", "", nullptr));
    DSMenuItem* mode = CreateDSMenuItem(0, 1, 0, "Mode", "", nullptr);
    AppendDSMenuSubItem(mode, CreateDSMenuItem(7004, 0x1010, 0x8, "Grid", "", nullptr));
    AppendDSMenuSubItem(mode, CreateDSMenuItem(70005, 16, 0, "List", "", nullptr));
    AppendDSMenuSubItem(root.get(), mode);
    AppendDSMenuSubItem(root.get(), CreateDSMenuItem(123456, 16, 0, "Wide id", "", nullptr));
    return root;
}

TEST_F(CustomMenuTest, RowsFollowTheTreesKindsAndStates) {
    OwnedTree tree = SampleTree();
    CCustomMenu menu;
    ASSERT_TRUE(menu.Create());
    menu.SetMenuItem(tree.get());
    std::vector<std::string> rows;
    const auto heard = Track(menu, {ReadRows(menu, rows), Key(VK_ESCAPE)});
    const std::vector<std::string> expected = {"Copy", "Paste (grey)", "---", "Mode [2 items]",
                                               "Wide id"};
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(heard, std::vector<std::string>{"closed"});
    EXPECT_EQ(menu.GetPopupWindow(), nullptr);
}

TEST_F(CustomMenuTest, AChoicePostsTheCommandThenTheClosedNotice) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        std::vector<std::string> heard;
    } cases[] = {
        {"first row", {VK_DOWN, VK_RETURN}, {"cmd 7001", "closed"}},
        {"a disabled row is not chosen", {VK_DOWN, VK_DOWN, VK_RETURN, VK_ESCAPE}, {"closed"}},
        {"a row in a pop-up, checked", {VK_UP, VK_UP, VK_RIGHT, VK_RETURN}, {"cmd 7004", "closed"}},
        {"the row's own id, past 16 bits", {VK_UP, VK_RETURN}, {"cmd 123456", "closed"}},
        {"dismissed", {VK_DOWN, VK_ESCAPE}, {"closed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OwnedTree tree = SampleTree();
        CCustomMenu menu;
        ASSERT_TRUE(menu.Create());
        menu.SetMenuItem(tree.get());
        std::vector<std::function<void()>> script;
        for (int vk : c.keys) script.push_back(Key(vk));
        script.push_back([] { EndMenu(); });  // a script that did not close it
        EXPECT_EQ(Track(menu, script), c.heard);
    }
}

TEST_F(CustomMenuTest, NothingIsShownBeforeCreateOrInsideAnotherMenu) {
    OwnedTree tree = SampleTree();
    CCustomMenu menu;
    menu.SetMenuItem(tree.get());
    BOOL shown = TRUE;
    EXPECT_EQ(Track(menu, {}, &shown), std::vector<std::string>{"closed"});
    EXPECT_FALSE(shown);
    EXPECT_EQ(menu.AppendMenu("Copy", CCustomMenu::kAppendItem, 1, nullptr), 0);

    // A second menu while one is open shows nothing and only says it closed.
    ASSERT_TRUE(menu.Create());
    CCustomMenu inner;
    ASSERT_TRUE(inner.Create());
    inner.SetMenuItem(tree.get());
    BOOL innerShown = TRUE;
    const auto heard = Track(
        menu, {[&] { innerShown = inner.TrackPopupMenu(0, 10, 10, &target_); }, Key(VK_ESCAPE)});
    EXPECT_FALSE(innerShown);
    EXPECT_EQ(heard, (std::vector<std::string>{"closed", "closed"}));
}

TEST_F(CustomMenuTest, AppendedItemsBelongToTheMenuUntilHandedBack) {
    CCustomMenu menu;
    ASSERT_TRUE(menu.Create());
    EXPECT_EQ(menu.AppendMenu("Open", CCustomMenu::kAppendItem, 11, "ICON_ADD"), 1);
    EXPECT_EQ(menu.AppendMenu("", CCustomMenu::kAppendSeparator, 0, nullptr), 1);
    EXPECT_EQ(menu.AppendMenu("More", CCustomMenu::kAppendPopup, 99, nullptr), 1);
    EXPECT_EQ(menu.AppendSubMenuItem(2, 12, "Deeper"), 1);
    EXPECT_EQ(menu.AppendSubMenuItem(7, 13, "Nowhere"), 0);
    DSMenuItem* root = menu.GetMenuItem();
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->szCaption, "POPMENU");
    EXPECT_EQ(root->nKind, 1);
    EXPECT_EQ(GetDSMenuSubItem(root, 2)->nCommandId, 0);  // a pop-up carries no command
    EXPECT_STREQ(GetDSMenuSubItem(root, 0)->szTip, "Open");
    std::vector<std::string> rows;
    const auto heard =
        Track(menu, {ReadRows(menu, rows), Key(VK_UP), Key(VK_RIGHT), Key(VK_RETURN)});
    EXPECT_EQ(rows, (std::vector<std::string>{"Open", "---", "More [1 items]"}));
    EXPECT_EQ(heard, (std::vector<std::string>{"cmd 12", "closed"}));

    // Radio marks on the first two rows only.
    EXPECT_EQ(menu.CheckRadioItem(nullptr, 1), 1);
    EXPECT_EQ(GetDSMenuSubItem(root, 0)->nState & 0x8, 0);
    EXPECT_EQ(GetDSMenuSubItem(root, 1)->nState & 0x8, 0x8);
    EXPECT_EQ(GetDSMenuSubItem(root, 2)->nState & 0x8, 0);
    EXPECT_EQ(menu.CheckRadioItem(nullptr, 2), 1);
    EXPECT_EQ(GetDSMenuSubItem(root, 1)->nState & 0x8, 0);

    // Handed back: the caller frees the tree (a double free or a leak would be reported).
    CCustomMenu kept;
    ASSERT_TRUE(kept.Create());
    kept.AppendMenu("Keep", CCustomMenu::kAppendItem, 1, nullptr);
    OwnedTree mine(kept.GetMenuItem());
    kept.ResetTrackState();
}

TEST_F(CustomMenuTest, RegisteredBarsAreShownAndNeverFreed) {
    ASSERT_EQ(RegisterCommandBars(), 1);
    OwnedTree bar = SampleTree();
    ASSERT_EQ(RegisterCommandBar("MENU_TEST_BAR", bar.release()), 1);
    for (int round = 0; round < 2; ++round) {
        CCustomMenu menu;
        ASSERT_TRUE(menu.Create());
        menu.LoadMenu("MENU_TEST_BAR");
        EXPECT_EQ(menu.GetMenuItem(), FindCommandBar("MENU_TEST_BAR"));
        // A change made elsewhere shows in the menu.
        FindCommandBarItem("MENU_TEST_BAR", 2)->nState = round == 0 ? 0x3 : 0;
        std::vector<std::string> rows;
        Track(menu, {ReadRows(menu, rows), Key(VK_ESCAPE)});
        ASSERT_EQ(rows.size(), 5u);
        EXPECT_EQ(rows[1], round == 0 ? "Paste (grey)" : "Paste");
    }
    CCustomMenu unknown;
    ASSERT_TRUE(unknown.Create());
    unknown.LoadMenu("NO_SUCH_BAR");
    EXPECT_EQ(unknown.GetMenuItem(), nullptr);
    ReleaseCommandBars();
}

// ---- The menu bar of the frame, over the frame's menu tree ----

// Texts of the menu tree from the test's text table.
CResourceIni* g_menuTexts = nullptr;
std::string TableText(unsigned id) { return CResourceIni::LoadText(g_menuTexts, id); }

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
        g_menuTexts = nullptr;
        delete table_;
        table_ = nullptr;
        AfxSetResourceHandle(nullptr);
        SkinWindowTest::TearDownTestSuite();
    }
    void SetUp() override {
        CustomMenuTest::SetUp();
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
    void Shot(const std::string& name) {
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console/frame");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }

    static CResourceIni* table_;
    LCID saved_ = 0;
    skin::SkinHost* savedHost_ = nullptr;
    CCoreSkinHost coreHost_;
};
CResourceIni* MenuBarTest::table_ = nullptr;

TEST_F(MenuBarTest, TheToolsMenuOpensFromTheBarAndSendsItsCommand) {
    struct Case {
        const char* language;
        int table;  // the text table's language: 1 English, 0 Chinese
        LCID locale;
    } cases[] = {{"en", 1, 1033}, {"zh", 0, 2052}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        table_->m_pTable->SetLanguage(c.table);
        SetThreadLocale(c.locale);
        auto* frame = new MenuBarFrame;  // deletes itself when its window goes
        ASSERT_TRUE(frame->Create(nullptr, "Tarvex", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600)));
        display->PumpUntilIdle();
        ASSERT_EQ(frame->bar.GetItemCount(), kMainMenuCount);
        const CRect tools = frame->bar.GetItemRect(5);
        POINT at{tools.CenterPoint().x, tools.CenterPoint().y};
        frame->bar.ClientToScreen(&at);
        std::vector<std::string> rows;
        bool openWhileShown = false;
        script_.Run({[&] {
                         auto* popup = dynamic_cast<CCustomMenuBarPopup*>(frame->bar.GetPopup());
                         ASSERT_NE(popup, nullptr);
                         HWND window = popup->GetPopupWindow();
                         ASSERT_NE(window, nullptr);
                         rows = RowsOf(
                             reinterpret_cast<HMENU>(::SendMessage(window, MN_GETHMENU, 0, 0)));
                     },
                     [&] { Shot(std::string("menu_bar_tools_") + c.language); }, Key(VK_DOWN),
                     Key(VK_RETURN), [] { EndMenu(); }});
        {
            MenuWatchdog guard;
            display->Click(at.x, at.y);
            display->PumpUntilIdle();
        }
        openWhileShown = rows.size() == 8;
        EXPECT_TRUE(openWhileShown) << rows.size();
        if (rows.size() == 8) {
            EXPECT_EQ(rows[0], "ping");
            EXPECT_EQ(rows[7], CResourceIni::LoadText(table_, 32940) + " [1 items]");
        }
        EXPECT_EQ(frame->commands, std::vector<int>{527});
        EXPECT_EQ(frame->bar.GetOpenItem(), nullptr);  // the bar heard the menu close
        frame->DestroyWindow();
        display->PumpUntilIdle();
    }
}

}  // namespace
