// The configuration file tree of the manager panel (CNetConfigTreeView) over a device with 10^4
// generated file keys (9,000 files, downloads and imports spread over 60 days, and 1,000
// versions, each under the file before it), in the stand-in data server and web service of this
// process, on a 1920 x 1080 headless desktop:
//   load     the tree's load from the request to the painted tree: the list asked of the server
//            ("GetAllFileData"), the loader's plan of day folders and files, the items made on
//            the user-interface thread, and a frame; against the bare request of the same list
//            on a request object of its own (what any reader of the list pays);
//   first    from the list's arrival to the first painted tree (the loader's plan, the day and
//            origin folders made, the root opened and drawn), against the 16 ms budget;
//   whole    from the list's arrival to the whole tree painted (the files made in the slices
//            that follow), against the 16 ms budget and against Qt 5's QTreeView over a
//            QStandardItemModel filled with the same items on the offscreen platform
//            (console_netconfig_files_peer.cpp; Qt is given the items ready, not the list);
//   step     the longest step of the user-interface thread's loop on the way (a message
//            dispatched, or the loader's sent messages answered), against the 16 ms budget;
//   repaint  one more frame of the loaded tree (median of 20), against the 16 ms budget.
// Five turns, the side that starts a turn alternating; wall time (both wait on the servers);
// ratios of the times (lower is better).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "bench_timing.h"
#include "console/controls/batch_import_dlg.h"
#include "console/core/hq_base_app.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/data/comm_obj.h"
#include "console/data/comm_obj_parts.h"
#include "console/netconfig/net_config_file_plan.h"
#include "console/netconfig/net_config_request.h"
#include "console/netconfig/net_config_tree_view.h"
#include "console_netconfig_files_peer.h"
#include "datalane/datalane.h"
#include "fixture_standins.h"
#include "skin/controls/ds_paint_target.h"
#include "skin_session.h"
#include "standins/data_server.h"
#include "standins/web_service.h"

class CHqBaseAppTestAccess {
public:
    static void SetTextTable(CHqBaseApp& app, CResourceIni* table) { app.m_pTextTable = table; }
};

