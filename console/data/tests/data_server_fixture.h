// A stand-in data server in process, on an ephemeral loopback port with a fresh data folder
// holding the sample fixtures, and a program folder with a log folder for the console's logs.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "datalane/datalane.h"
#include "platform/paths.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "test_host.h"
#include "testing/test_paths.h"

class DataServerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A parameterised test's name ("Case/1") is one folder here, so that removing it at
        // the end leaves nothing behind.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        dir_ = std::filesystem::temp_directory_path() /
               ("tarvex-console-data-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "program" / "log");
        tarvex::set_program_folder((dir_ / "program").string());
        Start(true);
    }
    void TearDown() override {
        server_.reset();
        tarvex::set_program_folder("");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void Start(bool loadSample) {
        standins::DataServerOptions options;
        options.data_dir = (dir_ / "data").string();
        options.port = port_;
        std::string error;
        if (loadSample) {
            // A copy of the sample set loaded once for the process: the same data as a load.
            ASSERT_TRUE(standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                                      options.data_dir, &error))
                << error;
        }
        server_ = std::make_unique<standins::DataServer>(options);
        ASSERT_TRUE(server_->Start(&error)) << error;
        port_ = server_->port();
        SetServerPort(port_);
        SetTimeout(5);
    }
    std::filesystem::path LogFolder() const { return dir_ / "program" / "log"; }

    std::filesystem::path dir_;
    std::unique_ptr<standins::DataServer> server_;
    uint16_t port_ = 0;
    TestDataHost host_;
    const std::string server = "127.0.0.1";
};
