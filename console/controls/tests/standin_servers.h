// The stand-in data server (sample fixtures and a few lines of the test's own) and task server,
// on loopback, for the controls' tests that call plug-in functions through the queues; on request
// the stand-in HqU over them with its sample registry, for the controls that list task servers.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "console/data/remote_plugin_call.h"
#include "datalane/datalane.h"
#include "hubclient/hubclient.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "standins/hqu_server.h"
#include "standins/task_server.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"

namespace controls_test {

// The stored reply of FormProbe.dll's ListInterfaces (one entry: a stored reply is a text).
inline constexpr char kFormProbeFixture[] =
    "key ZQ_INI TalkWithQueue\\FormProbe.dll\\ListInterfaces\n"
    "prop reply text eth0=Ethernet 0\n";

class StandinServers {
public:
    // Starts both servers with `extra` fixture lines; false (with a test failure) when one does
    // not start.
    bool Start(const std::string& extra) {
        standins::DataServerOptions options;
        options.data_dir = folder_.File("data");
        std::string error;
        if (!standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                           options.data_dir, &error)) {
            ADD_FAILURE() << error;
            return false;
        }
        data_ = std::make_unique<standins::DataServer>(options);
        if (!data_->Start(&error)) {
            ADD_FAILURE() << error;
            return false;
        }
        SetServerPort(data_->port());
        SetTimeout(10);
        std::filesystem::create_directories(folder_.File("extra"));
        std::ofstream(folder_.File("extra/90_extra.txt")) << extra;
        if (!data_->LoadFixtures(folder_.File("extra"), &error)) {
            ADD_FAILURE() << error;
            return false;
        }
        standins::TaskServerOptions taskOptions;
        taskOptions.data_port = data_->port();
        tasks_ = std::make_unique<standins::TaskServer>(taskOptions);
        if (!tasks_->Start(&error)) {
            ADD_FAILURE() << error;
            return false;
        }
        previousWait_ = GetRemoteCallWait();
        SetRemoteCallWait(20000);
        return true;
    }
    int DataPort() const { return data_ != nullptr ? data_->port() : 0; }

    // Starts the HqU over the running data server; Hubclient's calls go to it. False (with a test
    // failure) when it does not start.
    bool StartHqU() {
        standins::HqUServerOptions options;
        options.data_port = data_->port();
        options.fixtures_dir = tarvex_test::SourcePath("standins/hqu/fixtures");
        hqu_ = std::make_unique<standins::HqUServer>(options);
        std::string error;
        if (!hqu_->Start(&error)) {
            ADD_FAILURE() << error;
            return false;
        }
        SetHqUPortAndTimeout(hqu_->port(), 5);
        return true;
    }
    ~StandinServers() {
        if (previousWait_ != 0) SetRemoteCallWait(previousWait_);
        hqu_.reset();
        tasks_.reset();
        data_.reset();
    }

private:
    tarvex_test::TempFolder folder_{"tarvex-controls-standins"};
    std::unique_ptr<standins::DataServer> data_;
    std::unique_ptr<standins::TaskServer> tasks_;
    std::unique_ptr<standins::HqUServer> hqu_;
    unsigned previousWait_ = 0;
};

}  // namespace controls_test
