// The stand-in alert service against a stand-in data server with the sample settings: tests
// answered on their reply queues from the stored senders and devices, unknown ids answered with
// an error text, and every message recorded.
#include "standins/alert_service.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "datalane/datalane.h"
#include "foundation/values/variable_data.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "testing/test_paths.h"

namespace standins {
namespace {

class AlertServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("tarvex-alert-service-" + std::to_string(::getpid()) + "-" +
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
        AlertServiceOptions alert;
        alert.data_port = data_->port();
        alert.poll_ms = 50;
        service_ = std::make_unique<AlertService>(alert);
        ASSERT_TRUE(service_->Start(&error)) << error;
    }
    void TearDown() override {
        service_.reset();
        data_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void Push(const vorn::VariableData& body, const std::string& label) {
        void* queue = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenMQ("127.0.0.1", "alertmq", "", queue, 1, 4), 1);
        ASSERT_EQ(PushMQMessage(queue, body, label, 1), 1);
        CloseZQHandle(queue);
    }
    // Sends a test and returns the answer on its reply queue (empty when none came).
    std::string Test(const std::string& label, const std::string& id, const std::string& kind,
                     const std::string& to, const std::string& reply) {
        std::array<std::uint8_t, 7168> record{};
        const auto put = [&](std::size_t at, const std::string& text) {
            std::memcpy(record.data() + at, text.data(), text.size());
        };
        put(1024, id);
        put(3072, kind);
        put(4096, to);
        put(6144, reply);
        void* queue = reinterpret_cast<void*>(-1);
        EXPECT_EQ(OpenMQ("127.0.0.1", reply, "", queue, 2, 4), 1);
        vorn::VariableData body;
        body.SetBinary(record.data(), static_cast<int>(record.size()), true);
        Push(body, label);
        vorn::VariableData answer;
        std::string answerLabel;
        std::int64_t time = 0;
        const int popped = PopMQMessage(queue, answer, answerLabel, time, 10000);
        CloseZQHandle(queue);
        return popped == 1 && answer.GetString() ? answer.GetString() : std::string();
    }
    std::filesystem::path dir_;
    std::unique_ptr<DataServer> data_;
    std::unique_ptr<AlertService> service_;
};

TEST_F(AlertServiceTest, TestsAreAnsweredFromTheStoredSettings) {
    const struct {
        const char* label;
        const char* id;
        const char* kind;
        const char* answer;
    } cases[] = {
        {"EmailTest", "1", "", "Test e-mail from admin@example.org (admin)\r\nto ops@example.org"},
        {"EmailTest", "2", "",
         "Test e-mail from night@example.org (email_2)\r\nto ops@example.org"},
        {"EmailTest", "9", "", "error: no e-mail sender with the id 9"},
        {"SmsSend", "1", "0", "Test SMS through Rack modem\r\nto ops@example.org"},
        {"SmsSend", "1", "1", "Test SMS through SMS gateway\r\nto ops@example.org"},
        {"SmsSend", "1;x", "1", "error: the test names no stored record"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " " + c.id + " " + c.kind);
        EXPECT_EQ(Test(c.label, c.id, c.kind, "ops@example.org", "Reply_" + std::to_string(++n)),
                  c.answer);
    }
}

TEST_F(AlertServiceTest, EveryMessageIsRecorded) {
    vorn::VariableData body;
    body.SetString("7");
    Push(body, "SMSPortEdit");
    Push(body, "SMSCustDel");
    ASSERT_TRUE(service_->WaitForHandled(2, 10000));
    void* db = reinterpret_cast<void*>(-1);
    void* records = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenDB("127.0.0.1", "zqdb", "", "", db, 1), 1);
    ASSERT_EQ(SelectAllRecord(db, records, "AlertQueueLog"), 1);
    int count = 0;
    EXPECT_EQ(GetRecordCount(records, count), 1);
    EXPECT_EQ(count, 2);
    CloseRSHandle(records);
    CloseDBHandle(db);
}

TEST_F(AlertServiceTest, RuleChangesGoToEveryConsoleQueueAsClientUpdates) {
    for (const char* name : {"QVXClient1_one", "QVXClient1_two"}) {
        void* queue = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenMQ("127.0.0.1", name, "", queue, 2, 4), 1);
        CloseZQHandle(queue);
    }
    struct Case {
        const char* label;
        const char* body;
        int operation;
    };
    const Case cases[] = {{"Add", "Alert\\G_Group1\\A_Alert4", 1},
                          {"Edit", "4:Alert\\G_Group1\\A_Alert4", 2},
                          {"Delete", "4", 3}};
    std::size_t handled = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        vorn::VariableData body;
        body.SetString(c.body);
        Push(body, c.label);
        ASSERT_TRUE(service_->WaitForHandled(++handled, 10000));
        for (const char* name : {"QVXClient1_one", "QVXClient1_two"}) {
            void* queue = reinterpret_cast<void*>(-1);
            ASSERT_EQ(OpenMQ("127.0.0.1", name, "", queue, 1, 4), 1);
            vorn::VariableData record;
            std::string label;
            std::int64_t time = 0;
            ASSERT_EQ(PopMQMessage(queue, record, label, time, 1000), 1) << name;
            CloseZQHandle(queue);
            EXPECT_EQ(label, "1204");
            ASSERT_EQ(record.GetBinaryLength(), 5188);
            const std::uint8_t* bytes = record.GetBinaryData();
            EXPECT_EQ(bytes[0], 9);
            EXPECT_EQ(bytes[1032], c.operation);
            EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 4), c.body);
            EXPECT_EQ(bytes[1036], 0) << "no sender: every console takes it";
        }
    }
    // The key is cut to its area.
    const std::string block = ClientUpdateBlock(9, 1, std::string(3000, 'k'));
    EXPECT_EQ(block.size(), 5188u);
    EXPECT_EQ(block[4 + 1023], 'k');
    EXPECT_EQ(block[4 + 1024], '\0');
}

}  // namespace
}  // namespace standins
