// Monitor states from the log-database servers: the state-change record's layout, the
// statistics-server table (one fetch thread per DB server, skipped servers, lookups by id and by
// task id code) and the refresh of a subtree, of every object and of the loader's table.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include "console/core/client_queue_listener.h"
#include "console/core/document_load_context.h"
#include "console/core/document_states.h"
#include "console/core/document_workers.h"
#include "console/core/stat_server_table.h"
#include "console/core/state_change_data.h"
#include "idcoder/idcoder.h"
#include "state_fixture.h"

namespace {

TEST(StateChangeDataTest, WireLayoutRoundTripsAndIdsEndAtTheirArea) {
    StateChangeData fresh;
    EXPECT_EQ(fresh.GetId(), "");
    EXPECT_EQ(fresh.m_nState, -1);
    EXPECT_EQ(fresh.m_nValue, -1);
    EXPECT_EQ(fresh.m_nShowState, -1);

    StateChangeData sent;
    sent.SetId("1.SD.4.SubMonitor.Ping_1");
    sent.m_nState = 3;
    sent.m_nValue = -0x123456789LL;
    sent.m_nShowState = 5;
    unsigned char wire[StateChangeData::kSize];
    sent.CopyTo(wire);
    EXPECT_EQ(wire[1028], 3);
    EXPECT_EQ(wire[1040], 5);

    struct Case {
        std::size_t length;
        const char* id;
        int state;
        long long value;
        int show;
    } cases[] = {
        {StateChangeData::kSize, "1.SD.4.SubMonitor.Ping_1", 3, -0x123456789LL, 5},
        {StateChangeData::kSize + 100, "1.SD.4.SubMonitor.Ping_1", 3, -0x123456789LL, 5},
        // A short block leaves the fields it does not reach as constructed.
        {1032, "1.SD.4.SubMonitor.Ping_1", 3, -1, -1},
        {10, "1.SD.4.Sub", -1, -1, -1},
        {0, "", -1, -1, -1},
    };
    for (const Case& c : cases) {
        StateChangeData got;
        got.CopyFrom(wire, c.length);
        EXPECT_EQ(got.GetId(), c.id) << c.length;
        EXPECT_EQ(got.m_nState, c.state) << c.length;
        EXPECT_EQ(got.m_nValue, c.value) << c.length;
        EXPECT_EQ(got.m_nShowState, c.show) << c.length;
    }

    // A block with no NUL in its id area gives an id of 1024 bytes, never more.
    unsigned char foreign[StateChangeData::kSize];
    std::memset(foreign, 'x', sizeof(foreign));
    StateChangeData got;
    got.CopyFrom(foreign, sizeof(foreign));
    EXPECT_EQ(got.GetId(), std::string(1024, 'x'));
    got.SetId(std::string(3000, 'y'));
    EXPECT_EQ(got.GetId(), std::string(1024, 'y'));
    EXPECT_EQ(got.m_szId[1024], '\0');
}

std::uint32_t TestCoder(const char* id) { return static_cast<std::uint32_t>(std::strlen(id)); }

TEST(StatServerTableTest, LookupsGoThroughRecordsInOrderByIdThenByCode) {
    CStatServerTable table;
    TableStateList& list = table.m_servers["DB1"];
    list.push_back({"1.SG.1", {{6, 2}}, {{"1.SD.1.SubMonitor.A_1", 3}}});
    list.push_back({"1.SG.2", {{10, 5}}, {{"1.SD.1.SubMonitor.A_1", 1}, {"aaaaaa", 4}}});

    struct Case {
        const char* server;
        const char* id;
        bool coder;
        bool found;
        int state;
    } cases[] = {
        {"DB1", "1.SD.1.SubMonitor.A_1", false, true, 3},  // the first record wins
        {"DB1", "aaaaaa", false, true, 4},                 // by id in a later record
        {"DB1", "bbbbbb", true, true, 2},                  // by code (6) in the first record
        {"DB1", "bbbbbbbbbb", true, true, 5},              // by code (10) in the second
        {"DB1", "bbbbbb", false, false, 0},                // no rule for codes: by id only
        // Each record is asked by id, then by code, before the next record.
        {"DB1", "aaaaaa", true, true, 2},
        {"DB1", "b", true, false, 0},
        {"DB9", "1.SD.1.SubMonitor.A_1", true, false, 0},  // no list for the server
    };
    for (const Case& c : cases) {
        SetTaskIdCoder(c.coder ? TestCoder : nullptr);
        int state = 0;
        EXPECT_EQ(FindStatServerTask(table, c.id, c.server, state), c.found) << c.id;
        EXPECT_EQ(state, c.state) << c.id;
    }
    SetTaskIdCoder(&GetTaskIDCode);  // the console's own rule, as at start
    ClearStatServerMap(table);
    EXPECT_TRUE(table.m_servers.empty());
}

// Without a replacement the table asks by the IdCoder's code, the one the task servers write.
TEST(StatServerTableTest, LookupsByCodeUseTheIdCodersRule) {
    CStatServerTable table;
    const char* id = "1.SD.4.SubMonitor.Ping_2";
    const std::uint32_t code = GetTaskIDCode(id);
    table.m_servers["DB1"].push_back({"1.SG.1", {{code, 3}}, {}});
    int state = 0;
    EXPECT_TRUE(FindStatServerTask(table, id, "DB1", state));
    EXPECT_EQ(state, 3);
    ClearStatServerMap(table);
}

class StateRefreshTest : public StateFixture {};

TEST_F(StateRefreshTest, EachAvailableServerIsFetchedAndTheOthersSkipped) {
    SetStoredState("1.SG.7.SD.1.SubMonitor.A_1", 3);
    const std::string id = "1.SG.7.SD.1.SubMonitor.A_1";
    struct Case {
        const char* what;
        bool single;
        bool webServiceUp;
        std::vector<std::string> listed;  // the servers that end with a list
    } cases[] = {
        // localhost is the console's server; 127.0.0.2 has no data server.
        {"direct", false, true, {"DB1", "DB2", "DB4"}},
        // One data server: servers elsewhere are asked through the console's web service.
        {"single", true, true, {"DB1", "DB2", "DB3", "DB4"}},
        // localhost reached directly, as the console's own server, needs no web service.
        {"single, web service down", true, false, {"DB1", "DB2", "DB4"}},
    };
    const std::list<std::string> servers{"DB1", "nope", "DB2", "DB3", "DB4"};
    for (const Case& c : cases) {
        CStatServerTable table;
        StatFetchSettings settings;
        settings.m_strServerAddress = server;
        settings.m_nWebPort = c.webServiceUp ? web_->port() : 1;
        settings.m_bSingleDataServer = c.single;
        BuildStatServerTable(table, servers, settings, {"1.SG.7"});
        ASSERT_EQ(table.m_nDoneFlags, servers.size()) << c.what;
        for (std::size_t i = 0; i < servers.size(); ++i)
            EXPECT_EQ(table.m_pDoneFlags[i].load(), 1) << c.what << " " << i;
        std::vector<std::string> listed;
        for (const auto& [name, list] : table.m_servers) listed.push_back(name);
        EXPECT_EQ(listed, c.listed) << c.what;
        for (const std::string& name : c.listed) {
            int state = 0;
            EXPECT_TRUE(FindStatServerTask(table, id, name, state)) << c.what << " " << name;
            EXPECT_EQ(state, 3) << c.what << " " << name;
            // The scope keeps other tables out.
            EXPECT_FALSE(FindStatServerTask(table, "1.SD.1.SubMonitor.Ping_1", name, state));
        }
    }
}

TEST_F(StateRefreshTest, ServersTheHqUReportsDeadAreNeverWaitedFor) {
    clock_ += 100000;  // nobody has been seen for a day
    CStatServerTable table;
    StatFetchSettings settings;
    settings.m_strServerAddress = server;
    settings.m_nWebPort = web_->port();
    BuildStatServerTable(table, {"DB1", "DB2"}, settings, {"1"});
    EXPECT_EQ(table.m_pDoneFlags[0].load(), 1);
    EXPECT_EQ(table.m_pDoneFlags[1].load(), 1);
    EXPECT_TRUE(table.m_servers.empty());
    // The HqU was asked; the data server never (no fetch thread ran).
    EXPECT_EQ(HqURequests("256", 2), 2u);
}

// The sample subtree of the refresh tests: top group 1, group 1.SG.7 with three devices (two
// on DB1, one without a log server), and a top-level group below it that a refresh skips.
class SubtreeRefreshTest : public StateFixture {
protected:
    void SetUp() override {
        StateFixture::SetUp();
        if (HasFatalFailure()) return;
        TreeData* root = Node(Add("1", 4, nullptr)->m_strId.GetString());
        TreeData* group = Node(Add("1.SG.7", 3, root)->m_strId.GetString());
        for (const char* device : {"1.SG.7.SD.1", "1.SG.7.SD.2"})
            Add(device, 2, group, {{"zq_logdbserver", "DB1"}});
        Add("1.SG.7.SD.3", 2, group);
        changed_ = Add("1.SG.7.SD.1.SubMonitor.A_1", 1, Node("1.SG.7.SD.1"));
        same_ = Add("1.SG.7.SD.1.SubMonitor.B_1", 1, Node("1.SG.7.SD.1"));
        vadari_ =
            Add("1.SG.7.SD.2.SubMonitor.C_1", 1, Node("1.SG.7.SD.2"), {{"zqpluginname", "VADari"}});
        unlogged_ = Add("1.SG.7.SD.3.SubMonitor.D_1", 1, Node("1.SG.7.SD.3"));
        Add("1.SG.7.SG.9", 4, group);
        Add("1.SG.7.SG.9.SD.1", 2, Node("1.SG.7.SG.9"), {{"zq_logdbserver", "DB4"}});
        hidden_ = Add("1.SG.7.SG.9.SD.1.SubMonitor.E_1", 1, Node("1.SG.7.SG.9.SD.1"));
        for (CCommObj* m : {changed_, same_, vadari_, unlogged_, hidden_}) m->m_nState = 1;
        SetStoredState("1.SG.7.SD.1.SubMonitor.A_1", 3);
        SetStoredState("1.SG.7.SD.1.SubMonitor.B_1", 1);
        SetStoredState("1.SG.7.SD.2.SubMonitor.C_1", 4);
        SetStoredState("1.SG.7.SD.3.SubMonitor.D_1", 2);
        SetStoredState("1.SG.7.SG.9.SD.1.SubMonitor.E_1", 3);
        hqu_->requests().Clear();
        web_->log().Clear();
    }
    CCommObj* changed_ = nullptr;
    CCommObj* same_ = nullptr;
    CCommObj* vadari_ = nullptr;
    CCommObj* unlogged_ = nullptr;
    CCommObj* hidden_ = nullptr;
};

TEST_F(SubtreeRefreshTest, AGroupsChangedMonitorsAreSetAndTheTreeIsTold) {
    doc_->RefreshStatesFromLogServers("1.SG.7");
    EXPECT_EQ(changed_->m_nState, 3);
    EXPECT_EQ(same_->m_nState, 1);
    EXPECT_EQ(vadari_->m_nState, 0);    // a VADari monitor's 4 is kept as 0
    EXPECT_EQ(unlogged_->m_nState, 1);  // its device names no log server
    EXPECT_EQ(hidden_->m_nState, 1);    // below a top-level group: not entered
    // The tree hears the stored state with its display state, in no particular order.
    std::vector<PostedState> posted = Pump();
    std::sort(posted.begin(), posted.end(),
              [](const PostedState& a, const PostedState& b) { return a.id < b.id; });
    EXPECT_EQ(posted, (std::vector<PostedState>{{"1.SG.7.SD.1.SubMonitor.A_1", 3, 3},
                                                {"1.SG.7.SD.2.SubMonitor.C_1", 4, 0}}));
    // Both devices name DB1: it is asked once; DB4 of the skipped group never.
    EXPECT_EQ(HqURequests("256", 1), 1u);
    EXPECT_EQ(doc_->GetStates().GetStatServerTable().m_servers.count("DB4"), 0u);

    // Again: only the VADari monitor, whose stored 4 never equals the 0 it is kept as, is told
    // again.
    doc_->RefreshStatesFromLogServers("1.SG.7");
    EXPECT_EQ(Pump(), (std::vector<PostedState>{{"1.SG.7.SD.2.SubMonitor.C_1", 4, 0}}));
    EXPECT_EQ(vadari_->m_nState, 0);
}

TEST_F(SubtreeRefreshTest, CollectingASubtreeSkipsTopLevelGroupsAndUnknownObjects) {
    // A node whose object the document does not know is neither added nor entered.
    auto* orphan = new TreeData;
    orphan->SetId("1.SG.7.SD.8");
    orphan->m_nType = 2;
    TreeData::AddChild(orphan, Node("1.SG.7"));
    nodes_.push_back(orphan);
    std::unordered_map<std::string, CCommObj*> set;
    doc_->CollectSubtreeObjects("1.SG.7", set);
    std::vector<std::string> ids;
    for (const auto& [id, object] : set) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"1.SG.7.SD.1", "1.SG.7.SD.1.SubMonitor.A_1",
                                             "1.SG.7.SD.1.SubMonitor.B_1", "1.SG.7.SD.2",
                                             "1.SG.7.SD.2.SubMonitor.C_1", "1.SG.7.SD.3",
                                             "1.SG.7.SD.3.SubMonitor.D_1"}));
    set.clear();
    doc_->CollectSubtreeObjects("9.9", set);
    EXPECT_TRUE(set.empty());
}

