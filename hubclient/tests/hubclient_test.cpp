/*
 * Checks the client calls end to end over a loopback connection. A typical test queues the bytes
 * of a reply, makes the call, then looks at the return value, the filled output and the request
 * the peer read. Replies are built word by word, so the tests pin down the wire layout: lengths,
 * kinds, counts, fixed-width fields and NUL-ended texts. A reply must be queued before the call it
 * answers, because the call waits for it. Tasks, plans and lists that a call hands out belong to
 * the test, even when the call fails.
 */
#include "hubclient/hubclient.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <string>

#include "fake_hqu.h"

namespace {

class HubclientTest : public ::testing::Test {
protected:
    // The port and timeout are set through a free function and outlast a test, so setting them
    // here also undoes what NoServerGivesNoConnection leaves behind.
    void SetUp() override { SetHqUPortAndTimeout(hqu_.port(), 5); }

    // The length 12 counts itself, the word and the status. What the word means depends on the
    // call: a reply kind for StartTaskServer, the byte count of the data for GetTaskServerList,
    // the number of plans for GetTaskPlans.
    static std::vector<char> head(int32_t word, int32_t status) {
        return Bytes().i32(12).i32(word).i32(status).take();
    }

    // The length 60 counts itself: 4 bytes, 52 of text and 4 of status.
    static std::vector<char> text_reply(const std::string& text, int32_t status) {
        return Bytes().i32(60).text(text, 52).i32(status).take();
    }

    // Uses the library's own SerializeIn, so the reply carries a buffer the client can rebuild.
    // The bytes are copied out before the wrap is released.
    std::vector<char> packed_task(const std::string& id) {
        ZQMonitorTask task;
        task.id = id;
        task.className = "cpu";
        TaskWrap* wrap = nullptr;
        EXPECT_TRUE(SerializeIn(&task, &wrap));
        std::vector<char> bytes(wrap->data, wrap->data + wrap->length);
        ReleaseTaskWrap(wrap);
        return bytes;
    }

    // The server text and the buffer follow without NULs, so the two sizes alone tell where each
    // ends. An empty server text gives size 0.
    Bytes full_record(const std::string& server, const std::vector<char>& buffer) {
        Bytes b;
        b.i32(12).i32(static_cast<int32_t>(server.size())).i32(static_cast<int32_t>(buffer.size()));
        b.raw(std::vector<char>(server.begin(), server.end())).raw(buffer);
        return b;
    }

    static void free_tasks(std::list<Task*>& tasks) {
        for (Task* t : tasks) DeleteTask(t);
        tasks.clear();
    }

