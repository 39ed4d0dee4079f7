// CCommObj against the stand-in data server and web service: loading, record exchange, lookups
// that read the server's tree and clock, and the add hooks.
#include <gtest/gtest.h>

#include <filesystem>

#include "console/data/comm_obj.h"
#include "console/data/key_properties.h"
#include "console/data/plugin_add_hooks.h"
#include "console/data/server_time_cache.h"
#include "console/data/task_record.h"
#include "console/data/web_handle_pool.h"
#include "data_server_fixture.h"
#include "local_tree.h"
#include "platform/modules.h"
#include "standins/web_service.h"
#include "testing/test_paths.h"

namespace {

class CommObjServerTest : public DataServerFixture {
protected:
    void SetUp() override {
        DataServerFixture::SetUp();
        standins::WebServiceOptions options;
        options.data_port = port_;
        web_ = std::make_unique<standins::WebService>(options);
        std::string error;
        ASSERT_TRUE(web_->Start(&error)) << error;
        ResetServerTimeCache();
    }
    void TearDown() override {
        CloseAddHookHandles();
        web_.reset();
        DataServerFixture::TearDown();
    }
    std::unique_ptr<CCommObj> Object(const char* id) {
        auto object = std::make_unique<CCommObj>(server, web_->port(), "guid");
        object->m_strId = id;
        return object;
    }
    int Fetches() {
        int n = 0;
        for (const auto& entry : web_->log().Entries())
            if (entry.request == "GetSerialFullData.op") ++n;
        return n;
    }
    void PutPluginProperty(const std::string& plugin, const std::string& name,
                           const std::string& value) {
        void* key = reinterpret_cast<void*>(-1);
        if (OpenKey(server, "PluginData", plugin, key, 8) != 1) {
            CloseCTHandle(key);
            ASSERT_EQ(OpenKey(server, "PluginData", "", key, 8), 1);
            std::string sub = plugin;
            ASSERT_EQ(AppendSubKey(key, sub), 1);
            ASSERT_EQ(ReopenSubKey(key, plugin, 8), 1);
        }
        vorn::VariableData v(value.c_str());
        ASSERT_TRUE(PutKeyProperty(key, name, v));
        CloseCTHandle(key);
    }
    std::unique_ptr<standins::WebService> web_;
};

TEST_F(CommObjServerTest, LoadFromTreeTakesTheServersRecord) {
    auto device = Object("1.SD.1");
    EXPECT_EQ(device->LoadFromTree(server.c_str(), "1.SD.1", 0), 1);
    EXPECT_EQ(device->m_nType, 2);
    EXPECT_STREQ(device->m_strName, "app-win01");
    EXPECT_STREQ(device->GetPropText("_target_ip"), "10.10.1.11");
    EXPECT_STREQ(device->m_strUpdateTime, "2026-12-01 08:00:00");

    auto missing = Object("1.SD.77");
    EXPECT_EQ(missing->LoadFromTree(server.c_str(), "1.SD.77", 1), 0);
    EXPECT_TRUE(missing->m_props.empty());
    EXPECT_EQ(missing->m_nState, 5);
}

TEST_F(CommObjServerTest, RecordFormLoadsOnlyForNamesTheRecordLacks) {
    auto device = Object("1.SD.1");
    auto* record = new DeviceTaskRecord;
    record->m_strId = "1.SD.1";
    record->SetDeviceType("Server\\Windows");
    device->SetRecord(record);
    CString source;
    PropertyValue value;
    EXPECT_FALSE(device->GetProp("zqpluginname", source, value));
    EXPECT_TRUE(device->GetProp("zqdevicetype", source, value));
    EXPECT_EQ(Fetches(), 0);
    // An empty log server text loads the properties and answers from them.
    ASSERT_TRUE(device->GetProp("zq_logdbserver", source, value));
    EXPECT_EQ(value.m_strValue, "DB1");
    EXPECT_EQ(Fetches(), 1);
    EXPECT_FALSE(device->m_props.empty());
    EXPECT_STREQ(device->GetPropText("zqdescription"), "Windows Server 2019 application host");
    EXPECT_EQ(Fetches(), 1);
}

TEST_F(CommObjServerTest, MonitorLoadsPagesAndThresholds) {
    auto monitor = Object("1.SD.1.SubMonitor.Ping_1");
    ASSERT_EQ(monitor->LoadProperties(), 1);
    EXPECT_EQ(monitor->m_nType, 1);
    EXPECT_STREQ(monitor->GetPluginNameText(), "Ping");
    EXPECT_EQ(monitor->Parts().m_errorThreshold->m_conditions.size(), 1u);
    EXPECT_FALSE(monitor->Parts().m_warningThreshold->m_conditions.empty());
}

TEST_F(CommObjServerTest, UpdateStampsClimbToTheTopGroup) {
    auto monitor = Object("1.SD.1.SubMonitor.Ping_1");
    monitor->m_strUpdateTime = "2026-12-01 08:00:00";  // equal to the parent's: gets "_0"
    void* key = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenKey(server, "ZQSE", "", key, 40), 1);
    ASSERT_TRUE(monitor->SetUpdateTime(key));
    EXPECT_STREQ(monitor->m_strUpdateTime, "2026-12-01 08:00:00_0");
    for (const char* id : {"1.SD.1", "1"}) {
        ASSERT_EQ(ReopenSubKey(key, id, 40), 1);
        EXPECT_EQ(GetKeyPropertyString("zq_updatedatatime", "", key), "2026-12-01 08:00:00_0")
            << id;
    }
    ASSERT_EQ(ReopenSubKey(key, "1.SG.1", 40), 1);
    EXPECT_EQ(GetKeyPropertyString("zq_updatedatatime", "", key), "2026-12-01 08:00:00");
    auto stray = Object("9.SD.1");
    EXPECT_FALSE(stray->SetUpdateTime(key));
    CloseCTHandle(key);
}

