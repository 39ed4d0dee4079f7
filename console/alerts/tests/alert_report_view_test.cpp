// The alert send log over scripted log-view records: which records are listed and how, the span
// of a rule's log and of the presets, the progress reports, and deletes that stop at the first
// failed request.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "alert_dialog_fixture.h"
#include "alert_document_fixture.h"
#include "console/alerts/alert_group.h"
#include "console/alerts/alert_report_view.h"
#include "console/data/comm_obj.h"
#include "console/frame/command_bar_registry.h"

namespace alert_report_view_test {

using alerts::AlertReportFilter;
using alerts::AlertReportRow;
using alerts::CAlertReportView;
using Record = std::map<std::string, vorn::VariableData>;

// Wraps a count of seconds as a time value, the form in which the records carry both the send time
// and the record id.
vorn::VariableData Time(std::int64_t seconds) {
    vorn::VariableData value;
    value.SetTimeFace(vorn::TimeFace(seconds));
    return value;
}

// Builds one log record. The record id travels in "zqrid" as a time value, and the page hands it
// back as a plain number: rid 2 is read as recordId 2. The remark holds a line break, which the
// list is expected to show as a comma.
Record Sent(int alertId, const char* monitor, int rollup, int sendType, std::int64_t rid) {
    Record record = {{"AlertId", alertId},
                     {"Rollup", rollup},
                     {"SendType", sendType},
                     {"Remark", "line one\r\nline two"},
                     {"SendTime", Time(1'800'000'000)},
                     {"zqrid", Time(rid)}};
    // With a null monitor the key is left out altogether, which is different from an empty text:
    // such a record belongs to no object.
    if (monitor != nullptr) record["MonitorId"] = monitor;
    return record;
}

// Puts the page over callbacks instead of a server. What it asks for is gathered in spans_,
// notices_, status_, progress_ and deleted_, and what it gets back comes from records_, now_,
// answer_ and deleteAnswers_, which a test may change between messages.
class AlertSendLogTest : public alerts_test::AlertDialogTest {
protected:
    AlertSendLogTest() : AlertDialogTest(900, 500) {}
    void SetUp() override {
        AlertDialogTest::SetUp();
        ASSERT_EQ(RegisterCommandBars(), 1);
        document_ = std::make_unique<alerts_test::AlertDocument>();
        auto group = std::make_unique<alerts::CAlertGroup>("Servers", 3);
        auto rule = std::make_unique<alerts::CAlert>();
        rule->AlertId = 12;
        rule->GroupId = 3;
        rule->Label = "CPU high";
        // Taken before the move: ownership passes to the group and then to collection_, while
        // rule_ remains a plain pointer to the same rule.
        rule_ = rule.get();
        group->m_alerts.push_back(std::move(rule));
        collection_.AddGroup(std::move(group));
    }
    void TearDown() override {
        // The page goes first. Its callbacks point into this fixture, and its window should be
        // gone before the base class, the document and the command bars are taken down.
        page_.reset();
        AlertDialogTest::TearDown();
        document_.reset();
        ReleaseCommandBars();
    }
    // Creates a new page and drops any earlier one, so a reference from a previous call is dead
    // afterwards. The callbacks are in place before CreateEx, so creation itself can already use
    // them.
    CAlertReportView& Page() {
        page_ = std::make_unique<CAlertReportView>();
        CAlertReportView& page = *page_;
        page.m_fetch = [this](vorn::TimeFace begin, vorn::TimeFace end,
                              CAlertReportView::Records& records) {
            // Only notes the span and returns the same records whatever it is. Filtering by time
            // is therefore not covered by these tests; the requested span is checked instead.
            spans_.emplace_back(begin.GetTime(), end.GetTime());
            records = records_;
            return true;
        };
        page.m_serverTime = [this] { return now_; };
        page.m_collection = [this] { return &collection_; };
        page.m_notice = [this](const std::string& text, const std::string&, int) {
            notices_.push_back(text);
            return answer_;
        };
        page.m_status = [this](const std::string& text) { status_.push_back(text); };
        page.m_progress = [this](int percent, const std::string&) { progress_.push_back(percent); };
        page.m_deleteRecord = [this](std::int64_t id) {
            deleted_.push_back(id);
            // The n-th delete gets the n-th scripted answer. An empty list means 1 for each
            // request; a list that is not empty needs an entry for every request made, since the
            // index is not checked.
            return deleteAnswers_.empty() ? 1 : deleteAnswers_[deleted_.size() - 1];
        };
        EXPECT_TRUE(page.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 880, 480),
                                  nullptr, 0));
        return page;
    }
    void ShowCondition(int sendType, std::list<std::string> ids) {
        EventQueryParam condition;
        condition.nSendType = sendType;
        condition.lstIds = std::move(ids);
        condition.tmBegin = vorn::TimeFace(100);
        condition.tmEnd = vorn::TimeFace(200);
        // The condition lives on this stack frame. SendMessage returns after the message has been
        // handled, so the pointer is good for the whole call; a posted message would find it gone.
        page_->SendMessage(CAlertReportView::kShowMessage, 0, reinterpret_cast<LPARAM>(&condition));
    }
    // Gives each row as "monitor/device" in list order. A record without a monitor has both names
    // empty and shows up as "/".
    std::vector<std::string> Monitors() {
        std::vector<std::string> out;
        for (int i = 0; i < page_->List().GetItemCount(); ++i)
            out.push_back(page_->RowAt(i)->monitorName + "/" + page_->RowAt(i)->deviceName);
        return out;
    }

    std::unique_ptr<alerts_test::AlertDocument> document_;
    alerts::CAlertCollection collection_;
    alerts::CAlert* rule_ = nullptr;
    std::unique_ptr<CAlertReportView> page_;
    CAlertReportView::Records records_;
    std::vector<std::pair<std::int64_t, std::int64_t>> spans_;
    vorn::TimeFace now_{vorn::TimeFace(2026, 12, 20, 0, 5, 0)};
    std::vector<std::string> notices_, status_;
    std::vector<int> progress_;
    std::vector<std::int64_t> deleted_;
    std::vector<int> deleteAnswers_;
    // 6 is the Win32 IDYES, so questions are answered with yes unless a test sets 7, IDNO.
    int answer_ = 6;
};

TEST_F(AlertSendLogTest, RecordsAreListedByRuleObjectsAndTypeWithTheirStateImages) {
    CCommObj* ping = nullptr;
    ASSERT_EQ(alerts_test::AlertDocument::Document().FindCommObj("1.SD.1.SubMonitor.Ping_1", ping),
              0);
    // This is the one monitor given a level, and its record in row 1 is the one expected with a
    // SUN_S image; the other images begin with DOT_S.
    ping->SetProp("", "_important_level", false, PropertyValue("7"));
    // Seven records, four of them listed. Record 5 names rule 99, which the collection does not
    // hold, record 6 names a monitor the document does not know, and the last one has no rule id.
    // Record 4 has no monitor but stays, as the type asked for is -1, meaning all.
    records_ = {Sent(12, "1.SD.1.SubMonitor.Cpu_1", 2, 0, 1),
                Sent(12, "1.SD.1.SubMonitor.Ping_1", 3, 1, 2),
                Sent(12, "1.SG.1.SD.5.SubMonitor.Ping_1", 7, 0, 3),
                Sent(12, nullptr, 1, 0, 4),
                Sent(99, "1.SD.1.SubMonitor.Cpu_1", 2, 0, 5),
                Sent(12, "9.SD.9.SubMonitor.Ping_1", 2, 0, 6)};
    records_.push_back({{"Rollup", 2}});  // no AlertId
    CAlertReportView& page = Page();
    ShowCondition(-1, {"1.SD.1", "1.SG.1"});
    EXPECT_EQ(Monitors(), (std::vector<std::string>{"CPU/Windows server", "Ping/Windows server",
                                                    "Ping/Branch router", "/"}));
    CDSListCtrl& list = page.List();
    EXPECT_EQ(list.GetCell(0, 4)->m_strImageKey, "DOT_S_YELLOW");
    EXPECT_EQ(list.GetCell(1, 4)->m_strImageKey, "SUN_S_RED");
    EXPECT_FALSE(list.IsCellMarked(2, 4));  // state 7: no image
    EXPECT_EQ(list.GetCell(3, 4)->m_strImageKey, "DOT_S_GREEN");
    EXPECT_STREQ(list.GetItemText(0, 0), "CPU high");
    EXPECT_STREQ(list.GetItemText(0, 6), "line one,line two");
    EXPECT_EQ(page.RowAt(0)->groupName, "Servers");
    EXPECT_EQ(page.RowAt(1)->recordId, 2);

    // One object and one type: the others are left out.
    ShowCondition(1, {"1.SD.1"});
    // Of the records under "1.SD.1", number 1 has type 0 and drops out. Number 4 has no monitor
    // and is also of type 0, so "/" is missing too.
    EXPECT_EQ(Monitors(), (std::vector<std::string>{"Ping/Windows server"}));
    // No objects but a type: empty at once, nothing fetched.
    const std::size_t fetched = spans_.size();
    ShowCondition(0, {});
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(spans_.size(), fetched);
    // No objects, every type: only the records without a monitor.
    ShowCondition(-1, {});
    EXPECT_EQ(Monitors(), (std::vector<std::string>{"/"}));
    // A rule: every record of that rule whose monitor the console knows.
    page.SendMessage(CAlertReportView::kShowMessage, reinterpret_cast<WPARAM>(rule_), 0);
    EXPECT_EQ(page.Mode(), 1);
    // Records 1 to 4. The one without a monitor counts, and record 6 stays out because its monitor
    // is unknown. The type and objects of the condition before no longer apply.
    EXPECT_EQ(list.GetItemCount(), 4);
    // The event tree names the rule by its id (before, the id was followed as a rule's address).
    ShowCondition(1, {"1.SD.1"});
    page.SendMessage(CAlertReportView::kShowMessage, static_cast<WPARAM>(rule_->AlertId), 0);
    EXPECT_EQ(page.Mode(), 1);
    EXPECT_EQ(list.GetItemCount(), 4);
    // An id no rule has changes nothing.
    ShowCondition(1, {"1.SD.1"});
    const int shown = list.GetItemCount();
    page.SendMessage(CAlertReportView::kShowMessage, 99999, 0);
    EXPECT_EQ(page.Mode(), 0);
    EXPECT_EQ(list.GetItemCount(), shown);
}

// The clock stands still at 00:05:00, so each expected span can be worked out exactly.
TEST_F(AlertSendLogTest, ARulesLogSpansTheServersDayAndPresetsKeepTheCondition) {
    CAlertReportView& page = Page();
    page.SendMessage(CAlertReportView::kShowMessage, reinterpret_cast<WPARAM>(rule_), 0);
    ASSERT_EQ(spans_.size(), 1u);
    // At 00:05 the day has lasted five minutes.
    EXPECT_EQ(spans_[0].second - spans_[0].first, 300);
    EXPECT_EQ(spans_[0].second, now_.GetTime());

    records_ = {Sent(12, "1.SD.1.SubMonitor.Cpu_1", 2, 0, 1),
                Sent(12, "1.SD.1.SubMonitor.Ping_1", 3, 1, 2)};
    ShowCondition(1, {"1.SD.1"});
    // ShowCondition has fetched once itself; clearing leaves just the preset's fetch to be
    // counted.
    spans_.clear();
    page.SendMessage(CAlertReportView::kCommandMessage, CAlertReportView::kCmdThreeDays, 0);
    ASSERT_EQ(spans_.size(), 1u);
    // Three full days before today's midnight plus the five minutes of today: 259200 + 300
    // seconds. That one row of type 1 remains below shows that the preset replaced the span and
    // nothing else of the condition.
    EXPECT_EQ(spans_[0].second - spans_[0].first, 3 * 86400 + 300);
    EXPECT_EQ(Monitors(), (std::vector<std::string>{"Ping/Windows server"}));
    // A refresh keeps the preset's span.
    page.SendMessage(CAlertReportView::kCommandMessage, CAlertReportView::kCmdRefresh, 0);
    EXPECT_EQ(spans_.back(), spans_[0]);
}

TEST_F(AlertSendLogTest, ProgressIsReportedInWholeStepsUpToAHundred) {
    // For 250 records the steps run from 1 to 83 and then jump to 100. 83 is the number of whole
    // threes in 250, so the values do not climb evenly to the end; the closing 100 comes on its
    // own.
    std::vector<int> expected = {1};
    for (int cent = 2; cent <= 83; ++cent) expected.push_back(cent);
    expected.push_back(100);
    EXPECT_EQ(alerts::AlertReportProgress(250), expected);
    // With no records the first and last steps are still reported, so a progress display is both
    // started and finished.
    EXPECT_EQ(alerts::AlertReportProgress(0), (std::vector<int>{1, 100}));
    // Records without a monitor are listed whatever objects the condition names, so all 250 become
    // rows.
    for (int i = 0; i < 250; ++i) records_.push_back(Sent(12, nullptr, 1, 0, i + 1));
    Page();
    ShowCondition(-1, {"1.SD.1"});
    // The page must report the same steps as the function, and since progress_ is not cleared,
    // exactly one run of them.
    EXPECT_EQ(progress_, expected);
    EXPECT_EQ(page_->List().GetItemCount(), 250);
}

TEST_F(AlertSendLogTest, DeletesGoFromTheLastSelectedRowAndStopAtAFailedRequest) {
    for (int i = 0; i < 4; ++i) records_.push_back(Sent(12, nullptr, 1, 0, 10 + i));
    CAlertReportView& page = Page();
    ShowCondition(-1, {"1.SD.1"});
    // Nothing is selected yet: the page shows one notice and sends no request.
    page.SendMessage(CAlertReportView::kCommandMessage, CAlertReportView::kCmdDelete, 0);
    EXPECT_EQ(notices_, (std::vector<std::string>{host_.LoadText(33925)}));
    for (int row : {0, 1, 2, 3}) page.List().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    // The last row goes, the next is refused by the server (0) and stays, then a failed request
    // ends the run.
    deleteAnswers_ = {1, 0, -1, 1};
    page.SendMessage(CAlertReportView::kCommandMessage, CAlertReportView::kCmdDelete, 0);
    EXPECT_EQ(deleted_, (std::vector<std::int64_t>{13, 12, 11}));
    ASSERT_EQ(page.List().GetItemCount(), 3);
    EXPECT_EQ(page.Rows().size(), 3u);
    // Ids 10, 11 and 12 are left, so row 2 is the refused one. The row data has to shrink together
    // with the list, or RowAt would return a neighbour's record.
    EXPECT_EQ(page.RowAt(2)->recordId, 12);
    // No keeps everything.
    answer_ = 7;
    // Leaves only requests of the next run to be seen, and also restarts the index into
    // deleteAnswers_.
    deleted_.clear();
    page.SendMessage(CAlertReportView::kCommandMessage, CAlertReportView::kCmdDelete, 0);
    EXPECT_TRUE(deleted_.empty());
}

TEST_F(AlertSendLogTest, ThePageInBothLanguages) {
    records_ = {Sent(12, "1.SD.1.SubMonitor.Cpu_1", 2, 0, 1),
                Sent(12, "1.SD.1.SubMonitor.Ping_1", 3, 1, 2),
                Sent(12, "1.SG.1.SD.5.SubMonitor.Ping_1", 1, 2, 3)};
    for (LCID locale : {1033, 2052}) {
        UseLanguage(locale);
        // A new page for each language, created after the switch so that its texts follow it.
        CAlertReportView& page = Page();
        page.SetTitleText(host_.LoadText(34486).c_str());
        // "1" is the root, so all three records are in the picture, one of each send type 0, 1 and
        // 2.
        ShowCondition(-1, {"1"});
        page.List().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        Shot(std::string("alert-send-log-page-") + (locale == 1033 ? "en" : "zh"));
    }
}

}  // namespace alert_report_view_test
