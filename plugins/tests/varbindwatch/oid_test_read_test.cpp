// The OID test read through the stand-in task server: the answer after its "=", a block without
// "=", a text answer (not shown), the entries sent, the route of task servers the central
// control knows and does not know (the data server's own name asked as "127.0.0.1"), and a wait
// given up when the dialog closes.
#include "varbindwatch/oid_test_read.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "console/data/hqu_cluster.h"
#include "plugin_servers_fixture.h"

namespace oid_test_read_test {

using varbindwatch::OidReadResult;

const std::vector<std::string> kDevice = {"_MachineName=10.0.0.11", "_password=9C41D2",
                                          "_DeviceId=1.SD.11"};

TEST(OidAnswerTest, ThePartAfterTheFirstEqualsWithinTheBlock) {
    const struct {
        std::string bytes;
        std::size_t length;
        const char* shown;
    } cases[] = {
        {"sysUpTime=12345", 15, "12345"},
        {"a=b=c", 5, "b=c"},
        {"core-switch", 11, "core-switch"},
        {"abc", 2, "ab"},  // no zero byte: read within the length
        {std::string("x\0=y", 4), 4, "x"},
        {"", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(varbindwatch::OidAnswerText(c.bytes.data(), c.length), c.shown) << c.bytes;
}

TEST(OidEntriesTest, TheDeviceThenThisTestsOwnTwoEntries) {
    const auto entries = varbindwatch::OidTestEntries(kDevice, "1.3.6.1", "Oid_7");
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[3], "_oid=1.3.6.1;");
    EXPECT_EQ(entries[4], "_plugin_name=Oid_7");
    // A second test of the same dialog carries only its own two.
    const auto second = varbindwatch::OidTestEntries(kDevice, "1.3.6.2", "Oid_7");
    EXPECT_EQ(second.size(), 5u);
    EXPECT_EQ(second[3], "_oid=1.3.6.2;");
    EXPECT_EQ(varbindwatch::OidTestBlock({"a=1", "b"}), std::string("a=1\0b\0\0", 7));
}

// The data server's own name as the task server: the central control's lists have no entry for
// it, so the lookup asks for "127.0.0.1" instead; any other unknown name is not asked again.
TEST(OidRouteTest, TheDataServersOwnNameIsLookedUpAs127001) {
    struct Entry {
        const char* key;   // the list's entry (an address or label)
        const char* name;  // the record it names
        bool direct;
    };
    const struct {
        const char* taskServer;
        std::vector<Entry> entries;
        bool routed;
        const char* routeName;
        const char* queueServer;
    } cases[] = {
        // Found as 127.0.0.1; the data server's own name stays the queue server.
        {"10.1.2.3", {{"127.0.0.1", "TS-L", true}}, false, "TS-L", "10.1.2.3"},
        {"10.1.2.3", {{"127.0.0.1", "TS-L", false}}, true, "TS-L", "10.1.2.3"},
        // An entry of the name itself comes first.
        {"10.1.2.3",
         {{"10.1.2.3", "TS-D", true}, {"127.0.0.1", "TS-L", false}},
         false,
         "TS-D",
         "10.1.2.3"},
        // Another unknown name is not looked up as 127.0.0.1: routed without a name.
        {"10.1.2.4", {{"127.0.0.1", "TS-L", true}}, true, "", "10.1.2.4"},
        // Neither the name nor 127.0.0.1 known.
        {"10.1.2.3", {{"10.9.9.9", "TS-X", true}}, true, "", "10.1.2.3"},
        // Any other name known to the central control becomes its record's address.
        {"Server N", {{"Server N", "TS-N", true}}, false, "TS-N", "192.0.2.9"},
    };
    const std::string server = "10.1.2.3";
    for (const auto& c : cases) {
        CHqUObject cluster;
        std::vector<std::unique_ptr<TSInfoList>> nodes;
        for (const Entry& e : c.entries) {
            nodes.push_back(std::make_unique<TSInfoList>());
            nodes.back()->name = e.name;
            cluster.m_data->m_taskServerIndex[e.key] = nodes.back().get();
            auto record = std::make_unique<TSInfo>();
            record->name = e.name;
            record->address = "192.0.2.9";
            record->flag4 = e.direct;  // running
            cluster.m_data->m_taskServers[e.name] = std::move(record);
        }
        const varbindwatch::OidRoute route =
            varbindwatch::RouteOidTest(&cluster, server, c.taskServer);
        EXPECT_EQ(route.routed, c.routed) << c.taskServer << " " << c.entries.front().key;
        EXPECT_EQ(route.routeName, c.routeName) << c.taskServer << " " << c.entries.front().key;
        EXPECT_EQ(route.queueServer, c.queueServer) << c.taskServer;
        cluster.m_data->m_taskServerIndex.clear();  // the nodes are the test's
    }
}

class OidTestReadTest : public plugins_test::PluginServersFixture {
protected:
    void SetUp() override {
        PluginServersFixture::SetUp();
        cluster_ = std::make_unique<CHqUObject>();
        cluster_->Refresh(server);
    }
    void TearDown() override {
        cluster_.reset();
        PluginServersFixture::TearDown();
    }
    OidReadResult Read(const std::string& taskServer, const std::string& oid, std::string& answer,
                       const std::atomic<bool>* cancel = nullptr) {
        return varbindwatch::ReadOidOnTaskServer(server, taskServer,
                                                 varbindwatch::OidTestEntries(kDevice, oid, ""),
                                                 cluster_.get(), cancel, answer);
    }
    std::unique_ptr<CHqUObject> cluster_;
};

TEST_F(OidTestReadTest, AnswersAreShownAfterTheirEquals) {
    std::string answer;
    ASSERT_EQ(Read("TS1", "1.3.6.1.2.1.1.3.0", answer), OidReadResult::kAnswer);
    EXPECT_EQ(answer, "12345");
    ASSERT_EQ(Read("TS1", "1.3.6.1.2.1.1.5.0", answer), OidReadResult::kAnswer);
    EXPECT_EQ(answer, "core-switch");
    EXPECT_EQ(Read("TS1", "1.3.6.1.2.1.1.1.0", answer), OidReadResult::kNotABlock);
    EXPECT_EQ(answer, "");
    const auto calls = taskServer_->Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].requestQueue, "QVX_RefreshInfo_1");  // object id "1", TS1 direct
    EXPECT_EQ(calls[0].dll, "Hollin.dll");
    EXPECT_EQ(calls[0].function, "AllMac");
    EXPECT_EQ(calls[0].parameters.at("_oid"), "1.3.6.1.2.1.1.3.0;");
    EXPECT_EQ(calls[0].parameters.at("_plugin_name"), "");
    EXPECT_EQ(calls[0].parameters.at("_password"), "9C41D2");  // as stored
}

