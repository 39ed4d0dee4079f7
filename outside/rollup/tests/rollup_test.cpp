/*
 * Checks the state conversions over ordinary, unknown and extreme codes, then reads a table's
 * state through a real Datalane connection. For the latter a data server runs inside the test on a
 * temporary folder, loaded from a fixture written on the spot. The server must be started and
 * loaded, and its port made known, before OpenDB is called.
 */
#include <climits>
#include <cstdint>
#include <filesystem>

#include <gtest/gtest.h>

#include <string>

#include "datalane/datalane.h"
#include "rollup/rollup.h"
#include "standins/data_server.h"
#include "testing/temp_folder.h"

TEST(RollupTest, StateCodesMapToDisplayStates) {
    struct Case {
        std::int32_t code;
        std::int32_t shown;
    };
    // Only 1, 2, 3 and 5 keep their value; the gap at 4, the neighbours 0 and 6 and both ends of
    // the range must give 0.
    const Case cases[] = {{1, 1}, {2, 2}, {3, 3},  {5, 5},   {0, 0},       {4, 0},
                          {6, 0}, {7, 0}, {-1, 0}, {100, 0}, {INT_MAX, 0}, {INT_MIN, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(ZqSrcDataToShowStat(c.code, 0), c.shown) << c.code;
        // The reserved argument changes nothing.
        EXPECT_EQ(ZqSrcDataToShowStat(c.code, 9), c.shown) << c.code;
    }
}

TEST(RollupTest, StoredStatesComeBackUnchanged) {
    for (std::int32_t stored : {0, 1, 2, 3, 4, 5, 17, -3, INT_MAX, INT_MIN})
        EXPECT_EQ(ZqSaveDataToSrcStat(stored), stored);
}

TEST(RollupTest, StoredStatesShowAsTheirCodesDo) {
    for (std::int32_t stored : {0, 1, 2, 3, 4, 5, 6, -1, INT_MAX, INT_MIN})
        EXPECT_EQ(ZqSaveDataToShowStat(stored), ZqSrcDataToShowStat(stored, 0)) << stored;
    // Fixed values besides the comparison above, which would also hold if both functions were
    // wrong in the same way.
    EXPECT_EQ(ZqSaveDataToShowStat(3), 3);
    EXPECT_EQ(ZqSaveDataToShowStat(4), kRollupShowWhite);
}

// The table state over Datalane, against the data server in process: the newest record's state
// of a table, and nothing for a table the server does not hold or a closed handle.
TEST(RollupTest, TheSimpleDynGivesATablesNewestState) {
    tarvex_test::TempFolder folder("tarvex-rollup");
    ASSERT_FALSE(folder.Path().empty());
    std::filesystem::create_directories(folder.File("fixtures"));
    // The older record holds 1 and the newer one 3, so the expected 3 shows that the newest record
    // is read.
    folder.Write("fixtures/states.txt",
                 "database zqdb\ntable 1.SD.1.SubMonitor.Url_1\nfield State int\n"
                 "record now-2h | 1\nrecord now-1h | 3\n");
    standins::DataServerOptions options;
    options.data_dir = folder.File("data");
    // Port 0 lets the system pick a free one; server.port() tells which, and SetServerPort passes
    // it on because OpenDB gets only the address.
    options.port = 0;
    standins::DataServer server(options);
    std::string error;
    ASSERT_TRUE(server.Start(&error)) << error;
    ASSERT_TRUE(server.LoadFixtures(folder.File("fixtures"), &error)) << error;
    SetServerPort(server.port());
    SetTimeout(5);
    void* handle = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenDB("127.0.0.1", "zqdb", "", "", handle, 1), 1);
    TableDYN dyn;
    std::string text = "kept";
    // No record holds -7 and no name is "kept", so an output that was not written can be told from
    // one that was.
    std::int32_t state = -7;
    EXPECT_EQ(ZqGetSimpleDyn(handle, "1.SD.1.SubMonitor.Url_1", dyn, text, state), 1);
    EXPECT_EQ(state, 3);
    EXPECT_EQ(text, dyn.name);
    state = -7;
    text = "kept";
    EXPECT_EQ(ZqGetSimpleDyn(handle, "1.SD.1.SubMonitor.None_9", dyn, text, state), 0);
    EXPECT_EQ(state, -7);
    EXPECT_EQ(text, "kept");
    CloseDBHandle(handle);
    // The value handle had before OpenDB, standing for no open connection.
    void* closed = reinterpret_cast<void*>(-1);
    EXPECT_EQ(ZqGetSimpleDyn(closed, "1.SD.1.SubMonitor.Url_1", dyn, text, state), 0);
    EXPECT_EQ(state, -7);
}
