// The object verbs of the stand-in web service against a stand-in data server holding the
// sample fixtures: ids handed out, properties and thresholds stored, keys removed, and the
// requests that must change nothing.
#include "object_verbs.h"

#include <unistd.h>

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "datalane/datalane.h"
#include "object_tree.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "testing/test_paths.h"

namespace standins::web {
namespace {

namespace fs = std::filesystem;

// Sends packed verb bodies to AnswerObjectVerb and reads the outcome back from the data server's
// keys. Map, DeviceImage, ThresholdImage and MonitorImage build the binary object images that the
// add and save verbs carry; ids in front of an image, and the bodies of delete and paste, are
// texts ended by a zero byte. The fixture starts a data server on its own copy of the sample data,
// Verb sends a request, and Property and Exists open keys directly, so a check does not rest on
// the verb's own reply. SetUp has to start the server before the client port can be set.
std::string Map(const std::vector<std::pair<std::string, std::string>>& props) {
    std::string out = PackedInt(static_cast<std::int32_t>(props.size()));
    for (const auto& [n, v] : props) out += PackedText(n) + PackedText(v);
    return out;
}

// An empty id is used for adds, where the server chooses one; saves name the object. The second
// map ends up in a key of its own below the object, with ".Depends" after its id.
std::string DeviceImage(const std::string& id,
                        const std::vector<std::pair<std::string, std::string>>& props,
                        const std::vector<std::pair<std::string, std::string>>& depends = {}) {
    return PackedInt(kDevice) + PackedText(id) + Map(props) + Map(depends);
}

// A condition is four texts in the order name, value, operator and a last one left empty here.
// {"loss", "100", ">=", ""} is read back as zq_paramvalue1 "100" and zq_operate1 ">=". Without a
// condition the count is 0 and no texts follow.
std::string ThresholdImage(const std::string& text, const std::vector<std::string>& condition) {
    std::string out = PackedText(text) + PackedText(condition.empty() ? "" : "1") +
                      PackedInt(condition.empty() ? 0 : 1);
    for (const auto& t : condition) out += PackedText(t);
    return out;
}

// The thresholds go by position: the first is stored under Threshold.Error and the second, empty
// here, under Threshold.Warning with a condition count of 0.
std::string MonitorImage(const std::string& id,
                         const std::vector<std::pair<std::string, std::string>>& props) {
    return PackedInt(kMonitor) + PackedText(id) + PackedInt(1) + Map(props) +
           ThresholdImage("loss >= 100", {"loss", "100", ">=", ""}) + ThresholdImage("", {});
}

class ObjectVerbsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time in separate
        // directories.
        dir_ = fs::temp_directory_path() /
               ("tarvex-object-verbs-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left.
        fs::remove_all(dir_);
        DataServerOptions options;
        options.data_dir = dir_.string();
        std::string error;
        // A copy of the sample set loaded once for the process: the same data as a load.
        ASSERT_TRUE(standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                                  options.data_dir, &error))
            << error;
        data_ = std::make_unique<DataServer>(options);
        ASSERT_TRUE(data_->Start(&error)) << error;
        // The port is asked from the running server, so this must come after Start. The client
        // calls in Property and Exists, and the verbs themselves, then reach this server.
        SetServerPort(data_->port());
        SetTimeout(5);
    }
    void TearDown() override {
        // The server goes first, so it is no longer using the directory when that is removed. The
        // reset also does no harm if SetUp stopped before creating it.
        data_.reset();
        std::error_code ec;
        // The error_code form reports a failed removal through ec instead of throwing out of
        // TearDown.
        fs::remove_all(dir_, ec);
    }
    std::string Verb(const std::string& verb, const std::string& data) {
        std::string reply;
        EXPECT_TRUE(AnswerObjectVerb(host_, verb, data, reply)) << verb;
        return reply;
    }
    std::string Property(const std::string& id, const std::string& name) {
        // Gives the handle a known invalid value, since CloseCTHandle below is called whether or
        // not the key was opened.
        void* key = reinterpret_cast<void*>(-1);
        std::string text = "<no key>";
        if (OpenKey(host_, "ZQSE", id, key, 40) == 1) {
            vorn::VariableData value;
            text = GetKeyProperty(key, name, value) == 1 ? ValueText(value) : "<none>";
        }
        CloseCTHandle(key);
        return text;
    }
    bool Exists(const std::string& id) {
        void* key = reinterpret_cast<void*>(-1);
        bool found = OpenKey(host_, "ZQSE", id, key, 40) == 1;
        CloseCTHandle(key);
        return found;
    }
    fs::path dir_;
    std::unique_ptr<DataServer> data_;
    const std::string host_ = "127.0.0.1";
};

