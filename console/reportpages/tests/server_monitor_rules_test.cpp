// What the server panel knows of monitors: kind ids and classes, values taken from records,
// health, disk labels, operating systems, and the blocks each node event reads again.
#include "console/reportpages/total/server_monitor_rules.h"

#include <gtest/gtest.h>

#include <set>

namespace server_monitor_rules_test {

using namespace server_panel;

// Pins the rules that turn monitor ids, record rows, child states and node events into what the
// server panel shows or reads again. Each test feeds literal inputs to free functions and compares
// the results, so no window, document or data server takes part. Ids are built by Sub under one
// device, and they serve both the candidate search and the classification by text. The last test
// covers the step from an event to the blocks to read, where order and precedence matter.
constexpr const char* kDevice = "1.SG.1.SD.2";

std::string Sub(const char* key) { return SubMonitorId(kDevice, key); }

// The order of a kind's candidates decides, not the order of the existing ids: with WMICPU_ and
// CPU_ both present CPU_ wins, and UnixMemory_ wins over AgentLinuxSwap_. When no candidate exists
// the id is empty.
TEST(ServerMonitorRulesTest, AKindsIdIsItsFirstCandidateThatExists) {
    const struct {
        MonitorKind kind;
        std::set<std::string> existing;
        std::string expected;
    } cases[] = {
        {MonitorKind::Cpu, {Sub("WMICPU_"), Sub("CPU_")}, Sub("CPU_")},
        {MonitorKind::Cpu, {Sub("AgentLinuxCPU_")}, Sub("AgentLinuxCPU_")},
        {MonitorKind::PhysicalMemory, {Sub("AgentLinuxMem_")}, Sub("AgentLinuxMem_")},
        {MonitorKind::Memory, {Sub("AgentLinuxSwap_"), Sub("UnixMemory_")}, Sub("UnixMemory_")},
        {MonitorKind::Ping, {Sub("Ping_")}, Sub("Ping_")},
        {MonitorKind::Cpu, {Sub("CPU_1")}, ""},  // numbered ids are no candidates
        {MonitorKind::Memory, {}, ""},
    };
    for (const auto& c : cases) {
        const std::string id = FindKindId(kDevice, c.kind, [&](const std::string& candidate) {
            return c.existing.count(candidate) == 1;
        });
        EXPECT_EQ(id, c.expected);
    }
    EXPECT_EQ(Sub("CPU_"), "1.SG.1.SD.2.SubMonitor.CPU_");
}

// Holding the word is not enough for the CPU class: Top5CPU_ and ProcessCPU_ are refused. A
// physical memory id must not count as memory too, or one monitor would fall into two classes. The
// disk ids here have no SubMonitor part, so that class cannot depend on it.
TEST(ServerMonitorRulesTest, IdClassesAreJudgedFromTheText) {
    const struct {
        std::string id;
        bool cpu, physical, memory, disk;
    } cases[] = {
        {Sub("CPU_"), true, false, false, false},
        {Sub("Top5CPU_"), false, false, false, false},
        {Sub("ProcessCPU_"), false, false, false, false},
        {Sub("PhysicalMemory_"), false, true, false, false},
        {Sub("SNMPphysicalmemoryInfo_"), false, true, false, false},
        {Sub("MemoryInfo_"), false, false, true, false},
        {Sub("WmiPhysicalMemory_"), false, true, false, false},
        {Sub("AgentLinuxMem_"), false, false, false, false},  // by its candidate key only
        {kDevice + std::string(".DiskInfo_3"), false, false, false, true},
        {kDevice + std::string(".WMIDiskInfo_1"), false, false, false, true},
        {"", false, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsCpuMonitorId(c.id), c.cpu) << c.id;
        EXPECT_EQ(IsPhysicalMemoryMonitorId(c.id), c.physical) << c.id;
        EXPECT_EQ(IsMemoryMonitorId(c.id), c.memory) << c.id;
        EXPECT_EQ(IsDiskMonitorId(c.id), c.disk) << c.id;
    }
    // The ping check ignores case but compares the whole id, so a trailing number rules an id out.
    // An empty device id matches nothing, even when the remaining text is what would follow it.
    EXPECT_TRUE(IsPingMonitorId(kDevice, "1.sg.1.sd.2.submonitor.ping_"));
    EXPECT_FALSE(IsPingMonitorId(kDevice, Sub("Ping_1")));
    EXPECT_FALSE(IsPingMonitorId("", ".SubMonitor.Ping_"));
    // The agent's ids are told apart by the candidate list of the kind asked for: the swap id
    // belongs to Memory and is refused for PhysicalMemory.
    EXPECT_TRUE(IsCandidateId(kDevice, Sub("AgentLinuxSwap_"), MonitorKind::Memory));
    EXPECT_FALSE(IsCandidateId(kDevice, Sub("AgentLinuxSwap_"), MonitorKind::PhysicalMemory));
    for (const char* name : {"networkinterface", "NETWORK", "AgentLinuxNetworkCard"})
        EXPECT_TRUE(IsInterfacePlugin(name)) << name;
    // Sharing the start of a known plug-in name is not enough, although letter case is ignored.
    EXPECT_FALSE(IsInterfacePlugin("NetworkDevice"));
}

TEST(ServerMonitorRulesTest, RecordsGiveTheirValues) {
    RecordRow ping{{"responsetime", vorn::VariableData(3.25)},
                   {"successrate", vorn::VariableData("97.5")}};
    PingValues p = PingValuesOf(ping);
    EXPECT_TRUE(p.hasTime && p.hasRate);
    EXPECT_DOUBLE_EQ(p.responseTime, 3.25);
    EXPECT_DOUBLE_EQ(p.successRate, 97.5);
    // An integer response time shows 0.00.
    p = PingValuesOf(RecordRow{{"responsetime", vorn::VariableData(12)}});
    // The field counts as present although its integer value is read as 0, so the flag and the
    // number have to be checked separately.
    EXPECT_TRUE(p.hasTime);
    EXPECT_EQ(p.responseTime, 0.0);
    EXPECT_FALSE(p.hasRate);
    double usage = 0;
    EXPECT_TRUE(
        UsageOf(RecordRow{{"usedpercent", vorn::VariableData(41.0)}}, MonitorKind::Memory, &usage));
    EXPECT_EQ(usage, 41.0);
    // usedpercent stands in for usage only for the Memory kind; the same row gives a CPU nothing.
    EXPECT_FALSE(
        UsageOf(RecordRow{{"usedpercent", vorn::VariableData(41.0)}}, MonitorKind::Cpu, &usage));
    EXPECT_TRUE(UsageOf(
        RecordRow{{"usage", vorn::VariableData("12.5")}, {"usedpercent", vorn::VariableData(41.0)}},
        MonitorKind::Memory, &usage));
    // With both fields in the row usage wins, even though it is text here and usedpercent is a
    // number.
    EXPECT_EQ(usage, 12.5);
    const InterfaceValues agent =
        InterfaceValuesOf(RecordRow{{"rxkillobytes", vorn::VariableData(10.5)},
                                    {"Outbkts", vorn::VariableData(7)},
                                    {"sendtraffic", vorn::VariableData(8.25)},
                                    {"rxpackages", vorn::VariableData(3)}});
    EXPECT_EQ(agent.received, 10.5);
    EXPECT_EQ(agent.sent, 8.25) << "sendtraffic before Outbkts";
    EXPECT_TRUE(agent.hasReceivedPackets);
    EXPECT_FALSE(agent.hasSentPackets);
    const InterfaceValues none = InterfaceValuesOf(RecordRow{});
    // An empty row leaves the traffic at zero, so the list can format it without asking whether a
    // value was there.
    EXPECT_EQ(TwoDecimals(none.received), "0.00");
    EXPECT_EQ(TwoDecimals(1234.567), "1234.57");
}

TEST(ServerMonitorRulesTest, HealthLabelsAndSystems) {
    // Ten children: two disabled, four in error: 100 - 4 x 100 / 8.
    EXPECT_EQ(HealthOf({3, 3, 3, 3, 5, 5, 1, 1, 2, 1}), 50);
    // Without children, or with disabled ones only, no child is left to divide by, and the health
    // is 0 rather than 100.
    EXPECT_EQ(HealthOf({}), 0);
    EXPECT_EQ(HealthOf({5, 5}), 0);
    // One error among three enabled children costs a third of 100, which gives 67.
    EXPECT_EQ(HealthOf({3, 1, 1}), 67);
    const std::string sixteen = "ABCDEFGHIJKLMNOP", ten = "ABCDEFGHIJ", disk = "C:";
    // Sixteen characters are cut to the first ten plus three dots, while a name of exactly ten
    // stays whole. The first argument wins when it is given, and two null pointers give an empty
    // label.
    EXPECT_EQ(DiskLabel(nullptr, &sixteen), "ABCDEFGHIJ...");
    EXPECT_EQ(DiskLabel(nullptr, &ten), ten);
    EXPECT_EQ(DiskLabel(&disk, &sixteen), "C:");
    EXPECT_EQ(DiskLabel(nullptr, nullptr), "");
    const struct {
        const char* type;
        const char* system;
    } systems[] = {{"Server\\UnixServer\\IBM AIX", "IBM AIX"},
                   {"Server\\UnixServer\\Sun Solaris", "Sun Solaris"},
                   {"Server\\Linux on Windows", "Windows"},
                   {"Server\\UnixServer\\Linux RedHat", "Linux"},
                   {"Server\\UnixServer\\HP UX", "HP UX"},
                   {"Server\\windows", ""},
                   {"", ""}};
    // Windows is found before Linux in a type that names both, and the lower-case "windows" is not
    // recognised, so this match depends on case.
    for (const auto& s : systems) EXPECT_EQ(OperatingSystemOf(s.type), s.system) << s.type;
}

// State events (2048) go by the matches flags, and a deletion (2179) goes by the id class flags
// alone. One block is chosen even when two flags are set: physical memory before CPU for a state,
// CPU before memory for a deletion. PingAndHealth follows whichever block was chosen, because
// health depends on the children; a monitor that fits nothing reads no block.
TEST(ServerMonitorRulesTest, EachEventReadsOnlyTheBlocksOfItsMonitor) {
    using B = Block;
    const struct {
        const char* name;
        unsigned message;
        EventSubject subject;
        std::vector<Block> blocks;
        bool relayout;
    } cases[] = {
        {"ping state", 2048, {.matchesPing = true}, {B::PingAndHealth}, false},
        {"cpu state", 2048, {.matchesCpu = true}, {B::Cpu, B::PingAndHealth}, false},
        {"physical first",
         2048,
         {.matchesPhysicalMemory = true, .matchesCpu = true},
         {B::PhysicalMemory, B::PingAndHealth},
         false},
        {"disk added", 2177, {.diskId = true}, {B::Disks, B::PingAndHealth}, false},
        {"interface changed",
         2182,
         {.interfaceMonitor = true},
         {B::Interfaces, B::PingAndHealth},
         true},
        {"cpu class alone is no match", 2048, {.cpuId = true}, {}, false},
        {"cpu deleted", 2179, {.cpuId = true}, {B::Cpu, B::PingAndHealth}, false},
        {"agent memory deleted",
         2179,
         {.physicalMemoryId = true},
         {B::PhysicalMemory, B::PingAndHealth},
         false},
        {"cpu before memory by text",
         2179,
         {.cpuId = true, .memoryId = true},
         {B::Cpu, B::PingAndHealth},
         false},
        {"deletion ignores matches", 2179, {.matchesCpu = true}, {}, false},
        {"another monitor", 2048, {}, {}, false},
    };
    for (const auto& c : cases) {
        const EventReading r = ReadersForEvent(c.message, c.subject);
        // The vectors are compared in order, so the monitor's own block has to come before
        // PingAndHealth.
        EXPECT_EQ(r.blocks, c.blocks) << c.name;
        // Of these cases only the changed interface monitor (2182) asks for a new layout.
        EXPECT_EQ(r.relayout, c.relayout) << c.name;
    }
}

}  // namespace server_monitor_rules_test
