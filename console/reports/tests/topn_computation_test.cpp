// The TopN computation against the stand-ins in process: the monitors a definition selects from
// the document (its plug-in, a sub-plug-in, every type for the state shares; once per equal scope
// entry), and the ranking of their records read on both roads, which agree, the web service's
// road needing no log database.
#include "console/reports/topn/topn_computation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "console/core/hq_base_app.h"
#include "console/data/comm_obj.h"
#include "console/reports/topn/topn_data.h"
#include "data_server_fixture.h"
#include "local_tree.h"
#include "object_document.h"
#include "standins/web_service.h"

namespace topn_computation_test {

// In text order kOther comes before kFirst, kSecond and kSub, and kOrphan is last. The expected
// lists below rely on this order, both for the selected ids and for equal results.
constexpr const char* kFirst = "1.SD.70.SubMonitor.TopNProbe_1";
constexpr const char* kSecond = "1.SD.70.SubMonitor.TopNProbe_2";
constexpr const char* kSub = "1.SD.70.SubMonitor.TopNSubProbe_1";
constexpr const char* kOther = "1.SD.70.SubMonitor.TopNOther_1";
constexpr const char* kOrphan = "1.SD.71.SubMonitor.TopNProbe_3";  // its device is not loaded

// Sets up one set of records that can be reached through the data server or through a web service
// in front of it, together with the plug-in tree and the object document that the selection reads.
class TopNComputationTest : public DataServerFixture {
protected:
    void SetUp() override {
        DataServerFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function only. Without this check
        // the code below would go on with a server that may not have started.
        if (HasFatalFailure()) return;
        // Records of the range: newest first in the file, so both roads meet the same rows.
        const std::filesystem::path folder = dir_ / "topn";
        std::filesystem::create_directories(folder);
        std::ofstream out(folder / "topn.txt");
        out << "database zqdb\n";
        // The row columns follow the field lines: after the time come the state, the usage and the
        // name. Every table needs the same three fields, as the rankings read the state or the
        // usage.
        auto table = [&](const char* id, const char* rows) {
            out << "table " << id << "\nfield State int\nfield usage double\nfield name text\n"
                << rows;
        };
        table(kFirst,
              "record now-1h | 1 | 30 | newest\nrecord now-2h | 3 | 10 | older\n"
              "record now-3h | 1 | 20 | oldest\n");
        table(kSecond, "record now-1h | 1 | 5 | b\nrecord now-2h | 1 | 7 | b\n");
        table(kSub, "record now-1h | 3 | 50 | s\n");
        table(kOther, "record now-1h | 1 | 99 | o\n");
        table(kOrphan, "record now-1h | 1 | 99 | x\n");
        // Closing writes out what is still buffered; LoadFixtures opens the folder by its path and
        // could otherwise read a cut-off file.
        out.close();
        std::string error;
        ASSERT_TRUE(server_->LoadFixtures(folder.string(), &error)) << error;
        standins::WebServiceOptions web;
        // The web service is given the data server's port, so both roads end at the same tables.
        web.data_port = port_;
        web_ = std::make_unique<standins::WebService>(web);
        ASSERT_TRUE(web_->Start(&error)) << error;
        host_.webPort = web_->port();

        tree_.Put("PluginData", "TopNProbe", {{"zqlabel", "Probe"}});
        tree_.Put("PluginData", "TopNProbe\\Output\\usage",
                  {{"zqlabel", "Usage"}, {"zqdatatype", "double"}, {"zqunit", "%"}});
        tree_.Put("PluginData", "TopNProbe\\Output\\name",
                  {{"zqlabel", "Name"}, {"zqdatatype", "text"}});
        // The zqsubplug entry ties this plug-in to TopNProbe, which is why a definition for
        // TopNProbe also selects kSub. TopNOther has no such entry and stays apart.
        tree_.Put("PluginData", "TopNSubProbe", {{"zqlabel", "Sub"}, {"zqsubplug", "TopNProbe"}});
        tree_.Put("PluginData", "TopNOther", {{"zqlabel", "Other"}});
        host_.treeFile = tree_.File();

        document_.Fill({{"1.SD.70", 2, "Probe host", 1},
                        {kFirst, 1, "Probe 1", 1},
                        {kSecond, 1, "Probe 2", 1},
                        {kSub, 1, "Sub probe", 1},
                        {kOther, 1, "Other", 1},
                        {kOrphan, 1, "Orphan", 1}});
        // The plug-in comes from this property, not from the id's text. It must follow Fill,
        // because Object looks the ids up in the filled document and its result is used without a
        // null check.
        for (const auto& [id, plugin] :
             std::vector<std::pair<const char*, const char*>>{{kFirst, "TopNProbe"},
                                                              {kSecond, "TopNProbe"},
                                                              {kSub, "TopNSubProbe"},
                                                              {kOther, "TopNOther"},
                                                              {kOrphan, "TopNProbe"}})
            Object(id)->SetProp(CString(""), CString("zqpluginname"), false,
                                PropertyValue(std::string(plugin)));
    }
    // The host must let go of the tree's handle, as tree_ is destroyed after this. The web service
    // goes before the base fixture takes down the data server it was pointed at.
    void TearDown() override {
        host_.treeFile = reinterpret_cast<void*>(-1);
        web_.reset();
        DataServerFixture::TearDown();
    }
    static CCommObj* Object(const std::string& id) {
        CCommObj* object = nullptr;
        controls_test::ObjectDocument::Document().FindCommObj(id, object);
        return object;
    }
    // Sort 0 ranks ascending, and a count of 10 is more than the monitors here, so no result is
    // cut off. Calculation 0 takes the newest record and 1 the average. The scope also holds the
    // device's id, which selects nothing by itself.
    static std::unique_ptr<CTopNData> Definition(const char* plugin, const char* param,
                                                 int calType) {
        auto made = std::make_unique<CTopNData>();
        CTopNData& d = *made;
        d.m_strPluginName = plugin;
        d.m_strParam = param;
        d.m_nCalType = calType;
        d.m_nSort = 0;
        d.m_nCount = 10;
        d.m_scope = {"1.SD.70", kFirst, kSecond, kSub, kOther, kOrphan};
        return made;
    }
    // "id=value" of each sorted result.
    static std::vector<std::string> Ranked(const CTopNComputation& c) {
        std::vector<std::string> out;
        for (const TopNResult* r : c.Results()) {
            char value[32];
            // The %g format keeps six significant digits, so two thirds of 100 compares as 66.6667
            // without a tolerance.
            std::snprintf(value, sizeof value, "%g", r->m_dValue);
            out.push_back(r->m_strMonitorId + "=" + value);
        }
        return out;
    }
    // The monitors must be selected before their records are ranked. The range goes from a day
    // back to a minute ahead, which takes in the records up to three hours old and leaves room for
    // the clock moving on during the test. The number of opens is saved because the computation
    // ends with this call.
    std::vector<std::string> Run(const CTopNData& d) {
        CTopNComputation computation;
        computation.SelectMonitors(d);
        const std::int64_t now = std::time(nullptr);
        computation.ComputeResults(d, vorn::TimeFace(now - 86400), vorn::TimeFace(now + 60));
        opens_ = computation.DatabaseOpens();
        return Ranked(computation);
    }