TEST_F(SubtreeRefreshTest, ADeviceNodeFetchesItsDynamicDataInstead) {
    host_.single = true;
    doc_->RefreshStatesFromLogServers("1.SG.7.SD.1");
    EXPECT_EQ(WebRequests("getDevicedyn.out", 1), 1u);
    EXPECT_EQ(HqURequests("256", 0), 0u);  // no statistics-server table
    EXPECT_EQ(changed_->m_nState, 3);
    EXPECT_EQ(Pump(), (std::vector<PostedState>{{"1.SG.7.SD.1.SubMonitor.A_1", 3, -1}}));
}

TEST_F(SubtreeRefreshTest, AnUnknownNodeChangesNothingButEmptiesTheTable) {
    doc_->GetStates().GetStatServerTable().m_servers["DB1"];
    doc_->RefreshStatesFromLogServers("9.9");
    EXPECT_TRUE(doc_->GetStates().GetStatServerTable().m_servers.empty());
    EXPECT_EQ(changed_->m_nState, 1);
    EXPECT_TRUE(Pump().empty());
}

TEST_F(SubtreeRefreshTest, EveryObjectIsRefreshedWithoutAnId) {
    doc_->RefreshStatesFromLogServers(nullptr);
    EXPECT_EQ(changed_->m_nState, 3);
    EXPECT_EQ(vadari_->m_nState, 0);
    EXPECT_EQ(hidden_->m_nState, 3);  // the whole object map, whatever the tree
    EXPECT_EQ(unlogged_->m_nState, 1);
    EXPECT_EQ(Pump().size(), 3u);
}

