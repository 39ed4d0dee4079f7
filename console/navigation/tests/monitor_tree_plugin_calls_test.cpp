// The items monitor plug-ins and device types add to the monitor tree's menus: where they stand
// and how they are numbered, the posts a chosen one makes, and the call itself through a probe
// library (its arguments, the resource module, the template changes it reports back, the names
// refused and the texts shown); and the sample WMI host's item running InstrumentView, which
// runs "os get Caption" through tarvex-wmic.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "arborstore/arborstore.h"
#include "console/common/request_dialogs.h"
#include "console/common/requests/scan_range_request.h"
#include "console/controls/excel_delivery.h"
#include "console/core/handed_text.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/resource_ini.h"
#include "console/core/user.h"
#include "console/core/view_codes.h"
#include "console/data/web_handle_pool.h"
#include "console/frame/custom_menu.h"
#include "console/frame/menu_wnd.h"
#include "console/navigation/aotu_topo_tree_ctrl.h"
#include "console/navigation/dynamic_menu.h"
#include "console/navigation/plugin_library_call.h"
#include "context_node_click.h"
#include "monitor_tree_fixture.h"
#include "platform/modules.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/resources.h"
#include "platform/win_app.h"
#include "skin/controls/ds_menu_item.h"
#include "standins/nnm_service.h"
#include "standins/web_service.h"
#include "testing/env_guard.h"
#include "testing/temp_folder.h"

