// The commands of CCommObj: the bytes they send (against a scripted peer) and their effect on the
// stand-in web service over the sample data.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "console/data/comm_obj.h"
#include "console/data/key_properties.h"
#include "console/data/middle_queue.h"
#include "console/data/task_record.h"
#include "console/data/web_handle_pool.h"
#include "data_server_fixture.h"
#include "frame_peer.h"
#include "standins/web_service.h"

namespace {

int Count(const std::vector<std::string>& bodies, const std::string& verb) {
    return static_cast<int>(std::count_if(bodies.begin(), bodies.end(), [&](const std::string& b) {
        return b.compare(0, verb.size() + 1, verb + std::string(1, '\0')) == 0 || b == verb;
    }));
}

TEST(CommObjCommandTest, DeleteSendsIdGuidAndThreeZeros) {
    TestDataHost host;
    FramePeer peer([](FramePeer::Link& link, const std::string& body, int) {
        if (body != "helo") link.Frame("ok..=");
    });
    CCommObj object("127.0.0.1", peer.port(), "");
    object.m_strId = "1.SD.1";
    EXPECT_TRUE(object.DeleteOnServer("", ""));
    auto bodies = peer.Bodies();
    ASSERT_EQ(Count(bodies, "DeleteMonitor"), 1);
    EXPECT_EQ(bodies.back(), std::string("DeleteMonitor\0"
                                         "1.SD.1\0\0\0",
                                         23));
}

TEST(CommObjCommandTest, ExcuteCmdIsNotResentAfterALostReply) {
    TestDataHost host;
    struct Case {
        const char* what;
        bool dropReply;
        int sends;
    };
    for (const Case& c : {Case{"lost reply", true, 1}, Case{"refused", false, 2}}) {
        FramePeer peer([&](FramePeer::Link& link, const std::string& body, int) {
            if (body == "helo") return;
            if (c.dropReply)
                link.Close();
            else
                link.Frame("error=5");
        });
        CCommObj object("127.0.0.1", peer.port(), "guid");
        object.m_strId = "1.SD.1";
        EXPECT_FALSE(object.SendConfigCommand({"show version"}, "a", "b", "c", 0)) << c.what;
        EXPECT_EQ(Count(peer.Bodies(), "ExcuteCmd"), c.sends) << c.what;
        EXPECT_EQ(object.PartsView().m_pRequest, nullptr);
    }
}

TEST(CommObjCommandTest, ExcuteCmdResultIsKept) {
    TestDataHost host;
    FramePeer peer([](FramePeer::Link& link, const std::string& body, int) {
        if (body == "helo") return;
        vorn::VariableData text("show version\r\nIOS 15~~~");
        std::string value(static_cast<std::size_t>(text.GetSerializedSize()), '\0');
        int size = static_cast<int>(value.size());
        text.Serialize(value.data(), &size);
        link.Frame("ok..=" + value);
    });
    CCommObj object("127.0.0.1", peer.port(), "guid");
    object.m_strId = "1.SD.1";
    EXPECT_TRUE(object.SendConfigCommand({"show version"}, "a", "b", "c", 0));
    EXPECT_EQ(object.Parts().m_commandTexts->m_strCommandResult, "show version\r\nIOS 15~~~");
    EXPECT_EQ(Count(peer.Bodies(), "ExcuteCmd"), 1);
    // Packing only sends nothing.
    EXPECT_TRUE(object.SendConfigCommand({"show version"}, "a", "b", "c", 1));
    EXPECT_EQ(Count(peer.Bodies(), "ExcuteCmd"), 1);
}

TEST(CommObjCommandTest, DeviceDataIsReplacedOnlyByAWholeReply) {
    TestDataHost host;
    EntityTree sent;
    ASSERT_TRUE(LoadXmlDocument(sent, "<Auto-BaseInfo zq_Vendor=\"Juniper\"/>"));
    std::uint8_t* image = nullptr;
    int length = 0;
    ASSERT_EQ(EntityTree::Serialize(sent, image, length), 1);
    const std::string whole(reinterpret_cast<char*>(image), static_cast<std::size_t>(length));
    std::free(image);
    struct Case {
        const char* what;
        std::string reply;
        const char* vendor;
        int sends;
    };
    const Case cases[] = {{"refused", "error=7", "Cisco", 2},
                          {"cut image", "ok..=" + whole.substr(0, whole.size() - 4), "Cisco", 1},
                          {"whole image", "ok..=" + whole, "Juniper", 1}};
    for (const Case& c : cases) {
        FramePeer peer([&](FramePeer::Link& link, const std::string& body, int) {
            if (body != "helo") link.Frame(c.reply);
        });
        CCommObj device("127.0.0.1", peer.port(), "guid");
        device.m_strId = "1.SD.1";
        ASSERT_TRUE(
            LoadXmlDocument(*device.Parts().m_deviceData, "<Auto-BaseInfo zq_Vendor=\"Cisco\"/>"));
        device.GetDeviceProperty();
        EXPECT_STREQ(device.GetVendor(), c.vendor) << c.what;
        EXPECT_EQ(Count(peer.Bodies(), "GetDeviceProperty"), c.sends) << c.what;
    }
}

TEST(CommObjCommandTest, FileCommandKindsOutsideTheTableSendNothing) {
    TestDataHost host;
    FramePeer peer([](FramePeer::Link& link, const std::string& body, int) {
        if (body != "helo") link.Frame("ok..=");
    });
    CCommObj object("127.0.0.1", peer.port(), "guid");
    for (int kind : {-1, 6, 7}) EXPECT_FALSE(CCommObj::SendMonitorCommand(object, "", kind));
    EXPECT_EQ(peer.gets.load(), 0);
    EXPECT_TRUE(peer.Bodies().empty());
}

TEST(CommObjCommandTest, AllFileDataReplacesEverySectionEvenWithEmptyOnes) {
    TestDataHost host;
    FramePeer peer([](FramePeer::Link& link, const std::string& body, int) {
        if (body != "helo") link.Frame("ok..=" + FramePeer::Link::Head(0));
    });
    CCommObj object("127.0.0.1", peer.port(), "guid");
    object.m_strId = "1.SD.1";
    for (auto& section : object.Parts().m_commandTexts->m_fileSections) section["old"] = "value";
    EXPECT_TRUE(CCommObj::SendMonitorCommand(object, "", 4));
    for (auto& section : object.Parts().m_commandTexts->m_fileSections)
        EXPECT_TRUE(section.empty());
    EXPECT_EQ(Count(peer.Bodies(), "GetAllFileData"), 1);
}

class CommObjStandInCommandTest : public DataServerFixture {
protected:
    void SetUp() override {
        DataServerFixture::SetUp();
        standins::WebServiceOptions options;
        options.data_port = port_;
        web_ = std::make_unique<standins::WebService>(options);
        std::string error;
        ASSERT_TRUE(web_->Start(&error)) << error;
    }
    void TearDown() override {
        web_.reset();
        DataServerFixture::TearDown();
    }
    std::unique_ptr<CCommObj> New(int type) {
        auto object = std::make_unique<CCommObj>(server, web_->port(), "guid");
        object->m_nType = type;
        return object;
    }
    int Sent(const std::string& verb) {
        int n = 0;
        for (const auto& entry : web_->log().Entries())
            if (entry.request == verb) ++n;
        return n;
    }
    std::unique_ptr<standins::WebService> web_;
};

TEST_F(CommObjStandInCommandTest, AddedObjectsReadBackAsTheyWereSent) {
    auto group = New(3);
    group->SetProp("", "zqname", false, PropertyValue("Branch"));
    ASSERT_EQ(group->SerializeMonitor("1"), 1);
    EXPECT_STREQ(group->m_strId, "1.SG.2");

    auto device = New(2);
    device->SetProp("", "zqname", false, PropertyValue("sw1"));
    device->SetProp("", "zqdevicetype", false, PropertyValue("Network\\Networkset\\Switch"));
    device->SetProp("", "_target_ip", false, PropertyValue("10.0.0.4"));
    ASSERT_EQ(device->SerializeMonitor("1.SG.2"), 1);
    EXPECT_STREQ(device->m_strId, "1.SG.2.SD.1");
    EXPECT_EQ(device->m_nLogServerCache, 1);

    auto monitor = New(1);
    monitor->SetProp("", "zqname", false, PropertyValue("Ping"));
    monitor->SetProp("", "zqpluginname", false, PropertyValue("Ping"));
    monitor->Parts().m_errorThreshold->m_conditions.push_back(
        new CThresholdItem("loss", "100", ">=", ""));
    ASSERT_EQ(monitor->SerializeMonitor(device->m_strId.GetString()), 1);
    EXPECT_STREQ(monitor->m_strId, "1.SG.2.SD.1.SubMonitor.Ping_1");

    for (CCommObj* sent : {group.get(), device.get(), monitor.get()}) {
        CCommObj fetched(server, web_->port(), "guid");
        ASSERT_EQ(fetched.LoadFromTree(server.c_str(), sent->m_strId.ToCString(), 0), 1)
            << sent->m_strId;
        EXPECT_EQ(fetched.m_nType, sent->m_nType);
        for (const auto& [name, value] : sent->m_props)
            EXPECT_STREQ(fetched.GetPropText(name.c_str()), value.m_strValue.c_str())
                << sent->m_strId << " " << name;
    }
    CCommObj fetched(server, web_->port(), "guid");
    ASSERT_EQ(fetched.LoadFromTree(server.c_str(), monitor->m_strId.ToCString(), 0), 1);
    ASSERT_EQ(fetched.Parts().m_errorThreshold->m_conditions.size(), 1u);
    EXPECT_STREQ(fetched.Parts().m_errorThreshold->m_conditions.front()->m_strOperator, ">=");
    EXPECT_STREQ(fetched.Parts().m_errorThreshold->m_conditions.front()->m_strValue, "100");
}

TEST_F(CommObjStandInCommandTest, SaveSendsTheDeviceDataOnlyWhenEdited) {
    auto device = std::make_unique<CCommObj>(server, web_->port(), "guid");
    ASSERT_EQ(device->LoadFromTree(server.c_str(), "1.SD.2", 0), 1);
    device->SetProp("", "zqname", false, PropertyValue("db-renamed"));
    ASSERT_EQ(device->MakeTaskData("", ""), 1);
    EXPECT_EQ(Sent("SaveMonitor"), 1);
    EXPECT_EQ(Sent("SaveDeviceProperty"), 0);
    ASSERT_TRUE(
        LoadXmlDocument(*device->Parts().m_deviceData, "<Auto-BaseInfo zq_bEdit=\"1\" a=\"1\"/>"));
    device->MakeTaskData("", "");
    EXPECT_EQ(Sent("SaveMonitor"), 2);
    EXPECT_GE(Sent("SaveDeviceProperty"), 1);
    EXPECT_FALSE(EntityTree::TakeEditedFlags(*device->Parts().m_deviceData));
    CCommObj fetched(server, web_->port(), "guid");
    ASSERT_EQ(fetched.LoadFromTree(server.c_str(), "1.SD.2", 0), 1);
    EXPECT_STREQ(fetched.m_strName, "db-renamed");
}

// An object keeps one copy of its id: the stream record's moves into it, and a save of the
// record puts the object's id back before packing. While the object holds only the stream's
// record its save is refused: the server would keep little more than the stamp.
TEST_F(CommObjStandInCommandTest, AStreamRecordsIdMovesIntoItsObjectAndIsSavedUnderIt) {
    // The device's place among its siblings, which the stream does not carry.
    {
        void* key = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenKey(server, "ZQSE", "1.SD.2", key, 40), 1);
        ASSERT_TRUE(PutKeyPropertyString("zqindex", "7", key));
        CloseCTHandle(key);
    }
    auto device = std::make_unique<CCommObj>(server, web_->port(), "guid");
    auto* record = new DeviceTaskRecord;
    record->m_nKind = 2;
    record->m_strId = "1.SD.2";
    record->m_strName = "db";
    device->SetRecord(record);
    EXPECT_STREQ(device->m_strId, "1.SD.2");
    EXPECT_TRUE(record->m_strId.empty()) << "the record kept a second copy of the id";
    EXPECT_EQ(device->MakeTaskData("", ""), 0);
    EXPECT_EQ(Sent("SaveMonitor"), 0);
    device->SetProp("", "zqdescription", true, PropertyValue("Oracle of the data centre"));
    TaskRecord* loaded = device->m_pRecord.get();
    ASSERT_EQ(device->MakeTaskData("", ""), 1);
    EXPECT_EQ(loaded->m_strId, "1.SD.2");
    CCommObj fetched(server, web_->port(), "guid");
    ASSERT_EQ(fetched.LoadFromTree(server.c_str(), "1.SD.2", 0), 1);
    EXPECT_STREQ(fetched.GetPropText("zq_updatedatatime"),
                 device->GetPropText("zq_updatedatatime"));
    EXPECT_STREQ(fetched.GetPropText("zqdescription"), "Oracle of the data centre");
    EXPECT_STREQ(fetched.m_strName, "db-ora01");
    EXPECT_STREQ(fetched.GetPropText("zqdevicetype"), "Database\\Oracle");
    EXPECT_STREQ(fetched.GetPropText("zqindex"), "7");
    EXPECT_EQ(device->m_nIndex, 7);
}

