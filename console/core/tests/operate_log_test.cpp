// The operation log against the stand-in data server: the record's fields, the table made on
// any "no such table", the reconnect after a lost connection, a text UserId column, and the
// message when the table cannot be made.
#include <gtest/gtest.h>

#include <vector>

#include "console/core/operate_log.h"
#include "console/core/user.h"
#include "data_server_fixture.h"
#include "platform/modules.h"
#include "platform/threads.h"
#include "textpack/textpack.h"

namespace {

// Writes operation records through WriteOperateLog and reads the table back over separate
// connections, so the checks don't depend on the log's own handle. That handle stays open between
// calls, which lets tests drop the table or break the connection underneath it. Injected faults
// hit the next table operations, so a fault has to be set just before the write it is meant for.
// The tests without this fixture check how operation codes map to texts, and what the text library
// holds for them in two languages.
class OperateLogTest : public DataServerFixture {
protected:
    void SetUp() override {
        DataServerFixture::SetUp();
        // The log's handle belongs to no test object and would outlive a test. Closing it here
        // makes the first write connect to this test's own server.
        CloseOperateLogHandle();
        user_.m_nId = 7;
        user_.m_strLoginName = "oper";
        context_.serverAddress = server;
        context_.pcName = "pc-1";
        context_.pcAddress = "10.1.2.3";
        // Only a pointer is stored, so changes to user_ show up in later writes.
        context_.user = &user_;
        // Collects the ids of the texts that would be shown, so a test can also check that nothing
        // was shown.
        context_.showText = [this](int id) { shown_.push_back(id); };
    }
    void TearDown() override {
        // Closed while the server still runs, before the base class takes it down.
        CloseOperateLogHandle();
        DataServerFixture::TearDown();
    }

    // The newest OperateLog record's values; empty when the table has none.
    std::vector<vorn::VariableData> Newest() {
        void* db = nullptr;
        std::vector<vorn::VariableData> out;
        if (OpenDB(server, "zqdb", "", "", db, 0) != 1) return out;
        TableDYN dyn;
        std::list<vorn::VariableData> values;
        // Copied into a vector so that tests can pick a value by its column position.
        if (GetDYN(db, "OperateLog", dyn, values) == 1) out.assign(values.begin(), values.end());
        CloseDBHandle(db);
        return out;
    }
    // Tells the failures apart: -1 when the database can't be opened or the table can't be read,
    // -2 when counting fails. A 0 thus means a table that exists but is empty.
    int Count() {
        void* db = nullptr;
        int n = -1;
        if (OpenDB(server, "zqdb", "", "", db, 0) != 1) return n;
        void* set = nullptr;
        if (SelectAllRecord(db, set, "OperateLog") == 1) {
            if (GetRecordCount(set, n) != 1) n = -2;
            CloseRSHandle(set);
        }
        CloseDBHandle(db);
        return n;
    }
    void DropTable() {
        void* db = nullptr;
        ASSERT_EQ(OpenDB(server, "zqdb", "", "", db, 1), 1);
        // The result is not checked, so the helper also works when there is no table to drop.
        DeleteTable(db, "OperateLog");
        CloseDBHandle(db);
    }
    // A fault for the next `count` table operations (append, create, ...: command 4 of the
    // database service).
    void TableFault(standins::FaultKind kind, int count, int status = 0) {
        standins::Fault f;
        f.kind = kind;
        f.service = 1;
        f.command = 4;
        f.count = count;
        f.status = status;
        server_->InjectFault(f);
    }

