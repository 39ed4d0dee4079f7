// One operator session of the administration pages inside the console's main window: logged in
// to the stand-ins (data server, web service and task server in process, the network-
// configuration set over the sample) on a 1280 x 800 desktop, the operator adds a range plan and
// an absolute-time plan from their pages, a backup job with two run times from the job page,
// edits every row of the system settings page (the page refresh, the LDAP server, the
// synchronisation, the task servers' alert kinds, the whole report's mailing on the new plan)
// and runs the self-check; after each step the test reads back what the stand-ins hold.
// Pictures under <build>/artefacts/console-frame/setup_session_<step>_<en|zh>.png.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "console/administration/dw_task_visa_view.h"
#include "console/administration/hq_sys_check_dlg.h"
#include "console/administration/ldap_set_dlg.h"
#include "console/administration/page_refresh_set_dlg.h"
#include "console/administration/register.h"
#include "console/administration/system_setting_values.h"
#include "console/administration/task_abso_manage.h"
#include "console/administration/task_visa_manage.h"
#include "console/administration/ts_alert_set_dlg.h"
#include "console/administration/wd_absolut_task_view.h"
#include "console/administration/wd_sysset_view.h"
#include "console/administration/whole_report_dlg.h"
#include "console/controls/monitor_tree_ex.h"
#include "console/core/document_workers.h"
#include "console/core/hq_base_app.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/key_properties.h"
#include "console/frame/command_dialogs.h"
#include "console/frame/left_pane_table.h"
#include "console/navigation/register.h"
#include "console/netconfig/net_config_job.h"
#include "console/netconfig/net_job_set_dlg.h"
#include "console/netconfig/net_job_set_view.h"
#include "console/netconfig/register.h"
#include "console/pages/node/tab_window_table.h"
#include "console/pages/register.h"
#include "datalane/datalane.h"
#include "frame_picture.h"
#include "main_frame_fixture.h"
#include "platform/display.h"
#include "standins/task_server.h"
#include "testing/dialog_script_owner.h"
#include "testing/test_paths.h"

