// The batch verbs over the sample data server: a parameter batch writes the object's own key and
// its input pages, a threshold batch both sets in tree-key form; unknown ids are skipped and
// counted; each accepted batch sends the consoles one change notice of its type; malformed and
// hostile records get their code and change nothing.
#include "batch_verbs.h"

#include <barrier>
#include <cstring>
#include <thread>

#include "zqse_fixture.h"

namespace standins::web {
namespace {

using namespace std::string_literals;

const std::string kPing = "1.SD.1.SubMonitor.Ping_1";
const std::string kCpu = "1.SD.1.SubMonitor.Cpu_1";
// Passed to AnswerBatchVerb as the current time, so stamps in keys and notices can be compared as
// fixed text. The expected 2026-01-01 00:00:00 holds for the UTC zone that SetUp puts in place.
constexpr std::int64_t kBatchNow = 1767225600;  // 2026-01-01 00:00:00 UTC

// Section and name each end with a zero byte; the value follows a 0x01 byte and ends with its own
// zero. Entry("main", "_frequency_sec", "60") is 24 bytes: 5 + 15 + 1 + 3. The 0x01 marks the kind
// of value: a packed integer in its place is refused with 5001.
std::string Entry(const std::string& section, const std::string& name, const std::string& value) {
    return section + '\0' + name + '\0' + '\x01' + value + '\0';
}
// Each id ends with a zero byte and no count goes ahead of the list, so a reader finds its end
// only by the bytes after it. An empty list adds nothing.
std::string Ids(const std::vector<std::string>& ids) {
    std::string out;
    for (const std::string& id : ids) out += id + '\0';
    return out;
}
// The count "3" must match the entries that follow. The interval goes in twice, as entered and in
// seconds: 5 minutes give _distancetime 5 and _frequency_sec 300. The s suffix keeps the zero byte
// inside the literal, which a plain C string would end at. The 17 closing zeros are spare bytes
// the parser has to accept.
std::string FrequencyRecord(const std::vector<std::string>& ids, int minutes = 5) {
    return "3\0"s + Entry("page1", "_distancetime", std::to_string(minutes)) +
           Entry("page1", "_distancetime_unit", "minute") +
           Entry("main", "_frequency_sec", std::to_string(minutes * 60)) + Ids(ids) +
           std::string(17, '\0');
}
// One threshold set: remark text, expression, number of conditions, then the fields of each
// condition. A full threshold record is two of these followed by the ids.
std::string PackedSet(const std::string& text, const std::string& expression,
                      const std::vector<std::vector<std::string>>& conditions) {
    // The count comes from the list itself, so a set built here always agrees with its conditions;
    // the case with a false count packs its bytes by hand.
    std::string out = PackedText(text) + PackedText(expression) +
                      PackedInt(static_cast<std::int32_t>(conditions.size()));
    // Fields go out in the order given. The callers pass parameter name, value, operator and
    // relation, which come back as zq_paramname, zq_paramvalue, zq_operate and zq_relation.
    for (const auto& c : conditions)
        for (const std::string& t : c) out += PackedText(t);
    return out;
}

// The decoded form of one 5188-byte change notice; Notices fills it from fixed offsets.
struct Notice {
    int kind = 0;
    std::string key, sender, body;
};

// Gives each test a console queue of its own beside the sample server, so a test can check both
// what a batch wrote in the tree and what the consoles were told.
class BatchVerbsTest : public ZqseFixture {
protected:
    void SetUp() override {
        ZqseFixture::SetUp();
        // tzset makes the C library take up the changed TZ; without UTC the expected time stamps
        // would shift with the machine's zone.
        setenv("TZ", "UTC", 1);
        tzset();
        // Opened before the test body runs. Notices pops from this queue alone, so a count of
        // notices is a count of what reached this one console.
        ASSERT_EQ(OpenMQ(host_, "QVXClient1_console-a", "", queue_, 2, 4), 1);
    }
    void TearDown() override {
        // Closed before the base fixture is torn down, while the host the handle was opened on is
        // still there.
        CloseZQHandle(queue_);
        ZqseFixture::TearDown();
    }
    // The true result means only that the verb was recognised: refused records return true as well
    // and carry their error code in the reply.
    std::string Ask(const std::string& verb, const std::string& body) {
        std::string reply;
        EXPECT_TRUE(AnswerBatchVerb(host_, verb, body, kBatchNow, reply));
        return reply;
    }
    // Drains the queue, so a second call returns only what came in since the first. The
    // table-driven tests rely on this to see each case's notices apart.
    std::vector<Notice> Notices() {
        std::vector<Notice> out;
        for (;;) {
            vorn::VariableData message;
            std::string label;
            std::int64_t time = 0;
            if (PopMQMessage(queue_, message, label, time, 0) != 1) break;
            EXPECT_EQ(label, "1204");
            const std::uint8_t* b = message.GetBinaryData();
            EXPECT_EQ(message.GetBinaryLength(), 5188);
            // EXPECT_EQ records a wrong length but goes on, so this break is what keeps the fixed
            // offsets below from reading past a shorter message.
            if (b == nullptr || message.GetBinaryLength() != 5188) break;
            Notice n;
            // Copied bytewise, as the message buffer promises no alignment for an int.
            std::memcpy(&n.kind, b, 4);
            // The texts are read up to their first zero byte. By the offsets the key has 1032
            // bytes (4 to 1036), the sender 56 (1036 to 1092) and the body 4096 (1092 to 5188).
            n.key = reinterpret_cast<const char*>(b + 4);
            n.sender = reinterpret_cast<const char*>(b + 1036);
            n.body = reinterpret_cast<const char*>(b + 1092);
            out.push_back(n);
        }
        return out;
    }
    void* queue_ = reinterpret_cast<void*>(-1);
};

TEST_F(BatchVerbsTest, AnIntervalBatchWritesTheObjectAndItsPageAndTellsTheConsoles) {
    // The reply counts objects, not properties: three entries written to two objects still give
    // changed=2.
    EXPECT_EQ(
        Ask("BatchModifyFrequnce", FrequencyRecord({kPing, "1.SD.1.SubMonitor.Gone_7", kCpu}, 5)),
        "ok..=changed=2;unknown=1");
    for (const std::string& id : {kPing, kCpu}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Property(id, "_frequency_sec"), "300");
        // The record carries no such entry; the verb adds the stamp itself from the time it was
        // given.
        EXPECT_EQ(Property(id, "zq_updatedatatime"), "2026-01-01 00:00:00");
        EXPECT_EQ(Property(id + ".Input.page1", "_distancetime"), "5");
        EXPECT_EQ(Property(id + ".Input.page1", "_distancetime_unit"), "minute");
        EXPECT_EQ(Property(id, "zqpluginname"), id == kPing ? "Ping" : "Cpu") << "others kept";
    }
    // Skipping an unknown id must not create a key for it.
    EXPECT_FALSE(Exists("1.SD.1.SubMonitor.Gone_7"));
    const auto notices = Notices();
    // One notice covers the whole batch, not one per object. The assert also guards the notices[0]
    // reads below.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, 5);
    // Only the changed ids are listed, each closed by a semicolon, with the unknown one left out.
    EXPECT_EQ(notices[0].key, kPing + ";" + kCpu + ";");
    // The body drops the sections and keeps the record's order, with the stamp last.
    EXPECT_EQ(notices[0].body,
              "_distancetime:5;_distancetime_unit:minute;_frequency_sec:300;"
              "zq_updatedatatime:2026-01-01 00:00:00;");
}

TEST_F(BatchVerbsTest, ReCheckAndTaskServerBatchesSendTheirOwnNotices) {
    // The notice bodies differ in form: the re-check body has a= and b= with no closing comma,
    // while the task server body puts zq_fixtsserver first although the record sends it second,
    // and ends with a comma. The number of spare zeros varies too, 19 and 18 here against 17
    // above, and each record is accepted.
    const struct {
        const char* what;
        std::string record;
        std::string id, key, name, value;
        int kind;
        std::string body;
    } cases[] = {
        {"re-check count",
         "1\0"s + Entry("page2", "zq_checkerr", "3") + Ids({kPing}) + std::string(19, '\0'), kPing,
         kPing + ".Input.page2", "zq_checkerr", "3", 8, "a=2026-01-01 00:00:00,b=3"},
        {"two task servers",
         "2\0"s + Entry("main", "zq_canbeloadwhilenofixserver", "1") +
             Entry("main", "zq_fixtsserver", "TS1;TS2") + Ids({"1.SD.1"}) + std::string(18, '\0'),
         "1.SD.1", "1.SD.1", "zq_fixtsserver", "TS1;TS2", 7,
         "zq_fixtsserver=TS1;TS2,zq_canbeloadwhilenofixserver=1,"
         "zq_updatedatatime=2026-01-01 00:00:00,"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Ask("BatchModifyFrequnce", c.record), "ok..=changed=1;unknown=0");
        EXPECT_EQ(Property(c.key, c.name), c.value);
        const auto notices = Notices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].kind, c.kind);
        // The key names the object as sent, not the page below it that was written.
        EXPECT_EQ(notices[0].key, c.id + ";");
        EXPECT_EQ(notices[0].body, c.body);
    }
}

