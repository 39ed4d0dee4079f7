// The log search condition dialogs on the headless screen, driven by scripts run from their modal
// loops: the span and its order check, the compared spans, the trap and syslog filters and their
// flags, and the advanced search in its three layouts with the condition it sends; screenshots
// in English and Chinese (<build>/artefacts/console/controls/).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/common/event_query_param.h"
#include "console/controls/adv_search_dlg.h"
#include "console/controls/date_time_compose.h"
#include "console/controls/hq_snmp_trap_find_dlg.h"
#include "console/controls/hq_syslog_find_dlg.h"
#include "console/controls/hq_time_choose_dlg.h"
#include "console/controls/hq_time_cmp_dlg.h"
#include "console/core/view_event_bus.h"
#include "controls_fixture.h"
#include "object_tree_fixture.h"
#include "platform/window.h"
#include "testing/dialog_script_owner.h"
#include "testing/tz_guard.h"

namespace log_search_dialogs_test {

// Runs the log search dialogs modally and checks what they leave in their members once closed. A
// test hands its script steps to RunDialogScriptWith, whose callback makes the supplied window the
// dialog's parent and calls DoModal; the steps then work the live controls by sending messages to
// them. Values can be read from controls only inside a step, and from the dialog object after the
// loop has returned. The advanced search also delivers its condition to windows registered on the
// view bus, so its test registers those pages before any dialog opens. Times are composed as local
// time, so each test that checks them runs under a fixed zone.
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

// Sets date and time fields together, even on a picker that displays only one of the two. The
// tests use this to put a misleading time in a date picker and a misleading day in a time picker.
// The message is sent, not posted, so `value` need only live for the call.
void SetPicker(CWnd& dialog, int id, const SYSTEMTIME& value) {
    ::SendMessage(::GetDlgItem(dialog.m_hWnd, id), DTM_SETSYSTEMTIME, GDT_VALID,
                  reinterpret_cast<LPARAM>(&value));
}

// Sent, not posted: the dialog's OK handling has finished when this returns, so a step can look at
// or wake the dialog straight afterwards.
void PressOk(CWnd& dialog) { ::SendMessage(dialog.m_hWnd, WM_COMMAND, IDOK, 0); }

// BM_SETCHECK sets the state directly and is no click, so no BN_CLICKED notification comes with
// it; the flags the tests expect have to come from the state of the box.
void Tick(CWnd& dialog, int id, bool on) {
    ::SendMessage(::GetDlgItem(dialog.m_hWnd, id), BM_SETCHECK, on ? 1 : 0, 0);
}

class LogSearchDialogsTest : public controls_test::ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        // The bus is reached through free functions and not through the fixture, so what a test
        // registers is not tied to the fixture's lifetime. It is initialised before each test and
        // again in TearDown, there ahead of the base class.
        InitViewEventBus();
    }
    void TearDown() override {
        InitViewEventBus();
        ControlsTest::TearDown();
    }
    // Pumping first lets pending paints reach the screen before the capture. A failed capture is
    // recorded without stopping the step, so a script that takes a picture still goes on to close
    // its dialog.
    void Picture(const std::string& name) {
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console/controls");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }
    // Being a member, the guard is in place before SetUp and lasts until after TearDown, so every
    // CTime built or formatted in a test body uses UTC+8.
    tarvex_test::TzGuard zone{"Asia/Shanghai"};
    // Texts the dialogs pass to m_tell. The fixture lives for a whole test, so a test that loops
    // over cases has to clear this between them.
    std::vector<std::string> told;
};

