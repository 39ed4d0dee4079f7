// Records of the monitor stream: both wire forms, pages, thresholds and the decay items.
#include "console/data/task_record.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "console/data/console_utilities.h"
#include "packed_bytes.h"
#include "test_host.h"

namespace {

// Gives a view of the string's own bytes, not a copy, so the string must live through the call
// that reads them. A temporary passed inside the same full expression does.
const std::uint8_t* BytesOf(const std::string& s) {
    return reinterpret_cast<const std::uint8_t*>(s.data());
}

TEST(TaskRecordTest, GroupStateFormIsFiveValuesOrSevenForATimedDisable) {
    std::string plain =
        PackedInt(3) + PackedText("1.SG.1") + PackedText("DC") + PackedInt(2) + PackedText("1");
    GroupTaskRecord group;
    int consumed = 0;
    // The 8 bytes of "trailing" are counted in the length, so the reader sees more than one record
    // and must stop by itself at the end of the fifth value.
    ASSERT_EQ(group.UnpackState(BytesOf(plain + "trailing"), static_cast<int>(plain.size()) + 8,
                                consumed),
              1);
    EXPECT_EQ(consumed, static_cast<int>(plain.size()));
    EXPECT_EQ(group.m_strId, "1.SG.1");
    EXPECT_EQ(group.m_nState, 2);
    // Only a timed disable carries a window; the others make no texts for it.
    EXPECT_FALSE(group.m_disableWindow.Made());

    // The fifth value decides the form: "time" in place of a plain flag means that two more texts
    // follow, the start and the end of the window.
    std::string timed = PackedInt(4) + PackedText("1.SG.2") + PackedText("n") + PackedInt(0) +
                        PackedText("time") + PackedText("2024-1-1 0:0:0") +
                        PackedText("2024-1-2 0:0:0");
    GroupTaskRecord timedGroup;
    ASSERT_EQ(timedGroup.UnpackState(BytesOf(timed), static_cast<int>(timed.size()), consumed), 1);
    EXPECT_EQ(consumed, static_cast<int>(timed.size()));
    EXPECT_EQ(timedGroup.m_disableWindow.View().m_strEndTime, "2024-1-2 0:0:0");
    // One byte short cuts the end time. For a group this is reported as an unreadable head, unlike
    // the cut device and monitor texts in the tests below, which give kPackValueUnreadable.
    EXPECT_EQ(timedGroup.UnpackState(BytesOf(timed), static_cast<int>(timed.size()) - 1, consumed),
              kPackHeadUnreadable);
}

TEST(TaskRecordTest, SnmpTypeFollowsOnlyUnderNetworkSet) {
    // The device type read from the record decides whether one more text is expected. Networkset
    // itself counts as well as what lies below it, while another branch of Network does not.
    struct Case {
        const char* type;
        bool snmp;
    } cases[] = {{"Network\\Networkset\\Cisco", true},
                 {"Network\\Networkset", true},
                 {"Network\\Other", false},
                 {"Server\\Windows", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::string wire = PackedInt(2) + PackedText("1.SD.7") + PackedText("sw") + PackedInt(1) +
                           PackedText("0") + PackedText(c.type) + PackedText("DB1") +
                           PackedText("1");
        std::string full = wire + (c.snmp ? PackedText("3") : "");
        DeviceTaskRecord device;
        int consumed = 0;
        ASSERT_EQ(device.UnpackState(BytesOf(full), static_cast<int>(full.size()), consumed), 1);
        EXPECT_EQ(consumed, static_cast<int>(full.size()));
        EXPECT_EQ(device.SnmpDeviceType(), c.snmp ? "3" : "");
        EXPECT_EQ(device.LogDBServer(), "DB1");
        EXPECT_FALSE(device.m_props.Made()) << "a state record made a property map";
        EXPECT_FALSE(device.m_deviceData.Made());
        if (c.snmp) {
            // The same record without its last text. The type promises an SNMP type, so the reader
            // must report the lack and not take the record as complete.
            DeviceTaskRecord cut;
            EXPECT_EQ(cut.UnpackState(BytesOf(wire), static_cast<int>(wire.size()), consumed),
                      kPackValueUnreadable);
        }
    }
}

TEST(TaskRecordTest, MonitorStateForm) {
    std::string wire = PackedInt(1) + PackedText("1.SD.1.SubMonitor.Ping_1") + PackedText("Ping") +
                       PackedInt(3) + PackedText("0") + PackedText("Ping") + PackedText("1") +
                       PackedText("[loss >= 100]") + PackedText("[rtt > 200]");
    // After the five values that a plain group record has too, a monitor adds its plug-in,
    // importance level, error text and warning text, in that order.
    MonitorTaskRecord m;
    int consumed = 0;
    ASSERT_EQ(m.UnpackState(BytesOf(wire), static_cast<int>(wire.size()), consumed), 1);
    EXPECT_EQ(m.WarningText(), "[rtt > 200]");
    EXPECT_EQ(m.PluginName(), "Ping");
    // The state form has no threshold sets or pages: a loaded console keeps one such record per
    // monitor, and it makes none of them.
    EXPECT_FALSE(m.m_full.Made());
    EXPECT_FALSE(m.m_props.Made());
    // Two bytes short falls inside the warning text, the last value of the record.
    EXPECT_EQ(m.UnpackState(BytesOf(wire), static_cast<int>(wire.size()) - 2, consumed),
              kPackValueUnreadable);
}

// Monitors of one template carry the same plug-in, importance and threshold texts: each reads
// its own, the records hold one pooled copy, and changing one record leaves the others.
TEST(TaskRecordTest, MonitorsWithTheSameStateTextsShareThemAndChangeApart) {
    // The first two rows differ in nothing but the id. The third has the same plug-in but another
    // warning and disable flag, and the fourth has empty texts.
    struct Case {
        const char* id;
        const char* plugin;
        const char* level;
        const char* error;
        const char* warning;
        const char* disable;
    } cases[] = {{"1.SD.1.SubMonitor.Ping_1", "Ping", "1", "[loss >= 100]", "[rtt > 200]", "0"},
                 {"1.SD.2.SubMonitor.Ping_1", "Ping", "1", "[loss >= 100]", "[rtt > 200]", "0"},
                 {"1.SD.3.SubMonitor.Ping_1", "Ping", "1", "[loss >= 100]", "[rtt > 300]", "1"},
                 {"1.SD.3.SubMonitor.Cpu_1", "Cpu", "2", "", "", ""}};
    std::vector<std::unique_ptr<MonitorTaskRecord>> records;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::string wire = PackedInt(1) + PackedText(c.id) + PackedText("m") + PackedInt(0) +
                           PackedText(c.disable) + PackedText(c.plugin) + PackedText(c.level) +
                           PackedText(c.error) + PackedText(c.warning);
        auto m = std::make_unique<MonitorTaskRecord>();
        int consumed = 0;
        ASSERT_EQ(m->UnpackState(BytesOf(wire), static_cast<int>(wire.size()), consumed), 1);
        EXPECT_EQ(m->PluginName(), c.plugin);
        EXPECT_EQ(m->ImportantLevel(), c.level);
        EXPECT_EQ(m->ErrorText(), c.error);
        EXPECT_EQ(m->WarningText(), c.warning);
        EXPECT_EQ(m->Disable(), c.disable);
        records.push_back(std::move(m));
    }
    // Sharing goes by the whole set of texts and not text by text: records 0 and 2 both say
    // "Ping", yet their sets differ in the warning, so they hold different copies.
    EXPECT_EQ(&records[0]->PluginName(), &records[1]->PluginName()) << "equal texts kept apart";
    EXPECT_NE(&records[0]->PluginName(), &records[2]->PluginName());

    // Records 0 and 1 share one set at this point, so a setter must move its own record to another
    // set. Writing into the shared one would change the level of record 0 too.
    records[1]->SetImportantLevel("3");
    EXPECT_EQ(records[1]->ImportantLevel(), "3");
    EXPECT_EQ(records[1]->WarningText(), "[rtt > 200]");
    EXPECT_EQ(records[0]->ImportantLevel(), "1") << "a change reached another record";
    records[0]->SetDisable("1");
    EXPECT_EQ(records[0]->Disable(), "1");
    EXPECT_EQ(records[0]->PluginName(), "Ping");
    EXPECT_EQ(records[1]->Disable(), "0");

    // A state record cut inside its texts keeps the texts read before the cut.
    std::string cut = PackedInt(1) + PackedText("1.SD.4.SubMonitor.Ping_1") + PackedText("m") +
                      PackedInt(0) + PackedText("0") + PackedText("Ping") + PackedText("4");
    MonitorTaskRecord partial;
    int consumed = 0;
    // The bytes end after the importance level, so the error text is the first that cannot be
    // read. A caller must not take a failed read to mean an untouched record.
    EXPECT_EQ(partial.UnpackState(BytesOf(cut), static_cast<int>(cut.size()), consumed),
              kPackValueUnreadable);
    EXPECT_EQ(partial.PluginName(), "Ping");
    EXPECT_EQ(partial.ImportantLevel(), "4");
    EXPECT_EQ(partial.ErrorText(), "");
}

TEST(TaskRecordTest, DeviceStateTextsReadBackSlotBySlot) {
    // The texts within the first row all differ, so two slots read in the wrong order would show.
    // The last row has empty texts, which are still sent as values and keep their places.
    struct Case {
        const char* type;
        const char* server;
        const char* netConfig;
        const char* snmp;  // sent only under Network\Networkset
        const char* disable;
    } cases[] = {{"Network\\Networkset\\Cisco", "DB1", "1", "3", "0"},
                 {"Network\\Networkset\\Cisco", "DB2", "0", "3", "1"},
                 {"Server\\Windows", "DB1", "1", "", "1"},
                 {"Server\\Linux", "", "", "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // An empty snmp adds nothing at all to the wire, not even a packed empty text, which would
        // be left over after the record and upset the count of consumed bytes.
        std::string wire = PackedInt(2) + PackedText("1.SD.7") + PackedText("sw") + PackedInt(1) +
                           PackedText(c.disable) + PackedText(c.type) + PackedText(c.server) +
                           PackedText(c.netConfig) + (*c.snmp ? PackedText(c.snmp) : "");
        DeviceTaskRecord device;
        int consumed = 0;
        ASSERT_EQ(device.UnpackState(BytesOf(wire), static_cast<int>(wire.size()), consumed), 1);
        EXPECT_EQ(consumed, static_cast<int>(wire.size()));
        EXPECT_EQ(device.DeviceType(), c.type);
        EXPECT_EQ(device.GetDeviceType(), c.type);
        EXPECT_EQ(device.LogDBServer(), c.server);
        EXPECT_EQ(device.NetConfig(), c.netConfig);
        EXPECT_EQ(device.SnmpDeviceType(), c.snmp);
        EXPECT_EQ(device.GetSnmpDeviceType(), c.snmp);
        EXPECT_EQ(device.Disable(), c.disable);
    }
}

TEST(TaskRecordTest, AMonitorFromTheServiceSpreadsOverPagesAndTheConsoleWritesOne) {
    // Three pages with their own entry counts: one entry (zqname), two (_frequency and _a) and one
    // (_b). The two threshold sets are appended further down, error before warning.
    std::string wire = PackedInt(1) + PackedText("1.SD.1.SubMonitor.Cpu_1") + PackedInt(3) +
                       PackedInt(1) + PackedText("zqname") + PackedText("CPU") + PackedInt(2) +
                       PackedText("_frequency") + PackedInt(300) + PackedText("_a") +
                       PackedText("x") + PackedInt(1) + PackedText("_b") + PackedText("y");
    ThresholdRecord error, warning;
    error.m_strText = "[cpu > 90]";
    error.m_conditions = {{"cpu", "90", ">", ""}};
    // The buffers go on the wire at their full size, so GetPackedSize must be exact here: spare
    // bytes after the error set would be read as the start of the warning set.
    std::vector<std::uint8_t> t1(error.GetPackedSize()), t2(warning.GetPackedSize());
    int n1 = 0, n2 = 0;
    error.Pack(t1.data(), static_cast<int>(t1.size()), n1);
    warning.Pack(t2.data(), static_cast<int>(t2.size()), n2);
    wire += std::string(t1.begin(), t1.end()) + std::string(t2.begin(), t2.end());

    MonitorTaskRecord m;
    int consumed = 0;
    ASSERT_EQ(m.UnpackFull(BytesOf(wire), static_cast<int>(wire.size()), consumed), 1);
    EXPECT_EQ(consumed, static_cast<int>(wire.size()));
    // The pages are merged into one map of 1 + 2 + 1 = 4 properties. The page names remember which
    // property came from which later page, counted from 0 and in wire order; the first page gets
    // no entry.
    EXPECT_EQ(m.m_props.size(), 4u);
    EXPECT_EQ(m.m_full.View().m_pageNames,
              (std::map<int, std::string>{{1, "_frequency;_a;"}, {2, "_b;"}}));
    EXPECT_EQ(m.m_full->m_errorThreshold.m_strText, "[cpu > 90]");

    std::vector<std::uint8_t> image(m.GetPackedSize());
    int written = 0;
    ASSERT_EQ(m.Pack(image.data(), static_cast<int>(image.size()), written), 1);
    // Written back, the three pages become one page of 4 entries in name order, where '_' sorts
    // before 'z'. _frequency must stay the number 300 and not turn into text.
    std::string expected = PackedInt(1) + PackedText("1.SD.1.SubMonitor.Cpu_1") + PackedInt(1) +
                           PackedInt(4) + PackedText("_a") + PackedText("x") + PackedText("_b") +
                           PackedText("y") + PackedText("_frequency") + PackedInt(300) +
                           PackedText("zqname") + PackedText("CPU");
    // Compares the part before the threshold sets; the count checked next covers the sets
    // themselves, whose sizes n1 and n2 are known from packing them alone.
    EXPECT_EQ(std::string(image.begin(), image.begin() + static_cast<long>(expected.size())),
              expected);
    EXPECT_EQ(written, static_cast<int>(expected.size()) + n1 + n2);
    // A room of 20 bytes is too small for this record, and Pack must say so and not write past it.
    EXPECT_EQ(m.Pack(image.data(), 20, written), kPackRoomExhausted);
    EXPECT_EQ(m.UnpackFull(BytesOf(wire), static_cast<int>(wire.size()) - 1, consumed),
              kPackValueUnreadable);
}

TEST(TaskRecordTest, DecayItemsTravelEncipheredAndComeBackPlain) {
    // Registers itself as the data host and withdraws when it is destroyed, so it has to stay in
    // scope for as long as records are packed and read here.
    TestDataHost host;
    DeviceTaskRecord device;
    device.m_strId = "1.SD.4";
    // The property names to encipher, each closed by a semicolon. _missing has no property behind
    // it: Pack must pass over it, and the record read back must not gain an empty one.
    device.SetProp("zq_decyitem", vorn::VariableData("_password;_community;_missing;"));
    device.SetProp("_password", vorn::VariableData("s3cret"));
    device.SetProp("_community", vorn::VariableData("public"));
    device.SetProp("zqname", vorn::VariableData("router"));
    device.m_deviceData["slot"] = vorn::VariableData(2);
    // The size is asked for before packing and must leave room for the enciphered values, which
    // need not be as long as the plain ones.
    std::vector<std::uint8_t> image(device.GetPackedSize());
    int written = 0;
    ASSERT_EQ(device.Pack(image.data(), static_cast<int>(image.size()), written), 1);
    std::string bytes(image.begin(), image.begin() + written);
    EXPECT_EQ(bytes.find("s3cret"), std::string::npos) << "never on the wire in clear";
    // A property that is not listed travels as ordinary packed text.
    EXPECT_NE(bytes.find(PackedText("router")), std::string::npos);
    // Pack must encipher a copy: the record stays in use afterwards, and a second Pack of changed
    // values would encipher them twice.
    EXPECT_EQ(device.m_props["_password"], vorn::VariableData("s3cret"))
        << "the record keeps its text";

    DeviceTaskRecord back;
    int consumed = 0;
    ASSERT_EQ(back.UnpackFull(image.data(), written, consumed), 1);
    EXPECT_EQ(consumed, written);
    EXPECT_EQ(back.m_props["_password"], vorn::VariableData("s3cret"));
    EXPECT_EQ(back.m_props["_community"], vorn::VariableData("public"));
    EXPECT_EQ(back.m_props.count("_missing"), 0u);
    EXPECT_EQ(back.m_deviceData["slot"], vorn::VariableData(2));
}

// Full records whose maps are empty read back as they were written and keep no maps; a map cut
// off keeps the entries read before the cut.
TEST(TaskRecordTest, EmptyMapsTravelAsCountsAndStayUnmade) {
    // The kind, the id and two zero counts, one for the properties and one for the device data.
    const std::string empty = PackedInt(2) + PackedText("1.SD.5") + PackedInt(0) + PackedInt(0);
    DeviceTaskRecord device;
    int consumed = 0;
    ASSERT_EQ(device.UnpackFull(BytesOf(empty), static_cast<int>(empty.size()), consumed), 1);
    EXPECT_EQ(consumed, static_cast<int>(empty.size()));
    EXPECT_FALSE(device.m_props.Made());
    EXPECT_FALSE(device.m_deviceData.Made());
    std::vector<std::uint8_t> image(device.GetPackedSize());
    int written = 0;
    ASSERT_EQ(device.Pack(image.data(), static_cast<int>(image.size()), written), 1);
    // Packing maps that were never made must still write both counts, as the reader expects them
    // in their places.
    EXPECT_EQ(std::string(image.begin(), image.begin() + written), empty);

    // No properties, then device data announced as 2 entries: slot = 3 is complete, but port has a
    // name and no value.
    const std::string cut = PackedInt(2) + PackedText("1.SD.5") + PackedInt(0) + PackedInt(2) +
                            PackedText("slot") + PackedInt(3) + PackedText("port");
    DeviceTaskRecord partial;
    EXPECT_EQ(partial.UnpackFull(BytesOf(cut), static_cast<int>(cut.size()), consumed),
              kPackValueUnreadable);
    EXPECT_FALSE(partial.m_props.Made());
    // port must not appear with an empty value; an entry is added once its value has been read.
    EXPECT_EQ(partial.m_deviceData.View(), (ValueMap{{"slot", vorn::VariableData(3)}}));
}

TEST(TaskRecordTest, AnItemThatCannotBeEncipheredFailsThePack) {
    TestDataHost host;
    GroupTaskRecord group;
    group.SetProp("zq_decyitem", vorn::VariableData("_key;"));
    // 3000 characters are more than can be enciphered, so Pack has to give up and not fall back to
    // sending the value in clear.
    group.SetProp("_key", vorn::VariableData(std::string(3000, 'k').c_str()));
    // The extra 8000 bytes rule out a lack of room as the reason for the failure.
    std::vector<std::uint8_t> image(group.GetPackedSize() + 8000);
    int written = 0;
    EXPECT_EQ(group.Pack(image.data(), static_cast<int>(image.size()), written), 0);
    // Searches the whole buffer and not just the first `written` bytes, since a failed Pack may
    // have left plain text anywhere in it.
    EXPECT_EQ(std::string(image.begin(), image.end()).find(std::string(100, 'k')),
              std::string::npos);
}

TEST(TaskRecordTest, PropertyHelpers) {
    DeviceTaskRecord device;
    std::string text = "kept";
    // A missing property returns 7 and leaves the caller's text alone, so a default can be put
    // there beforehand; a property that is found returns 1.
    EXPECT_EQ(device.GetPropText("absent", text), 7);
    EXPECT_EQ(text, "kept");
    device.SetDeviceType("Server\\Linux");
    EXPECT_EQ(device.GetDeviceType(), "Server\\Linux");
    // Setting the property by name must reach the same value that SetDeviceType wrote, so both
    // getters and IsNetworkSetPath follow the latest change.
    device.SetProp("zqdevicetype", vorn::VariableData("Network\\Networkset\\HP"));
    EXPECT_TRUE(IsNetworkSetPath(device));
    EXPECT_EQ(device.DeviceType(), "Network\\Networkset\\HP");
    EXPECT_EQ(device.GetPropText("zqdevicetype", text), 1);
    // The copy replaces the target and does not merge into it: "old" must be gone afterwards.
    ValueMap target{{"old", vorn::VariableData(1)}};
    CopyValueMap(target, device.m_props);
    EXPECT_EQ(target, device.m_props);
    // The caller owns the record that is returned. Kind 4 gives a group record and an unknown kind
    // such as 5 gives null, so the result needs a check before use.
    std::unique_ptr<TaskRecord> r(CreateTaskRecord(4));
    EXPECT_NE(dynamic_cast<GroupTaskRecord*>(r.get()), nullptr);
    EXPECT_EQ(CreateTaskRecord(5), nullptr);
}

}  // namespace