    // A new peer for each test, so request indexes and the connection count start from 0.
    FakeHqU hqu_;
    const char* address_ = "127.0.0.1";
};

TEST_F(HubclientTest, HeartbeatSendsItsHeadAndChecksTheReplyKind) {
    hqu_.Reply(head(1, 0));
    EXPECT_EQ(DoTSHeartbeat(address_, 7), 0);
    FakeHqU::Request r = hqu_.WaitRequest(0);
    // The 64 bytes are the length, command 32, 52 zero bytes where a name would stand, and the
    // call's number as the last word.
    std::vector<char> expected = Bytes().i32(64).i32(32).zeros(52).i32(7).take();
    EXPECT_EQ(r.head, expected);

    // Kind 2 is refused here but accepted by DoDSHeartbeatEx below: the expected kind belongs to
    // the call.
    hqu_.Reply(head(2, 0));
    EXPECT_EQ(DoTSHeartbeat(address_, 8), hubclient::kMalformedReply);
    hqu_.Reply(head(2, 0));
    EXPECT_EQ(DoDSHeartbeatEx(address_, "DS1", 9), 0);
    // Index 2, because the refused exchange above was request 1.
    EXPECT_EQ(hqu_.WaitRequest(2).name(), "DS1");
    EXPECT_EQ(hqu_.WaitRequest(2).command(), 97);
}

TEST_F(HubclientTest, ReplyHeadChecks) {
    struct Case {
        const char* name;
        std::vector<char> reply;
        int expected;
    };
    // A whole head with wrong words is malformed, while 8 bytes of 12, or a close without bytes,
    // is a failed receive. A non-zero status in a good head becomes the return value.
    const Case cases[] = {
        {"first word 13", Bytes().i32(13).i32(1).i32(7).take(), hubclient::kMalformedReply},
        {"wrong kind", head(2, 0), hubclient::kMalformedReply},
        {"status passed through", head(1, 7), 7},
        {"short head", Bytes().i32(12).i32(1).take(), hubclient::kReceiveFailed},
        {"no answer", {}, hubclient::kReceiveFailed},
    };
    for (const auto& c : cases) {
        hqu_.Reply(c.reply);
        EXPECT_EQ(StartTaskServer(address_, "TS1"), c.expected) << c.name;
    }
}

TEST_F(HubclientTest, ArgumentsAreCheckedBeforeConnecting) {
    // The two lengths lie on either side of the limit: 49 characters are sent whole, 50 are
    // refused.
    const std::string name49(49, 'n'), name50(50, 'n');
    std::string out;
    TSInfo info;
    EXPECT_EQ(StartTaskServer(address_, name50.c_str()), hubclient::kBadArgument);
    EXPECT_EQ(StartTaskServer(nullptr, "TS1"), hubclient::kBadArgument);
    EXPECT_EQ(RemoveTS(address_, nullptr), hubclient::kBadArgument);
    EXPECT_EQ(QueryTSInfo(address_, name50.c_str(), info), hubclient::kBadArgument);
    EXPECT_EQ(QueryWhereDevInTS(address_, nullptr, out), hubclient::kBadArgument);
    // The count of 0 proves that the five refusals came before connecting, and makes the next
    // request number 0.
    EXPECT_EQ(hqu_.connections(), 0u);

    hqu_.Reply(head(1, 0));
    EXPECT_EQ(StopTaskServer(address_, name49.c_str()), 0);
    EXPECT_EQ(hqu_.WaitRequest(0).name(), name49);
    hqu_.Reply(head(1, 0));
    // Null is accepted here and sent as an empty name, unlike in RemoveTS above.
    EXPECT_EQ(RemoveDeadTS(address_, nullptr), 0);
    EXPECT_EQ(hqu_.WaitRequest(1).name(), "");
    EXPECT_EQ(hqu_.WaitRequest(1).command(), 294);
}

TEST_F(HubclientTest, NoServerGivesNoConnection) {
    SetHqUPortAndTimeout(1, 0);  // nothing listens on port 1
    EXPECT_EQ(BalanceDBS(address_), hubclient::kNoConnection);
    SetHqUPortAndTimeout(0, 0);  // changes nothing
    EXPECT_EQ(BalanceDBS(address_), hubclient::kNoConnection);
}

TEST_F(HubclientTest, WhereQueriesAssignTheTextOnlyOnSuccess) {
    std::string ts = "unchanged";
    hqu_.Reply(text_reply("TS1", 0));
    EXPECT_EQ(QueryWhereDevInTS(address_, "1.SD.1", ts), 0);
    EXPECT_EQ(ts, "TS1");
    FakeHqU::Request r = hqu_.WaitRequest(0);
    EXPECT_EQ(r.command(), 278);
    EXPECT_EQ(r.argument(), 7);
    // The argument word is the body length with its NUL: 6 characters and 1 make 7. The explicit 7
    // brings that NUL into the comparison.
    EXPECT_EQ(std::string(r.body.data(), r.body.size()), std::string("1.SD.1", 7));

    ts = "unchanged";
    hqu_.Reply(text_reply("ignored", 5));
    EXPECT_EQ(QueryWhereTaskInTS(address_, "task", ts), 5);
    EXPECT_EQ(ts, "unchanged");
    // The length word says 61 for a reply of 60 bytes.
    hqu_.Reply(Bytes().i32(61).text("x", 52).i32(0).take());
    EXPECT_EQ(QueryTSAddressByName(address_, "TS1", ts), hubclient::kMalformedReply);
    // A text field without NUL yields its full width.
    hqu_.Reply(Bytes().i32(60).text(std::string(52, 'a'), 52).i32(0).take());
    EXPECT_EQ(QueryDBSAddressByName(address_, "DB1", ts), 0);
    EXPECT_EQ(ts, std::string(52, 'a'));
}

TEST_F(HubclientTest, ServerRecordsAreReadFieldByField) {
    Bytes ts;
    // The texts end at 204 and the four numbers at 220; 4 zero bytes bring the first double to
    // 224, a multiple of 8. The next number ends at 236, 8 zero bytes lead to the flag word at
    // 244, and two doubles and the time end at 272.
    ts.i32(272).text("TS1", 50).text("Task server one", 100).text("127.0.0.1", 50);
    ts.i32(11).i32(12).i32(13).i32(14).zeros(4).f64(2.5).i32(15).zeros(8).i32(12);
    ts.f64(0.5).f64(1.5).i64(1700000000);
    ASSERT_EQ(ts.size(), 272u);
    std::vector<char> reply = head(1, 0);
    std::vector<char> block = ts.take();
    reply.insert(reply.end(), block.begin(), block.end());
    hqu_.Reply(reply);
    TSInfo info;
    ASSERT_EQ(QueryTSInfo(address_, "TS1", info), 0);
    EXPECT_EQ(info.name, "TS1");
    EXPECT_EQ(info.label, "Task server one");
    EXPECT_EQ(info.address, "127.0.0.1");
    EXPECT_EQ(info.number1, 11);
    EXPECT_EQ(info.number4, 14);
    EXPECT_EQ(info.number5, 15);
    // Members do not follow the wire order: value3 is the first double of the record and value2
    // the last.
    EXPECT_EQ(info.value3, 2.5);
    EXPECT_EQ(info.value2, 1.5);
    EXPECT_EQ(info.time, 1700000000);
    EXPECT_FALSE(info.flag1 || info.flag2);
    EXPECT_TRUE(info.flag3 && info.flag4);  // flag word 12

    DBSInfo db;
    db.name = "before";
    std::vector<char> bad = head(2, 0);
    // The block is 80 bytes long (4 + 52 + six words of 4) but its first word says 81. The call
    // fails and leaves the caller's record as it was.
    std::vector<char> dbs =
        Bytes().i32(81).text("DB1", 52).i32(1).i32(2).i32(1).zeros(4).i32(3).i32(4).take();
    bad.insert(bad.end(), dbs.begin(), dbs.end());
    hqu_.Reply(bad);
    EXPECT_EQ(QueryDBSInfo(address_, "DB1", db), hubclient::kMalformedReply);
    EXPECT_EQ(db.name, "before");

    HqUOverall overall;
    Bytes o;
    // The sizes add up to 128: 4 + 4 + 13 * 4 + 4 = 64, where the doubles start, and 8 * 8 more.
    o.i32(128).zeros(4);
    for (int i = 1; i <= 13; ++i) o.i32(i * 10);
    o.zeros(4);
    for (int i = 1; i <= 8; ++i) o.f64(i * 0.25);
    hqu_.Reply(o.take());
    ASSERT_EQ(QueryOverall(address_, overall), 0);
    // Checking the last element of each array (13 * 10 and 8 * 0.25) would show a shifted read.
    EXPECT_EQ(overall.number[12], 130);
    EXPECT_EQ(overall.value[7], 2.0);
}

TEST_F(HubclientTest, NameListsAppendInOrder) {
    std::list<std::string> names = {"existing"};
    // 8 is the data length: two texts of 3 characters, each with its NUL.
    std::vector<char> reply = head(8, 0);
    std::vector<char> data = Bytes().cstr("TS1").cstr("TS2").take();
    reply.insert(reply.end(), data.begin(), data.end());
    hqu_.Reply(reply);
    ASSERT_EQ(GetTaskServerList(address_, names), 0);
    EXPECT_EQ(names, (std::list<std::string>{"existing", "TS1", "TS2"}));

    hqu_.Reply(head(0, 0));
    EXPECT_EQ(GetDBServerList(address_, names), 0);
    EXPECT_EQ(names.size(), 3u);

    // A count of three with two texts appends the two.
    std::list<std::string> devices;
    // 10 bytes of data: 4 for the count and 3 for each text.
    reply = head(10, 0);
    data = Bytes().i32(3).cstr("d1").cstr("d2").take();
    reply.insert(reply.end(), data.begin(), data.end());
    hqu_.Reply(reply);
    EXPECT_EQ(QueryAllDevInTS(address_, "TS1", devices), 0);
    EXPECT_EQ(devices, (std::list<std::string>{"d1", "d2"}));

    // Data lengths beyond the limit are refused before anything is allocated.
    hqu_.Reply(head(0x7FFFFFFF, 0));
    ::setenv("TARVEX_HUBCLIENT_MAX_REPLY", "1000", 1);
    // The limit of 1000 holds for this call alone. No data is scripted, since the length in the
    // head is enough for the refusal.
    EXPECT_EQ(GetTaskServerListByType(address_, names, 2), hubclient::kUnusableLength);
    ::unsetenv("TARVEX_HUBCLIENT_MAX_REPLY");
    EXPECT_EQ(hqu_.WaitRequest(3).argument(), 2);
}

TEST_F(HubclientTest, LinkedListsKeepCompleteNodes) {
    std::vector<char> reply = head(0, 0);
    std::vector<char> data = Bytes().cstr("TS1").cstr("one").cstr("10.0.0.1").cstr("TS2").take();
    // Puts the data length into the low byte of the head's second word: 4 + 4 + 9 + 4 = 21, which
    // fits one byte.
    reply[4] = static_cast<char>(data.size());
    reply.insert(reply.end(), data.begin(), data.end());
    hqu_.Reply(reply);
    TSInfoList* list = nullptr;
    // A node takes three texts and "TS2" stands alone, so it is dropped. The complete node is
    // still handed out with the error and must be freed.
    EXPECT_EQ(GetTaskServerListEx(address_, &list), hubclient::kIncompleteList);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->name, "TS1");
    EXPECT_EQ(list->address, "10.0.0.1");
    EXPECT_EQ(list->next, nullptr);
    FreeTSInfoList(list);
    FreeTSInfoList(nullptr);
    FreeDBSInfoList(nullptr);
}

