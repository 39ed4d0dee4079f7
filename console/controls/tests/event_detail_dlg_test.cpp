// The record detail dialogs on the headless screen: the labels and values of the four kinds read
// from a list's row records, stepping with Previous and Next up to the ends, rows lost while the
// dialog is open, the state texts, and the system check's item; screenshots in English and
// Chinese (<build>/artefacts/console/controls/).
#include "console/controls/hq_event_detail_dlg.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "console/controls/hq_error_d_dlg.h"
#include "console/core/operate_action.h"
#include "console/core/operate_log.h"
#include "controls_fixture.h"
#include "platform/window.h"
#include "skin/controls/ds_list_ctrl.h"
#include "skin/controls/ds_title_bar.h"
#include "testing/dialog_script_owner.h"

namespace event_detail_dlg_test {

// Row records as the log pages keep them (their own types; the dialog reads them through the
// reader the page gives).
struct AlertRecord {
    std::string alertName, groupName, sendTime, deviceName, monitorName;
    int state;
    std::string sendType, remark;
};
struct EventRecord {
    std::string creationTime, monitorId, monitorName, deviceId, deviceName;
    int state;
    std::string typeLabel, remark;
};
struct SyslogRecord {
    std::string cells[5];  // time, source IP, facility, level, content
};

bool ReadRecord(LPARAM data, int kind, EventDetailRow& out) {
    if (kind == 1) {
        const auto* r = reinterpret_cast<const AlertRecord*>(data);
        out.time = r->sendTime;
        out.state = r->state;
        out.alertName = r->alertName;
        out.groupName = r->groupName;
        out.deviceName = r->deviceName;
        out.sendTypeText = r->sendType;
        out.remark = r->remark;
    } else if (kind == 2) {
        const auto* r = reinterpret_cast<const EventRecord*>(data);
        out.time = r->creationTime;
        out.state = r->state;
        out.deviceName = r->deviceName;
        out.monitorName = r->monitorName;
        out.typeLabel = r->typeLabel;
        out.remark = r->remark;
    } else if (kind == 3) {
        const auto* r = reinterpret_cast<const SyslogRecord*>(data);
        out.time = r->cells[0];
        out.sourceIp = r->cells[1];
        out.facility = r->cells[2];
        out.level = r->cells[3];
        out.content = r->cells[4];
    } else {
        return false;
    }
    return true;
}

// What the dialog showed after a step.
struct Shown {
    std::map<int, std::string> texts;  // statics by id
    std::map<int, bool> visible;
    std::string longText;
    std::string title;
    int selected = -1;
};

class EventDetailDlgTest : public controls_test::ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 600, 300), &parent, 40));
        list.InsertColumn(0, "row", LVCFMT_LEFT, 100);
    }
    void Rows(const std::vector<LPARAM>& records) {
        list.DeleteAllItems();
        for (std::size_t i = 0; i < records.size(); ++i) {
            list.InsertItem(static_cast<int>(i), ("row " + std::to_string(i)).c_str());
            list.SetItemData(static_cast<int>(i), records[i]);
        }
    }
    static Shown Read(HqEventDetailDlg& d, CDSListCtrl& list) {
        Shown shown;
        for (int id :
             {4149, 4150, 4151, 4152, 4153, 4185, 4177, 4178, 4182, 4179, 4180, 4117, 4184}) {
            CString text;
            d.GetDlgItemText(id, text);
            shown.texts[id] = text.str();
            shown.visible[id] = ::IsWindowVisible(::GetDlgItem(d.m_hWnd, id)) != FALSE;
        }
        CString text;
        d.m_editLong.GetWindowText(text);
        shown.longText = text.str();
        shown.title = d.GetTitleBar() != nullptr ? d.GetTitleBar()->GetTitle() : "";
        shown.selected = list.GetSelectedIndex();
        return shown;
    }
    // Runs the dialog on `row` of the list, doing `steps` (each followed by a reading).
    std::vector<Shown> Run(int kind, int row,
                           std::vector<std::function<void(HqEventDetailDlg&)>> steps,
                           const std::string& shot = {}) {
        std::vector<Shown> seen;
        HqEventDetailDlg dialog;
        dialog.m_pList = &list;
        dialog.m_nRow = row;
        dialog.m_nRowCount = list.GetItemCount();
        dialog.m_nKind = kind;
        dialog.m_readRow = &ReadRecord;
        // One idle step does it all: the steps send their messages, so nothing new is queued
        // between them to wake the loop again.
        std::vector<std::function<void(HqEventDetailDlg&)>> script = {[&](HqEventDetailDlg& d) {
            seen.push_back(Read(d, list));
            if (!shot.empty()) Picture(shot);
            for (auto& step : steps) {
                step(d);
                seen.push_back(Read(d, list));
            }
            ::SendMessage(d.m_hWnd, WM_COMMAND, IDOK, 0);
        }};
        RunDialogScriptWith<HqEventDetailDlg>(script, [&](CWnd& owner) {
            dialog.m_pParentWnd = &owner;
            return dialog.DoModal();
        });
        return seen;
    }
    void Picture(const std::string& name) {
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console/controls");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }
    std::string T(unsigned id) { return host_.LoadText(static_cast<int>(id)); }
    static void Press(HqEventDetailDlg& d, int id) { ::SendMessage(d.m_hWnd, WM_COMMAND, id, 0); }

    CDSListCtrl list;
    AlertRecord alerts[2] = {
        {"CPU high", "Servers", "2026-12-19 08:00:00", "web-1", "cpu", 3, "Email", "over 90%"},
        {"Disk low", "Servers", "2026-12-19 09:00:00", "db-1", "disk", 2, "SMS", "below 5%"}};
};

