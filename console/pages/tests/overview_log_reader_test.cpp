// The readers of the monitor overview's lists: when they report progress and with what text,
// the batch they hand to the page (or free when the page is gone), and today's rows read from
// the stand-in data server with a time-out of the reading thread's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "console/core/tree_data.h"
#include "console/pages/node/alert_log_info.h"
#include "console/pages/node/event_info.h"
#include "console/pages/node/overview_log_reader.h"
#include "controls_fixture.h"
#include "datalane/datalane.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"

namespace {

constexpr UINT kRead = 2239;

// Keeps the batches that reach it.
class BatchSink : public CWnd {
public:
    std::vector<std::unique_ptr<OverviewLogBatch>> batches;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kRead) {
            // The message carries a raw pointer in lParam, and the sink takes ownership of it
            // here, so each batch is freed with the vector. Other messages fall through to CWnd.
            batches.emplace_back(reinterpret_cast<OverviewLogBatch*>(lParam));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

OverviewLogScope ScopeOf(const char* monitor) {
    OverviewLogScope scope;
    // Static, because the scope holds only the node's address and is moved into a reading that
    // outlives this call; all scopes share the one node.
    static TreeData node;
    scope.node = &node;
    scope.monitorId = monitor;
    scope.monitorName = "Ping";
    // The key 3 is the AlertId that Alert() writes into its rows, so those rows have a rule to go
    // with.
    scope.alerts[3] = OverviewAlertRule{"Ping down", "Network"};
    return scope;
}

// Waits (bounded) for a reading to end by itself.
bool Ended(const COverviewLogReader& reader) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // IsRunning is asked before the clock, so a reading that has ended counts as ended even past
    // the 20 seconds; the deadline turns a hang into a failed assertion.
    while (reader.IsRunning())
        if (std::chrono::steady_clock::now() > end) return false;
    return true;
}

// Builds the least an alert row needs here: the id of the rule in ScopeOf and the monitor it
// belongs to.
RecordRow Alert(const char* monitor) {
    return RecordRow{{"AlertId", vorn::VariableData(3)},
                     {"MonitorId", vorn::VariableData(monitor)}};
}

// The figures fit one step for every count / 100 + 1 records: 99 / 1 = 99, 100 / 2 = 50 and 250 /
// 3 = 83 in whole numbers. Alerts have one report fewer than events because their list begins at
// 2.
TEST(OverviewLogProgressTest, StepsByListAndCount) {
    struct Case {
        OverviewLogKind kind;
        int count;
        std::size_t reports;
        int first, last;
    } cases[] = {
        {OverviewLogKind::kAlerts, 1, 0, 0, 0},  // step 1 is the start's
        {OverviewLogKind::kAlerts, 5, 4, 2, 5},     {OverviewLogKind::kEvents, 5, 5, 1, 5},
        {OverviewLogKind::kAlerts, 100, 49, 2, 50}, {OverviewLogKind::kEvents, 100, 50, 1, 50},
        {OverviewLogKind::kAlerts, 250, 82, 2, 83}, {OverviewLogKind::kEvents, 250, 83, 1, 83},
        {OverviewLogKind::kAlerts, 99, 98, 2, 99},  {OverviewLogKind::kEvents, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << COverviewLogReader::TableOf(c.kind) << " " << c.count);
        const std::vector<int> steps = COverviewLogReader::ProgressSteps(c.kind, c.count);
        ASSERT_EQ(steps.size(), c.reports);
        // front() and back() need an element, so the rows that expect no reports stop after the
        // size check and their first and last go unused.
        if (steps.empty()) continue;
        EXPECT_EQ(steps.front(), c.first);
        EXPECT_EQ(steps.back(), c.last);
        EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
        // 100 is kept for the report that closes a reading, so it may not turn up among the steps.
        EXPECT_EQ(std::count(steps.begin(), steps.end(), 100), 0);
    }
    // 10,000 records: never the end's 100 before the end.
    const auto many = COverviewLogReader::ProgressSteps(OverviewLogKind::kAlerts, 10000);
    // By the same division, 10000 / 101 gives 99, just short of the closing 100.
    EXPECT_EQ(many.back(), 99);
}

class OverviewLogReaderTest : public controls_test::ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        // The sink is a child of the fixture's parent window, so the base SetUp has to come first.
        ASSERT_TRUE(
            sink.CreateEx(0, nullptr, "sink", WS_CHILD, 0, 0, 1, 1, parent.m_hWnd, nullptr));
    }
    void TearDown() override {
        // A test may have destroyed the sink itself, which leaves no handle; otherwise it goes
        // before the base class takes the fixture down.
        if (sink.m_hWnd) sink.DestroyWindow();
        ControlsTest::TearDown();
    }
    // Runs a reading to its end and delivers its batch.
    void RunReading(COverviewLogReader& reader, OverviewLogScope scope, RecordRows rows,
                    std::string pattern) {
        ASSERT_TRUE(reader.Start(
            std::move(scope), sink.m_hWnd, kRead,
            [rows](const std::string&, RecordRows& out) {
                // The rows were captured by value, so the reading fills its list from its own
                // copy.
                out = rows;
                return true;
            },
            [this](int step, const std::string& text) {
                // The callback runs while the reading is under way, so the list is locked; the
                // tests look at it without the lock only after Ended has returned true.
                std::lock_guard<std::mutex> lock(progressLock);
                progress.emplace_back(step, text);
            },
            std::move(pattern)));
        ASSERT_TRUE(Ended(reader));
        // The batch arrives as a window message, so it reaches the sink only when this thread
        // pumps, and pumping before the reading has ended could miss it.
        display->PumpUntilIdle();
    }
    BatchSink sink;
    std::mutex progressLock;
    std::vector<std::pair<int, std::string>> progress;
};