TEST(DateTimeComposeTest, TheDayOfOnePickerAndTheTimeOfTheOtherMakeOneLocalTime) {
    // This test has no fixture, so it sets the zone itself, before any time is composed or
    // formatted.
    const tarvex_test::TzGuard zone("Asia/Shanghai");
    struct Case {
        SYSTEMTIME date;
        SYSTEMTIME time;
        bool made;
        const char* shown;  // %Y-%m-%d %H:%M:%S
    };
    // The first row shows which halves are dropped: 23:59:59 of the date argument and 1999-01-01
    // of the time argument both vanish, leaving 2026-12-19 00:00:05. The second is time 0 itself,
    // since 08:00 at UTC+8 is midnight UTC, and it must still count as made. The refused rows each
    // put one field out of range: the year 1899, month 13 or 0, day 32 or 0, hour 24, minute 60,
    // second 60.
    const Case cases[] = {
        {Fields(2026, 12, 19, 23, 59, 59), Fields(1999, 1, 1, 0, 0, 5), true,
         "2026-12-19 00:00:05"},
        {Fields(1970, 1, 1, 0, 0, 0), Fields(2026, 6, 6, 8, 0, 0), true, "1970-01-01 08:00:00"},
        {Fields(1899, 12, 31, 0, 0, 0), Fields(2026, 1, 1, 1, 0, 0), false, ""},
        {Fields(2026, 13, 1, 0, 0, 0), Fields(2026, 1, 1, 1, 0, 0), false, ""},
        {Fields(2026, 0, 1, 0, 0, 0), Fields(2026, 1, 1, 1, 0, 0), false, ""},
        {Fields(2026, 1, 32, 0, 0, 0), Fields(2026, 1, 1, 1, 0, 0), false, ""},
        {Fields(2026, 1, 0, 0, 0, 0), Fields(2026, 1, 1, 1, 0, 0), false, ""},
        {Fields(2026, 1, 1, 0, 0, 0), Fields(2026, 1, 1, 24, 0, 0), false, ""},
        {Fields(2026, 1, 1, 0, 0, 0), Fields(2026, 1, 1, 1, 60, 0), false, ""},
        {Fields(2026, 1, 1, 0, 0, 0), Fields(2026, 1, 1, 1, 0, 60), false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.date.wYear) + "-" + std::to_string(c.date.wMonth) + "-" +
                     std::to_string(c.date.wDay));
        // A marker that no accepted row composes, so a refusal that wrote to its output would
        // show.
        CTime out(12345);
        EXPECT_EQ(ComposeDateAndTime(c.date, c.time, out), c.made);
        if (c.made)
            EXPECT_EQ(std::string(out.Format("%Y-%m-%d %H:%M:%S").GetString()), c.shown);
        else
            EXPECT_EQ(out.GetTime(), 12345) << "a refused composition leaves the output";
    }
}

