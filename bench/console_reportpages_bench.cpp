// The switch to a device of 200 monitors whose values come from a slow server (each monitor's
// five latest values take 20 ms together, injected by the value table): the ESX host panel,
// whose walk runs on its loader and hands its items over one by one, against the application
// panel, which reads everything on the user-interface thread under the wait cursor. Figures,
// each the median of 5 turns taken in turn: the time to the full panel (the same work on both
// sides, so a ratio near 1), and the user-interface thread's longest stall (the longest single
// message, the switch itself included), which must stay within the 16 ms frame budget for the
// ESX panel however slow the server is.
//
// Then the panels' three big views with 10,000 and 100,000 rows or items, each against Qt 5's
// widgets doing the same on the offscreen platform (console_reportpages_peer.cpp): the network
// panel's interface list (13 columns) against a QTableView, the ESX host grid (groups of a header
// and five bar rows) against a QTableView of as many rows, and the vCenter tiles against a
// QListView in icon mode on the same 125 x 95 grid. Each view is made once and scrolled to its
// middle; then in each of 5 turns, our side and Qt's in turn, the median of 5 whole repaints and
// of 5 one-line scroll steps, each with its frame (ours composed on the headless screen, Qt's
// painted into an image). Wall time: what the operator waits for.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "chart/chart.h"
#include "console/controls/grid_group.h"
#include "console/controls/hq_grid_ctrl.h"
#include "console/controls/hq_vmware_grid_ctrl.h"
#include "console/controls/vmware_tile.h"
#include "console/core/view_event_bus.h"
#include "console/frame/command_bar_registry.h"
#include "console/pages/node/node_page_context.h"
#include "console/pages/node/node_rights.h"
#include "console/reportpages/total/hq_app_total_report.h"
#include "console/reportpages/total/hq_esx_total_report_view.h"
#include "console/reportpages/total/hq_net_device_total_report.h"
#include "console_reportpages_peer.h"
#include "object_document.h"
#include "report_value_table.h"
#include "skin_session.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMonitors = 200;
constexpr int kTurns = 5;
constexpr int kWidth = 1920, kHeight = 1080;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// One device of 200 monitors of one plug-in and their values, in the application's document.
struct Device {
    std::unique_ptr<controls_test::ObjectDocument> objects;
    std::shared_ptr<report_test::ValueTable> table;
    std::vector<std::string> ids;

    Device(const char* type, const char* plugin) {
        ids.push_back("1.SG.1");
        ids.push_back("1.SG.1.SD.9");
        for (int i = 1; i <= kMonitors; ++i)
            ids.push_back("1.SG.1.SD.9.SubMonitor.M_" + std::to_string(i));
        std::vector<controls_test::SampleObject> list{{ids[0].c_str(), 3, "Group", 1},
                                                      {ids[1].c_str(), 2, "device", 1}};
        for (int i = 2; i < static_cast<int>(ids.size()); ++i)
            list.push_back({ids[i].c_str(), 1, ids[i].c_str(), 1});
        objects = std::make_unique<controls_test::ObjectDocument>();
        objects->Fill(list);
        Set(ids[1], "zqdevicetype", type);
        table = std::make_shared<report_test::ValueTable>();
        table->fields[plugin] = {{"powerStatus", "Power", ""},
                                 {"cpu.usage", "CPU", "%"},
                                 {"mem.usage", "Memory", "%"},
                                 {"disk.usage", "Disk", "KB/s"},
                                 {"net.usage", "Network", "KB/s"}};
        for (int i = 2; i < static_cast<int>(ids.size()); ++i) {
            Set(ids[i], "zqpluginname", plugin);
            for (const char* f :
                 {"powerStatus", "cpu.usage", "mem.usage", "disk.usage", "net.usage"})
                table->Set(ids[i], f, std::string(f) == "powerStatus" ? "PowerOn" : "42");
        }
        table->delay = std::chrono::milliseconds(4);
        SetCurrentNode(controls_test::ObjectDocument::Node(ids[1]));
    }
    ~Device() {
        SetCurrentNode(nullptr);
        objects.reset();
    }
    static void Set(const std::string& id, const char* name, const char* value) {
        CCommObj* object = nullptr;
        controls_test::ObjectDocument::Document().FindCommObj(id, object);
        if (object != nullptr) object->SetProp("", name, false, PropertyValue(value));
    }
};

struct Figures {
    double full = 0, stall = 0;
};

// Runs the messages until `done`, timing each one; the longest.
template <class Done>
double PumpTimed(Done done) {
    double longest = 0;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 5, nullptr);
    MSG m;
    while (!done()) {
        if (!::PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            ::WaitMessage();
            continue;
        }
        const auto start = Clock::now();
        ::TranslateMessage(&m);
        ::DispatchMessage(&m);
        longest = std::max(longest, Ms(Clock::now() - start));
    }
    ::KillTimer(nullptr, timer);
    return longest;
}

