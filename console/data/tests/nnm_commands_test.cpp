// Commands to the network-management service: the records byte by byte, the labels and sizes of
// what reaches the command queue, the choice of server, and the request with an answer against
// a responder thread on the stand-in data server's queues.
#include "console/data/nnm_commands.h"

#include <chrono>
#include <cstring>
#include <mutex>
#include <set>
#include <stop_token>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "data_server_fixture.h"
#include "queue_responder.h"

namespace {

std::uint32_t LE32(const std::uint8_t* at) {
    return at[0] | at[1] << 8 | at[2] << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

std::string TextAt(const std::uint8_t* record, std::size_t offset, std::size_t size) {
    return GetNnmText(record + offset, size);
}

TEST(NnmRecordTest, FreshRecordsHoldTheirPresetsAtTheirOffsets) {
    NnmCommand command;
    ASSERT_EQ(command.size(), 3272u);
    EXPECT_EQ(TextAt(command.data(), 3072, 100), "127.0.0.1");
    for (std::size_t i = 0; i < command.size(); ++i)
        if (i < 3072 || i >= 3072 + 9) {
            ASSERT_EQ(command.data()[i], 0) << i;
        }

    NnmLongCommand discovery;
    ASSERT_EQ(discovery.size(), 3272u);
    EXPECT_EQ(TextAt(discovery.data(), 3072, 100), "127.0.0.1");

    NnmWideCommand wide;
    ASSERT_EQ(wide.size(), 8416u);
    const std::uint8_t* w = wide.data();
    EXPECT_EQ(TextAt(w, 1024, 1024), "1");
    EXPECT_EQ(LE32(w + 2048), 0xFFFFFFFFu) << "kind -1";
    EXPECT_EQ(LE32(w + 2052), 0u);
    EXPECT_EQ(LE32(w + 4112), 0u);
    EXPECT_EQ(LE32(w + 4116), 1u) << "quick scan";
    EXPECT_EQ(TextAt(w, 8216, 100), "127.0.0.1");
    EXPECT_EQ(TextAt(w, 8316, 100), "");

    AlertTestRecord alert;
    ASSERT_EQ(alert.size(), 7168u);
    for (std::size_t i = 0; i < alert.size(); ++i) ASSERT_EQ(alert.data()[i], 0) << i;
    EXPECT_TRUE(alert.SetArea(4, "to@example.org"));
    EXPECT_EQ(TextAt(alert.data(), 4096, 2048), "to@example.org");
    EXPECT_FALSE(alert.SetArea(6, "x"));
}

TEST(NnmRecordTest, FieldsLandAtTheirOffsets) {
    NnmCommand command;
    command.SetText1("1.SD.7");
    EXPECT_EQ(command.SetText2List({"3", "2", "public"}), 3u);
    command.SetReplyQueue("1-q-NNM");
    command.SetSecondServer("10.0.0.9");
    const std::uint8_t* c = command.data();
    EXPECT_EQ(TextAt(c, 0, 1024), "1.SD.7");
    EXPECT_EQ(std::memcmp(c + 1024, "3\0002\000public\0\0", 12), 0);
    EXPECT_EQ(TextAt(c, 2048, 1024), "1-q-NNM");
    EXPECT_EQ(TextAt(c, 3172, 100), "10.0.0.9");

    NnmWideCommand wide;
    wide.SetKind(1);
    wide.SetAddressRange(0x0A000001, 0x0A0000FE);
    wide.SetSubnet("10.0.0.0");
    wide.SetMask("255.255.255.0");
    wide.SetCommunities({"public", "private"});
    wide.SetThreadCount(800);
    const std::uint8_t* w = wide.data();
    EXPECT_EQ(LE32(w + 2048), 1u);
    EXPECT_EQ(LE32(w + 2056), 0x0A000001u);
    EXPECT_EQ(LE32(w + 2060), 0x0A0000FEu);
    EXPECT_EQ(TextAt(w, 2064, 1024), "10.0.0.0");
    EXPECT_EQ(TextAt(w, 3088, 1024), "255.255.255.0");
    EXPECT_EQ(std::memcmp(w + 4120, "public\0private\0\0", 16), 0);
    EXPECT_EQ(TextAt(w, 6168, 2048), "devthread=800");
}

TEST(NnmRecordTest, OptionListWithoutMglineStartsWithAnEmptyText) {
    NnmLongCommand discovery;
    NnmLongCommand::Methods methods;
    methods.comm = true;
    methods.arp = true;
    discovery.SetMethods(methods);
    const std::uint8_t* d = discovery.data();
    EXPECT_EQ(d[1024], 0);
    const char expected[] = "COMM=1\0CDP=0\0NDP=0\0Router=0\0CalHub=0\0SpoofPing=0\0ARP=1\0";
    EXPECT_EQ(std::memcmp(d + 1025, expected, sizeof expected), 0);

    methods.mgline = 1;
    discovery.SetMethods(methods);
    EXPECT_EQ(TextAt(d, 1024, 2048), "mgline=1");
    EXPECT_EQ(TextAt(d, 1033, 2048), "COMM=1");
}

TEST(NnmRecordTest, TextsAreCutAtTheirAreaAndListsBeforeAnItemThatDoesNotFit) {
    NnmCommand command;
    EXPECT_FALSE(command.SetText1(std::string(2000, 'a')));
    EXPECT_EQ(TextAt(command.data(), 0, 1024), std::string(1023, 'a'));
    EXPECT_EQ(command.data()[1023], 0) << "the area keeps its NUL";
    EXPECT_EQ(command.data()[1024], 0) << "nothing spills into the next area";

    // A 3000-byte community list: two of three names fit the 2048-byte area.
    NnmWideCommand wide;
    EXPECT_EQ(wide.SetCommunities(
                  {std::string(1000, 'x'), std::string(1000, 'y'), std::string(1000, 'z')}),
              2u);
    const std::uint8_t* w = wide.data();
    EXPECT_EQ(TextAt(w, 4120 + 1001, 1047), std::string(1000, 'y'));
    for (std::size_t i = 4120 + 2002; i < 6168; ++i) ASSERT_EQ(w[i], 0) << i;
    EXPECT_EQ(TextAt(w, 6168, 2048), "") << "the thread area is untouched";

    // An item that fits exactly but for the list's closing NUL is left out too.
    EXPECT_EQ(wide.SetCommunities({std::string(2046, 'c')}), 1u);
    EXPECT_EQ(wide.SetCommunities({std::string(2047, 'c')}), 0u);
}

TEST(NnmRecordTest, ScanStatusIsReadFieldByField) {
    std::vector<std::uint8_t> block(224, 0);
    block[0] = 5;
    block[4] = 0x10;
    block[5] = 0x01;
    block[8] = 0xFF;
    block[9] = 0xFF;
    block[10] = 0xFF;
    block[11] = 0xFF;
    const std::int64_t start = 1718000000;
    for (int i = 0; i < 8; ++i) block[16 + i] = static_cast<std::uint8_t>(start >> (8 * i));
    std::memcpy(&block[24], "10.0.0.5", 8);
    std::memset(&block[124], 'k', 100);  // no NUL: the whole area
    vorn::VariableData answer;
    answer.SetBinary(block.data(), 224, true);
    NnmScanStatus status;
    EXPECT_TRUE(ReadNnmScanStatus(answer, status));
    EXPECT_EQ(status.m_nFirst, 5);
    EXPECT_EQ(status.m_nSecond, 0x110);
    EXPECT_EQ(status.m_nThird, -1);
    EXPECT_EQ(status.m_tmStart.GetTime(), start);
    EXPECT_EQ(status.m_strServer, "10.0.0.5");
    EXPECT_EQ(status.m_strText, std::string(100, 'k'));

    // A short block or a text answer: what arrived, the preset for the rest, and false.
    answer.SetBinary(block.data(), 10, true);
    NnmScanStatus shortStatus;
    EXPECT_FALSE(ReadNnmScanStatus(answer, shortStatus));
    EXPECT_EQ(shortStatus.m_nFirst, 5);
    EXPECT_EQ(shortStatus.m_strServer, "127.0.0.1");
    NnmScanStatus textStatus;
    EXPECT_FALSE(ReadNnmScanStatus(vorn::VariableData("12"), textStatus));
    EXPECT_EQ(textStatus.m_nFirst, 0);
}

TEST(NnmRouteTest, ServerAreasFollowTheCodeAndTheMode) {
    TestDataHost host;
    host.serverAddress = "10.9.9.9";
    struct Case {
        int code;
        std::string target;
        bool single;
        std::string push;
        bool setFirst;
        std::string first;
        std::string second;
    } cases[] = {
        {9, "192.168.5.5", false, "192.168.5.5", false, "", ""},
        {9, "192.168.5.5", true, "10.9.9.9", false, "", "192.168.5.5"},
        {18, "localhost", false, "10.9.9.9", false, "", ""},
        {21, "LOCALHOST", true, "10.9.9.9", false, "", "10.9.9.9"},
        {12, "127.0.0.1", false, "10.9.9.9", false, "", ""},
        {12, "192.168.5.5", true, "10.9.9.9", true, "10.9.9.9", "192.168.5.5"},
        {1, "192.168.5.5", false, "192.168.5.5", false, "", ""},
        {28, "192.168.5.5", true, "10.9.9.9", true, "10.9.9.9", "192.168.5.5"},
        {3, "192.168.5.5", false, "192.168.5.5", true, "10.9.9.9", ""},
        {4, "192.168.5.5", true, "10.9.9.9", true, "10.9.9.9", "192.168.5.5"},
        {29, "192.168.5.5", false, "192.168.5.5", true, "10.9.9.9", ""},
        {29, "192.168.5.5", true, "10.9.9.9", true, "192.168.5.5", "192.168.5.5"},
        {16, "LocalHost.example", false, "LocalHost.example", false, "", ""},
    };
    for (const Case& c : cases) {
        host.single = c.single;
        NnmRoute route = ChooseNnmRoute(c.code, c.target);
        SCOPED_TRACE(std::to_string(c.code) + " " + c.target + (c.single ? " single" : ""));
        EXPECT_EQ(route.pushServer, c.push);
        EXPECT_EQ(route.setFirst, c.setFirst);
        if (c.setFirst) {
            EXPECT_EQ(route.firstServer, c.first);
        }
        EXPECT_EQ(route.secondServer, c.second);

        NnmCommand record;
        ApplyNnmRoute(route, record);
        EXPECT_EQ(TextAt(record.data(), 3072, 100), c.setFirst ? c.first : "127.0.0.1");
        EXPECT_EQ(TextAt(record.data(), 3172, 100), c.second);
    }
}

class NnmQueueTest : public DataServerFixture {
protected:
    // Answers each command with `label` and a text; records what arrived.
    void Answer(QueueResponder*& out, int count, const std::string& label,
                const std::string& text) {
        out = new QueueResponder(
            server, kNnmCommandQueue, count,
            [this, label, text](const std::string& l, const vorn::VariableData& v) {
                Seen(l, v);
                QueueResponder::Push(server, ReplyQueueOf(v), vorn::VariableData(text.c_str()),
                                     label.empty() ? l : label);
            });
        responders_.emplace_back(out);
    }
    void Seen(const std::string& label, const vorn::VariableData& value) {
        std::lock_guard<std::mutex> g(mutex_);
        labels_.push_back(label);
        sizes_.push_back(value.GetBinaryLength());
        replyQueues_.push_back(ReplyQueueOf(value));
    }
    static std::string ReplyQueueOf(const vorn::VariableData& v) {
        if (v.GetBinaryLength() != 3272) return std::string();
        return GetNnmText(v.GetBinaryData() + 2048, 1024);
    }
    std::vector<std::unique_ptr<QueueResponder>> responders_;
    std::mutex mutex_;
    std::vector<std::string> labels_;
    std::vector<int> sizes_;
    std::vector<std::string> replyQueues_;
};

TEST_F(NnmQueueTest, PushedRecordsCarryTheBareCodeAndTheirWholeSize) {
    std::vector<std::pair<std::string, int>> got;
    QueueResponder responder(server, kNnmCommandQueue, 3,
                             [&](const std::string& l, const vorn::VariableData& v) {
                                 got.emplace_back(l, v.GetBinaryLength());
                             });
    PushNnmCommand(server, 4, NnmLongCommand());
    PushNnmCommandEx(server, 3, NnmWideCommand());
    PushNnmCommand(server, 12, NnmCommand());
    responder.Join();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], std::make_pair(std::string("4"), 3272));
    EXPECT_EQ(got[1], std::make_pair(std::string("3"), 8416));
    EXPECT_EQ(got[2], std::make_pair(std::string("12"), 3272));
}

