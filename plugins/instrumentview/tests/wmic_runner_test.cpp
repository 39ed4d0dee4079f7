// The WMI tool as InstrumentView runs it: the arguments it gets (the password only on its
// standard input), long output whole, the output cap and the time limit, an unmapped tool,
// tarvex-wmic over the sample host, and which devices are WMI devices.
#include "instrumentview/wmic_runner.h"

#include <gtest/gtest.h>

#include <string>

#include "instrumentview/wmi_device.h"
#include "platform/process.h"
#include "plugin_servers_fixture.h"
#include "testing/test_paths.h"

namespace {

class WmicRunnerTest : public plugins_test::PluginServersFixture {
protected:
    bool TempProgramFolder() const override { return false; }
    void TearDown() override {
        tarvex::set_program_mapping("wmic.exe", "");
        PluginServersFixture::TearDown();
    }
    static void MapTool(const std::string& words) {
        tarvex::set_program_mapping(
            "wmic.exe", tarvex_test::BuildPath("bin/instrumentview_fake_tool") + " " + words);
    }
    static WmicRequest Device() {
        return {"ops admin", "pa ss\"word", "10.0.0.7", "  process where \"name='x'\" get Name "};
    }
};

TEST_F(WmicRunnerTest, TheToolGetsWholeArgumentsAndThePasswordOnlyOnItsInput) {
    MapTool("record");
    std::string output;
    ASSERT_EQ(RunWmicCommand(Device(), WmicLimits(), output), WmicOutcome::kDone);
    EXPECT_EQ(output,
              "arg:/USER:ops admin\narg:/PASSWORD:-\narg:/NODE:10.0.0.7\n"
              "arg:process\narg:where\narg:'name='x''\narg:get\narg:Name\n"
              "stdin:pa ss\"word\n");
    EXPECT_EQ(PreparedWmicCommand("  os get \"Caption\" "), "os get 'Caption'");
    EXPECT_EQ(PreparedWmicCommand("   "), "");
}

TEST_F(WmicRunnerTest, OutputIsWholeUpToTheCapAndTheTimeLimitEndsTheTool) {
    std::string output;
    MapTool("bulk 102400");
    ASSERT_EQ(RunWmicCommand(Device(), WmicLimits(), output), WmicOutcome::kDone);
    EXPECT_EQ(output.size(), 102400u);
    EXPECT_EQ(output.substr(4096, 3), "opq") << "past the first 4 KiB";

    WmicLimits small;
    small.outputCap = 1000;
    ASSERT_EQ(RunWmicCommand(Device(), small, output), WmicOutcome::kCapped);
    EXPECT_EQ(output.size(), 1000u);

    MapTool("hang");
    WmicLimits quick;
    quick.timeLimitMs = 200;
    EXPECT_EQ(RunWmicCommand(Device(), quick, output), WmicOutcome::kTimedOut);

    tarvex::set_program_mapping("wmic.exe", "");
    EXPECT_EQ(RunWmicCommand(Device(), WmicLimits(), output), WmicOutcome::kUnmapped);
    EXPECT_TRUE(output.empty());
}

TEST_F(WmicRunnerTest, TarvexWmicAnswersForTheSampleHost) {
    tarvex::set_program_mapping("wmic.exe", tarvex_test::BuildPath("bin/tarvex-wmic") +
                                                " --fixtures " +
                                                tarvex_test::SourcePath("outside/wmic/fixtures"));
    WmicRequest request{"administrator", "wmi-sample", "127.0.0.1", "os get Caption"};
    std::string output;
    ASSERT_EQ(RunWmicCommand(request, WmicLimits(), output), WmicOutcome::kDone);
    EXPECT_EQ(output.rfind("Caption", 0), 0u) << output;
    EXPECT_NE(output.find("Microsoft Windows Server 2019 Standard"), std::string::npos);
    request.password = "wrong";
    RunWmicCommand(request, WmicLimits(), output);
    EXPECT_NE(output.find("Access is denied"), std::string::npos);
}

TEST_F(WmicRunnerTest, OnlyDevicesOfAWmiTypeAreRunAgainst) {
    WmicRequest request;
    ASSERT_EQ(ReadWmiDevice(server, "1.SD.7", request), WmiDeviceRead::kReady);
    EXPECT_EQ(request.user, "administrator");
    EXPECT_EQ(request.password, "wmi-sample");
    EXPECT_EQ(request.target, "127.0.0.1");
    EXPECT_EQ(ReadWmiDevice(server, "1.SD.13", request), WmiDeviceRead::kNotWmi) << "case matters";
    EXPECT_EQ(ReadWmiDevice(server, "1.SD.4", request), WmiDeviceRead::kNotWmi) << "an SNMP switch";
    EXPECT_EQ(ReadWmiDevice(server, "1.SD.99", request), WmiDeviceRead::kNoDevice);
    EXPECT_EQ(ReadWmiDevice(server, "1.SD.14", request), WmiDeviceRead::kNoPassword)
        << "a password longer than its buffer opens no dialog";
    EXPECT_TRUE(request.password.empty());
}

}  // namespace
