// The alert queue: change commands and test requests on "alertmq", the request record, the reply
// queue's name, and the wait for the answer (against the stand-in data server, and with its
// queue calls and clock replaced where time or timing matters).
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "console/alerts/alert_notification_port.h"
#include "console/data/data_host.h"
#include "console/data/nnm_records.h"
#include "console/notification/alert_notification_filler.h"
#include "console/notification/alert_test_exchange.h"
#include "console/notification/alert_test_request.h"
#include "console/notification/alert_test_waiter.h"
#include "console/notification/communicate.h"
#include "console/notification/email.h"
#include "console/notification/email_addr.h"
#include "console/notification/notification_page_host.h"
#include "console/notification/push_alert_queue_command.h"
#include "console/notification/reply_queue_name.h"
#include "console/notification/sms.h"
#include "datalane/datalane.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "testing/test_paths.h"

namespace alert_queue_test {

namespace fs = std::filesystem;

// Counts the calls of `notify` and lets a test wait for one, with a bound.
struct Signal {
    // Counts under the lock, so a call that comes before WaitFor is not lost.
    void Notify() {
        std::lock_guard<std::mutex> hold(lock);
        ++count;
        changed.notify_all();
    }
    // Returns at once when the count has already reached n. The 20 second bound turns a missing
    // notification into a failed test instead of a hang.
    bool WaitFor(int n) {
        std::unique_lock<std::mutex> hold(lock);
        return changed.wait_for(hold, std::chrono::seconds(20), [&] { return count >= n; });
    }
    std::mutex lock;
    std::condition_variable changed;
    int count = 0;
};

// Gives each test its own data server on a fresh copy of the fixtures. The process id and test
// name in the folder keep parallel runs apart.
class AlertQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("tarvex-alert-queue-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes what an earlier run with the same process id and test name may have left behind.
        fs::remove_all(dir_);
        standins::DataServerOptions options;
        options.data_dir = dir_.string();
        std::string error;
        ASSERT_TRUE(standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                                  options.data_dir, &error))
            << error;
        data_ = std::make_unique<standins::DataServer>(options);
        ASSERT_TRUE(data_->Start(&error)) << error;
        // The queue calls take no port argument, so the port is set for all of them here. Tests
        // that switch to port 1 must set it back before they use the queues again.
        SetServerPort(data_->port());
        SetTimeout(5);
    }
    void TearDown() override {
        // The server is stopped before its data folder is deleted. The error_code form of
        // remove_all keeps a failed cleanup from throwing out of the teardown.
        data_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Pops one message of a queue without waiting; false when there is none.
    bool PopOne(const std::string& queueName, vorn::VariableData& body, std::string& label,
                unsigned waitMs = 0) {
        void* queue = reinterpret_cast<void*>(-1);
        // A queue that cannot be opened also gives false, so a false result shows an empty queue
        // only while the server can be reached.
        if (OpenMQ("127.0.0.1", queueName, "", queue, 1, 4) != 1) return false;
        std::int64_t time = 0;
        const bool popped = PopMQMessage(queue, body, label, time, waitMs) == 1;
        CloseZQHandle(queue);
        return popped;
    }
    // The result of the listing call is not checked: if it adds no names, the count is 0.
    std::size_t QueueCount() {
        std::list<std::string> names;
        GetMQAllNames("127.0.0.1", names);
        return names.size();
    }
    fs::path dir_;
    std::unique_ptr<standins::DataServer> data_;
};

