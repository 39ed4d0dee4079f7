// What the main frame does for areas that plug in later: the network-configuration bars it
// registers when it is made (from the tables that area sets, bare while there are none), and the
// close's question about the topology editor's unsaved changes (a test page at code 109). Also
// the history's first entry, recorded by the window's restore at start-up.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "console/core/document_load.h"
#include "console/core/document_workers.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/monitor_load_status.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/hq_navigation_history.h"
#include "console/frame/net_c_menu_manage.h"
#include "console/frame/net_config_menu_tables.h"
#include "console/frame/topology_close_question.h"
#include "console/frame/unsaved_topology.h"
#include "main_frame_fixture.h"
#include "operate_log_rows.h"
#include "platform/notify_icon.h"
#include "skin/controls/ds_menu_item.h"

namespace main_frame_test {
namespace {

// Texts the console has, used as the rows' captions.
constexpr unsigned kTextA = 33089;
constexpr unsigned kTextB = 33281;
constexpr unsigned kTextC = 164;

std::vector<NetConfigMenuRow> Rows(int count) {
    std::vector<NetConfigMenuRow> rows;
    const unsigned texts[] = {kTextA, kTextB, kTextC};
    for (int i = 0; i < count; ++i) {
        if (i % 4 == 1) {
            rows.push_back({0, 0, "", kNetConfigSeparator});
            continue;
        }
        rows.push_back({texts[i % 3], 600 + i, "ICON_" + std::to_string(i), kNetConfigCommandItem});
    }
    return rows;
}

// Checks `bar` against the first `count` rows of `rows`.
void ExpectBar(const DSMenuItem* bar, const std::vector<NetConfigMenuRow>& rows, int count) {
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->nCommandId, 0);
    EXPECT_EQ(bar->nKind, 1);
    EXPECT_EQ(bar->nState, 0);
    EXPECT_STREQ(bar->szCaption, "TOOL_NETCFG_GROUPMENU");
    EXPECT_STREQ(bar->szTip, "TOOL_NETCFG_GROUPMENU");
    EXPECT_STREQ(bar->szIconKey, "");
    ASSERT_EQ(GetDSMenuSubItemCount(bar), count);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        const DSMenuItem* item = GetDSMenuSubItem(bar, i);
        const NetConfigMenuRow& row = rows[i];
        const std::string text = row.textId != 0 ? LoadText(row.textId) : std::string();
        EXPECT_EQ(item->nCommandId, row.commandId);
        EXPECT_EQ(item->nKind, row.itemType);
        EXPECT_EQ(item->nState, 0);
        EXPECT_EQ(item->szCaption, text);
        EXPECT_EQ(item->szTip, text);
        EXPECT_EQ(item->szIconKey, row.iconKey);
        if (row.itemType == kNetConfigCommandItem) {
            EXPECT_FALSE(text.empty()) << "a caption from the text table";
        }
    }
}

class NetConfigMenusTest : public MainFrameTest {
protected:
    void TearDown() override {
        ClearNetConfigMenuTables();
        MainFrameTest::TearDown();
    }
};

TEST_F(NetConfigMenusTest, FrameRegistersTheFiveBarsBareWhileNoTableIsSet) {
    ClearNetConfigMenuTables();
    CHqMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr) << stderr_;
    ASSERT_NE(frame->GetNetConfigMenus(), nullptr);
    EXPECT_EQ(frame->GetNetConfigMenus()->GetCurrentUser(),
              CHqBaseApp::PeekInstance()->GetCurrentUser());
    for (const auto& bar : CNetCMenuManage::kBars) {
        SCOPED_TRACE(bar.key);
        ExpectBar(FindCommandBar(bar.key), {}, 0);
    }
    // The catalogue's bars are still there beside them.
    EXPECT_NE(FindCommandBar("TOPO_RIGHT_POP"), nullptr);
    // No bar of that name: the tool-bar view finds none for a version node.
    EXPECT_EQ(FindCommandBar("TOOL_NETCFG_MONITORMENU"), nullptr);
}

TEST_F(NetConfigMenusTest, TablesSetBeforeTheFrameBecomeItsBarsCutToTheirCounts) {
    // Longer than the bar (13 rows for 9 items), shorter (3 for 7), exact (7 for 7).
    SetNetConfigMenuTable("TOOL_NETCFG_GROUPMENU", Rows(13));
    SetNetConfigMenuTable("TOOL_NETCFG_DEVICEMENU0", Rows(3));
    SetNetConfigMenuTable("TOOL_NETCFG_JOBMENU", Rows(7));
    // A table under a key the holder does not register stays out of the registry.
    SetNetConfigMenuTable("TOOL_NETCFG_MONITORMENU", Rows(5));
    CHqMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr) << stderr_;
    const struct {
        const char* key;
        int rows;
        int items;
    } cases[] = {{"TOOL_NETCFG_GROUPMENU", 13, 9},
                 {"TOOL_NETCFG_DEVICEMENU0", 3, 3},
                 {"TOOL_NETCFG_DEVICEMENU1", 0, 0},
                 {"TOOL_NETCFG_JOBMENU", 7, 7},
                 {"TOOL_NETCFG_DEVICEMENU", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ExpectBar(FindCommandBar(c.key), Rows(c.rows), c.items);
    }
    EXPECT_EQ(FindCommandBar("TOOL_NETCFG_MONITORMENU"), nullptr);
}

