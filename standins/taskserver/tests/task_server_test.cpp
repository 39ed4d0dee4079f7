// The stand-in task server against a stand-in data server holding the sample set: remote
// plug-in calls answered from the stored replies, batch-change notices counted, and refresh
// requests answered monitor by monitor with a record replayed, a state change and "end".
#include "standins/task_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "datalane/datalane.h"
#include "monitor_refresh.h"
#include "outside_zip/zip_archive.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"

namespace standins {
namespace {

using namespace std::string_literals;

constexpr char kHost[] = "127.0.0.1";
// Upper limit in milliseconds for waits on the servers' threads. A check that nothing more is
// queued passes 0 to Pop instead, so it does not spend this time.
constexpr unsigned kWaitMs = 10000;

// Owns one queue handle for a scope. The destructor closes the handle but does not call DeleteMQ,
// so a queue that should go away needs Delete first, while the handle is still open. Keep a single
// owner per handle: a copy would close it twice.
struct Queue {
    // A constructor cannot return a result, so the outcome of the open is kept in `opened` for the
    // test to check. The tests pass 1 for the task server's own queues and keep the default for
    // the reply, parameter and client queues they hold themselves.
    explicit Queue(const std::string& name, unsigned flags = 2) : name(name) {
        opened = OpenMQ(kHost, name, "", handle, flags, 4) == 1;
    }
    ~Queue() { CloseZQHandle(handle); }
    void Delete() { DeleteMQ(handle); }
    bool Push(const vorn::VariableData& value, const std::string& label) {
        return PushMQMessage(handle, value, label, 1) == 1;
    }
    // The next message within the wait: its label and bytes; false when none came.
    bool Pop(std::string& label, std::string& bytes, unsigned wait = kWaitMs) {
        vorn::VariableData value;
        std::int64_t time = 0;
        if (PopMQMessage(handle, value, label, time, wait) != 1) return false;
        // A text message ends at its first zero byte, while a binary one is taken by its length.
        // Replies with zeros inside, such as "one\0\0three\0", therefore arrive whole.
        if (value.GetType() == vorn::VariableData::kString)
            bytes = value.GetString();
        else
            bytes.assign(reinterpret_cast<const char*>(value.GetBinaryData()),
                         static_cast<std::size_t>(value.GetBinaryLength()));
        return true;
    }
    std::string name;
    // Minus one stands for no handle, which gives the destructor a defined value to pass on when
    // the open did not fill it in.
    void* handle = reinterpret_cast<void*>(-1);
    bool opened = false;
};

// The length is passed along, so zero bytes inside `bytes` belong to the message. Building the
// value from a C string would cut a list of ids after the first one.
vorn::VariableData Binary(const std::string& bytes) {
    vorn::VariableData value;
    value.SetBinary(bytes.data(), static_cast<int>(bytes.size()), true);
    return value;
}

class TaskServerTest : public ::testing::Test {
protected:
    // Brings up only the data server. The task server is left to StartTasks, so a test can first
    // add fixtures or open the queues that must exist before it runs.
    void SetUp() override {
        ASSERT_FALSE(folder_.Path().empty());
        std::string error;
        DataServerOptions options;
        // Each test serves its own copy of the sample, so records and tables written by one test
        // are not seen by the next.
        options.data_dir = folder_.File("data");
        ASSERT_TRUE(CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                        options.data_dir, &error))
            << error;
        data_ = std::make_unique<DataServer>(options);
        ASSERT_TRUE(data_->Start(&error)) << error;
        // The client calls take a host but no port, so the port the server was given has to be set
        // before the first of them.
        SetServerPort(data_->port());
        SetTimeout(10);
    }
    void TearDown() override {
        // The task server goes first because it works against the data server. The pointer is
        // still null when a test ended before StartTasks.
        if (tasks_) tasks_->Stop();
        tasks_.reset();
        data_.reset();
    }
    // Adds fixture lines to the running data server, on top of the sample. The tests call it
    // before StartTasks, so the keys are in place when the task server starts.
    void Load(const std::string& lines) {
        const std::string dir = folder_.File("extra");
        std::filesystem::create_directories(dir);
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before LoadFixtures reads it.
        std::ofstream(dir + "/90_test.txt") << lines;
        std::string error;
        ASSERT_TRUE(data_->LoadFixtures(dir, &error)) << error;
    }
    // With an empty list the task servers come from the tree. A second call replaces the earlier
    // server, which the caller has stopped by then.
    void StartTasks(std::vector<std::string> taskServers = {}) {
        TaskServerOptions options;
        options.data_port = data_->port();
        options.task_servers = std::move(taskServers);
        tasks_ = std::make_unique<TaskServer>(options);
        std::string error;
        ASSERT_TRUE(tasks_->Start(&error)) << error;
    }
    // A remote plug-in call as the console makes it; the reply's bytes, "<none>" without one.
    std::string Call(const std::string& stamp, const std::string& dll, const std::string& fun,
                     const std::string& parameters, const std::string& top = "1",
                     const std::string& route = "") {
        // Both queue names come from the stamp, so a test that makes several calls gives each its
        // own stamp and cannot take a late reply for the wrong call.
        Queue ret(stamp + "_r"), par(stamp + "_p");
        // Top "1" with route "TS1" gives "QVX_RefreshInfo_1_TS1"; without a route it is
        // "QVX_RefreshInfo_1".
        Queue request("QVX_RefreshInfo_" + top + (route.empty() ? "" : "_" + route), 1);
        EXPECT_TRUE(ret.opened && par.opened && request.opened);
        // The block is a run of name=value entries, each closed by a zero byte. The zeros are
        // added as characters because a literal would end at them. The entries in `parameters`
        // have to bring their own.
        std::string block =
            "retqueue=" + ret.name + '\0' + "RUN_DLL=" + dll + '\0' + "RUN_FUNC=" + fun + '\0';
        block += parameters;
        block.resize(block.size() + 300, '\0');  // the caller's block is zero-padded
        // The parameters are queued before the request that names their queue. The other way
        // round, the server could look for them before they are there.
        EXPECT_TRUE(par.Push(Binary(block), "PARAMS"));
        EXPECT_TRUE(request.Push(vorn::VariableData(par.name.c_str()), "DYNPARAM"));
        std::string label, reply = "<none>";
        const bool got = ret.Pop(label, reply);
        // Both queues are removed before the result is looked at, so a call without an answer
        // leaves none behind either.
        ret.Delete();
        par.Delete();
        if (!got) return "<none>";
        EXPECT_EQ(label, "DYNEND");
        return reply;
    }
    // The count stays -1 when the database or the table cannot be opened, so such a failure is not
    // mistaken for an empty table.
    int RecordCount(const std::string& table) {
        void* db = reinterpret_cast<void*>(-1);
        void* set = reinterpret_cast<void*>(-1);
        int count = -1;
        if (OpenDB(kHost, "zqdb", "", "", db, 1) == 1 && SelectAllRecord(db, set, table) == 1)
            GetRecordCount(set, count);
        CloseRSHandle(set);
        CloseDBHandle(db);
        return count;
    }

