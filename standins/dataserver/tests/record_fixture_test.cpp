// Generated record sets: each value shape's course, the seed, and the rows the bulk writer leaves
// in a data folder against the rows the server's own append stores for the same records.
#include "standins/record_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "session.h"
#include "table_store.h"

namespace standins::test {
namespace {

// The -1 defaults stand for a figure that was not found in the data line; the range and equality
// checks on the figures then fail instead of passing on a zero.
struct GeneratedRow {
    int64_t time = 0;
    int state = 0;
    std::string error;
    double round_trip = -1;
    int loss = -1;
};

// The records of monitor `index`, their data lines read back into numbers.
std::vector<GeneratedRow> RowsOf(const RecordSetShape& shape, std::size_t index) {
    GeneratedRecords records(shape, index);
    std::vector<GeneratedRow> rows;
    int64_t time = 0;
    std::vector<vorn::VariableData> values;
    // Next fills the same time and values on each turn, and the data pointer reaches into them, so
    // a row copies everything it needs before the next call.
    while (records.Next(time, values)) {
        GeneratedRow row;
        row.time = time;
        EXPECT_EQ(values.size(), 3u);
        row.state = values[0].GetInt();
        row.error = values[1].GetString();
        const char* data = values[2].GetString();
        const char* trip = std::strstr(data, "Round trip time=");
        const char* loss = std::strstr(data, "Packet loss=");
        EXPECT_TRUE(trip && loss) << data;
        if (trip) std::sscanf(trip, "Round trip time=%lf", &row.round_trip);
        if (loss) std::sscanf(loss, "Packet loss=%d", &row.loss);
        rows.push_back(row);
    }
    // The count a generator announces must equal the number of records it really gives, gaps left
    // out.
    EXPECT_EQ(static_cast<int64_t>(rows.size()), records.count());
    return rows;
}

constexpr int64_t kEnd = 1700006400;  // a multiple of 300
constexpr int64_t kDay = 86400;

// One monitor of the given shape, with the step left at its default of 300 seconds: 172800 / 300
// gives the 576 records that the tests below count on.
RecordSetShape TwoDays(RecordShape kind) {
    RecordSetShape shape;
    shape.monitors = {"1.SG.1.SD.1.SubMonitor.Ping_1"};
    shape.shapes = {kind};
    shape.span = 2 * kDay;
    shape.end = kEnd;
    return shape;
}

TEST(GeneratedRecordsTest, EachShapeRunsItsCourseOldestFirst) {
    constexpr int64_t kSteps = 2 * kDay / 300;  // 576
    struct Case {
        RecordShape kind;
        int64_t count;
        int64_t last_time;
    };
    // For Gaps, 576 steps are 12 rounds of 48 with 12 silent steps each, which leaves 576 - 144 =
    // 432 records. The last of them lies 12 steps, or 3600 seconds, before the end.
    const std::vector<Case> cases = {
        {RecordShape::Steady, kSteps, kEnd},
        {RecordShape::Ramp, kSteps, kEnd},
        // Silent for the last 12 of every 48 steps: the last step is silent too.
        {RecordShape::Gaps, kSteps - 12 * 12, kEnd - 12 * 300},
        {RecordShape::Error, kSteps, kEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const std::vector<GeneratedRow> rows = RowsOf(TwoDays(c.kind), 0);
        ASSERT_EQ(static_cast<int64_t>(rows.size()), c.count);
        // The last step falls on the end itself, so 576 steps reach back only 575 intervals.
        EXPECT_EQ(rows.front().time, kEnd - (kSteps - 1) * 300);
        EXPECT_EQ(rows.back().time, c.last_time);
        for (std::size_t i = 1; i < rows.size(); ++i) {
            ASSERT_GT(rows[i].time, rows[i - 1].time);
            // A multiple of the step, not exactly one step, because Gaps leaves holes between
            // neighbours.
            ASSERT_EQ((rows[i].time - rows.front().time) % 300, 0);
        }
        int warnings = 0, errors = 0;
        for (const GeneratedRow& row : rows) {
            // The step comes from the time, not from the row's index, which falls behind the step
            // once Gaps has skipped some.
            const int64_t step = (row.time - rows.front().time) / 300;
            switch (c.kind) {
                case RecordShape::Steady:
                case RecordShape::Gaps:
                    EXPECT_EQ(row.state, 1);
                    EXPECT_EQ(row.error, "");
                    EXPECT_GE(row.round_trip, 0.5);
                    EXPECT_LE(row.round_trip, 3.0);
                    EXPECT_EQ(row.loss, 0);
                    if (c.kind == RecordShape::Gaps) {
                        // Steps 0 to 35 of each round of 48 are recorded, 36 to 47 are silent.
                        EXPECT_LT(step % 48, 36) << step;
                    }
                    break;
                case RecordShape::Ramp:
                    // A warning exactly when the round trip passes the sample's 200 ms.
                    EXPECT_EQ(row.state, row.round_trip > 200 ? 2 : 1) << row.round_trip;
                    if (row.state == 2) {
                        ++warnings;
                        // Searching backwards from position 0 can only match at the start, so this
                        // tests for a prefix.
                        EXPECT_EQ(row.error.rfind("Round trip time ", 0), 0u) << row.error;
                    }
                    break;
                case RecordShape::Error:
                    // The last quarter is in error: 576 - 144 = 432, so steps 432 to 575.
                    if (step >= kSteps - kSteps / 4) {
                        ++errors;
                        EXPECT_EQ(row.state, 3);
                        EXPECT_EQ(row.error, "Packet loss 100 >= 100");
                        EXPECT_EQ(row.loss, 100);
                    } else {
                        EXPECT_EQ(row.state, 1);
                        EXPECT_EQ(row.loss, 0);
                    }
                    break;
            }
        }
        if (c.kind == RecordShape::Ramp) {
            // The tolerances leave room for the noise. A straight climb from 1 to 400 over 575
            // intervals gains about 0.7 ms a step and passes 200 near step 287, so about half the
            // records warn; noise of a millisecond moves that crossing by a step or two.
            EXPECT_NEAR(rows.front().round_trip, 1, 1.01);
            EXPECT_NEAR(rows.back().round_trip, 400, 1.01);
            EXPECT_NEAR(warnings, kSteps / 2, 3);
        }
        if (c.kind == RecordShape::Error) {
            EXPECT_EQ(errors, kSteps / 4);
            EXPECT_EQ(rows.back().state, 3);  // the monitor ends in error
        }
    }
}

TEST(GeneratedRecordsTest, ShapesCycleOverMonitorsAndTheSeedMovesOnlyTheNoise) {
    RecordSetShape shape = TwoDays(RecordShape::Steady);
    shape.monitors = {"a", "b", "c"};
    shape.shapes = {RecordShape::Steady, RecordShape::Error};
    // Shapes are handed out by index modulo their number: with two shapes, monitor 2 starts again
    // at the first.
    EXPECT_EQ(GeneratedRecords(shape, 0).shape(), RecordShape::Steady);
    EXPECT_EQ(GeneratedRecords(shape, 1).shape(), RecordShape::Error);
    EXPECT_EQ(GeneratedRecords(shape, 2).shape(), RecordShape::Steady);
    // Without a list of shapes each monitor is Steady. The comparisons below need this: both
    // monitors now have the same shape, so any difference between them is noise.
    shape.shapes.clear();
    EXPECT_EQ(GeneratedRecords(shape, 1).shape(), RecordShape::Steady);

    auto trips = [](const RecordSetShape& s, std::size_t index) {
        std::vector<double> out;
        for (const GeneratedRow& row : RowsOf(s, index)) out.push_back(row.round_trip);
        return out;
    };
    const std::vector<double> first = trips(shape, 0);
    EXPECT_EQ(trips(shape, 0), first);  // the same shape, the same values
    EXPECT_NE(trips(shape, 1), first);  // another monitor, other noise
    RecordSetShape reseeded = shape;
    reseeded.seed = 2;
    EXPECT_NE(trips(reseeded, 0), first);
    EXPECT_EQ(trips(reseeded, 0).size(), first.size());
}

TEST(GeneratedRecordsTest, WithoutAnEndTheSetEndsAtTheLastWholeStep) {
    RecordSetShape shape = TwoDays(RecordShape::Steady);
    // An end of 0 means the present, rounded down to a multiple of the step: a clock at 1700006650
    // gives 1700006400.
    shape.end = 0;
    const int64_t before = NowSeconds();
    const int64_t end = RecordSetEnd(shape);
    EXPECT_EQ(end % 300, 0);
    // Rounding down takes off at most 299 seconds. The upper bound reads the clock again, since it
    // may have moved on since the first reading.
    EXPECT_GT(end, before - 300);
    EXPECT_LE(end, NowSeconds());
    shape.span = 0;  // no whole step: no records
    EXPECT_EQ(GeneratedRecords(shape, 0).count(), 0);
}

TEST(GeneratedRecordsTest, MonitorIdsOfAnObjectSet) {
    // Of the 15 objects the top takes 1 and group 1 takes 1 + 2 * 5 = 11; the last 3 are group 2,
    // its first device and one monitor. Only the monitors are returned, 8 + 1 = 9.
    const std::vector<std::string> ids = GeneratedMonitorIds({15, 2, 4, 1, "7"});
    const std::vector<std::string> want = {
        "7.SG.1.SD.1.SubMonitor.Ping_1", "7.SG.1.SD.1.SubMonitor.Ping_2",
        "7.SG.1.SD.1.SubMonitor.Ping_3", "7.SG.1.SD.1.SubMonitor.Ping_4",
        "7.SG.1.SD.2.SubMonitor.Ping_1", "7.SG.1.SD.2.SubMonitor.Ping_2",
        "7.SG.1.SD.2.SubMonitor.Ping_3", "7.SG.1.SD.2.SubMonitor.Ping_4",
        "7.SG.2.SD.1.SubMonitor.Ping_1"};
    EXPECT_EQ(ids, want);
}

class RecordSetWriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        // The process id and a random number keep test runs at the same time out of each other's
        // folder. The folder is only named here; the writer makes it.
        dir_ = std::filesystem::temp_directory_path() /
               ("standins-records-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    }
    void TearDown() override {
        // The error code overload does not throw for a folder that cannot be removed, so cleaning
        // up does not fail a test.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::shared_ptr<Database> Open(TableStore& store, const std::string& name) {
        std::shared_ptr<Database> db;
        EXPECT_EQ(store.OpenDatabase(name, true, db), 1);
        return db;
    }
    std::filesystem::path dir_;
};

// Every shape, read back from the folder, is what the server's own append stores for the same
// records: times, value bytes, ids in order, and the dynamic state the tree shows.
TEST_F(RecordSetWriteTest, TheFolderHoldsWhatTheServersAppendStores) {
    RecordSetShape shape;
    // Five monitors over four shapes: the fifth wraps round to Steady, so one shape is also
    // written for a second monitor.
    shape.monitors = {"m.steady", "m.ramp", "m.gaps", "m.error", "m.steady2"};
    shape.shapes = {RecordShape::Steady, RecordShape::Ramp, RecordShape::Gaps, RecordShape::Error};
    shape.span = kDay;
    shape.step = 600;
    shape.end = kEnd;
    std::string error;
    int64_t expected = 0;
    for (std::size_t i = 0; i < shape.monitors.size(); ++i)
        expected += GeneratedRecords(shape, i).count();
    ASSERT_EQ(WriteRecordSet(dir_.string(), shape, &error), expected) << error;

    // The store is opened once the bulk write is done. Both databases live in it: "zqdb" as the
    // writer left it, and "reference", filled below through Append.
    TableStore store((dir_ / "db").string());
    std::shared_ptr<Database> written = Open(store, "zqdb");
    std::shared_ptr<Database> appended = Open(store, "reference");
    std::vector<FieldDef> fields;
    for (const auto& [name, type] : GeneratedRecordFields()) fields.push_back({name, type});
    // The names come back sorted, not in the order of the shape's monitors.
    EXPECT_EQ(written->TableNames(),
              (std::vector<std::string>{"m.error", "m.gaps", "m.ramp", "m.steady", "m.steady2"}));
    for (std::size_t i = 0; i < shape.monitors.size(); ++i) {
        const std::string& table = shape.monitors[i];
        SCOPED_TRACE(table);
        ASSERT_EQ(appended->CreateTable(table, fields, 2, 0, ""), 1);
        // A new generator for the same shape and index repeats the same records, so the reference
        // gets exactly what the writer was given.
        GeneratedRecords records(shape, i);
        int64_t time = 0;
        std::vector<vorn::VariableData> values;
        while (records.Next(time, values))
            ASSERT_EQ(appended->Append(table, values, time, nullptr), 1);

        Selector all;
        all.kind = 3;
        TableInfo ours, theirs;
        std::vector<StoredRecord> got, want;
        ASSERT_EQ(written->Select(table, all, ours, got), 1);
        ASSERT_EQ(appended->Select(table, all, theirs, want), 1);
        // The field lists are compared in their written form, which covers names, types and order
        // in one check.
        EXPECT_EQ(WriteFieldList(ours.fields), WriteFieldList(theirs.fields));
        EXPECT_EQ(ours.flags, 2u);
        ASSERT_EQ(got.size(), want.size());
        ASSERT_EQ(static_cast<int64_t>(got.size()), records.count());
        for (std::size_t k = 0; k < got.size(); ++k) {
            // Ids start at 1 and run without holes, even for the Gaps monitor, whose times have
            // them.
            EXPECT_EQ(got[k].id, static_cast<int64_t>(k + 1));
            EXPECT_EQ(got[k].id, want[k].id);
            EXPECT_EQ(got[k].time, want[k].time);
            EXPECT_EQ(got[k].stored, got[k].time);  // arrived when it was taken
            EXPECT_EQ(got[k].values, want[k].values);
        }
        // The dynamic state is more than the rows: the writer must also leave the count, the
        // current state, the time it began and the newest record as Append would.
        Database::Dyn a, b;
        ASSERT_EQ(written->GetDyn(table, a), 1);
        ASSERT_EQ(appended->GetDyn(table, b), 1);
        EXPECT_EQ(a.count, b.count);
        EXPECT_EQ(a.state, b.state);
        EXPECT_EQ(a.state_since, b.state_since);
        EXPECT_EQ(a.newest.values, b.newest.values);
    }
    Database::Dyn error_dyn;
    ASSERT_EQ(written->GetDyn("m.error", error_dyn), 1);
    EXPECT_EQ(error_dyn.state, 3);
    // A day in steps of 600 is 144 records, a quarter of them 36. The first record in error lies
    // 35 steps before the end, at kEnd - 21000.
    EXPECT_EQ(error_dyn.state_since, kEnd - (kDay / 600 / 4 - 1) * 600);
}

TEST_F(RecordSetWriteTest, ATableThatExistsAndABadShapeAreRefused) {
    RecordSetShape shape = TwoDays(RecordShape::Steady);
    shape.monitors = {"a", "b"};
    std::string error;
    ASSERT_EQ(WriteRecordSet(dir_.string(), shape, &error), 2 * 576) << error;
    // The new table comes first, so the writer has to notice a table that exists further down the
    // list as well, and name it.
    shape.monitors = {"c", "b"};
    EXPECT_EQ(WriteRecordSet(dir_.string(), shape, &error), -1);
    EXPECT_NE(error.find("table b"), std::string::npos) << error;
    TableStore store((dir_ / "db").string());
    Database::Dyn dyn;
    ASSERT_EQ(Open(store, "zqdb")->GetDyn("b", dyn), 1);
    // Still 576 and not 1152: the refused write added nothing to it.
    EXPECT_EQ(dyn.count, 576);  // the existing table as it was

    struct Bad {
        int64_t span, step;
    };
    // A span of 100 with a step of 300 holds no whole step. The generator just counts 0 records
    // for a span too short, while the writer refuses it.
    for (const Bad& bad : {Bad{kDay, 0}, Bad{kDay, -5}, Bad{100, 300}}) {
        shape.span = bad.span;
        shape.step = bad.step;
        // A table name not used before, so only the span or the step can be the reason for the
        // refusal.
        shape.monitors = {"d"};
        error.clear();
        EXPECT_EQ(WriteRecordSet(dir_.string(), shape, &error), -1);
        EXPECT_FALSE(error.empty());
    }
    // Starting from a good shape again leaves the database name as the only thing to refuse.
    shape = TwoDays(RecordShape::Steady);
    shape.database = "../outside";
    EXPECT_EQ(WriteRecordSet(dir_.string(), shape, &error), -1);
    EXPECT_NE(error.find("database"), std::string::npos) << error;
}

}  // namespace
}  // namespace standins::test