// The first set goes to .Threshold.Warning and the second to .Threshold.Error. Conditions are
// numbered from 1, so the second condition's name is stored as zq_paramname2.
TEST_F(BatchVerbsTest, AThresholdBatchReplacesBothSetsInTreeKeyForm) {
    const std::string record =
        PackedSet("[Loss>=50] or [Time>500]", "1#or#2",
                  {{"packetloss", "50", ">=", ""}, {"roundtrip", "500", ">", "或者"}}) +
        PackedSet("[Loss>=100]", "1", {{"packetloss", "100", ">=", ""}}) +
        Ids({kPing, "9.SD.1.SubMonitor.Gone_1"}) + std::string(20, '\0');
    EXPECT_EQ(Ask("BatchModifyThreshold", record), "ok..=changed=1;unknown=1");
    const std::string warning = kPing + ".Threshold.Warning", error = kPing + ".Threshold.Error";
    EXPECT_EQ(Property(warning, "zq_conditioncount"), "2");
    EXPECT_EQ(Property(warning, "zq_expression"), "1#or#2");
    EXPECT_EQ(Property(warning, "zqthresholdremark"), "[Loss>=50] or [Time>500]");
    EXPECT_EQ(Property(warning, "zq_paramname2"), "roundtrip");
    // The record sent the Chinese word for "or"; the tree holds the plain keyword. A first
    // condition has no relation and keeps it empty.
    EXPECT_EQ(Property(warning, "zq_relation2"), "or");
    EXPECT_EQ(Property(warning, "zq_relation1"), "");
    EXPECT_EQ(Property(error, "zq_conditioncount"), "1");
    EXPECT_EQ(Property(error, "zq_paramvalue1"), "100");
    const auto notices = Notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, 6);
    EXPECT_EQ(notices[0].key, kPing + ";");
    // The warning set travels as alert and the error set as fault. Remark and expression are not
    // part of the notice, and the operator's > is escaped because it sits in an XML attribute.
    EXPECT_EQ(notices[0].body,
              "<threshold zq_updatedatatime=\"2026-01-01 00:00:00\"><alert>"
              "<condition zq_paramname=\"packetloss\" zq_paramvalue=\"50\" zq_operate=\"&gt;=\" "
              "zq_relation=\"\"/><condition zq_paramname=\"roundtrip\" zq_paramvalue=\"500\" "
              "zq_operate=\"&gt;\" zq_relation=\"or\"/></alert><fault><condition "
              "zq_paramname=\"packetloss\" zq_paramvalue=\"100\" zq_operate=\"&gt;=\" "
              "zq_relation=\"\"/></fault></threshold>");
}

