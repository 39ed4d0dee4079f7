// The stand-in HqU driven through the real Hubclient exports, over a stand-in data server that
// holds the sample objects and the sample HqU registry.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datalane/datalane.h"
#include "hubclient/hubclient.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "standins/hqu_server.h"
#include "taskpack/task_pack.h"
#include "testing/test_paths.h"
#include "wire.h"

namespace standins {
namespace {

namespace fs = std::filesystem;
// Both servers run in this process on loopback, so the HqU sees each client as 127.0.0.1. The
// heartbeats without a name depend on that, as they are matched by peer address.
constexpr const char* kHost = "127.0.0.1";

// Takes the list by value and gives a sorted vector to compare with the constants below, for
// answers whose order a test does not want to depend on. The order is that of std::string, by
// byte, so upper-case letters come before lower-case ones.
std::vector<std::string> Sorted(std::list<std::string> list) {
    std::vector<std::string> v(list.begin(), list.end());
    std::sort(v.begin(), v.end());
    return v;
}

// The sample as the fixtures hold it: TS1 runs the head office's devices and their monitors, TS2
// the branch office's one device, TS3 nothing; the WMI host is placed nowhere.
const std::vector<std::string> kTS1Devices = {"1.SD.1", "1.SD.2", "1.SD.3", "1.SD.4", "1.SD.5"};
const std::vector<std::string> kTS2Devices = {"2.SD.1"};
// Twenty ids: 5, 5, 3, 5 and 2 for the five devices. Keep them in byte order, with "Ping_1" ahead
// of "networkinterface_1", because tests sort the ids they receive and compare the whole vector
// with this one. The size also feeds the expected figures, so a monitor added to the fixtures has
// to be added here.
const std::vector<std::string> kTS1Tasks = {"1.SD.1.SubMonitor.Cpu_1",
                                            "1.SD.1.SubMonitor.Memory_1",
                                            "1.SD.1.SubMonitor.Ping_1",
                                            "1.SD.1.SubMonitor.networkinterface_1",
                                            "1.SD.1.SubMonitor.networkinterface_2",
                                            "1.SD.2.SubMonitor.NullPlugin_",
                                            "1.SD.2.SubMonitor.OracleSession_1",
                                            "1.SD.2.SubMonitor.OracleTablespace_1",
                                            "1.SD.2.SubMonitor.Ping_1",
                                            "1.SD.2.SubMonitor.networkinterface_1",
                                            "1.SD.3.SubMonitor.Ping_1",
                                            "1.SD.3.SubMonitor.WebLogicJvm_1",
                                            "1.SD.3.SubMonitor.WebPage_1",
                                            "1.SD.4.SubMonitor.Interface_1",
                                            "1.SD.4.SubMonitor.Ping_1",
                                            "1.SD.4.SubMonitor.networkinterface_1",
                                            "1.SD.4.SubMonitor.networkinterface_2",
                                            "1.SD.4.SubMonitor.networkinterface_3",
                                            "1.SD.5.SubMonitor.5",
                                            "1.SD.5.SubMonitor.99"};
const std::vector<std::string> kTS2Tasks = {"2.SD.1.SubMonitor.Ping_1"};
// 5 devices on TS1, 1 on TS2 and 1 unplaced make 7. The tests subtract the placed devices from it
// to get the unassigned count, 7 - 6 = 1 for the untouched sample.
constexpr int kTreeDevices = 7;  // the placed ones and the WMI host 1.SD.30

class HqUServerTest : public ::testing::Test {
protected:
    // Gives the test its own folder, then starts the data server before the HqU, which needs its
    // port. The process id and test name in the path keep tests running in parallel out of each
    // other's data.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("tarvex-hqu-test-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by an interrupted run could have the same name.
        // Its old registry would otherwise be taken for this test's data.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        StartDataServer(true);
        StartHqU();
    }
    void TearDown() override {
        // The HqU goes first because it is a client of the data server, and the folder goes last,
        // once no server uses it. The error_code overload keeps a failed removal from throwing out
        // of the teardown.
        hqu_.reset();
        data_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Starts a data server on dir_. With load_sample the sample objects are copied in first, which
    // has to happen before the server opens the folder. Without it the server comes up on whatever
    // the folder already holds, as a restart does.
    void StartDataServer(bool load_sample) {
        DataServerOptions options;
        options.data_dir = dir_.string();
        std::string error;
        if (load_sample) {
            // A copy of the sample set loaded once for the process: the same data as a load.
            ASSERT_TRUE(CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                            options.data_dir, &error))
                << error;
        }
        data_ = std::make_unique<DataServer>(options);
        ASSERT_TRUE(data_->Start(&error)) << error;
        // Points this process's own Datalane client at the new server, for SetMonitorProperty. The
        // HqU is told the port separately in StartHqU. Each start may get another port, so this
        // has to be repeated after a restart.
        SetServerPort(data_->port());
    }

    // Needs a running data_, whose port it hands to the HqU. It also points the Hubclient exports
    // at the new HqU, so the tests can call them with the host alone.
    void StartHqU() {
        HqUServerOptions options;
        options.data_port = data_->port();
        options.fixtures_dir = tarvex_test::SourcePath("standins/hqu/fixtures");
        // The tests cross this limit by moving now_ by 181 or 200 seconds, and stay inside it with
        // steps such as 30 or 100. Changing it means changing those steps too.
        options.dead_after_seconds = 180;
        // The HqU reads the time from now_, so a test makes servers go silent by adding seconds
        // instead of waiting. The lambda holds the fixture's this pointer, so the HqU must be gone
        // before the fixture is.
        options.clock = [this] { return now_.load(); };
        options.listener = hqu_listener_;
        hqu_ = std::make_unique<HqUServer>(options);
        std::string error;
        ASSERT_TRUE(hqu_->Start(&error)) << error;
        SetHqUPortAndTimeout(hqu_->port(), 5);
    }

    // A monitor property as the console writes it.
    void SetMonitorProperty(const std::string& monitor, const std::string& name,
                            const std::string& value) {
        // Datalane calls return 1 on success, while the Hubclient exports return 0, hence the
        // different expected values in this file. The monitor id is the path of its key under the
        // main key ZQSE.
        void* key = nullptr;
        ASSERT_EQ(1, OpenKey(kHost, "ZQSE", monitor, key, 0x28));
        vorn::VariableData v(value.c_str());
        EXPECT_EQ(1, EditProperty(key, name, v));
        CloseCTHandle(key);
    }