// A page's worker reloads an object from the server while the user-interface thread reads its
// properties (the device page's monitor fetch does): every read sees a whole value, never one
// being cleared under it. Bounded: a fixed number of rounds on each side.
TEST_F(CommObjStandInCommandTest, ReadsWhileAnotherThreadReloadsTheObjectStress) {
    CCommObj object(server, web_->port(), "guid");
    ASSERT_EQ(object.LoadFromTree(server.c_str(), "1.SD.1", 0), 1);
    std::atomic<bool> done{false};
    std::thread reloader([&] {
        for (int round = 0; round < 40; ++round) object.LoadFromTree(server.c_str(), "1.SD.1", 0);
        done = true;
    });
    int reads = 0, whole = 0;
    while (!done.load() || reads < 1000) {
        std::string name, address;
        if (object.GetPropValueText("zqname", name)) whole += name == "app-win01" ? 1 : 0;
        if (object.GetPropValueText("_target_ip", address)) {
            EXPECT_EQ(address, "10.10.1.11") << reads;
        }
        ++reads;
    }
    reloader.join();
    EXPECT_GT(whole, 0);
}

TEST_F(CommObjStandInCommandTest, DependenciesTravelWithTheDeviceRecord) {
    auto device = std::make_unique<CCommObj>(server, web_->port(), "guid");
    ASSERT_EQ(device->LoadFromTree(server.c_str(), "1.SD.2", 0), 1);
    EXPECT_TRUE(device->Parts().m_depends->m_known.empty());
    AppendRecordValue(device->Parts().m_depends->m_pending, "1.SD.1", "1");
    AppendRecordValue(device->Parts().m_depends->m_pending, "1.SD.3", "1");
    ASSERT_EQ(device->MakeTaskData("", ""), 1);
    CCommObj fetched(server, web_->port(), "guid");
    ASSERT_EQ(fetched.LoadFromTree(server.c_str(), "1.SD.2", 0), 1);
    std::vector<std::string> names;
    for (const auto& [name, value] : fetched.Parts().m_depends->m_known) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"1.SD.1", "1.SD.3"}));
    // A name left out of the pending values is removed on the next save.
    AppendRecordValue(fetched.Parts().m_depends->m_pending, "1.SD.1", "1");
    ASSERT_EQ(fetched.MakeTaskData("", ""), 1);
    CCommObj again(server, web_->port(), "guid");
    ASSERT_EQ(again.LoadFromTree(server.c_str(), "1.SD.2", 0), 1);
    ASSERT_EQ(again.Parts().m_depends->m_known.size(), 1u);
    EXPECT_EQ(again.Parts().m_depends->m_known.front().first, "1.SD.1");
}

