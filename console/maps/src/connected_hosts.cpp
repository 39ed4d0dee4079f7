/*
 * Works out from a device's tables which hosts hang directly on its ports, where to draw them and
 * what traffic text their links get. BuildConnectedHosts joins forwarding rows with ARP rows by
 * MAC, PlaceHostsOnCircle spreads the result around the centre, and ParseTrafficReply and
 * TrafficLabel turn a traffic reply into link texts. Nothing is kept between calls except what the
 * caller passes back in, such as the list of excluded interfaces.
 */
#include "console/maps/connected_hosts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

int HostIntegerOf(const std::string& text) { return std::atoi(text.c_str()); }

// MACs are compared as plain text, so both tables must write them alike. The first match wins, and
// the pointer is valid only as long as `rows` is unchanged.
const ArpRow* FindMac(const std::vector<ArpRow>& rows, const std::string& mac) {
    for (const ArpRow& row : rows)
        if (row.mac == mac) return &row;
    return nullptr;
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Empty pieces are kept: "a;b;" gives "a", "b" and "", and an empty text gives one empty piece.
std::vector<std::string> SplitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

}  // namespace

// Without a complete entry for the port, the port number itself serves as the interface. With one
// entry of port 7 and interface 12, port 7 gives 12 and port 9 gives 9.
int PortToInterface(const std::map<int, PortInterfaceEntry>& entries, int port) {
    for (const auto& [index, entry] : entries)
        if (entry.index != -1 && entry.port != -1 && entry.interface != -1 && entry.port == port)
            return entry.interface;
    return port;
}

std::vector<CHost> BuildConnectedHosts(const ConnectedHostInputs& inputs,
                                       std::vector<int>& excluded) {
    std::map<int, int> perInterface;
    for (const ForwardingRow& row : inputs.forwarding)
        ++perInterface[PortToInterface(inputs.portInterfaces, HostIntegerOf(row.port))];
    // An interface with several MACs behind it is left out of the chart. Ports 1, 2, 2 exclude 2
    // and keep 1. Numbers already in `excluded` stay there and hide their interfaces too.
    for (const auto& [interface, count] : perInterface)
        if (count > 1) excluded.push_back(interface);

    std::vector<CHost> hosts;
    for (const ForwardingRow& row : inputs.forwarding) {
        const int interface = PortToInterface(inputs.portInterfaces, HostIntegerOf(row.port));
        std::string address;
        if (const ArpRow* arp = FindMac(inputs.deviceArp, row.mac)) address = arp->address;
        if (!address.empty() && std::find(inputs.ownAddresses.begin(), inputs.ownAddresses.end(),
                                          address) != inputs.ownAddresses.end())
            continue;
        // The anchor's table is asked only when the device's own gives no address. A host found in
        // neither is kept with an empty address.
        if (address.empty())
            if (const ArpRow* arp = FindMac(inputs.anchorArp, row.mac)) address = arp->address;
        if (Contains(excluded, interface)) continue;
        CHost host;
        host.m_strAddress = address;
        host.m_strMac = row.mac;
        host.m_nInterface = interface;
        if (inputs.labelOf) host.m_strLabel = inputs.labelOf(interface);
        hosts.push_back(std::move(host));
    }
    return hosts;
}

std::vector<HostPlace> PlaceHostsOnCircle(std::size_t count, int width, int height) {
    std::vector<HostPlace> places;
    // This also guards the division by `count` below.
    if (count == 0) return places;
    const int base = std::min(width, height);
    const int r = base / 2 - 50;
    // Whole degrees are used, so the rest of the division stays as a gap: 7 hosts get 51 degrees
    // each and the last sits at 306. In a 400 by 300 area the radius is 300 / 2 - 50 = 100, and
    // the first host lands at (300, 150).
    const int step = 360 / static_cast<int>(count);
    int angle = 0;
    for (std::size_t i = 0; i < count; ++i, angle += step) {
        const double radians = angle * 3.14 / 180;
        HostPlace place;
        place.x = static_cast<int>(std::cos(radians) * r + width / 2);
        place.y = static_cast<int>(std::sin(radians) * r + height / 2);
        place.degrees = angle;
        places.push_back(place);
    }
    return places;
}

std::map<int, BandwidthText> ParseTrafficReply(const std::string& text, std::size_t limit) {
    std::map<int, BandwidthText> traffic;
    if (text.size() > limit) return traffic;
    for (const std::string& piece : SplitAt(text, ';')) {
        const std::vector<std::string> parts = SplitAt(piece, ',');
        // A piece needs exactly three fields: "3,10,20;4,5;" yields interface 3 alone, since "4,5"
        // has two fields and the end piece is empty. A repeated interface takes its last rates.
        if (parts.size() != 3) continue;
        BandwidthText rates;
        rates.m_values[0] = std::atof(parts[1].c_str());
        rates.m_values[1] = std::atof(parts[2].c_str());
        traffic[std::atoi(parts[0].c_str())] = rates;
    }
    return traffic;
}

std::string TrafficLabel(const std::map<int, BandwidthText>& traffic, int interface) {
    auto found = traffic.find(interface);
    if (found == traffic.end()) return {};
    // Format works on a copy, so the caller's map is not changed.
    BandwidthText rates = found->second;
    rates.Format();
    return "in:" + rates.m_strIn + ",out:" + rates.m_strOut;
}