    fs::path dir_;
    ListenerSettings hqu_listener_;  // limits of the HqU's connections
    // Seconds, starting at a fixed value so that results do not depend on the real date. It is
    // atomic because the server's threads may read it through the clock while the test thread
    // moves it.
    std::atomic<int64_t> now_{1'800'000'000};
    std::unique_ptr<DataServer> data_;
    // Declared after data_, so it is destroyed before it even where TearDown has not reset both:
    // members are destroyed in reverse order of declaration.
    std::unique_ptr<HqUServer> hqu_;
};

// ---- The sample registry. ----

TEST_F(HqUServerTest, SampleRegistryListsAndRecords) {
    // The entry put in beforehand shows that the list calls append to the caller's list and do not
    // empty it. That is why the tests clear a list before using it again.
    std::list<std::string> names{"kept"};
    ASSERT_EQ(0, GetTaskServerList(kHost, names));
    EXPECT_EQ((std::list<std::string>{"kept", "TS1", "TS2", "TS3"}), names);
    names.clear();
    ASSERT_EQ(0, GetDBServerList(kHost, names));
    EXPECT_EQ((std::list<std::string>{"DB1", "DB2"}), names);
    const struct {
        int type;
        std::list<std::string> names;
    } by_type[] = {{1, {"TS1", "TS2"}}, {2, {"TS3"}}, {3, {}}};
    // The type is the number1 a task server registers with. A type that no server has, here 3, is
    // answered with status 0 and no names, not with an error.
    for (const auto& c : by_type) {
        names.clear();
        ASSERT_EQ(0, GetTaskServerListByType(kHost, names, c.type));
        EXPECT_EQ(c.names, names) << "type " << c.type;
    }

    TSInfoList* ts = nullptr;
    ASSERT_EQ(0, GetTaskServerListEx(kHost, &ts));
    std::vector<std::string> triples;
    // The records form a linked list that the client allocates. The strings are copied out before
    // FreeTSInfoList releases the whole chain from its first record.
    for (const TSInfoList* r = ts; r != nullptr; r = r->next)
        triples.push_back(r->name + "/" + r->label + "/" + r->address);
    FreeTSInfoList(ts);
    EXPECT_EQ(
        (std::vector<std::string>{"TS1/Task server 1/127.0.0.1", "TS2/Task server 2/127.0.0.1",
                                  "TS3/Task server 3/127.0.0.1"}),
        triples);
    DBSInfoList* dbs = nullptr;
    ASSERT_EQ(0, GetDBServerListEx(kHost, &dbs));
    ASSERT_NE(nullptr, dbs);
    EXPECT_EQ("DB1", dbs->name);
    EXPECT_EQ("Database server 1", dbs->label);
    ASSERT_NE(nullptr, dbs->next);
    EXPECT_EQ("DB2", dbs->next->name);
    EXPECT_EQ(nullptr, dbs->next->next);
    FreeDBSInfoList(dbs);

    std::string address;
    ASSERT_EQ(0, QueryTSAddressByName(kHost, "TS1", address));
    EXPECT_EQ("127.0.0.1", address);
    ASSERT_EQ(0, QueryDBSAddressByName(kHost, "DB1", address));
    EXPECT_EQ("127.0.0.1", address);
    EXPECT_EQ(kHqUUnknownServer, QueryTSAddressByName(kHost, "TS7", address));
    EXPECT_EQ(kHqUUnknownServer, QueryDBSAddressByName(kHost, "DB7", address));

    TSInfo info;
    ASSERT_EQ(0, QueryTSInfo(kHost, "TS1", info));
    EXPECT_EQ("TS1", info.name);
    EXPECT_EQ("Task server 1", info.label);
    EXPECT_EQ(static_cast<int32_t>(kTS1Tasks.size()), info.number1);    // monitors it runs
    EXPECT_EQ(static_cast<int32_t>(kTS1Devices.size()), info.number2);  // devices placed on it
    EXPECT_EQ(0, info.number3);                                         // none waiting
    EXPECT_EQ(0.0, info.value1);                                        // no capacity registered
    EXPECT_EQ(0.0, info.value2);                                        // so no load
    EXPECT_TRUE(info.flag4);                                            // running
    EXPECT_FALSE(info.flag1);                                           // not lost
    EXPECT_FALSE(info.flag2);                                           // not overloaded
    EXPECT_EQ(now_.load(), info.time);
    // The branch office's task server runs but was last heard a day ago: dead.
    ASSERT_EQ(0, QueryTSInfo(kHost, "TS2", info));
    // Running and lost are separate states: TS2 was started and not stopped, but its last report
    // is 86400 seconds old, far past the 180 allowed. Its one monitor therefore counts as waiting
    // although the server is marked as running.
    EXPECT_TRUE(info.flag4);
    EXPECT_TRUE(info.flag1);
    EXPECT_EQ(now_.load() - 86400, info.time);
    EXPECT_EQ(static_cast<int32_t>(kTS2Devices.size()), info.number2);
    EXPECT_EQ(static_cast<int32_t>(kTS2Tasks.size()), info.number1);
    EXPECT_EQ(static_cast<int32_t>(kTS2Tasks.size()), info.number3);  // they wait for it
    ASSERT_EQ(0, QueryTSInfo(kHost, "TS3", info));
    EXPECT_EQ("Task server 3", info.label);
    EXPECT_EQ(0, info.number1);  // runs no monitor
    EXPECT_EQ(0, info.number2);  // and no device
    EXPECT_TRUE(info.flag4);
    DBSInfo db_info;
    ASSERT_EQ(0, QueryDBSInfo(kHost, "DB1", db_info));
    EXPECT_EQ("DB1", db_info.name);
    EXPECT_TRUE(db_info.flag1);     // running
    EXPECT_FALSE(db_info.flag4);    // not lost
    EXPECT_EQ(0, db_info.number1);  // no device server assigned yet
    // The last report, low word then high word of the 64-bit time.
    auto dbTime = [](const DBSInfo& i) {
        // The low word passes through uint32_t because a low word with its top bit set would be a
        // negative int32_t. Widened directly, 0x80000000 would fill the upper 32 bits with ones
        // and drown the high word. The start time, 0x6B49D200, fits in the low word and leaves the
        // high word 0.
        return static_cast<int64_t>(static_cast<uint32_t>(i.number3)) |
               (static_cast<int64_t>(i.number4) << 32);
    };
    EXPECT_EQ(now_.load(), dbTime(db_info));
    ASSERT_EQ(0, QueryDBSInfo(kHost, "DB2", db_info));
    EXPECT_EQ(now_.load(), dbTime(db_info));
    EXPECT_EQ(kHqUUnknownServer, QueryTSInfo(kHost, "nope", info));
    EXPECT_EQ(kHqUUnknownServer, QueryDBSInfo(kHost, "nope", db_info));
}

// Checks the three lookups, by device (274 and 278) and by monitor (279). They do not accept each
// other's ids: "1.SD.2" is a placed device, but asked for as a monitor under 279 it is not found.
TEST_F(HqUServerTest, WhereQueriesFollowThePlacement) {
    struct Case {
        int command;
        const char* text;
        int status;
        const char* answer;
    } cases[] = {
        {278, "1.SD.1", 0, "TS1"},
        {278, "1.SD.2", 0, "TS1"},
        {278, "1.SD.3", 0, "TS1"},
        {274, "1.SD.2", 0, "TS1"},
        {279, "1.SD.2.SubMonitor.OracleSession_1", 0, "TS1"},
        {278, "1.SD.9", kHqUNotFound, "unchanged"},
        {274, "1.SG.1", kHqUNotFound, "unchanged"},
        {279, "1.SD.2", kHqUNotFound, "unchanged"},
    };
    for (const auto& c : cases) {
        // Set anew for each case, so that a failed lookup can be seen to leave the caller's string
        // alone.
        std::string out = "unchanged";
        int result = c.command == 274   ? QueryWhereDev(kHost, c.text, out)
                     : c.command == 278 ? QueryWhereDevInTS(kHost, c.text, out)
                                        : QueryWhereTaskInTS(kHost, c.text, out);
        EXPECT_EQ(c.status, result) << c.command << " " << c.text;
        EXPECT_EQ(c.answer, out) << c.command << " " << c.text;
    }
    std::list<std::string> devices;
    ASSERT_EQ(0, QueryAllDevInTS(kHost, "TS1", devices));
    EXPECT_EQ(kTS1Devices, Sorted(devices));
    devices.clear();
    ASSERT_EQ(0, QueryAllDevInTS(kHost, "TS2", devices));
    EXPECT_EQ(kTS2Devices, Sorted(devices));
    devices.clear();
    ASSERT_EQ(0, QueryAllDevInTS(kHost, "TS3", devices));
    EXPECT_TRUE(devices.empty());
    // An unknown server is an error, whereas TS3 above, known but without devices, gives status 0
    // and an empty list. Callers can tell the two apart by the status alone.
    EXPECT_EQ(kHqUUnknownServer, QueryAllDevInTS(kHost, "TS7", devices));
}

// ---- Registrations, heartbeats, start and stop. ----

TEST_F(HqUServerTest, TaskServerRegistrationRoundTrip) {
    RegTSInfo info;
    info.name = "TS4";
    info.label = "Fourth task server";
    info.address = "127.0.0.4";
    info.number1 = 2;
    info.value1 = 1.5;
    info.number5 = 55;
    info.flag1 = true;
    RegTSReply reply;
    ASSERT_EQ(0, RegisterTS(kHost, info, reply));
    EXPECT_EQ("TS4", reply.name);
    EXPECT_EQ("Fourth task server", reply.label);
    EXPECT_EQ("127.0.0.4", reply.address);
    EXPECT_FALSE(reply.flag1);  // new
    // The same name again updates the record instead of adding a second one; the lists below hold
    // TS4 once. The reply's flag1 is how a caller learns which of the two happened.
    ASSERT_EQ(0, RegisterTS(kHost, info, reply));
    EXPECT_TRUE(reply.flag1);  // known before

    TSInfo ts;
    ASSERT_EQ(0, QueryTSInfo(kHost, "TS4", ts));
    // The number1 of a query is not the number1 of the registration. The registered 2 became the
    // server's type, which the list by type 2 below confirms, while the query reports a count of
    // monitors, here 0.
    EXPECT_EQ(0, ts.number1);  // no monitor placed on it
    EXPECT_EQ(55, ts.number5);
    EXPECT_EQ(1.5, ts.value1);
    EXPECT_TRUE(ts.flag3);   // registration flag1
    EXPECT_FALSE(ts.flag2);  // registration flag2
    EXPECT_TRUE(ts.flag4);   // a registration starts it
    // The load is monitors divided by capacity, 0 / 1.5 = 0.
    EXPECT_EQ(0.0, ts.value2);
    std::list<std::string> names;
    ASSERT_EQ(0, GetTaskServerListByType(kHost, names, 2));
    EXPECT_EQ((std::list<std::string>{"TS3", "TS4"}), names);

    RegTSInfoEx ex;
    ex.name = "TS5";
    ex.label = "Fifth";
    ex.address = "127.0.0.5";
    ex.text4 = "four";
    ex.text5 = "five";
    ex.flag3 = true;
    RegTSReplyEx ex_reply;
    ASSERT_EQ(0, RegisterTSEx(kHost, ex, ex_reply));
    EXPECT_EQ("TS5", ex_reply.name);
    EXPECT_EQ("four", ex_reply.text4);
    EXPECT_EQ("five", ex_reply.text5);

    // A name that cannot be a key name is refused and nothing is stored.
    info.name = "bad\\name";
    // One backslash, the separator of key paths, makes the name unusable. The list that follows
    // still has its five earlier names, so the refusal came before anything was added.
    EXPECT_EQ(kHqUNameRefused, RegisterTS(kHost, info, reply));
    names.clear();
    ASSERT_EQ(0, GetTaskServerList(kHost, names));
    EXPECT_EQ((std::vector<std::string>{"TS1", "TS2", "TS3", "TS4", "TS5"}), Sorted(names));
}

TEST_F(HqUServerTest, HeartbeatsUpdateLastSeen) {
    now_ += 100;
    // The time stored is the HqU's own clock at the moment the heartbeat arrives; the caller sends
    // just a name and a counter.
    ASSERT_EQ(0, DoTSHeartbeatEx(kHost, "TS1", 7));
    TSInfo info;
    ASSERT_EQ(0, QueryTSInfo(kHost, "TS1", info));
    EXPECT_EQ(now_.load(), info.time);
    EXPECT_EQ(7.0, info.value3);  // the last counter
    EXPECT_EQ(kHqUUnknownServer, DoTSHeartbeatEx(kHost, "TS9", 1));

    // Without a name the heartbeat is the one of the task servers registered at the peer address.
    now_ += 10;
    ASSERT_EQ(0, DoTSHeartbeat(kHost, 8));
    ASSERT_EQ(0, QueryTSInfo(kHost, "TS1", info));
    EXPECT_EQ(now_.load(), info.time);
    EXPECT_EQ(8.0, info.value3);

    // Past the dead time a task server reports not alive until it is heard again.
    now_ += 181;
    // 181 seconds after the last heartbeat is one more than the limit of 180. Being lost is worked
    // out from the time last heard, so one further heartbeat is enough to clear it.
    ASSERT_EQ(0, QueryTSInfo(kHost, "TS1", info));
    EXPECT_TRUE(info.flag1);
    ASSERT_EQ(0, DoTSHeartbeatEx(kHost, "TS1", 9));
    ASSERT_EQ(0, QueryTSInfo(kHost, "TS1", info));
    EXPECT_FALSE(info.flag1);

    EXPECT_EQ(kHqUUnknownServer, DoDSHeartbeatEx(kHost, "DS1", 1));
    RegDSInfo ds;
    ds.name = "DS1";
    std::string text;
    ASSERT_EQ(0, RegisterDS(kHost, ds, text));
    EXPECT_EQ(0, DoDSHeartbeatEx(kHost, "DS1", 2));
    EXPECT_EQ(0, DoDSHeartbeat(kHost, 3));  // registered from this address
}

// A new device server goes to the DB server with the fewest, and to the first one on a tie. DS1
// finds 0 and 0 and goes to DB1; DS2 then finds 1 and 0 and goes to DB2. Both DB servers have the
// same address, so it is the name in t3 that tells them apart.
TEST_F(HqUServerTest, DeviceServersAreAssignedToDBServers) {
    RegDSInfo ds;
    ds.name = "DS1";
    ds.number1 = 4;
    std::string text;
    ASSERT_EQ(0, RegisterDS(kHost, ds, text));
    EXPECT_EQ("127.0.0.1", text);  // the address of its DB server

    RegDSInfoEx ex;
    ex.name = "DS2";
    ex.text2 = "two";
    ex.text3 = "three";
    std::string t1, t2, t3;
    ASSERT_EQ(0, RegisterDSEx(kHost, ex, t1, t2, t3));
    EXPECT_EQ("127.0.0.1", t1);  // DB server address
    EXPECT_EQ("DS2", t2);        // the registered name
    EXPECT_EQ("DB2", t3);        // DB server name: DB1 had DS1 already

    DBSInfo info;
    for (const char* name : {"DB1", "DB2"}) {
        ASSERT_EQ(0, QueryDBSInfo(kHost, name, info));
        EXPECT_EQ(1, info.number1) << name;
    }
    // With one device server on each side there is nothing to move, and that is a success.
    EXPECT_EQ(0, BalanceDBS(kHost));

    // A removed DB server's device servers move to the one left.
    ASSERT_EQ(0, RemoveDBS(kHost, "DB2"));
    ASSERT_EQ(0, QueryDBSInfo(kHost, "DB1", info));
    EXPECT_EQ(2, info.number1);
    // Without a DB server nothing can be assigned.
    ASSERT_EQ(0, RemoveDBS(kHost, "DB1"));
    EXPECT_EQ(kHqUUnknownServer, RemoveDBS(kHost, "DB1"));
    // DS1 is already known, yet registering it again fails too: the answer has to name a DB
    // server's address and none is left.
    EXPECT_EQ(kHqUNoDBServer, RegisterDS(kHost, ds, text));
    EXPECT_EQ(kHqUNoDBServer, BalanceDBS(kHost));
    std::list<std::string> names;
    ASSERT_EQ(0, GetDBServerList(kHost, names));
    EXPECT_TRUE(names.empty());
}

TEST_F(HqUServerTest, BalanceDealsDeviceServersOverDBServers) {
    // Inside dir_, so TearDown removes it with the rest.
    const fs::path extra = dir_ / "extra-fixtures";
    fs::create_directories(extra);
    {
        // The braces close the stream, which writes the text to disk before LoadFixtures reads the
        // file. The other blocks around an ofstream here do the same.
        std::ofstream out(extra / "20_more.txt");
        out << "# a second DB server\ndbs DB2 127.0.0.2 Database server 2\n";
    }
    std::string error;
    ASSERT_TRUE(hqu_->LoadFixtures(extra.string(), &error)) << error;

    std::string text;
    // DS1 goes to DB1, DS2 to the empty DB2, and DS3 meets a tie of 1 to 1 and goes to DB1, the
    // first. That gives the 2 and 1 expected below.
    for (const char* name : {"DS1", "DS2", "DS3"}) {
        RegDSInfo ds;
        ds.name = name;
        ASSERT_EQ(0, RegisterDS(kHost, ds, text));
    }
    auto assigned = [](const char* dbs) {
        DBSInfo info;
        EXPECT_EQ(0, QueryDBSInfo(kHost, dbs, info));
        return info.number1;
    };
    EXPECT_EQ(2, assigned("DB1"));  // DS1, DS3: each went to the least loaded
    EXPECT_EQ(1, assigned("DB2"));
    ASSERT_EQ(0, RemoveDBS(kHost, "DB2"));  // its device server moves over
    EXPECT_EQ(3, assigned("DB1"));
    // Loading the fixtures again brings DB2 back without any device server, because a load does
    // not redistribute them. The counts stay 3 and 0 until BalanceDBS deals them out as 2 and 1.
    ASSERT_TRUE(hqu_->LoadFixtures(extra.string(), &error)) << error;
    EXPECT_EQ(0, assigned("DB2"));
    ASSERT_EQ(0, BalanceDBS(kHost));
    EXPECT_EQ(2, assigned("DB1"));
    EXPECT_EQ(1, assigned("DB2"));

    // A bad fixture line names its file and line and stops the load.
    {
        std::ofstream out(extra / "30_bad.txt");
        out << "\nplace 1.SD.1 TS7\n";
    }
    EXPECT_FALSE(hqu_->LoadFixtures(extra.string(), &error));
    EXPECT_EQ("30_bad.txt:2: unknown task server", error);
    const struct {
        const char* line;
        const char* error;
    } seen[] = {{"seen TS9 5", "30_bad.txt:1: unknown task server"},
                {"seen TS1 -5", "30_bad.txt:1: unknown or malformed line"},
                {"seen TS1 soon", "30_bad.txt:1: unknown or malformed line"}};
    for (const auto& c : seen) {
        {
            std::ofstream out(extra / "30_bad.txt");
            out << c.line << "\n";
        }
        EXPECT_FALSE(hqu_->LoadFixtures(extra.string(), &error)) << c.line;
        EXPECT_EQ(c.error, error) << c.line;
    }
}

// The flag word of a task-server record, bit by bit, as the console's panels read it: bit 0
// (flag1) connection lost, bit 1 (flag2) overloaded, bit 2 (flag4) running, bit 3 (flag3)
// balanced; a DB server's bit 0 (flag1) running and bit 2 (flag4) lost.
TEST_F(HqUServerTest, RecordFlagsFollowTheServersState) {
    struct Case {
        const char* what;
        bool balanced, overloaded;  // the registration's flag1 and flag2
        bool stop;
        int silentSeconds;  // since the registration
        bool lost, overloadedBit, running, balancedBit;
    } cases[] = {
        {"registered", false, false, false, 0, false, false, true, false},
        {"registered overloaded", false, true, false, 0, false, true, true, false},
        {"registered balanced", true, false, false, 0, false, false, true, true},
        {"stopped", false, false, true, 0, false, false, false, false},
        {"silent past the dead time", false, false, false, 181, true, false, true, false},
        {"stopped and silent", true, true, true, 181, true, true, false, true},
    };
    DBSInfo db;
    ASSERT_EQ(0, QueryDBSInfo(kHost, "DB1", db));
    EXPECT_TRUE(db.flag1);
    EXPECT_FALSE(db.flag4);
    // The move applies to the whole test, yet it does not disturb the cases below: each registers
    // its server afresh, which sets the time last heard to the current now_.
    now_ += 181;  // DB servers have no heartbeat: silent since the start
    ASSERT_EQ(0, QueryDBSInfo(kHost, "DB1", db));
    EXPECT_FALSE(db.flag1);
    EXPECT_TRUE(db.flag4);
    // Each case goes through register, stop if asked, silence, query and removal. In the last one
    // both registration flags are set, the server is stopped and 181 seconds pass, so lost,
    // overloaded and balanced are set and running is not: the bits do not influence one another.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RegTSInfo info;
        info.name = "TSF";
        info.label = "Flagged";
        info.address = "127.0.0.8";
        info.flag1 = c.balanced;
        info.flag2 = c.overloaded;
        RegTSReply reply;
        ASSERT_EQ(0, RegisterTS(kHost, info, reply));
        if (c.stop) {
            ASSERT_EQ(0, StopTaskServer(kHost, "TSF"));
        }
        now_ += c.silentSeconds;
        TSInfo ts;
        ASSERT_EQ(0, QueryTSInfo(kHost, "TSF", ts));
        EXPECT_EQ(c.lost, ts.flag1);
        EXPECT_EQ(c.overloadedBit, ts.flag2);
        EXPECT_EQ(c.running, ts.flag4);
        EXPECT_EQ(c.balancedBit, ts.flag3);
        // Without the removal the next case would find TSF known and could inherit its state, such
        // as having been stopped.
        ASSERT_EQ(0, RemoveTS(kHost, "TSF"));
    }
}

TEST_F(HqUServerTest, StartAndStopSetTheRunningFlag) {
    TSInfo info;
    ASSERT_EQ(0, StopTaskServer(kHost, "TS1"));
    ASSERT_EQ(0, QueryTSInfo(kHost, "TS1", info));
    EXPECT_FALSE(info.flag4);
    HqUOverall overall;
    ASSERT_EQ(0, QueryOverall(kHost, overall));
    // The array counts from 0, so this is the second figure. TS2 is included although it is lost:
    // running means started and not stopped, and whether a server is heard is counted in another
    // figure.
    EXPECT_EQ(2, overall.number[1]);  // running task servers: TS2 and TS3
    // Tasks on running task servers: TS1 ran all but the branch office's.
    EXPECT_EQ(static_cast<int32_t>(kTS2Tasks.size()), overall.number[12]);
    ASSERT_EQ(0, StartTaskServer(kHost, "TS1"));
    ASSERT_EQ(0, QueryTSInfo(kHost, "TS1", info));
    EXPECT_TRUE(info.flag4);
    EXPECT_EQ(kHqUUnknownServer, StartTaskServer(kHost, "TS5"));
    EXPECT_EQ(kHqUUnknownServer, StopTaskServer(kHost, "TS5"));
}

// ---- Rename and removal. ----

TEST_F(HqUServerTest, RenameMovesTheServerAndItsDevices) {
    // The devices are not placed again by the test. Finding them and all 20 tasks under the new
    // name shows that the rename carried the placements along.
    ASSERT_EQ(0, RenameTS(kHost, "TS1", "Primary"));
    std::string ts;
    ASSERT_EQ(0, QueryWhereDevInTS(kHost, "1.SD.1", ts));
    EXPECT_EQ("Primary", ts);
    std::list<std::string> names;
    ASSERT_EQ(0, GetTaskServerList(kHost, names));
    EXPECT_EQ((std::vector<std::string>{"Primary", "TS2", "TS3"}), Sorted(names));
    std::list<Task*> tasks;
    ASSERT_EQ(0, GetAllTasks(kHost, tasks, "Primary"));
    EXPECT_EQ(kTS1Tasks.size(), tasks.size());
    // The client allocates each task and the caller owns it, so every list of tasks in these tests
    // ends with one DeleteTask for each entry.
    for (Task* t : tasks) DeleteTask(t);

    RegTSInfo other;
    other.name = "TS4";
    other.address = "127.0.0.1";
    RegTSReply reply;
    ASSERT_EQ(0, RegisterTS(kHost, other, reply));
    EXPECT_EQ(kHqUNameExists, RenameTS(kHost, "Primary", "TS4"));
    // The name is taken whether its owner registered while the HqU ran, as TS4 did, or came from
    // the fixtures, as TS2 did.
    EXPECT_EQ(kHqUNameExists, RenameTS(kHost, "Primary", "TS2"));
    EXPECT_EQ(kHqUUnknownServer, RenameTS(kHost, "TS1", "TS6"));
    EXPECT_EQ(kHqUNameRefused, RenameTS(kHost, "Primary", ""));
}

TEST_F(HqUServerTest, RemoveTaskServerUnplacesItsDevices) {
    ASSERT_EQ(0, RemoveTS(kHost, "TS1"));
    std::string ts = "unchanged";
    EXPECT_EQ(kHqUNotFound, QueryWhereDevInTS(kHost, "1.SD.1", ts));
    EXPECT_EQ("unchanged", ts);
    EXPECT_EQ(kHqUUnknownServer, RemoveTS(kHost, "TS1"));
    // The monitors are still tasks, now of no task server; the branch office's stay on TS2.
    std::list<Task*> tasks;
    // A null task server name asks for the tasks of all servers, and also for those placed on
    // none.
    ASSERT_EQ(0, GetAllTasks(kHost, tasks, nullptr));
    EXPECT_EQ(kTS1Tasks.size() + kTS2Tasks.size(), tasks.size());
    for (Task* t : tasks) {
        // A task without a server carries an empty string, not a null pointer, so the comparison
        // below can read it in both cases.
        ASSERT_NE(nullptr, t->taskServer);
        const bool branch = std::find(kTS2Tasks.begin(), kTS2Tasks.end(), t->id) != kTS2Tasks.end();
        EXPECT_STREQ(branch ? "TS2" : "", t->taskServer) << t->id;
        DeleteTask(t);
    }
    std::list<std::string> names;
    ASSERT_EQ(0, GetTaskServerList(kHost, names));
    EXPECT_EQ((std::list<std::string>{"TS2", "TS3"}), names);
}

// A server counts as dead once it has been silent for more than 180 seconds. After the first 200,
// TS3 and TS4 are past that, TS2 was long before, and TS1 has just been heard.
TEST_F(HqUServerTest, RemoveDeadTakesOnlyServersNotSeenInTime) {
    RegTSInfo info;
    info.name = "TS4";
    info.address = "127.0.0.4";
    RegTSReply reply;
    ASSERT_EQ(0, RegisterTS(kHost, info, reply));
    now_ += 200;
    ASSERT_EQ(0, DoTSHeartbeatEx(kHost, "TS1", 1));
    // Naming a server that is alive is refused with a code of its own. The call without a name
    // passes over living servers and still succeeds.
    EXPECT_EQ(kHqUServerAlive, RemoveDeadTS(kHost, "TS1"));
    EXPECT_EQ(kHqUUnknownServer, RemoveDeadTS(kHost, "TS8"));
    ASSERT_EQ(0, RemoveDeadTS(kHost, nullptr));  // TS2, TS3 and TS4 were not heard
    std::list<std::string> names;
    ASSERT_EQ(0, GetTaskServerList(kHost, names));
    EXPECT_EQ((std::list<std::string>{"TS1"}), names);
    now_ += 200;
    ASSERT_EQ(0, RemoveDeadTS(kHost, "TS1"));
    names.clear();
    ASSERT_EQ(0, GetTaskServerList(kHost, names));
    EXPECT_TRUE(names.empty());
}

// ---- Overall figures. ----

TEST_F(HqUServerTest, OverallFiguresCountTheRegistryAndTheTree) {
    SetMonitorProperty("1.SD.3.SubMonitor.Ping_1", "zqdisable", "1");
    now_ += 30;
    HqUOverall overall;
    ASSERT_EQ(0, QueryOverall(kHost, overall));
    // 5 + 1 = 6 devices are placed and there are 20 + 1 = 21 monitors. The tree figure keeps the
    // disabled monitor and stays at 21, while the figure for enabled monitors on running servers
    // drops to 20.
    const int32_t placed = static_cast<int32_t>(kTS1Devices.size() + kTS2Devices.size());
    const int32_t tasks = static_cast<int32_t>(kTS1Tasks.size() + kTS2Tasks.size());
    // TS2 was last heard a day before the HqU started; the WMI host is placed nowhere and has
    // no monitor.
    const struct {
        const char* figure;
        int32_t expected;
    } numbers[13] = {
        {"task servers", 3},
        {"task servers running", 3},
        {"task servers alive", 2},
        {"devices in the tree", kTreeDevices},
        {"monitors in the tree", tasks},
        {"task servers (overview)", 3},
        {"task servers alive (overview)", 2},
        {"DB servers", 2},
        {"DB servers alive", 2},
        {"devices unassigned", kTreeDevices - placed},
        {"monitors unassigned", 0},
        {"requests queued", 0},
        {"enabled monitors on running task servers", tasks - 1},
    };
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(numbers[i].expected, overall.number[i])
            << "number" << i + 1 << " " << numbers[i].figure;
    EXPECT_EQ(0.0, overall.value[0]);                  // average load: no capacity registered
    // 6 devices over 3 task servers is 2.0. TS3, which has none, is part of the divisor.
    EXPECT_DOUBLE_EQ(placed / 3.0, overall.value[1]);  // devices placed per task server
    EXPECT_EQ(0.0, overall.value[2]);                  // peak load
    EXPECT_EQ(30.0, overall.value[3]);                 // seconds since the HqU started
    for (int i = 4; i < 8; ++i) EXPECT_EQ(0.0, overall.value[i]) << "value" << i + 1;
}

// A task server's figures follow its placements, the monitors of its devices, whether it runs
// and is heard, and its registered capacity; the overview's load and unassigned counts with them.
TEST_F(HqUServerTest, TaskServerFiguresFollowPlacementsStateAndCapacity) {
    const int32_t ts1Monitors = static_cast<int32_t>(kTS1Tasks.size());
    const int32_t ts1Devices = static_cast<int32_t>(kTS1Devices.size());
    // Registers a sample server again with a capacity, which leaves its placements alone: TS1
    // keeps its five devices. The label is rebuilt from the name's third character, "TS1" giving
    // "Task server 1", so names need at least three characters.
    auto registerWithCapacity = [](const char* name, double capacity) {
        RegTSInfo info;
        info.name = name;
        info.label = std::string("Task server ") + name[2];
        info.address = "127.0.0.1";
        info.number1 = 1;
        info.value1 = capacity;
        RegTSReply reply;
        return RegisterTS(kHost, info, reply);
    };
    // The steps build on one another and must stay in this order: the monitor disabled in the
    // third stays disabled to the end. Load is enabled monitors over capacity, first 20 / 7, then
    // 19 / 7, or about 2.71. With no capacity registered the load is 0 and nothing is divided.
    // Stopping or losing the server changes the waiting count but not the load.
    const struct {
        const char* step;
        std::function<void()> act;
        int32_t monitors, devices, waiting;
        double capacity, load;
    } cases[] = {
        {"sample", [] {}, ts1Monitors, ts1Devices, 0, 0.0, 0.0},
        {"capacity 7", [&] { ASSERT_EQ(0, registerWithCapacity("TS1", 7)); }, ts1Monitors,
         ts1Devices, 0, 7.0, ts1Monitors / 7.0},
        {"one monitor disabled",
         [&] { SetMonitorProperty("1.SD.1.SubMonitor.Cpu_1", "zqdisable", "1"); }, ts1Monitors - 1,
         ts1Devices, 0, 7.0, (ts1Monitors - 1) / 7.0},
        {"stopped: its monitors wait", [] { ASSERT_EQ(0, StopTaskServer(kHost, "TS1")); },
         ts1Monitors - 1, ts1Devices, ts1Monitors - 1, 7.0, (ts1Monitors - 1) / 7.0},
        {"started again", [] { ASSERT_EQ(0, StartTaskServer(kHost, "TS1")); }, ts1Monitors - 1,
         ts1Devices, 0, 7.0, (ts1Monitors - 1) / 7.0},
        {"not heard within the dead time", [this] { now_ += 200; }, ts1Monitors - 1, ts1Devices,
         ts1Monitors - 1, 7.0, (ts1Monitors - 1) / 7.0},
    };
    for (const auto& c : cases) {
        c.act();
        TSInfo info;
        ASSERT_EQ(0, QueryTSInfo(kHost, "TS1", info)) << c.step;
        EXPECT_EQ(c.monitors, info.number1) << c.step;
        EXPECT_EQ(c.devices, info.number2) << c.step;
        EXPECT_EQ(c.waiting, info.number3) << c.step;
        EXPECT_EQ(c.capacity, info.value1) << c.step;
        EXPECT_DOUBLE_EQ(c.load, info.value2) << c.step;
    }

    // The overview: TS3 gets a capacity of 2 and no load; the average is over all three.
    ASSERT_EQ(0, registerWithCapacity("TS3", 2));
    // The branch office's server goes: its device and monitor are nowhere.
    ASSERT_EQ(0, RemoveTS(kHost, "TS2"));
    HqUOverall overall;
    ASSERT_EQ(0, QueryOverall(kHost, overall));
    EXPECT_EQ(2, overall.number[5]);  // task servers
    // 7 - 5 = 2: the branch office's device, which lost its server, and the WMI host.
    EXPECT_EQ(kTreeDevices - ts1Devices, overall.number[9]);
    EXPECT_EQ(static_cast<int32_t>(kTS2Tasks.size()), overall.number[10]);
    // Two servers are left, with loads 19 / 7 and 0 / 2, so the average is half of 19 / 7, about
    // 1.36, and the peak is 19 / 7. TS1 has been silent for 200 seconds and its load is still
    // counted.
    EXPECT_DOUBLE_EQ((ts1Monitors - 1) / 7.0 / 2, overall.value[0]);
    EXPECT_DOUBLE_EQ((ts1Monitors - 1) / 7.0, overall.value[2]);
}

// ---- Tasks. ----

TEST_F(HqUServerTest, AllTasksOfTheTaskServerAreTheSampleMonitors) {
    std::vector<std::string> all = kTS1Tasks;
    all.insert(all.end(), kTS2Tasks.begin(), kTS2Tasks.end());
    std::sort(all.begin(), all.end());
    const struct {
        const char* ts;
        const std::vector<std::string>& ids;
    } cases[] = {{"TS1", kTS1Tasks}, {"TS2", kTS2Tasks}, {nullptr, all}};
    // The polled monitors run every 300 s but the web page (600 s); the passive syslog monitors
    // and the placeholder carry no frequency.
    auto frequency = [](const std::string& id) {
        // Gives the frequency expected for an id. The call rfind(prefix, 0) == 0 is a test for a
        // prefix: it looks at position 0 and nowhere else.
        if (id == "1.SD.3.SubMonitor.WebPage_1") return 600;
        if (id.rfind("1.SD.5.", 0) == 0 || id == "1.SD.2.SubMonitor.NullPlugin_") return 0;
        return 300;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ts != nullptr ? c.ts : "every task server");
        std::list<Task*> tasks;
        ASSERT_EQ(0, GetAllTasks(kHost, tasks, c.ts));
        std::vector<std::string> ids;
        for (Task* t : tasks) {
            ids.push_back(t->id);
            EXPECT_FALSE(t->noData);
            ASSERT_NE(nullptr, t->taskServer);
            EXPECT_STREQ(std::string(t->id).rfind("2.", 0) == 0 ? "TS2" : "TS1", t->taskServer);
            ParameterMap* params = t->parameterMap();
            ASSERT_NE(nullptr, params) << t->id;
            EXPECT_EQ(frequency(t->id), t->number1) << t->id;
            // Where a frequency exists it comes twice, as a number in the record and as text in
            // the parameters, and the two have to agree: 300 and "300".
            if (t->number1 != 0) {
                EXPECT_EQ(std::to_string(t->number1), (*params)["_frequency"]);
            }
            EXPECT_EQ(t->className, (*params)["zqpluginname"]) << t->id;
        }
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(c.ids, ids);
        for (Task* t : tasks) DeleteTask(t);
    }
    std::list<Task*> none;
    // A known server without devices gives success and no tasks; an unknown one, two lines on,
    // gives an error. Both leave the list empty.
    EXPECT_EQ(0, GetAllTasks(kHost, none, "TS3"));  // runs no device
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(kHqUUnknownServer, GetAllTasks(kHost, none, "TS7"));
    EXPECT_TRUE(none.empty());
}