namespace left_test {
namespace {

// The console's application object: a plug-in's dialog belongs to its main window.
CWinApp g_callsApp("navigation-calls-test");

constexpr const char* kProbe = "NavMenuProbe.dll";

// The templates the probe's items live in, as the server keeps them (the tree's cache copies
// them from there).
constexpr const char* kProbeTemplates = R"(key PluginData ProbePlugin\DynMenu\a_record
prop zqlabel text Record the call
prop zqdll text NavMenuProbe.dll
prop zqdllfun text ProbeMonitorItem
key PluginData ProbePlugin\DynMenu\b_missing_export
prop zqlabel text Missing export
prop zqdll text NavMenuProbe.dll
prop zqdllfun text NoSuchExport
key PluginData ProbePlugin\DynMenu\c_no_library
prop zqlabel text No library
prop zqdllfun text ProbeMonitorItem
key PluginData ProbePlugin\DynMenu\d_absent_library
prop zqlabel text Absent library
prop zqdll text NoSuchLibrary.dll
prop zqdllfun text ProbeMonitorItem
key PluginData ProbePlugin\DynMenu\e_up
prop zqlabel text Up a folder
prop zqdll text ../NavMenuProbe.dll
prop zqdllfun text ProbeMonitorItem
key PluginData ProbePlugin\DynMenu\f_absolute
prop zqlabel text Absolute path
prop zqdll text /tmp/libNavMenuProbe.so
prop zqdllfun text ProbeMonitorItem
key PluginData ProbePlugin\DynMenu\g_backslash
prop zqlabel text Backslash
prop zqdll text a\\NavMenuProbe.dll
prop zqdllfun text ProbeMonitorItem
key PluginData EmptyPlugin\DynMenu
prop zqlabel text nothing below
key EntityTemplate Probe\Device\_dynMenu\a_device
prop zqlabel text Device call
prop zqdll text NavMenuProbe.dll
prop zqdllfun text ProbeDeviceItem
key EntityTemplate Probe\Device\_dynMenu\b_missing_export
prop zqlabel text Missing device export
prop zqdll text NavMenuProbe.dll
prop zqdllfun text NoSuchExport
key EntityTemplate Probe\Device\_dynMenu\c_up
prop zqlabel text Outside
prop zqdll text ..
prop zqdllfun text ProbeDeviceItem
key EntityTemplate Probe\Custom
prop zqpluginname text CustomProbe
key PluginData CustomProbe
prop zqlabel text a template the probe deletes
)";

// Stands for the console's main window: runs the next script step whenever a modal loop it owns
// goes idle (a plug-in's dialog); the script's last step ends the dialog.
class ScriptedOwner : public CWnd {
public:
    std::vector<std::function<void()>> steps;
    std::size_t next = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_ENTERIDLE) {
            if (next < steps.size()) steps[next++]();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class PluginCallsTest : public MonitorTreeTest {
protected:
    void SetUp() override {
        MonitorTreeTest::SetUp();
        if (HasFatalFailure()) return;
        const std::filesystem::path extra = dir_ / "probe-templates";
        std::filesystem::create_directories(extra);
        std::ofstream(extra / "templates.txt") << kProbeTemplates;
        std::string error;
        ASSERT_TRUE(server_->LoadFixtures(extra.string(), &error)) << error;
        // The tree's local template cache, brought up to date from the server as a login does.
        ASSERT_EQ(ARB_OpenFile((dir_ / "template.arb").c_str(), document->m_hTemplateCache, 1), 1);
        ASSERT_EQ(document->SyncTemplateCache(server, document->m_hTemplateCache), 1);
        Add("1.1.5", TreeData::kKindDevice, "probe-host", 1, {{"zqdevicetype", "Probe\\Device"}});
        Add("1.1.5.1", TreeData::kKindMonitor, "probe", 1, {{"zqpluginname", "ProbePlugin"}});
        Add("1.1.5.2", TreeData::kKindMonitor, "empty", 1, {{"zqpluginname", "EmptyPlugin"}});
        log_ = dir_ / "probe.log";
        ::setenv("TARVEX_MENU_PROBE_LOG", log_.c_str(), 1);
        tarvex::set_plugin_folder(tarvex_test::BuildPath("test-modules/menu-probe"));
        CHqBaseApp::GetInstance()->m_nWebPort = 8177;
        // An operator who may change everything below the root.
        operatorUser.m_objectRights["1"] = {"group"};
    }
    void TearDown() override {
        ::unsetenv("TARVEX_MENU_PROBE_LOG");
        tarvex::set_plugin_folder("");
        CHqBaseApp::GetInstance()->m_nWebPort = 8121;
        // The document closes its template cache itself.
        if (document) document->StopThreads();
        MonitorTreeTest::TearDown();
    }
    CHqMonitorTreeView& MakePane() {
        CHqMonitorTreeView& pane = MakeView();
        pane.UseUser(&operatorUser);
        pane.SetNoticeShower([this](const std::string& text, const std::string&, int) {
            notices.push_back(text);
            return 1u;
        });
        return pane;
    }
    std::vector<std::string> ProbeLog() const {
        std::vector<std::string> lines;
        std::ifstream in(log_);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // A 2202 or 2203 as a chosen item posts it: the key in a block of new[].
    static LPARAM KeyBlock(const std::string& key) {
        char* block = new char[key.size() + 1]();
        key.copy(block, key.size());
        return reinterpret_cast<LPARAM>(block);
    }
    bool LocalKeyExists(const char* main, const char* path) {
        void* key = reinterpret_cast<void*>(-1);
        const bool found = ARB_OpenKey(document->m_hTemplateCache, key, main, path, 8) == 1;
        if (key != reinterpret_cast<void*>(-1)) ARB_CloseARBHandle(key);
        return found;
    }

    std::filesystem::path log_;
    CUser operatorUser;
    std::vector<std::string> notices;
};

// The rows of a menu as text: ids, "-" a separator, "(id)" a greyed row, "(-)" a greyed one.
std::string RowsOf(const DSMenuItem* item) {
    std::string out;
    for (int i = 0; i < GetDSMenuSubItemCount(item); ++i) {
        const DSMenuItem* row = GetDSMenuSubItem(item, i);
        std::string text = row->nKind == 256 ? "-" : std::to_string(row->nCommandId);
        if (row->nState == 3) text = "(" + text + ")";
        if (row->nKind == 1) text += "[...]";
        out += (out.empty() ? "" : " ") + text;
    }
    return out;
}

TEST_F(PluginCallsTest, AddedItemsStandAfterTheDeleteRowNumberedInCacheOrder) {
    CHqMonitorTreeView& pane = MakePane();
    struct Case {
        const char* id;
        const char* rows;  // the menu from its delete row on
        std::vector<std::string> keys;
    } cases[] = {
        {"1.1.5.1",
         "271 - 15001 15002 15003 15004 15005 15006 15007 273",
         {"a_record", "b_missing_export", "c_no_library", "d_absent_library", "e_up", "f_absolute",
          "g_backslash"}},
        // An empty DynMenu key adds nothing, not even the separator; the sample's Ping has none.
        {"1.1.5.2", "271 273", {}},
        {"1.1.5", "271 - 10001 10002 10003 257[...]", {"a_device", "b_missing_export", "c_up"}},
        // A device type without _dynMenu.
        {"1.1.1", "271 257[...]", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        DSMenuItem* menu = pane.BuildContextMenu(Node(c.id));
        ASSERT_NE(menu, nullptr);
        const std::string rows = RowsOf(menu);
        FreeDSMenuItem(menu);
        const std::size_t from = rows.find("271");
        ASSERT_NE(from, std::string::npos) << rows;
        std::string expected = c.rows;
        EXPECT_EQ(rows.substr(from, expected.size()), expected) << rows;
        const bool monitor = Node(c.id)->m_nType == TreeData::kKindMonitor;
        const DynamicMenuMap& map = monitor ? pane.GetPluginMenuMap() : pane.GetTemplateMenuMap();
        std::vector<std::string> keys;
        UINT id = monitor ? kFirstPluginMenuId : kFirstTemplateMenuId;
        for (const auto& [command, key] : map) {
            EXPECT_EQ(command, id++) << "ids follow one another";
            keys.push_back(key);
        }
        EXPECT_EQ(keys, c.keys);
        // The other map is emptied by every build.
        EXPECT_TRUE((monitor ? pane.GetTemplateMenuMap() : pane.GetPluginMenuMap()).empty());
    }
}

TEST_F(PluginCallsTest, DeviceItemsAreGreyedWithoutTheDevicesRightAndPluginItemsWaitForTheLoader) {
    CHqMonitorTreeView& pane = MakePane();
    DynamicMenuMap map;
    DSMenuItem* parent = CreateDSMenuItem(257, 1, 0, "", "", nullptr);
    // An operator who may only look at the device.
    operatorUser.m_objectRights["1.1.5"] = {"viewgroup"};
    pane.AppendTemplateMenuItems(map, parent, Node("1.1.5"));
    EXPECT_EQ(RowsOf(parent), "(-) (10001) (10002) (10003)");
    FreeDSMenuItem(parent);
    // Kinds that carry no such items.
    parent = CreateDSMenuItem(257, 1, 0, "", "", nullptr);
    pane.AppendTemplateMenuItems(map, parent, Node("1.1.5.1"));
    pane.AppendPluginMenuItems(map, parent, Node("1.1.5"));
    pane.AppendPluginMenuItems(map, parent, nullptr);
    EXPECT_EQ(RowsOf(parent), "");
    EXPECT_TRUE(map.empty());
    // While the start-up loader still copies the templates, no plug-in items.
    document->StartTemplateLoader([] {});
    ASSERT_TRUE(document->IsTemplateLoadRunning());
    pane.AppendPluginMenuItems(map, parent, Node("1.1.5.1"));
    EXPECT_EQ(RowsOf(parent), "");
    FreeDSMenuItem(parent);
}

TEST_F(PluginCallsTest, ChosenIdsPostTheirItemKeyOnlyInTheirRange) {
    RecordPages({kViewCodeMonitorTree});
    const DynamicMenuMap map = {{9999, "x"},     {10000, "snmp"},   {10001, "first"},
                                {15000, "last"}, {15001, "plugin"}, {20000, "far"}};
    TreeData* node = Node("1.1.1");
    struct Case {
        bool plugin;  // PostMonitorTreeTextEx, else PostMonitorTreeText
        UINT id;
        const char* posted;  // the key, null for no post
    } cases[] = {
        {true, 14999, nullptr},  {true, 15000, "last"},   {true, 15001, "plugin"},
        {true, 20000, "far"},    {true, 15002, nullptr},  {false, 9999, nullptr},
        {false, 10000, "snmp"},  {false, 10001, "first"}, {false, 15000, "last"},
        {false, 15001, nullptr}, {false, 10002, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + (c.plugin ? " plug-in" : " template"));
        received.clear();
        if (c.plugin)
            PostMonitorTreeTextEx(c.id, map, node);
        else
            PostMonitorTreeText(c.id, map, node);
        display->PumpUntilIdle();
        if (c.posted == nullptr) {
            EXPECT_TRUE(received.empty());
            continue;
        }
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].message,
                  c.plugin ? kRunPluginMenuItemMessage : kRunTemplateMenuItemMessage);
        EXPECT_EQ(received[0].wParam, reinterpret_cast<WPARAM>(node));
        std::string key;
        ASSERT_TRUE(TakeMenuItemKey(received[0].lParam, key));
        EXPECT_EQ(key, c.posted);
    }
}

TEST_F(PluginCallsTest, APluginItemCallsItsExportWithKeyServerAndPortOrSaysWhyNot) {
    CHqMonitorTreeView& pane = MakePane();
    const HINSTANCE texts = AfxGetResourceHandle();
    const std::uint64_t unloadsBefore = tarvex::module_unloads();
    struct Case {
        const char* key;
        unsigned text;  // 0: no box
        const char* logged;
    } cases[] = {
        {"a_record", 0, "monitor|1.1.5.1|127.0.0.1|8177|other"},
        {"b_missing_export", 33560, nullptr},
        {"c_no_library", 33966, nullptr},
        {"d_absent_library", 33438, nullptr},
        {"e_up", 33438, nullptr},
        {"f_absolute", 33438, nullptr},
        {"g_backslash", 33438, nullptr},
        {"no_such_item", 33966, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        notices.clear();
        std::filesystem::remove(log_);
        pane.SendMessage(kRunPluginMenuItemMessage, reinterpret_cast<WPARAM>(Node("1.1.5.1")),
                         KeyBlock(c.key));
        if (c.text == 0)
            EXPECT_TRUE(notices.empty());
        else
            EXPECT_EQ(notices, std::vector<std::string>{Text(c.text)});
        if (c.logged != nullptr)
            EXPECT_EQ(ProbeLog(), std::vector<std::string>{c.logged});
        else
            EXPECT_TRUE(ProbeLog().empty());
        // Nothing stays loaded, and the console's texts are the resources again.
        EXPECT_EQ(::GetModuleHandleA(kProbe), nullptr);
        EXPECT_EQ(AfxGetResourceHandle(), texts);
    }
    // The probe was loaded (and unloaded) for the call and the missing export only.
    EXPECT_EQ(tarvex::module_unloads() - unloadsBefore, 2u);
    // No key, or a node of another kind (its copy still freed): nothing.
    notices.clear();
    pane.SendMessage(kRunPluginMenuItemMessage, reinterpret_cast<WPARAM>(Node("1.1.5.1")), 0);
    pane.SendMessage(kRunPluginMenuItemMessage, reinterpret_cast<WPARAM>(Node("1.1.5")),
                     KeyBlock("a_record"));
    pane.SendMessage(kRunTemplateMenuItemMessage, reinterpret_cast<WPARAM>(Node("1.1.5.1")),
                     KeyBlock("a_device"));
    pane.SendMessage(kRunTemplateMenuItemMessage, 0, KeyBlock("a_device"));
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(ProbeLog().empty());
}

TEST_F(PluginCallsTest, ADeviceItemRunsAsTheResourceModuleWithThePaneToReportTo) {
    CHqMonitorTreeView& pane = MakePane();
    // Resources the test's own way round: the call puts this one back, not the console's.
    const HINSTANCE before = AfxGetResourceHandle();
    AfxSetResourceHandle(AfxGetInstanceHandle());
    ASSERT_TRUE(LocalKeyExists("EntityTemplate", "Probe\\Custom"));
    ASSERT_TRUE(LocalKeyExists("PluginData", "CustomProbe"));
    struct Case {
        const char* key;
        unsigned text;
        std::vector<std::string> logged;
    } cases[] = {
        // The probe reports a new monitor's template (none such on the server: 0) and the
        // deletion of Probe\Custom (done: 1).
        {"a_device", 0, {"device|1.1.5|127.0.0.1|8177|self|pane", "answers|0|1"}},
        // A device type's item without its export goes silently.
        {"b_missing_export", 0, {}},
        {"c_up", 33438, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        notices.clear();
        std::filesystem::remove(log_);
        pane.SendMessage(kRunTemplateMenuItemMessage, reinterpret_cast<WPARAM>(Node("1.1.5")),
                         KeyBlock(c.key));
        EXPECT_EQ(ProbeLog(), c.logged);
        if (c.text == 0)
            EXPECT_TRUE(notices.empty());
        else
            EXPECT_EQ(notices, std::vector<std::string>{Text(c.text)});
        EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
        EXPECT_EQ(::GetModuleHandleA(kProbe), nullptr);
    }
    EXPECT_FALSE(LocalKeyExists("EntityTemplate", "Probe\\Custom"));
    EXPECT_FALSE(LocalKeyExists("PluginData", "CustomProbe"));
    AfxSetResourceHandle(before);
}

TEST_F(PluginCallsTest, TheMenusCommandReachesTheItemThroughThePost) {
    CHqMonitorTreeView& pane = MakePane();
    const std::uint64_t unloadsBefore = tarvex::module_unloads();
    // The operator right-clicks the monitor: its menu, with the plug-in's items.
    RightClickNode(*display, pane, Node("1.1.5.1"));
    Shot("monitor_tree_plugin_items_en");
    display->PressKey(VK_ESCAPE);
    display->PumpUntilIdle();
    // Its first item chosen.
    pane.SendMessage(WM_COMMAND, kFirstPluginMenuId, 0);
    display->PumpUntilIdle();
    EXPECT_EQ(ProbeLog(), std::vector<std::string>{"monitor|1.1.5.1|127.0.0.1|8177|other"});
    // An id the menu did not show, and the SNMP command on a monitor, do nothing.
    pane.SendMessage(WM_COMMAND, kFirstPluginMenuId + 40, 0);
    pane.SendMessage(WM_COMMAND, kSnmpConfigCommand, 0);
    display->PumpUntilIdle();
    EXPECT_EQ(ProbeLog().size(), 1u);
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(tarvex::module_unloads() - unloadsBefore, 1u);
}

TEST_F(PluginCallsTest, SnmpCommandOnADeviceCallsTheConfigurationLibraryWithItsSettings) {
    Add("1.1.6", TreeData::kKindDevice, "snmp-switch", 1,
        {{"zqdevicetype", "Network\\Switch"},
         {"_community", "public"},
         {"_port", "161"},
         {"_snmp_version", "2"}});
    CHqMonitorTreeView& pane = MakePane();
    const std::uint64_t unloadsBefore = tarvex::module_unloads();
    RightClickNode(*display, pane, Node("1.1.6"));
    display->PressKey(VK_ESCAPE);
    display->PumpUntilIdle();
    pane.SendMessage(WM_COMMAND, kSnmpConfigCommand, 0);
    display->PumpUntilIdle();
    // Five arguments: the device's name, its type, the server, the user and its SNMP settings
    // in the settings' order; the library is unloaded after the call.
    const std::string user = CHqBaseApp::GetInstance()->GetUserId();
    EXPECT_EQ(ProbeLog(),
              std::vector<std::string>{"snmp|snmp-switch|Network\\Switch|127.0.0.1|" + user +
                                       "|_port=161;_community=public;"
                                       "_snmp_version=2"});
    EXPECT_EQ(::GetModuleHandleA("VarbindWatch.dll"), nullptr);
    EXPECT_EQ(tarvex::module_unloads() - unloadsBefore, 1u);
    EXPECT_TRUE(notices.empty());
}

// Stands for the main frame's status bar: notes the texts 2170 hands it and frees them.
class StatusBarStandIn : public CWnd {
public:
    std::vector<std::string> shown;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == 2170 && lParam != 0) {
            shown.emplace_back(reinterpret_cast<const char*>(lParam));
            FreeHandedText(reinterpret_cast<char*>(lParam));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(PluginCallsTest, MonitorExportAsksFirstThenDeliversTheDevicesMonitorBook) {
    CHqMonitorTreeView& pane = MakePane();
    unsigned answer = IDCANCEL;
    pane.SetNoticeShower([&](const std::string& text, const std::string&, int) {
        notices.push_back(text);
        return answer;
    });
    // The monitor types' inputs come from the local template cache; the export reads the
    // monitors from the application's document.
    host_.treeFile = document->m_hTemplateCache;
    CHqDataDocoment& appDocument = CHqBaseApp::GetInstance()->GetDataDocument();
    for (const char* id : {"1.1.5.1", "1.1.5.2"}) {
        CCommObj* shown = nullptr;
        ASSERT_EQ(document->FindCommObj(id, shown), 0);
        auto copy = std::make_unique<CCommObj>(server, 0, "");
        copy->m_strId = id;
        copy->m_nType = TreeData::kKindMonitor;
        copy->m_strName = shown->m_strName;
        copy->CopyPropMap(shown->m_props);
        appDocument.SetCommObj(id, appDocument.KeepCommObj(std::move(copy)));
    }
    tarvex_test::TempFolder home("monitor-export-home");
    tarvex_test::EnvGuard homeGuard("HOME", home.Path());
    std::vector<std::string> opened;
    ExcelDeliveryHooks hooks;
    hooks.open = [&](const std::string& path) { opened.push_back(path); };
    const ExcelDeliveryHooks saved = SetExcelDeliveryHooks(hooks);
    StatusBarStandIn statusBar;
    ASSERT_TRUE(statusBar.CreateEx(0, "Static", "", WS_POPUP, CRect(0, 0, 4, 4), nullptr, 0));
    const HWND mainFrame = GetViewWindow(kViewCodeMainFrame);
    RegisterViewWindow(kViewCodeMainFrame, statusBar.m_hWnd);
    RightClickNode(*display, pane, Node("1.1.5"));
    display->PressKey(VK_ESCAPE);
    display->PumpUntilIdle();
    for (unsigned given : {static_cast<unsigned>(IDCANCEL), static_cast<unsigned>(-1),
                           static_cast<unsigned>(IDOK)}) {
        answer = given;
        pane.SendMessage(WM_COMMAND, 344, 0);
        display->PumpUntilIdle();
    }
    // One question each time; a book only after the OK.
    EXPECT_EQ(notices, std::vector<std::string>(3, Text(33440)));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(opened[0])) << opened[0];
    // The status bar tells where the book went.
    EXPECT_EQ(statusBar.shown, std::vector<std::string>{opened[0]});
    RegisterViewWindow(kViewCodeMainFrame, mainFrame);
    statusBar.DestroyWindow();
    SetExcelDeliveryHooks(saved);
    host_.treeFile = reinterpret_cast<void*>(-1);
    for (const char* id : {"1.1.5.1", "1.1.5.2"}) appDocument.RemoveCommObj(id);
}

// A new operator's first steps in the pane, with the mouse and the context menus, in both
// languages: a device disabled from its menu, cut and pasted into another group, a plug-in's item
// run on a monitor, and a device search started from the topology tree whose found devices join
// the monitor tree. The server side of each step answers as the stand-ins do; pictures of every
// step are kept.
class NewOperatorRunTest : public PluginCallsTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        PluginCallsTest::SetUp();
        if (HasFatalFailure()) return;
        // The group the search fills, as the server holds it; found devices are read through the
        // web service.
        const std::filesystem::path extra = dir_ / "search-group";
        std::filesystem::create_directories(extra);
        std::ofstream(extra / "group.txt") << "entity ZQSE 1.2\nprop zqname text Shanghai\n";
        std::string error;
        ASSERT_TRUE(server_->LoadFixtures(extra.string(), &error)) << error;
        standins::WebServiceOptions web;
        web.data_port = port_;
        web_ = std::make_unique<standins::WebService>(web);
        ASSERT_TRUE(web_->Start(&error)) << error;
        host_.webPort = web_->port();
        InitWebHandlePool();
        CreateWebHandles();
        ASSERT_TRUE(topoHost.CreateEx(0, nullptr, "Maps", WS_POPUP | WS_VISIBLE, 300, 20, 220, 300,
                                      nullptr, nullptr));
        UseLanguage(GetParam());
        suffix = GetParam() == 1 ? "en" : "zh";
    }
    void TearDown() override {
        topoTree.reset();
        if (::IsWindow(topoHost.m_hWnd)) topoHost.DestroyWindow();
        ClearRequestRegistrations();
        view.reset();
        if (display) display->PumpUntilIdle();
        PluginCallsTest::TearDown();
        FreeWebHandlePool();
        web_.reset();
    }
    // Clicks the row of `command` in the context menu the pane shows now.
    void ChooseRow(CHqMonitorTreeView& pane, int command) {
        CCustomMenu* menu = pane.GetContextMenu();
        ASSERT_NE(menu, nullptr);
        CMenuWnd* rows = menu->GetMenuWnd();
        ASSERT_TRUE(rows != nullptr && ::IsWindowVisible(menu->GetPopupWindow()));
        const DSMenuItem* row = nullptr;
        const DSMenuItem* all = menu->GetMenuItem();
        for (int i = 0; i < GetDSMenuSubItemCount(all); ++i)
            if (GetDSMenuSubItem(all, i)->nCommandId == command) row = GetDSMenuSubItem(all, i);
        ASSERT_NE(row, nullptr) << command;
        POINT p = rows->GetItemRect(row).CenterPoint();
        ::ClientToScreen(rows->m_hWnd, &p);
        display->MoveMouse(p.x, p.y);
        display->PumpUntilIdle();
        display->Click(p.x, p.y);
        display->PumpUntilIdle();
    }
    bool Shows(CHqMonitorTreeView& pane, const char* group, const std::string& name) {
        const std::vector<std::string> children = ChildTexts(pane, group);
        return std::find(children.begin(), children.end(), name) != children.end();
    }

    std::unique_ptr<standins::WebService> web_;
    CWnd topoHost;
    std::unique_ptr<CAotuTopoTreeCtrl> topoTree;
    std::string suffix;
};

TEST_P(NewOperatorRunTest, DisableMovePluginItemAndDeviceSearch) {
    CHqMonitorTreeView& pane = MakePane();
    std::vector<std::string> questions;
    pane.SetNoticeShower([&](const std::string& text, const std::string&, int) {
        questions.push_back(text);
        return 6u;  // Yes
    });
    std::vector<std::pair<int, std::string>> records;
    pane.SetOperationLog(
        [&](int code, const std::string& text) { records.emplace_back(code, text); });
    std::vector<std::string> saved;
    pane.SetObjectSaver([&](CCommObj* object) {
        saved.push_back(object->m_strId.str());
        return 0;
    });
    DoubleClickItem(pane, "1.1");
    DoubleClickItem(pane, "1.2");

    // 1. The device's menu, its disable row, Yes: the device and its monitors are off.
    RightClickNode(*display, pane, Node("1.1.1"));
    Shot("new_operator_device_menu_" + suffix);
    ChooseRow(pane, 264);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].find("core-switch"), std::string::npos) << questions[0];
    EXPECT_EQ(saved, std::vector<std::string>{"1.1.1"});
    EXPECT_EQ(records, (std::vector<std::pair<int, std::string>>{{24, "Beijing\\core-switch"}}));
    EXPECT_EQ(Node("1.1.1")->m_nState.load(), TreeData::kStateGray);
    Shot("new_operator_device_disabled_" + suffix);