TEST_F(CommObjServerTest, ServerClockIsExtrapolatedForFiveMinutes) {
    vorn::TimeFace first, later;
    ASSERT_TRUE(GetServerTimeCached(server, nullptr, first));
    // The host clock of the tests lies years before the server's: extrapolation is visible.
    struct Step {
        int advance;
        bool extrapolated;
    };
    const Step steps[] = {{4 * 60, true}, {2 * 60, false}, {-60, false}};
    vorn::TimeFace base = first;
    std::int64_t since = 0;
    for (const Step& s : steps) {
        host_.now += s.advance;
        since += s.advance;
        ASSERT_TRUE(GetServerTimeCached(server, nullptr, later));
        if (s.extrapolated) {
            EXPECT_EQ(later.GetTime(), base.GetTime() + since);
        } else {
            EXPECT_LT(later.GetTime() - base.GetTime(), since > 0 ? since : 60) << s.advance;
            base = later;
            since = 0;
        }
    }
}

TEST_F(CommObjServerTest, EndTimesCompareWithTheServerClock) {
    struct Case {
        const char* end;  // null: no end time
        bool reached;
    };
    const Case cases[] = {{nullptr, true},
                          {"2099-01-01 00:00:00", false},
                          {"2001-01-01 00:00:00", true},
                          {"abc", true},
                          {"2099-1", false},
                          {"2001-1", true}};
    for (const Case& c : cases) {
        CCommObj object(server, web_->port(), "guid");
        if (c.end) object.SetProp("", "zq_endtime", false, PropertyValue(c.end));
        EXPECT_EQ(object.GetEndTime(), c.reached) << (c.end ? c.end : "none");
    }
}

TEST_F(CommObjServerTest, MonitorWayIsReadOnceAndDefaultsToOne) {
    LocalTree tree;
    tree.Put("PluginData", "Ping", {{"zq_monitorway", "2"}});
    tree.Put("PluginData", "Cpu");
    CCommObj ping(server, web_->port(), "guid"), cpu(server, web_->port(), "guid");
    for (CCommObj* m : {&ping, &cpu}) m->m_nType = 1;
    ping.SetProp("", "zqpluginname", false, PropertyValue("Ping"));
    cpu.SetProp("", "zqpluginname", false, PropertyValue("Cpu"));
    EXPECT_EQ(ping.GetMonitorWayFromTree(tree.File()), 2);
    EXPECT_EQ(cpu.GetMonitorWayFromTree(tree.File()), 1);
    tree.Put("PluginData", "Cpu", {{"zq_monitorway", "3"}});
    EXPECT_EQ(cpu.GetMonitorWayFromTree(tree.File()), 1);  // not read again
    CCommObj device(server, web_->port(), "guid");
    device.m_nType = 2;
    EXPECT_EQ(device.GetMonitorWayFromTree(tree.File()), 0);
}

