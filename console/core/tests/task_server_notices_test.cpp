// Task servers from the console's side: the pending HqU notices, the failed servers' devices the
// web service reports, and which task server runs a device (HqU placement, then the device's
// fixed setting), against the stand-in data server, web service and HqU.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "console/core/error_task_servers.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/pending_notices.h"
#include "console/core/task_server_lookup.h"
#include "console/data/comm_obj.h"
#include "console/data/hqu_cluster.h"
#include "console/data/packed_values.h"
#include "console/data/web_handle_pool.h"
#include "hubclient/hubclient.h"
#include "login_fixture.h"
#include "platform/debug_output.h"
#include "standins/hqu_server.h"

namespace {

// The result is a raw owning pointer, because the pending list stores raw pointers. A test has to
// pass it on to AddPendingNotice, which takes it over whether it keeps the notice or refuses it.
// The shown text is label, space, server: "L" and "TS-A" give "L TS-A".
PendingNotice* Notice(const char* label, const char* server) {
    auto* notice = new PendingNotice;
    notice->m_strLabel = label;
    notice->m_strServer = server;
    notice->m_strShown = CString(label) + " " + server;
    return notice;
}

// Takes the list's lock itself. The mutex is recursive, so a test that already holds the guard can
// call this without blocking on itself. The entries are copied out as "label/server" in list
// order, so comparing the result checks the order as well as the content.
std::vector<std::string> PendingServers() {
    std::vector<std::string> out;
    std::lock_guard<std::recursive_mutex> guard(GetPendingNoticeLock());
    for (const PendingNotice* notice : GetPendingNotices())
        out.push_back(std::string(notice->m_strLabel.GetString()) + "/" +
                      notice->m_strServer.GetString());
    return out;
}

class PendingNoticeTest : public ::testing::Test {
protected:
    // The list is shared by the whole process, not owned by the fixture. It is emptied here and
    // again in TearDown, so notices left by one test cannot count as duplicates in the next.
    void SetUp() override {
        InitPendingNotices();
        RemovePendingNotices(nullptr);
    }
    void TearDown() override { RemovePendingNotices(nullptr); }
};

TEST_F(PendingNoticeTest, SameServerAndLabelIsKeptOnceAndTheCopyFreed) {
    // AddPendingNotice is called with this lock held throughout these tests, while
    // RemovePendingNotices is called without it.
    std::lock_guard<std::recursive_mutex> guard(GetPendingNoticeLock());
    EXPECT_TRUE(AddPendingNotice(Notice("HqU:TASKSERVER:NOTIFYFAILED", "TS-A")));
    // The duplicate is freed by the call (the leak checker would see it otherwise).
    EXPECT_FALSE(AddPendingNotice(Notice("HqU:TASKSERVER:NOTIFYFAILED", "TS-A")));
    // A duplicate needs both parts to match. The same server under another label is new, and so is
    // the same label for another server, so three of the four notices stay, in the order they were
    // added.
    EXPECT_TRUE(AddPendingNotice(Notice("HqU:TASKSERVER:REMOVED", "TS-A")));
    EXPECT_TRUE(AddPendingNotice(Notice("HqU:TASKSERVER:NOTIFYFAILED", "TS-B")));
    EXPECT_EQ(PendingServers(), (std::vector<std::string>{"HqU:TASKSERVER:NOTIFYFAILED/TS-A",
                                                          "HqU:TASKSERVER:REMOVED/TS-A",
                                                          "HqU:TASKSERVER:NOTIFYFAILED/TS-B"}));
}

TEST_F(PendingNoticeTest, RemovalSparesOnlyOtherNoFindNotices) {
    {
        std::lock_guard<std::recursive_mutex> guard(GetPendingNoticeLock());
        // Two plain servers, two that start with the marker, and "x:NOFIND", which has the marker
        // further in. The last one is removed below together with the plain ones, so containing
        // the marker is not enough to be spared.
        for (const char* server : {"TS-A", "TS-B", ":NOFIND TS-C", ":NOFIND TS-A", "x:NOFIND"})
            AddPendingNotice(Notice("L", server));
    }
    // A notice about ":NOFIND TS-A" takes its own kind away, and every plain notice.
    PendingNotice about;
    // This notice lives on the stack and is not put in the list. The removal only compares against
    // its server text, so it can be changed and used again further down.
    about.m_strLabel = "L";
    about.m_strServer = ":NOFIND TS-A";
    RemovePendingNotices(&about);
    EXPECT_EQ(PendingServers(), (std::vector<std::string>{"L/:NOFIND TS-C"}));

    // A plain server's notice removes every plain one; no notice removes all.
    {
        std::lock_guard<std::recursive_mutex> guard(GetPendingNoticeLock());
        AddPendingNotice(Notice("L", "TS-A"));
    }
    // Of the two entries now in the list only the plain "TS-A" goes. ":NOFIND TS-C" is spared
    // again, this time because the given notice is not of its kind.
    about.m_strServer = "TS-A";
    RemovePendingNotices(&about);
    EXPECT_EQ(PendingServers(), (std::vector<std::string>{"L/:NOFIND TS-C"}));
    RemovePendingNotices(nullptr);
    EXPECT_TRUE(PendingServers().empty());
}

TEST_F(PendingNoticeTest, ListItemsByIndexEndInNull) {
    std::lock_guard<std::recursive_mutex> guard(GetPendingNoticeLock());
    AddPendingNotice(Notice("L", "TS-A"));
    AddPendingNotice(Notice("L", "TS-B"));
    const auto& list = GetPendingNotices();
    // An assertion that ends the test, because the next line dereferences the result.
    ASSERT_NE(GetListItemAt(list, 1), nullptr);
    EXPECT_STREQ(GetListItemAt(list, 1)->m_strServer.GetString(), "TS-B");
    // Two entries have the indexes 0 and 1, so 2 is the first one past the end. It must give null
    // just as a far larger index does, and as index 0 does in an empty list.
    EXPECT_EQ(GetListItemAt(list, 2), nullptr);
    EXPECT_EQ(GetListItemAt(list, 100), nullptr);
    EXPECT_EQ(GetListItemAt(std::list<PendingNotice*>{}, 0), nullptr);
}

// Asks for the serialized size first, then writes into a buffer of exactly that size, passing the
// capacity through the same int. The result is binary and may contain zero bytes, so it has to be
// handled by its length and not as a C string. Replies are built by joining such pieces.
std::string Packed(const vorn::VariableData& value) {
    std::string out(static_cast<std::size_t>(value.GetSerializedSize()), '\0');
    int size = static_cast<int>(out.size());
    value.Serialize(out.data(), &size);
    return out;
}
std::string PackedText(const char* text) { return Packed(vorn::VariableData(text)); }
std::string PackedCount(int count) { return Packed(vorn::VariableData(count)); }

// A reply is a server count, then for each server its name, a device count and that many device
// ids. The reader returns 1 when it got through the whole reply and 5001 when a promised value is
// missing.
TEST(ErrorDeviceReplyTest, ReadsServersAndStopsAtTheFirstUnreadableValue) {
    struct Case {
        const char* what;
        std::string reply;
        int result;
        std::map<std::string, std::set<std::string>> sets;
    };
    // Two servers: TS-A with 0 devices, then TS-B with 2. TS-A gets no entry in the sets, not even
    // an empty one, and reading has to go on correctly to TS-B after it.
    const std::string two = PackedCount(2) + PackedText("TS-A") + PackedCount(0) +
                            PackedText("TS-B") + PackedCount(2) + PackedText("1.SD.1") +
                            PackedText("1.SD.2");
    // What was read before the break stays. In the cut list the count says 3 but one id follows,
    // so the result is 5001 and the set of TS-A still holds "1.SD.1". With no id at all after the
    // count, TS-A gets no entry.
    const std::vector<Case> cases = {
        {"no servers", PackedCount(0), 1, {}},
        {"first server empty", two, 1, {{"TS-B", {"1.SD.1", "1.SD.2"}}}},
        {"empty reply", "", 5001, {}},
        // A hostile count with nothing behind it ends at the first missing name.
        {"hostile server count", PackedCount(2000000000), 5001, {}},
        {"hostile device count",
         PackedCount(1) + PackedText("TS-A") + PackedCount(2000000000),
         5001,
         {}},
        {"cut device list",
         PackedCount(1) + PackedText("TS-A") + PackedCount(3) + PackedText("1.SD.1"),
         5001,
         {{"TS-A", {"1.SD.1"}}}},
    };
    for (const Case& c : cases) {
        // A new map for each case, so that the comparison sees the devices of this reply alone.
        std::map<std::string, std::set<std::string>> sets;
        EXPECT_EQ(ReadErrorTaskServerDevices(reinterpret_cast<const unsigned char*>(c.reply.data()),
                                             static_cast<int>(c.reply.size()), sets),
                  c.result)
            << c.what;
        EXPECT_EQ(sets, c.sets) << c.what;
    }
}

// The data server, web service and an HqU whose registry the test writes.
class TaskServerTest : public LoginFixture {
protected:
    // The web port is given to the host before the handles are created, and the base fixture has
    // to be set up before either step.
    void SetUp() override {
        LoginFixture::SetUp();
        host_.webPort = webPort_;
        InitWebHandlePool();
        CreateWebHandles();
    }
    // Runs against the order of setting up: the web handles go first, then the HqU, which was
    // started on the data server's port, and the base fixture last.
    void TearDown() override {
        FreeWebHandlePool();
        hqu_.reset();
        LoginFixture::TearDown();
    }
    // `lines` as the HqU's fixture; `seen` the HqU's clock while it registers them (0: now).
    void StartHqU(const std::string& lines, std::int64_t seen) {
        std::filesystem::create_directories(dir_ / "hqu");
        std::ofstream(dir_ / "hqu" / "10_test.txt") << lines;
        standins::HqUServerOptions options;
        options.data_port = port_;
        options.fixtures_dir = (dir_ / "hqu").string();
        // A fixed clock stamps the registrations with that moment; 1000 lies so far back that the
        // servers count as dead. The value is captured by copy because the server goes on using
        // the clock after this function has returned.
        if (seen != 0) options.clock = [seen] { return seen; };
        hqu_ = std::make_unique<standins::HqUServer>(options);
        std::string error;
        ASSERT_TRUE(hqu_->Start(&error)) << error;
        // The port is read from the running server, so this has to come after Start. Tests call
        // StartHqU before they refresh a CHqUObject or look up a device for the same reason.
        SetHqUPortAndTimeout(hqu_->port(), 5);
    }
    std::unique_ptr<standins::HqUServer> hqu_;
};

TEST_F(TaskServerTest, FailedServersDevicesFillTheSets) {
    // Registered long ago and never seen since: both servers are dead.
    StartHqU(
        "ts TS-A 127.0.0.1 1 Server A\nts TS-B 127.0.0.2 1 Server B\n"
        "place 1.SD.2 TS-B\nplace 1.SD.1 TS-B\n",
        1000);
    // The sets are shared state outside the fixture. They are cleared before the first fetch and
    // again at the end, so that neither this test nor a later one sees another's devices.
    GetErrorDeviceSets().clear();
    // The fetch succeeds with 1 although it adds nothing, so the return value tells that the
    // request worked, not that devices were found.
    EXPECT_EQ(FetchErrorTaskServerDevices("TS-A"), 1);
    EXPECT_TRUE(GetErrorDeviceSets().empty());  // TS-A placed nothing
    EXPECT_FALSE(IsNameInServerSets("1.SD.1"));
    EXPECT_EQ(FetchErrorTaskServerDevices(""), 1);
    // The placements were listed with 1.SD.2 first; the set orders them, so the order of the reply
    // does not matter here.
    EXPECT_EQ(GetErrorDeviceSets(),
              (std::map<std::string, std::set<std::string>>{{"TS-B", {"1.SD.1", "1.SD.2"}}}));
    EXPECT_TRUE(IsNameInServerSets("1.SD.2"));
    // The search covers the device ids inside the sets and not the server names that are their
    // keys.
    EXPECT_FALSE(IsNameInServerSets("TS-B"));
    GetErrorDeviceSets().clear();
}

TEST_F(TaskServerTest, LivingServersReportNothingAndFailedSendsAreRetriedOnce) {
    // With 0 the HqU keeps its own clock, so TS-A has just been seen and counts as living. Its
    // placed device must therefore not be reported.
    StartHqU("ts TS-A 127.0.0.1 1 Server A\nplace 1.SD.1 TS-A\n", 0);
    GetErrorDeviceSets().clear();
    EXPECT_EQ(FetchErrorTaskServerDevices("TS-A"), 1);
    EXPECT_TRUE(GetErrorDeviceSets().empty());

    standins::WebFault fault;
    fault.kind = standins::FaultKind::CloseConnection;
    fault.match = "GETERRORTSDEV";
    web_->InjectFault(fault);
    EXPECT_EQ(FetchErrorTaskServerDevices("TS-A"), 1);  // the second send answers
    // With one closed connection the retry succeeds. With two, the first send and its retry both
    // fail and the call gives up with -1, so there is no third attempt.
    fault.count = 2;
    web_->InjectFault(fault);
    EXPECT_EQ(FetchErrorTaskServerDevices("TS-A"), -1);
    EXPECT_EQ(CountFreeWebHandles(), 50);  // the handle went back on every path
}

TEST_F(TaskServerTest, DescribeAppendsLabelAndAddressOfAKnownServer) {
    StartHqU("ts TS-A 127.0.0.9 1 Server A\n", 0);
    CHqUObject hqu;
    // The table is filled by this refresh from the HqU; DescribeTaskServer then looks the server
    // up in it by label, "Server A", and the record it returns carries the name "TS-A".
    hqu.Refresh("127.0.0.1");
    // The name table is indexed by the servers' labels.
    std::string text = "lost ";
    TSInfo* info = DescribeTaskServer(&hqu, "Server A", text);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->name, "TS-A");
    EXPECT_EQ(text, "lost (Label:Server A,IP:127.0.0.9)");
    text = "lost ";
    // Without a match nothing is appended, so the caller's text is still usable as it was. A null
    // table is accepted as well and also gives null.
    EXPECT_EQ(DescribeTaskServer(&hqu, "TS-Z", text), nullptr);
    EXPECT_EQ(text, "lost ");
    EXPECT_EQ(DescribeTaskServer(nullptr, "Server A", text), nullptr);
}

