// The event log page over scripted log-view records: which records become rows and how they
// look, the progress reports, the kept query, deletes (asking, refusals and failed requests),
// the bar's items by the selection, the details, locating, exports and the page on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "alert_dialog_fixture.h"
#include "alert_document_fixture.h"
#include "alert_servers.h"
#include "console/alerts/hq_event_log_view.h"
#include "console/alerts/register.h"
#include "console/core/text_format.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/frame/center_page_table.h"
#include "console/frame/command_bar_registry.h"

namespace hq_event_log_view_test {

using alerts::CHqEventLogView;
using alerts::EventLogRecord;

// Wraps seconds as a time value. The records use this kind for their id, zqrid, as well as for
// their creation time, so the tests build both with it.
vorn::VariableData At(std::int64_t seconds) {
    vorn::VariableData value;
    value.SetTimeFace(vorn::TimeFace(seconds));
    return value;
}

// Each id gives its own creation time: id 3 becomes 1,800,000,003 seconds, and the row test
// computes the expected text back from the id. The remark holds a line break because the page is
// expected to turn it into a comma.
EventLogRecord Event(const char* monitor, int level, std::int64_t rid) {
    return {{"MonitorId", monitor},
            {"EventLevel", level},
            {"EventType", "state"},
            {"Remark", "line one\r\nline two"},
            {"CreatTime", At(1'800'000'000 + rid)},
            {"zqrid", At(rid)}};
}

class EventLogPageTest : public alerts_test::AlertDialogTest {
protected:
    EventLogPageTest() : AlertDialogTest(900, 500) {}
    void SetUp() override {
        AlertDialogTest::SetUp();
        ASSERT_EQ(RegisterCommandBars(), 1);
        document_ = std::make_unique<alerts_test::AlertDocument>();
        CHqDataDocoment& document = alerts_test::AlertDocument::Document();
        CCommObj* ping = nullptr;
        ASSERT_EQ(document.FindCommObj("1.SD.1.SubMonitor.Ping_1", ping), 0);
        // This property makes Ping_1 the important monitor of the tests, the one whose known
        // levels get the SUN icons. Cpu_1 is left without it and gets the DOT icons.
        ping->SetProp("", "_important_level", false, PropertyValue("7"));
        // A monitor the console holds as a node only, one without a device above it, and one of
        // a device whose id begins with another's.
        ASSERT_TRUE(document.RemoveCommObj("1.SG.1.SD.5.SubMonitor.Ping_1"));
        for (auto* node : {&lone_, &tenth_}) node->m_nType = 1;
        lone_.SetId("1.SD.1.SubMonitor.Lone_1");
        lone_.SetName(CString("Lone"));
        tenth_.SetId("1.SD.10.SubMonitor.Ping_1");
        tenth_.SetName(CString("Tenth ping"));
        // The document keeps the addresses of these two members, so TearDown must take them out
        // again before the fixture is destroyed.
        document.SetTreeData("1.SD.1.SubMonitor.Lone_1", &lone_);
        document.SetTreeData("1.SD.10.SubMonitor.Ping_1", &tenth_);
    }
    void TearDown() override {
        // The page goes before the nodes and the document, since its rows were made from them.
        page_.reset();
        CHqDataDocoment& document = alerts_test::AlertDocument::Document();
        document.RemoveTreeData("1.SD.1.SubMonitor.Lone_1");
        document.RemoveTreeData("1.SD.10.SubMonitor.Ping_1");
        AlertDialogTest::TearDown();
        document_.reset();
        ReleaseCommandBars();
    }
    // With scripted false the page keeps its own fetch and asks the web service; the remaining
    // hooks are set either way. They are set before CreateEx, and the reference holds until the
    // next call or TearDown.
    CHqEventLogView& Page(bool scripted = true) {
        page_ = std::make_unique<CHqEventLogView>();
        CHqEventLogView& page = *page_;
        if (scripted) {
            // The records are handed over even when fetchWorks_ is false, so the page must go by
            // the result and not by whether the list is filled. Each call leaves its time span,
            // and the number of spans is the number of fetches.
            page.m_fetch = [this](vorn::TimeFace begin, vorn::TimeFace end,
                                  CHqEventLogView::Records& records) {
                spans_.emplace_back(begin.GetTime(), end.GetTime());
                records = records_;
                return fetchWorks_;
            };
            page.m_deleteRecord = [this](std::int64_t id) {
                deleted_.push_back(id);
                return deleteReplies_.size() < deleted_.size()
                           ? 1
                           : deleteReplies_[deleted_.size() - 1];
            };
        }
        page.m_notice = [this](const std::string& text, const std::string&, int) {
            notices_.push_back(text);
            return answer_;
        };
        page.m_status = [this](const std::string& text) { status_.push_back(text); };
        page.m_progress = [this](int value, const std::string&) { progress_.push_back(value); };
        // The reply is picked by the number of the call, with 1 for calls beyond the script. With
        // replies {1, 0}, the second delete gets 0 and the third gets 1. deleted_ must therefore
        // be emptied whenever a new script begins.
        page.m_deleteRecord = [this](std::int64_t id) {
            deleted_.push_back(id);
            return deleteReplies_.size() < deleted_.size() ? 1
                                                           : deleteReplies_[deleted_.size() - 1];
        };
        page.m_exportExcel = [this](const std::string& title, CDSListCtrl& list) {
            excel_.push_back(title + ":" + std::to_string(list.GetItemCount()));
        };
        // An empty textPath_ plays a cancelled file choice.
        page.m_chooseTextFile = [this](std::string& path) {
            path = textPath_;
            return !textPath_.empty();
        };
        page.m_openNode = [this](TreeData* node) { opened_.push_back(node); };
        page.m_showDetail = [this](int row) { details_.push_back(row); };
        // The type column shows what this hook returns, here the monitor's property zqpluginname.
        // It needs the monitor's object, so a monitor known just as a node has no type.
        page.m_pluginLabel = [](CCommObj& monitor) {
            return std::string(monitor.GetPropText("zqpluginname").str());
        };
        EXPECT_TRUE(page.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 880, 480),
                                  nullptr, 0));
        return page;
    }
    // Sends a query as another window would. strFirst carries a marker by which a test can tell
    // that the page kept the whole record and not just the ids and times.
    void Query(std::list<std::string> ids, std::int64_t begin = 100, std::int64_t end = 200) {
        // The sender's record is gone as soon as the call returns.
        auto query = std::make_unique<EventQueryParam>();
        query->lstIds = std::move(ids);
        query->tmBegin = vorn::TimeFace(begin);
        query->tmEnd = vorn::TimeFace(end);
        query->strFirst = "kept";
        page_->SendMessage(CHqEventLogView::kShowMessage, 0, reinterpret_cast<LPARAM>(query.get()));
    }
    void Select(std::initializer_list<int> rows) {
        CDSListCtrl& list = page_->List();
        for (int i = 0; i < list.GetItemCount(); ++i) list.SetItemState(i, 0, LVIS_SELECTED);
        for (int row : rows) list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    void Command(UINT command) { page_->SendMessage(CHqEventLogView::kCommandMessage, command, 0); }
    // Reads the ids through the rows in the order shown, so a comparison covers both which records
    // are listed and where.
    std::vector<std::int64_t> RecordIds() {
        std::vector<std::int64_t> out;
        for (int i = 0; i < page_->List().GetItemCount(); ++i)
            out.push_back(page_->RowAt(i)->info.m_nRecordId);
        return out;
    }
    std::string Text(int id) { return host_.LoadText(id); }

    std::unique_ptr<alerts_test::AlertDocument> document_;
    // Owned here and registered in the document by address.
    TreeData lone_, tenth_;
    std::unique_ptr<CHqEventLogView> page_;
    CHqEventLogView::Records records_;
    bool fetchWorks_ = true;
    std::vector<std::pair<std::int64_t, std::int64_t>> spans_;
    std::vector<std::string> notices_, status_, excel_;
    std::vector<int> progress_, details_;
    std::vector<std::int64_t> deleted_;
    std::vector<int> deleteReplies_;
    std::vector<TreeData*> opened_;
    std::string textPath_;
    int answer_ = 6;
};

TEST_F(EventLogPageTest, RecordsBecomeRowsByTheirMonitorAndLevel) {
    struct Case {
        const char* name;
        EventLogRecord record;
        bool listed;
        const char* level;  // the level column's text id as text, or "" for none
        const char* icon;   // null: no icon
        const char* device;
        const char* type;
        const char* remark;
    };
    // Level 1 shows text 33516 in green, 2 shows 33280 in yellow and 3 shows 33653 in red. Other
    // numbers, such as 0 and 4, fall back to the text of level 1 with the green SUN icon, whether
    // the monitor is important or not.
    const Case cases[] = {
        {"ordinary warning", Event("1.SD.1.SubMonitor.Cpu_1", 2, 1), true, "33280", "DOT_S_YELLOW",
         "Windows server", "Cpu", "line one,line two"},
        {"important error", Event("1.SD.1.SubMonitor.Ping_1", 3, 2), true, "33653", "SUN_S_RED",
         "Windows server", "Ping", "line one,line two"},
        {"important normal", Event("1.SD.1.SubMonitor.Ping_1", 1, 3), true, "33516", "SUN_S_GREEN",
         "Windows server", "Ping", "line one,line two"},
        {"ordinary normal", Event("1.SD.1.SubMonitor.Cpu_1", 1, 4), true, "33516", "DOT_S_GREEN",
         "Windows server", "Cpu", "line one,line two"},
        {"level 0 of an ordinary monitor", Event("1.SD.1.SubMonitor.Cpu_1", 0, 5), true, "33516",
         "SUN_S_GREEN", "Windows server", "Cpu", "line one,line two"},
        {"level 4 of an important monitor", Event("1.SD.1.SubMonitor.Ping_1", 4, 6), true, "33516",
         "SUN_S_GREEN", "Windows server", "Ping", "line one,line two"},
        {"a node without its object: no type, no remark",
         Event("1.SG.1.SD.5.SubMonitor.Ping_1", 2, 7), true, "33280", "DOT_S_YELLOW",
         "Branch router", "", ""},
        {"a node without a device", Event("1.SD.1.SubMonitor.Lone_1", 3, 8), true, "33653",
         "DOT_S_RED", "", "", ""},
        {"a monitor the console does not know", Event("9.SD.9.SubMonitor.Ping_1", 1, 9), false, "",
         nullptr, "", "", ""},
        {"a device whose id only begins like a chosen one",
         Event("1.SD.10.SubMonitor.Ping_1", 1, 10), false, "", nullptr, "", "", ""},
        {"no monitor", {{"EventLevel", 1}}, false, "", nullptr, "", "", ""},
    };
    CHqEventLogView& page = Page();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        records_ = {c.record};
        // The two chosen ids cover the devices below them. 1.SD.10 starts with the same characters
        // as 1.SD.1 but is another device, so comparing ids as plain text without a look at the
        // next dot would list it.
        Query({"1.SD.1", "1.SG.1"});
        CDSListCtrl& list = page.List();
        ASSERT_EQ(list.GetItemCount(), c.listed ? 1 : 0);
        if (!c.listed) continue;
        EXPECT_EQ(std::string(list.GetItemText(0, 0)), Text(std::atoi(c.level)));
        EXPECT_EQ(list.GetCell(0, 0)->m_strImageKey, c.icon);
        EXPECT_TRUE(list.IsCellMarked(0, 0));
        EXPECT_STREQ(list.GetItemText(0, 2), c.device);
        EXPECT_STREQ(list.GetItemText(0, 4), c.type);
        const CEventInfo& info = page.RowAt(0)->info;
        EXPECT_EQ(info.m_strRemark, c.remark);
        EXPECT_EQ(info.m_strMonitorDisplayName, info.m_strMonitorName);
        EXPECT_EQ(std::string(list.GetItemText(0, 3)), info.m_strMonitorName);
        // Worked back from the id: the time of record 1 is 1,800,000,001 seconds, formatted with
        // the pattern the language keeps as text 185.
        EXPECT_EQ(info.m_strEventTime,
                  vorn::TimeFace(1'800'000'000 + info.m_nRecordId).FormatPattern(Text(185)));
        EXPECT_STREQ(list.GetItemText(0, 1), info.m_strEventTime.c_str());
    }
    // The id of the device beginning like another's is its own scope.
    records_ = {Event("1.SD.10.SubMonitor.Ping_1", 1, 10)};
    Query({"1.SD.10"});
    EXPECT_EQ(page.List().GetItemCount(), 1);
    // A record without a level shows an empty first column without an icon; the rows keep the
    // order of the records, without a sort.
    records_ = {{{"MonitorId", "1.SD.1.SubMonitor.Cpu_1"}, {"zqrid", At(3)}},
                Event("1.SD.1.SubMonitor.Cpu_1", 1, 1),
                Event("1.SD.1.SubMonitor.Cpu_1", 3, 2)};
    Query({"1"});
    EXPECT_STREQ(page.List().GetItemText(0, 0), "");
    EXPECT_FALSE(page.List().IsCellMarked(0, 0));
    EXPECT_STREQ(page.List().GetItemText(0, 1), "");
    EXPECT_EQ(RecordIds(), (std::vector<std::int64_t>{3, 1, 2}));
}

TEST_F(EventLogPageTest, FieldsOfAnotherKindReadWithoutHarm) {
    // The monitor id decides. The first and last records carry a number and a time there and give
    // no row. The middle two name a real monitor and are listed even though their level, time, id
    // or remark has another kind than expected, which makes two rows.
    const std::vector<EventLogRecord> records = {
        {{"MonitorId", 7}},
        {{"MonitorId", "1.SD.1.SubMonitor.Cpu_1"}, {"EventLevel", "two"}, {"CreatTime", "x"}},
        {{"MonitorId", "1.SD.1.SubMonitor.Cpu_1"}, {"zqrid", "12"}, {"Remark", 5}},
        {{"MonitorId", At(4)}, {"EventLevel", 2.5}},
    };
    // Calls the reader directly, without a page. The object "1" stands above the sample's devices,
    // so a record is not turned away for lying outside the scope.
    alerts::EventLogScope scope;
    scope.document = &alerts_test::AlertDocument::Document();
    scope.objects = {"1"};
    int rows = 0;
    for (const EventLogRecord& record : records)
        if (auto row = alerts::ReadEventLogRecord(record, scope)) {
            ++rows;
            EXPECT_FALSE(row->info.m_strMonitorName.empty());
        }
    EXPECT_EQ(rows, 2);
}

TEST_F(EventLogPageTest, AnEmptyQueryShowsNoneWithoutAsking) {
    records_ = {Event("1.SD.1.SubMonitor.Cpu_1", 2, 1)};
    CHqEventLogView& page = Page();
    Query({"1.SD.1"});
    ASSERT_EQ(page.List().GetItemCount(), 1);
    // The row from the query before must go, although no fetch is made: spans_ still holds the one
    // span of the first query.
    Query({});
    EXPECT_EQ(page.List().GetItemCount(), 0);
    EXPECT_EQ(spans_.size(), 1u);
    ASSERT_FALSE(status_.empty());
    EXPECT_EQ(status_.back(), FormatText(Text(34552), {std::int64_t{0}}));
    // A failed fetch shows no rows and the count 0.
    fetchWorks_ = false;
    Query({"1.SD.1"});
    EXPECT_EQ(page.List().GetItemCount(), 0);
    EXPECT_EQ(status_.back(), FormatText(Text(34552), {std::int64_t{0}}));
    // A null query changes nothing.
    fetchWorks_ = true;
    Query({"1.SD.1"});
    // The row of the query just before stays, and so does the page's count.
    page.SendMessage(CHqEventLogView::kShowMessage, 0, 0);
    EXPECT_EQ(page.List().GetItemCount(), 1);
}

TEST_F(EventLogPageTest, ProgressSendsAtMostAboutAHundredStepsEndingWithAHundred) {
    struct Case {
        int count;
        std::size_t most;
    };
    // The bounds are the three fixed values 1, 2 and 100 plus at most one step for each record,
    // with a hundred steps as the ceiling: 1 record allows 4 values, 100 and 10,000 records allow
    // 103.
    for (const Case& c : {Case{0, 3}, Case{1, 4}, Case{100, 103}, Case{10'000, 103}}) {
        SCOPED_TRACE(c.count);
        const std::vector<int> values = alerts::EventLogProgress(c.count);
        EXPECT_LE(values.size(), c.most);
        EXPECT_EQ(values.front(), 1);
        EXPECT_EQ(values[1], 2);
        EXPECT_EQ(values.back(), 100);
        EXPECT_EQ(std::count(values.begin(), values.end(), 100), 1);
        // The order is checked from the third value on because the percentages can begin below the
        // fixed 2: 3 of 250 records is about 1 percent.
        EXPECT_TRUE(std::is_sorted(values.begin() + 2, values.end()));
    }
    EXPECT_EQ(alerts::EventLogProgress(0), (std::vector<int>{1, 2, 100}));
    // 250 records: a step every third record, the first record gives 0 and is not sent.
    for (int i = 0; i < 250; ++i) records_.push_back(Event("1.SD.1.SubMonitor.Cpu_1", 1, i + 1));
    Page();
    Query({"1.SD.1"});
    EXPECT_EQ(progress_, alerts::EventLogProgress(250));
    // Every third index from 0 to 249 makes 84 steps. The one at index 0 is dropped, which leaves
    // 83, and the leading 1 and 2 and the closing 100 bring the total to 86.
    EXPECT_EQ(progress_.size(), 2u + 83u + 1u);
    EXPECT_EQ(page_->List().GetItemCount(), 250);
    EXPECT_EQ(status_.back(), FormatText(Text(34552), {std::int64_t{250}}));
}

TEST_F(EventLogPageTest, TheQueryIsKeptAsACopyAndRunAgainOnRefresh) {
    records_ = {Event("1.SD.1.SubMonitor.Cpu_1", 2, 1)};
    CHqEventLogView& page = Page();
    // Before any query a refresh asks nothing.
    Command(CHqEventLogView::kCmdRefresh);
    EXPECT_TRUE(spans_.empty());
    Query({"1.SD.1"}, 1000, 2000);
    ASSERT_NE(page.Query(), nullptr);
    EXPECT_EQ(page.Query()->strFirst, "kept");
    EXPECT_EQ(page.Query()->lstIds, (std::list<std::string>{"1.SD.1"}));
    // Added after the first fetch, so the second row can come just from a new fetch and not from
    // rows the page still had. The span must be the one first asked for, since the refresh command
    // carries none.
    records_.push_back(Event("1.SD.1.SubMonitor.Ping_1", 3, 2));
    Command(CHqEventLogView::kCmdRefresh);
    ASSERT_EQ(spans_.size(), 2u);
    EXPECT_EQ(spans_[1], (std::pair<std::int64_t, std::int64_t>{1000, 2000}));
    EXPECT_EQ(page.List().GetItemCount(), 2);
}

TEST_F(EventLogPageTest, DeletesAskFirstAndGoFromTheLastSelectedRow) {
    for (int i = 0; i < 5; ++i) records_.push_back(Event("1.SD.1.SubMonitor.Cpu_1", 1, 10 + i));
    Page();
    Query({"1.SD.1"});
    // Nothing is selected, so the page says so and sends no delete. The cases below do not look at
    // notices_ again.
    Command(CHqEventLogView::kCmdDelete);
    EXPECT_EQ(notices_, (std::vector<std::string>{Text(33925)}));
    // Selected once for all cases. The first two delete nothing, so the selection is still whole
    // when the third begins.
    Select({0, 1, 2, 3, 4});
    struct Case {
        const char* name;
        int answer;
        std::vector<int> replies;
        std::vector<std::int64_t> asked;
        std::vector<std::int64_t> left;
    };
    // Any answer but Yes leaves the records alone, also the -1 of a box that could not be shown.
    // In the Yes case the ids are asked for from 14 downwards; the fifth reply is not used because
    // the -1 for 11 ends the run, so 10 stays without having been asked for.
    const Case cases[] = {
        {"no box to ask with", -1, {}, {}, {10, 11, 12, 13, 14}},
        {"No", 7, {}, {}, {10, 11, 12, 13, 14}},
        // The last row goes, the next is refused (0) and stays, the next goes, then a failed
        // request ends the run.
        {"Yes", 6, {1, 0, 1, -1, 1}, {14, 13, 12, 11}, {10, 11, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer_ = c.answer;
        deleteReplies_ = c.replies;
        // The delete hook picks its reply by the length of this list, so each case must start with
        // it empty.
        deleted_.clear();
        Command(CHqEventLogView::kCmdDelete);
        EXPECT_EQ(deleted_, c.asked);
        EXPECT_EQ(RecordIds(), c.left);
    }
}

TEST_F(EventLogPageTest, TheBarHidesItemsBySelection) {
    for (int i = 0; i < 3; ++i) records_.push_back(Event("1.SD.1.SubMonitor.Cpu_1", 1, i + 1));
    CHqEventLogView& page = Page();
    Query({"1.SD.1"});
    struct Case {
        std::initializer_list<int> rows;
        std::vector<int> hidden;
    };
    // With no row all four items are hidden, with one row none. Two rows hide 0 and 1, which make
    // sense for a single event, and leave 2 and 3 for the whole selection.
    for (const Case& c : {Case{{}, {0, 1, 2, 3}}, Case{{1}, {}}, Case{{0, 2}, {0, 1}}}) {
        Select(c.rows);
        EXPECT_EQ(page.HiddenBarItems(), c.hidden);
    }
}

TEST_F(EventLogPageTest, DetailsLocateAndExports) {
    records_ = {Event("1.SD.1.SubMonitor.Cpu_1", 2, 1), Event("1.SD.1.SubMonitor.Ping_1", 3, 2)};
    Page();
    // Exporting an empty list says so.
    Command(CHqEventLogView::kCmdExcel);
    EXPECT_EQ(notices_, (std::vector<std::string>{Text(34557)}));
    Query({"1.SD.1"});
    // Nothing selected: no detail and nothing located.
    Command(CHqEventLogView::kCmdDetail);
    Command(CHqEventLogView::kCmdLocate);
    EXPECT_TRUE(details_.empty());
    EXPECT_TRUE(opened_.empty());
    Select({1});
    Command(CHqEventLogView::kCmdDetail);
    Command(CHqEventLogView::kCmdLocate);
    EXPECT_EQ(details_, (std::vector<int>{1}));
    ASSERT_EQ(opened_.size(), 1u);
    // The page must open the document's own node for the event's monitor, so the addresses are
    // compared.
    EXPECT_EQ(opened_[0], alerts_test::AlertDocument::Node("1.SD.1.SubMonitor.Ping_1"));
    Command(CHqEventLogView::kCmdExcel);
    EXPECT_EQ(excel_, (std::vector<std::string>{Text(34553) + ":2"}));

    // The text export writes the chosen file and says so; a cancelled choice writes nothing.
    notices_.clear();
    // textPath_ is still empty, which cancels the choice; there must be no message about a written
    // file.
    Command(CHqEventLogView::kCmdText);
    EXPECT_TRUE(notices_.empty());
    textPath_ = ::testing::TempDir() + "event-log-export.txt";
    Command(CHqEventLogView::kCmdText);
    EXPECT_EQ(notices_, (std::vector<std::string>{Text(33265)}));
    std::ifstream file(textPath_);
    std::stringstream written;
    written << file.rdbuf();
    // The device's name is not part of the records, so finding it shows that the text comes from
    // the rows as listed.
    EXPECT_NE(written.str().find("Windows server"), std::string::npos);
    std::remove(textPath_.c_str());
}

TEST_F(EventLogPageTest, RegisteredAsPageFiftyFive) {
    // Registration ties the page code to the constructor. The lookup by 55 then has to build a
    // page of this class, and the last check makes sure that no code was registered twice.
    RegisterAlerts();
    EXPECT_EQ(GetCenterPageConstructor(CHqEventLogView::kPageCode), &CHqEventLogView::Make);
    std::unique_ptr<CHqCenterChildView> page = MakeCenterPage(FindCenterPageRow(55));
    EXPECT_NE(dynamic_cast<CHqEventLogView*>(page.get()), nullptr);
    EXPECT_TRUE(CenterPagesRegisteredTwice().empty());
}

TEST_F(EventLogPageTest, TheSampleEventsComeFromTheWebService) {
    alerts_test::AlertServers servers;
    // This page fetches for real, so the host with the service's port must be in place before the
    // query is sent.
    SetDataHost(&host_);
    host_.webPort = servers.web().port();
    // The sample's events lie relative to the current time, so the span is too: 30 hours, 108,000
    // seconds, back and a minute ahead, which leaves room for the clock moving on during the test.
    const std::int64_t now = vorn::TimeFace::GetNowTime().GetTime();
    CHqEventLogView& page = Page(false);
    // The sample's events of the Windows server's monitors within the last 30 hours: two of
    // its Ping monitor and one of its CPU monitor.
    Query({"1.SD.1"}, now - 30 * 3600, now + 60);
    ASSERT_EQ(page.List().GetItemCount(), 3);
    // A set, because two of the three events belong to the same monitor: three rows give two ids.
    std::set<std::string> monitors;
    for (int i = 0; i < 3; ++i) monitors.insert(page.RowAt(i)->info.m_strMonitorId);
    EXPECT_EQ(monitors,
              (std::set<std::string>{"1.SD.1.SubMonitor.Ping_1", "1.SD.1.SubMonitor.Cpu_1"}));
    // The row records carry the ids the delete request names.
    for (int i = 0; i < 3; ++i) EXPECT_GT(page.RowAt(i)->info.m_nRecordId, 0);
}

TEST_F(EventLogPageTest, ThePageInBothLanguages) {
    // The records mix levels 1 to 3, the important and the ordinary monitor and one monitor
    // without its object, so the picture shows the different icons and a row with empty columns.
    // They are kept for both languages.
    records_ = {Event("1.SD.1.SubMonitor.Cpu_1", 2, 1), Event("1.SD.1.SubMonitor.Ping_1", 3, 2),
                Event("1.SD.1.SubMonitor.Ping_1", 1, 3), Event("1.SD.1.SubMonitor.Cpu_1", 3, 4),
                Event("1.SG.1.SD.5.SubMonitor.Ping_1", 1, 5)};
    for (LCID locale : {1033, 2052}) {
        UseLanguage(locale);
        // Builds a new page in place of the one from the round before, after the language was set,
        // so that its texts are loaded in that language.
        Page();
        Query({"1"});
        Select({1});
        Shot(std::string("event-log-page-") + (locale == 1033 ? "en" : "zh"));
    }
}

}  // namespace hq_event_log_view_test