TEST_F(NnmQueueTest, PushToAServerThatDoesNotAnswerSendsNothing) {
    PushNnmCommand("127.0.0.2:1", 1, NnmCommand());  // refused at once: no crash, no report
    void* q = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenMQ(server, kNnmCommandQueue, "", q, 1, 4), 1);
    int count = -1;
    EXPECT_EQ(GetMQMessageCount(q, count), 1);
    EXPECT_EQ(count, 0);
    CloseZQHandle(q);
}

TEST_F(NnmQueueTest, AnswerLabelledWithTheCodeIsTakenAndTheReplyQueueDeleted) {
    QueueResponder* responder = nullptr;
    Answer(responder, 1, "9", "2");
    NnmCommand record;
    vorn::VariableData answer;
    EXPECT_EQ(RequestNnmAnswer(server, 9, record, 5000, answer), 1);
    responder->Join();
    EXPECT_EQ(std::string(answer.GetString()), "2");
    ASSERT_EQ(replyQueues_.size(), 1u);
    const std::string& name = replyQueues_[0];
    EXPECT_EQ(name.rfind("1-2024-06-", 0), 0u) << name;
    EXPECT_EQ(name.substr(name.size() - 4), "-NNM") << name;
    EXPECT_EQ(record.GetReplyQueue(), name);
    EXPECT_FALSE(QueueExists(server, name));
}

