// Pasting a copied device into a group: the server's copy is fetched and registered, the shown
// states of the source device and its monitors carried over, against the stand-in data server
// and web service with the sample objects (group 1.SG.1, device 1.SD.1 with Ping_1, Cpu_1 and
// Memory_1).
#include "console/core/device_paste.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/task_record.h"
#include "console/data/web_handle.h"
#include "console/data/web_handle_pool.h"
#include "datalane/datalane.h"
#include "foundation/values/variable_data.h"
#include "login_fixture.h"

namespace {

const char* const kMonitors[] = {"Ping_1", "Cpu_1", "Memory_1"};

// Each test starts with the sample objects registered in the document. It then sets states on the
// tree nodes or disabled marks on the objects, pastes, and looks the copies up under the id of the
// returned node.
class DevicePasteTest : public LoginFixture {
protected:
    // The base set-up comes first because the web port and the server handle used here belong to
    // it. The device is loaded before its monitors.
    void SetUp() override {
        LoginFixture::SetUp();
        host_.webPort = webPort_;
        InitWebHandlePool();
        CreateWebHandles();
        for (const char* id : {"1", "1.SG.1", "1.SD.1"}) Load(id);
        for (const char* part : kMonitors) Load(std::string("1.SD.1.SubMonitor.") + part);
    }
    void TearDown() override {
        // The pasted objects belong to the document; the sources are the test's.
        FreeWebHandlePool();
        LoginFixture::TearDown();
    }
    // objects_ owns the object and the document is given a reference to it. The returned pointer
    // survives later loads, since a growing vector moves the unique_ptrs and not the objects. A
    // failed load is reported but does not stop the test.
    CCommObj* Load(const std::string& id) {
        objects_.push_back(std::make_unique<CCommObj>("127.0.0.1", webPort_, "{guid}"));
        CCommObj* object = objects_.back().get();
        EXPECT_EQ(object->LoadFromTree("127.0.0.1", id.c_str(), 0), 1) << id;
        document_.RegisterCommObj(*object);
        return object;
    }
    // FindCommObj answers 0 when it finds the object; anything else becomes null here, so tests
    // can assert on the pointer.
    CCommObj* Object(const std::string& id) {
        CCommObj* object = nullptr;
        return document_.FindCommObj(id, object) == 0 ? object : nullptr;
    }
    TreeData* Node(const std::string& id) { return document_.LookupTreeData(id.c_str()); }
    // Pastes 1.SD.1 into 1.SG.1.
    TreeData* Paste() { return document_.PasteDevice(Node("1.SD.1"), Node("1.SG.1")); }
    // Sets a property of an object stored on the data server.
    void StoreProp(const std::string& id, const char* name, const char* value) {
        void* key = nullptr;
        ASSERT_EQ(OpenKey(server, "ZQSE", id, key, 40), 1) << id;
        vorn::VariableData data(value);
        // Editing is tried first and appending is the fallback, so the helper serves both a
        // property that is already stored and a new one.
        if (EditProperty(key, name, data) != 1) {
            EXPECT_EQ(AppendProperty(key, name, data), 1) << id;
        }
        CloseCTHandle(key);
    }
    // Writes m_nState on the source nodes only, leaving m_nFillState and the objects alone. All
    // four nodes must be registered, as the lookups are not checked.
    void SourceStates(int device, int monitor) {
        Node("1.SD.1")->m_nState = device;
        for (const char* part : kMonitors)
            Node(std::string("1.SD.1.SubMonitor.") + part)->m_nState = monitor;
    }

