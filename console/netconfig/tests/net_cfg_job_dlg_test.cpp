// The backup plan dialog on the headless desktop over a recording plan store: what it shows of
// a monitor's plan, what OK writes and in which order, a plan naming no schedule, a refused
// write (the store stops there and the dialog stays), an unreadable schedule list, and its
// picture in both languages.
#include "console/netconfig/net_cfg_job_dlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/core/resource_ini.h"
#include "console/data/comm_obj.h"
#include "left_frame_fixture.h"
#include "platform/display.h"
#include "platform/threads.h"
#include "testing/test_paths.h"

namespace left_test {
namespace {

// One accepted write. The defaulted comparison goes member by member, which lets a test compare a
// whole sequence of writes, order included, with one expected vector.
struct Written {
    std::string path;
    std::string name;
    std::string value;
    bool operator==(const Written&) const = default;
};

// The dialog takes ownership of the store, so a test cannot read results from the store itself.
// Writes and stamps go through the two pointers into the fixture, whose members outlive the
// dialog.
class RecordingPlanStore : public CNetCfgJobDlg::PlanStore {
public:
    std::vector<std::pair<int, std::string>> schedules;
    bool readable = true;
    std::string refuse;  // a property whose write fails
    // Both pointers have to be set before the dialog runs, since Write and StampUpdateTime use
    // them unchecked. Run sets them.
    std::vector<Written>* written = nullptr;
    int* stamps = nullptr;

    bool ReadSchedules(std::vector<std::pair<int, std::string>>& out) override {
        // The list is handed over even when the read is reported as failed, so a test can tell
        // whether the dialog goes by the result or by what the vector holds.
        out = schedules;
        return readable;
    }
    bool Begin() override { return true; }
    bool Write(const std::string& path, const std::string& name,
               const std::string& value) override {
        // The refusal comes before the record, so a refused property never shows up among the
        // writes.
        if (name == refuse) return false;
        written->push_back({path, name, value});
        return true;
    }
    bool StampUpdateTime(CCommObj&) override { return ++*stamps, true; }
    void End() override {}
};

// Runs the next step whenever the dialog's loop is idle; a script that runs out cancels.
class PlanScriptOwner : public CWnd {
public:
    CNetCfgJobDlg* dialog = nullptr;
    std::vector<std::function<void(CNetCfgJobDlg&)>> steps;
    std::size_t next = 0;

protected:
    // Windows sends WM_ENTERIDLE to the owner of a modal dialog once the dialog's queue is empty.
    // The WM_NULL posted after a step gives the queue something to handle, so another idle notice
    // follows and the script moves on without a timer.
    LRESULT OnEnterIdle(WPARAM reason, LPARAM window) {
        // Idle notices from menus or for another window must not use up a step.
        if (reason != MSGF_DIALOGBOX || dialog == nullptr ||
            reinterpret_cast<HWND>(window) != dialog->m_hWnd)
            return 0;
        if (next < steps.size()) {
            // The index moves on before the step runs, so an idle notice arriving during the step
            // would take the next one and not repeat this one.
            steps[next++](*dialog);
            ::PostMessage(dialog->m_hWnd, WM_NULL, 0, 0);
        } else {
            ::EndDialog(dialog->m_hWnd, IDCANCEL);
        }
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PlanScriptOwner, CWnd)
ON_MESSAGE(WM_ENTERIDLE, OnEnterIdle)
END_MESSAGE_MAP()

class NetCfgJobDlgTest : public LeftFrameTest {
protected:
    void SetUp() override {
        LeftFrameTest::SetUp();
        // This id is the base of the expected write paths: the dialog adds ".Input.page1" or
        // ".Input.page2" for the page properties and uses it bare for the rest.
        monitor_.m_strId = "1.SG.1.SD.3.SubMonitor.NetDevConfMgr";
        monitor_.m_nType = 1;
    }
    // Runs the dialog modally through the steps and returns what DoModal gave. The result pointers
    // are wired while the store is still at hand, before it is moved into the dialog.
    INT_PTR Run(std::unique_ptr<RecordingPlanStore> store,
                std::vector<std::function<void(CNetCfgJobDlg&)>> steps) {
        store->written = &written;
        store->stamps = &stamps;
        CNetCfgJobDlg dialog(nullptr, std::move(store));
        dialog.m_pMonitor = &monitor_;
        dialog.m_notice = [this](const std::string& text) { notices.push_back(text); };
        PlanScriptOwner owner;
        // -2 keeps a failed owner window apart from IDOK, IDCANCEL and the -1 that DoModal itself
        // can return.
        if (!owner.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr)) return -2;
        owner.dialog = &dialog;
        owner.steps = std::move(steps);
        // The dialog is built without a parent and gets the owner here. This must come before
        // DoModal, as the idle notices that drive the script go to the owner.
        dialog.m_pParentWnd = &owner;
        const INT_PTR result = dialog.DoModal();
        owner.DestroyWindow();
        return result;
    }
    std::unique_ptr<RecordingPlanStore> Store() {
        auto store = std::make_unique<RecordingPlanStore>();
        // The ids differ from the positions on purpose of the checks: id 3 stands at index 0 and
        // id 5 at index 1, so storing an index in place of an id would show.
        store->schedules = {{3, "Workdays"}, {5, "Nights"}};
        return store;
    }
    void Set(const char* page, const char* name, const char* value) {
        monitor_.SetProp(page, name, false, PropertyValue(value));
    }
    std::string Prop(const char* name) { return monitor_.GetPropText(name).GetString(); }
    // Sent and not posted, so the OK handling has finished by the time the step returns.
    static void Ok(CNetCfgJobDlg& dialog) { dialog.SendMessage(WM_COMMAND, IDOK, 0); }

