// The fault computation at scale: a day of 1,000,000 EventLog records of 20,000 monitors in 50
// categories computed into a report, against producing the same records alone (the floor a
// build cannot go below: it reads them), in time and in peak memory; the covered-monitor step of
// the 50 categories through the sorted monitor names, against the scan that tests every monitor
// against every scope id; and Parcelo mailing a report with its seven pictures to the stand-in
// mail sink, against msmtp sending the same message to the same sink.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "console/alerts/fault_static_data.h"
#include "datalane/datalane.h"
#include "interleave.h"
#include "parcelo/parcelo.h"
#include "standins/mail_sink.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kGroups = 50;
constexpr int kDevicesPerGroup = 40;
constexpr int kMonitorsPerDevice = 10;
constexpr int kRecords = 1'000'000;
constexpr std::int64_t kDayStart = 1'798'000'000;

std::string MonitorId(int group, int device, int monitor) {
    return "1.SG." + std::to_string(group) + ".SD." + std::to_string(device) + ".SubMonitor.M_" +
           std::to_string(monitor);
}

const std::vector<std::string>& MonitorIds() {
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> out;
        for (int g = 1; g <= kGroups; ++g)
            for (int d = 1; d <= kDevicesPerGroup; ++d)
                for (int m = 1; m <= kMonitorsPerDevice; ++m) out.push_back(MonitorId(g, d, m));
        return out;
    }();
    return ids;
}

// The day's records, in the order a server might send them (by monitor, not by time).
void MakeRecords(RecordRows& rows) {
    const std::vector<std::string>& ids = MonitorIds();
    std::mt19937 random(7);
    const int perMonitor = kRecords / static_cast<int>(ids.size());
    for (const std::string& id : ids) {
        int state = 1;
        for (int k = 0; k < perMonitor; ++k) {
            const int next = state == 1 ? (random() % 2 == 0 ? 3 : 4) : 1;
            RecordRow row;
            row.emplace("MonitorId", vorn::VariableData(id.c_str()));
            row.emplace("Rollup", vorn::VariableData(next));
            row.emplace("LastRollup", vorn::VariableData(state));
            vorn::VariableData at;
            at.SetTimeFace(vorn::TimeFace(kDayStart + static_cast<std::int64_t>(random() % 86400)));
            row.emplace("CreatTime", std::move(at));
            rows.push_back(std::move(row));
            state = next;
        }
    }
}

std::unique_ptr<alerts::CFaultStaticData> MakeReport() {
    auto data = std::make_unique<alerts::CFaultStaticData>();
    data->m_pDefinition = std::make_unique<alerts::CFaultData>();
    data->m_pDefinition->m_nFaultMinMinutes = 5;
    for (const std::string& id : MonitorIds()) data->m_monitorNames.emplace(id, "monitor");
    for (int g = 1; g <= kGroups; ++g) {
        auto fault = std::make_unique<alerts::CFault>();
        fault->m_pCategory = std::make_unique<alerts::CFaultCategory>();
        fault->m_pCategory->m_nCategoryId = g;
        fault->m_pCategory->m_scope = {"1.SG." + std::to_string(g)};
        data->m_categories.push_back(std::move(fault));
    }
    return data;
}

// glibc keeps freed small blocks aside and merges them only when a large block is freed or
// asked for next, which would put the cost of freeing one side's million rows into whichever
// side runs next. Each side ends its turn by freeing a large block, so it pays for its own.
void SettleFrees() {
    void* block = std::malloc(256 * 1024 - 64);
    benchmark::DoNotOptimize(block);
    std::free(block);
}

// One whole build: the report's monitors and categories, the day's records read, ordered and
// counted, the counted periods collected, everything freed again.
void BuildOnce() {
    auto data = MakeReport();
    for (const auto& fault : data->m_categories) data->BuildCategoryMonitors(*fault);
    alerts::FaultBuildSources sources;
    sources.readEvents = [](vorn::TimeFace begin, vorn::TimeFace, RecordRows& rows) {
        if (begin.GetTime() == kDayStart) MakeRecords(rows);
    };
    sources.now = [] { return vorn::TimeFace(kDayStart + 2 * 86400); };
    sources.currentState = [](const std::string&) { return 1; };
    sources.remarks = [](const std::string&, std::string& error, std::string& warning) {
        error = "error";
        warning = "warning";
    };
    data->ReadStateChanges(vorn::TimeFace(kDayStart), vorn::TimeFace(kDayStart + 86400), sources);
    data->CollectErrorEvents(sources);
    benchmark::DoNotOptimize(data->m_nFaultCountTotal);
}

// The floor: the same rows produced, then freed.
void ReadOnce() {
    RecordRows rows;
    MakeRecords(rows);
    benchmark::DoNotOptimize(rows.size());
}

