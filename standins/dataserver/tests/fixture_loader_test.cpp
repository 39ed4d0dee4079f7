/*
 * Feeds small fixture sets to the loader and reads the results back through the stores it writes
 * to. A set is read line by line: a key or table line sets the context for the prop, field and
 * record lines after it, and errors name the origin and line number. Each test has its own
 * temporary folder with fresh table, key and ini stores, while queue lines also need a queue store
 * handed to the loader. Most sets are loaded against a fixed present time, so relative times have
 * exact expected values.
 */
#include "fixture_loader.h"

#include <algorithm>
#include <fstream>

#include "arborstore/arborstore.h"
#include "ini_files.h"
#include "key_store.h"
#include "queue_store.h"
#include "test_client.h"
#include "testing/test_paths.h"

namespace standins::test {
namespace {

class FixtureLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time out of each other's
        // folders. Anything left under the same name by an earlier run is removed first, since old
        // tables would make creation fail.
        dir_ = std::filesystem::temp_directory_path() /
               ("standins-fixtures-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "db");
        std::filesystem::create_directories(dir_ / "tmp");
        tables_ = std::make_unique<TableStore>((dir_ / "db").string());
        keys_ = std::make_unique<KeyStore>();
        std::string error;
        ASSERT_TRUE(keys_->Open((dir_ / "tree").string(), (dir_ / "tmp").string(), &error))
            << error;
        ini_ = std::make_unique<IniFiles>((dir_ / "ini").string());
    }
    void TearDown() override {
        // The key and table stores are released before their folder is deleted, so that their
        // files are no longer in use.
        keys_.reset();
        tables_.reset();
        // The error_code form keeps a failed removal from throwing out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Makes a new loader for each call, so the current key, database and table do not carry over
    // from one text to the next, while the stores keep what was written. The origin "set.txt" is
    // what error messages start with. No queue store is set, so a queue line fails here.
    bool Load(const std::string& text, std::string* error) {
        FixtureLoader loader(*tables_, *keys_, *ini_, kNow);
        return loader.LoadText(text, "set.txt", error);
    }

    static constexpr int64_t kNow = 1800000000;
    std::filesystem::path dir_;
    std::unique_ptr<TableStore> tables_;
    std::unique_ptr<KeyStore> keys_;
    std::unique_ptr<IniFiles> ini_;
};

TEST_F(FixtureLoaderTest, LoadsKeysTablesAndIniEntries) {
    std::string error;
    // In prop text and in record cells a backslash keeps a bar as part of the text; a bare bar
    // separates cells. The last record is older than the two before it, which the order check
    // below relies on.
    ASSERT_TRUE(Load(R"(# a small set
entity ZQSE 1.SD.2
prop zqname text Oracle \| db01
prop _important_level int 2
prop zq_updatedatatime time 2026-12-01 08:30:00
key ZQ_INI Config
prop WebPort int 8121
ini dataserver.ini zqmc state = 0
database zqdb
table 1.SD.2.SubMonitor.Cpu_1
field State int
field Error text
field Load double
record now-2h | 1 | | 12.5
record now-1h | 3 | too high \| 95% | 95
record 2026-12-01 10:00:00 | | x |
)",
                     &error))
        << error;

    KeyCursor key;
    // The entity id 1.SD.2 becomes one key per level, each named by the whole dotted prefix.
    // OpenOrCreate would also make a missing key, so it is the property count below that proves
    // the load.
    ASSERT_EQ(keys_->OpenOrCreate("ZQSE", {"1", "1.SD", "1.SD.2"}, key), 1);
    vorn::VariableData value;
    // Values come back through the store; the name was read with its escaped bar.
    std::list<std::pair<std::string, vorn::VariableData>> properties;
    ASSERT_EQ(ARB_SelectKeyPropertys(key.handle(), properties), 1);
    // WebPort is not among the three because the later key line moved the context to another key.
    // The first and last entries are expected in the order of the prop lines.
    ASSERT_EQ(properties.size(), 3u);
    EXPECT_STREQ(properties.front().second.GetString(), "Oracle | db01");
    vorn::TimeFace t;
    ASSERT_TRUE(properties.back().second.GetTimeFace(t));
    // Times are read as UTC: 1796083200 is midnight of 2026-12-01, and 8 h 30 min add 30600.
    EXPECT_EQ(t.GetTime(), 1796113800);

    EXPECT_EQ(ini_->Read("dataserver.ini", "zqmc", "state").value_or("?"), "0");

