// The server total report panel on a 1920 x 1080 headless desktop with 10,000 and 100,000
// interface rows (a generated server whose interface monitors give three rows each, their newest
// records served from memory, so the figures are the panel's own): the node message (2039) to the
// last repaint, then near the content's end a whole repaint, a wheel step and a drag of the
// vertical bar's thumb by the mouse, each with its frame, against the 16 ms budget. Each figure
// is the median of nine steps in each of five turns; the lines print the median, the spread and
// the ratio. Wall time: the work is the user-interface thread's, what an operator waits for.
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "bench_timing.h"
#include "chart/chart.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/frame/command_bar_registry.h"
#include "console/pages/node/node_page_context.h"
#include "console/pages/node/node_rights.h"
#include "console/reportpages/total/hq_total_report_view.h"
#include "console/reportpages/total/server_record_source.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "skin/controls/ds_scroll_bar.h"
#include "skin_session.h"

namespace {

using tarvex_bench::MedianMs;
using tarvex_bench::MillisecondsSince;
using Clock = tarvex_bench::SkinClock;

// Builds a server with thousands of interface monitors in the application's document, then times a
// report panel over it at two sizes. Run generates the data, sets up session, texts, rights and
// current node, and calls Measure once a turn. Measure makes a new panel, fills it and times
// repaint, wheel and drag in that order, each starting from the scroll position the last one left.
// The panel reads its records through MemorySource, which borrows the map held by Server, so
// Server has to outlive every panel.
constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kPanelWidth = 1600, kPanelHeight = 1000;
constexpr int kTurns = 5;
constexpr double kFrameBudgetMs = 16.0;
constexpr int kRowsPerInterface = 3;
constexpr const char* kServer = "1.SD.1";

std::string Sub(const std::string& key) { return std::string(kServer) + ".SubMonitor." + key; }

// Every monitor's newest record from memory.
class MemorySource : public ServerRecordSource {
public:
    explicit MemorySource(const std::map<std::string, RecordRows>* records) : records_(records) {}
    bool OpenForDevice(CCommObj&) override { return true; }
    bool ReadNewestRecord(const std::string& id, RecordRows* out) override {
        // Cleared before the lookup, so an unknown id returns false with no rows left from an
        // earlier call.
        out->clear();
        const auto found = records_->find(id);
        if (found == records_->end()) return false;
        *out = found->second;
        return true;
    }

private:
    const std::map<std::string, RecordRows>* records_;
};

RecordRows One(RecordRow row) { return RecordRows{std::move(row)}; }

struct Server {
    // The document is given bare pointers to these objects; holding each by unique_ptr keeps its
    // address when the vector grows.
    std::vector<std::unique_ptr<CCommObj>> objects;
    std::map<std::string, RecordRows> records;
};

// The application's document with one Windows server, its standard monitors, three disks and
// `interfaces` interface monitors, and their records.
std::unique_ptr<Server> Generate(int interfaces) {
    // Drops the document of an earlier run, so the 100,000-row server is not added to the
    // 10,000-row one.
    CHqBaseApp::DeleteInstance();
    CHqDataDocoment& document = CHqBaseApp::GetInstance()->GetDataDocument();
    document.GetLoadContext().administrator = true;
    TreeData* root = document.GetRootNode();
    root->SetId("1");
    root->m_nType = TreeData::kKindTopGroup;
    root->SetName(CString("Headquarters"));
    document.SetTreeData("1", root);
    auto server = std::make_unique<Server>();
    const auto add = [&](const std::string& id, int kind, const std::string& name) -> CCommObj& {
        server->objects.push_back(std::make_unique<CCommObj>("127.0.0.1", 8121, "{g}"));
        CCommObj& object = *server->objects.back();
        object.m_strId = id;
        object.m_strName = name;
        object.m_nType = kind;
        document.SetCommObj(id, &object);
        return object;
    };
    CCommObj& device = add(kServer, 2, "file-win02");
    device.SetProp("", "zqdevicetype", false, PropertyValue("Server\\Windows\\Windows2019"));
    device.SetProp("", "_target_ip", false, PropertyValue("10.10.1.40"));
    add(Sub("Ping_"), 1, "Ping");
    add(Sub("CPU_"), 1, "CPU");
    add(Sub("PhysicalMemory_"), 1, "Physical memory");
    add(Sub("MemoryInfo_"), 1, "Memory");
    auto& r = server->records;
    r[Sub("Ping_")] = One(
        {{"responsetime", vorn::VariableData(2.4)}, {"successrate", vorn::VariableData(100.0)}});
    r[Sub("CPU_")] = One({{"usage", vorn::VariableData(37.25)}});
    r[Sub("PhysicalMemory_")] = One({{"usage", vorn::VariableData(64.5)}});
    r[Sub("MemoryInfo_")] = One({{"usedpercent", vorn::VariableData(48.0)}});
    for (int i = 1; i <= 3; ++i) {
        const std::string id = Sub("DiskInfo_" + std::to_string(i));
        // 'B' + i labels the disks C, D and E, with usages of 20, 40 and 60.
        add(id, 1, "Disk " + std::to_string(i))
            .SetProp("", "_disk_Label", false, PropertyValue(std::string(1, 'B' + i).c_str()));
        r[id] = One({{"usage", vorn::VariableData(20.0 * i)}});
    }
    for (int i = 1; i <= interfaces; ++i) {
        const std::string id = Sub("Interface_" + std::to_string(i));
        add(id, 1, "Ethernet " + std::to_string(i))
            .SetProp("", "zqpluginname", false, PropertyValue("networkinterface"));
        // Traffic differs from one interface to the next (1001 and 501 for the first), while InPks
        // wraps: interface 1,000 gives 0 and 1,001 gives 1.
        r[id] = One({{"recivetraffic", vorn::VariableData(1000.0 + i)},
                     {"sendtraffic", vorn::VariableData(500.0 + i)},
                     {"InPks", vorn::VariableData(i % 1000)}});
    }
    // Comes after the last add, so the tree is built over the full set; Run looks up the server's
    // node only afterwards.
    document.BuildObjectTree();
    return server;
}

// One turn's figures in milliseconds; rows and dragged are there to show that the work timed
// really happened.
struct PanelTimes {
    double fill = 0, repaint = 0, wheel = 0, drag = 0;
    int rows = 0;
    bool dragged = false;
};

PanelTimes Measure(tarvex_bench::SkinSession& session, CWnd& owner, const Server& server) {
    PanelTimes t;
    CHqTotalReportView panel;
    panel.SetRecordSource(std::make_unique<MemorySource>(&server.records));
    panel.Hooks().askYesNo = [](const std::string&, const std::string&) { return false; };
    panel.Hooks().disableForATime = [](TreeData*) { return false; };
    panel.Create(nullptr, "server", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                 CRect(0, 0, kPanelWidth, kPanelHeight), &owner, 0xE900);
    RegisterViewWindow(CHqTotalReportView::kWindowCode, panel.m_hWnd);
    session.Pump();
    auto start = Clock::now();
    panel.SendMessage(2039, 0, 0);
    session.Pump();
    t.fill = MillisecondsSince(start);
    t.rows = panel.InterfaceList().GetItemCount();
    // Near the content's end (room for steps both ways): to the bottom, then three pages up.
    panel.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    for (int i = 0; i < 3; ++i) panel.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEUP, 0), 0);
    session.Pump();
    t.repaint = MedianMs(9, [&] {
        // RDW_UPDATENOW paints before the call returns and RDW_ALLCHILDREN takes in the child
        // windows, so the whole paint falls in the timed step.
        panel.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        session.Pump();
    });
    int step = 0;
    t.wheel = MedianMs(9, [&] {
        // Starts with a notch down (-120) and alternates, so nine steps make five down and four
        // up, and the page ends one notch lower instead of running to an end.
        panel.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (step++ % 2) ? 120 : -120), 0);
        session.Pump();
    });
    // The thumb dragged by the mouse, two pixels down and one up a step, from where the page
    // steps left it.
    {
        CDSScrollBar& bar = panel.VerticalBar();
        CRect thumb(bar.GetPartRect(CDSScrollBar::kThumb));
        // The part's rectangle is in the bar's client coordinates, the mouse moves in the
        // screen's; read after the wheel steps, it gives the thumb's present place.
        bar.ClientToScreen(&thumb);
        const int offsetBefore = panel.VerticalOffset();
        POINT at = thumb.CenterPoint();
        session.display->MoveMouse(at.x, at.y);
        session.display->Press();
        session.Pump();
        t.drag = MedianMs(9, [&] {
            // step goes on from the wheel's nine, so the first move is one up: five moves of -1
            // and four of +2 leave the mouse 3 pixels below the press, which is why the offset can
            // be compared afterwards.
            at.y += (step++ % 2) ? -1 : 2;
            session.display->MoveMouse(at.x, at.y);
            session.Pump();
        });
        session.display->Release();
        session.Pump();
        t.dragged = panel.VerticalOffset() != offsetBefore;
    }
    // Withdrawn before the window is destroyed, so the code never maps to a dead handle.
    RegisterViewWindow(CHqTotalReportView::kWindowCode, nullptr);
    panel.DestroyWindow();
    session.Pump();
    return t;
}

