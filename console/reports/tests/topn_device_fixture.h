// The TopN device chooser's and list page's fixture on the 1280x800 headless screen: a data
// server in process (its ZQ_INI holds two stored definitions), a document of a group of three
// web servers, a database and a passive-only log collector, and the local tree file describing
// their monitor types (one, "DiskSub", names a sub-type that has no plug-in data).
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/core/hq_base_app.h"
#include "console/data/comm_obj.h"
#include "controls_fixture.h"
#include "datalane/datalane.h"
#include "local_tree.h"
#include "object_document.h"
#include "standins/data_server.h"
#include "testing/temp_folder.h"

namespace topn_device_test {

// An id is the parent's id with a further part, so kCpu1 begins with kWeb1, which begins with
// kGroup. The database and the collector don't begin with kGroup: choosing the group must not
// bring them in.
constexpr const char* kGroup = "1.SG.1";
constexpr const char* kWeb1 = "1.SG.1.SD.1";
constexpr const char* kWeb2 = "1.SG.1.SD.2";
constexpr const char* kWeb3 = "1.SG.1.SD.3";
constexpr const char* kCpu1 = "1.SG.1.SD.1.SubMonitor.Cpu_1";
constexpr const char* kCpu2 = "1.SG.1.SD.1.SubMonitor.Cpu_2";
constexpr const char* kPing = "1.SG.1.SD.2.SubMonitor.Ping_1";
constexpr const char* kDisk = "1.SG.1.SD.3.SubMonitor.Disk_1";
constexpr const char* kDatabase = "1.SD.7";
constexpr const char* kDbCpu = "1.SD.7.SubMonitor.Cpu_3";
constexpr const char* kCollector = "1.SD.9";
constexpr const char* kSyslog = "1.SD.9.SubMonitor.Syslog_1";
constexpr const char* kTrap = "1.SD.9.SubMonitor.Trap_1";

// Joins three sources that have to agree: the stored definitions on the server, the monitor types
// in the local tree and the objects in the document. A monitor is linked to its type by the
// "zqpluginname" property, whose value is the type's name under "PluginData", and definitions
// refer to devices by id and to indicators by type and return name.
class TopNDeviceTest : public controls_test::ControlsTest {
protected:
    int ScreenWidth() const override { return 1280; }
    int ScreenHeight() const override { return 800; }
    void SetUp() override {
        ControlsTest::SetUp();
        const std::string fixtures = folder_.Path() + "/fixtures";
        std::filesystem::create_directories(fixtures);
        {
            // The enclosing block closes the stream, and so flushes the file, before LoadFixtures
            // reads the folder.
            std::ofstream out(fixtures + "/definitions.txt");
            // The first definition mixes a whole group with a single monitor from outside it. The
            // second holds references that lead nowhere: 1.SD.404 is not in the document and type
            // "Gone" is not in the tree. "maxId" 1 matches the higher of the two numbers, so the
            // counter is consistent for a later add.
            out << "key ZQ_INI TopnDevcie\nprop maxId int 1\n"
                   "key ZQ_INI TopnDevcie\\TopN0\nprop title text Busiest web servers\n"
                   "prop nId int 0\nprop count int 5\nprop calc int 0\nprop sort int 1\n"
                   "prop lstDeivce text 1.SG.1;1.SD.7.SubMonitor.Cpu_3\n"
                   "prop lstMonitor text 0-Cpu-usage;1-Ping-roundtrip\n"
                   "prop sortMonitor text Cpu-usage\n"
                   "key ZQ_INI TopnDevcie\\TopN1\nprop title text Unknown sort type\n"
                   "prop nId int 1\nprop count int 3\nprop calc int 1\nprop sort int 0\n"
                   "prop lstDeivce text 1.SD.7;1.SD.404\n"
                   "prop lstMonitor text 0-Gone-value\nprop sortMonitor text Gone-value\n";
        }
        standins::DataServerOptions options;
        options.data_dir = folder_.Path() + "/data";
        server_ = std::make_unique<standins::DataServer>(options);
        std::string error;
        ASSERT_TRUE(server_->Start(&error)) << error;
        ASSERT_TRUE(server_->LoadFixtures(fixtures, &error)) << error;
        // The port is taken from the started server, so no fixed one has to be free on the
        // machine; WithKey and the code under test then reach this server at the local address.
        SetServerPort(server_->port());
        host_.serverAddress = "127.0.0.1";

        // A type's own entry holds its label, and its return values sit below it under "Output".
        // They differ on purpose in what they carry: "usage" is a double with a unit, "load" an
        // int32 without one, and "free" has neither data type nor unit.
        tree_.Put("PluginData", "Cpu", {{"zqlabel", "Processor"}});
        tree_.Put("PluginData", "Cpu\\Output\\usage",
                  {{"zqlabel", "Usage"}, {"zqdatatype", "double"}, {"zqunit", "%"}});
        tree_.Put("PluginData", "Cpu\\Output\\load",
                  {{"zqlabel", "Load"}, {"zqdatatype", "int32"}});
        tree_.Put("PluginData", "Ping", {{"zqlabel", "Ping"}});
        tree_.Put("PluginData", "Ping\\Output\\roundtrip",
                  {{"zqlabel", "Round trip"}, {"zqdatatype", "int32"}, {"zqunit", "ms"}});
        tree_.Put("PluginData", "Ping\\Output\\loss",
                  {{"zqlabel", "Loss"}, {"zqdatatype", "int32"}});
        tree_.Put("PluginData", "DiskSub", {{"zqlabel", "Disk probe"}, {"zqsubplug", "Disk"}});
        tree_.Put("PluginData", "DiskSub\\Output\\free", {{"zqlabel", "Free"}});
        tree_.Put("PluginData", "SyslogPassive", {{"zqlabel", "Syslog"}});
        tree_.Put("PluginData", "SyslogPassive\\Output\\lines", {{"zqlabel", "Lines"}});
        host_.treeFile = tree_.File();
        // The second value is 3 for the group, 2 for devices and 1 for monitors. The objects must
        // exist before the loop below can look them up and give them their types.
        document_.Fill({{kGroup, 3, "Web farm", 1},
                        {kWeb1, 2, "Web server 1", 1},
                        {kWeb2, 2, "Web server 2", 1},
                        {kWeb3, 2, "Web server 3", 1},
                        {kCpu1, 1, "Processor A", 1},
                        {kCpu2, 1, "Processor B", 1},
                        {kPing, 1, "Ping gateway", 1},
                        {kDisk, 1, "Disk C", 1},
                        {kDatabase, 2, "Database", 1},
                        {kDbCpu, 1, "Database processor", 1},
                        {kCollector, 2, "Log collector", 1},
                        {kSyslog, 1, "Syslog", 1},
                        {kTrap, 1, "Traps", 1}});
        // "Cpu" is the type of three monitors, two on one web server and one on the database.
        // "SnmpTrapPassive" has no entry in the tree, unlike "SyslogPassive", so the collector has
        // one passive monitor with a described type and one without.
        const std::pair<const char*, const char*> types[] = {{kCpu1, "Cpu"},
                                                             {kCpu2, "Cpu"},
                                                             {kPing, "Ping"},
                                                             {kDisk, "DiskSub"},
                                                             {kDbCpu, "Cpu"},
                                                             {kSyslog, "SyslogPassive"},
                                                             {kTrap, "SnmpTrapPassive"}};
        for (const auto& [id, type] : types) {
            // Starts as null so that an id the document doesn't find stops the set-up with that id
            // in the message, before SetProp would go through the pointer.
            CCommObj* object = nullptr;
            controls_test::ObjectDocument::Document().FindCommObj(id, object);
            ASSERT_NE(object, nullptr) << id;
            object->SetProp(CString(""), CString("zqpluginname"), false,
                            PropertyValue(std::string(type)));
        }
    }
    void TearDown() override {
        // The host lets go of the tree file first, because tree_ itself is destroyed only after
        // TearDown, with the fixture's members. The server is stopped next, before the base class
        // takes down its own part.
        host_.treeFile = reinterpret_cast<void*>(-1);
        server_.reset();
        ControlsTest::TearDown();
    }
    // Runs `step` on a handle of the test's own at ZQ_INI's root (as a lease gives it).
    static bool WithKey(const std::function<bool(void*& key)>& step) {
        void* key = reinterpret_cast<void*>(-1);
        // False can mean that the key did not open or that the step itself failed. The handle is
        // closed whatever the step returned, so a step must not keep it.
        if (OpenKey("127.0.0.1", "ZQ_INI", "", key, 8) != 1) return false;
        const bool done = step(key);
        CloseCTHandle(key);
        return done;
    }
    void Picture(const std::string& name) {
        // Pending messages are handled first, so that the picture shows the finished repaint.
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console/reports");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }

    // Members are destroyed in reverse order, so being declared first keeps the folder until the
    // others are gone; the server's data directory lies inside it.
    tarvex_test::TempFolder folder_;
    std::unique_ptr<standins::DataServer> server_;
    LocalTree tree_;
    controls_test::ObjectDocument document_;
};

}  // namespace topn_device_test
