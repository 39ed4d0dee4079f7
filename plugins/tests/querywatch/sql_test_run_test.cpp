// The test run through the stand-in task server: module per device type, the parameter block,
// the route of a task server reached only through the data server, the second attempt, the
// bounded copy into the result buffer, a cancelled wait, and two runs at once.
#include "querywatch/sql_test_run.h"

#include <cstring>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "console/data/comm_obj.h"
#include "console/data/hqu_cluster.h"
#include "plugin_servers_fixture.h"
#include "plugins/common/hqu_server_entry.h"
#include "querywatch/monitor_tpl.h"

namespace sql_test_run_test {

using querywatch::CMonitorTpl;
using tarvex::plugins::TaskCallResult;

// Holds what a run needs besides the servers: the result buffer, the cluster and one device. The
// device belongs to the fixture and a record only points at it, so a record is good until the next
// RecordFor or TearDown.
class SqlTestRunTest : public plugins_test::PluginServersFixture {
protected:
    void SetUp() override {
        PluginServersFixture::SetUp();
        buffer_ = std::make_unique<char[]>(querywatch::kResultBufferSize);
        // The filler shows whether a run wrote anything: a run that must leave the buffer alone is
        // checked by finding '#' still there.
        std::memset(buffer_.get(), '#', querywatch::kResultBufferSize);
        cluster_ = std::make_unique<CHqUObject>();
        cluster_->Refresh(server);
    }
    void TearDown() override {
        // Both were filled from the fixture's server, so they go before the base class takes it
        // down.
        device_.reset();
        cluster_.reset();
        PluginServersFixture::TearDown();
    }
    // Replaces device_, which destroys the device that an earlier record still points at. A test
    // that needs two records at once moves device_ out before the second call.
    CMonitorTpl RecordFor(const std::string& deviceId, const std::string& sql) {
        device_ =
            std::make_unique<CCommObj>(SharedText(server), webPort_, SharedText("noclientguid"));
        device_->LoadFromTree(server.c_str(), deviceId.c_str(), 0);
        CMonitorTpl record;
        record.m_pDevice = device_.get();
        record.m_strDeviceType = device_->GetDeviceType().GetString();
        record.m_strSql = sql;
        return record;
    }
    // Writes into buffer_ and uses the fixture's cluster, so runs that overlap cannot both go
    // through here. A null cancel means the run has no flag to end it early.
    TaskCallResult Run(const CMonitorTpl& record, const std::string& taskServer,
                       const std::atomic<bool>* cancel = nullptr) {
        return querywatch::RunSqlTestRun(record, server, taskServer, cluster_.get(), buffer_.get(),
                                         cancel);
    }
    std::unique_ptr<char[]> buffer_;
    std::unique_ptr<CHqUObject> cluster_;
    std::unique_ptr<CCommObj> device_;
};

// Checks the mapping by itself and then through a whole run, where device 1.SD.5 has to arrive at
// the task server under the first of the two modules.
TEST_F(SqlTestRunTest, TheModuleFollowsTheDeviceType) {
    EXPECT_EQ(querywatch::SqlModuleFor("Larkfen_db"), "Larkfen.dll");
    EXPECT_EQ(querywatch::SqlModuleFor("Database\\Mssql"), "Rowsieve.dll");
    CMonitorTpl record = RecordFor("1.SD.5", "select count(*) from sessions");
    ASSERT_EQ(Run(record, "TS1"), TaskCallResult::kReply);
    EXPECT_STREQ(buffer_.get(),
                 "<Result><Fields><f n=\"1\" t=\"sessions\"/></Fields><Records>"
                 "<r n=\"1\" a=\"42\"/></Records></Result>");
    const auto calls = taskServer_->Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].dll, "Larkfen.dll");
    EXPECT_EQ(calls[0].function, "GetSqlTableData");
    EXPECT_EQ(calls[0].requestQueue, "QVX_RefreshInfo_1");  // TS1 runs: no route
    // Device values go as stored: the enciphered password is not deciphered here.
    EXPECT_EQ(calls[0].parameters.at("_PassWord"), "7A3F9C");
}