    CUser user_;
    OperateLogContext context_;
    std::vector<int> shown_;
};

TEST_F(OperateLogTest, RecordCarriesItsFieldsInTableOrder) {
    // Without the old table, the log has to make its own, and the column types checked below are
    // those it chose.
    DropTable();
    WriteOperateLog(0, "x", context_);
    auto values = Newest();
    ASSERT_EQ(values.size(), 8u);
    EXPECT_EQ(values[0].GetType(), vorn::VariableData::kTimeFace);
    EXPECT_EQ(values[1].GetType(), 3) << "the user id as a 32-bit integer";
    EXPECT_EQ(values[1].GetInt(), 7);
    EXPECT_STREQ(values[2].GetString(), "oper");
    EXPECT_EQ(values[3].GetInt(), 0);
    // Code 0 has no text, so the description is an empty text, a colon and the detail "x".
    EXPECT_STREQ(values[4].GetString(), ":x") << "a code without a text still writes its record";
    EXPECT_STREQ(values[5].GetString(), "pc-1");
    EXPECT_STREQ(values[6].GetString(), "10.1.2.3");
    EXPECT_STREQ(values[7].GetString(), "");
    EXPECT_TRUE(shown_.empty());
}

TEST_F(OperateLogTest, FirstRecordAfterTheTableWasLostIsKept) {
    DropTable();
    WriteOperateLog(131, "oper", context_);
    ASSERT_EQ(Count(), 1);
    // The log's handle is still open from the first write, so the next append meets a missing
    // table on a working connection.
    DropTable();
    WriteOperateLog(132, "oper", context_);
    // The append is refused, the table is made and the same record is appended again. Without that
    // repeat the count would be 0.
    EXPECT_EQ(Count(), 1) << "the table is made again on the first 202";
    EXPECT_EQ(Newest().at(3).GetInt(), 132);
}

TEST_F(OperateLogTest, LostConnectionReconnectsAndMakesTheTable) {
    DropTable();
    WriteOperateLog(11, "first", context_);  // opens the handle
    // The count of 1 breaks the next append only; the repeat on the new connection must go
    // through.
    TableFault(standins::FaultKind::CloseConnection, 1);
    WriteOperateLog(12, "second", context_);
    EXPECT_EQ(Count(), 2) << "appended again on a new connection";
    DropTable();
    // Two failures in one write: the first append loses its connection, and the repeat on the new
    // one finds no table. The log has to recover from both to keep the record.
    TableFault(standins::FaultKind::CloseConnection, 1);
    WriteOperateLog(13, "third", context_);
    // The first two records went with the dropped table, so only the third is left.
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(Newest().at(3).GetInt(), 13);
}

TEST_F(OperateLogTest, TextUserIdColumnGetsDecimalText) {
    void* db = nullptr;
    ASSERT_EQ(OpenDB(server, "zqdb", "", "", db, 1), 1);
    DeleteTable(db, "OperateLog");
    // UserId is made with type 1, like the name columns, where the log's own table holds an
    // integer. The log must follow the column it finds, so user 7 is stored as "7".
    std::list<std::pair<std::string, unsigned char>> fields = {
        {"CreatTime", 9},   {"UserId", 1},      {"UserName", 1},  {"OperateType", 3},
        {"Description", 1}, {"LoginPCName", 1}, {"LoginPCIp", 1}, {"Remark", 1},
    };
    ASSERT_EQ(CreateTable(db, "OperateLog", fields, 2, 0), 1);
    CloseDBHandle(db);
    WriteOperateLog(41, "", context_);
    auto values = Newest();
    ASSERT_EQ(values.size(), 8u);
    EXPECT_STREQ(values[1].GetString(), "7");
}

TEST_F(OperateLogTest, TableThatCannotBeMadeShowsItsText) {
    DropTable();
    // The append answers "no such table", and so does the table's creation.
    TableFault(standins::FaultKind::ForceStatus, 2, 202);
    WriteOperateLog(21, "x", context_);
    // The count of 2 covers the append and the creation after it, so the log gives up and reports
    // one text.
    EXPECT_EQ(shown_, std::vector<int>{kTextOperateLogTableFailed});
    EXPECT_EQ(Count(), -1) << "no table, no record";
}

TEST_F(OperateLogTest, NoUserOrNoServerWritesNothingAndNeverFails) {
    // With the table gone, a count of -1 afterwards proves that the call without a user did not
    // even create one.
    DropTable();
    OperateLogContext none = context_;
    none.user = nullptr;
    WriteOperateLog(2, "x", none);
    EXPECT_EQ(Count(), -1);
    server_->Stop();
    WriteOperateLog(2, "x", context_);
    // An unreachable server stays silent; the message is for a table that can't be made.
    EXPECT_TRUE(shown_.empty());
}

class TextHost : public TestDataHost {
public:
    // The "%d" would change if the text went through a formatting call, so finding it intact shows
    // that texts are used as they are.
    std::string LoadText(int id) override { return "T" + std::to_string(id) + "%d"; }
};

TEST(OperateTypeTextTest, CodesMapToTheirTexts) {
    TextHost host;
    const struct {
        int code;
        int id;
    } cases[] = {{2, 33043}, {26, 165}, {36, 166}, {131, 32906}, {132, 34810}, {123, 34453},
                 {0, 0},     {1, 0},    {27, 0},   {133, 0},     {-11, 0}};
    for (const auto& c : cases) {
        // A code without a text maps to id 0, and its text is then empty: the host is not asked
        // for id 0, which would have given "T0%d".
        EXPECT_EQ(GetOperateTypeTextId(c.code), c.id) << c.code;
        EXPECT_EQ(GetOperateTypeText(c.code), c.id ? "T" + std::to_string(c.id) + "%d" : "")
            << "used as they are: " << c.code;
    }
}

TEST(OperateTypeTextTest, EveryTypeHasItsTextInBothLanguages) {
    HMODULE textpack = LoadLibraryA("Textpack.dll");
    ASSERT_NE(textpack, nullptr) << tarvex::last_load_error();
    auto load = reinterpret_cast<LoadStirngFn>(GetProcAddress(textpack, "LoadStirng"));
    ASSERT_NE(load, nullptr);
    const std::vector<int> codes = GetOperateTypeCodes();
    EXPECT_EQ(codes.size(), 47u);
    for (LCID locale : {1033, 2052}) {
        // The thread's locale selects the language of the loaded text: 1033 is US English, 2052
        // simplified Chinese.
        SetThreadLocale(locale);
        for (int code : codes) {
            char text[256] = {};
            EXPECT_GT(load(static_cast<unsigned>(GetOperateTypeTextId(code)), text, sizeof text), 0)
                << "code " << code << ", locale " << locale;
        }
        char text[256] = {};
        EXPECT_GT(load(kTextOperateLogTableFailed, text, sizeof text), 0) << locale;
    }
    // The locale belongs to the thread and would carry over into the tests that follow.
    SetThreadLocale(1033);
    FreeLibrary(textpack);
}

// The code is area x 10 + action: the operation log's reader tells a device added from a group
// added by these texts alone.
TEST(OperateTypeTextTest, NodeCodesNameTheirObjectAndAction) {
    HMODULE textpack = LoadLibraryA("Textpack.dll");
    ASSERT_NE(textpack, nullptr) << tarvex::last_load_error();
    auto load = reinterpret_cast<LoadStirngFn>(GetProcAddress(textpack, "LoadStirng"));
    ASSERT_NE(load, nullptr);
    const struct {
        int area;
        const char* english;
        const char* chinese;
    } areas[] = {{1, "group", "组"}, {2, "device", "设备"}, {3, "monitor", "监测器"}};
    const struct {
        int action;
        const char* english;
        const char* chinese;
    } actions[] = {{1, "Add", "添加"},     {2, "Edit", "编辑"},   {3, "Delete", "删除"},
                   {4, "Disable", "禁用"}, {5, "Enable", "启用"}, {6, "for a time", "定时"}};
    for (const auto& area : areas) {
        for (const auto& action : actions) {
            // For example, a device (2) being deleted (3) gives code 23, whose text must contain
            // both "device" and "Delete".
            const int code = area.area * 10 + action.action;
            if (GetOperateTypeTextId(code) == 0) continue;  // groups are not disabled for a time
            char text[256] = {};
            SetThreadLocale(1033);
            ASSERT_GT(load(static_cast<unsigned>(GetOperateTypeTextId(code)), text, sizeof text),
                      0);
            // The search is case sensitive: the action opens the text with a capital, while the
            // object's word is in lower case.
            EXPECT_NE(std::string(text).find(area.english), std::string::npos)
                << code << ": " << text;
            EXPECT_NE(std::string(text).find(action.english), std::string::npos)
                << code << ": " << text;
            // The same buffer is loaded again under the other locale, so the English checks have
            // to come before this switch.
            SetThreadLocale(2052);
            ASSERT_GT(load(static_cast<unsigned>(GetOperateTypeTextId(code)), text, sizeof text),
                      0);
            EXPECT_NE(std::string(text).find(area.chinese), std::string::npos)
                << code << ": " << text;
            EXPECT_NE(std::string(text).find(action.chinese), std::string::npos)
                << code << ": " << text;
        }
    }
    SetThreadLocale(1033);
    FreeLibrary(textpack);
}

TEST(OperateLogPcTest, HostNameAndAnAddressAreFound) {
    std::string name, address;
    LookupLoginPc(name, address);
    EXPECT_FALSE(name.empty());
    // The machine may have no address to report, and that is accepted; the name is required. An
    // address that is given must be in dotted form.
    if (!address.empty()) {
        EXPECT_NE(address.find('.'), std::string::npos);
    }
}

}  // namespace
