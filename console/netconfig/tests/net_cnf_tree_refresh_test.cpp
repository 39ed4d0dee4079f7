// The configuration refresh against a stand-in data server, with the test in the task server's
// place: the request on the configuration-track queue, the answers on the reply queue, the wait
// box the refresh thread closes (also when every answer came before the box stood), the end
// after 120 silent polls, and the request's body and answers as texts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "console/netconfig/net_cnf_tree.h"
#include "datalane/datalane.h"
#include "foundation/values/variable_data.h"
#include "standins/data_server.h"

#include "net_pane_fixture.h"

namespace left_test {
namespace {

// Follows the device id in the request body and in the text of a Refresh_OK answer.
const std::string kSuffix = ".SubMonitor.NetDevConfMgr";

// Brings three parties together: the tree under test, a data server on the loopback address that
// carries both queues, and a thread started by Act that answers one request. What the tree fetches
// and what the thread received are kept in members for the checks.
class NetRefreshTest : public NetPaneTest {
protected:
    void SetUp() override {
        NetPaneTest::SetUp();
        // The process id keeps test processes running side by side out of each other's directory;
        // the removal clears what an earlier process with the same id may have left.
        dir_ = std::filesystem::temp_directory_path() /
               ("tarvex-netconfig-refresh-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        standins::DataServerOptions options;
        options.data_dir = (dir_ / "data").string();
        server_ = std::make_unique<standins::DataServer>(options);
        std::string error;
        ASSERT_TRUE(server_->Start(&error)) << error;
        // The port is taken from the started server, so this has to come after Start.
        SetServerPort(server_->port());
        SetTimeout(5);
        CNetCnfTree& tree = MakePane().GetTree();
        tree.SetRefreshServer("127.0.0.1");
        // A short interval, so that the test which waits out 120 polls ends soon.
        tree.SetRefreshPollInterval(1);
        tree.SetDynamicFetch([this](const std::string& id) { fetched.push_back(id); });
    }
    void TearDown() override {
        // Joined first, because the thread still talks to the server that is reset below, and
        // destroying a std::thread that is still joinable terminates the process.
        if (actor_.joinable()) actor_.join();
        NetPaneTest::TearDown();
        server_.reset();
        std::error_code ec;
        // Comes after the server is gone, since its data lies in this directory. The error_code
        // overload keeps a failed removal from throwing.
        std::filesystem::remove_all(dir_, ec);
    }
    CNetCnfTree& Tree() { return pane->GetTree(); }

    // Plays the task server: takes one request from the configuration-track queue and answers
    // `replies` (label, text) on the queue the request names.
    void Act(std::vector<std::pair<std::string, std::string>> replies) {
        void* track = reinterpret_cast<void*>(-1);
        // Opened on the calling thread, so the track queue is already open when Act returns and
        // the test starts the refresh.
        ASSERT_EQ(OpenMQ("127.0.0.1", "VEVID-ConfigTrack_1", "", track, 2, 4), 1);
        actor_ = std::thread([this, track, replies = std::move(replies)]() mutable {
            vorn::VariableData body;
            std::string label;
            std::int64_t time = 0;
            if (PopMQMessage(track, body, label, time, 5000) == 1) {
                requestLabel = label;
                const std::uint8_t* bytes = body.GetBinaryData();
                // Without data the body stays empty; a null pointer must not reach assign.
                if (bytes != nullptr)
                    requestBody.assign(reinterpret_cast<const char*>(bytes),
                                       static_cast<std::size_t>(body.GetBinaryLength()));
                const std::string prefix = CNetCnfTree::kRefreshRequestLabel;
                void* reply = reinterpret_cast<void*>(-1);
                // The request label is a fixed prefix followed by the reply queue's name.
                // Searching backwards from position 0 can match only at the start, so this is a
                // starts-with test, and substr then leaves the name.
                if (label.rfind(prefix, 0) == 0 &&
                    OpenMQ("127.0.0.1", label.substr(prefix.size()), "", reply, 1, 4) == 1) {
                    // With no replies the queue is opened and closed again without a push, which
                    // is how a silent task server is played.
                    for (const auto& [replyLabel, text] : replies) {
                        vorn::VariableData value;
                        value.SetString(text.c_str());
                        PushMQMessage(reply, value, replyLabel, 0);
                    }
                }
                CloseZQHandle(reply);
            }
            CloseZQHandle(track);
        });
    }
    bool QueueExists(const std::string& name) {
        std::list<std::string> names;
        GetMQAllNames("127.0.0.1", names);
        for (const std::string& n : names)
            if (n == name) return true;
        return false;
    }

    std::vector<std::string> fetched;
    std::string requestLabel;
    std::string requestBody;

    std::unique_ptr<standins::DataServer> server_;

private:
    std::filesystem::path dir_;
    std::thread actor_;
};

TEST_F(NetRefreshTest, AGroupsDevicesAreRefreshedUntilAStrangerAnswers) {
    const std::vector<std::string> ids{"1.SG.1.SD.3" + kSuffix, "1.SG.1.SG.2.SD.4" + kSuffix,
                                       "1.SG.1.SG.2.SD.5" + kSuffix};
    // The label "end" is the stranger: it stops the refresh, so the answer for ids[1] queued
    // behind it is never fetched and `fetched` holds just ids[0] and ids[2].
    Act({{"Refresh_OK", ids[0]}, {"Refresh_OK", ids[2]}, {"end", ""}, {"Refresh_OK", ids[1]}});
    Tree().RunNodeCommand(CNetCnfTree::kRefreshCommand, Node("1.SG.1"));
    // Everything may have been answered before the box stood: the box closed all the same.
    EXPECT_FALSE(Tree().IsRefreshRunning());
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(requestLabel, CNetCnfTree::kRefreshRequestLabel + Tree().GetReplyQueueName());
    // Each id is closed by a zero byte and one more zero ends the list. The zeros are added as
    // characters, because a string literal would stop at the first one.
    EXPECT_EQ(requestBody, ids[0] + '\0' + ids[1] + '\0' + ids[2] + '\0' + '\0');
    EXPECT_EQ(fetched, (std::vector<std::string>{ids[0], ids[2]}));
    EXPECT_FALSE(QueueExists(Tree().GetReplyQueueName()));
}

TEST_F(NetRefreshTest, ADeviceUnansweredForAHundredAndTwentyPollsEndsTheRefresh) {
    // The request is taken but nothing is answered, so the poll limit is what ends the refresh.
    Act({});
    Tree().RefreshNode(Node("1.SG.6.SD.7"));
    EXPECT_FALSE(Tree().IsRefreshRunning());
    EXPECT_EQ(requestBody, "1.SG.6.SD.7" + kSuffix + '\0' + '\0');
    EXPECT_TRUE(fetched.empty());
    EXPECT_FALSE(QueueExists(Tree().GetReplyQueueName()));
}

TEST_F(NetRefreshTest, NothingToAskOrNoQueueToAskShowsTheFailure) {
    // The push refused: nothing is left behind on the server.
    standins::Fault refused;
    // Set before the refresh starts, so its push meets the forced status. Act is not called, as no
    // request would reach it.
    refused.kind = standins::FaultKind::ForceStatus;
    refused.service = 2;
    refused.command = 5;
    refused.status = 200;
    server_->InjectFault(refused);
    Tree().RefreshNode(Node("1.SG.6.SD.7"));
    EXPECT_EQ(notices, std::vector<std::string>{Text(CNetCnfTree::kRefreshFailedText)});
    EXPECT_FALSE(QueueExists(Tree().GetReplyQueueName()));
    // A group without a managed device below it asks nothing.
    nodes_->AddNode(Make("1.SG.10", 3, "Empty", 5, 1, nullptr), 1);
    // Cleared because the next check expects exactly one notice, and the refused push has already
    // left one.
    notices.clear();
    std::list<std::string> before;
    GetMQAllNames("127.0.0.1", before);
    Tree().RefreshNode(Node("1.SG.10"));
    EXPECT_EQ(notices, std::vector<std::string>{Text(CNetCnfTree::kRefreshFailedText)});
    std::list<std::string> after;
    GetMQAllNames("127.0.0.1", after);
    // Comparing the whole name lists shows that no queue was left behind, without having to know
    // what it would have been called.
    EXPECT_EQ(after, before);
}

TEST(NetRefreshTextsTest, TheBodyListsTheIdsAndOnlyMonitorIdsNameADevice) {
    // The length is given because the bytes contain zeros. The body is a temporary that lives
    // until the end of this expression, long enough for the string to copy it. The count is 1 + 1
    // for "a", 2 + 1 for "bc" and 1 for the closing zero, so 6.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(
                              CNetCnfTree::MakeRefreshBody({"a", "bc"}).GetBinaryData()),
                          6),
              std::string("a\0bc\0\0", 6));
    EXPECT_EQ(CNetCnfTree::MakeRefreshBody({"a", "bc"}).GetBinaryLength(), 6);
    struct Case {
        const char* text;
        bool device;
        const char* id;
    };
    // The suffix must stand at the very end with an id before it. The suffix alone, a bare id, an
    // empty text and a suffix followed by ".x" are refused, and the id then stays empty.
    for (const Case& c :
         {Case{"1.SG.1.SD.3.SubMonitor.NetDevConfMgr", true, "1.SG.1.SD.3"},
          Case{".SubMonitor.NetDevConfMgr", false, ""}, Case{"1.SD.2", false, ""},
          Case{"", false, ""}, Case{"1.SD.2.SubMonitor.NetDevConfMgr.x", false, ""}}) {
        std::string id;
        EXPECT_EQ(CNetCnfTree::DeviceIdOfRefreshReply(c.text, id), c.device) << c.text;
        EXPECT_EQ(id, c.id) << c.text;
    }
    // Two refreshes within one second (or two consoles) never share a reply queue.
    const std::string first = CNetCnfTree::MakeReplyQueueName();
    // Made straight after the first, so a name built from the time in seconds alone would usually
    // repeat here.
    const std::string second = CNetCnfTree::MakeReplyQueueName();
    EXPECT_NE(first, second);
    // The name is sent inside the request label, behind the prefix, so its form matters beyond the
    // queue itself.
    EXPECT_LT(first.size(), 100u);
    EXPECT_EQ(first.find(' '), std::string::npos);
}

}  // namespace
}  // namespace left_test