TEST_F(LogSearchDialogsTest, TheSpanChecksTheDatePickersOnlyAndComposesDayAndTime) {
    struct Case {
        SYSTEMTIME beginDate, beginTime, endDate, endTime;
        bool accepted;
        const char* begin;
        const char* end;
    };
    // The second row also has 09:00 in the begin's date picker; the expected 08:00 proves that the
    // hour comes from the time picker alone.
    const Case cases[] = {
        // One day, the begin's time after the end's: the date pickers agree, so it is taken.
        {Fields(2026, 12, 18, 0, 0, 0), Fields(2026, 1, 1, 22, 0, 0), Fields(2026, 12, 18, 0, 0, 0),
         Fields(2026, 1, 1, 6, 30, 0), true, "2026-12-18 22:00:00", "2026-12-18 06:30:00"},
        {Fields(2026, 12, 1, 9, 0, 0), Fields(2026, 1, 1, 8, 0, 0), Fields(2026, 12, 19, 0, 0, 0),
         Fields(2026, 1, 1, 18, 0, 0), true, "2026-12-01 08:00:00", "2026-12-19 18:00:00"},
        // The begin day after the end day: 152, and the dialog stays open.
        {Fields(2026, 12, 20, 0, 0, 0), Fields(2026, 1, 1, 8, 0, 0), Fields(2026, 12, 19, 0, 0, 0),
         Fields(2026, 1, 1, 9, 0, 0), false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.begin);
        told.clear();
        HqTimeChooseDlg dialog;
        // These values serve twice: the step checks that the begin's time picker opens at hour 3
        // and second 5, and after a refusal m_tmBegin must still hold them.
        dialog.m_tmBegin = CTime(2026, 1, 2, 3, 4, 5);
        dialog.m_tmEnd = CTime(2026, 1, 3, 3, 4, 5);
        dialog.m_tell = [this](const std::string& text) { told.push_back(text); };
        std::vector<std::function<void(HqTimeChooseDlg&)>> steps = {[&](HqTimeChooseDlg& d) {
            // Opened with the owner's span in both pickers of each end.
            SYSTEMTIME shown{};
            ::SendMessage(::GetDlgItem(d.m_hWnd, 4187), DTM_GETSYSTEMTIME, 0,
                          reinterpret_cast<LPARAM>(&shown));
            EXPECT_EQ(shown.wHour, 3);
            EXPECT_EQ(shown.wSecond, 5);
            // The ids run dates first, then times: 4185 and 4186 are the begin and end days, 4187
            // and 4188 their times.
            SetPicker(d, 4185, c.beginDate);
            SetPicker(d, 4187, c.beginTime);
            SetPicker(d, 4186, c.endDate);
            SetPicker(d, 4188, c.endTime);
            PressOk(d);
            // A refusal queues nothing: wake the loop so the script can end it.
            ::PostMessage(d.m_hWnd, WM_NULL, 0, 0);
        }};
        // The step captures `c` by reference, which is sound because it runs inside this call,
        // while the loop's row is still alive.
        const INT_PTR result = RunDialogScriptWith<HqTimeChooseDlg>(steps, [&](CWnd& owner) {
            dialog.m_pParentWnd = &owner;
            return dialog.DoModal();
        });
        if (c.accepted) {
            EXPECT_EQ(result, IDOK);
            EXPECT_TRUE(told.empty());
            EXPECT_EQ(std::string(dialog.m_tmBegin.Format("%Y-%m-%d %H:%M:%S").GetString()),
                      c.begin);
            EXPECT_EQ(std::string(dialog.m_tmEnd.Format("%Y-%m-%d %H:%M:%S").GetString()), c.end);
        } else {
            EXPECT_EQ(result, IDABORT) << "still open after OK";
            // Comparing the whole vector also proves that the refusal was told exactly once.
            EXPECT_EQ(told, std::vector<std::string>{host_.LoadText(152)});
            EXPECT_EQ(dialog.m_tmBegin, CTime(2026, 1, 2, 3, 4, 5));
        }
    }
}

TEST_F(LogSearchDialogsTest, TheComparedSpansTakeEachDateWithItsOwnTimePicker) {
    HqTimeCmpDlg dialog;
    const INT_PTR result = RunDialogScriptWith<HqTimeCmpDlg>(
        {[](HqTimeCmpDlg& d) {
            // Picker 4185 + i is paired with 4189 + i. Day and hour differ for each i, so a date
            // joined to another pair's time would show: for i = 2 the pickers hold 2026-11-03
            // 23:59:59 and 2000-01-01 12:15:30, and the result must be 2026-11-03 12:15:30.
            for (int i = 0; i < 4; ++i) {
                SetPicker(d, 4185 + i, Fields(2026, 11, 1 + i, 23, 59, 59));
                SetPicker(d, 4189 + i, Fields(2000, 1, 1, 10 + i, 15, 30));
            }
            PressOk(d);
        }},
        [&](CWnd& owner) {
            dialog.m_pParentWnd = &owner;
            return dialog.DoModal();
        });
    ASSERT_EQ(result, IDOK);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const std::string want =
            "2026-11-0" + std::to_string(1 + i) + " " + std::to_string(10 + i) + ":15:30";
        EXPECT_EQ(std::string(dialog.m_times[static_cast<std::size_t>(i)]
                                  .Format("%Y-%m-%d %H:%M:%S")
                                  .GetString()),
                  want);
        // The time pickers' own values follow the four spans.
        EXPECT_EQ(dialog.m_times[static_cast<std::size_t>(4 + i)].GetHour(), 10 + i);
        // The year 2000 was set only in the time pickers, so entries 4 to 7 are their raw values
        // and not composed times.
        EXPECT_EQ(dialog.m_times[static_cast<std::size_t>(4 + i)].GetYear(), 2000);
    }
}

