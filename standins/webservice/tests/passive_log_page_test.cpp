// The passive-log page over the sample data server: the query's checks, the entries of one
// sender within the times, the newest `count`, and values that XML must escape.
#include "passive_log_page.h"

#include <regex>

#include <gtest/gtest.h>

#include "zqse_fixture.h"

namespace standins::web {
namespace {

// Checks the passive-log page in two stages: ParsePassiveLogQuery alone on raw query values, then
// the whole page through PassiveLog against the sample entries. Ask returns the full reply so that
// its content type can be checked too, and Count counts matches in the XML, where each log entry
// is one data element. The expected numbers come from the sample data, so a change to those
// entries changes them.
class PassiveLogPageTest : public ZqseFixture {
protected:
    HttpReply Ask(std::map<std::string, std::string> query) {
        PageContext context;
        return PassiveLog(query, context);
    }
    // The pattern is a regular expression. Callers search for "<data " with the space, so an
    // element whose name merely starts with "data" is not counted.
    static int Count(const std::string& text, const std::string& pattern) {
        std::regex re(pattern);
        return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), re),
                                              std::sregex_iterator()));
    }
};

TEST(PassiveLogQueryTest, QueryValuesAreChecked) {
    struct Case {
        std::map<std::string, std::string> query;
        bool ok;
        // Compared only for accepted queries. An empty logtype falls back to SysLog, while other
        // names must match exactly, so "SYSLOG" is refused.
        const char* table;
    };
    const Case cases[] = {
        {{{"logtype", "syslog"}, {"tb", "0"}, {"te", "10"}, {"count", "0"}}, true, "SysLog"},
        {{{"logtype", "snmptrap"}, {"tb", "0"}, {"te", "10"}, {"count", "3"}}, true, "SnmpTrap"},
        {{{"logtype", ""}, {"tb", "0"}, {"te", "10"}, {"count", "0"}}, true, "SysLog"},
        {{{"logtype", "SYSLOG"}, {"tb", "0"}, {"te", "10"}, {"count", "0"}}, false, ""},
        {{{"logtype", "Syslog; DROP TABLE x"}, {"tb", "0"}, {"te", "1"}, {"count", "0"}},
         false,
         ""},
        {{{"logtype", "syslog"}, {"tb", "1e3"}, {"te", "10"}, {"count", "0"}}, false, ""},
        {{{"logtype", "syslog"}, {"tb", "0"}, {"te", ""}, {"count", "0"}}, false, ""},
        {{{"logtype", "syslog"}, {"tb", "0"}, {"te", "10"}, {"count", "-1"}}, false, ""},
        {{{"logtype", "syslog"}, {"tb", "0"}, {"te", "10"}, {"count", "99999999999"}}, false, ""},
        {{{"logtype", "syslog"}, {"tb", "0"}, {"te", "99999999999999999999"}, {"count", "0"}},
         false,
         ""},
    };
    // Numbers must be plain digits within range: "1e3", an empty text and "-1" are refused. So are
    // a count of 99999999999, which is above 32 bits, and a time of 99999999999999999999, which is
    // above the 64-bit limit of about 9.2e18.
    for (const Case& c : cases) {
        PassiveLogQuery q;
        std::string why;
        EXPECT_EQ(ParsePassiveLogQuery(c.query, q, &why), c.ok) << why;
        if (c.ok) {
            EXPECT_EQ(q.table, c.table);
        }
    }
}

