// The context menus of the monitored-objects pane: the rows each node kind shows for the user's
// rights, the object's disable marks, the clipboard and a monitor's plug-in (as tables), the
// remote tools a device's menu ends with, the menu a right click opens over the tree, and the
// find dialog its find row opens, stepping through the hits in the tree.
#include "console/navigation/monitor_tree_menus.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "console/controls/hq_find_dlg.h"
#include "console/core/user.h"
#include "console/frame/custom_menu.h"
#include "console/navigation/hq_monitor_tree_view.h"
#include "monitor_tree_fixture.h"
#include "skin/controls/ds_menu_item.h"

namespace left_test {
namespace {

// The rows of a menu tree as text: command ids, "-" for a separator, "(x)" for a row shown but
// not to be chosen, a pop-up's rows in brackets.
std::string Rows(const DSMenuItem* item) {
    std::string out;
    const int count = GetDSMenuSubItemCount(item);
    for (int i = 0; i < count; ++i) {
        const DSMenuItem* row = GetDSMenuSubItem(item, i);
        if (!out.empty()) out += " ";
        if (row->nKind == 256) {
            out += "-";
            continue;
        }
        std::string id = std::to_string(row->nCommandId);
        if (row->nState & kMenuItemDisabledState) id = "(" + id + ")";
        out += id;
        if (row->nKind == 1) out += "[" + Rows(row) + "]";
    }
    return out;
}

std::string MenuOf(const MonitorMenuFacts& facts) {
    DSMenuItem* root = BuildMonitorTreeMenu(facts, [](unsigned id) { return std::to_string(id); });
    const std::string rows = Rows(root);
    FreeDSMenuItem(root);
    return rows;
}

MonitorMenuFacts Facts(int kind, bool operate, bool view, bool found, bool disabled,
                       bool clipboard = false, const char* plugin = "", bool deletable = false) {
    MonitorMenuFacts f;
    f.kind = kind;
    f.mayOperate = operate;
    f.mayView = view;
    f.objectFound = found;
    f.disabled = disabled;
    f.clipboardFilled = clipboard;
    f.plugin = plugin;
    f.monitorDeletable = deletable;
    return f;
}

constexpr const char* kOrder = "257[303 - 304 305 306]";
constexpr const char* kDeviceOrder = "257[303 - 304 305 307 306]";

TEST(MonitorTreeMenusTest, EachKindShowsTheRowsItsFactsAllow) {
    const std::string order = kOrder;
    const std::string deviceOrder = kDeviceOrder;
    const struct {
        const char* what;
        MonitorMenuFacts facts;
        std::string rows;
    } cases[] = {
        {"root, may operate, empty clipboard", Facts(4, true, true, true, false),
         "280 - 279 296 - (263) - " + order + " 273 - 345"},
        {"root, may operate, something copied", Facts(4, true, true, true, false, true),
         "280 - 279 296 - 263 - " + order + " 273 - 345"},
        {"root, no rights", Facts(4, false, false, true, false), order + " 273 - 345"},
        {"group enabled", Facts(3, true, true, true, false),
         "282 - 279 296 - (263) - 297 - 264 - 287 - 345 " + order + " - 257[342 343] 309 273"},
        {"group disabled", Facts(3, true, true, true, true),
         "282 - 279 296 - (263) - 297 - 267 - 287 - 345 " + order + " - 257[342 343] 309 273"},
        {"group unknown to the document", Facts(3, true, true, false, false),
         "282 - 279 296 - (263) - 297 - 267 - 264 - 287 - 345 " + order +
             " - 257[342 343] 309 273"},
        {"group, view only", Facts(3, false, true, true, false),
         "283 - " + order + " - 257[342 343] 309 273"},
        {"device enabled", Facts(2, true, true, true, false),
         "294 - 289 259 - 297 - 261 262 - 264 596 - 271 " + deviceOrder + " 342 309 273"},
        {"device disabled", Facts(2, true, true, true, true),
         "294 - 289 - 297 - 261 262 - 267 - 271 " + deviceOrder + " 342 309 273"},
        {"device, view only", Facts(2, false, true, true, false),
         "295 - 259 - " + deviceOrder + " 342 309 273"},
        {"device, view only, disabled", Facts(2, false, true, true, true),
         "295 - " + deviceOrder + " 342 309 273"},
        {"monitor enabled, deletable", Facts(1, true, true, true, false, false, "Ping", true),
         "298 - 259 260 - 264 596 - 271 273"},
        {"monitor disabled, kept by its type", Facts(1, true, true, true, true, false, "Ping"),
         "298 - 267 - 273"},
        {"passive monitor, may operate", Facts(1, true, true, true, false, false, "SyslogPassive"),
         "298 - 264 596 - 273"},
        {"passive monitor, view only", Facts(1, false, true, true, false, false, "SyslogPassive"),
         "299 - 259 260 - 273"},
        {"monitor, no rights", Facts(1, false, false, true, false, false, "Ping"), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(MenuOf(c.facts), c.rows) << c.what;
}

TEST(MonitorTreeMenusTest, RowsCarryTheirTextsAndIcons) {
    DSMenuItem* root = BuildMonitorTreeMenu(Facts(3, true, true, true, false),
                                            [](unsigned id) { return "t" + std::to_string(id); });
    EXPECT_STREQ(root->szCaption, kMonitorMenuRootKey);
    EXPECT_EQ(root->nKind, 1);
    const DSMenuItem* edit = GetDSMenuSubItem(root, 0);
    EXPECT_STREQ(edit->szCaption, "t33158");
    EXPECT_STREQ(edit->szTip, "t33158");
    EXPECT_STREQ(edit->szIconKey, "ICON_EDIT");
    // The export pop-up's first row has a tip of its own.
    const DSMenuItem* exportRow = nullptr;
    for (int i = 0; i < GetDSMenuSubItemCount(root); ++i)
        if (GetDSMenuSubItem(root, i)->nKind == 1 &&
            std::string(GetDSMenuSubItem(root, i)->szCaption) == "t34276")
            exportRow = GetDSMenuSubItem(root, i);
    ASSERT_NE(exportRow, nullptr);
    EXPECT_STREQ(GetDSMenuSubItem(exportRow, 0)->szCaption, "t33983");
    EXPECT_STREQ(GetDSMenuSubItem(exportRow, 0)->szTip, "t33439");
    FreeDSMenuItem(root);
    for (const char* plugin : {"MonitorPassive", "SyslogPassive", "SnmpTrapPassive", "MorePassive"})
        EXPECT_TRUE(IsPassiveMonitorPlugin(plugin)) << plugin;
    EXPECT_FALSE(IsPassiveMonitorPlugin("VlanPassive"));
}

using MonitorTreeMenuPaneTest = MonitorTreeTest;

TEST_F(MonitorTreeMenuPaneTest, ADevicesMenuEndsWithItsRemoteToolsWhenThereAreAny) {
    CHqMonitorTreeView& pane = MakeView();
    pane.SendMessage(CHqMonitorTreeView::kSelectNodeMessage,
                     reinterpret_cast<WPARAM>(Node("1.1.1")), 0);
    // No user: no rights; without remote tools the menu ends with the find row.
    DSMenuItem* plain = pane.BuildContextMenu(Node("1.1.1"));
    EXPECT_EQ(Rows(plain), std::string(kDeviceOrder) + " 342 309 273");
    FreeDSMenuItem(plain);
    std::vector<std::string> asked;
    SetRemoteToolMenuBuilder([&](const std::string& id) {
        asked.push_back(id);
        DSMenuItem* tools = CreateDSMenuItem(257, 1, 0, "Remote", "Remote", nullptr);
        AppendDSMenuSubItem(tools, CreateDSMenuItem(900, 16, 0, "Telnet", "Telnet", nullptr));
        return tools;
    });
    DSMenuItem* with = pane.BuildContextMenu(Node("1.1.1"));
    EXPECT_EQ(Rows(with), std::string(kDeviceOrder) + " 342 309 273 - 257[900]");
    FreeDSMenuItem(with);
    EXPECT_EQ(asked, std::vector<std::string>{"1.1.1"});
    // A monitor's menu asks for none; BuildMonitorMenu is for monitors only.
    EXPECT_EQ(pane.BuildMonitorMenu(Node("1.1.1")), nullptr);
    DSMenuItem* monitor = pane.BuildMonitorMenu(Node("1.1.1.1"));
    EXPECT_EQ(Rows(monitor), "");
    FreeDSMenuItem(monitor);
    EXPECT_EQ(asked.size(), 1u);
    SetRemoteToolMenuBuilder(nullptr);
}

TEST_F(MonitorTreeMenuPaneTest, ARightClickShowsTheSelectedNodesMenu) {
    for (int language : {1, 2}) {
        SCOPED_TRACE(language);
        UseLanguage(language);
        CHqMonitorTreeView& pane = MakeView();
        // An operator who may change everything below the root.
        CUser user;
        user.m_objectRights["1"] = {"group"};
        pane.UseUser(&user);
        pane.SendMessage(CHqMonitorTreeView::kSelectNodeMessage,
                         reinterpret_cast<WPARAM>(Node("1.1.1")), 0);
        CDSTreeCtrl& tree = pane.GetTree();
        RECT r;
        ASSERT_TRUE(tree.LookupItemRect(pane.FindItem(Node("1.1.1")), &r));
        POINT p{r.left + tree.GetOrigin().x + 60, r.top + tree.GetOrigin().y + 10};
        ::ClientToScreen(tree.m_hWnd, &p);
        display->MoveMouse(p.x, p.y);
        display->PumpUntilIdle();
        display->Press(1);
        display->PumpUntilIdle();
        display->Release(1);
        display->PumpUntilIdle();
        EXPECT_EQ(pane.GetContextNode(), Node("1.1.1"));
        DSMenuItem* shown = pane.GetContextMenu()->GetMenuItem();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(Rows(shown), "294 - 289 259 - 297 - 261 262 - 264 596 - 271 " +
                                   std::string(kDeviceOrder) + " 342 309 273");
        ASSERT_NE(pane.GetContextMenu(), nullptr);
        HWND popup = pane.GetContextMenu()->GetPopupWindow();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(::IsWindowVisible(popup));
        Shot(language == 1 ? "monitor_tree_device_menu_en" : "monitor_tree_device_menu_zh");
        // Escape closes it.
        display->PressKey(VK_ESCAPE);
        display->PumpUntilIdle();
        view.reset();
        display->PumpUntilIdle();
    }
}

// A right release whose press the tree never saw (it went to a window that was closing) comes
// over another item than the selected one: no menu, rather than the selected node's commands
// beside the item under the pointer.
TEST_F(MonitorTreeMenuPaneTest, AReleaseWithoutItsPressOverAnotherItemShowsNoMenu) {
    CHqMonitorTreeView& pane = MakeView();
    CUser user;
    user.m_objectRights["1"] = {"group"};
    pane.UseUser(&user);
    pane.SendMessage(CHqMonitorTreeView::kSelectNodeMessage,
                     reinterpret_cast<WPARAM>(Node("1.1.1")), 0);
    CDSTreeCtrl& tree = pane.GetTree();
    RECT r;
    ASSERT_TRUE(tree.LookupItemRect(pane.FindItem(Node("1.2")), &r));
    const LPARAM at = MAKELPARAM(r.left + tree.GetOrigin().x + 30, r.top + tree.GetOrigin().y + 8);
    tree.SendMessage(WM_RBUTTONUP, 0, at);
    display->PumpUntilIdle();
    EXPECT_EQ(pane.GetContextNode(), nullptr);
    EXPECT_EQ(pane.GetContextMenu(), nullptr);
    EXPECT_EQ(::FindWindow("CustomMenu", nullptr), nullptr);
    // The whole click on that item: its own menu.
    tree.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, at);
    tree.SendMessage(WM_RBUTTONUP, 0, at);
    display->PumpUntilIdle();
    EXPECT_EQ(pane.GetContextNode(), Node("1.2"));
    display->PressKey(VK_ESCAPE);
    display->PumpUntilIdle();
    view.reset();
    display->PumpUntilIdle();
}

// The find (or a page) moves the selection by program after the operator clicked an item; a right
// click on that item then selects it again and opens its own menu.
TEST_F(MonitorTreeMenuPaneTest, ARightClickAfterTheSelectionMovedOpensTheClickedItemsMenu) {
    CHqMonitorTreeView& pane = MakeView();
    CUser user;
    user.m_objectRights["1"] = {"group"};
    pane.UseUser(&user);
    ClickItem(pane, "1.2", 60);
    pane.SendMessage(CHqMonitorTreeView::kSelectNodeMessage,
                     reinterpret_cast<WPARAM>(Node("1.1.1")), 0);
    ASSERT_EQ(pane.GetTree().GetSelectedItem(), pane.FindItem(Node("1.1.1")));
    CDSTreeCtrl& tree = pane.GetTree();
    RECT r;
    ASSERT_TRUE(tree.LookupItemRect(pane.FindItem(Node("1.2")), &r));
    POINT p{r.left + tree.GetOrigin().x + 30, r.top + tree.GetOrigin().y + 8};
    ::ClientToScreen(tree.m_hWnd, &p);
    display->MoveMouse(p.x, p.y);
    display->PumpUntilIdle();
    display->Press(1);
    display->PumpUntilIdle();
    display->Release(1);
    display->PumpUntilIdle();
    EXPECT_EQ(pane.GetTree().GetSelectedItem(), pane.FindItem(Node("1.2")));
    EXPECT_EQ(pane.GetContextNode(), Node("1.2"));
    display->PressKey(VK_ESCAPE);
    display->PumpUntilIdle();
    view.reset();
    display->PumpUntilIdle();
}

TEST_F(MonitorTreeMenuPaneTest, TheFindRowOpensTheFindDialogThatStepsThroughTheHits) {
    for (int language : {1, 2}) {
        SCOPED_TRACE(language);
        UseLanguage(language);
        CHqMonitorTreeView& pane = MakeView();
        pane.SetNoticeShower([](const std::string&, const std::string&, int) { return 1u; });
        // The menus' find row: the dialog, at the root.
        pane.SendMessage(WM_COMMAND, CHqMonitorTreeView::kFindCommand, 0);
        HqFindDlg* find = pane.GetFindDialog();
        ASSERT_NE(find, nullptr);
        ASSERT_TRUE(find->IsWindowVisible());
        EXPECT_EQ(find->GetSearch().GetStart(), Node("1"));
        // Three hits of "i": Beijing, core-switch, ping (the walk goes on from the last one).
        find->SetDlgItemText(HqFindDlg::kTextEdit, "i");
        const char* hits[] = {"1.1", "1.1.1", "1.1.1.1"};
        for (const char* id : hits) {
            SCOPED_TRACE(id);
            find->SendMessage(WM_COMMAND, IDOK, 0);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (find->IsSearching() && std::chrono::steady_clock::now() < deadline) {
                display->PumpUntilIdle();
                std::this_thread::yield();
            }
            display->PumpUntilIdle();
            EXPECT_EQ(pane.GetTree().GetSelectedItem(), pane.FindItem(Node(id)));
        }
        Shot(language == 1 ? "monitor_tree_find_en" : "monitor_tree_find_zh");
        // A selection in the tree while it shows becomes its start.
        ClickItem(pane, "1.2", 60);
        EXPECT_EQ(find->GetSearch().GetStart(), Node("1.2"));
        view.reset();
        display->PumpUntilIdle();
    }
}

}  // namespace
}  // namespace left_test