// A device object of the document with its fixed task-server setting.
class FixedTaskServerTest : public TaskServerTest {
protected:
    // The document gets only the raw pointer, while objects_ keeps the ownership. The returned
    // pointer therefore lives as long as the fixture. With no setting given the property is left
    // out altogether instead of being stored blank.
    CCommObj* AddDevice(const std::string& id, const std::string& setting) {
        auto object = std::make_unique<CCommObj>("127.0.0.1", webPort_, "{guid}");
        object->m_strName = id.c_str();
        object->m_nType = 2;
        if (!setting.empty()) object->m_props["zq_fixtsserver"] = PropertyValue(setting);
        document_.SetCommObj(id, object.get());
        objects_.push_back(std::move(object));
        return objects_.back().get();
    }
    CHqDataDocoment document_;
    // Owns the objects the document refers to, so entries must not be dropped while a test still
    // makes lookups.
    std::vector<std::unique_ptr<CCommObj>> objects_;
};

TEST_F(FixedTaskServerTest, HqUPlacementComesBeforeTheFixedSetting) {
    // Only 1.SD.1 and 1.SD.5 are placed by the HqU. The other ids below have no placement, so
    // their answers come from the setting or from the fallback address.
    StartHqU(
        "ts TS-A 127.0.0.1 1 Server A\nts TS-B 127.0.0.2 1 Server B\n"
        "ts TS-C 127.0.0.3 1 Server C\nts localhost 127.0.0.1 1 Local\n"
        "place 1.SD.1 TS-A\nplace 1.SD.5 localhost\n",
        0);
    // TS-A and TS-B stopped: TS-C alone reports flag bit 2 (running).
    ASSERT_EQ(StopTaskServer("127.0.0.1", "TS-A"), 0);
    ASSERT_EQ(StopTaskServer("127.0.0.1", "TS-B"), 0);
    struct Case {
        const char* id;
        const char* setting;
        const char* fixed;     // GetFixedTaskServer
        const char* resolved;  // ResolveTaskServer
    };
    // Only a choice between several names looks at whether a server runs. 1.SD.1 is still given
    // TS-A and 1.SD.2 still gets TS-B, though both are stopped. In "TS-A;TS-B;TS-C" the first two
    // are passed over and TS-C is taken. Semicolon and comma both separate names, and "localhost"
    // in either spelling resolves to 127.0.0.1.
    const Case cases[] = {
        {"1.SD.1", "TS-B", "TS-A", "TS-A"},                  // the HqU answers
        {"1.SD.5", "TS-B", "localhost", "127.0.0.1"},        // the HqU answers "localhost"
        {"1.SD.2", "TS-B", "TS-B", "TS-B"},                  // the setting
        {"1.SD.3", "TS-B;", "TS-B", "TS-B"},                 // one name and a separator
        {"1.SD.4", "TS-A;TS-B;TS-C", "TS-C", "TS-C"},        // three names, one running
        {"1.SD.6", "TS-A,TS-C", "TS-C", "TS-C"},             // two names are asked too
        {"1.SD.7", "TS-A;TS-B", "", "127.0.0.1"},            // none running
        {"1.SD.8", "TS-A;;TS-UNKNOWN", "", "127.0.0.1"},     // an unknown name is unavailable
        {"1.SD.9", "", "", "127.0.0.1"},                     // no setting
        {"1.SD.10", "localhost", "localhost", "127.0.0.1"},  // the console's own server
        {"1.SD.11", "LocalHost", "LocalHost", "127.0.0.1"},
    };
    for (const Case& c : cases) AddDevice(c.id, c.setting);
    for (const Case& c : cases) {
        // The output string starts with old content, so an answer that leaned on what was already
        // in it would show up here.
        std::string result = "stale";
        EXPECT_EQ(GetFixedTaskServer(c.id, document_, result), c.fixed) << c.id;
        result = "stale";
        // No table is passed. These answers are short and need no translation, so the lookup has
        // to work without one.
        EXPECT_EQ(ResolveTaskServer(document_, nullptr, result, c.id), c.resolved) << c.id;
    }
    // An id the document does not hold.
    std::string result = "stale";
    EXPECT_EQ(GetFixedTaskServer("7.SD.7", document_, result), "");
    EXPECT_EQ(ResolveTaskServer(document_, nullptr, result, "7.SD.7"), "127.0.0.1");
}

