// The left frame at scale: the real left frame and its monitored-objects pane over a real data
// document of 10k and 100k registered objects (groups of 100 devices), 250 x 1000 pixels on a
// headless desktop, against the 16 ms frame budget. The data server is a stand-in with no
// templates, so each template's icon is asked once per build and answers the default.
// Measured: the tree built on 2056 with its first frame; a state change (2047) applied to a
// device and its group with the pane repainted; view event 10 switching to another pane and
// back; the pane's own drawing (title strip and tab) into its back buffer.
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_compare.h"
#include "bench_timing.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/state_change_data.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/frame/hq_left_view.h"
#include "console/navigation/hq_monitor_tree_view.h"
#include "console/navigation/register.h"
#include "datalane/datalane.h"
#include "skin/controls/ds_paint_target.h"
#include "skin_session.h"
#include "standins/data_server.h"

namespace {

using tarvex_bench::MedianMs;
using tarvex_bench::MillisecondsSince;
using Clock = tarvex_bench::SkinClock;

constexpr int kDevicesPerGroup = 100;
constexpr double kFrameBudgetMs = 16.0;
constexpr const char* kServer = "127.0.0.1";

// A document of `groups` groups of devices, registered as the monitor loader registers them.
void Fill(CHqDataDocoment& document, int groups) {
    auto add = [&](const std::string& id, int kind, const std::string& name, int state) {
        auto made = std::make_unique<CCommObj>(kServer, 0, "");
        made->m_strId = id.c_str();
        made->m_strName = name.c_str();
        made->m_nType = kind;
        made->m_nState = state;
        CCommObj* object = document.KeepCommObj(std::move(made));
        if (id == "1") {
            document.SetCommObj(id, object);
            document.SetRootObject(*object);
        } else {
            document.RegisterCommObj(*object);
        }
    };
    add("1", TreeData::kKindTopGroup, "Monitored objects", 1);
    for (int g = 1; g <= groups; ++g) {
        const std::string group = "1." + std::to_string(g);
        add(group, TreeData::kKindGroup, "Group " + std::to_string(g), 1);
        for (int d = 1; d <= kDevicesPerGroup; ++d)
            add(group + "." + std::to_string(d), TreeData::kKindDevice,
                "Device " + std::to_string(g) + "." + std::to_string(d), 1 + d % 3);
    }
}

struct Times {
    double fill = 0, build = 0, stateChange = 0, paneSwitch = 0, paneDraw = 0;
};

Times Measure(tarvex_bench::SkinSession& session, int groups) {
    Times t;
    CHqDataDocoment document;
    Fill(document, groups);
    InitViewEventBus();
    CWnd host;
    if (!host.CreateEx(0, nullptr, "Navigation", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 250,
                       1000, nullptr, nullptr))
        return t;
    auto view = std::make_unique<CHqLeftView>();
    view->Create(nullptr, "Navigation", WS_CHILD | WS_VISIBLE, CRect(0, 0, 250, 1000), &host, 1);
    RegisterViewWindow(kViewCodeLeftView, view->m_hWnd);
    auto* pane = dynamic_cast<CHqMonitorTreeView*>(view->GetPaneByCode(6));
    if (pane == nullptr) return t;
    pane->UseDocument(&document, kServer);
    session.Pump();

    auto start = Clock::now();
    pane->SendMessage(CHqMonitorTreeView::kBuildTreeMessage, 0, 0);
    t.fill = MillisecondsSince(start);
    skin::DrawControlNow(&pane->GetTree());
    t.build = MillisecondsSince(start);
    session.Pump();

    // A device in the middle turns red and back; its group's icon follows.
    TreeData* device =
        document.LookupTreeData(("1." + std::to_string(groups / 2 + 1) + ".1").c_str());
    int turn = 0;
    t.stateChange = MedianMs(9, [&] {
        auto* record = new StateChangeData;
        record->SetId(device->GetId().GetString());
        record->m_nState = (turn++ % 2) ? 1 : 3;
        pane->SendMessage(kStateChangeMessage, 0, reinterpret_cast<LPARAM>(record));
        pane->GetTree().UpdateWindow();
    });

    int flip = 0;
    t.paneSwitch = MedianMs(9, [&] {
        LeftPaneData data{3, (flip++ % 2) ? 6 : 7};
        FireViewEvent(&data, kViewEventShowPane, nullptr, kViewCodeMainMenu);
        view->UpdateWindow();
        pane->UpdateWindow();
    });
    t.paneDraw = MedianMs(9, [&] { pane->RedrawNow(); });

    view.reset();
    host.DestroyWindow();
    session.Pump();
    InitViewEventBus();
    return t;
}

// A step the operator waits for between two frames must fit the frame budget (`goal`); the
// tree's build happens once, when the document is loaded, and is printed against the budget
// for scale only.
void Print(const std::string& name, double ours, bool goal = true) {
    if (goal) tarvex_bench::SetGoal(name, "budget", 1.0, true);
    tarvex_bench::PrintComparison(name, ours, "ms", "budget", kFrameBudgetMs, "ms");
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    // A data server that knows no template: icons fall back to the default one.
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("console_frame_left_bench-" + std::to_string(::getpid()));
    standins::DataServerOptions options;
    options.data_dir = data.string();
    standins::DataServer server(options);
    std::string error;
    if (!server.Start(&error)) {
        std::fprintf(stderr, "console_frame_left_bench: no data server: %s\n", error.c_str());
        return 2;
    }
    SetServerPort(server.port());
    SetTimeout(5);
    RegisterNavigation();
    for (int wanted : {10000, 100000}) {
        const int groups = wanted / (kDevicesPerGroup + 1);
        Times t;
        {
            tarvex_bench::SkinSession session("console_frame_left_bench", 800, 1100);
            t = Measure(session, groups);
        }
        const std::string size = std::to_string(wanted / 1000) + "k nodes";
        std::printf("left frame tree build on 2056, %s: %.4g ms filling the tree, %.4g ms in all\n",
                    size.c_str(), t.fill, t.build);
        Print("left frame tree build on 2056, " + size, t.build, false);
        Print("left frame state change 2047, " + size, t.stateChange);
        Print("left frame pane switch (event 10), " + size, t.paneSwitch);
        Print("left pane drawing, " + size, t.paneDraw);
    }
    server.Stop();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return tarvex_bench::CheckStatus(check);
}
