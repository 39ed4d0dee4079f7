/*
 * Loads a simulated device's data from the data server into an NnmDeviceView and writes tables
 * made from it into ZQSE. LoadNnmDeviceView gets each table's rows as texts through ReadRows; the
 * row parsers turn them into fields, and rows that do not parse are dropped. The MakeNnm...Table
 * functions build named texts from a loaded view without touching the server, and
 * WriteNnmZqseTable stores them as numbered subkeys. StoreNnmInterfaceRow is the one way back into
 * the view. Nothing is cached here, so a stored change shows only in a view loaded afterwards.
 */
#include "standins/nnm_device_view.h"

#include <algorithm>
#include <list>
#include <map>
#include <sstream>
#include <utility>

#include "datalane/datalane.h"
#include "foundation/values/variable_data.h"

namespace standins {

namespace {

constexpr const char* kViewMainKey = "_STANDIN";
constexpr unsigned kViewOpen = 8;     // plain path
constexpr unsigned kEntityOpen = 40;  // dotted entity path, as the console opens ZQSE

// Closes its handle on every way out of a function, so the early returns below need no cleanup.
// Copying is off because two copies would close the same handle twice.
struct ViewKey {
    void* handle = reinterpret_cast<void*>(-1);
    ViewKey() = default;
    ViewKey(const ViewKey&) = delete;
    ViewKey& operator=(const ViewKey&) = delete;
    ~ViewKey() { CloseCTHandle(handle); }
};

// Gives "nnm\1.SD.4\Arp" for the id "1.SD.4" and the table "Arp"; a null table gives the key of
// the device itself.
std::string ViewPath(const std::string& id, const char* table) {
    std::string path = "nnm\\" + id;
    if (table != nullptr) path += std::string("\\") + table;
    return path;
}

// Splits at runs of spaces into at most `count` words. With restIsLast the last of them takes the
// rest of the text, inner spaces included: "6 1000 - 1 1 Port 3" with count 6 ends in the word
// "Port 3". Without it, whatever follows the last word is dropped.
std::vector<std::string> Words(const std::string& text, std::size_t count, bool restIsLast) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (words.size() < count) {
        at = text.find_first_not_of(' ', at);
        if (at == std::string::npos) break;
        if (restIsLast && words.size() + 1 == count) {
            words.push_back(text.substr(at));
            break;
        }
        const std::size_t end = text.find(' ', at);
        words.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end;
        if (end == std::string::npos) break;
    }
    return words;
}

// The range is checked before the narrowing, so "2147483648" is refused instead of wrapping;
// `value` is untouched on false.
bool ReadInt(const std::string& text, int& value) {
    std::int64_t wide = 0;
    if (!ReadNnmInt(text, wide) || wide < INT32_MIN || wide > INT32_MAX) return false;
    value = static_cast<int>(wide);
    return true;
}

// The properties of one key of the view, by row number in numeric order.
std::vector<std::pair<int, std::string>> ReadRows(const std::string& host,
                                                  const std::string& path) {
    std::vector<std::pair<int, std::string>> rows;
    ViewKey key;
    std::list<std::pair<std::string, vorn::VariableData>> props;
    // A table that cannot be opened gives no rows, the same as an empty one.
    if (OpenKey(host, kViewMainKey, path, key.handle, kViewOpen) != 1 ||
        SelectKeyPropertys(key.handle, props) != 1)
        return rows;
    for (const auto& [name, value] : props) {
        int number = 0;
        if (!ReadInt(name, number) || value.GetString() == nullptr) continue;
        rows.emplace_back(number, value.GetString());
    }
    // Property names are texts, and in text order "10" would come before "2"; sorting by the
    // number read gives 2, 10. Names with the same number, such as "1" and "01", keep the order
    // the server gave.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return rows;
}

// An absent property and an empty one both come back as an empty text; for the community that
// makes HandleDevice accept any.
std::string Text(const std::string& host, const std::string& path, const char* name) {
    ViewKey key;
    vorn::VariableData value;
    if (OpenKey(host, kViewMainKey, path, key.handle, kViewOpen) != 1 ||
        GetKeyProperty(key.handle, name, value) != 1 || value.GetString() == nullptr)
        return {};
    return value.GetString();
}

bool Exists(const std::string& host, const std::string& mainKey, const std::string& path,
            unsigned mode) {
    ViewKey key;
    return OpenKey(host, mainKey, path, key.handle, mode) == 1;
}

// Makes the dotted key `path` below `parent` (which exists) and points `key` at it.
bool AppendEntity(void*& key, const std::string& parent, const std::string& path) {
    if (ReopenSubKey(key, parent, kEntityOpen) != 1) return false;
    // AppendSubKey takes a changeable string (MakeDevice gets its new id through it), so it works
    // on a copy and the reopen uses the unchanged path.
    std::string name = path;
    return AppendSubKey(key, name) == 1 && ReopenSubKey(key, path, kEntityOpen) == 1;
}

// Writes to the key the handle points at now, so AppendEntity has to come first.
bool PutText(void*& key, const std::string& name, const std::string& value) {
    vorn::VariableData text(value.c_str());
    return AppendProperty(key, name, text) == 1;
}

}  // namespace