// WAN mode: the queue thread reads no queue; on its 30 s clock it refreshes every object from
// the log-database servers, but only once the loader has finished.
TEST_F(SubtreeRefreshTest, InWanModeTheQueueThreadRefreshesEveryObjectOnItsClock) {
    DocumentLoadContext& context = doc_->GetLoadContext();
    context.server = server;
    context.wan = true;
    FillDocumentLoadCallbacks(*doc_);
    struct Tick {
        bool loadedAfter;   // the loader finishes during this pause
        int changedBefore;  // the changed monitor's state when the pause begins
        int storedAfter;    // a newer state stored meanwhile (0: none)
    };
    const std::vector<Tick> ticks = {
        {false, 1, 0},  // not loaded: nothing refreshed after it
        {true, 1, 0},   // loaded now: the refresh after it takes the stored 3
        {false, 3, 2},  // the server's newest record says 2
        {false, 2, 0},  // ... which the next refresh took
    };
    CClientQueueListener listener(*doc_);
    std::vector<long> pauses;
    listener.SetPause([&](std::chrono::milliseconds delay) {
        const std::size_t at = pauses.size();
        pauses.push_back(delay.count());
        if (at >= ticks.size()) return false;
        EXPECT_EQ(changed_->m_nState, ticks[at].changedBefore) << "pause " << at;
        if (ticks[at].loadedAfter) doc_->m_bObjectsLoaded = 1;
        if (ticks[at].storedAfter != 0)
            SetStoredState("1.SG.7.SD.1.SubMonitor.A_1", ticks[at].storedAfter);
        return true;
    });
    listener.Run();
    EXPECT_EQ(pauses, (std::vector<long>(ticks.size() + 1, 30000)));
    EXPECT_EQ(changed_->m_nState, 2);
    EXPECT_EQ(hidden_->m_nState, 3);  // every object, not only a subtree
    // No queue was made for this console.
    std::list<std::string> names;
    GetMQAllNames(server, names);
    EXPECT_EQ(std::count(names.begin(), names.end(), doc_->GetClientQueueName()), 0);
    EXPECT_FALSE(Pump().empty());
}