    // The rows of a table, oldest first.
    std::vector<std::map<std::string, vorn::VariableData>> Rows(const std::string& table) {
        std::vector<std::map<std::string, vorn::VariableData>> rows;
        void* db = reinterpret_cast<void*>(-1);
        void* set = reinterpret_cast<void*>(-1);
        void* cursor = reinterpret_cast<void*>(-1);
        if (OpenDB(kHost, "zqdb", "", "", db, 1) == 1 && SelectAllRecord(db, set, table) == 1 &&
            GetCursor(set, cursor) == 1) {
            // Each finished row is moved out and an empty map put in its place, so no field of one
            // row can linger in the next.
            std::map<std::string, vorn::VariableData> row;
            std::int64_t id = 0;
            vorn::TimeFace time;
            while (CursorNext(cursor, row, id, time) == 1) rows.push_back(std::exchange(row, {}));
        }
        // Closed in the reverse order of opening: the cursor reads from the set, and the set from
        // the database.
        CloseCRHandle(cursor);
        CloseRSHandle(set);
        CloseDBHandle(db);
        return rows;
    }
    // Refreshes the ids and waits for the closing "end"; the labels that came before it.
    std::vector<std::string> Refresh(const std::vector<std::string>& ids) {
        Queue reply("2026-backup_1");
        EXPECT_TRUE(reply.opened);
        {
            Queue track("VEVID-ConfigTrack_1", 1);
            std::string body;
            // Each id is closed by a zero byte and one more zero ends the list: ids "a" and "b"
            // give "a\0b\0\0".
            for (const std::string& id : ids) body += id + '\0';
            body += '\0';
            EXPECT_TRUE(track.Push(Binary(body), "REFRESHTASK:" + reply.name));
        }
        std::vector<std::string> labels;
        // Each answer is kept as "label:bytes", for example "Refresh_OK:1.SD.1.SubMonitor.Ping_1".
        // The loop also ends when no message comes within kWaitMs.
        std::string label, bytes;
        while (reply.Pop(label, bytes) && label != "end") labels.push_back(label + ":" + bytes);
        reply.Delete();
        return labels;
    }

