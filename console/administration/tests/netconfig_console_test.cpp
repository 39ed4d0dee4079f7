// Network configuration inside the console's main window, as an operator reaches it: logged in
// to the stand-ins (data server, web service and task server in process) on a 1280 x 800
// desktop with the network-configuration set loaded over the sample; the pane chosen in the
// main-menu strip shows the managed groups and devices with their labelled versions, a device
// opened and its configuration refreshed by the task server (a new backup row), its label list
// shown, and 127.0.0.1 pinged from the workstation; the job page lists the set's backup jobs and
// adds one for the switch at two run times through the job dialog; the switch's version tab
// compares its two versions and a two-line script runs on two devices. Pictures under
// <build>/artefacts/console-frame/netconfig_console_<step>_<en|zh>.png.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "console/administration/hq_ping_dlg.h"
#include "console/administration/register.h"
#include "console/controls/monitor_tree_ex.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/monitor_load_status.h"
#include "console/core/resource_ini.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/log_db_servers.h"
#include "console/frame/hq_center_view.h"
#include "console/frame/hq_left_view.h"
#include "console/frame/hq_main_menu_view.h"
#include "console/frame/left_pane_table.h"
#include "console/navigation/register.h"
#include "console/netconfig/net_cfg_d_virsion_view.h"
#include "console/netconfig/net_cfg_device_view.h"
#include "console/netconfig/net_cnf_tree.h"
#include "console/netconfig/net_config_job.h"
#include "console/netconfig/net_job_set_dlg.h"
#include "console/netconfig/net_job_set_view.h"
#include "console/netconfig/net_node.h"
#include "console/netconfig/net_shell_excute_dlg.h"
#include "console/netconfig/net_version_record.h"
#include "console/netconfig/network_cfg_view.h"
#include "console/netconfig/node_document.h"
#include "console/netconfig/register.h"
#include "console/netconfig/text_compare_dlg.h"
#include "console/pages/node/tab_window_table.h"
#include "console/pages/register.h"
#include "console/reports/label_list_dlg.h"
#include "datalane/datalane.h"
#include "frame_picture.h"
#include "main_frame_fixture.h"
#include "platform/display.h"
#include "standins/hqu_server.h"
#include "standins/task_server.h"
#include "testing/dialog_script_owner.h"
#include "testing/test_paths.h"

namespace netconfig_console_test {

using Clock = std::chrono::steady_clock;
constexpr int kNetConfigPane = 13;
constexpr const char* kSwitch = "1.SG.70.SD.72";

template <class T>
T* ViewAt(int code) {
    return dynamic_cast<T*>(CWnd::FromHandlePermanent(GetViewWindow(code)));
}

CNodeDocument* Nodes() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? app->GetDataDocument().GetDocumentSlot<CNodeDocument>() : nullptr;
}

// The rows of "NetDevConfMgrLog" whose monitor is the device's backup monitor.
int BackupRows(const std::string& device) {
    void* db = reinterpret_cast<void*>(-1);
    void* records = reinterpret_cast<void*>(-1);
    void* cursor = reinterpret_cast<void*>(-1);
    int rows = 0;
    const std::string monitor = device + ".SubMonitor.NetDevConfMgr";
    if (OpenDB("127.0.0.1", "zqdb", "", "", db, 1) == 1 &&
        SelectAllRecord(db, records, "NetDevConfMgrLog") == 1 && GetCursor(records, cursor) == 1) {
        for (;;) {
            std::map<std::string, vorn::VariableData> row;
            std::int64_t id = 0;
            vorn::TimeFace time;
            if (CursorNext(cursor, row, id, time) != 1) break;
            auto found = row.find("MonitorId");
            if (found != row.end() && found->second.GetString() != nullptr &&
                monitor == found->second.GetString())
                ++rows;
        }
    }
    CloseCRHandle(cursor);
    CloseRSHandle(records);
    CloseDBHandle(db);
    return rows;
}