TEST_F(OverviewLogReaderTest, HandsTheMonitorsRecordsOverAndReportsItsProgress) {
    COverviewLogReader reader(OverviewLogKind::kAlerts);
    RecordRows rows;
    // Of i = 0 to 6, the odd ones 1, 3 and 5 belong to the monitor asked for, so three of the
    // seven rows should be left in the batch.
    for (int i = 0; i < 7; ++i)
        rows.push_back(Alert(i % 2 ? "1.SD.1.SubMonitor.Ping_1" : "1.SD.9"));
    RunReading(reader, ScopeOf("1.SD.1.SubMonitor.Ping_1"), rows, "Reading (thread %d)");
    ASSERT_EQ(sink.batches.size(), 1u);
    const OverviewLogBatch& batch = *sink.batches[0];
    EXPECT_EQ(batch.monitorId, "1.SD.1.SubMonitor.Ping_1");
    EXPECT_FALSE(batch.readFailed);
    EXPECT_EQ(batch.alerts.size(), 3u);
    EXPECT_TRUE(batch.events.empty());

    ASSERT_GE(progress.size(), 3u);
    EXPECT_EQ(progress.front().first, 1);
    // The thread's number can't be known beforehand, so it is taken from the second report's text
    // and then used to check the first and the last.
    const std::string id = progress[1].second;
    EXPECT_EQ(progress.front().second, "Reading (thread " + id + ")");
    EXPECT_EQ(progress[1].first, 2);
    EXPECT_EQ(progress.back(), std::make_pair(100, id));
    // The start's two reports, the steps 2 to 7 and the closing 100 make 2 + 6 + 1 = 9. The steps
    // go by all seven rows read, not by the three that are kept.
    EXPECT_EQ(progress.size(),
              2 + COverviewLogReader::ProgressSteps(OverviewLogKind::kAlerts, 7).size() + 1);
}

TEST_F(OverviewLogReaderTest, AProgressTextWithOtherPlaceholdersShowsAsItIs) {
    // Two numbers, a string placeholder, a lone percent sign and no placeholder at all: each
    // pattern has to come through unchanged instead of being formatted.
    for (const char* pattern : {"%d of %d", "%s read", "100%", "no number"}) {
        SCOPED_TRACE(pattern);
        progress.clear();
        COverviewLogReader reader(OverviewLogKind::kEvents);
        RunReading(reader, ScopeOf("m"), {}, pattern);
        ASSERT_FALSE(progress.empty());
        EXPECT_EQ(progress.front().second, pattern);
    }
    progress.clear();
    COverviewLogReader reader(OverviewLogKind::kEvents);
    // One %d beside an escaped percent sign is still formatted: a thread number of 4321 would show
    // as "4321% done".
    RunReading(reader, ScopeOf("m"), {}, "%d%% done");
    EXPECT_EQ(progress.front().second, progress[1].second + "% done");
}