    // Declared first and so destroyed last: the folder outlives both servers that use it.
    tarvex_test::TempFolder folder_{"taskserver-test"};
    std::unique_ptr<DataServer> data_;
    std::unique_ptr<TaskServer> tasks_;
};

TEST_F(TaskServerTest, ServesTheQueuesOfEveryTopGroup) {
    void* root = reinterpret_cast<void*>(-1);
    std::list<std::string> tops;
    ASSERT_EQ(OpenKey(kHost, "ZQSE", "", root, 8), 1);
    ASSERT_EQ(SelectSubKeys(root, tops), 1);
    CloseCTHandle(root);
    // Without this check an empty list of groups would make the comparison below hold for a server
    // with no queues.
    ASSERT_NE(std::find(tops.begin(), tops.end(), "1"), tops.end());
    std::vector<std::string> expected;
    // Two loops, because order counts: the request queues of all groups come before the track
    // queues. No routed names are expected, since the sample lists no task servers in the tree.
    for (const std::string& top : tops) expected.push_back("QVX_RefreshInfo_" + top);
    for (const std::string& top : tops) expected.push_back("VEVID-ConfigTrack_" + top);
    StartTasks();
    EXPECT_EQ(tasks_->queues(), expected);
}

// Calls routed to a named task server come on the top group's request queue with the task
// server's name joined; the task servers are the options' list, else those the HqU keeps in
// the tree. Each routed queue answers as the plain one does.
TEST_F(TaskServerTest, RoutedRequestQueuesOfEachTaskServerAreServed) {
    Load(
        "key ZQ_INI TalkWithQueue\\Dovrek.dll\\CheckPort\nprop reply text port=open\n"
        "key HQU TS\\TS1\nprop label text Task server 1\n"
        "key HQU TS\\TS7\nprop label text Task server 7\n");
    const struct {
        const char* what;
        std::vector<std::string> given;
        std::vector<std::string> routes;
    } cases[] = {
        {"from the tree", {}, {"TS1", "TS7"}},
        {"given", {"TS2"}, {"TS2"}},
    };
    // Counts on across the cases, so the stamps run from routed1 to routed3 and no queue name is
    // used twice.
    int turn = 0;
    // The second case shows that a given list replaces the one in the tree: TS1 and TS7 are still
    // stored, yet the count below allows only TS2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartTasks(c.given);
        const std::vector<std::string> queues = tasks_->queues();
        const auto plain = std::find(queues.begin(), queues.end(), "QVX_RefreshInfo_1");
        const auto track = std::find(queues.begin(), queues.end(), "VEVID-ConfigTrack_1");
        ASSERT_NE(plain, queues.end());
        for (const std::string& route : c.routes) {
            SCOPED_TRACE(route);
            const auto routed =
                std::find(queues.begin(), queues.end(), "QVX_RefreshInfo_1_" + route);
            ASSERT_NE(routed, queues.end());
            EXPECT_LT(plain, routed);
            EXPECT_LT(routed, track) << "request queues come first";
            const std::string stamp = "routed" + std::to_string(++turn);
            EXPECT_EQ(
                Call(stamp, "Dovrek.dll", "CheckPort", "_DeviceId=1.SD.1"s + '\0', "1", route),
                "port=open");
        }
        // The closing underscore in the prefix leaves out the plain queue, and would leave out a
        // group such as 10 as well.
        EXPECT_EQ(std::count_if(
                      queues.begin(), queues.end(),
                      [](const std::string& q) { return q.rfind("QVX_RefreshInfo_1_", 0) == 0; }),
                  static_cast<long>(c.routes.size()));
        tasks_->Stop();
    }
}