namespace {

namespace fs = std::filesystem;
using tarvex_bench::MillisecondsSince;
using Clock = tarvex_bench::SkinClock;

constexpr double kFrameBudgetMs = 16.0;
constexpr int kTurns = 5;
constexpr int kFrames = 20;
int g_keys = 10000;  // an argument gives another count
constexpr const char* kDevice = "1.SD.1000";

void Expect(bool done, const std::string& what) {
    if (done) return;
    std::fprintf(stderr, "console_netconfig_files_bench: %s\n", what.c_str());
    tarvex_bench::Misses().push_back(what);
}

// "YYYY-MM-DD hh-mm-ss" of local time `daysBack` days and `seconds` before now.
std::string StampBefore(int daysBack, int seconds) {
    const std::time_t at = std::time(nullptr) - daysBack * 86400 - seconds;
    std::tm local{};
    localtime_r(&at, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H-%M-%S", &local);
    return text;
}

struct Servers : tarvex_bench::FixtureStandins {
    Servers() : FixtureStandins("tarvex-console_netconfig_files_bench") {
        {
            std::ofstream out(Fixtures() / "10_files.txt");
            out << "entity ZQSE " << kDevice << "\nprop zqname text big-sw\nprop zqtype text 2\n";
            int file = 0;
            for (int n = 0; n < g_keys; ++n) {
                const bool version = n % 10 == 9;
                std::string key = std::string(kDevice) + ".NetConfig." + std::to_string(file);
                if (version)
                    key += ".1";
                else
                    key = std::string(kDevice) + ".NetConfig." + std::to_string(++file);
                const int day = (n * 7) % 60;
                out << "entity ZQSE " << key << "\nprop zqname text "
                    << (version ? "edited " : "cfg ") << n << "\nprop zqkind text "
                    << (n % 3 == 0 ? "import" : "download") << "\nprop zqtime text "
                    << StampBefore(day, n % 3600) << "\nprop zqcontent text hostname sw\\r\\n\n";
            }
        }
        ok = Start();
    }
    bool ok = false;
};

struct OurTimes {
    double load = 0, first = 0, fromReply = 0, longestStep = 0, repaint = 0;
    int files = 0;
};

OurTimes MeasureOurs(tarvex_bench::SkinSession& session, Servers& servers, CWnd& host) {
    OurTimes t;
    CBatchImportDlg pane;
    pane.Create(CBatchImportDlg::kTemplate, &host);
    CNetConfigTreeView tree;
    tree.SetServer("127.0.0.1", servers.WebPort(), "{console}");
    tree.SetProgressPane(&pane);
    tree.m_notice = [](const std::string& text) {
        std::fprintf(stderr, "console_netconfig_files_bench: told \"%s\"\n", text.c_str());
    };
    tree.m_currentNode = [](std::string& id, std::string& name) {
        id = kDevice;
        name = "big-sw";
        return true;
    };
    tree.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | WS_TABSTOP |
                    CNetConfigTreeView::kTreeStyle,
                CRect(0, 0, 400, 1040), &host, CNetConfigTreeView::kTreeId);
    session.Pump();
    auto start = Clock::now();
    const bool loaded = tree.LoadNetConfigTree();
    // The list is in: the request answered on this thread, the loader started on it.
    const auto replied = Clock::now();
    // The user-interface thread's loop: the loader's sent messages answered, the posted ones
    // (the tree's slices, its layout, the pane's) dispatched, every step timed. The step that
    // makes the plan's first items ends with the tree drawn (the root's expansion draws it at
    // once); the load ends when the loader has and no item is pending.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    MSG message;
    t.first = -1;
    while (std::chrono::steady_clock::now() < deadline) {
        const auto step = Clock::now();
        if (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessage(&message);
        }
        t.longestStep = std::max(t.longestStep, MillisecondsSince(step));
        const CNetConfigTreeView::Node* root = tree.GetRootNodeItem();
        if (t.first < 0 && root != nullptr && root->pChild != nullptr)
            t.first = MillisecondsSince(replied);
        if (t.first >= 0 && (!tree.Loader().Running() || tree.Loader().Finished()) &&
            tree.PendingItems() == 0)
            break;
    }
    skin::DrawControlNow(&tree);
    t.load = MillisecondsSince(start);
    t.fromReply = MillisecondsSince(replied);
    Expect(loaded, "the tree loaded");
    t.files = tree.GetFileCount();
    session.Pump();
    std::vector<double> frames;
    for (int i = 0; i < kFrames; ++i) {
        start = Clock::now();
        skin::DrawControlNow(&tree);
        frames.push_back(MillisecondsSince(start));
    }
    t.repaint = tarvex_bench::SpreadOf(frames).median;
    tree.StopWorkers();
    tree.DestroyWindow();
    pane.DestroyWindow();
    session.Pump();
    return t;
}

// The items the tree makes of the list, for the peer.
std::vector<netconfig_files_peer::Item> PlanItems(Servers& servers) {
    CCommObj request(SharedText("127.0.0.1"), servers.WebPort(), SharedText("{console}"));
    ClearTaskRecord(request);
    request.m_strId = (std::string(kDevice) + ".NetProperty").c_str();
    request.m_strServer = "127.0.0.1";
    std::vector<netconfig_files_peer::Item> items;
    if (!CCommObj::SendMonitorCommand(request, "", kGetAllFileDataCommand)) return items;
    auto& sections = request.Parts().m_commandTexts->m_fileSections;
    NetConfigFilePlan plan(DateOf(vorn::TimeFace::GetNowTime()));
    for (const auto& [key, name] : sections[0]) {
        const auto kind = sections[1].find(key);
        const auto time = sections[2].find(key);
        if (!plan.AddEntry(key, name, kind != sections[1].end() ? kind->second : std::string(),
                           time != sections[2].end() ? time->second : std::string()))
            break;
    }
    for (const NetConfigFilePlan::Item& item : plan.Items())
        items.push_back({item.text, item.parent >= 0 ? item.parent : -1});
    return items;
}

// The bare request of the same list: its count of keys.
double MeasureRequest(Servers& servers, int& keys) {
    CCommObj request(SharedText("127.0.0.1"), servers.WebPort(), SharedText("{console}"));
    const auto start = Clock::now();
    ClearTaskRecord(request);
    request.m_strId = (std::string(kDevice) + ".NetProperty").c_str();
    request.m_strServer = "127.0.0.1";
    keys = CCommObj::SendMonitorCommand(request, "", kGetAllFileDataCommand)
               ? static_cast<int>(request.Parts().m_commandTexts->m_fileSections[0].size())
               : 0;
    return MillisecondsSince(start);
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    if (argc > 1 && std::atoi(argv[1]) >= 10) g_keys = std::atoi(argv[1]);
    std::vector<OurTimes> ours;
    std::vector<double> requests, qt;
    if (!netconfig_files_peer::Start()) {
        std::fprintf(stderr, "console_netconfig_files_bench: Qt did not start\n");
        return 2;
    }
    {
        tarvex_bench::SkinSession session("console_netconfig_files_bench", 1920, 1080);
        auto* table = new CResourceIni;  // the application's from here on
        if (!table->LoadTextModule()) {
            std::fprintf(stderr, "console_netconfig_files_bench: no text module\n");
            return 2;
        }
        AfxSetResourceHandle(table->m_hTextModule);
        CHqBaseAppTestAccess::SetTextTable(*CHqBaseApp::GetInstance(), table);
        SetNoticeBoxMode(NoticeBoxMode::kStandardError);
        Servers servers;
        if (!servers.ok) return 2;
        CWnd host;
        host.CreateEx(0, nullptr, "files host", WS_POPUP | WS_VISIBLE, 0, 0, 1920, 1080, nullptr,
                      nullptr);
        int keys = 0;
        const netconfig_files_peer::Items* items =
            netconfig_files_peer::MakeItems("big-sw", PlanItems(servers));
        for (int turn = 0; turn < kTurns; ++turn) {
            if (turn % 2 == 1) {
                requests.push_back(MeasureRequest(servers, keys));
                qt.push_back(netconfig_files_peer::Fill(*items, 400, 1040));
            }
            ours.push_back(MeasureOurs(session, servers, host));
            if (turn % 2 == 0) {
                requests.push_back(MeasureRequest(servers, keys));
                qt.push_back(netconfig_files_peer::Fill(*items, 400, 1040));
            }
            Expect(keys == g_keys, "the server lists every key");
            Expect(ours.back().files == g_keys, "the tree holds every file and version");
        }
        netconfig_files_peer::FreeItems(items);
        host.DestroyWindow();
        session.Pump();
        CHqBaseApp::DeleteInstance();
        AfxSetResourceHandle(nullptr);
    }
    const std::string size = std::to_string(g_keys) + " keys";
    std::vector<double> loads, firsts, fromReply, steps, repaints;
    for (const OurTimes& t : ours) {
        loads.push_back(t.load);
        firsts.push_back(t.first);
        fromReply.push_back(t.fromReply);
        steps.push_back(t.longestStep);
        repaints.push_back(t.repaint);
    }
    tarvex_bench::PrintComparison("netconfig file tree load to a painted tree, " + size, loads,
                                  "ms", "bare GetAllFileData request", requests, "ms");
    tarvex_bench::PrintAgainstBudget(
        "netconfig file tree from the reply to the first painted tree, " + size, firsts, "ms",
        "budget", kFrameBudgetMs);
    const std::string reply =
        "netconfig file tree from the reply to the whole tree painted, " + size;
    tarvex_bench::PrintComparison(reply, fromReply, "ms", "Qt 5 QTreeView", qt, "ms");
    tarvex_bench::PrintComparison(reply, fromReply, "ms", "budget",
                                  std::vector<double>(fromReply.size(), kFrameBudgetMs), "ms");
    tarvex_bench::PrintAgainstBudget(
        "netconfig file tree longest user-interface step of the load, " + size, steps, "ms",
        "budget", kFrameBudgetMs);
    tarvex_bench::PrintAgainstBudget("netconfig file tree repaint, " + size, repaints, "ms",
                                     "budget", kFrameBudgetMs);
    netconfig_files_peer::Stop();
    return tarvex_bench::CheckStatus(check);
}