// An hour of WAN refreshes (120 ticks of 30 s on the HqU's clock) with failures in between: the
// DB server stops being seen (dead after 180 s), the HqU drops its connections, the data server
// drops them. Each failed refresh changes nothing; the next one after the failure asks the HqU
// for the server's address again and applies the state stored meanwhile. The stand-ins keep
// the servers they play alive every 60 s, as tarvex-standins does.
TEST_F(SubtreeRefreshTest, AnHourOfWanRefreshesRetriesAfterEveryFailure) {
    DocumentLoadContext& context = doc_->GetLoadContext();
    context.server = server;
    context.wan = true;
    FillDocumentLoadCallbacks(*doc_);
    doc_->m_bObjectsLoaded = 1;
    const auto answered289 = [this] {
        std::size_t n = 0;
        for (const auto& entry : hqu_->requests().Entries())
            n += entry.request == "289" && entry.fault == standins::FaultKind::None;
        return n;
    };
    constexpr std::size_t kTicks = 120;
    std::vector<int> stateAt;          // the monitor's state when pause i begins
    std::vector<std::size_t> askedAt;  // answered 289 requests when pause i begins
    CClientQueueListener listener(*doc_);
    std::vector<long> pauses;
    listener.SetPause([&](std::chrono::milliseconds delay) {
        const std::size_t tick = pauses.size();
        pauses.push_back(delay.count());
        stateAt.push_back(changed_->m_nState);
        askedAt.push_back(answered289());
        if (tick >= kTicks) return false;
        clock_ += 30;
        // The DB server is not seen from tick 20 to 31 (dead from tick 24 on), and while the data
        // server drops every request its keep-alive cannot be stored either.
        const bool silent = (tick >= 20 && tick < 32) || (tick >= 70 && tick < 75);
        if (tick % 2 == 0 && !silent) hqu_->KeepAlive("127.0.0.1");
        switch (tick) {
            case 10:
                SetStoredState("1.SG.7.SD.1.SubMonitor.A_1", 2);
                break;
            case 22:
                SetStoredState("1.SG.7.SD.1.SubMonitor.A_1", 4);
                break;
            case 26:
                SetStoredState("1.SG.7.SD.1.SubMonitor.A_1", 1);
                break;  // while dead
            case 51:
                SetStoredState("1.SG.7.SD.1.SubMonitor.A_1", 3);
                break;  // HqU failing
            case 70:
                SetStoredState("1.SG.7.SD.1.SubMonitor.A_1", 2);
                server_->InjectFault({standins::FaultKind::CloseConnection, -1, -1, 0});
                break;
            case 75:
                server_->ClearFaults();
                break;
            default:
                break;
        }
        // The HqU drops the server lookups of ticks 50-54's refreshes and the address queries of
        // ticks 60-62's (two servers each: DB1 and DB4).
        if (tick >= 50 && tick < 55)
            hqu_->InjectFault({standins::HqUFaultKind::CloseConnection, 256, 2});
        if (tick >= 60 && tick < 63)
            hqu_->InjectFault({standins::HqUFaultKind::CloseConnection, 289, 2});
        return true;
    });
    listener.Run();
    ASSERT_EQ(pauses, (std::vector<long>(kTicks + 1, 30000)));
    EXPECT_EQ(stateAt[1], 3);
    EXPECT_EQ(stateAt[11], 2);
    EXPECT_EQ(stateAt[23], 4);
    // Dead from tick 24: no address asked, the state stored meanwhile not taken ...
    EXPECT_EQ(askedAt[32], askedAt[25]);
    EXPECT_EQ(stateAt[32], 4);
    // ... until it is seen again.
    EXPECT_GT(askedAt[33], askedAt[32]);
    EXPECT_EQ(stateAt[33], 1);
    // The HqU dropping connections: no state taken, then the next refresh takes it.
    EXPECT_EQ(askedAt[55], askedAt[50]);
    EXPECT_EQ(stateAt[55], 1);
    EXPECT_EQ(stateAt[56], 3);
    EXPECT_EQ(askedAt[63], askedAt[60]);
    EXPECT_EQ(askedAt[64] - askedAt[63], 2u);
    // The data server dropping connections (and with it the keep-alive): taken once both are
    // back.
    EXPECT_EQ(stateAt[75], 3);
    EXPECT_EQ(stateAt[78], 2);
    // And in the hour's last stretch every refresh asked for both servers.
    EXPECT_EQ(askedAt[kTicks] - askedAt[kTicks - 20], 40u);
    Pump();
}

