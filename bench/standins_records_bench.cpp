// Generated record sets (`standins/record_fixture.h`), records per second of wall time:
//   RecordSet100x1d   100 monitors x 1 day at 5 minutes (28,080 records, the mixed shapes),
//                     written straight into a new data folder in one call, against the same
//                     records written through the stand-in data server: a Datalane client
//                     creating each monitor's table and appending each record with its time
//                     (operation 19, one request per record), as a suite filling a server would;
//   RecordSet100x7d   100 monitors x 7 days at 5 minutes (196,560 records) in one call, ours
//                     against the goal of a whole set within two seconds.
// Both sides run in this process, in turns (ours, server, ours, server ...), each turn into a
// fresh folder; each figure is the median of its side's turns, printed with the lowest and
// highest turn.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "datalane/datalane.h"
#include "interleave.h"
#include "standins/data_server.h"
#include "standins/record_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTurns = 5;
constexpr int64_t kEnd = 1700006400;

standins::RecordSetShape Shape(int days) {
    standins::RecordSetShape shape;
    shape.monitors = standins::GeneratedMonitorIds({1000, 100, 4, 1});
    shape.monitors.resize(100);
    shape.shapes = standins::MixedRecordShapes();
    shape.span = int64_t{days} * 86400;
    shape.end = kEnd;
    return shape;
}

int64_t RecordCount(const standins::RecordSetShape& shape) {
    int64_t total = 0;
    for (std::size_t i = 0; i < shape.monitors.size(); ++i)
        total += standins::GeneratedRecords(shape, i).count();
    return total;
}

fs::path Folder(const char* side, int turn) {
    return fs::temp_directory_path() / ("tarvex-records-bench-" + std::to_string(::getpid()) + "-" +
                                        side + "-" + std::to_string(turn));
}

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Records per second of one bulk write into a fresh folder; 0 when it falls short.
double Ours(const standins::RecordSetShape& shape, int turn) {
    const fs::path folder = Folder("ours", turn);
    fs::remove_all(folder);
    const int64_t expected = RecordCount(shape);
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    const int64_t written = standins::WriteRecordSet(folder.string(), shape, &error);
    const double seconds = Seconds(start);
    fs::remove_all(folder);
    if (written != expected) {
        std::fprintf(stderr, "ours: %lld of %lld records: %s\n", static_cast<long long>(written),
                     static_cast<long long>(expected), error.c_str());
        return 0;
    }
    return written / seconds;
}

// Records per second of the same records through a data server on a fresh folder (started
// before the clock runs); 0 when a request fails.
double ThroughServer(const standins::RecordSetShape& shape, int turn) {
    const fs::path folder = Folder("server", turn);
    fs::remove_all(folder);
    double rate = 0;
    {
        standins::DataServerOptions options;
        options.data_dir = folder.string();
        standins::DataServer server(options);
        std::string error;
        if (!server.Start(&error)) {
            std::fprintf(stderr, "data server: %s\n", error.c_str());
            return 0;
        }
        SetServerPort(server.port());
        std::list<std::pair<std::string, unsigned char>> fields;
        for (const auto& field : standins::GeneratedRecordFields()) fields.push_back(field);
        const auto start = std::chrono::steady_clock::now();
        void* db = reinterpret_cast<void*>(-1);
        int64_t written = 0;
        bool ok = OpenDB("127.0.0.1", shape.database, "", "", db, 1) == 1;
        for (std::size_t i = 0; ok && i < shape.monitors.size(); ++i) {
            ok = CreateTable(db, shape.monitors[i], fields, 2, 0) == 1;
            standins::GeneratedRecords records(shape, i);
            int64_t time = 0;
            std::vector<vorn::VariableData> values;
            while (ok && records.Next(time, values)) {
                std::list<vorn::VariableData> list(values.begin(), values.end());
                ok = AppendRecordAndCtime(db, shape.monitors[i], list, time) == 1;
                written += ok ? 1 : 0;
            }
        }
        CloseDBHandle(db);
        const double seconds = Seconds(start);
        if (ok && written == RecordCount(shape)) {
            rate = written / seconds;
        } else {
            std::fprintf(stderr, "data server: a request failed after %lld records\n",
                         static_cast<long long>(written));
        }
    }
    fs::remove_all(folder);
    return rate;
}

struct Spread {
    double median = 0, low = 0, high = 0;
};

Spread SpreadOf(const std::vector<double>& rates) {
    Spread s;
    if (rates.empty()) return s;
    s.median = tarvex_bench::Median(rates);
    s.low = *std::min_element(rates.begin(), rates.end());
    s.high = *std::max_element(rates.begin(), rates.end());
    return s;
}

void PrintSpread(const char* name, const char* side, const Spread& s) {
    std::printf("%s: %s median %.0f records/s over %d turns (lowest %.0f, highest %.0f)\n", name,
                side, s.median, kTurns, s.low, s.high);
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);

    const standins::RecordSetShape day = Shape(1);
    std::vector<double> ours, server;
    for (int turn = 0; turn < kTurns; ++turn) {
        ours.push_back(Ours(day, turn));
        server.push_back(ThroughServer(day, turn));
    }
    const Spread o = SpreadOf(ours), s = SpreadOf(server);
    std::printf("RecordSet100x1d: %lld records a turn\n", static_cast<long long>(RecordCount(day)));
    PrintSpread("RecordSet100x1d", "ours", o);
    PrintSpread("RecordSet100x1d", "dataserver", s);
    tarvex_bench::SetGoal("RecordSet100x1d", "dataserver", 10);
    tarvex_bench::PrintComparison("RecordSet100x1d", o.median, "records/s", "dataserver", s.median,
                                  "records/s");

    // The whole week, ours only: at least 100,000 records a second (two seconds for the set).
    const standins::RecordSetShape week = Shape(7);
    std::vector<double> weekly;
    for (int turn = 0; turn < kTurns; ++turn) weekly.push_back(Ours(week, turn));
    const Spread w = SpreadOf(weekly);
    std::printf("RecordSet100x7d: %lld records a turn\n",
                static_cast<long long>(RecordCount(week)));
    PrintSpread("RecordSet100x7d", "ours", w);
    tarvex_bench::SetGoal("RecordSet100x7d", "goal", 1);
    tarvex_bench::PrintComparison("RecordSet100x7d", w.median, "records/s", "goal", 100000,
                                  "records/s");
    return tarvex_bench::CheckStatus(check);
}
