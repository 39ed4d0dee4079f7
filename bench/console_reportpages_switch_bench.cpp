// The server total report panel switched between two devices of 200 standard monitors read from
// the stand-ins, on a 1920 x 1080 headless desktop. The console is started as the program starts
// it (the stand-in data server and web service in process over the sample fixtures and the
// servers' set, a command-line login as the sample administrator, the main frame up), so the
// panel reads as the console reads: each monitor's newest record with Datalane from "zqdb" of
// the device's log database server, its plug-in's fields from the template cache the login
// filled. The two devices (a CPU, Ping and two memory monitors, 16 disks and 180 interfaces
// each, with their newest records) are generated into the stand-in's data before the login.
// Figures, five turns of a switch to each device, the sides starting in turn: the time from the
// switch (the current node changed, message 2039) until every block is read and the queue is
// empty, against the bare Datalane reads of the same 200 newest records on one open handle (the
// floor); and the longest single message of the user-interface thread in that time, against the
// 16 ms frame budget. Wall time: the reads wait on the server, as an operator does.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "chart/chart.h"
#include "console/core/core_data_host.h"
#include "console/core/document_workers.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/program_arguments.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/frame/hq_main_frame.h"
#include "console/frame/main_frame_host.h"
#include "console/frame/register.h"
#include "console/navigation/register.h"
#include "console/pages/node/node_page_context.h"
#include "console/reportpages/total/hq_total_report_view.h"
#include "datalane/datalane.h"
#include "logged_in_console.h"
#include "platform/display.h"
#include "platform/paths.h"
#include "standins/data_server.h"
#include "standins/web_service.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kTurns = 5;
constexpr int kDisks = 16, kInterfaces = 180;
constexpr int kMonitors = 4 + kDisks + kInterfaces;
constexpr double kFrameBudgetMs = 16.0;
const std::string kServer = "127.0.0.1";
const char* const kDevices[] = {"1.SD.70", "1.SD.71"};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The monitors of a generated device: its standard sub-monitors, keyed as a server's template
// makes them, with their plug-ins.
std::vector<std::pair<std::string, const char*>> MonitorsOf(const std::string& device) {
    std::vector<std::pair<std::string, const char*>> out;
    const std::string sub = device + ".SubMonitor.";
    out.emplace_back(sub + "Ping_", "TotalPing");
    out.emplace_back(sub + "CPU_", "TotalUsage");
    out.emplace_back(sub + "PhysicalMemory_", "TotalUsage");
    out.emplace_back(sub + "MemoryInfo_", "TotalMemory");
    for (int i = 1; i <= kDisks; ++i)
        out.emplace_back(sub + "DiskInfo_" + std::to_string(i), "TotalDisk");
    for (int i = 1; i <= kInterfaces; ++i)
        out.emplace_back(sub + "Interface_" + std::to_string(i), "networkinterface");
    return out;
}

