// The network-device panel's rules and arithmetic: which ids are CPU, memory and last-change
// monitors, the usages taken from records, the interface cells by position, the vendor's cut,
// and the children's and painted rectangles, pinned by tables.
#include "console/reportpages/total/net_device_rules.h"

#include <gtest/gtest.h>

#include "console/reportpages/total/net_device_geometry.h"

namespace net_device_rules_test {

using namespace net_device;

::testing::AssertionResult Is(const RECT& got, const RECT& want) {
    // RECT has no operator== for EXPECT_EQ to use. On a mismatch the message shows the rectangle
    // that came out, so a failing row can be read without a debugger.
    if (got.left == want.left && got.top == want.top && got.right == want.right &&
        got.bottom == want.bottom)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << got.left << ", " << got.top << ", " << got.right << ", " << got.bottom << ")";
}

TEST(NetDeviceRulesTest, MonitorKindsByIdAndName) {
    // Containing "CPU" or "Mem" is not enough: the Top5 and Process monitors contain them too and
    // must be left out. An empty id is none of the three kinds.
    const struct {
        const char* id;
        bool cpu, memory, lastTime;
    } cases[] = {
        {"1.SD.4.SubMonitor.CPU_1", true, false, false},
        {"1.SD.4.SubMonitor.Top5CPU_1", false, false, false},
        {"1.SD.4.SubMonitor.ProcessCPU_1", false, false, false},
        {"1.SD.4.SubMonitor.Memory_1", false, true, false},
        {"1.SD.4.SubMonitor.MemPool_2", false, true, false},
        {"1.SD.4.SubMonitor.Top5Mem_1", false, false, false},
        {"1.SD.4.SubMonitor.cpu_1", false, false, false},  // case counts
        {"1.SD.4.SubMonitor.LastStringTime_1", false, false, true},
        {"", false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsCpuMonitorId(c.id), c.cpu) << c.id;
        EXPECT_EQ(IsMemoryMonitorId(c.id), c.memory) << c.id;
        EXPECT_EQ(IsLastTimeMonitorId(c.id), c.lastTime) << c.id;
    }
    EXPECT_TRUE(IsPingName("Ping"));
    EXPECT_TRUE(IsPingName("Ping 10.0.0.1"));
    EXPECT_FALSE(IsPingName("My Ping")) << "the name must begin with it";
}

TEST(NetDeviceRulesTest, UsagesFromTheNewestRecord) {
    double cpu = -1;
    EXPECT_TRUE(CpuUsageOf({{"usage", vorn::VariableData(41.5)}}, &cpu));
    EXPECT_EQ(cpu, 41.5);
    // The value may come as text as well as a number, and under either of two field names.
    EXPECT_TRUE(CpuUsageOf({{"cpuusage", vorn::VariableData("12")}}, &cpu));
    EXPECT_EQ(cpu, 12.0);
    EXPECT_FALSE(CpuUsageOf({{"load", vorn::VariableData(3.0)}}, &cpu));
    // "memrealrate" wins over "memoryusage" (20, not 50), and fractions are cut, not rounded: 37.9
    // gives 37. Without either, the usage is used / (used + available), here 300 / 400 = 75. If
    // the available part is missing the result is 0 and not 100.
    const struct {
        RecordRow record;
        int usage;
    } memory[] = {
        {{{"memrealrate", vorn::VariableData(37.9)}}, 37},
        {{{"memoryusage", vorn::VariableData(50)}, {"memrealrate", vorn::VariableData(20)}}, 20},
        {{{"memoryusage", vorn::VariableData(45.67)}}, 45},
        {{{"usedmemory", vorn::VariableData(300.0)},
          {"availablememory", vorn::VariableData(100.0)}},
         75},
        {{{"usedmemory", vorn::VariableData(300.0)}}, 0},
        {{{"other", vorn::VariableData(9)}}, 0},
    };
    for (const auto& m : memory) EXPECT_EQ(MemoryUsageOf(m.record), m.usage);
}

TEST(NetDeviceRulesTest, InterfaceValuesGoByPosition) {
    // "ucastpks" has no column: its value is not shown, the next field takes position 3.
    const auto cells =
        InterfaceCells({"interfacestate", "ucastpks", "inbanduse"}, {"x", "up", "17", "42"});
    // The first value, "x", belongs to no field, so the fields start at the second: "up", "17",
    // "42". The field without a column still uses up "17", or "42" would land wrongly.
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0], (std::pair<int, std::string>{1, "up"}));
    EXPECT_EQ(cells[1], (std::pair<int, std::string>{5, "42"}));
    // Empty fields are not counted; values that run out leave cells empty.
    const auto shorter = InterfaceCells({"", "adminstatus", "senderrorrate"}, {"x", "down"});
    // The empty name takes no value, so "adminstatus" gets "down". "senderrorrate" would need a
    // third value; it keeps its column 12 with empty text.
    ASSERT_EQ(shorter.size(), 2u);
    EXPECT_EQ(shorter[0], (std::pair<int, std::string>{2, "down"}));
    EXPECT_EQ(shorter[1], (std::pair<int, std::string>{12, ""}));
    EXPECT_EQ(InterfaceColumn("recivetraffic"), 3);
    EXPECT_EQ(InterfaceColumn("sendpks"), 8);
    EXPECT_EQ(InterfaceColumn("ucastpks"), -1);
}