TEST_F(LogSearchDialogsTest, TheTrapFilterFromADevicePageKeepsItsSourceFixed) {
    for (const BYTE editable : {BYTE{0}, BYTE{1}}) {
        SCOPED_TRACE(static_cast<int>(editable));
        HqSnmpTrapFindDlg dialog;
        dialog.m_bSourceEditable = editable;
        dialog.m_strSource = "10.1.1.7";
        // Set before opening, so that the step can see box 21114 start ticked; the step then
        // clears it, and OK must bring the flag back as 0.
        dialog.m_bContentCase = 1;
        // Starts as true, so the fixed-source pass succeeds only if the step really ran and found
        // the field disabled.
        bool sourceEnabled = true;
        const INT_PTR result = RunDialogScriptWith<HqSnmpTrapFindDlg>(
            {[&](HqSnmpTrapFindDlg& d) {
                CString shown;
                d.GetDlgItemText(21109, shown);
                EXPECT_EQ(shown.str(), "10.1.1.7");
                EXPECT_EQ(::SendMessage(::GetDlgItem(d.m_hWnd, 21114), BM_GETCHECK, 0, 0), 1);
                sourceEnabled = ::IsWindowEnabled(::GetDlgItem(d.m_hWnd, 21109)) != FALSE;
                // Box 21111 has to be enabled or disabled together with the source field 21109.
                EXPECT_EQ(::IsWindowEnabled(::GetDlgItem(d.m_hWnd, 21111)) != FALSE, sourceEnabled);
                d.SetDlgItemText(21110, "1.3.6.1.4.1.9");
                d.SetDlgItemText(4021, "link down");
                // One box is switched on and another off, so OK is shown to carry both directions
                // into the flags, while m_bSourceRegex, whose box is left alone, stays 0.
                Tick(d, 21112, true);
                Tick(d, 21114, false);
                PressOk(d);
            }},
            [&](CWnd& owner) {
                dialog.m_pParentWnd = &owner;
                return dialog.DoModal();
            });
        ASSERT_EQ(result, IDOK);
        EXPECT_EQ(sourceEnabled, editable == 1);
        EXPECT_EQ(dialog.m_strOid.str(), "1.3.6.1.4.1.9");
        EXPECT_EQ(dialog.m_strContent.str(), "link down");
        EXPECT_EQ(dialog.m_bOidRegex, 1);
        EXPECT_EQ(dialog.m_bContentCase, 0);
        EXPECT_EQ(dialog.m_bSourceRegex, 0);
    }
}

TEST_F(LogSearchDialogsTest, TheSyslogFiltersSevenBoxesFillTheSevenFlagsInTheirOrder) {
    // The order must match the `flags` array below, as the index ties a box to its flag. With
    // ticked = 2, box 21115 is set and only flags[2], m_bFacilityCase, may be 1.
    const int boxes[] = {21111, 21120, 21115, 21116, 21117, 21113, 21121};
    for (int ticked = 0; ticked < 7; ++ticked) {
        SCOPED_TRACE(boxes[ticked]);
        // A new dialog for each box, so a flag set in one pass cannot carry over into the next.
        HqSyslogFindDlg dialog;
        const INT_PTR result =
            RunDialogScriptWith<HqSyslogFindDlg>({[&](HqSyslogFindDlg& d) {
                                                     Tick(d, boxes[ticked], true);
                                                     d.SetDlgItemText(21119, "local7");
                                                     d.SetDlgItemText(4022, "err");
                                                     PressOk(d);
                                                 }},
                                                 [&](CWnd& owner) {
                                                     dialog.m_pParentWnd = &owner;
                                                     return dialog.DoModal();
                                                 });
        ASSERT_EQ(result, IDOK);
        const BYTE flags[] = {dialog.m_bSourceRegex,  dialog.m_bFacilityRegex,
                              dialog.m_bFacilityCase, dialog.m_bLevelRegex,
                              dialog.m_bLevelCase,    dialog.m_bContentRegex,
                              dialog.m_bContentCase};
        for (int i = 0; i < 7; ++i) EXPECT_EQ(flags[i], i == ticked ? 1 : 0) << i;
        EXPECT_EQ(dialog.m_strFacility.str(), "local7");
        EXPECT_EQ(dialog.m_strLevel.str(), "err");
    }
    // Cancel leaves the owner's values.
    HqSyslogFindDlg dialog;
    dialog.m_bLevelCase = 1;
    dialog.m_strContent = "kept";
    RunDialogScriptWith<HqSyslogFindDlg>({[](HqSyslogFindDlg& d) {
                                             // Box 21117 is the fifth in the table above, which
                                             // makes it the one for m_bLevelCase. The step thus
                                             // alters the very values set before opening, and
                                             // Cancel has to discard both changes.
                                             Tick(d, 21117, false);
                                             d.SetDlgItemText(4021, "changed");
                                             ::SendMessage(d.m_hWnd, WM_COMMAND, IDCANCEL, 0);
                                         }},
                                         [&](CWnd& owner) {
                                             dialog.m_pParentWnd = &owner;
                                             return dialog.DoModal();
                                         });
    EXPECT_EQ(dialog.m_bLevelCase, 1);
    EXPECT_EQ(dialog.m_strContent.str(), "kept");
}