    CHqDataDocoment document_;
    std::vector<std::unique_ptr<CCommObj>> objects_;
};

TEST_F(DevicePasteTest, NewDeviceAndMonitorsTakeTheSourceStates) {
    SourceStates(3, 2);
    // One monitor differs from its siblings, so the test can tell a match by monitor from one
    // state given to all: Cpu_1 must come out as 1, Ping_1 as 2.
    Node("1.SD.1.SubMonitor.Cpu_1")->m_nState = 1;
    TreeData* node = Paste();
    ASSERT_NE(node, nullptr);
    const std::string id = node->GetId().str();
    // rfind from position 0 is a prefix test. The rest of the id is left open because the server
    // chooses it.
    EXPECT_EQ(id.rfind("1.SG.1.SD.", 0), 0u) << id;
    EXPECT_EQ(node->m_nState.load(), 3);
    // The fill state is 2 although m_nState is 3, so it is no plain copy of that value. The tests
    // of disabled objects take a fill state other than 2 as the sign that nothing was carried
    // over.
    EXPECT_EQ(node->m_nFillState.load(), 2);
    EXPECT_EQ(node->m_pParent, Node("1.SG.1"));
    ASSERT_NE(Object(id), nullptr);
    EXPECT_EQ(Object(id)->m_nType, 2);
    EXPECT_EQ(Node(id + ".SubMonitor.Ping_1")->m_nState.load(), 2);
    EXPECT_EQ(Node(id + ".SubMonitor.Cpu_1")->m_nState.load(), 1);
    EXPECT_EQ(Node(id + ".SubMonitor.Memory_1")->m_nFillState.load(), 2);
    for (const char* part : kMonitors) {
        CCommObj* monitor = Object(id + ".SubMonitor." + part);
        ASSERT_NE(monitor, nullptr) << part;
        EXPECT_EQ(monitor->m_nDeviceDisabled, 0) << part;
    }
}

TEST_F(DevicePasteTest, SourceDisabledOnlyThroughItsGroupPastesEnabled) {
    SourceStates(5, 5);
    // Only the inherited mark is set; m_nDisabled, the device's own mark, is left alone. The
    // target group is enabled, so the inherited mark must not travel with the copy.
    Object("1.SD.1")->m_nDeviceDisabled = 1;
    for (const char* part : kMonitors)
        Object(std::string("1.SD.1.SubMonitor.") + part)->m_nDeviceDisabled = 1;
    TreeData* node = Paste();
    ASSERT_NE(node, nullptr);
    const std::string id = node->GetId().str();
    // The source shows 5, the state of a disabled object. Carrying it over would show an enabled
    // copy as disabled, so 0 is expected on the device and its monitors.
    EXPECT_EQ(node->m_nState.load(), 0);
    for (const char* part : kMonitors)
        EXPECT_EQ(Node(id + ".SubMonitor." + part)->m_nState.load(), 0) << part;
    EXPECT_EQ(Object(id)->m_nDeviceDisabled, 0);
}

TEST_F(DevicePasteTest, DisabledTargetDisablesEveryNewObject) {
    SourceStates(3, 2);
    // The mark is set on the console's group object, not on the server, so the paste has to take
    // it from the target object in the document.
    Object("1.SG.1")->m_nDisabled = 1;
    TreeData* node = Paste();
    ASSERT_NE(node, nullptr);
    const std::string id = node->GetId().str();
    EXPECT_EQ(Object(id)->m_nDeviceDisabled, 1);
    // The sources hold 3 and 2, so a 5 here can only come from the copy being disabled, not from a
    // carried state.
    EXPECT_EQ(Object(id)->m_nState, 5);
    EXPECT_NE(node->m_nFillState.load(), 2);  // nothing copied to a disabled object's node
    for (const char* part : kMonitors) {
        CCommObj* monitor = Object(id + ".SubMonitor." + part);
        ASSERT_NE(monitor, nullptr) << part;
        EXPECT_EQ(monitor->m_nDeviceDisabled, 1) << part;
        EXPECT_EQ(monitor->m_nState, 5) << part;
        EXPECT_NE(Node(id + ".SubMonitor." + part)->m_nFillState.load(), 2) << part;
    }
}

TEST_F(DevicePasteTest, SourceDisabledByItsOwnMarkPastesDisabledWithoutStates) {
    // The mark is needed in two places: on the server, because the new device is built from the
    // server's copy, and on the local object below, because that is the source as this console
    // knows it.
    StoreProp("1.SD.1", "zqdisable", "1");
    // The monitors get 2 while their device is disabled, so a state wrongly carried to a copied
    // monitor would show as 2 in the last check.
    SourceStates(5, 2);
    Object("1.SD.1")->m_nDisabled = 1;
    TreeData* node = Paste();
    ASSERT_NE(node, nullptr);
    const std::string id = node->GetId().str();
    CCommObj* device = Object(id);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->m_nDisabled, 1) << "the own mark comes with the record";
    // The two marks stay apart: the device is disabled by its own mark, and its enabled group adds
    // no inherited one. The monitors below are the reverse case, with the inherited mark set.
    EXPECT_EQ(device->m_nDeviceDisabled, 0);
    EXPECT_EQ(device->m_nState, 5);
    EXPECT_NE(node->m_nFillState.load(), 2) << "no state copied to a disabled device";
    // Its monitors are disabled through it.
    for (const char* part : kMonitors) {
        CCommObj* monitor = Object(id + ".SubMonitor." + part);
        ASSERT_NE(monitor, nullptr) << part;
        EXPECT_EQ(monitor->m_nDeviceDisabled, 1) << part;
        EXPECT_EQ(monitor->m_nState, 5) << part;
        EXPECT_NE(Node(id + ".SubMonitor." + part)->m_nState.load(), 2) << part;
    }
}

TEST_F(DevicePasteTest, MonitorWithoutCounterpartKeepsItsOwnState) {
    SourceStates(3, 2);
    // The source's Memory_1 is not an object of this console.
    ASSERT_TRUE(document_.RemoveCommObj(std::string("1.SD.1.SubMonitor.Memory_1")));
    TreeData* node = Paste();
    ASSERT_NE(node, nullptr);
    const std::string id = node->GetId().str();
    TreeData* orphan = Node(id + ".SubMonitor.Memory_1");
    ASSERT_NE(orphan, nullptr) << "registered all the same";
    ASSERT_NE(Object(id + ".SubMonitor.Memory_1"), nullptr);
    // The other monitors carry 2, so any other value shows that no state was taken for this one.
    // The missing source must not stop Ping_1 from getting its own.
    EXPECT_NE(orphan->m_nState.load(), 2);
    EXPECT_NE(orphan->m_nFillState.load(), 2);
    EXPECT_EQ(Node(id + ".SubMonitor.Ping_1")->m_nState.load(), 2);
}