TEST(NetDeviceRulesTest, VendorsLongerThanEighteenAreCut) {
    EXPECT_EQ(VendorText("ABCDEFGHIJKLMNOPQR"), "ABCDEFGHIJKLMNOPQR");
    // One character too many keeps the first 15 and adds three dots, so the result is 18 long
    // again.
    EXPECT_EQ(VendorText("ABCDEFGHIJKLMNOPQRS"), "ABCDEFGHIJKLMNO...");
    EXPECT_EQ(VendorText(""), "");
}

TEST(NetDeviceGeometryTest, ChildrenAndPaintedRectangles) {
    // 1000 x 800: W 1000, H 768, w 495, q 247.
    ChildRects r = LayoutChildren(1000, 800);
    EXPECT_TRUE(Is(r.cpu, RECT{503, 13, 503 + 243, 13 + 228}));
    EXPECT_TRUE(Is(r.memory, RECT{754, 14, 754 + 240, 14 + 226}));
    // The top is cut twice: 9 + 261.12 gives 270, and 270 + 45.312 gives 315.
    EXPECT_TRUE(Is(r.list, RECT{3, 315, 3 + 993, 800}));
    // Below the minimum: 688 x 554 (H 522, w 339, q 169).
    r = LayoutChildren(300, 200);
    // The children keep their minimum places even in a smaller window: here the right edge is 512
    // in a window only 300 wide.
    EXPECT_TRUE(Is(r.cpu, RECT{347, 13, 347 + 165, 13 + 154}));
    EXPECT_EQ(r.list.top, 216);  // trunc(trunc(9 + 177.48) + 30.798)
    const Blocks b = LayoutBlocks(1000, 800);
    EXPECT_EQ(b.h, 261);
    EXPECT_EQ(b.s, 32);
    EXPECT_TRUE(Is(CaptionRow(b, 0), RECT{82, 35, 82 + 215, 67}));
    // Rows are b.s = 32 apart: row 5 starts at 35 + 5 * 32 = 195.
    EXPECT_TRUE(Is(CaptionRow(b, 5), RECT{82, 195, 297, 227}));
    EXPECT_TRUE(Is(ValueRow(b, 0), RECT{313, 42, 313 + 384, 74}));
    const PingBand time = LayoutPingBand(b, 0);
    EXPECT_TRUE(Is(time.band, RECT{3, 267, 498, 267 + 45}));
    EXPECT_TRUE(Is(time.label, RECT{3, 267, 498 - 247, 312}));
    EXPECT_EQ(time.value.left, 3 + 248 + 3);
    const PingBand rate = LayoutPingBand(b, 1);
    // The second band is the first moved right by 498, the block width of 495 and a gap of 3.
    EXPECT_EQ(rate.band.left, 501);
    EXPECT_EQ(rate.value.left, time.value.left + 498);
}

}  // namespace net_device_rules_test
