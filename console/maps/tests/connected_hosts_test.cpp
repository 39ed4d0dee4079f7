// The hosts of a switch worked out from its tables, their places around it, and the traffic
// replies of the port-statistics stream with the texts the links show.
#include "console/maps/connected_hosts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

TEST(ConnectedHostsTest, HostsComeFromSinglePortsWithTheirAddresses) {
    ConnectedHostInputs inputs;
    inputs.forwarding = {{"1", "m-uplink"}, {"2", "m-a"},    {"2", "m-b"},    {"5", "m-host"},
                         {"7", "m-anchor"}, {"10", "m-own"}, {"11", "m-none"}};
    inputs.deviceArp = {{"10.10.1.11", "m-uplink"},
                        {"10.10.5.11", "m-host"},
                        {"10.10.1.2", "m-own"},
                        {"10.10.5.99", "m-a"}};
    inputs.anchorArp = {{"10.10.5.13", "m-anchor"}, {"10.10.5.88", "m-host"}};
    inputs.ownAddresses = {"10.10.1.2", "10.20.0.1"};
    // Bridge port n is interface 100 + n; one entry lacks its port and is not used.
    for (int port : {1, 2, 5, 7, 10, 11})
        inputs.portInterfaces[port] = PortInterfaceEntry{port, port, 100 + port};
    inputs.portInterfaces[20] = PortInterfaceEntry{20, -1, 999};
    inputs.labelOf = [](int interface) {
        return interface == 105 ? std::string("Gi1/0/5") : std::string();
    };
    std::vector<int> excluded{101};  // the uplink carries a topology line
    const std::vector<CHost> hosts = BuildConnectedHosts(inputs, excluded);
    // Port 2 learnt two MACs: no host, its interface joins the excluded ones. The own address
    // is skipped, the anchor gives the MAC the switch's ARP table lacks, none gives an empty one.
    EXPECT_EQ(hosts, (std::vector<CHost>{{"10.10.5.11", "m-host", 105, "Gi1/0/5"},
                                         {"10.10.5.13", "m-anchor", 107, ""},
                                         {"", "m-none", 111, ""}}));
    EXPECT_EQ(excluded, (std::vector<int>{101, 102}));

    // Without the bridge-port map the interfaces are the ports themselves.
    inputs.portInterfaces.clear();
    inputs.anchorArp.clear();
    excluded.clear();
    const std::vector<CHost> plain = BuildConnectedHosts(inputs, excluded);
    ASSERT_EQ(plain.size(), 4u);
    EXPECT_EQ(plain[0].m_nInterface, 1);
    EXPECT_EQ(plain[2].m_strAddress, "");  // no anchor now
    EXPECT_EQ(excluded, (std::vector<int>{2}));
}

TEST(ConnectedHostsTest, PortsMapToInterfacesOnlyThroughCompleteEntries) {
    std::map<int, PortInterfaceEntry> entries{
        {1, {1, 3, 10103}}, {2, {2, 4, -1}}, {3, {-1, 5, 10105}}, {4, {4, 3, 99}}};
    const std::pair<int, int> cases[] = {{3, 10103}, {4, 4}, {5, 5}, {7, 7}, {-1, -1}};
    for (const auto& [port, interface] : cases)
        EXPECT_EQ(PortToInterface(entries, port), interface) << port;
    EXPECT_EQ(PortToInterface({}, 8), 8);
}

TEST(ConnectedHostsTest, HostsGoRoundTheSwitchAtWholeDegreeSteps) {
    const auto places = PlaceHostsOnCircle(7, 600, 400);
    ASSERT_EQ(places.size(), 7u);
    std::vector<int> degrees;
    for (const HostPlace& place : places) {
        degrees.push_back(place.degrees);
        // r = 400 div 2 - 50 around the centre (300, 200); truncation and 3.14 cost a pixel.
        EXPECT_NEAR(std::hypot(place.x - 300, place.y - 200), 150.0, 1.5);
    }
    EXPECT_EQ(degrees, (std::vector<int>{0, 51, 102, 153, 204, 255, 306}));
    EXPECT_EQ(places[0], (HostPlace{450, 200, 0}));
    EXPECT_TRUE(PlaceHostsOnCircle(0, 600, 400).empty());
    EXPECT_EQ(PlaceHostsOnCircle(1, 250, 300)[0], (HostPlace{200, 150, 0}));  // r = 75
}

TEST(ConnectedHostsTest, TrafficRepliesGiveTheLinksTheirRates) {
    const auto traffic = ParseTrafficReply("3,1500,0.5;7,2");
    ASSERT_EQ(traffic.size(), 1u);
    EXPECT_EQ(TrafficLabel(traffic, 3), "in:1.50Mb/s,out:500b/s");
    EXPECT_EQ(TrafficLabel(traffic, 7), "");
    const std::pair<const char*, std::size_t> replies[] = {
        {"", 0}, {";;", 0}, {"1,2,3,4", 0}, {"5,2000000,1.5;6,0,0", 2}, {"9,x,y", 1}};
    for (const auto& [reply, count] : replies)
        EXPECT_EQ(ParseTrafficReply(reply).size(), count) << reply;
    EXPECT_EQ(TrafficLabel(ParseTrafficReply("5,2000000,1.5"), 5), "in:2.00Gb/s,out:1.50Kb/s");
    // A reply over the limit is dropped whole.
    std::string big = "1,10,10;";
    big.resize(64, ' ');
    EXPECT_TRUE(ParseTrafficReply(big, 32).empty());
    EXPECT_EQ(ParseTrafficReply(big, 64).size(), 1u);
}

}  // namespace
