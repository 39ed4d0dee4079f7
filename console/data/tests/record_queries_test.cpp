// Record queries over HTTP: the record-list and passive-log reply parsers on crafted replies,
// and the four requests against the stand-in web service (values that must be encoded, a stalled
// reply, the passive logs of the core switch).
#include "console/data/record_queries.h"

#include <memory>

#include <gtest/gtest.h>

#include "data_server_fixture.h"
#include "platform/debug_output.h"
#include "rollup/rollup.h"
#include "standins/web_service.h"

namespace {

// Owns the definitions a test adds or a parser appends through &list, and deletes them when the
// test's scope ends. Do not copy it, as both copies would delete the same objects.
struct OwnedDefinitions {
    ~OwnedDefinitions() {
        for (CReturn* d : list) delete d;
    }
    CReturn* Add(const char* name) {
        auto* d = new CReturn;
        d->m_strName = name;
        list.push_back(d);
        return d;
    }
    std::list<CReturn*> list;
};

// Uses EXPECT because the ASSERT macros return without a value and do not compile in a function
// that returns one. A wrong type is therefore recorded and the read goes on.
std::int64_t TimeOf(const vorn::VariableData& value) {
    vorn::TimeFace time;
    EXPECT_EQ(value.GetType(), vorn::VariableData::kTimeFace);
    value.GetTimeFace(time);
    return time.GetTime();
}

// The fixed items are recognised by name and need no type tag: "zqrid" and "zq_monitortime" become
// time values. "State" is stored as "zq_stat" after ZqSaveDataToSrcStat has mapped its number. The
// call returns false although a row was stored, so the result must not be read as "no records".
TEST(RecordReplyTest, FixedItemsBecomeTheRowsFields) {
    RecordRows rows;
    EXPECT_FALSE(
        ParseRecordReplyText("zqrid,12;zq_monitortime,1718000000;State,3?3;&", &rows, nullptr));
    ASSERT_EQ(rows.size(), 1u);
    const RecordRow& row = rows.front();
    EXPECT_EQ(TimeOf(row.at("zqrid")), 12);
    EXPECT_EQ(TimeOf(row.at("zq_monitortime")), 1718000000);
    EXPECT_EQ(row.at("zq_stat").GetType(), vorn::VariableData::kInt);
    EXPECT_EQ(row.at("zq_stat").GetInt(), ZqSaveDataToSrcStat(3));
    EXPECT_EQ(row.count("State"), 0u);
}

TEST(RecordReplyTest, ValuesAreTypedByTheirTag) {
    struct Case {
        const char* item;
        int type;
        const char* text;  // expected text form, checked per type
    };
    // The number after '?' selects the type, and tags such as 0 and 11 give an empty value.
    // Percent codes are decoded after the split at '?', so "a%3Fb?1" keeps its question mark as
    // text. 1099511627776 is 2 to the power of 40 and fits only the 64-bit type.
    const Case cases[] = {
        {"v,12.5?6;", vorn::VariableData::kDouble, "12.5"},
        {"v,12.5?7;", vorn::VariableData::kDouble, "12.5"},
        {"v,x?0;", vorn::VariableData::kEmpty, ""},
        {"v,x?11;", vorn::VariableData::kEmpty, ""},
        {"v,42?3;", vorn::VariableData::kInt, "42"},
        {"v,42?2;", vorn::VariableData::kInt, "42"},
        {"v,1099511627776?4;", vorn::VariableData::kInt64, "1099511627776"},
        {"v,%E4%B8%AD%20a?1;", vorn::VariableData::kString, "中 a"},
        {"v,?1;", vorn::VariableData::kString, ""},
        {"v,a%3Fb?1;", vorn::VariableData::kString, "a?b"},
        {"v,1,2,3?3;", vorn::VariableData::kInt, "123"},  // commas after the first dropped
        {"v,ab?8;", vorn::VariableData::kBinary, "ab"},
        {"v,77?9;", vorn::VariableData::kTimeFace, "77"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        RecordRows rows;
        // The closing '&' is added here because a record without it would not be stored.
        ParseRecordReplyText((std::string(c.item) + "&").c_str(), &rows, nullptr);
        ASSERT_EQ(rows.size(), 1u);
        const vorn::VariableData& v = rows.front().at("v");
        // ASSERT, so that no getter below is called on a value of another type. It leaves the
        // whole test, and the cases after a failing one are not run.
        ASSERT_EQ(v.GetType(), c.type);
        // kEmpty has no branch: for it the type check above is the whole test.
        switch (c.type) {
            case vorn::VariableData::kDouble:
                EXPECT_DOUBLE_EQ(v.GetDouble(), std::atof(c.text));
                break;
            case vorn::VariableData::kInt:
                EXPECT_EQ(v.GetInt(), std::atoi(c.text));
                break;
            case vorn::VariableData::kInt64:
                EXPECT_EQ(v.GetInt64(), std::atoll(c.text));
                break;
            case vorn::VariableData::kString:
                EXPECT_STREQ(v.GetString(), c.text);
                break;
            case vorn::VariableData::kBinary:
                // The string is built from pointer and length, so the comparison covers the length
                // too and does not rely on a terminating NUL.
                EXPECT_EQ(std::string(reinterpret_cast<const char*>(v.GetBinaryData()),
                                      static_cast<std::size_t>(v.GetBinaryLength())),
                          c.text);
                break;
            case vorn::VariableData::kTimeFace:
                EXPECT_EQ(TimeOf(v), std::atoll(c.text));
                break;
        }
    }
}

// A record counts only once its '&' has been read: of the three here, the last is left out and two
// rows remain.
TEST(RecordReplyTest, RecordsNeedTheirClosingAmpersand) {
    RecordRows rows;
    ParseRecordReplyText("zqrid,1;&zqrid,2;&zqrid,3;", &rows, nullptr);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(TimeOf(rows.back().at("zqrid")), 2);
    // An item without its ';' is not stored; a later item of one name replaces an earlier one.
    rows.clear();
    // "b" is lost for want of its ';' even though the '&' follows, while the record itself is
    // still stored with "a".
    ParseRecordReplyText("a,1?3;a,2?3;b,5?3&", &rows, nullptr);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().at("a").GetInt(), 2);
    EXPECT_EQ(rows.front().count("b"), 0u);
}

// With a definition list, ordinary items are kept only if a definition has their name, so "loss"
// stays and "roundtrip" goes. The fixed items pass without one, with "State" and "Error" stored as
// "zq_stat" and "zq_statdes". Passing nullptr instead turns the filter off.
TEST(RecordReplyTest, DefinitionFilterKeepsTheFixedItems) {
    OwnedDefinitions defs;
    defs.Add("loss");
    RecordRows rows;
    ParseRecordReplyText(
        "zqrid,4;zq_monitortime,9;State,1?3;Error,down%20now?1;loss,5?6;"
        "roundtrip,7?6;&",
        &rows, &defs.list);
    ASSERT_EQ(rows.size(), 1u);
    const RecordRow& row = rows.front();
    EXPECT_EQ(row.count("roundtrip"), 0u);
    EXPECT_DOUBLE_EQ(row.at("loss").GetDouble(), 5.0);
    EXPECT_STREQ(row.at("zq_statdes").GetString(), "down now");
    EXPECT_EQ(row.count("zq_stat"), 1u);
    EXPECT_EQ(row.count("zqrid"), 1u);
    EXPECT_EQ(row.count("zq_monitortime"), 1u);
}

// Each attribute of an <r> entry belongs to the field whose zqname it bears. The second entry has
// no "m" at all, the third has an empty one; the tests below depend on that difference.
const char* const kLogReply =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<result ret=\"suc\"><fields>"
    "<f zqname=\"t\" zqlabel=\"时间\" zqdatatype=\"datetime\" zqunit=\"\"/>"
    "<f zqname=\"n\" zqlabel=\"Count\" zqdatatype=\"int32\" zqunit=\"\" zqvar=\"2\"/>"
    "<f zqname=\"big\" zqlabel=\"Big\" zqdatatype=\"int64\" zqunit=\"B\"/>"
    "<f zqname=\"m\" zqlabel=\"消息\" zqdatatype=\"text\" zqunit=\"\"/>"
    "<f zqname=\"d\" zqlabel=\"D\" zqdatatype=\"float\" zqunit=\"%\"/>"
    "</fields><datas>"
    "<r t=\"100\" n=\"7\" big=\"1099511627776\" m=\"配置 &amp; &lt;x&gt;\" d=\"0.5\"/>"
    "<r t=\"101\" n=\"8\" big=\"1\" d=\"1.5\"/>"
    "<r t=\"102\" n=\"9\" big=\"2\" m=\"\" d=\"2.5\"/>"
    "</datas></result>";

// Values carry no tag here, so each is typed by its field's zqdatatype: "7" becomes an int, "100"
// a time. Definitions take their index from the order of the fields, and only "n" carries the
// optional zqvar.
TEST(LogReplyTest, FieldsBecomeDefinitionsAndCompleteEntriesRows) {
    OwnedDefinitions defs;
    RecordRows rows;
    ASSERT_TRUE(ParseLogReplyXml(&defs.list, kLogReply, &rows));
    ASSERT_EQ(defs.list.size(), 5u);
    auto it = defs.list.begin();
    const CReturn& t = **it++;
    const CReturn& n = **it++;
    EXPECT_STREQ(t.m_strName, "t");
    EXPECT_STREQ(t.m_strLabel, "时间");
    EXPECT_EQ(t.m_bNumeric, 0);
    EXPECT_EQ(t.m_nIndex, 0);
    EXPECT_STREQ(n.m_strVar, "2");
    EXPECT_EQ(n.m_bNumeric, 1);
    EXPECT_EQ(n.m_nIndex, 1);
    EXPECT_EQ(n.m_bFlag, 1);
    // The second entry lacks "m": dropped; the others give rows.
    ASSERT_EQ(rows.size(), 2u);
    const RecordRow& first = rows.front();
    EXPECT_EQ(TimeOf(first.at("t")), 100);
    EXPECT_EQ(first.at("n").GetInt(), 7);
    EXPECT_EQ(first.at("big").GetInt64(), 1099511627776LL);
    EXPECT_STREQ(first.at("m").GetString(), "配置 & <x>");
    EXPECT_DOUBLE_EQ(first.at("d").GetDouble(), 0.5);
    // The last row is entry 102, which shows that an empty attribute counts as present and only an
    // absent one drops the entry.
    EXPECT_EQ(TimeOf(rows.back().at("t")), 102);
}

// The status must be exactly "suc" in lower case, and each field needs its zqunit even if that is
// empty. Without fields the entries have no types, so that reply fails as well.
TEST(LogReplyTest, FailedRepliesGiveFalse) {
    struct Case {
        const char* name;
        std::string xml;
    };
    // Shared by the first two cases, so that the ret attribute alone makes them fail.
    const std::string fields =
        "<fields><f zqname=\"a\" zqlabel=\"A\" zqdatatype=\"text\" zqunit=\"\"/></fields>";
    const Case cases[] = {
        {"ret in capitals", "<result ret=\"SUC\">" + fields + "</result>"},
        {"no ret", "<result>" + fields + "</result>"},
        {"not XML", "<result ret=\"suc\"><fields>"},
        {"empty", ""},
        {"field without zqunit",
         "<result ret=\"suc\"><fields><f zqname=\"a\" zqlabel=\"A\" zqdatatype=\"text\"/>"
         "</fields></result>"},
        {"no fields", "<result ret=\"suc\"><datas><r a=\"1\"/></datas></result>"},
        {"nested too deep", "<result ret=\"suc\">" + std::string(300, '<') + "</result>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnedDefinitions defs;
        RecordRows rows;
        EXPECT_FALSE(ParseLogReplyXml(&defs.list, c.xml.c_str(), &rows));
        // A failed parse must leave both outputs empty, with no half-read definitions for the
        // caller to handle.
        EXPECT_TRUE(defs.list.empty());
        EXPECT_TRUE(rows.empty());
    }
}

// The document declares an entity that stands for a local file. The parser's result is ignored on
// purpose: it may reject the text or leave the entity out, and the loop then has little or nothing
// to look at. Only file content turning up in a row fails the test.
TEST(LogReplyTest, ExternalEntitiesAreNotResolved) {
    const std::string xml =
        "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
        "<result ret=\"suc\"><fields><f zqname=\"m\" zqlabel=\"M\" zqdatatype=\"text\" "
        "zqunit=\"\"/></fields><datas><r m=\"&x;\"/></datas></result>";
    OwnedDefinitions defs;
    RecordRows rows;
    ParseLogReplyXml(&defs.list, xml.c_str(), &rows);
    for (const RecordRow& row : rows)
        EXPECT_EQ(std::string(row.at("m").GetString()).find("root:"), std::string::npos);
}

// Pairs before the '&' are keyed by decoded name, those after it by number. Each pair needs its
// ';', so "tail" is dropped.
TEST(AllDynReplyTest, NamesAndNumbersSplitAtTheFirstAmpersand) {
    std::unordered_map<std::string, std::int32_t> names;
    std::unordered_map<std::int32_t, std::int32_t> ids;
    ParseAllDynReply("a%20b,3;c,1;&7,2;9,4;tail", names, ids);
    // The size is checked first because operator[] would add a missing key and change the count.
    EXPECT_EQ(names.size(), 2u);
    EXPECT_EQ(names["a b"], 3);
    EXPECT_EQ(names["c"], 1);
    EXPECT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[7], 2);
    EXPECT_EQ(ids[9], 4);
    // Without '&' both parts are the whole text.
    names.clear();
    ids.clear();
    ParseAllDynReply("5,1;", names, ids);
    EXPECT_EQ(names["5"], 1);
    EXPECT_EQ(ids[5], 1);
}

// "before" tells the two outcomes apart: a converted text replaces it, a null input leaves it
// alone.
TEST(LocalTextTest, Utf8ConvertsToTheProcessPageOrLeavesTheTextAlone) {
    std::string out = "before";
    Utf8ToLocalText("配置", out);
    EXPECT_EQ(out, "配置");  // the process page is UTF-8 here
    out = "before";
    Utf8ToLocalText(nullptr, out);
    EXPECT_EQ(out, "before");
    std::u16string wide;
    EXPECT_FALSE(Utf8ToWide(nullptr, wide));
    EXPECT_TRUE(Utf8ToWide("ab", wide));
    EXPECT_EQ(wide, u"ab");
}

// Puts a web service in front of the fixture's data server, so that a query passes over HTTP to
// real tables and back through the reply parsers.
class RecordQueryTest : public DataServerFixture {
protected:
    void SetUp() override {
        DataServerFixture::SetUp();
        // A failed ASSERT in the base set-up only leaves that function, so it has to be checked
        // here before a web service is started on a server that may not be there.
        if (HasFatalFailure()) return;
        standins::WebServiceOptions options;
        options.data_port = port_;
        web_ = std::make_unique<standins::WebService>(options);
        std::string error;
        ASSERT_TRUE(web_->Start(&error)) << error;
    }
    // The timeout is set through a free function and would outlast the test that changed it, so it
    // is put back each time. The web service goes before the data server it reads from.
    void TearDown() override {
        SetRecordQueryTimeout(60);
        web_.reset();
        DataServerFixture::TearDown();
    }
    // Makes a table of zqdb with one text field and one record.
    void MakeTable(const std::string& table, const std::string& text) {
        // The ASSERTs in this helper end the helper, not the test that called it; the test then
        // goes on and fails at its own row count.
        void* db = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenDB(server, "zqdb", "", "", db, 1), 1);
        std::list<std::pair<std::string, unsigned char>> fields{{"note", 1}};
        ASSERT_EQ(CreateTable(db, table, fields, 2, 0), 1) << table;
        std::list<vorn::VariableData> values{vorn::VariableData(text.c_str())};
        ASSERT_EQ(AppendRecord(db, table, values), 1);
        CloseDBHandle(db);
    }
    std::unique_ptr<standins::WebService> web_;
    const vorn::TimeFace kBegin{static_cast<std::int64_t>(0)};
    // 4000000000 is beyond a signed 32-bit integer, hence the 64-bit cast. With a begin of 0 the
    // range is wide enough to take in the records the tests create.
    const vorn::TimeFace kEnd{static_cast<std::int64_t>(4000000000LL)};
};

