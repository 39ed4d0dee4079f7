#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <thread>

#include "idcoder/idcoder.h"
#include "table_store.h"
#include "test_client.h"

namespace standins::test {
namespace {

using Fields = std::vector<std::pair<std::string, uint8_t>>;

struct Record {
    int64_t id = 0;
    int64_t time = 0;
    std::vector<std::string> values;  // serialised values
};

struct Selection {
    int32_t status = 0;
    std::string fields;  // the field list block
    std::vector<Record> records;
};

class TableServiceTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        db_ = Connect();
        ASSERT_EQ(db_->Call(OpenDbRequest("zqdb")).status, 1);
    }

    int32_t Create(const std::string& table, const Fields& fields, uint32_t flags = 2,
                   int32_t parameter = 0) {
        return db_
            ->Call(Bytes().Raw(TableOp(1, table, flags, parameter)).Counted(FieldList(fields)))
            .status;
    }
    int32_t Append(const std::string& table, const std::vector<std::string>& values) {
        return db_->Call(Bytes().Raw(TableOp(3, table)).Counted(ValueList(values))).status;
    }
    int32_t AppendAt(const std::string& table, int64_t time,
                     const std::vector<std::string>& values) {
        return db_
            ->Call(
                Bytes().Raw(TableOp(19, table)).I32(16).I32(0).I64(time).Counted(ValueList(values)))
            .status;
    }
    Selection Select(const std::string& table, const std::string& selector_and_block) {
        Selection s;
        Head h = db_->Call(Bytes().Raw(TableOp(4, table)).Raw(selector_and_block));
        EXPECT_EQ(h.kind, 2);
        s.status = h.status;
        if (h.status != 1) return s;
        EXPECT_TRUE(db_->ReadCounted(s.fields));
        Head second;
        EXPECT_TRUE(db_->ReadHead(second));
        EXPECT_EQ(second.status, 1);
        std::string data;
        EXPECT_TRUE(db_->ReadCounted(data));
        ParseRecordData(data, s.records);
        return s;
    }
    static void ParseRecordData(const std::string& data, std::vector<Record>& out) {
        wire::Reader r(data);
        int32_t total = 0, count = 0;
        ASSERT_TRUE(r.I32(total) && r.I32(count));
        ASSERT_EQ(static_cast<size_t>(total), data.size());
        for (int32_t i = 0; i < count; ++i) {
            int32_t length = 0, vlength = 0, n = 0, nvalues = 0;
            int64_t stored = 0;
            Record rec;
            ASSERT_TRUE(r.I32(length) && r.I32(vlength) && r.I32(n) && r.I64(rec.time) &&
                        r.I64(stored) && r.I64(rec.id));
            ASSERT_EQ(vlength, length - 36);
            std::string_view values;
            ASSERT_TRUE(r.Bytes(static_cast<size_t>(vlength), values));
            wire::Reader v(values);
            ASSERT_TRUE(v.I32(nvalues));
            for (int32_t k = 0; k < nvalues; ++k) {
                int32_t len = 0;
                std::string_view one;
                ASSERT_TRUE(v.I32(len) && v.Bytes(static_cast<size_t>(len), one));
                rec.values.emplace_back(one);
            }
            out.push_back(rec);
        }
        EXPECT_EQ(r.remaining(), 0u);
    }
    static std::vector<int64_t> Ids(const Selection& s) {
        std::vector<int64_t> ids;
        for (const auto& r : s.records) ids.push_back(r.id);
        return ids;
    }

    std::unique_ptr<Client> db_;
};

std::string SelectorBytes(uint8_t kind, int32_t at8 = 0, int64_t at16 = 0, int64_t at24 = 0) {
    return Bytes().I32(32).U8(kind).Zeros(3).I32(at8).Zeros(4).I64(at16).I64(at24);
}
std::string ByRid(int64_t id, uint8_t mode) {
    return Bytes().Raw(SelectorBytes(5)).I32(16).U8(mode).Zeros(3).I64(id);
}
std::string ByField(const std::string& field, uint8_t op, const std::string& value,
                    bool flag = false) {
    return Bytes()
        .Raw(SelectorBytes(6))
        .I32(60)
        .U8(op)
        .Text(field, 50)
        .U8(flag ? 1 : 0)
        .I32(static_cast<int32_t>(value.size()))
        .Raw(value);
}
std::string ByPoint(int64_t time, uint32_t count, bool flag) {
    return Bytes()
        .Raw(SelectorBytes(7, 0, time))
        .I32(12)
        .U8(flag ? 1 : 0)
        .Zeros(3)
        .I32(static_cast<int32_t>(count));
}

