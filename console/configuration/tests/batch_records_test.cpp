// The batch commands' bytes: BatchParamRecord of the interval, re-check and task-server changes
// (golden bytes, the spare runs), the threshold payload (two packed sets, the ids, 20 zeros, a
// room too small), the grouping of the notices by track queue and the outcome text.
#include <gtest/gtest.h>

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "console/configuration/batch_change.h"
#include "console/configuration/batch_param_record.h"
#include "console/configuration/modify_frequency.h"
#include "console/data/threshold_record.h"

namespace batch_records_test {

using namespace std::string_literals;

// Copies by length, so comparisons cover the whole record and do not stop at its first NUL.
std::string Text(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}
// A packed text value: tag 1, the text, NUL.
std::string Packed(const std::string& text) { return "\x01"s + text + '\0'; }
std::string Zeros(int n) { return std::string(static_cast<std::size_t>(n), '\0'); }

// The expected layout is the number of entries as text, then page, name and packed value of each
// entry, then the ids, then a run of zeros. Each plain text ends with a NUL, which the s suffix
// keeps in the literal; without the suffix the string would end there.
TEST(BatchParamRecordTest, RecordsCarryCountEntriesIdsAndTheirSpareRun) {
    BatchParamRecord retry;
    retry.AddEntry("page2", "zq_checkerr", "3");
    retry.AddId("1.SD.1.SubMonitor.Ping_1");
    BatchParamRecord servers;
    servers.AddEntry("main", "zq_canbeloadwhilenofixserver", "1");
    servers.AddEntry("main", "zq_fixtsserver", "a;b");
    // The ids go in unsorted, and the expected bytes list them in this same order.
    servers.AddId("2.SD.4");
    servers.AddId("1.SD.1");
    // MakeRecord stores an interval twice, in minutes with a unit and in seconds: 5 gives "5" and
    // "300", 600 gives "600" and "36000". For the re-check record the length adds up as 2 + 6 + 12
    // + 3 bytes for count and entry, 25 for the id with its NUL and 19 zeros, 67 in all, the same
    // as 41 + 1 + 25.
    const struct {
        const char* what;
        BatchParamRecord record;
        int spare;
        std::string bytes;
        int lengthRule;  // the length each sender's rule gives
    } cases[] = {
        {"5 minutes for two monitors",
         CModifyFrequency::MakeRecord(5, {"1.SD.1.SubMonitor.Ping_1", "2.SD.1.SubMonitor.Cpu_1"}),
         BatchParamRecord::kFrequencySpare,
         "3\0"s + "page1\0"s + "_distancetime\0"s + Packed("5") + "page1\0"s +
             "_distancetime_unit\0"s + Packed("minute") + "main\0"s + "_frequency_sec\0"s +
             Packed("300") + "1.SD.1.SubMonitor.Ping_1\0"s + "2.SD.1.SubMonitor.Cpu_1\0"s +
             Zeros(17),
         96 + 1 + 3 + 25 + 24},
        {"re-check count 3", retry, BatchParamRecord::kRetrySpare,
         "1\0"s + "page2\0"s + "zq_checkerr\0"s + Packed("3") + "1.SD.1.SubMonitor.Ping_1\0"s +
             Zeros(19),
         41 + 1 + 25},
        {"two task servers, load while absent", servers, BatchParamRecord::kFixServerSpare,
         "2\0"s + "main\0"s + "zq_canbeloadwhilenofixserver\0"s + Packed("1") + "main\0"s +
             "zq_fixtsserver\0"s + Packed("a;b") + "2.SD.4\0"s + "1.SD.1\0"s + Zeros(18),
         79 + 3 + 7 + 7},
        {"no ids", CModifyFrequency::MakeRecord(600, {}), BatchParamRecord::kFrequencySpare,
         "3\0"s + "page1\0"s + "_distancetime\0"s + Packed("600") + "page1\0"s +
             "_distancetime_unit\0"s + Packed("minute") + "main\0"s + "_frequency_sec\0"s +
             Packed("36000") + Zeros(17),
         96 + 3 + 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> bytes = c.record.Build(c.spare);
        EXPECT_EQ(Text(bytes), c.bytes);
        EXPECT_EQ(static_cast<int>(bytes.size()), c.lengthRule);
        // The size of the fields plus the spare run has to foretell the built length, so a change
        // to Build needs the same change in GetFieldsSize.
        EXPECT_EQ(c.record.GetFieldsSize() + c.spare, c.lengthRule);
    }
}

// Fills a set directly from its parts. Each condition lists a name, a value, an operator and the
// word joining it to the condition before, which is empty for the first one; the expression refers
// to the conditions by number, counted from 1.
ThresholdRecord MakeSet(const std::string& text, std::list<ThresholdCondition> conditions,
                        const std::string& expression) {
    ThresholdRecord record;
    record.m_strText = text;
    record.m_strExpression = expression;
    record.m_conditions = std::move(conditions);
    return record;
}

// A packed number is tag 3 and four bytes, lowest first: 2 becomes 03 02 00 00 00.
std::string PackedInt(int n) {
    std::string out = "\x03"s;
    for (int i = 0; i < 4; ++i) out += static_cast<char>((n >> (8 * i)) & 0xff);
    return out;
}

TEST(ThresholdPayloadTest, TwoPackedSetsThenTheIdsThenTwentyZeros) {
    const ThresholdRecord warning =
        MakeSet("[Loss>=50] or [Time>500]",
                {{"PacketLoss", "50", ">=", ""}, {"RoundTrip", "500", ">", "or"}}, "1#or#2");
    const ThresholdRecord error = MakeSet("[Loss>=100]", {{"PacketLoss", "100", ">=", ""}}, "1");
    std::vector<std::uint8_t> payload;
    ASSERT_EQ(BuildThresholdPayload(warning, error, {"1.SD.1.SubMonitor.Ping_1"}, payload), 1);
    // Each set gives its text, its expression and the number of conditions, then four packed texts
    // per condition. An empty text still takes two bytes, the tag and the NUL, so leaving one out
    // would shift all that follows.
    const std::string expected = Packed("[Loss>=50] or [Time>500]") + Packed("1#or#2") +
                                 PackedInt(2) + Packed("PacketLoss") + Packed("50") + Packed(">=") +
                                 Packed("") + Packed("RoundTrip") + Packed("500") + Packed(">") +
                                 Packed("or") + Packed("[Loss>=100]") + Packed("1") + PackedInt(1) +
                                 Packed("PacketLoss") + Packed("100") + Packed(">=") + Packed("") +
                                 "1.SD.1.SubMonitor.Ping_1\0"s + Zeros(20);
    EXPECT_EQ(Text(payload), expected);
    // The id has 24 characters and a NUL, hence 25, and the closing zeros add 20.
    EXPECT_EQ(static_cast<int>(payload.size()),
              warning.GetPackedSize() + error.GetPackedSize() + 25 + 20);

    // Every room short of the whole payload is refused with 20601 (the sets' own code or the
    // payload's), never written past.
    for (int room : {0, 10, warning.GetPackedSize(), static_cast<int>(payload.size()) - 21,
                     static_cast<int>(payload.size()) - 1}) {
        // The rooms end at different places: at the very start, inside the first set, right after
        // it, just before the NUL of the id (20 zeros and that NUL make 21), and one byte short of
        // the end.
        SCOPED_TRACE(room);
        // The buffer is one byte longer than the room it is announced with; that last byte keeps
        // 0xee unless the packer writes past its room.
        std::vector<std::uint8_t> buffer(static_cast<std::size_t>(room) + 1, 0xee);
        // Starting from -1 shows that a refusal sets the count to 0 itself.
        int written = -1;
        EXPECT_EQ(PackThresholdPayload(warning, error, {"1.SD.1.SubMonitor.Ping_1"}, buffer.data(),
                                       room, written),
                  20601);
        EXPECT_EQ(written, 0);
        EXPECT_EQ(buffer.back(), 0xee);
    }
}

// The queue's number is the part of the id before its first full stop, or the whole id when there
// is none. Queues come in the order their first id appears and ids keep their order within a
// queue, so 2.SD.1, 1.SD.1, 2.SD.3 gives the run for 2 with both of its ids, then the run for 1.
// An empty list pushes nothing.
TEST(TrackNoticesTest, OneRunPerTopObjectQueueInGatheredOrder) {
    const struct {
        const char* what;
        std::list<std::string> ids;
        std::vector<std::string> runs;  // "queue: ids"
    } cases[] = {
        {"one top group: the whole list in one run",
         {"1.SD.2.SubMonitor.Ping_1", "1.SD.1.SubMonitor.Cpu_1"},
         {"VEVID-ConfigTrack_1: 1.SD.2.SubMonitor.Ping_1 1.SD.1.SubMonitor.Cpu_1"}},
        {"two top groups, interleaved",
         {"2.SD.1", "1.SD.1", "2.SD.3"},
         {"VEVID-ConfigTrack_2: 2.SD.1 2.SD.3", "VEVID-ConfigTrack_1: 1.SD.1"}},
        {"an id without a full stop", {"7"}, {"VEVID-ConfigTrack_7: 7"}},
        {"none", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> runs;
        PushTrackNotices(c.ids, "MONITOR:UPDATE", "10.0.0.9",
                         [&](const std::string& queue, const std::string& label,
                             const std::list<std::string>& ids, const std::string& server) {
                             EXPECT_EQ(label, "MONITOR:UPDATE");
                             EXPECT_EQ(server, "10.0.0.9");
                             // Each push becomes one line, so the comparison covers the number of
                             // pushes and their order as well as their ids.
                             std::string line = queue + ":";
                             for (const std::string& id : ids) line += " " + id;
                             runs.push_back(line);
                         });
        EXPECT_EQ(runs, c.runs);
    }
}

// Only a result of exactly 1 counts as accepted: positive values such as 2 and 501 give the
// failure text just as 0 and -1 do, so a test for non-zero would be wrong here.
TEST(BatchOutcomeTest, DoneOnlyWhenTheServerAccepted) {
    // The box type is NoticeBox's: 0x40 the information icon, 0 the error icon.
    const struct {
        int result;
        int text;
        int type;
    } cases[] = {{1, 34330, 0x40}, {0, 34366, 0}, {-1, 34366, 0}, {501, 34366, 0}, {2, 34366, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(BatchOutcomeTextId(c.result), c.text) << c.result;
        EXPECT_EQ(BatchOutcomeBoxType(c.result), c.type) << c.result;
    }
}

}  // namespace batch_records_test