// Two codes are told apart: 5001 for bytes that do not parse as a record, 400 for a record that
// parses but holds a section, name or id that is not allowed. One bad id refuses the whole batch,
// unlike an unknown id, which is skipped.
TEST_F(BatchVerbsTest, MalformedAndHostileRecordsGetTheirCodeAndChangeNothing) {
    // A single valid set, used twice where a threshold record should parse and once where the
    // second set has to be missed.
    const std::string set = PackedSet("t", "1", {{"packetloss", "1", ">", ""}});
    // In the row without an end, "60" is a separate literal because a hex escape takes in every
    // hex digit after it, so \x0160 would be a single escape.
    const struct {
        const char* what;
        const char* verb;
        std::string record;
        const char* reply;
    } cases[] = {
        {"empty", "BatchModifyFrequnce", "", "error=5001"},
        {"count not a number", "BatchModifyFrequnce",
         "x\0"s + Entry("main", "_frequency_sec", "60") + Ids({kPing}), "error=5001"},
        {"no entries", "BatchModifyFrequnce", "0\0"s + Ids({kPing}), "error=5001"},
        {"more entries than sent", "BatchModifyFrequnce",
         "2\0"s + Entry("main", "_frequency_sec", "60") + Ids({kPing}), "error=5001"},
        {"a value of another kind", "BatchModifyFrequnce",
         "1\0"s + "main\0_frequency_sec\0"s + PackedInt(60) + Ids({kPing}), "error=5001"},
        {"a value without its end", "BatchModifyFrequnce", "1\0main\0_frequency_sec\0\x01"s + "60",
         "error=5001"},
        {"bytes after the spare zeros", "BatchModifyFrequnce",
         "1\0"s + Entry("main", "_frequency_sec", "60") + Ids({kPing}) + "\0\0x"s, "error=5001"},
        {"a section outside the object", "BatchModifyFrequnce",
         "1\0"s + Entry("..\\ZQ_INI", "_frequency_sec", "60") + Ids({kPing}), "error=400"},
        {"a section of another form", "BatchModifyFrequnce",
         "1\0"s + Entry("page1.x", "_frequency_sec", "60") + Ids({kPing}), "error=400"},
        {"a name with a backslash", "BatchModifyFrequnce",
         "1\0"s + Entry("main", "a\\b", "60") + Ids({kPing}), "error=400"},
        {"a name with a control character", "BatchModifyFrequnce",
         "1\0"s + Entry("main", "a\nb", "60") + Ids({kPing}), "error=400"},
        {"an empty name", "BatchModifyFrequnce", "1\0"s + Entry("main", "", "60") + Ids({kPing}),
         "error=400"},
        {"a hostile id beside a good one", "BatchModifyFrequnce",
         "1\0"s + Entry("main", "_frequency_sec", "60") + Ids({kPing, "1.SD..1"}), "error=400"},
        {"an id with a backslash", "BatchModifyFrequnce",
         "1\0"s + Entry("main", "_frequency_sec", "60") + Ids({"1.SD.1\\..\\x"}), "error=400"},
        {"a level, not an object", "BatchModifyFrequnce",
         "1\0"s + Entry("main", "_frequency_sec", "60") + Ids({"1.SD.1.SubMonitor"}), "error=400"},
        {"thresholds: one set", "BatchModifyThreshold", set + Ids({kPing}), "error=5001"},
        {"thresholds: a count past the bytes", "BatchModifyThreshold",
         PackedText("t") + PackedText("1") + PackedInt(1000) + set + Ids({kPing}), "error=5001"},
        {"thresholds: a hostile id", "BatchModifyThreshold", set + set + Ids({"1.SD.1\x01"}),
         "error=400"},
        {"thresholds: bytes after the ids", "BatchModifyThreshold",
         set + set + Ids({kPing}) + "\0junk"s, "error=5001"},
    };
    // Nothing is reset between the cases, so a change let through by one of them would also show
    // in those after it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Ask(c.verb, c.record), c.reply);
        EXPECT_EQ(Property(kPing, "_frequency_sec"), "<none>");
        // The sample's own first warning condition is roundtrip; the sets sent here have
        // packetloss, so an accepted one would be seen.
        EXPECT_EQ(Property(kPing + ".Threshold.Warning", "zq_paramname1"), "roundtrip");
        // The answer "<no key>" shows that a refused batch has not even created the page, not just
        // left it without properties.
        EXPECT_EQ(Property(kPing + ".Input.page1", "zqname"), "<no key>");
        EXPECT_TRUE(Notices().empty());
    }
}