class NetConfigConsoleTest : public main_frame_test::MainFrameTest,
                             public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        std::string error;
        ASSERT_TRUE(
            server_->LoadFixtures(tarvex_test::SourcePath("standins/fixtures/netconfig"), &error))
            << error;
        standins::TaskServerOptions options;
        options.data_port = static_cast<uint16_t>(port_);
        options.top_groups = {"1"};
        options.task_servers = {};
        options.poll_ms = 20;
        tasks_ = std::make_unique<standins::TaskServer>(options);
        ASSERT_TRUE(tasks_->Start(&error)) << error;
        InstallDocumentLoad();
        RegisterNavigation();
        RegisterPages();
        RegisterNetConfig();
        RegisterAdministration();
    }
    void TearDown() override {
        MainFrameTest::TearDown();
        tasks_.reset();
        hqu_.reset();
        for (int code : {kViewCodeMonitorTree, kViewCodeViewTree, kViewCodeEventTree,
                         kViewCodeReportTree, kViewCodeSetTree, kViewCodeNetworkConfig})
            RegisterLeftPane(code, nullptr);
        ClearTabWindowRegistry();
    }
    // The strip's network-configuration item, as the operator chooses it (the view event when
    // the strip has none).
    void ChooseNetConfigPane() {
        auto* strip = ViewAt<CHqMainMenuView>(kViewCodeMainMenu);
        ASSERT_NE(strip, nullptr);
        for (int index = 0; index < strip->GetItemCount(); ++index) {
            if (strip->GetItem(index).nTarget != kNetConfigPane) continue;
            CRect item = strip->GetItem(index).rect;
            strip->ClientToScreen(&item);
            Click(item.CenterPoint());
            return;
        }
        LeftPaneData data{3, kNetConfigPane};
        FireViewEvent(&data, kViewEventShowPane, nullptr, kViewCodeMainMenu);
    }
    CNetworkCfgView* Pane() { return ViewAt<CNetworkCfgView>(kNetConfigPane); }
    CNetNode* Node(const std::string& id) { return Nodes() ? Nodes()->FindNode(id) : nullptr; }
    // Expands the node's item and those above it, as the operator opens them.
    void ExpandDown(const std::string& id) {
        std::vector<CNetNode*> chain;
        for (CNetNode* at = Node(id); at != nullptr; at = at->m_pParent)
            chain.insert(chain.begin(), at);
        CNetCnfTree& tree = Pane()->GetTree();
        for (CNetNode* node : chain) {
            if (node->m_nKind == CNetNode::kKindRoot) continue;
            tree.ExpandNode(node);
            if (node->m_hTreeItem != nullptr) tree.Expand(node->m_hTreeItem, 2);
        }
        display_->PumpUntilIdle();
    }
    void Keep(const std::string& step) {
        display_->PumpUntilIdle();
        EXPECT_TRUE(
            frame_shots::Keep(frame_shots::Compose(*display_),
                              "netconfig_console_" + step + (GetParam() == 1 ? "_en" : "_zh")));
    }

    std::unique_ptr<standins::TaskServer> tasks_;
    // The HqU, for the tests that resolve log database servers by name.
    std::unique_ptr<standins::HqUServer> hqu_;
};

