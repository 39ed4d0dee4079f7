// The latest alert and event panels: which of today's records they list for the selected monitor,
// the state column's texts and pictures, the day they ask for just after midnight, creation by
// class name and reload by message 2041, and both panels on screen in both languages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "alert_dialog_fixture.h"
#include "alert_document_fixture.h"
#include "console/alerts/alert_collection.h"
#include "console/alerts/alert_group.h"
#include "console/alerts/hq_latest_alert_view.h"
#include "console/alerts/hq_latest_event_view.h"
#include "console/data/data_host.h"
#include "console/frame/hq_main_frame.h"

namespace hq_latest_log_panel_test {

using alerts::CHqLatestLogPanel;
using alerts::LatestPanelRows;

// Makes one AlertReport row. The rollup value is the state that picks the caption and the picture,
// so 2 gives DOT_S_YELLOW. A null monitor leaves the MonitorId column out altogether instead of
// storing an empty text.
RecordRow Sent(const char* monitor, int rule, int rollup, int sendType) {
    RecordRow row = {{"SendTime", "2026-12-20 00:03:00"},
                     {"AlertId", rule},
                     {"Rollup", rollup},
                     {"SendType", sendType},
                     {"Remark", "ping lost"}};
    if (monitor != nullptr) row["MonitorId"] = monitor;
    return row;
}

// Makes one EventLog row, where the level plays the part that the rollup has in Sent. The time
// cell is read from the key CreatTime, so its spelling has to match the panel's.
RecordRow Happened(const char* monitor, int level) {
    return {{"MonitorId", monitor},
            {"CreatTime", "2026-12-20 00:04:00"},
            {"EventLevel", level},
            {"Remark", "state changed"}};
}

// Opens a panel by class name and feeds it from the fixture's members. A reload message makes the
// panel ask for the current node, the time and the records, and the test then looks at the list
// and at the log of reads.
class LatestPanelTest : public alerts_test::AlertDialogTest {
protected:
    LatestPanelTest() : AlertDialogTest(760, 260) {}
    void SetUp() override {
        AlertDialogTest::SetUp();
        document_ = std::make_unique<alerts_test::AlertDocument>();
        auto group = std::make_unique<alerts::CAlertGroup>("Servers", 3);
        auto rule = std::make_unique<alerts::CAlert>();
        // Rule 12 is the only one in the collection. An alert of rule 12 shows the name Ping lost,
        // and one of rule 99 finds no name.
        rule->AlertId = 12;
        rule->GroupId = 3;
        rule->Label = "Ping lost";
        // Ownership passes from the rule to the group and then to the collection, so the fields
        // are filled in before the moves.
        group->m_alerts.push_back(std::move(rule));
        collection_.AddGroup(std::move(group));
        node_.m_strId = "1.SD.1.SubMonitor.Ping_1";
        // Kind 1 is a monitor, the kind of node whose records are listed. The reload test uses
        // kind 2 for a device.
        node_.m_nKind = 1;
    }
    void TearDown() override {
        panel_.reset();
        AlertDialogTest::TearDown();
        document_.reset();
    }
    // The new panel replaces the one in panel_, so a reference from an earlier Open is dead
    // afterwards.
    CHqLatestLogPanel& Open(const char* className) {
        CObject* made = CRuntimeClass::CreateObject(className);
        panel_.reset(dynamic_cast<CHqLatestLogPanel*>(made));
        EXPECT_NE(panel_, nullptr);
        CHqLatestLogPanel& panel = *panel_;
        // The hooks read the members at the time of the call. A test can change current_ or
        // records_ after Open, and the next reload sees it.
        panel.m_currentNode = [this]() -> const DataNode* { return current_; };
        panel.m_now = [this] { return now_; };
        panel.m_read = [this](const std::string& table, vorn::TimeFace begin, vorn::TimeFace end,
                              RecordRows& rows) {
            // The log holds the table and the length of the span in seconds, so midnight to 00:05
            // gives 300.
            reads_.push_back(table + " " + std::to_string(end.GetTime() - begin.GetTime()));
            // The rows are handed over whatever span was asked for, so the dates in the records do
            // not matter here.
            rows = records_;
        };
        panel.m_collection = [this] { return &collection_; };
        EXPECT_TRUE(panel.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 740, 240),
                                   nullptr, 0));
        return panel;
    }
    LRESULT Reload() { return panel_->SendMessage(CHqLatestLogPanel::kReloadMessage, 0, 0); }

    std::unique_ptr<alerts_test::AlertDocument> document_;
    alerts::CAlertCollection collection_;
    DataNode node_;
    const DataNode* current_ = &node_;
    std::unique_ptr<CHqLatestLogPanel> panel_;
    RecordRows records_;
    std::vector<std::string> reads_;
    vorn::TimeFace now_{vorn::TimeFace(2026, 12, 20, 0, 5, 0)};
};

TEST_F(LatestPanelTest, StatesShowTheirTextAndPicture) {
    struct Case {
        int state;
        int text;  // 0: no caption
        const char* image;
    };
    // States 5 and -2 lie outside the known ones and look like state 0. States 3 and 4 have a
    // picture but no caption.
    const Case cases[] = {{0, 33144, "DOT_S_WHITE"},  {1, 34193, "DOT_S_GREEN"},
                          {2, 33279, "DOT_S_YELLOW"}, {3, 0, "DOT_S_PERP"},
                          {4, 0, "SUN_S_RED"},        {5, 33144, "DOT_S_WHITE"},
                          {-2, 33144, "DOT_S_WHITE"}};
    for (const Case& c : cases) {
        // Neither start value is a valid answer, so an output that is left unset fails the check.
        int text = -1;
        const char* image = nullptr;
        alerts::LatestPanelState(c.state, text, image);
        EXPECT_EQ(text, c.text) << c.state;
        EXPECT_STREQ(image, c.image) << c.state;
    }
}