TEST_F(NnmQueueTest, AnswerWithAnotherLabelIsIgnoredWithoutASecondWait) {
    QueueResponder* responder = nullptr;
    Answer(responder, 1, "10", "2");
    NnmCommand record;
    vorn::VariableData answer("before");
    EXPECT_EQ(RequestNnmAnswer(server, 9, record, 5000, answer), kNnmOtherLabel);
    responder->Join();
    EXPECT_EQ(std::string(answer.GetString()), "before");
    ASSERT_EQ(replyQueues_.size(), 1u);
    EXPECT_FALSE(QueueExists(server, replyQueues_[0]));
}

TEST_F(NnmQueueTest, NoAnswerWithinTheWaitGives236AndLeavesNoQueue) {
    std::set<std::string> before;
    {
        std::list<std::string> names;
        GetMQAllNames(server, names);
        before.insert(names.begin(), names.end());
    }
    NnmCommand record;
    vorn::VariableData answer;
    EXPECT_EQ(RequestNnmAnswer(server, 21, record, 200, answer), 236);
    std::list<std::string> after;
    GetMQAllNames(server, after);
    for (const std::string& n : after)
        if (n != kNnmCommandQueue) {
            EXPECT_TRUE(before.count(n)) << "left behind: " << n;
        }
}

