// The map models beside a peer in the same run:
//   MapLoad10kServer    CTopoly::LoadObjects of a map of 10,000 objects, 2,000 lines and 1,000
//                       static devices from the data server in process, against a plain walk of
//                       the same keys (SelectSubKeys and SelectKeyPropertys alone; maps per
//                       second); goal at most 1.5x the walk's time. Static devices carry a
//                       picture of 1 KiB, as a static device does;
//   MapLoad10kCache     the same map from a local copy (CTopoly::LoadFromCache) against the same
//                       walk on the local copy;
//   Chart20MB           a 20 MB chart stored as "fcs" and loaded back into a second folder
//                       (zip, store, fetch, extract) against Info-ZIP's zip and unzip of the
//                       same file plus the same store and fetch of the archive's bytes, the
//                       programs' start-up (an empty run's median) taken off; goal: as fast;
//   QuotaDataLine10k    the data-line step of the quota texts over 10,000 quotas (the fetch of
//                       the monitors' data is timed apart, not here) against splitting the same
//                       texts at the line marker alone; goal: at least 0.75 of its rate.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "arborstore/arborstore.h"
#include "bench_compare.h"
#include "console/maps/cache_map_keys.h"
#include "console/maps/map_files.h"
#include "console/maps/quota_value_text.h"
#include "console/maps/server_map_keys.h"
#include "console/maps/topoly.h"
#include "datalane/datalane.h"
#include "platform/paths.h"
#include "standins/data_server.h"

namespace {

constexpr int kObjects = 10000;
constexpr int kLines = 2000;
constexpr int kStatics = 1000;
const char kMap[] = "Topo.1";

// The generated map as fixture text (loaded through the server's own write paths).
void WriteMapFixture(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / "90_bench_map.txt");
    out << "entity NNM Topo.1\nprop Label text Bench\nprop ShowLineType int 4\n"
           "prop KeyObj text 1.SD.1;\nentity NNM Topo.1.topoobj\n";
    for (int i = 0; i < kObjects; ++i) out << "prop 1.SD." << i << " int " << i << "\n";
    out << "entity NNM Topo.1.subline\nentity NNM Topo.1.subtopo\nentity NNM Topo.1.prop.line\n";
    for (int i = 1; i <= kLines; ++i)
        out << "entity NNM Topo.1.prop.line." << i << "\nprop _srcid text 1.SD." << i
            << "\nprop _desid text 1.SD." << i + 1 << "\nprop _topoid text " << i
            << "\nprop _lineStyle int 0\nprop _lineWidth int 2\n";
    // Each static device carries its picture, an icon of 1 KiB.
    std::ofstream(folder / "rack.png", std::ios::binary) << std::string(1024, '\x5a');
    out << "entity NNM Topo.1.prop.static\n";
    for (int i = 1; i <= kStatics; ++i)
        out << "entity NNM Topo.1.prop.static." << i << "\nprop text text Rack " << i
            << "\nprop updatetime text t\nprop format text rack.png\nprop haveimg int 1"
            << "\nprop img file rack.png\n";
}

