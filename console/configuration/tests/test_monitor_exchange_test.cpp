// The test-monitor exchange against a stand-in data server and task server holding the sample:
// the requests it sends (one per top group, their bytes), the answers and the end it hands on,
// the silence that ends it, a stop while it waits, unique reply queues, and the self-check.
#include "console/configuration/test_monitor_exchange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "console/data/data_host.h"
#include "datalane/datalane.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "standins/task_server.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"

namespace test_exchange_test {

using namespace std::string_literals;

constexpr char kServer[] = "127.0.0.1";
// Only a limit for a run that goes wrong. A wait ends as soon as the reader reports its end.
constexpr int kWaitMs = 20000;
// A std::string and not a character array, so that adding '\0' appends a zero byte. With an array
// the same expression would be pointer arithmetic.
const std::string kPing1 = "1.SD.1.SubMonitor.Ping_1";
const std::string kCpu1 = "1.SD.1.SubMonitor.Cpu_1";
const std::string kPing2 = "1.SD.2.SubMonitor.Ping_1";

// A clock that stands still, so that every exchange of a test falls in one second.
class StillClockHost : public CDataHost {
public:
    // With the time equal for all exchanges, a reply queue name that relied on the clock alone
    // would be given out twice.
    std::int64_t Now() override { return 1800000000; }
};

// Collects what the reader hands on, as the dialog's window would.
class RecordingSink : public TestExchangeSink {
public:
    // Called on the reader's thread. Returning true means that the sink has taken over the buffer,
    // so it is held in a unique_ptr for arrays from the first line and freed on every path.
    bool PostAnswer(char* id) override {
        std::unique_ptr<char[]> owned(id);
        std::lock_guard<std::mutex> g(lock_);
        answers_.emplace_back(owned.get());
        return true;  // taken (and freed here)
    }
    // The result is stored under the lock before the waiting test is woken, so the test cannot see
    // an end without its outcome.
    void PostEnd(bool done) override {
        std::lock_guard<std::mutex> g(lock_);
        ended_ = true;
        done_ = done;
        changed_.notify_all();
    }
    // The predicate covers both a wakeup without cause and an end that came before the wait began.
    // The result is false when the time runs out.
    bool WaitForEnd() {
        std::unique_lock<std::mutex> g(lock_);
        return changed_.wait_for(g, std::chrono::milliseconds(kWaitMs), [this] { return ended_; });
    }
    // Read by the tests without the lock. That holds only after Stop has joined the reader, so the
    // tests call Stop before they look.
    std::vector<std::string> answers_;
    bool ended_ = false;
    bool done_ = false;

private:
    std::mutex lock_;
    std::condition_variable changed_;
};

// Asks the data server itself, so a deleted queue is proved by the server's list and not by what
// the exchange believes.
bool QueueExists(const std::string& name) {
    std::list<std::string> names;
    GetMQAllNames(kServer, names);
    return std::find(names.begin(), names.end(), name) != names.end();
}

class TestMonitorExchangeTest : public ::testing::Test {
protected:
    // Starts only the data server. Queues can be made and filled in each test, but nobody answers
    // unless the test calls StartTasks.
    static void SetUpTestSuite() {
        folder_ = new tarvex_test::TempFolder("tarvex-test-exchange");
        standins::DataServerOptions options;
        options.data_dir = folder_->File("data");
        std::string error;
        ASSERT_TRUE(standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                                  options.data_dir, &error))
            << error;
        data_ = new standins::DataServer(options);
        ASSERT_TRUE(data_->Start(&error)) << error;
        SetServerPort(data_->port());
        SetTimeout(10);
    }
    static void TearDownTestSuite() {
        delete data_;
        data_ = nullptr;
        delete folder_;
        folder_ = nullptr;
    }
    void SetUp() override { SetDataHost(&host_); }
    // Tests that play out silence never made a task server, hence the check for null. The host is
    // withdrawn last because it is a member of the test.
    void TearDown() override {
        if (tasks_) tasks_->Stop();
        tasks_.reset();
        SetDataHost(nullptr);
    }
    void StartTasks() {
        standins::TaskServerOptions options;
        options.data_port = data_->port();
        tasks_ = std::make_unique<standins::TaskServer>(options);
        std::string error;
        ASSERT_TRUE(tasks_->Start(&error)) << error;
    }
    // Has to run before StartTest, which sends the ids and names the reply queue. The client guid
    // becomes part of that name.
    static void Configure(CTestMonitorExchange& exchange, std::vector<std::string> ids,
                          int force = 0) {
        exchange.m_ids = std::move(ids);
        exchange.m_nForce = force;
        exchange.SetClientGuid("{guid-a}");
    }

    static inline tarvex_test::TempFolder* folder_ = nullptr;
    static inline standins::DataServer* data_ = nullptr;
    StillClockHost host_;
    std::unique_ptr<standins::TaskServer> tasks_;
};

