// The device tables discovery stores under a device's key in ZQSE, as a device object keeps
// them: one text per row in each column, rows in the order the server lists them. A row whose
// property is missing keeps an empty text.
#pragma once

#include <vector>

#include "platform/cstring.h"

// The forwarding table of a switch ("<device>.Property.Auto.AFT"): which MAC address was seen
// on which port.
struct PortTable {
    int m_nCount = 0;
    std::vector<CString> m_index;
    std::vector<CString> m_port;
    std::vector<CString> m_status;
    std::vector<CString> m_mac;
};

// The ARP table of a router or host ("<device>.Property.Auto.Arp"): which IP address belongs to
// which MAC address.
struct ArpTable {
    int m_nCount = 0;
    std::vector<CString> m_ifindex;
    std::vector<CString> m_ip;
    std::vector<CString> m_mac;
};
