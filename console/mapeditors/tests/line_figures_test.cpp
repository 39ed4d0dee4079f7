// The figures behind the topology editor's lines, apart from any window: the traffic figures of
// an interface (value positions, means, utilisation at either end) and the width rule by traffic
// (its stored form and the widths it gives).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "console/core/base_app_helpers.h"
#include "console/mapeditors/line_width_rule.h"
#include "console/maps/interface_traffic.h"
#include "console/maps/map_keys.h"

namespace line_figures_test {

// Keys in memory: path -> properties in stored order.
class MemoryKeys : public CMapKeys {
public:
    std::map<std::string, MapPropertyList> keys;
    std::string at;

    int ReopenSubKey(const std::string& path, unsigned) override {
        if (keys.count(path) == 0) return kMapKeyMissing;
        at = path;
        return kMapKeyOk;
    }
    int SelectSubKeys(std::list<std::string>&) override { return kMapKeyOk; }
    int SelectKeyPropertys(MapPropertyList& properties) override {
        properties = keys[at];
        return kMapKeyOk;
    }
    int GetKeyProperty(const std::string& name, vorn::VariableData& value) override {
        for (const auto& [n, v] : keys[at])
            if (n == name) {
                value = v;
                return kMapKeyOk;
            }
        return 2;
    }
    int AppendSubKey(std::string&) override { return 0; }
    int DeleteKey() override { return 0; }
    int AppendProperty(const std::string&, vorn::VariableData&) override { return 0; }
    int EditProperty(const std::string&, vorn::VariableData&) override { return 0; }
    int DeleteProperty(const std::string&) override { return 0; }
    void Close() override {}
    bool IsCache() const override { return false; }
};

TEST(InterfaceTrafficTest, PositionsComeFromTheOutputListElseTheDefaults) {
    const TrafficPositions defaults = TrafficPositions::FromOutputNames({});
    EXPECT_EQ(defaults.receive, 1u);
    EXPECT_EQ(defaults.send, 2u);
    EXPECT_EQ(defaults.unicast, 11u);
    EXPECT_EQ(defaults.receiveError, 7u);
    EXPECT_EQ(defaults.sendError, 6u);
    EXPECT_EQ(defaults.receiveLoss, 9u);
    EXPECT_EQ(defaults.sendLoss, 8u);
    const TrafficPositions listed =
        TrafficPositions::FromOutputNames({"sendtraffic", "recivetraffic", "ucastpks", "other"});
    EXPECT_EQ(listed.send, 0u);
    EXPECT_EQ(listed.receive, 1u);
    EXPECT_EQ(listed.unicast, 2u);
    EXPECT_EQ(listed.sendLoss, 8u);  // not named: the default
    void* noFile = reinterpret_cast<void*>(-1);
    EXPECT_EQ(TrafficPositions::FromLocalTree(noFile).receive, 1u);
}

TEST(InterfaceTrafficTest, FiguresFromValuesAtEitherEnd) {
    // Values in the default output order: position 1 receive, 2 send, 6..9 the rates.
    const auto values = [](std::string in, std::string out, std::string sendErr,
                           std::string recvErr, std::string sendLoss, std::string recvLoss) {
        return std::vector<std::string>{"x",     in,      out,      "",       "", "",
                                        sendErr, recvErr, sendLoss, recvLoss, "", "17"};
    };
    const struct {
        std::vector<std::string> values;
        double bandwidth;
        double scale;
        double inUse, outUse, error, loss;
        const char* inText;
    } cases[] = {
        // 512 on 1,024,000 bit/s: 51.2 at the source end (1024), 50.0 at the destination (1000).
        {values("512", "256", "2", "4", "1", "3"), 1024000, 1024, 51.2, 25.6, 3, 2, "512.00Kb/s"},
        {values("512", "256", "2", "4", "1", "3"), 1024000, 1000, 50.0, 25.0, 3, 2, "512.00Kb/s"},
        // Means above 100 show 0; no bandwidth leaves the utilisations as they were (-1).
        {values("2000", "0.5", "150", "70", "300", "0"), 0, 1024, -1, -1, 0, 0, "2.00Mb/s"},
        // Texts that are no numbers read as 0.
        {values("fast", "", "", "", "", ""), 1000, 1000, 0, 0, 0, 0, "0b/s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values[1] + " at " + std::to_string(c.scale));
        BandwidthText record;
        TrafficInputs inputs;
        TakeTrafficValues(c.values, TrafficPositions(), record, inputs);
        FinishTraffic(record, inputs, c.bandwidth, c.scale);
        EXPECT_NEAR(record.m_values[5], c.inUse, 1e-9);
        EXPECT_NEAR(record.m_values[6], c.outUse, 1e-9);
        EXPECT_NEAR(record.m_values[3], c.error, 1e-9);
        EXPECT_NEAR(record.m_values[4], c.loss, 1e-9);
        EXPECT_DOUBLE_EQ(record.m_values[2], 17);
        EXPECT_EQ(record.m_strIn, c.inText);
    }
}

TEST(LineWidthRuleTest, StoredRulesGiveTheirWidths) {
    MemoryKeys keys;
    keys.keys["Topo.7.linewidth"] = {{"kind", vorn::VariableData("input")}};
    keys.keys["Topo.7.linewidth.input"] = {{"30", vorn::VariableData(1)},
                                           {"70", vorn::VariableData(3)},
                                           {"100", vorn::VariableData(5)},
                                           {"120", vorn::VariableData(6)}};
    LineWidthRule rule;
    rule.Load(keys, "Topo.7");
    ASSERT_EQ(rule.m_nKind, LineWidthRule::kInput);
    EXPECT_EQ(rule.m_fThreshold1, 30);
    EXPECT_EQ(rule.m_fThreshold2, 70);
    EXPECT_EQ(rule.m_nWidth3, 6);  // every further property's value: the last wins
    const struct {
        double in;
        int width;
    } inputs[] = {{30, 1}, {30.5, 3}, {70, 3}, {71, 6}, {0, 1}};
    for (const auto& c : inputs) EXPECT_EQ(rule.WidthFor(c.in, 999, 1), c.width) << c.in;
    EXPECT_EQ(rule.WidthForValue(std::numeric_limits<double>::quiet_NaN()), 1);

    // The width kind compares the bandwidth with threshold 1 as it stands.
    keys.keys["Topo.8.linewidth"] = {{"kind", vorn::VariableData("width")}};
    keys.keys["Topo.8.linewidth.width"] = {{"1000000", vorn::VariableData(4)},
                                           {"0", vorn::VariableData(8)}};
    rule.Load(keys, "Topo.8");
    EXPECT_EQ(rule.WidthFor(0, 0, 1000000), 4);
    EXPECT_EQ(rule.WidthFor(0, 0, 1000001), 8);

    // No rule, no kind, an unknown kind: width 2 for every line.
    for (const char* map : {"Topo.9", "Topo.10", "Topo.11"}) {
        keys.keys["Topo.10.linewidth"] = {};
        keys.keys["Topo.11.linewidth"] = {{"kind", vorn::VariableData("colour")}};
        rule.Load(keys, map);
        EXPECT_EQ(rule.m_nKind, LineWidthRule::kNone) << map;
        EXPECT_EQ(rule.WidthFor(50, 50, 100), 2) << map;
    }
}

}  // namespace line_figures_test
