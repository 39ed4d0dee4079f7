// The reports pane over 10k definitions on the headless desktop: the trees built on the first
// 2137 with 10k averaged reports read from the stand-in data server (the whole build, server
// reads included), the same tree built from a family of 10k definitions in memory (the tree's
// own share), a definition clicked (the bar and page events and the page's message, then a
// frame), and the category of 10k definitions closed and opened again with a frame. The build
// is held against its 1 s goal, the click and the expand against the 16 ms frame budget, and the
// in-memory build and the expand against Qt 5's QTreeView over a QStandardItemModel holding the
// same category and labels on the offscreen platform (console_events_peer.cpp, whose groups and
// rules stand for categories and definitions). Wall time: each case is what the operator waits
// for on the user-interface thread.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "bench_timing.h"
#include "console/core/hq_base_app.h"
#include "console/core/resource_ini.h"
#include "console/core/view_event_bus.h"
#include "console/navigation/hq_report_tree_view.h"
#include "console/navigation/report_family.h"
#include "console_events_peer.h"
#include "datalane/datalane.h"
#include "platform/resources.h"
#include "skin/controls/ds_paint_target.h"
#include "skin_session.h"
#include "standins/data_server.h"

// The application's text table, as the console sets it at start-up: the pane tells its categories
// by their texts.
class CHqBaseAppTestAccess {
public:
    static void SetTextTable(CHqBaseApp& app, CResourceIni* table) { app.m_pTextTable = table; }
};

namespace {

using tarvex_bench::MedianMs;
using tarvex_bench::MillisecondsSince;
using Clock = tarvex_bench::SkinClock;

constexpr int kDefinitions = 10000;
constexpr double kFrameBudgetMs = 16.0;
constexpr double kBuildGoalMs = 1000.0;
constexpr int kTurns = 5;

// 10k averaged reports with one curve each, as fixture lines.
void WriteReports(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / "90_reports.txt");
    out << "key ZQ_INI avgreport\nprop RealMax int " << kDefinitions + 1 << "\n";
    for (int n = 1; n <= kDefinitions; ++n) {
        out << "key ZQ_INI avgreport\\RealO" << n << "\nprop RealId int " << n
            << "\nprop Label text report " << n << "\nprop ParamMax int 2\n";
        out << "key ZQ_INI avgreport\\RealO" << n << "\\Param1\nprop Monitor text 1.SD." << n
            << ".SubMonitor.Cpu_1\nprop Field text usage\nprop Scale text 1\nprop Id int 1\n";
    }
}

// The traffic family of 10k definitions in memory.
struct Definition {
    std::string label;
    void* item = nullptr;
};
std::vector<Definition>& Traffic() {
    static std::vector<Definition> definitions;
    return definitions;
}
class MemoryFamily : public ReportFamily {
public:
    void Load(const std::string&, void*&) override {}
    void Walk(const std::function<void(void*)>& visit) override {
        for (Definition& d : Traffic()) visit(&d);
    }
    bool Holds(void*) override { return true; }
    std::string Label(void* d) override { return static_cast<Definition*>(d)->label; }
    int Id(void*) override { return 0; }
    void* Item(void* d) override { return static_cast<Definition*>(d)->item; }
    void SetItem(void* d, void* item) override { static_cast<Definition*>(d)->item = item; }
};

LRESULT CALLBACK ReportPageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefWindowProc(wnd, message, wParam, lParam);
}

struct Times {
    double build = 0, family = 0, click = 0, expand = 0;
};

Times Measure(tarvex_bench::SkinSession& session) {
    Times t;
    InitViewEventBus();
    CWnd host;
    if (!host.CreateEx(0, nullptr, "Reports", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 250,
                       1000, nullptr, nullptr))
        return t;
    WNDCLASS page{};
    page.lpfnWndProc = &ReportPageProc;
    page.lpszClassName = "ReportTreeBenchPage";
    ::RegisterClass(&page);
    std::vector<HWND> pages;
    for (int code : {34, 125, 127, 36}) {
        HWND wnd = ::CreateWindowEx(0, "ReportTreeBenchPage", "", WS_POPUP, 0, 0, 1, 1, nullptr,
                                    nullptr, nullptr, nullptr);
        RegisterViewWindow(code, wnd);
        pages.push_back(wnd);
    }
    auto pane = std::make_unique<CHqReportTreeView>();
    CHqReportTreeView::Rights rights;
    rights.canView = [] { return true; };
    rights.canEdit = [] { return true; };
    pane->SetRights(std::move(rights));
    pane->SetServer("127.0.0.1");
    if (!pane->Create(nullptr, "Reports", WS_CHILD | WS_VISIBLE, CRect(0, 0, 250, 1000), &host, 2))
        return t;
    RegisterViewWindow(kViewCodeReportTree, pane->m_hWnd);
    session.Pump();

    auto start = Clock::now();
    pane->SendMessage(2137, 0, 0);
    pane->SetCurrentTab(3);
    pane->SelectTab(3);
    skin::DrawControlNow(&pane->GetTree(3));
    t.build = MillisecondsSince(start);
    session.Pump();

    // The tree's own share: the family's 10k definitions inserted and laid out, a frame.
    CDSTreeCtrl& traffic = pane->GetTree(1);
    pane->SetCurrentTab(1);
    pane->SelectTab(1);
    start = Clock::now();
    CDSTreeCtrl::Node* category = traffic.GetRootItem()->pChild;
    for (Definition& d : Traffic())
        d.item = traffic.InsertItem(d.label.c_str(), category, nullptr,
                                    DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE, 0, d.label.c_str(),
                                    "TACKE_REPORT_ROOT", CHqReportTreeView::kFamilyItem, 0, &d);
    traffic.Expand(traffic.GetRootItem(), 3);
    skin::DrawControlNow(&traffic);
    t.family = MillisecondsSince(start);

    pane->SetCurrentTab(3);
    pane->SelectTab(3);
    CDSTreeCtrl& tree = pane->GetTree(3);
    CDSTreeCtrl::Node* averaged = pane->CategoryItem(34235);
    CDSTreeCtrl::Node* item = averaged != nullptr ? averaged->pChild : nullptr;
    int step = 0;
    t.click = MedianMs(9, [&] {
        if (item == nullptr) return;
        tree.SelectItem(item);
        NMDSTREE record{};
        record.hdr.hwndFrom = tree.m_hWnd;
        record.hdr.idFrom = tree.GetDlgCtrlID();
        record.hdr.code = DSTN_SELCHANGED;
        record.pCurItem = item;
        pane->SendMessage(WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record));
        skin::DrawControlNow(&tree);
        for (int i = 0; i < 997 && item->pNext != nullptr; ++i) item = item->pNext;
        ++step;
    });
    t.expand = MedianMs(9, [&] {
        if (averaged == nullptr) return;
        tree.Expand(averaged, 1);
        tree.Expand(averaged, 2);
        skin::DrawControlNow(&tree);
    });

    pane->DestroyWindow();
    pane.reset();
    for (HWND wnd : pages) ::DestroyWindow(wnd);
    host.DestroyWindow();
    session.Pump();
    InitViewEventBus();
    return t;
}

