// The backup job dialog on the headless desktop over a small object tree: what OK needs before it
// makes a job (a run time, a device, the first day not after the last) and what it writes (local
// midnights, the user, the moment, the run times in list order); an edit shown and changed only
// at OK (Cancel leaves the job alone); the combo's opening report skipped and groups left out;
// marked run times removed after a yes; a stored day that is no date; the run-time dialog; and
// pictures of both in English and Chinese.
#include "console/netconfig/net_job_set_dlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/netconfig/net_job_time_add.h"
#include "left_frame_fixture.h"
#include "object_tree_fixture.h"
#include "platform/dialog_manager.h"
#include "platform/display.h"
#include "platform/threads.h"
#include "testing/dialog_script_owner.h"
#include "testing/tz_guard.h"

namespace left_test {
namespace {

using Step = std::function<void(CNetJobSetDlg&)>;

// A calendar day with its time of day and weekday left at zero.
SYSTEMTIME Day(int year, int month, int day) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(year);
    st.wMonth = static_cast<WORD>(month);
    st.wDay = static_cast<WORD>(day);
    return st;
}

// The day a picker shows, without leading zeros: the first of December 2026 reads "2026-12-1". A
// picker that holds no valid date gives "none".
std::string Shown(CDateTimeCtrl& picker) {
    SYSTEMTIME st{};
    if (picker.GetTime(&st) != GDT_VALID) return "none";
    return std::to_string(st.wYear) + "-" + std::to_string(st.wMonth) + "-" +
           std::to_string(st.wDay);
}

std::vector<std::string> Entries(CDSListBox& list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list.GetCount(); ++i) texts.emplace_back(list.GetText(i));
    return texts;
}

// A click on an entry of the run-time list (which marks or unmarks it).
void ClickEntry(CDSListBox& list, int index) {
    // A failed assertion here leaves just this helper; the calling step carries on.
    RECT rc{};
    ASSERT_EQ(list.GetItemRect(index, &rc), 0);
    const LPARAM point = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    // Both messages are sent, not posted, so the entry has handled the whole click by the time the
    // helper returns.
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, point);
    list.SendMessage(WM_LBUTTONUP, 0, point);
}

// Each step followed by a posted no-op, so that the dialog's loop goes idle for the next one.
template <class Dialog>
std::vector<std::function<void(Dialog&)>> Paced(std::vector<std::function<void(Dialog&)>> steps) {
    // Each function is wrapped in place. The capture moves the old function out before the
    // assignment puts the wrapper in its slot, so the wrapper does not call itself.
    for (auto& step : steps)
        step = [step = std::move(step)](Dialog& d) {
            step(d);
            if (::IsWindow(d.m_hWnd)) ::PostMessage(d.m_hWnd, WM_NULL, 0, 0);
        };
    return steps;
}

