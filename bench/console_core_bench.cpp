// The console core beside a peer in the same run:
//   CanOperateObjectDepth4  CUser::CanOperateObject of monitors four levels below the group that
//                           holds the right (group, device, monitor), over 10,000 object-right
//                           entries, against one std::unordered_map lookup of the monitor's own
//                           entry in a map where every object has one (checks per second);
//   CommandLineLogin        the command-line login (options, ports, the user check with its
//                           XML reply read into the user) against a plain HTTP client sending
//                           the same GET and reading the body (logins per second);
//   LoadText                a text by id through the console's text table (the thread's
//                           language, the text as a string) against the platform's LoadString
//                           into a buffer, over the same ids of Textpack (texts per second);
//   ClientLog8Threads       eight threads writing stage lines through the document's client log
//                           against the same lines stamped and written with fprintf and fflush
//                           under one mutex to a file kept open (lines per second).
// The stand-in data server and web service run in this process with the sample data.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "bench_compare.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/login_command_line.h"
#include "console/core/resource_ini.h"
#include "console/core/user.h"
#include "console/core/user_check.h"
#include "datalane/datalane.h"
#include "foundation/http/http_client.h"
#include "platform/calendar.h"
#include "platform/paths.h"
#include "platform/resources.h"
#include "standins/data_server.h"
#include "standins/web_service.h"

