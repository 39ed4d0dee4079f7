// The monitor dialogs' own server reads against the stand-ins run in process (the data server
// with the sample and a few keys of the suite's own, the task server answering plug-in calls):
// the parameter dialog's naming rule and task plans, read alone and used by the dialog to fill
// its plan list and name a new monitor; the configuration page's existing monitors, read alone
// and ticked in its tree; and its property refresh through the real output dialog, whose fetch
// reports to the page, which closes the output and shows the fetched rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "console/configuration/monitor_base_dlg.h"
#include "console/configuration/monitor_config_base_dlg.h"
#include "console/configuration/monitor_config_dlg.h"
#include "console/configuration/monitor_dialog.h"
#include "console/controls/control_wnd.h"
#include "console/controls/dyn_evt_combo_box.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/data/comm_obj.h"
#include "datalane/datalane.h"
#include "local_tree_fixture.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "standins/task_server.h"
#include "testing/dialog_script_owner.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"

namespace monitor_server_reads_test {

using local_tree_writer::TreeRow;

// The suite's keys beside the sample: a type without a naming rule, a further plan, a device
// without monitors, a switch holding a Ping and the monitor of its interface 12 (key texts as
// the page makes them), and the interface fetch of the switch type (two rows, numbered so that
// text order and number order differ).
constexpr const char* kExtraKeys =
    "key PluginData RuleLess\nprop zqlabel text Rule-less\n"
    "key ZQ_INI task\\Schedule_Old_Copy\nprop id int 30\nprop label text Old copy\n"
    "entity ZQSE 1.SD.77\nprop zqname text Bare host\n"
    "entity ZQSE 1.SD.78\nprop zqname text Edge switch\n"
    "entity ZQSE 1.SD.78.SubMonitor.Ping_\nprop zqname text Ping\n"
    "entity ZQSE 1.SD.78.SubMonitor.networkinterface_12\nprop zqname text eth12\n"
    "key ZQ_INI TalkWithQueue\\Dovrek.dll\\GetInterfaces\n"
    "prop reply text <Auto-Interfaces zqproptype=\"1\"><Row Name=\"12\" Label=\"eth12\"/>"
    "<Row Name=\"3\" Label=\"eth3\"/></Auto-Interfaces>\n";

// The local tree file: the web page type's first page (its naming rule names `_url`; no
// conditions page) and a
// switch type offering the sample device's Ping and Cpu, a Disk it lacks, and an interface group
// filled from the fetched rows (sorted by number).
const std::vector<TreeRow>& LocalRows() {
    static const std::vector<TreeRow> rows = {
        {"WebPage", "zqlabel", "Web page"},
        {"WebPage", "zq_monitorway", "0"},
        {"WebPage\\Input\\page1", "zqlabel", "Page"},
        {"WebPage\\Input\\page1\\_url", "zqcontroltype", "textbox"},
        {"WebPage\\Input\\page1\\_url", "zqlabel", "Address"},
        {"Ping", "zqlabel", "Ping"},
        {"Cpu", "zqlabel", "CPU"},
        {"Disk", "zqlabel", "Disk"},
        {"networkinterface", "zqlabel", "Interfaces"},
    };
    return rows;
}

const std::vector<TreeRow>& TemplateRows() {
    static const std::vector<TreeRow> rows = {
        {"Net\\Switch\\Edge\\MonitorEx\\a_ping", "zqpluginname", "Ping"},
        {"Net\\Switch\\Edge\\MonitorEx\\a_ping", "zqindex", "1", true},
        {"Net\\Switch\\Edge\\MonitorEx\\b_cpu", "zqpluginname", "Cpu"},
        {"Net\\Switch\\Edge\\MonitorEx\\b_cpu", "zqindex", "2", true},
        {"Net\\Switch\\Edge\\MonitorEx\\c_disk", "zqpluginname", "Disk"},
        {"Net\\Switch\\Edge\\MonitorEx\\c_disk", "zqindex", "3", true},
        {"Net\\Switch\\Edge\\MonitorEx\\d_if", "zqpluginname", "networkinterface"},
        {"Net\\Switch\\Edge\\MonitorEx\\d_if", "zqtype", "1", true},
        {"Net\\Switch\\Edge\\MonitorEx\\d_if", "zqindex", "4", true},
        {"Net\\Switch\\Edge\\MonitorEx\\d_if", "zqpropname", "Auto\\Interfaces"},
        {"Net\\Switch\\Edge\\MonitorEx\\d_if", "zqname", "Index"},
        {"Net\\Switch\\Edge\\MonitorEx\\d_if", "zqsavesub", "Auto\\Interfaces\\Name"},
        {"Net\\Switch\\Edge\\MonitorEx\\d_if", "zqshowsub", "Auto\\Interfaces\\Label"},
        {"Net\\Switch\\Edge\\Property\\SelfGetProperty\\Interfaces", "zqproptype", "1", true},
        {"Net\\Switch\\Edge\\Property\\SelfGetProperty\\Interfaces", "zqshowsub", "Label"},
        {"Net\\Switch\\Edge\\Property\\SelfGetProperty\\Interfaces", "zqsort", "Name"},
        {"Net\\Switch\\Edge\\Property\\SelfGetProperty\\Interfaces", "zqsorttype", "int32"},
        {"Net\\Switch\\Edge\\Property\\SelfGetProperty\\Interfaces", "zqdll", "Dovrek.dll"},
        {"Net\\Switch\\Edge\\Property\\SelfGetProperty\\Interfaces", "zqdllfun", "GetInterfaces"},
    };
    return rows;
}

class MonitorServerReadsTest : public local_tree_writer::LocalTreeDialogTest {
protected:
    static void SetUpTestSuite() {
        LocalTreeDialogTest::SetUpTestSuite();
        folder_ = new tarvex_test::TempFolder("tarvex-test-monitor-reads");
        standins::DataServerOptions options;
        options.data_dir = folder_->File("data");
        std::string error;
        ASSERT_TRUE(standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                                  options.data_dir, &error))
            << error;
        data_ = new standins::DataServer(options);
        ASSERT_TRUE(data_->Start(&error)) << error;
        const std::string extra = folder_->File("extra");
        std::filesystem::create_directories(extra);
        std::ofstream(extra + "/90_monitor_reads.txt") << kExtraKeys;
        ASSERT_TRUE(data_->LoadFixtures(extra, &error)) << error;
        standins::TaskServerOptions tasks;
        tasks.data_port = data_->port();
        tasks_ = new standins::TaskServer(tasks);
        ASSERT_TRUE(tasks_->Start(&error)) << error;
    }
    static void TearDownTestSuite() {
        tasks_->Stop();
        delete tasks_;
        delete data_;
        delete folder_;
        LocalTreeDialogTest::TearDownTestSuite();
    }
    void SetUp() override {
        LocalTreeDialogTest::SetUp();
        SetServerPort(data_->port());
        SetTimeout(10);
        local_tree_writer::WriteLocalTree(host_.treeFile, "PluginData", LocalRows());
        local_tree_writer::WriteLocalTree(host_.treeFile, "EntityTemplate", TemplateRows());
        device_ = std::make_unique<CCommObj>("127.0.0.1", 8121, "{g}");
        device_->m_strId = "1.SD.78";
        device_->m_nType = 2;
        device_->SetProp("", "zqdevicetype", false, PropertyValue("Net\\Switch\\Edge"));
        CHqBaseApp::GetInstance()->GetDataDocument().SetCommObj("1.SD.78", device_.get());
    }
    void TearDown() override {
        LocalTreeDialogTest::TearDown();
        CHqBaseApp::DeleteInstance();
        device_.reset();
    }
    static std::vector<std::string> Lines(CDSTreeCtrl& tree) {
        std::vector<std::string> out;
        std::function<void(CDSTreeCtrl::Node*, int)> walk = [&](CDSTreeCtrl::Node* item,
                                                                int level) {
            for (; item != nullptr; item = item->pNext) {
                out.push_back(std::string(2 * level, ' ') +
                              ((item->dwState & DSTIS_CHECKED) ? "[x]" : "[ ]") + item->szText);
                walk(item->pChild, level + 1);
            }
        };
        walk(tree.GetRootItem(), 0);
        return out;
    }

