// The console's command channel against the stand-in web service over the sample fixtures: the
// login requests, the state stream of the whole tree and the full record of one monitor.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "console/data/comm_obj.h"
#include "console/data/command_senders.h"
#include "console/data/entity_tree.h"
#include "console/data/task_record.h"
#include "console/data/web_handle.h"
#include "console/data/web_handle_pool.h"
#include "data_server_fixture.h"
#include "standins/web_service.h"

namespace {

// Runs the web service on top of the data server that the base fixture starts, and takes one
// handle from the pool for the test. Set-up goes from the data server upwards and tear-down in
// reverse, so the web service never outlives the server it reads from.
class WebStandInTest : public DataServerFixture {
protected:
    void SetUp() override {
        DataServerFixture::SetUp();
        standins::WebServiceOptions options;
        options.data_port = port_;
        web_ = std::make_unique<standins::WebService>(options);
        std::string error;
        ASSERT_TRUE(web_->Start(&error)) << error;
        ASSERT_TRUE(AcquireWebHandle(server, web_->port(), handle_));
    }
    void TearDown() override {
        // The fetched records belong to whoever holds the handle. They are deleted and the list
        // cleared before the return, or the next holder would find dangling pointers.
        for (TaskRecord* r : handle_->m_records) delete r;
        handle_->m_records.clear();
        // The pool keeps the handle after this test, while the service behind its connection is
        // about to stop.
        handle_->Disconnect();
        ReturnWebHandle(handle_);
        web_.reset();
        DataServerFixture::TearDown();
    }
    std::unique_ptr<standins::WebService> web_;
    CWebHandle* handle_ = nullptr;
};

TEST_F(WebStandInTest, LoginRequestsAcceptTheService) {
    EXPECT_TRUE(SendGetInitStat(handle_));
    std::string first, second;
    EXPECT_EQ(SendGetMiddleVersion(handle_, first, second), 1);
    EXPECT_EQ(first, "1.5");
    EXPECT_EQ(second, "1.1");
    EXPECT_EQ(handle_->SendCommand("NoSuchVerb", "", 0), standins::kWebVerbNotServed);
}

TEST_F(WebStandInTest, BatchCommandsAreSentOnceMoreUnlessTheFirstIsAccepted) {
    using standins::FaultKind;
    // The faults of a case are used up in order, one for each send. With statuses 7 and 9 the
    // result is 9, so the second answer replaces the first, and no case sends more than twice.
    const struct {
        const char* what;
        std::vector<standins::WebFault> faults;
        int result;
        int sent;
    } cases[] = {
        {"accepted", {{FaultKind::ScriptedReply, "BatchModifyFrequnce", 1, 0, 0, "ok..="}}, 1, 1},
        {"refused, then accepted",
         {{FaultKind::ForceStatus, "BatchModifyFrequnce", 1, 0, 7, ""},
          {FaultKind::ScriptedReply, "BatchModifyFrequnce", 1, 0, 0, "ok..="}},
         1,
         2},
        {"refused twice: the second answer stands",
         {{FaultKind::ForceStatus, "BatchModifyFrequnce", 1, 0, 7, ""},
          {FaultKind::ForceStatus, "BatchModifyFrequnce", 1, 0, 9, ""}},
         9,
         2},
        {"connection lost, then accepted",
         {{FaultKind::CloseConnection, "BatchModifyFrequnce", 1, 0, 0, ""},
          {FaultKind::ScriptedReply, "BatchModifyFrequnce", 1, 0, 0, "ok..="}},
         1,
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Faults and log entries left by the previous case would change both the answers and the
        // count below.
        web_->ClearFaults();
        for (const auto& fault : c.faults) web_->InjectFault(fault);
        web_->log().Clear();
        const std::uint8_t record[] = {'0', 0, 0, 0};
        // Starts false, so the check below shows the sender sets it, even when both answers are
        // refusals.
        bool connected = false;
        EXPECT_EQ(SendBatchCommand(server, web_->port(), "BatchModifyFrequnce", record,
                                   sizeof record, connected),
                  c.result);
        EXPECT_TRUE(connected);
        // Counting by verb leaves out whatever else the service logs.
        int sent = 0;
        for (const auto& entry : web_->log().Entries())
            if (entry.request == "BatchModifyFrequnce") ++sent;
        EXPECT_EQ(sent, c.sent);
    }
    web_->ClearFaults();
}

TEST_F(WebStandInTest, StateFetchOfTheRootGivesEveryObject) {
    EXPECT_EQ(StartMonitorWorkFetch(handle_, {"1"}, server, -1), 1);
    std::set<std::string> ids;
    int monitors = 0, devices = 0;
    for (TaskRecord* r : handle_->m_records) {
        ids.insert(r->m_strId);
        // The kind number decides which record class the pointer has, so it must be tested before
        // the cast to DeviceTaskRecord.
        if (r->m_nKind == 1) ++monitors;
        if (r->m_nKind == 2) {
            ++devices;
            EXPECT_FALSE(static_cast<DeviceTaskRecord*>(r)->DeviceType().empty()) << r->m_strId;
        }
    }
    // The set drops duplicates, so equal sizes mean that no id came twice.
    EXPECT_EQ(ids.size(), handle_->m_records.size()) << "each object once";
    EXPECT_EQ(handle_->m_records.front()->m_strId, "1") << "parents first";
    for (const char* id : {"1", "1.SG.1", "1.SD.1", "1.SD.2", "1.SD.3", "1.SD.1.SubMonitor.Ping_1"})
        EXPECT_TRUE(ids.count(id)) << id;
    EXPECT_EQ(devices, 6);  // 1.SD.1 to 1.SD.5 and the WMI host 1.SD.30
    EXPECT_GE(monitors, 6);
    auto ping =
        std::find_if(handle_->m_records.begin(), handle_->m_records.end(),
                     [](TaskRecord* r) { return r->m_strId == "1.SD.1.SubMonitor.Ping_1"; });
    // The iterator is dereferenced next, so a missing monitor has to end the test here.
    ASSERT_NE(ping, handle_->m_records.end());
    EXPECT_EQ(static_cast<MonitorTaskRecord*>(*ping)->ErrorText(), "Packet loss >= 100");
}

TEST_F(WebStandInTest, FullFetchOfAMonitor) {
    EXPECT_EQ(handle_->FetchFullData({"1.SD.1.SubMonitor.Ping_1"}, server, -1), 1);
    ASSERT_EQ(handle_->m_records.size(), 1u);
    // The checked cast proves that the full fetch built a monitor record; a null would stop the
    // test before the fields are read.
    auto* m = dynamic_cast<MonitorTaskRecord*>(handle_->m_records.front());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->m_props["zqpluginname"], vorn::VariableData("Ping"));
    EXPECT_EQ(m->m_full->m_errorThreshold.m_conditions.size(), 1u);
    EXPECT_EQ(m->m_full->m_warningThreshold.m_conditions.front().name, "roundtrip");
}

TEST_F(WebStandInTest, InjectedStreamFaultsFailTheFetch) {
    // Each kind spoils the stream in its own way, but the caller sees the same -1 for all of them.
    for (standins::FaultKind kind :
         {standins::FaultKind::OldVersion, standins::FaultKind::LongHead,
          standins::FaultKind::HugeChunk, standins::FaultKind::NoEndMarker,
          standins::FaultKind::CloseConnection}) {
        standins::WebFault fault;
        fault.kind = kind;
        fault.match = "GetSerialStatData.op";
        web_->InjectFault(fault);
        EXPECT_EQ(StartMonitorWorkFetch(handle_, {"1"}, server, -1), -1) << static_cast<int>(kind);
        // Records unpacked before a failure stay in the list, so they are freed on every round,
        // not just after a success.
        for (TaskRecord* r : handle_->m_records) delete r;
        handle_->m_records.clear();
    }
    // The faults are not cleared first: success here shows that they are spent and that the handle
    // connects again after a failure.
    EXPECT_EQ(StartMonitorWorkFetch(handle_, {"1.SD.2"}, server, -1), 1) << "and recovers";
    EXPECT_FALSE(handle_->m_records.empty());
}

TEST_F(WebStandInTest, DeviceDataSavedByOneObjectIsFetchedByAnother) {
    CCommObj saver(server, web_->port(), "guid");
    saver.m_strId = "1.SD.2";
    ASSERT_TRUE(LoadXmlDocument(*saver.Parts().m_deviceData,
                                "<Auto-BaseInfo zq_Vendor=\"Cisco\"/>"
                                "<Auto-Interfaces zqproptype=\"1\"><r index=\"1\" Label=\"Gi0/1\"/>"
                                "<r index=\"2\" Label=\"Gi0/2\"/></Auto-Interfaces>"));
    EXPECT_EQ(saver.SaveDeviceProperty(), 1);
    // A second object that shares only the id, so whatever it shows must have come back through
    // the service.
    CCommObj reader(server, web_->port(), "guid");
    reader.m_strId = "1.SD.2";
    reader.GetDeviceProperty();
    EXPECT_STREQ(reader.GetVendor(), "Cisco");
    // The lookup path is written with a backslash where the document's element name has a hyphen.
    // The row is chosen by its index property, so 2 must lead to the label "Gi0/2".
    EntityTreeNode* row =
        EntityTreeNode::FindNode(*reader.Parts().m_deviceData, "Auto\\Interfaces", "index", "2");
    ASSERT_NE(row, nullptr);
    std::string label;
    EXPECT_TRUE(EntityTreeNode::GetProp(*row, "Label", label));
    EXPECT_EQ(label, "Gi0/2");
    CCommObj stranger(server, web_->port(), "guid");
    stranger.m_strId = "1.SD.99";
    // The tree is filled beforehand so that a fetch which finds nothing can be told from one that
    // empties it.
    ASSERT_TRUE(
        LoadXmlDocument(*stranger.Parts().m_deviceData, "<Auto-BaseInfo zq_Vendor=\"Kept\"/>"));
    stranger.GetDeviceProperty();
    EXPECT_STREQ(stranger.GetVendor(), "Kept") << "an unknown device keeps its tree";
}

TEST_F(WebStandInTest, ConfigurationFilesTravelThroughTheFileCommands) {
    CCommObj files(server, web_->port(), "guid");
    files.m_strId = "1.SD.1.NetProperty";
    files.Parts().m_commandTexts->m_strFileRequest3 = "a.cfg";
    files.Parts().m_commandTexts->m_strFileRequest2 = "import";
    files.Parts().m_commandTexts->m_strFileData = "hostname a";
    files.Parts().m_commandTexts->m_strFileTime = "2026-12-17 08-30-00";
    // Command 1 stores the file under the device's id and reports the id of the new entry, which
    // is the parent id with ".1" added.
    ASSERT_TRUE(CCommObj::SendMonitorCommand(files, "", 1));
    EXPECT_EQ(files.Parts().m_commandTexts->m_strFileResult, "1.SD.1.NetProperty.1");
    // Cleared so that the text compared after command 2 can only be the one read back.
    files.Parts().m_commandTexts->m_strFileData.clear();
    // Command 4 lists the stored files. Each section maps the file id to one attribute: the name,
    // the word "import" and the time, as set above.
    ASSERT_TRUE(CCommObj::SendMonitorCommand(files, "", 4));
    using Section = std::map<std::string, std::string>;
    EXPECT_EQ(files.Parts().m_commandTexts->m_fileSections[0],
              (Section{{"1.SD.1.NetProperty.1", "a.cfg"}}));
    EXPECT_EQ(files.Parts().m_commandTexts->m_fileSections[1],
              (Section{{"1.SD.1.NetProperty.1", "import"}}));
    EXPECT_EQ(files.Parts().m_commandTexts->m_fileSections[2],
              (Section{{"1.SD.1.NetProperty.1", "2026-12-17 08-30-00"}}));
    // Reading and deleting address the single file, so the id moves from the parent to the entry.
    files.m_strId = "1.SD.1.NetProperty.1";
    ASSERT_TRUE(CCommObj::SendMonitorCommand(files, "", 2));
    EXPECT_EQ(files.Parts().m_commandTexts->m_strFileData, "hostname a");
    EXPECT_TRUE(CCommObj::SendMonitorCommand(files, "", 3));
    // The same read that succeeded before command 3 now fails, which shows that the file is gone.
    EXPECT_FALSE(CCommObj::SendMonitorCommand(files, "", 2));
}

}  // namespace