// Records the calls of preloaded plug-in functions.
class PreloadHost : public TestDataHost {
public:
    bool CallPreloadedFunction(const std::string& library, const std::string& function,
                               std::list<vorn::VariableData>& values) override {
        std::string call = library + "!" + function;
        for (const vorn::VariableData& v : values)
            call +=
                "|" + (v.GetType() == vorn::VariableData::kString  ? std::string(v.GetString())
                       : v.GetType() == vorn::VariableData::kInt64 ? std::string("address")
                                                                   : std::to_string(v.GetInt()));
        calls.push_back(call);
        return true;
    }
    std::vector<std::string> calls;
};

TEST_F(CommObjStandInCommandTest, AddedDevicesRunTheirTypesPreloadedHook) {
    void* key = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenKey(server, "EntityTemplate", "Network\\Networkset\\Switch", key, 8), 1);
    for (auto [name, value] :
         {std::pair<const char*, const char*>{"afterAddobj", "SwitchProbe.dll"},
          {"funcNameAfterAddobj", "AfterAdd"}}) {
        vorn::VariableData v(value);
        ASSERT_TRUE(PutKeyProperty(key, name, v));
    }
    CloseCTHandle(key);
    PreloadHost preload;
    auto device = New(2);
    device->SetProp("", "zqname", false, PropertyValue("sw2"));
    device->SetProp("", "zqdevicetype", false, PropertyValue("Network\\Networkset\\Switch"));
    ASSERT_EQ(device->SerializeMonitor("1"), 1);
    EXPECT_EQ(preload.calls,
              (std::vector<std::string>{"SwitchProbe.dll!AfterAdd|" + server + "|address|1"}));
    // A type without the properties calls nothing.
    auto server2 = New(2);
    server2->SetProp("", "zqdevicetype", false, PropertyValue("Server\\Windows"));
    ASSERT_EQ(server2->SerializeMonitor("1"), 1);
    EXPECT_EQ(preload.calls.size(), 1u);
}

