// The TopN pages' fixture: the headless screen with the skin, Textpack and the chart widget, a
// data server in process holding three days of records of four probe monitors on one device
// (and one more device), the document of those objects and the local tree file describing the
// probe plug-in. Pictures go to <build>/artefacts/console/reports/.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "console/core/hq_base_app.h"
#include "console/data/comm_obj.h"
#include "console/reports/topn/topn_data.h"
#include "controls_fixture.h"
#include "datalane/datalane.h"
#include "local_tree.h"
#include "object_document.h"
#include "standins/data_server.h"
#include "testing/temp_folder.h"
#include "testing/tz_guard.h"

namespace topn_pages_test {

// A monitor's id begins with the id of its device, so the first three belong to kDevice and
// kBackup to the second device, 1.SD.81.
constexpr const char* kDevice = "1.SD.80";
constexpr const char* kWeb = "1.SD.80.SubMonitor.PageProbe_1";
constexpr const char* kMail = "1.SD.80.SubMonitor.PageProbe_2";
constexpr const char* kFiles = "1.SD.80.SubMonitor.PageProbe_3";
constexpr const char* kBackup = "1.SD.81.SubMonitor.PageProbe_4";

// Each test gets its own folder, server, local tree file and document, so nothing carries over
// from one test to the next.
class TopNPagesTest : public controls_test::ControlsTest {
protected:
    int ScreenWidth() const override { return 1280; }
    int ScreenHeight() const override { return 800; }
    // The order matters: the fixture files are written before the server loads them, the port is
    // read after the server has started, and the plug-in names are set after the document has its
    // objects.
    void SetUp() override {
        ControlsTest::SetUp();
        ASSERT_TRUE(chart::RegisterChartWindowClass());
        const std::string data = folder_.Path() + "/data";
        const std::string fixtures = folder_.Path() + "/fixtures";
        std::filesystem::create_directories(fixtures);
        {
            // The stream lives in its own block, so the file is closed and complete before
            // LoadFixtures reads it.
            std::ofstream out(fixtures + "/records.txt");
            out << "database zqdb\n";
            // Writes one table with three records, 1, 21 and 41 hours old, whose queue values are
            // 10, 20 and 30. The array parameters are plain pointers, so each caller has to pass
            // at least three elements.
            auto table = [&](const char* id, int states[3], double values[3]) {
                out << "table " << id << "\nfield State int\nfield load double\nfield queue int\n";
                for (int i = 0; i < 3; ++i)
                    out << "record now-" << (i * 20 + 1) << "h | " << states[i] << " | "
                        << values[i] << " | " << (i + 1) * 10 << "\n";
            };
            int good[3] = {1, 1, 1};
            int mixed[3] = {1, 3, 1};
            int bad[3] = {3, 3, 2};
            // The averages are 80 for web, 40 for mail, 13 for files and 60 for backup. All
            // differ, so a ranking by average load has no ties: web, backup, mail, files from the
            // top.
            double web[3] = {82.5, 80, 77.5};
            double mail[3] = {41, 39, 40};
            double files[3] = {12, 14, 13};
            double backup[3] = {55, 60, 65};
            table(kWeb, good, web);
            table(kMail, mixed, mail);
            table(kFiles, bad, files);
            table(kBackup, good, backup);
        }
        {
            // The server's tree names the plug-in apart from the local file, so a test can tell
            // which one a cell was read from.
            std::ofstream out(fixtures + "/plugins.txt");
            out << "key PluginData PageProbe\nprop zqlabel text Service probe (server)\n";
        }
        standins::DataServerOptions options;
        options.data_dir = data;
        server_ = std::make_unique<standins::DataServer>(options);
        std::string error;
        ASSERT_TRUE(server_->Start(&error)) << error;
        ASSERT_TRUE(server_->LoadFixtures(fixtures, &error)) << error;
        // The options name no port, so it is asked from the running server.
        SetServerPort(server_->port());
        host_.serverAddress = "127.0.0.1";

        // These entries go to the local file. The label lacks the "(server)" of the server's
        // entry, and load has a unit where queue has none.
        tree_.Put("PluginData", "PageProbe", {{"zqlabel", "Service probe"}});
        tree_.Put("PluginData", "PageProbe\\Output\\load",
                  {{"zqlabel", "Load"}, {"zqdatatype", "double"}, {"zqunit", "%"}});
        tree_.Put("PluginData", "PageProbe\\Output\\queue",
                  {{"zqlabel", "Queue"}, {"zqdatatype", "int32"}});
        host_.treeFile = tree_.File();
        document_.Fill({{"1.SG.1", 3, "Data centre", 1},
                        {kDevice, 2, "Mail server", 1},
                        {"1.SD.81", 2, "Backup server", 1},
                        {kWeb, 1, "Web service", 1},
                        {kMail, 1, "Mail queue", 3},
                        {kFiles, 1, "File share", 3},
                        {kBackup, 1, "Backup job", 1}});
        // The pointer is reset for each id, so a failed lookup is seen as null instead of leaving
        // the previous object in place.
        for (const char* id : {kWeb, kMail, kFiles, kBackup}) {
            CCommObj* object = nullptr;
            controls_test::ObjectDocument::Document().FindCommObj(id, object);
            ASSERT_NE(object, nullptr);
            object->SetProp(CString(""), CString("zqpluginname"), false,
                            PropertyValue(std::string("PageProbe")));
        }
    }
    void TearDown() override {
        // The value -1 is that of INVALID_HANDLE_VALUE, so the host no longer refers to the file
        // of `tree_` when that member goes away.
        host_.treeFile = reinterpret_cast<void*>(-1);
        // The server is stopped while its data folder still exists.
        server_.reset();
        ControlsTest::TearDown();
    }
    // The scope holds all four monitors over both devices, so a `count` below 4 cuts the list. The
    // average load of each is known from SetUp.
    static std::unique_ptr<CTopNData> Definition(const char* plugin, const char* param, int sort,
                                                 int count) {
        auto d = std::make_unique<CTopNData>();
        d->m_nId = 1;
        d->m_strLabel = "Busiest services";
        d->m_strPluginName = plugin;
        d->m_strParam = param;
        d->m_nSort = sort;
        d->m_nCount = count;
        d->m_nCalType = 1;
        d->m_scope = {kWeb, kMail, kFiles, kBackup};
        return d;
    }
    // Pumps messages first, so pending painting is finished before the capture. This suits pages
    // without a modal loop of their own.
    void Picture(const std::string& name) {
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console/reports");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }

    // Members are destroyed in reverse order, so the folder goes last, after the server that keeps
    // its data there.
    tarvex_test::TempFolder folder_;
    std::unique_ptr<standins::DataServer> server_;
    LocalTree tree_;
    controls_test::ObjectDocument document_;
};

}  // namespace topn_pages_test