    std::unique_ptr<CCommObj> device_;
    static inline tarvex_test::TempFolder* folder_ = nullptr;
    static inline standins::DataServer* data_ = nullptr;
    static inline standins::TaskServer* tasks_ = nullptr;
};

TEST_F(MonitorServerReadsTest, TheNamingRuleAndThePlansComeFromTheServersKeys) {
    const CMonitorDialog::Source source = CMonitorDialog::ServerSource();
    EXPECT_EQ(source.namingRule("WebPage"), "Web _url");
    EXPECT_EQ(source.namingRule("RuleLess"), "") << "a type without a rule";
    EXPECT_EQ(source.namingRule("NoSuchType"), "") << "a type the server lacks";

    // Only keys named like a plan count ("Holidays" does not), each with its id and label as
    // stored.
    std::vector<std::pair<int, std::string>> plans;
    ASSERT_TRUE(source.taskPlans(plans));
    std::sort(plans.begin(), plans.end());
    const std::vector<std::pair<int, std::string>> expected = {
        {2, "Office hours"}, {4, "Around the clock"}, {5, "Backup times"},
        {7, "Late nights"},  {8, "Nights"},           {30, "Old copy"}};
    EXPECT_EQ(plans, expected);

    // No server: the plans are unreadable, not empty.
    SetServerPort(1);
    SetTimeout(1);
    std::vector<std::pair<int, std::string>> none;
    EXPECT_FALSE(source.taskPlans(none));
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(source.namingRule("WebPage"), "");
    SetServerPort(data_->port());
    SetTimeout(10);
}

