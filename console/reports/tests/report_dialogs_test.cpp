// The report definitions' small dialogs on the headless screen, driven by scripts run from their
// modal loops: the time range (its presets, the caller's range, the hidden interval, a range
// returned as entered), the template's name and remark with its refusal, the summary's three
// numbers and the chart's two numbers with the trimmed caption; all four opened by request once
// the area is registered. Pictures in English and Chinese under
// <build>/artefacts/console/reports/.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "console/common/request_dialogs.h"
#include "console/common/requests/real_monitor_request.h"
#include "console/common/requests/statis_param_request.h"
#include "console/common/requests/topn_alert_rset_request.h"
#include "console/common/requests/type_filter_request.h"
#include "console/frame/pane_factory.h"
#include "console/reports/definitions/report_avg_dlg.h"
#include "console/reports/definitions/report_time_dlg.h"
#include "console/reports/definitions/report_tpl_dlg.h"
#include "console/reports/definitions/send_report_dlg.h"
#include "console/reports/definitions/tchart_set_dlg.h"
#include "console/reports/register.h"
#include "controls_fixture.h"
#include "platform/window.h"
#include "testing/dialog_script_owner.h"
#include "testing/tz_guard.h"

namespace report_dialogs_test {

// The fields not given, the weekday and the milliseconds, stay zero. Nothing is range-checked:
// each int is simply cast to WORD, so callers must pass a real date and time.
SYSTEMTIME Fields(int year, int month, int day, int hour, int minute, int second) {
    SYSTEMTIME t{};
    t.wYear = static_cast<WORD>(year);
    t.wMonth = static_cast<WORD>(month);
    t.wDay = static_cast<WORD>(day);
    t.wHour = static_cast<WORD>(hour);
    t.wMinute = static_cast<WORD>(minute);
    t.wSecond = static_cast<WORD>(second);
    return t;
}

// The message is sent, not posted, so the picker has read the value before the call returns and a
// temporary or a loop variable may be passed. GDT_VALID marks it as an actual time, as opposed to
// the picker's "no date" state.
void SetPicker(CWnd& dialog, int id, const SYSTEMTIME& value) {
    ::SendMessage(::GetDlgItem(dialog.m_hWnd, id), DTM_SETSYSTEMTIME, GDT_VALID,
                  reinterpret_cast<LPARAM>(&value));
}

// CTime formats in the process's local zone, so the text depends on the zone the fixture sets.
// Comparing text rather than seconds makes a failed expectation readable.
std::string Shown(std::int64_t t) {
    return std::string(CTime(t).Format("%Y-%m-%d %H:%M:%S").GetString());
}

// Reads what the control holds at this moment, not what the request holds. It needs the live
// window, so it is called from inside a script step and the result is kept for checks after the
// dialog closes.
std::string ItemText(CWnd& dialog, int id) {
    CString text;
    dialog.GetDlgItemText(id, text);
    return text.str();
}

// The command is handled before this returns, so a step can go on knowing the input was already
// accepted or refused. A refusal leaves the dialog open and the script moves to its next step.
void PressOk(CWnd& dialog) { ::SendMessage(dialog.m_hWnd, WM_COMMAND, IDOK, 0); }

class ReportDialogsTest : public controls_test::ControlsTest {
protected:
    int ScreenWidth() const override { return 1280; }
    int ScreenHeight() const override { return 800; }
    // Pending messages are pumped first, so the picture shows the finished painting and not a
    // half-drawn dialog. Creating the folder again is harmless. A failed capture is reported
    // without ending the test.
    void Picture(const std::string& name) {
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console/reports");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }
    // Runs `dialog` modally over a scripted owner.
    template <class Dialog>
    INT_PTR Run(Dialog& dialog, std::vector<std::function<void(Dialog&)>> steps) {
        // The parent must be set before DoModal, because the scripted owner exists only inside
        // this callback. The dialog is captured by reference, so its members can still be read
        // after the run; its controls cannot, which is why steps copy what they see.
        return RunDialogScriptWith<Dialog>(std::move(steps), [&](CWnd& owner) {
            dialog.m_pParentWnd = &owner;
            return dialog.DoModal();
        });
    }
    // Fixes the local zone for the whole test, as CTime converts through it both ways. In Berlin
    // the winter moment 10:15:20 is 09:15:20 UTC, and the expected texts would shift on a machine
    // in another zone without this.
    tarvex_test::TzGuard zone{"Europe/Berlin"};
    // Collects the messages a dialog would tell the user, in order. It belongs to the fixture, so
    // a test that loops must clear it for each pass.
    std::vector<std::string> told;
};

// 2026-12-30 10:15:20 in the test's zone.
std::int64_t Now() { return CTime(2026, 12, 30, 10, 15, 20).GetTime(); }

TEST_F(ReportDialogsTest, TheTimeRangeConfirmedAtOnceIsThisTimeYesterdayToNowByTheHour) {
    for (const LCID language : {LCID{1033}, LCID{2052}}) {
        UseLanguage(language);
        ReportTimeRequest request;
        CReportTimeDlg dialog(request);
        // Replaces the clock before the dialog opens, so the default range is computed from a
        // fixed moment and can be compared to the second.
        dialog.m_now = [] { return Now(); };
        int entries = 0;
        std::string hourText;
        const INT_PTR result = Run<CReportTimeDlg>(
            dialog, {[&](CReportTimeDlg& d) {
                entries = d.m_cbInterval.GetCount();
                hourText = d.m_cbInterval.GetText().str();
                Picture(language == 1033 ? "report_time_dlg_en" : "report_time_dlg_zh");
                PressOk(d);
            }});
        // Ends the test here if the dialog closed any other way, since the request's values mean
        // something only after OK.
        ASSERT_EQ(result, IDOK);
        EXPECT_EQ(entries, 7);
        EXPECT_EQ(hourText, host_.LoadText(33327));
        // Day and time travel in separate fields, each a full timestamp. The begin day is 29
        // December, 24 hours back, while the begin time still carries the 30th: the day comes from
        // the first field and only the clock part matters in the second.
        EXPECT_EQ(Shown(request.beginDate), "2026-12-29 10:15:20");
        EXPECT_EQ(Shown(request.beginTime), "2026-12-30 10:15:20");
        EXPECT_EQ(Shown(request.endDate), "2026-12-30 10:15:20");
        EXPECT_EQ(Shown(request.endTime), "2026-12-30 10:15:20");
        // The chosen list index goes out as the average, and the dialog keeps the same number in
        // its own member; index 3 of the seven entries is the hourly one.
        EXPECT_EQ(request.average, 3);
        EXPECT_EQ(dialog.m_nInterval, 3);
    }
}

TEST_F(ReportDialogsTest, TheTimeRangeOpensOnTheCallersRangeAndReturnsAnyOrderAsEntered) {
    struct Case {
        const char* name;
        // The dates inside the two time values are unrelated to the chosen days, and the days
        // carry midnight, so a mix-up between the day and time halves shows in the results.
        SYSTEMTIME beginDay, beginTime, endDay, endTime;
        int interval;  // -1: keep the list
        const char* begin;
        const char* end;
        int average;
    };
    // The first case ends a day before it begins, 20 to 19 December, and must come back exactly
    // so, neither swapped nor refused. The second changes the interval as well.
    const Case cases[] = {
        {"end before begin", Fields(2026, 12, 20, 0, 0, 0), Fields(2026, 1, 1, 8, 0, 0),
         Fields(2026, 12, 19, 0, 0, 0), Fields(2026, 1, 1, 9, 0, 0), -1, "2026-12-20", "2026-12-19",
         3},
        {"a week's interval", Fields(2026, 3, 1, 0, 0, 0), Fields(2026, 2, 7, 6, 30, 0),
         Fields(2026, 3, 2, 0, 0, 0), Fields(2026, 1, 1, 7, 0, 0), 5, "2026-03-01", "2026-03-02",
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportTimeRequest request;
        // A filled range makes the dialog open on it; the untouched zero request of the other
        // tests gets the defaults from the clock instead. Day and time fields hold the same moment
        // here.
        request.beginDate = request.beginTime = CTime(2026, 12, 1, 8, 0, 0).GetTime();
        request.endDate = request.endTime = CTime(2026, 12, 2, 9, 30, 0).GetTime();
        CReportTimeDlg dialog(request);
        dialog.m_now = [] { return Now(); };
        SYSTEMTIME opened{};
        const INT_PTR result =
            Run<CReportTimeDlg>(dialog, {[&](CReportTimeDlg& d) {
                                    ::SendMessage(::GetDlgItem(d.m_hWnd, 4188), DTM_GETSYSTEMTIME,
                                                  0, reinterpret_cast<LPARAM>(&opened));
                                    // The end time picker has been read just above and is
                                    // overwritten below, so the order matters. The ids run begin
                                    // day, begin time, end day, end time.
                                    SetPicker(d, 4185, c.beginDay);
                                    SetPicker(d, 4186, c.beginTime);
                                    SetPicker(d, 4187, c.endDay);
                                    SetPicker(d, 4188, c.endTime);
                                    // The index is handed back unchanged, so 5 gives an average of
                                    // 5. With -1 the default selection stays and the average is 3.
                                    if (c.interval >= 0) d.m_cbInterval.SetCurSel(c.interval);
                                    PressOk(d);
                                }});
        ASSERT_EQ(result, IDOK);
        // The caller's end time was shown, not "now".
        EXPECT_EQ(opened.wDay, 2);
        // 2 December 9:30 differs from the fixed clock's 30 December 10:15 in day, hour and
        // minute, so falling back to "now" would fail all three checks.
        EXPECT_EQ(opened.wHour, 9);
        EXPECT_EQ(opened.wMinute, 30);
        // Only the first ten characters, the date, are compared, since the clock part of a day
        // field is not what the user picked.
        EXPECT_EQ(Shown(request.beginDate).substr(0, 10), c.begin);
        EXPECT_EQ(Shown(request.endDate).substr(0, 10), c.end);
        // Times are compared by hour and minute alone. The second case enters 7 February 6:30 as
        // its begin time, and only the 6 and the 30 have to survive.
        EXPECT_EQ(CTime(request.beginTime).GetHour(), c.beginTime.wHour);
        EXPECT_EQ(CTime(request.beginTime).GetMinute(), c.beginTime.wMinute);
        EXPECT_EQ(CTime(request.endTime).GetHour(), c.endTime.wHour);
        EXPECT_EQ(request.average, c.average);
    }
}

TEST_F(ReportDialogsTest, AHiddenIntervalStillAnswersThreeAndTheDialogShrinksByTheList) {
    // This first run only measures the full layout and is then cancelled. Its window and OK
    // rectangles are the baseline for both languages below, so the dialog's size may not depend on
    // the language.
    ReportTimeRequest shownRequest;
    CReportTimeDlg shown(shownRequest);
    shown.m_now = [] { return Now(); };
    CRect fullWindow;
    CRect fullOk;
    Run<CReportTimeDlg>(shown, {[&](CReportTimeDlg& d) {
                            d.GetWindowRect(&fullWindow);
                            ::GetWindowRect(::GetDlgItem(d.m_hWnd, IDOK), &fullOk);
                            ::SendMessage(d.m_hWnd, WM_COMMAND, IDCANCEL, 0);
                        }});
    EXPECT_EQ(shownRequest.beginDate, 0) << "a cancel leaves the request";

    for (const LCID language : {LCID{1033}, LCID{2052}}) {
        UseLanguage(language);
        ReportTimeRequest request;
        request.showAverage = 0;
        CReportTimeDlg dialog(request);
        dialog.m_now = [] { return Now(); };
        CRect window;
        CRect ok;
        CRect list;
        // Both flags start true, so the test fails if the step never runs.
        bool listShown = true;
        bool labelShown = true;
        const INT_PTR result = Run<CReportTimeDlg>(
            dialog, {[&](CReportTimeDlg& d) {
                d.GetWindowRect(&window);
                ::GetWindowRect(::GetDlgItem(d.m_hWnd, IDOK), &ok);
                // A hidden window keeps its rectangle, so the list's height can still be measured
                // and used for the expected shrinkage.
                d.m_cbInterval.GetWindowRect(&list);
                listShown = d.m_cbInterval.IsWindowVisible() != FALSE;
                labelShown = ::IsWindowVisible(::GetDlgItem(d.m_hWnd, 21016)) != FALSE;
                Picture(language == 1033 ? "report_time_dlg_no_interval_en"
                                         : "report_time_dlg_no_interval_zh");
                PressOk(d);
            }});
        ASSERT_EQ(result, IDOK);
        EXPECT_EQ(request.average, 3);
        EXPECT_FALSE(listShown);
        EXPECT_FALSE(labelShown);
        EXPECT_EQ(window.Width(), fullWindow.Width());
        // The window loses exactly the height of the list it no longer shows, and keeps its width.
        EXPECT_EQ(window.Height(), fullWindow.Height() - list.Height());
        // The rectangles are in screen coordinates, so each window's own top is subtracted before
        // comparing. An OK button 200 below the top in the full layout must sit at 160 here.
        EXPECT_EQ((ok.top - window.top) - (fullOk.top - fullWindow.top), -40);
        EXPECT_EQ(ok.Width(), fullOk.Width());
    }
}

TEST_F(ReportDialogsTest, TheTemplateNameIsRequiredAndTheOkCaptionFollowsTheMode) {
    for (const LCID language : {LCID{1033}, LCID{2052}}) {
        UseLanguage(language);
        for (const int mode : {0, 1}) {
            SCOPED_TRACE(mode);
            // Without this, the second pass would find the first pass's message in the list too
            // and the check for a single message would fail.
            told.clear();
            ReportLabelRequest request;
            request.title = host_.LoadText(61285);
            request.mode = mode;
            // No step types a remark, so the preset one must come back untouched in mode 1 and an
            // empty one in mode 0.
            request.remark = mode == 1 ? "kept remark" : "";
            CReportTplDlg dialog(request);
            // Records the refusal text so that it can be compared after the run.
            dialog.m_tell = [this](const std::string& text) { told.push_back(text); };
            std::string okCaption;
            std::string caption;
            // Starts non-empty, so the later check for an empty name proves the edit was really
            // read.
            std::string firstName = "x";
            const INT_PTR result =
                Run<CReportTplDlg>(dialog, {[&](CReportTplDlg& d) {
                                                okCaption = ItemText(d, IDOK);
                                                CString text;
                                                d.GetWindowText(text);
                                                caption = text.str();
                                                firstName = ItemText(d, 4013);
                                                if (mode == 0)
                                                    Picture(language == 1033 ? "report_tpl_dlg_en"
                                                                             : "report_tpl_dlg_zh");
                                                // The name is still empty, so this OK is refused and
                                                // the dialog stays open. The null message posted
                                                // next gives the modal loop something to process, so
                                                // that it comes round to the second step.
                                                PressOk(d);
                                                ::PostMessage(d.m_hWnd, WM_NULL, 0, 0);
                                            },
                                            [&](CReportTplDlg& d) {
                                                d.SetDlgItemText(4013, "Core routers");
                                                PressOk(d);
                                            }});
            ASSERT_EQ(result, IDOK);
            EXPECT_EQ(firstName, "");
            EXPECT_EQ(okCaption, host_.LoadText(mode == 1 ? 33158 : 34430));
            EXPECT_EQ(caption, host_.LoadText(61285));
            // Exactly one message: the first OK was refused with it and the second, with a name,
            // added none.
            EXPECT_EQ(told, std::vector<std::string>{host_.LoadText(34870)});
            EXPECT_EQ(request.label, "Core routers");
            EXPECT_EQ(request.remark, mode == 1 ? "kept remark" : "");
        }
    }
}

TEST_F(ReportDialogsTest, TheSummaryShowsEachNumberInItsOwnEdit) {
    struct Case {
        double average, minimum, maximum;
        const char* avgText;
        const char* minText;
        const char* maxText;
    };
    // Numbers are shown with six decimals, so 12.5 reads 12.500000. Three different values in the
    // second case would reveal edits that were swapped, which the all-zero case cannot. A null
    // text means only the length is checked.
    const Case cases[] = {
        {0.0, 0.0, 0.0, "0.000000", "0.000000", "0.000000"},
        {12.5, -3.0, 1e300, "12.500000", "-3.000000", nullptr},
    };
    for (const LCID language : {LCID{1033}, LCID{2052}}) {
        UseLanguage(language);
        for (const Case& c : cases) {
            ReportAverageRequest request;
            request.average = c.average;
            request.minimum = c.minimum;
            request.maximum = c.maximum;
            CReportAvgDlg dialog(request);
            std::string a, mn, mx;
            Run<CReportAvgDlg>(
                dialog, {[&](CReportAvgDlg& d) {
                    a = ItemText(d, 4131);
                    mn = ItemText(d, 4132);
                    mx = ItemText(d, 4133);
                    // One picture per language is enough, so only the all-zero case takes it.
                    if (c.average == 0.0)
                        Picture(language == 1033 ? "report_avg_dlg_en" : "report_avg_dlg_zh");
                    PressOk(d);
                }});
            EXPECT_EQ(a, c.avgText);
            EXPECT_EQ(mn, c.minText);
            // 1e300 written out has 301 digits before the point, then the point and six decimals,
            // 308 characters in all. The digits are not compared, because a double holds only an
            // approximation of that number.
            if (c.maxText != nullptr)
                EXPECT_EQ(mx, c.maxText);
            else
                EXPECT_EQ(mx.size(), 308u) << "1e300 in full, never cut";
        }
    }
}

TEST_F(ReportDialogsTest, TheChartNumbersRefuseTextAndTheCaptionIsTrimmed) {
    for (const LCID language : {LCID{1033}, LCID{2052}}) {
        UseLanguage(language);
        TChartSetRequest request;
        request.caption = "   Response time  ";
        request.first = 10.0;
        request.second = 250.5;
        CTChartSetDlg dialog(request);
        std::string caption;
        std::string first;
        std::string second;
        // Neither the initial 10 nor a typed value, so a second step that never ran would be
        // noticed.
        double afterRefusal = -1;
        const INT_PTR result = Run<CTChartSetDlg>(
            dialog, {[&](CTChartSetDlg& d) {
                         CString text;
                         d.GetWindowText(text);
                         caption = text.str();
                         first = ItemText(d, 21000);
                         second = ItemText(d, 21001);
                         Picture(language == 1033 ? "tchart_set_dlg_en" : "tchart_set_dlg_zh");
                         // Not a number, so the OK that follows is refused. The posted null
                         // message again lets the loop reach the second step.
                         d.SetDlgItemText(21000, "x");
                         PressOk(d);
                         ::PostMessage(d.m_hWnd, WM_NULL, 0, 0);
                     },
                     [&](CTChartSetDlg& d) {
                         // Read before anything new is typed, to show that the refused OK wrote
                         // nothing to the request.
                         afterRefusal = request.first;
                         // A negative value and one in exponent form are both accepted: "1e3"
                         // comes back as 1000.
                         d.SetDlgItemText(21000, "-5.25");
                         d.SetDlgItemText(21001, "1e3");
                         PressOk(d);
                     }});
        ASSERT_EQ(result, IDOK);
        EXPECT_EQ(caption, "Response time");
        // The texts are compared as numbers, so the number of decimals shown does not matter.
        // Exact equality holds because 10 and 250.5 have exact binary forms.
        EXPECT_EQ(std::stod(first), 10.0);
        EXPECT_EQ(std::stod(second), 250.5);
        EXPECT_EQ(afterRefusal, 10.0) << "a refused text changes nothing and keeps it open";
        EXPECT_EQ(request.first, -5.25);
        EXPECT_EQ(request.second, 1000.0);
    }
}

// The recipients start empty whatever the page held; OK hands back what was typed, an empty text
// too; Cancel leaves the request as it was.
TEST_F(ReportDialogsTest, TheRecipientsComeBackAsTypedOnlyAfterOk) {
    const struct {
        const char* name;
        const char* typed;
        UINT button;
        INT_PTR result;
        const char* recipients;
    } cases[] = {
        {"two addresses", "ops@example.org; night@example.org", IDOK, IDOK,
         "ops@example.org; night@example.org"},
        {"nothing typed", "", IDOK, IDOK, ""},
        {"cancelled", "late@example.org", IDCANCEL, IDCANCEL, "kept@example.org"},
    };
    for (const LCID language : {LCID{1033}, LCID{2052}}) {
        UseLanguage(language);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            SendReportRequest request;
            // Serves two checks: this text must not appear in the edit when the dialog opens, and
            // it must still be in the request after Cancel.
            request.recipients = "kept@example.org";
            CSendReportDlg dialog(request);
            std::string shownFirst = "unset";
            const INT_PTR result = Run<CSendReportDlg>(
                dialog, {[&](CSendReportDlg& d) {
                    // Read before the edit is filled, as the next line overwrites what the dialog
                    // opened with.
                    shownFirst = ItemText(d, CSendReportDlg::kRecipients);
                    d.SetDlgItemText(CSendReportDlg::kRecipients, c.typed);
                    if (c.button == IDOK && *c.typed != '\0')
                        Picture(language == 1033 ? "send_report_dlg_en" : "send_report_dlg_zh");
                    ::SendMessage(d.m_hWnd, WM_COMMAND, c.button, 0);
                }});
            EXPECT_EQ(result, c.result);
            EXPECT_EQ(shownFirst, "");
            EXPECT_EQ(request.recipients, c.recipients);
        }
    }
}

// Uses no fixture, because no window is opened. The registrations outlive a single test, so it
// puts empty ones in place at the start and again at the end.
TEST(ReportDialogsRegistryTest, TheAreaRegistersItsDialogsByRequestAndItsChartPane) {
    RegisterDialog<ReportTimeRequest>({});
    RegisterDialog<ReportLabelRequest>({});
    RegisterDialog<ReportAverageRequest>({});
    RegisterDialog<TChartSetRequest>({});
    ClearPaneMakers();
    // Shows the chart pane is not offered beforehand, so the later check credits RegisterReports
    // with it.
    EXPECT_FALSE(IsPaneKindOffered(PaneKind::kChartPane));
    RegisterDialog<SendReportRequest>({});
    RegisterReports();
    EXPECT_TRUE(HasDialog<ReportTimeRequest>());
    EXPECT_TRUE(HasDialog<ReportLabelRequest>());
    EXPECT_TRUE(HasDialog<ReportAverageRequest>());
    EXPECT_TRUE(HasDialog<TChartSetRequest>());
    EXPECT_TRUE(HasDialog<RealMonitorRequest>());
    EXPECT_TRUE(HasDialog<StatisParamRequest>());
    EXPECT_TRUE(HasDialog<TypeFilterRequest>());
    EXPECT_TRUE(HasDialog<TopNAlertRSetRequest>());
    EXPECT_TRUE(IsPaneKindOffered(PaneKind::kChartPane)) << "the tailored chart windows";
    EXPECT_TRUE(HasDialog<SendReportRequest>());
    // Empties every dialog entry checked above, and the pane makers, so that later tests in the
    // same process do not find the reports' dialogs registered. A dialog added to the checks needs
    // its line here too.
    RegisterDialog<ReportTimeRequest>({});
    RegisterDialog<ReportLabelRequest>({});
    RegisterDialog<ReportAverageRequest>({});
    RegisterDialog<TChartSetRequest>({});
    RegisterDialog<RealMonitorRequest>({});
    RegisterDialog<StatisParamRequest>({});
    RegisterDialog<TypeFilterRequest>({});
    RegisterDialog<TopNAlertRSetRequest>({});
    ClearPaneMakers();
    RegisterDialog<SendReportRequest>({});
}

}  // namespace report_dialogs_test
