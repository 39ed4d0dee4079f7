// The configuration log reader of the network-configuration pages over a generated log table:
//   LoadRecords  10^5 rows of "NetDevConfMgrLog" (1k devices' configuration monitors, 100
//                backups each, every row a 4 KiB ZIP of the running configuration) read whole
//                through Datalane into log records, the node's ten latest picked, as the group
//                and summary pages' loader does; against sqlite3 stepping over the same rows in
//                the stand-in data server's own table file (the floor: no protocol, no decoding
//                of the values, the blobs only touched).
//   LoadRecords at the default reply limit
//                the same at Datalane's default limit of 256 MiB, where the one reply is
//                refused and the reader reads in time spans.
// The table is written straight into the data folder before the stand-in data server starts; the
// server runs in this process on loopback. Wall time: the loader thread waits for all of it.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "console/netconfig/net_mng_report_data.h"
#include "datalane/datalane.h"
#include "outside_zip/zip_archive.h"
#include "standins/data_server.h"
#include "table_store.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDevices = 1000;
constexpr int kBackupsPerDevice = 100;
constexpr int kRows = kDevices * kBackupsPerDevice;
constexpr std::size_t kArchiveBytes = 4096;
constexpr int kArchiveKinds = 8;
constexpr std::int64_t kFirstTime = 1767225600;  // 2026-01-01
constexpr const char* kTable = "NetDevConfMgrLog";
constexpr unsigned kDefaultReplyLimit = 256u * 1024u * 1024u;

std::string DeviceId(int device) {
    return "1.SG." + std::to_string(device / 100 + 1) + ".SD." + std::to_string(device + 1);
}

// A running configuration zipped (stored) into an archive of kArchiveBytes, give or take the
// entry's header: `kind` varies the text.
std::string Archive(int kind) {
    std::string config;
    for (int line = 0; config.size() < kArchiveBytes - 160; ++line)
        config += "interface GigabitEthernet0/" + std::to_string(line) + " description uplink-" +
                  std::to_string(kind) + "\n";
    CZipMemFile bytes;
    CZipArchive archive;
    archive.Open(bytes, CZipArchive::zipCreate);
    CZipMemFile entry(config.data(), config.size());
    archive.AddNewFile(entry, "running-config.txt", 0);
    archive.Close();
    return std::string(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetLength());
}

