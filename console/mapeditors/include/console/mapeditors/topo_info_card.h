// The information cards of the topology editor's map style 2: the rows shown for a clicked
// device or IP-line link, worked out apart from the window from what the caller has read, and
// the DSMenuItem tree a CCustomMenu shows them in (root "TOOL_ALLDEVICE_VIEW", one command row
// 401 per line). Texts come from the data host's text table. User-interface thread (texts).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class BandwidthText;
struct DSMenuItem;

// A value for one conversion of a card text: "%s" takes the text, "%d" / "%i" / "%u" the number
// as an integer and "%f" / "%.Nf" / "%g" the number (a number alone also fills "%s", written
// with two decimals). A conversion the value does not fit, a second one, and any other stays as
// written; "%%" is a percent sign. The text is never handed to printf.
struct CardValue {
    std::string text;
    std::optional<double> number;
    static CardValue Text(std::string text) { return {std::move(text), std::nullopt}; }
    static CardValue Number(double number) { return {std::string(), number}; }
};
std::string FormatCardText(std::string_view pattern, const CardValue& value);

// What the device card shows.
struct DeviceCardFacts {
    std::string name;          // the document tree's name
    std::string address;       // the target address
    bool hasSnmpType = false;  // the device has a "_snmpdevicetype" property
    std::string contact, telephony, duty, unit;
    double cpu = -1;  // -1 when unknown
    double memory = -1;
    std::string lastPoll;
};
// Texts 34491 (name), 34321 (address); without an SNMP type the non-empty of 34682 contact,
// 33283 telephony, 34440 duty, 32902 unit; with one 34855 CPU and 33457 memory when 0 or more
// and 34619 the last poll when not empty.
std::vector<std::string> DeviceCardRows(const DeviceCardFacts& facts);

// One end of a link as the line card shows it.
struct LinkEndFacts {
    bool known = false;          // the document knows the end's device
    std::string name;            // its display name
    bool interfaceRead = false;  // a ZQSE key handle was had for the interface label
    std::string label;           // the interface label (empty: the number is shown)
    int number = -1;             // the interface number
};
// The source end (34428 with the name, 33762 with the number or 34059 with the label; unknown:
// 34670 and 34798), the destination end (33909, 34427 / 34669; unknown: 32889 twice), then one
// row per traffic figure, in the order in-rate, out-rate, unicast, loss, error, in and out
// utilisation, bandwidth (in Mbit/s): the first text with the value when the figure is 0 or
// more, else the second text alone.
std::vector<std::string> LineCardRows(const LinkEndFacts& source, const LinkEndFacts& destination,
                                      const BandwidthText& traffic);

// The card's tree: root "TOOL_ALLDEVICE_VIEW" (kind 1) and a row (id 401, kind 16) per text;
// owned by the caller (a menu given it with SetMenuItem(root, true)). Null when out of memory.
DSMenuItem* MakeCardMenu(const std::vector<std::string>& rows);
