// The switch to a device of 200 monitors whose values come from a slow server (each monitor's
// five latest values take 20 ms together, injected by the value table): the ESX host panel,
// whose walk runs on its loader and hands its items over one by one, against the application
// panel, which reads everything on the user-interface thread under the wait cursor. Figures,
// each the median of 5 turns taken in turn: the time to the full panel (the same work on both
// sides, so a ratio near 1), and the user-interface thread's longest stall (the longest single
// message, the switch itself included), which must stay within the 16 ms frame budget for the
// ESX panel however slow the server is.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "chart/chart.h"
#include "console/core/view_event_bus.h"
#include "console/frame/command_bar_registry.h"
#include "console/pages/node/node_page_context.h"
#include "console/pages/node/node_rights.h"
#include "console/reportpages/total/hq_app_total_report.h"
#include "console/reportpages/total/hq_esx_total_report_view.h"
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
    parent.DestroyWindow();
    ReleaseCommandBars();
    SetNodeRights({});
    return tarvex_bench::CheckStatus(check);
}