TEST_F(NetConfigMenusTest, BuilderTakesAtMostTheRowsThereAre) {
    CHqMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr) << stderr_;
    const std::vector<NetConfigMenuRow> rows = Rows(3);
    const struct {
        int count;
        int items;
    } cases[] = {{-1, 0}, {0, 0}, {1, 1}, {3, 3}, {20, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        DSMenuItem* bar = BuildNetConfigMenuBar(c.count, rows);
        ExpectBar(bar, rows, c.items);
        FreeDSMenuItem(bar);
    }
    DSMenuItem* bare = BuildNetConfigMenuBar(5, {});
    ExpectBar(bare, {}, 0);
    FreeDSMenuItem(bare);
}

TEST_F(NetConfigMenusTest, RegisteredKeysKeepTheirBars) {
    CHqMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr) << stderr_;
    // A second holder in the same process registers nothing twice.
    std::vector<const DSMenuItem*> before;
    for (const auto& bar : CNetCMenuManage::kBars) before.push_back(FindCommandBar(bar.key));
    SetNetConfigMenuTable("TOOL_NETCFG_GROUPMENU", Rows(9));
    CNetCMenuManage second;
    EXPECT_EQ(second.RegisterNetConfigMenus(), 0);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(FindCommandBar(CNetCMenuManage::kBars[i].key), before[i]);
    // A bar some area put under one of the keys first stays; the other four are made.
    ReleaseCommandBars();
    EXPECT_EQ(second.RegisterNetConfigMenus(), 0) << "no registry, nothing registered";
    ASSERT_EQ(RegisterCommandBars(), 1);
    DSMenuItem* own = CreateDSMenuItem(0, 1, 0, "own", "own", nullptr);
    ASSERT_EQ(RegisterCommandBar("TOOL_NETCFG_JOBMENU", own), 1);
    EXPECT_EQ(second.RegisterNetConfigMenus(), 4);
    EXPECT_EQ(FindCommandBar("TOOL_NETCFG_JOBMENU"), own);
    ExpectBar(FindCommandBar("TOOL_NETCFG_GROUPMENU"), Rows(9), 9);
}

// The topology editor as the close sees it.
class TopologyPage : public CWnd, public CUnsavedTopology {
public:
    bool unsaved = true;
    bool shown = true;
    bool saveWorks = true;
    std::string name = "Core ring";
    int saves = 0;

    bool HasUnsavedChanges() const override { return unsaved; }
    bool GetCurrentTopology(std::string& out) const override {
        if (shown) out = name;
        return shown;
    }
    bool SaveTopology() override {
        ++saves;
        if (saveWorks) unsaved = false;
        return saveWorks;
    }
};

class TopologyQuestionTest : public MainFrameTest {
protected:
    static bool HasTrayIcon(HWND frame) {
        tarvex::user::NotifyIcon icon;
        return tarvex::user::FindNotifyIcon(frame, CHqMainFrame::kTrayIconId, &icon);
    }
    // A real click on a button of the notice box; its question kept.
    BoxStep Answer(int button, std::vector<std::string>* asked) {
        return [this, button, asked](HWND box) {
            char text[512] = {};
            ::GetWindowText(::GetDlgItem(box, 0xFFFF), text, sizeof text);
            asked->push_back(text);
            RECT r;
            ::GetWindowRect(::GetDlgItem(box, button), &r);
            display_->Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        };
    }
};

