// The rule stores' list replies read into rules, beside RapidJSON on the same bytes in the same
// run:
//   SyslogList10k   a syslog list of 10,000 members "SyslogConfig_<n>", each a rule's styled JSON
//                   as a text (as SyslogRuleToJson writes it), read into SyslogRule records: parse
//                   the list, find each member by its number, parse it, copy the seventeen members
//                   taken by type;
//   TrapList10k     the same for SNMP-trap rules ("SnmpTrap_<n>"), the id lists split and
//                   trimmed into the sets;
//   EmailTemplates10k  an e-mail template list of 10,000 members "EmailTpl_<n>", each a
//                   template's styled JSON as a text, read into TemplateList records
//                   (TemplateSet::Jsonin), the four members taken by type.
// The members are looked up by name in number order, as the console must (the list's own order
// is the writer's, not the numbers'): RapidJSON finds a member by a walk of the object, which is
// what it offers for that, so its figure grows with the square of the list. Each comparison runs
// its sides in turns, five of each, in wall time.
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "bench_compare.h"
#include "console/configuration/rule_store.h"
#include "console/data/message_templates.h"

namespace {

// Members are numbered from 1 to kRules, and each size check below expects this many records. The
// 10k in the registered names is plain text and does not follow this value.
constexpr int kRules = 10000;

// The body is built on the first call and kept for the rest of the run, so both sides read the
// very same bytes. The cases call this ahead of their timed loop, which keeps the building out of
// the figures.
const std::string& SyslogListBody() {
    static const std::string body = [] {
        std::string text = "{";
        for (int n = 1; n <= kRules; ++n) {
            SyslogRule rule;
            rule.m_nId = n;
            rule.m_strName = "rule " + std::to_string(n);
            // The remainders make the rules differ within small ranges: ports 0 to 47, m_nOperate
            // 0 to 2, m_nFacility 0 to 24, m_nLevel 0 to 8. Rule 50 gets port 2, operate 2,
            // facility 0 and level 5.
            rule.m_strKey = "link down on port " + std::to_string(n % 48);
            rule.m_nOperate = n % 3;
            rule.m_nFacility = n % 25;
            rule.m_nLevel = n % 9;
            std::string json = SyslogRuleToJson(rule);
            std::string quoted;
            // The rule's JSON becomes a string inside another JSON object, so it is escaped once
            // more. A quote or backslash gets a backslash in front and is then copied itself; a
            // newline or tab is replaced whole and must skip that copy, as a JSON string may not
            // hold one raw.
            for (char c : json) {
                if (c == '"' || c == '\\') quoted += '\\';
                if (c == '\n') {
                    quoted += "\\n";
                    continue;
                }
                if (c == '\t') {
                    quoted += "\\t";
                    continue;
                }
                quoted += c;
            }
            if (n > 1) text += ",";
            text += "\"SyslogConfig_" + std::to_string(n) + "\":\"" + quoted + "\"";
        }
        return text + "}";
    }();
    return body;
}

const std::string& TrapListBody() {
    static const std::string body = [] {
        std::string text = "{";
        for (int n = 1; n <= kRules; ++n) {
            SnmpTrapRule rule;
            rule.m_nId = n;
            rule.m_strName = "trap " + std::to_string(n);
            rule.m_strKey = "linkDown";
            // Rule 7, for example, includes 1.SD.7 and 1.SD.8 and excludes 1.SD.0, so the readers
            // meet both a list to split and a single id.
            rule.m_includeIds = {"1.SD." + std::to_string(n), "1.SD." + std::to_string(n + 1)};
            rule.m_excludeIds = {"1.SD.0"};
            std::string json = SnmpTrapRuleToJson(rule);
            std::string quoted;
            for (char c : json) {
                if (c == '"' || c == '\\') quoted += '\\';
                if (c == '\n') {
                    quoted += "\\n";
                    continue;
                }
                if (c == '\t') {
                    quoted += "\\t";
                    continue;
                }
                quoted += c;
            }
            if (n > 1) text += ",";
            text += "\"SnmpTrap_" + std::to_string(n) + "\":\"" + quoted + "\"";
        }
        return text + "}";
    }();
    return body;
}

// A JSON text as the value of a member of a JSON object.
std::string QuotedJson(const std::string& json) {
    // Does the escaping but leaves the surrounding quotes to the caller. The text {"a":1} comes
    // back as {\"a\":1}, and a newline becomes the two characters backslash and n.
    std::string quoted;
    for (char c : json) {
        if (c == '"' || c == '\\') quoted += '\\';
        if (c == '\n') {
            quoted += "\\n";
            continue;
        }
        if (c == '\t') {
            quoted += "\\t";
            continue;
        }
        quoted += c;
    }
    return quoted;
}

const std::string& EmailTemplateListBody() {
    static const std::string body = [] {
        std::string text = "{";
        for (int n = 1; n <= kRules; ++n) {
            TemplateList tpl;
            tpl.email_Id = n;
            tpl.email_TplName = "Template " + std::to_string(n);
            tpl.email_Title = "Alert on %Device%";
            tpl.email_Content = "%Date% %Device% %Monitor% is %Status%: %StatusDescription%";
            if (n > 1) text += ",";
            text += "\"EmailTpl_" + std::to_string(n) + "\":\"" +
                    QuotedJson(TemplateList::Json(kEmailTemplate, tpl)) + "\"";
        }
        return text + "}";
    }();
    return body;
}

// Gives an empty string for a missing member and for one that is not a string, so callers cannot
// tell these from an empty value. The argument must be a JSON object, as FindMember asserts that.
// The text is copied up to its first null character and so outlives the document.
std::string RuleText(const rapidjson::Value& object, const char* name) {
    auto at = object.FindMember(name);
    return at != object.MemberEnd() && at->value.IsString() ? at->value.GetString() : std::string();
}

// Leaves the field as it was when the member is missing or is not a whole number in int range, so
// a record keeps its default. Both 3000000000 and 1.0 fail IsInt and change nothing.
void RuleInt(const rapidjson::Value& object, const char* name, int& field) {
    auto at = object.FindMember(name);
    if (at != object.MemberEnd() && at->value.IsInt()) field = at->value.GetInt();
}

// A flag is read from a number: 0 clears it and any other int sets it. A JSON true or false is not
// an int and leaves the field alone, as does a missing member.
void RuleFlag(const rapidjson::Value& object, const char* name, bool& field) {
    auto at = object.FindMember(name);
    if (at != object.MemberEnd() && at->value.IsInt()) field = at->value.GetInt() != 0;
}

void SyslogList10k_ours(benchmark::State& state) {
    const std::string& body = SyslogListBody();
    for (auto _ : state) {
        std::vector<SyslogRule> rules;
        if (ParseSyslogConfigListJson(body, rules) != 1 || rules.size() != kRules)
            state.SkipWithError("list not read");
        benchmark::DoNotOptimize(rules);
    }
    // Counts rules, not lists: three passes give 30,000 items.
    state.SetItemsProcessed(state.iterations() * kRules);
}

void SyslogList10k_rapidjson(benchmark::State& state) {
    const std::string& body = SyslogListBody();
    for (auto _ : state) {
        rapidjson::Document root;
        // This form of Parse copies the strings into the document and leaves the body untouched,
        // so the next pass can read it again.
        root.Parse(body.c_str(), body.size());
        // One default record per member; the record at index i belongs to the member numbered i +
        // 1, wherever that stands in the list.
        std::vector<SyslogRule> rules(root.MemberCount());
        for (std::size_t i = 0; i < rules.size(); ++i) {
            // The members stand in number order in this body, so the walk to member n compares n
            // names. Over the list that makes 10,000 * 10,001 / 2 = 50,005,000 compares in a pass.
            const std::string text =
                RuleText(root, ("SyslogConfig_" + std::to_string(i + 1)).c_str());
            rapidjson::Document r;
            r.Parse(text.c_str(), text.size());
            // A missing member gives an empty text, which does not parse and leaves a null
            // document. The test must come before the lookups below, which need an object; the
            // default record keeps its place.
            if (!r.IsObject()) continue;
            SyslogRule& rule = rules[i];
            RuleInt(r, "RuleId", rule.m_nId);
            RuleInt(r, "Facility", rule.m_nFacility);
            RuleInt(r, "Level", rule.m_nLevel);
            RuleInt(r, "Distance", rule.m_nDistance);
            RuleInt(r, "Repeat", rule.m_nRepeat);
            RuleInt(r, "FacPair", rule.m_nFacilityPair);
            RuleInt(r, "LevPair", rule.m_nLevelPair);
            RuleInt(r, "DisPair", rule.m_nDistancePair);
            // Texts are assigned outright, so a missing one empties the field, whereas the int and
            // flag helpers keep the default.
            rule.m_strKey = RuleText(r, "Key");
            rule.m_strKeyPair = RuleText(r, "KeyPair");
            rule.m_strName = RuleText(r, "Name");
            RuleInt(r, "Operate", rule.m_nOperate);
            RuleFlag(r, "Regex", rule.m_bRegex);
            RuleFlag(r, "RegexPair", rule.m_bRegexPair);
            RuleFlag(r, "PairErr", rule.m_bPairError);
            RuleFlag(r, "ICase", rule.m_bIgnoreCase);
            RuleFlag(r, "PairICase", rule.m_bPairIgnoreCase);
        }
        benchmark::DoNotOptimize(rules);
    }
    state.SetItemsProcessed(state.iterations() * kRules);
}

void TrapList10k_ours(benchmark::State& state) {
    const std::string& body = TrapListBody();
    for (auto _ : state) {
        std::vector<SnmpTrapRule> rules;
        if (ParseSnmpTrapConfigListJson(body, rules) != 1 || rules.size() != kRules)
            state.SkipWithError("list not read");
        benchmark::DoNotOptimize(rules);
    }
    state.SetItemsProcessed(state.iterations() * kRules);
}

void TrapList10k_rapidjson(benchmark::State& state) {
    const std::string& body = TrapListBody();
    for (auto _ : state) {
        rapidjson::Document root;
        root.Parse(body.c_str(), body.size());
        std::vector<SnmpTrapRule> rules(root.MemberCount());
        for (std::size_t i = 0; i < rules.size(); ++i) {
            const std::string text = RuleText(root, ("SnmpTrap_" + std::to_string(i + 1)).c_str());
            rapidjson::Document r;
            r.Parse(text.c_str(), text.size());
            // Ends the fill at the first member that is missing or not an object, where the two
            // other RapidJSON readers go on to the next. The vector keeps its full length, with
            // default records from here on.
            if (!r.IsObject()) break;
            SnmpTrapRule& rule = rules[i];
            RuleInt(r, "RuleId", rule.m_nId);
            RuleFlag(r, "Regex", rule.m_bRegex);
            RuleFlag(r, "ICase", rule.m_bIgnoreCase);
            rule.m_strName = RuleText(r, "Name");
            rule.m_strKey = RuleText(r, "Key");
            // Each piece is taken by non-const reference so that it can be moved into the set
            // instead of copied.
            for (std::string& id : SplitToTrimmedList(RuleText(r, "IncludeId")))
                rule.m_includeIds.insert(std::move(id));
            for (std::string& id : SplitToTrimmedList(RuleText(r, "ExcludeId")))
                rule.m_excludeIds.insert(std::move(id));
        }
        benchmark::DoNotOptimize(rules);
    }
    state.SetItemsProcessed(state.iterations() * kRules);
}

void EmailTemplates10k_ours(benchmark::State& state) {
    const std::string& body = EmailTemplateListBody();
    for (auto _ : state) {
        // A fresh set for each pass, so the size check counts the templates of this one read.
        TemplateSet set;
        if (set.Jsonin(body, kEmailTemplate) != 1 || set.m_emailTemplates.size() != kRules)
            state.SkipWithError("list not read");
        benchmark::DoNotOptimize(set);
    }
    state.SetItemsProcessed(state.iterations() * kRules);
}

void EmailTemplates10k_rapidjson(benchmark::State& state) {
    const std::string& body = EmailTemplateListBody();
    for (auto _ : state) {
        rapidjson::Document root;
        root.Parse(body.c_str(), body.size());
        std::vector<TemplateList> templates(root.MemberCount());
        for (std::size_t i = 0; i < templates.size(); ++i) {
            const std::string text = RuleText(root, ("EmailTpl_" + std::to_string(i + 1)).c_str());
            rapidjson::Document r;
            r.Parse(text.c_str(), text.size());
            if (!r.IsObject()) continue;
            TemplateList& tpl = templates[i];
            tpl.email_TplName = RuleText(r, "email_TplName");
            tpl.email_Content = RuleText(r, "email_Content");
            tpl.email_Title = RuleText(r, "email_Title");
            RuleInt(r, "email_Id", tpl.email_Id);
        }
        benchmark::DoNotOptimize(templates);
    }
    state.SetItemsProcessed(state.iterations() * kRules);
}

// Runs during static initialisation, so the cases are registered before main calls RunComparisons.
// Registering builds no list: each body waits for the first case that asks for it.
const bool g_registered = [] {
    tarvex_bench::RegisterInTurns(
        "SyslogList10k", {{"ours", SyslogList10k_ours}, {"rapidjson", SyslogList10k_rapidjson}});
    tarvex_bench::RegisterInTurns(
        "TrapList10k", {{"ours", TrapList10k_ours}, {"rapidjson", TrapList10k_rapidjson}});
    tarvex_bench::RegisterInTurns(
        "EmailTemplates10k",
        {{"ours", EmailTemplates10k_ours}, {"rapidjson", EmailTemplates10k_rapidjson}});
    return true;
}();

}  // namespace

int main(int argc, char** argv) { return tarvex_bench::RunComparisons(argc, argv); }
