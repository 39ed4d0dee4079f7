#include "console/maps/snmp_device_table_rows.h"

#include <cstdio>
#include <utility>

#include "console/data/device_tables.h"
#include "console/data/entity_tree_node.h"

namespace {

std::string PropOf(const EntityTreeNode& node, const char* name) {
    std::string value;
    EntityTreeNode::GetProp(node, name, value);
    return value;
}

std::string RowNumber(std::size_t index) { return std::to_string(index + 1); }

std::string CellOf(const std::vector<CString>& column, int row) {
    return row >= 0 && static_cast<std::size_t>(row) < column.size() ? column[row].GetString()
                                                                     : std::string();
}

}  // namespace

SnmpTableCell SnmpTableCell::Integer(std::string text, std::int64_t value) {
    SnmpTableCell cell;
    cell.text = std::move(text);
    cell.sort = Sort::kInteger;
    cell.integer = value;
    return cell;
}

SnmpTableCell SnmpTableCell::Real(std::string text, double value) {
    SnmpTableCell cell;
    cell.text = std::move(text);
    cell.sort = Sort::kDouble;
    cell.real = value;
    return cell;
}

SnmpTableCell SnmpTableCell::Text(std::string text) {
    SnmpTableCell cell;
    cell.text = std::move(text);
    cell.sort = Sort::kText;
    return cell;
}

SnmpTableCell SnmpTableCell::Plain(std::string text) {
    SnmpTableCell cell;
    cell.text = std::move(text);
    return cell;
}

std::int64_t SnmpIntegerOf(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    std::uint64_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        // Past the 64-bit range the value stays at its limit.
        if (value > (UINT64_MAX - 9) / 10) {
            value = static_cast<std::uint64_t>(INT64_MAX);
            break;
        }
        value = value * 10 + static_cast<std::uint64_t>(text[at] - '0');
    }
    if (value > static_cast<std::uint64_t>(INT64_MAX))
        value = static_cast<std::uint64_t>(INT64_MAX);
    const auto signedValue = static_cast<std::int64_t>(value);
    return negative ? -signedValue : signedValue;
}

std::string FormatSnmpSpeed(const std::string& speed, double& megabits) {
    megabits = 0;
    if (speed.empty()) return {};
    megabits = static_cast<double>(SnmpIntegerOf(speed)) / 1000000.0;
    char text[64];
    std::snprintf(text, sizeof text, "%.4fM", megabits);
    return text;
}

std::string SnmpStatusText(const std::string& state) {
    if (state.empty()) return {};
    switch (SnmpIntegerOf(state)) {
        case 1:
            return "Up";
        case 2:
            return "Down";
        case 3:
            return "Testing";
        default:
            return "Unknown";
    }
}

const std::vector<SnmpTableColumn>& SnmpInterfaceColumns() {
    static const std::vector<SnmpTableColumn> columns{{34115, 40}, {34685, 55},  {33517, 45},
                                                      {33486, 80}, {33994, 120}, {33390, 200},
                                                      {34323, 80}, {32789, 80}};
    return columns;
}

const std::vector<SnmpTableColumn>& SnmpForwardingColumns() {
    static const std::vector<SnmpTableColumn> columns{
        {34115, 50}, {34685, 160}, {33253, 50}, {34919, 50}, {33994, 160}};
    return columns;
}

const std::vector<SnmpTableColumn>& SnmpArpColumns() {
    static const std::vector<SnmpTableColumn> columns{
        {34115, 50}, {33933, 80}, {163, 180}, {33215, 180}, {33994, 180}};
    return columns;
}

std::vector<SnmpTableRow> MakeSnmpInterfaceRows(EntityTreeNode& deviceData) {
    std::vector<SnmpTableRow> rows;
    EntityTreeNode* interfaces = EntityTreeNode::FindPath(deviceData, "Auto\\Interfaces");
    if (interfaces == nullptr) return rows;
    for (const EntityTreeNode* child : interfaces->m_children) {
        const std::string name = PropOf(*child, "Name");
        const std::string type = PropOf(*child, "zq_iftype");
        double megabits = 0;
        std::string speed = FormatSnmpSpeed(PropOf(*child, "zq_Speed"), megabits);
        const std::string oper = SnmpStatusText(PropOf(*child, "zq_opstat"));
        const std::string admin = SnmpStatusText(PropOf(*child, "zq_ifadminstat"));
        const std::int64_t number = SnmpIntegerOf(name);
        rows.push_back({SnmpTableCell::Integer(RowNumber(rows.size()),
                                               static_cast<std::int64_t>(rows.size()) + 1),
                        SnmpTableCell::Integer(name, number),
                        SnmpTableCell::Integer(type, SnmpIntegerOf(type)),
                        SnmpTableCell::Real(std::move(speed), megabits),
                        SnmpTableCell::Text(PropOf(*child, "zq_mac")),
                        // The label column sorts by interface number, not by its text.
                        SnmpTableCell::Integer(PropOf(*child, "Label"), number),
                        SnmpTableCell::Text(oper), SnmpTableCell::Text(admin)});
    }
    return rows;
}

std::vector<SnmpTableRow> MakeSnmpForwardingRows(const PortTable& table) {
    std::vector<SnmpTableRow> rows;
    for (int i = 0; i < table.m_nCount; ++i) {
        const std::string port = CellOf(table.m_port, i);
        const std::string status = CellOf(table.m_status, i);
        rows.push_back({SnmpTableCell::Integer(RowNumber(rows.size()),
                                               static_cast<std::int64_t>(rows.size()) + 1),
                        SnmpTableCell::Text(CellOf(table.m_index, i)),
                        SnmpTableCell::Integer(port, SnmpIntegerOf(port)),
                        SnmpTableCell::Integer(status, SnmpIntegerOf(status)),
                        SnmpTableCell::Text(CellOf(table.m_mac, i))});
    }
    return rows;
}

std::vector<SnmpTableRow> MakeSnmpArpRows(const ArpTable& table, EntityTreeNode& deviceData) {
    std::vector<SnmpTableRow> rows;
    for (int i = 0; i < table.m_nCount; ++i) {
        const std::string ifindex = CellOf(table.m_ifindex, i);
        std::string label;
        if (EntityTreeNode* row =
                EntityTreeNode::FindNode(deviceData, "Auto\\Interfaces", "Name", ifindex))
            EntityTreeNode::GetProp(*row, "Label", label);
        rows.push_back({SnmpTableCell::Integer(RowNumber(rows.size()),
                                               static_cast<std::int64_t>(rows.size()) + 1),
                        SnmpTableCell::Integer(ifindex, SnmpIntegerOf(ifindex)),
                        SnmpTableCell::Plain(std::move(label)),
                        SnmpTableCell::Text(CellOf(table.m_ip, i)),
                        SnmpTableCell::Text(CellOf(table.m_mac, i))});
    }
    return rows;
}