namespace setup_session_console_test {

// Node id looked up in the job dialog's device tree; the stored job is later expected to hold it
// followed by a semicolon, "1.SG.70.SD.72;".
constexpr const char* kManagedSwitch = "1.SG.70.SD.72";

template <class T>
T* PageOf(int code) {
    // Gives null when the page's window has no permanent window object or belongs to another
    // class, so callers assert on the result before using it.
    return dynamic_cast<T*>(CWnd::FromHandlePermanent(GetViewWindow(code)));
}

// Runs `dialog` modally with `steps`, each followed by a null message so the next idle turn
// comes; the dialog's result.
template <class Dialog>
INT_PTR RunScripted(Dialog& dialog, std::vector<std::function<void(Dialog&)>> steps) {
    // Each step is moved into its own wrapper. The capture is built before the assignment, so the
    // wrapper holds the original step and not itself.
    for (auto& step : steps)
        step = [step = std::move(step)](Dialog& d) {
            step(d);
            // A step may have ended the dialog, for example with IDOK, so the window is tested
            // before anything is posted to it.
            if (::IsWindow(d.m_hWnd)) ::PostMessage(d.m_hWnd, WM_NULL, 0, 0);
        };
    // The script's owner window becomes the parent before the modal loop starts. The dialog object
    // belongs to the caller, which can still read its members once this returns.
    return RunDialogScriptWith<Dialog>(std::move(steps), [&dialog](CWnd& owner) {
        dialog.m_pParentWnd = &owner;
        return dialog.DoModal();
    });
}

// Sent rather than posted, so the dialog's handler has finished when this returns.
void PressButton(CWnd& d, int id) { d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// CheckDlgButton changes the box without notifying the dialog. The state is set first and the
// click sent after it, so the handler reads the new state.
void TickBox(CWnd& d, int box, bool on) {
    ::CheckDlgButton(d.m_hWnd, box, on ? BST_CHECKED : BST_UNCHECKED);
    PressButton(d, box);
}

// A property of ZQ_INI as the data server holds it.
std::string HeldText(const std::string& path, const std::string& name) {
    void* key = reinterpret_cast<void*>(-1);
    std::string out = "<no key>";
    if (OpenDatalaneKey("127.0.0.1", "ZQ_INI", path, key, 8) == 1)
        out = GetKeyPropertyString(name, "<none>", key);
    CloseCTHandle(key);
    return out;
}

// A key that does not open gives an empty map. Should a name come twice in the list, the map keeps
// the first value.
std::map<std::string, vorn::VariableData> HeldProperties(const std::string& path) {
    void* key = reinterpret_cast<void*>(-1);
    std::list<std::pair<std::string, vorn::VariableData>> stored;
    if (OpenKey("127.0.0.1", "ZQ_INI", path, key, 8) == 1) SelectKeyPropertys(key, stored);
    CloseCTHandle(key);
    return {stored.begin(), stored.end()};
}

// The tree item of the document node `id` in a combo's check tree, or null.
CDSTreeCtrl::Node* FindDeviceItem(CDSTreeCtrl::Node* first, const std::string& id) {
    // Walks depth first: an item is tested, then its children, then its next sibling. An item
    // without data cannot match, but its children are still searched. The cast is unchecked, so
    // the tree's data pointers must be TreeData.
    for (CDSTreeCtrl::Node* item = first; item != nullptr; item = item->pNext) {
        const auto* node = static_cast<const TreeData*>(item->pData);
        if (node != nullptr && id == node->GetId().GetString()) return item;
        if (CDSTreeCtrl::Node* below = FindDeviceItem(item->pChild, id)) return below;
    }
    return nullptr;
}

// The parameter is the interface language, 1 for English and 0 for Chinese. It goes to the login
// and picks the suffix of the picture names.
class SetupSessionConsoleTest : public main_frame_test::MainFrameTest,
                                public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        // Must come first, since the steps below use the inherited server_ and port_.
        MainFrameTest::SetUp();
        std::string error;
        ASSERT_TRUE(
            server_->LoadFixtures(tarvex_test::SourcePath("standins/fixtures/netconfig"), &error))
            << error;
        standins::TaskServerOptions options;
        // Points the task server at the in-process data server, so the port must be known before
        // the options are filled.
        options.data_port = static_cast<uint16_t>(port_);
        options.top_groups = {"1"};
        options.task_servers = {};
        options.poll_ms = 20;
        tasks_ = std::make_unique<standins::TaskServer>(options);
        ASSERT_TRUE(tasks_->Start(&error)) << error;
        // The panes, pages and dialogs are registered before the test body logs in and opens the
        // main window.
        InstallDocumentLoad();
        RegisterNavigation();
        RegisterPages();
        RegisterNetConfig();
        RegisterAdministration();
    }
    void TearDown() override {
        // Runs even when an assertion in SetUp failed, so tasks_ may still be null here; resetting
        // a null pointer does nothing.
        MainFrameTest::TearDown();
        tasks_.reset();
        // The pane and tab tables live outside the fixture. Clearing them keeps one language's run
        // from handing its registrations to the next.
        for (int code : {kViewCodeMonitorTree, kViewCodeViewTree, kViewCodeEventTree,
                         kViewCodeReportTree, kViewCodeSetTree, kViewCodeNetworkConfig})
            RegisterLeftPane(code, nullptr);
        ClearTabWindowRegistry();
    }
    // What the settings tree does for one of its items: the page, its bar, its load.
    void ShowSettingsPage(int page, const char* bar, UINT load) {
        // Both events carry the settings tree as their source, as if one of its items had been
        // chosen. The load message goes straight to the page and differs between pages, so the
        // caller supplies it; a null bar leaves the tool bar alone.
        ShowPageData data;
        data.sourceCode = kViewCodeSetTree;
        data.pageCode = page;
        FireViewEvent(&data, kViewEventShowPage, nullptr, kViewCodeSetTree);
        if (bar != nullptr) {
            ToolBarData barData;
            barData.sourceCode = kViewCodeSetTree;
            barData.barKey = bar;
            FireViewEvent(&barData, kViewEventToolBar, nullptr, kViewCodeSetTree);
        }
        // The window is looked up only after the show event. If there is none, the load is skipped
        // and the caller notices through a null PageOf.
        if (HWND window = GetViewWindow(page)) ::SendMessage(window, load, 0, 0);
        display_->PumpUntilIdle();
    }
    // Texts come in row order, so back() is the bottom row; a caller using it needs at least one
    // row.
    static std::vector<std::string> Column(CDSListCtrl& list, int column) {
        std::vector<std::string> out;
        for (int row = 0; row < list.GetItemCount(); ++row)
            out.push_back(list.GetItemText(row, column).GetString());
        return out;
    }
    // Pending work is pumped first so the picture shows the state after the last action.
    void Keep(const std::string& step) {
        display_->PumpUntilIdle();
        EXPECT_TRUE(frame_shots::Keep(frame_shots::Compose(*display_),
                                      "setup_session_" + step + (GetParam() == 1 ? "_en" : "_zh")));
    }
    std::string Text(int id) { return GetDataHost().LoadText(id); }
    // Makes HQU\<group>\<name> with `lastseen` now and `running` 1, as the HqU keeps a server.
    void RegisterServer(const std::string& group, const std::string& name) {
        // Works down one level at a time, from the root to the group to the server, closing each
        // handle before the next key is opened. With "DBS" and "DB1" the last path is DBS\DB1.
        void* key = reinterpret_cast<void*>(-1);
        int status = OpenKey("127.0.0.1", "HQU", "", key, 8);
        // Status 13 from the first open leads to a second try in mode 1. Whatever came last must
        // be 1, otherwise the helper stops here.
        if (status == 13) status = OpenKey("127.0.0.1", "HQU", "", key, 1);
        ASSERT_EQ(status, 1);
        std::string made = group;
        const int groupMade = AppendSubKey(key, made);
        // The group may answer 1 or 16, but the server name below must answer 1.
        ASSERT_TRUE(groupMade == 1 || groupMade == 16);
        CloseCTHandle(key);
        key = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenKey("127.0.0.1", "HQU", group, key, 8), 1);
        made = name;
        ASSERT_EQ(AppendSubKey(key, made), 1);
        CloseCTHandle(key);
        key = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenKey("127.0.0.1", "HQU", group + "\\" + name, key, 8), 1);
        // The two properties have different types: the time is a 64-bit count of seconds, the
        // running flag a plain int.
        vorn::VariableData seen;
        seen.SetInt64(static_cast<std::int64_t>(std::time(nullptr)));
        vorn::VariableData running;
        running.SetInt(1);
        EXPECT_EQ(AppendProperty(key, "lastseen", seen), 1);
        EXPECT_EQ(AppendProperty(key, "running", running), 1);
        CloseCTHandle(key);
    }

    // The steps of the session, each checking what the stand-ins hold after it.
    void AddRangePlan();
    void AddAbsolutePlan();
    void AddBackupJob();
    void EditEverySetting();
    void RunSelfCheck();

    // Created in SetUp and released in TearDown after the base class has finished.
    std::unique_ptr<standins::TaskServer> tasks_;
    // Both ids stay 0 until their plan steps have run. EditEverySetting compares absoluteId_ with
    // the stored mailing plan, so the absolute plan has to be added before it.
    int rangeId_ = 0;
    int absoluteId_ = 0;
};

