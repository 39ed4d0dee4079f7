// The stand-in network-management service against a stand-in data server with the sample set:
// a device search replayed from the sample script into its listener queue (found devices made
// in ZQSE under the search's server object), a stop that ends a running script with 15, and the
// state and statistics questions answered on their reply queues.
#include "standins/nnm_service.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "datalane/datalane.h"
#include "foundation/values/variable_data.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "testing/test_paths.h"

namespace standins {
namespace {

TEST(NnmScriptTest, LinesBecomeStepsAndBadLabelsRefuseTheText) {
    std::vector<NnmScriptStep> steps;
    ASSERT_TRUE(ReadNnmScript("# comment\r\n\r\n14 Searching now\r\n1\n6 a b  c\n", steps));
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].label, "14");
    EXPECT_EQ(steps[0].value, "Searching now");
    EXPECT_EQ(steps[1].label, "1");
    EXPECT_EQ(steps[1].value, "");
    EXPECT_EQ(steps[2].value, "a b  c");
    for (const char* bad : {"x 1\n", "12345 too long\n", " 14 leading space\n", "-1\n"}) {
        std::vector<NnmScriptStep> out{{"kept", ""}};
        EXPECT_FALSE(ReadNnmScript(bad, out)) << bad;
        EXPECT_EQ(out.size(), 1u) << bad;
    }
    std::uint8_t record[8] = {'a', 'b', 0, 'c', 'd', 'e', 'f', 'g'};
    EXPECT_EQ(NnmRecordText(record, sizeof record, 0, 4), "ab");
    EXPECT_EQ(NnmRecordText(record, sizeof record, 3, 100), "cdefg");  // no NUL: to the end
    EXPECT_EQ(NnmRecordText(record, sizeof record, 9, 4), "");
}

class NnmServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("tarvex-nnm-service-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        DataServerOptions options;
        options.data_dir = dir_.string();
        std::string error;
        ASSERT_TRUE(CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                        options.data_dir, &error))
            << error;
        data_ = std::make_unique<DataServer>(options);
        ASSERT_TRUE(data_->Start(&error)) << error;
        SetTimeout(5);
    }
    void TearDown() override {
        service_.reset();
        data_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void StartService(unsigned stepMs) {
        NnmServiceOptions nnm;
        nnm.data_port = data_->port();
        nnm.poll_ms = 20;
        nnm.step_ms = stepMs;
        nnm.script_path = tarvex_test::SourcePath("standins/fixtures/nnm/search_script.nnm");
        service_ = std::make_unique<NnmService>(nnm);
        std::string error;
        ASSERT_TRUE(service_->Start(&error)) << error;
    }
    static void MakeQueue(const std::string& name) {
        void* queue = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenMQ("127.0.0.1", name, "", queue, 2, 4), 1) << name;
        CloseZQHandle(queue);
    }
    void Command(int code, const std::string& bytes) {
        void* queue = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenMQ("127.0.0.1", "nnm_cmd_mq", "", queue, 1, 4), 1);
        vorn::VariableData block;
        block.SetBinary(bytes.data(), static_cast<int>(bytes.size()), true);
        ASSERT_EQ(PushMQMessage(queue, block, std::to_string(code), 1), 1);
        CloseZQHandle(queue);
    }
    static std::string Record(std::size_t size,
                              std::vector<std::pair<std::size_t, std::string>> texts) {
        std::string bytes(size, '\0');
        for (const auto& [at, text] : texts) bytes.replace(at, text.size(), text);
        return bytes;
    }
    // Every message on the queue: (label, text or block).
    static std::vector<std::pair<std::string, std::string>> Drain(const std::string& name,
                                                                  unsigned firstWait = 3000) {
        std::vector<std::pair<std::string, std::string>> out;
        void* queue = reinterpret_cast<void*>(-1);
        if (OpenMQ("127.0.0.1", name, "", queue, 1, 4) != 1) return out;
        for (unsigned wait = firstWait;; wait = 0) {
            vorn::VariableData message;
            std::string label;
            std::int64_t time = 0;
            if (PopMQMessage(queue, message, label, time, wait) != 1) break;
            out.emplace_back(
                label, message.GetString() != nullptr
                           ? std::string(message.GetString())
                           : std::string(reinterpret_cast<const char*>(message.GetBinaryData()),
                                         message.GetBinaryLength()));
        }
        CloseZQHandle(queue);
        return out;
    }
    static std::string ObjectName(const std::string& id) {
        void* key = reinterpret_cast<void*>(-1);
        std::string name = "<none>";
        if (OpenKey("127.0.0.1", "ZQSE", id, key, 40) == 1) {
            vorn::VariableData value;
            if (GetKeyProperty(key, "zqname", value) == 1 && value.GetString())
                name = value.GetString();
        }
        CloseCTHandle(key);
        return name;
    }

    std::filesystem::path dir_;
    std::unique_ptr<DataServer> data_;
    std::unique_ptr<NnmService> service_;
};

