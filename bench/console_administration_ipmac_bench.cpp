// The IP-MAC binding page over a generated network: 100k observations (IpMac) behind 500
// switches of the ZQSE tree, half of the MACs authorised (RightIpMac), the event settings on.
//   ipmac_load_<n>k     the page's loader (CIpMacLoader::Run: the settings, every binding, every
//                       observation read through Datalane, each switch looked up once, every
//                       observation judged), against sqlite3 stepping over the observation rows in
//                       the stand-in data server's own table file (the floor: no protocol, no
//                       decoding of the values, no lookups).
//   ipmac_list_<n>k_repaint, _scroll_step
//                       the page's list holding every row, scrolled to its middle, on a 1920 x 1080
//                       headless desktop: a whole repaint and a line step, each composed, against
//                       Qt 5's QTableView over a model of as many rows and ten columns on the
//                       offscreen platform (console_reportpages_peer.cpp), and against the 16 ms
//                       frame budget.
// `--rows N` generates N observations instead (a small run to see the program work). The tables
// are written straight into the data folder before the stand-in data server starts in this
// process on loopback; the switches and settings go in as a fixture set. Wall time throughout.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "console/administration/ip_mac_binding_view.h"
#include "console/administration/ip_mac_loader.h"
#include "console_reportpages_peer.h"
#include "datalane/datalane.h"
#include "skin_session.h"
#include "standins/data_server.h"
#include "table_store.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kSwitches = 500;
constexpr int kTurns = 5;
constexpr int kViewRuns = 5;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr double kFrameBudgetMs = 16.0;
constexpr std::int64_t kFirstTime = 1767225600;  // 2026-01-01

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double MedianOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

std::string Mac(int row) {
    char text[24];
    std::snprintf(text, sizeof text, "00:1b:%02x:%02x:%02x:%02x", (row >> 24) & 255,
                  (row >> 16) & 255, (row >> 8) & 255, row & 255);
    return text;
}

std::string Ip(int row) {
    return "10." + std::to_string((row >> 16) & 255) + "." + std::to_string((row >> 8) & 255) +
           "." + std::to_string(row & 255);
}

std::string SwitchId(int s) { return "1.SD." + std::to_string(1000 + s); }
std::string SwitchIp(int s) {
    return "172.16." + std::to_string(s / 250) + "." + std::to_string(s % 250 + 1);
}