TEST_F(ObjectVerbsTest, AddMakesTheNextFreeIdOfTheKind) {
    // The body is the parent id, a zero byte, then the image. It is built from a std::string
    // because a plain literal would end at that byte. The new number is 31 although 1.SD.9 is
    // unused, so gaps are not filled.
    EXPECT_EQ(Verb("AddMonitor", std::string("1") + '\0' +
                                     DeviceImage("", {{"zqname", "sw1"}}, {{"1.SD.1", "1"}})),
              "ok..=1.SD.31");
    EXPECT_EQ(Property("1.SD.31", "zqname"), "sw1");
    EXPECT_EQ(Property("1.SD.31.Depends", "1.SD.1"), "1");
    // A group image ends after its property map; the dependency map belongs to devices. Groups are
    // numbered apart from devices, hence 2 and not 32.
    EXPECT_EQ(Verb("AddMonitor", std::string("1") + '\0' + PackedInt(kGroup) + PackedText("") +
                                     Map({{"zqname", "Branch"}})),
              "ok..=1.SG.2");
    // A monitor's id comes from its plug-in name and a number, not from zqname. The device already
    // has Ping_1, so this one becomes Ping_2.
    EXPECT_EQ(
        Verb("AddMonitor", std::string("1.SD.1") + '\0' +
                               MonitorImage("", {{"zqpluginname", "Ping"}, {"zqname", "Ping 2"}})),
        "ok..=1.SD.1.SubMonitor.Ping_2");
    EXPECT_EQ(Property("1.SD.1.SubMonitor.Ping_2", "zqname"), "Ping 2");
    EXPECT_EQ(Property("1.SD.1.SubMonitor.Ping_2.Threshold.Error", "zq_operate1"), ">=");
    EXPECT_EQ(Property("1.SD.1.SubMonitor.Ping_2.Threshold.Error", "zq_paramvalue1"), "100");
    EXPECT_EQ(Property("1.SD.1.SubMonitor.Ping_2.Threshold.Warning", "zq_conditioncount"), "0");
}

TEST_F(ObjectVerbsTest, SaveReplacesAnExistingObjectsProperties) {
    EXPECT_EQ(Verb("SaveMonitor", DeviceImage("1.SD.2", {{"zqname", "db-renamed"}})), "ok..=");
    EXPECT_EQ(Property("1.SD.2", "zqname"), "db-renamed");
    // A save replaces the whole property set: _target_ip was not in the image, so it is gone while
    // the key itself remains.
    EXPECT_EQ(Property("1.SD.2", "_target_ip"), "<none>");
    // Saving does not create: an id without a key gives error=14 and leaves no key behind.
    EXPECT_EQ(Verb("SaveMonitor", DeviceImage("1.SD.9", {{"zqname", "x"}})), "error=14");
    EXPECT_FALSE(Exists("1.SD.9"));
}

TEST_F(ObjectVerbsTest, DeleteRemovesTheKeyAndEverythingBelow) {
    EXPECT_EQ(Verb("DeleteMonitor", std::string("1.SD.1") + '\0' + "guid" + '\0' + '\0'), "ok..=");
    EXPECT_FALSE(Exists("1.SD.1"));
    // Monitors and their thresholds are keys of their own below the device, so each level is
    // checked. The neighbour 1.SD.2 must survive.
    EXPECT_FALSE(Exists("1.SD.1.SubMonitor.Ping_1"));
    EXPECT_FALSE(Exists("1.SD.1.SubMonitor.Ping_1.Threshold.Error"));
    EXPECT_TRUE(Exists("1.SD.2"));
    EXPECT_EQ(Verb("DeleteMonitor", std::string("1.SD.1") + '\0' + '\0' + '\0'), "error=14");
}