void SetupSessionConsoleTest::AddRangePlan() {
    ShowSettingsPage(CDWTaskVisaView::kPageCode, CDWTaskVisaView::kBarKey, 2029);
    auto* range = PageOf<CDWTaskVisaView>(CDWTaskVisaView::kPageCode);
    ASSERT_NE(range, nullptr);
    // Loading may finish after the load message returns, so the record count is taken only once
    // the page is visible and reports itself loaded.
    ASSERT_TRUE(Settle([&] { return range->IsWindowVisible() && range->HasLoaded(); }));
    const std::size_t before = range->Records().size();
    // Takes the place of the page's edit call: it runs the real dialog with a script and copies
    // the result into the page's record. False means the dialog did not end with IDOK, and the
    // record is left untouched.
    range->m_edit = [&](CRangeSch& record, bool) {
        CTaskVisaManage dialog;
        const INT_PTR ended = RunScripted<CTaskVisaManage>(
            dialog, {[&](CTaskVisaManage& d) {
                d.SetDlgItemText(CTaskVisaManage::kName, "Night watch");
                // Monday 0:00 to 6:00: cells 0-11 dragged across the grid.
                CRect from, to;
                // Cell 0 sits in column 1, so cells 0-11 are columns 1 to 12. Twelve cells
                // covering six hours make each one half an hour.
                d.m_grid.GetSubItemRect(0, 1, LVIR_BOUNDS, from);
                d.m_grid.GetSubItemRect(0, 12, LVIR_BOUNDS, to);
                CPoint a = from.CenterPoint(), b = to.CenterPoint();
                // The display takes desktop positions, while the cell rectangles are relative to
                // the grid.
                d.m_grid.ClientToScreen(&a);
                d.m_grid.ClientToScreen(&b);
                display_->MoveMouse(a.x, a.y);
                display_->Press();
                display_->PumpUntilIdle();
                // A short move of 6 by 2 pixels, pumped on its own, comes between the press and
                // the long jump, so the grid gets a drag that begins near the first cell.
                display_->MoveMouse(a.x + 6, a.y + 2);
                display_->PumpUntilIdle();
                display_->MoveMouse(b.x, b.y);
                display_->Release();
                display_->PumpUntilIdle();
                d.SendMessage(WM_COMMAND, IDOK, 0);
            }});
        if (ended != IDOK) return false;
        record.m_strLabel = dialog.m_strName.GetString();
        record.m_strDes = dialog.m_strDes.GetString();
        // The size comes from the record's array, so the grid's marks must have the same layout
        // and be at least that long.
        std::memcpy(record.m_byCells, dialog.m_grid.m_byMark, sizeof record.m_byCells);
        return true;
    };
    // The whole scripted dialog runs inside this call, which is why the records can be counted
    // straight after it.
    range->SendMessage(CDWTaskVisaView::kCommandMessage, CDWTaskVisaView::kCmdAdd, 0);
    ASSERT_EQ(range->Records().size(), before + 1);
    EXPECT_EQ(Column(range->List(), 0).back(), "Night watch");
    // The new plan is taken to be the last record, and its id forms the name of the stored key,
    // such as task\Schedule_7 for id 7.
    rangeId_ = range->Records().back()->m_nId;
    const std::string key = "task\\Schedule_" + std::to_string(rangeId_);
    EXPECT_EQ(HeldText(key, "type"), "2");
    // The dragged day is stored with a leading 0 and its span; the untouched Day2 keeps a leading
    // 1 and the whole day. The comparison is exact, down to "0:00" in one and "00:00" in the
    // other.
    EXPECT_EQ(HeldText(key, "Day1"), "0,0:00-6:00;");
    EXPECT_EQ(HeldText(key, "Day2"), "1,00:00-23:59;");
    Keep("range_page");
}