    std::shared_ptr<Database> db;
    // With create false, this succeeds only if the load made the database.
    ASSERT_EQ(tables_->OpenDatabase("zqdb", false, db), 1);
    Selector all;
    all.kind = 3;
    TableInfo info;
    std::vector<StoredRecord> records;
    ASSERT_EQ(db->Select("1.SD.2.SubMonitor.Cpu_1", all, info, records), 1);
    ASSERT_EQ(records.size(), 3u);
    // Records come back oldest first, not in line order: 10:00 on 2026-12-01 is 1796083200 +
    // 36000, well before now-2h.
    EXPECT_EQ(records[0].time, 1796119200);
    EXPECT_EQ(records[1].time, kNow - 7200);
    EXPECT_EQ(records[2].time, kNow - 3600);
    std::vector<vorn::VariableData> values;
    ASSERT_TRUE(ReadValueList(records[2].values, values));
    EXPECT_EQ(values[0].GetInt(), 3);
    EXPECT_STREQ(values[1].GetString(), "too high | 95%");
    EXPECT_EQ(values[2].GetDouble(), 95.0);
    ASSERT_TRUE(ReadValueList(records[0].values, values));
    EXPECT_EQ(values[0].GetType(), 0) << "an empty cell of a number field is the empty value";
    EXPECT_STREQ(values[1].GetString(), "x");
}

TEST_F(FixtureLoaderTest, ATableLineWithoutFieldsContinuesAnEarlierTable) {
    std::string error;
    ASSERT_TRUE(
        Load("database zqdb\ntable Log\nfield Id int\nfield Text text\n"
             "record now-2h | 1 | first\n",
             &error))
        << error;
    // A later set adds to it with the fields it has; a table never made still needs fields.
    ASSERT_TRUE(Load("database zqdb\ntable Log\nrecord now-1h | 2 | second\n", &error)) << error;
    EXPECT_FALSE(Load("database zqdb\ntable Other\nrecord now | 1\n", &error));
    EXPECT_EQ(error, "set.txt:3: table \"Other\" has no fields");
    EXPECT_FALSE(Load("database zqdb\ntable Log\nrecord now | 3\n", &error))
        << "a continued table's records still give one value per field";

    std::shared_ptr<Database> db;
    ASSERT_EQ(tables_->OpenDatabase("zqdb", false, db), 1);
    Selector all;
    all.kind = 3;
    TableInfo info;
    std::vector<StoredRecord> records;
    ASSERT_EQ(db->Select("Log", all, info, records), 1);
    // Two records, not three: the one with a single cell for two fields was refused without being
    // stored.
    ASSERT_EQ(records.size(), 2u);
    std::vector<vorn::VariableData> values;
    ASSERT_TRUE(ReadValueList(records[1].values, values));
    EXPECT_EQ(values[0].GetInt(), 2);
    EXPECT_STREQ(values[1].GetString(), "second");
}

TEST_F(FixtureLoaderTest, FileAndZippedFolderValuesAreBlobsBelowTheFixtureFolder) {
    std::filesystem::create_directories(dir_ / "set" / "blobs" / "chart" / "sub");
    // The explicit length keeps the zero byte, which would otherwise end the string after "a".
    std::ofstream(dir_ / "set" / "blobs" / "a.bin", std::ios::binary) << std::string("a\0b", 3);
    std::ofstream(dir_ / "set" / "blobs" / "chart" / "m.fcs") << "chart";
    std::ofstream(dir_ / "set" / "blobs" / "chart" / "sub" / "n.txt") << "nested";
    FixtureLoader loader(*tables_, *keys_, *ini_, kNow);
    std::string error;
    // The set file itself is never made. Its path only gives the folder that blob paths start from
    // and the name used in errors.
    const std::string origin = (dir_ / "set" / "60_set.txt").string();
    // The doubled backslash is one in the set, where it separates key components: One is a key
    // below Maps.
    ASSERT_TRUE(
        loader.LoadText("key NNM Maps\\One\nprop raw file blobs/a.bin\n"
                        "prop fcs zipdir blobs/chart\n",
                        origin, &error))
        << error;
    std::string bytes;
    ASSERT_TRUE(FixtureLoader::ReadBlobValue("zipdir", (dir_ / "set").string(), "blobs/chart",
                                             bytes, &error));
    std::string again;
    ASSERT_TRUE(FixtureLoader::ReadBlobValue("zipdir", (dir_ / "set").string(), "blobs/chart",
                                             again, &error));
    EXPECT_EQ(bytes, again);  // the same folder zips to the same bytes
    EXPECT_EQ(bytes.substr(0, 2), "PK");
    // Entry names are relative to the zipped folder and use forward slashes; they stand readable
    // in the archive.
    EXPECT_NE(bytes.find("sub/n.txt"), std::string::npos);
    // A climb to the parent, an absolute path, a climb hidden behind an existing folder, and an
    // empty path are all refused with the same message.
    for (const char* path : {"../x", "/etc/passwd", "blobs/../../x", ""}) {
        EXPECT_FALSE(
            FixtureLoader::ReadBlobValue("file", (dir_ / "set").string(), path, bytes, &error))
            << path;
        EXPECT_NE(error.find("below the fixture folder"), std::string::npos) << error;
    }
    EXPECT_FALSE(loader.LoadText("key NNM M\nprop x file blobs/none\n", origin, &error));
    EXPECT_NE(error.find("60_set.txt:2: file \"blobs/none\": cannot be read"), std::string::npos)
        << error;
    EXPECT_FALSE(loader.LoadText("key NNM M\nprop x zipdir blobs/a.bin\n", origin, &error));
    EXPECT_NE(error.find("is not a folder"), std::string::npos) << error;
}

TEST_F(FixtureLoaderTest, MalformedLinesAreRefusedWithFileAndLine) {
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"bogus\n", "set.txt:1: unknown line"},
        {"# c\nprop a int 1\n", "set.txt:2: prop before any key"},
        {"key ZQSE\nprop a int x1\n", "set.txt:2: not a 32-bit integer"},
        {"key ZQSE\nprop a colour red\n", "set.txt:2: prop needs a name and a type"},
        {"key ZQSE\nprop a byte 256\n", "set.txt:2: not a byte"},
        {"key ZQSE\nprop a time yesterday\n", "set.txt:2: not a time"},
        {"key ZQSE\nprop a binary 0g\n", "set.txt:2: binary needs hex digits"},
        {"key ZQSE\nprop a text bad\\q\n", "set.txt:2: unknown escape"},
        {"key ZQSE a\\\\b\n", "set.txt:1: empty component"},
        {"entity ZQSE .1\n", "set.txt:1: entity needs a dotted id"},
        {"table t\n", "set.txt:1: table before any database"},
        {"database zqdb\ntable t1\nrecord now | 1\n", "set.txt:3: table \"t1\" has no fields"},
        {"database zqdb\ntable t2\nfield a int\nrecord now | 1 | 2\n",
         "set.txt:4: record has 2 values"},
        {"database zqdb\ntable t3\nfield a int\nrecord soon | 1\n",
         "set.txt:4: record needs a time first"},
        {"database zqdb\ntable t4\nfield a int\nrecord now 1\n",
         "set.txt:4: record values follow the time"},
        {"database zqdb\ntable t5\nfield a int\nfield a text\n", "set.txt:4: field a given twice"},
        {"database zqdb\ntable t6\nfield a int\nrecord now | 1\nfield b int\n",
         "set.txt:5: field outside"},
        {"database zqdb\ntable t7\nfield a int\nrecord now | 1\ntable t7\nfield a int\nrecord now "
         "| 1\n",
         "set.txt:7: table \"t7\" cannot be created (status 201)"},
        {"database ../x\n", "set.txt:1: database ../x cannot be opened"},
        {"ini a.ini S K v\n", "set.txt:1: ini needs FILE SECTION KEY = VALUE"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Load(c.text, &error)) << c.text;
        // The message is searched for as a part, so the cases may give only its beginning.
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
    }
}

