// The discovery pieces apart from their windows: the kept method choices (config.ini), the
// status query against a stand-in data server and a scripted network-management service, the
// settings under NNM\ScanConfig with the server failing, and the discovery record's areas.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <deque>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "console/configuration/scan_methods.h"
#include "console/configuration/scan_record.h"
#include "console/configuration/scan_settings.h"
#include "console/configuration/scan_status_query.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "console/data/nnm_commands.h"
#include "datalane/datalane.h"
#include "standins/data_server.h"
#include "testing/temp_folder.h"

namespace scan_discovery_test {

class ScanHost : public CDataHost {
public:
    std::string LoadText(int id) override { return id == 185 ? "%Y%m%d%H%M%S" : std::string(); }
    std::string GetServerAddress() override { return "127.0.0.1"; }
    std::string GetUserId() override { return "7"; }
    std::int64_t Now() override { return 1766000000; }  // one second for every query
};

TEST(ScanMethodsTest, DefaultsWithoutAFileAndTheSevenKeptChoicesRoundTrip) {
    tarvex_test::TempFolder folder("tarvex-scan-methods");
    const std::string file = folder.File("config.ini");
    ScanMethods methods = ScanMethods::Read(file);
    EXPECT_TRUE(methods.comm && methods.cdp && methods.ndp && methods.router && methods.spoofPing);
    EXPECT_FALSE(methods.arp || methods.calHub);
    EXPECT_EQ(methods.ToMethods().mgline, 1);
    methods.comm = methods.spoofPing = false;
    methods.arp = methods.calHub = true;
    methods.lineOff = true;
    ASSERT_TRUE(methods.Write(file));
    const ScanMethods read = ScanMethods::Read(file);
    EXPECT_FALSE(read.comm || read.spoofPing);
    EXPECT_TRUE(read.arp && read.calHub && read.cdp && read.ndp && read.router);
    EXPECT_FALSE(read.lineOff);  // not kept
    EXPECT_EQ(methods.ToMethods().mgline, 0);
    // Only 1 is true.
    std::ofstream(file) << "[SacnTp]\nCOMM=2\nARP=1\n";
    const ScanMethods odd = ScanMethods::Read(file);
    EXPECT_FALSE(odd.comm);
    EXPECT_TRUE(odd.arp);
}

TEST(ScanSettingsTest, ThreadCountsAndTheCommunityArea) {
    for (auto [threads, valid] : {std::pair{99, false}, {100, true}, {1000, true}, {1001, false}})
        EXPECT_EQ(ScanSettings::ThreadsValid(threads), valid) << threads;
    const std::string half(1022, 'c');
    struct Case {
        std::string main;
        std::vector<std::string> others;
        bool fits;
    } cases[] = {
        {"public", {"a", "b"}, true},
        {"", {half, half}, true},    // 2046 bytes and the area's own NUL
        {"x", {half, half}, false},  // 2048
        {std::string(2047, 'm'), {}, false},
        {std::string(2046, 'm'), {}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScanSettings::CommunitiesFit(c.main, c.others), c.fits) << c.main.size();
}

// A stand-in data server with NNM\ScanConfig, and the network-management service's command
// queue answered by a scripted service on its own thread.
class ScanServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        standins::DataServerOptions options;
        options.data_dir = folder_.File("data");
        std::string error;
        server_ = std::make_unique<standins::DataServer>(options);
        ASSERT_TRUE(server_->Start(&error)) << error;
        SetServerPort(server_->port());
        SetTimeout(5);
        SetDataHost(&host_);
        void* key = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenKey("127.0.0.1", "NNM", "", key, 1), 1);
        CloseCTHandle(key);
        ASSERT_EQ(OpenKey("127.0.0.1", "NNM", "", key, 8), 1);
        std::string name = "ScanConfig";
        ASSERT_EQ(AppendSubKey(key, name), 1);
        CloseCTHandle(key);
        void* queue = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenMQ("127.0.0.1", kNnmCommandQueue, "", queue, 2, 4), 1);
        CloseZQHandle(queue);
    }
    void TearDown() override {
        stop_ = true;
        if (service_.joinable()) service_.join();
        DestroyKeyPoolRegistry();
        server_.reset();
        SetDataHost(nullptr);
    }
    // Answers each command 9 with the next scripted (label, text), recording the reply queue
    // and the first server area of every record it took.
    void StartService(std::deque<std::pair<std::string, std::string>> answers) {
        answers_ = std::move(answers);
        service_ = std::thread([this] {
            void* queue = reinterpret_cast<void*>(-1);
            if (OpenMQ("127.0.0.1", kNnmCommandQueue, "", queue, 1, 4) != 1) return;
            while (!stop_) {
                vorn::VariableData message;
                std::string label;
                std::int64_t time = 0;
                if (PopMQMessage(queue, message, label, time, 100) != 1 || label != "9") continue;
                const auto* bytes = message.GetBinaryData();
                if (bytes == nullptr || message.GetBinaryLength() != int(kNnmCommandSize)) continue;
                const std::string reply = GetNnmText(bytes + NnmCommand::kReplyQueue, 1024);
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    seen_.push_back({reply, GetNnmText(bytes + NnmCommand::kFirstServer, 100)});
                    if (answers_.empty()) continue;
                }
                auto [answerLabel, text] = answers_.front();
                answers_.pop_front();
                void* out = reinterpret_cast<void*>(-1);
                if (OpenMQ("127.0.0.1", reply, "", out, 1, 4) == 1)
                    PushMQMessage(out, vorn::VariableData(text.c_str()), answerLabel, 0);
                CloseZQHandle(out);
            }
            CloseZQHandle(queue);
        });
    }
    std::vector<std::pair<std::string, std::string>> Seen() {
        std::lock_guard<std::mutex> lock(mutex_);
        return seen_;
    }
    void* ScanConfigKey() {
        void* key = reinterpret_cast<void*>(-1);
        EXPECT_EQ(OpenKey("127.0.0.1", "NNM", "ScanConfig", key, 8), 1);
        return key;
    }

    tarvex_test::TempFolder folder_{"tarvex-scan"};
    std::unique_ptr<standins::DataServer> server_;
    ScanHost host_;
    std::thread service_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::deque<std::pair<std::string, std::string>> answers_;
    std::vector<std::pair<std::string, std::string>> seen_;
};