TEST_F(TaskServerTest, RemoteCallsGetTheStoredReplyChosenByParameter) {
    Load(
        "key ZQ_INI TalkWithQueue\\Dovrek.dll\\CheckPort\nprop reply text port=open\n"
        "key ZQ_INI TalkWithQueue\\Dovrek.dll\\CheckPort\\sd2\n"
        "prop _DeviceId text 1.SD.2\nprop reply text error=refused\n"
        "key ZQ_INI TalkWithQueue\\Dovrek.dll\\Twice\nprop reply text ab\nprop repeat int 2\n"
        "key ZQ_INI TalkWithQueue\\Dovrek.dll\\Idle\nprop reply text never\nprop ran int 0\n"
        "key ZQ_INI TalkWithQueue\\Dovrek.dll\\Log\nprop reply text one\\n\\nthree\\n\n"
        "prop form text lines\n");
    StartTasks();
    struct Case {
        const char* fun;
        std::string parameters;
        std::string reply;
    };
    // CheckPort falls back to its own reply when no subkey matches the device. Twice stores "ab"
    // with repeat 2 and gives "abab". Idle has ran 0, so its stored reply is withheld. Log uses
    // the lines form, where each newline becomes a zero byte. A function name with a path in it is
    // answered like a missing one.
    const Case cases[] = {
        {"CheckPort", "_DeviceId=1.SD.1\0\0"s, "port=open"},
        {"CheckPort", "_DeviceId=1.SD.2\0\0"s, "error=refused"},
        {"CheckPort", "", "port=open"},
        {"Twice", "", "abab"},
        {"Idle", "", "error=the function did not run"},
        {"Log", "", "one\0\0three\0"s},
        {"Missing", "", "error=no such function"},
        {"..\\CheckPort", "", "error=no such function"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Cut at the first zero so the trace stays readable; with empty parameters find gives npos
        // and substr returns the empty text.
        SCOPED_TRACE(std::string(c.fun) + " " + c.parameters.substr(0, c.parameters.find('\0')));
        EXPECT_EQ(Call("call" + std::to_string(n++), "Dovrek.dll", c.fun, c.parameters), c.reply);
    }
}

TEST_F(TaskServerTest, CountsBatchChangeNoticesPerLabelAndId) {
    StartTasks();
    {
        Queue track("VEVID-ConfigTrack_1", 1);
        ASSERT_TRUE(track.opened);
        ASSERT_TRUE(track.Push(vorn::VariableData("1.SD.1.SubMonitor.Ping_1"), "MONITOR:UPDATE"));
        ASSERT_TRUE(track.Push(vorn::VariableData("1.SD.1.SubMonitor.Ping_1"), "MONITOR:UPDATE"));
        ASSERT_TRUE(track.Push(vorn::VariableData("1.SD.1"), "ENTITY:UPDATE"));
        ASSERT_TRUE(track.Push(vorn::VariableData(""), "ENTITY:UPDATE"));  // refused
    }
    // The refused notice counts as handled too, so the wait is for four and not three.
    ASSERT_TRUE(tasks_->WaitForHandled(4, kWaitMs));
    EXPECT_EQ(tasks_->TrackCount("MONITOR:UPDATE", "1.SD.1.SubMonitor.Ping_1"), 2);
    EXPECT_EQ(tasks_->TrackCount("ENTITY:UPDATE", "1.SD.1"), 1);
    EXPECT_EQ(tasks_->TrackCount("ENTITY:UPDATE", "1.SD.1.SubMonitor.Ping_1"), 0);
    // The notice with the empty id was pushed last, so the last log entry is its own.
    EXPECT_EQ(tasks_->requests().Entries().back().status, 0);
}

TEST_F(TaskServerTest, RefreshAnswersKnownMonitorsReplaysARecordAndEnds) {
    const std::string a = "1.SD.1.SubMonitor.Ping_1", b = "1.SD.2.SubMonitor.Ping_1";
    // A refresh replays a stored record, so the monitor needs at least one for the count below to
    // mean anything.
    const int before = RecordCount(a);
    ASSERT_GT(before, 0);
    // Opened before the refresh is sent, so the client queue is there when the state changes go
    // out.
    Queue client("QVXClient1_test"), reply("2026-reply_1");
    ASSERT_TRUE(client.opened && reply.opened);
    StartTasks();
    {
        Queue track("VEVID-ConfigTrack_1", 1);
        // One id is unknown and one is repeated. The unknown one gets no answer and does not stop
        // the rest; the repeated one is answered twice, which also explains the two added records.
        const std::string body =
            a + '\0' + "1.SD.9.SubMonitor.Gone_1" + '\0' + b + '\0' + a + '\0' + '\0';
        ASSERT_TRUE(track.Push(Binary(body), "FORCEREFRESHTASK:" + reply.name));
    }
    std::vector<std::pair<std::string, std::string>> got;
    std::string label, bytes;
    // Any label other than Refresh_OK ends the loop after it is stored, so an unexpected one shows
    // up in the comparison.
    while (reply.Pop(label, bytes)) {
        got.emplace_back(label, bytes);
        if (label != "Refresh_OK") break;
    }
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Refresh_OK", a}, {"Refresh_OK", b}, {"Refresh_OK", a}, {"end", ""}};
    EXPECT_EQ(got, expected);
    EXPECT_EQ(RecordCount(a), before + 2);
    std::vector<std::string> changed;
    // No waiting here: the state changes are expected to be queued by the time "end" has been
    // read.
    while (client.Pop(label, bytes, 0)) {
        EXPECT_EQ(label, "1201");
        ASSERT_EQ(bytes.size(), 1048u);
        changed.push_back(bytes.c_str());
        EXPECT_EQ(bytes.substr(1028, 4), std::string("\x01\0\0\0", 4));  // the series starts ok
        EXPECT_EQ(bytes.substr(1032, 12), std::string(12, '\xff'));
    }
    EXPECT_EQ(changed, (std::vector<std::string>{a, b, a}));
}

TEST_F(TaskServerTest, ARefreshForAGoneReplyQueueStopsAndMalformedOnesGetNothing) {
    StartTasks();
    {
        Queue track("VEVID-ConfigTrack_1", 1);
        // Three requests that bring no refresh: a well-formed one whose reply queue does not
        // exist, one whose list lacks the closing empty entry, and one with an unknown label.
        ASSERT_TRUE(track.Push(Binary("1.SD.1.SubMonitor.Ping_1\0\0"s), "REFRESHTASK:nobody"));
        ASSERT_TRUE(track.Push(Binary("1.SD.1.SubMonitor.Ping_1\0"s), "REFRESHTASK:nobody"));
        ASSERT_TRUE(track.Push(Binary("x\0\0"s), "PING"));
    }
    ASSERT_TRUE(tasks_->WaitForHandled(3, kWaitMs));
    for (const RequestLogEntry& entry : tasks_->requests().Entries()) {
        SCOPED_TRACE(entry.request);
        EXPECT_EQ(entry.status, 0);
        EXPECT_EQ(entry.peer, "VEVID-ConfigTrack_1");
    }
    std::list<std::string> names;
    ASSERT_EQ(GetMQAllNames(kHost, names), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "nobody"), 0);  // not made by the answer
}