void SetupSessionConsoleTest::AddAbsolutePlan() {
    ShowSettingsPage(CWDAbsolutTaskView::kPageCode, CWDAbsolutTaskView::kBarKey, 2029);
    auto* absolute = PageOf<CWDAbsolutTaskView>(CWDAbsolutTaskView::kPageCode);
    ASSERT_NE(absolute, nullptr);
    ASSERT_TRUE(Settle([&] { return absolute->IsWindowVisible() && absolute->HasLoaded(); }));
    const std::size_t before = absolute->Records().size();
    // Works like the range plan's hook, and also checks that the page reports an addition rather
    // than a change.
    absolute->m_edit = [&](CAbsSch& record, bool adding) {
        EXPECT_TRUE(adding);
        CTaskAbsoManage dialog;
        // Set before the dialog runs, since the script starts only once the window is up.
        dialog.m_strTitle = GetDataHost().LoadText(CTaskAbsoManage::kAddTitleText);
        const INT_PTR ended =
            RunScripted<CTaskAbsoManage>(dialog, {[&](CTaskAbsoManage& d) {
                                             d.SetDlgItemText(CTaskAbsoManage::kName, "Mailing");
                                             // Two start times separated by a semicolon. Each one
                                             // is stored as a span up to 23:59, so Day5 becomes
                                             // "0,7:15-23:59;19:45-23:59;".
                                             d.SetDlgItemText(4008, "7:15;19:45");
                                             d.SendMessage(WM_COMMAND, IDOK, 0);
                                         }});
        if (ended != IDOK) return false;
        record.m_strLabel = dialog.m_strName.GetString();
        // Every day's text is copied, because the record keeps one string per day.
        for (int day = 0; day < CAbsSch::kDays; ++day)
            record.m_strDay[day] = dialog.m_strDay[day].GetString();
        return true;
    };
    absolute->SendMessage(CWDAbsolutTaskView::kCommandMessage, CWDAbsolutTaskView::kCmdAdd, 0);
    ASSERT_EQ(absolute->Records().size(), before + 1);
    EXPECT_EQ(Column(absolute->List(), 0).back(), "Mailing");
    absoluteId_ = absolute->Records().back()->m_nId;
    EXPECT_NE(absoluteId_, rangeId_) << "both plans have numbers of their own";
    const std::string key = "task\\Schedule_" + std::to_string(absoluteId_);
    EXPECT_EQ(HeldText(key, "type"), "1");
    EXPECT_EQ(HeldText(key, "Day5"), "0,7:15-23:59;19:45-23:59;");
    Keep("absolute_page");
}