    // 2. Cut from its menu, pasted from the other group's: the server's copy under Shanghai, the
    // source deleted after the lines were re-keyed.
    std::vector<std::string> deleted, lineUpdates;
    pane.SetDevicePaster([&](TreeData* source, TreeData* target) -> TreeData* {
        Add(target->GetId().str() + ".9", TreeData::kKindDevice, source->GetName().str(), 5);
        return Node((target->GetId().str() + ".9").c_str());
    });
    pane.SetLineUpdater([&](const std::string& url) {
        lineUpdates.push_back(url);
        return std::string("ok");
    });
    pane.SetObjectDeleter([&](const std::string& id) {
        deleted.push_back(id);
        CCommObj* object = nullptr;
        if (document->FindCommObj(id, object) == 0) document->RemoveCommObj(object);
        return 0;
    });
    // The topology editor (a later area's window) hears of the move at its code.
    RecordPages({109});
    TreeData* source = Node("1.1.1");
    RightClickNode(*display, pane, Node("1.1.1"));
    ChooseRow(pane, 261);
    EXPECT_TRUE(pane.IsClipboardCut());
    RightClickNode(*display, pane, Node("1.2"));
    Shot("new_operator_paste_menu_" + suffix);
    ChooseRow(pane, 263);
    EXPECT_TRUE(Shows(pane, "1.2", "core-switch"))
        << ::testing::PrintToString(ChildTexts(pane, "1.2"));
    EXPECT_FALSE(Shows(pane, "1.1", "core-switch"));
    EXPECT_EQ(deleted, std::vector<std::string>{"1.1.1"});
    ASSERT_EQ(lineUpdates.size(), 1u);
    EXPECT_NE(lineUpdates[0].find("desid=1.2.9&idlist=1.1.1"), std::string::npos) << lineUpdates[0];
    EXPECT_TRUE(pane.GetClipboard().IsEmpty());
    const auto moved = std::find(received.begin(), received.end(),
                                 Received{109, 2100, reinterpret_cast<WPARAM>(source),
                                          reinterpret_cast<LPARAM>(Node("1.2.9"))});
    EXPECT_NE(moved, received.end()) << ::testing::PrintToString(received);
    // The recording window goes: the search's texts for the editor would be its to free.
    recorders.clear();
    Shot("new_operator_device_moved_" + suffix);