TEST_F(EventDetailDlgTest, EachKindShowsItsLabelsValuesAndTitle) {
    AlertRecord& alert = alerts[0];
    EventRecord event{"2026-12-19 10:00:00", "1.1.1.1", "ping", "1.1.1",
                      "core-switch",         2,         "Ping", "timed out"};
    SyslogRecord syslog{{"2026-12-19 11:00:00", "10.0.0.9", "local7", "err", "link down"}};
    COperateAction action;
    action.m_time = vorn::TimeFace(2026, 12, 19, 12, 30, 0);
    action.m_strUserName = "admin";
    action.m_nOperateType = 21;
    action.m_strPcName = "desk-7";
    action.m_strPcAddress = "10.0.0.7";
    action.m_strDescription = "device added";
    action.m_strRemark = "from the tree";
    struct Case {
        int kind;
        LPARAM record;
        std::map<int, std::string> texts;
        std::vector<int> hidden;
        std::vector<int> shownIds;
        std::string longText;
        unsigned title;
    };
    const std::vector<Case> cases = {
        {1,
         reinterpret_cast<LPARAM>(&alert),
         {{4149, alert.sendTime},
          {4150, T(33929)},
          {4151, "CPU high"},
          {4152, "Servers"},
          {4153, "web-1"},
          {4185, "Email"},
          {4178, T(34919) + ":"},
          {4182, T(32896) + ":"},
          {4179, T(34189)},
          {4180, T(33274) + ":"},
          {4117, T(33930) + ":"},
          {4184, T(34433)}},
         {},
         {4184, 4185},
         "over 90%",
         205},
        {2,
         reinterpret_cast<LPARAM>(&event),
         {{4149, event.creationTime},
          {4150, T(33280)},
          {4151, "core-switch"},
          {4152, "ping"},
          {4153, "Ping"}},
         {4184, 4185},
         {4180},
         "timed out",
         206},
        {3,
         reinterpret_cast<LPARAM>(&syslog),
         {{4149, syslog.cells[0]},
          {4150, "local7"},
          {4151, "10.0.0.9"},
          {4152, "err"},
          {4178, "Facility:"},
          {4182, "IP:"},
          {4179, T(34305)},
          {4117, T(33910)}},
         {4180, 4184, 4185},
         {},
         "link down",
         205},
        {4,
         reinterpret_cast<LPARAM>(&action),
         {{4149, action.m_time.FormatPattern(T(185))},
          {4150, "admin"},
          {4151, GetOperateTypeText(21)},
          {4152, "desk-7"},
          {4153, "10.0.0.7"},
          {4185, "device added"},
          {4177, T(33151) + ":"},
          {4178, T(33391) + ":"},
          {4182, T(33517) + ":"},
          {4179, T(33266) + ":"},
          {4180, T(33631) + ":"},
          {4117, T(33390) + ":"},
          {4184, T(34433) + ":"}},
         {},
         {4184, 4185},
         "from the tree",
         207},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Rows({c.record});
        const std::vector<Shown> seen =
            Run(c.kind, 0, {}, "event_detail_kind" + std::to_string(c.kind) + "_en");
        ASSERT_EQ(seen.size(), 1u);
        const Shown& shown = seen[0];
        for (const auto& [id, text] : c.texts) EXPECT_EQ(shown.texts.at(id), text) << id;
        for (int id : c.hidden) EXPECT_FALSE(shown.visible.at(id)) << id;
        for (int id : c.shownIds) EXPECT_TRUE(shown.visible.at(id)) << id;
        EXPECT_EQ(shown.longText, c.longText);
        EXPECT_EQ(shown.title, T(c.title));
        EXPECT_EQ(shown.selected, 0) << "the row shown is selected in the list";
    }
}