// The dialog over the real reads: its plan list holds the server's plans and a new monitor is
// named by the server's rule from the typed address.
TEST_F(MonitorServerReadsTest, ANewMonitorIsNamedByTheServersRuleAndOffersItsPlans) {
    std::vector<std::string> planTexts;
    std::unique_ptr<CCommObj> created;
    const INT_PTR result = RunDialogScriptWith<CMonitorDialog>(
        {[&](CMonitorDialog& d) {
            for (int i = 0; i < d.m_pPlanCombo->GetCount(); ++i) {
                CString text;
                d.m_pPlanCombo->GetLBText(i, text);
                planTexts.push_back(text.GetString());
            }
            for (const auto& page : d.Pages())
                for (const auto& field : page->Fields())
                    if (field->m_strName == "_url")
                        field->GetControl()->SetWindowText("http://intranet/");
            d.m_pPlanCombo->SetCurSel(0);
            d.SendMessage(WM_COMMAND, IDOK, 0);
        }},
        [&](CWnd& owner) {
            CMonitorDialog dialog(CMonitorDialog::ServerSource());
            dialog.m_pParentWnd = &owner;
            dialog.m_strTypeName = "WebPage";
            dialog.m_pDeviceObj = device_.get();
            dialog.m_strDeviceName = "Router A";
            const INT_PTR ended = dialog.DoModal();
            created = dialog.TakeCreated();
            return ended;
        });
    ASSERT_EQ(result, IDOK);
    std::sort(planTexts.begin(), planTexts.end());
    EXPECT_EQ(planTexts,
              (std::vector<std::string>{"Around the clock", "Backup times", "Late nights", "Nights",
                                        "Office hours", "Old copy"}));
    ASSERT_NE(created, nullptr);
    EXPECT_STREQ(created->m_strName.c_str(), "Web http://intranet/");
}