// Takes decimal digits with an optional leading minus: "-12" is read as 1, then 12, then negated.
// An empty text, a lone "-", a "+" or a space is refused, and `value` then keeps what it had.
bool ReadNnmInt(const std::string& text, std::int64_t& value) {
    if (text.empty() || text.size() > 19) return false;
    std::size_t at = text[0] == '-' ? 1 : 0;
    if (at == text.size()) return false;
    std::int64_t v = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9') return false;
        v = v * 10 + (text[at] - '0');
    }
    value = text[0] == '-' ? -v : v;
    return true;
}

// The pointer goes into `interfaces`, so it holds only while the view lives and that vector is
// unchanged. With duplicate indexes the first row wins.
const NnmInterfaceRow* NnmDeviceView::FindInterface(int index) const {
    for (const NnmInterfaceRow& row : interfaces)
        if (row.index == index) return &row;
    return nullptr;
}

// The text holds type, speed, MAC, oper and admin, then an optional label that may contain spaces;
// the index comes from the property name. `row` is replaced only when all the numbers parse.
bool ReadNnmInterfaceRow(int index, const std::string& text, NnmInterfaceRow& row) {
    const auto words = Words(text, 6, true);
    NnmInterfaceRow read;
    read.index = index;
    if (words.size() < 5 || !ReadInt(words[0], read.type) || !ReadNnmInt(words[1], read.speed) ||
        !ReadInt(words[3], read.oper) || !ReadInt(words[4], read.admin))
        return false;
    read.mac = words[2] == "-" ? std::string() : words[2];
    if (words.size() == 6) read.label = words[5];
    row = std::move(read);
    return true;
}

// The inverse of ReadNnmInterfaceRow. An empty MAC is written as "-", because a blank there would
// move the two states one word to the left on reading.
std::string WriteNnmInterfaceRow(const NnmInterfaceRow& row) {
    std::ostringstream out;
    out << row.type << ' ' << row.speed << ' ' << (row.mac.empty() ? "-" : row.mac) << ' '
        << row.oper << ' ' << row.admin;
    if (!row.label.empty()) out << ' ' << row.label;
    return out.str();
}

bool ReadNnmForwardingRow(const std::string& text, NnmForwardingRow& row) {
    // Four words are asked for although a row has three: an extra word makes the size 4 and the
    // row is refused instead of cut. The ARP and address rows work the same way.
    const auto words = Words(text, 4, false);
    NnmForwardingRow read;
    if (words.size() != 3 || !ReadInt(words[0], read.bridgePort) || !ReadInt(words[2], read.status))
        return false;
    read.mac = words[1];
    row = std::move(read);
    return true;
}

bool ReadNnmArpRow(const std::string& text, NnmArpRow& row) {
    const auto words = Words(text, 4, false);
    NnmArpRow read;
    if (words.size() != 3 || !ReadInt(words[0], read.ifIndex)) return false;
    read.address = words[1];
    read.mac = words[2];
    row = std::move(read);
    return true;
}