TEST_F(FixtureLoaderTest, QueueLinesMakeQueuesThroughTheStore) {
    QueueStore queues;
    std::string error;
    ASSERT_TRUE(queues.Open((dir_ / "queues.sqlite").string(), &error)) << error;
    // This queue exists before the load, so its line in the set must succeed without making a
    // second one; the count below checks that.
    ASSERT_EQ(queues.OpenQueue("alertmq", 2), 1);
    {
        FixtureLoader loader(*tables_, *keys_, *ini_, kNow);
        loader.SetQueueStore(&queues);
        ASSERT_TRUE(loader.LoadText("queue nnm_cmd_mq\nqueue alertmq\n", "set.txt", &error))
            << error;
        EXPECT_FALSE(loader.LoadText("queue\n", "set.txt", &error));
        EXPECT_NE(error.find("set.txt:1: queue needs one name"), std::string::npos) << error;
        EXPECT_FALSE(loader.LoadText("queue a b\n", "set.txt", &error));
        // The line is well formed, but the store refuses a name of 100 characters, and its status
        // is passed on in the message.
        EXPECT_FALSE(loader.LoadText("queue " + std::string(100, 'q') + "\n", "set.txt", &error));
        EXPECT_NE(error.find("cannot be made (status 234)"), std::string::npos) << error;
    }
    const auto names = queues.Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "nnm_cmd_mq"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "alertmq"), 1);
    // Without a queue store the line cannot be carried out.
    EXPECT_FALSE(Load("queue x\n", &error));
    EXPECT_NE(error.find("need the data server's queue store"), std::string::npos) << error;
}