TEST_F(HubclientTest, RegistrationBlocksAndReplies) {
    RegTSInfo info;
    info.name = "TS9";
    info.label = std::string(99, 'l');
    info.address = "127.0.0.1";
    info.number1 = 1;
    info.value1 = 3.5;
    info.flag2 = true;
    Bytes r;
    r.i32(212).text("TS9", 50).text("label", 100).text("127.0.0.1", 50).u8(2).zeros(3).i32(0);
    hqu_.Reply(r.take());
    RegTSReply reply;
    // Set beforehand, so the false checked below must have been written by the call.
    reply.flag1 = true;
    ASSERT_EQ(RegisterTS(address_, info, reply), 0);
    EXPECT_FALSE(reply.flag1);  // only the byte 1 is true
    EXPECT_EQ(reply.label, "label");
    FakeHqU::Request sent = hqu_.WaitRequest(0);
    ASSERT_EQ(sent.body.size(), 240u);
    EXPECT_EQ(sent.body[0], static_cast<char>(240));
    EXPECT_EQ(std::string(sent.body.data() + 4), "TS9");
    // Flags travel as single bytes: flag2, set above, is the 1 at offset 233, and the byte before
    // it stays 0.
    EXPECT_EQ(sent.body[232], 0);
    EXPECT_EQ(sent.body[233], 1);

    // A label of 100 characters is refused after connecting, before anything is sent.
    info.label = std::string(100, 'l');
    EXPECT_EQ(RegisterTS(address_, info, reply), hubclient::kBadArgument);

    RegDSInfoEx ds;
    ds.name = "DS1";
    ds.text2 = "two";
    ds.text3 = "three";
    hqu_.Reply(
        Bytes().i32(160).text("first", 52).i32(0).text("at sixty", 50).text("at 110", 50).take());
    std::string t1, t2, t3;
    ASSERT_EQ(RegisterDSEx(address_, ds, t1, t2, t3), 0);
    EXPECT_EQ(t1, "first");
    // The last two results are crossed against the wire order: the second comes from offset 110,
    // the third from offset 60 (4 + 52 + 4).
    EXPECT_EQ(t2, "at 110");
    EXPECT_EQ(t3, "at sixty");
}

