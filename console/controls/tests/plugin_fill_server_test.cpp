// The plug-in fetch of a form field against the stand-in servers: the stand-in task server
// answers the remote call on the queues from its stored TalkWithQueue reply (a text, so one
// entry, without the empty entry that would end a list), which becomes the field's choice; a
// function the task server has no reply for answers "error=...", which fills nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "console/controls/control_wnd.h"
#include "console/data/remote_plugin_call.h"
#include "datalane/datalane.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "standins/task_server.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"

namespace plugin_fill_server_test {

class PluginFillServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        standins::DataServerOptions options;
        options.data_dir = folder_.File("data");
        std::string error;
        ASSERT_TRUE(standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                                  options.data_dir, &error))
            << error;
        data_ = std::make_unique<standins::DataServer>(options);
        ASSERT_TRUE(data_->Start(&error)) << error;
        SetServerPort(data_->port());
        SetTimeout(10);
        std::filesystem::create_directories(folder_.File("extra"));
        std::ofstream(folder_.File("extra/90_form_probe.txt"))
            << "key ZQ_INI TalkWithQueue\\FormProbe.dll\\ListInterfaces\n"
               "prop reply text eth0=Ethernet 0\n";
        ASSERT_TRUE(data_->LoadFixtures(folder_.File("extra"), &error)) << error;
        standins::TaskServerOptions taskOptions;
        taskOptions.data_port = data_->port();
        tasks_ = std::make_unique<standins::TaskServer>(taskOptions);
        ASSERT_TRUE(tasks_->Start(&error)) << error;
        previousWait_ = GetRemoteCallWait();
        SetRemoteCallWait(20000);
    }
    void TearDown() override {
        SetRemoteCallWait(previousWait_);
        tasks_.reset();
        data_.reset();
    }
    ChoiceFetchRequest Request(const char* function) {
        ChoiceFetchRequest request;
        request.server = "127.0.0.1";
        request.consoleServer = "127.0.0.1";
        request.dll = "FormProbe.dll";
        request.function = function;
        request.objectId = "1";
        request.userId = "1";
        return request;
    }

    tarvex_test::TempFolder folder_{"tarvex-plugin-fill"};
    std::unique_ptr<standins::DataServer> data_;
    std::unique_ptr<standins::TaskServer> tasks_;
    unsigned previousWait_ = 0;
};

TEST_F(PluginFillServerTest, TheTaskServersStoredReplyBecomesTheChoices) {
    std::atomic<bool> cancel{false};
    std::string reply;
    ASSERT_TRUE(CControlWnd::FetchPluginReply(Request("ListInterfaces"), cancel, reply));
    ASSERT_TRUE(CControlWnd::IsUsableReply(reply));
    std::list<std::unique_ptr<CDropData>> choices;
    CControlWnd::ParseChoiceList(reply.data(), reply.size(), choices);
    std::vector<std::string> got;
    for (const auto& c : choices) got.push_back(c->m_strValue + "=" + c->m_strText);
    EXPECT_EQ(got, (std::vector<std::string>{"eth0=Ethernet 0"}));

    std::string missing;
    ASSERT_TRUE(CControlWnd::FetchPluginReply(Request("NoSuchFunction"), cancel, missing));
    EXPECT_FALSE(CControlWnd::IsUsableReply(missing)) << missing;
}

}  // namespace plugin_fill_server_test