// Both commands are pushed before either is popped, so the test also shows that they come out in
// the order they went in.
TEST_F(AlertQueueTest, ACommandCarriesTheDecimalIdUnderItsLabel) {
    EXPECT_EQ(PushAlertQueueCommand("7", "SMSPortEdit", "127.0.0.1"), 1);
    EXPECT_EQ(PushAlertQueueCommand("12", "SMSCustDel", "127.0.0.1"), 1);
    vorn::VariableData body;
    std::string label;
    ASSERT_TRUE(PopOne("alertmq", body, label));
    EXPECT_EQ(label, "SMSPortEdit");
    EXPECT_EQ(body.GetType(), 1) << "a text";
    EXPECT_STREQ(body.GetString(), "7");
    ASSERT_TRUE(PopOne("alertmq", body, label));
    EXPECT_STREQ(body.GetString(), "12");
    // Without a server to reach, the command is reported lost.
    SetServerPort(1);
    EXPECT_EQ(PushAlertQueueCommand("7", "SMSPortAdd", "127.0.0.1"), 0);
    SetServerPort(data_->port());
}

// The login's server, as the alert dialogs' commands find it.
class LoginServerHost : public CDataHost {
public:
    // Registers itself as the data host for as long as it lives, so a test only needs to keep one
    // on its stack while it pushes commands.
    LoginServerHost() { SetDataHost(this); }
    ~LoginServerHost() override { SetDataHost(nullptr); }
    std::string GetServerAddress() override { return "127.0.0.1"; }
};

TEST_F(AlertQueueTest, TheAlertDialogsCommandsGoOutOnTheAlertQueue) {
    LoginServerHost host;
    // The port is shared by the whole process. Clearing it first makes sure the next push really
    // has none, whatever ran before.
    alerts::SetAlertNotificationPort({});
    EXPECT_EQ(alerts::PushAlertCommand("12:1.SD.3", "AlertTest"), 0) << "no port: not sent";
    InstallAlertNotificationPort();
    // The call names no server; the installed port gets the address from the data host registered
    // above.
    EXPECT_EQ(alerts::PushAlertCommand("12:1.SD.3", "AlertTest"), 1);
    vorn::VariableData body;
    std::string label;
    ASSERT_TRUE(PopOne("alertmq", body, label));
    EXPECT_EQ(label, "AlertTest");
    EXPECT_STREQ(body.GetString(), "12:1.SD.3");
    SetServerPort(1);
    EXPECT_EQ(alerts::PushAlertCommand("12:", "AlertTest"), 0) << "the queue down: not sent";
    SetServerPort(data_->port());
    // Cleared again so that later tests do not send through this port.
    alerts::SetAlertNotificationPort({});
}

// The document's store as the alert action pages read it: filled in memory, so nothing is asked
// of a server.
class StoreHost : public NotificationPageHost {
public:
    CCommunicate* Store() override { return &store; }
    std::string ServerAddress() override { return std::string(); }
    CCommunicate store;
};