struct IpMacSet {
    explicit IpMacSet(int rows) : rows(rows) {
        dir = fs::temp_directory_path() /
              ("tarvex-administration-ipmac-bench-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        const fs::path folder = dir / "data" / "db";
        fs::create_directories(folder);
        {
            standins::TableStore store(folder.string());
            std::shared_ptr<standins::Database> db;
            if (store.OpenDatabase("zqdb", true, db) != 1) {
                std::fprintf(stderr, "no zqdb in %s\n", folder.c_str());
                return;
            }
            db->SkipSyncs();
            db->CreateTable("IpMac",
                            {{"Mac", 1},
                             {"Ip", 1},
                             {"PCName", 1},
                             {"Switch", 1},
                             {"SwitchIp", 1},
                             {"Port", 3},
                             {"Vlan", 1},
                             {"Remark", 1},
                             {"UpdateTime", 9}},
                            2, 0, "");
            db->CreateTable("RightIpMac", {{"Mac", 1}, {"Ip", 1}, {"DeviceIp", 1}, {"Port", 3}}, 2,
                            0, "");
            int row = 0;
            std::int64_t written = 0;
            db->AppendBulk(
                "IpMac",
                [&](std::int64_t& time, std::vector<vorn::VariableData>& values) {
                    if (row >= rows) return false;
                    const int s = row % kSwitches;
                    time = kFirstTime + row;
                    values.assign(9, vorn::VariableData());
                    values[0].SetString(Mac(row).c_str());
                    values[1].SetString(Ip(row).c_str());
                    values[2].SetString(("pc-" + std::to_string(row)).c_str());
                    values[3].SetString(SwitchId(s).c_str());
                    values[4].SetString(SwitchIp(s).c_str());
                    values[5].SetInt(row / kSwitches % 48 + 1);
                    values[6].SetString("10");
                    values[7].SetString(row % 7 == 0 ? "printer room" : "");
                    values[8].SetTimeFace(vorn::TimeFace(time));
                    ++row;
                    return true;
                },
                &written);
            observations = written;
            // Every second MAC authorised; one in five of those with another IP.
            row = 0;
            db->AppendBulk(
                "RightIpMac",
                [&](std::int64_t& time, std::vector<vorn::VariableData>& values) {
                    if (row >= rows) return false;
                    time = kFirstTime + row;
                    values.assign(4, vorn::VariableData());
                    values[0].SetString(Mac(row).c_str());
                    values[1].SetString(Ip(row % 10 == 0 ? row + 1 : row).c_str());
                    values[2].SetString(SwitchIp(row % kSwitches).c_str());
                    values[3].SetInt(row / kSwitches % 48 + 1);
                    row += 2;
                    return true;
                },
                &written);
        }
        standins::DataServerOptions options;
        options.data_dir = (dir / "data").string();
        data = std::make_unique<standins::DataServer>(options);
        std::string error;
        if (!data->Start(&error)) std::fprintf(stderr, "data server: %s\n", error.c_str());
        SetServerPort(data->port());
        const fs::path fixtures = dir / "fixtures";
        fs::create_directories(fixtures);
        {
            std::ofstream out(fixtures / "switches.txt");
            for (int s = 0; s < kSwitches; ++s)
                out << "entity ZQSE " << SwitchId(s) << "\nprop zqname text sw-" << s
                    << "\nprop _target_ip text " << SwitchIp(s) << "\n";
            out << "key NNM IpMacEvent\nprop zq_different text 1\nprop zq_haveNewIp text 1\n"
                   "prop zq_haveTheseIp text 1\nprop zq_diffip int 0\n"
                   "prop zq_alertip text 10.0.0.0-10.0.255.255;10.1.0.0-10.1.0.255\n"
                   "prop zq_days text 30\n";
        }
        if (!data->LoadFixtures(fixtures.string(), &error))
            std::fprintf(stderr, "fixtures: %s\n", error.c_str());
        std::printf("IpMac: %lld observations behind %d switches\n",
                    static_cast<long long>(observations), kSwitches);
    }
    ~IpMacSet() {
        data.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    int rows;
    fs::path dir;
    std::unique_ptr<standins::DataServer> data;
    std::int64_t observations = 0;
};

// One run of the page's loader; its records, or none when it failed.
std::vector<std::unique_ptr<CIpMac>> LoadOurs(IpMacSet& set, double* ms) {
    CIpMacLoader loader;
    loader.m_strServer = "127.0.0.1";
    const auto start = Clock::now();
    const CIpMacLoader::Outcome outcome = loader.Run();
    *ms = Ms(Clock::now() - start);
    if (outcome != CIpMacLoader::Outcome::kDone ||
        static_cast<std::int64_t>(loader.m_records.size()) != set.observations ||
        loader.m_nLookups != std::min<std::int64_t>(kSwitches, set.observations)) {
        std::fprintf(stderr, "loader: outcome %d, %zu records, %d lookups\n",
                     static_cast<int>(outcome), loader.m_records.size(), loader.m_nLookups);
        return {};
    }
    return std::move(loader.m_records);
}

// The floor: sqlite3 stepping over the observation rows in the data server's table file, their
// value blobs touched.
double LoadSqlite(IpMacSet& set) {
    const std::string path = (set.dir / "data" / "db" / "zqdb.sqlite").string();
    sqlite3* db = nullptr;
    // Opened once per run, read-only, the statement prepared and stepped as sqlite's
    // documentation recommends for a full scan.
    const auto start = Clock::now();
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return -1;
    }
    sqlite3_stmt* find = nullptr;
    sqlite3_prepare_v2(db, "SELECT number FROM dl_tables WHERE name = ?", -1, &find, nullptr);
    sqlite3_bind_text(find, 1, "IpMac", -1, SQLITE_STATIC);
    const std::int64_t number =
        sqlite3_step(find) == SQLITE_ROW ? sqlite3_column_int64(find, 0) : 0;
    sqlite3_finalize(find);
    const std::string sql =
        "SELECT id, time, vals FROM rec_" + std::to_string(number) + " ORDER BY time, id";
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
    sqlite3_close(db);
    const double ms = Ms(Clock::now() - start);
    if (rows != set.observations) {
        std::fprintf(stderr, "sqlite3 read %lld rows\n", static_cast<long long>(rows));
        return -1;
    }
    benchmark::DoNotOptimize(bytes);
    return ms;
}

struct ViewFigures {
    std::vector<double> repaint, scroll;
};

void OurTurn(tarvex_bench::SkinSession& session, CDSListCtrl& list, ViewFigures* figures) {
    std::vector<double> repaint, scroll;
    for (int i = 0; i < kViewRuns; ++i) {
        const auto start = Clock::now();
        list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        session.Pump();
        repaint.push_back(Ms(Clock::now() - start));
    }
    for (int i = 0; i < kViewRuns; ++i) {
        const auto start = Clock::now();
        list.SendMessage(WM_VSCROLL, MAKEWPARAM(i % 2 == 0 ? SB_LINEDOWN : SB_LINEUP, 0), 0);
        list.UpdateWindow();
        session.Pump();
        scroll.push_back(Ms(Clock::now() - start));
    }
    figures->repaint.push_back(MedianOf(repaint));
    figures->scroll.push_back(MedianOf(scroll));
}

void QtTurn(reportpages_peer::View& view, ViewFigures* figures) {
    std::vector<double> repaint, scroll;
    for (int i = 0; i < kViewRuns; ++i) repaint.push_back(view.Repaint());
    for (int i = 0; i < kViewRuns; ++i) scroll.push_back(view.Step(i % 2 == 0));
    figures->repaint.push_back(MedianOf(repaint));
    figures->scroll.push_back(MedianOf(scroll));
}

// The page holding `records` (handed over as the worker hands them), its list at its middle,
// against Qt's table of as many rows.
void CompareList(tarvex_bench::SkinSession& session, const std::string& name,
                 std::vector<std::unique_ptr<CIpMac>> records) {
    CWnd parent;
    parent.CreateEx(0, nullptr, "bench", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, kWidth,
                    kHeight, nullptr, nullptr);
    CIpMacBindingView page;
    page.Create(nullptr, "ipmac", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                CRect(0, 0, kWidth, kHeight), &parent, 0xE900);
    page.SendMessage(WM_SIZE, 0, MAKELPARAM(kWidth, kHeight));
    const int rows = static_cast<int>(records.size());
    page.SendMessage(CIpMacBindingView::kClearMessage, 0, 0);
    for (std::unique_ptr<CIpMac>& record : records)
        if (page.SendMessage(CIpMacBindingView::kRowMessage, 0,
                             reinterpret_cast<LPARAM>(record.get())) == 1)
            static_cast<void>(record.release());
    CDSListCtrl& list = page.List();
    list.Relayout();
    list.Invalidate(TRUE);
    session.Pump();
    while (list.GetTopIndex() < rows / 2) {
        const int top = list.GetTopIndex();
        list.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
        if (list.GetTopIndex() == top) break;
    }
    session.Pump();
    CRect client;
    list.GetClientRect(&client);
    std::unique_ptr<reportpages_peer::View> qt = reportpages_peer::View::Table(
        rows, CIpMacBindingView::kColumnCount, 20, client.Width(), client.Height());
    ViewFigures a, b;
    for (int turn = 0; turn < kTurns; ++turn) {
        if (turn % 2 == 0) {
            OurTurn(session, list, &a);
            QtTurn(*qt, &b);
        } else {
            QtTurn(*qt, &b);
            OurTurn(session, list, &a);
        }
    }
    tarvex_bench::PrintComparison(name + "_repaint", a.repaint, "ms", "qt5", b.repaint, "ms");
    tarvex_bench::PrintComparison(name + "_scroll_step", a.scroll, "ms", "qt5", b.scroll, "ms");
    for (const auto& [what, figures] :
         {std::pair<const char*, const std::vector<double>*>{"_repaint", &a.repaint},
          {"_scroll_step", &a.scroll}}) {
        tarvex_bench::SetGoal(name + what + "_budget", "frame", 1.0, true);
        tarvex_bench::PrintComparison(name + what + "_budget", *figures, "ms", "frame",
                                      std::vector<double>(figures->size(), kFrameBudgetMs), "ms");
    }
    page.DestroyWindow();
    parent.DestroyWindow();
    session.Pump();
}

int TakeRows(int* argc, char** argv, int fallback) {
    for (int i = 1; i + 1 < *argc; ++i) {
        if (std::strcmp(argv[i], "--rows") != 0) continue;
        const int rows = std::atoi(argv[i + 1]);
        for (int j = i; j + 2 <= *argc; ++j) argv[j] = argv[j + 2];
        *argc -= 2;
        return rows > 0 ? rows : fallback;
    }
    return fallback;
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    const int rows = TakeRows(&argc, argv, 100000);
    SetTimeout(120);
    SetMaxReplyLength(1024u * 1024u * 1024u);
    tarvex_bench::SkinSession session("console_administration_ipmac_bench", kWidth, kHeight);
    IpMacSet set(rows);
    const std::string size =
        rows >= 1000 ? std::to_string(rows / 1000) + "k" : std::to_string(rows);
    std::vector<double> ours, floor;
    std::vector<std::unique_ptr<CIpMac>> kept;
    bool failed = false;
    for (int turn = 0; turn < kTurns && !failed; ++turn) {
        // The side that starts moves on from turn to turn.
        double a = 0, b = 0;
        if (turn % 2 == 0) {
            kept = LoadOurs(set, &a);
            b = LoadSqlite(set);
        } else {
            b = LoadSqlite(set);
            kept = LoadOurs(set, &a);
        }
        failed = kept.empty() || b < 0;
        ours.push_back(a);
        floor.push_back(b);
    }
    if (failed) {
        std::fprintf(stderr, "console_administration_ipmac_bench: a load failed\n");
        return 1;
    }
    // Ours carries every row through the server's packing, the protocol and the decoding into
    // records, and judges each; the floor only steps over the file. Printed without a goal.
    tarvex_bench::PrintComparison("ipmac_load_" + size, ours, "ms", "sqlite3", floor, "ms");
    if (reportpages_peer::Start()) {
        CompareList(session, "ipmac_list_" + size, std::move(kept));
        reportpages_peer::Stop();
    } else {
        std::fprintf(stderr, "console_administration_ipmac_bench: Qt did not start\n");
    }
    return tarvex_bench::CheckStatus(check);
}
