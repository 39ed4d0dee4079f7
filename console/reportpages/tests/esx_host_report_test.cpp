// What the ESX host report reads of a host's monitors and the items it makes: icon keys, power
// states, field lines, the host's values by plug-in, a machine's item with its levels, and the
// host's summary item with its stacked bar.
#include "console/reportpages/total/esx_host_report.h"

#include <gtest/gtest.h>

#include <memory>

#include "console/controls/grid_cell_data.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "report_value_table.h"

namespace esx_host_report_test {

using namespace esx_report;

// Texts whose conversions show what was filled in.
class PatternHost : public CDataHost {
public:
    // The patterns keep each argument visible in the result, so a wrong order or a missing value
    // shows in the compared text: the memory pattern with 85%, 2048MB and 8192MB gives "mem
    // 85%|2048MB|8192MB". An id not listed comes back as "#" and its number, so a text loaded by
    // an unexpected id names itself in the failure.
    std::string LoadText(int id) override {
        switch (id) {
            case 34906:
                return "cpu %s%%";
            case 33911:
                return "mem %s|%s|%s";
            case 34302:
                return "%d,%d,%d,%d";
            case 34176:
                return "S:";
            // The leading space is the only gap between the sent and the received part of the
            // network text.
            case 34177:
                return " R:";
            default:
                return "#" + std::to_string(id);
        }
    }
};

// The fixture keeps the monitors and nodes a test makes alive until the test ends, and a table
// that is keyed by monitor id. A monitor and the values set for it therefore have to use the same
// id text.
class EsxHostReportTest : public ::testing::Test {
protected:
    void SetUp() override { SetDataHost(&host_); }
    // The data host is a member of the fixture, so the global pointer has to be cleared before the
    // fixture is destroyed.
    void TearDown() override { SetDataHost(nullptr); }

    // The reference stays valid when more monitors are added: the vector may move its pointers,
    // but the objects stay where they are. With an empty plug-in name the property is not set at
    // all, which is how the test makes a monitor without a plug-in.
    CCommObj& Monitor(const std::string& id, const std::string& plugin) {
        objects_.push_back(std::make_unique<CCommObj>("127.0.0.1", 8121, "{g}"));
        CCommObj& m = *objects_.back();
        m.m_strId = id;
        m.m_strName = id;
        m.m_nType = 1;
        if (!plugin.empty()) m.SetProp("", "zqpluginname", false, PropertyValue(plugin));
        return m;
    }
    // The name differs from the id on purpose, so a caption check shows that the name was used and
    // not the id. The state matters to the levels: 1 is normal, 2 warning and 3 error.
    TreeData& Node(const std::string& id, int state) {
        nodes_.push_back(std::make_unique<TreeData>());
        TreeData& n = *nodes_.back();
        n.SetId(IdText(id));
        n.SetName(CString(("vm " + id).c_str()));
        n.m_nState = state;
        n.m_nType = TreeData::kKindMonitor;
        return n;
    }