// Fills the store by hand and reads it back through the installed port, which checks the text
// chosen for a sender and the order in which the lists are joined.
TEST(AlertNotificationPortTest, TheActionPagesReceiversAndSendersComeFromTheStore) {
    StoreHost host;
    SetNotificationPageHost(&host);
    const auto receiver = [](int id, const char* name) {
        auto r = std::make_unique<CEmailAddr>();
        r->m_nId = id;
        r->m_strName = name;
        return r;
    };
    host.store.m_emailReceivers.push_back(receiver(1, "Operators"));
    host.store.m_smsReceivers.push_back(receiver(4, "On-call phone"));
    // The first three fields are the candidates for a sender's text, in order of preference; the
    // last is the text expected.
    struct Sender {
        const char *admins, *user, *address, *shown;
    };
    // A name made only of spaces counts as missing. The second row therefore falls back from the
    // admin names to the user name, and the third goes on to the address.
    const Sender senders[] = {
        {"Ops team", "relay", "relay@example.com", "Ops team"},
        {"   ", "relay", "relay@example.com", "relay"},
        {"", " ", "relay@example.com", "relay@example.com"},
    };
    int id = 10;
    for (const Sender& s : senders) {
        auto sender = std::make_unique<CEmail>();
        sender->m_nId = id++;
        sender->m_strAdminNames = s.admins;
        sender->m_strUserName = s.user;
        sender->m_strEmailAddr = s.address;
        EXPECT_EQ(EmailSenderText(*sender), s.shown);
        host.store.m_emailSenders.push_back(std::move(sender));
    }
    for (const auto& [list, label] : {std::pair{&host.store.m_smsLibraries, "SMS library"},
                                      std::pair{&host.store.m_smsModems, "COM1 modem"}}) {
        auto device = std::make_unique<CSms>();
        // Tells the two lists apart by address, so the modem gets id 3 and the library id 5.
        device->m_nId = list == &host.store.m_smsModems ? 3 : 5;
        device->m_strLabel = label;
        list->push_back(std::move(device));
    }
    InstallAlertNotificationPort();
    // Flattens each contact to "id name", so a single comparison covers ids, names and order.
    const auto names = [](const std::vector<alerts::AlertContact>& contacts) {
        std::vector<std::string> out;
        for (const auto& c : contacts) out.push_back(std::to_string(c.id) + " " + c.name);
        return out;
    };
    // The argument picks the channel: 0 reads the e-mail lists and 1 the SMS lists.
    EXPECT_EQ(names(alerts::AlertReceivers(0)), std::vector<std::string>{"1 Operators"});
    EXPECT_EQ(names(alerts::AlertReceivers(1)), std::vector<std::string>{"4 On-call phone"});
    EXPECT_EQ(names(alerts::AlertSenders(0)),
              (std::vector<std::string>{"10 Ops team", "11 relay", "12 relay@example.com"}));
    // Modems first, then libraries.
    EXPECT_EQ(names(alerts::AlertSenders(1)),
              (std::vector<std::string>{"3 COM1 modem", "5 SMS library"}));
    alerts::SetAlertNotificationPort({});
    EXPECT_TRUE(alerts::AlertSenders(0).empty()) << "no port: no sender";
    // The host is a local of this test, so it has to be unregistered before it goes out of scope.
    SetNotificationPageHost(nullptr);
}

// Checks where each text lands in the fixed-size request record, and how a text that is too long
// is cut.
TEST(AlertTestRequestTest, SlotsHoldTheirTextsAndCutOnACharacterBoundary) {
    const AlertTestRequest email = AlertTestRequest::ForEmail(12, "ops@example.org", "Q");
    // Reads a slot at its offset and stops at the slot's size, so a slot without a terminating
    // zero would not run on into the next one.
    const auto slot = [](const AlertTestRequest& r, int i) {
        const char* at = reinterpret_cast<const char*>(r.data()) + AlertTestRecord::kAreaOffsets[i];
        return std::string(at, strnlen(at, AlertTestRecord::kAreaSizes[i]));
    };
    EXPECT_EQ(AlertTestRequest::size(), 7168u);
    EXPECT_EQ(slot(email, 0), "");
    EXPECT_EQ(slot(email, 1), "12");
    EXPECT_EQ(slot(email, 3), "") << "the e-mail test leaves the kind empty";
    EXPECT_EQ(slot(email, 4), "ops@example.org");
    EXPECT_EQ(slot(email, 5), "Q");
    // The kind is sent as a digit: "com" becomes "0" and "dll" becomes "1".
    EXPECT_EQ(slot(AlertTestRequest::ForSms(3, "com", "138", "Q"), 3), "0");
    EXPECT_EQ(slot(AlertTestRequest::ForSms(3, "dll", "138", "Q"), 3), "1");

    // 1,000 three-byte characters: 2,047 bytes fit, 682 whole characters (2,046 bytes) go in.
    std::string wide;
    for (int i = 0; i < 1000; ++i) wide += "\xE4\xB8\xAD";
    AlertTestRequest request;
    // False reports that the text was cut. The part that fits is still stored, as the next check
    // shows.
    EXPECT_FALSE(request.SetSlot(AlertTestRequest::kRecipient, wide));
    EXPECT_EQ(slot(request, 4), wide.substr(0, 2046));
    // 2,046 bytes are used, so the next byte must be zero and not the first byte of a split
    // character.
    EXPECT_EQ(request.data()[4096 + 2046], 0);
    const std::string ascii(3000, 'a');
    EXPECT_FALSE(request.SetSlot(AlertTestRequest::kRecipient, ascii));
    // With one-byte characters the cut can fall at the full 2,047 bytes.
    EXPECT_EQ(slot(request, 4), ascii.substr(0, 2047));
    // 1,023 bytes go into the sender id slot uncut, so this slot is smaller than the recipient's
    // but still takes a text of this length whole.
    EXPECT_TRUE(request.SetSlot(AlertTestRequest::kSenderId, std::string(1023, '9')));
    // Index 6 names no slot, so even a text of one character is refused.
    EXPECT_FALSE(request.SetSlot(6, "x"));
}