TEST_F(RecordQueryTest, ValuesThatWouldBreakTheQueryAreEncoded) {
    // Left unencoded, "&count=1" would be read as a second parameter and '#' would cut the query
    // short. Each note repeats its table's name, so a row from another table would be noticed.
    for (const std::string table : {"a&count=1", "with blank", "表.SD.1", "x?y=z#w"}) {
        SCOPED_TRACE(table);
        MakeTable(table, "note of " + table);
        RecordRows rows;
        GetDataRecordThHqU(table, &rows, server, web_->port(), 0, kBegin, kEnd, nullptr);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(std::string(rows.front().at("note").GetString()), "note of " + table);
    }
    // Deletion reaches the record of the table named with '&'.
    RecordRows rows;
    GetDataRecordThHqU("a&count=1", &rows, server, web_->port(), 0, kBegin, kEnd, nullptr);
    ASSERT_EQ(rows.size(), 1u);
    vorn::TimeFace id;
    // The record number is stored as a time value like any "zqrid", so it is taken out through
    // TimeFace before it can be used for the deletion.
    rows.front().at("zqrid").GetTimeFace(id);
    EXPECT_TRUE(DeleteRecordThHqU(server, web_->port(), "127.0.0.1", "a&count=1", id.GetTime()));
    // The record is already gone, so the same request must now report false.
    EXPECT_FALSE(DeleteRecordThHqU(server, web_->port(), "127.0.0.1", "a&count=1", id.GetTime()));
}

