// The configuration log lists over a stand-in data server's "NetDevConfMgrLog": which monitors
// belong to a node (1.SD.1 is not 1.SD.10), the ten latest records read once per node, the
// month's records and every monitor's count, the month's span, and the group page's log tab
// filled by its loader, newest first, refusing a stale answer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "console/netconfig/hq_net_icon_list_view.h"
#include "console/netconfig/net_mng_report_data.h"
#include "datalane/datalane.h"
#include "standins/data_server.h"

#include "net_pane_fixture.h"

namespace left_test {
namespace {

const std::string kMonitor = ".SubMonitor.NetDevConfMgr";

class NetLogListsTest : public NetPaneTest {
protected:
    void SetUp() override {
        NetPaneTest::SetUp();
        dir_ = std::filesystem::temp_directory_path() /
               ("tarvex-netconfig-logs-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        standins::DataServerOptions options;
        options.data_dir = (dir_ / "data").string();
        server_ = std::make_unique<standins::DataServer>(options);
        std::string error;
        ASSERT_TRUE(server_->Start(&error)) << error;
        SetServerPort(server_->port());
        SetTimeout(5);
        ASSERT_EQ(OpenDB("127.0.0.1", "zqdb", "", "", db_, 1), 1);
        std::list<std::pair<std::string, unsigned char>> fields{
            {"MonitorId", 1}, {"CreateTime", 1}, {"State", 3}};
        ASSERT_EQ(CreateTable(db_, "NetDevConfMgrLog", fields, 2, 0), 1);
    }
    void TearDown() override {
        CloseDBHandle(db_);
        NetPaneTest::TearDown();
        server_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // A record of the device's monitor, made `daysAgo` days before now.
    void Log(const std::string& device, const std::string& created, int daysAgo = 0) {
        std::list<vorn::VariableData> values{vorn::VariableData((device + kMonitor).c_str()),
                                             vorn::VariableData(created.c_str()),
                                             vorn::VariableData(std::int32_t{1})};
        const std::int64_t when = vorn::TimeFace::GetNowTime().GetTime() - daysAgo * 86400LL;
        ASSERT_EQ(AppendRecordAndCtime(db_, "NetDevConfMgrLog", values, when), 1);
    }
    static std::vector<std::string> Created(const std::vector<NetLogRecord>& records) {
        std::vector<std::string> out;
        for (const NetLogRecord& record : records)
            out.push_back(record.at("CreateTime").GetString());
        return out;
    }
    static std::vector<std::string> Column(CDSListCtrl& list, int column) {
        std::vector<std::string> out;
        for (int row = 0; row < list.GetItemCount(); ++row)
            out.push_back(list.GetItemText(row, column).GetString());
        return out;
    }
    // Days back to a time of the previous month.
    static int LastMonth() {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return local.tm_mday + 1;
    }

    void* db_ = reinterpret_cast<void*>(-1);

private:
    std::filesystem::path dir_;
    std::unique_ptr<standins::DataServer> server_;
};

TEST_F(NetLogListsTest, AMonitorBelongsToItsDevicesAndTheirGroupsOnly) {
    struct Case {
        const char* monitor;
        const char* node;
        bool belongs;
    };
    for (const Case& c :
         {Case{"1.SD.1.SubMonitor.NetDevConfMgr", "1.SD.1", true},
          Case{"1.SD.10.SubMonitor.NetDevConfMgr", "1.SD.1", false}, Case{"1.SD.1", "1.SD.1", true},
          Case{"1.SG.1.SD.3.SubMonitor.NetDevConfMgr", "1", true},
          Case{"10.SD.3.SubMonitor.NetDevConfMgr", "1", false}, Case{"1.SD", "1.SD.1", false}})
        EXPECT_EQ(CNetMngReportData::BelongsTo(c.monitor, c.node), c.belongs)
            << c.monitor << " in " << c.node;
    EXPECT_EQ(NetMonitorDeviceId("1.SG.1.SD.3" + kMonitor), "1.SG.1.SD.3");
    EXPECT_EQ(NetMonitorDeviceId("1.SG.1.SD.3"), "");
}

TEST_F(NetLogListsTest, TheLatestTenAreReadOncePerNodeAndTheMonthCountsEveryMonitor) {
    for (int i = 1; i <= 12; ++i) Log("1.SG.1.SD.3", "a" + std::to_string(i));
    Log("1.SG.10.SD.3", "stranger");
    Log("1.SG.1.SG.2.SD.4", "b1");
    Log("1.SG.1.SG.2.SD.4", "old", LastMonth());
    CNetMngReportData data("127.0.0.1");
    EXPECT_EQ(data.LoadRecords("1.SG.1"), 1);
    // Table order is time order: last month's record comes first; the stranger is left out.
    EXPECT_EQ(
        Created(data.ResultRecords()),
        (std::vector<std::string>{"old", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9"}));
    EXPECT_EQ(data.ResultRecords().front().count("State"), 0u);
    EXPECT_EQ(data.ResultRecords().front().count("zqrid"), 1u);
    EXPECT_EQ(data.ReadCount(), 1);
    data.LoadRecords("1.SG.1");
    EXPECT_EQ(data.ReadCount(), 1);

    vorn::TimeFace begin;
    vorn::TimeFace end;
    MakeNetMngQuerySpan(begin, end);
    EXPECT_EQ(data.Refresh(end, begin, "1.SG.1"), 1);
    EXPECT_EQ(data.ResultRecords().size(), 13u);
    EXPECT_EQ(data.CountOf("1.SG.1.SD.3" + kMonitor), 12);
    EXPECT_EQ(data.CountOf("1.SG.1.SG.2.SD.4" + kMonitor), 1);
    EXPECT_EQ(data.CountOf("1.SG.10.SD.3" + kMonitor), 1);
    // After the month's read the latest are read again.
    data.LoadRecords("1.SG.1");
    EXPECT_EQ(data.ReadCount(), 3);
}

TEST_F(NetLogListsTest, ATablePastTheReplyLimitIsReadInTimeSpansInTheSameOrder) {
    // Forty records of 2 KiB, a day apart, of three devices; some share a second.
    const std::string padding(2048, 'x');
    for (int day = 40; day >= 1; --day) {
        const std::string device =
            day % 3 == 0 ? "1.SG.1.SD.3" : (day % 3 == 1 ? "1.SG.6.SD.7" : "1.SG.10.SD.3");
        Log(device, std::to_string(day) + padding, day);
        if (day % 10 == 0) Log("1.SG.1.SD.3", "twin" + std::to_string(day) + padding, day);
    }
    auto read = [](CNetMngReportData& data, const std::string& node) {
        data.LoadRecords(node);
        std::vector<std::int64_t> ids;
        for (const NetLogRecord& record : data.AllRecords())
            ids.push_back(record.at("zqrid").GetInt64());
        return ids;
    };
    CNetMngReportData whole("127.0.0.1");
    const std::vector<std::int64_t> all = read(whole, "1.SG.1");
    ASSERT_EQ(all.size(), 44u);
    const auto latest = Created(whole.ResultRecords());

    // With a reply limit of 16 KiB no read of more than a few records fits.
    const unsigned limit = GetMaxReplyLength();
    SetMaxReplyLength(16 * 1024);
    {
        // The premise: the whole table in one reply is refused at this limit.
        void* db = reinterpret_cast<void*>(-1);
        void* records = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenDB("127.0.0.1", "zqdb", "", "", db, 1), 1);
        EXPECT_EQ(SelectAllRecord(db, records, "NetDevConfMgrLog"), 108);
        CloseRSHandle(records);
        CloseDBHandle(db);
    }
    CNetMngReportData spans("127.0.0.1");
    const std::vector<std::int64_t> inSpans = read(spans, "1.SG.1");
    EXPECT_EQ(inSpans, all);
    EXPECT_EQ(Created(spans.ResultRecords()), latest);
    EXPECT_EQ(spans.ReadCount(), 1);
    // The month's read too: every record of the span, counted per monitor.
    const vorn::TimeFace end = vorn::TimeFace::GetNowTime();
    const vorn::TimeFace begin(end.GetTime() - 45 * 86400LL);
    EXPECT_EQ(spans.Refresh(end, begin, "1.SG.1"), 1);
    EXPECT_EQ(spans.AllRecords().size(), 44u);
    EXPECT_EQ(spans.CountOf("1.SG.1.SD.3" + kMonitor), 17);
    EXPECT_EQ(spans.CountOf("1.SG.6.SD.7" + kMonitor), 14);
    // A single second holding more than the limit cannot be split: what came is kept, the
    // read says it failed.
    SetMaxReplyLength(1024);
    EXPECT_EQ(spans.Refresh(end, begin, "1.SG.1"), 0);
    SetMaxReplyLength(limit);
}

TEST_F(NetLogListsTest, TheMonthStartsOnItsFirstDayAtThePresentTimeOfDay) {
    vorn::TimeFace begin;
    vorn::TimeFace end;
    MakeNetMngQuerySpan(begin, end);
    const std::time_t b = static_cast<std::time_t>(begin.GetTime());
    const std::time_t e = static_cast<std::time_t>(end.GetTime());
    std::tm first{};
    std::tm now{};
    localtime_r(&b, &first);
    localtime_r(&e, &now);
    EXPECT_EQ(first.tm_mday, 1);
    EXPECT_EQ(first.tm_mon, now.tm_mon);
    EXPECT_EQ((e - b) % 86400, 0);
}

TEST_F(NetLogListsTest, TheLogTabListsTheGroupsRecordsNewestFirstAndRefusesAStaleAnswer) {
    Log("1.SG.1.SD.3", "first");
    Log("1.SG.1.SG.2.SD.4", "second");
    Log("1.SG.1.SD.3", "third");
    Log("1.SG.6.SD.7", "elsewhere");
    Log("1.SG.1.SD.99", "no node");
    MakePane();
    for (int language : {1, 2}) {
        UseLanguage(language);
        HqNetIconListView view;
        view.SetNodeDocument(nodes_.get());
        view.SetServer("127.0.0.1");
        ASSERT_TRUE(view.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 275, 20, 520, 600, nullptr,
                                  nullptr));
        nodes_->SetCurrent(Node("1.SG.1"));
        view.SendMessage(HqNetIconListView::kMsgLoad, 0, 0);
        for (int turn = 0; turn < 100000 && !view.Loader().Finished(); ++turn) {
            MSG message;
            ::PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE);
        }
        ASSERT_TRUE(view.Loader().Finished());
        display->PumpUntilIdle();
        EXPECT_EQ(Column(view.UpperList(), 3),
                  (std::vector<std::string>{"third", "second", "first"}));
        EXPECT_EQ(Column(view.UpperList(), 1),
                  (std::vector<std::string>{"Core switch", "Border router", "Core switch"}));
        EXPECT_EQ(Column(view.LowerList(), 4), (std::vector<std::string>{"2", "1", "2"}));
        EXPECT_EQ(view.UpperList().GetItemData(1),
                  reinterpret_cast<LPARAM>(Node("1.SG.1.SG.2.SD.4")));
        view.UpperList().SetColumnWidth(0, 50);
        view.LowerList().SetColumnWidth(0, 50);
        Screenshot(std::string("netconfig_log_lists_") + (language == 1 ? "en" : "zh"));
        // An answer of an older request changes nothing and ends its loader.
        const WPARAM stale = static_cast<WPARAM>(view.Generation() - 1);
        EXPECT_EQ(view.SendMessage(HqNetIconListView::kMsgLatestReady, stale, 0), 0);
        EXPECT_EQ(view.UpperList().GetItemCount(), 3);
        view.DestroyWindow();
    }
    UseLanguage(1);
}

}  // namespace
}  // namespace left_test