const Fields kMonitorFields = {{"State", 3}, {"Error", 1}, {"data", 1}};

TEST_F(TableServiceTest, AppendedRecordsComeBackWithTheirFieldsInTimeOrder) {
    ASSERT_EQ(Create("1.SD.1.SubMonitor.Ping_1", kMonitorFields), 1);
    ASSERT_EQ(AppendAt("1.SD.1.SubMonitor.Ping_1", 2000, {VInt(1), VText("ok"), VText("a")}), 1);
    ASSERT_EQ(AppendAt("1.SD.1.SubMonitor.Ping_1", 1000, {VInt(3), VText("down"), VText("b")}), 1);
    ASSERT_EQ(Append("1.SD.1.SubMonitor.Ping_1", {VInt(1), VText(""), VEmpty()}), 1);
    Selection s = Select("1.SD.1.SubMonitor.Ping_1", SelectorBytes(3));
    ASSERT_EQ(s.status, 1);
    EXPECT_EQ(s.fields, FieldList(kMonitorFields));
    ASSERT_EQ(s.records.size(), 3u);
    EXPECT_EQ(s.records[0].time, 1000);
    EXPECT_EQ(s.records[0].id, 2);
    EXPECT_EQ(s.records[0].values, (std::vector<std::string>{VInt(3), VText("down"), VText("b")}));
    EXPECT_EQ(s.records[1].time, 2000);
    EXPECT_LE(std::abs(s.records[2].time - NowSeconds()), 5);
    EXPECT_EQ(s.records[2].values[2], VEmpty());
}

TEST_F(TableServiceTest, TableAndDatabaseStatuses) {
    ASSERT_EQ(Create("t", {{"a", 3}}), 1);
    EXPECT_EQ(Create("t", {{"a", 3}}), kTableExists);
    EXPECT_EQ(Append("missing", {VInt(1)}), kNoSuchTable);
    EXPECT_EQ(Select("missing", SelectorBytes(3)).status, kNoSuchTable);
    EXPECT_EQ(db_->Call(TableOp(2, "missing", 0)).status, kNoSuchTable);
    EXPECT_EQ(db_->Call(TableOp(22, "missing", 0)).status, 1);
    EXPECT_EQ(db_->Call(TableOp(2, "t", 0)).status, 1);
    EXPECT_EQ(Append("t", {VInt(1)}), kNoSuchTable);
    EXPECT_EQ(Create("t", {{"a", 3}}), 1) << "a deleted table can be made again";

    auto other = Connect();
    EXPECT_EQ(other->Call(TableOp(5, "", 0)).status, kNoDatabase) << "no database open";
    EXPECT_EQ(other->Call(OpenDbRequest("nodb", 0)).status, kNoDatabase);
    EXPECT_EQ(other->Call(OpenDbRequest("../escape", 1)).status, kBadDatabaseName);
    EXPECT_EQ(other->Call(OpenDbRequest("zqdb", 0)).status, 1) << "exists now";
    Head h = other->Call(Bytes().Raw(TableOp(18, "t")).Counted(ValueList({VInt(1)})));
    EXPECT_EQ(h.status, 1);
    int64_t id = 0;
    ASSERT_TRUE(other->ReadI64(id));
    EXPECT_EQ(id, 1);
}