TEST_F(HubclientTest, GetAllTasksReadsFullAndShortRecords) {
    std::list<Task*> tasks;
    std::vector<char> reply = head(1, 0);
    // After the head come 12 and the counts of full and short records, here both 0.
    std::vector<char> rest = Bytes().i32(12).i32(0).i32(0).take();
    reply.insert(reply.end(), rest.begin(), rest.end());
    hqu_.Reply(reply);
    EXPECT_EQ(GetAllTasks(address_, tasks, nullptr), 0);
    EXPECT_TRUE(tasks.empty());

    Bytes b;
    b.raw(head(1, 0)).i32(12).i32(1).i32(1);
    b.raw(full_record("TS1", packed_task("1.SD.1.SubMonitor.cpu_1")).take());
    // A short record has no task buffer: 60 bytes with a number and the server text, then a text
    // length of 6 ("short" and its NUL) and the text, which becomes the id.
    b.i32(60).i32(77).text("TS2", 52).i32(6).cstr("short");
    hqu_.Reply(b.take());
    ASSERT_EQ(GetAllTasks(address_, tasks, "TS1"), 0);
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks.front()->id, "1.SD.1.SubMonitor.cpu_1");
    EXPECT_STREQ(tasks.front()->taskServer, "TS1");
    EXPECT_FALSE(tasks.front()->noData);
    EXPECT_TRUE(tasks.back()->noData);
    EXPECT_EQ(tasks.back()->id, "short");
    EXPECT_EQ(tasks.back()->number1, 77);
    EXPECT_STREQ(tasks.back()->taskServer, "TS2");
    free_tasks(tasks);

    // A short record that breaks off is reported, not taken for success.
    Bytes cut;
    cut.raw(head(1, 0)).i32(12).i32(1).i32(1);
    cut.raw(full_record("TS1", packed_task("a")).take());
    cut.i32(61).i32(0).text("TS2", 52);
    hqu_.Reply(cut.take());
    EXPECT_EQ(GetAllTasks(address_, tasks, nullptr), hubclient::kMalformedReply);
    // The full record read before the break stays in the list, so a failed call can still leave
    // tasks to free.
    EXPECT_EQ(tasks.size(), 1u);
    free_tasks(tasks);
}