void SetupSessionConsoleTest::AddBackupJob() {
    // The job page as the network-configuration pane's job tab shows it.
    ShowSettingsPage(CNetJobSetView::kPageCode, "TOOL_NETCFG_JOBMENU",
                     CNetJobSetView::kRefreshMessage);
    CNetJobSetView* page = PageOf<CNetJobSetView>(CNetJobSetView::kPageCode);
    ASSERT_NE(page, nullptr);
    // The loaded network-configuration set supplies two jobs. Waiting for both makes the new one
    // row 2, key job3, and the expected nMax 3.
    ASSERT_TRUE(Settle([&] { return page->List().GetItemCount() == 2; }));
    const vorn::TimeFace early(2026, 12, 31, 2, 15, 0);
    const vorn::TimeFace late(2026, 12, 31, 21, 0, 0);
    // Receives the job to edit and hands back a new one through `made`. It captures the two times
    // by reference, so it may be called only while this step is running.
    page->m_jobDialog = [&](NetConfigJob* edit, std::unique_ptr<NetConfigJob>& made) {
        CNetJobSetDlg dialog;
        dialog.m_pJob = edit;
        std::vector<vorn::TimeFace> picks = {early, late};
        // Replaces the time picker: each call hands out the next time, and a third call would
        // return false as if cancelled. The early time comes first, so it is expected in time0 and
        // the late one in time1.
        dialog.m_pickRunTime = [&picks](vorn::TimeFace& time) {
            if (picks.empty()) return false;
            time = picks.front();
            picks.erase(picks.begin());
            return true;
        };
        // Filling in and confirming are separate steps, so an idle turn passes between them and
        // the picture shows the finished entries.
        const INT_PTR result = RunScripted<CNetJobSetDlg>(
            dialog, {[&](CNetJobSetDlg& d) {
                         d.SetDlgItemText(CNetJobSetDlg::kLabelEdit, "Switch at night and evening");
                         // Each command asks the picker once, so two commands use up both times.
                         d.SendMessage(WM_COMMAND, CNetJobSetDlg::kAddTimeCommand, 0);
                         d.SendMessage(WM_COMMAND, CNetJobSetDlg::kAddTimeCommand, 0);
                         CMonitorComboEx& combo = d.DeviceChooser();
                         ASSERT_NE(combo.GetTree(), nullptr);
                         CDSTreeCtrl::Node* item =
                             FindDeviceItem(combo.GetTree()->GetRootItem(), kManagedSwitch);
                         // A failed assertion here leaves only this step; the confirming step
                         // still runs, and the checks after the dialog judge the outcome.
                         ASSERT_NE(item, nullptr);
                         // The tick is made in the tree, then applied to the combo before the
                         // dialog is confirmed.
                         combo.GetTree()->SetCheck(item, TRUE);
                         combo.ApplySelection();
                     },
                     [&](CNetJobSetDlg& d) {
                         Keep("job_dialog");
                         d.SendMessage(WM_COMMAND, IDOK, 0);
                     }});
        if (result != IDOK) return false;
        // Ownership of the job passes from the dialog to the caller before the dialog object goes
        // out of scope.
        made = dialog.TakeNewJob();
        return true;
    };
    page->SendMessage(WM_COMMAND, CNetJobSetView::kCmdAdd, 0);
    ASSERT_EQ(page->List().GetItemCount(), 3);
    EXPECT_EQ(std::string(page->List().GetItemText(2, 1).GetString()),
              "Switch at night and evening");
    std::map<std::string, vorn::VariableData> job = HeldProperties("NetworkConfig_job\\job3");
    // Indexing a property that was not stored creates a default value, so its absence shows up as
    // a failed comparison and not as a lookup error. This is also why the map is not const.
    EXPECT_EQ(job["timecount"].GetInt(), 2);
    EXPECT_STREQ(job["devices"].GetString(), "1.SG.70.SD.72;");
    vorn::TimeFace first, second;
    ASSERT_TRUE(job["time0"].GetTimeFace(first));
    ASSERT_TRUE(job["time1"].GetTimeFace(second));
    EXPECT_EQ(first, early);
    EXPECT_EQ(second, late);
    EXPECT_EQ(HeldText("NetworkConfig_job", "nMax"), "3");
}

