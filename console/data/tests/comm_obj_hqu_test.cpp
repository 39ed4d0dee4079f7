// CCommObj's lookups that ask the HqU, against the stand-in HqU and data server with the sample
// registry (every sample device placed on task server TS1, DB server DB1): the task server of a
// device and the log DB server of an object, from the HqU first or from the object.
#include <gtest/gtest.h>

#include "console/data/comm_obj.h"
#include "console/data/log_db_servers.h"
#include "console/data/task_record.h"
#include "hqu_fixture.h"
#include "standins/web_service.h"
#include "testing/test_paths.h"

namespace {

class CommObjHqUTest : public HqUFixture {
protected:
    void SetUp() override {
        HqUFixture::SetUp();
        if (HasFatalFailure()) return;
        std::string error;
        standins::WebServiceOptions web;
        web.data_port = port_;
        web_ = std::make_unique<standins::WebService>(web);
        ASSERT_TRUE(web_->Start(&error)) << error;
        ClearLogDBServerCaches();
        ASSERT_EQ(OpenKey(server, "ZQSE", "", zqse_, 40), 1);
    }
    void TearDown() override {
        CloseCTHandle(zqse_);
        ClearLogDBServerCaches();
        web_.reset();
        HqUFixture::TearDown();
    }
    std::unique_ptr<CCommObj> Load(const char* id) {
        auto object = std::make_unique<CCommObj>(server, web_->port(), "guid");
        EXPECT_EQ(object->LoadFromTree(server.c_str(), id, 0), 1) << id;
        return object;
    }
    std::unique_ptr<standins::WebService> web_;
    void* zqse_ = reinterpret_cast<void*>(-1);
};

TEST_F(CommObjHqUTest, TaskServerAddressFollowsTheDevicesPlacement) {
    auto sw = Load("1.SD.4");
    CString address;
    EXPECT_TRUE(sw->GetTaskServerAddress(server.c_str(), address));
    EXPECT_STREQ(address, "127.0.0.1");
    // Only a device (zqtype 2) asks: a monitor of the placed switch does not; an unplaced
    // device gets nothing.
    CString none;
    auto monitor = Load("1.SD.4.SubMonitor.Ping_1");
    EXPECT_FALSE(monitor->GetTaskServerAddress(server.c_str(), none));
    CCommObj stray(server, web_->port(), "guid");
    stray.m_strId = "1.SD.9";
    stray.SetProp("", "zqtype", false, PropertyValue("2"));
    EXPECT_FALSE(stray.GetTaskServerAddress(server.c_str(), none));
    EXPECT_STREQ(none, "");
    // A device with an address of its own is reached directly.
    CString target;
    EXPECT_TRUE(sw->GetTargetAddress(server.c_str(), target));
    EXPECT_STREQ(target, "10.10.1.2");
}

TEST_F(CommObjHqUTest, TaskServerNameIsTheHqUsPlacementOfTheObject) {
    CString name = "unchanged";
    EXPECT_TRUE(Load("1.SD.4")->GetTaskServerName(server.c_str(), name));
    EXPECT_STREQ(name, "TS1");
    CCommObj stray(server, web_->port(), "guid");
    stray.m_strId = "1.SD.9";
    name = "unchanged";
    EXPECT_FALSE(stray.GetTaskServerName(server.c_str(), name));
    EXPECT_STREQ(name, "unchanged");
    hqu_.reset();  // nobody answers
    EXPECT_FALSE(Load("1.SD.4")->GetTaskServerName(server.c_str(), name));
    EXPECT_STREQ(name, "unchanged");
}

TEST_F(CommObjHqUTest, LogDBServerComesFromTheObjectOrFromTheHqU) {
    // The stored name DB1 resolves through the HqU's DB-server list; its loopback address
    // stands for the server the console logged in to.
    auto sw = Load("1.SD.4");
    EXPECT_STREQ(sw->GetLogDBServer("localhost", false, false, zqse_), "localhost");
    EXPECT_STREQ(sw->GetPropText("zq_logdbserver"), "DB1");

    // Asked first, the HqU names the server that holds the device (its task server TS1), which
    // is stored in the object; it is no DB server, so there is no address.
    EXPECT_STREQ(sw->GetLogDBServer("127.0.0.1", true, true, zqse_), "");
    EXPECT_STREQ(sw->GetPropText("zq_logdbserver"), "TS1");

    // Without the HqU the lookup reads the tree again.
    EXPECT_STREQ(sw->GetLogDBServer("localhost", false, true, zqse_), "localhost");
    EXPECT_STREQ(sw->GetPropText("zq_logdbserver"), "DB1");

    // Every sample device names DB1; an address stored in place of a name is not among the DB
    // servers.
    auto host = Load("1.SD.1");
    EXPECT_STREQ(host->GetLogDBServer("localhost", false, false, zqse_), "localhost");
    host->SetProp("", "zq_logdbserver", false, PropertyValue("127.0.0.1"));
    EXPECT_STREQ(host->GetLogDBServer("localhost", false, false, zqse_), "");
}

// The default look-up keeps no map: every call asks the document's object again, and an id the
// document does not know, or an object that is not a placed device, gives false.
TEST_F(CommObjHqUTest, DefaultTaskServerLookupAsksTheDocumentsObject) {
    auto sw = Load("1.SD.4");
    auto monitor = Load("1.SD.4.SubMonitor.Ping_1");
    host_.objects["1.SD.4"] = sw.get();
    host_.objects["1.SD.4.SubMonitor.Ping_1"] = monitor.get();

    std::string address = "unchanged";
    EXPECT_FALSE(GetDataHost().LookupTaskServerAddress("1.SD.77", address, false));
    EXPECT_FALSE(GetDataHost().LookupTaskServerAddress("1.SD.4.SubMonitor.Ping_1", address, true));
    EXPECT_EQ(address, "unchanged");
    EXPECT_TRUE(GetDataHost().LookupTaskServerAddress("1.SD.4", address, false));
    EXPECT_EQ(address, "127.0.0.1");

    // Nothing is remembered: once the document forgets the object, the look-up fails.
    host_.objects.erase("1.SD.4");
    EXPECT_FALSE(GetDataHost().LookupTaskServerAddress("1.SD.4", address, false));
}

TEST(DataHostTest, DefaultHostSharesOneStateForTheProcess) {
    CDataHost& host = GetDataHost();
    EXPECT_EQ(host.GetCurrentNode(), nullptr);
    EXPECT_EQ(host.FindCommObj("1.SD.4"), nullptr);
    EXPECT_EQ(host.GetEntityRootKey(), reinterpret_cast<void*>(-1));
    EXPECT_EQ(host.GetLocalTreeFile(), reinterpret_cast<void*>(-1));
    EXPECT_EQ(&host.GetPluginLabelCache(), &GetDataHost().GetPluginLabelCache());
    EXPECT_EQ(&host.GetDataLock(), &GetDataHost().GetDataLock());
    // The lock is re-entrant, as the console's critical section is.
    std::lock_guard<std::recursive_mutex> outer(host.GetDataLock());
    EXPECT_TRUE(host.GetDataLock().try_lock());
    host.GetDataLock().unlock();
}

}  // namespace
