#include "console/configuration/rule_store.h"

#include <json/json.h>

#include <cstdio>
#include <cstdlib>

#include "console/data/data_host.h"
#include "console/data/http_request.h"
#include "foundation/http/url_helpers.h"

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

std::string RuleQueryValue(const std::string& text) {
    return vorn::UrlEncode(text.c_str(), vorn::kUrlKeepUnreserved, false);
}

std::string RulePageBase(const std::string& page, const std::string& server, int webPort) {
    return "http://" + server + ":" + std::to_string(webPort) + "/" + page +
           "?server=" + RuleQueryValue(server);
}

// Sends one GET to the rule page; false when the request or its answer failed.
bool RuleExchange(const std::string& url, std::string& reply) {
    CHttpRequest request;
    if (request.SendRequest(url) != 1 || request.RecvResponse() != 1) return false;
    int length = 0;
    reply = request.GetResponseText(length);
    return true;
}

// The list page's reply for `server`, or false when the request failed.
bool FetchList(const std::string& page, const std::string& server, int webPort,
               std::string& reply) {
    if (!RuleExchange(RulePageBase(page, server, webPort) + "&record=", reply)) return false;
    return reply != "empty" && reply != "error";
}

std::string StyledJson(const Json::Value& value) {
    Json::StreamWriterBuilder styled;
    styled["emitUTF8"] = true;  // texts travel in the process code page as they stand
    return Json::writeString(styled, value);
}

std::string JoinIds(const std::set<std::string>& ids) {
    std::string text;
    for (const std::string& id : ids) text += id + ";";
    return text;
}

bool SaveRule(const char* page, const std::string& server, int webPort, const std::string& json,
              int& id) {
    std::string reply;
    if (!RuleExchange(RulePageBase(page, server, webPort) + "&record=" + RuleQueryValue(json),
                      reply))
        return false;
    if (reply.empty() || reply == "error") return false;
    id = std::atoi(reply.c_str());
    return true;
}

bool DeleteRule(const char* page, const std::string& server, int webPort, int id) {
    std::string reply;
    if (!RuleExchange(RulePageBase(page, server, webPort) + "&id=" + std::to_string(id), reply))
        return false;
    return reply != "error";
}

template <class Rule, class Save>
Rule* AddRule(RuleStore<Rule>& store, const Rule& rule, Save save) {
    auto added = std::make_unique<Rule>(rule);
    added->m_nId = -1;
    // A reply without an id of its own cannot be kept apart from the rules the list gave none.
    if (!save(store.m_strServer, store.m_nWebPort, *added) || added->m_nId < 0) return nullptr;
    std::unique_ptr<Rule>& slot = store.m_rules[added->m_nId];
    slot = std::move(added);
    return slot.get();
}

template <class Rule, class Save>
bool EditRule(RuleStore<Rule>& store, const Rule& changed, Save save) {
    if (changed.m_nId == -1) return false;
    auto found = store.m_rules.find(changed.m_nId);
    if (found == store.m_rules.end() || !found->second) return false;
    Rule sent = changed;
    if (!save(store.m_strServer, store.m_nWebPort, sent)) return false;
    sent.m_nId = changed.m_nId;  // the record stays under the id it is kept by
    *found->second = std::move(sent);
    return true;
}

template <class Rule>
bool RemoveRule(RuleStore<Rule>& store, int id, bool (*remove)(const std::string&, int, int)) {
    auto found = store.m_rules.find(id);
    if (found == store.m_rules.end()) return true;
    if (id == -1 || !remove(store.m_strServer, store.m_nWebPort, id)) return false;
    store.m_rules.erase(found);
    return true;
}

template <class Store>
std::unique_ptr<Store> MakeRuleStore() {
    auto store = std::make_unique<Store>();
    CDataHost& host = GetDataHost();
    store->m_strServer = host.GetServerAddress();
    store->m_nWebPort = host.GetWebPort();
    return store;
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
    store.m_nWebPort = webPort;
    std::string reply;
    if (!FetchList("syslog.json", server, webPort, reply)) return;
    std::vector<SyslogRule> rules;
    if (ParseSyslogConfigListJson(reply, rules) != 1) return;
    for (SyslogRule& rule : rules)
        store.m_rules[rule.m_nId] = std::make_unique<SyslogRule>(std::move(rule));
}