TEST_F(LatestPanelTest, OnlyTheSelectedMonitorsRecordsAreListed) {
    CHqDataDocoment& document = alerts_test::AlertDocument::Document();
    // Only the first and the last row match. Ping_10 merely begins with the wanted id, ping_1
    // differs in case, and one row has no monitor, so the whole id is compared exactly.
    const RecordRows alerts = {Sent("1.SD.1.SubMonitor.Ping_1", 12, 2, 1),
                               Sent("1.SD.1.SubMonitor.Ping_10", 12, 2, 1),
                               Sent("1.SD.1.SubMonitor.ping_1", 12, 2, 1), Sent(nullptr, 12, 2, 1),
                               Sent("1.SD.1.SubMonitor.Ping_1", 99, 3, 0)};
    auto rows = LatestPanelRows(alerts::kLatestAlertPanel, alerts, "1.SD.1.SubMonitor.Ping_1",
                                &document, &collection_);
    ASSERT_EQ(rows.size(), 2u);
    // The cells are the time, the rule's label, the caption of state 2, the text of send type 1
    // and the remark.
    EXPECT_EQ(rows[0].cells,
              (std::vector<std::string>{"2026-12-20 00:03:00", "Ping lost", host_.LoadText(33279),
                                        CHqMainFrame::GetCodeText(1), "ping lost"}));
    EXPECT_STREQ(rows[0].image, "DOT_S_YELLOW");
    // A rule the collection lacks leaves the name empty; state 3 has no caption.
    EXPECT_EQ(rows[1].cells[1], "");
    EXPECT_EQ(rows[1].cells[2], "");
    EXPECT_STREQ(rows[1].image, "DOT_S_PERP");
    // A monitor the document does not hold is never listed, even as a node.
    const RecordRows unknown = {Happened("9.SD.9.SubMonitor.Ping_1", 1)};
    EXPECT_TRUE(LatestPanelRows(alerts::kLatestEventPanel, unknown, "9.SD.9.SubMonitor.Ping_1",
                                &document, nullptr)
                    .empty());
    const RecordRows events = {Happened("1.SD.1.SubMonitor.Ping_1", 4)};
    // Event rows have no rule, so a null collection will do. They have three cells, and the middle
    // one is empty because level 4 has no caption.
    rows = LatestPanelRows(alerts::kLatestEventPanel, events, "1.SD.1.SubMonitor.Ping_1", &document,
                           nullptr);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cells,
              (std::vector<std::string>{"2026-12-20 00:04:00", "", "state changed"}));
    EXPECT_STREQ(rows[0].image, "SUN_S_RED");
}

TEST_F(LatestPanelTest, AReloadReadsTodayForAMonitorOnly) {
    records_ = {Sent("1.SD.1.SubMonitor.Ping_1", 12, 1, 0)};
    CHqLatestLogPanel& panel = Open("CHqLatestAlertView");
    // The addresses are compared, so the panel must use the shared description and not a copy.
    EXPECT_EQ(&panel.Kind(), &alerts::kLatestAlertPanel);
    EXPECT_EQ(Reload(), 1);
    // Five minutes after midnight the day is five minutes long.
    EXPECT_EQ(reads_, (std::vector<std::string>{"AlertReport 300"}));
    EXPECT_EQ(panel.List().GetItemCount(), 1);
    // A device, or no node, lists nothing and reads nothing.
    DataNode device;
    device.m_strId = "1.SD.1";
    device.m_nKind = 2;
    // The casts give both entries one type. Without them the loop's list could not be deduced from
    // a pointer and nullptr.
    for (const DataNode* node :
         {static_cast<const DataNode*>(&device), static_cast<const DataNode*>(nullptr)}) {
        current_ = node;
        EXPECT_EQ(Reload(), 1);
        // The list held one row from the first reload, so this shows that it is cleared.
        EXPECT_EQ(panel.List().GetItemCount(), 0);
    }
    EXPECT_EQ(reads_.size(), 1u);
    // The event panel reads its own table.
    current_ = &node_;
    Open("CHqLatestEventView");
    Reload();
    EXPECT_EQ(reads_.back(), "EventLog 300");
}

TEST_F(LatestPanelTest, BothPanelsInBothLanguages) {
    for (LCID locale : {1033, 2052}) {
        UseLanguage(locale);
        const std::string language = locale == 1033 ? "en" : "zh";
        // The four rollups give the green, yellow, red and white pictures, and the send types run
        // from 0 to 3. The event levels below add the state 3 picture.
        records_ = {
            Sent("1.SD.1.SubMonitor.Ping_1", 12, 1, 0), Sent("1.SD.1.SubMonitor.Ping_1", 12, 2, 1),
            Sent("1.SD.1.SubMonitor.Ping_1", 12, 4, 2), Sent("1.SD.1.SubMonitor.Ping_1", 12, 0, 3)};
        Open("CHqLatestAlertView");
        Reload();
        Shot("latest-alert-panel-" + language);
        records_ = {
            Happened("1.SD.1.SubMonitor.Ping_1", 1), Happened("1.SD.1.SubMonitor.Ping_1", 2),
            Happened("1.SD.1.SubMonitor.Ping_1", 3), Happened("1.SD.1.SubMonitor.Ping_1", 5)};
        Open("CHqLatestEventView");
        Reload();
        Shot("latest-event-panel-" + language);
    }
}

}  // namespace hq_latest_log_panel_test