TEST_F(FixedTaskServerTest, LongAnswersAreTranslatedThroughTheHqUTable) {
    StartHqU("ts TS-A 127.0.0.1 1 Server A\n", 0);
    // This object is not refreshed, so its table holds just the two records put in below.
    CHqUObject hqu;
    auto record = std::make_unique<TSInfo>();
    record->name = "TS-LONG";
    hqu.m_data->m_taskServers["0123456789abcdef"] = std::move(record);  // 16 characters
    record = std::make_unique<TSInfo>();
    record->name = "TS-SHORT";
    hqu.m_data->m_taskServers["0123456789abcde"] = std::move(record);  // 15 characters
    // The length decides whether the table is consulted. 16 characters are translated; 15 are
    // returned as they stand although the table has a record for them. The 17 characters of the
    // third setting are long enough but have no record, so they also come back unchanged.
    AddDevice("1.SD.2", "0123456789abcdef");
    AddDevice("1.SD.3", "0123456789abcde");
    AddDevice("1.SD.4", "0123456789abcdefg");

    std::vector<std::string> trace;
    // The sink holds a reference to the local trace, so it has to be taken out again before this
    // test ends.
    tarvex::set_debug_output_sink([&trace](std::string_view text) { trace.emplace_back(text); });
    std::string result;
    EXPECT_EQ(ResolveTaskServer(document_, &hqu, result, "1.SD.2"), "TS-LONG");
    EXPECT_EQ(ResolveTaskServer(document_, &hqu, result, "1.SD.3"), "0123456789abcde");
    EXPECT_EQ(ResolveTaskServer(document_, &hqu, result, "1.SD.4"), "0123456789abcdefg");
    tarvex::set_debug_output_sink({});
    // The first lookup alone writes five lines; the check comes before the indexing. The lines
    // show the order of the steps: no name yet, the fixed setting is read, then the translation,
    // then the final name. Their text is compared literally.
    ASSERT_GE(trace.size(), 5u);
    EXPECT_EQ(trace[0], "tsname is emtpy, get fixserver :\n");
    EXPECT_EQ(trace[1], "get fixserver suc, out is  :0123456789abcdef\n");
    EXPECT_EQ(trace[2], "tsname is :0123456789abcdef\n");
    EXPECT_EQ(trace[3], "after translate ts name  :TS-LONG\n");
    EXPECT_EQ(trace[4], "finally, ts name  :TS-LONG\n");
    // A plain index into the map would have inserted an empty record for the 17-character name and
    // made this 3.
    EXPECT_EQ(hqu.m_data->m_taskServers.size(), 2u);  // the lookup added nothing
}