TEST_F(DevicePasteTest, StalledFetchEndsAfterThePasteWait) {
    // Zero is raised to the minimum of 1, which also keeps the wait in this test short.
    SetDevicePasteWait(0);
    EXPECT_EQ(GetDevicePasteWait(), 1) << "at least one second";
    // Even where the command channel is set to wait without limit.
    const CommandChannelLimits channel = GetCommandChannelLimits();
    CommandChannelLimits unbounded = channel;
    unbounded.waitSeconds = -1;
    SetCommandChannelLimits(unbounded);
    const std::size_t before = document_.CommObjCount();
    standins::WebFault fault;
    fault.kind = standins::FaultKind::Delay;
    fault.match = "GetSerialStatData.op";
    // The answer is held back for 120 seconds and the paste must end in under 60, so passing means
    // that it gave up waiting and not that the reply arrived.
    fault.delay_ms = 120000;
    web_->InjectFault(fault);
    const auto start = std::chrono::steady_clock::now();
    TreeData* node = Paste();
    const auto waited = std::chrono::steady_clock::now() - start;
    SetDevicePasteWait(60);
    SetCommandChannelLimits(channel);
    // The server made the device, but its record never came: nothing is registered, the user
    // interface is given back long before the server would have answered.
    EXPECT_EQ(node, nullptr);
    EXPECT_EQ(document_.CommObjCount(), before);
    EXPECT_LT(waited, std::chrono::seconds(60));
    // An abandoned fetch must give its web handle back; the failed pastes of the next test end
    // with the same count.
    EXPECT_EQ(CountFreeWebHandles(), 50);
}

TEST_F(DevicePasteTest, FailedOrEmptyPasteRegistersNothing) {
    const std::size_t before = document_.CommObjCount();
    struct Case {
        const char* what;
        standins::FaultKind kind;
        const char* reply;
        int status;
    };
    const Case cases[] = {
        {"refused", standins::FaultKind::ForceStatus, "", 14},
        {"empty id", standins::FaultKind::ScriptedReply, "ok..=", 0},
        {"connection lost", standins::FaultKind::CloseConnection, "", 0},
    };
    for (const Case& c : cases) {
        standins::WebFault fault;
        fault.kind = c.kind;
        fault.match = "PasteMonitor";
        fault.reply = c.reply;
        fault.status = c.status;
        // The fault is armed for two requests, and ClearFaults drops what is left of it, so one
        // case cannot leak into the next.
        fault.count = 2;
        web_->InjectFault(fault);
        EXPECT_EQ(Paste(), nullptr) << c.what;
        web_->ClearFaults();
        EXPECT_EQ(document_.CommObjCount(), before) << c.what;
    }
    // Without a target object the fetched records are dropped.
    TreeData stray;
    // This node has an id but was never registered, so there is no target object to be found for
    // it.
    stray.SetId("1.SG.99");
    EXPECT_EQ(document_.PasteDevice(Node("1.SD.1"), &stray), nullptr);
    EXPECT_EQ(document_.PasteDevice(nullptr, Node("1.SG.1")), nullptr);
    EXPECT_EQ(document_.CommObjCount(), before);
    EXPECT_EQ(CountFreeWebHandles(), 50);
}

TEST_F(DevicePasteTest, RequestFillsTheCallersRecordsOnlyOnSuccess) {
    std::list<TaskRecord*> records;
    CString id;
    // The records come back as raw pointers that the caller owns, hence the deletes below.
    document_.RequestDevicePaste(Node("1.SD.1"), Node("1.SG.1"), id, records);
    ASSERT_FALSE(id.IsEmpty());
    ASSERT_EQ(records.size(), 6u);  // the device, Ping, Cpu, Memory and two interface monitors
    EXPECT_EQ(records.front()->m_nKind, 2);
    for (TaskRecord* record : records) delete record;
    records.clear();

    // The list already holds a record of the caller's. After the refusal it must still hold just
    // that one, while the id, filled by the first call, must be emptied.
    auto* kept = new DeviceTaskRecord;
    records.push_back(kept);
    standins::WebFault fault;
    fault.kind = standins::FaultKind::ForceStatus;
    fault.match = "PasteMonitor";
    fault.status = 14;
    fault.count = 2;
    web_->InjectFault(fault);
    document_.RequestDevicePaste(Node("1.SD.1"), Node("1.SG.1"), id, records);
    EXPECT_TRUE(id.IsEmpty());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records.front(), kept);
    delete kept;
}

}  // namespace