void FaultBuild_ours(benchmark::State& state) {
    for (auto _ : state) {
        BuildOnce();
        SettleFrees();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void FaultBuild_read(benchmark::State& state) {
    for (auto _ : state) {
        ReadOnce();
        SettleFrees();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void Covered_ours(benchmark::State& state) {
    for (auto _ : state) {
        auto data = MakeReport();
        for (const auto& fault : data->m_categories) data->BuildCategoryMonitors(*fault);
        benchmark::DoNotOptimize(data->m_monitors.size());
    }
    state.SetItemsProcessed(state.iterations() * kGroups);
}

// The scan as written down: every monitor id tested against every scope id of a category.
void Covered_scan(benchmark::State& state) {
    for (auto _ : state) {
        auto data = MakeReport();
        for (const auto& fault : data->m_categories) {
            std::vector<std::string> covered;
            for (const auto& [id, name] : data->m_monitorNames)
                for (const std::string& scope : fault->m_pCategory->m_scope)
                    if ((id + ".").rfind(scope + ".", 0) == 0) covered.push_back(id);
            for (const std::string& id : covered) {
                auto& monitor = data->m_monitors[id];
                if (!monitor) {
                    monitor = std::make_unique<alerts::CMonitorFault>();
                    monitor->m_strMonitorId = id;
                }
                auto& device = fault->m_devices[FindEntityID(id)];
                if (!device) device = std::make_unique<alerts::CDeviceFault>();
                device->m_monitors[id] = monitor.get();
            }
        }
        benchmark::DoNotOptimize(data->m_monitors.size());
    }
    state.SetItemsProcessed(state.iterations() * kGroups);
}

const bool g_registered = [] {
    tarvex_bench::RegisterInTurns(
        "FaultBuild1M", {{"ours", FaultBuild_ours}, {"read", FaultBuild_read}},
        [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond)->Iterations(1); });
    tarvex_bench::RegisterInTurns(
        "CoveredMonitors20k", {{"ours", Covered_ours}, {"scan", Covered_scan}},
        [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); });
    // Within twice the time of reading the records alone.
    tarvex_bench::SetGoal("FaultBuild1M", "read", 0.5);
    tarvex_bench::SetGoal("CoveredMonitors20k", "scan", 1.0);
    return true;
}();

// ---- Peak memory of a build against the rows alone, each side in a fresh process. ----

// The resident high-water mark of this process in KiB (a fresh process after exec starts its
// own), -1 when /proc cannot tell.
long PeakResidentKib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// The child of one peak figure: runs `side` once ("ours", "read" or "empty") and prints its peak.
int RunPeakChild(const std::string& side) {
    if (side == "ours")
        BuildOnce();
    else if (side == "read")
        ReadOnce();
    else if (side != "empty")
        return 2;
    std::printf("%ld\n", PeakResidentKib());
    return 0;
}

// Runs a program with `input` (a file, or "" for /dev/null) as its standard input and its
// output in `out` (or discarded); its exit status, or -1 when it could not run.
int RunProgram(const std::vector<std::string>& args, const std::string& input,
               const std::string& out = "") {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.empty() ? "/dev/null" : input.c_str(),
                                     O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.empty() ? "/dev/null" : out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary folder of this run, removed at exit.
const fs::path& TempFolder() {
    static const fs::path folder = [] {
        fs::path f = fs::temp_directory_path() /
                     ("console_alerts_fault_bench-" + std::to_string(::getpid()));
        fs::create_directories(f);
        return f;
    }();
    return folder;
}

// The peak of one side in a fresh process of this program, in KiB; -1 on failure.
long PeakOf(const std::string& side) {
    const fs::path out = TempFolder() / ("peak-" + side + ".txt");
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    if (RunProgram({self, "--peak-child", side}, "", out.string()) != 0) return -1;
    return std::atol(ReadWhole(out).c_str());
}

// Each side's peak above the program's own (an empty run), five turns, the side that starts a
// turn changing from turn to turn.
void RunPeakMemory() {
    std::vector<double> empties;
    for (int k = 0; k < 3; ++k) empties.push_back(static_cast<double>(PeakOf("empty")));
    const double empty = tarvex_bench::SpreadOf(empties).median;
    std::vector<double> ours, read;
    for (int turn = 0; turn < 5; ++turn) {
        const bool oursFirst = turn % 2 == 0;
        long a = oursFirst ? PeakOf("ours") : -1;
        const long b = PeakOf("read");
        if (!oursFirst) a = PeakOf("ours");
        if (a < 0 || b < 0 || empty < 0) {
            std::printf("FaultBuild1MPeak: a child failed\n");
            return;
        }
        ours.push_back((static_cast<double>(a) - empty) / 1024.0);
        read.push_back((static_cast<double>(b) - empty) / 1024.0);
    }
    std::printf("FaultBuild1MPeak: the program's own peak (an empty run) %.1f MB, taken off\n",
                empty / 1024.0);
    // Lower is better: at most twice the peak of holding the rows alone.
    tarvex_bench::SetGoal("FaultBuild1MPeak", "read", 2.0, true);
    tarvex_bench::PrintComparison("FaultBuild1MPeak", ours, "MB", "read", read, "MB");
}

// ---- Parcelo against msmtp, both mailing one report to the stand-in mail sink. ----

constexpr const char* kSender = "reports@tarvex.example";
constexpr const char* kRecipients[] = {"ops@tarvex.example", "lead@tarvex.example"};
constexpr int kMailsPerTurn = 20;
const char* const kPictures[] = {"1.jpg",       "dot.jpg", "nosum.png", "green2.png",
                                 "yellow2.png", "red.png", "org.png"};

// A fault report of the size a busy day gives: its heading picture, the legend, and 400 counted
// periods, each row with its state's picture; the seven pictures of the report's templates.
bool WriteReport(const fs::path& folder) {
    fs::create_directories(folder);
    const fs::path templates = fs::path(TARVEX_BENCH_PROGRAM_FOLDER) / "Report" / "faultreport";
    for (const char* picture : kPictures) {
        std::error_code error;
        fs::copy_file(templates / picture, folder / picture, fs::copy_options::overwrite_existing,
                      error);
        if (error) return false;
    }
    std::ofstream page(folder / "index.html", std::ios::binary);
    page << "<html><head><meta charset=\"utf-8\"><title>Daily faults</title></head><body>\n"
            "<p><img src=\"1.jpg\"> Daily faults</p>\n<p><img src=\"nosum.png\"></p>\n"
            "<p><img src=\"green2.png\"> fine <img src=\"yellow2.png\"> warning "
            "<img src=\"org.png\"> error <img src=\"red.png\"> fault</p>\n"
            "<table class=\"events\">\n";
    for (int k = 0; k < 400; ++k) {
        page << "<tr class=\"" << (k % 2 ? "odd" : "even") << "\"><td><img src=\"dot.jpg\"></td>"
             << "<td>app-win" << k % 40 << "</td><td>10.10." << k % 40 << "." << k % 200
             << "</td><td>Ping " << k << "</td><td><img src=\"" << (k % 3 ? "red.png" : "org.png")
             << "\"></td><td>2026-12-30 " << 10 + k % 12 << ":" << 10 + k % 50 << ":00</td><td>"
             << 5 + k % 90 << " min</td><td>packet loss above 20%</td></tr>\n";
    }
    page << "</table></body></html>\n";
    return static_cast<bool>(page);
}

bool SendWithParcelo(const fs::path& report, int port) {
    std::string pictures;
    for (const char* picture : kPictures)
        pictures += std::string(pictures.empty() ? "" : ";") + picture;
    const std::string server = "127.0.0.1:" + std::to_string(port);
    const std::string recipients = std::string(kRecipients[0]) + ";" + kRecipients[1];
    return SendHtmlEmail(server.c_str(), kSender, recipients.c_str(), "Daily faults", "", "",
                         (report / "index.html").string().c_str(), pictures.c_str(),
                         report.string().c_str(), "Fault report") == 1;
}

// msmtp's configuration for the sink: a file in the temporary folder only (msmtp wants it
// private), plain SMTP on loopback without AUTH as Parcelo speaks to it, and no header added, so
// that the sink receives the very bytes msmtp is given.
fs::path WriteMsmtpConfig(const fs::path& folder, int port) {
    const fs::path config = folder / "msmtprc";
    {
        std::ofstream out(config);
        out << "defaults\nauth off\ntls off\nsyslog off\n"
               "set_from_header off\nset_date_header off\nset_msgid_header off\n"
               "undisclosed_recipients off\n\n"
            << "account sink\nhost 127.0.0.1\nport " << port << "\nfrom " << kSender
            << "\ndomain localhost\n\naccount default : sink\n";
    }
    fs::permissions(config, fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::replace);
    return config;
}

// The message file the sink stored last (the highest number), "" when none.
fs::path LastStored(const fs::path& sink) {
    fs::path last;
    long highest = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(sink, error)) {
        if (entry.path().extension() != ".eml") continue;
        const long number = std::atol(entry.path().stem().c_str());
        if (number > highest) {
            highest = number;
            last = entry.path();
        }
    }
    return last;
}

// msmtp is started per message, as a program mails with it; the start-up of an empty run
// (msmtp --version, median of 21) is taken off each message.
double MsmtpStartupSeconds() {
    std::vector<double> runs;
    for (int k = 0; k < 21; ++k) {
        const auto start = std::chrono::steady_clock::now();
        RunProgram({"/usr/bin/msmtp", "--version"}, "");
        runs.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return tarvex_bench::SpreadOf(runs).median;
}

// The sink runs in a child process forked before anything else starts (interleave.h).
tarvex_bench::ServerProcess& SinkProcess() {
    static tarvex_bench::ServerProcess process;
    return process;
}

int StartSink(const fs::path& folder) {
    static std::unique_ptr<standins::MailSink> sink;
    const std::vector<int> ports = SinkProcess().Start(
        [&folder](const tarvex_bench::ServerProcess::Report& report) {
            standins::MailSinkOptions options;
            options.folder = folder.string();
            sink = std::make_unique<standins::MailSink>(options);
            std::string error;
            if (!sink->Start(&error)) return false;
            report({sink->port()});
            return true;
        },
        [] { sink.reset(); });
    return ports.size() == 1 ? ports[0] : -1;
}

void RunMail(int port) {
    const char* name = "MailReport7Images";
    if (port <= 0 || !fs::exists("/usr/bin/msmtp")) {
        std::printf("%s: %s\n", name, port <= 0 ? "the mail sink did not start" : "no msmtp");
        tarvex_bench::Misses().push_back(name);
        return;
    }
    const fs::path report = TempFolder() / "report";
    const fs::path sink = TempFolder() / "sink";
    if (!WriteReport(report)) {
        std::printf("%s: the report's pictures are missing\n", name);
        tarvex_bench::Misses().push_back(name);
        return;
    }
    const fs::path config = WriteMsmtpConfig(TempFolder(), port);
    // The message Parcelo sends, as the sink stored it, is the one msmtp is given.
    if (!SendWithParcelo(report, port)) {
        std::printf("%s: Parcelo's message was refused\n", name);
        tarvex_bench::Misses().push_back(name);
        return;
    }
    const fs::path message = TempFolder() / "message.eml";
    fs::copy_file(LastStored(sink), message, fs::copy_options::overwrite_existing);
    const std::vector<std::string> msmtp = {"/usr/bin/msmtp", "-C",           config.string(), "-a",
                                            "sink",           kRecipients[0], kRecipients[1]};
    const bool sent = RunProgram(msmtp, message.string()) == 0;
    const std::string given = ReadWhole(message);
    if (!sent || ReadWhole(LastStored(sink)) != given) {
        std::printf("%s: msmtp's message %s\n", name,
                    sent ? "reached the sink altered" : "was refused");
        tarvex_bench::Misses().push_back(name);
        return;
    }
    std::printf("%s: one message of %zu bytes, the sink received the same bytes from both\n", name,
                given.size());

    const double startup = MsmtpStartupSeconds();
    std::vector<double> ours, theirs;
    auto parcelo = [&] {
        const auto start = std::chrono::steady_clock::now();
        for (int k = 0; k < kMailsPerTurn; ++k)
            if (!SendWithParcelo(report, port)) return 0.0;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return kMailsPerTurn / seconds;
    };
    auto peer = [&] {
        const auto start = std::chrono::steady_clock::now();
        for (int k = 0; k < kMailsPerTurn; ++k)
            if (RunProgram(msmtp, message.string()) != 0) return 0.0;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() -
            kMailsPerTurn * startup;
        return seconds > 0 ? kMailsPerTurn / seconds : 0.0;
    };
    for (int turn = 0; turn < 7; ++turn) {
        if (turn % 2 == 0) {
            ours.push_back(parcelo());
            theirs.push_back(peer());
        } else {
            theirs.push_back(peer());
            ours.push_back(parcelo());
        }
    }
    std::printf("%s: msmtp's start-up (an empty run, median of 21) %.2f ms, taken off\n", name,
                startup * 1e3);
    // At least half msmtp's rate once its start-up is taken off.
    tarvex_bench::SetGoal(name, "msmtp", 0.5);
    tarvex_bench::PrintComparison(name, ours, "mails/s", "msmtp", theirs, "mails/s");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--peak-child") == 0) return RunPeakChild(argv[2]);
    // A filter naming the hand-timed cases runs them (Google Benchmark knows nothing of them).
    bool peak = true, mail = true;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--benchmark_filter=", 0) != 0) continue;
        peak = argument.find("Peak") != std::string::npos;
        mail = argument.find("Mail") != std::string::npos;
    }
    const int port = mail ? StartSink(TempFolder() / "sink") : -1;
    const int result = tarvex_bench::RunComparisons(argc, argv, [&] {
        if (peak) RunPeakMemory();
        if (mail) RunMail(port);
    });
    SinkProcess().Stop();
    std::error_code error;
    fs::remove_all(TempFolder(), error);
    return result;
}