TEST_F(EventDetailDlgTest, StateCodesAndRemovedMonitorsShowTheirTexts) {
    const std::vector<std::pair<int, unsigned>> states = {{0, 33516}, {1, 33516}, {2, 33280},
                                                          {3, 33929}, {4, 33516}, {9, 33516}};
    for (const auto& [state, text] : states) EXPECT_EQ(HqEventDetailDlg::StateTextId(state), text);
    EventDetailRow row;
    row.monitorName = T(33763) + " ping#3";
    CString values[6];
    CString longText;
    HqEventDetailDlg::FillValues(2, row, values, longText);
    EXPECT_EQ(values[3].str(), T(33763));
    row.monitorName = "ping " + T(33763);
    HqEventDetailDlg::FillValues(2, row, values, longText);
    EXPECT_EQ(values[3].str(), row.monitorName) << "only a name that begins with it";
}

TEST_F(EventDetailDlgTest, PreviousAndNextStopAtTheEndsAndLostRowsAreNotShown) {
    Rows({reinterpret_cast<LPARAM>(&alerts[0]), reinterpret_cast<LPARAM>(&alerts[1])});
    auto prev = [](HqEventDetailDlg& d) { Press(d, 4148); };
    auto next = [](HqEventDetailDlg& d) { Press(d, 4001); };
    std::vector<Shown> seen = Run(1, 0, {prev, next, next, prev});
    ASSERT_EQ(seen.size(), 5u);
    const char* names[] = {"CPU high", "CPU high", "Disk low", "Disk low", "CPU high"};
    const int rows[] = {0, 0, 1, 1, 0};
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].texts.at(4151), names[i]) << i;
        EXPECT_EQ(seen[i].selected, rows[i]) << i;
    }
    // The list loses its second row while the dialog shows the first: Next shows nothing new.
    seen = Run(1, 0, {[this](HqEventDetailDlg& d) {
                   list.DeleteItem(1);
                   Press(d, 4001);
               }});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].texts.at(4151), "CPU high");
    EXPECT_EQ(seen[1].texts.at(4150), T(33929));
    // A row without a record keeps what is shown but takes the title.
    Rows({reinterpret_cast<LPARAM>(&alerts[1]), 0});
    seen = Run(1, 0, {next});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].texts.at(4151), "Disk low");
    EXPECT_EQ(seen[1].selected, 1);
    EXPECT_EQ(seen[1].title, T(205));
    // A row beyond the list when it opens shows nothing at all.
    Rows({reinterpret_cast<LPARAM>(&alerts[0])});
    seen = Run(1, 3, {});
    EXPECT_EQ(seen[0].texts.at(4151), "");
}

TEST_F(EventDetailDlgTest, TheCheckItemShowsItsThreeTexts) {
    for (const LCID language : {LCID{1033}, LCID{2052}}) {
        UseLanguage(language);
        HqErrorDDlg dialog;
        dialog.m_strName = "Data server";
        dialog.m_strState = "Error";
        dialog.m_strError = "connection refused";
        std::map<int, std::string> seen;
        RunDialogScriptWith<HqErrorDDlg>(
            {[&](HqErrorDDlg& d) {
                for (int id : {4015, 4250, 4063}) {
                    CString text;
                    d.GetDlgItemText(id, text);
                    seen[id] = text.str();
                }
                Picture(std::string("error_detail_") + (language == 1033 ? "en" : "zh"));
                ::SendMessage(d.m_hWnd, WM_COMMAND, IDOK, 0);
            }},
            [&](CWnd& owner) {
                dialog.m_pParentWnd = &owner;
                return dialog.DoModal();
            });
        EXPECT_EQ(seen[4015], "Data server");
        EXPECT_EQ(seen[4250], "Error");
        EXPECT_EQ(seen[4063], "connection refused");
    }
}

TEST_F(EventDetailDlgTest, ChineseScreenshots) {
    UseLanguage(2052);
    SyslogRecord syslog{{"2026-12-19 11:00:00", "10.0.0.9", "local7", "err", "链路断开"}};
    EventRecord event{"2026-12-19 10:00:00", "1.1.1.1", "ping", "1.1.1",
                      "核心交换机",          3,         "Ping", "超时"};
    Rows({reinterpret_cast<LPARAM>(&alerts[0])});
    Run(1, 0, {}, "event_detail_kind1_zh");
    Rows({reinterpret_cast<LPARAM>(&event)});
    Run(2, 0, {}, "event_detail_kind2_zh");
    Rows({reinterpret_cast<LPARAM>(&syslog)});
    Run(3, 0, {}, "event_detail_kind3_zh");
    COperateAction action;
    action.m_time = vorn::TimeFace(2026, 12, 19, 12, 30, 0);
    action.m_strUserName = "admin";
    action.m_nOperateType = 21;
    Rows({reinterpret_cast<LPARAM>(&action)});
    Run(4, 0, {}, "event_detail_kind4_zh");
}

}  // namespace event_detail_dlg_test
