// The alert rules, each beside a peer or a floor in the same run:
//   AlertList2k       the alert service's list reply of 2,000 rules of six actions (one of each
//                     kind), each rule's JSON a text member "Alert_<n>" holding its actions as
//                     "Action_<n>" texts, read into records (CopAlertJson::ParsetheList), against
//                     RapidJSON doing the same: parse the list, find each rule by name in number
//                     order, parse it and each of its actions, copy their members into the same
//                     records;
//   Reload2k          the collection emptied and loaded again (CAlertCollection::Reload) from a
//                     loopback alert service answering four groups and the same 2,000-rule list:
//                     two requests, the list read, every rule and action built and indexed;
//                     against RapidJSON reading the same list as above (the reading alone);
//   MonitorIndex100k  2,000 rules of 50 scope entries each (100,000 entries) entered in the
//                     collection's monitor index, against the same lists where "already listed"
//                     is a walk of the object's list (what the index's set beside each list
//                     avoids): over 50 objects, each named by every rule (rules covering whole
//                     groups, as most do), and "Spread" over 500 objects, each named by 200;
//   SaveRule6         a rule of six actions saved into the stand-in data server
//                     (CAlert::Save: the id claimed, the rule's and the actions' members written)
//                     against the floor: the same keys made and as many properties written
//                     straight through Datalane, without the claim.
// Every comparison runs its sides in turns, five of each, in wall time.
#include <fcntl.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <unistd.h>

#include <algorithm>
#include <list>
#include <type_traits>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench_compare.h"
#include "console/alerts/alert.h"
#include "console/alerts/alert_action.h"
#include "console/alerts/alert_collection.h"
#include "console/alerts/alert_group.h"
#include "console/alerts/cop_alert_json.h"
#include "console/alerts/email_alert_action.h"
#include "console/data/alert_json_record.h"
#include "console/data/data_host.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "testing/http_test_server.h"
#include "testing/test_paths.h"

namespace {

constexpr int kRules = 2000;
constexpr int kScopePerRule = 50;
constexpr int kObjects = 500;
constexpr int kSharedObjects = 50;

std::unique_ptr<alerts::CAlert> SixActionRule(int id) {
    auto rule = std::make_unique<alerts::CAlert>();
    rule->AlertId = id;
    rule->GroupId = 1 + id % 4;
    rule->Label = "Rule " + std::to_string(id);
    rule->Remark = "generated for the benchmark";
    rule->Scope = {"1.SD." + std::to_string(id % kObjects)};
    for (int kind = 0; kind <= 5; ++kind) {
        rule->m_actions.push_back(alerts::NewAlertAction(kind));
        rule->m_actions.back()->ActionId = kind + 1;
        rule->m_actions.back()->ActionStat = {2, 3};
        rule->m_actions.back()->ActionCondition = 2;
        rule->m_actions.back()->ActionParam = "2;3";
    }
    return rule;
}

AlertJsonRecord RecordOf(const alerts::CAlert& rule) {
    AlertJsonRecord record;
    record.AlertId = rule.AlertId;
    record.GroupId = rule.GroupId;
    record.Label = rule.Label;
    record.Remark = rule.Remark;
    record.Scope = rule.Scope.front() + ";";
    record.ActionMax = static_cast<int>(rule.m_actions.size());
    for (const auto& action : rule.m_actions) {
        record.actions.push_back(std::make_unique<AlertActionJsonRecord>());
        action->ToRecord(*record.actions.back());
    }
    return record;
}

const std::string& ListBody() {
    static const std::string body = [] {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        writer.StartObject();
        for (int id = 1; id <= kRules; ++id) {
            const std::string name = "Alert_" + std::to_string(id);
            const std::string json = ::CAlert::Json(RecordOf(*SixActionRule(id)));
            writer.Key(name.c_str());
            writer.String(json.c_str(), static_cast<rapidjson::SizeType>(json.size()));
        }
        writer.EndObject();
        return std::string(buffer.GetString(), buffer.GetSize());
    }();
    return body;
}

void AlertList2k_ours(benchmark::State& state) {
    const std::string& body = ListBody();
    // The reader says what it read on standard output; the benchmark's lines stay readable.
    std::fflush(stdout);
    const int saved = ::dup(1);
    const int quiet = ::open("/dev/null", O_WRONLY);
    if (quiet >= 0) ::dup2(quiet, 1);
    for (auto _ : state) {
        alerts::AlertJsonList list;
        if (alerts::CopAlertJson::ParsetheList(list, body) != 1 || list.size() != kRules) {
            state.SkipWithError("the list did not read");
            break;
        }
        alerts::FreeAlertJsonList(list);
    }
    std::fflush(stdout);
    if (saved >= 0) ::dup2(saved, 1);
    for (int fd : {saved, quiet})
        if (fd >= 0) ::close(fd);
    state.SetItemsProcessed(state.iterations() * kRules);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(body.size()));
}