TEST_F(HubclientTest, TaskRecordsReuseTheServerTextAndRefuseBadBuffers) {
    std::list<Task*> tasks;
    Bytes b;
    b.raw(head(1, 0)).i32(12).i32(3).i32(5);  // short records announced but not read for class
    b.raw(full_record("TS1", packed_task("a")).take());
    b.raw(full_record("", packed_task("b")).take());
    std::vector<char> broken = packed_task("c");
    // Changing one byte is enough to make the rebuild fail; the two tasks before it are kept.
    broken[0] = static_cast<char>(broken[0] + 1);
    b.raw(full_record("", broken).take());
    hqu_.Reply(b.take());
    EXPECT_EQ(GetTaskByClass(address_, "cpu", tasks, nullptr), hubclient::kRebuildFailed);
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_STREQ(tasks.back()->taskServer, "TS1");  // the previous record's text
    free_tasks(tasks);
}

TEST_F(HubclientTest, GetTaskByKind) {
    Task* task = nullptr;
    Bytes shortr;
    // Kind 32 announces a short record, kind 1 below a full one.
    shortr.raw(head(32, 0)).i32(60).i32(3).text("TS1", 52).i32(2).cstr("x");
    hqu_.Reply(shortr.take());
    ASSERT_EQ(GetTask(address_, "x", &task, nullptr), 0);
    ASSERT_NE(task, nullptr);
    EXPECT_TRUE(task->noData);
    EXPECT_EQ(DeleteTask(task), 0);
    EXPECT_EQ(DeleteTask(nullptr), 1);

    task = nullptr;
    hqu_.Reply(head(2, 0));
    EXPECT_EQ(GetTask(address_, "x", &task, nullptr), hubclient::kMalformedReply);
    // A full record without a task buffer.
    hqu_.Reply(Bytes().raw(head(1, 0)).i32(12).i32(3).i32(0).raw({'T', 'S', '1'}).take());
    // The server text arrives but the buffer length is 0, so no task is built and the pointer
    // stays null.
    EXPECT_EQ(GetTask(address_, "x", &task, nullptr), 1);
    EXPECT_EQ(task, nullptr);
}

