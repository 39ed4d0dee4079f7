// The record list's deletes against the stand-ins in process with the report_records set: by
// Datalane on the log database and through the web service in single-server mode, each with a
// record that exists and one that does not; only the first goes.
#include "console/reportpages/site/site_record_delete.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data_server_fixture.h"
#include "datalane/datalane.h"
#include "standins/web_service.h"

namespace site_record_delete_test {

constexpr const char* kTable = "1.SD.4.SubMonitor.Traffic_1";

class SiteRecordDeleteTest : public DataServerFixture {
protected:
    void SetUp() override {
        DataServerFixture::SetUp();
        if (HasFatalFailure()) return;
        std::string error;
        ASSERT_TRUE(server_->LoadFixtures(
            tarvex_test::SourcePath("standins/fixtures/report_records"), &error))
            << error;
        standins::WebServiceOptions web;
        web.data_port = port_;
        web_ = std::make_unique<standins::WebService>(web);
        ASSERT_TRUE(web_->Start(&error)) << error;
        host_.webPort = web_->port();
    }
    void TearDown() override {
        web_.reset();
        DataServerFixture::TearDown();
    }
    // The record ids of the table's newest records.
    std::vector<std::int64_t> Ids() {
        void* db = reinterpret_cast<void*>(-1);
        void* set = reinterpret_cast<void*>(-1);
        void* cursor = reinterpret_cast<void*>(-1);
        std::vector<std::int64_t> out;
        EXPECT_EQ(OpenDB(server, "zqdb", "", "", db, 1), 1);
        EXPECT_EQ(SelectRecordByRecentCount(db, set, kTable, 100), 1);
        EXPECT_EQ(GetCursor(set, cursor), 1);
        std::map<std::string, vorn::VariableData> row;
        std::int64_t rid = 0;
        vorn::TimeFace at;
        while (CursorNext(cursor, row, rid, at) == 1) out.push_back(rid);
        CloseCRHandle(cursor);
        CloseRSHandle(set);
        CloseDBHandle(db);
        return out;
    }

    std::unique_ptr<standins::WebService> web_;
};

TEST_F(SiteRecordDeleteTest, BothRoadsDeleteTheRecordsThatExist) {
    for (bool single : {false, true}) {
        SCOPED_TRACE(single ? "web service" : "Datalane");
        host_.single = single;
        const std::vector<std::int64_t> before = Ids();
        ASSERT_GE(before.size(), 2u);
        const std::int64_t gone = before[1];
        std::int64_t missing = 1;
        for (std::int64_t id : before) missing = std::max(missing, id + 1000);
        const std::vector<bool> done = DeleteSiteRecords(server, kTable, {gone, missing});
        ASSERT_EQ(done.size(), 2u);
        EXPECT_TRUE(done[0]);
        EXPECT_FALSE(done[1]) << "a record the table does not hold is reported, not hidden";
        const std::vector<std::int64_t> after = Ids();
        EXPECT_EQ(after.size(), before.size() - 1);
        EXPECT_EQ(std::set<std::int64_t>(after.begin(), after.end()).count(gone), 0u);
    }
    // A server that cannot be reached deletes nothing and says so for each record.
    host_.single = false;
    const std::vector<bool> unreachable = DeleteSiteRecords("127.0.0.1:1", kTable, {1, 2});
    EXPECT_EQ(unreachable, (std::vector<bool>{false, false}));
}

}  // namespace site_record_delete_test