// A log page on the view bus: the conditions it was sent, copied during the call.
class QueryPage : public CWnd {
public:
    std::vector<EventQueryParam> received;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // A message with a null lParam goes to the base class and records nothing.
        if (message == EventQueryParam::kQueryMessage && lParam != 0) {
            EventQueryParam copy;
            CopyLogQuery(copy, *reinterpret_cast<const EventQueryParam*>(lParam));
            received.push_back(copy);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(LogSearchDialogsTest, TheAdvancedSearchLaysItselfOutByModeAndSendsItsCondition) {
    // Declared ahead of the dialogs that take its Source(), so it is destroyed after them.
    controls_test::ObjectTree tree;
    QueryPage pages[3];
    // Indexed by mode, like `pages`: alert is 54, event 55 and the operation log 53. A condition
    // sent under the wrong code therefore lands in another page's list.
    const int codes[3] = {54, 55, 53};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(pages[i].CreateEx(0, nullptr, "page", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
        RegisterViewWindow(codes[i], pages[i].m_hWnd);
    }
    struct Case {
        int mode;  // 0 alert, 1 event, 2 operation log
        int shorter;
        bool monitors;
        bool sendTypes;
        int pickType;  // -1 leaves the last item (every type)
        int wantType;
    };
    const Case cases[] = {
        {0, 0, true, true, -1, -1},
        {0, 0, true, true, 2, 2},
        {1, 30, true, false, -1, -1},
        {2, 60, false, false, -1, -1},
    };
    for (const Case& c : cases) {
        // Gives each row its own trace number: -1, 2, 9 and 19.
        SCOPED_TRACE(c.mode * 10 + c.pickType);
        for (QueryPage& page : pages) page.received.clear();
        CAdvSearchDlg dialog(nullptr, tree.Source());
        dialog.m_bAlert = c.mode == 0;
        dialog.m_bEvent = c.mode == 1;
        dialog.m_bOperateLog = c.mode == 2;
        dialog.m_mayViewLog = [] { return true; };
        // Filled in by the step, because the window and its controls exist only while the dialog
        // is open; the checks on them come after DoModal has returned.
        CRect window, ok, monitorPlace, sendPlace;
        bool monitorLabel = false, sendLabel = false;
        const INT_PTR result = RunDialogScriptWith<CAdvSearchDlg>(
            {[&](CAdvSearchDlg& d) {
                d.GetWindowRect(&window);
                ::GetWindowRect(::GetDlgItem(d.m_hWnd, IDOK), &ok);
                ::GetWindowRect(::GetDlgItem(d.m_hWnd, 4049), &monitorPlace);
                ::GetWindowRect(::GetDlgItem(d.m_hWnd, 21027), &sendPlace);
                monitorLabel = ::IsWindowVisible(::GetDlgItem(d.m_hWnd, 21032)) != FALSE;
                sendLabel = ::IsWindowVisible(::GetDlgItem(d.m_hWnd, 21033)) != FALSE;
                EXPECT_EQ(d.MonitorChooser() != nullptr, c.monitors);
                EXPECT_EQ(d.SendTypeChooser() != nullptr, c.sendTypes);
                if (c.sendTypes) {
                    // Five send types and a last item for all of them. Item 2 is expected to
                    // arrive as nSendType 2, but the last one, index 5, as -1.
                    EXPECT_EQ(d.SendTypeChooser()->GetCount(), 6);
                    EXPECT_EQ(d.SendTypeChooser()->GetCurSel(), 5);
                    CString last;
                    d.SendTypeChooser()->GetLBText(5, last);
                    EXPECT_EQ(last.str(), host_.LoadText(34848));
                    if (c.pickType >= 0) d.SendTypeChooser()->SetCurSel(c.pickType);
                }
                if (c.monitors) {
                    // Two monitors and a device ticked: only the monitors' ids go.
                    d.MonitorChooser()->ShowDropDown();
                    d.MonitorChooser()->CheckItemById("1.SG.1.SD.1.SubMonitor.Ping_1", TRUE);
                    d.MonitorChooser()->CheckItemById("1.SG.1.SD.2.SubMonitor.Ping_1", TRUE);
                    d.MonitorChooser()->ApplySelection();
                }
                // Here each date picker is followed directly by its time picker, unlike the span
                // dialogs, where all the dates come first.
                SetPicker(d, 21028, Fields(2026, 12, 1, 0, 0, 0));
                SetPicker(d, 21029, Fields(2026, 1, 1, 7, 0, 0));
                SetPicker(d, 21030, Fields(2026, 12, 18, 0, 0, 0));
                SetPicker(d, 21031, Fields(2026, 1, 1, 19, 30, 0));
                PressOk(d);
            }},
            [&](CWnd& owner) {
                dialog.m_pParentWnd = &owner;
                return dialog.DoModal();
            });
        ASSERT_EQ(result, IDOK);
        EXPECT_EQ(window.Height(), dialog.m_rcLayouts[0].Height() - c.shorter);
        // Each row the mode drops takes 30 pixels off the height, so the division gives the
        // layout's index: 0, 30 and 60 select layouts 0, 1 and 2.
        EXPECT_EQ(dialog.m_rcLayouts[c.shorter / 30].Height(), window.Height());
        // OK keeps its place, or moves up to the first row it no longer needs.
        const int okTop = c.mode == 0 ? -1 : (c.mode == 1 ? sendPlace.top : monitorPlace.top);
        // -1 stands for the alert mode, which drops no row and so has no freed place for OK to
        // move to.
        if (okTop >= 0) {
            EXPECT_EQ(ok.top, okTop);
        }
        EXPECT_EQ(monitorLabel, c.monitors);
        EXPECT_EQ(sendLabel, c.sendTypes);
        // The condition reached the page of the mode, during the call.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(pages[i].received.size(), i == c.mode ? 1u : 0u);
        // Must stop the test here on a mismatch, since the next line takes element 0.
        ASSERT_EQ(pages[c.mode].received.size(), 1u);
        const EventQueryParam& got = pages[c.mode].received[0];
        EXPECT_EQ(vorn::TimeFace(got.tmBegin).Format(),
                  vorn::TimeFace(2026, 12, 1, 7, 0, 0).Format());
        EXPECT_EQ(vorn::TimeFace(got.tmEnd).Format(),
                  vorn::TimeFace(2026, 12, 18, 19, 30, 0).Format());
        EXPECT_EQ(got.nSendType, c.wantType);
        if (c.monitors)
            EXPECT_EQ(got.lstIds, (std::list<std::string>{"1.SG.1.SD.1.SubMonitor.Ping_1",
                                                          "1.SG.1.SD.2.SubMonitor.Ping_1"}));
        else
            EXPECT_TRUE(got.lstIds.empty());
    }
    // Without the right nothing is sent and the dialog stays.
    for (QueryPage& page : pages) page.received.clear();
    CAdvSearchDlg refused(nullptr, tree.Source());
    // Event mode, so pages[1] is the page that would have received the condition.
    refused.m_bEvent = 1;
    refused.m_mayViewLog = [] { return false; };
    refused.m_tell = [this](const std::string& text) { told.push_back(text); };
    const INT_PTR result =
        RunDialogScriptWith<CAdvSearchDlg>({[](CAdvSearchDlg& d) {
                                               PressOk(d);
                                               ::PostMessage(d.m_hWnd, WM_NULL, 0, 0);
                                           }},
                                           [&](CWnd& owner) {
                                               refused.m_pParentWnd = &owner;
                                               return refused.DoModal();
                                           });
    EXPECT_EQ(result, IDABORT);
    // The dialogs in the loop above were given no m_tell, so this refusal is the only source of
    // texts in the test.
    EXPECT_EQ(told, std::vector<std::string>{host_.LoadText(34253)});
    EXPECT_TRUE(pages[1].received.empty());
    // The page objects end with this test body, before TearDown initialises the bus again; nothing
    // may be sent over the bus in between.
    for (QueryPage& page : pages) page.DestroyWindow();
}

TEST_F(LogSearchDialogsTest, Screenshots) {
    controls_test::ObjectTree tree;
    for (const LCID language : {LCID{1033}, LCID{2052}}) {
        // Chosen before the dialogs are constructed, so that each one is built and opened in the
        // language its file suffix names.
        UseLanguage(language);
        const std::string suffix = language == 1033 ? "_en" : "_zh";
        auto shoot = [&](const std::string& name) {
            // The returned step outlives the call to shoot, so it holds copies of the name and the
            // suffix. Its `auto&` parameter lets the same closure serve every dialog type. It
            // cancels after the picture, which ends DoModal and lets the next dialog open.
            return [this, name, suffix](auto& d) {
                Picture(name + suffix);
                ::SendMessage(d.m_hWnd, WM_COMMAND, IDCANCEL, 0);
            };
        };
        HqTimeChooseDlg span;
        span.m_tmBegin = CTime(2026, 12, 18, 0, 0, 0);
        span.m_tmEnd = CTime(2026, 12, 19, 8, 30, 0);
        RunDialogScriptWith<HqTimeChooseDlg>({shoot("time_choose")}, [&](CWnd& owner) {
            span.m_pParentWnd = &owner;
            return span.DoModal();
        });
        HqTimeCmpDlg compare;
        RunDialogScriptWith<HqTimeCmpDlg>({shoot("time_cmp")}, [&](CWnd& owner) {
            compare.m_pParentWnd = &owner;
            return compare.DoModal();
        });
        HqSnmpTrapFindDlg trap;
        trap.m_strSource = "10.1.1.7";
        trap.m_bSourceEditable = 0;
        RunDialogScriptWith<HqSnmpTrapFindDlg>({shoot("snmp_trap_find")}, [&](CWnd& owner) {
            trap.m_pParentWnd = &owner;
            return trap.DoModal();
        });
        HqSyslogFindDlg syslog;
        syslog.m_bFacilityCase = 1;
        RunDialogScriptWith<HqSyslogFindDlg>({shoot("syslog_find")}, [&](CWnd& owner) {
            syslog.m_pParentWnd = &owner;
            return syslog.DoModal();
        });
        const char* modes[] = {"alert", "event", "operate"};
        for (int mode = 0; mode < 3; ++mode) {
            // Exactly one of the three mode flags is set in each pass, giving names such as
            // adv_search_event_zh for mode 1 in Chinese.
            CAdvSearchDlg search(nullptr, tree.Source());
            search.m_bAlert = mode == 0;
            search.m_bEvent = mode == 1;
            search.m_bOperateLog = mode == 2;
            RunDialogScriptWith<CAdvSearchDlg>({shoot(std::string("adv_search_") + modes[mode])},
                                               [&](CWnd& owner) {
                                                   search.m_pParentWnd = &owner;
                                                   return search.DoModal();
                                               });
        }
    }
}

}  // namespace log_search_dialogs_test