// The alert service on a loopback port: four groups and the list body, under the console's
// login (the data host names 127.0.0.1 at the service's port).
class ListService : public CDataHost {
public:
    ListService() { SetDataHost(this); }
    ~ListService() override { SetDataHost(nullptr); }
    std::string GetServerAddress() override { return "127.0.0.1"; }
    int GetWebPort() override { return server_.Port(); }

private:
    static std::string Groups() {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        writer.StartObject();
        for (int id = 1; id <= 4; ++id) {
            const std::string name = "Group_" + std::to_string(id);
            const std::string group = "{\"GroupId\":" + std::to_string(id) +
                                      ",\"IsGroup\":1,\"Label\":\"Group " + std::to_string(id) +
                                      "\"}";
            writer.Key(name.c_str());
            writer.String(group.c_str(), static_cast<rapidjson::SizeType>(group.size()));
        }
        writer.EndObject();
        return std::string(buffer.GetString(), buffer.GetSize());
    }
    tarvex_test::TestHttpServer server_{[](const tarvex_test::SeenRequest& r) {
        const std::string path = r.path.substr(0, r.path.find('?'));
        if (path == "/getgroup.se") return tarvex_test::Reply(200, Groups());
        if (path == "/getlist.all") return tarvex_test::Reply(200, ListBody());
        return tarvex_test::Reply(404, "no such page");
    }};
};

void Reload2k_ours(benchmark::State& state) {
    static ListService service;
    alerts::CAlertCollection collection;
    std::fflush(stdout);
    const int saved = ::dup(1);
    const int quiet = ::open("/dev/null", O_WRONLY);
    if (quiet >= 0) ::dup2(quiet, 1);
    for (auto _ : state) {
        if (!collection.Reload("127.0.0.1") || collection.Groups().size() != 4 ||
            collection.FindAlert(kRules) == nullptr) {
            state.SkipWithError("the collection did not load");
            break;
        }
    }
    std::fflush(stdout);
    if (saved >= 0) ::dup2(saved, 1);
    for (int fd : {saved, quiet})
        if (fd >= 0) ::close(fd);
    state.SetItemsProcessed(state.iterations() * kRules);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(ListBody().size()));
}

template <class T>
void Take(const rapidjson::Value& object, const char* name, T& out) {
    const auto member = object.FindMember(name);
    if (member == object.MemberEnd()) return;
    if constexpr (std::is_same_v<T, std::string>) {
        if (member->value.IsString())
            out.assign(member->value.GetString(), member->value.GetStringLength());
    } else if (member->value.IsInt()) {
        out = member->value.GetInt();
    }
}

