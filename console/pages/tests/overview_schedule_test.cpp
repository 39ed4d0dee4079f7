// The label of a monitor's schedule as the overview's cell shows it, read from the stand-in data
// server's tree: the schedule the monitor names, schedule 4 when it names none, nothing when the
// schedule or its label is missing or no server answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "console/data/comm_obj.h"
#include "console/data/key_handle_pool.h"
#include "console/pages/node/monitor_total_view.h"
#include "datalane/datalane.h"
#include "platform/paths.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"

namespace {

// Each case stores a plan number on a fresh monitor and expects the label of the schedule with
// that number, read from the server's tree.
TEST(OverviewScheduleTest, TheMonitorsScheduleOrScheduleFour) {
    tarvex_test::TempFolder folder;
    std::filesystem::create_directories(folder.File("program/log"));
    // Set back to empty at the end, because the temporary folder goes when the test returns.
    tarvex::set_program_folder(folder.File("program"));
    standins::DataServerOptions options;
    options.data_dir = folder.File("data");
    std::string error;
    ASSERT_TRUE(standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                              options.data_dir, &error))
        << error;
    standins::DataServer server(options);
    ASSERT_TRUE(server.Start(&error)) << error;
    SetServerPort(server.port());
    SetTimeout(5);
    std::filesystem::create_directories(folder.File("extra"));
    // Schedule 6 gets a name but no label and schedule 9 is not added, so the two ways of having
    // no label are both covered.
    std::ofstream(folder.File("extra/90_schedules.txt")) << "key ZQ_INI task\\Schedule_4\n"
                                                            "prop label text Every day\n"
                                                            "key ZQ_INI task\\Schedule_3\n"
                                                            "prop label text Nights only\n"
                                                            "key ZQ_INI task\\Schedule_6\n"
                                                            "prop name text Unlabelled\n";
    ASSERT_TRUE(server.LoadFixtures(folder.File("extra"), &error)) << error;

    struct Case {
        const char* plan;  // null: the monitor names none
        const char* label;
    } cases[] = {{nullptr, "Every day"}, {"3", "Nights only"}, {"6", ""}, {"9", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plan ? c.plan : "none");
        // A new object for each case, so a zq_plan set by one can't carry over into the next.
        CCommObj monitor("127.0.0.1", 8121, "{g}");
        monitor.m_nType = 1;
        // With a null plan the property stays unset, which leads to schedule 4 and "Every day".
        if (c.plan) monitor.SetProp("", "zq_plan", false, PropertyValue(c.plan));
        EXPECT_EQ(CMonitorTotalView::GetScheduleLabel(monitor, "127.0.0.1"), c.label);
    }
    CCommObj monitor("127.0.0.1", 8121, "{g}");
    // This monitor names no plan, so with a server it would get "Every day"; the empty label comes
    // from the empty server name alone.
    EXPECT_EQ(CMonitorTotalView::GetScheduleLabel(monitor, ""), "");
    // The pooled keys are dropped while the server still exists; it is a local and goes only at
    // the end of the test.
    DestroyKeyPoolRegistry();
    tarvex::set_program_folder("");
}

}  // namespace
