// The log-view records and queries: the three record readers on row texts, the reply rules on
// bodies the web stand-in is told to send, and whole queries over the sample log tables.
#include "console/data/log_view_query.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "console/data/log_view_records.h"
#include "data_server_fixture.h"
#include "foundation/http/url_helpers.h"
#include "standins/web_service.h"

namespace {

// Encodes every byte, letters included, so "{" becomes "%7B" and no character of the JSON can
// clash with the reply around it. The loop variable is unsigned because a negative char would give
// a negative index into digits.
std::string Encoded(const std::string& json) {
    std::string out;
    static const char digits[] = "0123456789ABCDEF";
    for (unsigned char c : json) {
        out += '%';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

TEST(LogViewRecordsTest, AlertReportRowsReadAsTheServiceWritesThem) {
    // The row id tells the outcomes apart: a row that could not be read keeps the initial -1,
    // while a row that was read but has no zqrid gives 0.
    struct Case {
        const char* what;
        std::string text;
        std::int32_t alertId;
        std::string remark;
        std::int64_t sendTime;
        std::int64_t rid;
    } cases[] = {
        {"empty text", "", 0, "", 0, -1},
        {"not JSON", "%7Bnot", 0, "", 0, -1},
        {"JSON that is not an object", "12", 0, "", 0, -1},
        {"no zqrid", Encoded("{\"AlertId\":4}"), 4, "", 0, 0},
        {"fraction cut", Encoded("{\"SendTime\":12.9,\"zqrid\":7}"), 0, "", 12, 7},
        {"negative fraction cut towards zero", Encoded("{\"SendTime\":-12.9}"), 0, "", -12, 0},
        {"plus is a blank", "%7B%22Remark%22:%22a+b%22%7D", 0, "a b", 0, 0},
        {"encoded plus stays", "%7B%22Remark%22:%22a%2Bb%22%7D", 0, "a+b", 0, 0},
        {"code-page bytes unchanged", "%7B%22Remark%22:%22%C4%E3%22%7D", 0, "\xC4\xE3", 0, 0},
        {"an int as a double is cut", Encoded("{\"AlertId\":3.7}"), 3, "", 0, 0},
        {"number where a text belongs converts", Encoded("{\"Remark\":5}"), 0, "5", 0, 0},
        {"text where a number belongs: not read", Encoded("{\"AlertId\":\"4\",\"zqrid\":9}"), 0, "",
         0, -1},
        {"time beyond 64 bits: not read", Encoded("{\"SendTime\":1e300,\"AlertId\":2}"), 0, "", 0,
         -1},
        {"int beyond 32 bits: not read", Encoded("{\"AlertId\":4294967296}"), 0, "", 0, -1},
        {"object where a text belongs: not read", Encoded("{\"Remark\":{}}"), 0, "", 0, -1},
    };
    for (const Case& c : cases) {
        // A new record for each case, because a failed parse leaves the old values in place and
        // would show those of the case before.
        AlertReportJson r;
        ParseAlertReportJson(r, c.text);
        EXPECT_EQ(r.AlertId, c.alertId) << c.what;
        EXPECT_EQ(r.Remark, c.remark) << c.what;
        EXPECT_EQ(r.SendTime, c.sendTime) << c.what;
        EXPECT_EQ(r.zqrid, c.rid) << c.what;
    }
}

TEST(LogViewRecordsTest, AFailedRowLeavesWhatWasReadBefore) {
    EventLogJson e;
    ParseEventLogJson(e, Encoded("{\"MonitorId\":\"m1\",\"Rollup\":3,\"CreateTime\":100,"
                                 "\"zqrid\":5,\"Source\":\"s\",\"LastRollup\":1}"));
    ASSERT_EQ(e.MonitorId, "m1");
    // MonitorId is valid and comes before the bad Rollup, yet "m1" stays: a row is taken as a
    // whole or not at all.
    ParseEventLogJson(e, Encoded("{\"MonitorId\":\"m2\",\"Rollup\":\"x\"}"));
    EXPECT_EQ(e.MonitorId, "m1");
    EXPECT_EQ(e.Rollup, 3);
    EXPECT_EQ(e.CreateTime, 100);
    EXPECT_EQ(e.zqrid, 5);
    EXPECT_EQ(e.LastRollup, 1);

    OperateLogJson o;
    // This record starts with row id 0, not -1 as the alert record does, so its id alone does not
    // tell an unread row from a row without one.
    EXPECT_EQ(o.zqrid, 0);
    ParseOperateLogJson(o, Encoded("{\"UserId\":2,\"UserName\":\"oper\",\"CreateTime\":7.5,"
                                   "\"LoginPCIp\":\"10.0.0.6\",\"OperateType\":132}"));
    EXPECT_EQ(o.UserId, 2);
    EXPECT_EQ(o.UserName, "oper");
    EXPECT_EQ(o.CreateTime, 7);
    EXPECT_EQ(o.LoginPCIp, "10.0.0.6");
    EXPECT_EQ(o.OperateType, 132);
    EXPECT_EQ(o.zqrid, 0);
}

// Checks the type, then gives the time as a number for comparing. EXPECT is used because ASSERT
// needs a function that returns void.
std::int64_t Time(const vorn::VariableData& v) {
    EXPECT_EQ(v.GetType(), vorn::VariableData::kTimeFace);
    vorn::TimeFace t;
    v.GetTimeFace(t);
    return t.GetTime();
}

class LogViewQueryTest : public DataServerFixture {
protected:
    void SetUp() override {
        // The base class goes first, since the web service is given the data server's port_ below.
        DataServerFixture::SetUp();
        standins::WebServiceOptions options;
        options.data_port = port_;
        web_ = std::make_unique<standins::WebService>(options);
        std::string error;
        ASSERT_TRUE(web_->Start(&error)) << error;
        webPort_ = std::to_string(web_->port());
    }
    void TearDown() override {
        // One test shortens the time-out for the whole process. Putting it back here works even
        // when that test ends early at a failed assertion.
        SetLogViewTimeout(60);
        // The web service is stopped before the data server that it was set up to read from.
        web_.reset();
        DataServerFixture::TearDown();
    }
    // Makes the web service send this body as its reply, so the reply rules can be tried on texts
    // that the sample tables would not produce.
    void Script(const std::string& body) {
        standins::WebFault fault;
        fault.kind = standins::FaultKind::ScriptedReply;
        fault.reply = body;
        web_->InjectFault(fault);
    }
    // The default times are wide enough to take in the sample records, so only tests about the
    // time bounds need to pass them.
    bool Select(std::list<std::map<std::string, vorn::VariableData>>& rows, const std::string& kind,
                std::int64_t first = 0, std::int64_t second = 9999999999) {
        return SelectLogViewRecords(&rows, server, webPort_, kind, vorn::TimeFace(first),
                                    vorn::TimeFace(second));
    }
    // Compared before and after a call, this count shows whether a request went out at all.
    std::size_t Requests() { return web_->log().Entries().size(); }

    std::unique_ptr<standins::WebService> web_;
    std::string webPort_;
};

TEST_F(LogViewQueryTest, ReplyRulesDecideBeforeAnyRowIsMade) {
    const std::string three = "{\"SendData1\":\"" + Encoded("{\"zqrid\":1}") +
                              "\",\"SendData2\":\"" + Encoded("{\"zqrid\":2}") +
                              "\",\"SendData3\":\"" + Encoded("{\"zqrid\":3}") + "\"}";
    // A body starts with a count in four characters, padded with blanks, and the JSON follows from
    // the fifth. The count only has to be positive: "9999" before three members still gives three
    // rows. With ok true and no rids, the reply is accepted but holds no rows.
    struct Case {
        const char* what;
        std::string body;
        bool ok;
        std::vector<std::int64_t> rids;
    } cases[] = {
        {"leading 0", "0   " + three, false, {}},
        {"no number", "abcd" + three, false, {}},
        {"negative", "-1  " + three, false, {}},
        {"exactly 5 bytes", "1   {", false, {}},
        {"6 bytes, a JSON number", "1   12", true, {}},
        {"body cut at a NUL", std::string("1   {}\0{\"SendData1\":\"\"}", 24), true, {}},
        {"not JSON", "1   {\"SendData1\":", false, {}},
        {"three members", "1   " + three, true, {1, 2, 3}},
        {"any leading count", "9999" + three, true, {1, 2, 3}},
        {"members counted, not their names",
         "1   {\"SendData2\":\"" + Encoded("{\"zqrid\":2}") + "\",\"other\":1}",
         true,
         {0, 2}},
        // A record's initial row id -1 becomes the time value 0 (time points are never negative).
        {"member not a text", "1   {\"SendData1\":[1]}", true, {0}},
        {"empty object", "1   {}", true, {}},
    };
    // The number of members decides which names are read. With "SendData2" and "other" there are
    // two, so SendData1 and SendData2 are looked up: the first is absent and gives an unread
    // record with time 0, the second gives 2, hence {0, 2}.
    for (const Case& c : cases) {
        std::list<std::map<std::string, vorn::VariableData>> rows(1);  // one row already there
        Script(c.body);
        EXPECT_EQ(Select(rows, "AlertReport"), c.ok) << c.what;
        // Has to be an ASSERT, because the loop below indexes rids once per remaining row and
        // would run past its end if there were more rows. The 1 is the row put in beforehand,
        // which is kept on success and on failure.
        ASSERT_EQ(rows.size(), 1 + c.rids.size()) << c.what;
        rows.pop_front();
        std::size_t i = 0;
        for (auto& row : rows) EXPECT_EQ(Time(row["zqrid"]), c.rids[i++]) << c.what;
    }
}

TEST_F(LogViewQueryTest, OtherKindsAndUnsafeAddressesSendNothing) {
    std::list<std::map<std::string, vorn::VariableData>> rows;
    const std::size_t before = Requests();
    // The kind is compared with its case, so "alertreport" is not "AlertReport".
    EXPECT_FALSE(Select(rows, "alertreport"));
    EXPECT_FALSE(Select(rows, "SysLog"));
    EXPECT_FALSE(Select(rows, ""));
    // A port has to be digits alone, from 1 to 65535; "80/x" and "8121?opt=1" would otherwise
    // carry a path or a query into the address.
    for (const char* port : {"", "0", "65536", "80/x", "8121?opt=1", "-1", "123456"})
        EXPECT_FALSE(SelectLogViewRecords(&rows, server, port, "EventLog", vorn::TimeFace(0),
                                          vorn::TimeFace(1)))
            << port;
    // Each text is empty or holds a character that would change the meaning of the request: a
    // slash, "?" or "#" ends the host part, "@" turns the text before it into a user name, and a
    // line break would start another header.
    for (const char* host : {"", "a b", "host/path", "user@host", "h?x", "h#x", "h\r\nX: y"})
        EXPECT_FALSE(SelectLogViewRecords(&rows, host, webPort_, "EventLog", vorn::TimeFace(0),
                                          vorn::TimeFace(1)))
            << host;
    EXPECT_FALSE(SelectLogViewRecords(nullptr, server, webPort_, "EventLog", vorn::TimeFace(0),
                                      vorn::TimeFace(1)));
    EXPECT_EQ(Requests(), before);
    EXPECT_TRUE(rows.empty());
}

TEST_F(LogViewQueryTest, EachKindReadsItsViewWithTheTimesAsNumbers) {
    std::list<std::map<std::string, vorn::VariableData>> alerts, events, operations;
    ASSERT_TRUE(Select(alerts, "AlertReport"));
    ASSERT_TRUE(Select(events, "EventLog"));
    // A begin before zero is accepted and still gives the full list.
    ASSERT_TRUE(Select(operations, "OperateLog", -5, 9999999999));
    auto log = web_->log().Entries();
    // Guards the indexing from the end below, where size() - 3 would wrap around on a shorter log.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[log.size() - 3].request, "getAlertReportView.json");
    EXPECT_EQ(log[log.size() - 2].request, "getEventLogView.json");
    EXPECT_EQ(log[log.size() - 1].request, "getOperateLogView.json");

    // The rows come newest first; the row checked field by field is found by its remark.
    ASSERT_EQ(alerts.size(), 8u);
    const auto withRemark = [](auto& rows, const char* remark) {
        return std::find_if(rows.begin(), rows.end(), [remark](auto& row) {
            return std::string(row["Remark"].GetString()) == remark;
        });
    };
    // This remark holds a plus, a percent sign, quotes and characters outside ASCII, which a wrong
    // decoding step would alter; the row would then not be found.
    auto alertRow = withRemark(alerts, "CPU+load above 80%, 磁盘 & \"quotes\"");
    ASSERT_NE(alertRow, alerts.end());
    auto& alert = *alertRow;
    // Counted before most fields are read, because operator[] adds a missing name to the map and
    // would change the size.
    EXPECT_EQ(alert.size(), 8u);
    EXPECT_STREQ(alert["MonitorId"].GetString(), "1.SD.2.SubMonitor.Cpu_1");
    EXPECT_STREQ(alert["Remark"].GetString(), "CPU+load above 80%, 磁盘 & \"quotes\"");
    EXPECT_EQ(alert["AlertId"].GetType(), vorn::VariableData::kInt);
    EXPECT_EQ(alert["AlertId"].GetInt(), 4);
    EXPECT_EQ(alert["Rollup"].GetInt(), 2);
    EXPECT_EQ(Time(alert["SendTime"]), Time(alert["zq_monitortime"]));
    EXPECT_GT(Time(alert["zqrid"]), -1);

    ASSERT_EQ(events.size(), 6u);
    auto eventRow = withRemark(events, "In+out rate high");
    ASSERT_NE(eventRow, events.end());
    auto& event = *eventRow;
    EXPECT_EQ(event.size(), 11u);
    // The row spells this name "CreatTime", while the record's field is CreateTime; a lookup in
    // the row needs the row's spelling.
    EXPECT_EQ(Time(event["CreatTime"]), Time(event["zq_monitortime"]));
    EXPECT_STREQ(event["DeviceId"].GetString(), "1.SD.4");
    EXPECT_STREQ(event["Remark"].GetString(), "In+out rate high");
    EXPECT_EQ(event["EventLevel"].GetInt(), 2);
    EXPECT_EQ(event["LastRollup"].GetInt(), 1);

    ASSERT_EQ(operations.size(), 3u);
    // With the newest first, the last row is the oldest operation.
    auto& first = operations.back();
    EXPECT_EQ(first.size(), 10u);
    EXPECT_STREQ(first["UserName"].GetString(), "admin");
    EXPECT_EQ(first["OperateType"].GetInt(), 131);
    EXPECT_STREQ(first["LoginPCIp"].GetString(), "10.0.0.5");
    EXPECT_EQ(first["UserId"].GetInt(), 1);

    // The two times bound the records.
    const std::int64_t newest = Time(events.front()["zq_monitortime"]);
    std::list<std::map<std::string, vorn::VariableData>> one;
    // Begin and end are the same second and the record is still found, so both bounds are
    // inclusive.
    ASSERT_TRUE(Select(one, "EventLog", newest, newest));
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(Time(one.front()["zqrid"]), Time(events.front()["zqrid"]));
}

TEST_F(LogViewQueryTest, FailedRequestsLeaveTheRowsAsTheyWere) {
    std::list<std::map<std::string, vorn::VariableData>> rows(2);
    standins::WebFault fault;
    fault.kind = standins::FaultKind::HttpError;
    web_->InjectFault(fault);
    EXPECT_FALSE(Select(rows, "EventLog")) << "a 500 page without a leading number";
    EXPECT_EQ(rows.size(), 2u);

    fault.kind = standins::FaultKind::CutBody;
    web_->InjectFault(fault);
    EXPECT_FALSE(Select(rows, "EventLog"));
    EXPECT_EQ(rows.size(), 2u);

    // Lowered so that the 60000 ms delay below runs into the time-out early instead of holding up
    // the test.
    SetLogViewTimeout(1);
    fault.kind = standins::FaultKind::Delay;
    fault.delay_ms = 60000;
    web_->InjectFault(fault);
    EXPECT_FALSE(Select(rows, "EventLog")) << "a stalled reply ends at the time-out";
    EXPECT_EQ(rows.size(), 2u);

    // Port 1 passes the check of the port text, so this failure comes from the connection itself.
    EXPECT_FALSE(
        SelectLogViewRecords(&rows, server, "1", "EventLog", vorn::TimeFace(0), vorn::TimeFace(1)))
        << "nobody listens";
    EXPECT_EQ(rows.size(), 2u);
}

}  // namespace