struct Fixture {
    Fixture() {
        dir = std::filesystem::temp_directory_path() /
              ("tarvex-maps-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        for (const char* folder : {"program/topo", "second/topo"})
            std::filesystem::create_directories(dir / folder);
        tarvex::set_program_folder((dir / "program").string());
        WriteMapFixture(dir / "fixture");
        standins::DataServerOptions options;
        options.data_dir = (dir / "data").string();
        server = std::make_unique<standins::DataServer>(options);
        std::string error;
        if (!server->Start(&error) || !server->LoadFixtures((dir / "fixture").string(), &error))
            return;
        SetServerPort(server->port());
        SetTimeout(60);
        if (OpenKey("127.0.0.1", "NNM", "", key, 8) != 1) return;
        // The local copy: the map's subtree exported from the server and imported.
        const std::string image = (dir / "map.img").string();
        void* mapKey = reinterpret_cast<void*>(-1);
        if (OpenKey("127.0.0.1", "NNM", kMap, mapKey, 40) != 1 ||
            ExportSubTree(mapKey, image, true) != 1)
            return;
        CloseCTHandle(mapKey);
        if (ARB_OpenFile((dir / "local").c_str(), cacheFile, 1) != 1 ||
            ARB_ImportSubTree(cacheFile, image, false) != 1 ||
            ARB_OpenKey(cacheFile, cacheKey, "NNM", "", 8) != 1)
            return;
        ok = true;
    }
    ~Fixture() {
        CloseCTHandle(key);
        if (cacheKey != reinterpret_cast<void*>(-1)) ARB_CloseARBHandle(cacheKey);
        if (cacheFile != reinterpret_cast<void*>(-1)) ARB_CloseARBFHandle(cacheFile);
        server.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
    std::unique_ptr<standins::DataServer> server;
    void* key = reinterpret_cast<void*>(-1);
    void* cacheFile = reinterpret_cast<void*>(-1);
    void* cacheKey = reinterpret_cast<void*>(-1);
    bool ok = false;
};

Fixture& TheFixture() {
    static Fixture fixture;
    return fixture;
}

void LoadMap(benchmark::State& state, bool cache) {
    Fixture& f = TheFixture();
    if (!f.ok) return state.SkipWithError("the data server or the local copy did not start");
    CServerMapKeys server(f.key);
    CCacheMapKeys local(f.cacheKey);
    CMapKeys& keys = cache ? static_cast<CMapKeys&>(local) : server;
    for (auto _ : state) {
        CTopoly map;
        const int loaded =
            cache ? CTopoly::LoadFromCache(keys, map, kMap) : CTopoly::LoadObjects(keys, map, kMap);
        if (loaded != 1 || map.m_objects.size() != kObjects || map.m_lines.size() != kLines ||
            map.m_staticDevs.size() != kStatics)
            return state.SkipWithError("the map did not load whole");
    }
    state.SetItemsProcessed(state.iterations());
}

// The same keys visited with listings alone: the map key, its containers, every line (and its
// dependency key) and every static device.
void WalkMap(benchmark::State& state, bool cache) {
    Fixture& f = TheFixture();
    if (!f.ok) return state.SkipWithError("the data server or the local copy did not start");
    CServerMapKeys server(f.key);
    CCacheMapKeys local(f.cacheKey);
    CMapKeys& keys = cache ? static_cast<CMapKeys&>(local) : server;
    const std::string map = kMap;
    for (auto _ : state) {
        std::size_t seen = 0;
        MapPropertyList properties;
        keys.ReopenSubKey(map, 40);
        keys.SelectKeyPropertys(properties);
        properties.clear();
        keys.ReopenSubKey(map + ".topoobj", 40);
        keys.SelectKeyPropertys(properties);
        seen += properties.size();
        for (const char* container : {".prop.line", ".prop.static"}) {
            std::list<std::string> names;
            keys.ReopenSubKey(map + container, 40);
            keys.SelectSubKeys(names);
            for (const std::string& name : names) {
                MapPropertyList item;
                keys.ReopenSubKey(name, 40);
                keys.SelectKeyPropertys(item);
                if (container[6] == 'l') keys.ReopenSubKey(name + ".Depends", 40);
                ++seen;
            }
        }
        for (const char* container : {".subtopo", ".subline"}) {
            std::list<std::string> names;
            keys.ReopenSubKey(map + container, 40);
            keys.SelectSubKeys(names);
        }
        if (seen != kObjects + kLines + kStatics) return state.SkipWithError("walk incomplete");
    }
    state.SetItemsProcessed(state.iterations());
}

// ---- Chart store and load. ----
std::string ChartBytes() {
    // Compressible like a chart: repeated records with changing numbers.
    std::string bytes;
    bytes.reserve(20u << 20);
    for (int i = 0; bytes.size() < (20u << 20); ++i)
        bytes += "<box id=\"" + std::to_string(i) + "\" x=\"" + std::to_string(i * 37 % 4096) +
                 "\" y=\"" + std::to_string(i * 91 % 4096) + "\" picture=\"SWITCH_B_WHITE\"/>\n";
    bytes.resize(20u << 20);
    return bytes;
}

// Both sides time their own loop (wall clock) and report bytes per second: Info-ZIP's figure has
// its programs' start-up taken off.
void SetChartRate(benchmark::State& state, std::size_t bytes, double seconds) {
    if (seconds > 0)
        state.counters["bytes_per_second"] =
            static_cast<double>(state.iterations()) * static_cast<double>(bytes) / seconds;
}

void ChartOurs(benchmark::State& state) {
    Fixture& f = TheFixture();
    if (!f.ok) return state.SkipWithError("the data server did not start");
    CServerMapKeys keys(f.key);
    const std::string bytes = ChartBytes();
    std::ofstream(f.dir / "program" / "topo" / "Topo.1.fcs", std::ios::binary) << bytes;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        tarvex::set_program_folder((f.dir / "program").string());
        keys.ReopenSubKey(kMap, 40);
        if (StoreChartFile(keys, kMap, kMapChartFiles) != 1)
            return state.SkipWithError("store failed");
        tarvex::set_program_folder((f.dir / "second").string());
        keys.ReopenSubKey(kMap, 40);
        if (LoadChartFile(keys, kMap, kMapChartFiles) != 1)
            return state.SkipWithError("load failed");
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    tarvex::set_program_folder((f.dir / "program").string());
    SetChartRate(state, bytes.size(), seconds);
}

// Runs a program found on the path with its output discarded; true when it exited with 0.
bool RunQuietly(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const bool spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (!spawned || ::waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Info-ZIP as its manual has it for one file: "zip -q -j" (no folder in the entry's name) and
// "unzip -q -o" into a folder.
std::vector<std::string> ZipCommand(const std::filesystem::path& archive,
                                    const std::filesystem::path& file) {
    return {"zip", "-q", "-j", archive.string(), file.string()};
}
std::vector<std::string> UnzipCommand(const std::filesystem::path& archive,
                                      const std::filesystem::path& folder) {
    return {"unzip", "-q", "-o", archive.string(), "-d", folder.string()};
}

// Median wall time of zip and unzip of an empty file: the programs' start-up.
double InfoZipStartupSeconds(const std::filesystem::path& folder) {
    const auto empty = folder / "empty.fcs";
    std::ofstream(empty, std::ios::binary).flush();
    std::vector<double> runs;
    for (int i = 0; i < 11; ++i) {
        std::error_code ec;
        std::filesystem::remove(folder / "empty.zip", ec);
        const auto start = std::chrono::steady_clock::now();
        RunQuietly(ZipCommand(folder / "empty.zip", empty));
        RunQuietly(UnzipCommand(folder / "empty.zip", folder / "out"));
        runs.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

void ChartInfoZip(benchmark::State& state) {
    Fixture& f = TheFixture();
    if (!f.ok) return state.SkipWithError("the data server did not start");
    CServerMapKeys keys(f.key);
    const std::string bytes = ChartBytes();
    const auto folder = f.dir / "infozip";
    std::filesystem::create_directories(folder / "out");
    std::ofstream(folder / "chart.fcs", std::ios::binary) << bytes;
    static const double startup = InfoZipStartupSeconds(folder);
    double seconds = 0;
    for (auto _ : state) {
        std::error_code ec;
        std::filesystem::remove(folder / "chart.zip", ec);
        const auto start = std::chrono::steady_clock::now();
        if (!RunQuietly(ZipCommand(folder / "chart.zip", folder / "chart.fcs")))
            return state.SkipWithError("zip failed");
        std::string archive;
        ReadMapFile((folder / "chart.zip").string(), archive, 1ull << 30);
        keys.ReopenSubKey(kMap, 40);
        if (PutMapBlob(keys, "fcs", archive) != 1) return state.SkipWithError("store failed");
        vorn::VariableData value;
        keys.GetKeyProperty("fcs", value);
        WriteMapFile((folder / "chart.zip").string(), MapBlobBytes(value));
        if (!RunQuietly(UnzipCommand(folder / "chart.zip", folder / "out")))
            return state.SkipWithError("unzip failed");
        const double run =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        seconds += std::max(run - startup, 1e-6);
    }
    SetChartRate(state, bytes.size(), seconds);
}

// ---- Quota data lines. ----
std::vector<std::string> DataTexts() {
    std::vector<std::string> texts;
    for (int i = 0; i < 10000; ++i) {
        std::string text;
        for (int v = 0; v < 6; ++v)
            text += "<$data_line$><$Unit$>MB:Value" + std::to_string(v) + "=" +
                    std::to_string(i * 13 + v);
        texts.push_back(text);
    }
    return texts;
}

void QuotaOurs(benchmark::State& state) {
    const std::vector<std::string> texts = DataTexts();
    for (auto _ : state) {
        for (std::size_t i = 0; i < texts.size(); ++i)
            benchmark::DoNotOptimize(
                FormatDataLineQuota(texts[i], "Data" + std::to_string(i % 6), ""));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}

void QuotaSplit(benchmark::State& state) {
    const std::vector<std::string> texts = DataTexts();
    for (auto _ : state) {
        for (const std::string& text : texts) {
            std::vector<std::string> lines;
            for (std::size_t at = 0; at < text.size();) {
                const std::size_t end = text.find("<$data_line$>", at);
                lines.push_back(text.substr(at, end == std::string::npos ? end : end - at));
                if (end == std::string::npos) break;
                at = end + 13;
            }
            benchmark::DoNotOptimize(lines);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}

const bool g_registered = [] {
    const auto millis = [](benchmark::internal::Benchmark* b) {
        b->Unit(benchmark::kMillisecond)->Iterations(3);
    };
    tarvex_bench::RegisterInTurns("MapLoad10kServer",
                                  {{"ours", [](benchmark::State& s) { LoadMap(s, false); }},
                                   {"walk", [](benchmark::State& s) { WalkMap(s, false); }}},
                                  millis);
    tarvex_bench::RegisterInTurns("MapLoad10kCache",
                                  {{"ours", [](benchmark::State& s) { LoadMap(s, true); }},
                                   {"walk", [](benchmark::State& s) { WalkMap(s, true); }}},
                                  millis);
    tarvex_bench::RegisterInTurns(
        "Chart20MB", {{"ours", ChartOurs}, {"infozip", ChartInfoZip}},
        [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond)->Iterations(2); });
    tarvex_bench::RegisterInTurns("QuotaDataLine10k", {{"ours", QuotaOurs}, {"split", QuotaSplit}},
                                  millis);
    // Loads take at most 1.5 times the plain walk: at least 2/3 of its maps per second.
    tarvex_bench::SetGoal("MapLoad10kServer", "walk", 1.0 / 1.5);
    tarvex_bench::SetGoal("MapLoad10kCache", "walk", 1.0 / 1.5);
    // The chart's store and load at least as fast as Info-ZIP's (start-up taken off) doing the
    // same deflate, store and fetch.
    tarvex_bench::SetGoal("Chart20MB", "infozip", 1.0);
    // Finding and cutting the quota's line costs at most a third more than splitting the text.
    tarvex_bench::SetGoal("QuotaDataLine10k", "split", 0.75);
    return true;
}();

}  // namespace

int main(int argc, char** argv) { return tarvex_bench::RunComparisons(argc, argv); }