TEST_F(FixtureLoaderTest, TheSampleSetLoads) {
    FixtureLoader loader(*tables_, *keys_, *ini_);
    QueueStore queues;
    std::string error;
    ASSERT_TRUE(queues.Open((dir_ / "queues.sqlite").string(), &error)) << error;
    // The store has to be set before loading, because the sample set contains queue lines.
    loader.SetQueueStore(&queues);
    ASSERT_TRUE(loader.LoadDirectory(tarvex_test::SourcePath("standins/fixtures"), &error))
        << error;
    const auto names = queues.Names();
    for (const char* queue :
         {"nnm_cmd_mq", "alertmq", "midlle-mq", "QVX_RefreshInfo_1", "QVX_RefreshInfo_2"})
        EXPECT_EQ(std::count(names.begin(), names.end(), queue), 1) << queue;
    KeyCursor network;
    ASSERT_EQ(keys_->OpenOrCreate("NNM", {"IpMacEvent"}, network), 1);
    vorn::VariableData agentPort;
    // The key could have been made by the call above, so only finding the property shows that the
    // set was loaded.
    EXPECT_EQ(ARB_GetKeyProperty(network.handle(), "zq_agentport", agentPort), 1);
    EXPECT_EQ(agentPort.GetInt(), 2198);

    KeyCursor key;
    ASSERT_EQ(keys_->OpenOrCreate("ZQ_INI", {"Config"}, key), 1);
    vorn::VariableData port;
    ASSERT_EQ(ARB_GetKeyProperty(key.handle(), "WebPort", port), 1);
    EXPECT_EQ(port.GetInt(), 8121);
    // Every polled device of the sample has monitors, and every monitor a table with records:
    // three days of them, but the interface monitors' two newest; the database's placeholder
    // monitor (plug-in NullPlugin) never runs and has none.
    std::shared_ptr<Database> db;
    ASSERT_EQ(tables_->OpenDatabase("zqdb", false, db), 1);
    for (const char* device : {"1.SD.1", "1.SD.2", "1.SD.3", "2.SD.1"}) {
        std::string id = device;
        // For 1.SD.2 the path is 1, 1.SD, 1.SD.2, 1.SD.2.SubMonitor. Taking one character for the
        // first level works because these ids start with a single digit.
        std::list<std::string> path = {id.substr(0, 1), id.substr(0, 1) + ".SD", id,
                                       id + ".SubMonitor"};
        ASSERT_EQ(keys_->OpenOrCreate("ZQSE", path, key), 1) << device;
        std::list<std::string> monitors;
        ASSERT_EQ(ARB_SelectSubKeys(key.handle(), monitors), 1);
        EXPECT_GE(monitors.size(), id == "2.SD.1" ? 1u : 2u) << device;
        for (const auto& monitor : monitors) {
            if (monitor == id + ".SubMonitor.NullPlugin_") continue;
            Database::Dyn dyn;
            // A monitor's key name is also the name of its table, so a monitor without a table
            // fails here.
            ASSERT_EQ(db->GetDyn(monitor, dyn), 1) << monitor;
            if (monitor.find(".SubMonitor.networkinterface_") != std::string::npos)
                EXPECT_EQ(dyn.count, 2) << monitor;
            else
                EXPECT_GT(dyn.count, 24) << monitor;
        }
    }
}

TEST_F(FixtureLoaderTest, TimesParseInEveryForm) {
    struct Case {
        std::string text;
        bool ok;
        int64_t value;
    };
    // The sign covers all parts of an offset: now-1d2h is 86400 + 7200 = 93600 seconds back. A
    // bare number is taken as seconds since 1970, and a date may have a space or a T before the
    // time. A sign without an amount, an unknown unit and month 13 are refused.
    const Case cases[] = {
        {"now", true, kNow},
        {"now-1d2h", true, kNow - 93600},
        {"now+30m", true, kNow + 1800},
        {"now-", false, 0},
        {"now-3x", false, 0},
        {"1700000000", true, 1700000000},
        {"2026-12-01 00:00:00", true, 1796083200},
        {"2026-12-01T00:00:01", true, 1796083201},
        {"2026-13-01 00:00:00", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        int64_t v = 0;
        EXPECT_EQ(FixtureLoader::ParseTime(c.text, kNow, v), c.ok) << c.text;
        // The value is compared only after a successful parse; what a refused text leaves in it is
        // not tested.
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

}  // namespace
}  // namespace standins::test