template <class Panel>
Figures Switch(tarvex_bench::SkinSession& session, CWnd& parent, const char* type,
               const char* plugin, bool loader) {
    Device device(type, plugin);
    Panel panel;
    panel.Family().SetSource(device.table);
    panel.Create(nullptr, "panel", WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), &parent,
                 0xE900);
    session.Pump();
    Figures f;
    const auto start = Clock::now();
    panel.SendMessage(2039, 0, 0);
    f.stall = Ms(Clock::now() - start);
    if (loader) f.stall = std::max(f.stall, PumpTimed([&] { return !panel.Family().Loading(); }));
    f.full = Ms(Clock::now() - start);
    session.Pump();
    panel.DestroyWindow();
    return f;
}

// ---- The big views against Qt ----

constexpr int kViewTurns = 5;
constexpr int kViewRuns = 5;
constexpr double kFrameBudgetMs = 16.0;

struct ViewFigures {
    std::vector<double> repaint, scroll;
};

double MedianOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Our view's turn: the median of kViewRuns whole repaints and of kViewRuns line steps (down and
// up in turn), each composed on the screen.
void OurTurn(tarvex_bench::SkinSession& session, CWnd& view, ViewFigures* figures) {
    std::vector<double> repaint, scroll;
    for (int i = 0; i < kViewRuns; ++i) {
        const auto start = Clock::now();
        view.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        session.Pump();
        repaint.push_back(Ms(Clock::now() - start));
    }
    for (int i = 0; i < kViewRuns; ++i) {
        const auto start = Clock::now();
        view.SendMessage(WM_VSCROLL, MAKEWPARAM(i % 2 == 0 ? SB_LINEDOWN : SB_LINEUP, 0), 0);
        view.UpdateWindow();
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

void PrintViews(const std::string& name, const ViewFigures& ours, const ViewFigures& qt) {
    tarvex_bench::PrintComparison(name + "_repaint", ours.repaint, "ms", "qt5", qt.repaint, "ms");
    tarvex_bench::PrintComparison(name + "_scroll_step", ours.scroll, "ms", "qt5", qt.scroll, "ms");
    for (const auto& [what, figures] :
         {std::pair<const char*, const std::vector<double>*>{"_repaint", &ours.repaint},
          {"_scroll_step", &ours.scroll}}) {
        tarvex_bench::SetGoal(name + what + "_budget", "frame", 1.0, true);
        tarvex_bench::PrintComparison(name + what + "_budget", *figures, "ms", "frame",
                                      std::vector<double>(figures->size(), kFrameBudgetMs), "ms");
    }
}

template <class Ours>
void CompareView(tarvex_bench::SkinSession& session, const std::string& name, Ours& ours,
                 reportpages_peer::View& qt) {
    ViewFigures a, b;
    for (int turn = 0; turn < kViewTurns; ++turn) {
        OurTurn(session, ours, &a);
        QtTurn(qt, &b);
    }
    PrintViews(name, a, b);
}

// The network panel's interface list with `rows` rows of its 13 columns, at its middle.
void InterfaceList(tarvex_bench::SkinSession& session, CWnd& parent, int rows) {
    HqNetDeviceTotalReport panel;
    panel.Create(nullptr, "network", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                 CRect(0, 0, kWidth, kHeight), &parent, 0xE900);
    session.Pump();
    CDSListCtrl& list = panel.InterfaceList();
    const char* const texts[] = {"up", "up", "5400.5", "3100", "5.4", "3.1", "1000"};
    for (int row = 0; row < rows; ++row) {
        list.InsertItem(row, ("GigabitEthernet1/0/" + std::to_string(row)).c_str());
        for (int column = 1; column < 13; ++column)
            list.SetItemText(row, column, texts[column % 7]);
    }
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
    std::unique_ptr<reportpages_peer::View> qt =
        reportpages_peer::View::Table(rows, 13, 20, client.Width(), client.Height());
    CompareView(session, "interface_list_" + std::to_string(rows / 1000) + "k", list, *qt);
    panel.DestroyWindow();
    session.Pump();
}

// The ESX host grid with `rows` rows: groups of a header and five bar rows, at its middle.
void EsxGrid(tarvex_bench::SkinSession& session, CWnd& parent, int rows) {
    HqGridCtrl::RegisterWindowClass();
    HqGridCtrl grid;
    grid.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, kWidth, kHeight), &parent, 0xE901);
    for (int g = 0; g < rows / 6; ++g) {
        auto group = std::make_unique<GridGroup>();
        grid.AddCell(group.get(), 0, ("vm-" + std::to_string(g)).c_str(), nullptr, 0,
                     "VMware_B_START", 0, 0, 0);
        grid.AddCell(group.get(), GridCellData::kIconTile, "", "", 0, "VMware_B_START", 0, 0, 0);
        const char* const labels[] = {"Power", "CPU", "Memory", "Disk", "Network"};
        const char* const values[] = {"PowerOn", "CPU 35.00(%)", "Memory 80.00(%)",
                                      "Disk 12.00(KB/s)", "Network 7.00(KB/s)"};
        for (int r = 0; r < 5; ++r)
            grid.AddCell(group.get(), GridCellData::kBarRow, labels[r], values[r], 0, "", 80, 90,
                         0);
        grid.AddGroup(group.release(), false);
    }
    grid.RecalcLayout();
    grid.ScrollBars().m_nOffsetY = -(grid.GetContentHeight() / 2);
    grid.RecalcLayout();
    grid.Invalidate(TRUE);
    session.Pump();
    CRect client;
    grid.GetClientRect(&client);
    std::unique_ptr<reportpages_peer::View> qt = reportpages_peer::View::Table(
        rows, 3, HqGridCtrl::kLineStep, client.Width(), client.Height());
    CompareView(session, "esx_grid_" + std::to_string(rows / 1000) + "k", grid, *qt);
    grid.DestroyWindow();
    session.Pump();
}