// RapidJSON as its documentation shows: a Document per text, Parse, FindMember by name.
void AlertList2k_rapidjson(benchmark::State& state) {
    const std::string& body = ListBody();
    static const char* const kTexts[] = {
        "EmailList", "Email",          "EmailTpl", "EmailRecoveryTpl", "SmsList",     "Sms",
        "SmsTpl",    "SmsRecoveryTpl", "SoundIp",  "SoundName",        "PlayExe",     "SoundUser",
        "SoundPwd",  "ScriptName",     "RemoteIp", "DllName",          "DllFucntion", "ArguName",
        "TrapIp",    "TrapComm",       "TrapTpl",  "TrapOid",          "LEDIp"};
    static const char* const kInts[] = {"SendSever", "SmsSendType", "nPort",
                                        "isRemote",  "isDll",       "Port"};
    for (auto _ : state) {
        rapidjson::Document list;
        list.Parse(body.c_str(), body.size());
        std::list<std::unique_ptr<AlertJsonRecord>> rules;
        for (int id = 1; id <= kRules; ++id) {
            const auto member = list.FindMember(("Alert_" + std::to_string(id)).c_str());
            if (member == list.MemberEnd() || !member->value.IsString()) break;
            rapidjson::Document rule;
            rule.Parse(member->value.GetString(), member->value.GetStringLength());
            auto record = std::make_unique<AlertJsonRecord>();
            Take(rule, "AlertId", record->AlertId);
            Take(rule, "GroupId", record->GroupId);
            Take(rule, "IsGroup", record->IsGroup);
            Take(rule, "Label", record->Label);
            Take(rule, "Remark", record->Remark);
            Take(rule, "Scope", record->Scope);
            Take(rule, "TplCondition", record->TplCondition);
            Take(rule, "TplId", record->TplId);
            Take(rule, "IncludeType", record->IncludeType);
            Take(rule, "AlertDisable", record->AlertDisable);
            Take(rule, "ActionMax", record->ActionMax);
            for (int n = 1;; ++n) {
                const auto text = rule.FindMember(("Action_" + std::to_string(n)).c_str());
                if (text == rule.MemberEnd() || !text->value.IsString()) break;
                rapidjson::Document json;
                json.Parse(text->value.GetString(), text->value.GetStringLength());
                auto action = std::make_unique<AlertActionJsonRecord>();
                Take(json, "ActionId", action->ActionId);
                Take(json, "ActionType", action->ActionType);
                Take(json, "ActionStat", action->ActionStat);
                Take(json, "ActionLabel", action->ActionLabel);
                Take(json, "ActionCondition", action->ActionCondition);
                Take(json, "ActionParam", action->ActionParam);
                Take(json, "ActionStopNum", action->ActionStopNum);
                Take(json, "sendbeOk", action->sendbeOk);
                Take(json, "useflow", action->useflow);
                Take(json, "caltime", action->caltime);
                Take(json, "maxnum", action->maxnum);
                Take(json, "outtime", action->outtime);
                Take(json, "netouttime", action->netouttime);
                Take(json, "flowintvtime", action->flowintvtime);
                Take(json, "noticeatime", action->noticeatime);
                int texts = 0, ints = 0;
                for (const char* name : kTexts)
                    if (json.HasMember(name) && texts < 5)
                        Take(json, name, action->m_strText[texts++]);
                for (const char* name : kInts)
                    if (json.HasMember(name) && ints < 3)
                        Take(json, name,
                             ints == 0   ? action->m_nIntA
                             : ints == 1 ? action->m_nIntB
                                         : action->m_nIntC),
                            ++ints;
                record->actions.push_back(std::move(action));
            }
            rules.push_back(std::move(record));
        }
        if (rules.size() != kRules) {
            state.SkipWithError("the list did not read");
            break;
        }
        benchmark::DoNotOptimize(rules);
    }
    state.SetItemsProcessed(state.iterations() * kRules);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(body.size()));
}

// 2,000 rules naming 50 of `objects` objects each.
std::vector<std::unique_ptr<alerts::CAlert>> ScopedRules(int objects) {
    std::vector<std::unique_ptr<alerts::CAlert>> rules;
    for (int id = 1; id <= kRules; ++id) {
        auto rule = std::make_unique<alerts::CAlert>();
        rule->AlertId = id;
        for (int i = 0; i < kScopePerRule; ++i)
            rule->Scope.push_back("1.SD." + std::to_string((id * 7 + i * 13) % objects));
        rules.push_back(std::move(rule));
    }
    return rules;
}

void MonitorIndex100k_ours(benchmark::State& state, int objects) {
    const auto rules = ScopedRules(objects);
    for (auto _ : state) {
        alerts::CAlertCollection collection;
        for (const auto& rule : rules) collection.IndexByMonitor(rule.get());
        benchmark::DoNotOptimize(collection.RulesOf("1.SD.1"));
    }
    state.SetItemsProcessed(state.iterations() * kRules * kScopePerRule);
}

void MonitorIndex100k_walk(benchmark::State& state, int objects) {
    const auto rules = ScopedRules(objects);
    for (auto _ : state) {
        std::unordered_map<std::string, std::vector<alerts::CAlert*>> index;
        for (const auto& rule : rules)
            for (const std::string& id : rule->Scope) {
                std::vector<alerts::CAlert*>& list = index[id];
                if (std::find(list.begin(), list.end(), rule.get()) == list.end())
                    list.push_back(rule.get());
            }
        benchmark::DoNotOptimize(index);
    }
    state.SetItemsProcessed(state.iterations() * kRules * kScopePerRule);
}