TEST_P(NetConfigConsoleTest, ThePaneShowsTheSetADeviceIsRefreshedAndTheLoopbackPinged) {
    StartLoggedIn(GetParam());
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Settle([] { return ViewAt<CHqMainMenuView>(kViewCodeMainMenu) != nullptr; }));
    ChooseNetConfigPane();
    ASSERT_TRUE(Settle([&] { return Pane() != nullptr && Pane()->IsWindowVisible(); }));

    // The managed devices of the set are nodes; the printer is not.
    ASSERT_TRUE(Settle([&] { return Node(kSwitch) != nullptr; }));
    for (const char* id :
         {"1.SG.70", "1.SG.70.SG.71", "1.SG.70.SG.71.SD.73", "1.SG.70.SG.71.SD.74"})
        EXPECT_NE(Node(id), nullptr) << id;
    EXPECT_EQ(Node("1.SG.70.SD.75"), nullptr);
    // Each managed device lists its labelled versions, read from the local copy of the devices'
    // keys that the console's load filled from the server, in the order the keys are listed.
    struct Versions {
        const char* device;
        std::vector<std::string> labels;
    } versions[] = {
        {kSwitch, {"baseline", "before upgrade"}},
        {"1.SG.70.SG.71.SD.73", {"baseline"}},
        {"1.SG.70.SG.71.SD.74", {"first backup"}},
    };
    for (const Versions& v : versions) {
        SCOPED_TRACE(v.device);
        CNetNode* device = Node(v.device);
        ASSERT_NE(device, nullptr);
        ASSERT_TRUE(Settle([&] { return device->m_nVersionsLoaded.load() == 1; }));
        std::vector<std::string> labels;
        for (CNetNode* child : device->CopyChildren())
            if (child->m_nKind == CNetNode::kKindVersion) labels.push_back(child->GetLabel());
        EXPECT_EQ(labels, v.labels);
    }
    // The pane's items come as the node document tells the pane of its nodes: expanded once
    // they are there.
    ASSERT_TRUE(Settle([&] {
        ExpandDown(kSwitch);
        ExpandDown("1.SG.70.SG.71.SD.73");
        return Node(kSwitch)->m_hTreeItem != nullptr &&
               Node("1.SG.70.SG.71.SD.73")->m_hTreeItem != nullptr;
    }));
    // The versions are items of the tree below their device.
    for (CNetNode* child : Node(kSwitch)->CopyChildren())
        if (child->m_nKind == CNetNode::kKindVersion) {
            EXPECT_NE(child->m_hTreeItem, nullptr);
        }
    Keep("pane");

    // The switch opened: its page is the centre's.
    CNetCnfTree& tree = Pane()->GetTree();
    tree.SelectNodeInTree(Node(kSwitch));
    CHqCenterView* centre = ViewAt<CHqCenterView>(17);
    ASSERT_NE(centre, nullptr);
    EXPECT_TRUE(Settle([&] { return centre->GetCurrentCode() == CNetCnfTree::kDevicePageCode; }))
        << centre->GetCurrentCode();
    Keep("device");

    // Refreshed: the task server backs the switch up once more and answers; the wait box the
    // command shows closes by itself.
    const int before = BackupRows(kSwitch);
    ASSERT_EQ(before, 3);
    tree.SetRefreshPollInterval(50);
    EXPECT_TRUE(tree.RunNodeCommand(CNetCnfTree::kRefreshCommand, Node(kSwitch)));
    EXPECT_TRUE(Settle([&] { return !tree.IsRefreshRunning() || BackupRows(kSwitch) > before; }));
    EXPECT_EQ(BackupRows(kSwitch), before + 1);

    // Its labels, from the web service, in the label list.
    tree.SendMessage(CNetCnfTree::kMsgLabelList, reinterpret_cast<WPARAM>(Node(kSwitch)), 0);
    CLabelListDlg* labels = tree.GetLabelListDialog();
    ASSERT_NE(labels, nullptr);
    ASSERT_EQ(labels->List().GetItemCount(), 2);
    EXPECT_EQ(std::string(labels->List().GetItemText(0, 1).GetString()), "baseline");
    EXPECT_EQ(std::string(labels->List().GetItemText(1, 1).GetString()), "before upgrade");
    // The labelled configuration the export would write.
    EXPECT_NE(CLabelListDlg::FetchDeviceLabelConfig(kSwitch, ".Label.2").find("name servers"),
              std::string::npos);
    Keep("labels");
    labels->SendMessage(WM_COMMAND, IDCANCEL, 0);

    // The loopback pinged from the workstation.
    HqPingDlg ping(CWnd::FromHandle(frameWnd_));
    ping.m_strHost = "127.0.0.1";
    ping.m_bAutoStart = true;
    ping.m_nPauseMs = 20;
    ASSERT_TRUE(ping.Create(HqPingDlg::kTemplate, CWnd::FromHandle(frameWnd_)));
    ping.CenterWindow();
    ping.ShowWindow(SW_SHOW);
    // The run ends with its end text, or at once with why it could not ping.
    std::string text;
    auto ended = [&] {
        CString output;
        ping.Output().GetWindowText(output);
        text = output.GetString();
        for (unsigned id : {HqPingDlg::kDoneText, HqPingDlg::kNoHandleText, HqPingDlg::kNoIcmpText})
            if (text.find(LoadText(id)) != std::string::npos) return true;
        return false;
    };
    ASSERT_TRUE(Settle(ended)) << text;
    int answers = 0;
    for (std::size_t at = text.find("TTL="); at != std::string::npos;
         at = text.find("TTL=", at + 1))
        ++answers;
    // As root or with ICMP sockets admitted, seven answers; else the console says it cannot.
    if (text.find(LoadText(HqPingDlg::kDoneText)) == std::string::npos)
        std::printf("ping 127.0.0.1 could not run here (no ICMP socket): %s\n", text.c_str());
    else
        EXPECT_EQ(answers, HqPingDlg::kEchoRequests) << text;
    Keep("ping");
    ping.DestroyWindow();
}