    std::unique_ptr<standins::WebService> web_;
    LocalTree tree_;
    controls_test::ObjectDocument document_;
    // Starts at -1 so that no run at all differs from a run that opened no database.
    int opens_ = -1;
};

TEST_F(TopNComputationTest, TheSelectionTakesThePluginItsSubPluginsAndEachEqualScopeEntry) {
    struct Case {
        const char* plugin;
        std::vector<std::string> scope;
        std::vector<std::string> selected;  // in id order
    };
    // The sub-plug-in relation works one way: TopNProbe takes kSub, but TopNSubProbe does not take
    // kFirst. GoodRadio takes both types in its scope. The orphan is selected here although its
    // device is not loaded; it drops out later, in the ranking.
    const Case cases[] = {
        {"TopNProbe", {kFirst, kSecond, kSub, kOther, kOrphan}, {kFirst, kSecond, kSub, kOrphan}},
        {"TopNSubProbe", {kFirst, kSub}, {kSub}},
        {"GoodRadio", {kFirst, kOther}, {kOther, kFirst}},
        {"TopNProbe", {kFirst, kFirst, "1.SD.70"}, {kFirst, kFirst}},  // twice: ranks twice
        {"TopNProbe", {"1.SD.70.SubMonitor.TopNProbe"}, {}},           // equal ids only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plugin);
        auto d = Definition(c.plugin, "usage", 1);
        d->m_scope.assign(c.scope.begin(), c.scope.end());
        CTopNComputation computation;
        computation.SelectMonitors(*d);
        EXPECT_EQ(computation.MonitorIds(), c.selected);
        EXPECT_EQ(computation.Monitors().size(), c.selected.size());
    }
}

// Runs each definition over both roads against one expected list, so a difference between the
// roads shows as a failure of one of them.
TEST_F(TopNComputationTest, BothRoadsRankTheSameAndTheWebServiceNeedsNoLogDatabase) {
    struct Case {
        const char* name;
        std::unique_ptr<CTopNData> definition;
        std::vector<std::string> ranked;
    };
    Case cases[] = {
        // The newest record, whatever its state; the monitor without its device is left out.
        {"first record", Definition("TopNProbe", "usage", 0), {}},
        {"average", Definition("TopNProbe", "usage", 1), {}},
        {"good share", Definition("GoodRadio", "", 1), {}},
        {"error share", Definition("ErrorRadio", "", 1), {}},
    };
    cases[0].ranked = {std::string(kSecond) + "=5", std::string(kFirst) + "=30",
                       std::string(kSub) + "=50"};
    // The average covers all records whatever their state: kFirst has (30 + 10 + 20) / 3 = 20 and
    // kSecond (5 + 7) / 2 = 6.
    cases[1].ranked = {std::string(kSecond) + "=6", std::string(kFirst) + "=20",
                       std::string(kSub) + "=50"};
    // State 1 counts as good: kFirst has it in two of three records, kSub in none. kOther and
    // kSecond tie at 100 and come in id order.
    cases[2].ranked = {std::string(kSub) + "=0", std::string(kFirst) + "=66.6667",
                       std::string(kOther) + "=100", std::string(kSecond) + "=100"};
    // State 3 counts as an error, so kFirst has one in three and kSub its single record. The tie
    // at 0 is again in id order.
    cases[3].ranked = {std::string(kOther) + "=0", std::string(kSecond) + "=0",
                       std::string(kFirst) + "=33.3333", std::string(kSub) + "=100"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This switch chooses the road: false reads the log database, true goes through the web
        // service.
        host_.single = false;
        EXPECT_EQ(Run(*c.definition), c.ranked) << "through the log database";
        // Several monitors are read in a run, so a count of 1 shows that they share one opened
        // database.
        EXPECT_EQ(opens_, 1) << "one server, opened once";
        host_.single = true;
        EXPECT_EQ(Run(*c.definition), c.ranked) << "through the web service";
        EXPECT_EQ(opens_, 0);
    }
}

}  // namespace topn_computation_test