TEST_F(CommObjStandInCommandTest, NetConfigChangeResetsTheFlagAndSaves) {
    auto device = std::make_unique<CCommObj>(server, web_->port(), "guid");
    ASSERT_EQ(device->LoadFromTree(server.c_str(), "1.SD.2", 0), 1);
    EXPECT_FALSE(device->IsNetConfigEnabled());
    EXPECT_EQ(device->m_nNetConfigState, -1);  // no zq_NetConfig: the state stays unread
    device->SetProp("", "zq_NetConfig", false, PropertyValue("1"));
    EXPECT_TRUE(device->IsNetConfigEnabled());
    ASSERT_EQ(device->TrackNetConfigChange("", ""), 1);
    EXPECT_EQ(device->Parts().m_netConfigChanges->at("zq_NetConfig").m_strText, "0");
    CCommObj fetched(server, web_->port(), "guid");
    ASSERT_EQ(fetched.LoadFromTree(server.c_str(), "1.SD.2", 0), 1);
    EXPECT_STREQ(fetched.GetPropText("zq_NetConfig"), "0");
    EXPECT_FALSE(fetched.IsNetConfigEnabled());
    EXPECT_EQ(fetched.m_nNetConfigState, 0);
}

TEST_F(CommObjStandInCommandTest, DeletedObjectsCannotBeLoaded) {
    CCommObj device(server, web_->port(), "guid");
    device.m_strId = "1.SD.3";
    EXPECT_TRUE(device.DeleteOnServer("", ""));
    CCommObj fetched(server, web_->port(), "guid");
    EXPECT_EQ(fetched.LoadFromTree(server.c_str(), "1.SD.3", 0), 0);
}