void ReadSnmpTrapConfig(SnmpTrapRuleStore& store, const std::string& server, int webPort) {
    store.m_strServer = server;
    store.m_nWebPort = webPort;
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

std::unique_ptr<SyslogRuleStore> MakeSyslogRuleStore() { return MakeRuleStore<SyslogRuleStore>(); }

std::unique_ptr<SnmpTrapRuleStore> MakeSnmpTrapRuleStore() {
    return MakeRuleStore<SnmpTrapRuleStore>();
}

std::string SyslogRuleToJson(const SyslogRule& rule) {
    Json::Value object(Json::objectValue);
    object["RuleId"] = rule.m_nId;
    object["Facility"] = rule.m_nFacility;
    object["Level"] = rule.m_nLevel;
    object["Distance"] = rule.m_nDistance;
    object["Repeat"] = rule.m_nRepeat;
    object["FacPair"] = rule.m_nFacilityPair;
    object["LevPair"] = rule.m_nLevelPair;
    object["DisPair"] = rule.m_nDistancePair;
    object["Key"] = rule.m_strKey;
    object["KeyPair"] = rule.m_strKeyPair;
    object["Name"] = rule.m_strName;
    object["Operate"] = rule.m_nOperate;
    object["Regex"] = rule.m_bRegex ? 1 : 0;
    object["RegexPair"] = rule.m_bRegexPair ? 1 : 0;
    object["PairErr"] = rule.m_bPairError ? 1 : 0;
    object["ICase"] = rule.m_bIgnoreCase ? 1 : 0;
    object["PairICase"] = rule.m_bPairIgnoreCase ? 1 : 0;
    return StyledJson(object);
}

std::string SnmpTrapRuleToJson(const SnmpTrapRule& rule) {
    Json::Value object(Json::objectValue);
    object["Key"] = rule.m_strKey;
    object["Regex"] = rule.m_bRegex ? 1 : 0;
    object["ICase"] = rule.m_bIgnoreCase ? 1 : 0;
    object["Name"] = rule.m_strName;
    object["IncludeId"] = JoinIds(rule.m_includeIds);
    object["ExcludeId"] = JoinIds(rule.m_excludeIds);
    object["RuleId"] = rule.m_nId;
    return StyledJson(object);
}

bool SaveSyslogConfig(const std::string& server, int webPort, SyslogRule& rule) {
    return SaveRule("syslog.json", server, webPort, SyslogRuleToJson(rule), rule.m_nId);
}

bool SaveSnmpTrapConfig(const std::string& server, int webPort, SnmpTrapRule& rule) {
    return SaveRule("snmptrap.json", server, webPort, SnmpTrapRuleToJson(rule), rule.m_nId);
}

bool DeleteSyslogConfig(const std::string& server, int webPort, int id) {
    return DeleteRule("syslog.json", server, webPort, id);
}

bool DeleteSnmpTrapConfig(const std::string& server, int webPort, int id) {
    return DeleteRule("snmptrap.json", server, webPort, id);
}

SyslogRule* AddSyslogConfig(SyslogRuleStore& store, const SyslogRule& rule) {
    return AddRule(store, rule, &SaveSyslogConfig);
}

SnmpTrapRule* AddSnmpTrapConfig(SnmpTrapRuleStore& store, const SnmpTrapRule& rule) {
    return AddRule(store, rule, &SaveSnmpTrapConfig);
}

bool EditSyslogConfig(SyslogRuleStore& store, const SyslogRule& changed) {
    return EditRule(store, changed, &SaveSyslogConfig);
}

bool EditSnmpTrapConfig(SnmpTrapRuleStore& store, const SnmpTrapRule& changed) {
    return EditRule(store, changed, &SaveSnmpTrapConfig);
}

bool RemoveSyslogConfig(SyslogRuleStore& store, int id) {
    return RemoveRule(store, id, &DeleteSyslogConfig);
}

bool RemoveSnmpTrapConfig(SnmpTrapRuleStore& store, int id) {
    return RemoveRule(store, id, &DeleteSnmpTrapConfig);
}