// Presses a button by its command. The message is sent, so its effect can be read on the next line
// of the same step. No control handle is passed along.
void Command(CNetJobSetDlg& dialog, int id) {
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

// Runs the job dialog with its outside contacts replaced by members of the fixture: messages and
// questions are recorded, run times come from a queue, and the clock and user are fixed. The
// stored values can therefore be compared exactly.
class NetJobSetDlgTest : public LeftFrameTest {
protected:
    void SetUp() override {
        LeftFrameTest::SetUp();
        // The dialog works in local time. A fixed zone keeps the expected seconds the same on
        // every machine.
        tz_ = std::make_unique<tarvex_test::TzGuard>("Asia/Shanghai");
    }
    void TearDown() override {
        tz_.reset();
        LeftFrameTest::TearDown();
    }
    // Runs a dialog over the test tree with recording seams and the steps as a script.
    INT_PTR Run(CNetJobSetDlg& dialog, std::vector<Step> steps) {
        dialog.m_notice = [this](const std::string& text) { notices.push_back(text); };
        // The answer is read when the question is asked, so a step can change it between two
        // commands. 6 is the Windows code for Yes and 7 the one for No.
        dialog.m_ask = [this](const std::string& text) {
            questions.push_back(text);
            return answer;
        };
        // Takes the place of the run-time dialog and hands out the queued times from the front. An
        // empty queue answers false, as a cancelled dialog does, and leaves the time untouched.
        dialog.m_pickRunTime = [this](vorn::TimeFace& time) {
            if (picks.empty()) return false;
            time = picks.front();
            picks.erase(picks.begin());
            return true;
        };
        // Fixes both the day a new job starts on and the moment written at OK.
        dialog.m_now = [this] { return now; };
        dialog.m_userId = [] { return 7; };
        // The runner supplies the owner window, which has to be set as the parent before DoModal.
        return RunDialogScriptWith<CNetJobSetDlg>(Paced(std::move(steps)), [&](CWnd& owner) {
            dialog.m_pParentWnd = &owner;
            return dialog.DoModal();
        });
    }
    // Stands for a choice made in the drop-down: the list of chosen nodes is filled first, then
    // the message that reports the choice is sent. Filling the list alone would not tell the
    // dialog about it.
    void ChooseDevices(CNetJobSetDlg& dialog, std::vector<TreeData*> nodes) {
        dialog.DeviceChooser().m_listDeviceNodes = std::move(nodes);
        dialog.SendMessage(CMonitorComboEx::kAppliedMessage, 0, 0);
    }
    // Sets both pickers without any check of their order, so a test can also enter a first day
    // after the last.
    static void SetDays(CNetJobSetDlg& dialog, SYSTEMTIME begin, SYSTEMTIME end) {
        ASSERT_TRUE(dialog.BeginPicker().SetTime(&begin));
        ASSERT_TRUE(dialog.EndPicker().SetTime(&end));
    }
    // A job whose id, state, user, creation time and enabled flag all differ from what a new job
    // gets. An edit that wrote a new job's defaults would show at once.
    NetConfigJob StoredJob() {
        NetConfigJob job;
        job.nId = 4;
        job.label = "Core nightly";
        job.comments = "before the window";
        job.begin_time = vorn::TimeFace(2026, 12, 1, 0, 0, 0);
        job.end_time = vorn::TimeFace(2027, 6, 30, 0, 0, 0);
        job.create_time = vorn::TimeFace(1700000000);
        job.createuser = 2;
        job.enabled = 0;
        job.jobstate = 3;
        // An id the tree does not know: only a new choice in the combo drops it.
        job.devices = {"1.SG.1.SD.1", "1.SG.9.SD.9"};
        // Deliberately not in clock order (13:30, 01:05:09, 22:00), so that sorting anywhere on
        // the way would be noticed.
        job.SetRunTimes({vorn::TimeFace(2026, 12, 1, 13, 30, 0),
                         vorn::TimeFace(2026, 12, 1, 1, 5, 9),
                         vorn::TimeFace(2026, 12, 1, 22, 0, 0)});
        return job;
    }

    // The tree the device combo reads through Source(). It belongs to the fixture and so outlives
    // the dialogs the tests run.
    controls_test::ObjectTree tree_;
    std::unique_ptr<tarvex_test::TzGuard> tz_;
    std::vector<std::string> notices;
    std::vector<std::string> questions;
    std::vector<vorn::TimeFace> picks;
    unsigned answer = 6;
    vorn::TimeFace now{1798594200};  // 2026-12-30 09:30 in Shanghai
};

// Each step but the last mends one thing and presses OK with the next still wrong. At the first OK
// the run time and the device are both missing, yet only the run time is reported, so this also
// fixes the order of the checks.
TEST_F(NetJobSetDlgTest, OkNeedsARunTimeADeviceAndDaysInOrderBeforeItMakesTheJob) {
    CNetJobSetDlg dialog(nullptr, tree_.Source());
    // The later time comes first, so the keys below show that list order counts and not the clock.
    picks = {vorn::TimeFace(2026, 12, 30, 23, 15, 0), vorn::TimeFace(2026, 12, 30, 6, 0, 30)};
    int ticked = -1;
    std::string beginShown;
    const INT_PTR result =
        Run(dialog, {[&](CNetJobSetDlg& d) {
                         ticked = static_cast<int>(
                             ::IsDlgButtonChecked(d.m_hWnd, CNetJobSetDlg::kEnabledCheck));
                         beginShown = Shown(d.BeginPicker());  // a new job starts today
                         Command(d, IDOK);                     // no run time
                     },
                     [&](CNetJobSetDlg& d) {
                         Command(d, CNetJobSetDlg::kAddTimeCommand);
                         Command(d, CNetJobSetDlg::kAddTimeCommand);
                         Command(d, IDOK);  // no device
                     },
                     [&](CNetJobSetDlg& d) {
                         // A group ticked with its device counts only the device.
                         ChooseDevices(d, {tree_.switchA, tree_.core});
                         SetDays(d, Day(2027, 1, 9), Day(2027, 1, 5));
                         Command(d, IDOK);  // the first day after the last
                     },
                     [&](CNetJobSetDlg& d) {
                         SetDays(d, Day(2027, 1, 5), Day(2027, 1, 5));  // one day is enough
                         d.SetDlgItemText(CNetJobSetDlg::kLabelEdit, "Core weekly");
                         d.SetDlgItemText(CNetJobSetDlg::kCommentsEdit, "switch A only");
                         Command(d, IDOK);
                     }});
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(ticked, BST_CHECKED);
    EXPECT_EQ(beginShown, "2026-12-30");
    // Three messages for four presses of OK: one for each refusal and none for the last.
    EXPECT_EQ(notices, (std::vector<std::string>{Text(CNetJobSetDlg::kNoRunTimeText),
                                                 Text(CNetJobSetDlg::kNoDeviceText),
                                                 Text(CNetJobSetDlg::kBeginAfterEndText)}));
    // A new job is handed over to the caller here; an edit gives null instead, as the next test
    // checks.
    const std::unique_ptr<NetConfigJob> job = dialog.TakeNewJob();
    ASSERT_NE(job, nullptr);
    // The dialog gives no real id; -1 marks a job that has not been stored yet.
    EXPECT_EQ(job->nId, -1);
    EXPECT_EQ(job->jobstate, 1);
    EXPECT_EQ(job->label, "Core weekly");
    EXPECT_EQ(job->comments, "switch A only");
    EXPECT_EQ(job->enabled, 1);
    EXPECT_EQ(job->createuser, 7);
    EXPECT_EQ(job->create_time, now);
    // Local midnight of 2027-01-05 in Shanghai is 16:00 UTC the day before.
    EXPECT_EQ(job->begin_time.GetTime(), 1799078400);
    // The same second as the begin: the end is the midnight that opens the last day, not the one
    // that closes it.
    EXPECT_EQ(job->end_time.GetTime(), 1799078400);
    EXPECT_EQ(job->devices, (std::vector<std::string>{"1.SG.1.SD.1"}));
    // The keys count the list entries from zero, so the first time added is "time0".
    ASSERT_EQ(job->times.size(), 2u);
    EXPECT_EQ(job->times.at("time0"), vorn::TimeFace(2026, 12, 30, 23, 15, 0));
    EXPECT_EQ(job->times.at("time1"), vorn::TimeFace(2026, 12, 30, 6, 0, 30));
}

// One job goes through two dialogs: the first changes fields and cancels, the second presses OK at
// once. The second run starts from the same copy, so anything the first had leaked into it would
// show there as well.
TEST_F(NetJobSetDlgTest, AnEditShowsTheJobAndChangesItOnlyAtOk) {
    const NetConfigJob stored = StoredJob();
    NetConfigJob copy = stored;
    std::string label, begin, end;
    std::vector<std::string> entries;
    std::vector<std::string> devicesShown;
    int ticked = -1;
    {
        CNetJobSetDlg dialog(nullptr, tree_.Source());
        dialog.m_pJob = &copy;
        const INT_PTR result = Run(dialog, {[&](CNetJobSetDlg& d) {
                                       CString text;
                                       d.GetDlgItemText(CNetJobSetDlg::kLabelEdit, text);
                                       label = text.GetString();
                                       ticked = static_cast<int>(::IsDlgButtonChecked(
                                           d.m_hWnd, CNetJobSetDlg::kEnabledCheck));
                                       begin = Shown(d.BeginPicker());
                                       end = Shown(d.EndPicker());
                                       entries = Entries(d.RunTimes());
                                       // Must be read before ChooseDevices below replaces the
                                       // devices in the dialog.
                                       devicesShown = d.m_deviceIds;
                                       d.SetDlgItemText(CNetJobSetDlg::kLabelEdit, "Changed");
                                       ChooseDevices(d, {tree_.switchB});
                                       // The queue of run times is empty in this test, so this
                                       // press is answered like a cancelled run-time dialog.
                                       Command(d, CNetJobSetDlg::kAddTimeCommand);
                                       Command(d, IDCANCEL);
                                   }});
        EXPECT_EQ(result, IDCANCEL);
    }
    EXPECT_EQ(label, "Core nightly");
    EXPECT_EQ(ticked, BST_UNCHECKED);
    EXPECT_EQ(begin, "2026-12-1");
    EXPECT_EQ(end, "2027-6-30");
    EXPECT_EQ(entries, (std::vector<std::string>{"13:30:00", "01:05:09", "22:00:00"}));
    // The combo's own report at its opening did not drop the id the tree does not know.
    EXPECT_EQ(devicesShown, stored.devices);
    // Cancel: devices, label and times of the job are as they were.
    EXPECT_EQ(copy.label, stored.label);
    // The dialog had taken switch B by then, so equal devices mean the choice was held in the
    // dialog and not written to the job.
    EXPECT_EQ(copy.devices, stored.devices);
    EXPECT_EQ(copy.times, stored.times);

    // OK without a change: the times keep their list order, the user and the moment are new.
    CNetJobSetDlg dialog(nullptr, tree_.Source());
    dialog.m_pJob = &copy;
    ASSERT_EQ(Run(dialog, {[](CNetJobSetDlg& d) { Command(d, IDOK); }}), IDOK);
    // An edit writes into the job behind m_pJob, so there is no new job to take.
    EXPECT_EQ(dialog.TakeNewJob(), nullptr);
    EXPECT_EQ(copy.nId, 4);
    EXPECT_EQ(copy.jobstate, 3);
    EXPECT_EQ(copy.label, stored.label);
    EXPECT_EQ(copy.devices, stored.devices);
    EXPECT_EQ(copy.times, stored.times);
    // The stored times are local midnights, which is what OK writes for a picked day, so going
    // through the pickers brings back the same seconds.
    EXPECT_EQ(copy.begin_time, stored.begin_time);
    EXPECT_EQ(copy.end_time, stored.end_time);
    // These two change even though no field was touched: the user goes from 2 to 7 and the
    // creation time becomes the fixed moment.
    EXPECT_EQ(copy.createuser, 7);
    EXPECT_EQ(copy.create_time, now);
    // The list is not cleared between the runs, so this covers both dialogs.
    EXPECT_TRUE(notices.empty());
}

// Goes through four cases of Remove: nothing marked, two marked and answered No, the same two
// answered Yes, and a single one. The first leaves no entry in questions, which is why three are
// expected for four presses.
TEST_F(NetJobSetDlgTest, RemovesExactlyTheMarkedRunTimesAfterAYes) {
    NetConfigJob job = StoredJob();
    job.SetRunTimes({vorn::TimeFace(2026, 12, 1, 1, 0, 0), vorn::TimeFace(2026, 12, 1, 2, 0, 0),
                     vorn::TimeFace(2026, 12, 1, 3, 0, 0), vorn::TimeFace(2026, 12, 1, 4, 0, 0)});
    CNetJobSetDlg dialog(nullptr, tree_.Source());
    dialog.m_pJob = &job;
    std::vector<std::string> afterNo, afterYes, afterOne;
    const INT_PTR result =
        Run(dialog, {[&](CNetJobSetDlg& d) {
                Command(d, CNetJobSetDlg::kRemoveTimesCommand);  // nothing marked: no question
                ClickEntry(d.RunTimes(), 0);
                ClickEntry(d.RunTimes(), 2);
                answer = 7;
                Command(d, CNetJobSetDlg::kRemoveTimesCommand);
                afterNo = Entries(d.RunTimes());
                answer = 6;
                // The marks have to survive the No, since entries 0 and 2 are not clicked again
                // before this second try.
                Command(d, CNetJobSetDlg::kRemoveTimesCommand);
                afterYes = Entries(d.RunTimes());
                // The list is now 02:00 and 04:00, so index 1 is the entry that was the fourth at
                // the start.
                ClickEntry(d.RunTimes(), 1);
                Command(d, CNetJobSetDlg::kRemoveTimesCommand);
                afterOne = Entries(d.RunTimes());
                Command(d, IDOK);
            }});
    ASSERT_EQ(result, IDOK);
    // Several marked times are asked about in general; a single one is named in the question by
    // its time.
    const std::string several =
        Text(CNetJobSetDlg::kAskDeleteText) + Text(CNetJobSetDlg::kSeveralText);
    EXPECT_EQ(questions,
              (std::vector<std::string>{several, several,
                                        Text(CNetJobSetDlg::kAskDeleteText) + " " +
                                            Text(CNetJobSetDlg::kTimeText) + " 04:00:00"}));
    EXPECT_EQ(afterNo.size(), 4u);
    EXPECT_EQ(afterYes, (std::vector<std::string>{"02:00:00", "04:00:00"}));
    EXPECT_EQ(afterOne, (std::vector<std::string>{"02:00:00"}));
    ASSERT_EQ(job.times.size(), 1u);
    // OK numbers the remaining times anew: 02:00 was second of four and is stored under the first
    // key.
    EXPECT_EQ(job.times.at("time0"), vorn::TimeFace(2026, 12, 1, 2, 0, 0));
}

TEST_F(NetJobSetDlgTest, AStoredDayThatIsNoDateShowsToday) {
    NetConfigJob job = StoredJob();
    // About 31.7 million years in seconds, far past the 16-bit year of a SYSTEMTIME.
    job.begin_time = vorn::TimeFace(std::int64_t{1000000000000000});  // no calendar year
    CNetJobSetDlg dialog(nullptr, tree_.Source());
    dialog.m_pJob = &job;
    std::string begin, end;
    Run(dialog, {[&](CNetJobSetDlg& d) {
            begin = Shown(d.BeginPicker());
            end = Shown(d.EndPicker());
            Command(d, IDCANCEL);
        }});
    // The begin falls back to the day of the fixed clock, while the valid end next to it still
    // shows its own day.
    EXPECT_EQ(begin, "2026-12-30");
    EXPECT_EQ(end, "2027-6-30");
}

// Sets the same moment in the picker both times and differs just in the button, so the result
// depends on that alone.
TEST_F(NetJobSetDlgTest, TheRunTimeDialogTakesThePickersMoment) {
    struct Case {
        int button;
        INT_PTR result;
        bool chosen;
    };
    for (const Case& c : {Case{IDOK, IDOK, true}, Case{IDCANCEL, IDCANCEL, false}}) {
        // A fresh dialog for each case, so that the time taken by OK cannot pass for the result of
        // Cancel.
        CNetJobTimeAdd ask;
        const INT_PTR result = RunDialogScriptWith<CNetJobTimeAdd>(
            Paced<CNetJobTimeAdd>({[&](CNetJobTimeAdd& d) {
                SYSTEMTIME st = Day(2026, 12, 31);
                st.wHour = 13;
                st.wMinute = 45;
                st.wSecond = 10;
                ASSERT_TRUE(d.Picker().SetTime(&st));
                d.SendMessage(WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED), 0);
            }}),
            [&](CWnd& owner) {
                ask.m_pParentWnd = &owner;
                return ask.DoModal();
            });
        EXPECT_EQ(result, c.result);
        // After Cancel the time is zero although the picker held a valid moment; only OK takes it
        // over.
        EXPECT_EQ(ask.m_time,
                  c.chosen ? vorn::TimeFace(2026, 12, 31, 13, 45, 10) : vorn::TimeFace(0));
        EXPECT_EQ(CNetJobSetDlg::RunTimeText(vorn::TimeFace(2026, 12, 31, 13, 45, 10)), "13:45:10");
    }
}