// Writes the two devices, their monitors and each monitor's newest records as a fixture set.
bool WriteDevices(const fs::path& folder) {
    fs::create_directories(folder);
    std::ofstream out(folder / "70_switch_devices.txt");
    const char* const stamp = "prop zq_updatedatatime text 2026-12-01 08:00:00\n";
    for (const char* device : kDevices) {
        out << "entity ZQSE " << device << "\nprop zqname text bench-" << device
            << "\nprop zqdevicetype text Server\\\\Windows\\\\Windows2019\n"
            << "prop _target_ip text 10.10.7.1\nprop zq_logdbserver text DB1\n"
            << "prop zqdisable text 0\n"
            << stamp;
        int n = 0;
        for (const auto& [id, plugin] : MonitorsOf(device)) {
            out << "entity ZQSE " << id << "\nprop zqname text " << id.substr(id.rfind('.') + 1)
                << "\nprop zqpluginname text " << plugin
                << "\nprop _frequency text 300\nprop zqdisable text 0\n"
                << stamp;
            if (std::string(plugin) == "TotalDisk")
                out << "prop _disk_Label text D" << ++n << ":\n";
        }
    }
    out << "database zqdb\n";
    for (const char* device : kDevices) {
        int n = 0;
        for (const auto& [id, plugin] : MonitorsOf(device)) {
            const std::string p = plugin;
            const double v = 10 + (++n % 80);
            out << "table " << id << "\nfield State int\nfield Error text\n";
            if (p == "TotalPing") {
                out << "field responsetime double\nfield successrate double\n";
                for (const char* at : {"now-10m", "now-5m"})
                    out << "record " << at << " | 1 |  | " << v / 10 << " | 100\n";
            } else if (p == "TotalMemory") {
                out << "field usage double\nfield usedpercent double\n";
                for (const char* at : {"now-10m", "now-5m"})
                    out << "record " << at << " | 1 |  | " << v << " | " << v << "\n";
            } else if (p == "networkinterface") {
                out << "field recivetraffic double\nfield sendtraffic double\n"
                    << "field InPks double\nfield OutPks double\n";
                for (const char* at : {"now-10m", "now-5m"})
                    out << "record " << at << " | 1 |  | " << v * 10 << " | " << v * 5 << " | " << v
                        << " | " << v << "\n";
            } else {
                out << "field usage double\n";
                for (const char* at : {"now-10m", "now-5m"})
                    out << "record " << at << " | 1 |  | " << v << "\n";
            }
        }
    }
    return static_cast<bool>(out);
}

using Console = tarvex_bench::LoggedInConsole;

bool Complete(CHqTotalReportView& panel) {
    return panel.PingLoaded() && panel.CpuLoaded() && panel.MemoryLoaded() && panel.DisksLoaded() &&
           panel.InterfacesListed();
}

struct Switch {
    double full = 0, stall = 0;
    bool complete = false;
    int disks = 0, rows = 0;
    double cpu = 0, response = 0;
};

// The panel switched to `node`: the switch itself, then every message until the panel is
// complete and the queue empty, each one timed.
Switch SwitchTo(CHqTotalReportView& panel, TreeData* node) {
    Switch s;
    const auto start = Clock::now();
    SetCurrentNode(node);
    panel.SendMessage(2039, 0, 0);
    s.stall = Ms(Clock::now() - start);
    const auto bound = start + std::chrono::seconds(30);
    MSG m;
    for (;;) {
        if (!::PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (Complete(panel) || Clock::now() > bound) break;
            ::Sleep(0);
            continue;
        }
        const auto at = Clock::now();
        ::TranslateMessage(&m);
        ::DispatchMessage(&m);
        s.stall = std::max(s.stall, Ms(Clock::now() - at));
    }
    s.full = Ms(Clock::now() - start);
    s.complete = Complete(panel);
    s.disks = static_cast<int>(panel.DiskIds().size());
    s.rows = panel.InterfaceList().GetItemCount();
    s.cpu = panel.CpuUsage();
    s.response = panel.ResponseTime();
    return s;
}

