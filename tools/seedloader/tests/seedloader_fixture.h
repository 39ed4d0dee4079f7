// The servers of SeedLoader's tests: the stand-in data server in process with the sample set
// (the three sample objects 1.SD.1 to 1.SD.3), the configuration-track queue of group 1, and the
// values an operator would type.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datalane/datalane.h"
#include "seedloader/config_track_notifier.h"
#include "seedloader/sample_entities.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"

namespace seedloader_test {

class SeedLoaderServersTest : public ::testing::Test {
protected:
    void SetUp() override {
        standins::DataServerOptions options;
        options.data_dir = temp_.File("data");
        std::string error;
        ASSERT_TRUE(standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                                  options.data_dir, &error))
            << error;
        data_ = std::make_unique<standins::DataServer>(options);
        ASSERT_TRUE(data_->Start(&error)) << error;
        SetServerPort(data_->port());
        SetTimeout(5);
        void* queue = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenMQ(kServer, "VEVID-ConfigTrack_1", "", queue, 2, 4), 1);
        CloseZQHandle(queue);
        values_.windowsAddress = "10.0.0.5";
        values_.oracleUser = "scott";
        values_.oraclePassword = "tiger";
        values_.oracleSid = "ORCL";
        values_.oracleAddress = "10.0.0.6";
        values_.webLogicAddress = "10.0.0.7";
        values_.webLogicUser = "weblogic";
        values_.webLogicPassword = "welcome1";
        values_.javaHome = "/opt/java";
    }
    void TearDown() override {
        CConfigTrackNotifier::CloseHandles();
        data_.reset();
    }
    std::string Prop(const char* entity, const char* name) {
        void* key = reinterpret_cast<void*>(-1);
        std::string text = "<none>";
        if (OpenKey(kServer, "ZQSE", entity, key, 40) == 1) {
            vorn::VariableData value;
            if (GetKeyProperty(key, name, value) == 1) text = value.GetString();
        }
        CloseCTHandle(key);
        return text;
    }
    // Every message left on the configuration-track queue as "label:text".
    std::vector<std::string> Notices() {
        std::vector<std::string> out;
        void* handle = reinterpret_cast<void*>(-1);
        if (OpenMQ(kServer, "VEVID-ConfigTrack_1", "", handle, 1, 4) == 1) {
            std::string message, label;
            std::int64_t time = 0;
            while (PopMQMessage(handle, message, label, time, 0) == 1)
                out.push_back(label + ":" + message);
        }
        CloseZQHandle(handle);
        return out;
    }
    void FailTree(int operation, const std::string& name) {
        standins::Fault fault;
        fault.kind = standins::FaultKind::ForceStatus;
        fault.status = 105;
        fault.service = 3;
        fault.operation = operation;
        fault.name = name;
        data_->InjectFault(fault);
    }

    static constexpr const char* kServer = "127.0.0.1";
    const std::vector<std::string> kAllNotices = {"ENTITY:UPDATE:1.SD.1", "ENTITY:UPDATE:1.SD.2",
                                                  "ENTITY:UPDATE:1.SD.3"};
    tarvex_test::TempFolder temp_{"seedloader"};
    std::unique_ptr<standins::DataServer> data_;
    SampleEntityValues values_;
};

}  // namespace seedloader_test
