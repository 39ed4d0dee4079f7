// What the stand-in network-management service "reads by SNMP" from a simulated device: the
// device's view kept under the private main key _STANDIN, key "nnm\<device id>", and the texts
// the service makes of it.
//
// Layout (plain paths, one property per row, named by the row number; rows are taken in the
// numeric order of their names, a name that is not a number is skipped):
//
//   nnm\<id>               sysObjectID, community (optional: when set, port state changes must
//                          carry it)
//   nnm\<id>\Interfaces    <ifIndex> = "type speed mac oper admin label..." (states as SNMP
//                          counts them: 1 up, 2 down, 3 testing; the label is the rest)
//   nnm\<id>\Forwarding    <n> = "bridgeport mac status"
//   nnm\<id>\Arp           <n> = "ifIndex address mac"
//   nnm\<id>\Addresses     <n> = "address mask ifIndex"
//   nnm\<id>\BridgePorts   <bridge port> = "ifIndex"
//   nnm\<id>\Traffic       <n> = "if,in,out;if,in,out..." one sample of the traffic series
//                          (rates in Kb/s), replayed in order and from the start again
//
// A row text that does not have its fields is refused by its reader (false) and left out of the
// view: the service reports what it could read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace standins {

struct NnmInterfaceRow {
    int index = 0;
    int type = 0;
    std::int64_t speed = 0;
    std::string mac;
    int oper = 0;   // the link's state while the port is administratively up
    int admin = 0;  // 1 up, 2 down, 3 testing
    std::string label;
    // What SNMP reports as ifOperStatus: a port set down administratively is down.
    int EffectiveOper() const { return admin == 2 ? 2 : oper; }
};
struct NnmForwardingRow {
    int bridgePort = 0;
    std::string mac;
    int status = 0;
};
struct NnmArpRow {
    int ifIndex = 0;
    std::string address;
    std::string mac;
};
struct NnmAddressRow {
    std::string address;
    std::string mask;
    int ifIndex = 0;
};
struct NnmBridgePortRow {
    int bridgePort = 0;
    int ifIndex = 0;
};

struct NnmDeviceView {
    std::string id;
    std::string sysObjectID;
    std::string community;  // empty: any community is taken
    std::vector<NnmInterfaceRow> interfaces;
    std::vector<NnmForwardingRow> forwarding;
    std::vector<NnmArpRow> arp;
    std::vector<NnmAddressRow> addresses;
    std::vector<NnmBridgePortRow> bridgePorts;
    std::vector<std::string> traffic;  // the samples, in order

    const NnmInterfaceRow* FindInterface(int index) const;
};

// Row readers: false (the row untouched) when the text lacks a field or a number is not one.
bool ReadNnmInterfaceRow(int index, const std::string& text, NnmInterfaceRow& row);
bool ReadNnmForwardingRow(const std::string& text, NnmForwardingRow& row);
bool ReadNnmArpRow(const std::string& text, NnmArpRow& row);
bool ReadNnmAddressRow(const std::string& text, NnmAddressRow& row);
// A whole decimal integer (optional leading '-'), nothing else.
bool ReadNnmInt(const std::string& text, std::int64_t& value);

// The text of an interface row as the view keeps it (the inverse of ReadNnmInterfaceRow).
std::string WriteNnmInterfaceRow(const NnmInterfaceRow& row);

// Reads the view of `id` from the data server at `host`; false when the device has no view.
bool LoadNnmDeviceView(const std::string& host, const std::string& id, NnmDeviceView& view);
// Stores a changed interface row back into the view.
bool StoreNnmInterfaceRow(const std::string& host, const std::string& id,
                          const NnmInterfaceRow& row);

// The answer to a port-state question: "<ifIndex>=<state>" texts, each NUL-terminated, ended by
// an empty text, in interface order.
std::string MakeNnmPortStateList(const NnmDeviceView& view);

// What discovery writes into ZQSE for a device, as the console reads it back: one table key
// "<id>.Property.Auto.<table>" (zqproptype 1) with one sub-key "<table key>.<n>" per row, each
// with its named text properties. An earlier table of that name is deleted first. False when
// the device is not an object of ZQSE or the data server refused a write.
struct NnmTableRow {
    std::vector<std::pair<std::string, std::string>> props;
};
bool WriteNnmZqseTable(const std::string& host, const std::string& id, const std::string& table,
                       const std::vector<NnmTableRow>& rows);

// The ZQSE tables of a view: "AFT" (index, Port, Status, zq_mac), "Arp" (ifindex, ip, zq_mac),
// "Interfaces" (Name, Label, zq_iftype, zq_Speed, zq_mac, zq_opstat, zq_ifadminstat),
// "PortIf" (index, Port, zq_iftype = the bridge port's interface) and "IPS" (zqname, ip, mask,
// ifindex).
std::vector<NnmTableRow> MakeNnmForwardingTable(const NnmDeviceView& view);
std::vector<NnmTableRow> MakeNnmArpTable(const NnmDeviceView& view);
std::vector<NnmTableRow> MakeNnmInterfaceTable(const NnmDeviceView& view);
std::vector<NnmTableRow> MakeNnmPortInterfaceTable(const NnmDeviceView& view);
std::vector<NnmTableRow> MakeNnmAddressTable(const NnmDeviceView& view);

}  // namespace standins