struct LogSet {
    LogSet() {
        dir = fs::temp_directory_path() /
              ("tarvex-netconfig-logs-bench-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        const fs::path folder = dir / "data" / "db";
        fs::create_directories(folder);
        std::vector<std::string> archives;
        for (int k = 0; k < kArchiveKinds; ++k) archives.push_back(Archive(k));
        {
            standins::TableStore store(folder.string());
            std::shared_ptr<standins::Database> db;
            if (store.OpenDatabase("zqdb", true, db) != 1) {
                std::fprintf(stderr, "no zqdb in %s\n", folder.c_str());
                return;
            }
            db->SkipSyncs();
            db->CreateTable(kTable,
                            {{"CurState", 3}, {"MonitorId", 1}, {"CreateTime", 9}, {"Config", 8}},
                            2, 0, "");
            int row = 0;
            std::int64_t written = 0;
            db->AppendBulk(
                kTable,
                [&](std::int64_t& time, std::vector<vorn::VariableData>& values) {
                    if (row >= kRows) return false;
                    const int device = row % kDevices;
                    time = kFirstTime + row * 60;
                    const std::string& zip =
                        archives[static_cast<std::size_t>(row % kArchiveKinds)];
                    values.assign(4, vorn::VariableData());
                    values[0].SetInt(1);
                    values[1].SetString((DeviceId(device) + ".SubMonitor.NetDevConfMgr").c_str());
                    values[2].SetTimeFace(vorn::TimeFace(time));
                    values[3].SetBinary(zip.data(), static_cast<int>(zip.size()), true);
                    ++row;
                    return true;
                },
                &written);
            rows = written;
            archive = archives[0].size();
        }
        standins::DataServerOptions options;
        options.data_dir = (dir / "data").string();
        data = std::make_unique<standins::DataServer>(options);
        std::string error;
        if (!data->Start(&error)) std::fprintf(stderr, "data server: %s\n", error.c_str());
        SetServerPort(data->port());
        std::printf("log table: %lld rows, archives of %zu bytes\n", static_cast<long long>(rows),
                    archive);
    }
    ~LogSet() {
        data.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    std::unique_ptr<standins::DataServer> data;
    std::int64_t rows = 0;
    std::size_t archive = 0;
};

LogSet& TheSet() {
    static LogSet set;
    return set;
}

void LoadRecords_ours(benchmark::State& state) {
    LogSet& set = TheSet();
    for (auto _ : state) {
        // A new reader each time: one reads nothing again for the node it read last.
        CNetMngReportData reader("127.0.0.1");
        reader.LoadRecords(DeviceId(kDevices / 2));
        if (static_cast<std::int64_t>(reader.AllRecords().size()) != set.rows ||
            reader.ResultRecords().size() != CNetMngReportData::kLatestCount) {
            std::fprintf(stderr, "read %zu of %lld, %zu latest\n", reader.AllRecords().size(),
                         static_cast<long long>(set.rows), reader.ResultRecords().size());
            state.SkipWithError("records missing");
        }
    }
    state.SetItemsProcessed(state.iterations() * set.rows);
}

// The same read at the client's default reply limit: the one reply is refused and the reader
// reads the table in time spans (each halved until it fits).
void LoadRecordsAtDefaultLimit_ours(benchmark::State& state) {
    const unsigned raised = GetMaxReplyLength();
    SetMaxReplyLength(kDefaultReplyLimit);
    LoadRecords_ours(state);
    SetMaxReplyLength(raised);
}

void LoadRecords_sqlite3(benchmark::State& state) {
    LogSet& set = TheSet();
    const std::string path = (set.dir / "data" / "db" / "zqdb.sqlite").string();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        state.SkipWithError("no table file");
        sqlite3_close(db);
        return;
    }
    sqlite3_stmt* find = nullptr;
    sqlite3_prepare_v2(db, "SELECT number FROM dl_tables WHERE name = ?", -1, &find, nullptr);
    sqlite3_bind_text(find, 1, kTable, -1, SQLITE_STATIC);
    const std::int64_t number =
        sqlite3_step(find) == SQLITE_ROW ? sqlite3_column_int64(find, 0) : 0;
    sqlite3_finalize(find);
    const std::string sql =
        "SELECT id, time, vals FROM rec_" + std::to_string(number) + " ORDER BY time, id";
    for (auto _ : state) {
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &select, nullptr);
        std::int64_t rows = 0;
        std::size_t bytes = 0;
        while (sqlite3_step(select) == SQLITE_ROW) {
            ++rows;
            const auto* blob = static_cast<const unsigned char*>(sqlite3_column_blob(select, 2));
            const int size = sqlite3_column_bytes(select, 2);
            bytes += static_cast<std::size_t>(size) + (size > 0 ? blob[size - 1] : 0);
        }
        sqlite3_finalize(select);
        if (rows != set.rows) state.SkipWithError("records missing");
        benchmark::DoNotOptimize(bytes);
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * set.rows);
}

}  // namespace

int main(int argc, char** argv) {
    SetTimeout(120);
    // The whole table comes back as one reply of about 410 MB, above the client's default limit
    // of 256 MiB: with it the one reply is refused (108) and the reader falls back to time spans
    // (the second case). The limit is raised for the first case so that the single read itself
    // is measured.
    SetMaxReplyLength(1024u * 1024u * 1024u);
    // Ours carries every row's 4 KiB through the stand-in server's packing, the protocol and the
    // value decoding into maps; the floor only steps over the file. Printed without a goal.
    tarvex_bench::RegisterInTurns(
        "LoadRecords", {{"ours", LoadRecords_ours}, {"sqlite3", LoadRecords_sqlite3}},
        [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond)->Iterations(1); });
    tarvex_bench::RegisterInTurns(
        "LoadRecords at the default reply limit",
        {{"ours", LoadRecordsAtDefaultLimit_ours}, {"sqlite3", LoadRecords_sqlite3}},
        [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond)->Iterations(1); });
    return tarvex_bench::RunComparisons(argc, argv);
}