TEST_F(MonitorServerReadsTest, TheConfigurationPageTicksTheMonitorsTheServerHolds) {
    const CMonitorConfigBaseDlg::Source source = CMonitorConfigBaseDlg::ServerSource();
    std::list<std::string> keys;
    ASSERT_TRUE(source.existing("1.SD.1", keys));
    keys.sort();
    EXPECT_EQ(keys, (std::list<std::string>{"Cpu_1", "Memory_1", "Ping_1", "networkinterface_1",
                                            "networkinterface_2"}))
        << "the keys below the device's SubMonitor, without its path";
    std::list<std::string> bare;
    source.existing("1.SD.77", bare);
    EXPECT_TRUE(bare.empty()) << "a device without monitors";
    std::list<std::string> missing;
    EXPECT_FALSE(source.existing("1.SD.999", missing)) << "a device the server lacks";

    MonitorConfigRequest request;
    request.device = device_.get();
    request.deviceId = "1.SD.78";
    request.deviceType = "Net\\Switch\\Edge";
    std::vector<std::string> lines;
    RunDialogScriptWith<CMonitorConfigDlg>({[&](CMonitorConfigDlg& d) {
                                               lines = Lines(d.DevicePage().Tree());
                                               d.EndDialog(IDCANCEL);
                                           }},
                                           [&](CWnd& owner) {
                                               CMonitorConfigDlg dialog(request);
                                               dialog.m_pParentWnd = &owner;
                                               return dialog.DoModal();
                                           });
    EXPECT_EQ(lines, (std::vector<std::string>{"[x]Ping", "[ ]CPU", "[ ]Disk", "[ ]Interfaces"}));
}

// The refresh through the real output dialog: the fetch runs on the stand-in task server, its
// report reaches the page, which closes the output dialog and fills the tree from the fetched
// rows. A watchdog cancels the output dialog should the report never come, so a fault fails the
// test instead of hanging it.
TEST_F(MonitorServerReadsTest, ARefreshThroughTheOutputDialogShowsTheFetchedRows) {
    CMonitorConfigBaseDlg::Source source = CMonitorConfigBaseDlg::ServerSource();
    std::mutex lock;
    std::condition_variable changed;
    HWND output = nullptr;
    bool outputEnded = false;
    int outputs = 0;
    INT_PTR outputResult = -1;
    const auto realOutput = source.runOutput;
    source.runOutput = [&](CCommObj& device,
                           const std::vector<std::pair<std::string, std::string>>& plugins,
                           const std::function<void(CWnd*)>& shown) {
        ++outputs;
        outputResult = realOutput(device, plugins, [&](CWnd* window) {
            shown(window);
            if (window != nullptr && window->m_hWnd != nullptr) {
                std::lock_guard<std::mutex> hold(lock);
                output = window->m_hWnd;
            }
        });
        {
            std::lock_guard<std::mutex> hold(lock);
            outputEnded = true;
        }
        changed.notify_all();
        return outputResult;
    };
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> hold(lock);
        if (!changed.wait_for(hold, std::chrono::seconds(30), [&] { return outputEnded; }) &&
            output != nullptr)
            ::PostMessage(output, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    MonitorConfigRequest request;
    request.device = device_.get();
    request.deviceId = "1.SD.78";
    request.deviceType = "Net\\Switch\\Edge";
    std::vector<std::string> before, after;
    RunDialogScriptWith<CMonitorConfigDlg>(
        {[&](CMonitorConfigDlg& d) {
            CMonitorConfigBaseDlg& page = d.DevicePage();
            before = Lines(page.Tree());
            page.SendMessage(WM_COMMAND, MAKEWPARAM(CMonitorConfigBaseDlg::kRefresh, BN_CLICKED),
                             0);
            after = Lines(page.Tree());
            d.EndDialog(IDCANCEL);
        }},
        [&](CWnd& owner) {
            CMonitorConfigDlg dialog(request, source);
            dialog.m_pParentWnd = &owner;
            return dialog.DoModal();
        });
    {
        std::lock_guard<std::mutex> hold(lock);
        outputEnded = true;
    }
    changed.notify_all();
    watchdog.join();
    EXPECT_EQ(outputs, 1);
    EXPECT_EQ(outputResult, IDOK) << "the report closed the output dialog";
    EXPECT_EQ(before, (std::vector<std::string>{"[x]Ping", "[ ]CPU", "[ ]Disk", "[ ]Interfaces"}));
    EXPECT_EQ(after, (std::vector<std::string>{"[x]Ping", "[ ]CPU", "[ ]Disk", "[ ]Interfaces",
                                               "  [ ]eth3", "  [x]eth12"}))
        << "the fetched rows in number order, the server's interface monitor ticked";
}

}  // namespace monitor_server_reads_test