TEST_F(RecordQueryTest, DeletionCountsOnlyAnExactOk) {
    struct Case {
        std::string reply;
        bool deleted;
    };
    // The body is read up to its first NUL, as the console has always read it.
    const Case cases[] = {{"ok", true},    {"ok\n", false}, {"OK", false},
                          {"fail", false}, {"", false},     {std::string("ok\0tail", 7), true}};
    // The reply is scripted, so table "t" and record 1 need not exist. The last case passes a
    // length of 7 because a plain literal would end at its NUL and repeat the first case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        standins::WebFault fault;
        fault.kind = standins::FaultKind::ScriptedReply;
        fault.match = "DelRecord.dyn";
        fault.reply = c.reply;
        web_->InjectFault(fault);
        EXPECT_EQ(DeleteRecordThHqU(server, web_->port(), "127.0.0.1", "t", 1), c.deleted);
    }
}

TEST_F(RecordQueryTest, SampleRecordsComeWithTheirStates) {
    RecordRows rows;
    GetDataRecordThHqU("1.SD.1.SubMonitor.Ping_1", &rows, server, web_->port(), 0, kBegin, kEnd,
                       nullptr);
    // ASSERT, since the loop below would pass without checking anything if no rows came. A count
    // of 0 sets no small limit, whereas 3 in the second query returns exactly three rows.
    ASSERT_GT(rows.size(), 10u);
    for (const RecordRow& row : rows) {
        EXPECT_EQ(row.count("zqrid"), 1u);
        EXPECT_EQ(row.count("zq_monitortime"), 1u);
        EXPECT_EQ(row.at("zq_stat").GetType(), vorn::VariableData::kInt);
        // The Ping plug-in's outputs come as fields of their own.
        EXPECT_EQ(row.count("roundtrip"), 1u);
        EXPECT_EQ(row.count("loss"), 1u);
    }
    RecordRows three;
    GetDataRecordThHqU("1.SD.1.SubMonitor.Ping_1", &three, server, web_->port(), 3, kBegin, kEnd,
                       nullptr);
    EXPECT_EQ(three.size(), 3u);
}