TEST_F(HubclientTest, PlansAndConcurrencyRecords) {
    auto plan_bytes = [](const std::string& name) {
        TaskPlan plan;
        plan.name = name;
        TaskPlanWrap* wrap = nullptr;
        EXPECT_TRUE(SerializeInTaskPlan(&plan, &wrap));
        std::vector<char> bytes(wrap->data, wrap->data + wrap->length);
        ReleaseTaskPlanWrap(wrap);
        return bytes;
    };
    Bytes b;
    b.raw(head(3, 0));
    for (const char* name : {"p1", "p2", "p3"}) {
        std::vector<char> p = plan_bytes(name);
        // Plans have no common head; each is preceded by its own size.
        b.i32(static_cast<int32_t>(p.size())).raw(p);
    }
    hqu_.Reply(b.take());
    std::list<TaskPlan*> plans;
    const std::string long_name(60, 't');
    ASSERT_EQ(GetTaskPlans(address_, plans, long_name.c_str()), 0);
    EXPECT_EQ(hqu_.WaitRequest(0).name(), "");  // an over-long name is left out
    ASSERT_EQ(plans.size(), 3u);
    EXPECT_EQ(plans.front()->name, "p1");
    EXPECT_EQ(plans.back()->name, "p3");
    for (TaskPlan* p : plans) ReleaseTaskPlan(p);

    ConcurrentBase* record = nullptr;
    Bytes c;
    // The first 12 is the size of what follows, the second the record's own length: two words of 4
    // and "abc" with its NUL.
    c.raw(head(1, 0)).i32(12).i32(12).i32(5).cstr("abc");
    hqu_.Reply(c.take());
    ASSERT_EQ(GetConcurrentBase(address_, "abc", &record, nullptr), 0);
    EXPECT_EQ(record->number, 5);
    ReleaseConcurrentBase(record);

    Bytes bad;
    // The record now claims 13 bytes inside the 12 announced, so the rebuild fails and nothing is
    // added.
    bad.raw(head(1, 0)).i32(12).i32(13).i32(5).cstr("abc");
    hqu_.Reply(bad.take());
    std::list<ConcurrentBase*> records;
    EXPECT_EQ(GetConcurrentBaseByStr(address_, "a", records, nullptr), hubclient::kRebuildFailed);
    EXPECT_TRUE(records.empty());
}

}  // namespace