    PatternHost host_;
    report_test::ValueTable table_;
    std::vector<std::unique_ptr<CCommObj>> objects_;
    std::vector<std::unique_ptr<TreeData>> nodes_;
};

// The same code means different things for the two kinds: 3 is a suspended machine but a host in
// error. Codes outside the known ones fall back to the stop icon for a machine and to the white
// icon for a host.
TEST(EsxIconKeyTest, MachinesByPowerCodeHostsByState) {
    const struct {
        int code;
        bool host;
        const char* key;
    } cases[] = {
        {1, false, "VMware_B_START"}, {3, false, "VMware_B_SUSPEND"}, {2, false, "VMware_B_STOP"},
        {0, false, "VMware_B_STOP"},  {1, true, "SERVER_B_GREEN"},    {2, true, "SERVER_B_YELLOW"},
        {3, true, "SERVER_B_RED"},    {5, true, "SERVER_B_GRAY"},     {0, true, "SERVER_B_WHITE"},
        {4, true, "SERVER_B_WHITE"},  {6, true, "SERVER_B_WHITE"}};
    for (const auto& c : cases) EXPECT_EQ(VMwareIconKey(c.code, c.host), c.key) << c.code;
}

// The match is exact and case-sensitive, so "poweron" counts as unknown. An unknown state shares
// code 2 with "PowerOff"; only the colour, pale instead of red, tells them apart.
TEST(EsxIconKeyTest, PowerStatesGiveCodeAndColour) {
    const struct {
        const char* state;
        int code;
        std::uint32_t colour;
    } cases[] = {{"PowerOn", 1, kGreen}, {"Suspended", 3, kYellow},
                 {"PowerOff", 2, kRed},  {"Hibernate", 2, kPale},
                 {"", 2, kPale},         {"poweron", 2, kPale}};
    for (const auto& c : cases) {
        EXPECT_EQ(PowerCode(c.state), c.code) << c.state;
        EXPECT_EQ(PowerColour(c.state), c.colour) << c.state;
    }
}

// A field line ends in spaces so that several lines can be joined without a separator. The flag
// for a single server changes only the line without a unit, which then ends in one space instead
// of two.
TEST(EsxIconKeyTest, FieldLinesWithAndWithoutUnit) {
    EXPECT_EQ(FieldLine({"disk.read", "Read", "KB/s"}, "12", false), "Read 12(KB/s)  ");
    EXPECT_EQ(FieldLine({"disk.read", "Read", "KB/s"}, "12", true), "Read 12(KB/s)  ");
    EXPECT_EQ(FieldLine({"disk.count", "Disks", ""}, "2", false), "Disks 2  ");
    EXPECT_EQ(FieldLine({"disk.count", "Disks", ""}, "2", true), "Disks 2 ")
        << "single-server lines without unit";
    EXPECT_EQ(ValueAndUnit("5", "KB/s"), "5(KB/s)");
    EXPECT_EQ(ValueAndUnit("5", ""), "5");
}

// One values object goes through all the calls, and each monitor fills just the part that belongs
// to its plug-in. The checks at the end therefore also show that a later monitor does not wipe
// what an earlier one wrote.
TEST_F(EsxHostReportTest, HostValuesByPlugin) {
    table_.fields["VMwareEsxHostCPU"] = {{"cpu.usage.Average", "CPU usage", "%"}};
    table_.fields["VMwareEsxHostMemory"] = {{"mem.usage.Average", "Usage", "%"},
                                            {"activeMemory", "Active", "MB"},
                                            {"totalMemory", "Total", "MB"}};
    // One field has a unit and the other has none, so both forms are covered: "120(KB/s)" and
    // plain "80".
    table_.fields["VMwareEsxHostNet"] = {{"net.received.Average", "In", "KB/s"},
                                         {"net.transmitted.Average", "Out", ""}};
    table_.fields["VMwareEsxHostDisk"] = {{"disk.usage.Average", "Usage", "KB/s"},
                                          {"disk.count", "Disks", ""}};
    table_.fields["Ping"] = {{"responsetime", "Time", "ms"}, {"successrate", "Rate", "%"}};
    table_.Set("cpu", "cpu.usage.Average", "35.5");
    table_.Set("mem", "mem.usage.Average", "85");
    table_.Set("mem", "activeMemory", "2048");
    table_.Set("mem", "totalMemory", "8192");
    table_.Set("net", "net.received.Average", "120");
    table_.Set("net", "net.transmitted.Average", "80");
    table_.Set("disk", "disk.usage.Average", "9");
    table_.Set("disk", "disk.count", "2");
    table_.Set("ping", "responsetime", "2.5 ms");
    table_.Set("ping", "successrate", "");
    // The first list holds the error levels and the second the warning levels. The memory node is
    // in warning, so 90 becomes its error level and 80 its warning level.
    table_.thresholds["mem"] = {{{"mem.usage.Average", "90"}}, {{"mem.usage.Average", "80"}}};
    table_.thresholds["cpu"] = {{{"other", "1"}}, {}};
    EsxHostValues v;
    ReadHostValues(Monitor("cpu", "VMwareEsxHostCPU"), &Node("cpu", 1), table_, &v);
    ReadHostValues(Monitor("mem", "VMwareEsxHostMemory"), &Node("mem", 2), table_, &v);
    ReadHostValues(Monitor("net", "VMwareEsxHostNet"), &Node("net", 1), table_, &v);
    ReadHostValues(Monitor("disk", "VMwareEsxHostDisk"), &Node("disk", 1), table_, &v);
    ReadHostValues(Monitor("ping", "Ping"), &Node("ping", 1), table_, &v);
    // Without a plug-in name there is nothing to select a part by, so this monitor must leave the
    // values read before it untouched, even though its node is in error.
    ReadHostValues(Monitor("none", ""), &Node("none", 3), table_, &v);
    EXPECT_EQ(v.cpuText, "cpu 35.5%");
    EXPECT_EQ(v.cpuError, 100) << "a normal monitor's levels stay 100";
    EXPECT_EQ(v.cpuWarning, 100);
    EXPECT_EQ(v.memoryText, "mem 85%|2048MB|8192MB");
    EXPECT_EQ(v.memoryError, 90);
    EXPECT_EQ(v.memoryWarning, 80);
    EXPECT_EQ(v.receivedText, "120(KB/s)");
    EXPECT_EQ(v.sentText, "80");
    EXPECT_EQ(v.diskText, "Usage 9(KB/s)  Disks 2  ");
    EXPECT_EQ(v.responseTime, 2.5) << "the number at the start";
    EXPECT_EQ(v.successRate, 0.0) << "an empty value";
    // A later disk read replaces the disk text; net fields not there keep their texts.
    table_.fields["VMwareEsxHostNet"] = {{"net.received.Average", "In", "KB/s"}};
    table_.Set("net2", "net.received.Average", "7");
    // A monitor without a node is accepted too; its values are still read.
    ReadHostValues(Monitor("net2", "VMwareEsxHostNet"), nullptr, table_, &v);
    EXPECT_EQ(v.receivedText, "7(KB/s)");
    EXPECT_EQ(v.sentText, "80");
}

// The cells have fixed places: icon, power, CPU, memory, disk, network. A field without a place of
// its own, here the uptime, is dropped and does not shift the others.
TEST_F(EsxHostReportTest, MachineItemsCarryPowerLinesAndLevels) {
    const std::vector<ReportField> fields = {
        {"powerStatus", "Power", ""},  {"cpu.usage", "CPU", "%"}, {"mem.usage", "Mem", "%"},
        {"disk.read", "Read", "KB/s"}, {"net.in", "In", ""},      {"uptime", "Up", "s"}};
    const struct {
        const char* id;
        const char* power;
        int state;
        const char* icon;
        std::uint32_t colour;
    } machines[] = {{"a", "PowerOn", 2, "VMware_B_START", kGreen},
                    {"b", "Suspended", 1, "VMware_B_SUSPEND", kYellow},
                    {"c", "PowerOff", 1, "VMware_B_STOP", kRed},
                    {"d", "Sleeping", 1, "VMware_B_STOP", kPale}};
    // The CPU has an error level but no warning level, so the two can be checked apart: its high
    // becomes 95 while its low keeps the default 100.
    table_.thresholds["a"] = {{{"mem.usage", "90"}, {"cpu.usage", "95"}}, {{"mem.usage", "80"}}};
    MachineCounts counts;
    for (const auto& m : machines) {
        table_.Set(m.id, "powerStatus", m.power);
        table_.Set(m.id, "cpu.usage", "12");
        table_.Set(m.id, "mem.usage", "85");
        table_.Set(m.id, "disk.read", "3");
        table_.Set(m.id, "net.in", "4");
        // The counts are passed through all four calls and add up; they are not reset for each
        // machine.
        const GridItem item = MachineItem(Monitor(m.id, kMachinePlugin), &Node(m.id, m.state),
                                          fields, table_, &counts);
        EXPECT_EQ(item.caption, std::string("vm ") + m.id);
        ASSERT_EQ(item.cells.size(), 6u);
        EXPECT_EQ(item.cells[0].kind, GridCellData::kIconTile);
        EXPECT_EQ(item.cells[0].imageKey, m.icon);
        EXPECT_EQ(item.cells[1].value, m.power);
        EXPECT_EQ(item.cells[1].colour, m.colour);
        EXPECT_EQ(item.cells[2].label, "CPU");
        EXPECT_EQ(item.cells[2].value, "CPU 12(%)  ");
        EXPECT_EQ(item.cells[3].value, "Mem 85(%)  ");
        EXPECT_EQ(item.cells[4].value, "Read 3(KB/s)  ");
        EXPECT_EQ(item.cells[5].value, "In 4  ") << "other fields add no line";
    }
    EXPECT_EQ(counts.machines, 4);
    // Only "PowerOn" and "Suspended" have counters. The machines "c" and "d" enter the total
    // alone, so the number that is off comes out as 4 - 1 - 1 = 2, with the unknown state among
    // them.
    EXPECT_EQ(counts.poweredOn, 1);
    EXPECT_EQ(counts.suspended, 1);
    // The machine in warning takes its levels (warning low, error high); the others stay 100.
    MachineCounts more;
    const GridItem a =
        MachineItem(Monitor("a", kMachinePlugin), &Node("a", 2), fields, table_, &more);
    EXPECT_EQ(a.cells[3].low, 80);
    EXPECT_EQ(a.cells[3].high, 90);
    EXPECT_EQ(a.cells[2].low, 100);
    EXPECT_EQ(a.cells[2].high, 95);
    // The table has no levels for "b" and its node is normal, so both memory levels keep 100.
    const GridItem b =
        MachineItem(Monitor("b", kMachinePlugin), &Node("b", 1), fields, table_, &more);
    EXPECT_EQ(b.cells[3].low, 100);
    EXPECT_EQ(b.cells[3].high, 100);
    // No node: no caption, no levels.
    const GridItem orphan =
        MachineItem(Monitor("a", kMachinePlugin), nullptr, fields, table_, &more);
    EXPECT_EQ(orphan.caption, "");
    EXPECT_EQ(orphan.nodeId, "");
    EXPECT_EQ(orphan.cells[3].high, 100);
}

TEST_F(EsxHostReportTest, SingleServerMachineLinesEndInOneSpaceWithoutUnit) {
    table_.singleServer = true;
    table_.Set("m", "net.in", "4");
    table_.Set("m", "cpu.usage", "5");
    MachineCounts counts;
    // The network field comes first in the list but still lands in cell 5, because the place
    // depends on the field and not on its position. The CPU line keeps its two spaces, as it has a
    // unit.
    const GridItem item =
        MachineItem(Monitor("m", kMachinePlugin), nullptr,
                    {{"net.in", "In", ""}, {"cpu.usage", "CPU", "%"}}, table_, &counts);
    EXPECT_EQ(item.cells[5].value, "In 4 ");
    EXPECT_EQ(item.cells[2].value, "CPU 5(%)  ");
}

TEST_F(EsxHostReportTest, HostItemSumsTheMachines) {
    EsxHostValues v;
    v.cpuText = "cpu 40%";
    v.cpuWarning = 70;
    v.cpuError = 90;
    v.memoryText = "mem 85%";
    v.sentText = "8";
    v.receivedText = "9(KB/s)";
    v.diskText = "d";
    TreeData& host = Node("host", 2);
    // The counts are the total, the machines on and the suspended ones. The red part is what
    // remains: 3 - 1 - 1 = 1.
    const GridItem item = HostItem(v, MachineCounts{3, 1, 1}, &host);
    EXPECT_EQ(item.nodeId, "host");
    ASSERT_EQ(item.cells.size(), 6u);
    EXPECT_EQ(item.cells[0].imageKey, "SERVER_B_YELLOW");
    const GridItemCell& machines = item.cells[1];
    EXPECT_EQ(machines.value, "1,1,1,3");
    EXPECT_TRUE(machines.bar);
    EXPECT_EQ(machines.total, 3);
    ASSERT_EQ(machines.segments.size(), 3u);
    // Each segment pairs a number of machines with its colour, and the numbers add up to the bar's
    // total of 3.
    EXPECT_EQ(machines.segments[0], (std::pair<int, std::uint32_t>{1, kGreen}));
    EXPECT_EQ(machines.segments[1], (std::pair<int, std::uint32_t>{1, kYellow}));
    EXPECT_EQ(machines.segments[2], (std::pair<int, std::uint32_t>{1, kRed}));
    // The warning level becomes the low limit of the cell and the error level the high one.
    EXPECT_EQ(item.cells[2].low, 70);
    EXPECT_EQ(item.cells[2].high, 90);
    // The texts go in as they were read, so the sent part stays without a unit here.
    EXPECT_EQ(item.cells[4].value, "S:8 R:9(KB/s)");
    // Without machines or a host node: zeros, an empty bar, no icon.
    const GridItem empty = HostItem(EsxHostValues(), MachineCounts{}, nullptr);
    EXPECT_EQ(empty.cells[1].value, "0,0,0,0");
    EXPECT_EQ(empty.cells[1].total, 0);
    EXPECT_EQ(empty.cells[0].imageKey, "");
    EXPECT_EQ(empty.caption, "");
}

}  // namespace esx_host_report_test