TEST_F(TableServiceTest, BadListsAndMismatchedValuesAreRefused) {
    ASSERT_EQ(Create("t", {{"n", 3}, {"s", 1}}), 1);
    struct Case {
        const char* what;
        std::string list;
        int32_t status;
    };
    const Case cases[] = {
        {"too few values", ValueList({VInt(1)}), kValuesMismatch},
        {"too many values", ValueList({VInt(1), VText("x"), VText("y")}), kValuesMismatch},
        {"text in an integer field", ValueList({VText("1"), VText("x")}), kValuesMismatch},
        {"a 64-bit integer in a 32-bit field", ValueList({VInt64(5), VText("x")}), 1},
        {"empty values", ValueList({VEmpty(), VEmpty()}), 1},
        {"no values", Bytes().I32(0), kBadList},
        {"trailing bytes", ValueList({VInt(1), VText("x")}) + "zz", kBadList},
        {"value longer than its length", Bytes().I32(2).I32(3).Raw(VInt(1)).Counted(VText("x")),
         kBadList},
        {"text without its end", Bytes().I32(2).Counted(VInt(1)).I32(2).U8(1).U8('x'), kBadList},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db_->Call(Bytes().Raw(TableOp(3, "t")).Counted(c.list)).status, c.status)
            << c.what;
    for (const std::string& fields :
         {Bytes().I32(8).I32(0).str(), FieldList({{"a", 3}, {"a", 1}}), FieldList({{"a", 12}}),
          FieldList({{"", 3}}), Bytes().I32(64).I32(1).I32(55).U8(3).Text("a", 51).str()})
        EXPECT_EQ(db_->Call(Bytes().Raw(TableOp(1, "u", 2)).Counted(fields)).status, kBadList);
}

class SelectorTest : public TableServiceTest {
protected:
    void SetUp() override {
        TableServiceTest::SetUp();
        now_ = NowSeconds();
        ASSERT_EQ(Create("m", kMonitorFields), 1);
        // Ten records, ids 1..10, at now-900 .. now in steps of 100, State k % 3.
        for (int k = 0; k < 10; ++k)
            ASSERT_EQ(AppendAt("m", T(k), {VInt(k % 3), VText("e" + std::to_string(k)), VText("")}),
                      1);
    }
    int64_t T(int k) const { return now_ - (9 - k) * 100; }
    int64_t now_ = 0;
};

TEST_F(SelectorTest, EachKindSelectsItsRecordsOldestFirst) {
    struct Case {
        const char* what;
        std::string selector;
        std::vector<int64_t> ids;
    };
    const Case cases[] = {
        {"newest three", SelectorBytes(1, 3), {8, 9, 10}},
        {"newest none", SelectorBytes(1, 0), {}},
        {"newest more than there are", SelectorBytes(1, 50), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"last 250 seconds", SelectorBytes(2, 0, 250), {8, 9, 10}},
        {"all", SelectorBytes(3), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"between two times", SelectorBytes(4, 0, T(2), T(5)), {3, 4, 5, 6}},
        {"between reversed times", SelectorBytes(4, 0, T(5), T(2)), {}},
        {"id equal", ByRid(4, 2), {4}},
        {"id below", ByRid(3, 1), {1, 2}},
        {"id above", ByRid(8, 3), {9, 10}},
        {"id up to", ByRid(2, 4), {1, 2}},
        {"id from", ByRid(9, 5), {9, 10}},
        {"id missing", ByRid(77, 2), {}},
        {"field equal", ByField("State", 2, VInt(1)), {2, 5, 8}},
        {"field greater", ByField("State", 3, VInt(1)), {3, 6, 9}},
        {"field not equal", ByField("State", 6, VInt(0)), {2, 3, 5, 6, 8, 9}},
        {"field equal, newest only", ByField("State", 2, VInt(1), true), {8}},
        {"text field", ByField("Error", 2, VText("e7")), {8}},
        {"text field ordered", ByField("Error", 5, VText("e8")), {9, 10}},
        {"16-bit value against a 32-bit field",
         ByField("State", 2, Bytes().U8(2).U8(2).U8(0)),
         {3, 6, 9}},
        {"at or before a time", ByPoint(T(5), 2, false), {5, 6}},
        {"from a time on", ByPoint(T(5), 3, true), {6, 7, 8}},
        {"point with no count", ByPoint(T(5), 0, true), {}},
    };
    for (const Case& c : cases) {
        Selection s = Select("m", c.selector);
        EXPECT_EQ(s.status, 1) << c.what;
        EXPECT_EQ(Ids(s), c.ids) << c.what;
        EXPECT_EQ(s.fields, FieldList(kMonitorFields)) << c.what;
    }
}

