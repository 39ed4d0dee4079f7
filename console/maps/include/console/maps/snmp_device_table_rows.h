// The rows of the three device table views (interfaces, address forwarding, ARP), made apart
// from the windows: every cell's text and the typed value its column sorts by. Row numbers start
// at 1. A missing property gives an empty text (and 0 where the column sorts by number).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class EntityTreeNode;
struct PortTable;
struct ArpTable;

struct SnmpTableColumn {
    unsigned textId;  // the header text
    int width;        // pixels
};

struct SnmpTableCell {
    enum class Sort { kNone, kInteger, kDouble, kText };
    std::string text;
    Sort sort = Sort::kNone;
    std::int64_t integer = 0;
    double real = 0;

    static SnmpTableCell Integer(std::string text, std::int64_t value);
    static SnmpTableCell Real(std::string text, double value);
    static SnmpTableCell Text(std::string text);   // sorts by its own text
    static SnmpTableCell Plain(std::string text);  // no sort value
    bool operator==(const SnmpTableCell&) const = default;
};
using SnmpTableRow = std::vector<SnmpTableCell>;

// The leading decimal integer of a text, as the tables read their numbers ("12abc" is 12); 0
// when the text does not start with one.
std::int64_t SnmpIntegerOf(const std::string& text);
// A speed in bit/s as "%.4fM" of speed / 1,000,000; the quotient in `megabits`. Empty (0) for an
// empty text.
std::string FormatSnmpSpeed(const std::string& speed, double& megabits);
// An interface state as SNMP counts it: 1 "Up", 2 "Down", 3 "Testing", anything else "Unknown";
// empty for an empty text.
std::string SnmpStatusText(const std::string& state);

// The columns of each view, in order.
const std::vector<SnmpTableColumn>& SnmpInterfaceColumns();
const std::vector<SnmpTableColumn>& SnmpForwardingColumns();
const std::vector<SnmpTableColumn>& SnmpArpColumns();

// One row per child of the device data's "Auto\Interfaces" (none without that node).
std::vector<SnmpTableRow> MakeSnmpInterfaceRows(EntityTreeNode& deviceData);
// One row per forwarding entry (index, Port, Status, MAC).
std::vector<SnmpTableRow> MakeSnmpForwardingRows(const PortTable& table);
// One row per ARP entry; the label is the "Label" of the interface whose "Name" is the entry's
// ifindex text, empty when the device has none.
std::vector<SnmpTableRow> MakeSnmpArpRows(const ArpTable& table, EntityTreeNode& deviceData);
