// The device report build's two small windows on the headless screen: the day chosen for a
// build (opened on now, the picked date at midnight across Berlin's clock changes, a cancel
// that chooses nothing) and the window ticking while builds run (the dots in turn, OK, Escape
// and the close box only hiding it, shown again for the next build). Pictures in English and
// Chinese under <build>/artefacts/console/reports/.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "console/reports/devreport/dev_rep_build_time_dlg.h"
#include "console/reports/devreport/dev_rep_build_wait_dlg.h"
#include "controls_fixture.h"
#include "platform/window.h"
#include "testing/dialog_script_owner.h"
#include "testing/tz_guard.h"

namespace dev_rep_build_dialogs_test {

// Value-initialising the struct leaves the weekday, seconds and milliseconds at zero, so a row
// states its date and time down to the minute and nothing else.
SYSTEMTIME PickerFields(int year, int month, int day, int hour, int minute) {
    SYSTEMTIME t{};
    t.wYear = static_cast<WORD>(year);
    t.wMonth = static_cast<WORD>(month);
    t.wDay = static_cast<WORD>(day);
    t.wHour = static_cast<WORD>(hour);
    t.wMinute = static_cast<WORD>(minute);
    return t;
}

std::string LineOf(CWnd& dialog, int id) {
    CString text;
    dialog.GetDlgItemText(id, text);
    return text.str();
}

// Base for the tests that open these windows. The zone member is in place before a test body runs,
// which matters because BerlinNow turns local calendar fields into seconds and the expected
// midnights are written as local time.
class DevRepBuildDialogsTest : public controls_test::ControlsTest {
protected:
    int ScreenWidth() const override { return 1280; }
    int ScreenHeight() const override { return 800; }
    // Pumps the queue first so that pending paint messages are handled before the screen is
    // captured. That pumping can also deliver timer messages to open windows, so exact tick counts
    // have to be checked before a picture is taken.
    void Picture(const std::string& name) {
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console/reports");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }
    // Runs the dialog modally under an owner window supplied by the script helper and returns what
    // DoModal returned. The steps act on the dialog while it is open, so the last one has to close
    // it; values needed afterwards must be copied out through the lambda's captures.
    INT_PTR Run(CDevRepBuildTimeDlg& dialog,
                std::vector<std::function<void(CDevRepBuildTimeDlg&)>> steps) {
        return RunDialogScriptWith<CDevRepBuildTimeDlg>(std::move(steps), [&](CWnd& owner) {
            dialog.m_pParentWnd = &owner;
            return dialog.DoModal();
        });
    }
    tarvex_test::TzGuard zone{"Europe/Berlin"};
};

// 2026-12-30 10:15:20 in Berlin.
std::int64_t BerlinNow() { return CTime(2026, 12, 30, 10, 15, 20).GetTime(); }

TEST_F(DevRepBuildDialogsTest, TheBuildDayOpensOnNowAndAnswersThePickedDateAtMidnight) {
    struct Case {
        const char* what;
        bool pick;  // false: OK on what the picker opened with
        SYSTEMTIME picked;
        const char* chosen;
    };
    // The two clock-change rows catch a midnight reached by subtracting the time of day in
    // seconds. Noon on 2024-03-31 less twelve hours is 23:00 on the 30th, and 23:59 on 2024-10-27
    // less 23 hours 59 minutes is 01:00, not 00:00.
    const Case cases[] = {
        {"now as it opened", false, {}, "2026-12-30 00:00:00"},
        {"an afternoon", true, PickerFields(2024, 5, 1, 15, 40), "2024-05-01 00:00:00"},
        {"the day the clocks go forward", true, PickerFields(2024, 3, 31, 12, 0),
         "2024-03-31 00:00:00"},
        {"the day the clocks go back, late", true, PickerFields(2024, 10, 27, 23, 59),
         "2024-10-27 00:00:00"},
        {"a Sunday of a new year", true, PickerFields(2023, 1, 1, 0, 0), "2023-01-01 00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDevRepBuildTimeDlg dialog;
        // Set before the dialog runs, since the picker takes its opening date from this clock; a
        // fixed one gives the same date whenever the test is run.
        dialog.m_now = [] { return BerlinNow(); };
        // Declared outside the step because the picker's window no longer exists once DoModal has
        // returned, which is when the fields are checked.
        SYSTEMTIME opened{};
        const INT_PTR result =
            Run(dialog, {[&](CDevRepBuildTimeDlg& d) {
                    HWND picker = ::GetDlgItem(d.m_hWnd, d.kPicker);
                    ::SendMessage(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&opened));
                    // Without a pick the row tests OK on the untouched picker: 10:15:20 on 30
                    // December still has to come back as 00:00:00 of that day.
                    if (c.pick)
                        ::SendMessage(picker, DTM_SETSYSTEMTIME, GDT_VALID,
                                      reinterpret_cast<LPARAM>(&c.picked));
                    ::SendMessage(d.m_hWnd, WM_COMMAND, IDOK, 0);
                }});
        ASSERT_EQ(result, IDOK);
        EXPECT_EQ(opened.wYear, 2026);
        EXPECT_EQ(opened.wMonth, 12);
        EXPECT_EQ(opened.wDay, 30);
        EXPECT_EQ(dialog.m_tmDate.Format(), c.chosen);
    }
}

TEST_F(DevRepBuildDialogsTest, ACancelledBuildDayChoosesNothing) {
    // IDCANCEL stands for the Cancel command and 0 for the close box, which arrives as a system
    // command instead. The value is also printed on failure to tell the two apart.
    for (const UINT leave : {UINT{IDCANCEL}, UINT{0}}) {
        CDevRepBuildTimeDlg dialog;
        dialog.m_now = [] { return BerlinNow(); };
        const INT_PTR result = Run(dialog, {[&](CDevRepBuildTimeDlg& d) {
                                       if (leave == IDCANCEL)
                                           ::SendMessage(d.m_hWnd, WM_COMMAND, IDCANCEL, 0);
                                       else
                                           ::SendMessage(d.m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
                                   }});
        EXPECT_NE(result, IDOK) << leave;
        // A default-constructed time means nothing was chosen. The picker did open on BerlinNow,
        // so this also shows that the opening date isn't written to the member on the way out.
        EXPECT_EQ(dialog.m_tmDate.GetTime(), vorn::TimeFace().GetTime()) << leave;
    }
}

TEST_F(DevRepBuildDialogsTest, TheBuildDayInBothLanguages) {
    for (const LCID language : {LCID{1033}, LCID{2052}}) {
        // The language is switched before the dialog is built, so that its caption and controls
        // are loaded in that language. 1033 is US English and 2052 is simplified Chinese.
        UseLanguage(language);
        CDevRepBuildTimeDlg dialog;
        dialog.m_now = [] { return BerlinNow(); };
        std::string caption;
        const INT_PTR result = Run(dialog, {[&](CDevRepBuildTimeDlg& d) {
                                       CString text;
                                       d.GetWindowText(text);
                                       caption = text.str();
                                       Picture(language == 1033 ? "dev_rep_build_time_dlg_en"
                                                                : "dev_rep_build_time_dlg_zh");
                                       ::SendMessage(d.m_hWnd, WM_COMMAND, IDOK, 0);
                                   }});
        ASSERT_EQ(result, IDOK);
        EXPECT_EQ(caption, language == 1033 ? "Build device report" : "生成设备报告");
    }
}

TEST_F(DevRepBuildDialogsTest, TheWaitWindowTicksDotsInTurnAndOnlyHides) {
    for (const LCID language : {LCID{1033}, LCID{2052}}) {
        UseLanguage(language);
        const std::string building = host_.LoadText(CDevRepBuildWaitDlg::kBuildingText);
        // With no base text the comparisons below would match on bare dots and prove nothing about
        // the wording, so the test stops here.
        ASSERT_FALSE(building.empty());
        CDevRepBuildWaitDlg wait;
        ASSERT_TRUE(wait.CreateFor(&parent));
        EXPECT_FALSE(wait.IsWindowVisible()) << "made hidden";
        // Either relation is accepted: GetParent reports the owner of a popup window but null for
        // an overlapped one, where GW_OWNER still finds it.
        EXPECT_EQ(::GetParent(wait.m_hWnd) == parent.m_hWnd ||
                      ::GetWindow(wait.m_hWnd, GW_OWNER) == parent.m_hWnd,
                  true);
        // A second make keeps the one window.
        HWND first = wait.m_hWnd;
        ASSERT_TRUE(wait.CreateFor(&parent));
        EXPECT_EQ(wait.m_hWnd, first);

        wait.CenterWindow(&parent);
        wait.ShowWindow(SW_SHOW);
        // The fifth entry is the wrap: the count before each tick runs 0 to 4, and 4 gives one dot
        // again.
        const char* dots[] = {".", "..", "...", "....", "."};
        for (const char* shown : dots) {
            // Sent straight to the window, so the handler has finished before the line is read and
            // the test needn't wait for real time to pass.
            wait.SendMessage(WM_TIMER, CDevRepBuildWaitDlg::kTickTimer, 0);
            EXPECT_EQ(LineOf(wait, CDevRepBuildWaitDlg::kWaitLine), building + shown);
        }
        // Another timer leaves the line.
        wait.SendMessage(WM_TIMER, 7, 0);
        EXPECT_EQ(LineOf(wait, CDevRepBuildWaitDlg::kWaitLine), building + ".");
        // The message for timer 7 must not be counted either. The exact number can be checked here
        // because the test hasn't pumped the queue since the window was made.
        EXPECT_EQ(wait.Ticks(), 5u);
        // Two more ticks bring the count to at least 7 and leave three dots on the line for the
        // picture, unless the window's own timer adds to them.
        wait.SendMessage(WM_TIMER, CDevRepBuildWaitDlg::kTickTimer, 0);
        wait.SendMessage(WM_TIMER, CDevRepBuildWaitDlg::kTickTimer, 0);
        Picture(language == 1033 ? "dev_rep_build_wait_dlg_en" : "dev_rep_build_wait_dlg_zh");

        // OK, Escape and the close box each hide it; it stays for the next build.
        for (const auto& leave : std::vector<std::function<void()>>{
                 [&] { wait.SendMessage(WM_COMMAND, IDOK, 0); },
                 [&] { wait.SendMessage(WM_COMMAND, IDCANCEL, 0); },
                 [&] { wait.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0); }}) {
            // Shown afresh for each way out; otherwise the second and third would find the window
            // already hidden and pass without doing anything.
            wait.ShowWindow(SW_SHOW);
            ASSERT_TRUE(wait.IsWindowVisible());
            leave();
            // Lets posted messages run before the checks, so a destroy that was only queued by the
            // handler would show up in IsWindow.
            display->PumpUntilIdle();
            EXPECT_TRUE(::IsWindow(wait.m_hWnd));
            EXPECT_FALSE(wait.IsWindowVisible());
        }
        // Shown again, it ticks on from where it was (its own timer may have ticked meanwhile).
        wait.ShowWindow(SW_SHOW);
        // Read just before the tick because the line depends on the count before it is raised: 7
        // gives 7 % 4 + 1, four dots. Computing from the count keeps the check right however many
        // ticks the pumping added.
        const unsigned ticks = wait.Ticks();
        EXPECT_GE(ticks, 7u);
        wait.SendMessage(WM_TIMER, CDevRepBuildWaitDlg::kTickTimer, 0);
        EXPECT_EQ(LineOf(wait, CDevRepBuildWaitDlg::kWaitLine),
                  building + std::string(ticks % 4 + 1, '.'));
    }
}

}  // namespace dev_rep_build_dialogs_test