TEST_F(ScanServerTest, StatusQueryCountsRunningDiscoveriesAndKeepsItsOwnQueue) {
    StartService({{"9", "2"}, {"9", "0"}, {"10", "5"}});
    // Two queries in one second: each reads its own answer on its own queue.
    const ScanServiceStatus first = QueryScanStatus("localhost", ScanQueryAreas::kPreset);
    const ScanServiceStatus second = QueryScanStatus("127.0.0.1", ScanQueryAreas::kTaskServer);
    EXPECT_TRUE(first.answered);
    EXPECT_EQ(first.running, 2);
    EXPECT_TRUE(second.answered);
    EXPECT_EQ(second.running, 0);
    // Another label is no answer.
    const ScanServiceStatus third = QueryScanStatus("", ScanQueryAreas::kPreset);
    EXPECT_FALSE(third.answered);
    const auto seen = Seen();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NE(seen[0].first, seen[1].first);
    EXPECT_EQ(seen[0].first.rfind("7-", 0), 0u) << seen[0].first;
    EXPECT_EQ(seen[0].second, "127.0.0.1");  // the preset
    EXPECT_EQ(seen[1].second, "127.0.0.1");  // the task server, here the console's own
    // Every reply queue is gone.
    std::list<std::string> queues;
    GetMQAllNames("127.0.0.1", queues);
    for (const std::string& name : queues) EXPECT_EQ(name.find("-NNM"), std::string::npos) << name;
}

TEST_F(ScanServerTest, SettingsReadTheirDefaultsAndASaveReplacesTheFurtherCommunities) {
    ScanSettings settings;
    ASSERT_TRUE(settings.Read("127.0.0.1"));
    EXPECT_EQ(settings.community, "");
    EXPECT_EQ(settings.scanPublic, 0);
    EXPECT_EQ(settings.scanQuick, 1);
    EXPECT_EQ(settings.threads, 800);
    EXPECT_TRUE(settings.communities.empty());
    void* key = ScanConfigKey();
    for (int n = 1; n <= 4; ++n)
        ASSERT_TRUE(
            PutKeyPropertyString("_comm" + std::to_string(n), "old" + std::to_string(n), key));
    CloseCTHandle(key);
    ASSERT_TRUE(ScanSettings::SaveCommunity("127.0.0.1", "secret"));
    ASSERT_TRUE(settings.Read("127.0.0.1"));
    EXPECT_EQ(settings.community, "secret");
    EXPECT_EQ(settings.communities, (std::vector<std::string>{"old1", "old2", "old3", "old4"}));
    settings.communities = {"new1", "new2"};
    settings.scanPublic = 1;
    settings.threads = 300;
    ASSERT_TRUE(settings.SaveAdvanced("127.0.0.1"));
    key = ScanConfigKey();
    std::vector<std::string> stored;
    for (int n = 1; n <= 4; ++n) {
        std::string value;
        stored.push_back(ReadKeyPropertyString("_comm" + std::to_string(n), key, value) ? value
                                                                                        : "-");
    }
    EXPECT_EQ(stored, (std::vector<std::string>{"new1", "new2", "-", "-"}));
    EXPECT_EQ(GetKeyPropertyInt("ScanPublic", -1, key), 1);
    EXPECT_EQ(GetKeyPropertyInt("ScanThreadNum", -1, key), 300);
    CloseCTHandle(key);
}