TEST_F(OidTestReadTest, RoutesFollowTheCentralControlsRecord) {
    const varbindwatch::OidRoute direct = varbindwatch::RouteOidTest(cluster_.get(), server, "TS1");
    EXPECT_FALSE(direct.routed);
    const varbindwatch::OidRoute stopped =
        varbindwatch::RouteOidTest(cluster_.get(), server, "TS2");
    EXPECT_TRUE(stopped.routed);
    EXPECT_EQ(stopped.routeName, "TS2");
    // Unknown to the central control: through the data server, with no name.
    const varbindwatch::OidRoute unknown =
        varbindwatch::RouteOidTest(cluster_.get(), server, "TS9");
    EXPECT_TRUE(unknown.routed);
    EXPECT_EQ(unknown.routeName, "");
    EXPECT_EQ(unknown.queueServer, "TS9");
    // The routed call reaches TS2's queue of the data server.
    std::string answer;
    ASSERT_EQ(Read("TS2", "1.3.6.1.2.1.1.3.0", answer), OidReadResult::kAnswer);
    EXPECT_EQ(taskServer_->Calls().back().requestQueue, "QVX_RefreshInfo_1_TS2");
}

TEST_F(OidTestReadTest, AWaitGivenUpEndsTheRead) {
    taskServer_->Hold();
    std::atomic<bool> cancel{false};
    std::thread closer([&] {
        taskServer_->WaitForCalls(1, 5000);
        cancel.store(true);
    });
    std::string answer;
    EXPECT_EQ(Read("TS1", "1.3.6.1.2.1.1.3.0", answer, &cancel), OidReadResult::kCancelled);
    closer.join();
    taskServer_->Release();
    EXPECT_EQ(answer, "");
    EXPECT_EQ(taskServer_->Calls().size(), 1u);  // no second attempt after the close
}

}  // namespace oid_test_read_test