TEST_F(FixedTaskServerTest, ServerNamesTranslateThroughTheCache) {
    StartHqU("ts TS-A 127.0.0.7 1 Server A\n", 0);
    CHqUObject hqu;
    hqu.Refresh("127.0.0.1");
    struct Case {
        const char* name;
        int result;
        const char* translated;
    };
    // The result does not say whether the server was found: the unknown "TS-Z" also returns 1 and
    // keeps its text, while a known server is replaced by its address.
    const Case cases[] = {
        {"Server A", 1, "127.0.0.7"},  // by label
        {"TS-A", 1, "127.0.0.7"},      // by name
        {"TS-Z", 1, "TS-Z"},           // unknown
    };
    for (const Case& c : cases) {
        std::string name = c.name, label;
        EXPECT_EQ(TranslateServerName(&hqu, name, label), c.result) << c.name;
        EXPECT_EQ(name, c.translated) << c.name;
    }
    std::string name = "Server A", label;
    TranslateServerName(&hqu, name, label);
    // Asked with the label, the call puts the server's name in the second string, so that argument
    // is not the label in every case.
    EXPECT_EQ(label, "TS-A");
    // A stopped server answers 0.
    ASSERT_EQ(StopTaskServer("127.0.0.1", "TS-A"), 0);
    // The stop happens at the HqU, while the translation reads the object's own table. This
    // refresh brings the new state into it.
    hqu.Refresh("127.0.0.1");
    name = "TS-A";
    label.clear();
    EXPECT_EQ(TranslateServerName(&hqu, name, label), 0);
}