TEST_F(SelectorTest, SelectorsTheServerCannotApplyAreRefused) {
    struct Case {
        const char* what;
        std::string selector;
        int32_t status;
    };
    const Case cases[] = {
        {"unknown kind", SelectorBytes(9), kBadSelector},
        {"unknown id mode", ByRid(1, 9), kBadSelector},
        {"unknown operator", ByField("State", 7, VInt(1)), kBadSelector},
        {"unknown field", ByField("Nope", 2, VInt(1)), kValuesMismatch},
        {"text against an integer field", ByField("State", 2, VText("1")), kValuesMismatch},
        {"undecodable value", ByField("State", 2, Bytes().U8(3).U8(1)), kBadList},
    };
    for (const Case& c : cases) EXPECT_EQ(Select("m", c.selector).status, c.status) << c.what;
}

TEST_F(SelectorTest, RecordsAreUpdatedInsertedAndDeleted) {
    auto update = [&](int64_t id, const std::vector<std::string>& values) {
        return db_->Call(Bytes().Raw(TableOp(7, "m")).I32(8).I64(id).Counted(ValueList(values)))
            .status;
    };
    auto insert = [&](int64_t id, uint8_t mode, const std::vector<std::string>& values) {
        return db_
            ->Call(Bytes()
                       .Raw(TableOp(9, "m"))
                       .I32(24)
                       .U8(2)
                       .Zeros(3)
                       .I64(id)
                       .U8(mode)
                       .Zeros(7)
                       .Counted(ValueList(values)))
            .status;
    };
    auto erase = [&](uint8_t kind, int64_t key, uint8_t mode) {
        return db_
            ->Call(Bytes()
                       .Raw(TableOp(8, "m", 0))
                       .I32(24)
                       .U8(kind)
                       .Zeros(3)
                       .I64(key)
                       .U8(mode)
                       .Zeros(7))
            .status;
    };
    EXPECT_EQ(update(2, {VInt(9), VText("changed"), VText("")}), 1);
    EXPECT_EQ(Select("m", ByRid(2, 2)).records.at(0).values[1], VText("changed"));
    EXPECT_EQ(update(99, {VInt(9), VText("x"), VText("")}), kNoSuchRecord);

    EXPECT_EQ(insert(100, 2, {VInt(1), VText("inserted"), VText("")}), 1);
    EXPECT_EQ(insert(100, 2, {VInt(1), VText("again"), VText("")}), kRecordIdExists);
    EXPECT_EQ(insert(100, 3, {VInt(1), VText("replaced"), VText("")}), 1);
    EXPECT_EQ(Select("m", ByRid(100, 2)).records.at(0).values[1], VText("replaced"));

    EXPECT_EQ(erase(2, 100, 2), 1);
    EXPECT_EQ(erase(2, 100, 2), kNoSuchRecord);
    EXPECT_EQ(erase(1, T(3), 1), 1);  // everything older than record 4
    EXPECT_EQ(Ids(Select("m", SelectorBytes(3))), (std::vector<int64_t>{4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(erase(2, 9, 5), 1);  // ids from 9 on
    EXPECT_EQ(Ids(Select("m", SelectorBytes(3))), (std::vector<int64_t>{4, 5, 6, 7, 8}));
    EXPECT_EQ(erase(3, 1, 2), kBadSelector);
    // The append after the deletions does not reuse an id.
    Head h = db_->Call(
        Bytes().Raw(TableOp(18, "m")).Counted(ValueList({VInt(0), VText(""), VText("")})));
    int64_t id = 0;
    ASSERT_TRUE(db_->ReadI64(id));
    EXPECT_EQ(h.status, 1);
    EXPECT_EQ(id, 101);
}

TEST_F(TableServiceTest, AppendByFieldNamesFillsTheOthersEmpty) {
    ASSERT_EQ(Create("log", kMonitorFields), 1);
    auto named = [&](const std::vector<std::string>& names,
                     const std::vector<std::string>& values) {
        return db_
            ->Call(Bytes()
                       .Raw(TableOp(3, "log", 2))
                       .Counted(NameList(names))
                       .Counted(ValueList(values)))
            .status;
    };
    EXPECT_EQ(named({"data", "State"}, {VText("d"), VInt(4)}), 1);
    EXPECT_EQ(named({"Nope"}, {VInt(4)}), kValuesMismatch);
    EXPECT_EQ(named({"State", "State"}, {VInt(1), VInt(2)}), kValuesMismatch);
    EXPECT_EQ(named({"State", "data"}, {VInt(1)}), kValuesMismatch);
    Selection s = Select("log", SelectorBytes(3));
    ASSERT_EQ(s.records.size(), 1u);
    EXPECT_EQ(s.records[0].values, (std::vector<std::string>{VInt(4), VEmpty(), VText("d")}));
}

TEST_F(TableServiceTest, AppendReturningIdAnswersTheIdEvenOnFailure) {
    ASSERT_EQ(Create("t", {{"a", 3}}), 1);
    for (int64_t expected : {1, 2}) {
        Head h = db_->Call(Bytes().Raw(TableOp(18, "t")).Counted(ValueList({VInt(5)})));
        int64_t id = 0;
        ASSERT_TRUE(db_->ReadI64(id));
        EXPECT_EQ(h.status, 1);
        EXPECT_EQ(id, expected);
    }
    Head h = db_->Call(Bytes().Raw(TableOp(18, "missing")).Counted(ValueList({VInt(5)})));
    int64_t id = 0;
    ASSERT_TRUE(db_->ReadI64(id));
    EXPECT_EQ(h.status, kNoSuchTable);
    EXPECT_EQ(id, -1);
}

TEST_F(TableServiceTest, TablesAreListedRenamedAndNamedSafely) {
    const std::string odd = "x\"; DROP TABLE dl_tables; --";
    ASSERT_EQ(Create("b", {{"a", 3}}), 1);
    ASSERT_EQ(Create("a", {{"a", 3}}), 1);
    ASSERT_EQ(Create(odd, {{"a", 3}}), 1);
    ASSERT_EQ(Append(odd, {VInt(7)}), 1);
    auto list = [&] {
        Head h = db_->Call(TableOp(5, "", 0));
        EXPECT_EQ(h.status, 1);
        std::string block;
        EXPECT_TRUE(db_->ReadCounted(block));
        return ParseNameList(block);
    };
    EXPECT_EQ(list(), (std::vector<std::string>{"a", "b", odd}));
    auto rename = [&](const std::string& from, const std::string& to) {
        return db_->Call(Bytes().Raw(TableOp(20, from, 0)).I32(260).Text(to, 256)).status;
    };
    EXPECT_EQ(rename("b", "a"), kTableExists);
    EXPECT_EQ(rename("nope", "c"), kNoSuchTable);
    EXPECT_EQ(rename(odd, "c"), 1);
    EXPECT_EQ(list(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Select("c", SelectorBytes(3)).records.at(0).values[0], VInt(7));
}

TEST_F(TableServiceTest, TableParameterKeepsOnlyTheNewestRecords) {
    ASSERT_EQ(Create("ring", {{"a", 3}}, 2, 3), 1);
    for (int i = 1; i <= 5; ++i) ASSERT_EQ(AppendAt("ring", 100 * i, {VInt(i)}), 1);
    EXPECT_EQ(Ids(Select("ring", SelectorBytes(3))), (std::vector<int64_t>{3, 4, 5}));
}

TEST_F(TableServiceTest, DynamicStateDescribesTheNewestRecord) {
    ASSERT_EQ(Create("1.SD.1.SubMonitor.Ping_1", kMonitorFields), 1);
    ASSERT_EQ(AppendAt("1.SD.1.SubMonitor.Ping_1", 1000, {VInt(1), VText(""), VText("")}), 1);
    ASSERT_EQ(AppendAt("1.SD.1.SubMonitor.Ping_1", 2000, {VInt(3), VText("timeout"), VText("")}),
              1);
    ASSERT_EQ(AppendAt("1.SD.1.SubMonitor.Ping_1", 3000, {VInt(3), VText("timeout"), VText("x")}),
              1);

    Head h = db_->Call(TableOp(17, "1.SD.1.SubMonitor.Ping_1"));
    ASSERT_EQ(h.status, 1);
    std::string block;
    ASSERT_TRUE(db_->ReadCounted(block));
    ASSERT_EQ(block.size(), 100u);
    const auto* p = reinterpret_cast<const uint8_t*>(block.data());
    EXPECT_EQ(wire::GetI32(p), 96);
    EXPECT_EQ(wire::GetI64(p + 12), 3000) << "time of the newest record";
    EXPECT_EQ(wire::GetI32(p + 20), 3) << "its state";
    EXPECT_EQ(wire::GetI64(p + 28), 2000) << "in that state since";
    EXPECT_EQ(wire::GetI32(p + 36), 3) << "record count";
    EXPECT_EQ(wire::FieldText(block, 44, 56), "1.SD.1.SubMonitor.Ping_1");

    h = db_->Call(TableOp(16, "1.SD.1.SubMonitor.Ping_1"));
    ASSERT_EQ(h.status, 1);
    ASSERT_TRUE(db_->ReadCounted(block));
    std::vector<Record> records;
    ParseRecordData(
        Bytes().I32(static_cast<int32_t>(block.size() - 100 + 8)).I32(1).Raw(block.substr(100)),
        records);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].id, 3);
    EXPECT_EQ(records[0].values, (std::vector<std::string>{VInt(3), VText("timeout"), VText("x")}));

    ASSERT_EQ(Create("empty", kMonitorFields), 1);
    h = db_->Call(TableOp(16, "empty"));
    ASSERT_EQ(h.status, 1);
    ASSERT_TRUE(db_->ReadCounted(block));
    ASSERT_EQ(block.size(), 140u);
    EXPECT_EQ(wire::GetI32(reinterpret_cast<const uint8_t*>(block.data()) + 100), 40);
    EXPECT_EQ(wire::GetI32(reinterpret_cast<const uint8_t*>(block.data()) + 136), 0);
    EXPECT_EQ(db_->Call(TableOp(17, "missing")).status, kNoSuchTable);
}

TEST_F(TableServiceTest, StateListCoversTheTablesOfAScope) {
    ASSERT_EQ(Create("1.SD.1.SubMonitor.Ping_1", kMonitorFields), 1);
    ASSERT_EQ(Create("1.SD.2.SubMonitor.Cpu_1", kMonitorFields), 1);
    ASSERT_EQ(Create("OperateLog", {{"UserId", 1}}), 1);
    ASSERT_EQ(Append("1.SD.1.SubMonitor.Ping_1", {VInt(4), VText(""), VText("")}), 1);
    ASSERT_EQ(Append("1.SD.2.SubMonitor.Cpu_1", {VInt(1), VText(""), VText("")}), 1);

    auto states = [&](const std::string& scope, uint32_t flag) {
        Head h = db_->Call(TableOp(21, scope, flag));
        EXPECT_EQ(h.status, 1);
        std::string block;
        EXPECT_TRUE(db_->ReadCounted(block));
        return block;
    };
    std::string all = states("", 1);
    wire::Reader r(all);
    int32_t total = 0, n = 0, m = 0;
    ASSERT_TRUE(r.I32(total) && r.I32(n) && r.I32(m));
    EXPECT_EQ(static_cast<size_t>(total), all.size());
    EXPECT_EQ(n, 3);
    EXPECT_EQ(m, 3);
    std::vector<std::pair<uint32_t, int>> numbered;
    for (int i = 0; i < n; ++i) {
        uint32_t code = 0;
        uint8_t state = 0;
        ASSERT_TRUE(r.U32(code) && r.U8(state));
        numbered.emplace_back(code, state);
    }
    std::vector<std::pair<std::string, int>> named;
    for (int i = 0; i < m; ++i) {
        std::string name;
        uint8_t state = 0;
        ASSERT_TRUE(r.CString(name) && r.U8(state));
        named.emplace_back(name, state);
    }
    EXPECT_EQ(named, (std::vector<std::pair<std::string, int>>{{"1.SD.1.SubMonitor.Ping_1", 4},
                                                               {"1.SD.2.SubMonitor.Cpu_1", 1},
                                                               {"OperateLog", 0}}));
    // Numbered entries carry the task id code of the table's name.
    ASSERT_EQ(numbered.size(), named.size());
    for (size_t i = 0; i < named.size(); ++i) {
        EXPECT_EQ(numbered[i].first, GetTaskIDCode(named[i].first.c_str())) << named[i].first;
        EXPECT_EQ(numbered[i].second, named[i].second) << named[i].first;
    }

    std::string scoped = states("1.SD.1", 0);
    EXPECT_EQ(
        scoped,
        Bytes().I32(12 + 25 + 1).I32(0).I32(1).CString("1.SD.1.SubMonitor.Ping_1").U8(4).str());
}

// The list's byte for each table is its newest record's state (by time, then id), clamped to a
// byte, as the dynamic state of that table alone gives it.
TEST_F(TableServiceTest, StateListTakesEachTablesNewestRecordClamped) {
    const struct {
        const char* table;
        Fields fields;
        std::vector<std::pair<int64_t, int32_t>> records;  // time, state
        int listed;
    } cases[] = {
        {"t.empty", kMonitorFields, {}, 0},
        {"t.newest_by_time", kMonitorFields, {{2000, 2}, {1000, 3}}, 2},
        {"t.same_time_last_id", kMonitorFields, {{1000, 2}, {1000, 5}}, 5},
        {"t.above_a_byte", kMonitorFields, {{1000, 300}}, 255},
        {"t.negative", kMonitorFields, {{1000, -4}}, 0},
        {"t.no_state_field", {{"Error", 1}}, {{1000, 7}}, 0},
        {"t.lower_case_field", {{"state", 3}, {"Error", 1}}, {{1000, 6}}, 6},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Create(c.table, c.fields), 1) << c.table;
        for (const auto& [time, state] : c.records) {
            std::vector<std::string> values = {c.fields[0].second == 3 ? VInt(state) : VText("x")};
            for (std::size_t i = 1; i < c.fields.size(); ++i) values.push_back(VText(""));
            ASSERT_EQ(AppendAt(c.table, time, values), 1) << c.table;
        }
    }
    Head h = db_->Call(TableOp(21, "t", 0));
    ASSERT_EQ(h.status, 1);
    std::string list;
    ASSERT_TRUE(db_->ReadCounted(list));
    wire::Reader r(list);
    int32_t total = 0, numbered = 0, named = 0;
    ASSERT_TRUE(r.I32(total) && r.I32(numbered) && r.I32(named));
    std::map<std::string, int> listed;
    for (int32_t i = 0; i < named; ++i) {
        std::string name;
        uint8_t state = 0;
        ASSERT_TRUE(r.CString(name) && r.U8(state));
        listed[name] = state;
    }
    ASSERT_EQ(listed.size(), std::size(cases));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_EQ(listed[c.table], c.listed);
        if (c.records.empty() || c.fields[0].second != 3) continue;
        // The table's own dynamic state agrees once clamped.
        ASSERT_EQ(db_->Call(TableOp(17, c.table)).status, 1);
        std::string block;
        ASSERT_TRUE(db_->ReadCounted(block));
        const int32_t state = wire::GetI32(reinterpret_cast<const uint8_t*>(block.data()) + 20);
        EXPECT_EQ(std::clamp(state, 0, 255), c.listed);
    }
}

