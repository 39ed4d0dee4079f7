// The tailored chart window's record reader against the stand-ins in process: a monitor whose
// plug-in keeps its outputs as fields (way 1) and one whose records hold a data line, each read
// directly from the log database (the handle kept open between reads) and through the web
// service in single-server mode; both roads give the same points. A monitor the document lacks
// reads nothing.
#include <gtest/gtest.h>

#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "console/core/hq_base_app.h"
#include "console/data/comm_obj.h"
#include "console/reports/chart/tee_chart_output.h"
#include "console/reports/chart/tee_chart_rules.h"
#include "data_server_fixture.h"
#include "datalane/datalane.h"
#include "local_tree.h"
#include "object_document.h"
#include "standins/web_service.h"

namespace chart_roads_test {

// The document's objects and the log database's tables share these ids, so one id finds both a
// monitor and its records. Both monitors sit below the device "1.SD.72", which SetUp adds as well.
constexpr const char* kFields = "1.SD.72.SubMonitor.ChartProbe_1";
constexpr const char* kLine = "1.SD.72.SubMonitor.ChartLine_1";

class ChartRoadsTest : public DataServerFixture {
protected:
    void SetUp() override {
        DataServerFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it is checked here
        // before server_ and port_ are used.
        if (HasFatalFailure()) return;
        const std::filesystem::path folder = dir_ / "charts";
        std::filesystem::create_directories(folder);
        std::ofstream out(folder / "charts.txt");
        out << "database zqdb\n";
        out << "table " << kFields << "\nfield State int\nfield usage double\nfield note text\n";
        // Six rows, oldest first: "now-50m" holds 100 - 50 = 50 and "now-0m" holds 100, which
        // gives the expected run 50, 60 up to 100.
        for (int minutes = 50; minutes >= 0; minutes -= 10)
            out << "record now-" << minutes << "m | 1 | " << 100 - minutes << " | n\n";
        out << "table " << kLine << "\nfield State int\nfield Error text\nfield data text\n";
        // Each record packs two values into its data field, parted by <$data_line$>. The test asks
        // for "Data0" and expects the first part, Sessions: 240, 220 and 200 for 40, 20 and 0
        // minutes.
        for (int minutes = 40; minutes >= 0; minutes -= 20)
            out << "record now-" << minutes << "m | 1 |  | <$Int$>:Sessions=" << 200 + minutes
                << "<$data_line$><$Int$>:Active=" << minutes << "\n";
        // Closing flushes the text to disk before LoadFixtures reads the folder.
        out.close();
        std::string error;
        ASSERT_TRUE(server_->LoadFixtures(folder.string(), &error)) << error;
        standins::WebServiceOptions web;
        web.data_port = port_;
        web_ = std::make_unique<standins::WebService>(web);
        ASSERT_TRUE(web_->Start(&error)) << error;
        host_.webPort = web_->port();
        tree_.Put("PluginData", "ChartProbe", {{"zqlabel", "Probe"}, {"zq_monitorway", "1"}});
        tree_.Put("PluginData", "ChartProbe\\Output\\usage",
                  {{"zqlabel", "Usage"}, {"zqdatatype", "double"}});
        tree_.Put("PluginData", "ChartLine", {{"zqlabel", "Line"}, {"zq_monitorway", "2"}});
        host_.treeFile = tree_.File();
        document_.Fill(
            {{"1.SD.72", 2, "Chart host", 1}, {kFields, 1, "Probe", 1}, {kLine, 1, "Line", 1}});
        // The "zqpluginname" property ties each monitor to its PluginData entry put in the tree
        // above.
        for (const auto& [id, plugin] : std::vector<std::pair<const char*, const char*>>{
                 {kFields, "ChartProbe"}, {kLine, "ChartLine"}}) {
            CCommObj* object = nullptr;
            controls_test::ObjectDocument::Document().FindCommObj(id, object);
            ASSERT_NE(object, nullptr);
            object->SetProp(CString(""), CString("zqpluginname"), false,
                            PropertyValue(std::string(plugin)));
        }
    }
    void TearDown() override {
        // The host lets go of the tree file first, and the web service stops before the data
        // server behind it goes down.
        host_.treeFile = reinterpret_cast<void*>(-1);
        web_.reset();
        DataServerFixture::TearDown();
    }
    // The points a load makes of the monitor's last hour on the road `single` chooses.
    std::deque<ChartPoint> Read(const std::string& monitor, const std::string& field, bool single,
                                void*& handle) {
        host_.single = single;
        CTeeChartOutput::LoadSource source = CTeeChartOutput::DocumentSource();
        // The window ends a minute ahead, so the "now-0m" record stays inside it. It starts 59
        // minutes back, which still takes in the oldest record at 50 minutes.
        const std::int64_t now = std::time(nullptr) + 60;
        RecordRows rows;
        source.read({monitor, field, 0}, now - 3600, now, handle, rows, {});
        std::deque<ChartPoint> points;
        tee_chart::PointsOfRecords(
            rows, field, 1.0, [] { return true; }, points);
        return points;
    }
    std::unique_ptr<standins::WebService> web_;
    LocalTree tree_;
    controls_test::ObjectDocument document_;
};

// Values leaves out the times, which the test compares point by point on its own.
std::vector<double> Values(const std::deque<ChartPoint>& points) {
    std::vector<double> values;
    for (const ChartPoint& p : points) values.push_back(p.value);
    return values;
}

TEST_F(ChartRoadsTest, BothRoadsGiveTheSamePointsAndTheDirectOneKeepsItsHandle) {
    struct Case {
        const char* monitor;
        const char* field;
        std::vector<double> values;  // oldest first
    };
    const Case cases[] = {
        {kFields, "usage", {50, 60, 70, 80, 90, 100}},
        {kLine, "Data0", {240, 220, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.monitor);
        // The value -1 stands for a handle not yet opened. Each case starts from it, so the first
        // direct read has to open one.
        void* handle = reinterpret_cast<void*>(-1);
        const std::deque<ChartPoint> direct = Read(c.monitor, c.field, false, handle);
        EXPECT_EQ(Values(direct), c.values);
        EXPECT_NE(handle, reinterpret_cast<void*>(-1)) << "kept open for the next load";
        void* kept = handle;
        EXPECT_EQ(Values(Read(c.monitor, c.field, false, handle)), c.values);
        EXPECT_EQ(handle, kept) << "the next load reads on the same handle";
        // The reader leaves the handle open, so the caller closes it.
        CloseDBHandle(handle);
        void* unused = reinterpret_cast<void*>(-1);
        const std::deque<ChartPoint> web = Read(c.monitor, c.field, true, unused);
        EXPECT_EQ(Values(web), c.values);
        EXPECT_EQ(unused, reinterpret_cast<void*>(-1)) << "the web service needs no database";
        // A fatal check, because the loop below uses one index for both lists.
        ASSERT_EQ(web.size(), direct.size());
        for (std::size_t i = 0; i < web.size(); ++i) EXPECT_EQ(web[i].time, direct[i].time);
    }
    void* handle = reinterpret_cast<void*>(-1);
    // This id is neither in the document nor among the tables, so the read gives no points and
    // opens no handle.
    EXPECT_TRUE(Read("1.SD.99.SubMonitor.Gone_1", "usage", false, handle).empty());
    EXPECT_EQ(handle, reinterpret_cast<void*>(-1));
}

}  // namespace chart_roads_test