TEST_F(SubtreeRefreshTest, AnAdministratorsLoadTableCoversEverythingRefreshesTheRootIds) {
    scope_ = {true, {"1.SG.7"}};
    EXPECT_EQ(doc_->GetStates().IsStatTableBuilt(), 0);
    {
        StatTableHold hold = doc_->PrepareStatServers({"DB1"});
        EXPECT_EQ(doc_->GetStates().IsStatTableBuilt(), 1);
        int state = 0;
        // Scope "1": the sample's own tables are in it too.
        EXPECT_TRUE(doc_->GetStates().FindStatServerTask("1.SD.1.SubMonitor.Ping_1", "DB1", state));
        EXPECT_TRUE(
            doc_->GetStates().FindStatServerTask("1.SG.7.SD.1.SubMonitor.A_1", "DB1", state));
        EXPECT_EQ(state, 3);
    }
    doc_->RefreshStatesFromLogServers("1.SG.7");
    int state = 0;
    EXPECT_FALSE(doc_->GetStates().FindStatServerTask("1.SD.1.SubMonitor.Ping_1", "DB1", state));
    EXPECT_TRUE(doc_->GetStates().FindStatServerTask("1.SG.7.SD.1.SubMonitor.A_1", "DB1", state));

    // Another user's table is built for its root ids from the start.
    scope_ = {false, {"1.SG.7"}};
    StatTableHold hold = doc_->PrepareStatServers({"DB1"});
    EXPECT_FALSE(doc_->GetStates().FindStatServerTask("1.SD.1.SubMonitor.Ping_1", "DB1", state));
}