void Against(const std::string& name, const std::vector<double>& ours, double goal,
             const char* what) {
    tarvex_bench::SetGoal(name, what, 1.0, true);
    tarvex_bench::PrintComparison(name, ours, "ms", what, std::vector<double>(ours.size(), goal),
                                  "ms");
}

}  // namespace

int main(int argc, char** argv) {
    tarvex_bench::TakeCheckFlag(&argc, argv);
    for (int n = 0; n < kDefinitions; ++n) Traffic().push_back({"traffic " + std::to_string(n)});
    RegisterReportFamily(ReportFamilyKind::kTraffic,
                         [] { return std::make_unique<MemoryFamily>(); });

    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("console_report_tree_bench-" + std::to_string(::getpid()));
    WriteReports(data / "extra");
    std::filesystem::create_directories(data / "data");
    standins::DataServerOptions options;
    options.data_dir = (data / "data").string();
    standins::DataServer server(options);
    std::string error;
    if (!server.Start(&error) || !server.LoadFixtures((data / "extra").string(), &error)) {
        std::fprintf(stderr, "console_report_tree_bench: no data server: %s\n", error.c_str());
        return 2;
    }
    SetServerPort(server.port());
    SetTimeout(30);

    if (!events_peer::Start()) {
        std::fprintf(stderr, "console_report_tree_bench: Qt did not start\n");
        return 2;
    }
    std::vector<Times> all;
    std::vector<events_peer::Times> qt;
    {
        std::vector<events_peer::Group> groups(1);
        groups[0].name = "Traffic reports";
        for (const Definition& d : Traffic()) {
            groups[0].rules.push_back(d.label);
            groups[0].disabled.push_back(false);
        }
        const events_peer::Names* names = events_peer::MakeNames("Traffic", groups);
        tarvex_bench::SkinSession session("console_report_tree_bench", 800, 1100);
        auto* table = new CResourceIni;  // the application's from here on
        if (!table->LoadTextModule()) {
            std::fprintf(stderr, "console_report_tree_bench: no text module\n");
            return 2;
        }
        AfxSetResourceHandle(table->m_hTextModule);
        CHqBaseAppTestAccess::SetTextTable(*CHqBaseApp::GetInstance(), table);
        for (int turn = 0; turn < kTurns; ++turn) {
            // The side that starts alternates from turn to turn.
            if (turn % 2 == 0) all.push_back(Measure(session));
            qt.push_back(events_peer::Measure(*names, 250, 1000));
            if (turn % 2 == 1) all.push_back(Measure(session));
        }
        events_peer::FreeNames(names);
        CHqBaseApp::DeleteInstance();
        AfxSetResourceHandle(nullptr);
    }
    events_peer::Stop();
    server.Stop();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);

    auto pick = [](const auto& from, auto member) {
        std::vector<double> out;
        for (const auto& t : from) out.push_back(t.*member);
        return out;
    };
    Against("report tree build, 10k averaged reports from the data server",
            pick(all, &Times::build), kBuildGoalMs, "goal");
    Against("report tree definition click and frame, 10k definitions", pick(all, &Times::click),
            kFrameBudgetMs, "budget");
    Against("report tree category of 10k definitions closed and opened, frame",
            pick(all, &Times::expand), kFrameBudgetMs, "budget");
    const char* peer = "Qt 5 QTreeView";
    tarvex_bench::PrintComparison("report tree fill, 10k definitions in memory",
                                  pick(all, &Times::family), "ms", peer,
                                  pick(qt, &events_peer::Times::fill), "ms");
    tarvex_bench::PrintComparison("report tree category opened, 10k definitions",
                                  pick(all, &Times::expand), "ms", peer,
                                  pick(qt, &events_peer::Times::expand), "ms");
    return 0;
}
