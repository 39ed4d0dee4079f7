#include "rule_pages.h"

#include <json/json.h>

#include <cstdlib>
#include <list>
#include <utility>

#include "datalane/datalane.h"
#include "object_tree.h"

namespace standins::web {

namespace {

// A key of ZQ_INI, closed on every path.
struct RuleKey {
    ~RuleKey() { CloseCTHandle(handle); }
    void* handle = reinterpret_cast<void*>(-1);
};

// The rule's JSON from its key's properties.
Json::Value RuleJson(void*& key, const std::string& keyName) {
    Json::Value rule(Json::objectValue);
    std::list<std::pair<std::string, vorn::VariableData>> properties;
    if (SelectKeyPropertys(key, properties) == 1)
        for (const auto& [name, value] : properties) {
            if (value.GetType() == 3)  // a 32-bit integer
                rule[name] = value.GetInt();
            else
                rule[name] = ValueText(value);
        }
    if (!rule.isMember("RuleId")) rule["RuleId"] = std::atoi(keyName.c_str());
    return rule;
}

std::string RuleList(const std::string& host, const char* keyName, const char* memberPrefix) {
    RuleKey key;
    if (OpenKey(host, "ZQ_INI", keyName, key.handle, 8) != 1) return "empty";
    std::list<std::string> names;
    if (SelectSubKeys(key.handle, names) != 1 || names.empty()) return "empty";
    // Ascending rule id, whatever order the keys were made in.
    std::map<int, Json::Value> rules;
    for (const std::string& name : names) {
        if (ReopenSubKey(key.handle, std::string(keyName) + "\\" + name, 8) != 1) continue;
        Json::Value rule = RuleJson(key.handle, name);
        rules.emplace(rule["RuleId"].isInt() ? rule["RuleId"].asInt() : -1, std::move(rule));
    }
    if (rules.empty()) return "empty";
    Json::StreamWriterBuilder compact;
    compact["indentation"] = "";
    Json::Value list(Json::objectValue);
    int n = 0;
    for (const auto& [id, rule] : rules)
        list[std::string(memberPrefix) + std::to_string(++n)] = Json::writeString(compact, rule);
    return Json::writeString(compact, list);
}

}  // namespace

bool AnswerRulePage(const std::string& path, const std::map<std::string, std::string>& query,
                    const PageContext& context, HttpReply& reply) {
    const char* keyName = nullptr;
    const char* prefix = nullptr;
    if (path == "syslog.json") {
        keyName = "SyslogRule";
        prefix = "SyslogConfig_";
    } else if (path == "snmptrap.json") {
        keyName = "SnmpTrapRule";
        prefix = "SnmpTrap_";
    } else {
        return false;
    }
    auto record = query.find("record");
    if (query.count("id") != 0 || (record != query.end() && !record->second.empty())) {
        reply.body = "error";
        return true;
    }
    reply.contentType = "application/json";
    reply.body = RuleList(context.dataHost, keyName, prefix);
    return true;
}

}  // namespace standins::web
