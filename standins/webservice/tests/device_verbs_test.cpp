// The device data verbs of the stand-in web service against a stand-in data server holding the
// sample fixtures: a device's data tree stored as keys and read back, the requests that must
// leave a stored tree alone, and commands answered from the device's command table.
#include "device_verbs.h"

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "object_verbs.h"
#include "zqse_fixture.h"

namespace standins::web {
namespace {

struct ImageNode {
    int number = 0;
    int parent = 0;
    int kind = 0;
    std::string path;
    std::map<std::string, std::string> props;
    bool operator==(const ImageNode&) const = default;
};

std::string TreeImage(const std::vector<ImageNode>& nodes) {
    std::string out = PackedInt(static_cast<std::int32_t>(nodes.size()));
    for (const ImageNode& n : nodes) {
        out += PackedInt(n.number) + PackedInt(n.parent) + PackedInt(n.kind) + PackedText(n.path) +
               PackedText("") + PackedInt(static_cast<std::int32_t>(n.props.size()));
        for (const auto& [name, value] : n.props) out += PackedText(name) + PackedText(value);
    }
    return out;
}

// Reads a reply's tree image back into nodes; an empty list when it does not read whole.
std::vector<ImageNode> ReadTreeReply(const std::string& reply) {
    std::vector<ImageNode> nodes;
    if (reply.rfind("ok..=", 0) != 0) return nodes;
    const std::string payload = reply.substr(5);
    ValueCursor in(payload);
    int count = 0;
    if (!in.Count(count)) return {};
    for (int i = 0; i < count; ++i) {
        ImageNode n;
        std::string text;
        int props = 0;
        if (!in.Int(n.number) || !in.Int(n.parent) || !in.Int(n.kind) || !in.Text(n.path) ||
            !in.Text(text) || !in.Int(props))
            return {};
        for (int p = 0; p < props; ++p) {
            std::string name, value;
            if (!in.Text(name) || !in.Text(value)) return {};
            n.props[name] = value;
        }
        nodes.push_back(n);
    }
    return in.AtEnd() ? nodes : std::vector<ImageNode>{};
}

std::string DeviceBody(const std::string& id, const std::string& image) {
    return id + std::string(1, '\0') + image;
}

// A switch's data as discovery leaves it: base information and interfaces under Auto (with no
// Auto node of their own), the interface table's rows, and a node with a child.
const std::vector<ImageNode> kSwitchTree = {
    {1, 0, 0, "", {}},
    {2, 1, 0, "Auto\\BaseInfo", {{"sysName", "core-sw01"}, {"sysDescr", "Switch OS 12.2"}}},
    {3, 1, 1, "Auto\\Interfaces", {{"zqlabel", "Interfaces"}}},
    {4, 3, 0, "Auto\\Interfaces", {{"index", "1"}, {"Label", "Gi0/1"}}},
    {5, 3, 0, "Auto\\Interfaces", {{"index", "2"}, {"Label", "Gi0/2"}}},
    {6, 1, 0, "Custom", {{"owner", "net team"}}},
    {7, 6, 0, "Custom\\Rack", {{"row", "B"}}},
};

class DeviceVerbsTest : public ZqseFixture {
protected:
    std::string Verb(const std::string& verb, const std::string& data) {
        std::string reply;
        EXPECT_TRUE(AnswerDeviceVerb(host_, verb, data, reply)) << verb;
        return reply;
    }
};

TEST_F(DeviceVerbsTest, SavedTreeIsKeptAsKeysAndReadsBackWhole) {
    ASSERT_EQ(Verb("SaveDeviceProperty", DeviceBody("1.SD.1", TreeImage(kSwitchTree))), "ok..=");
    EXPECT_EQ(Property("1.SD.1.Property.Auto.BaseInfo", "sysName"), "core-sw01");
    EXPECT_EQ(Property("1.SD.1.Property.Auto.Interfaces", "zqproptype"), "1");
    EXPECT_EQ(SubKeys("1.SD.1.Property.Auto.Interfaces"),
              (std::vector<std::string>{"1.SD.1.Property.Auto.Interfaces.1",
                                        "1.SD.1.Property.Auto.Interfaces.2"}));
    EXPECT_EQ(Property("1.SD.1.Property.Auto.Interfaces.2", "Label"), "Gi0/2");
    EXPECT_EQ(Property("1.SD.1.Property.Custom.Rack", "row"), "B");
    EXPECT_EQ(ReadTreeReply(Verb("GetDeviceProperty", DeviceBody("1.SD.1", ""))), kSwitchTree);
}

// A key listed below the device's data where a dotted open of its name does not lead (made by
// name two levels below its parent) is left out of the answer, as the key-by-key read leaves it:
// the data is then not read from the sub-tree image, whose walk would take it in.
TEST_F(DeviceVerbsTest, KeysADottedOpenDoesNotFindAreLeftOut) {
    ASSERT_EQ(Verb("SaveDeviceProperty", DeviceBody("1.SD.1", TreeImage(kSwitchTree))), "ok..=");
    ZqseKey custom;
    ASSERT_TRUE(custom.Open(host_, "1.SD.1.Property.Custom"));
    std::string name = "1.SD.1.Property.Custom.Shelf.Slot";
    ASSERT_EQ(AppendSubKey(custom.handle, name), 1);
    ASSERT_EQ(SubKeys("1.SD.1.Property.Custom"),
              (std::vector<std::string>{"1.SD.1.Property.Custom.Rack", name}));
    EXPECT_EQ(ReadTreeReply(Verb("GetDeviceProperty", DeviceBody("1.SD.1", ""))), kSwitchTree);
}

TEST_F(DeviceVerbsTest, SaveReplacesTheWholeStoredTree) {
    ASSERT_EQ(Verb("SaveDeviceProperty", DeviceBody("1.SD.2", TreeImage(kSwitchTree))), "ok..=");
    const std::vector<ImageNode> smaller = {{1, 0, 0, "", {{"checked", "1"}}},
                                            {2, 1, 0, "Auto\\BaseInfo", {{"sysName", "renamed"}}}};
    ASSERT_EQ(Verb("SaveDeviceProperty", DeviceBody("1.SD.2", TreeImage(smaller))), "ok..=");
    EXPECT_FALSE(Exists("1.SD.2.Property.Auto.Interfaces"));
    EXPECT_FALSE(Exists("1.SD.2.Property.Custom"));
    EXPECT_EQ(Property("1.SD.2.Property.Auto.BaseInfo", "sysDescr"), "<none>");
    EXPECT_EQ(ReadTreeReply(Verb("GetDeviceProperty", DeviceBody("1.SD.2", ""))), smaller);
    EXPECT_EQ(Property("1.SD.2", "zqname"), "db-ora01");
}

TEST_F(DeviceVerbsTest, DeviceWithoutDataAnswersTheRootAlone) {
    EXPECT_EQ(ReadTreeReply(Verb("GetDeviceProperty", DeviceBody("1.SD.3", ""))),
              (std::vector<ImageNode>{{1, 0, 0, "", {}}}));
    EXPECT_EQ(ReadTreeReply(Verb("GetDeviceProperty", "1.SD.3")).size(), 1u);
    EXPECT_EQ(Verb("GetDeviceProperty", DeviceBody("1.SD.9", "")), "error=14");
    EXPECT_EQ(Verb("GetDeviceProperty", DeviceBody("1.SG.1", "")), "error=400");
    EXPECT_EQ(Verb("GetDeviceProperty", DeviceBody("1.SD.1\\x", "")), "error=400");
}

TEST_F(DeviceVerbsTest, RefusedTreesLeaveTheStoredOneAlone) {
    ASSERT_EQ(Verb("SaveDeviceProperty", DeviceBody("1.SD.1", TreeImage(kSwitchTree))), "ok..=");
    const std::string good = TreeImage(kSwitchTree);
    auto with = [](std::vector<ImageNode> nodes, const ImageNode& extra) {
        nodes.push_back(extra);
        return TreeImage(nodes);
    };
    struct Case {
        const char* what;
        std::string data, reply;
    };
    const Case cases[] = {
        {"unknown device", DeviceBody("1.SD.9", good), "error=14"},
        {"group id", DeviceBody("1.SG.1", good), "error=400"},
        {"id with a control character", DeviceBody("1.SD.1\t", good), "error=400"},
        {"no zero byte", "1.SD.1", "error=5001"},
        {"cut image", DeviceBody("1.SD.1", good.substr(0, good.size() - 4)), "error=5001"},
        {"bytes after the image", DeviceBody("1.SD.1", good + PackedInt(1)), "error=5001"},
        {"no nodes", DeviceBody("1.SD.1", PackedInt(0)), "error=5001"},
        {"count beyond the data", DeviceBody("1.SD.1", PackedInt(0x7fffffff) + good.substr(5)),
         "error=5001"},
        {"unknown parent", DeviceBody("1.SD.1", with(kSwitchTree, {8, 42, 0, "Lost", {}})),
         "error=5001"},
        {"number seen before", DeviceBody("1.SD.1", with(kSwitchTree, {7, 1, 0, "Again", {}})),
         "error=5001"},
        {"own parent", DeviceBody("1.SD.1", with(kSwitchTree, {8, 8, 0, "Self", {}})),
         "error=5001"},
        {"row off its table's path",
         DeviceBody("1.SD.1", with(kSwitchTree, {8, 3, 0, "Other", {}})), "error=400"},
        {"child outside its parent",
         DeviceBody("1.SD.1", with(kSwitchTree, {8, 6, 0, "Elsewhere", {}})), "error=400"},
        {"full stop in a path", DeviceBody("1.SD.1", with(kSwitchTree, {8, 1, 0, "a.b", {}})),
         "error=400"},
        {"empty component", DeviceBody("1.SD.1", with(kSwitchTree, {8, 1, 0, "A\\\\B", {}})),
         "error=400"},
        {"two nodes on one key", DeviceBody("1.SD.1", with(kSwitchTree, {8, 1, 0, "Custom", {}})),
         "error=400"},
        {"reserved property",
         DeviceBody("1.SD.1", with(kSwitchTree, {8, 1, 0, "K", {{"zqproptype", "1"}}})),
         "error=400"},
        {"key of 256 bytes",
         DeviceBody("1.SD.1", with(kSwitchTree, {8, 1, 0, std::string(250, 'x'), {}})),
         "error=400"},
    };
    for (const Case& c : cases) EXPECT_EQ(Verb("SaveDeviceProperty", c.data), c.reply) << c.what;
    EXPECT_EQ(CheckDevicePropertyBody(DeviceBody("1.SD.1", good)), 0);
    EXPECT_EQ(ReadTreeReply(Verb("GetDeviceProperty", DeviceBody("1.SD.1", ""))), kSwitchTree);
}

constexpr int kLineCount = std::numeric_limits<int>::min();

std::string CommandBody(const std::string& id, const std::vector<std::string>& lines,
                        int count = kLineCount) {
    std::string out = PackedInt(count == kLineCount ? static_cast<int>(lines.size()) : count) +
                      PackedText(id) + PackedText("30") + PackedText("s");
    for (const std::string& line : lines) out += PackedText(line);
    return out;
}

std::string CommandReplyText(const std::string& reply) {
    if (reply.rfind("ok..=", 0) != 0) return "<" + reply + ">";
    const std::string payload = reply.substr(5);
    ValueCursor in(payload);
    std::string text;
    return in.Text(text) ? text : "<unreadable>";
}

TEST_F(DeviceVerbsTest, CommandsAreAnsweredFromTheStoredTable) {
    Put("1.SD.1.CommandTable.1",
        {{"zqcmd", "show version"}, {"zqoutput", "OS 15.2\r\nuptime 3 days\r\n"}});
    Put("1.SD.1.CommandTable.2", {{"zqcmd", "show clock"}, {"zqoutput", "10:00:00 UTC\r\n"}});
    EXPECT_EQ(
        CommandReplyText(Verb(
            "ExcuteCmd", CommandBody("1.SD.1", {"show version", " show clock ", "", "reload"}))),
        "show version\r\nOS 15.2\r\nuptime 3 days\r\n~~~"
        " show clock \r\n10:00:00 UTC\r\n~~~"
        "\r\n~~~"
        "reload\r\n% Unknown command.\r\n~~~");
    EXPECT_EQ(CommandReplyText(Verb("ExcuteCmd", CommandBody("1.SD.2", {"show version"}))),
              "show version\r\n% Unknown command.\r\n~~~");
    EXPECT_EQ(CommandReplyText(Verb("ExcuteCmd", CommandBody("1.SD.1", {}))), "");
}

TEST_F(DeviceVerbsTest, MalformedCommandsAreRefused) {
    struct Case {
        const char* what;
        std::string data, reply;
    };
    const Case cases[] = {
        {"unknown device", CommandBody("1.SD.9", {"show version"}), "error=14"},
        {"group", CommandBody("1.SG.1", {"show version"}), "error=400"},
        {"more lines claimed", CommandBody("1.SD.1", {"a", "b"}, 3), "error=5001"},
        {"fewer lines claimed", CommandBody("1.SD.1", {"a", "b"}, 1), "error=5001"},
        {"negative count", CommandBody("1.SD.1", {}, -5), "error=5001"},
        {"integer for a line", CommandBody("1.SD.1", {}, 1) + PackedInt(7), "error=5001"},
        {"empty body", "", "error=5001"},
    };
    for (const Case& c : cases) {
        const std::string reply = Verb("ExcuteCmd", c.data);
        EXPECT_EQ(reply.rfind("ok..=", 0) == 0 ? "<ok>" : reply, c.reply) << c.what;
    }
    std::string reply;
    EXPECT_FALSE(AnswerDeviceVerb(host_, "GetSomethingElse", "", reply));
}

}  // namespace
}  // namespace standins::web