// The floor: the newest record of each of the device's monitors with Datalane on one open
// handle of "zqdb" (as the panel keeps its handle while the log database server is the same),
// every field of the row read. False when a read failed.
bool BareReads(void* db, const std::string& device, double* ms) {
    const auto start = Clock::now();
    int read = 0;
    for (const auto& monitor : MonitorsOf(device)) {
        void* set = reinterpret_cast<void*>(-1);
        void* cursor = reinterpret_cast<void*>(-1);
        int count = 0;
        if (SelectRecordByRecentCount(db, set, monitor.first, 1) == 1 &&
            GetRecordCount(set, count) == 1 && count == 1 && GetCursor(set, cursor) == 1) {
            std::map<std::string, vorn::VariableData> row;
            std::int64_t id = 0;
            vorn::TimeFace time;
            if (CursorNext(cursor, row, id, time) == 1 && !row.empty()) ++read;
            CloseCRHandle(cursor);
        }
        CloseRSHandle(set);
    }
    *ms = Ms(Clock::now() - start);
    return read == kMonitors;
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    std::vector<double> full, stall, floor;
    bool ok = true;
    {
        Console console;
        if (!console.Start("console_reportpages_switch_bench", kWidth, kHeight,
                           [](const fs::path& data, std::vector<std::string>& fixtures) {
                               fixtures.push_back(std::string(TARVEX_BENCH_FIXTURES) + "/servers");
                               fixtures.push_back((data / "devices").string());
                               return WriteDevices(data / "devices");
                           })) {
            std::fprintf(stderr, "console_reportpages_switch_bench: the console did not start\n");
            return 2;
        }
        chart::RegisterChartWindowClass();
        CHqDataDocoment& document = CHqBaseApp::GetInstance()->GetDataDocument();
        TreeData* nodes[2] = {nullptr, nullptr};
        for (int i = 0; i < 2; ++i) document.FindTreeData(kDevices[i], nodes[i]);
        if (nodes[0] == nullptr || nodes[1] == nullptr) {
            std::fprintf(stderr, "console_reportpages_switch_bench: the devices did not load\n");
            return 2;
        }
        void* db = reinterpret_cast<void*>(-1);
        if (OpenDB(kServer, "zqdb", "", "", db, 1) != 1) {
            std::fprintf(stderr, "console_reportpages_switch_bench: zqdb did not open\n");
            return 2;
        }
        CWnd owner;
        owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, kWidth,
                       kHeight, nullptr, nullptr);
        CHqTotalReportView panel;
        panel.Hooks().askYesNo = [](const std::string&, const std::string&) { return false; };
        panel.Hooks().disableForATime = [](TreeData*) { return false; };
        panel.Create(nullptr, "server", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                     CRect(0, 0, kWidth, kHeight), &owner, 0xE900);
        RegisterViewWindow(CHqTotalReportView::kWindowCode, panel.m_hWnd);
        console.display->PumpUntilIdle();
        // The first switch opens the handles and fills the caches: not a figure.
        SwitchTo(panel, nodes[1]);
        double ms = 0;
        BareReads(db, kDevices[0], &ms);
        for (int turn = 0; turn < 2 * kTurns; ++turn) {
            const int which = turn % 2;
            Switch s;
            const auto panelSide = [&] {
                s = SwitchTo(panel, nodes[which]);
                full.push_back(s.full);
                stall.push_back(s.stall);
            };
            const auto floorSide = [&] {
                if (!BareReads(db, kDevices[which], &ms)) {
                    std::fprintf(stderr, "console_reportpages_switch_bench: a bare read failed\n");
                    ok = false;
                }
                floor.push_back(ms);
            };
            if ((turn / 2) % 2 == 0) {
                panelSide();
                floorSide();
            } else {
                floorSide();
                panelSide();
            }
            // The generated records: Ping 1.1 ms, CPU at 12 %; zeros would mean the plug-ins'
            // fields were not found and nothing was kept.
            if (!s.complete || s.disks != kDisks || s.rows < kInterfaces || s.cpu != 12 ||
                s.response != 1.1) {
                std::fprintf(stderr,
                             "console_reportpages_switch_bench: the panel of %s is not complete "
                             "(%d disks, %d interface rows, CPU %g, Ping %g)\n",
                             kDevices[which], s.disks, s.rows, s.cpu, s.response);
                ok = false;
            }
            if (turn == 0)
                std::printf("device switch, 200 monitors: %d disks, %d interface rows shown\n",
                            s.disks, s.rows);
        }
        CloseDBHandle(db);
        RegisterViewWindow(CHqTotalReportView::kWindowCode, nullptr);
        panel.DestroyWindow();
        owner.DestroyWindow();
        console.display->PumpUntilIdle();
        SetCurrentNode(nullptr);
    }
    tarvex_bench::PrintComparison("device_switch_200_standins_full", full, "ms", "datalane_reads",
                                  floor, "ms");
    // No goal on the stall: the server panel reads its blocks on the user-interface thread, so
    // the line shows how far a switch is from the frame budget.
    tarvex_bench::PrintComparison("device_switch_200_standins_stall", stall, "ms", "frame",
                                  std::vector<double>(stall.size(), kFrameBudgetMs), "ms");
    if (!ok) tarvex_bench::Misses().push_back("the panel against the stand-ins");
    return tarvex_bench::CheckStatus(check);
}