TEST_F(HqUServerTest, TaskByIdAndByClass) {
    Task* task = nullptr;
    ASSERT_EQ(0, GetTask(kHost, "1.SD.2.SubMonitor.OracleSession_1", &task, "TS1"));
    ASSERT_NE(nullptr, task);
    EXPECT_EQ("OracleSession", task->className);
    EXPECT_FALSE(task->noData);
    EXPECT_STREQ("TS1", task->taskServer);
    ASSERT_NE(nullptr, task->parameterMap());
    EXPECT_FALSE(task->text2.empty());
    EXPECT_EQ(task->text2, (*task->parameterMap())["zqname"]);
    DeleteTask(task);
    task = nullptr;
    // The pointer is set to null first, so the check after the call shows that a failed lookup
    // hands out no task, and there is nothing to free.
    EXPECT_EQ(kHqUNotFound, GetTask(kHost, "1.SD.2.SubMonitor.Nothing_1", &task, nullptr));
    EXPECT_EQ(nullptr, task);

    std::list<Task*> tasks;
    // With no server named, the search covers all of them, which is why the branch office's Ping
    // monitor on TS2 is among the results.
    ASSERT_EQ(0, GetTaskByClass(kHost, "Ping", tasks, nullptr));
    std::vector<std::string> ids;
    for (Task* t : tasks) {
        ids.push_back(t->id);
        EXPECT_EQ("Ping", t->className);
        DeleteTask(t);
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ((std::vector<std::string>{"1.SD.1.SubMonitor.Ping_1", "1.SD.2.SubMonitor.Ping_1",
                                        "1.SD.3.SubMonitor.Ping_1", "1.SD.4.SubMonitor.Ping_1",
                                        "2.SD.1.SubMonitor.Ping_1"}),
              ids);
}

TEST_F(HqUServerTest, DisabledMonitorsComeAsShortRecords) {
    // The HqU is already running when the property is written, so the tests below also show that
    // it picks up changes made in the data server without a restart.
    SetMonitorProperty("1.SD.3.SubMonitor.WebLogicJvm_1", "zqdisable", "1");
    std::list<Task*> tasks;
    ASSERT_EQ(0, GetAllTasks(kHost, tasks, "TS1"));
    // A disabled monitor is still listed, so the number of tasks stays at 20. Just its form
    // changes: noData is set, while id, frequency and task server are still filled in.
    ASSERT_EQ(kTS1Tasks.size(), tasks.size());
    Task* last = tasks.back();  // short records follow the full ones
    EXPECT_TRUE(last->noData);
    EXPECT_EQ("1.SD.3.SubMonitor.WebLogicJvm_1", last->id);
    EXPECT_EQ(300, last->number1);
    EXPECT_STREQ("TS1", last->taskServer);
    EXPECT_EQ(1, std::count_if(tasks.begin(), tasks.end(), [](Task* t) { return t->noData; }));
    for (Task* t : tasks) DeleteTask(t);

    Task* task = nullptr;
    ASSERT_EQ(0, GetTask(kHost, "1.SD.3.SubMonitor.WebLogicJvm_1", &task, nullptr));
    ASSERT_NE(nullptr, task);
    EXPECT_TRUE(task->noData);
    DeleteTask(task);

    tasks.clear();
    // The search by class leaves disabled monitors out, unlike the two calls above. This was the
    // sample's one WebLogicJvm monitor, so the answer is status 0 with an empty list.
    ASSERT_EQ(0, GetTaskByClass(kHost, "WebLogicJvm", tasks, nullptr));
    EXPECT_TRUE(tasks.empty());
}

// ---- Plans and concurrency records. ----

TEST_F(HqUServerTest, PlansFromTheRegistry) {
    std::list<TaskPlan*> plans;
    ASSERT_EQ(0, GetTaskPlans(kHost, plans, nullptr));
    ASSERT_EQ(1u, plans.size());
    TaskPlan* plan = plans.front();
    EXPECT_EQ("Workdays", plan->name);
    EXPECT_EQ("Monday to Friday, office hours", plan->text2);
    EXPECT_EQ(1, plan->flag);
    // Index 0 is Monday, so 0 to 4 are the workdays, each with two ranges, and 5 and 6 are the
    // weekend.
    for (int d = 0; d < 5; ++d) {
        EXPECT_TRUE(plan->days[d].enabled);
        ASSERT_EQ(2u, plan->days[d].ranges.size());
        EXPECT_EQ((std::array<uint8_t, 6>{8, 0, 12, 0, 0, 0}), plan->days[d].ranges[0]);
        EXPECT_EQ((std::array<uint8_t, 6>{13, 0, 18, 0, 0, 0}), plan->days[d].ranges[1]);
    }
    EXPECT_FALSE(plan->days[5].enabled);
    EXPECT_TRUE(plan->days[6].ranges.empty());
    ReleaseTaskPlan(plan);

    TaskPlan* one = nullptr;
    // The registry's plan is also given out when a task server is named, not just when the name is
    // null. Each plan received is released by the caller.
    ASSERT_EQ(0, GetTaskPlan(kHost, "Workdays", &one, "TS1"));
    ASSERT_NE(nullptr, one);
    EXPECT_EQ("Workdays", one->name);
    ReleaseTaskPlan(one);
    one = nullptr;
    EXPECT_EQ(kHqUNotFound, GetTaskPlan(kHost, "Weekends", &one, nullptr));
    EXPECT_EQ(nullptr, one);
}

TEST_F(HqUServerTest, ConcurrencyRecordsByNameAndText) {
    std::list<ConcurrentBase*> records;
    ASSERT_EQ(0, GetConcurrentBases(kHost, records, nullptr));
    std::vector<std::pair<std::string, int>> got;
    for (auto* r : records) {
        got.emplace_back(r->name, r->number);
        ReleaseConcurrentBase(r);
    }
    // Compared without sorting, so the order in which the HqU sends the records is part of what is
    // checked.
    EXPECT_EQ((std::vector<std::pair<std::string, int>>{{"OracleSession", 2}, {"Ping", 8}}), got);

    records.clear();
    // This search matches part of a name: "Oracle" finds "OracleSession". No match is a success
    // with an empty list.
    ASSERT_EQ(0, GetConcurrentBaseByStr(kHost, "Oracle", records, nullptr));
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ("OracleSession", records.front()->name);
    ReleaseConcurrentBase(records.front());
    records.clear();
    ASSERT_EQ(0, GetConcurrentBaseByStr(kHost, "Nothing", records, nullptr));
    EXPECT_TRUE(records.empty());

    ConcurrentBase* record = nullptr;
    ASSERT_EQ(0, GetConcurrentBase(kHost, "Ping", &record, nullptr));
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(8, record->number);
    ReleaseConcurrentBase(record);
    record = nullptr;
    // The lookup of a single record needs the full name: "Pin" does not find "Ping", and here no
    // match is an error.
    EXPECT_EQ(kHqUNotFound, GetConcurrentBase(kHost, "Pin", &record, nullptr));
}

// ---- Faults and client codes. ----

TEST_F(HqUServerTest, InjectedFaultsGiveTheClientCodes) {
    struct Case {
        HqUFaultKind kind;
        int command;
        int status;
        int expected;
    } cases[] = {
        {HqUFaultKind::CloseConnection, 32, 0, hubclient::kReceiveFailed},
        {HqUFaultKind::ShortReply, 32, 0, hubclient::kReceiveFailed},
        {HqUFaultKind::WrongHead, 32, 0, hubclient::kMalformedReply},
        {HqUFaultKind::WrongKind, 32, 0, hubclient::kMalformedReply},
        {HqUFaultKind::ForceStatus, 32, 77, 77},
        {HqUFaultKind::ForceStatus, -1, 4242, 4242},
        {HqUFaultKind::CloseConnection, 100, 0, 0},  // another command: not taken
    };
    // The same heartbeat, command 32, is sent in each case. A broken connection or cut reply is a
    // receive failure, a reply that arrives but does not fit is malformed, and a forced status
    // reaches the caller unchanged. Command -1 in a fault matches any command.
    for (const auto& c : cases) {
        HqUFault fault;
        fault.kind = c.kind;
        fault.command = c.command;
        fault.status = c.status;
        hqu_->InjectFault(fault);
        EXPECT_EQ(c.expected, DoTSHeartbeatEx(kHost, "TS1", 1)) << static_cast<int>(c.kind);
        // The last case's fault waits for command 100 and is not used up by the heartbeat, so it
        // has to be cleared or it would stay in place for later requests.
        hqu_->ClearFaults();
    }

    // A fault with a count takes exactly that many requests.
    HqUFault twice;
    twice.kind = HqUFaultKind::ForceStatus;
    twice.command = 276;
    twice.count = 2;
    twice.status = 9;
    hqu_->InjectFault(twice);
    std::list<std::string> names;
    EXPECT_EQ(9, GetTaskServerList(kHost, names));
    EXPECT_EQ(9, GetTaskServerList(kHost, names));
    EXPECT_EQ(0, GetTaskServerList(kHost, names));

    // A forced status on a text reply and on a registration reply.
    HqUFault forced;
    // With neither command nor count set, the fault takes the next request, whatever it is, and
    // then is gone. That is why it is injected again before the registration, and why the query
    // after that gets a real answer.
    forced.kind = HqUFaultKind::ForceStatus;
    forced.status = 31;
    hqu_->InjectFault(forced);
    std::string ts = "unchanged";
    EXPECT_EQ(31, QueryWhereDevInTS(kHost, "1.SD.1", ts));
    EXPECT_EQ("unchanged", ts);
    hqu_->InjectFault(forced);
    RegTSInfo info;
    info.name = "TS4";
    RegTSReply reply;
    EXPECT_EQ(31, RegisterTS(kHost, info, reply));
    EXPECT_EQ(kHqUUnknownServer, QueryTSAddressByName(kHost, "TS4", ts));  // not run
}

TEST_F(HqUServerTest, DelayPastTheTimeOutIsAReceiveFailure) {
    // Port 0 keeps the port in use, and the time-out is in seconds. One second runs out well
    // before the reply delayed by 3000 milliseconds. The setting holds for later calls too, so it
    // is put back to 5 before the next heartbeat.
    SetHqUPortAndTimeout(0, 1);
    HqUFault fault;
    fault.kind = HqUFaultKind::Delay;
    fault.command = 32;
    fault.delay_ms = 3000;
    hqu_->InjectFault(fault);
    EXPECT_EQ(hubclient::kReceiveFailed, DoTSHeartbeatEx(kHost, "TS1", 1));
    SetHqUPortAndTimeout(0, 5);
    EXPECT_EQ(0, DoTSHeartbeatEx(kHost, "TS1", 1));
}

TEST_F(HqUServerTest, OversizedRequestTextIsASendFailure) {
    // The server closes a connection whose announced text is beyond its limit without reading it.
    const std::string huge(16u << 20, 'x');
    Task* task = nullptr;
    // The text is 16 MiB, far more than socket buffers usually hold, so the client is still
    // sending when the server closes the connection. A short text could be sent completely, and
    // the failure would then show up at the receive instead.
    EXPECT_EQ(hubclient::kSendFailed, GetTask(kHost, huge.c_str(), &task, nullptr));
    EXPECT_EQ(nullptr, task);
    std::string ts;
    EXPECT_EQ(0, QueryWhereDevInTS(kHost, "1.SD.1", ts));  // still serving
}

TEST_F(HqUServerTest, DataServerDownIsAStoreFailureAndChangesNothing) {
    // The HqU keeps running without its store. Calls that change the registry or need the tree of
    // monitors must fail, and a failed change must not remain in the HqU's memory, which the lists
    // at the end confirm: no TS4, and TS1 neither renamed nor removed.
    data_.reset();
    RegTSInfo info;
    info.name = "TS4";
    RegTSReply reply;
    EXPECT_EQ(kHqUStoreFailed, RegisterTS(kHost, info, reply));
    EXPECT_EQ(kHqUStoreFailed, DoTSHeartbeatEx(kHost, "TS1", 3));
    EXPECT_EQ(kHqUStoreFailed, RenameTS(kHost, "TS1", "TS6"));
    EXPECT_EQ(kHqUStoreFailed, RemoveTS(kHost, "TS1"));
    std::list<Task*> tasks;
    EXPECT_EQ(kHqUStoreFailed, GetAllTasks(kHost, tasks, nullptr));
    EXPECT_TRUE(tasks.empty());
    HqUOverall overall;
    // The reply to this command has no place for a status, so the HqU can report trouble just by
    // ending it early, which the client sees as a receive failure.
    EXPECT_EQ(hubclient::kReceiveFailed, QueryOverall(kHost, overall));
    // What the registry held is still served.
    std::list<std::string> names;
    ASSERT_EQ(0, GetTaskServerList(kHost, names));
    EXPECT_EQ((std::list<std::string>{"TS1", "TS2", "TS3"}), names);
    std::string ts;
    ASSERT_EQ(0, QueryWhereDevInTS(kHost, "1.SD.1", ts));
    EXPECT_EQ("TS1", ts);
}

TEST_F(HqUServerTest, ForcedStatusOnTheFiguresEndsTheReplyShort) {
    HqUFault fault;
    fault.kind = HqUFaultKind::ForceStatus;
    fault.command = 277;
    fault.status = 5;
    hqu_->InjectFault(fault);
    HqUOverall overall;
    // The forced 5 does not reach the caller, unlike with the commands that reply with a status.
    // The fault is used up by this request, so the next one gets complete figures.
    EXPECT_EQ(hubclient::kReceiveFailed, QueryOverall(kHost, overall));
    EXPECT_EQ(0, QueryOverall(kHost, overall));
    EXPECT_EQ(3, overall.number[0]);
}

TEST_F(HqUServerTest, StoppedServerIsNoConnection) {
    hqu_->Stop();
    // With nothing listening the connection itself fails, which has a different code from a
    // connection that breaks later.
    EXPECT_EQ(hubclient::kNoConnection, DoTSHeartbeatEx(kHost, "TS1", 1));
}

// ---- Raw requests the client never sends. ----

class RawConnection {
public:
    // Opens a plain TCP connection to the HqU, so that a test can send bytes the client would not.
    // The result is kept for connected(), since the ASSERT macros cannot be used in a constructor.
    explicit RawConnection(uint16_t port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(port);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~RawConnection() { ::close(fd_); }
    bool connected() const { return connected_; }
    bool Send(const std::vector<uint8_t>& bytes) {
        // MSG_NOSIGNAL turns a write to a connection the server has closed into an error return.
        // Without it SIGPIPE would end the whole test process.
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
    }
    std::vector<uint8_t> ReadExactly(size_t n) {
        std::vector<uint8_t> out(n);
        // MSG_WAITALL waits for all n bytes, as TCP may deliver them in pieces. A close or an
        // error ends the wait early and the vector is cut to what came, so callers check its size
        // before reading words from it.
        ssize_t got = ::recv(fd_, out.data(), n, MSG_WAITALL);
        out.resize(got > 0 ? static_cast<size_t>(got) : 0);
        return out;
    }
    // Everything until the server closes the connection.
    std::vector<uint8_t> ReadToEnd() {
        // Reads until recv returns 0 for a close or a negative value for an error. It blocks for
        // as long as the server keeps the connection open, so use it just where a close is
        // expected.
        std::vector<uint8_t> out;
        uint8_t buf[4096];
        ssize_t n;
        while ((n = ::recv(fd_, buf, sizeof buf, 0)) > 0) out.insert(out.end(), buf, buf + n);
        return out;
    }

private:
    int fd_ = -1;
    bool connected_ = false;
};

std::vector<uint8_t> Head(int32_t length, int32_t command, const std::string& name,
                          int32_t argument) {
    // Builds the 64 bytes of a request head: length at 0, command at 4, the name in the 52 bytes
    // from 8, the argument at 60. The length is written as given, so a test can announce 63 and
    // still send 64. The zero fill ends a shorter name with a NUL; one of 52 characters has none.
    std::vector<uint8_t> head(64, 0);
    hqu::PutI32(head.data(), length);
    hqu::PutI32(head.data() + 4, command);
    std::memcpy(head.data() + 8, name.data(), std::min<size_t>(name.size(), 52));
    hqu::PutI32(head.data() + 60, argument);
    return head;
}

TEST_F(HqUServerTest, MalformedRequestsAreAnsweredOrClosed) {
    struct Case {
        const char* what;
        std::vector<uint8_t> request;
        std::vector<int32_t> reply_words;  // empty: closed without an answer
    } cases[] = {
        {"head length 63", Head(63, 276, "", 0), {}},
        {"unknown command", Head(64, 4711, "", 0), {12, 0, kHqUUnknownCommand}},
        {"text length beyond the limit", Head(64, 272, "", 1 << 20), {}},
        {"negative text length", Head(64, 272, "", -5), {}},
        {"name without NUL", Head(64, 99, std::string(52, 'n'), 0), {12, 1, kHqUNameRefused}},
    };
    // A head that leaves the length of the request in doubt is closed without an answer, since the
    // server could not tell where the next request begins. The others get three words, of which
    // the first is the reply's length, 12, and the last the status.
    for (auto& c : cases) {
        RawConnection conn(hqu_->port());
        ASSERT_TRUE(conn.connected());
        ASSERT_TRUE(conn.Send(c.request));
        if (c.reply_words.empty()) {
            EXPECT_TRUE(conn.ReadToEnd().empty()) << c.what;
            continue;
        }
        std::vector<uint8_t> got = conn.ReadExactly(12);
        ASSERT_EQ(12u, got.size()) << c.what;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(c.reply_words[i], hqu::GetI32(got.data() + 4 * i)) << c.what << " word " << i;
        }
        // After an unknown command the server answers and then closes. The close is checked for
        // this case alone, because ReadToEnd would hang on a connection that stays open.
        if (c.reply_words[2] == kHqUUnknownCommand) {
            EXPECT_TRUE(conn.ReadToEnd().empty()) << c.what;
        }
    }
    // A registration block whose length word is wrong is refused and stores nothing.
    {
        RawConnection conn(hqu_->port());
        std::vector<uint8_t> request = Head(64, 33, "", 0);
        std::vector<uint8_t> block(240, 0);
        // The block is 240 bytes long but says 239. The name after it is valid, so the length word
        // is the one thing to refuse.
        hqu::PutI32(block.data(), 239);
        std::memcpy(block.data() + 4, "TS5", 3);
        request.insert(request.end(), block.begin(), block.end());
        ASSERT_TRUE(conn.Send(request));
        std::vector<uint8_t> got = conn.ReadToEnd();
        // The reply has its full size of 212 bytes even for a refusal, with the status in the last
        // four, at 208. ReadToEnd returning also shows that the server closed the connection
        // afterwards.
        ASSERT_EQ(212u, got.size());
        EXPECT_EQ(kHqUBadRequest, hqu::GetI32(got.data() + 208));
    }
    std::list<std::string> names;
    ASSERT_EQ(0, GetTaskServerList(kHost, names));
    EXPECT_EQ((std::list<std::string>{"TS1", "TS2", "TS3"}), names);
}

// ---- Persistence. ----

TEST_F(HqUServerTest, RegistrySurvivesRestarts) {
    RegTSInfo info;
    info.name = "TS4";
    info.label = "Kept";
    info.address = "127.0.0.4";
    RegTSReply reply;
    ASSERT_EQ(0, RegisterTS(kHost, info, reply));
    ASSERT_EQ(0, RenameTS(kHost, "TS1", "Main"));
    // From here the state differs from the fixtures in several ways: a server added, one renamed
    // and then stopped, and a heartbeat counter of 42. Each is looked for again after the restart.
    ASSERT_EQ(0, StopTaskServer(kHost, "Main"));
    now_ += 50;
    ASSERT_EQ(0, DoTSHeartbeatEx(kHost, "TS4", 42));

    // Both servers go down; the data server comes back on the same data folder (on a new port).
    hqu_.reset();
    data_.reset();
    // No sample is copied this time, so the servers start from what the first pair wrote to dir_.
    StartDataServer(false);
    StartHqU();  // the registry is not empty, so the fixtures are not loaded again

    std::list<std::string> names;
    ASSERT_EQ(0, GetTaskServerList(kHost, names));
    // TS1 is absent: had the fixtures been loaded again, it would be back beside Main.
    EXPECT_EQ((std::vector<std::string>{"Main", "TS2", "TS3", "TS4"}), Sorted(names));
    TSInfo ts;
    ASSERT_EQ(0, QueryTSInfo(kHost, "TS4", ts));
    EXPECT_EQ("Kept", ts.label);
    EXPECT_EQ(now_.load(), ts.time);
    EXPECT_EQ(42.0, ts.value3);
    ASSERT_EQ(0, QueryTSInfo(kHost, "Main", ts));
    // Starting the HqU does not start its task servers. One that was stopped stays so until it is
    // started or registers again.
    EXPECT_FALSE(ts.flag4);
    std::string where;
    ASSERT_EQ(0, QueryWhereDevInTS(kHost, "1.SD.2", where));
    EXPECT_EQ("Main", where);
    std::list<TaskPlan*> plans;
    ASSERT_EQ(0, GetTaskPlans(kHost, plans, nullptr));
    ASSERT_EQ(1u, plans.size());
    EXPECT_EQ("Workdays", plans.front()->name);
    EXPECT_TRUE(plans.front()->days[0].enabled);
    ReleaseTaskPlan(plans.front());
}

}  // namespace
}  // namespace standins