// With the connection closed on each request, the record query only writes a trace line, the log
// query writes one and returns false, and deletion and group states throw an int.
TEST_F(RecordQueryTest, FailedRequestsAreReportedByEachRequestsRule) {
    std::vector<std::string> trace;
    // The sink refers to the local trace vector and must be cleared before that goes out of scope.
    // The checks up to the reset are EXPECTs, so a failing one does not skip it.
    tarvex::set_debug_output_sink([&](std::string_view t) { trace.emplace_back(t); });
    standins::WebFault fault;
    fault.kind = standins::FaultKind::CloseConnection;
    fault.count = 0;  // every request until cleared
    web_->InjectFault(fault);
    RecordRows rows;
    // One empty row is put in beforehand to show that a failed query neither clears nor extends
    // the list.
    rows.emplace_back();
    GetDataRecordThHqU("1.SD.1.SubMonitor.Ping_1", &rows, server, web_->port(), 0, kBegin, kEnd,
                       nullptr);
    EXPECT_EQ(rows.size(), 1u);  // as it was
    OwnedDefinitions defs;
    EXPECT_FALSE(GetPassiveLogThHqU("syslog", server, server, "TS1", "10.10.1.2", &rows, server,
                                    web_->port(), 0, kBegin, kEnd, &defs.list));
    EXPECT_THROW(DeleteRecordThHqU(server, web_->port(), "h", "t", 1), int);
    std::unordered_map<std::string, std::int32_t> names;
    std::unordered_map<std::int32_t, std::int32_t> ids;
    EXPECT_THROW(GetAllDynThHqU(server, web_->port(), "h", "1.SD.1", names, ids, true), int);
    web_->ClearFaults();
    tarvex::set_debug_output_sink({});
    // Exactly two lines: the requests that throw leave no trace. Only the start of each line is
    // compared, because the error id after it may vary.
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace[0].rfind("GetDataRecordThHqU : get data failed , error id is ", 0), 0u);
    EXPECT_EQ(trace[1].rfind("GetPassiveLogRecord: get data failed , error id is ", 0), 0u);
}

