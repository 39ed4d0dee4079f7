// The hosts that hang directly on a switch's ports, worked out apart from the connected-hosts
// window: from the switch's address-forwarding table (MACs learnt per bridge port), its ARP
// table, an anchor key device's ARP table, the switch's own addresses and its bridge-port to
// interface map; their places on a circle around the switch; and the traffic reply of the
// port-statistics stream ("if,in,out;..." in Kb/s) with the texts the links show.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "console/core/base_app_helpers.h"

// One host shown around the switch.
class CHost {
public:
    std::string m_strAddress;  // empty when no ARP row gives one
    std::string m_strMac;
    int m_nInterface = -1;
    std::string m_strLabel;  // the interface's label
    bool operator==(const CHost&) const = default;
};

// One row of "<device>.Property.Auto.PortIf": each field -1 when its property is missing.
struct PortInterfaceEntry {
    int index = -1;
    int port = -1;       // the bridge port
    int interface = -1;  // "zq_iftype": the bridge port's interface number
};

struct ForwardingRow {
    std::string port;  // the bridge port as the table holds it
    std::string mac;
};
struct ArpRow {
    std::string address;
    std::string mac;
};

// The interface of the first complete entry for the bridge port; the port itself when none
// matches (also without entries).
int PortToInterface(const std::map<int, PortInterfaceEntry>& entries, int port);

struct ConnectedHostInputs {
    std::vector<ForwardingRow> forwarding;
    std::vector<ArpRow> deviceArp;
    std::vector<ArpRow> anchorArp;  // empty without an anchor
    std::vector<std::string> ownAddresses;
    std::map<int, PortInterfaceEntry> portInterfaces;
    // The label of an interface number ("Label" of its row of the device data), empty when none.
    std::function<std::string(int)> labelOf;
};

// The hosts in forwarding-table order. An interface learnt more than once (a port behind which
// more than one MAC was seen: another switch, not a host) is appended to `excluded` and gets no
// host, nor does an interface already in `excluded` (the opener's interfaces with topology
// lines); a MAC whose address is one of the device's own addresses is skipped. A MAC the device's
// ARP table lacks takes the anchor's address, else none.
std::vector<CHost> BuildConnectedHosts(const ConnectedHostInputs& inputs,
                                       std::vector<int>& excluded);

// Where n hosts go around a width x height chart: r = min(width, height) div 2 - 50, the k-th
// host at angle k x (360 div n) degrees (radians with the constant 3.14), truncated.
struct HostPlace {
    int x = 0;
    int y = 0;
    int degrees = 0;
    bool operator==(const HostPlace&) const = default;
};
std::vector<HostPlace> PlaceHostsOnCircle(std::size_t count, int width, int height);

// The traffic of one reply by interface number: pieces of exactly three parts (interface,
// in-rate, out-rate in Kb/s), others ignored. A reply longer than `limit` bytes is dropped
// whole (nothing read).
constexpr std::size_t kTrafficReplyLimit = 1024 * 1024;
std::map<int, BandwidthText> ParseTrafficReply(const std::string& text,
                                               std::size_t limit = kTrafficReplyLimit);
// "in:%s,out:%s" of the interface's traffic, empty when the reply had none for it.
std::string TrafficLabel(const std::map<int, BandwidthText>& traffic, int interface);
