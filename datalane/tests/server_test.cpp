// Every service against the data-server stand-in, in-process on an ephemeral loopback port
// with a fresh data folder; the error paths through the stand-in's fault injection.
#include <gtest/gtest.h>

#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <thread>

#include "arborstore/arborstore.h"
#include "datalane/datalane.h"
#include "standins/data_server.h"
#include "testing/temp_folder.h"

namespace {

// Drives the client functions end to end: a test opens a handle, makes calls through it and
// compares the integer results, where 1 is success and other numbers tell failures apart. The
// fixture starts a new server for each test and directs the client to it through the port and
// timeout setters, which are not tied to a handle. A handle variable without an open handle holds
// the all-ones pointer below, not null; the tests check that close calls and failed opens write
// it. What one call stores is mostly read back through another handle, record set or cursor, so
// the server's state is checked as well as the reply.
void* const kNoHandle = reinterpret_cast<void*>(~std::uintptr_t{0});

class ServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.empty());
        std::filesystem::create_directories(dir_ + "/files");
        standins::DataServerOptions options;
        options.data_dir = dir_;
        server_ = std::make_unique<standins::DataServer>(options);
        std::string error;
        ASSERT_TRUE(server_->Start(&error)) << error;
        // The port is known only once Start has succeeded, so the client can't be pointed at the
        // server any earlier.
        SetServerPort(server_->port());
        SetTimeout(10);
    }
    void TearDown() override {
        // The server goes first, while its data folder still exists; folder_ is destroyed only
        // after TearDown has returned.
        server_.reset();
        SetServerPort(8123);
        // Port and timeout are set to fixed values here, so a test may change either one and need
        // not put it back.
        SetTimeout(20);
    }
    // Service and command together pick the request that the fault hits, so calls made for set-up
    // can still succeed. The status matters to ForceStatus; the other kinds leave it at 0.
    void Fault(standins::FaultKind kind, int service, int command, int status = 0) {
        standins::Fault f;
        f.kind = kind;
        f.service = service;
        f.command = command;
        f.status = status;
        server_->InjectFault(f);
    }
    tarvex_test::TempFolder folder_{"datalane-server"};
    // Initialised from folder_, which therefore has to be declared before it.
    const std::string dir_ = folder_.Path();
    std::unique_ptr<standins::DataServer> server_;
};

const char* kHost = "127.0.0.1";

// ---- Message queues. ----

TEST_F(ServerTest, QueueRoundTrip) {
    void* q = kNoHandle;
    ASSERT_EQ(1, OpenMQ(kHost, "alertmq", "", q, 1, 4));
    EXPECT_EQ(1, ClearMQ(q));
    EXPECT_EQ(1, PushMQMessage(q, vorn::VariableData("first"), "101", 0));
    EXPECT_EQ(1, PushMQMessage(q, vorn::VariableData(7), "102", 0));
    int count = 0;
    EXPECT_EQ(1, GetMQMessageCount(q, count));
    EXPECT_EQ(2, count);
    std::string text, label;
    std::int64_t time = 0;
    // Peek leaves the message in place, which is why the pop below gets the same text and label
    // again.
    EXPECT_EQ(1, PeekMQMessage(q, text, label, time, 0));
    EXPECT_EQ("first", text);
    EXPECT_EQ("101", label);
    EXPECT_GT(time, 0);
    EXPECT_EQ(1, PopMQMessage(q, text, label, time, 0));
    EXPECT_EQ("first", text);
    // The text form refuses the integer, which is gone all the same.
    EXPECT_EQ(237, PopMQMessage(q, text, label, time, 0));
    // The refused pop doesn't touch the label: it still reads 101 from the pop before, not the 102
    // of the message just removed.
    EXPECT_EQ("101", label);
    EXPECT_EQ(1, GetMQMessageCount(q, count));
    // Two pushed, one popped and one refused leave 0, which shows that the call returning 237 did
    // take its message.
    EXPECT_EQ(0, count);
    std::list<std::string> names;
    EXPECT_EQ(1, GetMQAllNames(kHost, names));
    EXPECT_NE(names.end(), std::find(names.begin(), names.end(), "alertmq"));
    EXPECT_EQ(1, DeleteMQ(q));
    CloseZQHandle(q);
    // The close call takes the variable by reference and resets it.
    EXPECT_EQ(kNoHandle, q);
}