TEST_F(CommObjServerTest, LoopbackTargetsAskTheHqUInstead) {
    struct Case {
        const char* ip;
        bool direct;
    };
    const Case cases[] = {{"10.0.0.5", true},
                          {"127.0.0.1", false},
                          {"LOCALHOST", false},
                          {"localhost", false},
                          {"", false}};
    for (const Case& c : cases) {
        CCommObj object(server, web_->port(), "guid");
        object.SetProp("", "_target_ip", false, PropertyValue(c.ip));
        CString out;
        // Without zqtype 2 the HqU path gives nothing, so only direct targets succeed.
        EXPECT_EQ(object.GetTargetAddress("127.0.0.1", out), c.direct) << c.ip;
        if (c.direct) {
            EXPECT_STREQ(out, c.ip);
        }
    }
}

TEST_F(CommObjServerTest, HookNamesFromTheServerAreReadAndBareNamesOnlyAreLoaded) {
    PutPluginProperty("Alone", "afterAdd", "HookProbe.dll");
    CString dll, function;
    testing::internal::CaptureStdout();
    GetAfterAddedDll(dll, function, "Alone", server.c_str());
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_STREQ(dll, "HookProbe.dll");
    EXPECT_STREQ(function, "");
    EXPECT_NE(out.find("GetKeyProperty funcNameAfterAdd failed"), std::string::npos) << out;

    for (const char* name : {"../x", "/tmp/x.so", "a\\b", "sub/HookProbe.dll"}) {
        PutPluginProperty("Bad", "afterAdd", name);
        PutPluginProperty("Bad", "funcNameAfterAdd", "HookAfterAdd");
        testing::internal::CaptureStdout();
        RunAfterAddedDll("1.SD.1.SubMonitor.Bad_1", "Bad", server);
        out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("refused"), std::string::npos) << name << ": " << out;
        EXPECT_FALSE(IsBareLibraryName(name));
    }
}

TEST_F(CommObjServerTest, HookLibraryGetsServerAndNewId) {
    const std::string built = tarvex_test::BuildPath("bin/libHookProbe.so");
    ASSERT_TRUE(std::filesystem::exists(built)) << built;
    std::filesystem::copy_file(built, dir_ / "program" / "libHookProbe.so");
    HMODULE keep = LoadLibraryA("HookProbe.dll");
    ASSERT_NE(keep, nullptr);
    PutPluginProperty("Probe", "afterAdd", "HookProbe.dll");
    PutPluginProperty("Probe", "funcNameAfterAdd", "HookAfterAdd");
    RunAfterAddedDll("1.SD.1.SubMonitor.Probe_1", "Probe", server);
    // A server restart between two adds: the kept handle is reopened.
    server_.reset();
    Start(false);
    RunAfterAddedDll("1.SD.1.SubMonitor.Probe_2", "Probe", server);
    using Calls = const char* (*)();
    auto calls = reinterpret_cast<Calls>(GetProcAddress(keep, "HookCalls"));
    ASSERT_NE(calls, nullptr);
    EXPECT_EQ(std::string(calls()),
              server + "|1.SD.1.SubMonitor.Probe_1;" + server + "|1.SD.1.SubMonitor.Probe_2;");
    FreeLibrary(keep);
}

TEST_F(CommObjServerTest, SavedMonitorCallsItsPluginsAfterSaveLibrary) {
    const std::string built = tarvex_test::BuildPath("bin/libHookProbe.so");
    ASSERT_TRUE(std::filesystem::exists(built)) << built;
    std::filesystem::copy_file(built, dir_ / "program" / "libHookProbe.so");
    HMODULE keep = LoadLibraryA("HookProbe.dll");
    ASSERT_NE(keep, nullptr);
    using Calls = const char* (*)();
    auto calls = reinterpret_cast<Calls>(GetProcAddress(keep, "HookCalls"));
    ASSERT_NE(calls, nullptr);
    const std::string before = calls();
    PutPluginProperty("Ping", "afterSave", "HookProbe.dll");
    PutPluginProperty("Ping", "funcNameAfterSave", "HookAfterSave");
    auto monitor = Object("1.SD.1.SubMonitor.Ping_1");
    ASSERT_EQ(monitor->LoadFromTree(server.c_str(), "1.SD.1.SubMonitor.Ping_1", 0), 1);
    ASSERT_EQ(monitor->MakeTaskData("first text", "second text"), 1);
    // A save the service refuses calls nothing.
    standins::WebFault refuse;
    refuse.kind = standins::FaultKind::ForceStatus;
    refuse.status = 14;
    refuse.match = "SaveMonitor";
    refuse.count = 2;
    web_->InjectFault(refuse);
    EXPECT_EQ(monitor->MakeTaskData("refused", ""), 0);
    EXPECT_EQ(std::string(calls()).substr(before.size()),
              "save first text|Ping|1.SD.1.SubMonitor.Ping_1;");
    FreeLibrary(keep);
}

}  // namespace