TEST_F(TopologyQuestionTest, AnswerDecidesBetweenSavingClosingAndStaying) {
    enum class Box { kNone, kYes, kNo, kEndedOtherwise };
    const struct {
        const char* name;
        bool page;  // a topology page at code 109
        bool unsaved, shown, saveWorks;
        Box answer;
        bool asked;
        int saves;
        bool closes;
    } cases[] = {
        {"no page", false, true, true, true, Box::kNone, false, 0, true},
        {"nothing unsaved", true, false, true, true, Box::kNone, false, 0, true},
        {"no topology shown", true, true, false, true, Box::kNone, false, 0, true},
        {"yes saves, then closes", true, true, true, true, Box::kYes, true, 1, true},
        {"yes, save fails: stays", true, true, true, false, Box::kYes, true, 1, false},
        {"no closes unsaved", true, true, true, true, Box::kNo, true, 0, true},
        {"box ended otherwise: stays", true, true, true, true, Box::kEndedOtherwise, true, 0,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteIni("[Client]\nlanguage=1\nwritelog=1\n");
        ScriptedMainFrame* frame = StartScripted();
        ASSERT_NE(frame, nullptr) << stderr_;
        SetNoticeBoxMode(NoticeBoxMode::kShow);
        ASSERT_TRUE(LoadNoticeBox());
        TopologyPage page;
        page.unsaved = c.unsaved;
        page.shown = c.shown;
        page.saveWorks = c.saveWorks;
        if (c.page) {
            ASSERT_TRUE(page.CreateEx(0, "Static", "", WS_CHILD, CRect(0, 0, 10, 10), frame, 0));
            RegisterViewWindow(kViewCodeTopology, page.m_hWnd);
        }
        std::vector<std::string> asked;
        switch (c.answer) {
            case Box::kYes:
                frame->boxSteps = {Answer(IDOK, &asked)};
                break;
            case Box::kNo:
                frame->boxSteps = {Answer(IDCANCEL, &asked)};
                break;
            case Box::kEndedOtherwise:
            case Box::kNone:
                // Kept (not answered) when one comes: the script's end closes the box.
                frame->boxSteps = {[&asked](HWND box) {
                    char text[512] = {};
                    ::GetWindowText(::GetDlgItem(box, 0xFFFF), text, sizeof text);
                    asked.push_back(text);
                    ::PostMessage(box, WM_NULL, 0, 0);
                }};
                break;
        }
        const std::size_t rows = console_test::ReadOperateLog(server).size();
        frame->steps = {Check(false), Click(IDOK)};
        const HWND hwnd = frame->m_hWnd;
        const auto report = frame->report;
        frame->SendMessage(WM_CLOSE);
        display_->PumpUntilIdle();
        EXPECT_EQ(report->dialogs, 1);
        if (c.asked) {
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked[0], TopologySaveQuestion("Core ring"));
            EXPECT_NE(asked[0].find("Core ring"), std::string::npos) << asked[0];
        } else {
            EXPECT_TRUE(asked.empty()) << (asked.empty() ? "" : asked.front());
        }
        EXPECT_EQ(page.saves, c.saves);
        EXPECT_EQ(::IsWindow(hwnd) == FALSE, c.closes);
        if (c.closes) {
            EXPECT_EQ(PageValue("pageInfo"), "M:0;L:0");
            EXPECT_EQ(console_test::ReadOperateLog(server).size(), rows + 1) << "logout";
        } else {
            // Nothing of the exit happened (the dialog keeps its box's state, SvWnd, itself):
            // the console runs as it was.
            EXPECT_EQ(PageValue("pageInfo"), "<none>");
            EXPECT_EQ(PageValue("WinRect"), "<none>");
            EXPECT_EQ(console_test::ReadOperateLog(server).size(), rows);
            EXPECT_TRUE(HasTrayIcon(hwnd));
            EXPECT_EQ(frame->GetWorkersStopped(), -1);
            EXPECT_FALSE(CHqBaseApp::PeekInstance()->IsShutDown());
        }
        if (c.page && ::IsWindow(page.m_hWnd)) {
            RegisterViewWindow(kViewCodeTopology, nullptr);
            page.DestroyWindow();
        }
        StopConsole();
    }
}

TEST_F(TopologyQuestionTest, OtherWindowAtTheEditorsCodeAsksNothing) {
    ScriptedMainFrame* frame = StartScripted();
    ASSERT_NE(frame, nullptr) << stderr_;
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, "Static", "", WS_CHILD, CRect(0, 0, 10, 10), frame, 0));
    RegisterViewWindow(kViewCodeTopology, other.m_hWnd);
    EXPECT_EQ(FindUnsavedTopology(), nullptr);
    EXPECT_TRUE(AskToSaveTopologyOnClose());
    RegisterViewWindow(kViewCodeTopology, nullptr);
    other.DestroyWindow();
}