TEST_F(ServerTest, WaitingPopIsWokenByAPushFromAnotherClient) {
    void* reader = kNoHandle;
    void* writer = kNoHandle;
    // Two handles on the same queue are needed, because the reader's is busy inside the waiting
    // pop when the push is made.
    ASSERT_EQ(1, OpenMQ(kHost, "cqueue", "", reader, 1, 4));
    ASSERT_EQ(1, OpenMQ(kHost, "cqueue", "", writer, 1, 4));
    // The lambda captures by reference, so the main thread leaves the reader handle alone until
    // the result is ready.
    auto popped = std::async(std::launch::async, [&] {
        vorn::VariableData v;
        std::string label;
        std::int64_t time = 0;
        // The largest 32-bit limit keeps the pop waiting well past the 50 ms check below.
        const int rc = PopMQMessage(reader, v, label, time, 0xFFFFFFFFu);
        // The value is read as a text only if its type is 1; any other type gives an empty first
        // part, and the comparison with wake/7 fails.
        return std::make_pair(rc, std::string(v.GetType() == 1 ? v.GetString() : "") + "/" + label);
    });
    // The pop waits on the server; the push from the other handle wakes it.
    EXPECT_EQ(std::future_status::timeout, popped.wait_for(std::chrono::milliseconds(50)));
    // Pushed only after the timeout above has shown that the pop is still pending; a push made
    // earlier could be picked up without any waiting.
    EXPECT_EQ(1, PushMQMessage(writer, vorn::VariableData("wake"), "7", 0));
    ASSERT_EQ(std::future_status::ready, popped.wait_for(std::chrono::seconds(10)));
    EXPECT_EQ(std::make_pair(1, std::string("wake/7")), popped.get());
    CloseZQHandle(reader);
    CloseZQHandle(writer);
}

TEST_F(ServerTest, PopWithALimitOnAnEmptyQueueReturnsTheServerStatus) {
    void* q = kNoHandle;
    ASSERT_EQ(1, OpenMQ(kHost, "empty", "", q, 1, 4));
    vorn::VariableData v;
    std::string label;
    std::int64_t time = 0;
    const int rc = PopMQMessage(q, v, label, time, 10);
    // The exact status is left open. What counts is that it isn't success and isn't one of the
    // transport codes 107 and 108, so a complete reply came back with the server's own answer.
    EXPECT_NE(1, rc);
    EXPECT_NE(107, rc);
    EXPECT_NE(108, rc);
    CloseZQHandle(q);
}

// ---- Faults: every transport and reply error code through the stand-in. ----

TEST_F(ServerTest, FaultsGiveTheirCodes) {
    using standins::FaultKind;
    // Lost or cut replies give 107 and malformed ones 108, while a status sent by the server
    // reaches the caller unchanged, as 321 does.
    struct Case {
        FaultKind kind;
        int status;
        int expected;
    } cases[] = {
        {FaultKind::CloseConnection, 0, 107}, {FaultKind::ShortReply, 0, 107},
        {FaultKind::WrongHead, 0, 108},       {FaultKind::WrongKind, 0, 108},
        {FaultKind::ForceStatus, 321, 321},
    };
    for (const auto& c : cases) {
        void* q = kNoHandle;
        ASSERT_EQ(1, OpenMQ(kHost, "faults", "", q, 1, 4));
        // Set after the open, so the open succeeds and the fault meets the count request, which is
        // what 2 and 5 select here.
        Fault(c.kind, 2, 5, c.status);
        int count = 0;
        EXPECT_EQ(c.expected, GetMQMessageCount(q, count));
        EXPECT_NE(kNoHandle, q);  // a failed exchange leaves the handle open
        CloseZQHandle(q);
        // Cleared before the second open, so that no fault is left to hit the count on the new
        // handle.
        server_->ClearFaults();
        // Handles are closed and reopened: the next open works again.
        ASSERT_EQ(1, OpenMQ(kHost, "faults", "", q, 1, 4));
        EXPECT_EQ(1, GetMQMessageCount(q, count));
        CloseZQHandle(q);
    }
}