    // 3. A monitor's plug-in item from its menu: the library is called with the monitor's key.
    RightClickNode(*display, pane, Node("1.1.5.1"));
    Shot("new_operator_plugin_item_" + suffix);
    ChooseRow(pane, static_cast<int>(kFirstPluginMenuId));
    EXPECT_EQ(ProbeLog(), std::vector<std::string>{"monitor|1.1.5.1|127.0.0.1|8177|other"});

    // 4. A device search from the topology tree, against the network service's script: the
    // devices it finds join Shanghai in the monitor tree.
    standins::NnmServiceOptions nnm;
    nnm.data_port = port_;
    nnm.poll_ms = 20;
    nnm.step_ms = 0;
    nnm.script_path = tarvex_test::SourcePath("standins/fixtures/nnm/search_script.nnm");
    standins::NnmService service(nnm);
    std::string error;
    ASSERT_TRUE(service.Start(&error)) << error;
    topoTree = std::make_unique<CAotuTopoTreeCtrl>();
    ASSERT_TRUE(topoTree->Create(CAotuTopoTreeCtrl::kStyle, CRect(0, 0, 220, 300), &topoHost,
                                 CAotuTopoTreeCtrl::kControlId));
    topoTree->UseDocument(document.get(), server);
    std::vector<std::string> said;
    topoTree->SetNoticeShower([&](const std::string& text, const std::string&, int) {
        said.push_back(text);
        return static_cast<unsigned>(IDOK);
    });
    topoTree->BuildItems();
    RegisterDialog<ScanRangeRequest>([](HWND, ScanRangeRequest& request) -> INT_PTR {
        request.record.SetReplyQueue("new-operator-search");
        request.record.SetNodeId("1.2");
        request.taskServer = "localhost";
        return IDOK;
    });
    topoTree->SendMessage(WM_COMMAND, CAotuTopoTreeCtrl::kCommandDeviceSearch, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (topoTree->IsListening() && std::chrono::steady_clock::now() < deadline) {
        display->PumpUntilIdle();
        std::this_thread::yield();
    }
    display->PumpUntilIdle();
    EXPECT_FALSE(topoTree->IsListening());
    service.Stop();
    for (const char* name : {"scan-switch-01", "scan-router-02"})
        EXPECT_TRUE(Shows(pane, "1.2", name))
            << name << " " << ::testing::PrintToString(ChildTexts(pane, "1.2"));
    EXPECT_FALSE(said.empty());
    Shot("new_operator_search_found_" + suffix);
}

INSTANTIATE_TEST_SUITE_P(Languages, NewOperatorRunTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 1 ? std::string("English")
                                                    : std::string("Chinese");
                         });