template <class T>
std::vector<double> Pick(const std::vector<T>& from, double T::*member) {
    std::vector<double> out;
    for (const T& t : from) out.push_back(t.*member);
    return out;
}

// The comparison takes two series, so the budget is repeated once a turn: a figure of 8 ms stands
// at half of 16.
void Against(const std::string& name, const std::vector<double>& ours) {
    tarvex_bench::SetGoal(name, "budget", 1.0, true);
    tarvex_bench::PrintComparison(name, ours, "ms", "budget",
                                  std::vector<double>(ours.size(), kFrameBudgetMs), "ms");
}

bool Run(int rows) {
    // Rounded up to whole interfaces: 10,000 rows give 10,002 / 3 = 3,334 interfaces and so 10,002
    // rows in the list.
    const int interfaces = (rows + kRowsPerInterface - 1) / kRowsPerInterface;
    const std::unique_ptr<Server> server = Generate(interfaces);
    TreeData* node = nullptr;
    CHqBaseApp::GetInstance()->GetDataDocument().FindTreeData(kServer, node);
    std::vector<PanelTimes> times;
    {
        tarvex_bench::SkinSession session("console_reportpages_server_bench", kWidth, kHeight);
        HMODULE texts = LoadLibraryA("Textpack.dll");
        if (texts == nullptr || node == nullptr) {
            std::fprintf(stderr, "console_reportpages_server_bench: no texts or no server node\n");
            return false;
        }
        AfxSetResourceHandle(texts);
        SetThreadLocale(1033);
        InitViewEventBus();
        chart::RegisterChartWindowClass();
        RegisterCommandBars();
        NodeRights rights;
        // One always-true answer is assigned through all four rights, so no right withholds
        // anything from the panel.
        rights.operateGroup = rights.operateObject = rights.viewGroup =
            rights.viewObject = [](const std::string&) { return true; };
        SetNodeRights(std::move(rights));
        SetCurrentNode(node);
        CWnd owner;
        owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                       nullptr);
        for (int turn = 0; turn < kTurns; ++turn) times.push_back(Measure(session, owner, *server));
        owner.DestroyWindow();
        session.Pump();
        // The node lives in the document deleted after this block, so the pointer to it is cleared
        // while it is still valid.
        SetCurrentNode(nullptr);
        SetNodeRights({});
        ReleaseCommandBars();
        InitViewEventBus();
        // Resource lookups are turned away from the library before it is unloaded.
        AfxSetResourceHandle(nullptr);
        FreeLibrary(texts);
    }
    // server is still in scope, so the document goes before the objects it points to.
    CHqBaseApp::DeleteInstance();
    bool ok = true;
    for (const PanelTimes& t : times) {
        // Measured against whole interfaces (10,002, not 10,000); a mismatch marks the run as
        // failed, but the figures are still printed.
        if (t.rows != interfaces * kRowsPerInterface) {
            std::fprintf(stderr, "console_reportpages_server_bench: %d of %d rows listed\n", t.rows,
                         interfaces * kRowsPerInterface);
            ok = false;
        }
        if (!t.dragged) {
            std::fprintf(stderr,
                         "console_reportpages_server_bench: the thumb's drag moved nothing\n");
            ok = false;
        }
    }
    const std::string size = std::to_string(rows / 1000) + "k";
    std::vector<double> fill = Pick(times, &PanelTimes::fill);
    // Sorting puts the median of the five turns at index 2 and the spread at the two ends; the
    // fill is printed without a budget.
    std::sort(fill.begin(), fill.end());
    std::printf("server panel filled, %s interface rows: median %.1f ms (%.1f-%.1f)\n",
                size.c_str(), fill[fill.size() / 2], fill.front(), fill.back());
    Against("server panel repaint, " + size + " interface rows", Pick(times, &PanelTimes::repaint));
    Against("server panel wheel step, " + size + " interface rows",
            Pick(times, &PanelTimes::wheel));
    Against("server panel bar drag, " + size + " interface rows", Pick(times, &PanelTimes::drag));
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    // Each size is run even if the one before it failed; a failure is noted by name and
    // CheckStatus makes the exit code at the end.
    if (!Run(10000)) tarvex_bench::Misses().push_back("the server panel at 10k rows");
    if (!Run(100000)) tarvex_bench::Misses().push_back("the server panel at 100k rows");
    return tarvex_bench::CheckStatus(check);
}
