// The tip list's pages read their records from the data server's zqdb: one record by its id,
// at the stand-in data server, through the same source the pages use.
#include "console/controls/notice_list_page.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "console/data/data_host.h"
#include "console/data/value_conversion.h"
#include "datalane/datalane.h"
#include "standin_servers.h"

namespace notice_record_source_test {

class LoopbackHost : public CDataHost {
public:
    std::string GetServerAddress() override { return "127.0.0.1"; }
};

// The id of the newest record of `table`; -1 when there is none.
std::int64_t NewestRecordId(const std::string& table) {
    void* db = nullptr;
    void* records = nullptr;
    void* cursor = nullptr;
    std::int64_t id = -1;
    if (OpenDB("127.0.0.1", "zqdb", "", "", db, 1) == 1 &&
        SelectRecordByRecentCount(db, records, table, 1) == 1 && GetCursor(records, cursor) == 1) {
        std::map<std::string, vorn::VariableData> fields;
        vorn::TimeFace time;
        if (CursorNext(cursor, fields, id, time) != 1) id = -1;
    }
    if (cursor != nullptr) CloseCRHandle(cursor);
    if (records != nullptr) CloseRSHandle(records);
    if (db != nullptr) CloseDBHandle(db);
    return id;
}

TEST(NoticeRecordSourceTest, ReadsTheRecordOfAnIdAndNothingForAnIdNotStored) {
    controls_test::StandinServers servers;
    ASSERT_TRUE(
        servers.Start("database zqdb\ntable AlertReport\n"
                      "record now | 501 | 1.SD.1.SubMonitor.Ping_1 | 3 | marker | 2 | now\n"));
    LoopbackHost host;
    SetDataHost(&host);
    const std::int64_t id = NewestRecordId("AlertReport");
    ASSERT_GT(id, 0);
    NoticeRecordSource source = NoticeRecordSource::Datalane();
    ASSERT_TRUE(source.open());
    struct Case {
        std::int64_t id;
        bool found;
    };
    for (const Case& c : {Case{id, true}, Case{id + 1000, false}, Case{id, true}}) {
        SCOPED_TRACE(c.id);
        std::map<std::string, vorn::VariableData> fields;
        EXPECT_EQ(source.read("AlertReport", c.id, fields), c.found);
        if (!c.found) continue;
        ASSERT_EQ(fields.count("AlertId"), 1u);
        EXPECT_EQ(fields["AlertId"].GetInt(), 501);
        EXPECT_EQ(VariableDataToString(fields["Remark"]), "marker");
    }
    source.close();
    SetDataHost(nullptr);
}

}  // namespace notice_record_source_test