TEST_F(OverviewLogReaderTest, OneReadingAtATimeAndNoneForAGoneWindow) {
    COverviewLogReader reader(OverviewLogKind::kAlerts);
    std::mutex gate;
    // Held by the test, the gate stops the read callback on its own thread, so the reading is
    // certain to be running during the checks below.
    gate.lock();
    ASSERT_TRUE(reader.Start(
        ScopeOf("m"), sink.m_hWnd, kRead,
        [&gate](const std::string&, RecordRows& rows) {
            std::lock_guard<std::mutex> wait(gate);
            rows.push_back(Alert("m"));
            return true;
        },
        nullptr, ""));
    EXPECT_TRUE(reader.IsRunning());
    // The same reader turns down a second Start while the first is under way, which is why null
    // callbacks will do here.
    EXPECT_FALSE(reader.Start(ScopeOf("m"), sink.m_hWnd, kRead, nullptr, nullptr, ""));
    sink.DestroyWindow();  // the page goes: the batch finds no window and is freed
    // Opened only after the window is gone, so the hand-over can't come before the destruction.
    gate.unlock();
    ASSERT_TRUE(Ended(reader));
    EXPECT_FALSE(reader.IsRunning());
    display->PumpUntilIdle();
    EXPECT_TRUE(sink.batches.empty());
    // A failed read still answers, with nothing in it.
    ASSERT_TRUE(sink.CreateEx(0, nullptr, "sink", WS_CHILD, 0, 0, 1, 1, parent.m_hWnd, nullptr));
    // The same reader starts again once its earlier reading has ended.
    ASSERT_TRUE(reader.Start(
        ScopeOf("m"), sink.m_hWnd, kRead, [](const std::string&, RecordRows&) { return false; },
        nullptr, ""));
    ASSERT_TRUE(Ended(reader));
    display->PumpUntilIdle();
    ASSERT_EQ(sink.batches.size(), 1u);
    EXPECT_TRUE(sink.batches[0]->readFailed);
    EXPECT_TRUE(sink.batches[0]->alerts.empty());
}

TEST(OverviewTodaysRowsTest, ReadsTodaysRowsWithTheThreadsOwnTimeOut) {
    tarvex_test::TempFolder folder;
    standins::DataServerOptions options;
    options.data_dir = folder.File("data");
    std::string error;
    // The fixtures are copied into the temporary folder, so the server works on its own copy.
    ASSERT_TRUE(standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                              options.data_dir, &error))
        << error;
    standins::DataServer server(options);
    ASSERT_TRUE(server.Start(&error)) << error;
    SetServerPort(server.port());
    std::filesystem::create_directories(folder.File("extra"));
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before LoadFixtures reads it. The alert's doubled backslashes come out as a literal \r\n in
    // the text, while the event's single ones become a real line break.
    std::ofstream(folder.File("extra/90_overview.txt"))
        << "database zqdb\n"
           "table AlertReport\n"
           "record now | 3 | 1.SD.1.SubMonitor.Ping_1 | 7 | today\\\\r\\\\nagain | 0 | now\n"
           "record now-3d | 3 | 1.SD.1.SubMonitor.Ping_1 | 1 | three days ago | 0 | now-3d\n"
           "table EventLog\n"
           "record now | 1.SD.1.SubMonitor.Ping_1 | 1.SD.1 | monitor | now | 3 | state | "
           "first\\r\\nsecond | 3 | 1\n";
    ASSERT_TRUE(server.LoadFixtures(folder.File("extra"), &error)) << error;
    SetTimeout(20);

    auto remarks = [](const RecordRows& rows) {
        std::vector<std::string> out;
        for (const RecordRow& row : rows) {
            auto remark = row.find("Remark");
            // A remark is read as a string only after its type is checked; rows without one are
            // passed over.
            if (remark != row.end() && remark->second.GetType() == vorn::VariableData::kString)
                out.push_back(remark->second.GetString());
        }
        return out;
    };
    RecordRows alerts;
    ASSERT_TRUE(ReadTodaysLogRows("127.0.0.1", "AlertReport", alerts));
    const auto alertRemarks = remarks(alerts);
    // Counts the one text instead of comparing the whole list, since the copied template may bring
    // rows of its own.
    EXPECT_EQ(std::count(alertRemarks.begin(), alertRemarks.end(), "today\\r\\nagain"), 1);
    EXPECT_EQ(std::count(alertRemarks.begin(), alertRemarks.end(), "three days ago"), 0);
    for (const RecordRow& row : alerts) EXPECT_EQ(row.count("zqrid"), 1u);
    RecordRows events;
    ASSERT_TRUE(ReadTodaysLogRows("127.0.0.1", "EventLog", events));
    const auto eventRemarks = remarks(events);
    EXPECT_EQ(std::count(eventRemarks.begin(), eventRemarks.end(), "first\r\nsecond"), 1);
    // The process-wide time-out is the one it was: the reading lifted only its own.
    EXPECT_EQ(GetTimeout(), 20);
    // No server, no rows.
    RecordRows none;
    // An empty server name makes the read fail and leaves the caller's list empty.
    EXPECT_FALSE(ReadTodaysLogRows("", "AlertReport", none));
    EXPECT_TRUE(none.empty());
}

}  // namespace
