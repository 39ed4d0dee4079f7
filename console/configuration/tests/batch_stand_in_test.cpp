// The batch dialogs against the stand-ins (data server with the sample and a second top group,
// web service, task server): a change made in the dialog shows in the server's tree, and each
// top group's task server counts the reload notices of its own monitors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "batch_dialog_fixture.h"
#include "console/configuration/modify_frequency.h"
#include "datalane/datalane.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "standins/task_server.h"
#include "standins/web_service.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"

namespace batch_stand_in_test {

using batch_dialog_fixture::BatchDialogFixture;

// Both ids exist in the fixture's tree and in the data server's; the second comes from the branch
// file written in SetUpTestSuite. They differ in their top group, so their notices go to different
// queues.
const std::string kPing1 = "1.SD.1.SubMonitor.Ping_1";
const std::string kPing2 = "2.SD.1.SubMonitor.Ping_1";

// The servers are started once and shared by all tests of the suite, so a change saved by one test
// is still in the data server's tree when the next one runs.
class BatchStandInTest : public BatchDialogFixture {
protected:
    static void SetUpTestSuite() {
        BatchDialogFixture::SetUpTestSuite();
        folder_ = new tarvex_test::TempFolder("tarvex-test-batch");
        standins::DataServerOptions options;
        // The data server works on a copy in the temporary folder, which leaves the fixtures in
        // the source tree unchanged.
        options.data_dir = folder_->File("data");
        std::string error;
        ASSERT_TRUE(standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                                  options.data_dir, &error))
            << error;
        data_ = new standins::DataServer(options);
        ASSERT_TRUE(data_->Start(&error)) << error;
        const std::string extra = folder_->File("extra");
        std::filesystem::create_directories(extra);
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete when LoadFixtures reads the folder.
        std::ofstream(extra + "/90_branch.txt")
            << "entity ZQSE 2\nprop zqname text Branch\nentity ZQSE 2.SD.1\nprop zqname text "
               "Branch router\nentity ZQSE 2.SD.1.SubMonitor.Ping_1\nprop zqname text Ping\n"
               "prop zqpluginname text Ping\n";
        ASSERT_TRUE(data_->LoadFixtures(extra, &error)) << error;
        // Calls such as OpenKey name only an address, so the port is set here. The data server has
        // to be running by then, as the web service and the task server are given its port too.
        SetServerPort(data_->port());
        standins::WebServiceOptions web;
        web.data_port = data_->port();
        web_ = new standins::WebService(web);
        ASSERT_TRUE(web_->Start(&error)) << error;
        standins::TaskServerOptions tasks;
        tasks.data_port = data_->port();
        tasks_ = new standins::TaskServer(tasks);
        ASSERT_TRUE(tasks_->Start(&error)) << error;
    }
    static void TearDownTestSuite() {
        // Goes against the order of starting: the servers that use the data server go before it,
        // and the folder holding its data goes last.
        tasks_->Stop();
        delete tasks_;
        delete web_;
        delete data_;
        delete folder_;
        BatchDialogFixture::TearDownTestSuite();
    }
    void SetUp() override {
        BatchDialogFixture::SetUp();
        host_.server = "127.0.0.1";
        host_.webPort = web_->port();
    }
    // The fixture's tree and objects, the real send and queue pushes.
    BatchDialogSource Served() {
        BatchDialogSource s = Source();
        const BatchDialogSource real = BatchDialogSource::DocumentSource();
        // The sending and pushing callbacks are replaced together with the server address, because
        // the fixture's own push expects the fixture's address. Tree, objects and types still come
        // from the fixture.
        s.send = real.send;
        s.push = real.push;
        s.server = real.server;
        return s;
    }
    // Reads one property straight from the data server, not from the console's objects. The two
    // placeholder texts let a failed comparison show whether the key could not be opened or the
    // property could not be read.
    static std::string TreeText(const std::string& id, const std::string& name) {
        void* key = reinterpret_cast<void*>(-1);
        std::string text = "<no key>";
        if (OpenKey("127.0.0.1", "ZQSE", id, key, 0x28) == 1) {
            vorn::VariableData value;
            text = GetKeyProperty(key, name, value) == 1 && value.GetString() != nullptr
                       ? value.GetString()
                       : "<none>";
        }
        CloseCTHandle(key);
        return text;
    }

    static inline tarvex_test::TempFolder* folder_ = nullptr;
    static inline standins::DataServer* data_ = nullptr;
    static inline standins::WebService* web_ = nullptr;
    static inline standins::TaskServer* tasks_ = nullptr;
};

TEST_F(BatchStandInTest, AnIntervalChangeShowsInTheTreeAndEachTopGroupReloads) {
    std::string boxes;
    RunDialogScriptWith<CModifyFrequency>(
        {[&](CModifyFrequency& d) {
            // Five steps to the right bring the slider to 10 minutes, which the checks below
            // expect as "10" and as "600" seconds.
            for (int i = 0; i < 5; ++i)
                d.SendMessage(WM_HSCROLL, SB_LINERIGHT,
                              reinterpret_cast<LPARAM>(d.m_slider.m_hWnd));
            Tick(d.m_tree, {kPing1, kPing2});
            // SendMessage returns only after the save handler has finished, so its notice is
            // captured in full and the dialog can be ended right afterwards.
            boxes = Boxes([&] { d.SendMessage(WM_COMMAND, CModifyFrequency::kSave, 0); });
            d.EndDialog(IDCANCEL);
        }},
        [&](CWnd& owner) {
            CModifyFrequency dialog(Served());
            dialog.m_pParentWnd = &owner;
            return dialog.DoModal();
        });
    EXPECT_NE(boxes.find(Text(34330)), std::string::npos) << boxes;
    for (const std::string& id : {kPing1, kPing2}) {
        SCOPED_TRACE(id);
        // The seconds are kept on the monitor itself and the minutes on its Input.page1 key; the
        // console's own object has to be updated as well, or it would go on showing the former
        // interval.
        EXPECT_EQ(TreeText(id, "_frequency_sec"), "600");
        EXPECT_EQ(TreeText(id + ".Input.page1", "_distancetime"), "10");
        EXPECT_EQ(Prop(id, "_frequency_sec"), "600") << "the console's copy";
    }
    // The notices are handled apart from the dialog, so the test waits for both before counting.
    // One per monitor shows that neither was lost or sent twice.
    ASSERT_TRUE(tasks_->WaitForHandled(2, 20000));
    EXPECT_EQ(tasks_->TrackCount("MONITOR:UPDATE", kPing1), 1);
    EXPECT_EQ(tasks_->TrackCount("MONITOR:UPDATE", kPing2), 1);
}

}  // namespace batch_stand_in_test
