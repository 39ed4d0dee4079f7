// The TopN alert query thread against the data server in process with the topn_alerts set: the
// counts of the last day over both alert tables, its own Datalane time-out (the process's stays
// as it was), and a stalled server that ends the reads at the thread's bound.
#include "console/reportpages/topn/topn_alert_query_thread.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "data_server_fixture.h"
#include "datalane/datalane.h"
#include "platform/handles.h"
#include "topn_alert_tree.h"

namespace topn_alert_query_test {

using topn_alert_test::AlertTree;

constexpr DWORD kQueryBound = 20000;

struct Counted {
    std::string device;
    int level2, level3, total;
    bool operator==(const Counted&) const = default;
};

void PrintTo(const Counted& c, std::ostream* os) {
    *os << c.device << " " << c.level2 << "/" << c.level3 << "/" << c.total;
}

class TopNAlertQueryTest : public DataServerFixture {
protected:
    void SetUp() override {
        DataServerFixture::SetUp();
        if (HasFatalFailure()) return;
        std::string error;
        ASSERT_TRUE(
            server_->LoadFixtures(tarvex_test::SourcePath("standins/fixtures/topn_alerts"), &error))
            << error;
    }

    TopNAlertQueryThread::Query LastDay(std::vector<std::string> ids, int calc, int sort) {
        TopNAlertQueryThread::Query query;
        query.nodeIds = std::move(ids);
        query.calc = calc;
        query.sort = sort;
        const std::int64_t now = std::time(nullptr);
        query.begin = vorn::TimeFace(now - 86400);
        query.end = vorn::TimeFace(now + 60);
        return query;
    }
    std::unique_ptr<TopNAlertQueryThread> Make(TopNAlertQueryThread::Query query,
                                               int readTimeout = 300) {
        return std::make_unique<TopNAlertQueryThread>(
            std::move(query), [this](const std::string& id) { return tree_.Find(id); }, nullptr,
            server, readTimeout);
    }
    static std::vector<Counted> Sorted(TopNAlertQueryThread& query) {
        std::vector<Counted> out;
        for (const DeviceAlertCount* c : query.Counting().SortedCounts())
            out.push_back({c->device->GetId().GetString(), c->level2, c->level3, c->total});
        return out;
    }

    AlertTree tree_;
};

TEST_F(TopNAlertQueryTest, CountsTheLastDayOfBothTables) {
    // 7.SD.1: 2 (its event 71 in both tables) / 1 / 3; 7.SD.2: 2/0/2; 7.SD.3: level 4 now and a
    // level 3 closed, 0/1/2 (its event three days old is outside); 8.SD.1: 1/1/2.
    const Counted d1{"7.SD.1", 2, 1, 3}, d2{"7.SD.2", 2, 0, 2}, d3{"7.SD.3", 0, 1, 2},
        d4{"8.SD.1", 1, 1, 2};
    const struct {
        const char* name;
        std::vector<std::string> ids;
        int calc, sort;
        std::vector<Counted> expected;
    } cases[] = {
        {"both groups by level 2, most first", {"7", "8"}, 0, 1, {d1, d2, d4, d3}},
        {"the sub-group by level 3", {"7.SG.2"}, 1, 1, {d3, d2}},
        {"a device and a monitor, fewest first",
         {"7.SD.1", "8.SD.1.SubMonitor.Ping_1"},
         2,
         0,
         {d4, d1}},
        {"unranked", {"8", "7"}, 3, 0, {d1, d2, d3, d4}},
        {"no monitor covered", {"9.SD.7"}, 2, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto query = Make(LastDay(c.ids, c.calc, c.sort));
        ASSERT_TRUE(query->Start(nullptr, 0));
        ASSERT_EQ(WaitForSingleObject(query->Handle(), kQueryBound), WAIT_OBJECT_0);
        EXPECT_EQ(Sorted(*query), c.expected);
    }
}

TEST_F(TopNAlertQueryTest, ASpanWithoutEventsCountsNothing) {
    auto span = LastDay({"7", "8"}, 2, 1);
    span.begin = vorn::TimeFace(std::time(nullptr) - 10 * 86400);
    span.end = vorn::TimeFace(std::time(nullptr) - 9 * 86400);
    auto query = Make(span);
    ASSERT_TRUE(query->Start(nullptr, 0));
    ASSERT_EQ(WaitForSingleObject(query->Handle(), kQueryBound), WAIT_OBJECT_0);
    EXPECT_TRUE(query->Counting().SortedCounts().empty());
    EXPECT_TRUE(query->Counting().DeviceCounts().empty());
}

TEST_F(TopNAlertQueryTest, AStalledServerEndsAtTheThreadsOwnBound) {
    // Every request of the server waits far longer than the thread's bound.
    standins::Fault stall;
    stall.kind = standins::FaultKind::Delay;
    stall.delay_ms = 60000;
    stall.count = 0;
    server_->InjectFault(stall);
    SetTimeout(20);
    auto query = Make(LastDay({"7", "8"}, 2, 1), 1);
    ASSERT_TRUE(query->Start(nullptr, 0));
    // Meanwhile the process's time-out, which every other thread follows, is what it was.
    EXPECT_EQ(WaitForSingleObject(query->Handle(), 200), WAIT_TIMEOUT);
    EXPECT_EQ(GetTimeout(), 20);
    EXPECT_EQ(WaitForSingleObject(query->Handle(), kQueryBound), WAIT_OBJECT_0)
        << "the reads should end after about a second each";
    EXPECT_TRUE(query->Counting().SortedCounts().empty());
    server_->ClearFaults();
    SetTimeout(5);
}

TEST_F(TopNAlertQueryTest, DestructionStopsAndJoinsARunningQuery) {
    standins::Fault stall;
    stall.kind = standins::FaultKind::Delay;
    stall.delay_ms = 60000;
    stall.count = 0;
    server_->InjectFault(stall);
    auto query = Make(LastDay({"7", "8"}, 2, 1), 1);
    ASSERT_TRUE(query->Start(nullptr, 0));
    query.reset();  // joins: the counting it wrote into goes with it
    server_->ClearFaults();
}

}  // namespace topn_alert_query_test