TEST_F(ServerTest, OpenFaultsLeaveNoHandle) {
    using standins::FaultKind;
    Fault(FaultKind::ForceStatus, 1, 1, 250);
    // Starts as null, so finding the all-ones value afterwards proves that the failed open wrote
    // it.
    void* db = nullptr;
    EXPECT_EQ(250, OpenDB(kHost, "zqdb", "", "", db, 1));
    EXPECT_EQ(kNoHandle, db);
    // The earlier fault needs no clearing, since this one is aimed at another service and command.
    Fault(FaultKind::WrongHead, 2, 2);
    void* q = nullptr;
    EXPECT_EQ(108, OpenMQ(kHost, "q", "", q, 1, 4));
    EXPECT_EQ(kNoHandle, q);
    Fault(FaultKind::CloseConnection, 4, 21);
    vorn::TimeFace t;
    // This call takes a host and no handle, so the return code is all there is to check.
    EXPECT_EQ(107, GetServerTime(kHost, t));
}

TEST_F(ServerTest, DelayBeyondTheTimeoutGives107) {
    void* db = kNoHandle;
    ASSERT_EQ(1, OpenDB(kHost, "zqdb", "", "", db, 1));
    standins::Fault f;
    f.kind = standins::FaultKind::Delay;
    f.service = 1;
    f.command = 4;
    f.delay_ms = 1500;
    server_->InjectFault(f);
    // Lowered only after the open, which still ran under the fixture's limit; the delayed table
    // list is the call that has to run out of time.
    SetTimeout(0);  // every single wait ends at once
    std::list<std::string> names;
    EXPECT_EQ(107, GetAllTables(db, names));
    CloseDBHandle(db);
}

TEST_F(ServerTest, NoServerGives105) {
    // Read while the server is running, then set again after the stop, so the client calls a port
    // where this server no longer listens.
    const auto port = server_->port();
    server_->Stop();
    SetServerPort(port);
    void* q = nullptr;
    EXPECT_EQ(105, OpenMQ(kHost, "q", "", q, 1, 4));
    // Starts as true, so the false below shows that a failed call writes the state too.
    bool state = true;
    EXPECT_EQ(105, GetZqmcState(kHost, state));
    EXPECT_FALSE(state);
}

// ---- Server services. ----

TEST_F(ServerTest, SystemServices) {
    vorn::TimeFace t;
    ASSERT_EQ(1, GetServerTime(kHost, t));
    const std::int64_t now = std::time(nullptr);
    // Server and test read the clock of the same machine; the 5 seconds allow for a slow run and
    // for a second that turns over between the two readings.
    EXPECT_LE(std::llabs(t.GetTime() - now), 5);
    bool state = true;
    EXPECT_EQ(1, GetZqmcState(kHost, state));
    EXPECT_EQ(1, WriteIniFile(kHost, "config.ini", "Client", "cqueue", "console_q"));
    std::string value;
    EXPECT_EQ(1, ReadIniFile(kHost, "config.ini", "Client", "cqueue", value));
    EXPECT_EQ("console_q", value);
    EXPECT_EQ(1, WriteIniFile(kHost, "config.ini", "Client", "cqueue", ""));
    EXPECT_EQ(1, ReadIniFile(kHost, "config.ini", "Client", "cqueue", value));
    // The variable still held console_q from the read before, so an empty text here shows that the
    // call replaced it.
    EXPECT_EQ("", value);
    EXPECT_EQ(1, RegisterOM(kHost, "console", "192.168.0.1", "operator"));
}

