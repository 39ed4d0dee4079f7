// The syslog and SNMP-trap rule stores: the rules the alert service turns syslog messages and
// traps into events by, read from the web service's syslog.json and snmptrap.json. A store maps
// rule ids to rules in ascending order; a read adds to it (replacing rules of the same id) and
// never empties it. The syslog device dialog and the rule pages read through them.
//
// Wire form: the list reply is a JSON object whose members "SyslogConfig_<n>" (or "SnmpTrap_<n>"),
// n from 1 to the member count, each hold one rule's JSON as a text. A rule's numbers are taken
// only from JSON integers and its texts only from JSON strings; anything else keeps the default.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct SyslogRule {
    int m_nId = -1;                 // RuleId
    int m_nFacility = -1;           // Facility: 0-23 the protocol's codes, 24 all
    int m_nLevel = -1;              // Level: 0-7 the severities, 8 all
    int m_nDistance = -1;           // Distance
    int m_nRepeat = -1;             // Repeat
    int m_nFacilityPair = -1;       // FacPair
    int m_nLevelPair = -1;          // LevPair
    int m_nDistancePair = -1;       // DisPair
    std::string m_strKey;           // Key
    std::string m_strKeyPair;       // KeyPair
    std::string m_strName;          // Name
    int m_nOperate = 0;             // Operate
    bool m_bRegex = false;          // Regex
    bool m_bRegexPair = false;      // RegexPair
    bool m_bPairError = false;      // PairErr
    bool m_bIgnoreCase = true;      // ICase
    bool m_bPairIgnoreCase = true;  // PairICase
};

struct SnmpTrapRule {
    int m_nId = -1;                      // RuleId
    bool m_bRegex = false;               // Regex
    bool m_bIgnoreCase = false;          // ICase
    std::string m_strName;               // Name
    std::string m_strKey;                // Key
    std::set<std::string> m_includeIds;  // IncludeId: "a;b;"
    std::set<std::string> m_excludeIds;  // ExcludeId
};

// A store sends its requests to its own server and web port: a read sets both, and a store
// made for a console starts with the login's (MakeSyslogRuleStore), so a save before any read
// goes where the login went. Nothing of it is process-wide.
template <class Rule>
struct RuleStore {
    std::string m_strServer;                       // whose rules the store holds
    int m_nWebPort = 0;                            // the web service's port on that server
    std::map<int, std::unique_ptr<Rule>> m_rules;  // by id, ascending
};
using SyslogRuleStore = RuleStore<SyslogRule>;
using SnmpTrapRuleStore = RuleStore<SnmpTrapRule>;

// One rule from its JSON text: 1, or 1000 when the text is not JSON (the rule is then as it
// was).
int SyslogRuleFromJson(const std::string& text, SyslogRule& rule);
int SnmpTrapRuleFromJson(const std::string& text, SnmpTrapRule& rule);

// A list reply into rules. Syslog: 1, or 1000 when the reply is not JSON; a rule that does not
// parse is kept with its defaults. SNMP trap: 1, 20 when the reply is not JSON, 1000 when a rule
// is not (the rules before it stay in `out`).
int ParseSyslogConfigListJson(const std::string& reply, std::vector<SyslogRule>& out);
int ParseSnmpTrapConfigListJson(const std::string& reply, std::vector<SnmpTrapRule>& out);

// Reads the rules of `server` from the web service at `server`:`webPort` into the store (its
// server and port become these). A failed request, the replies "empty" and "error", or a reply that
// does not parse leave the store's rules as they were; an SNMP-trap reply with a rule that does
// not parse adds none of its rules.
void ReadSyslogConfig(SyslogRuleStore& store, const std::string& server, int webPort);
void ReadSnmpTrapConfig(SnmpTrapRuleStore& store, const std::string& server, int webPort);

// Frees every rule and forgets the server.
void ClearSyslogConfigs(SyslogRuleStore& store);
void ClearSnmpTrapConfigs(SnmpTrapRuleStore& store);

// A store for the console's own server and web port (the document keeps one of each kind).
std::unique_ptr<SyslogRuleStore> MakeSyslogRuleStore();
std::unique_ptr<SnmpTrapRuleStore> MakeSnmpTrapRuleStore();

// The rule's JSON as the web service takes it: every member, styled, flags as 1 or 0; a trap
// rule's id sets as each id followed by ";" in the sets' (ascending) order.
std::string SyslogRuleToJson(const SyslogRule& rule);
std::string SnmpTrapRuleToJson(const SnmpTrapRule& rule);

// Sends the rule to `server`'s web service at `webPort` (its JSON percent-encoded in the query).
// True when the service took it (any reply but "error" or none); the rule's id then becomes the
// reply's number. A rule with id -1 is added, another replaces the rule of that id.
bool SaveSyslogConfig(const std::string& server, int webPort, SyslogRule& rule);
bool SaveSnmpTrapConfig(const std::string& server, int webPort, SnmpTrapRule& rule);
// Deletes the rule of that id on the server: true unless the request failed or the service
// answered "error".
bool DeleteSyslogConfig(const std::string& server, int webPort, int id);
bool DeleteSnmpTrapConfig(const std::string& server, int webPort, int id);

// Store operations, each through the store's server and port. The store changes only after the
// server has accepted the change, so it never lists what the server does not hold.
//
// Add: saves a copy of `rule` as a new rule; on success the copy, with the server's id, enters
// the store, and the stored record is returned. Null when refused (the store is unchanged).
SyslogRule* AddSyslogConfig(SyslogRuleStore& store, const SyslogRule& rule);
SnmpTrapRule* AddSnmpTrapConfig(SnmpTrapRuleStore& store, const SnmpTrapRule& rule);
// Edit: sends `changed`, an edited copy of the stored rule of the same id, and on success copies
// it into the stored record. False, sending nothing, when the store holds no rule of that id or
// the id is -1 (a rule the server's list gave without one cannot be addressed).
bool EditSyslogConfig(SyslogRuleStore& store, const SyslogRule& changed);
bool EditSnmpTrapConfig(SnmpTrapRuleStore& store, const SnmpTrapRule& changed);
// Remove: deletes the rule of that id on the server, then frees it. True, sending nothing, when
// the store does not hold it; false when the server refused or the id is -1 (nothing is sent),
// and the rule then stays in the store.
bool RemoveSyslogConfig(SyslogRuleStore& store, int id);
bool RemoveSnmpTrapConfig(SnmpTrapRuleStore& store, int id);

// The pieces of a ";"-separated list, each trimmed of blanks, empty ones dropped.
std::vector<std::string> SplitToTrimmedList(const std::string& text);