TEST_F(NnmServiceTest, DeviceSearchReplaysTheScriptAndAnswersItsStatistics) {
    StartService(0);
    MakeQueue("search-q");
    Command(3, Record(8416, {{0, "search-q"}, {1024, "1.SG.1"}}));
    ASSERT_TRUE(service_->WaitForHandled(1, 5000));
    ASSERT_TRUE(service_->WaitForIdle(5000));
    const auto reports = Drain("search-q");
    std::vector<std::string> labels;
    for (const auto& [label, value] : reports) labels.push_back(label);
    EXPECT_EQ(labels, (std::vector<std::string>{"14", "2", "6", "8", "14", "6", "9", "14", "1"}));
    ASSERT_EQ(reports.size(), 9u);
    // Found devices were made under the search's server object first.
    EXPECT_EQ(reports[2].second.rfind("1.SG.1.SD.", 0), 0u) << reports[2].second;
    EXPECT_EQ(ObjectName(reports[2].second), "scan-switch-01");
    EXPECT_EQ(ObjectName(reports[5].second), "scan-router-02");
    EXPECT_NE(reports[2].second, reports[5].second);
    EXPECT_EQ(reports[3].second, "1.SD.1");
    EXPECT_EQ(reports[6].second, "1");  // the kind of a device search

    // Nothing runs now; the last script's statistics.
    MakeQueue("state-q");
    Command(9, Record(3272, {{2048, "state-q"}}));
    EXPECT_EQ(Drain("state-q"), (std::vector<std::pair<std::string, std::string>>{{"9", "0"}}));
    MakeQueue("stat-q");
    Command(12, Record(3272, {{2048, "stat-q"}}));
    const auto stats = Drain("stat-q");
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_EQ(stats[0].first, "12");
    const std::string& block = stats[0].second;
    ASSERT_EQ(block.size(), 224u);
    EXPECT_EQ(static_cast<unsigned char>(block[0]), 3u);  // devices reported
    EXPECT_EQ(static_cast<unsigned char>(block[4]), 2u);  // devices made
    EXPECT_EQ(std::string(block.c_str() + 124), "Search complete: 2 devices added");
}

TEST_F(NnmServiceTest, StopEndsARunningDiscoveryWithFifteen) {
    StartService(300);
    MakeQueue("discovery-q");
    MakeQueue("state-q");
    Command(4, Record(3272, {{0, "discovery-q"}}));
    Command(9, Record(3272, {{2048, "state-q"}}));
    EXPECT_EQ(Drain("state-q"), (std::vector<std::pair<std::string, std::string>>{{"9", "2"}}));
    Command(1, Record(3272, {}));
    ASSERT_TRUE(service_->WaitForHandled(3, 5000));
    ASSERT_TRUE(service_->WaitForIdle(5000));
    const auto reports = Drain("discovery-q", 0);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().first, "15");
    EXPECT_LT(reports.size(), 9u);
    // Records of another size and unknown codes are refused, logged with status 0.
    Command(3, Record(100, {}));
    Command(77, Record(3272, {}));
    ASSERT_TRUE(service_->WaitForHandled(5, 5000));
    const auto lines = service_->requests().Entries();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[lines.size() - 2].status, 0);
    EXPECT_EQ(lines.back().status, 0);
}

}  // namespace
}  // namespace standins