TEST_F(SubtreeRefreshTest, ARefreshCommandWaitsForTheLoadersHoldOnTheTable) {
    std::mutex lock;
    std::condition_variable changed;
    bool asked = false;
    StatTableHold hold = doc_->PrepareStatServers({"DB1"});
    // A refresh reads the scope only once it holds the table.
    doc_->GetStates().SetScopeSource([&] {
        std::lock_guard<std::mutex> guard(lock);
        asked = true;
        changed.notify_all();
        return scope_;
    });
    doc_->GetStates().StartLogServerThread("1.SG.7");
    {
        std::unique_lock<std::mutex> guard(lock);
        EXPECT_FALSE(
            changed.wait_for(guard, std::chrono::milliseconds(300), [&] { return asked; }));
    }
    int state = 0;
    EXPECT_TRUE(doc_->GetStates().FindStatServerTask("1.SD.1.SubMonitor.Ping_1", "DB1", state));
    hold.unlock();
    {
        std::unique_lock<std::mutex> guard(lock);
        EXPECT_TRUE(changed.wait_for(guard, std::chrono::seconds(30), [&] { return asked; }));
    }
    doc_->StopThreads();  // joins the refresh
    EXPECT_EQ(changed_->m_nState, 3);
    EXPECT_EQ(Pump().size(), 2u);
    // Once the document stops, the command starts nothing.
    changed_->m_nState = 1;
    doc_->GetStates().StartLogServerThread("1.SG.7");
    doc_->StopThreads();
    EXPECT_EQ(changed_->m_nState, 1);
}

}  // namespace