TEST_F(NnmQueueTest, ExistingReplyQueueIsEmptiedFirst) {
    // The next request's reply queue: the same name with the next serial number.
    const std::string now = MakeNnmReplyQueueName("NNM");
    const std::size_t dot = now.rfind('.');
    const std::size_t dash = now.rfind('-');
    const std::string next = now.substr(0, dot + 1) +
                             std::to_string(std::stoull(now.substr(dot + 1, dash - dot - 1)) + 1) +
                             "-NNM";
    ASSERT_EQ(QueueResponder::Push(server, next, vorn::VariableData("stale"), "9"), 1);
    NnmCommand record;
    vorn::VariableData answer;
    EXPECT_EQ(RequestNnmAnswer(server, 9, record, 200, answer), 236)
        << "the stale message must not pass for the answer";
    EXPECT_EQ(record.GetReplyQueue(), next);
    EXPECT_FALSE(QueueExists(server, next));
}

TEST_F(NnmQueueTest, TwoRequestsInOneSecondGetTheirOwnAnswers) {
    // Each answer names the reply queue it was sent to.
    QueueResponder responder(server, kNnmCommandQueue, 2,
                             [this](const std::string& l, const vorn::VariableData& v) {
                                 const std::string q = ReplyQueueOf(v);
                                 QueueResponder::Push(server, q, vorn::VariableData(q.c_str()), l);
                             });
    NnmCommand first, second;
    vorn::VariableData a, b;
    int ra = 0, rb = 0;
    std::thread other([&] { ra = RequestNnmAnswer(server, 16, first, 5000, a); });
    rb = RequestNnmAnswer(server, 16, second, 5000, b);
    other.join();
    responder.Join();
    EXPECT_EQ(ra, 1);
    EXPECT_EQ(rb, 1);
    EXPECT_NE(first.GetReplyQueue(), second.GetReplyQueue());
    EXPECT_EQ(std::string(a.GetString()), first.GetReplyQueue());
    EXPECT_EQ(std::string(b.GetString()), second.GetReplyQueue());
}