// The top group is the part of the id before the first dot, or the whole id when it has none. Each
// id in a body ends with a zero byte and one more closes the list, so "7" gives three bytes. Ids
// of a group are gathered even when another group stands between them: kPing2 joins kPing1 in the
// first request. Literals with zero bytes need the s suffix, or they would be cut at the first
// one.
TEST_F(TestMonitorExchangeTest, RequestsGoOnePerTopGroupWithTheIdsInOrder) {
    using Sent = CTestMonitorExchange::SentRequest;
    const struct {
        const char* what;
        std::vector<std::string> ids;
        int force;
        std::vector<Sent> requests;
    } cases[] = {
        {"three forced of one device",
         {kPing1, kCpu1, "1.SD.1.SubMonitor.Memory_1"},
         1,
         {{"VEVID-ConfigTrack_1", "FORCEREFRESHTASK:q",
           kPing1 + '\0' + kCpu1 + '\0' + "1.SD.1.SubMonitor.Memory_1" + '\0' + '\0'}}},
        {"an id without a full stop",
         {"7"},
         0,
         {{"VEVID-ConfigTrack_7", "REFRESHTASK:q", "7\0\0"s}}},
        {"two top groups, ids in list order",
         {kPing1, "Logic.SD.1", kPing2},
         0,
         {{"VEVID-ConfigTrack_1", "REFRESHTASK:q", kPing1 + '\0' + kPing2 + '\0' + '\0'},
          {"VEVID-ConfigTrack_Logic", "REFRESHTASK:q", "Logic.SD.1\0\0"s}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A static function that builds the requests without sending them. The "q" is the reply
        // queue's name, which returns after the colon in each label and tells the task server
        // where to answer.
        const std::vector<Sent> got = CTestMonitorExchange::BuildRequests(c.ids, c.force, "q");
        // Asserted, because the loop uses one index for both lists.
        ASSERT_EQ(got.size(), c.requests.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].queue, c.requests[i].queue);
            EXPECT_EQ(got[i].label, c.requests[i].label);
            EXPECT_EQ(got[i].body, c.requests[i].body);
        }
    }
}