TEST_F(ServerTest, FileDownload) {
    // The unnamed stream is destroyed at the end of this statement, which writes out and closes
    // the file before the server is asked for it.
    std::ofstream(dir_ + "/files/report.txt", std::ios::binary) << "report body";
    const std::string local = dir_ + "/local.txt";
    ASSERT_EQ(1, GetFileFromServer(kHost, "report.txt", local, false));
    std::ifstream in(local, std::ios::binary);
    EXPECT_EQ("report body",
              std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    // The same call fails the second time because the local file now exists and the last argument
    // is false.
    EXPECT_EQ(125, GetFileFromServer(kHost, "report.txt", local, false));
    const int missing = GetFileFromServer(kHost, "absent.txt", dir_ + "/absent.txt", true);
    EXPECT_NE(1, missing);
}

// ---- Tables, selections, cursors, dynamic state. ----

TEST_F(ServerTest, RecordsAppendedUpdatedAndDeletedReadBackThroughACursor) {
    void* db = kNoHandle;
    ASSERT_EQ(1, OpenDB(kHost, "zqdb", "", "", db, 1));
    // Each pair is a field name and a type number. In the records below 3 goes with integers, 1
    // with texts and 6 with doubles.
    std::list<std::pair<std::string, unsigned char>> fields{{"n", 3}, {"s", 1}, {"d", 6}};
    int rc = CreateTable(db, "monitor_1", fields, 2, 0);
    // Copes with a table that exists already: 201 leads to a delete and a second create, so the
    // assertion below holds either way.
    if (rc == 201) {
        ASSERT_EQ(1, DeleteTable(db, "monitor_1"));
        rc = CreateTable(db, "monitor_1", fields, 2, 0);
    }
    ASSERT_EQ(1, rc);
    EXPECT_EQ(201, CreateTable(db, "monitor_1", fields, 2, 0));
    std::int64_t ids[3] = {};
    for (int i = 0; i < 3; ++i) {
        // Values carry no names here and must follow the order of the fields: n, s, d.
        std::list<vorn::VariableData> values{vorn::VariableData(i), vorn::VariableData("row"),
                                             vorn::VariableData(0.5 * i)};
        ASSERT_EQ(1, AppendRecord(db, "monitor_1", values, ids[i]));
    }
    EXPECT_LT(ids[0], ids[1]);
    std::list<std::string> names;
    EXPECT_EQ(1, GetAllTables(db, names));
    EXPECT_NE(names.end(), std::find(names.begin(), names.end(), "monitor_1"));

    std::list<vorn::VariableData> changed{vorn::VariableData(100), vorn::VariableData("changed"),
                                          vorn::VariableData(9.0)};
    EXPECT_EQ(1, UpdateRecord(db, "monitor_1", ids[1], changed));
    EXPECT_EQ(1, DeleteRecord(db, "monitor_1", ids[0], 2));

    void* rs = kNoHandle;
    ASSERT_EQ(1, SelectAllRecord(db, rs, "monitor_1"));
    CloseDBHandle(db);  // the record set lives on without its handle
    int count = 0;
    EXPECT_EQ(1, GetRecordCount(rs, count));
    // Three appended less one deleted makes 2; the update changes a record in place and adds none.
    EXPECT_EQ(2, count);
    std::list<std::pair<std::string, unsigned char>> got;
    EXPECT_EQ(1, GetFields(rs, got));
    EXPECT_EQ(fields, got);
    void* cursor = kNoHandle;
    ASSERT_EQ(1, GetCursor(rs, cursor));
    std::map<std::string, vorn::VariableData> row;
    std::int64_t id = 0;
    vorn::TimeFace time;
    ASSERT_EQ(1, CursorNext(cursor, row, id, time));
    // The record with ids[0] is gone, so the walk starts at the second one, which keeps its id
    // through the update.
    EXPECT_EQ(ids[1], id);
    EXPECT_EQ(100, row["n"].GetInt());
    EXPECT_STREQ("changed", row["s"].GetString());
    ASSERT_EQ(1, CursorNext(cursor, row, id, time));
    EXPECT_EQ(ids[2], id);
    // 214 marks the end of the records, after the two that are left.
    EXPECT_EQ(214, CursorNext(cursor, row, id, time));
    CloseCRHandle(cursor);
    CloseRSHandle(rs);
}

TEST_F(ServerTest, SelectionsAndDynamicState) {
    void* db = kNoHandle;
    ASSERT_EQ(1, OpenDB(kHost, "zqdb", "", "", db, 1));
    std::list<std::pair<std::string, unsigned char>> fields{{"v", 3}, {"name", 1}};
    ASSERT_EQ(1, CreateTable(db, "events", fields, 2, 0));
    // Overwritten on every pass, so after the loop it holds the id of the fifth record.
    std::int64_t last = 0;
    // i runs from 0 to 4, which makes records 1 and 3 odd and 0, 2 and 4 even; the selection by
    // name below relies on that split.
    for (int i = 0; i < 5; ++i) {
        std::list<vorn::VariableData> values{vorn::VariableData(i),
                                             vorn::VariableData(i % 2 ? "odd" : "even")};
        ASSERT_EQ(1, AppendRecord(db, "events", values, last));
    }
    void* rs = kNoHandle;
    ASSERT_EQ(1, SelectRecordByRecentCount(db, rs, "events", 2));
    int count = 0;
    EXPECT_EQ(1, GetRecordCount(rs, count));
    EXPECT_EQ(2, count);
    // Closed before each new selection, because the next one writes its handle into the same
    // variable.
    CloseRSHandle(rs);
    ASSERT_EQ(1, SelectRecordByRID(db, rs, "events", last, 2));
    EXPECT_EQ(1, GetRecordCount(rs, count));
    EXPECT_EQ(1, count);
    CloseRSHandle(rs);
    ASSERT_EQ(1,
              SelectRecordByField(db, rs, "events", "name", 2, vorn::VariableData("odd"), false));
    EXPECT_EQ(1, GetRecordCount(rs, count));
    EXPECT_EQ(2, count);
    CloseRSHandle(rs);
    // The window runs from time 0 to a minute from now, so records created in the current second
    // don't sit on its edge and all 5 are found.
    ASSERT_EQ(
        1, SelectRecordByTime(db, rs, "events", vorn::TimeFace(std::int64_t{0}),
                              vorn::TimeFace(static_cast<std::int64_t>(std::time(nullptr)) + 60)));
    EXPECT_EQ(1, GetRecordCount(rs, count));
    EXPECT_EQ(5, count);
    CloseRSHandle(rs);

    TableDYN dyn;
    EXPECT_EQ(1, GetSimpleDYN(db, "events", dyn));
    std::list<vorn::VariableData> values;
    // Uses the state filled in by GetSimpleDYN, so the two calls have to keep this order.
    EXPECT_EQ(1, GetDYN(db, "events", dyn, values));
    std::unordered_map<unsigned, unsigned char> byNumber;
    std::unordered_map<std::string, unsigned char> byName;
    EXPECT_EQ(1, GetAllDYNTableState(db, "", byNumber, byName, false));

    EXPECT_EQ(1, RenameTable(db, "events", "events_old"));
    EXPECT_EQ(1, QuickDeleteTable(db, "events_old"));
    // The table was deleted under its new name, so a selection by that name must fail.
    EXPECT_NE(1, SelectAllRecord(db, rs, "events_old"));
    EXPECT_EQ(kNoHandle, rs);
    CloseDBHandle(db);
}

// ---- Tree of keys. ----

TEST_F(ServerTest, TreeOfKeys) {
    void* root = kNoHandle;
    ASSERT_EQ(1, OpenKey(kHost, "ZQSE", "", root, 1));  // flag 1 makes the main key
    ASSERT_NE(kNoHandle, root);
    std::string made;
    // The name goes in empty and is filled by the call, which is why it's passed as a variable and
    // kept for the later open.
    ASSERT_EQ(1, AppendSubKey(root, made));
    EXPECT_FALSE(made.empty());  // the server made the name and sent it back
    std::string name = "dev";
    ASSERT_EQ(1, AppendSubKey(root, name));
    // The old entry shows that the list is replaced, not extended.
    std::list<std::string> subs{"stale"};
    ASSERT_EQ(1, SelectSubKeys(root, subs));
    EXPECT_NE(subs.end(), std::find(subs.begin(), subs.end(), "dev"));
    EXPECT_NE(subs.end(), std::find(subs.begin(), subs.end(), made));
    EXPECT_EQ(subs.end(), std::find(subs.begin(), subs.end(), "stale"));

    void* device = kNoHandle;
    // Flag 8 opens a key that is there already; further down the same flag fails for a key that
    // was deleted.
    ASSERT_EQ(1, OpenKey(kHost, "ZQSE", "dev", device, 8));
    vorn::VariableData ip("10.0.0.1");
    vorn::VariableData port(161);
    EXPECT_EQ(1, AppendProperty(device, "ip", ip));
    EXPECT_EQ(1, AppendProperty(device, "port", port));
    EXPECT_NE(1, AppendProperty(device, "ip", ip));  // exists already
    vorn::VariableData changed("10.0.0.2");
    // Edit is the way to change a property that exists, since a second append is refused.
    EXPECT_EQ(1, EditProperty(device, "ip", changed));
    vorn::VariableData got;
    ASSERT_EQ(1, GetKeyProperty(device, "ip", got));
    EXPECT_STREQ("10.0.0.2", got.GetString());
    std::list<std::pair<std::string, vorn::VariableData>> props;
    ASSERT_EQ(1, SelectKeyPropertys(device, props));
    // Two entries, although ip was appended twice: the refused append left no duplicate behind.
    // The port comes last, in the order of appending.
    ASSERT_EQ(2u, props.size());
    EXPECT_EQ("port", props.back().first);
    EXPECT_EQ(161, props.back().second.GetInt());
    EXPECT_EQ(1, DeleteProperty(device, "port"));
    EXPECT_NE(1, GetKeyProperty(device, "port", got));

    std::list<std::string> mains;
    ASSERT_EQ(1, GetAllMainKeys(kHost, mains));
    EXPECT_NE(mains.end(), std::find(mains.begin(), mains.end(), "ZQSE"));

    // The handle moves with a reopen; a renamed key is found under its new name.
    void* other = kNoHandle;
    ASSERT_EQ(1, OpenKey(kHost, "ZQSE", made, other, 8));
    EXPECT_EQ(1, RenameKeys(other, "renamed"));
    CloseCTHandle(other);
    // Opening by the new name is what proves the rename, since the old handle was closed first.
    ASSERT_EQ(1, OpenKey(kHost, "ZQSE", "renamed", other, 8));
    EXPECT_EQ(1, DeleteKey(other));
    EXPECT_NE(kNoHandle, other);  // a deleted key's handle must still be closed
    CloseCTHandle(other);
    EXPECT_NE(1, OpenKey(kHost, "ZQSE", "renamed", other, 8));
    EXPECT_EQ(kNoHandle, other);

    // Handles are closed and reused.
    CloseCTHandle(device);
    EXPECT_EQ(kNoHandle, device);
    ASSERT_EQ(1, OpenKey(kHost, "ZQSE", "dev", device, 8));
    // Read through a new handle, so the property belongs to the key on the server and not to the
    // handle that wrote it.
    ASSERT_EQ(1, GetKeyProperty(device, "ip", got));
    CloseCTHandle(device);
    CloseCTHandle(root);
}

TEST_F(ServerTest, OpenKeyWithFlagTwoNeverLeavesAHandle) {
    void* key = kNoHandle;
    ASSERT_EQ(1, OpenKey(kHost, "TEMP", "", key, 1));
    CloseCTHandle(key);
    // Whether the server removes the main key is its own setting; either way no handle stays.
    key = nullptr;
    // The return code is ignored on purpose. The variable was set to null just before, so the
    // all-ones value can only come from this call.
    OpenKey(kHost, "TEMP", "", key, 2);
    EXPECT_EQ(kNoHandle, key);
}

TEST_F(ServerTest, SubTreeExportedByTheServerImportsIntoALocalStore) {
    void* key = kNoHandle;
    ASSERT_EQ(1, OpenKey(kHost, "PluginData", "", key, 1));
    std::string name = "QueryWatch";
    ASSERT_EQ(1, AppendSubKey(key, name));
    CloseCTHandle(key);
    // Opened by its path under the main key, so the property lands on QueryWatch and not on
    // PluginData itself.
    ASSERT_EQ(1, OpenKey(kHost, "PluginData", "QueryWatch", key, 8));
    vorn::VariableData sql("select count(*) from t");
    ASSERT_EQ(1, AppendProperty(key, "sql", sql));
    CloseCTHandle(key);

    // The export starts from the main key, so the image holds QueryWatch as a subkey along with
    // its property.
    ASSERT_EQ(1, OpenKey(kHost, "PluginData", "", key, 8));
    const std::string image = dir_ + "/plugin.img";
    ASSERT_EQ(1, ExportSubTree(key, image, false));
    // The image file exists now and the last argument is false, so the second export is refused
    // with 47.
    EXPECT_EQ(47, ExportSubTree(key, image, false));
    CloseCTHandle(key);
    ASSERT_GT(std::filesystem::file_size(image), 0u);

    // The console's local copy: the image goes into a local Arborstore store.
    std::filesystem::create_directories(dir_ + "/local");
    void* store = kNoHandle;
    // The joined path is a temporary that lives until the call returns, long enough for the
    // pointer from c_str.
    ASSERT_EQ(1, ARB_OpenFile((dir_ + "/local/tree").c_str(), store, 1));
    ASSERT_EQ(1, ARB_ImportSubTree(store, image, false));
    void* local = kNoHandle;
    // The main key and the subkey are found locally under the same names as on the server, so the
    // import keeps the path as well as the values.
    ASSERT_EQ(1, ARB_OpenKey(store, local, "PluginData", "QueryWatch", 8));
    vorn::VariableData got;
    ASSERT_EQ(1, ARB_GetKeyProperty(local, "sql", got));
    EXPECT_STREQ("select count(*) from t", got.GetString());
    // The key handle is closed before the store it was opened from.
    ARB_CloseARBHandle(local);
    ARB_CloseARBFHandle(store);

    // The same image goes back to the server after the key was removed there.
    ASSERT_EQ(1, OpenKey(kHost, "PluginData", "QueryWatch", key, 8));
    ASSERT_EQ(1, DeleteKey(key));
    CloseCTHandle(key);
    // Confirms that the key is really gone; otherwise the successful open after the import would
    // prove nothing.
    ASSERT_NE(1, OpenKey(kHost, "PluginData", "QueryWatch", key, 8));
    ASSERT_EQ(1, ImportSubTree(kHost, image));
    ASSERT_EQ(1, OpenKey(kHost, "PluginData", "QueryWatch", key, 8));
    ASSERT_EQ(1, GetKeyProperty(key, "sql", got));
    EXPECT_STREQ("select count(*) from t", got.GetString());
    CloseCTHandle(key);
    EXPECT_EQ(48, ImportSubTree(kHost, dir_ + "/missing.img"));
}

TEST_F(ServerTest, EveryRecordWriteAndSelection) {
    void* db = kNoHandle;
    ASSERT_EQ(1, OpenDB(kHost, "zqdb", "", "", db, 1));
    std::list<std::pair<std::string, unsigned char>> fields{{"a", 3}, {"b", 1}};
    ASSERT_EQ(1, CreateTableEx(db, "alerts", fields, 0x22, "alert reports"));
    std::list<vorn::VariableData> row1{vorn::VariableData(1), vorn::VariableData("x")};
    std::list<vorn::VariableData> row2{vorn::VariableData(2), vorn::VariableData("y")};
    // The reverse of the table's field order, so z belongs to b and 3 to a. Values stored by
    // position would end up in the wrong fields and fail the sawNamed check.
    std::list<std::string> names{"b", "a"};
    std::list<vorn::VariableData> named{vorn::VariableData("z"), vorn::VariableData(3)};
    const std::int64_t old = 1000000000;  // 2001-09-09
    // The three appends take different arguments; wrapping each in a function without any lets one
    // loop run them and name the one that fails.
    struct Call {
        const char* what;
        std::function<int()> call;
    } calls[] = {
        {"append", [&] { return AppendRecord(db, "alerts", row1); }},
        {"append with field names", [&] { return AppendRecord(db, "alerts", names, named); }},
        {"append with creation time",
         [&] { return AppendRecordAndCtime(db, "alerts", row2, old); }},
    };
    for (const auto& c : calls) EXPECT_EQ(1, c.call()) << c.what;

    void* rs = kNoHandle;
    ASSERT_EQ(1, SelectAllRecord(db, rs, "alerts"));
    void* cursor = kNoHandle;
    ASSERT_EQ(1, GetCursor(rs, cursor));
    std::map<std::string, vorn::VariableData> row;
    std::int64_t id = 0, firstId = 0, lastId = 0;
    vorn::TimeFace time;
    int walked = 0;
    bool sawOld = false, sawNamed = false;
    // Ends at the first code other than 1, whether that is the end of the records or an error; the
    // count of 3 below tells the two apart.
    while (CursorNext(cursor, row, id, time) == 1) {
        if (walked++ == 0) firstId = id;
        lastId = id;
        // Both flags collect over the whole walk, so the checks don't depend on which record comes
        // first.
        sawOld = sawOld || time.GetTime() == old;
        sawNamed = sawNamed || (row["a"].GetInt() == 3 && std::string(row["b"].GetString()) == "z");
    }
    EXPECT_EQ(3, walked);
    EXPECT_TRUE(sawOld);    // the creation time travelled with the record
    EXPECT_TRUE(sawNamed);  // the values went to the fields they named
    // Walking back returns the records in reverse order; a reset starts over.
    ASSERT_EQ(1, CursorPre(cursor, row, id, time));
    EXPECT_EQ(lastId, id);
    EXPECT_EQ(1, ResetCursor(cursor));
    ASSERT_EQ(1, CursorNext(cursor, row, id, time));
    EXPECT_EQ(firstId, id);
    CloseCRHandle(cursor);
    CloseRSHandle(rs);

    // Selections by time: the record written with an old creation time lies outside the last hour.
    ASSERT_EQ(1, SelectRecordByTimeSpan(db, rs, "alerts", vorn::TimeSegment(std::int64_t{3600})));
    int count = 0;
    EXPECT_EQ(1, GetRecordCount(rs, count));
    // Of the three records only the two without a given creation time are recent enough.
    EXPECT_EQ(2, count);
    CloseRSHandle(rs);
    // One second after the old record's creation time; only the return code is checked here, not
    // what was selected.
    ASSERT_EQ(1, SelectRecordByTimePoint(db, rs, "alerts", vorn::TimeFace(old + 1), 10, false));
    CloseRSHandle(rs);

    // This overload finds the record by its creation time instead of its id, so it is aimed at the
    // one written with the old time.
    EXPECT_EQ(1, DeleteRecord(db, "alerts", vorn::TimeFace(old), 2));
    std::list<vorn::VariableData> inserted{vorn::VariableData(9), vorn::VariableData("i")};
    EXPECT_EQ(1, InsertRecord(db, "alerts", firstId, inserted, 2));
    ASSERT_EQ(1, SelectAllRecord(db, rs, "alerts"));
    EXPECT_EQ(1, GetRecordCount(rs, count));
    // Three records less the one deleted, plus the one inserted, make 3 again.
    EXPECT_EQ(3, count);
    CloseRSHandle(rs);

    // The DB handle is closed and opened again; the table is still there.
    CloseDBHandle(db);
    EXPECT_EQ(kNoHandle, db);
    ASSERT_EQ(1, OpenDB(kHost, "zqdb", "", "", db, 1));
    std::list<std::string> tables;
    ASSERT_EQ(1, GetAllTables(db, tables));
    // Opening the database again finds the table, so it doesn't depend on the handle that created
    // it.
    EXPECT_NE(tables.end(), std::find(tables.begin(), tables.end(), "alerts"));
    EXPECT_EQ(1, DeleteTable(db, "alerts"));
    CloseDBHandle(db);
}

TEST_F(ServerTest, ReopenMovesTheKeyHandle) {
    void* key = kNoHandle;
    ASSERT_EQ(1, OpenKey(kHost, "NNM", "", key, 1));
    std::string a = "a", b = "b";
    ASSERT_EQ(1, AppendSubKey(key, a));
    ASSERT_EQ(1, AppendSubKey(key, b));
    // No second variable is involved: the handle that stood on the main key NNM stands on its
    // subkey b afterwards.
    ASSERT_EQ(1, ReopenSubKey(key, "b", 8));
    vorn::VariableData mark(5);
    ASSERT_EQ(1, AppendProperty(key, "mark", mark));
    CloseCTHandle(key);
    // A new handle opened on b by name finds the mark, so the append above went to b and not to
    // NNM.
    ASSERT_EQ(1, OpenKey(kHost, "NNM", "b", key, 8));
    vorn::VariableData got;
    ASSERT_EQ(1, GetKeyProperty(key, "mark", got));
    EXPECT_EQ(5, got.GetInt());
    CloseCTHandle(key);
}

TEST_F(ServerTest, ClosedHandlesAnswer109) {
    void* q = kNoHandle;
    ASSERT_EQ(1, OpenMQ(kHost, "closed", "", q, 1, 4));
    CloseZQHandle(q);
    int count = 0;
    // The close has reset the variable, so the calls get the all-ones value and answer 109, a
    // different code from the 105 of an unreachable server.
    EXPECT_EQ(109, GetMQMessageCount(q, count));
    EXPECT_EQ(109, PushMQMessage(q, vorn::VariableData(1), "", 0));
}

}  // namespace