bool ReadNnmAddressRow(const std::string& text, NnmAddressRow& row) {
    const auto words = Words(text, 4, false);
    NnmAddressRow read;
    if (words.size() != 3 || !ReadInt(words[2], read.ifIndex)) return false;
    read.address = words[0];
    read.mask = words[1];
    row = std::move(read);
    return true;
}

// Fills a local view and hands it over at the end, so `view` is untouched on false; HandleDevice
// counts on that when it answers code 16 for a missing device from its still empty view.
bool LoadNnmDeviceView(const std::string& host, const std::string& id, NnmDeviceView& view) {
    if (id.empty() || !Exists(host, kViewMainKey, ViewPath(id, nullptr), kViewOpen)) return false;
    NnmDeviceView read;
    read.id = id;
    read.sysObjectID = Text(host, ViewPath(id, nullptr), "sysObjectID");
    read.community = Text(host, ViewPath(id, nullptr), "community");
    for (const auto& [n, text] : ReadRows(host, ViewPath(id, "Interfaces"))) {
        NnmInterfaceRow row;
        if (ReadNnmInterfaceRow(n, text, row)) read.interfaces.push_back(std::move(row));
    }
    for (const auto& [n, text] : ReadRows(host, ViewPath(id, "Forwarding"))) {
        NnmForwardingRow row;
        if (ReadNnmForwardingRow(text, row)) read.forwarding.push_back(std::move(row));
    }
    for (const auto& [n, text] : ReadRows(host, ViewPath(id, "Arp"))) {
        NnmArpRow row;
        if (ReadNnmArpRow(text, row)) read.arp.push_back(std::move(row));
    }
    for (const auto& [n, text] : ReadRows(host, ViewPath(id, "Addresses"))) {
        NnmAddressRow row;
        if (ReadNnmAddressRow(text, row)) read.addresses.push_back(std::move(row));
    }
    for (const auto& [n, text] : ReadRows(host, ViewPath(id, "BridgePorts"))) {
        NnmBridgePortRow row;
        // Here the property name is the bridge port and its text the interface number: "5" with
        // the text "12" maps bridge port 5 to interface 12.
        row.bridgePort = n;
        if (ReadInt(text, row.ifIndex)) read.bridgePorts.push_back(row);
    }
    for (const auto& [n, text] : ReadRows(host, ViewPath(id, "Traffic")))
        read.traffic.push_back(text);
    view = std::move(read);
    return true;
}

// Rewrites the whole row text under its index, so the caller passes a full copy of the row with
// the one field changed.
bool StoreNnmInterfaceRow(const std::string& host, const std::string& id,
                          const NnmInterfaceRow& row) {
    ViewKey key;
    if (OpenKey(host, kViewMainKey, ViewPath(id, "Interfaces"), key.handle, kViewOpen) != 1)
        return false;
    vorn::VariableData text(WriteNnmInterfaceRow(row).c_str());
    return EditProperty(key.handle, std::to_string(row.index), text) == 1;
}

// Two interfaces in the states 1 and 2 give "1=1", NUL, "2=2", NUL and the closing NUL, 9 bytes.
// Without interfaces the closing NUL remains, so the block is never empty and Answer sends it as
// binary.
std::string MakeNnmPortStateList(const NnmDeviceView& view) {
    std::string list;
    for (const NnmInterfaceRow& row : view.interfaces) {
        list += std::to_string(row.index) + "=" + std::to_string(row.EffectiveOper());
        list.push_back('\0');
    }
    list.push_back('\0');
    return list;
}

