#include "console/configuration/rule_store.h"

#include <json/json.h>

#include <cstdio>

#include "console/data/http_request.h"

namespace {

bool ParseJson(const std::string& text, Json::Value& out) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    return reader->parse(text.data(), text.data() + text.size(), &out, &errors);
}

void TakeInt(const Json::Value& object, const char* name, int& field) {
    const Json::Value& value = object[name];
    if (value.isInt()) field = value.asInt();
}

void TakeFlag(const Json::Value& object, const char* name, bool& field) {
    const Json::Value& value = object[name];
    if (value.isInt()) field = value.asInt() != 0;
}

void TakeText(const Json::Value& object, const char* name, std::string& field) {
    const Json::Value& value = object[name];
    if (value.isString()) field = value.asString();
}

// The member "<prefix><n>" of the list object as text, empty when missing or not a text.
std::string ListMember(const Json::Value& list, const char* prefix, unsigned n) {
    const Json::Value& value = list[std::string(prefix) + std::to_string(n)];
    return value.isString() ? value.asString() : std::string();
}

// The list page's reply for `server`, or false when the request failed.
bool FetchList(const std::string& page, const std::string& server, int webPort,
               std::string& reply) {
    CHttpRequest request;
    const std::string url = "http://" + server + ":" + std::to_string(webPort) + "/" + page +
                            "?server=" + server + "&record=";
    if (request.SendRequest(url) != 1 || request.RecvResponse() != 1) return false;
    int length = 0;
    reply = request.GetResponseText(length);
    return reply != "empty" && reply != "error";
}

}  // namespace

int SyslogRuleFromJson(const std::string& text, SyslogRule& rule) {
    Json::Value object;
    if (!ParseJson(text, object) || !object.isObject()) {
        std::printf("read() failed");
        return 1000;
    }
    TakeInt(object, "RuleId", rule.m_nId);
    TakeInt(object, "Facility", rule.m_nFacility);
    TakeInt(object, "Level", rule.m_nLevel);
    TakeInt(object, "Distance", rule.m_nDistance);
    TakeInt(object, "Repeat", rule.m_nRepeat);
    TakeInt(object, "FacPair", rule.m_nFacilityPair);
    TakeInt(object, "LevPair", rule.m_nLevelPair);
    TakeInt(object, "DisPair", rule.m_nDistancePair);
    TakeText(object, "Key", rule.m_strKey);
    TakeText(object, "KeyPair", rule.m_strKeyPair);
    TakeText(object, "Name", rule.m_strName);
    TakeInt(object, "Operate", rule.m_nOperate);
    TakeFlag(object, "Regex", rule.m_bRegex);
    TakeFlag(object, "RegexPair", rule.m_bRegexPair);
    TakeFlag(object, "PairErr", rule.m_bPairError);
    TakeFlag(object, "ICase", rule.m_bIgnoreCase);
    TakeFlag(object, "PairICase", rule.m_bPairIgnoreCase);
    return 1;
}

std::vector<std::string> SplitToTrimmedList(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        std::string piece = text.substr(start, end - start);
        const std::size_t first = piece.find_first_not_of(" \t");
        if (first != std::string::npos) {
            const std::size_t last = piece.find_last_not_of(" \t");
            pieces.push_back(piece.substr(first, last - first + 1));
        }
        start = end + 1;
    }
    return pieces;
}

int SnmpTrapRuleFromJson(const std::string& text, SnmpTrapRule& rule) {
    Json::Value object;
    if (!ParseJson(text, object) || !object.isObject()) {
        std::printf("read() failed");
        return 1000;
    }
    TakeInt(object, "RuleId", rule.m_nId);
    TakeFlag(object, "Regex", rule.m_bRegex);
    TakeFlag(object, "ICase", rule.m_bIgnoreCase);
    TakeText(object, "Name", rule.m_strName);
    TakeText(object, "Key", rule.m_strKey);
    std::string include, exclude;
    TakeText(object, "IncludeId", include);
    TakeText(object, "ExcludeId", exclude);
    for (std::string& id : SplitToTrimmedList(include)) rule.m_includeIds.insert(std::move(id));
    for (std::string& id : SplitToTrimmedList(exclude)) rule.m_excludeIds.insert(std::move(id));
    return 1;
}

int ParseSyslogConfigListJson(const std::string& reply, std::vector<SyslogRule>& out) {
    out.clear();
    Json::Value list;
    if (!ParseJson(reply, list) || !list.isObject()) return 1000;
    for (unsigned n = 1; n <= list.size(); ++n) {
        SyslogRule rule;
        SyslogRuleFromJson(ListMember(list, "SyslogConfig_", n), rule);  // kept even unread
        out.push_back(std::move(rule));
    }
    return 1;
}

int ParseSnmpTrapConfigListJson(const std::string& reply, std::vector<SnmpTrapRule>& out) {
    out.clear();
    Json::Value list;
    if (!ParseJson(reply, list) || !list.isObject()) {
        std::printf("parse() failed \n");
        return 20;
    }
    for (unsigned n = 1; n <= list.size(); ++n) {
        SnmpTrapRule rule;
        const int result = SnmpTrapRuleFromJson(ListMember(list, "SnmpTrap_", n), rule);
        if (result != 1) return result;
        out.push_back(std::move(rule));
    }
    return 1;
}

void ReadSyslogConfig(SyslogRuleStore& store, const std::string& server, int webPort) {
    store.m_strServer = server;
    std::string reply;
    if (!FetchList("syslog.json", server, webPort, reply)) return;
    std::vector<SyslogRule> rules;
    if (ParseSyslogConfigListJson(reply, rules) != 1) return;
    for (SyslogRule& rule : rules)
        store.m_rules[rule.m_nId] = std::make_unique<SyslogRule>(std::move(rule));
}

void ReadSnmpTrapConfig(SnmpTrapRuleStore& store, const std::string& server, int webPort) {
    store.m_strServer = server;
    std::string reply;
    if (!FetchList("snmptrap.json", server, webPort, reply)) return;
    std::vector<SnmpTrapRule> rules;
    if (ParseSnmpTrapConfigListJson(reply, rules) != 1) return;
    for (SnmpTrapRule& rule : rules)
        store.m_rules[rule.m_nId] = std::make_unique<SnmpTrapRule>(std::move(rule));
}

void ClearSyslogConfigs(SyslogRuleStore& store) {
    store.m_strServer.clear();
    store.m_rules.clear();
}

void ClearSnmpTrapConfigs(SnmpTrapRuleStore& store) {
    store.m_strServer.clear();
    store.m_rules.clear();
}