// The stand-in data server with the two groups a rule is saved into.
class SaveServer {
public:
    SaveServer() {
        dir_ = std::filesystem::temp_directory_path() /
               ("tarvex-alerts-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        standins::DataServerOptions options;
        options.data_dir = (dir_ / "data").string();
        std::string error;
        // The sample set: its ZQ_INI tree holds the alert groups.
        ok_ = standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                            options.data_dir, &error);
        server_ = std::make_unique<standins::DataServer>(options);
        ok_ = ok_ && server_->Start(&error);
        SetServerPort(server_->port());
        ok_ = ok_ && OpenKey("127.0.0.1", "ZQ_INI", "", key_, 8) == 1;
        for (const char* path : {"Alert", "Alert\\G_Group1", "Floor"}) ok_ = ok_ && MakeKey(path);
        if (!ok_) std::fprintf(stderr, "stand-in: %s\n", error.c_str());
    }
    ~SaveServer() {
        CloseCTHandle(key_);
        server_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    bool ok() const { return ok_; }
    void*& key() { return key_; }

private:
    // Makes every missing key of a backslash path of ZQ_INI.
    bool MakeKey(const std::string& path) {
        std::string parent;
        std::size_t from = 0;
        for (;;) {
            const std::size_t end = path.find('\\', from);
            std::string name = path.substr(from, end == std::string::npos ? end : end - from);
            const std::string here = parent.empty() ? name : parent + "\\" + name;
            if (ReopenSubKey(key_, here, 8) != 1 &&
                (ReopenSubKey(key_, parent, 8) != 1 || AppendSubKey(key_, name) != 1))
                return false;
            parent = here;
            if (end == std::string::npos) return ReopenSubKey(key_, path, 8) == 1;
            from = end + 1;
        }
    }
    std::filesystem::path dir_;
    std::unique_ptr<standins::DataServer> server_;
    void* key_ = reinterpret_cast<void*>(-1);
    bool ok_ = false;
};

SaveServer& Server() {
    static SaveServer server;
    return server;
}

void SaveRule6_ours(benchmark::State& state) {
    SaveServer& server = Server();
    if (!server.ok()) {
        state.SkipWithError("the stand-in did not start");
        return;
    }
    for (auto _ : state) {
        std::unique_ptr<alerts::CAlert> rule = SixActionRule(-1);
        rule->GroupId = 1;
        for (auto& action : rule->m_actions) action->ActionId = -1;
        if (alerts::CAlert::Save(server.key(), *rule) != 1) {
            state.SkipWithError("the rule was not saved");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

// The floor: a rule key and six action keys made, and per key as many properties written as the
// record carries (11 for the rule, 15 common and 5 of the kind for an action).
void SaveRule6_datalane(benchmark::State& state) {
    SaveServer& server = Server();
    if (!server.ok()) {
        state.SkipWithError("the stand-in did not start");
        return;
    }
    void*& key = server.key();
    static int next = 0;  // across the turns: every rule key is new
    for (auto _ : state) {
        const std::string rulePath = "Floor\\A_Alert" + std::to_string(++next);
        std::string name = "A_Alert" + std::to_string(next);
        bool ok = ReopenSubKey(key, "Floor", 8) == 1 && AppendSubKey(key, name) == 1 &&
                  ReopenSubKey(key, rulePath, 8) == 1;
        for (int p = 0; ok && p < 11; ++p)
            ok = PutKeyPropertyString("P" + std::to_string(p), "Rule text", key);
        for (int a = 1; ok && a <= 6; ++a) {
            std::string action = "Action" + std::to_string(a);
            ok = ReopenSubKey(key, rulePath, 8) == 1 && AppendSubKey(key, action) == 1 &&
                 ReopenSubKey(key, rulePath + "\\" + action, 8) == 1;
            for (int p = 0; ok && p < 20; ++p)
                ok = p % 2 ? PutKeyPropertyInt("P" + std::to_string(p), p, key)
                           : PutKeyPropertyString("P" + std::to_string(p), "2;3;", key);
        }
        if (!ok) {
            state.SkipWithError("a write failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

const bool g_registered = [] {
    tarvex_bench::RegisterInTurns(
        "AlertList2k", {{"ours", AlertList2k_ours}, {"rapidjson", AlertList2k_rapidjson}});
    tarvex_bench::RegisterInTurns(
        "Reload2k", {{"ours", Reload2k_ours}, {"rapidjson", AlertList2k_rapidjson}},
        [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); });
    for (const auto& [name, objects] : {std::pair{"MonitorIndex100k", kSharedObjects},
                                        std::pair{"MonitorIndex100kSpread", kObjects}}) {
        const int count = objects;
        tarvex_bench::RegisterInTurns(
            name, {{"ours", [count](benchmark::State& s) { MonitorIndex100k_ours(s, count); }},
                   {"walk", [count](benchmark::State& s) { MonitorIndex100k_walk(s, count); }}});
    }
    tarvex_bench::RegisterInTurns(
        "SaveRule6", {{"ours", SaveRule6_ours}, {"datalane", SaveRule6_datalane}},
        [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond)->MinTime(0.3); });
    // The index's set beside each list keeps "already listed" constant: it is to beat the walk
    // where lists are long. With 200 rules an object the walk of a short list stays in the cache
    // and is the faster; that ratio is printed.
    tarvex_bench::SetGoal("MonitorIndex100k", "walk", 1.0);
    // The list reader and the save print their ratios: the reader goes through jsoncpp, so
    // RapidJSON bounds it from above; the save claims its id exclusively, which the floor skips.
    return true;
}();

}  // namespace

int main(int argc, char** argv) { return tarvex_bench::RunComparisons(argc, argv); }