TEST_F(SqlTestRunTest, TheBlockHoldsTheDeviceThenTheStatementThenTheEnd) {
    // 1.SD.8 holds the properties a=1 and b=2 only.
    CMonitorTpl record;
    // Only the id is set and LoadFromTree is not called, so a=1 and b=2 in the block have to be
    // read by that id while the block is built.
    auto device = std::make_unique<CCommObj>(SharedText(server), webPort_, SharedText("g"));
    device->m_strId = "1.SD.8";
    record.m_pDevice = device.get();
    record.m_strSql = "select 1\r\nfrom dual";
    const std::string block = querywatch::BuildSqlTestBlock(record, server);
    const char expected[] = "a=1\0b=2\0_DeviceId=1.SD.8\0_SqlCommand=select 1\r\nfrom dual\0";
    // The length is given because the text contains zero bytes; without it the string would end
    // after "a=1". sizeof also counts the literal's own closing zero, so two zeros stand at the
    // end: one closes _SqlCommand, the other closes the block. The line break within the statement
    // is kept as it is.
    EXPECT_EQ(block, std::string(expected, sizeof expected));
    // Sent in a request block 300 bytes longer than the parameters, zeros behind them.
    taskServer_->DropNext(0);
    ASSERT_EQ(Run(record, "TS1"), TaskCallResult::kReply);
    const auto calls = taskServer_->Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].total, block.size() + 300);
    EXPECT_EQ(calls[0].block.substr(0, block.size()), block);
    EXPECT_EQ(calls[0].block.find_first_not_of('\0', block.size()), std::string::npos);
}

TEST_F(SqlTestRunTest, ATaskServerReachedOnlyThroughTheDataServerGetsTheRoute) {
    // 1.SD.6 runs on TS2, which the central control reports stopped.
    CMonitorTpl record = RecordFor("1.SD.6", "select name, size from files");
    ASSERT_EQ(Run(record, "TS2"), TaskCallResult::kReply);
    EXPECT_EQ(std::string(buffer_.get()).substr(0, 8), "<Result>");
    const auto calls = taskServer_->Calls();
    ASSERT_EQ(calls.size(), 1u);
    // The route shows as the server's name behind the queue name: "QVX_RefreshInfo_1" for a server
    // reached directly, "QVX_RefreshInfo_1_TS2" here.
    EXPECT_EQ(calls[0].requestQueue, "QVX_RefreshInfo_1_TS2");
    EXPECT_EQ(calls[0].dll, "Rowsieve.dll");
    EXPECT_EQ(calls[0].parameters.at("_SqlCommand"), "select name, size from files");
}

// Name and label are both written in place. For the unknown TS9 the result is 0 and the label
// carries the name to route by; for TS1 the result is 1, the name turns into its address and the
// label keeps "TS1".
TEST_F(SqlTestRunTest, AnUnknownTaskServerIsRoutedByItsName) {
    std::string name = "TS9", label;
    EXPECT_EQ(tarvex::plugins::TranslateServerName(cluster_.get(), name, label), 0);
    EXPECT_EQ(label, "TS9");
    name = "TS1";
    label.clear();
    EXPECT_EQ(tarvex::plugins::TranslateServerName(cluster_.get(), name, label), 1);
    EXPECT_EQ(name, "127.0.0.1");
    EXPECT_EQ(label, "TS1");
}

TEST_F(SqlTestRunTest, AFirstAttemptWithoutAnswerIsFollowedByOneThroughTheDataServer) {
    // The dropped attempt has to wait this time out before the second one starts, so the value
    // bounds how long the test takes.
    SetRemoteCallWait(300);
    taskServer_->DropNext(1);
    CMonitorTpl record = RecordFor("1.SD.5", "select 1");
    ASSERT_EQ(Run(record, "TS1"), TaskCallResult::kReply);
    EXPECT_EQ(taskServer_->Calls().size(), 2u);
}

TEST_F(SqlTestRunTest, NoAnswerOnEitherAttemptIsNoReply) {
    SetRemoteCallWait(200);
    // Exactly two are dropped, so a third attempt would be answered and show up as kReply.
    taskServer_->DropNext(2);
    CMonitorTpl record = RecordFor("1.SD.5", "select 1");
    EXPECT_EQ(Run(record, "TS1"), TaskCallResult::kNoReply);
    EXPECT_EQ(buffer_[0], '#');
}