// For the id "1.SD.4" and the table "Arp" the first row becomes "1.SD.4.Property.Auto.Arp.1". A
// device without a ZQSE entity is refused before anything changes; a later failure leaves the old
// table deleted and the new one as far as it got.
bool WriteNnmZqseTable(const std::string& host, const std::string& id, const std::string& table,
                       const std::vector<NnmTableRow>& rows) {
    if (id.empty() || !Exists(host, "ZQSE", id, kEntityOpen)) return false;
    const std::string property = id + ".Property";
    const std::string automatic = property + ".Auto";
    const std::string tableKey = automatic + "." + table;
    {
        // The old table goes first, since rows of a longer earlier one would otherwise remain
        // behind the new ones. The block closes this handle before the table is built again.
        ViewKey old;
        if (OpenKey(host, "ZQSE", tableKey, old.handle, kEntityOpen) == 1 &&
            DeleteKey(old.handle) != 1)
            return false;
    }
    ViewKey key;
    if (OpenKey(host, "ZQSE", id, key.handle, kEntityOpen) != 1) return false;
    // AppendEntity needs an existing parent, so the levels are made from the top down, and only
    // where they are missing.
    if (!Exists(host, "ZQSE", property, kEntityOpen) && !AppendEntity(key.handle, id, property))
        return false;
    if (!Exists(host, "ZQSE", automatic, kEntityOpen) &&
        !AppendEntity(key.handle, property, automatic))
        return false;
    if (!AppendEntity(key.handle, automatic, tableKey) || !PutText(key.handle, "zqproptype", "1"))
        return false;
    int n = 0;
    for (const NnmTableRow& row : rows) {
        const std::string rowKey = tableKey + "." + std::to_string(++n);
        if (!AppendEntity(key.handle, tableKey, rowKey)) return false;
        for (const auto& [name, value] : row.props)
            if (!PutText(key.handle, name, value)) return false;
    }
    return true;
}

// `index` counts from 1 in view order, which is also the number WriteNnmZqseTable gives the row's
// key.
std::vector<NnmTableRow> MakeNnmForwardingTable(const NnmDeviceView& view) {
    std::vector<NnmTableRow> rows;
    int n = 0;
    for (const NnmForwardingRow& f : view.forwarding)
        rows.push_back({{{"index", std::to_string(++n)},
                         {"Port", std::to_string(f.bridgePort)},
                         {"Status", std::to_string(f.status)},
                         {"zq_mac", f.mac}}});
    return rows;
}

std::vector<NnmTableRow> MakeNnmArpTable(const NnmDeviceView& view) {
    std::vector<NnmTableRow> rows;
    for (const NnmArpRow& a : view.arp)
        rows.push_back(
            {{{"ifindex", std::to_string(a.ifIndex)}, {"ip", a.address}, {"zq_mac", a.mac}}});
    return rows;
}

// The state is EffectiveOper(), as in MakeNnmPortStateList, so this table and the answer to code
// 16 agree on a port.
std::vector<NnmTableRow> MakeNnmInterfaceTable(const NnmDeviceView& view) {
    std::vector<NnmTableRow> rows;
    for (const NnmInterfaceRow& i : view.interfaces)
        rows.push_back({{{"Name", std::to_string(i.index)},
                         {"Label", i.label},
                         {"zq_iftype", std::to_string(i.type)},
                         {"zq_Speed", std::to_string(i.speed)},
                         {"zq_mac", i.mac},
                         {"zq_opstat", std::to_string(i.EffectiveOper())},
                         {"zq_ifadminstat", std::to_string(i.admin)}}});
    return rows;
}

// zq_iftype carries the interface number of the bridge port here, whereas MakeNnmInterfaceTable
// puts the interface's type under that name.
std::vector<NnmTableRow> MakeNnmPortInterfaceTable(const NnmDeviceView& view) {
    std::vector<NnmTableRow> rows;
    int n = 0;
    for (const NnmBridgePortRow& b : view.bridgePorts)
        rows.push_back({{{"index", std::to_string(++n)},
                         {"Port", std::to_string(b.bridgePort)},
                         {"zq_iftype", std::to_string(b.ifIndex)}}});
    return rows;
}

// The address stands twice, as the entity's zqname and as its ip.
std::vector<NnmTableRow> MakeNnmAddressTable(const NnmDeviceView& view) {
    std::vector<NnmTableRow> rows;
    for (const NnmAddressRow& a : view.addresses)
        rows.push_back({{{"zqname", a.address},
                         {"ip", a.address},
                         {"mask", a.mask},
                         {"ifindex", std::to_string(a.ifIndex)}}});
    return rows;
}

}  // namespace standins