TEST(ReplyQueueNameTest, TimeFieldsWithoutLeadingZerosThenTheClientAndASerial) {
    std::tm local{};
    // A tm counts years from 1900 and months from 0, so month 4 is May and appears as 5 in the
    // name.
    local.tm_year = 2013 - 1900;
    local.tm_mon = 4;
    local.tm_mday = 7;
    local.tm_hour = 9;
    local.tm_min = 3;
    local.tm_sec = 41;
    const std::string guid = "{0A1B2C3D-0000-4000-8000-00000000000F}";
    EXPECT_EQ(MakeReplyQueueName(local, guid, 5), "EmailTest_2013_5_7_9_3_41_" + guid + "_5");
    // Two tests in one second never share a queue; every name fits the server's limit.
    const std::string first = MakeReplyQueueName(guid), second = MakeReplyQueueName(guid);
    EXPECT_NE(first, second);
    // rfind with position 0 can match only at the start, which makes this a prefix check.
    EXPECT_EQ(first.rfind("EmailTest_", 0), 0u);
    EXPECT_LT(first.size(), 100u);
}

// Only a carriage return followed by a line feed becomes a full stop. Either one alone stays as it
// is, and a pair at the end is replaced too.
TEST(AlertTestWaiterTest, ShownAnswerTurnsEachLineEndIntoAFullStop) {
    const struct {
        const char* body;
        const char* shown;
    } cases[] = {
        {"Mail sent\r\nto ops\r\n", "Mail sent.to ops."},
        {"one\rtwo\nthree", "one\rtwo\nthree"},
        {"\r\n\r\n", ".."},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(AlertTestWaiter::ShownAnswer(c.body), c.shown);
}

// Runs a complete 180 second wait without real delay: the replaced pop moves the replaced clock
// forward, and the waiter must give up when that clock reaches its limit.
TEST(AlertTestWaiterTest, AWaitRunsOutOnTheInjectedClock) {
    std::atomic<std::int64_t> now{0};
    std::atomic<int> pops{0}, closes{0};
    AlertTestWaiter::Hooks hooks;
    hooks.clock = [&] { return now.load(); };
    hooks.pop = [&](void*&, vorn::VariableData&, unsigned waitMs) {
        // No single pop may block for more than 500 ms, which bounds how long a stop has to wait
        // for a running pop.
        EXPECT_LE(waitMs, 500u);
        ++pops;
        // Adds the time this pop claims to have waited. Without it the clock would stand still and
        // the wait would not run out.
        now += waitMs;
        return 236;  // the wait ran out
    };
    hooks.close = [&](void*& queue) {
        ++closes;
        queue = reinterpret_cast<void*>(-1);
    };
    Signal signal;
    // This exchange is never begun and only supplies the text id checked at the end. The
    // notification and the close counted here therefore come from the waiter.
    AlertTestExchange exchange(
        AlertTestExchange::Kind::kEmail, [&] { signal.Notify(); }, hooks);
    AlertTestWaiter waiter(
        AlertTestWaiter::kEmailWaitMs, [&] { signal.Notify(); }, hooks);
    // A made-up handle is enough, since the pop and close calls that would use it are replaced.
    void* queue = reinterpret_cast<void*>(0x10);
    ASSERT_TRUE(waiter.Start(queue));
    EXPECT_EQ(queue, reinterpret_cast<void*>(-1)) << "the waiter owns the queue";
    ASSERT_TRUE(signal.WaitFor(1));
    std::string answer;
    EXPECT_EQ(waiter.GetOutcome(answer), AlertTestWaiter::Outcome::kTimedOut);
    // 180,000 ms divided by 500 ms gives 360 pops.
    EXPECT_EQ(pops.load(), 360) << "180 s in slices of 500 ms";
    EXPECT_EQ(closes.load(), 1);
    EXPECT_EQ(exchange.NoAnswerTextId(), 33182);
}

TEST(AlertTestWaiterTest, StoppedMidWaitClosesOnceAndNeverNotifies) {
    // Threads start and destroy waits at arbitrary moments; each wait closes its queue exactly
    // once and no notification follows its stop.
    constexpr int kThreads = 4, kRounds = 60;
    std::atomic<int> closes{0}, lateNotices{0}, answers{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                std::atomic<bool> stopped{false};
                // Varies how many empty pops come first, from 0 to 4: round 3 in thread 2 gives
                // (21 + 2) % 5 = 3.
                std::atomic<int> popsLeft{(round * 7 + t) % 5};
                AlertTestWaiter::Hooks hooks;
                // The clock stands still, so no wait can time out; each ends by an answer or by
                // the stop.
                hooks.clock = [] { return std::int64_t{0}; };
                hooks.pop = [&](void*&, vorn::VariableData& body, unsigned) {
                    // After the empty pops, odd rounds deliver an answer. Even rounds go on
                    // returning 236, so only Stop ends them.
                    if (popsLeft-- > 0) return 236;
                    body.SetString("done");
                    return round % 2 ? 1 : 236;
                };
                hooks.close = [&](void*&) { ++closes; };
                auto waiter = std::make_unique<AlertTestWaiter>(
                    AlertTestWaiter::kSmsWaitMs,
                    [&] {
                        // `stopped` is set only after Stop has returned, so a call that finds it
                        // true came after the stop.
                        if (stopped) ++lateNotices;
                        ++answers;
                    },
                    hooks);
                void* queue = reinterpret_cast<void*>(0x20);
                // Inside a lambda a failed ASSERT leaves only the lambda: this thread gives up its
                // remaining rounds and the others carry on.
                ASSERT_TRUE(waiter->Start(queue));
                // Gives the wait a chance to run before the stop in every third round, so that
                // stops fall at different moments.
                if (round % 3 == 0) std::this_thread::yield();
                waiter->Stop();
                stopped = true;
                waiter.reset();
            }
        });
    for (std::thread& thread : threads) thread.join();
    // Four threads of 60 rounds make 240 waits, and so 240 closes, whether a wait was answered or
    // stopped.
    EXPECT_EQ(closes.load(), kThreads * kRounds);
    EXPECT_EQ(lateNotices.load(), 0);
    // Only an upper bound can be checked: even rounds never answer, and in odd rounds the stop may
    // come first.
    EXPECT_LE(answers.load(), kThreads * kRounds);
}