void SetupSessionConsoleTest::EditEverySetting() {
    ShowSettingsPage(CWDSyssetView::kPageCode, "TOOL_TASK_SYSSET", CWDSyssetView::kLoadMessage);
    auto* page = PageOf<CWDSyssetView>(CWDSyssetView::kPageCode);
    ASSERT_NE(page, nullptr);
    // One row for each of the five settings edited below; the edits start only once all are
    // listed.
    ASSERT_TRUE(
        Settle([&] { return page->IsWindowVisible() && page->List().GetItemCount() == 5; }));
    // Collects any message the page would show; an empty list at the end means that no edit raised
    // one.
    std::vector<std::string> notices;
    page->m_notice = [&notices](const std::string& text) { notices.push_back(text); };
    std::vector<std::string> asked;
    // Answers every question with Yes and records it. The synchronisation row is expected to ask
    // just once, about clearing, and to open no dialog.
    page->m_ask = [&asked](const std::string& text) {
        asked.push_back(text);
        return static_cast<unsigned>(IDYES);
    };
    std::vector<std::string> opened;
    // Picks the script by the dialog's real class and notes which one was opened. A dialog of
    // another class is cancelled without being run.
    page->m_runDialog = [&](CDialog& dialog) -> INT_PTR {
        if (auto* refresh = dynamic_cast<CPageRefreshSetDlg*>(&dialog)) {
            opened.push_back("refresh");
            return RunScripted<CPageRefreshSetDlg>(*refresh, {[](CPageRefreshSetDlg& d) {
                TickBox(d, CPageRefreshSetDlg::kRefreshBox, true);
                // The first choice is the 30 that the checks below expect in config.ini, in the
                // application and in the row's text.
                d.Interval().SetCurSel(0);
                PressButton(d, IDOK);
            }});
        }
        if (auto* ldap = dynamic_cast<CLDAPSetDlg*>(&dialog)) {
            opened.push_back("ldap");
            return RunScripted<CLDAPSetDlg>(*ldap, {[](CLDAPSetDlg& d) {
                d.SetDlgItemText(CLDAPSetDlg::kServerEdit, "ldap.site-b.example.org");
                PressButton(d, IDOK);
            }});
        }
        if (auto* alert = dynamic_cast<CTsAlertSetDlg*>(&dialog)) {
            opened.push_back("alert");
            return RunScripted<CTsAlertSetDlg>(*alert, {[](CTsAlertSetDlg& d) {
                TickBox(d, CTsAlertSetDlg::kEmailBox, true);
                d.EmailChoices().SetCurSel(0);
                d.SetDlgItemText(CTsAlertSetDlg::kEmailTextEdit, "Task server down");
                PressButton(d, IDOK);
            }});
        }
        if (auto* report = dynamic_cast<CWholeReportDlg*>(&dialog)) {
            opened.push_back("report");
            return RunScripted<CWholeReportDlg>(
                *report, {[&](CWholeReportDlg& d) {
                              TickBox(d, CWholeReportDlg::kSendBox, true);
                              // The search starts at the top and gives a negative index when the
                              // name is absent. "Mailing" is the plan added by AddAbsolutePlan, so
                              // that step must have run.
                              const int at = d.Schedules().FindStringExact(-1, "Mailing");
                              EXPECT_GE(at, 0) << "the plan added before is offered";
                              d.Schedules().SetCurSel(at);
                          },
                          [&](CWholeReportDlg& d) {
                              Keep("whole_report_dialog");
                              PressButton(d, IDOK);
                          }});
        }
        return IDCANCEL;
    };
    // Rows are found by their text in the current language, so the same code serves both runs. The
    // result is -1 when no row matches.
    auto rowOf = [&](int nameText) {
        const std::vector<std::string> names = Column(page->List(), 0);
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == Text(nameText)) return static_cast<int>(i);
        return -1;
    };
    // Reads the list afresh on each call, so it gives the value shown after the edits; "<no row>"
    // stands for a name that is not listed.
    auto valueOf = [&](int nameText) {
        const int row = rowOf(nameText);
        return row < 0 ? std::string("<no row>") : Column(page->List(), 1)[row];
    };
    // This order fixes the expected order of the opened dialogs. The third row, synchronisation,
    // adds an entry to `asked` instead.
    for (int name :
         {CWDSyssetView::kRefreshRowText, CWDSyssetView::kLdapRowText, CWDSyssetView::kSyncRowText,
          CWDSyssetView::kTsAlertRowText, CWDSyssetView::kWholeReportRowText}) {
        SCOPED_TRACE(name);
        const int row = rowOf(name);
        ASSERT_GE(row, 0);
        // The notification is built by hand and sent to the page as the list's parent would
        // receive it, so no mouse position is needed. Fields not set here are zero.
        NMLISTVIEW item{};
        item.hdr.hwndFrom = page->List().m_hWnd;
        item.hdr.idFrom = CWDSyssetView::kListId;
        item.hdr.code = NM_DBLCLK;
        item.iItem = row;
        page->SendMessage(WM_NOTIFY, CWDSyssetView::kListId, reinterpret_cast<LPARAM>(&item));
        display_->PumpUntilIdle();
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"refresh", "ldap", "alert", "report"}));
    EXPECT_EQ(asked, std::vector<std::string>{Text(CWDSyssetView::kAskClearSyncText)});
    EXPECT_TRUE(notices.empty());

    // What the stand-ins and the workstation now hold, and the rows that show it.
    std::ifstream ini(program_ / "config.ini");
    // The text is read only to be printed if the interval check fails.
    const std::string written((std::istreambuf_iterator<char>(ini)), {});
    EXPECT_EQ(ReadRefreshInterval((program_ / "config.ini").string()), 30) << written;
    // The new interval must reach the running application as well as the file; the synchronisation
    // flag is likewise checked in both places.
    EXPECT_EQ(CHqBaseApp::PeekInstance()->m_nRefreshInterval, 30);
    EXPECT_EQ(HeldText("Config", "LdapServer"), "ldap.site-b.example.org");
    EXPECT_EQ(HeldText("Config", "synchronization"), "0");
    EXPECT_EQ(CHqBaseApp::PeekInstance()->m_bSynchronization, 0);
    EXPECT_EQ(HeldText("Config\\TS\\TsAlert", "email"), "1");
    EXPECT_EQ(HeldText("Config", "SendDash"), "1");
    // The stored mailing plan is the id of the absolute plan, which ties this step to the earlier
    // one.
    EXPECT_EQ(HeldText("Config", "DashSch"), std::to_string(absoluteId_));
    EXPECT_EQ(valueOf(CWDSyssetView::kLdapRowText), "ldap.site-b.example.org");
    EXPECT_EQ(valueOf(CWDSyssetView::kSyncRowText), Text(CWDSyssetView::kNoText));
    // Only the presence of the e-mail kind is checked, so the row may list other text too.
    EXPECT_NE(valueOf(CWDSyssetView::kTsAlertRowText).find(Text(CWDSyssetView::kEmailKindText)),
              std::string::npos);
    EXPECT_EQ(valueOf(CWDSyssetView::kWholeReportRowText), Text(CWDSyssetView::kYesText));
    EXPECT_EQ(valueOf(CWDSyssetView::kRefreshRowText), CWDSyssetView::RefreshText(30));
    Keep("settings_page");
}