// A switch with a network-configuration monitor whose table holds two collected configurations.
const char kConfigMonitorFixture[] =
    "entity ZQSE 1.SD.4.SubMonitor.NetDevConfMgr\n"
    "prop zqname text Configuration\n"
    "prop zqtype text 1\n"
    "database zqdb\n"
    "table 1.SD.4.SubMonitor.NetDevConfMgr\n"
    "field State int\n"
    "field Result text\n"
    "field Content text\n"
    "field Error text\n"
    "record now-2h | 1 | ok | hostname core-sw\\ninterface vlan1\\n | \n"
    "record now-1h | 3 | failed | | login refused\n";

// Problems come back as text in angle brackets, so they show in the comparison and differ from "",
// which means an entry that is present but empty.
std::string FirstEntry(const vorn::VariableData& config) {
    if (config.GetType() != vorn::VariableData::kBinary) return "<not binary>";
    CZipMemFile file(config.GetBinaryData(), static_cast<std::size_t>(config.GetBinaryLength()));
    CZipArchive archive;
    archive.Open(file, CZipArchive::zipOpenReadOnly);
    CZipMemFile entry;
    if (archive.GetCount() != 1 || !archive.ExtractFile(0, entry)) return "<no entry>";
    return std::string(reinterpret_cast<const char*>(entry.GetData()), entry.GetLength());
}