// Follows one test from the request to the displayed answer, with the test itself playing the
// service that replies.
TEST_F(AlertQueueTest, AnEmailTestIsSentAndItsAnswerShown) {
    Signal signal;
    AlertTestExchange exchange(AlertTestExchange::Kind::kEmail, [&] { signal.Notify(); });
    const std::size_t queues = QueueCount();
    EXPECT_EQ(exchange.Begin("", 1, "", "ops@example.org", "{G}"),
              AlertTestExchange::Begun::kNothing);
    EXPECT_EQ(QueueCount(), queues) << "no server: no queue, no request";
    EXPECT_EQ(exchange.Tick("Waiting"), "") << "no timer either";

    ASSERT_EQ(exchange.Begin("127.0.0.1", 1, "", "ops@example.org", "{G}"),
              AlertTestExchange::Begun::kWaiting);
    EXPECT_TRUE(exchange.IsWaiting());
    EXPECT_EQ(exchange.Begin("127.0.0.1", 1, "", "ops@example.org", "{G}"),
              AlertTestExchange::Begun::kBusy)
        << "one reply queue at a time";
    std::vector<std::string> dots;
    // The dots repeat every six ticks: one to five dots, then none, so the seventh tick shows one
    // dot again.
    for (int i = 0; i < 7; ++i) dots.push_back(exchange.Tick("W"));
    EXPECT_EQ(dots, (std::vector<std::string>{"W.", "W..", "W...", "W....", "W.....", "W", "W."}));

    vorn::VariableData request;
    std::string label;
    ASSERT_TRUE(PopOne("alertmq", request, label));
    EXPECT_EQ(label, "EmailTest");
    ASSERT_EQ(request.GetBinaryLength(), 7168);
    // The last slot starts at byte 6144 and carries the name of the reply queue, which tells the
    // service where to put its answer.
    const char* replySlot = reinterpret_cast<const char*>(request.GetBinaryData()) + 6144;
    EXPECT_EQ(std::string(replySlot), exchange.GetReplyQueueName());
    std::string shown;
    EXPECT_FALSE(exchange.Finish("none", shown)) << "still waiting";

    void* reply = reinterpret_cast<void*>(-1);
    // Opens the reply queue by name, as the service would, and pushes the answer that the waiter
    // is polling for.
    ASSERT_EQ(OpenMQ("127.0.0.1", exchange.GetReplyQueueName(), "", reply, 1, 4), 1);
    vorn::VariableData answer;
    answer.SetString("Sent with admin\r\nto ops@example.org\r\n");
    ASSERT_EQ(PushMQMessage(reply, answer, "EmailTest", 1), 1);
    CloseZQHandle(reply);
    // The answer is picked up in the background, so Finish must not be expected to succeed before
    // the notification.
    ASSERT_TRUE(signal.WaitFor(1));
    ASSERT_TRUE(exchange.Finish("none", shown));
    EXPECT_EQ(shown, "Sent with admin.to ops@example.org.");
    EXPECT_FALSE(exchange.IsWaiting());
    EXPECT_EQ(exchange.Tick("W"), "") << "the animation ends with the answer";
}

