#include "alert_pages.h"

#include <json/json.h>

#include <algorithm>
#include <charconv>
#include <list>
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
