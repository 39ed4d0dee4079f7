// Console data records and requests, each case beside a peer in the same run:
//   JsonRule        an alert rule with 6 actions written as JSON and read back, against
//                   nlohmann-json and RapidJSON writing and parsing the same members;
//   JsonPlans100    a list of 100 task plans written and read back, against the same peers;
//   NnmRequest      a network-management request with its answer (a responder thread plays the
//                   service), against a bare Datalane push and pop on one queue;
//   RemoteCall      a remote plug-in call (a responder thread plays the task server), against
//                   the same bare push and pop;
//   HqURefresh      a refresh of the HqU cache with 50 task servers and 10 DB servers, against
//                   the same Hubclient calls made directly;
//   KeyChange       a key-change read through the stand-in web service, a new connection each,
//                   against libcurl fetching a 20-byte file from nginx (a new connection each)
//                   and redis-benchmark -c 1 -k 0 reading one key.
// The stand-in servers run in this process on loopback; nginx and redis-server in their own.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <curl/curl.h>
#include <json/json.h>
#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <nlohmann/json.hpp>

#include "bench_compare.h"
#include "console/data/alert_json_record.h"
#include "console/data/data_host.h"
#include "console/data/db_wei_request.h"
#include "console/data/hqu_cluster.h"
#include "console/data/nnm_commands.h"
#include "console/data/remote_plugin_call.h"
#include "console/data/task_plans.h"
#include "datalane/datalane.h"
#include "hubclient/hubclient.h"
#include "interleave.h"
#include "redis_peer.h"
#include "standins/data_server.h"
#include "standins/hqu_server.h"
#include "standins/web_service.h"