// Begins once with the server out of reach and once with it back, to show that the request goes
// out only when the reply queue exists.
TEST_F(AlertQueueTest, AnSmsTestNeedsItsReplyQueue) {
    Signal signal;
    AlertTestExchange exchange(AlertTestExchange::Kind::kSms, [&] { signal.Notify(); });
    SetServerPort(1);  // the data server cannot be reached
    EXPECT_EQ(exchange.Begin("127.0.0.1", 3, "com", "138", "{G}"),
              AlertTestExchange::Begun::kNoReplyQueue);
    // The port must be set back before the queue is inspected. Otherwise PopOne would fail to open
    // it and return false even if a request had been sent.
    SetServerPort(data_->port());
    vorn::VariableData request;
    std::string label;
    EXPECT_FALSE(PopOne("alertmq", request, label)) << "nothing was sent";
    // A failed begin leaves the exchange free, so the same object can be used again.
    ASSERT_EQ(exchange.Begin("127.0.0.1", 3, "com", "138", "{G}"),
              AlertTestExchange::Begun::kWaiting);
    ASSERT_TRUE(PopOne("alertmq", request, label));
    EXPECT_EQ(label, "SmsSend");
    // Byte 3072 is the start of the kind slot, where "com" is sent as "0".
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(request.GetBinaryData()) + 3072), "0");
    EXPECT_EQ(exchange.NoAnswerTextId(), 34572);
}

}  // namespace alert_queue_test