TEST_F(TableServiceTest, RecordsSurviveARestart) {
    ASSERT_EQ(Create("t", {{"a", 1}}), 1);
    ASSERT_EQ(Append("t", {VText("kept")}), 1);
    db_.reset();
    server_.reset();
    StartServer();
    db_ = Connect();
    ASSERT_EQ(db_->Call(OpenDbRequest("zqdb", 0)).status, 1);
    EXPECT_EQ(Select("t", SelectorBytes(3)).records.at(0).values,
              (std::vector<std::string>{VText("kept")}));
}

}  // namespace
}  // namespace standins::test

namespace standins::test {
namespace {

TEST_F(TableServiceTest, ConcurrentAppendsGetDistinctIds) {
    ASSERT_EQ(Create("busy", {{"n", 3}}), 1);
    constexpr int kThreads = 4, kEach = 40;
    std::vector<std::vector<int64_t>> ids(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            auto c = Connect();
            if (c->Call(OpenDbRequest("zqdb")).status != 1) return;
            for (int i = 0; i < kEach; ++i) {
                Head h = c->Call(
                    Bytes().Raw(TableOp(18, "busy")).Counted(ValueList({VInt(t * 1000 + i)})));
                int64_t id = 0;
                if (h.status != 1 || !c->ReadI64(id)) return;
                ids[t].push_back(id);
            }
        });
    }
    for (auto& th : threads) th.join();
    std::set<int64_t> all;
    for (const auto& v : ids) {
        EXPECT_EQ(v.size(), static_cast<size_t>(kEach));
        all.insert(v.begin(), v.end());
    }
    EXPECT_EQ(all.size(), static_cast<size_t>(kThreads * kEach));
    EXPECT_EQ(Select("busy", SelectorBytes(3)).records.size(),
              static_cast<size_t>(kThreads * kEach));
}

}  // namespace
}  // namespace standins::test