TEST(PluginLibraryNameTest, OnlyBareFileNamesAreLoaded) {
    struct Case {
        const char* name;
        bool bare;
    } cases[] = {
        {"InstrumentView.dll", true},
        {"libX.so", true},
        {"", false},
        {"../x", false},
        {"/tmp/x.so", false},
        {"a\\b", false},
        {"a/b.dll", false},
        {"..", false},
        {"x..dll", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsBareLibraryName(c.name), c.bare) << c.name;
    bool called = false;
    EXPECT_EQ(CallPluginLibrary("../NavMenuProbe.dll", "ProbeMonitorItem", false,
                                [&](FARPROC) { called = true; }),
              PluginCallResult::kRefusedName);
    EXPECT_FALSE(called);
}

// The sample set's WMI host: its device type's item runs InstrumentView, which runs the
// operator's command through the tool the program map names for "wmic.exe" (tarvex-wmic over the
// sample host) and shows what it printed.
class InstrumentViewItemTest : public PluginCallsTest {
protected:
    void SetUp() override {
        PluginCallsTest::SetUp();
        if (HasFatalFailure()) return;
        // The plug-in, its skin, its message boxes and Cipherpad come from the build's program
        // folder, as in an installed console.
        tarvex::set_program_folder(tarvex_test::BuildPath("bin"));
        tarvex::set_program_mapping("wmic.exe",
                                    tarvex_test::BuildPath("bin/tarvex-wmic") + " --fixtures " +
                                        tarvex_test::SourcePath("outside/wmic/fixtures"));
        Add("1.SD.30", TreeData::kKindDevice, "wmi-host01", 1, {{"zqdevicetype", "WMIHost"}});
        ASSERT_TRUE(owner.CreateEx(0, nullptr, "console", WS_POPUP | WS_VISIBLE, 0, 0, 800, 700,
                                   nullptr, nullptr));
        AfxGetApp()->m_pMainWnd = &owner;
    }
    void TearDown() override {
        AfxGetApp()->m_pMainWnd = nullptr;
        if (::IsWindow(owner.m_hWnd)) owner.DestroyWindow();
        tarvex::set_program_mapping("wmic.exe", "");
        PluginCallsTest::TearDown();
    }
    static HWND Control(int id) { return tarvex::user::FindWindowBy(nullptr, &id, nullptr); }

    ScriptedOwner owner;
};

TEST_F(InstrumentViewItemTest, TheWmiHostsItemRunsOsGetCaptionThroughTheTool) {
    // InstrumentView's dialog: its command field and its output (the plug-in's control ids).
    constexpr int kCommandField = 15000;
    constexpr int kOutputField = 15002;
    for (int language : {1, 2}) {
        SCOPED_TRACE(language);
        UseLanguage(language);
        SetThreadLocale(language == 1 ? 1033 : 2052);
        CHqMonitorTreeView& pane = MakePane();
        DSMenuItem* menu = pane.BuildContextMenu(Node("1.SD.30"));
        ASSERT_NE(menu, nullptr);
        FreeDSMenuItem(menu);
        ASSERT_EQ(pane.GetTemplateMenuMap().count(kFirstTemplateMenuId), 1u);
        EXPECT_EQ(pane.GetTemplateMenuMap().at(kFirstTemplateMenuId), "InstrumentView");
        std::string output;
        const std::string suffix = language == 1 ? "en" : "zh";
        owner.next = 0;
        owner.steps = {
            [&] {
                HWND field = Control(kCommandField);
                ASSERT_NE(field, nullptr);
                ::SetWindowText(field, "os get Caption");
                ::SetFocus(field);
            },
            [&] { display->PressKey(VK_RETURN); },
            [&] {
                char text[4096] = {};
                ::GetWindowText(Control(kOutputField), text, sizeof text);
                output = text;
                Shot("instrumentview_from_tree_" + suffix);
                // The operator closes it.
                ::PostMessage(::GetParent(Control(kOutputField)), WM_COMMAND, IDCANCEL, 0);
            },
        };
        // The item as the device's menu posts it.
        PostMonitorTreeText(kFirstTemplateMenuId, pane.GetTemplateMenuMap(), Node("1.SD.30"));
        display->PumpUntilIdle();
        EXPECT_EQ(owner.next, owner.steps.size()) << "the plug-in's dialog ran the script";
        EXPECT_EQ(output.rfind("Caption", 0), 0u) << output;
        EXPECT_NE(output.find("Microsoft Windows Server 2019 Standard"), std::string::npos)
            << output;
        EXPECT_EQ(notices, std::vector<std::string>{});
        EXPECT_EQ(::GetModuleHandleA("InstrumentView.dll"), nullptr);
        view.reset();
        display->PumpUntilIdle();
    }
    SetThreadLocale(1033);
}

}  // namespace
}  // namespace left_test