// The end is counted by requests, not by answers. An unknown monitor gives no answer and the
// exchange still ends well; a monitor asked for twice is answered twice.
TEST_F(TestMonitorExchangeTest, AnswersComeInAndTheEndOfEveryRequestEndsTheExchange) {
    StartTasks();
    const struct {
        const char* what;
        std::vector<std::string> ids;
        std::vector<std::string> answers;
    } cases[] = {
        {"two monitors", {kPing1, kPing2}, {kPing1, kPing2}},
        {"one monitor twice", {kPing1, kPing1}, {kPing1, kPing1}},
        {"an unknown monitor gets no row", {"1.SD.1.SubMonitor.Gone_1", kCpu1}, {kCpu1}},
        {"two top groups", {kPing1, "Logic.SD.1"}, {kPing1, "Logic.SD.1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CTestMonitorExchange exchange;
        Configure(exchange, c.ids, 1);
        RecordingSink sink;
        // The order each exchange needs: StartTest makes the reply queue and sends the requests,
        // StartReader begins to collect, and Stop joins the reader. Answers that arrive before the
        // reader starts wait in the queue.
        ASSERT_EQ(exchange.StartTest(kServer), 1);
        const std::string reply = exchange.ReplyQueueName();
        ASSERT_TRUE(exchange.StartReader(sink));
        ASSERT_TRUE(sink.WaitForEnd());
        exchange.Stop();
        EXPECT_TRUE(sink.done_);
        std::vector<std::string> got = sink.answers_;
        std::vector<std::string> want = c.answers;
        std::sort(got.begin(), got.end());  // two queues answer in either order
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
        // Checked on both sides: the queue is gone from the server, and the exchange knows that it
        // has none.
        EXPECT_FALSE(QueueExists(reply));
        EXPECT_FALSE(exchange.HasReplyQueue());
    }
}

TEST_F(TestMonitorExchangeTest, SilenceForAHundredAndTwentyPollsFailsAndDeletesTheQueue) {
    CTestMonitorExchange exchange;  // no task server answers
    Configure(exchange, {kPing1});
    int pauses = 0;
    // Takes the place of the real wait, so the whole silence passes without delay. Returning true
    // tells the reader to go on. The counter is changed on the reader's thread and read only after
    // Stop has joined it.
    exchange.SetPause([&pauses](int milliseconds) {
        EXPECT_EQ(milliseconds, CTestMonitorExchange::kPollPauseMs);
        ++pauses;
        return true;
    });
    std::vector<std::string> log;
    exchange.SetClientLog([&log](const std::string& line) { log.push_back(line); });
    RecordingSink sink;
    ASSERT_EQ(exchange.StartTest(kServer), 1);
    const std::string reply = exchange.ReplyQueueName();
    // Shows that the queue was really there, so that its absence at the end means it was deleted.
    EXPECT_TRUE(QueueExists(reply));
    ASSERT_TRUE(exchange.StartReader(sink));
    ASSERT_TRUE(sink.WaitForEnd());
    exchange.Stop();
    EXPECT_FALSE(sink.done_);
    // One less than the polls because the reader pauses between polls and not after the last: 120
    // polls make 119 pauses.
    EXPECT_EQ(pauses, CTestMonitorExchange::kSilentPolls - 1);
    EXPECT_FALSE(QueueExists(reply));
    // The lines below look at the first entry and the last but one; with three entries these exist
    // and are different lines.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log.front(), "testmonitordialog begin PopMQMessage");
    EXPECT_EQ(log[log.size() - 2], "testmonitordialog PopMQMessage failed :nCount>=120");
}

TEST_F(TestMonitorExchangeTest, StoppingWhileTheReaderWaitsEndsItAndDeletesTheQueue) {
    CTestMonitorExchange exchange;  // the real 1-second pause, no answer coming
    Configure(exchange, {kPing1});
    RecordingSink sink;
    ASSERT_EQ(exchange.StartTest(kServer), 1);
    const std::string reply = exchange.ReplyQueueName();
    ASSERT_TRUE(exchange.StartReader(sink));
    exchange.Stop();  // joins: a reader that missed the stop would hold it for two minutes
    // There is no WaitForEnd here: a stopped reader also reports its end, as not done, and it does
    // so before Stop returns.
    EXPECT_TRUE(sink.ended_);
    EXPECT_FALSE(sink.done_);
    EXPECT_FALSE(exchange.ReaderRunning());
    EXPECT_FALSE(QueueExists(reply));
}

// The clock stands still, and first and second also share a guid, so their names must differ by
// something else. The third differs in its guid, which can be found in the name.
TEST_F(TestMonitorExchangeTest, ExchangesInOneSecondUseQueuesOfTheirOwn) {
    CTestMonitorExchange first, second, other;
    Configure(first, {kPing1});
    Configure(second, {kPing1});
    Configure(other, {kPing1});
    other.SetClientGuid("{guid-b}");
    ASSERT_EQ(first.StartTest(kServer), 1);
    ASSERT_EQ(second.StartTest(kServer), 1);
    ASSERT_EQ(other.StartTest(kServer), 1);
    EXPECT_NE(first.ReplyQueueName(), second.ReplyQueueName());
    EXPECT_NE(first.ReplyQueueName(), other.ReplyQueueName());
    EXPECT_NE(other.ReplyQueueName().find("{guid-b}"), std::string::npos);
    const std::string kept = second.ReplyQueueName();
    // No reader was started for these exchanges. Stop has to work without one and still delete the
    // queue that StartTest made.
    first.Stop();
    EXPECT_TRUE(QueueExists(kept)) << "ending one exchange leaves the other's queue";
    second.Stop();
    other.Stop();
    EXPECT_FALSE(QueueExists(kept));
}

TEST_F(TestMonitorExchangeTest, NothingIsSentWithoutIdsOrWhenTheQueuesFail) {
    CTestMonitorExchange empty;
    // Without ids the test is refused with 0 and the list of sent requests stays empty.
    EXPECT_EQ(empty.StartTest(kServer), 0);
    EXPECT_TRUE(empty.Sent().empty());

    // A top group whose track queue cannot be named: the reply queue made first is deleted.
    CTestMonitorExchange badTrack;
    // The id's top group is 300 characters long and goes whole into the track queue's name.
    Configure(badTrack, {std::string(300, 'x') + ".SD.1"});
    EXPECT_EQ(badTrack.StartTest(kServer), 0);
    EXPECT_FALSE(badTrack.HasReplyQueue());
    EXPECT_FALSE(QueueExists(badTrack.ReplyQueueName()));
}

// The result says only that the request was pushed, not that it was answered, so no task server is
// started here. Success comes at the first try and without a pause.
TEST_F(TestMonitorExchangeTest, SelfCheckReportsWhetherTheRequestWasPushed) {
    int pauses = 0;
    auto still = [&pauses](int) {
        ++pauses;
        return true;
    };
    EXPECT_EQ(CTestMonitorExchange::SelfCheck(nullptr, kServer, "{guid-a}", still), 1);
    EXPECT_EQ(pauses, 0);
    // No data server there: the reply queue is tried three times, then nothing is pushed.
    EXPECT_EQ(CTestMonitorExchange::SelfCheck(nullptr, "127.0.0.2", "{guid-a}", still), 0);
    // Pauses lie between tries, so three tries make two. The counter was still 0 after the first
    // call, so it holds this call's pauses alone.
    EXPECT_EQ(pauses, CTestMonitorExchange::kQueueTries - 1);
}

}  // namespace test_exchange_test
