/*
 * Answers the dialogs' questions about the tree, with one handle per call that a KeyHandle closes
 * on return. Where several keys are visited, that handle is moved with ReopenSubKey instead of
 * opening more, so a listing is taken into a local list before the loop moves away from the listed
 * key. A status of 1 means success. Failures reach the caller as false, a code, or an empty or
 * shortened result, depending on the function.
 */
#include "querywatch/definition_store.h"

#include <cstdlib>
#include <list>

#include "console/data/console_helpers.h"
#include "console/data/key_properties.h"
#include "console/data/value_conversion.h"
#include "datalane/datalane.h"

namespace querywatch {

namespace {

constexpr unsigned kByPath = 8;
constexpr unsigned kById = 40;

// A key handle closed when it goes out of scope.
struct KeyHandle {
    // The destructor passes this to CloseCTHandle even when an open failed, so it starts at -1,
    // the value for no open key.
    void* handle = reinterpret_cast<void*>(-1);
    KeyHandle() = default;
    // A copy would close the same handle a second time.
    KeyHandle(const KeyHandle&) = delete;
    KeyHandle& operator=(const KeyHandle&) = delete;
    ~KeyHandle() { CloseCTHandle(handle); }
};

using Properties = std::list<std::pair<std::string, vorn::VariableData>>;

// The pointer leads into `list` and is valid only as long as that list lives; null when no
// property has the name.
const vorn::VariableData* Find(const Properties& list, const std::string& name) {
    for (const auto& [n, v] : list)
        if (n == name) return &v;
    return nullptr;
}

// Walks the entities below the handle's current listing; true at the first monitor using key.
bool WalkForUse(void*& handle, const std::list<std::string>& entries, unsigned mode,
                const std::string& key, int depth) {
    // Deeper than any real tree: a cycle in the data ends the walk.
    if (depth > 64) return false;
    for (const std::string& entry : entries) {
        // An entry that cannot be reached is skipped together with all below it, and the walk goes
        // on with its siblings.
        if (ReopenSubKey(handle, entry, mode) != 1) continue;
        vorn::VariableData type;
        // Without zqtype the key is a level of the dotted ids ("1.SG" between "1" and
        // "1.SG.2"): its children are walked like a group's.
        const int kind = GetKeyProperty(handle, "zqtype", type) == 1
                             ? std::atoi(VariableDataToString(type).c_str())
                             : 4;
        // Top groups are 4, groups below them 3: a monitor in a sub-group must be found too,
        // or a definition in use could be deleted.
        if (kind == 4 || kind == 3) {
            std::list<std::string> children;
            if (SelectSubKeys(handle, children) != 1) continue;
            // The recursion leaves the handle on some deeper key. Nothing moves it back, because
            // the next entry is reopened by its full name and not relative to the current key.
            // Names listed at the table root go by path, the dotted ids below them by id.
            if (WalkForUse(handle, children, kById, key, depth + 1)) return true;
        } else if (kind == 2) {
            std::list<std::string> monitors;
            // A device's monitors are listed under a key of their own: for a device "1.4" that is
            // "1.4.SubMonitor".
            if (ReopenSubKey(handle, entry + ".SubMonitor", kById) != 1) continue;
            if (SelectSubKeys(handle, monitors) != 1) continue;
            for (const std::string& monitor : monitors) {
                if (ReopenSubKey(handle, monitor, kById) != 1) continue;
                vorn::VariableData plugin;
                if (GetKeyProperty(handle, "zqpluginname", plugin) == 1 &&
                    VariableDataToString(plugin) == key)
                    return true;
            }
        }
    }
    return false;
}

}  // namespace

bool ReadDeviceType(const std::string& server, const std::string& deviceKey, std::string& out) {
    KeyHandle key;
    if (OpenKey(server, "ZQSE", deviceKey, key.handle, kById) != 1) return false;
    vorn::VariableData value;
    if (GetKeyProperty(key.handle, "zqdevicetype", value) != 1) return false;
    // `out` is written only on success, so the caller's earlier value survives a failure.
    out = VariableDataToString(value);
    return true;
}

int CheckDevice(const std::string& server, const std::string& deviceKey) {
    KeyHandle key;
    if (OpenKey(server, "ZQSE", deviceKey, key.handle, kById) != 1) return 413;
    // Read only to prove that the properties can be read; the content is dropped.
    Properties list;
    if (SelectKeyPropertys(key.handle, list) != 1) return 414;
    return 1;
}

std::vector<std::string> ListSqlDefinitions(const std::string& server,
                                            const std::string& deviceType) {
    std::vector<std::string> names;
    KeyHandle key;
    const std::string base = deviceType + "\\MonitorEx";
    if (OpenKey(server, "EntityTemplate", base, key.handle, kByPath) != 1) return names;
    std::list<std::string> entries;
    if (SelectSubKeys(key.handle, entries) != 1) return names;
    for (const std::string& entry : entries) {
        Properties list;
        if (ReopenSubKey(key.handle, base + "\\" + entry, kByPath) != 1 ||
            SelectKeyPropertys(key.handle, list) != 1)
            break;
        const vorn::VariableData* type = Find(list, "zqtype");
        // The text must be exactly "2" here, while ListDefinitionEntries compares the converted
        // number: a text such as "02" would be listed there and not here.
        if (type != nullptr && VariableDataToString(*type) == "2") names.push_back(entry);
    }
    return names;
}

std::vector<DefinitionEntry> ListDefinitionEntries(const std::string& server,
                                                   const std::string& deviceType) {
    std::vector<DefinitionEntry> lines;
    KeyHandle key;
    if (OpenKey(server, "EntityTemplate", deviceType, key.handle, kByPath) != 1) return lines;
    const std::string base = deviceType + "\\MonitorEx";
    std::list<std::string> entries;
    if (ReopenSubKey(key.handle, base, kByPath) != 1 || SelectSubKeys(key.handle, entries) != 1)
        return lines;
    for (const std::string& entry : entries) {
        // One entry that cannot be opened is passed over and the rest are still listed, unlike in
        // ListSqlDefinitions, which ends there.
        if (ReopenSubKey(key.handle, base + "\\" + entry, kByPath) != 1) continue;
        vorn::VariableData type;
        if (GetKeyProperty(key.handle, "zqtype", type) != 1 ||
            std::atoi(VariableDataToString(type).c_str()) != 2)
            continue;
        DefinitionEntry line;
        vorn::VariableData label, plugin;
        // An entry without a label or a key is still listed, with that text empty.
        if (GetKeyProperty(key.handle, "zqlabel", label) == 1)
            line.label = VariableDataToString(label);
        // A key that keeps the key rule has at most 200 bytes, so the cut at 255 never shortens
        // one.
        if (GetKeyProperty(key.handle, "zqpluginname", plugin) == 1)
            line.key = VariableDataToString(plugin).substr(0, 255);
        lines.push_back(line);
    }
    return lines;
}

std::string ReadDefinitionStatement(const std::string& server, const std::string& key) {
    KeyHandle handle;
    const int status = OpenKey(server, "PluginData", key, handle.handle, kByPath);
    if (status != 1) {
        LogDatalaneError(static_cast<unsigned>(status));
        return std::string();
    }
    Properties list;
    if (SelectKeyPropertys(handle.handle, list) != 1) return std::string();
    const vorn::VariableData* statement = Find(list, "zqsqltitle");
    // A missing property and an empty statement look the same to the caller.
    return statement ? VariableDataToString(*statement) : std::string();
}

bool IsDefinitionInUse(const std::string& server, const std::string& key) {
    KeyHandle handle;
    // The empty path opens the table root, whose listing is where the walk starts.
    if (OpenKey(server, "ZQSE", "", handle.handle, kByPath) != 1) return false;
    std::list<std::string> top;
    if (SelectSubKeys(handle.handle, top) != 1) return false;
    return WalkForUse(handle.handle, top, kByPath, key, 0);
}

bool ReadDataServerSettings(const std::string& server, DataServerSettings& out) {
    KeyHandle key;
    if (OpenKey(server, "ZQ_INI", "Config", key.handle, kByPath) != 1) return false;
    vorn::VariableData value;
    out.singleDataServer = GetKeyProperty(key.handle, "SingleDataServer", value) == 1
                               ? VariableDataToString(value)
                               : server;
    // `value` is used a second time, which works because the server name was converted to a string
    // above. When this read fails it may still hold that name, so GetInt is called only if
    // hasWebPort is true.
    out.hasWebPort = GetKeyProperty(key.handle, "WebPort", value) == 1;
    out.webPort = out.hasWebPort ? value.GetInt() : 8121;
    return true;
}

}  // namespace querywatch
