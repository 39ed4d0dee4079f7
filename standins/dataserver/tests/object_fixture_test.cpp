// The generated object set: its ids and kinds, and what a client reads once the server loaded it;
// and the kinds and log-database servers of the sample set's objects.
#include "standins/object_fixture.h"

#include <set>

#include "test_client.h"
#include "testing/test_paths.h"

namespace standins::test {
namespace {

// The parent of a dotted id: the last two components taken off ("1" has none).
std::string ParentOf(const std::string& id) {
    const std::size_t last = id.rfind('.');
    if (last == std::string::npos) return "";
    // The second search starts one before the last dot, or it would find the same dot again. For
    // "1.SG.2.SD.5" it stops at the dot before "SD" and leaves "1.SG.2".
    const std::size_t before = id.rfind('.', last - 1);
    return before == std::string::npos ? "" : id.substr(0, before);
}

TEST(ObjectFixtureIdsTest, ParentsComeFirstAndCountsAreExact) {
    struct Case {
        ObjectFixtureShape shape;
        std::size_t count;
        const char* last;
    };
    // The order is depth first: a group, its first device, that device's monitors, then the next
    // device. With 100 devices of 4 monitors a group takes 1 + 100 * 5 = 501 ids, so 502 is the
    // top and one whole group. For 10000, 19 groups take 9519 of the 9999 ids below the top; the
    // remaining 480 are group 20 itself, 95 full devices (475), and device 96 with three monitors.
    const std::vector<Case> cases = {
        {{1, 100, 4, 1}, 1, "1"},
        {{0, 100, 4, 1}, 1, "1"},  // the top group at least
        {{2, 100, 4, 1}, 2, "1.SG.1"},
        {{502, 100, 4, 1}, 502, "1.SG.1.SD.100.SubMonitor.Ping_4"},  // one whole group
        {{507, 100, 4, 1}, 507, "1.SG.2.SD.1.SubMonitor.Ping_3"},
        {{10000, 100, 4, 1}, 10000, "1.SG.20.SD.96.SubMonitor.Ping_3"},
        {{12, 3, 0, 1}, 12, "1.SG.3.SD.2"},  // devices without monitors
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape.objects);
        const std::vector<std::string> ids = GeneratedObjectIds(c.shape);
        ASSERT_EQ(ids.size(), c.count);
        EXPECT_EQ(ids.front(), "1");
        EXPECT_EQ(ids.back(), c.last);
        std::set<std::string> seen;
        // Ids enter the set as they are met, so a child listed before its parent fails the first
        // check and a repeated id fails the second.
        for (const std::string& id : ids) {
            if (id != "1") {
                EXPECT_TRUE(seen.count(ParentOf(id))) << id;
            }
            EXPECT_TRUE(seen.insert(id).second) << id;
        }
    }
    // The kind follows from the form of the id alone, from 4 at the top down to 1 for a monitor.
    EXPECT_EQ(GeneratedObjectType("1"), 4);
    EXPECT_EQ(GeneratedObjectType("1.SG.7"), 3);
    EXPECT_EQ(GeneratedObjectType("1.SG.7.SD.3"), 2);
    EXPECT_EQ(GeneratedObjectType("1.SG.7.SD.3.SubMonitor.Ping_2"), 1);
}

// A set beside an existing top group: neither listed nor counted, groups from the given number.
TEST(ObjectFixtureIdsTest, ASetBesideAnExistingTopGroupStartsAtItsFirstGroup) {
    // A group of 2 devices with 2 monitors takes 1 + 2 * 3 = 7 ids, so 8 ids are the whole of
    // group 2 and the bare start of group 3.
    const ObjectFixtureShape shape{8, 2, 2, 1, "1", 2, false};
    const std::vector<std::string> want = {"1.SG.2",
                                           "1.SG.2.SD.1",
                                           "1.SG.2.SD.1.SubMonitor.Ping_1",
                                           "1.SG.2.SD.1.SubMonitor.Ping_2",
                                           "1.SG.2.SD.2",
                                           "1.SG.2.SD.2.SubMonitor.Ping_1",
                                           "1.SG.2.SD.2.SubMonitor.Ping_2",
                                           "1.SG.3"};
    EXPECT_EQ(GeneratedObjectIds(shape), want);
}

class ObjectFixtureLoadTest : public ServerTest {
protected:
    // The property record of `name` on the ZQSE object `id`.
    std::string Read(const std::string& id, const std::string& name) {
        auto c = Connect();
        Head open = c->Call(OpenKeyRequest("ZQSE", id, 0x28));
        EXPECT_EQ(open.status, 1) << id;
        // A failed open ends the read here, since the property request needs an open key. A
        // missing property also gives an empty string, which then fails the caller's comparison
        // with the expected record.
        if (open.status != 1) return "";
        Head h = c->Call(KeyOp(3, name));
        std::string record;
        if (h.status == 1) {
            EXPECT_TRUE(c->ReadCounted(record));
        }
        return record;
    }
};

TEST_F(ObjectFixtureLoadTest, EveryLevelReadsItsKindAndDevicesTheirServer) {
    const std::filesystem::path folder = dir_ / "generated";
    std::filesystem::create_directories(folder);
    // The top, two groups of 1 + 5 * 3 = 16 and 7 more objects make 40, so group 3 still gets the
    // device 1.SG.3.SD.1 that the rows ask for. With two log-database servers the groups take
    // turns: group 1 has DB1, group 2 DB2, and group 3 is back at DB1.
    const ObjectFixtureShape shape{40, 5, 2, 2};
    ASSERT_EQ(WriteObjectFixture((folder / "10_objects.txt").string(), shape), 40);
    std::string error;
    ASSERT_TRUE(server_->LoadFixtures(folder.string(), &error)) << error;
    struct Row {
        const char* id;
        const char* name;
        std::string want;
    };
    const std::vector<Row> rows = {
        {"1", "zqtype", VText("4")},
        {"1", "zqlabel", VText("Generated")},
        {"1.SG.2", "zqtype", VText("3")},
        {"1.SG.2", "zqindex", VText("2")},
        {"1.SG.2.SD.5", "zqtype", VText("2")},
        {"1.SG.1.SD.1", "zq_logdbserver", VText("DB1")},
        {"1.SG.2.SD.5", "zq_logdbserver", VText("DB2")},
        {"1.SG.3.SD.1", "zq_logdbserver", VText("DB1")},
        {"1.SG.2.SD.5", "zqdevicetype", VText("Server\\Windows")},
        {"1.SG.2.SD.5.SubMonitor.Ping_2", "zqtype", VText("1")},
        {"1.SG.2.SD.5.SubMonitor.Ping_2", "zqpluginname", VText("Ping")},
        {"1.SG.2.SD.5.SubMonitor.Ping_2", "zqdisable", VText("0")},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Read(r.id, r.name), PropertyRecord(r.name, r.want)) << r.id << " " << r.name;
}

TEST_F(ObjectFixtureLoadTest, AnUnwritableFileIsReported) {
    // The parent folders do not exist and the writer does not make them; it answers -1, where a
    // success gives the number of objects written.
    EXPECT_EQ(WriteObjectFixture((dir_ / "no" / "such" / "file.txt").string(), {}), -1);
}

// The sample set: every object names its kind, and every device its log-database server by the
// name the HqU's registry gives it.
TEST_F(ObjectFixtureLoadTest, SampleObjectsNameTheirKindAndLogServerOnEveryLevel) {
    std::string error;
    ASSERT_TRUE(server_->LoadFixtures(tarvex_test::SourcePath("standins/fixtures"), &error))
        << error;
    // Here devices also sit directly below the top object, without a group between them, so an
    // id's depth alone does not tell its kind.
    const std::vector<std::pair<const char*, const char*>> kinds = {
        {"1", "4"},
        {"1.SG.1", "3"},
        {"1.SD.1", "2"},
        {"1.SD.2", "2"},
        {"1.SD.3", "2"},
        {"1.SD.4", "2"},
        {"1.SD.1.SubMonitor.Ping_1", "1"},
        {"1.SD.2.SubMonitor.OracleSession_1", "1"},
        {"1.SD.3.SubMonitor.WebLogicJvm_1", "1"},
        {"1.SD.4.SubMonitor.Interface_1", "1"},
    };
    for (const auto& [id, kind] : kinds) {
        EXPECT_EQ(Read(id, "zqtype"), PropertyRecord("zqtype", VText(kind))) << id;
        if (std::string(kind) == "2") {
            EXPECT_EQ(Read(id, "zq_logdbserver"), PropertyRecord("zq_logdbserver", VText("DB1")))
                << id;
        }
    }
}

}  // namespace
}  // namespace standins::test