TEST_F(NnmQueueTest, WorkerRequestTakesItsFurtherLabelsAndEndsOnStop) {
    // Labels taken besides the code, the label handed back; another label is still ignored.
    struct Case {
        const char* reply;
        int result;
        int label;
    };
    for (const Case& c : {Case{"28", 1, 28}, Case{"23", 1, 23}, Case{"16", kNnmOtherLabel, 16}}) {
        QueueResponder* responder = nullptr;
        Answer(responder, 1, c.reply, "1");
        NnmCommand record;
        vorn::VariableData answer;
        std::stop_source source;
        NnmRequestWait wait;
        wait.accepted = {19, 20, 28};
        wait.stop = source.get_token();
        int label = 0;
        wait.label = &label;
        EXPECT_EQ(RequestNnmAnswer(server, 23, record, 5000, answer, wait), c.result) << c.reply;
        responder->Join();
        EXPECT_EQ(label, c.label) << c.reply;
        EXPECT_FALSE(QueueExists(server, record.GetReplyQueue())) << c.reply;
    }

    // Nobody answers: a stop ends the two-minute wait within a slice, and the queue goes.
    QueueResponder silent(
        server, kNnmCommandQueue, 1,
        [this](const std::string& l, const vorn::VariableData& v) { Seen(l, v); });
    std::stop_source source;
    NnmRequestWait wait;
    wait.stop = source.get_token();
    NnmCommand record;
    vorn::VariableData answer;
    int result = 0;
    std::thread worker(
        [&] { result = RequestNnmAnswer(server, 19, record, 120000, answer, wait); });
    silent.Join();  // the record arrived: the worker waits
    const auto asked = std::chrono::steady_clock::now();
    source.request_stop();
    worker.join();
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(2));
    EXPECT_EQ(result, kNnmStopped);
    EXPECT_FALSE(QueueExists(server, record.GetReplyQueue()));
}

TEST_F(NnmQueueTest, ScanProgressAnswerIsABinaryStatusRecord) {
    QueueResponder responder(server, kNnmCommandQueue, 1,
                             [this](const std::string& l, const vorn::VariableData& v) {
                                 std::vector<std::uint8_t> block(224, 0);
                                 block[0] = 40;
                                 block[4] = 7;
                                 std::memcpy(&block[24], "10.0.0.5", 8);
                                 vorn::VariableData status;
                                 status.SetBinary(block.data(), 224, true);
                                 QueueResponder::Push(server, ReplyQueueOf(v), status, l);
                             });
    NnmCommand record;
    vorn::VariableData answer;
    ASSERT_EQ(RequestNnmAnswer(server, 12, record, 5000, answer), 1);
    NnmScanStatus status;
    EXPECT_TRUE(ReadNnmScanStatus(answer, status));
    EXPECT_EQ(status.m_nFirst, 40);
    EXPECT_EQ(status.m_nSecond, 7);
    EXPECT_EQ(status.m_strServer, "10.0.0.5");
}

TEST_F(NnmQueueTest, MainTopologyPropertiesAreReadAndWritten) {
    EXPECT_EQ(GetMainTopoText(server, "startIP"), "10.0.0.1");
    EXPECT_EQ(GetMainTopoText(server, "missing"), "");
    SetMainTopoProperty(server, "startIP", "10.0.0.7");
    SetMainTopoProperty(server, "searchSeedIP", "10.0.0.9");
    SetMainTopoProperty(server, "newOne", "x");
    EXPECT_EQ(GetMainTopoText(server, "startIP"), "10.0.0.7");
    EXPECT_EQ(GetMainTopoText(server, "newOne"), "x");
    EXPECT_EQ(GetMainTopoText("127.0.0.2:1", "startIP"), "");
}

}  // namespace