void SetupSessionConsoleTest::RunSelfCheck() {
    // The data server's DB server and a task server, as the HqU registers them when they run.
    RegisterServer("DBS", "DB1");
    RegisterServer("TS", "TS1");
    {
        // Appending keeps the settings already written, such as the refresh interval. The block
        // closes the stream, so the new section is on disk before the self-check runs.
        std::ofstream ini(program_ / "config.ini", std::ios::app);
        ini << "\n[COMM]\nCheckPorts=" << webPort_ << "," << port_ << "\n";
    }
    ASSERT_TRUE(HasCommandDialog(545));
    std::vector<std::string> names, results;
    bool finished = false;
    RunDialogScriptWith<HqSysCheckDlg>(
        {[&](HqSysCheckDlg& d) {
            // The checks finish while messages are pumped, so the step pumps until the dialog is
            // done or 30 seconds have passed. The limit turns a hang into a failed assertion.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!d.IsDone() && std::chrono::steady_clock::now() < deadline)
                display_->PumpUntilIdle();
            finished = d.IsDone();
            for (int row = 0; row < d.GetRowCount(); ++row) {
                // Texts are copied out while the dialog is open, because the checks run after it
                // has closed.
                names.push_back(d.GetRowText(row, 0).GetString());
                results.push_back(d.GetRowText(row, 1).GetString());
            }
            Keep("self_check");
            d.SendMessage(WM_COMMAND, IDCANCEL, 0);
        }},
        [](CWnd& owner) { return RunCommandDialog(545, owner.m_hWnd); });
    ASSERT_TRUE(finished);
    // Also guards the fixed indexes below: rows 1 and 3 are read directly.
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(names.front(), Text(34391));
    EXPECT_EQ(names.back(), Text(sys_check::kPortsItemText));
    // The data server and the task server are up, the ports the settings name answer, no agent
    // is registered. (The HqU's row follows whatever listens on its fixed port here: not checked.)
    EXPECT_EQ(results.front(), Text(HqSysCheckDlg::kPassedText));
    EXPECT_EQ(results[1], Text(HqSysCheckDlg::kPassedText));
    EXPECT_EQ(results.back(), Text(HqSysCheckDlg::kPassedText));
    // A failed result is the right outcome for this row, as no agent was registered.
    EXPECT_EQ(results[3], Text(HqSysCheckDlg::kFailedText));
}

TEST_P(SetupSessionConsoleTest, PlansAJobEverySettingAndTheSelfCheckInOneSession) {
    StartLoggedIn(GetParam());
    // An ASSERT leaves only the function it is in, so the test has to look for a fatal failure
    // after each step before starting the next.
    if (HasFatalFailure()) return;
    AddRangePlan();
    if (HasFatalFailure()) return;
    AddAbsolutePlan();
    if (HasFatalFailure()) return;
    AddBackupJob();
    if (HasFatalFailure()) return;
    // Runs after both plans exist, because the whole report picks the absolute plan by name and
    // its stored id is compared.
    EditEverySetting();
    if (HasFatalFailure()) return;
    RunSelfCheck();
}

INSTANTIATE_TEST_SUITE_P(Languages, SetupSessionConsoleTest, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 1 ? std::string("English")
                                                    : std::string("Chinese");
                         });

}  // namespace setup_session_console_test
