// The monitored objects of the data server's tree ("ZQSE", every dotted prefix a level, opened
// with mode 0x28) and their states, read through the Datalane client, and their wire records in
// the two forms the command channel carries.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/values/variable_data.h"

namespace standins::web {

using Properties = std::list<std::pair<std::string, vorn::VariableData>>;

enum ObjectKind : int { kMonitor = 1, kDevice = 2, kGroup = 3, kTopGroup = 4, kNotObject = 0 };

struct Threshold {
    std::string text;
    std::string expression;
    std::vector<std::vector<std::string>> conditions;  // name, value, operator, relation
};

struct WebObject {
    std::string id;
    int kind = kNotObject;
    Properties props;
    std::vector<Properties>
        pages;  // monitors: page 0 its own properties, n from <id>.Input.page<n>
    Threshold error, warning;
    int state = 0;
    Properties depends;  // devices, full form: the properties of <id>.Depends
};

// One reader's connections to the data server, kept from object to object: a key handle moved
// from key to key and a handle of zqdb, each opened on first use (a stream of many objects
// would otherwise connect several times per object). One thread at a time.
class ObjectTreeReader {
public:
    explicit ObjectTreeReader(std::string host);
    ~ObjectTreeReader();
    ObjectTreeReader(const ObjectTreeReader&) = delete;
    ObjectTreeReader& operator=(const ObjectTreeReader&) = delete;

    // Moves the key handle to the object key `id` (dotted); false when it is missing or the
    // server cannot be reached.
    bool Move(const std::string& id);
    // The key handle, at the key of the last Move that succeeded.
    void*& Key() { return key_; }
    // The data server this reader asks.
    const std::string& host() const { return host_; }
    // The state of a monitor's record table in zqdb; 0 when it has none.
    int MonitorState(const std::string& id);
    // The state bytes (clamped to 0-255) of the tables named `scope` or below it, in one request;
    // false when zqdb cannot be asked.
    bool TableStates(const std::string& scope,
                     std::unordered_map<std::string, unsigned char>& byName);

private:
    bool OpenDb();

    std::string host_;
    void* key_;
    void* db_;
};

// A threshold set from the properties of its key (`zqthresholdremark`, `zq_expression`,
// `zq_conditioncount` numbered conditions).
Threshold ThresholdFrom(const Properties& props);

// The kind a key name denotes: a monitor "<device>.SubMonitor.<part>", a device "<...>.SD.<n>",
// a group "<...>.SG.<n>", a top group (no dot, not a reserved root key); kNotObject for the
// levels between them.
int ObjectKindOf(const std::string& id);
// Root keys of ZQSE that hold no monitored objects: the console's groups, reports, the monitor
// id list and the logic maps.
bool IsReservedRootKey(const std::string& name);
// The object ids right below `id` (the top groups for an empty id), in the server's order.
bool ListChildObjects(const std::string& host, const std::string& id,
                      std::vector<std::string>& out);
bool ListChildObjects(ObjectTreeReader& reader, const std::string& id,
                      std::vector<std::string>& out);
// The ids and everything below them, parents first; unknown ids are left out.
bool CollectSubtree(const std::string& host, const std::vector<std::string>& ids,
                    std::vector<std::string>& out);
bool CollectSubtree(ObjectTreeReader& reader, const std::vector<std::string>& ids,
                    std::vector<std::string>& out);
// Reads an object's properties (and, with `full`, a monitor's pages and thresholds). The state
// of a monitor is the state of its record table in zqdb; other objects have state 0.
bool ReadObject(const std::string& host, const std::string& id, bool full, WebObject& out);
bool ReadObject(ObjectTreeReader& reader, const std::string& id, bool full, WebObject& out);

// Wire records, packed values back to back.
std::string PackStateRecord(const WebObject& object);
std::string PackFullRecord(const WebObject& object);
std::string PackedText(const std::string& text);
std::string PackedInt(std::int32_t value);
std::string ValueText(const vorn::VariableData& value);

}  // namespace standins::web
