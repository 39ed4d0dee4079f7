// The task-server panel's rows over the records the stand-in HqU sends for the sample: what the
// operator reads for each task server and for the overview equals what the sample places (the
// head office's five devices and fourteen monitors on TS1, the branch office's device on TS2,
// which was last heard a day ago, nothing on TS3, the WMI host on no server) and the DB servers'
// rows, their last report among them.
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "console/administration/ts_detail_rows.h"
#include "hqu_fixture.h"
#include "hubclient/hubclient.h"

namespace ts_detail_sample_rows_test {

// Texts by id, so that a row naming the wrong text shows which.
class IdTextHost : public TestDataHost {
public:
    std::string LoadText(int id) override { return "text" + std::to_string(id); }
};

class TSDetailSampleRowsTest : public HqUFixture {
protected:
    void SetUp() override {
        started_ = FormatServerTime(std::time(nullptr));
        HqUFixture::SetUp();
        SetDataHost(&texts_);
    }
    void TearDown() override {
        SetDataHost(&host_);
        HqUFixture::TearDown();
    }
    static std::string T(int id) { return "text" + std::to_string(id); }

    IdTextHost texts_;
    std::string started_;  // before the HqU registered its servers
};

struct ExpectedRow {
    int label;
    std::string value;
    std::uint32_t colour = kDetailBlack;
};

void ExpectRows(const std::vector<TSDetailRow>& rows, const std::vector<ExpectedRow>& expected,
                const std::string& what) {
    ASSERT_EQ(rows.size(), expected.size()) << what;
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].labelText, expected[i].label) << what << " row " << i + 1;
        EXPECT_EQ(rows[i].value, expected[i].value) << what << " row " << i + 1;
        EXPECT_EQ(rows[i].colour, expected[i].colour) << what << " row " << i + 1;
    }
}

TEST_F(TSDetailSampleRowsTest, TheOperatorReadsWhatTheSamplePlaces) {
    const std::string yes = T(33225), no = T(34126), running = T(34502);
    struct Case {
        const char* server;
        std::string devices, monitors, waiting;
        bool offline;
    };
    const Case cases[] = {
        {"TS1", "5", "20", "0", false},
        // Not heard within the dead time: its monitor waits for it.
        {"TS2", "1", "1", "1", true},
        {"TS3", "0", "0", "0", false},
    };
    for (const Case& c : cases) {
        TSInfo info;
        ASSERT_EQ(QueryTSInfo(server.c_str(), c.server, info), 0) << c.server;
        const std::vector<TSDetailRow> rows = TaskServerRows(info);
        ASSERT_EQ(rows.size(), 13u);
        EXPECT_FALSE(rows[10].value.empty()) << c.server << ": the last report";
        const std::string label = std::string("Task server ") + c.server[2];
        ExpectRows(rows,
                   {{34866, c.server},
                    {32966, c.devices},
                    {33862, c.monitors},
                    {34127, c.waiting},
                    {33098, "0.00"},  // no capacity registered: no load
                    {32845, "0"},
                    {33861, running},
                    {32965, no},
                    {34386, c.offline ? yes : no, c.offline ? kDetailRed : kDetailBlack},
                    {34005, no},
                    {34501, rows[10].value},
                    {33338, "127.0.0.1"},
                    {34627, label}},
                   c.server);
    }

    // The DB servers, registered when the HqU started: running, last heard then.
    for (const char* name : {"DB1", "DB2"}) {
        DBSInfo info;
        ASSERT_EQ(QueryDBSInfo(server.c_str(), name, info), 0) << name;
        const std::vector<TSDetailRow> rows = DBServerRows(info);
        ASSERT_EQ(rows.size(), 7u);
        EXPECT_LE(started_, rows[6].value) << name << ": the last report";
        EXPECT_GE(FormatServerTime(std::time(nullptr)), rows[6].value) << name;
        ExpectRows(rows,
                   {{33860, name},
                    {32966, "0"},  // no device server assigned
                    {33861, running},
                    {32965, no},
                    {34386, no},
                    {34756, no},
                    {34501, rows[6].value}},
                   name);
    }

    HqUOverall overall;
    ASSERT_EQ(QueryOverall(server.c_str(), overall), 0);
    ExpectRows(OverallRows(overall),
               {{34755, "3"},     // task servers
                {34004, "2"},     // alive: TS2 is not
                {33859, "2"},     // DB servers
                {33858, "2"},     // alive
                {33857, "0.00"},  // average load
                {33862, "21"},    // monitors
                {32966, "7"},     // devices, the WMI host's among them
                {108, "0.00"},    // tasks run per second: the HqU runs none itself
                {109, "0.00"},    // peak load
                {110, "0"},       // requests queued
                {33463, "1"},     // devices on no server: the WMI host
                {33588, "0"}},    // monitors on no server: the WMI host has none
               "overview");
}

}  // namespace ts_detail_sample_rows_test
