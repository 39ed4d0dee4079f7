// The servers a plug-in talks to, in process: the stand-in data server on an ephemeral port with
// the sample set, the plug-ins' set (fixtures/data) and the small plug-ins' objects
// (standins/fixtures/plugins), the stand-in HqU with the plug-ins'
// registry (TS1 running, TS2 stopped: reached through the data server), and a task server
// serving the request queues of the top group "1" (plain and routed through TS2). The install
// path of the Datalane client points at a folder of the test (its bin/conf holds the local ini
// files).
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/data/data_host.h"
#include "console/data/remote_plugin_call.h"
#include "datalane/datalane.h"
#include "hubclient/hubclient.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "standins/hqu_server.h"
#include "standins/web_service.h"
#include "task_server_standin.h"
#include "testing/test_paths.h"

namespace plugins_test {

// Plain message boxes recorded, answered with `answer`.
class RecordingDataHost : public CDataHost {
public:
    std::vector<std::string> boxes;
    int answer = 1;
    int exits = 0;
    // The plug-ins' rule: the process is never ended for them.
    void ExitProcess(int) override { ++exits; }
    int MessageBox(const std::string& text, unsigned) override {
        boxes.push_back(text);
        return answer;
    }
    std::string LoadText(int id) override {
        return id == kTextTimePattern ? "%Y-%M-%D %H:%m:%S" : std::string();
    }
};

class PluginServersFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A parameterised test's name ("Case/1") is one folder here, so that removing it at
        // the end leaves nothing behind.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        dir_ = std::filesystem::temp_directory_path() /
               ("tarvex-plugins-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "install" / "bin" / "conf");
        std::filesystem::create_directories(dir_ / "program" / "log");
        // Window tests keep the program's own folder: its res holds the skin.
        if (TempProgramFolder()) tarvex::set_program_folder((dir_ / "program").string());
        std::filesystem::create_directories(dir_ / "registry");
        tarvex::set_registry_folder((dir_ / "registry").string());
        SetInstallPath((dir_ / "install").string());
        SetDataHost(&host_);

        standins::DataServerOptions options;
        options.data_dir = (dir_ / "data").string();
        std::string error;
        ASSERT_TRUE(standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                                  options.data_dir, &error))
            << error;
        data_ = std::make_unique<standins::DataServer>(options);
        ASSERT_TRUE(data_->Start(&error)) << error;
        ASSERT_TRUE(
            data_->LoadFixtures(tarvex_test::SourcePath("plugins/tests/fixtures/data"), &error))
            << error;
        ASSERT_TRUE(
            data_->LoadFixtures(tarvex_test::SourcePath("standins/fixtures/plugins"), &error))
            << error;
        SetServerPort(data_->port());
        SetTimeout(5);

        standins::WebServiceOptions webOptions;
        webOptions.data_port = data_->port();
        web_ = std::make_unique<standins::WebService>(webOptions);
        ASSERT_TRUE(web_->Start(&error)) << error;
        webPort_ = web_->port();

        standins::HqUServerOptions hquOptions;
        hquOptions.data_port = data_->port();
        hquOptions.fixtures_dir = tarvex_test::SourcePath("plugins/tests/fixtures/hqu");
        hqu_ = std::make_unique<standins::HqUServer>(hquOptions);
        ASSERT_TRUE(hqu_->Start(&error)) << error;
        SetHqUPortAndTimeout(hqu_->port(), 5);
        ASSERT_EQ(StopTaskServer(server.c_str(), "TS2"), 0);

        SetRemoteCallWait(5000);
        taskServer_ = std::make_unique<TaskServerStandIn>(
            server, std::vector<std::string>{"QVX_RefreshInfo_1", "QVX_RefreshInfo_1_TS2"});
    }
    void TearDown() override {
        taskServer_.reset();
        SetRemoteCallWait(900000);
        hqu_.reset();
        web_.reset();
        data_.reset();
        SetDataHost(nullptr);
        tarvex::set_registry_folder("");
        tarvex::set_program_folder("");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    virtual bool TempProgramFolder() const { return true; }
    static void SetInstallPath(const std::string& path) {
        HKEY key = nullptr;
        ASSERT_EQ(static_cast<LONG>(ERROR_SUCCESS),
                  RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\ZQSoft\\Quillet", 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, &key, nullptr));
        RegSetValueExA(key, "InstallPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                       static_cast<DWORD>(path.size() + 1));
        RegCloseKey(key);
    }
    std::filesystem::path ConfFolder() const { return dir_ / "install" / "bin" / "conf"; }

    std::filesystem::path dir_;
    std::unique_ptr<standins::DataServer> data_;
    std::unique_ptr<standins::HqUServer> hqu_;
    std::unique_ptr<standins::WebService> web_;
    int webPort_ = 0;
    std::unique_ptr<TaskServerStandIn> taskServer_;
    RecordingDataHost host_;
    const std::string server = "127.0.0.1";
};

}  // namespace plugins_test
