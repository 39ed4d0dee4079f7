// The alert-event record: the readers over whatever a record map holds, the writers against the
// stand-in data server's sample events (the count and the table a row came from kept), the move
// into the history table and the announcements on "alertmq".
#include <gtest/gtest.h>

#include <list>
#include <optional>
#include <string>
#include <vector>

#include "alert_servers.h"
#include "console/alerts/alert_event_records.h"
#include "datalane/datalane.h"

namespace {

using alerts::AlertEventFields;
using alerts::AlertEventRow;
using alerts::AlertEventTable;

// Wraps seconds in a value of the time kind, the only kind these tests expect the reader to accept
// for a time field.
vorn::VariableData TimeOf(std::int64_t seconds) {
    vorn::VariableData value;
    value.SetTimeFace(vorn::TimeFace(seconds));
    return value;
}

TEST(AlertEventReaderTest, EachFieldReplacesItsValueAndAbsentOrWrongKindsKeepTheRow) {
    struct Case {
        const char* name;
        AlertEventFields fields;
        // What the row holds afterwards.
        int level, count, confirmer, updateId;
        std::int64_t begin;
        const char* remark;
    };
    // An empty record leaves a new row's defaults: count 1 and confirmer -1. In the last case "2"
    // is read as 2, but "x" becomes 0 and so replaces the default count of 1, whereas "yesterday"
    // leaves the begin time at 0. The number 17 turns into the text "17".
    const std::vector<Case> cases = {
        {"nothing", {}, 0, 1, -1, 0, 0, ""},
        {"all current fields",
         {{"EventLevel", 3},
          {"EventNum", 5},
          {"ConfirmMan", 2},
          {"UpdateId", 44},
          {"BeginTime", TimeOf(1000)},
          {"Remark", "CPU high"}},
         3,
         5,
         2,
         44,
         1000,
         "CPU high"},
        // Integers come through their text; a time that is no time is left alone.
        {"texts and wrong kinds",
         {{"EventLevel", "2"}, {"EventNum", "x"}, {"BeginTime", "yesterday"}, {"Remark", 17}},
         2,
         0,
         -1,
         0,
         0,
         "17"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AlertEventRow row;
        // The record id is passed beside the fields, as the map does not hold it.
        alerts::ReadAlertEventRecord(9, c.fields, row);
        EXPECT_EQ(row.m_nRecordId, 9);
        EXPECT_EQ(row.m_table, AlertEventTable::kCurrent);
        EXPECT_EQ(row.m_nEventLevel, c.level);
        EXPECT_EQ(row.m_nEventNum, c.count);
        EXPECT_EQ(row.m_nConfirmMan, c.confirmer);
        EXPECT_EQ(row.m_nUpdateId, c.updateId);
        EXPECT_EQ(row.m_tmBegin.GetTime(), c.begin);
        EXPECT_EQ(row.m_strRemark, c.remark);
    }
}

TEST(AlertEventReaderTest, TheCurrentReaderLeavesTheCloseTimeAndTheHistoryReaderTakesIt) {
    // Both readers get the same map, so the difference in the results comes from the reader alone.
    const AlertEventFields fields = {{"CloseTime", TimeOf(5000)}, {"CloseMan", 3}};
    AlertEventRow current;
    alerts::ReadAlertEventRecord(1, fields, current);
    EXPECT_EQ(current.m_tmClose.GetTime(), 0);
    EXPECT_EQ(current.m_nCloseMan, 0);
    AlertEventRow history;
    EXPECT_TRUE(alerts::ReadHistoryAlertEventRecord(2, fields, history));
    EXPECT_EQ(history.m_table, AlertEventTable::kHistory);
    EXPECT_EQ(history.m_tmClose.GetTime(), 5000);
    EXPECT_EQ(history.m_nCloseMan, 3);
}

TEST(AlertEventValuesTest, TheValuesComeInColumnOrderWithTheirTagsAndTheCountAsRead) {
    AlertEventRow row;
    row.m_tmUpdate = vorn::TimeFace(200);
    row.m_tmBegin = vorn::TimeFace(100);
    row.m_strMonitorId = "1.SD.1.SubMonitor.Ping_1";
    row.m_strDeviceId = "1.SD.1";
    row.m_strSource = "monitor";
    row.m_nEventLevel = 3;
    row.m_strEventType = "Ping";
    row.m_nEventNum = 5;
    row.m_strRemark = "lost";
    row.m_strConfirmTime = "2026-12-20 01:00:00";
    row.m_nConfirmMan = 2;
    row.m_strConfirmContent = "seen";
    row.m_nUpdateId = 4;
    row.m_tmClose = vorn::TimeFace(300);
    row.m_nCloseMan = 7;
    const std::list<vorn::VariableData> values = alerts::HistoryAlertEventValues(row);
    // Tag 9 is a time, 1 a text and 3 an integer. The list has one entry for each history column,
    // so a column added or moved in the writer has to be changed here too.
    const std::vector<int> tags = {9, 9, 1, 1, 1, 3, 1, 3, 1, 1, 3, 1, 3, 9, 3};
    // Only entries with tag 1 are compared; the empty ones at the other positions just keep the
    // index in step with tags.
    const std::vector<std::string> texts = {
        "", "",     "1.SD.1.SubMonitor.Ping_1", "1.SD.1", "monitor", "", "Ping",
        "", "lost", "2026-12-20 01:00:00",      "",       "seen",    "", "",
        ""};
    // Must stop the test on a mismatch, because the loop below indexes tags and texts by the
    // position in values.
    ASSERT_EQ(values.size(), tags.size());
    std::size_t i = 0;
    for (const vorn::VariableData& value : values) {
        SCOPED_TRACE(i);
        EXPECT_EQ(value.GetType(), tags[i]);
        if (tags[i] == 1) {
            EXPECT_STREQ(value.GetString(), texts[i].c_str());
        }
        ++i;
    }
    // Level, count, confirmer and update id, in that order. The count stays 5 as read and is not
    // raised by writing. The current table has 13 values, the 15 of the history less the close
    // time and the closer.
    const std::vector<int> ints = {3, 5, 2, 4};
    std::vector<int> got;
    for (const vorn::VariableData& value : alerts::AlertEventValues(row))
        if (value.GetType() == 3) got.push_back(value.GetInt());
    EXPECT_EQ(got, ints);
    EXPECT_EQ(alerts::AlertEventValues(row).size(), 13u);
}

// The sample's events on the stand-in: rows read back by record id from either table.
class AlertEventStoreTest : public ::testing::Test {
protected:
    // The servers are a member and so already exist when SetUp opens the database; TearDown closes
    // the handle before they go.
    void SetUp() override { ASSERT_EQ(OpenDB("127.0.0.1", "zqdb", "", "", db_, 1), 1); }
    void TearDown() override { CloseDBHandle(db_); }

    // Returns an empty list when the table cannot be selected, so a failure shows up in the
    // callers' size checks. The cursor is closed before the record set it was taken from.
    std::vector<AlertEventRow> Read(const char* table) {
        std::vector<AlertEventRow> rows;
        void* set = nullptr;
        if (SelectAllRecord(db_, set, table) != 1) return rows;
        void* cursor = nullptr;
        if (GetCursor(set, cursor) == 1) {
            AlertEventFields fields;
            std::int64_t id = 0;
            vorn::TimeFace time;
            while (CursorNext(cursor, fields, id, time) == 1) {
                AlertEventRow row;
                // Compares the text and not the pointer, then picks the reader, which also marks
                // the row with its table.
                if (std::string(table) == alerts::kAlertEventTable)
                    alerts::ReadAlertEventRecord(id, fields, row);
                else
                    alerts::ReadHistoryAlertEventRecord(id, fields, row);
                rows.push_back(row);
                // The readers keep a row's value when a field is absent, so a field left over from
                // the previous record would otherwise end up in the next row.
                fields.clear();
            }
            CloseCRHandle(cursor);
        }
        CloseRSHandle(set);
        return rows;
    }
    // A copy of the row with record id `id` of `table`; none when the table has no such row.
    std::optional<AlertEventRow> ById(const char* table, std::int64_t id) {
        // The rows live only as long as this loop, which is why the match is returned by value.
        for (const AlertEventRow& row : Read(table))
            if (row.m_nRecordId == id) return row;
        return std::nullopt;
    }

    // GoogleTest builds a new fixture for each test, so each gets its own servers object; the
    // tests count on finding 4 current and 6 history events at the start.
    alerts_test::AlertServers servers_;
    void* db_ = nullptr;
};

TEST_F(AlertEventStoreTest, AConfirmationKeepsTheEventsCount) {
    std::vector<AlertEventRow> rows = Read(alerts::kAlertEventTable);
    ASSERT_EQ(rows.size(), 4u);
    AlertEventRow& counted = rows[1];
    // A count other than the default 1 is needed here; otherwise a writer that reset it would go
    // unnoticed.
    ASSERT_EQ(counted.m_nEventNum, 5);
    counted.m_nConfirmMan = 2;
    counted.m_strConfirmContent = "on it";
    ASSERT_TRUE(alerts::WriteAlertEventRecord(counted, db_));
    // Reads the record back from the database, so the checks do not merely see the row changed in
    // memory.
    const std::optional<AlertEventRow> back = ById(alerts::kAlertEventTable, counted.m_nRecordId);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->m_nEventNum, 5);
    EXPECT_EQ(back->m_nConfirmMan, 2);
    EXPECT_EQ(back->m_strConfirmContent, "on it");
    EXPECT_EQ(back->m_strRemark, counted.m_strRemark);
    EXPECT_EQ(back->m_tmBegin.GetTime(), counted.m_tmBegin.GetTime());
}

TEST_F(AlertEventStoreTest, AConfirmedHistoryRowGoesToItsOwnRecordOfTheHistoryTable) {
    const std::vector<AlertEventRow> currentBefore = Read(alerts::kAlertEventTable);
    std::vector<AlertEventRow> history = Read(alerts::kHistoryAlertEventTable);
    ASSERT_EQ(history.size(), 6u);
    // History record 1 shares its number with an open event (the CPU warning).
    AlertEventRow closed = history[0];
    ASSERT_EQ(closed.m_nRecordId, 1);
    const std::optional<AlertEventRow> twinBefore = ById(alerts::kAlertEventTable, 1);
    ASSERT_TRUE(twinBefore.has_value());
    closed.m_nConfirmMan = 3;
    closed.m_strConfirmContent = "afterwards";
    // The call is given no table name. The row carries it in m_table, set by the reader, and that
    // has to decide between two records that are both number 1.
    ASSERT_TRUE(alerts::WriteAlertEventRecord(closed, db_));

    const std::optional<AlertEventRow> back =
        ById(alerts::kHistoryAlertEventTable, closed.m_nRecordId);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->m_nConfirmMan, 3);
    EXPECT_EQ(back->m_strConfirmContent, "afterwards");
    // The close time and the closer exist only in the history values, so they show that the row
    // was written with the history's columns.
    EXPECT_EQ(back->m_tmClose.GetTime(), closed.m_tmClose.GetTime());
    EXPECT_EQ(back->m_nCloseMan, 1);
    const std::optional<AlertEventRow> twinAfter = ById(alerts::kAlertEventTable, 1);
    ASSERT_TRUE(twinAfter.has_value());
    // The open event with the same number must be neither changed nor removed, and no new one may
    // appear.
    EXPECT_EQ(Read(alerts::kAlertEventTable).size(), currentBefore.size());
    EXPECT_EQ(twinAfter->m_nConfirmMan, twinBefore->m_nConfirmMan);
    EXPECT_EQ(twinAfter->m_strConfirmContent, twinBefore->m_strConfirmContent);
    EXPECT_EQ(twinAfter->m_strMonitorId, "1.SD.1.SubMonitor.Cpu_1");
}