TEST_F(SqlTestRunTest, AReplyThatDoesNotFitLeavesTheBufferUntouched) {
    CMonitorTpl record = RecordFor("1.SD.6", "select everything");
    EXPECT_EQ(Run(record, "TS2"), TaskCallResult::kTooLarge);
    EXPECT_EQ(buffer_[0], '#');
    // The last byte is checked as well as the first, so a reply cut to the buffer's size would be
    // noticed at either end.
    EXPECT_EQ(buffer_[querywatch::kResultBufferSize - 1], '#');
}

// With a size of 4, three characters and the zero fit, and four characters are refused. Text and
// binary replies follow the same limit, although a binary block brings no zero of its own. A
// number is neither, and gives kBadReply.
TEST_F(SqlTestRunTest, TheCopyKeepsRoomForItsZeroByte) {
    using tarvex::plugins::CopyTaskReply;
    char small[4];
    EXPECT_EQ(CopyTaskReply(vorn::VariableData("abc"), small, 4), TaskCallResult::kReply);
    EXPECT_STREQ(small, "abc");
    EXPECT_EQ(CopyTaskReply(vorn::VariableData("abcd"), small, 4), TaskCallResult::kTooLarge);
    vorn::VariableData block;
    block.SetBinary("xyz", 3, true);
    // The earlier copy left a zero in the fourth byte; the refill makes sure that the zero found
    // below comes from this copy.
    std::memset(small, '#', 4);
    EXPECT_EQ(CopyTaskReply(block, small, 4), TaskCallResult::kReply);
    EXPECT_EQ(std::string(small, 4), std::string("xyz\0", 4));
    block.SetBinary("wxyz", 4, true);
    EXPECT_EQ(CopyTaskReply(block, small, 4), TaskCallResult::kTooLarge);
    EXPECT_EQ(CopyTaskReply(vorn::VariableData(5), small, 4), TaskCallResult::kBadReply);
}

TEST_F(SqlTestRunTest, CancelEndsTheWaitAtOnce) {
    // The reply is held back until after the join, so only the flag can end the wait.
    taskServer_->Hold();
    CMonitorTpl record = RecordFor("1.SD.5", "select 1");
    std::atomic<bool> cancel{false};
    TaskCallResult result = TaskCallResult::kReply;
    std::thread run([&] { result = Run(record, "TS1", &cancel); });
    // The call has to be out before the flag is set, or the test would cancel a run that is not
    // yet waiting.
    ASSERT_TRUE(taskServer_->WaitForCalls(1, 5000));
    cancel.store(true);
    // The result is a plain variable written by the other thread, so it is read only after the
    // join.
    run.join();
    taskServer_->Release();
    EXPECT_EQ(result, TaskCallResult::kCancelled);
    EXPECT_EQ(taskServer_->Calls().size(), 1u);  // no second attempt
    EXPECT_EQ(buffer_[0], '#');
}

TEST_F(SqlTestRunTest, TwoRunsAtOnceGetTheirOwnReplies) {
    CMonitorTpl first = RecordFor("1.SD.6", "select name, size from files");
    // Keeps the first record's device alive, since the next RecordFor would destroy it while the
    // first run still needs it.
    auto keep = std::move(device_);
    CMonitorTpl second = RecordFor("1.SD.6", "select broken");
    auto other = std::make_unique<char[]>(querywatch::kResultBufferSize);
    TaskCallResult a = TaskCallResult::kNoReply, b = TaskCallResult::kNoReply;
    std::thread one([&] { a = Run(first, "TS2"); });
    std::thread two([&] {
        // Called directly because Run would share buffer_ with the first thread. This run also
        // does without a cluster.
        b = querywatch::RunSqlTestRun(second, server, "TS2", nullptr, other.get(), nullptr);
    });
    one.join();
    two.join();
    ASSERT_EQ(a, TaskCallResult::kReply);
    // kReply says only that an answer came back. The failed statement's "error=x" is such an
    // answer too, and telling it from a table is left to the parser.
    ASSERT_EQ(b, TaskCallResult::kReply);
    EXPECT_EQ(std::string(buffer_.get()).substr(0, 8), "<Result>");
    EXPECT_STREQ(other.get(), "error=x");
}

}  // namespace sql_test_run_test