// Batches that arrive together (a console's resend while the first still runs, two consoles at
// once) write the same new pages and properties: whichever makes one first, the other changes it,
// and both are answered as done.
TEST_F(BatchVerbsTest, BatchesAtOnceOverTheSameNewPagesAllSucceed) {
    constexpr int kSenders = 4, kRounds = 4;
    // Holds the four senders until all have arrived and then starts the next phase by itself, so
    // one barrier lines up every round.
    std::barrier start(kSenders);
    // Sized before the threads start; each thread appends only to its own inner vector, so no lock
    // is needed.
    std::vector<std::vector<std::string>> replies(kSenders);
    std::vector<std::thread> senders;
    for (int t = 0; t < kSenders; ++t)
        senders.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                // A page and two properties no object had before this round.
                const std::string page = "page" + std::to_string(10 + round);
                // All senders write the same zq_round value to the page, but each writes its own
                // number to zq_round_<round>, so there the last writer decides.
                const std::string record =
                    "2\0"s + Entry(page, "zq_round", std::to_string(round)) +
                    Entry("main", "zq_round_" + std::to_string(round), std::to_string(t)) +
                    Ids({kPing, kCpu}) + std::string(17, '\0');
                start.arrive_and_wait();
                std::string reply;
                AnswerBatchVerb(host_, "BatchModifyFrequnce", record, kBatchNow, reply);
                replies[t].push_back(reply);
            }
        });
    // Joined before the replies are read, and before the locals captured by reference go away.
    for (std::thread& sender : senders) sender.join();
    for (int t = 0; t < kSenders; ++t)
        for (int round = 0; round < kRounds; ++round) {
            SCOPED_TRACE("sender " + std::to_string(t) + ", round " + std::to_string(round));
            // Guards the index in the next check.
            ASSERT_EQ(replies[t].size(), static_cast<std::size_t>(kRounds));
            EXPECT_EQ(replies[t][round], "ok..=changed=2;unknown=0");
        }
    for (int round = 0; round < kRounds; ++round)
        for (const std::string& id : {kPing, kCpu}) {
            SCOPED_TRACE(id + ", round " + std::to_string(round));
            EXPECT_EQ(Property(id + ".Input.page" + std::to_string(10 + round), "zq_round"),
                      std::to_string(round));
            // Any of the four senders may have written last, so only the property's presence can
            // be checked, not its value.
            EXPECT_NE(Property(id, "zq_round_" + std::to_string(round)), "<none>");
        }
}

}  // namespace
}  // namespace standins::web