TEST_F(PassiveLogPageTest, EntriesOfOneSenderWithinTheTimes) {
    // The end time 9999999999 lies beyond every sample entry and does not fit in 32 bits, so it
    // also shows that times are read as wider numbers. A count of 0 sets no limit.
    auto reply = Ask({{"logtype", "syslog"},
                      {"host", "10.10.1.2"},
                      {"tb", "0"},
                      {"te", "9999999999"},
                      {"count", "0"}});
    EXPECT_EQ(reply.contentType, "text/xml");
    const std::string& body = reply.body;
    EXPECT_NE(body.find("<result ret=\"suc\">"), std::string::npos) << body;
    // The time first, then the table's fields in order, labels in UTF-8.
    EXPECT_NE(body.find("<field zqname=\"zq_monitortime\" zqlabel=\"时间\" "
                        "zqdatatype=\"datetime\" zqunit=\"\"/>"
                        "<field zqname=\"HappendTime\" zqlabel=\"发生时间\" "
                        "zqdatatype=\"datetime\" zqunit=\"\"/>"
                        "<field zqname=\"HappendIP\" zqlabel=\"来源地址\" zqdatatype=\"text\""),
              std::string::npos)
        << body;
    EXPECT_NE(body.find("zqname=\"Level\" zqlabel=\"级别\" zqdatatype=\"int32\""),
              std::string::npos);
    EXPECT_EQ(Count(body, "<data "), 3) << body;
    // This address belongs to another sender, so finding it would mean the host filter let a
    // foreign entry through.
    EXPECT_EQ(body.find("10.10.9.9"), std::string::npos);
    // Values XML cannot hold as they are come escaped.
    EXPECT_NE(body.find("配置已保存 &lt;running-config&gt; &amp; &quot;startup&quot;"),
              std::string::npos)
        << body;

    // Every sender when no host is given; the newest `count` entries, oldest first.
    auto all = Ask({{"logtype", "syslog"}, {"tb", "0"}, {"te", "9999999999"}, {"count", "0"}});
    // 29 entries from all senders against 3 for the one host above, with the same times and no
    // limit.
    EXPECT_EQ(Count(all.body, "<data "), 29);
    auto newest = Ask({{"logtype", "syslog"},
                       {"host", "10.10.1.2"},
                       {"tb", "0"},
                       {"te", "9999999999"},
                       {"count", "2"}});
    EXPECT_EQ(Count(newest.body, "<data "), 2);
    // The limit picks from the newest end but the output still runs forward in time: of the
    // sender's three entries the oldest, LINK-3-UPDOWN, is dropped, and the saved-configuration
    // entry comes before CPUHOG.
    EXPECT_LT(newest.body.find("配置已保存"), newest.body.find("CPUHOG"));
    EXPECT_EQ(newest.body.find("LINK-3-UPDOWN"), std::string::npos);

    // Times outside every entry give the fields and no entry.
    auto none = Ask(
        {{"logtype", "syslog"}, {"host", "10.10.1.2"}, {"tb", "0"}, {"te", "100"}, {"count", "0"}});
    EXPECT_EQ(Count(none.body, "<data "), 0);
    // The field list describes the table and not the entries found, so a reader of the reply gets
    // it even when the result is empty.
    EXPECT_NE(none.body.find("<field zqname=\"zq_monitortime\""), std::string::npos);
}

TEST_F(PassiveLogPageTest, TrapsComeFromTheirOwnTableAndUnknownTypesFail) {
    auto traps = Ask({{"logtype", "snmptrap"},
                      {"host", "10.10.1.2"},
                      {"tb", "0"},
                      {"te", "9999999999"},
                      {"count", "0"}});
    // The same host has three syslog entries, so a count of 2 shows that logtype really selects
    // another table.
    EXPECT_EQ(Count(traps.body, "<data "), 2);
    EXPECT_NE(traps.body.find("TrapOid=\"1.3.6.1.6.3.1.1.5.3\""), std::string::npos);
    auto unknown = Ask({{"logtype", "eventlog"}, {"tb", "0"}, {"te", "1"}, {"count", "0"}});
    // A refused query is still answered with a document, marked as failed in its ret attribute and
    // holding no data elements.
    EXPECT_NE(unknown.body.find("ret=\"fail\""), std::string::npos);
    EXPECT_EQ(unknown.body.find("<data"), std::string::npos);
}

}  // namespace
}  // namespace standins::web