TEST_F(ScanServerTest, ASaveStopsDeletingAtTheFirstRefusalAndAMissingKeyReadsNothing) {
    // Every deletion answers a network error: the save does not loop.
    standins::Fault fault;
    fault.kind = standins::FaultKind::ForceStatus;
    fault.status = 107;
    fault.count = 0;
    fault.operation = 9;
    server_->InjectFault(fault);
    ScanSettings settings;
    settings.communities = {"a"};
    EXPECT_TRUE(settings.SaveAdvanced("127.0.0.1"));
    server_->ClearFaults();
    void* key = ScanConfigKey();
    EXPECT_EQ(GetKeyPropertyString("_comm1", "", key), "a");
    ASSERT_EQ(DeleteKey(key), 1);  // ScanConfig itself
    CloseCTHandle(key);
    ScanSettings unread;
    unread.threads = 200;
    DestroyKeyPoolRegistry();
    EXPECT_FALSE(unread.Read("127.0.0.1"));
    EXPECT_EQ(unread.threads, 200);
    EXPECT_FALSE(unread.SaveAdvanced("127.0.0.1"));
}

TEST(ScanRecordTest, AreasPerKindCommunitiesAndGroup) {
    ScanHost host;
    SetDataHost(&host);
    ScanSettings settings;
    settings.communities = {"two", "three"};
    settings.scanPublic = 1;
    settings.threads = 250;
    struct Case {
        ScanTarget target;
        std::string main, group;
        std::string communities;  // the area up to its first double NUL
        std::string groupArea;
    } cases[] = {
        {{ScanTarget::kRange, 0x0A000001, 0x0A0000FE, "", ""},
         "one",
         "1.SG.2",
         std::string("one\0two\0three\0", 14),
         "1.SG.2"},
        {{ScanTarget::kSubnet, 0, 0, "10.1.0.0", "255.255.255.0"},
         "",
         "",
         std::string("two\0three\0", 10),
         "1"},
        {{ScanTarget::kSeed, 0, 0, "10.1.0.9", ""},
         "one",
         "",
         std::string("one\0two\0three\0", 14),
         "1"},
    };
    for (const Case& c : cases) {
        NnmWideCommand record;
        ASSERT_EQ(FillScanRecord(record, c.target, c.main, settings, c.group), 0);
        const std::uint8_t* bytes = record.data();
        auto int32 = [&](std::size_t at) {
            std::int32_t v;
            std::memcpy(&v, bytes + at, 4);
            return v;
        };
        EXPECT_EQ(int32(NnmWideCommand::kKind), c.target.kind);
        EXPECT_EQ(GetNnmText(bytes + NnmWideCommand::kNodeId, 1024), c.groupArea);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + NnmWideCommand::kCommunities),
                              c.communities.size()),
                  c.communities);
        EXPECT_EQ(bytes[NnmWideCommand::kCommunities + c.communities.size()], 0);
        EXPECT_EQ(int32(NnmWideCommand::kScanPublic), 1);
        EXPECT_EQ(GetNnmText(bytes + NnmWideCommand::kThreads, 2048), "devthread=250");
        const std::string reply = GetNnmText(bytes + NnmWideCommand::kReplyQueue, 1024);
        EXPECT_EQ(reply.rfind("7_SearchDeviceMq_", 0), 0u) << reply;
        EXPECT_EQ(reply.size(), std::string("7_SearchDeviceMq_").size() + 14) << reply;
        if (c.target.kind == ScanTarget::kRange) {
            EXPECT_EQ(static_cast<std::uint32_t>(int32(NnmWideCommand::kFirstAddress)),
                      0x0A000001u);
            EXPECT_EQ(static_cast<std::uint32_t>(int32(NnmWideCommand::kLastAddress)), 0x0A0000FEu);
        } else {
            EXPECT_EQ(GetNnmText(bytes + NnmWideCommand::kSubnet, 1024), c.target.address);
            EXPECT_EQ(GetNnmText(bytes + NnmWideCommand::kMask, 1024), c.target.mask);
        }
    }
    // No community at all, or too many to fit: refused, the record untouched.
    NnmWideCommand record;
    const NnmWideCommand before = record;
    EXPECT_EQ(FillScanRecord(record, {}, "", ScanSettings(), ""), kTextNoCommunity);
    ScanSettings full;
    full.communities = {std::string(1500, 'a'), std::string(600, 'b')};
    EXPECT_EQ(FillScanRecord(record, {}, "", full, ""), kTextCommunitiesTooLong);
    EXPECT_EQ(std::memcmp(record.data(), before.data(), record.size()), 0);
    SetDataHost(nullptr);
}

}  // namespace scan_discovery_test
