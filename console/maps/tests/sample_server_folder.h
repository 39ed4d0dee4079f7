// A test's own folder with the stand-in data server over a copy of the sample set: the set-up the
// map models' tests and the map editors' tests share.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "datalane/datalane.h"
#include "platform/paths.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "testing/test_paths.h"

namespace maps_test {

// Makes `dir` "<temp>/tarvex-<kind>-<pid>-<test name>" afresh with the `folders` below it, makes
// its "program" the program folder, and starts in `server` a data server on a copy of the sample
// set in its "data", the console's connection pointed at it (its port, a 5 s time-out). A failure
// is a fatal one of the running test (callers check HasFatalFailure()).
inline void StartSampleServerFolder(const std::string& kind,
                                    std::initializer_list<const char*> folders,
                                    std::filesystem::path& dir,
                                    std::unique_ptr<standins::DataServer>& server) {
    dir = std::filesystem::temp_directory_path() /
          ("tarvex-" + kind + "-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    for (const char* folder : folders) std::filesystem::create_directories(dir / folder);
    tarvex::set_program_folder((dir / "program").string());
    standins::DataServerOptions options;
    options.data_dir = (dir / "data").string();
    std::string error;
    ASSERT_TRUE(standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                              options.data_dir, &error))
        << error;
    server = std::make_unique<standins::DataServer>(options);
    ASSERT_TRUE(server->Start(&error)) << error;
    SetServerPort(server->port());
    SetTimeout(5);
}

}  // namespace maps_test