    CCommObj monitor_{"127.0.0.1", 1, "{g}"};
    std::vector<Written> written;
    std::vector<std::string> notices;
    int stamps = 0;
};

// Plan 5 is the second schedule, so index 1 is selected, and "hour" is the last of three units,
// index 2. The stored frequency is derived from both interval fields: 2 x 3600 = 7200 seconds.
TEST_F(NetCfgJobDlgTest, ThePlanShownIsTheMonitorsAndOkStoresItInOrder) {
    Set("main", "zq_plan", "5");
    Set("page1", "_distancetime", "2");
    Set("page1", "_distancetime_unit", "hour");
    Set("page2", "zq_checkerr", "4");
    int schedule = -1;
    int unit = -1;
    const INT_PTR result =
        Run(Store(), {[&](CNetCfgJobDlg& d) {
                          // Selections and control texts are read inside the step because the
                          // controls exist only while the dialog is open; the locals carry the two
                          // selections out.
                          schedule = d.m_cbSchedule.GetCurSel();
                          unit = d.m_cbUnit.GetCurSel();
                          EXPECT_EQ(d.GetDlgItemInt(CNetCfgJobDlg::kIntervalEdit), 2u);
                          EXPECT_EQ(d.GetDlgItemInt(CNetCfgJobDlg::kErrorCountEdit), 4u);
                          EXPECT_EQ(d.m_cbUnit.GetCount(), 3);
                      },
                      &Ok});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(schedule, 1);
    EXPECT_EQ(unit, 2);
    const std::string id = "1.SG.1.SD.3.SubMonitor.NetDevConfMgr";
    ASSERT_EQ(written.size(), 6u);
    // The first five writes have fixed values and are compared as a block. The sixth has no value
    // known beforehand, so it is checked against the property the dialog left on the monitor.
    const std::vector<Written> first(written.begin(), written.begin() + 5);
    EXPECT_EQ(first, (std::vector<Written>{{id + ".Input.page1", "_distancetime", "2"},
                                           {id + ".Input.page1", "_distancetime_unit", "hour"},
                                           {id, "_frequency_sec", "7200"},
                                           {id, "zq_plan", "5"},
                                           {id + ".Input.page2", "zq_checkerr", "4"}}));
    EXPECT_EQ(written[5].path, id);
    EXPECT_EQ(written[5].name, "zq_updatedatatime");
    EXPECT_EQ(written[5].value, Prop("zq_updatedatatime"));
    EXPECT_EQ(stamps, 1);
    // OK changes the monitor object as well as the store.
    EXPECT_EQ(Prop("_frequency_sec"), "7200");
    EXPECT_TRUE(notices.empty());
}

// Id 99 matches neither schedule, and the plan stored is "3", the id of the first. Unit index 0 is
// "5seconds", so an interval of 12 gives 12 x 5 = 60 seconds.
TEST_F(NetCfgJobDlgTest, APlanNamingNoScheduleStoresTheFirstWithTheChosenUnit) {
    Set("main", "zq_plan", "99");
    const INT_PTR result = Run(Store(), {[](CNetCfgJobDlg& d) {
                                             d.m_cbUnit.SetCurSel(0);
                                             d.SetDlgItemInt(CNetCfgJobDlg::kIntervalEdit, 12);
                                         },
                                         &Ok});
    EXPECT_EQ(result, IDOK);
    // Guards the indexed reads below, the last of which is the fourth write.
    ASSERT_GE(written.size(), 4u);
    EXPECT_EQ(written[1].value, "5seconds");
    EXPECT_EQ(written[2].value, "60");
    EXPECT_EQ(written[3].value, "3");
}

TEST_F(NetCfgJobDlgTest, ARefusedWriteStopsTheStoreAndKeepsTheDialog) {
    auto store = Store();
    store->refuse = "zq_plan";
    const INT_PTR result = Run(std::move(store), {&Ok});
    // The script's end cancels the dialog that stayed open.
    EXPECT_EQ(result, IDCANCEL);
    // The interval, its unit and the frequency come before the plan, which makes three. Neither
    // the refused plan nor the two writes that would follow it are recorded, and the update time
    // is not stamped.
    EXPECT_EQ(written.size(), 3u);
    EXPECT_EQ(stamps, 0);
    EXPECT_EQ(notices, std::vector<std::string>{LoadText(CNetCfgJobDlg::kNotStoredText)});
}

TEST_F(NetCfgJobDlgTest, AnUnreadableScheduleListIsToldAndTheDialogStillOpens) {
    auto store = Store();
    store->readable = false;
    // The count starts at -1, so the 0 expected below also proves that the step ran and hence that
    // the dialog opened. The store did hand over two schedules with its failure, and the dialog
    // must not list them.
    int count = -1;
    Run(std::move(store), {[&](CNetCfgJobDlg& d) { count = d.m_cbSchedule.GetCount(); }});
    EXPECT_EQ(count, 0);
    EXPECT_EQ(notices, std::vector<std::string>{LoadText(CNetCfgJobDlg::kNoSchedulesText)});
}

// Seconds are the value times the unit: 2 x 3600, 3 x 60, 4 x 5. An unknown unit, an empty value
// and a value that is no number each give 0.
TEST_F(NetCfgJobDlgTest, IntervalsInSeconds) {
    struct Case {
        const char* value;
        const char* unit;
        long long seconds;
    };
    for (const Case& c :
         {Case{"2", "hour", 7200}, Case{"3", "minute", 180}, Case{"4", "5seconds", 20},
          Case{"4", "day", 0}, Case{"", "hour", 0}, Case{"x", "minute", 0}})
        EXPECT_EQ(CNetCfgJobDlg::IntervalSeconds(c.value, c.unit), c.seconds)
            << c.value << " " << c.unit;
    // An index beyond the three units falls back to "minute".
    EXPECT_STREQ(CNetCfgJobDlg::UnitName(7), "minute");
}

TEST_F(NetCfgJobDlgTest, Screenshots) {
    Set("main", "zq_plan", "3");
    for (int language : {1, 2}) {
        UseLanguage(language);
        // The dialog's template follows the thread's locale.
        SetThreadLocale(language == 1 ? 1033 : 2052);
        // A new dialog is opened for each language, since a template is read when the dialog is
        // created. The single step takes the picture, then the script's end closes the dialog.
        Run(Store(), {[&](CNetCfgJobDlg&) {
                Screenshot(std::string("netconfig_backup_plan_") + (language == 1 ? "en" : "zh"));
            }});
    }
    // The locale belongs to the thread and not to the fixture, so it is set back for the tests
    // that run after this one.
    SetThreadLocale(1033);
}

}  // namespace
}  // namespace left_test