// The vCenter tiles: `count` machine tiles, at the middle of their rows.
void VCenterTiles(tarvex_bench::SkinSession& session, CWnd& parent, int count) {
    HqVMwareGridCtrl::RegisterWindowClass();
    HqVMwareGridCtrl grid;
    grid.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, kWidth, kHeight), &parent, 0xE902);
    for (int i = 0; i < count; ++i) {
        auto* tile = new VMwareTile;
        tile->m_strImageKey = "VMware_B_START";
        tile->m_strCaption = "vm-" + std::to_string(i);
        grid.AddTileCell(tile, "vm", "", GridCellData::kTitleLine, "", 0, 0, 0, 0);
        grid.AddTileCell(tile, "CPU", "CPU 35.00(%)", GridCellData::kBarRow, "", 80, 90, 0, 0);
        grid.AddTile(tile);
    }
    grid.DrawGrid();
    grid.RecalcLayout();
    session.Pump();
    grid.ScrollBars().m_nOffsetY = -(grid.GetLaidOutHeight() / 2);
    grid.DrawGrid();
    grid.RecalcLayout();
    grid.Invalidate(TRUE);
    session.Pump();
    CRect client;
    grid.GetClientRect(&client);
    std::unique_ptr<reportpages_peer::View> qt = reportpages_peer::View::Icons(
        count, HqVMwareGridCtrl::kSlotWidth, HqVMwareGridCtrl::kSlotHeight, client.Width(),
        client.Height());
    CompareView(session, "vcenter_tiles_" + std::to_string(count / 1000) + "k", grid, *qt);
    grid.DestroyWindow();
    session.Pump();
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    tarvex_bench::SkinSession session("console_reportpages_bench", kWidth, kHeight);
    InitViewEventBus();
    chart::RegisterChartWindowClass();
    RegisterCommandBars();
    NodeRights rights;
    rights.operateGroup = rights.operateObject = rights.viewGroup =
        rights.viewObject = [](const std::string&) { return true; };
    SetNodeRights(std::move(rights));
    CWnd parent;
    parent.CreateEx(0, nullptr, "bench", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, kWidth,
                    kHeight, nullptr, nullptr);
    std::vector<double> esxFull, esxStall, appFull, appStall;
    for (int turn = 0; turn < kTurns; ++turn) {
        const Figures esx = Switch<HqESXTotalReportView>(
            session, parent, "VirtualMachine\\VMware\\ESX\\7.0", "VMwareEsxVirtualMachine", true);
        const Figures app =
            Switch<CHqAppTotalReport>(session, parent, "Application\\Bench", "BenchPlugin", false);
        esxFull.push_back(esx.full);
        esxStall.push_back(esx.stall);
        appFull.push_back(app.full);
        appStall.push_back(app.stall);
    }
    tarvex_bench::PrintComparison("device_switch_200_full", esxFull, "ms", "ui_thread", appFull,
                                  "ms");
    tarvex_bench::PrintComparison("device_switch_200_stall", esxStall, "ms", "ui_thread", appStall,
                                  "ms");
    tarvex_bench::SetGoal("device_switch_200_stall_budget", "frame", 1.0, true);
    tarvex_bench::PrintComparison("device_switch_200_stall_budget", esxStall, "ms", "frame",
                                  std::vector<double>(esxStall.size(), 16.0), "ms");
    if (reportpages_peer::Start()) {
        for (int rows : {10000, 100000}) {
            InterfaceList(session, parent, rows);
            EsxGrid(session, parent, rows);
            VCenterTiles(session, parent, rows);
        }
        reportpages_peer::Stop();
    } else {
        std::fprintf(stderr, "console_reportpages_bench: Qt did not start\n");
    }
    parent.DestroyWindow();
    ReleaseCommandBars();
    SetNodeRights({});
    return tarvex_bench::CheckStatus(check);
}
