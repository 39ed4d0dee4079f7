#include "alert_pages.h"

#include <json/json.h>

#include <algorithm>
#include <charconv>
#include <list>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "datalane/datalane.h"
#include "object_tree.h"
#include "store_handles.h"

namespace standins::web {

namespace {

const char* const kAlertIni = "ZQ_INI";
const char* const kAlert = "Alert";
const char* const kAlertCounters = "_STANDIN";

// Group additions read and move the counter: one at a time.
std::mutex g_groupLock;

std::string AlertCompact(const Json::Value& value) {
    Json::StreamWriterBuilder compact;
    compact["indentation"] = "";
    return Json::writeString(compact, value);
}

Json::Value PropertiesJson(void*& key) {
    Json::Value object(Json::objectValue);
    std::list<std::pair<std::string, vorn::VariableData>> properties;
    if (SelectKeyPropertys(key, properties) == 1)
        for (const auto& [name, value] : properties) {
            if (value.GetType() == 3)  // a 32-bit integer
                object[name] = value.GetInt();
            else
                object[name] = ValueText(value);
        }
    return object;
}

// The numbered sub-keys of `path` with that prefix, by ascending number.
std::vector<std::pair<int, std::string>> Numbered(void*& key, const std::string& path,
                                                  const std::string& prefix) {
    std::vector<std::pair<int, std::string>> out;
    std::list<std::string> names;
    if (ReopenSubKey(key, path, kPathMode) != 1 || SelectSubKeys(key, names) != 1) return out;
    for (const std::string& name : names) {
        int number = 0;
        if (NumberedKeyName(name, prefix, number)) out.emplace_back(number, name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

Json::Value RuleJson(void*& key, const std::string& path, int groupId, int alertId) {
    if (ReopenSubKey(key, path, kPathMode) != 1) return Json::Value();
    Json::Value rule = PropertiesJson(key);
    rule["IsGroup"] = 0;
    rule["GroupId"] = groupId;
    rule["AlertId"] = alertId;
    int n = 0;
    for (const auto& [id, name] : Numbered(key, path, "Action")) {
        if (ReopenSubKey(key, path + "\\" + name, kPathMode) != 1) continue;
        Json::Value action = PropertiesJson(key);
        action["ActionId"] = id;
        rule["Action_" + std::to_string(++n)] = AlertCompact(action);
    }
    return rule;
}

int NextGroupId(const std::string& host, void*& alertKey) {
    int highest = 0;
    for (const auto& [id, name] : Numbered(alertKey, kAlert, "G_Group"))
        highest = std::max(highest, id);
    ScopedKey counters;
    bool haveCounters = OpenKey(host, kAlertCounters, "alerts", counters.handle, kPathMode) == 1;
    if (!haveCounters && (OpenKey(host, kAlertCounters, "", counters.handle, kPathMode) == 1 ||
                          OpenKey(host, kAlertCounters, "", counters.handle, 1) == 1)) {
        std::string name = "alerts";
        AppendSubKey(counters.handle, name);
        haveCounters = ReopenSubKey(counters.handle, "alerts", kPathMode) == 1;
    }
    vorn::VariableData last;
    if (haveCounters && GetKeyProperty(counters.handle, "GroupId", last) == 1 &&
        last.GetType() == 3)
        highest = std::max(highest, last.GetInt());
    const int next = highest + 1;
    if (haveCounters) {
        vorn::VariableData value;
        value.SetInt(next);
        if (AppendProperty(counters.handle, "GroupId", value) != 1)
            EditProperty(counters.handle, "GroupId", value);
    }
    return next;
}

bool Put(void*& key, const std::string& name, vorn::VariableData value) {
    return AppendProperty(key, name, value) == 1 || EditProperty(key, name, value) == 1;
}

std::string AddGroup(const std::string& host, const std::string& content) {
    std::string groupLabel;
    if (!AlertGroupLabel(content, groupLabel)) return "error";
    std::lock_guard<std::mutex> hold(g_groupLock);
    ScopedKey key;
    if (OpenKey(host, kAlertIni, kAlert, key.handle, kPathMode) != 1) {
        if (OpenKey(host, kAlertIni, "", key.handle, kPathMode) != 1) return "error";
        std::string name = kAlert;
        if (AppendSubKey(key.handle, name) != 1) return "error";
    }
    const int id = NextGroupId(host, key.handle);
    std::string name = "G_Group" + std::to_string(id);
    if (ReopenSubKey(key.handle, kAlert, kPathMode) != 1 || AppendSubKey(key.handle, name) != 1 ||
        ReopenSubKey(key.handle, std::string(kAlert) + "\\" + name, kPathMode) != 1)
        return "error";
    vorn::VariableData isGroup, groupId, label;
    isGroup.SetInt(1);
    groupId.SetInt(id);
    label.SetString(groupLabel.c_str());
    if (!Put(key.handle, "IsGroup", isGroup) || !Put(key.handle, "GroupId", groupId) ||
        !Put(key.handle, "Label", label))
        return "error";
    return std::to_string(id);
}

bool QueryNumber(const std::map<std::string, std::string>& query, const char* name, int& out) {
    const auto found = query.find(name);
    if (found == query.end() || found->second.empty()) return false;
    const std::string& text = found->second;
    const char* begin = text.data();
    if (*begin == '-') ++begin;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && begin != ptr;
}

std::string DeleteGroup(const std::string& host, int groupId) {
    ScopedKey key;
    const std::string path = std::string(kAlert) + "\\G_Group" + std::to_string(groupId);
    if (OpenKey(host, kAlertIni, path, key.handle, kPathMode) != 1) return "error";
    return DeleteKey(key.handle) == 1 ? "ok" : "error";
}

std::string ChangeState(const std::string& host, int groupId, int alertId, int state) {
    ScopedKey key;
    const std::string path = std::string(kAlert) + "\\G_Group" + std::to_string(groupId) +
                             "\\A_Alert" + std::to_string(alertId);
    if (OpenKey(host, kAlertIni, path, key.handle, kPathMode) != 1) return "error";
    vorn::VariableData value;
    value.SetInt(state != 0 ? 1 : 0);
    return Put(key.handle, "AlertDisable", value) ? "ok" : "error";
}

// ---- Rules added, edited and deleted through the service ----

// A rule's JSON as the console sends it: at most this many bytes are read.
constexpr std::size_t kMaxRuleContent = 64 * 1024;
// Rule ids tried past a key another writer took first.
constexpr int kRuleIdTries = 64;
// Members of a rule that are its key, not its properties.
bool IsRuleKeyMember(const std::string& name) {
    return name == "AlertId" || name == "GroupId" || name == "ActionMax" ||
           name.compare(0, 7, "Action_") == 0;
}

bool ParseRuleObject(const std::string& text, Json::Value& out) {
    if (text.empty() || text.size() > kMaxRuleContent) return false;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    return reader->parse(text.data(), text.data() + text.size(), &out, &errors) && out.isObject();
}

// Writes the members of `object` as properties of the key the handle stands at: integers within
// 32 bits as integers, strings as texts; other members are not stored.
bool PutMembers(void*& key, const Json::Value& object, bool (*skip)(const std::string&)) {
    for (const std::string& name : object.getMemberNames()) {
        if (skip != nullptr && skip(name)) continue;
        const Json::Value& member = object[name];
        vorn::VariableData value;
        if (member.isInt())
            value.SetInt(member.asInt());
        else if (member.isString())
            value.SetString(member.asCString());
        else
            continue;
        if (!Put(key, name, value)) return false;
    }
    return true;
}

bool IsActionKeyMember(const std::string& name) { return name == "ActionId"; }

// The whole positive integer member `name`, or false.
bool WholeMember(const Json::Value& object, const char* name, int& out) {
    const Json::Value& member = object[name];
    if (!member.isInt() || member.asInt() < 1) return false;
    out = member.asInt();
    return true;
}

// The actions a rule carries as Action_<n> strings (n from 1 while present and not empty);
// false when one of them is not a JSON object.
bool ReadActions(const Json::Value& rule, std::vector<Json::Value>& actions) {
    for (int n = 1;; ++n) {
        const Json::Value& text = rule["Action_" + std::to_string(n)];
        if (!text.isString() || text.asString().empty()) return true;
        Json::Value action;
        if (!ParseRuleObject(text.asString(), action)) return false;
        actions.push_back(std::move(action));
    }
}

// Writes the actions below `rulePath`: an action with a positive ActionId keeps it, a new one
// (-1) takes ActionMax of the rule key, which is moved past every id written.
bool PutActions(void*& key, const std::string& rulePath, const std::vector<Json::Value>& actions) {
    for (const Json::Value& action : actions) {
        if (ReopenSubKey(key, rulePath, kPathMode) != 1) return false;
        vorn::VariableData counter;
        const int next = GetKeyProperty(key, "ActionMax", counter) == 1 && counter.GetType() == 3
                             ? std::max(1, counter.GetInt())
                             : 1;
        int id = 0;
        if (!WholeMember(action, "ActionId", id)) id = next;
        if (id >= next) {
            vorn::VariableData moved;
            moved.SetInt(id + 1);
            if (!Put(key, "ActionMax", moved)) return false;
        }
        std::string name = "Action" + std::to_string(id);
        const int made = AppendSubKey(key, name);
        if (made != 1 && made != 16) return false;
        if (ReopenSubKey(key, rulePath + "\\" + name, kPathMode) != 1) return false;
        vorn::VariableData actionId;
        actionId.SetInt(id);
        if (!Put(key, "ActionId", actionId) || !PutMembers(key, action, &IsActionKeyMember))
            return false;
    }
    return true;
}

// Removes every Action<n> below `rulePath`.
bool DropActions(void*& key, const std::string& rulePath) {
    for (const auto& [id, name] : Numbered(key, rulePath, "Action")) {
        if (ReopenSubKey(key, rulePath + "\\" + name, kPathMode) != 1 || DeleteKey(key) != 1)
            return false;
    }
    return true;
}

std::string RulePath(int groupId, int alertId) {
    return std::string(kAlert) + "\\G_Group" + std::to_string(groupId) + "\\A_Alert" +
           std::to_string(alertId);
}

// Claims a new rule key in the group as the console's writer does: AlertMax of Alert suggests
// the id, the key is added exclusively (the next id when taken), the counter moves past it.
int ClaimRuleId(void*& key, int groupId) {
    const std::string groupPath = std::string(kAlert) + "\\G_Group" + std::to_string(groupId);
    for (int attempt = 0; attempt < kRuleIdTries; ++attempt) {
        if (ReopenSubKey(key, kAlert, kPathMode) != 1) return -1;
        vorn::VariableData counter;
        int id = GetKeyProperty(key, "AlertMax", counter) == 1 && counter.GetType() == 3
                     ? std::max(1, counter.GetInt())
                     : 1;
        id += attempt;
        vorn::VariableData next;
        next.SetInt(id + 1);
        if (!Put(key, "AlertMax", next)) return -1;
        if (ReopenSubKey(key, groupPath, kPathMode) != 1) return -1;
        std::string name = "A_Alert" + std::to_string(id);
        const int made = AppendSubKey(key, name);
        if (made == 1) return id;
        if (made != 16) return -1;
    }
    return -1;
}

// Serialises additions and edits: each reads and moves counters.
std::mutex g_ruleLock;

std::string AddRule(const std::string& host, const std::string& content) {
    Json::Value rule;
    int groupId = 0;
    std::vector<Json::Value> actions;
    if (!ParseRuleObject(content, rule) || !WholeMember(rule, "GroupId", groupId) ||
        !ReadActions(rule, actions))
        return "error";
    std::lock_guard<std::mutex> hold(g_ruleLock);
    ScopedKey key;
    if (OpenKey(host, kAlertIni, std::string(kAlert) + "\\G_Group" + std::to_string(groupId),
                key.handle, kPathMode) != 1)
        return "error";
    const int alertId = ClaimRuleId(key.handle, groupId);
    if (alertId < 1) return "error";
    const std::string path = RulePath(groupId, alertId);
    vorn::VariableData isGroup, group, alert;
    isGroup.SetInt(0);
    group.SetInt(groupId);
    alert.SetInt(alertId);
    if (ReopenSubKey(key.handle, path, kPathMode) != 1 || !Put(key.handle, "IsGroup", isGroup) ||
        !Put(key.handle, "GroupId", group) || !Put(key.handle, "AlertId", alert) ||
        !PutMembers(key.handle, rule, &IsRuleKeyMember) || !PutActions(key.handle, path, actions))
        return "error";
    const Json::Value stored = RuleJson(key.handle, path, groupId, alertId);
    return stored.isObject() ? AlertCompact(stored) : "error";
}

std::string EditRule(const std::string& host, const std::string& content) {
    Json::Value rule;
    int groupId = 0, alertId = 0;
    std::vector<Json::Value> actions;
    if (!ParseRuleObject(content, rule) || !WholeMember(rule, "GroupId", groupId) ||
        !WholeMember(rule, "AlertId", alertId) || !ReadActions(rule, actions))
        return "error";
    std::lock_guard<std::mutex> hold(g_ruleLock);
    ScopedKey key;
    const std::string path = RulePath(groupId, alertId);
    if (OpenKey(host, kAlertIni, path, key.handle, kPathMode) != 1) return "error";
    if (!PutMembers(key.handle, rule, &IsRuleKeyMember) || !DropActions(key.handle, path) ||
        !PutActions(key.handle, path, actions))
        return "error";
    const Json::Value stored = RuleJson(key.handle, path, groupId, alertId);
    return stored.isObject() ? AlertCompact(stored) : "error";
}

std::string DeleteRule(const std::string& host, int groupId, int alertId) {
    std::lock_guard<std::mutex> hold(g_ruleLock);
    ScopedKey key;
    if (OpenKey(host, kAlertIni, RulePath(groupId, alertId), key.handle, kPathMode) != 1)
        return "error";
    return DeleteKey(key.handle) == 1 ? "ok" : "error";
}

}  // namespace

bool AlertGroupLabel(const std::string& content, std::string& label) {
    Json::Value group;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    if (!reader->parse(content.data(), content.data() + content.size(), &group, &errors) ||
        !group.isObject() || !group["Label"].isString())
        return false;
    label = group["Label"].asString();
    return true;
}

bool AlertRuleContentReads(const std::string& content) {
    Json::Value rule;
    int groupId = 0;
    std::vector<Json::Value> actions;
    return ParseRuleObject(content, rule) && WholeMember(rule, "GroupId", groupId) &&
           ReadActions(rule, actions);
}

bool NumberedKeyName(const std::string& name, const std::string& prefix, int& number) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
    const char* begin = name.data() + prefix.size();
    const char* end = name.data() + name.size();
    if (*begin == '0' && end - begin > 1) return false;
    if (*begin < '0' || *begin > '9') return false;
    const auto [ptr, ec] = std::from_chars(begin, end, number);
    return ec == std::errc() && ptr == end;
}

std::string AlertGroupList(const std::string& host) {
    ScopedKey key;
    if (OpenKey(host, kAlertIni, kAlert, key.handle, kPathMode) != 1)
        return "m_lstGroupData is empty";
    Json::Value list(Json::objectValue);
    int n = 0;
    for (const auto& [id, name] : Numbered(key.handle, kAlert, "G_Group")) {
        if (ReopenSubKey(key.handle, std::string(kAlert) + "\\" + name, kPathMode) != 1) continue;
        Json::Value group = PropertiesJson(key.handle);
        group["IsGroup"] = 1;
        group["GroupId"] = id;
        if (!group["Label"].isString()) group["Label"] = "";
        list["Group_" + std::to_string(++n)] = AlertCompact(group);
    }
    return n == 0 ? "m_lstGroupData is empty" : AlertCompact(list);
}

std::string AlertRuleList(const std::string& host) {
    ScopedKey key;
    if (OpenKey(host, kAlertIni, kAlert, key.handle, kPathMode) != 1) return "m_lstAlert is empty";
    Json::Value list(Json::objectValue);
    int n = 0;
    for (const auto& [groupId, group] : Numbered(key.handle, kAlert, "G_Group")) {
        const std::string groupPath = std::string(kAlert) + "\\" + group;
        for (const auto& [alertId, rule] : Numbered(key.handle, groupPath, "A_Alert")) {
            Json::Value json = RuleJson(key.handle, groupPath + "\\" + rule, groupId, alertId);
            if (json.isObject()) list["Alert_" + std::to_string(++n)] = AlertCompact(json);
        }
    }
    return n == 0 ? "m_lstAlert is empty" : AlertCompact(list);
}

bool AnswerAlertPage(const std::string& path, const std::map<std::string, std::string>& query,
                     const PageContext& context, HttpReply& reply) {
    if (path == "getgroup.se") {
        reply.body = AlertGroupList(context.dataHost);
    } else if (path == "getlist.all") {
        reply.body = AlertRuleList(context.dataHost);
    } else if (path == "addgroup.se") {
        int groupId = 0;
        const auto content = query.find("content");
        if (content != query.end())
            reply.body = AddGroup(context.dataHost, content->second);
        else if (QueryNumber(query, "groupid", groupId))
            reply.body = DeleteGroup(context.dataHost, groupId);
        else
            reply.body = "error";
    } else if (path == "getalert.all" || path == "editalert.all") {
        const auto content = query.find("content");
        if (content == query.end())
            reply.body = "error";
        else if (path == "getalert.all")
            reply.body = AddRule(context.dataHost, content->second);
        else
            reply.body = EditRule(context.dataHost, content->second);
    } else if (path == "delalert.all") {
        int groupId = 0, alertId = 0;
        reply.body =
            QueryNumber(query, "groupid", groupId) && QueryNumber(query, "alertid", alertId)
                ? DeleteRule(context.dataHost, groupId, alertId)
                : "error";
    } else if (path == "changestate.all") {
        int groupId = 0, alertId = 0, state = 0;
        reply.body = QueryNumber(query, "groupid", groupId) &&
                             QueryNumber(query, "alertid", alertId) &&
                             QueryNumber(query, "state", state)
                         ? ChangeState(context.dataHost, groupId, alertId, state)
                         : "error";
    } else {
        return false;
    }
    return true;
}

}  // namespace standins::web