TEST_F(TaskServerTest, AConfigurationRefreshLogsEachBackupAsAZipRow) {
    Load(kConfigMonitorFixture);
    const std::string monitor = "1.SD.4.SubMonitor.NetDevConfMgr";
    const std::string ping = "1.SD.1.SubMonitor.Ping_1";
    StartTasks();
    // Taken before the refresh, so the check on CreateTime tells the time of the backup from that
    // of the replayed record, which is at least an hour old.
    const std::int64_t before = vorn::TimeFace::GetNowTime().GetTime();
    EXPECT_EQ(Refresh({monitor, ping, monitor}),
              (std::vector<std::string>{"Refresh_OK:" + monitor, "Refresh_OK:" + ping,
                                        "Refresh_OK:" + monitor}));
    const auto rows = Rows("NetDevConfMgrLog");
    ASSERT_EQ(rows.size(), 2u);  // the ping monitor backs nothing up
    struct Expected {
        int state;
        std::string config;
    };
    // The two refreshes replay the records oldest first. The failed one has no content but is
    // still logged, with an archive whose single entry is empty.
    const Expected expected[] = {{1, "hostname core-sw\ninterface vlan1\n"}, {3, ""}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& row = rows[i];
        EXPECT_STREQ(row.at("MonitorId").GetString(), monitor.c_str());
        EXPECT_EQ(row.at("CurState").GetInt(), expected[i].state);
        vorn::TimeFace created;
        ASSERT_TRUE(row.at("CreateTime").GetTimeFace(created));
        EXPECT_GE(created.GetTime(), before);
        EXPECT_EQ(FirstEntry(row.at("Config")), expected[i].config);
    }
    // Two records from the fixture and two replayed ones.
    EXPECT_EQ(RecordCount(monitor), 4);  // the monitor's own series grew too
}

TEST_F(TaskServerTest, ABackupFillsALogTableTheConsoleMadeByItsFieldNames) {
    // The fixture text ends inside zqdb, so this table joins the same database. It differs from
    // the table the server makes itself: State replaces CurState, the time and configuration are
    // text, and Remark is a field that table is not seen to have.
    Load(std::string(kConfigMonitorFixture) +
         "table NetDevConfMgrLog\n"
         "field MonitorId text\n"
         "field CreateTime text\n"
         "field State int\n"
         "field Config text\n"
         "field Remark text\n");
    const std::string monitor = "1.SD.4.SubMonitor.NetDevConfMgr";
    StartTasks();
    ASSERT_EQ(Refresh({monitor}).size(), 1u);
    const auto rows = Rows("NetDevConfMgrLog");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_STREQ(rows[0].at("MonitorId").GetString(), monitor.c_str());
    EXPECT_EQ(rows[0].at("State").GetInt(), 1);
    EXPECT_EQ(std::string(rows[0].at("CreateTime").GetString()).size(), 19u);  // a time text
    EXPECT_NE(rows[0].at("Config").GetType(), vorn::VariableData::kBinary);    // no archive in text
}

TEST(TaskServerStateBlockTest, LaysTheRecordOutAsTheConsoleReadsIt) {
    const std::string block = StateChangeBlock("1.SD.4", 3);
    ASSERT_EQ(block.size(), 1048u);
    EXPECT_EQ(std::string(block.c_str()), "1.SD.4");
    // The state is stored low byte first, so 3 becomes 03 00 00 00.
    EXPECT_EQ(block.substr(1028, 4), std::string("\x03\0\0\0", 4));
    EXPECT_EQ(block.substr(1040, 4), std::string(4, '\xff'));
    EXPECT_EQ(block.substr(1044), std::string(4, '\0'));
    // An id of 2000 characters is cut to 1024 and still ends in a zero, so it cannot run into the
    // state at offset 1028.
    const std::string longId = StateChangeBlock(std::string(2000, 'x'), 1);
    EXPECT_EQ(std::strlen(longId.c_str()), 1024u);
}

}  // namespace
}  // namespace standins