// The delay has to stay longer than the timeout set here; otherwise the reply arrives in time and
// brings the sample rows. TearDown restores the timeout.
TEST_F(RecordQueryTest, StalledReplyEndsAtTheTimeout) {
    SetRecordQueryTimeout(1);
    standins::WebFault fault;
    fault.kind = standins::FaultKind::Delay;
    fault.delay_ms = 4000;
    web_->InjectFault(fault);
    RecordRows rows;
    GetDataRecordThHqU("1.SD.1.SubMonitor.Ping_1", &rows, server, web_->port(), 0, kBegin, kEnd,
                       nullptr);
    EXPECT_TRUE(rows.empty());
}

TEST_F(RecordQueryTest, GroupStatesComeByNameAndNumber) {
    std::unordered_map<std::string, std::int32_t> names;
    std::unordered_map<std::int32_t, std::int32_t> ids;
    EXPECT_EQ(GetAllDynThHqU(server, web_->port(), "127.0.0.1", "1.SD.1", names, ids, true), 1);
    EXPECT_EQ(names.count("1.SD.1.SubMonitor.Ping_1"), 1u);
    // Both halves of the reply should cover the same monitors, so the two maps must be of equal
    // size.
    EXPECT_EQ(names.size(), ids.size());
}

TEST_F(RecordQueryTest, PassiveLogOfTheCoreSwitch) {
    OwnedDefinitions defs;
    RecordRows rows;
    ASSERT_TRUE(GetPassiveLogThHqU("syslog", server, server, "TS1", "10.10.1.2", &rows, server,
                                   web_->port(), 0, kBegin, kEnd, &defs.list));
    ASSERT_GE(defs.list.size(), 5u);
    EXPECT_STREQ(defs.list.front()->m_strName, "zq_monitortime");
    EXPECT_STREQ(defs.list.front()->m_strLabel, "时间");
    ASSERT_EQ(rows.size(), 3u);
    // The second entry holds '<', '>', '&' and quotes, so it shows that text escaped for the XML
    // reply comes back unchanged.
    EXPECT_STREQ(std::next(rows.begin())->at("Content").GetString(),
                 "配置已保存 <running-config> & \"startup\"");
    EXPECT_EQ(rows.front().at("Level").GetInt(), 5);

    // Each query gets a definition list of its own, so the fields of one log kind do not mix with
    // those of another.
    OwnedDefinitions traps;
    RecordRows trapRows;
    ASSERT_TRUE(GetPassiveLogThHqU("snmptrap", server, server, "TS1", "10.10.1.2", &trapRows,
                                   server, web_->port(), 0, kBegin, kEnd, &traps.list));
    EXPECT_EQ(trapRows.size(), 2u);
    OwnedDefinitions none;
    // A log kind can also give false while the connection works, as "eventlog" does for this
    // device.
    EXPECT_FALSE(GetPassiveLogThHqU("eventlog", server, server, "TS1", "10.10.1.2", &trapRows,
                                    server, web_->port(), 0, kBegin, kEnd, &none.list));
}

}  // namespace