TEST_F(TopologyQuestionTest, QuestionFillsOnlyTheName) {
    ScriptedMainFrame* frame = StartScripted();
    ASSERT_NE(frame, nullptr) << stderr_;
    const std::string pattern = LoadText(33089);
    ASSERT_NE(pattern.find("%s"), std::string::npos);
    const struct { const char* name; } cases[] = {{"Core ring"}, {"%s %d %n"}, {""}, {"拓扑 1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = TopologySaveQuestion(c.name);
        std::string want = pattern;
        want.replace(want.find("%s"), 2, c.name);
        EXPECT_EQ(text, want);
    }
}

// Without a load the root has neither id nor name when the window is restored: the first entry
// is the root all the same, and shows and opens it once the tree has filled it.
TEST_F(MainFrameTest, FirstEntryFollowsTheRootFilledAfterTheRestore) {
    CHqMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr) << stderr_;
    CHqNavigationHistory& history = frame->GetNavigationHistory();
    CHqDataDocoment& document = CHqBaseApp::PeekInstance()->GetDataDocument();
    ASSERT_EQ(history.GetLastIndex(), 0);
    const HistoryEntry& first = history.GetEntry(0);
    EXPECT_TRUE(first.bRoot);
    EXPECT_EQ(first.strObjectId, "") << "restored before the root had its id";
    // The tree's root arrives, as the loader files it.
    auto made = std::make_unique<CCommObj>("127.0.0.1", 0, "");
    made->m_strId = "1";
    made->m_strName = "Headquarters";
    made->m_nType = TreeData::kKindTopGroup;
    CCommObj* object = document.KeepCommObj(std::move(made));
    document.SetCommObj("1", object);
    document.SetRootObject(*object);
    TreeData* root = document.GetRootNode();
    ASSERT_EQ(root->GetId().str(), "1");
    EXPECT_EQ(std::string(history.GetEntryTitle(first).GetString()), "Headquarters");
    DSMenuItem* menu = history.BuildHistoryMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_STREQ(GetDSMenuSubItem(menu, 0)->szCaption, "Headquarters");
    FreeDSMenuItem(menu);
    document.m_pCurrentNode = nullptr;
    history.OpenHistoryEntry(0);
    EXPECT_EQ(document.m_pCurrentNode, root);
    // The root's group page visited again (its id known now) is the same entry.
    history.AddHistoryPage(18, root, kHistoryKindTreeData, root->GetName(), 0, 0);
    EXPECT_EQ(history.GetLastIndex(), 0);
    // Another page of the root is another visit.
    history.AddHistoryPage(19, root, kHistoryKindTreeData, root->GetName(), 0, 0);
    EXPECT_EQ(history.GetLastIndex(), 1);
}

// The history's first entry comes from the window's restore at start-up: the object tree's root
// on the group page, only when the console opens on the first item's first tab.
using StartUpHistoryTest = LoadingFrameTest;

TEST_F(StartUpHistoryTest, RestoreRecordsTheRootOnlyForTheFirstItemsFirstTab) {
    const struct {
        const char* page;  // the Page section's pageInfo line ("" for none)
        bool entry;
    } cases[] = {{"", true},
                 {"pageInfo=M:0;L:0\n", true},
                 {"pageInfo=M:0;L:1\n", false},
                 {"pageInfo=M:2;L:1\n", false},
                 {"pageInfo=M:1;L:2\n", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        WriteIni(std::string("[Client]\nlanguage=1\nwritelog=1\n[Page]\n") + c.page);
        CHqMainFrame* frame = Start();
        ASSERT_NE(frame, nullptr) << stderr_;
        const CHqNavigationHistory& history = frame->GetNavigationHistory();
        CHqDataDocoment& document = CHqBaseApp::PeekInstance()->GetDataDocument();
        if (c.entry) {
            ASSERT_EQ(history.GetLastIndex(), 0);
            EXPECT_EQ(history.GetCurrentIndex(), 0);
            const HistoryEntry& first = history.GetEntry(0);
            EXPECT_EQ(first.nMainMenu, 0);
            EXPECT_EQ(first.nTab, 0);
            EXPECT_EQ(first.nPageCode, 18);
            EXPECT_TRUE(first.bHasObject);
            EXPECT_TRUE(first.bRoot);
            EXPECT_EQ(std::string(first.strKind.GetString()), kHistoryKindTreeData);
            // The restore may come before the load has given the root its id and name: once
            // the tree is there, the entry shows the root's name and opens the root.
            ASSERT_TRUE(WaitForTheLoad());
            const TreeData* root = document.GetRootNode();
            ASSERT_NE(root, nullptr);
            ASSERT_FALSE(root->GetId().IsEmpty());
            EXPECT_FALSE(root->GetName().IsEmpty());
            EXPECT_EQ(std::string(history.GetEntryTitle(first).GetString()), root->GetName().str());
            document.m_pCurrentNode = nullptr;
            frame->GetNavigationHistory().OpenHistoryEntry(0);
            EXPECT_EQ(document.m_pCurrentNode, root);
            // Visiting the root's group page again is the same entry.
            frame->GetNavigationHistory().AddHistoryPage(18, root, kHistoryKindTreeData,
                                                         root->GetName(), 0, 0);
            EXPECT_EQ(history.GetLastIndex(), 0);
        } else {
            EXPECT_TRUE(history.IsEmpty());
        }
        StopConsole();
        SetFrameHost(nullptr);
        ReleaseCommandBars();
        InitViewEventBus();
    }
}

}  // namespace
}  // namespace main_frame_test