TEST_F(CommObjStandInCommandTest, MiddleQueueGetsTheTextWhenTheNamedQueueIsMissing) {
    void* queue = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenMQ(server, "midlle-mq", "", queue, 1, 4), 1);
    PushMiddleQueueText("no-such-queue", "label", "text", server.c_str());
    int count = 0;
    ASSERT_EQ(GetMQMessageCount(queue, count), 1);
    EXPECT_EQ(count, 1);
    CloseZQHandle(queue);
    CloseMiddleQueueHandles();
}

TEST_F(CommObjStandInCommandTest, SavedDevicesRunTheirTypesAfterSaveHookWithTheSecondText) {
    void* key = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenKey(server, "EntityTemplate", "Server\\Windows", key, 8), 1);
    for (auto [name, value] : {std::pair<const char*, const char*>{"afterSaveobj", "WinProbe.dll"},
                               {"funcNameAfterSaveobj", "AfterSave"}}) {
        vorn::VariableData v(value);
        ASSERT_TRUE(PutKeyProperty(key, name, v));
    }
    CloseCTHandle(key);
    PreloadHost preload;
    CCommObj device(server, web_->port(), "guid");
    ASSERT_EQ(device.LoadFromTree(server.c_str(), "1.SD.1", 0), 1);
    ASSERT_EQ(device.MakeTaskData(server, "user7"), 1);
    EXPECT_EQ(preload.calls, (std::vector<std::string>{"WinProbe.dll!AfterSave|user7|address"}));
    // A device of a type without the properties calls nothing.
    CCommObj other(server, web_->port(), "guid");
    ASSERT_EQ(other.LoadFromTree(server.c_str(), "1.SD.2", 0), 1);
    ASSERT_EQ(other.MakeTaskData(server, "user7"), 1);
    EXPECT_EQ(preload.calls.size(), 1u);
}

TEST_F(CommObjStandInCommandTest, MiddleQueuePushAfterAServerRestartReopensTheQueues) {
    CloseMiddleQueueHandles();
    PushMiddleQueueText("nnm_cmd_mq", "label", "first", server.c_str());
    // The kept handles lose their connection: the next push fails with 107 and reopens.
    server_.reset();
    Start(false);
    PushMiddleQueueText("nnm_cmd_mq", "label", "second", server.c_str());
    for (const char* name : {"nnm_cmd_mq", "midlle-mq"}) {
        void* queue = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenMQ(server, name, "", queue, 1, 4), 1) << name;
        int count = 0;
        ASSERT_EQ(GetMQMessageCount(queue, count), 1) << name;
        EXPECT_EQ(count, 2) << name;
        CloseZQHandle(queue);
    }
    CloseMiddleQueueHandles();
}

}  // namespace
