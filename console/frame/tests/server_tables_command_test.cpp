// The frame's command that creates the server tables (531), against the stand-in data server:
// the question first; the record database opened with flags 1, then 2; RightIpMac made anew when
// it exists; OperateLog existing is no error; the texts of each failure; every handle closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "console/core/resource_ini.h"
#include "datalane/datalane.h"
#include "frame_commands_fixture.h"

namespace frame_commands_test {
namespace {

constexpr UINT kServerTablesCommand = 531;
constexpr unsigned kTextQuestion = 33972;
constexpr unsigned kTextNoDatabase = 32881;
constexpr unsigned kTextAddressTableFailed = 34358;
constexpr unsigned kTextOperateLogFailed = 33970;
constexpr unsigned kTextDone = 33971;

using Fields = std::list<std::pair<std::string, unsigned char>>;

class ServerTablesCommandTest : public FrameCommandsTest {
protected:
    void SetUp() override {
        FrameCommandsTest::SetUp();
        DropSampleBindings();
    }
    // A server started afresh, with the sample data or without (no record database yet).
    void RestartServer(bool sample) {
        server_.reset();
        std::filesystem::remove_all(dir_ / "data");
        Start(sample);
        if (sample) DropSampleBindings();
    }
    // The sample has authorised IP-MAC bindings; these cases start without the table, as a new
    // installation does (AnExistingAddressTableIsMadeAnew makes its own).
    void DropSampleBindings() {
        void* db = nullptr;
        ASSERT_EQ(OpenDB(server, "zqdb", "", "", db, 2), 1);
        EXPECT_EQ(DeleteTable(db, "RightIpMac"), 1);
        CloseDBHandle(db);
    }
    // Runs command 531 with the question answered `answer`; the texts of the boxes by id.
    std::vector<unsigned> Run(unsigned answer = IDYES) {
        answer_ = answer;
        boxes_.clear();
        server_->requests().Clear();
        EXPECT_TRUE(commands_->OnFrameCommand(kServerTablesCommand));
        std::vector<unsigned> ids;
        for (const Box& box : boxes_) {
            unsigned id = 0;
            for (unsigned text : {kTextQuestion, kTextNoDatabase, kTextAddressTableFailed,
                                  kTextOperateLogFailed, kTextDone})
                if (LoadText(text) == box.text) id = text;
            EXPECT_NE(id, 0u) << box.text;
            // The question asks; the success message informs; failures show the error icon.
            EXPECT_EQ(box.type, id == kTextQuestion ? 4 : id == kTextDone ? 0x40 : 0) << id;
            ids.push_back(id);
        }
        return ids;
    }
    // The statuses of the record-database opens the server answered, in order.
    std::vector<int> Opens() const {
        std::vector<int> statuses;
        for (const auto& entry : server_->requests().Entries())
            if (entry.request == "1.1") statuses.push_back(static_cast<int>(entry.status));
        return statuses;
    }
    void FailNext(int operation, int count, int status) {
        standins::Fault fault;
        fault.kind = standins::FaultKind::ForceStatus;
        fault.service = 1;
        fault.operation = operation;
        fault.command = operation < 0 ? 1 : -1;
        fault.count = count;
        fault.status = status;
        server_->InjectFault(fault);
    }
    // Lets the next `count` table creations through unchanged (a fault queued after this one
    // then takes the creation that follows them).
    void PassCreations(int count) {
        standins::Fault pass;
        pass.kind = standins::FaultKind::Delay;
        pass.delay_ms = 0;
        pass.service = 1;
        pass.operation = 1;
        pass.count = count;
        server_->InjectFault(pass);
    }
    // The tables of "zqdb" (empty when it does not open) and a table's fields and record count.
    std::vector<std::string> Tables() {
        void* db = nullptr;
        std::vector<std::string> names;
        if (OpenDB(server, "zqdb", "", "", db, 2) == 1) {
            std::list<std::string> listed;
            EXPECT_EQ(GetAllTables(db, listed), 1);
            names.assign(listed.begin(), listed.end());
        }
        CloseDBHandle(db);
        std::sort(names.begin(), names.end());
        return names;
    }
    bool HasTable(const std::string& table) {
        const std::vector<std::string> names = Tables();
        return std::find(names.begin(), names.end(), table) != names.end();
    }
    std::pair<Fields, int> Describe(const std::string& table) {
        void* db = nullptr;
        void* records = nullptr;
        Fields fields;
        int count = -1;
        if (OpenDB(server, "zqdb", "", "", db, 2) == 1 &&
            SelectAllRecord(db, records, table) == 1) {
            GetFields(records, fields);
            GetRecordCount(records, count);
        }
        CloseRSHandle(records);
        CloseDBHandle(db);
        return {fields, count};
    }
    void ExpectAllClosed() {
        EXPECT_TRUE(server_->listener().WaitFor(
            [](const standins::ListenerStats& stats) { return stats.open == 0; }));
    }
};

const Fields kAddressFields = {{"Mac", 1}, {"Ip", 1}, {"DeviceIp", 1}, {"Port", 3}};

TEST_F(ServerTablesCommandTest, NothingHappensUnlessTheQuestionIsAnsweredYes) {
    for (unsigned answer : {static_cast<unsigned>(IDNO), static_cast<unsigned>(IDOK), 0u}) {
        SCOPED_TRACE(answer);
        EXPECT_EQ(Run(answer), std::vector<unsigned>{kTextQuestion});
        EXPECT_TRUE(Opens().empty());
        EXPECT_FALSE(HasTable("RightIpMac"));
    }
}

TEST_F(ServerTablesCommandTest, MakesTheTablesAndAnExistingOperationLogIsNoError) {
    ASSERT_TRUE(HasTable("OperateLog"));
    const std::pair<Fields, int> logBefore = Describe("OperateLog");
    ASSERT_GT(logBefore.second, 0);
    EXPECT_EQ(Run(), (std::vector<unsigned>{kTextQuestion, kTextDone}));
    EXPECT_TRUE(HasTable("RightIpMac"));
    EXPECT_TRUE(HasTable("NetDevConfMgrLog"));
    EXPECT_EQ(Describe("RightIpMac"), std::make_pair(kAddressFields, 0));
    // The operators' log keeps its records.
    EXPECT_EQ(Describe("OperateLog"), logBefore);
    const Fields configFields = {
        {"CurState", 1}, {"MonitorId", 1}, {"CreateTime", 9}, {"Config", 8}};
    EXPECT_EQ(Describe("NetDevConfMgrLog").first, configFields);
    ExpectAllClosed();
}

TEST_F(ServerTablesCommandTest, AnExistingAddressTableIsMadeAnew) {
    void* db = nullptr;
    ASSERT_EQ(OpenDB(server, "zqdb", "", "", db, 1), 1);
    Fields old = {{"Mac", 1}, {"Note", 1}};
    ASSERT_EQ(CreateTable(db, "RightIpMac", old, 2, 0), 1);
    std::list<vorn::VariableData> values = {vorn::VariableData("00-11-22-33-44-55"),
                                            vorn::VariableData("kept?")};
    ASSERT_EQ(AppendRecord(db, "RightIpMac", values), 1);
    CloseDBHandle(db);
    ASSERT_EQ(Describe("RightIpMac").second, 1);

    EXPECT_EQ(Run(), (std::vector<unsigned>{kTextQuestion, kTextDone}));
    EXPECT_EQ(Describe("RightIpMac"), std::make_pair(kAddressFields, 0));
    ExpectAllClosed();
}

TEST_F(ServerTablesCommandTest, TheDatabaseOpensWithFlagsOneThenTwo) {
    // Flags 1 make the database when it is missing; flags 2 only open an existing one.
    struct Case {
        const char* what;
        bool sample;       // the record database exists
        int refusedOpens;  // the first opens the server refuses
        bool done;         // else text 32881 and no table
        std::vector<int> opens;
    };
    const Case cases[] = {
        {"missing, made by the first open", false, 0, true, {1, 1}},
        {"missing, first open refused: the second does not make it", false, 1, false, {205, 203}},
        {"present, first open refused: the second opens it", true, 1, true, {205, 1, 1}},
        {"present, both refused", true, 2, false, {205, 205}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RestartServer(c.sample);
        if (c.refusedOpens > 0) FailNext(-1, c.refusedOpens, 205);
        const std::vector<unsigned> texts = Run();
        const std::vector<int> opens = Opens();
        server_->ClearFaults();
        if (c.done) {
            EXPECT_EQ(texts, (std::vector<unsigned>{kTextQuestion, kTextDone}));
            EXPECT_TRUE(HasTable("RightIpMac"));
        } else {
            EXPECT_EQ(texts, (std::vector<unsigned>{kTextQuestion, kTextNoDatabase}));
            EXPECT_FALSE(HasTable("RightIpMac"));
        }
        EXPECT_EQ(opens, c.opens);
        ExpectAllClosed();
    }
}

TEST_F(ServerTablesCommandTest, FailuresShowTheirTexts) {
    // The address table cannot be made: the error goes to the log and the command ends.
    FailNext(1, 1, 206);
    testing::internal::CaptureStdout();
    EXPECT_EQ(Run(), (std::vector<unsigned>{kTextQuestion, kTextAddressTableFailed}));
    const std::string logged = testing::internal::GetCapturedStdout();
    EXPECT_NE(logged.find("206"), std::string::npos) << logged;
    server_->ClearFaults();
    EXPECT_FALSE(HasTable("RightIpMac"));
    EXPECT_FALSE(HasTable("NetDevConfMgrLog"));
    ExpectAllClosed();

    // The operation log cannot be made: said, and the command goes on to its end.
    PassCreations(1);
    FailNext(1, 1, 206);
    EXPECT_EQ(Run(), (std::vector<unsigned>{kTextQuestion, kTextOperateLogFailed, kTextDone}));
    server_->ClearFaults();
    EXPECT_TRUE(HasTable("RightIpMac"));
    EXPECT_TRUE(HasTable("NetDevConfMgrLog"));
    ExpectAllClosed();

    // The configuration-change log's result is not looked at. (All three exist now: the address
    // table's two creations and the operation log's go through first.)
    PassCreations(3);
    FailNext(1, 1, 206);
    EXPECT_EQ(Run(), (std::vector<unsigned>{kTextQuestion, kTextDone}));
    server_->ClearFaults();
    ExpectAllClosed();
}

}  // namespace
}  // namespace frame_commands_test