TEST_F(ObjectVerbsTest, PasteCopiesTheDeviceAndItsMonitorsUnderTheGroup) {
    // The texts are the source, the target group, a further text and an empty one, each ended by a
    // zero byte.
    const std::string body = std::string("1.SD.1") + '\0' + "1.SG.1" + '\0' + "guid" + '\0' + '\0';
    EXPECT_EQ(Verb("PasteMonitor", body), "ok..=1.SG.1.SD.1");
    EXPECT_EQ(Property("1.SG.1.SD.1", "zqname"), "app-win01");
    EXPECT_EQ(Property("1.SG.1.SD.1.SubMonitor.Ping_1", "zqpluginname"), "Ping");
    EXPECT_EQ(Property("1.SG.1.SD.1.SubMonitor.Cpu_1", "zqpluginname"), "Cpu");
    // Compares the copy with its source instead of a fixed number, so the check holds whatever the
    // sample threshold contains.
    EXPECT_EQ(Property("1.SG.1.SD.1.SubMonitor.Ping_1.Threshold.Error", "zq_conditioncount"),
              Property("1.SD.1.SubMonitor.Ping_1.Threshold.Error", "zq_conditioncount"));
    // Pasting the same body again makes a second copy under the next number and does not overwrite
    // the first.
    EXPECT_EQ(Verb("PasteMonitor", body), "ok..=1.SG.1.SD.2");
    struct Case {
        const char* what;
        std::string data, reply;
    };
    // The codes separate the causes: 400 for an object of the wrong kind, 14 for an id that does
    // not exist, 5001 for a body that ends too early, as when the target has no closing zero byte.
    const Case cases[] = {
        {"group as source", std::string("1.SG.1") + '\0' + "1" + '\0' + '\0' + '\0', "error=400"},
        {"device as target", std::string("1.SD.1") + '\0' + "1.SD.2" + '\0' + '\0' + '\0',
         "error=400"},
        {"unknown source", std::string("1.SD.9") + '\0' + "1" + '\0' + '\0' + '\0', "error=14"},
        {"short body", std::string("1.SD.1") + '\0' + "1", "error=5001"},
    };
    for (const Case& c : cases) EXPECT_EQ(Verb("PasteMonitor", c.data), c.reply) << c.what;
}

TEST_F(ObjectVerbsTest, UnacceptableRequestsChangeNothing) {
    struct Case {
        const char* what;
        std::string verb, data, reply;
    };
    // A valid image, so in the rows that use it whole the parent id alone is the reason for the
    // refusal. "cut image" drops its last three bytes, and "huge count" announces 2147483647
    // properties with no bytes behind them.
    const std::string good = DeviceImage("", {{"zqname", "x"}});
    const Case cases[] = {
        {"unknown parent", "AddMonitor", std::string("7") + '\0' + good, "error=14"},
        {"backslash", "AddMonitor", std::string("1\\x") + '\0' + good, "error=400"},
        {"control character", "AddMonitor", std::string("1\n") + '\0' + good, "error=400"},
        {"long id", "AddMonitor", std::string(300, '1') + '\0' + good, "error=400"},
        {"device under device", "AddMonitor", std::string("1.SD.1") + '\0' + good, "error=400"},
        {"no image", "AddMonitor", std::string("1"), "error=5001"},
        {"cut image", "AddMonitor", std::string("1") + '\0' + good.substr(0, good.size() - 3),
         "error=5001"},
        {"huge count", "AddMonitor",
         std::string("1") + '\0' + PackedInt(kGroup) + PackedText("") + PackedInt(0x7fffffff),
         "error=5001"},
        {"plug-in with a dot", "AddMonitor",
         std::string("1.SD.1") + '\0' + MonitorImage("", {{"zqpluginname", "a.b"}}), "error=5001"},
        {"kind mismatch", "SaveMonitor", DeviceImage("1.SG.1", {{"zqname", "x"}}), "error=400"},
        {"delete a level", "DeleteMonitor", std::string("1.SD") + '\0', "error=400"},
        {"delete with dots", "DeleteMonitor", std::string("1..SD.1") + '\0', "error=400"},
    };
    for (const Case& c : cases) EXPECT_EQ(Verb(c.verb, c.data), c.reply) << c.what;
    // These are the ids the next device and group would have received, as the add test shows, so
    // their absence proves that no refused request created anything.
    EXPECT_FALSE(Exists("1.SD.31"));
    EXPECT_FALSE(Exists("1.SG.2"));
    EXPECT_EQ(Property("1.SG.1", "zqname"), "Data centre");
    std::string reply;
    // An unknown verb is reported by the return value and not by an error code. Verb() expects
    // true, so the function is called directly.
    EXPECT_FALSE(AnswerObjectVerb(host_, "GetSomethingElse", "", reply));
}

}  // namespace
}  // namespace standins::web