TEST_F(NetJobSetDlgTest, Screenshots) {
    for (int language : {1, 2}) {
        UseLanguage(language);
        SetThreadLocale(language == 1 ? 1033 : 2052);
        const std::string suffix = language == 1 ? "en" : "zh";
        NetConfigJob job = StoredJob();
        // The stored job is disabled; this way the picture has the box ticked.
        job.enabled = 1;
        CNetJobSetDlg dialog(nullptr, tree_.Source());
        dialog.m_pJob = &job;
        Run(dialog, {[&](CNetJobSetDlg& d) {
                // Marks the second run time so that the picture includes a marked entry.
                ClickEntry(d.RunTimes(), 1);
                Screenshot("netconfig_job_dialog_" + suffix);
                Command(d, IDCANCEL);
            }});
        CNetJobTimeAdd ask;
        RunDialogScriptWith<CNetJobTimeAdd>(Paced<CNetJobTimeAdd>({[&](CNetJobTimeAdd& d) {
                                                // A fixed moment keeps the time in the picture from
                                                // changing with the clock.
                                                SYSTEMTIME st = Day(2026, 12, 31);
                                                st.wHour = 2;
                                                st.wMinute = 30;
                                                d.Picker().SetTime(&st);
                                                Screenshot("netconfig_job_run_time_" + suffix);
                                                d.SendMessage(WM_COMMAND,
                                                              MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                                            }}),
                                            [&](CWnd& owner) {
                                                ask.m_pParentWnd = &owner;
                                                return ask.DoModal();
                                            });
    }
    // Goes back to the first pass's language and locale, since the last pass was the Chinese one.
    UseLanguage(1);
    SetThreadLocale(1033);
}

}  // namespace
}  // namespace left_test