namespace {

constexpr int kGroups = 2500;  // 2,500 groups with 3 devices each: 10,000 entries

std::string Monitor(int g, int d) {
    return "1.SG." + std::to_string(g) + ".SD." + std::to_string(d) + ".SubMonitor.Ping_1";
}

void CanOperateObject_ours(benchmark::State& state) {
    CUser user;
    for (int g = 0; g < kGroups; ++g) {
        user.m_objectRights["1.SG." + std::to_string(g)] = {"viewgroup", "opgroup"};
        for (int d = 1; d <= 3; ++d)
            user.m_objectRights["1.SG." + std::to_string(g) + ".SD.x" + std::to_string(d)] = {
                "viewdevice"};
    }
    std::vector<std::string> ids;
    for (int g = 0; g < kGroups; g += 7) ids.push_back(Monitor(g, 1 + g % 3));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(user.CanOperateObject(ids[i]));
        i = (i + 1) % ids.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void CanOperateObject_unordered_map(benchmark::State& state) {
    std::unordered_map<std::string, std::vector<std::string>> flat;
    for (int g = 0; g < kGroups; ++g)
        for (int d = 1; d <= 4; ++d) flat[Monitor(g, d)] = {"viewgroup", "opgroup"};
    std::vector<std::string> ids;
    for (int g = 0; g < kGroups; g += 7) ids.push_back(Monitor(g, 1 + g % 3));
    std::size_t i = 0;
    for (auto _ : state) {
        auto it = flat.find(ids[i]);
        bool allowed = false;
        if (it != flat.end())
            for (const std::string& r : it->second) allowed = allowed || r == "opgroup";
        benchmark::DoNotOptimize(allowed);
        i = (i + 1) % ids.size();
    }
    state.SetItemsProcessed(state.iterations());
}

// The stand-ins with the sample data, started once.
struct StandIns {
    StandIns() {
        dir = std::filesystem::temp_directory_path() /
              ("tarvex-core-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        standins::DataServerOptions options;
        options.data_dir = (dir / "data").string();
        options.port = 0;
        data = std::make_unique<standins::DataServer>(options);
        std::string error;
        data->LoadFixtures(std::string(TARVEX_SOURCE_DIR) + "/standins/fixtures", &error);
        data->Start(&error);
        SetServerPort(data->port());
        standins::WebServiceOptions web_options;
        web_options.data_port = data->port();
        web = std::make_unique<standins::WebService>(web_options);
        web->Start(&error);
    }
    ~StandIns() {
        web.reset();
        data.reset();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::unique_ptr<standins::DataServer> data;
    std::unique_ptr<standins::WebService> web;
};

StandIns& Servers() {
    static StandIns servers;
    return servers;
}

void CommandLineLogin_ours(benchmark::State& state) {
    const std::string port = std::to_string(Servers().web->port());
    const std::string dataPort = std::to_string(Servers().data->port());
    for (auto _ : state) {
        std::vector<std::string> tokens = {"-a",    "127.0.0.1", "-u", "admin", "-sc",
                                           "admin", "-pw",       port, "-pt",   dataPort};
        std::vector<char*> args;
        for (std::string& t : tokens) args.push_back(t.data());
        CLoginSettings settings;
        CUser user;
        if (ParseLoginCommandLine(args, settings, user).result != kUserCheckPassed)
            state.SkipWithError("login refused");
    }
    state.SetItemsProcessed(state.iterations());
}

void CommandLineLogin_plain_client(benchmark::State& state) {
    const std::string url =
        MakeUserCheckUrl("admin", PasswordDigest("admin"), "127.0.0.1", Servers().web->port(), 0);
    for (auto _ : state) {
        vorn::HttpClient client;
        client.m_nTimeout = 20;
        int length = 0;
        if (client.Get(url.c_str()) != 1 || client.ReadResponse() != 1 || client.ReadBody() != 1 ||
            client.GetBody(&length) == nullptr)
            state.SkipWithError("request failed");
    }
    state.SetItemsProcessed(state.iterations());
}

// ---- Texts. ----

// Texts the console shows often: the login's, the splash's and the message boxes' ids.
constexpr unsigned kTextIds[] = {100,   128,   239,   33492, 33714, 33715, 33716,
                                 33970, 34377, 34378, 34736, 61306, 61339};

// The text table with Textpack loaded from the build's program folder (the benchmarks are built
// into <build>/bench, the modules into <build>/bin), in English.
struct Texts {
    Texts() {
        std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
        tarvex::set_program_folder((self.parent_path().parent_path() / "bin").string());
        loaded = table.LoadTextModule();
        tarvex::set_program_folder("");
        if (loaded) table.m_pTable->SetLanguage(1);
        for (unsigned id : kTextIds) loaded = loaded && !CResourceIni::LoadText(&table, id).empty();
    }
    CResourceIni table;
    bool loaded = false;
};

Texts& TextTable() {
    static Texts texts;
    return texts;
}

void LoadText_ours(benchmark::State& state) {
    Texts& texts = TextTable();
    if (!texts.loaded) {
        state.SkipWithError("Textpack or one of its texts is missing");
        return;
    }
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = CResourceIni::LoadText(&texts.table, kTextIds[i]);
        benchmark::DoNotOptimize(text.data());
        i = (i + 1) % std::size(kTextIds);
    }
    state.SetItemsProcessed(state.iterations());
}

void LoadText_LoadString(benchmark::State& state) {
    Texts& texts = TextTable();
    if (!texts.loaded) {
        state.SkipWithError("Textpack or one of its texts is missing");
        return;
    }
    char buffer[4096];
    std::size_t i = 0;
    for (auto _ : state) {
        int n = LoadStringA(texts.table.m_hTextModule, kTextIds[i], buffer, sizeof buffer);
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(buffer[0]);
        i = (i + 1) % std::size(kTextIds);
    }
    state.SetItemsProcessed(state.iterations());
}

// ---- Client log. ----

constexpr int kLogThreads = 8;
constexpr int kLinesPerThread = 2000;
const char* const kLogLine = "Finish all obj Load 12345";

// A program folder with its log folder and a config.ini that switches the client log on,
// removed at exit.
struct LogFolder {
    LogFolder() {
        dir = std::filesystem::temp_directory_path() /
              ("console_core_bench-log-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "log");
        std::ofstream(dir / "config.ini") << "[Client]\nwritelog=1\n";
    }
    ~LogFolder() { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

LogFolder& Logs() {
    static LogFolder folder;
    return folder;
}

// Runs `write` kLinesPerThread times on each of kLogThreads threads, all started together.
template <class Write>
void OnEightThreads(Write write) {
    std::vector<std::thread> threads;
    threads.reserve(kLogThreads);
    for (int t = 0; t < kLogThreads; ++t)
        threads.emplace_back([&write] {
            for (int i = 0; i < kLinesPerThread; ++i) write();
        });
    for (std::thread& t : threads) t.join();
}

void ClientLog_ours(benchmark::State& state) {
    // The folder stays the program folder while the lines are written.
    tarvex::set_program_folder(Logs().dir.string());
    auto document = std::make_unique<CHqDataDocoment>();
    if (!document->GetWriteLogFlag()) {
        tarvex::set_program_folder("");
        state.SkipWithError("the client log is off");
        return;
    }
    const std::string text = kLogLine;
    for (auto _ : state) OnEightThreads([&] { document->WriteClientLog(text); });
    state.SetItemsProcessed(state.iterations() * kLogThreads * kLinesPerThread);
    document.reset();
    tarvex::set_program_folder("");
    std::filesystem::remove_all(Logs().dir / "log");
    std::filesystem::create_directories(Logs().dir / "log");
}

void ClientLog_fprintf(benchmark::State& state) {
    const std::string path = (Logs().dir / "log" / "plain.log").string();
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (file == nullptr) {
        state.SkipWithError("cannot open the log file");
        return;
    }
    std::mutex lock;
    for (auto _ : state) {
        OnEightThreads([&] {
            std::lock_guard<std::mutex> guard(lock);
            SYSTEMTIME now{};
            GetLocalTime(&now);
            std::fprintf(file, "%d-%d-%d %d:%d:%d %s\r\n", now.wYear, now.wMonth, now.wDay,
                         now.wHour, now.wMinute, now.wSecond, kLogLine);
            std::fflush(file);
        });
    }
    state.SetItemsProcessed(state.iterations() * kLogThreads * kLinesPerThread);
    std::fclose(file);
    std::filesystem::remove(path);
}

const bool g_registered = [] {
    benchmark::RegisterBenchmark("CanOperateObjectDepth4/ours", CanOperateObject_ours);
    benchmark::RegisterBenchmark("CanOperateObjectDepth4/unordered_map",
                                 CanOperateObject_unordered_map);
    benchmark::RegisterBenchmark("CommandLineLogin/ours", CommandLineLogin_ours)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CommandLineLogin/plain_client", CommandLineLogin_plain_client)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("LoadText/ours", LoadText_ours);
    benchmark::RegisterBenchmark("LoadText/LoadString", LoadText_LoadString);
    // Threads started per round of lines: the wall clock measures the whole round.
    benchmark::RegisterBenchmark("ClientLog8Threads/ours", ClientLog_ours)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ClientLog8Threads/fprintf_mutex", ClientLog_fprintf)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

int main(int argc, char** argv) { return tarvex_bench::RunComparisons(argc, argv); }