// The tree item of the document node `id` in a combo's check tree, or null.
CDSTreeCtrl::Node* FindItem(CDSTreeCtrl::Node* first, const std::string& id) {
    for (CDSTreeCtrl::Node* item = first; item != nullptr; item = item->pNext) {
        const auto* node = static_cast<const TreeData*>(item->pData);
        if (node != nullptr && id == node->GetId().GetString()) return item;
        if (CDSTreeCtrl::Node* below = FindItem(item->pChild, id)) return below;
    }
    return nullptr;
}

TEST_P(NetConfigConsoleTest, TheJobPageListsTheSetsJobsAndAddsOneWithTwoRunTimes) {
    StartLoggedIn(GetParam());
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Settle([] { return ViewAt<CHqMainMenuView>(kViewCodeMainMenu) != nullptr; }));
    ChooseNetConfigPane();
    ASSERT_TRUE(Settle([&] { return Pane() != nullptr && Pane()->IsWindowVisible(); }));
    // The pane's job tab shows the job page, which loads the jobs once.
    Pane()->SelectTab(1);
    CNetJobSetView* page = nullptr;
    ASSERT_TRUE(Settle([&] {
        page = ViewAt<CNetJobSetView>(CNetJobSetView::kPageCode);
        return page != nullptr && page->List().GetItemCount() == 2;
    }));
    CHqCenterView* centre = ViewAt<CHqCenterView>(17);
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->GetCurrentCode(), CNetJobSetView::kPageCode);
    EXPECT_EQ(std::string(page->List().GetItemText(0, 1).GetString()), "Core nightly");
    EXPECT_EQ(std::string(page->List().GetItemText(1, 1).GetString()), "Edge weekly");
    Keep("jobs");

    // A job for the switch at two run times, through the job dialog on the document's tree.
    const vorn::TimeFace early(2026, 12, 31, 1, 0, 0);
    const vorn::TimeFace late(2026, 12, 31, 22, 30, 0);
    page->m_jobDialog = [&](NetConfigJob* edit, std::unique_ptr<NetConfigJob>& made) {
        CNetJobSetDlg dialog;
        dialog.m_pJob = edit;
        std::vector<vorn::TimeFace> picks = {early, late};
        dialog.m_pickRunTime = [&picks](vorn::TimeFace& time) {
            if (picks.empty()) return false;
            time = picks.front();
            picks.erase(picks.begin());
            return true;
        };
        const INT_PTR result = RunDialogScriptWith<CNetJobSetDlg>(
            {[&](CNetJobSetDlg& d) {
                 d.SetDlgItemText(CNetJobSetDlg::kLabelEdit, "Switch twice a day");
                 d.SendMessage(WM_COMMAND, CNetJobSetDlg::kAddTimeCommand, 0);
                 d.SendMessage(WM_COMMAND, CNetJobSetDlg::kAddTimeCommand, 0);
                 CMonitorComboEx& combo = d.DeviceChooser();
                 ASSERT_NE(combo.GetTree(), nullptr);
                 CDSTreeCtrl::Node* item = FindItem(combo.GetTree()->GetRootItem(), kSwitch);
                 ASSERT_NE(item, nullptr);
                 combo.GetTree()->SetCheck(item, TRUE);
                 combo.ApplySelection();
                 ::PostMessage(d.m_hWnd, WM_NULL, 0, 0);
             },
             [&](CNetJobSetDlg& d) {
                 EXPECT_TRUE(frame_shots::Keep(frame_shots::Compose(*display_),
                                               std::string("netconfig_console_job_dialog") +
                                                   (GetParam() == 1 ? "_en" : "_zh")));
                 d.SendMessage(WM_COMMAND, IDOK, 0);
             }},
            [&](CWnd& owner) {
                dialog.m_pParentWnd = &owner;
                return dialog.DoModal();
            });
        if (result != IDOK) return false;
        made = dialog.TakeNewJob();
        return true;
    };
    page->SendMessage(WM_COMMAND, CNetJobSetView::kCmdAdd, 0);
    ASSERT_EQ(page->List().GetItemCount(), 3);
    EXPECT_EQ(std::string(page->List().GetItemText(2, 1).GetString()), "Switch twice a day");
    // Stored as the third job, its run times in the order they were added.
    void* key = reinterpret_cast<void*>(-1);
    std::list<std::pair<std::string, vorn::VariableData>> stored;
    ASSERT_EQ(OpenKey("127.0.0.1", "ZQ_INI", "NetworkConfig_job\\job3", key, 8), 1);
    ASSERT_EQ(SelectKeyPropertys(key, stored), 1);
    CloseCTHandle(key);
    std::map<std::string, vorn::VariableData> props(stored.begin(), stored.end());
    EXPECT_EQ(props["timecount"].GetInt(), 2);
    EXPECT_STREQ(props["devices"].GetString(), "1.SG.70.SD.72;");
    vorn::TimeFace first, second;
    ASSERT_TRUE(props["time0"].GetTimeFace(first));
    ASSERT_TRUE(props["time1"].GetTimeFace(second));
    EXPECT_EQ(first, early);
    EXPECT_EQ(second, late);
    Keep("job_added");
}