TEST_F(AlertEventStoreTest, AMoveWritesTheHistoryRecordThenDeletesTheCurrentOne) {
    const AlertEventRow event = Read(alerts::kAlertEventTable)[1];
    ASSERT_TRUE(alerts::MoveAlertEventToHistory(event, db_, vorn::TimeFace(1'800'000'000), 2));
    EXPECT_FALSE(ById(alerts::kAlertEventTable, event.m_nRecordId).has_value());
    // The event's update id is the number of its history record, so the closed event is looked up
    // by that and not by its old record id.
    const std::optional<AlertEventRow> closed =
        ById(alerts::kHistoryAlertEventTable, event.m_nUpdateId);
    ASSERT_TRUE(closed.has_value());
    EXPECT_EQ(closed->m_tmClose.GetTime(), 1'800'000'000);
    EXPECT_EQ(closed->m_nCloseMan, 2);
    EXPECT_EQ(closed->m_nEventNum, 5);
    EXPECT_EQ(closed->m_strMonitorId, event.m_strMonitorId);
}

TEST_F(AlertEventStoreTest, AFailedHistoryWriteDeletesNothingAndHistoryRowsAreNotMoved) {
    AlertEventRow event = Read(alerts::kAlertEventTable)[0];
    event.m_nUpdateId = 999;  // no history record there
    // The history write comes first and its failure ends the move, so the event remains in the
    // current table and is not lost from both.
    EXPECT_FALSE(alerts::MoveAlertEventToHistory(event, db_, vorn::TimeFace(100), 2));
    EXPECT_TRUE(ById(alerts::kAlertEventTable, event.m_nRecordId).has_value());

    AlertEventRow closed = Read(alerts::kHistoryAlertEventTable)[0];
    EXPECT_FALSE(alerts::MoveAlertEventToHistory(closed, db_, vorn::TimeFace(100), 2));
    // History record 1 shares its number with an open event; a move that ignored the row's table
    // would delete that event and leave 3.
    EXPECT_EQ(Read(alerts::kAlertEventTable).size(), 4u);
}

TEST_F(AlertEventStoreTest, TheAnnouncementsCarryTheRecordIdAsA64BitValueAndTheMonitorAsText) {
    void* queue = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenMQ("127.0.0.1", alerts::kAlertQueue, "", queue, 1, 4), 1);
    // Empties the queue first, so the two messages popped below are the ones pushed here.
    ClearMQ(queue);
    AlertEventRow row;
    // This is 4294967299, one more than 32 bits can hold by a margin of 3; an id cut to 32 bits
    // would come back as 3.
    row.m_nRecordId = 0x1'0000'0003;
    row.m_strMonitorId = "1.SD.1.SubMonitor.Cpu_1";
    EXPECT_EQ(alerts::PushAlertEventConfirm(row, queue), 1);
    EXPECT_EQ(alerts::PushAlertEventDelete(row, queue), 1);
    vorn::VariableData body;
    std::string label;
    std::int64_t time = 0;
    ASSERT_EQ(PopMQMessage(queue, body, label, time, 1000), 1);
    EXPECT_EQ(label, alerts::kConfirmLabel);
    // Tag 4 is the 64-bit integer, distinct from tag 3 used for the ordinary integers of a record.
    EXPECT_EQ(body.GetType(), 4);
    EXPECT_EQ(body.GetInt64(), 0x1'0000'0003);
    ASSERT_EQ(PopMQMessage(queue, body, label, time, 1000), 1);
    EXPECT_EQ(label, alerts::kDeleteLabel);
    // A deletion names the monitor and not the record, so its body is text where the
    // confirmation's was a number.
    EXPECT_STREQ(body.GetString(), "1.SD.1.SubMonitor.Cpu_1");
    CloseZQHandle(queue);
}

}  // namespace