TEST_F(FixedTaskServerTest, LookupsShareTheDocumentsOneCentralControlObject) {
    StartHqU("ts TS-A 127.0.0.7 1 Server A\n", 0);
    // What one refresh asks of the HqU, counted on an object of the test's own.
    {
        CHqUObject probe;
        probe.Refresh("127.0.0.1");
    }
    // The number of requests is measured instead of written down, so the test holds when a refresh
    // changes what it asks. A count of 0 would make the comparison below meaningless, hence the
    // assertion.
    const std::size_t oneRefresh = hqu_->requests().Entries().size();
    ASSERT_GT(oneRefresh, 0u);
    hqu_->requests().Clear();

    // Asked for by several threads at once, the object is made and refreshed once.
    std::vector<CHqUObject*> seen(4, nullptr);
    std::vector<std::thread> threads;
    // Each thread writes only its own element of a vector that is already at full size, so the
    // writes need no lock. The index is captured by copy because the loop goes on changing it.
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([this, &seen, i] { seen[i] = document_.GetTaskServerCache(); });
    for (std::thread& thread : threads) thread.join();
    CHqUObject* central = document_.GetHqUObject();
    ASSERT_NE(central, nullptr);
    for (CHqUObject* cache : seen) EXPECT_EQ(cache, central);
    // Four calls from threads and the GetHqUObject call afterwards cost one refresh together. A
    // second object, or a second refresh of the same one, would raise this count.
    EXPECT_EQ(hqu_->requests().Entries().size(), oneRefresh);
    ASSERT_EQ(central->m_data->m_taskServers.count("TS-A"), 1u);

    // The lookups read that object's table: a record put there translates a long answer.
    auto record = std::make_unique<TSInfo>();
    record->name = "TS-LONG";
    // The key has 16 characters, the shortest length that is translated. ResolveFixedTaskServer is
    // given no table below, so "TS-LONG" can only come from the document's own one.
    central->m_data->m_taskServers["0123456789abcdef"] = std::move(record);
    AddDevice("1.SD.9", "0123456789abcdef");
    std::string result;
    EXPECT_EQ(document_.ResolveFixedTaskServer(result, "1.SD.9"), "TS-LONG");
    std::string name = "Server A", label;
    EXPECT_EQ(TranslateServerName(document_.GetTaskServerCache(), name, label), 1);
    EXPECT_EQ(name, "127.0.0.7");
}

}  // namespace
