/*
 * Lists, saves and deletes the syslog and trap rules kept as sub-keys in the data server's tree.
 * AnswerRulePage picks the rule kind from the path and the action from the query; the kind's
 * member table then decides which JSON members are stored, with what type and default. Saves and
 * deletes hold one lock from reading the stored ids to the last write, while a list reads without
 * it. Rules are found by the id in their properties, and the key's name is carried along to open
 * the right key.
 */
#include "rule_pages.h"

#include <json/json.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <exception>
#include <list>
#include <mutex>
#include <utility>
#include <vector>

#include "datalane/datalane.h"
#include "object_tree.h"
#include "store_handles.h"

namespace standins::web {

namespace {

// The counters live under a main key of their own, so deleting rules leaves the last id handed out
// in place.
const char* const kRuleIni = "ZQ_INI";
const char* const kRuleCounters = "_STANDIN";
const char* const kRuleCounterKey = "rules";

// Saves and deletes read the stored ids and then write: one change at a time.
std::mutex g_ruleLock;

// The initial value counts for integers only; a text member that is missing becomes empty.
struct RuleMember {
    const char* name;
    bool integer;  // false: a text
    int initial;
};

struct RuleKind {
    const char* keyName;  // the key of ZQ_INI holding one sub-key per rule
    const char* prefix;   // list member names
    std::vector<RuleMember> members;
};

// Each call returns the same static object. SaveRule tells the kinds apart by address, so a copy
// of the trap kind would be taken for syslog.
const RuleKind& SyslogKind() {
    static const RuleKind kind = {"SyslogRule",
                                  "SyslogConfig_",
                                  {{"RuleId", true, -1},
                                   {"Facility", true, -1},
                                   {"Level", true, -1},
                                   {"Distance", true, -1},
                                   {"Repeat", true, -1},
                                   {"FacPair", true, -1},
                                   {"LevPair", true, -1},
                                   {"DisPair", true, -1},
                                   {"Key", false, 0},
                                   {"KeyPair", false, 0},
                                   {"Name", false, 0},
                                   {"Operate", true, 0},
                                   {"Regex", true, 0},
                                   {"RegexPair", true, 0},
                                   {"PairErr", true, 0},
                                   {"ICase", true, 1},
                                   {"PairICase", true, 1}}};
    return kind;
}

// Defaults differ between the kinds: a record without ICase is stored with 1 for syslog but with 0
// here.
const RuleKind& TrapKind() {
    static const RuleKind kind = {"SnmpTrapRule",
                                  "SnmpTrap_",
                                  {{"RuleId", true, -1},
                                   {"Key", false, 0},
                                   {"Regex", true, 0},
                                   {"ICase", true, 0},
                                   {"Name", false, 0},
                                   {"IncludeId", false, 0},
                                   {"ExcludeId", false, 0}}};
    return kind;
}

// The rule's JSON from its key's properties.
Json::Value RuleJson(void*& key, const std::string& keyName) {
    Json::Value rule(Json::objectValue);
    std::list<std::pair<std::string, vorn::VariableData>> properties;
    if (SelectKeyPropertys(key, properties) == 1)
        for (const auto& [name, value] : properties) {
            // Integers must stay JSON numbers, because StoredRules accepts a RuleId only when it
            // is one.
            if (value.GetType() == 3)  // a 32-bit integer
                rule[name] = value.GetInt();
            else
                rule[name] = ValueText(value);
        }
    // A key that has no RuleId property takes its id from its own name, so key "7" becomes rule 7.
    if (!rule.isMember("RuleId")) rule["RuleId"] = std::atoi(keyName.c_str());
    return rule;
}

// The stored rules by id, each with the name of its key.
std::map<int, std::pair<std::string, Json::Value>> StoredRules(const std::string& host,
                                                               const RuleKind& kind) {
    std::map<int, std::pair<std::string, Json::Value>> rules;
    ScopedKey key;
    if (OpenKey(host, kRuleIni, kind.keyName, key.handle, kPathMode) != 1) return rules;
    std::list<std::string> names;
    if (SelectSubKeys(key.handle, names) != 1) return rules;
    for (const std::string& name : names) {
        // The one handle is moved from rule to rule, so the path is given from the kind's key down
        // and not relative to the key last opened. A rule that cannot be opened is left out.
        if (ReopenSubKey(key.handle, std::string(kind.keyName) + "\\" + name, kPathMode) != 1)
            continue;
        Json::Value rule = RuleJson(key.handle, name);
        // The id is taken before the rule is moved away on the next line. A RuleId stored as
        // something other than an integer counts as -1.
        const int id = rule["RuleId"].isInt() ? rule["RuleId"].asInt() : -1;
        // emplace keeps the first rule of an id; a second key with the same id is not returned.
        rules.emplace(id, std::make_pair(name, std::move(rule)));
    }
    return rules;
}

std::string RuleCompact(const Json::Value& value) {
    Json::StreamWriterBuilder compact;
    compact["indentation"] = "";
    return Json::writeString(compact, value);
}

std::string RuleList(const std::string& host, const RuleKind& kind) {
    const auto rules = StoredRules(host, kind);
    if (rules.empty()) return "empty";
    Json::Value list(Json::objectValue);
    // Members are numbered by position in ascending id order, not by id: syslog rules 3 and 8
    // become SyslogConfig_1 and SyslogConfig_2. Each member's value is a string that itself holds
    // the rule's JSON.
    int n = 0;
    for (const auto& [id, stored] : rules)
        list[std::string(kind.prefix) + std::to_string(++n)] = RuleCompact(stored.second);
    return RuleCompact(list);
}

bool RuleNumber(const std::string& text, int& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The whole text must be used up, so "12x" is refused. The INT bounds matter where long is
    // wider than int.
    if (errno != 0 || *end != '\0' || value < INT_MIN || value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

// Tries to add the property first and edits it when that does not succeed, so new and existing
// rules are written the same way.
bool PutRuleProperty(void*& handle, const std::string& name, vorn::VariableData value) {
    int status = AppendProperty(handle, name, value);
    if (status != 1) status = EditProperty(handle, name, value);
    return status == 1;
}

// Opens the key path of `mainKey`, making its missing levels.
bool OpenOrMakeRuleKey(const std::string& host, const char* mainKey, const std::string& path,
                       ScopedKey& out) {
    // For "SyslogRule\12" a failed open leads to a call for "SyslogRule", then "12" is added under
    // it and the full path is opened again. The recursion ends at a path without a backslash,
    // whose parent is the main key itself.
    if (OpenKey(host, mainKey, path, out.handle, kPathMode) == 1) return true;
    const std::size_t slash = path.rfind('\\');
    ScopedKey up;
    if (slash == std::string::npos) {
        if (OpenKey(host, mainKey, "", up.handle, kPathMode) != 1 &&
            OpenKey(host, mainKey, "", up.handle, 1) != 1)
            return false;
    } else if (!OpenOrMakeRuleKey(host, mainKey, path.substr(0, slash), up)) {
        return false;
    }
    std::string child = slash == std::string::npos ? path : path.substr(slash + 1);
    if (AppendSubKey(up.handle, child) != 1) return false;
    return OpenKey(host, mainKey, path, out.handle, kPathMode) == 1;
}

// The next rule id: above every stored one and above the last one handed out, which is kept.
int NextRuleId(const std::string& host, const RuleKind& kind,
               const std::map<int, std::pair<std::string, Json::Value>>& stored) {
    // The map is sorted, so its last entry has the highest id; max with 0 makes the first id 1.
    // With stored ids 3 and 5 and a counter of 7 the next id is 8, so the id of a deleted rule is
    // not given out again. Without the counter key only the stored ids count. The caller must hold
    // g_ruleLock, or two saves could get the same id.
    int highest = stored.empty() ? 0 : std::max(0, stored.rbegin()->first);
    ScopedKey counters;
    const bool haveCounters = OpenOrMakeRuleKey(host, kRuleCounters, kRuleCounterKey, counters);
    vorn::VariableData last;
    if (haveCounters && GetKeyProperty(counters.handle, kind.keyName, last) == 1 &&
        last.GetType() == 3)
        highest = std::max(highest, last.GetInt());
    // No id is left above INT_MAX; the -1 makes SaveRule answer "error".
    if (highest == INT_MAX) return -1;
    const int next = highest + 1;
    if (haveCounters) {
        vorn::VariableData value;
        value.SetInt(next);
        PutRuleProperty(counters.handle, kind.keyName, value);
    }
    return next;
}

// Adds ("RuleId" -1) or replaces a rule from its JSON: the rule's id as text, or "error".
std::string SaveRule(const std::string& host, const RuleKind& kind, const std::string& json) {
    std::vector<std::pair<std::string, vorn::VariableData>> values;
    int id = -1;
    // Parsing needs no stored state, so a record that cannot be read is refused before the lock is
    // taken.
    if (!RuleRecordFromJson(&kind == &TrapKind(), json, values, id)) return "error";
    std::lock_guard<std::mutex> hold(g_ruleLock);
    const auto stored = StoredRules(host, kind);
    std::string keyName;
    int savedId = id;
    if (id == -1) {
        savedId = NextRuleId(host, kind, stored);
        if (savedId < 1) return "error";
        keyName = std::to_string(savedId);
    } else {
        // An id other than -1 must already exist; a save never creates a rule under an id chosen
        // by the client.
        auto found = stored.find(id);
        if (found == stored.end()) return "error";
        keyName = found->second.first;
    }
    ScopedKey key;
    if (!OpenOrMakeRuleKey(host, kRuleIni, std::string(kind.keyName) + "\\" + keyName, key))
        return "error";
    for (auto& [name, value] : values) {
        // A new rule's record still carries -1 here, so the id handed out is put in its place
        // before it is written.
        if (name == "RuleId") value.SetInt(savedId);
        if (!PutRuleProperty(key.handle, name, value)) return "error";
    }
    return std::to_string(savedId);
}

std::string DeleteRule(const std::string& host, const RuleKind& kind, const std::string& idText) {
    int id = 0;
    if (!RuleNumber(idText, id)) return "error";
    std::lock_guard<std::mutex> hold(g_ruleLock);
    // The key is opened by its stored name, which need not be the same as the id in the request.
    const auto stored = StoredRules(host, kind);
    auto found = stored.find(id);
    if (found == stored.end()) return "error";
    ScopedKey key;
    if (OpenKey(host, kRuleIni, std::string(kind.keyName) + "\\" + found->second.first, key.handle,
                kPathMode) != 1 ||
        DeleteKey(key.handle) != 1)
        return "error";
    return "ok";
}

}  // namespace

bool RuleRecordFromJson(bool trap, const std::string& json,
                        std::vector<std::pair<std::string, vorn::VariableData>>& values, int& id) {
    values.clear();
    id = -1;
    Json::Value record;
    try {
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        if (!reader->parse(json.data(), json.data() + json.size(), &record, nullptr) ||
            !record.isObject())
            return false;
    } catch (const std::exception&) {
        return false;  // nesting beyond the reader's limit
    }
    // Indexing a member that is absent yields a null value, which is not an integer, so a record
    // without RuleId is treated as a new rule.
    const Json::Value& idMember = record["RuleId"];
    id = idMember.isInt() ? idMember.asInt() : -1;
    // Runs over the kind's table and not over the record: unknown members are ignored, and every
    // known one gets a value. Saving an existing rule therefore sets members missing from the
    // record back to their defaults.
    for (const RuleMember& m : (trap ? TrapKind() : SyslogKind()).members) {
        const Json::Value& member = record[m.name];
        vorn::VariableData value;
        // A member of the wrong type is treated like a missing one, so "Level":"3" in quotes is
        // stored as -1.
        if (m.integer)
            value.SetInt(member.isInt() ? member.asInt() : m.initial);
        else
            value.SetString(member.isString() ? member.asString().c_str() : "");
        values.emplace_back(m.name, value);
    }
    return true;
}

bool AnswerRulePage(const std::string& path, const std::map<std::string, std::string>& query,
                    const PageContext& context, HttpReply& reply) {
    const RuleKind* kind = nullptr;
    if (path == "syslog.json")
        kind = &SyslogKind();
    else if (path == "snmptrap.json")
        kind = &TrapKind();
    else
        return false;
    auto id = query.find("id");
    // An id takes precedence over a record, and even an empty one counts as a delete, which
    // RuleNumber then refuses with "error".
    if (id != query.end()) {
        reply.body = DeleteRule(context.dataHost, *kind, id->second);
        return true;
    }
    auto record = query.find("record");
    // An empty record is no save and falls through to the list.
    if (record != query.end() && !record->second.empty()) {
        reply.body = SaveRule(context.dataHost, *kind, record->second);
        return true;
    }
    reply.contentType = "application/json";
    reply.body = RuleList(context.dataHost, *kind);
    return true;
}

}  // namespace standins::web