TEST_P(NetConfigConsoleTest, TheSwitchsVersionsAreComparedAndAScriptRunsOnTwoDevices) {
    // The HqU names the backup monitors' log database server DB1 (on 127.0.0.1, so the login's
    // data server); the console asks it at its "-pc" port, its name cache started afresh.
    standins::HqUServerOptions registry;
    registry.data_port = static_cast<uint16_t>(port_);
    registry.fixtures_dir = tarvex_test::SourcePath("standins/hqu/fixtures");
    hqu_ = std::make_unique<standins::HqUServer>(registry);
    std::string error;
    ASSERT_TRUE(hqu_->Start(&error)) << error;
    extraArguments_ = {"-pc", std::to_string(hqu_->port())};
    ClearLogDBServerCaches();
    StartLoggedIn(GetParam());
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Settle([] { return ViewAt<CHqMainMenuView>(kViewCodeMainMenu) != nullptr; }));
    ChooseNetConfigPane();
    ASSERT_TRUE(Settle([&] { return Pane() != nullptr && Pane()->IsWindowVisible(); }));
    ASSERT_TRUE(Settle([&] { return Node(kSwitch) != nullptr; }));
    ASSERT_TRUE(Settle([&] {
        ExpandDown(kSwitch);
        return Node(kSwitch)->m_hTreeItem != nullptr;
    }));
    Pane()->GetTree().SelectNodeInTree(Node(kSwitch));
    CHqCenterView* centre = ViewAt<CHqCenterView>(17);
    ASSERT_NE(centre, nullptr);
    ASSERT_TRUE(Settle([&] { return centre->GetCurrentCode() == CNetCnfTree::kDevicePageCode; }));
    auto* page = ViewAt<CNetCfgDeviceView>(CNetCnfTree::kDevicePageCode);
    ASSERT_NE(page, nullptr);

    // The version tab as the page fills it: the backup monitor's log database server found
    // through its own lookup, and the switch's two backups of the last day listed, oldest
    // first, each a green dot, its time, its content with CR LF and no error.
    page->SelectTab(1);
    CNetCfgDVirsionView* versions = nullptr;
    ASSERT_TRUE(Settle([&] {
        versions = ViewAt<CNetCfgDVirsionView>(CNetCfgDVirsionView::kViewCode);
        return versions != nullptr && versions->List().GetItemCount() > 0;
    })) << (versions != nullptr ? versions->ReadServer() : std::string("no version tab"));
    EXPECT_EQ(versions->ReadServer(), "127.0.0.1");
    ASSERT_EQ(versions->List().GetItemCount(), 2);
    const char* const kBackups[] = {
        "hostname core-sw02\r\n!\r\ninterface Vlan1\r\n!\r\nend\r\n",
        "hostname core-sw02\r\n!\r\ninterface Vlan1\r\n description refreshed\r\n!\r\nend\r\n"};
    const std::string pattern = LoadText(CNetCfgDVirsionView::kTimePatternText);
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        CDSListCtrl& list = versions->List();
        NetVersionRecord* record = versions->RowRecord(row);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->m_nState, 1);
        EXPECT_STREQ(list.GetRowString(row).GetString(), "DOT_S_GREEN");
        EXPECT_TRUE(list.IsCellMarked(row, 0));
        EXPECT_EQ(std::string(list.GetItemText(row, 1).GetString()),
                  record->m_time.FormatPattern(pattern));
        EXPECT_EQ(std::string(list.GetItemText(row, 2).GetString()), kBackups[row]);
        EXPECT_EQ(std::string(list.GetItemText(row, 3).GetString()), "");
    }
    // Three and two hours ago, by the fixture's clock.
    const std::int64_t now = vorn::TimeFace::GetNowTime().GetTime();
    EXPECT_NEAR(static_cast<double>(now - versions->RowRecord(0)->m_nSeconds), 3 * 3600.0, 600.0);
    EXPECT_NEAR(static_cast<double>(now - versions->RowRecord(1)->m_nSeconds), 2 * 3600.0, 600.0);
    Keep("versions");
    for (int row = 0; row < 2; ++row)
        versions->List().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    std::string left, right;
    versions->m_runDialog = [&](CDialog& dialog) {
        auto* compare = dynamic_cast<CTextCompareDlg*>(&dialog);
        if (compare == nullptr) return static_cast<INT_PTR>(IDCANCEL);
        return RunDialogScriptWith<CTextCompareDlg>(
            {[&](CTextCompareDlg& d) {
                CString text;
                d.m_left.GetWindowText(text);
                left = text.GetString();
                d.m_right.GetWindowText(text);
                right = text.GetString();
                EXPECT_TRUE(frame_shots::Keep(
                    frame_shots::Compose(*display_),
                    std::string("netconfig_console_compare") + (GetParam() == 1 ? "_en" : "_zh")));
                d.SendMessage(WM_COMMAND, IDCANCEL, 0);
            }},
            [&](CWnd& owner) {
                dialog.m_pParentWnd = &owner;
                return dialog.DoModal();
            });
    };
    versions->SendMessage(WM_COMMAND, CNetCfgDVirsionView::kCompareCommand, 0);
    // Both texts shown, the refreshed line on one side only.
    EXPECT_NE(left.find("hostname core-sw02"), std::string::npos) << left;
    EXPECT_NE(right.find("hostname core-sw02"), std::string::npos) << right;
    EXPECT_NE((left + right).find("description refreshed"), std::string::npos);
    EXPECT_NE(left, right);

    // A two-line script on the switch and the router, through the batch command dialog.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("tarvex-netconfig-console-commands-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    CNetShellExcuteDlg commands(CWnd::FromHandle(frameWnd_));
    commands.SetProgramFolder(folder.string());
    std::vector<std::string> log;
    const INT_PTR ran = RunDialogScriptWith<CNetShellExcuteDlg>(
        {[&](CNetShellExcuteDlg& d) {
            d.AddDevices({{kSwitch, "core-sw02"}, {"1.SG.70.SG.71.SD.73", "border-rt01"}});
            d.SetDlgItemText(CNetShellExcuteDlg::kScriptEdit, "show clock\r\nshow version");
            d.SendMessage(WM_COMMAND, CNetShellExcuteDlg::kExecute, 0);
            const auto deadline = Clock::now() + std::chrono::seconds(20);
            while (d.IsRunActive() && Clock::now() < deadline) {
                MSG message;
                ::PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE);
            }
            ASSERT_FALSE(d.IsRunActive());
            display_->PumpUntilIdle();
            log = d.Results().GetLogLines();
            EXPECT_TRUE(frame_shots::Keep(
                frame_shots::Compose(*display_),
                std::string("netconfig_console_commands") + (GetParam() == 1 ? "_en" : "_zh")));
            d.SendMessage(WM_COMMAND, IDCANCEL, 0);
        }},
        [&](CWnd& owner) {
            commands.m_pParentWnd = &owner;
            return commands.DoModal();
        });
    EXPECT_EQ(ran, IDCANCEL);
    // The root, the run, and for each device its name and both commands, last line first.
    ASSERT_EQ(log.size(), 12u);
    EXPECT_EQ(log[1], "   第[1]次共(2)台设备");
    EXPECT_EQ(log[2], "      core-sw02");
    EXPECT_EQ(log[3], "         show version");
    EXPECT_EQ(log[5], "         show clock");
    EXPECT_EQ(log[7], "      border-rt01");
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

INSTANTIATE_TEST_SUITE_P(Languages, NetConfigConsoleTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 1 ? std::string("English")
                                                    : std::string("Chinese");
                         });

}  // namespace netconfig_console_test