namespace {

namespace fs = std::filesystem;

// Each peer action carries these 15 integer names and the 8 text names below, 23 members in all.
// The nlohmann and RapidJSON cases share the tables, so a name added here reaches both.
const char* const kActionInts[] = {
    "ActionId",     "ActionType",  "ActionCondition", "ActionStopNum", "sendbeOk",
    "useflow",      "caltime",     "maxnum",          "outtime",       "netouttime",
    "flowintvtime", "noticeatime", "nPort",           "isRemote",      "isDll"};
const char* const kActionTexts[] = {"ActionStat", "ActionLabel", "ActionParam", "ScriptName",
                                    "RemoteIp",   "DllName",     "DllFucntion", "ArguName"};
// With the 4 texts below and the 6 Action_ entries added in the loops, a peer rule has 17
// top-level members.
const char* const kRuleInts[] = {"IsGroup",     "AlertId",      "GroupId",  "TplCondition",
                                 "IncludeType", "AlertDisable", "ActionMax"};
const char* const kRuleTexts[] = {"Label", "Remark", "Scope", "TplId"};

// Fills only the members set below; the rest keep what the record types start with. The actions
// are numbered 0 to 5 here, while the peers count theirs from 1 to 6.
AlertJsonRecord SampleRule() {
    AlertJsonRecord rule;
    rule.Label = "CPU load over 90%";
    rule.Scope = "1.SG.1;1.SD.2;";
    for (int i = 0; i < 6; ++i) {
        auto a = std::make_unique<AlertActionJsonRecord>();
        a->ActionId = i;
        a->ActionType = 3;
        a->ActionLabel = "script " + std::to_string(i);
        a->m_strText[0] = "restart.sh";
        a->m_strText[1] = "10.0.0." + std::to_string(i);
        a->m_nIntA = 22;
        // The rule owns its actions, so the pointer has to be moved in; a is empty afterwards.
        rule.actions.push_back(std::move(a));
    }
    return rule;
}

// The rule is built once before the loop, so a pass covers only writing it and reading it back.
void JsonRule_ours(benchmark::State& state) {
    AlertJsonRecord rule = SampleRule();
    for (auto _ : state) {
        // A new record for each pass, so no action read earlier can add to the count or to the
        // work.
        AlertJsonRecord back;
        CAlert::Jsonin(CAlert::Json(rule), back);
        benchmark::DoNotOptimize(back.actions.size());
    }
}

// The document is filled inside the loop, so setting the members counts as part of writing them.
void JsonRule_nlohmann(benchmark::State& state) {
    for (auto _ : state) {
        nlohmann::json rule;
        for (const char* n : kRuleInts) rule[n] = 0;
        for (const char* n : kRuleTexts) rule[n] = "CPU load over 90%";
        for (int i = 1; i <= 6; ++i) {
            nlohmann::json action;
            for (const char* n : kActionInts) action[n] = i;
            for (const char* n : kActionTexts) action[n] = "restart.sh";
            // The action goes in as a string holding JSON text, not as a nested object. Its quotes
            // and line breaks are therefore escaped when the rule is dumped, and reading needs a
            // second parse for each action.
            rule["Action_" + std::to_string(i)] = action.dump(3);
        }
        const std::string text = rule.dump(3);
        nlohmann::json back = nlohmann::json::parse(text);
        std::size_t n = 0;
        for (int i = 1; i <= 6; ++i) {
            // The outer parse gives back only the action's text; this one turns it into an object.
            // Six actions of 23 members bring n to 138.
            nlohmann::json action =
                nlohmann::json::parse(back["Action_" + std::to_string(i)].get<std::string>());
            n += action.size();
        }
        benchmark::DoNotOptimize(n);
    }
}

// Emits one complete object with the same number for each integer member. The writer must be at a
// point where a value may start, as a fresh one is.
template <class Writer>
void WriteRapidAction(Writer& w, int i) {
    w.StartObject();
    for (const char* n : kActionInts) {
        w.Key(n);
        w.Int(i);
    }
    for (const char* n : kActionTexts) {
        w.Key(n);
        w.String("restart.sh");
    }
    w.EndObject();
}

void JsonRule_rapidjson(benchmark::State& state) {
    for (auto _ : state) {
        rapidjson::StringBuffer out;
        // The writer streams into out and keeps a reference to it, so no document tree is built on
        // the writing side and out has to outlive w.
        rapidjson::PrettyWriter<rapidjson::StringBuffer> w(out);
        w.SetIndent(' ', 3);
        w.StartObject();
        for (const char* n : kRuleInts) {
            w.Key(n);
            w.Int(0);
        }
        for (const char* n : kRuleTexts) {
            w.Key(n);
            w.String("CPU load over 90%");
        }
        for (int i = 1; i <= 6; ++i) {
            // Each action needs a buffer and writer of its own, because its finished text is then
            // passed to the outer writer as one string value, which escapes it.
            rapidjson::StringBuffer one;
            rapidjson::PrettyWriter<rapidjson::StringBuffer> aw(one);
            aw.SetIndent(' ', 3);
            WriteRapidAction(aw, i);
            // The temporary name lives until the end of this statement, which is enough: Key
            // writes the characters to the buffer before it returns.
            w.Key(("Action_" + std::to_string(i)).c_str());
            w.String(one.GetString());
        }
        w.EndObject();
        rapidjson::Document back;
        back.Parse(out.GetString());
        std::size_t n = 0;
        for (int i = 1; i <= 6; ++i) {
            rapidjson::Document action;
            // Indexing a RapidJSON object needs a member that exists, so the names built here must
            // match those written above, Action_1 to Action_6.
            action.Parse(back[("Action_" + std::to_string(i)).c_str()].GetString());
            n += action.MemberCount();
        }
        benchmark::DoNotOptimize(n);
    }
}

// Nine texts, which with id and type make 11 members in a peer plan.
const char* const kPlanTexts[] = {"label", "Des",  "Day1", "Day2", "Day3",
                                  "Day4",  "Day5", "Day6", "Day7"};

// The list's text is made once, ahead of the timing. A pass then reads the whole list and writes
// each plan again, one by one, without putting a new list together.
void JsonPlans100_ours(benchmark::State& state) {
    std::string text;
    {
        Json::Value root(Json::objectValue);
        TaskPlanData plan;
        plan.label = "Working days";
        for (std::string& d : plan.Day) d = "08:00-12:00,13:00-18:00";
        // One plan object serves all 100 entries: only its id changes, and each entry stores the
        // text made from it at that moment.
        for (int i = 1; i <= 100; ++i) {
            plan.id = i;
            root["TaskPlan_" + std::to_string(i)] = TaskPlanData::Json(plan);
        }
        Json::StreamWriterBuilder b;
        text = Json::writeString(b, root);
    }
    for (auto _ : state) {
        TaskPlanList list;
        list.Jsonin(text);
        std::size_t n = 0;
        // Adding up the sizes gives each written plan a use, so the compiler can't drop the work.
        for (auto& p : list.m_plans) n += TaskPlanData::Json(*p).size();
        benchmark::DoNotOptimize(n);
    }
}

void JsonPlans100_nlohmann(benchmark::State& state) {
    nlohmann::json root;
    for (int i = 1; i <= 100; ++i) {
        nlohmann::json plan;
        plan["id"] = i;
        plan["type"] = 1;
        for (const char* n : kPlanTexts) plan[n] = "08:00-12:00,13:00-18:00";
        // The plan is stored as indented text inside a string, so the timed loop has to parse
        // twice, first the list and then each plan.
        root["TaskPlan_" + std::to_string(i)] = plan.dump(3);
    }
    const std::string text = root.dump();
    for (auto _ : state) {
        nlohmann::json back = nlohmann::json::parse(text);
        std::size_t n = 0;
        for (int i = 1; i <= 100; ++i) {
            nlohmann::json plan =
                nlohmann::json::parse(back["TaskPlan_" + std::to_string(i)].get<std::string>());
            // Writes the plan again with the same indent of 3, the counterpart of the second half
            // of our pass.
            n += plan.dump(3).size();
        }
        benchmark::DoNotOptimize(n);
    }
}

// The input is made with nlohmann-json exactly as in the case above, so both peers parse the same
// text; RapidJSON does only the timed part.
void JsonPlans100_rapidjson(benchmark::State& state) {
    nlohmann::json root;
    for (int i = 1; i <= 100; ++i) {
        nlohmann::json plan;
        plan["id"] = i;
        plan["type"] = 1;
        for (const char* n : kPlanTexts) plan[n] = "08:00-12:00,13:00-18:00";
        root["TaskPlan_" + std::to_string(i)] = plan.dump(3);
    }
    const std::string text = root.dump();
    for (auto _ : state) {
        rapidjson::Document back;
        back.Parse(text.c_str());
        std::size_t n = 0;
        for (int i = 1; i <= 100; ++i) {
            rapidjson::Document plan;
            // By default RapidJSON finds a member by walking the object from its start. Fetching
            // each of the 100 plans once thus visits 1 + 2 + ... + 100 = 5050 members per pass,
            // which is part of this peer's figure.
            plan.Parse(back[("TaskPlan_" + std::to_string(i)).c_str()].GetString());
            rapidjson::StringBuffer out;
            rapidjson::PrettyWriter<rapidjson::StringBuffer> w(out);
            w.SetIndent(' ', 3);
            // Accept replays the parsed plan as a series of events into the writer, which formats
            // them into out.
            plan.Accept(w);
            n += out.GetSize();
        }
        benchmark::DoNotOptimize(n);
    }
}

// The stand-in data server (and HqU) for the request cases, started once.
struct Servers {
    // The data server comes up first because the other two are given its port. A failed step is
    // only printed and the setup goes on, so a message on stderr is the first thing to look for
    // when a request case shows odd figures.
    Servers() {
        // The process id keeps two runs at the same time out of each other's folders; a leftover
        // folder of the same name is cleared next.
        dir = fs::temp_directory_path() / ("console_records_bench-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "hqu");
        standins::DataServerOptions options;
        options.data_dir = (dir / "data").string();
        data = std::make_unique<standins::DataServer>(options);
        std::string error;
        if (!data->LoadFixtures(TARVEX_SOURCE_DIR "/standins/fixtures", &error))
            std::fprintf(stderr, "fixtures: %s\n", error.c_str());
        if (!data->Start(&error)) std::fprintf(stderr, "data server: %s\n", error.c_str());
        SetServerPort(data->port());
        std::ofstream registry(dir / "hqu" / "10_registry.txt");
        for (int i = 1; i <= 50; ++i)
            registry << "ts TS" << i << " 127.0.0.1 1 Task server " << i << "\n";
        for (int i = 1; i <= 10; ++i)
            registry << "dbs DB" << i << " 127.0.0.1 DB server " << i << "\n";
        // Closing flushes the lines to disk; the HqU server is pointed at this folder right after,
        // so the file has to be complete by then.
        registry.close();
        standins::HqUServerOptions hqu_options;
        hqu_options.data_port = data->port();
        hqu_options.fixtures_dir = (dir / "hqu").string();
        hqu = std::make_unique<standins::HqUServer>(hqu_options);
        if (!hqu->Start(&error)) std::fprintf(stderr, "hqu: %s\n", error.c_str());
        SetHqUPortAndTimeout(hqu->port(), 20);
        standins::WebServiceOptions web_options;
        web_options.data_port = data->port();
        web = std::make_unique<standins::WebService>(web_options);
        if (!web->Start(&error)) std::fprintf(stderr, "web service: %s\n", error.c_str());
    }
    // Stops in the reverse order of the start, so the two servers that were given the data
    // server's port are gone before it is. The folder goes last, once no server is left to use it.
    ~Servers() {
        web.reset();
        hqu.reset();
        data.reset();
        // With an error code remove_all reports a failure instead of throwing, and an exception
        // leaving a destructor would end the program.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    std::unique_ptr<standins::DataServer> data;
    std::unique_ptr<standins::HqUServer> hqu;
    std::unique_ptr<standins::WebService> web;
};

// The servers start at the first call and stop at normal program exit. The request cases call this
// before they build their WallRate, so the start-up isn't counted; the JSON cases don't call it at
// all.
Servers& TheServers() {
    static Servers servers;
    return servers;
}

class BenchHost : public CDataHost {
public:
    int GetWebPort() override { return TheServers().web->port(); }
    // Only text 185 has content, a date and time pattern; other ids get an empty string.
    std::string LoadText(int id) override { return id == 185 ? "%Y-%M-%D %H:%m:%S" : ""; }
    std::string GetServerAddress() override { return "127.0.0.1"; }
    std::string GetUserId() override { return "1"; }
};

// Answers every message of a queue on the queue the handler names, until stopped.
class Responder {
public:
    // The thread starts while the object is being built and runs the handler itself, so whatever a
    // handler uses must be usable from another thread. Queue name and handler are captured by
    // value because the constructor's arguments don't outlive the call.
    Responder(const std::string& queue,
              std::function<void(const std::string&, const vorn::VariableData&)> handler)
        : thread_([this, queue, handler] {
              void* q = reinterpret_cast<void*>(-1);
              // If the queue can't be opened the thread simply ends, and requests sent to it stay
              // unanswered.
              if (OpenMQ("127.0.0.1", queue, "", q, 1, 4) != 1) return;
              while (!stop_) {
                  vorn::VariableData v;
                  std::string label;
                  std::int64_t time = 0;
                  // The loop returns to the stop_ test after each pop, with or without a message,
                  // so stopping waits at most for the pop in progress and one run of the handler.
                  if (PopMQMessage(q, v, label, time, 200) == 1) handler(label, v);
              }
              CloseZQHandle(q);
          }) {}
    // The flag must be set before the join, or the loop would not end. The join itself is
    // required: destroying a std::thread that is still joinable terminates the program, and the
    // thread uses this object.
    ~Responder() {
        stop_ = true;
        thread_.join();
    }

private:
    // Has to stay declared above thread_: members are initialised in this order, and the thread
    // reads the flag as soon as it runs. It is atomic because two threads use it.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Opens and closes the queue for each message, since the handlers learn the name of the answer
// queue only from the request. That cost is part of the round trip measured.
void Push(const std::string& queue, const vorn::VariableData& v, const std::string& label) {
    void* q = reinterpret_cast<void*>(-1);
    if (OpenMQ("127.0.0.1", queue, "", q, 1, 4) == 1) PushMQMessage(q, v, label, 1);
    CloseZQHandle(q);
}

void NnmRequest_ours(benchmark::State& state) {
    TheServers();
    BenchHost host;
    SetDataHost(&host);
    // The request record names its answer queue in the 1024 bytes from offset 2048. The answer
    // goes there under the label the request came with.
    Responder service(kNnmCommandQueue, [](const std::string& label, const vorn::VariableData& v) {
        Push(GetNnmText(v.GetBinaryData() + 2048, 1024), vorn::VariableData("1"), label);
    });
    // Built after the servers, the host and the responder, right before the loop, to keep the
    // setup out of the rate.
    tarvex_bench::WallRate rate(state);
    for (auto _ : state) {
        NnmCommand record;
        vorn::VariableData answer;
        RequestNnmAnswer("127.0.0.1", 9, record, 5000, answer);
    }
    // The host is a local object, so it is taken out before it goes out of scope.
    SetDataHost(nullptr);
}

// The peer of both the network-management and the remote-call cases. One thread pushes and then
// pops its own message, so there is no switch to another thread in this figure.
void PushPop(benchmark::State& state) {
    TheServers();
    void* q = reinterpret_cast<void*>(-1);
    OpenMQ("127.0.0.1", "bench_pair", "", q, 1, 4);
    tarvex_bench::WallRate rate(state);
    for (auto _ : state) {
        vorn::VariableData v("1");
        PushMQMessage(q, v, "9", 1);
        std::string label;
        std::int64_t time = 0;
        PopMQMessage(q, v, label, time, 5000);
    }
    // Deleting needs the open handle, so it comes before the close. The case is registered twice,
    // and this way the second run doesn't start with a queue left by the first.
    DeleteMQ(q);
    CloseZQHandle(q);
}

void RemoteCall_ours(benchmark::State& state) {
    TheServers();
    BenchHost host;
    SetDataHost(&host);
    SetRemoteCallWait(5000);
    // Two steps per call: the message holds the name of a queue, and the block waiting in that
    // queue holds the name of the one to answer on. Calls are served one after another on the
    // responder's thread.
    Responder ts("QVX_RefreshInfo_1", [](const std::string&, const vorn::VariableData& v) {
        void* p = reinterpret_cast<void*>(-1);
        if (OpenMQ("127.0.0.1", v.GetString(), "", p, 1, 4) != 1) return;
        vorn::VariableData block;
        std::string label;
        std::int64_t time = 0;
        if (PopMQMessage(p, block, label, time, 5000) == 1) {
            // The answer queue's name starts at byte 9 of the block and is read up to its
            // terminating zero.
            std::string ret(reinterpret_cast<const char*>(block.GetBinaryData()) + 9);
            Push(ret, vorn::VariableData("props"), "DYNEND");
        }
        CloseZQHandle(p);
    });
    tarvex_bench::WallRate rate(state);
    for (auto _ : state) {
        // The call record holds only pointers to length and reply, so both must live until the
        // call returns; new ones are made for each pass.
        std::int32_t length = 0;
        vorn::VariableData reply;
        RemoteCallRecord call;
        call.entityId = "1.SD.1";
        call.dllName = "Probe.dll";
        call.length = &length;
        call.reply = &reply;
        call.server = "127.0.0.1";
        CallRemotePluginFunction(call, "GetProps", nullptr);
    }
    SetDataHost(nullptr);
}

void HqURefresh_ours(benchmark::State& state) {
    TheServers();
    tarvex_bench::WallRate rate(state);
    for (auto _ : state) {
        // A new object for each pass, so the figure includes building and destroying it as well as
        // the refresh.
        CHqUObject hqu;
        hqu.Refresh("127.0.0.1");
        benchmark::DoNotOptimize(hqu.m_data->m_taskServers.size());
    }
}

// With the 10 DB servers and 50 task servers in the registry, a pass makes 63 queries: the overall
// one, the two lists, and 10 + 50 for the single servers.
void HqURefresh_direct(benchmark::State& state) {
    TheServers();
    tarvex_bench::WallRate rate(state);
    for (auto _ : state) {
        HqUOverall overall;
        QueryOverall("127.0.0.1", overall);
        std::list<std::string> names;
        GetDBServerList("127.0.0.1", names);
        for (const std::string& n : names) {
            DBSInfo info;
            QueryDBSInfo("127.0.0.1", n.c_str(), info);
        }
        TSInfoList* list = nullptr;
        GetTaskServerListEx("127.0.0.1", &list);
        for (TSInfoList* node = list; node; node = node->next) {
            TSInfo info;
            QueryTSInfo("127.0.0.1", node->name.c_str(), info);
        }
        // The nodes are read during the walk, names included, so the list is released only after
        // it.
        FreeTSInfoList(list);
    }
}

// nginx serving a 20-byte file from a folder of its own on a free loopback port.
class NginxPeer {
public:
    explicit NginxPeer(const fs::path& dir) : dir_(dir / "nginx") {
        fs::create_directories(dir_ / "www");
        fs::create_directories(dir_ / "logs");
        // 16 characters of text, 2 for the line end and 2 dots make the 20 bytes; binary mode
        // keeps the count exact. The unnamed stream closes at the end of the statement, so the
        // file is complete before nginx starts.
        std::ofstream(dir_ / "www" / "f.txt", std::ios::binary) << "ldap.example.org\r\n..";
        port_ = tarvex_bench::FreeLoopbackPort();
        const std::string d = dir_.string();
        std::ofstream conf(dir_ / "nginx.conf");
        // With both daemon and master process off, nginx stays the one process that was spawned,
        // so pid_ is the server itself and the destructor's signal and wait reach it. The
        // temporary paths lie in the peer's own folder, which spares it the system's directories.
        conf << "daemon off;\nmaster_process off;\npid " << d << "/nginx.pid;\nerror_log " << d
             << "/logs/error.log warn;\nevents { worker_connections 64; }\nhttp {\n"
             << "  access_log off;\n  client_body_temp_path " << d << "/body;\n"
             << "  proxy_temp_path " << d << "/proxy;\n  fastcgi_temp_path " << d << "/fastcgi;\n"
             << "  uwsgi_temp_path " << d << "/uwsgi;\n  scgi_temp_path " << d << "/scgi;\n"
             << "  server {\n    listen 127.0.0.1:" << port_ << ";\n    root " << d
             << "/www;\n  }\n}\n";
        conf.close();
        pid_ = tarvex_bench::SpawnQuiet({"/usr/sbin/nginx", "-p", d + "/", "-c", d + "/nginx.conf",
                                         "-e", d + "/logs/error.log"},
                                        d + "/nginx.out");
        // Waits until the port accepts connections, at most 200 x 25 ms = 5 s of sleeping, and not
        // at all if the spawn gave no process. After that the constructor returns either way.
        for (int i = 0; i < 200 && pid_ > 0 && !tarvex_bench::CanConnect(port_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    ~NginxPeer() {
        // The test matters: pid_ starts at -1, and kill with -1 would signal every process this
        // user may signal. The wait collects the ended child so that no zombie remains.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
    }
    std::uint16_t port() const { return port_; }

private:
    fs::path dir_;
    std::uint16_t port_ = 0;
    pid_t pid_ = -1;
};

// Returning the full byte count tells libcurl the data was taken; any other count makes the
// transfer fail. Without a callback the body would go to standard output.
size_t Discard(char*, size_t size, size_t n, void*) { return size * n; }

// Measures both peers at the first call and then hands out the stored rates, so the three
// KeyChange cases share one measurement, whichever of them runs first.
const tarvex_bench::Rates& KeyChangeRates(bool redisSide) {
    static tarvex_bench::Rates nginxRates, redisRates;
    static const bool measured = [] {
        Servers& s = TheServers();
        BenchHost host;
        SetDataHost(&host);
        // Both peers are local to this lambda, so they run only while the rates are taken.
        NginxPeer nginx(s.dir);
        tarvex_bench::RedisPeer redis(s.dir);
        redis.Benchmark({"-n", "1", "set", "LdapServer", "ldap.example.org"});
        const std::string url = "http://127.0.0.1:" + std::to_string(nginx.port()) + "/f.txt";
        auto ours = [] {
            return tarvex_bench::TimedRate(300, [] {
                // A read counts as successful unless it comes back as "error".
                return QueryDBWeiValue("ZQ_INI", "Config", "", "LdapServer", kDBWeiText) != "error";
            });
        };
        nginxRates = tarvex_bench::Interleave(5, ours, [&] {
            return tarvex_bench::TimedRate(300, [&] {
                // A new handle for each fetch has no open connection to reuse, which is what makes
                // each fetch connect again.
                CURL* curl = curl_easy_init();
                curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
                curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
                const bool ok = curl_easy_perform(curl) == CURLE_OK;
                curl_easy_cleanup(curl);
                return ok;
            });
        });
        // Our side is measured a second time here, in turn with redis, so that both sides meet the
        // same machine load.
        redisRates = tarvex_bench::Interleave(5, ours, [&] {
            const std::vector<double> rates =
                redis.Benchmark({"-k", "0", "-n", "2000", "get", "LdapServer"});
            // Takes the last figure the tool gave, or 0 if it gave none, for instance because it
            // could not run.
            return rates.empty() ? 0.0 : rates.back();
        });
        SetDataHost(nullptr);
        return true;
    }();
    (void)measured;
    return redisSide ? redisRates : nginxRates;
}

// Whole records (or requests) per second.
const bool g_registered = [] {
    // The initialiser of this constant runs before main, so the cases are already registered when
    // RunComparisons starts.
    benchmark::RegisterBenchmark("JsonRule/ours", JsonRule_ours);
    benchmark::RegisterBenchmark("JsonRule/nlohmann", JsonRule_nlohmann);
    benchmark::RegisterBenchmark("JsonRule/rapidjson", JsonRule_rapidjson);
    benchmark::RegisterBenchmark("JsonPlans100/ours", JsonPlans100_ours);
    benchmark::RegisterBenchmark("JsonPlans100/nlohmann", JsonPlans100_nlohmann);
    benchmark::RegisterBenchmark("JsonPlans100/rapidjson", JsonPlans100_rapidjson);
    benchmark::RegisterBenchmark("NnmRequest/ours", NnmRequest_ours);
    benchmark::RegisterBenchmark("NnmRequest/pushpop", PushPop);
    benchmark::RegisterBenchmark("RemoteCall/ours", RemoteCall_ours);
    benchmark::RegisterBenchmark("RemoteCall/pushpop", PushPop);
    benchmark::RegisterBenchmark("HqURefresh/ours", HqURefresh_ours);
    benchmark::RegisterBenchmark("HqURefresh/direct", HqURefresh_direct);
    benchmark::RegisterBenchmark("KeyChange/ours", [](benchmark::State& s) {
        // Reports a stored rate instead of timing a loop. Our figure is the one taken beside
        // nginx; the one taken beside redis isn't shown.
        tarvex_bench::ReportPeer(s, KeyChangeRates(false).ours);
    });
    benchmark::RegisterBenchmark("KeyChange/nginx_curl", [](benchmark::State& s) {
        tarvex_bench::ReportPeer(s, KeyChangeRates(false).peer);
    });
    benchmark::RegisterBenchmark("KeyChange/redis", [](benchmark::State& s) {
        tarvex_bench::ReportPeer(s, KeyChangeRates(true).peer);
    });
    return true;
}();

}  // namespace

int main(int argc, char** argv) { return tarvex_bench::RunComparisons(argc, argv); }
